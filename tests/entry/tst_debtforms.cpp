// What the active-debt and public-debt forms add to the pattern: their checks
// in order, the write-off modality rules, the debt type deciding which fields
// apply, the contract/title choice, one balance per debt and date; their
// windows from the main window's menu, and a balance typed in its window
// reaching the initial load's file.

#include "app/frmprincipal.h"
#include "core/datapacket.h"
#include "entry/entryform.h"
#include "entry/frmdividas.h"
#include "generator/generator.h"
#include "generator/layoutregistry.h"
#include "widgets/lookup.h"
#include "windowfixture.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QToolButton>

using namespace xrbqj;
using namespace xrbqj::ui;
using namespace xrbqj::test;

namespace {

using Values = QList<QPair<QString, QVariant>>;

// Sets each pair in list order through setValue, so a later pair for the same column overwrites an
// earlier one. modalityRules relies on this when a row's MODALIDADE replaces the "4" filled from
// kBaixa. A null QVariant as the value blanks the column, as the CODINSC rows do.
void fill(EditSession &s, const Values &values)
{
    for (const auto &v : values)
        s.setValue(v.first, v.second);
}

// The message and field of the FieldError a call throws; empty when none.
template <typename F>
QPair<QString, QString> refusal(F &&call)
{
    // Only FieldError is caught. Any other exception leaves the lambda and fails the test instead
    // of being read as a refusal.
    try {
        call();
    } catch (const FieldError &e) {
        return {e.message(), e.column()};
    }
    // Both strings are empty here, so a data row whose message and column are "" means the call
    // was expected to be accepted.
    return {};
}

// Maps the class name used in the data tables to the factory of its definition; the static hash is
// built once per run. An unlisted name yields an empty std::function, and calling that throws
// std::bad_function_call, so a misspelt row aborts rather than testing another form.
FormDef formNamed(const QString &name)
{
    static const QHash<QString, std::function<FormDef()>> forms{
        {QStringLiteral("TFrmInscDivTrib"), frmInscDivTribDef},   {QStringLiteral("TFrmInscDivNTrib"), frmInscDivNTribDef},
        {QStringLiteral("TFrmBxDivTrib"), frmBxDivTribDef},       {QStringLiteral("TFrmBxDivNTrib"), frmBxDivNTribDef},
        {QStringLiteral("TFrmDividaPublica"), frmDividaPublicaDef}, {QStringLiteral("TFrmDividaSaldo"), frmDividaSaldoDef},
    };
    return forms.value(name)();
}

// The table the form writes to; the tests count its rows after confirm to tell whether the record
// was written.
QString targetOf(const FormDef &d)
{
    return d.targetTable;
}

// Each field with the message that refuses it blank, in the order checked.
struct Check
{
    // The field left blank, and also the column the FieldError must name when this check is the
    // first one to fail.
    QString column;
    // A value that satisfies the check, used when the field is counted as filled.
    QVariant value;
    // The exact text expected when this field is the first blank one.
    QString message;
};
using Checks = QList<Check>;

// Shared by both inscription forms. Its five checks give six checksInOrder rows per form, with
// filled running from 0 to 5.
const Checks kInscricao = {
    {QStringLiteral("EMPRESA"), 1, QStringLiteral("Campo Entidade Obrigatório!!!")},
    {QStringLiteral("DATAINSCRICAO"), QDate(2024, 1, 10), QStringLiteral("Campo Data de Inscrição Obrigatório!!!")},
    {QStringLiteral("ANOREF"), QStringLiteral("2023"), QStringLiteral("Campo Ano de Referência Obrigatório!!!")},
    {QStringLiteral("CODRE"), QStringLiteral("1932.99.00.00"), QStringLiteral("Campo Receita Obrigatório!!!")},
    {QStringLiteral("VALOR"), 150.25, QStringLiteral("Campo Valor Obrigatório!!!")},
};

// Shared by both write-off forms and used as the filled base of modalityRules. Its MODALIDADE "4"
// is the case the modality rows show needs neither a law nor a reason.
const Checks kBaixa = {
    {QStringLiteral("EMPRESA"), 1, QStringLiteral("Campo Entidade Obrigatório!!!")},
    {QStringLiteral("DTINSC"), QDate(2022, 5, 10), QStringLiteral("Campo Data de Inscrição Obrigatório!!!")},
    {QStringLiteral("ANOREF"), QStringLiteral("2021"), QStringLiteral("Campo Ano de Referência Obrigatório!!!")},
    {QStringLiteral("CODRE"), QStringLiteral("1932.99.00.00"), QStringLiteral("Campo Receita Obrigatório!!!")},
    {QStringLiteral("MODALIDADE"), QStringLiteral("4"), QStringLiteral("Campo Modalidade Obrigatório!!!")},
    {QStringLiteral("VLRPRINCIPAL"), 100, QStringLiteral("Campo Vlr.Principal Obrigatório!!!")},
    {QStringLiteral("VLRENCARGOS"), 12.5, QStringLiteral("Campo Vlr.Encargos Obrigatório!!!")},
    {QStringLiteral("DTBAIXA"), QDate(2024, 1, 20), QStringLiteral("Campo Data da Baixa Obrigatório!!!")},
};

// A loan from a bank (type 01) under a title: every check of that type.
const Checks kDividaBanco = {
    {QStringLiteral("EMPRESA"), 1, QStringLiteral("Campo Entidade Obrigatório!!!")},
    {QStringLiteral("TIPO"), QStringLiteral("01"), QStringLiteral("Campo Tipo da Dívida Obrigatório!!!")},
    {QStringLiteral("LEI"), QStringLiteral("1201"), QStringLiteral("Campo \"Lei\" Obrigatório!!!")},
    {QStringLiteral("DTLEI"), QDate(2021, 3, 1), QStringLiteral("Campo \"Data da Lei\" Obrigatório!!!")},
    {QStringLiteral("NUMDOCUMENTO"), QStringLiteral("CT 0451/2021"), QStringLiteral("Campo \"Num.Documento\" Obrigatório!!!")},
    {QStringLiteral("TIPOMOEDA"), QStringLiteral("1"), QStringLiteral("Campo \"Tipo Moeda\" Obrigatório!!!")},
    {QStringLiteral("VALORAUTORIZADO"), 500000, QStringLiteral("Campo \"Valor Autorizado Lei\" Obrigatório!!!")},
    {QStringLiteral("VALORCONTRATADO"), 480000, QStringLiteral("Campo \"Valor Contratado\" Obrigatório!!!")},
    {QStringLiteral("QTDPARCELA"), 120, QStringLiteral("Campo \"Qtd.Parcela\" Obrigatório!!!")},
    {QStringLiteral("VALORPARCELA"), 4000, QStringLiteral("Campo \"Valor Parcela\" Obrigatório!!!")},
    {QStringLiteral("DTPRIMEIRAPARCELA"), QDate(2021, 6, 10), QStringLiteral("Campo \"Data da 1ª Parcela\" Obrigatório!!!")},
    {QStringLiteral("BANCO"), QStringLiteral("104"), QStringLiteral("Campo \"Banco\" Obrigatório!!!")},
    {QStringLiteral("NUMINICIAL"), 1, QStringLiteral("Campo \"Num.Inicial\" Obrigatório!!!")},
    {QStringLiteral("DATAINSC"), QDate(2021, 5, 2), QStringLiteral("Campo \"Data da Inscrição\" Obrigatório!!!")},
};

// The balance checks. These values equal the row oneBalancePerDebtAndDate inserts beforehand,
// which is what makes that test's first confirm a duplicate.
const Checks kSaldo = {
    {QStringLiteral("CODDIVIDA"), 1, QStringLiteral("Campo Dívida Obrigatório!!!")},
    {QStringLiteral("DATAREF"), QDate(2023, 12, 31), QStringLiteral("Campo Data de Referencia Obrigatório!!!")},
    {QStringLiteral("VALOR"), 350000, QStringLiteral("Campo Valor Obrigatório!!!")},
    {QStringLiteral("QTDPARCELA"), 97, QStringLiteral("Campo Quantidade Obrigatório!!!")},
};

// Takes the first count checks as column/value pairs. Count is clamped to the list size, so count
// 0 gives an empty list and any count at or above the size gives all of them; valuesOf(kSaldo, 2)
// gives CODDIVIDA 1 and DATAREF 2023-12-31.
Values valuesOf(const Checks &checks, qsizetype count)
{
    Values out;
    for (qsizetype i = 0; i < count && i < checks.size(); ++i)
        out.append({checks.at(i).column, checks.at(i).value});
    return out;
}

// NORVA's code lists the debt forms look codes up in.
void writeDebtReferences(EntryFixture &fx)
{
    // Writes a two-column list whose columns are named prefix_CODIGO and prefix_DESCRICAO,
    // declared through str with 2 and 100. Each row's description is "ITEM " plus its code, e.g.
    // "ITEM 06".
    auto simple = [&](const QString &file, const QString &prefix, const QStringList &codes) {
        QList<QVariantList> rows;
        for (const QString &c : codes)
            rows.append({c, QStringLiteral("ITEM ") + c});
        fx.writeReference(file, {str(prefix + QStringLiteral("_CODIGO"), 2), str(prefix + QStringLiteral("_DESCRICAO"), 100)}, rows);
    };
    // Code "55", typed in typeFieldInTheWindow, is not in this list, which is why the type lookup
    // opens there; "01", chosen in that lookup, and "11" are listed.
    simple(QStringLiteral("TIPO_DIVIDA_PUBLICA.XML"), QStringLiteral("TDVPB"),
           {QStringLiteral("01"), QStringLiteral("02"), QStringLiteral("06"), QStringLiteral("11"), QStringLiteral("99")});
    simple(QStringLiteral("TIPO_MOEDA.XML"), QStringLiteral("TMO"), {QStringLiteral("1"), QStringLiteral("2")});
    // "9", typed in codeFieldsCheckedOnExit, is absent, so the modality lookup opens; "7" is
    // listed, so chooseInLookup can pick it.
    simple(QStringLiteral("MODALIDADE_BAIXA_DIVIDA_ATIVA.XML"), QStringLiteral("MBDA"),
           {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("7")});
    // The bank list uses three-character codes and its own column names; the test data refers to
    // "104" and "001".
    fx.writeReference(QStringLiteral("BANCO.XML"), {str(QStringLiteral("BCO_CODIGO"), 3), str(QStringLiteral("BCO_NOME"), 60)},
                      {{QStringLiteral("001"), QStringLiteral("BANCO DO BRASIL")}, {QStringLiteral("104"), QStringLiteral("CAIXA")}});
}

// Chooses a code in a lookup window's grid; the window always closes (when
// the code is not listed it is cancelled, which the caller's checks catch).
void chooseInLookup(QDialog *d, const QString &column, const QString &code)
{
    // Scans the lookup's model rows, comparing the text in column with code. The first match is
    // selected in the grid and confirmed through the button, as a user would.
    if (auto *w = qobject_cast<LookupWindow *>(d)) {
        for (int r = 0; r < w->model()->rows(); ++r) {
            if (w->model()->value(r, column).toString() == code) {
                w->grid()->selectRow(r);
                w->confirmButton()->click();
                return;
            }
        }
    }
    // Reached for any dialog that is not a LookupWindow or whose list lacks the code, so a modal
    // handler never leaves a window open.
    d->reject();
}

// The heading text of a lookup window, or an empty string for any other dialog, so a wrong dialog
// shows up as a title mismatch rather than a crash.
QString headingOf(QDialog *d)
{
    auto *w = qobject_cast<LookupWindow *>(d);
    return w ? w->heading()->text() : QString();
}

} // namespace

