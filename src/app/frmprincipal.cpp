/*
 * Builds and runs the module's main window. A gradient top strip holds Sobre and Sair, a left
 * QToolBox holds command buttons grouped from comandosBarra(), a pop-up menu is built from
 * entradasLancamento(), an MDI area holds one form at a time, and a status bar shows a scrolling
 * marquee, the clock and the database fields. A command is enabled when FormRegistry knows its
 * class name; clicking it runs the Norva checks it names, then opens the class as the single MDI
 * child or as a modal dialog. The connection is made once, queued after the first show; Sair and
 * the close button both ask, close the MDI child and end through finaliza.
 */
#include "app/frmprincipal.h"

#include "app/frmsobre.h"
#include "core/database.h"
#include "core/dwaxini.h"
#include "core/errors.h"
#include "core/formatter.h"
#include "core/norvaref.h"
#include "core/paramxrbqj.h"
#include "widgets/aguarde.h"
#include "widgets/formregistry.h"
#include "widgets/messages.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDateTime>
#include <QDesktopServices>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QSqlQuery>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QToolBox>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

namespace xrbqj::ui {

namespace {

const char kSiteHyw[] = "https://www.xrb.example.gov.br";
const char kNomeTribunal[] = "Tribunal de Contas do Estado  -  Sistema de Prestação de Contas dos Municípios  -  XRB/QJ";
const char kLrfWembra[] = "LRF_WEMBRA_QJ.EXE";

// Switches to native separators and appends one only when the path lacks a trailing one; on
// Windows "C:/prog" becomes "C:\prog\", while "/opt/x/" is returned as it is.
QString comSeparador(QString folder)
{
    folder = QDir::toNativeSeparators(folder);
    if (!folder.endsWith(QDir::separator()))
        folder += QDir::separator();
    return folder;
}

// Opens an address in the user's browser and says so when none opens it.
// On Linux the desktop's opener (xdg-open) is asked directly, because it is
// the one that knows whether a browser took the address: it ends with an
// error when none is installed.
void abreEndereco(QWidget *parent, const QUrl &url)
{
    // The failure message may appear only after the process reports back; the QPointer then yields
    // null, not a dangling pointer, if the window is gone.
    const QPointer<QWidget> guard(parent);
    // Captures the guard and the address by value, because it runs from process signals after this
    // function has returned.
    const auto falhou = [guard, url] {
        aviso(guard, QStringLiteral("Não foi possível abrir o endereço %1.\n"
                                    "Verifique se há um navegador de internet instalado.")
                         .arg(url.toString()));
    };
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    // Not owned by the window: a browser started through it may outlive it.
    auto *opener = new QProcess;
    // FailedToStart is the one error after which QProcess emits no finished signal, so the object
    // is deleted and the failure reported here; after other errors, finished still arrives below.
    QObject::connect(opener, &QProcess::errorOccurred, opener, [opener, falhou](QProcess::ProcessError e) {
        if (e == QProcess::FailedToStart) {
            opener->deleteLater();
            falhou();
        }
    });
    // Exit code 0 with a normal exit means the opener accepted the address; a non-zero code or a
    // crash is reported as a failure. Either way the process object deletes itself here.
    QObject::connect(opener, &QProcess::finished, opener, [opener, falhou](int code, QProcess::ExitStatus status) {
        opener->deleteLater();
        if (status != QProcess::NormalExit || code != 0)
            falhou();
    });
    // start() returns at once; the outcome arrives only through the two connections above.
    opener->start(QStringLiteral("xdg-open"), {url.toString()});
#else
    // openUrl returns false when no handler could be launched for the address.
    if (!QDesktopServices::openUrl(url))
        falhou();
#endif
}

// A clickable logo block below the command bar.
class Logo final : public QLabel
{
public:
    using QLabel::QLabel;

protected:
    // Only a left-button release opens the site; window() gives the top-level window as the parent
    // for a failure message.
    void mouseReleaseEvent(QMouseEvent *e) override
    {
        if (e->button() == Qt::LeftButton)
            abreEndereco(window(), QUrl(QString::fromLatin1(kSiteHyw)));
    }
};

// A window placed in the MDI frame closes itself with close(); its frame then
// closes too, so the area is left empty instead of holding an empty frame.
// Escape that the window leaves unused closes it, as in a modal window.
class FechaMolduraMdi final : public QObject
{
public:
    // Parented to the form, so the filter is destroyed with it; trocaFilhoMdi installs it on both
    // the frame and the form.
    FechaMolduraMdi(QMdiSubWindow *sub, QWidget *form)
        : QObject(form), m_sub(sub), m_form(form) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // A key event reaches the frame only after the form and its children leave it unaccepted,
        // so this handles the Escape the form did not use.
        if (watched == m_sub && event->type() == QEvent::KeyPress) {
            const auto *key = static_cast<QKeyEvent *>(event);
            if (key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier) {
                if (QMdiSubWindow *sub = frame(m_sub))
                    sub->close();
                // Consumes the Escape even when the frame cannot be resolved, so it goes no
                // further up the window chain.
                return true;
            }
        }
        // The closing is deferred by a zero timer with the frame as context object, so it is
        // dropped if the frame is destroyed first. When it runs, the frame is closed only if it is
        // still a frame and its form is gone or hidden. A form that refused its close stays
        // visible and keeps its frame.
        if (watched == m_form && event->type() == QEvent::Close && m_sub) {
            // The form also gets a close event while its frame is being
            // destroyed; the frame is then no longer a QMdiSubWindow and
            // frame() says so.
            QTimer::singleShot(0, m_sub.data(), [sub = m_sub, form = m_form] {
                if (QMdiSubWindow *w = frame(sub); w && (!form || !form->isVisible()))
                    w->close();
            });
        }
        // Returning false lets every event, including the close event itself, continue to its
        // target.
        return false;
    }

private:
    // qobject_cast gives null both when the QPointer has been cleared and when the object is no
    // longer a QMdiSubWindow.
    static QMdiSubWindow *frame(const QPointer<QObject> &sub) { return qobject_cast<QMdiSubWindow *>(sub.data()); }

