// The manual-entry form pattern, driven through the law form and through a
// form declared here (a declaration is all a new form needs).

#include "entry/entryform.h"
#include "entry/frmleilrf.h"
#include "widgets/formregistry.h"
#include "widgets/lookup.h"
#include "widgets/modes.h"
#include "windowfixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QTableView>
#include <QToolButton>

using namespace xrbqj;
using namespace xrbqj::ui;
using namespace xrbqj::test;

namespace {

using Values = QList<QPair<QString, QString>>;

// Types each (field, text) pair through setFieldText in list order, so a later pair overwrites an
// earlier one for the same field. requiredFieldsInOrder relies on this: the row "changes a law:
// its number" types six kLei values, including LEI_ALTERA "N", and then its extra list sets
// LEI_ALTERA to "S".
void fill(EntryForm &form, const Values &values)
{
    for (const auto &v : values)
        form.setFieldText(v.first, v.second);
}

// A complete law row, listed in the order the law form checks its required fields.
// requiredFieldsInOrder types only the first "filled" entries. For example, with 3 typed (EMPRESA,
// LEI_NUMERO, ESFERA), the first missing field is NATUREZA. Reordering these pairs changes which
// message each data row must expect. LEI_ALTERA is "N", so the changed-law fields stay out of the
// check.
const Values kLei = {
    {QStringLiteral("EMPRESA"), QStringLiteral("1")},
    {QStringLiteral("LEI_NUMERO"), QStringLiteral("1234")},
    {QStringLiteral("ESFERA"), QStringLiteral("3-Municipal")},
    {QStringLiteral("NATUREZA"), QStringLiteral("5-LOA")},
    {QStringLiteral("DATAAPROVACAO"), QStringLiteral("10/12/2023")},
    {QStringLiteral("LEI_ALTERA"), QStringLiteral("N")},
};

// A form no other code knows: council members, with a masked CPF, dates,
// drop-downs and radio buttons.
FormDef membroDef()
{
    FormDef d;
    // The class name becomes the window's objectName, and the title becomes the text of the
    // TitleBand label; declarationAloneMakesTheWindow checks both.
    d.className = QStringLiteral("TFrmTesteMembro");
    d.title = QStringLiteral("Membros de Teste");
    d.readSql = QStringLiteral("SELECT * FROM XRBQJ_CONSMEMBRO");
    // Each entry yields one control of its kind under its caption. The two-item combo has count 2,
    // and the CPF edit carries masks::cpf as its input mask. The two radio options are the only
    // QRadioButtons in the window. No maximum length is declared here; NOME's limit of 50 comes
    // from the table.
    d.fields << entityField()
             << comboField(QStringLiteral("TIPO_CONSELHO"), QStringLiteral("Tipo"), {QStringLiteral("01-Educação"), QStringLiteral("02-Saúde")})
             << comboField(QStringLiteral("NATUREZA"), QStringLiteral("Natureza"), {QStringLiteral("01-Consultivo")})
             << dateField(QStringLiteral("DATAINICIO"), QStringLiteral("Início"))
             << textField(QStringLiteral("NUMDOCUMENTO"), QStringLiteral("Documento")).digits()
             << maskedField(QStringLiteral("CPF"), QStringLiteral("CPF"), masks::cpf)
             << textField(QStringLiteral("NOME"), QStringLiteral("Nome")).upper().spanning(2)
             << radioField(QStringLiteral("TIPODOCUMENTO"), QStringLiteral("Ato"), {QStringLiteral("1-Decreto"), QStringLiteral("2-Portaria")}).spanning(2);
    // Only these two columns appear in the grid, headed by the second string of each pair. The
    // test reads header 1 as "Nome" and a column count of 2.
    d.grid = {{QStringLiteral("CPF"), QStringLiteral("CPF")}, {QStringLiteral("NOME"), QStringLiteral("Nome")}};
    // Required fields are checked in this order, and each failure stops at its own message.
    // Because EMPRESA comes first, an empty include followed by confirm reports the entity.
    // maskedFieldsStoreTheirLiterals fills EMPRESA and DATAINICIO so that the CPF message is the
    // one reached.
    d.required = {
        {QStringLiteral("EMPRESA"), QStringLiteral("Campo Entidade Obrigatório!!!"), {}},
        {QStringLiteral("DATAINICIO"), QStringLiteral("Campo Data Início Obrigatório!!!"), {}},
        {QStringLiteral("CPF"), QStringLiteral("Campo CPF Obrigatório!!!"), {}},
    };
    return d;
}

// Laws whose "changed law" field applies only when the law changes another:
// set on entering the edit state and whenever the user picks "Altera Lei".
FormDef alteraDef()
{
    // Enables LEI_NUMEROALT only when LEI_ALTERA reads exactly "S"; a blank or "N" turns it off.
    // The clear flag empties the number only while switching it off. A user's pick of "N"
    // therefore erases the old number, while entering the edit state keeps the stored one.
    // Example: Alterar on the stored row S/5 enables the field with 5; picking N blanks it, and
    // the save writes NULL.
    const auto applies = [](EditSession &s, bool clear) {
        const bool on = s.text(QStringLiteral("LEI_ALTERA")) == QLatin1String("S");
        s.setFieldEnabled(QStringLiteral("LEI_NUMEROALT"), on);
        if (!on && clear)
            s.setValue(QStringLiteral("LEI_NUMEROALT"), QVariant());
    };
    FormDef d;
    d.className = QStringLiteral("TFrmTesteAltera");
    d.readSql = QStringLiteral("SELECT * FROM XRBQJ_LEI");
    // withBlank lets the combo start with nothing chosen, which the Incluir case relies on.
    // whenChanged fires on the user's own pick, such as a Key_Down, but not when setFieldText
    // shows a value. So applies(s, true) clears the number only on a real choice.
    d.fields << entityField() << textField(QStringLiteral("LEI_NUMERO"), QStringLiteral("Lei")).digits()
             << comboField(QStringLiteral("LEI_ALTERA"), QStringLiteral("Altera Lei"), {QStringLiteral("S"), QStringLiteral("N")})
                    .withBlank()
                    .whenChanged([applies](EditSession &s) { applies(s, true); })
             << textField(QStringLiteral("LEI_NUMEROALT"), QStringLiteral("Lei Alterada")).digits();
    // Runs on entering the edit state through both Incluir and Alterar. It never clears, so
    // Alterar keeps the stored number while still locking or unlocking the field.
    d.onEdit = [applies](EditSession &s) { applies(s, false); };
    return d;
}

} // namespace

