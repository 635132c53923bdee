// The names a layout is known by: the file the court's system imports, the
// layout table, and the name its log rows carry. Files and log names are what
// the user and the court see; most derive from the exporter's name.

#include "generator/layoutregistry.h"

#include <QTest>

using namespace xrbqj::generator;

// Each private slot below is run by the QtTest framework as a test function; a slot whose name
// ends in _data is called first to supply rows, and its partner without the suffix then runs once
// per row with that row's values.
class TstLayoutNames : public QObject
{
    Q_OBJECT

private slots:
    // fileNames_data feeds fileNames and tableAndLogNames_data feeds tableAndLogNames; QtTest
    // pairs them by name alone, so renaming one slot of a pair means renaming the other with it.
    void fileNames_data();
    void fileNames();
    void tableAndLogNames_data();
    void tableAndLogNames();
};

// Rows map an exporter name to the XML file the court's system imports. The rows whose file is not
// just the exporter plus .XML come first. The rest fix each derived name, so a change in how names
// are derived fails here.
void TstLayoutNames::fileNames_data()
{
    // The column names and types must match the QFETCH calls in fileNames, which look each value
    // up by these strings.
    QTest::addColumn<QString>("exporter");
    QTest::addColumn<QString>("file");
    // The files the court named otherwise, layouts declared or not yet (a
    // layout still missing leaves a file-list row under its file's name).
    QTest::newRow("CONTRATOS") << "CONTRATOS" << "CONTRATO.XML";
    // The file carries an _ITEM suffix that the exporter lacks, so no rule applied to the exporter
    // name alone yields it.
    QTest::newRow("PARTICIPACAO_PROC_LICIT") << "PARTICIPACAO_PROC_LICIT" << "PARTICIPACAO_PROC_LICIT_ITEM.XML";
    // Both debt-registration exporters shorten INSCRICAO and NAO_TRIBUTARIA differently from their
    // files, so their file names cannot be derived from the exporter.
    QTest::newRow("INSCR_DIVIDA_ATIVA_N_TRIBUTARIA") << "INSCR_DIVIDA_ATIVA_N_TRIBUTARIA" << "INSCRICAO_DIV_ATIVA_NAO_TRIBUT.XML";
    QTest::newRow("INSCR_DIVIDA_ATIVA_TRIBUTARIA") << "INSCR_DIVIDA_ATIVA_TRIBUTARIA" << "INSCRICAO_DIV_ATIVA_TRIBUT.XML";
    // Asks for CONTRATOS in lower case and expects the same file, so layoutFileName must not
    // depend on the case of the exporter it is given. If findLayout finds a layout under the
    // lower-case name, that layout's fileName must match too.
    QTest::newRow("minúsculas") << "contratos" << "CONTRATO.XML";
    // From here each file is the exporter followed by .XML, apart from the rows noted. These rows
    // fix that derivation for every exporter listed.
    QTest::newRow("AGENCIA") << "AGENCIA" << "AGENCIA.XML";
    QTest::newRow("ALTERACAO_LOA") << "ALTERACAO_LOA" << "ALTERACAO_LOA.XML";
    QTest::newRow("ANULACAO_EMPENHO") << "ANULACAO_EMPENHO" << "ANULACAO_EMPENHO.XML";
    // An exception inside the derived block: the exporter ends in LIQUID but the file ends in
    // LIQUIDAD.
    QTest::newRow("ANULACAO_ESTORNO_DESC_LIQUID") << "ANULACAO_ESTORNO_DESC_LIQUID" << "ANULACAO_ESTORNO_DESC_LIQUIDAD.XML";
    QTest::newRow("ANULACAO_ESTORNO_DESC_LIQ_PAGO") << "ANULACAO_ESTORNO_DESC_LIQ_PAGO" << "ANULACAO_ESTORNO_DESC_LIQ_PAGO.XML";
    QTest::newRow("ANULACAO_LIQUIDACAO_EMPENHO") << "ANULACAO_LIQUIDACAO_EMPENHO" << "ANULACAO_LIQUIDACAO_EMPENHO.XML";
    QTest::newRow("ANULACAO_PAGAMENTO_EMPENHO") << "ANULACAO_PAGAMENTO_EMPENHO" << "ANULACAO_PAGAMENTO_EMPENHO.XML";
    QTest::newRow("AUTORIZACAO_ABERTURA_CREDITO") << "AUTORIZACAO_ABERTURA_CREDITO" << "AUTORIZACAO_ABERTURA_CREDITO.XML";
    QTest::newRow("BANCO_NAO_OFICIAL") << "BANCO_NAO_OFICIAL" << "BANCO_NAO_OFICIAL.XML";
    QTest::newRow("CADASTRO_GERAL") << "CADASTRO_GERAL" << "CADASTRO_GERAL.XML";
    QTest::newRow("CADASTRO_GERAL_SOCIO") << "CADASTRO_GERAL_SOCIO" << "CADASTRO_GERAL_SOCIO.XML";
    QTest::newRow("CONCILIACAO_BANCARIA") << "CONCILIACAO_BANCARIA" << "CONCILIACAO_BANCARIA.XML";
    QTest::newRow("CONTA_BANCARIA") << "CONTA_BANCARIA" << "CONTA_BANCARIA.XML";
    QTest::newRow("CONTA_BANCARIA_INATIVA") << "CONTA_BANCARIA_INATIVA" << "CONTA_BANCARIA_INATIVA.XML";
    QTest::newRow("DECRETO") << "DECRETO" << "DECRETO.XML";
    QTest::newRow("DESCONTO_LIQUIDADO") << "DESCONTO_LIQUIDADO" << "DESCONTO_LIQUIDADO.XML";
    QTest::newRow("DESCONTO_LIQUIDADO_PAGO") << "DESCONTO_LIQUIDADO_PAGO" << "DESCONTO_LIQUIDADO_PAGO.XML";
    QTest::newRow("DOTACAO") << "DOTACAO" << "DOTACAO.XML";
    QTest::newRow("EMPENHO") << "EMPENHO" << "EMPENHO.XML";
    QTest::newRow("EMPENHO_SUBFUNCAO") << "EMPENHO_SUBFUNCAO" << "EMPENHO_SUBFUNCAO.XML";
    QTest::newRow("ITEM_LIQUIDACAO_EMPENHO") << "ITEM_LIQUIDACAO_EMPENHO" << "ITEM_LIQUIDACAO_EMPENHO.XML";
    // Another exception: the file inserts _XRB before the extension, which the exporter name does
    // not have.
    QTest::newRow("LANCAMENTO_CONTABIL_DIARIO") << "LANCAMENTO_CONTABIL_DIARIO" << "LANCAMENTO_CONTABIL_DIARIO_XRB.XML";
    QTest::newRow("LDO") << "LDO" << "LDO.XML";
    QTest::newRow("LEI") << "LEI" << "LEI.XML";
    QTest::newRow("LEI_ALTERACAO_PCCS") << "LEI_ALTERACAO_PCCS" << "LEI_ALTERACAO_PCCS.XML";
    QTest::newRow("LEI_ALTERADA") << "LEI_ALTERADA" << "LEI_ALTERADA.XML";
    QTest::newRow("LIQUIDACAO_EMPENHO") << "LIQUIDACAO_EMPENHO" << "LIQUIDACAO_EMPENHO.XML";
    QTest::newRow("LIQUIDACAO_EMPENHO_FONTE_REC") << "LIQUIDACAO_EMPENHO_FONTE_REC" << "LIQUIDACAO_EMPENHO_FONTE_REC.XML";
    QTest::newRow("LOA") << "LOA" << "LOA.XML";
    QTest::newRow("MOVIMENTO_BANCO") << "MOVIMENTO_BANCO" << "MOVIMENTO_BANCO.XML";
    QTest::newRow("MOVIMENTO_CAIXA") << "MOVIMENTO_CAIXA" << "MOVIMENTO_CAIXA.XML";
    QTest::newRow("MOVIMENTO_CONTA_CONTABIL_XRBQJ") << "MOVIMENTO_CONTA_CONTABIL_XRBQJ" << "MOVIMENTO_CONTA_CONTABIL_XRBQJ.XML";
    QTest::newRow("NOTA_FISCAL") << "NOTA_FISCAL" << "NOTA_FISCAL.XML";
    QTest::newRow("ORGAO") << "ORGAO" << "ORGAO.XML";
    QTest::newRow("ORGAO_TIPO") << "ORGAO_TIPO" << "ORGAO_TIPO.XML";
    QTest::newRow("PAGAMENTO_EMPENHO") << "PAGAMENTO_EMPENHO" << "PAGAMENTO_EMPENHO.XML";
    QTest::newRow("PAGAMENTO_EMPENHO_DOCUMENTO") << "PAGAMENTO_EMPENHO_DOCUMENTO" << "PAGAMENTO_EMPENHO_DOCUMENTO.XML";
    QTest::newRow("PAGAMENTO_EMPENHO_LIQUIDACAO") << "PAGAMENTO_EMPENHO_LIQUIDACAO" << "PAGAMENTO_EMPENHO_LIQUIDACAO.XML";
    QTest::newRow("PPA") << "PPA" << "PPA.XML";
    QTest::newRow("PREVISAO_RECEITA") << "PREVISAO_RECEITA" << "PREVISAO_RECEITA.XML";
    QTest::newRow("PRODUTO_UNIDADE_MEDIDA") << "PRODUTO_UNIDADE_MEDIDA" << "PRODUTO_UNIDADE_MEDIDA.XML";
    QTest::newRow("PROGRAMA") << "PROGRAMA" << "PROGRAMA.XML";
    QTest::newRow("PROJETO_ATIVIDADE") << "PROJETO_ATIVIDADE" << "PROJETO_ATIVIDADE.XML";
    QTest::newRow("RECEITA_ARRECADADA_BCO") << "RECEITA_ARRECADADA_BCO" << "RECEITA_ARRECADADA_BCO.XML";
    QTest::newRow("RECEITA_ARRECADADA_OUTROS") << "RECEITA_ARRECADADA_OUTROS" << "RECEITA_ARRECADADA_OUTROS.XML";
    QTest::newRow("TRANSFERENCIA_BANCARIA") << "TRANSFERENCIA_BANCARIA" << "TRANSFERENCIA_BANCARIA.XML";
    QTest::newRow("TRANSFERENCIA_FINANCEIRA_PRVST") << "TRANSFERENCIA_FINANCEIRA_PRVST" << "TRANSFERENCIA_FINANCEIRA_PRVST.XML";
    QTest::newRow("TRANSFERENCIA_FINANCEIRA_RLZD") << "TRANSFERENCIA_FINANCEIRA_RLZD" << "TRANSFERENCIA_FINANCEIRA_RLZD.XML";
    QTest::newRow("UG_DESPESA") << "UG_DESPESA" << "UG_DESPESA.XML";
    QTest::newRow("UG_RECEITA") << "UG_RECEITA" << "UG_RECEITA.XML";
    QTest::newRow("UNIDADE_ORCAMENTARIA") << "UNIDADE_ORCAMENTARIA" << "UNIDADE_ORCAMENTARIA.XML";
    // The bidding, contract and agreement exporters from here follow the same exporter-plus-.XML
    // rule.
    QTest::newRow("COMISSAO_PROC_LICIT") << "COMISSAO_PROC_LICIT" << "COMISSAO_PROC_LICIT.XML";
    QTest::newRow("CONSORCIO_MUNICIPIOS_FIM") << "CONSORCIO_MUNICIPIOS_FIM" << "CONSORCIO_MUNICIPIOS_FIM.XML";
    QTest::newRow("CONSORCIO_MUNICIPIOS_INICIO") << "CONSORCIO_MUNICIPIOS_INICIO" << "CONSORCIO_MUNICIPIOS_INICIO.XML";
    QTest::newRow("CONTRATADO") << "CONTRATADO" << "CONTRATADO.XML";
    QTest::newRow("CONTRATADO_CERTIDAO") << "CONTRATADO_CERTIDAO" << "CONTRATADO_CERTIDAO.XML";
    QTest::newRow("CONTRATO_DOTACAO") << "CONTRATO_DOTACAO" << "CONTRATO_DOTACAO.XML";
    QTest::newRow("CONVENIO") << "CONVENIO" << "CONVENIO.XML";
    QTest::newRow("CONVIDADO_PROC_LICIT") << "CONVIDADO_PROC_LICIT" << "CONVIDADO_PROC_LICIT.XML";
    QTest::newRow("EMPENHO_OBRA_PROJETO") << "EMPENHO_OBRA_PROJETO" << "EMPENHO_OBRA_PROJETO.XML";
    QTest::newRow("ITEM_PROC_LICIT") << "ITEM_PROC_LICIT" << "ITEM_PROC_LICIT.XML";
    QTest::newRow("MEMBRO_COMISSAO_PROC_LICIT") << "MEMBRO_COMISSAO_PROC_LICIT" << "MEMBRO_COMISSAO_PROC_LICIT.XML";
    QTest::newRow("PARTICIPANTE_CONVENIO") << "PARTICIPANTE_CONVENIO" << "PARTICIPANTE_CONVENIO.XML";
    QTest::newRow("PARTICIPANTE_PROC_LICIT") << "PARTICIPANTE_PROC_LICIT" << "PARTICIPANTE_PROC_LICIT.XML";
    QTest::newRow("PROCESSO_LICITATORIO") << "PROCESSO_LICITATORIO" << "PROCESSO_LICITATORIO.XML";
    QTest::newRow("PROCESSO_LICITATORIO_DOTACAO") << "PROCESSO_LICITATORIO_DOTACAO" << "PROCESSO_LICITATORIO_DOTACAO.XML";
    QTest::newRow("PROCESSO_LICITATORIO_SITUACAO") << "PROCESSO_LICITATORIO_SITUACAO" << "PROCESSO_LICITATORIO_SITUACAO.XML";
    QTest::newRow("PROC_LICIT_ABERTURA_RETIFIC") << "PROC_LICIT_ABERTURA_RETIFIC" << "PROC_LICIT_ABERTURA_RETIFIC.XML";
    QTest::newRow("PUBLICACAO_CONTRATO") << "PUBLICACAO_CONTRATO" << "PUBLICACAO_CONTRATO.XML";
    QTest::newRow("PUBLICACAO_CONVENIO") << "PUBLICACAO_CONVENIO" << "PUBLICACAO_CONVENIO.XML";
    QTest::newRow("PUBLICACAO_PROC_LICIT") << "PUBLICACAO_PROC_LICIT" << "PUBLICACAO_PROC_LICIT.XML";
    // Assets, revaluation, depreciation and stock.
    QTest::newRow("ALMOXARIFADO") << "ALMOXARIFADO" << "ALMOXARIFADO.XML";
    // The asset, revaluation, depreciation and stock layouts also follow the exporter-plus-.XML
    // rule.
    QTest::newRow("BAIXA_BENS_IMOVEIS") << "BAIXA_BENS_IMOVEIS" << "BAIXA_BENS_IMOVEIS.XML";
    QTest::newRow("BAIXA_BENS_MOVEIS") << "BAIXA_BENS_MOVEIS" << "BAIXA_BENS_MOVEIS.XML";
    QTest::newRow("BENS_IMOVEIS") << "BENS_IMOVEIS" << "BENS_IMOVEIS.XML";
    QTest::newRow("BENS_IMOVEIS_EMPENHO") << "BENS_IMOVEIS_EMPENHO" << "BENS_IMOVEIS_EMPENHO.XML";
    QTest::newRow("BENS_MOVEIS") << "BENS_MOVEIS" << "BENS_MOVEIS.XML";
    QTest::newRow("BENS_MOVEIS_EMPENHO") << "BENS_MOVEIS_EMPENHO" << "BENS_MOVEIS_EMPENHO.XML";
    QTest::newRow("COMISSAO_INV_BENS_MOVEIS") << "COMISSAO_INV_BENS_MOVEIS" << "COMISSAO_INV_BENS_MOVEIS.XML";
    QTest::newRow("COMISSAO_REAVALIACAO_BENS") << "COMISSAO_REAVALIACAO_BENS" << "COMISSAO_REAVALIACAO_BENS.XML";
    QTest::newRow("DEPRECIACAO_BENS_IMOVEIS") << "DEPRECIACAO_BENS_IMOVEIS" << "DEPRECIACAO_BENS_IMOVEIS.XML";
    QTest::newRow("DEPRECIACAO_BENS_MOVEIS") << "DEPRECIACAO_BENS_MOVEIS" << "DEPRECIACAO_BENS_MOVEIS.XML";
    // This is the layout listed in the field catalogue test's exceptions for DPIMOV_NumPortaria;
    // its file name follows the common rule.
    QTest::newRow("ITEM_DEPRECIACAO_BENS_IMOVEIS") << "ITEM_DEPRECIACAO_BENS_IMOVEIS" << "ITEM_DEPRECIACAO_BENS_IMOVEIS.XML";
    QTest::newRow("ITEM_DEPRECIACAO_BENS_MOVEIS") << "ITEM_DEPRECIACAO_BENS_MOVEIS" << "ITEM_DEPRECIACAO_BENS_MOVEIS.XML";
    QTest::newRow("ITEM_REAVALIACAO_BENS_IMOVEIS") << "ITEM_REAVALIACAO_BENS_IMOVEIS" << "ITEM_REAVALIACAO_BENS_IMOVEIS.XML";
    QTest::newRow("ITEM_REAVALIACAO_BENS_MOVEIS") << "ITEM_REAVALIACAO_BENS_MOVEIS" << "ITEM_REAVALIACAO_BENS_MOVEIS.XML";
    QTest::newRow("MEMBRO_COMISSAO_REAVALIAC_BENS") << "MEMBRO_COMISSAO_REAVALIAC_BENS" << "MEMBRO_COMISSAO_REAVALIAC_BENS.XML";
    QTest::newRow("MOVIMENTO_MATERIAL") << "MOVIMENTO_MATERIAL" << "MOVIMENTO_MATERIAL.XML";
    QTest::newRow("MOVIMENTO_MATERIAL_REQUISICAO") << "MOVIMENTO_MATERIAL_REQUISICAO" << "MOVIMENTO_MATERIAL_REQUISICAO.XML";
    QTest::newRow("REAVALIACAO_BENS") << "REAVALIACAO_BENS" << "REAVALIACAO_BENS.XML";
    QTest::newRow("VEICULO") << "VEICULO" << "VEICULO.XML";
}

