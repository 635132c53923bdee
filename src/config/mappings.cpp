/*
 * Edits one typed column of a cached table through a grid, with looked-up names shown beside the
 * codes. MappingForm takes a MappingDef for the read SQL, target table, grid columns, updatable
 * columns and lookups. It opens an EditSession and starts in browse mode; Alterar enters edit
 * mode, Confirmar posts through the session, and while editing Fechar becomes Cancelar. Each
 * NameLookup map is filled from its own SQL at start and again on cancel, and the display
 * functions nameColumn builds read it. F1 in the grid or in a cell opens the FONTE_RECURSO.XML
 * list for the exercise year and writes the chosen code into the source column.
 */
#include "config/mappings.h"

#include "config/frmfontexrb.h"
#include "core/database.h"
#include "core/errors.h"
#include "core/norvaref.h"
#include "core/paramxrbqj.h"
#include "core/reference.h"
#include "widgets/titleband.h"
#include "widgets/aguarde.h"
#include "widgets/formkit.h"
#include "widgets/gridstyle.h"
#include "widgets/messages.h"
#include "widgets/modes.h"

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
        // The base delegate builds the editor; only line edits get the length limit and the F1
        // filter.
        QWidget *w = GridStyleDelegate::createEditor(parent, option, index);
        if (auto *e = qobject_cast<QLineEdit *>(w)) {
            // Grid columns do not map one to one to table columns; a negative index means no table
            // column, and then no limit is set.
            const int c = m_form->model()->tableColumn(index.column());
            if (c >= 0) {
                const CachedTable::Column &col = m_form->table().column(c);
                // Only text columns with a positive size are limited: size 4 stops typing at four
                // characters.
                if (col.type == CachedTable::ColumnType::Text && col.size > 0)
                    e->setMaxLength(col.size);
            }
            // The form's eventFilter turns F1 in the editor into the source lookup, as it does for
            // the grid.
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
    // The names map is captured through its pointer, so the display reads whatever loadLookups put
    // there last, not what it holds now.
    auto names = lookup.names;
    g.display = [names, byColumn](const CachedTable &t, int row) -> QVariant {
        const int c = t.columnIndex(byColumn);
        // The key is the trimmed text of byColumn in the same row. An unknown key gives the map's
        // default value, and a missing column gives an empty variant.
        return c < 0 ? QVariant() : QVariant(names->value(t.value(row, c).toString().trimmed()));
    };
    return g;
}

MappingForm::MappingForm(Database &db, MappingDef def, QWidget *parent)
    : QDialog(parent), m_def(std::move(def)), m_session(std::make_unique<EditSession>(db))
{
    setObjectName(m_def.className);
    setWindowTitle(QStringLiteral("XRB - QJ"));
    resize(1040, 640);
    CachedTable &t = table();
    // An empty targetTable leaves the table's own target setting unchanged.
    if (!m_def.targetTable.isEmpty())
        t.setTargetTable(m_def.targetTable);
    t.setUpdatableColumns(m_def.updatable);
    // Only the typed column is written: nothing else is required of a row.
    t.setRequiredColumns({});
    // A change must touch exactly the one row it was read from.
    t.setExactlyOneRow(true);
    // Only the first failure message is given; the second is empty.
    m_session->setFailureMessages(QStringLiteral("Erro ao Efetuar a Alteração!!!"), QString());
    // A cancelled edit shows the rows as stored again.
    m_session->setRereadOnCancel(true);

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
    // The grid is filtered too, so F1 works whether or not a cell editor is open.
    m_grid->installEventFilter(this);
    m_model = new CachedTableModel(t, m_def.grid, this);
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
    m_alter = makeButton(QStringLiteral("BTNALTERA"), QStringLiteral("Alterar"));
    m_confirm = makeButton(QStringLiteral("BtnConfirma"), QStringLiteral("Confirmar"));
    setTag(m_confirm, 2);
    m_close = makeButton(QStringLiteral("BtnFechar"), QStringLiteral("Fecha&r"));
    buttons->addWidget(m_alter);
    buttons->addStretch();
    buttons->addWidget(m_confirm);
    buttons->addWidget(m_close);
    layout->addLayout(buttons);

    connect(m_model, &CachedTableModel::valueRefused, this, [this](const QString &message) { aviso(this, message); });
    connect(m_alter, &QPushButton::clicked, this, &MappingForm::alter);
    connect(m_confirm, &QPushButton::clicked, this, &MappingForm::confirm);
    connect(m_close, &QPushButton::clicked, this, &MappingForm::closeOrCancel);
    instalaEnterNosBotoes(this);
    // Each model reset applies the widths again: a positive width from the definition, otherwise
    // fitted to the contents.
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] {
        for (int s = 0; s < m_model->columnCount(); ++s) {
            const int w = m_model->columns().at(s).width;
            if (w > 0)
                m_grid->setColumnWidth(s, w);
            else
                m_grid->resizeColumnToContents(s);
        }
    });

    {
        // The lookups load before the rows, so the name columns have their maps when the grid
        // first shows.
        AguardeGuard wait(this);
        loadLookups();
        m_session->open(m_def.readSql);
    }
    toBrowse();
}

