/*
 * Hosts the layout manager dialog for a form. The user picks either the built-in report layout or
 * a stored one, and changes them through a LayoutManager. A scaled preview shows the selected
 * layout rendered over the report's data. DialogLayoutPrompts supplies the manager's questions,
 * messages, file pickers and the designer as modal dialogs, and TFRelatorio creates its own when
 * none is passed in. Buttons run manager commands through run, which refills the list after a
 * reported change and turns errors into message boxes. Row 0 is always the built-in layout, so
 * stored layout n sits at row n + 1.
 */
#include "reports/ui/tfrelatorio.h"

#include "core/dberror.h"
#include "core/errors.h"
#include "core/programfolder.h"
#include "reports/reportengine.h"
#include "reports/ui/reportdesigner.h"
#include "reports/ui/reportpreview.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollArea>
#include <QStyle>
#include <QToolButton>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>

namespace xrbqj {

namespace {

// Message boxes get only \n breaks. CRLF pairs are folded first, then lone CRs, so "a\r\nb\rc"
// becomes "a\nb\nc".
QString boxText(QString text)
{
    return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
}

} // namespace

// Returns nullopt on cancel; otherwise it returns the text as entered, which may be empty.
std::optional<QString> DialogLayoutPrompts::askName(const QString &title, const QString &prompt, const QString &preset)
{
    QInputDialog dialog(m_parent);
    dialog.setWindowTitle(title);
    dialog.setLabelText(prompt);
    dialog.setTextValue(preset);
    // Wide enough for the whole caption in the title bar and a long name.
    QFont bold = dialog.font();
    bold.setBold(true);
    // For example, a title 200 px wide in bold gives 200*5/4+140 = 390 px. Short titles keep the
    // 360 px floor.
    dialog.setMinimumWidth(qMax(360, QFontMetrics(bold).horizontalAdvance(title) * 5 / 4 + 140));
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.textValue();
}

bool DialogLayoutPrompts::confirm(const QString &caption, const QString &text)
{
    // No is the default button, so pressing Enter does not confirm.
    return QMessageBox::question(m_parent, caption, boxText(text), QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
           == QMessageBox::Yes;
}

void DialogLayoutPrompts::information(const QString &caption, const QString &text)
{
    QMessageBox::information(m_parent, caption, boxText(text));
}

void DialogLayoutPrompts::warning(const QString &caption, const QString &text)
{
    QMessageBox::warning(m_parent, caption, boxText(text));
}

// An empty string means the user cancelled; the same holds for openFileName.
QString DialogLayoutPrompts::saveFileName(const QString &filter, const QString &proposed)
{
    return QFileDialog::getSaveFileName(m_parent, QStringLiteral("Salvar em Arquivo"), proposed, filter);
}

QString DialogLayoutPrompts::openFileName(const QString &filter)
{
    return QFileDialog::getOpenFileName(m_parent, QStringLiteral("Carregar de Arquivo"), QString(), filter);
}

// Opens the designer over the prompts' parent; nullopt means the user discarded the changes.
std::optional<ReportTemplate> DialogLayoutPrompts::design(const ReportTemplate &layout)
{
    return designReport(m_parent, layout);
}

TFRelatorio::TFRelatorio(LayoutStore &store, const QString &form, Report &source, Report &report,
                         LayoutPrompts *prompts, QWidget *parent)
    : QDialog(parent), m_report(report)
{
    // Without caller-supplied prompts, the dialog makes dialog-based ones and keeps them in
    // m_ownPrompts for its own lifetime, because the manager is built from *prompts.
    if (!prompts) {
        m_ownPrompts = std::make_unique<DialogLayoutPrompts>(this);
        prompts = m_ownPrompts.get();
    }
    m_manager = std::make_unique<LayoutManager>(store, *prompts, form, source, report);
    setWindowTitle(QStringLiteral("Gerênciador de Relatórios - DWAX 8.0"));
    // The dialog is not deleted on close; abrirGerenciadorLayout keeps it on the stack.
    setAttribute(Qt::WA_DeleteOnClose, false);

    auto *top = new QHBoxLayout;
    auto *help = new QToolButton(this);
    help->setIcon(style()->standardIcon(QStyle::SP_DialogHelpButton));
    help->setToolTip(QStringLiteral("Abrir Arquivo de Ajuda"));
    top->addWidget(help);
    auto button = [&](const QString &text) {
        auto *b = new QPushButton(text, this);
        top->addWidget(b);
        return b;
    };
    auto *incluir = button(QStringLiteral("Incluir"));
    auto *alterar = button(QStringLiteral("Alterar"));
    auto *excluir = button(QStringLiteral("Excluir"));
    auto *opcoes = button(QStringLiteral("Opções"));
    auto *padrao = button(QStringLiteral("Padrão"));
    auto *original = button(QStringLiteral("Original"));
    top->addStretch(1);
    auto *menu = new QMenu(this);
    opcoes->setMenu(menu);
    QAction *renomear = menu->addAction(QStringLiteral("Renomear"));
    QAction *copiar = menu->addAction(QStringLiteral("Copiar"));
    QAction *salvar = menu->addAction(QStringLiteral("Salvar em Arquivo"));
    QAction *carregar = menu->addAction(QStringLiteral("Carregar de Arquivo"));

    // Three columns: name, modification time and the default flag.
    m_list = new QTreeWidget(this);
    m_list->setColumnCount(3);
    m_list->setHeaderLabels({QStringLiteral("Nome do Relatório"), QStringLiteral("Data/Hora"), QStringLiteral("Padrão")});
    m_list->setRootIsDecorated(false);
    m_list->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    m_list->header()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    m_list->header()->setSectionResizeMode(2, QHeaderView::ResizeToContents);
    m_list->header()->setStretchLastSection(false);
    m_list->setMinimumWidth(380);

    // Has no parent until setWidget hands it to the scroll area. It starts at 40% zoom.
    m_preview = new ReportPageView;
    m_preview->setZoom(40);
    m_scroll = new QScrollArea(this);
    m_scroll->setWidget(m_preview);
    m_scroll->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    auto *zoomIn = new QToolButton(this);
    zoomIn->setText(QStringLiteral("+"));
    zoomIn->setToolTip(QStringLiteral("Aumentar zoom"));
    auto *zoomOut = new QToolButton(this);
    zoomOut->setText(QStringLiteral("-"));
    zoomOut->setToolTip(QStringLiteral("Diminuir zoom"));
    m_status = new QLabel(this);
    auto *cancel = new QPushButton(QStringLiteral("Cancelar"), this);
    auto *previewBar = new QHBoxLayout;
    previewBar->addWidget(zoomIn);
    previewBar->addWidget(zoomOut);
    previewBar->addWidget(m_status, 1);
    previewBar->addWidget(cancel);
    auto *previewBox = new QVBoxLayout;
    previewBox->addWidget(m_scroll, 1);
    previewBox->addLayout(previewBar);

    auto *left = new QVBoxLayout;
    left->addWidget(new QLabel(QStringLiteral("Selecione o Relatório Abaixo"), this));
    left->addWidget(m_list, 1);
    auto *middle = new QHBoxLayout;
    middle->addLayout(left);
    middle->addLayout(previewBox, 1);

    auto *bottom = new QHBoxLayout;
    bottom->addStretch(1);
    m_ok = new QPushButton(QStringLiteral("Ok"), this);
    auto *sair = new QPushButton(QStringLiteral("Sair"), this);
    bottom->addWidget(m_ok);
    bottom->addWidget(sair);

    auto *root = new QVBoxLayout(this);
    root->addLayout(top);
    root->addLayout(middle, 1);
    root->addLayout(bottom);
    resize(1100, 700);

    connect(help, &QToolButton::clicked, this, &TFRelatorio::openHelp);
    // Each command is wrapped in run, so errors become message boxes and a true result refills the
    // list.
    connect(incluir, &QPushButton::clicked, this, [this] { run([this] { return m_manager->incluir(); }); });
    connect(alterar, &QPushButton::clicked, this, [this] { run([this] { return m_manager->alterar(); }); });
    // Double-clicking a row does the same as the edit button.
    connect(m_list, &QTreeWidget::itemDoubleClicked, this, [this] { run([this] { return m_manager->alterar(); }); });
    connect(excluir, &QPushButton::clicked, this, [this] { run([this] { return m_manager->excluir(); }); });
    connect(padrao, &QPushButton::clicked, this, [this] { run([this] { return m_manager->padrao(); }); });
    connect(original, &QPushButton::clicked, this, [this] { run([this] { return m_manager->original(); }); });
    connect(renomear, &QAction::triggered, this, [this] { run([this] { return m_manager->renomear(); }); });
    connect(copiar, &QAction::triggered, this, [this] { run([this] { return m_manager->copiar(); }); });
    // Passes refill=false, so the list is left as it is, even after a true result, and no reload
    // follows an error.
    connect(salvar, &QAction::triggered, this, [this] { run([this] { return m_manager->salvarEmArquivo(); }, false); });
    connect(carregar, &QAction::triggered, this, [this] { run([this] { return m_manager->carregarDeArquivo(); }); });
    // Ok calls the manager directly, not through run.
    connect(m_ok, &QPushButton::clicked, this, [this] { m_manager->ok(); });
    connect(sair, &QPushButton::clicked, this, &QDialog::close);
    connect(zoomIn, &QToolButton::clicked, this, [this] { zoomBy(5); });
    connect(zoomOut, &QToolButton::clicked, this, [this] { zoomBy(-5); });
    connect(cancel, &QPushButton::clicked, this, &TFRelatorio::cancelPreview);
    // Only user-driven changes reach selectRow here, because fillList and selectRow block the
    // list's signals while they set the current item themselves.
    connect(m_list, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem *item) {
        if (item)
            selectRow(m_list->indexOfTopLevelItem(item));
    });
}

TFRelatorio::~TFRelatorio() = default;

void TFRelatorio::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The layouts are loaded on the first show only, guarded by m_shown, so a later show does not
    // reload. The lambda returns true to force the list fill.
    if (!m_shown) {
        m_shown = true;
        run([this] { m_manager->refresh(); return true; }, true);
    }
}