// Each slot builds its own TestDatabase or EntryFixture, so no data passes from one slot to the
// next. The first group drives an edit session directly, and the second shows real windows and
// feeds them keystrokes and clicks.
class TstDebtForms : public QObject
{
    Q_OBJECT

private slots:
    // Through the edit sessions.
    void checksInOrder_data();
    void checksInOrder();
    void modalityRules_data();
    void modalityRules();
    void processNumberForCourtRevenues_data();
    void processNumberForCourtRevenues();
    void debtTypeDecidesTheFields_data();
    void debtTypeDecidesTheFields();
    void debtTypeChecks_data();
    void debtTypeChecks();
    void contractOrTitle();
    void alterShowsTheFieldsOfTheRow();
    void oneBalancePerDebtAndDate();
    void taxKindStartsAtOne();

    // Through the windows.
    void menuOpensEveryDebtForm();
    void typeFieldInTheWindow();
    void codeFieldsCheckedOnExit();
    void balanceTypedInTheFormReachesTheInitialLoad();
};

// For each form, adds one row per count of filled checks, from 0 up to the full list inclusive.
// kSaldo's four checks give "TFrmDividaSaldo 0" to "TFrmDividaSaldo 4", and the last row of each
// form expects acceptance.
void TstDebtForms::checksInOrder_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<Values>("extra"); // set before the checked fields
    QTest::addColumn<Checks>("checks");
    QTest::addColumn<int>("filled");

    // The extra values hold fields a form needs that the shared list does not check: CODIF for the
    // non-tax inscription and CODINSC for the non-tax write-off.
    auto rows = [](const QString &form, const Values &extra, const Checks &checks) {
        for (int filled = 0; filled <= checks.size(); ++filled)
            QTest::addRow("%s %d", qPrintable(form), filled) << form << extra << checks << filled;
    };
    rows(QStringLiteral("TFrmInscDivTrib"), {}, kInscricao);
    rows(QStringLiteral("TFrmInscDivNTrib"), {{QStringLiteral("CODIF"), 12}}, kInscricao);
    rows(QStringLiteral("TFrmBxDivTrib"), {}, kBaixa);
    rows(QStringLiteral("TFrmBxDivNTrib"), {{QStringLiteral("CODINSC"), 5}}, kBaixa);
    rows(QStringLiteral("TFrmDividaPublica"), {}, kDividaBanco);
    rows(QStringLiteral("TFrmDividaSaldo"), {}, kSaldo);
}