MappingForm::~MappingForm()
{
    // Members such as m_session are destroyed before the QDialog base deletes its children, so
    // these two are deleted here while the session still exists; the grid goes first, while its
    // model is still alive.
    delete m_grid;
    m_grid = nullptr;
    delete m_model;
    m_model = nullptr;
}

void MappingForm::loadLookups()
{
    for (const NameLookup &l : std::as_const(m_def.lookups)) {
        // Each map is cleared before it is refilled, so a key gone from the database disappears
        // from the names.
        l.names->clear();
        QSqlQuery q = m_session->database().query(l.sql);
        const int key = q.record().indexOf(l.keyColumn);
        const int text = q.record().indexOf(l.textColumn);
        // If either column is missing from the result, the rows are still stepped through but
        // nothing is inserted; keys are trimmed as in nameColumn.
        while (q.next())
            if (key >= 0 && text >= 0)
                l.names->insert(q.value(key).toString().trimmed(), q.value(text).toString());
    }
}

void MappingForm::toBrowse()
{
    ModoConsulta(this);
    setEditable(false);
    m_close->setEnabled(true);
    m_close->setText(QStringLiteral("Fecha&r"));
}

void MappingForm::setEditable(bool on)
{
    m_model->setEditable(on);
    // In edit mode a key press, a double click, the edit key or a click on the selected cell opens
    // the cell editor.
    m_grid->setEditTriggers(on ? QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked
                                     | QAbstractItemView::EditKeyPressed | QAbstractItemView::SelectedClicked
                               : QAbstractItemView::NoEditTriggers);
    // The grid stays usable in both states: browsing, or typing the codes.
    m_grid->setEnabled(true);
}

void MappingForm::alter()
{
    // A second Alterar during an edit is ignored.
    if (isEditing())
        return;
    try {
        m_session->alter();
    } catch (const NoRecordError &e) {
        informacao(this, e.message());
        return;
    }
    ModoEdicao(this);
    setEditable(true);
    m_close->setEnabled(true);
    m_close->setText(QStringLiteral("Cancela&r"));
    // The cursor starts on the typed column.
    for (int s = 0; s < m_model->columnCount(); ++s)
        if (m_model->columns().at(s).editable) {
            // The first editable grid column on the table's current row gets the cursor; if no
            // column is editable the cursor stays where it was.
            m_grid->setCurrentIndex(m_model->index(table().currentRow(), s));
            break;
        }
    m_grid->setFocus();
}

