/*
 * Runs one end-to-end check against a Firebird server process that test::FirebirdServer starts and
 * stops. initTestCase starts that process with the credentials from DbCredentials::fromSettings.
 * The test slot then has the server create a database file, fills it from the DDL files, and
 * reaches it a second time only through a DWAX ini written into a program folder. cleanupTestCase
 * stops the process. m_server is the state all three slots share, so the test slot relies on
 * initTestCase having started it first.
 */
#include "core/cachedtable.h"
#include "core/database.h"
#include "core/dwaxini.h"
#include "core/errors.h"
#include "core/schema.h"
#include "firebirdserver.h"
#include "testdb.h"

#include <QDir>
#include <QFileInfo>
#include <QTest>

using namespace xrbqj;

// The module against a real Firebird server, as in an office where the
// accounting database lives on a Linux server.
class TestServerMode : public QObject
{
    Q_OBJECT
private slots:
    // Skips the whole class when the server program is absent, and otherwise starts the server
    // that every later slot reaches through m_server.
    void initTestCase();
    void createsAndConnectsThroughDwaxIni();
    // Stops the server; it is also reached after a skip, when m_server was never made.
    void cleanupTestCase();

private:
    // Holds the body of the test so that createsAndConnectsThroughDwaxIni can catch an Error
    // thrown anywhere inside it.
    void run();
    std::unique_ptr<test::FirebirdServer> m_server;
};

void TestServerMode::initTestCase()
{
    // Without the server binary the class reports a skip instead of a failure, and m_server stays
    // empty.
    if (!QFileInfo::exists(test::FirebirdServer::serverProgram()))
        QSKIP("/usr/sbin/firebird is not installed (package firebird3.0-server)");
    const DbCredentials cred = DbCredentials::fromSettings();
    m_server = std::make_unique<test::FirebirdServer>();
    QString error;
    // A server that does not come up fails here with the reason that start() wrote into error.
    QVERIFY2(m_server->start(cred.user, cred.password, &error), qPrintable(error));
}

void TestServerMode::createsAndConnectsThroughDwaxIni()
{
    // QVERIFY and QCOMPARE inside run() only return from run(), while an Error thrown by the
    // database layer would escape the slot; the catch turns such an Error into a failure that
    // carries its message.
    try {
        run();
    } catch (const Error &e) {
        QFAIL(qPrintable(e.message()));
    }
}

void TestServerMode::run()
{
    const DbCredentials cred = DbCredentials::fromSettings();
    const QString server = m_server->serverName();
    // base keeps a trailing slash because it is written as Caminho_Base_Dados below. The ARQ2012
    // folder and the DWAX2012.FDB name line up with Ano=2012 in the ini, which is what the
    // databaseName comparison checks.
    const QString base = QDir(m_server->root()).filePath(QStringLiteral("dados")) + QLatin1Char('/');
    QVERIFY(QDir().mkpath(base + QStringLiteral("ARQ2012")));
    const QString path = base + QStringLiteral("ARQ2012/DWAX2012.FDB");

    // The database is created by the server, from the same DDL as every test.
    createDatabaseFile(server, path, cred.user, cred.password);
    {
        // The braces end setup's life before the session built from the ini connects to the same
        // file.
        Database setup(QStringLiteral("server_setup"));
        setup.connect(DbTarget{server, path}, cred);
        runSqlFiles(setup, ddlFiles(QStringLiteral(XRBQJ_DDL_DIR)));
        setup.execute(QStringLiteral("INSERT INTO CADCLI (CLNT1, MEXER) VALUES (?, ?)"),
                      {QStringLiteral("MUNICÍPIO DE SÃO JOÃO"), QStringLiteral("2012")});
    }

    test::ProgramFolder folder;
    // The ini names the server and the base folder but not the file itself; DwaxIni has to derive
    // the file from Ano and the base folder.
    folder.writeDwaxIni(QStringLiteral("[DWAX]\nAno=2012\nServidor=%1\nSO_Servidor=LINUX\nCaminho_Base_Dados=%2\n")
                            .arg(server, base));
    const DwaxIni ini;
    // The expected name is the server name, a colon, then the full file path: the remote form of
    // the database name rather than a local path.
    QCOMPARE(ini.databaseName(), server + QLatin1Char(':') + path);

    Database db(QStringLiteral("server_session"));
    db.connect(ini);
    // Reading back the accented name that setup inserted shows the session reached the same file,
    // and that the text came through unchanged.
    QCOMPARE(db.scalar(QStringLiteral("SELECT CLNT1 FROM CADCLI")).toString(), QStringLiteral("MUNICÍPIO DE SÃO JOÃO"));
    // Over the network, as the configured user: not an embedded attachment.
    QCOMPARE(db.scalar(QStringLiteral("SELECT TRIM(MON$REMOTE_PROTOCOL) || ' ' || CURRENT_USER FROM MON$ATTACHMENTS "
                                      "WHERE MON$ATTACHMENT_ID = CURRENT_CONNECTION")).toString(),
             QStringLiteral("TCPv4 ") + cred.user.toUpper());

    // A save through the server: the code comes from the server's trigger.
    CachedTable risks(db);
    risks.open(QStringLiteral("SELECT * FROM XRBQJ_LDORISCO ORDER BY CODIGO DESC"));
    risks.append();
    risks.setValue(QStringLiteral("LEI"), QStringLiteral("123"));
    risks.save();
    // toInt() gives 0 for a null or missing value, so a positive number shows that the saved row
    // came back with a key.
    QVERIFY(risks.value(QStringLiteral("CODIGO")).toInt() > 0);
    db.disconnect();
}

void TestServerMode::cleanupTestCase()
{
    // m_server is null when initTestCase skipped before creating it, so there is nothing to stop.
    if (!m_server)
        return;
    m_server->stop();
    // Confirms the process really ended, so no server outlives the run.
    QVERIFY(!m_server->isRunning());
    m_server.reset();
}

QTEST_GUILESS_MAIN(TestServerMode)
#include "tst_server.moc"
