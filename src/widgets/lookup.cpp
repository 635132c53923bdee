/*
 * Shows pick lists: a dialog with a title band, an optional search bar, a read-only grid and
 * confirm and cancel buttons, from which the caller gets one column of the chosen row. RowsModel
 * copies every row of a query or packet table into memory and exposes a chosen subset of its
 * columns with titles. LookupWindow owns that model, optionally behind a sorting proxy, and keeps
 * the base SQL and its values so that an empty search can reload them. Each search option turns
 * the typed text into SQL plus parameters, and the checked radio button picks which option
 * applies. The concrete windows only set columns, the return column, the base query and the search
 * options before choose() runs the dialog.
 */
#include "widgets/lookup.h"

#include "core/database.h"
#include "core/errors.h"
#include "widgets/titleband.h"
#include "widgets/aguarde.h"
#include "widgets/cachedtablemodel.h"
#include "widgets/formkit.h"
#include "widgets/gridstyle.h"
#include "widgets/messages.h"
#include "widgets/ordenagrid.h"

#include <QDate>
#include <QDateTime>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QSqlQuery>
#include <QSortFilterProxyModel>
#include <QSqlRecord>
#include <QTableView>
#include <QVBoxLayout>

namespace xrbqj::ui {

// --- RowsModel ---------------------------------------------------------------

void RowsModel::setRows(QStringList names, QList<QVariantList> rows)
{
    // Resetting around the swap and the column resolution makes views drop their rows and headers
    // and ask for them again.
    beginResetModel();
    m_names = std::move(names);
    m_rows = std::move(rows);
    resolve();
    endResetModel();
}

void RowsModel::loadQuery(Database &db, const QString &sql, const QVariantList &values)
{
    // Every row is read into memory before the model changes, so the grid never reads from a live
    // query.
    QSqlQuery q = db.query(sql, values);
    const QSqlRecord record = q.record();
    QStringList names;
    for (int i = 0; i < record.count(); ++i)
        names << record.fieldName(i);
    QList<QVariantList> rows;
    while (q.next()) {
        QVariantList row;
        row.reserve(record.count());
        for (int i = 0; i < record.count(); ++i)
            row << q.value(i);
        rows << row;
    }
    // Set before setRows so that resolve titles columns with tituloDaColuna rather than raw field
    // names.
    m_fromDatabase = true;
    setRows(names, rows);
}

void RowsModel::loadPacket(const PacketTable &table)
{
    // Packet columns are titled by their raw field names unless setVisibleColumns supplies a
    // title.
    m_fromDatabase = false;
    QStringList names;
    for (const PacketField &f : table.fields())
        names << f.name;
    QList<QVariantList> rows;
    rows.reserve(table.rowCount());
    for (int r = 0; r < table.rowCount(); ++r) {
        QVariantList row;
        // Each row takes exactly as many values as the table has fields.
        for (int c = 0; c < names.size(); ++c)
            row << table.value(r, c);
        rows << row;
    }
    setRows(names, rows);
}

void RowsModel::setVisibleColumns(const QList<QPair<QString, QString>> &columns)
{
    // The wanted columns are resolved against whatever rows are loaded, so this call may come
    // before or after the data.
    beginResetModel();
    m_wanted = columns;
    resolve();
    endResetModel();
}

void RowsModel::resolve()
{
    // With fields CODIF, NOME, INSMF and wanted pairs (NOME, "Nome") and (FONE, ""), visible
    // becomes [1] and titles becomes ["Nome"]. FONE matches no field and is dropped.
    m_visible.clear();
    m_titles.clear();
    // With no wanted list, every field shows, in query order.
    if (m_wanted.isEmpty()) {
        for (int i = 0; i < m_names.size(); ++i) {
            m_visible << i;
            m_titles << (m_fromDatabase ? tituloDaColuna(m_names.at(i)) : m_names.at(i));
        }
        return;
    }
    for (const auto &w : std::as_const(m_wanted)) {
        const int i = fieldIndex(w.first);
        if (i < 0)
            continue;
        m_visible << i;
        // An empty wanted title falls back to the same naming used when no list is given.
        m_titles << (!w.second.isEmpty() ? w.second : m_fromDatabase ? tituloDaColuna(m_names.at(i)) : m_names.at(i));
    }
}

int RowsModel::fieldIndex(const QString &name) const
{
    // Names match case-insensitively and the first match wins; -1 when nothing matches.
    for (int i = 0; i < m_names.size(); ++i)
        if (m_names.at(i).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QVariant RowsModel::value(int row, const QString &name) const
{
    // Looks over all fields, not only the visible ones, so a hidden column can still be returned.
    const int c = fieldIndex(name);
    // An out-of-range row (including currentRow's -1) or an unknown field gives an invalid
    // QVariant, which choose() tells apart from a null value.
    if (row < 0 || row >= m_rows.size() || c < 0)
        return {};
    return m_rows.at(row).value(c);
}

int RowsModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int RowsModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_visible.size());
}

QVariant RowsModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size() || index.column() >= m_visible.size())
        return {};
    const QVariant v = m_rows.at(index.row()).value(m_visible.at(index.column()));
    // The raw value serves sorting, so dates and numbers compare by value rather than as formatted
    // text.
    if (role == SortValueRole)
        return v;
    if (role == Qt::DisplayRole) {
        // SQL NULL shows as an empty cell.
        if (v.isNull())
            return QString();
        // Dates show as day/month/four-digit year, and timestamps add the time to the second.
        if (v.metaType().id() == QMetaType::QDate)
            return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
        if (v.metaType().id() == QMetaType::QDateTime)
            return v.toDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
        return v.toString();
    }
    return {};
}

