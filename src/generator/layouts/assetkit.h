#pragma once

// What the asset layouts and the revaluation, depreciation and stock layouts
// share: the movable-asset number and dates written as text.

#include "generator/layouts/layoutkit.h"

#include <QDateTime>

namespace xrbqj::generator::kit {

// The movable-asset number: the group code and the tag number, concatenated
// by the query, read as an integer and written with twenty digits. A number
// that is not whole ends the run.
inline LayoutField numRpField(const QString &source)
{
    return formatted(str(QStringLiteral("MOV_NumRP"), 20), QStringLiteral("S"), 20,
                     [source](const RowView &row) { return QVariant(integerPadded(row.src(source), 20)); });
}

// A date (or timestamp) of the source as "DD/MM/YYYY"; empty without one.
inline QString dateText(const QVariant &value)
{
    if (value.isNull())
        return {};
    const QDate d = value.typeId() == QMetaType::QDateTime ? value.toDateTime().date() : value.toDate();
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : value.toString();
}

} // namespace xrbqj::generator::kit
