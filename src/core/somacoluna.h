#pragma once

// "Somar Coluna" of the XML viewer and of the command line's "ver": the values
// of generated files use "." as decimal separator; each is read with the
// decimal comma after every "." became ",", and the sum is shown in the
// Brazilian form, with the decimals the values have ("3.089,56").

#include "core/datapacket.h"
#include "core/errors.h"

#include <QList>
#include <QLocale>
#include <QRegularExpression>
#include <QString>

#include <cmath>

namespace xrbqj {

// A number written with a decimal comma: optional sign, digits, one comma,
// optional exponent; blanks around it are ignored. Anything else (an empty
// value, a date, a second comma) throws ConversionError.
inline double leNumeroVirgula(const QString &text)
{
    static const QRegularExpression number(QStringLiteral("^[+-]?(\\d+(,\\d*)?|,\\d+)([eE][+-]?\\d+)?$"));
    const QString t = text.trimmed();
    if (!number.match(t).hasMatch())
        throw ConversionError(QStringLiteral("'%1' não é um valor numérico válido").arg(text));
    QString c = t;
    c.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double v = c.toDouble(&ok);
    if (!ok || !std::isfinite(v))
        throw ConversionError(QStringLiteral("'%1' não é um valor numérico válido").arg(text));
    return v;
}

// The general number format with a decimal comma: up to 15 significant digits,
// no thousands separator, scientific only for very large or very small values
// ("3,75", "-12", "1,5E-6", "1E15").
inline QString formataNumeroGeral(double value)
{
    if (value == 0)
        return QStringLiteral("0");
    QString s = QString::number(value, 'g', 15);
    const int e = s.indexOf(QLatin1Char('e'));
    if (e >= 0) {
        QString mantissa = s.left(e);
        int exponent = s.mid(e + 1).toInt();
        s = mantissa + QLatin1Char('E') + QString::number(exponent);
    }
    s.replace(QLatin1Char('.'), QLatin1Char(','));
    return s;
}

// The sum of one column over the given rows (all rows, in file order, when
// rows is empty). Throws ConversionError at the first value that is not a
// number. decimals, when given, receives the most decimals a value had.
inline double somaColuna(const PacketTable &table, int column, const QList<int> &rows = {}, int *decimals = nullptr)
{
    double sum = 0;
    int most = 0;
    const int n = rows.isEmpty() ? table.rowCount() : int(rows.size());
    for (int i = 0; i < n; ++i) {
        QString text = table.text(rows.isEmpty() ? i : rows.at(i), column);
        text.replace(QLatin1Char('.'), QLatin1Char(','));
        sum += leNumeroVirgula(text);
        const QString t = text.trimmed();
        const qsizetype comma = t.indexOf(QLatin1Char(','));
        if (comma >= 0 && !t.contains(QLatin1Char('e'), Qt::CaseInsensitive))
            most = qMax(most, int(t.size() - comma - 1));
    }
    if (decimals)
        *decimals = qMin(most, 10);
    return sum;
}

// "Soma: 3.089,56": thousands with ".", the decimal comma, the given decimals.
inline QString textoSoma(double sum, int decimals = 2)
{
    static const QLocale br(QLocale::Portuguese, QLocale::Brazil);
    QString text = br.toString(sum, 'f', decimals);
    if (text.startsWith(QLatin1Char('-')) && text.mid(1).remove(QLatin1Char('0')).remove(QLatin1Char(',')).remove(QLatin1Char('.')).isEmpty())
        text.remove(0, 1); // no "-0,00"
    return QStringLiteral("Soma: ") + text;
}

} // namespace xrbqj
