// Revaluation, depreciation and stock layouts over the asset fixture: rows
// written and logged per kind of delivery, depreciation and revaluation told
// apart by the movement's sign and the asset's account, the committee acts'
// PDF notices, the single warehouse record and the material movements.

#include "layoutharness.h"

#include "core/errors.h"
#include "generator/deliveries.h"
#include "generator/layoutregistry.h"

#include <QFile>
#include <QTest>

using namespace xrbqj;
using namespace xrbqj::test;
using namespace xrbqj::generator;

namespace {

// Pads the argument on the left with zeros to 20 characters, and leaves a longer argument as it
// is: rp("12345") gives fifteen zeros followed by "12345", the form the movable depreciation items
// below expect for the asset written "12-345" in the revaluation items.
QString rp(const char *groupAndTag)
{
    return QString::fromLatin1(groupAndTag).rightJustified(20, QLatin1Char('0'));
}

// Builds the log text expected for a missing PDF, numbered by the record's position in the
// exporter's output: notice(2, "X.PDF") gives "2: Indicativo: Arquivo X.PDF não encontrado".
QString notice(int record, const QString &file)
{
    return QStringLiteral("%1: Indicativo: Arquivo %2 não encontrado").arg(record).arg(file);
}

} // namespace

// Each slot drives one exporter through the shared harness and compares its rows, its log and the
// file's outcome with the fixture's known values.
class TstStockLayouts : public QObject
{
    Q_OBJECT

private slots:
    // QTest runs this before any other slot, and all of them dereference h, so the harness must be
    // built here first.
    void initTestCase();
    void everyExporterIsDeclared_data();
    void everyExporterIsDeclared();
    void layout_data();
    void layout();
    void openingStockInAnyOrder();
    void actPdfNotice_data();
    void actPdfNotice();
    void notWholeNumbersEndTheRun_data();
    void notWholeNumbersEndTheRun();

private:
    // A single harness serves every slot and row, so a test that touches a file or edits the
    // database must undo it before it ends, or later rows see the change.
    std::unique_ptr<LayoutHarness> h;
};

void TstStockLayouts::initTestCase()
{
    h = std::make_unique<LayoutHarness>();
}

// Lists each exporter with whether the initial-load delivery and the monthly delivery should call
// it; every one is monthly, and only some also belong to the initial load.
void TstStockLayouts::everyExporterIsDeclared_data()
{
    QTest::addColumn<QString>("exporter");
    QTest::addColumn<bool>("carga");
    QTest::addColumn<bool>("mensal");
    const QList<std::tuple<const char *, bool, bool>> layouts{
        {"ALMOXARIFADO", true, true}, {"COMISSAO_REAVALIACAO_BENS", true, true}, {"MEMBRO_COMISSAO_REAVALIAC_BENS", false, true},
        {"DEPRECIACAO_BENS_MOVEIS", false, true}, {"ITEM_DEPRECIACAO_BENS_MOVEIS", false, true}, {"DEPRECIACAO_BENS_IMOVEIS", false, true},
        {"ITEM_DEPRECIACAO_BENS_IMOVEIS", false, true}, {"REAVALIACAO_BENS", false, true}, {"ITEM_REAVALIACAO_BENS_MOVEIS", false, true},
        {"ITEM_REAVALIACAO_BENS_IMOVEIS", false, true}, {"MOVIMENTO_MATERIAL", true, true}, {"MOVIMENTO_MATERIAL_REQUISICAO", false, true},
        {"BENS_IMOVEIS", true, true}, {"BENS_IMOVEIS_EMPENHO", false, true}, {"BAIXA_BENS_IMOVEIS", false, true}, {"BENS_MOVEIS", true, true},
        {"BENS_MOVEIS_EMPENHO", false, true}, {"BAIXA_BENS_MOVEIS", false, true}, {"VEICULO", true, true},
        {"COMISSAO_INV_BENS_MOVEIS", true, true}};
    // The exporter name serves both as the row's tag and as its data.
    for (const auto &[name, carga, mensal] : layouts)
        QTest::newRow(name) << QString::fromLatin1(name) << carga << mensal;
}

