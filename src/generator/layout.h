#pragma once

#include "core/datapacket.h"
#include "core/errors.h"
#include "generator/runstate.h"
#include "generator/sourcetable.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>

#include <functional>

namespace xrbqj {
class Database;
}

namespace xrbqj::generator {

class Frame;

// A source query: the SQL text as the layout writes it, with "?" where a value
// of the run (month, day, year, Tempestivos date, entity) is bound.
struct SqlText
{
    QString text;
    QVariantList values;
    bool isEmpty() const { return text.isEmpty(); }
};

// Queries are put together from pieces that carry their own bound values
// (layoutkit.h), so a "?" and its value always travel together.
SqlText &operator+=(SqlText &a, const SqlText &b);
SqlText &operator+=(SqlText &a, const QString &text);
SqlText operator+(SqlText a, const SqlText &b);
SqlText operator+(SqlText a, const QString &text);
SqlText operator+(const QString &text, const SqlText &b);

// One problem a check found in a row. A notice ("Indicativo: ...") is shown in
// the log but does not mark the file or the run as having errors.
struct LogEntry
{
    QString resolver; // "Como Resolver"
    QString message;  // "Descrição do Erro"
    bool notice = false;
};

// The row in hand, as value functions and checks see it: the source row and
// the layout row filled so far (fields are filled in declaration order).
struct RowView
{
    const SourceTable &source;
    int sourceRow;
    const PacketTable &table;
    int tableRow;       // -1 before the row is appended (acceptRow, uniqueKey)
    int recordNumber;   // 1-based, in the filtered result (a producer's rows: their position)
    const RunState &state;
    Frame &frame;

    QVariant src(const QString &column) const { return source.value(sourceRow, column); }
    // A column without value reads as empty text (a null number would
    // otherwise read as "0").
    QString srcText(const QString &column) const
    {
        const QVariant v = src(column);
        return v.isNull() ? QString() : v.toString();
    }
    // The value assigned to a layout field, trimmed.
    QString text(const QString &field) const;
};

// A source value a row cannot be written with (not a number, not a date):
// the reason as the formatter gives it, and where it was met. It ends the run
// as any error does, saying where.
class RowValueError : public ConversionError
{
public:
    RowValueError(const QString &reason, const QString &layout, int record, const QString &column);
    const QString &reason() const { return m_reason; }
    const QString &layout() const { return m_layout; } // the layout's log name
    int record() const { return m_record; }
    const QString &column() const { return m_column; } // empty when not known

private:
    QString m_reason, m_layout, m_column;
    int m_record;
};

using ValueFunction = std::function<QVariant(const RowView &)>;
using RowCheck = std::function<QList<LogEntry>(const RowView &)>;

// How one field of the layout table is filled: a source column through the
// field formatter (kind "S", "V", "D" or "I" with a size), a source column
// assigned as it is (integer fields: empty kind), a value function, or nothing.
struct LayoutField
{
    PacketField field;
    QString source;
    QString kind;
    int size = 0;
    ValueFunction compute;
};

// Field declarations, in the order the layout tables list them.
LayoutField S(const QString &name, int width, const QString &source, int size = -1);  // size defaults to width
LayoutField V(const QString &name, int width, const QString &source, int size = 2);
LayoutField D(const QString &name, const QString &source, int width = 10);
LayoutField I(const QString &name, int width, const QString &source, int size = 0);
LayoutField Int(const QString &name, const QString &source);                          // integer field
LayoutField Computed(const PacketField &field, ValueFunction compute);
LayoutField Unfilled(const PacketField &field);

class LayoutRows;

// A layout exporter, declared. The generic writer (Frame::runLayout) does the
// rest: announce the file, reset the table, load the reference tables, run the
// query, fill and check every row, save the file.
//
// Names: the file is the exporter's name + ".XML" (the few files the court
// named otherwise are listed once, in layoutFileName); the layout table is
// the exporter's name in mixed case ("CONTA_BANCARIA" -> "Conta_Bancaria")
// unless `table` spells it otherwise; the log rows carry the table's name
// unless `log` says otherwise.
struct LayoutSpec
{
    QString exporter;   // "LOA"; the name the delivery orders use
    QString table;      // only when not the exporter's name in mixed case ("LOA")
    QString log;        // only when not the table's name ("Transferencia")
    QList<LayoutField> fields;
    std::function<SqlText(const RunState &)> query; // unset or empty text: no rows
    bool byEntity = false;                          // keep only the rows of the run's entity
    QStringList norvaTables;                        // reference tables loaded first ("banco")
    std::function<bool(const RowView &)> acceptRow; // rows it refuses are skipped without a log row
    // Of the rows with the same key only the first is written; the others are
    // skipped without a log row.
    std::function<QString(const RowView &)> uniqueKey;
    QList<RowCheck> checks;
    // Layouts whose rows come from no single source query: the producer adds
    // the rows itself, by field name, in place of the query and the field
    // declarations' sources; the writer still announces and saves the file
    // and runs the checks on every row.
    std::function<void(LayoutRows &)> produce;
    // The queries such a producer sends, for the query listing of a delivery
    // (benchmarks, support). Optional.
    std::function<QList<SqlText>(const RunState &)> listQueries;

