/*
 * Presents a CachedTable as a Qt table model and ties a QTableView's current row to the table's
 * current row. The model registers an observer on the table when constructed and removes it when
 * destroyed, turning each table notification into the matching model signals. resolve maps every
 * grid section to a table column, or to -1 for a display-only column, and data, flags, headerData
 * and setData all read that map. Typed values reach the table only through setData, which reports
 * refusals through valueRefused and lastError. bindCurrentRow wires both directions and uses a
 * shared flag so that an update from one side does not echo back.
 */
#include "widgets/cachedtablemodel.h"

#include "widgets/ordenagrid.h"

#include <QDate>
#include <QHash>
#include <QItemSelectionModel>
#include <QLocale>
#include <QPointer>
#include <QSortFilterProxyModel>
#include <QTableView>

namespace xrbqj::ui {

namespace {

// data aligns these types to the right.
bool isNumeric(CachedTable::ColumnType t)
{
    return t == CachedTable::ColumnType::Integer || t == CachedTable::ColumnType::Decimal
        || t == CachedTable::ColumnType::Double;
}

} // namespace

// A name is trimmed and upper-cased before the lookup, so " codigo " finds "Código". Any other
// name is rebuilt from its words.
QString tituloDaColuna(const QString &column)
{
    static const QHash<QString, QString> known{
        {QStringLiteral("CODIGO"), QStringLiteral("Código")},
        {QStringLiteral("EMPRESA"), QStringLiteral("Entidade")},
        {QStringLiteral("ENTIDADE"), QStringLiteral("Entidade")},
        {QStringLiteral("MES"), QStringLiteral("Mês")},
        {QStringLiteral("ANO"), QStringLiteral("Ano")},
        {QStringLiteral("ANOLEI"), QStringLiteral("Ano Lei")},
        {QStringLiteral("LEI_NUMERO"), QStringLiteral("Lei")},
        {QStringLiteral("DESCRICAO"), QStringLiteral("Descrição")},
        {QStringLiteral("CPF"), QStringLiteral("CPF")},
        {QStringLiteral("RG"), QStringLiteral("RG")},
        {QStringLiteral("CEP"), QStringLiteral("CEP")},
        {QStringLiteral("PESS_MATRICULA"), QStringLiteral("Matrícula")},
        {QStringLiteral("MATRICULA"), QStringLiteral("Matrícula")},
        {QStringLiteral("ORGAO"), QStringLiteral("Orgão")},
        {QStringLiteral("ORG_CODIGO"), QStringLiteral("Orgão")},
        {QStringLiteral("TIPO_RESP"), QStringLiteral("Tipo Resp.")},
        {QStringLiteral("TIPO_ATIV"), QStringLiteral("Tipo Ativ.")},
        {QStringLiteral("DATA_REF"), QStringLiteral("Data Inicio/Fim")},
        {QStringLiteral("CODATIV"), QStringLiteral("Resp. Ativ.")},
        {QStringLiteral("CODIF"), QStringLiteral("Credor")},
        {QStringLiteral("CODRE"), QStringLiteral("Receita")},
        {QStringLiteral("OBJETO"), QStringLiteral("Objeto")},
        {QStringLiteral("VALOR"), QStringLiteral("Valor")},
    };
    const QString name = column.trimmed().toUpper();
    if (const auto it = known.constFind(name); it != known.cend())
        return *it;
    // Words of the name, each with a capital: "DATA_REF" -> "Data Ref".
    QStringList words = name.split(QLatin1Char('_'), Qt::SkipEmptyParts);
    // Each word keeps its upper-case first letter and lowers the rest. Empty words from doubled or
    // edge underscores are skipped, so "_VALOR_TOTAL" becomes "Valor Total", and an empty name
    // gives an empty title.
    for (QString &w : words)
        w = w.left(1) + w.mid(1).toLower();
    return words.join(QLatin1Char(' '));
}

CachedTableModel::CachedTableModel(CachedTable &table, QList<GridColumn> columns, QObject *parent)
    : QAbstractTableModel(parent), m_table(table), m_columns(std::move(columns))
{
    // The observer id is kept so that the destructor can remove the lambda, which captures this.
    m_observer = m_table.addObserver([this](CachedTable::Notification n, int row) { onTable(n, row); });
    resolve();
}

CachedTableModel::~CachedTableModel()
{
    m_table.removeObserver(m_observer);
}

void CachedTableModel::setColumns(QList<GridColumn> columns)
{
    // The reset lets views drop the sections they hold before the section count changes.
    beginResetModel();
    m_columns = std::move(columns);
    resolve();
    endResetModel();
}

void CachedTableModel::resolve()
{
    // m_resolved and m_index are rebuilt together, so both always hold one entry per section.
    m_resolved.clear();
    m_index.clear();
    if (m_columns.isEmpty()) {
        for (int c = 0; c < m_table.columnCount(); ++c) {
            GridColumn g;
            g.name = m_table.columnName(c);
            g.title = tituloDaColuna(g.name);
            m_resolved << g;
            m_index << c;
        }
        return;
    }
    // g is a copy, so a filled-in title goes only to m_resolved. m_columns keeps the caller's
    // list, and a later resolve derives the titles again.
    for (GridColumn g : std::as_const(m_columns)) {
        if (g.title.isEmpty())
            g.title = tituloDaColuna(g.name);
        // An unnamed column maps to -1 and shows only what its display function gives.
        m_index << (g.name.isEmpty() ? -1 : m_table.columnIndex(g.name));
        m_resolved << g;
    }
}

int CachedTableModel::tableColumn(int section) const
{
    // An out-of-range section gives -1, the same value as a display-only column.
    return section >= 0 && section < m_index.size() ? m_index.at(section) : -1;
}

int CachedTableModel::section(const QString &name) const
{
    // Names match without regard to case, and the first match wins.
    for (int i = 0; i < m_resolved.size(); ++i)
        if (m_resolved.at(i).name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

void CachedTableModel::setEditable(bool on)
{
    m_editable = on;
    // Every cell is announced with no roles, so views recheck the flags as well as the text. An
    // empty grid emits nothing, which avoids an invalid index range.
    if (rowCount() > 0 && columnCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1), {});
}

int CachedTableModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_table.rowCount();
}

int CachedTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_resolved.size());
}

