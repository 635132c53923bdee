// The command line's "validar": its exit statuses and report as a user sees
// them (the checks themselves are tested in tests/generator/tst_validation).
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

class TestCmdValidar : public QObject
{
    Q_OBJECT
private slots:
    void statuses_data();
    void statuses();
};

void TestCmdValidar::statuses_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("contains");
    QTest::newRow("sem pasta") << QStringList{} << 2 << QStringLiteral("Uso: xrbqj-cli validar <pasta>");
    QTest::newRow("não é entrega") << QStringList{QStringLiteral("%1/outra")} << 2
                                   << QStringLiteral("não é a pasta de uma entrega");
    QTest::newRow("arquivo estranho") << QStringList{QStringLiteral("%1/MENSAL")} << 1
                                      << QStringLiteral("  ESTRANHO.XML: arquivo estranho");
    QTest::newRow("pasta de saída") << QStringList{QStringLiteral("%1"), QStringLiteral("--resumo")} << 1
                                    << QStringLiteral("Resumo da entrega Mensal: ");
    QTest::newRow("entrega sem arquivos") << QStringList{QStringLiteral("%1/TEMPESTIVO")} << 2
                                          << QStringLiteral("não contém nenhum arquivo da entrega Tempestivos");
    QTest::newRow("ajuda") << QStringList{QStringLiteral("--help")} << 0 << QStringLiteral("Confere os arquivos de uma entrega");
}

void TestCmdValidar::statuses()
{
    QFETCH(QStringList, args);
    QFETCH(int, exitCode);
    QFETCH(QString, contains);
    QTemporaryDir dir;
    QDir().mkpath(dir.filePath(QStringLiteral("MENSAL")));
    QDir().mkpath(dir.filePath(QStringLiteral("outra")));
    QDir().mkpath(dir.filePath(QStringLiteral("TEMPESTIVO")));
    // A Mensal folder with one of its files (damaged) and one that is not its.
    for (const char *name : {"MENSAL/EMPENHO.XML", "MENSAL/ESTRANHO.XML"}) {
        QFile f(dir.filePath(QString::fromLatin1(name)));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("<?xml version=\"1.0\" standalone=\"yes\"?>\r\n<DATAPACKET Version=\"2.0\"/>");
    }
    for (QString &a : args)
        a = a.arg(dir.path());

    QProcess p;
    p.start(QStringLiteral(XRBQJ_CLI), QStringList{QStringLiteral("validar")} + args);
    QVERIFY(p.waitForFinished(60000));
    const QString out = QString::fromUtf8(p.readAllStandardOutput()) + QString::fromUtf8(p.readAllStandardError());
    QCOMPARE(p.exitCode(), exitCode);
    QVERIFY2(out.contains(contains), qPrintable(out));
}

QTEST_GUILESS_MAIN(TestCmdValidar)
#include "tst_cmdvalidar.moc"