QVariant RowsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Horizontal)
        return section >= 0 && section < m_titles.size() ? QVariant(m_titles.at(section)) : QVariant();
    // Row headers count from 1, matching record numbers.
    return section + 1;
}

// --- LookupWindow --------------------------------------------------------------

QString likeEscaped(const QString &text)
{
    // Escapes LIKE wildcards for patterns used with ESCAPE '\'. The backslash is doubled first so
    // the escapes added next are not doubled again. For example, 10%_a becomes 10\%\_a, so % and _
    // match only themselves.
    QString t = text;
    t.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    t.replace(QLatin1Char('%'), QLatin1String("\\%"));
    t.replace(QLatin1Char('_'), QLatin1String("\\_"));
    return t;
}

LookupWindow::LookupWindow(const QString &className, const QString &title, QWidget *parent)
    : QDialog(parent)
{
    // The object name is the class name passed in, by which the window can be found.
    setObjectName(className);
    setWindowTitle(title);
    resize(720, 480);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 8);
    m_heading = makeTitleBand(title, this);
    layout->addWidget(m_heading);

    m_searchPanel = new QWidget(this);
    auto *searchLayout = new QHBoxLayout(m_searchPanel);
    searchLayout->setContentsMargins(8, 4, 8, 0);
    m_searchEdit = new QLineEdit(m_searchPanel);
    m_searchEdit->setObjectName(QStringLiteral("EdtPesquisa"));
    m_searchButton = new QPushButton(QStringLiteral("Pesquisar"), m_searchPanel);
    m_searchButton->setObjectName(QStringLiteral("BtnPesquisa"));
    // Not auto-default, so Enter in the search edit or the grid does not press a dialog button.
    // Enter on a focused button is handled by instalaEnterNosBotoes below.
    m_searchButton->setAutoDefault(false);
    searchLayout->addWidget(m_searchEdit, 1);
    searchLayout->addWidget(m_searchButton);
    // Stays hidden until setSearch gives at least one option.
    m_searchPanel->hide();
    layout->addWidget(m_searchPanel);

    m_grid = new QTableView(this);
    m_grid->setObjectName(QStringLiteral("DBGrid1"));
    m_model = new RowsModel(this);
    m_grid->setModel(m_model);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    // The grid is read-only and selects one whole row at a time.
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->verticalHeader()->hide();
    m_grid->verticalHeader()->setDefaultSectionSize(22);
    m_grid->horizontalHeader()->setStretchLastSection(true);
    applyGridStyle(m_grid);
    auto *gridBox = new QHBoxLayout;
    gridBox->setContentsMargins(8, 0, 8, 0);
    gridBox->addWidget(m_grid);
    layout->addLayout(gridBox, 1);

    auto *buttons = new QHBoxLayout;
    buttons->setContentsMargins(8, 0, 8, 0);
    buttons->addStretch();
    m_confirm = new QPushButton(QStringLiteral("Confirmar"), this);
    m_confirm->setObjectName(QStringLiteral("BtnConfirma"));
    m_cancel = new QPushButton(QStringLiteral("Cancelar"), this);
    m_cancel->setObjectName(QStringLiteral("BtnCancela"));
    m_confirm->setAutoDefault(false);
    m_cancel->setAutoDefault(false);
    buttons->addWidget(m_confirm);
    buttons->addWidget(m_cancel);
    layout->addLayout(buttons);

    connect(m_confirm, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    // Called after every button exists, because it filters only the buttons present at the time.
    instalaEnterNosBotoes(this);
    connect(m_grid, &QTableView::doubleClicked, this, [this](const QModelIndex &index) {
        // Windows that turn this off leave Confirmar as the only way to accept.
        if (m_doubleClickConfirms && index.isValid())
            accept();
    });
    connect(m_searchButton, &QPushButton::clicked, this, &LookupWindow::search);
    connect(m_searchEdit, &QLineEdit::textEdited, this, [this](const QString &text) {
        // textEdited fires only for typing, not for setText, so this upper-casing does not
        // re-enter itself. The cursor is restored because setText moves it to the end.
        if (m_search.upperCase && text != text.toUpper()) {
            const int pos = m_searchEdit->cursorPosition();
            m_searchEdit->setText(text.toUpper());
            m_searchEdit->setCursorPosition(pos);
        }
    });
    connect(m_searchEdit, &QLineEdit::returnPressed, this, [this] {
        // Without enterSearches, Enter in the edit does nothing here.
        if (m_search.enterSearches)
            search();
    });
}

