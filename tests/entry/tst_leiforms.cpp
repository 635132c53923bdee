// What the law, LRF and LDO forms add to the pattern.

#include "entry/entryform.h"
#include "entry/frmleilrf.h"
#include "windowfixture.h"
#include "generator/errorlog.h"
#include "generator/frame.h"
#include "generator/runstate.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableView>
#include <QToolButton>

using namespace xrbqj;
using namespace xrbqj::ui;
using namespace xrbqj::test;

namespace {

// Inserts a complete law straight into the table with bound values, bypassing the form's checks;
// the nature defaults to 5-LOA.
void addLaw(EntryFixture &fx, int empresa, int numero, const QString &natureza = QStringLiteral("5-LOA"))
{
    fx.testDb().exec(QStringLiteral("INSERT INTO XRBQJ_LEI (EMPRESA, LEI_NUMERO, ESFERA, NATUREZA, DATAAPROVACAO, LEI_ALTERA) "
                                    "VALUES (?, ?, '3-Municipal', ?, '2023-01-02', 'N')"),
                     {empresa, numero, natureza});
}

// Fills the six required law fields as text through the form's widgets. The date is typed as
// day/month/year, and LEI_ALTERA is N, so the changed-law fields are not required.
void fillLaw(EntryForm &form, const QString &empresa, const QString &numero)
{
    form.setFieldText(QStringLiteral("EMPRESA"), empresa);
    form.setFieldText(QStringLiteral("LEI_NUMERO"), numero);
    form.setFieldText(QStringLiteral("ESFERA"), QStringLiteral("3-Municipal"));
    form.setFieldText(QStringLiteral("NATUREZA"), QStringLiteral("6-LDO"));
    form.setFieldText(QStringLiteral("DATAAPROVACAO"), QStringLiteral("05/06/2024"));
    form.setFieldText(QStringLiteral("LEI_ALTERA"), QStringLiteral("N"));
}

// The accounting system's sources of laws for the import.
void addImportSources(EntryFixture &fx)
{
    // The plan source gives law 100 with both a law date and an approval date;
    // importAddsMissingLawsOnce expects the approval date, 2021-06-15, to be stored.
    fx.testDb().exec(QStringLiteral("INSERT INTO PPA_CADASTRO (CODLEI, MODULO, TIPO_LANC, LEI, DTLEI, DTAPROV) "
                                    "VALUES (1, 'PPA', 'NV', '100', '2021-06-01', '2021-06-15')"));
    // Decrees 10 and 11 both cite law 200; the import stores that law once.
    fx.testDb().exec(QStringLiteral("INSERT INTO CADDECRETO (DECRETO, LEI, DTLEI) VALUES (10, 200, '2024-02-01')"));
    fx.testDb().exec(QStringLiteral("INSERT INTO CADDECRETO (DECRETO, LEI, DTLEI) VALUES (11, 200, '2024-02-01')"));
    // Decree 12 cites law 999 with no date, and 999 is among neither the imported laws nor those
    // the generator finds.
    fx.testDb().exec(QStringLiteral("INSERT INTO CADDECRETO (DECRETO, LEI, DTLEI) VALUES (12, 999, NULL)"));
    fx.testDb().exec(QStringLiteral("INSERT INTO PARAMORC (LEI, DTLEI) VALUES (300, '2023-12-10')"));
    // Budget units cite law 100, which the plan also gives, and law 400, which only they give and
    // which is stored with nature 2-Criação and no date.
    fx.testDb().exec(QStringLiteral("INSERT INTO TABUNIDADE (ORGAO, UNIDADE, CODLO, NOME, LEI_NUMERO) VALUES ('01', '01', '01.01', 'GABINETE', 100)"));
    fx.testDb().exec(QStringLiteral("INSERT INTO TABUNIDADE (ORGAO, UNIDADE, CODLO, NOME, LEI_NUMERO) VALUES ('02', '01', '02.01', 'SAUDE', 400)"));
}

} // namespace