// Checks the name two ways. layoutFileName must answer for every row, whether the layout is
// declared or not. When findLayout returns a layout, that layout's own fileName must agree, so the
// free function and the layout cannot drift apart.
void TstLayoutNames::fileNames()
{
    // QFETCH declares locals named after the columns and reads the current row's values; a name or
    // type that differs from addColumn fails the row.
    QFETCH(QString, exporter);
    QFETCH(QString, file);
    // layoutFileName works from the exporter name alone. For example, the CONTRATOS row expects
    // CONTRATO.XML here, not CONTRATOS.XML.
    QCOMPARE(layoutFileName(exporter), file);
    // When findLayout returns nothing for an exporter not yet declared, the row checks only
    // layoutFileName. That is how rows for missing layouts run without failing.
    if (const auto spec = findLayout(exporter))
        QCOMPARE(spec->fileName(), file);
}

// For each exporter, rows give the table name and the name its log rows carry. Both are usually
// the exporter in title case, but several rows fix cases where a name differs from the exporter or
// the two differ from each other.
void TstLayoutNames::tableAndLogNames_data()
{
    // QCOMPARE on these strings is exact, case included, which lets rows such as BANCO_NAO_OFICIAL
    // and VEICULO fix differences of case alone.
    QTest::addColumn<QString>("exporter");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("log"); // empty: the layout never logs
    // The common shape: each underscore-separated word is title-cased, so ALTERACAO_LOA becomes
    // Alteracao_Loa, for both the table and the log.
    QTest::newRow("AGENCIA") << "AGENCIA" << "Agencia" << "Agencia";
    QTest::newRow("ALTERACAO_LOA") << "ALTERACAO_LOA" << "Alteracao_Loa" << "Alteracao_Loa";
    QTest::newRow("ANULACAO_EMPENHO") << "ANULACAO_EMPENHO" << "Anulacao_Empenho" << "Anulacao_Empenho";
    QTest::newRow("ANULACAO_ESTORNO_DESC_LIQUID") << "ANULACAO_ESTORNO_DESC_LIQUID" << "Anulacao_Estorno_Desc_Liquid" << "Anulacao_Estorno_Desc_Liquid";
    QTest::newRow("ANULACAO_ESTORNO_DESC_LIQ_PAGO") << "ANULACAO_ESTORNO_DESC_LIQ_PAGO" << "Anulacao_Estorno_Desc_Liq_Pago" << "Anulacao_Estorno_Desc_Liq_Pago";
    QTest::newRow("ANULACAO_LIQUIDACAO_EMPENHO") << "ANULACAO_LIQUIDACAO_EMPENHO" << "Anulacao_Liquidacao_Empenho" << "Anulacao_Liquidacao_Empenho";
    QTest::newRow("ANULACAO_PAGAMENTO_EMPENHO") << "ANULACAO_PAGAMENTO_EMPENHO" << "Anulacao_Pagamento_Empenho" << "Anulacao_Pagamento_Empenho";
    QTest::newRow("AUTORIZACAO_ABERTURA_CREDITO") << "AUTORIZACAO_ABERTURA_CREDITO" << "Autorizacao_Abertura_Credito" << "Autorizacao_Abertura_Credito";
    // Table and log differ only in case. The table keeps nao in lower case while the log
    // capitalises it, so no single case rule serves both names.
    QTest::newRow("BANCO_NAO_OFICIAL") << "BANCO_NAO_OFICIAL" << "Banco_nao_Oficial" << "Banco_Nao_Oficial";
    QTest::newRow("CADASTRO_GERAL") << "CADASTRO_GERAL" << "Cadastro_Geral" << "Cadastro_Geral";
    QTest::newRow("CADASTRO_GERAL_SOCIO") << "CADASTRO_GERAL_SOCIO" << "Cadastro_Geral_Socio" << "Cadastro_Geral_Socio";
    QTest::newRow("CONCILIACAO_BANCARIA") << "CONCILIACAO_BANCARIA" << "Conciliacao_Bancaria" << "Conciliacao_Bancaria";
    QTest::newRow("CONTA_BANCARIA") << "CONTA_BANCARIA" << "Conta_Bancaria" << "Conta_Bancaria";
    QTest::newRow("CONTA_BANCARIA_INATIVA") << "CONTA_BANCARIA_INATIVA" << "Conta_Bancaria_Inativa" << "Conta_Bancaria_Inativa";
    QTest::newRow("DECRETO") << "DECRETO" << "Decreto" << "Decreto";
    QTest::newRow("DESCONTO_LIQUIDADO") << "DESCONTO_LIQUIDADO" << "Desconto_Liquidado" << "Desconto_Liquidado";
    QTest::newRow("DESCONTO_LIQUIDADO_PAGO") << "DESCONTO_LIQUIDADO_PAGO" << "Desconto_Liquidado_Pago" << "Desconto_Liquidado_Pago";
    QTest::newRow("DOTACAO") << "DOTACAO" << "Dotacao" << "Dotacao";
    QTest::newRow("EMPENHO") << "EMPENHO" << "Empenho" << "Empenho";
    QTest::newRow("EMPENHO_SUBFUNCAO") << "EMPENHO_SUBFUNCAO" << "Empenho_Subfuncao" << "Empenho_Subfuncao";
    QTest::newRow("ITEM_LIQUIDACAO_EMPENHO") << "ITEM_LIQUIDACAO_EMPENHO" << "Item_Liquidacao_Empenho" << "Item_Liquidacao_Empenho";
    // The table keeps the exporter's upper case while the log is title-cased.
    QTest::newRow("LANCAMENTO_CONTABIL_DIARIO") << "LANCAMENTO_CONTABIL_DIARIO" << "LANCAMENTO_CONTABIL_DIARIO" << "Lancamento_Contabil_Diario";
    // Short exporters such as LDO, LOA and PPA stay in upper case in both names, so title-casing
    // alone would not produce them.
    QTest::newRow("LDO") << "LDO" << "LDO" << "LDO";
    QTest::newRow("LEI") << "LEI" << "Lei" << "Lei";
    QTest::newRow("LEI_ALTERACAO_PCCS") << "LEI_ALTERACAO_PCCS" << "Lei_Alteracao_PCCS" << "Lei_Alteracao_PCCS";
    // The table is cut to Lei_Altera while the log keeps the full Lei_Alterada.
    QTest::newRow("LEI_ALTERADA") << "LEI_ALTERADA" << "Lei_Altera" << "Lei_Alterada";
    QTest::newRow("LIQUIDACAO_EMPENHO") << "LIQUIDACAO_EMPENHO" << "Liquidacao_Empenho" << "Liquidacao_Empenho";
    QTest::newRow("LIQUIDACAO_EMPENHO_FONTE_REC") << "LIQUIDACAO_EMPENHO_FONTE_REC" << "Liquidacao_Empenho_Fonte_Rec" << "Liquidacao_Empenho_Fonte_Rec";
    QTest::newRow("LOA") << "LOA" << "LOA" << "LOA";
    QTest::newRow("MOVIMENTO_BANCO") << "MOVIMENTO_BANCO" << "Movimento_Banco" << "Movimento_Banco";
    QTest::newRow("MOVIMENTO_CAIXA") << "MOVIMENTO_CAIXA" << "Movimento_Caixa" << "Movimento_Caixa";
    QTest::newRow("MOVIMENTO_CONTA_CONTABIL_XRBQJ") << "MOVIMENTO_CONTA_CONTABIL_XRBQJ" << "Movimento_Conta_Contabil_XRBQJ" << "Movimento_Conta_Contabil_XRBQJ";
    QTest::newRow("NOTA_FISCAL") << "NOTA_FISCAL" << "Nota_Fiscal" << "Nota_Fiscal";
    QTest::newRow("ORGAO") << "ORGAO" << "Orgao" << "Orgao";
    // ORGAO_TIPO logs under Orgao, the same log name as ORGAO, so log rows from these two layouts
    // carry one name.
    QTest::newRow("ORGAO_TIPO") << "ORGAO_TIPO" << "Orgao_Tipo" << "Orgao";
    QTest::newRow("PAGAMENTO_EMPENHO") << "PAGAMENTO_EMPENHO" << "Pagamento_Empenho" << "Pagamento_Empenho";
    QTest::newRow("PAGAMENTO_EMPENHO_DOCUMENTO") << "PAGAMENTO_EMPENHO_DOCUMENTO" << "Pagamento_Empenho_Documento" << "Pagamento_Empenho_Documento";
    QTest::newRow("PAGAMENTO_EMPENHO_LIQUIDACAO") << "PAGAMENTO_EMPENHO_LIQUIDACAO" << "Pagamento_Empenho_Liquidacao" << "Pagamento_Empenho_Liquidacao";
    QTest::newRow("PPA") << "PPA" << "PPA" << "PPA";
    QTest::newRow("PREVISAO_RECEITA") << "PREVISAO_RECEITA" << "Previsao_Receita" << "Previsao_Receita";
    QTest::newRow("PRODUTO_UNIDADE_MEDIDA") << "PRODUTO_UNIDADE_MEDIDA" << "Produto_Unidade_Medida" << "Produto_Unidade_Medida";
    QTest::newRow("PROGRAMA") << "PROGRAMA" << "Programa" << "Programa";
    // An empty log cell makes tableAndLogNames require that the layout has no checks, and logName
    // is then not compared.
    QTest::newRow("PROJETO_ATIVIDADE") << "PROJETO_ATIVIDADE" << "Projeto_Atividade" << "";
    QTest::newRow("RECEITA_ARRECADADA_BCO") << "RECEITA_ARRECADADA_BCO" << "Receita_Arrecadada_Bco" << "Receita_Arrecadada_Bco";
    // The table ends in Cxa where the exporter ends in OUTROS; the log follows the exporter.
    QTest::newRow("RECEITA_ARRECADADA_OUTROS") << "RECEITA_ARRECADADA_OUTROS" << "Receita_Arrecadada_Cxa" << "Receita_Arrecadada_Outros";
    // The log drops _Bancaria and carries just Transferencia, while the table keeps the full name.
    QTest::newRow("TRANSFERENCIA_BANCARIA") << "TRANSFERENCIA_BANCARIA" << "Transferencia_Bancaria" << "Transferencia";
    QTest::newRow("TRANSFERENCIA_FINANCEIRA_PRVST") << "TRANSFERENCIA_FINANCEIRA_PRVST" << "Transferencia_Financeira_PRVST" << "Transferencia_Financeira_PRVST";
    QTest::newRow("TRANSFERENCIA_FINANCEIRA_RLZD") << "TRANSFERENCIA_FINANCEIRA_RLZD" << "Transferencia_Financeira_RLZD" << "Transferencia_Financeira_RLZD";
    // The UG prefix stays in upper case in the table, as PRVST, RLZD and XRBQJ do in their rows.
    QTest::newRow("UG_DESPESA") << "UG_DESPESA" << "UG_Despesa" << "";
    QTest::newRow("UG_RECEITA") << "UG_RECEITA" << "UG_Receita" << "";
    QTest::newRow("UNIDADE_ORCAMENTARIA") << "UNIDADE_ORCAMENTARIA" << "Unidade_Orcamentaria" << "Unidade_Orcamentaria";
    QTest::newRow("COMISSAO_PROC_LICIT") << "COMISSAO_PROC_LICIT" << "Comissao_Proc_Licit" << "Comissao_Proc_Licit";
    QTest::newRow("CONSORCIO_MUNICIPIOS_FIM") << "CONSORCIO_MUNICIPIOS_FIM" << "Consorcio_Municipios_Fim" << "";
    QTest::newRow("CONSORCIO_MUNICIPIOS_INICIO") << "CONSORCIO_MUNICIPIOS_INICIO" << "Consorcio_Municipios_Inicio" << "";
    QTest::newRow("CONTRATADO") << "CONTRATADO" << "Contratado" << "Contratado";
    QTest::newRow("CONTRATADO_CERTIDAO") << "CONTRATADO_CERTIDAO" << "Contratado_Certidao" << "Contratado_Certidao";
    // The table keeps the exporter's plural, while the log uses the singular Contrato, matching
    // CONTRATO.XML in the file rows.
    QTest::newRow("CONTRATOS") << "CONTRATOS" << "Contratos" << "Contrato";
    QTest::newRow("CONTRATO_DOTACAO") << "CONTRATO_DOTACAO" << "Contrato_Dotacao" << "";
    QTest::newRow("CONVENIO") << "CONVENIO" << "Convenio" << "Convenio";
    QTest::newRow("CONVIDADO_PROC_LICIT") << "CONVIDADO_PROC_LICIT" << "Convidado_Proc_Licit" << "Convidado_Proc_Licit";
    // The table spells projeto with a lower-case p, unlike the title case of its other words.
    QTest::newRow("EMPENHO_OBRA_PROJETO") << "EMPENHO_OBRA_PROJETO" << "Empenho_Obra_projeto" << "";
    QTest::newRow("ITEM_PROC_LICIT") << "ITEM_PROC_LICIT" << "Item_Proc_Licit" << "";
    QTest::newRow("MEMBRO_COMISSAO_PROC_LICIT") << "MEMBRO_COMISSAO_PROC_LICIT" << "Membro_Comissao_Proc_Licit" << "";
    // This exporter has a row in the file list above, but here findLayout must find it, so the
    // layout has to be declared for this row to pass.
    QTest::newRow("PARTICIPACAO_PROC_LICIT") << "PARTICIPACAO_PROC_LICIT" << "Participacao_Proc_Licit" << "";
    QTest::newRow("PARTICIPANTE_CONVENIO") << "PARTICIPANTE_CONVENIO" << "Participante_Convenio" << "";
    QTest::newRow("PARTICIPANTE_PROC_LICIT") << "PARTICIPANTE_PROC_LICIT" << "Participante_Proc_Licit" << "";
    QTest::newRow("PROCESSO_LICITATORIO") << "PROCESSO_LICITATORIO" << "Processo_Licitatorio" << "Processo_Licitatorio";
    QTest::newRow("PROCESSO_LICITATORIO_DOTACAO") << "PROCESSO_LICITATORIO_DOTACAO" << "Processo_Licitatorio_Dotacao" << "";
    QTest::newRow("PROCESSO_LICITATORIO_SITUACAO") << "PROCESSO_LICITATORIO_SITUACAO" << "Processo_Licitatorio_Situacao" << "";
    QTest::newRow("PROC_LICIT_ABERTURA_RETIFIC") << "PROC_LICIT_ABERTURA_RETIFIC" << "Proc_Licit_Abertura_Retific" << "";
    QTest::newRow("PUBLICACAO_CONTRATO") << "PUBLICACAO_CONTRATO" << "Publicacao_Contrato" << "Publicacao_Contrato";
    QTest::newRow("PUBLICACAO_CONVENIO") << "PUBLICACAO_CONVENIO" << "Publicacao_Convenio" << "";
    QTest::newRow("PUBLICACAO_PROC_LICIT") << "PUBLICACAO_PROC_LICIT" << "Publicacao_Proc_Licit" << "Publicacao_Proc_Licit";
    // Assets, revaluation, depreciation and stock.
    QTest::newRow("ALMOXARIFADO") << "ALMOXARIFADO" << "Almoxarifado" << "";
    // The asset, revaluation, depreciation and stock layouts have the same shape. Several of them,
    // every ITEM_ row among them, carry an empty log.
    QTest::newRow("BAIXA_BENS_IMOVEIS") << "BAIXA_BENS_IMOVEIS" << "Baixa_Bens_Imoveis" << "Baixa_Bens_Imoveis";
    QTest::newRow("BAIXA_BENS_MOVEIS") << "BAIXA_BENS_MOVEIS" << "Baixa_Bens_Moveis" << "Baixa_Bens_Moveis";
    QTest::newRow("BENS_IMOVEIS") << "BENS_IMOVEIS" << "Bens_Imoveis" << "Bens_Imoveis";
    QTest::newRow("BENS_IMOVEIS_EMPENHO") << "BENS_IMOVEIS_EMPENHO" << "Bens_Imoveis_Empenho" << "";
    QTest::newRow("BENS_MOVEIS") << "BENS_MOVEIS" << "Bens_Moveis" << "Bens_Moveis";
    QTest::newRow("BENS_MOVEIS_EMPENHO") << "BENS_MOVEIS_EMPENHO" << "Bens_Moveis_Empenho" << "";
    QTest::newRow("COMISSAO_INV_BENS_MOVEIS") << "COMISSAO_INV_BENS_MOVEIS" << "Comissao_Inv_Bens_Moveis" << "";
    QTest::newRow("COMISSAO_REAVALIACAO_BENS") << "COMISSAO_REAVALIACAO_BENS" << "Comissao_Reavaliacao_Bens" << "Comissao_Reavaliacao_Bens";
    QTest::newRow("DEPRECIACAO_BENS_IMOVEIS") << "DEPRECIACAO_BENS_IMOVEIS" << "Depreciacao_Bens_Imoveis" << "Depreciacao_Bens_Imoveis";
    QTest::newRow("DEPRECIACAO_BENS_MOVEIS") << "DEPRECIACAO_BENS_MOVEIS" << "Depreciacao_Bens_Moveis" << "Depreciacao_Bens_Moveis";
    QTest::newRow("ITEM_DEPRECIACAO_BENS_IMOVEIS") << "ITEM_DEPRECIACAO_BENS_IMOVEIS" << "Item_Depreciacao_Bens_Imoveis" << "";
    QTest::newRow("ITEM_DEPRECIACAO_BENS_MOVEIS") << "ITEM_DEPRECIACAO_BENS_MOVEIS" << "Item_Depreciacao_Bens_Moveis" << "";
    QTest::newRow("ITEM_REAVALIACAO_BENS_IMOVEIS") << "ITEM_REAVALIACAO_BENS_IMOVEIS" << "Item_Reavaliacao_Bens_Imoveis" << "";
    QTest::newRow("ITEM_REAVALIACAO_BENS_MOVEIS") << "ITEM_REAVALIACAO_BENS_MOVEIS" << "Item_Reavaliacao_Bens_Moveis" << "";
    QTest::newRow("MEMBRO_COMISSAO_REAVALIAC_BENS") << "MEMBRO_COMISSAO_REAVALIAC_BENS" << "Membro_Comissao_Reavaliac_Bens" << "";
    QTest::newRow("MOVIMENTO_MATERIAL") << "MOVIMENTO_MATERIAL" << "Movimento_Material" << "";
    QTest::newRow("MOVIMENTO_MATERIAL_REQUISICAO") << "MOVIMENTO_MATERIAL_REQUISICAO" << "Movimento_Material_Requisicao" << "";
    QTest::newRow("REAVALIACAO_BENS") << "REAVALIACAO_BENS" << "Reavaliacao_Bens" << "Reavaliacao_Bens";
    // The log keeps the exporter's upper case VEICULO while the table is title-cased.
    QTest::newRow("VEICULO") << "VEICULO" << "Veiculo" << "VEICULO";
}

