/*
 * Helpers that annex declarations use to build bound SQL fragments and printed columns. Each
 * condition helper returns a BoundSql whose text starts with "AND" and ends with a space, so
 * fragments are joined with + after a WHERE clause, with their values appended in the same order
 * as their "?" marks. monthlyRows and datedRows return the main "Dados" dataset as a closure over
 * the table, columns and order, which builds its query from each print's AnnexParams. The column
 * helpers fill an AnnexColumn's defaults for amounts, texts and dates.
 */
#include "annexes/engine/annex.h"

#include "core/formatter.h"

namespace xrbqj::annexes {

QString AnnexParams::monthName() const
{
    const QStringList &items = monthItems();
    // A month outside 1..12 gives an empty name; otherwise the first five characters of that
    // month's item are dropped.
    return month >= 1 && month <= 12 ? items.at(month - 1).mid(5) : QString();
}

BoundSql entityCondition(const AnnexParams &p, const QString &column)
{
    // Consolidated: the empty BoundSql adds neither text nor values when joined.
    if (!p.entity)
        return {};
    return {QStringLiteral("AND ") + column + QStringLiteral(" = ? "), {*p.entity}};
}

BoundSql monthOf(const AnnexParams &p, const QString &column, bool anyYear)
{
    // The month's value comes before the year's, matching the order of the two "?" marks.
    BoundSql out{QStringLiteral("AND EXTRACT(MONTH FROM %1) = ? ").arg(column), {p.month}};
    if (!anyYear)
        out += BoundSql{QStringLiteral("AND EXTRACT(YEAR FROM %1) = ? ").arg(column), {p.year}};
    return out;
}

BoundSql unitCondition(const AnnexParams &p)
{
    // With an entity, its unit is bound as a value; consolidated uses unit 0 written into the
    // text, so no value is added.
    if (p.entity)
        return {QStringLiteral("AND A.UG = ? AND A.TIPO_FINAL = 'UG' "), {*p.entity}};
    return {QStringLiteral("AND A.UG = 0 AND A.TIPO_FINAL = 'CO' "), {}};
}

AnnexColumn amount(const QString &title, const QString &field, const QString &group, double width)
{
    AnnexColumn c;
    c.title = title;
    c.field = field;
    // The width is stored as text, so 25 becomes "25".
    c.width = QString::number(width);
    c.format = QStringLiteral("#,##0.00");
    c.align = QStringLiteral("right");
    c.group = group;
    return c;
}

AnnexColumn column(const QString &title, const QString &field, const QString &width, bool wrap)
{
    AnnexColumn c;
    c.title = title;
    c.field = field;
    c.width = width;
    c.wrap = wrap;
    return c;
}

AnnexColumn date(const QString &title, const QString &field, double width)
{
    // Date columns never wrap, whatever column's default.
    AnnexColumn c = column(title, field, QString::number(width), false);
    c.format = QStringLiteral("dd/mm/yyyy");
    c.align = QStringLiteral("center");
    return c;
}

// The entity's name comes along (NOMEENTIDADE): a consolidated print lists the
// rows of every entity.
AnnexDataset monthlyRows(const QString &table, const QString &columns, const QString &order)
{
    // The month is bound as two-digit text and the year as text: March 2012 binds "03" and "2012",
    // while datedRows binds both as numbers.
    return {QStringLiteral("Dados"), [table, columns, order](const AnnexParams &p) {
                return BoundSql{QStringLiteral("SELECT %1, T.NOME AS NOMEENTIDADE FROM %2 A LEFT JOIN TABEMPRESA T ON T.EMPRESA = A.ENTIDADE "
                                               "WHERE A.MES = ? AND A.ANO = ? ")
                                    .arg(columns, table),
                                {p.mm(), QString::number(p.year)}}
                    + entityCondition(p, QStringLiteral("A.ENTIDADE")) + BoundSql{QStringLiteral("ORDER BY A.ENTIDADE, ") + order, {}};
            }};
}

AnnexDataset datedRows(const QString &table, const QString &columns, const QString &order)
{
    return {QStringLiteral("Dados"), [table, columns, order](const AnnexParams &p) {
                return BoundSql{QStringLiteral("SELECT %1, T.NOME AS NOMEENTIDADE FROM %2 A LEFT JOIN TABEMPRESA T ON T.EMPRESA = A.ENTIDADE "
                                               "WHERE EXTRACT(MONTH FROM A.DATA) = ? AND EXTRACT(YEAR FROM A.DATA) = ? ")
                                    .arg(columns, table),
                                {p.month, p.year}}
                    + entityCondition(p, QStringLiteral("A.ENTIDADE")) + BoundSql{QStringLiteral("ORDER BY A.ENTIDADE, ") + order, {}};
            }};
}

QString entityGroupBand(const QString &field)
{
    // Both %1 markers are replaced by the same field name.
    return QStringLiteral("<band kind=\"groupHeader\" group=\"%1\" height=\"6\" reprint=\"true\">\n"
                          "  <label x=\"0\" y=\"0.5\" w=\"284.3\" h=\"5\" bold=\"true\">Entidade: {%1} - {NOMEENTIDADE}</label>\n"
                          "</band>")
        .arg(field);
}

} // namespace xrbqj::annexes
