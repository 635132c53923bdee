// The three programs as the system or a user ends them, and over damaged
// settings and files: SIGTERM and SIGINT end them cleanly and promptly,
// SIGKILL leaves nothing half written behind, a bad file stops a delivery with
// its message. Real processes: xrbqj-demo builds the municipality, xrbqj-cli
// delivers it, xrbqj opens it (offscreen).

#include "core/database.h"
#include "core/errors.h"
#include "core/packetreader.h"
#include "../core/firebirdserver.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <algorithm>
#include <csignal>
#include <functional>
#include <memory>

namespace {

const int kYear = 2024;

// The programs' thread that takes SIGTERM and SIGINT. While it waits for
// them the kernel shows them as not blocked in it.
const QByteArray kSignalThread = "xrbqj-sinais";

struct ThreadMask
{
    QByteArray name;
    quint64 blocked = 0; // bit n - 1 is signal n
};

// The signal masks of every thread of a process.
QList<ThreadMask> threadMasks(qint64 pid)
{
    QList<ThreadMask> masks;
    const QString tasks = QStringLiteral("/proc/%1/task").arg(pid);
    for (const QString &tid : QDir(tasks).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile status(tasks + QLatin1Char('/') + tid + QStringLiteral("/status"));
        if (!status.open(QIODevice::ReadOnly))
            continue;
        ThreadMask m;
        for (const QByteArray &line : status.readAll().split('\n')) {
            if (line.startsWith("Name:"))
                m.name = line.mid(5).trimmed();
            else if (line.startsWith("SigBlk:"))
                m.blocked = line.mid(7).trimmed().toULongLong(nullptr, 16);
        }
        masks << m;
    }
    return masks;
}

quint64 bit(int signo)
{
    return quint64(1) << (signo - 1);
}

// Whether signo waits, sent to the process and taken by none of its threads.
bool pending(qint64 pid, int signo)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return false;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("ShdPnd:"))
            return line.mid(7).trimmed().toULongLong(nullptr, 16) & bit(signo);
    return false;
}

struct Ended
{
    bool signalled = false; // the trigger was seen and the signal sent
    bool crashed = false;   // ended by the signal itself, not by returning
    int code = -1;
    QString out;
    QString err;
    // The threads when the signal was sent: how many of them blocked SIGTERM
    // and SIGINT (no handler of a library runs for them), and how many took
    // them for the program (one).
    int threads = 0;
    int threadsBlocking = 0;
    int signalThreads = 0;
    qint64 msToEnd = -1; // from the signal to the end
    bool allThreadsBlock() const { return signalThreads == 1 && threads > 1 && threadsBlocking == threads - 1; }
    QString threadsText() const
    {
        return QStringLiteral("%1 of %2 other threads block, %3 signal threads").arg(threadsBlocking).arg(threads - 1).arg(signalThreads);
    }
    // Ended with 128 + signo, by returning it or by the signal itself.
    bool endedBy(int signo) const { return crashed ? code == signo : code == 128 + signo; }
};

QProcessEnvironment environmentFor(const QString &programFolder)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XRBQJ_PROGRAM_DIR"), programFolder);
    // Offscreen unless the caller chose a platform (the stress script may use Xvfb).
    if (!env.contains(QStringLiteral("QT_QPA_PLATFORM")))
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    return env;
}

