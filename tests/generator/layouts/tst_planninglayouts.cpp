// Planning and budget-law layouts over the fixture municipality: rows written
// (after the formatter, in field order), rows logged, the conditions of each
// kind of delivery and the entity filter.

#include "layoutharness.h"

#include "core/errors.h"
#include "generator/deliveries.h"
#include "generator/layoutregistry.h"

#include <QDir>
#include <QTest>

using namespace xrbqj;
using namespace xrbqj::test;
using namespace xrbqj::generator;

class TstPlanningLayouts : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void layout_data();
    void layout();
    void lawPdfIsANotice();
    void decreePdfIsAnError();
    void ldoKeepsZeroTargetsWhenAsked();
    void pccsIsWrittenOnlyWhenEmptyFilesAreAsked();

private:
    // This builds the path of a file in a delivery's folder under the harness output. With an
    // empty file name it gives the folder path ending in a separator, which layout() uses to
    // expand the %FOLDER% placeholders of the expected logs.
    QString out(Kind kind, const QString &file) const
    {
        return h->output() + QDir::separator() + delivery(kind).folder + QDir::separator() + file;
    }
    std::unique_ptr<LayoutHarness> h;
};

void TstPlanningLayouts::initTestCase()
{
    // A single harness serves every test function. Tests that change the database restore it
    // themselves.
    h = std::make_unique<LayoutHarness>();
}

