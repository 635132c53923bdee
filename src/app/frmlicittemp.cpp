/*
 * Edits the send date of each procurement in a grid and writes each change as soon as it is taken.
 * A CachedTable holds the rows read from CADLIC and writes back only the send date, keyed by
 * NUMLIC. A CachedTableModel shows the table, and a ValueOrder proxy sorts it by the stored
 * values. When an edit is taken, SendDateDelegate queues savePosted, which posts the edit, applies
 * it in a transaction and commits. Closing the dialog runs the same save for anything still
 * waiting, and each show asked for by the program reloads the rows.
 */
#include "app/frmlicittemp.h"

#include "core/cachedtable.h"
#include "core/database.h"
#include "core/errors.h"
#include "widgets/cachedtablemodel.h"
#include "widgets/dateedit.h"
#include "widgets/formregistry.h"
#include "widgets/gridstyle.h"
#include "widgets/messages.h"
#include "widgets/ordenagrid.h"
#include "widgets/titleband.h"

#include <QDateTime>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QScreen>
#include <QShowEvent>
#include <QSortFilterProxyModel>
#include <QTableView>
#include <QVBoxLayout>

namespace xrbqj::ui {

namespace {

const QString kSendDate = QStringLiteral("DTENVIO_XRB");

// Title clicks sort by the stored values (dates as dates, not as their text).
class ValueOrder final : public QSortFilterProxyModel
{
public:
    ValueOrder(CachedTableModel *source, QObject *parent)
        : QSortFilterProxyModel(parent), m_source(source)
    {
        setSourceModel(source);
    }

protected:
    // Maps the view column to its table column. A column with no table counterpart (negative
    // index) falls back to comparing displayed text, and the indexes' row numbers are read as
    // table rows.
    bool lessThan(const QModelIndex &left, const QModelIndex &right) const override
    {
        const int c = m_source->tableColumn(left.column());
        if (c < 0)
            return QSortFilterProxyModel::lessThan(left, right);
        const QVariant a = m_source->table().value(left.row(), c);
        const QVariant b = m_source->table().value(right.row(), c);
        // A null sorts before every non-null and two nulls compare equal, so empty send dates
        // gather at the top of an ascending sort.
        if (a.isNull() || b.isNull())
            return a.isNull() && !b.isNull();
        // Anything but a definite Less counts as not less, including values that cannot be
        // ordered.
        return QVariant::compare(a, b) == QPartialOrdering::Less;
    }

private:
    CachedTableModel *m_source;
};

// The send date is typed in a masked edit (DD/MM/AAAA); a mask left blank
// clears the date. Every value taken into the table is written at once.
class SendDateDelegate final : public GridStyleDelegate
{
public:
    SendDateDelegate(FrmLicitTemp *form, QObject *parent)
        : GridStyleDelegate(parent), m_form(form) {}

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        Q_UNUSED(option);
        Q_UNUSED(index);
        // Typed from the day whatever the cell showed; an empty mask clears it.
        return new DateLineEdit(parent);
    }

    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override
    {
        auto *e = qobject_cast<QLineEdit *>(editor);
        if (!e) {
            GridStyleDelegate::setModelData(editor, model, index);
            return;
        }
        QString text = e->text();
        // Only slashes and spaces left means nothing was typed. For example "  /  /    " reduces
        // to empty, so empty text is stored and the date is cleared, rather than a half-filled
        // mask.
        if (QString(text).remove(QLatin1Char('/')).trimmed().isEmpty())
            text.clear();
        model->setData(index, text, Qt::EditRole);
        // The value taken is written as soon as the editor has closed (the
        // save may read the rows again under it).
        if (m_form && m_form->table().isEditing())
            QMetaObject::invokeMethod(m_form.data(), &FrmLicitTemp::savePosted, Qt::QueuedConnection);
    }

private:
    // Guarded pointer: once the form is gone, no save is queued.
    QPointer<FrmLicitTemp> m_form;
};

// A timestamp shown as a date when it carries no time of day.
GridColumn timestampColumn(const QString &name, const QString &title)
{
    GridColumn g(name, title);
    // The column is looked up by name on every call, so a table without it shows an empty cell.
    g.display = [name](const CachedTable &t, int row) -> QVariant {
        const int c = t.columnIndex(name);
        const QVariant v = c < 0 ? QVariant() : t.value(row, c);
        if (v.isNull())
            return QString();
        const QDateTime dt = v.toDateTime();
        // Midnight counts as "no time of day". A value at 00:00:00 shows as dd/MM/yyyy only, while
        // one at 14:30:05 also shows HH:mm:ss.
        return dt.time() == QTime(0, 0) ? dt.toString(QStringLiteral("dd/MM/yyyy")) : dt.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    };
    return g;
}

} // namespace