class TstLeiForms : public QObject
{
    Q_OBJECT

private slots:
    void generatorFindsTheEnteredLaws();
    void duplicateLawIsRefused();
    void alterLocksEntityAndNumber();
    void changedLawCheck_data();
    void changedLawCheck();
    void longNatureKeepsItsCode();
    void quadrimestre_data();
    void quadrimestre();
    void importAddsMissingLawsOnce();
    void importWithNothingToImport();
    void importFailureLeavesNothingBehind();
    void estimateUsesTheReferenceList();
    void estimateWithoutTheReferenceFile();
    void emptyLiabilitiesRowSaves();
};

void TstLeiForms::generatorFindsTheEnteredLaws()
{
    EntryFixture fx;
    addImportSources(fx);
    Boxes boxes;
    EntryForm form(fx.db(), frmLeiManualDef());
    form.include();
    // The law is entered for entity 2 through the form; the import then adds the source laws under
    // entity 1.
    fillLaw(form, QStringLiteral("2"), QStringLiteral("1234"));
    QVERIFY(form.confirm());
    importarLeis(form);
    // boxes.last() is the message shown last, here the success message of the import.
    QCOMPARE(boxes.last(), QStringLiteral("Importação Efetuada com Sucesso!!!"));

    generator::RunState state;
    std::atomic<bool> stop{false};
    generator::ErrorLog log;
    // A generator Frame over the same database reads the laws the form saved and the import added.
    generator::Frame frame(fx.db(), state, stop, log);
    // Without an entity, lawExists finds the number for any entity; with one, only for that
    // entity, so 1234 is found for 2 and not for 1.
    QVERIFY(frame.lawExists(1234));
    QVERIFY(frame.lawExists(1234, 2));
    QVERIFY(!frame.lawExists(1234, 1));
    // Law 200 came from the decrees and is filed under entity 1.
    QVERIFY(frame.lawExists(200, 1)); // imported
    QVERIFY(!frame.lawExists(999));
}

void TstLeiForms::duplicateLawIsRefused()
{
    EntryFixture fx;
    addLaw(fx, 2, 500);
    Boxes boxes;
    EntryForm form(fx.db(), frmLeiManualDef());
    form.show();
    // The form must be shown and active so that the focus checks below hold.
    QVERIFY(QTest::qWaitForWindowActive(&form));
    form.include();
    // The number exists for another entity: refused all the same.
    fillLaw(form, QStringLiteral("1"), QStringLiteral("500"));
    // confirm returns false on the refusal and shows a single warning box.
    QVERIFY(!form.confirm());
    QCOMPARE(boxes.texts(), QStringList{QStringLiteral("Lei já Cadastrada!!!")});
    QCOMPARE(boxes.list.first().kind, Message::Aviso);
    // The refusal sends the focus to the field it names.
    QCOMPARE(QApplication::focusWidget(), form.field(QStringLiteral("LEI_NUMERO")));
    QVERIFY(form.isEditing());
    QCOMPARE(fx.count(QStringLiteral("SELECT COUNT(*) FROM XRBQJ_LEI")), 1);

    boxes.clear();
    form.setFieldText(QStringLiteral("LEI_NUMERO"), QStringLiteral("501"));
    QVERIFY(form.confirm());
    QCOMPARE(fx.count(QStringLiteral("SELECT COUNT(*) FROM XRBQJ_LEI")), 2);

    // An alteration does not check the number again.
    form.grid()->selectRow(form.table().find(QStringLiteral("LEI_NUMERO"), 500));
    form.alter();
    form.setFieldText(QStringLiteral("ESFERA"), QStringLiteral("2-Estadual"));
    boxes.clear();
    QVERIFY(form.confirm());
    // Only the success message is shown; the duplicate check does not run on an alteration.
    QCOMPARE(boxes.texts(), QStringList{QStringLiteral("Registro Gravado com Sucesso!!!")});
    QCOMPARE(fx.db().scalar(QStringLiteral("SELECT ESFERA FROM XRBQJ_LEI WHERE LEI_NUMERO = 500")).toString(),
             QStringLiteral("2-Estadual"));
}

