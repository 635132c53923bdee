#pragma once

// What changed between two sends: two files of one layout compared row by
// row, matched by the layout's natural key (layoutkeys.h), and two delivery
// folders of one kind compared file by file.

#include "core/packettable.h"
#include "generator/runstate.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace xrbqj::generator {

struct FieldChange
{
    QString field;
    QString before;
    QString after;
};

struct RowChange
{
    enum class Kind { Added, Removed, Changed };
    Kind kind = Kind::Changed;
    QString key;        // "EMP_Numero 000018/2024, ..." (the whole row without a key)
    int before = -1;    // row of the first file (0-based); -1 when added
    int after = -1;     // row of the second file; -1 when removed
    QList<FieldChange> changes; // Changed only
};

struct TableDiff
{
    QString fileName;
    QString exporter;       // empty for a file no layout writes
    QStringList keyFields;  // the key the rows were matched by; empty: whole rows
    int rowsBefore = 0;
    int rowsAfter = 0;
    QStringList fieldNotes; // fields added, removed or retyped between the files
    QList<RowChange> rows;  // in the order of the rows of the first file, then the added ones

    int count(RowChange::Kind kind) const;
    bool same() const { return rows.isEmpty() && fieldNotes.isEmpty(); }
    // "1 incluído, 2 alterados"; "sem diferenças".
    QString summary() const;
};

// Two tables of one layout. Amount fields ("V" of the layout) compare by
// value, every other field by its text. Rows with the same key are paired in
// file order once the identical ones are set aside.
TableDiff diffTables(const PacketTable &before, const PacketTable &after, const QString &exporter);

struct DeliveryDiff
{
    Kind kind = Kind::Mensal;
    QString before;
    QString after;
    int files = 0;           // files in either folder
    QList<TableDiff> tables; // the files that differ, by name

    bool same() const { return tables.isEmpty(); }
    QString summary() const;
    // A line per file with differences, and under it a line per row (at most
    // maxRows each, the rest counted) with its fields' old and new values.
    QStringList reportLines(int maxRows = 20) const;
};

// Two delivery folders of the same kind. Throws Error when a folder is not a
// delivery folder or the kinds differ.
DeliveryDiff diffDeliveries(const QString &before, const QString &after);

// Two files. Throws Error when a file cannot be read or the two are files of
// different layouts.
TableDiff diffFiles(const QString &before, const QString &after);

// The lines of one file's differences, as DeliveryDiff::reportLines writes them.
QStringList tableDiffLines(const TableDiff &diff, int maxRows = 20);

} // namespace xrbqj::generator
