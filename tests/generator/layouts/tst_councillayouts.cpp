// Council, pension, internal-control and responsible-person layouts over
// their fixture municipality: rows written (after the formatter, in field
// order), rows logged, the conditions of each kind of delivery, the entity
// filter and the documents expected beside the delivery.

#include "layoutharness.h"

#include "core/errors.h"
#include "generator/layoutregistry.h"

#include <QTest>

using namespace xrbqj;
using namespace xrbqj::test;
using namespace xrbqj::generator;

namespace {

// Formats a law-missing error with its record prefix. For example, lawMissing(1, "00012/2011")
// gives "1: Lei de não cadastrada na tabela de Leis (Lei:00012/2011)".
QString lawMissing(int record, const QString &law)
{
    return QStringLiteral("%1: Lei de não cadastrada na tabela de Leis (Lei:%2)").arg(record).arg(law);
}

// A notice asking for the members' document. There is one per member row, all naming the
// delivery's single members PDF.
QString memberNotice(int record, const QString &name)
{
    return QStringLiteral("%1: Indicativo: Crie ou altere Arquivo %2 confome solicitado pelo Norva").arg(record).arg(name);
}

// A notice that a meeting's minutes file is absent from the delivery folder. Unlike textMissing,
// the path is not included, only the name.
QString meetingNotice(int record, const QString &name)
{
    return QStringLiteral("%1: Indicativo: Arquivo %2 não encontrado").arg(record).arg(name);
}

} // namespace

// The tests share one LayoutHarness. Because QTest runs slots in declaration order, layout sees
// none of the files touched later by documentsLieBesideTheDelivery.
class TstCouncilLayouts : public QObject
{
    Q_OBJECT

private slots:
    // Creates the harness only. Unlike the contract tests, it touches no file, so every document
    // expected in layout is reported missing.
    void initTestCase();
    void layout_data();
    // Runs each data row and checks the rows, the log, errorGeral and the file image.
    void layout();
    void namesFollowTheExporter_data();
    // Checks, for each exporter, the XML file name and the table and log names derived from it.
    void namesFollowTheExporter();
    // Places some documents in the March folder and checks which messages disappear.
    void documentsLieBesideTheDelivery();
    // Checks the resolver text of members, of council laws and of internal-control rules.
    void councilNamesWhereToFix();
    // Checks that a member document number which cannot be written as a number ends the run.
    void memberDocumentMustBeANumber();

private:
    // "Arquivo <path> referente ao texto ... não encontrado (...)" of a rule or plan.
    QString textMissing(int record, Kind kind, const QString &mes, const QString &name, const QString &subject) const;

    // Null until initTestCase, then owned here and shared by every slot.
    std::unique_ptr<LayoutHarness> h;
};

void TstCouncilLayouts::initTestCase()
{
    // No document is touched here, so missing-document messages appear in every layout case.
    h = std::make_unique<LayoutHarness>();
}

// The path comes from the harness state for the given kind and month, so initial-load cases pass
// an empty month. The "Normas" wording is expected for plan rows too; only the subject changes.
QString TstCouncilLayouts::textMissing(int record, Kind kind, const QString &mes, const QString &name, const QString &subject) const
{
    // The two-argument arg fills %2 and %3 in one pass, so a '%' in the path is never substituted
    // again.
    return QStringLiteral("%1: Arquivo %2 referente ao texto de Controle Interno Normas não encontrado (%3)")
        .arg(record)
        .arg(h->state(kind, mes).outputPath(name), subject);
}

