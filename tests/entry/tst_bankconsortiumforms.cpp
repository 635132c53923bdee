// What the non-official bank, consortium, budget-unit law and per-diem forms
// add to the pattern: the bank form's own texts and missing Alterar, the
// consortium's required end date, the per diem's coded choices, help,
// sorting and search window, and the budget units' laws typed in the grid.

#include "config/mappings.h"
#include "entry/entryform.h"
#include "entry/frmbancodiaria.h"
#include "widgets/gridstyle.h"
#include "windowfixture.h"
#include "generator/errorlog.h"
#include "generator/frame.h"
#include "generator/generator.h"
#include "generator/layoutregistry.h"
#include "generator/runstate.h"

#include <QComboBox>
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

// Types a complete bank row, so a test that blanks one field after this sees only that field's
// message. Mês/Ano is typed as the six digits 002024 and is stored as 00/2024, the Orçamento
// pattern of the first note label.
void fillBank(EntryForm &form)
{
    form.setFieldText(QStringLiteral("MESANO"), QStringLiteral("002024"));
    form.setFieldText(QStringLiteral("CODIGO_BANCO"), QStringLiteral("237"));
    form.setFieldText(QStringLiteral("LEI_NUMERO"), QStringLiteral("1455"));
    form.setFieldText(QStringLiteral("EMPRESA"), QStringLiteral("1"));
    form.setFieldText(QStringLiteral("ANOLEI"), QStringLiteral("2023"));
}

// The n-th per diem (the database gives it the code n).
void addPerDiem(EntryFixture &fx, int n, int empenho, const QString &beneficiario)
{
    // Each call inserts with CODIGO 0 and leaves the numbering to the database, so the calls run
    // in the order 1, 2, 3 for the n-th to get code n. The departure date is day n of January
    // 2024. The amount is 1000.0 for n = 1, 200.0 for n = 2 and 30.0 for any larger n, so sorting
    // by amount gives an order unlike the insertion order.
    fx.testDb().exec(QStringLiteral("INSERT INTO XRBQJ_DIARIA (CODIGO, EMPRESA, EMPENHO, FICHA, BENEFICIARIO, DATASAIDA, VALOR, DT_LIQUIDACAO) "
                                    "VALUES (0, 1, ?, 1, ?, ?, ?, '2024-01-20')"),
                     {empenho, beneficiario, QDate(2024, 1, n), n == 1 ? 1000.0 : n == 2 ? 200.0 : 30.0});
}

// Clicks a column title of a grid, as the user does.
void clickTitle(QTableView *grid, int section)
{
    // The click lands 4 pixels inside the section's left edge, at half the header's height, so it
    // hits the title itself and not the border between two titles.
    QHeaderView *h = grid->horizontalHeader();
    QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, QPoint(h->sectionViewportPosition(section) + 4, h->height() / 2));
}

// Reads the displayed text of one column for every row of the grid's model, top to bottom, so
// after a title click it gives the order the sort produced.
QStringList column(QTableView *grid, int section)
{
    QStringList out;
    for (int r = 0; r < grid->model()->rowCount(); ++r)
        out << grid->model()->index(r, section).data().toString();
    return out;
}

} // namespace

// Each slot builds its own fixture and form, so slots share no rows. Boxes collects the message
// boxes raised while it lives, with text and kind, for the comparisons.
class TstBankConsortiumForms : public QObject
{
    Q_OBJECT

private slots:
    void bankFormHasNoAlterAndItsOwnTexts();
    void bankRequiredFields_data();
    void bankRequiredFields();
    void bankSaveFailureInAPlainBox();
    void consortiumNeedsItsEndDate();
    void perDiemRequiredAndSaved();
    void perDiemLongNatureKeepsItsCode();
    void perDiemHelpButton();
    void perDiemGridSortsByTitle();
    void perDiemSearch_data();
    void perDiemSearch();
    void perDiemSearchConfirmedWithoutRows();
    void budgetUnitLawsTypedInTheGrid();
    void budgetUnitCancelRestoresEveryLaw();
    void budgetUnitsWithoutRows();
};