void TstPlanningLayouts::layout_data()
{
    QTest::addColumn<QString>("exporter");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("mes");
    QTest::addColumn<QString>("entidade");
    // Rows compared unordered are sorted on both sides, and so are their logs.
    QTest::addColumn<bool>("ordered"); // false: the query leaves ties in any order
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QStringList>("log");

    const QString lawMissing = QStringLiteral("Lei de não cadastrada na tabela de Leis (Lei:%1)");

    // Laws of earlier years except budget laws; the federal law has no
    // approval date and no PDF name.
    QTest::newRow("LEI C") << "LEI" << "C" << "" << "1" << true
                           << QStringList{row({"00007/2010", "1", "2", "00/00/0000", "N", N, "03/01/2010", "DIARIO OFICIAL"}),
                                          row({"00012/2011", "3", "2", "10/04/2011", "N", "LEI_201299_00002.PDF", "12/04/2011", "DIARIO OFICIAL"}),
                                          row({"00020/2009", "3", "7", "20/11/2009", "N", "LEI_201299_00003.PDF", "22/11/2009", "DIARIO OFICIAL"}),
                                          row({"00030/2011", "3", "6", "20/06/2011", "N", "LEI_201299_00004.PDF", "22/06/2011", "DIARIO OFICIAL"}),
                                          row({"00058/2011", "3", "18", "10/10/2011", "S", "LEI_201299_00005.PDF", "12/10/2011", "DIARIO OFICIAL"})}
                           << QStringList{};
    QTest::newRow("LEI O") << "LEI" << "O" << "" << "1" << true
                           << QStringList{row({"00040/2011", "3", "5", "15/12/2011", "N", "LEI_201200_00001.PDF", "17/12/2011", "DIARIO OFICIAL"})}
                           << QStringList{};
    // Entity 2 gets only its own budget law, with the câmara's communication vehicle.
    QTest::newRow("LEI O entidade 2") << "LEI" << "O" << "" << "2" << true
                                      << QStringList{row({"00057/2011", "3", "5", "20/12/2011", "S", "LEI_201200_00001.PDF", "22/12/2011", "MURAL DA CAMARA"})}
                                      << QStringList{};
    QTest::newRow("LEI M 03") << "LEI" << "M" << "03" << "1" << true
                              << QStringList{row({"00055/2012", "3", "12", "08/03/2012", "S", "LEI_201203_00001.PDF", "10/03/2012", "DIARIO OFICIAL"}),
                                             row({"00056/2012", "2", "2", "00/00/0000", "N", N, "17/03/2012", "DIARIO OFICIAL"})}
                              << QStringList{};

    QTest::newRow("LEI_ALTERADA C") << "LEI_ALTERADA" << "C" << "" << "1" << true << QStringList{row({"00058/2011", "00012/2011", "2"})}
                                    << QStringList{};
    QTest::newRow("LEI_ALTERADA O") << "LEI_ALTERADA" << "O" << "" << "1" << true << QStringList{} << QStringList{};
    QTest::newRow("LEI_ALTERADA O entidade 2") << "LEI_ALTERADA" << "O" << "" << "2" << true << QStringList{row({"00057/2011", "00035/2010", "1"})}
                                               << QStringList{};
    QTest::newRow("LEI_ALTERADA M 03") << "LEI_ALTERADA" << "M" << "03" << "1" << true << QStringList{row({"00055/2012", "00040/2011", "2"})}
                                       << QStringList{};
    QTest::newRow("LEI_ALTERADA M 03 entidade 2") << "LEI_ALTERADA" << "M" << "03" << "2" << true << QStringList{} << QStringList{};

    // Decrees of earlier years, or of the month in date order; a decree
    // without law takes the budget law.
    QTest::newRow("DECRETO C")
        << "DECRETO" << "C" << "" << "1" << true
        << QStringList{row({"00050/2011", "00012/2011", "10/11/2011", N, "DECR_201299_00001.PDF", N, N, "10/11/2011", "DIARIO OFICIAL"})}
        << QStringList{"1: Arquivo %CARGA_INICIAL%DECR_201299_00001.PDF referente ao Decreto  00050/2011 não encontrado"};
    // Law 00077/2011 is absent from the law table, so the row is kept and a second log line for
    // the same record names that law.
    QTest::newRow("DECRETO M 02")
        << "DECRETO" << "M" << "02" << "1" << true
        << QStringList{row({"00090/2012", "00077/2011", "05/02/2012", N, "DECR_201202_00001.PDF", N, N, "05/02/2012", "DIARIO OFICIAL"})}
        << QStringList{"1: Arquivo %MENSAL%DECR_201202_00001.PDF referente ao Decreto  00090/2012 não encontrado", "1: " + lawMissing.arg("00077/2011")};
    QTest::newRow("DECRETO M 03 entidade 2") << "DECRETO" << "M" << "03" << "2" << true << QStringList{} << QStringList{};

    // PPA: one row per action and plan year; the law must be the row's
    // entity's (the câmara's rows name the prefeitura's plan law).
    QStringList ppa;
    // Four plan years from 2010 for three actions. The first action's values grow by 10.00 and
    // 1.00 a year, from 150.00/11.00 in 2010 to 180.00/14.00 in 2013.
    for (int k = 0; k < 4; ++k) {
        const QString year = QString::number(2010 + k);
        ppa << row({"04", "122", "0001", year, "02001", QString::number(150 + 10 * k) + ".00", QString::number(11 + k) + ".00", "00020/2009"})
            << row({"04", "122", "0001", year, "02004", "10.00", "1.00", "00020/2009"})
            << row({"10", "301", "0003", year, "02002", "0.00", "0.00", "00020/2009"});
    }
    QTest::newRow("PPA O") << "PPA" << "O" << "" << "1" << false << ppa << QStringList{};
    QStringList camara;
    QStringList camaraLog;
    // The câmara's action gives one row per plan year. Each row logs the missing-law line for
    // records 1 to 4, because the plan law belongs to the prefeitura.
    for (int k = 0; k < 4; ++k) {
        camara << row({"01", "031", "0004", QString::number(2010 + k), "02003", "30.00", "3.00", "00020/2009"});
        camaraLog << QString::number(k + 1) + ": " + lawMissing.arg("00020/2009");
    }
    QTest::newRow("PPA O entidade 2") << "PPA" << "O" << "" << "2" << false << camara << camaraLog;
    // Mensal: actions included by plan laws published up to the month's end.
    QTest::newRow("PPA M 03") << "PPA" << "M" << "03" << "1" << true << QStringList{row({"15", "451", "0005", "2012", "01001", "0.00", "0.00", "00045/2012"})}
                              << QStringList{"1: " + lawMissing.arg("00045/2012")};
    QTest::newRow("PPA M 02") << "PPA" << "M" << "02" << "1" << true << QStringList{} << QStringList{};

    // LDO of 2012 in a PPA from 2010: the third plan year. Actions 1 and 2
    // add up; action 3 has no targets; action 4 is excluded from 10/02; the
    // alteration of 10/02 adds 40 and 2; action 6 comes in on 05/03.
    QTest::newRow("LDO O") << "LDO" << "O" << "" << "1" << true
                           << QStringList{row({"0001", "04", "122", "02001", "170.00", "13.00", "00030/2011"}),
                                          row({"0001", "04", "122", "02004", "10.00", "1.00", "00030/2011"})}
                           << QStringList{};
    // February shows only the altered action. 210.00/15.00 is the plan value 170.00/13.00 plus the
    // alteration of 40 and 2, and action 4 is gone after its exclusion.
    QTest::newRow("LDO M 02") << "LDO" << "M" << "02" << "1" << true << QStringList{row({"0001", "04", "122", "02001", "210.00", "15.00", "00030/2011"})}
                              << QStringList{};
    QTest::newRow("LDO M 03") << "LDO" << "M" << "03" << "1" << true
                              << QStringList{row({"0001", "04", "122", "02001", "210.00", "15.00", "00030/2011"}),
                                             row({"0005", "15", "451", "01001", "500.00", "5.00", "00030/2011"})}
                              << QStringList{};
    QTest::newRow("LDO O entidade 2") << "LDO" << "O" << "" << "2" << true << QStringList{} << QStringList{};

    QTest::newRow("LOA O") << "LOA" << "O" << "" << "1" << true << QStringList{row({"2012", "0.00", "25.00", "00040/2011"})} << QStringList{};

    // The last field is the first eleven codes joined by dots. The column before the value is 00
    // in the budget delivery and the month in a monthly one.
    QTest::newRow("DOTACAO O") << "DOTACAO" << "O" << "" << "1" << true
                               << QStringList{row({"02", "001", "04", "122", "0001", "02001", "3", "3", "90", "30", "00", "00", "500.00",
                                                   "02.001.04.122.0001.02001.3.3.90.30.00"}),
                                              row({"02", "001", "04", "122", "0001", "02001", "3", "3", "90", "39", "00", "00", "1000.00",
                                                   "02.001.04.122.0001.02001.3.3.90.39.00"}),
                                              row({"03", "001", "10", "301", "0003", "02002", "3", "1", "90", "11", "00", "00", "2000.00",
                                                   "03.001.10.301.0003.02002.3.1.90.11.00"})}
                               << QStringList{};
    QTest::newRow("DOTACAO O entidade 2") << "DOTACAO" << "O" << "" << "2" << true
                                          << QStringList{row({"01", "001", "01", "031", "0004", "02003", "3", "3", "90", "39", "00", "00", "300.00",
                                                              "01.001.01.031.0004.02003.3.3.90.39.00"})}
                                          << QStringList{};
    // Mensal: lines without budget that receive credit in the month.
    QTest::newRow("DOTACAO M 03") << "DOTACAO" << "M" << "03" << "1" << true
                                  << QStringList{row({"02", "001", "04", "122", "0001", "02001", "3", "3", "90", "39", "01", "03", "0.00",
                                                      "02.001.04.122.0001.02001.3.3.90.39.01"}),
                                                 row({"04", "001", "15", "451", "0002", "01001", "4", "4", "90", "51", "00", "03", "0.00",
                                                      "04.001.15.451.0002.01001.4.4.90.51.00"})}
                                  << QStringList{};

    // A reduction (kind 1) is written positive with type 1; a decree without
    // law leaves the law blank; kind 8 takes the budget law.
    QTest::newRow("ALTERACAO_LOA M 03")
        << "ALTERACAO_LOA" << "M" << "03" << "1" << false
        << QStringList{row({"2012", "02", "001", "02001", "3", "3", "90", "39", "00", "04", "122", "0001", "20/03/2012", N, "00101/2012", "1", "1", "200.00"}),
                       row({"2012", "04", "001", "01001", "4", "4", "90", "51", "00", "15", "451", "0002", "12/03/2012", "00012/2011", "00100/2012", "2", "2",
                            "5000.00"}),
                       row({"2012", "02", "001", "02001", "3", "3", "90", "39", "01", "04", "122", "0001", "12/03/2012", "00012/2011", "00100/2012", "2", "1",
                            "800.00"}),
                       row({"2012", "02", "001", "02001", "3", "3", "90", "30", "00", "04", "122", "0001", "20/03/2012", "00040/2011", "00101/2012", "4", "1",
                            "200.00"})}
        << QStringList{"1: Lei do Orçamento não pode ser vazia)"};
    QTest::newRow("ALTERACAO_LOA M 02")
        << "ALTERACAO_LOA" << "M" << "02" << "1" << true
        << QStringList{row({"2012", "03", "001", "02002", "3", "1", "90", "11", "00", "10", "301", "0003", "05/02/2012", "00077/2011", "00090/2012", "4", "1",
                            "300.00"})}
        << QStringList{"1: " + lawMissing.arg("00077/2011")};

    QTest::newRow("AUTORIZACAO_ABERTURA_CREDITO M 03") << "AUTORIZACAO_ABERTURA_CREDITO" << "M" << "03" << "1" << true
                                                       << QStringList{row({"00012/2011", "2", "5000.00"})} << QStringList{};
    QTest::newRow("AUTORIZACAO_ABERTURA_CREDITO M 02") << "AUTORIZACAO_ABERTURA_CREDITO" << "M" << "02" << "1" << true << QStringList{}
                                                       << QStringList{};

    // Each level of the revenue code the court lists, codes padded to ten
    // digits (1.1.1 is 1.1.1.0.00.00.00); deductions "9999" left out.
    QTest::newRow("PREVISAO_RECEITA O")
        << "PREVISAO_RECEITA" << "O" << "" << "1" << true
        << QStringList{row({"1.0.0.0.00.00.00", "00", "42100.00", "1"}), row({"1.1.0.0.00.00.00", "00", "18000.00", "1"}),
                       row({"1.1.1.0.00.00.00", "00", "18000.00", "1"}), row({"1.1.1.2.00.00.00", "00", "18000.00", "1"}),
                       row({"1.1.1.2.02.00.00", "00", "12000.00", "1"}), row({"1.1.1.2.04.00.00", "00", "6000.00", "1"}),
                       row({"1.7.2.1.01.02.00", "00", "24000.00", "1"})}
        << QStringList{};
    // Mensal: the month's forecast at every level; a negative one is type 3.
    QTest::newRow("PREVISAO_RECEITA M 03")
        << "PREVISAO_RECEITA" << "M" << "03" << "1" << true
        << QStringList{row({"1.0.0.0.00.00.00", "03", "2960.00", "2"}), row({"1.1.0.0.00.00.00", "03", "950.00", "2"}),
                       row({"1.1.1.0.00.00.00", "03", "950.00", "2"}), row({"1.1.1.2.00.00.00", "03", "950.00", "2"}),
                       row({"1.1.1.2.02.00.00", "03", "1000.00", "2"}), row({"1.1.1.2.04.00.00", "03", "-50.00", "3"}),
                       row({"1.7.2.1.01.02.00", "03", "2000.00", "2"})}
        << QStringList{};
    QTest::newRow("PREVISAO_RECEITA O entidade 2") << "PREVISAO_RECEITA" << "O" << "" << "2" << true << QStringList{} << QStringList{};
}

