/*
 * Asks for the folder where NORVA is installed and stores it. The box is refilled from the stored
 * setting each time the dialog is shown, and the folder button can fill it from a folder chooser.
 * Confirmar checks the box text, adds a final separator if it has none, writes it, and shows the
 * stored form back in the box. Fechar only rejects the dialog. The form is registered under
 * TFrmGeral with a factory that ignores the database it is given.
 */
#include "config/frmgeral.h"

#include "core/errors.h"
#include "core/paramxrbqj.h"
#include "widgets/formkit.h"
#include "widgets/titleband.h"
#include "widgets/formregistry.h"
#include "widgets/messages.h"

#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace xrbqj::ui {

FrmGeral::FrmGeral(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("TFrmGeral"));
    setWindowTitle(QStringLiteral("Configurações"));
    resize(620, 220);

    auto *layout = new QVBoxLayout(this);
    // With no side or top margins, the title band runs flush with the dialog edges; the inner body
    // and button rows add their own 12-pixel side margins.
    layout->setContentsMargins(0, 0, 0, 8);
    layout->addWidget(makeTitleBand(QStringLiteral("Configurações Gerais"), this));

    auto *body = new QVBoxLayout;
    body->setContentsMargins(12, 8, 12, 0);
    auto *label = new QLabel(QStringLiteral("Selecione a Pasta onde esta instalado o Sistema Norva(XRB QJ)"), this);
    body->addWidget(label);
    auto *row = new QHBoxLayout;
    m_local = new QLineEdit(this);
    m_local->setObjectName(QStringLiteral("EdtLocal"));
    // Typed or chosen: what the box shows is what "Confirmar" checks and keeps.
    m_local->setToolTip(QStringLiteral("Pasta do Norva; uma pasta relativa é tomada da pasta do programa"));
    label->setBuddy(m_local);
    row->addWidget(m_local, 1);
    auto *pasta = new QToolButton(this);
    pasta->setObjectName(QStringLiteral("BtnPasta"));
    pasta->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
    pasta->setToolTip(QStringLiteral("Local do Sistema Norva"));
    connect(pasta, &QToolButton::clicked, this, &FrmGeral::escolhePastaNorva);
    row->addWidget(pasta);
    body->addLayout(row);
    body->addStretch(1);
    layout->addLayout(body, 1);

    auto *buttons = new QHBoxLayout;
    buttons->setContentsMargins(12, 0, 12, 0);
    buttons->addStretch(1);
    auto *confirmar = new QPushButton(style()->standardIcon(QStyle::SP_DialogApplyButton), QStringLiteral("Confirmar"), this);
    confirmar->setObjectName(QStringLiteral("BtnConfirma"));
    connect(confirmar, &QPushButton::clicked, this, &FrmGeral::confirma);
    auto *fechar = new QPushButton(style()->standardIcon(QStyle::SP_DialogCloseButton), QStringLiteral("Fechar"), this);
    fechar->setObjectName(QStringLiteral("BtnFechar"));
    connect(fechar, &QPushButton::clicked, this, &QDialog::reject);
    buttons->addWidget(confirmar);
    buttons->addWidget(fechar);
    layout->addLayout(buttons);
}

void FrmGeral::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Reread on every show, so a reopened dialog drops any text left unconfirmed earlier; if
    // nothing is stored, the box is empty.
    m_local->setText(readLocalNorva().value_or(QString()));
}

void FrmGeral::escolhePastaNorva()
{
    // The chooser opens at whatever the box holds now; an empty result leaves the box unchanged.
    const QString chosen = escolhePasta(this, QStringLiteral("Local do Sistema Norva"), m_local->text());
    if (!chosen.isEmpty())
        m_local->setText(comSeparadorFinal(chosen));
}

void FrmGeral::confirma()
{
    // A folder that is not a NORVA installation would be stored only for
    // every later command to refuse it: it is refused here instead.
    if (const QString problem = norvaFolderProblem(m_local->text()); !problem.isEmpty()) {
        aviso(this, problem);
        m_local->setFocus();
        m_local->selectAll();
        return;
    }
    const QString folder = m_local->text().trimmed();
    QString stored = folder;
    // Adds a separator only when the folder lacks one. The separator matches the text's style:
    // "C:\Norva" becomes "C:\Norva\", and a path with no backslash gets the platform separator.
    if (!stored.endsWith(QLatin1Char('\\')) && !stored.endsWith(QLatin1Char('/')))
        stored += folder.contains(QLatin1Char('\\')) ? QLatin1Char('\\') : QDir::separator();
    // The box shows the stored form only after the write succeeds; if the write throws, the box
    // keeps the user's text and no success message appears.
    try {
        writeLocalNorva(stored);
        m_local->setText(stored);
    } catch (const Error &e) {
        erro(this, e.message());
        return;
    }
    mensagem(this, QStringLiteral("Alteração efetuada com Sucesso!!!"));
}

// The database argument is not used, because this form reads and writes only the settings file.
XRBQJ_REGISTER_FORM(TFrmGeral, [](Database &, QWidget *parent) -> QWidget * { return new FrmGeral(parent); });

} // namespace xrbqj::ui
