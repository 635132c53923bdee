#pragma once

// Small declaration helpers shared by the layout groups (registry, planning, ...).
// Internal to the layout sources.

#include "generator/layout.h"

namespace xrbqj::generator::kit {

// A field filled by a value function and then passed through the formatter;
// a function that gives no value leaves the field without one.
LayoutField formatted(const PacketField &field, const QString &kind, int size, ValueFunction compute);

// An integer field whose source text goes through the formatter first.
LayoutField intVia(const QString &name, const QString &source, const QString &kind, int size);

LogEntry problem(const QString &resolver, const QString &message);

// A number kept as text, written with n digits and leading zeros; text that
// is not a number is left as it is.
QString padded(const QVariant &value, int digits);
LayoutField paddedField(const QString &name, int width, const QString &source);

// A law (or decree) field: the law form of a number and a year column.
LayoutField lawField(const QString &name, const QString &number, const QString &year, bool cut = true);

// Whether a code is in a column of a NORVA reference table, optionally only
// among the rows whose filterColumn holds filterValue. An integer column
// matches the code by value ("001" finds 1), as a lookup on it would.
bool referenceHas(const PacketTable &table, const QString &column, const QString &code,
                  const QString &filterColumn = {}, const QString &filterValue = {});

// The month of a Mensal run, for EXTRACT(MONTH ...) = ?.
QVariant month(const RunState &s);

} // namespace xrbqj::generator::kit
