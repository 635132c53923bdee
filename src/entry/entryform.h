#pragma once

#include "core/editsession.h"
#include "entry/formdef.h"

#include <QDate>
#include <QDialog>
#include <QList>
#include <QString>
#include <QVariant>

#include <memory>

class QPushButton;
class QTableView;
class QToolButton;

namespace xrbqj {
class Database;
}

namespace xrbqj::ui {

class CachedTableModel;

// The manual-entry window: a grid of the table's rows, an edit panel bound to
// the current row and the Incluir/Alterar/Excluir/Confirmar/Fechar buttons.
// Every form of the "Lanç. Manual" menu is one FormDef shown by this class.
//
// The window only binds widgets to the form's EditSession: the buttons call
// its operations, its failures become message boxes and focus, and the edit
// controls are the session's buffer (the values typed stay in the controls
// until Confirmar stores them in the row).
class EntryForm : public QDialog
{
    Q_OBJECT
public:
    // Opens the table; throws DbError (the main window shows it) when it cannot.
    EntryForm(Database &db, FormDef def, QWidget *parent = nullptr);
    ~EntryForm() override;

    const FormDef &definition() const { return m_def; }
    EditSession &session() const { return *m_session; }
    Database &database() const { return m_session->database(); }
    CachedTable &table() const { return m_session->table(); }
    CachedTableModel *model() const { return m_model; }
    QTableView *grid() const { return m_grid; }
    QPushButton *button(const QString &objectName) const;

    // --- the edit panel ---
    QWidget *field(const QString &column) const;      // the input (the edit of composite controls)
    QToolButton *fieldButton(const QString &column) const; // search or calendar button
    QString fieldText(const QString &column) const;   // as shown; the stored item/code for drop-downs
    void setFieldText(const QString &column, const QString &text);
    bool isBlank(const QString &column) const;
    void setFieldEnabled(const QString &column, bool enabled);
    void focusField(const QString &column);
    void reloadFields(); // the controls show the current row again

    // --- state ---
    bool isEditing() const { return m_session->isEditing(); }
    QChar operation() const; // 'I', 'A' or null
    QVariant rememberedValue(const QString &column) const { return m_session->rememberedValue(column); }

    // --- the operations (the buttons call these) ---
    void include();
    void alter();
    void remove();
    bool confirm();
    void cancel();
    void closeOrCancel(); // "Fechar" in the browse state, "Cancelar" in the edit state; also Escape
    // The exit of a field in the edit state: the code check and the field's own
    // rule. Leaving a field calls it after the focus moved. True when it spoke
    // (a message or a lookup window).
    bool leaveField(const QString &column);
    // The search button of a code field.
    void openLookup(const QString &column);
    // The user picked another item of a radio group, drop-down or check box
    // in the edit state: the field's change rule.
    void fieldChanged(const QString &column);

public slots:
    // Closing the window (title bar, Alt+F4) with an edit in progress asks
    // before the edit is discarded.
    void reject() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    struct Field;
    class Buffer;

    void buildUi();
    QWidget *buildField(Field &f, QWidget *panel);
    void loadReferenceLists();
    Field *find(const QString &column) const;
    QString gridTitle(const QString &column) const; // the field's caption, or a readable name
    void showValue(Field &f, const QVariant &value); // a value of the row
    void showText(Field &f, const QString &text);    // text as typed or chosen
    QVariant valueOf(const Field &f) const; // throws ConversionError
    void storeFields();                     // throws FieldError
    void showFieldError(const FieldError &e);
    void showSaveError(const SaveError &e);
    void showNoRecord(const NoRecordError &e);
    void tell(const QString &text); // the outcome of a save or delete
    void enterEdit();
    void endEdit();
    // Enables the edit controls the session and the declaration leave usable.
    void applyFieldStates();
    // What leaving a field led to: nothing, a remark (a plain message that
    // does not block the save) or a refusal (a warning, a lookup window).
    enum class Leave { Silent, Remarked, Refused };
    Leave checkLeftField(const QString &column);
    // The check of the field last left, once the focus has moved. Confirmar
    // runs it first, so its box never stands over another.
    Leave runPendingLeave();

    FormDef m_def;
    std::unique_ptr<EditSession> m_session;
    std::unique_ptr<Buffer> m_buffer;
    CachedTableModel *m_model = nullptr;
    QTableView *m_grid = nullptr;
    QPushButton *m_include = nullptr;
    QPushButton *m_alter = nullptr;
    QPushButton *m_remove = nullptr;
    QPushButton *m_confirm = nullptr;
    QPushButton *m_close = nullptr;
    QList<QPushButton *> m_extra;
    QList<std::shared_ptr<Field>> m_fields;
    QDate m_exerciseDay; // where the calendars of empty dates open
    QString m_pendingLeave;
    bool m_movingFocus = false;
    bool m_shown = false;
};

} // namespace xrbqj::ui