void TstLeiForms::alterLocksEntityAndNumber()
{
    EntryFixture fx;
    addLaw(fx, 1, 10);
    Boxes boxes;
    EntryForm form(fx.db(), frmLeiManualDef());
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    // alter edits the current record, law 10, the only row.
    form.alter();
    QVERIFY(form.isEditing());
    // The operation letter A marks an alteration.
    QCOMPARE(form.operation(), QLatin1Char('A'));
    // Entity and number are locked, and so is the entity field's button.
    QVERIFY(!form.field(QStringLiteral("EMPRESA"))->isEnabled());
    QVERIFY(!form.fieldButton(QStringLiteral("EMPRESA"))->isEnabled());
    QVERIFY(!form.field(QStringLiteral("LEI_NUMERO"))->isEnabled());
    QVERIFY(form.field(QStringLiteral("ESFERA"))->isEnabled());
    // The focus goes to ESFERA, the first field left open.
    QCOMPARE(QApplication::focusWidget(), form.field(QStringLiteral("ESFERA")));
    // cancel ends the alteration before the inclusion below.
    form.cancel();
    // The next inclusion unlocks them again.
    form.include();
    QVERIFY(form.field(QStringLiteral("EMPRESA"))->isEnabled());
    QVERIFY(form.field(QStringLiteral("LEI_NUMERO"))->isEnabled());
}

void TstLeiForms::changedLawCheck_data()
{
    // The values are typed as text here, so "empty" is an empty string rather than a null value.
    QTest::addColumn<QString>("own");
    QTest::addColumn<QString>("changed");
    QTest::addColumn<bool>("warned");
    QTest::newRow("another registered law") << "20" << "10" << false;
    QTest::newRow("the law itself") << "10" << "10" << true;
    QTest::newRow("a law not registered") << "20" << "11" << true;
    QTest::newRow("empty") << "20" << "" << false;
}

void TstLeiForms::changedLawCheck()
{
    QFETCH(QString, own);
    QFETCH(QString, changed);
    QFETCH(bool, warned);
    EntryFixture fx;
    addLaw(fx, 1, 10);
    Boxes boxes;
    EntryForm form(fx.db(), frmLeiManualDef());
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    form.include();
    form.setFieldText(QStringLiteral("LEI_NUMERO"), own);
    form.focusField(QStringLiteral("LEI_NUMEROALT"));
    QTest::keyClicks(form.field(QStringLiteral("LEI_NUMEROALT")), changed);
    // Leaving the field runs the check.
    QTest::keyClick(form.field(QStringLiteral("LEI_NUMEROALT")), Qt::Key_Tab);
    // The short wait lets the event loop deliver the focus change and any box.
    QTest::qWait(20);
    if (warned) {
        QCOMPARE(boxes.texts(), QStringList{QStringLiteral("Lei a ser alterada não Cadastrada!!!")});
        // On a warning the focus stays in the field; otherwise it moves on to LEI_TIPOALTERA.
        QCOMPARE(QApplication::focusWidget(), form.field(QStringLiteral("LEI_NUMEROALT")));
    } else {
        QVERIFY(boxes.list.isEmpty());
        QCOMPARE(QApplication::focusWidget(), form.field(QStringLiteral("LEI_TIPOALTERA")));
    }
}

