/*
 * Shows whether the accounting database has the columns the module needs. The constructor builds a
 * summary label over a read-only report and a reload button, and the first show runs the check.
 * verifica calls checkAccountingSchema under a wait guard, then sets the summary from whether the
 * check is complete and the report from accountingSchemaReport. A database Error instead shows a
 * fixed summary and the error's message. The form is registered under TFrmVerificaBase with a
 * factory that receives the database and parent.
 */
#include "config/frmverificabase.h"

#include "core/accountingschema.h"
#include "core/database.h"
#include "core/errors.h"
#include "widgets/aguarde.h"
#include "widgets/formregistry.h"
#include "widgets/titleband.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace xrbqj::ui {

FrmVerificaBase::FrmVerificaBase(Database &db, QWidget *parent)
    : QDialog(parent), m_db(db)
{
    setObjectName(QStringLiteral("TFrmVerificaBase"));
    setWindowTitle(QStringLiteral("XRB - QJ"));
    resize(820, 560);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 8);
    layout->addWidget(makeTitleBand(QStringLiteral("Verificação da Base de Dados"), this));

    auto *body = new QVBoxLayout;
    body->setContentsMargins(12, 8, 12, 0);
    m_summary = new QLabel(this);
    m_summary->setObjectName(QStringLiteral("LblResumo"));
    m_summary->setWordWrap(true);
    body->addWidget(m_summary);
    m_report = new QPlainTextEdit(this);
    m_report->setObjectName(QStringLiteral("MemoRelatorio"));
    m_report->setReadOnly(true);
    // No wrapping and a fixed-width font keep the report's columns lined up.
    m_report->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_report->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    body->addWidget(m_report, 1);
    layout->addLayout(body, 1);

    auto *buttons = new QHBoxLayout;
    buttons->setContentsMargins(12, 0, 12, 0);
    m_again = new QPushButton(style()->standardIcon(QStyle::SP_BrowserReload), QStringLiteral("Verificar Novamente"), this);
    m_again->setObjectName(QStringLiteral("BtnVerifica"));
    m_again->setAutoDefault(false);
    // The button reruns the same check as the first show, reading the database again each time.
    connect(m_again, &QPushButton::clicked, this, &FrmVerificaBase::verifica);
    auto *fechar = new QPushButton(style()->standardIcon(QStyle::SP_DialogCloseButton), QStringLiteral("Fecha&r"), this);
    fechar->setObjectName(QStringLiteral("BtnFechar"));
    fechar->setAutoDefault(false);
    connect(fechar, &QPushButton::clicked, this, &QDialog::reject);
    buttons->addWidget(m_again);
    buttons->addStretch(1);
    buttons->addWidget(fechar);
    layout->addLayout(buttons);
}

void FrmVerificaBase::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The check runs only on the first show, so hiding and showing the dialog again does not query
    // the database a second time; later runs come only from the button.
    if (m_shown)
        return;
    m_shown = true;
    verifica();
}

void FrmVerificaBase::verifica()
{
    try {
        AccountingSchemaCheck check;
        {
            // The inner block ends the wait indication as soon as the read returns or throws,
            // before any text is set or the catch runs.
            AguardeGuard wait(this);
            check = checkAccountingSchema(m_db);
        }
        m_summary->setText(check.complete()
                               ? QStringLiteral("A base tem todas as colunas do sistema contábil que o módulo usa.")
                               : QStringLiteral("Faltam colunas na base de dados: os arquivos, anexos e janelas abaixo não "
                                                "funcionarão até que a base seja atualizada."));
        m_report->setPlainText(accountingSchemaReport(check));
    } catch (const Error &e) {
        m_summary->setText(QStringLiteral("Não foi possível ler a base de dados."));
        m_report->setPlainText(e.message());
    }
}

// The factory ignores nothing: the database reference is passed into the form, which keeps it for
// every later check.
XRBQJ_REGISTER_FORM(TFrmVerificaBase, [](Database &db, QWidget *parent) -> QWidget * { return new FrmVerificaBase(db, parent); });

} // namespace xrbqj::ui