// Walks the bank form through its whole use: the buttons it has, its three note labels, an Incluir
// that puts focus on Mês/Ano, a save reported in a Mensagem box with the row stored and shown in
// the grid, then an Excluir that asks first and leaves the table empty.
void TstBankConsortiumForms::bankFormHasNoAlterAndItsOwnTexts()
{
    EntryFixture fx;
    Boxes boxes;
    EntryForm form(fx.db(), frmBcoNOficialDef());
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    // Incluir and Excluir only: a wrong row is deleted and entered again.
    QVERIFY(form.button(QStringLiteral("RzBitBtn1")));
    QVERIFY(form.button(QStringLiteral("RzBitBtn3")));
    // RzBitBtn4 is not merely disabled: button() gives null for it, as the negated pointer check
    // requires.
    QVERIFY(!form.button(QStringLiteral("RzBitBtn4")));
    QStringList notes;
    // Labels Nota1 to Nota3, read in that order, give the three Mês/Ano patterns.
    for (int i = 1; i <= 3; ++i)
        notes << form.findChild<QLabel *>(QStringLiteral("Nota%1").arg(i))->text();
    QCOMPARE(notes, QStringList({QStringLiteral("Mês/Ano: 00/ANO (Orçamento)"), QStringLiteral("Mês/Ano: 99/ANO (Carga Inicial)"),
                                 QStringLiteral("Mês/Ano: MÊS/ANO (Mensal)")}));

    form.button(QStringLiteral("RzBitBtn1"))->click();
    // Mês/Ano is the first field.
    QCOMPARE(QApplication::focusWidget(), form.field(QStringLiteral("MESANO")));
    fillBank(form);
    form.button(QStringLiteral("BtnConfirma"))->click();
    QCOMPARE(boxes.texts(), QStringList{QStringLiteral("Registro Gravado com Sucesso!!!")});
    QCOMPARE(boxes.list.first().kind, Message::Mensagem);
    QVERIFY(!form.isEditing());
    // The stored row holds entity 1, bank 237, law 1455 of 2023, and MESANO in its 00/2024 form
    // rather than the six digits typed.
    QSqlQuery q = fx.db().query(QStringLiteral("SELECT EMPRESA, CODIGO_BANCO, LEI_NUMERO, ANOLEI, MESANO FROM XRBQJ_BCONOF"));
    QVERIFY(q.next());
    QCOMPARE(QStringList({q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString(), q.value(4).toString()}),
             QStringList({"1", "237", "1455", "2023", "00/2024"}));
    // The grid is re-read after the save and holds the one row, with Mês/Ano shown in column 4.
    QCOMPARE(form.model()->rowCount(), 1);
    QCOMPARE(form.model()->index(0, 4).data().toString(), QStringLiteral("00/2024"));

    boxes.clear();
    // Two boxes in order: the question, then the success. The count of zero shows the question let
    // the delete go ahead.
    form.button(QStringLiteral("RzBitBtn3"))->click();
    QCOMPARE(boxes.texts(), QStringList({QStringLiteral("Deseja realmente Excluir o Registro?"), QStringLiteral("Registro Excluido com Sucesso!!!")}));
    QCOMPARE(boxes.list.last().kind, Message::Mensagem);
    QCOMPARE(fx.count(QStringLiteral("SELECT COUNT(*) FROM XRBQJ_BCONOF")), 0);
}

// One row per required field of the bank form: the field left blank and the warning it must give.
void TstBankConsortiumForms::bankRequiredFields_data()
{
    QTest::addColumn<QString>("blank");
    QTest::addColumn<QString>("message");
    QTest::newRow("Mês/Ano") << "MESANO" << "Informe o Mês e o Ano de Refêrencia!!!";
    QTest::newRow("Banco") << "CODIGO_BANCO" << "Informe o número do Banco!!!";
    QTest::newRow("Lei") << "LEI_NUMERO" << "Informe o número da Lei!!!";
    QTest::newRow("Ano Lei") << "ANOLEI" << "Informe o Ano da Lei!!!";
    QTest::newRow("Entidade") << "EMPRESA" << "Informe a Entidade!!!";
}

