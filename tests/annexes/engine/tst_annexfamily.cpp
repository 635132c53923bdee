// The annexes over the accounting tables: the rows and figures each selects
// for a month, consolidated and for one entity (the annexes of IX, XVI and
// XVII take the month of every year), the grids of the hand-entered
// contributions and rates, and that every annex prints its header and column
// titles with nothing running out of its cell.

#include "annexes/engine/annexlist.h"
#include "annexes/engine/annexregistry.h"
#include "annexes/engine/pipeline.h"
#include "annexfamilyfixture.h"
#include "annexfixture.h"
#include "annexprintcheck.h"
#include "core/database.h"
#include "reports/layoutstore.h"
#include "reports/reportengine.h"
#include "testdb.h"

#include <QTest>

using namespace xrbqj;
using namespace xrbqj::annexes;

namespace {

// A fixed print time is passed to renderAnnex, so rendered headers are the same on every run.
const QDateTime kPrinted(QDate(2012, 4, 5), QTime(9, 30));

// A value as the tests compare it: dates as yyyy-MM-dd, amounts (fields
// named with a trailing "#") with two decimals, texts trimmed, null as nothing.
QString cell(const QVariant &v, bool amount)
{
    // Checked before the amount branch, so a null amount shows as empty rather than "0.00".
    if (v.isNull())
        return {};
    // Amounts use fixed notation with two decimals: 800 becomes "800.00" and -900 becomes
    // "-900.00", whatever the stored type.
    if (amount)
        return QString::number(v.toDouble(), 'f', 2);
    switch (v.typeId()) {
    case QMetaType::QDate:
        return v.toDate().toString(Qt::ISODate);
    case QMetaType::QDateTime:
        // Only the date part is kept, so a timestamp column compares like a date column.
        return v.toDateTime().date().toString(Qt::ISODate);
    default:
        // Trimming means trailing blanks in stored text never make rows differ.
        return v.toString().trimmed();
    }
}

// Gives one string per data row, with the fields' values in the given order joined by '|'. A field
// named with a trailing '#' is read without it and formatted as an amount, so {"VALOR#",
// "FUNDAMENTO"} yields "900.00|FEVEREIRO".
QStringList rowsOf(const ReportDataSource &data, const QStringList &fields)
{
    QStringList out;
    for (int r = 0; r < data.rowCount(); ++r) {
        QStringList values;
        for (const QString &f : fields) {
            const bool amount = f.endsWith(u'#');
            values << cell(data.value(r, amount ? f.chopped(1) : f), amount);
        }
        out << values.join(u'|');
    }
    return out;
}

// Finds the nth text element whose lines, joined by spaces, equal text. Because && short-circuits,
// nth is decremented only on a match, so nth = 1 returns the second match in page order and null
// means fewer matches.
const RenderedElement *textAt(const RenderedPage &page, const QString &text, int nth = 0)
{
    for (const RenderedElement &e : page.elements)
        if (e.type == RenderedElement::Text && e.lines.join(u' ') == text && nth-- == 0)
            return &e;
    return nullptr;
}

} // namespace

// Checks the annex engine against one shared fixture database. Each test builds reports through
// print and inspects either the "Dados" rows or the rendered pages.
class TestAnnexFamily : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void rows_data();
    void rows();
    void entityConditionIsBound();
    void contributionGrids_data();
    void contributionGrids();
    void ratesGrid();
    void everyAnnexPrintsWhole_data();
    void everyAnnexPrintsWhole();

private:
    // Prepares the report of an annex for a month. An empty entity means consolidated, and a
    // non-empty one is passed with the flag that an entity was given.
    Report print(const QString &number, int month, const QString &entity);
    // Created once for the whole run; rows inserted by one test stay for the tests after it.
    std::unique_ptr<test::TestDatabase> m_t;
};

void TestAnnexFamily::initTestCase()
{
    // Both fixture scripts run into the same database before any test, in this order.
    m_t = test::TestDatabase::create();
    m_t->execScript(QString::fromUtf8(test::kAnnexFixture));
    m_t->execScript(QString::fromUtf8(test::kAnnexFamilyFixture));
}

