#include "config/mappings.h"

#include "config/frmfontexrb.h"
#include "core/database.h"
#include "core/errors.h"
#include "core/norvaref.h"
#include "core/paramxrbqj.h"
#include "entry/reference.h"
#include "entry/titleband.h"
#include "shell/aguarde.h"
#include "shell/gridstyle.h"
#include "shell/messages.h"
#include "shell/modes.h"

#include <QDir>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTableView>
#include <QVBoxLayout>

namespace xrbqj::ui {

namespace {

// Editors of the typed column: as long as the column, and F1 inside the cell
// reaches the window as in the grid.
class MappingDelegate final : public GridStyleDelegate
{
public:
    MappingDelegate(MappingForm *form, QObject *parent)
        : GridStyleDelegate(parent), m_form(form) {}

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QWidget *w = GridStyleDelegate::createEditor(parent, option, index);
        if (auto *e = qobject_cast<QLineEdit *>(w)) {
            const int c = m_form->model()->tableColumn(index.column());
            if (c >= 0) {
                const CachedTable::Column &col = m_form->table().column(c);
                if (col.type == CachedTable::ColumnType::Text && col.size > 0)
                    e->setMaxLength(col.size);
            }
            e->installEventFilter(m_form);
        }
        return w;
    }

private:
    MappingForm *m_form;
};

} // namespace

GridColumn nameColumn(const QString &title, const QString &byColumn, const NameLookup &lookup)
{
    GridColumn g;
    g.title = title;
    auto names = lookup.names;
    g.display = [names, byColumn](const CachedTable &t, int row) -> QVariant {
        const int c = t.columnIndex(byColumn);
        return c < 0 ? QVariant() : QVariant(names->value(t.value(row, c).toString().trimmed()));
    };
    return g;
}

MappingForm::MappingForm(Database &db, MappingDef def, QWidget *parent)
    : QDialog(parent), m_db(db), m_def(std::move(def)), m_table(std::make_unique<CachedTable>(db))
{
    setObjectName(m_def.className);
    setWindowTitle(QStringLiteral("XRB - QJ"));
    resize(1040, 640);
    if (!m_def.targetTable.isEmpty())
        m_table->setTargetTable(m_def.targetTable);
    m_table->setUpdatableColumns(m_def.updatable);
    // Only the typed column is written: nothing else is required of a row.
    m_table->setRequiredColumns({});
    // A change must touch exactly the one row it was read from.
    m_table->setExactlyOneRow(true);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 8);
    layout->addWidget(makeTitleBand(m_def.heading, this));

    m_grid = new QTableView(this);
    m_grid->setObjectName(QStringLiteral("DBGrid1"));
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->verticalHeader()->hide();
    m_grid->verticalHeader()->setDefaultSectionSize(22);
    m_grid->horizontalHeader()->setStretchLastSection(true);
    applyGridStyle(m_grid);
    m_grid->setItemDelegate(new MappingDelegate(this, m_grid));
    m_grid->installEventFilter(this);
    m_model = new CachedTableModel(*m_table, m_def.grid, this);
    bindCurrentRow(m_grid, m_model);
    auto *gridBox = new QHBoxLayout;
    gridBox->setContentsMargins(8, 0, 8, 0);
    gridBox->addWidget(m_grid);
    layout->addLayout(gridBox, 1);

    auto *buttons = new QHBoxLayout;
    buttons->setContentsMargins(8, 0, 8, 0);
    auto makeButton = [this](const QString &name, const QString &caption) {
        auto *b = new QPushButton(caption, this);
        b->setObjectName(name);
        b->setAutoDefault(false);
        b->setMinimumWidth(96);
        return b;
    };
    m_alterar = makeButton(QStringLiteral("BTNALTERA"), QStringLiteral("Alterar"));
    m_confirmar = makeButton(QStringLiteral("BtnConfirma"), QStringLiteral("Confirmar"));
    setTag(m_confirmar, 2);
    m_fechar = makeButton(QStringLiteral("BtnFechar"), QStringLiteral("Fecha&r"));
    buttons->addWidget(m_alterar);
    buttons->addStretch();
    buttons->addWidget(m_confirmar);
    buttons->addWidget(m_fechar);
    layout->addLayout(buttons);

    connect(m_model, &CachedTableModel::valueRefused, this, [this](const QString &message) { aviso(this, message); });
    connect(m_alterar, &QPushButton::clicked, this, &MappingForm::alterar);
    connect(m_confirmar, &QPushButton::clicked, this, &MappingForm::confirmar);
    connect(m_fechar, &QPushButton::clicked, this, &MappingForm::fechar);
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] {
        for (int s = 0; s < m_model->columnCount(); ++s) {
            const int w = m_model->columns().at(s).width;
            if (w > 0)
                m_grid->setColumnWidth(s, w);
            else
                m_grid->resizeColumnToContents(s);
        }
    });

    reopen(true);
    ModoConsulta(this);
    setEditable(false);
}

MappingForm::~MappingForm()
{
    delete m_grid;
    m_grid = nullptr;
    delete m_model;
    m_model = nullptr;
}

void MappingForm::loadLookups()
{
    for (const NameLookup &l : std::as_const(m_def.lookups)) {
        l.names->clear();
        QSqlQuery q = m_db.query(l.sql);
        const int key = q.record().indexOf(l.keyColumn);
        const int text = q.record().indexOf(l.textColumn);
        while (q.next())
            if (key >= 0 && text >= 0)
                l.names->insert(q.value(key).toString().trimmed(), q.value(text).toString());
    }
}

