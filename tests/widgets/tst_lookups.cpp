// The lookup windows: their queries, searches (always bound) and double
// clicks. (A code field's NORVA code-list lookup is an entry-form test.)

#include "widgets/lookup.h"
#include "windowfixture.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QSqlQuery>
#include <QLabel>
#include <QToolButton>

using namespace xrbqj;
using namespace xrbqj::ui;
using namespace xrbqj::test;

namespace {

// Seeds three creditors, two contracts and three revenues. The names and objects contain quotes
// and a percent sign so searches can show that typed text is taken literally.
void seedLookups(EntryFixture &fx)
{
    TestDatabase &t = fx.testDb();
    t.exec(QStringLiteral("INSERT INTO DESFOR (CODIF, NOME, INSMF) VALUES (10, 'MADEIREIRA D''AVILA LTDA', '12.345.678/0001-90')"));
    t.exec(QStringLiteral("INSERT INTO DESFOR (CODIF, NOME, INSMF) VALUES (20, 'JOAO DA SILVA', '529.982.247-25')"));
    t.exec(QStringLiteral("INSERT INTO DESFOR (CODIF, NOME, INSMF) VALUES (30, 'POSTO 100% LTDA', '98.765.432/0001-10')"));
    t.exec(QStringLiteral("INSERT INTO CONTRATOS (CODIGO, OBJETO) VALUES ('0001/24', 'FORNECIMENTO DE AGUA D''AGUA BOA')"));
    t.exec(QStringLiteral("INSERT INTO CONTRATOS (CODIGO, OBJETO) VALUES ('0002/24', 'LIMPEZA URBANA')"));
    // Revenues: two analytic accounts of the court's chart, one synthetic.
    t.exec(QStringLiteral("INSERT INTO RECTAB (CODRE, NOMRE, CODRENUMERO) VALUES ('1112.01.00.00', 'IPTU', '1112010000')"));
    t.exec(QStringLiteral("INSERT INTO RECTAB (CODRE, NOMRE, CODRENUMERO) VALUES ('1112.04.00.00', 'TAXA D''AGUA', '1112040000')"));
    t.exec(QStringLiteral("INSERT INTO RECTAB (CODRE, NOMRE, CODRENUMERO) VALUES ('1700.00.00.00', 'TRANSFERENCIAS', '1700000000')"));
    // Each BALCO is '4' followed by a revenue's CODRENUMERO, for example '4' + '1112010000' =
    // '41112010000'. Two of these accounts are analytic ('A') and the 1700 one is synthetic ('S').
    t.exec(QStringLiteral("INSERT INTO CONPLA_XRB (BALCO, TIPO) VALUES ('41112010000', 'A')"));
    t.exec(QStringLiteral("INSERT INTO CONPLA_XRB (BALCO, TIPO) VALUES ('41112040000', 'A')"));
    t.exec(QStringLiteral("INSERT INTO CONPLA_XRB (BALCO, TIPO) VALUES ('41700000000', 'S')"));
}

// Reads one column of the window's result model, row by row in display order.
QStringList column(const LookupWindow &w, const QString &name)
{
    QStringList out;
    for (int r = 0; r < w.model()->rows(); ++r)
        out << w.model()->value(r, name).toString();
    return out;
}

} // namespace

class TstLookups : public QObject
{
    Q_OBJECT

private slots:
    void windowsShowTheirTables();
    void searches_data();
    void searches();
    void codeSearchTakesDigitsOnly();
    void emptySearch();
    void doubleClick_data();
    void doubleClick();
};

