/*
 * Browses the XML packets of a folder. The folder edit or button fills the file list, a click on a
 * name reads that file into a PacketTableModel shown through a sort proxy, and the grid's context
 * menu sums a column. Comparing reads a second file into a hidden second grid and diffs the two by
 * the layout taken from the first file's name. It marks added, removed and changed rows and cells
 * in both models and keeps two row maps, so selecting a changed row in one grid moves the other to
 * its pair. Opening any file closes the comparison first; mostra opens one record directly.
 */
#include "config/frmvisualiza.h"

#include "config/packettablemodel.h"
#include "core/somacoluna.h"
#include "generator/layoutkeys.h"
#include "generator/packetdiff.h"
#include "core/dwaxini.h"
#include "core/errors.h"
#include "widgets/formkit.h"
#include "widgets/titleband.h"
#include "widgets/formregistry.h"
#include "widgets/gridstyle.h"
#include "widgets/messages.h"
#include "widgets/ordenagrid.h"

#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QSplitter>
#include <QStyle>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace xrbqj::ui {

namespace {

// Stops a grid from redrawing for the lifetime of the guard.
class SemRedesenho
{
public:
    // Repaints stop while the guard lives; the destructor turns them back on and asks for one
    // repaint, also when the scope is left early by a return.
    explicit SemRedesenho(QWidget *w) : m_w(w) { m_w->setUpdatesEnabled(false); }
    ~SemRedesenho()
    {
        m_w->setUpdatesEnabled(true);
        m_w->update();
    }

private:
    QWidget *m_w;
};

// A read-only grid over a packet, sorted by its titles through the proxy.
QTableView *gradeSobre(PacketTableModel *model, QSortFilterProxyModel *proxy, const QString &name, QWidget *parent)
{
    proxy->setSourceModel(model);
    // Sorting reads Qt::EditRole from the model rather than the default display role.
    proxy->setSortRole(Qt::EditRole);
    auto *grid = new QTableView(parent);
    grid->setObjectName(name);
    grid->setModel(proxy);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // A single cell, not a row, is selected, so somarColuna can take the column of the current
    // cell.
    grid->setSelectionBehavior(QAbstractItemView::SelectItems);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->verticalHeader()->setDefaultSectionSize(grid->fontMetrics().height() + 6);
    applyGridStyle(grid);
    enableTitleSorting(grid);
    return grid;
}

} // namespace