Report TestAnnexFamily::print(const QString &number, int month, const QString &entity)
{
    const auto spec = findAnnex(number);
    // print returns a Report, so QVERIFY, which returns from a void function, cannot be used here;
    // an undeclared annex ends the run instead.
    if (!spec)
        qFatal("annex %s not declared", qPrintable(number));
    Report report = annexReport(*spec);
    SqlLayoutStore store(m_t->database());
    prepareAnnex(m_t->database(), store, *spec, {month, !entity.isEmpty(), entity}, report);
    return report;
}

void TestAnnexFamily::rows_data()
{
    // Each row names the annex, the month, the entity (empty for consolidated), the fields to read
    // with '#' marking amounts, and the expected rows as rowsOf formats them.
    QTest::addColumn<QString>("annex");
    QTest::addColumn<int>("month");
    QTest::addColumn<QString>("entity");
    QTest::addColumn<QStringList>("fields");
    QTest::addColumn<QStringList>("expected");

    // Officials of every entity, whatever the month; the accountant's title is fixed.
    const QStringList officials{"NOME", "CARGO", "PERIODO", "EMPRESA"};
    QTest::newRow("I consolidated") << "I" << 3 << "" << officials
                                    << QStringList{"PREFEITO UM|PREFEITO MUNICIPAL|Mandato 2009/2012|1", "CONTADOR UM|CONTADOR|Mandato 2010/|1",
                                                   "TESOUREIRO DOIS|TESOUREIRO DA CAMARA|Mandato 2011/2012|2",
                                                   "ORDENADOR DA CAMARA|PRESIDENTE|Mandato /|2"};
    // Month 11 gives entity 2's officials exactly as month 3 would, which shows that the month
    // does not filter this annex.
    QTest::newRow("I entity 2, another month") << "I" << 11 << "2" << officials
                                               << QStringList{"TESOUREIRO DOIS|TESOUREIRO DA CAMARA|Mandato 2011/2012|2",
                                                              "ORDENADOR DA CAMARA|PRESIDENTE|Mandato /|2"};

    // Transfer sheets only, of the month and year; a commitment and its annulment sum.
    const QStringList transfers{"DATA", "ENTIDADE", "VALOR#", "FINALIDADE", "FUNDAMENTO"};
    QTest::newRow("IV consolidated") << "IV" << 3 << "" << transfers
                                     << QStringList{"2012-03-05|CAMARA MUNICIPAL DE TESTE|800.00|TRANSFERENCIA CONCEDIDA|LEI 100/2011 - DUODECIMO DE MARCO",
                                                    "2012-03-20|PREFEITURA MUNICIPAL DE TESTE|150.00|DEVOLUCAO DE DUODECIMO|DEVOLUCAO DE SALDO"};
    // Entity 1 keeps only the first consolidated row; the second belongs to the other entity.
    QTest::newRow("IV entity 1") << "IV" << 3 << "1" << transfers
                                 << QStringList{"2012-03-05|CAMARA MUNICIPAL DE TESTE|800.00|TRANSFERENCIA CONCEDIDA|LEI 100/2011 - DUODECIMO DE MARCO"};
    // A row needs only the fields under test, here the single February transfer's value and basis.
    QTest::newRow("IV February") << "IV" << 2 << "" << QStringList{"VALOR#", "FUNDAMENTO"} << QStringList{"900.00|FEVEREIRO"};
    // The giving entity and the legal basis come from the transfer the entry records.
    QTest::newRow("V consolidated") << "V" << 3 << "" << transfers
                                    << QStringList{"2012-03-05|PREFEITURA DE TESTE|1000.00|TRANSFERENCIA CONCEDIDA|LEI 100/2011 ART. 2",
                                                   "2012-03-20|CAMARA DE TESTE|150.00|DEVOLUCAO DE DUODECIMO|DEVOLUCAO - RESOLUCAO 5/2012"};
    QTest::newRow("V entity 2") << "V" << 3 << "2" << transfers
                                << QStringList{"2012-03-05|PREFEITURA DE TESTE|1000.00|TRANSFERENCIA CONCEDIDA|LEI 100/2011 ART. 2"};
    // With no transfer recorded, the giving entity and the basis come out empty while the value
    // and purpose remain.
    QTest::newRow("V February, no transfer recorded") << "V" << 2 << "" << transfers
                                                      << QStringList{"2012-02-06||500.00|TRANSFERENCIA CONCEDIDA|"};

    // Accounts of extra-budgetary sheets, transfers and carried-over commitments aside.
    const QStringList extra{"IDENTIFICACAO", "SALDOANTERIOR#", "RETENCOES#", "RECOLHIMENTOS#", "SALDOATUAL#"};
    // Each current balance is previous plus retained minus paid in: 100 + 50 - 30 = 120, and 0 +
    // 77 - 0 = 77.
    QTest::newRow("VI consolidated") << "VI" << 3 << "" << extra
                                     << QStringList{"221100001 - INSS RETIDO|100.00|50.00|30.00|120.00",
                                                    "221200001 - ISS RETIDO|0.00|77.00|0.00|77.00"};
    // Entity 1's INSS figures (10 + 5 - 3 = 12) are only part of the consolidated ones, so other
    // entities' sheets add to the consolidated line.
    QTest::newRow("VI entity 1") << "VI" << 3 << "1" << extra << QStringList{"221100001 - INSS RETIDO|10.00|5.00|3.00|12.00"};
    // February closes the INSS account at 100.00 (90 + 10 - 0), which is the previous balance
    // March starts from.
    QTest::newRow("VI February") << "VI" << 2 << "" << extra << QStringList{"221100001 - INSS RETIDO|90.00|10.00|0.00|100.00"};

    // Advances of the month of every year; the deadline is the month's last day.
    const QStringList advances{"NEMPG", "DATAE", "BENEFICIARIO", "CATEC", "VADEM#", "DATARECEBIMENTO", "PRAZO"};
    // A commitment from the earlier year still appears in March, and both rows get the same
    // deadline, the last day of the reporting month.
    QTest::newRow("IX consolidated") << "IX" << 3 << "" << advances
                                     << QStringList{"5|2011-03-15|SERVIDOR ADIANTADO|33903900|200.00|2011-03-15|31/03/2012",
                                                    "20|2012-03-07|SERVIDOR ADIANTADO|33903000|300.00|2012-03-07|31/03/2012"};
    QTest::newRow("IX entity 1") << "IX" << 3 << "1" << advances
                                 << QStringList{"20|2012-03-07|SERVIDOR ADIANTADO|33903000|300.00|2012-03-07|31/03/2012"};
    QTest::newRow("IX entity 2, of 2011") << "IX" << 3 << "2" << QStringList{"NEMPG", "DATAE"} << QStringList{"5|2011-03-15"};
    // In April the deadline moves to April's last day, the 30th.
    QTest::newRow("IX April") << "IX" << 4 << "" << QStringList{"NEMPG", "PRAZO"} << QStringList{"22|30/04/2012"};

    const QStringList perDiems{"EMPENHO", "DATA_EMP", "BENEFICIARIO", "VALOR#", "OBJETIVO", "DESTINO", "PERIODO", "QUANTIDADE#"};
    // QUANTIDADE is read as an amount, so a day and a half shows as 1.50.
    QTest::newRow("X consolidated") << "X" << 3 << "" << perDiems
                                    << QStringList{"30|2012-03-12|FULANO DE TAL|450.00|CURSO DE CONTABILIDADE|CAPITAL|13/03/2012 à 14/03/2012|1.50",
                                                   "31|2012-03-20|BELTRANA|300.00|AUDIENCIA|BRASILIA|21/03/2012 à 21/03/2012|1.00"};
    QTest::newRow("X entity 2") << "X" << 3 << "2" << QStringList{"EMPENHO", "BENEFICIARIO"} << QStringList{"31|BELTRANA"};

    // Opened in the month of every year, always for the whole municipality.
    const QStringList opened{"MODALIDADE", "DTPUB", "TIPOPUBL", "DISCR"};
    const QStringList openedInMarch{"PREGAO PRESENCIAL - 0002/11|2011-03-11|JORNAL DA CIDADE|MOVEIS",
                                    "CONVITE - 0001/12|2012-03-02|DIARIO OFICIAL DO MUNICIPIO|MATERIAL DE LIMPEZA"};
    QTest::newRow("XVI") << "XVI" << 3 << "" << opened << openedInMarch;
    // Asking for entity 2 changes nothing; this annex always covers the whole municipality.
    QTest::newRow("XVI ignores an entity") << "XVI" << 3 << "2" << opened << openedInMarch;

    // Winning bids of procedures adjudicated and homologated in the month of
    // every year; a bid without a budget line belongs to every entity.
    const QStringList homologated{"MODALIDADE", "DTHOM", "OBJETO", "INSMF", "VALOR#", "VENCEDOR"};
    QTest::newRow("XVII consolidated") << "XVII" << 3 << "" << homologated
                                       << QStringList{"CONVITE-0001/12|2012-03-20|DETERGENTE|11.222.333/0001-81|12.50|X",
                                                      "CONVITE-0001/12|2012-03-20|SABAO EM PO|11.222.333/0001-81|0.00|X",
                                                      "PREGAO PRESENCIAL-0002/11|2011-03-25|DETERGENTE|66.777.888/0001-99|99.00|X"};
    // Entity 2 gets the bid with no budget line as well as its own, but not the other entity's
    // detergent line of the same procedure.
    QTest::newRow("XVII entity 2") << "XVII" << 3 << "2" << homologated
                                   << QStringList{"CONVITE-0001/12|2012-03-20|SABAO EM PO|11.222.333/0001-81|0.00|X",
                                                  "PREGAO PRESENCIAL-0002/11|2011-03-25|DETERGENTE|66.777.888/0001-99|99.00|X"};

    // The contract's value is VALCON (VALOR holds something else).
    const QStringList contracts{"CODIGO", "CREDOR", "VALOR#", "VIGENF", "EMPENHO", "VADEM#", "NPROLI", "NUMCONV"};
    // A contract gives one line per commitment, here 40 and 41 with their own VADEM. A contract
    // without a commitment still prints, with those fields empty.
    QTest::newRow("XVIII consolidated") << "XVIII" << 3 << "" << contracts
                                        << QStringList{"0001/12|LIMPEZA TOTAL LTDA|5000.00|2012-12-31|40/2012|1000.00|0001/12|001",
                                                       "0001/12|LIMPEZA TOTAL LTDA|5000.00|2012-12-31|41/2012|2000.00|0001/12|",
                                                       "0002/12|MOVEIS DA CAMARA LTDA|800.00|2012-06-30||||"};
    QTest::newRow("XVIII entity 2") << "XVIII" << 3 << "2" << contracts
                                    << QStringList{"0002/12|MOVEIS DA CAMARA LTDA|800.00|2012-06-30||||"};

    const QStringList amendments{"TIPO", "CONTRATO", "MOTIVO", "VALOR#", "VIGENCIA", "EMPENHO"};
    // Like contracts, an amendment repeats once for each commitment of its contract, and
    // amendments without one keep an empty EMPENHO.
    QTest::newRow("XIX consolidated") << "XIX" << 3 << "" << amendments
                                      << QStringList{"ADITAMENTO Nº 0001/12|0001/12|ACRESCIMO DE 10% DO OBJETO|500.00|2012-03-25|40/2012",
                                                     "ADITAMENTO Nº 0001/12|0001/12|ACRESCIMO DE 10% DO OBJETO|500.00|2012-03-25|41/2012",
                                                     "ADITAMENTO Nº 0001/12|0002/12|REAJUSTE|80.00|2012-03-30|",
                                                     "ADITAMENTO Nº 0001/12|0003/12|PRORROGACAO DE PRAZO|0.00|2012-03-05|"};
    QTest::newRow("XIX entity 2") << "XIX" << 3 << "2" << amendments
                                  << QStringList{"ADITAMENTO Nº 0001/12|0002/12|REAJUSTE|80.00|2012-03-30|"};

    // The deadline is the text of the coded choice after its code, written
    // "01-PARCIAL" or "02 - FINAL".
    const QStringList agreements{"NUMCONV", "DATA", "CONVENENTE", "CONCEDENTE", "AREA", "VALOR#", "VIGENCIA", "PRAZO"};
    QTest::newRow("XX consolidated") << "XX" << 3 << "" << agreements
                                     << QStringList{"001|2012-03-03|ASSOCIACAO DE PAIS|ESTADO DE TESTE|EDUCACAO INFANTIL|100000.00|2012-03-03|PARCIAL",
                                                    "003|2012-03-18|PREFEITURA MUNICIPAL DE TESTE|ESTADO DE TESTE|ESPORTE|25000.00|2012-03-18|FINAL"};
    QTest::newRow("XX entity 2") << "XX" << 3 << "2" << QStringList{"NUMCONV", "AREA"} << QStringList{"003|ESPORTE"};

    // The commitment is the agreement's first, of any month.
    const QStringList agreementAmendments{"TIPO", "NUMCONV", "IDENTIFICACAO", "MOTIVO", "VIGENCIA", "VALOR#", "EMPENHO"};
    QTest::newRow("XXI consolidated") << "XXI" << 3 << "" << agreementAmendments
                                      << QStringList{"Aditamento n.º 00001|001|EDUCACAO INFANTIL|PRORROGACAO DE PRAZO|2012-03-20|0.00|15/2012",
                                                     "Aditamento n.º 00001|002|SAUDE|SUPLEMENTACAO|2012-03-21|5000.00|"};
    QTest::newRow("XXI entity 2") << "XXI" << 3 << "2" << QStringList{"NUMCONV", "MOTIVO"} << QStringList{"002|SUPLEMENTACAO"};

    // A line per agreement and day, granted or received.
    const QStringList agreementMoney{"NUMCONV", "IDENTIFICACAO", "DATA", "VALOR_CONCEDIDO#", "VALOR_RECEBIDO#"};
    // The granted and received amounts sit in separate columns, with 0.00 on the side that did not
    // move.
    QTest::newRow("XXII consolidated") << "XXII" << 3 << "" << agreementMoney
                                       << QStringList{"001|EDUCACAO INFANTIL|2012-03-11|1250.00|0.00", "003|ESPORTE|2012-03-18|0.00|25000.00"};
    QTest::newRow("XXII entity 2") << "XXII" << 3 << "2" << agreementMoney << QStringList{"003|ESPORTE|2012-03-18|0.00|25000.00"};
    // April's only line is a receipt, so the granted side is zero.
    QTest::newRow("XXII April") << "XXII" << 4 << "" << agreementMoney << QStringList{"001|EDUCACAO INFANTIL|2012-04-01|0.00|7000.00"};

    // Each asset under the entity of its sector's department.
    const QStringList acquired{"FORMA", "REGISTRO", "IDENTIFICACAO", "VALOR#", "EMPENHO"};
    QTest::newRow("XXVI consolidated") << "XXVI" << 3 << "" << acquired
                                       << QStringList{"COMPRA|5/1001|COMPUTADOR|3500.00|40", "DOAÇÃO|5/1002|MESA|800.00|",
                                                      "FAB. PRÓPRIA|7/2001|CADEIRA|250.00|", "PERMUTA|5/1004|VEICULO|45000.00|",
                                                      "COMODATO|5/1005|TRATOR|0.00|", "COMPRA|5/1006|ESTANTE|120.00|"};
    QTest::newRow("XXVI entity 2") << "XXVI" << 3 << "2" << acquired << QStringList{"FAB. PRÓPRIA|7/2001|CADEIRA|250.00|"};
    const QStringList writtenOff{"MOTIVO", "REGISTRO", "IDENTIFICACAO", "VALOR#"};
    // Write-offs carry negative values.
    QTest::newRow("XXVII consolidated") << "XXVII" << 3 << "" << writtenOff
                                        << QStringList{"INSERVIVEL|5/1003|IMPRESSORA|-900.00", "FURTO|7/2002|ARMARIO|-400.00"};
    QTest::newRow("XXVII entity 1") << "XXVII" << 3 << "1" << writtenOff << QStringList{"INSERVIVEL|5/1003|IMPRESSORA|-900.00"};

    // Balances on the month's last day (an entry with one side empty counts);
    // the reconciled one is the bank's of the reconciliation open on that day.
    const QStringList banks{"BANCO", "AGENCIA", "NUMERO", "DENOMINACAO", "DISPONIVEL#", "APLICACAO#", "CONCILIADO#"};
    // The reconciled balance can differ from the available one: 9049.99 in the books against
    // 9100.00 at the bank.
    QTest::newRow("XXVIII consolidated") << "XXVIII" << 3 << "" << banks
                                         << QStringList{"001|00000|APL1|APLICACAO CDB|0.00|200.00|200.00",
                                                        "001|1234-5|12345-6|MOVIMENTO GERAL|9049.99|0.00|9100.00",
                                                        "104|0001|999-1|CAMARA MOVIMENTO|500.00|0.00|0.00"};
    // In February the bank's reconciled figures are 9000.00 and 0.00 against March's 9100.00 and
    // 200.00, so the reconciliation chosen depends on the month's last day.
    QTest::newRow("XXVIII February") << "XXVIII" << 2 << "" << banks
                                     << QStringList{"001|00000|APL1|APLICACAO CDB|0.00|200.00|0.00",
                                                    "001|1234-5|12345-6|MOVIMENTO GERAL|9049.99|0.00|9000.00",
                                                    "104|0001|999-1|CAMARA MOVIMENTO|500.00|0.00|0.00"};
    // In January the main account holds 10000.00, where February and March hold 9049.99.
    QTest::newRow("XXVIII January") << "XXVIII" << 1 << "" << QStringList{"NUMERO", "DISPONIVEL#", "APLICACAO#"}
                                    << QStringList{"APL1|0.00|200.00", "12345-6|10000.00|0.00", "999-1|0.00|0.00"};
    // Entity 2 sees only its own account, with every other account left out.
    QTest::newRow("XXVIII entity 2") << "XXVIII" << 3 << "2" << banks << QStringList{"104|0001|999-1|CAMARA MOVIMENTO|500.00|0.00|0.00"};
}