void TstStockLayouts::everyExporterIsDeclared()
{
    // Both groups' exporters exist, in the deliveries that call them.
    QFETCH(QString, exporter);
    QFETCH(bool, carga);
    QFETCH(bool, mensal);
    // The exporter must be registered at all before its place in the deliveries is checked.
    QVERIFY(findLayout(exporter));
    // Compares membership, not position, so the order inside each delivery is not tested here.
    QCOMPARE(delivery(Kind::CargaInicial).order.contains(exporter), carga);
    QCOMPARE(delivery(Kind::Mensal).order.contains(exporter), mensal);
}

// The kind is a one-letter code, "C" or "M", turned into a Kind by kindFromCode; the month is
// empty for the initial load; rows and log are compared exactly and in order.
void TstStockLayouts::layout_data()
{
    QTest::addColumn<QString>("exporter");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("mes");
    QTest::addColumn<QString>("entidade");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QStringList>("log");

    // One record, always: the opening entries of 1 January (one entity or
    // all), the month's movement, or zero.
    QTest::newRow("ALMOXARIFADO C") << "ALMOXARIFADO" << "C" << "" << "1" << QStringList{row({"2012", "99", "1000.00"})} << QStringList{};
    QTest::newRow("ALMOXARIFADO C entidade 2") << "ALMOXARIFADO" << "C" << "" << "2" << QStringList{row({"2012", "99", "200.00"})}
                                               << QStringList{};
    // Entity "0" gives the two entities together: 1000.00 from entity 1 plus 200.00 from entity 2
    // makes 1200.00.
    QTest::newRow("ALMOXARIFADO C entidade 0") << "ALMOXARIFADO" << "C" << "" << "0" << QStringList{row({"2012", "99", "1200.00"})}
                                               << QStringList{};
    QTest::newRow("ALMOXARIFADO M 03") << "ALMOXARIFADO" << "M" << "03" << "1" << QStringList{row({"2012", "03", "179.50"})} << QStringList{};
    QTest::newRow("ALMOXARIFADO M 03 entidade 2") << "ALMOXARIFADO" << "M" << "03" << "2" << QStringList{row({"2012", "03", "50.00"})}
                                                  << QStringList{};
    // Again the sum of both entities: 179.50 + 50.00 = 229.50.
    QTest::newRow("ALMOXARIFADO M 03 entidade 0") << "ALMOXARIFADO" << "M" << "03" << "0" << QStringList{row({"2012", "03", "229.50"})}
                                                  << QStringList{};
    // A month without movement still yields one row, valued 0.00, so this exporter never ends with
    // an empty file.
    QTest::newRow("ALMOXARIFADO M 05") << "ALMOXARIFADO" << "M" << "05" << "1" << QStringList{row({"2012", "05", "0.00"})} << QStringList{};

    // Committee acts of earlier years (initial load) or of the month; their
    // PDFs are missing: notices only.
    QTest::newRow("COMISSAO_REAVALIACAO_BENS C") << "COMISSAO_REAVALIACAO_BENS" << "C" << "" << "1"
                                                 << QStringList{row({"010", "10/05/2011", "CRBENS_201299_00001.PDF"})}
                                                 << QStringList{notice(1, "CRBENS_201299_00001.PDF")};
    // Two acts in the month give two rows, and the PDF sequence follows row order (00001, 00002),
    // as does each notice's record number.
    QTest::newRow("COMISSAO_REAVALIACAO_BENS M 03")
        << "COMISSAO_REAVALIACAO_BENS" << "M" << "03" << "1"
        << QStringList{row({"021", "01/03/2012", "CRBENS_201203_00001.PDF"}), row({"022", "20/03/2012", "CRBENS_201203_00002.PDF"})}
        << QStringList{notice(1, "CRBENS_201203_00001.PDF"), notice(2, "CRBENS_201203_00002.PDF")};
    // One row per committee member of each act in the month: three for act 021, one for 022.
    QTest::newRow("MEMBRO_COMISSAO_REAVALIAC_BENS M 03")
        << "MEMBRO_COMISSAO_REAVALIAC_BENS" << "M" << "03" << "1"
        << QStringList{row({"021", N}), row({"021", "0000000012"}), row({"021", "0000000345"}), row({"022", "0000000077"})} << QStringList{};
    // No act in January, so no rows and no notices, and layout() expects the file to be marked as
    // having no records.
    QTest::newRow("MEMBRO_COMISSAO_REAVALIAC_BENS M 01") << "MEMBRO_COMISSAO_REAVALIAC_BENS" << "M" << "01" << "1" << QStringList{}
                                                         << QStringList{};

    // Depreciation: negative revaluation movements. Act 021 depreciated two
    // movable assets (one twice) and the prefeitura's building; act 022 only
    // revalued (up, and unchanged).
    QTest::newRow("DEPRECIACAO_BENS_MOVEIS M 03")
        << "DEPRECIACAO_BENS_MOVEIS" << "M" << "03" << "1"
        << QStringList{row({"021", "01/03/2012", "01/03/2012", "0000000123", "01/03/2012", "DBMOV_201203_00001.PDF"})}
        << QStringList{notice(1, "DBMOV_201203_00001.PDF")};
    // Only the fourth field changes from entity 1: it holds TABEMPRESA.MATR_ORDENA of the entity,
    // '4321' in the fixture, padded to ten digits, and the PDF numbering starts again at 00001 for
    // the entity.
    QTest::newRow("DEPRECIACAO_BENS_MOVEIS M 03 entidade 2")
        << "DEPRECIACAO_BENS_MOVEIS" << "M" << "03" << "2"
        << QStringList{row({"021", "01/03/2012", "01/03/2012", "0000004321", "01/03/2012", "DBMOV_201203_00001.PDF"})}
        << QStringList{notice(1, "DBMOV_201203_00001.PDF")};
    // The real-estate layout names its PDF with the DBIMOV prefix, so its notice differs from the
    // movable one.
    QTest::newRow("DEPRECIACAO_BENS_IMOVEIS M 03")
        << "DEPRECIACAO_BENS_IMOVEIS" << "M" << "03" << "1"
        << QStringList{row({"021", "01/03/2012", "01/03/2012", "0000000123", "01/03/2012", "DBIMOV_201203_00001.PDF"})}
        << QStringList{notice(1, "DBIMOV_201203_00001.PDF")};
    // Entity 2 has no building depreciated in March, so the file is written with no records.
    QTest::newRow("DEPRECIACAO_BENS_IMOVEIS M 03 entidade 2") << "DEPRECIACAO_BENS_IMOVEIS" << "M" << "03" << "2" << QStringList{}
                                                              << QStringList{};
    // Movements of one asset are summed here: the -50.00 and -30.00 that act 021 gave asset 12-345
    // become one -80.00 row, and act 022's unchanged 0.00 movement is left out, being no
    // depreciation.
    QTest::newRow("ITEM_DEPRECIACAO_BENS_MOVEIS M 03")
        << "ITEM_DEPRECIACAO_BENS_MOVEIS" << "M" << "03" << "1"
        << QStringList{row({"021", rp("12345"), "-80.00", N, N}), row({"021", rp("141001"), "-100.00", N, N})} << QStringList{};
    // Depreciation from an earlier act in January is reported under that month only.
    QTest::newRow("ITEM_DEPRECIACAO_BENS_MOVEIS M 01") << "ITEM_DEPRECIACAO_BENS_MOVEIS" << "M" << "01" << "1"
                                                       << QStringList{row({"005", rp("12345"), "-40.00", N, N})} << QStringList{};
    // Real-estate codes keep their dash and are not padded, unlike the movable ones.
    QTest::newRow("ITEM_DEPRECIACAO_BENS_IMOVEIS M 03") << "ITEM_DEPRECIACAO_BENS_IMOVEIS" << "M" << "03" << "1"
                                                        << QStringList{row({"021", "1-10", "-1000.00", N, N})} << QStringList{};

    // Revaluation: any sign; an act covering both groups gives two records
    // ("1" real estate, "2" movable).
    QTest::newRow("REAVALIACAO_BENS M 03")
        << "REAVALIACAO_BENS" << "M" << "03" << "1"
        << QStringList{row({"021", "01/03/2012", "1", "RBENS_201203_00001.PDF"}), row({"021", "01/03/2012", "2", "RBENS_201203_00002.PDF"}),
                       row({"022", "20/03/2012", "1", "RBENS_201203_00003.PDF"}), row({"022", "20/03/2012", "2", "RBENS_201203_00004.PDF"})}
        << QStringList{notice(1, "RBENS_201203_00001.PDF"), notice(2, "RBENS_201203_00002.PDF"), notice(3, "RBENS_201203_00003.PDF"),
                       notice(4, "RBENS_201203_00004.PDF")};
    // Entity 2 had only movable assets revalued, so act 021 gives a single record of group "2" and
    // the PDF numbering restarts.
    QTest::newRow("REAVALIACAO_BENS M 03 entidade 2") << "REAVALIACAO_BENS" << "M" << "03" << "2"
                                                      << QStringList{row({"021", "01/03/2012", "2", "RBENS_201203_00001.PDF"})}
                                                      << QStringList{notice(1, "RBENS_201203_00001.PDF")};
    // Every movement, not summed: 1 increase, 2 decrease, 3 unchanged.
    QTest::newRow("ITEM_REAVALIACAO_BENS_MOVEIS M 03")
        << "ITEM_REAVALIACAO_BENS_MOVEIS" << "M" << "03" << "1"
        << QStringList{row({"022", "21-501", "0.00", "3"}), row({"021", "12-345", "-50.00", "2"}), row({"021", "12-345", "-30.00", "2"}),
                       row({"021", "14-1001", "-100.00", "2"})}
        << QStringList{};
    // An increase of 5000.00 is tagged "1" and a decrease of -1000.00 "2"; rows are compared in
    // order, so act 022's row coming first is part of what is checked.
    QTest::newRow("ITEM_REAVALIACAO_BENS_IMOVEIS M 03") << "ITEM_REAVALIACAO_BENS_IMOVEIS" << "M" << "03" << "1"
                                                        << QStringList{row({"022", "1-11", "5000.00", "1"}), row({"021", "1-10", "-1000.00", "2"})}
                                                        << QStringList{};

    // Stock: the month's entries (03) and exits (06) of the entity's lines.
    QTest::newRow("MOVIMENTO_MATERIAL M 03")
        << "MOVIMENTO_MATERIAL" << "M" << "03" << "1"
        << QStringList{row({"08", "001", "30", "01", "00", "05/03/2012", "03", N, "99", "200.00"}),
                       row({"08", "001", "30", "01", "00", "05/03/2012", "06", N, "99", "0.00"}),
                       row({"08", "001", "30", "01", "00", "12/03/2012", "03", N, "99", "0.00"}),
                       row({"08", "001", "30", "01", "00", "12/03/2012", "06", N, "99", "65.50"})}
        << QStringList{};
    // Entity 2's lines give their own entries and exits, with the fourth field "00" where entity 1
    // has "01".
    QTest::newRow("MOVIMENTO_MATERIAL M 03 entidade 2")
        << "MOVIMENTO_MATERIAL" << "M" << "03" << "2"
        << QStringList{row({"01", "001", "30", "00", "00", "12/03/2012", "03", N, "99", "0.00"}),
                       row({"01", "001", "30", "00", "00", "12/03/2012", "06", N, "99", "10.00"})}
        << QStringList{};
    // The requisitions of 12/03 add up to the exit on that date in MOVIMENTO_MATERIAL: 25.50 +
    // 40.00 = 65.50; the last field is empty when the requisition carries no value there.
    QTest::newRow("MOVIMENTO_MATERIAL_REQUISICAO M 03")
        << "MOVIMENTO_MATERIAL_REQUISICAO" << "M" << "03" << "1"
        << QStringList{row({"4", "08", "001", "30", "01", "00", "12/03/2012", "06", "25.50", ""}),
                       row({"4", "08", "001", "30", "01", "00", "12/03/2012", "06", "40.00", "ABC1234"})}
        << QStringList{};
    QTest::newRow("MOVIMENTO_MATERIAL_REQUISICAO M 03 entidade 2")
        << "MOVIMENTO_MATERIAL_REQUISICAO" << "M" << "03" << "2"
        << QStringList{row({"5", "01", "001", "30", "00", "00", "12/03/2012", "06", "10.00", ""})} << QStringList{};
    // Requisitions are filtered by month, so February's single requisition appears only here.
    QTest::newRow("MOVIMENTO_MATERIAL_REQUISICAO M 02")
        << "MOVIMENTO_MATERIAL_REQUISICAO" << "M" << "02" << "1"
        << QStringList{row({"6", "08", "001", "30", "01", "00", "10/02/2012", "06", "33.00", ""})} << QStringList{};
}