FrmVisualiza::FrmVisualiza(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("TFrmVisualiza"));
    setWindowTitle(QStringLiteral("XRB - QJ"));
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    setWindowState(Qt::WindowMaximized);
    resize(1100, 680);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 6);
    layout->addWidget(makeTitleBand(QStringLiteral("Visualiza os Arquivos XML Gerados"), this));

    auto *top = new QHBoxLayout;
    top->setContentsMargins(10, 6, 10, 0);
    auto *label = new QLabel(QStringLiteral("Selecione a pasta dos arquivos XML"), this);
    top->addWidget(label);
    // The folder is chosen with the button or typed (or pasted) and confirmed
    // with Enter.
    m_pasta = new QLineEdit(this);
    m_pasta->setObjectName(QStringLiteral("EdtPasta"));
    m_pasta->setPlaceholderText(QStringLiteral("Digite a pasta e tecle Enter, ou use o botão ao lado"));
    label->setBuddy(m_pasta);
    // Enter in the edit goes to pastaDigitada, which normalises the path before listing.
    connect(m_pasta, &QLineEdit::returnPressed, this, &FrmVisualiza::pastaDigitada);
    top->addWidget(m_pasta, 1);
    auto *botao = new QToolButton(this);
    botao->setObjectName(QStringLiteral("BtnPasta"));
    botao->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
    botao->setToolTip(QString::fromUtf8(kTituloPasta));
    connect(botao, &QToolButton::clicked, this, &FrmVisualiza::selecionaPasta);
    top->addWidget(botao);
    layout->addLayout(top);

    // Another send of the open file, beside it.
    auto *compareBar = new QHBoxLayout;
    compareBar->setContentsMargins(10, 2, 10, 0);
    m_btnComparar = new QPushButton(QStringLiteral("Comparar com..."), this);
    m_btnComparar->setObjectName(QStringLiteral("BtnComparar"));
    m_btnComparar->setToolTip(QStringLiteral("Abre outro arquivo do mesmo layout (de outro envio) ao lado deste e marca os registros diferentes"));
    // Enabled only after abreArquivo has read a file successfully.
    m_btnComparar->setEnabled(false);
    connect(m_btnComparar, &QPushButton::clicked, this, &FrmVisualiza::escolheComparacao);
    m_btnFecharComparacao = new QPushButton(QStringLiteral("Fechar Comparação"), this);
    m_btnFecharComparacao->setObjectName(QStringLiteral("BtnFecharComparacao"));
    m_btnFecharComparacao->setEnabled(false);
    connect(m_btnFecharComparacao, &QPushButton::clicked, this, &FrmVisualiza::fechaComparacao);
    m_lblComparacao = new QLabel(this);
    m_lblComparacao->setObjectName(QStringLiteral("LblComparacao"));
    m_lblComparacao->setWordWrap(true);
    compareBar->addWidget(m_btnComparar);
    compareBar->addWidget(m_btnFecharComparacao);
    compareBar->addWidget(m_lblComparacao, 1);
    layout->addLayout(compareBar);

    auto *split = new QSplitter(Qt::Horizontal, this);
    auto *left = new QWidget(split);
    auto *leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(10, 4, 4, 0);
    m_lista = new QListWidget(left);
    m_lista->setObjectName(QStringLiteral("ListaArquivos"));
    leftLayout->addWidget(m_lista, 1);
    m_lblArquivos = new QLabel(left);
    m_lblArquivos->setObjectName(QStringLiteral("LblArquivos"));
    leftLayout->addWidget(m_lblArquivos);
    // A click and an activation both open the file; each call rereads it from disk and closes any
    // open comparison.
    connect(m_lista, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) { abreArquivo(item->text()); });
    connect(m_lista, &QListWidget::itemActivated, this, [this](QListWidgetItem *item) { abreArquivo(item->text()); });

    auto *right = new QWidget(split);
    auto *rightLayout = new QVBoxLayout(right);
    rightLayout->setContentsMargins(4, 4, 10, 0);
    m_modelo = new PacketTableModel(this);
    m_proxy = new QSortFilterProxyModel(this);
    m_grade = gradeSobre(m_modelo, m_proxy, QStringLiteral("Grade"), right);
    m_grade->setContextMenuPolicy(Qt::CustomContextMenu);
    auto *menu = new QMenu(m_grade);
    menu->addAction(QStringLiteral("Somar Coluna"), this, &FrmVisualiza::somarColuna);
    // A right click on a cell makes it current first, so Somar Coluna sums the clicked column; a
    // click outside any cell keeps the previous current cell.
    connect(m_grade, &QWidget::customContextMenuRequested, this, [this, menu](const QPoint &pos) {
        const QModelIndex at = m_grade->indexAt(pos);
        if (at.isValid())
            m_grade->setCurrentIndex(at);
        menu->popup(m_grade->viewport()->mapToGlobal(pos));
    });
    auto *grids = new QSplitter(Qt::Horizontal, right);
    grids->addWidget(m_grade);
    m_painel2 = new QWidget(grids);
    auto *painel2 = new QVBoxLayout(m_painel2);
    painel2->setContentsMargins(0, 0, 0, 0);
    m_modelo2 = new PacketTableModel(this);
    m_proxy2 = new QSortFilterProxyModel(this);
    m_grade2 = gradeSobre(m_modelo2, m_proxy2, QStringLiteral("Grade2"), m_painel2);
    painel2->addWidget(m_grade2);
    grids->addWidget(m_painel2);
    // The second panel stays hidden until comparaCom; seguePar uses its visibility to tell whether
    // a comparison is open.
    m_painel2->hide();
    rightLayout->addWidget(grids, 1);
    // A changed row chosen in one grid shows its pair in the other.
    connect(m_grade->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { seguePar(m_grade, m_grade2, m_pares); });
    // Each direction has its own map; seguePar stops when the other grid is already on the paired
    // row, so the two connections do not keep triggering each other.
    connect(m_grade2->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { seguePar(m_grade2, m_grade, m_pares2); });
    m_lblRegistros = new QLabel(right);
    m_lblRegistros->setObjectName(QStringLiteral("LblRegistros"));
    rightLayout->addWidget(m_lblRegistros);

    split->addWidget(left);
    split->addWidget(right);
    split->setStretchFactor(0, 1);
    split->setStretchFactor(1, 4);
    split->setSizes({280, 820});
    layout->addWidget(split, 1);
}

