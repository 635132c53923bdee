// The print pipeline of the annex windows without a window: the checks made
// before anything runs, the reference date, the period, the header and
// signature rows, the default layout of the layout store, and the list and
// declarations every caller reads.

#include "../../reports/pdftext.h"
#include "annexes/engine/annexlist.h"
#include "annexes/engine/annexregistry.h"
#include "annexes/engine/pipeline.h"
#include "annexfixture.h"
#include "core/database.h"
#include "reports/layoutstore.h"
#include "reports/reportpdf.h"
#include "reports/reporttemplateio.h"
#include "testdb.h"

#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

using namespace xrbqj;
using namespace xrbqj::annexes;

namespace {

// Fixed print moment handed to renderAnnex, so "Impresso em: 05/04/2012 09:30" and the written
// date used when no signature date is chosen ("05 de abril de 2012.") are the same on every run.
const QDateTime kPrinted(QDate(2012, 4, 5), QTime(9, 30));

// Reads one field of one row of a named data source. It returns "<sem fonte>" when the source is
// absent, so a comparison fails showing that text instead of dereferencing a null source. Row 0 is
// the default because the header and signature sources are read from their first row.
QString text(const Report &r, const QString &source, const QString &field, int row = 0)
{
    const ReportDataSource *s = r.data.source(source);
    return s ? s->value(row, field).toString() : QStringLiteral("<sem fonte>");
}

} // namespace

class TestAnnexPipeline : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void referenceDate_data();
    void referenceDate();
    void checksComeFirst_data();
    void checksComeFirst();
    void headerAndSignatures_data();
    void headerAndSignatures();
    void handEnteredRows_data();
    void handEnteredRows();
    void handEnteredAnnexesPrint_data();
    void handEnteredAnnexesPrint();
    void defaultLayoutOfTheStore();
    void listAndDeclarations();
    void signatureDate_data();
    void signatureDate();
    void consolidatedRowsShowTheirEntity_data();
    void consolidatedRowsShowTheirEntity();

private:
    // Created once in initTestCase and shared by every test. Tests that add rows (a stored layout,
    // two XLII items) delete them again, so the others see only the fixture.
    std::unique_ptr<test::TestDatabase> m_t;
    // PDFs are written here, named after the data tag, so each row of a data-driven test keeps its
    // own file.
    QTemporaryDir m_dir;
};

void TestAnnexPipeline::initTestCase()
{
    m_t = test::TestDatabase::create();
    // Every test depends on the rows this fixture script inserts: entities, officials, balances
    // and hand-entry tables.
    m_t->execScript(QString::fromUtf8(test::kAnnexFixture));
}

void TestAnnexPipeline::referenceDate_data()
{
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("year");
    QTest::addColumn<bool>("dots");
    QTest::addColumn<QString>("expected");
    // The rows cover the Gregorian leap rules. 2012 is divisible by 4, so it is leap; 1900 is
    // divisible by 100 and not by 400, so it is not; 2000 is divisible by 400, so it is leap.
    QTest::newRow("leap February") << 2 << 2012 << false << "29/02/2012";
    QTest::newRow("common February") << 2 << 2013 << false << "28/02/2013";
    QTest::newRow("century, not leap") << 2 << 1900 << false << "28/02/1900";
    QTest::newRow("fourth century, leap") << 2 << 2000 << false << "29/02/2000";
    QTest::newRow("leap February, dots") << 2 << 2012 << true << "29.02.2012";
    QTest::newRow("March, dots") << 3 << 2012 << true << "31.03.2012";
    QTest::newRow("April") << 4 << 2012 << false << "30/04/2012";
    QTest::newRow("December") << 12 << 2012 << false << "31/12/2012";
}

void TestAnnexPipeline::referenceDate()
{
    QFETCH(int, month);
    QFETCH(int, year);
    QFETCH(bool, dots);
    QFETCH(QString, expected);
    // The text is the last day of the given month; the DateForm only picks "/" or "." as the
    // separator.
    QCOMPARE(referenceDateText(month, year, dots ? DateForm::Dots : DateForm::Slashes), expected);
}

