#pragma once

// What the accountant types into a form, read as they meant it or refused:
// never stored as another number, month or year.

#include <QString>
#include <QStringList>

#include <optional>

namespace xrbqj {

// An amount typed the Brazilian way ("1.234,56", "1234,5", "-12,3") or with a
// decimal point where no comma was typed ("11.5", "1.5"). A point followed by
// three digits groups thousands ("1.234" is 1234); points inside the integer
// part must group by three. Returns the plain decimal text ("1234.56",
// "-11.5", "0.5"), an empty string for blank text, or nothing when the text
// reads as no number or as more than `decimals` decimals.
std::optional<QString> readTypedAmount(const QString &typed, int decimals);

// How the user is told to type an amount (follows the refusal).
QString typedAmountHint();

// A reference month: "1" to "12" (with or without the leading zero) becomes
// "01" to "12"; a code of `specials` ("99", the initial load) is kept as it
// is. Anything else is refused (nothing).
std::optional<QString> readTypedMonth(const QString &typed, const QStringList &specials = {});

// A year of four digits (1900 to 2099), as typed; nothing otherwise ("24").
std::optional<QString> readTypedYear(const QString &typed);

} // namespace xrbqj
