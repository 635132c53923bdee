#pragma once

#include "core/errors.h"

#include <QList>
#include <QMetaType>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <vector>

class QSqlRecord;

namespace xrbqj {

class Database;

// A post refused because a required column holds no value. message() is the
// Portuguese text for the user; column() names the column.
class RequiredValueError : public Error
{
public:
    explicit RequiredValueError(const QString &column);
    const QString &column() const noexcept { return m_column; }

private:
    QString m_column;
};

class SaveError;

// The rows of one read query held in memory, edited there and written back to
// one table on request. Every module table, the entity table, the mapping grids
// and the stored report layouts go through it. No widgets, no signals: the grid
// model that wraps it registers an observer.
//
// Life of a change: append()/edit() + setValue() + post() (or cancel()) change
// the cache only; remove() marks a row for deletion. apply() sends every pending
// change inside the transaction the caller began; on success the caller commits
// and calls mergeChanges() (or refresh(), to see the codes the database gave);
// on failure it rolls back and the pending changes stay for another try.
//
// Values, per column type:
//   Integer   int or qlonglong
//   Decimal   exact text with '.' and all the scale's digits ("-1234.50").
//             Written through text, so every digit arrives; read values are exact
//             up to 15 significant digits (the Qt 6.4 Firebird driver reads
//             numerics through a double), far above any amount of a municipality
//   Double    double
//   Text      QString; an empty text counts as no value (NULL), like a blank edit
//   Date      QDate;  Time QTime;  Timestamp QDateTime
//   Blob      QByteArray (report layouts)
// A missing value is a null QVariant of the column's type.
class CachedTable
{
public:
    enum class ColumnType { Integer, Decimal, Double, Text, Date, Time, Timestamp, Blob, Boolean, Other };
    enum class RowState { Unchanged, Inserted, Modified };
    enum class EditState { Browse, Insert, Edit };

    struct Column
    {
        QString name;
        ColumnType type = ColumnType::Other;
        QMetaType storage;  // metatype of the values held
        int size = 0;       // characters of a text column, digits of a decimal
        int scale = 0;      // decimals of a Decimal column
        bool inTarget = false;  // a column of the table that apply() writes
        bool updatable = false; // apply() may write it
        bool required = false;  // post() refuses the row without a value
        bool key = false;       // identifies the row in UPDATE/DELETE
        bool computed = false;  // COMPUTED BY: read only, never compared
        bool memo = false;      // a text BLOB of the target, held as Text; never compared
    };

    // Change notifications for a model adapter. "About to" calls come before the
    // rows change (so beginInsertRows/beginRemoveRows can be called), the others
    // after. row is -1 where it does not apply.
    enum class Notification {
        AboutToReset, Reset,
        AboutToInsertRow, RowInserted,
        AboutToRemoveRow, RowRemoved,
        RowChanged,          // values or row state of one row
        CurrentRowChanged,
        EditStateChanged,
    };
    using Observer = std::function<void(Notification, int row)>;
    using NewRecordHook = std::function<void(CachedTable &)>;

    // One change the database refused.
    struct FailedChange
    {
        enum class Kind { Insert, Update, Delete } kind;
        QString message;     // the database's text, or ours for a wrong row count
        QVariantList values; // the row's values (previous ones for a delete)
        // Another user changed or held the row at the same time: an update
        // conflict, or an UPDATE/DELETE that no longer finds the row as read.
        bool conflict = false;
    };

    explicit CachedTable(Database &db);
    ~CachedTable();
    CachedTable(const CachedTable &) = delete;
    CachedTable &operator=(const CachedTable &) = delete;

    // --- configuration (kept across open/close) ---
    // The table apply() writes. Without it, the first table after FROM in the
    // read query. Needed for joined, aliased or DISTINCT queries.
    void setTargetTable(const QString &table);
    QString targetTable() const;
    // Columns that identify a row in UPDATE/DELETE (CODIGO, PESS_MATRICULA,
    // EMPRESA...). Without keys, every column of the target except blobs is
    // compared with its previous value, NULL matching NULL.
    void setKeyColumns(const QStringList &columns);
    // Only these columns are ever written (the mapping grids change one column).
    // Empty = every column of the target table.
    void setUpdatableColumns(const QStringList &columns);
    // Columns refused empty at post(). Without this call, the NOT NULL columns
    // of the target table.
    void setRequiredColumns(const QStringList &columns);
    // An UPDATE/DELETE that touches more than one row counts as failed (the
    // default); false lets it through. Touching no row always fails.
    void setExactlyOneRow(bool on) { m_exactlyOne = on; }
    // Runs on every append(), after CODIGO has been set to 0 (when the table has
    // CODIGO): the caller's defaults.
    void setNewRecordHook(NewRecordHook hook) { m_newRecordHook = std::move(hook); }

    int addObserver(Observer observer);
    void removeObserver(int id);

    // --- reading ---
    // Runs the read query (bound values) and loads every row. Throws DbError
    // (the engine's text) or Error for a wrong configuration.
    void open(const QString &sql, const QVariantList &values = {});
    // Re-runs the query; pending changes and an unposted row are dropped. The
    // current row keeps its position as far as possible.
    void refresh();
    void close();
    bool isOpen() const { return m_open; }
    QString sql() const { return m_sql; }

    // --- shape (the grid model's interface) ---
    int rowCount() const { return int(m_rows.size()); }
    int columnCount() const { return int(m_columns.size()); }
    QString columnName(int column) const { return m_columns.at(column).name; }
    const Column &column(int column) const { return m_columns.at(column); }
    int columnIndex(const QString &name) const; // case-insensitive; -1 when absent
    QVariant value(int row, int column) const;
    QVariant originalValue(int row, int column) const; // as read; null for an inserted row
    // Puts the row in edit (posting another row being edited first) and sets
    // the value, converted to the column's type. Throws ConversionError for a
    // value that does not fit, Error for a column apply() cannot write.
    void setValue(int row, int column, const QVariant &value);
    RowState rowState(int row) const;
    bool isEditable(int column) const { return m_columns.at(column).updatable; }