// Starts program, runs act(pid) as soon as trigger(pid, output so far) holds,
// and waits for the program to end (at most limitMs after the act, five
// minutes in all).
Ended runUntil(const QString &program, const QStringList &args, const QString &programFolder,
               const std::function<bool(qint64, const QString &)> &trigger, const std::function<void(qint64)> &act,
               int limitMs = 300000)
{
    QProcess p;
    p.setProcessEnvironment(environmentFor(programFolder));
    p.start(program, args);
    Ended e;
    if (!p.waitForStarted())
        return e;
    QByteArray out;
    QDeadlineTimer deadline(300000);
    QElapsedTimer sinceAct;
    while (p.state() != QProcess::NotRunning && !deadline.hasExpired()) {
        p.waitForReadyRead(50);
        out += p.readAllStandardOutput();
        if (!e.signalled && p.state() == QProcess::Running && trigger(p.processId(), QString::fromUtf8(out))) {
            const QList<ThreadMask> masks = threadMasks(p.processId());
            e.threads = int(masks.size());
            for (const ThreadMask &m : masks) {
                if (m.name == kSignalThread)
                    ++e.signalThreads;
                else if ((m.blocked & (bit(SIGTERM) | bit(SIGINT))) == (bit(SIGTERM) | bit(SIGINT)))
                    ++e.threadsBlocking;
            }
            act(p.processId());
            sinceAct.start();
            e.signalled = true;
            deadline = QDeadlineTimer(std::min<qint64>(deadline.remainingTime(), limitMs));
        }
    }
    if (p.state() != QProcess::NotRunning) {
        p.kill();
        p.waitForFinished();
        e.code = -2;
        return e;
    }
    out += p.readAllStandardOutput();
    if (e.signalled)
        e.msToEnd = sinceAct.elapsed();
    e.crashed = p.exitStatus() == QProcess::CrashExit;
    e.code = p.exitCode();
    e.out = QString::fromUtf8(out);
    e.err = QString::fromUtf8(p.readAllStandardError());
    return e;
}

// Starts program and sends signo as soon as trigger(pid, output so far) holds.
Ended interrupt(const QString &program, const QStringList &args, const QString &programFolder, int signo,
                const std::function<bool(qint64, const QString &)> &trigger)
{
    return runUntil(program, args, programFolder, trigger, [signo](qint64 pid) { ::kill(pid_t(pid), signo); });
}

QString signalName(int signo)
{
    return signo == SIGTERM ? QStringLiteral("SIGTERM") : signo == SIGINT ? QStringLiteral("SIGINT") : QStringLiteral("SIGKILL");
}

// Every entry of a folder and its subfolders, relative to it.
QStringList entries(const QString &folder)
{
    QStringList list;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        list << QDir(folder).relativeFilePath(it.next());
    list.sort();
    return list;
}

// The first file of a folder that is not a whole packet (what the reader
// says of it), or nothing; with onlyPackets, a file not named .XML too.
QString brokenFile(const QString &folder, bool onlyPackets = false)
{
    for (const QString &name : entries(folder)) {
        const QString path = QDir(folder).filePath(name);
        // The run's error log (log-<tipo>.csv) is written whole by itself.
        if (QFileInfo(path).isDir() || (name.startsWith(QLatin1String("log-")) && name.endsWith(QLatin1String(".csv"))))
            continue;
        if (onlyPackets && !name.endsWith(QLatin1String(".XML")))
            return name + QStringLiteral(": not a packet's name");
        try {
            xrbqj::readPacket(path);
        } catch (const xrbqj::Error &error) {
            return name + QStringLiteral(": ") + error.message();
        }
    }
    return {};
}

bool processHas(qint64 pid, const QString &what)
{
    // An open file (or a mapped library) of the process.
    const QString fds = QStringLiteral("/proc/%1/fd").arg(pid);
    for (const QFileInfo &fd : QDir(fds).entryInfoList(QDir::Files | QDir::System | QDir::NoDotAndDotDot))
        if (fd.symLinkTarget().contains(what))
            return true;
    QFile maps(QStringLiteral("/proc/%1/maps").arg(pid));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains(what.toUtf8());
}

} // namespace