    // Held as a plain object: the frame may be half destroyed when its form's
    // close event arrives.
    QPointer<QObject> m_sub;
    QPointer<QWidget> m_form;
};

} // namespace

// The scrolling court name of the status bar.
class Marquee final : public QWidget
{
public:
    // Every 50 ms the offset grows by one pixel. Once it passes the text width it jumps back to
    // -width(), and the text, drawn at x = -offset, re-enters from the right edge. For a 300 px
    // widget and 500 px of text, the offset runs from -300 to 501, 802 ticks or about 40 seconds a
    // pass.
    explicit Marquee(const QString &text, QWidget *parent = nullptr)
        : QWidget(parent), m_text(text)
    {
        setObjectName(QStringLiteral("Marquee"));
        setMinimumWidth(260);
        // Four pixels above the font height keep the text from touching the pane edges.
        setMinimumHeight(fontMetrics().height() + 4);
        auto *timer = new QTimer(this);
        timer->setInterval(50);
        connect(timer, &QTimer::timeout, this, [this] {
            const int w = fontMetrics().horizontalAdvance(m_text);
            m_offset = m_offset > w ? -width() : m_offset + 1;
            update();
        });
        timer->start();
        // The first pass starts from the width the widget has at construction, before the status
        // bar lays it out; later passes use the laid-out width because the timer reads width()
        // each time.
        m_offset = -width();
    }
    QString text() const { return m_text; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        // Clipping keeps text that has slid past either edge from painting outside the widget.
        p.setClipRect(rect());
        p.setPen(QColor(0, 51, 102));
        // The rectangle is as wide as the text plus 4 px, so the whole text is drawn at its offset
        // and only the clip limits it.
        p.drawText(QRect(-m_offset, 0, fontMetrics().horizontalAdvance(m_text) + 4, height()),
                   Qt::AlignVCenter | Qt::AlignLeft, m_text);
    }

private:
    QString m_text;
    int m_offset = 0;
};

// Built once on first call. montaBarra reads it in order: consecutive entries with the same group
// share a toolbox page, and their order is the button order. Action entries have an empty class
// and are told apart by title in executaComando; verificacao names the checks run before opening.
const QList<ComandoBarra> &comandosBarra()
{
    static const QList<ComandoBarra> list = {
        {QStringLiteral("Norva"), QStringLiteral("Gerador XML"), QStringLiteral("TFrmNorva"), Abertura::Mdi, Verificacao::Nenhuma},
        {QStringLiteral("Norva"), QStringLiteral("Visualizar XML"), QStringLiteral("TFrmVisualiza"), Abertura::Modal, Verificacao::Nenhuma},
        {QStringLiteral("Norva"), QStringLiteral("Lanç. Manual"), QString(), Abertura::Acao, Verificacao::Nenhuma},
        {QStringLiteral("Norva"), QStringLiteral("Site HYW"), QString(), Abertura::Acao, Verificacao::Nenhuma},
        {QStringLiteral("Norva"), QStringLiteral("LRF Wembra"), QString(), Abertura::Acao, Verificacao::Nenhuma},
        {QStringLiteral("Anexos"), QStringLiteral("Anexos XRB/QJ"), QStringLiteral("TFrmAnexos"), Abertura::MdiAguarde, Verificacao::Nenhuma},
        {QStringLiteral("Configurações"), QStringLiteral("Entidade"), QStringLiteral("TFrmEntidade"), Abertura::MdiAguarde, Verificacao::Nenhuma},
        {QStringLiteral("Configurações"), QStringLiteral("Fonte Despesa"), QStringLiteral("TFrmDespesa"), Abertura::Modal, Verificacao::Norva},
        {QStringLiteral("Configurações"), QStringLiteral("Fonte Receita"), QStringLiteral("TFrmReceita"), Abertura::Modal, Verificacao::Norva},
        {QStringLiteral("Configurações"), QStringLiteral("Fonte Restos"), QStringLiteral("TFrmResto"), Abertura::Modal, Verificacao::Norva},
        {QStringLiteral("Configurações"), QStringLiteral("Tipo de Orgão"), QStringLiteral("TFrmTipoOrgao"), Abertura::Modal, Verificacao::NorvaTipoOrgao},
        {QStringLiteral("Configurações"), QStringLiteral("Gerais"), QStringLiteral("TFrmGeral"), Abertura::Modal, Verificacao::Nenhuma},
        {QStringLiteral("Configurações"), QStringLiteral("Verificar Base"), QStringLiteral("TFrmVerificaBase"), Abertura::Modal, Verificacao::Nenhuma},
    };
    return list;
}

