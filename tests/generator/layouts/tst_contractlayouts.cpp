// Contract, agreement and consortium layouts over a small municipality's
// March and initial load: rows written (after the formatter, in field
// order), rows logged, what each kind of delivery selects and the entity
// filter.

#include "layoutharness.h"

#include "core/errors.h"
#include "generator/layoutregistry.h"

#include <QTest>

using namespace xrbqj;
using namespace xrbqj::test;
using namespace xrbqj::generator;

namespace {

// A contract record of CONTRATO.XML: the fields that differ from row to row
// and then the common tail (modality, PDF, the three fields left empty).
QString contrato(const QStringList &head, const QString &pdf)
{
    // The PDF name and three N values are appended after the head, so each contract row ends with
    // its PDF and then three fields without value. The head must already end with the modality:
    // for example, vias ends with "01" and lixo with "09".
    return row(head + QStringList{pdf, N, N, N});
}

} // namespace

// A single LayoutHarness, built in initTestCase, serves every test function. Files it touches and
// database rows changed through it stay in place for the later functions, which QTest runs in
// declaration order.
class TstContractLayouts : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before layout_data and the other slots. This is where the shared harness is
    // created and where the March folder gets the one agreement text the expectations rely on.
    void initTestCase();
    // layout_data feeds layout one row per exporter, kind ("M" or "C"), month and entity. Each row
    // gives the expected XML rows, the expected log, and whether their order is fixed.
    void layout_data();
    void layout();
    // Checks the log fields of a contract notice, beyond its text: the log name and the place to
    // resolve it.
    void contractNoticeNamesTheFile();
    // Checks that each agreement or contractor log row points to the screen where the data can be
    // corrected.
    void agreementChecksNameWhereToFix();
    // Checks that an agreement number which cannot be converted to a number stops the run with a
    // ConversionError.
    void nonNumericAgreementNumberEndsTheRun();

private:
    // Builds the exact "not found" error for an agreement whose PDF text is missing from the
    // delivery folder. The month is always "03", and the path comes from the harness state of the
    // given kind.
    QString missingAgreementPdf(Kind kind, const QString &file, const QString &number) const;

    // Null until initTestCase. After that it is owned here and reused by every test function.
    std::unique_ptr<LayoutHarness> h;
};

void TstContractLayouts::initTestCase()
{
    // Built here rather than in the constructor, so the harness is set up once QTest starts the
    // run and lives until the object is destroyed.
    h = std::make_unique<LayoutHarness>();
    // The text of agreement 15 lies beside the March files, in lower case.
    h->touch(Kind::Mensal, QStringLiteral("conv_201203_00001.pdf"));
}

QString TstContractLayouts::missingAgreementPdf(Kind kind, const QString &file, const QString &number) const
{
    // The state is taken for the requested kind, so the initial-load messages embed that
    // delivery's output path. The expected text then matches wherever the harness places the
    // folders.
    const RunState s = h->state(kind, QStringLiteral("03"));
    // The agreement number closes the message. For example, "00000000016/2012" gives "... não
    // encontrado (Convênio n.º 00000000016/2012)".
    return QStringLiteral("Arquivo ") + s.outputPath(file) + QStringLiteral(" referente ao texto de Convênio não encontrado (Convênio n.º ")
         + number + QLatin1Char(')');
}

