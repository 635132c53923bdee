#include "core/dwaxini.h"
#include "testdb.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <unistd.h>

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
    void badSettings_data();
    void badSettings();
    void unreadableFile();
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

// Settings that name no database say what is wrong, in the user's words; a
// path with spaces written with backslashes is no problem at all.
void TestDwaxIni::badSettings_data()
{
    QTest::addColumn<QByteArray>("content"); // null: no file
    QTest::addColumn<QString>("problem");    // "@" stands for the file's path
    QTest::addColumn<QString>("databaseName");
    QTest::newRow("no file") << QByteArray() << QStringLiteral("Arquivo Dwax.ini não encontrado na pasta do programa (%1).")
                             << QStringLiteral("ARQ\\DWAX.FDB");
    QTest::newRow("missing section") << QByteArray("[DWAX8]\nAno=2024\nCaminho_Base_Dados=/dados/\n")
                                     << QStringLiteral("O arquivo @ não tem a seção [DWAX].") << QStringLiteral("ARQ\\DWAX.FDB");
    QTest::newRow("empty year") << QByteArray("[DWAX]\nAno=\nCaminho_Base_Dados=/dados/\n")
                                << QStringLiteral("O exercício (Ano) não está informado no arquivo @.")
                                << QStringLiteral("/dados/ARQ\\DWAX.FDB");
    QTest::newRow("year of two digits") << QByteArray("[DWAX]\nAno=24\nCaminho_Base_Dados=/dados/\n")
                                        << QStringLiteral("O exercício (Ano) do arquivo @ não é um ano de quatro dígitos: \"24\".")
                                        << QStringLiteral("/dados/ARQ24\\DWAX24.FDB");
    QTest::newRow("no database folder") << QByteArray("[DWAX]\nAno=2024\nServidor=\n")
                                        << QStringLiteral("A pasta das bases de dados (Caminho_Base_Dados) não está informada no arquivo @.")
                                        << QStringLiteral("ARQ2024\\DWAX2024.FDB");
    QTest::newRow("spaces and backslashes") << QByteArray("[DWAX]\r\nAno=2024\r\nCaminho_Base_Dados=\\dados\\DWAX 8\\\r\n")
                                            << QString() << QStringLiteral("\\dados\\DWAX 8\\ARQ2024\\DWAX2024.FDB");
    QByteArray utf16("\xFF\xFE");
    for (const QChar c : QStringLiteral("[DWAX]\r\nAno=2024\r\nCaminho_Base_Dados=C:\\Arquivos de Programas\\DWAX\\\r\n"))
        utf16 += char(c.unicode() & 0xFF), utf16 += char(c.unicode() >> 8);
    QTest::newRow("saved as UTF-16") << utf16 << QString()
                                     << QStringLiteral("C:\\Arquivos de Programas\\DWAX\\ARQ2024\\DWAX2024.FDB");
}

void TestDwaxIni::badSettings()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, problem);
    QFETCH(QString, databaseName);
    test::ProgramFolder folder;
    if (!content.isNull())
        folder.writeFile(QStringLiteral("Dwax.ini"), content);
    const DwaxIni ini;
    problem.replace(QLatin1Char('@'), QDir::toNativeSeparators(folder.filePath(QStringLiteral("Dwax.ini"))));
    QCOMPARE(ini.problem(), problem.contains(QStringLiteral("%1")) ? problem.arg(QDir::toNativeSeparators(folder.path())) : problem);
    QCOMPARE(ini.databaseName(), databaseName);
    if (problem.isEmpty()) // the stored path, usable here
        QCOMPARE(DbTarget::fromDwaxIni(ini).path, toLocalPath(databaseName));
}

void TestDwaxIni::unreadableFile()
{
    if (::geteuid() == 0)
        QSKIP("root reads every file");
    test::ProgramFolder folder;
    folder.writeFile(QStringLiteral("Dwax.ini"), "[DWAX]\nAno=2024\nCaminho_Base_Dados=/dados/\n");
    const QString path = folder.filePath(QStringLiteral("Dwax.ini"));
    QVERIFY(QFile::setPermissions(path, QFileDevice::Permissions()));
    QVERIFY2(DwaxIni().problem().startsWith(QStringLiteral("Não foi possível ler o arquivo ") + QDir::toNativeSeparators(path)),
             qPrintable(DwaxIni().problem()));
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

QTEST_GUILESS_MAIN(TestDwaxIni)
#include "tst_dwaxini.moc"