// Entries with a sub-entry go into a submenu named by their entry, and the others become direct
// items. The class name becomes the action's objectName, which the enabling code and acaoMenu
// match against.
const QList<EntradaLancamento> &entradasLancamento()
{
    using V = Verificacao;
    static const QList<EntradaLancamento> list = {
        {QStringLiteral("01 - Lei"), QString(), QStringLiteral("TFrmLeiManual"), V::Nenhuma},
        {QStringLiteral("02 - LRF"), QStringLiteral("Audiência Pública"), QStringLiteral("TFrmAudiencia"), V::Norva},
        {QStringLiteral("02 - LRF"), QStringLiteral("Publicação de Anexos"), QStringLiteral("TFrmAnexo"), V::Nenhuma},
        {QStringLiteral("02 - LRF"), QStringLiteral("Estimativa de Impacto"), QStringLiteral("TFrmEstimativa"), V::Norva},
        {QStringLiteral("03 - Banco não Oficial"), QString(), QStringLiteral("TFrmBcoNOficial"), V::Nenhuma},
        {QStringLiteral("04 - Consórcios"), QString(), QStringLiteral("TFrmConsorcio"), V::Nenhuma},
        {QStringLiteral("05 - Conselho Municipal"), QStringLiteral("Cadastro"), QStringLiteral("TFrmConselho"), V::Nenhuma},
        {QStringLiteral("05 - Conselho Municipal"), QStringLiteral("Membros"), QStringLiteral("TFrmConselhomembro"), V::Nenhuma},
        {QStringLiteral("05 - Conselho Municipal"), QStringLiteral("Reunião"), QStringLiteral("TFrmConselhoReuniao"), V::Nenhuma},
        {QStringLiteral("06 - Previdência"), QStringLiteral("Benefício"), QStringLiteral("TFrmPrevBeneficio"), V::Nenhuma},
        {QStringLiteral("06 - Previdência"), QStringLiteral("Contribuição"), QStringLiteral("TFrmPrevContribuicao"), V::Nenhuma},
        {QStringLiteral("06 - Previdência"), QStringLiteral("Despesa Realizada"), QStringLiteral("TFrmPrevDespesa"), V::Nenhuma},
        {QStringLiteral("06 - Previdência"), QStringLiteral("Folha Segurado"), QStringLiteral("TFrmPrevFolha"), V::Nenhuma},
        {QStringLiteral("06 - Previdência"), QStringLiteral("Origem do Recurso"), QStringLiteral("TFrmPrevRecurso"), V::Nenhuma},
        {QStringLiteral("07 - Unidade Orçamentária"), QString(), QStringLiteral("TFrmUnidOrc"), V::Nenhuma},
        {QStringLiteral("08 - Diária"), QString(), QStringLiteral("TFrmdiaria"), V::Nenhuma},
        {QStringLiteral("09 - Dívida Ativa"), QStringLiteral("Inscrição Dívida Tributária"), QStringLiteral("TFrmInscDivTrib"), V::Nenhuma},
        {QStringLiteral("09 - Dívida Ativa"), QStringLiteral("Inscrição Dívida não Tributária"), QStringLiteral("TFrmInscDivNTrib"), V::Nenhuma},
        {QStringLiteral("09 - Dívida Ativa"), QStringLiteral("Baixa da Dívida Ativa Tributária"), QStringLiteral("TFrmBxDivTrib"), V::Norva},
        {QStringLiteral("09 - Dívida Ativa"), QStringLiteral("Baixa da Dívida Ativa não Tributária"), QStringLiteral("TFrmBxDivNTrib"), V::Norva},
        {QStringLiteral("10 - Controle Interno"), QStringLiteral("SCI"), QStringLiteral("TFrmSci"), V::Nenhuma},
        {QStringLiteral("10 - Controle Interno"), QStringLiteral("Normas"), QStringLiteral("TFrmCiNormas"), V::Norva},
        {QStringLiteral("10 - Controle Interno"), QStringLiteral("Plano"), QStringLiteral("TFrmCiPlano"), V::Norva},
        {QStringLiteral("11 - Responsável"), QStringLiteral("Cadastro Responsável"), QStringLiteral("TFrmCadResp"), V::Nenhuma},
        {QStringLiteral("11 - Responsável"), QStringLiteral("Remuneração Responsável"), QStringLiteral("TFrmRemResp"), V::Norva},
        {QStringLiteral("11 - Responsável"), QStringLiteral("Responsável Período Atividade"), QStringLiteral("TFrmRespAtiv"), V::Norva},
        {QStringLiteral("11 - Responsável"), QStringLiteral("Responsável Declaração Bem"), QStringLiteral("TFrmRespBem"), V::Norva},
        {QStringLiteral("11 - Responsável"), QStringLiteral("Responsável Saldo Dívida"), QStringLiteral("TFrmRespDiv"), V::Nenhuma},
        {QStringLiteral("12 - Dívida Pública"), QStringLiteral("Inscrição"), QStringLiteral("TFrmDividaPublica"), V::Norva},
        {QStringLiteral("12 - Dívida Pública"), QStringLiteral("Saldo da Dívida"), QStringLiteral("TFrmDividaSaldo"), V::Nenhuma},
        {QStringLiteral("13 - LDO - Passivo/Riscos"), QString(), QStringLiteral("TFrmLdoRisco"), V::Norva},
    };
    return list;
}

// Searches the program folder for the exact name first, then for the name without its extension,
// so a file lacking the ".EXE" suffix also matches. Returns an empty string when neither is found.
QString localizaLrfWembra()
{
    const QString folder = programFolder();
    QString found = findFileCaseInsensitive(folder, QString::fromLatin1(kLrfWembra));
    if (found.isEmpty())
        found = findFileCaseInsensitive(folder, QFileInfo(QString::fromLatin1(kLrfWembra)).completeBaseName());
    return found;
}