class TestFaults : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_root;
    QString m_demo;

    // A program folder of its own over a copy of the demo database.
    QString copyOfDemo(const QString &name) const
    {
        const QString folder = m_root.filePath(name);
        const QString data = folder + QStringLiteral("/dados/ARQ%1").arg(kYear);
        QDir().mkpath(data);
        QFile::copy(m_demo + QStringLiteral("/dados/ARQ%1/DWAX%1.FDB").arg(kYear), data + QStringLiteral("/DWAX%1.FDB").arg(kYear));
        QFile::copy(m_demo + QStringLiteral("/PARAM_XRBQJ.XML"), folder + QStringLiteral("/PARAM_XRBQJ.XML"));
        QFile::link(m_demo + QStringLiteral("/norva"), folder + QStringLiteral("/norva")); // the setting is relative
        QFile ini(folder + QStringLiteral("/Dwax.ini"));
        if (ini.open(QIODevice::WriteOnly))
            ini.write(QStringLiteral("[DWAX]\nAno=%1\nCaminho_Base_Dados=%2/dados/\nServidor=\n").arg(kYear).arg(folder).toUtf8());
        return folder;
    }

    // A program folder whose Dwax.ini names a copy of the demo database on
    // the loopback server (started on first use).
    QString serverFolder(const QString &name)
    {
        const xrbqj::DbCredentials cred = xrbqj::DbCredentials::fromSettings();
        if (!m_server) {
            m_server = std::make_unique<xrbqj::test::FirebirdServer>();
            QString error;
            if (!m_server->start(cred.user, cred.password, &error)) {
                m_server.reset();
                return {};
            }
        }
        const QString base = QDir(m_server->root()).filePath(name) + QStringLiteral("/dados/");
        QDir().mkpath(base + QStringLiteral("ARQ%1").arg(kYear));
        QFile::copy(m_demo + QStringLiteral("/dados/ARQ%1/DWAX%1.FDB").arg(kYear),
                    base + QStringLiteral("ARQ%1/DWAX%1.FDB").arg(kYear));
        const QString folder = m_root.filePath(name);
        QDir().mkpath(folder);
        QFile::copy(m_demo + QStringLiteral("/PARAM_XRBQJ.XML"), folder + QStringLiteral("/PARAM_XRBQJ.XML"));
        QFile::link(m_demo + QStringLiteral("/norva"), folder + QStringLiteral("/norva")); // for a NORVA folder kept relative
        QFile ini(folder + QStringLiteral("/Dwax.ini"));
        if (ini.open(QIODevice::WriteOnly))
            ini.write(QStringLiteral("[DWAX]\nAno=%1\nServidor=%2\nSO_Servidor=LINUX\nCaminho_Base_Dados=%3\n")
                          .arg(kYear)
                          .arg(m_server->serverName(), base)
                          .toUtf8());
        return folder;
    }

    // The database of a program folder opens and answers (the delivery's
    // first queries), as after a clean end.
    static bool databaseOpens(const QString &programFolder, QString *error)
    {
        QProcess cli;
        cli.setProcessEnvironment(environmentFor(programFolder));
        cli.start(QStringLiteral(XRBQJ_CLI_PROGRAM), {QStringLiteral("gerar"), QStringLiteral("--listar-consultas"),
                                                      QStringLiteral("--mensal"), QStringLiteral("01")});
        if (!cli.waitForFinished(300000) || cli.exitStatus() != QProcess::NormalExit || cli.exitCode() != 0) {
            *error = QString::fromUtf8(cli.readAllStandardError());
            return false;
        }
        return true;
    }

    QStringList mensal(const QString &output) const
    {
        return {QStringLiteral("gerar"), QStringLiteral("--mensal"), QStringLiteral("03"), QStringLiteral("--seq-conciliacao"),
                QStringLiteral("4"), QStringLiteral("--sem-registros"), QStringLiteral("--saida"), output};
    }

    std::unique_ptr<xrbqj::test::FirebirdServer> m_server;

private slots:
    void initTestCase();
    void deliveryInterrupted_data();
    void deliveryInterrupted();
    void windowsEndOnSignal_data();
    void windowsEndOnSignal();
    void secondSignalEndsAtOnce_data();
    void secondSignalEndsAtOnce();
    void signalAtAnyMoment_data();
    void signalAtAnyMoment();
    void badFilesStopTheDelivery_data();
    void badFilesStopTheDelivery();
};

