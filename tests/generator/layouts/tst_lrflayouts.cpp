// Fiscal-responsibility layouts over a small municipality: hearings and
// publications of the month, revenue targets and the disbursement schedule
// (January only), impact estimates, and the budget-guidelines annexes read
// from the files of the year's data folder.

#include "layoutharness.h"

#include "core/errors.h"
#include "generator/layoutregistry.h"

#include <QDir>
#include <QFile>
#include <QTest>

using namespace xrbqj;
using namespace xrbqj::test;
using namespace xrbqj::generator;

namespace {

// The rows whose field at column equals value.
QStringList rowsWhere(const LayoutRun &r, int column, const QString &value)
{
    // Rows come back in the order the run wrote them. QStringList::value gives an empty string
    // past the last field, so a row too short for the column matches only an empty value.
    QStringList out;
    for (const QString &line : r.rows())
        if (line.split(QLatin1Char('|')).value(column) == value)
            out << line;
    return out;
}

} // namespace

// One harness and one program folder serve every test function. init() empties the data folder
// before each function and each data row, so annex files written for one case never reach the
// next.
class TstLrfLayouts : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void layout_data();
    void layout();
    void hearingNoticeOnlyWithoutItsText();
    void revenueTargetsPerBimesterAndLevel();
    void revenueTargetsOnlyInJanuary();
    void disbursementSpreadsTheYear();
    void fiscalTargets_data();
    void fiscalTargets();
    void waiversAndCompensation_data();
    void waiversAndCompensation();
    void guidelinesLawNotANumberStopsTheRun();
    void fields_data();
    void fields();

private:
    // The year folder sits under "dados" of the program folder. Ano=2012 in the settings gives
    // ARQ2012. The trailing slash lets callers append a bare file name.
    QString dataFolder() const { return m_program->path() + QStringLiteral("/dados/ARQ2012/"); }
    void writeMetas(bool withLine5);
    void writeCompara();
    void writeRenuncia(int waivers);

    // Built once in initTestCase and shared by all test functions.
    std::unique_ptr<LayoutHarness> h;
    // Owns the folder that the settings file and the year's annex files live in.
    std::unique_ptr<ProgramFolder> m_program;
};

void TstLrfLayouts::initTestCase()
{
    h = std::make_unique<LayoutHarness>();
    // The accounting system's settings name the year's data folder, where
    // its guidelines module leaves the annex files.
    m_program = std::make_unique<ProgramFolder>();
    // The settings use CRLF line ends and a backslash path, as the accounting system writes them.
    // Caminho_Base_Dados is the program path plus \dados\, and the year under it must resolve to
    // the same folder that dataFolder() builds.
    m_program->writeDwaxIni(QStringLiteral("[DWAX]\r\nAno=2012\r\nCaminho_Base_Dados=%1\\dados\\\r\n").arg(m_program->path()));
    // The folder is created here because the annex writers only write files into it.
    QDir().mkpath(dataFolder());
}

void TstLrfLayouts::init()
{
    // The fiscalTargets "no files" row and the waiversAndCompensation "no file" row rely on this
    // cleanup. Without it, files written by an earlier row would still be found.
    for (const QString &f : QDir(dataFolder()).entryList(QDir::Files))
        QFile::remove(dataFolder() + f);
}