void TstLeiForms::longNatureKeepsItsCode()
{
    EntryFixture fx;
    Boxes boxes;
    // The list has 32 natures, and the NATUREZA combo offers every one of them.
    QCOMPARE(naturezasLei().size(), 32);
    EntryForm form(fx.db(), frmLeiManualDef());
    QCOMPARE(qobject_cast<QComboBox *>(form.field(QStringLiteral("NATUREZA")))->count(), 32);
    form.include();
    fillLaw(form, QStringLiteral("1"), QStringLiteral("7"));
    // The last item, number 32, is longer than the 30 characters the column holds.
    const QString item = naturezasLei().last();
    form.setFieldText(QStringLiteral("NATUREZA"), item);
    QVERIFY(form.confirm());
    // The column holds 30 characters: the item is stored cut, with its code.
    const QString stored = fx.db().scalar(QStringLiteral("SELECT NATUREZA FROM XRBQJ_LEI")).toString();
    QCOMPARE(stored, item.left(30));
    // The cut keeps the leading code, 32-, of the item.
    QVERIFY(stored.startsWith(QLatin1String("32-")));
    // And shown again as the whole item.
    QCOMPARE(form.fieldText(QStringLiteral("NATUREZA")), item);
}

void TstLeiForms::quadrimestre_data()
{
    // Periods 1 and 3 pass silently; 4 and 0 are told.
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("told");
    QTest::newRow("1") << "1" << false;
    QTest::newRow("3") << "3" << false;
    QTest::newRow("4") << "4" << true;
    QTest::newRow("0") << "0" << true;
}

void TstLeiForms::quadrimestre()
{
    QFETCH(QString, value);
    QFETCH(bool, told);
    EntryFixture fx;
    Boxes boxes;
    EntryForm form(fx.db(), frmAudienciaDef());
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    form.include();
    form.setFieldText(QStringLiteral("EMPRESA"), QStringLiteral("1"));
    form.setFieldText(QStringLiteral("LRFAP_EXERCICIO"), QStringLiteral("2024"));
    form.setFieldText(QStringLiteral("LRFAP_DATA"), QStringLiteral("30/05/2024"));
    form.focusField(QStringLiteral("LRFAP_QUADRIMESTRE"));
    QTest::keyClicks(form.field(QStringLiteral("LRFAP_QUADRIMESTRE")), value);
    // Moving the focus to another field leaves LRFAP_QUADRIMESTRE and runs its check.
    form.focusField(QStringLiteral("LRFAP_EXERCICIO"));
    QTest::qWait(20);
    if (told) {
        QCOMPARE(boxes.texts(), QStringList{QStringLiteral("Quadrimestre Inválido")});
        // The box is a plain message, and the focus returns to the period field.
        QCOMPARE(boxes.list.first().kind, Message::Mensagem);
        QCOMPARE(QApplication::focusWidget(), form.field(QStringLiteral("LRFAP_QUADRIMESTRE")));
    } else {
        QVERIFY(boxes.list.isEmpty());
    }
    // The message does not block the save.
    boxes.clear();
    // The save succeeds even for 0 or 4 and stores the typed value.
    QVERIFY(form.confirm());
    QCOMPARE(fx.db().scalar(QStringLiteral("SELECT LRFAP_QUADRIMESTRE FROM XRBQJ_LRF_AUDIENCIA")).toString(), value);
}

