// What the council and pension forms add to the pattern: their required
// checks in order, the member's CPF check, coded choices longer than their
// columns, the empty entity kind; a council and its meeting typed into the
// windows reach the next monthly delivery; every entry of the two Parts of
// the menu opens its window.

#include "app/frmprincipal.h"
#include "entry/frmconselhoprev.h"
#include "entry/frmcontroleresp.h"
#include "generator/generator.h"
#include "generator/layoutregistry.h"
#include "requiredsteps.h"
#include "windowfixture.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>

using namespace xrbqj;
using namespace xrbqj::ui;
using namespace xrbqj::test;

namespace {

// The one date used for every date step; the member's DATAVIGENCIA is two years later, 15/03/2026.
const QDate kDia(2024, 3, 15);

// A complete row of each form, in the order of its checks. A member and a
// meeting are saved without any council registered.
const QList<QPair<FormFactoryFn, RequiredSteps>> &forms()
{
    // The four steps the council, member and meeting forms share, in that order, at the start of
    // each; the other forms begin with Entidade alone.
    static const RequiredSteps council{
        {QStringLiteral("EMPRESA"), 1, QStringLiteral("Campo Entidade Obrigatório!!!")},
        {QStringLiteral("TIPO_CONSELHO"), QStringLiteral("04-Saúde"), QStringLiteral("Campo Tipo de Conselho Obrigatório!!!")},
        {QStringLiteral("NATUREZA"), QStringLiteral("01-Fiscal"), QStringLiteral("Campo Natureza Obrigatório!!!")},
        {QStringLiteral("DATAINICIO"), kDia, QStringLiteral("Campo Data Obrigatório!!!")},
    };
    // Built once, on the first call, in a function static. Each pair is a factory for the form
    // definition and its complete row, with values as setValue receives them: ints for entity,
    // law, rate and amount, dates for dates, item text for coded choices. With 6, 12, 6, 4, 5, 4,
    // 6 and 7 steps, and one row for each count from 0 up to all, requiredInOrder_data makes 58
    // rows.
    static const QList<QPair<FormFactoryFn, RequiredSteps>> list{
        {frmConselhoDef,
         council
             + RequiredSteps{{QStringLiteral("LEI_NUMERO"), 30, QStringLiteral("Campo Lei Número Obrigatório!!!")},
                             {QStringLiteral("ANOLEI"), QStringLiteral("2023"), QStringLiteral("Campo Ano Lei Obrigatório!!!")}}},
        {frmConselhoMembroDef,
         council
             + RequiredSteps{
                 {QStringLiteral("NUMDOCUMENTO"), QStringLiteral("12"), QStringLiteral("Campo Documento Obrigatório!!!")},
                 {QStringLiteral("CPF"), QStringLiteral("529.982.247-25"), QStringLiteral("Campo CPF Obrigatório!!!")},
                 {QStringLiteral("NOME"), QStringLiteral("MARIA SOUZA"), QStringLiteral("Campo Nome Obrigatório!!!")},
                 {QStringLiteral("TIPO_MEMBRO"), QStringLiteral("3-Presidente"), QStringLiteral("Campo Tipo de Membro Obrigatório!!!")},
                 {QStringLiteral("DATAVIGENCIA"), kDia.addYears(2), QStringLiteral("Campo Data de Vigência Obrigatório!!!")},
                 {QStringLiteral("REPRESENTATIVIDADE"), QStringLiteral("USUARIOS"), QStringLiteral("Campo Representatividade Obrigatório!!!")},
                 {QStringLiteral("TIPODOCUMENTO"), QStringLiteral("1-Decreto"), QStringLiteral("Campo Tipo de Documento Obrigatório!!!")},
                 {QStringLiteral("DATADOCUMENTO"), kDia, QStringLiteral("Campo Data do Documento Obrigatório!!!")}}},
        {frmConselhoReuniaoDef,
         council
             + RequiredSteps{{QStringLiteral("DATAREUNIAO"), kDia, QStringLiteral("Campo Data da Reunião Obrigatório!!!")},
                             {QStringLiteral("TIPOREUNIAO"), QStringLiteral("2-Ordinárias"), QStringLiteral("Campo Tipo da Reunião Obrigatório!!!")}}},
        {frmPrevBeneficioDef,
         {{QStringLiteral("EMPRESA"), 1, QStringLiteral("Campo Entidade Obrigatório!!!")},
          {QStringLiteral("TIPOBENEFICIO"), QStringLiteral("01-Salário Família"), QStringLiteral("Campo Tipo de Benefício Obrigatório!!!")},
          {QStringLiteral("LEI_NUMERO"), 30, QStringLiteral("Campo Lei Número Obrigatório!!!")},
          {QStringLiteral("ANOLEI"), QStringLiteral("2023"), QStringLiteral("Campo Ano Lei Obrigatório!!!")}}},
        {frmPrevContribuicaoDef,
         {{QStringLiteral("EMPRESA"), 1, QStringLiteral("Campo Entidade Obrigatório!!!")},
          {QStringLiteral("TIPOCONTRIBUICAO"), QStringLiteral("1-Patronal"), QStringLiteral("Campo Tipo de Contribuição Obrigatório!!!")},
          {QStringLiteral("LEI_NUMERO"), 30, QStringLiteral("Campo Lei Número Obrigatório!!!")},
          {QStringLiteral("ANOLEI"), QStringLiteral("2023"), QStringLiteral("Campo Ano Lei Obrigatório!!!")},
          {QStringLiteral("ALIQUOTA"), 11, QStringLiteral("Campo Aliquota Obrigatório!!!")}}},
        {frmPrevDespesaDef,
         {{QStringLiteral("EMPRESA"), 1, QStringLiteral("Campo Entidade Obrigatório!!!")},
          {QStringLiteral("TIPODESPESA"), QStringLiteral("01-Proventos"), QStringLiteral("Campo Tipo de Despesa Obrigatório!!!")},
          {QStringLiteral("MES"), QStringLiteral("03-Março"), QStringLiteral("Campo Mês de Referência Obrigatório!!!")},
          {QStringLiteral("VALOR"), 100, QStringLiteral("Campo Valor da Despesa Obrigatório!!!")}}},
        {frmPrevFolhaDef,
         {{QStringLiteral("EMPRESA"), 1, QStringLiteral("Campo Entidade Obrigatório!!!")},
          {QStringLiteral("TIPOENTIDADE"), QStringLiteral("3-Previdência Social"), QStringLiteral("Campo Tipo de Entidade Obrigatório!!!")},
          {QStringLiteral("TIPORFOLHA"), QStringLiteral("1-Servidor"), QStringLiteral("Campo Tipo de Folha Obrigatório!!!")},
          {QStringLiteral("MES"), QStringLiteral("03-Março"), QStringLiteral("Campo Mês de Referência Obrigatório!!!")},
          {QStringLiteral("UGCODIGO"), QStringLiteral("0001001"), QStringLiteral("Campo Código da UG Obrigatório!!!")},
          {QStringLiteral("VALOR"), 100, QStringLiteral("Campo Valor da Despesa Obrigatório!!!")}}},
        {frmPrevRecursoDef,
         {{QStringLiteral("EMPRESA"), 1, QStringLiteral("Campo Entidade Obrigatório!!!")},
          {QStringLiteral("TIPOENTIDADE"), QStringLiteral("3-Previdência Social"), QStringLiteral("Campo Tipo de Entidade Obrigatório!!!")},
          {QStringLiteral("TIPORECURSO"), QStringLiteral("2-Patronal"), QStringLiteral("Campo Tipo de Recurso Obrigatório!!!")},
          {QStringLiteral("MES"), QStringLiteral("03-Março"), QStringLiteral("Campo Mês de Referência Obrigatório!!!")},
          {QStringLiteral("DATA"), kDia, QStringLiteral("Campo Data Obrigatório!!!")},
          {QStringLiteral("VALOR"), 100, QStringLiteral("Campo Valor da Despesa Obrigatório!!!")},
          {QStringLiteral("UGCODIGO"), QStringLiteral("0001001"), QStringLiteral("Campo Código da UG Obrigatório!!!")}}},
    };
    return list;
}

// The menu entries of the two Parts, with the window each opens.
struct Entry
{
    // Group and item are the menu texts acaoMenu looks up. They are kept as UTF-8 bytes and
    // converted with fromUtf8 where used.
    const char *group;
    const char *item;
    // The window's objectName and the text of its TitleBand label, joined with | when compared.
    const char *className;
    const char *title;
};

// Sixteen entries over four groups, 05, 06, 10 and 11; each must be present and enabled in the
// main window's menu.
const Entry kEntries[] = {
    {"05 - Conselho Municipal", "Cadastro", "TFrmConselho", "Lançamento de Conselhos Municipais"},
    {"05 - Conselho Municipal", "Membros", "TFrmConselhomembro", "Lançamento de Membros do Conselho Municipal"},
    {"05 - Conselho Municipal", "Reunião", "TFrmConselhoReuniao", "Lançamento de Reunião de Conselho"},
    {"06 - Previdência", "Benefício", "TFrmPrevBeneficio", "Lançamento da Tabela Previdência Beneficio"},
    {"06 - Previdência", "Contribuição", "TFrmPrevContribuicao", "Lançamento de Aliquota de Contribuição"},
    {"06 - Previdência", "Despesa Realizada", "TFrmPrevDespesa", "Lançamento de Despesa Realizadas"},
    {"06 - Previdência", "Folha Segurado", "TFrmPrevFolha", "Lançamento de Folha Segurado"},
    {"06 - Previdência", "Origem do Recurso", "TFrmPrevRecurso", "Lançamento de Origem do Recurso"},
    {"10 - Controle Interno", "SCI", "TFrmSci", "Controle Interno SCI"},
    {"10 - Controle Interno", "Normas", "TFrmCiNormas", "Cadatro de Controle Interno Normas"},
    {"10 - Controle Interno", "Plano", "TFrmCiPlano", "Controle Interno Plano"},
    {"11 - Responsável", "Cadastro Responsável", "TFrmCadResp", "Cadastro de Responsáveis"},
    {"11 - Responsável", "Remuneração Responsável", "TFrmRemResp", "Remuneração Responsável"},
    {"11 - Responsável", "Responsável Período Atividade", "TFrmRespAtiv", "Responsável Período Atividade"},
    {"11 - Responsável", "Responsável Declaração Bem", "TFrmRespBem", "Declaração Bem Responsável"},
    {"11 - Responsável", "Responsável Saldo Dívida", "TFrmRespDiv", "Responsável Saldo Dívida"},
};

} // namespace