// Each private slot is one QtTest case, and each *_data slot feeds rows to the slot of the same
// name. Every case builds its own EntryFixture and Boxes, so no database rows or recorded messages
// carry over between cases. Boxes records every message the form raises, and its answer member
// replies to questions.
class TstEntryForm : public QObject
{
    Q_OBJECT

private slots:
    void statesFollowTheButtons();
    void requiredFieldsInOrder_data();
    void requiredFieldsInOrder();
    void saveShowsTheStoredRow();
    void databaseFailureKeepsTheEditState();
    void emptyTable_data();
    void emptyTable();
    void deleteAsksFirst();
    void unknownEntityOpensTheLookup_data();
    void unknownEntityOpensTheLookup();
    void enterAndArrowsMoveTheFocus();
    void declarationAloneMakesTheWindow();
    void maskedFieldsStoreTheirLiterals();
    void formsAreRegistered();
    void referenceCodeField();
    void messagesComeOneAtATime();
    void rulesSwitchFieldsAsTheUserChooses();
};

void TstEntryForm::statesFollowTheButtons()
{
    // The fixture supplies the database the form reads, and the case tests only button and panel
    // states, so no Boxes answer is set.
    EntryFixture fx;
    Boxes boxes;
    EntryForm form(fx.db(), frmLeiManualDef());
    form.show();

    // Buttons are found by object name. The QVERIFY below ends the case before any null pointer is
    // dereferenced.
    auto *incluir = form.button(QStringLiteral("RzBitBtn1"));
    auto *confirma = form.button(QStringLiteral("BtnConfirma"));
    auto *fechar = form.button(QStringLiteral("BtnFechar"));
    auto *importar = form.button(QStringLiteral("RzBitBtn2"));
    QVERIFY(incluir && confirma && fechar && importar);
    QCOMPARE(form.windowTitle(), QStringLiteral("XRB - QJ"));

    // Browse: inputs locked, grid and top buttons usable, Confirmar off.
    QVERIFY(!confirma->isEnabled());
    QVERIFY(incluir->isEnabled() && importar->isEnabled() && fechar->isEnabled());
    QVERIFY(!form.field(QStringLiteral("EMPRESA"))->isEnabled());
    QVERIFY(!form.fieldButton(QStringLiteral("EMPRESA"))->isEnabled());
    QVERIFY(form.grid()->isEnabled());

    // include() enters the edit state with operation 'I' and appends one row. On the fresh, empty
    // table that gives a row count of 1. Confirmar turns on, Fechar's caption becomes Cancela&r,
    // and Incluir, the other top button and the grid are locked.
    form.include();
    QVERIFY(form.isEditing());
    QCOMPARE(form.operation(), QLatin1Char('I'));
    QVERIFY(confirma->isEnabled() && fechar->isEnabled());
    QCOMPARE(fechar->text(), QStringLiteral("Cancela&r"));
    QVERIFY(!incluir->isEnabled() && !importar->isEnabled());
    QVERIFY(!form.grid()->isEnabled());
    QVERIFY(form.field(QStringLiteral("EMPRESA"))->isEnabled());
    QCOMPARE(form.table().rowCount(), 1);

    // Cancelar drops the appended row and returns to browse.
    fechar->click();
    QVERIFY(!form.isEditing());
    QCOMPARE(fechar->text(), QStringLiteral("Fecha&r"));
    QCOMPARE(form.table().rowCount(), 0);
    QVERIFY(!confirma->isEnabled());
    QVERIFY(form.isVisible());
    QVERIFY(boxes.list.isEmpty());

    // Fechar in browse closes the window.
    fechar->click();
    QVERIFY(!form.isVisible());
}

void TstEntryForm::requiredFieldsInOrder_data()
{
    // "filled" is the number of kLei pairs typed. "extra" is typed afterwards and may overwrite
    // them. "message" and "focus" name the single warning expected and the field that must then
    // hold the focus.
    QTest::addColumn<int>("filled"); // how many of kLei's values are typed
    QTest::addColumn<Values>("extra");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("focus");

    QTest::newRow("nothing") << 0 << Values{} << "Campo Entidade Obrigatório!!!" << "EMPRESA";
    // Two spaces in EMPRESA count as blank, so the entity message still comes first.
    QTest::newRow("spaces count as blank") << 0 << Values{{QStringLiteral("EMPRESA"), QStringLiteral("  ")}}
                                           << "Campo Entidade Obrigatório!!!" << "EMPRESA";
    QTest::newRow("entity") << 1 << Values{} << "Campo Lei Obrigatório!!!" << "LEI_NUMERO";
    QTest::newRow("law") << 2 << Values{} << "Campo Esfera Obrigatório!!!" << "ESFERA";
    QTest::newRow("sphere") << 3 << Values{} << "Campo Natureza Obrigatório!!!" << "NATUREZA";
    // A date holding only its mask's separators counts as blank. The first four kLei values are
    // typed, and the date is the next field checked.
    QTest::newRow("date with separators only") << 4 << Values{{QStringLiteral("DATAAPROVACAO"), QStringLiteral("  /  /    ")}}
                                               << "Campo Data de Aprovação Obrigatório!!!" << "DATAAPROVACAO";
    QTest::newRow("date") << 5 << Values{} << "Campo Altera Lei Obrigatório!!!" << "LEI_ALTERA";
    // Turning LEI_ALTERA to "S" makes LEI_NUMEROALT required. The next row types 77 there and
    // reaches LEI_TIPOALTERA, so both changed-law fields are checked only in this case.
    QTest::newRow("changes a law: its number") << 6 << Values{{QStringLiteral("LEI_ALTERA"), QStringLiteral("S")}}
                                               << "Campo Lei Alterada Obrigatório!!!" << "LEI_NUMEROALT";
    QTest::newRow("changes a law: the kind of change")
        << 6 << Values{{QStringLiteral("LEI_ALTERA"), QStringLiteral("S")}, {QStringLiteral("LEI_NUMEROALT"), QStringLiteral("77")}}
        << "Campo Tipo de Alteração Obrigatório!!!" << "LEI_TIPOALTERA";
}