// Fills the first filled fields of the list and confirms, so the refusal must name the check at
// index filled. For kInscricao with filled 2, ANOREF is the first blank, giving "Campo Ano de
// Referência Obrigatório!!!" on column ANOREF. This proves the order of the checks, not just their
// presence.
void TstDebtForms::checksInOrder()
{
    QFETCH(QString, form);
    QFETCH(Values, extra);
    QFETCH(Checks, checks);
    QFETCH(int, filled);
    auto t = TestDatabase::create();
    const FormDef def = formNamed(form);
    auto s = openSession(t->database(), def);
    // Starts a new row; values set before include would have no row to land in.
    s->include();
    fill(*s, extra);
    fill(*s, valuesOf(checks, filled));
    const auto refused = refusal([&] { s->confirm(); });
    if (filled < checks.size()) {
        QCOMPARE(refused.first, checks.at(filled).message);
        QCOMPARE(refused.second, checks.at(filled).column);
        // A refused confirm keeps the session in the edit state, so the user can correct the
        // field.
        QVERIFY(s->isEditing());
    } else {
        QCOMPARE(refused.first, QString());
        QVERIFY(!s->isEditing());
    }
    // Whether confirm throws or succeeds, no transaction may be left open on the database.
    QVERIFY(!t->database().inTransaction());
    // One row is written only when every check passed; a refusal writes nothing.
    QCOMPARE(t->database().scalar(QStringLiteral("SELECT COUNT(*) FROM ") + targetOf(def)).toInt(), filled < checks.size() ? 0 : 1);
}

// The rows encode two rules. LEI_NUMERO is required for modalities 1, 2 and 3 and refused for any
// other. MOTIVO is required for 1, 2, 3 and 7 and refused for any other. Each form gets the same
// ten rows, and an empty message and column mean accepted.
void TstDebtForms::modalityRules_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<Values>("values");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("column");

    const QString lawRequired = QStringLiteral("Campo Lei Obrigatório!!!");
    const QString noLaw = QStringLiteral("Campo Lei não deve ser preenchido quando as Modalidade da Baixa for diferente de 1, 2 e 3!!!");
    const QString reasonRequired = QStringLiteral("Campo Motivo Obrigatório!!!");
    const QString noReason =
        QStringLiteral("Campo Motivo não deve ser preenchido quando a Modalidade da Baixar for diferente de 1, 2, 3 e 7!!!");
    const QString lei = QStringLiteral("LEI_NUMERO");
    const QString motivo = QStringLiteral("MOTIVO");
    // The modality is passed as a string, so the rule compares text rather than numbers.
    auto modal = [](const char *m) { return QPair<QString, QVariant>(QStringLiteral("MODALIDADE"), QString::fromLatin1(m)); };
    const QPair<QString, QVariant> law{lei, 1201};
    const QPair<QString, QVariant> reason{motivo, QStringLiteral("REMISSAO DE PEQUENOS DEBITOS")};

    // Each of the ten rows is added once for the tax form and once for the non-tax form, with the
    // form name leading the row name.
    for (const QString form : {QStringLiteral("TFrmBxDivTrib"), QStringLiteral("TFrmBxDivNTrib")}) {
        const QByteArray f = form.toLatin1();
        QTest::addRow("%s payment", f.data()) << form << Values{modal("4")} << "" << "";
        QTest::addRow("%s payment with a law", f.data()) << form << Values{modal("4"), law} << noLaw << lei;
        QTest::addRow("%s payment with a reason", f.data()) << form << Values{modal("4"), reason} << noReason << motivo;
        QTest::addRow("%s prescription without reason", f.data()) << form << Values{modal("7")} << reasonRequired << motivo;
        QTest::addRow("%s prescription", f.data()) << form << Values{modal("7"), reason} << "" << "";
        QTest::addRow("%s prescription with a law", f.data()) << form << Values{modal("7"), reason, law} << noLaw << lei;
        QTest::addRow("%s remission without law", f.data()) << form << Values{modal("1"), reason} << lawRequired << lei;
        QTest::addRow("%s remission without reason", f.data()) << form << Values{modal("3"), law} << reasonRequired << motivo;
        QTest::addRow("%s remission", f.data()) << form << Values{modal("2"), law, reason} << "" << "";
        // Compared as typed.
        QTest::addRow("%s 01 is not 1", f.data()) << form << Values{modal("01"), law, reason} << noLaw << lei;
    }
    // The inscription is checked after the modality.
    QTest::newRow("non-tax without inscription") << QStringLiteral("TFrmBxDivNTrib")
                                                 << Values{modal("4"), {QStringLiteral("CODINSC"), QVariant()}}
                                                 << "Código da Inscrição da Dívida Obrigatório!!!" << "CODINSC";
    // With both a law and a blank inscription, the law refusal wins. This shows the modality rules
    // run before the CODINSC check.
    QTest::newRow("non-tax without inscription, with a law") << QStringLiteral("TFrmBxDivNTrib")
                                                             << Values{modal("4"), law, {QStringLiteral("CODINSC"), QVariant()}}
                                                             << noLaw << lei;
}

// Starts from a fully filled write-off (modality 4) and, for the non-tax form, a CODINSC, then
// lets the row's values override. "remission without law" sets MODALIDADE 1 and a reason while
// LEI_NUMERO stays unset, so the refusal names LEI_NUMERO.
void TstDebtForms::modalityRules()
{
    QFETCH(QString, form);
    QFETCH(Values, values);
    QFETCH(QString, message);
    QFETCH(QString, column);
    auto t = TestDatabase::create();
    auto s = openSession(t->database(), formNamed(form));
    s->include();
    fill(*s, valuesOf(kBaixa, kBaixa.size()));
    if (form == QLatin1String("TFrmBxDivNTrib"))
        s->setValue(QStringLiteral("CODINSC"), 5);
    fill(*s, values);
    const auto refused = refusal([&] { s->confirm(); });
    QCOMPARE(refused.first, message);
    QCOMPARE(refused.second, column);
    // The row is written only in the accepted cases.
    QCOMPARE(t->database().scalar(QStringLiteral("SELECT COUNT(*) FROM ") + targetOf(formNamed(form))).toInt(), message.isEmpty() ? 1 : 0);
}

