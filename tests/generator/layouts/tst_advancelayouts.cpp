// Advance, per-diem and carried-over commitment layouts over a small
// municipality's March: rows written (after the formatter, in field order),
// rows logged, the conditions of each kind of delivery, the entity filter and
// the carried-over commitments by year and type.

#include "layoutharness.h"

#include "generator/layoutregistry.h"

#include <QRegularExpression>
#include <QTest>

using namespace xrbqj;
using namespace xrbqj::test;
using namespace xrbqj::generator;

namespace {

// Log messages without their record numbers (for queries that leave the
// order of their rows open).
QStringList withoutRecords(const QStringList &messages)
{
    // The pattern matches a leading run of digits followed by a colon and a space, so "2:
    // Matricula..." becomes "Matricula...". It is static, so it is compiled once and reused on
    // every call.
    static const QRegularExpression record(QStringLiteral("^\\d+: "));
    QStringList out;
    // The loop takes m by value because QString::remove changes the string in place and returns
    // it. The caller's list is left as it was, and the stripped copy is what gets appended.
    for (QString m : messages)
        out << m.remove(record);
    // Sorting after the prefix is gone means two messages match no matter which record raised
    // them. A query with no fixed order can put the offending row at any position, and so give it
    // any record number.
    out.sort();
    return out;
}

// The %1 gets the commitment number. For example, kSemMatricula.arg(124) gives the text expected
// when commitment 124 has no registration.
const QString kSemMatricula = QStringLiteral("Matricula do Servidor não pode ser vazia (Empenho n.º %1)");
// This is filled with a commitment text rather than a plain number. The carried-over movement and
// item rows use "00302/2011" and expect the message twice for the commitment whose organ column is
// empty.
const QString kUnidade = QStringLiteral("Unidade Orçamentária Inválido (Empenho n.º %1)");

} // namespace

// This is a data-driven QtTest class. For each slot with a matching *_data slot, QtTest first
// builds the table of named rows and then calls the test slot once per row. Inside the slot,
// QFETCH reads that row's columns by name and type.
class TstAdvanceLayouts : public QObject
{
    Q_OBJECT

private slots:
    // QtTest runs initTestCase once, before any test slot or data slot, so the harness exists for
    // every row below.
    void initTestCase();
    void layout_data();
    void layout();
    void advanceWithoutBudgetLaw();
    void whereToFix_data();
    void whereToFix();
    void fields_data();
    void fields();

private:
    std::unique_ptr<LayoutHarness> h;
};

void TstAdvanceLayouts::initTestCase()
{
    // A single harness is shared by every test slot and every data row. A database edit made by
    // one test stays for the tests after it unless that test undoes it, which is why
    // advanceWithoutBudgetLaw writes LEI back after its run.
    h = std::make_unique<LayoutHarness>();
}

