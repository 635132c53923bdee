/*
 * Helpers for layout definitions: they build parameterized SQL fragments tied to the run's month
 * and year, wrap value functions into formatted or conditional layout fields, zero-pad integer
 * text, and look up codes in reference tables. The field builders return Computed fields whose
 * lambdas capture their arguments by value and run later, once per row. The numeric helpers fail
 * in different ways: padded returns bad input unchanged, while integerPadded and integerOf throw
 * ConversionError.
 */
#include "generator/layouts/layoutkit.h"

#include "core/errors.h"
#include "core/formatter.h"
#include "generator/runstate.h"

namespace xrbqj::generator::kit {

using namespace Qt::Literals::StringLiterals;

SqlText bind(const QVariant &value)
{
    return SqlText{u"?"_s, {value}};
}

SqlText monthIs(const QString &column, const RunState &s, const QString &op)
{
    // Column and operator are spliced in as text; only the month number travels as a bound
    // parameter.
    return SqlText{u"EXTRACT(MONTH FROM %1) %2 ?"_s.arg(column, op), {s.mesNumber()}};
}

QString yearIs(const QString &column, const QString &op)
{
    // The year is not bound: kExercicio is appended as literal text, so the result is a plain
    // QString.
    return u"EXTRACT(YEAR FROM %1) %2 "_s.arg(column, op) + kExercicio;
}

SqlText inMonth(const QString &column, const RunState &s)
{
    return monthIs(column, s) + u" AND "_s + yearIs(column);
}

QDate firstOfYear(const RunState &s)
{
    return QDate(s.anoNumber(), 1, 1);
}

QString accountTypeCase(const QString &alias)
{
    // Maps the account prefix to a type code: 3114 gives '1', 3112 or 3113 gives '3', 3121 gives
    // '4', and any other prefix falls back to '3'.
    return u"CASE WHEN %1.BALCO LIKE '3114%' THEN '1' WHEN (%1.BALCO LIKE '3112%' OR (%1.BALCO LIKE '3113%')) THEN '3' "
           "WHEN %1.BALCO LIKE '3121%' THEN '4' ELSE '3' END"_s.arg(alias);
}

LayoutField formatted(const PacketField &field, const QString &kind, int size, ValueFunction compute)
{
    return Computed(field, [kind, size, compute = std::move(compute)](const RowView &row) {
        const QVariant v = compute(row);
        // A null result passes through unformatted, so a missing value stays distinguishable from
        // a formatted empty one.
        return v.isNull() ? v : QVariant(FormataCampo(kind, v, size));
    });
}

LayoutField intVia(const QString &name, const QString &source, const QString &kind, int size)
{
    return LayoutField{i4(name), source, kind, size, {}};
}

LayoutField constant(const PacketField &field, const QString &text)
{
    return Computed(field, [text](const RowView &) { return QVariant(text); });
}

LayoutField digitsField(const QString &name, int width, const QString &source)
{
    // The source text is reduced to digits by SoNumeros before formatting at the given width.
    return formatted(str(name, width), u"S"_s, width, [source](const RowView &row) { return QVariant(SoNumeros(row.srcText(source))); });
}

LogEntry problem(const QString &resolver, const QString &message)
{
    return LogEntry{resolver, message, false};
}

QString padded(const QVariant &value, int digits)
{
    const QString text = value.toString().trimmed();
    bool ok = false;
    const qlonglong n = text.toLongLong(&ok);
    // Non-integer text comes back trimmed but unpadded, e.g. "12a" stays "12a", while " 7" with 3
    // digits becomes "007".
    if (!ok)
        return text;
    return QString::number(n).rightJustified(digits, u'0');
}

QString integerPadded(const QVariant &value, int digits)
{
    const QString text = value.isNull() ? QString() : value.toString().trimmed();
    bool ok = false;
    const qlonglong n = text.toLongLong(&ok);
    // Null or empty input also fails to parse and throws; the message quotes at most 60
    // characters.
    if (!ok)
        throw ConversionError(u"'%1' não é um número inteiro válido"_s.arg(text.left(60)));
    // The magnitude is padded and the sign added afterwards, so -42 with 5 digits gives "-00042",
    // and the sign does not count toward the width.
    const QString digitsText = QString::number(n < 0 ? -n : n).rightJustified(digits, u'0');
    return n < 0 ? u'-' + digitsText : digitsText;
}

LayoutField paddedField(const QString &name, int width, const QString &source)
{
    return formatted(str(name, width), u"S"_s, width,
                     [source, width](const RowView &row) { return QVariant(padded(row.src(source), width)); });
}

qlonglong integerOf(const QVariant &value)
{
    const QString text = value.isNull() ? QString() : value.toString().trimmed();
    // Empty or null input yields 0 instead of throwing, unlike integerPadded.
    if (text.isEmpty())
        return 0;
    bool ok = false;
    const qlonglong n = text.toLongLong(&ok);
    if (!ok)
        throw ConversionError(u"'%1' não é um número inteiro válido"_s.arg(text));
    return n;
}

QString zeros(qlonglong n, int digits)
{
    const QString text = QString::number(n < 0 ? -n : n).rightJustified(digits, u'0');
    return n < 0 ? u'-' + text : text;
}

LayoutField writtenWhen(const PacketField &field, const QString &kind, int size, const QString &source,
                        std::function<bool(const RowView &)> when)
{
    return Computed(field, [kind, size, source, when = std::move(when)](const RowView &row) {
        // When the predicate is false the field is null.
        return when(row) ? QVariant(FormataCampo(kind, row.src(source), size)) : QVariant();
    });
}

LayoutField lawField(const QString &name, const QString &number, const QString &year, bool cut)
{
    ValueFunction f = [number, year](const RowView &row) { return QVariant(lawForm(row.src(number), row.src(year))); };
    // cut only decides whether the lawForm result is passed through FormataCampo at width 10.
    return cut ? formatted(str(name, 10), u"S"_s, 10, std::move(f)) : Computed(str(name, 10), std::move(f));
}

bool referenceHas(const PacketTable &table, const QString &column, const QString &code,
                  const QString &filterColumn, const QString &filterValue)
{
    const int c = table.fieldIndex(column);
    if (c < 0)
        throw Error(u"Campo %1 não encontrado na tabela do Norva"_s.arg(column));
    int f = -1;
    if (!filterColumn.isEmpty()) {
        f = table.fieldIndex(filterColumn);
        if (f < 0)
            throw Error(u"Campo %1 não encontrado na tabela do Norva"_s.arg(filterColumn));
    }
    bool numeric = false;
    // Numeric fallback: for a non-null cell in an Integer column, code "007" also matches a cell
    // reading "7".
    const qlonglong number = code.toLongLong(&numeric);
    const bool integerColumn = table.fields().at(c).type == FieldType::Integer;
    for (int r = 0; r < table.rowCount(); ++r) {
        // The filter compares the cell text exactly.
        if (f >= 0 && table.text(r, f) != filterValue)
            continue;
        const QString v = table.text(r, c);
        if (v == code)
            return true;
        if (numeric && integerColumn && !table.isNull(r, c) && v.toLongLong() == number)
            return true;
    }
    return false;
}

QString key(std::initializer_list<QString> parts)
{
    QString out;
    for (const QString &p : parts) {
        out += p;
        // A separator follows every part, the last one included, so ("a","bc") and ("ab","c") give
        // different keys; an empty list gives an empty string.
        out += QChar(0x1f);
    }
    return out;
}

} // namespace xrbqj::generator::kit
