/*
 * Checks DwaxIni and the way the program folder is chosen. DwaxIni reads Dwax.ini from the program
 * folder on every call and builds the database paths, the client library name and a description of
 * what is wrong with the settings. test::ProgramFolder provides the folder that each DwaxIni in a
 * test reads. programFolderOrder drives chooseProgramFolder with made-up places, while
 * programFolderOfTheProcess points the XDG variables at a temporary tree to check the real search
 * list, the fallback, and how setProgramFolder overrides the search and then gives way to it.
 */
#include "core/dwaxini.h"
#include "testdb.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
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
    void programFolderOrder_data();
    void programFolderOrder();
    void programFolderOfTheProcess();
};

namespace {

// An environment variable set (or unset, for a null value) while it lives.
class EnvironmentVariable
{
public:
    // Remembers whether the variable was set, and its bytes, before changing it. A null value
    // unsets it.
    EnvironmentVariable(const char *name, const QString &value)
        : m_name(name), m_had(qEnvironmentVariableIsSet(name)), m_previous(qgetenv(name))
    {
        if (value.isNull())
            qunsetenv(name);
        else
            qputenv(name, QFile::encodeName(value));
    }
    // Restores the earlier state: the old bytes if the variable was set, even when empty, or unset
    // otherwise.
    ~EnvironmentVariable()
    {
        if (m_had)
            qputenv(m_name, m_previous);
        else
            qunsetenv(m_name);
    }

private:
    // Kept as a pointer, so the name must outlive the object; the tests pass literals.
    const char *m_name;
    bool m_had;
    QByteArray m_previous;
};

} // namespace

void TestDwaxIni::retornaCaminho_data()
{
    QTest::addColumn<QString>("ini");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("expected");

    const QString local = QStringLiteral("[DWAX]\nAno=2012\nCaminho_Base_Dados=C:\\DWAX_8\\\nDiretorio_Servidor=\\\\SRV\\DWAX\\\n");
    QTest::newRow("local B") << local << "B" << "C:\\DWAX_8\\ARQ2012\\";
    QTest::newRow("local D ignores Diretorio_Servidor") << local << "D" << "C:\\DWAX_8\\ARQ2012\\";
    QTest::newRow("key is case-insensitive") << local << "d" << "C:\\DWAX_8\\ARQ2012\\";
    // An unrecognised key gives an empty string.
    QTest::newRow("unknown key") << local << "X" << "";

    // Section and key names match in any case. With a server on LINUX, B is the server, a colon,
    // the path and ARQ2012/ with a forward slash. D takes Diretorio_Servidor instead and keeps the
    // backslash.
    const QString linuxIni = QStringLiteral("[dwax]\nano=2012\nSERVIDOR=srv01\nSO_Servidor=LINUX\nCaminho_Base_Dados=/dados/dwax/\nDiretorio_Servidor=\\\\srv01\\dwax\\\n");
    QTest::newRow("server linux B") << linuxIni << "B" << "srv01:/dados/dwax/ARQ2012/";
    QTest::newRow("server D uses Diretorio_Servidor") << linuxIni << "D" << "\\\\srv01\\dwax\\ARQ2012\\";

    // The LINUX value is compared in its exact case. Lower-case linux gives the backslash form,
    // still prefixed with srv01 and a colon.
    const QString lower = QStringLiteral("[DWAX]\nAno=2012\nServidor=srv01\nSO_Servidor=linux\nCaminho_Base_Dados=D:\\BASES\\\n");
    QTest::newRow("lower-case linux counts as windows") << lower << "B" << "srv01:D:\\BASES\\ARQ2012\\";

    // The path is joined as written, so without a trailing separator ARQ2013 sticks to C:\DWAX_8.
    const QString noTrailing = QStringLiteral("[DWAX]\nAno=2013\nCaminho_Base_Dados=C:\\DWAX_8\n");
    QTest::newRow("no trailing separator: nothing inserted") << noTrailing << "B" << "C:\\DWAX_8ARQ2013\\";

    // Ano=1999 in [OUTRA] is ignored. Without a Linux server, the folder separator is a backslash
    // even after a forward-slash path.
    const QString otherSection = QStringLiteral("[OUTRA]\nAno=1999\n[DWAX]\nAno=2012\nCaminho_Base_Dados=/srv/\n");
    QTest::newRow("only the DWAX section counts") << otherSection << "B" << "/srv/ARQ2012\\";
}

