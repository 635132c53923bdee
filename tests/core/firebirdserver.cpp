/*
 * Runs a private Firebird server for tests. start picks a temporary root (memory-backed under
 * /dev/shm when writable), asks the kernel for a free loopback port, writes configuration files
 * and links to the packaged plugins into that root, creates the security database with isql, then
 * launches the server and polls the port until it accepts connections. The environment built from
 * m_root is shared by the isql run and the server, so both read the same configuration, lock and
 * temporary folders. m_root and m_port must be set before writeRoot, createSecurityDatabase and
 * launch run, which the order inside start ensures.
 */
#include "firebirdserver.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QThread>

#include <arpa/inet.h>
#include <csignal>
#include <netinet/in.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace xrbqj::test {

namespace {

// Where the packaged server keeps its plugins, character sets and messages.
const char kSystemRoot[] = "/usr/lib/x86_64-linux-gnu/firebird/3.0";

// Binding to port 0 lets the kernel choose an unused port, and getsockname reads the chosen number
// back. Returns 0 when the socket cannot be made, bound or queried, which start treats as failure.
int freePort()
{
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    if (s < 0)
        return 0;
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = 0;
    socklen_t len = sizeof addr;
    int port = 0;
    if (::bind(s, reinterpret_cast<sockaddr *>(&addr), sizeof addr) == 0
        && ::getsockname(s, reinterpret_cast<sockaddr *>(&addr), &len) == 0)
        port = ntohs(addr.sin_port);
    ::close(s);
    return port;
}

// A successful connect means something listens on the loopback port; launch uses this as its
// readiness probe. The connection is closed at once without sending anything.
bool accepts(int port)
{
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    if (s < 0)
        return false;
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = htons(quint16(port));
    const bool ok = ::connect(s, reinterpret_cast<sockaddr *>(&addr), sizeof addr) == 0;
    ::close(s);
    return ok;
}

// Truncates any existing file and writes the text as UTF-8; false when the file cannot be opened
// or the write returns an error.
bool writeText(const QString &path, const QString &text)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(text.toUtf8()) >= 0;
}

// Wraps the text in single quotes and doubles each embedded quote, the SQL rule for string
// literals: O'Brien becomes 'O''Brien'.
QString sqlLiteral(QString s)
{
    return QLatin1Char('\'') + s.replace(QLatin1Char('\''), QLatin1String("''")) + QLatin1Char('\'');
}

} // namespace

QString FirebirdServer::serverProgram()
{
    return QStringLiteral("/usr/sbin/firebird");
}

FirebirdServer::~FirebirdServer()
{
    stop();
}

QString FirebirdServer::serverName() const
{
    return QStringLiteral("127.0.0.1/%1").arg(m_port);
}

QProcessEnvironment FirebirdServer::environment() const
{
    // FIREBIRD moves the root where the engine reads firebird.conf,
    // databases.conf and plugins.conf; FIREBIRD_LOCK keeps the lock files apart
    // from every other engine on the machine.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("FIREBIRD"), m_root->path());
    env.insert(QStringLiteral("FIREBIRD_LOCK"), m_root->filePath(QStringLiteral("lock")));
    env.insert(QStringLiteral("FIREBIRD_TMP"), m_root->filePath(QStringLiteral("tmp")));
    // Dropping ISC_USER and ISC_PASSWORD keeps credentials set in the caller's shell from being
    // picked up by isql or the server.
    env.remove(QStringLiteral("ISC_USER"));
    env.remove(QStringLiteral("ISC_PASSWORD"));
    return env;
}

// Fills the root read through FIREBIRD. firebird.conf pins the port chosen by freePort, binds to
// loopback only and names the security database that createSecurityDatabase creates later;
// databases.conf aliases it as security.db. Each step is chained through ok, so the first failure
// skips the rest and yields one error message.
bool FirebirdServer::writeRoot(QString *error)
{
    const QDir root(m_root->path());
    const QString security = root.filePath(QStringLiteral("security3.fdb"));
    root.mkpath(QStringLiteral("lock"));
    root.mkpath(QStringLiteral("tmp"));
    const QString conf = QStringLiteral(
        "ServerMode = Super\n"
        "RemoteServicePort = %1\n"
        "RemoteBindAddress = 127.0.0.1\n"
        "SecurityDatabase = %2\n"
        "AuthServer = Srp\n"
        "UserManager = Srp\n"
        "UdfAccess = None\n").arg(m_port).arg(security);
    const QString databases = QStringLiteral("security.db = %1\n").arg(security);
    bool ok = writeText(root.filePath(QStringLiteral("firebird.conf")), conf)
        && writeText(root.filePath(QStringLiteral("databases.conf")), databases);
    const QDir system(QString::fromLatin1(kSystemRoot));
    // plugins.conf is copied, while plugins and firebird.msg become symbolic links back into the
    // packaged root, so nothing large is duplicated.
    ok = ok && QFile::copy(system.filePath(QStringLiteral("plugins.conf")), root.filePath(QStringLiteral("plugins.conf")));
    for (const char *entry : {"plugins", "firebird.msg"}) {
        const QString name = QString::fromLatin1(entry);
        ok = ok && QFile::link(system.filePath(name), root.filePath(name));
    }
    // fbintl.conf loads the character sets from $(root)/intl, and the engine
    // refuses that module when it is reached through a symbolic link: a real
    // file it must be (a hard link where the file system allows one).
    ok = ok && root.mkpath(QStringLiteral("intl"));
    const QString intlSource = system.filePath(QStringLiteral("intl/libfbintl.so"));
    const QString intlTarget = root.filePath(QStringLiteral("intl/libfbintl.so"));
    // ::link makes a hard link; when the root sits on another file system, as /dev/shm does, it
    // fails and the file is copied instead.
    ok = ok && (::link(QFile::encodeName(intlSource).constData(), QFile::encodeName(intlTarget).constData()) == 0
                || QFile::copy(intlSource, intlTarget));
    if (!ok)
        *error = QStringLiteral("cannot prepare the server root in %1").arg(root.path());
    return ok;
}