// The demo is built the way a user does, after a first attempt killed in the
// middle: the killed run leaves no database, the next one makes it whole.
void TestFaults::initTestCase()
{
    QVERIFY(m_root.isValid());
    m_demo = m_root.filePath(QStringLiteral("demo"));
    const QString db = m_demo + QStringLiteral("/dados/ARQ%1/DWAX%1.FDB").arg(kYear);
    const QStringList args{QStringLiteral("--destino"), m_demo, QStringLiteral("--ano"), QString::number(kYear)};
    const auto seeding = [](qint64, const QString &out) { return out.contains(QStringLiteral("Gerando")); };

    for (const int signo : {SIGKILL, SIGTERM}) {
        const Ended e = interrupt(QStringLiteral(XRBQJ_DEMO_PROGRAM), args, m_demo, signo, seeding);
        QVERIFY(e.signalled);
        if (signo == SIGKILL) {
            QVERIFY(e.crashed);
        } else {
            QVERIFY2(!e.crashed && e.code == 128 + SIGTERM, qPrintable(e.err));
            QVERIFY2(e.err.contains(QStringLiteral("Criação interrompida")), qPrintable(e.err));
            QVERIFY2(e.allThreadsBlock(), qPrintable(e.threadsText()));
            QVERIFY(!QFile::exists(db + QStringLiteral(".criando")));
        }
        QVERIFY(!QFile::exists(db));
    }

    QProcess demo;
    demo.start(QStringLiteral(XRBQJ_DEMO_PROGRAM), args);
    QVERIFY(demo.waitForFinished(300000));
    QVERIFY2(demo.exitCode() == 0, demo.readAllStandardError().constData());
    QVERIFY(QFile::exists(db));
    QVERIFY(!QFile::exists(db + QStringLiteral(".criando")));
}

void TestFaults::deliveryInterrupted_data()
{
    QTest::addColumn<int>("signo");
    for (const int signo : {SIGTERM, SIGINT, SIGKILL})
        QTest::newRow(qPrintable(signalName(signo))) << signo;
}

// A delivery into a folder that holds a whole earlier one, ended after its
// first file: every file of the folder is still a whole packet and nothing
// else is there.
void TestFaults::deliveryInterrupted()
{
    QFETCH(int, signo);
    const QString program = copyOfDemo(QStringLiteral("cli_") + signalName(signo));
    const QString output = m_root.filePath(QStringLiteral("saida_") + signalName(signo));
    QDir().mkpath(output);

    QProcess whole;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XRBQJ_PROGRAM_DIR"), program);
    whole.setProcessEnvironment(env);
    whole.start(QStringLiteral(XRBQJ_CLI_PROGRAM), mensal(output));
    QVERIFY(whole.waitForFinished(300000));
    QVERIFY2(whole.exitCode() <= 1, whole.readAllStandardError().constData());
    const QStringList before = entries(output);
    QVERIFY(before.size() > 20);

    const Ended e = interrupt(QStringLiteral(XRBQJ_CLI_PROGRAM), mensal(output), program, signo,
                              [](qint64, const QString &out) { return out.contains(QStringLiteral("[  1/")); });
    QVERIFY(e.signalled);
    if (signo == SIGKILL) {
        QVERIFY(e.crashed);
    } else {
        // Stopped as with the stop button; no thread of the engine saw the signal.
        QVERIFY2(!e.crashed && e.code == 2, qPrintable(e.out + e.err));
        QVERIFY2(e.allThreadsBlock(), qPrintable(e.threadsText()));
        QVERIFY2(e.err.contains(QStringLiteral("Geração interrompida pelo usuário.")), qPrintable(e.err));
        QVERIFY2(!e.out.contains(QStringLiteral("Arquivos Gerados com Sucesso!")), qPrintable(e.out));
    }
    // Nothing added (no temporary file), nothing lost, every file whole.
    QCOMPARE(entries(output), before);
    const QString broken = brokenFile(output);
    QVERIFY2(broken.isEmpty(), qPrintable(broken));
}

void TestFaults::windowsEndOnSignal_data()
{
    QTest::addColumn<int>("signo");
    QTest::addColumn<bool>("connected"); // else waiting in the connection-error box
    for (const int signo : {SIGTERM, SIGINT}) {
        QTest::newRow(qPrintable(signalName(signo) + QStringLiteral(", message box"))) << signo << false;
        QTest::newRow(qPrintable(signalName(signo) + QStringLiteral(", main window"))) << signo << true;
    }
}