// True only when there are at least three arguments and the third (index 2) is exactly "design";
// with two arguments it is false.
bool parametroDesign(const QStringList &arguments)
{
    return arguments.size() > 2 && arguments.at(2) == QLatin1String("design");
}

FrmPrincipalQJ8::FrmPrincipalQJ8(Database &db, QWidget *parent)
    : QMainWindow(parent), m_db(db)
{
    setObjectName(QStringLiteral("FrmPrincipalQJ8"));
    setWindowTitle(QStringLiteral("DWAX 8.0 - MÓDULO XRB/QJ"));
    resize(1280, 720);

    // The window caption names the build: the program file's date and the version.
    const QFileInfo exe(QCoreApplication::applicationFilePath());
    // When the program file cannot be found, the plain title set above stays.
    if (exe.exists()) {
        const QDateTime when = exe.lastModified();
        setWindowTitle(QStringLiteral("DWAX 8.0 - MÓDULO XRB/QJ - Atualizado dia %1 %2 - Versão: %3")
                           .arg(when.date().toString(QStringLiteral("dd/MM/yyyy")),
                                when.time().toString(QStringLiteral("HH:mm:ss")), VersaoSistema()));
    }

    auto *central = new QWidget(this);
    auto *layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    setCentralWidget(central);

    // Needs the central widget and its layout in place, because it appends the strip through
    // centralWidget()->layout(). Being added before the body layout puts the strip on top.
    montaTopo();
    auto *body = new QHBoxLayout;
    body->setContentsMargins(0, 0, 0, 0);
    body->setSpacing(0);
    layout->addLayout(body, 1);

    auto *left = new QWidget(central);
    left->setObjectName(QStringLiteral("PainelComandos"));
    left->setFixedWidth(200);
    left->setAutoFillBackground(true);
    QPalette lp = left->palette();
    lp.setColor(QPalette::Window, QColor(226, 232, 240));
    left->setPalette(lp);
    auto *leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(4, 4, 4, 4);
    m_barra = new QToolBox(left);
    m_barra->setObjectName(QStringLiteral("BarraComandos"));
    leftLayout->addWidget(m_barra, 1);

    auto *logo = new Logo(left);
    logo->setObjectName(QStringLiteral("Logo"));
    logo->setText(QStringLiteral("<div align='center'><span style='font-size:15pt; font-weight:bold; color:#123a6b'>XRB/QJ</span>"
                                 "<br><span style='color:#33475b'>Prestação de Contas</span>"
                                 "<br><span style='color:#33475b'>Municípios</span></div>"));
    logo->setAlignment(Qt::AlignCenter);
    logo->setCursor(Qt::PointingHandCursor);
    logo->setToolTip(QStringLiteral("Portal do Tribunal de Contas"));
    logo->setMinimumHeight(90);
    leftLayout->addWidget(logo);

    body->addWidget(left);
    m_mdi = new QMdiArea(central);
    m_mdi->setObjectName(QStringLiteral("AreaMdi"));
    m_mdi->setBackground(QColor(96, 112, 132));
    body->addWidget(m_mdi, 1);

    // The order matters: atualizaComandos runs last because it reads the buttons, actions and menu
    // the previous calls create, and the status panes must exist before conectar fills them.
    montaBarra();
    montaMenuLancamento();
    montaStatus();
    atualizaComandos();
}

FrmPrincipalQJ8::~FrmPrincipalQJ8() = default;

void FrmPrincipalQJ8::montaTopo()
{
    auto *top = new QWidget(centralWidget());
    top->setObjectName(QStringLiteral("Topo"));
    top->setFixedHeight(44);
    top->setAutoFillBackground(true);
    QPalette pal = top->palette();
    QLinearGradient g(0, 0, 1, 0);
    // ObjectMode makes the coordinates relative to the widget's own box, so (0,0) to (1,0) spans
    // its full width at any size.
    g.setCoordinateMode(QGradient::ObjectMode);
    g.setColorAt(0, QColor(16, 44, 84));
    g.setColorAt(1, QColor(44, 96, 150));
    pal.setBrush(QPalette::Window, g);
    top->setPalette(pal);

    auto *row = new QHBoxLayout(top);
    row->setContentsMargins(12, 4, 8, 4);
    auto *title = new QLabel(QStringLiteral("DWAX 8.0  -  Módulo XRB/QJ"), top);
    QFont f = title->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 4);
    title->setFont(f);
    title->setStyleSheet(QStringLiteral("color: white;"));
    row->addWidget(title);
    row->addStretch(1);

    // Which build this is and where its settings come from.
    auto *btnSobre = new QPushButton(style()->standardIcon(QStyle::SP_MessageBoxInformation), QStringLiteral("Sobre"), top);
    btnSobre->setObjectName(QStringLiteral("BtnSobre"));
    btnSobre->setCursor(Qt::PointingHandCursor);
    // Like Sair below, a click leaves the keyboard focus where it was.
    btnSobre->setFocusPolicy(Qt::TabFocus);
    btnSobre->setMinimumWidth(90);
    connect(btnSobre, &QPushButton::clicked, this, [this] {
        // A modal dialog on the stack, destroyed as soon as exec() returns.
        FrmSobre sobre(this);
        sobre.exec();
    });
    row->addWidget(btnSobre);

    auto *btnSair = new QPushButton(style()->standardIcon(QStyle::SP_DialogCloseButton), QStringLiteral("Sair"), top);
    btnSair->setObjectName(QStringLiteral("BtnSair"));
    btnSair->setCursor(Qt::PointingHandCursor);
    // A click does not take the focus from the field of the open window, so
    // after "Sair" is answered No the user's keys go back there.
    btnSair->setFocusPolicy(Qt::TabFocus);
    btnSair->setMinimumWidth(90);
    connect(btnSair, &QPushButton::clicked, this, &FrmPrincipalQJ8::sair);
    row->addWidget(btnSair);

    // The cast relies on the central layout being the QVBoxLayout the constructor created.
    static_cast<QVBoxLayout *>(centralWidget()->layout())->addWidget(top);
}