void TestAnnexFamily::rows()
{
    QFETCH(QString, annex);
    QFETCH(int, month);
    QFETCH(QString, entity);
    QFETCH(QStringList, fields);
    QFETCH(QStringList, expected);
    const Report report = print(annex, month, entity);
    const ReportDataSource *data = report.data.source(QStringLiteral("Dados"));
    QVERIFY(data);
    const QStringList got = rowsOf(*data, fields);
    // The full result is logged in the same form as the expected list, so a differing case can be
    // read whole rather than only where QCOMPARE first finds a difference.
    if (got != expected)
        qWarning().noquote() << "got:\n " << got.join(QStringLiteral("\n  "));
    QCOMPARE(got, expected);
}

// The typed entity reaches every query as a value: a number never becomes SQL.
void TestAnnexFamily::entityConditionIsBound()
{
    // No database is used here: each registered annex's datasets build their SQL straight from
    // hand-filled parameters.
    for (const auto &spec : registeredAnnexes()) {
        AnnexParams p;
        p.month = 3;
        p.year = 2012;
        // An entity number that appears nowhere else, so finding it in the SQL text can only mean
        // it was written into the statement.
        p.entity = 987654;
        p.reference = QDate(2012, 3, 31);
        p.referenceText = QStringLiteral("31/03/2012");
        for (const AnnexDataset &d : spec->datasets) {
            const BoundSql sql = d.sql(p);
            QVERIFY2(!sql.text.contains(QStringLiteral("987654")), qPrintable(spec->number + u' ' + sql.text));
            // Annexes without an entity choice need only keep the number out of the text; the
            // others must also pass it as a bound value.
            if (spec->entityChoice != EntityChoice::None)
                QVERIFY2(sql.values.contains(QVariant(987654)), qPrintable(spec->number));
        }
    }
}