void TstCouncilLayouts::layout_data()
{
    // layout() fetches the columns in this order, and each newRow below must supply values of
    // matching types in the same order.
    QTest::addColumn<QString>("exporter");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("mes");
    QTest::addColumn<QString>("entidade");
    QTest::addColumn<bool>("ordered"); // false: a join leaves the order to the database
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QStringList>("log");
    QTest::addColumn<bool>("errors"); // notices leave the run without errors

    // Councils started before the year go with the initial load, the others
    // in their month; the law must be the row's entity's.
    QTest::newRow("CONSELHO_MUNICIPAL C") << "CONSELHO_MUNICIPAL" << "C" << "" << "1" << true
                                          << QStringList{row({"01", "01", "10/05/2010", "00030/2009"})} << QStringList{} << false;
    // An entity with no council before the year gives no rows and no log. layout() then expects
    // the SemRegistros image.
    QTest::newRow("CONSELHO_MUNICIPAL C entidade 2") << "CONSELHO_MUNICIPAL" << "C" << "" << "2" << true << QStringList{} << QStringList{}
                                                     << false;
    // The law is not registered for this entity, so the error sets errors to true and the image
    // becomes ComErros.
    QTest::newRow("CONSELHO_MUNICIPAL M 03") << "CONSELHO_MUNICIPAL" << "M" << "03" << "1" << true
                                             << QStringList{row({"04", "04", "15/03/2012", "00012/2011"})}
                                             << QStringList{lawMissing(1, "00012/2011")} << true;
    // Entity 2's council has its own missing law, and its record prefix is 1 because numbering
    // follows this run's rows.
    QTest::newRow("CONSELHO_MUNICIPAL M 03 entidade 2")
        << "CONSELHO_MUNICIPAL" << "M" << "03" << "2" << true << QStringList{row({"16", "02", "20/03/2012", "00000/2012"})}
        << QStringList{lawMissing(1, "00000/2012")} << true;
    // Entity "0" selects both entities' councils. The log prefixes 1 and 2 follow the row order,
    // which is why this case stays ordered.
    QTest::newRow("CONSELHO_MUNICIPAL M 03 todas") << "CONSELHO_MUNICIPAL" << "M" << "03" << "0" << true
                                                   << QStringList{row({"04", "04", "15/03/2012", "00012/2011"}),
                                                                  row({"16", "02", "20/03/2012", "00000/2012"})}
                                                   << QStringList{lawMissing(1, "00012/2011"), lawMissing(2, "00000/2012")} << true;
    // A council started on 01/01/2012 falls within the year, so it goes with month 01 rather than
    // the initial load.
    QTest::newRow("CONSELHO_MUNICIPAL M 01") << "CONSELHO_MUNICIPAL" << "M" << "01" << "1" << true
                                             << QStringList{row({"07", "03", "01/01/2012", "00040/2012"})} << QStringList{} << false;

    // Members go with their council; one document per delivery lists them all.
    const QString c99 = QStringLiteral("MCMUNIC_201299_00099.PDF");
    // Both entities' March rows name this same document: one members PDF per delivery, whatever
    // the council or entity.
    const QString c03 = QStringLiteral("MCMUNIC_201203_00003.PDF");
    // Two members of the initial-load council each log a notice for c99. Notices alone keep errors
    // false.
    QTest::newRow("MEMBRO_CONSELHO_MUNICIPAL C")
        << "MEMBRO_CONSELHO_MUNICIPAL" << "C" << "" << "1" << true
        << QStringList{row({"01", "01", "10/05/2010", "00000000123/2010", "529.982.247-25", "MARIA APARECIDA SOUZA", "3", "31/12/2013",
                            "PAIS DE ALUNOS", "1", "20/05/2010", c99}),
                       row({"01", "01", "10/05/2010", "00000000045/2010", "111.444.777-35", "JOSE CARLOS LIMA", "1", "", "PROFESSORES", "2",
                            "01/03/2012", c99})}
        << QStringList{memberNotice(1, c99), memberNotice(2, c99)} << false;
    // Both March members belong to council 04, and both rows name c03.
    QTest::newRow("MEMBRO_CONSELHO_MUNICIPAL M 03")
        << "MEMBRO_CONSELHO_MUNICIPAL" << "M" << "03" << "1" << true
        << QStringList{row({"04", "04", "15/03/2012", "00000000007/2012", "390.533.447-05", "ANA PAULA ROCHA", "2", "15/03/2014",
                            "USUARIOS DO SUS", "2", "16/03/2012", c03}),
                       row({"04", "04", "15/03/2012", "00000000008/2012", "123.456.789-09", "PEDRO HENRIQUE DIAS", "1", "15/03/2014",
                            "SECRETARIA DE SAUDE", "1", "16/03/2012", c03})}
        << QStringList{memberNotice(1, c03), memberNotice(2, c03)} << false;
    // Entity 2's single member also names c03, with record prefix 1.
    QTest::newRow("MEMBRO_CONSELHO_MUNICIPAL M 03 entidade 2")
        << "MEMBRO_CONSELHO_MUNICIPAL" << "M" << "03" << "2" << true
        << QStringList{row({"16", "02", "20/03/2012", "00000000009/2012", "987.654.321-00", "LUCIA MENDES", "3", "20/03/2014", "VEREADORES", "2",
                            "21/03/2012", c03})}
        << QStringList{memberNotice(1, c03)} << false;
    // No member in April gives an empty file: no rows, no log and the SemRegistros image.
    QTest::newRow("MEMBRO_CONSELHO_MUNICIPAL M 04") << "MEMBRO_CONSELHO_MUNICIPAL" << "M" << "04" << "1" << true << QStringList{}
                                                    << QStringList{} << false;

    // Meetings of the month, their minutes numbered in query order.
    QTest::newRow("REUNIAO_CONSELHO_MUNICIPAL M 03")
        << "REUNIAO_CONSELHO_MUNICIPAL" << "M" << "03" << "1" << true
        << QStringList{row({"01", "01", "10/05/2010", "05/03/2012", "2", "RCMUNIC_201203_00001.PDF"}),
                       row({"04", "04", "15/03/2012", "20/03/2012", "1", "RCMUNIC_201203_00002.PDF"}),
                       row({"01", "01", "10/05/2010", "26/03/2012", "2", "RCMUNIC_201203_00003.PDF"})}
        << QStringList{meetingNotice(1, "RCMUNIC_201203_00001.PDF"), meetingNotice(2, "RCMUNIC_201203_00002.PDF"),
                       meetingNotice(3, "RCMUNIC_201203_00003.PDF")}
        << false;
    // The minutes number restarts for this run, so entity 2's only meeting gets 00001 although
    // entity 1's March run also has one.
    QTest::newRow("REUNIAO_CONSELHO_MUNICIPAL M 03 entidade 2")
        << "REUNIAO_CONSELHO_MUNICIPAL" << "M" << "03" << "2" << true
        << QStringList{row({"16", "02", "20/03/2012", "28/03/2012", "1", "RCMUNIC_201203_00001.PDF"})}
        << QStringList{meetingNotice(1, "RCMUNIC_201203_00001.PDF")} << false;

    // Pension: benefits and rates only in January; the rest by the month item.
    QTest::newRow("PREVIDENCIA_BENEFICIO M 01") << "PREVIDENCIA_BENEFICIO" << "M" << "01" << "1" << true
                                                << QStringList{row({"01", "00030/2009"}), row({"41", "00012/2011"})}
                                                << QStringList{lawMissing(2, "00012/2011")} << true;
    // The law 00012/2011 is reported missing for entity 1's second row but not here. The check
    // depends on the row's entity.
    QTest::newRow("PREVIDENCIA_BENEFICIO M 01 entidade 2") << "PREVIDENCIA_BENEFICIO" << "M" << "01" << "2" << true
                                                           << QStringList{row({"02", "00012/2011"})} << QStringList{} << false;
    // March sends no benefit, so the same layout that had rows in January writes an empty file.
    QTest::newRow("PREVIDENCIA_BENEFICIO M 03") << "PREVIDENCIA_BENEFICIO" << "M" << "03" << "1" << true << QStringList{} << QStringList{}
                                                << false;
    // Rates go only in January. The February case right after it writes nothing.
    QTest::newRow("PREVIDENCIA_CONTRIBUICAO M 01") << "PREVIDENCIA_CONTRIBUICAO" << "M" << "01" << "1" << true
                                                   << QStringList{row({"1", "00030/2009", "11.00"}), row({"2", "00030/2009", "11.50"})}
                                                   << QStringList{} << false;
    QTest::newRow("PREVIDENCIA_CONTRIBUICAO M 02") << "PREVIDENCIA_CONTRIBUICAO" << "M" << "02" << "1" << true << QStringList{}
                                                   << QStringList{} << false;
    // Expenses follow the month item: March selects the two "03" rows, April the single "04" row.
    QTest::newRow("PREVIDENCIA_DESPESA_REALIZADA M 03") << "PREVIDENCIA_DESPESA_REALIZADA" << "M" << "03" << "1" << true
                                                        << QStringList{row({"03", "03", "1500.75"}), row({"10", "03", "200.00"})}
                                                        << QStringList{} << false;
    QTest::newRow("PREVIDENCIA_DESPESA_REALIZADA M 04") << "PREVIDENCIA_DESPESA_REALIZADA" << "M" << "04" << "1" << true
                                                        << QStringList{row({"01", "04", "300.00"})} << QStringList{} << false;
    // A single insured-payroll row for March, with no check logged.
    QTest::newRow("PREVIDENCIA_FOLHA_SEGURADO M 03") << "PREVIDENCIA_FOLHA_SEGURADO" << "M" << "03" << "1" << true
                                                     << QStringList{row({"0001001", "3", "1", "03", "45000.00"})} << QStringList{} << false;
    // March's resource origin for entity 1. Entity 2 has none, which the next case shows.
    QTest::newRow("PREVIDENCIA_ORIGEM_RECURSO M 03") << "PREVIDENCIA_ORIGEM_RECURSO" << "M" << "03" << "1" << true
                                                     << QStringList{row({"0001001", "3", "2", "10/03/2012", "03", "9000.40"})}
                                                     << QStringList{} << false;
    // Nothing for entity 2 in March: an empty file with the SemRegistros image.
    QTest::newRow("PREVIDENCIA_ORIGEM_RECURSO M 03 entidade 2") << "PREVIDENCIA_ORIGEM_RECURSO" << "M" << "03" << "2" << true
                                                                << QStringList{} << QStringList{} << false;

    // Remuneration by month and year ("99" the initial load); a law kept
    // empty goes empty and unchecked.
    QTest::newRow("REMUNERACAO_RESPONSAVEL C") << "REMUNERACAO_RESPONSAVEL" << "C" << "" << "1" << true
                                               << QStringList{row({"00030/2009", "01", "01/05/2009", "15000.00"})} << QStringList{} << false;
    // The law of this month's remuneration is not registered, so the run has errors.
    QTest::newRow("REMUNERACAO_RESPONSAVEL M 03") << "REMUNERACAO_RESPONSAVEL" << "M" << "03" << "1" << true
                                                  << QStringList{row({"00012/2011", "02", "01/03/2012", "8000.50"})}
                                                  << QStringList{lawMissing(1, "00012/2011")} << true;
    // The empty law field is written as "" and raises no law-missing line.
    QTest::newRow("REMUNERACAO_RESPONSAVEL M 04") << "REMUNERACAO_RESPONSAVEL" << "M" << "04" << "1" << true
                                                  << QStringList{row({"", "03", "01/04/2012", "9000.00"})} << QStringList{} << false;

    // Rules registered up to 1 January go with the initial load, and those of
    // January again in January; the texts are missing, an error.
    QTest::newRow("CONTROLE_INTERNO_NORMAS C")
        << "CONTROLE_INTERNO_NORMAS" << "C" << "" << "1" << true
        << QStringList{row({"SCI-000007", "4", "NORMAS DE LICITACAO", "CIN_201299_00007.PDF"})}
        << QStringList{textMissing(1, Kind::CargaInicial, {}, "CIN_201299_00007.PDF", "Controle Interno Normas n.º SCI-000007")} << true;
    // Entity 2's initial-load rule has its own number and document. Its text is missing as well,
    // so it is also an error.
    QTest::newRow("CONTROLE_INTERNO_NORMAS C entidade 2")
        << "CONTROLE_INTERNO_NORMAS" << "C" << "" << "2" << true
        << QStringList{row({"SCI-000009", "1", "PLANEJAMENTO", "CIN_201299_00009.PDF"})}
        << QStringList{textMissing(1, Kind::CargaInicial, {}, "CIN_201299_00009.PDF", "Controle Interno Normas n.º SCI-000009")} << true;
    // In January, rule SCI-000007 is sent again, with a document name carrying month 01 instead of
    // 99.
    QTest::newRow("CONTROLE_INTERNO_NORMAS M 01")
        << "CONTROLE_INTERNO_NORMAS" << "M" << "01" << "1" << true
        << QStringList{row({"SCI-000007", "4", "NORMAS DE LICITACAO", "CIN_201201_00007.PDF"})}
        << QStringList{textMissing(1, Kind::Mensal, "01", "CIN_201201_00007.PDF", "Controle Interno Normas n.º SCI-000007")} << true;
    // March's rule SCI-000008 expects the same document that documentsLieBesideTheDelivery later
    // touches.
    QTest::newRow("CONTROLE_INTERNO_NORMAS M 03")
        << "CONTROLE_INTERNO_NORMAS" << "M" << "03" << "1" << true
        << QStringList{row({"SCI-000008", "2", "ROTINAS CONTABEIS", "CIN_201203_00008.PDF"})}
        << QStringList{textMissing(1, Kind::Mensal, "03", "CIN_201203_00008.PDF", "Controle Interno Normas n.º SCI-000008")} << true;
    // The plan's subject is "Controle Interno Plano n.º 4", yet the message keeps the "Normas"
    // wording, as textMissing always writes.
    QTest::newRow("CONTROLE_INTERNO_PLANO C")
        << "CONTROLE_INTERNO_PLANO" << "C" << "" << "1" << true << QStringList{row({"4", "99", "10.00", "CIP_201299_004.PDF"})}
        << QStringList{textMissing(1, Kind::CargaInicial, {}, "CIP_201299_004.PDF", "Controle Interno Plano n.º 4")} << true;
    // Entity 2's March plan expects CIP_201203_003.PDF. The CIP_201203_004.PDF touched later is a
    // different file.
    QTest::newRow("CONTROLE_INTERNO_PLANO M 03 entidade 2")
        << "CONTROLE_INTERNO_PLANO" << "M" << "03" << "2" << true << QStringList{row({"3", "03", "100.00", "CIP_201203_003.PDF"})}
        << QStringList{textMissing(1, Kind::Mensal, "03", "CIP_201203_003.PDF", "Controle Interno Plano n.º 3")} << true;
    // An instituted system carries its organ and law. The law here is found, so nothing is logged.
    QTest::newRow("CONTROLE_INTERNO_SCI C") << "CONTROLE_INTERNO_SCI" << "C" << "" << "1" << true
                                            << QStringList{row({"99", "S", "1", "00030/2009"})} << QStringList{} << false;
    // Not instituted: no organ and no law, nothing to check.
    QTest::newRow("CONTROLE_INTERNO_SCI C entidade 2") << "CONTROLE_INTERNO_SCI" << "C" << "" << "2" << true
                                                       << QStringList{row({"99", "N", "", ""})} << QStringList{} << false;
    // The same layout in March logs the unregistered law, so errors is true.
    QTest::newRow("CONTROLE_INTERNO_SCI M 03") << "CONTROLE_INTERNO_SCI" << "M" << "03" << "1" << true
                                               << QStringList{row({"03", "S", "2", "00012/2011"})}
                                               << QStringList{lawMissing(1, "00012/2011")} << true;

    // Responsible persons of every entity, by their periods of the month.
    const QString ana = row({"M001", "1234567 SSP/GO", "S", "CARLOS COSTA", "111.444.777-35", "JOAO SILVA", "MARIA SILVA", "RUA 10, 100",
                             "QD 5 LT 3", "CENTRO", "76600-000", "(64)3321-1000", "(64)99999-0001", "ana@municipio.go.gov.br"});
    // The same responsible-person row is expected for entity 1 and, on the next line, for entity
    // 2.
    QTest::newRow("RESPONSAVEL M 03") << "RESPONSAVEL" << "M" << "03" << "1" << true << QStringList{ana} << QStringList{} << false;
    QTest::newRow("RESPONSAVEL M 03 entidade 2") << "RESPONSAVEL" << "M" << "03" << "2" << true << QStringList{ana} << QStringList{} << false;
    // A responsible person with optional fields left empty still produces a row and no log.
    QTest::newRow("RESPONSAVEL M 04")
        << "RESPONSAVEL" << "M" << "04" << "1" << true
        << QStringList{row({"M002", "7654321 SSP/GO", "N", "", "", "PAULO ALVES", "RITA ALVES", "AV GOIAS, 20", "", "SETOR SUL", "76600-100", "",
                            "", ""})}
        << QStringList{} << false;
    // Entity "2" with two periods in March: one from 01/03/2012 marked "S" and one on 31/03/2012
    // marked "N".
    QTest::newRow("RESPONSAVEL_PERIODO_ATIVIDADE M 03")
        << "RESPONSAVEL_PERIODO_ATIVIDADE" << "M" << "03" << "2" << true
        << QStringList{row({"M001", "03", "1", "01/03/2012", "02", "S"}), row({"M001", "03", "2", "31/03/2012", "02", "N"})} << QStringList{}
        << false;
    // Both sides are sorted before comparison, so the order the query returns does not matter.
    QTest::newRow("RESPONSAVEL_SALDO_DIVIDA M 03")
        << "RESPONSAVEL_SALDO_DIVIDA" << "M" << "03" << "1" << false
        << QStringList{row({"M001", "03", "1", "01/03/2012", "02", "1", "10/03/2012", "FINANCIAMENTO IMOBILIARIO", "120000.00"}),
                       row({"M002", "04", "1", "02/04/2012", "01", "2", "20/03/2012", "EMPRESTIMO CONSIGNADO", "15000.30"})}
        << QStringList{} << false;
    // A declaration goes with its period's month; one without a seller in
    // the accounting system is not sent.
    QTest::newRow("RESPONSAVEL_DECLARACAO_BEM M 03")
        << "RESPONSAVEL_DECLARACAO_BEM" << "M" << "03" << "1" << true
        << QStringList{row({"M001", "03", "1", "01/03/2012", "02", "3", "02/03/2012", "1", "LOTE URBANO", "777", "", "", "10/02/2009",
                            "11.222.333/0001-81", "30000.00"})}
        << QStringList{} << false;
    // April's declaration goes with its period's month, 04, even though its date is 10/05/2012.
    QTest::newRow("RESPONSAVEL_DECLARACAO_BEM M 04")
        << "RESPONSAVEL_DECLARACAO_BEM" << "M" << "04" << "1" << true
        << QStringList{row({"M002", "04", "1", "02/04/2012", "01", "1", "10/05/2012", "1", "CASA RESIDENCIAL", "12345", "CARTORIO DO 1 OFICIO",
                            "RUA 1, 1", "01/08/2010", "11.222.333/0001-81", "250000.00"})}
        << QStringList{} << false;
    // Nothing is declared for May, so the file is empty.
    QTest::newRow("RESPONSAVEL_DECLARACAO_BEM M 05") << "RESPONSAVEL_DECLARACAO_BEM" << "M" << "05" << "1" << true << QStringList{}
                                                     << QStringList{} << false;
}

