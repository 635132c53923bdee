/*
 * Turns field values into the text the layout files hold, and adds small date, digit and rounding
 * helpers. Amounts are parsed into Decimal, a digit string with a power-of-ten exponent. They are
 * rounded to four places with ties to even and scaled to integer units of 1/10000, and
 * formatAmount then rounds those units, ties away from zero, to one or two decimals with a "."
 * separator. Dates are read as d/m/yyyy (or ISO in the database form), checked by QDate and
 * written dd/mm/yyyy, with blanks giving "00/00/0000". Unreadable values throw ConversionError
 * quoting the value.
 */
#include "core/formatter.h"

#include "core/errors.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace xrbqj {

namespace {

// Error texts quote the value; a huge value is cut so the message stays readable.
QString quoted(const QString &value)
{
    constexpr qsizetype kMax = 60;
    return QLatin1Char('\'') + (value.size() > kMax ? value.left(kMax) + QStringLiteral("...") : value)
         + QLatin1Char('\'');
}

[[noreturn]] void badNumber(const QString &value)
{
    throw ConversionError(quoted(value) + QStringLiteral(" não é um valor numérico válido"));
}

[[noreturn]] void badDate(const QString &value)
{
    throw ConversionError(quoted(value) + QStringLiteral(" não é uma data válida"));
}

[[noreturn]] void badInteger(const QString &value)
{
    throw ConversionError(quoted(value) + QStringLiteral(" não é um número inteiro válido"));
}

// A one-character kind has its ASCII letter upper-cased; any other length gives 0, which
// FormataCampo treats as an unknown kind.
char kindOf(const QString &kind)
{
    if (kind.size() != 1)
        return 0;
    const char16_t c = kind.at(0).unicode();
    return (c >= u'a' && c <= u'z') ? char(c - 32) : char(c);
}

bool isBlank(QStringView s)
{
    for (QChar c : s)
        if (!c.isSpace())
            return false;
    return true;
}

// A decimal number kept as its significant digits: value = 0.d1d2d3... x 10^exp.
// Only the first kMaxDigits digits are kept; sticky says whether a non-zero
// digit was dropped beyond them (enough for exact ties at our scales).
struct Decimal
{
    // Digits are ASCII '0'..'9' with no leading zeros. Example: "12,5" is digits "125" with exp 2,
    // and "0,05" is digits "5" with exp -1.
    static constexpr int kMaxDigits = 40;
    bool negative = false;
    char digits[kMaxDigits];
    int count = 0;
    qint64 exp = 0;
    bool sticky = false;

    bool isZero() const { return count == 0; }

    void stripTrailingZeros()
    {
        // Trailing zeros do not change the value, but they stay while sticky is set because the
        // dropped non-zero digits lie after them; an empty digit string resets exp so zero has a
        // single form.
        while (count > 0 && digits[count - 1] == '0' && !sticky)
            --count;
        if (count == 0)
            exp = 0;
    }

    // Keeps `decimals` fractional digits; awayFromZero rounds ties up in
    // magnitude, otherwise ties go to the even digit.
    void round(int decimals, bool awayFromZero)
    {
        if (count == 0)
            return;
        // keep is how many digits survive at this scale: 2.675 is digits "2675" with exp 1, so two
        // decimals keep 3 and look at the '5'.
        const qint64 keep = exp + decimals;
        if (keep >= count)
            return; // already exact at this scale (sticky digits lie far beyond)
        // The value is below a tenth of the last kept place, so it rounds to zero under either
        // rule, e.g. 0.0004 at two decimals.
        if (keep < 0) {
            count = 0;
            exp = 0;
            sticky = false;
            return;
        }
        // keep may be 0 here: 0.005 at two decimals has only its '5' as next; ties to even give
        // zero, while away from zero carries into a new digit and gives 0.01.
        const char next = digits[keep];
        bool restNonZero = sticky;
        for (int i = int(keep) + 1; i < count && !restNonZero; ++i)
            restNonZero = digits[i] != '0';
        bool up;
        if (awayFromZero) {
            up = next >= '5';
        } else {
            // For ties to even the parity comes from the last kept digit; with no kept digit it
            // counts as even.
            const bool prevOdd = keep > 0 && ((digits[keep - 1] - '0') & 1);
            up = next > '5' || (next == '5' && (restNonZero || prevOdd));
        }
        count = int(keep);
        sticky = false;
        if (up) {
            int i = count - 1;
            // Carry through trailing nines: 9.995 at two decimals turns "999" into zeros and
            // becomes digits "1" with exp 2, that is 10.
            while (i >= 0 && digits[i] == '9') {
                digits[i] = '0';
                --i;
            }
            if (i >= 0) {
                ++digits[i];
            } else {
                // 0.999.. became 1.000..: one more integer digit
                digits[0] = '1';
                count = 1;
                ++exp;
            }
        }
        // Drops zeros left by a carry: 1.295 at two decimals becomes "130", stored as "13".
        stripTrailingZeros();
    }

