// Revaluation, depreciation and stock layouts: the committees that revalue
// assets and their members, the depreciations and revaluations their acts
// approve (asset by asset), the warehouse balance from the ledger and the
// material movements of the requisitions. Each layout is a self-contained
// declaration that registers itself.

#include "generator/layoutregistry.h"
#include "generator/layouts/assetkit.h"
#include "generator/layouts/layoutkit.h"

#include <QDir>
#include <QFile>

namespace xrbqj::generator {
namespace {

using namespace Qt::Literals::StringLiterals;
using namespace kit;

// ---- The committee's act goes with the file as a PDF that the user puts in
// the delivery's folder: prefix + year + month + "_" + the record number with
// five digits + ".PDF". A missing PDF is a notice, not an error.
LayoutField actPdfField(const QString &name, int size, const QString &prefix)
{
    return formatted(str(name, size), u"S"_s, size, [prefix](const RowView &row) {
        return QVariant(prefix + row.state.ano + row.state.mes + u'_' + QString::number(row.recordNumber).rightJustified(5, u'0')
                        + u".PDF"_s);
    });
}

// File names are compared without regard to case, as on the file systems the
// users copy them from.
bool deliveredFileExists(const RunState &s, const QString &name)
{
    if (QFile::exists(s.outputPath(name)))
        return true;
    const QStringList files = QDir(s.outputFolder()).entryList(QDir::Files);
    for (const QString &f : files)
        if (f.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

RowCheck actPdfNotice(const QString &pdfField, const QString &actField)
{
    return [pdfField, actField](const RowView &row) -> QList<LogEntry> {
        const QString name = row.text(pdfField);
        if (deliveredFileExists(row.state, name))
            return {};
        return {LogEntry{u"Portaria n.º "_s + row.text(actField), u"Indicativo: Arquivo "_s + name + u" não encontrado"_s, true}};
    };
}

// A registration number: read as an integer, ten digits; none when empty.
LayoutField matriculaField(const QString &source)
{
    return formatted(str(u"PESS_Matricula"_s, 10), u"S"_s, 10, [source](const RowView &row) -> QVariant {
        const QString v = row.srcText(source).trimmed();
        return v.isEmpty() ? QVariant() : QVariant(integerPadded(v, 10));
    });
}

// A budget unit: read as an integer, three digits; none when empty.
LayoutField unitField()
{
    return formatted(str(u"UNOR_Codigo"_s, 3), u"S"_s, 3, [](const RowView &row) -> QVariant {
        const QString v = row.srcText(u"UNOR_CODIGO"_s).trimmed();
        return v.isEmpty() ? QVariant() : QVariant(integerPadded(v, 3));
    });
}

// ---- ALMOXARIFADO: the warehouse balance from the ledger, always one
// record: the opening entries of the exercise (initial load) or the month's
// movement; the whole municipality when no entity is chosen.
SqlText almoxarifadoQuery(const RunState &s)
{
    SqlText q{u"SELECT COALESCE(SUM(DEBIT) - SUM(CREDI),0) AS SALDO FROM CONDIA_XRB WHERE BALCO LIKE '12121%'  "_s, {}};
    const QString entidade = s.entidade.trimmed();
    if (!entidade.isEmpty() && entidade != u"0"_s)
        q += u" AND UG = "_s + bind(s.entidadeNumber()) + u" "_s;
    if (s.kind == Kind::CargaInicial)
        q += u" AND DATAE = "_s + bind(firstOfYear(s)) + u" "_s;
    else
        q += u" AND "_s + monthIs(u"DATAE"_s, s) + u" AND "_s + yearIs(u"DATAE"_s);
    return q;
}

const LayoutRegistrar almoxarifado{LayoutSpec{
    .exporter = u"ALMOXARIFADO"_s,
    .fields = {
        Computed(str(u"ALMO_Exercicio"_s, 4), [](const RowView &row) { return QVariant(row.state.ano); }),
        Computed(str(u"ALMO_MesReferencia"_s, 2),
                 [](const RowView &row) { return QVariant(row.state.kind == Kind::CargaInicial ? u"99"_s : row.state.mes); }),
        V(u"ALMO_Saldo"_s, 17, u"SALDO"_s),
    },
    .query = almoxarifadoQuery,
    .byEntity = false,
}};

// ---- COMISSAO_REAVALIACAO_BENS: the acts that appointed revaluation
// committees: those of earlier years (initial load) or of the month.
const LayoutRegistrar comissaoReavaliacaoBens{LayoutSpec{
    .exporter = u"COMISSAO_REAVALIACAO_BENS"_s,
    .fields = {
        S(u"CMRVBENS_NumPortaria"_s, 16, u"CMRVBENS_NUMPORTARIA"_s),
        D(u"CMRVBENS_DataPortaria"_s, u"CMRVBENS_DATAPORTARIA"_s),
        actPdfField(u"CMRVBENS_NomeArqPDF"_s, 25, u"CRBENS_"_s),
    },
    .query = [](const RunState &s) {
        // (The query's text-file column is not sent.)
        const SqlText where = s.kind == Kind::CargaInicial ? SqlText{u"WHERE "_s + yearIs(u"A.dtportaria_com"_s, u"<"_s) + u" "_s, {}}
                                                           : u"WHERE "_s + inMonth(u"A.dtportaria_com"_s, s);
        return u"SELECT A.portaria_com AS CMRVBENS_NumPortaria,a.dtportaria_com as CMRVBENS_DataPortaria, "
               "'COMREAV'||A.portaria_com||'.PDF' AS CMRVBENS_NOMEARQTEXTO FROM PT_COMISSAO_REAV A "_s
             + where + u" ORDER BY A.dtportaria_com, A.codigo_com"_s;
    },
    .byEntity = false,
    .checks = {actPdfNotice(u"CMRVBENS_NomeArqPDF"_s, u"CMRVBENS_NumPortaria"_s)},
}};

// ---- MEMBRO_COMISSAO_REAVALIAC_BENS: the members of the committees
// appointed in the month.
const LayoutRegistrar membroComissaoReavaliacBens{LayoutSpec{
    .exporter = u"MEMBRO_COMISSAO_REAVALIAC_BENS"_s,
    .fields = {
        S(u"CMRVBENS_NumPortaria"_s, 16, u"CMRVBENS_NUMPORTARIA"_s),
        matriculaField(u"PESS_MATRICULA"_s),
    },
    .query = [](const RunState &s) {
        return u"SELECT B.PORTARIA_COM AS CMRVBENS_NUMPORTARIA, A.matric_mem AS PESS_MATRICULA FROM PT_MEMBRO_COM_REAV A "
               "INNER JOIN PT_COMISSAO_REAV B ON B.CODIGO_COM = A.CODIGO_COM_MEM WHERE "_s
             + monthIs(u"B.DTPORTARIA_COM"_s, s) + u" AND "_s + yearIs(u"B.DTPORTARIA_COM"_s)
             + u" ORDER BY B.DTPORTARIA_COM, B.CODIGO_COM, A.MATRIC_MEM"_s;
    },
    .byEntity = false,
}};

// Movements approved by an act, of the month, of one group of assets.
const QString kAtoMovimentos = u"FROM PT_COMISSAO_REAV A INNER JOIN PT_MOVBEM B ON B.codigo_com_mov = A.codigo_com "
                               "INNER JOIN PT_CADPAT C ON C.codigo_pat = B.codigo_pat_mov INNER join TABEMPRESA D ON D.EMPRESA = C.empresa_pat "_s;

// ---- DEPRECIACAO_BENS_MOVEIS and DEPRECIACAO_BENS_IMOVEIS: one record per
// act with depreciations (negative revaluation movements) in the month.
LayoutSpec depreciacao(const QString &exporter, const QString &prefix, const QString &group, const QString &pdfPrefix, int pdfSize)
{
    const QString act = prefix + u"_NumPortaria"_s;
    const QString pdf = prefix + u"_NomeArqPDF"_s;
    return LayoutSpec{
        .exporter = exporter,
        .fields = {
            S(act, 16, act),
            D(prefix + u"_DataPortaria"_s, prefix + u"_DATAPORTARIA"_s),
            D(prefix + u"_Data"_s, prefix + u"_DATA"_s),
            matriculaField(u"PESS_MATRICULA"_s),
            D(prefix + u"_DataAutorizacao"_s, prefix + u"_DATAAUTORIZACAO"_s),
            actPdfField(pdf, pdfSize, pdfPrefix),
        },
        .query = [prefix, group](const RunState &s) {
            return u"SELECT DISTINCT C.EMPRESA_PAT AS EMPRESA, A.portaria_com AS %1_NUMPORTARIA, A.dtportaria_com AS %1_DATAPORTARIA, "
                   "A.dtportaria_com AS %1_DATA, A.dtportaria_com AS %1_DATAAUTORIZACAO, D.matr_ordena AS PESS_MATRICULA "_s.arg(prefix)
                 + kAtoMovimentos + u"WHERE B.VALOR_MOV < 0 AND B.TIPO_MOV = 'R' AND C.BALCO_PAT LIKE '"_s + group + u"%' AND "_s
                 + inMonth(u"B.DATA_MOV"_s, s) + u" ORDER BY 3, 2, 1"_s;
        },
        .byEntity = true,
        .checks = {actPdfNotice(pdf, act)},
    };
}

const LayoutRegistrar depreciacaoBensMoveis{depreciacao(u"DEPRECIACAO_BENS_MOVEIS"_s, u"DPMOV"_s, u"3311"_s, u"DBMOV_"_s, 22)};
const LayoutRegistrar depreciacaoBensImoveis{depreciacao(u"DEPRECIACAO_BENS_IMOVEIS"_s, u"DPIMOV"_s, u"3312"_s, u"DBIMOV_"_s, 23)};

// ---- ITEM_DEPRECIACAO_BENS_MOVEIS and ITEM_DEPRECIACAO_BENS_IMOVEIS: the
// month's depreciation of each asset under each act (a negative sum).
SqlText itemDepreciacaoQuery(const RunState &s, const QString &prefix, const QString &identifier, const QString &group)
{
    return u"SELECT B.EMPRESA_PAT AS EMPRESA, D.PORTARIA_COM AS %1_NUMPORTARIA, "_s.arg(prefix) + identifier
         + u", SUM(A.valor_mov) AS I%1_VALOR FROM PT_MOVBEM A INNER JOIN PT_CADPAT B ON B.codigo_pat = A.codigo_pat_mov "
           "INNER JOIN TABEMPRESA C ON C.empresa = B.EMPRESA_PAT INNER JOIN pt_comissao_reav D ON D.codigo_com = A.codigo_com_mov "
           "WHERE B.balco_pat LIKE '"_s.arg(prefix)
         + group + u"%' AND A.tipo_mov = 'R' AND A.valor_mov < 0 AND "_s + inMonth(u"A.DATA_MOV"_s, s)
         + u" GROUP BY B.EMPRESA_PAT, D.PORTARIA_COM, B.CODIGO_GRU_PAT, B.CHAPA_PAT "
           "ORDER BY B.EMPRESA_PAT, D.PORTARIA_COM, B.CODIGO_GRU_PAT, B.CHAPA_PAT"_s;
}

QList<LayoutField> ledgerCodes()
{
    return {Unfilled(str(u"ECXRB_Codigo_Debito"_s, 11)), Unfilled(str(u"ECXRB_Codigo_Credito"_s, 11))};
}

const LayoutRegistrar itemDepreciacaoBensMoveis{LayoutSpec{
    .exporter = u"ITEM_DEPRECIACAO_BENS_MOVEIS"_s,
    .fields = QList<LayoutField>{
        S(u"DPMOV_NumPortaria"_s, 16, u"DPMOV_NUMPORTARIA"_s),
        numRpField(u"MOV_NUMRP"_s),
        V(u"IDPMOV_Valor"_s, 17, u"IDPMOV_VALOR"_s),
    } + ledgerCodes(),
    .query = [](const RunState &s) {
        return itemDepreciacaoQuery(s, u"DPMOV"_s, u"B.CODIGO_GRU_PAT||B.CHAPA_PAT AS MOV_NUMRP"_s, u"3311"_s);
    },
    .byEntity = true,
}};

const LayoutRegistrar itemDepreciacaoBensImoveis{LayoutSpec{
    .exporter = u"ITEM_DEPRECIACAO_BENS_IMOVEIS"_s,
    .fields = QList<LayoutField>{
        // The court's field holds three characters of the act's number.
        S(u"DPIMOV_NumPortaria"_s, 3, u"DPIMOV_NUMPORTARIA"_s, 16),
        S(u"IMOV_Matricula"_s, 20, u"IMOV_MATRICULA"_s),
        V(u"IDPIMOV_Valor"_s, 17, u"IDPIMOV_VALOR"_s),
    } + ledgerCodes(),
    .query = [](const RunState &s) {
        return itemDepreciacaoQuery(s, u"DPIMOV"_s, u"B.CODIGO_GRU_PAT||'-'||B.CHAPA_PAT AS IMOV_MATRICULA"_s, u"3312"_s);
    },
    .byEntity = true,
}};

// ---- REAVALIACAO_BENS: one record per act and group with revaluation
// movements in the month, whatever their sign ("2" movable, "1" real estate).
const LayoutRegistrar reavaliacaoBens{LayoutSpec{
    .exporter = u"REAVALIACAO_BENS"_s,
    .fields = {
        S(u"CMRVBENS_NumPortaria"_s, 16, u"CMRVBENS_NUMPORTARIA"_s),
        D(u"RVBENS_Data"_s, u"RVBENS_DATA"_s),
        S(u"RVBENS_Tipo"_s, 1, u"RVBENS_TIPO"_s),
        actPdfField(u"RVBENS_NomeARQPDF"_s, 23, u"RBENS_"_s),
    },
    .query = [](const RunState &s) {
        return u"SELECT DISTINCT C.EMPRESA_PAT AS EMPRESA, A.portaria_com AS CMRVBENS_NUMPORTARIA, A.dtportaria_com AS RVBENS_DATA, "
               "CASE WHEN C.BALCO_PAT LIKE '3311%' THEN '2' ELSE '1' END AS RVBENS_TIPO "_s
             + kAtoMovimentos + u"WHERE B.TIPO_MOV = 'R' AND "_s + inMonth(u"B.DATA_MOV"_s, s) + u" ORDER BY 3, 2, 1, 4"_s;
    },
    .byEntity = true,
    .checks = {actPdfNotice(u"RVBENS_NomeARQPDF"_s, u"CMRVBENS_NumPortaria"_s)},
}};

// ---- ITEM_REAVALIACAO_BENS_MOVEIS and ITEM_REAVALIACAO_BENS_IMOVEIS: every
// revaluation movement of the month with its result: 1 increase, 2
// decrease, 3 unchanged.
LayoutSpec itemReavaliacao(const QString &exporter, const QString &prefix, const QString &group)
{
    const QString valor = prefix + u"_Valor"_s;
    const QString resultado = prefix + u"_ResultadoAvaliacao"_s;
    return LayoutSpec{
        .exporter = exporter,
        .fields = {
            S(u"RVBENS_NumPortaria"_s, 16, u"RVBENS_NUMPORTARIA"_s),
            S(u"IMOV_Matricula"_s, 20, u"IMOV_MATRICULA"_s),
            V(valor, 17, valor),
            // One decimal into one character: the digit alone.
            V(resultado, 1, resultado, 1),
        },
        .query = [valor, resultado, group](const RunState &s) {
            return u"SELECT B.EMPRESA_PAT AS EMPRESA, C.portaria_com AS RVBENS_NUMPORTARIA, B.CODIGO_GRU_PAT||'-'||B.CHAPA_PAT AS IMOV_MATRICULA, "
                   "A.VALOR_MOV AS "_s
                 + valor.toUpper() + u", CASE WHEN A.VALOR_MOV > 0 THEN '1' WHEN A.VALOR_MOV < 0 THEN '2' ELSE '3' END AS "_s + resultado.toUpper()
                 + u" FROM PT_MOVBEM A INNER JOIN PT_CADPAT B ON B.CODIGO_PAT = A.CODIGO_PAT_MOV INNER JOIN PT_COMISSAO_REAV C ON "
                   "C.CODIGO_COM = A.CODIGO_COM_MOV INNER JOIN TABEMPRESA D ON D.EMPRESA = B.EMPRESA_PAT WHERE A.TIPO_MOV = 'R' AND "
                   "B.BALCO_PAT LIKE '"_s
                 + group + u"%' AND "_s + inMonth(u"A.DATA_MOV"_s, s)
                 + u" ORDER BY A.DATA_MOV, B.CODIGO_GRU_PAT, B.CHAPA_PAT, C.PORTARIA_COM, A.VALOR_MOV"_s;
        },
        .byEntity = true,
    };
}

const LayoutRegistrar itemReavaliacaoBensMoveis{itemReavaliacao(u"ITEM_REAVALIACAO_BENS_MOVEIS"_s, u"IRVMOV"_s, u"3311"_s)};
const LayoutRegistrar itemReavaliacaoBensImoveis{itemReavaliacao(u"ITEM_REAVALIACAO_BENS_IMOVEIS"_s, u"IRVIMOV"_s, u"3312"_s)};

// ---- MOVIMENTO_MATERIAL: the stock movements. The initial load sends the
// opening stock (requisition '00000'), with the cost centre's organ and unit
// for material bought under no expenditure line; a month sends its entries
// (03) and exits (06).
const QString kRequisicoes = u"FROM ICADREQ INNER JOIN REQUI   ON REQUI.REQUI    = ICADREQ.REQUI "
                             "LEFT  JOIN FCADPED ON FCADPED.NUMPED = REQUI.NUMPED LEFT  JOIN DESDIS  ON DESDIS.FICHA   = FCADPED.FICHA "_s;

// The requisitions numbered above zero (the opening stock is '00000'). The
// number is text: compared as text, so a number that is not one in a real
// database is a requisition like any other and not an error of the query.
const QString kNumberedAboveZero = u"TRIM(REQUI.NUM) NOT SIMILAR TO '0*'"_s;

QString openingStock(const QString &quantity, const QString &value)
{
    return u"SELECT COALESCE(DESDIS.EMPRESA, CENTROCUSTO.EMPRESA) AS EMPRESA, COALESCE(DESDIS.ORGAO, CENTROCUSTO.ORGAO) AS ORG_CODIGO, "
           "COALESCE(DESDIS.UNIDADE, CENTROCUSTO.UNIDADE) AS UNOR_CODIGO, COALESCE(DESDIS.ELEMENTO,'99') AS ELDE_CODIGO, "
           "COALESCE(DESDIS.DESDOBRO, '00') AS SELDE_CODIGO, '00' AS DELDE_CODIGO, REQUI.DATAE AS MVMAT_DATA, "
           "CAST('05' AS VARCHAR(2)) AS MVMAT_TIPO, SUM(ICADREQ.%1) AS MVMAT_QUANTIDADE, '99' AS MVMAT_UNIDADEMEDIDA, "
           "SUM(ICADREQ.%2) AS MVMAT_VALORTOTAL "_s.arg(quantity, value)
         + kRequisicoes + u"LEFT JOIN CENTROCUSTO ON CENTROCUSTO.codccusto = ICADREQ.codccusto WHERE REQUI.NUM = '00000' "
                          "GROUP BY 1, 2, 3, 4, 5, 7 "_s;
}

SqlText monthMovement(const RunState &s, const QString &type, const QString &quantity, const QString &value)
{
    return u"SELECT DESDIS.EMPRESA AS EMPRESA, DESDIS.ORGAO AS ORG_CODIGO, DESDIS.UNIDADE AS UNOR_CODIGO, DESDIS.ELEMENTO AS ELDE_CODIGO, "
           "DESDIS.DESDOBRO AS SELDE_CODIGO, '00' AS DELDE_CODIGO, REQUI.DATAE AS MVMAT_DATA, CAST('%1' AS VARCHAR(2)) AS MVMAT_TIPO, "
           "SUM(ICADREQ.%2) AS MVMAT_QUANTIDADE, '05' AS MVMAT_UNIDADEMEDIDA, SUM(ICADREQ.%3) AS MVMAT_VALORTOTAL "_s.arg(type, quantity, value)
         + kRequisicoes + u"WHERE "_s + kNumberedAboveZero + u" AND "_s + inMonth(u"REQUI.DATAE"_s, s) + u" GROUP BY 1, 2, 3, 4, 5, 7 "_s;
}

SqlText movimentoMaterialQuery(const RunState &s)
{
    if (s.kind == Kind::CargaInicial)
        return SqlText{openingStock(u"QUAN1"_s, u"VATO1"_s) + u"UNION ALL "_s + openingStock(u"QUAN2"_s, u"VATO2"_s) + u"ORDER BY 7, 2, 3, 4, 5"_s, {}};
    return monthMovement(s, u"03"_s, u"QUAN1"_s, u"VATO1"_s) + u"UNION ALL "_s + monthMovement(s, u"06"_s, u"QUAN2"_s, u"VATO2"_s)
         + u"ORDER BY 7, 8, 2, 3, 4, 5"_s;
}

// Quantity and unit of measure go only with a breakdown of the sub-element.
bool brokenDown(const RowView &row)
{
    return row.text(u"DELDE_Codigo"_s) != u"00"_s;
}

const LayoutRegistrar movimentoMaterial{LayoutSpec{
    .exporter = u"MOVIMENTO_MATERIAL"_s,
    .fields = {
        S(u"ORG_Codigo"_s, 2, u"ORG_CODIGO"_s),
        unitField(),
        S(u"ELDE_Codigo"_s, 2, u"ELDE_CODIGO"_s),
        S(u"SELDE_Codigo"_s, 2, u"SELDE_CODIGO"_s),
        S(u"DELDE_Codigo"_s, 2, u"DELDE_CODIGO"_s),
        D(u"MVMAT_Data"_s, u"MVMAT_DATA"_s),
        S(u"MVMAT_Tipo"_s, 2, u"MVMAT_TIPO"_s),
        formatted(str(u"MVMAT_Quantidade"_s, 17), u"V"_s, 2,
                  [](const RowView &row) { return brokenDown(row) ? row.src(u"MVMAT_QUANTIDADE"_s) : QVariant(); }),
        formatted(str(u"MVMAT_UnidadeMedida"_s, 2), u"S"_s, 2,
                  [](const RowView &row) { return brokenDown(row) ? row.src(u"MVMAT_UNIDADEMEDIDA"_s) : QVariant(u"99"_s); }),
        V(u"MVMAT_ValorTotal"_s, 17, u"MVMAT_VALORTOTAL"_s),
    },
    .query = movimentoMaterialQuery,
    .byEntity = false, // the initial load sends every entity; a month filters in acceptRow
    .acceptRow = [](const RowView &row) {
        const QString entidade = row.state.entidade.trimmed();
        if (row.state.kind == Kind::CargaInicial || entidade.isEmpty() || entidade == u"0"_s)
            return true;
        return row.src(u"EMPRESA"_s).toString() == entidade;
    },
}};

// ---- MOVIMENTO_MATERIAL_REQUISICAO: the month's exits per requisition and
// vehicle supplied.
const LayoutRegistrar movimentoMaterialRequisicao{LayoutSpec{
    .exporter = u"MOVIMENTO_MATERIAL_REQUISICAO"_s,
    .fields = {
        S(u"MVMAT_NumRequisicao"_s, 10, u"MVMAT_NUMREQUISICAO"_s),
        S(u"ORG_Codigo"_s, 2, u"ORG_CODIGO"_s),
        unitField(),
        S(u"ELDE_Codigo"_s, 2, u"ELDE_CODIGO"_s),
        S(u"SELDE_Codigo"_s, 2, u"SELDE_CODIGO"_s),
        S(u"DELDE_Codigo"_s, 2, u"DELDE_CODIGO"_s),
        D(u"MVMAT_Data"_s, u"MVMAT_DATA"_s),
        S(u"MVMAT_Tipo"_s, 2, u"MVMAT_TIPO"_s),
        V(u"MVMAT_Valor"_s, 17, u"MVMAT_VALOR"_s),
        S(u"VEIC_Identificacao"_s, 30, u"VEIC_IDENTIFICACAO"_s),
    },
    .query = [](const RunState &s) {
        return u"SELECT DESDIS.EMPRESA AS EMPRESA, REQUI.REQUI AS MVMAT_NUMREQUISICAO, DESDIS.ORGAO AS ORG_CODIGO, "
               "DESDIS.UNIDADE AS UNOR_CODIGO, DESDIS.ELEMENTO AS ELDE_CODIGO, DESDIS.DESDOBRO AS SELDE_CODIGO, '00' AS DELDE_CODIGO, "
               "REQUI.DATAE AS MVMAT_DATA, CAST('06' AS VARCHAR(2)) AS MVMAT_TIPO, SUM(ICADREQ.VATO2) AS MVMAT_VALOR, "
               "ICADREQ.PLACA AS VEIC_IDENTIFICACAO "_s
             + kRequisicoes + u"WHERE ICADREQ.QUAN2 > 0 AND "_s + inMonth(u"REQUI.DATAE"_s, s)
             + u" GROUP BY DESDIS.EMPRESA, DESDIS.ORGAO, DESDIS.UNIDADE, DESDIS.ELEMENTO, DESDIS.DESDOBRO, REQUI.DATAE, REQUI.REQUI, "
               "ICADREQ.PLACA ORDER BY REQUI.DATAE, REQUI.REQUI, ICADREQ.PLACA"_s;
    },
    .byEntity = true,
}};

} // namespace
} // namespace xrbqj::generator