void FrmPrincipalQJ8::montaBarra()
{
    // Icons are looked up by button title; titles missing here get SP_ArrowRight.
    const QHash<QString, QStyle::StandardPixmap> icons = {
        {QStringLiteral("Gerador XML"), QStyle::SP_FileDialogNewFolder},
        {QStringLiteral("Visualizar XML"), QStyle::SP_FileDialogContentsView},
        {QStringLiteral("Lanç. Manual"), QStyle::SP_FileDialogDetailedView},
        {QStringLiteral("Site HYW"), QStyle::SP_DriveNetIcon},
        {QStringLiteral("LRF Wembra"), QStyle::SP_ComputerIcon},
        {QStringLiteral("Anexos XRB/QJ"), QStyle::SP_FileIcon},
        {QStringLiteral("Entidade"), QStyle::SP_DirHomeIcon},
        {QStringLiteral("Gerais"), QStyle::SP_FileDialogInfoView},
    };
    QString grupoAtual;
    QVBoxLayout *pageLayout = nullptr;
    QWidget *page = nullptr;
    for (const ComandoBarra &c : comandosBarra()) {
        // A new page starts whenever the group differs from the previous entry's; the stretch
        // closes the page before it so its buttons stay packed at the top.
        if (c.grupo != grupoAtual) {
            if (pageLayout)
                pageLayout->addStretch(1);
            page = new QWidget(m_barra);
            pageLayout = new QVBoxLayout(page);
            pageLayout->setContentsMargins(2, 2, 2, 2);
            pageLayout->setSpacing(2);
            m_barra->addItem(page, c.grupo);
            grupoAtual = c.grupo;
        }
        auto *b = new QToolButton(page);
        // The title serves as both objectName and text, and botao() and atualizaComandos() find
        // buttons by that text.
        b->setObjectName(c.titulo);
        b->setText(c.titulo);
        b->setAutoRaise(true);
        b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        b->setIcon(style()->standardIcon(icons.value(c.titulo, QStyle::SP_ArrowRight)));
        b->setIconSize(QSize(20, 20));
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        b->setMinimumHeight(30);
        b->setCursor(Qt::PointingHandCursor);
        const ComandoBarra comando = c;
        connect(b, &QToolButton::clicked, this, [this, comando] { executaComando(comando); });
        pageLayout->addWidget(b);
        m_botoes << b;
    }
    // Closes the last page; skipped when the command list is empty.
    if (pageLayout)
        pageLayout->addStretch(1);
    m_barra->setCurrentIndex(0);
}

void FrmPrincipalQJ8::montaMenuLancamento()
{
    m_menuLanc = new QMenu(this);
    m_menuLanc->setObjectName(QStringLiteral("MenuLancamento"));
    m_menuLanc->setToolTipsVisible(true);
    QHash<QString, QMenu *> submenus;
    for (const EntradaLancamento &e : entradasLancamento()) {
        QMenu *target = m_menuLanc;
        QString text = e.entrada;
        if (!e.subEntrada.isEmpty()) {
            // Submenus are keyed by entry text and created on first use, so every sub-entry of one
            // group lands in the same submenu.
            target = submenus.value(e.entrada);
            if (!target) {
                target = m_menuLanc->addMenu(e.entrada);
                target->setToolTipsVisible(true);
                submenus.insert(e.entrada, target);
            }
            text = e.subEntrada;
        }
        QAction *a = target->addAction(text);
        // The objectName carries the class name, which atualizaComandos checks against the
        // registry and acaoMenu matches.
        a->setObjectName(e.classe);
        const EntradaLancamento entrada = e;
        connect(a, &QAction::triggered, this, [this, entrada] { executaEntrada(entrada); });
        m_acoes << a;
    }
    // Refreshes the enabled states each time the menu opens.
    connect(m_menuLanc, &QMenu::aboutToShow, this, &FrmPrincipalQJ8::atualizaComandos);
}

void FrmPrincipalQJ8::montaStatus()
{
    QStatusBar *bar = statusBar();
    // Makes a sunken status label with the given minimum width and stretch; only the client pane
    // (4) and the marquee (3) take spare width.
    auto pane = [this, bar](const QString &name, int minWidth, int stretch) {
        auto *l = new QLabel(this);
        l->setObjectName(name);
        l->setMinimumWidth(minWidth);
        l->setFrameShape(QFrame::StyledPanel);
        l->setFrameShadow(QFrame::Sunken);
        bar->addWidget(l, stretch);
        return l;
    };
    m_marquee = new Marquee(QString::fromUtf8(kNomeTribunal), this);
    bar->addWidget(m_marquee, 3);
    m_exerc = pane(QStringLiteral("Exerc"), 70, 0);
    m_hora = pane(QStringLiteral("Hora"), 70, 0);
    m_data = pane(QStringLiteral("Data"), 230, 0);
    m_vrs = pane(QStringLiteral("Vrs"), 110, 0);
    m_cliente = pane(QStringLiteral("SCliente"), 200, 4);
    m_vrs->setText(QStringLiteral("Vrs: ") + VersaoSistema());

    m_relogio = new QTimer(this);
    // Polled every 100 ms, but atualizaRelogio sets text only when it changes, so a label repaints
    // once a second or once a day.
    m_relogio->setInterval(100);
    connect(m_relogio, &QTimer::timeout, this, &FrmPrincipalQJ8::atualizaRelogio);
    m_relogio->start();
    // Called once now, so the panes are filled before the first tick.
    atualizaRelogio();
}

