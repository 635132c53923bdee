#pragma once

#include <QString>
#include <QStringList>

namespace xrbqj {

class Database;

// Creates an empty Firebird database file (embedded when server is empty),
// owned by the given user, dialect 3, default character set WIN1252.
// Throws DbError with the engine's text.
void createDatabaseFile(const QString &server, const QString &path, const QString &user,
                        const QString &password, int pageSize = 8192);

// Splits a DDL script into statements: ";" ends one unless "SET TERM" chose
// another terminator; "--" comments and quoted text are respected.
QStringList splitSqlScript(const QString &script);

// Runs every statement of the given .sql files in order, committing each.
// Throws DbError naming the file and the statement that failed.
void runSqlFiles(Database &db, const QStringList &files);

// The DDL files of a folder in name order (010_..., 100_...).
QStringList ddlFiles(const QString &folder);

} // namespace xrbqj