void TstEntryForm::requiredFieldsInOrder()
{
    QFETCH(int, filled);
    QFETCH(Values, extra);
    QFETCH(QString, message);
    QFETCH(QString, focus);

    EntryFixture fx;
    Boxes boxes;
    EntryForm form(fx.db(), frmLeiManualDef());
    form.show();
    // The window must be active before focus checks mean anything; QApplication::focusWidget is
    // null for an inactive window.
    QVERIFY(QTest::qWaitForWindowActive(&form));
    form.include();
    fill(form, kLei.mid(0, filled));
    fill(form, extra);
    // Focus is moved away first, so the check below proves that confirm moved it to the missing
    // field.
    form.focusField(QStringLiteral("LEI_VEICCOMUNICACAO"));

    // A refused confirm shows exactly one warning and stays in the edit state. It leaves no
    // transaction open and writes no row.
    QVERIFY(!form.confirm());
    QCOMPARE(boxes.texts(), QStringList{message});
    QCOMPARE(boxes.list.first().kind, Message::Aviso);
    QCOMPARE(QApplication::focusWidget(), form.field(focus));
    QVERIFY(form.isEditing());
    QVERIFY(!fx.db().inTransaction());
    QCOMPARE(fx.count(QStringLiteral("SELECT COUNT(*) FROM XRBQJ_LEI")), 0);
}

void TstEntryForm::saveShowsTheStoredRow()
{
    EntryFixture fx;
    Boxes boxes;
    EntryForm form(fx.db(), frmLeiManualDef());
    // The form is never shown; including, typing and saving work on a hidden window.
    form.include();
    fill(form, kLei);
    form.setFieldText(QStringLiteral("LEI_VEICCOMUNICACAO"), QStringLiteral("Diário Oficial"));
    QVERIFY(form.confirm());
    QCOMPARE(boxes.texts(), QStringList{QStringLiteral("Registro Gravado com Sucesso!!!")});
    QCOMPARE(boxes.list.first().kind, Message::Informacao);
    QVERIFY(!form.isEditing());
    QVERIFY(!fx.db().inTransaction());

    QSqlQuery q = fx.db().query(QStringLiteral(
        "SELECT EMPRESA, LEI_NUMERO, ESFERA, NATUREZA, DATAAPROVACAO, LEI_ALTERA, LEI_VEICCOMUNICACAO FROM XRBQJ_LEI"));
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toInt(), 1);
    QCOMPARE(q.value(1).toInt(), 1234);
    QCOMPARE(q.value(2).toString(), QStringLiteral("3-Municipal"));
    QCOMPARE(q.value(3).toString(), QStringLiteral("5-LOA"));
    // The date typed as 10/12/2023 (day first) is stored as QDate(2023, 12, 10).
    QCOMPARE(q.value(4).toDate(), QDate(2023, 12, 10));
    QCOMPARE(q.value(5).toString(), QStringLiteral("N"));
    QCOMPARE(q.value(6).toString(), QStringLiteral("Diário Oficial"));
    // Exactly one row was written.
    QVERIFY(!q.next());

    // The grid shows it and the panel shows the current row.
    QCOMPARE(form.model()->rowCount(), 1);
    // After the save the grid reloads. Its fifth column shows the date back in the same dd/MM/yyyy
    // text, and the panel fields show the saved row.
    QCOMPARE(form.model()->index(0, 4).data().toString(), QStringLiteral("10/12/2023"));
    QCOMPARE(form.fieldText(QStringLiteral("NATUREZA")), QStringLiteral("5-LOA"));
    QCOMPARE(form.fieldText(QStringLiteral("DATAAPROVACAO")), QStringLiteral("10/12/2023"));
}