// Runs one exporter for the row's kind, month and entity, then checks the rows, the log and how
// the file was marked.
void TstStockLayouts::layout()
{
    QFETCH(QString, exporter);
    QFETCH(QString, kind);
    QFETCH(QString, mes);
    QFETCH(QString, entidade);
    QFETCH(QStringList, rows);
    QFETCH(QStringList, log);

    const LayoutRun run = h->run(exporter, kindFromCode(kind), mes, entidade);
    // The file counts as written even when it has no rows.
    QVERIFY(run.written);
    QCOMPARE(run.rows(), rows);
    QCOMPARE(run.messages(), log);
    // Notices never mark the file or the run as having errors.
    QVERIFY(!run.errorGeral);
    // An empty result is marked as having no records and any other as a success, notices or not.
    QCOMPARE(run.file.image, rows.isEmpty() ? FileImage::SemRegistros : FileImage::Sucesso);
}

// Rows are sorted before comparing because the order of the two query parts is not fixed; entities
// 1 and 2 must give the same six rows, one valued and one 0.00 per line.
void TstStockLayouts::openingStockInAnyOrder()
{
    // The opening stock of every entity (no entity filter), lines without an
    // order falling back to the cost centre's organ and unit, element 99 and
    // sub-element 00; the two parts of the query give their own rows.
    const QStringList expected{row({"08", "001", "30", "01", "00", "01/01/2012", "05", N, "99", "150.00"}),
                               row({"08", "001", "30", "01", "00", "01/01/2012", "05", N, "99", "0.00"}),
                               row({"02", "001", "99", "00", "00", "01/01/2012", "05", N, "99", "30.00"}),
                               row({"02", "001", "99", "00", "00", "01/01/2012", "05", N, "99", "0.00"}),
                               row({"01", "001", "99", "00", "00", "01/01/2012", "05", N, "99", "20.00"}),
                               row({"01", "001", "99", "00", "00", "01/01/2012", "05", N, "99", "0.00"})};
    // Both entities are run to show the entity argument does not narrow the initial load.
    for (const QString &entidade : {QStringLiteral("1"), QStringLiteral("2")}) {
        const LayoutRun run = h->run(QStringLiteral("MOVIMENTO_MATERIAL"), Kind::CargaInicial, QString(), entidade);
        QCOMPARE(sorted(run.rows()), sorted(expected));
        // Opening stock writes no PDF, so the log stays empty.
        QVERIFY(run.log.isEmpty());
    }
}