void TstLrfLayouts::writeMetas(bool withLine5)
{
    // Target lines 1, 3, 5, 6 and 8 (and one the layout does not use), with
    // values of three years: current (VCRR) and constant (VCST).
    PacketTable t({str(QStringLiteral("COD"), 2), str(QStringLiteral("DESCRICAO"), 60), r8(QStringLiteral("VCRRA")),
                   r8(QStringLiteral("VCSTA")), r8(QStringLiteral("VCRRB")), r8(QStringLiteral("VCSTB")), r8(QStringLiteral("VCRRC")),
                   r8(QStringLiteral("VCSTC"))});
    // Code 2 is the line the layout ignores. Each value encodes its line and column: cod * 1000
    // plus 0.1 to 0.6 in column order, so code 3's VCSTB is 3000.4. fiscalTargets can then check
    // which cell fed which row.
    for (int cod : {1, 2, 3, 5, 6, 8}) {
        // Leaving code 5 out removes the third target, which fiscalTargets then expects as 0.00.
        if (cod == 5 && !withLine5)
            continue;
        t.appendRow({QString::number(cod), QStringLiteral("LINHA %1").arg(cod), cod * 1000.0 + 0.1, cod * 1000.0 + 0.2,
                     cod * 1000.0 + 0.3, cod * 1000.0 + 0.4, cod * 1000.0 + 0.5, cod * 1000.0 + 0.6});
    }
    writePacket(t, dataFolder() + QStringLiteral("LDOMETAS.XML"));
}

void TstLrfLayouts::writeCompara()
{
    // Each compared value is cod * 10 plus the year index. Code 6 gives 61, 62 and 63 for VANO1,
    // VANO2 and VANO3.
    PacketTable t({str(QStringLiteral("COD"), 2), r8(QStringLiteral("VANO1")), r8(QStringLiteral("VANO2")), r8(QStringLiteral("VANO3"))});
    for (int cod : {1, 3, 5, 6, 8})
        t.appendRow({QString::number(cod), cod * 10.0 + 1, cod * 10.0 + 2, cod * 10.0 + 3});
    // The accounting system's file name in lower case: found all the same.
    writePacket(t, dataFolder() + QStringLiteral("ldocompara.xml"));
}

// A waivers count of 0 writes the file with no rows, 1 writes one waiver and 2 writes two. The
// second waiver's compensation (4000) is half its value (8000), so the renúncia and compensação
// layouts can be told apart by their value column.
void TstLrfLayouts::writeRenuncia(int waivers)
{
    PacketTable t({str(QStringLiteral("TRIBUTO"), 100), r8(QStringLiteral("vano1")), r8(QStringLiteral("COMPE"))});
    if (waivers > 0)
        t.appendRow({QStringLiteral("ISENÇÃO DE IPTU PARA APOSENTADOS"), 15000.5, 15000.5});
    if (waivers > 1)
        t.appendRow({QStringLiteral("REDUÇÃO DE ISS PARA MICROEMPRESAS"), 8000.0, 4000.0});
    writePacket(t, dataFolder() + QStringLiteral("LDORENUNCIA.XML"));
}

