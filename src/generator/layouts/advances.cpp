// Advance, per-diem and carried-over commitment layouts: requests, advances
// to servants with their returns and rendering of accounts, per diems entered
// in the module, and the commitments carried over from earlier years (their
// inscription, their movements in the month and the items of their
// liquidations). Each layout is a self-contained declaration that registers
// itself.

#include "core/formatter.h"
#include "generator/layoutregistry.h"
#include "generator/layouts/layoutkit.h"

namespace xrbqj::generator {
namespace {

using namespace Qt::Literals::StringLiterals;
using namespace kit;

// Resolver of the registration check, shared by the four layouts that run it: SOLICITACAO,
// ADIANTAMENTO, DEVOLUCAO_ADIANTAMENTO and PRESTACAO_CONTAS_ADIANTAMENTO.
const QString kAdiantamentos = u"Módulo Contas > Prestação de Contas > 1 - Adiantamentos"_s;
// Used only by ADIANTAMENTO's check for an empty objective.
const QString kEmpenhoResolver = u"Módulo Contas > Despesa > 1 - Empenho"_s;

// Stricter than srcText's empty test: a column holding only spaces counts as blank here, so the
// value functions below give no value for it instead of a run of spaces.
bool blank(const QString &text)
{
    return text.trimmed().isEmpty();
}

// ---- Number forms.

// The process number of an advance or per diem: its commitment number with
// eleven digits, "/", the commitment's year; nothing without a number.
LayoutField processNumber(const QString &number, const QString &year)
{
    // The field is 16 wide: eleven digits, the slash and a four-digit year. Number 345 of 2023
    // gives "00000000345/2023". Only the number is tested for blank, so a null year leaves the
    // text ending at the slash.
    return Computed(str(u"SOLIC_NumProcesso"_s, 16), [number, year](const RowView &row) -> QVariant {
        if (blank(row.srcText(number)))
            return {};
        return padded(row.src(number), 11) + u'/' + row.srcText(year);
    });
}

// The servant's registration as a number of ten digits ("123-4" is
// 0000001234); nothing when the source is blank.
LayoutField registration(const QString &name, const QString &source)
{
    // Trim, then drop every hyphen, then pad: " 123-4 " becomes "1234" and then "0000001234". Only
    // hyphens are removed; any other mark stays in the text. A blank source returns before the
    // hyphen step, so no zeros are written for a missing registration.
    return formatted(str(name, 10), u"S"_s, 10, [source](const RowView &row) -> QVariant {
        QString text = row.srcText(source).trimmed();
        if (text.isEmpty())
            return {};
        text.remove(u'-');
        return padded(text, 10);
    });
}

// The commitment key as the execution layouts write it: organ, unit with
// three digits (when given), the number with six digits, "/" and its year.
LayoutField orgField()
{
    // Has no blank test of its own, unlike unorField; a missing organ is caught afterwards by
    // carriedOverUnitCheck, which reads this field.
    return S(u"ORG_Codigo"_s, 2, u"ORG_CODIGO"_s);
}

LayoutField unorField()
{
    // The queries cut the unit to two characters, so "05" is written as "005". A blank unit gives
    // no value rather than zeros.
    return formatted(str(u"UNOR_Codigo"_s, 3), u"S"_s, 3, [](const RowView &row) -> QVariant {
        if (blank(row.srcText(u"UNOR_CODIGO"_s)))
            return {};
        return padded(row.src(u"UNOR_CODIGO"_s), 3);
    });
}

LayoutField commitmentNumber(const QString &number, const QString &year)
{
    // Unlike processNumber, there is no blank test: the number is always padded to six digits and
    // joined to its year, so 4521 of 2022 gives "004521/2022", eleven characters, the field's
    // width.
    return formatted(str(u"EMP_Numero"_s, 11), u"S"_s, 11, [number, year](const RowView &row) {
        return QVariant(padded(row.src(number), 6) + u'/' + row.srcText(year));
    });
}

// ---- Checks.

// The registration check of every advance layout.
RowCheck registrationCheck()
{
    // Reads the filled layout field rather than the source, so it sees what registration()
    // produced. The message quotes the raw SOLIC_NUMPROCESSO column, not the padded process
    // number.
    return [](const RowView &row) -> QList<LogEntry> {
        if (!row.text(u"PESS_Matricula"_s).isEmpty())
            return {};
        return {problem(kAdiantamentos,
                        u"Matricula do Servidor não pode ser vazia (Empenho n.º "_s + row.srcText(u"SOLIC_NUMPROCESSO"_s) + u')')};
    };
}

// Organ and unit of a carried-over commitment come from its year of origin;
// each missing one is logged.
RowCheck carriedOverUnitCheck()
{
    return [](const RowView &row) -> QList<LogEntry> {
        // Built once and shared by both entries. It pads the number to five digits, not the
        // field's six, and cuts the result to 11 characters: number 123 of 2021 gives
        // "00123/2021". Every query that uses this check must select EMP_NUMERO and ANOEMPENHO.
        const QString message = u"Unidade Orçamentária Inválido (Empenho n.º "_s
                              + (padded(row.src(u"EMP_NUMERO"_s), 5) + u'/' + row.srcText(u"ANOEMPENHO"_s)).left(11) + u')';
        QList<LogEntry> out;
        // The organ is judged from the filled field and the unit from the source column; a row
        // missing both gets two identical entries.
        if (row.text(u"ORG_Codigo"_s).isEmpty())
            out << problem(u"Módulo Contas > Despesa > Empenho"_s, message);
        if (blank(row.srcText(u"UNOR_CODIGO"_s)))
            out << problem(u"Módulo Contas > Despesa > Empenho"_s, message);
        return out;
    };
}

// ---- SOLICITACAO: advances paid in the month and per diems liquidated in it.
SqlText solicitacaoQuery(const RunState &s)
{
    // Two branches joined by UNION ALL, so their columns must match in number and order. The first
    // takes advance commitments (TPEM 'AD') by payment date and tags them '2'; the second takes
    // per diems by liquidation date and tags them '1'. SOLIC_DATAPROCESSO is the payment date in
    // the first branch and the day of departure in the second.
    return u"SELECT C.EMPRESA, B.NEMPG AS SOLIC_NUMPROCESSO, EXTRACT(YEAR FROM B.DATAE) AS ANOEMP, "
           "CAST(V.DTPAG AS DATE) AS SOLIC_DATAPROCESSO, A.MATRICULA AS PESS_MATRICULA, '2' AS SOLIC_TIPO, "
           "CAST(SUBSTRING(B.PRODU FROM 1 FOR 255) AS VARCHAR(255)) AS SOLIC_DESCRICAO FROM VIEWLIQ V "
           "INNER JOIN DESPESAD A ON A.PKEMP = V.PKEMP INNER JOIN DESPES B ON B.PKEMP = A.PKEMP "
           "INNER JOIN DESDIS C ON C.FICHA = B.FICHA WHERE "_s
         + inMonth(u"V.DTPAG"_s, s)
         + u" AND B.TPEM = 'AD' UNION ALL "
           "SELECT A.EMPRESA, A.EMPENHO AS SOLIC_NUMPROCESSO, EXTRACT(YEAR FROM A.DATA_EMP) AS ANOEMP, "
           "A.DATASAIDA AS SOLIC_DATAPROCESSO, CAST(A.MATRICULA AS VARCHAR(20)) AS PESS_MATRICULA, '1' AS SOLIC_TIPO, "
           "CAST(SUBSTRING(A.OBJETIVO FROM 1 FOR 255) AS VARCHAR(255)) AS SOLIC_DESCRICAO FROM XRBQJ_DIARIA A WHERE "_s
         + inMonth(u"A.DT_LIQUIDACAO"_s, s);
}

const LayoutRegistrar solicitacao{LayoutSpec{
    .exporter = u"SOLICITACAO"_s,
    .fields = {
        processNumber(u"SOLIC_NUMPROCESSO"_s, u"ANOEMP"_s),
        intVia(u"SOLIC_Tipo"_s, u"SOLIC_TIPO"_s, u"S"_s, 1),
        formatted(str(u"SOLIC_DataProcesso"_s, 10), u"D"_s, 10, [](const RowView &row) -> QVariant {
            const QVariant v = row.src(u"SOLIC_DATAPROCESSO"_s);
            // A null or whitespace-only date becomes no value before it reaches the "D" formatter.
            return blank(v.toString()) ? QVariant() : v;
        }),
        registration(u"PESS_Matricula"_s, u"PESS_MATRICULA"_s),
        formatted(str(u"SOLIC_Descricao"_s, 255), u"S"_s, 255, [](const RowView &row) -> QVariant {
            const QString v = row.srcText(u"SOLIC_DESCRICAO"_s);
            // Likewise, a description of spaces only is sent without a value rather than as
            // blanks.
            return blank(v) ? QVariant() : QVariant(v);
        }),
        Unfilled(str(u"VEIC_Identificacao"_s, 30)),
    },
    .query = solicitacaoQuery,
    .byEntity = true,
    .checks = {registrationCheck()},
}};

// ---- ADIANTAMENTO: advances committed in the month, under the budget law.
SqlText adiantamentoQuery(const RunState &s)
{
    // The law and its year come from scalar subqueries on PARAMORC, so every advance of the run
    // carries the same law, and PARAMORC must hold at most one row. TIPO 'M' maps to '1'; any
    // other value, null included, maps to '2'. B.NEMPG feeds both SOLIC_NUMPROCESSO and
    // EMP_NUMERO, so number 345 of 2023 is written "00000000345/2023" as the process and
    // "000345/2023" as the commitment.
    return u"SELECT C.EMPRESA, B.NEMPG as SOLIC_NUMPROCESSO, EXTRACT(YEAR FROM B.DATAE) AS ANOEMP, A.MATRICULA AS PESS_MATRICULA, "
           "CASE WHEN A.TIPO = 'M' THEN '1' ELSE '2' END AS ADTO_TIPO, B.DATAE AS ADTO_DATA, B.VADEM AS ADTO_VALOR, "
           "CAST(SUBSTRING(B.PRODU FROM 1 FOR 120) AS VARCHAR(120)) AS ADTO_OBJETIVO, (SELECT P.LEI FROM PARAMORC P) AS LEI_NUMERO, "
           "(SELECT EXTRACT(YEAR FROM P.DTLEI) FROM PARAMORC P) AS ANOLEI, C.ORGAO AS ORG_CODIGO, C.UNIDADE AS UNOR_CODIGO, "
           "B.NEMPG AS EMP_NUMERO FROM DESPESAD A INNER JOIN DESPES B ON B.PKEMP = A.PKEMP INNER JOIN DESDIS C ON C.FICHA = B.FICHA "
           "WHERE "_s
         + inMonth(u"B.DATAE"_s, s) + u" AND B.TPEM = 'AD'"_s;
}

const LayoutRegistrar adiantamento{LayoutSpec{
    .exporter = u"ADIANTAMENTO"_s,
    .fields = {
        processNumber(u"SOLIC_NUMPROCESSO"_s, u"ANOEMP"_s),
        registration(u"PESS_Matricula"_s, u"PESS_MATRICULA"_s),
        S(u"ADTO_Tipo"_s, 1, u"ADTO_TIPO"_s),
        D(u"ADTO_Data"_s, u"ADTO_DATA"_s),
        // The advance is due by the end of the reference month.
        Computed(str(u"ADTO_DataLimite"_s, 10), [](const RowView &row) {
            // Built from the run, not the row: every row gets the same limit, with the day from
            // UltimoDiaMes and the month and year as the run state holds them, joined with
            // slashes. The month is used as stored, so it must already have two digits for a
            // dd/mm/yyyy date.
            return QVariant(UltimoDiaMes(row.state.mes, row.state.ano) + u'/' + row.state.mes + u'/' + row.state.ano);
        }),
        V(u"ADTO_Valor"_s, 17, u"ADTO_VALOR"_s),
        S(u"ADTO_Objetivo"_s, 120, u"ADTO_OBJETIVO"_s),
        // Without a budget law there is no law to send (and the row is logged).
        formatted(str(u"LEI_Numero"_s, 10), u"S"_s, 120, [](const RowView &row) -> QVariant {
            // A blank law gives no value; the law check further down then logs the missing budget
            // law.
            if (blank(row.srcText(u"LEI_NUMERO"_s)))
                return {};
            // lawForm pads the number to five digits and cuts the result to ten characters, so law
            // 345 of 2019 becomes "00345/2019" and fits the 10-wide field despite the formatter's
            // size of 120.
            return lawForm(row.src(u"LEI_NUMERO"_s), row.src(u"ANOLEI"_s));
        }),
        Unfilled(str(u"DECR_Numero"_s, 10)),
        orgField(),
        unorField(),
        commitmentNumber(u"EMP_NUMERO"_s, u"ANOEMP"_s),
    },
    .query = adiantamentoQuery,
    .byEntity = true,
    .checks = {
        registrationCheck(),
        [](const RowView &row) -> QList<LogEntry> {
            // RowView::text trims, so an objective made only of spaces is logged as empty.
            if (!row.text(u"ADTO_Objetivo"_s).isEmpty())
                return {};
            return {problem(kEmpenhoResolver,
                            u"Histórico do Empenho não pode ser vazia (Empenho n.º "_s + row.srcText(u"SOLIC_NUMPROCESSO"_s) + u')')};
        },
        [](const RowView &row) -> QList<LogEntry> {
            // Built on the first call and then shared by every row of every run. A filled law goes
            // to the law check, which must find it among the laws of the row's EMPRESA. An empty
            // law skips that check and logs the missing budget law instead, so with no law in
            // PARAMORC every row gets this entry.
            static const RowCheck entityLaw = lawCheck(LawScope::RowEntity);
            if (!row.text(u"LEI_Numero"_s).isEmpty())
                return entityLaw(row);
            return {problem(u"Módulo Orçamento > Parâmetros > Orçamentário"_s, u"Lei do Orçamento não pode ser vazio"_s)};
        },
    },
}};

// ---- DEVOLUCAO_ADIANTAMENTO: returns of advances made in the month.
SqlText devolucaoQuery(const RunState &s)
{
    // DESPES is joined twice. B is the return (TPEM 'DA'), found through its PKEMPA pointing at
    // the advance, and gives the document, date and value. C is the advance itself and gives the
    // process number and its year. The entity comes from the return's FICHA.
    return u"SELECT D.EMPRESA, C.NEMPG as SOLIC_NUMPROCESSO, EXTRACT(YEAR FROM C.DATAE) AS ANOEMP, A.MATRICULA AS PESS_MATRICULA, "
           "B.NEMPG AS DVADTO_NUMDOCUMENTO, '2' AS DVADTO_TIPODOCUMENTO, B.DATAE AS DVADTO_DATA,B.VADEM AS DVADTO_VALOR "
           "FROM DESPESAD A INNER JOIN DESPES B ON B.PKEMPA = A.PKEMP INNER JOIN DESPES C ON C.PKEMP = A.PKEMP "
           "INNER JOIN DESDIS D ON D.FICHA = B.FICHA WHERE "_s
         + inMonth(u"B.DATAE"_s, s) + u" AND B.TPEM = 'DA'"_s;
}

// The month is that of the return, not of the advance, so an advance from an earlier month is sent
// here when it is returned now.
const LayoutRegistrar devolucaoAdiantamento{LayoutSpec{
    .exporter = u"DEVOLUCAO_ADIANTAMENTO"_s,
    .fields = {
        processNumber(u"SOLIC_NUMPROCESSO"_s, u"ANOEMP"_s),
        registration(u"PESS_Matricula"_s, u"PESS_MATRICULA"_s),
        D(u"DVADTO_Data"_s, u"DVADTO_DATA"_s),
        S(u"DVADTO_TipoDocumento"_s, 1, u"DVADTO_TIPODOCUMENTO"_s),
        // Declared with one character the number would lose all but its
        // first digit: the field is as wide as its formatter.
        S(u"DVADTO_NumDocumento"_s, 10, u"DVADTO_NUMDOCUMENTO"_s),
        V(u"DVADTO_Valor"_s, 17, u"DVADTO_VALOR"_s),
        Unfilled(str(u"ECXRB_Codigo_Debito"_s, 11)),
    },
    .query = devolucaoQuery,
    .byEntity = true,
    .checks = {registrationCheck()},
}};

// ---- PRESTACAO_CONTAS_ADIANTAMENTO: accounts of advances rendered in the month.
SqlText prestacaoQuery(const RunState &s)
{
    // The month is that of the rendering date, not of the commitment. Every rendering is sent
    // approved ('S') at its total, with motive and measures left unfilled.
    return u"SELECT C.EMPRESA, B.NEMPG as SOLIC_NUMPROCESSO,EXTRACT(YEAR FROM B.DATAE) AS ANOEMP, A.MATRICULA AS PESS_MATRICULA, "
           "A.DTPRESTACAO AS PCAD_DATA, A.TOTALPRESTACAO AS PCAD_VALOR, 'S' AS PCAD_APROVADA FROM DESPESAD A "
           "INNER JOIN DESPES B ON B.PKEMP = A.PKEMP INNER JOIN DESDIS C ON C.FICHA = B.FICHA WHERE "_s
         + inMonth(u"A.DTPRESTACAO"_s, s) + u" AND B.TPEM = 'AD'"_s;
}

const LayoutRegistrar prestacaoContasAdiantamento{LayoutSpec{
    .exporter = u"PRESTACAO_CONTAS_ADIANTAMENTO"_s,
    .fields = {
        processNumber(u"SOLIC_NUMPROCESSO"_s, u"ANOEMP"_s),
        registration(u"PESS_Matricula"_s, u"PESS_MATRICULA"_s),
        D(u"PCAD_Data"_s, u"PCAD_DATA"_s),
        V(u"PCAD_Valor"_s, 17, u"PCAD_VALOR"_s),
        S(u"PCAD_Aprovada"_s, 1, u"PCAD_APROVADA"_s),
        Unfilled(str(u"PCAD_MotivoNaoAprovacao"_s, 250)),
        Unfilled(str(u"PCAD_Providencias"_s, 250)),
    },
    .query = prestacaoQuery,
    .byEntity = true,
    .checks = {registrationCheck()},
}};

// ---- DIARIA: the per diems entered in the module and liquidated in the month.
SqlText diariaQuery(const RunState &s)
{
    // The origin city is a scalar subquery on cadcli, so it is the same for every row and cadcli
    // must hold one row. ANOEMPENHO is the year of departure, not of the commitment, and feeds
    // both the process number and the commitment number. DT_LIQUIDACAO keeps its column name,
    // which is what DIAR_DataLiquidacao reads.
    return u"SELECT A.EMPRESA, A.EMPENHO AS SOLIC_NUMPROCESSO,A.MATRICULA AS PESS_MATRICULA, (select cadcli.cid from cadcli) as cidadeorigem, "
           "EXTRACT(YEAR FROM A.datasaida) AS ANOEMPENHO,A.datasaida AS DIAR_DATASAIDA, A.DATARETORNO AS DIAR_DATARETORNO, "
           "A.valor AS DIAR_VALOR, A.quantidade AS DIAR_QTDEDIARIA, SUBSTRING(A.tipodiaria FROM 1 FOR 1) AS CFPESSD_TIPODIARIA, "
           "SUBSTRING(A.NATUREZAdiaria FROM 1 FOR 2) AS CFPESSD_NATUREZADIARIA, A.cargo_codigo AS CFPESS_CODIGO, "
           "A.datadocumentodiaria AS CFPESSD_DATADOCUMENTODIARIA, CFPESSUG_Codigo, a.dt_liquidacao, A.DESTINO AS DIAR_DESTINO, "
           "A.OBJETIVO AS DIAR_OBJETIVO, B.orgao AS ORG_CODIGO, B.unidade AS UNOR_CODIGO, A.EMPENHO AS EMP_NUMERO "
           "FROM XRBQJ_DIARIA A INNER JOIN desdis B ON B.FICHA = A.FICHA WHERE "_s
         + inMonth(u"A.DT_LIQUIDACAO"_s, s);
}

// The beneficiary is the raw registration through the "S" formatter at size 10, without
// registration()'s hyphen removal and padding. No check runs, so a blank registration is not
// logged.
const LayoutRegistrar diaria{LayoutSpec{
    .exporter = u"DIARIA"_s,
    .fields = {
        processNumber(u"SOLIC_NUMPROCESSO"_s, u"ANOEMPENHO"_s),
        S(u"DIAR_IdentificBeneficiado"_s, 20, u"PESS_MATRICULA"_s, 10),
        constant(i4(u"DIAR_IdentificTipo"_s), u"1"_s),
        D(u"DIAR_DataSaida"_s, u"DIAR_DATASAIDA"_s),
        D(u"DIAR_DataRetorno"_s, u"DIAR_DATARETORNO"_s),
        V(u"DIAR_Valor"_s, 17, u"DIAR_VALOR"_s),
        V(u"DIAR_QtdeDiaria"_s, 6, u"DIAR_QTDEDIARIA"_s, 1),
        S(u"CFPESSD_TipoDiaria"_s, 1, u"CFPESSD_TIPODIARIA"_s),
        S(u"CFPESSD_NaturezaDiaria"_s, 2, u"CFPESSD_NATUREZADIARIA"_s),
        S(u"CFPESS_Codigo"_s, 7, u"CFPESS_CODIGO"_s),
        D(u"CFPESSD_DataDocumentoDiaria"_s, u"CFPESSD_DATADOCUMENTODIARIA"_s),
        S(u"CFPESSUG_Codigo"_s, 10, u"CFPESSUG_CODIGO"_s),
        S(u"DIAR_CidadeOrigem"_s, 50, u"CIDADEORIGEM"_s),
        S(u"DIAR_Destino"_s, 50, u"DIAR_DESTINO"_s),
        S(u"DIAR_Objetivo"_s, 120, u"DIAR_OBJETIVO"_s),
        orgField(),
        unorField(),
        commitmentNumber(u"EMP_NUMERO"_s, u"ANOEMPENHO"_s),
        D(u"DIAR_DataLiquidacao"_s, u"DT_LIQUIDACAO"_s),
    },
    .query = diariaQuery,
    .byEntity = true,
}};

// ---- INSCRICAO_RESTO_PAGAR: commitments of earlier years on carried-over
// lines (initial load), or the year-end inscription (December).
QString inscricaoCargaSelect(const QString &tipo, const QString &processed)
{
    // %1 is the IRP_TIPO written on every row, and %2 is an SQL condition on C.RPROC. QString::arg
    // replaces only numbered markers, so the LIKE pattern's % stays as it is. Organ and unit are
    // characters 3-4 and 5-6 of CODLO_ANT, and function and subfunction are characters 1-2 and 4-6
    // of CFPRO_ANT. A commitment without GRUPO_XRB gets source '999'.
    return u"SELECT C.EMPRESA, SUBSTRING(A.CODLO_ANT FROM 3 FOR 2) AS ORG_CODIGO,  SUBSTRING(A.CODLO_ANT FROM 5 FOR 2) AS UNOR_CODIGO,  "
           "A.NEMPG AS EMP_NUMERO,  EXTRACT(YEAR FROM A.DATAE) AS ANOEMPENHO,  '%1' AS IRP_TIPO,  A.DATAE AS IRP_DATA,  "
           "A.VADEM AS IRP_VALOR, B.INSMF AS CG_IDENTIFICACAO,  SUBSTRING(A.CFPRO_ANT FROM 1 FOR 2) AS FN_CODIGO, "
           "SUBSTRING(A.CFPRO_ANT FROM 4 FOR 3) AS SFN_CODIGO, COALESCE(A.GRUPO_XRB,'999') AS FREC_CODIGO,   D.NUMCONV AS CONV_NUMERO,  "
           "D.ANO AS ANOCONVENIO FROM DESPES A INNER JOIN DESFOR B ON B.CODIF = A.CODIF  INNER JOIN DESDIS C ON C.FICHA = A.FICHA "
           "LEFT JOIN CADCONV D ON D.CONVENIO = A.CONVENIO WHERE EXTRACT(YEAR FROM A.DATAE) < (SELECT CADCLI.MEXER FROM CADCLI)  "
           "AND A.VADEM > 0 AND %2 AND C.EXTRA = 'S' AND C.BALCO LIKE '3211%' "_s.arg(tipo, processed);
}

// The year-end inscription keeps the processed and the not processed part of
// each commitment; those of older years keep their organ, unit and
// functional of origin.
QString inscricaoAnoSelect(const QString &tipo, const QString &amount)
{
    // %2 names the FRESPA column twice: once as the value and once, through its own arg call, in
    // the filter that drops rows where it is not positive. COALESCE prefers the codes of origin
    // and falls back to the current CODLO and CFPRO. The trailing space lets the caller append
    // "UNION ALL" directly.
    return u"SELECT A.EMPRESA, SUBSTRING(COALESCE(A.CODLO_ANT, A.CODLO) FROM 3 FOR 2) AS ORG_CODIGO, "
           "SUBSTRING(COALESCE(A.CODLO_ANT, A.CODLO) FROM 5 FOR 2) AS UNOR_CODIGO, E.NEMPG AS EMP_NUMERO, "
           "EXTRACT(YEAR FROM E.DATAE) AS ANOEMPENHO, '%1' AS IRP_TIPO, E.DATAE AS IRP_DATA, A.%2 AS IRP_VALOR, "
           "B.INSMF AS CG_IDENTIFICACAO, SUBSTRING(COALESCE(A.CFPRO_ANT, A.CFPRO) FROM 1 FOR 2) AS FN_CODIGO, "
           "SUBSTRING(COALESCE(A.CFPRO_ANT, A.CFPRO) FROM 4 FOR 3) AS SFN_CODIGO, COALESCE(A.GRUPO_XRB, E.GRUPO_XRB, '999') AS FREC_CODIGO, "
           "D.NUMCONV AS CONV_NUMERO, D.ANO AS ANOCONVENIO FROM FRESPA A INNER JOIN DESPES E ON E.PKEMP = A.PKEMP "
           "INNER JOIN DESFOR B ON B.CODIF = E.CODIF LEFT JOIN CADCONV D ON D.CONVENIO = E.CONVENIO "
           "WHERE "_s.arg(tipo, amount)
         + yearIs(u"A.DTINSC"_s) + u" AND A.%1 > 0 "_s.arg(amount);
}

SqlText inscricaoQuery(const RunState &s)
{
    // Initial load: processed commitments (RPROC 'S') are type '2', and the rest, null included,
    // are type '1'.
    if (s.kind == Kind::CargaInicial)
        return {inscricaoCargaSelect(u"2"_s, u"C.RPROC = 'S'"_s) + u" UNION ALL "_s
                    + inscricaoCargaSelect(u"1"_s, u"(C.RPROC = 'N' or C.RPROC IS NULL)"_s),
                {}};
    // Only the December monthly run inscribes: the processed part as '2' and the not processed
    // part as '1'.
    if (s.kind == Kind::Mensal && s.mes == u"12"_s)
        return {inscricaoAnoSelect(u"2"_s, u"PROCESSADO"_s) + u"UNION ALL "_s + inscricaoAnoSelect(u"1"_s, u"NPROCESSADO"_s), {}};
    // Any other run gets empty text, which the writer treats as no rows.
    return {};
}

// An agreement's number (its leading digits, "45" of "45/2010") with eleven
// digits, "/" and its year.
QString agreementNumber(const RowView &row)
{
    // Collects digits up to the first non-digit: "45/2010" with year 2010 gives "45" and then
    // "00000000045/2010". Surrounding spaces are trimmed first, so they do not stop the scan.
    QString digits;
    for (const QChar ch : row.srcText(u"CONV_NUMERO"_s).trimmed()) {
        if (!ch.isDigit())
            break;
        digits += ch;
    }
    return padded(digits, 11) + u'/' + row.srcText(u"ANOCONVENIO"_s);
}

const LayoutRegistrar inscricaoRestoPagar{LayoutSpec{
    .exporter = u"INSCRICAO_RESTO_PAGAR"_s,
    .fields = {
        orgField(),
        unorField(),
        commitmentNumber(u"EMP_NUMERO"_s, u"ANOEMPENHO"_s),
        S(u"IRP_Tipo"_s, 1, u"IRP_TIPO"_s),
        D(u"IRP_Data"_s, u"IRP_DATA"_s),
        V(u"IRP_Valor"_s, 17, u"IRP_VALOR"_s),
        S(u"CG_Identificacao"_s, 20, u"CG_IDENTIFICACAO"_s),
        S(u"FN_Codigo"_s, 2, u"FN_CODIGO"_s),
        S(u"SFN_Codigo"_s, 3, u"SFN_CODIGO"_s),
        S(u"FREC_Codigo"_s, 3, u"FREC_CODIGO"_s),
        formatted(str(u"CONV_Numero"_s, 16), u"S"_s, 16, [](const RowView &row) -> QVariant {
            // The agreement comes through a LEFT JOIN, so a commitment without one has a null
            // number and both agreement fields stay without a value.
            if (blank(row.srcText(u"CONV_NUMERO"_s)))
                return {};
            return agreementNumber(row);
        }),
        Computed(str(u"CONV_NumAditivo"_s, 16), [](const RowView &row) -> QVariant {
            if (blank(row.srcText(u"CONV_NUMERO"_s)))
                return {};
            // With an agreement, the addendum is always eleven zeros in the agreement's year, for
            // example "00000000000/2010".
            return u"00000000000/"_s + row.srcText(u"ANOCONVENIO"_s);
        }),
        Unfilled(str(u"IRP_DataExigibilidade"_s, 10)),
        Unfilled(str(u"IRP_DescricaoEmpenho"_s, 255)),
    },
    .query = inscricaoQuery,
    .byEntity = true,
}};

// ---- MOVIMENTO_RESTO_PAGAR: what happened in the month to the commitments
// carried over: cancellations (1), liquidations (4) and their estornos (9),
// payments from cash (3) or bank accounts (2) and annulled payments (5).
const QString kCarriedOverLine = u"B.EXTRA = 'S' AND B.BALCO LIKE '3211%'"_s;
// RPROC 'S' gives '2' and anything else, null included, gives '1', as one-character text; this is
// the same rule as the inscription's IRP_TIPO.
const QString kTipoRestos = u"CAST(CASE WHEN B.RPROC = 'S' THEN 2 ELSE 1 END AS VARCHAR(1)) AS IRP_TIPO"_s;

// The commitment of a movement, under alias E: organ and unit of its year of origin.
QString movementKey(const QString &e)
{
    // Writes the first six columns of a movement branch under the given alias and ends with ", "
    // so that the caller appends the date next; together with the date they are the seven GROUP BY
    // positions. The entity is read from DESDIS, alias B, in every branch.
    return u"B.EMPRESA, SUBSTRING(%1.CODLO_ANT FROM 3 FOR 2) AS ORG_CODIGO, SUBSTRING(%1.CODLO_ANT FROM 5 FOR 2) AS UNOR_CODIGO, "
           "%1.NEMPG AS EMP_NUMERO, EXTRACT(YEAR FROM %1.DATAE) AS ANOEMPENHO, "_s.arg(e)
         + kTipoRestos + u", "_s;
}

// A typed null keeps the motive column in the branches that have no motive, so every branch has
// the same ten columns in the same order.
const QString kSemMotivo = u"CAST(NULL AS VARCHAR(255)) AS MOVRP_MOTIVOCANCELAMENTO"_s;

SqlText liquidacoesRestos(const RunState &s, const QString &sign, int modality, const QString &value)
{
    // sign picks the positive VIEWLIQ values (liquidation, modality 4) or the negative ones
    // (estorno, modality 9), and the caller negates the estornos' sum so it is written positive.
    // Grouping by the first seven columns sums per commitment and day: liquidations of 100 and 50
    // on one day give one row of 150.
    return u"SELECT "_s + movementKey(u"E"_s) + u"V.DATAE AS MOVRP_DATA, CAST(%1 AS INTEGER) AS TMOVRP_MODALIDADEMOVIMENTO, "_s.arg(modality)
         + kSemMotivo + u", "_s + value
         + u" AS MOVRP_VALOR FROM VIEWLIQ V INNER JOIN DESPES E ON E.PKEMP = V.PKEMP INNER JOIN DESDIS B ON B.FICHA = E.FICHA WHERE "_s
         + kCarriedOverLine + u" AND V.VADEM "_s + sign + u" 0 AND "_s + inMonth(u"V.DATAE"_s, s) + u" GROUP BY 1,2,3,4,5,6,7 "_s;
}

// Payment shares from cash accounts (cash true) or from the others; a
// negative sum is an annulled payment.
SqlText pagamentosRestos(const RunState &s, bool cash, const QString &sign)
{
    // Modality is 3 for cash, 2 otherwise, and 5 when the day's sum is not positive. Because sign
    // filters each share before the sum, ">" groups always get 3 or 2 and "<" groups always get 5,
    // with the negative sum written as it is.
    return u"SELECT "_s + movementKey(u"E"_s) + u"A.DTLAN AS MOVRP_DATA, CAST(CASE WHEN SUM(A.VALOR) > 0 THEN %1 ELSE 5 END AS INTEGER) "
                                                  "AS TMOVRP_MODALIDADEMOVIMENTO, "_s.arg(cash ? 3 : 2)
         + kSemMotivo
         + u", sum(A.VALOR) AS MOVRP_VALOR FROM RATEIO_PAGAMENTO A INNER JOIN DESPES E ON E.PKEMP = A.PKEMP "
           "INNER JOIN DESDIS B ON B.FICHA = E.FICHA INNER JOIN DESCON C ON C.CONTA = A.CONTA WHERE "_s
         + kCarriedOverLine + (cash ? u" AND C.BALCO LIKE '3111%'"_s : u" AND NOT C.BALCO LIKE '3111%'"_s) + u" AND A.VALOR "_s + sign
         + u" 0 AND "_s + inMonth(u"A.DTLAN"_s, s) + u" GROUP BY 1,2,3,4,5,6,7 "_s;
}

// Seven branches, in this order: cancellations, liquidations, estornos, cash payments and their
// annulments, and other payments and theirs. Cancellations are not grouped, so each one is its own
// row, and its value is negated to be written positive. The LEFT JOIN with COALESCE falls back to
// the cancellation's own codes when its commitment is not found.
SqlText movimentoRestoQuery(const RunState &s)
{
    // A cancellation reverses its commitment (PKEMPA): the key is the
    // commitment's, the day and the motive the cancellation's.
    const SqlText cancelamentos =
        u"SELECT B.EMPRESA, SUBSTRING(COALESCE(E.CODLO_ANT, A.CODLO_ANT) FROM 3 FOR 2) AS ORG_CODIGO, "
        "SUBSTRING(COALESCE(E.CODLO_ANT, A.CODLO_ANT) FROM 5 FOR 2) AS UNOR_CODIGO, COALESCE(E.NEMPG, A.NEMPG) AS EMP_NUMERO, "
        "EXTRACT(YEAR FROM COALESCE(E.DATAE, A.DATAE)) AS ANOEMPENHO, "_s
        + kTipoRestos
        + u", A.DATAE AS MOVRP_DATA, CAST(1 AS INTEGER) AS TMOVRP_MODALIDADEMOVIMENTO, "
          "CAST(SUBSTRING(A.PRODU FROM 1 FOR 255) AS VARCHAR(255)) AS MOVRP_MOTIVOCANCELAMENTO, A.VADEM * -1 AS MOVRP_VALOR "
          "FROM DESPES A LEFT JOIN DESPES E ON E.PKEMP = A.PKEMPA INNER JOIN DESDIS B ON B.FICHA = A.FICHA WHERE "_s
        + kCarriedOverLine + u" AND A.VADEM < 0 AND "_s + inMonth(u"A.DATAE"_s, s);
    // The builders each end with a space, which is why the later joins can start with "UNION ALL "
    // without one.
    return cancelamentos + u" UNION ALL "_s + liquidacoesRestos(s, u">"_s, 4, u"SUM(V.VADEM)"_s) + u"UNION ALL "_s
         + liquidacoesRestos(s, u"<"_s, 9, u"SUM(V.VADEM) * -1"_s) + u"UNION ALL "_s + pagamentosRestos(s, true, u">"_s)
         + u"UNION ALL "_s + pagamentosRestos(s, true, u"<"_s) + u"UNION ALL "_s + pagamentosRestos(s, false, u">"_s)
         + u"UNION ALL "_s + pagamentosRestos(s, false, u"<"_s);
}

// Writes no law, decree or notification; its only check is the organ and unit of origin.
const LayoutRegistrar movimentoRestoPagar{LayoutSpec{
    .exporter = u"MOVIMENTO_RESTO_PAGAR"_s,
    .fields = {
        orgField(),
        unorField(),
        commitmentNumber(u"EMP_NUMERO"_s, u"ANOEMPENHO"_s),
        S(u"IRP_Tipo"_s, 1, u"IRP_TIPO"_s),
        D(u"MOVRP_Data"_s, u"MOVRP_DATA"_s),
        intVia(u"TMOVRP_ModalidadeMovimento"_s, u"TMOVRP_MODALIDADEMOVIMENTO"_s, u"S"_s, 1),
        V(u"MOVRP_Valor"_s, 17, u"MOVRP_VALOR"_s),
        S(u"MOVRP_MotivoCancelamento"_s, 120, u"MOVRP_MOTIVOCANCELAMENTO"_s),
        Unfilled(str(u"MOVRP_DocNotificacao"_s, 20)),
        Unfilled(str(u"MOVRP_DataDocNotificacao"_s, 10)),
        Unfilled(str(u"MOVRP_JustificativaForaOrdem"_s, 20)),
        Unfilled(str(u"LEI_Numero"_s, 10)),
        Unfilled(str(u"DECR_Numero"_s, 10)),
    },
    .query = movimentoRestoQuery,
    .byEntity = true,
    .checks = {carriedOverUnitCheck()},
}};

// ---- ITEM_RESTO_PAGAR_PROCESSADO: the month's liquidations of carried-over
// commitments, as items of the element and sub-element of origin.
SqlText itemRestoQuery(const RunState &s)
{
    // Element and sub-element are characters 8-9 and 11-12 of CATEC_ANT. Detail, quantity and unit
    // are constants, so only the nine leading columns are grouped. VIEWLIQ values of either sign
    // are summed into one amount per commitment, element and day.
    return u"SELECT C.EMPRESA,     CAST(SUBSTRING(B.CODLO_ANT FROM 3 FOR 2) AS VARCHAR(2)) AS ORG_CODIGO,     "
           "CAST(SUBSTRING(B.CODLO_ANT FROM 5 FOR 2) AS VARCHAR(2)) AS UNOR_CODIGO,     B.NEMPG AS EMP_NUMERO,     "
           "SUBSTRING(B.CATEC_ANT FROM 8 FOR 2) AS ELDE_CODIGO,     SUBSTRING(B.CATEC_ANT FROM 11 FOR 2) AS SELDE_CODIGO,     "
           "A.DATAE AS MOVRP_DATA,     EXTRACT(YEAR FROM B.DATAE) AS ANOEMPENHO,     CASE WHEN c.rproc = 'S' THEN '2'     "
           "ELSE '1' END AS IRP_TIPO,     '4' AS TMOVRP_MODALIDADEMOVIMENTO,     '00' AS DELDE_CODIGO,     '1' AS IRP_QUANTIDADE, "
           "'4' AS IRP_UNIDADEMEDIDA,     SUM(A.VADEM) AS IRP_VALOR     FROM VIEWLIQ A     INNER JOIN DESPES B ON B.PKEMP = A.PKEMP     "
           "INNER JOIN DESDIS C ON C.FICHA = B.FICHA     WHERE C.BALCO LIKE '3211%'     AND "_s
         + inMonth(u"A.DATAE"_s, s) + u"     GROUP BY 1,2,3,4,5,6,7,8,9"_s;
}

bool detailed(const RowView &row)
{
    // Reads DELDE_Codigo as already filled, so DELDE_Codigo must be declared before the quantity
    // and unit that ask for it. With the query's constant '00' this is false on every row: the
    // quantity stays without a value and the unit is "99".
    return row.text(u"DELDE_Codigo"_s) != u"00"_s;
}

// The log rows carry the movement layout's name, while the file and table keep this exporter's
// names.
const LayoutRegistrar itemRestoPagarProcessado{LayoutSpec{
    .exporter = u"ITEM_RESTO_PAGAR_PROCESSADO"_s,
    .log = u"Movimento_Resto_Pagar"_s,
    .fields = {
        orgField(),
        unorField(),
        commitmentNumber(u"EMP_NUMERO"_s, u"ANOEMPENHO"_s),
        S(u"IRP_Tipo"_s, 1, u"IRP_TIPO"_s),
        D(u"MOVRP_Data"_s, u"MOVRP_DATA"_s),
        intVia(u"TMOVRP_ModalidadeMovimento"_s, u"TMOVRP_MODALIDADEMOVIMENTO"_s, u"S"_s, 1),
        S(u"ELDE_Codigo"_s, 2, u"ELDE_CODIGO"_s),
        S(u"SELDE_Codigo"_s, 2, u"SELDE_CODIGO"_s),
        S(u"DELDE_Codigo"_s, 2, u"DELDE_CODIGO"_s),
        // Quantity and unit only for a detailed element; otherwise unit "99".
        formatted(str(u"IRP_Quantidade"_s, 13), u"V"_s, 2,
                  [](const RowView &row) { return detailed(row) ? row.src(u"IRP_QUANTIDADE"_s) : QVariant(); }),
        Computed(str(u"IRP_UnidadeMedida"_s, 2), [](const RowView &row) {
            // A computed field goes through no formatter, so the "S" formatting at size 2 is
            // applied here by hand.
            return detailed(row) ? QVariant(FormataCampo(u"S"_s, row.src(u"IRP_UNIDADEMEDIDA"_s), 2)) : QVariant(u"99"_s);
        }),
        V(u"IRP_Valor"_s, 17, u"IRP_VALOR"_s),
    },
    .query = itemRestoQuery,
    .byEntity = true,
    .checks = {carriedOverUnitCheck()},
}};

} // namespace
} // namespace xrbqj::generator