void FrmVisualiza::selecionaPasta()
{
    const QString typed = m_pasta->text().trimmed();
    // An empty edit is passed as is so the chooser starts from its own default; otherwise the
    // typed text as a local path.
    const QString chosen = escolhePasta(this, QString::fromUtf8(kTituloPasta), typed.isEmpty() ? typed : toLocalPath(typed));
    if (!chosen.isEmpty())
        m_pasta->setText(comSeparadorFinal(chosen));
    // The list is refreshed even when the chooser is cancelled, from whatever the edit holds.
    listaArquivos();
}

void FrmVisualiza::pastaDigitada()
{
    const QString typed = m_pasta->text().trimmed();
    if (typed.isEmpty()) {
        listaArquivos();
        return;
    }
    // The typed path gets a trailing separator before listing; a folder that does not exist lists
    // no files, then the warning is shown.
    m_pasta->setText(comSeparadorFinal(toLocalPath(typed)));
    listaArquivos();
    if (!QFileInfo(toLocalPath(m_pasta->text())).isDir())
        aviso(this, QStringLiteral("Pasta \"%1\" não encontrada!").arg(m_pasta->text()));
}

void FrmVisualiza::listaArquivos()
{
    m_lista->clear();
    // No folder chosen: the process's current folder.
    const QDir dir(m_pasta->text().isEmpty() ? QDir::currentPath() : toLocalPath(m_pasta->text()));
    // Name matching ignores case because QDir::CaseSensitive is not set, so a.xml and B.XML both
    // appear, sorted by name ignoring case.
    const QStringList files = dir.entryList({QStringLiteral("*.XML")}, QDir::Files, QDir::Name | QDir::IgnoreCase);
    m_lista->addItems(files);
    // The count is padded with zeros to three digits: 7 files shows 007.
    m_lblArquivos->setText(QStringLiteral("Foi encontrado %1 Arquivo(s)").arg(files.size(), 3, 10, QLatin1Char('0')));
}

QString FrmVisualiza::pastaAtual() const
{
    // Same rule as listaArquivos: an empty edit means the process's current folder.
    return m_pasta->text().isEmpty() ? QDir::currentPath() : toLocalPath(m_pasta->text());
}

void FrmVisualiza::abreArquivo(const QString &name)
{
    // Everything of the previous file is reset before reading, so after a failed read the grid is
    // empty and Comparar stays disabled.
    fechaComparacao();
    m_arquivo.clear();
    m_btnComparar->setEnabled(false);
    // The sort is reset so the new file shows in file order, with grid rows matching record
    // numbers.
    resetOrder(m_proxy);
    m_grade->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    m_modelo->clear();
    const QString folder = pastaAtual();
    try {
        m_modelo->setTable(readPacket(QDir(folder).filePath(name)));
    } catch (const Error &e) {
        m_lblRegistros->clear();
        erro(this, e.message());
        return;
    }
    m_grade->resizeColumnsToContents();
    // Columns fit their content but are capped at 420 pixels, so one long text field does not push
    // the others out of view.
    for (int c = 0; c < m_proxy->columnCount(); ++c)
        m_grade->setColumnWidth(c, qMin(m_grade->columnWidth(c), 420));
    m_lblRegistros->setText(
        QStringLiteral("Foi encontrado %1 Registro(s)").arg(m_modelo->rowCount(), 6, 10, QLatin1Char('0')));
    // Set only after a successful read; escolheComparacao and comparaCom do nothing while it is
    // empty.
    m_arquivo = name;
    m_btnComparar->setEnabled(true);
}