// Each data row names the exporter, the delivery kind code, the month (empty for the budget
// delivery) and the entity. It then gives the expected rows, compared without order, and the
// expected log, compared in order.
void TstLrfLayouts::layout_data()
{
    QTest::addColumn<QString>("exporter");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("mes");
    QTest::addColumn<QString>("entidade");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QStringList>("log");

    // Hearings of the month of entities of type 1 or 2; the minutes are
    // numbered by record.
    const QString missing = QStringLiteral("Indicativo: Arquivo %1 não encontrado");
    // Init() leaves no hearing minutes in the delivery folder, so each hearing logs a notice that
    // carries its record number.
    QTest::newRow("LRF_AUDIENCIA_PUBLICA M 05")
        << "LRF_AUDIENCIA_PUBLICA" << "M" << "05" << "1"
        << QStringList{row({"28/05/2012", "2012", "1", "LAPUB_201205_00001.PDF"}), row({"30/05/2012", "2011", "3", "LAPUB_201205_00002.PDF"})}
        << QStringList{"1: " + missing.arg("LAPUB_201205_00001.PDF"), "2: " + missing.arg("LAPUB_201205_00002.PDF")};
    QTest::newRow("LRF_AUDIENCIA_PUBLICA M 05 entidade 2")
        << "LRF_AUDIENCIA_PUBLICA" << "M" << "05" << "2" << QStringList{row({"29/05/2012", "2012", "1", "LAPUB_201205_00001.PDF"})}
        << QStringList{"1: " + missing.arg("LAPUB_201205_00001.PDF")};
    // Entity 3 has no hearings and yields neither rows nor notices. The file is still written,
    // with the SemRegistros image.
    QTest::newRow("LRF_AUDIENCIA_PUBLICA M 05 entidade 3") << "LRF_AUDIENCIA_PUBLICA" << "M" << "05" << "3" << QStringList{} << QStringList{};

    // Publications: report and periodicity as codes.
    QTest::newRow("LRF_PUBLICACAO_ANEXOS M 03")
        << "LRF_PUBLICACAO_ANEXOS" << "M" << "03" << "1"
        << QStringList{row({"2012", "1", "1", "1", "30/03/2012", "DIARIO OFICIAL DO MUNICIPIO"}),
                       row({"2012", "2", "1", "2", "30/03/2012", "MURAL DA PREFEITURA"})}
        << QStringList{};
    QTest::newRow("LRF_PUBLICACAO_ANEXOS M 03 entidade 3") << "LRF_PUBLICACAO_ANEXOS" << "M" << "03" << "3" << QStringList{} << QStringList{};
    // March has publications but April has none, so the month filter empties the file.
    QTest::newRow("LRF_PUBLICACAO_ANEXOS M 04") << "LRF_PUBLICACAO_ANEXOS" << "M" << "04" << "1" << QStringList{} << QStringList{};

    // Impact estimates: before the year in the budget delivery, of the month
    // otherwise; every one asks for its text.
    const QString create = QStringLiteral("Indicativo: Crie ou altere Arquivo %1 confome solicitado pelo Norva");
    // In the budget delivery the PDF name has 00 in the month slot, as in LRFEI_7_00_2012.PDF. In
    // a monthly delivery it has the month, as in LRFEI_8_04_2012.PDF. Each estimate asks for its
    // PDF whether or not the file exists.
    QTest::newRow("LRF_ESTIMATIVA_IMPACTO O")
        << "LRF_ESTIMATIVA_IMPACTO" << "O" << "" << "1" << QStringList{row({"7", "20/11/2011", "1", "S", "LRFEI_7_00_2012.PDF", "LEI 1400/2011"})}
        << QStringList{"1: " + create.arg("LRFEI_7_00_2012.PDF")};
    QTest::newRow("LRF_ESTIMATIVA_IMPACTO O entidade 2")
        << "LRF_ESTIMATIVA_IMPACTO" << "O" << "" << "2"
        << QStringList{row({"9", "01/10/2011", "0", "N", "LRFEI_9_00_2012.PDF", "RESOLUCAO 3/2011"})}
        << QStringList{"1: " + create.arg("LRFEI_9_00_2012.PDF")};
    QTest::newRow("LRF_ESTIMATIVA_IMPACTO M 04")
        << "LRF_ESTIMATIVA_IMPACTO" << "M" << "04" << "1"
        << QStringList{row({"8", "03/04/2012", "2", "N", "LRFEI_8_04_2012.PDF", "DECRETO 5/2012"})}
        << QStringList{"1: " + create.arg("LRFEI_8_04_2012.PDF")};
    QTest::newRow("LRF_ESTIMATIVA_IMPACTO M 03") << "LRF_ESTIMATIVA_IMPACTO" << "M" << "03" << "1" << QStringList{} << QStringList{};

    // Contingent liabilities: all of them, under the guidelines law.
    QTest::newRow("LDO_ARF_PASSIVO_RISCOS O")
        << "LDO_ARF_PASSIVO_RISCOS" << "O" << "" << "1"
        << QStringList{row({"01440/2011", "1", "350000.00", "ACOES TRABALHISTAS", "RESERVA DE CONTINGENCIA"}),
                       row({"01440/2011", N, "120500.50", "PRECATORIOS", ""})}
        << QStringList{};
}

