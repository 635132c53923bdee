/*
 * Validates the generated delivery folders and shows the results. valida runs on construction and
 * again on demand. For each folder it checks the files, optionally replaces the log summary with
 * one from the run's error log, and cross-checks references against earlier deliveries when such a
 * folder exists. The file reports go to the read-only text box. Each cross-check finding becomes a
 * tree row that remembers its folder and record number, so a double-click or the viewer button can
 * open that record in FrmVisualiza. The heading sums up file validity, cross-check errors and
 * logged generation errors.
 */
#include "config/frmvalidacao.h"

#include "config/frmvisualiza.h"
#include "core/dwaxini.h"
#include "core/errors.h"
#include "generator/crosscheck.h"
#include "generator/deliveries.h"
#include "generator/validation.h"
#include "widgets/formkit.h"
#include "widgets/gridstyle.h"

#include <QColor>
#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace xrbqj::ui {

using namespace Qt::Literals::StringLiterals;

namespace {

// Both roles are stored on column 0 of each finding row: the delivery folder and the record number
// that verRegistro opens.
constexpr int kFolderRole = Qt::UserRole + 1;
constexpr int kRecordRole = Qt::UserRole + 2;

} // namespace

FrmValidacao::FrmValidacao(const QStringList &folders, std::optional<generator::ErrorLog> runLog, const QString &anteriores,
                           QWidget *parent)
    : QDialog(parent), m_folders(folders), m_runLog(std::move(runLog))
{
    setObjectName(u"FrmValidacao"_s);
    setWindowTitle(u"Validação dos Arquivos"_s);
    auto *layout = new QVBoxLayout(this);
    m_resultado = new QLabel(this);
    m_resultado->setObjectName(u"LblResultado"_s);
    m_resultado->setWordWrap(true);
    layout->addWidget(m_resultado);

    auto *earlier = new QHBoxLayout;
    auto *label = new QLabel(u"Entregas anteriores"_s, this);
    earlier->addWidget(label);
    m_anteriores = new QLineEdit(anteriores, this);
    m_anteriores->setObjectName(u"EdtAnteriores"_s);
    m_anteriores->setPlaceholderText(u"Pasta com as pastas das entregas já enviadas (em branco: só esta entrega)"_s);
    label->setBuddy(m_anteriores);
    // Enter in the path box revalidates with the new folder.
    connect(m_anteriores, &QLineEdit::returnPressed, this, &FrmValidacao::valida);
    earlier->addWidget(m_anteriores, 1);
    auto *choose = new QToolButton(this);
    choose->setObjectName(u"BtnAnteriores"_s);
    choose->setText(u"..."_s);
    // Choosing a folder revalidates at once; cancelling the chooser changes nothing.
    connect(choose, &QToolButton::clicked, this, [this] {
        const QString folder = escolhePasta(this, u"Selecione a pasta das entregas anteriores"_s, m_anteriores->text());
        if (!folder.isEmpty()) {
            m_anteriores->setText(QDir::toNativeSeparators(folder));
            valida();
        }
    });
    earlier->addWidget(choose);
    auto *again = new QPushButton(u"Validar Novamente"_s, this);
    again->setObjectName(u"BtnRevalidar"_s);
    // Every button has auto-default turned off, so Enter in the path box only triggers
    // returnPressed and never also presses a button such as Fechar.
    again->setAutoDefault(false);
    connect(again, &QPushButton::clicked, this, &FrmValidacao::valida);
    earlier->addWidget(again);
    layout->addLayout(earlier);

    auto *split = new QSplitter(Qt::Vertical, this);
    m_memo = new QPlainTextEdit(split);
    m_memo->setObjectName(u"MemoValidacao"_s);
    m_memo->setReadOnly(true);
    m_memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_memo->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    auto *bottom = new QWidget(split);
    auto *bottomLayout = new QVBoxLayout(bottom);
    bottomLayout->setContentsMargins(0, 0, 0, 0);
    m_resumoReferencias = new QLabel(bottom);
    m_resumoReferencias->setObjectName(u"LblReferencias"_s);
    bottomLayout->addWidget(m_resumoReferencias);
    m_referencias = new QTreeWidget(bottom);
    m_referencias->setObjectName(u"TreeReferencias"_s);
    m_referencias->setRootIsDecorated(false);
    m_referencias->setHeaderLabels({u"Situação"_s, u"Regra"_s, u"Arquivo"_s, u"Registro"_s, u"Descrição"_s});
    m_referencias->header()->setStretchLastSection(true);
    applyGridStyle(m_referencias);
    connect(m_referencias, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem *item) { verRegistro(item); });
    bottomLayout->addWidget(m_referencias, 1);
    split->addWidget(m_memo);
    split->addWidget(bottom);
    split->setStretchFactor(0, 1);
    split->setStretchFactor(1, 1);
    layout->addWidget(split, 1);

    auto *row = new QHBoxLayout;
    m_verRegistro = new QPushButton(u"Ver no Visualizador"_s, this);
    m_verRegistro->setObjectName(u"BtnVerRegistro"_s);
    m_verRegistro->setAutoDefault(false);
    m_verRegistro->setEnabled(false);
    connect(m_verRegistro, &QPushButton::clicked, this, [this] { verRegistro(m_referencias->currentItem()); });
    // The viewer button is usable only for a row that carries a record number above zero, the same
    // bound verRegistro enforces.
    connect(m_referencias, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem *item) { m_verRegistro->setEnabled(item && item->data(0, kRecordRole).toInt() > 0); });
    auto *close = new QPushButton(u"Fecha&r"_s, this);
    close->setObjectName(u"BtnFecharValidacao"_s);
    close->setAutoDefault(false);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    row->addWidget(m_verRegistro);
    row->addStretch();
    row->addWidget(close);
    layout->addLayout(row);
    resize(1000, 680);
    // Runs in the constructor so the dialog opens with results already filled in.
    valida();
}