// Puts one PDF into the delivery's folder before the run, so only the others are reported, each
// notice naming in resolvers the act that must supply it.
void TstStockLayouts::actPdfNotice_data()
{
    QTest::addColumn<QString>("exporter");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("mes");
    QTest::addColumn<QString>("present"); // the file the user put in the delivery's folder
    QTest::addColumn<QStringList>("log");
    QTest::addColumn<QStringList>("resolvers");

    // With file 00002 present only record 1 is reported, and it is resolved through act 021.
    QTest::newRow("comissão, um presente") << "COMISSAO_REAVALIACAO_BENS" << "M" << "03" << "CRBENS_201203_00002.PDF"
                                           << QStringList{notice(1, "CRBENS_201203_00001.PDF")} << QStringList{"Portaria n.º 021"};
    // Names match without regard to case.
    QTest::newRow("comissão, minúsculas") << "COMISSAO_REAVALIACAO_BENS" << "M" << "03" << "crbens_201203_00001.pdf"
                                          << QStringList{notice(2, "CRBENS_201203_00002.PDF")} << QStringList{"Portaria n.º 022"};
    // The initial load's one act has its PDF present, so nothing is logged.
    QTest::newRow("comissão, carga inicial") << "COMISSAO_REAVALIACAO_BENS" << "C" << "" << "CRBENS_201299_00001.PDF" << QStringList{}
                                             << QStringList{};
    QTest::newRow("depreciação de móveis") << "DEPRECIACAO_BENS_MOVEIS" << "M" << "03" << "DBMOV_201203_00001.PDF" << QStringList{}
                                           << QStringList{};
    // A file of another layout does not count: DBMOV is present, but DBIMOV is expected.
    QTest::newRow("depreciação de imóveis, outro nome") << "DEPRECIACAO_BENS_IMOVEIS" << "M" << "03" << "DBMOV_201203_00001.PDF"
                                                        << QStringList{notice(1, "DBIMOV_201203_00001.PDF")} << QStringList{"Portaria n.º 021"};
    // With record 3's file present, records 1, 2 and 4 remain; 1 and 2 belong to act 021 and 4 to
    // act 022.
    QTest::newRow("reavaliação") << "REAVALIACAO_BENS" << "M" << "03" << "RBENS_201203_00003.PDF"
                                 << QStringList{notice(1, "RBENS_201203_00001.PDF"), notice(2, "RBENS_201203_00002.PDF"),
                                                notice(4, "RBENS_201203_00004.PDF")}
                                 << QStringList{"Portaria n.º 021", "Portaria n.º 021", "Portaria n.º 022"};
}