void TstLrfLayouts::layout()
{
    QFETCH(QString, exporter);
    QFETCH(QString, kind);
    QFETCH(QString, mes);
    QFETCH(QString, entidade);
    QFETCH(QStringList, rows);
    QFETCH(QStringList, log);

    const LayoutRun r = h->run(exporter, kindFromCode(kind), mes, entidade);
    QVERIFY(r.written);
    // Rows are sorted on both sides because these layouts do not fix the order of rows with equal
    // keys.
    QCOMPARE(sorted(r.rows()), sorted(rows));
    QCOMPARE(r.messages(), log);
    // The file's record count must match the rows written, including zero for the empty cases.
    QCOMPARE(r.file.count, int(rows.size()));
    // Notices do not mark the file or the run as having errors.
    QVERIFY(!r.errorGeral);
    // An empty result still gives a written file, with the SemRegistros image instead of Sucesso.
    QCOMPARE(r.file.image, rows.isEmpty() ? FileImage::SemRegistros : FileImage::Sucesso);
}

void TstLrfLayouts::hearingNoticeOnlyWithoutItsText()
{
    // The minutes of the first hearing are in the delivery's folder (the
    // name in lower case counts): only the second one is missing.
    h->touch(Kind::Mensal, QStringLiteral("lapub_201205_00001.pdf"));
    // The hearing run uses the default entity, which gives the same two hearings as the entidade 1
    // row of layout_data.
    const LayoutRun r = h->run(QStringLiteral("LRF_AUDIENCIA_PUBLICA"), Kind::Mensal, QStringLiteral("05"));
    // Only record 2 is left. The lower-case file matched the upper-case name
    // LAPUB_201205_00001.PDF.
    QCOMPARE(r.messages(), QStringList{QStringLiteral("2: Indicativo: Arquivo LAPUB_201205_00002.PDF não encontrado")});
    // The resolver text joins the hearing's date, exercício and quadrimestre. Note that there is
    // no space before the quadrimestre digit. The file name is the layout name in mixed case.
    QCOMPARE(r.log.first().resolver, QStringLiteral("Data 30/05/2012 Exercicio 2011 Quadrimestre3"));
    QCOMPARE(r.log.first().arquivo, QStringLiteral("LRF_Audiencia_Publica"));
}

void TstLrfLayouts::revenueTargetsPerBimesterAndLevel()
{
    const LayoutRun r = h->run(QStringLiteral("LRF_META_ARRECADACAO"), Kind::Mensal, QStringLiteral("01"));
    // Ten code prefixes (levels 1, 2, 3, 4, 7 and 10 of two codes; level 13
    // has none) for each of the six bimesters; the deduction is left out.
    QCOMPARE(r.file.count, 60);
    QCOMPARE(sorted(rowsWhere(r, 2, QStringLiteral("1"))),
             sorted({row({"1.0.0.0.00.00.00", "00", "1", "2150.00"}), row({"1.1.0.0.00.00.00", "00", "1", "150.00"}),
                     row({"1.7.0.0.00.00.00", "00", "1", "2000.00"}), row({"1.1.1.0.00.00.00", "00", "1", "150.00"}),
                     row({"1.7.2.0.00.00.00", "00", "1", "2000.00"}), row({"1.1.1.2.00.00.00", "00", "1", "150.00"}),
                     row({"1.7.2.1.00.00.00", "00", "1", "2000.00"}), row({"1.1.1.2.02.00.00", "00", "1", "150.00"}),
                     row({"1.7.2.1.01.00.00", "00", "1", "2000.00"}), row({"1.7.2.1.01.02.00", "00", "1", "2000.00"})}));
    // A single code across the year comes in bimester order: 150 in the first, 20 in each of the
    // next four and 20.50 in the last.
    QCOMPARE(rowsWhere(r, 0, QStringLiteral("1.1.1.2.02.00.00")),
             QStringList({row({"1.1.1.2.02.00.00", "00", "1", "150.00"}), row({"1.1.1.2.02.00.00", "00", "2", "20.00"}),
                          row({"1.1.1.2.02.00.00", "00", "3", "20.00"}), row({"1.1.1.2.02.00.00", "00", "4", "20.00"}),
                          row({"1.1.1.2.02.00.00", "00", "5", "20.00"}), row({"1.1.1.2.02.00.00", "00", "6", "20.50"})}));
    QVERIFY(r.log.isEmpty());

    // The câmara's revenue only: its code has no level 10.
    const LayoutRun camara = h->run(QStringLiteral("LRF_META_ARRECADACAO"), Kind::Mensal, QStringLiteral("01"), QStringLiteral("2"));
    // The câmara's five prefixes × 6 bimesters = 30 rows.
    QCOMPARE(camara.file.count, 30);
    QCOMPARE(sorted(rowsWhere(camara, 2, QStringLiteral("6"))),
             sorted({row({"1.0.0.0.00.00.00", "00", "6", "40.00"}), row({"1.1.0.0.00.00.00", "00", "6", "40.00"}),
                     row({"1.1.1.0.00.00.00", "00", "6", "40.00"}), row({"1.1.1.2.00.00.00", "00", "6", "40.00"}),
                     row({"1.1.1.2.04.00.00", "00", "6", "40.00"})}));
}