QString TFRelatorio::statusText() const
{
    return m_status->text();
}

int TFRelatorio::previewZoom() const
{
    return m_preview->zoom();
}

// The command returns whether it changed the stored layouts. The list is rebuilt only then, and
// only when refill is set.
void TFRelatorio::run(const std::function<bool()> &command, bool refill)
{
    try {
        const bool changed = command();
        if (changed && refill)
            fillList();
    } catch (const DbError &e) {
        // an apply that failed was rolled back; the database's text is translated
        const DbErrorReport report = TrataErroBanco(e.message());
        // Each translated message gets a box matching its icon; any icon other than Warning or
        // Information is shown as critical.
        for (const DbErrorMessage &m : report.messages) {
            if (m.icon == DbErrorMessage::Icon::Warning)
                QMessageBox::warning(this, m.caption, m.text);
            else if (m.icon == DbErrorMessage::Icon::Information)
                QMessageBox::information(this, m.caption, m.text);
            else
                QMessageBox::critical(this, m.caption, m.text);
        }
        // After a failure the manager is reloaded so the list matches what the store actually
        // kept. An error during that reload is swallowed, and the list is refilled from whatever
        // the manager then holds.
        if (refill) {
            try {
                m_manager->refresh();
            } catch (const Error &) {
            }
            fillList();
        }
    } catch (const Error &e) {
        // Other errors show one critical box with normalised line breaks, followed by the same
        // reload.
        QMessageBox::critical(this, QStringLiteral("Erro"), boxText(e.message()));
        if (refill) {
            try {
                m_manager->refresh();
            } catch (const Error &) {
            }
            fillList();
        }
    }
}