void LookupWindow::setHeading(const QString &text)
{
    m_heading->setText(text);
    // The title band text may carry padding, which the window title drops.
    setWindowTitle(text.trimmed());
}

void LookupWindow::setButtonCaptions(const QString &confirm, const QString &cancel)
{
    m_confirm->setText(confirm);
    m_cancel->setText(cancel);
}

void LookupWindow::setColumns(const QList<Column> &columns)
{
    QList<QPair<QString, QString>> list;
    for (const Column &c : columns)
        list << qMakePair(c.name, c.title);
    m_model->setVisibleColumns(list);
}

void LookupWindow::runQuery(const QString &sql, const QVariantList &values)
{
    // With no database (after setPacket, or before setQuery), nothing runs.
    if (!m_db)
        return;
    std::unique_ptr<AguardeGuard> wait;
    // The wait indicator lives until this function returns, so it covers both the query and the
    // copying of rows.
    if (m_search.wait)
        wait = std::make_unique<AguardeGuard>(this);
    m_model->loadQuery(*m_db, sql, values);
    // Selecting row 0 gives choose() a current row when the user confirms without clicking.
    if (m_model->rowCount() > 0)
        m_grid->selectRow(0);
    m_grid->resizeColumnsToContents();
}

void LookupWindow::setQuery(Database &db, const QString &sql, const QVariantList &values, bool runNow)
{
    m_db = &db;
    m_sql = sql;
    // Kept so that an empty search can reload the base list.
    m_values = values;
    if (runNow)
        runQuery(sql, values);
}

