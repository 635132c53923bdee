#pragma once

#include <QDate>
#include <QLineEdit>
#include <QWidget>

#include <functional>

class QCalendarWidget;
class QToolButton;

namespace xrbqj {
class Database;
}

namespace xrbqj::ui {

// The typed part of every date field (DD/MM/AAAA). Digits typed go in from
// the first position whatever the field shows: reaching it by the keyboard
// selects the whole date, so typing replaces it; a click on an empty field
// puts the cursor at its start; typing over a date overwrites it digit by
// digit. Also the editor of dates typed in a grid.
class DateLineEdit : public QLineEdit
{
    Q_OBJECT
public:
    explicit DateLineEdit(QWidget *parent = nullptr);

    // The date shown; null when the field is blank or not a valid date.
    QDate date() const;
    void setDate(const QDate &date);
    // Only the mask's separators (or the empty text) are shown.
    bool isBlank() const;
    // Shown while the field is empty and does not have the focus
    // ("00/00/0000"); empty = the bare mask.
    void setEmptyText(const QString &text);

protected:
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void showEmptyText(bool on);
    QString m_emptyText;
    bool m_showingEmpty = false;
};

// A date field with its calendar button. The calendar opens on the date
// shown, or else on the reference date the window gives (a day of the
// exercise year); a date picked there (click or Enter) fills the field.
// Alt+Down or F4 in the field opens it too.
class DateEdit : public QWidget
{
    Q_OBJECT
public:
    explicit DateEdit(QWidget *parent = nullptr);

    DateLineEdit *lineEdit() const { return m_edit; }
    QToolButton *calendarButton() const { return m_button; }

    QDate date() const { return m_edit->date(); }
    void setDate(const QDate &date) { m_edit->setDate(date); }
    bool isBlank() const { return m_edit->isBlank(); }
    void setEmptyText(const QString &text) { m_edit->setEmptyText(text); }
    // The day the calendar shows when the field holds no date.
    void setReferenceDate(std::function<QDate()> reference) { m_reference = std::move(reference); }

    // Opens the calendar under the button (its window is returned; it closes
    // and deletes itself when a date is picked or it loses the focus).
    QCalendarWidget *openCalendar();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    DateLineEdit *m_edit;
    QToolButton *m_button;
    std::function<QDate()> m_reference;
};

// A day of the exercise year (CADCLI.MEXER): today when the exercise is this
// year, else today's day and month in the exercise year. Today when the
// database has no exercise.
QDate diaDoExercicio(Database &db);

} // namespace xrbqj::ui
