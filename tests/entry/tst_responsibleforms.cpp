// What the internal-control and responsible-person forms add to the
// pattern: their required checks in order, the system not instituted by law,
// the unique registration, the defaults, the master fields of the chain
// person -> period of activity -> assets and debts; a person and a period
// typed into the windows reach the next monthly delivery.

#include "entry/frmcontroleresp.h"
#include "generator/generator.h"
#include "generator/layoutregistry.h"
#include "requiredsteps.h"
#include "windowfixture.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableView>

using namespace xrbqj;
using namespace xrbqj::ui;
using namespace xrbqj::test;

namespace {

// A fixed date used for every date field below, so the stored values and the dates typed into the
// windows do not depend on the day the tests run.
const QDate kDia(2024, 3, 15);

// Pairs each form factory with its required steps, listed in the order the form checks them. Each
// step gives a column, a value that fills it and the refusal message expected while it is empty.
// Both requiredInOrder_data and requiredInOrder walk this one list, so the row order and the
// lookup by class name stay in step.
const QList<QPair<FormFactoryFn, RequiredSteps>> &forms()
{
    // Function-local static: built on the first call and reused for the rest of the run, so the
    // data function and every test row read the same QVariant values, including kDia.
    static const QList<QPair<FormFactoryFn, RequiredSteps>> list{
        {frmSciDef,
         {{QStringLiteral("EMPRESA"), 1, QStringLiteral("Campo Entidade Obrigatório!!!")},
          {QStringLiteral("MES"), QStringLiteral("03"), QStringLiteral("Campo Mês Obrigatório!!!")},
          {QStringLiteral("ANO"), QStringLiteral("2024"), QStringLiteral("Campo Ano Obrigatório!!!")},
          {QStringLiteral("IMPLANTADO"), QStringLiteral("SIM"), QStringLiteral("Campo Implantado Obrigatório!!!")},
          {QStringLiteral("LEI"), QStringLiteral("30"), QStringLiteral("Campo Lei Obrigatório!!!")},
          {QStringLiteral("DTLEI"), kDia, QStringLiteral("Campo Data da Lei Obrigatório!!!")}}},
        {frmCiNormasDef,
         {{QStringLiteral("EMPRESA"), 1, QStringLiteral("Campo Entidade Obrigatório!!!")},
          {QStringLiteral("DATA_CADASTRO"), kDia, QStringLiteral("Campo Data de Cadastro Obrigatório!!!")},
          {QStringLiteral("SADM"), 4, QStringLiteral("Campo Sistema Administrativo Obrigatório!!!")},
          {QStringLiteral("ASSUNTO"), QStringLiteral("NORMAS DE COMPRAS"), QStringLiteral("Campo Assunto/Norma Obrigatório!!!")}}},
        {frmCiPlanoDef,
         {{QStringLiteral("EMPRESA"), 1, QStringLiteral("Campo Entidade Obrigatório!!!")},
          {QStringLiteral("SADM"), 4, QStringLiteral("Campo Sistema Administrativo Obrigatório!!!")},
          {QStringLiteral("MES"), QStringLiteral("03"), QStringLiteral("Campo Mês Obrigatório!!!")},
          {QStringLiteral("ANO"), QStringLiteral("2024"), QStringLiteral("Campo Ano Obrigatório!!!")},
          {QStringLiteral("PERC"), 25, QStringLiteral("Campo Percentual Conclusão Obrigatório!!!")}}},
        // Married by default: the spouse comes right after the RG.
        {frmCadRespDef,
         {{QStringLiteral("PESS_MATRICULA"), QStringLiteral("M001"), QStringLiteral("Campo \"Matricula\" Obrigatório!!!")},
          {QStringLiteral("NOME"), QStringLiteral("ANA COSTA"), QStringLiteral("Campo \"Nome\" Obrigatório!!!")},
          {QStringLiteral("RG"), QStringLiteral("1234567"), QStringLiteral("Campo \"RG\" Obrigatório!!!")},
          {QStringLiteral("CONJUGUE"), QStringLiteral("CARLOS COSTA"), QStringLiteral("Campo \"Nome do Conjugue\" Obrigatório!!!")},
          {QStringLiteral("CPFCONJUGUE"), QStringLiteral("111.444.777-35"), QStringLiteral("Campo \"CPF do Conjugue\" Obrigatório!!!")},
          {QStringLiteral("NOMEMAE"), QStringLiteral("MARIA SILVA"), QStringLiteral("Campo \"Nãe\" Obrigatório!!!")},
          {QStringLiteral("ENDERECO"), QStringLiteral("RUA 10, 100"), QStringLiteral("Campo \"Endereço\" Obrigatório!!!")},
          {QStringLiteral("BAIRRO"), QStringLiteral("CENTRO"), QStringLiteral("Campo \"Bairro\" Obrigatório!!!")},
          {QStringLiteral("CEP"), QStringLiteral("76600-000"), QStringLiteral("Campo \"CEP\" Obrigatório!!!")}}},
        {frmRemRespDef,
         {{QStringLiteral("EMPRESA"), 1, QStringLiteral("Campo Entidade Obrigatório!!!")},
          {QStringLiteral("TIPO"), QStringLiteral("01"), QStringLiteral("Campo Tipo do Responsável Obrigatório!!!")},
          {QStringLiteral("MES"), QStringLiteral("03"), QStringLiteral("Campo Mês Obrigatório!!!")},
          {QStringLiteral("ANO"), QStringLiteral("2024"), QStringLiteral("Campo Ano Obrigatório!!!")},
          {QStringLiteral("LEI"), QStringLiteral("30"), QStringLiteral("Campo Lei Obrigatório!!!")},
          {QStringLiteral("DTLEI"), kDia, QStringLiteral("Campo Data da Lei Obrigatório!!!")},
          {QStringLiteral("DTVIG"), kDia, QStringLiteral("Campo Data da Vigência Obrigatório!!!")},
          {QStringLiteral("VALOR"), 15000, QStringLiteral("Campo Valor Obrigatório!!!")}}},
        {frmRespAtivDef,
         {{QStringLiteral("PESS_MATRICULA"), QStringLiteral("M001"), QStringLiteral("Campo \"Responsável\" Obrigatório!!!")},
          {QStringLiteral("TIPO_RESP"), QStringLiteral("03"), QStringLiteral("Campo \"Tipo Responsável\" Obrigatório!!!")},
          {QStringLiteral("DATA_REF"), kDia, QStringLiteral("Campo \"Data Inicio/Fim\" Obrigatório!!!")},
          {QStringLiteral("ORG_CODIGO"), QStringLiteral("02"), QStringLiteral("Campo \"Orgão\" Obrigatório!!!")}}},
        {frmRespBemDef,
         {{QStringLiteral("CODATIV"), 1, QStringLiteral("Campo \"Responsável\" Obrigatório!!!")},
          {QStringLiteral("DATA_DECL"), kDia, QStringLiteral("Campo \"Data de Inscrição\" Obrigatório!!!")},
          {QStringLiteral("TIPO_BEM"), 1, QStringLiteral("Campo \"Tipo de Bem\" Obrigatório!!!")}}},
        {frmRespDivDef,
         {{QStringLiteral("CODATIV"), 1, QStringLiteral("Campo \"Resp.Ativ.\" Obrigatório!!!")},
          {QStringLiteral("DATASALDO"), kDia, QStringLiteral("Campo \"Data Saldo\" Obrigatório!!!")},
          {QStringLiteral("ORIGEM_DIVIDA"), QStringLiteral("FINANCIAMENTO"), QStringLiteral("Campo \"Origem da Dívida\" Obrigatório!!!")},
          {QStringLiteral("VALOR"), 1000, QStringLiteral("Campo \"Valor\" Obrigatório!!!")}}},
    };
    // Returns a reference to the static, which lives until the program ends; callers never copy
    // the list.
    return list;
}

// Two persons, their periods (a treasurer's of type "01", a declarant's of
// type "03"), the organs and a seller.
void addChain(TestDatabase &t)
{
    // Only the registration and the name vary. Every other column is fixed, and CASADO is 'NÃO',
    // so rows inserted here need no spouse.
    const QString person = QStringLiteral("INSERT INTO XRBQJ_RESP (PESS_MATRICULA, NOME, RG, CASADO, NOMEMAE, ENDERECO, BAIRRO, CEP) "
                                          "VALUES (?, ?, '1', 'NÃO', 'MAE', 'RUA 1', 'CENTRO', '76600-000')");
    // Two persons, M001 and M002. registrationIsUnique counts on both to refuse M001 on insert and
    // M002 on alteration.
    t.exec(person, {QStringLiteral("M001"), QStringLiteral("ANA COSTA")});
    t.exec(person, {QStringLiteral("M002"), QStringLiteral("BRUNO ALVES")});
    // Positional insert with no column list: the first three placeholders are the code, the
    // registration and the type, and it depends on the table's column order. The remaining values
    // are the same for all three periods.
    const QString period = QStringLiteral("INSERT INTO XRBQJ_RESPATIV VALUES (?, ?, ?, '1', '2024-01-02', '02', 'SIM')");
    // Period 10 is M001's of type "01". Periods 20 and 30 are M002's of types "03" and "05". The
    // lookup cases expect periodoLookup(true) to accept 20 and 30 and to reject 10.
    t.exec(period, {10, QStringLiteral("M001"), QStringLiteral("01")});
    t.exec(period, {20, QStringLiteral("M002"), QStringLiteral("03")});
    t.exec(period, {30, QStringLiteral("M002"), QStringLiteral("05")});
    // Organ '02' is the code orgaoLookup must find and ORG_CODIGO is filled with.
    t.exec(QStringLiteral("INSERT INTO TABORGAO (ORGAO, NOME) VALUES ('02', 'GABINETE DO PREFEITO')"));
    // Seller code 10 is what credorPorNomeLookup must accept and what the asset row stores in
    // CODIF.
    t.exec(QStringLiteral("INSERT INTO DESFOR (CODIF, INSMF, NOME) VALUES (10, '11.222.333/0001-81', 'IMOBILIARIA BOA VISTA')"));
}

// Confirms the session and returns the FieldError message, or an empty string when the save goes
// through. Comparing with QString() therefore asserts a successful save. Any other exception type
// passes through to the test.
QString refusal(EditSession &s)
{
    try {
        s.confirm();
    } catch (const FieldError &e) {
        return e.message();
    }
    return {};
}

} // namespace