// The first two revenue codes need a PROCESSOXRB and the third does not; the message is empty
// where the confirm should pass.
void TstDebtForms::processNumberForCourtRevenues_data()
{
    QTest::addColumn<QString>("receita");
    QTest::addColumn<QVariant>("processo");
    QTest::addColumn<QString>("message");
    const QString required = QStringLiteral("Número do XRB Obrigatório para esta receita!!!");
    QTest::newRow("court fine without process") << "1921.06.51.00" << QVariant() << required;
    QTest::newRow("court debt without process") << "1932.99.51.01" << QVariant() << required;
    QTest::newRow("court fine with process") << "1921.06.51.00" << QVariant(QStringLiteral("00123/2023")) << "";
    QTest::newRow("another revenue without process") << "1932.99.00.00" << QVariant() << "";
}

// Confirms twice on the non-tax inscription. The first time CODIF is still blank, so a missing
// process is reported before the debtor, and when no process is needed the debtor message comes
// out. The second time, with CODIF set, only the process refusal or acceptance remains.
void TstDebtForms::processNumberForCourtRevenues()
{
    QFETCH(QString, receita);
    QFETCH(QVariant, processo);
    QFETCH(QString, message);
    auto t = TestDatabase::create();
    auto s = openSession(t->database(), frmInscDivNTribDef());
    s->include();
    fill(*s, valuesOf(kInscricao, kInscricao.size()));
    // Overrides the CODRE filled from kInscricao and sets the process, which may be null.
    fill(*s, {{QStringLiteral("CODRE"), receita}, {QStringLiteral("PROCESSOXRB"), processo}});
    // The process is checked before the debtor.
    QCOMPARE(refusal([&] { s->confirm(); }).first, message.isEmpty() ? QStringLiteral("Campo Devedor Obrigatório!!!") : message);
    s->setValue(QStringLiteral("CODIF"), 12);
    const auto refused = refusal([&] { s->confirm(); });
    QCOMPARE(refused.first, message);
    if (!message.isEmpty())
        QCOMPARE(refused.second, QStringLiteral("PROCESSOXRB"));
}

// For each type, the fields switched off and the fields emptied on leaving it. The two lists
// differ only by SEQPRECATORIO, which is switched off for every type but 11 without losing its
// value. For "01", OUTRO_TIPO, SEQPRECATORIO and CODIF go off, but only OUTRO_TIPO and CODIF
// become null.
void TstDebtForms::debtTypeDecidesTheFields_data()
{
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<QStringList>("disabled");
    QTest::addColumn<QStringList>("cleared");
    const QString outro = QStringLiteral("OUTRO_TIPO"), seq = QStringLiteral("SEQPRECATORIO"), lei = QStringLiteral("LEI"),
                  dtlei = QStringLiteral("DTLEI"), va = QStringLiteral("VALORAUTORIZADO"), doc = QStringLiteral("NUMDOCUMENTO"),
                  credor = QStringLiteral("CODIF"), banco = QStringLiteral("BANCO");
    // A court order: no law, its sequence instead.
    QTest::newRow("11") << "11" << QStringList{outro, lei, dtlei, va, banco} << QStringList{outro, lei, dtlei, va, banco};
    // The sequence is switched off but keeps its value.
    QTest::newRow("01") << "01" << QStringList{outro, seq, credor} << QStringList{outro, credor};
    // "08" gets the same treatment as "01".
    QTest::newRow("08") << "08" << QStringList{outro, seq, credor} << QStringList{outro, credor};
    QTest::newRow("02") << "02" << QStringList{outro, seq, doc, banco} << QStringList{outro, doc, banco};
    QTest::newRow("06") << "06" << QStringList{outro, seq, credor, banco} << QStringList{outro, credor, banco};
    // Only type 99 leaves OUTRO_TIPO on, since that is where its description is typed.
    QTest::newRow("99") << "99" << QStringList{seq, doc, credor, banco} << QStringList{doc, credor, banco};
    // With no type, the law fields stay on and every other type-dependent field goes off.
    QTest::newRow("empty") << "" << QStringList{outro, seq, doc, credor, banco} << QStringList{outro, doc, credor, banco};
}

// Fills all eight type-dependent fields first, so an emptied field is distinguishable from one
// never typed. It then sets TIPO and calls leave, because the rules apply on leaving the type
// field.
void TstDebtForms::debtTypeDecidesTheFields()
{
    QFETCH(QString, tipo);
    QFETCH(QStringList, disabled);
    QFETCH(QStringList, cleared);
    auto t = TestDatabase::create();
    auto s = openSession(t->database(), frmDividaPublicaDef());
    s->include();
    const Values typed{{QStringLiteral("OUTRO_TIPO"), QStringLiteral("OUTRA")}, {QStringLiteral("SEQPRECATORIO"), 3},
                       {QStringLiteral("LEI"), QStringLiteral("1201")},        {QStringLiteral("DTLEI"), QDate(2021, 3, 1)},
                       {QStringLiteral("VALORAUTORIZADO"), 1000},             {QStringLiteral("NUMDOCUMENTO"), QStringLiteral("D-1")},
                       {QStringLiteral("CODIF"), 10},                         {QStringLiteral("BANCO"), QStringLiteral("001")}};
    fill(*s, typed);
    // The empty row passes a null QVariant rather than an empty string.
    s->setValue(QStringLiteral("TIPO"), tipo.isEmpty() ? QVariant() : QVariant(tipo));
    s->leave(QStringLiteral("TIPO"));
    for (const auto &v : typed) {
        QCOMPARE(s->isFieldEnabled(v.first), !disabled.contains(v.first));
        // Each field must be null exactly when it is listed as cleared, so a value kept or lost by
        // mistake fails here.
        QCOMPARE(s->value(v.first).isNull(), cleared.contains(v.first));
    }
    // The fields that do not depend on the type stay on.
    QVERIFY(s->isFieldEnabled(QStringLiteral("TIPOMOEDA")));
    // The currency and the entity are not governed by the type and stay enabled whatever it is.
    QVERIFY(s->isFieldEnabled(QStringLiteral("EMPRESA")));
}