void TstStockLayouts::actPdfNotice()
{
    QFETCH(QString, exporter);
    QFETCH(QString, kind);
    QFETCH(QString, mes);
    QFETCH(QString, present);
    QFETCH(QStringList, log);
    QFETCH(QStringList, resolvers);

    const Kind k = kindFromCode(kind);
    h->touch(k, present);
    // Initial-load rows carry an empty month, so the state is asked for "01" instead.
    const RunState s = h->state(k, mes.isEmpty() ? QStringLiteral("01") : mes);
    const LayoutRun run = h->run(exporter, k, mes, QStringLiteral("1"));
    // The touched file is removed before any comparison, because a failing QCOMPARE returns from
    // the slot and would leave the file behind for later rows.
    QFile::remove(s.outputPath(present));

    QCOMPARE(run.messages(), log);
    QStringList got;
    // Each log row must also name this layout's log file, not only the resolver.
    for (const LogRow &r : run.log) {
        got << r.resolver;
        QCOMPARE(r.arquivo, findLayout(exporter)->logName());
    }
    QCOMPARE(got, resolvers);
    QVERIFY(!run.errorGeral);
    // Missing PDFs only add notices; the file still counts as a success.
    QCOMPARE(run.file.image, FileImage::Sucesso);
}

// Each row writes a value that is not a whole number into a column the exporter reads as one, and
// then writes back the fixture's value.
void TstStockLayouts::notWholeNumbersEndTheRun_data()
{
    QTest::addColumn<QString>("exporter");
    QTest::addColumn<QString>("entidade");
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("restore");

    QTest::newRow("matrícula do membro") << "MEMBRO_COMISSAO_REAVALIAC_BENS" << "1"
                                         << "UPDATE PT_MEMBRO_COM_REAV SET MATRIC_MEM = 'A-77' WHERE CODIGO_MEM = 5"
                                         << "UPDATE PT_MEMBRO_COM_REAV SET MATRIC_MEM = '77' WHERE CODIGO_MEM = 5";
    QTest::newRow("matrícula do ordenador") << "DEPRECIACAO_BENS_MOVEIS" << "2" << "UPDATE TABEMPRESA SET MATR_ORDENA = '43.21' WHERE EMPRESA = 2"
                                            << "UPDATE TABEMPRESA SET MATR_ORDENA = '4321' WHERE EMPRESA = 2";
    QTest::newRow("unidade da requisição") << "MOVIMENTO_MATERIAL_REQUISICAO" << "2" << "UPDATE DESDIS SET UNIDADE = 'X1' WHERE FICHA = 3"
                                           << "UPDATE DESDIS SET UNIDADE = '01' WHERE FICHA = 3";
}

// The run must throw ConversionError; any other exception passes through and fails the test.
void TstStockLayouts::notWholeNumbersEndTheRun()
{
    QFETCH(QString, exporter);
    QFETCH(QString, entidade);
    QFETCH(QString, change);
    QFETCH(QString, restore);

    // The change goes into the shared test database, so it must be undone before the slot ends.
    h->testDb().exec(change);
    bool thrown = false;
    try {
        h->run(exporter, Kind::Mensal, QStringLiteral("03"), entidade);
    } catch (const ConversionError &) {
        thrown = true;
    }
    // The restore runs before QVERIFY, so the fixture is back even when nothing was thrown and the
    // check fails.
    h->testDb().exec(restore);
    QVERIFY(thrown);
}

// Builds a main on a non-GUI application object that runs every slot in this class.
QTEST_GUILESS_MAIN(TstStockLayouts)
#include "tst_stocklayouts.moc"