// Each slot builds its own database or fixture, so no test depends on what another one saved.
class TstResponsibleForms : public QObject
{
    Q_OBJECT

private slots:
    // Supplies rows with a form class name and a count of filled steps, fetched as "form" and
    // "filled" in requiredInOrder.
    void requiredInOrder_data();
    void requiredInOrder();
    void sciWithoutTheSystem();
    void sciOrganInTheWindow();
    void registrationIsUnique();
    void personInTheWindow();
    void periodDefaultsAndMasterLookups();
    void assetPeriodLookupIsFiltered();
    void personAndPeriodReachTheMonthlyDelivery();
};

void TstResponsibleForms::requiredInOrder_data()
{
    // Declares the data columns first; addRequiredRows then appends the rows of one form per entry
    // of forms().
    addRequiredColumns();
    for (const auto &f : forms())
        addRequiredRows(f.first(), f.second);
}

// For each row, finds the form whose class name matches and checks the step that follows the
// filled count, against a fresh database.
void TstResponsibleForms::requiredInOrder()
{
    QFETCH(QString, form);
    QFETCH(int, filled);
    for (const auto &f : forms()) {
        const FormDef def = f.first();
        // Rows name forms by class name, so entries of other forms are skipped here.
        if (def.className != form)
            continue;
        // A new database per row, so a record saved by an earlier row cannot trigger uniqueness or
        // change defaults.
        auto t = TestDatabase::create();
        checkRequiredStep(t->database(), def, f.second, filled);
    }
}

