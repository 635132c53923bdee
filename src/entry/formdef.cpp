/*
 * Builds the parts of an entry-form declaration and turns a finished FormDef into a configured
 * EditSession. Each field factory starts from makeField and fills only the members its kind uses.
 * monthField, yearField, percentField and cpfField also attach a check that throws FieldError
 * naming the column. The lookup factories pair an exists test with a choose window, and both read
 * the session's database when called. setUpSession copies the declaration into the session,
 * openTable runs the read query and settles the Auto refresh policy, and openSession runs the two
 * in that order on a new session.
 */
#include "entry/formdef.h"

#include "core/database.h"
#include "core/reference.h"
#include "core/taxid.h"
#include "core/typedinput.h"
#include "widgets/lookup.h"

#include <QDate>
#include <QSqlQuery>

namespace xrbqj::ui {

namespace {

// Shared start of every factory: it sets only column, caption and kind, so every other member
// keeps FieldDef's default (span 1, decimals 2, "S"/"N" check values).
FieldDef makeField(const QString &column, const QString &caption, FieldKind kind)
{
    FieldDef f;
    f.column = column;
    f.caption = caption;
    f.kind = kind;
    return f;
}

} // namespace

FieldDef textField(const QString &column, const QString &caption)
{
    return makeField(column, caption, FieldKind::Text);
}

FieldDef maskedField(const QString &column, const QString &caption, const QString &mask)
{
    FieldDef f = makeField(column, caption, FieldKind::Masked);
    f.mask = mask;
    return f;
}

FieldDef dateField(const QString &column, const QString &caption)
{
    return makeField(column, caption, FieldKind::Date);
}

FieldDef numberField(const QString &column, const QString &caption, int decimals)
{
    FieldDef f = makeField(column, caption, FieldKind::Number);
    f.decimals = decimals;
    return f;
}

FieldDef comboField(const QString &column, const QString &caption, const QStringList &items)
{
    FieldDef f = makeField(column, caption, FieldKind::Combo);
    f.items = items;
    return f;
}

// blankItem is forced on, so the code list opens with an empty first item and a chosen code can be
// cleared again.
FieldDef norvaComboField(const QString &column, const QString &caption, const QString &file,
                         const QString &codeColumn, const QString &textColumn)
{
    FieldDef f = makeField(column, caption, FieldKind::NorvaCombo);
    f.norvaFile = file;
    f.norvaCode = codeColumn;
    f.norvaText = textColumn;
    f.blankItem = true;
    return f;
}

// digitsOnly plus the entity lookup: the typed code is tested against TABEMPRESA when the field is
// left, and the search button opens the entity window.
FieldDef entityField(const QString &column, const QString &caption)
{
    FieldDef f = makeField(column, caption, FieldKind::Entity);
    f.digitsOnly = true;
    f.lookup = entityLookup();
    return f;
}

FieldDef codeField(const QString &column, const QString &caption, CodeLookup lookup)
{
    FieldDef f = makeField(column, caption, FieldKind::Code);
    f.lookup = std::move(lookup);
    return f;
}

FieldDef memoField(const QString &column, const QString &caption)
{
    FieldDef f = makeField(column, caption, FieldKind::Memo);
    // Takes all kPanelColumns (4) columns, so the memo fills a whole line of the edit panel.
    f.span = kPanelColumns;
    return f;
}

FieldDef monthField(const QString &column, const QString &caption, const QStringList &specials)
{
    // Built on a digits-only text field, not a numeric one, so the stored value is text that a
    // layout can match exactly.
    FieldDef f = textField(column, caption).digits();
    QString hint = QStringLiteral("Informe o mês com dois dígitos, de 01 a 12");
    // The 99 clause is added only when specials holds "99". With the default specials the hint
    // reads "…de 01 a 12, ou 99 para a Carga Inicial."
    if (specials.contains(QStringLiteral("99")))
        hint += QStringLiteral(", ou 99 para a Carga Inicial");
    hint += QLatin1Char('.');
    f.check = [column, caption, specials, hint](EditSession &s) {
        // A blank month passes here, so a required month gets the required-field message rather
        // than this one, and an optional month may stay empty.
        if (s.isBlank(column))
            return; // the required check speaks
        const QString typed = s.text(column).trimmed();
        const std::optional<QString> month = readTypedMonth(typed, specials);
        if (!month)
            throw FieldError(QStringLiteral("Campo %1 inválido: \"%2\"!!!\n%3").arg(caption, typed, hint), column);
        // The normalised month is written back only when it differs from the raw text. For
        // example, "1" is stored as "01", and " 01" is also rewritten because the comparison uses
        // the untrimmed text.
        if (*month != s.text(column))
            s.setValue(column, *month);
    };
    return f;
}

// Returned on its own so that a field which is not built by yearField, such as a masked four-digit
// year, can carry the same check.
Rule yearCheck(const QString &column, const QString &caption)
{
    return [column, caption](EditSession &s) {
        if (s.isBlank(column))
            return;
        const QString typed = s.text(column).trimmed();
        if (!readTypedYear(typed))
            throw FieldError(QStringLiteral("Campo %1 inválido: \"%2\"!!!\nInforme o ano com quatro dígitos (por exemplo, 2024).")
                                 .arg(caption, typed),
                             column);
    };
}

FieldDef yearField(const QString &column, const QString &caption)
{
    return textField(column, caption).digits().checkedBy(yearCheck(column, caption));
}

FieldDef percentField(const QString &column, const QString &caption)
{
    FieldDef f = numberField(column, caption, 2);
    f.check = [column, caption](EditSession &s) {
        const QString typed = s.text(column).trimmed();
        const std::optional<QString> amount = readTypedAmount(typed, 2);
        // An empty or unreadable amount is passed over here and left to the store step. Only a
        // readable amount is range-checked.
        if (!amount || amount->isEmpty())
            return; // blank, or refused as an amount when stored
        const double percent = amount->toDouble();
        // The bounds are inclusive: 0 and 100 pass, while 100.01 or -1 throw.
        if (percent < 0 || percent > 100)
            throw FieldError(QStringLiteral("Campo %1 inválido: \"%2\"!!!\nInforme um percentual de 0 a 100.").arg(caption, typed), column);
    };
    return f;
}

FieldDef cpfField(const QString &column, const QString &caption, const QString &message)
{
    FieldDef f = maskedField(column, caption, masks::cpf);
    f.check = [column, message](EditSession &s) {
        // A blank CPF is left to the required check. The text given to ValidaCPF still carries the
        // mask literals.
        if (!s.isBlank(column) && !ValidaCPF(s.text(column)))
            throw FieldError(message, column);
    };
    return f;
}

Rule dateNotBefore(const QString &column, const QString &earlierColumn, const QString &message)
{
    return [=](EditSession &s) {
        const QDate date = s.value(column).toDate();
        const QDate earlier = s.value(earlierColumn).toDate();
        // Silent unless both dates are valid, so a blank or unreadable date never trips it. The
        // comparison is strict, so the same day passes.
        if (date.isValid() && earlier.isValid() && date < earlier)
            throw FieldError(message, column);
    };
}

FieldDef checkField(const QString &column, const QString &caption, const QString &checked, const QString &unchecked)
{
    FieldDef f = makeField(column, caption, FieldKind::CheckBox);
    f.checkedValue = checked;
    f.uncheckedValue = unchecked;
    return f;
}

FieldDef radioField(const QString &column, const QString &caption, const QStringList &items, const QStringList &values)
{
    FieldDef f = makeField(column, caption, FieldKind::Radio);
    f.items = items;
    // values pairs with items by position. When it is empty, the item text itself is stored.
    f.values = values;
    return f;
}

CodeLookup entityLookup()
{
    CodeLookup l;
    l.exists = [](EditSession &session, const QString &code) {
        bool ok = false;
        // The code is trimmed and parsed as an integer, so " 12 " looks up 12. Text that does not
        // parse returns false without a query.
        const int empresa = code.trimmed().toInt(&ok);
        if (!ok)
            return false;
        return session.database()
            .query(QStringLiteral("select empresa,nome from TABEMPRESA where empresa = ?"), {empresa})
            .next();
    };
    // The result is the code picked in the entity search, or nothing when the window is cancelled.
    l.choose = [](EditSession &session, QWidget *parent) { return FrmLocEmpresa(session.database(), parent).choose(); };
    return l;
}

CodeLookup referenceLookup(const QString &file, const QString &codeColumn, const QString &title)
{
    CodeLookup l;
    l.exists = [file, codeColumn](EditSession &session, const QString &code) {
        // The code list is loaded again on each call, both here and in choose, so a check always
        // sees the list as it stands in the database. locate gives a row index, and -1 means not
        // found.
        const PacketTable table = loadReference(session.database(), file);
        return table.locate(codeColumn, code.trimmed()) >= 0;
    };
    l.choose = [file, codeColumn, title](EditSession &session, QWidget *parent) -> std::optional<QString> {
        const PacketTable table = loadReference(session.database(), file);
        return FrmLocInterno(title, table, codeColumn, parent).choose();
    };
    return l;
}

CodeLookup queryLookup(const QString &existsSql,
                       std::function<std::optional<QString>(EditSession &session, QWidget *parent)> choose)
{
    CodeLookup l;
    l.exists = [existsSql](EditSession &session, const QString &code) {
        // The trimmed code is bound as the single parameter of existsSql. The code exists when the
        // query yields at least one row.
        return session.database().query(existsSql, {code.trimmed()}).next();
    };
    l.choose = std::move(choose);
    return l;
}

void setUpSession(EditSession &session, const FormDef &def)
{
    CachedTable &table = session.table();
    // An empty target table or key list leaves the table's own settings untouched.
    if (!def.targetTable.isEmpty())
        table.setTargetTable(def.targetTable);
    if (!def.keyColumns.isEmpty())
        table.setKeyColumns(def.keyColumns);
    session.setRequiredChecks(def.required);
    // The fields' own checks come first, in tab order, then the form's rules.
    QList<Rule> rules;
    for (const FieldDef &f : def.fields)
        if (f.check)
            rules << f.check;
    // A field check therefore runs twice: as a rule when the form is confirmed, and as the field's
    // exit rule.
    session.setRules(rules + def.rules);
    session.setNewRecordDefaults(def.onNewRecord);
    session.setEditStartRule(def.onEdit);
    for (const FieldDef &f : def.fields) {
        // When a field has both a check and an onExit rule, the check runs first, and if it
        // throws, onExit is skipped. When it has only one, that one is the exit rule. When it has
        // neither, no exit rule is set.
        if (f.check && f.onExit)
            session.setExitRule(f.column, [check = f.check, onExit = f.onExit](EditSession &s) {
                check(s);
                onExit(s);
            });
        else if (f.check || f.onExit)
            session.setExitRule(f.column, f.check ? f.check : f.onExit);
        if (f.onChange)
            session.setChangeRule(f.column, f.onChange);
    }
    session.setFailureMessages(def.texts.saveFailed, def.texts.removeFailed);
    session.setNoRecordMessages(def.texts.noRecordToAlter, def.texts.noRecordToRemove);
    // The default of -1 sets no limit on failed changes.
    session.setErrorLimit(def.errorLimit);
    // Forms over coded tables re-read whenever an edit ends, to show the
    // codes the database gave; some re-read only after a save.
    switch (def.refresh) {
    case RefreshPolicy::OnCancel:
        session.setRereadAfterSave(true);
        session.setRereadOnCancel(true);
        break;
    case RefreshPolicy::AfterSave:
        session.setRereadAfterSave(true);
        break;
    // Auto cannot be settled here because it depends on the columns the read query returns;
    // openTable decides it after the query runs.
    case RefreshPolicy::Auto:
    case RefreshPolicy::Never:
        break;
    }
}

void openTable(EditSession &session, const FormDef &def)
{
    session.open(def.readSql);
    // Must follow session.open, since columnIndex looks at the opened result. For example, with
    // Auto, a table with a CODIGO column re-reads after a save and on cancel, and a table without
    // one never re-reads.
    if (def.refresh == RefreshPolicy::Auto && session.table().columnIndex(QStringLiteral("CODIGO")) >= 0) {
        session.setRereadAfterSave(true);
        session.setRereadOnCancel(true);
    }
}

// The caller owns the session. If setUpSession or openTable throws, the unique_ptr frees the
// half-built session.
std::unique_ptr<EditSession> openSession(Database &db, const FormDef &def)
{
    auto session = std::make_unique<EditSession>(db);
    setUpSession(*session, def);
    openTable(*session, def);
    return session;
}

} // namespace xrbqj::ui
