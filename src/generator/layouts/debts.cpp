// Public and active debt layouts: the public debts with their balances at the
// start of the year, the tax and non-tax active-debt inscriptions (rolled up
// to every level of the revenue code) and their write-offs. Every source is a
// module table kept by the "Lanç. Manual" forms. Each layout is a
// self-contained declaration that registers itself.

#include "core/errors.h"
#include "core/formatter.h"
#include "generator/frame.h"
#include "generator/layoutregistry.h"
#include "generator/layouts/layoutkit.h"

namespace xrbqj::generator {
namespace {

using namespace Qt::Literals::StringLiterals;
using namespace kit;

// Menu path of the non-tax inscription form, passed to problem() as the place where the user
// corrects a row. The non-tax write-off check below also uses it when a debtor is missing.
const QString kInscricaoNaoTributaria = u"Módulo XRB - QJ > Lançamento Manual > Dívida Ativa > Inscrição Dívida não Tributária "_s;
// Menu path of the non-tax write-off form, used by that layout's check when an inscription number
// is missing.
const QString kBaixaNaoTributaria = u"Módulo XRB - QJ > Lançamento Manual > Dívida Ativa > Baixa Dívida não Tributária "_s;

// The revenue code as the court writes it: the forms keep "1112.02.01.00",
// the files carry "1.1.1.2.02.01.00" (a shorter code gives a shorter text).
QString courtRevenueCode(const QString &code)
{
    return code.mid(0, 1) + u'.' + code.mid(1, 1) + u'.' + code.mid(2, 1) + u'.' + code.mid(3, 1) + code.mid(4, 9);
}

LayoutField revenueCodeField(const QString &source)
{
    // Each layout that writes ESPRC_Codigo selects the 13-character form and converts it here.
    // Width 16 fits the three dots added to a full code.
    return formatted(str(u"ESPRC_Codigo"_s, 16), u"S"_s, 16,
                     [source](const RowView &row) { return QVariant(courtRevenueCode(row.srcText(source))); });
}

// A number read as an integer: empty reads as 0; anything else that is not a
// number stops the run, as an unreadable value does.
qlonglong integerOf(const RowView &row, const QString &column)
{
    // Trimming first lets " 7 " read as 7 and makes a value of spaces count as empty.
    const QString text = row.srcText(column).trimmed();
    if (text.isEmpty())
        return 0;
    bool ok = false;
    // Text such as "12.5" or "12a" leaves ok false.
    const qlonglong n = text.toLongLong(&ok);
    if (!ok)
        throw ConversionError(u"'%1' não é um número inteiro válido (campo %2)"_s.arg(text, column));
    return n;
}

// A month read as an integer and written with two digits ("5" -> "05").
LayoutField twoDigitMonth(const QString &name, const QString &source)
{
    return formatted(str(name, 2), u"S"_s, 2, [source](const RowView &row) {
        // Goes through integerOf, so an empty month becomes "00" and "12" stays "12"; a
        // non-numeric month throws instead of writing text.
        return QVariant(QString::number(integerOf(row, source)).rightJustified(2, u'0'));
    });
}

// The law of a write-off, only when it has one; the year is that of the
// law's approval in the law table.
LayoutField writeOffLaw()
{
    return formatted(str(u"LEI_Numero"_s, 10), u"S"_s, 10, [](const RowView &row) {
        // A null law number leaves the whole field without value, so lawForm is only called for
        // write-offs that name a law.
        const QVariant lei = row.src(u"LEI_NUMERO"_s);
        if (lei.isNull())
            return QVariant();
        // ANOLEI is null when the law table has no approval date for the number (the CASE in both
        // write-off queries), and it is passed on as it comes.
        return QVariant(lawForm(integerOf(row, u"LEI_NUMERO"_s), row.src(u"ANOLEI"_s)));
    });
}

// A text field left without value when its source is blank.
LayoutField optionalText(const QString &name, int width, const QString &source)
{
    return formatted(str(name, width), u"S"_s, width, [source](const RowView &row) {
        const QString text = row.srcText(source);
        // Only the blank test trims; a non-blank value is passed on with its own spaces.
        return text.trimmed().isEmpty() ? QVariant() : QVariant(text);
    });
}

// ---- DIVIDA_PUBLICA: the debts inscribed up to the first day of the year
// (initial load) or in the month.
SqlText dividaPublicaQuery(const RunState &s)
{
    // The left joins keep debts that have no supplier or contract; INSMF and both contract columns
    // are then null. CONT_NUMERO is seven zeros, the contract code's first four characters and the
    // signing year. CONT_NUMADITIVO is eleven zeros, "/" and the same year.
    SqlText q{u"SELECT A.EMPRESA, A.CODIGO, A.LEI, EXTRACT(YEAR FROM A.DTLEI) AS ANOLEI, A.DATAINSC, A.TIPO, A.OUTRO_TIPO, "
              "A.NUMDOCUMENTO, A.TIPOMOEDA, A.VALORAUTORIZADO, A.VALORCONTRATADO, A.QTDPARCELA, A.VALORPARCELA, "
              "A.DTPRIMEIRAPARCELA, A.BANCO, B.INSMF, A.CONTRATOTITULO, "
              "case when a.contrato is not null then CAST('0000000'||SUBSTRING(A.contrato FROM 1 FOR 4)||EXTRACT(YEAR FROM C.DTASSI) "
              "AS VARCHAR(16)) else null end AS CONT_NUMERO, "
              "case when a.contrato is not null then CAST('00000000000/'||EXTRACT(YEAR FROM C.DTASSI) AS VARCHAR(16)) "
              "else null end AS CONT_NUMADITIVO, "
              "CAST(c.TIPOCO AS INTEGER) AS CONT_TIPO, A.NUMINICIAL, A.SEQPRECATORIO "
              "FROM xrbqj_dividapublica a left join desfor b on b.codif = a.codif left join contratos c on c.codigo = a.contrato "_s,
              {}};
    // The initial load sends every debt inscribed up to the first day of the year, whatever its
    // month; any other kind sends only the run's month of the run's year.
    if (s.kind == Kind::CargaInicial)
        return q + u"WHERE A.DATAINSC <= "_s + bind(firstOfYear(s)) + u" "_s;
    return q + u"WHERE "_s + monthIs(u"A.DATAINSC"_s, s) + u" AND EXTRACT(YEAR FROM A.DATAINSC) = "_s + bind(s.anoNumber());
}

// The law number goes through integerOf, so an empty LEI reads as 0 and a non-numeric one stops
// the run.
const LayoutRegistrar dividaPublica{LayoutSpec{
    .exporter = u"DIVIDA_PUBLICA"_s,
    .fields = {
        intVia(u"DVPB_NumSequencial"_s, u"CODIGO"_s, u"I"_s, 0),
        formatted(str(u"LEI_Numero"_s, 10), u"S"_s, 10,
                  [](const RowView &row) { return QVariant(lawForm(integerOf(row, u"LEI"_s), row.src(u"ANOLEI"_s))); }),
        D(u"DVPB_Data"_s, u"DATAINSC"_s),
        intVia(u"TDVPB_Codigo"_s, u"TIPO"_s, u"S"_s, 2),
        S(u"TDVPB_Outro"_s, 50, u"OUTRO_TIPO"_s),
        S(u"DVPB_NumDocumento"_s, 20, u"NUMDOCUMENTO"_s, 50),
        S(u"TMO_Codigo"_s, 1, u"TIPOMOEDA"_s),
        V(u"DVPB_ValorAutorizadoLei"_s, 17, u"VALORAUTORIZADO"_s),
        V(u"DVPB_ValorContratado"_s, 17, u"VALORCONTRATADO"_s),
        intVia(u"DVPB_QtdeParcela"_s, u"QTDPARCELA"_s, u"I"_s, 0),
        V(u"DVPB_ValorParcela"_s, 17, u"VALORPARCELA"_s),
        D(u"DVPB_DataPrimeiraParcela"_s, u"DTPRIMEIRAPARCELA"_s),
        S(u"BCO_Codigo"_s, 3, u"BANCO"_s),
        S(u"CG_Identificacao"_s, 20, u"INSMF"_s),
        S(u"DVPB_ContratoTitulo"_s, 1, u"CONTRATOTITULO"_s),
        S(u"CONT_Numero"_s, 16, u"CONT_NUMERO"_s),
        S(u"CONT_NumAditivo"_s, 16, u"CONT_NUMADITIVO"_s),
        intVia(u"CONT_Tipo"_s, u"CONT_TIPO"_s, u"S"_s, 1),
        intVia(u"TIT_NumInicial"_s, u"NUMINICIAL"_s, u"I"_s, 0),
        intVia(u"DVPB_SeqInscricao"_s, u"SEQPRECATORIO"_s, u"I"_s, 0),
    },
    .query = dividaPublicaQuery,
    .byEntity = true,
    // A debt without a law carries "00000/", which no law matches.
    .checks = {lawCheck(LawScope::RowEntity)},
}};

// ---- DIVIDA_PUBLICA_SALDO: every balance dated before the exercise year.
const LayoutRegistrar dividaPublicaSaldo{LayoutSpec{
    .exporter = u"DIVIDA_PUBLICA_SALDO"_s,
    .fields = {
        intVia(u"DVPB_NumSequencial"_s, u"DVPB_NumSequencial"_s, u"I"_s, 0),
        V(u"DVPBS_Saldo"_s, 17, u"DVPBS_Saldo"_s),
        I(u"DVPBS_QtdeParcelasRestantes"_s, 20, u"DVPBS_QtdeParcelasRestantes"_s),
    },
    .query = [](const RunState &s) {
        // The balance table holds no entity, so EMPRESA comes from the debt the balance belongs
        // to, and the inner join drops balances whose debt is absent. There is no test on kind or
        // month: every run sends all balances dated before the first day of the year.
        return u"SELECT  B.EMPRESA, A.coddivida AS DVPB_NumSequencial, A.valor as DVPBS_Saldo, a.qtdparcela as DVPBS_QtdeParcelasRestantes "
               "FROM xrbqj_dividasaldo A INNER JOIN XRBQJ_DIVIDAPUBLICA B ON B.codigo = A.coddivida WHERE A.dataref < "_s
             + bind(firstOfYear(s)) + u" "_s;
    },
    .byEntity = true,
}};

// ---- The inscriptions: each inscription is summed at its own level of the
// revenue code and at every enclosing level whose digit group is not zero
// (1112.02.01.00 also counts under 1112.02.00.00, 1112.00.00.00, ...).
struct CodeLevel
{
    QString code;  // the level's code, 13 characters
    QString group; // what the level groups by
    QString test;  // the inscriptions the level admits
};

// Seven levels, from the full code down to its first digit. Each level rebuilds a 13-character
// code from the prefix it groups by, padded with zeros, and admits only inscriptions whose last
// digit group inside that prefix is not zero. For 1112.02.01.00, the first level is skipped
// ("00"), and the others give 1112.02.01.00, 1112.02.00.00, 1112.00.00.00, 1110.00.00.00,
// 1100.00.00.00 and 1000.00.00.00. So an inscription counts once under its own code and once under
// each enclosing level.
const QList<CodeLevel> &codeLevels()
{
    static const QList<CodeLevel> levels{
        {u"CAST(A.CODRE AS VARCHAR(13))"_s, u"A.CODRE"_s, u"WHERE SUBSTRING(A.CODRE FROM 12 FOR 2) <>  '00' "_s},
        {u"CAST(SUBSTRING(A.CODRE FROM 1 FOR 11)||'00' AS VARCHAR(13))"_s, u"SUBSTRING(A.CODRE FROM 1 FOR 11)"_s,
         u"WHERE SUBSTRING(A.CODRE FROM 9 FOR 2) <>  '00' "_s},
        {u"CAST(SUBSTRING(A.CODRE FROM 1 FOR 8)||'00.00' AS VARCHAR(13))"_s, u"SUBSTRING(A.CODRE FROM 1 FOR 8)"_s,
         u"WHERE SUBSTRING(A.CODRE FROM 6 FOR 2) <>  '00' "_s},
        {u"CAST(SUBSTRING(A.CODRE FROM 1 FOR 5)||'00.00.00' AS VARCHAR(13))"_s, u"SUBSTRING(A.CODRE FROM 1 FOR 5)"_s,
         u"WHERE SUBSTRING(A.CODRE FROM 4 FOR 1) <>  '0' "_s},
        {u"CAST(SUBSTRING(A.CODRE FROM 1 FOR 3)||'0.00.00.00' AS VARCHAR(13))"_s, u"SUBSTRING(A.CODRE FROM 1 FOR 3)"_s,
         u"WHERE SUBSTRING(A.CODRE FROM 3 FOR 1) <>  '0' "_s},
        {u"CAST(SUBSTRING(A.CODRE FROM 1 FOR 2)||'00.00.00.00' AS VARCHAR(13))"_s, u"SUBSTRING(A.CODRE FROM 1 FOR 2)"_s,
         u"WHERE SUBSTRING(A.CODRE FROM 2 FOR 1) <>  '0' "_s},
        {u"CAST(SUBSTRING(A.CODRE FROM 1 FOR 1)||'000.00.00.00' AS VARCHAR(13))"_s, u"SUBSTRING(A.CODRE FROM 1 FOR 1)"_s,
         u"WHERE SUBSTRING(A.CODRE FROM 1 FOR 1) <>  '0' "_s},
    };
    // The list is built on the first call and shared by every later rollUp.
    return levels;
}

// The inscriptions of the month (Mensal) or of the years before (initial load).
SqlText inscriptionSelection(const RunState &s)
{
    // Mensal sends the inscriptions of the run's month and year; any other kind calls yearIs with
    // "<", taking the years before.
    if (s.kind == Kind::Mensal)
        return u" AND "_s + monthIs(u"A.DATAINSCRICAO"_s, s) + u" AND "_s + yearIs(u"A.DATAINSCRICAO"_s) + u" "_s;
    return SqlText{u" AND "_s + yearIs(u"A.DATAINSCRICAO"_s, u"<"_s) + u" "_s, {}};
}

// One select per level: head + the level's code, the columns after it, the
// source, the level's test, the selection and the grouping.
SqlText rollUp(const RunState &s, const QString &head, const QString &tail, const QString &from, const QString &groupHead,
               const QString &groupTail)
{
    // q starts empty, so the first level is written without UNION ALL.
    SqlText q;
    for (const CodeLevel &l : codeLevels()) {
        if (!q.isEmpty())
            q += u"UNION ALL "_s;
        // head ends with a comma, so the level's code is always the fifth column, after EMPRESA
        // and the three date columns. l.test opens the WHERE, and the selection appends its AND to
        // it.
        q += u"SELECT "_s + head + l.code + u" AS ESPRC_Codigo, "_s + tail + u" FROM "_s + from + u" "_s + l.test;
        q += inscriptionSelection(s);
        // Grouping by the level's prefix instead of the full code folds every admitted inscription
        // under that level into one sum per entity, inscription date, reference year and tail
        // columns.
        q += u"GROUP BY "_s + groupHead + l.group + groupTail + u" "_s;
    }
    // A single ORDER BY after the last select sorts the whole union by position: revenue code (5),
    // then inscription year, month and reference year (2 to 4), then the first tail column (6).
    return q + u"ORDER BY 5,2,3,4,6 ASC"_s;
}

// ---- INSCR_DIVIDA_ATIVA_TRIBUTARIA: tax credits inscribed.
const LayoutRegistrar inscricaoTributaria{LayoutSpec{
    .exporter = u"INSCR_DIVIDA_ATIVA_TRIBUTARIA"_s,
    .table = u"Insc_Div_Trib"_s,
    .fields = {
        S(u"IDVAT_AnoInscricao"_s, 4, u"IDVAT_AnoInscricao"_s),
        S(u"IDVAT_MesInscricao"_s, 2, u"IDVAT_MesInscricao"_s),
        S(u"IDVAT_AnoReferencia"_s, 4, u"IDVAT_AnoReferencia"_s),
        revenueCodeField(u"ESPRC_Codigo"_s),
        V(u"IDVAT_Valor"_s, 17, u"IDVAT_VALOR"_s),
        S(u"IDVAT_TipoInscricao"_s, 1, u"IDVAT_TIPO"_s),
    },
    .query = [](const RunState &s) {
        // TIPO is both selected and grouped, so inscriptions of different types are summed apart
        // at every level.
        return rollUp(s,
                      u"A.EMPRESA, EXTRACT(YEAR FROM A.DATAINSCRICAO) AS IDVAT_AnoInscricao, "
                      "EXTRACT(MONTH FROM A.DATAINSCRICAO) AS IDVAT_MesInscricao, A.ANOREF AS IDVAT_AnoReferencia, "_s,
                      u"A.TIPO AS IDVAT_Tipo, sum(A.VALOR) AS IDVAT_VALOR"_s, u"XRBQJ_INSCDIVTRIB A"_s,
                      u"A.EMPRESA, A.DATAINSCRICAO, A.ANOREF, "_s, u", A.TIPO"_s);
    },
    .byEntity = true,
}};

// ---- INSCR_DIVIDA_ATIVA_N_TRIBUTARIA: non-tax credits inscribed, each with
// its debtor.
const LayoutRegistrar inscricaoNaoTributaria{LayoutSpec{
    .exporter = u"INSCR_DIVIDA_ATIVA_N_TRIBUTARIA"_s,
    .table = u"Insc_Div_N_Trib"_s,
    .log = u"Inscricao_Div_Ativa_Nao_Tribut"_s,
    .fields = {
        S(u"IDVATN_AnoInscricao"_s, 4, u"IDVATN_AnoInscricao"_s),
        S(u"IDVATN_MesInscricao"_s, 2, u"IDVATN_MesInscricao"_s),
        S(u"IDVATN_AnoReferencia"_s, 4, u"IDVATN_AnoReferencia"_s),
        optionalText(u"IDVATN_NumProcessoXRB"_s, 14, u"PROCESSOXRB"_s),
        optionalText(u"IDVATN_Descricao"_s, 100, u"DESCRICAO"_s),
        optionalText(u"CG_Identificacao"_s, 20, u"CG_IDENTIFICACAO"_s),
        I(u"IDVATN_NumSequencial"_s, 10, u"CODIGO"_s, 10),
        revenueCodeField(u"ESPRC_Codigo"_s),
        V(u"IDVATN_Valor"_s, 17, u"IDVATN_VALOR"_s),
    },
    .query = [](const RunState &s) {
        // CODIGO, process, description and debtor are all in the grouping, so rows with different
        // CODIGO never merge. The left join keeps inscriptions without a supplier, which the check
        // then reports.
        return rollUp(s,
                      u"A.EMPRESA, EXTRACT(YEAR FROM A.DATAINSCRICAO) AS IDVATN_AnoInscricao, "
                      "EXTRACT(MONTH FROM A.DATAINSCRICAO) AS IDVATN_MesInscricao, A.ANOREF AS IDVATN_AnoReferencia, "_s,
                      u"A.CODIGO, A.PROCESSOXRB, A.DESCRICAO, B.INSMF AS CG_IDENTIFICACAO, sum(A.VALOR) AS IDVATN_VALOR"_s,
                      u"XRBQJ_INSCDIVNTRIB A LEFT JOIN DESFOR B ON B.CODIF = A.CODIF"_s, u"A.EMPRESA, A.DATAINSCRICAO, A.ANOREF, "_s,
                      u", A.PROCESSOXRB, A.DESCRICAO, A.CODIGO, B.INSMF"_s);
    },
    .byEntity = true,
    .checks = {[](const RowView &row) -> QList<LogEntry> {
        // Reads the formatted CG_Identificacao, which optionalText leaves without value when INSMF
        // is null or blank.
        if (!row.text(u"CG_Identificacao"_s).isEmpty())
            return {};
        return {problem(kInscricaoNaoTributaria,
                        u"Código do Devedor não pode ser vazio (Código Cadastro:"_s + row.srcText(u"CODIGO"_s) + u')')};
    }},
}};

// ---- BAIXA_DIV_ATIVA_NAO_TRIBUT: write-offs of non-tax credits in the month.
const LayoutRegistrar baixaNaoTributaria{LayoutSpec{
    .exporter = u"BAIXA_DIV_ATIVA_NAO_TRIBUT"_s,
    .fields = {
        S(u"IDVATN_AnoInscricao"_s, 4, u"IDVATN_AnoInscricao"_s),
        S(u"IDVATN_MesInscricao"_s, 2, u"IDVATN_MesInscricao"_s),
        S(u"IDVATN_AnoReferencia"_s, 4, u"IDVATN_AnoReferencia"_s),
        revenueCodeField(u"ESPRC_Codigo"_s),
        D(u"BXDVATN_Data"_s, u"BXDVATN_DATA"_s),
        S(u"BXDVATN_ModalidadeBaixa"_s, 2, u"BXDVATN_MODALIDADEBAIXA"_s),
        formatted(str(u"IDVATN_NumSequencial"_s, 10), u"I"_s, 10, [](const RowView &row) {
            // SEQUENCIAL is the write-off's A.CODINSC. A null or blank value leaves the field
            // empty, which this layout's check reports.
            const QVariant v = row.src(u"SEQUENCIAL"_s);
            return v.isNull() || v.toString().trimmed().isEmpty() ? QVariant() : v;
        }),
        optionalText(u"CG_Identificacao"_s, 20, u"CG_IDENTIFICACAO"_s),
        V(u"BXDVATN_ValorPrincipal"_s, 17, u"BXDVATN_VALORPRINCIPAL"_s),
        V(u"BXDVATN_ValorEncargos"_s, 17, u"BXDVATN_VALORENCARGOS"_s),
        writeOffLaw(),
        S(u"BXDVATN_Motivo"_s, 120, u"BXDVATN_MOTIVO"_s),
    },
    .query = [](const RunState &s) {
        // The debtor is reached through the inscription and its supplier by two left joins, so a
        // write-off whose inscription or supplier is absent still comes out, without
        // CG_IDENTIFICACAO. Principal and charges are summed per write-off date, modality, law,
        // motive and inscription.
        return u"SELECT A.EMPRESA, EXTRACT(YEAR FROM A.dtinsc) AS IDVATN_AnoInscricao, EXTRACT(MONTH FROM A.dtinsc) AS IDVATN_MesInscricao, "
               "A.ANOREF AS IDVATN_AnoReferencia, CAST(A.CODRE AS VARCHAR(13)) AS ESPRC_Codigo, A.DTBAIXA AS BXDVATN_DATA, "
               "A.MODALIDADE AS BXDVATN_MODALIDADEBAIXA, A.lei_numero, CASE WHEN C.DATAAPROVACAO IS NOT NULL THEN "
               "EXTRACT(YEAR FROM C.DATAAPROVACAO) ELSE NULL END AS ANOLEI, A.MOTIVO AS BXDVATN_MOTIVO, "
               "SUM(A.vlrprincipal) AS BXDVATN_VALORPRINCIPAL,SUM(A.VLRENCARGOS) AS BXDVATN_VALORENCARGOS, A.CODINSC AS SEQUENCIAL, "
               "D.INSMF AS CG_IDENTIFICACAO FROM XRBQJ_BXDIVNTRIB A LEFT JOIN XRBQJ_LEI C ON C.LEI_NUMERO = A.LEI_NUMERO "
               "LEFT JOIN XRBQJ_INSCDIVNTRIB B ON B.CODIGO = A.CODINSC LEFT JOIN DESFOR D ON D.CODIF = B.CODIF WHERE "_s
             + monthIs(u"A.DTBAIXA"_s, s) + u" AND "_s + yearIs(u"A.DTBAIXA"_s)
             + u" GROUP BY A.EMPRESA, A.DTINSC, A.ANOREF, A.CODRE, A.DTBAIXA, A.MODALIDADE, "
               "A.LEI_NUMERO, C.DATAAPROVACAO, A.MOTIVO, a.codinsc, d.insmf "_s;
    },
    .byEntity = true,
    .checks = {[](const RowView &row) -> QList<LogEntry> {
        // Both tests run, so a single row can log two problems.
        QList<LogEntry> out;
        if (row.text(u"IDVATN_NumSequencial"_s).isEmpty())
            out << problem(kBaixaNaoTributaria, u"Código do Inscrição não pode ser vazio"_s);
        if (row.text(u"CG_Identificacao"_s).isEmpty())
            out << problem(kInscricaoNaoTributaria, u"Código do Devedpr não pode ser vazio"_s);
        return out;
    }},
}};

// ---- BAIXA_DIV_ATIVA_TRIBUT: write-offs of tax credits in the month, summed
// per month of write-off.
const LayoutRegistrar baixaTributaria{LayoutSpec{
    .exporter = u"BAIXA_DIV_ATIVA_TRIBUT"_s,
    .fields = {
        S(u"IDVAT_AnoInscricao"_s, 4, u"IDVAT_AnoInscricao"_s),
        twoDigitMonth(u"IDVAT_MesInscricao"_s, u"IDVAT_MesInscricao"_s),
        S(u"IDVAT_AnoReferencia"_s, 4, u"IDVAT_AnoReferencia"_s),
        revenueCodeField(u"ESPRC_Codigo"_s),
        twoDigitMonth(u"BXDVAT_MesReferencia"_s, u"BXDVAT_MESREFERENCIA"_s),
        S(u"IDVAT_TipoInscricao"_s, 1, u"IDVAT_TIPOINSCRICAO"_s),
        S(u"BXDVAT_ModalidadeBaixa"_s, 2, u"BXDVAT_MODALIDADE"_s),
        V(u"BXDVAT_ValorPrincipal"_s, 17, u"BXDVAT_VALORPRINCIPAL"_s),
        V(u"BXDVAT_ValorEncargos"_s, 17, u"BXDVAT_VALORENCARGOS"_s),
        writeOffLaw(),
        S(u"BXDVAT_Motivo"_s, 120, u"BXDVAT_MOTIVO"_s),
    },
    .query = [](const RunState &s) {
        // Groups by the month of the write-off rather than by its date. All of the month's
        // write-offs that share inscription date, reference year, code, modality, law, motive and
        // type are summed into one row. No debtor or inscription number is selected here.
        return u"SELECT A.EMPRESA, EXTRACT(YEAR FROM A.dtinsc) AS IDVAT_AnoInscricao, EXTRACT(MONTH FROM A.dtinsc) AS IDVAT_MesInscricao, "
               "A.ANOREF AS IDVAT_AnoReferencia, CAST(A.CODRE AS VARCHAR(13)) AS ESPRC_Codigo, "
               "EXTRACT(MONTH FROM A.DTBAIXA) AS BXDVAT_MESREFERENCIA, A.TIPO AS IDVAT_TIPOINSCRICAO, "
               "A.MODALIDADE AS BXDVAT_MODALIDADE, A.lei_numero, CASE WHEN C.DATAAPROVACAO IS NOT NULL THEN "
               "EXTRACT(YEAR FROM C.DATAAPROVACAO) ELSE NULL END AS ANOLEI, A.MOTIVO AS BXDVAT_MOTIVO, "
               "SUM(A.vlrprincipal) AS BXDVAT_VALORPRINCIPAL,SUM(A.VLRENCARGOS) AS BXDVAT_VALORENCARGOS "
               "FROM XRBQJ_BXDIVTRIB A LEFT JOIN XRBQJ_LEI C ON C.LEI_NUMERO = A.LEI_NUMERO WHERE "_s
             + monthIs(u"A.DTBAIXA"_s, s) + u" AND "_s + yearIs(u"A.DTBAIXA"_s)
             + u" GROUP BY A.EMPRESA, A.DTINSC, A.ANOREF, A.CODRE, EXTRACT(MONTH FROM A.DTBAIXA), A.MODALIDADE, "
               "A.LEI_NUMERO, C.DATAAPROVACAO, A.MOTIVO, A.TIPO "_s;
    },
    .byEntity = true,
}};

} // namespace
} // namespace xrbqj::generator