void TstPlanningLayouts::layout()
{
    QFETCH(QString, exporter);
    QFETCH(QString, kind);
    QFETCH(QString, mes);
    QFETCH(QString, entidade);
    QFETCH(bool, ordered);
    QFETCH(QStringList, rows);
    QFETCH(QStringList, log);

    const Kind k = kindFromCode(kind);
    // The PDFs of this law and decree lie in the folder (in lower case).
    h->touch(Kind::CargaInicial, QStringLiteral("lei_201299_00003.pdf"));
    h->touch(Kind::Mensal, QStringLiteral("DECR_201203_00002.PDF"));
    const LayoutRun r = h->run(exporter, k, mes, entidade);
    QVERIFY(r.written);
    // Each %folder% placeholder is swapped for that delivery's folder path, ending in a separator,
    // so expected logs can name full file paths.
    for (QString &line : log)
        for (Kind each : allKinds())
            line.replace(u'%' + delivery(each).folder + u'%', out(each, QString()));

    QStringList gotLog;
    // Law PDF notices are left out here so the expected logs hold only other messages. Decree PDF
    // messages are kept, because their text does not contain " referente a Lei ".
    for (const LogRow &l : r.log)
        if (!l.descricao.startsWith(QLatin1String("Arquivo ")) || !l.descricao.contains(QLatin1String(" referente a Lei ")))
            gotLog << QString::number(l.registro) + QStringLiteral(": ") + l.descricao; // law PDF notices: lawPdfIsANotice
    if (ordered) {
        QCOMPARE(r.rows(), rows);
        QCOMPARE(gotLog, log);
    } else {
        QCOMPARE(sorted(r.rows()), sorted(rows));
        QCOMPARE(sorted(gotLog), sorted(log));
    }
}

