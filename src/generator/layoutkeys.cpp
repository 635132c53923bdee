/*
 * Maps each exporter name to the fields that identify one of its rows, and maps a written file
 * name back to the exporter that writes it. The key lists sit in one table that is built on first
 * use and only read afterwards. layoutKey looks up one list, and keyedLayouts lists the table's
 * names in sorted order. exporterOfFile does not use that table: it asks the layout registry for
 * the exporters registered at that moment and compares each one's file name. A layout can
 * therefore have a key without being registered, or be registered without a key.
 */
#include "generator/layoutkeys.h"

#include "generator/layout.h"
#include "generator/layoutregistry.h"

#include <QHash>

namespace xrbqj::generator {

using namespace Qt::Literals::StringLiterals;

namespace {

// Chosen from what each layout's rows describe: the fields that name the
// thing (and its parents: a liquidation under its commitment), never its
// amounts, dates or texts, unless a date or a month is what tells the rows
// apart (a movement per account and month, a low of an asset on a day).
// Running numbers the generator counts itself (the reconciliation sequence)
// are left out: they move when a row is added before.
const QHash<QString, QStringList> &keys()
{
    // A function-local static: it is built on the first call of keys(), the language guarantees
    // that this first build happens once even when threads race, and it lives until the program
    // ends. Its keys are exporter names in upper case, never file names: "CONTRATOS" is here, not
    // "CONTRATO". The lists differ widely in length: EMPENHO's key is three fields, while
    // ALTERACAO_LOA's is fifteen, made of the whole budget line plus the date, the decree and both
    // kinds of change. A new layout needs its own entry here, or layoutKey returns nothing for it.
    static const QHash<QString, QStringList> table{
        {u"ADIANTAMENTO"_s, {u"SOLIC_NumProcesso"_s}},
        {u"AGENCIA"_s, {u"BCO_Codigo"_s, u"AGN_Codigo"_s}},
        {u"ALMOXARIFADO"_s, {u"ALMO_Exercicio"_s, u"ALMO_MesReferencia"_s}},
        {u"ALTERACAO_LOA"_s, {u"ORG_Codigo"_s, u"UNOR_Codigo"_s, u"PRAT_Numero"_s, u"CTEC_Codigo"_s, u"NDESP_Codigo"_s, u"MDAP_Codigo"_s, u"ELDE_Codigo"_s, u"SELDE_Codigo"_s, u"FN_Codigo"_s, u"SFN_Codigo"_s, u"PRG_Codigo"_s, u"AORC_Data"_s, u"DECR_Numero"_s, u"ALTLOA_TipoAlteracao"_s, u"ALTLOA_TipoRecursos"_s}},
        {u"ANULACAO_EMPENHO"_s, {u"ORG_Codigo"_s, u"UNOR_Codigo"_s, u"EMP_Numero"_s, u"ANUL_NumNotaAnulacao"_s}},
        {u"ANULACAO_ESTORNO_DESC_LIQUID"_s, {u"ORG_Codigo"_s, u"UNOR_Codigo"_s, u"EMP_Numero"_s, u"LIQ_Numero"_s, u"DLIQ_OrigemDesconto"_s, u"TDBG_Codigo"_s}},
        {u"ANULACAO_ESTORNO_DESC_LIQ_PAGO"_s, {u"ORG_Codigo"_s, u"UNOR_Codigo"_s, u"EMP_Numero"_s, u"LIQ_Numero"_s, u"DLIQ_OrigemDesconto"_s, u"TDBG_Codigo"_s, u"DLP_NumSequencial"_s}},
        {u"ANULACAO_LIQUIDACAO_EMPENHO"_s, {u"ORG_Codigo"_s, u"UNOR_Codigo"_s, u"EMP_Numero"_s, u"LIQ_Numero"_s, u"ANUL_NumNotaAnulacao"_s}},
        {u"ANULACAO_PAGAMENTO_EMPENHO"_s, {u"PGTO_Numero"_s, u"ANUL_NumNotaAnulacao"_s}},
        {u"AUTORIZACAO_ABERTURA_CREDITO"_s, {u"LEI_Numero"_s, u"ABC_Tipo"_s}},
        {u"BAIXA_BENS_IMOVEIS"_s, {u"IMOV_Matricula"_s, u"BXIMOV_Data"_s}},
        {u"BAIXA_BENS_MOVEIS"_s, {u"MOV_NumRP"_s, u"BXMOV_Data"_s}},
        {u"BAIXA_DIV_ATIVA_NAO_TRIBUT"_s, {u"IDVATN_AnoInscricao"_s, u"IDVATN_MesInscricao"_s, u"BXDVATN_Data"_s, u"IDVATN_NumSequencial"_s}},
        {u"BAIXA_DIV_ATIVA_TRIBUT"_s, {u"IDVAT_AnoInscricao"_s, u"IDVAT_MesInscricao"_s, u"IDVAT_AnoReferencia"_s, u"ESPRC_Codigo"_s, u"BXDVAT_MesReferencia"_s, u"IDVAT_TipoInscricao"_s, u"BXDVAT_ModalidadeBaixa"_s}},
        {u"BANCO_NAO_OFICIAL"_s, {u"BCONOF_Codigo"_s}},
        {u"BENS_IMOVEIS"_s, {u"IMOV_Matricula"_s}},
        {u"BENS_IMOVEIS_EMPENHO"_s, {u"IMOV_Matricula"_s, u"ORG_Codigo"_s, u"UNOR_Codigo"_s, u"Emp_Numero"_s}},
        {u"BENS_MOVEIS"_s, {u"MOV_NumRP"_s}},
        {u"BENS_MOVEIS_EMPENHO"_s, {u"MOV_NumRP"_s, u"ORG_Codigo"_s, u"UNOR_Codigo"_s, u"Emp_Numero"_s}},
        {u"CADASTRO_GERAL"_s, {u"CG_Identificacao"_s}},
        {u"CADASTRO_GERAL_SOCIO"_s, {u"CG_Identificacao"_s, u"CGS_Identificacao"_s}},
        {u"COMISSAO_INV_BENS_MOVEIS"_s, {u"CMINV_NumPortaria"_s}},
        {u"COMISSAO_PROC_LICIT"_s, {u"CMPLIC_NumPortaria"_s}},
        {u"COMISSAO_REAVALIACAO_BENS"_s, {u"CMRVBENS_NumPortaria"_s}},
        {u"CONCILIACAO_BANCARIA"_s, {u"CNBCO_Data"_s, u"CNBCO_TipoOcorrencia"_s, u"CNBCO_NumeroDocumento"_s, u"BCO_Codigo"_s, u"AGN_Codigo"_s, u"CCBCO_Numero"_s}},
        {u"CONSELHO_MUNICIPAL"_s, {u"TCMUNIC_Codigo"_s, u"CMUNIC_NaturezaCodigo"_s, u"CMUNIC_DataInicio"_s}},
        {u"CONSORCIO_MUNICIPIOS_FIM"_s, {u"CMI_CodigoMunicipio"_s, u"CMI_DataInicio"_s}},
        {u"CONSORCIO_MUNICIPIOS_INICIO"_s, {u"CMI_CodigoMunicipio"_s, u"CMI_DataInicio"_s}},
        {u"CONTA_BANCARIA"_s, {u"BCO_Codigo"_s, u"AGN_Codigo"_s, u"CCBCO_Numero"_s}},
        {u"CONTA_BANCARIA_INATIVA"_s, {u"BCO_Codigo"_s, u"AGN_Codigo"_s, u"CCBCO_Numero"_s}},
        {u"CONTRATADO"_s, {u"CONT_Numero"_s, u"CONT_NumAditivo"_s, u"CG_Identificacao"_s}},
        {u"CONTRATADO_CERTIDAO"_s, {u"CONT_Numero"_s, u"CONT_NumAditivo"_s, u"CG_Identificacao"_s}},
        {u"CONTRATOS"_s, {u"CONT_Numero"_s, u"CONT_NumAditivo"_s}},
        {u"CONTRATO_DOTACAO"_s, {u"CONT_Numero"_s, u"CONT_NumAditivo"_s, u"ORG_Codigo"_s, u"UNOR_Codigo"_s, u"FN_Codigo"_s, u"SFN_Codigo"_s, u"PRG_Codigo"_s, u"PRAT_Numero"_s, u"CTEC_Codigo"_s, u"NDESP_Codigo"_s, u"MDAP_Codigo"_s, u"ELDE_Codigo"_s, u"SELDE_Codigo"_s}},
        {u"CONTROLE_INTERNO_NORMAS"_s, {u"CIN_Codigo"_s}},
        {u"CONTROLE_INTERNO_PLANO"_s, {u"CIP_SistemaAdministrativo"_s, u"CIP_MesReferencia"_s}},
        {u"CONTROLE_INTERNO_SCI"_s, {u"CIS_Mes"_s}},
        {u"CONVENIO"_s, {u"CONV_Numero"_s, u"CONV_NumAditivo"_s}},
        {u"CONVIDADO_PROC_LICIT"_s, {u"PLIC_Numero"_s, u"CG_Identificacao"_s}},
        {u"DECRETO"_s, {u"DECR_Numero"_s}},
        {u"DEPRECIACAO_BENS_IMOVEIS"_s, {u"DPIMOV_NumPortaria"_s}},
        {u"DEPRECIACAO_BENS_MOVEIS"_s, {u"DPMOV_NumPortaria"_s}},
        {u"DESCONTO_LIQUIDADO"_s, {u"ORG_Codigo"_s, u"UNOR_Codigo"_s, u"EMP_Numero"_s, u"LIQ_Numero"_s, u"DLIQ_OrigemDesconto"_s, u"TDBG_Codigo"_s}},
        {u"DESCONTO_LIQUIDADO_PAGO"_s, {u"ORG_Codigo"_s, u"UNOR_Codigo"_s, u"EMP_Numero"_s, u"LIQ_Numero"_s, u"DLIQ_OrigemDesconto"_s, u"TDBG_Codigo"_s, u"DLP_NumSequencial"_s}},
        {u"DEVOLUCAO_ADIANTAMENTO"_s, {u"SOLIC_NumProcesso"_s, u"DVADTO_NumDocumento"_s}},
        {u"DIARIA"_s, {u"SOLIC_NumProcesso"_s, u"DIAR_IdentificBeneficiado"_s, u"DIAR_DataSaida"_s}},
        {u"DIVIDA_PUBLICA"_s, {u"DVPB_NumSequencial"_s}},
        {u"DIVIDA_PUBLICA_SALDO"_s, {u"DVPB_NumSequencial"_s}},
        {u"DOTACAO"_s, {u"ORG_Codigo"_s, u"UNOR_Codigo"_s, u"FN_Codigo"_s, u"SFN_Codigo"_s, u"PRG_Codigo"_s, u"PRAT_Numero"_s, u"CTEC_Codigo"_s, u"NDESP_Codigo"_s, u"MDAP_Codigo"_s, u"ELDE_Codigo"_s, u"SELDE_Codigo"_s}},
        {u"EMPENHO"_s, {u"ORG_Codigo"_s, u"UNOR_Codigo"_s, u"EMP_Numero"_s}},
        {u"EMPENHO_OBRA_PROJETO"_s, {u"EMPOP_Tipo"_s, u"ORG_Codigo"_s, u"UNOR_Codigo"_s, u"EMP_Numero"_s}},
        {u"EMPENHO_SUBFUNCAO"_s, {u"ORG_Codigo"_s, u"UNOR_Codigo"_s, u"EMP_Numero"_s, u"EMPS_Tipo"_s}},
        {u"INSCRICAO_RESTO_PAGAR"_s, {u"ORG_Codigo"_s, u"UNOR_Codigo"_s, u"EMP_Numero"_s, u"IRP_Tipo"_s}},
        {u"INSCR_DIVIDA_ATIVA_N_TRIBUTARIA"_s, {u"IDVATN_AnoInscricao"_s, u"IDVATN_MesInscricao"_s, u"ESPRC_Codigo"_s, u"IDVATN_NumSequencial"_s}},
        {u"INSCR_DIVIDA_ATIVA_TRIBUTARIA"_s, {u"IDVAT_AnoInscricao"_s, u"IDVAT_MesInscricao"_s, u"IDVAT_AnoReferencia"_s, u"ESPRC_Codigo"_s, u"IDVAT_TipoInscricao"_s}},
        {u"ITEM_DEPRECIACAO_BENS_IMOVEIS"_s, {u"DPIMOV_NumPortaria"_s, u"IMOV_Matricula"_s}},
        {u"ITEM_DEPRECIACAO_BENS_MOVEIS"_s, {u"DPMOV_NumPortaria"_s, u"MOV_NumRP"_s}},
        {u"ITEM_LIQUIDACAO_EMPENHO"_s, {u"ORG_Codigo"_s, u"UNOR_Codigo"_s, u"EMP_Numero"_s, u"LIQ_Numero"_s, u"ILIQ_TipoLancamento"_s, u"ILIQ_Data"_s}},
        {u"ITEM_PROC_LICIT"_s, {u"PLIC_Numero"_s, u"IPLIC_NumeroItem"_s}},
        {u"ITEM_REAVALIACAO_BENS_IMOVEIS"_s, {u"RVBENS_NumPortaria"_s, u"IMOV_Matricula"_s}},
        {u"ITEM_REAVALIACAO_BENS_MOVEIS"_s, {u"RVBENS_NumPortaria"_s, u"IMOV_Matricula"_s}},
        {u"ITEM_RESTO_PAGAR_PROCESSADO"_s, {u"ORG_Codigo"_s, u"UNOR_Codigo"_s, u"EMP_Numero"_s, u"IRP_Tipo"_s, u"MOVRP_Data"_s, u"TMOVRP_ModalidadeMovimento"_s}},
        {u"LANCAMENTO_CONTABIL_DIARIO"_s, {u"ECXRB_Codigo"_s, u"TMC_Codigo"_s, u"LCDXRB_NumSequencial"_s}},
        {u"LDO"_s, {u"PRG_Codigo"_s, u"FN_Codigo"_s, u"SFN_Codigo"_s, u"PRAT_Numero"_s}},
        {u"LDO_AMF_COMPENSACAO"_s, {u"LAMFRRAD_Tipo"_s, u"LAMFRRAD_NumSequencial"_s, u"LAMFC_NumSequencial"_s}},
        {u"LDO_AMF_META_FISCAL"_s, {u"TMF_Codigo"_s, u"TVMF_Codigo"_s}},
        {u"LDO_AMF_RENUNCIA_REC_AUMEN_DES"_s, {u"LAMFRRAD_Tipo"_s, u"LAMFRRAD_NumSequencial"_s}},
        {u"LDO_ARF_PASSIVO_RISCOS"_s, {u"TPC_Codigo"_s}},
        {u"LEI"_s, {u"LEI_Numero"_s}},
        {u"LEI_ALTERACAO_PCCS"_s, {u"Lei_Numero"_s}},
        {u"LEI_ALTERADA"_s, {u"Lei_Numero"_s, u"Lei_NumeroAltera"_s}},
        {u"LIQUIDACAO_EMPENHO"_s, {u"ORG_Codigo"_s, u"UNOR_Codigo"_s, u"EMP_Numero"_s, u"LIQ_Numero"_s}},
        {u"LIQUIDACAO_EMPENHO_FONTE_REC"_s, {u"ORG_Codigo"_s, u"UNOR_Codigo"_s, u"EMP_Numero"_s, u"LIQ_Numero"_s, u"FREC_Codigo"_s}},
        {u"LOA"_s, {u"LOA_AnoExercicio"_s}},
        {u"LRF_AUDIENCIA_PUBLICA"_s, {u"LRFAP_Exercicio"_s, u"LRFAP_Quadrimestre"_s}},
        {u"LRF_CRONOGRAMA_DESEMBOLSO"_s, {u"ORG_Codigo"_s, u"UNOR_Codigo"_s, u"FN_Codigo"_s, u"SFN_Codigo"_s, u"PRG_Codigo"_s, u"PRAT_Numero"_s, u"CTEC_Codigo"_s, u"NDESP_Codigo"_s, u"MDAP_Codigo"_s, u"ELDE_Codigo"_s, u"SELDE_Codigo"_s, u"LRFCD_MesReferencia"_s}},
        {u"LRF_ESTIMATIVA_IMPACTO"_s, {u"LRFEI_NumSequencial"_s}},
        {u"LRF_META_ARRECADACAO"_s, {u"ESPRC_Codigo"_s, u"PVRC_MesReferencia"_s, u"LRFMA_BimestreReferencia"_s}},
        {u"LRF_PUBLICACAO_ANEXOS"_s, {u"LRFPA_Exercicio"_s, u"LRFPA_Tipo"_s, u"LRFPA_Periodo"_s}},
        {u"MEMBRO_COMISSAO_PROC_LICIT"_s, {u"CMPLIC_NumPortaria"_s, u"MCMPLIC_NumSequencial"_s}},
        {u"MEMBRO_COMISSAO_REAVALIAC_BENS"_s, {u"CMRVBENS_NumPortaria"_s, u"PESS_Matricula"_s}},
        {u"MEMBRO_CONSELHO_MUNICIPAL"_s, {u"TCMUNIC_Codigo"_s, u"CMUNIC_NaturezaCodigo"_s, u"CMUNIC_DataInicio"_s, u"MCMUNIC_CPF"_s}},
        {u"MOVIMENTO_BANCO"_s, {u"BCO_Codigo"_s, u"AGN_Codigo"_s, u"CCBCO_Numero"_s, u"MOVBC_MesReferencia"_s}},
        {u"MOVIMENTO_CAIXA"_s, {u"MOVCX_MesReferencia"_s}},
        {u"MOVIMENTO_CONTA_CONTABIL_XRBQJ"_s, {u"ECXRB_Codigo"_s, u"MCC_Data"_s, u"TMC_Codigo"_s}},
        {u"MOVIMENTO_MATERIAL"_s, {u"ORG_Codigo"_s, u"UNOR_Codigo"_s, u"ELDE_Codigo"_s, u"SELDE_Codigo"_s, u"DELDE_Codigo"_s, u"MVMAT_Data"_s, u"MVMAT_Tipo"_s}},
        {u"MOVIMENTO_MATERIAL_REQUISICAO"_s, {u"MVMAT_NumRequisicao"_s, u"ORG_Codigo"_s, u"UNOR_Codigo"_s, u"ELDE_Codigo"_s, u"SELDE_Codigo"_s, u"DELDE_Codigo"_s}},
        {u"MOVIMENTO_RESTO_PAGAR"_s, {u"ORG_Codigo"_s, u"UNOR_Codigo"_s, u"EMP_Numero"_s, u"IRP_Tipo"_s, u"MOVRP_Data"_s, u"TMOVRP_ModalidadeMovimento"_s}},
        {u"NOTA_FISCAL"_s, {u"ORG_Codigo"_s, u"UNOR_Codigo"_s, u"EMP_Numero"_s, u"LIQ_Numero"_s, u"NTFSC_Serie"_s, u"NTFSC_Numero"_s}},
        {u"ORGAO"_s, {u"ORG_Codigo"_s}},
        {u"ORGAO_TIPO"_s, {u"ORG_Codigo"_s}},
        {u"PAGAMENTO_EMPENHO"_s, {u"PGTO_Numero"_s}},
        {u"PAGAMENTO_EMPENHO_DOCUMENTO"_s, {u"PGTODOC_NumDocumento"_s, u"PGTODOC_TipoDocumento"_s, u"PGTO_Numero"_s, u"BCO_Codigo"_s, u"AGN_Codigo"_s, u"CCBCO_Numero"_s}},
        {u"PAGAMENTO_EMPENHO_LIQUIDACAO"_s, {u"ORG_Codigo"_s, u"UNOR_Codigo"_s, u"EMP_Numero"_s, u"LIQ_Numero"_s, u"PGTO_Numero"_s}},
        {u"PARTICIPACAO_PROC_LICIT"_s, {u"PLIC_Numero"_s, u"CG_Identificacao"_s, u"IPLIC_NumeroItem"_s}},
        {u"PARTICIPANTE_CONVENIO"_s, {u"CONV_Numero"_s, u"CONV_NumAditivo"_s, u"CG_Identificacao"_s}},
        {u"PARTICIPANTE_PROC_LICIT"_s, {u"PLIC_Numero"_s, u"CG_Identificacao"_s}},
        {u"PPA"_s, {u"FN_Codigo"_s, u"SFN_Codigo"_s, u"PRG_Codigo"_s, u"PPA_Exercicio"_s, u"PRAT_NUMERO"_s}},
        {u"PRESTACAO_CONTAS_ADIANTAMENTO"_s, {u"SOLIC_NumProcesso"_s, u"PCAD_Data"_s}},
        {u"PREVIDENCIA_BENEFICIO"_s, {u"PB_TipoBeneficio"_s}},
        {u"PREVIDENCIA_CONTRIBUICAO"_s, {u"PC_TipoContribuicao"_s}},
        {u"PREVIDENCIA_DESPESA_REALIZADA"_s, {u"PDR_TipoDespesa"_s, u"PDR_MesReferencia"_s}},
        {u"PREVIDENCIA_FOLHA_SEGURADO"_s, {u"UG_Codigo"_s, u"PFS_TipoEntidade"_s, u"PFS_TipoFolha"_s, u"PFS_MesReferencia"_s}},
        {u"PREVIDENCIA_ORIGEM_RECURSO"_s, {u"UG_Codigo"_s, u"POR_TipoEntidade"_s, u"POR_TipoRecurso"_s, u"POR_MesReferencia"_s}},
        {u"PREVISAO_RECEITA"_s, {u"ESPRC_Codigo"_s, u"PVRC_MesReferencia"_s}},
        {u"PROCESSO_LICITATORIO"_s, {u"PLIC_Numero"_s}},
        {u"PROCESSO_LICITATORIO_DOTACAO"_s, {u"PLIC_Numero"_s, u"DOT_CodigoResumido"_s}},
        {u"PROCESSO_LICITATORIO_SITUACAO"_s, {u"PLIC_Numero"_s, u"PLIC_Situacao"_s}},
        {u"PROC_LICIT_ABERTURA_RETIFIC"_s, {u"PLIC_Numero"_s}},
        {u"PRODUTO_UNIDADE_MEDIDA"_s, {u"PRUM_Codigo"_s}},
        {u"PROGRAMA"_s, {u"PRG_Codigo"_s}},
        {u"PROJETO_ATIVIDADE"_s, {u"PRAT_Numero"_s, u"PRG_Codigo"_s, u"ORG_Codigo"_s}},
        {u"PUBLICACAO_CONTRATO"_s, {u"CONT_Numero"_s, u"CONT_NumAditivo"_s, u"PCONT_Data"_s}},
        {u"PUBLICACAO_CONVENIO"_s, {u"CONV_Numero"_s, u"CONV_NumAditivo"_s, u"PCONV_Data"_s}},
        {u"PUBLICACAO_PROC_LICIT"_s, {u"PLIC_Numero"_s, u"PPLIC_Data"_s}},
        {u"REAVALIACAO_BENS"_s, {u"CMRVBENS_NumPortaria"_s, u"RVBENS_Data"_s, u"RVBENS_Tipo"_s}},
        {u"RECEITA_ARRECADADA_BCO"_s, {u"ESPRC_Codigo"_s, u"RCARB_Data"_s, u"BCO_Codigo"_s, u"AGN_Codigo"_s, u"CCBCO_Numero"_s}},
        {u"RECEITA_ARRECADADA_OUTROS"_s, {u"ESPRC_Codigo"_s, u"RCARO_Data"_s, u"RCARO_Tipo"_s}},
        {u"REMUNERACAO_RESPONSAVEL"_s, {u"TRESP_Codigo"_s, u"RMRESP_Data"_s}},
        {u"RESPONSAVEL"_s, {u"PESS_Matricula"_s}},
        {u"RESPONSAVEL_DECLARACAO_BEM"_s, {u"PESS_Matricula"_s, u"TRESP_Codigo"_s, u"RDB_NumSequencial"_s}},
        {u"RESPONSAVEL_PERIODO_ATIVIDADE"_s, {u"PESS_Matricula"_s, u"TRESP_Codigo"_s, u"RESPPA_Tipo"_s, u"RESPPA_Data"_s}},
        {u"RESPONSAVEL_SALDO_DIVIDA"_s, {u"PESS_Matricula"_s, u"TRESP_Codigo"_s, u"RSD_NumSequencial"_s}},
        {u"REUNIAO_CONSELHO_MUNICIPAL"_s, {u"TCMUNIC_Codigo"_s, u"CMUNIC_NaturezaCodigo"_s, u"CMUNIC_DataInicio"_s, u"RCMUNIC_Data"_s}},
        {u"SOLICITACAO"_s, {u"SOLIC_NumProcesso"_s}},
        {u"TRANSFERENCIA_BANCARIA"_s, {u"TBANC_NumSequencial"_s}},
        {u"TRANSFERENCIA_FINANCEIRA_PRVST"_s, {u"TTRF_Tipo"_s, u"TRFPREV_Cod_Entidade"_s}},
        {u"TRANSFERENCIA_FINANCEIRA_RLZD"_s, {u"TTRF_Tipo"_s, u"TRFREAL_NumSequencial"_s}},
        {u"UG_DESPESA"_s, {u"UG_Codigo"_s, u"FN_Codigo"_s, u"SFN_Codigo"_s, u"CTEC_Codigo"_s, u"NDESP_Codigo"_s, u"MDAP_Codigo"_s, u"ELDE_Codigo"_s, u"UGDESP_MesReferencia"_s}},
        {u"UG_RECEITA"_s, {u"UG_Codigo"_s, u"ESPRC_Codigo"_s, u"UGREC_MesReferencia"_s}},
        {u"UNIDADE_ORCAMENTARIA"_s, {u"ORG_Codigo"_s, u"UNOR_Codigo"_s}},
        {u"VEICULO"_s, {u"VEIC_Identificacao"_s}},
    };
    // Returned by reference, so the lookups below read the one shared table without copying it.
    // What they hand to callers are copies of single lists or of the name list, which Qt's
    // implicit sharing keeps cheap.
    return table;
}

} // namespace

// Takes no lock, which holds because the table is never changed after it is built.
QStringList layoutKey(const QString &exporter)
{
    // The lookup is exact and case-sensitive, unlike findLayout, which upper-cases the name:
    // "empenho" finds nothing here, while "EMPENHO" gives ORG_Codigo, UNOR_Codigo and EMP_Numero.
    // An unknown name yields an empty list through QHash::value's default and never an error, so a
    // missing entry looks the same as a layout with no key.
    return keys().value(exporter);
}

// Lists the table's own names whether or not a layout of that name is registered. The registry is
// not consulted here, so comparing this list with registeredLayouts is how a missing or stale
// entry shows up.
QStringList keyedLayouts()
{
    // QHash hands back its keys in no specified order, and that order can differ between runs, so
    // the list is sorted before anyone sees it.
    QStringList out = keys().keys();
    // A plain case-sensitive sort by character code: "CONTRATOS" comes before "CONTRATO_DOTACAO"
    // because 'S' sorts before '_', and "LDO" comes before "LDO_AMF_COMPENSACAO" because a prefix
    // sorts first.
    out.sort();
    // A fresh list on each call; changing it leaves the table untouched.
    return out;
}

// Finds the exporter by trying every registered one. layoutFileName works out the file each
// exporter would write, so the special file names kept there are found too. A file is found only
// while its exporter is registered.
QString exporterOfFile(const QString &fileName)
{
    // registeredLayouts copies the names under the registry's lock and hands back the copy, so
    // this loop runs unlocked and does not see a layout registered while it runs. The copy follows
    // the registry's map, which is ordered by upper-cased name, so if two exporters ever wrote the
    // same file name, the first in that order would be returned. Case is ignored on both sides:
    // "contrato.xml" and "CONTRATO.XML" match the same exporter.
    for (const QString &exporter : registeredLayouts())
        if (layoutFileName(exporter).compare(fileName, Qt::CaseInsensitive) == 0)
            return exporter;
    // Empty when nothing matched, which includes an empty or misspelt file name.
    return {};
}

} // namespace xrbqj::generator
