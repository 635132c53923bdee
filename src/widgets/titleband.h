#pragma once

#include <QString>

class QLabel;
class QWidget;

namespace xrbqj::ui {

// The band at the top of the entry, lookup, mapping and settings windows: the window's
// title in white bold text on a dark gradient.
QLabel *makeTitleBand(const QString &title, QWidget *parent);

} // namespace xrbqj::ui