    // --- current row and editing ---
    int currentRow() const { return m_current; }
    void setCurrentRow(int row); // posts an edited row first
    bool first() { return moveTo(0); }
    bool last() { return moveTo(rowCount() - 1); }
    bool next() { return moveTo(m_current + 1); }
    bool prior() { return moveTo(m_current - 1); }
    // First row whose column equals value (text compared as stored); -1 if none.
    int find(const QString &column, const QVariant &value) const;

    EditState editState() const { return m_editState; }
    bool isEditing() const { return m_editState != EditState::Browse; }
    void append();            // new row at the end, current, in insert state
    void edit();              // the current row in edit state
    void post();              // throws RequiredValueError; the row stays in edit
    void cancel();            // drops the edit; an appended row disappears
    void remove();            // deletes the current row (pending until apply)
    QVariant value(const QString &column) const;              // current row
    void setValue(const QString &column, const QVariant &value); // current row

    // --- pending changes ---
    int pendingCount() const;
    bool hasPendingChanges() const { return pendingCount() > 0; }
    // Sends each pending change as one statement, in the order they were made,
    // inside the caller's transaction (throws Error when none is active). An
    // edited row is posted first. A change fails when its statement fails or
    // when an UPDATE/DELETE matches no row (or several, see setExactlyOneRow).
    // maxErrors -1: every change is tried; n >= 0: the apply stops as soon as
    // more than n changes have failed (with 1 it goes on past one failure and
    // stops at the second). Any failure throws SaveError listing them all.
    void apply(int maxErrors = -1);
    // After the caller committed: pending changes become the rows as read.
    // Values the database set on insert (CODIGO) are taken into the rows.
    void mergeChanges();
    // Drops every pending change: the rows return to what was read.
    void cancelUpdates();
    // After another user changed rows this cache changed too: each modified
    // row is read again; the columns changed here keep their new values, the
    // others take the stored ones, and the stored values become the row as
    // read, so the next save writes only this user's changes over the other
    // user's. Rows are found by their key columns, else the table's primary
    // key or a unique constraint, else CODIGO. False when a modified row is no
    // longer stored or cannot be found. Throws DbError.
    bool rebaseModifiedRows();
    // The whole save in one call: posts the row in edit (RequiredValueError),
    // begins the transaction when none is active, applies, commits and merges.
    // When a change fails, or the database refuses to begin or commit, it rolls
    // back and throws SaveError; the pending changes stay, for the caller to
    // keep or drop. Nothing pending: nothing is sent.
    void save(int maxErrors = -1);

private:
    struct Row
    {
        QVariantList values;
        QVariantList original;   // as read/merged; empty for an inserted row
        QVariantList returned;   // what the database gave back on insert
        RowState state = RowState::Unchanged;
        quint64 changeSeq = 0;   // order of the first pending change
        quint64 loadOrder = 0;
    };
    struct DeletedRow
    {
        Row row;
        quint64 seq = 0;
    };

    bool moveTo(int row);
    QList<int> identityColumns() const;
    void load();
    void resolveConfiguration(const QSqlRecord &record);
    QVariant convert(const Column &c, const QVariant &v) const;
    QVariant fromDatabase(const Column &c, const QVariant &v) const;
    void markChanged(Row &row);
    void notify(Notification n, int row = -1) const;
    void setCurrent(int row);
    void discardEdit();
    QString placeholder(const Column &c) const;
    QVariant bindable(const Column &c, const QVariant &v) const;
    bool applyInsert(Row &row, QString &error, bool &conflict);
    bool applyMatch(const Row &row, bool isDelete, QString &error, bool &conflict);

    Database &m_db;
    QString m_sql;
    QVariantList m_params;
    bool m_open = false;

    QString m_targetConfigured;
    QString m_target;
    QStringList m_keyConfigured;
    QStringList m_updatableConfigured;
    QStringList m_requiredConfigured;
    bool m_requiredSet = false;
    bool m_exactlyOne = true;
    NewRecordHook m_newRecordHook;

    struct TargetField
    {
        QString name;
        bool notNull = false;
        bool computed = false;
        int charLength = 0;
        int precision = 0;
        bool textBlob = false; // BLOB SUB_TYPE TEXT: a memo
    };
    QString m_metaTable;
    QList<TargetField> m_meta;

    std::vector<Column> m_columns;
    QList<Row> m_rows;
    QList<DeletedRow> m_deleted;
    int m_current = -1;
    EditState m_editState = EditState::Browse;
    QVariantList m_editBackup;
    RowState m_editBackupState = RowState::Unchanged;
    quint64 m_seq = 0;
    quint64 m_loadCounter = 0;

    std::vector<std::pair<int, Observer>> m_observers;
    int m_nextObserverId = 1;
};

// Changes the database refused. message() is what the user is told (the
// database's texts when nobody chose better); failures() the refused changes,
// details() their database texts.
class SaveError : public Error
{
public:
    explicit SaveError(QList<CachedTable::FailedChange> failures);
    SaveError(const QString &message, QList<CachedTable::FailedChange> failures);
    const QList<CachedTable::FailedChange> &failures() const noexcept { return m_failures; }
    QStringList details() const;

private:
    QList<CachedTable::FailedChange> m_failures;
};

// A value as the grids and edits show it: dates dd/MM/yyyy, decimals with the
// Brazilian separators and all their decimals, everything else as text.
QString displayText(const CachedTable::Column &column, const QVariant &value);

} // namespace xrbqj