void FrmPrincipalQJ8::atualizaRelogio()
{
    const QDateTime now = QDateTime::currentDateTime();
    // "H" drops the leading zero of the hour, so 9 o'clock shows as "9:05:07".
    const QString hora = now.time().toString(QStringLiteral("H:mm:ss"));
    if (m_hora->text() != hora)
        m_hora->setText(hora);
    // The long date format of Brazilian Portuguese, independent of the system locale.
    const QString data = QLocale(QLocale::Portuguese, QLocale::Brazil).toString(now.date(), QLocale::LongFormat);
    if (m_data->text() != data)
        m_data->setText(data);
}

void FrmPrincipalQJ8::atualizaComandos()
{
    const FormRegistry &registry = FormRegistry::instance();
    // A disabled item gets the kProximaVersao text as its tooltip; enabling one clears it.
    auto enable = [](auto *item, bool on) {
        item->setEnabled(on);
        item->setToolTip(on ? QString() : QString::fromUtf8(kProximaVersao));
    };
    // Each button is matched against the command with the same title. Commands with an empty
    // class, the three actions, are skipped, so their buttons are never disabled.
    for (QToolButton *b : m_botoes) {
        for (const ComandoBarra &c : comandosBarra()) {
            if (c.titulo == b->text() && !c.classe.isEmpty())
                enable(b, registry.contains(c.classe));
        }
    }
    // Direct items and submenu items are both in m_acoes and are enabled by whether the registry
    // has their class.
    for (QAction *a : m_acoes)
        enable(a, registry.contains(a->objectName()));
    // A group of the menu is usable when one of its entries is.
    for (QAction *group : m_menuLanc->actions()) {
        if (QMenu *sub = group->menu()) {
            bool any = false;
            for (const QAction *a : sub->actions())
                any = any || a->isEnabled();
            enable(group, any);
        }
    }
}

void FrmPrincipalQJ8::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    // m_mostrada limits the connection to the first show; later shows, after a restore for
    // instance, do nothing.
    if (m_mostrada)
        return;
    m_mostrada = true;
    // Connect once the window is on screen, so the message of a failure has a
    // window to stand over.
    QMetaObject::invokeMethod(this, &FrmPrincipalQJ8::conectar, Qt::QueuedConnection);
}

// The flag is set before exit so the closeEvent that follows during shutdown is accepted without
// the question. exit() only tells the event loop to return; the caller keeps running until then.
void FrmPrincipalQJ8::finaliza(int codigo)
{
    m_finalizar = true;
    QCoreApplication::exit(codigo);
}

bool FrmPrincipalQJ8::conectar()
{
    // A missing driver is reported, and the connection attempt below still runs.
    if (!Database::driverAvailable())
        erro(this, Database::driverMissingMessage(), QStringLiteral("Erro na Base de Dados"));
    try {
        // Connects only when not already connected, so a repeated call keeps the existing
        // connection.
        if (!m_db.isConnected())
            m_db.connect(DwaxIni());
    } catch (const std::exception &) {
        // What is wrong with Dwax.ini, when something is, goes below.
        const QString problem = DwaxIni().problem();
        // Any std::exception from the connection ends the module with exit code 1; "\r" separates
        // the lines of the message.
        erro(this, QStringLiteral("Erro ao Conectar com a Base de Dados!\rO Módulo será Finalizado!!")
                       + (problem.isEmpty() ? QString() : QStringLiteral("\r\r") + problem));
        finaliza(1);
        return false;
    }
    try {
        // Only the first row of cadcli is used: column 0 (clnt1) fills the client pane and column
        // 1 (mexer) the exercise pane as "Ex: ...". With no row both stay empty.
        QSqlQuery q = m_db.query(QStringLiteral("select clnt1,mexer from cadcli"));
        if (q.next()) {
            m_exerc->setText(QStringLiteral("Ex: ") + q.value(1).toString());
            m_cliente->setText(q.value(0).toString());
        }
    } catch (const DbError &e) {
        // A query error is shown, but the connection counts as made and true is still returned.
        mostraErroBanco(this, e.message());
    }
    return true;
}

QString FrmPrincipalQJ8::exercicio() const
{
    // The exercise is read fresh on each call and trimmed. The caller shown here catches DbError
    // around it.
    return m_db.scalar(QStringLiteral("select mexer from cadcli")).toString().trimmed();
}

bool FrmPrincipalQJ8::verificaNorva()
{
    if (norvaFolderValid())
        return true;
    aviso(this, QStringLiteral("Local de Instalação do Norva Inválido!!!\rEntre em Configurações > Gerais e informe!!!"));
    return false;
}

