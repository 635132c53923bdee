/*
 * Notes the statements the program sends through a process-wide statement hook, keyed by their
 * exact SQL text, and tags each one with the feature that is current when it is sent. The other
 * functions work on one noted statement. The scanning helpers look only at SQL outside quoted text
 * and comments. createDependencyProbe wraps a statement in a stored procedure so the engine
 * records what it depends on. probeDependencies then reads those records back, so every probe must
 * be created before it is called. catalogueTypes turns the catalogue's column and parameter
 * descriptions into DDL type text through columnTypeOf.
 */
#include "statementlog.h"

#include "core/errors.h"
#include "core/statementhook.h"

#include <QMutexLocker>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>

namespace xrbqj::test {

namespace {

// Walks sql and calls onCode(i) for every character outside quoted text and
// comments.
template <class F>
void scanCode(const QString &sql, F onCode)
{
    const int n = int(sql.size());
    for (int i = 0; i < n; ++i) {
        const QChar c = sql.at(i);
        // A doubled quote inside quoted text is an escaped quote, so 'it''s' stays one quoted
        // part. An unterminated quote swallows the rest of the text. The quote characters
        // themselves never reach onCode.
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            const QChar quote = c;
            ++i;
            while (i < n) {
                if (sql.at(i) == quote) {
                    if (i + 1 < n && sql.at(i + 1) == quote) {
                        i += 2;
                        continue;
                    }
                    break;
                }
                ++i;
            }
            continue;
        }
        // The newline that ends a line comment is also skipped, by the loop's own ++i.
        if (c == QLatin1Char('-') && i + 1 < n && sql.at(i + 1) == QLatin1Char('-')) {
            while (i < n && sql.at(i) != QLatin1Char('\n'))
                ++i;
            continue;
        }
        // After the inner loop, i is on the closing '*'. The ++i here and the loop's ++i move past
        // the '/'. An unclosed comment runs to the end of the text.
        if (c == QLatin1Char('/') && i + 1 < n && sql.at(i + 1) == QLatin1Char('*')) {
            i += 2;
            while (i + 1 < n && !(sql.at(i) == QLatin1Char('*') && sql.at(i + 1) == QLatin1Char('/')))
                ++i;
            ++i;
            continue;
        }
        onCode(i);
    }
}

// The statement with every "?" replaced by :P1, :P2, ...
QString withParameters(const QString &sql)
{
    QString out;
    int last = 0;
    int number = 0;
    // last marks where the text not yet copied begins. For example, "A = ? AND B = ?" becomes "A =
    // :P1 AND B = :P2".
    scanCode(sql, [&](int i) {
        if (sql.at(i) != QLatin1Char('?'))
            return;
        out += sql.mid(last, i - last) + QStringLiteral(":P%1").arg(++number);
        last = i + 1;
    });
    return out + sql.mid(last);
}

// The statement's text where quoted parts and comments are blanked: for
// looking at its keywords.
QString codeOnly(const QString &sql)
{
    // The output has the same length, so positions in it match sql. For example, "WHERE A = 'X*'"
    // becomes "WHERE A =      ", which hides the '*' from selectsStar.
    QString out(sql.size(), QLatin1Char(' '));
    scanCode(sql, [&](int i) { out[i] = sql.at(i); });
    return out;
}

// Gives the procedure parameter type for a value the statement was sent with. Unlisted types and
// an invalid QVariant (no value sent) fall back to VARCHAR(8000).
QString parameterType(const QVariant &v)
{
    switch (v.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::UShort:
        return QStringLiteral("INTEGER");
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return QStringLiteral("BIGINT");
    case QMetaType::Double:
    case QMetaType::Float:
        return QStringLiteral("DOUBLE PRECISION");
    case QMetaType::QDate:
        return QStringLiteral("DATE");
    case QMetaType::QTime:
        return QStringLiteral("TIME");
    case QMetaType::QDateTime:
        return QStringLiteral("TIMESTAMP");
    case QMetaType::QByteArray:
        return QStringLiteral("BLOB SUB_TYPE 0");
    case QMetaType::Bool:
        return QStringLiteral("BOOLEAN");
    default:
        return QStringLiteral("VARCHAR(8000)");
    }
}

QString errorOf(const QSqlQuery &q)
{
    const QSqlError e = q.lastError();
    // Prefers the engine's own message and uses the driver's text only when the engine gave none.
    return (e.databaseText().isEmpty() ? e.text() : e.databaseText()).trimmed();
}

} // namespace

StatementLog::StatementLog()
{
    // The mutex keeps the hook, setFeature and statements from interleaving. A statement already
    // seen keeps the values of its first sending and only gains the current feature.
    setStatementHook([this](const QString &sql, const QVariantList &values) {
        QMutexLocker lock(&m_mutex);
        if (sql.contains(QLatin1String("RDB$"), Qt::CaseInsensitive))
            return;
        auto it = m_index.find(sql);
        if (it == m_index.end()) {
            it = m_index.insert(sql, int(m_statements.size()));
            m_statements << Statement{sql, values, {}};
        }
        m_statements[*it].features.insert(m_feature);
    });
}