void TstResponsibleForms::sciWithoutTheSystem()
{
    auto t = TestDatabase::create();
    auto s = openSession(t->database(), frmSciDef());
    s->include();
    // A new record starts with organ "1".
    QCOMPARE(s->value(QStringLiteral("ORGAO")).toString(), QStringLiteral("1"));
    s->setValue(QStringLiteral("IMPLANTADO"), QStringLiteral("NÃO"));
    // Setting IMPLANTADO alone is not enough: the clearing and disabling of ORGAO happen when the
    // field is left.
    s->leave(QStringLiteral("IMPLANTADO"));
    QVERIFY(s->value(QStringLiteral("ORGAO")).isNull());
    QVERIFY(!s->isFieldEnabled(QStringLiteral("ORGAO")));
    // Neither law, nor its date, nor the organ.
    s->setValue(QStringLiteral("EMPRESA"), 2);
    // Month "99" is the initial-load month the window's Nota1 label describes. Together with the
    // empty LEI, DTLEI and ORGAO, the save must still pass.
    s->setValue(QStringLiteral("MES"), QStringLiteral("99"));
    s->setValue(QStringLiteral("ANO"), QStringLiteral("2024"));
    QCOMPARE(refusal(*s), QString());
    // Exactly one row was saved with neither organ nor law, and it received a positive code.
    QCOMPARE(t->database().scalar(QStringLiteral("SELECT COUNT(*) FROM XRBQJ_SCI WHERE ORGAO IS NULL AND LEI IS NULL AND CODIGO > 0")).toInt(), 1);

    // A new edit starts with the organ free; "SIM" keeps it so.
    s->include();
    QVERIFY(s->isFieldEnabled(QStringLiteral("ORGAO")));
    s->setValue(QStringLiteral("IMPLANTADO"), QStringLiteral("SIM"));
    s->leave(QStringLiteral("IMPLANTADO"));
    QVERIFY(s->isFieldEnabled(QStringLiteral("ORGAO")));
    // Answering "SIM" keeps the default organ "1" rather than clearing it.
    QCOMPARE(s->value(QStringLiteral("ORGAO")).toString(), QStringLiteral("1"));
}