void TstContractLayouts::layout_data()
{
    // layout() fetches the columns in this order. Each newRow must stream values of these types in
    // this same order, or QTest fails the data row.
    QTest::addColumn<QString>("exporter");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("mes");
    QTest::addColumn<QString>("entidade");
    QTest::addColumn<bool>("ordered"); // false: the query leaves the order open
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QStringList>("log");

    // Every contract row is expected to produce this notice, naming its own PDF. layout() tells
    // notices from errors by their "Indicativo:" prefix.
    const auto notice = [](const QString &pdf) {
        return QStringLiteral("Indicativo: Crie ou altere Arquivo ") + pdf + QStringLiteral(" confome solicitado pelo Norva");
    };

    // March: each contract signed in the month, then each additive term of
    // them with its own number and nature and the contract's value; a term
    // that changes the value alone (2) carries no end.
    const QStringList vias{"MANUTENCAO DE VIAS URBANAS", "MARIA ADVOGADA", "", "0.00", "1", "120000.00", "", "", "00000000001/2012", "01"};
    // Log lines are prefixed with the 1-based record number. Record 2 logs its three empty-field
    // errors before its notice, so within a record the checks come before the notice. Records 1, 3
    // and 4 share contract 1's PDF.
    QTest::newRow("CONTRATOS M 03")
        << "CONTRATOS" << "M" << "03" << "1" << true
        << QStringList{contrato(QStringList{"00000000001/2012", "00000000000/2012", "1", "1", "05/03/2012", "31/12/2012"} + vias,
                                "CONT_201203_00001.PDF"),
                       contrato({"00000000002/2012", "00000000000/2012", N, "1", "20/03/2012", "00/00/0000", "", "", "", "0.00", "1", "500.00",
                                 "", "", "", "08"},
                                "CONT_201203_00002.PDF"),
                       contrato(QStringList{"00000000001/2012", "00000000001/2012", "1", "2", "05/03/2012", N} + vias, "CONT_201203_00001.PDF"),
                       contrato(QStringList{"00000000001/2012", "00000000002/2012", "1", "3", "05/03/2012", "30/06/2013"} + vias,
                                "CONT_201203_00001.PDF")}
        << QStringList{"1: " + notice("CONT_201203_00001.PDF"),
                       "2: Data de Vencimento do Contrato não pode ser vazia (Contrato: 00000000002/2012)",
                       "2: Objetivo do Contrato não pode ser vazio (Contrato: 00000000002/2012)",
                       "2: Nome do Responsável Juridico do Contrato não pode ser vazio (Contrato: 00000000002/2012)",
                       "2: " + notice("CONT_201203_00002.PDF"), "3: " + notice("CONT_201203_00001.PDF"),
                       "4: " + notice("CONT_201203_00001.PDF")};
    // Initial load: signed before the year and in force in it (0003/10 had
    // expired); the legal basis decides the modality (09).
    const QStringList lixo{"COLETA DE LIXO", "PEDRO COSTA", "", "0.00", "1", "300000.00", "", "", "00000000009/2011", "09"};
    // Initial-load PDF names use "99" in place of the month (CONT_201299_...). The contract and
    // both of its terms carry the same PDF name, so each of the three records logs the same
    // notice.
    QTest::newRow("CONTRATOS C")
        << "CONTRATOS" << "C" << "" << "1" << true
        << QStringList{contrato(QStringList{"00000000005/2011", "00000000000/2011", "2", "1", "01/06/2011", "30/06/2012"} + lixo,
                                "CONT_201299_00005.PDF"),
                       contrato(QStringList{"00000000005/2011", "00000000001/2012", "2", "4", "01/06/2011", "31/12/2012"} + lixo,
                                "CONT_201299_00005.PDF"),
                       contrato(QStringList{"00000000005/2011", "00000000002/2012", "2", "5", "01/06/2011", N} + lixo, "CONT_201299_00005.PDF")}
        << QStringList{"1: " + notice("CONT_201299_00005.PDF"), "2: " + notice("CONT_201299_00005.PDF"),
                       "3: " + notice("CONT_201299_00005.PDF")};
    // Entity "2" keeps only that entity's contract 4. None of entity 1's four March rows appear,
    // which shows the entity filter works on the row.
    QTest::newRow("CONTRATOS M 03 entidade 2")
        << "CONTRATOS" << "M" << "03" << "2" << true
        << QStringList{contrato({"00000000004/2012", "00000000000/2012", "1", "1", "15/03/2012", "15/09/2012", "SISTEMA DE SOM DO PLENARIO",
                                 "LUCIA MENDES", "", "0.00", "1", "8000.00", "", "", "00000000003/2012", "13"},
                                "CONT_201203_00004.PDF")}
        << QStringList{"1: " + notice("CONT_201203_00004.PDF")};
    // The contract signed on 10/02/2012 appears only in month 02. The March case above, with the
    // same entity, does not include it.
    QTest::newRow("CONTRATOS M 02") << "CONTRATOS" << "M" << "02" << "1" << true
                                    << QStringList{contrato({"00000000006/2012", "00000000000/2012", "1", "1", "10/02/2012", "31/12/2012",
                                                             "MATERIAL DE LIMPEZA", "JOSE SILVA", "", "0.00", "1", "9000.00", "", "", "", "06"},
                                                            "CONT_201202_00006.PDF")}
                                    << QStringList{"1: " + notice("CONT_201202_00006.PDF")};

    // Allocations cut from the organ-and-unit, programme and category codes.
    QTest::newRow("CONTRATO_DOTACAO M 03")
        << "CONTRATO_DOTACAO" << "M" << "03" << "1" << false
        << QStringList{row({"00000000001/2012", "00000000000/2012", "1", "02", "001", "15", "451", "0010", "01005", "4", "4", "90", "51", "00", "1",
                            "80000.00"}),
                       row({"00000000001/2012", "00000000000/2012", "1", "02", "001", "04", "122", "0002", "02001", "3", "3", "90", "39", "16", "1",
                            "0.00"})}
        << QStringList{};
    // Only one allocation row is expected, so an exact ordered comparison is safe here. Both
    // allocation cases expect an empty log.
    QTest::newRow("CONTRATO_DOTACAO C")
        << "CONTRATO_DOTACAO" << "C" << "" << "1" << true
        << QStringList{row({"00000000005/2011", "00000000000/2011", "2", "07", "002", "15", "452", "0011", "02030", "3", "3", "90", "39", "00", "1",
                            "300000.00"})}
        << QStringList{};

    // Published in the month; one without its vehicle.
    QTest::newRow("PUBLICACAO_CONTRATO M 03")
        << "PUBLICACAO_CONTRATO" << "M" << "03" << "1" << true
        << QStringList{row({"00000000001/2012", "00000000000/2012", "1", "10/03/2012", N, "DIARIO OFICIAL DO MUNICIPIO"}),
                       // A kind the contract lacks leaves the integer field without value.
                       row({"00000000002/2012", "00000000000/2012", N, "25/03/2012", N, ""})}
        << QStringList{"2: Veículo de Publicação do Contrato não pode informado (Contrato n.º 00000000002/2012)"};

    // Contractors of contracts and terms; one without its kind and CNPJ.
    QTest::newRow("CONTRATADO M 03")
        << "CONTRATADO" << "M" << "03" << "1" << true
        << QStringList{row({"00000000001/2012", "00000000000/2012", "1", "11.222.333/0001-81"}), row({"00000000002/2012", "00000000000/2012", N, ""}),
                       row({"00000000001/2012", "00000000001/2012", "1", "11.222.333/0001-81"}),
                       row({"00000000001/2012", "00000000002/2012", "1", "11.222.333/0001-81"})}
        << QStringList{"2: Tipo do Contrato n.º 00000000002/2012 não pode ser vazio", "2: CPF/CNPJ do Contratado (Código: 2) não pode ser vazio"};
    // The contractor is repeated for the contract and for each of its two terms, all with the same
    // CNPJ. This matches the three rows of the "CONTRATOS C" case.
    QTest::newRow("CONTRATADO C")
        << "CONTRATADO" << "C" << "" << "1" << true
        << QStringList{row({"00000000005/2011", "00000000000/2011", "2", "11.222.333/0001-81"}),
                       row({"00000000005/2011", "00000000001/2012", "2", "11.222.333/0001-81"}),
                       row({"00000000005/2011", "00000000002/2012", "2", "11.222.333/0001-81"})}
        << QStringList{};
    // The certificate layout's initial load also sends the expired contract.
    QTest::newRow("CONTRATADO_CERTIDAO C")
        << "CONTRATADO_CERTIDAO" << "C" << "" << "1" << false
        << QStringList{row({"00000000005/2011", "00000000000/2011", "2", "11.222.333/0001-81", N, N, N, N}),
                       row({"00000000003/2010", "00000000000/2010", "1", "45.997.418/0001-53", N, N, N, N}),
                       row({"00000000005/2011", "00000000001/2012", "2", "11.222.333/0001-81", N, N, N, N}),
                       row({"00000000005/2011", "00000000002/2012", "2", "11.222.333/0001-81", N, N, N, N})}
        << QStringList{};
    // Restricted to entity 2, the certificate layout sends only contract 4. The expired contract
    // of the initial-load case does not appear in this monthly delivery.
    QTest::newRow("CONTRATADO_CERTIDAO M 03 entidade 2")
        << "CONTRATADO_CERTIDAO" << "M" << "03" << "2" << true
        << QStringList{row({"00000000004/2012", "00000000000/2012", "1", "45.997.418/0001-53", N, N, N, N})} << QStringList{};

    // Agreements of March and the additive term launched in March: spheres
    // added up, no instalments without transfers, the law of another entity
    // missing, agreement 15's text beside the files.
    QTest::newRow("CONVENIO M 03")
        << "CONVENIO" << "M" << "03" << "1" << true
        << QStringList{row({"00000000015/2012", "00000000000/2012", "1", "2", "1", "60.00", "0.00", "40.00", "0.00", "1", "02/03/2012", "01/03/2013",
                            "CONSTRUCAO DE CRECHE", "05/03/2012", "", "200000.00", "4", "01", "CONV_201203_00001.PDF", "001", "0012", "45001-2", "3",
                            "00012", "S", "12"}),
                       row({"00000000016/2012", "00000000000/2012", "1", "1", "2", "0.00", "0.00", "100.00", "0.00", "1", "10/03/2012", "00/00/0000",
                            "", "00/00/0000", "", "0.00", N, "02", "CONV_201203_00002.PDF", "", "", "", "3", "00099", "N", ""}),
                       row({"00000000007/2011", "00000000001/2012", "4", "2", "1", "0.00", "80.00", "20.00", "0.00", "1", "15/03/2012", "30/06/2013",
                            "PRORROGACAO E ACRESCIMO DE VALOR", "15/03/2012", "1", "5000.00", "2", "01", "CONV_201203_00003.PDF", "001", "0012",
                            "45001-2", "3", "", "N", "10"})}
        << QStringList{"2: Data de Encerramento não Informado (Convênio n.º 00000000016/2012)",
                       "2: Objetivo do Convênio não Informado (Convênio n.º 00000000016/2012)",
                       "2: Data de Publicação do Convênio não Informado (Convênio n.º 00000000016/2012)",
                       "2: " + missingAgreementPdf(Kind::Mensal, "CONV_201203_00002.PDF", "00000000016/2012"),
                       "2: Área de Aplicação do Convênio não Informado (Convênio n.º 00000000016/2012)",
                       "2: Lei de não cadastrada na tabela de Leis (Lei:00099)",
                       "3: " + missingAgreementPdf(Kind::Mensal, "CONV_201203_00003.PDF", "00000000007/2011")};
    // Initial load: the agreement signed before the year and ending in it,
    // and its term launched before the year (value reduced: type 2).
    QTest::newRow("CONVENIO C")
        << "CONVENIO" << "C" << "" << "1" << true
        << QStringList{row({"00000000007/2011", "00000000000/2011", "1", "2", "1", "0.00", "80.00", "20.00", "0.00", "1", "01/05/2011", "31/12/2012",
                            "REFORMA DA UNIDADE DE SAUDE", "03/05/2011", "", "50000.00", "2", "01", "CONV_201299_00001.PDF", "001", "0012", "45001-2",
                            "3", "", "N", "10"}),
                       row({"00000000007/2011", "00000000002/2011", "2", "2", "1", "0.00", "80.00", "20.00", "0.00", "1", "01/12/2011", "31/12/2012",
                            "SUPRESSAO DE VALOR", "01/12/2011", "2", "-100.00", "2", "01", "CONV_201299_00002.PDF", "001", "0012", "45001-2", "3",
                            "", "N", "10"})}
        << QStringList{"1: " + missingAgreementPdf(Kind::CargaInicial, "CONV_201299_00001.PDF", "00000000007/2011"),
                       "2: " + missingAgreementPdf(Kind::CargaInicial, "CONV_201299_00002.PDF", "00000000007/2011")};

    // Published in the month: always "NÃO CONSTA" and the exercise year.
    QTest::newRow("PUBLICACAO_CONVENIO M 03")
        << "PUBLICACAO_CONVENIO" << "M" << "03" << "1" << true
        << QStringList{row({"00000000015/2012", "00000000000/2012", "05/03/2012", "1", "NÃO CONSTA"})} << QStringList{};
    // Entity 2's agreement 3 is published on 20/03/2012, with the same fixed vehicle text as
    // entity 1's agreement.
    QTest::newRow("PUBLICACAO_CONVENIO M 03 entidade 2")
        << "PUBLICACAO_CONVENIO" << "M" << "03" << "2" << true
        << QStringList{row({"00000000003/2012", "00000000000/2012", "20/03/2012", "1", "NÃO CONSTA"})} << QStringList{};

    // Grantors first, then beneficiaries; no shares without transfers.
    QTest::newRow("PARTICIPANTE_CONVENIO M 03")
        << "PARTICIPANTE_CONVENIO" << "M" << "03" << "1" << false
        << QStringList{row({"00000000015/2012", "00000000000/2012", "123.456.789-09", "60.00", "120000.00"}),
                       row({"00000000016/2012", "00000000000/2012", "11.222.333/0001-81", N, N}),
                       row({"00000000015/2012", "00000000000/2012", "11.222.333/0001-81", "40.00", "80000.00"}),
                       row({"00000000016/2012", "00000000000/2012", "45.997.418/0001-53", N, N})}
        << QStringList{};
    // Unlike agreement 16 of entity 1, whose shares are N, both participants here carry numeric
    // share fields, including "0.00" for the first one.
    QTest::newRow("PARTICIPANTE_CONVENIO M 03 entidade 2")
        << "PARTICIPANTE_CONVENIO" << "M" << "03" << "2" << true
        << QStringList{row({"00000000003/2012", "00000000000/2012", "45.997.418/0001-53", "0.00", "0.00"}),
                       row({"00000000003/2012", "00000000000/2012", "", "100.00", "10000.00"})}
        << QStringList{};
    // Shares apply to the agreement's value of 50000.00 in "CONVENIO C": 80% gives 40000.00 and
    // 20% gives 10000.00. In March, 60% and 40% of 200000.00 give the 120000.00 and 80000.00
    // above.
    QTest::newRow("PARTICIPANTE_CONVENIO C")
        << "PARTICIPANTE_CONVENIO" << "C" << "" << "1" << true
        << QStringList{row({"00000000007/2011", "00000000000/2011", "123.456.789-09", "80.00", "40000.00"}),
                       row({"00000000007/2011", "00000000000/2011", "11.222.333/0001-81", "20.00", "10000.00"})}
        << QStringList{};

    // Engineering commitments of the month: type 3 is a project (2).
    QTest::newRow("EMPENHO_OBRA_PROJETO M 03")
        << "EMPENHO_OBRA_PROJETO" << "M" << "03" << "1" << false
        << QStringList{row({"2", "02", "001", "101", "PRJ-2012-0004"}), row({"1", "02", "001", "102", "OB-000123"})} << QStringList{};
    // A single row for entity 2, so the order can be checked exactly, unlike the unordered
    // entity-1 case above it.
    QTest::newRow("EMPENHO_OBRA_PROJETO M 03 entidade 2")
        << "EMPENHO_OBRA_PROJETO" << "M" << "03" << "2" << true << QStringList{row({"1", "01", "001", "7", "OB-CAM-01"})} << QStringList{};

    // Consortia: the initial load sends those begun by the year and ending in it.
    QTest::newRow("CONSORCIO_MUNICIPIOS_INICIO C")
        << "CONSORCIO_MUNICIPIOS_INICIO" << "C" << "" << "1" << false << QStringList{row({"130260", "01/05/2010"}), row({"130340", "01/01/2009"})}
        << QStringList{};
    // A consortium begun on 10/03/2012 goes with March's delivery rather than the initial load.
    QTest::newRow("CONSORCIO_MUNICIPIOS_INICIO M 03")
        << "CONSORCIO_MUNICIPIOS_INICIO" << "M" << "03" << "1" << true << QStringList{row({"130290", "10/03/2012"})} << QStringList{};
    // Entity 2's consortium, begun on 01/03/2012, is still a March start and is kept apart from
    // entity 1's.
    QTest::newRow("CONSORCIO_MUNICIPIOS_INICIO M 03 entidade 2")
        << "CONSORCIO_MUNICIPIOS_INICIO" << "M" << "03" << "2" << true << QStringList{row({"130380", "01/03/2012"})} << QStringList{};
    // Code 130340 was sent with the initial load as begun on 01/01/2009. Its end date of
    // 31/03/2012 makes it part of March's end layout.
    QTest::newRow("CONSORCIO_MUNICIPIOS_FIM M 03")
        << "CONSORCIO_MUNICIPIOS_FIM" << "M" << "03" << "1" << true << QStringList{row({"130340", "01/01/2009", "31/03/2012"})}
        << QStringList{};
}