// All fields are filled and only the row's field is blanked, so exactly one warning can result.
// Unlike the save's Mensagem box it comes as an Aviso; focus moves to the blank field, the form
// stays in its edit state and nothing reaches XRBQJ_BCONOF.
void TstBankConsortiumForms::bankRequiredFields()
{
    QFETCH(QString, blank);
    QFETCH(QString, message);
    EntryFixture fx;
    Boxes boxes;
    EntryForm form(fx.db(), frmBcoNOficialDef());
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    form.include();
    fillBank(form);
    form.setFieldText(blank, QString());
    QVERIFY(!form.confirm());
    QCOMPARE(boxes.texts(), QStringList{message});
    QCOMPARE(boxes.list.first().kind, Message::Aviso);
    QCOMPARE(QApplication::focusWidget(), form.field(blank));
    QVERIFY(form.isEditing());
    QCOMPARE(fx.count(QStringLiteral("SELECT COUNT(*) FROM XRBQJ_BCONOF")), 0);
}

void TstBankConsortiumForms::bankSaveFailureInAPlainBox()
{
    EntryFixture fx;
    // A trigger raising E_TESTE before every insert into XRBQJ_BCONOF makes the database refuse an
    // otherwise complete row. SET TERM lets the trigger body end with ^ while its inner statement
    // keeps the semicolon.
    fx.testDb().execScript(QStringLiteral(
        "CREATE EXCEPTION E_TESTE 'recusado';\n"
        "SET TERM ^ ;\n"
        "CREATE TRIGGER T_TESTE FOR XRBQJ_BCONOF BEFORE INSERT AS BEGIN EXCEPTION E_TESTE; END^\n"
        "SET TERM ; ^\n"));
    Boxes boxes;
    EntryForm form(fx.db(), frmBcoNOficialDef());
    form.include();
    fillBank(form);
    // The refusal comes as one Mensagem box with a fixed text, not the exception's own message.
    // The form keeps its edit state for another try, and no transaction is left open.
    QVERIFY(!form.confirm());
    QCOMPARE(boxes.texts(), QStringList{QStringLiteral("Erro ao Gravar o Registro!!!")});
    QCOMPARE(boxes.list.first().kind, Message::Mensagem);
    QVERIFY(form.isEditing());
    QVERIFY(!fx.db().inTransaction());
}

// The consortium form's checks in order: Entidade, Data Inicio, Data Fim, Código do Municipio.
// Each confirm is refused with the next message until the last field is typed; only then does the
// save succeed and the row appear in the grid.
void TstBankConsortiumForms::consortiumNeedsItsEndDate()
{
    EntryFixture fx;
    Boxes boxes;
    EntryForm form(fx.db(), frmConsorcioDef());
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    // The platform's colours, not the module's zebra rows.
    QVERIFY(!dynamic_cast<GridStyleDelegate *>(form.grid()->itemDelegate()));
    form.include();
    QVERIFY(!form.confirm());
    QCOMPARE(boxes.last(), QStringLiteral("Campo Entidade Obrigatório!!!"));
    form.setFieldText(QStringLiteral("EMPRESA"), QStringLiteral("1"));
    QVERIFY(!form.confirm());
    QCOMPARE(boxes.last(), QStringLiteral("Campo Data Inicio Obrigatório!!!"));
    form.setFieldText(QStringLiteral("DATAINICIO"), QStringLiteral("01/03/2021"));
    // The table allows a consortium without end; the form does not.
    QVERIFY(!form.confirm());
    QCOMPARE(boxes.last(), QStringLiteral("Campo Data Fim Obrigatório!!!"));
    // Focus goes to the field named in the refusal, here DATAFIM.
    QCOMPARE(QApplication::focusWidget(), form.field(QStringLiteral("DATAFIM")));
    form.setFieldText(QStringLiteral("DATAFIM"), QStringLiteral("31/12/2028"));
    QVERIFY(!form.confirm());
    QCOMPARE(boxes.last(), QStringLiteral("Campo Código do Municipio Obrigatório!!!"));
    form.setFieldText(QStringLiteral("CODIGOMUNICIPIO"), QStringLiteral("520870"));
    boxes.clear();
    QVERIFY(form.confirm());
    QCOMPARE(boxes.texts(), QStringList{QStringLiteral("Registro Gravado com Sucesso!!!")});
    // Column 1 of the grid shows the municipality code of the saved row.
    QCOMPARE(form.model()->index(0, 1).data().toString(), QStringLiteral("520870"));
    // DATAFIM, typed day first as 31/12/2028, is stored as a date.
    QCOMPARE(fx.db().scalar(QStringLiteral("SELECT DATAFIM FROM XRBQJ_CONSORCIO")).toDate(), QDate(2028, 12, 31));
}

