#include "config/packettablemodel.h"

#include "widgets/ordenagrid.h"

namespace xrbqj::ui {

void PacketTableModel::setTable(PacketTable table)
{
    beginResetModel();
    m_table = std::move(table);
    m_open = true;
    endResetModel();
}

void PacketTableModel::clear()
{
    beginResetModel();
    m_table = PacketTable();
    m_open = false;
    endResetModel();
}

int PacketTableModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_table.rowCount();
}

int PacketTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_table.fields().size());
}

QVariant PacketTableModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    if (role == Qt::DisplayRole)
        return m_table.text(index.row(), index.column());
    if (role == Qt::EditRole) {
        const PacketField &f = m_table.fields().at(index.column());
        if (f.type == FieldType::Integer || f.type == FieldType::Float)
            return m_table.value(index.row(), index.column());
        return m_table.text(index.row(), index.column());
    }
    if (role == Qt::TextAlignmentRole) {
        const FieldType t = m_table.fields().at(index.column()).type;
        if (t == FieldType::Integer || t == FieldType::Float)
            return int(Qt::AlignRight | Qt::AlignVCenter);
    }
    return {};
}

QVariant PacketTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= m_table.fields().size())
        return {};
    const PacketField &f = m_table.fields().at(section);
    if (role == Qt::DisplayRole)
        return f.name;
    if (role == ColumnKindRole) {
        // Memo and binary fields are "bin.hex" in a packet.
        if (f.type == FieldType::Other && f.rawType.startsWith(QLatin1String("bin"), Qt::CaseInsensitive))
            return int(ColumnKind::Binary);
        return int(ColumnKind::Data);
    }
    return {};
}

} // namespace xrbqj::ui