void TstAdvanceLayouts::layout_data()
{
    // The kind column holds a short code, "M" or "C" in these rows, that layout() turns into a
    // Kind with kindFromCode. The mes column is a two-digit month, and it is empty in the "C"
    // rows.
    QTest::addColumn<QString>("exporter");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("mes");
    QTest::addColumn<QString>("entidade");
    // When ordered is true, rows and messages must match position by position. When it is false,
    // both sides are sorted first, and the expected messages are written without their "n: "
    // record prefix.
    QTest::addColumn<bool>("ordered"); // false: the query leaves the order of its rows open
    // Each expected row is built with row() from its fields in layout order. In ordered rows, each
    // log entry starts with the record number of the row that raised it, as in "2: " followed by
    // the message text.
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QStringList>("log");

    // Requests: the advance paid in March (not the one paid in April) and the
    // per diem liquidated in March; registrations as ten-digit numbers.
    QTest::newRow("SOLICITACAO M 03")
        << "SOLICITACAO" << "M" << "03" << "1" << true
        << QStringList{row({"00000000123/2012", "2", "06/03/2012", "0000001234", "ADIANTAMENTO PARA VIAGEM A GOIANIA", N}),
                       row({"00000000140/2012", "1", "10/03/2012", "0000000881", "CURSO DE CAPACITACAO", N})}
        << QStringList{};
    // The câmara's per diem of a 2011 commitment, without registration.
    QTest::newRow("SOLICITACAO M 03 entidade 2")
        << "SOLICITACAO" << "M" << "03" << "2" << true
        << QStringList{row({"00000000005/2012", "2", "21/03/2012", "0000000077", "ADIANTAMENTO CAMARA", N}),
                       row({"00000000006/2011", "1", "30/12/2011", N, "REUNIAO NA CONFEDERACAO", N})}
        << QStringList{"2: " + kSemMatricula.arg(6)};
    // Request 141, dated 28/03/2012, is expected in April and is absent from the March row, so the
    // month filter for per diems does not go by that date column. Request 124 has no registration
    // and logs under record 1.
    QTest::newRow("SOLICITACAO M 04")
        << "SOLICITACAO" << "M" << "04" << "1" << true
        << QStringList{row({"00000000124/2012", "2", "02/04/2012", N, N, N}),
                       row({"00000000141/2012", "1", "28/03/2012", "0000000099", "VISITA TECNICA", N})}
        << QStringList{"1: " + kSemMatricula.arg(124)};

    // Advances committed in March: the deadline is the month's last day; the
    // one without registration or description logs both.
    QTest::newRow("ADIANTAMENTO M 03")
        << "ADIANTAMENTO" << "M" << "03" << "1" << false
        << QStringList{row({"00000000123/2012", "0000001234", "1", "05/03/2012", "31/03/2012", "1500.00", "ADIANTAMENTO PARA VIAGEM A GOIANIA",
                            "01450/2011", N, "02", "001", "000123/2012"}),
                       row({"00000000124/2012", N, "2", "12/03/2012", "31/03/2012", "800.00", "", "01450/2011", N, "02", "001", "000124/2012"})}
        << QStringList{kSemMatricula.arg(124), "Histórico do Empenho não pode ser vazia (Empenho n.º 124)"};
    // The budget law is registered for the prefeitura only.
    QTest::newRow("ADIANTAMENTO M 03 entidade 2")
        << "ADIANTAMENTO" << "M" << "03" << "2" << true
        << QStringList{row({"00000000005/2012", "0000000077", "1", "20/03/2012", "31/03/2012", "300.00", "ADIANTAMENTO CAMARA", "01450/2011",
                            N, "01", "001", "000005/2012"})}
        << QStringList{"1: Lei de não cadastrada na tabela de Leis (Lei:01450/2011)"};
    // In February the deadline column is 29/02/2012, the last day of that leap-year month. This is
    // the same month-end rule the March rows show with 31/03/2012.
    QTest::newRow("ADIANTAMENTO M 02")
        << "ADIANTAMENTO" << "M" << "02" << "1" << true
        << QStringList{row({"00000000100/2012", "0000000555", "2", "10/02/2012", "29/02/2012", "200.00", "MATERIAL DE LIMPEZA", "01450/2011",
                            N, "02", "001", "000100/2012"})}
        << QStringList{};

    // Returns: only the 'DA' commitment that reverses an advance (the
    // annulment of advance 2 is not a return), as the accounting system holds it.
    QTest::newRow("DEVOLUCAO_ADIANTAMENTO M 03")
        << "DEVOLUCAO_ADIANTAMENTO" << "M" << "03" << "1" << true
        << QStringList{row({"00000000123/2012", "0000001234", "29/03/2012", "2", "130", "-150.00", N})} << QStringList{};

    // Accounts rendered in March, also of a February advance.
    QTest::newRow("PRESTACAO_CONTAS_ADIANTAMENTO M 03")
        << "PRESTACAO_CONTAS_ADIANTAMENTO" << "M" << "03" << "1" << false
        << QStringList{row({"00000000123/2012", "0000001234", "28/03/2012", "1350.00", "S", N, N}),
                       row({"00000000100/2012", "0000000555", "02/03/2012", "200.00", "S", N, N})}
        << QStringList{};
    // Here prepend("1: ") builds the same text as "1: " + kSemMatricula.arg(124). Record 1 is the
    // only row, and its registration column is empty.
    QTest::newRow("PRESTACAO_CONTAS_ADIANTAMENTO M 04")
        << "PRESTACAO_CONTAS_ADIANTAMENTO" << "M" << "04" << "1" << true
        << QStringList{row({"00000000124/2012", N, "10/04/2012", "800.00", "S", N, N})} << QStringList{kSemMatricula.arg(124).prepend("1: ")};

    // Per diems liquidated in the month; the year is the departure's.
    QTest::newRow("DIARIA M 03")
        << "DIARIA" << "M" << "03" << "1" << true
        << QStringList{row({"00000000140/2012", "88-1", "1", "10/03/2012", "12/03/2012", "450.00", "2.5", "1", "51", "0001", "08/03/2012",
                            "AG-01", "SANTA CRUZ DO AREAL", "GOIANIA", "CURSO DE CAPACITACAO", "02", "001", "000140/2012", "13/03/2012"})}
        << QStringList{};
    // The row's departure and return fall in December 2011, and the process number carries 2011.
    // Only the last column, 25/03/2012, falls in March, so that date is what places this entity-2
    // per diem in the March run.
    QTest::newRow("DIARIA M 03 entidade 2")
        << "DIARIA" << "M" << "03" << "2" << true
        << QStringList{row({"00000000006/2011", "", "1", "30/12/2011", "31/12/2011", "180.00", "1.0", "3", "00", "0002", "28/12/2011", "",
                            "SANTA CRUZ DO AREAL", "BRASILIA", "REUNIAO NA CONFEDERACAO", "01", "001", "000006/2011", "25/03/2012"})}
        << QStringList{};

    // Initial load: commitments of earlier years on carried-over lines, the
    // processed ones (type 2) and the others (type 1, RPROC 'N' or empty);
    // not those without a registered creditor, nor of other lines.
    QTest::newRow("INSCRICAO_RESTO_PAGAR C")
        << "INSCRICAO_RESTO_PAGAR" << "C" << "" << "1" << false
        << QStringList{row({"02", "001", "000300/2011", "2", "10/11/2011", "700.00", "11.222.333/0001-81", "04", "122", "100",
                            "00000000045/2010", "00000000000/2010", N, N}),
                       row({"03", "002", "000301/2010", "1", "01/06/2010", "400.00", "529.982.247-25", "12", "361", "999", N, N, N, N}),
                       row({"", N, "000302/2011", "1", "20/12/2011", "250.00", "11.222.333/0001-81", "04", "122", "999", N, N, N, N})}
        << QStringList{};
    // Entity 2 gets only its own commitment 40. With a single row, order cannot differ, so ordered
    // is true.
    QTest::newRow("INSCRICAO_RESTO_PAGAR C entidade 2")
        << "INSCRICAO_RESTO_PAGAR" << "C" << "" << "2" << true
        << QStringList{row({"01", "001", "000040/2011", "1", "08/08/2011", "120.00", "529.982.247-25", "01", "031", "100", N, N, N, N})}
        << QStringList{};
    // In a month other than December nothing is inscribed.
    QTest::newRow("INSCRICAO_RESTO_PAGAR M 03") << "INSCRICAO_RESTO_PAGAR" << "M" << "03" << "1" << true << QStringList{} << QStringList{};
    // December: the year-end inscription, processed and not processed parts
    // with positive amounts; older commitments keep their origin.
    QTest::newRow("INSCRICAO_RESTO_PAGAR M 12")
        << "INSCRICAO_RESTO_PAGAR" << "M" << "12" << "1" << false
        << QStringList{row({"02", "001", "000150/2012", "2", "10/06/2012", "300.00", "11.222.333/0001-81", "04", "122", "100", N, N, N, N}),
                       row({"02", "001", "000150/2012", "1", "10/06/2012", "500.00", "11.222.333/0001-81", "04", "122", "100", N, N, N, N}),
                       row({"03", "002", "000301/2010", "1", "01/06/2010", "160.00", "529.982.247-25", "12", "361", "999", N, N, N, N})}
        << QStringList{};

    // The month's movements of carried-over commitments: a cancellation (1),
    // liquidations summed per day (4) and an estorno (9), cash payments (3),
    // bank payments (2) and annulled payments (5, negative).
    QTest::newRow("MOVIMENTO_RESTO_PAGAR M 03")
        << "MOVIMENTO_RESTO_PAGAR" << "M" << "03" << "1" << false
        << QStringList{row({"02", "001", "000300/2011", "2", "15/03/2012", "1", "100.00", "CANCELAMENTO POR PRESCRICAO", N, N, N, N, N}),
                       row({"02", "001", "000300/2011", "2", "05/03/2012", "4", "400.00", "", N, N, N, N, N}),
                       row({"03", "002", "000301/2010", "1", "10/03/2012", "4", "150.00", "", N, N, N, N, N}),
                       row({"", N, "000302/2011", "1", "18/03/2012", "4", "250.00", "", N, N, N, N, N}),
                       row({"03", "002", "000301/2010", "1", "20/03/2012", "9", "50.00", "", N, N, N, N, N}),
                       row({"02", "001", "000300/2011", "2", "08/03/2012", "3", "300.00", "", N, N, N, N, N}),
                       row({"02", "001", "000300/2011", "2", "28/03/2012", "5", "-20.00", "", N, N, N, N, N}),
                       row({"03", "002", "000301/2010", "1", "12/03/2012", "2", "100.00", "", N, N, N, N, N}),
                       row({"03", "002", "000301/2010", "1", "25/03/2012", "5", "-40.00", "", N, N, N, N, N})}
        << QStringList{kUnidade.arg("00302/2011"), kUnidade.arg("00302/2011")};
    // The entity filter holds for movements too: only the câmara's liquidation of commitment 40
    // appears, and it logs nothing.
    QTest::newRow("MOVIMENTO_RESTO_PAGAR M 03 entidade 2")
        << "MOVIMENTO_RESTO_PAGAR" << "M" << "03" << "2" << true
        << QStringList{row({"01", "001", "000040/2011", "1", "22/03/2012", "4", "120.00", "", N, N, N, N, N})} << QStringList{};
    // February keeps only the liquidation dated 10/02/2012, which none of the March rows repeat.
    QTest::newRow("MOVIMENTO_RESTO_PAGAR M 02")
        << "MOVIMENTO_RESTO_PAGAR" << "M" << "02" << "1" << true
        << QStringList{row({"02", "001", "000300/2011", "2", "10/02/2012", "4", "50.00", "", N, N, N, N, N})} << QStringList{};

    // Items of the month's liquidations of carried-over commitments: element
    // and sub-element of origin, no detail (quantity empty, unit 99).
    QTest::newRow("ITEM_RESTO_PAGAR_PROCESSADO M 03")
        << "ITEM_RESTO_PAGAR_PROCESSADO" << "M" << "03" << "1" << false
        << QStringList{row({"02", "001", "000300/2011", "2", "05/03/2012", "4", "30", "01", "00", N, "99", "400.00"}),
                       row({"03", "002", "000301/2010", "1", "10/03/2012", "4", "39", "00", "00", N, "99", "150.00"}),
                       row({"03", "002", "000301/2010", "1", "20/03/2012", "4", "39", "00", "00", N, "99", "-50.00"}),
                       row({"", N, "000302/2011", "1", "18/03/2012", "4", "", "", "00", N, "99", "250.00"})}
        << QStringList{kUnidade.arg("00302/2011"), kUnidade.arg("00302/2011")};
}