// common holds the fields every type needs; law adds the three law fields that every type but 11
// requires. The court order rows leave out law and still expect acceptance once their own fields
// are set.
void TstDebtForms::debtTypeChecks_data()
{
    QTest::addColumn<Values>("values");
    QTest::addColumn<QString>("message");
    const Values common{{QStringLiteral("EMPRESA"), 1},
                        {QStringLiteral("TIPOMOEDA"), QStringLiteral("1")},
                        {QStringLiteral("VALORCONTRATADO"), 90000},
                        {QStringLiteral("QTDPARCELA"), 60},
                        {QStringLiteral("VALORPARCELA"), 1500},
                        {QStringLiteral("DTPRIMEIRAPARCELA"), QDate(2024, 2, 1)},
                        {QStringLiteral("NUMINICIAL"), 1},
                        {QStringLiteral("DATAINSC"), QDate(2024, 1, 5)}};
    const Values law{{QStringLiteral("LEI"), QStringLiteral("1201")},
                     {QStringLiteral("DTLEI"), QDate(2021, 3, 1)},
                     {QStringLiteral("VALORAUTORIZADO"), 90000}};
    const QPair<QString, QVariant> court{QStringLiteral("TIPO"), QStringLiteral("11")};
    const QPair<QString, QVariant> document{QStringLiteral("NUMDOCUMENTO"), QStringLiteral("PRC 1/2023")};
    const QPair<QString, QVariant> sequence{QStringLiteral("SEQPRECATORIO"), 4};
    const QPair<QString, QVariant> creditor{QStringLiteral("CODIF"), 12};

    // A court order needs neither law nor authorised amount, but its sequence
    // and its creditor.
    QTest::newRow("11 without sequence") << common + Values{court, document} << "Campo \"Sequência de Inscrição do Precatório\" Obrigatório!!!";
    // With the sequence present, the next court-order check is the creditor.
    QTest::newRow("11 without creditor") << common + Values{court, document, sequence} << "Campo \"Credor\" Obrigatório!!!";
    QTest::newRow("11") << common + Values{court, document, sequence, creditor} << "";
    // Type 99 requires its description in OUTRO_TIPO.
    QTest::newRow("99 without its description") << common + law + Values{{QStringLiteral("TIPO"), QStringLiteral("99")}}
                                                << "Campo \"Outro Tipo da Dívida\" Obrigatório!!!";
    QTest::newRow("99") << common + law + Values{{QStringLiteral("TIPO"), QStringLiteral("99")}, {QStringLiteral("OUTRO_TIPO"), QStringLiteral("ENERGIA")}}
                        << "";
    // Type 02: a creditor, no document, no bank.
    QTest::newRow("02 without creditor") << common + law + Values{{QStringLiteral("TIPO"), QStringLiteral("02")}} << "Campo \"Credor\" Obrigatório!!!";
    // Type 02 passes without a document or a bank, matching the fields it switches off.
    QTest::newRow("02") << common + law + Values{{QStringLiteral("TIPO"), QStringLiteral("02")}, creditor} << "";
    // Type 08 with a document but no bank is refused on BANCO, not on the creditor, which that
    // type switches off.
    QTest::newRow("08 without bank") << common + law + Values{{QStringLiteral("TIPO"), QStringLiteral("08")}, document}
                                     << "Campo \"Banco\" Obrigatório!!!";
}

// Only the message is compared here; the column is covered by the other tests.
void TstDebtForms::debtTypeChecks()
{
    QFETCH(Values, values);
    QFETCH(QString, message);
    auto t = TestDatabase::create();
    auto s = openSession(t->database(), frmDividaPublicaDef());
    s->include();
    fill(*s, values);
    QCOMPARE(refusal([&] { s->confirm(); }).first, message);
    // The debt is written only when the row expects acceptance.
    QCOMPARE(t->database().scalar(QStringLiteral("SELECT COUNT(*) FROM XRBQJ_DIVIDAPUBLICA")).toInt(), message.isEmpty() ? 1 : 0);
}

void TstDebtForms::contractOrTitle()
{
    auto t = TestDatabase::create();
    auto s = openSession(t->database(), frmDividaPublicaDef());
    s->include();
    // A new debt starts as a title: no contract.
    QVERIFY(!s->isFieldEnabled(QStringLiteral("CONTRATO")));
    // kDividaBanco fills a type 01 debt as a title, including NUMINICIAL.
    fill(*s, valuesOf(kDividaBanco, kDividaBanco.size()));
    // Blanks the initial number to show a contract does not need it.
    s->setValue(QStringLiteral("NUMINICIAL"), QVariant());
    s->setValue(QStringLiteral("CONTRATOTITULO"), QStringLiteral("1"));
    // The enabling follows this change notification, raised by hand after setValue as a window
    // would on a user's edit.
    s->changed(QStringLiteral("CONTRATOTITULO"));
    QVERIFY(s->isFieldEnabled(QStringLiteral("CONTRATO")));
    // A contract needs its code, not an initial number.
    QCOMPARE(refusal([&] { s->confirm(); }).first, QStringLiteral("Campo \"Contrato\" Obrigatório!!!"));
    // Setting the contract code without confirming, so the switch back can be seen to empty it.
    s->setValue(QStringLiteral("CONTRATO"), QStringLiteral("0012/23"));
    // Back to a title: the contract goes, the initial number is required.
    s->setValue(QStringLiteral("CONTRATOTITULO"), QVariant());
    s->changed(QStringLiteral("CONTRATOTITULO"));
    QVERIFY(!s->isFieldEnabled(QStringLiteral("CONTRATO")));
    // Going back to a title both disables and empties CONTRATO.
    QVERIFY(s->value(QStringLiteral("CONTRATO")).isNull());
    QCOMPARE(refusal([&] { s->confirm(); }).first, QStringLiteral("Campo \"Num.Inicial\" Obrigatório!!!"));
    s->setValue(QStringLiteral("NUMINICIAL"), 1);
    // Accepted now; the stored row's CONTRATO is null, as the query below checks.
    s->confirm();
    QVERIFY(t->database().scalar(QStringLiteral("SELECT CONTRATO FROM XRBQJ_DIVIDAPUBLICA")).isNull());
}

// The inserted row is a court order (type 11) under a contract. Altering it must set the field
// states from the stored values: CONTRATO and SEQPRECATORIO on, LEI off although it holds "1201".
void TstDebtForms::alterShowsTheFieldsOfTheRow()
{
    auto t = TestDatabase::create();
    t->exec(QStringLiteral("INSERT INTO XRBQJ_DIVIDAPUBLICA (CODIGO, EMPRESA, TIPO, LEI, CONTRATOTITULO, CONTRATO, SEQPRECATORIO) "
                           "VALUES (0, 1, '11', '1201', '1', '0012/23', 4)"));
    auto s = openSession(t->database(), frmDividaPublicaDef());
    s->alter();
    QVERIFY(s->isFieldEnabled(QStringLiteral("CONTRATO")));
    QVERIFY(s->isFieldEnabled(QStringLiteral("SEQPRECATORIO")));
    QVERIFY(!s->isFieldEnabled(QStringLiteral("LEI")));
    // Nothing is emptied until the type is left.
    QCOMPARE(s->value(QStringLiteral("LEI")).toString(), QStringLiteral("1201"));
    // Leaving the type applies the emptying, which clears the stored law.
    s->leave(QStringLiteral("TIPO"));
    QVERIFY(s->value(QStringLiteral("LEI")).isNull());
    // Cancel discards the edit, so the emptied law is not written back.
    s->cancel();
    // Out of the edit state every field is on again.
    QVERIFY(s->isFieldEnabled(QStringLiteral("LEI")));
}

