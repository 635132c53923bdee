#pragma once

#include <QDialog>

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace xrbqj {
class Database;
}

namespace xrbqj::ui {

// "Configurações > Verificar Base": whether the accounting database has every
// column the module uses, and what would not work while one is missing; the
// report of xrbqj-cli verificar-base.
class FrmVerificaBase final : public QDialog
{
    Q_OBJECT
public:
    explicit FrmVerificaBase(Database &db, QWidget *parent = nullptr);

    QLabel *summary() const { return m_summary; }
    QPlainTextEdit *report() const { return m_report; }
    QPushButton *againButton() const { return m_again; }

    // Compares the database with the list and shows the report.
    void verifica();

protected:
    void showEvent(QShowEvent *event) override;

private:
    Database &m_db;
    QLabel *m_summary;
    QPlainTextEdit *m_report;
    QPushButton *m_again;
    bool m_shown = false;
};

} // namespace xrbqj::ui
