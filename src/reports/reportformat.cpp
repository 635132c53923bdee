/*
 * Turns report values into the Brazilian-style text the printed report shows. formatValue
 * dispatches on the QVariant's type: dates and times go to formatDateTime, numbers go to
 * formatNumber when the pattern is numeric (isDatePattern decides), and strings are right-trimmed.
 * When a pattern is given, a string is first parsed as an ISO or dd/mm/yyyy date or as a
 * dot-decimal number, then formatted. formatNumber picks one of the positive;negative;zero
 * sections and hands it to formatSection, which rounds half away from zero to the pattern's
 * decimals and writes '.' for thousands and ',' for decimals. Month and weekday names come from
 * the fixed Portuguese tables below.
 */
#include "reports/reportformat.h"

#include <QLocale>
#include <QRegularExpression>
#include <QStringList>
#include <QTime>
#include <cmath>

namespace xrbqj {

namespace {

// Indexed by month - 1 through monthNamePt; both weekday tables are indexed by QDate::dayOfWeek()
// - 1, Monday first.
const char *const kMonths[] = {"janeiro", "fevereiro", "março", "abril", "maio", "junho",
                               "julho", "agosto", "setembro", "outubro", "novembro", "dezembro"};
const char *const kDaysLong[] = {"segunda-feira", "terça-feira", "quarta-feira", "quinta-feira",
                                 "sexta-feira", "sábado", "domingo"};
const char *const kDaysShort[] = {"seg", "ter", "qua", "qui", "sex", "sáb", "dom"};

// Splits a pattern on ';' outside quotes.
QStringList sections(const QString &pattern)
{
    QStringList out;
    QString cur;
    QChar quote;
    // Quote characters stay in the section text so formatSection can still tell literals from
    // placeholders, and a ';' inside quotes does not split. An empty pattern yields one empty
    // section; "0;;" yields three, the last two empty.
    for (QChar c : pattern) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == u'\'' || c == u'"') {
            quote = c;
        } else if (c == u';') {
            out << cur;
            cur.clear();
            continue;
        }
        cur += c;
    }
    out << cur;
    return out;
}

// Only these four characters form the numeric core; every other character becomes prefix or suffix
// text.
bool isPlaceholder(QChar c) { return c == u'0' || c == u'#' || c == u'.' || c == u','; }

QString formatSection(double value, const QString &section)
{
    // Prefix and suffix are the literals around the run of placeholders.
    QString prefix, suffix, core;
    int state = 0; // 0 prefix, 1 core, 2 suffix
    QChar quote;
    // Example "R$ #,##0.00 un": "R$ " is the prefix, "#,##0.00" the core and " un" the suffix.
    // Once the suffix has started, later placeholders are copied as literal text, and a quote
    // after the core also starts the suffix.
    for (QChar c : section) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            else
                (state == 0 ? prefix : suffix) += c;
            continue;
        }
        if (c == u'\'' || c == u'"') {
            quote = c;
            if (state == 1)
                state = 2;
            continue;
        }
        if (isPlaceholder(c) && state < 2) {
            // a lone "," before the digits (as in "R$,0.00") only asks for grouping
            state = 1;
            core += c;
        } else if (state == 0) {
            prefix += c;
        } else {
            state = 2;
            suffix += c;
        }
    }
    // A core made only of separators prints no number at all, just the literals.
    if (core.isEmpty() || (!core.contains(u'0') && !core.contains(u'#')))
        return prefix + suffix;

    const int point = core.indexOf(u'.');
    const QString intPart = point < 0 ? core : core.left(point);
    const QString decPart = point < 0 ? QString() : core.mid(point + 1);
    // For "#,##0.00": intPart "#,##0", decPart "00", grouping on, minInt 1, minDec 2, maxDec 2.
    const bool grouping = intPart.contains(u',') || decPart.contains(u',');
    const int minInt = int(intPart.count(u'0'));
    const int minDec = int(decPart.count(u'0'));
    const int maxDec = int(decPart.count(u'0') + decPart.count(u'#'));

    const double scale = std::pow(10.0, maxDec);
    const double scaled = std::fabs(value) * scale;
    // Rounds the magnitude half up. The relative nudge lets a value stored just below a half still
    // round up: 1.005 at two decimals scales to 100.49999…, which with the nudge floors to 101.
    const qint64 units = qint64(std::floor(scaled + 0.5 + scaled * 1e-12));
    QString digits = QString::number(units);
    // Left-pads so at least one integer digit remains: 0.05 with "0.00" gives units 5, digits
    // "005", ip "0", dp "05".
    if (digits.size() <= maxDec)
        digits = QString(maxDec - digits.size() + 1, u'0') + digits;
    QString ip = digits.left(digits.size() - maxDec);
    QString dp = digits.right(maxDec);
    // Optional '#' decimals drop trailing zeros down to the count of '0' decimals: 2.5 with "0.0#"
    // gives dp "50" trimmed to "5", printing "2,5".
    while (dp.size() > minDec && dp.endsWith(u'0'))
        dp.chop(1);
    // Leading zeros are removed, then the '0' placeholders restore the minimum. With "#.##" a
    // value below one keeps no integer digit, so 0.5 prints ",5".
    ip.remove(QRegularExpression(QStringLiteral("^0+")));
    if (ip.size() < minInt)
        ip = QString(minInt - ip.size(), u'0') + ip;
    // Inserts a dot every three digits from the right: "1234" becomes "1.234" and "1234567"
    // becomes "1.234.567".
    if (grouping) {
        for (int i = int(ip.size()) - 3; i > 0; i -= 3)
            ip.insert(i, u'.');
    }
    QString out = ip;
    if (!dp.isEmpty())
        out += u',' + dp;
    return prefix + out + suffix;
}

} // namespace

