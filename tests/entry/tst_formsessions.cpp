// The law, LRF and LDO declarations driven through their edit sessions alone:
// their checks, rules, defaults and saves need no window (this program has no
// QApplication, so none could open).

#include "core/database.h"
#include "entry/formdef.h"
#include "entry/frmleilrf.h"
#include "testdb.h"

#include <QSqlQuery>
#include <QTest>

using namespace xrbqj;
using namespace xrbqj::ui;

namespace {

using Values = QList<QPair<QString, QVariant>>;

// The law's required fields in the order the checks ask for them: lawRequiredFieldsInOrder sets
// only the first `filled` of these, so reordering them breaks its data rows. With LEI_ALTERA at N,
// the two changed-law fields are not required.
const Values kLei = {
    {QStringLiteral("EMPRESA"), 1},
    {QStringLiteral("LEI_NUMERO"), 1234},
    {QStringLiteral("ESFERA"), QStringLiteral("3-Municipal")},
    {QStringLiteral("NATUREZA"), QStringLiteral("5-LOA")},
    {QStringLiteral("DATAAPROVACAO"), QDate(2023, 12, 10)},
    {QStringLiteral("LEI_ALTERA"), QStringLiteral("N")},
};

// Sets each pair in list order through the session, so a later pair for the same column overrides
// an earlier one; an empty list sets nothing.
void fill(EditSession &s, const Values &values)
{
    for (const auto &v : values)
        s.setValue(v.first, v.second);
}

// Reads the first column of the query's single result as an int; toInt gives 0 for a null or
// non-numeric value.
int count(Database &db, const QString &sql)
{
    return db.scalar(sql).toInt();
}

// The message and field of the FieldError a call throws; empty when none.
template <typename F>
QPair<QString, QString> refusal(F &&call)
{
    // Only FieldError is caught here; any other exception, such as SaveError, propagates out of
    // refusal and fails the calling test.
    try {
        call();
    } catch (const FieldError &e) {
        return {e.message(), e.column()};
    }
    // A call that returns normally yields two empty strings, which is what the data rows compare
    // against "" for a complete record.
    return {};
}

} // namespace

class TstFormSessions : public QObject
{
    Q_OBJECT
private slots:
    void lawRequiredFieldsInOrder_data();
    void lawRequiredFieldsInOrder();
    void lawNumberUniqueOnInclusion();
    void changedLawMustExist_data();
    void changedLawMustExist();
    void lawImportWithoutWindow();
    void hearingSavesAndRefusals();
    void estimateDefaultsAndCode();
};

void TstFormSessions::lawRequiredFieldsInOrder_data()
{
    // For example, the row "sphere" sets 3, so EMPRESA, LEI_NUMERO and ESFERA are given, and the
    // refusal names NATUREZA, the first one still missing; each row expects only the first gap to
    // be reported.
    QTest::addColumn<int>("filled"); // how many of kLei's values are set
    QTest::addColumn<Values>("extra");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("column");
    QTest::newRow("nothing") << 0 << Values{} << "Campo Entidade Obrigatório!!!" << "EMPRESA";
    QTest::newRow("entity") << 1 << Values{} << "Campo Lei Obrigatório!!!" << "LEI_NUMERO";
    QTest::newRow("law") << 2 << Values{} << "Campo Esfera Obrigatório!!!" << "ESFERA";
    QTest::newRow("sphere") << 3 << Values{} << "Campo Natureza Obrigatório!!!" << "NATUREZA";
    QTest::newRow("nature") << 4 << Values{} << "Campo Data de Aprovação Obrigatório!!!" << "DATAAPROVACAO";
    QTest::newRow("date") << 5 << Values{} << "Campo Altera Lei Obrigatório!!!" << "LEI_ALTERA";
    // The extra values are set after kLei, so this S overrides the N and makes LEI_NUMEROALT
    // required, then LEI_TIPOALTERA once the number is given.
    QTest::newRow("changes a law: its number") << 6 << Values{{QStringLiteral("LEI_ALTERA"), QStringLiteral("S")}}
                                               << "Campo Lei Alterada Obrigatório!!!" << "LEI_NUMEROALT";
    QTest::newRow("changes a law: the kind of change")
        << 6 << Values{{QStringLiteral("LEI_ALTERA"), QStringLiteral("S")}, {QStringLiteral("LEI_NUMEROALT"), 77}}
        << "Campo Tipo de Alteração Obrigatório!!!" << "LEI_TIPOALTERA";
    // All six values, with LEI_ALTERA at N: confirm returns normally, so both the message and the
    // column are empty.
    QTest::newRow("complete") << 6 << Values{} << "" << "";
}