void LookupWindow::setTitleSorting(bool on)
{
    // Nothing to do when sorting is already in the requested state.
    if (on == (m_proxy != nullptr))
        return;
    if (on) {
        m_proxy = sortingProxy(m_model, this);
        m_grid->setModel(m_proxy);
        enableTitleSorting(m_grid);
    } else {
        // The grid is switched back to the model before the proxy is deleted, so it never points
        // to a deleted model.
        m_grid->setModel(m_model);
        delete m_proxy;
        m_proxy = nullptr;
    }
}

void LookupWindow::setPacket(const PacketTable &table)
{
    // Clears the database, so runQuery and the search do nothing afterwards and the rows come only
    // from the table.
    m_db = nullptr;
    m_model->loadPacket(table);
    if (m_model->rowCount() > 0)
        m_grid->selectRow(0);
    m_grid->resizeColumnsToContents();
}

void LookupWindow::setSearch(const Search &search)
{
    m_search = search;
    rebuildSearch();
}

void LookupWindow::rebuildSearch()
{
    // The panel's layout is the QHBoxLayout made in the constructor.
    auto *layout = static_cast<QHBoxLayout *>(m_searchPanel->layout());
    for (QRadioButton *r : std::as_const(m_radios))
        delete r;
    m_radios.clear();
    // Radio buttons are inserted from position 1, between the edit at 0 and the Pesquisar button,
    // which follows them.
    int at = 1;
    for (int i = 0; i < m_search.options.size(); ++i) {
        auto *radio = new QRadioButton(m_search.options.at(i).caption, m_searchPanel);
        radio->setObjectName(QStringLiteral("RbOpcao%1").arg(i + 1));
        // The first option starts checked before its toggled signal is connected, hence the
        // explicit updateValidator at the end.
        radio->setChecked(i == 0);
        connect(radio, &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                updateValidator();
        });
        layout->insertWidget(at++, radio);
        m_radios << radio;
    }
    m_searchPanel->setVisible(!m_search.options.isEmpty());
    updateValidator();
}

void LookupWindow::updateValidator()
{
    int chosen = 0;
    for (int i = 0; i < m_radios.size(); ++i)
        if (m_radios.at(i)->isChecked())
            chosen = i;
    // The validator follows the checked option. If several are checked the last one counts, and
    // option 0 is used when none is.
    const bool digits = chosen < m_search.options.size() && m_search.options.at(chosen).digitsOnly;
    if (digits) {
        static const QRegularExpression onlyDigits(QStringLiteral("\\d*"));
        // A digits-only option gets a new validator parented to the edit; it accepts any run of
        // digits, including none.
        m_searchEdit->setValidator(new QRegularExpressionValidator(onlyDigits, m_searchEdit));
    } else {
        m_searchEdit->setValidator(nullptr);
    }
}

void LookupWindow::chooseOption(int index)
{
    // Out-of-range indexes are ignored.
    if (index >= 0 && index < m_radios.size())
        m_radios.at(index)->setChecked(true);
}

void LookupWindow::setSearchText(const QString &text)
{
    // Text set by code is upper-cased here, since textEdited does not fire for it.
    m_searchEdit->setText(m_search.upperCase ? text.toUpper() : text);
}