bool FrmPrincipalQJ8::verificaTipoOrgao()
{
    QString local;
    // Fails without its own message: executaComando calls verificaNorva first, which warns about
    // this same folder.
    if (!norvaFolderValid(&local))
        return false;
    QString ano;
    try {
        ano = exercicio();
    } catch (const DbError &e) {
        mostraErroBanco(this, e.message());
        return false;
    }
    // The exercise text is appended directly to the Norva XML folder to name the year's folder.
    const QString folder = norvaXmlFolder(local) + ano;
    // An empty exercise fails as well, since it would point at the XML folder itself.
    if (ano.isEmpty() || findFileCaseInsensitive(folder, QStringLiteral("TIPO_ORGAO.XML")).isEmpty()) {
        aviso(this, QStringLiteral("Tabela Interna \"TIPO_ORGAO\" pertencente ao Norva não Econtrada!!!"));
        return false;
    }
    return true;
}

void FrmPrincipalQJ8::executaComando(const ComandoBarra &comando)
{
    // The three action commands are handled by title before any check, so their verificacao is
    // never used.
    if (comando.titulo == QStringLiteral("Lanç. Manual")) {
        // Refreshed before the menu is shown, so the registry state is current.
        atualizaComandos();
        // Pops up just below its button; the cursor position is used only if no button has that
        // title.
        if (QToolButton *b = botao(comando.titulo))
            m_menuLanc->popup(b->mapToGlobal(QPoint(0, b->height())));
        else
            m_menuLanc->popup(QCursor::pos());
        return;
    }
    if (comando.titulo == QStringLiteral("Site HYW")) {
        siteHyw();
        return;
    }
    if (comando.titulo == QStringLiteral("LRF Wembra")) {
        lrfWembra();
        return;
    }
    // Every check other than Nenhuma requires a valid Norva folder, and NorvaTipoOrgao also
    // requires the TIPO_ORGAO table of the exercise.
    if (comando.verificacao != Verificacao::Nenhuma && !verificaNorva())
        return;
    if (comando.verificacao == Verificacao::NorvaTipoOrgao && !verificaTipoOrgao())
        return;
    switch (comando.abertura) {
    case Abertura::Mdi: trocaFilhoMdi(comando.classe, false); break;
    case Abertura::MdiAguarde: trocaFilhoMdi(comando.classe, true); break;
    case Abertura::Modal: abreModal(comando.classe); break;
    // Nothing is left to do here, because every action title has already returned above.
    case Abertura::Acao: break;
    }
}

void FrmPrincipalQJ8::executaEntrada(const EntradaLancamento &entrada)
{
    // Any check other than Nenhuma means the Norva folder check; entries have no tipo-órgão check.
    if (entrada.verificacao != Verificacao::Nenhuma && !verificaNorva())
        return;
    abreModal(entrada.classe);
}

QMdiSubWindow *FrmPrincipalQJ8::filhoMdi() const
{
    const QList<QMdiSubWindow *> list = m_mdi->subWindowList();
    // The first window in the area's list, or null when the area is empty.
    return list.isEmpty() ? nullptr : list.first();
}

QWidget *FrmPrincipalQJ8::trocaFilhoMdi(const QString &classe, bool comAguarde)
{
    // An unregistered class returns null with no message.
    if (!FormRegistry::instance().contains(classe))
        return nullptr;

    // Only one MDI child at a time: the one open is closed and discarded
    // first. It may ask about an edit in progress, so the wait window comes
    // after it, never over its question.
    for (QMdiSubWindow *old : m_mdi->subWindowList()) {
        QPointer<QMdiSubWindow> guard(old);
        if (old->isVisible() && !old->close() && guard) {
            // The window refused to close (a run in progress, an edit kept).
            return nullptr;
        }
        // Deleted now instead of through WA_DeleteOnClose's deferred delete, so the old form is
        // gone before the new one is created; the guard skips a frame already destroyed.
        if (guard)
            delete guard.data();
    }
    // Held in a unique_ptr so it lasts until this function returns, whatever the path.
    std::unique_ptr<AguardeGuard> aguarde;
    if (comAguarde)
        aguarde = std::make_unique<AguardeGuard>(this);

    QWidget *form = nullptr;
    // Repaints stay off while the form is created and maximised, and every return path below turns
    // them back on.
    setUpdatesEnabled(false);
    try {
        // Created without a parent; addSubWindow makes the frame its owner.
        form = FormRegistry::instance().create(classe, m_db, nullptr);
        if (form) {
            // Both the form and its frame delete themselves on close, and the filter ties the
            // frame's closing to the form's.
            form->setAttribute(Qt::WA_DeleteOnClose);
            QMdiSubWindow *sub = m_mdi->addSubWindow(form);
            sub->setAttribute(Qt::WA_DeleteOnClose);
            sub->setWindowIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
            auto *moldura = new FechaMolduraMdi(sub, form);
            form->installEventFilter(moldura);
            sub->installEventFilter(moldura);
            sub->showMaximized();
            form->setFocus();
        }
    } catch (const DbError &e) {
        setUpdatesEnabled(true);
        mostraErroBanco(this, e.message());
        return nullptr;
    } catch (const Error &e) {
        setUpdatesEnabled(true);
        erro(this, e.message());
        return nullptr;
    }
    setUpdatesEnabled(true);
    return form;
}

