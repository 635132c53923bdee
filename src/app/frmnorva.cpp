/*
 * Sets up and runs the generation of the delivery files, showing a file list, three progress bars
 * and an error log. The ticked kinds, reference month or date, entity, output folder and sequence
 * are gathered into an Options value. Confirmar hands this value to the generator on a worker
 * thread that opens its own database connection. The generator reports through RunEvents, which
 * buffers events, log rows and bar positions under a mutex, and a 50 ms timer on the GUI thread
 * drains them into the widgets. When the thread finishes, runEnded drains what is left, restores
 * the controls and shows the outcome; the log can then be printed and the written folders
 * validated.
 */
#include "app/frmnorva.h"
#include "config/frmvalidacao.h"

#include "core/database.h"
#include "core/dwaxini.h"
#include "core/errors.h"
#include "generator/deliveries.h"
#include "generator/validation.h"
#include "reports/ui/rellogpreview.h"
#include "widgets/dateedit.h"
#include "widgets/formkit.h"
#include "widgets/formregistry.h"
#include "widgets/gridstyle.h"
#include "widgets/messages.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMutex>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QFileInfo>
#include <QFontDatabase>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>
#include <QThread>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace xrbqj::ui {

using namespace generator;

// ---- What the run reports, handed from the worker thread to this window.
class RunEvents final : public GeneratorObserver
{
public:
    // One report from the generator, kept in arrival order. Only the fields its type needs are
    // filled: kind and name for Started, the whole result for Finished, the name for Failed.
    struct Event
    {
        enum Type { ClearFiles, ClearLog, Started, Finished, Failed, Writing, SequenceReset } type;
        QString kind;
        QString fileName;
        FileResult file;
    };

    // Everything gathered between two drains. position and total hold one slot per progress bar,
    // indexed by Bar value, and progress says whether any bar moved.
    struct Batch
    {
        QList<Event> events;
        QList<LogRow> log; // rows logged after the batch's last ClearLog
        int position[3] = {0, 0, 0};
        int total[3] = {0, 0, 0};
        bool progress = false;
    };

    void fileListCleared() override { push({Event::ClearFiles, {}, {}, {}}); }
    // Pending log rows are dropped with the clear, so a batch never carries rows its ClearLog
    // would erase. For example, rows A and B, then a clear, then C give the log [C] and a ClearLog
    // event; the drain clears the grid and then appends C.
    void logCleared() override
    {
        QMutexLocker lock(&m_mutex);
        m_pending.log.clear();
        m_pending.events.append({Event::ClearLog, {}, {}, {}});
    }
    void fileStarted(const QString &kind, const QString &fileName) override { push({Event::Started, kind, fileName, {}}); }
    void fileFinished(const FileResult &r) override { push({Event::Finished, r.kind, r.fileName, r}); }
    void fileFailed(const QString &fileName) override { push({Event::Failed, {}, fileName, {}}); }
    void writingStarted() override { push({Event::Writing, {}, {}, {}}); }
    void sequenceReset() override { push({Event::SequenceReset, {}, {}, {}}); }
    // Rows are kept apart from events, and drainEvents appends them only after it has handled the
    // batch's events.
    void logAppended(const LogRow &row) override
    {
        QMutexLocker lock(&m_mutex);
        m_pending.log.append(row);
    }
    // Called from the worker thread. Only the latest position per bar is kept, so many calls
    // between two drains cost one update.
    void progress(Bar bar, int position, int total) override
    {
        QMutexLocker lock(&m_mutex);
        m_pending.position[int(bar)] = position;
        m_pending.total[int(bar)] = total;
        m_pending.progress = true;
    }

    // Called on the GUI thread. The positions are carried into the fresh batch, so a batch where
    // only one bar moved still holds the other bars' last values. With bar 0 at 3 of 10 and then
    // only bar 2 reported, the next batch still sets bar 0 to 3 of 10.
    Batch take()
    {
        QMutexLocker lock(&m_mutex);
        Batch b = std::move(m_pending);
        m_pending = Batch();
        for (int i = 0; i < 3; ++i) {
            m_pending.position[i] = b.position[i];
            m_pending.total[i] = b.total[i];
        }
        return b;
    }

private:
    void push(const Event &e)
    {
        QMutexLocker lock(&m_mutex);
        m_pending.events.append(e);
    }