// The session tests drive EditSession directly on a fresh TestDatabase. The window tests use
// EntryFixture with an EntryForm, and Boxes to see the messages.
class TstCouncilForms : public QObject
{
    Q_OBJECT

private slots:
    void requiredInOrder_data();
    void requiredInOrder();
    void memberCpfCheckedOnLeaving_data();
    void memberCpfCheckedOnLeaving();
    void memberCpfInTheWindow();
    void emptyEntityKindStopsTheSave();
    void councilAndMeetingReachTheMonthlyDelivery();
    void menuOpensEveryForm();
};

// One row per form and per number of filled steps, named by class and count.
void TstCouncilForms::requiredInOrder_data()
{
    addRequiredColumns();
    for (const auto &f : forms())
        addRequiredRows(f.first(), f.second);
}

// The row's form is found again by className. Each row gets a fresh TestDatabase, because the last
// step of each form expects the save to leave exactly one row in its table.
void TstCouncilForms::requiredInOrder()
{
    QFETCH(QString, form);
    QFETCH(int, filled);
    for (const auto &f : forms()) {
        const FormDef def = f.first();
        if (def.className != form)
            continue;
        auto t = TestDatabase::create();
        checkRequiredStep(t->database(), def, f.second, filled);
    }
}

// A valid CPF, one with a wrong check digit, one made of a single repeated digit, and no value at
// all. remark says whether leaving the field must raise.
void TstCouncilForms::memberCpfCheckedOnLeaving_data()
{
    QTest::addColumn<QVariant>("cpf");
    QTest::addColumn<bool>("remark");
    QTest::newRow("valid") << QVariant(QStringLiteral("529.982.247-25")) << false;
    QTest::newRow("wrong last digit") << QVariant(QStringLiteral("529.982.247-26")) << true;
    QTest::newRow("one repeated digit") << QVariant(QStringLiteral("111.111.111-11")) << true;
    QTest::newRow("blank") << QVariant() << false;
}