// Offers outputFolder, in native separators, as the default for earlier deliveries only if it is a
// folder and holds earlier deliveries for at least one existing delivery folder; otherwise returns
// empty, meaning this delivery alone is checked.
QString FrmValidacao::anterioresPadrao(const QString &outputFolder, const QStringList &folders)
{
    if (outputFolder.isEmpty() || !QFileInfo(outputFolder).isDir())
        return {};
    for (const QString &f : folders)
        if (QFileInfo(f).isDir() && !generator::earlierDeliveries(outputFolder, f).isEmpty())
            return QDir::toNativeSeparators(outputFolder);
    return {};
}

void FrmValidacao::valida()
{
    QStringList lines;
    bool filesValid = true;
    int crossErrors = 0, crossNotices = 0, logErrors = 0, logRecords = 0;
    m_referencias->clear();
    // A blank box means no earlier deliveries. Any other text is converted with toLocalPath before
    // the folder check.
    const QString earlierPath = m_anteriores->text().trimmed().isEmpty() ? QString() : toLocalPath(m_anteriores->text().trimmed());
    const bool earlierGiven = !earlierPath.isEmpty();
    // A missing folder is only reported, not fatal: the run goes on and each folder is
    // cross-checked within itself.
    if (earlierGiven && !QFileInfo(earlierPath).isDir())
        lines << u"A pasta de entregas anteriores %1 não existe: as referências foram procuradas só nesta entrega."_s.arg(m_anteriores->text())
              << QString();
    for (const QString &folder : std::as_const(m_folders)) {
        generator::DeliveryCheck check;
        // A folder whose check throws is reported, marks the result invalid, and is skipped
        // entirely, including its cross-check.
        try {
            check = generator::checkDelivery(folder);
        } catch (const Error &e) {
            lines << e.message() << QString();
            filesValid = false;
            continue;
        }
        // When a run log was passed in, its summary for this file kind replaces the one the check
        // produced, and that summary feeds the logged error and record totals.
        if (m_runLog)
            check.log = generator::summariseLog(*m_runLog, check.kind);
        filesValid = filesValid && check.valid();
        logErrors += check.log.errors;
        logRecords += check.log.records;
        lines << check.reportLines() << QString();

        // Recomputed for each folder; only when this is true are earlier deliveries listed and
        // cross-checking against them enabled.
        const bool usable = earlierGiven && QFileInfo(earlierPath).isDir();
        const QStringList earlier = usable ? generator::earlierDeliveries(earlierPath, folder) : QStringList();
        const generator::CrossCheck cross = generator::crossCheckDelivery(folder, earlier, usable);
        crossErrors += cross.errors();
        crossNotices += cross.notices();
        for (const generator::Finding &f : cross.findings) {
            const generator::CrossRule *rule = generator::crossRule(f.rule);
            // An unknown rule id is shown as it is, instead of a title.
            auto *item = new QTreeWidgetItem(m_referencias, {f.severity == generator::Severity::Error ? u"Erro"_s : u"Aviso"_s,
                                                             rule ? rule->title : f.rule, f.fileName, QString::number(f.record),
                                                             f.message});
            item->setData(0, kFolderRole, folder);
            item->setData(0, kRecordRole, f.record);
            item->setToolTip(4, f.message);
            item->setTextAlignment(3, Qt::AlignRight | Qt::AlignVCenter);
            if (f.severity == generator::Severity::Error)
                item->setForeground(0, QColor(180, 30, 30));
        }
    }
    m_referencias->resizeColumnToContents(0);
    m_referencias->resizeColumnToContents(2);
    m_referencias->resizeColumnToContents(3);
    m_referencias->setColumnWidth(1, 300);
    m_memo->setPlainText(lines.join(u'\n'));
    m_resumoReferencias->setText(
        u"Referências entre os arquivos (%1): %2 erro(s), %3 aviso(s). Clique duas vezes num item para vê-lo no visualizador."_s
            .arg(earlierGiven ? u"com as entregas anteriores"_s : u"sem entregas anteriores"_s)
            .arg(crossErrors)
            .arg(crossNotices));
    // Only file problems and cross-check errors make the result invalid; cross-check notices and
    // logged generation errors only change the heading text.
    m_valido = filesValid && crossErrors == 0;
    QString heading;
    // For example, logErrors 1 and logRecords 3 give "...registrou 1 erro em 3 registros...",
    // while 2 and 1 give "2 erros em 1 registro".
    if (!m_valido)
        heading = u"Há arquivos com problemas: veja abaixo antes de enviar."_s;
    else if (logErrors > 0)
        heading = u"Os arquivos estão na forma que o Norva importa, mas a geração registrou %1 em %2, que chegarão ao Tribunal como "
                  "foram gravados: veja o Log de Erros."_s.arg(logErrors == 1 ? u"1 erro"_s : u"%1 erros"_s.arg(logErrors),
                                                             logRecords == 1 ? u"1 registro"_s : u"%1 registros"_s.arg(logRecords));
    else
        heading = u"Todos os arquivos estão na forma que o Norva importa."_s;
    m_resultado->setText(heading);
    // The tree was just rebuilt, so the button waits for a new selection.
    m_verRegistro->setEnabled(false);
}

void FrmValidacao::verRegistro(QTreeWidgetItem *item)
{
    // A null item or a row with no record number does nothing.
    if (!item || item->data(0, kRecordRole).toInt() < 1)
        return;
    // The viewer is modal and lives on the stack; exec returns when it is closed, and the viewer
    // is destroyed then.
    FrmVisualiza viewer(this);
    viewer.mostra(item->data(0, kFolderRole).toString(), item->text(2), item->data(0, kRecordRole).toInt());
    viewer.exec();
}

} // namespace xrbqj::ui