void TstEntryForm::databaseFailureKeepsTheEditState()
{
    EntryFixture fx;
    // The database refuses hearings of 1999.
    fx.testDb().execScript(QStringLiteral(
        "CREATE EXCEPTION E_TESTE 'recusado';\n"
        "SET TERM ^ ;\n"
        "CREATE TRIGGER T_TESTE FOR XRBQJ_LRF_AUDIENCIA BEFORE INSERT AS BEGIN "
        "IF (NEW.LRFAP_EXERCICIO = '1999') THEN EXCEPTION E_TESTE; END^\n"
        "SET TERM ; ^\n"));
    Boxes boxes;
    EntryForm form(fx.db(), frmAudienciaDef());
    form.include();
    fill(form, {{QStringLiteral("EMPRESA"), QStringLiteral("1")},
                {QStringLiteral("LRFAP_EXERCICIO"), QStringLiteral("1999")},
                {QStringLiteral("LRFAP_DATA"), QStringLiteral("15/05/2024")},
                {QStringLiteral("LRFAP_QUADRIMESTRE"), QStringLiteral("1")}});

    // A database refusal shows one Erro box and rolls the transaction back. The form stays editing
    // with Confirmar on and the typed values kept, so the user can correct and retry.
    QVERIFY(!form.confirm());
    QCOMPARE(boxes.texts(), QStringList{QStringLiteral("Erro ao Gravar o Regitro!!!")});
    QCOMPARE(boxes.list.first().kind, Message::Erro);
    QVERIFY(form.isEditing());
    QVERIFY(form.button(QStringLiteral("BtnConfirma"))->isEnabled());
    QVERIFY(!fx.db().inTransaction());
    QCOMPARE(form.fieldText(QStringLiteral("LRFAP_EXERCICIO")), QStringLiteral("1999"));
    QCOMPARE(fx.count(QStringLiteral("SELECT COUNT(*) FROM XRBQJ_LRF_AUDIENCIA")), 0);

    // Corrected and confirmed again: one row, saved once.
    boxes.clear();
    // Retrying after the correction stores exactly one row. The failed attempt left nothing behind
    // to be written a second time.
    form.setFieldText(QStringLiteral("LRFAP_EXERCICIO"), QStringLiteral("2024"));
    QVERIFY(form.confirm());
    QCOMPARE(boxes.texts(), QStringList{QStringLiteral("Registro Gravado com Sucesso!!!")});
    QCOMPARE(fx.count(QStringLiteral("SELECT COUNT(*) FROM XRBQJ_LRF_AUDIENCIA WHERE LRFAP_EXERCICIO = '2024'")), 1);
    QCOMPARE(form.table().rowCount(), 1);

    // A failure then Cancelar: the typed row is dropped, nothing stays pending.
    boxes.clear();
    // A second failure followed by cancel drops the typed row. The grid returns to the one stored
    // row with no pending changes, and the database still holds one row.
    form.include();
    fill(form, {{QStringLiteral("EMPRESA"), QStringLiteral("2")},
                {QStringLiteral("LRFAP_EXERCICIO"), QStringLiteral("1999")},
                {QStringLiteral("LRFAP_DATA"), QStringLiteral("16/05/2024")},
                {QStringLiteral("LRFAP_QUADRIMESTRE"), QStringLiteral("2")}});
    QVERIFY(!form.confirm());
    form.cancel();
    QVERIFY(!form.isEditing());
    QCOMPARE(form.table().rowCount(), 1);
    QVERIFY(!form.table().hasPendingChanges());
    QCOMPARE(fx.count(QStringLiteral("SELECT COUNT(*) FROM XRBQJ_LRF_AUDIENCIA")), 1);

    // A form that asks for it also shows the database's reason, translated, first.
    FormDef translated = frmAudienciaDef();
    // With translateErrors set, the failed confirm shows at least two boxes. The first one differs
    // from the generic error, which still comes last.
    translated.translateErrors = true;
    EntryForm other(fx.db(), translated);
    other.include();
    fill(other, {{QStringLiteral("EMPRESA"), QStringLiteral("2")},
                 {QStringLiteral("LRFAP_EXERCICIO"), QStringLiteral("1999")},
                 {QStringLiteral("LRFAP_DATA"), QStringLiteral("16/05/2024")},
                 {QStringLiteral("LRFAP_QUADRIMESTRE"), QStringLiteral("2")}});
    boxes.clear();
    QVERIFY(!other.confirm());
    QVERIFY(boxes.list.size() >= 2);
    QVERIFY(boxes.texts().first() != boxes.last());
    QCOMPARE(boxes.last(), QStringLiteral("Erro ao Gravar o Regitro!!!"));
}

void TstEntryForm::emptyTable_data()
{
    // Each row names a button by object name and gives the information message it must show when
    // the table has no rows.
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("message");
    QTest::newRow("Alterar") << "RzBitBtn4" << "Não existem registros para alterar!!!";
    QTest::newRow("Excluir") << "RzBitBtn3" << "Não existem registros para excluir!!!";
}

void TstEntryForm::emptyTable()
{
    QFETCH(QString, button);
    QFETCH(QString, message);
    EntryFixture fx;
    Boxes boxes;
    // The expected messages hold only while the form's table is empty. The click must give one
    // Informacao box and never enter the edit state or open a transaction.
    EntryForm form(fx.db(), frmAnexoDef());
    form.button(button)->click();
    QCOMPARE(boxes.texts(), QStringList{message});
    QCOMPARE(boxes.list.first().kind, Message::Informacao);
    QVERIFY(!form.isEditing());
    QVERIFY(!fx.db().inTransaction());
}

void TstEntryForm::deleteAsksFirst()
{
    EntryFixture fx;
    // Two rows are seeded behind the form's back, with quadrimestres 1 and 2. The form reads both
    // when it is built.
    fx.testDb().exec(QStringLiteral("INSERT INTO XRBQJ_LRF_AUDIENCIA (EMPRESA, LRFAP_DATA, LRFAP_EXERCICIO, LRFAP_QUADRIMESTRE) "
                                    "VALUES (1, '2024-01-10', '2024', '1')"));
    fx.testDb().exec(QStringLiteral("INSERT INTO XRBQJ_LRF_AUDIENCIA (EMPRESA, LRFAP_DATA, LRFAP_EXERCICIO, LRFAP_QUADRIMESTRE) "
                                    "VALUES (1, '2024-05-10', '2024', '2')"));
    Boxes boxes;
    EntryForm form(fx.db(), frmAudienciaDef());
    QCOMPARE(form.table().rowCount(), 2);
    // Selecting grid row 1 moves the table's current row and refreshes the panel to quadrimestre
    // 2. That is the row remove() will act on.
    form.grid()->selectRow(1);
    QCOMPARE(form.table().currentRow(), 1);
    QCOMPARE(form.fieldText(QStringLiteral("LRFAP_QUADRIMESTRE")), QStringLiteral("2"));

    // Answering no to the Pergunta box deletes nothing; only the question is shown.
    boxes.answer = false;
    form.remove();
    QCOMPARE(boxes.texts(), QStringList{QStringLiteral("Deseja realmente Excluir o Registro?")});
    QCOMPARE(boxes.list.first().kind, Message::Pergunta);
    QCOMPARE(fx.count(QStringLiteral("SELECT COUNT(*) FROM XRBQJ_LRF_AUDIENCIA")), 2);

    boxes.clear();
    // Answering yes shows the question and then the success message. The row left has quadrimestre
    // 1, which proves the selected row was the one deleted.
    boxes.answer = true;
    form.remove();
    QCOMPARE(boxes.texts(), (QStringList{QStringLiteral("Deseja realmente Excluir o Registro?"),
                                         QStringLiteral("Registro Excluído com Sucesso!!!")}));
    QCOMPARE(fx.count(QStringLiteral("SELECT COUNT(*) FROM XRBQJ_LRF_AUDIENCIA")), 1);
    QCOMPARE(fx.count(QStringLiteral("SELECT COUNT(*) FROM XRBQJ_LRF_AUDIENCIA WHERE LRFAP_QUADRIMESTRE = '1'")), 1);
    QCOMPARE(form.table().rowCount(), 1);
    QVERIFY(!fx.db().inTransaction());

    // A row another session deleted meanwhile: the delete fails and the row
    // comes back to the grid.
    fx.testDb().exec(QStringLiteral("DELETE FROM XRBQJ_LRF_AUDIENCIA"));
    boxes.clear();
    form.remove();
    QCOMPARE(boxes.last(), QStringLiteral("Erro ao Excluir o Regitro!!!"));
    QCOMPARE(form.table().rowCount(), 1);
    QVERIFY(!form.table().hasPendingChanges());
}

