// Council, pension, responsible-person and internal-control layouts: what the
// user typed into the module's own tables through the "Lanç. Manual" forms.
// Each layout is a self-contained declaration that registers itself.

#include "core/errors.h"
#include "core/formatter.h"
#include "core/norvaref.h"
#include "generator/frame.h"
#include "generator/layoutregistry.h"
#include "generator/layouts/layoutkit.h"

namespace xrbqj::generator {
namespace {

using namespace Qt::Literals::StringLiterals;
using namespace kit;

// Council identity as the where-to-fix texts name it (three parts, no separators).
QString councilResolver(const RowView &row)
{
    // The three labels are joined straight onto the row's field values with no separator between
    // parts, for example "Tipo Conselho n.º 01Natureza Conselho n.º 02Data Inicio Conselho n.º "
    // followed by the start date. It reads layout fields by their output names through row.text,
    // so any layout passing rows here must declare TCMUNIC_Codigo, CMUNIC_NaturezaCodigo and
    // CMUNIC_DataInicio.
    return u"Tipo Conselho n.º "_s + row.text(u"TCMUNIC_Codigo"_s) + u"Natureza Conselho n.º "_s
         + row.text(u"CMUNIC_NaturezaCodigo"_s) + u"Data Inicio Conselho n.º "_s + row.text(u"CMUNIC_DataInicio"_s);
}

// A document the user places beside the delivery's files; on a
// case-sensitive system "cin_...pdf" counts too.
bool documentPresent(const RunState &s, const QString &name)
{
    // An empty name counts as absent without looking at the folder. Otherwise the output folder is
    // searched ignoring letter case, and any non-empty result means the file is there.
    return !name.isEmpty() && !findFileCaseInsensitive(s.outputFolder(), name).isEmpty();
}

// "<prefix><year><month>_<n digits>.PDF"
QString documentName(const QString &prefix, const RunState &s, const QString &number)
{
    // With mes "03" and number "00002", the name is prefix + ano + "03_00002.PDF". The extension
    // is upper case, but documentPresent's case-insensitive lookup also matches ".pdf".
    return prefix + s.ano + s.mes + u'_' + number + u".PDF"_s;
}

// Councils started before the exercise (Carga Inicial) or in the month.
SqlText councilStarted(const RunState &s)
{
    // A monthly delivery takes the councils whose start date falls in its month. Every other kind
    // builds a "<" year condition on the start date, so it takes councils started before the
    // exercise, with no bound values.
    if (s.kind == Kind::Mensal)
        return inMonth(u"A.DATAINICIO"_s, s);
    // The empty second member means this branch carries no bind parameters.
    return SqlText{yearIs(u"A.DATAINICIO"_s, u"<"_s), {}};
}

// The month of a row kept under a month and a year: "99" marks the initial load.
SqlText monthAndYear(const QString &mesColumn, const QString &anoColumn, const RunState &s)
{
    // Non-monthly runs read the rows stored under month "99" of the exercise year. Monthly runs
    // read their own month, for example mes = "03" AND ano = s.ano.
    const QString mes = s.kind == Kind::Mensal ? s.mes : u"99"_s;
    // Both values go in as bound parameters rather than spliced text, so the result carries two
    // binds in the order month, year.
    return mesColumn + u" = "_s + bind(mes) + u" AND "_s + anoColumn + u" = "_s + bind(s.ano);
}

// A law kept as text (internal control, remuneration). Blank: no law, the
// field stays empty and is not checked. A whole number: the law form. Any
// other text goes as typed, and the law check reports it.
LayoutField textLawField(const QString &name, const QString &number, const QString &year)
{
    // The lambda captures the source column names, not their values, so one field declaration
    // serves every row. The output width is 10 with format "S".
    return formatted(str(name, 10), u"S"_s, 10, [number, year](const RowView &row) -> QVariant {
        // Trimming makes a law typed as spaces count as blank, and lets " 12 " parse as a whole
        // number.
        const QString text = row.srcText(number).trimmed();
        if (text.isEmpty())
            return QString();
        // toLongLong only tests whether the whole text is an integer, and its value is discarded.
        // "12" goes to lawForm as the trimmed text together with the row's year, while "Lei 12"
        // fails the test and is returned as typed.
        bool ok = false;
        text.toLongLong(&ok);
        return ok ? lawForm(text, row.src(year)) : text;
    });
}

// ---- CONSELHO_MUNICIPAL: councils and their creating law.
const LayoutRegistrar conselhoMunicipal{LayoutSpec{
    .exporter = u"CONSELHO_MUNICIPAL"_s,
    .fields = {
        S(u"TCMUNIC_Codigo"_s, 2, u"TCMUNIC_CODIGO"_s),
        S(u"CMUNIC_NaturezaCodigo"_s, 2, u"CMUNIC_NATUREZACODIGO"_s),
        D(u"CMUNIC_DataInicio"_s, u"CMUNIC_DATAINICIO"_s),
        lawField(u"LEI_Numero"_s, u"lei_numero"_s, u"ANOLEI"_s),
    },
    .query = [](const RunState &s) {
        // SUBSTRING keeps the leading two-character code of items like "03-…", matching the 2-wide
        // fields. The inner join with TABEMPRESA drops councils whose empresa has no row there.
        return u"SELECT A.empresa, SUBSTRING(A.TIPO_CONSELHO FROM 1 FOR 2) AS TCMUNIC_CODIGO, SUBSTRING(A.NATUREZA FROM 1 FOR 2) AS "
               "CMUNIC_NATUREZACODIGO, A.datainicio AS CMUNIC_DATAINICIO, A.lei_numero, A.anolei FROM XRBQJ_CONSMUNIC A "
               "INNER JOIN TABEMPRESA B ON B.EMPRESA = A.EMPRESA WHERE "_s
             + councilStarted(s);
    },
    .byEntity = true,
    .checks = {lawCheck(LawScope::RowEntity)},
}};

// ---- MEMBRO_CONSELHO_MUNICIPAL: the members of the councils the delivery
// sends (selected by their council's start date).
QString memberDocument(const RowView &row)
{
    // The act's number must be a whole number once trimmed. Leading zeros typed by the user are
    // lost in the conversion and put back by the padding below.
    const QString text = row.srcText(u"MCMUNIC_NUMDOCUMENTO"_s).trimmed();
    bool ok = false;
    const qlonglong number = text.toLongLong(&ok);
    if (!ok) // ends the run: the court cannot take the act's number otherwise
        throw ConversionError(u"'%1' não é um número inteiro válido"_s.arg(text));
    // "42" on a council started in year Y becomes "00000000042/Y". That is 11 digits, a slash and
    // the four-digit year from the query's extract(year …) column, filling the 16-wide field.
    return QString::number(number).rightJustified(11, u'0') + u'/' + row.srcText(u"ano"_s);
}

// Unlike CONSELHO_MUNICIPAL, this query has no join to TABEMPRESA, so members are taken for every
// empresa value present in the member table.
const LayoutRegistrar membroConselhoMunicipal{LayoutSpec{
    .exporter = u"MEMBRO_CONSELHO_MUNICIPAL"_s,
    .fields = {
        S(u"TCMUNIC_Codigo"_s, 2, u"TCMUNIC_CODIGO"_s),
        S(u"CMUNIC_NaturezaCodigo"_s, 2, u"CMUNIC_NATUREZACODIGO"_s),
        D(u"CMUNIC_DataInicio"_s, u"CMUNIC_DATAINICIO"_s),
        formatted(str(u"MCMUNIC_NumDocumento"_s, 16), u"S"_s, 16, [](const RowView &row) { return QVariant(memberDocument(row)); }),
        S(u"MCMUNIC_CPF"_s, 14, u"MCMUNIC_CPF"_s),
        S(u"MCMUNIC_Nome"_s, 50, u"MCMUNIC_NOME"_s),
        S(u"MCMUNIC_Tipo"_s, 1, u"MCMUNIC_TIPO"_s),
        formatted(str(u"MCMUNIC_DataVigencia"_s, 10), u"S"_s, 10, [](const RowView &row) {
            // A null vigência date leaves the field empty. Any other value is formatted by
            // FormataCampo with format "D".
            const QVariant v = row.src(u"MCMUNIC_DATAVIGENCIA"_s);
            return QVariant(v.isNull() ? QString() : FormataCampo(u"D"_s, v, 0));
        }),
        S(u"MCMUNIC_Representatividade"_s, 120, u"MCMUNIC_REPRESENTATIVIDADE"_s),
        S(u"MCMUNIC_TipoDocumento"_s, 1, u"MCMUNIC_TIPODOCUMENTO"_s),
        D(u"MCMUNIC_DataDocumento"_s, u"MCMUNIC_DATADOCUMENTO"_s),
        // One document lists every member of the delivery.
        formatted(str(u"MCMUNIC_NomeArqPDF"_s, 24), u"S"_s, 24, [](const RowView &row) {
            // The number comes from the run's month, not from the row, so every member row of a
            // delivery carries the same name. For month 3 that name is "MCMUNIC_" + ano + mes +
            // "_00003.PDF".
            return QVariant(documentName(u"MCMUNIC_"_s, row.state, QString::number(row.state.mesNumber()).rightJustified(5, u'0')));
        }),
    },
    .query = [](const RunState &s) {
        // The year of the council's start date is selected as "ano" only to give memberDocument
        // its suffix.
        return u"SELECT A.empresa, SUBSTRING(A.TIPO_CONSELHO FROM 1 FOR 2) AS TCMUNIC_CODIGO, SUBSTRING(A.NATUREZA FROM 1 FOR 2) AS "
               "CMUNIC_NATUREZACODIGO, A.datainicio AS CMUNIC_DATAINICIO, A.numdocumento  AS MCMUNIC_NUMDOCUMENTO, "
               "extract(year from a.DATAINICIO) as ano, A.CPF AS MCMUNIC_CPF, A.NOME AS MCMUNIC_NOME, SUBSTRING(A.tipo_membro FROM 1 FOR 1) "
               "AS MCMUNIC_TIPO, A.datavigencia AS MCMUNIC_DATAVIGENCIA, A.representatividade AS MCMUNIC_REPRESENTATIVIDADE, "
               "SUBSTRING(A.TIPODOCUMENTO FROM 1 FOR 1) AS MCMUNIC_TIPODOCUMENTO, A.datadocumento AS MCMUNIC_DATADOCUMENTO "
               "FROM XRBQJ_CONSMEMBRO A WHERE "_s
             + councilStarted(s);
    },
    .byEntity = true,
    .checks = {[](const RowView &row) -> QList<LogEntry> {
        // The document lies beside the delivery's files, as the meetings' do.
        const QString name = row.text(u"MCMUNIC_NomeArqPDF"_s);
        // The file name is the same on every member row, so a missing document is reported once
        // for each member row, each time under its own council's identity.
        if (documentPresent(row.state, name))
            return {};
        return {LogEntry{councilResolver(row), u"Indicativo: Crie ou altere Arquivo "_s + name + u" confome solicitado pelo Norva"_s, true}};
    }},
}};

// ---- REUNIAO_CONSELHO_MUNICIPAL: meetings held in the month, each with
// its minutes numbered in query order.
const LayoutRegistrar reuniaoConselhoMunicipal{LayoutSpec{
    .exporter = u"REUNIAO_CONSELHO_MUNICIPAL"_s,
    .fields = {
        S(u"TCMUNIC_Codigo"_s, 2, u"TCMUNIC_CODIGO"_s),
        S(u"CMUNIC_NaturezaCodigo"_s, 2, u"CMUNIC_NATUREZACODIGO"_s),
        D(u"CMUNIC_DataInicio"_s, u"CMUNIC_DATAINICIO"_s),
        D(u"RCMUNIC_Data"_s, u"RCMUNIC_DATA"_s),
        S(u"RCMUNIC_TipoReuniao"_s, 1, u"RCMUNIC_TIPOREUNIAO"_s),
        formatted(str(u"RCMUNIC_NomeArqPDF"_s, 24), u"S"_s, 24, [](const RowView &row) {
            // Each meeting's minutes take the row's recordNumber padded to five digits. The
            // numbering therefore follows the order in which the query returns rows.
            return QVariant(documentName(u"RCMUNIC_"_s, row.state, QString::number(row.recordNumber).rightJustified(5, u'0')));
        }),
    },
    .query = [](const RunState &s) {
        // Meetings are filtered by inMonth on the meeting date for every kind of run, without the
        // initial-load branch that councils and members take through councilStarted.
        return u"SELECT A.EMPRESA, SUBSTRING(A.TIPO_CONSELHO FROM 1 FOR 2) AS TCMUNIC_CODIGO,SUBSTRING(A.NATUREZA FROM 1 FOR 2) AS "
               "CMUNIC_NATUREZACODIGO, A.datainicio AS CMUNIC_DATAINICIO, A.datareuniao AS RCMUNIC_DATA, SUBSTRING(A.TIPOREUNIAO FROM 1 FOR 1) "
               "AS RCMUNIC_TIPOREUNIAO FROM XRBQJ_CONSREUNIAO A WHERE "_s
             + inMonth(u"A.datareuniao"_s, s);
    },
    .byEntity = true,
    .checks = {[](const RowView &row) -> QList<LogEntry> {
        const QString name = row.text(u"RCMUNIC_NomeArqPDF"_s);
        if (documentPresent(row.state, name))
            return {};
        // The meeting check uses the same council identity as the member check, with a "not found"
        // text instead of a request to create the file.
        return {LogEntry{councilResolver(row), u"Indicativo: Arquivo "_s + name + u" não encontrado"_s, true}};
    }},
}};

// ---- Pension scheme. The tables keep a month item ("03-Março") and no
// year: a row goes in that month's delivery of every year. Benefits and
// contribution rates go only in January's.
SqlText januaryOnly(const RunState &s, const QString &sql)
{
    // Outside January the result is an empty SqlText in place of the query.
    return s.mes == u"01"_s ? SqlText{sql, {}} : SqlText{};
}

// The month is appended as a bound parameter, so the SQL passed in must end with the comparison "=
// ". With mes "03", SUBSTRING(A.MES FROM 1 FOR 2) takes "03" from "03-Março" and compares it with
// '03'.
SqlText ofTheMonth(const RunState &s, const QString &sql)
{
    // Only the month is bound and no year is filtered, which is why a row recurs in that month of
    // every year.
    return sql + bind(s.mes);
}

const LayoutRegistrar previdenciaBeneficio{LayoutSpec{
    .exporter = u"PREVIDENCIA_BENEFICIO"_s,
    .fields = {
        S(u"PB_TipoBeneficio"_s, 2, u"PB_TIPOBENEFICIO"_s),
        lawField(u"LEI_Numero"_s, u"LEI_NUMERO"_s, u"ANOLEI"_s),
    },
    .query = [](const RunState &s) {
        // There is no WHERE clause, so every benefit row of every entity goes in each January.
        return januaryOnly(s, u"SELECT A.EMPRESA,SUBSTRING(A.TIPOBENEFICIO FROM 1 FOR 2) AS PB_TIPOBENEFICIO, A.LEI_NUMERO, A.ANOLEI "
                              "FROM XRBQJ_PREVBENEFICIO A "_s);
    },
    .byEntity = true,
    .checks = {lawCheck(LawScope::RowEntity)},
}};

const LayoutRegistrar previdenciaContribuicao{LayoutSpec{
    .exporter = u"PREVIDENCIA_CONTRIBUICAO"_s,
    .fields = {
        S(u"PC_TipoContribuicao"_s, 1, u"PC_TIPOCONTRIBUICAO"_s, 2), // "1-" keeps its code
        lawField(u"LEI_Numero"_s, u"LEI_NUMERO"_s, u"ANOLEI"_s),
        V(u"PC_Aliquota"_s, 5, u"PC_ALIQUOTA"_s),
    },
    .query = [](const RunState &s) {
        // As with benefits, there is no WHERE clause: the whole contribution table goes in each
        // January.
        return januaryOnly(s, u"SELECT A.EMPRESA,SUBSTRING(A.TIPOCONTRIBUICAO FROM 1 FOR 2) AS PC_TIPOCONTRIBUICAO, A.LEI_NUMERO, "
                              "A.ANOLEI, A.ALIQUOTA AS PC_ALIQUOTA FROM XRBQJ_PREVCONTRIBUICAO A"_s);
    },
    .byEntity = true,
    .checks = {lawCheck(LawScope::RowEntity)},
}};

const LayoutRegistrar previdenciaDespesaRealizada{LayoutSpec{
    .exporter = u"PREVIDENCIA_DESPESA_REALIZADA"_s,
    .fields = {
        // Expense types run from "01" to "10": both digits are kept.
        I(u"PDR_TipoDespesa"_s, 2, u"PDR_TipoDespesa"_s),
        S(u"PDR_MesReferencia"_s, 2, u"PDR_MesReferencia"_s),
        V(u"PDR_ValorDespesa"_s, 17, u"PDR_ValorDespesa"_s),
    },
    .query = [](const RunState &s) {
        // The selected reference month and the filter are the same expression, so
        // PDR_MesReferencia always equals the delivery's month.
        return ofTheMonth(s, u"SELECT A.EMPRESA, SUBSTRING(A.TIPODESPESA FROM 1 FOR 2) AS PDR_TIPODESPESA, SUBSTRING(A.MES FROM 1 FOR 2) AS "
                             "PDR_MESREFERENCIA, A.VALOR AS PDR_VALORDESPESA FROM XRBQJ_PREVDESPESA A WHERE SUBSTRING(A.MES FROM 1 FOR 2) = "_s);
    },
    .byEntity = true,
}};

const LayoutRegistrar previdenciaFolhaSegurado{LayoutSpec{
    .exporter = u"PREVIDENCIA_FOLHA_SEGURADO"_s,
    .fields = {
        S(u"UG_Codigo"_s, 7, u"UG_CODIGO"_s),
        intVia(u"PFS_TipoEntidade"_s, u"PFS_TIPOENTIDADE"_s, u"I"_s, 0),
        intVia(u"PFS_TipoFolha"_s, u"PFS_TIPOFOLHA"_s, u"I"_s, 0),
        S(u"PFS_MesReferencia"_s, 2, u"PFS_MESREFERENCIA"_s),
        V(u"PFS_Valor"_s, 17, u"PFS_VALOR"_s),
    },
    .query = [](const RunState &s) {
        // Entity type and payroll type are cut to their first character in SQL before intVia turns
        // them into integer fields.
        return ofTheMonth(s, u"SELECT A.EMPRESA, A.UGCODIGO AS UG_CODIGO, SUBSTRING(A.TIPOENTIDADE FROM 1 FOR 1) AS PFS_TIPOENTIDADE, "
                             "SUBSTRING(A.TIPORFOLHA FROM 1 FOR 1) AS PFS_TIPOFOLHA, SUBSTRING(A.MES FROM 1 FOR 2) AS PFS_MESREFERENCIA, "
                             "A.VALOR AS PFS_VALOR FROM XRBQJ_PREVFOLHA A WHERE SUBSTRING(A.MES FROM 1 FOR 2) = "_s);
    },
    .byEntity = true,
}};

const LayoutRegistrar previdenciaOrigemRecurso{LayoutSpec{
    .exporter = u"PREVIDENCIA_ORIGEM_RECURSO"_s,
    .fields = {
        S(u"UG_Codigo"_s, 7, u"UG_CODIGO"_s),
        intVia(u"POR_TipoEntidade"_s, u"POR_TIPOENTIDADE"_s, u"I"_s, 0),
        intVia(u"POR_TipoRecurso"_s, u"POR_TIPORECURSO"_s, u"I"_s, 0),
        D(u"POR_Data"_s, u"POR_DATA"_s),
        S(u"POR_MesReferencia"_s, 2, u"POR_MESREFERENCIA"_s),
        V(u"POR_ValorRecurso"_s, 17, u"POR_VALORRECURSO"_s),
    },
    .query = [](const RunState &s) {
        // POR_Data is not used as a filter. A row goes in whenever its month item matches,
        // whatever date it carries.
        return ofTheMonth(s, u"SELECT A.EMPRESA, A.UGCODIGO AS UG_CODIGO,SUBSTRING(A.TIPOENTIDADE FROM 1 FOR 1) AS POR_TIPOENTIDADE, "
                             "SUBSTRING(A.TIPORECURSO FROM 1 FOR 1) AS POR_TIPORECURSO, A.DATA AS POR_DATA, SUBSTRING(A.MES FROM 1 FOR 2) AS "
                             "POR_MESREFERENCIA, A.VALOR AS POR_VALORRECURSO FROM XRBQJ_PREVRECURSO A WHERE SUBSTRING(A.MES FROM 1 FOR 2) = "_s);
    },
    .byEntity = true,
}};

// ---- REMUNERACAO_RESPONSAVEL: the subsidy of each kind of responsible
// person, by the law that fixed it.
const LayoutRegistrar remuneracaoResponsavel{LayoutSpec{
    .exporter = u"REMUNERACAO_RESPONSAVEL"_s,
    .fields = {
        textLawField(u"LEI_Numero"_s, u"Lei_Numero"_s, u"AnoLei"_s),
        S(u"TRESP_Codigo"_s, 2, u"TResp_Codigo"_s),
        D(u"RMRESP_Data"_s, u"RMRESP_Data"_s),
        V(u"RMRESP_ValSubsidio"_s, 17, u"RMRESP_ValorSubsidio"_s),
    },
    .query = [](const RunState &s) {
        // The law is selected as typed text (a.lei), with its year taken from the law's date, to
        // feed textLawField. Rows follow the month/year rule, so an initial load reads month "99".
        return u"select a.empresa, a.lei as lei_numero, extract(year from a.dtlei) as anolei, a.tipo as TResp_Codigo, a.dtvig as RMRESP_Data, "
               "a.valor as RMRESP_ValorSubsidio from xrbqj_remresp a where "_s
             + monthAndYear(u"a.mes"_s, u"a.ano"_s, s);
    },
    .byEntity = true,
    .checks = {lawCheck(LawScope::RowEntity)},
}};

// ---- Internal control: its rules, its plan and the system itself. The
// texts of the rules and of the plan lie as PDFs beside the delivery's files.
SqlText normasQuery(const RunState &s)
{
    // The query starts with no binds and with WHERE already in place, so each branch below appends
    // only its condition.
    SqlText q{u"SELECT A.EMPRESA, A.CODIGO AS CIN_CODIGO, A.SADM AS CIN_SISTEMAADMINISTRATIVO, A.ASSUNTO AS CIN_ASSUNTONORMA "
              "FROM XRBQJ_CINORMAS A WHERE "_s,
              {}};
    // In a monthly run, the registration month is tested through monthIs, and its year is bound as
    // a number from anoNumber rather than as the ano text.
    if (s.kind == Kind::Mensal)
        q += monthIs(u"A.DATA_CADASTRO"_s, s) + u" AND EXTRACT(YEAR FROM A.DATA_CADASTRO) = "_s + bind(s.anoNumber()) + u" "_s;
    else // rules registered up to 1 January
        q += u"A.DATA_CADASTRO <= "_s + bind(firstOfYear(s));
    return q;
}

// A missing text is an error: the court cannot take the rule or the plan without it.
RowCheck documentCheck(const QString &field, const QString &subject, const QString &numberField)
{
    // The three names are captured by value, so the returned check stays valid after the caller's
    // strings are gone.
    return [field, subject, numberField](const RowView &row) -> QList<LogEntry> {
        const QString name = row.text(field);
        if (documentPresent(row.state, name))
            return {};
        // The message gives the full path from outputPath, then the subject label followed by the
        // row's number field. It goes through problem with an empty where-to-fix text, not through
        // a council identity.
        return {problem(QString(), u"Arquivo "_s + row.state.outputPath(name) + u" referente ao texto de Controle Interno Normas não encontrado ("_s
                                       + subject + row.text(numberField) + u')')};
    };
}

// CIN_Codigo is "SCI-" followed by the code padded to 6, which fills the 10-wide field exactly (4
// + 6).
const LayoutRegistrar controleInternoNormas{LayoutSpec{
    .exporter = u"CONTROLE_INTERNO_NORMAS"_s,
    .fields = {
        formatted(str(u"CIN_Codigo"_s, 10), u"S"_s, 10,
                  [](const RowView &row) { return QVariant(u"SCI-"_s + padded(row.src(u"CIN_CODIGO"_s), 6)); }),
        intVia(u"CIN_SistemaAdministrativo"_s, u"CIN_SISTEMAADMINISTRATIVO"_s, u"S"_s, 10),
        S(u"CIN_AssuntoNorma"_s, 255, u"CIN_ASSUNTONORMA"_s),
        formatted(str(u"CIN_NomeArqPDF"_s, 20), u"S"_s, 21, [](const RowView &row) {
            // The PDF name pads the same code to 5, not 6, giving "CIN_" + ano + mes + "_" + code
            // + ".PDF".
            return QVariant(documentName(u"CIN_"_s, row.state, padded(row.src(u"CIN_CODIGO"_s), 5)));
        }),
    },
    .query = normasQuery,
    .byEntity = true,
    .checks = {documentCheck(u"CIN_NomeArqPDF"_s, u"Controle Interno Normas n.º "_s, u"CIN_Codigo"_s)},
}};

const LayoutRegistrar controleInternoPlano{LayoutSpec{
    .exporter = u"CONTROLE_INTERNO_PLANO"_s,
    .fields = {
        intVia(u"CIP_SistemaAdministrativo"_s, u"CIN_SISTEMAADMINISTRATIVO"_s, u"S"_s, 10),
        S(u"CIP_MesReferencia"_s, 2, u"CIN_MESREFERENCIA"_s),
        V(u"CIP_PercentualConclusao"_s, 6, u"CIN_PERCENTUALCONCLUSAO"_s),
        formatted(str(u"CIP_NomeArqPDF"_s, 20), u"S"_s, 21, [](const RowView &row) {
            // The plan's file is named after its administrative system padded to 3, so there is
            // one file per system for each month and year.
            return QVariant(documentName(u"CIP_"_s, row.state, padded(row.src(u"CIN_SISTEMAADMINISTRATIVO"_s), 3)));
        }),
    },
    .query = [](const RunState &s) {
        // The same month/year rule applies: a non-monthly run reads the plan rows stored under
        // month "99".
        return u"SELECT A.EMPRESA, A.SADM AS CIN_SISTEMAADMINISTRATIVO, A.MES AS CIN_MESREFERENCIA, A.PERC AS CIN_PERCENTUALCONCLUSAO "
               "FROM XRBQJ_CIPLANO A WHERE "_s
             + monthAndYear(u"A.MES"_s, u"A.ANO"_s, s) + u" "_s;
    },
    .byEntity = true,
    .checks = {documentCheck(u"CIP_NomeArqPDF"_s, u"Controle Interno Plano n.º "_s, u"CIP_SistemaAdministrativo"_s)},
}};

const LayoutRegistrar controleInternoSci{LayoutSpec{
    .exporter = u"CONTROLE_INTERNO_SCI"_s,
    .fields = {
        S(u"CIS_Mes"_s, 2, u"CIN_MES"_s, 10),
        S(u"CIS_SCIImplantadoLei"_s, 1, u"CIN_SCIIMPLANTADOLEI"_s, 2),
        S(u"CIS_UCIOrgaoCentral"_s, 1, u"CIN_UCIORGAOCENTRAL"_s, 2),
        textLawField(u"LEI_Numero"_s, u"Lei_Numero"_s, u"AnoLei"_s),
    },
    .query = [](const RunState &s) {
        // The law is selected as text with its year taken from dtlei, and passes through
        // textLawField before lawCheck examines the resulting field.
        return u"SELECT A.EMPRESA, A.MES AS CIN_MES, SUBSTRING(A.implantado FROM 1 FOR 1) AS CIN_SCIIMPLANTADOLEI, A.ORGAO AS "
               "CIN_UCIORGAOCENTRAL, A.lei AS LEI_NUMERO, EXTRACT(YEAR FROM A.dtlei) AS ANOLEI FROM XRBQJ_SCI A WHERE "_s
             + monthAndYear(u"A.mes"_s, u"A.ANO"_s, s);
    },
    .byEntity = true,
    .checks = {lawCheck(LawScope::RowEntity)},
}};

// ---- Responsible persons. Their tables have no entity: every entity's
// rows go. A person goes in the month of one of their periods of activity;
// debts by the balance's date, asset declarations by their period's date.
QList<LayoutField> periodFields()
{
    // These five fields lead every period, debt and asset row in this order. Their source names
    // are the aliases that kPeriodColumns selects.
    return {
        S(u"PESS_Matricula"_s, 10, u"PESS_MATRICULA"_s),
        S(u"TRESP_Codigo"_s, 2, u"TRESP_Codigo"_s),
        S(u"RESPPA_Tipo"_s, 1, u"RESPPA_TIPO"_s),
        D(u"RESPPA_Data"_s, u"RESPPA_DATA"_s),
        S(u"ORG_Codigo"_s, 2, u"ORG_Codigo"_s),
    };
}

// The period fields come first, matching the SELECTs that place kPeriodColumns before the layout's
// own columns.
QList<LayoutField> withPeriod(QList<LayoutField> fields)
{
    return periodFields() + fields;
}

// The alias B must be the activity table XRBQJ_RESPATIV in every query using this text. The
// trailing comma and space let the caller's own columns follow directly.
const QString kPeriodColumns = u"B.PESS_MATRICULA, B.TIPO_RESP AS TRESP_CODIGO, B.TIPO_ATIV AS RESPPA_TIPO, B.DATA_REF AS RESPPA_DATA, "
                               "B.ORG_CODIGO, "_s;

// A person goes in when any of their activity periods has DATA_REF in the month. Because the IN
// subquery is used, someone with several such periods is sent only once.
const LayoutRegistrar responsavel{LayoutSpec{
    .exporter = u"RESPONSAVEL"_s,
    .fields = {
        S(u"PESS_Matricula"_s, 10, u"PESS_MATRICULA"_s),
        S(u"RESP_RG"_s, 20, u"RESP_RG"_s),
        S(u"RESP_Casado"_s, 1, u"RESP_CASADO"_s),
        S(u"RESP_ConjugeNome"_s, 60, u"RESP_CONJUGUENOME"_s),
        S(u"RESP_ConjugeCPF"_s, 14, u"RESP_CONJUGUECPF"_s),
        S(u"RESP_NomePai"_s, 60, u"RESP_NOMEPAI"_s),
        S(u"RESP_NomeMae"_s, 60, u"RESP_NOMEMAE"_s),
        S(u"RESP_Endereco"_s, 50, u"RESP_ENDERECO"_s),
        S(u"RESP_Complemento"_s, 20, u"RESP_COMPLEMENTO"_s),
        S(u"RESP_Bairro"_s, 30, u"RESP_BAIRRO"_s),
        S(u"RESP_CEP"_s, 9, u"RESP_CEP"_s),
        S(u"RESP_Fone"_s, 20, u"RESP_FONE"_s),
        S(u"RESP_CelFone"_s, 20, u"RESP_CELFONE"_s),
        S(u"RESP_Email"_s, 70, u"RESP_EMAIL"_s),
    },
    .query = [](const RunState &s) {
        // Only the matrícula is shared with the activity table. Name and CPF are not selected
        // here, and neither is empresa, since byEntity is false.
        return u"SELECT A.PESS_MATRICULA, A.RG AS RESP_RG, A.CASADO AS RESP_CASADO, A.CONJUGUE AS RESP_CONJUGUENOME, A.CPFCONJUGUE AS "
               "RESP_CONJUGUECPF, A.NOMEPAI AS RESP_NOMEPAI, A.NOMEMAE AS RESP_NOMEMAE, A.ENDERECO AS RESP_ENDERECO, A.COMPLEMENTO AS "
               "RESP_COMPLEMENTO, A.BAIRRO AS RESP_BAIRRO, A.CEP AS RESP_CEP, A.FONE AS RESP_FONE, A.CELULAR AS RESP_CELFONE, A.EMAIL AS "
               "RESP_EMAIL FROM XRBQJ_RESP A WHERE A.PESS_MATRICULA IN (SELECT Z.PESS_MATRICULA FROM XRBQJ_RESPATIV Z WHERE "_s
             + inMonth(u"Z.DATA_REF"_s, s) + u")"_s;
    },
    .byEntity = false,
}};

const LayoutRegistrar responsavelPeriodoAtividade{LayoutSpec{
    .exporter = u"RESPONSAVEL_PERIODO_ATIVIDADE"_s,
    .fields = withPeriod({S(u"RESPPA_OrdenadorDespesa"_s, 1, u"RESPPA_ORDENADORDESPESA"_s)}),
    .query = [](const RunState &s) {
        // The activity table is the main table here, so its columns are selected directly from A
        // with the same aliases kPeriodColumns uses.
        return u"SELECT A.PESS_MATRICULA, A.TIPO_RESP AS TRESP_CODIGO, A.TIPO_ATIV AS RESPPA_TIPO, A.DATA_REF AS RESPPA_DATA, A.ORG_CODIGO, "
               "A.ORDENADOR AS RESPPA_ORDENADORDESPESA FROM XRBQJ_RESPATIV A WHERE "_s
             + inMonth(u"A.DATA_REF"_s, s);
    },
    .byEntity = false,
}};

const LayoutRegistrar responsavelSaldoDivida{LayoutSpec{
    .exporter = u"RESPONSAVEL_SALDO_DIVIDA"_s,
    .fields = withPeriod({
        intVia(u"RSD_NumSequencial"_s, u"RSD_NUMSEQUENCIAL"_s, u"I"_s, 0),
        D(u"RSD_DataSaldo"_s, u"RSD_DATASALDO"_s),
        S(u"RSD_DescricaoOrigemDivida"_s, 256, u"RSD_DESCRICAOORIGEMDIVIDA"_s),
        V(u"RSD_Valor"_s, 17, u"RSD_VALOR"_s),
    }),
    .query = [](const RunState &s) {
        // Debts are chosen by their balance date, not by the period's date. The inner join leaves
        // out any debt whose CODATIV matches no activity period.
        return u"SELECT "_s + kPeriodColumns
             + u"A.CODIGO AS RSD_NUMSEQUENCIAL, A.DATASALDO AS RSD_DATASALDO, A.ORIGEM_DIVIDA AS RSD_DESCRICAOORIGEMDIVIDA, A.VALOR AS RSD_VALOR "
               "FROM XRBQJ_RESPDIV A INNER JOIN XRBQJ_RESPATIV B ON B.CODIGO = A.CODATIV WHERE "_s
             + inMonth(u"A.DATASALDO"_s, s);
    },
    .byEntity = false,
}};

const LayoutRegistrar responsavelDeclaracaoBem{LayoutSpec{
    .exporter = u"RESPONSAVEL_DECLARACAO_BEM"_s,
    .fields = withPeriod({
        intVia(u"RDB_NumSequencial"_s, u"RSD_NUMSEQUENCIAL"_s, u"I"_s, 0),
        D(u"RDB_DataDeclaracao"_s, u"RDB_DATADECLARACAO"_s),
        intVia(u"BEM_Codigo"_s, u"BEM_CODIGO"_s, u"I"_s, 0),
        S(u"RDB_ComplementoBem"_s, 256, u"RDB_COMPLEMENTOBEM"_s),
        S(u"RDB_NumRegistroCartorio"_s, 20, u"RDB_NUMREGISTROCARTORIO"_s),
        S(u"RDB_Cartorio"_s, 50, u"RDB_CARTORIO"_s),
        S(u"RDB_EnderecoCartorio"_s, 80, u"RDB_ENDERECOCARTORIO"_s),
        D(u"RDB_DataAquisicao"_s, u"RDB_DATAAQUISICAO"_s),
        S(u"CG_Identificacao"_s, 20, u"CG_IDENTIFICACAO"_s),
        V(u"RDB_Valor"_s, 17, u"RDB_VALOR"_s),
    }),
    .query = [](const RunState &s) {
        // Assets are chosen by their period's DATA_REF, not by the declaration date. The join with
        // DESFOR on CODIF supplies CG_IDENTIFICACAO from INSMF, so an asset with no matching
        // DESFOR row is left out. A.CODIGO is aliased RSD_NUMSEQUENCIAL, the name the
        // RDB_NumSequencial field reads.
        return u"SELECT "_s + kPeriodColumns
             + u"A.CODIGO AS RSD_NUMSEQUENCIAL,A.DATA_DECL AS RDB_DATADECLARACAO, A.TIPO_BEM AS BEM_CODIGO, A.COMPL_BEM AS RDB_COMPLEMENTOBEM, "
               "A.REG_CARTORIO AS RDB_NUMREGISTROCARTORIO, A.CARTORIO AS RDB_CARTORIO, A.ENDERECO AS RDB_ENDERECOCARTORIO, A.DTAQUISICAO AS "
               "RDB_DATAAQUISICAO, C.INSMF AS CG_IDENTIFICACAO, A.VALOR AS RDB_VALOR FROM XRBQJ_RESPBEM A INNER JOIN XRBQJ_RESPATIV B ON "
               "B.CODIGO = A.CODATIV INNER JOIN DESFOR C ON C.CODIF = A.CODIF WHERE "_s
             + inMonth(u"B.DATA_REF"_s, s);
    },
    .byEntity = false,
}};

} // namespace
} // namespace xrbqj::generator
