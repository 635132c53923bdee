// Public and active debt layouts over their fixture municipality: rows
// written (after the formatter, in field order), rows logged, the conditions
// of each kind of delivery and the entity filter.

#include "layoutharness.h"

#include "core/errors.h"
#include "generator/layoutregistry.h"

#include <QTest>

using namespace xrbqj;
using namespace xrbqj::test;
using namespace xrbqj::generator;

namespace {

// One row per level code: head|code|tail.
QStringList atLevels(const QString &head, const QStringList &codes, const QString &tail)
{
    // Builds one expected line per code, in the order the codes are given, so joining several
    // results with + keeps each block in place. For example, atLevels("2012|3|2011",
    // {"1.0.0.0.00.00.00"}, "10.00|2") gives "2012|3|2011|1.0.0.0.00.00.00|10.00|2". An empty code
    // list gives an empty list, which adds nothing to a concatenation.
    QStringList out;
    for (const QString &code : codes)
        out << head + QLatin1Char('|') + code + QLatin1Char('|') + tail;
    return out;
}

// The levels an inscription of 1112.02.01.00 is reported at, in code order
// (the order of the files); likewise 1121.01.00.00, 1113.05.00.00 and 1910.00.00.00.
const QStringList kIptu{"1.0.0.0.00.00.00", "1.1.0.0.00.00.00", "1.1.1.0.00.00.00", "1.1.1.2.00.00.00", "1.1.1.2.02.00.00",
                        "1.1.1.2.02.01.00"};
// Each list runs from the root code down to the inscription's own code, one entry per level whose
// digits differ from its parent's. So 1121.01.00.00 gives five entries, and 1910.00.00.00 gives
// only three.
const QStringList kTaxas{"1.0.0.0.00.00.00", "1.1.0.0.00.00.00", "1.1.2.0.00.00.00", "1.1.2.1.00.00.00", "1.1.2.1.01.00.00"};
const QStringList kIss{"1.0.0.0.00.00.00", "1.1.0.0.00.00.00", "1.1.1.0.00.00.00", "1.1.1.3.00.00.00", "1.1.1.3.05.00.00"};
// Used only by the entity 2 tax inscription row.
const QStringList kOutras{"1.0.0.0.00.00.00", "1.9.0.0.00.00.00", "1.9.1.0.00.00.00"};

// A prefix, not a whole line: expected log lines add a leading number and the cadastro code with
// ")", as in "2: " + kDevedor + "2)".
const QString kDevedor = QStringLiteral("Código do Devedor não pode ser vazio (Código Cadastro:");
// Used as a whole logged description and also as a key into the resolver map in
// namesAndWhereToFix, so it must match the logged text exactly.
const QString kSemInscricao = QStringLiteral("Código do Inscrição não pode ser vazio");
// Also a key in namesAndWhereToFix; it appears twice in the March write-off log, once per
// debtor-less write-off.
const QString kSemDevedor = QStringLiteral("Código do Devedpr não pode ser vazio");

} // namespace

// Table-driven checks of the debt exporters against one fixture database, plus checks of the file
// and log names and of a run stopped by bad data.
class TstDebtLayouts : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void layout_data();
    void layout();
    void namesAndWhereToFix();
    void lawThatIsNotANumberStopsTheRun();

private:
    // Created once and shared by every data row and slot, so a database edit made in one slot
    // lasts until that slot undoes it.
    std::unique_ptr<LayoutHarness> h;
};

// Runs once before any test slot, so all rows query the same harness.
void TstDebtLayouts::initTestCase()
{
    h = std::make_unique<LayoutHarness>();
}