bool MappingForm::confirm()
{
    if (!isEditing())
        return false;
    // A cell being typed is taken first.
    if (QWidget *editor = m_grid->indexWidget(m_grid->currentIndex())) {
        // commitData writes the editor's text to the model before the session posts, and
        // closeEditor then removes the editor.
        emit m_grid->itemDelegate()->commitData(editor);
        emit m_grid->itemDelegate()->closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
    QStringList failures;
    try {
        m_session->confirm();
    } catch (const ConflictError &e) {
        aviso(this, e.message());
        return false;
    } catch (const SaveError &e) {
        failures = e.details();
    } catch (const Error &e) { // a row the cache refuses to post
        failures << e.message();
    }
    if (!failures.isEmpty()) {
        for (const QString &text : std::as_const(failures))
            qWarning("%s: %s", qPrintable(m_def.className), qPrintable(text));
        informacao(this, QStringLiteral("Erro ao Efetuar a Alteração!!!"));
        return false;
    }
    // Browse mode and the success message come only after a confirm that threw nothing.
    toBrowse();
    informacao(this, QStringLiteral("Alteração efetuada com Sucesso!!!"));
    return true;
}

void MappingForm::cancel()
{
    if (!isEditing())
        return;
    // The wait indicator is used only when the definition asks for it.
    std::unique_ptr<AguardeGuard> wait;
    if (m_def.waitOnCancel)
        wait = std::make_unique<AguardeGuard>(this);
    try {
        // A failing lookup reload is reported but does not stop the cancel.
        loadLookups();
    } catch (const DbError &e) {
        mostraErroBanco(this, e.message());
    }
    try {
        m_session->cancel(); // ends the edit whatever fails
    } catch (const DbError &e) {
        // The wait indication ends before the error box is shown.
        wait.reset();
        mostraErroBanco(this, e.message());
    }
    wait.reset();
    toBrowse();
}

void MappingForm::closeOrCancel()
{
    // The same button cancels during an edit and closes otherwise.
    if (isEditing())
        cancel();
    else
        QDialog::reject();
}

void MappingForm::reject()
{
    // Closing the window (title bar) with an edit in progress asks first.
    if (isEditing()) {
        // Declining keeps the dialog open with the edit in progress.
        if (!confirmaDescarte(this))
            return;
        cancel();
    }
    QDialog::reject();
}

void MappingForm::keyPressEvent(QKeyEvent *event)
{
    // Escape is "Cancelar" during an edit and "Fechar" otherwise.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        // Handled here instead of by QDialog, whose Escape would call reject and ask before
        // discarding. So Escape cancels an edit without asking, and a second Escape closes the
        // window.
        event->accept();
        closeOrCancel();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool MappingForm::eventFilter(QObject *watched, QEvent *event)
{
    // F1 is consumed for every watched object, the grid and each cell editor; all other events
    // pass on.
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_F1) {
        gridKey(Qt::Key_F1);
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void MappingForm::gridKey(int key)
{
    // Only F1 does anything, and only when the definition names a source column.
    if (key != Qt::Key_F1 || m_def.sourceColumn.isEmpty())
        return;
    sourceLookup();
}

void MappingForm::sourceLookup()
{
    QString local;
    // norvaFolderValid fills local with the install folder; an invalid folder stops the lookup
    // with a pointer to the settings.
    if (!norvaFolderValid(&local)) {
        aviso(this, QStringLiteral("Local de Instalação do Norva Inválido!!!\rEntre em Configurações > Gerais e informe!!!"));
        return;
    }
    QString ano;
    try {
        ano = exercicio(m_session->database());
    } catch (const DbError &e) {
        mostraErroBanco(this, e.message());
        return;
    }
    // The chosen code is written into the row being edited, so outside an edit the lookup stops
    // here.
    if (!isEditing())
        return;
    // The exercise year is appended directly to the folder norvaXmlFolder returns.
    const QString folder = norvaXmlFolder(local) + ano;
    // The file name is matched ignoring case; an empty result means it was not found.
    const QString path = findFileCaseInsensitive(folder, QStringLiteral("FONTE_RECURSO.XML"));
    if (path.isEmpty()) {
        const QString expected = QDir::toNativeSeparators(QDir(folder).filePath(QStringLiteral("FONTE_RECURSO.XML")));
        aviso(this, QStringLiteral("Arquivo \"") + expected
                        + QStringLiteral("\" não encontrado!!!\rEntre em Configurações > Gerais e informe!!!"));
        return;
    }
    std::optional<QString> chosen;
    try {
        // The list dialog lives only inside the try; an empty optional means nothing was chosen.
        FrmFonteXrb lookup(readPacket(path), this);
        chosen = lookup.choose();
    } catch (const Error &e) {
        erro(this, e.message());
        return;
    }
    if (!chosen)
        return;
    const int row = table().currentRow();
    const int column = table().columnIndex(m_def.sourceColumn);
    // With no current row, or no such column in the table, the choice is dropped.
    if (row < 0 || column < 0)
        return;
    // A cell being typed would write over the chosen code when it closes.
    const QModelIndex current = m_grid->currentIndex();
    if (QWidget *editor = m_grid->indexWidget(current)) {
        // RevertModelCache discards the typed text instead of committing it.
        emit m_grid->itemDelegate()->closeEditor(editor, QAbstractItemDelegate::RevertModelCache);
    }
    try {
        // The code goes into the cached table and is posted only by Confirmar; a refused value is
        // a warning and the edit continues.
        table().setValue(row, column, *chosen);
    } catch (const Error &e) {
        aviso(this, e.message());
    }
}

} // namespace xrbqj::ui
