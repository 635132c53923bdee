/*
 * Manages one named Qt SQL connection to a Firebird database through the QIBASE driver: the target
 * comes from the ini settings, the credentials from the environment or built-in defaults, and the
 * object tracks its own transaction flag. connect() must succeed before query(), execute(),
 * scalar() or the transaction calls. Each statement is prepared, bound positionally and run at
 * once, and every failure becomes a DbError carrying the engine's text. A process-wide hook, set
 * through setStatementHook, sees each statement text and its values before it is prepared.
 */
#include "core/database.h"

#include "core/dwaxini.h"
#include "core/errors.h"
#include "core/statementhook.h"

#include <QSqlError>
#include <QSqlQuery>

#include <ibase.h>

#include <atomic>
#include <mutex>

namespace xrbqj {

namespace {
const char kDriver[] = "QIBASE";
// The accounting system's own account; every value may be overridden in the environment.
const char kDefaultUser[] = "KLDDWAX8";
const char kDefaultPassword[] = "wubo";
const char kDefaultRole[] = "RoleName";

std::mutex hookMutex;
StatementHook statementHook;
std::atomic<bool> hookSet{false};

// A variable that is set but empty counts as unset and yields the fallback.
QString envOr(const char *name, const char *fallback)
{
    const QString v = qEnvironmentVariable(name);
    return v.isEmpty() ? QString::fromLatin1(fallback) : v;
}

// Prefers the engine's own text, falls back to Qt's combined text, and puts the driver text on a
// line above unless it already appears.
QString errorText(const QSqlError &e)
{
    QString t = e.databaseText();
    if (t.isEmpty())
        t = e.text();
    if (!e.driverText().isEmpty() && !t.contains(e.driverText()))
        t = e.driverText() + QLatin1Char('\n') + t;
    return t.trimmed();
}
} // namespace

DbCredentials DbCredentials::fromSettings()
{
    return {envOr("XRBQJ_DB_USER", kDefaultUser), envOr("XRBQJ_DB_PASSWORD", kDefaultPassword),
            envOr("XRBQJ_DB_ROLE", kDefaultRole)};
}

DbTarget DbTarget::fromDwaxIni(const DwaxIni &ini)
{
    DbTarget t;
    const QString name = ini.databaseName();
    if (ini.serverMode()) {
        // "Servidor:path" — the path is the server's own, passed on untouched.
        const QString server = ini.value(QStringLiteral("Servidor"));
        t.server = server;
        // Skips the server name and the colon after it: server "srv" with name "srv:/dados/x.fdb"
        // gives path "/dados/x.fdb".
        t.path = name.mid(server.size() + 1);
    } else {
        t.path = toLocalPath(name);
    }
    return t;
}

bool Database::driverAvailable()
{
    return QSqlDatabase::isDriverAvailable(QString::fromLatin1(kDriver));
}

QString Database::driverMissingMessage()
{
    return QStringLiteral(
        "Um arquivo DLL necessário para o correto funcionamento do sistema não foi encontrado (dbxfb.dll) !!! \n\n"
        "SOLUÇÃO:\nFaça atualização do sistema utilizando o atualizador automático e marque a opção "
        "\"Biblioteca para Conexão Nova\" .\n\nO Sistema será finalizado.");
}

void Database::shutdownEngine()
{
    // Once: a second shutdown beside the first waits on it.
    static std::atomic<bool> done{false};
    // exchange returns the previous flag, so only the first caller reaches fb_shutdown; later
    // calls return at once.
    if (!done.exchange(true))
        fb_shutdown(10000, fb_shutrsn_app_stopped);
}

Database::Database(QString connectionName)
    : m_name(std::move(connectionName))
{
}

Database::~Database()
{
    disconnect();
}

void Database::connect(const DbTarget &target, const DbCredentials &credentials)
{
    // Any earlier connection under this name is closed first, so connect() can be called again to
    // switch targets.
    disconnect();
    if (!driverAvailable())
        throw DbError(driverMissingMessage());
    m_target = target;
    m_credentials = credentials;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QString::fromLatin1(kDriver), m_name);
        db.setHostName(target.server);
        db.setDatabaseName(target.path);
        db.setUserName(credentials.user);
        db.setPassword(credentials.password);
        // Asks the server for UTF-8 text; the role option is added only when a role is given.
        QString options = QStringLiteral("ISC_DPB_LC_CTYPE=UTF8");
        if (!credentials.role.isEmpty())
            options += QStringLiteral(";ISC_DPB_SQL_ROLE_NAME=") + credentials.role;
        db.setConnectOptions(options);
        if (!db.open()) {
            const QString text = errorText(db.lastError());
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(m_name);
            throw DbError(text);
        }
    }
}