void TstCouncilLayouts::layout()
{
    // The QFETCH names and types must match the columns declared in layout_data, including errors.
    QFETCH(QString, exporter);
    QFETCH(QString, kind);
    QFETCH(QString, mes);
    QFETCH(QString, entidade);
    QFETCH(bool, ordered);
    QFETCH(QStringList, rows);
    QFETCH(QStringList, log);
    QFETCH(bool, errors);

    // The run uses the shared harness state as it stands after initTestCase.
    const LayoutRun run = h->run(exporter, kindFromCode(kind), mes, entidade);
    QVERIFY(run.written);
    // When order is open, both sides are sorted, so only the sets of rows and messages are
    // compared.
    if (ordered) {
        QCOMPARE(run.rows(), rows);
        QCOMPARE(run.messages(), log);
    } else {
        QCOMPARE(sorted(run.rows()), sorted(rows));
        QCOMPARE(sorted(run.messages()), sorted(log));
    }
    QCOMPARE(run.errorGeral, errors);
    // The image is chosen from the expected rows and errors. For example, "CONTROLE_INTERNO_SCI C
    // entidade 2" has one row and no errors, which gives Sucesso.
    QCOMPARE(run.file.image, rows.isEmpty() ? FileImage::SemRegistros : errors ? FileImage::ComErros : FileImage::Sucesso);
}