// Leaving the CPF field either returns or throws FieldError. A bad CPF throws CPF Inválido!!! for
// column CPF in a Plain box. A valid or blank value returns, and the blank one is left to the
// save's required check.
void TstCouncilForms::memberCpfCheckedOnLeaving()
{
    QFETCH(QVariant, cpf);
    QFETCH(bool, remark);
    auto t = TestDatabase::create();
    auto s = openSession(t->database(), frmConselhoMembroDef());
    s->include();
    // setValue takes even an invalid CPF; the check runs only in leave.
    s->setValue(QStringLiteral("CPF"), cpf);
    try {
        s->leave(QStringLiteral("CPF"));
        // Reached only when leave returned, so a CPF that should raise fails here.
        QVERIFY(!remark);
    } catch (const FieldError &e) {
        QVERIFY(remark);
        QCOMPARE(e.message(), QStringLiteral("CPF Inválido!!!"));
        QCOMPARE(e.column(), QStringLiteral("CPF"));
        QCOMPARE(e.box(), FieldError::Box::Plain);
    }
}

// The same check through the window. Eleven digits typed into the masked edit show with dots and
// dash; Tab shows the remark in a Mensagem box and sends focus back to CPF.
void TstCouncilForms::memberCpfInTheWindow()
{
    EntryFixture fx;
    Boxes boxes;
    EntryForm form(fx.db(), frmConselhoMembroDef());
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    form.include();
    auto *cpf = qobject_cast<QLineEdit *>(form.field(QStringLiteral("CPF")));
    form.focusField(QStringLiteral("CPF"));
    QTRY_COMPARE(cpf->cursorPosition(), 0); // an empty mask is typed from its start
    QTest::keyClicks(cpf, QStringLiteral("52998224726"));
    QCOMPARE(cpf->text(), QStringLiteral("529.982.247-26"));
    QTest::keyClick(cpf, Qt::Key_Tab);
    QTRY_COMPARE(boxes.texts(), QStringList{QStringLiteral("CPF Inválido!!!")});
    QCOMPARE(boxes.list.first().kind, Message::Mensagem);
    QTRY_COMPARE(QApplication::focusWidget(), cpf);

    // A blank CPF passes the exit and is stopped by the save.
    boxes.clear();
    cpf->clear();
    QTest::keyClick(cpf, Qt::Key_Tab);
    // A short wait lets any box raised by leaving the blank field appear before the list is
    // checked empty.
    QTest::qWait(50);
    QVERIFY(boxes.list.isEmpty());
    // The four council steps and the document number are filled, so the save stops at CPF, the
    // next step in the member form's order.
    form.setFieldText(QStringLiteral("EMPRESA"), QStringLiteral("1"));
    form.setFieldText(QStringLiteral("TIPO_CONSELHO"), QStringLiteral("04-Saúde"));
    form.setFieldText(QStringLiteral("NATUREZA"), QStringLiteral("01-Fiscal"));
    form.setFieldText(QStringLiteral("DATAINICIO"), QStringLiteral("15/03/2024"));
    form.setFieldText(QStringLiteral("NUMDOCUMENTO"), QStringLiteral("12"));
    QVERIFY(!form.confirm());
    QCOMPARE(boxes.last(), QStringLiteral("Campo CPF Obrigatório!!!"));
    QCOMPARE(QApplication::focusWidget(), cpf);
}

