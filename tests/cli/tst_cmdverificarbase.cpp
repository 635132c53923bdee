// The command line's "verificar-base" as a database administrator runs it
// before a first delivery: connected through the program folder's Dwax.ini,
// it says whether the accounting database has every column the module uses,
// and what would not work while one is missing.

#include "testdb.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace xrbqj;

class TestCmdVerificarBase : public QObject
{
    Q_OBJECT
private slots:
    void statuses_data();
    void statuses();
};

void TestCmdVerificarBase::statuses_data()
{
    QTest::addColumn<QString>("change");   // statement run on the database first
    QTest::addColumn<QString>("dwaxIni");  // "" = none
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QStringList>("says");

    const QString ini = QStringLiteral("[DWAX]\r\nAno=2024\r\nCaminho_Base_Dados=%1/dados/\r\nServidor=\r\n");
    QTest::newRow("completa") << QString() << ini << 0
                              << QStringList{QStringLiteral("Todas as"), QStringLiteral("estão presentes.")};
    // The organ type the organ-type window keeps and ORGAO_TIPO sends.
    QTest::newRow("sem o tipo do órgão")
        << QStringLiteral("ALTER TABLE TABORGAO DROP TIPO_XRB") << ini << 1
        << QStringList{QStringLiteral("Faltam 1 das "), QStringLiteral("  TABORGAO\n    TIPO_XRB"), QStringLiteral("  Orçamento:\n    ORGAO_TIPO (falta TABORGAO.TIPO_XRB)"),
                       QStringLiteral("  Mensal:\n    ORGAO_TIPO (falta TABORGAO.TIPO_XRB)"),
                       QStringLiteral("  Janelas:\n    TFrmTipoOrgao (falta TABORGAO.TIPO_XRB)")};
    QTest::newRow("sem uma tabela")
        << QStringLiteral("DROP TABLE PT_MEMBRO_COM_REAV") << ini << 1
        << QStringList{QStringLiteral("  PT_MEMBRO_COM_REAV (não existe na base)"), QStringLiteral("MEMBRO_COMISSAO_REAVALIAC_BENS (falta PT_MEMBRO_COM_REAV.")};
    QTest::newRow("sem Dwax.ini") << QString() << QString() << 2 << QStringList{QStringLiteral("Dwax.ini não encontrado")};
    QTest::newRow("base inexistente") << QString() << QStringLiteral("[DWAX]\r\nAno=2023\r\nCaminho_Base_Dados=%1/dados/\r\nServidor=\r\n") << 2
                                      << QStringList{QStringLiteral("Erro ao Conectar com a Base de Dados!")};
}

void TestCmdVerificarBase::statuses()
{
    QFETCH(QString, change);
    QFETCH(QString, dwaxIni);
    QFETCH(int, exitCode);
    QFETCH(QStringList, says);

    // A database made from our DDL, as the accounting system's would be,
    // where the program folder's Dwax.ini says it is.
    QTemporaryDir program;
    QVERIFY(program.isValid());
    {
        auto db = test::TestDatabase::create();
        if (!change.isEmpty())
            db->exec(change);
        db->close();
        QVERIFY(QDir().mkpath(program.filePath(QStringLiteral("dados/ARQ2024"))));
        QVERIFY(QFile::copy(db->path(), program.filePath(QStringLiteral("dados/ARQ2024/DWAX2024.FDB"))));
    }
    if (!dwaxIni.isEmpty()) {
        QFile f(program.filePath(QStringLiteral("Dwax.ini")));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(dwaxIni.arg(program.path()).toUtf8());
    }

    QProcess p;
    p.start(QStringLiteral(XRBQJ_CLI), {QStringLiteral("verificar-base"), QStringLiteral("--pasta-programa"), program.path()});
    QVERIFY(p.waitForFinished(120000));
    const QString out = QString::fromUtf8(p.readAllStandardOutput()) + QString::fromUtf8(p.readAllStandardError());
    QVERIFY2(p.exitCode() == exitCode, qPrintable(out));
    for (const QString &s : says)
        QVERIFY2(out.contains(s), qPrintable(s + QStringLiteral("\n--\n") + out));
}

QTEST_GUILESS_MAIN(TestCmdVerificarBase)
#include "tst_cmdverificarbase.moc"