void TstLrfLayouts::revenueTargetsOnlyInJanuary()
{
    for (const char *exporter : {"LRF_META_ARRECADACAO", "LRF_CRONOGRAMA_DESEMBOLSO"}) {
        // February falls outside January, so both layouts give no rows.
        const LayoutRun r = h->run(QString::fromLatin1(exporter), Kind::Mensal, QStringLiteral("02"));
        QVERIFY2(r.written, exporter); // files without rows are asked for
        QCOMPARE(r.table.rowCount(), 0);
        QCOMPARE(r.file.image, FileImage::SemRegistros);
        // Without "Gerar Arquivos sem Registros" no file is left.
        const LayoutRun quiet = h->run(QString::fromLatin1(exporter), h->state(Kind::Mensal, QStringLiteral("02")), false);
        QVERIFY2(!quiet.written, exporter);
    }
}

void TstLrfLayouts::disbursementSpreadsTheYear()
{
    const LayoutRun r = h->run(QStringLiteral("LRF_CRONOGRAMA_DESEMBOLSO"), Kind::Mensal, QStringLiteral("01"));
    // Twelve monthly rows for each of the two appropriations.
    QCOMPARE(r.file.count, 24); // two appropriations of the prefeitura, twelve months each
    // 100.00 in two lines of one appropriation: eleven months of 8.33, December the rest.
    QStringList first;
    // 100.00 / 12 rounds to 8.33 a month. Eleven months give 91.63, and December takes the
    // remaining 8.37, so the year still adds up to 100.00.
    for (int m = 1; m <= 12; ++m)
        first << row({"02", "001", "04", "122", "0001", "02001", "3", "3", "90", "30", "00", QStringLiteral("%1").arg(m, 2, 10, QLatin1Char('0')),
                      m == 12 ? "8.37" : "8.33"});
    // Column 9 is the element code (ELDE_Codigo), and 30 selects the first appropriation. The
    // months come in order 01 to 12.
    QCOMPARE(rowsWhere(r, 9, QStringLiteral("30")), first);
    QCOMPARE(rowsWhere(r, 9, QStringLiteral("51")).size(), 12);
    // The 8.33 rows belong to element 30, so the twelve 100.00 rows are the element 51
    // appropriation spread evenly.
    QCOMPARE(rowsWhere(r, 12, QStringLiteral("100.00")).size(), 12);

    // The twelve values always add up to the appropriation.
    const LayoutRun camara = h->run(QStringLiteral("LRF_CRONOGRAMA_DESEMBOLSO"), Kind::Mensal, QStringLiteral("01"), QStringLiteral("2"));
    QCOMPARE(camara.file.count, 12);
    // The sum is taken in whole cents through qRound64, so double rounding cannot move the total.
    // 3600006 cents is 36000.06, the câmara appropriation that the twelve months must add back to.
    qint64 cents = 0;
    for (const QString &line : camara.rows())
        cents += qRound64(line.split(QLatin1Char('|')).at(12).toDouble() * 100);
    QCOMPARE(cents, qint64(3600006));
}