    QString fileName() const;  // "LOA.XML"
    QString tableName() const; // "LOA", "Conta_Bancaria"
    QString logName() const;   // ARQUIVO of the log rows
    QList<PacketField> packetFields() const;
};

// The rows of a layout with a producer, filled by field name:
//   rows.append();
//   rows.set(u"FN_Codigo"_s, a.funcao);
//   if (!rows.post())
//       return; // the run was stopped
class LayoutRows
{
public:
    LayoutRows(Frame &frame, const LayoutSpec &spec, PacketTable &table);

    Frame &frame() const { return m_frame; }
    RunState &state() const;
    Database &database() const;

    // The total of the row bar.
    void expect(int rows);
    // Starts a row; every field is without value until set.
    void append();
    // A field of the row in hand. A name the layout does not declare throws
    // Error: a misspelt name must never drop a value silently.
    void set(const QString &field, const QVariant &value);
    // Ends the row in hand: the layout's checks run on it (its record number
    // is its position in the file) and the row bar advances. False once the
    // run was stopped: the producer returns at once and nothing is saved.
    bool post();

private:
    int column(const QString &field);

    Frame &m_frame;
    const LayoutSpec &m_spec;
    PacketTable &m_table;
    QHash<QString, int> m_columns;
    int m_row = -1;
};

// The file a layout writes: its exporter's name + ".XML", except the few
// layouts whose files the court named otherwise. The one list of those
// exceptions.
QString layoutFileName(const QString &exporter);
// "CONTA_BANCARIA" -> "Conta_Bancaria".
QString mixedCase(const QString &exporter);

// A query without run values.
std::function<SqlText(const RunState &)> fixedQuery(const QString &sql);

// Law form of the layout files: the number with five digits and leading
// zeros, "/", the year, cut to 10 characters (law 12 of 2011: "00012/2011").
QString lawForm(const QVariant &number, const QVariant &year);

// The law check: a non-blank law field must name a law of XRBQJ_LEI. The law
// number is the first five characters of the field. With RowEntity the law
// must belong to the row's EMPRESA, with RunEntity to the run's entity.
enum class LawScope { AnyEntity, RowEntity, RunEntity };
RowCheck lawCheck(LawScope scope = LawScope::AnyEntity, const QString &field = QStringLiteral("LEI_Numero"));

inline const QString kLawMissingMessage = QStringLiteral("Lei de não cadastrada na tabela de Leis (Lei:");
inline const QString kLawResolver = QStringLiteral("Módulo   XRB - QJ > Lançamento Manual > Lei ");

} // namespace xrbqj::generator