FrmLicitTemp::FrmLicitTemp(Database &db, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      m_db(db), m_table(std::make_unique<CachedTable>(db))
{
    setObjectName(QStringLiteral("TFrmLicitTemp"));
    setWindowTitle(QStringLiteral("XRB - QJ"));
    resize(900, 560);

    // Only the send date is written, to the one procurement it was typed for.
    m_table->setTargetTable(QStringLiteral("CADLIC"));
    m_table->setKeyColumns({QStringLiteral("NUMLIC")});
    m_table->setUpdatableColumns({kSendDate});
    m_table->setRequiredColumns({});
    m_table->setExactlyOneRow(true);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(makeTitleBand(QStringLiteral("Licitações (Tempestivos)"), this));

    m_grid = new QTableView(this);
    m_grid->setObjectName(QStringLiteral("DBGrid1"));
    m_grid->setSelectionBehavior(QAbstractItemView::SelectItems);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->verticalHeader()->hide();
    m_grid->verticalHeader()->setDefaultSectionSize(22);
    m_grid->horizontalHeader()->setStretchLastSection(true);
    applyGridStyle(m_grid);
    m_grid->setItemDelegate(new SendDateDelegate(this, m_grid));
    // Typing into a cell opens the editor, as do a double click, the edit key and a click on the
    // selected cell.
    m_grid->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                            | QAbstractItemView::SelectedClicked);
    m_model = new CachedTableModel(*m_table,
                                   {GridColumn(QStringLiteral("NUMLIC"), QStringLiteral("Licitação")),
                                    GridColumn(QStringLiteral("LICIT"), QStringLiteral("Modalidade")),
                                    timestampColumn(QStringLiteral("DATAE"), QStringLiteral("Data")),
                                    timestampColumn(QStringLiteral("DTPUB"), QStringLiteral("Publicação")),
                                    timestampColumn(QStringLiteral("DTHOM"), QStringLiteral("Homologação")),
                                    GridColumn(kSendDate, QStringLiteral("Data Envio XRB"), true)},
                                   this);
    // The other columns are shown, never typed.
    m_model->setEditable(true);
    m_proxy = new ValueOrder(m_model, this);
    m_grid->setModel(m_proxy);
    enableTitleSorting(m_grid);
    layout->addWidget(m_grid, 1);

    connect(m_model, &CachedTableModel::valueRefused, this, [this](const QString &message) { aviso(this, message); });
    // After each reload, every column but the last is fitted to its contents; the last stretches
    // to fill the grid.
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] {
        for (int s = 0; s < m_model->columnCount() - 1; ++s)
            m_grid->resizeColumnToContents(s);
    });
}

// Members are destroyed before QDialog deletes its children, so without this the table would go
// while the models still refer to it. Deleting the children here also takes them out of the child
// list, so they are not deleted twice.
FrmLicitTemp::~FrmLicitTemp()
{
    // The grid and the models go before the table they observe.
    delete m_grid;
    m_grid = nullptr;
    delete m_proxy;
    m_proxy = nullptr;
    delete m_model;
    m_model = nullptr;
}

void FrmLicitTemp::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Only shows asked for by the program recentre the dialog and reload the rows; a window-system
    // restore does neither.
    if (!event->spontaneous()) {
        if (const QScreen *screen = QGuiApplication::primaryScreen())
            move(screen->availableGeometry().center() - rect().center());
        reopen();
    }
}

void FrmLicitTemp::reopen()
{
    // Each opening reads the procurements afresh, the newest number first.
    try {
        m_table->close();
        m_table->open(QStringLiteral("select numlic, licit, datae, dtpub, dthom, dtenvio_xrb from cadlic order by numlic desc"));
    } catch (const DbError &e) {
        mostraErroBanco(this, e.message());
    }
    // Column -1 removes the proxy's sort, which returns the rows to the query's NUMLIC-descending
    // order; the header arrow is cleared to match.
    m_proxy->sort(-1);
    m_grid->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
}

void FrmLicitTemp::done(int result)
{
    // The save's result is not waited on: the dialog closes whether or not the write succeeded.
    if (m_table->isEditing() || m_table->hasPendingChanges())
        savePosted();
    QDialog::done(result);
}

bool FrmLicitTemp::savePosted()
{
    try {
        // Post moves the open edit into the pending changes. If post is refused, the edit is
        // cancelled and its message shown.
        m_table->post();
    } catch (const Error &e) {
        m_table->cancel();
        aviso(this, e.message());
        return false;
    }
    // No pending change after posting means there is nothing to write, and that counts as success.
    if (!m_table->hasPendingChanges())
        return true;
    // Undoes a failed write. A failing rollback is ignored so that the pending change is still
    // discarded from the table.
    auto dropChange = [this] {
        try {
            if (m_db.inTransaction())
                m_db.rollback();
        } catch (const DbError &) {
        }
        m_table->cancelUpdates();
    };
    try {
        if (!m_db.inTransaction())
            m_db.beginTransaction();
        m_table->apply(-1);
    } catch (const SaveError &e) {
        dropChange();
        mostraErrosBanco(this, e.details());
        return false;
    } catch (const DbError &e) {
        dropChange();
        mostraErroBanco(this, e.message());
        return false;
    }
    try {
        m_db.commit();
    } catch (const DbError &e) {
        dropChange();
        erro(this, QStringLiteral("Erro ao gravar a data!\r\rDescrição do Erro: ") + e.message());
        return false;
    }
    // The pending changes are folded into the table's rows only after a successful commit.
    m_table->mergeChanges();
    return true;
}

// Registers the dialog under TFrmLicitTemp. FrmNorva opens it by that name and disables its menu
// entry when the name is absent.
XRBQJ_REGISTER_FORM(TFrmLicitTemp, [](Database &db, QWidget *parent) -> QWidget * { return new FrmLicitTemp(db, parent); });

} // namespace xrbqj::ui