// A seeded per diem makes the grid hold two rows after the save. The form's four checks are walked
// in order, each refusal naming and focusing its field. Optional fields in local formats are added
// and the row is saved. The generator's DIARIA query for February then runs over the same database
// to see what it sends.
void TstBankConsortiumForms::perDiemRequiredAndSaved()
{
    EntryFixture fx;
    addPerDiem(fx, 1, 10, QStringLiteral("ANA"));
    Boxes boxes;
    EntryForm form(fx.db(), frmDiariaDef());
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    QCOMPARE(qobject_cast<QComboBox *>(form.field(QStringLiteral("TIPODIARIA")))->count(), 5);      // a blank item and four kinds
    QCOMPARE(qobject_cast<QComboBox *>(form.field(QStringLiteral("NATUREZADIARIA")))->count(), 12); // and eleven natures

    form.include();
    const QStringList order{QStringLiteral("Campo Entidade Obrigatório!!!"), QStringLiteral("Campo Empenho Obrigatório!!!"),
                            QStringLiteral("Campo Ficha Obrigatório!!!"), QStringLiteral("Campo Data da Liquidação Obrigatório!!!")};
    const QStringList columns{QStringLiteral("EMPRESA"), QStringLiteral("EMPENHO"), QStringLiteral("FICHA"), QStringLiteral("DT_LIQUIDACAO")};
    const QStringList values{QStringLiteral("1"), QStringLiteral("77"), QStringLiteral("3"), QStringLiteral("15/02/2024")};
    // Pass i confirms with fields 0 to i-1 filled, expects message i with focus on column i, then
    // fills column i; after the fourth pass all four are filled.
    for (int i = 0; i < order.size(); ++i) {
        QVERIFY(!form.confirm());
        QCOMPARE(boxes.last(), order.at(i));
        QCOMPARE(QApplication::focusWidget(), form.field(columns.at(i)));
        form.setFieldText(columns.at(i), values.at(i));
    }
    // Decimal comma and thousands dot: 1.250,50 and 2,5 reach the generator as 1250.5 and 2.5.
    // TIPODIARIA is set by its whole item text, and only its code 3 is sent.
    form.setFieldText(QStringLiteral("VALOR"), QStringLiteral("1.250,50"));
    form.setFieldText(QStringLiteral("QUANTIDADE"), QStringLiteral("2,5"));
    form.setFieldText(QStringLiteral("MATRICULA"), QStringLiteral("123-4"));
    form.setFieldText(QStringLiteral("TIPODIARIA"), QStringLiteral("3 - FORA DO ESTADO"));
    form.setFieldText(QStringLiteral("DATASAIDA"), QStringLiteral("10/02/2024"));
    boxes.clear();
    QVERIFY(form.confirm());
    QCOMPARE(boxes.texts(), QStringList{QStringLiteral("Registro Gravado com Sucesso!!!")});
    // Re-read after the save: the grid shows the code the database gave.
    QCOMPARE(form.model()->rowCount(), 2);
    // The code was assigned on insert, so it is read back by commitment 77, which only the new row
    // has.
    const int code = fx.db().scalar(QStringLiteral("SELECT CODIGO FROM XRBQJ_DIARIA WHERE EMPENHO = 77")).toInt();
    QVERIFY(code > 0);
    QCOMPARE(form.table().value(QStringLiteral("CODIGO")).toInt(), code);

    // What the generator sends of it in February.
    fx.testDb().exec(QStringLiteral("INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, ORGAO, UNIDADE) VALUES (3, 1, 'N', '04', '02')"));
    // The run state is built in steps: the options for month 02 with the temp folder as output,
    // then year and entity 1, then the monthly kind.
    generator::RunState state;
    generator::Options options;
    options.mes = QStringLiteral("02");
    options.pastaSaida = QDir::tempPath();
    generator::beginRunState(state, options);
    generator::setYearAndEntity(state, fx.db(), 1);
    generator::setKindState(state, generator::Kind::Mensal, options);
    std::atomic<bool> stop{false};
    generator::ErrorLog log;
    // The Frame runs a layout's query on the database with this state; stop stays false and log
    // gathers errors. The DIARIA layout's query and its byEntity flag give the source table
    // checked below.
    generator::Frame frame(fx.db(), state, stop, log);
    const auto spec = generator::findLayout(QStringLiteral("DIARIA"));
    const generator::SourceTable &src = frame.sql(spec->query(state), spec->byEntity);
    QCOMPARE(src.rowCount(), 1);
    QCOMPARE(src.value(0, QStringLiteral("CFPESSD_TIPODIARIA")).toString(), QStringLiteral("3"));
    QCOMPARE(src.value(0, QStringLiteral("DIAR_VALOR")).toDouble(), 1250.5);
    QCOMPARE(src.value(0, QStringLiteral("DIAR_QTDEDIARIA")).toDouble(), 2.5);
}