// The test runs one exporter for the row's kind, month and entity, then checks the written rows,
// the logged messages, the record count in the file and the file image against the table.
void TstAdvanceLayouts::layout()
{
    QFETCH(QString, exporter);
    QFETCH(QString, kind);
    QFETCH(QString, mes);
    QFETCH(QString, entidade);
    QFETCH(bool, ordered);
    QFETCH(QStringList, rows);
    QFETCH(QStringList, log);

    // When the entidade argument is given it is the row's own value. Tests further down call run
    // without it.
    const LayoutRun r = h->run(exporter, kindFromCode(kind), mes, entidade);
    QVERIFY(r.written);
    // Ordered rows compare exactly, so a change in the query's ORDER BY fails them. Unordered rows
    // compare sorted copies.
    if (ordered) {
        QCOMPARE(r.rows(), rows);
        QCOMPARE(r.messages(), log);
    } else {
        QCOMPARE(sorted(r.rows()), sorted(rows));
        // Only the actual messages lose their record prefix. The expected log is sorted as
        // written, so unordered rows must list bare messages.
        QCOMPARE(withoutRecords(r.messages()), sorted(log));
    }
    // The count is checked on its own because an empty row list and a file with records could
    // otherwise both pass the row comparison. The two are separate values in the run result.
    QCOMPARE(r.file.count, int(rows.size()));
    // The file image is SemRegistros whenever no row is expected, whatever the log holds.
    // Otherwise it is Sucesso with an empty log and ComErros with any message. For example,
    // "SOLICITACAO M 04" has one message and so expects ComErros.
    if (rows.isEmpty())
        QCOMPARE(r.file.image, FileImage::SemRegistros);
    else
        QCOMPARE(r.file.image, log.isEmpty() ? FileImage::Sucesso : FileImage::ComErros);
}