// One shared fixture checks each window's title, the order of its rows, its column headers and the
// value it returns for a selected row.
void TstLookups::windowsShowTheirTables()
{
    EntryFixture fx;
    seedLookups(fx);
    // The órgãos are inserted as 02 then 01, so the ascending 01, 02 order below comes from the
    // window's query, not from insertion order.
    fx.testDb().exec(QStringLiteral("INSERT INTO TABORGAO (ORGAO, NOME, PODER) VALUES ('02', 'SECRETARIA DE SAUDE', '01')"));
    fx.testDb().exec(QStringLiteral("INSERT INTO TABORGAO (ORGAO, NOME, PODER) VALUES ('01', 'GABINETE', '01')"));

    FrmLocEmpresa empresa(fx.db());
    QCOMPARE(empresa.objectName(), QStringLiteral("TFrmLocEmpresa"));
    QCOMPARE(empresa.windowTitle(), QStringLiteral("Pesquisa Entidades"));
    // Entities come back as 1 then 2. Selecting row 1 returns the code of the second entity, "2".
    QCOMPARE(column(empresa, QStringLiteral("NOME")), (QStringList{QStringLiteral("PREFEITURA MUNICIPAL"), QStringLiteral("CAMARA MUNICIPAL")}));
    QCOMPARE(empresa.grid()->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Entidade"));
    empresa.grid()->selectRow(1);
    QCOMPARE(empresa.selectedValue().toString(), QStringLiteral("2"));

    FrmLocOrgao orgao(fx.db());
    QCOMPARE(column(orgao, QStringLiteral("ORGAO")), (QStringList{QStringLiteral("01"), QStringLiteral("02")}));
    QCOMPARE(orgao.grid()->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Descrição"));

    // Only revenues whose number is an analytic revenue account.
    FrmLocReceita receita(fx.db());
    // Of the three seeded revenues, only the two whose '4'-prefixed number is an 'A' account are
    // listed. TRANSFERENCIAS, paired with an 'S' account, is left out.
    QCOMPARE(column(receita, QStringLiteral("CODRE")), (QStringList{QStringLiteral("1112.01.00.00"), QStringLiteral("1112.04.00.00")}));
    QCOMPARE(receita.returnColumn(), QStringLiteral("CODRE"));

    FrmLocDesfor byName(fx.db());
    // The default order is by name: JOAO (20), MADEIREIRA (10), POSTO (30). The code order below
    // gives 10, 20, 30.
    QCOMPARE(column(byName, QStringLiteral("CODIF")), (QStringList{QStringLiteral("20"), QStringLiteral("10"), QStringLiteral("30")}));
    FrmLocDesfor byCode(fx.db(), FrmLocDesfor::Order::Codigo);
    QCOMPARE(column(byCode, QStringLiteral("CODIF")), (QStringList{QStringLiteral("10"), QStringLiteral("20"), QStringLiteral("30")}));
    QCOMPARE(byCode.grid()->model()->columnCount(), 3);
    QCOMPARE(byCode.grid()->model()->headerData(2, Qt::Horizontal).toString(), QStringLiteral("Documento"));

    // A NORVA code list shows every column and returns its code.
    PacketTable banco({str(QStringLiteral("BCO_CODIGO"), 3), str(QStringLiteral("BCO_NOME"), 60), str(QStringLiteral("BCO_OFICIAL"), 1)});
    banco.appendRow({QStringLiteral("001"), QStringLiteral("BANCO DO BRASIL"), QStringLiteral("S")});
    banco.appendRow({QStringLiteral("104"), QStringLiteral("CAIXA"), QStringLiteral("S")});
    // The window is built from an in-memory packet rather than a query. The third argument names
    // the column whose value selectedValue() returns.
    FrmLocInterno interno(QStringLiteral("T.I. BANCO"), banco, QStringLiteral("BCO_CODIGO"));
    QCOMPARE(interno.heading()->text(), QStringLiteral("T.I. BANCO"));
    QCOMPARE(interno.grid()->model()->columnCount(), 3);
    interno.grid()->selectRow(1);
    QCOMPARE(interno.selectedValue().toString(), QStringLiteral("104"));
}

void TstLookups::searches_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<int>("option");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("returned"); // column checked
    QTest::addColumn<QStringList>("found");

    // A quote, a percent sign or an underscore typed in the box is text like any other.
    QTest::newRow("creditor by name with a quote") << "desfor" << 1 << "d'avila" << "CODIF" << QStringList{"10"};
    // If % were a wildcard, "100%" would still match only POSTO 100% LTDA. The next row shows the
    // literal reading more clearly.
    QTest::newRow("creditor by name, percent is literal") << "desfor" << 1 << "100%" << "CODIF" << QStringList{"30"};
    // As a LIKE wildcard, "_" would match any name. Taken literally it matches none, because no
    // seeded name has an underscore.
    QTest::newRow("creditor by name, underscore is literal") << "desfor" << 1 << "_" << "CODIF" << QStringList{};
    QTest::newRow("creditor by code") << "desfor" << 0 << "20" << "CODIF" << QStringList{"20"};
    // Option 2 searches the document. "0001" occurs in both company numbers (10 and 30) but not in
    // the individual's number (20).
    QTest::newRow("creditor by document") << "desfor" << 2 << "0001" << "CODIF" << QStringList{"10", "30"};
    QTest::newRow("contract by object with a quote") << "contrato" << 1 << "d'agua" << "CODIGO" << QStringList{"0001/24"};
    QTest::newRow("contract by code") << "contrato" << 0 << "0002/24" << "CODIGO" << QStringList{"0002/24"};
    // The whole text, quotes and OR included, is compared as one code value, so no contract
    // matches and the list comes back empty.
    QTest::newRow("contract by code with a quote") << "contrato" << 0 << "0002/24' OR '1'='1" << "CODIGO" << QStringList{};
    QTest::newRow("revenue by code prefix") << "receita" << 0 << "1112.04" << "CODRE" << QStringList{"1112.04.00.00"};
    QTest::newRow("revenue by description with a quote") << "receita" << 1 << "D'AGUA" << "CODRE" << QStringList{"1112.04.00.00"};
    // TRANSFERENCIAS matches "TRANSF" by name but stays out because its account is synthetic.
    QTest::newRow("revenue of a synthetic account") << "receita" << 1 << "TRANSF" << "CODRE" << QStringList{};
}

void TstLookups::searches()
{
    QFETCH(QString, window);
    QFETCH(int, option);
    QFETCH(QString, text);
    QFETCH(QString, returned);
    QFETCH(QStringList, found);
    EntryFixture fx;
    seedLookups(fx);
    Boxes boxes;
    std::unique_ptr<LookupWindow> w;
    // Any window name other than desfor or contrato falls through to the revenue lookup.
    if (window == QLatin1String("desfor"))
        w = std::make_unique<FrmLocDesfor>(fx.db());
    else if (window == QLatin1String("contrato"))
        w = std::make_unique<FrmLocContrato>(fx.db());
    else
        w = std::make_unique<FrmLocReceita>(fx.db());
    w->chooseOption(option);
    w->setSearchText(text);
    // The search is started by clicking the button, the way a user does, rather than by calling
    // search().
    w->findChild<QPushButton *>(QStringLiteral("BtnPesquisa"))->click();
    QCOMPARE(column(*w, returned), found);
    // Neither an error box nor any other message appears, even for the quote-laden texts.
    QVERIFY(boxes.list.isEmpty());
    // A finished search leaves no transaction open on the session.
    QVERIFY(!fx.db().inTransaction());
}

void TstLookups::codeSearchTakesDigitsOnly()
{
    EntryFixture fx;
    seedLookups(fx);
    FrmLocDesfor w(fx.db());
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    // "Código" is chosen at start: letters are refused, digits and backspace work.
    QVERIFY(w.findChild<QRadioButton *>(QStringLiteral("RbOpcao1"))->isChecked());
    w.searchEdit()->setFocus();
    // The 'a' between the digits is dropped, so "1a0" leaves "10".
    QTest::keyClicks(w.searchEdit(), QStringLiteral("1a0"));
    QCOMPARE(w.searchEdit()->text(), QStringLiteral("10"));
    QTest::keyClick(w.searchEdit(), Qt::Key_Backspace);
    QCOMPARE(w.searchEdit()->text(), QStringLiteral("1"));
    // Enter runs the search.
    QTest::keyClick(w.searchEdit(), Qt::Key_0);
    QTest::keyClick(w.searchEdit(), Qt::Key_Return);
    // Enter searches for code 10 and finds exactly that creditor.
    QCOMPARE(column(w, QStringLiteral("CODIF")), QStringList{QStringLiteral("10")});
    // Enter starts the search without closing the window or choosing a row.
    QVERIFY(w.isVisible());

    // By name the edit takes letters, upper-cased.
    w.chooseOption(1);
    w.searchEdit()->clear();
    QTest::keyClicks(w.searchEdit(), QStringLiteral("silva"));
    // The lowercase keys are stored as "SILVA" once the name option is chosen.
    QCOMPARE(w.searchEdit()->text(), QStringLiteral("SILVA"));
    QTest::keyClick(w.searchEdit(), Qt::Key_Return);
    QCOMPARE(column(w, QStringLiteral("CODIF")), QStringList{QStringLiteral("20")});
}

// The two windows handle a blank box differently, so each is checked on its own.
void TstLookups::emptySearch()
{
    EntryFixture fx;
    seedLookups(fx);
    // Creditors: an empty box does nothing.
    FrmLocDesfor desfor(fx.db());
    desfor.chooseOption(1);
    desfor.setSearchText(QStringLiteral("SILVA"));
    desfor.search();
    QCOMPARE(desfor.model()->rows(), 1);
    // Three spaces count as an empty box, so the earlier one-row SILVA result is left as it was.
    desfor.setSearchText(QStringLiteral("   "));
    desfor.search();
    QCOMPARE(desfor.model()->rows(), 1);
    // Revenues: an empty box brings the whole list back.
    FrmLocReceita receita(fx.db());
    receita.setSearchText(QStringLiteral("1112.01"));
    receita.search();
    QCOMPARE(receita.model()->rows(), 1);
    receita.setSearchText(QString());
    receita.search();
    // Clearing the box brings back the full list: the two analytic revenues, not all three seeded
    // rows.
    QCOMPARE(receita.model()->rows(), 2);
}

// The chooses column says whether a double click accepts the row and closes the window, or leaves
// it open.
void TstLookups::doubleClick_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<bool>("chooses");
    QTest::newRow("entities") << "empresa" << true;
    QTest::newRow("creditors") << "desfor" << true;
    QTest::newRow("contracts") << "contrato" << false;
    QTest::newRow("non-tax inscriptions") << "divatntrib" << false;
}