void TestAnnexPipeline::checksComeFirst_data()
{
    // The column holds an EntityChoice as an int; the test casts it back before setting it on the
    // spec.
    QTest::addColumn<int>("choice"); // EntityChoice
    QTest::addColumn<int>("month");
    QTest::addColumn<bool>("byEntity");
    QTest::addColumn<QString>("entity");
    QTest::addColumn<QString>("message"); // empty: printed
    QTest::addColumn<QString>("nomeEntidade");
    const int optional = int(EntityChoice::Optional), none = int(EntityChoice::None), required = int(EntityChoice::Required);
    // Expected header name when the print is consolidated or the entity is ignored. The double
    // space before "(Cód." is part of the expected value.
    const QString client = QStringLiteral("MUNICIPIO DE TESTE  (Cód. XRB - 0001)");
    QTest::newRow("Entidade chosen, edit blank") << optional << 1 << true << "" << "Informe a Entidade!" << "";
    // With byEntity set, an entity of only blanks is rejected just like an empty one.
    QTest::newRow("Entidade chosen, only blanks") << optional << 1 << true << "   " << "Informe a Entidade!" << "";
    QTest::newRow("consolidated") << optional << 1 << false << "" << "" << client;
    QTest::newRow("Entidade chosen") << optional << 1 << true << "2" << "" << "CAMARA DE TESTE  (Cód. XRB - 0002)";
    QTest::newRow("always required, none given") << required << 1 << false << "" << "Informe a Entidade!" << "";
    QTest::newRow("always required") << required << 1 << false << "2" << "" << "CAMARA DE TESTE  (Cód. XRB - 0002)";
    // With EntityChoice::None, byEntity and "2" are ignored and the client's name heads the
    // report.
    QTest::newRow("no entity choice ignores one") << none << 1 << true << "2" << "" << client;
    // Entity text that is not a number is rejected, and the message quotes it unchanged.
    QTest::newRow("not a number") << optional << 1 << true << "1 OR 1=1" << "Entidade inválida: 1 OR 1=1" << "";
    // The month is checked too; this error names the Month control rather than the Entity one.
    QTest::newRow("month 13") << optional << 13 << false << "" << "Mês de Referência inválido: 13" << "";
}

// A failed check shows its message and nothing else happens: the report keeps
// its layout and holds no data.
void TestAnnexPipeline::checksComeFirst()
{
    QFETCH(int, choice);
    QFETCH(int, month);
    QFETCH(bool, byEntity);
    QFETCH(QString, entity);
    QFETCH(QString, message);
    QFETCH(QString, nomeEntidade);

    // The registered Anexo II is copied, so setting entityChoice below changes only this local
    // spec.
    AnnexSpec spec = *findAnnex(QStringLiteral("II"));
    spec.entityChoice = EntityChoice(choice);
    // The report is built before prepareAnnex so that, on failure, the test can check it was left
    // without data.
    Report report = annexReport(spec);
    SqlLayoutStore store(m_t->database());
    // Fields in order: month, whether to print by entity, and the entity text.
    const AnnexRequest request{month, byEntity, entity};
    // An empty expected message means the request must pass. The data must then be open, with the
    // entity's name in the Cabecalho source.
    if (message.isEmpty()) {
        prepareAnnex(m_t->database(), store, spec, request, report);
        QVERIFY(report.dataOpen);
        QCOMPARE(text(report, QStringLiteral("Cabecalho"), QStringLiteral("NOME_ENTIDADE")), nomeEntidade);
        return;
    }
    try {
        prepareAnnex(m_t->database(), store, spec, request, report);
        // Reached only if prepareAnnex returned instead of throwing.
        QFAIL("printed without the choice");
    } catch (const AnnexInputError &e) {
        QCOMPARE(e.message(), message);
        // Only the month 13 row points at the Month control; every other failing row points at
        // Entity.
        QCOMPARE(e.control(), month == 13 ? AnnexInputError::Control::Month : AnnexInputError::Control::Entity);
    }
    // After the throw the report still holds no data sources and is not open.
    QVERIFY(!report.dataOpen);
    QVERIFY(report.data.sources.isEmpty());
}