void TstContractLayouts::layout()
{
    // The QFETCH names and types must match the columns declared in layout_data.
    QFETCH(QString, exporter);
    QFETCH(QString, kind);
    QFETCH(QString, mes);
    QFETCH(QString, entidade);
    QFETCH(bool, ordered);
    QFETCH(QStringList, rows);
    QFETCH(QStringList, log);

    // kindFromCode turns the "M"/"C" code into a Kind. The run goes through the shared harness, so
    // it sees every file touched by earlier test functions.
    const LayoutRun run = h->run(exporter, kindFromCode(kind), mes, entidade);
    // Every case expects the file to be written.
    QVERIFY(run.written);
    // With ordered false, both sides are sorted before comparison, so only the multiset of rows
    // and of messages is checked. The record-number prefix still has to match its text.
    if (ordered) {
        QCOMPARE(run.rows(), rows);
        QCOMPARE(run.messages(), log);
    } else {
        QCOMPARE(sorted(run.rows()), sorted(rows));
        QCOMPARE(sorted(run.messages()), sorted(log));
    }
    // Notices alone leave the run without errors.
    bool errors = false;
    // errors becomes true as soon as one expected line lacks "Indicativo:". For example,
    // "CONTRATOS C" has only notices and gives false, while "CONTRATOS M 03" has three empty-field
    // lines and gives true.
    for (const QString &m : log)
        errors = errors || !m.contains(QStringLiteral("Indicativo:"));
    // errorGeral must match exactly, so notices must never raise it and any other logged line
    // must.
    QCOMPARE(run.errorGeral, errors);
}

