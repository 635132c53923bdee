#pragma once

#include "core/datapacket.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QSet>

namespace xrbqj::ui {

// Read-only grid model over a loaded data packet. The display text is the
// value as written in the file; the sort value (edit role) is a number for
// integer and float fields and for every text column whose values are all
// amounts or whole numbers, and a date for a column of dd/mm/yyyy dates, so
// that a title click orders 1236.94 before 10085.31.
class PacketTableModel final : public QAbstractTableModel
{
public:
    using QAbstractTableModel::QAbstractTableModel;

    // How a row differs from the file it is compared with.
    enum class Mark { None, Added, Removed, Changed };

    void setTable(PacketTable table);
    void clear();
    const PacketTable &table() const { return m_table; }
    bool isOpen() const { return m_open; }

    // Marks of the rows that differ from another file (background colour and
    // tooltip); the changed cells of a changed row are shown in bold.
    void setMarks(QHash<int, Mark> rows, QHash<int, QSet<int>> changedCells);
    void clearMarks();
    Mark mark(int row) const { return m_marks.value(row, Mark::None); }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    enum class Sort { Text, Number, Date };
    QVariant sortValue(int row, int column) const;

    PacketTable m_table;
    bool m_open = false;
    QList<Sort> m_sort;
    QHash<int, Mark> m_marks;
    QHash<int, QSet<int>> m_changedCells;
};

} // namespace xrbqj::ui
