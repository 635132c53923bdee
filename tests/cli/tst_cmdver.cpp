// The command line's "ver": the viewer's counts and sums without the window.
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

// Writes one small packet per row and runs ver on it, checking exit status, standard output and
// standard error separately.
class TestCmdVer : public QObject
{
    Q_OBJECT
private slots:
    void run_data();
    void run();
};

namespace {
// Two rows, four fields; the second row has no PAG_Historico. The first row's history holds the
// byte \xe1, and the table row expects it shown as "diárias", a Latin-1 decoding.
const QByteArray kPacket =
    "<?xml version=\"1.0\" standalone=\"yes\"?><DATAPACKET Version=\"2.0\"><METADATA><FIELDS>"
    "<FIELD attrname=\"PAG_Numero\" fieldtype=\"string\" WIDTH=\"11\"/>"
    "<FIELD attrname=\"PAG_Valor\" fieldtype=\"string\" WIDTH=\"16\"/>"
    "<FIELD attrname=\"PAG_Historico\" fieldtype=\"string\" WIDTH=\"60\"/>"
    "<FIELD attrname=\"ANO\" fieldtype=\"i4\"/></FIELDS><PARAMS/></METADATA><ROWDATA>"
    "<ROW PAG_Numero=\"000001/2012\" PAG_Valor=\"1.50\" PAG_Historico=\"Pagamento de di\xe1rias\" ANO=\"2012\"/>"
    "<ROW PAG_Numero=\"000002/2012\" PAG_Valor=\"2.25\" ANO=\"2012\"/>"
    "</ROWDATA></DATAPACKET>";
}

void TestCmdVer::run_data()
{
    QTest::addColumn<QStringList>("extra");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QStringList>("outContains");
    QTest::addColumn<QString>("errContains");
    QTest::newRow("table") << QStringList{} << 0
                           << QStringList{"PAG_Valor", "string(16)", "i4", "000002/2012", "Pagamento de diárias",
                                          "Foi encontrado 000002 Registro(s)"}
                           << QString();
    // Lowercase column name, so the lookup ignores case; 1.50 + 2.25 gives "3,75" with a decimal
    // comma.
    QTest::newRow("sum") << QStringList{"pag_valor"} << 0 << QStringList{"Soma: 3,75"} << QString();
    // 2012 + 2012 gives "4.024", an integer sum with a dot between thousands.
    QTest::newRow("sum of integers") << QStringList{"ANO"} << 0 << QStringList{"Soma: 4.024"} << QString();
    // A value that is not a number fails with status 1, yet the record count is still printed.
    QTest::newRow("not a number") << QStringList{"PAG_Numero"} << 1 << QStringList{"Foi encontrado 000002 Registro(s)"}
                                  << QStringLiteral("'000001/2012' não é um valor numérico válido");
    // Both the first row's text and the second row's missing value are not numbers, so only the
    // message's common part is checked.
    QTest::newRow("empty value") << QStringList{"PAG_Historico"} << 1 << QStringList{}
                                 << QStringLiteral("não é um valor numérico válido");
    QTest::newRow("unknown column") << QStringList{"XYZ"} << 1 << QStringList{} << QStringLiteral("Coluna \"XYZ\" não encontrada");
    // Qt's parser writes the help; its own words come in Portuguese too.
    QTest::newRow("help") << QStringList{"--help"} << 0
                          << QStringList{"Uso: xrbqj-cli ver [opções] arquivo [coluna]", "Opções:", "Argumentos:",
                                         "Mostra a ajuda", "Mostra no máximo N registros"}
                          << QString();
    // --limite 1 shows only the first record, reports one hidden, and still counts both.
    QTest::newRow("limit") << QStringList{"--limite", "1"} << 0
                           << QStringList{"000001/2012", "1 registro(s) não mostrado(s)", "Foi encontrado 000002 Registro(s)"}
                           << QString();
}

void TestCmdVer::run()
{
    QFETCH(QStringList, extra);
    QFETCH(int, exitCode);
    QFETCH(QStringList, outContains);
    QFETCH(QString, errContains);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("PAGAMENTO.XML"));
    QFile f(file);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(kPacket);
    f.close();

    QProcess p;
    p.start(QStringLiteral(XRBQJ_CLI), QStringList{QStringLiteral("ver"), file} + extra);
    QVERIFY(p.waitForFinished(60000));
    const QString out = QString::fromUtf8(p.readAllStandardOutput());
    const QString err = QString::fromUtf8(p.readAllStandardError());
    // Expected texts are searched only in their own stream; an empty errContains skips the
    // standard error check.
    QCOMPARE(p.exitCode(), exitCode);
    for (const QString &s : outContains)
        QVERIFY2(out.contains(s), qPrintable(s + QStringLiteral("\n---\n") + out));
    if (!errContains.isEmpty())
        QVERIFY2(err.contains(errContains), qPrintable(err));
}

QTEST_GUILESS_MAIN(TestCmdVer)
#include "tst_cmdver.moc"
