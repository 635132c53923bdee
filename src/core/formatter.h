#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

namespace xrbqj {

// Field formatter of the layout files. kind is "D" (date), "V" (amount), "S"
// (text cut to size characters) or "I" (integer kept as text), in any case;
// another kind gives an empty text.
//
// Text form: the value as the user and the locale write it: "dd/mm/yyyy" for
// dates, a decimal comma for amounts. A blank date or amount counts as empty.
// Throws ConversionError naming the value when a date or amount cannot be read.
QString FormataCampo(const QString &kind, const QString &value, int size);

// Database form: a null value follows the "empty" rule; "D" takes QDate,
// QDateTime or date text (also ISO "yyyy-mm-dd"); "V" takes integers, doubles
// (read through their 15 significant digits, as the user typed them) or
// decimal text with "." or ",", and converts exactly.
QString FormataCampo(const QString &kind, const QVariant &value, int size);

// Last day of month ("28" to "31"). A month outside 1..12 returns current
// unchanged. A month or year that is not an integer throws ConversionError.
QString UltimoDiaMes(const QString &month, const QString &year, const QString &current = {});

// The items of the month lists (generator, annexes): "01 - JANEIRO" ..
// "12 - DEZEMBRO". The month is the first two characters, its name starts at
// the fifth.
const QStringList &monthItems();

// The characters "0" to "9" of value, in order.
QString SoNumeros(const QString &value);

// value rounded to decimals places (0..18), ties away from zero on the value's
// decimal text of 15 significant digits: 2.675 gives 2.68, -2.5 gives -3.
double Arredonda(double value, int decimals);

// The four-part version of this build, for example "8.21.14.186".
QString VersaoSistema();

} // namespace xrbqj