void TestAnnexPipeline::headerAndSignatures_data()
{
    QTest::addColumn<int>("month");
    QTest::addColumn<QString>("entity");
    QTest::addColumn<QString>("nomeEntidade");
    QTest::addColumn<QString>("ordenador");
    QTest::addColumn<QString>("autoridade");
    QTest::addColumn<QString>("periodo");
    // Consolidated: the client's name and officials.
    QTest::newRow("consolidated") << 1 << "" << "MUNICIPIO DE TESTE  (Cód. XRB - 0001)" << "CLIENTE ORDENADOR"
                                  << "CLIENTE PREFEITO" << "Mês/Ano: 01/2012";
    // The officer in office on 29/02 signs February of a leap year.
    QTest::newRow("leap February") << 2 << "2" << "CAMARA DE TESTE  (Cód. XRB - 0002)" << "ORDENADOR DO DIA 29"
                                   << "CLIENTE PREFEITO" << "Mês/Ano: 02/2012";
    QTest::newRow("entity's officer") << 3 << "2" << "CAMARA DE TESTE  (Cód. XRB - 0002)" << "ORDENADOR DA CAMARA"
                                      << "CLIENTE PREFEITO" << "Mês/Ano: 03/2012";
    // December is signed by the officer of the year's last day, not by the
    // next year's.
    QTest::newRow("December") << 12 << "2" << "CAMARA DE TESTE  (Cód. XRB - 0002)" << "ORDENADOR DE 31 DE DEZEMBRO"
                              << "CLIENTE PREFEITO" << "Mês/Ano: 12/2012";
}

void TestAnnexPipeline::headerAndSignatures()
{
    QFETCH(int, month);
    QFETCH(QString, entity);
    QFETCH(QString, nomeEntidade);
    QFETCH(QString, ordenador);
    QFETCH(QString, autoridade);
    QFETCH(QString, periodo);

    const auto spec = findAnnex(QStringLiteral("II"));
    Report report = annexReport(*spec);
    SqlLayoutStore store(m_t->database());
    // byEntity is derived from the entity text: an empty text means consolidated.
    const AnnexPrint printed = prepareAnnex(m_t->database(), store, *spec, {month, !entity.isEmpty(), entity}, report);
    QCOMPARE(printed.params.periodLabel(), periodo);
    // The period label is checked twice, on the returned print parameters and as the report's
    // PERIODO parameter that the layout reads.
    QCOMPARE(report.data.params.value(QStringLiteral("PERIODO")), periodo);
    QCOMPARE(text(report, QStringLiteral("Cabecalho"), QStringLiteral("NOME_ENTIDADE")), nomeEntidade);
    QCOMPARE(text(report, QStringLiteral("Assinatura"), QStringLiteral("NOME_ORDENADOR")), ordenador);
    QCOMPARE(text(report, QStringLiteral("Assinatura"), QStringLiteral("NOME_AUTORIDADE")), autoridade);

    // and so they print: header, period, the written date, signatures, page count
    const QString path = m_dir.filePath(QStringLiteral("anexo-%1.pdf").arg(QTest::currentDataTag()));
    // The report is written to a real PDF, so the checks below see what actually prints.
    writeReportPdf(renderAnnex(report, kPrinted), path);
    // Only the first page is searched; "Página 1 de 1" in the list below also confirms there is
    // just one page.
    const QString page = squeezed(pdfPages(path).value(0));
    // The name's double space is collapsed with simplified() before it is searched for in the page
    // text. "05 de abril de 2012." comes from kPrinted, because the request sets no signature
    // date.
    for (const QString &s : {QStringLiteral("ANEXO II"), nomeEntidade.simplified(), QStringLiteral("BALANCETE DE VERIFICAÇÃO DO SISTEMA FINANCEIRO"),
                             periodo, QStringLiteral("05 de abril de 2012."), ordenador, autoridade,
                             QStringLiteral("Impresso em: 05/04/2012 09:30"), QStringLiteral("Página 1 de 1")})
        QVERIFY2(page.contains(s), qPrintable(s + QStringLiteral(" not in:\n") + page));
}