void TestDwaxIni::retornaCaminho()
{
    QFETCH(QString, ini);
    QFETCH(QString, key);
    QFETCH(QString, expected);
    test::ProgramFolder folder;
    // The lower-case name with an upper-case extension is still found.
    folder.writeFile(QStringLiteral("dwax.INI"), ini.toUtf8());
    QCOMPARE(DwaxIni().RetornaCaminho(key), expected);
}

void TestDwaxIni::missingFileGivesEmptyValues()
{
    test::ProgramFolder folder;
    DwaxIni ini;
    // No file means an empty year and path, which leaves only the fixed parts ARQ and DWAX.FDB.
    QCOMPARE(ini.RetornaCaminho(QStringLiteral("B")), QStringLiteral("ARQ\\"));
    QCOMPARE(ini.databaseName(), QStringLiteral("ARQ\\DWAX.FDB"));
    // value falls back to the given default for a missing key.
    QCOMPARE(ini.value(QStringLiteral("SO_Servidor"), QStringLiteral("WINDOWS")), QStringLiteral("WINDOWS"));
}

void TestDwaxIni::clientLibrary_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("expected");
    QTest::newRow("set") << "DLL=fbclient.dll" << "fbclient.dll";
    // A value made only of blanks counts as missing and gives the default gds32.DLL.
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
    // databaseName is RetornaCaminho("B") followed by DWAX, the year and .FDB.
    QCOMPARE(ini.databaseName(), QStringLiteral("/a/ARQ2012\\DWAX2012.FDB"));
    // Rewriting the file under the same object changes the answer, so nothing is cached.
    folder.writeDwaxIni(QStringLiteral("[DWAX]\nAno=2013\nCaminho_Base_Dados=/a/\n"));
    QCOMPARE(ini.databaseName(), QStringLiteral("/a/ARQ2013\\DWAX2013.FDB"));
    // toLocalPath turns the backslashes into forward slashes.
    QCOMPARE(toLocalPath(ini.databaseName()), QStringLiteral("/a/ARQ2013/DWAX2013.FDB"));
}