// The entity kind combo has ten items: index 2 is 3-Previdência Social and index 9 is empty.
// Choosing the empty item after a real one leaves the field blank. With Entidade filled, the save
// stops at Tipo de Entidade, the second check, and stores nothing.
void TstCouncilForms::emptyEntityKindStopsTheSave()
{
    EntryFixture fx;
    Boxes boxes;
    EntryForm form(fx.db(), frmPrevFolhaDef());
    form.show();
    form.include();
    form.setFieldText(QStringLiteral("EMPRESA"), QStringLiteral("1"));
    auto *kind = qobject_cast<QComboBox *>(form.field(QStringLiteral("TIPOENTIDADE")));
    QCOMPARE(kind->count(), 10);
    kind->setCurrentIndex(2);
    QCOMPARE(form.fieldText(QStringLiteral("TIPOENTIDADE")), QStringLiteral("3-Previdência Social"));
    kind->setCurrentIndex(9); // the empty last item
    QVERIFY(!form.confirm());
    QCOMPARE(boxes.texts(), QStringList{QStringLiteral("Campo Tipo de Entidade Obrigatório!!!")});
    QCOMPARE(fx.count(QStringLiteral("SELECT COUNT(*) FROM XRBQJ_PREVFOLHA")), 0);
}

// Law 77 of entity 1 is inserted first; the council records it with year 2023, and the delivery
// writes it as 00077/2023. Each form lives in its own block, so it is destroyed before the next
// one opens.
void TstCouncilForms::councilAndMeetingReachTheMonthlyDelivery()
{
    EntryFixture fx;
    Boxes boxes;
    fx.testDb().exec(QStringLiteral("INSERT INTO XRBQJ_LEI (EMPRESA, LEI_NUMERO) VALUES (1, 77)"));
    {
        // A type longer than its column keeps its code and shows whole again.
        EntryForm form(fx.db(), frmConselhoDef());
        form.show();
        form.include();
        form.setFieldText(QStringLiteral("EMPRESA"), QStringLiteral("1"));
        // 39 characters: stored as its first 30, 07-Direitos da criança e do ad. The field shows
        // it whole again, and the delivery sends only the code 07.
        form.setFieldText(QStringLiteral("TIPO_CONSELHO"), QStringLiteral("07-Direitos da criança e do adolescente"));
        form.setFieldText(QStringLiteral("NATUREZA"), QStringLiteral("04-Deliberativo"));
        form.setFieldText(QStringLiteral("DATAINICIO"), QStringLiteral("04/03/2024"));
        form.setFieldText(QStringLiteral("LEI_NUMERO"), QStringLiteral("77"));
        form.setFieldText(QStringLiteral("ANOLEI"), QStringLiteral("2023"));
        QVERIFY(form.confirm());
        QCOMPARE(fx.db().scalar(QStringLiteral("SELECT TIPO_CONSELHO FROM XRBQJ_CONSMUNIC")).toString(),
                 QStringLiteral("07-Direitos da criança e do ad"));
        QCOMPARE(form.fieldText(QStringLiteral("TIPO_CONSELHO")), QStringLiteral("07-Direitos da criança e do adolescente"));
    }
    {
        // The meeting form is given the same four council values as the council saved above.
        EntryForm form(fx.db(), frmConselhoReuniaoDef());
        form.show();
        form.include();
        form.setFieldText(QStringLiteral("EMPRESA"), QStringLiteral("1"));
        form.setFieldText(QStringLiteral("TIPO_CONSELHO"), QStringLiteral("07-Direitos da criança e do adolescente"));
        form.setFieldText(QStringLiteral("NATUREZA"), QStringLiteral("04-Deliberativo"));
        form.setFieldText(QStringLiteral("DATAINICIO"), QStringLiteral("04/03/2024"));
        form.setFieldText(QStringLiteral("DATAREUNIAO"), QStringLiteral("28/03/2024"));
        form.setFieldText(QStringLiteral("TIPOREUNIAO"), QStringLiteral("1-Extraordinária"));
        QVERIFY(form.confirm());
    }
    // One success box per form, in save order.
    QCOMPARE(boxes.texts(), (QStringList{QStringLiteral("Registro Gravado com Sucesso!!!"), QStringLiteral("Registro Gravado com Sucesso!!!")}));

    // March's delivery, with only this group's layouts in the registry.
    const generator::IsolatedRegistry only(
        {QStringLiteral("CONSELHO_MUNICIPAL"), QStringLiteral("MEMBRO_CONSELHO_MUNICIPAL"), QStringLiteral("REUNIAO_CONSELHO_MUNICIPAL")});
    // The output folder is removed when out goes out of scope.
    QTemporaryDir out;
    generator::Options o;
    o.entidade = QStringLiteral("1");
    o.mensal = true;
    o.mes = QStringLiteral("03");
    o.pastaSaida = out.path();
    o.seqConciliacao = 1;
    generator::Generator g;
    const generator::Outcome outcome = g.run(fx.db(), o);
    // Any outcome but Failed and CheckFailed passes; on failure the notice text is printed.
    QVERIFY2(outcome.status != generator::Outcome::Failed && outcome.status != generator::Outcome::CheckFailed,
             qPrintable(outcome.notice.text));
    // The run writes one file per layout under MENSAL in the output folder, named after the
    // layout.
    const PacketTable council = readPacket(out.filePath(QStringLiteral("MENSAL/CONSELHO_MUNICIPAL.XML")));
    QCOMPARE(council.rowCount(), 1);
    QCOMPARE(council.text(0, council.fieldIndex(QStringLiteral("TCMUNIC_Codigo"))), QStringLiteral("07"));
    QCOMPARE(council.text(0, council.fieldIndex(QStringLiteral("LEI_Numero"))), QStringLiteral("00077/2023"));
    const PacketTable meeting = readPacket(out.filePath(QStringLiteral("MENSAL/REUNIAO_CONSELHO_MUNICIPAL.XML")));
    QCOMPARE(meeting.rowCount(), 1);
    QCOMPARE(meeting.text(0, meeting.fieldIndex(QStringLiteral("RCMUNIC_Data"))), QStringLiteral("28/03/2024"));
    QCOMPARE(meeting.text(0, meeting.fieldIndex(QStringLiteral("RCMUNIC_TipoReuniao"))), QStringLiteral("1"));
    QCOMPARE(meeting.text(0, meeting.fieldIndex(QStringLiteral("RCMUNIC_NomeArqPDF"))), QStringLiteral("RCMUNIC_202403_00001.PDF"));
}

// Each menu entry must exist and be enabled. Triggering it opens the window modally, where the
// handler records its name and title band and rejects it. QTRY_COMPARE waits for the handler. A
// window without TitleBand gives an empty title after |. No message box may appear in all sixteen.
void TstCouncilForms::menuOpensEveryForm()
{
    EntryFixture fx;
    Boxes boxes;
    FrmPrincipalQJ8 w(fx.db());
    for (const Entry &e : kEntries) {
        QAction *action = w.acaoMenu(QString::fromUtf8(e.group), QString::fromUtf8(e.item));
        QVERIFY2(action && action->isEnabled(), e.className);
        QString opened;
        whenModal([&](QDialog *d) {
            auto *band = d->findChild<QLabel *>(QStringLiteral("TitleBand"));
            opened = d->objectName() + QLatin1Char('|') + (band ? band->text() : QString());
            d->reject();
        });
        action->trigger();
        QTRY_COMPARE(opened, QString::fromUtf8(e.className) + QLatin1Char('|') + QString::fromUtf8(e.title));
    }
    QVERIFY(boxes.list.isEmpty());
}

// QTEST_MAIN supplies main and runs every private slot, data rows included.
QTEST_MAIN(TstCouncilForms)
#include "tst_councilforms.moc"