StatementLog::~StatementLog()
{
    // Clears the hook so that later statements no longer reach this destroyed object.
    setStatementHook({});
}

void StatementLog::setFeature(const QString &feature)
{
    QMutexLocker lock(&m_mutex);
    m_feature = feature;
}

QString StatementLog::feature() const
{
    QMutexLocker lock(&m_mutex);
    return m_feature;
}

QList<Statement> StatementLog::statements() const
{
    QMutexLocker lock(&m_mutex);
    return m_statements;
}

int placeholderCount(const QString &sql)
{
    int count = 0;
    scanCode(sql, [&](int i) {
        if (sql.at(i) == QLatin1Char('?'))
            ++count;
    });
    return count;
}

bool selectsStar(const QString &sql)
{
    // Matches '*' right after SELECT, DISTINCT or a comma, bare or as "T.*". COUNT(*) has "("
    // before the '*', so it does not match.
    static const QRegularExpression star(QStringLiteral("(\\bSELECT|\\bDISTINCT|,)\\s*([A-Za-z_][A-Za-z0-9_$]*\\s*\\.\\s*)?\\*"),
                                         QRegularExpression::CaseInsensitiveOption);
    return star.match(codeOnly(sql)).hasMatch();
}

QString createDependencyProbe(Database &db, const QString &name, const Statement &statement, int outputColumns)
{
    QString sql = statement.sql.trimmed();
    // Trailing semicolons are removed because the body is embedded in the procedure and followed
    // by its own ";".
    while (sql.endsWith(QLatin1Char(';')))
        sql.chop(1);
    const QString code = codeOnly(sql).trimmed().toUpper();
    const int params = placeholderCount(sql);
    QStringList declared;
    // Parameter i takes its type from the i-th value sent. A statement sent with fewer values gets
    // VARCHAR(8000) for the rest.
    for (int i = 0; i < params; ++i)
        declared << QStringLiteral("P%1 %2").arg(i + 1).arg(
            parameterType(i < statement.values.size() ? statement.values.at(i) : QVariant()));
    const QString body = withParameters(sql);

    QString text = QStringLiteral("CREATE PROCEDURE ") + name;
    if (!declared.isEmpty())
        text += QStringLiteral(" (") + declared.join(QStringLiteral(", ")) + QLatin1Char(')');
    text += QStringLiteral(" AS\n");
    // A query becomes a count over it. With outputColumns 2 the probe reads "SELECT COUNT(*) FROM
    // (...) Q (C1, C2) WHERE C1 IS NULL OR C2 IS NULL INTO :N". When outputColumns is 0, one
    // column C1 is still named.
    if (code.startsWith(QLatin1String("SELECT")) || code.startsWith(QLatin1String("WITH"))) {
        // Every output column is used by the outer test, so none of them is
        // left out of what the engine compiles.
        QStringList columns, tests;
        for (int i = 1; i <= qMax(outputColumns, 1); ++i) {
            columns << QStringLiteral("C%1").arg(i);
            tests << QStringLiteral("C%1 IS NULL").arg(i);
        }
        text += QStringLiteral("DECLARE N BIGINT;\nBEGIN\n  SELECT COUNT(*) FROM (") + body + QStringLiteral(") Q (")
              + columns.join(QStringLiteral(", ")) + QStringLiteral(") WHERE ") + tests.join(QStringLiteral(" OR "))
              + QStringLiteral(" INTO :N;\nEND");
    } else {
        QString statementText = body;
        // A write with RETURNING needs INTO targets. The commas after the last RETURNING set their
        // count, so "RETURNING ID, NOME" declares R1 and R2.
        const int returning = code.lastIndexOf(QLatin1String("RETURNING"));
        QString declarations;
        if (returning >= 0) {
            const int count = int(code.mid(returning).count(QLatin1Char(','))) + 1;
            QStringList into;
            for (int i = 1; i <= count; ++i) {
                declarations += QStringLiteral("DECLARE R%1 VARCHAR(8000);\n").arg(i);
                into << QStringLiteral(":R%1").arg(i);
            }
            statementText += QStringLiteral(" INTO ") + into.join(QStringLiteral(", "));
        }
        text += declarations + QStringLiteral("BEGIN\n  ") + statementText + QStringLiteral(";\nEND");
    }
    // The procedure stays in the database under name, so each probe needs a name of its own. On
    // failure the generated text is returned after the error.
    QSqlQuery q(db.sql());
    if (!q.exec(text))
        return errorOf(q) + QStringLiteral("\n") + text;
    return {};
}

