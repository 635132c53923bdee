/*
 * Builds a fresh embedded Firebird database for each test, and a temporary program folder that the
 * code under test finds through an environment variable. The first call to templatePath() creates
 * one template file and runs every DDL script into it. Each TestDatabase then copies that file
 * into its own temporary folder and opens a session on the copy, so the schema is built once per
 * process however many tests run. ProgramFolder points XRBQJ_PROGRAM_DIR at its folder for as long
 * as it lives, then puts the previous value back.
 */
#include "testdb.h"

#include "core/schema.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>

#include <atomic>

namespace xrbqj::test {

namespace {
std::atomic<int> g_counter{0};

QString nextName()
{
    // The counter is pre-incremented, so the first name is test_1. Being atomic, it gives
    // concurrent callers distinct names, and each Database gets a connection name no other session
    // uses.
    return QStringLiteral("test_%1").arg(++g_counter);
}

// Every commit of an embedded database is a synchronous write; on a RAM-backed
// folder the DDL and fixtures run many times faster.
QString tempTemplate()
{
    const QFileInfo shm(QStringLiteral("/dev/shm"));
    const QString base = shm.isDir() && shm.isWritable() ? shm.absoluteFilePath() : QDir::tempPath();
    return base + QStringLiteral("/xrbqj-test-XXXXXX");
}
} // namespace

QString TestDatabase::templatePath()
{
    static QMutex mutex;
    // Owning the temporary folder from a static keeps the template alive across every test in the
    // process; a local would delete it when the function returns.
    static std::unique_ptr<QTemporaryDir> dir; // removed at process exit
    static QString path;
    // The lock covers the whole lazy build, so a second caller waits until the template is
    // complete instead of copying a half-built file. A non-empty path means the build has already
    // finished.
    QMutexLocker lock(&mutex);
    if (!path.isEmpty())
        return path;
    dir = std::make_unique<QTemporaryDir>(tempTemplate());
    path = dir->filePath(QStringLiteral("template.fdb"));
    const DbCredentials cred = DbCredentials::fromSettings();
    // The file is created with the credentials from the settings, then a separate connection runs
    // the DDL files and disconnects, so no session holds the template while tests copy it.
    createDatabaseFile(QString(), path, cred.user, cred.password);
    Database db(nextName());
    db.connect(DbTarget{QString(), path}, cred);
    runSqlFiles(db, ddlFiles(QStringLiteral(XRBQJ_DDL_DIR)));
    db.disconnect();
    return path;
}

TestDatabase::TestDatabase()
    : m_dir(tempTemplate())
{
}

std::unique_ptr<TestDatabase> TestDatabase::create()
{
    // The constructor is private, so make_unique cannot call it; create() is the only way to get a
    // TestDatabase, and it always opens one.
    std::unique_ptr<TestDatabase> t(new TestDatabase());
    t->m_path = t->m_dir.filePath(QStringLiteral("test.fdb"));
    if (!QFile::copy(templatePath(), t->m_path))
        qFatal("cannot copy the template database");
    // Sets the copy to owner read and write before the session opens it.
    QFile::setPermissions(t->m_path, QFile::ReadOwner | QFile::WriteOwner);
    // Unlike the template build, the test session connects with no explicit credentials.
    t->reopen();
    return t;
}

TestDatabase::~TestDatabase()
{
    close();
}

void TestDatabase::close()
{
    // After this, database() and exec() need reopen() before they can be used again.
    m_db.reset();
}

void TestDatabase::reopen()
{
    // A fresh name on every reopen keeps the new session off the connection name of the one just
    // closed.
    m_db = std::make_unique<Database>(nextName());
    m_db->connect(DbTarget{QString(), m_path});
}

void TestDatabase::exec(const QString &sql, const QVariantList &values)
{
    m_db->execute(sql, values);
}

void TestDatabase::execScript(const QString &script)
{
    // Statements run one at a time on the session's own connection. The first failure ends the
    // whole test process and prints the error and the statement text.
    for (const QString &stmt : splitSqlScript(script)) {
        QSqlQuery q(m_db->sql());
        if (!q.exec(stmt))
            qFatal("fixture statement failed: %s\n%s", qPrintable(q.lastError().text()), qPrintable(stmt));
    }
}

ProgramFolder::ProgramFolder()
{
    // An unset variable and an empty one both read back as empty, so whether it existed is
    // recorded separately. That lets the destructor unset it rather than leave it set to an empty
    // string.
    m_hadPrevious = qEnvironmentVariableIsSet("XRBQJ_PROGRAM_DIR");
    m_previous = qgetenv("XRBQJ_PROGRAM_DIR");
    qputenv("XRBQJ_PROGRAM_DIR", m_dir.path().toLocal8Bit());
}

ProgramFolder::~ProgramFolder()
{
    if (m_hadPrevious)
        qputenv("XRBQJ_PROGRAM_DIR", m_previous);
    else
        qunsetenv("XRBQJ_PROGRAM_DIR");
}

QString ProgramFolder::filePath(const QString &name) const
{
    return QDir(m_dir.path()).filePath(name);
}

void ProgramFolder::writeFile(const QString &name, const QByteArray &content) const
{
    const QString p = filePath(name);
    QDir().mkpath(QFileInfo(p).absolutePath());
    QFile f(p);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        qFatal("cannot write %s", qPrintable(p));
    f.write(content);
}

void ProgramFolder::writeDwaxIni(const QString &body) const
{
    writeFile(QStringLiteral("Dwax.ini"), body.toUtf8());
}

} // namespace xrbqj::test
