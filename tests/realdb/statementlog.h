#pragma once

// The statements the program sends while a test drives its features, each
// with the feature it was sent for ("Mensal: EMPENHO", "Anexos: II",
// "Janelas: TFrmTipoOrgao"), and the columns of the accounting system each
// statement depends on as the Firebird engine itself resolves them.

#include "core/database.h"

#include <QMap>
#include <QMutex>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariantList>

namespace xrbqj::test {

struct Statement
{
    QString sql;
    QVariantList values;  // of the first time it was sent
    QSet<QString> features;
};

// While it lives, every statement of Database::query() is noted under the
// feature set last.
class StatementLog
{
public:
    StatementLog();
    ~StatementLog();
    StatementLog(const StatementLog &) = delete;
    StatementLog &operator=(const StatementLog &) = delete;

    void setFeature(const QString &feature);
    QString feature() const;
    // Distinct statements in the order first sent, without those that read
    // only the engine's own tables (RDB$...).
    QList<Statement> statements() const;

private:
    mutable QMutex m_mutex;
    QString m_feature;
    QList<Statement> m_statements;
    QHash<QString, int> m_index;
};

// A statement turned into a stored procedure of the database, so that the
// engine records which columns of which tables it depends on. "?" become the
// procedure's parameters, typed after the values the statement was sent with.
// Returns the engine's error text, or an empty text.
QString createDependencyProbe(Database &db, const QString &name, const Statement &statement, int outputColumns);

// Columns each probe depends on: probe name -> "TABLE.COLUMN" (a
// procedure's: its outputs "PROCEDURE.OUTPUT", and "PROCEDURE(*)" for the
// call itself, which takes every input).
QMap<QString, QSet<QString>> probeDependencies(Database &db, const QString &probePrefix);

// "?" outside quoted text and comments, in order: their count.
int placeholderCount(const QString &sql);
// Whether the statement selects every column of a table with "*" (not COUNT(*)).
bool selectsStar(const QString &sql);

// The type of a column of the engine's catalogue as a CREATE TABLE writes it.
QString columnTypeOf(int fieldType, int subType, int length, int charLength, int precision, int scale);

// name ("TABLE.COLUMN", "PROC(PARAM)", "PROC.OUTPUT") -> type, for every user
// table, view and procedure of the database.
QMap<QString, QString> catalogueTypes(Database &db);

} // namespace xrbqj::test
