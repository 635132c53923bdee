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

// The entity's name comes along (NOMEENTIDADE): a consolidated print lists the
// rows of every entity.
AnnexDataset monthlyRows(const QString &table, const QString &columns)
{
    return {QStringLiteral("Dados"), [table, columns](const AnnexParams &p) {
                return BoundSql{QStringLiteral("SELECT %1, T.NOME AS NOMEENTIDADE FROM %2 A LEFT JOIN TABEMPRESA T ON T.EMPRESA = A.ENTIDADE "
                                               "WHERE A.MES = ? AND A.ANO = ? ")
                                    .arg(columns, table),
                                {p.mm(), QString::number(p.year)}}
                    + entityCondition(p, QStringLiteral("A.ENTIDADE")) + BoundSql{QStringLiteral("ORDER BY A.ENTIDADE"), {}};
            }};
}

AnnexDataset datedRows(const QString &table, const QString &columns)
{
    return {QStringLiteral("Dados"), [table, columns](const AnnexParams &p) {
                return BoundSql{QStringLiteral("SELECT %1, T.NOME AS NOMEENTIDADE FROM %2 A LEFT JOIN TABEMPRESA T ON T.EMPRESA = A.ENTIDADE "
                                               "WHERE EXTRACT(MONTH FROM A.DATA) = ? AND EXTRACT(YEAR FROM A.DATA) = ? ")
                                    .arg(columns, table),
                                {p.month, p.year}}
                    + entityCondition(p, QStringLiteral("A.ENTIDADE")) + BoundSql{QStringLiteral("ORDER BY A.ENTIDADE"), {}};
            }};
}

} // namespace xrbqj::annexes