    // Guards m_pending, which the worker thread writes and the GUI thread takes.
    QMutex m_mutex;
    Batch m_pending;
};

// ---- The error-log grid.
class LogModel final : public QAbstractTableModel
{
public:
    using QAbstractTableModel::QAbstractTableModel;

    // A flat table: valid parents have no children, and the column count follows the ErrorLog
    // captions.
    int rowCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : int(m_rows.size()); }
    int columnCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : int(ErrorLog::captions().size()); }
    QVariant data(const QModelIndex &index, int role) const override
    {
        // The tooltip returns the same text, so a text the column cuts can be read in full on
        // hover.
        if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::ToolTipRole))
            return {};
        const LogRow &r = m_rows.at(index.row());
        switch (index.column()) {
        case 0: return r.tipoArquivo;
        case 1: return r.arquivo;
        case 2: return r.registro;
        case 3: return r.descricao;
        case 4: return r.resolver;
        case 5: return r.data.toString(QStringLiteral("dd/MM/yyyy"));
        case 6: return r.hora.toString(QStringLiteral("HH:mm:ss"));
        }
        return {};
    }
    QVariant headerData(int section, Qt::Orientation o, int role) const override
    {
        if (o == Qt::Horizontal && role == Qt::DisplayRole)
            return ErrorLog::captions().value(section);
        return QAbstractTableModel::headerData(section, o, role);
    }
    void clear()
    {
        beginResetModel();
        m_rows.clear();
        endResetModel();
    }
    // Appends rows at the end: with 5 rows and 3 new ones, the insert covers rows 5 to 7. An empty
    // list returns early, since it would give a last row before the first.
    void append(const QList<LogRow> &rows)
    {
        if (rows.isEmpty())
            return;
        beginInsertRows({}, int(m_rows.size()), int(m_rows.size() + rows.size() - 1));
        m_rows += rows;
        endInsertRows();
    }

private:
    QList<LogRow> m_rows;
};

namespace {

// Status images of the file list: error, success, no rows, being written.
QIcon statusIcon(FileImage image)
{
    // Indexed by int(image), so the colours follow the FileImage order given above.
    static const QColor colours[4] = {QColor(200, 40, 40), QColor(40, 150, 60), QColor(150, 150, 150), QColor(230, 180, 30)};
    // A 12-pixel disc with a darker rim, drawn on a transparent 14-pixel square.
    QPixmap pm(14, 14);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(colours[int(image)]);
    p.setPen(colours[int(image)].darker(140));
    p.drawEllipse(1, 1, 12, 12);
    return QIcon(pm);
}

// Item data role that stores a file-list row's FileImage next to its icon.
constexpr int kImageRole = Qt::UserRole + 1;
// Counts runs, so each worker's connection gets a name of its own.
int g_workerCount = 0;

} // namespace

FrmNorva::FrmNorva(Database &db, QWidget *parent)
    : QWidget(parent), m_db(db), m_events(std::make_shared<RunEvents>())
{
    setObjectName(QStringLiteral("TFrmNorva"));
    setWindowTitle(QStringLiteral("Gerador XML (Norva)"));
    buildUi();
    instalaEnterNosBotoes(this);
    // The timer drains RunEvents; it runs only between confirma and runEnded.
    m_timer = new QTimer(this);
    m_timer->setInterval(50);
    connect(m_timer, &QTimer::timeout, this, &FrmNorva::drainEvents);
    // Sets the enabled and visible states that match the boxes before any box is ticked.
    boxChanged();
}

FrmNorva::~FrmNorva()
{
    // The worker's lambda uses this window's members, so the thread is stopped and joined before
    // they are destroyed.
    if (m_worker) {
        // Only reached when the program ends during a run.
        m_generator.requestStop();
        m_worker->wait();
        delete m_worker;
    }
    if (m_busyCursor)
        QApplication::restoreOverrideCursor();
}