void TstFormSessions::lawRequiredFieldsInOrder()
{
    QFETCH(int, filled);
    QFETCH(Values, extra);
    QFETCH(QString, message);
    QFETCH(QString, column);
    auto t = test::TestDatabase::create();
    auto s = openSession(t->database(), frmLeiManualDef());
    // The session must be in an inclusion before the values are set and confirmed.
    s->include();
    fill(*s, kLei.mid(0, filled));
    fill(*s, extra);
    const auto refused = refusal([&] { s->confirm(); });
    QCOMPARE(refused.first, message);
    QCOMPARE(refused.second, column);
    // A refusal leaves the edit open with the typed values; a successful save ends it.
    QCOMPARE(s->isEditing(), !message.isEmpty());
    // Whether refused or saved, confirm leaves no transaction open.
    QVERIFY(!t->database().inTransaction());
    // A refusal writes nothing; a complete record writes exactly one row.
    QCOMPARE(count(t->database(), QStringLiteral("SELECT COUNT(*) FROM XRBQJ_LEI")), message.isEmpty() ? 1 : 0);
}

void TstFormSessions::lawNumberUniqueOnInclusion()
{
    auto t = test::TestDatabase::create();
    // Law 1234 is seeded for entity 2, so the inclusion for entity 1 collides on the number alone.
    t->exec(QStringLiteral("INSERT INTO XRBQJ_LEI (EMPRESA, LEI_NUMERO, ESFERA, NATUREZA, DATAAPROVACAO, LEI_ALTERA) "
                           "VALUES (2, 1234, '3-Municipal', '5-LOA', '2023-01-02', 'N')"));
    auto s = openSession(t->database(), frmLeiManualDef());
    s->include();
    fill(*s, kLei); // the number exists for another entity: refused all the same
    QCOMPARE(refusal([&] { s->confirm(); }), (QPair<QString, QString>{QStringLiteral("Lei já Cadastrada!!!"), QStringLiteral("LEI_NUMERO")}));
    // Changing the number to one not yet registered lets the same edit be confirmed without a new
    // include.
    s->setValue(QStringLiteral("LEI_NUMERO"), 1235);
    s->confirm();

    // An alteration does not check the number again.
    s->table().setCurrentRow(s->table().find(QStringLiteral("LEI_NUMERO"), 1234));
    s->alter();
    s->setValue(QStringLiteral("ESFERA"), QStringLiteral("2-Estadual"));
    s->confirm();
    QCOMPARE(t->database().scalar(QStringLiteral("SELECT ESFERA FROM XRBQJ_LEI WHERE LEI_NUMERO = 1234")).toString(),
             QStringLiteral("2-Estadual"));
    // Two rows: the seeded 1234 and the new 1235; the alteration added none.
    QCOMPARE(count(t->database(), QStringLiteral("SELECT COUNT(*) FROM XRBQJ_LEI")), 2);
}

void TstFormSessions::changedLawMustExist_data()
{
    // `own` is the new law's number and `changed` the law it alters; law 10 is the only one
    // registered.
    QTest::addColumn<QVariant>("own");
    QTest::addColumn<QVariant>("changed");
    QTest::addColumn<bool>("refused");
    QTest::newRow("another registered law") << QVariant(20) << QVariant(10) << false;
    // A law may not alter itself: 10 altering 10 is refused though law 10 exists.
    QTest::newRow("the law itself") << QVariant(10) << QVariant(10) << true;
    QTest::newRow("a law not registered") << QVariant(20) << QVariant(11) << true;
    // A null value, nothing given, is not checked and passes.
    QTest::newRow("empty") << QVariant(20) << QVariant() << false;
}