    // The value scaled by 10^decimals as an integer (the digits beyond are
    // dropped; call round() first). False on overflow.
    bool toScaled(int decimals, qint64 &out) const
    {
        out = 0;
        if (count == 0)
            return true;
        // Digits before the point of the scaled value; more than 19 cannot fit in qint64. Digits
        // past intDigits are dropped, and missing ones count as zero.
        const qint64 intDigits = exp + decimals;
        if (intDigits > 19)
            return false;
        quint64 v = 0;
        for (qint64 i = 0; i < intDigits; ++i) {
            const int d = i < count ? digits[i] - '0' : 0;
            if (v > (std::numeric_limits<quint64>::max() - d) / 10)
                return false;
            v = v * 10 + d;
        }
        // The magnitude must fit qint64, so the magnitude of the most negative qint64 also returns
        // false.
        if (v > quint64(std::numeric_limits<qint64>::max()))
            return false;
        out = negative ? -qint64(v) : qint64(v);
        return true;
    }
};

// Reads [+|-]digits[sep digits][(e|E)[+|-]digits] surrounded by optional
// blanks. sep2 is a second accepted separator (0 for none).
bool parseDecimal(QStringView s, char16_t sep, char16_t sep2, Decimal &d)
{
    qsizetype i = 0, n = s.size();
    while (i < n && s[i].isSpace())
        ++i;
    while (n > i && s[n - 1].isSpace())
        --n;
    if (i < n && (s[i] == u'-' || s[i] == u'+')) {
        d.negative = s[i] == u'-';
        ++i;
    }
    bool anyDigit = false, afterPoint = false;
    for (; i < n; ++i) {
        const char16_t c = s[i].unicode();
        if (c >= u'0' && c <= u'9') {
            anyDigit = true;
            // Leading zeros are not stored; after the separator each one lowers exp, which places
            // the first stored digit.
            if (d.count == 0 && c == u'0') {
                if (afterPoint)
                    --d.exp;
                continue;
            }
            // Past 40 digits only sticky remembers a non-zero digit, while whole digits still
            // raise exp so the magnitude stays right.
            if (d.count < Decimal::kMaxDigits)
                d.digits[d.count++] = char(c);
            else if (c != u'0')
                d.sticky = true;
            if (!afterPoint)
                ++d.exp;
        } else if (!afterPoint && (c == sep || (sep2 && c == sep2))) {
            afterPoint = true;
        } else {
            break;
        }
    }
    if (!anyDigit)
        return false;
    if (i < n) {
        if (s[i] != u'e' && s[i] != u'E')
            return false;
        ++i;
        bool negExp = false;
        if (i < n && (s[i] == u'-' || s[i] == u'+')) {
            negExp = s[i] == u'-';
            ++i;
        }
        if (i == n)
            return false;
        qint64 e = 0;
        for (; i < n; ++i) {
            const char16_t c = s[i].unicode();
            if (c < u'0' || c > u'9')
                return false;
            // Exponent digits stop growing near a million, so huge exponents cannot overflow; such
            // values later fail toScaled or round to zero.
            if (e < 1000000)
                e = e * 10 + (c - u'0');
        }
        d.exp += negExp ? -e : e;
    }
    d.stripTrailingZeros();
    return true;
}

// The comma-decimal parse with its currency conversion: the amount in units of
// 1/10000, ties to even.
qint64 toCurrency(QStringView text, char16_t sep, char16_t sep2, const QString &shown)
{
    // Example: "12,345" is digits "12345" with exp 2; at four decimals nothing rounds, and
    // toScaled gives 123450 units.
    Decimal d;
    if (!parseDecimal(text, sep, sep2, d))
        badNumber(shown);
    d.round(4, false);
    qint64 units;
    if (!d.toScaled(4, units))
        badNumber(shown);
    return units;
}

QString formatAmount(qint64 units, int size)
{
    // ties away from zero on the four-decimal amount
    const int decimals = size == 1 ? 1 : 2;
    // A divisor of 1000 or 100 turns 1/10000 units into tenths or hundredths. Example: 123450
    // units at size 2 give 1234 with remainder 50, which rounds up to "12.35".
    const quint64 div = decimals == 1 ? 1000 : 100;
    const bool negative = units < 0;
    quint64 mag = negative ? quint64(0) - quint64(units) : quint64(units);
    quint64 q = mag / div;
    if (mag % div >= div / 2)
        ++q;
    char buf[32];
    int p = sizeof buf;
    const quint64 scale = decimals == 1 ? 10 : 100;
    quint64 frac = q % scale, whole = q / scale;
    for (int k = 0; k < decimals; ++k) {
        buf[--p] = char('0' + frac % 10);
        frac /= 10;
    }
    buf[--p] = '.';
    do {
        buf[--p] = char('0' + whole % 10);
        whole /= 10;
    } while (whole);
    // The minus sign is written only when the rounded value is non-zero, so -0.001 gives "0.00".
    if (negative && q != 0)
        buf[--p] = '-';
    return QString::fromLatin1(buf + p, sizeof buf - p);
}

// DD/MM/YYYY; years outside 1..9999 never reach here.
QString formatDate(int day, int month, int year)
{
    // Fixed width with zero padding; day and month must be below 100.
    const char16_t text[10] = {
        char16_t(u'0' + day / 10), char16_t(u'0' + day % 10), u'/',
        char16_t(u'0' + month / 10), char16_t(u'0' + month % 10), u'/',
        char16_t(u'0' + year / 1000), char16_t(u'0' + year / 100 % 10), char16_t(u'0' + year / 10 % 10),
        char16_t(u'0' + year % 10)};
    return QString(reinterpret_cast<const QChar *>(text), 10);
}

QString formatDate(const QDate &date)
{
    int y = 0, m = 0, d = 0;
    date.getDate(&y, &m, &d);
    // An invalid date, or a year that QDate holds but four digits cannot, gives the empty date.
    if (!date.isValid() || y < 1 || y > 9999)
        return QStringLiteral("00/00/0000");
    return formatDate(d, m, y);
}

struct DateParts
{
    int day = 0, month = 0, year = 0;
};

// "d/m/yyyy" with one or two digits for day and month.
bool parseBrDate(QStringView s, DateParts &out)
{
    s = s.trimmed();
    int parts[3] = {0, 0, 0};
    int lens[3] = {0, 0, 0};
    int part = 0;
    for (QChar ch : s) {
        const char16_t c = ch.unicode();
        if (c >= u'0' && c <= u'9') {
            // Four digits at most per part keeps the int from overflowing while the real widths
            // are checked below.
            if (++lens[part] > 4)
                return false;
            parts[part] = parts[part] * 10 + (c - u'0');
        } else if (c == u'/' && part < 2) {
            ++part;
        } else {
            return false;
        }
    }
    // Day and month take one or two digits and the year exactly four; year 0000 and days the month
    // lacks, such as 29/02/2023, are rejected.
    if (part != 2 || lens[0] < 1 || lens[0] > 2 || lens[1] < 1 || lens[1] > 2 || lens[2] != 4)
        return false;
    if (parts[2] < 1 || !QDate::isValid(parts[2], parts[1], parts[0]))
        return false;
    out = DateParts{parts[0], parts[1], parts[2]};
    return true;
}

QString textDate(const QString &value)
{
    if (isBlank(value))
        return QStringLiteral("00/00/0000");
    DateParts d;
    if (!parseBrDate(value, d))
        badDate(value);
    return formatDate(d.day, d.month, d.year);
}

QString cut(const QString &value, int size)
{
    if (size <= 0)
        return QString();
    if (value.size() <= size)
        return value;
    // never split a surrogate pair
    qsizetype n = size;
    // Lengths count UTF-16 units; when the last kept unit starts a surrogate pair it is dropped,
    // so the result may be one unit shorter than size.
    if (value.at(n - 1).isHighSurrogate())
        --n;
    return value.left(n);
}

QString doubleText(double v)
{
    // Fifteen significant digits give back the decimal a user typed, e.g. 0.1 rather than its
    // binary expansion; large or tiny values come out with an exponent, which parseDecimal reads.
    return QString::number(v, 'g', 15);
}

QString variantText(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::QDate:
        return formatDate(value.toDate());
    case QMetaType::QDateTime: {
        const QDateTime dt = value.toDateTime();
        if (!dt.isValid())
            return QString();
        if (dt.time() == QTime(0, 0))
            return formatDate(dt.date());
        return formatDate(dt.date()) + QLatin1Char(' ') + dt.time().toString(QStringLiteral("hh:mm:ss"));
    }
    case QMetaType::Double:
    case QMetaType::Float:
        return doubleText(value.toDouble());
    default:
        return value.toString();
    }
}

} // namespace