QVariant CachedTableModel::data(const QModelIndex &index, int role) const
{
    // A row past the table's count gives nothing, in case the table shrank before the view caught
    // up.
    if (!index.isValid() || index.row() >= m_table.rowCount() || index.column() >= m_resolved.size())
        return {};
    const GridColumn &g = m_resolved.at(index.column());
    const int c = m_index.at(index.column());
    switch (role) {
    case Qt::DisplayRole:
        if (g.display)
            return g.display(m_table, index.row());
        return c < 0 ? QVariant() : QVariant(displayText(m_table.column(c), m_table.value(index.row(), c)));
    case Qt::EditRole:
        // The edit text ignores the display function, so an editor starts from the stored value
        // even where the grid shows a looked-up name.
        if (c < 0)
            return {};
        return displayText(m_table.column(c), m_table.value(index.row(), c));
    case SortValueRole: {
        if (g.display || c < 0)
            return data(index, Qt::DisplayRole);
        // Sorting uses the stored value rather than the shown text. Display-only sections sort by
        // what they show. As text, "10.50" sorts before "9.00"; as doubles, 9.0 comes first.
        const QVariant v = m_table.value(index.row(), c);
        // Exact decimals are held as text: they sort as numbers.
        if (m_table.column(c).type == CachedTable::ColumnType::Decimal && !v.isNull())
            return v.toDouble();
        return v;
    }
    case Qt::TextAlignmentRole:
        // Only plain stored numeric columns align right; a display column stays left even over a
        // number.
        if (c >= 0 && !g.display && isNumeric(m_table.column(c).type))
            return int(Qt::AlignRight | Qt::AlignVCenter);
        return int(Qt::AlignLeft | Qt::AlignVCenter);
    default:
        return {};
    }
}

QVariant CachedTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < m_resolved.size())
        return m_resolved.at(section).title;
    // The kinds are checked in order, so a section with a display function counts as Calculated
    // even when its column is a blob or a memo.
    if (orientation == Qt::Horizontal && role == ColumnKindRole && section >= 0 && section < m_resolved.size()) {
        const int c = tableColumn(section);
        if (m_resolved.at(section).display || c < 0)
            return int(ColumnKind::Calculated);
        if (m_table.column(c).type == CachedTable::ColumnType::Blob)
            return int(ColumnKind::Binary);
        if (m_table.column(c).memo)
            return int(ColumnKind::Memo);
        return int(ColumnKind::Data);
    }
    if (orientation == Qt::Vertical && role == Qt::DisplayRole)
        return section + 1;
    return {};
}

Qt::ItemFlags CachedTableModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    // A cell is editable only when all four hold: the model is in edit state, the section has a
    // table column, the column is marked editable, and the table accepts edits to that column.
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    const int c = tableColumn(index.column());
    if (m_editable && c >= 0 && m_resolved.at(index.column()).editable && m_table.isEditable(c))
        f |= Qt::ItemIsEditable;
    return f;
}

bool CachedTableModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    // Checking flags first means a read-only cell is refused before the table is touched.
    if (role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable))
        return false;
    const int c = tableColumn(index.column());
    // Clearing here makes lastError describe only this call; an unchanged value leaves it empty.
    m_lastError.clear();
    // The comparison uses the same text as EditRole, so opening and closing an editor without
    // typing writes nothing.
    try {
        // An unchanged cell leaves the row as it is (no edit state, no change).
        if (displayText(m_table.column(c), m_table.value(index.row(), c)) == value.toString())
            return true;
        m_table.setValue(index.row(), c, value);
    } catch (const ConversionError &) {
        // Told under the column's title, never the table's name for it.
        m_lastError = QStringLiteral("Valor inválido para o campo %1: \"%2\"").arg(m_resolved.at(index.column()).title, value.toString());
        emit valueRefused(m_lastError);
        return false;
    } catch (const Error &e) {
        // Any other table error is passed on with its own message.
        m_lastError = e.message();
        emit valueRefused(m_lastError);
        return false;
    }
    return true;
}

