#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace xrbqj {
class Database;
}

namespace xrbqj::ui {

// "Gerais": where NORVA is installed, kept in PARAM_XRBQJ.XML.
class FrmGeral final : public QDialog
{
public:
    explicit FrmGeral(QWidget *parent = nullptr);

    QLineEdit *edtLocal() const { return m_local; }
    void escolhePastaNorva();
    void confirma();

protected:
    void showEvent(QShowEvent *event) override;

private:
    QLineEdit *m_local;
};

} // namespace xrbqj::ui