void Database::connect(const DwaxIni &ini)
{
    connect(DbTarget::fromDwaxIni(ini));
}

void Database::disconnect()
{
    if (!QSqlDatabase::contains(m_name))
        return;
    {
        // false looks the connection up without reopening it; an open transaction is rolled back
        // before the close.
        QSqlDatabase db = QSqlDatabase::database(m_name, false);
        if (m_inTransaction)
            db.rollback();
        db.close();
    }
    m_inTransaction = false;
    QSqlDatabase::removeDatabase(m_name);
}

bool Database::isConnected() const
{
    // contains() is checked first so an unknown name is reported as not connected.
    return QSqlDatabase::contains(m_name) && QSqlDatabase::database(m_name, false).isOpen();
}

std::unique_ptr<Database> Database::openSibling(const QString &connectionName) const
{
    // Same target and credentials under another connection name, so the sibling runs its own
    // transactions; it throws DbError like connect().
    auto other = std::make_unique<Database>(connectionName);
    other->connect(m_target, m_credentials);
    return other;
}

QSqlDatabase Database::sql() const
{
    return QSqlDatabase::database(m_name, false);
}

void Database::beginTransaction()
{
    // A second call while a transaction is open starts nothing new; only the flag decides.
    if (m_inTransaction)
        return;
    QSqlDatabase db = sql();
    if (!db.transaction())
        throw DbError(errorText(db.lastError()));
    m_inTransaction = true;
}

void Database::commit()
{
    if (!m_inTransaction)
        return;
    QSqlDatabase db = sql();
    // The flag is cleared before the call, so even when commit throws, the next beginTransaction()
    // starts a new transaction.
    m_inTransaction = false;
    if (!db.commit())
        throw DbError(errorText(db.lastError()));
}

void Database::rollback()
{
    if (!m_inTransaction)
        return;
    QSqlDatabase db = sql();
    m_inTransaction = false;
    if (!db.rollback())
        throw DbError(errorText(db.lastError()));
}

void setStatementHook(StatementHook hook)
{
    std::lock_guard lock(hookMutex);
    statementHook = std::move(hook);
    hookSet.store(bool(statementHook));
}

QSqlQuery Database::query(const QString &sqlText, const QVariantList &values) const
{
    // The relaxed check avoids the mutex when no hook is set; the hook is checked again under the
    // lock since it may have been cleared meanwhile.
    if (hookSet.load(std::memory_order_relaxed)) {
        std::lock_guard lock(hookMutex);
        if (statementHook)
            statementHook(sqlText, values);
    }
    QSqlQuery q(sql());
    q.setForwardOnly(true);
    // Forward-only with HighPrecision numerics.
    q.setNumericalPrecisionPolicy(QSql::HighPrecision);
    if (!q.prepare(sqlText))
        throw DbError(errorText(q.lastError()));
    // Values bind in order, one per positional placeholder.
    for (const QVariant &v : values)
        q.addBindValue(v);
    if (!q.exec())
        throw DbError(errorText(q.lastError()));
    return q;
}

int Database::execute(const QString &sqlText, const QVariantList &values) const
{
    QSqlQuery q = query(sqlText, values);
    return q.numRowsAffected();
}

QVariant Database::scalar(const QString &sqlText, const QVariantList &values) const
{
    QSqlQuery q = query(sqlText, values);
    // A query that returns no row gives a null QVariant, not an error.
    if (!q.next())
        return {};
    return q.value(0);
}

} // namespace xrbqj
