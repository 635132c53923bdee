#include "widgets/gridstyle.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QBrush>
#include <QPainter>

namespace xrbqj::ui {

QColor gridCellColor(int row, bool selectedOrFocused)
{
    if (selectedOrFocused)
        return kGridSelected;
    // Record numbers start at 1, so the first row is an odd record.
    return row % 2 == 0 ? kGridOddRow : kGridEvenRow;
}

void GridStyleDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyleOptionViewItem opt(option);
    initStyleOption(&opt, index);
    const bool highlighted = opt.state.testFlag(QStyle::State_Selected) || opt.state.testFlag(QStyle::State_HasFocus);
    // A model that colours a row (the viewer marking the rows that differ)
    // keeps its colour unless the cell is selected.
    const QVariant background = index.data(Qt::BackgroundRole);
    if (!highlighted && background.canConvert<QBrush>() && background.value<QBrush>().style() != Qt::NoBrush)
        painter->fillRect(opt.rect, background.value<QBrush>());
    else
        painter->fillRect(opt.rect, gridCellColor(index.row(), highlighted));

    // The style would paint its own highlight over ours; hand it a plain cell.
    opt.state &= ~(QStyle::State_Selected | QStyle::State_HasFocus);
    opt.backgroundBrush = Qt::NoBrush;
    const QVariant foreground = index.data(Qt::ForegroundRole);
    const QColor text = foreground.canConvert<QBrush>() ? foreground.value<QBrush>().color() : kGridText;
    opt.palette.setColor(QPalette::Text, text);
    opt.palette.setColor(QPalette::HighlightedText, text);
    const QWidget *widget = opt.widget;
    QStyle *style = widget ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);
}

void applyGridStyle(QAbstractItemView *view)
{
    if (!view)
        return;
    view->setItemDelegate(new GridStyleDelegate(view));
    view->setAlternatingRowColors(false);
    QPalette pal = view->palette();
    pal.setColor(QPalette::Text, kGridText);
    pal.setColor(QPalette::Highlight, kGridSelected);
    pal.setColor(QPalette::HighlightedText, kGridText);
    view->setPalette(pal);
}

} // namespace xrbqj::ui