// Only the four required fields and the nature are filled, so the save succeeds and the nature is
// the one value under test.
void TstBankConsortiumForms::perDiemLongNatureKeepsItsCode()
{
    EntryFixture fx;
    Boxes boxes;
    EntryForm form(fx.db(), frmDiariaDef());
    form.include();
    form.setFieldText(QStringLiteral("EMPRESA"), QStringLiteral("1"));
    form.setFieldText(QStringLiteral("EMPENHO"), QStringLiteral("5"));
    form.setFieldText(QStringLiteral("FICHA"), QStringLiteral("1"));
    form.setFieldText(QStringLiteral("DT_LIQUIDACAO"), QStringLiteral("15/02/2024"));
    // The item is 37 characters long, so its first 30 end with the space after COM and still begin
    // with its code 54.
    const QString item = QStringLiteral("54 - MUNICIPIOS VIZINHOS COM PERNOITE");
    QVERIFY(naturezasDiaria().contains(item));
    form.setFieldText(QStringLiteral("NATUREZADIARIA"), item);
    QVERIFY(form.confirm());
    // The column holds 30 characters: the item is cut, its code kept, and it
    // is shown again as the whole item.
    QCOMPARE(fx.db().scalar(QStringLiteral("SELECT NATUREZADIARIA FROM XRBQJ_DIARIA")).toString(), item.left(30));
    QCOMPARE(form.fieldText(QStringLiteral("NATUREZADIARIA")), item);
}

// The help button beside CFPESSUG_CODIGO follows the edit state: disabled while browsing, enabled
// after Incluir. Its click shows one fixed Mensagem box.
void TstBankConsortiumForms::perDiemHelpButton()
{
    EntryFixture fx;
    Boxes boxes;
    EntryForm form(fx.db(), frmDiariaDef());
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    QToolButton *help = form.fieldButton(QStringLiteral("CFPESSUG_CODIGO"));
    QVERIFY(help);
    // A speed button: usable in the edit state.
    QVERIFY(!help->isEnabled());
    form.include();
    QVERIFY(help->isEnabled());
    help->click();
    QCOMPARE(boxes.texts(), QStringList{QStringLiteral("Informar o Código do Cargo presente na Lei de Criação de Cargos do Municipio")});
    QCOMPARE(boxes.list.first().kind, Message::Mensagem);
}

