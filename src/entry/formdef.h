#pragma once

// What one entry form is made of: its table, its fields, its grid and its
// checks. A form is a declaration (see frmaudiencia.cpp) registered in one
// line; EntryForm shows it, openSession() runs it without a window.

#include "core/editsession.h"
#include "widgets/cachedtablemodel.h"
#include "widgets/formregistry.h"

#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

class QWidget;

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
    Code,       // code edit with a search button and, when it can check, the check on exit;
                // with a mask, typed like a Masked field
    Memo,       // several lines of text
    CheckBox,   // two stored values, checked and unchecked
    Radio,      // a group of radio buttons; the chosen item text is stored
};

// How a code field is checked when it is left and what its search button opens.
struct CodeLookup
{
    // True when the code exists. Without it the field is not checked on exit.
    std::function<bool(EditSession &session, const QString &code)> exists;
    // Opens the lookup window over parent; the chosen code, or nothing when cancelled.
    std::function<std::optional<QString>(EditSession &session, QWidget *parent)> choose;
};

// The edit panel places the fields in this many columns, left to right.
inline constexpr int kPanelColumns = 4;

struct FieldDef
{
    QString column;
    QString caption;
    FieldKind kind = FieldKind::Text;
    QString mask;                          // Masked, Code
    QStringList items;                     // Combo, Radio
    QStringList values;                    // Radio: the value stored for each item (none: the item text)
    QString norvaFile, norvaCode, norvaText; // NorvaCombo
    QString checkedValue = QStringLiteral("S");
    QString uncheckedValue = QStringLiteral("N");
    int span = 1;            // columns of the edit panel taken (of four)
    bool newLine = false;    // starts a new line of the panel
    bool blankItem = false;  // Combo: an empty first item lets the user clear it
    bool digitsOnly = false;
    bool upperCase = false;
    bool lowerCase = false;
    bool lockedOnAlter = false; // part of the row's identity: fixed once saved
    QString heading;         // a title across the panel above this field (a block of fields)
    int decimals = 2;        // Number
    CodeLookup lookup;       // Entity (set by entityField) and Code
    Rule onExit;             // runs when the field is left in the edit state
    QString help;            // a help button beside the field shows this text
    Rule onChange;           // Radio, Combo, CheckBox: runs when the user picks another item
    // A check of the value typed: runs when the field is left (before onExit)
    // and again by Confirmar, after the required fields; throws FieldError.
    Rule check;

