#pragma once

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

#include <memory>

namespace xrbqj::test {

// A private Firebird 3 server on 127.0.0.1 and a free port, with its own root
// folder (configuration, security database, lock files) in a temporary folder.
// The system's service is never touched. The server dies with this object, and
// with the test process if that dies first.
class FirebirdServer
{
public:
    static QString serverProgram();

    FirebirdServer() = default;
    ~FirebirdServer();
    FirebirdServer(const FirebirdServer &) = delete;
    FirebirdServer &operator=(const FirebirdServer &) = delete;

    // Creates the root with a security database where `user` has `password` and
    // may create databases, then starts the server. Returns false with the
    // reason in *error (never containing the password).
    bool start(const QString &user, const QString &password, QString *error);
    void stop();
    bool isRunning() const { return m_process.state() != QProcess::NotRunning; }

    int port() const { return m_port; }
    qint64 processId() const { return m_process.processId(); }
    QString root() const { return m_root ? m_root->path() : QString(); }
    // "127.0.0.1/port", as Dwax.ini's Servidor and our DbTarget take it.
    QString serverName() const;

private:
    bool writeRoot(QString *error);
    bool createSecurityDatabase(const QString &user, const QString &password, QString *error);
    bool launch(QString *error);
    QProcessEnvironment environment() const;

    std::unique_ptr<QTemporaryDir> m_root;
    QProcess m_process;
    int m_port = 0;
};

} // namespace xrbqj::test
