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

} // namespace xrbqj::annexes
