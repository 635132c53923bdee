#include "core/dwaxini.h"
#include "testdb.h"

#include <QTest>

using namespace xrbqj;

class TestDwaxIni : public QObject
{
    Q_OBJECT
private slots:
    void retornaCaminho_data();
    void retornaCaminho();
    void missingFileGivesEmptyValues();
    void clientLibrary_data();
    void clientLibrary();
    void readsEveryCall();
};

void TestDwaxIni::retornaCaminho_data()
{
    QTest::addColumn<QString>("ini");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("expected");

    const QString local = QStringLiteral("[DWAX]\nAno=2012\nCaminho_Base_Dados=C:\\DWAX_8\\\nDiretorio_Servidor=\\\\SRV\\DWAX\\\n");
    QTest::newRow("local B") << local << "B" << "C:\\DWAX_8\\ARQ2012\\";
    QTest::newRow("local D ignores Diretorio_Servidor") << local << "D" << "C:\\DWAX_8\\ARQ2012\\";
    QTest::newRow("key is case-insensitive") << local << "d" << "C:\\DWAX_8\\ARQ2012\\";
    QTest::newRow("unknown key") << local << "X" << "";

    const QString linuxIni = QStringLiteral("[dwax]\nano=2012\nSERVIDOR=srv01\nSO_Servidor=LINUX\nCaminho_Base_Dados=/dados/dwax/\nDiretorio_Servidor=\\\\srv01\\dwax\\\n");
    QTest::newRow("server linux B") << linuxIni << "B" << "srv01:/dados/dwax/ARQ2012/";
    QTest::newRow("server D uses Diretorio_Servidor") << linuxIni << "D" << "\\\\srv01\\dwax\\ARQ2012\\";

    const QString lower = QStringLiteral("[DWAX]\nAno=2012\nServidor=srv01\nSO_Servidor=linux\nCaminho_Base_Dados=D:\\BASES\\\n");
    QTest::newRow("lower-case linux counts as windows") << lower << "B" << "srv01:D:\\BASES\\ARQ2012\\";

    const QString noTrailing = QStringLiteral("[DWAX]\nAno=2013\nCaminho_Base_Dados=C:\\DWAX_8\n");
    QTest::newRow("no trailing separator: nothing inserted") << noTrailing << "B" << "C:\\DWAX_8ARQ2013\\";

    const QString otherSection = QStringLiteral("[OUTRA]\nAno=1999\n[DWAX]\nAno=2012\nCaminho_Base_Dados=/srv/\n");
    QTest::newRow("only the DWAX section counts") << otherSection << "B" << "/srv/ARQ2012\\";
}

void TestDwaxIni::retornaCaminho()
{
    QFETCH(QString, ini);
    QFETCH(QString, key);
    QFETCH(QString, expected);
    test::ProgramFolder folder;
    folder.writeFile(QStringLiteral("dwax.INI"), ini.toUtf8());
    QCOMPARE(DwaxIni().RetornaCaminho(key), expected);
}

void TestDwaxIni::missingFileGivesEmptyValues()
{
    test::ProgramFolder folder;
    DwaxIni ini;
    QCOMPARE(ini.RetornaCaminho(QStringLiteral("B")), QStringLiteral("ARQ\\"));
    QCOMPARE(ini.databaseName(), QStringLiteral("ARQ\\DWAX.FDB"));
    QCOMPARE(ini.value(QStringLiteral("SO_Servidor"), QStringLiteral("WINDOWS")), QStringLiteral("WINDOWS"));
}

void TestDwaxIni::clientLibrary_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("expected");
    QTest::newRow("set") << "DLL=fbclient.dll" << "fbclient.dll";
    QTest::newRow("blanks") << "DLL=    " << "gds32.DLL";
    QTest::newRow("missing") << "" << "gds32.DLL";
}

void TestDwaxIni::clientLibrary()
{
    QFETCH(QString, line);
    QFETCH(QString, expected);
    test::ProgramFolder folder;
    folder.writeDwaxIni(QStringLiteral("[DWAX]\nAno=2012\n") + line + QLatin1Char('\n'));
    QCOMPARE(DwaxIni().clientLibrary(), expected);
}

void TestDwaxIni::readsEveryCall()
{
    test::ProgramFolder folder;
    folder.writeDwaxIni(QStringLiteral("[DWAX]\nAno=2012\nCaminho_Base_Dados=/a/\n"));
    DwaxIni ini;
    QCOMPARE(ini.databaseName(), QStringLiteral("/a/ARQ2012\\DWAX2012.FDB"));
    folder.writeDwaxIni(QStringLiteral("[DWAX]\nAno=2013\nCaminho_Base_Dados=/a/\n"));
    QCOMPARE(ini.databaseName(), QStringLiteral("/a/ARQ2013\\DWAX2013.FDB"));
    QCOMPARE(toLocalPath(ini.databaseName()), QStringLiteral("/a/ARQ2013/DWAX2013.FDB"));
}

QTEST_GUILESS_MAIN(TestDwaxIni)
#include "tst_dwaxini.moc"
