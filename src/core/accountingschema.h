#pragma once

// The accounting system's columns the module relies on: the list kept beside
// the DDL (db/accounting_columns.txt, built into the programs), and the check
// of a real database against it that `xrbqj-cli verificar-base` and the
// settings menu run before a first delivery.

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

namespace xrbqj {

class Database;

// One column of a table or view of the accounting database, or one parameter
// of one of its procedures, that the module reads or writes.
struct AccountingColumn
{
    QString object;              // table, view or procedure: "TABORGAO", "CONCILIA"
    QString column;              // "TIPO_XRB"
    QString type;                // what creates it in a test database: "VARCHAR(2)"
    bool procedureInput = false; // an input parameter of the procedure `object`
    // What uses it, each as "group: name" ("Mensal: ORGAO_TIPO",
    // "Janelas: TFrmTipoOrgao"); groups in the order of featureGroups().
    QStringList users;
    QString note;                // why a column the accounting system may name otherwise is listed
    int line = 0;                // in the list file

    QString name() const;        // "TABORGAO.TIPO_XRB", "CONCILIA(DATA)"
};

// The groups of the features that use the accounting columns, in the order a
// report lists them: the checks before a delivery, the layouts of each kind
// of delivery, the annexes, the windows and the rest.
const QStringList &featureGroups();

class AccountingColumns
{
public:
    // The list the programs were built with.
    static const AccountingColumns &builtIn();
    // Reads a list; throws Error naming the line of a malformed entry.
    static AccountingColumns parse(const QString &text);

    const QList<AccountingColumn> &columns() const { return m_columns; }
    // Tables, views and procedures, in the order they are first listed.
    QStringList objects() const;
    bool isProcedure(const QString &object) const;
    // Every feature named on the list ("Mensal: ORGAO_TIPO"), in report order.
    QStringList features() const;

    // Statements that create these tables and procedures (bodies empty) in an
    // empty database: the accounting system as far as the module knows it.
    QStringList createStatements() const;

private:
    QList<AccountingColumn> m_columns;
};

// A database compared with the list.
struct AccountingSchemaCheck
{
    QString database;                    // the file or server:path checked
    int objectsListed = 0;
    int columnsListed = 0;
    QStringList missingObjects;          // tables, views or procedures not in the database at all
    QList<AccountingColumn> missing;     // every listed column the database lacks
    // Feature ("Mensal: ORGAO_TIPO") -> the columns it lacks, in report order.
    QList<QPair<QString, QStringList>> byFeature;

    bool complete() const { return missing.isEmpty(); }
};

// Reads the database's tables, views and procedures (RDB$RELATION_FIELDS,
// RDB$PROCEDURE_PARAMETERS) and compares them with the list. Throws DbError.
AccountingSchemaCheck checkAccountingSchema(Database &db, const AccountingColumns &list = AccountingColumns::builtIn());

// The report the command line prints and the window shows.
QString accountingSchemaReport(const AccountingSchemaCheck &check);

} // namespace xrbqj
