#pragma once

// Small declaration helpers shared by the layout groups (registry, planning, ...).
// Internal to the layout sources. A layout reads like this:
//
//   const LayoutRegistrar contaBancariaInativa{LayoutSpec{
//       .exporter = u"CONTA_BANCARIA_INATIVA"_s, // file, table and log names follow from it
//       .fields = {S(u"BCO_Codigo"_s, 3, u"BCO_CODIGO"_s), D(u"CCBCOI_DataInativacao"_s, u"DATA"_s), ...},
//       .query = [](const RunState &s) {
//           return u"SELECT ... FROM DESCON A WHERE "_s + inMonth(u"A.DATA_ENCERRA"_s, s);
//       },
//       .byEntity = true,
//       .checks = {[](const RowView &row) -> QList<LogEntry> { ... }},
//   }};
//
// Run values enter a query only through the pieces below (bind, monthIs,
// inMonth), never written into its text. A layout whose rows do not come
// from one query declares .produce and fills its rows by field name.

#include "generator/layout.h"

#include <QDate>

namespace xrbqj::generator::kit {

// ---- SQL pieces. A piece that compares with a run value carries the value
// it binds; put queries together with + (layout.h).

// The exercise year as the queries read it from the accounting database.
inline const QString kExercicio = QStringLiteral("(SELECT CADCLI.MEXER FROM CADCLI)");

// A run value bound where the piece stands: "?".
SqlText bind(const QVariant &value);

// "EXTRACT(MONTH FROM column) = ?" with the run's month bound; op compares
// otherwise ("<=": up to the month, "<": before it).
SqlText monthIs(const QString &column, const RunState &s, const QString &op = QStringLiteral("="));

// "EXTRACT(YEAR FROM column) = (SELECT CADCLI.MEXER FROM CADCLI)"; op as above.
QString yearIs(const QString &column, const QString &op = QStringLiteral("="));

// Both: the run's month of the exercise year.
SqlText inMonth(const QString &column, const RunState &s);

// 1 January of the exercise year (Carga Inicial and Orçamento compare with it).
QDate firstOfYear(const RunState &s);

// The kind of a bank account of the accounting system from its BALCO under
// the given alias: "CASE ... END" giving '1', '3' or '4'.
QString accountTypeCase(const QString &alias);

// ---- Fields.

// A field filled by a value function and then passed through the formatter;
// a function that gives no value leaves the field without one.
LayoutField formatted(const PacketField &field, const QString &kind, int size, ValueFunction compute);

// An integer field whose source text goes through the formatter first.
LayoutField intVia(const QString &name, const QString &source, const QString &kind, int size);

// A field that always holds the same text.
LayoutField constant(const PacketField &field, const QString &text);

// Only the digits of a source column (agency codes), cut to the width.
LayoutField digitsField(const QString &name, int width, const QString &source);

LogEntry problem(const QString &resolver, const QString &message);

// A number kept as text, written with n digits and leading zeros; text that
// is not a number is left as it is.
QString padded(const QVariant &value, int digits);
LayoutField paddedField(const QString &name, int width, const QString &source);
// The same for numbers that must be whole: text that does not read as an
// integer (an empty text included) throws ConversionError, which ends the run.
QString integerPadded(const QVariant &value, int digits);

// A code kept as text read as a whole number, as the exporters read document
// numbers ("0012" gives 12). A missing or blank value reads as 0; any other
// text that is not a whole number throws ConversionError naming it, which
// ends the run.
qlonglong integerOf(const QVariant &value);

// n with the given number of digits and leading zeros, as a format of zeros
// writes it (12 with 5 digits: "00012").
QString zeros(qlonglong n, int digits);

// A source column through the formatter, written only when the row meets the
// condition; a missing value is then written in the formatter's empty form.
LayoutField writtenWhen(const PacketField &field, const QString &kind, int size, const QString &source,
                        std::function<bool(const RowView &)> when);

// A law (or decree) field: the law form of a number and a year column.
LayoutField lawField(const QString &name, const QString &number, const QString &year, bool cut = true);

// Whether a code is in a column of a NORVA reference table, optionally only
// among the rows whose filterColumn holds filterValue. An integer column
// matches the code by value ("001" finds 1), as a lookup on it would.
bool referenceHas(const PacketTable &table, const QString &column, const QString &code,
                  const QString &filterColumn = {}, const QString &filterValue = {});

// Values joined into one key (uniqueKey).
QString key(std::initializer_list<QString> parts);

} // namespace xrbqj::generator::kit
