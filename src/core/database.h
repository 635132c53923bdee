#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QVariant>

class QSqlQuery;

namespace xrbqj {

// Credentials of the accounting database. The defaults are the accounting
// system's; each can be overridden in the environment (XRBQJ_DB_USER,
// XRBQJ_DB_PASSWORD, XRBQJ_DB_ROLE). The password is never logged or shown.
struct DbCredentials
{
    QString user;
    QString password;
    QString role;
    static DbCredentials fromSettings();
};

// Where to connect. A database with an empty server opens embedded (the
// Firebird engine runs inside this process, no server needed); with a server
// it opens server:path over the network.
struct DbTarget
{
    QString server;   // "" = embedded; may carry a port as "host/port"
    QString path;     // database file as the engine (local or server) sees it
    static DbTarget fromDwaxIni(const class DwaxIni &ini);
};

// The program's database session: one Firebird connection, dialect 3, text in
// UTF-8 on our side (the database stores WIN1252), and one shared transaction
// that every save uses.
class Database
{
public:
    // Only the Qt Firebird driver is needed; without it nothing can connect.
    static bool driverAvailable();
    static QString driverMissingMessage();

    // Shuts the Firebird engine down (the embedded engine flushes and closes
    // its files). At the end of main, after every session is gone; calls
    // after the first do nothing.
    static void shutdownEngine();

    explicit Database(QString connectionName = QStringLiteral("FBConnection"));
    ~Database();
    Database(const Database &) = delete;
    Database &operator=(const Database &) = delete;

    // Opens the connection; throws DbError with the engine's text on failure and
    // leaves nothing half open.
    void connect(const DbTarget &target, const DbCredentials &credentials = DbCredentials::fromSettings());
    // Connects to the database named by the accounting system's settings.
    void connect(const DwaxIni &ini);
    void disconnect();
    bool isConnected() const;

    // A second session on the same database (another thread or a side check).
    // The caller owns it and must use it only from the thread that opened it.
    std::unique_ptr<Database> openSibling(const QString &connectionName) const;

    QSqlDatabase sql() const;
    QString connectionName() const { return m_name; }
    const DbTarget &target() const { return m_target; }

    // The shared transaction: begin only when none is active.
    void beginTransaction();
    void commit();
    void rollback();
    bool inTransaction() const { return m_inTransaction; }

    // Helpers for statements with bound values. Throw DbError.
    QSqlQuery query(const QString &sql, const QVariantList &values = {}) const;
    int execute(const QString &sql, const QVariantList &values = {}) const; // rows affected
    QVariant scalar(const QString &sql, const QVariantList &values = {}) const;

private:
    QString m_name;
    DbTarget m_target;
    DbCredentials m_credentials;
    bool m_inTransaction = false;
};

} // namespace xrbqj