void TestAnnexPipeline::handEnteredRows_data()
{
    // true reads the dated table (XXIX), false the monthly one (XXIII).
    QTest::addColumn<bool>("byDate");
    QTest::addColumn<int>("month");
    QTest::addColumn<QString>("entity");
    QTest::addColumn<QStringList>("rows");
    QTest::newRow("monthly, every entity") << false << 2 << "" << QStringList{"P-FEV-1", "P-FEV-2"};
    QTest::newRow("monthly, one entity") << false << 2 << "2" << QStringList{"P-FEV-2"};
    QTest::newRow("monthly, other month") << false << 3 << "" << QStringList{"P-MAR-1"};
    QTest::newRow("by date, every entity") << true << 2 << "" << QStringList{"T-FEV-1", "T-FEV-2"};
    // Entity "1" keeps only that entity's dated row, dropping T-FEV-2.
    QTest::newRow("by date, one entity") << true << 2 << "1" << QStringList{"T-FEV-1"};
    // December: its first and last day, neither the year before's nor the
    // next year's; November ends on its 30th.
    QTest::newRow("monthly, December") << false << 12 << "" << QStringList{"P-DEZ-1"};
    // January has no fixture rows in either table, so an empty list is expected rather than rows
    // of another month.
    QTest::newRow("monthly, January") << false << 1 << "" << QStringList{};
    QTest::newRow("by date, December") << true << 12 << "" << QStringList{"T-DEZ-1", "T-DEZ-2"};
    QTest::newRow("by date, November") << true << 11 << "" << QStringList{"T-NOV-1"};
    QTest::newRow("by date, January") << true << 1 << "" << QStringList{};
}

// The hand-entry tables are read for the exercise year and month, of one
// entity or of all.
void TestAnnexPipeline::handEnteredRows()
{
    QFETCH(bool, byDate);
    QFETCH(int, month);
    QFETCH(QString, entity);
    QFETCH(QStringList, rows);
    // A minimal spec built by hand: one dataset over a fixture table and one column. Only the
    // selection of rows is under test, not any registered annex.
    AnnexSpec spec;
    spec.number = byDate ? QStringLiteral("XXIX") : QStringLiteral("XXIII");
    spec.formName = QStringLiteral("FrmTeste");
    spec.reportName = QStringLiteral("RelTeste");
    spec.datasets = {byDate ? datedRows(QStringLiteral("XRBQJ_ANX_XXIX")) : monthlyRows(QStringLiteral("XRBQJ_ANX_XXIII"))};
    AnnexColumn processo;
    processo.title = QStringLiteral("Processo");
    processo.field = QStringLiteral("PROCESSO");
    spec.columns = {processo};
    Report report = annexReport(spec);
    SqlLayoutStore store(m_t->database());
    prepareAnnex(m_t->database(), store, spec, {month, !entity.isEmpty(), entity}, report);
    const ReportDataSource *data = report.data.source(QStringLiteral("Dados"));
    QStringList got;
    for (int r = 0; r < data->rowCount(); ++r)
        got << data->value(r, QStringLiteral("PROCESSO")).toString().trimmed();
    // Values are trimmed and sorted, so the comparison ignores surrounding blanks and row order.
    got.sort();
    QCOMPARE(got, rows);
}

void TestAnnexPipeline::handEnteredAnnexesPrint_data()
{
    QTest::addColumn<QString>("annex");
    QTest::addColumn<QString>("entity");
    QTest::addColumn<QStringList>("texts");
    // one block per row: the entity, then a line per category
    QTest::newRow("VII") << "VII" << "" << QStringList{"Entidade: 1 - PREFEITURA DE TESTE", "PATRONAL", "SERVIDORES",
                                                      "Educação\n1,00\n2,00\n3,00\n4,00\n5,00\n6,00\n7,00\n8,00",
                                                      "Fundef 60%\n\n1.234,50"};
    QTest::newRow("XXXIV") << "XXXIV" << "1" << QStringList{"Contribuição  Patronal\n22,00\nLEI 1/2010",
                                                            "Contribuição Pensionistas\n11,00\nLEI 2/2010"};
    // the memo prints as text
    QTest::newRow("XLII") << "XLII" << "" << QStringList{"DOCUMENTO X", "A ausência tem um motivo longo."};
    // Entity 1 has no XLII rows in February, so nothing should print.
    QTest::newRow("XLII of another entity") << "XLII" << "1" << QStringList{};
}