void TestAnnexFamily::contributionGrids_data()
{
    QTest::addColumn<QString>("annex");
    QTest::newRow("VII") << "VII";
    QTest::newRow("VIII") << "VIII";
}

// Four categories by eight values: each value stands in its category's line
// and under its column, the employer's four under PATRONAL, the employees'
// under SERVIDORES.
void TestAnnexFamily::contributionGrids()
{
    QFETCH(QString, annex);
    // The month is stored as text "05" to match print's month 5, and entity 2 to match the entity
    // printed.
    QStringList columns{"CODIGO", "ENTIDADE", "MES", "ANO"};
    QVariantList values{0, 2, QStringLiteral("05"), QStringLiteral("2012")};
    const QStringList prefixes{"ED", "SA", "FU", "DE"};
    for (int c = 0; c < 4; ++c)
        for (int v = 1; v <= 8; ++v) {
            columns << QStringLiteral("%1_VALOR%2").arg(prefixes.at(c)).arg(v);
            // Each value encodes its category and column, so category 2 (SA) and value 3 give 203,
            // rendered "203,00".
            values << (c + 1) * 100 + v; // 101 .. 408
        }
    // One placeholder per column: 4 key columns plus 4 × 8 values gives 36.
    QStringList marks(values.size(), QStringLiteral("?"));
    // The table is named after the annex, so the VII and VIII rows each fill their own table.
    m_t->exec(QStringLiteral("INSERT INTO XRBQJ_ANX_%1 (%2) VALUES (%3)").arg(annex, columns.join(u','), marks.join(u',')), values);

    const Report report = print(annex, 5, QStringLiteral("2"));
    const ReportDocument doc = renderAnnex(report, kPrinted);
    QCOMPARE(doc.pageCount(), 1);
    const RenderedPage &page = doc.pages.first();
    QVERIFY2(page.text().contains(QStringLiteral("Entidade: 2 - CAMARA DE TESTE")), qPrintable(page.text()));

    const RenderedElement *employer = textAt(page, QStringLiteral("PATRONAL"));
    const RenderedElement *employees = textAt(page, QStringLiteral("SERVIDORES"));
    QVERIFY(employer && employees);
    // The employer group must end at or before the point where the employees' group begins, within
    // 0.01 of tolerance.
    QVERIFY(employer->rect.right() <= employees->rect.left() + 0.01);
    const QStringList valueTitles{"Saldo Anterior não Transferido", "Liquidado no Mês", "Transferido no Mês", "Saldo Devedor p/Mês seguinte",
                                  "Saldo Anterior não Recolhido", "Retido no Mês", "Recolhido no Mês", "Saldo Devedor p/Mês seguinte"};
    QList<QRectF> titles;
    for (int v = 0; v < 8; ++v) {
        // The eighth title repeats the fourth's text, so the second match is taken; this relies on
        // the employer's copy coming first on the page.
        const RenderedElement *t = textAt(page, valueTitles.at(v), v == 7 ? 1 : 0);
        QVERIFY2(t, qPrintable(valueTitles.at(v)));
        titles << t->rect;
        const RenderedElement *group = v < 4 ? employer : employees;
        // Titles 1 to 4 must lie within the PATRONAL band and titles 5 to 8 within SERVIDORES.
        QVERIFY2(t->rect.left() >= group->rect.left() - 0.01 && t->rect.right() <= group->rect.right() + 0.01, qPrintable(valueTitles.at(v)));
    }
    const QStringList categories{"Educação", "Saúde", "Fundef 60%", "Demais Segurados"};
    // Starting at 0, each category's line must sit below the one before, so the four print in the
    // listed order.
    double above = 0;
    for (int c = 0; c < 4; ++c) {
        const RenderedElement *line = textAt(page, categories.at(c));
        QVERIFY2(line, qPrintable(categories.at(c)));
        QVERIFY(line->rect.top() > above);
        above = line->rect.top();
        for (int v = 1; v <= 8; ++v) {
            // Values print with a decimal comma, so 101 shows as "101,00".
            const QString text = QStringLiteral("%1,00").arg((c + 1) * 100 + v);
            const RenderedElement *value = textAt(page, text);
            QVERIFY2(value, qPrintable(text));
            // A value shares its category label's top, and its column title's left edge and width.
            QCOMPARE(value->rect.top(), line->rect.top());
            QVERIFY2(qAbs(value->rect.left() - titles.at(v - 1).left()) < 0.01 && qAbs(value->rect.width() - titles.at(v - 1).width()) < 0.01,
                     qPrintable(text));
        }
    }
}

