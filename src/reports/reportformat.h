#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>

namespace xrbqj {

// Display patterns of the report fields, in the accounting system's notation.
// Numbers: "0" a digit always shown, "#" a digit shown when significant, "."
// the decimal point, "," anywhere asks for thousands separators, other text is
// copied; up to three sections "positive;negative;zero". The output is
// Brazilian: "." groups thousands and "," separates decimals
// ("#,##0.00" turns 1234.5 into "1.234,50", "R$,0.00" into "R$1.234,50").
// Dates and times: d dd ddd dddd m mm mmm mmmm yy yyyy h hh n nn s ss, quoted
// text copied ("dd 'de' mmmm 'de' yyyy" gives "05 de abril de 2012").
QString formatNumber(double value, const QString &pattern);
QString formatDateTime(const QDateTime &value, const QString &pattern);

// A value as the report prints it: with the pattern when one is given and the
// value fits it, otherwise the default display (dates dd/mm/yyyy, numbers with
// a decimal comma, text without trailing blanks).
QString formatValue(const QVariant &value, const QString &pattern = QString());

QString monthNamePt(int month); // "janeiro".."dezembro"

} // namespace xrbqj
