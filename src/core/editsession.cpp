/*
 * Runs the edit cycle of one CachedTable: browse, Incluir or Alterar into an edit state, Confirmar
 * or Cancelar back to browse, and Excluir. The session's state is m_editing, m_operation,
 * m_remembered (the row as it was at Alterar) and m_disabled, and endEdit resets all four.
 * Configured rules run at fixed points: entering the edit state, leaving or changing a field, and
 * the ordered checks of Confirmar. A detail session observes its master's table and reopens with
 * the master's key values when the master moves. SaveError from the table is rethrown carrying the
 * session's own message.
 */
#include "core/editsession.h"

#include "core/database.h"

#include <QSqlQuery>

#include <optional>

namespace xrbqj {

FieldError::FieldError(const QString &message, const QString &column, Box box)
    : Error(message), m_column(column), m_box(box)
{
}

Rule duplicateRule(const QString &sql, const QStringList &columns, const QString &message,
                   const QString &focusColumn, bool insertOnly)
{
    // The rule captures its arguments by value. On an alteration, values equal to those remembered
    // at Alterar skip the query, so a row is not refused as a duplicate of itself.
    return [=](EditSession &s) {
        if (s.operation() == EditSession::Operation::Alter) {
            if (insertOnly)
                return;
            bool same = true;
            for (const QString &c : columns)
                same = same && s.value(c) == s.rememberedValue(c);
            if (same)
                return;
        }
        QVariantList values;
        for (const QString &c : columns)
            values << s.value(c);
        // Any row returned refuses the save, with the focus on focusColumn.
        if (s.database().query(sql, values).next())
            throw FieldError(message, focusColumn);
    };
}

EditSession::EditSession(Database &db)
    : m_db(db), m_table(std::make_unique<CachedTable>(db))
{
}

EditSession::~EditSession()
{
    // The observer lambda captures this; unregistering it keeps the master from calling into a
    // destroyed session.
    if (m_master)
        m_master->table().removeObserver(m_masterObserver);
}

void EditSession::setExitRule(const QString &column, Rule rule)
{
    // Upper-cased so leave() finds the rule whatever the caller's case; a second rule for a column
    // replaces the first.
    m_exitRules.insert(column.toUpper(), std::move(rule));
}

void EditSession::setChangeRule(const QString &column, Rule rule)
{
    m_changeRules.insert(column.toUpper(), std::move(rule));
}

void EditSession::setFailureMessages(const QString &save, const QString &remove)
{
    m_saveFailed = save;
    m_removeFailed = remove;
}

void EditSession::setNoRecordMessages(const QString &alter, const QString &remove)
{
    m_noRecordToAlter = alter;
    m_noRecordToRemove = remove;
}

void EditSession::followMaster(EditSession &master, QList<QPair<QString, QString>> links)
{
    // A second call detaches from the previous master first, so only one observer is ever
    // registered.
    if (m_master)
        m_master->table().removeObserver(m_masterObserver);
    m_master = &master;
    m_links = std::move(links);
    // The master outlives its details (a window owns both, the detail last).
    m_masterObserver = master.table().addObserver([this](CachedTable::Notification n, int) {
        // Only a move to another row or a reset of the master changes the key values the detail is
        // bound to.
        if (n != CachedTable::Notification::CurrentRowChanged && n != CachedTable::Notification::Reset)
            return;
        // A detail being edited keeps its rows until it is confirmed or cancelled.
        if (m_editing || !m_table->isOpen())
            return;
        // The isOpen check above means a detail never opened through open() is not opened by the
        // master moving.
        m_table->open(m_sql, masterValues());
    });
}

QVariantList EditSession::masterValues() const
{
    QVariantList values;
    if (!m_master)
        return values;
    for (const auto &link : m_links) {
        const CachedTable &t = m_master->table();
        const int c = t.columnIndex(link.first);
        // A missing column or no current master row binds a null, so there is always one parameter
        // per link.
        values << (t.currentRow() >= 0 && c >= 0 ? t.value(t.currentRow(), c) : QVariant());
    }
    return values;
}

bool EditSession::hasRecord() const
{
    // An open table with rows can still have no current row (-1), so all three tests are needed.
    return m_table->isOpen() && m_table->rowCount() > 0 && m_table->currentRow() >= 0;
}

QVariant EditSession::rememberedValue(const QString &column) const
{
    return m_remembered.value(column.toUpper());
}

QString EditSession::text(const QString &column) const
{
    // With a buffer the controls' text is what counts, since the row gets their values only at
    // store().
    if (m_buffer)
        return m_buffer->text(column);
    const int c = m_table->columnIndex(column);
    if (c < 0 || m_table->currentRow() < 0)
        return {};
    return displayText(m_table->column(c), m_table->value(m_table->currentRow(), c));
}

bool EditSession::isBlank(const QString &column) const
{
    if (m_buffer)
        return m_buffer->isBlank(column);
    return text(column).trimmed().isEmpty();
}

QVariant EditSession::value(const QString &column) const
{
    return m_table->value(column);
}

void EditSession::setValue(const QString &column, const QVariant &value)
{
    m_table->setValue(column, value);
    // Values set before the edit state (a new row's defaults) are shown when
    // the controls load the row.
    if (m_editing && m_buffer)
        m_buffer->show(column, value);
}

void EditSession::setFieldEnabled(const QString &column, bool enabled)
{
    const QString key = column.toUpper();
    // Nothing happens when the state already matches, so the buffer hears only of real switches.
    if (enabled == !m_disabled.contains(key))
        return;
    if (enabled)
        m_disabled.remove(key);
    else
        m_disabled.insert(key);
    if (m_buffer)
        m_buffer->enable(column, enabled);
}

bool EditSession::isFieldEnabled(const QString &column) const
{
    return !m_disabled.contains(column.toUpper());
}

void EditSession::open(const QString &sql)
{
    m_sql = sql;
    m_table->open(sql, masterValues());
}

void EditSession::include()
{
    // A call while already editing is ignored, not refused.
    if (m_editing)
        return;
    m_operation = Operation::Include;
    m_remembered.clear();
    m_disabled.clear();
    try {
        // While the defaults run m_editing is still false, so their setValue calls do not reach
        // the buffer; reload then shows the whole new row before the edit start rule reads it.
        m_table->append();
        for (const auto &link : std::as_const(m_links))
            m_table->setValue(link.second, m_master->value(link.first));
        if (m_defaults)
            m_defaults(*this);
        if (m_buffer)
            m_buffer->reload();
        m_editing = true;
        if (m_editStart)
            m_editStart(*this);
    } catch (...) {
        // No half-made row stays behind.
        m_editing = false;
        m_table->cancel();
        m_operation = Operation::None;
        m_disabled.clear();
        throw;
    }
}

void EditSession::alter()
{
    if (m_editing)
        return;
    if (!hasRecord())
        throw NoRecordError(m_noRecordToAlter);
    m_operation = Operation::Alter;
    m_remembered.clear();
    m_disabled.clear();
    const int row = m_table->currentRow();
    // A snapshot of every column, keyed upper-case, read by rememberedValue and duplicateRule to
    // tell whether values changed.
    for (int c = 0; c < m_table->columnCount(); ++c)
        m_remembered.insert(m_table->columnName(c).toUpper(), m_table->value(row, c));
    m_disabled.clear();
    m_table->edit();
    m_editing = true;
    if (m_editStart) {
        try {
            m_editStart(*this);
        } catch (...) {
            // A failing edit start rule cancels the edit and returns the session to browse before
            // the exception goes on.
            m_table->cancel();
            endEdit();
            throw;
        }
    }
}

void EditSession::requireRecordToRemove() const
{
    if (!hasRecord())
        throw NoRecordError(m_noRecordToRemove);
}

void EditSession::checkRow()
{
    // Checks run in list order, and the first failure throws, so later checks are not reached; a
    // check whose when returns false is skipped.
    for (const RequiredCheck &r : std::as_const(m_required)) {
        if (r.when && !r.when(*this))
            continue;
        if (r.rule) {
            r.rule(*this);
            continue;
        }
        if (isBlank(r.column))
            throw FieldError(r.message, r.column);
    }
    // store comes after the required checks, which read the controls' text, and before the rules,
    // which read the row; a FieldError from store stops before any rule.
    if (m_buffer)
        m_buffer->store();
    for (const Rule &rule : std::as_const(m_rules))
        rule(*this);
}

void EditSession::confirm()
{
    if (!m_editing)
        return;
    // A refused row throws here, before any save, and the edit state stays.
    checkRow();
    try {
        m_table->save(m_errorLimit);
    } catch (const SaveError &e) {
        // The row stays as typed, in edit, to be corrected or cancelled.
        keepEditing();
        throw SaveError(m_saveFailed, e.failures());
    }
    endEdit();
    // Runs after endEdit, so the session is already in browse when the table is read again.
    if (m_rereadAfterSave)
        reread();
}

void EditSession::keepEditing()
{
    if (m_table->currentRow() >= 0 && !m_table->isEditing())
        m_table->edit();
}

void EditSession::save(const QString &failureMessage)
{
    try {
        // No checks and no change to the edit state; after a failure the pending changes stay in
        // the cache.
        m_table->save(m_errorLimit);
    } catch (const SaveError &e) {
        throw SaveError(failureMessage, e.failures());
    }
}

void EditSession::cancel()
{
    if (!m_editing)
        return;
    m_table->cancel();
    // The discard and the rollback are both attempted even when the first fails; the first DbError
    // is kept and thrown only after endEdit, so the session always leaves the edit state.
    std::optional<DbError> failure;
    try {
        if (m_rereadOnCancel)
            reread();
        else if (m_table->hasPendingChanges())
            m_table->cancelUpdates(); // what a failed save left in the cache goes with the edit
    } catch (const DbError &e) {
        failure = e;
    }
    try {
        if (m_db.inTransaction())
            m_db.rollback();
    } catch (const DbError &e) {
        if (!failure)
            failure = e;
    }
    endEdit();
    if (failure)
        throw *failure;
}

void EditSession::endEdit()
{
    m_editing = false;
    m_operation = Operation::None;
    m_remembered.clear();
    m_disabled.clear();
}

void EditSession::remove()
{
    if (m_editing)
        return;
    requireRecordToRemove();
    // The row is deleted in the cache and then saved; on failure cancelUpdates brings it back.
    m_table->remove();
    try {
        m_table->save(m_errorLimit);
    } catch (const SaveError &e) {
        // The row is still in the database: it comes back.
        m_table->cancelUpdates();
        throw SaveError(m_removeFailed, e.failures());
    }
}

void EditSession::leave(const QString &column)
{
    const auto it = m_exitRules.constFind(column.toUpper());
    // An empty std::function stored for the column is skipped.
    if (it != m_exitRules.cend() && *it)
        (*it)(*this);
}

void EditSession::changed(const QString &column)
{
    const auto it = m_changeRules.constFind(column.toUpper());
    if (it != m_changeRules.cend() && *it)
        (*it)(*this);
}

void EditSession::reread()
{
    // The current record is found again by its key (CODIGO when none is
    // declared), so a row just included stays current with its new code.
    QList<QPair<int, QVariant>> identity;
    // The identity is taken before refresh replaces the rows: with a key column holding 7, the
    // first refreshed row holding 7 becomes current. With no current row, or no key and no CODIGO,
    // the current row is whatever refresh leaves.
    const int row = m_table->currentRow();
    if (row >= 0) {
        for (int c = 0; c < m_table->columnCount(); ++c)
            if (m_table->column(c).key)
                identity.append({c, m_table->value(row, c)});
        const int codigo = m_table->columnIndex(QStringLiteral("CODIGO"));
        if (identity.isEmpty() && codigo >= 0)
            identity.append({codigo, m_table->value(row, codigo)});
    }
    m_table->refresh();
    if (identity.isEmpty())
        return;
    for (int r = 0; r < m_table->rowCount(); ++r) {
        bool same = true;
        for (const auto &id : std::as_const(identity))
            same = same && m_table->value(r, id.first) == id.second;
        if (same) {
            m_table->setCurrentRow(r);
            return;
        }
    }
}

} // namespace xrbqj
