/*
 * Sorts a QTableView by clicks on its column titles through a QSortFilterProxyModel. sortingProxy
 * builds a proxy that sorts by SortValueRole, and enableTitleSorting sends each header click to
 * OrdenaGrid. OrdenaGrid asks columnKind whether the column is plain data, then sorts the proxy
 * and points the view at the first row. Clicks sort only when the view's model is that proxy
 * itself; with any other model, OrdenaGrid refuses and only the header arrow is put back.
 * resetOrder drops the sort again.
 */
#include "widgets/ordenagrid.h"

#include <QHeaderView>
#include <QSortFilterProxyModel>
#include <QTableView>

namespace xrbqj::ui {

ColumnKind columnKind(const QTableView *view, int column)
{
    // A missing view or model reads as Data, and so does a header that gives no valid value for
    // ColumnKindRole.
    if (!view || !view->model())
        return ColumnKind::Data;
    const QVariant v = view->model()->headerData(column, Qt::Horizontal, ColumnKindRole);
    return v.isValid() ? static_cast<ColumnKind>(v.toInt()) : ColumnKind::Data;
}

bool OrdenaGrid(QTableView *view, int column)
{
    // qobject_cast gives null when the view shows any other model, so a grid without the proxy is
    // never sorted.
    auto *proxy = view ? qobject_cast<QSortFilterProxyModel *>(view->model()) : nullptr;
    if (!proxy || column < 0 || column >= proxy->columnCount())
        return false;
    if (columnKind(view, column) != ColumnKind::Data)
        return false;

    Qt::SortOrder order = Qt::AscendingOrder;
    // Only a second click on the column already sorted flips the order. For example, ascending on
    // column 2 and a click on 2 gives descending, while a click on 3 starts ascending.
    if (proxy->sortColumn() == column)
        order = proxy->sortOrder() == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
    proxy->sort(column, order);
    // With the view's own sorting off, the header arrow has to be set to the order just applied.
    view->horizontalHeader()->setSortIndicator(column, order);

    // proxy->index(0, column) is valid only when the proxy has rows, so an empty grid keeps its
    // current index.
    if (proxy->rowCount() > 0)
        view->setCurrentIndex(proxy->index(0, column));
    view->scrollToTop();
    return true;
}

void enableTitleSorting(QTableView *view)
{
    QHeaderView *header = view->horizontalHeader();
    view->setSortingEnabled(false); // the clicks are ours, not the view's
    header->setSectionsClickable(true);
    header->setSortIndicatorShown(true);
    // Section -1 shows no arrow until the first sort.
    header->setSortIndicator(-1, Qt::AscendingOrder);
    // The view is the connection's context, so the slot is disconnected when the view is
    // destroyed.
    QObject::connect(header, &QHeaderView::sectionClicked, view, [view](int section) {
        if (OrdenaGrid(view, section))
            return;
        // The header flips its arrow on every click; put back the real order.
        if (auto *proxy = qobject_cast<QSortFilterProxyModel *>(view->model()))
            view->horizontalHeader()->setSortIndicator(proxy->sortColumn(), proxy->sortOrder());
    });
}

QSortFilterProxyModel *sortingProxy(QAbstractItemModel *source, QObject *parent)
{
    auto *proxy = new QSortFilterProxyModel(parent);
    proxy->setSourceModel(source);
    proxy->setSortRole(SortValueRole);
    // Applies to string sort values only; other values compare as their types do.
    proxy->setSortCaseSensitivity(Qt::CaseInsensitive);
    return proxy;
}

void resetOrder(QSortFilterProxyModel *proxy)
{
    if (proxy)
        proxy->sort(-1);
}

} // namespace xrbqj::ui