    FieldDef &spanning(int columns) { span = columns; return *this; }
    FieldDef &startLine() { newLine = true; return *this; }
    FieldDef &digits() { digitsOnly = true; return *this; }
    FieldDef &upper() { upperCase = true; return *this; }
    FieldDef &lower() { lowerCase = true; return *this; }
    FieldDef &withBlank() { blankItem = true; return *this; }
    FieldDef &fixedOnAlter() { lockedOnAlter = true; return *this; }
    FieldDef &whenLeft(Rule rule) { onExit = std::move(rule); return *this; }
    FieldDef &under(const QString &title) { heading = title; return *this; }
    FieldDef &withHelp(const QString &text) { help = text; return *this; }
    FieldDef &whenChanged(Rule rule) { onChange = std::move(rule); return *this; }
    FieldDef &masked(const QString &inputMask) { mask = inputMask; return *this; }
    FieldDef &checkedBy(Rule rule) { check = std::move(rule); return *this; }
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
// A month or year a layout matches by its exact text: the month is stored
// with two digits ("1" becomes "01") and must be 01 to 12 or one of
// specials ("99", the initial load); the year must have four digits. Checked
// when the field is left and by Confirmar.
FieldDef monthField(const QString &column, const QString &caption, const QStringList &specials = {QStringLiteral("99")});
FieldDef yearField(const QString &column, const QString &caption);
Rule yearCheck(const QString &column, const QString &caption); // the year's check alone
// A percentage (two decimals) from 0 to 100.
FieldDef percentField(const QString &column, const QString &caption);
// A CPF checked by its check digits when the field is left and by Confirmar
// (message says why it is refused).
FieldDef cpfField(const QString &column, const QString &caption, const QString &message);
// Refuses a date before another of the row ("returns before it leaves").
Rule dateNotBefore(const QString &column, const QString &earlierColumn, const QString &message);
FieldDef checkField(const QString &column, const QString &caption, const QString &checked = QStringLiteral("S"),
                    const QString &unchecked = QStringLiteral("N"));
// A radio group; with values, its items store values of their own ("1 -
// Contrato" stores "1"), and an item may store an empty value, which a row
// without value shows.
FieldDef radioField(const QString &column, const QString &caption, const QStringList &items,
                    const QStringList &values = {});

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
// A code that names a row of another table (the row this one belongs to: a
// person, a period of activity, a creditor): it exists when existsSql, with
// the code bound to its one parameter, returns a row; choose opens the
// table's lookup window.
CodeLookup queryLookup(const QString &existsSql,
                       std::function<std::optional<QString>(EditSession &session, QWidget *parent)> choose);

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

// How a family of forms words its buttons and messages. The defaults are the
// "Lanç. Manual" forms'; the annexes' hand-entry windows word them otherwise.
struct FormTexts
{
    QString cancelCaption = QStringLiteral("Cancela&r"); // the close button in the edit state
    QString closeCaption = QStringLiteral("Fecha&r");
    QString noRecordToAlter = QStringLiteral("Não existem registros para alterar!!!");
    QString noRecordToRemove = QStringLiteral("Não existem registros para excluir!!!");
    bool noRecordWarns = false; // a warning box rather than an information box
    QString saved = QStringLiteral("Registro Gravado com Sucesso!!!");   // empty: no message
    QString removed = QStringLiteral("Registro Excluído com Sucesso!!!"); // empty: no message
    QString saveFailed = QStringLiteral("Erro ao Gravar o Regitro!!!");
    QString removeFailed = QStringLiteral("Erro ao Excluir o Regitro!!!");
    bool plainBoxes = false; // the outcome of a save or delete in plain boxes, not information/error dialogs
};

// Everything that makes one entry form.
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
    QStringList notes;      // rules of the form shown under the edit panel ("Mês/Ano: 99/ANO (Carga Inicial)")
    QList<RequiredCheck> required; // checked in this order
    QList<Rule> rules;             // after the required fields, in this order
    RefreshPolicy refresh = RefreshPolicy::Auto;
    QString alterButtonName = QStringLiteral("RzBitBtn4");
    bool alterButton = true;        // false: rows are deleted and entered again, never altered
    QList<ExtraButton> buttons;
    bool sortableGrid = false;      // a click on a column title sorts the grid (OrdenaGrid)
    bool plainGrid = false;         // the grid keeps the platform's colours
    Rule onNewRecord;               // defaults of an included row
    Rule onEdit;                    // on entering the edit state (Incluir, Alterar): which fields apply
    bool translateErrors = false;   // database errors of a save or delete are also shown translated
    bool navigation = true;         // Enter/Down to the next control, Up to the previous
    bool doubleClickAlters = false; // a double click on the grid is Alterar
    FormTexts texts;
    int errorLimit = -1;            // failed changes a save tolerates before it stops (-1: none)
    QSize size{980, 640};
};

// Gives a session the declaration's table set-up, checks, rules, exit rules
// and defaults; openTable() then runs its query. Throws DbError.
void setUpSession(EditSession &session, const FormDef &def);
void openTable(EditSession &session, const FormDef &def);

// The declaration's session, its table opened: the form without its window.
// Throws DbError.
std::unique_ptr<EditSession> openSession(Database &db, const FormDef &def);

// Registers a declared form under its class name, from its own source file:
//   XRBQJ_REGISTER_ENTRY_FORM(TFrmAudiencia, frmAudienciaDef)
#define XRBQJ_REGISTER_ENTRY_FORM(ClassName, definition)                                                     \
    XRBQJ_REGISTER_FORM(ClassName, [](::xrbqj::Database &db, QWidget *parent) -> QWidget * {                 \
        return ::xrbqj::ui::createEntryForm(db, definition(), parent);                                       \
    })

// The window of a declaration (what the registration creates).
QWidget *createEntryForm(Database &db, FormDef def, QWidget *parent);

} // namespace xrbqj::ui