QString FormataCampo(const QString &kind, const QString &value, int size)
{
    switch (kindOf(kind)) {
    case 'D':
        return textDate(value);
    case 'V':
        if (isBlank(value))
            return QStringLiteral("0.00");
        // Text amounts accept only the decimal comma; a "." ends the digits and makes the value
        // invalid.
        return formatAmount(toCurrency(value, u',', 0, value), size);
    case 'S':
        return cut(value, size);
    case 'I':
        return value.isEmpty() ? QStringLiteral("0") : value;
    default:
        return QString();
    }
}

QString FormataCampo(const QString &kind, const QVariant &value, int size)
{
    // A null value follows the text form's empty rules: "00/00/0000", "0.00", an empty text or
    // "0".
    if (value.isNull())
        return FormataCampo(kind, QString(), size);
    switch (kindOf(kind)) {
    case 'D':
        switch (value.typeId()) {
        case QMetaType::QDate:
            return formatDate(value.toDate());
        case QMetaType::QDateTime:
            return formatDate(value.toDateTime().date());
        case QMetaType::QString:
        case QMetaType::QByteArray: {
            const QString text = value.toString();
            if (isBlank(text))
                return QStringLiteral("00/00/0000");
            DateParts parts;
            if (parseBrDate(text, parts))
                return formatDate(parts.day, parts.month, parts.year);
            // When the text is not d/m/yyyy, its first ten characters must be an ISO date, either
            // ending the text or followed by 'T' or a space, so "2024-03-05T10:00" gives
            // 05/03/2024.
            const QStringView iso = QStringView(text).trimmed();
            const QDate d = QDate::fromString(iso.left(10).toString(), Qt::ISODate);
            if (d.isValid() && (iso.size() == 10 || iso.at(10) == u'T' || iso.at(10) == u' '))
                return formatDate(d);
            badDate(text);
        }
        default:
            // badDate never returns, so no case falls through into the next kind.
            badDate(value.toString());
        }
    case 'V':
        switch (value.typeId()) {
        case QMetaType::Int:
        case QMetaType::Short:
        case QMetaType::Long:
        case QMetaType::LongLong: {
            const qint64 v = value.toLongLong();
            // Integers become 1/10000 units; the bound keeps v * 10000 inside qint64.
            if (v > std::numeric_limits<qint64>::max() / 10000 || v < std::numeric_limits<qint64>::min() / 10000)
                badNumber(value.toString());
            return formatAmount(v * 10000, size);
        }
        case QMetaType::UInt:
        case QMetaType::UShort:
        case QMetaType::ULong:
        case QMetaType::ULongLong: {
            const quint64 v = value.toULongLong();
            if (v > quint64(std::numeric_limits<qint64>::max() / 10000))
                badNumber(value.toString());
            return formatAmount(qint64(v) * 10000, size);
        }
        case QMetaType::Double:
        case QMetaType::Float: {
            const double v = value.toDouble();
            if (!std::isfinite(v))
                badNumber(value.toString());
            const QString text = doubleText(v);
            // The double is read through its 15-digit text, not its exact binary value.
            return formatAmount(toCurrency(text, u'.', 0, text), size);
        }
        case QMetaType::QString:
        case QMetaType::QByteArray: {
            const QString text = value.toString();
            if (isBlank(text))
                return QStringLiteral("0.00");
            // Database text accepts either "." or "," as the decimal separator, but only one
            // separator per value.
            return formatAmount(toCurrency(text, u'.', u',', text), size);
        }
        default:
            badNumber(value.toString());
        }
    case 'S':
        if (value.typeId() == QMetaType::QString)
            return cut(value.toString(), size); // shares the value's data
        return cut(variantText(value), size);
    case 'I': {
        const QString text = variantText(value);
        return text.isEmpty() ? QStringLiteral("0") : text;
    }
    default:
        return QString();
    }
}

