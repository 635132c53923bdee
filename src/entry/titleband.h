#pragma once

#include <QString>

class QLabel;
class QWidget;

namespace xrbqj::ui {

// The band at the top of the entry, lookup and mapping windows: the window's
// title in white bold text on a dark gradient.
QLabel *makeTitleBand(const QString &title, QWidget *parent);

} // namespace xrbqj::ui
