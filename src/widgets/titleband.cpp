/*
 * Builds a window's title label, styled by a sheet whose selector matches its object name, so that
 * only labels named TitleBand get the gradient and bold white text.
 */
#include "widgets/titleband.h"

#include <QLabel>

namespace xrbqj::ui {

QLabel *makeTitleBand(const QString &title, QWidget *parent)
{
    auto *band = new QLabel(title, parent);
    band->setObjectName(QStringLiteral("TitleBand"));
    band->setMinimumHeight(40);
    band->setContentsMargins(12, 0, 12, 0);
    band->setStyleSheet(QStringLiteral(
        "QLabel#TitleBand { color: white; font-weight: bold; font-size: 15px;"
        " background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 #0b2545, stop:1 #3e6a9a); }"));
    return band;
}

} // namespace xrbqj::ui
