// Contract, agreement and consortium layouts of the Carga Inicial and Mensal
// deliveries: contracts with their additive terms, allocations, contractors
// and publications; agreements (convênios) with their participants and
// publications; the commitments of public works and engineering; the
// entity's membership of inter-municipal consortia. Each layout is a
// self-contained declaration that registers itself.

#include "core/formatter.h"
#include "core/norvaref.h"
#include "generator/layoutregistry.h"
#include "generator/layouts/layoutkit.h"

namespace xrbqj::generator {
namespace {

using namespace Qt::Literals::StringLiterals;
using namespace kit;

// Menu path passed as the location of every contract problem logged below, so the user sees where
// the contract record is kept.
const QString kContratos = u"Módulo Contas > Cadastros Auxiliares > 12 - Contratos"_s;
const QString kConvenios = u"Módulo Contas > Cadastros Auxiliares > 8 - Convênios"_s;

// A date (or other column) the record lacks; checked on the source, since
// the formatter writes a missing date as 00/00/0000.
bool missing(const RowView &row, const QString &column)
{
    // Trimming first means a value made only of blanks counts as missing as well.
    return row.srcText(column).trimmed().isEmpty();
}

// ---- Contracts.

// "00000000012/2024": the four digits of the code "NNNN/YY" and its year.
QString contNumero(const QString &alias)
{
    // Traced for CODIGO "0012/24": characters 1–4 give "0012" and 6–7 give "24", the separator at
    // 5 being skipped. Then '0000000'||'0012' is eleven digits, and '/20'||'24' completes
    // "00000000012/2024", sixteen characters that fill the VARCHAR(16). The year prefix is fixed
    // at "20".
    return u"CAST('0000000'||SUBSTRING(%1.CODIGO FROM 1 FOR 4)||'/20'||SUBSTRING(%1.CODIGO FROM 6 FOR 2) AS VARCHAR(16)) AS CONT_NUMERO"_s
        .arg(alias);
}

// The contract's own additive number: eleven zeros and the signing year.
QString contAditivo(const QString &alias)
{
    // For a contract signed in 2023 this gives "00000000000/2023". The all-zero term marks the
    // base contract, and it is built the same way under any alias so that every layout keyed on
    // the contract gets the same pair of numbers.
    return u"CAST('00000000000/'||EXTRACT(YEAR FROM %1.DTASSI) AS VARCHAR(16)) AS CONT_NUMADITIVO"_s.arg(alias);
}

// An additive term's number, from its code "NNNN/YY" (C = CONTRATOSADITAMENTO).
const QString kTermoAditivo =
    u"CAST('0000000'||SUBSTRING(C.TERMO FROM 1 FOR 4)||'/20'||SUBSTRING(C.TERMO FROM 6 FOR 2) AS VARCHAR(16)) AS CONT_NUMADITIVO"_s;

// The alias lets the dotação query read the type from table B while the other queries read it from
// A.
QString contTipo(const QString &alias)
{
    return u"CAST(%1.TIPOCO AS INTEGER) AS CONT_TIPO"_s.arg(alias);
}

// What an additive term changes: value and end (2), value and another end
// (4), only the end (3), neither (5).
const QString kNaturezaAditivo =
    u"CASE WHEN C.VALOR <> 0 AND C.DATAENCERRAMENTO = A.VIGENF THEN '2' WHEN C.VALOR <> 0 AND C.DATAENCERRAMENTO <> A.VIGENF THEN '4' "
    "WHEN C.VALOR = 0 AND C.DATAENCERRAMENTO <> A.VIGENF THEN '3' ELSE '5' END AS CONT_NATUREZA"_s;

// The procurement a contract came from ("0012/24" gives "00000000012/2024")
// and its modality, from the legal basis first and then the modality text.
const QString kLicitacaoContrato =
    u"CASE WHEN A.NPROLI IS NOT NULL THEN CAST('0000000'||SUBSTRING(A.NPROLI FROM 1 FOR 5)||'20'||SUBSTRING(A.NPROLI FROM 6 FOR 2) "
    "AS VARCHAR(16)) END AS PLIC_NUMERO, "
    "CASE WHEN A.FLEGAL like 'DISPENSA%' THEN '08' WHEN A.FLEGAL like 'INEXIGIBILIDADE%' THEN '09' "
    "WHEN A.MODALI like 'MAT / SERV - CONVITE%' THEN '01' WHEN A.MODALI like 'OBRA CONVITE%' THEN '02' "
    "WHEN A.MODALI like 'MAT / SERV - TOMADA%' THEN '03' WHEN A.MODALI like 'OBRA TOMADA%' THEN '04' "
    "WHEN A.MODALI like 'MAT / SERV - CONCORRENCIA%' THEN '05' WHEN A.MODALI like 'OBRA CONCORRENCIA%' THEN '06' "
    "WHEN A.MODALI like 'PREGÃO PRESENCIAL%' THEN '12' WHEN A.MODALI like 'PREGÃO ELETRÔNICO%' THEN '13' ELSE '08' END AS MLIC_CODIGO"_s;

// Which contracts a delivery sends, by the contract's own dates under alias:
// signed before the year and in force in it (Carga Inicial; without the
// validity test when inForce is false), or signed in the month (Mensal).
// Additive terms travel with their contract's dates.
SqlText contractSelection(const RunState &s, const QString &alias, bool inForce = true)
{
    // Both branches filter on the contract's own columns under the given alias, so the union
    // halves that join additive terms still select by the contract's dates.
    if (s.kind == Kind::CargaInicial) {
        QString w = u" WHERE "_s + yearIs(alias + u".DTASSI"_s, u"<"_s);
        if (inForce)
            w += u" AND "_s + yearIs(alias + u".VIGENF"_s, u">="_s);
        // The trailing blank keeps the next concatenated keyword, such as "UNION ALL", from
        // running into the condition. The empty second member carries no parameters.
        return SqlText{w + u' ', {}};
    }
    // Every kind other than Carga Inicial is treated as a monthly delivery.
    return u" WHERE "_s + inMonth(alias + u".DTASSI"_s, s) + u" "_s;
}

// ---- CONTRATOS: each contract, then each of its additive terms, with the
// contract's value; every record gets a notice naming its PDF.
SqlText contratosQuery(const RunState &s)
{
    // Shared by both halves of the union, so the columns after the dates line up by position as
    // UNION ALL requires. The typed NULL casts give columns with a type in both halves even though
    // they are never filled.
    const QString common = u"A.OBJETI AS CONT_OBJETIVO, COALESCE(B.NOME,A.RESPON) AS CONT_NOMERESPJURIDICO, "
                           "CAST(NULL AS VARCHAR(10)) AS CONT_NUMOAB, CAST(NULL AS NUMERIC(3,2)) AS CONT_PERCCAUCAO, '1' AS TMO_CODIGO, "
                           "A.VALCON AS CONT_VALOR, CAST(NULL AS VARCHAR(16)) AS CONV_NUMERO, CAST(NULL AS VARCHAR(16)) AS CONV_NUMADITIVO, "_s
                         + kLicitacaoContrato;
    // CONTRATO, the first four characters of the code, is not a layout field. It is selected so
    // the PDF name can be built from it.
    const QString head = u"SELECT A.empresa, SUBSTRING(A.CODIGO FROM 1 FOR 4) AS CONTRATO, "_s + contNumero(u"A"_s) + u", "_s;
    // The first half gives one row per contract with nature '1' and the contract's own end. The
    // second half inner-joins CONTRATOSADITAMENTO, so it yields one row per additive term and none
    // for a contract without terms. Each term keeps the contract's signing date but takes its own
    // closing date as the due date.
    return head + contAditivo(u"A"_s) + u", "_s + contTipo(u"A"_s)
         + u", '1' AS CONT_NATUREZA, A.DTASSI AS CONT_DATAASSINATURA, A.VIGENF AS CONT_DATAVENCIMENTO, "_s + common
         + u" FROM CONTRATOS A LEFT JOIN DESFOR B ON B.INSMF = A.CPFLEG "_s + contractSelection(s, u"A"_s) + u" UNION ALL "_s + head
         + kTermoAditivo + u", "_s + contTipo(u"A"_s) + u", "_s + kNaturezaAditivo
         + u", A.DTASSI AS CONT_DATAASSINATURA, C.DATAENCERRAMENTO AS CONT_DATAVENCIMENTO, "_s + common
         + u" FROM CONTRATOS A LEFT JOIN DESFOR B ON B.INSMF = A.CPFLEG INNER JOIN CONTRATOSADITAMENTO C ON C.CONTRATO = A.CODIGO "_s
         + contractSelection(s, u"A"_s);
}

// Terms that change the value alone (2) or nothing of the dates (5) carry no end.
bool changesEnd(const RowView &row)
{
    // Reads the nature from the source row. A base contract ('1') and the terms coded 3 or 4 count
    // as changing the end, and so does an empty value.
    const QString n = row.srcText(u"CONT_NATUREZA"_s).trimmed();
    // Used both to decide whether the due date is written and whether its absence is reported, so
    // the field and the check stay consistent.
    return n != u"2"_s && n != u"5"_s;
}

// The due date goes through writtenWhen with changesEnd, so rows of nature 2 or 5 leave it out.
// The validation of the date is limited to the same rows.
const LayoutRegistrar contratos{LayoutSpec{
    .exporter = u"CONTRATOS"_s,
    .table = u"Contratos"_s,
    .log = u"Contrato"_s,
    .fields = {
        S(u"CONT_Numero"_s, 16, u"CONT_NUMERO"_s),
        S(u"CONT_NumAditivo"_s, 16, u"CONT_NUMADITIVO"_s),
        intVia(u"CONT_Tipo"_s, u"CONT_TIPO"_s, u"S"_s, 1),
        S(u"CONT_Natureza"_s, 1, u"CONT_NATUREZA"_s),
        D(u"CONT_DataAssinatura"_s, u"CONT_DATAASSINATURA"_s),
        writtenWhen(str(u"CONT_DataVencimento"_s, 10), u"D"_s, 10, u"CONT_DATAVENCIMENTO"_s, changesEnd),
        S(u"CONT_Objetivo"_s, 255, u"CONT_OBJETIVO"_s),
        S(u"CONT_NomeRespJuridico"_s, 50, u"CONT_NOMERESPJURIDICO"_s),
        S(u"CONT_NumOAB"_s, 10, u"CONT_NUMOAB"_s),
        V(u"CONT_PercCaucao"_s, 20, u"CONT_PERCCAUCAO"_s),
        S(u"TMO_Codigo"_s, 1, u"TMO_CODIGO"_s),
        V(u"CONT_Valor"_s, 20, u"CONT_VALOR"_s),
        S(u"CONV_Numero"_s, 16, u"CONV_NUMERO"_s),
        S(u"CONV_NumAditivo"_s, 16, u"CONV_NUMADITIVO"_s),
        S(u"PLIC_Numero"_s, 16, u"PLIC_NUMERO"_s),
        S(u"MLIC_Codigo"_s, 2, u"MLIC_CODIGO"_s),
        formatted(str(u"CONT_NomeArqPDF"_s, 21), u"S"_s, 21, [](const RowView &row) {
            // With ano "2024", mes "03" and CONTRATO "0012", integerOf gives 12 and zeros pads it
            // to "00012", giving "CONT_202403_00012.PDF". That is 21 characters for a four-digit
            // year and two-digit month. Additive terms share their contract's CONTRATO and
            // therefore its PDF name.
            return QVariant(u"CONT_"_s + row.state.ano + row.state.mes + u'_' + zeros(integerOf(row.src(u"CONTRATO"_s)), 5) + u".PDF"_s);
        }),
        Unfilled(str(u"CONT_NomeArqPDFFundamento"_s, 20)),
        Unfilled(str(u"CONC_Numero"_s, 16)),
        Unfilled(i4(u"CONC_Tipo"_s)),
    },
    .query = contratosQuery,
    .byEntity = true,
    .checks = {[](const RowView &row) -> QList<LogEntry> {
        // Problems are collected rather than returned early, so one row can report several missing
        // values at once.
        QList<LogEntry> out;
        // The source number is used because the messages should name the contract as the query
        // built it.
        const QString numero = row.srcText(u"CONT_NUMERO"_s);
        const QString suffix = u" (Contrato: "_s + numero + u')';
        if (missing(row, u"CONT_DATAASSINATURA"_s))
            out << problem(kContratos, u"Data de Assinatura do Contrato não pode ser vazia"_s + suffix);
        if (changesEnd(row) && missing(row, u"CONT_DATAVENCIMENTO"_s))
            out << problem(kContratos, u"Data de Vencimento do Contrato não pode ser vazia"_s + suffix);
        // The objective and the legal representative are tested on the field text, not on the
        // source column as the dates are.
        if (row.text(u"CONT_Objetivo"_s).isEmpty())
            out << problem(kContratos, u"Objetivo do Contrato não pode ser vazio"_s + suffix);
        if (row.text(u"CONT_NomeRespJuridico"_s).isEmpty())
            out << problem(kContratos, u"Nome do Responsável Juridico do Contrato não pode ser vazio"_s + suffix);
        // Not an error: the court asks for the contract's text under this name.
        out << LogEntry{u"Contrato n.º "_s + row.text(u"CONT_Numero"_s),
                        u"Indicativo: Crie ou altere Arquivo "_s + row.text(u"CONT_NomeArqPDF"_s) + u" confome solicitado pelo Norva"_s, true};
        // Because the notice is appended unconditionally, every contract row yields at least one
        // log entry.
        return out;
    }},
}};

// ---- CONTRATO_DOTACAO: the allocations of the contracts, cut from the
// organ-and-unit, functional-programme and economic-category codes.
const LayoutRegistrar contratoDotacao{LayoutSpec{
    .exporter = u"CONTRATO_DOTACAO"_s,
    .fields = {
        S(u"CONT_Numero"_s, 16, u"CONT_NUMERO"_s),
        S(u"CONT_NumAditivo"_s, 16, u"CONT_NUMADITIVO"_s),
        intVia(u"CONT_Tipo"_s, u"CONT_TIPO"_s, u"S"_s, 1),
        S(u"ORG_Codigo"_s, 2, u"ORG_CODIGO"_s),
        S(u"UNOR_Codigo"_s, 3, u"UNOR_CODIGO"_s),
        S(u"FN_Codigo"_s, 2, u"FN_CODIGO"_s),
        S(u"SFN_Codigo"_s, 3, u"SFN_CODIGO"_s),
        S(u"PRG_Codigo"_s, 4, u"PRG_CODIGO"_s),
        S(u"PRAT_Numero"_s, 5, u"PRAT_CODIGO"_s),
        S(u"CTEC_Codigo"_s, 1, u"CTEC_CODIGO"_s),
        S(u"NDESP_Codigo"_s, 1, u"NDESP_CODIGO"_s),
        S(u"MDAP_Codigo"_s, 2, u"MDAP_CODIGO"_s),
        S(u"ELDE_Codigo"_s, 2, u"ELDE_CODIGO"_s),
        S(u"SELDE_Codigo"_s, 2, u"SELDE_CODIGO"_s),
        S(u"CONTD_NaturezaValor"_s, 2, u"CONTD_NATUREZAVALOR"_s),
        V(u"CONTD_Valor"_s, 20, u"CONTD_VALOR"_s),
    },
    .query = [](const RunState &s) {
        // Allocations are inner-joined to their contract and selected by the contract's dates. The
        // numbers are built from B with the zero additive, so every allocation belongs to the base
        // contract. The substring positions assume separators in the codes. For example, CATEC
        // "3.3.90.39.00" yields CTEC 3, NDESP 3, MDAP 90, ELDE 39 and SELDE 00. CODLO characters
        // 5–6 are prefixed with '0' to give a three-digit unit. A missing VALOR is sent as 0.
        return u"SELECT B.EMPRESA, "_s + contNumero(u"B"_s) + u", "_s + contAditivo(u"B"_s) + u", "_s + contTipo(u"B"_s)
             + u", SUBSTRING(A.CODLO FROM 3 FOR 2) AS ORG_CODIGO, '0'||SUBSTRING(A.CODLO FROM 5 FOR 2) AS UNOR_CODIGO, "
               "SUBSTRING(A.CFPRO FROM 1 FOR 2) AS FN_CODIGO, SUBSTRING(A.CFPRO FROM 4 FOR 3) AS SFN_CODIGO, "
               "SUBSTRING(A.CFPRO FROM 8 FOR 4) AS PRG_CODIGO, '0'||SUBSTRING(A.CFPRO FROM 13 FOR 4) AS PRAT_CODIGO, "
               "SUBSTRING(A.CATEC FROM 1 FOR 1) AS CTEC_CODIGO, SUBSTRING(A.CATEC FROM 3 FOR 1) AS NDESP_CODIGO, "
               "SUBSTRING(A.CATEC FROM 5 FOR 2) AS MDAP_CODIGO, SUBSTRING(A.CATEC FROM 8 FOR 2) AS ELDE_CODIGO, "
               "SUBSTRING(A.CATEC FROM 11 FOR 2) AS SELDE_CODIGO, CAST('1' AS VARCHAR(2)) AS CONTD_NATUREZAVALOR, COALESCE(A.VALOR,0) AS CONTD_VALOR "
               "FROM CONTRATOS_DOTACAO A INNER JOIN CONTRATOS B ON B.CODIGO = A.contrato "_s
             + contractSelection(s, u"B"_s);
    },
    .byEntity = true,
}};

// ---- PUBLICACAO_CONTRATO: the contracts published in the month.
const LayoutRegistrar publicacaoContrato{LayoutSpec{
    .exporter = u"PUBLICACAO_CONTRATO"_s,
    .fields = {
        S(u"CONT_Numero"_s, 16, u"CONT_NUMERO"_s),
        S(u"CONT_NumAditivo"_s, 16, u"CONT_NUMADITIVO"_s),
        intVia(u"CONT_Tipo"_s, u"CONT_TIPO"_s, u"S"_s, 1),
        D(u"PCONT_Data"_s, u"PCONT_DATA"_s),
        Unfilled(str(u"PCONT_Tipo"_s, 20)),
        S(u"PCONT_VeicComunicacao"_s, 255, u"PCONT_VEICULOCOMUNICACAO"_s),
    },
    .query = [](const RunState &s) {
        // Selection is by publication date in the month for every delivery kind, not by
        // contractSelection. Each row carries the zero additive of the base contract.
        return u"SELECT A.EMPRESA, "_s + contNumero(u"A"_s) + u", "_s + contAditivo(u"A"_s) + u", "_s + contTipo(u"A"_s)
             + u", A.DTPUBL AS PCONT_DATA, '1' AS PCONT_TIPO, A.VEICPUB AS PCONT_VEICULOCOMUNICACAO FROM CONTRATOS A WHERE "_s
             + inMonth(u"A.DTPUBL"_s, s);
    },
    .byEntity = true,
    .checks = {[](const RowView &row) -> QList<LogEntry> {
        // Only an empty vehicle produces a problem, and a row yields at most one.
        if (!row.text(u"PCONT_VeicComunicacao"_s).isEmpty())
            return {};
        // The contract is named from the source number, as in the CONTRATOS checks.
        return {problem(kContratos,
                        u"Veículo de Publicação do Contrato não pode informado (Contrato n.º "_s + row.srcText(u"CONT_NUMERO"_s) + u')')};
    }},
}};

// ---- CONTRATADO and CONTRATADO_CERTIDAO: the contractor of each contract
// and additive term; the certificate layout also sends, in the initial load,
// the contracts that expired before the year.
SqlText contratadoQuery(const RunState &s, bool inForce)
{
    // The head ends before the additive column so each half can insert its own additive expression
    // between head and tail.
    const QString head = u"SELECT A.EMPRESA, "_s + contNumero(u"A"_s) + u", "_s;
    // The contractor comes from an inner join on CODIF, so a contract whose supplier code has no
    // DESFOR row is not sent. CODIF is selected only for the check message.
    const QString tail = u", "_s + contTipo(u"A"_s) + u", A.CODIF, B.INSMF AS CG_IDENTIFICACAO FROM CONTRATOS A INNER JOIN DESFOR B ON B.CODIF = A.CODIF "_s;
    // The tail ends in a blank and ends with the DESFOR join, so the term half can append its own
    // join before the selection. Passing inForce=false drops the validity test in Carga Inicial,
    // which lets contracts already expired before the year through.
    return head + contAditivo(u"A"_s) + tail + contractSelection(s, u"A"_s, inForce) + u" UNION ALL "_s + head + kTermoAditivo + tail
         + u"INNER JOIN CONTRATOSADITAMENTO C ON C.CONTRATO = A.CODIGO "_s + contractSelection(s, u"A"_s, inForce);
}

// Returns a fresh copy of the same lambda for each layout that uses it, so CONTRATADO and
// CONTRATADO_CERTIDAO report identically.
RowCheck contratadoChecks()
{
    // Both tests run independently, so a row can yield zero, one or two problems.
    return [](const RowView &row) -> QList<LogEntry> {
        QList<LogEntry> out;
        // The number is cut to its first 16 characters, the width of the field it names.
        if (row.text(u"CONT_Tipo"_s).isEmpty())
            out << problem(kContratos, u"Tipo do Contrato n.º "_s + row.srcText(u"CONT_NUMERO"_s).left(16) + u" não pode ser vazio"_s);
        if (row.text(u"CG_Identificacao"_s).isEmpty())
            out << problem(kContratos, u"CPF/CNPJ do Contratado (Código: "_s + row.srcText(u"CODIF"_s) + u") não pode ser vazio"_s);
        return out;
    };
}

// Shared by both contractor layouts. The certificate layout appends its own columns after these
// four, so the leading columns are the same in both files.
QList<LayoutField> contratadoFields()
{
    return {
        S(u"CONT_Numero"_s, 16, u"CONT_NUMERO"_s),
        S(u"CONT_NumAditivo"_s, 16, u"CONT_NUMADITIVO"_s),
        intVia(u"CONT_Tipo"_s, u"CONT_TIPO"_s, u"S"_s, 1),
        S(u"CG_Identificacao"_s, 20, u"CG_IDENTIFICACAO"_s),
    };
}

// Contractors of contracts still in force, chosen like the CONTRATOS rows.
const LayoutRegistrar contratado{LayoutSpec{
    .exporter = u"CONTRATADO"_s,
    .fields = contratadoFields(),
    .query = [](const RunState &s) { return contratadoQuery(s, true); },
    .byEntity = true,
    .checks = {contratadoChecks()},
}};

// Same rows as CONTRATADO except that in Carga Inicial the validity test is dropped.
const LayoutRegistrar contratadoCertidao{LayoutSpec{
    .exporter = u"CONTRATADO_CERTIDAO"_s,
    .fields = contratadoFields()
        + QList<LayoutField>{
            // The certificates are not kept by the accounting system.
            Unfilled(str(u"CCERT_Numero"_s, 20)),
            Unfilled(str(u"TCERT_Codigo"_s, 20)),
            Unfilled(str(u"CCERT_DataEmissao"_s, 20)),
            Unfilled(str(u"CCERT_DataValidade"_s, 20)),
        },
    .query = [](const RunState &s) { return contratadoQuery(s, false); },
    .byEntity = true,
    .checks = {contratadoChecks()},
}};

// ---- Agreements.

// Which agreements (or additive terms) a delivery sends: signed before the
// year and ending in it or later (Carga Inicial), or signed in the month.
SqlText agreementSelection(const RunState &s, const QString &signedOn, const QString &endsOn)
{
    // The caller passes full column expressions rather than an alias, so additive terms are chosen
    // by their own signing and closing dates, unlike contract terms.
    if (s.kind == Kind::CargaInicial)
        return SqlText{u" WHERE "_s + yearIs(signedOn, u"<"_s) + u" AND "_s + yearIs(endsOn, u">="_s) + u' ', {}};
    // The trailing blank matters because convenioQuery and participanteConvenioQuery append "UNION
    // ALL " directly after the selection.
    return u" WHERE "_s + inMonth(signedOn, s) + u" "_s;
}

// "00000000015/2023": the agreement's number with eleven digits and its year.
LayoutField convNumero()
{
    // For CONV_NUMERO 15 and ANOCONVENIO 2023 this gives "00000000015/2023". Every agreement query
    // must therefore select both source columns under these names.
    return formatted(str(u"CONV_Numero"_s, 16), u"S"_s, 16, [](const RowView &row) {
        return QVariant(zeros(integerOf(row.src(u"CONV_NUMERO"_s)), 11) + u'/' + row.srcText(u"ANOCONVENIO"_s));
    });
}

// The share of one sphere (1 federal, 2 state, 3 municipal, 4 non-governmental):
// the beneficiary's and the grantor's shares when they belong to it, added up.
LayoutField participacaoEsfera(const QString &name, QChar sphere)
{
    // A sphere is matched on the first character of the type text. Null shares are skipped, so a
    // sphere that neither party belongs to gets 0.
    return formatted(str(name, 20), u"V"_s, 2, [sphere](const RowView &row) {
        double sum = 0;
        // Both parties are tested, so if both belong to the sphere their shares add. For example,
        // TIPOFAVOREC "3…" with 20 and TIPOCONC "1…" with 80 give federal 80, municipal 20, state
        // 0 and non-governmental 0.
        if (row.srcText(u"TIPOFAVOREC"_s).startsWith(sphere) && !row.src(u"PARTICFAVOR"_s).isNull())
            sum += row.src(u"PARTICFAVOR"_s).toDouble();
        if (row.srcText(u"TIPOCONC"_s).startsWith(sphere) && !row.src(u"PARTICCONC"_s).isNull())
            sum += row.src(u"PARTICCONC"_s).toDouble();
        return QVariant(sum);
    });
}

// ---- CONVENIO: each agreement, then each additive term.
SqlText convenioQuery(const RunState &s)
{
    // The head is common to both halves. ANOCONVENIO feeds convNumero and the base additive
    // number.
    const QString head = u"SELECT A.EMPRESA, A.NUMCONV AS CONV_NUMERO, A.ANO AS ANOCONVENIO, "_s;
    // The sphere types and shares are selected raw because participacaoEsfera computes the share
    // fields in C++ from them.
    const QString kinds = u"CASE WHEN SUBSTRING(A.TIPO FROM 1 FOR 1) IN (1,2,3) THEN '2' ELSE '1' END AS CONV_TIPO, "
                          "SUBSTRING(A.MODALIDADE FROM 1 FOR 1) AS CONV_MODALIDADE, A.TIPOFAVOREC, A.PARTICFAVOR, A.TIPOCONC, A.PARTICCONC, "
                          "'1' AS TMO_CODIGO, "_s;
    // The tail holds the bank and law columns and the FROM clause with a left join to DESCON, so
    // an agreement without a matching account still comes. The second half appends its join after
    // it. The instalment count is left NULL for modality '2'.
    const QString tail = u"CASE WHEN A.MODALIDADE <> '2' THEN A.NUMPARCELA END AS CONV_NUMPARCELA, "
                         "SUBSTRING(A.TIPOPRES FROM 1 FOR 2) AS CONV_TIPOPRESTACAOCONTAS, B.BANCO AS BCO_CODIGO, "
                         "substring(B.AGENCIA from 1 for 4) AS AGN_CODIGO, A.CONTA AS CCBCO_NUMERO, "
                         "CAST(SUBSTRING(A.LEGISLACAONUM FROM 5 FOR 5) AS VARCHAR(5)) AS LEI_NUMERO, "
                         "CASE WHEN A.NUMOBRA IS NULL THEN 'N' ELSE 'S' END AS CONV_OBRA, A.FUNCAO AS CONV_AREAAPLICACAO "
                         "FROM CADCONV A LEFT JOIN DESCON B ON B.CONTA = A.CONTA "_s;
    // In the term half, TERMO characters 1–5 are padded to eleven digits and followed by the year
    // of DTLAN. For example, "00003…" launched in 2024 gives "00000000003/2024". The nature
    // compares the term's closing date with the agreement's end: a value with a later end gives 4,
    // no value with a later end gives 3, and a value with the same end gives 2. Anything else
    // gives 5, including an earlier or null end. A positive value gives additive type 1, a
    // negative one gives 2, and zero gives NULL.
    return head
         + u"CAST('00000000000/'||A.ANO AS VARCHAR(16)) AS CONV_NUMADITIVO, '1' AS CONV_NATUREZA, "_s + kinds
         + u"A.DATA AS CONV_DATAASSINATURA, A.DTVENC AS CONV_DATAVENCIMENTO, A.ESPECIF AS CONV_OBJETIVO, A.DTPUB AS CONV_DATAPUBLICACAO, "
           "CAST(NULL AS INTEGER) AS CONV_TIPOADITIVOVALOR, A.VALOR AS CONV_VALOR, "_s
         + tail + agreementSelection(s, u"A.DATA"_s, u"A.DTVENC"_s) + u"UNION ALL "_s + head
         + u"CAST('000000'||SUBSTRING(C.TERMO FROM 1 FOR 5)||'/'||EXTRACT(YEAR FROM C.DTLAN) AS VARCHAR(16)) AS CONV_NUMADITIVO, "
           "CASE WHEN C.valor <> 0 AND C.dataencerramento > A.DTVENC THEN '4' WHEN C.VALOR = 0 AND C.dataencerramento > A.DTVENC THEN '3' "
           "WHEN C.VALOR <> 0 AND C.dataencerramento = A.DTVENC THEN '2' ELSE '5' END AS CONV_NATUREZA, "_s
         + kinds
         + u"C.DTLAN AS CONV_DATAASSINATURA, C.DATAENCERRAMENTO AS CONV_DATAVENCIMENTO, "
           "CAST(SUBSTRING(C.DESCRICAO FROM 1 FOR 255) AS VARCHAR(255)) AS CONV_OBJETIVO, C.DTLAN AS CONV_DATAPUBLICACAO, "
           "CASE WHEN C.VALOR > 0 THEN 1 WHEN C.VALOR < 0 THEN 2 END AS CONV_TIPOADITIVOVALOR, C.VALOR AS CONV_VALOR, "_s
         + tail + u"INNER JOIN CADCONVADITAMENTO C ON C.CONVENIO = A.CONVENIO "_s
         + agreementSelection(s, u"C.DTLAN"_s, u"C.DATAENCERRAMENTO"_s);
}

// Reads the written modality field. Any modality other than '2', an empty one included, counts as
// paid in instalments.
bool parcelado(const RowView &row)
{
    return row.text(u"CONV_Modalidade"_s) != u"2"_s;
}

const LayoutRegistrar convenio{LayoutSpec{
    .exporter = u"CONVENIO"_s,
    .fields = {
        convNumero(),
        S(u"CONV_NumAditivo"_s, 16, u"CONV_NUMADITIVO"_s),
        S(u"CONV_Natureza"_s, 1, u"CONV_NATUREZA"_s),
        S(u"CONV_Tipo"_s, 1, u"CONV_TIPO"_s),
        S(u"CONV_Modalidade"_s, 1, u"CONV_MODALIDADE"_s),
        participacaoEsfera(u"CONV_ParticFederal"_s, u'1'),
        participacaoEsfera(u"CONV_ParticEstadual"_s, u'2'),
        participacaoEsfera(u"CONV_ParticMunicipal"_s, u'3'),
        participacaoEsfera(u"CONV_ParticNaoGovernamental"_s, u'4'),
        S(u"TMO_Codigo"_s, 1, u"TMO_CODIGO"_s),
        D(u"CONV_DataAssinatura"_s, u"CONV_DATAASSINATURA"_s),
        D(u"CONV_DataVencimento"_s, u"CONV_DATAVENCIMENTO"_s),
        S(u"CONV_Objetivo"_s, 255, u"CONV_OBJETIVO"_s),
        D(u"CONV_DataPublicacao"_s, u"CONV_DATAPUBLICACAO"_s),
        S(u"CONV_TipoAditivoValor"_s, 1, u"CONV_TIPOADITIVOVALOR"_s),
        V(u"CONV_Valor"_s, 20, u"CONV_VALOR"_s),
        // Agreements without transfers (modality 2) have no instalments.
        Computed(i4(u"CONV_NumParcela"_s), [](const RowView &row) {
            // Outside instalment modalities an empty QVariant leaves the field blank. Otherwise
            // the source count is formatted as an integer with no decimals.
            return parcelado(row) ? QVariant(FormataCampo(u"I"_s, row.src(u"CONV_NUMPARCELA"_s), 0)) : QVariant();
        }),
        S(u"CONV_TipoPrestacaoContas"_s, 2, u"CONV_TIPOPRESTACAOCONTAS"_s),
        formatted(str(u"CONV_NomeArqPDF"_s, 21), u"S"_s, 21, [](const RowView &row) {
            // The name comes from the row's record number, not the agreement number. For March
            // 2024 and record 3 it gives "CONV_202403_00003.PDF", so reordering the rows changes
            // which file each agreement expects.
            return QVariant(u"CONV_"_s + row.state.ano + row.state.mes + u'_' + zeros(row.recordNumber, 5) + u".PDF"_s);
        }),
        S(u"BCO_Codigo"_s, 3, u"BCO_CODIGO"_s),
        digitsField(u"AGN_Codigo"_s, 10, u"AGN_CODIGO"_s),
        S(u"CCBCO_Numero"_s, 16, u"CCBCO_NUMERO"_s),
        constant(str(u"CCBCO_Tipo"_s, 1), u"3"_s),
        S(u"LEI_Numero"_s, 10, u"LEI_NUMERO"_s),
        S(u"CONV_Obra"_s, 1, u"CONV_OBRA"_s),
        S(u"CONV_AreaAplicacao"_s, 2, u"CONV_AREAAPLICACAO"_s),
    },
    .query = convenioQuery,
    .byEntity = true,
    .checks = {
        [](const RowView &row) -> QList<LogEntry> {
            // All problems are collected so one agreement reports every missing item together.
            QList<LogEntry> out;
            // The suffix uses the formatted number, so it shows the padded "NNNNNNNNNNN/AAAA"
            // form.
            const QString suffix = u"(Convênio n.º "_s + row.text(u"CONV_Numero"_s) + u')';
            if (row.text(u"CONV_Modalidade"_s).isEmpty())
                out << problem(kConvenios, u"Modalidade do Convênio não Informado "_s + suffix);
            if (missing(row, u"CONV_DATAASSINATURA"_s))
                out << problem(kConvenios, u"Data de Inicio não Informado "_s + suffix);
            if (missing(row, u"CONV_DATAVENCIMENTO"_s))
                out << problem(kConvenios, u"Data de Encerramento não Informado "_s + suffix);
            if (row.text(u"CONV_Objetivo"_s).isEmpty())
                out << problem(kConvenios, u"Objetivo do Convênio não Informado "_s + suffix);
            if (missing(row, u"CONV_DATAPUBLICACAO"_s))
                out << problem(kConvenios, u"Data de Publicação do Convênio não Informado "_s + suffix);
            const QString pdf = row.text(u"CONV_NomeArqPDF"_s);
            // The PDF must already be in the output folder. The lookup ignores case, so
            // "conv_202403_00003.pdf" is accepted. The message gives the full path where the file
            // was expected.
            if (findFileCaseInsensitive(row.state.outputFolder(), pdf).isEmpty())
                out << problem(kConvenios, u"Arquivo "_s + row.state.outputPath(pdf) + u" referente ao texto de Convênio não encontrado "_s + suffix);
            if (row.text(u"CONV_AreaAplicacao"_s).isEmpty())
                out << problem(kConvenios, u"Área de Aplicação do Convênio não Informado "_s + suffix);
            return out;
        },
        lawCheck(LawScope::RowEntity),
    },
}};

// ---- PUBLICACAO_CONVENIO: the agreements published in the month. (Text
// literals come back as blank-padded CHARs: the vehicle is cast to its text.)
const LayoutRegistrar publicacaoConvenio{LayoutSpec{
    .exporter = u"PUBLICACAO_CONVENIO"_s,
    .fields = {
        convNumero(),
        S(u"CONV_NumAditivo"_s, 16, u"CONV_NUMADITIVO"_s),
        D(u"PCONV_Data"_s, u"PCONV_DATA"_s),
        S(u"PCONV_Tipo"_s, 1, u"PCONV_TIPO"_s),
        S(u"PCONV_VeicComunicacao"_s, 255, u"PCONV_VEICCOMUNICACAO"_s),
    },
    .query = [](const RunState &s) {
        // The additive number ends in kExercicio rather than in the agreement's ANO as it does in
        // CONVENIO. Rows are chosen by publication date in the month for every delivery kind. The
        // text "NÃO CONSTA" fits the VARCHAR(10) exactly.
        return u"SELECT A.EMPRESA, A.NUMCONV AS CONV_NUMERO, A.ANO AS ANOCONVENIO, '00000000000/'||"_s + kExercicio
             + u" AS CONV_NUMADITIVO, A.DTPUB AS PCONV_DATA, '1' AS PCONV_TIPO, CAST('NÃO CONSTA' AS VARCHAR(10)) AS PCONV_VEICCOMUNICACAO FROM CADCONV A WHERE "_s
             + inMonth(u"A.DTPUB"_s, s);
    },
    .byEntity = true,
}};

// ---- PARTICIPANTE_CONVENIO: the grantor and the beneficiary of each
// agreement with their shares.
SqlText participanteConvenioQuery(const RunState &s)
{
    // This is a template: %1 is the share column and %2 is the supplier-code column of one party.
    // The value treats the share as a percentage of VALOR, so 100000 with 30 gives 30000, and a
    // zero or missing VALOR gives 0. The inner join to DESFOR drops a party whose code has no
    // supplier row.
    const QString half = u"SELECT A.EMPRESA, A.NUMCONV AS CONV_NUMERO, A.ANO AS ANOCONVENIO, "
                         "CAST('00000000000/'||A.ANO AS VARCHAR(16)) AS CONV_NUMADITIVO, C.INSMF AS CG_IDENTIFICACAO, "
                         "COALESCE(A.%1,0) AS PCONV_PERCPARTICIP, CASE WHEN COALESCE(A.VALOR,0) <> 0 THEN (A.VALOR/100) * A.%1 ELSE 0 END "
                         "AS PCONV_VALORPARTICIP, SUBSTRING(A.MODALIDADE FROM 1 FOR 1) AS MODALIDADE "
                         "FROM CADCONV A LEFT JOIN DESCON B ON B.CONTA = A.CONTA INNER JOIN DESFOR C ON C.CODIF = A.%2 "_s;
    // QString::arg fills both occurrences of %1 in each half. The first half lists the grantor and
    // the second the beneficiary. Both are chosen by the agreement's dates, so the two parties of
    // an agreement come in the same delivery.
    return half.arg(u"PARTICCONC"_s, u"CODIF_CONC"_s) + agreementSelection(s, u"A.DATA"_s, u"A.DTVENC"_s) + u"UNION ALL "_s
         + half.arg(u"PARTICFAVOR"_s, u"CODIF"_s) + agreementSelection(s, u"A.DATA"_s, u"A.DTVENC"_s);
}

// Same rule as parcelado, but read from the source MODALIDADE, since this layout writes no
// modality field. Modality '2' leaves both share fields out.
bool comRepasse(const RowView &row)
{
    return row.srcText(u"MODALIDADE"_s).trimmed() != u"2"_s;
}

const LayoutRegistrar participanteConvenio{LayoutSpec{
    .exporter = u"PARTICIPANTE_CONVENIO"_s,
    .fields = {
        convNumero(),
        S(u"CONV_NumAditivo"_s, 16, u"CONV_NUMADITIVO"_s),
        S(u"CG_Identificacao"_s, 20, u"CG_IDENTIFICACAO"_s),
        writtenWhen(str(u"PCONV_PercParticip"_s, 20), u"V"_s, 2, u"PCONV_PERCPARTICIP"_s, comRepasse),
        writtenWhen(str(u"PCONV_ValorParticip"_s, 20), u"V"_s, 2, u"PCONV_VALORPARTICIP"_s, comRepasse),
    },
    .query = participanteConvenioQuery,
    .byEntity = true,
}};

// ---- EMPENHO_OBRA_PROJETO: the month's commitments of public works and
// engineering (the engineering type given), with the work's code.
const LayoutRegistrar empenhoObraProjeto{LayoutSpec{
    .exporter = u"EMPENHO_OBRA_PROJETO"_s,
    .table = u"Empenho_Obra_projeto"_s,
    .fields = {
        intVia(u"EMPOP_Tipo"_s, u"EMPOP_TIPO"_s, u"S"_s, 1),
        S(u"ORG_Codigo"_s, 2, u"ORG_CODIGO"_s),
        S(u"UNOR_Codigo"_s, 3, u"UNOR_CODIGO"_s),
        S(u"EMP_Numero"_s, 11, u"EMP_NUMERO"_s),
        S(u"EMPOP_Codigo"_s, 20, u"EMPOP_CODIGO"_s),
    },
    .query = [](const RunState &s) {
        // An engineering type of '03' is sent as 2 and any other as 1. Rows are limited to
        // commitments whose a.datae falls in the run's month and year, whatever the delivery kind.
        // The unit is prefixed with '0' to give three digits.
        return u"select b.empresa, case when a.xrbqj_tipoeng = '03' then '2' else '1' end as EMPOP_TIPO, b.orgao as ORG_CODIGO, "
               "'0'||b.unidade As UNOR_CODIGO, A.NEMPG AS EMP_NUMERO, A.xrbqj_codgobras AS EMPOP_CODIGO from despes a "
               "inner join desdis b on b.ficha = a.ficha where (a.xrbqj_tipoeng is not null or substring(a.xrbqj_tipoeng from 1 for 1) = '') "
               "and "_s
             + monthIs(u"a.datae"_s, s) + u" and "_s + yearIs(u"a.datae"_s) + u" "_s;
    },
    .byEntity = true,
}};

// ---- CONSORCIO_MUNICIPIOS_INICIO and _FIM: the consortia the entity joined
// (the initial load sends those begun by the year and ending in it) and left.
const LayoutRegistrar consorcioInicio{LayoutSpec{
    .exporter = u"CONSORCIO_MUNICIPIOS_INICIO"_s,
    .fields = {
        S(u"CMI_CodigoMunicipio"_s, 6, u"CMI_CODIGOMUNICIPIO"_s),
        D(u"CMI_DataInicio"_s, u"CMI_DATAINICIO"_s),
    },
    .query = [](const RunState &s) {
        // The SqlText starts without parameters; the WHERE clause is appended according to the
        // delivery kind.
        SqlText q{u"SELECT A.EMPRESA, A.CODIGOMUNICIPIO AS CMI_CODIGOMUNICIPIO, A.DATAINICIO AS CMI_DATAINICIO FROM XRBQJ_CONSORCIO A "_s, {}};
        // In Carga Inicial the start year must not be after the exercise and the end year must
        // satisfy yearIs's default test. A monthly delivery sends the memberships begun in the
        // month.
        if (s.kind == Kind::CargaInicial)
            return q + u"WHERE "_s + yearIs(u"A.DATAINICIO"_s, u"<="_s) + u" AND "_s + yearIs(u"A.DATAFIM"_s);
        return q + u"WHERE "_s + inMonth(u"A.DATAINICIO"_s, s);
    },
    .byEntity = true,
}};

const LayoutRegistrar consorcioFim{LayoutSpec{
    .exporter = u"CONSORCIO_MUNICIPIOS_FIM"_s,
    .fields = {
        S(u"CMI_CodigoMunicipio"_s, 6, u"CMI_CODIGOMUNICIPIO"_s),
        D(u"CMI_DataInicio"_s, u"CMI_DATAINICIO"_s),
        D(u"CMF_DataFim"_s, u"CMF_DATAFIM"_s),
    },
    .query = [](const RunState &s) {
        // Exits are chosen by their end date in the month for every delivery kind, Carga Inicial
        // included. The start date is sent again so each exit can be matched to its entry.
        return u"SELECT A.EMPRESA, A.CODIGOMUNICIPIO AS CMI_CODIGOMUNICIPIO, A.DATAINICIO AS CMI_DATAINICIO, A.DATAFIM AS CMF_DATAFIM "
               "FROM XRBQJ_CONSORCIO A WHERE "_s
             + inMonth(u"A.DATAFIM"_s, s);
    },
    .byEntity = true,
}};

} // namespace
} // namespace xrbqj::generator
