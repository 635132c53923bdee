// Planning and budget-law layouts: laws and decrees, PPA, LDO, LOA,
// appropriations and their changes, credit authorisations, revenue forecast.
// Each layout is a self-contained declaration that registers itself.

#include "generator/layoutregistry.h"
#include "generator/layouts/layoutkit.h"

#include "core/database.h"
#include "core/errors.h"
#include "core/formatter.h"
#include "core/norvaref.h"
#include "generator/frame.h"

#include <QSqlQuery>

#include <cmath>

namespace xrbqj::generator {
namespace {

using namespace Qt::Literals::StringLiterals;
using namespace kit;

// ---- LOA: the budget law, its percentages and its law number.
const LayoutRegistrar loa{LayoutSpec{
    .exporter = u"LOA"_s,
    .table = u"LOA"_s,
    .fields = {
        S(u"LOA_AnoExercicio"_s, 4, u"LOA_AnoExercicio"_s, 4),
        V(u"LOA_PercARO"_s, 6, u"LOA_PERCARO"_s, 2),
        V(u"LOA_PercCredSup"_s, 6, u"LOA_PERCCREDSUP"_s, 2),
        lawField(u"LEI_Numero"_s, u"Lei_Numero"_s, u"AnoLei"_s, false),
    },
    .query = fixedQuery(u"SELECT "_s + kExercicio
                        + u" AS LOA_ANOEXERCICIO, 0 AS LOA_PERCARO, A.PERCE AS LOA_PERCCREDSUP, "
                          "A.LEI AS LEI_NUMERO, EXTRACT(YEAR FROM A.DTLEI) AS ANOLEI FROM PARAMORC A"_s),
    .byEntity = false,
    .checks = {lawCheck(LawScope::AnyEntity)},
}};

// The text of a law or decree lies as a PDF in the kind's output folder:
// "LEI_" or "DECR_", year, month, "_", the record number in five digits.
QString pdfName(const QString &prefix, const RowView &row)
{
    // The name is the prefix, the run's year and month, an underscore, the record number padded to
    // five digits and ".PDF": record 7 ends in "_00007.PDF". With a four-digit year and a
    // two-digit month, "LEI_" gives 20 characters and "DECR_" 21, the widths the two fields
    // declare.
    return prefix + row.state.ano + row.state.mes + u'_' + QString::number(row.recordNumber).rightJustified(5, u'0') + u".PDF"_s;
}

// Only tells whether a file of that name exists in the run's output folder; nothing is opened or
// read. The LEI and DECRETO checks call it with the name already written to the row's PDF field.
bool pdfPresent(const RunState &s, const QString &name)
{
    // The user copies these files in; on a case-sensitive system "lei_...pdf" counts too.
    return !findFileCaseInsensitive(s.outputFolder(), name).isEmpty();
}

// ---- LEI: the entity's laws. Carga Inicial sends the laws of earlier years
// except budget laws, Orçamento the budget laws of earlier years, Mensal the
// laws approved in the month.
SqlText leiQuery(const RunState &s)
{
    // The approval date is sent only for laws whose sphere starts with '3'; for other spheres the
    // column is NULL. LEI_ALTERA becomes 'S' or 'N', so a NULL or any other flag counts as 'N'.
    SqlText q{u"SELECT A.EMPRESA, A.LEI_NUMERO, EXTRACT(YEAR FROM A.DATAAPROVACAO) AS ANOLEI, SUBSTRING(A.ESFERA FROM 1 FOR 1) AS LEI_ESFERAORIGEM, "
              "SUBSTRING(A.NATUREZA FROM 1 FOR 2) AS LEI_NATUREZA, CASE WHEN SUBSTRING(A.ESFERA FROM 1 FOR 1) = '3' THEN A.DATAAPROVACAO END "
              "AS LEI_DATAAPROVACAO, CASE WHEN A.LEI_ALTERA = 'S' THEN 'S' ELSE 'N' END AS LEI_ALTERA, A.LEI_DATAPUBLICACAO, "
              "A.LEI_VEICCOMUNICACAO FROM XRBQJ_LEI A WHERE "_s,
              {}};
    // The first character of NATUREZA tells budget laws ('5') from the rest. Carga Inicial and
    // Orçamento compare with the exercise year in SQL and bind nothing. Every other kind, Mensal
    // included, takes the month piece, which binds the run's month.
    switch (s.kind) {
    case Kind::CargaInicial:
        q += yearIs(u"A.DATAAPROVACAO"_s, u"<"_s) + u" AND SUBSTRING(A.NATUREZA FROM 1 FOR 1) <> '5'"_s;
        break;
    case Kind::Orcamento:
        q += yearIs(u"A.DATAAPROVACAO"_s, u"<"_s) + u" AND SUBSTRING(A.NATUREZA FROM 1 FOR 1) = '5'"_s;
        break;
    default:
        q += inMonth(u"A.DATAAPROVACAO"_s, s);
        break;
    }
    return q;
}

// The law number goes through lawField with its cut left at the default, unlike LOA and PPA, which
// pass false.
const LayoutRegistrar lei{LayoutSpec{
    .exporter = u"LEI"_s,
    .fields = {
        lawField(u"LEI_Numero"_s, u"lei_numero"_s, u"anolei"_s),
        S(u"LEI_EsferaOrigem"_s, 1, u"LEI_ESFERAORIGEM"_s),
        Computed(i4(u"LEI_Natureza"_s), [](const RowView &row) {
            // The hyphen is removed before the two-character formatting, so a NATUREZA that starts
            // with "5-" is written as "5".
            return QVariant(FormataCampo(u"S"_s, row.srcText(u"LEI_NATUREZA"_s).remove(u'-'), 2));
        }),
        D(u"LEI_DataAprovacao"_s, u"LEI_DATAAPROVACAO"_s),
        S(u"LEI_Altera"_s, 1, u"LEI_ALTERA"_s),
        formatted(str(u"LEI_NomeArqPDF"_s, 20), u"S"_s, 21, [](const RowView &row) {
            // Only a law whose written sphere is "3" gets a PDF name. Any other law leaves the
            // field without a value, and the check below then skips it.
            return row.text(u"LEI_EsferaOrigem"_s) == u"3"_s ? QVariant(pdfName(u"LEI_"_s, row)) : QVariant();
        }),
        D(u"LEI_DataPublicacao"_s, u"LEI_DATAPUBLICACAO"_s),
        S(u"LEI_VeicComunicacao"_s, 255, u"LEI_VEICCOMUNICACAO"_s),
    },
    .query = leiQuery,
    .byEntity = true,
    .checks = {[](const RowView &row) -> QList<LogEntry> {
        // A municipal law's text is expected beside the file; its absence is
        // worth a notice, not an error.
        const QString name = row.text(u"LEI_NomeArqPDF"_s);
        // An empty name means the law is not of sphere 3, so no file is expected and nothing is
        // logged.
        if (name.isEmpty() || pdfPresent(row.state, name))
            return {};
        // The log row gives the full output path of the missing file and the law's written number,
        // with its first part left empty.
        return {LogEntry{QString(),
                         u"Arquivo "_s + row.state.outputPath(name) + u" referente a Lei n.º   "_s + row.text(u"LEI_Numero"_s)
                             + u" não encontrado"_s,
                         true}};
    }},
}};

// ---- LEI_ALTERADA: laws that change other laws.
SqlText leiAlteradaQuery(const RunState &s)
{
    // Row B is the law being changed. It is matched on number alone, and its approval year fills
    // ANOLEIALTERA. Because the join is inner, a law whose LEI_NUMEROALT matches no row of
    // XRBQJ_LEI gives no row.
    SqlText q{u"SELECT A.EMPRESA, A.LEI_NUMERO, EXTRACT(YEAR FROM A.DATAAPROVACAO) AS ANOLEI, A.LEI_NUMEROALT AS LEI_NUMEROALTERA, "
              "EXTRACT(YEAR FROM B.DATAAPROVACAO) AS ANOLEIALTERA, A.LEI_TIPOALTERA AS LEI_TIPO FROM XRBQJ_LEI A "
              "INNER JOIN XRBQJ_LEI B ON B.LEI_NUMERO = A.LEI_NUMEROALT WHERE "_s,
              {}};
    // Carga Inicial and Orçamento also require LEI_ALTERA = 'S' and split on the budget nature, as
    // LEI does. The monthly branch tests only the approval month, so in a month the inner join
    // alone limits the rows to laws whose LEI_NUMEROALT is found.
    switch (s.kind) {
    case Kind::CargaInicial:
        q += yearIs(u"A.DATAAPROVACAO"_s, u"<"_s) + u" AND A.LEI_ALTERA = 'S' AND SUBSTRING(A.NATUREZA FROM 1 FOR 1) <> '5'"_s;
        break;
    case Kind::Orcamento:
        q += yearIs(u"A.DATAAPROVACAO"_s, u"<"_s) + u" AND A.LEI_ALTERA = 'S' AND SUBSTRING(A.NATUREZA FROM 1 FOR 1) = '5'"_s;
        break;
    default:
        q += inMonth(u"A.DATAAPROVACAO"_s, s);
        break;
    }
    return q;
}

// The table and log names are given explicitly because they differ from the exporter name.
const LayoutRegistrar leiAlterada{LayoutSpec{
    .exporter = u"LEI_ALTERADA"_s,
    .table = u"Lei_Altera"_s,
    .log = u"Lei_Alterada"_s,
    .fields = {
        lawField(u"Lei_Numero"_s, u"lei_numero"_s, u"anolei"_s),
        lawField(u"Lei_NumeroAltera"_s, u"lei_numeroaltera"_s, u"anoleialtera"_s),
        S(u"Lei_Tipo"_s, 1, u"LEI_TIPO"_s),
    },
    .query = leiAlteradaQuery,
    // Every kind keeps to the entity's own laws, as LEI does.
    .byEntity = true,
}};

// ---- LEI_ALTERACAO_PCCS: the accounting system holds no career-plan laws;
// the file goes out empty when files without rows are asked for.
const LayoutRegistrar leiAlteracaoPccs{LayoutSpec{
    .exporter = u"LEI_ALTERACAO_PCCS"_s,
    .table = u"Lei_Alteracao_PCCS"_s,
    .fields = {
        Unfilled(str(u"Lei_Numero"_s, 10)),
        Unfilled(i4(u"LAPCCS_QtdeCargosRemuneracao"_s)),
        Unfilled(i4(u"LAPCCS_TipoReajusteRemuneracao"_s)),
        Unfilled(i4(u"LAPCCS_QtdeCargosNomenclatura"_s)),
        Unfilled(i4(u"LAPCCS_QtdeCargosExtintos"_s)),
        Unfilled(i4(u"LAPCCS_QtdeCargosCriados"_s)),
        Unfilled(i4(u"LAPCCS_QtdeCargosDiminuiVaga"_s)),
        Unfilled(i4(u"LAPCCS_QtdeCargosAumentaVaga"_s)),
    },
}};

// ---- DECRETO: decrees that opened credits, of earlier years (Carga
// Inicial) or of the month.
SqlText decretoQuery(const RunState &s)
{
    // Bound values follow the text they belong to. The monthly piece carries the month it binds,
    // and the other branch carries none.
    SqlText condition;
    // A monthly run filters with a WHERE clause on the decree's launch month. Any other kind has
    // no WHERE, so the "before the exercise year" test is appended to the ON of the inner DESDIS
    // join. For an inner join that filters the rows just as a WHERE would.
    if (s.kind == Kind::Mensal)
        condition = u"WHERE "_s + inMonth(u"A.DTLAN"_s, s) + u" "_s;
    else // joins the condition of the last join
        condition = SqlText{u"AND "_s + yearIs(u"A.DTLAN"_s, u"<"_s) + u" "_s, {}};
    // DISTINCT is needed because a decree that touches several DESALD lines or appropriations
    // would otherwise repeat. A decree without its own law takes the budget law and year from
    // PARAMORC. Ordering by launch date makes the record numbers, and so the PDF names, follow the
    // decree dates.
    return u"SELECT DISTINCT C.EMPRESA, A.DECRETO AS DECR_NUMERO, EXTRACT(YEAR FROM A.DTLAN) AS ANODECRETO, "
             "COALESCE(A.LEI, (SELECT PARAMORC.LEI FROM PARAMORC)) AS LEI_NUMERO, "
             "COALESCE(EXTRACT(YEAR FROM A.DTLEI),(SELECT EXTRACT(YEAR FROM PARAMORC.DTLEI) FROM PARAMORC)) AS ANOLEI, "
             "A.DTLAN AS DECR_DATA, A.DTLAN as DTPUBLICACAO, (SELECT PARAMORC.LOCAL_PUBLICACAO FROM PARAMORC) as LOCAL_PUBLICACAO "
             "FROM CADDECRETO A INNER JOIN DESALD B ON B.DECRETO = A.DECRETO INNER JOIN DESDIS C ON C.FICHA = B.FICHA "_s
         + condition + u" ORDER BY A.DTLAN ASCENDING"_s;
}

// The decree type and the altered-decree fields are declared but never filled, so they are always
// written without a value.
const LayoutRegistrar decreto{LayoutSpec{
    .exporter = u"DECRETO"_s,
    .fields = {
        lawField(u"DECR_Numero"_s, u"DECR_Numero"_s, u"AnoDecreto"_s),
        lawField(u"LEI_Numero"_s, u"Lei_Numero"_s, u"AnoLei"_s),
        D(u"DECR_Data"_s, u"DECR_Data"_s),
        Unfilled(str(u"DECR_Tipo"_s, 1)),
        formatted(str(u"DECR_NomeArqPDF"_s, 21), u"S"_s, 21, [](const RowView &row) { return QVariant(pdfName(u"DECR_"_s, row)); }),
        Unfilled(str(u"LEI_NumeroDecrAlterado"_s, 10)),
        Unfilled(str(u"DECR_NumeroAlterado"_s, 10)),
        D(u"DECR_DataPublicacao"_s, u"DTPUBLICACAO"_s),
        S(u"DECR_VeicComunicacao"_s, 255, u"LOCAL_PUBLICACAO"_s),
    },
    .query = decretoQuery,
    .byEntity = true,
    .checks = {
        [](const RowView &row) -> QList<LogEntry> {
            // Every decree gets a PDF name, so unlike LEI the name is never empty here. A missing
            // file is logged with the flag set to false, where the LEI check sets it to true.
            const QString name = row.text(u"DECR_NomeArqPDF"_s);
            if (pdfPresent(row.state, name))
                return {};
            return {LogEntry{QString(),
                             u"Arquivo "_s + row.state.outputPath(name) + u" referente ao Decreto  "_s + row.text(u"DECR_Numero"_s)
                                 + u" não encontrado"_s,
                             false}};
        },
        lawCheck(LawScope::RowEntity),
    },
}};

// ---- PPA: the plan's actions with their targets, one row per plan year
// (Orçamento); in a month the actions included by plan laws published up to
// the month's last day, without values.
SqlText ppaQuery(const RunState &s)
{
    // Outside Mensal the plan is sent once per plan year. Four SELECTs are joined with UNION ALL,
    // and the k-th one sums ANOk and METAk and names its exercise ANOINI + (k - 1).
    if (s.kind != Kind::Mensal) {
        QStringList years;
        for (int k = 1; k <= 4; ++k) {
            // For k = 3 the text is " + 2", so the exercise is CAST(C.ANOINI AS INTEGER) + 2. For
            // k = 1 it is empty, and the exercise is ANOINI itself.
            const QString plus = k == 1 ? QString() : u" + %1"_s.arg(k - 1);
            // The first arg fills %1, the year offset. The second then fills both %2 places with
            // k, so k = 3 sums A.ANO3 and A.META3.
            years << u"SELECT A.EMPRESA,A.FUNCAO AS FN_CODIGO, A.SUBFUNCAO AS SFN_CODIGO, B.PROGRAMA AS PRG_CODIGO, A.PROJATIV AS PRAT_NUMERO, "
                     "CAST(CAST(C.ANOINI AS INTEGER)%1 AS VARCHAR(4))  AS PPA_EXERCICIO, COALESCE(SUM(A.ANO%2),0) AS PPA_VALOR, "
                     "COALESCE(SUM(A.META%2),0) AS PPA_META, C.LEI AS LEI_NUMERO, EXTRACT(YEAR FROM C.DTLEI) AS ANOLEI "
                     "FROM PPA_ACOES A INNER JOIN PPA_PROGRAMA B ON B.CODPROG = A.CODPROG INNER JOIN PPA_CADASTRO C ON C.CODLEI = A.CODLEI "
                     "WHERE A.TIPO_LANC = 'NV' AND B.PPA = 'S' AND B.TIPO_LANC = 'NV' AND C.MODULO = 'PPA' AND C.TIPO_LANC = 'NV' "
                     "GROUP BY A.EMPRESA, A.FUNCAO, A.SUBFUNCAO, B.PROGRAMA, C.ANOINI, C.LEI, C.DTLEI, A.PROJATIV"_s.arg(plus)
                         .arg(k);
        }
        // Ordinals 1 to 4 are EMPRESA, FN_CODIGO, SFN_CODIGO and PRG_CODIGO. The ORDER BY applies
        // to the whole union, and it binds nothing.
        return {years.join(u" UNION ALL "_s) + u" ORDER BY 1,2,3,4 ASCENDING"_s, {}};
    }
    // The monthly query binds the last day of the month and keeps only actions with TIPO_LANC 'IN'
    // from plan laws dated up to that day. Because of that filter the CASE on TIPO_LANC <> 'NV'
    // always takes its first branch, so monthly rows carry 0 as value and target.
    return u"SELECT A.EMPRESA, A.FUNCAO AS FN_CODIGO, A.SUBFUNCAO AS SFN_CODIGO, B.PROGRAMA AS PRG_CODIGO, A.PROJATIV AS PRAT_NUMERO, "
            "EXTRACT(YEAR FROM C.DTLEI) AS PPA_EXERCICIO, CASE WHEN A.TIPO_LANC <> 'NV' THEN 0 ELSE "
            "COALESCE(SUM(A.ANO1) + SUM(A.ANO2) + SUM(A.ANO3) + SUM(A.ANO4),0) END AS PPA_VALOR, CASE WHEN A.TIPO_LANC <> 'NV' THEN 0 ELSE "
            "COALESCE(SUM(A.META1) + SUM(A.META2) + SUM(A.META3) + SUM(A.META4),0) END AS PPA_META, C.LEI AS LEI_NUMERO, "
            "EXTRACT(YEAR FROM C.DTLEI) AS ANOLEI FROM PPA_ACOES A INNER JOIN PPA_PROGRAMA B ON B.CODPROG = A.CODPROG "
            "INNER JOIN PPA_CADASTRO C ON C.CODLEI = A.CODLEI WHERE B.PPA = 'S' AND C.DTLEI <= "_s
         + bind(s.fimMes())
         + u" AND A.TIPO_LANC = 'IN' GROUP BY A.EMPRESA, A.FUNCAO, A.SUBFUNCAO, B.PROGRAMA, A.PROJATIV, C.ANOINI, C.LEI, C.DTLEI, "
           "A.TIPO_LANC ORDER BY 1,2,3,4 ASCENDING"_s;
}

// PRAT_NUMERO is written as "0" plus the source PRAT_Numero, so "1001" becomes "01001", the same
// as the '0'|| prefix in the DOTACAO query.
const LayoutRegistrar ppa{LayoutSpec{
    .exporter = u"PPA"_s,
    .table = u"PPA"_s,
    .fields = {
        S(u"FN_Codigo"_s, 2, u"FN_CODIGO"_s),
        S(u"SFN_Codigo"_s, 3, u"SFN_CODIGO"_s),
        S(u"PRG_Codigo"_s, 4, u"PRG_CODIGO"_s),
        S(u"PPA_Exercicio"_s, 4, u"PPA_Exercicio"_s),
        formatted(str(u"PRAT_NUMERO"_s, 5), u"S"_s, 5, [](const RowView &row) { return QVariant(u"0"_s + row.srcText(u"PRAT_Numero"_s)); }),
        V(u"PPA_ValorMetaFinanceira"_s, 17, u"PPA_VALOR"_s, 17),
        V(u"PPA_ValorMetaFisica"_s, 17, u"PPA_META"_s, 17),
        lawField(u"LEI_Numero"_s, u"Lei_Numero"_s, u"AnoLei"_s, false),
    },
    .query = ppaQuery,
    .byEntity = true,
    .checks = {lawCheck(LawScope::RowEntity)},
}};

// ---- The planning helpers: the PPA/LDO programmes and actions in force at a
// date, with the targets of each plan year (initial, altered, final).

qint64 cents(const QVariant &v)
{
    return v.isNull() ? 0 : qint64(std::llround(v.toDouble() * 100.0));
}

// Which plan year the budget-guidelines law covers: the LDO registration's
// first year against the PPA's.
struct PlanYear
{
    // The index is k = LDO ANOINI − PPA ANOINI when k is from 0 to 3. If the plan starts in year p
    // and the guidelines in p + 2, the index is 2 and the targets come from ANO3 and META3.
    int index = -1;   // 0..3: ANO1..ANO4; -1 when it cannot be told
    // The plan year itself, p + index. It stays 0 when the index is -1.
    int exercicio = 0;
    int lei = 0;      // the LDO registration's CODLEI
    // When the year cannot be told both helpers give "0000"; otherwise index 2 gives "ANO3" and
    // "META3".
    QString campo() const { return index < 0 ? u"0000"_s : u"ANO%1"_s.arg(index + 1); }
    QString meta() const { return index < 0 ? u"0000"_s : u"META%1"_s.arg(index + 1); }
};

// Each query reads only its first row. Without an LDO registration the LDO year stays 1900, which
// places it before any plan from a later start year, so the index stays -1.
PlanYear planYear(Database &db)
{
    PlanYear y;
    // This is the LDO year used when no LDO row exists or its ANOINI is NULL.
    int a = 1900;
    QSqlQuery ldo = db.query(u"SELECT ANOINI, CODLEI FROM PPA_CADASTRO WHERE TIPO_LANC = 'NV' AND MODULO = 'LDO'"_s);
    if (ldo.next()) {
        if (!ldo.value(u"ANOINI"_s).isNull())
            a = ldo.value(u"ANOINI"_s).toInt();
        // Taken from the LDO registration even when ANOINI is NULL.
        y.lei = ldo.value(u"CODLEI"_s).toInt();
    }
    QSqlQuery plan = db.query(u"SELECT ANOINI FROM PPA_CADASTRO WHERE TIPO_LANC = 'NV' AND MODULO = 'PPA'"_s);
    if (!plan.next()) {
        // Without a PPA registration the LDO law is reset to 0 and the index stays -1, so callers
        // see no plan year at all.
        y.lei = 0;
        return y;
    }
    const int p = plan.value(u"ANOINI"_s).toInt();
    // Example: PPA from p, LDO from p + 4 gives k = 4, outside 0 to 3, so the default index -1 is
    // kept.
    const int k = a - p;
    // A guidelines year outside the plan's four years has no targets.
    if (k >= 0 && k <= 3) {
        y.index = k;
        y.exercicio = p + k;
    }
    return y;
}

// One row of PPA_PROGRAMA as programmeList reads it. Text columns are kept untrimmed.
struct Programme
{
    int codprog = 0;
    int codlei = 0;
    QString programa, ppa, justif, ldo, tipoLanc;
    int codleiLdo = 0;
};

// What is read of a programme; the code first, which orders the list.
const QString kProgrammeColumns =
    u"SELECT A.CODPROG, A.CODLEI, A.PROGRAMA, A.PPA, A.JUSTIF, A.LDO, A.CODLEI_LDO, A.TIPO_LANC FROM PPA_PROGRAMA A "_s;

// The programmes of a plan (module "PPA" or "LDO") in force at the date:
// original programmes not excluded by an alteration law started by then,
// and those included by such laws.
QList<Programme> programmeList(Database &db, const QDate &date, const QString &module)
{
    // The module must have a registration in PPA_CADASTRO (any TIPO_LANC); otherwise the list is
    // empty and no programme query runs.
    QList<Programme> out;
    if (!db.query(u"SELECT CODLEI FROM PPA_CADASTRO WHERE MODULO = ?"_s, {module}).next())
        return out;
    // The programme's PPA or LDO flag decides whether it belongs to the plan asked for.
    const QString flag = module == u"PPA"_s ? u"A.PPA"_s : u"A.LDO"_s;
    QSqlQuery q;
    // With a date, the first part keeps original ('NV') programmes and the second keeps included
    // ('IN') programmes whose law started by the date. Both drop programmes excluded ('EX') by a
    // law started by the date. The three bound dates go, in text order, to the first exclusion, to
    // B.DTINIALT and to the second exclusion.
    if (date.isValid()) {
        const QString excluded = u"AND A.CODPROG NOT IN    (SELECT PPA_PROGALT.CODPROG FROM PPA_PROGALT    INNER JOIN PPA_CADASTRO "
                                 "ON PPA_CADASTRO.CODLEI = PPA_PROGALT.CODLEI    WHERE PPA_PROGALT.SITUACAO = 'EX'    "
                                 "AND PPA_CADASTRO.DTINIALT <= ?    AND PPA_CADASTRO.DTINIALT IS NOT NULL) "_s;
        q = db.query(kProgrammeColumns + u"WHERE TIPO_LANC = 'NV' AND "_s + flag + u" = 'S' "_s + excluded
                         + u"UNION ALL "_s + kProgrammeColumns + u"INNER JOIN PPA_CADASTRO B ON B.CODLEI = A.CODLEI "
                           "WHERE A.TIPO_LANC = 'IN' AND B.DTINIALT <= ? AND "_s
                         + flag + u" = 'S' "_s + excluded + u"ORDER BY 1 ASCENDING"_s,
                     {date, date, date});
    } else {
        // Without a valid date only the original programmes are read. No exclusion or inclusion is
        // applied and nothing is bound.
        q = db.query(kProgrammeColumns + u"WHERE A.TIPO_LANC = 'NV' AND "_s + flag + u" = 'S' ORDER BY A.CODPROG ASCENDING"_s);
    }
    // Columns are read by name, so their order in kProgrammeColumns matters only for ORDER BY 1.
    while (q.next()) {
        Programme p;
        p.codprog = q.value(u"CODPROG"_s).toInt();
        p.codlei = q.value(u"CODLEI"_s).toInt();
        p.programa = q.value(u"PROGRAMA"_s).toString();
        p.ppa = q.value(u"PPA"_s).toString();
        p.justif = q.value(u"JUSTIF"_s).toString();
        p.ldo = q.value(u"LDO"_s).toString();
        p.codleiLdo = q.value(u"CODLEI_LDO"_s).toInt();
        p.tipoLanc = q.value(u"TIPO_LANC"_s).toString();
        out << p;
    }
    return out;
}

// One action of the plan summed per classification. empresa, funcao and subfuncao are the
// classification kept in the output.
struct Action
{
    int codprog = 0, codacao = 0, empresa = 0;
    QString funcao, subfuncao, tipoLanc, codlei, projativ;
    // [0] financial (ANOn), [1] physical (METAn); cents.
    qint64 ini[2][4] = {};
    qint64 alt[2][4] = {};
    // target 0 is financial and target 1 physical; year is 0 to 3 for ANO1 to ANO4.
    qint64 fim(int target, int year) const { return ini[target][year] + alt[target][year]; }
};

// Eight sums, financial years first and then physical, in the order readTargets expects: the value
// at first + t*4 + y.
const QString kSums = u"SUM(A.ANO1), SUM(A.ANO2), SUM(A.ANO3), SUM(A.ANO4), SUM(A.META1), SUM(A.META2), SUM(A.META3), SUM(A.META4)"_s;

// With first = 8, META3 (t = 1, y = 2) is read from column 8 + 4 + 2 = 14.
void readTargets(const QSqlQuery &q, int first, qint64 (&into)[2][4])
{
    for (int t = 0; t < 2; ++t)
        for (int y = 0; y < 4; ++y)
            into[t][y] = cents(q.value(first + t * 4 + y));
}

// The actions of a plan in force at the date, summed per action and
// classification; FIM is INI + ALT.
QList<Action> actionList(Database &db, const QDate &date, const QString &module, const PlanYear &year)
{
    // An empty list means the module has no registration at all, the same rule as programmeList.
    QList<Action> out;
    if (!db.query(u"SELECT CODLEI FROM PPA_CADASTRO WHERE MODULO = ?"_s, {module}).next())
        return out;
    // The plan flag is tested on the programme (B), not on the action.
    const QString flag = module == u"PPA"_s ? u"B.PPA"_s : u"B.LDO"_s;
    // Columns 0 to 7 are the descriptive fields read below by position, and columns 8 to 15 are
    // the eight sums.
    const QString columns = u"SELECT A.CODPROG, A.CODACAO, A.EMPRESA, A.FUNCAO, A.SUBFUNCAO, A.TIPO_LANC, A.CODLEI, A.PROJATIV, "_s + kSums
                          + u" FROM PPA_ACOES A INNER JOIN PPA_PROGRAMA B ON B.CODPROG = A.CODPROG "_s;
    // The grouping keeps the action's law and kind apart, so one action can come back in several
    // rows. The loop below merges them.
    const QString group = u"GROUP BY A.CODPROG, A.CODACAO, A.EMPRESA, A.FUNCAO, A.SUBFUNCAO, A.TIPO_LANC, A.CODLEI, A.PROJATIV "_s;
    QString excluded;
    QVariantList values;
    // The exclusion applies only to the 'NV' part of the union. Included actions are screened
    // later by their own law's start date, so only one date is bound.
    if (date.isValid()) {
        excluded = u"AND A.CODACAO NOT IN (SELECT Z.CODACAO FROM PPA_ACAOALT Z INNER JOIN PPA_CADASTRO Y ON Y.CODLEI = Z.CODLEI "
                   "WHERE Z.SITUACAO = 'EX' AND Y.DTINIALT <= ? AND Y.DTINIALT IS NOT NULL) "_s;
        values << date;
    }
    // The union is ordered by CODPROG and CODACAO, and that order is the order of the returned
    // list.
    QSqlQuery q = db.query(columns + u"WHERE A.TIPO_LANC = 'NV' AND "_s + flag + u" = 'S' "_s + excluded + group + u"UNION ALL "_s + columns
                               + u"WHERE A.TIPO_LANC = 'IN' AND "_s + flag + u" = 'S' "_s + group + u"ORDER BY 1, 2"_s,
                           values);

    // Alterations by laws started by the date, per action and programme.
    QHash<QPair<int, int>, QList<qint64>> alterations;
    // The key is the trimmed CODLEI text, so that it matches the trimmed r.codlei below.
    QHash<QString, QDate> started;
    if (date.isValid()) {
        // Only 'AL' rows of laws started by the date count. Columns 2 to 9 are the eight sums in
        // kSums order.
        QSqlQuery a = db.query(u"SELECT A.CODACAO, A.CODPROG, "_s + kSums
                                   + u" FROM PPA_ACAOALT A INNER JOIN PPA_CADASTRO Y ON Y.CODLEI = A.CODLEI "
                                     "WHERE A.SITUACAO = 'AL' AND Y.DTINIALT <= ? GROUP BY A.CODACAO, A.CODPROG"_s,
                               {date});
        while (a.next()) {
            QList<qint64> sums;
            for (int i = 0; i < 8; ++i)
                sums << cents(a.value(2 + i));
            // A pair that appears twice in the result keeps its last row, although the GROUP BY
            // gives one row per pair.
            alterations.insert({a.value(0).toInt(), a.value(1).toInt()}, sums);
        }
        // Every law with a start date, not only those started by the date. The comparison with the
        // date is made per action below.
        QSqlQuery laws = db.query(u"SELECT CODLEI, DTINIALT FROM PPA_CADASTRO WHERE DTINIALT IS NOT NULL"_s);
        while (laws.next())
            started.insert(laws.value(0).toString().trimmed(), laws.value(1).toDate());
    }
    // The PPA always keeps actions without targets. The LDO keeps them only when
    // PPA_PARAMETRO.LDO_ZERO is 'S'; an empty parameter table counts as no.
    bool keepZero = true;
    if (module != u"PPA"_s) {
        QSqlQuery p = db.query(u"SELECT LDO_ZERO FROM PPA_PARAMETRO"_s);
        keepZero = p.next() && p.value(0).toString().trimmed() == u"S"_s;
    }

    // Rows of one action with the same classification and law are merged under this key into the
    // first list entry.
    QHash<QString, int> index; // PROJATIV, CODLEI, CODPROG, EMPRESA, FUNCAO, SUBFUNCAO
    while (q.next()) {
        Action r;
        r.codprog = q.value(0).toInt();
        r.codacao = q.value(1).toInt();
        r.empresa = q.value(2).toInt();
        r.funcao = q.value(3).toString();
        r.subfuncao = q.value(4).toString();
        // Trimmed so that it compares equal to "IN" and to the keys of started.
        r.tipoLanc = q.value(5).toString().trimmed();
        r.codlei = q.value(6).toString().trimmed();
        r.projativ = q.value(7).toString();
        readTargets(q, 8, r.ini);
        // The alteration sums are added to every row of the action, whichever law or kind that row
        // has.
        if (const auto it = alterations.constFind({r.codacao, r.codprog}); it != alterations.cend())
            for (int t = 0; t < 2; ++t)
                for (int y = 0; y < 4; ++y)
                    r.alt[t][y] = it->at(t * 4 + y);
        // An included action counts once its law has started.
        if (r.tipoLanc == u"IN"_s && date.isValid()) {
            // An included action whose law has no start date, or starts after the date, is
            // dropped. Without a valid date no included action is screened.
            const auto law = started.constFind(r.codlei);
            if (law == started.cend() || *law > date)
                continue;
        }
        // When zeros are not kept, an unknown plan year drops every action, and otherwise an
        // action is dropped when both its final targets for that year are 0.
        if (!keepZero) {
            if (year.index < 0 || (r.fim(0, year.index) == 0 && r.fim(1, year.index) == 0))
                continue;
        }
        // The unit separator (0x1f) keeps the parts apart, so "1","23" and "12","3" give different
        // keys.
        const QString key = QStringList{r.projativ, r.codlei, QString::number(r.codprog), QString::number(r.empresa), r.funcao, r.subfuncao}
                                .join(QChar(0x1f));
        // A repeated key adds both initial and altered targets into the first entry. That entry
        // keeps its own codacao and tipoLanc.
        if (const auto it = index.constFind(key); it != index.cend()) {
            Action &target = out[*it];
            for (int t = 0; t < 2; ++t)
                for (int y = 0; y < 4; ++y) {
                    target.ini[t][y] += r.ini[t][y];
                    target.alt[t][y] += r.alt[t][y];
                }
        } else {
            // The position is stored before the append, so it points at the entry that is about to
            // be added.
            index.insert(key, int(out.size()));
            out << r;
        }
    }
    return out;
}

// Cents go back to text with two decimals before formatting: 123456 becomes "1234.56", and -5
// becomes "-0.05".
QString amountText(qint64 c)
{
    return FormataCampo(u"V"_s, QVariant(QString::number(double(c) / 100.0, 'f', 2)), 2);
}

// ---- LDO: the guidelines law's actions with the targets of its plan year.
void produceLdo(LayoutRows &rows)
{
    // Not const, because a blank entity is written back to the run state below.
    RunState &s = rows.state();
    Database &db = rows.database();

    // A monthly run takes the plan as it stands on the month's last day. Other kinds take 1
    // January of the exercise year, so included programmes and actions count only if their law
    // started by then.
    const QDate date = s.kind == Kind::Mensal ? s.fimMes() : firstOfYear(s);
    const PlanYear year = planYear(db);
    QHash<int, QString> programmes;
    // When a code occurs more than once, the first programme read for it supplies the PROGRAMA
    // text.
    for (const Programme &p : programmeList(db, date, u"LDO"_s))
        if (p.ldo.trimmed() == u"S"_s && !programmes.contains(p.codprog))
            programmes.insert(p.codprog, p.programa);

    QList<Action> actions = actionList(db, date, u"LDO"_s, year);
    // A blank entity becomes "0" in the run state itself, not just in a local copy.
    if (s.entidade.trimmed().isEmpty())
        s.entidade = u"0"_s;
    // A nonzero entity number keeps only that entity's actions; otherwise the actions of every
    // entity are sent.
    if (s.entidadeNumber() != 0)
        actions.removeIf([&](const Action &a) { return a.empresa != s.entidadeNumber(); });

    // The LDO registration's law in the form lawForm gives it. When there is no 'NV' LDO row it
    // stays empty and LEI_Numero is left without a value.
    QString ldoLaw;
    QSqlQuery q = db.query(u"SELECT LEI AS LEI_NUMERO, EXTRACT(YEAR FROM DTLEI) AS ANOLEI FROM PPA_CADASTRO WHERE MODULO = 'LDO' "
                           "AND TIPO_LANC = 'NV'"_s);
    if (q.next())
        ldoLaw = lawForm(q.value(0), q.value(1));

    // One record per action after the entity filter.
    rows.expect(int(actions.size()));
    for (const Action &a : actions) {
        rows.append();
        // PRG_Codigo takes the programme's PROGRAMA text. An action whose programme is not in the
        // LDO list leaves the field without a value.
        if (const auto p = programmes.constFind(a.codprog); p != programmes.cend())
            rows.set(u"PRG_Codigo"_s, *p);
        rows.set(u"FN_Codigo"_s, a.funcao);
        rows.set(u"SFN_Codigo"_s, a.subfuncao);
        // The same "0" prefix as PPA and DOTACAO, formatted to five characters.
        rows.set(u"PRAT_Numero"_s, FormataCampo(u"S"_s, u"0"_s + a.projativ, 5));
        // Without a plan year both targets are written as 0.00.
        rows.set(u"LDO_ValorMetaFinanceira"_s, amountText(year.index < 0 ? 0 : a.fim(0, year.index)));
        rows.set(u"LDO_ValorMetaFisica"_s, amountText(year.index < 0 ? 0 : a.fim(1, year.index)));
        if (!ldoLaw.isEmpty())
            rows.set(u"LEI_Numero"_s, ldoLaw);
        // When post reports false, no more records are written for this layout.
        if (!rows.post())
            return;
    }
}

// Every field is filled by produceLdo, so none has a source column. The law check is made against
// the run's entity.
const LayoutRegistrar ldo{LayoutSpec{
    .exporter = u"LDO"_s,
    .table = u"LDO"_s,
    .fields = {
        Unfilled(str(u"PRG_Codigo"_s, 4)),
        Unfilled(str(u"FN_Codigo"_s, 2)),
        Unfilled(str(u"SFN_Codigo"_s, 3)),
        Unfilled(str(u"PRAT_Numero"_s, 5)),
        Unfilled(str(u"LDO_ValorMetaFinanceira"_s, 17)),
        Unfilled(str(u"LDO_ValorMetaFisica"_s, 17)),
        Unfilled(str(u"LEI_Numero"_s, 10)),
    },
    .checks = {lawCheck(LawScope::RunEntity)},
    .produce = produceLdo, // walks the action list, not a query
}};

// ---- DOTACAO: the appropriation lines of the budget (Orçamento) or, in a
// month, the lines without budget that receive credit.
const QString kDotacaoColumns =
    u"SELECT A.EMPRESA, A.ORGAO AS ORG_CODIGO, '0'||A.UNIDADE AS UNOR_CODIGO, A.FUNCAO AS FN_CODIGO, A.SUBFUNCAO AS SFN_CODIGO, "
    "A.PROGRAMA AS PRG_CODIGO, '0'||A.PROJATIV AS PRAT_NUMERO, A.CATEGORIA AS CTEC_CODIGO, A.GRUPO AS NDESP_CODIGO, "
    "A.MODALIDADE AS MDAP_CODIGO, A.ELEMENTO AS ELDE_CODIGO, A.DESDOBRO AS SELDE_CODIGO, "_s;
// The summary code joins the classification with dots and puts '0' before the unit and the action,
// as the columns do: unit 12 becomes ".012.".
const QString kDotacaoTail =
    u"SUM(A.DOTAC) AS DOT_VALORORCADO, A.ORGAO||'.0'||A.UNIDADE||'.'||A.FUNCAO||'.'||A.SUBFUNCAO||'.'||A.PROGRAMA||'.0'||A.PROJATIV||'.'"
    "||A.CATEGORIA||'.'||A.GRUPO||'.'||A.MODALIDADE||'.'||A.ELEMENTO||'.'||A.DESDOBRO AS DOT_CODIGORESUMIDO "_s;
// The grouping matches the twelve classification columns, so DOT_VALORORCADO is one total per line
// and entity.
const QString kDotacaoGroup = u"GROUP BY A.EMPRESA, A.ORGAO, A.UNIDADE, A.FUNCAO, A.SUBFUNCAO, A.PROGRAMA, A.PROJATIV, A.CATEGORIA, "
                              "A.GRUPO, A.MODALIDADE, A.ELEMENTO, A.DESDOBRO"_s;

// Outside Mensal every budgeted line of DESORC is sent with month '00'. The monthly query, which
// has no month column, takes lines of DESDIS that are not extra (EXTRA = 'N'), have zero budget
// and have a DESALD movement in the month.
SqlText dotacaoQuery(const RunState &s)
{
    if (s.kind != Kind::Mensal)
        return {kDotacaoColumns + u"'00' AS DOT_MESCRIACAO, "_s + kDotacaoTail + u"FROM DESORC A "_s + kDotacaoGroup, {}};
    return kDotacaoColumns + kDotacaoTail + u"FROM DESDIS A WHERE A.EXTRA = 'N' AND A.DOTAC = 0 AND A.FICHA IN (SELECT Z.FICHA FROM DESALD Z WHERE "_s
         + inMonth(u"Z.DTLAN"_s, s) + u") "_s + kDotacaoGroup + u" "_s;
}

// DOT_MesCriacao comes from the run state, not from the query: the two-digit month in Mensal, "00"
// otherwise.
const LayoutRegistrar dotacao{LayoutSpec{
    .exporter = u"DOTACAO"_s,
    .fields = {
        S(u"ORG_Codigo"_s, 2, u"ORG_CODIGO"_s),
        S(u"UNOR_Codigo"_s, 3, u"UNOR_CODIGO"_s),
        S(u"FN_Codigo"_s, 2, u"FN_CODIGO"_s),
        S(u"SFN_Codigo"_s, 3, u"SFN_CODIGO"_s),
        S(u"PRG_Codigo"_s, 4, u"PRG_CODIGO"_s),
        S(u"PRAT_Numero"_s, 5, u"PRAT_NUMERO"_s),
        S(u"CTEC_Codigo"_s, 1, u"CTEC_CODIGO"_s),
        S(u"NDESP_Codigo"_s, 1, u"NDESP_CODIGO"_s),
        S(u"MDAP_Codigo"_s, 2, u"MDAP_CODIGO"_s),
        S(u"ELDE_Codigo"_s, 2, u"ELDE_CODIGO"_s),
        S(u"SELDE_Codigo"_s, 2, u"SELDE_CODIGO"_s),
        Computed(str(u"DOT_MesCriacao"_s, 2),
                 [](const RowView &row) { return QVariant(row.state.kind == Kind::Mensal ? row.state.mes : u"00"_s); }),
        V(u"DOT_ValorOrcado"_s, 17, u"DOT_VALORORCADO"_s, 2),
        S(u"DOT_CodigoResumido"_s, 37, u"DOT_CODIGORESUMIDO"_s),
    },
    .query = dotacaoQuery,
    .byEntity = true,
}};

// ---- ALTERACAO_LOA: the month's changes of the appropriation lines, per
// line, day, kind of change and decree.
SqlText alteracaoLoaQuery(const RunState &s)
{
    // The query groups per line, day, IE, decree and law. TIPOALTERACAO is '1' for IE 1, 8 or 9
    // with a negative sum, then '2' for a zero-budget line, then '3' for CREDITO 'EX', else '4'.
    // IE 8 and 9 take the budget law from PARAMORC, and the value is sent without its sign. An IE
    // outside the CASE leaves TIPORECURSOS NULL. ORDER BY 18 is ALTLOA_TIPOALTERACAO.
    return u"SELECT C.EMPRESA, C.ORGAO AS ORG_CODIGO, C.UNIDADE AS UNOR_CODIGO, C.PROJATIV AS PRAT_NUMERO, C.CATEGORIA AS CTEC_CODIGO, "
            "C.GRUPO AS NDESP_CODIGO, C.MODALIDADE AS MDAP_CODIGO, C.ELEMENTO AS ELDE_CODIGO, C.DESDOBRO AS SELDE_CODIGO, "
            "C.FUNCAO AS FN_CODIGO, C.SUBFUNCAO AS SFN_CODIGO, C.PROGRAMA AS PRG_CODIGO, A.DTLAN AS AORC_DATA, "
            "CASE WHEN A.IE IN (8,9) THEN (SELECT PARAMORC.LEI FROM PARAMORC) ELSE B.LEI END AS LEI_NUMERO, "
            "CASE WHEN A.IE IN (8,9) THEN (SELECT EXTRACT(YEAR FROM PARAMORC.DTLEI) FROM PARAMORC) ELSE EXTRACT(YEAR FROM B.DTLEI) END AS ANOLEI, "
            "A.DECRETO AS DECR_NUMERO, EXTRACT(YEAR FROM B.DTLAN) AS ANODECRETO, "
            "CASE WHEN A.IE IN (1,8,9) and (SUM(A.VALOR) < 0) THEN '1' WHEN (C.DOTAC = 0) THEN '2' WHEN C.CREDITO = 'EX' THEN '3' ELSE '4' END "
            "AS ALTLOA_TIPOALTERACAO, CASE WHEN (A.IE IN (1,8,9)) THEN '1' WHEN A.IE = 2 THEN '2' WHEN A.IE = 4 THEN '3' "
            "WHEN A.IE IN (3,5) THEN '4' END AS ALTLOA_TIPORECURSOS, "
            "CASE WHEN SUM(A.VALOR) < 0 THEN SUM(A.VALOR) * -1 ELSE SUM(A.VALOR) END AS ALTLOA_VALOR "
            "FROM DESALD A INNER JOIN CADDECRETO B ON B.DECRETO = A.DECRETO INNER JOIN DESDIS C ON C.FICHA = A.FICHA "
            "WHERE "_s
         + inMonth(u"A.DTLAN"_s, s)
         + u" GROUP BY C.EMPRESA, C.ORGAO, C.UNIDADE, C.PROJATIV, C.CATEGORIA, C.GRUPO, C.MODALIDADE, C.ELEMENTO, C.DESDOBRO, "
           "C.FUNCAO, C.SUBFUNCAO, C.PROGRAMA, A.DTLAN, A.IE, C.CREDITO, B.LEI, A.DECRETO, B.DTLAN, B.DTLEI, C.DOTAC ORDER BY 18 "_s;
}

// The codes are padded with leading zeros to width, so unit "1" becomes "001". No '0' is put
// before the unit or action, as DOTACAO does.
const LayoutRegistrar alteracaoLoa{LayoutSpec{
    .exporter = u"ALTERACAO_LOA"_s,
    .fields = {
        Computed(str(u"LOA_AnoExercicio"_s, 4), [](const RowView &row) { return QVariant(row.state.ano); }),
        paddedField(u"ORG_Codigo"_s, 2, u"ORG_CODIGO"_s),
        paddedField(u"UNOR_Codigo"_s, 3, u"UNOR_CODIGO"_s),
        paddedField(u"PRAT_Numero"_s, 5, u"PRAT_Numero"_s),
        paddedField(u"CTEC_Codigo"_s, 1, u"CTEC_Codigo"_s),
        paddedField(u"NDESP_Codigo"_s, 1, u"NDESP_Codigo"_s),
        paddedField(u"MDAP_Codigo"_s, 2, u"MDAP_Codigo"_s),
        paddedField(u"ELDE_Codigo"_s, 2, u"ELDE_Codigo"_s),
        paddedField(u"SELDE_Codigo"_s, 2, u"SELDE_Codigo"_s),
        paddedField(u"FN_Codigo"_s, 2, u"FN_Codigo"_s),
        paddedField(u"SFN_Codigo"_s, 3, u"SFN_Codigo"_s),
        paddedField(u"PRG_Codigo"_s, 4, u"PRG_Codigo"_s),
        D(u"AORC_Data"_s, u"AORC_Data"_s),
        formatted(str(u"LEI_Numero"_s, 10), u"S"_s, 10, [](const RowView &row) {
            // A NULL or blank law leaves the field without a value, and the check below logs it.
            const QVariant number = row.src(u"LEI_Numero"_s);
            if (number.isNull() || number.toString().trimmed().isEmpty())
                return QVariant();
            // The law form of the number and the source AnoLei, which for IE 8 and 9 is the budget
            // law's year.
            return QVariant(lawForm(number, row.src(u"AnoLei"_s)));
        }),
        lawField(u"DECR_Numero"_s, u"Decr_Numero"_s, u"AnoDecreto"_s),
        S(u"ALTLOA_TipoAlteracao"_s, 1, u"ALTLOA_TipoAlteracao"_s),
        S(u"ALTLOA_TipoRecursos"_s, 1, u"ALTLOA_TipoRecursos"_s),
        V(u"ALTLOA_Valor"_s, 17, u"ALTLOA_Valor"_s, 17),
    },
    .query = alteracaoLoaQuery,
    .byEntity = true,
    .checks = {
        [](const RowView &row) -> QList<LogEntry> {
            // The check reads the source column, so a law present only as spaces still counts as
            // empty.
            if (!row.srcText(u"LEI_NUMERO"_s).trimmed().isEmpty())
                return {};
            // Points to the parameters screen where the budget law is entered; the flag is false.
            return {LogEntry{u"Módulo Orçamento > Parametros > Orçamentário "_s, u"Lei do Orçamento não pode ser vazia)"_s, false}};
        },
        lawCheck(LawScope::RowEntity),
    },
}};

// ---- AUTORIZACAO_ABERTURA_CREDITO: the month's special credits per
// authorising law; type 1 when the law is the budget law.
const LayoutRegistrar autorizacaoAberturaCredito{LayoutSpec{
    .exporter = u"AUTORIZACAO_ABERTURA_CREDITO"_s,
    .fields = {
        lawField(u"LEI_Numero"_s, u"LEI_NUMERO"_s, u"ANOLEI"_s, false),
        S(u"ABC_Tipo"_s, 1, u"ABC_TIPO"_s),
        V(u"ABC_ValorAutorizado"_s, 17, u"ABC_VALORAUTORIZADO"_s, 2),
    },
    .query = [](const RunState &s) {
        // Only special credits (CREDITO 'ES') count. ABC_TIPO is '1' when the decree's law equals
        // PARAMORC's budget law. GROUP BY 1,2,3 is EMPRESA, law and law year, so one row sums
        // every decree of that law in the month.
        return u"SELECT B.EMPRESA, C.LEI AS LEI_NUMERO, EXTRACT(YEAR FROM C.DTLEI) AS ANOLEI, "
               "CASE WHEN C.LEI = (SELECT PARAMORC.LEI FROM PARAMORC) THEN '1' ELSE '2' END ABC_TIPO, "
               "SUM(A.VALOR) AS ABC_VALORAUTORIZADO FROM DESALD A INNER JOIN DESDIS B ON B.FICHA = A.FICHA AND B.CREDITO = 'ES' "
               "INNER JOIN CADDECRETO C ON C.DECRETO = A.DECRETO WHERE "_s
             + inMonth(u"A.DTLAN"_s, s) + u" GROUP BY 1,2,3 "_s;
    },
    .byEntity = true,
    .checks = {lawCheck(LawScope::RowEntity)},
}};

// ---- PREVISAO_RECEITA: the revenue forecast per level of the revenue code
// (the year's total for Orçamento, the month's forecast for Mensal), only
// for the codes the court lists.
const QStringList kMonthColumns{u"VJANEIRO"_s, u"VFEVEREIRO"_s, u"VMARCO"_s, u"VABRIL"_s, u"VMAIO"_s, u"VJUNHO"_s,
                                u"VJULHO"_s, u"VAGOSTO"_s, u"VSETEMBRO"_s, u"VOUTUBRO"_s, u"VNOVEMBRO"_s, u"VDEZEMBRO"_s};

SqlText previsaoReceitaQuery(const RunState &s)
{
    // Orçamento and the other non-monthly kinds sum the year's TOTAL.
    QString column = u"TOTAL"_s;
    if (s.kind == Kind::Mensal) {
        // A month number outside 1 to 12 stops the run with an Error before any query is built.
        const int m = s.mesNumber();
        if (m < 1 || m > 12)
            throw Error(u"Mês de Referência inválido: %1"_s.arg(s.mes));
        column = kMonthColumns.at(m - 1);
    }
    SqlText q;
    // The levels match codeLevels in the LRF layouts. At 2 to 4 the n-th digit is non-zero; at 7,
    // 10 and 13 the two digits ending at n are not "00".
    for (const int n : {1, 2, 3, 4, 7, 10, 13}) {
        QString level;
        // For n = 7 the test is SUBSTRING FROM 6 FOR 2 <> '00', and the prefix is seven characters
        // long.
        if (n >= 2 && n <= 4)
            level = u"AND SUBSTRING(A.CODRE FROM %1 FOR 1) <> '0' "_s.arg(n);
        else if (n >= 7)
            level = u"AND SUBSTRING(A.CODRE FROM %1 FOR 2) <> '00' "_s.arg(n - 1);
        // Every level sums the same column: the month's forecast in a
        // monthly delivery, the year's total in the budget delivery.
        if (!q.isEmpty())
            q += u"UNION ALL "_s;
        // Each of the seven SELECTs binds the entity number once, so the final text carries seven
        // bound values in union order.
        q += u"SELECT SUBSTRING(A.CODRE FROM 1 FOR %1) AS CODRE, SUM(A.%2) AS VALOR FROM PREREC A WHERE NOT A.CODRE LIKE '9999%' "
             "AND A.CODRE IN (SELECT F.CODRE FROM RECORC F WHERE F.EMPRESA = "_s.arg(n).arg(column)
           + bind(s.entidadeNumber())
           + u") %1GROUP BY SUBSTRING(A.CODRE FROM 1 FOR %2) "_s.arg(level).arg(n);
    }
    return q;
}

// "1112.02" becomes "1.1.1.2.02.00.00": points out, zeros up to ten digits,
// then the court's mask.
QString normalisedRevenueCode(const QString &code)
{
    // Trimming comes before the dots are removed. A code longer than ten digits loses the rest,
    // because the mask reads only the first ten, and an empty code gives "0.0.0.0.00.00.00".
    QString c = code.trimmed();
    c.remove(u'.');
    while (c.size() < 10)
        c += u'0';
    return c.mid(0, 1) + u'.' + c.mid(1, 1) + u'.' + c.mid(2, 1) + u'.' + c.mid(3, 1) + u'.' + c.mid(4, 2) + u'.' + c.mid(6, 2) + u'.'
         + c.mid(8, 2);
}

bool revenueCodeListed(Frame &frame, const QString &code)
{
    // Every call checks the court table's layout. A table without ESPRC_Codigo stops the run
    // instead of dropping every row.
    if (frame.cdsVer().fieldIndex(u"ESPRC_Codigo"_s) < 0)
        throw Error(u"Campo ESPRC_CODIGO não encontrado na tabela ESPECIFICACAO_RECEITA do Norva"_s);
    // Compares the masked code with the ESPRC_Codigo values of the loaded Norva table.
    return frame.norvaHas(u"ESPRC_Codigo"_s, code);
}

// The entity is bound inside the query, so byEntity is false. ESPECIFICACAO_RECEITA is listed so
// that acceptRow can look codes up in it.
const LayoutRegistrar previsaoReceita{LayoutSpec{
    .exporter = u"PREVISAO_RECEITA"_s,
    .fields = {
        Computed(str(u"ESPRC_Codigo"_s, 16), [](const RowView &row) { return QVariant(normalisedRevenueCode(row.srcText(u"CODRE"_s))); }),
        Computed(str(u"PVRC_MesReferencia"_s, 2),
                 [](const RowView &row) { return QVariant(row.state.kind == Kind::Mensal ? row.state.mes : u"00"_s); }),
        V(u"PVRC_Valor"_s, 17, u"Valor"_s, 2),
        Computed(i4(u"PVRC_TipoPrevisao"_s), [](const RowView &row) {
            // Non-monthly forecasts are type 1. A monthly value below zero is type 3, and any
            // other monthly value, 0 included, is type 2.
            if (row.state.kind != Kind::Mensal)
                return QVariant(1);
            return QVariant(row.src(u"VALOR"_s).toDouble() < 0 ? 3 : 2);
        }),
    },
    .query = previsaoReceitaQuery,
    .byEntity = false,
    .norvaTables = {u"ESPECIFICACAO_RECEITA"_s},
    // Codes the court does not list are left out without a log row.
    .acceptRow = [](const RowView &row) { return revenueCodeListed(row.frame, normalisedRevenueCode(row.srcText(u"CODRE"_s))); },
}};

} // namespace
} // namespace xrbqj::generator