void FrmPrincipalQJ8::abreModal(const QString &classe)
{
    if (!FormRegistry::instance().contains(classe))
        return;
    try {
        QWidget *w = FormRegistry::instance().create(classe, m_db, this);
        if (!w)
            return;
        // The owner deletes the widget when this block ends, including when an exception leaves
        // it.
        std::unique_ptr<QWidget> owner(w);
        if (auto *dialog = qobject_cast<QDialog *>(w)) {
            // Closing must not delete the dialog as well, because the unique_ptr still owns it.
            dialog->setAttribute(Qt::WA_DeleteOnClose, false);
            dialog->exec();
        } else {
            // A plain widget is shown inside a modal frame of its own.
            QDialog frame(this);
            frame.setWindowTitle(w->windowTitle());
            auto *l = new QVBoxLayout(&frame);
            l->setContentsMargins(0, 0, 0, 0);
            // Ownership passes to the stack frame, which deletes the widget as its child when the
            // function returns.
            l->addWidget(owner.release());
            frame.exec();
        }
    } catch (const DbError &e) {
        mostraErroBanco(this, e.message());
    } catch (const Error &e) {
        erro(this, e.message());
    }
}

void FrmPrincipalQJ8::lrfWembra()
{
    const QString path = localizaLrfWembra();
    if (path.isEmpty()) {
        aviso(this, QStringLiteral("Arquivo \"LRF_WEMBRA_QJ.EXE\" não encontrado na pasta \"")
                        + comSeparador(programFolder()) + QStringLiteral("\" !!!"));
        return;
    }
    // Started detached in its own folder as the working directory; false means the program could
    // not be started.
    if (!QProcess::startDetached(path, {}, QFileInfo(path).absolutePath()))
        erro(this, QStringLiteral("Não foi possível iniciar o programa \"%1\"!").arg(QDir::toNativeSeparators(path)));
}

void FrmPrincipalQJ8::siteHyw()
{
    abreEndereco(this, QUrl(urlSite()));
}

QString FrmPrincipalQJ8::urlSite()
{
    return QString::fromLatin1(kSiteHyw);
}

// True when there is no child or it was closed; false only when a visible child refused to close
// and still exists. A hidden child is deleted without being asked.
bool FrmPrincipalQJ8::fechaFilhoMdi()
{
    QMdiSubWindow *child = filhoMdi();
    if (!child)
        return true;
    QPointer<QMdiSubWindow> guard(child);
    // The window may refuse: a run in progress, or an edit the user keeps.
    if (child->isVisible() && !child->close() && guard)
        return false;
    if (guard)
        delete guard.data();
    return true;
}

void FrmPrincipalQJ8::sair()
{
    // While a window is open, Sair closes only that window and the module stays; the question
    // comes on the next Sair.
    if (QMdiSubWindow *child = filhoMdi(); child && child->isVisible()) {
        fechaFilhoMdi();
        return;
    }
    if (pergunta(this, QStringLiteral("Deseja Finalizar o Módulo XRB/QJ?")))
        finaliza(0);
}

void FrmPrincipalQJ8::keyPressEvent(QKeyEvent *event)
{
    // The main window has nothing to cancel or close with Escape: it is the
    // open window's key, wherever the focus is.
    QMdiSubWindow *child = filhoMdi();
    // m_repassandoTecla stops recursion when the forwarded copy comes back up to this window.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier && child && child->isVisible()
        && child->widget() && !m_repassandoTecla) {
        m_repassandoTecla = true;
        // The key goes to the form's focused widget, or to the form itself when nothing inside it
        // has focus.
        QWidget *target = child->widget()->focusWidget() ? child->widget()->focusWidget() : child->widget();
        // A copy is sent synchronously, and the original is accepted either way, so the main
        // window does nothing with Escape itself.
        QKeyEvent copy(event->type(), event->key(), event->modifiers(), event->text());
        QCoreApplication::sendEvent(target, &copy);
        m_repassandoTecla = false;
        event->accept();
        return;
    }
    QMainWindow::keyPressEvent(event);
}

void FrmPrincipalQJ8::closeEvent(QCloseEvent *event)
{
    // The title bar's close button ends the module as "Sair" does: after the
    // same question, and not while the open window refuses to close.
    if (m_finalizar) {
        event->accept();
        return;
    }
    // Ignored first, so each early return below leaves the window open.
    event->ignore();
    if (!pergunta(this, QStringLiteral("Deseja Finalizar o Módulo XRB/QJ?")))
        return;
    // A child that refuses to close keeps the module running, even after the user answered yes.
    if (!fechaFilhoMdi())
        return;
    finaliza(0);
    event->accept();
}

QToolButton *FrmPrincipalQJ8::botao(const QString &titulo) const
{
    // The first button whose text equals the title, or null when none does.
    for (QToolButton *b : m_botoes) {
        if (b->text() == titulo)
            return b;
    }
    return nullptr;
}

// Finds the entry by both names, then the action whose objectName is its class; a direct item is
// found with an empty sub-entry, for example acaoMenu("01 - Lei", "") gives the TFrmLeiManual
// action. Returns null when either step fails.
QAction *FrmPrincipalQJ8::acaoMenu(const QString &entrada, const QString &subEntrada) const
{
    for (const EntradaLancamento &e : entradasLancamento()) {
        if (e.entrada == entrada && e.subEntrada == subEntrada) {
            for (QAction *a : m_acoes) {
                if (a->objectName() == e.classe)
                    return a;
            }
        }
    }
    return nullptr;
}

QString FrmPrincipalQJ8::painel(const QString &nome) const
{
    // The marquee is not a QLabel, so the findChild below could not find it; it is handled by
    // name.
    if (nome == QLatin1String("Marquee"))
        return m_marquee->text();
    // Searches all descendants for a QLabel with that objectName, such as "Hora" or "Exerc"; an
    // unknown name gives an empty string.
    const auto *l = findChild<QLabel *>(nome);
    return l ? l->text() : QString();
}

} // namespace xrbqj::ui
