/*
 * Builds the borderless wait window that AguardeGuard keeps on screen for the guard's lifetime.
 * The constructor lays a centred caption over a thin gauge at the bottom edge and centres the
 * window on the primary screen. showNow forces the window to appear before the caller blocks, and
 * paintEvent fills the background with a vertical gradient and a border.
 */
#include "widgets/aguarde.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QProgressBar>
#include <QScreen>

namespace xrbqj::ui {

TfrmAguardeVista::TfrmAguardeVista(QWidget *parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("TfrmAguardeVista"));
    setFixedSize(187, 45);
    setWindowOpacity(220.0 / 255.0);
    // Showing the window does not take focus from the window the user is working in.
    setAttribute(Qt::WA_ShowWithoutActivating);

    m_caption = new QLabel(QStringLiteral("Aguarde..."), this);
    m_caption->setGeometry(0, 0, width(), height() - 6);
    m_caption->setAlignment(Qt::AlignCenter);
    QFont f = m_caption->font();
    f.setBold(true);
    f.setPointSize(12);
    m_caption->setFont(f);
    m_caption->setStyleSheet(QStringLiteral("color: white; background: transparent;"));

    m_gauge = new QProgressBar(this);
    m_gauge->setGeometry(2, height() - 6, width() - 4, 4);
    m_gauge->setTextVisible(false);
    // A range of 0 to 1 is the hidden state. setGaugeMaximum shows the gauge only for another
    // maximum.
    m_gauge->setRange(0, 1);
    m_gauge->setVisible(false);

    // Centring uses the fixed size set above, so it must come after setFixedSize. With no primary
    // screen the window stays where it was created.
    if (QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void TfrmAguardeVista::setGaugeMaximum(int maximum)
{
    m_gauge->setMaximum(maximum);
    // setGaugeMaximum(100) shows the gauge, and a later setGaugeMaximum(1) hides it again.
    m_gauge->setVisible(maximum != 1);
}

void TfrmAguardeVista::showNow()
{
    show();
    raise();
    repaint();
    // Let the window system map and draw it before the caller blocks.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TfrmAguardeVista::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    QLinearGradient g(0, 0, 0, height());
    g.setColorAt(0, QColor(28, 64, 112));
    g.setColorAt(1, QColor(12, 32, 64));
    p.fillRect(rect(), g);
    p.setPen(QColor(150, 180, 220));
    // Shrinking the rectangle by one pixel keeps the right and bottom lines of the border inside
    // the widget.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

// The guard owns the window through its unique_ptr, so the defaulted destructor deletes the window
// and removes it from the screen.
AguardeGuard::AguardeGuard(QWidget *parent)
    : m_window(std::make_unique<TfrmAguardeVista>(parent))
{
    m_window->showNow();
}

AguardeGuard::~AguardeGuard() = default;

} // namespace xrbqj::ui
