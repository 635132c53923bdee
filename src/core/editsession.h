#pragma once

#include "core/cachedtable.h"
#include "core/errors.h"

#include <QHash>
#include <QList>
#include <QPair>
#include <QSet>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>

namespace xrbqj {

class Database;

// A check that refuses the row being edited (a required field left blank, a
// duplicate, a value the column cannot hold) or a remark made when a field is
// left. message() is the user's text, column() the field that gets the focus
// (may be empty). Box::Plain is a remark shown in a plain message box.
class FieldError : public Error
{
public:
    enum class Box { Warning, Plain };
    explicit FieldError(const QString &message, const QString &column = {}, Box box = Box::Warning);
    const QString &column() const noexcept { return m_column; }
    Box box() const noexcept { return m_box; }

private:
    QString m_column;
    Box m_box;
};

// Alterar or Excluir while no row is shown. The message is the user's.
class NoRecordError : public Error
{
public:
    using Error::Error;
};

// The values of the row being edited as a window holds them in its controls
// until Confirmar. Without a buffer the session reads the row itself (windows
// that write every keystroke into the table, and tests).
class EditBuffer
{
public:
    virtual ~EditBuffer() = default;
    // The field as shown: typed text, the stored item of a drop-down.
    virtual QString text(const QString &column) const = 0;
    // Blank after trimming; a mask showing only its separators is blank too.
    virtual bool isBlank(const QString &column) const = 0;
    // Copies the controls into the row. Throws FieldError for a value the
    // column cannot hold.
    virtual void store() = 0;
    // A rule set a field of the row being edited: its control shows the value.
    virtual void show(const QString & /*column*/, const QVariant & /*value*/) {}
    // A rule switched a field on or off.
    virtual void enable(const QString & /*column*/, bool /*enabled*/) {}
    // The edit state starts on a row the controls do not show yet (a new
    // one): they show it before the rules read them.
    virtual void reload() {}
};

class EditSession;

// A field Confirmar refuses blank: message is shown and column focused.
struct RequiredCheck
{
    QString column;
    QString message;
    std::function<bool(const EditSession &)> when; // empty = always checked
    // Runs in this place instead of the blank test: a check that must come
    // between two required fields (a duplicate key right after the key).
    std::function<void(EditSession &)> rule = {};
};

// An extra rule of Confirmar, or the rule of leaving a field: throws
// FieldError to refuse (or to remark). Runs with the typed values in the row.
using Rule = std::function<void(EditSession &)>;

// A duplicate check: runs sql with the row's values of columns bound in order
// and refuses the save with message (focus on focusColumn) when a row comes
// back. On an alteration it is skipped when insertOnly, or when the values
// equal those remembered when Alterar was pressed.
Rule duplicateRule(const QString &sql, const QStringList &columns, const QString &message,
                   const QString &focusColumn, bool insertOnly);

// The browse/edit life of one table behind a window, without the window:
// Incluir and Alterar enter the edit state, Confirmar checks the row in order
// (required fields, the values the buffer stores, the rules) and saves it,
// Cancelar and Excluir finish as the entry forms, the mapping grids and the
// entity window all do. Every failure is an exception carrying the user's
// message; the window shows it and focuses the field it names.
//
// The one save: post -> begin the shared transaction -> apply -> commit. When
// the database refuses a change the transaction is rolled back, the row stays
// as typed and in the edit state, and SaveError carries the session's failure
// message with the database's texts as details.
class EditSession
{
public:
    enum class Operation { None, Include, Alter };

    explicit EditSession(Database &db);
    ~EditSession();
    EditSession(const EditSession &) = delete;
    EditSession &operator=(const EditSession &) = delete;

    Database &database() const { return m_db; }
    CachedTable &table() const { return *m_table; }