// Settings that name no database say what is wrong, in the user's words; a
// path with spaces written with backslashes is no problem at all.
void TestDwaxIni::badSettings_data()
{
    QTest::addColumn<QByteArray>("content"); // null: no file
    QTest::addColumn<QString>("problem");    // "@" stands for the file's path
    QTest::addColumn<QString>("databaseName");
    // Without a file, the problem names the folder through %1, which badSettings fills in. The
    // names fall back to the empty-value form.
    QTest::newRow("no file") << QByteArray() << QStringLiteral("Arquivo Dwax.ini não encontrado na pasta do programa (%1).")
                             << QStringLiteral("ARQ\\DWAX.FDB");
    // [DWAX8] is not [DWAX], so nothing is read from it.
    QTest::newRow("missing section") << QByteArray("[DWAX8]\nAno=2024\nCaminho_Base_Dados=/dados/\n")
                                     << QStringLiteral("O arquivo @ não tem a seção [DWAX].") << QStringLiteral("ARQ\\DWAX.FDB");
    // A problem still leaves the other settings in use: here the folder is kept while the year is
    // empty.
    QTest::newRow("empty year") << QByteArray("[DWAX]\nAno=\nCaminho_Base_Dados=/dados/\n")
                                << QStringLiteral("O exercício (Ano) não está informado no arquivo @.")
                                << QStringLiteral("/dados/ARQ\\DWAX.FDB");
    // A two-digit year is reported but still used in the names.
    QTest::newRow("year of two digits") << QByteArray("[DWAX]\nAno=24\nCaminho_Base_Dados=/dados/\n")
                                        << QStringLiteral("O exercício (Ano) do arquivo @ não é um ano de quatro dígitos: \"24\".")
                                        << QStringLiteral("/dados/ARQ24\\DWAX24.FDB");
    // An empty Servidor adds no server prefix, and with no folder the path starts at ARQ.
    QTest::newRow("no database folder") << QByteArray("[DWAX]\nAno=2024\nServidor=\n")
                                        << QStringLiteral("A pasta das bases de dados (Caminho_Base_Dados) não está informada no arquivo @.")
                                        << QStringLiteral("ARQ2024\\DWAX2024.FDB");
    // CRLF line ends are accepted, and the spaces stay in the path.
    QTest::newRow("spaces and backslashes") << QByteArray("[DWAX]\r\nAno=2024\r\nCaminho_Base_Dados=\\dados\\DWAX 8\\\r\n")
                                            << QString() << QStringLiteral("\\dados\\DWAX 8\\ARQ2024\\DWAX2024.FDB");
    // Little-endian UTF-16 with its byte order mark: each character is written as its low byte,
    // then its high byte.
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
    // Fills in the expected text with the file's path in native separators.
    problem.replace(QLatin1Char('@'), QDir::toNativeSeparators(folder.filePath(QStringLiteral("Dwax.ini"))));
    // Only the no-file row carries %1, which stands for the folder's path.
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
    // Clearing every permission bit makes opening the file for reading fail.
    QVERIFY(QFile::setPermissions(path, QFileDevice::Permissions()));
    // QVERIFY2 shows the actual problem text when the prefix does not match.
    QVERIFY2(DwaxIni().problem().startsWith(QStringLiteral("Não foi possível ler o arquivo ") + QDir::toNativeSeparators(path)),
             qPrintable(DwaxIni().problem()));
    // Gives the owner back read and write access to the file.
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

// The order the program folder is found in. Folders are named by letters: G
// given on the command line, E the environment's, X the executable's, U the
// user's, S and T the system's.
void TestDwaxIni::programFolderOrder_data()
{
    QTest::addColumn<QString>("given");       // "G", "" when not given
    QTest::addColumn<QString>("environment"); // "E", ""
    QTest::addColumn<QStringList>("withIni"); // folders holding a Dwax.ini
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QStringList>("lookedIn");
    QTest::addColumn<bool>("found");

    // These are the searched folders, in order. found is true only when the chosen folder holds a
    // Dwax.ini.
    const QStringList all{"X", "U", "S", "T"};
    // With no folder holding the file, every searched folder is looked in, and the first one, the
    // executable's, is the fallback.
    QTest::newRow("none holds one: the executable's") << "" << "" << QStringList{} << "X" << all << false;
    QTest::newRow("the executable's first") << "" << "" << QStringList{"X", "U", "S"} << "X" << QStringList{"X"} << true;
    // The search stops at the first folder holding the file, so S is never looked in.
    QTest::newRow("the user's before the system's") << "" << "" << QStringList{"U", "S"} << "U" << QStringList{"X", "U"}
                                                    << true;
    QTest::newRow("the last system folder") << "" << "" << QStringList{"T"} << "T" << all << true;
    // An environment folder is taken without searching and without checking it, so found is false
    // even though X and U hold the file.
    QTest::newRow("the environment's, taken as it is") << "" << "E" << QStringList{"X", "U"} << "E" << QStringList{"E"}
                                                       << false;
    QTest::newRow("the environment's") << "" << "E" << QStringList{"E", "X"} << "E" << QStringList{"E"} << true;
    // A given folder wins over the environment's, even when only the environment's folder holds
    // the file.
    QTest::newRow("the command line over the environment") << "G" << "E" << QStringList{"E"} << "G"
                                                           << QStringList{"G"} << false;
    QTest::newRow("the command line's") << "G" << "" << QStringList{"G", "X"} << "G" << QStringList{"G"} << true;
}

void TestDwaxIni::programFolderOrder()
{
    QFETCH(QString, given);
    QFETCH(QString, environment);
    QFETCH(QStringList, withIni);
    QFETCH(QString, chosen);
    QFETCH(QStringList, lookedIn);
    QFETCH(bool, found);

    QTemporaryDir root;
    // An empty letter maps to a null string, which stands for a place that is not given.
    auto folder = [&root](const QString &letter) { return letter.isEmpty() ? QString() : root.filePath(letter); };
    // Every folder exists, so only the presence of a Dwax.ini decides the outcome.
    for (const QString &letter : {"G", "E", "X", "U", "S", "T"})
        QVERIFY(QDir().mkpath(folder(letter)));
    for (const QString &letter : withIni) {
        // The accounting system's own spelling varies; any case is the file.
        QFile f(QDir(folder(letter)).filePath(letter == QLatin1String("U") ? "DWAX.INI" : "Dwax.ini"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("[DWAX]\nAno=2024\nCaminho_Base_Dados=/dados/\n");
    }

    ProgramFolderPlaces places;
    places.given = folder(given);
    places.environment = folder(environment);
    places.searched = {folder("X"), folder("U"), folder("S"), folder("T")};
    // lookedIn lists the folders examined, in order, and each row checks it alongside the choice.
    const ProgramFolderChoice choice = chooseProgramFolder(places);
    QCOMPARE(choice.folder, folder(chosen));
    QStringList expected;
    for (const QString &letter : lookedIn)
        expected << folder(letter);
    QCOMPARE(choice.lookedIn, expected);
    QCOMPARE(choice.found, found);
}

// Without a folder given, the program looks in its own folder, the user's
// configuration folder and the system's, and says where it looked.
void TestDwaxIni::programFolderOfTheProcess()
{
    // /etc/xrbqj is the last folder searched, so a real one there would be found.
    if (QFile::exists(QStringLiteral("/etc/xrbqj")))
        QSKIP("this machine has a system-wide program folder");
    QTemporaryDir root;
    const QString user = root.filePath(QStringLiteral("config"));
    const QString system1 = root.filePath(QStringLiteral("xdg1"));
    const QString system2 = root.filePath(QStringLiteral("xdg2"));
    // Removes any environment folder so that the search runs. Both XDG variables point into the
    // temporary tree.
    const EnvironmentVariable noFolder("XRBQJ_PROGRAM_DIR", QString());
    const EnvironmentVariable home("XDG_CONFIG_HOME", user);
    const EnvironmentVariable dirs("XDG_CONFIG_DIRS", system1 + QLatin1Char(':') + system2);

    // The expected order: the executable's folder, then xrbqj under XDG_CONFIG_HOME, then under
    // each XDG_CONFIG_DIRS entry in turn, then /etc/xrbqj.
    const QStringList searched{QCoreApplication::applicationDirPath(), user + QStringLiteral("/xrbqj"),
                               system1 + QStringLiteral("/xrbqj"), system2 + QStringLiteral("/xrbqj"),
                               QStringLiteral("/etc/xrbqj")};
    QCOMPARE(programFolderPlaces().searched, searched);
    // The user's folder is the one under XDG_CONFIG_HOME.
    QCOMPARE(userProgramFolder(), searched.at(1));

    // Nowhere: the message names every folder, in order.
    QCOMPARE(programFolder(), searched.at(0));
    const QStringList lines = DwaxIni().problem().split(QLatin1Char('\n'));
    // The message has a heading, one line per folder indented by two spaces, and a last line that
    // names the user's folder.
    QCOMPARE(lines.size(), searched.size() + 2);
    QCOMPARE(lines.first(), QStringLiteral("Arquivo Dwax.ini não encontrado. Pastas procuradas, nesta ordem:"));
    for (int i = 0; i < searched.size(); ++i)
        QCOMPARE(lines.at(i + 1), QStringLiteral("  ") + QDir::toNativeSeparators(searched.at(i)));
    QVERIFY2(lines.last().contains(QDir::toNativeSeparators(searched.at(1))), qPrintable(lines.last()));

    // A system folder, then the user's over it; the command line over both.
    for (const QString &folder : {searched.at(3), searched.at(1)}) {
        QVERIFY(QDir().mkpath(folder));
        QFile f(QDir(folder).filePath(QStringLiteral("Dwax.ini")));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("[DWAX]\nAno=2024\nCaminho_Base_Dados=" + QFile::encodeName(folder) + "/\n");
        // Closed before reading so that the file's content is on disk.
        f.close();
        // The system folder at(3) is chosen first. Once the user's folder also holds a file, it
        // wins, because it is searched earlier.
        QCOMPARE(programFolder(), folder);
        QCOMPARE(DwaxIni().problem(), QString());
        // Each file points the database folder at its own folder, so B is that folder followed by
        // /ARQ2024 and a backslash.
        QCOMPARE(DwaxIni().RetornaCaminho(QStringLiteral("B")), folder + QStringLiteral("/ARQ2024\\"));
    }
    // root holds no Dwax.ini, so the message names only this folder rather than the search list.
    setProgramFolder(root.path());
    QCOMPARE(programFolder(), root.path());
    QCOMPARE(DwaxIni().problem(),
             QStringLiteral("Arquivo Dwax.ini não encontrado na pasta do programa (%1).").arg(QDir::toNativeSeparators(root.path())));
    // A null folder drops the override, and the search finds the user's file again.
    setProgramFolder(QString());
    QCOMPARE(programFolder(), searched.at(1));
}

QTEST_GUILESS_MAIN(TestDwaxIni)
#include "tst_dwaxini.moc"