void FrmNorva::buildUi()
{
    auto *root = new QVBoxLayout(this);
    m_pages = new QTabWidget(this);
    m_pages->setObjectName(QStringLiteral("PageControl"));
    root->addWidget(m_pages);

    // Page "Geração de Arquivos".
    auto *page = new QWidget(m_pages);
    auto *pageLayout = new QVBoxLayout(page);
    auto *top = new QHBoxLayout;

    auto *box = new QGroupBox(QStringLiteral("Tipo de Arquivos a serem Gerados"), page);
    box->setObjectName(QStringLiteral("Box"));
    auto *boxLayout = new QVBoxLayout(box);
    // One box per kind, kept in m_kinds at the kind's number and named Box_<number>. Each toggle
    // reruns boxChanged.
    for (Kind k : allKinds()) {
        auto *cb = new QCheckBox(delivery(k).label, box);
        cb->setObjectName(QStringLiteral("Box_%1").arg(int(k)));
        connect(cb, &QCheckBox::toggled, this, &FrmNorva::boxChanged);
        boxLayout->addWidget(cb);
        m_kinds[int(k)] = cb;
    }
    m_btnOp = new QToolButton(box);
    m_btnOp->setObjectName(QStringLiteral("BtnOp"));
    m_btnOp->setText(QStringLiteral("Opções"));
    m_btnOp->setPopupMode(QToolButton::InstantPopup);
    auto *menu = new QMenu(m_btnOp);
    QAction *licitacoes = menu->addAction(QStringLiteral("Licitações"), this, &FrmNorva::abreLicitacoes);
    licitacoes->setObjectName(QStringLiteral("Licitacoes"));
    // The Licitações entry stays disabled when no TFrmLicitTemp form is registered.
    if (!FormRegistry::instance().contains(QStringLiteral("TFrmLicitTemp"))) {
        licitacoes->setEnabled(false);
        licitacoes->setToolTip(QString::fromUtf8(kProximaVersao));
    }
    m_btnOp->setMenu(menu);
    boxLayout->addWidget(m_btnOp);
    top->addWidget(box);

    auto *form = new QGridLayout;
    m_lblMes = new QLabel(QStringLiteral("Mês de Referência"), page);
    m_cbMes = new QComboBox(page);
    m_cbMes->setObjectName(QStringLiteral("CbMes"));
    m_cbMes->addItems(monthItems());
    // No month is chosen until Mensal is ticked (see boxChanged).
    m_cbMes->setCurrentIndex(-1);
    m_edDtTemp = new DateEdit(page);
    m_edDtTemp->setObjectName(QStringLiteral("EdDtTemp"));
    m_edDtTemp->lineEdit()->setObjectName(QStringLiteral("EdDtTemp_Texto"));
    m_edDtTemp->calendarButton()->setObjectName(QStringLiteral("Cal_EdDtTemp"));
    // No date shows the empty mask; the calendar then opens in the exercise year.
    m_edDtTemp->setEmptyText(QStringLiteral("00/00/0000"));
    m_edDtTemp->setReferenceDate([this] { return diaDoExercicio(m_db); });
    // Shown in place of the month list only while Tempestivos is ticked.
    m_edDtTemp->hide();
    auto *mesRow = new QHBoxLayout;
    mesRow->addWidget(m_cbMes, 1);
    mesRow->addWidget(m_edDtTemp, 1);
    form->addWidget(m_lblMes, 0, 0);
    form->addLayout(mesRow, 0, 1);

    form->addWidget(new QLabel(QStringLiteral("Entidade"), page), 1, 0);
    m_cbent = new QComboBox(page);
    m_cbent->setObjectName(QStringLiteral("cbent"));
    form->addWidget(m_cbent, 1, 1);

    form->addWidget(new QLabel(QStringLiteral("Local onde o arquivo será gerado"), page), 2, 0);
    auto *localRow = new QHBoxLayout;
    m_edtLocal = new QLineEdit(page);
    m_edtLocal->setObjectName(QStringLiteral("edtLocal"));
    m_sb = new QToolButton(page);
    m_sb->setObjectName(QStringLiteral("sb"));
    m_sb->setText(QStringLiteral("..."));
    connect(m_sb, &QToolButton::clicked, this, &FrmNorva::escolhePasta);
    localRow->addWidget(m_edtLocal, 1);
    localRow->addWidget(m_sb);
    form->addLayout(localRow, 2, 1);

    form->addWidget(new QLabel(QStringLiteral("Seq.Conciliação"), page), 3, 0);
    m_edtNum = new QSpinBox(page);
    m_edtNum->setObjectName(QStringLiteral("EdtNum"));
    m_edtNum->setRange(0, 999999999);
    form->addWidget(m_edtNum, 3, 1);

    m_ckreg = new QCheckBox(QStringLiteral("Gerar Arquivos sem Registros"), page);
    m_ckreg->setObjectName(QStringLiteral("ckreg"));
    form->addWidget(m_ckreg, 4, 1);
    m_ckEnvio = new QCheckBox(QStringLiteral("Guardar cópia datada de cada geração (pasta ENVIOS)"), page);
    m_ckEnvio->setObjectName(QStringLiteral("ckEnvio"));
    m_ckEnvio->setToolTip(QStringLiteral("Cada geração deixa também uma cópia da entrega, com o log, numa pasta "
                                         "AAAA-MM-DD_HHMMSS dentro de ENVIOS, na pasta de saída: o envio anterior fica à mão "
                                         "para comparar e validar"));
    form->addWidget(m_ckEnvio, 5, 1);
    top->addLayout(form, 1);

    auto *buttons = new QVBoxLayout;
    m_btnConfirma = new QPushButton(QStringLiteral("Confirmar"), page);
    m_btnConfirma->setObjectName(QStringLiteral("BtnConfirma"));
    connect(m_btnConfirma, &QPushButton::clicked, this, &FrmNorva::confirma);
    m_btnFechar = new QPushButton(QStringLiteral("Fecha&r"), page);
    m_btnFechar->setObjectName(QStringLiteral("BtnFechar"));
    connect(m_btnFechar, &QPushButton::clicked, this, &FrmNorva::fechar);
    m_btnValidar = new QPushButton(QStringLiteral("Validar Arquivos"), page);
    m_btnValidar->setObjectName(QStringLiteral("BtnValidar"));
    m_btnValidar->setToolTip(QStringLiteral("Confere os arquivos gerados como o Norva os lê, antes do envio"));
    m_btnValidar->setEnabled(false); // until a run has written files
    connect(m_btnValidar, &QPushButton::clicked, this, &FrmNorva::validar);
    buttons->addWidget(m_btnConfirma);
    buttons->addWidget(m_btnFechar);
    buttons->addWidget(m_btnValidar);
    buttons->addStretch();
    top->addLayout(buttons);
    pageLayout->addLayout(top);

    m_lstArqs = new QTreeWidget(page);
    m_lstArqs->setObjectName(QStringLiteral("lstArqs"));
    m_lstArqs->setRootIsDecorated(false);
    m_lstArqs->setHeaderLabels({QStringLiteral("Arquivo"), QStringLiteral("Tipo de Arquivo"), QStringLiteral("Registros"),
                                QStringLiteral("Data"), QStringLiteral("Tamanho")});
    m_lstArqs->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    m_lstArqs->header()->setStretchLastSection(false);
    applyGridStyle(m_lstArqs);
    pageLayout->addWidget(m_lstArqs, 1);

    auto *legend = new QHBoxLayout;
    for (FileImage img : {FileImage::ComErros, FileImage::Sucesso, FileImage::SemRegistros, FileImage::Preenchendo}) {
        auto *icon = new QLabel(page);
        icon->setPixmap(statusIcon(img).pixmap(14, 14));
        legend->addWidget(icon);
        legend->addWidget(new QLabel(imageCaption(img), page));
        legend->addSpacing(16);
    }
    legend->addStretch();
    pageLayout->addLayout(legend);

    m_lblP1 = new QLabel(QStringLiteral("Tipo de Arquivo"), page);
    m_lblP2 = new QLabel(QStringLiteral("Arquivo Atual"), page);
    auto *lblP3 = new QLabel(QStringLiteral("Progresso Geral de Criação dos Arquivos de Envio ao Tribunal de Contas"), page);
    // Bars 0 to 2 follow the generator's Bar order. setBar(i, 0, 0) starts each bar empty rather
    // than busy.
    QLabel *labels[3] = {m_lblP1, m_lblP2, lblP3};
    for (int i = 0; i < 3; ++i) {
        m_bars[i] = new QProgressBar(page);
        m_bars[i]->setObjectName(QStringLiteral("p%1").arg(i + 1));
        pageLayout->addWidget(labels[i]);
        pageLayout->addWidget(m_bars[i]);
        setBar(i, 0, 0);
    }
    m_pages->addTab(page, QStringLiteral("Geração de Arquivos"));

    // Page "Log de Erros".
    auto *logPage = new QWidget(m_pages);
    auto *logLayout = new QVBoxLayout(logPage);
    m_grid = new QTableView(logPage);
    m_grid->setObjectName(QStringLiteral("DBGrid1"));
    m_logModel = new LogModel(m_grid);
    m_grid->setModel(m_logModel);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->verticalHeader()->hide();
    // A zero width means stretch: columns 3 and 4, the description and how to resolve, share the
    // width left over.
    const int widths[] = {120, 240, 100, 0, 0, 115, 80};
    for (int c = 0; c < 7; ++c) {
        if (widths[c])
            m_grid->setColumnWidth(c, widths[c]);
        else
            m_grid->horizontalHeader()->setSectionResizeMode(c, QHeaderView::Stretch);
    }
    applyGridStyle(m_grid);
    logLayout->addWidget(m_grid, 1);
    // The grid cuts long texts: the chosen row's problem and solution in full.
    m_detalheLog = new QPlainTextEdit(logPage);
    m_detalheLog->setObjectName(QStringLiteral("DetalheLog"));
    m_detalheLog->setReadOnly(true);
    m_detalheLog->setPlaceholderText(QStringLiteral("Selecione um erro acima para ler a descrição e a solução completas."));
    // The detail box is at most seven lines tall, so the grid keeps most of the page.
    m_detalheLog->setMaximumHeight(m_detalheLog->fontMetrics().lineSpacing() * 7);
    logLayout->addWidget(m_detalheLog);
    connect(m_grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current) { mostraDetalheLog(current.row()); });
    // A cleared log clears the detail, since no row is current any more.
    connect(m_logModel, &QAbstractItemModel::modelReset, this, [this] { mostraDetalheLog(-1); });
    auto *logButtons = new QHBoxLayout;
    m_btnImprimir = new QPushButton(QStringLiteral("Imprimir"), logPage);
    m_btnImprimir->setObjectName(QStringLiteral("RzBitBtn1"));
    connect(m_btnImprimir, &QPushButton::clicked, this, &FrmNorva::imprimir);
    logButtons->addStretch();
    logButtons->addWidget(m_btnImprimir);
    logLayout->addLayout(logButtons);
    m_pages->addTab(logPage, QStringLiteral("Log de Erros"));
}

