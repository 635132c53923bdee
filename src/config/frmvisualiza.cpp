#include "config/frmvisualiza.h"

#include "config/packettablemodel.h"
#include "core/somacoluna.h"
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
#include <QSortFilterProxyModel>
#include <QSplitter>
#include <QStyle>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace xrbqj::ui {

namespace {

// Stops a grid from redrawing for the lifetime of the guard.
class SemRedesenho
{
public:
    explicit SemRedesenho(QWidget *w) : m_w(w) { m_w->setUpdatesEnabled(false); }
    ~SemRedesenho()
    {
        m_w->setUpdatesEnabled(true);
        m_w->update();
    }

private:
    QWidget *m_w;
};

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
    connect(m_pasta, &QLineEdit::returnPressed, this, &FrmVisualiza::pastaDigitada);
    top->addWidget(m_pasta, 1);
    auto *botao = new QToolButton(this);
    botao->setObjectName(QStringLiteral("BtnPasta"));
    botao->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
    botao->setToolTip(QString::fromUtf8(kTituloPasta));
    connect(botao, &QToolButton::clicked, this, &FrmVisualiza::selecionaPasta);
    top->addWidget(botao);
    layout->addLayout(top);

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
    connect(m_lista, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) { abreArquivo(item->text()); });
    connect(m_lista, &QListWidget::itemActivated, this, [this](QListWidgetItem *item) { abreArquivo(item->text()); });

    auto *right = new QWidget(split);
    auto *rightLayout = new QVBoxLayout(right);
    rightLayout->setContentsMargins(4, 4, 10, 0);
    m_modelo = new PacketTableModel(this);
    m_proxy = new QSortFilterProxyModel(this);
    m_proxy->setSourceModel(m_modelo);
    m_proxy->setSortRole(Qt::EditRole);
    m_grade = new QTableView(right);
    m_grade->setObjectName(QStringLiteral("Grade"));
    m_grade->setModel(m_proxy);
    m_grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grade->setSelectionBehavior(QAbstractItemView::SelectItems);
    m_grade->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grade->verticalHeader()->setDefaultSectionSize(m_grade->fontMetrics().height() + 6);
    applyGridStyle(m_grade);
    enableTitleSorting(m_grade);
    m_grade->setContextMenuPolicy(Qt::CustomContextMenu);
    auto *menu = new QMenu(m_grade);
    menu->addAction(QStringLiteral("Somar Coluna"), this, &FrmVisualiza::somarColuna);
    connect(m_grade, &QWidget::customContextMenuRequested, this, [this, menu](const QPoint &pos) {
        const QModelIndex at = m_grade->indexAt(pos);
        if (at.isValid())
            m_grade->setCurrentIndex(at);
        menu->popup(m_grade->viewport()->mapToGlobal(pos));
    });
    rightLayout->addWidget(m_grade, 1);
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
    const QString chosen = escolhePasta(this, QString::fromUtf8(kTituloPasta), typed.isEmpty() ? typed : toLocalPath(typed));
    if (!chosen.isEmpty())
        m_pasta->setText(comSeparadorFinal(chosen));
    listaArquivos();
}

void FrmVisualiza::pastaDigitada()
{
    const QString typed = m_pasta->text().trimmed();
    if (typed.isEmpty()) {
        listaArquivos();
        return;
    }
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
    const QStringList files = dir.entryList({QStringLiteral("*.XML")}, QDir::Files, QDir::Name | QDir::IgnoreCase);
    m_lista->addItems(files);
    m_lblArquivos->setText(QStringLiteral("Foi encontrado %1 Arquivo(s)").arg(files.size(), 3, 10, QLatin1Char('0')));
}

void FrmVisualiza::abreArquivo(const QString &name)
{
    resetOrder(m_proxy);
    m_grade->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    m_modelo->clear();
    const QString folder = m_pasta->text().isEmpty() ? QDir::currentPath() : toLocalPath(m_pasta->text());
    try {
        m_modelo->setTable(readPacket(QDir(folder).filePath(name)));
    } catch (const Error &e) {
        m_lblRegistros->clear();
        erro(this, e.message());
        return;
    }
    m_grade->resizeColumnsToContents();
    for (int c = 0; c < m_proxy->columnCount(); ++c)
        m_grade->setColumnWidth(c, qMin(m_grade->columnWidth(c), 420));
    m_lblRegistros->setText(
        QStringLiteral("Foi encontrado %1 Registro(s)").arg(m_modelo->rowCount(), 6, 10, QLatin1Char('0')));
}

void FrmVisualiza::somarColuna()
{
    const int column = m_grade->currentIndex().isValid() ? m_grade->currentIndex().column() : -1;
    if (!m_modelo->isOpen() || column < 0)
        return;
    double sum = 0;
    {
        SemRedesenho pause(m_grade);
        QList<int> rows; // in the grid's order
        rows.reserve(m_proxy->rowCount());
        for (int r = 0; r < m_proxy->rowCount(); ++r)
            rows << m_proxy->mapToSource(m_proxy->index(r, column)).row();
        try {
            sum = somaColuna(m_modelo->table(), column, rows);
        } catch (const ConversionError &e) {
            m_grade->setCurrentIndex(m_proxy->index(0, column));
            erro(this, e.message());
            return;
        }
        m_grade->setCurrentIndex(m_proxy->index(0, column));
    }
    mensagem(this, textoSoma(sum));
}

XRBQJ_REGISTER_FORM(TFrmVisualiza, [](Database &, QWidget *parent) -> QWidget * { return new FrmVisualiza(parent); });

} // namespace xrbqj::ui