void TstLrfLayouts::fiscalTargets_data()
{
    QTest::addColumn<bool>("metas");
    QTest::addColumn<bool>("line5");
    QTest::addColumn<bool>("compara");
    QTest::newRow("no files") << false << false << false;
    QTest::newRow("both files") << true << true << true;
    QTest::newRow("target line 5 missing") << true << false << true;
    QTest::newRow("only the targets") << true << true << false;
}

void TstLrfLayouts::fiscalTargets()
{
    QFETCH(bool, metas);
    QFETCH(bool, line5);
    QFETCH(bool, compara);
    // Only the requested files are written. init() has already removed the files of earlier rows.
    if (metas)
        writeMetas(line5);
    if (compara)
        writeCompara();
    const LayoutRun r = h->run(QStringLiteral("LDO_AMF_META_FISCAL"), Kind::Orcamento);
    // 45 = 3 years × 5 targets × 2 values (30) + 3 compared years × 5 targets (15).
    QCOMPARE(r.file.count, 45);

    // Years A, B, C with their current and constant values, then the three
    // compared years (the third first); targets 1-5 are lines 1, 3, 5, 6, 8.
    static const int lines[5] = {1, 3, 5, 6, 8};
    QStringList expected;
    for (int year = 0; year < 3; ++year)
        for (int tmf = 1; tmf <= 5; ++tmf)
            for (int k = 0; k < 2; ++k) {
                const int tvmf = year * 2 + k + 1;
                const bool has = metas && (line5 || tmf != 3);
                expected << row({"01440/2011", QString::number(tmf), QString::number(tvmf),
                                 has ? QString::number(lines[tmf - 1] * 1000.0 + tvmf / 10.0, 'f', 2) : QStringLiteral("0.00")});
            }
    for (int k = 0; k < 3; ++k)
        for (int tmf = 1; tmf <= 5; ++tmf)
            expected << row({"01440/2011", QString::number(tmf), QString::number(7 + k),
                             compara ? QString::number(lines[tmf - 1] * 10.0 + 3 - k, 'f', 2) : QStringLiteral("0.00")});
    // This comparison keeps order, so the year-then-target-then-value ordering of the layout is
    // part of what the test checks.
    QCOMPARE(r.rows(), expected);
    // Missing or partial annex files log nothing; they only give zeros.
    QVERIFY(r.log.isEmpty());
}

void TstLrfLayouts::waiversAndCompensation_data()
{
    QTest::addColumn<int>("waivers"); // -1: no file
    QTest::addColumn<QStringList>("renuncia");
    QTest::addColumn<QStringList>("compensacao");
    const QString law = QStringLiteral("01440/2011");
    const QString none = QStringLiteral("SEM INFORMAÇÃO");
    // A missing file and an empty file give the same placeholder rows. Type 1 and type 2 each get
    // one SEM INFORMAÇÃO row at 0.00, and the compensation has no rows at all.
    QTest::newRow("no file") << -1 << QStringList{row({law, "1", "1", none, "0.00"}), row({law, "2", "1", none, "0.00"})} << QStringList{};
    QTest::newRow("empty file") << 0 << QStringList{row({law, "1", "1", none, "0.00"}), row({law, "2", "1", none, "0.00"})} << QStringList{};
    // Each waiver becomes a type 1 row, numbered from 1 in file order, and type 2 keeps its
    // placeholder. The compensation rows reuse the waiver's type and number and take COMPE as
    // their value.
    QTest::newRow("two waivers") << 2
                                 << QStringList{row({law, "1", "1", "ISENÇÃO DE IPTU PARA APOSENTADOS", "15000.50"}),
                                                row({law, "1", "2", "REDUÇÃO DE ISS PARA MICROEMPRESAS", "8000.00"}),
                                                row({law, "2", "1", none, "0.00"})}
                                 << QStringList{row({law, "1", "1", N, "ISENÇÃO DE IPTU PARA APOSENTADOS", "15000.50"}),
                                                row({law, "1", "2", N, "REDUÇÃO DE ISS PARA MICROEMPRESAS", "4000.00"})};
}