// The kind column holds a code ("C" or "M") that layout() turns into a Kind. The month is empty
// for "C" rows. The entity "0" row covers every entity.
void TstDebtLayouts::layout_data()
{
    QTest::addColumn<QString>("exporter");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("mes");
    QTest::addColumn<QString>("entidade");
    QTest::addColumn<bool>("ordered"); // false: the query leaves the order open
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QStringList>("log");

    // A prefix: the log line ends with the debt's number and ")", as in law + "00000/)".
    const QString law = QStringLiteral("Lei de não cadastrada na tabela de Leis (Lei:");

    // Public debts inscribed up to 1 January (initial load) or in the month;
    // the court order has no law and the prefeitura cannot use the câmara's.
    QTest::newRow("DIVIDA_PUBLICA C")
        << "DIVIDA_PUBLICA" << "C" << "" << "1" << false
        << QStringList{row({"1", "01201/2009", "15/01/2010", "1", "", "CT 0451/2009", "1", "500000.00", "480000.00", "120", "4000.00",
                            "10/02/2010", "104", "00.360.305/0001-04", "1", "", "", "∅", "0", "0"}),
                       row({"2", "00000/", "30/06/2011", "11", "", "PRC 3321/2011", "1", "0.00", "25000.50", "1", "25000.50", "01/07/2011",
                            "", "123.456.789-09", "", "", "", "∅", "100", "7"})}
        << QStringList{law + "00000/)"};
    // Entity 2 sees only its own debt; none of entity 1's rows leak through the filter.
    QTest::newRow("DIVIDA_PUBLICA C entidade 2")
        << "DIVIDA_PUBLICA" << "C" << "" << "2" << true
        << QStringList{row({"4", "01300/2011", "01/01/2012", "99", "PARCELAMENTO DE ENERGIA", "", "1", "12000.00", "12000.00", "12",
                            "1000.00", "01/02/2012", "", "", "", "", "", "∅", "1", "0"})}
        << QStringList{};
    QTest::newRow("DIVIDA_PUBLICA M 03")
        << "DIVIDA_PUBLICA" << "M" << "03" << "1" << false
        << QStringList{row({"3", "01201/2009", "05/03/2012", "1", "", "CT 0077/2012", "1", "300000.00", "250000.75", "60", "4166.68",
                            "10/04/2012", "001", "00.360.305/0001-04", "1", "000000000122012", "00000000000/2012", "1", "0", "0"}),
                       row({"5", "01300/2011", "20/03/2012", "2", "", "", "1", "90000.00", "90000.00", "60", "1500.00", "30/04/2012", "",
                            "29.979.036/0001-40", "", "", "", "∅", "50", "0"})}
        << QStringList{law + "01300/2011)"};
    // The first day of the year is also January's.
    QTest::newRow("DIVIDA_PUBLICA M 01 entidade 2")
        << "DIVIDA_PUBLICA" << "M" << "01" << "2" << true
        << QStringList{row({"4", "01300/2011", "01/01/2012", "99", "PARCELAMENTO DE ENERGIA", "", "1", "12000.00", "12000.00", "12",
                            "1000.00", "01/02/2012", "", "", "", "", "", "∅", "1", "0"})}
        << QStringList{};
    // Entity 1 has no debt dated in January. The empty row and log also make layout() expect
    // errorGeral false and a file count of zero.
    QTest::newRow("DIVIDA_PUBLICA M 01") << "DIVIDA_PUBLICA" << "M" << "01" << "1" << true << QStringList{} << QStringList{};

    // Balances dated before the year, one record per balance row.
    QTest::newRow("DIVIDA_PUBLICA_SALDO C") << "DIVIDA_PUBLICA_SALDO" << "C" << "" << "1" << false
                                            << QStringList{row({"1", "398000.00", "109"}), row({"1", "350000.00", "97"}),
                                                           row({"2", "25000.50", "1"})}
                                            << QStringList{};
    // One balance row for entity 2's single debt.
    QTest::newRow("DIVIDA_PUBLICA_SALDO C entidade 2") << "DIVIDA_PUBLICA_SALDO" << "C" << "" << "2" << true
                                                       << QStringList{row({"4", "12000.00", "12"})} << QStringList{};

    // Tax inscriptions at every level: the same day, code and type summed,
    // another day of the month apart; the month without a leading zero.
    QTest::newRow("INSCR_DIVIDA_ATIVA_TRIBUTARIA M 03")
        << "INSCR_DIVIDA_ATIVA_TRIBUTARIA" << "M" << "03" << "1" << false
        << atLevels("2012|3|2011", kIptu, "150.50|2") + atLevels("2012|3|2011", kIptu, "10.00|2")
               + atLevels("2012|3|2010", kTaxas, "30.00|3")
        << QStringList{};
    // Only the 1910 inscription belongs to entity 2, hence the three kOutras levels.
    QTest::newRow("INSCR_DIVIDA_ATIVA_TRIBUTARIA M 03 entidade 2") << "INSCR_DIVIDA_ATIVA_TRIBUTARIA" << "M" << "03" << "2" << true
                                                                   << atLevels("2012|3|2011", kOutras, "5.00|1") << QStringList{};
    // April has no inscriptions: nothing is written, yet run.written must still hold.
    QTest::newRow("INSCR_DIVIDA_ATIVA_TRIBUTARIA M 04") << "INSCR_DIVIDA_ATIVA_TRIBUTARIA" << "M" << "04" << "1" << true << QStringList{}
                                                        << QStringList{};
    // The initial load reports an inscription dated November 2011 (month written 11).
    QTest::newRow("INSCR_DIVIDA_ATIVA_TRIBUTARIA C") << "INSCR_DIVIDA_ATIVA_TRIBUTARIA" << "C" << "" << "1" << true
                                                     << atLevels("2011|11|2010", kIss, "200.00|2") << QStringList{};

    // Non-tax inscriptions, ordered by code, year, month, reference year and
    // number; a debtor without CPF/CNPJ is written without it and logged, a
    // blank process or description is left out.
    const QString fine = QStringLiteral("2012|3|2011|00123/2011|MULTA APLICADA PELO TRIBUNAL|123.456.789-09|1");
    // Debtor, process and description are all ∅ here, and the last field, 2, is the cadastro code
    // repeated in the log lines below.
    const QString noDebtor = QStringLiteral("2012|3|2012|∅|∅|∅|2");
    // Both inscriptions share 1.0.0.0.00.00.00 and 1.9.0.0.00.00.00, so their rows interleave;
    // only the fine goes down through 1.9.2. The log numbers 2, 4 and 5 are the 1-based positions
    // of the noDebtor rows, and each ends with that row's cadastro code 2.
    QTest::newRow("INSCR_DIVIDA_ATIVA_N_TRIBUTARIA M 03")
        << "INSCR_DIVIDA_ATIVA_N_TRIBUTARIA" << "M" << "03" << "1" << true
        << QStringList{fine + "|1.0.0.0.00.00.00|80.00",     noDebtor + "|1.0.0.0.00.00.00|40.00", fine + "|1.9.0.0.00.00.00|80.00",
                       noDebtor + "|1.9.0.0.00.00.00|40.00", noDebtor + "|1.9.1.0.00.00.00|40.00", fine + "|1.9.2.0.00.00.00|80.00",
                       fine + "|1.9.2.1.00.00.00|80.00",     fine + "|1.9.2.1.06.00.00|80.00", fine + "|1.9.2.1.06.51.00|80.00"}
        << QStringList{"2: " + kDevedor + "2)", "4: " + kDevedor + "2)", "5: " + kDevedor + "2)"};
    // A blank process is ∅, while a filled description and debtor are kept; no log line is
    // expected.
    QTest::newRow("INSCR_DIVIDA_ATIVA_N_TRIBUTARIA M 03 entidade 2")
        << "INSCR_DIVIDA_ATIVA_N_TRIBUTARIA" << "M" << "03" << "2" << true
        << QStringList{"2012|3|2012|∅|RESSARCIMENTO|123.456.789-09|4|1.0.0.0.00.00.00|9.00",
                       "2012|3|2012|∅|RESSARCIMENTO|123.456.789-09|4|1.9.0.0.00.00.00|9.00",
                       "2012|3|2012|∅|RESSARCIMENTO|123.456.789-09|4|1.9.1.0.00.00.00|9.00"}
        << QStringList{};
    // All three rows lack a debtor, so each is logged, numbered 1, 2 and 3, with cadastro code 3.
    QTest::newRow("INSCR_DIVIDA_ATIVA_N_TRIBUTARIA C")
        << "INSCR_DIVIDA_ATIVA_N_TRIBUTARIA" << "C" << "" << "1" << true
        << QStringList{"2010|7|2009|∅|ALUGUEL DE BOX DO MERCADO|∅|3|1.0.0.0.00.00.00|15.00",
                       "2010|7|2009|∅|ALUGUEL DE BOX DO MERCADO|∅|3|1.9.0.0.00.00.00|15.00",
                       "2010|7|2009|∅|ALUGUEL DE BOX DO MERCADO|∅|3|1.9.1.0.00.00.00|15.00"}
        << QStringList{"1: " + kDevedor + "3)", "2: " + kDevedor + "3)", "3: " + kDevedor + "3)"};

    // Non-tax write-offs of the month, summed per day; the inscription month
    // without a leading zero, the law only when there is one (a law the
    // table lacks has no year).
    QTest::newRow("BAIXA_DIV_ATIVA_NAO_TRIBUT M 03")
        << "BAIXA_DIV_ATIVA_NAO_TRIBUT" << "M" << "03" << "1" << false
        << QStringList{row({"2012", "3", "2011", "1.9.2.1.06.51.00", "25/03/2012", "4", "1", "123.456.789-09", "60.00", "5.25", "∅", ""}),
                       row({"2011", "5", "2010", "1.9.1.0.00.00.00", "10/03/2012", "1", "∅", "∅", "100.00", "0.00", "01201/2009",
                            "REMISSAO DE PEQUENOS DEBITOS"}),
                       row({"2012", "3", "2012", "1.9.1.0.00.00.00", "15/03/2012", "2", "2", "∅", "25.00", "3.00", "00777/", "ANISTIA"})}
        << QStringList{kSemInscricao, kSemDevedor, kSemDevedor};
    // Entity 2's single write-off, with a debtor and no law.
    QTest::newRow("BAIXA_DIV_ATIVA_NAO_TRIBUT M 03 entidade 2")
        << "BAIXA_DIV_ATIVA_NAO_TRIBUT" << "M" << "03" << "2" << true
        << QStringList{row({"2012", "3", "2012", "1.9.1.0.00.00.00", "30/03/2012", "4", "4", "123.456.789-09", "9.00", "0.00", "∅", ""})}
        << QStringList{};
    // A March inscription written off on 02/04 appears in April: the write-off month selects the
    // row, not the inscription month.
    QTest::newRow("BAIXA_DIV_ATIVA_NAO_TRIBUT M 04")
        << "BAIXA_DIV_ATIVA_NAO_TRIBUT" << "M" << "04" << "1" << true
        << QStringList{row({"2012", "3", "2011", "1.9.2.1.06.51.00", "02/04/2012", "4", "1", "123.456.789-09", "20.00", "0.00", "∅", ""})}
        << QStringList{};

    // Tax write-offs summed per month of write-off; both months with two digits.
    QTest::newRow("BAIXA_DIV_ATIVA_TRIBUT M 03")
        << "BAIXA_DIV_ATIVA_TRIBUT" << "M" << "03" << "1" << false
        << QStringList{row({"2011", "05", "2010", "1.1.1.2.02.01.00", "03", "2", "4", "50.00", "3.00", "∅", ""}),
                       row({"2012", "01", "2011", "1.1.2.1.01.00.00", "03", "3", "1", "30.00", "0.00", "01201/2009", "REMISSAO"})}
        << QStringList{};
    // Entity 2 has no tax write-offs in March.
    QTest::newRow("BAIXA_DIV_ATIVA_TRIBUT M 03 entidade 2") << "BAIXA_DIV_ATIVA_TRIBUT" << "M" << "03" << "2" << true << QStringList{}
                                                            << QStringList{};
    // Every entity.
    QTest::newRow("BAIXA_DIV_ATIVA_TRIBUT M 04 entidade 0")
        << "BAIXA_DIV_ATIVA_TRIBUT" << "M" << "04" << "0" << true
        << QStringList{row({"2011", "05", "2010", "1.1.1.2.02.01.00", "04", "2", "4", "99.00", "0.00", "∅", ""})} << QStringList{};
}