// This test clears the law in the budget parameters, runs the February advances and checks that
// the law column is empty and that the log names the budget parameters screen.
void TstAdvanceLayouts::advanceWithoutBudgetLaw()
{
    // Without a law in the budget parameters the advance has no law to send.
    h->testDb().exec(QStringLiteral("UPDATE PARAMORC SET LEI = NULL"));
    // The run happens before the restore, and the restore comes before any check. A failing
    // QCOMPARE returns from the function, so if the restore came after the checks, LEI would stay
    // NULL for the tests that follow.
    const LayoutRun r = h->run(QStringLiteral("ADIANTAMENTO"), Kind::Mensal, QStringLiteral("02"));
    h->testDb().exec(QStringLiteral("UPDATE PARAMORC SET LEI = 1450"));
    // The expected row matches "ADIANTAMENTO M 02" except for the law column, which is N here
    // instead of "01450/2011".
    QCOMPARE(r.rows(), QStringList{row({"00000000100/2012", "0000000555", "2", "10/02/2012", "29/02/2012", "200.00", "MATERIAL DE LIMPEZA", N,
                                        N, "02", "001", "000100/2012"})});
    QCOMPARE(r.messages(), QStringList{QStringLiteral("1: Lei do Orçamento não pode ser vazio")});
    // The call to first() assumes the log is not empty. The message comparison just above has
    // already returned if the log held anything other than the single expected entry.
    QCOMPARE(r.log.first().resolver, QStringLiteral("Módulo Orçamento > Parâmetros > Orçamentário"));
}