void TstResponsibleForms::sciOrganInTheWindow()
{
    // boxes collects the texts of the message boxes the form shows, which are checked with texts()
    // later in this file.
    EntryFixture fx;
    Boxes boxes;
    EntryForm form(fx.db(), frmSciDef());
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    // The two labels spell out which month value means the initial load and which means a monthly
    // delivery.
    QCOMPARE(form.findChild<QLabel *>(QStringLiteral("Nota1"))->text(), QStringLiteral("Mês/Ano: 99/ANO (Carga Inicial)"));
    QCOMPARE(form.findChild<QLabel *>(QStringLiteral("Nota2"))->text(), QStringLiteral("Mês/Ano: MÊS/ANO (Mensal)"));
    auto *group = form.findChild<QGroupBox *>(QStringLiteral("ORGAO"));
    auto *executivo = form.findChild<QRadioButton *>(QStringLiteral("ORGAO_1"));
    auto *subordinado = form.findChild<QRadioButton *>(QStringLiteral("ORGAO_3"));
    // Outside an edit the organ group cannot be changed.
    QVERIFY(!group->isEnabled());

    form.include();
    QVERIFY(group->isEnabled());
    QVERIFY(executivo->isChecked());
    QCOMPARE(executivo->text(), QStringLiteral("1 - Poder Executivo"));
    form.setFieldText(QStringLiteral("EMPRESA"), QStringLiteral("1"));
    form.setFieldText(QStringLiteral("MES"), QStringLiteral("99"));
    form.setFieldText(QStringLiteral("ANO"), QStringLiteral("2024"));
    // The combo box text is changed, then Tab leaves the focused field. QTRY waits because leaving
    // runs through the event loop.
    auto *implantado = qobject_cast<QComboBox *>(form.field(QStringLiteral("IMPLANTADO")));
    implantado->setCurrentText(QStringLiteral("NÃO"));
    form.focusField(QStringLiteral("IMPLANTADO"));
    QTest::keyClick(implantado, Qt::Key_Tab);
    QTRY_VERIFY(!group->isEnabled());
    // Clearing the organ also unchecks the default radio button.
    QVERIFY(!executivo->isChecked());
    QVERIFY(form.confirm());
    QVERIFY(fx.db().scalar(QStringLiteral("SELECT ORGAO FROM XRBQJ_SCI")).isNull());

    // Instituted after all: the organ is chosen again, its code stored.
    form.alter();
    QVERIFY(group->isEnabled());
    implantado->setCurrentText(QStringLiteral("SIM"));
    form.leaveField(QStringLiteral("IMPLANTADO"));
    QVERIFY(group->isEnabled());
    // With IMPLANTADO back at "SIM", law and law date become required again, so they are filled
    // before confirming.
    subordinado->click();
    form.setFieldText(QStringLiteral("LEI"), QStringLiteral("30"));
    form.setFieldText(QStringLiteral("DTLEI"), QStringLiteral("01/04/2009"));
    QVERIFY(form.confirm());
    // The alteration updated the same row: organ "3" is stored and the row count is still 1.
    QCOMPARE(fx.db().scalar(QStringLiteral("SELECT ORGAO FROM XRBQJ_SCI")).toString(), QStringLiteral("3"));
    QCOMPARE(fx.count(QStringLiteral("SELECT COUNT(*) FROM XRBQJ_SCI")), 1);
    // After the save the group is disabled again but still shows the stored organ.
    QVERIFY(!group->isEnabled());
    QCOMPARE(form.fieldText(QStringLiteral("ORGAO")), QStringLiteral("3"));
    QVERIFY(subordinado->isChecked());
}