// Returns an empty string for a month outside 1..12.
QString monthNamePt(int month)
{
    if (month < 1 || month > 12)
        return QString();
    return QString::fromUtf8(kMonths[month - 1]);
}

QString formatNumber(double value, const QString &pattern)
{
    const QStringList parts = sections(pattern);
    // The zero section is used only for an exact 0.0, and the negative section for any value below
    // zero; an empty or absent section falls back to the first. formatSection works on the
    // magnitude, so a negative section shows a minus sign only if it holds one as literal text.
    if (value == 0.0 && parts.size() >= 3 && !parts.at(2).isEmpty())
        return formatSection(0.0, parts.at(2));
    if (value < 0 && parts.size() >= 2 && !parts.at(1).isEmpty())
        return formatSection(value, parts.at(1));
    // With a single section the sign is added here, in front of any prefix: -1234.5 with "R$,0.00"
    // gives "-R$1.234,50".
    QString s = formatSection(value, parts.at(0));
    // no minus sign on a value that rounds to zero
    if (value < 0 && s.contains(QRegularExpression(QStringLiteral("[1-9]"))))
        s.prepend(u'-');
    return s;
}

QString formatDateTime(const QDateTime &value, const QString &pattern)
{
    // An invalid date-time prints as empty text.
    if (!value.isValid())
        return QString();
    const QDate d = value.date();
    const QTime t = value.time();
    QString out;
    bool afterHour = false;
    for (int i = 0; i < pattern.size();) {
        const QChar c = pattern.at(i);
        // Quoted text is copied without its quotes; an unclosed quote copies the rest of the
        // pattern.
        if (c == u'\'' || c == u'"') {
            const int end = pattern.indexOf(c, i + 1);
            const int stop = end < 0 ? int(pattern.size()) : end;
            out += pattern.mid(i + 1, stop - i - 1);
            i = stop + 1;
            continue;
        }
        // Letters are matched case-insensitively, and the length of a run picks the form: "d"
        // gives 5, "dd" gives 05, "ddd" the short weekday, four or more the long weekday.
        const QChar lc = c.toLower();
        int run = 1;
        while (i + run < pattern.size() && pattern.at(i + run).toLower() == lc)
            ++run;
        // Zero-pads to two digits, as in 05.
        auto two = [](int v) { return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0')); };
        if (lc == u'd') {
            if (run == 1) out += QString::number(d.day());
            else if (run == 2) out += two(d.day());
            else if (run == 3) out += QString::fromUtf8(kDaysShort[d.dayOfWeek() - 1]);
            else out += QString::fromUtf8(kDaysLong[d.dayOfWeek() - 1]);
        } else if (lc == u'm') {
            // An "m" or "mm" right after an hour, with only ':' or ' ' between, means minutes:
            // "hh:mm" prints the minute, while "dd/mm" prints the month. Three or more m's always
            // print the month name.
            if (afterHour && run <= 2) {
                out += run == 1 ? QString::number(t.minute()) : two(t.minute());
            } else if (run == 1) out += QString::number(d.month());
            else if (run == 2) out += two(d.month());
            else if (run == 3) out += monthNamePt(d.month()).left(3);
            else out += monthNamePt(d.month());
        } else if (lc == u'y') {
            // Up to two y's print the last two digits (2012 gives "12"); three or more print the
            // full year.
            out += run <= 2 ? two(d.year() % 100) : QString::number(d.year());
        } else if (lc == u'h') {
            out += run == 1 ? QString::number(t.hour()) : two(t.hour());
            // The hour branch sets the flag and skips the reset below, so the next run still sees
            // it.
            afterHour = true;
            i += run;
            continue;
        } else if (lc == u'n') {
            out += run == 1 ? QString::number(t.minute()) : two(t.minute());
        } else if (lc == u's') {
            out += run == 1 ? QString::number(t.second()) : two(t.second());
        } else if (lc == u'z') {
            // Three or more z's pad the milliseconds to three digits; fewer print them unpadded.
            out += run >= 3 ? QStringLiteral("%1").arg(t.msec(), 3, 10, QLatin1Char('0')) : QString::number(t.msec());
        } else {
            // Any other character, such as '/', is copied as many times as it repeats.
            out += QString(run, c);
        }
        // Only ':' and ' ' keep the after-hour state, so "hh mm" still reads minutes but "hh-mm"
        // prints the month.
        if (lc != u':' && lc != u' ')
            afterHour = false;
        i += run;
    }
    return out;
}

namespace {

// A pattern is a date pattern only when it has a date or time letter outside quotes and no '0' or
// '#' there: "dd/mm/yyyy" is one, "#,##0.00" is not.
bool isDatePattern(const QString &pattern)
{
    QChar quote;
    bool dateLetters = false;
    for (QChar c : pattern) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            continue;
        }
        if (c == u'\'' || c == u'"') {
            quote = c;
            continue;
        }
        if (c == u'0' || c == u'#')
            return false;
        if (QStringLiteral("dmyhnsDMYHNS").contains(c))
            dateLetters = true;
    }
    return dateLetters;
}