void TstFormSessions::changedLawMustExist()
{
    QFETCH(QVariant, own);
    QFETCH(QVariant, changed);
    QFETCH(bool, refused);
    auto t = test::TestDatabase::create();
    t->exec(QStringLiteral("INSERT INTO XRBQJ_LEI (EMPRESA, LEI_NUMERO) VALUES (1, 10)"));
    auto s = openSession(t->database(), frmLeiManualDef());
    s->include();
    s->setValue(QStringLiteral("LEI_NUMERO"), own);
    s->setValue(QStringLiteral("LEI_NUMEROALT"), changed);
    // leave runs only the exit check of LEI_NUMEROALT, without a confirm, and throws FieldError
    // when it refuses.
    const auto remark = refusal([&] { s->leave(QStringLiteral("LEI_NUMEROALT")); });
    if (refused)
        QCOMPARE(remark, (QPair<QString, QString>{QStringLiteral("Lei a ser alterada não Cadastrada!!!"), QStringLiteral("LEI_NUMEROALT")}));
    else
        QVERIFY(remark.first.isEmpty());
}

void TstFormSessions::lawImportWithoutWindow()
{
    auto t = test::TestDatabase::create();
    // A CADCLI row is present but none of the law sources holds a row yet.
    t->exec(QStringLiteral("INSERT INTO CADCLI (CLNT1, MEXER, EMPRESA) VALUES ('MUNICIPIO', '2024', 1)"));
    auto s = openSession(t->database(), frmLeiManualDef());
    // importarLeis returns false when there is nothing to import.
    QVERIFY(!importarLeis(*s)); // no source holds a law

    // Two sources now hold a law each: PARAMORC gives 300 and CADDECRETO gives 400.
    t->exec(QStringLiteral("INSERT INTO PARAMORC (LEI, DTLEI) VALUES (300, '2023-12-10')"));
    t->exec(QStringLiteral("INSERT INTO CADDECRETO (DECRETO, LEI, DTLEI) VALUES (10, 400, '2024-02-01')"));
    // The database refuses law 400: nothing of the import stays, in the
    // database or in the table.
    t->execScript(QStringLiteral(
        "CREATE EXCEPTION E_TESTE 'recusado';\n"
        "SET TERM ^ ;\n"
        "CREATE TRIGGER T_TESTE FOR XRBQJ_LEI BEFORE INSERT AS BEGIN IF (NEW.LEI_NUMERO = 400) THEN EXCEPTION E_TESTE; END^\n"
        "SET TERM ; ^\n"));
    // SaveError, not FieldError, reports the failed import.
    try {
        importarLeis(*s);
        QFAIL("a refused import succeeded");
    } catch (const SaveError &e) {
        QCOMPARE(e.message(), QStringLiteral("Erro ao Efetuar a Importação!!!"));
    }
    QCOMPARE(s->table().rowCount(), 0);
    QVERIFY(!s->table().hasPendingChanges());
    QCOMPARE(count(t->database(), QStringLiteral("SELECT COUNT(*) FROM XRBQJ_LEI")), 0);

    // With the trigger dropped, the same session imports both laws and its table is read again
    // with the two rows.
    t->exec(QStringLiteral("DROP TRIGGER T_TESTE"));
    QVERIFY(importarLeis(*s));
    QCOMPARE(s->table().rowCount(), 2);
    QCOMPARE(count(t->database(), QStringLiteral("SELECT COUNT(*) FROM XRBQJ_LEI WHERE LEI_NUMERO IN (300, 400)")), 2);
}