void TstLeiForms::importAddsMissingLawsOnce()
{
    EntryFixture fx;
    addImportSources(fx);
    // Law 300 already exists for entity 2, so the import must not add it again for entity 1.
    addLaw(fx, 2, 300, QStringLiteral("5-LOA")); // already registered, for another entity
    Boxes boxes;
    EntryForm form(fx.db(), frmLeiManualDef());
    // Clicking the button named RzBitBtn2 runs the import, as importarLeis does when called
    // directly below.
    form.button(QStringLiteral("RzBitBtn2"))->click();
    QCOMPARE(boxes.texts(), QStringList{QStringLiteral("Importação Efetuada com Sucesso!!!")});
    QCOMPARE(boxes.list.first().kind, Message::Informacao);
    // The import leaves no transaction open.
    QVERIFY(!fx.db().inTransaction());

    QSqlQuery q = fx.db().query(QStringLiteral(
        "SELECT LEI_NUMERO, EMPRESA, ESFERA, NATUREZA, LEI_ALTERA, DATAAPROVACAO FROM XRBQJ_LEI ORDER BY LEI_NUMERO"));
    // Only the columns that vary are listed; ESFERA is always 3-Municipal and LEI_ALTERA always N.
    struct Law
    {
        int numero;
        int empresa;
        QString natureza;
        QDate data;
    };
    // Kept in number order to match the ORDER BY of the query.
    const QList<Law> expected = {
        {100, 1, QStringLiteral("5-LOA"), QDate(2021, 6, 15)},  // plan: approval date first
        {200, 1, QStringLiteral("5-LOA"), QDate(2024, 2, 1)},   // decrees: once for both
        {300, 2, QStringLiteral("5-LOA"), QDate(2023, 1, 2)},   // kept as it was
        {400, 1, QStringLiteral("2-Criação"), QDate()},         // budget unit
    };
    for (const Law &law : expected) {
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toInt(), law.numero);
        QCOMPARE(q.value(1).toInt(), law.empresa);
        QCOMPARE(q.value(2).toString(), QStringLiteral("3-Municipal"));
        QCOMPARE(q.value(3).toString(), law.natureza);
        QCOMPARE(q.value(4).toString(), QStringLiteral("N"));
        QCOMPARE(q.value(5).toDate(), law.data);
    }
    // Exactly four laws: 999 from decree 12 is not among them.
    QVERIFY(!q.next());
    QCOMPARE(form.table().rowCount(), 4);
    // The form's table is read again after the import, so it holds the four rows with nothing
    // pending.
    QVERIFY(!form.table().hasPendingChanges());

    // Twice: nothing more, and still a success.
    boxes.clear();
    // A second run finds every law present, adds none and still reports success.
    form.button(QStringLiteral("RzBitBtn2"))->click();
    QCOMPARE(boxes.texts(), QStringList{QStringLiteral("Importação Efetuada com Sucesso!!!")});
    QCOMPARE(fx.count(QStringLiteral("SELECT COUNT(*) FROM XRBQJ_LEI")), 4);

    // Importar is a browse-state command.
    form.include();
    // During an inclusion the import button is disabled.
    QVERIFY(!form.button(QStringLiteral("RzBitBtn2"))->isEnabled());
}

void TstLeiForms::importWithNothingToImport()
{
    EntryFixture fx;
    Boxes boxes;
    EntryForm form(fx.db(), frmLeiManualDef());
    // Called directly on a form that was never shown, with no source holding a law.
    importarLeis(form);
    QCOMPARE(boxes.texts(), QStringList{QStringLiteral("Não há registros para importar!!!")});
    QCOMPARE(fx.count(QStringLiteral("SELECT COUNT(*) FROM XRBQJ_LEI")), 0);
}

void TstLeiForms::importFailureLeavesNothingBehind()
{
    EntryFixture fx;
    addImportSources(fx);
    fx.testDb().execScript(QStringLiteral(
        "CREATE EXCEPTION E_TESTE 'recusado';\n"
        "SET TERM ^ ;\n"
        "CREATE TRIGGER T_TESTE FOR XRBQJ_LEI BEFORE INSERT AS BEGIN IF (NEW.LEI_NUMERO = 400) THEN EXCEPTION E_TESTE; END^\n"
        "SET TERM ; ^\n"));
    Boxes boxes;
    EntryForm form(fx.db(), frmLeiManualDef());
    // The trigger refuses law 400, so the whole import fails.
    importarLeis(form);
    QCOMPARE(boxes.texts(), QStringList{QStringLiteral("Erro ao Efetuar a Importação!!!")});
    QCOMPARE(boxes.list.first().kind, Message::Erro);
    // No law stays, not even those inserted before 400, and the form's table holds no rows and no
    // pending changes.
    QCOMPARE(fx.count(QStringLiteral("SELECT COUNT(*) FROM XRBQJ_LEI")), 0);
    QCOMPARE(form.table().rowCount(), 0);
    QVERIFY(!form.table().hasPendingChanges());
    QVERIFY(!fx.db().inTransaction());
}