// The windows end at once, returning from main with 128 + the signal, once the
// engine has started (and set its own handlers): waiting in a message box or
// working in the main window.
void TestFaults::windowsEndOnSignal()
{
    QFETCH(int, signo);
    QFETCH(bool, connected);
    const QString name = QStringLiteral("gui_%1_%2").arg(signo).arg(connected);
    QString program;
    QString database;
    if (connected) {
        program = copyOfDemo(name);
        database = program + QStringLiteral("/dados/ARQ%1/DWAX%1.FDB").arg(kYear);
    } else {
        program = m_root.filePath(name);
        QDir().mkpath(program);
        QFile ini(program + QStringLiteral("/Dwax.ini"));
        QVERIFY(ini.open(QIODevice::WriteOnly));
        ini.write(QStringLiteral("[DWAX]\nAno=%1\nCaminho_Base_Dados=%2/nao_existe/\n").arg(kYear).arg(program).toUtf8());
    }
    const Ended e = interrupt(QStringLiteral(XRBQJ_GUI_PROGRAM), {}, program, signo, [&](qint64 pid, const QString &) {
        return connected ? processHas(pid, database) : processHas(pid, QStringLiteral("libEngine12"));
    });
    QVERIFY(e.signalled);
    QVERIFY2(!e.crashed, qPrintable(e.err));
    QCOMPARE(e.code, 128 + signo);
    // Every thread, the engine's included, left the signal to ours.
    QVERIFY2(e.allThreadsBlock(), qPrintable(e.threadsText()));
    if (connected) {
        // Closed properly: the file opens again.
        QString error;
        QVERIFY2(databaseOpens(program, &error), qPrintable(error));
    }
}

void TestFaults::secondSignalEndsAtOnce_data()
{
    QTest::addColumn<QString>("program");
    QTest::newRow("xrbqj") << QStringLiteral(XRBQJ_GUI_PROGRAM);
    QTest::newRow("xrbqj-cli gerar") << QStringLiteral(XRBQJ_CLI_PROGRAM);
}

// A program that cannot finish stopping (its server stopped answering in the
// middle) ends at once on a second signal, as a user pressing Ctrl-C twice
// expects: the first signal is taken, the program stays, the second ends it.
void TestFaults::secondSignalEndsAtOnce()
{
    QFETCH(QString, program);
    if (!QFileInfo::exists(xrbqj::test::FirebirdServer::serverProgram()))
        QSKIP("/usr/sbin/firebird is not installed (package firebird3.0-server)");
    const bool window = program == QLatin1String(XRBQJ_GUI_PROGRAM);
    const QString name = window ? QStringLiteral("second_gui") : QStringLiteral("second_cli");
    const QString folder = serverFolder(name);
    QVERIFY2(!folder.isEmpty(), "the loopback server did not start");
    const QString path = QDir(m_server->root()).filePath(name) + QStringLiteral("/dados/ARQ%1/DWAX%1.FDB").arg(kYear);
    xrbqj::Database watcher(QStringLiteral("watcher_") + name);
    watcher.connect(xrbqj::DbTarget{m_server->serverName(), path});
    const QString output = m_root.filePath(name + QStringLiteral("_saida"));
    QDir().mkpath(output);

    const qint64 server = m_server->processId();
    bool firstTaken = false;
    const auto stopServerAndSignalTwice = [&](qint64 pid) {
        ::kill(pid_t(server), SIGSTOP);
        ::kill(pid_t(pid), SIGTERM);
        QDeadlineTimer taken(60000);
        while (pending(pid, SIGTERM) && !taken.hasExpired())
            QThread::msleep(10);
        firstTaken = !pending(pid, SIGTERM);
        ::kill(pid_t(pid), SIGINT);
    };
    const auto trigger = [&](qint64 pid, const QString &out) {
        if (!window)
            return out.contains(QStringLiteral("[  1/"));
        // Connected: the server lists the window's attachment.
        return watcher.scalar(QStringLiteral("SELECT COUNT(*) FROM MON$ATTACHMENTS WHERE MON$REMOTE_PID = ?"), {pid}).toInt() > 0;
    };
    const Ended e = runUntil(program, window ? QStringList() : mensal(output), folder, trigger, stopServerAndSignalTwice, 60000);
    ::kill(pid_t(server), SIGCONT);
    QVERIFY(e.signalled);
    QVERIFY(firstTaken);
    QVERIFY2(e.code != -2, "still running a minute after the second signal");
    QVERIFY2(e.crashed && e.code == SIGINT, qPrintable(QStringLiteral("exit %1 (%2): %3")
                                                          .arg(e.code)
                                                          .arg(e.crashed ? QStringLiteral("signal") : QStringLiteral("status"), e.err)));
    watcher.disconnect();
    QString error;
    QVERIFY2(databaseOpens(folder, &error), qPrintable(error));
}

