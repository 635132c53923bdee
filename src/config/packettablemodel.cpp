/*
 * Presents a loaded PacketTable as a flat, read-only Qt table model. Cells display the file's own
 * text, while the edit and sort roles return typed values whose kind setTable picks for each
 * column by scanning the data. setTable and clear reset the whole model and drop any comparison
 * marks. setMarks afterwards only repaints the colours, bold cells and tooltips of the rows
 * another file differs in. Header roles report each column's kind from the field's declared type.
 */
#include "config/packettablemodel.h"

#include "widgets/ordenagrid.h"

#include <QBrush>
#include <QColor>
#include <QFont>

namespace xrbqj::ui {

namespace {

// "-1234.56", "12", "0.0": an amount or a whole number as the files write them.
bool isNumber(const QString &t)
{
    // Accepts an optional leading minus, then digits with at most one point that must follow a
    // digit: "-0.5" passes, while ".5", "1.2.3", "-" and "12." do not.
    int i = t.startsWith(QLatin1Char('-')) ? 1 : 0;
    int digits = 0;
    bool point = false;
    for (; i < t.size(); ++i) {
        const QChar c = t.at(i);
        if (c.isDigit())
            ++digits;
        else if (c == QLatin1Char('.') && !point && digits > 0)
            point = true;
        else
            return false;
    }
    return digits > 0 && !t.endsWith(QLatin1Char('.'));
}

bool isDate(const QString &t)
{
    // Checks only the dd/mm/yyyy shape, with slashes at positions 2 and 5 and digits elsewhere;
    // day and month ranges are not checked.
    if (t.size() != 10 || t.at(2) != QLatin1Char('/') || t.at(5) != QLatin1Char('/'))
        return false;
    for (int i : {0, 1, 3, 4, 6, 7, 8, 9})
        if (!t.at(i).isDigit())
            return false;
    return true;
}

} // namespace

void PacketTableModel::setTable(PacketTable table)
{
    beginResetModel();
    m_table = std::move(table);
    m_open = true;
    m_marks.clear();
    m_changedCells.clear();
    // Each text column sorts as numbers or dates when every value it holds is one.
    m_sort.clear();
    // Integer and float fields are numbers outright. A text column is scanned until both guesses
    // fail, skipping null and blank cells, so a column holding only "12" and "1236.94" gets
    // Number, and one with no non-blank value stays Text.
    for (int c = 0; c < m_table.fields().size(); ++c) {
        const FieldType type = m_table.fields().at(c).type;
        if (type == FieldType::Integer || type == FieldType::Float) {
            m_sort << Sort::Number;
            continue;
        }
        bool numbers = true, dates = true, any = false;
        for (int r = 0; r < m_table.rowCount() && (numbers || dates); ++r) {
            if (m_table.isNull(r, c))
                continue;
            const QString t = m_table.text(r, c).trimmed();
            if (t.isEmpty())
                continue;
            any = true;
            numbers = numbers && isNumber(t);
            dates = dates && isDate(t);
        }
        m_sort << (!any ? Sort::Text : numbers ? Sort::Number : dates ? Sort::Date : Sort::Text);
    }
    endResetModel();
}

void PacketTableModel::clear()
{
    beginResetModel();
    m_table = PacketTable();
    // m_open tells "no file" apart from a file with no rows, since both show zero rows.
    m_open = false;
    m_sort.clear();
    m_marks.clear();
    m_changedCells.clear();
    endResetModel();
}

void PacketTableModel::setMarks(QHash<int, Mark> rows, QHash<int, QSet<int>> changedCells)
{
    m_marks = std::move(rows);
    m_changedCells = std::move(changedCells);
    // With no rows index(0, 0) would be invalid, so nothing is signalled; only colour, font and
    // tooltip roles are announced because the text itself is unchanged.
    if (rowCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1), {Qt::BackgroundRole, Qt::FontRole, Qt::ToolTipRole});
}

void PacketTableModel::clearMarks()
{
    setMarks({}, {});
}

int PacketTableModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_table.rowCount();
}

int PacketTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_table.fields().size());
}

QVariant PacketTableModel::sortValue(int row, int column) const
{
    const QString t = m_table.text(row, column).trimmed();
    // A column missing from m_sort falls back to Text and sorts by the raw, untrimmed text.
    switch (m_sort.value(column, Sort::Text)) {
    case Sort::Number:
        // Empty values first, then by value.
        return t.isEmpty() ? QVariant(-1e300) : QVariant(t.toDouble());
    // The year (mid 6,4), month (mid 3,2) and day (mid 0,2) are joined into one integer, so
    // integer order matches calendar order.
    case Sort::Date:
        // dd/mm/yyyy as yyyymmdd; the empty date 00/00/0000 first.
        return t.isEmpty() ? QVariant(-1) : QVariant((t.mid(6, 4) + t.mid(3, 2) + t.mid(0, 2)).toInt());
    case Sort::Text:
        break;
    }
    return m_table.text(row, column);
}

QVariant PacketTableModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    const int row = index.row(), column = index.column();
    switch (role) {
    case Qt::DisplayRole:
        return m_table.text(row, column);
    case Qt::EditRole:
    // Editing and sorting share the typed value, so a proxy sorting on either role compares
    // numbers and dates while the display keeps the file's text.
    case SortValueRole:
        return sortValue(row, column);
    case Qt::TextAlignmentRole:
        if (m_sort.value(column) == Sort::Number)
            return int(Qt::AlignRight | Qt::AlignVCenter);
        return {};
    case Qt::BackgroundRole:
        // Green, red and yellow fill every cell of an added, removed or changed row.
        switch (mark(row)) {
        case Mark::Added: return QBrush(QColor(200, 238, 200));
        case Mark::Removed: return QBrush(QColor(248, 205, 205));
        case Mark::Changed: return QBrush(QColor(255, 240, 170));
        case Mark::None: break;
        }
        return {};
    case Qt::FontRole:
        // A cell is bold only when it is listed in changedCells for its row, whatever the row's
        // mark.
        if (m_changedCells.value(row).contains(column)) {
            QFont f;
            f.setBold(true);
            return f;
        }
        return {};
    case Qt::ToolTipRole:
        switch (mark(row)) {
        case Mark::Added: return QStringLiteral("Incluído: não está no arquivo comparado");
        case Mark::Removed: return QStringLiteral("Excluído: não está no arquivo aberto");
        case Mark::Changed:
            return m_changedCells.value(row).contains(column) ? QStringLiteral("Valor diferente no outro arquivo")
                                                              : QStringLiteral("Registro alterado");
        case Mark::None: break;
        }
        return {};
    default:
        return {};
    }
}

QVariant PacketTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= m_table.fields().size())
        return {};
    const PacketField &f = m_table.fields().at(section);
    if (role == Qt::DisplayRole)
        return f.name;
    // A field counts as binary only when its type is Other and its raw type starts with "bin" in
    // any letter case.
    if (role == ColumnKindRole) {
        // Memo and binary fields are "bin.hex" in a packet.
        if (f.type == FieldType::Other && f.rawType.startsWith(QLatin1String("bin"), Qt::CaseInsensitive))
            return int(ColumnKind::Binary);
        return int(ColumnKind::Data);
    }
    return {};
}

} // namespace xrbqj::ui
