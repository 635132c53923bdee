#include "annexes/engine/annex.h"

#include "core/formatter.h"

namespace xrbqj::annexes {

QString AnnexParams::monthName() const
{
    const QStringList &items = monthItems();
    return month >= 1 && month <= 12 ? items.at(month - 1).mid(5) : QString();
}

BoundSql entityCondition(const AnnexParams &p, const QString &column)
{
    if (!p.entity)
        return {};
    return {QStringLiteral("AND ") + column + QStringLiteral(" = ? "), {*p.entity}};
}

AnnexColumn amount(const QString &title, const QString &field, const QString &group, double width)
{
    AnnexColumn c;
    c.title = title;
    c.field = field;
    c.width = QString::number(width);
    c.format = QStringLiteral("#,##0.00");
    c.align = QStringLiteral("right");
    c.group = group;
    return c;
}

AnnexDataset monthlyRows(const QString &table)
{
    return {QStringLiteral("Dados"), [table](const AnnexParams &p) {
                return BoundSql{QStringLiteral("SELECT * FROM %1 WHERE MES = ? AND ANO = ? ").arg(table), {p.mm(), QString::number(p.year)}}
                    + entityCondition(p, QStringLiteral("ENTIDADE"));
            }};
}

AnnexDataset datedRows(const QString &table)
{
    return {QStringLiteral("Dados"), [table](const AnnexParams &p) {
                return BoundSql{QStringLiteral("SELECT * FROM %1 WHERE EXTRACT(MONTH FROM DATA) = ? AND EXTRACT(YEAR FROM DATA) = ? ").arg(table),
                                {p.month, p.year}}
                    + entityCondition(p, QStringLiteral("ENTIDADE"));
            }};
}

} // namespace xrbqj::annexes