void TstEntryForm::unknownEntityOpensTheLookup_data()
{
    // "choose" decides whether the lookup dialog accepts row 1 or is rejected. "expected" is the
    // code left in EMPRESA afterwards.
    QTest::addColumn<bool>("choose");
    QTest::addColumn<QString>("expected");
    QTest::newRow("a row chosen replaces the code") << true << "2";
    QTest::newRow("cancelled keeps the unknown code") << false << "99";
}

void TstEntryForm::unknownEntityOpensTheLookup()
{
    QFETCH(bool, choose);
    QFETCH(QString, expected);
    EntryFixture fx;
    Boxes boxes;
    EntryForm form(fx.db(), frmLeiManualDef());
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    form.include();
    // include() puts the focus on the entity field first.
    QCOMPARE(QApplication::focusWidget(), form.field(QStringLiteral("EMPRESA")));

    // A known code opens nothing.
    QTest::keyClicks(form.field(QStringLiteral("EMPRESA")), QStringLiteral("1"));
    QTest::keyClick(form.field(QStringLiteral("EMPRESA")), Qt::Key_Tab);
    QTest::qWait(50);
    QCOMPARE(QApplication::focusWidget(), form.field(QStringLiteral("ESFERA")));

    QString opened;
    int rows = 0;
    // Handles the next modal dialog. It records its name and title and counts its grid rows (2
    // entities). It then either selects row 1, giving code "2", and accepts, or rejects, leaving
    // the typed "99".
    whenModal([&](QDialog *d) {
        opened = d->objectName() + QLatin1Char('|') + d->windowTitle();
        auto *grid = d->findChild<QTableView *>(QStringLiteral("DBGrid1"));
        rows = grid->model()->rowCount();
        if (choose) {
            grid->selectRow(1);
            d->accept();
        } else {
            d->reject();
        }
    });
    // The field is emptied first, so the typed "99" does not append to the earlier "1".
    form.setFieldText(QStringLiteral("EMPRESA"), QString());
    form.focusField(QStringLiteral("EMPRESA"));
    QTest::keyClicks(form.field(QStringLiteral("EMPRESA")), QStringLiteral("99"));
    QTest::keyClick(form.field(QStringLiteral("EMPRESA")), Qt::Key_Tab);
    // QTRY_ polls, because the lookup may open after the Tab key event has returned.
    QTRY_VERIFY(!opened.isEmpty());
    QCOMPARE(opened, QStringLiteral("TFrmLocEmpresa|Pesquisa Entidades"));
    QCOMPARE(rows, 2);
    QTRY_COMPARE(form.fieldText(QStringLiteral("EMPRESA")), expected);
    // An unknown code produces no message box; the lookup takes its place.
    QVERIFY(boxes.list.isEmpty());

    // The search button opens the same window.
    opened.clear();
    whenModal([&](QDialog *d) {
        opened = d->objectName();
        d->reject();
    });
    // The search button opens the same lookup. It is compared without QTRY, so it must open before
    // click() returns.
    form.fieldButton(QStringLiteral("EMPRESA"))->click();
    QCOMPARE(opened, QStringLiteral("TFrmLocEmpresa"));
}

void TstEntryForm::enterAndArrowsMoveTheFocus()
{
    EntryFixture fx;
    Boxes boxes;
    EntryForm form(fx.db(), frmLeiManualDef());
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    form.include();
    // A known entity code, so leaving EMPRESA during the steps never opens the lookup.
    form.setFieldText(QStringLiteral("EMPRESA"), QStringLiteral("1"));
    // Returns an empty string when nothing has focus, so a lost focus shows up as a mismatch
    // rather than a crash.
    auto focused = [] { return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(); };

    struct Step
    {
        Qt::Key key;
        const char *from;
        const char *to;
    };
    // Each step starts from focusField, so the steps do not depend on one another. Return and
    // Enter both advance, Down and Up move between LEI_NUMERO and LEI_NUMEROALT, and the targets
    // do not follow the declaration order.
    const Step steps[] = {
        {Qt::Key_Return, "EMPRESA", "ESFERA"},
        {Qt::Key_Return, "NATUREZA", "LEI_NUMERO"},
        {Qt::Key_Down, "LEI_NUMERO", "LEI_NUMEROALT"},
        {Qt::Key_Up, "LEI_NUMEROALT", "LEI_NUMERO"},
        {Qt::Key_Enter, "DATAAPROVACAO", "LEI_DATAPUBLICACAO"},
        // The last edit hands the focus on to the window's next control.
        {Qt::Key_Return, "LEI_VEICCOMUNICACAO", "BtnConfirma"},
    };
    for (const Step &s : steps) {
        form.focusField(QString::fromLatin1(s.from));
        QCOMPARE(focused(), QString::fromLatin1(s.from));
        QTest::keyClick(QApplication::focusWidget(), s.key);
        QCOMPARE(focused(), QString::fromLatin1(s.to));
    }
    QVERIFY(form.isEditing());
    QVERIFY(boxes.list.isEmpty());

    // The liabilities form has no such navigation.
    fx.testDb().exec(QStringLiteral("DELETE FROM XRBQJ_LDORISCO"));
    EntryForm risco(fx.db(), frmLdoRiscoDef());
    risco.show();
    QVERIFY(QTest::qWaitForWindowActive(&risco));
    risco.include();
    risco.focusField(QStringLiteral("LEI"));
    // On this form Return leaves the focus where it was and the form stays editing.
    QTest::keyClick(risco.field(QStringLiteral("LEI")), Qt::Key_Return);
    QCOMPARE(focused(), QStringLiteral("LEI"));
    QVERIFY(risco.isEditing());
}

