/*
 * Builds a database from scratch. createDatabaseFile() makes an empty Firebird file through the
 * client API. runSqlFiles() then reads each file from ddlFiles(), cuts it into statements with
 * splitSqlScript() and executes them one by one on the Database's connection. Failures along
 * either path surface as DbError.
 */
#include "core/schema.h"

#include "core/database.h"
#include "core/errors.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>

#include <ibase.h>

namespace xrbqj {

namespace {
// fb_interpret() moves p forward through the status vector and produces one message per call until
// it returns 0; the messages are joined with newlines.
QString statusText(const ISC_STATUS *status)
{
    QString text;
    char buf[1024];
    const ISC_STATUS *p = status;
    while (fb_interpret(buf, sizeof buf, &p)) {
        if (!text.isEmpty())
            text += QLatin1Char('\n');
        text += QString::fromLocal8Bit(buf);
    }
    return text;
}

// Inner quotes are doubled, so it's becomes 'it''s'.
QString quoted(const QString &s)
{
    QString q = s;
    q.replace(QLatin1Char('\''), QLatin1String("''"));
    return QLatin1Char('\'') + q + QLatin1Char('\'');
}
} // namespace

void createDatabaseFile(const QString &server, const QString &path, const QString &user,
                        const QString &password, int pageSize)
{
    // This is Firebird's "server:path" form; an empty server leaves just the path.
    const QString target = server.isEmpty() ? path : server + QLatin1Char(':') + path;
    // CREATE DATABASE takes no parameters; the values come from our own
    // configuration, and are quoted as SQL literals.
    const QString stmt = QStringLiteral("CREATE DATABASE %1 USER %2 PASSWORD %3 PAGE_SIZE %4 DEFAULT CHARACTER SET WIN1252")
                             .arg(quoted(target), quoted(user), quoted(password))
                             .arg(pageSize);
    const QByteArray sql = stmt.toUtf8();
    ISC_STATUS_ARRAY status{};
    isc_db_handle db = 0;
    isc_tr_handle tr = 0;
    // The handles must start at zero: CREATE DATABASE run this way attaches the new database into
    // db. The 3 is the SQL dialect.
    if (isc_dsql_execute_immediate(status, &db, &tr, 0, sql.constData(), 3, nullptr))
        throw DbError(statusText(status));
    // The attachment made by the create is closed at once; its status is not checked.
    isc_detach_database(status, &db);
}

QStringList splitSqlScript(const QString &script)
{
    QStringList out;
    QString term = QStringLiteral(";");
    QString current;
    // For example, "SET TERM ^ ;" ends at ";" and switches the terminator to "^"; a later "SET
    // TERM ; ^" ends at "^" and switches it back. Neither is returned as a statement.
    static const QRegularExpression setTerm(QStringLiteral("^\\s*SET\\s+TERM\\s+(\\S+)\\s*"),
                                            QRegularExpression::CaseInsensitiveOption);
    int i = 0;
    const int n = script.size();
    while (i < n) {
        const QChar c = script.at(i);
        if (c == QLatin1Char('\'')) {
            const int end = script.indexOf(QLatin1Char('\''), i + 1);
            // An unclosed quote takes the rest of the script. A doubled '' is read as two adjacent
            // quoted pieces, with the same text as a result.
            const int stop = end < 0 ? n : end + 1;
            current += script.mid(i, stop - i);
            i = stop;
            continue;
        }
        if (c == QLatin1Char('-') && i + 1 < n && script.at(i + 1) == QLatin1Char('-')) {
            const int end = script.indexOf(QLatin1Char('\n'), i);
            // The comment is dropped up to, but not including, its newline, so the newline still
            // separates the words around it.
            i = end < 0 ? n : end;
            continue;
        }
        if (script.mid(i, term.size()) == term) {
            const QString stmt = current.trimmed();
            current.clear();
            i += term.size();
            const auto m = setTerm.match(stmt);
            if (m.hasMatch()) {
                term = m.captured(1);
                continue;
            }
            // Empty pieces, such as the one between ";;", are dropped.
            if (!stmt.isEmpty())
                out << stmt;
            continue;
        }
        current += c;
        ++i;
    }
    // A last statement without a terminator is still returned.
    const QString rest = current.trimmed();
    if (!rest.isEmpty())
        out << rest;
    return out;
}

QStringList ddlFiles(const QString &folder)
{
    QStringList files;
    const QDir dir(folder);
    for (const QString &f : dir.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name))
        files << dir.filePath(f);
    return files;
}

void runSqlFiles(Database &db, const QStringList &files)
{
    for (const QString &file : files) {
        QFile f(file);
        // The statements of earlier files have already run when a later file fails to open.
        if (!f.open(QIODevice::ReadOnly))
            throw DbError(QStringLiteral("Não foi possível ler o arquivo %1").arg(file));
        const QStringList statements = splitSqlScript(QString::fromUtf8(f.readAll()));
        for (const QString &stmt : statements) {
            QSqlQuery q(db.sql());
            // The error carries the file, the engine's text and the first 200 characters of the
            // statement; the statements after it are not run.
            if (!q.exec(stmt))
                throw DbError(QStringLiteral("%1: %2\n%3").arg(file, q.lastError().databaseText(), stmt.left(200)));
        }
    }
}

} // namespace xrbqj