void TstLookups::doubleClick()
{
    QFETCH(QString, window);
    QFETCH(bool, chooses);
    EntryFixture fx;
    seedLookups(fx);
    // The non-tax inscription lookup needs at least one row of its own for the double click to
    // land on.
    fx.testDb().exec(QStringLiteral("INSERT INTO XRBQJ_INSCDIVNTRIB (CODIGO, DESCRICAO, EMPRESA) VALUES (0, 'MULTA', 1)"));
    std::unique_ptr<LookupWindow> w;
    if (window == QLatin1String("empresa"))
        w = std::make_unique<FrmLocEmpresa>(fx.db());
    else if (window == QLatin1String("desfor"))
        w = std::make_unique<FrmLocDesfor>(fx.db());
    else if (window == QLatin1String("contrato"))
        w = std::make_unique<FrmLocContrato>(fx.db());
    else
        w = std::make_unique<FrmLocDivAtNTrib>(fx.db());
    // A row has to exist, or the click below would fall on an empty grid and prove nothing.
    QVERIFY(w->model()->rows() > 0);
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    const QRect cell = w->grid()->visualRect(w->grid()->model()->index(0, 0));
    // A single click selects the first cell first, then the double click acts on that selected
    // row.
    QTest::mouseClick(w->grid()->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(w->grid()->viewport(), Qt::LeftButton, {}, cell.center());
    // Windows that choose are accepted and hidden. The other windows are neither accepted nor
    // closed by the double click.
    QCOMPARE(w->result() == QDialog::Accepted, chooses);
    QCOMPARE(w->isVisible(), !chooses);
}

QTEST_MAIN(TstLookups)
#include "tst_lookups.moc"