void FrmVisualiza::escolheComparacao()
{
    if (m_arquivo.isEmpty())
        return;
    const QString chosen = escolheArquivo(this, QString::fromUtf8(kTituloComparar), pastaAtual(),
                                          QStringLiteral("Arquivos XML (*.xml *.XML)"));
    if (!chosen.isEmpty())
        comparaCom(chosen);
}

void FrmVisualiza::comparaCom(const QString &path)
{
    if (m_arquivo.isEmpty())
        return;
    PacketTable other;
    try {
        other = readPacket(path);
    } catch (const Error &e) {
        erro(this, e.message());
        return;
    }
    // The layout of the open file decides the key both are matched by.
    const QString exporter = generator::exporterOfFile(m_arquivo);
    // Files of different layouts are refused before either grid changes.
    const QString otherExporter = generator::exporterOfFile(QFileInfo(path).fileName());
    if (exporter != otherExporter) {
        aviso(this, QStringLiteral("O arquivo %1 não é do mesmo layout de %2.").arg(QFileInfo(path).fileName(), m_arquivo));
        return;
    }
    // The chosen file is the before side and the open file the after side: Added rows exist only
    // in the first grid, Removed rows only in the second.
    const generator::TableDiff diff = generator::diffTables(other, m_modelo->table(), exporter);

    resetOrder(m_proxy2);
    m_grade2->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    // The second model must hold the other table before the loop, which maps field names to its
    // columns through m_modelo2.
    m_modelo2->setTable(std::move(other));
    // marks and cells go to the first model, marks2 and cells2 to the second; cells holds, per
    // row, the column indexes of the fields that differ.
    QHash<int, PacketTableModel::Mark> marks, marks2;
    QHash<int, QSet<int>> cells, cells2;
    m_pares.clear();
    m_pares2.clear();
    for (const generator::RowChange &r : diff.rows) {
        switch (r.kind) {
        case generator::RowChange::Kind::Added:
            marks.insert(r.after, PacketTableModel::Mark::Added);
            break;
        case generator::RowChange::Kind::Removed:
            marks2.insert(r.before, PacketTableModel::Mark::Removed);
            break;
        case generator::RowChange::Kind::Changed:
            marks.insert(r.after, PacketTableModel::Mark::Changed);
            marks2.insert(r.before, PacketTableModel::Mark::Changed);
            for (const generator::FieldChange &c : r.changes) {
                // Field names are mapped to columns in each table separately, so a field may sit
                // at different columns in the two files.
                cells[r.after].insert(m_modelo->table().fieldIndex(c.field));
                cells2[r.before].insert(m_modelo2->table().fieldIndex(c.field));
            }
            // Only changed rows are paired; added and removed rows have no counterpart, so
            // seguePar moves nothing for them.
            m_pares.insert(r.after, r.before);
            m_pares2.insert(r.before, r.after);
            break;
        }
    }
    m_modelo->setMarks(marks, cells);
    m_modelo2->setMarks(marks2, cells2);
    m_painel2->show();
    m_grade2->resizeColumnsToContents();
    for (int c = 0; c < m_proxy2->columnCount(); ++c)
        m_grade2->setColumnWidth(c, qMin(m_grade2->columnWidth(c), 420));
    m_btnFecharComparacao->setEnabled(true);
    // With 120 records in the compared file the label reads "Comparado com <path>, de 120
    // registro(s): " followed by the diff's own summary.
    QString text = QStringLiteral("Comparado com %1, de %2 registro(s): %3").arg(QDir::toNativeSeparators(path)).arg(m_modelo2->rowCount()).arg(diff.summary());
    if (!diff.keyFields.isEmpty())
        text += QStringLiteral(" — registros identificados por %1").arg(diff.keyFields.join(QStringLiteral(", ")));
    if (!diff.rows.isEmpty())
        text += QStringLiteral(". Amarelo: alterado (valores diferentes em negrito); verde: só neste arquivo; vermelho: só no comparado.");
    m_lblComparacao->setText(text);
}

void FrmVisualiza::fechaComparacao()
{
    // The first file stays open with its marks cleared; the second model is emptied and both pair
    // maps cleared.
    m_modelo->clearMarks();
    m_modelo2->clear();
    m_pares.clear();
    m_pares2.clear();
    m_painel2->hide();
    m_lblComparacao->clear();
    m_btnFecharComparacao->setEnabled(false);
}