void TstContractLayouts::contractNoticeNamesTheFile()
{
    // The same run as the "CONTRATOS M 03 entidade 2" data row, whose log holds exactly the one
    // notice for contract 4.
    const LayoutRun run = h->run(QStringLiteral("CONTRATOS"), Kind::Mensal, QStringLiteral("03"), QStringLiteral("2"));
    QCOMPARE(run.log.size(), 1);
    // arquivo holds the log name, not the PDF or XML file name.
    QCOMPARE(run.log.at(0).arquivo, QStringLiteral("Contrato"));
    QCOMPARE(run.log.at(0).resolver, QStringLiteral("Contrato n.º 00000000004/2012"));
    // A notice keeps the file's success image.
    QCOMPARE(run.file.image, FileImage::Sucesso);
    // Since the run's only log line is a notice, no general error is raised either.
    QVERIFY(!run.errorGeral);
}

void TstContractLayouts::agreementChecksNameWhereToFix()
{
    // Re-runs the "CONVENIO M 03" case, whose log holds both law and non-law messages. That way
    // both branches of the resolver check are exercised.
    const LayoutRun run = h->run(QStringLiteral("CONVENIO"), Kind::Mensal, QStringLiteral("03"), QStringLiteral("1"));
    // Guards against an empty log, which would let the loop below pass without checking anything.
    QVERIFY(!run.log.isEmpty());
    for (const LogRow &r : run.log) {
        QCOMPARE(r.arquivo, QStringLiteral("Convenio"));
        // Law messages are recognised by their "Lei de" opening, as produced in the expected data
        // by the "Lei de não cadastrada..." line.
        const bool law = r.descricao.startsWith(QStringLiteral("Lei de"));
        QCOMPARE(r.resolver, law ? QStringLiteral("Módulo   XRB - QJ > Lançamento Manual > Lei ")
                                 : QStringLiteral("Módulo Contas > Cadastros Auxiliares > 8 - Convênios"));
    }
    // The "CONTRATADO M 03" case logs two errors for contract 2. Both must point to the contracts
    // register, under the log name "Contratado".
    const LayoutRun contratado = h->run(QStringLiteral("CONTRATADO"), Kind::Mensal, QStringLiteral("03"), QStringLiteral("1"));
    for (const LogRow &r : contratado.log) {
        QCOMPARE(r.arquivo, QStringLiteral("Contratado"));
        QCOMPARE(r.resolver, QStringLiteral("Módulo Contas > Cadastros Auxiliares > 12 - Contratos"));
    }
}

void TstContractLayouts::nonNumericAgreementNumberEndsTheRun()
{
    // The change goes straight into the fixture database, so agreement 2's number becomes
    // non-numeric for this run only.
    h->testDb().exec(QStringLiteral("UPDATE CADCONV SET NUMCONV = '16-A' WHERE CONVENIO = 2"));
    bool raised = false;
    try {
        // The returned run is discarded: only the exception matters here.
        h->run(QStringLiteral("CONVENIO"), Kind::Mensal, QStringLiteral("03"), QStringLiteral("1"));
    } catch (const ConversionError &e) {
        // raised stays false if nothing is thrown, or if the message does not quote the offending
        // value.
        raised = e.message().contains(QStringLiteral("'16-A'"));
    }
    // The original number is restored before QVERIFY, which returns on failure. This keeps the
    // database matching the agreement rows expected elsewhere, such as 00000000016/2012.
    h->testDb().exec(QStringLiteral("UPDATE CADCONV SET NUMCONV = '16' WHERE CONVENIO = 2"));
    QVERIFY(raised);
}

// Creates a core application without a GUI and runs the slots of TstContractLayouts.
QTEST_GUILESS_MAIN(TstContractLayouts)
#include "tst_contractlayouts.moc"