void TstPlanningLayouts::lawPdfIsANotice()
{
    h->touch(Kind::CargaInicial, QStringLiteral("lei_201299_00003.pdf"));
    const LayoutRun r = h->run(QStringLiteral("LEI"), Kind::CargaInicial);
    const QString text = QStringLiteral("Arquivo %1 referente a Lei n.º   %2 não encontrado");
    // Records 2, 4 and 5 lack their PDFs. Record 1 has no PDF name and record 3's PDF was touched
    // in lower case, so neither logs.
    QCOMPARE(r.messages(), (QStringList{"2: " + text.arg(out(Kind::CargaInicial, "LEI_201299_00002.PDF"), "00012/2011"),
                                        "4: " + text.arg(out(Kind::CargaInicial, "LEI_201299_00004.PDF"), "00030/2011"),
                                        "5: " + text.arg(out(Kind::CargaInicial, "LEI_201299_00005.PDF"), "00058/2011")}));
    for (const LogRow &l : r.log)
        QVERIFY(l.resolver.isEmpty());
    // Notices leave the file's success image and the run's success.
    QCOMPARE(r.file.image, FileImage::Sucesso);
    QVERIFY(!r.errorGeral);
}

void TstPlanningLayouts::decreePdfIsAnError()
{
    // The decree of the initial load has no PDF in the folder. Unlike the law notices, this marks
    // the file ComErros and sets the run's general error.
    const LayoutRun r = h->run(QStringLiteral("DECRETO"), Kind::CargaInicial);
    QCOMPARE(r.log.size(), 1);
    QVERIFY(r.log.first().resolver.isEmpty());
    QCOMPARE(r.log.first().arquivo, QStringLiteral("Decreto"));
    QCOMPARE(r.file.image, FileImage::ComErros);
    QVERIFY(r.errorGeral);
}