void LookupWindow::search()
{
    // Without options there is no search bar and nothing to search.
    if (m_search.options.isEmpty())
        return;
    const QString text = m_searchEdit->text().trimmed();
    try {
        if (text.isEmpty()) {
            // Empty text reloads the base query unless skipWhenEmpty is set, in which case the
            // grid keeps what it shows.
            if (!m_search.skipWhenEmpty)
                runQuery(m_sql, m_values);
            return;
        }
        int chosen = 0;
        for (int i = 0; i < m_radios.size(); ++i)
            if (m_radios.at(i)->isChecked())
                chosen = i;
        // The chosen option turns the trimmed text into SQL and parameters. For example,
        // FrmLocReceita's Receita option with 1.1 gives the base query plus AND A.CODRE LIKE ?
        // with parameter 1.1%.
        const auto [sql, values] = m_search.options.at(chosen).query(text);
        if (sql.isEmpty()) {
            // Empty SQL means the option rejected the text. The grid empties but keeps its column
            // names, so the headers stay.
            m_model->setRows(m_model->names(), {}); // nothing can match
            return;
        }
        runQuery(sql, values);
    } catch (const DbError &e) {
        // Database errors from either query are shown in a message and the dialog stays open.
        mostraErroBanco(this, e.message());
    }
}

int LookupWindow::currentRow() const
{
    const QModelIndex i = m_grid->currentIndex();
    if (!i.isValid())
        return -1;
    // Rows are reported in model terms, because RowsModel::value indexes the model's rows and not
    // the sorted view's.
    return m_proxy ? m_proxy->mapToSource(i).row() : i.row();
}

QVariant LookupWindow::selectedValue() const
{
    return selectedValue(m_returnColumn);
}

QVariant LookupWindow::selectedValue(const QString &column) const
{
    return m_model->value(currentRow(), column);
}

std::optional<QString> LookupWindow::choose()
{
    // Cancelling, or having no current row, gives no result.
    if (exec() != QDialog::Accepted || currentRow() < 0)
        return std::nullopt;
    const QVariant v = selectedValue();
    // Invalid when the return column names no field.
    if (!v.isValid())
        return std::nullopt;
    // A null value from the database comes back as an empty string, which is distinct from no
    // result.
    return v.isNull() ? QString() : v.toString();
}

// --- the lookup windows ----------------------------------------------------------

FrmLocEmpresa::FrmLocEmpresa(Database &db, QWidget *parent)
    : LookupWindow(QStringLiteral("TFrmLocEmpresa"), QStringLiteral("Pesquisa Entidades"), parent)
{
    // The grid shows two columns, and choose() returns EMPRESA.
    setColumns({{QStringLiteral("EMPRESA"), QStringLiteral("Entidade")}, {QStringLiteral("NOME"), QStringLiteral("Nome")}});
    setReturnColumn(QStringLiteral("EMPRESA"));
    setQuery(db, QStringLiteral("SELECT EMPRESA,NOME FROM TABEMPRESA ORDER BY EMPRESA"));
}

FrmLocOrgao::FrmLocOrgao(Database &db, QWidget *parent)
    : LookupWindow(QStringLiteral("TFrmLocOrgao"), QStringLiteral("Pesquisa Orgão"), parent)
{
    setColumns({{QStringLiteral("ORGAO"), QStringLiteral("Orgão")}, {QStringLiteral("NOME"), QStringLiteral("Descrição")}});
    setReturnColumn(QStringLiteral("ORGAO"));
    setQuery(db, QStringLiteral("SELECT DISTINCT ORGAO,NOME FROM TABORGAO ORDER BY ORGAO"));
}

FrmLocResp::FrmLocResp(Database &db, QWidget *parent)
    : LookupWindow(QStringLiteral("TFrmLocResp"), QStringLiteral("Pesquisa Responsáveis"), parent)
{
    // Only these three columns show, although the query selects every column; the others can still
    // be read with selectedValue.
    setColumns({{QStringLiteral("PESS_MATRICULA"), QStringLiteral("Matricula")},
                {QStringLiteral("NOME"), QStringLiteral("Nome")},
                {QStringLiteral("RG"), QStringLiteral("RG")}});
    setReturnColumn(QStringLiteral("PESS_MATRICULA"));
    setQuery(db, QStringLiteral("SELECT * FROM XRBQJ_RESP ORDER BY NOME"));
}

