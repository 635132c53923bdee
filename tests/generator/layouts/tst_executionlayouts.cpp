// Commitment, liquidation and payment layouts over a small municipality's
// March: rows written (after the formatter, in field order), rows logged,
// the month condition and the entity filter, and each file's field list.

#include "layoutharness.h"

#include "generator/layoutregistry.h"

#include <QTest>

using namespace xrbqj;
using namespace xrbqj::test;
using namespace xrbqj::generator;

// Table-driven checks of the commitment, liquidation and payment exporters for March, plus checks
// of each file's name and field list from its layout spec.
class TstExecutionLayouts : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void layout_data();
    void layout();
    void fields_data();
    void fields();

private:
    // One harness for every row, created in initTestCase.
    std::unique_ptr<LayoutHarness> h;
};

void TstExecutionLayouts::initTestCase()
{
    h = std::make_unique<LayoutHarness>();
}

// There is no kind column: every row is run as Kind::Mensal.
void TstExecutionLayouts::layout_data()
{
    QTest::addColumn<QString>("exporter");
    QTest::addColumn<QString>("mes");
    QTest::addColumn<QString>("entidade");
    QTest::addColumn<bool>("ordered"); // false: the query leaves the order open
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QStringList>("log");

    // By number: a procurement with contract and agreement; a waiver without
    // description (function 08: social assistance, no source: 999); a
    // procurement without number or contract; payroll, a direct purchase.
    QTest::newRow("EMPENHO 03")
        << "EMPENHO" << "03" << "1" << true
        << QStringList{row({"02", "001", "000010/2012", "04", "122", "0001", "02001", "3", "3", "90", "30", "01", "100", N, "05/03/2012", "3",
                            "1500.50", "MATERIAL DE CONSUMO", "N", "11.222.333/0001-81", "0000000000032012", "01", "1", N, N, "00000000012/2012",
                            "00000000000/2012", "2", "123/2011/2011", "00000000000/2011", N, N}),
                       row({"08", "001", "000011/2012", "08", "244", "0010", "02010", "3", "3", "90", "39", "00", "999", "2", "10/03/2012", "1",
                            "800.00", "", "S", "529.982.247-25", N, N, "3", N, N, N, N, N, N, N, N, "2"}),
                       row({"02", "001", "000012/2012", "04", "122", "0001", "02001", "3", "3", "90", "39", "00", "100", N, "12/03/2012", "2",
                            "300.00", "SERVICOS", "N", "11.222.333/0001-81", N, "03", "3", N, N, N, N, N, N, N, N, N}),
                       row({"09", "001", "000013/2012", "09", "366", "0020", "02020", "3", "1", "90", "11", "00", "101", N, "15/03/2012", "3",
                            "200.00", "FOLHA", "S", "529.982.247-25", N, N, "3", N, N, N, N, N, N, N, N, N})}
        << QStringList{"2: Histórico do Empenho não Informado (Empenho: 11)", "3: Número da Licitação do Empenho não Informado (Empenho: 12)",
                       "3: Número do Contrato do Empenho não Informado (Empenho: 12)", "3: Tipo do Contrato do Empenho não Informado (Empenho: 12)"};
    // Entity 2's only commitment, numbered 000001/2012.
    QTest::newRow("EMPENHO 03 entidade 2")
        << "EMPENHO" << "03" << "2" << true
        << QStringList{row({"01", "001", "000001/2012", "01", "031", "0004", "02003", "3", "3", "90", "39", "00", "100", N, "20/03/2012", "3",
                            "100.00", "DIARIAS", "S", "529.982.247-25", N, N, "3", N, N, N, N, N, N, N, N, N})}
        << QStringList{};
    // Commitment 9 is dated February, so it is absent from EMPENHO 03. Its annulment and estorno
    // still appear in March below, because those files select by their own dates.
    QTest::newRow("EMPENHO 02") << "EMPENHO" << "02" << "1" << true
                                << QStringList{row({"02", "001", "000009/2012", "04", "122", "0001", "02001", "3", "3", "90", "30", "09", "100", N,
                                                    "10/02/2012", "3", "999.00", "COMBUSTIVEL", "S", "11.222.333/0001-81", N, N, "3", N, N, N, N,
                                                    N, N, N, N, N})}
                                << QStringList{};

    // The annulled commitment's key; the annulment's own key as its number.
    QTest::newRow("ANULACAO_EMPENHO 03")
        << "ANULACAO_EMPENHO" << "03" << "1" << true
        << QStringList{row({"02", "001", "000010/2012", "000007/2012", "25/03/2012", "100.00", "CANCELAMENTO PARCIAL", "5", N}),
                       row({"02", "001", "000009/2012", "000008/2012", "26/03/2012", "50.00", "", "5", N})}
        << QStringList{"2: Histórico do Empenho de Anulação não pode ser vazio (Empenho: 9)"};
    // Entity 1's annulments do not leak into entity 2.
    QTest::newRow("ANULACAO_EMPENHO 03 entidade 2") << "ANULACAO_EMPENHO" << "03" << "2" << true << QStringList{} << QStringList{};

    // Only commitment 13, the payroll one, yields a subfunction row in March.
    QTest::newRow("EMPENHO_SUBFUNCAO 03") << "EMPENHO_SUBFUNCAO" << "03" << "1" << true
                                          << QStringList{row({"09", "001", "000013/2012", "1", "200.00"})} << QStringList{};

    // Liquidation 1 of commitments 10 and 11. Commitment 10 carries the agreement numbers, and
    // commitment 11 has none.
    QTest::newRow("LIQUIDACAO_EMPENHO 03")
        << "LIQUIDACAO_EMPENHO" << "03" << "1" << true
        << QStringList{row({"02", "001", "000010/2012", "000001/2012", "06/03/2012", "1000.00", "0000001234", "1", "0001232011/2011",
                            "00000000000/2011", N}),
                       row({"08", "001", "000011/2012", "000001/2012", "11/03/2012", "800.00", "0000001234", "1", N, N, N})}
        << QStringList{};
    // The responsible person's registration is absent, so it is written empty and logged, numbered
    // after its row.
    QTest::newRow("LIQUIDACAO_EMPENHO 03 entidade 2")
        << "LIQUIDACAO_EMPENHO" << "03" << "2" << true
        << QStringList{row({"01", "001", "000001/2012", "000001/2012", "22/03/2012", "100.00", N, "1", N, N, N})}
        << QStringList{"1: Matricula do Responsável pela Liquidação não Informado"};

    // The sources repeat the commitments' own: 100 for commitment 10 and 999 for the waiver.
    QTest::newRow("LIQUIDACAO_EMPENHO_FONTE_REC 03")
        << "LIQUIDACAO_EMPENHO_FONTE_REC" << "03" << "1" << true
        << QStringList{row({"02", "001", "000010/2012", "000001/2012", "100", "1000.00"}),
                       row({"08", "001", "000011/2012", "000001/2012", "999", "800.00"})}
        << QStringList{};

    // Estornos are type 1, positive, against the liquidation reversed;
    // 30.01 keeps its detail, 30.09 is written 99.
    QTest::newRow("ITEM_LIQUIDACAO_EMPENHO 03")
        << "ITEM_LIQUIDACAO_EMPENHO" << "03" << "1" << false
        << QStringList{row({"02", "001", "000010/2012", "000001/2012", "30", "01", "07", "2", "06/03/2012", "1.00", "04", "1000.00"}),
                       row({"08", "001", "000011/2012", "000001/2012", "39", "00", "00", "2", "11/03/2012", N, "99", "800.00"}),
                       row({"02", "001", "000009/2012", "000001/2012", "30", "99", "00", "1", "20/03/2012", N, "99", "99.00"}),
                       row({"02", "001", "000010/2012", "000001/2012", "30", "01", "07", "1", "21/03/2012", "1.00", "04", "10.00"})}
        << QStringList{};

    // These match the two type-1 items above: 99.00 against commitment 9 on 20/03 and 10.00
    // against commitment 10 on 21/03. Only the second lacks a description and is logged.
    QTest::newRow("ANULACAO_LIQUIDACAO_EMPENHO 03")
        << "ANULACAO_LIQUIDACAO_EMPENHO" << "03" << "1" << true
        << QStringList{row({"02", "001", "000009/2012", "000001/2012", "000002/2012", "20/03/2012", "99.00", "ESTORNO PARCIAL"}),
                       row({"02", "001", "000010/2012", "000001/2012", "000002/2012", "21/03/2012", "10.00", ""})}
        << QStringList{"2: Histórico da Anulação de Liquidação do Empenho não pode ser vazio (Empenho: 000010/2012, Liquidação de "
                       "Anulação: 000002/2012)"};

    // Invoice numbers lose their first two characters; the "no invoice"
    // number is left out; a missing series is NC.
    QTest::newRow("NOTA_FISCAL 03")
        << "NOTA_FISCAL" << "03" << "1" << false
        << QStringList{row({"02", "001", "000010/2012", "000001/2012", "11.222.333/0001-81", "A1", "0000004567", N, N, "06/03/2012", "1000.00",
                            "1000.00", "0.00", "MATERIAL DE CONSUMO"}),
                       row({"08", "001", "000011/2012", "000001/2012", "529.982.247-25", "NC", "1234567890", N, N, "11/03/2012", "800.00",
                            "800.00", "0.00", ""})}
        << QStringList{};

    // An annulment appears as a negative payment under its own number. Payment 000100 of 600.00 is
    // annulled by 000102 of -200.00 on 28/03, the same 200.00 that ANULACAO_PAGAMENTO_EMPENHO
    // reports.
    QTest::newRow("PAGAMENTO_EMPENHO 03")
        << "PAGAMENTO_EMPENHO" << "03" << "1" << true
        << QStringList{row({"000100/2012", "08/03/2012", "600.00", "0001232011/2011", "00000000000/2011"}),
                       row({"000101/2012", "12/03/2012", "800.00", N, N}),
                       row({"000102/2012", "28/03/2012", "-200.00", "0001232011/2011", "00000000000/2011"})}
        << QStringList{};
    QTest::newRow("PAGAMENTO_EMPENHO 04 duas parcelas")
        << "PAGAMENTO_EMPENHO" << "04" << "1" << true << QStringList{row({"000103/2012", "10/04/2012", "80.00", N, N})} << QStringList{};
    // No payments for entity 2 in March.
    QTest::newRow("PAGAMENTO_EMPENHO 03 entidade 2") << "PAGAMENTO_EMPENHO" << "03" << "2" << true << QStringList{} << QStringList{};

    // Cheque (1), transfer without cheque (5, the order as document), cash (3).
    QTest::newRow("PAGAMENTO_EMPENHO_DOCUMENTO 03")
        << "PAGAMENTO_EMPENHO_DOCUMENTO" << "03" << "1" << false
        << QStringList{row({"000123", "1", "000100/2012", "600.00", "001", "0012", "1001-1", "3", N, N, N, N}),
                       row({"101", "5", "000101/2012", "500.00", "001", "0012", "1001-1", "3", N, N, N, N}),
                       row({"DINHEIRO", "3", "000101/2012", "300.00", N, N, N, N, N, N, N, N}),
                       row({"102", "5", "000102/2012", "-200.00", "001", "0012", "1001-1", "3", N, N, N, N})}
        << QStringList{};

    // Each payment is linked to its liquidation. The negative payment 000102 links to the same
    // liquidation as 000100, the payment it annuls.
    QTest::newRow("PAGAMENTO_EMPENHO_LIQUIDACAO 03")
        << "PAGAMENTO_EMPENHO_LIQUIDACAO" << "03" << "1" << false
        << QStringList{row({"02", "001", "000010/2012", "000001/2012", "000100/2012", N}),
                       row({"08", "001", "000011/2012", "000001/2012", "000101/2012", N}),
                       row({"02", "001", "000010/2012", "000001/2012", "000102/2012", N})}
        << QStringList{};

    // One annulment: payment 000100, with the annulling number 000102.
    QTest::newRow("ANULACAO_PAGAMENTO_EMPENHO 03")
        << "ANULACAO_PAGAMENTO_EMPENHO" << "03" << "1" << true
        << QStringList{row({"000100/2012", "000102/2012", "28/03/2012", "200.00", "ANULAÇÃO DE PAGAMENTO"})} << QStringList{};
    // Discounts: typed by the revenue line's account and code; an unknown
    // one is 98 with its description; unconfirmed ones are left out.
    QTest::newRow("DESCONTO_LIQUIDADO 03")
        << "DESCONTO_LIQUIDADO" << "03" << "1" << true
        << QStringList{row({"02", "001", "000010/2012", "000001/2012", "5", "05", N, "20.00"}),
                       row({"02", "001", "000010/2012", "000001/2012", "5", "08", N, "30.00"}),
                       row({"08", "001", "000011/2012", "000001/2012", "5", "98", "DESCONTO DE EMPENHO", "8.00"})}
        << QStringList{};
    // No discounts for entity 2.
    QTest::newRow("DESCONTO_LIQUIDADO 03 entidade 2") << "DESCONTO_LIQUIDADO" << "03" << "2" << true << QStringList{} << QStringList{};
    // An estorno of 3.00 on the type 08 discount of commitment 10.
    QTest::newRow("ANULACAO_ESTORNO_DESC_LIQUID 03")
        << "ANULACAO_ESTORNO_DESC_LIQUID" << "03" << "1" << true
        << QStringList{row({"02", "001", "000010/2012", "000001/2012", "5", "08", "ESTORNO DE DESCONTO LIQUIDADO", "3.00"})} << QStringList{};
    // Paid to the bank (document 5 with the account) and in cash (3, none);
    // the deposit account is 14 here, by its revenue code.
    QTest::newRow("DESCONTO_LIQUIDADO_PAGO 03")
        << "DESCONTO_LIQUIDADO_PAGO" << "03" << "1" << false
        << QStringList{row({"02", "001", "000010/2012", "000001/2012", "5", "08", "501", "2012", "03", "08/03/2012", "30.00", "5", "001", "0012",
                            "1001-1", "3", N, N, N, N}),
                       row({"02", "001", "000010/2012", "000001/2012", "5", "14", "502", "2012", "03", "08/03/2012", "20.00", "3", N, N, N, N, N,
                            N, N, N})}
        << QStringList{};
    // No paid discounts in February.
    QTest::newRow("DESCONTO_LIQUIDADO_PAGO 02") << "DESCONTO_LIQUIDADO_PAGO" << "02" << "1" << true << QStringList{} << QStringList{};
    // An annulled payment of 10.00 on the type 08 discount, sequence 503.
    QTest::newRow("ANULACAO_ESTORNO_DESC_LIQ_PAGO 03")
        << "ANULACAO_ESTORNO_DESC_LIQ_PAGO" << "03" << "1" << true
        << QStringList{row({"02", "001", "000010/2012", "000001/2012", "5", "08", "503", "ANULAÇÃO DE PAGAMENTO", "10.00"})} << QStringList{};
    // The March annulment does not show up in February.
    QTest::newRow("ANULACAO_PAGAMENTO_EMPENHO 02") << "ANULACAO_PAGAMENTO_EMPENHO" << "02" << "1" << true << QStringList{} << QStringList{};
}