// Runs one data row. Ordered rows compare lists and messages() exactly. Unordered rows compare
// sorted lists built from the bare descricao of each log row, which is why their expected log
// lines carry no leading number.
void TstDebtLayouts::layout()
{
    QFETCH(QString, exporter);
    QFETCH(QString, kind);
    QFETCH(QString, mes);
    QFETCH(QString, entidade);
    QFETCH(bool, ordered);
    QFETCH(QStringList, rows);
    QFETCH(QStringList, log);

    // kindFromCode maps the "C"/"M" column to the Kind the harness expects.
    const LayoutRun run = h->run(exporter, kindFromCode(kind), mes, entidade);
    QVERIFY(run.written);
    if (ordered) {
        QCOMPARE(run.rows(), rows);
        QCOMPARE(run.messages(), log);
    } else {
        QCOMPARE(sorted(run.rows()), sorted(rows));
        QStringList messages;
        for (const LogRow &r : run.log)
            messages << r.descricao;
        QCOMPARE(sorted(messages), sorted(log));
    }
    // The general error flag must be set exactly when some log line is expected.
    QCOMPARE(run.errorGeral, !log.isEmpty());
    // The written file's count must match the expected rows, including zero for empty months.
    QCOMPARE(run.file.count, rows.size());
}

// Each log(0) access depends on the run logging at least one line. The DIVIDA_PUBLICA C load logs
// the missing law, and the non-tax C load logs three missing debtors, as the data rows above show.
void TstDebtLayouts::namesAndWhereToFix()
{
    // The files and log names the court and the users know them by.
    const LayoutRun publica = h->run(QStringLiteral("DIVIDA_PUBLICA"), Kind::CargaInicial, QString(), QStringLiteral("1"));
    QCOMPARE(publica.file.fileName, QStringLiteral("DIVIDA_PUBLICA.XML"));
    QCOMPARE(publica.log.at(0).arquivo, QStringLiteral("Divida_Publica"));
    QCOMPARE(publica.log.at(0).resolver, QStringLiteral("Módulo   XRB - QJ > Lançamento Manual > Lei "));

    const LayoutRun inscricao = h->run(QStringLiteral("INSCR_DIVIDA_ATIVA_N_TRIBUTARIA"), Kind::CargaInicial, QString(), QStringLiteral("1"));
    QCOMPARE(inscricao.file.fileName, QStringLiteral("INSCRICAO_DIV_ATIVA_NAO_TRIBUT.XML"));
    QCOMPARE(inscricao.log.at(0).arquivo, QStringLiteral("Inscricao_Div_Ativa_Nao_Tribut"));
    QCOMPARE(inscricao.log.at(0).resolver,
             QStringLiteral("Módulo XRB - QJ > Lançamento Manual > Dívida Ativa > Inscrição Dívida não Tributária "));
    QCOMPARE(h->run(QStringLiteral("INSCR_DIVIDA_ATIVA_TRIBUTARIA"), Kind::CargaInicial, QString(), QStringLiteral("1")).file.fileName,
             QStringLiteral("INSCRICAO_DIV_ATIVA_TRIBUT.XML"));

    const LayoutRun baixa = h->run(QStringLiteral("BAIXA_DIV_ATIVA_NAO_TRIBUT"), Kind::Mensal, QStringLiteral("03"), QStringLiteral("1"));
    QCOMPARE(baixa.file.fileName, QStringLiteral("BAIXA_DIV_ATIVA_NAO_TRIBUT.XML"));
    // Keyed by description. The two kSemDevedor entries collapse into one, and insert keeps the
    // last resolver, which is the one checked below.
    QMap<QString, QString> resolvers;
    for (const LogRow &r : baixa.log) {
        QCOMPARE(r.arquivo, QStringLiteral("Baixa_Div_Ativa_Nao_Tribut"));
        resolvers.insert(r.descricao, r.resolver);
    }
    // A write-off without an inscription points to the write-off screen, while a missing debtor
    // points to the inscription screen.
    QCOMPARE(resolvers.value(kSemInscricao), QStringLiteral("Módulo XRB - QJ > Lançamento Manual > Dívida Ativa > Baixa Dívida não Tributária "));
    QCOMPARE(resolvers.value(kSemDevedor),
             QStringLiteral("Módulo XRB - QJ > Lançamento Manual > Dívida Ativa > Inscrição Dívida não Tributária "));
}