void FrmNorva::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The entity list is read on the first show only; later shows keep the user's choice.
    if (m_shownOnce)
        return;
    m_shownOnce = true;
    try {
        m_cbent->clear();
        m_cbent->addItems(Generator::entityItems(m_db));
        if (m_cbent->count() > 0)
            m_cbent->setCurrentIndex(0);
    } catch (const Error &e) {
        erro(this, e.message());
    }
    // The month list stays empty unless Mensal is already ticked.
    m_cbMes->setCurrentIndex(m_kinds[int(Kind::Mensal)]->isChecked() ? 0 : -1);
}

void FrmNorva::boxChanged()
{
    const bool mensal = m_kinds[int(Kind::Mensal)]->isChecked();
    const bool tempestivos = m_kinds[int(Kind::Tempestivos)]->isChecked();
    // Any of the three kinds that can be generated together counts as "others".
    const bool others = m_kinds[int(Kind::CargaInicial)]->isChecked() || m_kinds[int(Kind::Orcamento)]->isChecked() || mensal;

    // Mensal needs a month: ticking it picks the first one if none is chosen, and unticking clears
    // and locks the list.
    if (mensal) {
        m_cbMes->setEnabled(true);
        if (m_cbMes->currentIndex() < 0)
            m_cbMes->setCurrentIndex(0);
    } else {
        m_cbMes->setCurrentIndex(-1);
        m_cbMes->setEnabled(false);
    }
    // Tempestivos is never combined with another kind.
    m_kinds[int(Kind::Tempestivos)]->setEnabled(!others);
    // Ticking Tempestivos locks the other three boxes, and ticking any of them locks Tempestivos,
    // so only one side can be chosen.
    for (Kind k : {Kind::CargaInicial, Kind::Orcamento, Kind::Mensal})
        m_kinds[int(k)]->setEnabled(!tempestivos);
    // Tempestivos swaps the month list for the reference date and relabels the row; only then is
    // the Opções menu usable.
    m_edDtTemp->setVisible(tempestivos);
    m_cbMes->setVisible(!tempestivos);
    m_lblMes->setText(tempestivos ? QStringLiteral("Data de Referência") : QStringLiteral("Mês de Referência"));
    m_btnOp->setEnabled(tempestivos);
}