// The user name goes into CREATE USER unquoted, so it must match the identifier pattern; the
// password goes through sqlLiteral. isql-fb is looked up on PATH first, then isql in the package's
// bin folder.
bool FirebirdServer::createSecurityDatabase(const QString &user, const QString &password, QString *error)
{
    static const QRegularExpression plainName(QStringLiteral("^[A-Za-z][A-Za-z0-9_$]*$"));
    if (!plainName.match(user).hasMatch()) {
        *error = QStringLiteral("user name %1 is not a plain identifier").arg(user);
        return false;
    }
    QString isql = QStandardPaths::findExecutable(QStringLiteral("isql-fb"));
    if (isql.isEmpty())
        isql = QStandardPaths::findExecutable(QStringLiteral("isql"), {QStringLiteral("/usr/lib/firebird/3.0/bin")});
    if (isql.isEmpty()) {
        *error = QStringLiteral("isql-fb not found (package firebird3.0-utils)");
        return false;
    }
    // Embedded engine under our root: the new file becomes the security
    // database of every database this server opens. The script goes through
    // stdin so the password never shows in a process list.
    const QString security = QDir(m_root->path()).filePath(QStringLiteral("security3.fdb"));
    const QString script = QStringLiteral(
        "CREATE DATABASE %1 USER 'SYSDBA';\n"
        "CREATE USER %2 PASSWORD %3 USING PLUGIN Srp;\n"
        "GRANT CREATE DATABASE TO USER %2;\n"
        "COMMIT;\n").arg(sqlLiteral(security), user, sqlLiteral(password));
    QProcess p;
    p.setProcessEnvironment(environment());
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(isql, {QStringLiteral("-q"), QStringLiteral("-b")});
    if (!p.waitForStarted(10000)) {
        *error = QStringLiteral("cannot run %1").arg(isql);
        return false;
    }
    p.write(script.toUtf8());
    p.closeWriteChannel();
    // After 30 seconds the process is killed and waited for before returning, so no child is left
    // behind.
    if (!p.waitForFinished(30000)) {
        p.kill();
        p.waitForFinished();
        *error = QStringLiteral("isql did not finish");
        return false;
    }
    const QString output = QString::fromLocal8Bit(p.readAll()).trimmed();
    // Success needs a normal exit, code 0 and the security file on disk; the merged output of both
    // channels becomes the error text.
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0 || !QFileInfo::exists(security)) {
        *error = QStringLiteral("creating the security database failed: %1").arg(output);
        return false;
    }
    return true;
}

// Runs the server with the same environment and the root as working directory. After it starts,
// polls every 50 ms for up to 15 seconds: an early exit reports the server's output, a successful
// connect returns true, and running out of time stops the process.
bool FirebirdServer::launch(QString *error)
{
    m_process.setProcessEnvironment(environment());
    m_process.setProcessChannelMode(QProcess::MergedChannels);
    m_process.setWorkingDirectory(m_root->path());
    // If the test process dies, the kernel ends the server too.
    m_process.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
    m_process.start(serverProgram(), {});
    if (!m_process.waitForStarted(10000)) {
        *error = QStringLiteral("cannot start %1: %2").arg(serverProgram(), m_process.errorString());
        return false;
    }
    QDeadlineTimer deadline(15000);
    while (!deadline.hasExpired()) {
        if (m_process.state() == QProcess::NotRunning) {
            *error = QStringLiteral("the server stopped at once: %1")
                         .arg(QString::fromLocal8Bit(m_process.readAll()).trimmed());
            return false;
        }
        if (accepts(m_port))
            return true;
        QThread::msleep(50);
    }
    *error = QStringLiteral("the server did not listen on port %1").arg(m_port);
    stop();
    return false;
}

bool FirebirdServer::start(const QString &user, const QString &password, QString *error)
{
    // Memory-backed when the machine has it: every DDL commit of the test is a
    // synchronous write, which a disk makes slow.
    const QString shm = QStringLiteral("/dev/shm");
    // If /dev/shm is missing or unwritable, or the folder there cannot be made, the default
    // temporary location is used.
    if (QFileInfo(shm).isDir() && QFileInfo(shm).isWritable())
        m_root = std::make_unique<QTemporaryDir>(shm + QStringLiteral("/xrbqj-firebird-XXXXXX"));
    if (!m_root || !m_root->isValid())
        m_root = std::make_unique<QTemporaryDir>();
    if (!m_root->isValid()) {
        *error = QStringLiteral("no temporary folder");
        return false;
    }
    // The port must be known before writeRoot writes it into firebird.conf.
    m_port = freePort();
    if (m_port == 0) {
        *error = QStringLiteral("no free port on 127.0.0.1");
        return false;
    }
    // *error is filled by whichever step fails; the root folder stays until this object is
    // destroyed.
    if (!writeRoot(error) || !createSecurityDatabase(user, password, error))
        return false;
    return launch(error);
}

// Does nothing when no process runs, so calling it before start or twice is harmless. terminate
// asks the server to exit; after 3 seconds without exit it is killed and given up to 5 seconds
// more.
void FirebirdServer::stop()
{
    if (m_process.state() == QProcess::NotRunning)
        return;
    // A clean shutdown when it comes quickly; the folder is thrown away anyway.
    m_process.terminate();
    if (!m_process.waitForFinished(3000)) {
        m_process.kill();
        m_process.waitForFinished(5000);
    }
}

} // namespace xrbqj::test
