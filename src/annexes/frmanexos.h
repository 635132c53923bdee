#pragma once

#include <QWidget>

class QPushButton;

namespace xrbqj {
class Database;
}

namespace xrbqj::ui {

// The annex list "Anexos do XRB - QJ" (the main window's MDI child for
// "Anexos"): one item per annex and the term, in the court's order. Clicking
// an item marks its caption red, then opens the annex's window modally. An
// annex not declared yet stays in the list, disabled.
class FrmAnexos final : public QWidget
{
    Q_OBJECT
public:
    explicit FrmAnexos(Database &db, QWidget *parent = nullptr);

    QPushButton *item(const QString &number) const; // "II", "TERMO"
    bool isMarked(const QString &number) const;     // caption red: opened at least once
    void open(const QString &number);                // what a click does

private:
    Database &m_db;
};

} // namespace xrbqj::ui