const QStringList &monthItems()
{
    static const QStringList items{
        QStringLiteral("01 - JANEIRO"), QStringLiteral("02 - FEVEREIRO"), QStringLiteral("03 - MARÇO"),
        QStringLiteral("04 - ABRIL"),   QStringLiteral("05 - MAIO"),      QStringLiteral("06 - JUNHO"),
        QStringLiteral("07 - JULHO"),   QStringLiteral("08 - AGOSTO"),    QStringLiteral("09 - SETEMBRO"),
        QStringLiteral("10 - OUTUBRO"), QStringLiteral("11 - NOVEMBRO"),  QStringLiteral("12 - DEZEMBRO")};
    return items;
}

QString UltimoDiaMes(const QString &month, const QString &year, const QString &current)
{
    bool okMonth = false, okYear = false;
    const int m = month.trimmed().toInt(&okMonth);
    const int y = year.trimmed().toInt(&okYear);
    // Both texts are checked before the month is looked at, so a bad year throws even for months
    // other than February.
    if (!okMonth)
        badInteger(month);
    if (!okYear)
        badInteger(year);
    switch (m) {
    case 1: case 3: case 5: case 7: case 8: case 10: case 12:
        return QStringLiteral("31");
    case 4: case 6: case 9: case 11:
        return QStringLiteral("30");
    case 2: {
        // Gregorian rule: 1900 gives "28", while 2000 and 2024 give "29".
        const bool leap = y % 4 == 0 && (y % 100 != 0 || y % 400 == 0);
        return leap ? QStringLiteral("29") : QStringLiteral("28");
    }
    default:
        return current;
    }
}