void TestAnnexPipeline::handEnteredAnnexesPrint()
{
    QFETCH(QString, annex);
    QFETCH(QString, entity);
    QFETCH(QStringList, texts);
    const auto spec = findAnnex(annex);
    QVERIFY(spec);
    Report report = annexReport(*spec);
    SqlLayoutStore store(m_t->database());
    // Every row prints February (month 2).
    prepareAnnex(m_t->database(), store, *spec, {2, !entity.isEmpty(), entity}, report);
    // Rendered in memory; the first page's text is read without writing a PDF.
    const QString page = renderAnnex(report, kPrinted).pages.first().text();
    for (const QString &t : texts)
        QVERIFY2(page.contains(t), qPrintable(t + QStringLiteral(" not in:\n") + page));
    // An empty text list would pass the loop with nothing checked, so the empty case instead
    // requires zero rows in Dados.
    if (texts.isEmpty())
        QCOMPARE(report.data.source(QStringLiteral("Dados"))->rowCount(), 0);
}

// The user's default layout of the window's report prints instead of the
// built-in one; without a default the built-in one prints.
void TestAnnexPipeline::defaultLayoutOfTheStore()
{
    const auto spec = findAnnex(QStringLiteral("II"));
    SqlLayoutStore store(m_t->database());
    {
        // Printed before any layout is stored, so the built-in title is expected.
        Report report = annexReport(*spec);
        prepareAnnex(m_t->database(), store, *spec, {1, false, QString()}, report);
        QCOMPARE(report.layout().params.value(QStringLiteral("TITULO")), QStringLiteral("BALANCETE DE VERIFICAÇÃO DO SISTEMA FINANCEIRO"));
    }
    // The stored layout starts from the built-in template and changes only TITULO. A changed title
    // therefore proves which layout printed.
    ReportTemplate mine = annexTemplate(*spec);
    mine.params.insert(QStringLiteral("TITULO"), QStringLiteral("MEU BALANCETE"));
    StoredLayout row;
    row.nome = QStringLiteral("Meu balancete");
    row.formulario = QStringLiteral("FRMANEXOII");
    row.componente = QStringLiteral("RELANEXOII");
    // padrao "S" marks this stored layout as the default for the form and report named above.
    row.padrao = QStringLiteral("S");
    row.layout = writeTemplate(mine);
    // The row ends up in RB_RELATORIOS, which the test empties at its end.
    store.apply({{row}, {}, {}});

    Report report = annexReport(*spec);
    prepareAnnex(m_t->database(), store, *spec, {1, false, QString()}, report);
    QCOMPARE(report.layout().params.value(QStringLiteral("TITULO")), QStringLiteral("MEU BALANCETE"));
    // The stored title must also reach the rendered page, not just the report's parameters.
    QVERIFY(renderAnnex(report, kPrinted).pages.first().text().contains(QStringLiteral("MEU BALANCETE")));
    // Anexo III is another report: it keeps its own
    const auto iii = findAnnex(QStringLiteral("III"));
    Report other = annexReport(*iii);
    prepareAnnex(m_t->database(), store, *iii, {1, false, QString()}, other);
    // Anexo III still prints its built-in title, so the default applies only to the form and
    // report it is filed under.
    QCOMPARE(other.layout().params.value(QStringLiteral("TITULO")), QStringLiteral("BALANCETE DE VERIFICAÇÃO DO SISTEMA ORÇAMENTÁRIO"));
    // Removes the stored layout, so tests run afterwards print the built-in layouts.
    m_t->exec(QStringLiteral("DELETE FROM RB_RELATORIOS"));
}