void TstCouncilLayouts::namesFollowTheExporter_data()
{
    // Each row pairs an exporter name with its expected table name.
    QTest::addColumn<QString>("exporter");
    QTest::addColumn<QString>("table");
    // Each name becomes a data row, with the table name derived from it by mixedCase.
    for (const char *name : {"CONSELHO_MUNICIPAL", "MEMBRO_CONSELHO_MUNICIPAL", "REUNIAO_CONSELHO_MUNICIPAL", "PREVIDENCIA_BENEFICIO",
                             "PREVIDENCIA_CONTRIBUICAO", "PREVIDENCIA_DESPESA_REALIZADA", "PREVIDENCIA_FOLHA_SEGURADO",
                             "PREVIDENCIA_ORIGEM_RECURSO", "REMUNERACAO_RESPONSAVEL", "CONTROLE_INTERNO_NORMAS", "CONTROLE_INTERNO_PLANO",
                             "CONTROLE_INTERNO_SCI", "RESPONSAVEL", "RESPONSAVEL_PERIODO_ATIVIDADE", "RESPONSAVEL_SALDO_DIVIDA",
                             "RESPONSAVEL_DECLARACAO_BEM"})
        QTest::newRow(name) << QString::fromLatin1(name) << mixedCase(QString::fromLatin1(name));
}

