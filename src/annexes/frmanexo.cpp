/*
 * Builds one annex's print dialog from its AnnexSpec: a month list, a signature date, an entity
 * group only when the spec has an entity choice, and buttons wired to imprimir, layout, digitacao
 * and reject. leaveEntity and chooseEntity share m_checkingEntity, so a message box or the lookup
 * dialog that takes focus from the entity edit does not start a second check. imprimir turns the
 * controls into an AnnexRequest, checks it, then prepares and renders m_report and opens the
 * preview; layout works on that same m_report and m_store.
 */
#include "annexes/frmanexo.h"

#include "annexes/engine/pipeline.h"
#include "core/database.h"
#include "core/formatter.h"
#include "reports/ui/reportpreview.h"
#include "reports/ui/tfrelatorio.h"
#include "widgets/aguarde.h"
#include "widgets/dateedit.h"
#include "widgets/formkit.h"
#include "widgets/formregistry.h"
#include "widgets/lookup.h"
#include "widgets/messages.h"
#include "widgets/titleband.h"

#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QSqlQuery>
#include <QToolButton>
#include <QVBoxLayout>

namespace xrbqj::ui {

using annexes::AnnexInputError;
using annexes::EntityChoice;

// m_report is built by dereferencing m_spec, which works only because m_spec is declared before
// m_report in the class; swapping those members would dereference a shared_ptr not yet
// constructed.
FrmAnexo::FrmAnexo(Database &db, std::shared_ptr<const annexes::AnnexSpec> spec, QWidget *parent)
    : QDialog(parent), m_db(db), m_spec(std::move(spec)), m_store(db), m_report(annexes::annexReport(*m_spec))
{
    setObjectName(m_spec->windowName);
    setWindowTitle(QStringLiteral("XRB - QJ"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 8);
    layout->addWidget(makeTitleBand(m_spec->isTerm() ? QStringLiteral("Termo de Verificação de Saldo")
                                                     : QStringLiteral("Anexo ") + m_spec->number,
                                    this));

    auto *body = new QVBoxLayout;
    body->setContentsMargins(12, 4, 12, 4);
    auto *monthGroup = new QGroupBox(QStringLiteral("Mês de Referência"), this);
    monthGroup->setObjectName(QStringLiteral("GbMes"));
    auto *monthLayout = new QHBoxLayout(monthGroup);
    m_month = new QComboBox(monthGroup);
    m_month->setObjectName(QStringLiteral("CbMes"));
    // imprimir reads the month as the current index plus one, so item i must stand for month i+1;
    // index 0 preselects the first month.
    m_month->addItems(monthItems());
    m_month->setCurrentIndex(0);
    monthLayout->addWidget(m_month);
    // The period's documents are often signed after the month; the date they
    // bear is chosen here.
    auto *signatureGroup = new QGroupBox(QStringLiteral("Data da Assinatura"), this);
    signatureGroup->setObjectName(QStringLiteral("GbDataAssinatura"));
    auto *signatureLayout = new QHBoxLayout(signatureGroup);
    m_signatureDate = new DateEdit(signatureGroup);
    m_signatureDate->setObjectName(QStringLiteral("EdDataAssinatura"));
    m_signatureDate->lineEdit()->setObjectName(QStringLiteral("EdDataAssinatura_Texto"));
    m_signatureDate->setDate(QDate::currentDate());
    m_signatureDate->setReferenceDate([] { return QDate::currentDate(); });
    signatureLayout->addWidget(m_signatureDate);
    signatureLayout->addStretch(1);
    auto *periodRow = new QHBoxLayout;
    periodRow->addWidget(monthGroup, 1);
    periodRow->addWidget(signatureGroup);
    body->addLayout(periodRow);

    // Without an entity choice every entity pointer stays null, imprimir sends byEntity false with
    // an empty entity, and the dialog opens shorter.
    if (m_spec->entityChoice != EntityChoice::None) {
        m_entityGroup = new QGroupBox(QStringLiteral("Entidade"), this);
        m_entityGroup->setObjectName(QStringLiteral("RgEntidade"));
        auto *g = new QVBoxLayout(m_entityGroup);
        auto *choices = new QHBoxLayout;
        if (m_spec->entityChoice == EntityChoice::Optional) {
            m_consolidated = new QRadioButton(QStringLiteral("Consolidado"), m_entityGroup);
            m_consolidated->setObjectName(QStringLiteral("RbConsolidado"));
            choices->addWidget(m_consolidated);
        }
        m_byEntity = new QRadioButton(QStringLiteral("Entidade"), m_entityGroup);
        m_byEntity->setObjectName(QStringLiteral("RbEntidade"));
        choices->addWidget(m_byEntity);
        choices->addStretch();
        g->addLayout(choices);
        auto *entityRow = new QHBoxLayout;
        m_entity = new QLineEdit(m_entityGroup);
        m_entity->setObjectName(QStringLiteral("EdEntidade"));
        m_entity->setMaximumWidth(90);
        // The pattern also matches an empty string, so the edit accepts digits or nothing;
        // leaveEntity skips the empty case.
        static const QRegularExpression digits(QStringLiteral("\\d*"));
        m_entity->setValidator(new QRegularExpressionValidator(digits, m_entity));
        m_lookup = new QToolButton(m_entityGroup);
        m_lookup->setObjectName(QStringLiteral("BtnLocEntidade"));
        m_lookup->setText(QStringLiteral("..."));
        m_lookup->setToolTip(QStringLiteral("Pesquisar"));
        m_entityName = new QLabel(m_entityGroup);
        m_entityName->setObjectName(QStringLiteral("LbNomeEntidade"));
        entityRow->addWidget(m_entity);
        entityRow->addWidget(m_lookup);
        entityRow->addWidget(m_entityName, 1);
        g->addLayout(entityRow);
        body->addWidget(m_entityGroup);

        // Both radio buttons have m_entityGroup as parent and so exclude each other; watching
        // Consolidado alone is enough, since checking Entidade fires toggled(false). The
        // connection follows setChecked, so the direct call applies the first state.
        if (m_consolidated) {
            m_consolidated->setChecked(true);
            connect(m_consolidated, &QRadioButton::toggled, this, [this](bool on) { entityChosen(!on); });
            entityChosen(false);
        } else {
            m_byEntity->setChecked(true);
            entityChosen(true);
        }
        connect(m_entity, &QLineEdit::editingFinished, this, &FrmAnexo::leaveEntity);
        connect(m_lookup, &QToolButton::clicked, this, &FrmAnexo::chooseEntity);
    }
    layout->addLayout(body);
    layout->addStretch();

    auto *buttons = new QHBoxLayout;
    buttons->setContentsMargins(12, 0, 12, 0);
    // Buttons are not auto-default, so Enter inside the dialog does not press whichever button
    // last had focus.
    auto makeButton = [this, buttons](const QString &name, const QString &caption) {
        auto *b = new QPushButton(caption, this);
        b->setObjectName(name);
        b->setAutoDefault(false);
        buttons->addWidget(b);
        return b;
    };
    if (!m_spec->handEntryWindow.isEmpty())
        connect(makeButton(QStringLiteral("BtnDigitacao"), QStringLiteral("Digitação")), &QPushButton::clicked, this, &FrmAnexo::digitacao);
    buttons->addStretch();
    connect(makeButton(QStringLiteral("BtnLayout"), QStringLiteral("Layout")), &QPushButton::clicked, this, &FrmAnexo::layout);
    connect(makeButton(QStringLiteral("BtnImprimir"), QStringLiteral("Imprimir")), &QPushButton::clicked, this, &FrmAnexo::imprimir);
    connect(makeButton(QStringLiteral("BtnFechar"), QStringLiteral("Fechar")), &QPushButton::clicked, this, &QDialog::reject);
    layout->addLayout(buttons);

    instalaNavegacaoTeclado(this);
    resize(560, m_entityGroup ? 300 : 220);
}

FrmAnexo::~FrmAnexo() = default;

QPushButton *FrmAnexo::button(const QString &objectName) const
{
    return findChild<QPushButton *>(objectName);
}

// Called only when the entity group exists, since it dereferences its widgets. Clearing on
// Consolidado matters because imprimir reads the edit's text in either mode.
void FrmAnexo::entityChosen(bool byEntity)
{
    m_entity->setEnabled(byEntity);
    m_lookup->setEnabled(byEntity);
    if (!byEntity) {
        m_entity->clear();
        m_entityName->clear();
    }
}

void FrmAnexo::leaveEntity()
{
    // A message box taking the focus is not the user leaving the field, and
    // its check must not put a window over the box.
    if (m_checkingEntity || !m_entity || !m_entity->isEnabled() || caixasAbertas() > 0)
        return;
    // A blank edit is not looked up; whether an entity is needed is judged later by
    // checkAnnexRequest in imprimir.
    const QString typed = m_entity->text().trimmed();
    if (typed.isEmpty())
        return;
    // Set before the query so that focus moves caused by the error box or by the lookup opened
    // below return at the guard above instead of checking again.
    m_checkingEntity = true;
    try {
        // The validator leaves only digits, but a code too long for int makes toInt return 0, so
        // it is looked up as entity 0.
        QSqlQuery q = m_db.query(QStringLiteral("SELECT EMPRESA, NOME FROM TABEMPRESA WHERE EMPRESA = ?"), {typed.toInt()});
        if (q.next()) {
            m_entityName->setText(q.value(1).toString().trimmed());
        } else {
            m_entityName->clear();
            chooseEntity();
        }
    } catch (const DbError &e) {
        mostraErroBanco(this, e.message());
    }
    m_checkingEntity = false;
}

void FrmAnexo::chooseEntity()
{
    // The previous value is restored rather than false, so a lookup opened from leaveEntity leaves
    // the flag set until leaveEntity itself resets it.
    const bool wasChecking = m_checkingEntity;
    m_checkingEntity = true; // the lookup takes the focus from the edit
    try {
        FrmLocEmpresa lookup(m_db, this);
        // A cancelled lookup yields nothing and leaves both the code and the name as they were.
        if (const auto chosen = lookup.choose()) {
            m_entity->setText(chosen->trimmed());
            m_entityName->setText(lookup.selectedValue(QStringLiteral("NOME")).toString().trimmed());
        }
    } catch (const DbError &e) {
        mostraErroBanco(this, e.message());
    }
    if (m_entity->isEnabled())
        m_entity->setFocus();
    m_checkingEntity = wasChecking;
}

void FrmAnexo::imprimir()
{
    annexes::AnnexRequest request;
    // Index 2 becomes month 3. byEntity is false both for Consolidado and when the dialog has no
    // entity group.
    request.month = m_month->currentIndex() + 1;
    request.byEntity = m_byEntity && m_byEntity->isChecked();
    request.entity = m_entity ? m_entity->text() : QString();
    request.signatureDate = m_signatureDate->date();
    try {
        annexes::checkAnnexRequest(*m_spec, request);
    } catch (const AnnexInputError &e) {
        aviso(this, e.message());
        if (e.control() == AnnexInputError::Control::Entity && m_entity)
            m_entity->setFocus();
        else
            m_month->setFocus();
        return;
    }
    ReportDocument doc;
    QString layoutProblem;
    try {
        // wait is destroyed when the try block ends, before any catch handler or later message box
        // runs.
        AguardeGuard wait(this);
        // A layout problem is a warning, not a failure: it is shown after the wait ends and the
        // preview still opens.
        layoutProblem = annexes::prepareAnnex(m_db, m_store, *m_spec, request, m_report).layoutProblem;
        doc = annexes::renderAnnex(m_report);
    } catch (const DbError &e) {
        mostraErroBanco(this, e.message());
        return;
    } catch (const Error &e) {
        erro(this, e.message());
        return;
    }
    if (!layoutProblem.isEmpty())
        aviso(this, layoutProblem);
    doc.title = m_spec->isTerm() ? m_spec->title : QStringLiteral("Anexo ") + m_spec->number;
    previewReport(this, doc, m_spec->isTerm() ? 100 : 80);
}

void FrmAnexo::layout()
{
    abrirGerenciadorLayout(this, m_store, m_spec->formName, QString(), m_report, m_report);
}

void FrmAnexo::digitacao()
{
    const QString window = m_spec->handEntryWindow;
    if (!FormRegistry::instance().contains(window)) {
        informacao(this, QString::fromUtf8(kProximaVersao));
        return;
    }
    try {
        // The unique_ptr deletes the form when this method returns, so each click builds a fresh
        // one; a form that is not a QDialog is destroyed without being shown.
        std::unique_ptr<QWidget> form(FormRegistry::instance().create(window, m_db, this));
        if (auto *dialog = qobject_cast<QDialog *>(form.get()))
            dialog->exec();
    } catch (const DbError &e) {
        mostraErroBanco(this, e.message());
    } catch (const Error &e) {
        erro(this, e.message());
    }
}

} // namespace xrbqj::ui