// The names the layout store files the reports under are those the stored
// layouts of the accounting system already carry.
void TestAnnexPipeline::listAndDeclarations()
{
    const QList<AnnexListItem> &list = annexList();
    // The list has 31 entries. Index 10 is Anexo XVI and index 28 is the window TFrmAnexoXLI,
    // which places numbered annexes by position; the term comes last.
    QCOMPARE(list.size(), 31);
    QCOMPARE(list.first().caption, QStringLiteral("Anexo I - Cadastro dos Responsáveis"));
    QCOMPARE(list.at(10).caption, QStringLiteral("Anexo XVI - Demonstrativo Analítico das Ocorrências Mensais relativas aos Procedimentos Licitatórios Abertos"));
    QCOMPARE(list.at(28).window, QStringLiteral("TFrmAnexoXLI"));
    QCOMPARE(list.last().caption, QStringLiteral("Termo de Verificação de Saldo"));
    QCOMPARE(list.last().window, QStringLiteral("TFrmTermo"));

    // The lookup with "ii" finds Anexo II, so numbers match regardless of case.
    const auto ii = findAnnex(QStringLiteral("ii"));
    QVERIFY(ii);
    QCOMPARE(ii->windowName, QStringLiteral("TFrmAnexoII"));
    QCOMPARE(ii->formName, QStringLiteral("FrmAnexoII"));
    QCOMPARE(ii->reportName, QStringLiteral("RelAnexoII"));
    const auto termo = findAnnex(QStringLiteral("Termo"));
    QVERIFY(termo);
    QCOMPARE(termo->formName, QStringLiteral("FrmTermo"));
    // The term's report is filed under "relatorio", not under a name derived from its form.
    QCOMPARE(termo->reportName, QStringLiteral("relatorio"));
    QCOMPARE(annexTemplate(*termo).page.orientation, PageOrientation::Portrait);
    QCOMPARE(annexTemplate(*ii).page.orientation, PageOrientation::Landscape);
    // "XI" has no registered spec, so the lookup returns nothing.
    QVERIFY(!findAnnex(QStringLiteral("XI")));

    // registered annexes come in the list's order
    QStringList order;
    // The registry's numbers in its own order.
    for (const auto &spec : registeredAnnexes())
        order << spec->number;
    QStringList expected;
    // The list filtered to registered numbers. Equality means the registry follows the list's
    // order and only skips the annexes it does not hold.
    for (const AnnexListItem &item : list)
        if (order.contains(item.number))
            expected << item.number;
    QCOMPARE(order, expected);
}

// The date above the signatures is the one chosen (January's annexes signed
// on the day the month was closed), today's when none is; "Impresso em" is
// always the moment of the print.
void TestAnnexPipeline::signatureDate_data()
{
    QTest::addColumn<QString>("annex");
    QTest::addColumn<QDate>("chosen");
    QTest::addColumn<QString>("written");
    QTest::newRow("annex, chosen") << "II" << QDate(2012, 2, 3) << "03 de fevereiro de 2012.";
    // An invalid QDate means no choice; the written date then falls back to the print day from
    // kPrinted.
    QTest::newRow("annex, the print's day") << "II" << QDate() << "05 de abril de 2012.";
    QTest::newRow("annex, another year") << "II" << QDate(2013, 1, 10) << "10 de janeiro de 2013.";
    // The term writes the city before the date; the annexes write the date alone.
    QTest::newRow("term, chosen") << "TERMO" << QDate(2012, 2, 3) << "CIDADE DE TESTE, 03 de fevereiro de 2012.";
    QTest::newRow("term, the print's day") << "TERMO" << QDate() << "CIDADE DE TESTE, 05 de abril de 2012.";
}

void TestAnnexPipeline::signatureDate()
{
    QFETCH(QString, annex);
    QFETCH(QDate, chosen);
    QFETCH(QString, written);
    const auto spec = findAnnex(annex);
    Report report = annexReport(*spec);
    SqlLayoutStore store(m_t->database());
    AnnexRequest request{1, false, QString()};
    // Set after construction, since the request's other fields are enough for the brace
    // initialisation used elsewhere.
    request.signatureDate = chosen;
    prepareAnnex(m_t->database(), store, *spec, request, report);
    const QString path = m_dir.filePath(QStringLiteral("assinatura-%1.pdf").arg(QTest::currentDataTag()));
    writeReportPdf(renderAnnex(report, kPrinted), path);
    // All pages are joined, so the written date is found wherever it prints.
    const QString page = squeezed(pdfPages(path).join(u'\n'));
    QVERIFY2(page.contains(written), qPrintable(written + QStringLiteral(" not in:\n") + page));
    QVERIFY2(page.contains(QStringLiteral("Impresso em: 05/04/2012 09:30")), qPrintable(page));
    // When a date is chosen, "abril de 2012" must appear nowhere, so the print day was not written
    // too. The "Impresso em" line uses digits and cannot match this text.
    if (chosen.isValid())
        QVERIFY(!page.contains(QStringLiteral("abril de 2012")));
}

