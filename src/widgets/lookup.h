#pragma once

#include "core/datapacket.h"

#include <QAbstractTableModel>
#include <QDialog>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSortFilterProxyModel;
class QTableView;

namespace xrbqj {
class Database;
}

namespace xrbqj::ui {

// Read-only rows of a query or a code list, for the lookup grids.
class RowsModel final : public QAbstractTableModel
{
public:
    using QAbstractTableModel::QAbstractTableModel;

    void setRows(QStringList names, QList<QVariantList> rows);
    void loadQuery(Database &db, const QString &sql, const QVariantList &values = {}); // throws DbError
    void loadPacket(const PacketTable &table);
    // Columns shown and their titles; empty = every column, titled by its name
    // (a database column by a readable one, a code list's by the court's field name).
    void setVisibleColumns(const QList<QPair<QString, QString>> &columns);

    const QStringList &names() const { return m_names; }
    int fieldIndex(const QString &name) const; // case-insensitive; -1 when absent
    QVariant value(int row, const QString &name) const;
    int rows() const { return int(m_rows.size()); }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    void resolve();

    QStringList m_names;
    QList<QVariantList> m_rows;
    QList<QPair<QString, QString>> m_wanted;
    QList<int> m_visible;
    QStringList m_titles;
    bool m_fromDatabase = false;
};

// A modal window with a grid over a query or a code list, "Confirmar" (OK) and
// "Cancelar". The caller opens it with choose() and copies the returned column
// of the chosen row. Searches re-run the query with the typed text bound as a
// parameter, never pasted into the SQL.
class LookupWindow : public QDialog
{
    Q_OBJECT
public:
    struct Column
    {
        QString name;
        QString title;
    };
    // A search choice: a radio button and the statement it runs for the text.
    struct SearchOption
    {
        QString caption;
        std::function<std::pair<QString, QVariantList>(const QString &text)> query;
        bool digitsOnly = false; // the edit accepts only digits while chosen
    };
    struct Search
    {
        QList<SearchOption> options;
        bool upperCase = false;   // the edit upper-cases what is typed
        bool skipWhenEmpty = true; // an empty text does nothing; else the plain query runs
        bool wait = false;        // show the wait window while the query runs
        bool enterSearches = false;
    };

    LookupWindow(const QString &className, const QString &title, QWidget *parent = nullptr);

    // Source: a query on the database (shown at once unless runNow is false:
    // a window whose list starts empty until the first search) or a code list.
    void setQuery(Database &db, const QString &sql, const QVariantList &values = {}, bool runNow = true); // throws DbError
    void setPacket(const PacketTable &table);
    void setColumns(const QList<Column> &columns);
    void setReturnColumn(const QString &column) { m_returnColumn = column; }
    QString returnColumn() const { return m_returnColumn; }
    void setDoubleClickConfirms(bool on) { m_doubleClickConfirms = on; }
    void setSearch(const Search &search);
    void setButtonCaptions(const QString &confirm, const QString &cancel);
    void setHeading(const QString &text);
    // A click on a column title sorts the list by it (OrdenaGrid).
    void setTitleSorting(bool on);

    // Runs the search of the chosen option with the edit's text.
    void search();
    void setSearchText(const QString &text);
    void chooseOption(int index);

    RowsModel *model() const { return m_model; }
    QTableView *grid() const { return m_grid; }
    QLineEdit *searchEdit() const { return m_searchEdit; }
    QPushButton *confirmButton() const { return m_confirm; }
    QPushButton *cancelButton() const { return m_cancel; }
    QLabel *heading() const { return m_heading; }

    int currentRow() const;
    // The returned column of the current row, or of another column.
    QVariant selectedValue() const;
    QVariant selectedValue(const QString &column) const;

    // Shows the window modally; the returned column of the chosen row on OK.
    std::optional<QString> choose();

private:
    void rebuildSearch();
    void runQuery(const QString &sql, const QVariantList &values);
    void updateValidator();

    Database *m_db = nullptr;
    QString m_sql;
    QVariantList m_values;
    QString m_returnColumn;
    bool m_doubleClickConfirms = true;
    Search m_search;
    QList<QRadioButton *> m_radios;

    QLabel *m_heading;
    QWidget *m_searchPanel;
    QLineEdit *m_searchEdit;
    QPushButton *m_searchButton;
    QTableView *m_grid;
    RowsModel *m_model;
    QSortFilterProxyModel *m_proxy = nullptr;
    QPushButton *m_confirm;
    QPushButton *m_cancel;
};

// Text for a LIKE parameter with ESCAPE '\': the typed % and _ match themselves.
QString likeEscaped(const QString &text);

// The lookup windows of the entry forms. Each one is set up with its title,
// query, columns and returned column; search windows add their search panel.
class FrmLocEmpresa final : public LookupWindow
{
public:
    FrmLocEmpresa(Database &db, QWidget *parent = nullptr);
};

class FrmLocOrgao final : public LookupWindow
{
public:
    FrmLocOrgao(Database &db, QWidget *parent = nullptr);
};

class FrmLocResp final : public LookupWindow
{
public:
    FrmLocResp(Database &db, QWidget *parent = nullptr);
};

// Periods of activity: the caller gives the query.
class FrmLocAtiv final : public LookupWindow
{
public:
    FrmLocAtiv(Database &db, const QString &sql, const QVariantList &values = {}, QWidget *parent = nullptr);
};

class FrmLocDivida final : public LookupWindow
{
public:
    FrmLocDivida(Database &db, QWidget *parent = nullptr);
};

// Non-tax active-debt inscriptions; a double click does not choose.
class FrmLocDivAtNTrib final : public LookupWindow
{
public:
    FrmLocDivAtNTrib(Database &db, QWidget *parent = nullptr);
};

// Revenues whose number is an analytic revenue account of the court's chart;
// search by code (prefix) or by description.
class FrmLocReceita final : public LookupWindow
{
public:
    FrmLocReceita(Database &db, QWidget *parent = nullptr);
    static QString baseQuery();
};

// Creditors and suppliers, listed by name or by code; search by code (digits
// only), name or document.
class FrmLocDesfor final : public LookupWindow
{
public:
    enum class Order { Nome, Codigo };
    FrmLocDesfor(Database &db, Order order = Order::Nome, QWidget *parent = nullptr);
};

// Contracts; search by code or object; a double click does not choose.
class FrmLocContrato final : public LookupWindow
{
public:
    FrmLocContrato(Database &db, QWidget *parent = nullptr);
};

// A NORVA code list: every column of the file; returns its code column.
// title is the caller's ("T.I. BANCO", ...).
class FrmLocInterno final : public LookupWindow
{
public:
    FrmLocInterno(const QString &title, const PacketTable &table, const QString &codeColumn, QWidget *parent = nullptr);
};

} // namespace xrbqj::ui