void TestFaults::signalAtAnyMoment_data()
{
    QTest::addColumn<QString>("what");
    QTest::newRow("xrbqj") << QStringLiteral("gui");
    QTest::newRow("xrbqj, connection error box") << QStringLiteral("box");
    QTest::newRow("xrbqj-cli gerar") << QStringLiteral("cli");
    QTest::newRow("xrbqj-demo") << QStringLiteral("demo");
}

// SIGTERM or SIGINT at a random moment of the first three seconds: before,
// while or after the program connects, in a message box, during a delivery or
// while the demo is built. Every run ends with 128 + the signal (or, for a
// delivery that was stopped, 2; for one that had finished, its own status),
// leaves its database able to open and no file half written.
// XRBQJ_SIGNAL_RUNS sets the runs per program (bench/reliability/signals.sh
// makes many), XRBQJ_SIGNAL_SEED the moments, XRBQJ_SIGNAL_LIMIT_MS how long
// a program may take to end after the signal (default: one minute, a hang).
void TestFaults::signalAtAnyMoment()
{
    QFETCH(QString, what);
    const int runs = qEnvironmentVariableIsSet("XRBQJ_SIGNAL_RUNS") ? qEnvironmentVariableIntValue("XRBQJ_SIGNAL_RUNS") : 2;
    const int limit = qEnvironmentVariableIsSet("XRBQJ_SIGNAL_LIMIT_MS") ? qEnvironmentVariableIntValue("XRBQJ_SIGNAL_LIMIT_MS") : 60000;
    const quint32 seed = qEnvironmentVariableIsSet("XRBQJ_SIGNAL_SEED") ? quint32(qEnvironmentVariableIntValue("XRBQJ_SIGNAL_SEED"))
                                                                        : QRandomGenerator::global()->generate();
    QRandomGenerator random(seed);

    QString folder;
    QStringList args;
    QString program = QStringLiteral(XRBQJ_GUI_PROGRAM);
    const QString output = m_root.filePath(QStringLiteral("any_%1_saida").arg(what));
    const QString demoFolder = m_root.filePath(QStringLiteral("any_demo"));
    const QString demoDb = demoFolder + QStringLiteral("/dados/ARQ%1/DWAX%1.FDB").arg(kYear);
    if (what == QLatin1String("gui")) {
        folder = copyOfDemo(QStringLiteral("any_gui"));
    } else if (what == QLatin1String("box")) {
        folder = m_root.filePath(QStringLiteral("any_box"));
        QDir().mkpath(folder);
        QFile ini(folder + QStringLiteral("/Dwax.ini"));
        QVERIFY(ini.open(QIODevice::WriteOnly));
        ini.write(QStringLiteral("[DWAX]\nAno=%1\nCaminho_Base_Dados=%2/nao_existe/\n").arg(kYear).arg(folder).toUtf8());
    } else if (what == QLatin1String("cli")) {
        folder = copyOfDemo(QStringLiteral("any_cli"));
        QDir().mkpath(output);
        program = QStringLiteral(XRBQJ_CLI_PROGRAM);
        args = mensal(output);
    } else {
        folder = demoFolder;
        program = QStringLiteral(XRBQJ_DEMO_PROGRAM);
        args = QStringList{QStringLiteral("--destino"), demoFolder, QStringLiteral("--ano"), QString::number(kYear)};
    }

    int stopped = 0;
    int finishedFirst = 0;
    qint64 slowest = 0;
    int overFive = 0;
    for (int run = 0; run < runs; ++run) {
        const int moment = int(random.bounded(3000));
        const int signo = run % 2 ? SIGINT : SIGTERM;
        const QString where = QStringLiteral("seed %1, run %2, %3 at %4 ms").arg(seed).arg(run).arg(signalName(signo)).arg(moment);
        QElapsedTimer clock;
        QProcess p;
        p.setProcessEnvironment(environmentFor(folder));
        clock.start();
        p.start(program, args);
        QVERIFY2(p.waitForStarted(), qPrintable(where));
        const bool endedFirst = p.waitForFinished(std::max<qint64>(1, moment - clock.elapsed()));
        QElapsedTimer sinceSignal;
        if (!endedFirst) {
            ::kill(pid_t(p.processId()), signo);
            sinceSignal.start();
            if (!p.waitForFinished(limit)) {
                p.kill();
                p.waitForFinished();
                QFAIL(qPrintable(where + QStringLiteral(": still running %1 ms after the signal").arg(limit)));
            }
            slowest = std::max(slowest, sinceSignal.elapsed());
            if (sinceSignal.elapsed() > 5000)
                ++overFive;
        }
        const QString out = QString::fromUtf8(p.readAllStandardOutput());
        const QString err = QString::fromUtf8(p.readAllStandardError());
        const bool crashed = p.exitStatus() == QProcess::CrashExit;
        const int code = p.exitCode();
        const bool bySignal = crashed ? code == signo : code == 128 + signo;
        const QString how = where + QStringLiteral(": exit %1%2\n%3%4").arg(code).arg(crashed ? QStringLiteral(" (signal)") : QString(), out, err);
        if (what == QLatin1String("cli")) {
            // Stopped and saying so; ended before the command took the signal
            // over; or finished before the signal came.
            const bool completed = !crashed && endedFirst && (code == 0 || code == 1);
            QVERIFY2(bySignal || completed || (!crashed && code == 2 && err.contains(QStringLiteral("Geração interrompida"))),
                     qPrintable(how));
            const QString broken = brokenFile(output);
            QVERIFY2(broken.isEmpty(), qPrintable(where + QStringLiteral(": ") + broken));
            if (endedFirst)
                ++finishedFirst;
            else
                ++stopped;
        } else if (what == QLatin1String("demo") && endedFirst) {
            // A fast machine may finish the demo before the signal: then it
            // is whole, and goes for the next run.
            QVERIFY2(!crashed && code == 0 && QFile::exists(demoDb), qPrintable(how));
            QVERIFY(QFile::remove(demoDb));
            ++finishedFirst;
        } else {
            // The window never ends by itself.
            QVERIFY2(!endedFirst, qPrintable(how));
            QVERIFY2(bySignal, qPrintable(how));
            ++stopped;
        }
        if (what == QLatin1String("demo")) {
            QVERIFY2(!QFile::exists(demoDb) && !QFile::exists(demoDb + QStringLiteral(".criando")), qPrintable(where));
        } else if (what != QLatin1String("box")) {
            QString error;
            QVERIFY2(databaseOpens(folder, &error), qPrintable(where + QStringLiteral(": ") + error));
        }
    }
    // One line for bench/reliability/signals.sh.
    qInfo("SIGNALS %s runs=%d stopped=%d finished-before=%d slowest-ms=%lld over-5s=%d seed=%u", qPrintable(what), runs, stopped,
          finishedFirst, slowest, overFive, seed);
}

