#pragma once

#include <QColor>
#include <QStyledItemDelegate>

class QAbstractItemView;

namespace xrbqj::ui {

// Colours shared by every grid of the module.
inline const QColor kGridOddRow{239, 239, 230};   // records 1, 3, 5, ... (rows 0, 2, 4, ...)
inline const QColor kGridEvenRow{247, 247, 239};
inline const QColor kGridSelected{247, 222, 156}; // selected or focused cell
inline const QColor kGridText{Qt::black};

// Background of a cell: zebra by record number, light yellow when selected/focused.
QColor gridCellColor(int row, bool selectedOrFocused);

// Delegate that paints the zebra rows and the selection colour with black text.
// Forms that need their own editors can derive from it and keep the look.
class GridStyleDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};

// Gives a grid the module's look: installs GridStyleDelegate (parented to the
// view) and a palette with black text and the light-yellow highlight.
void applyGridStyle(QAbstractItemView *view);

} // namespace xrbqj::ui
