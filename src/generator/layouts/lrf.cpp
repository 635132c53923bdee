// Fiscal-responsibility layouts: public hearings and publications of the
// fiscal reports, the bimonthly revenue targets and the monthly disbursement
// schedule of the budget, impact estimates of new expenses, and the annexes
// of the budget-guidelines law (fiscal targets, revenue waivers and their
// compensation, contingent liabilities). Each layout is a self-contained
// declaration that registers itself.

#include "core/database.h"
#include "core/dwaxini.h"
#include "core/errors.h"
#include "core/formatter.h"
#include "core/norvaref.h"
#include "core/packetreader.h"
#include "generator/frame.h"
#include "generator/layoutregistry.h"
#include "generator/layouts/layoutkit.h"

#include <QSqlQuery>

#include <optional>

namespace xrbqj::generator {
namespace {

using namespace Qt::Literals::StringLiterals;
using namespace kit;

// The entity's PDF of a document lies in the delivery's output folder; on a
// case-sensitive system "lapub_...pdf" counts too.
bool pdfPresent(const RunState &s, const QString &name)
{
    return !findFileCaseInsensitive(s.outputFolder(), name).isEmpty();
}

// ---- LRF_AUDIENCIA_PUBLICA: the month's public hearings of the entities of
// type 1 or 2, each with the text of its minutes expected beside the file.
SqlText audienciaQuery(const RunState &s)
{
    return u"SELECT A.EMPRESA, A.lrfap_data, A.lrfap_exercicio, A.lrfap_quadrimestre, "
           "'LRFAUD'||A.lrfap_exercicio||A.lrfap_quadrimestre||'.PDF' AS LRFAP_NOMEARQTEXTO FROM xrbqj_lrf_audiencia A "
           "INNER JOIN TABEMPRESA B ON B.EMPRESA = A.EMPRESA WHERE "_s
         + inMonth(u"A.lrfap_data"_s, s) + u" AND B.TIPO IN (1,2)"_s;
}

const LayoutRegistrar audienciaPublica{LayoutSpec{
    .exporter = u"LRF_AUDIENCIA_PUBLICA"_s,
    .log = u"LRF_Audiencia_Publica"_s,
    .fields = {
        S(u"LRFAP_Data"_s, 10, u"LRFAP_DATA"_s),
        S(u"LRFAP_Exercicio"_s, 4, u"LRFAP_EXERCICIO"_s),
        S(u"LRFAP_Quadrimestre"_s, 1, u"LRFAP_QUADRIMESTRE"_s),
        formatted(str(u"LRFAP_NomeArqPDF"_s, 22), u"S"_s, 22, [](const RowView &row) {
            return QVariant(u"LAPUB_"_s + row.state.ano + row.state.mes + u'_'
                            + QString::number(row.recordNumber).rightJustified(5, u'0') + u".PDF"_s);
        }),
    },
    .query = audienciaQuery,
    .byEntity = true,
    .checks = {[](const RowView &row) -> QList<LogEntry> {
        const QString name = row.text(u"LRFAP_NomeArqPDF"_s);
        if (pdfPresent(row.state, name))
            return {};
        return {LogEntry{u"Data "_s + row.text(u"LRFAP_Data"_s) + u" Exercicio "_s + row.text(u"LRFAP_Exercicio"_s)
                             + u" Quadrimestre"_s + row.text(u"LRFAP_Quadrimestre"_s),
                         u"Indicativo: Arquivo "_s + name + u" não encontrado"_s, true}};
    }},
}};

// ---- LRF_PUBLICACAO_ANEXOS: the month's publications of the fiscal reports.
SqlText anexosQuery(const RunState &s)
{
    return u"SELECT A.EMPRESA, a.lrfpa_exercicio, case when a.lrfpa_tipo = 'RREO' then '1' else '2' end as lrfpa_tipo, "
           "a.lrfpa_periodo, case when a.lrfpa_periodicidade = 'Quadrimestral' then '1' else '2' end as lrfpa_periodicidade, "
           "a.lrfpa_data, a.lrfpa_veiccomunicacao FROM xrbqj_lrf_anexos A INNER JOIN TABEMPRESA B ON B.EMPRESA = A.EMPRESA WHERE "_s
         + inMonth(u"A.lrfpa_data"_s, s) + u" AND B.TIPO IN (1,2)"_s;
}

const LayoutRegistrar publicacaoAnexos{LayoutSpec{
    .exporter = u"LRF_PUBLICACAO_ANEXOS"_s,
    .fields = {
        S(u"LRFPA_Exercicio"_s, 4, u"LRFPA_EXERCICIO"_s),
        S(u"LRFPA_Tipo"_s, 1, u"LRFPA_TIPO"_s),
        S(u"LRFPA_Periodo"_s, 1, u"LRFPA_PERIODO"_s),
        S(u"LRFPA_Periodicidade"_s, 1, u"LRFPA_PERIODICIDADE"_s),
        D(u"LRFPA_Data"_s, u"LRFPA_DATA"_s),
        S(u"LRFPA_VeicComunicacao"_s, 255, u"LRFPA_VEICCOMUNICACAO"_s),
    },
    .query = anexosQuery,
    .byEntity = true,
}};

// ---- LRF_META_ARRECADACAO: the revenue forecast of the entity's revenues
// summed per bimester at every level of the revenue code (January only).
struct CodeLevel
{
    int length;
    QString test;
};

const QList<CodeLevel> &codeLevels()
{
    static const QList<CodeLevel> levels{
        {1, QString()},
        {2, u"AND SUBSTRING(A.CODRE FROM 2 FOR 1) <> '0'"_s},
        {3, u"AND SUBSTRING(A.CODRE FROM 3 FOR 1) <> '0'"_s},
        {4, u"AND SUBSTRING(A.CODRE FROM 4 FOR 1) <> '0'"_s},
        {7, u"AND SUBSTRING(A.CODRE FROM 6 FOR 2) <> '00'"_s},
        {10, u"AND SUBSTRING(A.CODRE FROM 9 FOR 2) <> '00'"_s},
        {13, u"AND SUBSTRING(A.CODRE FROM 12 FOR 2) <> '00'"_s},
    };
    return levels;
}

SqlText metaArrecadacaoQuery(const RunState &s)
{
    if (s.kind != Kind::Mensal || s.mes != u"01"_s)
        return {};
    static const char *const months[6][2] = {{"VJANEIRO", "VFEVEREIRO"}, {"VMARCO", "VABRIL"},       {"VMAIO", "VJUNHO"},
                                             {"VJULHO", "VAGOSTO"},      {"VSETEMBRO", "VOUTUBRO"}, {"VNOVEMBRO", "VDEZEMBRO"}};
    const QString entidade = s.entidade.trimmed().isEmpty() ? u"0"_s : s.entidade.trimmed();
    SqlText q;
    for (const CodeLevel &level : codeLevels()) {
        for (int b = 0; b < 6; ++b) {
            if (!q.isEmpty())
                q += u" UNION ALL "_s;
            q += u"SELECT SUBSTRING(A.CODRE FROM 1 FOR %1) AS ESPRC_CODIGO, '00' AS MES, '%2' AS BIMESTRE, "
                 "SUM(COALESCE(A.%3, 0) + COALESCE(A.%4, 0)) AS VALOR FROM PREREC A WHERE NOT A.CODRE LIKE '9999%' %5 "
                 "AND A.CODRE IN (SELECT F.CODRE FROM RECORC F WHERE F.EMPRESA = "_s.arg(level.length)
                     .arg(b + 1, 2, 10, QLatin1Char('0'))
                     .arg(QLatin1String(months[b][0]), QLatin1String(months[b][1]), level.test)
               + bind(entidade.toInt()) + u") GROUP BY 1"_s;
        }
    }
    return q;
}

// A code prefix as the court writes a revenue target: its digits padded with
// zeros to ten, as d.d.d.d.dd.dd.dd ("1112" is 1.1.1.2.00.00.00). Longer
// codes keep their first ten digits.
QString revenueTarget(const QString &prefix)
{
    QString d = prefix;
    d.remove(u'.');
    d = d.trimmed().leftJustified(10, u'0', true);
    return d.mid(0, 1) + u'.' + d.mid(1, 1) + u'.' + d.mid(2, 1) + u'.' + d.mid(3, 1) + u'.' + d.mid(4, 2) + u'.' + d.mid(6, 2) + u'.'
         + d.mid(8, 2);
}

const LayoutRegistrar metaArrecadacao{LayoutSpec{
    .exporter = u"LRF_META_ARRECADACAO"_s,
    .fields = {
        formatted(str(u"ESPRC_Codigo"_s, 16), u"S"_s, 16,
                  [](const RowView &row) { return QVariant(revenueTarget(row.srcText(u"ESPRC_CODIGO"_s))); }),
        S(u"PVRC_MesReferencia"_s, 2, u"MES"_s),
        intVia(u"LRFMA_BimestreReferencia"_s, u"BIMESTRE"_s, u"I"_s, 0),
        V(u"LRFMA_Valor"_s, 17, u"VALOR"_s),
    },
    .query = metaArrecadacaoQuery,
    .byEntity = false, // the entity is inside the query
}};

// ---- LRF_CRONOGRAMA_DESEMBOLSO: every appropriation of the budget spread
// over the twelve months (January only). The division by twelve is made in
// the database at two decimals; December takes the remainder, so the twelve
// values add up to the appropriation.
SqlText cronogramaQuery(const RunState &s)
{
    const bool january = s.kind == Kind::Mensal && s.mes == u"01"_s;
    return {u"SELECT A.EMPRESA, A.ORGAO AS ORG_CODIGO, '0'||A.UNIDADE AS UNOR_CODIGO, A.FUNCAO AS FN_CODIGO, A.SUBFUNCAO AS SFN_CODIGO, "
            "A.PROGRAMA AS PRG_CODIGO, '0'||A.PROJATIV AS PRAT_NUMERO, A.CATEGORIA AS CTEC_CODIGO, A.GRUPO AS NDESP_CODIGO, "
            "A.MODALIDADE AS MDAP_CODIGO, A.ELEMENTO AS ELDE_CODIGO, A.DESDOBRO AS SELDE_CODIGO, "
            "SUM(CAST(A.DOTAC AS NUMERIC(14,2))) AS DOT_VALORORCADO, CAST(SUM(CAST(A.DOTAC AS NUMERIC(14,2))) / 12 AS NUMERIC(14,2)) "
            "AS VALOR_MENSAL, ((SUM(CAST(A.DOTAC AS NUMERIC(14,2))) - ((CAST(SUM(CAST(A.DOTAC AS NUMERIC(14,2))) / 12 AS NUMERIC(14,2))) "
            "* 12)) + CAST(SUM(CAST(A.DOTAC AS NUMERIC(14,2))) / 12 AS NUMERIC(14,2))) AS VALOR_DEZEMBRO FROM DESORC A "_s
                + (january ? QString() : u" WHERE FICHA = -1 "_s)
                + u"GROUP BY A.EMPRESA, A.ORGAO, A.UNIDADE, A.FUNCAO, A.SUBFUNCAO, A.PROGRAMA, "
                  "A.PROJATIV, A.CATEGORIA, A.GRUPO, A.MODALIDADE, A.ELEMENTO, A.DESDOBRO "_s,
            {}};
}

struct Classification
{
    const char16_t *field;
    const char16_t *column;
    int size;
};

constexpr Classification kClassification[] = {
    {u"ORG_Codigo", u"ORG_CODIGO", 2},   {u"UNOR_Codigo", u"UNOR_CODIGO", 3}, {u"FN_Codigo", u"FN_CODIGO", 2},
    {u"SFN_Codigo", u"SFN_CODIGO", 3},   {u"PRG_Codigo", u"PRG_CODIGO", 4},   {u"PRAT_Numero", u"PRAT_NUMERO", 5},
    {u"CTEC_Codigo", u"CTEC_CODIGO", 1}, {u"NDESP_Codigo", u"NDESP_CODIGO", 1}, {u"MDAP_Codigo", u"MDAP_CODIGO", 2},
    {u"ELDE_Codigo", u"ELDE_CODIGO", 2}, {u"SELDE_Codigo", u"SELDE_CODIGO", 2},
};

void produceCronograma(LayoutRows &rows)
{
    Frame &frame = rows.frame();
    const SourceTable &src = frame.sql(cronogramaQuery(rows.state()), true);
    rows.expect(src.rowCount() * 12);
    for (int r = 0; r < src.rowCount(); ++r) {
        for (int month = 1; month <= 12; ++month) {
            rows.append();
            for (const Classification &c : kClassification)
                rows.set(QString::fromUtf16(c.field), FormataCampo(u"S"_s, src.value(r, QString::fromUtf16(c.column)), c.size));
            rows.set(u"LRFCD_MesReferencia"_s, QString::number(month).rightJustified(2, u'0'));
            rows.set(u"LRFCD_Valor"_s,
                     FormataCampo(u"V"_s, src.value(r, month == 12 ? u"VALOR_DEZEMBRO"_s : u"VALOR_MENSAL"_s), 2));
            if (!rows.post())
                return;
        }
    }
}

QList<LayoutField> cronogramaFields()
{
    QList<LayoutField> out;
    for (const Classification &c : kClassification)
        out << Unfilled(str(QString::fromUtf16(c.field), c.size));
    out << Unfilled(str(u"LRFCD_MesReferencia"_s, 2)) << Unfilled(str(u"LRFCD_Valor"_s, 17));
    return out;
}

const LayoutRegistrar cronogramaDesembolso{LayoutSpec{
    .exporter = u"LRF_CRONOGRAMA_DESEMBOLSO"_s,
    .fields = cronogramaFields(),
    .produce = produceCronograma, // twelve records per appropriation
    .listQueries = [](const RunState &s) { return QList<SqlText>{cronogramaQuery(s)}; },
}};

// ---- LRF_ESTIMATIVA_IMPACTO: impact estimates dated before the year
// (Orçamento) or in the month; the text of each is expected as a PDF.
SqlText estimativaQuery(const RunState &s)
{
    const QString head = u"SELECT A.CODIGO, A.data, A.entidade AS EMPRESA, A.tipo, A.declaracao, A.ato FROM xrbqj_lrf_estimativa A WHERE "_s;
    if (s.kind == Kind::Orcamento)
        return {head + yearIs(u"A.DATA"_s, u"<"_s), {}};
    return head + inMonth(u"A.DATA"_s, s);
}

const LayoutRegistrar estimativaImpacto{LayoutSpec{
    .exporter = u"LRF_ESTIMATIVA_IMPACTO"_s,
    .log = u"LRF_ESTIMATIVA_IMPACTO"_s,
    .fields = {
        intVia(u"LRFEI_NumSequencial"_s, u"CODIGO"_s, u"I"_s, 10),
        D(u"LRFEI_Data"_s, u"DATA"_s),
        intVia(u"TIMPLRF_Codigo"_s, u"TIPO"_s, u"I"_s, 10),
        S(u"LRFEI_ExisteDeclaracao"_s, 1, u"DECLARACAO"_s),
        Computed(str(u"LRFEI_NomeArqPDF"_s, 22), [](const RowView &row) {
            return QVariant(u"LRFEI_"_s + row.srcText(u"CODIGO"_s) + u'_' + row.state.mes + u'_' + row.state.ano + u".PDF"_s);
        }),
        S(u"LRFEI_Ato"_s, 255, u"ATO"_s),
    },
    .query = estimativaQuery,
    .byEntity = true,
    .checks = {[](const RowView &row) -> QList<LogEntry> {
        // Every estimate asks for its text, present or not.
        const QString name = u"LRFEI_"_s + row.srcText(u"CODIGO"_s) + u'_' + row.state.mes + u'_' + row.state.ano + u".PDF"_s;
        return {LogEntry{QString(), u"Indicativo: Crie ou altere Arquivo "_s + name + u" confome solicitado pelo Norva"_s, true}};
    }},
}};

// ---- The budget-guidelines annexes: the law of the guidelines, and the
// files the accounting system's guidelines module leaves in the year's folder.

// The guidelines law as the files write a law: five digits, "/", the year.
// No law gives five zeros and a slash; a number that is not a whole number
// stops the run.
QString ldoLaw(Frame &frame)
{
    return frame.runMemo<QString>(u"lrf.leiLdo"_s, [&frame] {
        QSqlQuery q = frame.database().query(
            u"SELECT LEI, EXTRACT(YEAR FROM DTLEI) AS ANOLEI FROM PPA_CADASTRO WHERE MODULO = 'LDO' AND TIPO_LANC = 'NV'"_s);
        if (!q.next())
            return u"00000/"_s;
        const QString lei = q.value(0).toString().trimmed();
        bool ok = true;
        const qlonglong number = lei.isEmpty() ? 0 : lei.toLongLong(&ok);
        if (!ok)
            throw ConversionError(u"'"_s + lei + u"' não é um número inteiro válido"_s);
        return QString::number(number).rightJustified(5, u'0') + u'/' + (q.value(1).isNull() ? QString() : q.value(1).toString());
    });
}

// A file of the year's data folder ("D" of the accounting system's settings),
// found without regard to case; nothing when it is not there.
std::optional<PacketTable> guidelinesFile(const QString &name)
{
    const QString folder = toLocalPath(DwaxIni().RetornaCaminho(u"D"_s));
    if (folder.isEmpty())
        return std::nullopt;
    const QString path = findFileCaseInsensitive(folder, name);
    if (path.isEmpty())
        return std::nullopt;
    return readPacket(path);
}

QString amount(const PacketTable &table, int row, const QString &column)
{
    return FormataCampo(u"V"_s, row < 0 ? QVariant() : table.value(row, column), 2);
}

// LDO_AMF_META_FISCAL: the fiscal targets the guidelines module computed,
// copied line by line. Fields: the law, the target (TMF 1-5: the lines COD
// 1, 3, 5, 6, 8 of the files), the kind of value (TVMF 1-6: current and
// constant values of the three years of LDOMETAS.XML; 7-9: the three years
// compared in LDOCOMPARA.XML) and the value. Always 45 records; a missing
// file or line gives 0.00.
const QStringList kTargetLines{u"1"_s, u"3"_s, u"5"_s, u"6"_s, u"8"_s};

void produceMetaFiscal(LayoutRows &rows)
{
    const QString lei = ldoLaw(rows.frame());
    rows.expect(45);
    auto record = [&](int tmf, int tvmf, const QString &valor) {
        rows.append();
        rows.set(u"LEI_Numero"_s, lei);
        rows.set(u"TMF_Codigo"_s, tmf);
        rows.set(u"TVMF_Codigo"_s, tvmf);
        rows.set(u"LAMF_Valor"_s, valor);
        return rows.post();
    };
    const std::optional<PacketTable> metas = guidelinesFile(u"LDOMETAS.XML"_s);
    static const char *const metaColumns[6] = {"VCRRA", "VCSTA", "VCRRB", "VCSTB", "VCRRC", "VCSTC"};
    for (int year = 0; year < 3; ++year) {
        for (int tmf = 1; tmf <= 5; ++tmf) {
            const int line = metas ? metas->locate(u"COD"_s, kTargetLines.at(tmf - 1)) : -1;
            for (int k = 0; k < 2; ++k) {
                const int tvmf = year * 2 + k + 1;
                if (!record(tmf, tvmf, metas ? amount(*metas, line, QLatin1String(metaColumns[tvmf - 1])) : u"0.00"_s))
                    return;
            }
        }
    }
    const std::optional<PacketTable> compara = guidelinesFile(u"LDOCOMPARA.XML"_s);
    static const char *const comparaColumns[3] = {"VANO3", "VANO2", "VANO1"};
    for (int k = 0; k < 3; ++k) {
        for (int tmf = 1; tmf <= 5; ++tmf) {
            const int line = compara ? compara->locate(u"COD"_s, kTargetLines.at(tmf - 1)) : -1;
            if (!record(tmf, 7 + k, compara ? amount(*compara, line, QLatin1String(comparaColumns[k])) : u"0.00"_s))
                return;
        }
    }
}

const LayoutRegistrar metaFiscal{LayoutSpec{
    .exporter = u"LDO_AMF_META_FISCAL"_s,
    .fields = {
        Unfilled(str(u"LEI_Numero"_s, 10)),
        Unfilled(i4(u"TMF_Codigo"_s)),
        Unfilled(i4(u"TVMF_Codigo"_s)),
        Unfilled(str(u"LAMF_Valor"_s, 17)),
    },
    .produce = produceMetaFiscal,
}};

// LDO_AMF_RENUNCIA_REC_AUMEN_DES and LDO_AMF_COMPENSACAO: the revenue
// waivers of LDORENUNCIA.XML (type 1) and their compensation, then one
// expense increase (type 2) the module has no source for.
const QString kSemInformacao = u"SEM INFORMAÇÃO"_s;

void produceRenuncia(LayoutRows &rows)
{
    const QString lei = ldoLaw(rows.frame());
    auto record = [&](int tipo, int sequencia, const QVariant &descricao, const QString &valor) {
        rows.append();
        rows.set(u"LEI_Numero"_s, lei);
        rows.set(u"LAMFRRAD_Tipo"_s, tipo);
        rows.set(u"LAMFRRAD_NumSequencial"_s, sequencia);
        rows.set(u"LAMFRRAD_Descricao"_s, FormataCampo(u"S"_s, descricao, 255));
        rows.set(u"LAMFRRAD_Valor"_s, valor);
        return rows.post();
    };
    const std::optional<PacketTable> renuncias = guidelinesFile(u"LDORENUNCIA.XML"_s);
    const int count = renuncias ? renuncias->rowCount() : 0;
    rows.expect(std::max(count, 1) + 1);
    for (int r = 0; r < count; ++r)
        if (!record(1, r + 1, renuncias->value(r, u"TRIBUTO"_s), amount(*renuncias, r, u"vano1"_s)))
            return;
    if (count == 0 && !record(1, 1, kSemInformacao, u"0.00"_s))
        return;
    record(2, 1, kSemInformacao, u"0.00"_s);
}

const LayoutRegistrar renunciaReceita{LayoutSpec{
    .exporter = u"LDO_AMF_RENUNCIA_REC_AUMEN_DES"_s,
    .fields = {
        Unfilled(str(u"LEI_Numero"_s, 10)),
        Unfilled(i4(u"LAMFRRAD_Tipo"_s)),
        Unfilled(i4(u"LAMFRRAD_NumSequencial"_s)),
        Unfilled(str(u"LAMFRRAD_Descricao"_s, 255)),
        Unfilled(str(u"LAMFRRAD_Valor"_s, 17)),
    },
    .produce = produceRenuncia,
}};

// The compensation of each waiver of the same file, numbered like the
// waiver it compensates; nothing when the file is missing or empty.
void produceCompensacao(LayoutRows &rows)
{
    const std::optional<PacketTable> renuncias = guidelinesFile(u"LDORENUNCIA.XML"_s);
    if (!renuncias)
        return;
    const QString lei = ldoLaw(rows.frame());
    rows.expect(renuncias->rowCount());
    for (int r = 0; r < renuncias->rowCount(); ++r) {
        rows.append();
        rows.set(u"LEI_Numero"_s, lei);
        rows.set(u"LAMFRRAD_Tipo"_s, 1);
        rows.set(u"LAMFRRAD_NumSequencial"_s, r + 1);
        rows.set(u"LAMFC_Descricao"_s, FormataCampo(u"S"_s, renuncias->value(r, u"TRIBUTO"_s), 255));
        rows.set(u"LAMFC_Valor"_s, amount(*renuncias, r, u"COMPE"_s));
        if (!rows.post())
            return;
    }
}

const LayoutRegistrar compensacao{LayoutSpec{
    .exporter = u"LDO_AMF_COMPENSACAO"_s,
    .fields = {
        Unfilled(str(u"LEI_Numero"_s, 10)),
        Unfilled(i4(u"LAMFRRAD_Tipo"_s)),
        Unfilled(i4(u"LAMFRRAD_NumSequencial"_s)),
        Unfilled(i4(u"LAMFC_NumSequencial"_s)),
        Unfilled(str(u"LAMFC_Descricao"_s, 255)),
        Unfilled(str(u"LAMFC_Valor"_s, 17)),
    },
    .produce = produceCompensacao,
}};

// ---- LDO_ARF_PASSIVO_RISCOS: the contingent liabilities entered in the
// module, all under the guidelines law (the row's own law is not sent).
const LayoutRegistrar passivoRiscos{LayoutSpec{
    .exporter = u"LDO_ARF_PASSIVO_RISCOS"_s,
    .fields = {
        Computed(str(u"LEI_Numero"_s, 10), [](const RowView &row) { return QVariant(ldoLaw(row.frame)); }),
        Computed(i4(u"TPC_Codigo"_s), [](const RowView &row) -> QVariant {
            if (row.srcText(u"TIPO"_s).trimmed().isEmpty())
                return {};
            return FormataCampo(u"I"_s, row.src(u"TIPO"_s), 10);
        }),
        V(u"LARFPR_Valor"_s, 17, u"VALOR"_s),
        S(u"LARFPR_DescricaoPassivo"_s, 255, u"PASSIVO"_s),
        S(u"LARFPR_DescricaoProvidencias"_s, 255, u"PROVIDENCIA"_s),
    },
    .query = fixedQuery(u"SELECT A.LEI, A.tipo, A.PASSIVO, A.VALOR, A.providencia FROM XRBQJ_LDORISCO A "_s),
    .byEntity = false,
}};

} // namespace
} // namespace xrbqj::generator