void TstEntryForm::declarationAloneMakesTheWindow()
{
    EntryFixture fx;
    Boxes boxes;
    EntryForm form(fx.db(), membroDef());
    QCOMPARE(form.objectName(), QStringLiteral("TFrmTesteMembro"));
    QCOMPARE(form.findChild<QLabel *>(QStringLiteral("TitleBand"))->text(), QStringLiteral("Membros de Teste"));

    // One control per declared field, of the declared kind, under its caption.
    QVERIFY(qobject_cast<QLineEdit *>(form.field(QStringLiteral("EMPRESA"))));
    QVERIFY(form.fieldButton(QStringLiteral("EMPRESA")));
    QCOMPARE(qobject_cast<QComboBox *>(form.field(QStringLiteral("TIPO_CONSELHO")))->count(), 2);
    QCOMPARE(qobject_cast<QLineEdit *>(form.field(QStringLiteral("CPF")))->inputMask(), masks::cpf);
    QVERIFY(qobject_cast<QLineEdit *>(form.field(QStringLiteral("DATAINICIO"))));
    QVERIFY(form.fieldButton(QStringLiteral("DATAINICIO")));
    QCOMPARE(form.findChildren<QRadioButton *>().size(), 2);
    QCOMPARE(form.findChild<QLabel *>(QStringLiteral("Label_NOME"))->text(), QStringLiteral("Nome"));
    // Maximum lengths come from the table.
    QCOMPARE(qobject_cast<QLineEdit *>(form.field(QStringLiteral("NOME")))->maxLength(), 50);
    QCOMPARE(form.grid()->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Nome"));
    QCOMPARE(form.grid()->model()->columnCount(), 2);

    // The whole cycle works from the declaration: include, check, save, alter, delete.
    form.include();
    QVERIFY(!form.confirm());
    QCOMPARE(boxes.last(), QStringLiteral("Campo Entidade Obrigatório!!!"));
    // The radio choice is set by its option text, just like the combo's.
    fill(form, {{QStringLiteral("EMPRESA"), QStringLiteral("1")},
                {QStringLiteral("TIPO_CONSELHO"), QStringLiteral("02-Saúde")},
                {QStringLiteral("NATUREZA"), QStringLiteral("01-Consultivo")},
                {QStringLiteral("DATAINICIO"), QStringLiteral("01/02/2024")},
                {QStringLiteral("NUMDOCUMENTO"), QStringLiteral("15")},
                {QStringLiteral("CPF"), QStringLiteral("52998224725")},
                {QStringLiteral("NOME"), QStringLiteral("MARIA")},
                {QStringLiteral("TIPODOCUMENTO"), QStringLiteral("2-Portaria")}});
    boxes.clear();
    QVERIFY(form.confirm());
    // The combo and radio values are stored as the full option texts.
    QCOMPARE(fx.count(QStringLiteral("SELECT COUNT(*) FROM XRBQJ_CONSMEMBRO WHERE TIPODOCUMENTO = '2-Portaria' "
                                     "AND TIPO_CONSELHO = '02-Saúde' AND NOME = 'MARIA'")),
             1);

    form.alter();
    // alter() enters edit state 'A'. rememberedValue holds the field as it was before editing,
    // MARIA, while the panel is changed to MARIA JOSE.
    QCOMPARE(form.operation(), QLatin1Char('A'));
    QCOMPARE(form.rememberedValue(QStringLiteral("NOME")).toString(), QStringLiteral("MARIA"));
    form.setFieldText(QStringLiteral("NOME"), QStringLiteral("MARIA JOSE"));
    QVERIFY(form.confirm());
    QCOMPARE(fx.count(QStringLiteral("SELECT COUNT(*) FROM XRBQJ_CONSMEMBRO WHERE NOME = 'MARIA JOSE'")), 1);

    // No answer is set here, and the row count reaching 0 shows that the default reply lets the
    // delete go ahead.
    form.remove();
    QCOMPARE(fx.count(QStringLiteral("SELECT COUNT(*) FROM XRBQJ_CONSMEMBRO")), 0);
}

void TstEntryForm::maskedFieldsStoreTheirLiterals()
{
    EntryFixture fx;
    Boxes boxes;
    EntryForm form(fx.db(), membroDef());
    form.include();
    fill(form, {{QStringLiteral("EMPRESA"), QStringLiteral("1")}, {QStringLiteral("DATAINICIO"), QStringLiteral("01/02/2024")}});

    // A CPF edit showing only its mask is blank.
    auto *cpf = qobject_cast<QLineEdit *>(form.field(QStringLiteral("CPF")));
    // With nothing typed, the edit shows only its mask's literals, and isBlank counts that as
    // empty.
    QCOMPARE(cpf->displayText(), QStringLiteral("   .   .   -  "));
    QVERIFY(form.isBlank(QStringLiteral("CPF")));
    QVERIFY(!form.confirm());
    QCOMPARE(boxes.last(), QStringLiteral("Campo CPF Obrigatório!!!"));

    // Typed digits are stored with the dots and the dash.
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    form.focusField(QStringLiteral("CPF"));
    // A CPF typed halfway is refused.
    QTest::keyClicks(cpf, QStringLiteral("5299"));
    fill(form, {{QStringLiteral("TIPO_CONSELHO"), QStringLiteral("01-Educação")},
                {QStringLiteral("NATUREZA"), QStringLiteral("01-Consultivo")},
                {QStringLiteral("NUMDOCUMENTO"), QStringLiteral("7")}});
    QVERIFY(!form.confirm());
    QCOMPARE(boxes.last(), QStringLiteral("Campo CPF incompleto!!!"));
    QCOMPARE(QApplication::focusWidget(), form.field(QStringLiteral("CPF")));
    // Cleared before retyping, so the eleven digits fill the mask from its start. text() then
    // returns them with the dots and the dash.
    cpf->clear();
    form.focusField(QStringLiteral("CPF"));
    QTest::keyClicks(cpf, QStringLiteral("52998224725"));
    QCOMPARE(cpf->text(), QStringLiteral("529.982.247-25"));
    fill(form, {{QStringLiteral("TIPO_CONSELHO"), QStringLiteral("01-Educação")},
                {QStringLiteral("NATUREZA"), QStringLiteral("01-Consultivo")},
                {QStringLiteral("NUMDOCUMENTO"), QStringLiteral("7")}});
    // An impossible date is refused with the field's name.
    form.setFieldText(QStringLiteral("DATAINICIO"), QStringLiteral("31/02/2024"));
    boxes.clear();
    QVERIFY(!form.confirm());
    QCOMPARE(boxes.last(), QStringLiteral("Data inválida no campo Início!!!"));
    form.setFieldText(QStringLiteral("DATAINICIO"), QStringLiteral("29/02/2024"));
    QVERIFY(form.confirm());
    // The CPF is stored with its literals, and the date as a real date value.
    QCOMPARE(fx.db().scalar(QStringLiteral("SELECT CPF FROM XRBQJ_CONSMEMBRO")).toString(), QStringLiteral("529.982.247-25"));
    QCOMPARE(fx.db().scalar(QStringLiteral("SELECT DATAINICIO FROM XRBQJ_CONSMEMBRO")).toDate(), QDate(2024, 2, 29));
}

void TstEntryForm::formsAreRegistered()
{
    // The entry library is linked whole: each declaration file registered its window.
    EntryFixture fx;
    // Every listed class name must be in the registry. create() builds it with the fixture's
    // database and no parent, and it must be a QDialog named after its class.
    for (const char *name : {"TFrmLeiManual", "TFrmAudiencia", "TFrmAnexo", "TFrmEstimativa", "TFrmLdoRisco"}) {
        QVERIFY2(FormRegistry::instance().contains(QString::fromLatin1(name)), name);
        // With no parent, the unique_ptr owns and deletes each window when the iteration ends.
        std::unique_ptr<QWidget> w(FormRegistry::instance().create(QString::fromLatin1(name), fx.db(), nullptr));
        QVERIFY(qobject_cast<QDialog *>(w.get()));
        QCOMPARE(w->objectName(), QString::fromLatin1(name));
    }

}

void TstEntryForm::referenceCodeField()
{
    EntryFixture fx;
    // Writes a reference file with two string columns (widths 3 and 60) and two rows. The lookup
    // below reads its codes from it.
    fx.writeReference(QStringLiteral("BANCO.XML"), {str(QStringLiteral("BCO_CODIGO"), 3), str(QStringLiteral("BCO_NOME"), 60)},
                      {{QStringLiteral("001"), QStringLiteral("BANCO DO BRASIL")}, {QStringLiteral("104"), QStringLiteral("CAIXA")}});
    FormDef d;
    d.className = QStringLiteral("TFrmTesteBanco");
    d.title = QStringLiteral("Bancos");
    d.readSql = QStringLiteral("SELECT * FROM XRBQJ_BCONOF");
    // codeField checks the typed code against BCO_CODIGO in BANCO.XML. The third lookup argument
    // becomes the lookup window's heading.
    d.fields << entityField()
             << codeField(QStringLiteral("CODIGO_BANCO"), QStringLiteral("Banco"),
                          referenceLookup(QStringLiteral("BANCO.XML"), QStringLiteral("BCO_CODIGO"), QStringLiteral("T.I. BANCO")))
             << maskedField(QStringLiteral("MESANO"), QStringLiteral("Mês/Ano"), masks::mesAno);
    Boxes boxes;
    EntryForm form(fx.db(), d);
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    form.include();

    // A known code is left alone.
    form.setFieldText(QStringLiteral("CODIGO_BANCO"), QStringLiteral("104"));
    // leaveField on a code present in the file opens no modal window.
    form.leaveField(QStringLiteral("CODIGO_BANCO"));
    QVERIFY(!QApplication::activeModalWidget());

    // An unknown one opens the list, titled by the caller; the chosen code replaces it.
    QString title;
    // The lookup is named TFrmLocInterno and headed by the caller's text. Selecting row 0 and
    // accepting replaces 999 with 001.
    whenModal([&](QDialog *dlg) {
        title = dlg->objectName() + QLatin1Char('|') + static_cast<LookupWindow *>(dlg)->heading()->text();
        static_cast<LookupWindow *>(dlg)->grid()->selectRow(0);
        dlg->accept();
    });
    form.setFieldText(QStringLiteral("CODIGO_BANCO"), QStringLiteral("999"));
    form.leaveField(QStringLiteral("CODIGO_BANCO"));
    QCOMPARE(title, QStringLiteral("TFrmLocInterno|T.I. BANCO"));
    QCOMPARE(form.fieldText(QStringLiteral("CODIGO_BANCO")), QStringLiteral("001"));
    // After the lookup closes, the focus returns to the code field.
    QCOMPARE(form.focusWidget(), form.field(QStringLiteral("CODIGO_BANCO")));

    form.setFieldText(QStringLiteral("EMPRESA"), QStringLiteral("1"));
    // Six digits typed into the month/year mask are stored with its slash, as 03/2024.
    form.setFieldText(QStringLiteral("MESANO"), QStringLiteral("032024"));
    QVERIFY(form.confirm());
    QSqlQuery q = fx.db().query(QStringLiteral("SELECT CODIGO_BANCO, MESANO FROM XRBQJ_BCONOF"));
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toString(), QStringLiteral("001"));
    QCOMPARE(q.value(1).toString(), QStringLiteral("03/2024"));

    // The search buttons are usable only in the edit state.
    QVERIFY(!form.fieldButton(QStringLiteral("CODIGO_BANCO"))->isEnabled());
    QVERIFY(boxes.texts().contains(QStringLiteral("Registro Gravado com Sucesso!!!")));
}