void TstLrfLayouts::waiversAndCompensation()
{
    QFETCH(int, waivers);
    QFETCH(QStringList, renuncia);
    QFETCH(QStringList, compensacao);
    // A count of -1 skips the writer, so the run finds no LDORENUNCIA.XML.
    if (waivers >= 0)
        writeRenuncia(waivers);
    const LayoutRun r = h->run(QStringLiteral("LDO_AMF_RENUNCIA_REC_AUMEN_DES"), Kind::Orcamento);
    QCOMPARE(r.rows(), renuncia);
    // The compensation run names entity 1 explicitly and reads the same renúncia file as the run
    // before it.
    const LayoutRun c = h->run(QStringLiteral("LDO_AMF_COMPENSACAO"), Kind::Orcamento, QString(), QStringLiteral("1"));
    QCOMPARE(c.rows(), compensacao);
    QCOMPARE(c.file.image, compensacao.isEmpty() ? FileImage::SemRegistros : FileImage::Sucesso);
    QVERIFY(r.log.isEmpty() && c.log.isEmpty());
}

void TstLrfLayouts::guidelinesLawNotANumberStopsTheRun()
{
    // A law number that is not an integer must abort the run with an Error rather than log a row.
    // If nothing is thrown, message stays empty and the comparison below fails.
    h->testDb().exec(QStringLiteral("UPDATE PPA_CADASTRO SET LEI = '14A0' WHERE MODULO = 'LDO'"));
    QString message;
    try {
        h->run(QStringLiteral("LDO_AMF_META_FISCAL"), Kind::Orcamento);
    } catch (const Error &e) {
        message = e.message();
    }
    // The law is restored before the comparison. A failing QCOMPARE returns at once, and later
    // functions sharing the test database need the numeric law back.
    h->testDb().exec(QStringLiteral("UPDATE PPA_CADASTRO SET LEI = '1440' WHERE MODULO = 'LDO'"));
    // The formatter's words and where: the layout and the record.
    QCOMPARE(message, QStringLiteral("'14A0' não é um número inteiro válido (arquivo Ldo_Amf_Meta_Fiscal, registro 1)"));

    // Without a guidelines law the annexes carry five zeros and a slash.
    h->testDb().exec(QStringLiteral("UPDATE PPA_CADASTRO SET MODULO = 'LDX' WHERE CODLEI = 2"));
    const LayoutRun r = h->run(QStringLiteral("LDO_ARF_PASSIVO_RISCOS"), Kind::Orcamento);
    h->testDb().exec(QStringLiteral("UPDATE PPA_CADASTRO SET MODULO = 'LDO' WHERE CODLEI = 2"));
    // The law field is zero-padded and keeps the slash even with no year after it.
    QCOMPARE(r.table.text(0, 0), QStringLiteral("00000/"));
}