void TFRelatorio::fillList()
{
    // Signals are blocked while the list is cleared and refilled, so currentItemChanged does not
    // reach selectRow for each intermediate state. selectRow is called once at the end.
    const QSignalBlocker block(m_list);
    m_list->clear();
    const QIcon normal = style()->standardIcon(QStyle::SP_FileIcon);
    // The built-in layout heads the list, so the list is never empty and the
    // layout printed without a default is always in sight.
    auto *builtIn = new QTreeWidgetItem(m_list, {LayoutManager::kBuiltInName, QString(),
                                                 m_manager->builtInIsDefault() ? QStringLiteral("S") : QStringLiteral("N")});
    builtIn->setIcon(0, normal);
    builtIn->setToolTip(0, QStringLiteral("Layout que acompanha o sistema: pode ser copiado, mas não alterado"));
    for (const StoredLayout &l : m_manager->items()) {
        // Stored layouts follow in the manager's order, so manager index i is row i + 1.
        auto *item = new QTreeWidgetItem(m_list, {l.nome, l.modificado.toString(QStringLiteral("dd/MM/yyyy HH:mm")), l.padrao});
        item->setIcon(0, normal);
    }
    // Row 0 is chosen when the built-in is selected or nothing is; otherwise the manager's index
    // is shifted by one, so selected 2 gives row 3.
    const int sel = m_manager->builtInSelected() || m_manager->selected() < 0 ? 0 : m_manager->selected() + 1;
    m_list->setCurrentItem(m_list->topLevelItem(sel));
    selectRow(sel);
}