void TstAdvanceLayouts::whereToFix_data()
{
    // The log column is the name every log row must carry in its arquivo field. The resolvers
    // column lists, in any order, where each message tells the user to fix it.
    QTest::addColumn<QString>("exporter");
    QTest::addColumn<QString>("mes");
    QTest::addColumn<QString>("entidade");
    QTest::addColumn<QString>("log");
    QTest::addColumn<QStringList>("resolvers");
    const QString adiantamentos = QStringLiteral("Módulo Contas > Prestação de Contas > 1 - Adiantamentos");
    // These row arguments reproduce runs from the layout table. SOLICITACAO for entity 2 in March
    // logs one message, commitment 6 without registration, so exactly one resolver is expected.
    QTest::newRow("SOLICITACAO") << "SOLICITACAO" << "03" << "2" << "Solicitacao" << QStringList{adiantamentos};
    // ADIANTAMENTO for entity 1 in March logs two messages, the missing registration and the empty
    // description. Each points to a different screen, and the order does not matter because both
    // sides are sorted.
    QTest::newRow("ADIANTAMENTO") << "ADIANTAMENTO" << "03" << "1" << "Adiantamento"
                                  << QStringList{adiantamentos, QStringLiteral("Módulo Contas > Despesa > 1 - Empenho")};
    QTest::newRow("PRESTACAO_CONTAS_ADIANTAMENTO") << "PRESTACAO_CONTAS_ADIANTAMENTO" << "04" << "1" << "Prestacao_Contas_Adiantamento"
                                                   << QStringList{adiantamentos};
    // QStringList(2, text) holds the same resolver twice, one for each of the two kUnidade
    // messages in the March movements.
    QTest::newRow("MOVIMENTO_RESTO_PAGAR") << "MOVIMENTO_RESTO_PAGAR" << "03" << "1" << "Movimento_Resto_Pagar"
                                           << QStringList(2, QStringLiteral("Módulo Contas > Despesa > Empenho"));
    // The items log under the movements' name.
    QTest::newRow("ITEM_RESTO_PAGAR_PROCESSADO") << "ITEM_RESTO_PAGAR_PROCESSADO" << "03" << "1" << "Movimento_Resto_Pagar"
                                                 << QStringList(2, QStringLiteral("Módulo Contas > Despesa > Empenho"));
}