void TstResponsibleForms::registrationIsUnique()
{
    auto t = TestDatabase::create();
    addChain(*t);
    auto s = openSession(t->database(), frmCadRespDef());

    // Checked right after the registration, before the name.
    s->include();
    // A new person starts married, which makes the spouse steps of forms() apply.
    QCOMPARE(s->value(QStringLiteral("CASADO")).toString(), QStringLiteral("SIM"));
    s->setValue(QStringLiteral("PESS_MATRICULA"), QStringLiteral("M001"));
    // The refusal is about the duplicate registration, not the empty name, because the
    // registration is checked first.
    QCOMPARE(refusal(*s), QStringLiteral("Matrícula já Cadastrada!!!"));
    // Cancel drops the pending insert before another row is made current.
    s->cancel();

    // An alteration that keeps the registration is not checked.
    s->table().setCurrentRow(s->table().find(QStringLiteral("PESS_MATRICULA"), QStringLiteral("M001")));
    s->alter();
    s->setValue(QStringLiteral("NOME"), QStringLiteral("ANA BEATRIZ COSTA"));
    // M001 exists, but it is this row's own registration, so no uniqueness message is raised.
    QCOMPARE(refusal(*s), QString());

    // Another person's registration is refused, a free one taken; the
    // periods keep the old registration.
    s->table().setCurrentRow(s->table().find(QStringLiteral("PESS_MATRICULA"), QStringLiteral("M001")));
    s->alter();
    // After a refusal the session stays in edit mode, so the value can be changed and confirm
    // tried again.
    s->setValue(QStringLiteral("PESS_MATRICULA"), QStringLiteral("M002"));
    QCOMPARE(refusal(*s), QStringLiteral("Matrícula já Cadastrada!!!"));
    s->setValue(QStringLiteral("PESS_MATRICULA"), QStringLiteral("M009"));
    QCOMPARE(refusal(*s), QString());
    // The renamed person now holds registration M009 and keeps the name given in the previous
    // alteration.
    QCOMPARE(t->database().scalar(QStringLiteral("SELECT NOME FROM XRBQJ_RESP WHERE PESS_MATRICULA = 'M009'")).toString(),
             QStringLiteral("ANA BEATRIZ COSTA"));
    QCOMPARE(t->database().scalar(QStringLiteral("SELECT PESS_MATRICULA FROM XRBQJ_RESPATIV WHERE CODIGO = 10")).toString(),
             QStringLiteral("M001"));

    // An unmarried person needs no spouse.
    s->include();
    // CONJUGUE and CPFCONJUGUE are left out on purpose, because CASADO is set to "NÃO".
    for (const auto &[column, value] : QList<QPair<QString, QString>>{{QStringLiteral("PESS_MATRICULA"), QStringLiteral("M003")},
                                                                     {QStringLiteral("NOME"), QStringLiteral("CARLA DIAS")},
                                                                     {QStringLiteral("RG"), QStringLiteral("555")},
                                                                     {QStringLiteral("CASADO"), QStringLiteral("NÃO")},
                                                                     {QStringLiteral("NOMEMAE"), QStringLiteral("VERA DIAS")},
                                                                     {QStringLiteral("ENDERECO"), QStringLiteral("RUA 3")},
                                                                     {QStringLiteral("BAIRRO"), QStringLiteral("CENTRO")},
                                                                     {QStringLiteral("CEP"), QStringLiteral("76600-000")}})
        s->setValue(column, value);
    QCOMPARE(refusal(*s), QString());
    // Three persons: M002, the former M001 now M009, and M003.
    QCOMPARE(t->database().scalar(QStringLiteral("SELECT COUNT(*) FROM XRBQJ_RESP")).toInt(), 3);
}