void TstLeiForms::estimateUsesTheReferenceList()
{
    EntryFixture fx;
    // The reference file gives the TIPO choices: a code column and a description column, with two
    // rows.
    fx.writeReference(QStringLiteral("tipo_impacto_lrf.xml"), {i4(QStringLiteral("TIMPLRF_CODIGO")), str(QStringLiteral("TIMPLRF_DESCRICAO"), 100)},
                      {{1, QStringLiteral("Aumento de despesa")}, {2, QStringLiteral("Renúncia de receita")}});
    // The seeded estimate has TIPO 1 and DECLARACAO S, which the form shows when it opens.
    fx.testDb().exec(QStringLiteral("INSERT INTO XRBQJ_LRF_ESTIMATIVA (CODIGO, ENTIDADE, DATA, TIPO, DECLARACAO, ATO) VALUES (0, 1, '2024-03-01', 1, 'S', 'PORTARIA 1')"));
    Boxes boxes;
    EntryForm form(fx.db(), frmEstimativaDef());
    auto *tipo = qobject_cast<QComboBox *>(form.field(QStringLiteral("TIPO")));
    QCOMPARE(tipo->count(), 3); // a blank choice and the file's two rows
    QCOMPARE(tipo->itemText(2), QStringLiteral("Renúncia de receita"));
    // The current row's TIPO 1 is shown by its description.
    QCOMPARE(tipo->currentText(), QStringLiteral("Aumento de despesa"));
    // A stored S shows as a checked box.
    QVERIFY(qobject_cast<QCheckBox *>(form.field(QStringLiteral("DECLARACAO")))->isChecked());
    // The code of the seeded row, taken from row 0 before any save.
    const int first = form.table().value(0, form.table().columnIndex(QStringLiteral("CODIGO"))).toInt();

    form.include();
    QVERIFY(!qobject_cast<QCheckBox *>(form.field(QStringLiteral("DECLARACAO")))->isChecked());
    // The unchecked box is held as N in the table's current row.
    QCOMPARE(form.table().value(QStringLiteral("DECLARACAO")).toString(), QStringLiteral("N"));
    QVERIFY(!form.confirm());
    QCOMPARE(boxes.last(), QStringLiteral("Campo Entidade Obrigatório!!!"));
    form.setFieldText(QStringLiteral("ENTIDADE"), QStringLiteral("2"));
    form.setFieldText(QStringLiteral("DATA"), QStringLiteral("02/04/2024"));
    QVERIFY(!form.confirm());
    QCOMPARE(boxes.last(), QStringLiteral("Campo Ato Administrativo Obrigatório!!!"));
    form.setFieldText(QStringLiteral("ATO"), QStringLiteral("DECRETO 12"));
    // Index 2, after the blank choice, is the file's second row, code 2, which is what gets
    // stored.
    tipo->setCurrentIndex(2);
    boxes.clear();
    QVERIFY(form.confirm());

    // Re-read after the save: the new row is first, with the code the database gave.
    QCOMPARE(form.table().rowCount(), 2);
    const int code = form.table().value(0, form.table().columnIndex(QStringLiteral("CODIGO"))).toInt();
    QVERIFY(code > first);
    QCOMPARE(form.table().currentRow(), 0);
    // The grid's model shows the same code in the first cell of row 0.
    QCOMPARE(form.model()->index(0, 0).data().toInt(), code);
    QSqlQuery q = fx.db().query(QStringLiteral("SELECT TIPO, DECLARACAO, ENTIDADE FROM XRBQJ_LRF_ESTIMATIVA WHERE CODIGO = ?"), {code});
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toInt(), 2);
    // The unchecked box is saved as N.
    QCOMPARE(q.value(1).toString(), QStringLiteral("N"));
    QCOMPARE(q.value(2).toInt(), 2);
}