void TestFaults::badFilesStopTheDelivery_data()
{
    QTest::addColumn<QString>("file"); // relative to the program folder
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("message");
    const QString ini = QStringLiteral("Dwax.ini");
    QTest::newRow("Dwax.ini without its section") << ini << QByteArray("[DWAX 8]\nAno=2024\n")
                                                  << QStringLiteral("não tem a seção [DWAX].");
    QTest::newRow("Dwax.ini with an empty year") << ini << QByteArray("[DWAX]\nAno=\nCaminho_Base_Dados=/dados/\n")
                                                 << QStringLiteral("O exercício (Ano) não está informado");
    const QString param = QStringLiteral("PARAM_XRBQJ.XML");
    const QString norva = QStringLiteral("Local de Instalação do Norva Inválido!!!\nEntre em Configurações > Gerais e informe!!!");
    QTest::newRow("settings file cut short")
        << param << QByteArray("<?xml version=\"1.0\" standalone=\"yes\"?><DATAPACKET Version=\"2.0\"><METADATA><FIE") << norva;
    QTest::newRow("settings file that is no packet") << param << QByteArray("LOCAL_NORVA=/opt/norva/\n") << norva;
    QTest::newRow("settings file without the folder")
        << param << QByteArray("<?xml version=\"1.0\" standalone=\"yes\"?><DATAPACKET Version=\"2.0\"><METADATA><FIELDS>"
                               "<FIELD attrname=\"OUTRO\" fieldtype=\"string\" WIDTH=\"9\"/></FIELDS><PARAMS/></METADATA>"
                               "<ROWDATA><ROW OUTRO=\"x\"/></ROWDATA></DATAPACKET>")
        << norva;
    const QString bank = QStringLiteral("norva/XML XRB/%1/BANCO.XML").arg(kYear);
    QTest::newRow("bank list cut short")
        << bank << QByteArray("<?xml version=\"1.0\" standalone=\"yes\"?><DATAPACKET Version=\"2.0\"><METADATA><FIELDS>"
                              "<FIELD attrname=\"BCO_CODIGO\" fieldtype=\"string\" WIDTH=\"3\"/></FIELDS><PARAMS/></METADATA>"
                              "<ROWDATA><ROW BCO_CODIGO=\"00")
        << QStringLiteral("BANCO.XML");
    QTest::newRow("bank list empty") << bank << QByteArray("") << QStringLiteral("BANCO.XML");
}