// Four rates with their legal grounds, of the one entity printed.
void TestAnnexFamily::ratesGrid()
{
    // The rates annex for February and entity 1.
    const Report report = print(QStringLiteral("XXXIV"), 2, QStringLiteral("1"));
    const RenderedPage page = renderAnnex(report, kPrinted).pages.first();
    const RenderedElement *rate = textAt(page, QStringLiteral("ALÍQUOTA"));
    const RenderedElement *ground = textAt(page, QStringLiteral("FUNDAMENTO LEGAL"));
    QVERIFY(rate && ground);
    // The labels are matched exactly as they render, spacing included; an empty third item means
    // the line prints no legal ground.
    const QList<QStringList> lines{{"Contribuição  Patronal", "22,00", "LEI 1/2010"},
                                   {"Contribuição Servidores", "11,00", ""},
                                   {"Contribuição Inativos", "11,00", ""},
                                   {"Contribuição Pensionistas", "11,00", "LEI 2/2010"}};
    double above = 0;
    for (const QStringList &l : lines) {
        const RenderedElement *title = textAt(page, l.at(0));
        QVERIFY2(title, qPrintable(l.at(0)));
        QVERIFY(title->rect.top() > above);
        above = title->rect.top();
        bool rateFound = false, groundFound = false;
        for (const RenderedElement &e : page.elements) {
            // Only text elements on the same row as the line's title count, with tops within 0.01.
            if (e.type != RenderedElement::Text || qAbs(e.rect.top() - title->rect.top()) > 0.01)
                continue;
            // A cell belongs to the rate or ground column when its left edge matches that column's
            // header.
            if (qAbs(e.rect.left() - rate->rect.left()) < 0.01)
                rateFound = e.lines.join(u' ') == l.at(1);
            if (qAbs(e.rect.left() - ground->rect.left()) < 0.01)
                groundFound = e.lines.join(u' ').trimmed() == l.at(2);
        }
        QVERIFY2(rateFound && groundFound, qPrintable(l.at(0)));
    }
}

