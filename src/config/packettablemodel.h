#pragma once

#include "core/datapacket.h"

#include <QAbstractTableModel>

namespace xrbqj::ui {

// Read-only grid model over a loaded data packet. The display text is the
// value as written in the file; the edit role gives integers and floats as
// numbers so that sorting follows their value.
class PacketTableModel final : public QAbstractTableModel
{
public:
    using QAbstractTableModel::QAbstractTableModel;

    void setTable(PacketTable table);
    void clear();
    const PacketTable &table() const { return m_table; }
    bool isOpen() const { return m_open; }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    PacketTable m_table;
    bool m_open = false;
};

} // namespace xrbqj::ui