void TstResponsibleForms::personInTheWindow()
{
    EntryFixture fx;
    Boxes boxes;
    EntryForm form(fx.db(), frmCadRespDef());
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    form.include();
    QCOMPARE(form.fieldText(QStringLiteral("CASADO")), QStringLiteral("SIM"));
    form.setFieldText(QStringLiteral("PESS_MATRICULA"), QStringLiteral("M001"));
    form.setFieldText(QStringLiteral("NOME"), QStringLiteral("ANA COSTA"));
    form.setFieldText(QStringLiteral("RG"), QStringLiteral("1234567"));
    // CASADO "NÃO" removes the spouse steps. CEP is left untyped so the blank check below can run.
    form.setFieldText(QStringLiteral("CASADO"), QStringLiteral("NÃO"));
    form.setFieldText(QStringLiteral("NOMEMAE"), QStringLiteral("MARIA SILVA"));
    form.setFieldText(QStringLiteral("ENDERECO"), QStringLiteral("RUA 10, 100"));
    form.setFieldText(QStringLiteral("BAIRRO"), QStringLiteral("CENTRO"));
    // The e-mail is kept in lower case, a mobile number has nine digits.
    form.focusField(QStringLiteral("EMAIL"));
    // Mixed case is typed key by key, and the field lowers it as it is typed.
    QTest::keyClicks(form.field(QStringLiteral("EMAIL")), QStringLiteral("Ana@Municipio.GO.gov.br"));
    QCOMPARE(form.fieldText(QStringLiteral("EMAIL")), QStringLiteral("ana@municipio.go.gov.br"));
    form.focusField(QStringLiteral("CELULAR"));
    // Waits until the cursor is at the start of the masked field, so the typed digits fill the
    // mask from its first position.
    QTRY_COMPARE(qobject_cast<QLineEdit *>(form.field(QStringLiteral("CELULAR")))->cursorPosition(), 0);
    QTest::keyClicks(form.field(QStringLiteral("CELULAR")), QStringLiteral("64999990001"));
    // Eleven digits, a two-digit area code followed by nine, are shown as (64)99999-0001.
    QCOMPARE(form.fieldText(QStringLiteral("CELULAR")), QStringLiteral("(64)99999-0001"));

    // A CEP showing only its hyphen is blank.
    QCOMPARE(form.fieldText(QStringLiteral("CEP")).trimmed(), QStringLiteral("-"));
    // Only the CEP is missing, so one message box appears and focus moves to that field.
    QVERIFY(!form.confirm());
    QCOMPARE(boxes.texts(), QStringList{QStringLiteral("Campo \"CEP\" Obrigatório!!!")});
    QCOMPARE(QApplication::focusWidget(), form.field(QStringLiteral("CEP")));
    form.focusField(QStringLiteral("CEP"));
    QTRY_COMPARE(qobject_cast<QLineEdit *>(form.field(QStringLiteral("CEP")))->cursorPosition(), 0);
    // Eight digits are typed, and the mask supplies the hyphen that is stored as 76600-000.
    QTest::keyClicks(form.field(QStringLiteral("CEP")), QStringLiteral("76600000"));
    QVERIFY(form.confirm());
    // The stored text keeps the lowered e-mail and the mask punctuation of both the mobile number
    // and the CEP.
    QCOMPARE(fx.db().scalar(QStringLiteral("SELECT EMAIL || ' ' || CELULAR || ' ' || CEP FROM XRBQJ_RESP")).toString(),
             QStringLiteral("ana@municipio.go.gov.br (64)99999-0001 76600-000"));

    // A double click on the grid alters the row; the registration is still free.
    boxes.clear();
    const QModelIndex first = form.grid()->model()->index(0, 0);
    // A single click selects the cell and a double click opens the alteration. QTRY waits for the
    // edit to start.
    QTest::mouseClick(form.grid()->viewport(), Qt::LeftButton, {}, form.grid()->visualRect(first).center());
    QTest::mouseDClick(form.grid()->viewport(), Qt::LeftButton, {}, form.grid()->visualRect(first).center());
    QTRY_VERIFY(form.isEditing());
    QCOMPARE(form.operation(), QLatin1Char('A'));
    form.setFieldText(QStringLiteral("NOME"), QStringLiteral("ANA BEATRIZ COSTA"));
    // The save keeps M001, its own registration, so the only box is the success message.
    QVERIFY(form.confirm());
    QCOMPARE(boxes.texts(), QStringList{QStringLiteral("Registro Gravado com Sucesso!!!")});
}

void TstResponsibleForms::periodDefaultsAndMasterLookups()
{
    auto t = TestDatabase::create();
    addChain(*t);
    auto s = openSession(t->database(), frmRespAtivDef());
    s->include();
    // A new period defaults to TIPO_ATIV "1" and ORDENADOR "NÃO".
    QCOMPARE(s->value(QStringLiteral("TIPO_ATIV")).toString(), QStringLiteral("1"));
    QCOMPARE(s->value(QStringLiteral("ORDENADOR")).toString(), QStringLiteral("NÃO"));

    // One lookup, a code to test and whether the lookup should find it in the addChain data.
    struct Case
    {
        CodeLookup lookup;
        QString code;
        bool exists;
    };
    // 40 is no period at all, M009 no person, 09 no organ and 99 no seller, while 10 exists as a
    // seller.
    const QList<Case> cases{
        {responsavelLookup(), QStringLiteral("M002"), true},
        {responsavelLookup(), QStringLiteral("M009"), false},
        {orgaoLookup(), QStringLiteral("02"), true},
        {orgaoLookup(), QStringLiteral("09"), false},
        // Assets hang only on periods of the kinds that declare them.
        {periodoLookup(true), QStringLiteral("20"), true},
        {periodoLookup(true), QStringLiteral("30"), true},
        {periodoLookup(true), QStringLiteral("10"), false},
        {periodoLookup(false), QStringLiteral("10"), true},
        {periodoLookup(false), QStringLiteral("40"), false},
        {credorPorNomeLookup(), QStringLiteral("10"), true},
        {credorPorNomeLookup(), QStringLiteral("99"), false},
    };
    // The failure message names the code, so a failing case can be told apart.
    for (const Case &c : cases)
        QVERIFY2(c.lookup.exists(*s, c.code) == c.exists, qPrintable(c.code));
}