// Strips trailing whitespace only; leading blanks are kept.
QString trimRight(QString s)
{
    int n = int(s.size());
    while (n > 0 && s.at(n - 1).isSpace())
        --n;
    s.truncate(n);
    return s;
}

QString plainNumber(double v)
{
    // Shortest text that reads back as the same double, with a decimal comma and no grouping:
    // 1234.5 becomes "1234,5".
    QString s = QString::number(v, 'f', QLocale::FloatingPointShortest);
    s.replace(u'.', u',');
    return s;
}

} // namespace

QString formatValue(const QVariant &value, const QString &pattern)
{
    // An invalid or null value prints as empty text.
    if (!value.isValid() || value.isNull())
        return QString();
    const int type = value.metaType().id();
    switch (type) {
    case QMetaType::QDate:
        // Without a pattern a date prints as dd/MM/yyyy; with one, it is formatted as that day at
        // midnight.
        return pattern.isEmpty() ? value.toDate().toString(QStringLiteral("dd/MM/yyyy"))
                                 : formatDateTime(value.toDate().startOfDay(), pattern);
    case QMetaType::QDateTime: {
        const QDateTime dt = value.toDateTime();
        if (!pattern.isEmpty())
            return formatDateTime(dt, pattern);
        // A date-time at exactly midnight shows the date alone.
        return dt.time() == QTime(0, 0) ? dt.toString(QStringLiteral("dd/MM/yyyy"))
                                        : dt.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
    }
    case QMetaType::QTime:
        return pattern.isEmpty() ? value.toTime().toString(QStringLiteral("hh:mm:ss"))
                                 : formatDateTime(QDateTime(QDate(1899, 12, 30), value.toTime()), pattern);
    case QMetaType::Double:
    case QMetaType::Float:
        // A number given a date-only pattern ignores the pattern and prints its default form.
        if (!pattern.isEmpty() && !isDatePattern(pattern))
            return formatNumber(value.toDouble(), pattern);
        return plainNumber(value.toDouble());
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
        if (!pattern.isEmpty() && !isDatePattern(pattern))
            return formatNumber(value.toDouble(), pattern);
        // Integers without a numeric pattern print as plain digits, with no thousands dots.
        return value.toString();
    case QMetaType::QByteArray:
        return QString(); // blobs are pictures, not text
    default:
        break;
    }
    // Every other type, strings included, goes through its text form.
    QString text = trimRight(value.toString());
    if (pattern.isEmpty())
        return text;
    if (isDatePattern(pattern)) {
        // Tries ISO first, then dd/MM/yyyy; text matching neither is returned unchanged.
        QDateTime dt = QDateTime::fromString(text, Qt::ISODate);
        if (!dt.isValid())
            dt = QDate::fromString(text, QStringLiteral("dd/MM/yyyy")).startOfDay();
        return dt.isValid() ? formatDateTime(dt, pattern) : text;
    }
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok); // database numerics arrive as "1234.50"
    // Text that does not read as a number is printed as it stands, and the pattern is ignored.
    return ok ? formatNumber(v, pattern) : text;
}

} // namespace xrbqj