// A field left for "Confirmar" is checked before the save's own checks: its
// message comes first and alone, never over the save's box. Each box here
// runs pending events while it is "open", as a real one does.
void TstEntryForm::messagesComeOneAtATime()
{
    EntryFixture fx;
    Boxes boxes;
    QList<int> openBoxes;
    // Runs for each box as it appears. It records how many boxes are open and then processes
    // events twice, as a real modal loop would, so any queued check could open a second box on
    // top.
    boxes.onBox = [&](const Message &) {
        openBoxes << caixasAbertas();
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    };
    EntryForm form(fx.db(), frmAudienciaDef());
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    // A real mouse click on Incluir, so the focus moves the way a user's click would move it.
    QTest::mouseClick(form.button(QStringLiteral("RzBitBtn1")), Qt::LeftButton);
    form.setFieldText(QStringLiteral("EMPRESA"), QStringLiteral("1"));
    form.setFieldText(QStringLiteral("LRFAP_EXERCICIO"), QStringLiteral("2024"));
    // Quadrimestre 5 draws a remark when the field is left, and the impossible date makes the save
    // refuse.
    form.setFieldText(QStringLiteral("LRFAP_DATA"), QStringLiteral("31/02/2024"));
    form.focusField(QStringLiteral("LRFAP_QUADRIMESTRE"));
    QTest::keyClicks(form.field(QStringLiteral("LRFAP_QUADRIMESTRE")), QStringLiteral("5"));

    // Clicking Confirmar makes the quadrimestre field lose focus. Its remark shows first and
    // alone, then the save's date refusal follows; openBoxes {1, 1} means each box was the only
    // one open. The focus ends on the bad date and nothing is saved.
    QTest::mouseClick(form.button(QStringLiteral("BtnConfirma")), Qt::LeftButton);
    QTest::qWait(20);
    // The field's remark, then the save's refusal: one after the other.
    QCOMPARE(boxes.texts(), (QStringList{QStringLiteral("Quadrimestre Inválido"), QStringLiteral("Data inválida no campo Data!!!")}));
    QCOMPARE(openBoxes, (QList<int>{1, 1}));
    QCOMPARE(QApplication::focusWidget(), form.field(QStringLiteral("LRFAP_DATA")));
    QVERIFY(form.isEditing());
    QCOMPARE(fx.count(QStringLiteral("SELECT COUNT(*) FROM XRBQJ_LRF_AUDIENCIA")), 0);

    // The remark does not block the save.
    boxes.clear();
    openBoxes.clear();
    // The quadrimestre still holds 5, yet the save succeeds with a single box open. Its remark is
    // advisory only.
    form.setFieldText(QStringLiteral("LRFAP_DATA"), QStringLiteral("28/02/2024"));
    QTest::mouseClick(form.button(QStringLiteral("BtnConfirma")), Qt::LeftButton);
    QTest::qWait(20);
    QCOMPARE(boxes.texts(), QStringList{QStringLiteral("Registro Gravado com Sucesso!!!")});
    QCOMPARE(openBoxes, QList<int>{1});
    QCOMPARE(fx.count(QStringLiteral("SELECT COUNT(*) FROM XRBQJ_LRF_AUDIENCIA")), 1);
}