void TstFormSessions::hearingSavesAndRefusals()
{
    auto t = test::TestDatabase::create();
    // The trigger refuses only the year 1999, so the first confirm fails at the database and the
    // one after the change to 2024 passes.
    t->execScript(QStringLiteral(
        "CREATE EXCEPTION E_TESTE 'recusado';\n"
        "SET TERM ^ ;\n"
        "CREATE TRIGGER T_TESTE FOR XRBQJ_LRF_AUDIENCIA BEFORE INSERT AS BEGIN "
        "IF (NEW.LRFAP_EXERCICIO = '1999') THEN EXCEPTION E_TESTE; END^\n"
        "SET TERM ; ^\n"));
    auto s = openSession(t->database(), frmAudienciaDef());
    s->include();
    fill(*s, {{QStringLiteral("EMPRESA"), 1},
              {QStringLiteral("LRFAP_EXERCICIO"), QStringLiteral("1999")},
              {QStringLiteral("LRFAP_DATA"), QDate(2024, 5, 15)},
              {QStringLiteral("LRFAP_QUADRIMESTRE"), QStringLiteral("4")}});

    // Leaving the four-month period with a 4 is remarked, not refused.
    try {
        s->leave(QStringLiteral("LRFAP_QUADRIMESTRE"));
        QFAIL("no remark");
    } catch (const FieldError &e) {
        QCOMPARE(e.message(), QStringLiteral("Quadrimestre Inválido"));
        // Box::Plain marks this as a plain remark; the later confirm still goes ahead with the 4.
        QCOMPARE(e.box(), FieldError::Box::Plain);
    }

    // The database refuses the year: the edit stays with the values typed.
    try {
        // The field checks pass here, including the 4, so only the database refuses, as SaveError.
        s->confirm();
        QFAIL("the refused hearing was saved");
    } catch (const SaveError &e) {
        QCOMPARE(e.message(), QStringLiteral("Erro ao Gravar o Regitro!!!"));
    }
    QVERIFY(s->isEditing());
    // text still returns the value typed before the failed save.
    QCOMPARE(s->text(QStringLiteral("LRFAP_EXERCICIO")), QStringLiteral("1999"));
    s->setValue(QStringLiteral("LRFAP_EXERCICIO"), QStringLiteral("2024"));
    s->confirm();
    // The hearing with period 4 is saved once, so the earlier remark blocked nothing.
    QCOMPARE(count(t->database(), QStringLiteral("SELECT COUNT(*) FROM XRBQJ_LRF_AUDIENCIA WHERE LRFAP_QUADRIMESTRE = '4'")), 1);
}

void TstFormSessions::estimateDefaultsAndCode()
{
    auto t = test::TestDatabase::create();
    // One estimate is seeded with code 0, so the new row's code must come out greater.
    t->exec(QStringLiteral("INSERT INTO XRBQJ_LRF_ESTIMATIVA (CODIGO, ENTIDADE, DATA, DECLARACAO, ATO) VALUES (0, 1, '2024-03-01', 'S', 'PORTARIA 1')"));
    auto s = openSession(t->database(), frmEstimativaDef());
    // Before include, the session's current row is the seeded one, so this reads its code, 0.
    const int first = s->value(QStringLiteral("CODIGO")).toInt();
    s->include();
    // An inclusion defaults DECLARACAO to N, unlike the S of the seeded row.
    QCOMPARE(s->value(QStringLiteral("DECLARACAO")).toString(), QStringLiteral("N"));
    // The checks run in order: the entity first, then, once ENTIDADE and DATA are given, the act.
    QCOMPARE(refusal([&] { s->confirm(); }).first, QStringLiteral("Campo Entidade Obrigatório!!!"));
    fill(*s, {{QStringLiteral("ENTIDADE"), 2}, {QStringLiteral("DATA"), QDate(2024, 4, 2)}});
    QCOMPARE(refusal([&] { s->confirm(); }).first, QStringLiteral("Campo Ato Administrativo Obrigatório!!!"));
    s->setValue(QStringLiteral("ATO"), QStringLiteral("DECRETO 12"));
    s->confirm();
    // Read again after the save: the new row first and current, with its code.
    QCOMPARE(s->table().rowCount(), 2);
    QCOMPARE(s->table().currentRow(), 0);
    // The database gave the new row a code above the seeded 0.
    QVERIFY(s->value(QStringLiteral("CODIGO")).toInt() > first);
    QCOMPARE(s->text(QStringLiteral("ATO")), QStringLiteral("DECRETO 12"));
}

// QTEST_GUILESS_MAIN starts a QCoreApplication only, which is why no window can open here.
QTEST_GUILESS_MAIN(TstFormSessions)
#include "tst_formsessions.moc"