FrmLocAtiv::FrmLocAtiv(Database &db, const QString &sql, const QVariantList &values, QWidget *parent)
    : LookupWindow(QStringLiteral("TFrmLocAtiv"), QStringLiteral("Pesquisa Responsável Período Atividade"), parent)
{
    // No columns are set, so every column of the caller's query shows, titled by tituloDaColuna.
    setReturnColumn(QStringLiteral("CODIGO"));
    setQuery(db, sql, values);
}

FrmLocDivida::FrmLocDivida(Database &db, QWidget *parent)
    : LookupWindow(QStringLiteral("TFrmLocDivida"), QStringLiteral("Pesquisa Dívida Pública"), parent)
{
    setReturnColumn(QStringLiteral("CODIGO"));
    setQuery(db, QStringLiteral("SELECT * FROM XRBQJ_DIVIDAPUBLICA ORDER BY CODIGO"));
}

FrmLocDivAtNTrib::FrmLocDivAtNTrib(Database &db, QWidget *parent)
    : LookupWindow(QStringLiteral("TFrmLocDivAtNTrib"), QStringLiteral("Pesquisa Dívida Ativa não Tributária"), parent)
{
    setReturnColumn(QStringLiteral("CODIGO"));
    // Double click does not confirm in this window.
    setDoubleClickConfirms(false);
    setQuery(db, QStringLiteral("SELECT * FROM xrbqj_inscdivntrib ORDER BY CODIGO DESC"));
}

QString FrmLocReceita::baseQuery()
{
    // The base list; each search option appends a further AND condition to its WHERE clause.
    return QStringLiteral("SELECT A.CODRE, A.NOMRE FROM RECTAB A WHERE A.CODRENUMERO IN (SELECT SUBSTRING(B.BALCO FROM 2 FOR 10) "
                          "FROM CONPLA_XRB B WHERE B.BALCO LIKE '4%' AND B.TIPO = 'A')");
}

FrmLocReceita::FrmLocReceita(Database &db, QWidget *parent)
    : LookupWindow(QStringLiteral("TFrmLocReceita"), QStringLiteral("Pesquisa Código da Receita"), parent)
{
    setColumns({{QStringLiteral("CODRE"), QStringLiteral("Receita")}, {QStringLiteral("NOMRE"), QStringLiteral("Descrição")}});
    setReturnColumn(QStringLiteral("CODRE"));
    Search s;
    // Empty text reloads the base list, and the wait indicator is shown during each query.
    s.skipWhenEmpty = false;
    s.wait = true;
    s.options = {
        {QStringLiteral("Receita"),
         [](const QString &text) {
             // Code search is a prefix match, while the description search below matches anywhere
             // in the name.
             return std::pair{baseQuery() + QStringLiteral(" AND A.CODRE LIKE ? ESCAPE '\\'"),
                              QVariantList{likeEscaped(text) + QLatin1Char('%')}};
         }},
        {QStringLiteral("Descrição"),
         [](const QString &text) {
             return std::pair{baseQuery() + QStringLiteral(" AND A.NOMRE LIKE ? ESCAPE '\\'"),
                              QVariantList{QLatin1Char('%') + likeEscaped(text) + QLatin1Char('%')}};
         }},
    };
    setSearch(s);
    setQuery(db, baseQuery());
}