// Every run here is monthly. The row picks the exporter, month and entity, and the loop checks
// each log row's file name and file type before collecting its resolver.
void TstAdvanceLayouts::whereToFix()
{
    QFETCH(QString, exporter);
    QFETCH(QString, mes);
    QFETCH(QString, entidade);
    QFETCH(QString, log);
    QFETCH(QStringList, resolvers);
    const LayoutRun r = h->run(exporter, Kind::Mensal, mes, entidade);
    QStringList got;
    // If the run logs nothing, the loop body never runs. Only the final comparison against the
    // non-empty resolvers list then catches it.
    for (const LogRow &l : r.log) {
        QCOMPARE(l.arquivo, log);
        QCOMPARE(l.tipoArquivo, QStringLiteral("MENSAL"));
        got << l.resolver;
    }
    // Both sides are sorted, so only the multiset of resolvers is checked, not which message each
    // one belongs to.
    QCOMPARE(sorted(got), sorted(resolvers));
}

void TstAdvanceLayouts::fields_data()
{
    QTest::addColumn<QString>("exporter");
    QTest::addColumn<QString>("fields"); // name:width, or name:int
    // Each token names a packet field and gives its width, or "int" for an integer field. Tokens
    // are separated by single spaces and follow the order the fields are written in.
    QTest::newRow("SOLICITACAO") << "SOLICITACAO"
                                 << "SOLIC_NumProcesso:16 SOLIC_Tipo:int SOLIC_DataProcesso:10 PESS_Matricula:10 SOLIC_Descricao:255 "
                                    "VEIC_Identificacao:30";
    QTest::newRow("ADIANTAMENTO") << "ADIANTAMENTO"
                                  << "SOLIC_NumProcesso:16 PESS_Matricula:10 ADTO_Tipo:1 ADTO_Data:10 ADTO_DataLimite:10 ADTO_Valor:17 "
                                     "ADTO_Objetivo:120 LEI_Numero:10 DECR_Numero:10 ORG_Codigo:2 UNOR_Codigo:3 EMP_Numero:11";
    QTest::newRow("DEVOLUCAO_ADIANTAMENTO") << "DEVOLUCAO_ADIANTAMENTO"
                                            << "SOLIC_NumProcesso:16 PESS_Matricula:10 DVADTO_Data:10 DVADTO_TipoDocumento:1 "
                                               "DVADTO_NumDocumento:10 DVADTO_Valor:17 ECXRB_Codigo_Debito:11";
    QTest::newRow("PRESTACAO_CONTAS_ADIANTAMENTO") << "PRESTACAO_CONTAS_ADIANTAMENTO"
                                                   << "SOLIC_NumProcesso:16 PESS_Matricula:10 PCAD_Data:10 PCAD_Valor:17 PCAD_Aprovada:1 "
                                                      "PCAD_MotivoNaoAprovacao:250 PCAD_Providencias:250";
    QTest::newRow("DIARIA") << "DIARIA"
                            << "SOLIC_NumProcesso:16 DIAR_IdentificBeneficiado:20 DIAR_IdentificTipo:int DIAR_DataSaida:10 DIAR_DataRetorno:10 "
                               "DIAR_Valor:17 DIAR_QtdeDiaria:6 CFPESSD_TipoDiaria:1 CFPESSD_NaturezaDiaria:2 CFPESS_Codigo:7 "
                               "CFPESSD_DataDocumentoDiaria:10 CFPESSUG_Codigo:10 DIAR_CidadeOrigem:50 DIAR_Destino:50 DIAR_Objetivo:120 "
                               "ORG_Codigo:2 UNOR_Codigo:3 EMP_Numero:11 DIAR_DataLiquidacao:10";
    QTest::newRow("INSCRICAO_RESTO_PAGAR") << "INSCRICAO_RESTO_PAGAR"
                                           << "ORG_Codigo:2 UNOR_Codigo:3 EMP_Numero:11 IRP_Tipo:1 IRP_Data:10 IRP_Valor:17 CG_Identificacao:20 "
                                              "FN_Codigo:2 SFN_Codigo:3 FREC_Codigo:3 CONV_Numero:16 CONV_NumAditivo:16 "
                                              "IRP_DataExigibilidade:10 IRP_DescricaoEmpenho:255";
    QTest::newRow("MOVIMENTO_RESTO_PAGAR") << "MOVIMENTO_RESTO_PAGAR"
                                           << "ORG_Codigo:2 UNOR_Codigo:3 EMP_Numero:11 IRP_Tipo:1 MOVRP_Data:10 TMOVRP_ModalidadeMovimento:int "
                                              "MOVRP_Valor:17 MOVRP_MotivoCancelamento:120 MOVRP_DocNotificacao:20 MOVRP_DataDocNotificacao:10 "
                                              "MOVRP_JustificativaForaOrdem:20 LEI_Numero:10 DECR_Numero:10";
    QTest::newRow("ITEM_RESTO_PAGAR_PROCESSADO") << "ITEM_RESTO_PAGAR_PROCESSADO"
                                                 << "ORG_Codigo:2 UNOR_Codigo:3 EMP_Numero:11 IRP_Tipo:1 MOVRP_Data:10 "
                                                    "TMOVRP_ModalidadeMovimento:int ELDE_Codigo:2 SELDE_Codigo:2 DELDE_Codigo:2 "
                                                    "IRP_Quantidade:13 IRP_UnidadeMedida:2 IRP_Valor:17";
}

// This reads the layout's packet field definitions directly, without running an export, and checks
// names, widths and order against the table.
void TstAdvanceLayouts::fields()
{
    QFETCH(QString, exporter);
    QFETCH(QString, fields);
    // findLayout is looked up by the exporter name, and its result is tested as a boolean before
    // use. QVERIFY returns from the test before spec is dereferenced if no layout matches.
    const auto spec = findLayout(exporter);
    QVERIFY(spec);
    QStringList got;
    for (const PacketField &f : spec->packetFields())
        got << f.name + QLatin1Char(':') + (f.type == FieldType::Integer ? QStringLiteral("int") : QString::number(f.width));
    // Joining with single spaces turns the list into one string, so a field that is renamed,
    // resized, added, dropped or moved makes the comparison fail.
    QCOMPARE(got.join(QLatin1Char(' ')), fields);
}

// QTEST_GUILESS_MAIN produces a main that creates a QCoreApplication and runs every slot of this
// class.
QTEST_GUILESS_MAIN(TstAdvanceLayouts)
#include "tst_advancelayouts.moc"
