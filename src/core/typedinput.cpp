/*
 * Reads amounts, months and years typed into forms as canonical text, or refuses them with
 * nothing. readTypedAmount takes off the sign, splits the integer part from the fraction at the
 * comma or at a lone point, has withoutThousands drop grouping points, then checks the digits and
 * the number of decimals and drops leading zeros. readTypedMonth and readTypedYear check ranges,
 * and the month is padded to two digits.
 */
#include "core/typedinput.h"

#include <QRegularExpression>

namespace xrbqj {

namespace {

bool allDigits(const QString &text)
{
    for (const QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

// "1.234.567" -> "1234567"; nothing when the points do not group by three
// (or the first group starts with a zero: "0.500" is no thousand).
std::optional<QString> withoutThousands(const QString &text)
{
    if (!text.contains(QLatin1Char('.')))
        return text;
    // The first group has one to three digits and no leading zero, then come groups of a point and
    // three digits: "12.34" and "1234.567" are refused.
    static const QRegularExpression grouped(QStringLiteral("^[1-9][0-9]{0,2}(\\.[0-9]{3})+$"));
    if (!grouped.match(text).hasMatch())
        return std::nullopt;
    return QString(text).remove(QLatin1Char('.'));
}

} // namespace

std::optional<QString> readTypedAmount(const QString &typed, int decimals)
{
    QString t = typed.trimmed();
    // Blank input gives an empty string, kept apart from a refusal.
    if (t.isEmpty())
        return QString();
    const bool negative = t.startsWith(QLatin1Char('-'));
    if (negative)
        t.remove(0, 1);

    QString integer;
    QString fraction;
    const int comma = t.indexOf(QLatin1Char(','));
    if (comma >= 0) {
        // The comma separates the decimals; points before it group thousands.
        fraction = t.mid(comma + 1);
        // One comma only, and no point after it: "1,234.5" is refused.
        if (fraction.contains(QLatin1Char(',')) || fraction.contains(QLatin1Char('.')))
            return std::nullopt;
        const auto grouped = withoutThousands(t.left(comma));
        if (!grouped)
            return std::nullopt;
        integer = *grouped;
    } else if (t.count(QLatin1Char('.')) == 1) {
        const int dot = t.indexOf(QLatin1Char('.'));
        const QString after = t.mid(dot + 1);
        // With decimals of 3 or more, "1.234" reads as 1.234 instead of 1234.
        if (after.size() == 3 && decimals < 3) {
            // "1.234": a thousand and more, as a Brazilian writes it.
            const auto grouped = withoutThousands(t);
            if (!grouped)
                return std::nullopt;
            integer = *grouped;
        } else {
            // "11.5": no comma typed, so the point stands for it.
            integer = t.left(dot);
            fraction = after;
        }
    } else {
        // Several points without a comma must all group thousands: "1.234.567" passes, "1.2.3" is
        // refused.
        const auto grouped = withoutThousands(t);
        if (!grouped)
            return std::nullopt;
        integer = *grouped;
    }
    // This refuses "," and "-", which leave both parts empty; "5," reads as 5.
    if ((integer.isEmpty() && fraction.isEmpty()) || !allDigits(integer) || !allDigits(fraction)
        || fraction.size() > decimals)
        return std::nullopt;
    while (integer.size() > 1 && integer.startsWith(QLatin1Char('0')))
        integer.remove(0, 1);
    // ",5" arrives with no integer part and becomes "0.5".
    if (integer.isEmpty())
        integer = QStringLiteral("0");
    QString out = integer;
    if (!fraction.isEmpty())
        out += QLatin1Char('.') + fraction;
    // The zero test runs on the text: "-0,00" has no digit from 1 to 9 and comes back as "0.00",
    // without the sign.
    const bool zero = !out.contains(QRegularExpression(QStringLiteral("[1-9]")));
    return negative && !zero ? QLatin1Char('-') + out : out;
}

QString typedAmountHint()
{
    return QStringLiteral("Digite o valor com vírgula antes dos centavos e, se quiser, ponto nos milhares: 1.234,56");
}

std::optional<QString> readTypedMonth(const QString &typed, const QStringList &specials)
{
    const QString t = typed.trimmed();
    // Specials are matched on the trimmed text before any digit check, so a code such as "99"
    // passes although it is out of range.
    if (specials.contains(t))
        return t;
    if (t.isEmpty() || t.size() > 2 || !allDigits(t))
        return std::nullopt;
    const int month = t.toInt();
    if (month < 1 || month > 12)
        return std::nullopt;
    // "3" and "03" both give "03".
    return QStringLiteral("%1").arg(month, 2, 10, QLatin1Char('0'));
}

std::optional<QString> readTypedYear(const QString &typed)
{
    const QString t = typed.trimmed();
    if (t.size() != 4 || !allDigits(t))
        return std::nullopt;
    const int year = t.toInt();
    if (year < 1900 || year > 2099)
        return std::nullopt;
    return t;
}

} // namespace xrbqj