// Per diems inserted with commitments 30, 10, 20 show in that order until a title is clicked. Grid
// columns 2, 6 and 10 are Empenho, Beneficiário and Valor. A first click sorts ascending, a second
// descending.
void TstBankConsortiumForms::perDiemGridSortsByTitle()
{
    EntryFixture fx;
    addPerDiem(fx, 1, 30, QStringLiteral("CARLOS"));
    addPerDiem(fx, 2, 10, QStringLiteral("ANA"));
    addPerDiem(fx, 3, 20, QStringLiteral("BRUNO"));
    Boxes boxes;
    EntryForm form(fx.db(), frmDiariaDef());
    // The wide window keeps the titles up to column 10 inside the header, where the clicks land.
    form.resize(1400, 640);
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    QTableView *grid = form.grid();
    const int empenho = 2, beneficiario = 6, valor = 10;
    QCOMPARE(column(grid, empenho), QStringList({"30", "10", "20"}));
    clickTitle(grid, empenho);
    QCOMPARE(column(grid, empenho), QStringList({"10", "20", "30"}));
    // The first record is current, and the edit panel shows it.
    QCOMPARE(form.fieldText(QStringLiteral("EMPENHO")), QStringLiteral("10"));
    clickTitle(grid, empenho);
    QCOMPARE(column(grid, empenho), QStringList({"30", "20", "10"}));
    clickTitle(grid, beneficiario);
    QCOMPARE(column(grid, beneficiario), QStringList({"ANA", "BRUNO", "CARLOS"}));
    // Amounts sort as numbers ("1.000,00" would come first as text).
    clickTitle(grid, valor);
    // By amount: 30.0 for commitment 20, 200.0 for 10 and 1000.0 for 30, so the commitments read
    // 20, 10, 30.
    QCOMPARE(column(grid, empenho), QStringList({"20", "10", "30"}));

    // A click on a row moves the form to that per diem.
    grid->selectRow(2);
    // Row 2 after the amount sort is the 1000.0 per diem, the first inserted, so its code is 1 and
    // its beneficiary CARLOS.
    QCOMPARE(form.table().value(QStringLiteral("CODIGO")).toInt(), 1);
    QCOMPARE(form.fieldText(QStringLiteral("BENEFICIARIO")), QStringLiteral("CARLOS"));
}

// Every row searches the same four per diems: commitments 30, 10, 20 and 100, beneficiaries
// CARLOS, ANA, BRUNO CONCEIÇÃO and MARIA 100%. An empty text lists all four in insertion order;
// 1O, with a letter O, matches no commitment; AR or ar matches CARLOS and MARIA; % matches only
// the name holding it.
void TstBankConsortiumForms::perDiemSearch_data()
{
    QTest::addColumn<int>("option"); // 0 Empenho, 1 Beneficiário
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("listed"); // commitments listed
    QTest::newRow("empty: every per diem") << 0 << "" << QStringList({"30", "10", "20", "100"});
    QTest::newRow("commitment: the exact number") << 0 << "10" << QStringList({"10"});
    QTest::newRow("commitment: not a number") << 0 << "1O" << QStringList();
    QTest::newRow("beneficiary: any part of the name") << 1 << "AR" << QStringList({"30", "100"});
    QTest::newRow("beneficiary: % is a letter like any other") << 1 << "%" << QStringList({"100"});
    QTest::newRow("beneficiary: whatever the case typed") << 1 << "ar" << QStringList({"30", "100"});
    QTest::newRow("beneficiary: accents in lower case") << 1 << "conceição" << QStringList({"20"});
}

void TstBankConsortiumForms::perDiemSearch()
{
    QFETCH(int, option);
    QFETCH(QString, text);
    QFETCH(QStringList, listed);
    EntryFixture fx;
    addPerDiem(fx, 1, 30, QStringLiteral("CARLOS"));
    addPerDiem(fx, 2, 10, QStringLiteral("ANA"));
    addPerDiem(fx, 3, 20, QStringLiteral("BRUNO CONCEIÇÃO"));
    // The fourth per diem has a % in its name and no departure date, amount or liquidation date;
    // its CODIGO is also left to the database.
    fx.testDb().exec(QStringLiteral("INSERT INTO XRBQJ_DIARIA (CODIGO, EMPRESA, EMPENHO, FICHA, BENEFICIARIO) VALUES (0, 1, 100, 1, 'MARIA 100%')"));
    Boxes boxes;
    EntryForm form(fx.db(), frmDiariaDef());
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    // The form opens on code 1, commitment 30, and stays there when nothing is chosen.
    QCOMPARE(form.table().value(QStringLiteral("CODIGO")).toInt(), 1);

    QString title;
    int before = -1;
    QStringList got;
    bool focused = false;
    // The handler runs when the search window opens modally. It records the window's name and
    // heading, whether the search edit has focus and the starting row count. It then picks the
    // option, types the text, searches with Enter, collects the listed commitments and confirms
    // with the last row selected.
    whenModal([&](QDialog *d) {
        auto *w = static_cast<LookupWindow *>(d);
        title = d->objectName() + QLatin1Char('|') + w->heading()->text();
        focused = w->focusWidget() == w->searchEdit(); // the edit has the focus once the window is active
        before = w->model()->rowCount(); // the list starts empty
        // The radio buttons are numbered from 1: option 0 clicks RbOpcao1, option 1 clicks
        // RbOpcao2.
        d->findChild<QRadioButton *>(QStringLiteral("RbOpcao%1").arg(option + 1))->click();
        typeText(w->searchEdit(), text);
        QTest::keyClick(w->searchEdit(), Qt::Key_Return); // Enter searches
        for (int r = 0; r < w->model()->rowCount(); ++r)
            got << w->model()->value(r, QStringLiteral("EMPENHO")).toString();
        // The last one listed is chosen.
        if (w->model()->rowCount() > 0)
            w->grid()->selectRow(w->model()->rowCount() - 1);
        w->confirmButton()->click();
    });
    // RzBitBtn2 opens the search. The captured values are compared right after the click with no
    // waiting, so the handler has run before click() returns.
    form.button(QStringLiteral("RzBitBtn2"))->click();
    QCOMPARE(title, QStringLiteral("TFrmLocDiaria|Pesquisa Diárias"));
    QVERIFY(focused);
    QCOMPARE(before, 0);
    QCOMPARE(got, listed);
    // The form moved to the chosen per diem (or stayed where it was).
    const QString expected = listed.isEmpty() ? QStringLiteral("30") : listed.last();
    QCOMPARE(form.table().value(QStringLiteral("EMPENHO")).toString(), expected);
    // Both the table's current value and the field text are checked, so the edit panel follows the
    // move.
    QCOMPARE(form.fieldText(QStringLiteral("EMPENHO")), expected);
    // No message box appears in any row, not even when the search finds nothing.
    QVERIFY(boxes.list.isEmpty());
}