// The inserted balance for debt 1 on 2023-12-31 matches kSaldo exactly. The first confirm is
// therefore refused on CODDIVIDA, with the date written day/month/year in the message.
void TstDebtForms::oneBalancePerDebtAndDate()
{
    auto t = TestDatabase::create();
    t->exec(QStringLiteral("INSERT INTO XRBQJ_DIVIDAPUBLICA (CODIGO, EMPRESA, TIPO) VALUES (1, 1, '01')"));
    t->exec(QStringLiteral("INSERT INTO XRBQJ_DIVIDASALDO (CODDIVIDA, DATAREF, VALOR, QTDPARCELA) VALUES (1, '2023-12-31', 350000, 97)"));
    auto s = openSession(t->database(), frmDividaSaldoDef());
    s->include();
    fill(*s, valuesOf(kSaldo, kSaldo.size()));
    const auto refused = refusal([&] { s->confirm(); });
    QCOMPARE(refused.first, QStringLiteral("Dívida já Cadatrada na data de 31/12/2023!!!"));
    QCOMPARE(refused.second, QStringLiteral("CODDIVIDA"));
    // The same debt on another date is accepted, leaving two balances in the table.
    s->setValue(QStringLiteral("DATAREF"), QDate(2024, 1, 31));
    s->confirm();
    QCOMPARE(s->table().rowCount(), 2);

    // Changing only the amount of a balance is no duplicate.
    s->table().setCurrentRow(s->table().find(QStringLiteral("DATAREF"), QDate(2023, 12, 31)));
    s->alter();
    s->setValue(QStringLiteral("VALOR"), 349000);
    s->confirm();
    QCOMPARE(t->database().scalar(QStringLiteral("SELECT VALOR FROM XRBQJ_DIVIDASALDO WHERE DATAREF = '2023-12-31'")).toDouble(), 349000.0);
    // Moving it onto the other date is.
    s->table().setCurrentRow(s->table().find(QStringLiteral("DATAREF"), QDate(2023, 12, 31)));
    s->alter();
    s->setValue(QStringLiteral("DATAREF"), QDate(2024, 1, 31));
    QCOMPARE(refusal([&] { s->confirm(); }).first, QStringLiteral("Dívida já Cadatrada na data de 31/01/2024!!!"));
    // Cancelling after the refusal leaves both stored rows as they were.
    s->cancel();
    QCOMPARE(t->database().scalar(QStringLiteral("SELECT COUNT(*) FROM XRBQJ_DIVIDASALDO")).toInt(), 2);
}

// Both tax forms start a new row with TIPO "1". Each session is cancelled so nothing is written to
// the shared database.
void TstDebtForms::taxKindStartsAtOne()
{
    auto t = TestDatabase::create();
    for (const FormDef &def : {frmInscDivTribDef(), frmBxDivTribDef()}) {
        auto s = openSession(t->database(), def);
        s->include();
        QCOMPARE(s->value(QStringLiteral("TIPO")).toString(), QStringLiteral("1"));
        s->cancel();
    }
}

// Each entry lists a menu, an item, the expected object name and the expected window title. The
// action must exist and be enabled. The handler presses Incluir and Cancelar inside the shown
// window and then rejects it, so trigger returns.
void TstDebtForms::menuOpensEveryDebtForm()
{
    EntryFixture fx;
    writeDebtReferences(fx);
    // Boxes collects the message texts shown while it exists; its texts() holds the save message
    // in the last test.
    Boxes boxes;
    FrmPrincipalQJ8 main(fx.db());
    const QList<QStringList> entries{
        {"09 - Dívida Ativa", "Inscrição Dívida Tributária", "TFrmInscDivTrib", "Lançamento de Inscrição de Dívida Ativa Tributária"},
        {"09 - Dívida Ativa", "Inscrição Dívida não Tributária", "TFrmInscDivNTrib",
         "Lançamento de Inscrição de Dívida Ativa não Tributária"},
        {"09 - Dívida Ativa", "Baixa da Dívida Ativa Tributária", "TFrmBxDivTrib", "Lançamento de Baixa de Dívida Ativa Tributária"},
        {"09 - Dívida Ativa", "Baixa da Dívida Ativa não Tributária", "TFrmBxDivNTrib", "Lançamento de Baixa de Dívida Ativa não Tributária"},
        {"12 - Dívida Pública", "Inscrição", "TFrmDividaPublica", "Lançamento de Inscrição da Dívida Pública"},
        {"12 - Dívida Pública", "Saldo da Dívida", "TFrmDividaSaldo", "Lançamento de Saldo da Dívida Pública"},
    };
    for (const QStringList &e : entries) {
        QAction *action = main.acaoMenu(e.at(0), e.at(1));
        QVERIFY2(action && action->isEnabled(), qPrintable(e.at(2)));
        QString opened;
        bool included = false;
        bool cancelled = false;
        whenModal([&](QDialog *d) {
            if (auto *form = qobject_cast<EntryForm *>(d)) {
                // Joins the object name and title with '|' so one comparison checks both.
                opened = form->objectName() + QLatin1Char('|') + form->definition().title;
                // Incluir and Cancelar work in the window.
                QTest::mouseClick(form->button(QStringLiteral("RzBitBtn1")), Qt::LeftButton);
                included = form->isEditing();
                QTest::mouseClick(form->button(QStringLiteral("BtnFechar")), Qt::LeftButton);
                cancelled = !form->isEditing();
            }
            // Rejected whatever kind of dialog opened, so trigger returns even when the wrong
            // window appears.
            d->reject();
        });
        action->trigger();
        QCOMPARE(opened, e.at(2) + QLatin1Char('|') + e.at(3));
        QVERIFY(included);
        QVERIFY(cancelled);
    }
    // Opening and using every form showed no message.
    QVERIFY(boxes.list.isEmpty());
}