void TstPlanningLayouts::ldoKeepsZeroTargetsWhenAsked()
{
    // With LDO_ZERO set to S, action 3, whose targets are zero, is kept as a 0.00 row. The flag is
    // reset right after the run so the LDO rows of layout() stay as expected.
    h->testDb().exec(QStringLiteral("UPDATE PPA_PARAMETRO SET LDO_ZERO = 'S'"));
    const LayoutRun r = h->run(QStringLiteral("LDO"), Kind::Orcamento);
    h->testDb().exec(QStringLiteral("UPDATE PPA_PARAMETRO SET LDO_ZERO = 'N'"));
    QCOMPARE(r.rows(), (QStringList{row({"0001", "04", "122", "02001", "170.00", "13.00", "00030/2011"}),
                                    row({"0001", "04", "122", "02004", "10.00", "1.00", "00030/2011"}),
                                    row({"0003", "10", "301", "02002", "0.00", "0.00", "00030/2011"})}));
}

void TstPlanningLayouts::pccsIsWrittenOnlyWhenEmptyFilesAreAsked()
{
    // Without files without rows, nothing is written. The image still records SemRegistros.
    LayoutRun r = h->run(QStringLiteral("LEI_ALTERACAO_PCCS"), h->state(Kind::Mensal, QStringLiteral("03")), false);
    QVERIFY(!r.written);
    QCOMPARE(r.file.image, FileImage::SemRegistros);
    // The initial load always writes this layout, even with zero rows.
    r = h->run(QStringLiteral("LEI_ALTERACAO_PCCS"), Kind::CargaInicial);
    QVERIFY(r.written);
    QCOMPARE(r.table.rowCount(), 0);
    QStringList names;
    // The written table keeps the full field list even with no rows. Integer fields are marked i4
    // and the others carry their width.
    for (const PacketField &f : r.table.fields())
        names << f.name + (f.type == FieldType::Integer ? QStringLiteral(":i4") : QStringLiteral(":%1").arg(f.width));
    QCOMPARE(names, (QStringList{"Lei_Numero:10", "LAPCCS_QtdeCargosRemuneracao:i4", "LAPCCS_TipoReajusteRemuneracao:i4",
                                 "LAPCCS_QtdeCargosNomenclatura:i4", "LAPCCS_QtdeCargosExtintos:i4", "LAPCCS_QtdeCargosCriados:i4",
                                 "LAPCCS_QtdeCargosDiminuiVaga:i4", "LAPCCS_QtdeCargosAumentaVaga:i4"}));
}

QTEST_GUILESS_MAIN(TstPlanningLayouts)
#include "tst_planninglayouts.moc"