// The grid's row 1, commitment 10, is selected without the form being shown. Confirming before any
// search keeps the form there. The cancel button reads Fechar. The window is opened by
// localizarDiaria directly, not through the button.
void TstBankConsortiumForms::perDiemSearchConfirmedWithoutRows()
{
    EntryFixture fx;
    addPerDiem(fx, 1, 30, QStringLiteral("CARLOS"));
    addPerDiem(fx, 2, 10, QStringLiteral("ANA"));
    Boxes boxes;
    EntryForm form(fx.db(), frmDiariaDef());
    form.grid()->selectRow(1);
    QString caption;
    whenModal([&](QDialog *d) {
        auto *w = static_cast<LookupWindow *>(d);
        caption = w->cancelButton()->text();
        w->confirmButton()->click(); // before any search
    });
    localizarDiaria(form);
    QCOMPARE(caption, QStringLiteral("Fechar"));
    QCOMPARE(form.table().value(QStringLiteral("EMPENHO")).toInt(), 10);
}

// Three units each have one budget line. Only GABINETE and EDUCACAO, whose lines have EXTRA N, are
// listed, as the row count of 2 shows. In Alterar only column 2, the law, takes input. Both listed
// laws are set and confirmed in one save, and OBRAS keeps its NULL law.
void TstBankConsortiumForms::budgetUnitLawsTypedInTheGrid()
{
    EntryFixture fx;
    for (const char *sql : {"INSERT INTO TABUNIDADE (ORGAO, UNIDADE, CODLO, NOME, LEI_NUMERO) VALUES ('02', '01', '0102010', 'GABINETE', 1101)",
                            "INSERT INTO TABUNIDADE (ORGAO, UNIDADE, CODLO, NOME, LEI_NUMERO) VALUES ('03', '01', '0103010', 'EDUCACAO', NULL)",
                            "INSERT INTO TABUNIDADE (ORGAO, UNIDADE, CODLO, NOME, LEI_NUMERO) VALUES ('05', '01', '0105010', 'OBRAS', NULL)",
                            // Only units with budget lines are listed.
                            "INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, CODLO) VALUES (1, 1, 'N', '0102010')",
                            "INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, CODLO) VALUES (2, 1, 'N', '0103010')",
                            "INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, CODLO) VALUES (3, 1, 'S', '0105010')"})
        fx.testDb().exec(QString::fromLatin1(sql));
    Boxes boxes;
    MappingForm form(fx.db(), frmUnidOrcDef());
    QCOMPARE(form.objectName(), QStringLiteral("TFrmUnidOrc"));
    QCOMPARE(form.findChild<QLabel *>(QStringLiteral("TitleBand"))->text(), QStringLiteral("Lei de Inclusão das Unidades Orçamentárias"));
    QCOMPARE(form.model()->rowCount(), 2);
    QCOMPARE(form.model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Unid.Orçam."));
    form.alter();
    // Only the law is typed.
    QVERIFY(!(form.model()->flags(form.model()->index(0, 1)) & Qt::ItemIsEditable));
    QVERIFY(form.model()->setData(form.model()->index(0, 2), QStringLiteral("1200")));
    // The current cell moves to the second row before that row's law is set, as a user going down
    // the grid would.
    form.grid()->setCurrentIndex(form.model()->index(1, 2));
    QVERIFY(form.model()->setData(form.model()->index(1, 2), QStringLiteral("1201")));
    QVERIFY(form.confirm());
    QCOMPARE(boxes.texts(), QStringList{QStringLiteral("Alteração efetuada com Sucesso!!!")});
    QSqlQuery q = fx.db().query(QStringLiteral("SELECT CODLO, LEI_NUMERO FROM TABUNIDADE ORDER BY CODLO"));
    QStringList laws;
    while (q.next())
        laws << q.value(0).toString() + QLatin1Char('=') + (q.value(1).isNull() ? QString() : q.value(1).toString());
    QCOMPARE(laws, QStringList({"0102010=1200", "0103010=1201", "0105010="}));
}

// Two laws are changed in the grid, then Fechar is clicked in the edit state. The edit ends, the
// grid shows 1101 and 1102 again, neither 8 nor 9 reaches TABUNIDADE, and no transaction is left
// open.
void TstBankConsortiumForms::budgetUnitCancelRestoresEveryLaw()
{
    EntryFixture fx;
    fx.testDb().exec(QStringLiteral("INSERT INTO TABUNIDADE (ORGAO, UNIDADE, CODLO, NOME, LEI_NUMERO) VALUES ('02', '01', '0102010', 'GABINETE', 1101)"));
    fx.testDb().exec(QStringLiteral("INSERT INTO TABUNIDADE (ORGAO, UNIDADE, CODLO, NOME, LEI_NUMERO) VALUES ('03', '01', '0103010', 'EDUCACAO', 1102)"));
    fx.testDb().exec(QStringLiteral("INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, CODLO) VALUES (1, 1, 'N', '0102010')"));
    fx.testDb().exec(QStringLiteral("INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, CODLO) VALUES (2, 1, 'N', '0103010')"));
    Boxes boxes;
    MappingForm form(fx.db(), frmUnidOrcDef());
    form.alter();
    // Laws 9 and 8 differ from 1101 and 1102, so the count query can tell whether either was
    // stored.
    QVERIFY(form.model()->setData(form.model()->index(0, 2), QStringLiteral("9")));
    form.grid()->setCurrentIndex(form.model()->index(1, 2));
    QVERIFY(form.model()->setData(form.model()->index(1, 2), QStringLiteral("8")));
    form.findChild<QPushButton *>(QStringLiteral("BtnFechar"))->click();
    QVERIFY(!form.isEditing());
    QCOMPARE(form.model()->index(0, 2).data().toString(), QStringLiteral("1101"));
    QCOMPARE(form.model()->index(1, 2).data().toString(), QStringLiteral("1102"));
    QCOMPARE(fx.count(QStringLiteral("SELECT COUNT(*) FROM TABUNIDADE WHERE LEI_NUMERO IN (8, 9)")), 0);
    QVERIFY(!fx.db().inTransaction());
}

// With no unit listed, Alterar gives an Informacao box and the form does not enter its edit state.
void TstBankConsortiumForms::budgetUnitsWithoutRows()
{
    EntryFixture fx;
    Boxes boxes;
    MappingForm form(fx.db(), frmUnidOrcDef());
    form.findChild<QPushButton *>(QStringLiteral("BTNALTERA"))->click();
    QCOMPARE(boxes.texts(), QStringList{QStringLiteral("Não existem registros para alterar!!!")});
    QCOMPARE(boxes.list.first().kind, Message::Informacao);
    QVERIFY(!form.isEditing());
}

// QTEST_MAIN supplies main: it creates the application object the widget tests need and runs every
// private slot.
QTEST_MAIN(TstBankConsortiumForms)
#include "tst_bankconsortiumforms.moc"