// The inserted row, a court order under a contract, is the one shown when Incluir is pressed. The
// new row must not inherit its field states: LEI on, SEQPRECATORIO and CONTRATO off, and the title
// radio checked.
void TstDebtForms::typeFieldInTheWindow()
{
    EntryFixture fx;
    writeDebtReferences(fx);
    // The row shown when Incluir is pressed: a court order with its contract.
    fx.testDb().exec(QStringLiteral("INSERT INTO XRBQJ_DIVIDAPUBLICA (CODIGO, EMPRESA, TIPO, CONTRATOTITULO, CONTRATO, SEQPRECATORIO) "
                                    "VALUES (0, 1, '11', '1', '0012/23', 4)"));
    Boxes boxes;
    EntryForm form(fx.db(), frmDividaPublicaDef());
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    QTest::mouseClick(form.button(QStringLiteral("RzBitBtn1")), Qt::LeftButton);
    // The type is the first field; the new row has none, and a title is
    // chosen, so no contract.
    QCOMPARE(QApplication::focusWidget(), form.field(QStringLiteral("TIPO")));
    QVERIFY(form.field(QStringLiteral("LEI"))->isEnabled());
    QVERIFY(!form.field(QStringLiteral("SEQPRECATORIO"))->isEnabled());
    QVERIFY(!form.field(QStringLiteral("CONTRATO"))->isEnabled());
    QVERIFY(!form.fieldButton(QStringLiteral("CONTRATO"))->isEnabled());
    QVERIFY(form.findChild<QRadioButton *>(QStringLiteral("CONTRATOTITULO_2"))->isChecked());
    // Gives the law a value, so its emptying can be seen when the type changes.
    form.setFieldText(QStringLiteral("LEI"), QStringLiteral("1201"));

    // A court order: leaving the type switches the law off and empties it.
    QTest::keyClicks(form.field(QStringLiteral("TIPO")), QStringLiteral("11"));
    QTest::keyClick(form.field(QStringLiteral("TIPO")), Qt::Key_Tab);
    // Waits until the type's exit handling has run after the Tab.
    QTRY_VERIFY(!form.field(QStringLiteral("LEI"))->isEnabled());
    QVERIFY(form.isBlank(QStringLiteral("LEI")));
    QVERIFY(!form.field(QStringLiteral("VALORAUTORIZADO"))->isEnabled());
    QVERIFY(form.field(QStringLiteral("SEQPRECATORIO"))->isEnabled());
    QVERIFY(form.field(QStringLiteral("CODIF"))->isEnabled());
    QVERIFY(!form.field(QStringLiteral("BANCO"))->isEnabled());
    QVERIFY(!form.fieldButton(QStringLiteral("BANCO"))->isEnabled());
    QVERIFY(boxes.list.isEmpty());

    // A type NORVA does not list opens its list; the one chosen applies.
    form.setFieldText(QStringLiteral("TIPO"), QString());
    form.focusField(QStringLiteral("TIPO"));
    QTest::keyClicks(form.field(QStringLiteral("TIPO")), QStringLiteral("55"));
    QString title;
    // Armed before the Tab that opens the lookup. It records the heading and picks "01" from the
    // list.
    whenModal([&](QDialog *d) {
        title = headingOf(d);
        chooseInLookup(d, QStringLiteral("TDVPB_CODIGO"), QStringLiteral("01"));
    });
    QTest::keyClick(form.field(QStringLiteral("TIPO")), Qt::Key_Tab);
    QTRY_COMPARE(form.fieldText(QStringLiteral("TIPO")), QStringLiteral("01"));
    QCOMPARE(title, QStringLiteral("T.I. TIPO DA DÍVIDA PÚBLICA"));
    // Type "01" turns the bank and law on and the creditor off, as in the session rules.
    QTRY_VERIFY(form.field(QStringLiteral("BANCO"))->isEnabled());
    QVERIFY(form.field(QStringLiteral("LEI"))->isEnabled());
    QVERIFY(!form.field(QStringLiteral("CODIF"))->isEnabled());

    // Choosing the contract switches its code on; the title empties it again.
    QTest::mouseClick(form.findChild<QRadioButton *>(QStringLiteral("CONTRATOTITULO_1")), Qt::LeftButton);
    QVERIFY(form.field(QStringLiteral("CONTRATO"))->isEnabled());
    QVERIFY(form.fieldButton(QStringLiteral("CONTRATO"))->isEnabled());
    form.setFieldText(QStringLiteral("CONTRATO"), QStringLiteral("0012/23"));
    // The contract radio stores "1", while the title radio stores an empty value, matching the
    // null title seen in contractOrTitle.
    QCOMPARE(form.fieldText(QStringLiteral("CONTRATOTITULO")), QStringLiteral("1"));
    QTest::mouseClick(form.findChild<QRadioButton *>(QStringLiteral("CONTRATOTITULO_2")), Qt::LeftButton);
    QVERIFY(!form.field(QStringLiteral("CONTRATO"))->isEnabled());
    QVERIFY(form.isBlank(QStringLiteral("CONTRATO")));
    QCOMPARE(form.fieldText(QStringLiteral("CONTRATOTITULO")), QString());

    // Cancelar: the browse state greys everything, the next inclusion starts over.
    QTest::mouseClick(form.button(QStringLiteral("BtnFechar")), Qt::LeftButton);
    // After Cancelar the browse state disables the fields.
    QVERIFY(!form.field(QStringLiteral("LEI"))->isEnabled());
    QTest::mouseClick(form.button(QStringLiteral("RzBitBtn1")), Qt::LeftButton);
    QVERIFY(form.field(QStringLiteral("LEI"))->isEnabled());
    // The next inclusion starts with a blank type.
    QVERIFY(form.isBlank(QStringLiteral("TIPO")));
}

