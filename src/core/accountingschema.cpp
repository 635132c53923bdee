/*
 * Reads the text list of accounting columns and procedure input parameters the module depends on,
 * each tagged with the features that use it. It turns that list into either stub DDL for a test
 * database or a comparison with a live database's RDB$ system tables. parse validates each entry
 * and keys it by AccountingColumn::name(). checkAccountingSchema builds its set of present names
 * in the same OBJ.COL or OBJ(PARAM) form, so the two must stay in step. accountingSchemaReport
 * prints the result grouped first by object, then by feature group in featureGroups() order.
 */
#include "core/accountingschema.h"

#include "core/database.h"
#include "core/errors.h"

#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QSqlQuery>

namespace xrbqj {

namespace {

QString badLine(int line, const QString &why)
{
    return QStringLiteral("Lista de colunas do sistema contábil, linha %1: %2").arg(line).arg(why);
}

// "Mensal: A, B; Janelas: TFrmX" -> "Mensal: A", "Mensal: B", "Janelas: TFrmX".
QStringList parseUsers(const QString &text, int line)
{
    QStringList users;
    // Each ';'-separated part needs a "group:" prefix naming a group from featureGroups(). Its
    // comma-separated names are trimmed and blanks dropped, so "Outros: X,, Y" gives "Outros: X"
    // and "Outros: Y". "Outros:" alone gives nothing, and parse rejects the entry if no other part
    // names a user.
    for (const QString &part : text.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const int colon = part.indexOf(QLatin1Char(':'));
        if (colon < 0)
            throw Error(badLine(line, QStringLiteral("uso sem grupo: \"%1\"").arg(part.trimmed())));
        const QString group = part.left(colon).trimmed();
        if (!featureGroups().contains(group))
            throw Error(badLine(line, QStringLiteral("grupo desconhecido: \"%1\"").arg(group)));
        for (const QString &name : part.mid(colon + 1).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            const QString n = name.trimmed();
            if (!n.isEmpty())
                users << group + QStringLiteral(": ") + n;
        }
    }
    return users;
}

int groupRank(const QString &feature)
{
    // A feature whose group is not in featureGroups() ranks after every known group, at
    // featureGroups().size().
    const int colon = feature.indexOf(QLatin1Char(':'));
    const int rank = featureGroups().indexOf(feature.left(colon));
    return rank < 0 ? featureGroups().size() : rank;
}

} // namespace

QString AccountingColumn::name() const
{
    return procedureInput ? object + QLatin1Char('(') + column + QLatin1Char(')') : object + QLatin1Char('.') + column;
}

const QStringList &featureGroups()
{
    static const QStringList groups{
        QStringLiteral("Verificações"), QStringLiteral("Carga Inicial"), QStringLiteral("Orçamento"),
        QStringLiteral("Mensal"),       QStringLiteral("Tempestivos"),   QStringLiteral("Anexos"),
        QStringLiteral("Janelas"),      QStringLiteral("Outros"),
    };
    return groups;
}

const AccountingColumns &AccountingColumns::builtIn()
{
    // Parsed once, on first use. If the resource cannot be opened or parse throws, the static
    // stays uninitialised and the next call tries again.
    static const AccountingColumns list = [] {
        QFile f(QStringLiteral(":/xrbqj/db/accounting_columns.txt"));
        if (!f.open(QIODevice::ReadOnly))
            throw Error(QStringLiteral("A lista de colunas do sistema contábil não foi incluída no programa."));
        return parse(QString::fromUtf8(f.readAll()));
    }();
    return list;
}

AccountingColumns AccountingColumns::parse(const QString &text)
{
    // Both forms take upper-case identifiers that may also hold digits, '_' and '$'; the
    // parenthesised form marks a procedure input parameter.
    static const QRegularExpression columnName(QStringLiteral("^([A-Z][A-Z0-9_$]*)\\.([A-Z][A-Z0-9_$]*)$"));
    static const QRegularExpression parameterName(QStringLiteral("^([A-Z][A-Z0-9_$]*)\\(([A-Z][A-Z0-9_$]*)\\)$"));
    AccountingColumns list;
    QSet<QString> seen;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (int i = 0; i < lines.size(); ++i) {
        const QString raw = lines.at(i).trimmed();
        if (raw.isEmpty() || raw.startsWith(QLatin1Char('#')))
            continue;
        // Line numbers are 1-based and count blank and '#' lines, so errors point at the file's
        // real line.
        const int line = i + 1;
        const QStringList parts = raw.split(QLatin1Char('|'));
        // The entry has three or four '|' fields: name, type, users and an optional note, so the
        // note cannot itself contain '|'.
        if (parts.size() < 3 || parts.size() > 4)
            throw Error(badLine(line, QStringLiteral("esperado \"TABELA.COLUNA | tipo | usos [| observação]\"")));
        AccountingColumn c;
        c.line = line;
        const QString name = parts.at(0).trimmed();
        if (const auto m = columnName.match(name); m.hasMatch()) {
            c.object = m.captured(1);
            c.column = m.captured(2);
        } else if (const auto p = parameterName.match(name); p.hasMatch()) {
            c.object = p.captured(1);
            c.column = p.captured(2);
            c.procedureInput = true;
        } else {
            throw Error(badLine(line, QStringLiteral("nome inválido: \"%1\"").arg(name)));
        }
        c.type = parts.at(1).trimmed();
        if (c.type.isEmpty())
            throw Error(badLine(line, QStringLiteral("falta o tipo de %1").arg(name)));
        c.users = parseUsers(parts.at(2), line);
        if (c.users.isEmpty())
            throw Error(badLine(line, QStringLiteral("%1 sem uso").arg(name)));
        if (parts.size() == 4)
            c.note = parts.at(3).trimmed();
        // Duplicates are judged by name(), so TAB.COL and TAB(COL) may both appear.
        if (seen.contains(c.name()))
            throw Error(badLine(line, QStringLiteral("%1 repetida").arg(c.name())));
        seen.insert(c.name());
        list.m_columns << c;
    }
    return list;
}

QStringList AccountingColumns::objects() const
{
    QStringList out;
    for (const AccountingColumn &c : m_columns)
        if (!out.contains(c.object))
            out << c.object;
    return out;
}

bool AccountingColumns::isProcedure(const QString &object) const
{
    // An object counts as a procedure only when one of its entries is an input parameter; any
    // OBJ.COL entries under it are then its outputs.
    for (const AccountingColumn &c : m_columns)
        if (c.object == object && c.procedureInput)
            return true;
    return false;
}

QStringList AccountingColumns::features() const
{
    QStringList out;
    QSet<QString> seen;
    for (const AccountingColumn &c : m_columns)
        for (const QString &u : c.users)
            if (!seen.contains(u)) {
                seen.insert(u);
                out << u;
            }
    // Features are de-duplicated in first-seen order, then stably sorted by group rank and, within
    // a group, by their full text.
    std::stable_sort(out.begin(), out.end(), [](const QString &a, const QString &b) {
        const int ra = groupRank(a), rb = groupRank(b);
        return ra != rb ? ra < rb : a < b;
    });
    return out;
}

QStringList AccountingColumns::createStatements() const
{
    QStringList statements;
    for (const QString &object : objects()) {
        QStringList inputs, outputs;
        // Input parameters form the procedure's parameter list; every other entry becomes a column
        // or output written as "NAME TYPE".
        for (const AccountingColumn &c : m_columns) {
            if (c.object != object)
                continue;
            (c.procedureInput ? inputs : outputs) << c.column + QLatin1Char(' ') + c.type;
        }
        if (isProcedure(object)) {
            // Selectable, and gives no row.
            statements << QStringLiteral("CREATE PROCEDURE %1 (%2) RETURNS (%3) AS BEGIN IF (1 = 0) THEN SUSPEND; END")
                              .arg(object, inputs.join(QStringLiteral(", ")), outputs.join(QStringLiteral(", ")));
        } else {
            // A table gets only its listed columns: entries X.A INTEGER and X.B VARCHAR(2) give
            // CREATE TABLE X (A INTEGER, B VARCHAR(2)).
            statements << QStringLiteral("CREATE TABLE %1 (%2)").arg(object, outputs.join(QStringLiteral(", ")));
        }
    }
    return statements;
}

AccountingSchemaCheck checkAccountingSchema(Database &db, const AccountingColumns &list)
{
    AccountingSchemaCheck check;
    // A local database is named by its path alone, a remote one as server:path.
    check.database = db.target().server.isEmpty() ? db.target().path : db.target().server + QLatin1Char(':') + db.target().path;

    QSet<QString> relations, procedures, present;
    {
        // TRIM strips the padding the system tables store names with, which would otherwise stop
        // them from equalling the list's names. Each query sits in its own block, so it is
        // released before the next one runs.
        QSqlQuery q = db.query(QStringLiteral("SELECT TRIM(RDB$RELATION_NAME) FROM RDB$RELATIONS"));
        while (q.next())
            relations.insert(q.value(0).toString());
    }
    {
        // RDB$RELATIONS and RDB$RELATION_FIELDS hold views as well as tables, so a listed view is
        // found the same way as a table.
        QSqlQuery q = db.query(QStringLiteral("SELECT TRIM(RDB$RELATION_NAME), TRIM(RDB$FIELD_NAME) FROM RDB$RELATION_FIELDS"));
        while (q.next())
            present.insert(q.value(0).toString() + QLatin1Char('.') + q.value(1).toString());
    }
    {
        // Packaged procedures are excluded, so only top-level procedures can satisfy the list.
        QSqlQuery q = db.query(QStringLiteral("SELECT TRIM(RDB$PROCEDURE_NAME) FROM RDB$PROCEDURES WHERE RDB$PACKAGE_NAME IS NULL"));
        while (q.next())
            procedures.insert(q.value(0).toString());
    }
    {
        QSqlQuery q = db.query(QStringLiteral("SELECT TRIM(RDB$PROCEDURE_NAME), TRIM(RDB$PARAMETER_NAME), RDB$PARAMETER_TYPE "
                                              "FROM RDB$PROCEDURE_PARAMETERS WHERE RDB$PACKAGE_NAME IS NULL"));
        while (q.next()) {
            const QString proc = q.value(0).toString(), param = q.value(1).toString();
            // Parameter type 0 is an input and is keyed PROC(PARAM); outputs are keyed PROC.PARAM
            // like table columns, which is how listed procedure outputs are matched.
            present.insert(q.value(2).toInt() == 0 ? proc + QLatin1Char('(') + param + QLatin1Char(')')
                                                   : proc + QLatin1Char('.') + param);
        }
    }

    for (const QString &object : list.objects()) {
        ++check.objectsListed;
        // A wholly absent object is recorded separately so the report can flag it; its columns are
        // still counted as missing below.
        const bool exists = list.isProcedure(object) ? procedures.contains(object) : relations.contains(object);
        if (!exists)
            check.missingObjects << object;
    }

    QHash<QString, QStringList> byFeature;
    for (const AccountingColumn &c : list.columns()) {
        ++check.columnsListed;
        // Each missing column is filed under every feature that uses it, so one column can appear
        // under several features.
        if (present.contains(c.name()))
            continue;
        check.missing << c;
        for (const QString &u : c.users)
            byFeature[u] << c.name();
    }
    // Only features that lack something are added, and in list.features() order.
    for (const QString &feature : list.features())
        if (byFeature.contains(feature))
            check.byFeature << qMakePair(feature, byFeature.value(feature));
    return check;
}

QString accountingSchemaReport(const AccountingSchemaCheck &check)
{
    QString out = QStringLiteral("Base de dados: %1\n").arg(check.database);
    if (check.complete()) {
        out += QStringLiteral("Todas as %1 colunas de %2 tabelas e procedimentos do sistema contábil que o módulo usa "
                              "estão presentes.\n")
                   .arg(check.columnsListed)
                   .arg(check.objectsListed);
        return out;
    }
    out += QStringLiteral("Faltam %1 das %2 colunas de tabelas e procedimentos do sistema contábil que o módulo usa:\n")
               .arg(check.missing.size())
               .arg(check.columnsListed);
    QString current;
    for (const AccountingColumn &c : check.missing) {
        // A header is written whenever the object differs from the previous missing entry, so an
        // object's columns share one header when the list keeps them together.
        if (c.object != current) {
            current = c.object;
            out += QStringLiteral("  %1%2\n")
                       .arg(c.object, check.missingObjects.contains(c.object) ? QStringLiteral(" (não existe na base)")
                                                                              : QString());
        }
        // Input parameters get a word marking them as parameters; the type follows after two
        // spaces when the list gave one.
        out += QStringLiteral("    %1%2\n").arg(c.procedureInput ? QStringLiteral("parâmetro ") + c.column : c.column,
                                                 c.type.isEmpty() ? QString() : QStringLiteral("  ") + c.type);
    }
    out += QStringLiteral("\nNão funcionarão até que a base seja atualizada:\n");
    QString group;
    for (const auto &[feature, columns] : check.byFeature) {
        // Each feature is split at its first colon into group and name. byFeature is already
        // ordered by group, so each group header appears once before its features.
        const int colon = feature.indexOf(QLatin1Char(':'));
        const QString g = feature.left(colon);
        if (g != group) {
            group = g;
            out += QStringLiteral("  %1:\n").arg(g);
        }
        out += QStringLiteral("    %1 (falta %2)\n").arg(feature.mid(colon + 1).trimmed(), columns.join(QStringLiteral(", ")));
    }
    return out;
}

} // namespace xrbqj