void TstLeiForms::estimateWithoutTheReferenceFile()
{
    EntryFixture fx;
    Boxes boxes;
    EntryForm form(fx.db(), frmEstimativaDef());
    auto *tipo = qobject_cast<QComboBox *>(form.field(QStringLiteral("TIPO")));
    // Without the reference file the combo holds only the blank choice.
    QCOMPARE(tipo->count(), 1);
    form.include();
    form.setFieldText(QStringLiteral("ENTIDADE"), QStringLiteral("1"));
    form.setFieldText(QStringLiteral("DATA"), QStringLiteral("02/04/2024"));
    form.setFieldText(QStringLiteral("ATO"), QStringLiteral("LEI 5"));
    QVERIFY(form.confirm());
    QVERIFY(boxes.texts().contains(QStringLiteral("Registro Gravado com Sucesso!!!")));
    // With the blank choice, TIPO is stored as null.
    QVERIFY(fx.db().scalar(QStringLiteral("SELECT TIPO FROM XRBQJ_LRF_ESTIMATIVA")).isNull());
}

void TstLeiForms::emptyLiabilitiesRowSaves()
{
    EntryFixture fx;
    // This form reads its reference file under an uppercase name.
    fx.writeReference(QStringLiteral("TIPO_PASSIVO_CONTINGENTE.XML"), {i4(QStringLiteral("TPC_CODIGO")), str(QStringLiteral("TPC_DESCRICAO"), 100)},
                      {{1, QStringLiteral("Demandas judiciais")}});
    Boxes boxes;
    EntryForm form(fx.db(), frmLdoRiscoDef());
    form.include();
    // An inclusion with nothing typed still saves: this form asks for no required field.
    QVERIFY(form.confirm());
    QCOMPARE(boxes.texts(), QStringList{QStringLiteral("Registro Gravado com Sucesso!!!")});
    // The empty row gets a positive code, with LEI and TIPO left null.
    QCOMPARE(fx.count(QStringLiteral("SELECT COUNT(*) FROM XRBQJ_LDORISCO WHERE CODIGO > 0 AND LEI IS NULL AND TIPO IS NULL")), 1);
    QVERIFY(form.table().value(0, form.table().columnIndex(QStringLiteral("CODIGO"))).toInt() > 0);

    // An amount typed the Brazilian way is stored exactly.
    form.include();
    // LEI is stored as typed text, dots and slash included.
    form.setFieldText(QStringLiteral("LEI"), QStringLiteral("1.234/2024"));
    // Dots separate thousands and the comma marks the decimals; the value is stored as 1234.56.
    form.setFieldText(QStringLiteral("VALOR"), QStringLiteral("1.234,56"));
    qobject_cast<QComboBox *>(form.field(QStringLiteral("TIPO")))->setCurrentIndex(1);
    // On failure, the boxes shown, joined by |, are printed as the reason.
    QVERIFY2(form.confirm(), qPrintable(boxes.texts().join(QLatin1Char('|'))));
    QSqlQuery q = fx.db().query(QStringLiteral("SELECT VALOR, TIPO FROM XRBQJ_LDORISCO WHERE LEI = '1.234/2024'"));
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toString(), QStringLiteral("1234.56"));
    QCOMPARE(q.value(1).toInt(), 1);
    // The saved amount is shown again in the Brazilian format.
    QCOMPARE(form.fieldText(QStringLiteral("VALOR")), QStringLiteral("1.234,56"));
}

// QTEST_MAIN creates a QApplication, which the widgets, windows and focus checks here need.
QTEST_MAIN(TstLeiForms)
#include "tst_leiforms.moc"
