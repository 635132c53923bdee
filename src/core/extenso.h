#pragma once

#include <QString>

namespace xrbqj {

// An amount of money written out in Brazilian Portuguese:
// 1234.56 -> "mil, duzentos e trinta e quatro reais e cinquenta e seis centavos".
// decimalAmount uses "." or "," before the cents (no thousands separators);
// more than two decimals are rounded, ties away from zero. Throws
// ConversionError naming the text when it is not a number.
QString ValorPorExtenso(const QString &decimalAmount);
QString ValorPorExtenso(qint64 cents);

} // namespace xrbqj