// The RECTAB row and its CONPLA_XRB row put one revenue code in the chart used on exit from CODRE;
// any other code opens the revenue lookup.
void TstDebtForms::codeFieldsCheckedOnExit()
{
    EntryFixture fx;
    writeDebtReferences(fx);
    // A revenue of the court's chart.
    fx.testDb().exec(QStringLiteral("INSERT INTO RECTAB (CODRE, NOMRE, CODRENUMERO) VALUES ('1932.99.00.00', 'OUTRAS RECEITAS', '1932990000')"));
    fx.testDb().exec(QStringLiteral("INSERT INTO CONPLA_XRB (BALCO, TIPO) VALUES ('41932990000', 'A')"));
    Boxes boxes;
    EntryForm form(fx.db(), frmBxDivTribDef());
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    QTest::mouseClick(form.button(QStringLiteral("RzBitBtn1")), Qt::LeftButton);
    // The kind of tax debt starts at its first item.
    QVERIFY(form.findChild<QRadioButton *>(QStringLiteral("TIPO_1"))->isChecked());

    int opened = 0;
    QString title;
    // Watches for a lookup for a while and cancels it.
    auto countLookup = [&](int milliseconds) {
        whenModal([&](QDialog *d) {
            ++opened;
            title = d->objectName();
            d->reject();
        }, QDeadlineTimer(milliseconds));
    };
    // Leaving empty code fields opens no lookup.
    for (const QString &column : {QStringLiteral("CODRE"), QStringLiteral("MODALIDADE")}) {
        // Each watch lasts 200 ms and the wait after the Tab lasts 400 ms, so a lookup that opened
        // would be counted before moving on.
        countLookup(200);
        form.focusField(column);
        QTest::keyClick(form.field(column), Qt::Key_Tab);
        QTest::qWait(400);
    }
    QCOMPARE(opened, 0);

    // A revenue the chart lacks opens the revenue lookup; a listed one does not.
    form.focusField(QStringLiteral("CODRE"));
    QTest::qWait(20);
    // Typed as bare digits; the field shows them grouped with dots, as the check after the lookup
    // shows.
    QTest::keyClicks(form.field(QStringLiteral("CODRE")), QStringLiteral("1112020100"));
    countLookup(3000);
    // The lookup watch is armed for 3 s before this Tab opens it.
    QTest::keyClick(form.field(QStringLiteral("CODRE")), Qt::Key_Tab);
    QTRY_COMPARE(opened, 1);
    // The handler records the dialog's object name, which identifies the revenue lookup.
    QCOMPARE(title, QStringLiteral("TFrmLocReceita"));
    QCOMPARE(form.fieldText(QStringLiteral("CODRE")), QStringLiteral("1112.02.01.00")); // cancelled: as typed
    // The offscreen platform does not give the window back its focus.
    form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form));

    // A code present in the chart leaves the field without a lookup, so the count stays at 1.
    form.setFieldText(QStringLiteral("CODRE"), QStringLiteral("1932.99.00.00"));
    form.focusField(QStringLiteral("CODRE"));
    countLookup(200);
    QTest::keyClick(form.field(QStringLiteral("CODRE")), Qt::Key_Tab);
    QTest::qWait(400);
    QCOMPARE(opened, 1);

    // A modality NORVA does not list opens its list.
    form.focusField(QStringLiteral("MODALIDADE"));
    // "9" is not in the modality list, so leaving the field opens it, and "7" is chosen there.
    QTest::keyClicks(form.field(QStringLiteral("MODALIDADE")), QStringLiteral("9"));
    whenModal([&](QDialog *d) {
        title = headingOf(d);
        chooseInLookup(d, QStringLiteral("MBDA_CODIGO"), QStringLiteral("7"));
    });
    QTest::keyClick(form.field(QStringLiteral("MODALIDADE")), Qt::Key_Tab);
    QTRY_COMPARE(form.fieldText(QStringLiteral("MODALIDADE")), QStringLiteral("7"));
    QCOMPARE(title, QStringLiteral("T.I. MODALIDADE BAIXA"));
    // None of these exits raised a message.
    QVERIFY(boxes.list.isEmpty());
}

// Inserts a debt with CODIGO 0 and then reads the code back, so the test uses whatever code the
// row actually holds.
void TstDebtForms::balanceTypedInTheFormReachesTheInitialLoad()
{
    EntryFixture fx;
    fx.testDb().exec(QStringLiteral("INSERT INTO XRBQJ_DIVIDAPUBLICA (CODIGO, EMPRESA, TIPO, LEI, DTLEI, DATAINSC) "
                                    "VALUES (0, 1, '01', '1201', '2021-03-01', '2021-05-02')"));
    const int divida = fx.db().scalar(QStringLiteral("SELECT CODIGO FROM XRBQJ_DIVIDAPUBLICA")).toInt();

    // The balance at the end of the year before, typed into its window.
    {
        // The window lives only in this block, so it and its message capture are gone before the
        // generator runs.
        Boxes boxes;
        EntryForm form(fx.db(), frmDividaSaldoDef());
        form.show();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        QTest::mouseClick(form.button(QStringLiteral("RzBitBtn1")), Qt::LeftButton);
        QTest::keyClicks(form.field(QStringLiteral("CODDIVIDA")), QString::number(divida));
        QTest::keyClick(form.field(QStringLiteral("CODDIVIDA")), Qt::Key_Tab);
        // Waits for the Tab from CODDIVIDA to move the focus to DATAREF before typing the date.
        QTRY_COMPARE(QApplication::focusWidget(), form.field(QStringLiteral("DATAREF")));
        QTest::qWait(20);
        // The date is typed as digits only, day, month and year.
        QTest::keyClicks(form.field(QStringLiteral("DATAREF")), QStringLiteral("31122023"));
        QTest::keyClick(form.field(QStringLiteral("DATAREF")), Qt::Key_Tab);
        // The amount is typed with a comma; the file must hold "350000.75".
        QTest::keyClicks(form.field(QStringLiteral("VALOR")), QStringLiteral("350000,75"));
        QTest::keyClick(form.field(QStringLiteral("VALOR")), Qt::Key_Tab);
        QTest::keyClicks(form.field(QStringLiteral("QTDPARCELA")), QStringLiteral("97"));
        QTest::mouseClick(form.button(QStringLiteral("BtnConfirma")), Qt::LeftButton);
        // Exactly one message, the save confirmation, was shown.
        QCOMPARE(boxes.texts(), QStringList{QStringLiteral("Registro Gravado com Sucesso!!!")});
        QCOMPARE(form.model()->rowCount(), 1);
    }

    // The next delivery that carries the balances: the initial load.
    const generator::IsolatedRegistry only({QStringLiteral("DIVIDA_PUBLICA"), QStringLiteral("DIVIDA_PUBLICA_SALDO")});
    QTemporaryDir out;
    generator::Options o;
    o.entidade = QStringLiteral("0001 - PREFEITURA MUNICIPAL");
    o.pastaSaida = out.path();
    // With the initial load on, the files are written under CARGA_INICIAL in the output folder.
    o.cargaInicial = true;
    generator::Generator g;
    g.run(fx.db(), o);
    const QString file = QDir(out.path()).filePath(QStringLiteral("CARGA_INICIAL/DIVIDA_PUBLICA_SALDO.XML"));
    QVERIFY(QFile::exists(file));
    const PacketTable saldo = readPacket(file);
    QCOMPARE(saldo.rowCount(), 1);
    // The balance row carries the debt's code in DVPB_NumSequencial.
    QCOMPARE(saldo.text(0, QStringLiteral("DVPB_NumSequencial")), QString::number(divida));
    QCOMPARE(saldo.text(0, QStringLiteral("DVPBS_Saldo")), QStringLiteral("350000.75"));
    QCOMPARE(saldo.text(0, QStringLiteral("DVPBS_QtdeParcelasRestantes")), QStringLiteral("97"));
    // Every DIVIDA_PUBLICA file produced, the debt and its balance, must hold exactly one row.
    for (const generator::FileResult &f : g.files())
        if (f.fileName.startsWith(QLatin1String("DIVIDA_PUBLICA")))
            QCOMPARE(f.count, 1);
}

// Creates the application object that the window tests need and runs every slot.
QTEST_MAIN(TstDebtForms)
#include "tst_debtforms.moc"