void CachedTableModel::onTable(CachedTable::Notification n, int row)
{
    using N = CachedTable::Notification;
    switch (n) {
    case N::AboutToReset:
        // The flag pairs the calls: a second AboutToReset before Reset opens no second reset, and
        // a Reset with no AboutToReset before it is ignored.
        if (!m_resetting) {
            m_resetting = true;
            beginResetModel();
        }
        break;
    case N::Reset:
        if (m_resetting) {
            // resolve runs before endResetModel because the table's columns may have changed, and
            // views read the new sections at the end of the reset.
            resolve();
            m_resetting = false;
            endResetModel();
        }
        break;
    case N::AboutToInsertRow:
        // Each single-row notification opens or closes a one-row change, so the table must send
        // every About notification before its matching done notification.
        beginInsertRows({}, row, row);
        break;
    case N::RowInserted:
        endInsertRows();
        break;
    case N::AboutToRemoveRow:
        beginRemoveRows({}, row, row);
        break;
    case N::RowRemoved:
        endRemoveRows();
        break;
    case N::RowChanged:
        // A row outside the table, or a grid with no sections, emits nothing.
        if (row >= 0 && row < rowCount() && columnCount() > 0)
            emit dataChanged(index(row, 0), index(row, columnCount() - 1));
        break;
    case N::CurrentRowChanged:
        emit currentRowChanged(row);
        break;
    // Typing follows setEditable, not the table's edit state.
    case N::EditStateChanged:
        break;
    }
}

void bindCurrentRow(QTableView *view, CachedTableModel *model, QSortFilterProxyModel *proxy)
{
    // setModel must run before the selection model is read below, because a new model gives the
    // view a new selection model.
    view->setModel(proxy ? static_cast<QAbstractItemModel *>(proxy) : model);
    // These pointers turn null when the view or proxy is deleted. With no proxy, sorted is null
    // from the start and rows map one to one.
    QPointer<QTableView> guard(view);
    QPointer<QSortFilterProxyModel> sorted(proxy);
    // The flag is shared by every lambda and stays alive while any connection holds it. It is set
    // while select moves the view, so the view's own row change does not write back to the table.
    auto syncing = std::make_shared<bool>(false);
    // Table rows and grid rows differ once a sorting proxy reorders them.
    auto toView = [model, sorted](int row, int column) {
        const QModelIndex i = model->index(row, column);
        return sorted ? sorted->mapFromSource(i) : i;
    };
    auto toTable = [sorted](const QModelIndex &i) { return sorted ? sorted->mapToSource(i).row() : i.row(); };
    auto select = [guard, model, syncing, toView](int row) {
        if (!guard || *syncing)
            return;
        *syncing = true;
        const QModelIndex current = guard->currentIndex();
        // Keeping the current column stops a row move from sending the cursor to the first column.
        const int column = current.isValid() ? current.column() : 0;
        // A row outside the table, such as -1 for no current row, clears the view's current index.
        if (row >= 0 && row < model->rowCount() && model->columnCount() > 0) {
            const QModelIndex target = toView(row, column);
            // Only a move to a different row touches the selection, so a row that is already
            // current keeps its selection.
            if (current.row() != target.row())
                guard->selectionModel()->setCurrentIndex(
                    target, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        } else {
            guard->selectionModel()->clearCurrentIndex();
        }
        *syncing = false;
    };
    QObject::connect(model, &CachedTableModel::currentRowChanged, view, select);
    // A reset drops the view's current index, so the table's current row is selected again.
    QObject::connect(model, &QAbstractItemModel::modelReset, view,
                     [model, select] { select(model->table().currentRow()); });
    QObject::connect(view->selectionModel(), &QItemSelectionModel::currentRowChanged, view,
                     [model, syncing, select, toTable](const QModelIndex &current) {
                         if (*syncing || !current.isValid())
                             return;
                         CachedTable &table = model->table();
                         const int row = toTable(current);
                         // A click on the row that is already current does not call setCurrentRow.
                         if (row == table.currentRow())
                             return;
                         try {
                             // syncing is false at this point, so the select in the handler below
                             // does move the view back to the table's row.
                             table.setCurrentRow(row);
                         } catch (const Error &) {
                             // The row being edited cannot be posted: stay on it.
                             select(table.currentRow());
                         }
                     });
    // The initial sync puts the view on the table's current row before any signal arrives.
    select(model->table().currentRow());
}

} // namespace xrbqj::ui