void TestAnnexFamily::everyAnnexPrintsWhole_data()
{
    // Each listed annex is printed for two months, giving one test row per annex and month.
    QTest::addColumn<QString>("annex");
    QTest::addColumn<int>("month");
    for (const AnnexListItem &item : annexList())
        for (int month : {2, 3})
            QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(item.number).arg(month))) << item.number << month;
}

// Every annex of the list is declared and prints its number, title, period,
// column titles and signatures; no text runs out of its cell, across or down.
void TestAnnexFamily::everyAnnexPrintsWhole()
{
    QFETCH(QString, annex);
    QFETCH(int, month);
    const auto spec = findAnnex(annex);
    QVERIFY2(spec, "not declared");
    // Entity 1 is passed only to annexes that require an entity; the others print consolidated.
    const Report report = print(annex, month, spec->entityChoice == EntityChoice::Required ? QStringLiteral("1") : QString());
    const ReportDocument doc = renderAnnex(report, kPrinted);
    QVERIFY(doc.pageCount() >= 1);
    QString all;
    for (const RenderedPage &page : doc.pages)
        all += page.text() + u'\n';
    // simplified() collapses line breaks and repeated spaces, so a title wrapped over two lines
    // still matches its simplified expectation.
    const QString flat = all.simplified();
    // The month is zero-padded to two digits, so month 3 is expected as "03".
    QStringList expected{spec->title.simplified(), QStringLiteral("Mês/Ano: %1/2012").arg(month, 2, 10, QLatin1Char('0')),
                         QStringLiteral("Página 1 de %1").arg(doc.pageCount())};
    // Terms print no "ANEXO" heading with their number.
    if (!spec->isTerm())
        expected << QStringLiteral("ANEXO ") + spec->number;
    // The authority's name from the first row of the "Assinatura" source must appear among the
    // signatures.
    expected << report.data.source(QStringLiteral("Assinatura"))->value(0, QStringLiteral("NOME_AUTORIDADE")).toString().simplified();
    for (const AnnexColumn &c : spec->columns)
        expected << c.title.simplified();
    for (const QString &e : expected)
        QVERIFY2(flat.contains(e), qPrintable(e + QStringLiteral(" not in:\n") + all));

    // The same clipping check as the demo test, applied to every page of this annex.
    const QString clipped = test::firstClippedText(doc);
    QVERIFY2(clipped.isEmpty(), qPrintable(clipped));
}

QTEST_MAIN(TestAnnexFamily)
#include "tst_annexfamily.moc"