void TstLrfLayouts::fields_data()
{
    QTest::addColumn<QString>("exporter");
    // Fields are listed in packet order and separated by spaces. Integer fields show int instead
    // of a width.
    QTest::addColumn<QString>("fields"); // name:width, or name:int
    QTest::newRow("LRF_AUDIENCIA_PUBLICA") << "LRF_AUDIENCIA_PUBLICA"
                                           << "LRFAP_Data:10 LRFAP_Exercicio:4 LRFAP_Quadrimestre:1 LRFAP_NomeArqPDF:22";
    QTest::newRow("LRF_PUBLICACAO_ANEXOS") << "LRF_PUBLICACAO_ANEXOS"
                                           << "LRFPA_Exercicio:4 LRFPA_Tipo:1 LRFPA_Periodo:1 LRFPA_Periodicidade:1 LRFPA_Data:10 "
                                              "LRFPA_VeicComunicacao:255";
    QTest::newRow("LRF_META_ARRECADACAO") << "LRF_META_ARRECADACAO"
                                          << "ESPRC_Codigo:16 PVRC_MesReferencia:2 LRFMA_BimestreReferencia:int LRFMA_Valor:17";
    QTest::newRow("LRF_CRONOGRAMA_DESEMBOLSO") << "LRF_CRONOGRAMA_DESEMBOLSO"
                                               << "ORG_Codigo:2 UNOR_Codigo:3 FN_Codigo:2 SFN_Codigo:3 PRG_Codigo:4 PRAT_Numero:5 "
                                                  "CTEC_Codigo:1 NDESP_Codigo:1 MDAP_Codigo:2 ELDE_Codigo:2 SELDE_Codigo:2 "
                                                  "LRFCD_MesReferencia:2 LRFCD_Valor:17";
    QTest::newRow("LRF_ESTIMATIVA_IMPACTO") << "LRF_ESTIMATIVA_IMPACTO"
                                            << "LRFEI_NumSequencial:int LRFEI_Data:10 TIMPLRF_Codigo:int LRFEI_ExisteDeclaracao:1 "
                                               "LRFEI_NomeArqPDF:22 LRFEI_Ato:255";
    QTest::newRow("LDO_AMF_META_FISCAL") << "LDO_AMF_META_FISCAL" << "LEI_Numero:10 TMF_Codigo:int TVMF_Codigo:int LAMF_Valor:17";
    QTest::newRow("LDO_AMF_RENUNCIA_REC_AUMEN_DES") << "LDO_AMF_RENUNCIA_REC_AUMEN_DES"
                                                    << "LEI_Numero:10 LAMFRRAD_Tipo:int LAMFRRAD_NumSequencial:int "
                                                       "LAMFRRAD_Descricao:255 LAMFRRAD_Valor:17";
    QTest::newRow("LDO_AMF_COMPENSACAO") << "LDO_AMF_COMPENSACAO"
                                         << "LEI_Numero:10 LAMFRRAD_Tipo:int LAMFRRAD_NumSequencial:int LAMFC_NumSequencial:int "
                                            "LAMFC_Descricao:255 LAMFC_Valor:17";
    QTest::newRow("LDO_ARF_PASSIVO_RISCOS") << "LDO_ARF_PASSIVO_RISCOS"
                                            << "LEI_Numero:10 TPC_Codigo:int LARFPR_Valor:17 LARFPR_DescricaoPassivo:255 "
                                               "LARFPR_DescricaoProvidencias:255";
}

void TstLrfLayouts::fields()
{
    QFETCH(QString, exporter);
    QFETCH(QString, fields);
    // The registry is queried directly, without a run. QVERIFY stops the row if the exporter is
    // unknown.
    const auto spec = findLayout(exporter);
    QVERIFY(spec);
    QStringList got;
    // The same text is built from the spec's packet fields, so both names and order must match.
    for (const PacketField &f : spec->packetFields())
        got << f.name + QLatin1Char(':') + (f.type == FieldType::Integer ? QStringLiteral("int") : QString::number(f.width));
    QCOMPARE(got.join(QLatin1Char(' ')), fields);
}

QTEST_GUILESS_MAIN(TstLrfLayouts)
#include "tst_lrflayouts.moc"