void MappingForm::reopen(bool wait)
{
    std::unique_ptr<AguardeGuard> guard;
    if (wait)
        guard = std::make_unique<AguardeGuard>(this);
    loadLookups();
    if (m_table->isOpen())
        m_table->refresh();
    else
        m_table->open(m_def.readSql);
}

void MappingForm::setEditable(bool on)
{
    m_model->setEditable(on);
    m_grid->setEditTriggers(on ? QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked
                                     | QAbstractItemView::EditKeyPressed | QAbstractItemView::SelectedClicked
                               : QAbstractItemView::NoEditTriggers);
    // The grid stays usable in both states: browsing, or typing the codes.
    m_grid->setEnabled(true);
}

void MappingForm::alterar()
{
    if (m_editing)
        return;
    if (m_table->rowCount() == 0 || m_table->currentRow() < 0) {
        informacao(this, QStringLiteral("Não existem registros para alterar!!!"));
        return;
    }
    m_editing = true;
    ModoEdicao(this);
    setEditable(true);
    m_fechar->setEnabled(true);
    m_fechar->setText(QStringLiteral("Cancela&r"));
    m_table->edit();
    // The cursor starts on the typed column.
    for (int s = 0; s < m_model->columnCount(); ++s)
        if (m_model->columns().at(s).editable) {
            m_grid->setCurrentIndex(m_model->index(m_table->currentRow(), s));
            break;
        }
    m_grid->setFocus();
}

bool MappingForm::confirmar()
{
    if (!m_editing)
        return false;
    // A cell being typed is taken first.
    if (QWidget *editor = m_grid->indexWidget(m_grid->currentIndex())) {
        emit m_grid->itemDelegate()->commitData(editor);
        emit m_grid->itemDelegate()->closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
    bool failed = false;
    try {
        if (m_table->save() > 0) {
            for (const QString &text : m_table->lastErrorTexts())
                qWarning("%s: %s", qPrintable(m_def.className), qPrintable(text));
            failed = true;
        }
    } catch (const Error &e) { // the row in hand refused by the cache
        qWarning("%s: %s", qPrintable(m_def.className), qPrintable(e.message()));
        failed = true;
    }
    if (failed) {
        informacao(this, QStringLiteral("Erro ao Efetuar a Alteração!!!"));
        return false;
    }
    m_editing = false;
    ModoConsulta(this);
    setEditable(false);
    m_fechar->setEnabled(true);
    m_fechar->setText(QStringLiteral("Fecha&r"));
    informacao(this, QStringLiteral("Alteração efetuada com Sucesso!!!"));
    return true;
}

void MappingForm::cancelar()
{
    if (!m_editing)
        return;
    m_table->cancel();
    try {
        reopen(m_def.waitOnCancel);
    } catch (const DbError &e) {
        mostraErroBanco(this, e.message());
    }
    try {
        if (m_db.inTransaction())
            m_db.rollback();
    } catch (const DbError &e) {
        mostraErroBanco(this, e.message());
    }
    m_editing = false;
    ModoConsulta(this);
    setEditable(false);
    m_fechar->setEnabled(true);
    m_fechar->setText(QStringLiteral("Fecha&r"));
}

void MappingForm::fechar()
{
    if (m_editing)
        cancelar();
    else
        QDialog::reject();
}

void MappingForm::reject()
{
    if (m_editing)
        cancelar();
    QDialog::reject();
}

void MappingForm::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool MappingForm::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_F1) {
        gridKey(Qt::Key_F1);
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void MappingForm::gridKey(int key)
{
    if (key != Qt::Key_F1 || m_def.sourceColumn.isEmpty())
        return;
    sourceLookup();
}

void MappingForm::sourceLookup()
{
    QString local;
    if (!norvaFolderValid(&local)) {
        aviso(this, QStringLiteral("Local de Instalação do Norva Inválido!!!\rEntre em Configurações > Gerais e informe!!!"));
        return;
    }
    QString ano;
    try {
        ano = exercicio(m_db);
    } catch (const DbError &e) {
        mostraErroBanco(this, e.message());
        return;
    }
    if (!m_editing)
        return;
    const QString folder = norvaXmlFolder(local) + ano;
    const QString path = findFileCaseInsensitive(folder, QStringLiteral("FONTE_RECURSO.XML"));
    if (path.isEmpty()) {
        const QString expected = QDir::toNativeSeparators(QDir(folder).filePath(QStringLiteral("FONTE_RECURSO.XML")));
        aviso(this, QStringLiteral("Arquivo \"") + expected
                        + QStringLiteral("\" não encontrado!!!\rEntre em Configurações > Gerais e informe!!!"));
        return;
    }
    std::optional<QString> chosen;
    try {
        FrmFonteXrb lookup(readPacket(path), this);
        chosen = lookup.choose();
    } catch (const Error &e) {
        erro(this, e.message());
        return;
    }
    if (!chosen)
        return;
    const int row = m_table->currentRow();
    const int column = m_table->columnIndex(m_def.sourceColumn);
    if (row < 0 || column < 0)
        return;
    // A cell being typed would write over the chosen code when it closes.
    const QModelIndex current = m_grid->currentIndex();
    if (QWidget *editor = m_grid->indexWidget(current)) {
        emit m_grid->itemDelegate()->closeEditor(editor, QAbstractItemDelegate::RevertModelCache);
    }
    try {
        m_table->setValue(row, column, *chosen);
    } catch (const Error &e) {
        aviso(this, e.message());
    }
}

} // namespace xrbqj::ui