QString SoNumeros(const QString &value)
{
    QString out;
    out.reserve(value.size());
    for (QChar c : value)
        if (c >= u'0' && c <= u'9')
            out.append(c);
    return out;
}

double Arredonda(double value, int decimals)
{
    if (!std::isfinite(value))
        return value;
    decimals = qBound(0, decimals, 18);
    char buf[40];
    // %.14e prints 15 significant digits. Example: 2.675 prints as 2.67500000000000e+00, becomes
    // digits "2675" with exp 1, rounds away from zero to "268", and is read back from "0.268e1" as
    // 2.68.
    std::snprintf(buf, sizeof buf, "%.14e", value);
    Decimal d;
    // If the printed text does not parse, the value is returned as it was.
    if (!parseDecimal(QString::fromLatin1(buf), u'.', 0, d))
        return value;
    d.round(decimals, true);
    // A result rounded to zero is returned as +0.0, without its sign.
    if (d.isZero())
        return 0.0;
    // back to text "0.<digits>e<exp>" and let the C library pick the nearest double
    QByteArray text = d.negative ? "-0." : "0.";
    text.append(d.digits, d.count);
    text.append('e');
    text.append(QByteArray::number(d.exp));
    return std::strtod(text.constData(), nullptr);
}

QString VersaoSistema()
{
    // XRBQJ_VERSION is a macro that must be defined when this file is compiled.
    return QStringLiteral(XRBQJ_VERSION);
}

} // namespace xrbqj