QMap<QString, QSet<QString>> probeDependencies(Database &db, const QString &probePrefix)
{
    QMap<QString, QSet<QString>> out;
    // STARTING WITH picks every probe created under the prefix.
    QSqlQuery q = db.query(QStringLiteral("SELECT TRIM(RDB$DEPENDENT_NAME), TRIM(RDB$DEPENDED_ON_NAME), TRIM(RDB$FIELD_NAME), "
                                          "RDB$DEPENDED_ON_TYPE FROM RDB$DEPENDENCIES WHERE RDB$DEPENDENT_NAME STARTING WITH ?"),
                           {probePrefix});
    while (q.next()) {
        const QString probe = q.value(0).toString();
        const QString object = q.value(1).toString();
        const int type = q.value(3).toInt();
        // Only dependency types 0 and 5 are kept. A row that names a field gives "OBJECT.FIELD". A
        // type 5 row without a field gives "OBJECT(*)". Other rows are dropped.
        if ((type == 0 || type == 5) && !q.value(2).isNull())
            out[probe].insert(object + QLatin1Char('.') + q.value(2).toString());
        else if (type == 5)
            out[probe].insert(object + QStringLiteral("(*)"));
    }
    return out;
}

QString columnTypeOf(int fieldType, int subType, int length, int charLength, int precision, int scale)
{
    // A negative scale or sub-type 1 or 2 makes an integer type exact. For example, type 16 with
    // scale -2 and precision 0 gives NUMERIC(18,2), and type 8 with scale 0 gives INTEGER.
    const bool exact = scale < 0 || subType == 1 || subType == 2;
    switch (fieldType) {
    case 7:
    case 8:
    case 16:
        if (exact)
            return QStringLiteral("NUMERIC(%1,%2)").arg(precision > 0 ? precision : (fieldType == 16 ? 18 : 9)).arg(-scale);
        return fieldType == 7 ? QStringLiteral("SMALLINT") : fieldType == 8 ? QStringLiteral("INTEGER") : QStringLiteral("BIGINT");
    case 10: return QStringLiteral("FLOAT");
    case 27: return QStringLiteral("DOUBLE PRECISION");
    case 12: return QStringLiteral("DATE");
    case 13: return QStringLiteral("TIME");
    case 35: return QStringLiteral("TIMESTAMP");
    case 23: return QStringLiteral("BOOLEAN");
    // Uses the character length, and falls back to the byte length when the catalogue gives none
    // (the COALESCE makes it 0). An unknown type comes out as "?" followed by its number.
    case 14: return QStringLiteral("CHAR(%1)").arg(charLength > 0 ? charLength : length);
    case 37: return QStringLiteral("VARCHAR(%1)").arg(charLength > 0 ? charLength : length);
    case 261: return subType == 1 ? QStringLiteral("BLOB SUB_TYPE TEXT") : QStringLiteral("BLOB");
    default: return QStringLiteral("?%1").arg(fieldType);
    }
}

QMap<QString, QString> catalogueTypes(Database &db)
{
    QMap<QString, QString> out;
    // The COALESCEs turn catalogue nulls into 0, the value that columnTypeOf's fallbacks test for.
    const QString fieldColumns = QStringLiteral(
        "F.RDB$FIELD_TYPE, COALESCE(F.RDB$FIELD_SUB_TYPE, 0), COALESCE(F.RDB$FIELD_LENGTH, 0), "
        "COALESCE(F.RDB$CHARACTER_LENGTH, 0), COALESCE(F.RDB$FIELD_PRECISION, 0), COALESCE(F.RDB$FIELD_SCALE, 0)");
    const auto type = [](const QSqlQuery &q, int first) {
        return columnTypeOf(q.value(first).toInt(), q.value(first + 1).toInt(), q.value(first + 2).toInt(),
                            q.value(first + 3).toInt(), q.value(first + 4).toInt(), q.value(first + 5).toInt());
    };
    {
        // Columns of non-system relations only.
        QSqlQuery q = db.query(QStringLiteral("SELECT TRIM(RF.RDB$RELATION_NAME), TRIM(RF.RDB$FIELD_NAME), ") + fieldColumns
                               + QStringLiteral(" FROM RDB$RELATION_FIELDS RF JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE "
                                                "JOIN RDB$RELATIONS R ON R.RDB$RELATION_NAME = RF.RDB$RELATION_NAME "
                                                "WHERE COALESCE(R.RDB$SYSTEM_FLAG, 0) = 0"));
        while (q.next())
            out.insert(q.value(0).toString() + QLatin1Char('.') + q.value(1).toString(), type(q, 2));
    }
    {
        // Procedures inside packages and system procedures are left out.
        QSqlQuery q = db.query(QStringLiteral("SELECT TRIM(P.RDB$PROCEDURE_NAME), TRIM(P.RDB$PARAMETER_NAME), P.RDB$PARAMETER_TYPE, ")
                               + fieldColumns
                               + QStringLiteral(" FROM RDB$PROCEDURE_PARAMETERS P JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = P.RDB$FIELD_SOURCE "
                                                "WHERE P.RDB$PACKAGE_NAME IS NULL AND COALESCE(P.RDB$SYSTEM_FLAG, 0) = 0"));
        while (q.next()) {
            const QString proc = q.value(0).toString(), param = q.value(1).toString();
            // Parameter type 0 (input) is keyed "PROC(PARAM)". Any other type is keyed
            // "PROC.PARAM", the same form a table column takes.
            out.insert(q.value(2).toInt() == 0 ? proc + QLatin1Char('(') + param + QLatin1Char(')') : proc + QLatin1Char('.') + param,
                       type(q, 3));
        }
    }
    return out;
}

} // namespace xrbqj::test