// Changes record 3's law in the shared database to text, expects the run to throw, then sets the
// law back to a number.
void TstDebtLayouts::lawThatIsNotANumberStopsTheRun()
{
    // The law is read as a number: text there ends the run rather than
    // sending a wrong law.
    h->testDb().exec(QStringLiteral("UPDATE XRBQJ_DIVIDAPUBLICA SET LEI = '12A' WHERE CODIGO = 3"));
    // The run must throw Error. Reaching QFAIL means the text law was accepted.
    try {
        h->run(QStringLiteral("DIVIDA_PUBLICA"), Kind::Mensal, QStringLiteral("03"), QStringLiteral("1"));
        QFAIL("the run went on");
    } catch (const Error &e) {
        // The message must name the offending value; on failure the full message is printed.
        QVERIFY2(e.message().contains(QStringLiteral("12A")), qPrintable(e.message()));
    }
    // Puts a numeric law back on record 3, leaving the shared database with numeric laws again.
    h->testDb().exec(QStringLiteral("UPDATE XRBQJ_DIVIDAPUBLICA SET LEI = '1201' WHERE CODIGO = 3"));
}

// Generates main() without a GUI application object.
QTEST_GUILESS_MAIN(TstDebtLayouts)
#include "tst_debtlayouts.moc"