Options FrmNorva::currentOptions() const
{
    Options o;
    o.entidade = m_cbent->currentText();
    o.cargaInicial = m_kinds[int(Kind::CargaInicial)]->isChecked();
    o.orcamento = m_kinds[int(Kind::Orcamento)]->isChecked();
    o.mensal = m_kinds[int(Kind::Mensal)]->isChecked();
    o.tempestivos = m_kinds[int(Kind::Tempestivos)]->isChecked();
    o.mes = m_cbMes->currentText();
    o.dataTempestivos = m_edDtTemp->date();
    // What the box shows is where the run writes, typed or chosen; a relative
    // folder is taken from the program folder, as the NORVA folder is.
    const QString typed = toLocalPath(m_edtLocal->text().trimmed());
    // For example, "saida" becomes the program folder's saida, an absolute path passes unchanged,
    // and an empty box gives an empty folder.
    o.pastaSaida = typed.isEmpty() ? QString() : QDir(programFolder()).absoluteFilePath(typed);
    o.gerarSemRegistros = m_ckreg->isChecked();
    o.seqConciliacao = m_edtNum->value();
    o.guardarEnvio = m_ckEnvio->isChecked();
    return o;
}

void FrmNorva::confirma()
{
    // A second click while a run is going is ignored.
    if (m_running)
        return;
    m_running = true;
    // The grid and the log buttons stay off until runEnded turns them back on.
    m_btnConfirma->setEnabled(false);
    m_grid->setEnabled(false);
    m_btnImprimir->setEnabled(false); // the log belongs to the run until it ends
    m_btnValidar->setEnabled(false);
    const Options options = currentOptions();
    // Remembers the folder of each ticked kind under the output folder; validar checks these
    // later.
    m_lastFolders.clear();
    for (Kind k : allKinds())
        if (options.has(k))
            m_lastFolders << QDir(options.pastaSaida).filePath(delivery(k).folder);

    // The run goes on a worker thread with a connection of its own: a Qt SQL
    // connection may only be used by the thread that opened it, and this way
    // the window repaints and the stop button answers without pumping events
    // from inside the row loops. The stop button only sets the engine's
    // atomic flag, which the frame reads after every row.
    const QString connection = QStringLiteral("FrmNorva_run_%1").arg(++g_workerCount);
    // The lambda copies the options and the connection name. m_outcome is written here and read
    // only in runEnded, after the thread has finished.
    m_worker = QThread::create([this, options, connection] {
        try {
            std::unique_ptr<Database> db = m_db.openSibling(connection);
            m_outcome = m_generator.run(*db, options, m_events.get());
        } catch (const Error &e) {
            m_outcome = Outcome();
            m_outcome.status = Outcome::Failed;
            m_outcome.notice = Notice{Notice::Erro, QStringLiteral("Erro"),
                                      QStringLiteral("Erro na Geração dos Arquivos!\n\nDescrição do Erro: ") + e.message()};
        }
    });
    // finished is emitted from the worker, so runEnded runs queued in this window's thread.
    connect(m_worker, &QThread::finished, this, &FrmNorva::runEnded);
    m_timer->start();
    m_worker->start();
}

