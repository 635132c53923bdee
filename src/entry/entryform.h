#pragma once

#include "core/cachedtable.h"
#include "entry/cachedtablemodel.h"

#include <QDialog>
#include <QHash>
#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>
#include <optional>

class QLabel;
class QPushButton;
class QTableView;
class QToolButton;

namespace xrbqj {
class Database;
}

namespace xrbqj::ui {

class EntryForm;

// The controls of the edit panel.
enum class FieldKind {
    Text,       // plain edit
    Masked,     // edit with an input mask; the mask's literals are stored with the digits
    Date,       // masked date editor (dd/mm/yyyy) with a calendar button
    Number,     // amount with Brazilian separators
    Combo,      // drop-down of fixed items; the item text is stored
    NorvaCombo, // drop-down over a NORVA code list: shows its text column, stores its code
    Entity,     // entity code with the entity lookup and the check on exit
    Code,       // code edit with a search button and, when it can check, the check on exit
    Memo,       // several lines of text
    CheckBox,   // two stored values, checked and unchecked
    Radio,      // a group of radio buttons; the chosen item text is stored
};

// How a code field is checked when it is left and what its search button opens.
struct CodeLookup
{
    // True when the code exists. Without it the field is not checked on exit.
    std::function<bool(EntryForm &form, const QString &code)> exists;
    // Opens the lookup window; the chosen code, or nothing when cancelled.
    std::function<std::optional<QString>(EntryForm &form)> choose;
};

struct FieldDef
{
    QString column;
    QString caption;
    FieldKind kind = FieldKind::Text;
    QString mask;                          // Masked
    QStringList items;                     // Combo, Radio
    QString norvaFile, norvaCode, norvaText; // NorvaCombo
    QString checkedValue = QStringLiteral("S");
    QString uncheckedValue = QStringLiteral("N");
    int span = 1;            // columns of the edit panel taken (of four)
    bool newLine = false;    // starts a new line of the panel
    bool blankItem = false;  // Combo: an empty first item lets the user clear it
    bool digitsOnly = false;
    bool upperCase = false;
    bool lowerCase = false;
    int decimals = 2;        // Number
    CodeLookup lookup;       // Entity (set by entityField) and Code
    std::function<void(EntryForm &)> onExit; // runs when the field is left in the edit state

    FieldDef &spanning(int columns) { span = columns; return *this; }
    FieldDef &startLine() { newLine = true; return *this; }
    FieldDef &digits() { digitsOnly = true; return *this; }
    FieldDef &upper() { upperCase = true; return *this; }
    FieldDef &lower() { lowerCase = true; return *this; }
    FieldDef &withBlank() { blankItem = true; return *this; }
    FieldDef &whenLeft(std::function<void(EntryForm &)> f) { onExit = std::move(f); return *this; }
};

FieldDef textField(const QString &column, const QString &caption);
FieldDef maskedField(const QString &column, const QString &caption, const QString &mask);
FieldDef dateField(const QString &column, const QString &caption);
FieldDef numberField(const QString &column, const QString &caption, int decimals = 2);
FieldDef comboField(const QString &column, const QString &caption, const QStringList &items);
FieldDef norvaComboField(const QString &column, const QString &caption, const QString &file,
                         const QString &codeColumn, const QString &textColumn);
FieldDef entityField(const QString &column = QStringLiteral("EMPRESA"), const QString &caption = QStringLiteral("Entidade"));
FieldDef codeField(const QString &column, const QString &caption, CodeLookup lookup);
FieldDef memoField(const QString &column, const QString &caption);
FieldDef checkField(const QString &column, const QString &caption, const QString &checked = QStringLiteral("S"),
                    const QString &unchecked = QStringLiteral("N"));
FieldDef radioField(const QString &column, const QString &caption, const QStringList &items);

// Input masks of the module's masked columns (stored with their literals).
namespace masks {
inline const QString cpf = QStringLiteral("999.999.999-99");
inline const QString receita = QStringLiteral("9999.99.99.99");
inline const QString mesAno = QStringLiteral("99/9999");
inline const QString contrato = QStringLiteral("9999/99");
inline const QString cep = QStringLiteral("99999-999");
inline const QString fone = QStringLiteral("(99)9999-9999");
} // namespace masks

// Lookups for code fields.
CodeLookup entityLookup(); // TABEMPRESA, "Pesquisa Entidades"
// A NORVA code list of the year: checked in its code column, chosen in
// TFrmLocInterno titled title ("T.I. BANCO").
CodeLookup referenceLookup(const QString &file, const QString &codeColumn, const QString &title);

// A required field: blank (spaces only, a date or mask showing only its
// separators) stops the save with message and focuses the field.
struct RequiredCheck
{
    QString column;
    QString message;
    std::function<bool(const EntryForm &)> when; // empty = always checked
};

// An extra rule of Confirmar: returns false to stop the save (after showing its
// own message). The edit values are already in the row when rules run.
using Rule = std::function<bool(EntryForm &)>;

// A duplicate check: runs sql with the row's values of columns bound in order
// and refuses the save with message (focus on focusColumn) when a row comes
// back. On alteration it is skipped when insertOnly, or when the values equal
// those remembered when Alterar was pressed.
Rule duplicateRule(const QString &sql, const QStringList &columns, const QString &message,
                   const QString &focusColumn, bool insertOnly);

struct ExtraButton
{
    QString objectName;
    QString caption;
    std::function<void(EntryForm &)> run; // usable in the browse state
};

enum class RefreshPolicy {
    Auto,      // OnCancel when the table has CODIGO, else Never
    OnCancel,  // re-read whenever the edit state ends (shows the codes the database gave)
    AfterSave, // re-read right after a successful save
    Never,
};

// Everything that makes one entry form: its table, controls, grid and checks.
struct FormDef
{
    QString className;  // "TFrmLeiManual"
    QString title;      // the title band
    QString caption = QStringLiteral("XRB - QJ");
    QString readSql;
    QString targetTable;    // when the read query does not name it first
    QStringList keyColumns; // UPDATE/DELETE match on these; empty = every column
    QList<FieldDef> fields; // in tab order
    QList<GridColumn> grid; // empty = every column
    QList<RequiredCheck> required;
    QList<Rule> rules;
    RefreshPolicy refresh = RefreshPolicy::Auto;
    QString alterButtonName = QStringLiteral("RzBitBtn4");
    QList<ExtraButton> buttons;
    std::function<void(EntryForm &)> onShow;      // after the table is opened
    std::function<void(EntryForm &)> onNewRecord; // defaults of an included row
    std::function<void(EntryForm &)> onAlter;     // after Alterar put the row in edit
    bool translateErrors = false;   // database errors of a save or delete are also shown translated
    bool navigation = true;         // Enter/Down to the next control, Up to the previous
    bool doubleClickAlters = false; // a double click on the grid is Alterar
    QSize size{980, 640};
};

// The manual-entry window: a grid of the table's rows, an edit panel bound to
// the current row and the Incluir/Alterar/Excluir/Confirmar/Fechar buttons,
// moving between the browse and the edit state. Every form of the "Lanç.
// Manual" menu is one FormDef shown by this class.
//
// The edit controls are the buffer of the row being edited: Confirmar checks
// them, copies them into the row, posts it and applies the change in the
// shared transaction.
class EntryForm : public QDialog
{
    Q_OBJECT
public:
    // Opens the table; throws DbError (the main window shows it) when it cannot.
    EntryForm(Database &db, FormDef def, QWidget *parent = nullptr);
    ~EntryForm() override;