void TstEntryForm::rulesSwitchFieldsAsTheUserChooses()
{
    EntryFixture fx;
    // A stored law that changes law 5, so Alterar starts with the number enabled and filled.
    fx.testDb().exec(QStringLiteral("INSERT INTO XRBQJ_LEI (EMPRESA, LEI_NUMERO, LEI_ALTERA, LEI_NUMEROALT) VALUES (1, 10, 'S', 5)"));
    Boxes boxes;
    EntryForm form(fx.db(), alteraDef());
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    auto *altera = qobject_cast<QComboBox *>(form.field(QStringLiteral("LEI_ALTERA")));

    // Incluir while a law that changes another is shown: the new row changes
    // none, so the number is off.
    form.include();
    QVERIFY(!form.field(QStringLiteral("LEI_NUMEROALT"))->isEnabled());
    form.cancel();

    // Alterar: the row changes a law, so its number applies.
    form.alter();
    QVERIFY(form.field(QStringLiteral("LEI_NUMEROALT"))->isEnabled());
    // Showing another value is not a choice of the user.
    form.setFieldText(QStringLiteral("LEI_ALTERA"), QStringLiteral("N"));
    QCOMPARE(form.fieldText(QStringLiteral("LEI_NUMEROALT")), QStringLiteral("5"));
    form.setFieldText(QStringLiteral("LEI_ALTERA"), QStringLiteral("S"));
    // Picking "N" switches the number off and empties it.
    altera->setFocus();
    QTest::keyClick(altera, Qt::Key_Down);
    QCOMPARE(form.fieldText(QStringLiteral("LEI_ALTERA")), QStringLiteral("N"));
    QVERIFY(!form.field(QStringLiteral("LEI_NUMEROALT"))->isEnabled());
    QVERIFY(form.isBlank(QStringLiteral("LEI_NUMEROALT")));
    QVERIFY(form.confirm());
    QVERIFY(fx.db().scalar(QStringLiteral("SELECT LEI_NUMEROALT FROM XRBQJ_LEI")).isNull());

    // Incluir: nothing chosen, the number is off from the start (and greyed
    // like every locked input), and stays off after Cancelar and Incluir.
    form.include();
    QVERIFY(!form.field(QStringLiteral("LEI_NUMEROALT"))->isEnabled());
    QCOMPARE(modeColor(form.field(QStringLiteral("LEI_NUMEROALT"))), kModeGrey);
    QCOMPARE(QApplication::focusWidget(), form.field(QStringLiteral("EMPRESA")));
    form.cancel();
    form.include();
    QVERIFY(!form.field(QStringLiteral("LEI_NUMEROALT"))->isEnabled());
    // The only box in the whole case is the one from the save.
    QCOMPARE(boxes.texts(), QStringList{QStringLiteral("Registro Gravado com Sucesso!!!")});
}

// The test class is declared in this .cpp with Q_OBJECT, so the generated moc file is included
// here for QTEST_MAIN to build and run the slots.
QTEST_MAIN(TstEntryForm)
#include "tst_entryform.moc"