void TstResponsibleForms::assetPeriodLookupIsFiltered()
{
    EntryFixture fx;
    // The database is seeded through the fixture before the form opens, so the lookup sees the
    // chain.
    addChain(fx.testDb());
    Boxes boxes;
    EntryForm form(fx.db(), frmRespBemDef());
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    form.include();

    // The treasurer's period does not declare assets: the lookup lists the others.
    QString opened;
    QStringList codes;
    // Registered before the Tab that opens the dialog. It records the dialog's name and title,
    // collects the codes in the first column, picks the second row and accepts.
    whenModal([&](QDialog *d) {
        opened = d->objectName() + QLatin1Char('|') + d->windowTitle();
        auto *grid = d->findChild<QTableView *>(QStringLiteral("DBGrid1"));
        for (int r = 0; r < grid->model()->rowCount(); ++r)
            codes << grid->model()->index(r, 0).data().toString();
        grid->selectRow(1);
        d->accept();
    });
    auto *ativ = form.field(QStringLiteral("CODATIV"));
    // Period 10 exists but is the treasurer's, so leaving the field opens the filtered lookup
    // instead of accepting the code.
    QTest::keyClicks(ativ, QStringLiteral("10"));
    QTest::keyClick(ativ, Qt::Key_Tab);
    QTRY_COMPARE(opened, QStringLiteral("TFrmLocAtiv|Pesquisa Responsável Período Atividade"));
    // Only the periods of types "03" and "05" are listed, in code order.
    QCOMPARE(codes, (QStringList{QStringLiteral("20"), QStringLiteral("30")}));
    // The second row of the lookup, code 30, replaces what was typed.
    QTRY_COMPARE(form.fieldText(QStringLiteral("CODATIV")), QStringLiteral("30"));

    form.setFieldText(QStringLiteral("DATA_DECL"), QStringLiteral("15/03/2024"));
    form.setFieldText(QStringLiteral("TIPO_BEM"), QStringLiteral("1"));
    form.setFieldText(QStringLiteral("CARTORIO"), QStringLiteral("CARTORIO DO 1 OFICIO"));
    // CODIF 10 refers to the seller inserted by addChain.
    form.setFieldText(QStringLiteral("CODIF"), QStringLiteral("10"));
    QVERIFY(form.confirm());
    QCOMPARE(fx.db().scalar(QStringLiteral("SELECT CODATIV || ' ' || CARTORIO FROM XRBQJ_RESPBEM")).toString(),
             QStringLiteral("30 CARTORIO DO 1 OFICIO"));
}

