/*
 * Spells an amount of money in Brazilian Portuguese. The integer overload takes cents and splits
 * them into reais and centavos. It spells each part with number(), which cuts the value into
 * groups of three digits, spells each group with group() and names its scale from kScales. The
 * text overload reads a sign, the whole digits and the fraction digits itself, rounds on the third
 * fraction digit, and hands the cents to the integer overload; text it cannot read throws
 * ConversionError.
 */
#include "core/extenso.h"

#include "core/errors.h"

#include <QStringList>

#include <limits>

namespace xrbqj {

namespace {

const char *const kUnits[] = {
    "", "um", "dois", "três", "quatro", "cinco", "seis", "sete", "oito", "nove",
    "dez", "onze", "doze", "treze", "quatorze", "quinze", "dezesseis", "dezessete", "dezoito", "dezenove"};
// Read only at rest / 10 with rest of 20 or more, so the empty entries at 0 and 1 are never used;
// 10..19 come from kUnits.
const char *const kTens[] = {
    "", "", "vinte", "trinta", "quarenta", "cinquenta", "sessenta", "setenta", "oitenta", "noventa"};
const char *const kHundreds[] = {
    "", "cento", "duzentos", "trezentos", "quatrocentos", "quinhentos",
    "seiscentos", "setecentos", "oitocentos", "novecentos"};

// 1..999
QString group(int n)
{
    // Exactly one hundred is "cem"; 101..199 use "cento", so 101 gives "cento e um".
    if (n == 100)
        return QStringLiteral("cem");
    QStringList parts;
    if (n >= 100)
        parts << QString::fromUtf8(kHundreds[n / 100]);
    const int rest = n % 100;
    if (rest >= 20) {
        parts << QString::fromUtf8(kTens[rest / 10]);
        if (rest % 10)
            parts << QString::fromUtf8(kUnits[rest % 10]);
    } else if (rest > 0) {
        parts << QString::fromUtf8(kUnits[rest]);
    }
    return parts.join(QStringLiteral(" e "));
}

struct Scale
{
    const char *singular;
    const char *plural;
};

// index 0 = units, 1 = thousands, ...
const Scale kScales[] = {
    {"", ""}, {"mil", "mil"}, {"milhão", "milhões"}, {"bilhão", "bilhões"},
    {"trilhão", "trilhões"}, {"quatrilhão", "quatrilhões"}, {"quintilhão", "quintilhões"}};

// The whole number in words ("mil", not "um mil"); groups are joined by ", "
// except the last one, which takes " e " when it is below one hundred or a
// whole number of hundreds (mil e cem, mil e vinte, mil, duzentos e trinta).
QString number(quint64 n)
{
    // Seven groups cover the 20 decimal digits of the largest quint64; groups[0] holds units and
    // groups[1] thousands, matching the kScales index.
    int groups[7];
    int count = 0;
    do {
        groups[count++] = int(n % 1000);
        n /= 1000;
    } while (n);

    int last = -1; // lowest non-zero group
    for (int i = 0; i < count; ++i)
        if (groups[i]) {
            last = i;
            break;
        }
    QString out;
    for (int i = count - 1; i >= 0; --i) {
        const int g = groups[i];
        if (!g)
            continue;
        QString words;
        // 1000 is "mil", but a single million still reads "um milhão".
        if (i == 1 && g == 1)
            words = QStringLiteral("mil");
        else if (i == 0)
            words = group(g);
        else
            words = group(g) + QLatin1Char(' ')
                  + QString::fromUtf8(g == 1 ? kScales[i].singular : kScales[i].plural);
        // Example 1100: groups are {100, 1}, last is 0 and 100 is whole hundreds, so the result is
        // "mil e cem"; 1234 ends in 234, so it is "mil, duzentos e trinta e quatro".
        if (!out.isEmpty())
            out += (i == last && (g < 100 || g % 100 == 0)) ? QStringLiteral(" e ") : QStringLiteral(", ");
        out += words;
    }
    return out;
}

} // namespace

QString ValorPorExtenso(qint64 cents)
{
    if (cents == 0)
        return QStringLiteral("zero reais");
    const bool negative = cents < 0;
    // Negating in unsigned arithmetic keeps the most negative qint64 from overflowing.
    const quint64 mag = negative ? quint64(0) - quint64(cents) : quint64(cents);
    const quint64 whole = mag / 100;
    const int frac = int(mag % 100);

    QString out;
    if (whole) {
        out = number(whole);
        // A whole multiple of a million takes "de": 2000000 gives "dois milhões de reais", while
        // 2500000 gives "dois milhões e quinhentos mil reais".
        if (whole == 1)
            out += QStringLiteral(" real");
        else if (whole >= 1000000 && whole % 1000000 == 0)
            out += QStringLiteral(" de reais"); // um milhão de reais
        else
            out += QStringLiteral(" reais");
    }
    if (frac) {
        if (!out.isEmpty())
            out += QStringLiteral(" e ");
        out += number(quint64(frac)) + (frac == 1 ? QStringLiteral(" centavo") : QStringLiteral(" centavos"));
    }
    return negative ? QStringLiteral("menos ") + out : out;
}

QString ValorPorExtenso(const QString &decimalAmount)
{
    const QString text = decimalAmount.trimmed();
    // Declared to return QString so each failure can be written as return fail(); it always
    // throws, quoting the untrimmed input cut to 60 characters.
    auto fail = [&]() -> QString {
        throw ConversionError(QLatin1Char('\'') + decimalAmount.left(60) + QStringLiteral("' não é um valor válido"));
    };
    qsizetype i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+'))
        negative = text[i++] == u'-';
    quint64 whole = 0;
    int wholeDigits = 0;
    // Only ASCII digits count, since isDigit also accepts the digits of other scripts.
    for (; i < text.size() && text[i].isDigit() && text[i].unicode() < 128; ++i) {
        // At most 16 whole digits keeps whole * 100 plus the cents well inside qint64.
        if (++wholeDigits > 16)
            return fail();
        whole = whole * 10 + (text[i].unicode() - u'0');
    }
    // Only the first three fraction digits are kept and the third decides rounding: "1,235" gives
    // 124 cents, "1,2349" gives 123.
    int digits[3] = {0, 0, 0};
    int fracDigits = 0;
    bool roundUp = false;
    if (i < text.size() && (text[i] == u'.' || text[i] == u',')) {
        ++i;
        for (; i < text.size() && text[i].isDigit() && text[i].unicode() < 128; ++i, ++fracDigits)
            if (fracDigits < 3)
                digits[fracDigits] = text[i].unicode() - u'0';
        roundUp = fracDigits > 2 && digits[2] >= 5;
    }
    // Rejects trailing text, and a lone sign or separator with no digit; "5." and ",5" are
    // accepted.
    if (i != text.size() || (wholeDigits == 0 && fracDigits == 0))
        return fail();
    quint64 cents = whole * 100 + quint64(digits[0] * 10 + digits[1]) + (roundUp ? 1 : 0);
    if (cents > quint64(std::numeric_limits<qint64>::max()))
        return fail();
    // A negative zero such as "-0,00" becomes 0 and reads "zero reais".
    return ValorPorExtenso(negative ? -qint64(cents) : qint64(cents));
}

} // namespace xrbqj