    const FormDef &definition() const { return m_def; }
    Database &database() const { return m_db; }
    CachedTable &table() const { return *m_table; }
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
    void warn(const QString &message, const QString &focusColumn); // warning, then focus
    void reloadFields(); // the controls show the current row again

    // --- state ---
    bool isEditing() const { return m_editing; }
    QChar operation() const { return m_operation; } // 'I', 'A' or null
    QVariant rememberedValue(const QString &column) const;

    // --- the operations (the buttons call these) ---
    void incluir();
    void alterar();
    void excluir();
    bool confirmar();
    void cancelar();
    void fechar();
    // The exit of a field in the edit state: the code check and the field's own
    // rule. Leaving a field calls it after the focus moved.
    void leaveField(const QString &column);
    // The search button of a code field.
    void openLookup(const QString &column);

    // Re-reads the table, keeping the current row on the same record.
    void refreshTable();

public slots:
    void reject() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    struct Field;

    void buildUi();
    QWidget *buildField(Field &f, QWidget *panel);
    void loadReferenceLists();
    Field *find(const QString &column) const;
    void showValue(Field &f, const QVariant &value); // a value of the row
    void showText(Field &f, const QString &text);    // text as typed or chosen
    QVariant valueOf(const Field &f) const; // throws ConversionError
    bool storeFields();
    void enterEdit();
    void endEdit();
    // Saves the pending changes; true when any failed.
    bool saveTable();
    void restoreEditAfterFailure();
    void showTranslatedErrors();
    void setBrowseButtons();
    QVariantList identity() const;
    void locate(const QVariantList &identity);
    bool refreshesOnCancel() const;

    Database &m_db;
    FormDef m_def;
    std::unique_ptr<CachedTable> m_table;
    CachedTableModel *m_model = nullptr;
    QTableView *m_grid = nullptr;
    QPushButton *m_incluir = nullptr;
    QPushButton *m_alterar = nullptr;
    QPushButton *m_excluir = nullptr;
    QPushButton *m_confirmar = nullptr;
    QPushButton *m_fechar = nullptr;
    QList<QPushButton *> m_extra;
    QList<std::shared_ptr<Field>> m_fields;
    bool m_editing = false;
    bool m_shown = false;
    QChar m_operation;
    QHash<QString, QVariant> m_remembered;
};

} // namespace xrbqj::ui