// Printed consolidated, a hand-entered annex lists the rows of every entity:
// each entity's rows come under its number and name, so two items "1" of two
// entities are told apart. Printed for one entity, only that one's.
void TestAnnexPipeline::consolidatedRowsShowTheirEntity_data()
{
    QTest::addColumn<QString>("annex");
    QTest::addColumn<QString>("entity");
    QTest::addColumn<QStringList>("inOrder");
    QTest::addColumn<QStringList>("absent");
    const QString prefeitura = QStringLiteral("Entidade: 1 - PREFEITURA DE TESTE");
    const QString camara = QStringLiteral("Entidade: 2 - CAMARA DE TESTE");
    // Entity 1's block comes before entity 2's. The fixture's "DOCUMENTO X" belongs to entity 2,
    // since it also prints for entity 2 alone (below) and not for entity 1 (in
    // handEnteredAnnexesPrint). It prints after "DOC DA CAMARA".
    QTest::newRow("XLII consolidated") << "XLII" << "" << QStringList{prefeitura, "DOC DA PREFEITURA", camara, "DOC DA CAMARA", "DOCUMENTO X"}
                                       << QStringList{};
    QTest::newRow("XLII of the câmara") << "XLII" << "2" << QStringList{camara, "DOC DA CAMARA", "DOCUMENTO X"}
                                        << QStringList{prefeitura, "DOC DA PREFEITURA"};
    // These two rows do not use the inserted XLII items; they check that the monthly and dated
    // tables group their fixture rows the same way.
    QTest::newRow("XXIII consolidated") << "XXIII" << "" << QStringList{prefeitura, "P-FEV-1", camara, "P-FEV-2"} << QStringList{};
    QTest::newRow("XXIX consolidated, by date") << "XXIX" << "" << QStringList{prefeitura, "T-FEV-1", camara, "T-FEV-2"} << QStringList{};
}

void TestAnnexPipeline::consolidatedRowsShowTheirEntity()
{
    QFETCH(QString, annex);
    QFETCH(QString, entity);
    QFETCH(QStringList, inOrder);
    QFETCH(QStringList, absent);
    // Two February 2012 items both numbered 1, one for each entity. Under the consolidated print
    // they can only be told apart by their entity headings.
    m_t->exec(QStringLiteral("INSERT INTO XRBQJ_ANX_XLII (MES, ANO, N_ITEM, ENTIDADE, DOCUMENTO, MOTIVO) "
                             "VALUES ('02', '2012', 1, 2, 'DOC DA CAMARA', 'MOTIVO DA CAMARA')"));
    m_t->exec(QStringLiteral("INSERT INTO XRBQJ_ANX_XLII (MES, ANO, N_ITEM, ENTIDADE, DOCUMENTO, MOTIVO) "
                             "VALUES ('02', '2012', 1, 1, 'DOC DA PREFEITURA', 'MOTIVO DA PREFEITURA')"));
    // The guard deletes the inserted items when the function returns, including when a failed
    // check returns early. The next data row can then insert them again.
    const auto cleanup = qScopeGuard([this] { m_t->exec(QStringLiteral("DELETE FROM XRBQJ_ANX_XLII WHERE N_ITEM = 1")); });
    const auto spec = findAnnex(annex);
    Report report = annexReport(*spec);
    SqlLayoutStore store(m_t->database());
    prepareAnnex(m_t->database(), store, *spec, {2, !entity.isEmpty(), entity}, report);
    const QString page = renderAnnex(report, kPrinted).pages.first().text();
    // Each text is searched from just past the previous match, so the list must appear in that
    // order. For example, the prefeitura heading is 33 characters long; found at 0, the next
    // search starts at 33, so "DOC DA PREFEITURA" must come after it.
    qsizetype at = 0;
    for (const QString &t : inOrder) {
        const qsizetype found = page.indexOf(t, at);
        QVERIFY2(found >= 0, qPrintable(t + QStringLiteral(" not in order in:\n") + page));
        at = found + t.size();
    }
    for (const QString &t : absent)
        QVERIFY2(!page.contains(t), qPrintable(t + QStringLiteral(" in:\n") + page));
}

QTEST_MAIN(TestAnnexPipeline)
#include "tst_annexpipeline.moc"