// Unlike the debt test, this does not check the general error flag or the file count, and
// unordered rows compare messages() rather than the bare descriptions.
void TstExecutionLayouts::layout()
{
    QFETCH(QString, exporter);
    QFETCH(QString, mes);
    QFETCH(QString, entidade);
    QFETCH(bool, ordered);
    QFETCH(QStringList, rows);
    QFETCH(QStringList, log);

    // The month alone selects the data here; the kind is fixed to monthly.
    const LayoutRun r = h->run(exporter, Kind::Mensal, mes, entidade);
    QVERIFY(r.written);
    if (ordered) {
        QCOMPARE(r.rows(), rows);
        QCOMPARE(r.messages(), log);
    } else {
        QCOMPARE(sorted(r.rows()), sorted(rows));
        QCOMPARE(sorted(r.messages()), sorted(log));
    }
}

// Each field is "name:width", or "name:i4" for integer fields, in file order. The file name is not
// always the exporter name: ANULACAO_ESTORNO_DESC_LIQUID writes
// ANULACAO_ESTORNO_DESC_LIQUIDAD.XML.
void TstExecutionLayouts::fields_data()
{
    QTest::addColumn<QString>("exporter");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QStringList>("fields");

    QTest::newRow("EMPENHO") << "EMPENHO" << "EMPENHO.XML"
                             << QStringList{"ORG_Codigo:2", "UNOR_Codigo:3", "EMP_Numero:11", "FN_Codigo:2", "SFN_Codigo:3", "PRG_Codigo:4",
                                            "PRAT_Numero:5", "CTEC_Codigo:1", "NDESP_Codigo:1", "MDAP_Codigo:2", "ELDE_Codigo:2", "SELDE_Codigo:2",
                                            "FREC_Codigo:3", "EMP_BenefAssistenciaSocial:1", "EMP_Data:10", "EMP_Tipo:1", "EMP_Valor:17",
                                            "EMP_Descricao:255", "EMP_CompraDireta:1", "CG_Identificacao:20", "PLIC_Numero:16", "MLIC_Codigo:2",
                                            "EMP_InstrumentoContrato:i4", "CONC_Numero:16", "CONC_Tipo:i4", "CONT_Numero:16", "CONT_NumAditivo:16",
                                            "CONT_Tipo:i4", "CONV_Numero:16", "CONV_NumAditivo:16", "EMP_TipoDespesaRPPS:i4",
                                            "EMP_TipoServicoEngenharia:i4"};
    QTest::newRow("ANULACAO_EMPENHO") << "ANULACAO_EMPENHO" << "ANULACAO_EMPENHO.XML"
                                      << QStringList{"ORG_Codigo:2", "UNOR_Codigo:3", "EMP_Numero:11", "ANUL_NumNotaAnulacao:11", "ANUL_Data:10",
                                                     "ANUL_Valor:17", "ANUL_Motivo:120", "ANUL_CodigoMotivo:i4", "ANUL_NumProcessoXRB:14"};
    QTest::newRow("LIQUIDACAO_EMPENHO") << "LIQUIDACAO_EMPENHO" << "LIQUIDACAO_EMPENHO.XML"
                                        << QStringList{"ORG_Codigo:2", "UNOR_Codigo:3", "EMP_Numero:11", "LIQ_Numero:11", "LIQ_Data:10",
                                                       "LIQ_Valor:17", "PESS_Matricula:10", "LIQ_TipoDocumentoHabil:i4", "CONV_Numero:16",
                                                       "CONV_NumAditivo:16", "LIQ_DataExigibilidade:10"};
    QTest::newRow("ITEM_LIQUIDACAO_EMPENHO") << "ITEM_LIQUIDACAO_EMPENHO" << "ITEM_LIQUIDACAO_EMPENHO.XML"
                                             << QStringList{"ORG_Codigo:2", "UNOR_Codigo:3", "EMP_Numero:11", "LIQ_Numero:11", "ELDE_Codigo:2",
                                                            "SELDE_Codigo:2", "DELDE_Codigo:2", "ILIQ_TipoLancamento:1", "ILIQ_Data:10",
                                                            "ILIQ_Quantidade:13", "ILIQ_UnidadeMedida:2", "ILIQ_Valor:17"};
    QTest::newRow("NOTA_FISCAL") << "NOTA_FISCAL" << "NOTA_FISCAL.XML"
                                 << QStringList{"ORG_Codigo:2", "UNOR_Codigo:3", "EMP_Numero:11", "LIQ_Numero:11", "CG_Identificacao:20",
                                                "NTFSC_Serie:3", "NTFSC_Numero:10", "NTFSC_NumeroNFE:44", "NTFSC_NumComprovanteSEFAZQJ:9",
                                                "NTFSC_DataNota:10", "NTFSC_ValorNota:17", "NTFSC_ValorLiquido:17", "NTFSC_ValorDesconto:17",
                                                "NTFSC_Objeto:255"};
    QTest::newRow("PAGAMENTO_EMPENHO_DOCUMENTO")
        << "PAGAMENTO_EMPENHO_DOCUMENTO" << "PAGAMENTO_EMPENHO_DOCUMENTO.XML"
        << QStringList{"PGTODOC_NumDocumento:20", "PGTODOC_TipoDocumento:1", "PGTO_Numero:11", "PGTODOC_Valor:17", "BCO_Codigo:3", "AGN_Codigo:10",
                       "CCBCO_Numero:16", "CCBCO_Tipo:1", "BCO_CodigoCredor:3", "AGN_CodigoCredor:10", "CCBCO_NumeroCredor:16", "CCBCO_TipoCredor:1"};
    QTest::newRow("ANULACAO_PAGAMENTO_EMPENHO") << "ANULACAO_PAGAMENTO_EMPENHO" << "ANULACAO_PAGAMENTO_EMPENHO.XML"
                                                << QStringList{"PGTO_Numero:11", "ANUL_NumNotaAnulacao:11", "ANUL_Data:10", "ANUL_Valor:17",
                                                               "ANUL_Motivo:120"};
    QTest::newRow("ANULACAO_ESTORNO_DESC_LIQUID") << "ANULACAO_ESTORNO_DESC_LIQUID" << "ANULACAO_ESTORNO_DESC_LIQUIDAD.XML"
                                                  << QStringList{"ORG_Codigo:2", "UNOR_Codigo:3", "EMP_Numero:11", "LIQ_Numero:11",
                                                                 "DLIQ_OrigemDesconto:1", "TDBG_Codigo:2", "AEDLIQ_Motivo:255", "AEDLIQ_Valor:17"};
    QTest::newRow("DESCONTO_LIQUIDADO_PAGO")
        << "DESCONTO_LIQUIDADO_PAGO" << "DESCONTO_LIQUIDADO_PAGO.XML"
        << QStringList{"ORG_Codigo:2", "UNOR_Codigo:3", "EMP_Numero:11", "LIQ_Numero:11", "DLIQ_OrigemDesconto:1", "TDBG_Codigo:2",
                       "DLP_NumSequencial:i4", "DLP_ExercicioReferencia:4", "DLP_MesReferencia:2", "DLP_Data:10", "DLP_Valor:17",
                       "DLP_TipoDocumento:1", "BCO_Codigo:3", "AGN_Codigo:10", "CCBCO_Numero:16", "CCBCO_Tipo:1", "BCO_CodigoCredor:3",
                       "AGN_CodigoCredor:10", "CCBCO_NumeroCredor:16", "CCBCO_TipoCredor:1"};
}

// Reads the layout spec directly, without a database run.
void TstExecutionLayouts::fields()
{
    QFETCH(QString, exporter);
    QFETCH(QString, file);
    QFETCH(QStringList, fields);

    const auto spec = findLayout(exporter);
    // Stops the test before the spec is dereferenced when no layout has that name.
    QVERIFY(spec);
    QCOMPARE(spec->fileName(), file);
    QStringList names;
    // Integer fields are written as i4 whatever their width; every other field uses its width, as
    // in EMP_Numero:11.
    for (const PacketField &f : spec->packetFields())
        names << f.name + (f.type == FieldType::Integer ? QStringLiteral(":i4") : QStringLiteral(":%1").arg(f.width));
    // The comparison is order-sensitive, so a reordered field fails even when the names match.
    QCOMPARE(names, fields);
}

// Generates main() without a GUI application object.
QTEST_GUILESS_MAIN(TstExecutionLayouts)
#include "tst_executionlayouts.moc"