void TstResponsibleForms::personAndPeriodReachTheMonthlyDelivery()
{
    EntryFixture fx;
    // Only the organ is seeded. The person and the period are typed in through the windows.
    fx.testDb().exec(QStringLiteral("INSERT INTO TABORGAO (ORGAO, NOME) VALUES ('02', 'GABINETE DO PREFEITO')"));
    // Writes the reference file of responsible types, with field widths 2 and 60, holding code
    // "03" for the period below.
    fx.writeReference(QStringLiteral("TIPO_RESPONSAVEL.XML"), {str(QStringLiteral("TRESP_CODIGO"), 2), str(QStringLiteral("TRESP_DESCRICAO"), 60)},
                      {{QStringLiteral("03"), QStringLiteral("ORDENADOR DE DESPESA")}});
    Boxes boxes;
    {
        // Each form lives in its own block, so the person's window is destroyed before the
        // period's window opens.
        EntryForm form(fx.db(), frmCadRespDef());
        form.show();
        form.include();
        form.setFieldText(QStringLiteral("PESS_MATRICULA"), QStringLiteral("M001"));
        form.setFieldText(QStringLiteral("NOME"), QStringLiteral("ANA COSTA"));
        form.setFieldText(QStringLiteral("RG"), QStringLiteral("1234567"));
        form.setFieldText(QStringLiteral("CASADO"), QStringLiteral("NÃO"));
        form.setFieldText(QStringLiteral("NOMEMAE"), QStringLiteral("MARIA SILVA"));
        form.setFieldText(QStringLiteral("ENDERECO"), QStringLiteral("RUA 10, 100"));
        form.setFieldText(QStringLiteral("BAIRRO"), QStringLiteral("CENTRO"));
        form.setFieldText(QStringLiteral("CEP"), QStringLiteral("76600-000"));
        QVERIFY(form.confirm());
    }
    {
        // The person is chosen in the lookup a registration nobody has opens.
        EntryForm form(fx.db(), frmRespAtivDef());
        form.show();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        form.include();
        QString opened;
        whenModal([&](QDialog *d) {
            opened = d->objectName();
            d->findChild<QTableView *>(QStringLiteral("DBGrid1"))->selectRow(0);
            d->accept();
        });
        auto *matricula = form.field(QStringLiteral("PESS_MATRICULA"));
        // "X1" matches no registration, so leaving the field opens the person lookup. Row 0 is
        // M001, the only person.
        QTest::keyClicks(matricula, QStringLiteral("X1"));
        QTest::keyClick(matricula, Qt::Key_Tab);
        QTRY_COMPARE(opened, QStringLiteral("TFrmLocResp"));
        QTRY_COMPARE(form.fieldText(QStringLiteral("PESS_MATRICULA")), QStringLiteral("M001"));
        form.setFieldText(QStringLiteral("TIPO_RESP"), QStringLiteral("03"));
        // Clicking TIPO_ATIV_2 sets the activity type to 2, while ORDENADOR keeps its default, as
        // the stored "2NÃO" shows.
        form.findChild<QRadioButton *>(QStringLiteral("TIPO_ATIV_2"))->click();
        form.setFieldText(QStringLiteral("DATA_REF"), QStringLiteral("31/03/2024"));
        form.setFieldText(QStringLiteral("ORG_CODIGO"), QStringLiteral("02"));
        QVERIFY(form.confirm());
    }
    QCOMPARE(fx.db().scalar(QStringLiteral("SELECT TIPO_ATIV || ORDENADOR FROM XRBQJ_RESPATIV")).toString(), QStringLiteral("2NÃO"));

    // Limits the generator run to the two layouts named.
    const generator::IsolatedRegistry only({QStringLiteral("RESPONSAVEL"), QStringLiteral("RESPONSAVEL_PERIODO_ATIVIDADE")});
    QTemporaryDir out;
    generator::Options o;
    o.entidade = QStringLiteral("2"); // the persons of every entity go
    o.mensal = true;
    // Month "03" takes in the period dated 31/03/2024.
    o.mes = QStringLiteral("03");
    // Output goes to a temporary directory that is removed when the test ends.
    o.pastaSaida = out.path();
    o.seqConciliacao = 1;
    generator::Generator g;
    const generator::Outcome outcome = g.run(fx.db(), o);
    // Any outcome other than Failed or CheckFailed is accepted. On failure the generator's notice
    // is printed.
    QVERIFY2(outcome.status != generator::Outcome::Failed && outcome.status != generator::Outcome::CheckFailed,
             qPrintable(outcome.notice.text));
    const PacketTable person = readPacket(out.filePath(QStringLiteral("MENSAL/RESPONSAVEL.XML")));
    QCOMPARE(person.rowCount(), 1);
    QCOMPARE(person.text(0, person.fieldIndex(QStringLiteral("PESS_Matricula"))), QStringLiteral("M001"));
    // CASADO "NÃO" is written as "N".
    QCOMPARE(person.text(0, person.fieldIndex(QStringLiteral("RESP_Casado"))), QStringLiteral("N"));
    const PacketTable period = readPacket(out.filePath(QStringLiteral("MENSAL/RESPONSAVEL_PERIODO_ATIVIDADE.XML")));
    QCOMPARE(period.rowCount(), 1);
    QStringList values;
    for (int c = 0; c < period.fields().size(); ++c)
        values << period.text(0, c);
    // Every column of the period row, in layout order: registration, type, activity type, date,
    // organ and ORDENADOR written as "N".
    QCOMPARE(values, (QStringList{QStringLiteral("M001"), QStringLiteral("03"), QStringLiteral("2"), QStringLiteral("31/03/2024"),
                                  QStringLiteral("02"), QStringLiteral("N")}));
}

// Creates the application object the windows need and runs every slot of the class.
QTEST_MAIN(TstResponsibleForms)
#include "tst_responsibleforms.moc"