    // --- configuration ---
    void setRequiredChecks(QList<RequiredCheck> checks) { m_required = std::move(checks); }
    void setRules(QList<Rule> rules) { m_rules = std::move(rules); }
    void setExitRule(const QString &column, Rule rule);
    // The rule of choosing another item of a field (a radio group, a drop-down).
    void setChangeRule(const QString &column, Rule rule);
    // Runs whenever Incluir or Alterar enters the edit state, after the new
    // row's defaults: the fields that apply to the row as it stands.
    void setEditStartRule(Rule rule) { m_editStart = std::move(rule); }
    // Defaults of an included row, after the table's own (CODIGO 0).
    void setNewRecordDefaults(Rule defaults) { m_defaults = std::move(defaults); }
    // What the user reads when Confirmar or Excluir fails in the database.
    void setFailureMessages(const QString &save, const QString &remove);
    // What the user reads when Alterar or Excluir finds no row.
    void setNoRecordMessages(const QString &alter, const QString &remove);
    // Failed changes tolerated before the apply stops; -1 tries every change.
    void setErrorLimit(int maxErrors) { m_errorLimit = maxErrors; }
    // Re-read the table after a successful save / when an edit is cancelled
    // (otherwise a cancel drops what is pending). The current record is kept.
    void setRereadAfterSave(bool on) { m_rereadAfterSave = on; }
    void setRereadOnCancel(bool on) { m_rereadOnCancel = on; }
    void setBuffer(EditBuffer *buffer) { m_buffer = buffer; }

    // A detail table: its query takes the master's key values as parameters
    // (in the order of links), it is read again whenever the master moves to
    // another record, and an included row gets those values. links pairs a
    // master column with the detail column it fills.
    void followMaster(EditSession &master, QList<QPair<QString, QString>> links);

    // --- state ---
    bool isEditing() const { return m_editing; }
    Operation operation() const { return m_operation; }
    bool hasRecord() const;
    // The row's values when Alterar was pressed (null outside an alteration).
    QVariant rememberedValue(const QString &column) const;

    // --- the row being edited ---
    QString text(const QString &column) const;
    bool isBlank(const QString &column) const;
    QVariant value(const QString &column) const; // the current row
    // Sets a field of the current row; a window shows the new value.
    void setValue(const QString &column, const QVariant &value);

    // --- fields that apply to the row being edited ---
    // Rules switch fields off and on (a window greys them); every field is on
    // again whenever the edit state is entered or left.
    void setFieldEnabled(const QString &column, bool enabled);
    bool isFieldEnabled(const QString &column) const;

    // --- the operations ---
    // Opens the table (the master's key values bound first when a detail).
    void open(const QString &sql);
    void include();
    void alter();                 // NoRecordError
    void requireRecordToRemove() const; // NoRecordError
    // Checks and saves; back to browse on success. Throws FieldError,
    // RequiredValueError, SaveError (edit state kept) or DbError from a rule.
    void confirm();
    // Leaves the edit state, dropping the edit; a rollback ends any open
    // transaction. Throws DbError after finishing when a re-read failed.
    void cancel();
    void remove();                // NoRecordError; SaveError, the row back in place
    // The rule of leaving a field, if it has one.
    void leave(const QString &column);
    // The rule of choosing an item of a field, if it has one.
    void changed(const QString &column);
    // The one save, for commands that change several rows (an import).
    // SaveError carries message; nothing pending is dropped.
    void save(const QString &failureMessage);
    // Re-reads the table, keeping the current record (by its key columns, or CODIGO).
    void reread();

private:
    void endEdit();
    void keepEditing();
    void checkRow();
    QVariantList masterValues() const;

    Database &m_db;
    std::unique_ptr<CachedTable> m_table;
    QList<RequiredCheck> m_required;
    QList<Rule> m_rules;
    QHash<QString, Rule> m_exitRules;
    QHash<QString, Rule> m_changeRules;
    Rule m_defaults;
    Rule m_editStart;
    QString m_saveFailed = QStringLiteral("Erro ao Gravar o Regitro!!!");
    QString m_removeFailed = QStringLiteral("Erro ao Excluir o Regitro!!!");
    QString m_noRecordToAlter = QStringLiteral("Não existem registros para alterar!!!");
    QString m_noRecordToRemove = QStringLiteral("Não existem registros para excluir!!!");
    int m_errorLimit = -1;
    bool m_rereadAfterSave = false;
    bool m_rereadOnCancel = false;
    EditBuffer *m_buffer = nullptr;

    bool m_editing = false;
    Operation m_operation = Operation::None;
    QHash<QString, QVariant> m_remembered;
    QSet<QString> m_disabled;

    EditSession *m_master = nullptr;
    QList<QPair<QString, QString>> m_links;
    int m_masterObserver = 0;
    QString m_sql;
};

} // namespace xrbqj