// The delivery stops with the message; what it wrote before is whole and
// nothing else is in the folder.
void TestFaults::badFilesStopTheDelivery()
{
    QFETCH(QString, file);
    QFETCH(QByteArray, content);
    QFETCH(QString, message);
    static int n = 0;
    const QString program = copyOfDemo(QStringLiteral("bad_%1").arg(++n));
    QDir().mkpath(QFileInfo(QDir(program).filePath(file)).path());
    if (file.startsWith(QLatin1String("norva/"))) {
        // The demo's code lists, with the one damaged.
        const QString from = m_demo + QStringLiteral("/norva/XML XRB/%1").arg(kYear);
        for (const QString &f : QDir(from).entryList(QDir::Files))
            QFile::copy(from + QLatin1Char('/') + f, program + QStringLiteral("/norva/XML XRB/%1/").arg(kYear) + f);
        QFile param(program + QStringLiteral("/PARAM_XRBQJ.XML"));
        QVERIFY(param.open(QIODevice::WriteOnly));
        param.write("<?xml version=\"1.0\" standalone=\"yes\"?><DATAPACKET Version=\"2.0\"><METADATA><FIELDS>"
                    "<FIELD attrname=\"LOCAL_NORVA\" fieldtype=\"string\" WIDTH=\"255\"/></FIELDS><PARAMS/></METADATA>"
                    "<ROWDATA><ROW LOCAL_NORVA=\"" + program.toUtf8() + "/norva/\"/></ROWDATA></DATAPACKET>");
    }
    QFile f(QDir(program).filePath(file));
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(content);
    f.close();

    const QString output = m_root.filePath(QFileInfo(program).fileName() + QStringLiteral("_saida"));
    QDir().mkpath(output);
    QProcess cli;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XRBQJ_PROGRAM_DIR"), program);
    cli.setProcessEnvironment(env);
    cli.start(QStringLiteral(XRBQJ_CLI_PROGRAM), mensal(output));
    QVERIFY(cli.waitForFinished(300000));
    const QString err = QString::fromUtf8(cli.readAllStandardError());
    QCOMPARE(cli.exitStatus(), QProcess::NormalExit);
    QCOMPARE(cli.exitCode(), 2);
    QVERIFY2(err.contains(message), qPrintable(err));
    const QString broken = brokenFile(output, true);
    QVERIFY2(broken.isEmpty(), qPrintable(broken));
}

QTEST_GUILESS_MAIN(TestFaults)
#include "tst_faults.moc"
