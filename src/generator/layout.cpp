#include "generator/layout.h"

#include "generator/frame.h"

namespace xrbqj::generator {

QString RowView::text(const QString &field) const
{
    if (tableRow < 0)
        return {};
    return table.value(tableRow, field).toString().trimmed();
}

LayoutField S(const QString &name, int width, const QString &source, int size)
{
    return LayoutField{str(name, width), source, QStringLiteral("S"), size < 0 ? width : size, {}};
}

LayoutField V(const QString &name, int width, const QString &source, int size)
{
    return LayoutField{str(name, width), source, QStringLiteral("V"), size, {}};
}

LayoutField D(const QString &name, const QString &source, int width)
{
    return LayoutField{str(name, width), source, QStringLiteral("D"), 0, {}};
}

LayoutField I(const QString &name, int width, const QString &source, int size)
{
    return LayoutField{str(name, width), source, QStringLiteral("I"), size, {}};
}

LayoutField Int(const QString &name, const QString &source)
{
    return LayoutField{i4(name), source, QString(), 0, {}};
}

LayoutField Computed(const PacketField &field, ValueFunction compute)
{
    return LayoutField{field, QString(), QString(), 0, std::move(compute)};
}

LayoutField Unfilled(const PacketField &field)
{
    return LayoutField{field, QString(), QString(), 0, {}};
}

QList<PacketField> LayoutSpec::packetFields() const
{
    QList<PacketField> out;
    out.reserve(fields.size());
    for (const LayoutField &f : fields)
        out << f.field;
    return out;
}

std::function<SqlText(const RunState &)> fixedQuery(const QString &sql)
{
    return [sql](const RunState &) { return SqlText{sql, {}}; };
}

QString lawForm(const QVariant &number, const QVariant &year)
{
    // A missing number reads as 0, as the integer of an empty field does.
    bool ok = false;
    qlonglong n = number.toLongLong(&ok);
    if (!ok)
        n = 0;
    // A missing year stays empty rather than reading as "0".
    const QString yearText = year.isNull() ? QString() : year.toString();
    QString text = QString::number(n).rightJustified(5, QLatin1Char('0')) + QLatin1Char('/') + yearText;
    return text.left(10);
}

RowCheck lawCheck(LawScope scope, const QString &field)
{
    return [scope, field](const RowView &row) -> QList<LogEntry> {
        const QString value = row.text(field);
        if (value.isEmpty())
            return {};
        bool ok = false;
        const int number = value.left(5).toInt(&ok);
        bool found = false;
        if (ok) {
            switch (scope) {
            case LawScope::AnyEntity:
                found = row.frame.lawExists(number);
                break;
            case LawScope::RowEntity:
                found = row.frame.lawExists(number, row.src(QStringLiteral("EMPRESA")).toInt());
                break;
            case LawScope::RunEntity:
                found = row.frame.lawExists(number, row.state.entidadeNumber());
                break;
            }
        }
        if (found)
            return {};
        return {LogEntry{kLawResolver, kLawMissingMessage + row.table.value(row.tableRow, field).toString() + QLatin1Char(')'), false}};
    };
}

} // namespace xrbqj::generator