void FrmNorva::fechar()
{
    // During a run the button, then labelled Cancelar, asks the generator to stop, and the window
    // stays open.
    if (m_running) {
        m_generator.requestStop();
        return;
    }
    close();
}

void FrmNorva::closeEvent(QCloseEvent *event)
{
    // A run in progress keeps the window open; "Cancela&r" stops it.
    if (m_running) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

void FrmNorva::escolhePasta()
{
    // An empty result means the choice was cancelled, and the box keeps its text. A chosen folder
    // gets a final separator.
    const QString folder = ui::escolhePasta(this, QStringLiteral("Selecione onde o Arquivo será Gerado"), m_edtLocal->text());
    if (!folder.isEmpty())
        m_edtLocal->setText(comSeparadorFinal(folder));
}

void FrmNorva::keyPressEvent(QKeyEvent *event)
{
    // Escape is "Fechar"; during a run the window stays (only "Cancelar"
    // stops a run, never a stray key).
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        event->accept();
        if (!m_running)
            close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void FrmNorva::abreLicitacoes()
{
    // The form is created through the registry. A dialog is run modally and deleted afterwards;
    // any other widget is deleted at once.
    QWidget *w = FormRegistry::instance().create(QStringLiteral("TFrmLicitTemp"), m_db, this);
    if (auto *dialog = qobject_cast<QDialog *>(w)) {
        dialog->exec();
        delete dialog;
    } else {
        delete w;
    }
}

void FrmNorva::imprimir()
{
    // Prints the generator's log from the last run; an empty log only gives a warning.
    if (m_generator.errorLog().isEmpty()) {
        aviso(this, QStringLiteral("Não há registros para Imprimir!!!"));
        return;
    }
    try {
        previewRelLog(this, relLogInput(ErrorLog::fieldNames(), m_generator.errorLog().valueRows(), m_db,
                                        m_generator.state().entidadeNumber()));
    } catch (const Error &e) {
        erro(this, e.message());
    }
}

void FrmNorva::mostraDetalheLog(int row)
{
    // A row of -1, as after a reset or with no current row, clears the detail.
    if (row < 0 || row >= m_logModel->rowCount()) {
        m_detalheLog->clear();
        return;
    }
    auto text = [this, row](int column) { return m_logModel->index(row, column).data().toString(); };
    // The fields come from the model's columns: 1 is the file, 0 the type, 2 the record, 3 the
    // description and 4 how to resolve.
    m_detalheLog->setPlainText(QStringLiteral("Arquivo: %1 (%2)    Registro: %3\nDescrição do Erro: %4\nComo Resolver: %5")
                                   .arg(text(1), text(0), text(2), text(3), text(4)));
}

void FrmNorva::setBar(int bar, int position, int total)
{
    QProgressBar *p = m_bars[bar];
    // A zero maximum would make the bar an endless busy indicator.
    p->setRange(0, qMax(total, 1));
    // For example, a total of 0 gives the range 0..1 and a position of 0. A position of 12 with a
    // total of 10 is shown as 10.
    p->setValue(qBound(0, position, qMax(total, 1)));
}

QTreeWidgetItem *FrmNorva::lastRowNamed(const QString &fileName) const
{
    // Searched from the bottom, so when a file name occurs twice, the newest row is the one
    // updated.
    for (int i = m_lstArqs->topLevelItemCount() - 1; i >= 0; --i) {
        QTreeWidgetItem *item = m_lstArqs->topLevelItem(i);
        if (item->text(0) == fileName)
            return item;
    }
    return nullptr;
}

void FrmNorva::drainEvents()
{
    // Takes everything gathered since the last tick in one locked step, then works on the copy
    // without holding the lock.
    RunEvents::Batch batch = m_events->take();
    for (const RunEvents::Event &e : batch.events) {
        switch (e.type) {
        case RunEvents::Event::ClearFiles:
            m_lstArqs->clear();
            break;
        case RunEvents::Event::ClearLog:
            m_logModel->clear();
            break;
        case RunEvents::Event::Started: {
            // A started file gets a row marked as being written, and its kind and name become the
            // texts of the first two labels.
            auto *item = new QTreeWidgetItem(m_lstArqs, {e.fileName, e.kind});
            item->setIcon(0, statusIcon(FileImage::Preenchendo));
            item->setData(0, kImageRole, int(FileImage::Preenchendo));
            m_lstArqs->scrollToItem(item);
            m_lblP1->setText(e.kind);
            m_lblP2->setText(e.fileName);
            break;
        }
        case RunEvents::Event::Finished:
            // A finish or a failure updates the latest row with that name; a name with no row is
            // ignored.
            if (QTreeWidgetItem *item = lastRowNamed(e.fileName)) {
                item->setText(2, QString::number(e.file.count));
                item->setText(3, e.file.date);
                item->setText(4, e.file.size);
                item->setTextAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
                item->setTextAlignment(4, Qt::AlignRight | Qt::AlignVCenter);
                item->setIcon(0, statusIcon(e.file.image));
                item->setData(0, kImageRole, int(e.file.image));
            }
            break;
        case RunEvents::Event::Failed:
            if (QTreeWidgetItem *item = lastRowNamed(e.fileName)) {
                item->setIcon(0, statusIcon(FileImage::ComErros));
                item->setData(0, kImageRole, int(FileImage::ComErros));
            }
            break;
        case RunEvents::Event::Writing:
            // The busy cursor is set once per run and removed in runEnded; from here on, the
            // Fechar button reads Cancelar.
            if (!m_busyCursor) {
                QApplication::setOverrideCursor(Qt::BusyCursor);
                m_busyCursor = true;
            }
            m_btnFechar->setText(QStringLiteral("Cancela&r"));
            m_lstArqs->setFocus();
            break;
        case RunEvents::Event::SequenceReset:
            m_edtNum->setValue(0);
            break;
        }
    }
    // Log rows go in after the events, so a ClearLog in this batch clears the grid before they are
    // added.
    m_logModel->append(batch.log);
    // The bars are touched only when some progress came in, and all three are then set from the
    // carried values.
    if (batch.progress)
        for (int i = 0; i < 3; ++i)
            setBar(i, batch.position[i], batch.total[i]);
}

void FrmNorva::runEnded()
{
    // The timer stops first, and a last drain then picks up what arrived after its final tick.
    m_timer->stop();
    drainEvents();
    // Deleted later because this slot is called from the thread's finished signal.
    m_worker->deleteLater();
    m_worker = nullptr;
    m_running = false;
    if (m_busyCursor) {
        QApplication::restoreOverrideCursor();
        m_busyCursor = false;
    }
    m_btnFechar->setText(QStringLiteral("Fecha&r"));
    m_btnConfirma->setEnabled(true);
    m_grid->setEnabled(true);
    m_btnImprimir->setEnabled(true);
    // Validar is offered only when the run wrote files, whether successfully or with errors.
    m_btnValidar->setEnabled(m_outcome.status == Outcome::Success || m_outcome.status == Outcome::FilesWithErrors);

    const Notice &n = m_outcome.notice;
    switch (m_outcome.status) {
    case Outcome::Success:
        informacao(this, n.text, n.caption);
        break;
    case Outcome::FilesWithErrors:
        erro(this, n.text, n.caption);
        // Files with errors open the log page with its first row selected.
        m_pages->setCurrentIndex(1);
        if (m_logModel->rowCount() > 0)
            m_grid->selectRow(0);
        break;
    case Outcome::CheckFailed:
    case Outcome::Failed:
        // A failed run or check shows its notice with the icon it asks for, then moves to the
        // field it names. PastaSaida opens the folder chooser again.
        switch (n.icon) {
        case Notice::Aviso: aviso(this, n.text, n.caption); break;
        case Notice::Erro: erro(this, n.text, n.caption); break;
        case Notice::Informacao: informacao(this, n.text, n.caption); break;
        case Notice::Mensagem: mensagem(this, n.text); break;
        }
        switch (m_outcome.focus) {
        case Focus::PastaSaida: escolhePasta(); break;
        case Focus::SeqConciliacao: m_edtNum->setFocus(); break;
        case Focus::DataTempestivos: m_edDtTemp->setFocus(); break;
        case Focus::None: break;
        }
        break;
    }
    // A separate message in erroEnvio is shown after the main notice, whatever the status.
    if (!m_outcome.erroEnvio.isEmpty())
        aviso(this, m_outcome.erroEnvio);
    emit runFinished();
}

// The check before sending, on the folders the last run wrote, with the
// run's log: a window of its own (config/frmvalidacao.h).
void FrmNorva::validar()
{
    QStringList folders;
    // Only folders that still exist are checked; when none is left, a warning is shown instead of
    // the window.
    for (const QString &folder : std::as_const(m_lastFolders))
        if (QFileInfo(folder).isDir())
            folders << folder;
    if (folders.isEmpty()) {
        aviso(this, QStringLiteral("Não há arquivos gerados para validar."));
        return;
    }
    FrmValidacao dialog(folders, m_generator.errorLog(), FrmValidacao::anterioresPadrao(m_generator.state().caminho, folders), this);
    dialog.exec();
}

// Registers the window under TFrmNorva, built with the database it is given.
XRBQJ_REGISTER_FORM(TFrmNorva, [](Database &db, QWidget *parent) -> QWidget * { return new FrmNorva(db, parent); });

} // namespace xrbqj::ui
