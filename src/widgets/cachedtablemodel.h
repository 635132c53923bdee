#pragma once

#include "core/cachedtable.h"

#include <QAbstractTableModel>
#include <QList>
#include <QString>

#include <functional>

class QSortFilterProxyModel;
class QTableView;

namespace xrbqj::ui {

// One column of a grid over a cached table.
struct GridColumn
{
    GridColumn() = default;
    GridColumn(QString name, QString title = {}, bool editable = false, int width = 0)
        : name(std::move(name)), title(std::move(title)), editable(editable), width(width) {}

    QString name;  // column of the table; may be empty when display gives the text
    QString title; // empty = the column's name
    // Text shown instead of the value (a name looked up by code, a computed text).
    std::function<QVariant(const CachedTable &table, int row)> display;
    bool editable = false; // typed in the grid when the model is editable
    int width = 0;         // pixels; 0 = fit to the contents
};

// The grid model of every window over a CachedTable. It follows the table's
// changes (the table tells it through an observer) and, when made editable,
// writes typed values back with CachedTable::setValue, which puts the row in
// edit and posts the row left before.
class CachedTableModel final : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit CachedTableModel(CachedTable &table, QList<GridColumn> columns = {}, QObject *parent = nullptr);
    ~CachedTableModel() override;

    CachedTable &table() const { return m_table; }

    // Empty list = every column of the table, titled by its name.
    void setColumns(QList<GridColumn> columns);
    const QList<GridColumn> &columns() const { return m_resolved; }
    // Table column shown in a grid section (-1 for a display-only column).
    int tableColumn(int section) const;
    int section(const QString &name) const;

    // Editable columns accept typing only while this is on (the edit state).
    void setEditable(bool on);
    bool isEditable() const { return m_editable; }
    // Why the last setData was refused (a value that does not fit the column).
    QString lastError() const { return m_lastError; }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;

signals:
    void currentRowChanged(int row);
    // A typed value the column cannot hold (the Portuguese reason).
    void valueRefused(const QString &message);

private:
    void resolve();
    void onTable(CachedTable::Notification n, int row);

    CachedTable &m_table;
    QList<GridColumn> m_columns;
    QList<GridColumn> m_resolved;
    QList<int> m_index; // table column of each section
    int m_observer = 0;
    bool m_editable = false;
    bool m_resetting = false;
    QString m_lastError;
};

// The title of a column no window gave one: a name the user reads, never the
// table's ("CODIGO" is "Código", "DATA_REF" is "Data Ref").
QString tituloDaColuna(const QString &column);

// Keeps the grid's current row and the table's current row together: a click
// in the grid moves the table, a move of the table selects the grid's row.
// With a proxy (a grid sorted by its titles) the view shows the proxy and
// rows are mapped through it.
void bindCurrentRow(QTableView *view, CachedTableModel *model, QSortFilterProxyModel *proxy = nullptr);

} // namespace xrbqj::ui
