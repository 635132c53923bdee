// Commitment, liquidation and payment layouts of the Mensal delivery:
// commitments and their annulments, social-security sub-functions,
// liquidations with sources, items and invoices, annulled liquidations,
// payments with their documents and liquidations, annulled payments, and
// the discounts withheld on liquidation and paid out.
// Each layout is a self-contained declaration that registers itself.

#include "generator/layoutregistry.h"
#include "generator/layouts/layoutkit.h"

#include "core/formatter.h"

namespace xrbqj::generator {
namespace {

using namespace Qt::Literals::StringLiterals;
using namespace kit;

// Menu path passed to problem() by the commitment and commitment-annulment checks.
const QString kEmpenhoResolver = u"Módulo Contas > Despesa > 1 - Empenho"_s;
// Menu path passed to problem() by the liquidation-annulment check.
const QString kLiquidacaoResolver = u"Módulo Contas > Despesa > 2 - Liquidação"_s;
// Document numbers of the key: six digits, "/", the document's year.
QString documentNumber(const QVariant &number, const QVariant &year)
{
    // A null year leaves nothing after the slash. Otherwise six padded digits, the slash and a
    // four-digit year make the 11 characters that numberField formats.
    return padded(number, 6) + u'/' + (year.isNull() ? QString() : year.toString());
}

LayoutField numberField(const QString &name, const QString &number, const QString &year)
{
    // Reads the number and the year from whichever source columns are named. One helper thus
    // serves commitments, liquidations, orders and annulment notes.
    return formatted(str(name, 11), u"S"_s, 11,
                     [number, year](const RowView &row) { return QVariant(documentNumber(row.src(number), row.src(year))); });
}

LayoutField orgField()
{
    // Organ code taken as it comes from the query's ORG_CODIGO, two characters wide.
    return S(u"ORG_Codigo"_s, 2, u"ORG_CODIGO"_s);
}

LayoutField unorField()
{
    // Unlike the organ, the unit goes through padded to three characters before formatting.
    return formatted(str(u"UNOR_Codigo"_s, 3), u"S"_s, 3, [](const RowView &row) { return QVariant(padded(row.src(u"UNOR_CODIGO"_s), 3)); });
}

// The commitment key: organ, unit, commitment number with its year column.
QList<LayoutField> commitmentKey(const QString &empYear)
{
    // Each layout built on this key starts with these three fields in this order. empYear names
    // the column holding the commitment's year, which differs between queries (ANOEMPENHO,
    // ANOEMP).
    return {orgField(), unorField(), numberField(u"EMP_Numero"_s, u"EMP_NUMERO"_s, empYear)};
}

QList<LayoutField> liquidationKey(const QString &empYear, const QString &liqYear)
{
    // The liquidation key is the commitment key followed by LIQ_Numero, numbered with its own year
    // column.
    return commitmentKey(empYear) << numberField(u"LIQ_Numero"_s, u"LIQ_NUMERO"_s, liqYear);
}

bool blank(const QString &text)
{
    // A value made only of whitespace counts as blank, as does an empty one.
    return text.trimmed().isEmpty();
}

// ---- EMPENHO: the month's commitments (not carried over, not annulments).
SqlText empenhoQuery(const RunState &s)
{
    // Keeps the month's commitments whose allocation is not EXTRA, that are neither RD nor AN, and
    // whose value is positive. EMP_TIPO maps ES to 1, GL to 2 and anything else to 3.
    // EMP_COMPRADIRETA is S for a blank, null, DISPENSA or INEX bidding text or element 11, and N
    // otherwise. MLIC_CODIGO falls back to 08 for any text not listed.
    return u"SELECT B.EMPRESA,A.CODOBRA,B.ORGAO AS ORG_CODIGO, B.UNIDADE AS UNOR_CODIGO,A.NEMPG AS EMP_NUMERO, EXTRACT(YEAR FROM A.DATAE) AS ANOEMPENHO, "
    "B.FUNCAO AS FN_CODIGO, B.SUBFUNCAO AS SFN_CODIGO, B.PROGRAMA AS PRG_CODIGO, B.PROJATIV AS PRAT_NUMERO, A.CATEGORIA AS CTEC_CODIGO, "
    "A.GRUPO AS NDESP_CODIGO, A.MODALIDADE AS MDAP_CODIGO, A.ELEMENTO AS ELDE_CODIGO, A.DESDOBRO AS SELDE_CODIGO, "
    "COALESCE(B.GRUPO_XRB,'999') AS FREC_CODIGO, A.DATAE AS EMP_DATA, CASE WHEN A.TPEM = 'ES' THEN '1' WHEN A.TPEM = 'GL' THEN '2' "
    "WHEN A.TPEM = 'OR' THEN '3' ELSE '3' END AS EMP_TIPO, A.VADEM AS EMP_VALOR, CAST(SUBSTRING(A.PRODU FROM 1 FOR 255) AS VARCHAR(255)) "
    "AS EMP_DESCRICAO, CASE WHEN SUBSTRING(A.LICIT FROM 1 FOR 1) = '' THEN 'S' WHEN (A.LICIT IS NULL OR A.LICIT LIKE 'DISPENSA%') THEN 'S' "
    "WHEN A.LICIT LIKE 'INEX%' THEN 'S' WHEN A.ELEMENTO = '11' THEN 'S' ELSE 'N' END AS EMP_COMPRADIRETA, C.INSMF AS CG_IDENTIFICACAO, "
    "CASE WHEN A.NUMLIC IS NOT NULL THEN SUBSTRING(A.NUMLIC FROM 1 FOR 5)||'20'||SUBSTRING(A.NUMLIC FROM 6 FOR 2) END AS PLIC_NUMERO, "
    "CASE WHEN A.LICIT like 'MAT / SERV - CONVITE' THEN '01' WHEN A.LICIT like 'OBRA CONVITE' THEN '02' WHEN A.LICIT like 'MAT / SERV - TOMADA' "
    "THEN '03' WHEN A.LICIT like 'OBRA TOMADA' THEN '04' WHEN A.LICIT like 'MAT / SERV - CONCORRENCIA' THEN '05' WHEN A.LICIT like "
    "'OBRA CONCORRENCIA' THEN '06' WHEN A.LICIT LIKE 'LEIL%' THEN '07' WHEN A.LICIT LIKE 'DISPENSA%' THEN '08' WHEN A.LICIT LIKE 'INEX%' "
    "THEN '09' WHEN A.LICIT like 'PREGÃO PRESENCIAL' THEN '12' WHEN A.LICIT like 'PREGÃO ELETRÔNICO' THEN '13' ELSE '08' END  AS MLIC_CODIGO, "
    "CASE WHEN A.CONTRATO IS NOT NULL THEN '1' ELSE '3' END AS EMP_INSTRUMENTOCONTRATO, CASE WHEN A.CONTRATO IS NOT NULL THEN "
    "'0000000'||SUBSTRING(A.CONTRATO FROM 1 FOR 4)||'/'||EXTRACT(YEAR FROM D.DTASSI) END AS CONT_NUMERO, EXTRACT(YEAR FROM D.DTASSI) as "
    "anocontrato, CAST(D.TIPOCO AS INTEGER) AS CONT_TIPO, E.NUMCONV AS CONV_NUMERO, E.ANO AS ANOCONVENIO, a.XRBQJ_TIPOENG AS EMP_OBRATIPO "
    "FROM DESPES A INNER JOIN DESDIS B ON B.FICHA = A.FICHA INNER JOIN DESFOR C ON C.CODIF = A.CODIF LEFT JOIN CONTRATOS D ON D.CODIGO = "
    "A.CONTRATO LEFT JOIN CADCONV E ON E.CONVENIO = A.CONVENIO LEFT JOIN CADOBRA F ON F.NUMERO = A.CODOBRA WHERE B.EXTRA = 'N' AND "
    "A.TPEM NOT IN ('RD','AN') AND "_s
    + inMonth(u"A.DATAE"_s, s) + u" AND A.VADEM > 0 ORDER BY A.NEMPG, A.DATAE ASCENDING"_s;
}

bool compraDireta(const RowView &row)
{
    // Anything but an exact "N", an empty value included, counts as a direct purchase. It reads
    // the formatted EMP_CompraDireta, which the field list places before every field that calls
    // it.
    return row.text(u"EMP_CompraDireta"_s) != u"N"_s;
}

// The agreement of a commitment: the number cut to 11 characters and its year.
LayoutField agreementNumber(int digits)
{
    return Computed(str(u"CONV_Numero"_s, 16), [digits](const RowView &row) -> QVariant {
        // A blank agreement number gives no value at all; the year is taken from ANOCONVENIO as it
        // stands.
        const QString number = row.srcText(u"CONV_NUMERO"_s).trimmed();
        if (number.isEmpty())
            return {};
        QString text;
        // With digits above 0 (10 in liquidations and payments) only the digits are kept, so
        // "CV-12" becomes "0000000012" before the slash and year. With 0 (commitments),
        // FormataCampo cuts the text to 11.
        if (digits > 0) {
            // Only the digits, as a number with leading zeros.
            QString d;
            for (const QChar ch : number)
                if (ch.isDigit())
                    d += ch;
            text = padded(d, digits);
        } else {
            text = FormataCampo(u"S"_s, number, 11);
        }
        // The joined text is formatted again to 16, the field's width.
        return QVariant(FormataCampo(u"S"_s, text + u'/' + row.srcText(u"ANOCONVENIO"_s), 16));
    });
}

const LayoutRegistrar empenho{LayoutSpec{
    .exporter = u"EMPENHO"_s,
    .fields = commitmentKey(u"ANOEMPENHO"_s)
        + QList<LayoutField>{
            S(u"FN_Codigo"_s, 2, u"FN_CODIGO"_s),
            S(u"SFN_Codigo"_s, 3, u"SFN_CODIGO"_s),
            S(u"PRG_Codigo"_s, 4, u"PRG_CODIGO"_s),
            formatted(str(u"PRAT_Numero"_s, 5), u"S"_s, 5, [](const RowView &row) { return QVariant(u"0"_s + row.srcText(u"PRAT_NUMERO"_s)); }),
            S(u"CTEC_Codigo"_s, 1, u"CTEC_CODIGO"_s),
            S(u"NDESP_Codigo"_s, 1, u"NDESP_CODIGO"_s),
            S(u"MDAP_Codigo"_s, 2, u"MDAP_CODIGO"_s),
            S(u"ELDE_Codigo"_s, 2, u"ELDE_CODIGO"_s),
            S(u"SELDE_Codigo"_s, 2, u"SELDE_CODIGO"_s),
            formatted(str(u"FREC_Codigo"_s, 3), u"S"_s, 3, [](const RowView &row) {
                // COALESCE in the query covers a null group; this covers a blank one. Both give
                // 999.
                const QString v = row.srcText(u"FREC_CODIGO"_s);
                return QVariant(blank(v) ? u"999"_s : v);
            }),
            Computed(str(u"EMP_BenefAssistenciaSocial"_s, 1),
                     [](const RowView &row) { return row.srcText(u"FN_CODIGO"_s).trimmed() == u"08"_s ? QVariant(u"2"_s) : QVariant(); }),
            D(u"EMP_Data"_s, u"EMP_DATA"_s),
            S(u"EMP_Tipo"_s, 1, u"EMP_TIPO"_s),
            V(u"EMP_Valor"_s, 17, u"EMP_VALOR"_s),
            S(u"EMP_Descricao"_s, 255, u"EMP_DESCRICAO"_s),
            S(u"EMP_CompraDireta"_s, 1, u"EMP_COMPRADIRETA"_s),
            S(u"CG_Identificacao"_s, 20, u"CG_IDENTIFICACAO"_s),
            formatted(str(u"PLIC_Numero"_s, 16), u"S"_s, 16, [](const RowView &row) -> QVariant {
                // PLIC_NUMERO is the bidding number's first five characters, "20" and its
                // characters six and seven. Seven zeros go in front; direct purchases and blank
                // numbers get no value.
                const QString v = row.srcText(u"PLIC_NUMERO"_s);
                if (compraDireta(row) || blank(v))
                    return {};
                return u"0000000"_s + v;
            }),
            formatted(str(u"MLIC_Codigo"_s, 2), u"S"_s, 2,
                      [](const RowView &row) { return compraDireta(row) ? QVariant() : row.src(u"MLIC_CODIGO"_s); }),
            intVia(u"EMP_InstrumentoContrato"_s, u"EMP_INSTRUMENTOCONTRATO"_s, u"I"_s, 0),
            Unfilled(str(u"CONC_Numero"_s, 16)),
            Unfilled(i4(u"CONC_Tipo"_s)),
            formatted(str(u"CONT_Numero"_s, 16), u"S"_s, 16, [](const RowView &row) -> QVariant {
                const QString v = row.srcText(u"CONT_NUMERO"_s);
                return compraDireta(row) || v.isEmpty() ? QVariant() : QVariant(v);
            }),
            formatted(str(u"CONT_NumAditivo"_s, 16), u"S"_s, 16, [](const RowView &row) -> QVariant {
                // The addendum is eleven zeros, "/" and the contract's signing year. It is sent
                // only outside direct purchases and when a contract number is present.
                if (compraDireta(row) || row.srcText(u"CONT_NUMERO"_s).isEmpty())
                    return {};
                return u"00000000000/"_s + row.srcText(u"ANOCONTRATO"_s);
            }),
            formatted(i4(u"CONT_Tipo"_s), u"S"_s, 1, [](const RowView &row) {
                // The contract type stays empty for direct purchases, whatever the source holds.
                return compraDireta(row) ? QVariant() : QVariant(row.srcText(u"CONT_TIPO"_s));
            }),
            agreementNumber(0),
            Computed(str(u"CONV_NumAditivo"_s, 16), [](const RowView &row) -> QVariant {
                // Uses the same blank test as agreementNumber, so the addendum is present exactly
                // when the agreement number is.
                if (row.srcText(u"CONV_NUMERO"_s).trimmed().isEmpty())
                    return {};
                return u"00000000000/"_s + row.srcText(u"ANOCONVENIO"_s);
            }),
            Unfilled(i4(u"EMP_TipoDespesaRPPS"_s)),
            formatted(i4(u"EMP_TipoServicoEngenharia"_s), u"I"_s, 0, [](const RowView &row) {
                // The engineering service type passes through when non-blank and is otherwise left
                // without value.
                const QString v = row.srcText(u"EMP_OBRATIPO"_s);
                return v.trimmed().isEmpty() ? QVariant() : QVariant(v);
            }),
        },
    .query = empenhoQuery,
    .byEntity = true,
    .checks = {[](const RowView &row) -> QList<LogEntry> {
        // Every problem names the source commitment number and points to the commitment form.
        const QString number = row.srcText(u"EMP_NUMERO"_s);
        QList<LogEntry> out;
        if (row.text(u"EMP_Descricao"_s).isEmpty())
            out << problem(kEmpenhoResolver, u"Histórico do Empenho não Informado (Empenho: "_s + number + u")"_s);
        // Bidding, contract and contract type are demanded only when the purchase is not direct.
        // Those fields return no value for direct purchases, so testing them there would always
        // log.
        if (row.text(u"EMP_CompraDireta"_s) == u"N"_s) {
            if (row.text(u"PLIC_Numero"_s).isEmpty())
                out << problem(kEmpenhoResolver, u"Número da Licitação do Empenho não Informado (Empenho: "_s + number + u")"_s);
            if (row.text(u"CONT_Numero"_s).isEmpty())
                out << problem(kEmpenhoResolver, u"Número do Contrato do Empenho não Informado (Empenho: "_s + number + u")"_s);
            if (row.text(u"CONT_Tipo"_s).isEmpty())
                out << problem(kEmpenhoResolver, u"Tipo do Contrato do Empenho não Informado (Empenho: "_s + number + u")"_s);
        }
        return out;
    }},
}};

// ---- ANULACAO_EMPENHO: annulments of the month's commitments.
const LayoutRegistrar anulacaoEmpenho{LayoutSpec{
    .exporter = u"ANULACAO_EMPENHO"_s,
    .fields = commitmentKey(u"ANOEMP"_s)
        + QList<LayoutField>{
            numberField(u"ANUL_NumNotaAnulacao"_s, u"ANUL_NUMNOTAANULACAO"_s, u"ANOEMP"_s),
            D(u"ANUL_Data"_s, u"ANUL_DATA"_s),
            V(u"ANUL_Valor"_s, 17, u"ANUL_VALOR"_s, 17),
            S(u"ANUL_Motivo"_s, 120, u"ANUL_MOTIVO"_s),
            intVia(u"ANUL_CodigoMotivo"_s, u"ANUL_CODIGOMOTIVO"_s, u"I"_s, 0),
            Unfilled(str(u"ANUL_NumProcessoXRB"_s, 14)),
        },
    .query = [](const RunState &s) {
        // A is the annulment (TPEM AN or DA) and C the commitment it annuls, through PKEMPA. The
        // key comes from C, and the date and value from A, with the value negated so the annulment
        // is written positive. The note number is A's PKEMP written with the commitment's year,
        // and the motive code is always 5.
        return u"SELECT B.EMPRESA, B.ORGAO AS ORG_CODIGO, B.UNIDADE AS UNOR_CODIGO, C.NEMPG AS EMP_NUMERO, A.PKEMP AS ANUL_NUMNOTAANULACAO, "
               "EXTRACT(YEAR FROM C.DATAE) AS ANOEMP, A.DATAE AS ANUL_DATA, (A.VADEM * -1) AS ANUL_VALOR, CAST((SUBSTRING(A.PRODU FROM 1 FOR 120)) "
               "AS VARCHAR(120)) AS ANUL_MOTIVO, CAST(5 AS INTEGER) AS ANUL_CODIGOMOTIVO FROM DESPES A INNER JOIN DESDIS B ON B.FICHA = A.FICHA "
               "INNER JOIN DESPES C ON C.PKEMP = A.PKEMPA WHERE A.TPEM IN ('AN','DA') AND "_s
             + inMonth(u"A.DATAE"_s, s) + u" AND B.EXTRA = 'N' AND C.TPEM <> 'RD' ORDER BY A.DATAE, A.NEMPG"_s;
    },
    .byEntity = true,
    .checks = {[](const RowView &row) -> QList<LogEntry> {
        // An annulment without motive text is logged against the commitment form with its
        // commitment number.
        if (!row.text(u"ANUL_Motivo"_s).isEmpty())
            return {};
        return {problem(kEmpenhoResolver,
                        u"Histórico do Empenho de Anulação não pode ser vazio (Empenho: "_s + row.srcText(u"EMP_NUMERO"_s) + u")"_s)};
    }},
}};

// ---- EMPENHO_SUBFUNCAO: commitments of the social-security sub-functions.
const LayoutRegistrar empenhoSubfuncao{LayoutSpec{
    .exporter = u"EMPENHO_SUBFUNCAO"_s,
    .fields = commitmentKey(u"ANOEMPENHO"_s)
        + QList<LayoutField>{S(u"EMPS_Tipo"_s, 1, u"EMPS_TIPO"_s), V(u"EMPS_Valor"_s, 17, u"EMPS_VALOR"_s)},
    .query = [](const RunState &s) {
        // EMPS_TIPO is 1 for allocation type EF, 3 for sub-function 367 with type EI, and 2 for
        // anything else, so 366 with EI gives 2. The value is the commitment's own VADEM.
        return u"SELECT B.EMPRESA, B.ORGAO AS ORG_CODIGO, B.UNIDADE AS UNOR_CODIGO, A.NEMPG AS EMP_NUMERO, EXTRACT(YEAR FROM A.DATAE) AS "
               "ANOEMPENHO, CASE WHEN B.TIPO = 'EF' THEN '1' WHEN B.SUBFUNCAO = 367 AND B.TIPO = 'EI' THEN '3' ELSE '2' END AS EMPS_TIPO, "
               "A.VADEM AS EMPS_VALOR FROM DESPES A INNER JOIN DESDIS B ON B.FICHA = A.FICHA WHERE B.SUBFUNCAO IN (366,367) AND "_s
             + inMonth(u"A.DATAE"_s, s);
    },
    .byEntity = true,
}};

// ---- LIQUIDACAO_EMPENHO: the month's liquidations.
const LayoutRegistrar liquidacaoEmpenho{LayoutSpec{
    .exporter = u"LIQUIDACAO_EMPENHO"_s,
    .fields = liquidationKey(u"ANOEMPENHO"_s, u"ANOLIQUIDACAO"_s)
        + QList<LayoutField>{
            D(u"LIQ_Data"_s, u"LIQ_DATA"_s),
            V(u"LIQ_Valor"_s, 17, u"LIQ_VALOR"_s),
            formatted(str(u"PESS_Matricula"_s, 10), u"S"_s, 10, [](const RowView &row) -> QVariant {
                // A blank manager number is left without value so that the check reports it;
                // otherwise it is padded to ten.
                const QString v = row.srcText(u"PESS_MATRICULA"_s);
                return blank(v) ? QVariant() : QVariant(padded(v, 10));
            }),
            formatted(i4(u"LIQ_TipoDocumentoHabil"_s), u"S"_s, 1, [](const RowView &row) { return row.src(u"LIQ_TIPODOCUMENTOCONTABIL"_s); }),
            agreementNumber(10),
            formatted(str(u"CONV_NumAditivo"_s, 16), u"S"_s, 16, [](const RowView &row) -> QVariant {
                // The query's addendum is sent only when there is an agreement number, matching
                // the blank test in agreementNumber.
                return blank(row.srcText(u"CONV_NUMERO"_s)) ? QVariant() : row.src(u"CONV_NUMADITIVO"_s);
            }),
            Unfilled(str(u"LIQ_DataExigibilidade"_s, 10)),
        },
    // (The liquidation manager's registration number is the entity's.)
    .query = [](const RunState &s) {
        // Only positive VIEWLIQ rows are taken, so estornos stay out. LIQ_TIPODOCUMENTOCONTABIL is
        // 1 for the listed expense elements and null otherwise. The manager number comes from
        // TABEMPRESA, so all liquidations of an entity share it.
        return u"SELECT C.EMPRESA, C.ORGAO AS ORG_CODIGO, C.UNIDADE AS UNOR_CODIGO, B.NEMPG AS EMP_NUMERO, EXTRACT(YEAR FROM B.DATAE) AS "
               "ANOEMPENHO, A.NUMSUB AS LIQ_NUMERO, EXTRACT(YEAR FROM A.DATAE) AS ANOLIQUIDACAO, A.DATAE AS LIQ_DATA, A.VADEM AS LIQ_VALOR, "
               "D.RESP_LIQUIDA AS PESS_MATRICULA, E.NUMCONV AS CONV_NUMERO, E.ANO AS ANOCONVENIO, '00000000000/'||EXTRACT(YEAR FROM E.DATA) "
               "AS CONV_NUMADITIVO, CASE WHEN B.ELEMENTO IN (30,32,35,36,37,38,39,51,52,62) THEN '1' ELSE NULL END AS "
               "LIQ_TIPODOCUMENTOCONTABIL FROM VIEWLIQ A INNER JOIN DESPES B ON B.PKEMP = A.PKEMP INNER JOIN DESDIS C ON C.FICHA = B.FICHA "
               "INNER JOIN TABEMPRESA D ON D.EMPRESA = C.EMPRESA LEFT JOIN CADCONV E ON E.CONVENIO = B.CONVENIO WHERE C.EXTRA = 'N' AND "
               "B.TPEM not in ('RD', 'AN', 'DA') AND A.VADEM > 0 AND "_s
             + inMonth(u"A.DATAE"_s, s) + u" ORDER BY A.DATAE,B.NEMPG,A.NUMSUB ASCENDING"_s;
    },
    .byEntity = true,
    .checks = {[](const RowView &row) -> QList<LogEntry> {
        // The number is per entity, so when it is missing every row of that entity logs the same
        // problem.
        if (!row.text(u"PESS_Matricula"_s).isEmpty())
            return {};
        return {problem(u"Módulo XRB/QJ > Configurações > Entidades"_s, u"Matricula do Responsável pela Liquidação não Informado"_s)};
    }},
}};

// ---- LIQUIDACAO_EMPENHO_FONTE_REC: the resource source of each liquidation.
const LayoutRegistrar liquidacaoEmpenhoFonteRec{LayoutSpec{
    .exporter = u"LIQUIDACAO_EMPENHO_FONTE_REC"_s,
    .fields = liquidationKey(u"ANOEMPENHO"_s, u"ANOLIQUIDACAO"_s)
        + QList<LayoutField>{
            formatted(str(u"FREC_Codigo"_s, 3), u"S"_s, 3, [](const RowView &row) {
                // Same 999 fallback as in EMPENHO. Both read the allocation's GRUPO_XRB.
                const QString v = row.srcText(u"FREC_CODIGO"_s);
                return QVariant(blank(v) ? u"999"_s : v);
            }),
            V(u"LEFR_Valor"_s, 17, u"LEFR_VALOR"_s),
        },
    .query = [](const RunState &s) {
        // One source row per liquidation, valued at the whole liquidation amount.
        return u"SELECT C.EMPRESA, C.ORGAO AS ORG_CODIGO, C.UNIDADE AS UNOR_CODIGO, B.NEMPG AS EMP_NUMERO, EXTRACT(YEAR FROM B.DATAE) AS "
               "ANOEMPENHO, A.NUMSUB AS LIQ_NUMERO, EXTRACT(YEAR FROM A.DATAE) AS ANOLIQUIDACAO, COALESCE(C.GRUPO_XRB,'999') AS FREC_CODIGO, "
               "A.VADEM AS LEFR_VALOR FROM VIEWLIQ A INNER JOIN DESPES B ON B.PKEMP = A.PKEMP INNER JOIN DESDIS C ON C.FICHA = B.FICHA "
               "INNER JOIN TABEMPRESA D ON D.EMPRESA = C.EMPRESA WHERE C.EXTRA = 'N' AND A.VADEM > 0 AND NOT B.TPEM IN ('RD','DA','AN') AND "_s
             + inMonth(u"A.DATAE"_s, s) + u" ORDER BY A.DATAE,B.NEMPG,A.NUMSUB ASCENDING"_s;
    },
    .byEntity = true,
}};

// ---- ITEM_LIQUIDACAO_EMPENHO: liquidations (type 2) and their estornos
// (type 1, written positive against the liquidation they reverse).
SqlText itemSelect(const QString &liqNumber, const QString &value, const QString &sign, const RunState &s)
{
    // %1 picks the liquidation number column, %2 the value and %3 the sign test on C.VADEM. The
    // type is 2 for a positive VADEM and 1 otherwise. Quantity is always 1 and unit 04.
    // DELDE_CODIGO is characters 10 and 11 of BALCO_XRB.
    return u"SELECT D.EMPRESA, D.ORGAO AS ORG_CODIGO, D.UNIDADE AS UNOR_CODIGO, B.NEMPG AS EMP_NUMERO, EXTRACT(YEAR FROM B.DATAE) AS ANOEMPENHO, "
           "%1 AS LIQ_NUMERO, EXTRACT(YEAR FROM C.DATAE) AS ANOLIQUIDACAO, B.ELEMENTO AS ELDE_CODIGO, B.DESDOBRO AS SELDE_CODIGO, "
           "SUBSTRING(B.BALCO_XRB FROM 10 FOR 2) AS DELDE_CODIGO, CASE WHEN C.VADEM > 0 THEN '2' ELSE '1' END AS ILIQ_TIPOLANCAMENTO, "
           "'1' AS ILIQ_QUANTIDADE, '04' AS ILIQ_UNIDADEMEDIDA, C.DATAE AS ILIQ_DATA, %2 AS ILIQ_VALOR FROM VIEWLIQ C INNER JOIN DESPES B "
           "ON B.PKEMP = C.PKEMP INNER JOIN DESDIS D ON D.FICHA = B.FICHA WHERE D.EXTRA = 'N' AND B.TPEM not in ('RD', 'AN', 'DA') AND "
           "C.VADEM %3 0 AND "_s.arg(liqNumber, value, sign)
        + inMonth(u"C.DATAE"_s, s) + u" "_s;
}

QString element(const RowView &row)
{
    // Trimmed so that comparisons with "30", "36" and so on ignore padding.
    return row.srcText(u"ELDE_CODIGO"_s).trimmed();
}

QString subElement(const RowView &row)
{
    // Trimmed for the comparisons with "09", "01" and "39".
    return row.srcText(u"SELDE_CODIGO"_s).trimmed();
}

const LayoutRegistrar itemLiquidacaoEmpenho{LayoutSpec{
    .exporter = u"ITEM_LIQUIDACAO_EMPENHO"_s,
    .fields = liquidationKey(u"ANOEMPENHO"_s, u"ANOLIQUIDACAO"_s)
        + QList<LayoutField>{
            S(u"ELDE_Codigo"_s, 2, u"ELDE_CODIGO"_s),
            Computed(str(u"SELDE_Codigo"_s, 2), [](const RowView &row) {
                const QString e = element(row);
                // Elements 30, 36, 39 and 52 keep their sub-element; any other element writes 00.
                // Element 39 with 05 gives "05", element 33 gives "00", and element 30 with 09
                // ends as "99".
                QString v = QStringList{u"30"_s, u"36"_s, u"39"_s, u"52"_s}.contains(e) ? FormataCampo(u"S"_s, row.src(u"SELDE_CODIGO"_s), 2) : u"00"_s;
                if (e == u"30"_s && subElement(row) == u"09"_s)
                    v = u"99"_s;
                return QVariant(v);
            }),
            Computed(str(u"DELDE_Codigo"_s, 2), [](const RowView &row) {
                // Only element 30 with sub-element 01 or 39 carries a detail; every other row
                // writes 00.
                const bool detailed = element(row) == u"30"_s && (subElement(row) == u"01"_s || subElement(row) == u"39"_s);
                return QVariant(detailed ? FormataCampo(u"S"_s, row.src(u"DELDE_CODIGO"_s), 2) : u"00"_s);
            }),
            S(u"ILIQ_TipoLancamento"_s, 1, u"ILIQ_TIPOLANCAMENTO"_s),
            D(u"ILIQ_Data"_s, u"ILIQ_DATA"_s),
            formatted(str(u"ILIQ_Quantidade"_s, 13), u"V"_s, 2, [](const RowView &row) {
                // Quantity and unit follow the formatted DELDE_Codigo, which comes earlier in the
                // list. With a detail they come from the query (1 and 04). Without one, the
                // quantity has no value and the unit is 99.
                return row.text(u"DELDE_Codigo"_s) != u"00"_s ? row.src(u"ILIQ_QUANTIDADE"_s) : QVariant();
            }),
            Computed(str(u"ILIQ_UnidadeMedida"_s, 2), [](const RowView &row) {
                return QVariant(row.text(u"DELDE_Codigo"_s) != u"00"_s ? FormataCampo(u"S"_s, row.src(u"ILIQ_UNIDADEMEDIDA"_s), 2) : u"99"_s);
            }),
            V(u"ILIQ_Valor"_s, 17, u"ILIQ_VALOR"_s, 17),
        },
    .query = [](const RunState &s) {
        // The first select takes positive rows, numbered by NUMSUB, at their own value. The second
        // takes negative rows, numbered by NUMSUBA, the liquidation they reverse, with the value
        // negated to positive.
        return itemSelect(u"C.NUMSUB"_s, u"C.VADEM"_s, u">"_s, s) + u"UNION ALL "_s
             + itemSelect(u"C.NUMSUBA"_s, u"(C.VADEM * -1)"_s, u"<"_s, s);
    },
    .byEntity = true,
}};

// ---- ANULACAO_LIQUIDACAO_EMPENHO: the month's estornos of liquidations.
const LayoutRegistrar anulacaoLiquidacaoEmpenho{LayoutSpec{
    .exporter = u"ANULACAO_LIQUIDACAO_EMPENHO"_s,
    .fields = liquidationKey(u"ANOEMPENHO"_s, u"ANOLIQ"_s)
        + QList<LayoutField>{
            formatted(str(u"ANUL_NumNotaAnulacao"_s, 11), u"S"_s, 11,
                      [](const RowView &row) { return QVariant(padded(row.src(u"ANUL_NUMNOTAANULACAO"_s), 6) + u'/' + row.state.ano); }),
            D(u"ANUL_Data"_s, u"ANUL_DATA"_s),
            V(u"ANUL_Valor"_s, 17, u"ANUL_VALOR"_s, 17),
            S(u"ANUL_Motivo"_s, 120, u"ANUL_MOTIVO"_s),
        },
    .query = [](const RunState &s) {
        // A is the estorno (negative VADEM) and E the liquidation it reverses, matched on PKEMP
        // and A.NUMSUBA. LIQ_Numero and ANOLIQ come from E; the note number is the estorno's own
        // NUMSUB. The note's year is the run's year (row.state.ano), not a column, and the value
        // is negated to positive.
        return u"SELECT D.EMPRESA, D.ORGAO AS ORG_CODIGO, D.UNIDADE AS UNOR_CODIGO, B.NEMPG AS EMP_NUMERO, EXTRACT(YEAR FROM B.DATAE) AS "
               "ANOEMPENHO, A.NUMSUBA AS LIQ_NUMERO, EXTRACT(YEAR FROM E.DATAE) AS ANOLIQ, A.NUMSUB AS ANUL_NUMNOTAANULACAO, A.DATAE AS "
               "ANUL_DATA, (A.VADEM * -1) AS ANUL_VALOR, CAST((SUBSTRING(A.PRODU FROM 1 FOR 120)) AS VARCHAR(120)) AS ANUL_MOTIVO FROM "
               "VIEWLIQ A INNER JOIN DESPES B ON B.PKEMP = A.PKEMP INNER JOIN DESDIS D ON D.FICHA = B.FICHA INNER JOIN VIEWLIQ E ON "
               "E.PKEMP = A.PKEMP AND E.NUMSUB = A.NUMSUBA WHERE A.VADEM < 0 AND "_s
             + inMonth(u"A.DATAE"_s, s) 
             + u" AND (D.EXTRA = 'N') ORDER BY A.DATAE, B.NEMPG, A.NUMSUBA,EXTRACT(YEAR FROM B.DATAE),EXTRACT(YEAR FROM E.DATAE)"_s;
    },
    .byEntity = true,
    .checks = {[](const RowView &row) -> QList<LogEntry> {
        // The message uses the formatted commitment and note numbers, so they show as written to
        // the file.
        if (!row.text(u"ANUL_Motivo"_s).isEmpty())
            return {};
        return {problem(kLiquidacaoResolver, u"Histórico da Anulação de Liquidação do Empenho não pode ser vazio (Empenho: "_s
                                                 + row.text(u"EMP_Numero"_s) + u", Liquidação de Anulação: "_s
                                                 + row.text(u"ANUL_NumNotaAnulacao"_s) + u")"_s)};
    }},
}};

// ---- NOTA_FISCAL: invoices of the liquidations, by invoice date.
const LayoutRegistrar notaFiscal{LayoutSpec{
    .exporter = u"NOTA_FISCAL"_s,
    .fields = liquidationKey(u"ANOEMPENHO"_s, u"ANOLIQUIDACAO"_s)
        + QList<LayoutField>{
            S(u"CG_Identificacao"_s, 20, u"CG_IDENTIFICACAO"_s),
            S(u"NTFSC_Serie"_s, 3, u"NTFSC_SERIE"_s),
            formatted(str(u"NTFSC_Numero"_s, 10), u"S"_s, 10, [](const RowView &row) { return QVariant(row.srcText(u"NTFSC_NUMERO"_s).mid(2, 10)); }),
            Unfilled(str(u"NTFSC_NumeroNFE"_s, 44)),
            Unfilled(str(u"NTFSC_NumComprovanteSEFAZQJ"_s, 9)),
            D(u"NTFSC_DataNota"_s, u"NTFSC_DATANOTA"_s),
            V(u"NTFSC_ValorNota"_s, 17, u"NTFSC_VALORNOTA"_s),
            V(u"NTFSC_ValorLiquido"_s, 17, u"NTFSC_VALORLIQUIDO"_s),
            Computed(str(u"NTFSC_ValorDesconto"_s, 17), [](const RowView &) { return QVariant(u"0.00"_s); }),
            S(u"NTFSC_Objeto"_s, 255, u"NTFSC_OBJETO"_s),
        },
    .query = [](const RunState &s) {
        // The month is that of the invoice date DTLAN, and only positive liquidations count.
        // NTFSC_Numero later drops the number's first two characters: "123456789012" gives
        // "3456789012". Invoice and net value are both A.VALOR, and the discount is a fixed 0.00.
        return u"SELECT D.EMPRESA, D.ORGAO AS ORG_CODIGO, D.UNIDADE AS UNOR_CODIGO, C.NEMPG AS EMP_NUMERO, EXTRACT(YEAR FROM C.DATAE) AS "
               "ANOEMPENHO, B.NUMSUB AS LIQ_NUMERO, EXTRACT(YEAR FROM B.DATAE) AS ANOLIQUIDACAO, E.INSMF AS CG_IDENTIFICACAO, "
               "COALESCE(A.SERIE,'NC') AS NTFSC_SERIE, A.NOTA AS NTFSC_NUMERO, A.DTLAN AS NTFSC_DATANOTA, A.VALOR AS NTFSC_VALORNOTA, "
               "A.VALOR AS NTFSC_VALORLIQUIDO, 0.00 AS NTFSC_VALORDESCONTO, CAST((SUBSTRING(C.PRODU FROM 1 FOR 255)) AS VARCHAR(255)) AS "
               "NTFSC_OBJETO FROM NOTA A INNER JOIN VIEWLIQ B ON B.PKEMP = A.PKEMP AND B.NUMSUB = A.NUMSUB INNER JOIN DESPES C ON C.PKEMP = "
               "B.PKEMP INNER JOIN DESDIS D ON D.FICHA = C.FICHA INNER JOIN DESFOR E ON E.CODIF = C.CODIF WHERE A.NOTA <> '000000000000' AND "
               "D.EXTRA = 'N' AND B.VADEM > 0 AND "_s
             + inMonth(u"A.DTLAN"_s, s);
    },
    .byEntity = true,
}};

// ---- PAGAMENTO_EMPENHO: payment orders of the month, one row per order.
// Each share of an order names its commitment (RATEIO_PAGAMENTO.PKEMP), as
// in the document and liquidation layouts: joined through the order's
// sub-commitments (SUBORD) instead, an order paying n of them would sum every
// share n times.
const LayoutRegistrar pagamentoEmpenho{LayoutSpec{
    .exporter = u"PAGAMENTO_EMPENHO"_s,
    .fields = {
        numberField(u"PGTO_Numero"_s, u"PGTO_NUMERO"_s, u"ANOPAGAMENTO"_s),
        D(u"PGTO_Data"_s, u"PGTO_DATA"_s),
        V(u"PGTO_Valor"_s, 17, u"PGTO_VALOR"_s),
        agreementNumber(10),
        formatted(str(u"CONV_NumAditivo"_s, 16), u"S"_s, 16, [](const RowView &row) -> QVariant {
            // As in LIQUIDACAO_EMPENHO, the addendum is sent only when an agreement number is
            // present.
            return blank(row.srcText(u"CONV_NUMERO"_s)) ? QVariant() : row.src(u"CONV_NUMADITIVO"_s);
        }),
    },
    .query = [](const RunState &s) {
        // Shares are summed per entity, order, date and agreement, so an order whose shares fall
        // under commitments of different agreements gives one row per agreement. RD, AN and DA
        // commitments and EXTRA allocations are left out. Rows sort by year, then order number.
        return u"SELECT D.EMPRESA,  A.ORDPG AS PGTO_NUMERO, EXTRACT(YEAR FROM A.DTLAN) AS ANOPAGAMENTO, A.DTLAN AS PGTO_DATA, SUM(A.VALOR) AS "
               "PGTO_VALOR, E.NUMCONV AS CONV_NUMERO,  E.ANO AS ANOCONVENIO,  '00000000000/'||EXTRACT(YEAR FROM E.DATA) AS CONV_NUMADITIVO  "
               "FROM RATEIO_PAGAMENTO A INNER JOIN DESPES C ON C.PKEMP = A.PKEMP  INNER JOIN DESDIS "
               "D ON D.FICHA = C.FICHA  LEFT JOIN CADCONV E ON E.CONVENIO = C.CONVENIO  WHERE "_s
             + inMonth(u"A.DTLAN"_s, s) 
             + u" AND C.TPEM NOT IN ('RD','AN','DA') AND D.EXTRA = 'N'  GROUP BY D.EMPRESA, A.ORDPG, A.DTLAN, E.NUMCONV, E.ANO, E.DATA "
               "ORDER BY 3,2 ASCENDING"_s;
    },
    .byEntity = true,
}};

// ---- PAGAMENTO_EMPENHO_DOCUMENTO: how each order was paid: cheque (1),
// transfer without cheque (5, the order number as document) or cash (3).
const LayoutRegistrar pagamentoEmpenhoDocumento{LayoutSpec{
    .exporter = u"PAGAMENTO_EMPENHO_DOCUMENTO"_s,
    .fields = {
        formatted(str(u"PGTODOC_NumDocumento"_s, 20), u"S"_s, 11, [](const RowView &row) {
            // A blank document number falls back to the order number. The query sends ORDPG itself
            // for transfers and DINHEIRO for cash.
            const QString v = row.srcText(u"PGTODOC_NUMDOCUMENTO"_s);
            return blank(v) ? row.src(u"PGTO_NUMERO"_s) : QVariant(v);
        }),
        S(u"PGTODOC_TipoDocumento"_s, 1, u"PGTODOC_TIPODOCUMENTO"_s),
        numberField(u"PGTO_Numero"_s, u"PGTO_NUMERO"_s, u"ANOPAGAMENTO"_s),
        V(u"PGTODOC_Valor"_s, 17, u"PGTODOC_VALOR"_s),
        formatted(str(u"BCO_Codigo"_s, 3), u"S"_s, 3, [](const RowView &row) {
            // Bank, agency, account and account type are written for every document but cash (type
            // 3). The test reads the formatted type field, which is placed before them.
            return row.text(u"PGTODOC_TipoDocumento"_s) != u"3"_s ? QVariant(row.srcText(u"BCO_CODIGO"_s)) : QVariant();
        }),
        formatted(str(u"AGN_Codigo"_s, 10), u"S"_s, 10, [](const RowView &row) {
            return row.text(u"PGTODOC_TipoDocumento"_s) != u"3"_s ? QVariant(SoNumeros(row.srcText(u"AGN_CODIGO"_s))) : QVariant();
        }),
        formatted(str(u"CCBCO_Numero"_s, 16), u"S"_s, 16, [](const RowView &row) {
            return row.text(u"PGTODOC_TipoDocumento"_s) != u"3"_s ? QVariant(row.srcText(u"CCBCO_NUMERO"_s)) : QVariant();
        }),
        Computed(str(u"CCBCO_Tipo"_s, 1),
                 [](const RowView &row) { return row.text(u"PGTODOC_TipoDocumento"_s) != u"3"_s ? QVariant(u"3"_s) : QVariant(); }),
        Unfilled(str(u"BCO_CodigoCredor"_s, 3)),
        Unfilled(str(u"AGN_CodigoCredor"_s, 10)),
        Unfilled(str(u"CCBCO_NumeroCredor"_s, 16)),
        Unfilled(str(u"CCBCO_TipoCredor"_s, 1)),
    },
    .query = [](const RunState &s) {
        // Cash is any account whose BALCO starts with 3111; it gets the text DINHEIRO and type 3.
        // Otherwise a present cheque number gives type 1, and a null cheque or one starting with
        // an empty character gives type 5 with the order number. Values are summed per the first
        // nine columns.
        return u"SELECT A.EMPRESA,CASE WHEN NOT C.BALCO LIKE '3111%' AND (A.CHEQN IS NULL or SUBSTRING(A.CHEQN FROM 1 FOR 1) ='') THEN A.ORDPG WHEN NOT "
               "C.BALCO LIKE '3111%' AND (A.CHEQN IS NOT NULL) THEN A.CHEQN ELSE 'DINHEIRO' END AS PGTODOC_NUMDOCUMENTO,   CASE WHEN NOT C.BALCO LIKE "
               "'3111%' AND (A.CHEQN IS NULL or SUBSTRING(A.CHEQN FROM 1 FOR 1) ='') THEN '5' WHEN NOT C.BALCO LIKE '3111%' AND (A.CHEQN IS NOT NULL) "
               "THEN '1' ELSE '3' END AS PGTODOC_TIPODOCUMENTO, A.ORDPG AS PGTO_NUMERO,  EXTRACT(YEAR FROM A.DTLAN) AS ANOPAGAMENTO,  CASE   WHEN "
               "C.BALCO NOT LIKE '3111%' THEN C.BANCO   END AS BCO_CODIGO,   CASE  WHEN C.BALCO NOT LIKE '3111%' THEN SUBSTRING(C.AGENCIA FROM 1 FOR 4)  "
               "END AS AGN_CODIGO,   CASE   WHEN C.BALCO NOT LIKE '3111%' THEN C.CONTA   END AS CCBCO_NUMERO, "_s
             + accountTypeCase(u"C"_s)
             + u" AS CCBCO_TIPO,   SUM(A.VALOR) AS PGTODOC_VALOR   FROM RATEIO_PAGAMENTO A  INNER JOIN DESCON C ON C.CONTA = A.CONTA  INNER JOIN DESPES E "
               "ON E.PKEMP = A.PKEMP  INNER JOIN DESDIS F ON F.FICHA = E.FICHA   WHERE E.TPEM NOT IN ('RD','AN','DA') AND F.EXTRA = 'N'  AND "_s
             + inMonth(u"A.DTLAN"_s, s) + u"  GROUP BY 1,2,3,4,5,6,7,8,9  "_s;
    },
    .byEntity = true,
}};

// ---- PAGAMENTO_EMPENHO_LIQUIDACAO: the liquidations each order settles.
const LayoutRegistrar pagamentoEmpenhoLiquidacao{LayoutSpec{
    .exporter = u"PAGAMENTO_EMPENHO_LIQUIDACAO"_s,
    .fields = liquidationKey(u"ANOEMPENHO"_s, u"ANOLIQUIDACAO"_s)
        + QList<LayoutField>{
            numberField(u"PGTO_Numero"_s, u"PGTO_NUMERO"_s, u"ANOPAGAMENTO"_s),
            Unfilled(str(u"PGTO_JustificativaForaOrdem"_s, 255)),
        },
    .query = [](const RunState &s) {
        // F is the sub-commitment the share pays, and its NUMLIQ points to the liquidation E.
        // There is no aggregate: grouping by all nine columns leaves one row per order and
        // liquidation, however many shares link them.
        return u"SELECT D.EMPRESA, D.ORGAO AS ORG_CODIGO,  D.UNIDADE AS UNOR_CODIGO,  C.NEMPG AS EMP_NUMERO,  EXTRACT(YEAR FROM C.DATAE) AS "
               "ANOEMPENHO,  E.NUMSUB AS LIQ_NUMERO,  EXTRACT(YEAR FROM E.DATAE) AS ANOLIQUIDACAO,  A.ORDPG AS PGTO_NUMERO, EXTRACT(YEAR FROM "
               "A.DTLAN) AS ANOPAGAMENTO FROM RATEIO_PAGAMENTO A INNER JOIN DESSUB F ON F.PKEMP = A.PKEMP AND F.NUMSUB = A.NUMSUB INNER JOIN "
               "VIEWLIQ E ON E.PKEMP = F.PKEMP AND E.NUMSUB = F.NUMLIQ  INNER JOIN DESPES C ON C.PKEMP = A.PKEMP  INNER JOIN DESDIS D ON "
               "D.FICHA = C.FICHA  WHERE "_s
             + inMonth(u"A.DTLAN"_s, s) + u" AND C.TPEM NOT IN ('RD','AN','DA') AND D.EXTRA = 'N' GROUP BY 1,2,3,4,5,6,7,8,9"_s;
    },
    .byEntity = true,
}};

// ---- ANULACAO_PAGAMENTO_EMPENHO: orders of the month that annul a paid order.
const LayoutRegistrar anulacaoPagamentoEmpenho{LayoutSpec{
    .exporter = u"ANULACAO_PAGAMENTO_EMPENHO"_s,
    .fields = {
        numberField(u"PGTO_Numero"_s, u"PGTO_NUMERO"_s, u"ANOPAGAMENTO"_s),
        numberField(u"ANUL_NumNotaAnulacao"_s, u"ANUL_NUMNOTAANULACAO"_s, u"ANOANULACAO"_s),
        D(u"ANUL_Data"_s, u"ANUL_DATA"_s),
        V(u"ANUL_Valor"_s, 17, u"ANUL_VALOR"_s),
        Computed(str(u"ANUL_Motivo"_s, 120), [](const RowView &) { return QVariant(u"ANULAÇÃO DE PAGAMENTO"_s); }),
    },
    .query = [](const RunState &s) {
        // A is a negative share of the annulling order. Its sub-commitment C names, through
        // NUMSUBA, the sub-commitment whose order E (COMP = S) is the one annulled. PGTO_Numero
        // and its year (from E.DTPAG) come from E. Each share gives its own row, with the value
        // negated to positive.
        return u"SELECT G.EMPRESA,E.ORDPG AS PGTO_NUMERO,  EXTRACT(YEAR FROM E.DTPAG) AS ANOPAGAMENTO,  A.ORDPG AS ANUL_NUMNOTAANULACAO, "
               "EXTRACT(YEAR FROM A.DTLAN) AS ANOANULACAO, A.DTLAN AS ANUL_DATA, (A.VALOR *-1) AS ANUL_VALOR,  CAST(SUBSTRING(B.PRODU FROM 1 "
               "FOR 120) AS VARCHAR(120)) AS ANUL_MOTIVO FROM RATEIO_PAGAMENTO A INNER JOIN ORDPAG B ON B.ORDPG = A.ORDPG INNER JOIN DESSUB C "
               "ON C.PKEMP = A.PKEMP AND C.NUMSUB = A.NUMSUB INNER JOIN SUBORD D ON D.PKEMP = C.PKEMP AND D.NUMSUB = C.NUMSUBA  INNER JOIN "
               "ORDPAG E ON E.ORDPG = D.ORDPG AND E.COMP = 'S'  INNER JOIN DESPES F ON F.PKEMP = D.PKEMP  INNER JOIN DESDIS G ON G.FICHA = "
               "F.FICHA WHERE A.VALOR < 0 AND "_s
             + inMonth(u"A.DTLAN"_s, s);
    },
    .byEntity = true,
}};

// ---- Discounts withheld on liquidations and paid out. The type of a
// discount follows the court account and the revenue code of the revenue
// line that receives it; '2111301' (deposits) counts as type 05 only for
// discounts on liquidation.
QString discountType(const QString &account, const QString &code, bool deposits)
{
    // Builds a SQL CASE whose branches are tested in order, the first match winning. The exact
    // account 21111060000 gives 08, then account prefixes are tested, then revenue code prefixes,
    // and anything else gives 98. Account 21113010001 gives 05 when deposits is true; when false
    // it falls through to the revenue code tests. arg replaces every occurrence of a marker.
    return u"CASE WHEN %1 = '21111060000' THEN '08' WHEN %1 LIKE '2111102%' THEN '05' "_s.arg(account)
        + (deposits ? u"WHEN %1 LIKE '2111301%' THEN '05' "_s.arg(account) : QString())
        + u"WHEN %1 LIKE '2111201%' OR %1 LIKE '2111202%' OR %1 LIKE '2111302%' THEN '06' WHEN %1 LIKE '2111101%' THEN '10' "
          "WHEN %1 LIKE '2111103%' THEN '13' WHEN %1 LIKE '2111107%' THEN '17' WHEN %2 LIKE '9113.05%' THEN '14' "
          "WHEN %2 LIKE '1112.04.31%' OR %2 LIKE '1112.04.32%' OR %2 LIKE '1112.04.34%' THEN '06' ELSE '98' END"_s.arg(account, code);
}

QString discountOrigin(const QString &element)
{
    // Element 11 gives origin 1, any other element 5.
    return u"CASE WHEN %1 = '11' THEN '1' ELSE '5' END"_s.arg(element);
}

QList<LayoutField> discountKind()
{
    // Origin and type fields shared by the four discount layouts, placed right after the
    // liquidation key.
    return {S(u"DLIQ_OrigemDesconto"_s, 1, u"DLIQ_ORIGEMDESCONTO"_s), S(u"TDBG_Codigo"_s, 2, u"TDBG_CODIGO"_s)};
}

// TDBG_Outro reads the formatted TDBG_Codigo, placed before it, and sends the fixed text only for
// type 98.
const LayoutRegistrar descontoLiquidado{LayoutSpec{
    .exporter = u"DESCONTO_LIQUIDADO"_s,
    .fields = liquidationKey(u"ANOEMPENHO"_s, u"ANOLIQUIDACAO"_s) + discountKind()
        + QList<LayoutField>{
            formatted(str(u"TDBG_Outro"_s, 255), u"S"_s, 255,
                      [](const RowView &row) { return row.text(u"TDBG_Codigo"_s) == u"98"_s ? row.src(u"TDBG_OUTRO"_s) : QVariant(); }),
            V(u"DLIQ_Valor"_s, 17, u"DLIQ_VALOR"_s),
        },
    .query = [](const RunState &s) {
        // The month is that of the payment (G.DTPAG from VIEWVAPAG), not of the liquidation, and
        // only discounts with C.COMP = S count. E is the revenue line receiving the discount; its
        // BALCO_XRB and CODRE choose the type. Sums group by the first nine columns, leaving out
        // the constant TDBG_OUTRO.
        return u"SELECT D.EMPRESA, D.ORGAO AS ORG_CODIGO, D.UNIDADE AS UNOR_CODIGO, B.NEMPG AS EMP_NUMERO, EXTRACT(YEAR FROM B.DATAE) AS "
               "ANOEMPENHO, A.NUMSUB AS LIQ_NUMERO, EXTRACT(YEAR FROM A.DATAE) AS ANOLIQUIDACAO, "_s
             + discountOrigin(u"B.ELEMENTO"_s) + u" AS DLIQ_ORIGEMDESCONTO, "_s + discountType(u"E.BALCO_XRB"_s, u"E.CODRE"_s, true)
             + u" AS TDBG_CODIGO, SUBSTRING('DESCONTO DE EMPENHO' FROM 1 FOR 255) AS TDBG_OUTRO, COALESCE(SUM(C.VALOR),0) AS DLIQ_VALOR "
               "FROM VIEWLIQ A INNER JOIN DESPES B ON B.PKEMP = A.PKEMP INNER JOIN DESCSUB C ON C.PKEMP = A.PKEMP AND C.NUMSUB = A.NUMSUB "
               "INNER JOIN DESDIS D ON D.FICHA = B.FICHA INNER JOIN RECDIS E ON E.FICHA = C.FICHA LEFT JOIN RECTAB F ON F.CODRE = E.CODRE "
               "INNER JOIN VIEWVAPAG G ON G.PKEMP = A.PKEMP AND G.NUMSUB = A.NUMSUB WHERE A.VADEM > 0 AND D.EXTRA = 'N' AND "_s
             + inMonth(u"G.DTPAG"_s, s) + u" AND C.COMP = 'S' GROUP BY 1,2,3,4,5,6,7,8,9 ORDER BY 1,2,3,4,5,6,7,8,9"_s;
    },
    .byEntity = true,
}};

// Estornos of liquidations give their discounts back; the reversed
// liquidation is the sub-commitment that names the estorno.
const LayoutRegistrar anulacaoEstornoDescLiquid{LayoutSpec{
    .exporter = u"ANULACAO_ESTORNO_DESC_LIQUID"_s,
    .fields = liquidationKey(u"ANOEMPENHO"_s, u"ANOLIQUIDACAO"_s) + discountKind()
        + QList<LayoutField>{S(u"AEDLIQ_Motivo"_s, 255, u"AEDLIQ_MOTIVO"_s), V(u"AEDLIQ_Valor"_s, 17, u"AEDLIQ_VALOR"_s)},
    .query = [](const RunState &s) {
        // The estorno A must fall in the month and have a negative VADEM. ANOLIQUIDACAO is the
        // year of the estorno's own date. Allocations with BALCO 3211 are kept along with
        // non-extra ones. The summed discounts are negated to positive, grouped by ten columns,
        // the constant motive among them.
        return u"SELECT D.EMPRESA, D.ORGAO AS ORG_CODIGO, D.UNIDADE AS UNOR_CODIGO, B.NEMPG AS EMP_NUMERO, EXTRACT(YEAR FROM B.DATAE) AS "
               "ANOEMPENHO, G.NUMSUB AS LIQ_NUMERO, EXTRACT(YEAR FROM A.DATAE) AS ANOLIQUIDACAO, "_s
             + discountOrigin(u"B.ELEMENTO"_s) + u" AS DLIQ_ORIGEMDESCONTO, "_s + discountType(u"E.BALCO_XRB"_s, u"E.CODRE"_s, true)
             + u" AS TDBG_CODIGO, SUBSTRING('ESTORNO DE DESCONTO LIQUIDADO' FROM 1 FOR 255) AS AEDLIQ_MOTIVO, "
               "(COALESCE(SUM(C.VALOR),0) * -1) AS AEDLIQ_VALOR FROM VIEWLIQ A INNER JOIN DESPES B ON B.PKEMP = A.PKEMP INNER JOIN "
               "DESCSUB C ON C.PKEMP = A.PKEMP AND C.NUMSUB = A.NUMSUB INNER JOIN DESDIS D ON D.FICHA = B.FICHA INNER JOIN RECDIS E ON "
               "E.FICHA = C.FICHA LEFT JOIN RECTAB F ON F.CODRE = E.CODRE INNER JOIN DESSUB G ON G.PKEMP = A.PKEMP AND G.NUMSUBA = A.NUMSUB "
               "WHERE A.VADEM < 0 AND "_s
             + inMonth(u"A.DATAE"_s, s) + u" AND (D.EXTRA = 'N' OR D.BALCO LIKE '3211%') GROUP BY 1,2,3,4,5,6,7,8,9,10"_s;
    },
    .byEntity = true,
}};

// Discounts paid out through payment orders. Carried-over commitments take
// last year's organ and unit.
const QString kDescontoPagoFrom =
    u"FROM DESCSUB A INNER JOIN SUBORD B ON B.PKEMP = A.PKEMP AND B.NUMSUB = A.NUMSUB INNER JOIN ORDPAG C ON C.ORDPG = B.ORDPG INNER JOIN "
    "RECDIS D ON D.FICHA = A.FICHA INNER JOIN DESPES E ON E.PKEMP = B.PKEMP INNER JOIN DESDIS F ON F.FICHA = E.FICHA LEFT JOIN RECEIT G ON "
    "G.PKEMP = A.PKEMP AND G.NUMSUB = A.NUMSUB AND G.FICHA = A.FICHA INNER JOIN DESSUB H ON H.PKEMP = A.PKEMP AND H.NUMSUB = A.NUMSUB INNER "
    "JOIN VIEWLIQ I ON I.PKEMP = H.PKEMP AND I.NUMSUB = H.NUMLIQ INNER JOIN DESCON J ON J.CONTA = G.CONTA "_s;

QString descontoPagoKey()
{
    // Commitments whose allocation BALCO starts with 3211 take the organ from characters 3-4 of
    // CODLO_ANT and the unit from 5-6. Returns the ten key columns ending in a comma, so the
    // caller continues the select list. G.NLANC comes from the left-joined RECEIT.
    return u"SELECT F.EMPRESA, CASE WHEN F.BALCO LIKE '3211%' THEN SUBSTRING(E.CODLO_ANT FROM 3 FOR 2) ELSE F.ORGAO END AS ORG_CODIGO, "
           "CASE WHEN F.BALCO LIKE '3211%' THEN SUBSTRING(E.CODLO_ANT FROM 5 FOR 2) ELSE F.UNIDADE END AS UNOR_CODIGO, E.NEMPG AS EMP_NUMERO, "
           "EXTRACT(YEAR FROM E.DATAE) AS ANOEMPENHO, I.NUMSUB AS LIQ_NUMERO, EXTRACT(YEAR FROM I.DATAE) AS ANOLIQUIDACAO, "_s
        + discountOrigin(u"E.ELEMENTO"_s) + u" AS DLIQ_ORIGEMDESCONTO, "_s + discountType(u"D.BALCO_XRB"_s, u"D.CODRE"_s, false)
        + u" AS TDBG_CODIGO, G.NLANC AS DLP_NUMSEQUENCIAL, "_s;
}

bool hasAccount(const RowView &row)
{
    // The query sets CCBCO_TIPO to null only for cash accounts (BALCO 3111), so this is false for
    // cash and true for other accounts.
    return !row.srcText(u"CCBCO_TIPO"_s).trimmed().isEmpty();
}

const LayoutRegistrar descontoLiquidadoPago{LayoutSpec{
    .exporter = u"DESCONTO_LIQUIDADO_PAGO"_s,
    .fields = liquidationKey(u"ANOEMPENHO"_s, u"ANOLIQUIDACAO"_s) + discountKind()
        + QList<LayoutField>{
            intVia(u"DLP_NumSequencial"_s, u"DLP_NUMSEQUENCIAL"_s, u"I"_s, 0),
            S(u"DLP_ExercicioReferencia"_s, 4, u"DLP_EXERCICIOREFERENCIA"_s),
            formatted(str(u"DLP_MesReferencia"_s, 2), u"S"_s, 2,
                      [](const RowView &row) { return QVariant(padded(row.src(u"DLP_MESREFERENCIA"_s), 2)); }),
            D(u"DLP_Data"_s, u"DLP_DATA"_s),
            V(u"DLP_Valor"_s, 17, u"DLP_VALOR"_s),
            S(u"DLP_TipoDocumento"_s, 1, u"DLP_TIPODOCUMENTO"_s),
            formatted(str(u"BCO_Codigo"_s, 3), u"S"_s, 3,
                      [](const RowView &row) { return hasAccount(row) ? QVariant(row.srcText(u"BCO_CODIGO"_s)) : QVariant(); }),
            formatted(str(u"AGN_Codigo"_s, 10), u"S"_s, 10,
                      [](const RowView &row) { return hasAccount(row) ? QVariant(SoNumeros(row.srcText(u"AGN_CODIGO"_s))) : QVariant(); }),
            formatted(str(u"CCBCO_Numero"_s, 16), u"S"_s, 16,
                      [](const RowView &row) { return hasAccount(row) ? QVariant(row.srcText(u"CCBCO_NUMERO"_s)) : QVariant(); }),
            Computed(str(u"CCBCO_Tipo"_s, 1), [](const RowView &row) { return hasAccount(row) ? QVariant(u"3"_s) : QVariant(); }),
            Unfilled(str(u"BCO_CodigoCredor"_s, 3)),
            Unfilled(str(u"AGN_CodigoCredor"_s, 10)),
            Unfilled(str(u"CCBCO_NumeroCredor"_s, 16)),
            Unfilled(str(u"CCBCO_TipoCredor"_s, 1)),
        },
    .query = [](const RunState &s) {
        // Takes positive orders (COMP = S) in the month of DTPAG; the document type is 3 for cash
        // and 5 otherwise. J joins on G.CONTA, so a discount without a RECEIT row gives no row
        // despite the left join. Grouping covers all eighteen columns before the sum.
        return descontoPagoKey()
             + u"EXTRACT(YEAR FROM C.DTPAG) AS DLP_EXERCICIOREFERENCIA, EXTRACT(MONTH FROM C.DTPAG) AS DLP_MESREFERENCIA, C.DTPAG AS "
               "DLP_DATA, CASE WHEN J.BALCO LIKE '3111%' THEN '3' ELSE '5' END AS DLP_TIPODOCUMENTO, CASE WHEN J.BALCO NOT LIKE '3111%' "
               "THEN J.BANCO END AS BCO_CODIGO, CASE WHEN J.BALCO NOT LIKE '3111%' THEN SUBSTRING(J.AGENCIA FROM 1 FOR 4) END AS "
               "AGN_CODIGO, CASE WHEN J.BALCO NOT LIKE '3111%' THEN J.CONTA END AS CCBCO_NUMERO, CASE WHEN J.BALCO LIKE '3111%' THEN "
               "NULL WHEN J.BALCO LIKE '3114%' THEN '1' WHEN (J.BALCO LIKE '3112%' OR (J.BALCO LIKE '3113%')) THEN '3' WHEN J.BALCO "
               "LIKE '3121%' THEN '4' ELSE '3' END AS CCBCO_TIPO, SUM(A.VALOR) AS DLP_VALOR "_s
             + kDescontoPagoFrom + u"WHERE C.COMP = 'S' AND C.VALOR > 0 AND "_s + inMonth(u"C.DTPAG"_s, s) 
             + u" AND (F.EXTRA = 'N' OR F.BALCO LIKE '3211%') GROUP BY 1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18"_s;
    },
    .byEntity = true,
}};

const LayoutRegistrar anulacaoEstornoDescLiqPago{LayoutSpec{
    .exporter = u"ANULACAO_ESTORNO_DESC_LIQ_PAGO"_s,
    .fields = liquidationKey(u"ANOEMPENHO"_s, u"ANOLIQUIDACAO"_s) + discountKind()
        + QList<LayoutField>{
            intVia(u"DLP_NumSequencial"_s, u"DLP_NUMSEQUENCIAL"_s, u"I"_s, 0),
            // A text constant comes back as CHAR, padded to its width in
            // bytes; the blanks are not part of the motive.
            formatted(str(u"AEDLP_Motivo"_s, 255), u"S"_s, 255, [](const RowView &row) {
                // A motive made only of blanks ends up empty.
                QString v = row.srcText(u"AEDLP_MOTIVO"_s);
                while (v.endsWith(u' '))
                    v.chop(1);
                return QVariant(v);
            }),
            V(u"AEDLP_Valor"_s, 17, u"AEDLP_VALOR"_s),
        },
    .query = [](const RunState &s) {
        // Takes negative orders of the month without grouping, so each discount row of an
        // annulling order is written separately, its value negated to positive.
        return descontoPagoKey() + u"'ANULAÇÃO DE PAGAMENTO' AS AEDLP_MOTIVO, (A.VALOR * -1) AS AEDLP_VALOR "_s + kDescontoPagoFrom
             + u"WHERE C.COMP = 'S' AND C.VALOR < 0 AND "_s + inMonth(u"C.DTPAG"_s, s) 
             + u" AND (F.EXTRA = 'N' OR F.BALCO LIKE '3211%') "_s;
    },
    .byEntity = true,
}};

} // namespace
} // namespace xrbqj::generator