FrmLocDesfor::FrmLocDesfor(Database &db, Order order, QWidget *parent)
    : LookupWindow(QStringLiteral("TFrmLocDesfor"), QStringLiteral("Pesquisa Credor/Fornecedor"), parent)
{
    setColumns({{QStringLiteral("CODIF"), QStringLiteral("Código")},
                {QStringLiteral("NOME"), QStringLiteral("Nome")},
                {QStringLiteral("INSMF"), QStringLiteral("Documento")}});
    setReturnColumn(QStringLiteral("CODIF"));
    Search s;
    // Typed text is upper-cased to match UPPER(NOME) and UPPER(INSMF) below, and Enter in the edit
    // starts the search.
    s.upperCase = true;
    s.enterSearches = true;
    s.options = {
        {QStringLiteral("Código"),
         [](const QString &text) {
             bool ok = false;
             const int code = text.toInt(&ok);
             // Text that is not a whole number in int range, including one that overflows, yields
             // empty SQL, which the search shows as an empty grid.
             if (!ok)
                 return std::pair{QString(), QVariantList{}};
             return std::pair{QStringLiteral("SELECT CODIF, NOME, INSMF FROM DESFOR WHERE CODIF = ? ORDER BY CODIF"), QVariantList{code}};
         },
         true},
        {QStringLiteral("Nome"),
         [](const QString &text) {
             return std::pair{QStringLiteral("SELECT CODIF, NOME, INSMF FROM DESFOR WHERE UPPER(NOME) LIKE ? ESCAPE '\\' ORDER BY CODIF"),
                              QVariantList{QLatin1Char('%') + likeEscaped(text) + QLatin1Char('%')}};
         }},
        {QStringLiteral("Documento (CPF,CNPJ)"),
         [](const QString &text) {
             return std::pair{QStringLiteral("SELECT CODIF, NOME, INSMF FROM DESFOR WHERE UPPER(INSMF) LIKE ? ESCAPE '\\' ORDER BY CODIF"),
                              QVariantList{QLatin1Char('%') + likeEscaped(text) + QLatin1Char('%')}};
         }},
    };
    setSearch(s);
    // Order chooses only how the base list is sorted; searches always sort by CODIF.
    setQuery(db, order == Order::Nome ? QStringLiteral("SELECT CODIF, NOME, INSMF FROM DESFOR ORDER BY NOME")
                                      : QStringLiteral("SELECT CODIF, NOME, INSMF FROM DESFOR ORDER BY CODIF"));
}

// What the contract list shows of a contract; the accounting system's table
// holds many more columns.
const QString kContratoSelect = QStringLiteral("SELECT CODIGO, OBJETO, DTASSI, VIGENF, VALCON FROM CONTRATOS");

FrmLocContrato::FrmLocContrato(Database &db, QWidget *parent)
    : LookupWindow(QStringLiteral("TFrmLocContrato"), QStringLiteral("Pesquisa Contratos"), parent)
{
    setColumns({{QStringLiteral("CODIGO"), QStringLiteral("Código")},
                {QStringLiteral("OBJETO"), QStringLiteral("Objeto")},
                {QStringLiteral("DTASSI"), QStringLiteral("Assinatura")},
                {QStringLiteral("VIGENF"), QStringLiteral("Vigência")},
                {QStringLiteral("VALCON"), QStringLiteral("Valor")}});
    setReturnColumn(QStringLiteral("CODIGO"));
    setDoubleClickConfirms(false);
    Search s;
    s.upperCase = true;
    s.options = {
        {QStringLiteral("Código"),
         [](const QString &text) {
             // The code is compared exactly, as typed.
             return std::pair{kContratoSelect + QStringLiteral(" WHERE CODIGO = ? ORDER BY CODIGO"), QVariantList{text}};
         }},
        {QStringLiteral("Objeto"),
         [](const QString &text) {
             return std::pair{kContratoSelect + QStringLiteral(" WHERE UPPER(OBJETO) LIKE ? ESCAPE '\\' ORDER BY CODIGO"),
                              QVariantList{QLatin1Char('%') + likeEscaped(text) + QLatin1Char('%')}};
         }},
    };
    setSearch(s);
    setQuery(db, kContratoSelect + QStringLiteral(" ORDER BY CODIGO"));
}

FrmLocInterno::FrmLocInterno(const QString &title, const PacketTable &table, const QString &codeColumn, QWidget *parent)
    : LookupWindow(QStringLiteral("TFrmLocInterno"), title, parent)
{
    // Rows and column titles come from the packet's field names, and nothing is read from a
    // database.
    setReturnColumn(codeColumn);
    setPacket(table);
}

} // namespace xrbqj::ui