// Unlike fileNames, every exporter here must be a declared layout. The table name is always
// compared, and the log name only when the row gives one.
void TstLayoutNames::tableAndLogNames()
{
    // The fetched names and types must match the columns in tableAndLogNames_data, or the row
    // fails before any comparison.
    QFETCH(QString, exporter);
    QFETCH(QString, table);
    QFETCH(QString, log);
    const auto spec = findLayout(exporter);
    // A missing layout fails with the exporter name as the message. qPrintable's buffer lives only
    // until the end of this statement, which is long enough for the message.
    QVERIFY2(spec, qPrintable(exporter));
    QCOMPARE(spec->tableName(), table);
    // An empty log cell switches the check. Instead of comparing logName, it requires spec->checks
    // to be empty. Adding checks to such a layout makes its row fail until a log name is filled
    // in.
    if (log.isEmpty())
        QVERIFY(spec->checks.isEmpty());
    else
        QCOMPARE(spec->logName(), log);
}

// QTEST_GUILESS_MAIN builds a main that runs TstLayoutNames under a QCoreApplication. The moc
// include that follows is needed because the Q_OBJECT class is declared in this .cpp, so its
// meta-object code must be compiled into this file.
QTEST_GUILESS_MAIN(TstLayoutNames)
#include "tst_layoutnames.moc"
