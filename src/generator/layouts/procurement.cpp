// Procurement layouts of the Tempestivos delivery: the procurements sent to
// the court on the reference date (CADLIC.DTENVIO_XRB), with their opening,
// committee and members, items, invitations, bids, participants,
// publication, allocations and outcome. Each layout is a self-contained
// declaration that registers itself.

#include "core/norvaref.h"
#include "generator/layoutregistry.h"
#include "generator/layouts/layoutkit.h"

namespace xrbqj::generator {
namespace {

using namespace Qt::Literals::StringLiterals;
using namespace kit;

const QString kManutencao = u"Módulo Compras > Licitações > Manutenção"_s;

// ---- SQL pieces shared by the queries.

// The procurement's cost-centre entity, or else the client's single entity.
QString entidade(const QString &centroCusto)
{
    return u"COALESCE(%1.EMPRESA,(SELECT CADCLI.EMPRESA FROM CADCLI)) AS EMPRESA"_s.arg(centroCusto);
}

// The number part of the procurement code ("0012/24" gives "0012") and the
// year the procurement was opened.
QString numero(const QString &numlic, const QString &datae)
{
    return u"SUBSTRING(%1 FROM 1 FOR 4) AS PLIC_NUMERO, EXTRACT(YEAR FROM %2) AS ANOLICITACAO"_s.arg(numlic, datae);
}

// The court's modality code from the modality text. Most patterns carry no
// wildcard: they match the whole text only.
QString modalidade(const QString &licit)
{
    return u"CASE WHEN %1 like 'MAT / SERV - CONVITE' THEN '01' WHEN %1 like 'OBRA CONVITE' THEN '02' "
           "WHEN %1 like 'MAT / SERV - TOMADA' THEN '03' WHEN %1 like 'OBRA TOMADA' THEN '04' "
           "WHEN %1 like 'MAT / SERV - CONCORRENCIA' THEN '05' WHEN %1 like 'OBRA CONCORRENCIA' THEN '06' "
           "WHEN %1 LIKE 'LEIL%' THEN '07' WHEN %1 LIKE 'DISPENSA%' THEN '08' WHEN %1 LIKE 'INEX%' THEN '09' "
           "WHEN %1 like 'PREGÃO PRESENCIAL' THEN '12' WHEN %1 like 'PREGÃO ELETRÔNICO' THEN '13' ELSE '08' END AS MLIC_CODIGO"_s
        .arg(licit);
}

// The procurements sent on the reference date.
SqlText sentOn(const QString &column, const RunState &s)
{
    return column + u" = "_s + bind(s.dataTemp);
}

// Entity, number, year and modality of a procurement, then columns, over
// CADLIC A and its cost centre D; filter follows the send-date test.
SqlText cadlicQuery(const QString &columns, const QString &joins, const QString &filter, const RunState &s)
{
    return u"SELECT "_s + entidade(u"D"_s) + u", "_s + numero(u"A.NUMLIC"_s, u"A.DATAE"_s) + u", "_s + modalidade(u"A.LICIT"_s) + columns
         + u" FROM CADLIC A "_s + joins + u"LEFT JOIN CENTROCUSTO D ON D.CODCCUSTO = A.CODCCUSTO WHERE "_s + sentOn(u"A.DTENVIO_XRB"_s, s)
         + filter;
}

// ---- Fields and values shared by the layouts.

// "00000000012/2024": the procurement's number with eleven digits and its year.
QString numeroLicitacao(const RowView &row)
{
    return zeros(integerOf(row.src(u"PLIC_NUMERO"_s)), 11) + u'/' + row.srcText(u"ANOLICITACAO"_s);
}

LayoutField plicNumero()
{
    return formatted(str(u"PLIC_Numero"_s, 16), u"S"_s, 16, [](const RowView &row) { return QVariant(numeroLicitacao(row)); });
}

LayoutField mlicCodigo()
{
    return S(u"MLIC_Codigo"_s, 2, u"MLIC_CODIGO"_s);
}

// Dispensation and unenforceability (08, 09) report a few more fields.
bool semDisputa(const RowView &row)
{
    const QString m = row.text(u"MLIC_Codigo"_s);
    return m == u"08"_s || m == u"09"_s;
}

// "00000000012/2024": the committee act's number (the first three characters
// of PORTARIA) with eleven digits and the act's year.
LayoutField numeroPortaria()
{
    return formatted(str(u"CMPLIC_NumPortaria"_s, 16), u"S"_s, 16, [](const RowView &row) {
        return QVariant(zeros(integerOf(row.src(u"CMPLIC_NUMPORTARIA"_s)), 11) + u'/' + row.srcText(u"ANOPORTARIA"_s));
    });
}

// The month of the reference date, as the names of the attached files carry
// it (a Tempestivos run has no month of its own).
QString mesReferencia(const RunState &s)
{
    return s.dataTemp.isValid() ? QString::number(s.dataTemp.month()).rightJustified(2, u'0') : QString();
}

// A PDF the user places beside the layout files: a missing one is logged
// (where-to-fix left empty) and the row is written all the same.
RowCheck pdfCheck(const QString &field, const QString &about, const QString &numberField)
{
    return [field, about, numberField](const RowView &row) -> QList<LogEntry> {
        const QString name = row.text(field);
        if (name.isEmpty() || !findFileCaseInsensitive(row.state.outputFolder(), name).isEmpty())
            return {};
        return {problem(QString(), u"Arquivo "_s + row.state.outputPath(name) + about + row.text(numberField) + u" não encontrado"_s)};
    };
}

const QString kSobreLicitacao = u" referente a Licitação n.º "_s;

// ---- PROCESSO_LICITATORIO: one record per procurement (the cost-centre join
// may repeat it), with the name of its notice's PDF.
const LayoutRegistrar processoLicitatorio{LayoutSpec{
    .exporter = u"PROCESSO_LICITATORIO"_s,
    .fields = {
        plicNumero(),
        mlicCodigo(),
        // Electronic auctions (12) send no notice file.
        formatted(str(u"PLIC_NomeArqPDF"_s, 21), u"S"_s, 21, [](const RowView &row) -> QVariant {
            if (row.text(u"MLIC_Codigo"_s) == u"12"_s)
                return {};
            return u"PLIC_"_s + row.state.ano + mesReferencia(row.state) + u'_' + zeros(integerOf(row.src(u"PLIC_NUMERO"_s)), 5) + u".PDF"_s;
        }),
        Unfilled(str(u"CG_Identificacao"_s, 20)),
    },
    .query = [](const RunState &s) { return cadlicQuery(QString(), QString(), QString(), s); },
    .byEntity = true,
    .uniqueKey = numeroLicitacao,
    .checks = {pdfCheck(u"PLIC_NomeArqPDF"_s, kSobreLicitacao, u"PLIC_Numero"_s)},
}};

// ---- PROC_LICIT_ABERTURA_RETIFIC: the opening of the procurements still
// open (COMP 0 or 1), with the act of the committee that judges them.
const LayoutRegistrar aberturaRetific{LayoutSpec{
    .exporter = u"PROC_LICIT_ABERTURA_RETIFIC"_s,
    .fields = {
        plicNumero(),
        mlicCodigo(),
        D(u"PLIC_Data"_s, u"PLIC_DATA"_s),
        intVia(u"PLIC_Situacao"_s, u"PLIC_SITUACAO"_s, u"I"_s, 0),
        S(u"PLIC_Tipo"_s, 1, u"PLIC_TIPO"_s),
        writtenWhen(str(u"PLIC_DataLimEntrProposta"_s, 10), u"S"_s, 10, u"PLIC_DATALIMENTRPROPOSTA"_s, semDisputa),
        S(u"PLIC_RegistroPreco"_s, 1, u"PLIC_REGISTROPRECO"_s),
        S(u"PLIC_NomeRespJuridico"_s, 50, u"PLIC_NOMERESPJURIDICO"_s),
        S(u"PLIC_NumOAB"_s, 10, u"PLIC_NUMOAB"_s),
        V(u"PLIC_ValorEstimado"_s, 20, u"PLIC_VALORESTIMADO"_s),
        formatted(str(u"PLIC_ValorCustoCopia"_s, 20), u"V"_s, 2, [](const RowView &) { return QVariant(u"0"_s); }),
        S(u"PLIC_Objeto"_s, 255, u"PLIC_OBJETO"_s),
        writtenWhen(str(u"PLIC_Motivo"_s, 120), u"S"_s, 120, u"PLIC_MOTIVO"_s, semDisputa),
        S(u"CMPLIC_NumPortaria"_s, 16, u"CMPLIC_NUMPORTARIA"_s),
    },
    .query = [](const RunState &s) {
        return cadlicQuery(u", A.DTENV AS PLIC_DATA, '1' AS PLIC_SITUACAO, CASE  WHEN UPPER(A.DISCR7) like 'MELHOR TECNICA' THEN '2' "
                           "WHEN UPPER(A.DISCR7) like 'TECNICA E PRECO' THEN '3' ELSE '1' END AS PLIC_TIPO, "
                           "A.DTENC AS PLIC_DATALIMENTRPROPOSTA, A.REGISTROPRECO AS PLIC_REGISTROPRECO, "
                           "CAST(NULL AS VARCHAR(50)) AS PLIC_NOMERESPJURIDICO, CAST(NULL AS VARCHAR(10)) AS PLIC_NUMOAB, "
                           "A.VALOR AS PLIC_VALORESTIMADO, A.DISCR AS PLIC_OBJETO, A.DISCR AS PLIC_MOTIVO, "
                           "'00000000'||C.PORTARIA AS CMPLIC_NUMPORTARIA"_s,
                           u"LEFT JOIN LICITCOMISS B ON B.NUMLIC = A.NUMLIC LEFT JOIN COMISSAO C ON C.CODCOMISS = B.CODCOMISS "_s,
                           u" AND A.COMP in (0,1)"_s, s);
    },
    .byEntity = true,
}};

// ---- COMISSAO_PROC_LICIT: the acts appointing the committees of the
// procurements sent, one record per procurement judged.
const LayoutRegistrar comissao{LayoutSpec{
    .exporter = u"COMISSAO_PROC_LICIT"_s,
    .fields = {
        numeroPortaria(),
        D(u"CMPLIC_DataPortaria"_s, u"CMPLIC_DATAPORTARIA"_s),
        // The second to fourth digits of the record number in five digits.
        formatted(str(u"CMPLIC_NomeArqPDF"_s, 23), u"S"_s, 23, [](const RowView &row) {
            return QVariant(u"CMPLIC_"_s + row.state.ano + mesReferencia(row.state) + u'_'
                            + zeros(row.recordNumber, 5).mid(1, 3) + u".PDF"_s);
        }),
    },
    .query = [](const RunState &s) {
        return u"SELECT SUBSTRING(A.PORTARIA FROM 1 FOR 3) AS CMPLIC_NUMPORTARIA,EXTRACT(YEAR FROM A.DATA) AS ANOPORTARIA, "
               "A.DATA AS CMPLIC_DATAPORTARIA FROM COMISSAO A INNER JOIN LICITCOMISS B ON B.codcomiss = A.codcomiss "
               "INNER JOIN CADLIC C ON C.NUMLIC = B.NUMLIC WHERE "_s
             + sentOn(u"C.DTENVIO_XRB"_s, s);
    },
    .byEntity = false, // no entity column
    .checks = {pdfCheck(u"CMPLIC_NomeArqPDF"_s, u" referente Portaria de Comissão de Licitação n.º "_s, u"CMPLIC_NumPortaria"_s)},
}};

// ---- MEMBRO_COMISSAO_PROC_LICIT: the members of those committees appointed
// in the exercise year, with their role.
const LayoutRegistrar membroComissao{LayoutSpec{
    .exporter = u"MEMBRO_COMISSAO_PROC_LICIT"_s,
    .fields = {
        numeroPortaria(),
        S(u"MCMPLIC_Tipo"_s, 1, u"MCMPLIC_TIPO"_s),
        intVia(u"MCMPLIC_NumSequencial"_s, u"MCMPLIC_NUMSEQUENCIAL"_s, u"I"_s, 0),
        S(u"MCMPLIC_Funcao"_s, 1, u"MCMPLIC_FUNCAO"_s),
        S(u"CG_Identificacao"_s, 20, u"MCMPLIC_CPF"_s, 14),
    },
    .query = [](const RunState &s) {
        return u"SELECT SUBSTRING(B.PORTARIA FROM 1 FOR 3) AS CMPLIC_NUMPORTARIA, EXTRACT(YEAR FROM B.DATA) AS ANOPORTARIA, "
               "'1' AS MCMPLIC_TIPO, A.CODIGO AS MCMPLIC_NUMSEQUENCIAL, CASE WHEN A.CARGO LIKE 'PREG%' THEN '2' "
               "WHEN A.CARGO LIKE 'SECRET%' THEN '3' WHEN A.CARGO LIKE 'PRESID%' THEN '2' ELSE '1' END AS MCMPLIC_FUNCAO, "
               "SUBSTRING(A.CPF FROM 1 FOR 3)||'.'||SUBSTRING(A.CPF FROM 4 FOR 3)||'.'||SUBSTRING(A.CPF FROM 7 FOR 3)||'-'||"
               "SUBSTRING(A.CPF FROM 10 FOR 2) AS MCMPLIC_CPF, A.NOME AS MCMPLIC_NOME "
               "FROM MEMBROS A INNER JOIN COMISSAO B ON B.CODCOMISS = A.CODCOMISS INNER JOIN LICITCOMISS c ON C.codcomiss = B.codcomiss "
               "INNER JOIN CADLIC D ON D.NUMLIC =C.NUMLIC WHERE "_s
             + sentOn(u"D.DTENVIO_XRB"_s, s) + u" AND "_s + yearIs(u"B.DATA"_s) + u" ORDER BY A.CODIGO ASCENDING"_s;
    },
    .byEntity = false, // no entity column
}};

// ---- ITEM_PROC_LICIT: the items of the price surveys, with the bids'
// classification and the estimated value.
const LayoutRegistrar item{LayoutSpec{
    .exporter = u"ITEM_PROC_LICIT"_s,
    .fields = {
        plicNumero(),
        mlicCodigo(),
        intVia(u"IPLIC_NumeroItem"_s, u"IPLIC_NUMEROITEM"_s, u"I"_s, 0),
        S(u"IPLIC_DescricaoItem"_s, 255, u"IPLIC_DESCRICAOITEM"_s),
        S(u"ELDE_Codigo"_s, 2, u"ELDE_CODIGO"_s),
        S(u"SELDE_Codigo"_s, 2, u"SELDE_CODIGO"_s),
        S(u"DELDE_Codigo"_s, 2, u"DELDE_CODIGO"_s),
        V(u"IPLIC_Quantidade"_s, 20, u"IPLIC_QUANTIDADE"_s),
        S(u"IPLIC_UnidadeMedida"_s, 1, u"IPLIC_UNIDADEMEDIDA"_s),
        V(u"IPLIC_ValEstimado"_s, 20, u"IPLIC_VALORESTIMADO"_s),
        D(u"PLIC_Data"_s, u"PLIC_DATA"_s),
        intVia(u"PLIC_Situacao"_s, u"PLIC_SITUACAO"_s, u"I"_s, 0),
        Computed(i4(u"PLICLOTE_NumeroLote"_s), [](const RowView &) { return QVariant(0); }),
    },
    .query = [](const RunState &s) {
        return u"SELECT DISTINCT "_s + entidade(u"CENTROCUSTO"_s) + u", "_s + numero(u"CADORC.NUMLIC"_s, u"CADLIC.DATAE"_s) + u", "_s
             + modalidade(u"CADLIC.LICIT"_s)
             + u", ICADORC.ITEM AS IPLIC_NUMEROITEM, CADEST.DISC1 AS IPLIC_DESCRICAOITEM, CADPRO.ELEMENTO AS ELDE_CODIGO, "
               "CADPRO.DESDOBRO AS SELDE_CODIGO, COALESCE(SUBSTRING(CADPRO.BALCO_XRB FROM 10 FOR 2),'00') AS DELDE_CODIGO, "
               "ICADORC.QTD AS IPLIC_QUANTIDADE, '5' AS IPLIC_UNIDADEMEDIDA, COALESCE(ICADORC.VALOR,0) AS IPLIC_VALORESTIMADO, "
               "CADLIC.DTENV AS PLIC_DATA, '1' AS PLIC_SITUACAO, CADORC.NUMLIC "
               "FROM CADORC INNER JOIN ICADORC ON ICADORC.NUMORC = CADORC.NUMORC INNER JOIN CADLIC ON CADLIC.NUMLIC = CADORC.NUMLIC "
               "INNER JOIN CADEST ON CADEST.CADPRO = ICADORC.CADPRO LEFT JOIN DESDIS ON DESDIS.FICHA = ICADORC.FICHA "
               "LEFT JOIN CADPRO ON CADPRO.NUMLIC = CADORC.NUMLIC AND CADPRO.ITEM = CADORC.ITEMLIC "
               "LEFT JOIN CENTROCUSTO ON CENTROCUSTO.CODCCUSTO = CADLIC.CODCCUSTO WHERE "_s
             + sentOn(u"CADLIC.DTENVIO_XRB"_s, s) + u" ORDER BY CADORC.NUMLIC,ICADORC.ITEM "_s;
    },
    .byEntity = true,
}};

// ---- CONVIDADO_PROC_LICIT: the suppliers invited (invitation documents,
// types 6 and 7), with the day they received it.
const LayoutRegistrar convidado{LayoutSpec{
    .exporter = u"CONVIDADO_PROC_LICIT"_s,
    .fields = {
        plicNumero(),
        mlicCodigo(),
        S(u"CG_Identificacao"_s, 20, u"CG_IDENTIFICACAO"_s),
        D(u"CVLIC_DataRecConvite"_s, u"CVLIC_DATARECCONVITE"_s),
        formatted(str(u"CVLIC_NomeArqPDF"_s, 22), u"S"_s, 22, [](const RowView &row) {
            return QVariant(u"CVLIC_"_s + row.state.ano + mesReferencia(row.state) + u'_' + zeros(row.recordNumber, 5) + u".PDF"_s);
        }),
    },
    .query = [](const RunState &s) {
        return u"SELECT "_s + entidade(u"D"_s) + u", "_s + numero(u"A.NUMLIC"_s, u"B.DATAE"_s) + u", "_s + modalidade(u"B.LICIT"_s)
             + u", C.INSMF AS CG_IDENTIFICACAO, A.DATADOC AS CVLIC_DATARECCONVITE FROM DOCUMENTOS_RTF A "
               "INNER JOIN CADLIC B ON B.NUMLIC = A.NUMLIC INNER JOIN DESFOR C ON C.CODIF = A.NUMERO "
               "LEFT JOIN CENTROCUSTO D ON D.CODCCUSTO = B.CODCCUSTO WHERE "_s
             + sentOn(u"B.DTENVIO_XRB"_s, s) + u" AND A.TIPO IN (6,7)  "_s;
    },
    .byEntity = true,
    .checks = {pdfCheck(u"CVLIC_NomeArqPDF"_s, u" referente ao Convite da Licitação n.º "_s, u"PLIC_Numero"_s)},
}};

// ---- PARTICIPACAO_PROC_LICIT: every bid of every item, the winner marked.
const LayoutRegistrar participacao{LayoutSpec{
    .exporter = u"PARTICIPACAO_PROC_LICIT"_s,
    .fields = {
        plicNumero(),
        mlicCodigo(),
        S(u"CG_Identificacao"_s, 20, u"CG_IDENTIFICACAO"_s),
        intVia(u"IPLIC_NumeroItem"_s, u"IPLIC_NUMEROITEM"_s, u"I"_s, 0),
        S(u"PCPLIC_Vencedor"_s, 1, u"PCPLIC_VENCEDOR"_s),
        D(u"PCPLIC_DataProposta"_s, u"PCPLIC_DATAPROPOSTA"_s),
        V(u"PCPLIC_QuantidadeCotada"_s, 20, u"PCPLIC_QUANTIDADECOTADA"_s),
        V(u"PCPLIC_ValorCotado"_s, 20, u"PCPLIC_VALORCOTADO"_s),
        S(u"PCPLIC_TipoParticipacao"_s, 1, u"PCPLIC_TIPOPARTICIPACAO"_s),
        // Only losing bids say whether the bidder qualified.
        Computed(str(u"PCPLIC_Habilitado"_s, 20), [](const RowView &row) {
            return row.text(u"PCPLIC_Vencedor"_s) == u"N"_s ? QVariant(u"N"_s) : QVariant();
        }),
        D(u"PLIC_Data"_s, u"PLIC_DATA"_s),
        intVia(u"PLIC_Situacao"_s, u"PLIC_SITUACAO"_s, u"S"_s, 1),
        constant(str(u"PCPLIC_TipoValor"_s, 20), u"1"_s),
        Computed(i4(u"PLICLOTE_NumeroLote"_s), [](const RowView &) { return QVariant(0); }),
        intVia(u"PLIC_SituacaoPLS"_s, u"PLIC_SITUACAOPLS"_s, u"I"_s, 0),
        D(u"PLIC_DataSituacaoPLS"_s, u"PLIC_DATASITUACAOPLS"_s),
        Unfilled(str(u"PCPLIC_Percentual"_s, 20)),
    },
    .query = [](const RunState &s) {
        return u"SELECT "_s + entidade(u"CENTROCUSTO"_s) + u", "_s + numero(u"CADPRO.NUMLIC"_s, u"CADLIC.DATAE"_s) + u", "_s
             + modalidade(u"CADLIC.LICIT"_s)
             + u", DESFOR.INSMF AS CG_IDENTIFICACAO, ICADORC.ITEM AS IPLIC_NUMEROITEM, "
               "CASE WHEN CADPRO.SUBEM = '1' THEN 'S' ELSE 'N' END AS PCPLIC_VENCEDOR, CADLIC.DTENV AS PCPLIC_DATAPROPOSTA, "
               "COALESCE(CADPRO.QUAN1,0) AS PCPLIC_QUANTIDADECOTADA, COALESCE(CADPRO.VAUN1,0) AS PCPLIC_VALORCOTADO, "
               "CASE WHEN CADEST.TIPOPRO  = 'S' then '1' ELSE '2' END AS PCPLIC_TIPOPARTICIPACAO, CADLIC.DTENV AS PLIC_DATA, "
               "'1' AS PLIC_SITUACAO, CASE WHEN CADLIC.COMP = 3 THEN 5 ELSE 9 END AS PLIC_SITUACAOPLS, "
               "CADLIC.DTHOM AS PLIC_DATASITUACAOPLS "
               "FROM CADPRO LEFT JOIN CADLIC ON CADLIC.NUMLIC = CADPRO.NUMLIC "
               "INNER JOIN ICADORC ON ICADORC.NUMORC = CADPRO.NUMORC AND ICADORC.ITEM = CADPRO.ITEM "
               "LEFT JOIN DESFOR ON DESFOR.CODIF = CADPRO.CODIF LEFT JOIN CADEST ON CADEST.CADPRO = CADPRO.CADPRO "
               "LEFT JOIN CENTROCUSTO ON CENTROCUSTO.CODCCUSTO = CADPRO.CODCCUSTO WHERE "_s
             + sentOn(u"CADLIC.DTENVIO_XRB"_s, s) + u" ORDER BY cadpro.item, CADPRO.SUBEM"_s;
    },
    .byEntity = true,
}};

// ---- PARTICIPANTE_PROC_LICIT: the suppliers taking part, once each.
const LayoutRegistrar participante{LayoutSpec{
    .exporter = u"PARTICIPANTE_PROC_LICIT"_s,
    .fields = {
        plicNumero(),
        mlicCodigo(),
        S(u"CG_Identificacao"_s, 20, u"CG_IDENTIFICACAO"_s),
        constant(str(u"PTPLIC_Tipo"_s, 20), u"1"_s),
        Unfilled(str(u"PPLIC_NumDAMCustoCopiaEdital"_s, 20)),
    },
    .query = [](const RunState &s) {
        return u"SELECT DISTINCT "_s + entidade(u"CENTROCUSTO"_s) + u", "_s + numero(u"PROLIC.NUMLIC"_s, u"CADLIC.DATAE"_s) + u", "_s
             + modalidade(u"CADLIC.LICIT"_s)
             + u", DESFOR.INSMF AS CG_IDENTIFICACAO, CADLIC.NUMPRO FROM PROLIC INNER JOIN CADLIC ON CADLIC.NUMLIC = PROLIC.NUMLIC "
               "LEFT JOIN CENTROCUSTO ON CENTROCUSTO.CODCCUSTO = CADLIC.CODCCUSTO INNER JOIN DESFOR ON DESFOR.CODIF = PROLIC.CODIF WHERE "_s
             + sentOn(u"CADLIC.DTENVIO_XRB"_s, s) + u" ORDER BY CADLIC.NUMPRO"_s;
    },
    .byEntity = true,
}};

// ---- PUBLICACAO_PROC_LICIT: the publication of the notice (procurements
// not revoked), its vehicle and the PDF of the published text.
const LayoutRegistrar publicacao{LayoutSpec{
    .exporter = u"PUBLICACAO_PROC_LICIT"_s,
    .fields = {
        plicNumero(),
        mlicCodigo(),
        S(u"PPLIC_Data"_s, 10, u"PPLIC_DATA"_s),
        intVia(u"PPLIC_Tipo"_s, u"PPLIC_TIPO"_s, u"S"_s, 1),
        S(u"PPLIC_VeicComunicacao"_s, 255, u"PPLIC_VEICCOMUNICACAO"_s),
        formatted(str(u"PPLIC_NomeArqPDF"_s, 22), u"S"_s, 22, [](const RowView &row) {
            return QVariant(u"PPLIC_"_s + row.state.ano + mesReferencia(row.state) + u'_' + zeros(integerOf(row.src(u"PLIC_NUMERO"_s)), 4)
                            + u".PDF"_s);
        }),
    },
    .query = [](const RunState &s) {
        return cadlicQuery(u", A.DTPUB AS PPLIC_DATA, '1' AS PPLIC_TIPO, A.TIPOPUBL AS PPLIC_VEICCOMUNICACAO"_s, QString(),
                           u" AND A.COMP <> '4'"_s, s);
    },
    .byEntity = true,
    .checks = {
        [](const RowView &row) -> QList<LogEntry> {
            QList<LogEntry> out;
            const QString numero = row.text(u"PLIC_Numero"_s);
            if (row.text(u"PPLIC_Data"_s).isEmpty())
                out << problem(kManutencao, u"Data da Publicação não Informado (Licitação n.º "_s + numero + u')');
            if (row.text(u"PPLIC_VeicComunicacao"_s).isEmpty())
                out << problem(kManutencao, u"Veículo de Comunicação da Publicação não Informado (Licitação n.º "_s + numero + u')');
            return out;
        },
        pdfCheck(u"PPLIC_NomeArqPDF"_s, kSobreLicitacao, u"PLIC_Numero"_s),
    },
}};

// ---- PROCESSO_LICITATORIO_DOTACAO: the allocations the bids are charged to,
// as the abbreviated budget code.
const LayoutRegistrar dotacao{LayoutSpec{
    .exporter = u"PROCESSO_LICITATORIO_DOTACAO"_s,
    .fields = {
        plicNumero(),
        mlicCodigo(),
        S(u"DOT_CodigoResumido"_s, 37, u"DOT_CODIGORESUMIDO"_s),
    },
    .query = [](const RunState &s) {
        return u"SELECT DISTINCT "_s + entidade(u"D"_s) + u", "_s + numero(u"CADPRO.NUMLIC"_s, u"CADLIC.DATAE"_s) + u", "_s
             + modalidade(u"CADLIC.LICIT"_s)
             + u", CASE WHEN CADPRO.FICHA IS NOT NULL THEN DESDIS.PODER||'.0'||DESDIS.ORGAO||'.'||DESDIS.FUNCAO||'.'||DESDIS.SUBFUNCAO||'.'||"
               "DESDIS.PROGRAMA||'.0'||DESDIS.PROJATIV||'.'||DESDIS.CATEGORIA||'.'||DESDIS.GRUPO||'.'||DESDIS.MODALIDADE||'.'||"
               "DESDIS.ELEMENTO||'.'||DESDIS.DESDOBRO END AS DOT_CODIGORESUMIDO "
               "FROM CADPRO INNER JOIN CADEST ON CADEST.CADPRO = CADPRO.CADPRO LEFT JOIN DESDIS ON DESDIS.FICHA = CADPRO.FICHA "
               "INNER JOIN CADLIC ON CADLIC.NUMLIC = CADPRO.NUMLIC LEFT JOIN CENTROCUSTO D ON D.CODCCUSTO = CADLIC.CODCCUSTO WHERE "_s
             + sentOn(u"CADLIC.DTENVIO_XRB"_s, s);
    },
    .byEntity = true,
}};

// ---- PROCESSO_LICITATORIO_SITUACAO: the outcome of the procurements
// homologated (COMP 3: situation 5, with the award date) or revoked or void
// (COMP 4: situation 9).
const LayoutRegistrar situacao{LayoutSpec{
    .exporter = u"PROCESSO_LICITATORIO_SITUACAO"_s,
    .fields = {
        plicNumero(),
        mlicCodigo(),
        intVia(u"PLIC_Situacao"_s, u"PLIC_SITUACAO"_s, u"I"_s, 0),
        D(u"PLIC_DataSituacao"_s, u"PLIC_DATASITUACAO"_s),
        // The award date only for homologated procurements.
        writtenWhen(str(u"PLIC_DataAdjudicacao"_s, 10), u"D"_s, 10, u"PLIC_DATAADJUDICACAO"_s,
                    [](const RowView &row) { return row.text(u"PLIC_Situacao"_s) == u"5"_s; }),
        writtenWhen(str(u"PLIC_DataJulgamentoProposta"_s, 10), u"D"_s, 10, u"PLIC_DATAJULGAMENTOPROPOSTA"_s, semDisputa),
    },
    .query = [](const RunState &s) {
        return cadlicQuery(u", CASE WHEN A.COMP = 3 THEN 5 ELSE 9 END AS PLIC_SITUACAO, A.DTADJ AS PLIC_DATAADJUDICACAO, "
                           "A.DTHOM AS PLIC_DATASITUACAO, A.DTENC AS PLIC_DATAJULGAMENTOPROPOSTA"_s,
                           QString(), u" AND A.COMP IN (3,4)"_s, s);
    },
    .byEntity = true,
}};

} // namespace
} // namespace xrbqj::generator
