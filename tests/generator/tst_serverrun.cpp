// A delivery over a Firebird server that stops in the middle of the run, as
// when the office's server goes down: the run ends with one clear message and
// the command line's status 2; every file written before is whole and the
// file in hand is not written at all.

#include "core/database.h"
#include "core/errors.h"
#include "core/packetreader.h"
#include "core/paramxrbqj.h"
#include "core/schema.h"
#include "../core/firebirdserver.h"
#include "fixture.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QTest>

using namespace xrbqj;
using namespace xrbqj::generator;

namespace {

// Stops the server as soon as the first file is written.
class StopServerAfterFirstFile : public test::Recorder
{
public:
    explicit StopServerAfterFirstFile(test::FirebirdServer &server) : m_server(server) {}
    void fileFinished(const FileResult &r) override
    {
        test::Recorder::fileFinished(r);
        if (finished.size() == 1)
            m_server.stop();
    }

private:
    test::FirebirdServer &m_server;
};

} // namespace

class TestServerRun : public QObject
{
    Q_OBJECT
private slots:
    void serverStopsDuringTheRun();
};

void TestServerRun::serverStopsDuringTheRun()
{
    if (!QFileInfo::exists(test::FirebirdServer::serverProgram()))
        QSKIP("/usr/sbin/firebird is not installed (package firebird3.0-server)");
    const DbCredentials cred = DbCredentials::fromSettings();
    test::FirebirdServer server;
    QString error;
    QVERIFY2(server.start(cred.user, cred.password, &error), qPrintable(error));

    const QString base = QDir(server.root()).filePath(QStringLiteral("dados")) + QLatin1Char('/');
    QVERIFY(QDir().mkpath(base + QStringLiteral("ARQ2012")));
    const QString path = base + QStringLiteral("ARQ2012/DWAX2012.FDB");
    createDatabaseFile(server.serverName(), path, cred.user, cred.password);
    Database db(QStringLiteral("server_run"));
    db.connect(DbTarget{server.serverName(), path}, cred);
    runSqlFiles(db, ddlFiles(QStringLiteral(XRBQJ_DDL_DIR)));
    db.execute(QStringLiteral("INSERT INTO CADCLI (CLNT1, MEXER) VALUES ('MUNICIPIO DE TESTE', '2012')"));
    db.execute(QStringLiteral("INSERT INTO TABEMPRESA (EMPRESA, NOME) VALUES (1, 'PREFEITURA MUNICIPAL')"));

    test::ProgramFolder program;
    const QString norva = program.filePath(QStringLiteral("norva")) + QLatin1Char('/');
    QVERIFY(QDir().mkpath(norva + QStringLiteral("XML XRB/2012")));
    writeLocalNorva(norva);
    QTemporaryDir output;
    Options options;
    options.entidade = QStringLiteral("1");
    options.tempestivos = true;
    options.dataTempestivos = QDate(2012, 3, 15);
    options.pastaSaida = output.path();
    options.gerarSemRegistros = true;

    StopServerAfterFirstFile observer(server);
    Generator generator;
    const Outcome outcome = generator.run(db, options, &observer);
    QVERIFY(!server.isRunning());
    QCOMPARE(observer.finished.size(), 1);
    QCOMPARE(outcome.status, Outcome::Failed);
    QCOMPARE(exitStatus(outcome), 2);
    QVERIFY2(outcome.notice.text.startsWith(QStringLiteral("Erro na Geração dos Arquivos!\n\nDescrição do Erro: A conexão com o "
                                                          "banco de dados foi perdida")),
             qPrintable(outcome.notice.text));
    QCOMPARE(observer.failed.size(), 1); // the file in hand

    // One whole file, nothing else in the folder.
    QStringList files;
    QDirIterator it(output.path(), QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << QFileInfo(it.next()).fileName();
    QCOMPARE(files, QStringList{observer.finished.first().fileName});
    try {
        readPacket(QDir(output.path()).filePath(QStringLiteral("TEMPESTIVO/") + files.first()));
    } catch (const Error &e) {
        QFAIL(qPrintable(e.message()));
    }
}

QTEST_GUILESS_MAIN(TestServerRun)
#include "tst_serverrun.moc"