void TFRelatorio::selectRow(int row)
{
    // Rows outside the list are ignored. Only the chosen row gets the check-mark icon.
    if (row < 0 || row >= m_list->topLevelItemCount())
        return;
    const QIcon normal = style()->standardIcon(QStyle::SP_FileIcon);
    const QIcon highlighted = style()->standardIcon(QStyle::SP_DialogApplyButton);
    for (int i = 0; i < m_list->topLevelItemCount(); ++i)
        m_list->topLevelItem(i)->setIcon(0, i == row ? highlighted : normal);
    // The current item is set under a blocker, so this method is not re-entered through
    // currentItemChanged.
    if (m_list->currentItem() != m_list->topLevelItem(row)) {
        const QSignalBlocker block(m_list);
        m_list->setCurrentItem(m_list->topLevelItem(row));
    }
    try {
        // Maps the row back to the manager: row 0 is the built-in layout and row r is stored index
        // r - 1.
        if (row == 0)
            m_manager->selectBuiltIn();
        else
            m_manager->select(row - 1);
        renderPreview();
    } catch (const Error &e) {
        // If selecting or rendering fails, the preview is emptied and the error goes to the status
        // line instead of a message box.
        m_doc.reset();
        m_preview->setDocument(nullptr);
        m_status->setText(e.message());
    }
}

void TFRelatorio::renderPreview()
{
    // With no open data there is nothing to render, so the preview is emptied without a message.
    if (!m_report.dataOpen) {
        m_doc.reset();
        m_preview->setDocument(nullptr);
        m_status->setText(QString());
        return;
    }
    m_status->setText(QStringLiteral("Gerando visualização..."));
    // The report's current layout is laid out over its data. If renderReport throws, m_doc still
    // holds the previous document.
    m_doc = std::make_unique<ReportDocument>(renderReport(m_report.layout(), m_report.data));
    m_preview->setDocument(m_doc.get());
    // The preview starts on the first page, since setDocument resets the page index.
    m_status->setText(QStringLiteral("Página 1 de %1").arg(m_doc->pageCount()));
}

void TFRelatorio::zoomBy(int delta)
{
    // Steps are 5 points. The view clamps the result to 10..400, so repeated zooming out stops at
    // 10%.
    m_preview->setZoom(m_preview->zoom() + delta);
}

void TFRelatorio::cancelPreview()
{
    // Drops the rendered document and empties the view until another row is selected.
    m_doc.reset();
    m_preview->setDocument(nullptr);
    m_status->setText(QStringLiteral("Visualização Cancelada"));
}

void TFRelatorio::openHelp()
{
    // The help file is expected in the program folder. If it is missing, a warning is shown
    // instead, and otherwise the desktop's handler for the file type opens it.
    const QString file = QDir(programFolder()).filePath(QStringLiteral("DWAX8_2007.chm"));
    if (!QFileInfo::exists(file)) {
        QMessageBox::warning(this, QStringLiteral("Arquivo de Ajuda"),
                             QStringLiteral("O Arquivo de Ajuda do DWAX 8.0 (DWAX8_2007.chm), \nNão foi Encontrado, uma "
                                            "Atualização do Item \"Arquivo de Ajuda do DWAX 8.0\"."));
        return;
    }
    // the topic ::/ENSINO/ENSINO_MA_QUADRO_1.htm is reached from the help's own contents
    QDesktopServices::openUrl(QUrl::fromLocalFile(file));
}

void abrirGerenciadorLayout(QWidget *parent, LayoutStore &store, const QString &form, const QString &fileName,
                            Report &source, Report &report)
{
    // The file name is set on the report only while the dialog runs. The inner block destroys the
    // dialog, and its manager with it, before the name is cleared.
    report.setFileName(fileName);
    {
        TFRelatorio window(store, form, source, report, nullptr, parent);
        window.exec();
    }
    report.setFileName(QString());
}

} // namespace xrbqj
