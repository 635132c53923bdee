#include "widgets/dateedit.h"

#include "core/database.h"
#include "core/errors.h"

#include <QCalendarWidget>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QScreen>
#include <QToolButton>

#include <algorithm>

namespace xrbqj::ui {

namespace {

// Digits optional: a field left blank (or half typed) is still taken by the
// grids' editors, and the date itself is what is checked.
const QString kMask = QStringLiteral("00/00/0000");
const QString kFormat = QStringLiteral("dd/MM/yyyy");

bool hasDigit(const QString &text)
{
    for (const QChar c : text)
        if (c.isDigit())
            return true;
    return false;
}

} // namespace

// --- the typed part ------------------------------------------------------------

DateLineEdit::DateLineEdit(QWidget *parent)
    : QLineEdit(parent)
{
    setInputMask(kMask);
    // Wide enough for the whole date: it never scrolls under the cursor.
    setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("00/00/00000")) + 16);
}

QDate DateLineEdit::date() const
{
    if (m_showingEmpty)
        return {};
    return QDate::fromString(text().trimmed(), kFormat);
}

void DateLineEdit::setDate(const QDate &date)
{
    if (m_showingEmpty)
        showEmptyText(false);
    if (!date.isValid()) {
        clear();
        if (!hasFocus())
            showEmptyText(true);
        return;
    }
    setText(date.toString(kFormat));
}

bool DateLineEdit::isBlank() const
{
    return m_showingEmpty || !hasDigit(text());
}

void DateLineEdit::setEmptyText(const QString &text)
{
    if (m_showingEmpty)
        showEmptyText(false);
    m_emptyText = text;
    if (!hasFocus() && !hasDigit(this->text()))
        showEmptyText(true);
}

void DateLineEdit::showEmptyText(bool on)
{
    if (on && m_emptyText.isEmpty())
        return;
    if (on == m_showingEmpty)
        return;
    m_showingEmpty = on;
    // The empty text is no date: shown without the mask, typed over with it.
    setInputMask(on ? QString() : kMask);
    setText(on ? m_emptyText : QString());
}

void DateLineEdit::focusInEvent(QFocusEvent *event)
{
    if (m_showingEmpty)
        showEmptyText(false);
    QLineEdit::focusInEvent(event);
    switch (event->reason()) {
    case Qt::TabFocusReason:
    case Qt::BacktabFocusReason:
    case Qt::ShortcutFocusReason:
    case Qt::OtherFocusReason:
        // Reached by the keyboard (or taken back to it by a message): what is
        // typed next replaces the date from its first digit.
        if (isBlank())
            setCursorPosition(0);
        else
            selectAll();
        break;
    default:
        break;
    }
}

void DateLineEdit::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    if (!hasDigit(text()))
        showEmptyText(true);
}

void DateLineEdit::mouseReleaseEvent(QMouseEvent *event)
{
    QLineEdit::mouseReleaseEvent(event);
    // A click anywhere in an empty field starts it at the day.
    if (isBlank() && !hasSelectedText())
        setCursorPosition(0);
}

void DateLineEdit::keyPressEvent(QKeyEvent *event)
{
    // A digit typed past the last position starts the date again.
    const QString typed = event->text();
    if (typed.size() == 1 && typed.at(0).isDigit() && !hasSelectedText() && cursorPosition() >= displayText().size())
        selectAll();
    QLineEdit::keyPressEvent(event);
}

// --- the field with its calendar ----------------------------------------------------

DateEdit::DateEdit(QWidget *parent)
    : QWidget(parent), m_edit(new DateLineEdit(this)), m_button(new QToolButton(this))
{
    auto *h = new QHBoxLayout(this);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(2);
    h->addWidget(m_edit, 1);
    m_button->setText(QStringLiteral("..."));
    m_button->setToolTip(QStringLiteral("Calendário"));
    m_button->setFocusPolicy(Qt::NoFocus);
    h->addWidget(m_button);
    setFocusProxy(m_edit);
    m_edit->installEventFilter(this);
    connect(m_button, &QToolButton::clicked, this, [this] { openCalendar(); });
}

QCalendarWidget *DateEdit::openCalendar()
{
    auto *calendar = new QCalendarWidget(this);
    calendar->setObjectName(QStringLiteral("Calendario"));
    calendar->setWindowFlags(Qt::Popup);
    calendar->setAttribute(Qt::WA_DeleteOnClose);
    QDate shown = m_edit->date();
    if (!shown.isValid())
        shown = m_reference ? m_reference() : QDate::currentDate();
    if (!shown.isValid())
        shown = QDate::currentDate();
    calendar->setSelectedDate(shown);
    const auto pick = [this, calendar](const QDate &date) {
        m_edit->setDate(date);
        calendar->close();
        m_edit->setFocus(Qt::OtherFocusReason);
    };
    connect(calendar, &QCalendarWidget::clicked, calendar, pick);
    connect(calendar, &QCalendarWidget::activated, calendar, pick);
    // Under the field, its right edge at the button's, inside the screen.
    const QSize size = calendar->sizeHint();
    calendar->resize(size);
    QPoint at = m_button->mapToGlobal(QPoint(m_button->width() - size.width(), m_button->height()));
    if (const QScreen *screen = m_button->screen()) {
        const QRect room = screen->availableGeometry();
        if (at.y() + size.height() > room.bottom())
            at.setY(m_button->mapToGlobal(QPoint(0, 0)).y() - size.height());
        at.setX(std::clamp(at.x(), room.left(), std::max(room.left(), room.right() - size.width())));
        at.setY(std::max(at.y(), room.top()));
    }
    calendar->move(at);
    calendar->show();
    calendar->setFocus(Qt::PopupFocusReason);
    return calendar;
}

bool DateEdit::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_edit && event->type() == QEvent::KeyPress && m_edit->isEnabled()) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_F4 || (key->key() == Qt::Key_Down && key->modifiers() == Qt::AltModifier)) {
            openCalendar();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

QDate diaDoExercicio(Database &db)
{
    const QDate today = QDate::currentDate();
    int year = 0;
    try {
        year = db.scalar(QStringLiteral("SELECT MEXER FROM CADCLI")).toString().trimmed().toInt();
    } catch (const DbError &) {
        return today;
    }
    if (year < 1900 || year > 2099 || year == today.year())
        return today;
    const QDate first(year, today.month(), 1);
    return QDate(year, today.month(), std::min(today.day(), first.daysInMonth()));
}

} // namespace xrbqj::ui