void TstCouncilLayouts::namesFollowTheExporter()
{
    QFETCH(QString, exporter);
    QFETCH(QString, table);
    // QVERIFY stops the test before spec is dereferenced if findLayout finds no layout.
    const auto spec = findLayout(exporter);
    QVERIFY(spec);
    // The XML file name is always the exporter name plus ".XML".
    QCOMPARE(spec->fileName(), exporter + QStringLiteral(".XML"));
    QCOMPARE(spec->tableName(), table);
    // The log name must equal the table name for each of these layouts.
    QCOMPARE(spec->logName(), table);
}

void TstCouncilLayouts::documentsLieBesideTheDelivery()
{
    // The user placed some of the documents in the delivery's folder, one
    // of them in lower case.
    h->touch(Kind::Mensal, QStringLiteral("rcmunic_201203_00002.pdf"));
    // The folder's documents are looked up whatever their case, as the lower-case minutes name,
    // which clears meeting 2's notice, shows.
    h->touch(Kind::Mensal, QStringLiteral("MCMUNIC_201203_00003.PDF"));
    h->touch(Kind::Mensal, QStringLiteral("CIN_201203_00008.PDF"));
    h->touch(Kind::Mensal, QStringLiteral("CIP_201203_004.PDF"));

    // Only meetings 1 and 3 still lack their minutes, so their notices keep record prefixes 1 and
    // 3.
    const LayoutRun meetings = h->run(QStringLiteral("REUNIAO_CONSELHO_MUNICIPAL"), Kind::Mensal, QStringLiteral("03"));
    QCOMPARE(meetings.messages(), (QStringList{meetingNotice(1, QStringLiteral("RCMUNIC_201203_00001.PDF")),
                                               meetingNotice(3, QStringLiteral("RCMUNIC_201203_00003.PDF"))}));
    // With the members document present, neither member logs a notice.
    QVERIFY(h->run(QStringLiteral("MEMBRO_CONSELHO_MUNICIPAL"), Kind::Mensal, QStringLiteral("03")).log.isEmpty());
    // The March rule's text is found, so the error from the layout case disappears.
    QVERIFY(h->run(QStringLiteral("CONTROLE_INTERNO_NORMAS"), Kind::Mensal, QStringLiteral("03")).log.isEmpty());
    const LayoutRun plano = h->run(QStringLiteral("CONTROLE_INTERNO_PLANO"), Kind::Mensal, QStringLiteral("03"));
    QVERIFY(plano.log.isEmpty());
    QCOMPARE(plano.file.image, FileImage::Sucesso);
    // Another month's document is not this month's.
    QCOMPARE(h->run(QStringLiteral("CONTROLE_INTERNO_NORMAS"), Kind::Mensal, QStringLiteral("01")).log.size(), 1);
}