void FrmVisualiza::seguePar(QTableView *from, QTableView *to, const QHash<int, int> &pairs)
{
    if (!m_painel2->isVisible())
        return;
    auto *fromProxy = qobject_cast<QSortFilterProxyModel *>(from->model());
    auto *toProxy = qobject_cast<QSortFilterProxyModel *>(to->model());
    const QModelIndex current = from->currentIndex();
    if (!current.isValid())
        return;
    // The pair maps hold source rows, so each grid's row is mapped through its own proxy, since
    // the two grids may be sorted differently.
    const int row = fromProxy->mapToSource(current).row();
    if (!pairs.contains(row))
        return;
    // The other grid keeps the current column; if the other file has fewer columns the index is
    // invalid and nothing moves.
    const QModelIndex target = toProxy->mapFromSource(toProxy->sourceModel()->index(pairs.value(row), qMax(0, current.column())));
    // Stopping when the target row is already current ends the back-and-forth between the two
    // currentRowChanged connections.
    if (!target.isValid() || to->currentIndex().row() == target.row())
        return;
    to->setCurrentIndex(target);
    to->scrollTo(target, QAbstractItemView::PositionAtCenter);
}

void FrmVisualiza::mostra(const QString &folder, const QString &fileName, int record)
{
    // The folder edit, the file list and the grid are all updated, so the window looks as if the
    // user had picked the file by hand.
    m_pasta->setText(comSeparadorFinal(folder));
    listaArquivos();
    const QList<QListWidgetItem *> items = m_lista->findItems(fileName, Qt::MatchFixedString);
    if (!items.isEmpty())
        m_lista->setCurrentItem(items.first());
    abreArquivo(fileName);
    // record is 1-based: record 1 is source row 0. Out of range, or a failed read leaving no rows,
    // leaves nothing selected.
    if (record < 1 || record > m_modelo->rowCount())
        return;
    // The sort was just reset, but the index is still mapped through the proxy, which is what the
    // grid shows.
    const QModelIndex at = m_proxy->mapFromSource(m_modelo->index(record - 1, 0));
    m_grade->setCurrentIndex(at);
    m_grade->selectRow(at.row());
    m_grade->scrollTo(at, QAbstractItemView::PositionAtCenter);
    m_grade->setFocus();
    // Once the window is laid out (it is being opened), centred again.
    QTimer::singleShot(0, this, [this, at] {
        if (at.isValid())
            m_grade->scrollTo(at, QAbstractItemView::PositionAtCenter);
    });
}

void FrmVisualiza::somarColuna()
{
    // -1 when no cell is current, which ends the sum at once.
    const int column = m_grade->currentIndex().isValid() ? m_grade->currentIndex().column() : -1;
    if (!m_modelo->isOpen() || column < 0)
        return;
    double sum = 0;
    int decimals = 0;
    {
        SemRedesenho pause(m_grade);
        // The rows are collected in the order the grid shows them and mapped back to the model's
        // rows before summing.
        QList<int> rows; // in the grid's order
        rows.reserve(m_proxy->rowCount());
        for (int r = 0; r < m_proxy->rowCount(); ++r)
            rows << m_proxy->mapToSource(m_proxy->index(r, column)).row();
        try {
            sum = somaColuna(m_modelo->table(), column, rows, &decimals);
        } catch (const ConversionError &e) {
            // After an error and after a sum alike, the cursor moves to the first row of the
            // summed column.
            m_grade->setCurrentIndex(m_proxy->index(0, column));
            erro(this, e.message());
            return;
        }
        m_grade->setCurrentIndex(m_proxy->index(0, column));
    }
    // The message is shown after the guard ends, so the grid is repainted behind the box.
    mensagem(this, textoSoma(sum, decimals));
}

// The viewer needs no database; the factory drops the reference.
XRBQJ_REGISTER_FORM(TFrmVisualiza, [](Database &, QWidget *parent) -> QWidget * { return new FrmVisualiza(parent); });

} // namespace xrbqj::ui
