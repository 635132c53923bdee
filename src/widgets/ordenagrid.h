#pragma once

#include <Qt>

class QAbstractItemModel;
class QObject;
class QSortFilterProxyModel;
class QTableView;

namespace xrbqj::ui {

// What a grid column holds. A model tells it through headerData(section,
// Qt::Horizontal, ColumnKindRole); a column that says nothing is plain data.
enum class ColumnKind { Data = 0, Memo, Binary, Calculated };
constexpr int ColumnKindRole = Qt::UserRole + 0x100;
// The value a title click sorts a cell by: the stored value (dates as dates,
// amounts as numbers) where the display text would sort wrongly.
constexpr int SortValueRole = Qt::UserRole + 0x101;

ColumnKind columnKind(const QTableView *view, int column);

// A click on a grid title: sorts ascending on a new column and toggles the
// direction on the column already sorted, then goes to the first record.
// Memo, binary and calculated (or lookup) columns are left alone. Works only
// when the grid's model is a QSortFilterProxyModel; returns whether it sorted.
bool OrdenaGrid(QTableView *view, int column);

// Connects the grid's title clicks to OrdenaGrid and shows the sort arrow.
void enableTitleSorting(QTableView *view);

// A proxy over source that sorts by SortValueRole, for a grid whose titles sort it.
QSortFilterProxyModel *sortingProxy(QAbstractItemModel *source, QObject *parent);

// Back to the order of the rows as loaded (no sorting).
void resetOrder(QSortFilterProxyModel *proxy);

} // namespace xrbqj::ui