void TstCouncilLayouts::councilNamesWhereToFix()
{
    // This runs after documentsLieBesideTheDelivery, but the initial-load document c99 was never
    // touched, so both notices remain.
    const LayoutRun members = h->run(QStringLiteral("MEMBRO_CONSELHO_MUNICIPAL"), Kind::CargaInicial);
    QCOMPARE(members.log.size(), 2);
    // The resolver joins the council's type, nature and start date with no separator between the
    // labels.
    QCOMPARE(members.log.at(0).resolver,
             QStringLiteral("Tipo Conselho n.º 01Natureza Conselho n.º 01Data Inicio Conselho n.º 10/05/2010"));
    const LayoutRun council = h->run(QStringLiteral("CONSELHO_MUNICIPAL"), Kind::Mensal, QStringLiteral("03"));
    // Its first log line is the law-missing error, which points to the manual law entry.
    QCOMPARE(council.log.at(0).resolver, QStringLiteral("Módulo   XRB - QJ > Lançamento Manual > Lei "));
    const LayoutRun normas = h->run(QStringLiteral("CONTROLE_INTERNO_NORMAS"), Kind::CargaInicial);
    // The missing-text error of a rule names no place to resolve it.
    QCOMPARE(normas.log.at(0).resolver, QString());
}

void TstCouncilLayouts::memberDocumentMustBeANumber()
{
    // Typed outside the form: the act's number cannot be written, the run ends.
    h->testDb().exec(QStringLiteral("INSERT INTO XRBQJ_CONSMEMBRO (EMPRESA, TIPO_CONSELHO, NATUREZA, DATAINICIO, NUMDOCUMENTO, CPF) "
                                    "VALUES (1, '04-Saúde', '04-Deliberativo', '2012-03-15', '12A', '529.982.247-25')"));
    // The inserted row matches March's council 04. Writing its document number makes the run
    // throw.
    QVERIFY_THROWS_EXCEPTION(ConversionError, h->run(QStringLiteral("MEMBRO_CONSELHO_MUNICIPAL"), Kind::Mensal, QStringLiteral("03")));
    // Deletes the inserted row by its document number, so the fixture is as before for any later
    // run.
    h->testDb().exec(QStringLiteral("DELETE FROM XRBQJ_CONSMEMBRO WHERE NUMDOCUMENTO = '12A'"));
}

// Creates a core application without a GUI and runs the slots of TstCouncilLayouts.
QTEST_GUILESS_MAIN(TstCouncilLayouts)
#include "tst_councillayouts.moc"
