// Asset layouts: real estate and movable goods of the asset register with
// their acquisitions, the commitments that paid for them and their
// write-offs, the vehicle fleet and the inventory committee. Each layout is a
// self-contained declaration that registers itself.

#include "generator/layoutregistry.h"
#include "generator/layouts/assetkit.h"
#include "generator/layouts/layoutkit.h"

#include "core/formatter.h"

namespace xrbqj::generator {
namespace {

using namespace Qt::Literals::StringLiterals;
using namespace kit;

// Menu path passed as the first argument of problem() by the BENS_MOVEIS checks; the donor checks
// add the asset's label to this path, while the other checks add the label to the message instead.
const QString kCadastroBens = u"Módulo Patrimônio > Menu Patrimônio > Cadastro de Bens"_s;

// Assets with their sector and department.
const QString kFromPatrimonio = u"FROM PT_CADPAT A INNER JOIN PT_CADPATS B ON B.codigo_set = A.codigo_set_pat "
                                "INNER JOIN PT_CADPATD C ON C.codigo_des = B.codigo_des_set "_s;

// The initial load sends what was acquired before the exercise year, valued
// by every movement before it; a month sends what was acquired in it, valued
// by its acquisition movements.
SqlText acquiredCondition(const RunState &s)
{
    // The initial load filters on acquisition year before the exercise year and builds the SqlText
    // with an empty second member. A month instead takes whatever inMonth returns for the run
    // state. Both forms begin with WHERE, so callers append further conditions starting with "
    // AND".
    if (s.kind == Kind::CargaInicial)
        return SqlText{u"WHERE "_s + yearIs(u"A.DATAE_PAT"_s, u"<"_s), {}};
    return u"WHERE "_s + inMonth(u"A.DATAE_PAT"_s, s);
}

// Gives a correlated subquery that sums the asset's movement values, not a column. With no
// matching movements, SUM yields NULL, so the value comes back null.
QString assetValue(const RunState &s)
{
    // The initial load counts every movement dated before 1 January of the year held in
    // CADCLI.mexer. The cutoff is built as the text '01.01.' followed by that value.
    if (s.kind == Kind::CargaInicial)
        return u"(SELECT SUM(B.valor_mov) FROM PT_MOVBEM B WHERE B.CODIGO_PAT_MOV = A.codigo_pat AND "
               "B.DATA_MOV < '01.01.'||(SELECT CADCLI.mexer FROM CADCLI))"_s;
    // A month counts only movements of type 'A', whatever their date.
    return u"(SELECT SUM(B.valor_mov) FROM PT_MOVBEM B WHERE B.CODIGO_PAT_MOV = A.codigo_pat AND B.TIPO_MOV = 'A')"_s;
}

bool blank(const QString &text)
{
    // Text made only of spaces counts as empty, so a blank-padded CHAR column with no number is
    // treated as absent.
    return text.trimmed().isEmpty();
}

// A law as the asset register types it ("NNNNN/AAAA"): the number read as an
// integer, five digits, "/", the year.
QVariant lawText(const RowView &row, const QString &number, const QString &year)
{
    // The number is read as an integer and padded to five digits, then the year text is appended
    // unchanged. For example, number text "42" with year text Y gives "00042/Y".
    return QVariant(integerPadded(row.src(number), 5) + u'/' + row.srcText(year));
}

// ---- BENS_IMOVEIS: real estate of the register.
SqlText bensImoveisQuery(const RunState &s)
{
    // The registration is built as group, hyphen, tag. The description is cut to 120 characters to
    // match the field width. ORIG_PAT is also selected raw so donation() can test it. LEI_PAT is
    // split into characters 1–5 for the number and 7–10 for the year, with character 6 skipped.
    // Only balance accounts starting with 3312 are kept.
    return u"SELECT A.EMPRESA_PAT AS EMPRESA, A.CODIGO_GRU_PAT||'-'||A.CHAPA_PAT AS IMOV_MATRICULA, "
           "SUBSTRING(A.DISCR_PAT FROM 1 FOR 120) AS IMOV_DESCRICAO, A.PROPRI_PAT AS IMOV_LOCALIZACAO, "_s
         + assetValue(s)
         + u" AS VALOR, CAST(A.DATAE_PAT AS DATE) AS IMOV_DATAAQUISICAO, "
           "CASE WHEN A.ORIG_PAT = 'C' THEN '1' ELSE '2' END AS IMOV_TIPOAQUISICAO, A.ORIG_PAT, "
           "A.cpfcnpj_doacao_pat AS IMOV_CPF_CNPJPESSOA, A.nome_doacao_pat AS IMOV_NOMEPESSOA, "
           "SUBSTRING(A.LEI_PAT FROM 1 FOR 5) AS LEI_NUMERO, SUBSTRING(A.LEI_PAT FROM 7 FOR 4) AS ANOLEI "_s
         + kFromPatrimonio + acquiredCondition(s) + u" AND A.BALCO_PAT LIKE '3312%' ORDER BY A.CODIGO_GRU_PAT, A.CHAPA_PAT"_s;
}

// A donation names its donor; every other acquisition its law.
bool donation(const RowView &row)
{
    // Trimmed because the origin column may be padded. Only 'D' counts as a donation; any other
    // origin, or an empty one, does not.
    return row.srcText(u"ORIG_PAT"_s).trimmed() == u"D"_s;
}

// Fills the field from the source column only on donation rows; every other row gets a null
// QVariant.
LayoutField donorField(const QString &name, int width, const QString &source)
{
    return formatted(str(name, width), u"S"_s, width, [source](const RowView &row) { return donation(row) ? row.src(source) : QVariant(); });
}

// Real estate is registered per entity, in the field order below. The law check runs at row-entity
// scope on every row.
const LayoutRegistrar bensImoveis{LayoutSpec{
    .exporter = u"BENS_IMOVEIS"_s,
    .fields = {
        S(u"IMOV_Matricula"_s, 20, u"IMOV_MATRICULA"_s),
        S(u"IMOV_Descricao"_s, 120, u"IMOV_DESCRICAO"_s),
        S(u"IMOV_Localizacao"_s, 120, u"IMOV_LOCALIZACAO"_s),
        V(u"IMOV_Valor"_s, 17, u"VALOR"_s),
        D(u"IMOV_DataAquisicao"_s, u"IMOV_DATAAQUISICAO"_s),
        intVia(u"IMOV_TipoAquisicao"_s, u"IMOV_TIPOAQUISICAO"_s, u"S"_s, 1),
        donorField(u"IMOV_CPF_CNPJPessoa"_s, 20, u"IMOV_CPF_CNPJPESSOA"_s),
        donorField(u"IMOV_NomePessoa"_s, 50, u"IMOV_NOMEPESSOA"_s),
        formatted(str(u"LEI_Numero"_s, 10), u"S"_s, 20, [](const RowView &row) -> QVariant {
            // The law is left empty for donations and for rows without a number. Together with
            // donorField, a row carries either donor data or a law, never both.
            if (donation(row) || blank(row.srcText(u"LEI_NUMERO"_s)))
                return {};
            return lawText(row, u"LEI_NUMERO"_s, u"ANOLEI"_s);
        }),
        Unfilled(str(u"IMOV_Cartorio"_s, 20)),
        Unfilled(str(u"IMOV_Motivo"_s, 255)),
        Unfilled(i4(u"DVPB_NumSequencial"_s)),
    },
    .query = bensImoveisQuery,
    .byEntity = true,
    .checks = {lawCheck(LawScope::RowEntity)},
}};

// ---- BENS_MOVEIS: movable goods of the register, except goods of others.
SqlText bensMoveisQuery(const RunState &s)
{
    // The initial load codes every asset as '4' whatever its origin. A month maps C, D, F and P to
    // 1–4. Any other origin falls to ELSE '1', including NULL, because a NULL comparison never
    // matches a WHEN.
    const QString tipo = s.kind == Kind::CargaInicial
                           ? u"'4'"_s
                           : u"CASE WHEN A.ORIG_PAT = 'C' THEN '1' WHEN A.ORIG_PAT = 'D' THEN '2' WHEN A.ORIG_PAT = 'F' THEN '3' "
                             "WHEN A.ORIG_PAT = 'P' THEN '4' ELSE '1' END"_s;
    // MOV_NUMRP has no hyphen because numRpField reads it as an integer. CODIGO is a readable
    // label used only in the check messages. The extra "OR IS NULL" keeps assets with no origin,
    // which "<> 'O'" alone would drop.
    return u"SELECT A.EMPRESA_PAT AS EMPRESA, A.CODIGO_GRU_PAT||A.CHAPA_PAT AS MOV_NUMRP, "
           "CAST('GRUPO: '||A.CODIGO_GRU_PAT||' - CHAPA: '||A.CHAPA_PAT AS VARCHAR(40)) AS CODIGO, "
           "SUBSTRING(A.DISCR_PAT FROM 1 FOR 120) AS MOV_DESCRICAO, CAST(A.DATAE_PAT AS DATE) AS MOV_DATAAQUISICAO, "_s
         + assetValue(s) + u" AS VALOR, "_s + tipo
         + u" AS MOV_TIPOAQUISICAO, A.nota_pat AS MOV_NUMNF, A.cpfcnpj_doacao_pat AS MOV_CPF_CNPJPESSOA, "
           "A.nome_doacao_pat AS MOV_NOMEPESSOA "_s
         + kFromPatrimonio + acquiredCondition(s)
         + u" AND A.BALCO_PAT LIKE '3311%' AND (A.ORIG_PAT <> 'O' OR A.ORIG_PAT IS NULL) ORDER BY A.CODIGO_GRU_PAT, A.CHAPA_PAT"_s;
}

QString tipoAquisicao(const RowView &row)
{
    // Reads the layout's own written field, not the query column. Because that field trims the
    // CHAR padding, comparisons with "1", "2" or "4" match.
    return row.text(u"MOV_TipoAquisicao"_s);
}

LayoutField whenType(const QString &type, const QString &name, int width, const QString &source)
{
    // Fills the field from the source only when the written acquisition type equals the given
    // code; other rows get a null QVariant.
    return formatted(str(name, width), u"S"_s, width,
                     [type, source](const RowView &row) { return tipoAquisicao(row) == type ? row.src(source) : QVariant(); });
}

const LayoutRegistrar bensMoveis{LayoutSpec{
    .exporter = u"BENS_MOVEIS"_s,
    .fields = {
        numRpField(u"MOV_NUMRP"_s),
        S(u"MOV_Descricao"_s, 120, u"MOV_DESCRICAO"_s),
        D(u"MOV_DataAquisicao"_s, u"MOV_DATAAQUISICAO"_s),
        V(u"MOV_ValAquisicao"_s, 17, u"VALOR"_s),
        // The query's code comes back as a blank-padded CHAR.
        formatted(str(u"MOV_TipoAquisicao"_s, 20), u"I"_s, 0,
                  [](const RowView &row) { return QVariant(row.srcText(u"MOV_TIPOAQUISICAO"_s).trimmed()); }),
        Computed(str(u"MOV_Motivo"_s, 255), [](const RowView &row) -> QVariant {
            // Type 4 (every initial-load row, and origin 'P' in a month) gets the
            // balance-incorporation reason. Type 1 (purchase or unknown origin) gets "Sem
            // Informação". Donations and type 3 leave the field empty.
            const QString type = tipoAquisicao(row);
            if (type == u"4"_s)
                return u"Incorporação de Balanço"_s;
            if (type == u"1"_s)
                return u"Sem Informação"_s;
            return {};
        }),
        whenType(u"1"_s, u"MOV_NumNF"_s, 10, u"MOV_NUMNF"_s),
        whenType(u"2"_s, u"MOV_CPF_CNPJPessoa"_s, 20, u"MOV_CPF_CNPJPESSOA"_s),
        whenType(u"2"_s, u"MOV_NomePessoa"_s, 50, u"MOV_NOMEPESSOA"_s),
        Unfilled(str(u"INV_NumPortaria"_s, 16)),
        Unfilled(str(u"INV_DataInicio"_s, 10)),
        Unfilled(i4(u"DVPB_NumSequencial"_s)),
    },
    .query = bensMoveisQuery,
    .byEntity = true,
    .checks = {[](const RowView &row) {
        // Label appended to messages, for example " (GRUPO: 12 - CHAPA: 345)".
        const QString codigo = u" ("_s + row.srcText(u"CODIGO"_s) + u')';
        QList<LogEntry> out;
        // The checks read written field values. A problem is logged, but the row is still written.
        if (row.text(u"MOV_Descricao"_s).isEmpty())
            out << problem(kCadastroBens, u"Descrição do Bem não pode ser vazio"_s + codigo);
        const QString type = tipoAquisicao(row);
        // whenType fills the invoice number only for type 1, so an empty field here means the
        // source itself was blank.
        if (type == u"1"_s && row.text(u"MOV_NumNF"_s).isEmpty())
            out << problem(kCadastroBens, u"Campo Nota Fiscal não pode ser vazio"_s + codigo);
        // A donation must name both the donor's CPF/CNPJ and the donor's name. Each missing item
        // is logged separately.
        if (type == u"2"_s) {
            if (row.text(u"MOV_CPF_CNPJPessoa"_s).isEmpty())
                out << problem(kCadastroBens + codigo, u"Número do CPF/CPNJ do Doador do Bem não pode ser vazio"_s);
            if (row.text(u"MOV_NomePessoa"_s).isEmpty())
                out << problem(kCadastroBens + codigo, u"Nome do Doador do Bem não pode ser vazio"_s);
        }
        // An empty list means the row raised no problem.
        return out;
    }},
}};

// ---- BENS_IMOVEIS_EMPENHO and BENS_MOVEIS_EMPENHO: the commitments that
// paid for the assets acquired in the month; an asset whose commitment is
// not found (or was annulled) is left out.
std::function<SqlText(const RunState &)> commitmentQuery(const QString &identifier, const QString &group)
{
    // The same SQL serves both commitment layouts. The lambda captures the identifier alias and
    // the balance-account prefix that is spliced into the LIKE literal. DESPES is left-joined on
    // commitment number and on the same year as the acquisition, only with VADEM > 0 and tpem
    // other than 'EX'. The final "D.PKEMP IS NOT NULL" then drops any asset without such a match.
    // DESDIS stays a true left join, so organ and unit may be null.
    return [identifier, group](const RunState &s) {
        return u"SELECT A.EMPRESA_PAT AS EMPRESA, A.CODIGO_GRU_PAT||A.CHAPA_PAT AS "_s + identifier
             + u", A.nempg_pat AS EMP_NUMERO, EXTRACT(YEAR FROM D.DATAE) AS ANOEMP, E.ORGAO AS ORG_CODIGO, E.unidade AS UNOR_CODIGO "
               "FROM PT_CADPAT A LEFT JOIN DESPES D ON D.NEMPG = A.NEMPG_PAT AND EXTRACT(YEAR FROM D.DATAE) = EXTRACT(YEAR FROM A.datae_pat) "
               "AND D.VADEM > 0 AND D.tpem <> 'EX' LEFT JOIN DESDIS E ON E.FICHA = D.FICHA AND E.EMPRESA = A.EMPRESA_pat WHERE "_s
             + inMonth(u"A.DATAE_PAT"_s, s) + u" AND A.BALCO_PAT LIKE '"_s + group
             + u"%' and D.PKEMP IS NOT NULL ORDER BY A.CODIGO_GRU_PAT, A.CHAPA_PAT"_s;
    };
}

QList<LayoutField> commitmentFields()
{
    // This shared tail is appended after each layout's own identifier field.
    return {
        S(u"ORG_Codigo"_s, 2, u"ORG_CODIGO"_s),
        formatted(str(u"UNOR_Codigo"_s, 3), u"S"_s, 3, [](const RowView &row) { return QVariant(u"0"_s + row.srcText(u"UNOR_CODIGO"_s)); }),
        Computed(str(u"Emp_Numero"_s, 11), [](const RowView &row) {
            // The number is read as an integer, padded to six digits and formatted to width 6,
            // then "/" and the year are added: 6 + 1 + 4 = 11 characters. For example, commitment
            // 345 of year Y gives "000345/Y".
            return QVariant(FormataCampo(u"S"_s, integerPadded(row.src(u"EMP_NUMERO"_s), 6), 6) + u'/' + row.srcText(u"ANOEMP"_s));
        }),
    };
}

// Real estate is identified by the hyphenated registration as plain text, and only balance
// accounts under 3312 are included.
const LayoutRegistrar bensImoveisEmpenho{LayoutSpec{
    .exporter = u"BENS_IMOVEIS_EMPENHO"_s,
    .fields = QList<LayoutField>{S(u"IMOV_Matricula"_s, 20, u"IMOV_MATRICULA"_s)} + commitmentFields(),
    .query = commitmentQuery(u"IMOV_MATRICULA"_s, u"3312"_s),
    .byEntity = true,
}};

// Movable goods are identified by the twenty-digit number, and only balance accounts under 3311
// are included.
const LayoutRegistrar bensMoveisEmpenho{LayoutSpec{
    .exporter = u"BENS_MOVEIS_EMPENHO"_s,
    .fields = QList<LayoutField>{numRpField(u"MOV_NUMRP"_s)} + commitmentFields(),
    .query = commitmentQuery(u"MOV_NUMRP"_s, u"3311"_s),
    .byEntity = true,
}};

// ---- Write-offs of the month. The modality follows the description of the
// kind of write-off; a sale names the procurement (auction) that sold it.
QString modalidadeCase(const QList<QPair<QString, QString>> &tests, const QString &otherwise)
{
    // Builds a CASE on the upper-cased write-off description. Tests run in list order, so the
    // first matching pattern wins. With two arguments, QString::arg replaces %1 and %2 in one
    // pass, so the '%' signs inside the patterns are not rescanned. For example, {{"%VEND%","4"}}
    // with "4" gives "CASE WHEN UPPER(C.descricao_bai) LIKE '%VEND%' THEN '4' ELSE '4' END".
    QString out = u"CASE"_s;
    for (const auto &[pattern, code] : tests)
        out += u" WHEN UPPER(C.descricao_bai) LIKE '%1' THEN '%2'"_s.arg(pattern, code);
    return out + u" ELSE '%1' END"_s.arg(otherwise);
}

// The court's modality of a procurement from the accounting system's text.
const QString kModalidadeLicitacao =
    u"CASE WHEN D.LICIT like 'MAT / SERV - CONVITE' THEN '01' WHEN D.LICIT like 'OBRA CONVITE' THEN '02' "
    "WHEN D.LICIT like 'MAT / SERV - TOMADA' THEN '03' WHEN D.LICIT like 'OBRA TOMADA' THEN '04' "
    "WHEN D.LICIT like 'MAT / SERV - CONCORRENCIA' THEN '05' WHEN D.LICIT like 'OBRA CONCORRENCIA' THEN '06' "
    "WHEN D.LICIT LIKE 'LEIL%' THEN '07' WHEN D.LICIT LIKE 'DISPENSA%' THEN '08' WHEN D.LICIT LIKE 'INEX%' THEN '09' "
    "WHEN D.LICIT like 'PREGÃO PRESENCIAL' THEN '12' WHEN D.LICIT like 'PREGÃO ELETRÔNICO' THEN '13' ELSE '08' END"_s;

SqlText writeOffQuery(const RunState &s, const QString &columns, const QString &joins, const QString &group)
{
    // The columns go right after EMPRESA, and the joins go right before WHERE, so a non-empty
    // joins text must end with a space. Only movements of type 'B' in the month are selected. The
    // law is the movement's document plus the movement year. PLIC_NUMERO is the first four
    // characters of NUMLIC_MOV. CADLIC is left-joined, so a write-off with no procurement still
    // appears, with null procurement columns. The long ORDER BY keeps rows with equal dates in a
    // repeatable order.
    return u"SELECT B.EMPRESA_PAT AS EMPRESA, "_s + columns
         + u", A.documento_mov AS LEI_NUMERO, EXTRACT(year FROM A.DATA_MOV) AS ANOLEI, A.NUMLIC_MOV, "
           "SUBSTRING(A.NUMLIC_MOV FROM 1 FOR 4) AS PLIC_NUMERO, EXTRACT(YEAR FROM D.DATAE) AS ANOLICITACAO, "_s
         + kModalidadeLicitacao
         + u" AS MLIC_CODIGO FROM PT_MOVBEM A INNER JOIN PT_CADPAT B ON B.CODIGO_PAT = A.codigo_pat_mov "
           "INNER JOIN pt_cadbai c ON C.codigo_bai = A.codigo_bai_mov LEFT JOIN CADLIC D ON D.NUMLIC = A.NUMLIC_MOV "_s
         + joins + u"WHERE B.balco_pat LIKE '"_s + group + u"%' AND A.tipo_mov = 'B' AND "_s + inMonth(u"A.DATA_MOV"_s, s)
         + u" ORDER BY A.DATA_MOV, B.CODIGO_GRU_PAT, B.CHAPA_PAT, A.VALOR_MOV, A.DOCUMENTO_MOV, A.NUMLIC_MOV, C.CODIGO_BAI"_s;
}

bool namesProcurement(const RowView &row)
{
    // Tests the raw NUMLIC_MOV, not whether CADLIC matched, so a number that finds no procurement
    // still counts as named.
    return !blank(row.srcText(u"NUMLIC_MOV"_s));
}

// The procurement of a sale: its number (first four characters, an integer)
// with five digits, "/" and the procurement's year; and its modality.
QList<LayoutField> procurementFields(const QString &saleModality, const QString &modalityField)
{
    // A row counts as sold only when its written modality equals the layout's sale code and it
    // names a procurement.
    auto sold = [saleModality, modalityField](const RowView &row) {
        return row.text(modalityField) == saleModality && namesProcurement(row);
    };
    return {
        // The court's field holds 16 characters; a write-off writes the
        // number in this shorter form.
        formatted(str(u"PLIC_Numero"_s, 16), u"S"_s, 10, [sold](const RowView &row) -> QVariant {
            if (!sold(row))
                return {};
            // For example, PLIC_NUMERO "0012" is read as 12 and becomes "00012/" followed by the
            // procurement's year.
            return integerPadded(row.src(u"PLIC_NUMERO"_s), 5) + u'/' + row.srcText(u"ANOLICITACAO"_s);
        }),
        formatted(str(u"MLIC_Codigo"_s, 2), u"S"_s, 2, [sold](const RowView &row) { return sold(row) ? row.src(u"MLIC_CODIGO"_s) : QVariant(); }),
    };
}

// The date is written through dateText as "dd/MM/yyyy" rather than with D. The value is the
// negated movement value, so -1500.00 becomes 1500.00. For real estate, a sale is modality 4.
const LayoutRegistrar baixaBensImoveis{LayoutSpec{
    .exporter = u"BAIXA_BENS_IMOVEIS"_s,
    .fields = QList<LayoutField>{
        S(u"IMOV_Matricula"_s, 20, u"IMOV_MATRICULA"_s),
        formatted(str(u"BXIMOV_Data"_s, 10), u"S"_s, 10, [](const RowView &row) { return QVariant(dateText(row.src(u"BXIMOV_DATA"_s))); }),
        V(u"BXIMOV_Valor"_s, 17, u"BXIMOV_VALOR"_s),
        S(u"BXIMOV_ModalidadeBaixa"_s, 1, u"BXIMOV_MODALIDADEBAIXA"_s),
        formatted(str(u"LEI_Numero"_s, 10), u"S"_s, 10, [](const RowView &row) -> QVariant {
            // The law number here comes from the movement's document; a blank document leaves the
            // field empty.
            if (blank(row.srcText(u"LEI_NUMERO"_s)))
                return {};
            return lawText(row, u"LEI_NUMERO"_s, u"ANOLEI"_s);
        }),
    } + procurementFields(u"4"_s, u"BXIMOV_ModalidadeBaixa"_s),
    .query = [](const RunState &s) {
        // No extra join for real estate. Descriptions matching no pattern also become '4', so they
        // are treated as sales and need a procurement.
        return writeOffQuery(s,
                             u"B.CODIGO_GRU_PAT||'-'||B.CHAPA_PAT AS IMOV_MATRICULA, A.DATA_MOV AS BXIMOV_DATA, "
                             "A.valor_mov * -1 AS BXIMOV_VALOR, "_s
                                 + modalidadeCase({{u"%PERMUTA%"_s, u"1"_s},
                                                   {u"%DAÇÃO%"_s, u"2"_s},
                                                   {u"%PAGAMENTO%"_s, u"2"_s},
                                                   {u"%DOAÇÃO%"_s, u"3"_s},
                                                   {u"%DOACAO%"_s, u"3"_s},
                                                   {u"%VEND%"_s, u"4"_s}},
                                                  u"4"_s)
                                 + u" AS BXIMOV_MODALIDADEBAIXA"_s,
                             QString(), u"3312"_s);
    },
    .byEntity = true,
    .checks = {[](const RowView &row) -> QList<LogEntry> {
                   // Only a sale (4) without a procurement number is logged; the row is still
                   // written.
                   if (row.text(u"BXIMOV_ModalidadeBaixa"_s) != u"4"_s || namesProcurement(row))
                       return {};
                   return {problem(u"Módulo Patrimônio"_s,
                                   u"Número da Licitação não informado para o Imóvel n.º "_s + row.text(u"IMOV_Matricula"_s) + u')')};
               },
               lawCheck(LawScope::RowEntity)},
}};

// For movable goods, a sale is '1'. Unmatched descriptions become '5', and exchange (permuta)
// becomes '6'.
const LayoutRegistrar baixaBensMoveis{LayoutSpec{
    .exporter = u"BAIXA_BENS_MOVEIS"_s,
    .fields = QList<LayoutField>{
        numRpField(u"MOV_NUMRP"_s),
        D(u"BXMOV_Data"_s, u"BXMOV_DATA"_s),
        V(u"BXMOV_Valor"_s, 17, u"BXMOV_VALOR"_s),
        S(u"BXMOV_ModalidadeBaixa"_s, 1, u"BXMOV_MODALIDADEBAIXA"_s),
    } + procurementFields(u"1"_s, u"BXMOV_ModalidadeBaixa"_s)
        + QList<LayoutField>{
            // Theft: the police report and the administrative process.
            formatted(str(u"BXMOV_NumBoletimOcorrencia"_s, 20), u"S"_s, 20, [](const RowView &row) {
                // Filled only for theft or robbery (code 3); other rows get a null QVariant.
                return row.text(u"BXMOV_ModalidadeBaixa"_s) == u"3"_s ? row.src(u"BXMOV_NUMBOLETIMOCORRENCIA"_s) : QVariant();
            }),
            formatted(str(u"BXMOV_NumProcAdministrativo"_s, 16), u"S"_s, 16, [](const RowView &row) {
                // Filled only for code 3, in the same way as the police report.
                return row.text(u"BXMOV_ModalidadeBaixa"_s) == u"3"_s ? row.src(u"BXMOV_NUMPROCADMINISTRATIVO"_s) : QVariant();
            }),
            // Sale, donation, theft and incineration name the supplier.
            formatted(str(u"CG_Identificacao"_s, 20), u"S"_s, 20, [](const RowView &row) {
                const QString m = row.text(u"BXMOV_ModalidadeBaixa"_s);
                // The supplier document comes from DESFOR through a left join, so it is null when
                // the asset has no matching supplier.
                return m == u"1"_s || m == u"2"_s || m == u"3"_s || m == u"4"_s ? row.src(u"CG_IDENTIFICACAO"_s) : QVariant();
            }),
            Unfilled(str(u"BXMOV_NumPortaria"_s, 16)),
            Unfilled(str(u"BXMOV_DataPortaria"_s, 10)),
        },
    .query = [](const RunState &s) {
        // The joins text ends with a space because writeOffQuery appends WHERE right after it.
        return writeOffQuery(s,
                             u"B.CODIGO_GRU_PAT||B.CHAPA_PAT AS MOV_NUMRP, A.DATA_MOV AS BXMOV_DATA, A.valor_mov * -1 AS BXMOV_VALOR, "_s
                                 + modalidadeCase({{u"%VENDA%"_s, u"1"_s},
                                                   {u"%DOAÇÃO%"_s, u"2"_s},
                                                   {u"%DOACAO%"_s, u"2"_s},
                                                   {u"%FURTO%"_s, u"3"_s},
                                                   {u"%ROUB%"_s, u"3"_s},
                                                   {u"%INCINERAÇÃO%"_s, u"4"_s},
                                                   {u"%INCINERACAO%"_s, u"4"_s},
                                                   {u"%PERMUTA%"_s, u"6"_s}},
                                                  u"5"_s)
                                 + u" AS BXMOV_MODALIDADEBAIXA, E.INSMF AS CG_IDENTIFICACAO, "
                                   "A.BOLETIM_OCORRENCIA_MOV AS BXMOV_NUMBOLETIMOCORRENCIA, A.PROC_ADM_MOV AS BXMOV_NUMPROCADMINISTRATIVO"_s,
                             u"LEFT JOIN DESFOR E ON E.CODIF = B.CODIGO_FOR_PAT "_s, u"3311"_s);
    },
    .byEntity = true,
    .checks = {// A sale goes with its procurement, as a real-estate sale does: one
               // without it is written, and the log says so.
               [](const RowView &row) -> QList<LogEntry> {
                   // For movable goods, the sale code checked here is '1', not '4'.
                   if (row.text(u"BXMOV_ModalidadeBaixa"_s) != u"1"_s || namesProcurement(row))
                       return {};
                   return {problem(u"Módulo Patrimônio"_s,
                                   u"Número da Licitação não informado para o Bem n.º "_s + row.text(u"MOV_NumRP"_s) + u')')};
               },
               [](const RowView &row) -> QList<LogEntry> {
                   // Uses the same code set as CG_Identificacao's field, so an empty written field
                   // for codes 1–4 means the supplier was not found.
                   const QString m = row.text(u"BXMOV_ModalidadeBaixa"_s);
                   const bool named = m == u"1"_s || m == u"2"_s || m == u"3"_s || m == u"4"_s;
                   if (!named || !row.text(u"CG_Identificacao"_s).isEmpty())
                       return {};
                   return {problem(u"Entre no Módulo Patrimônio > Menu Patrimônio > Cadastro de Bens e informe o Fornecedor."_s,
                                   u"Identificação do Fornecedor não Encontrado no Cadastro do Patrimônio (Patrimônio n.º "_s
                                       + row.text(u"MOV_NumRP"_s) + u")!!!"_s)};
               }},
}};

// ---- VEICULO: the fleet, each vehicle an asset of the register: those
// acquired in the month, or before the exercise year in the initial load.
SqlText veiculoQuery(const RunState &s)
{
    // Any kind other than Mensal takes the non-monthly branch, not only the initial load. A month
    // codes the odometer as 'S'/'N' and selects vehicles acquired in the month; otherwise it is
    // '1'/'2' and selects vehicles acquired before the exercise year. VEIC_Propriedade is always
    // 1. A vehicle type code from 1 to 7 maps to the court's code, and any other code becomes
    // NULL, which the check reports.
    const bool mensal = s.kind == Kind::Mensal;
    const QString odometro = mensal ? u"case when a.horimetro = 'S' then 'S' else 'N' end"_s
                                    : u"case when a.horimetro = 'S' then '1' else '2' end"_s;
    return u"select d.empresa_des AS EMPRESA, a.placa AS VEIC_IDENTIFICACAO, d.orgao_des AS ORG_CODIGO, "
           "d.unidade_des AS UNOR_CODIGO, case when a.combustivel = 'A' then '1' when a.combustivel = 'D' then '2' "
           "when a.combustivel = 'G' then '3' when a.combustivel = 'F' then '4' end AS VEIC_TIPOCOMBUSTIVEL, "
           "a.modelo AS VEIC_CARACTERISTICA, a.ano_fabricacao AS VEIC_ANOFABRICACAO, a.renavam AS VEIC_RENAVAM, "_s
         + odometro
         + u" AS VEIC_POSSUIODOMETRO, a.consumo_medio AS VEIC_CONSUMOMEDIO, b.codigo_gru_pat||b.chapa_pat AS MOV_NUMRP, "
           "cast(1 as integer) as VEIC_Propriedade, case when a.codigo_tipo_vei = 1 then '1' when a.codigo_tipo_vei = 2 then '3' "
           "when a.codigo_tipo_vei = 3 then '7' when a.codigo_tipo_vei = 4 then '6' when a.codigo_tipo_vei = 5 then '2' "
           "when a.codigo_tipo_vei = 6 then '8' when a.codigo_tipo_vei = 7 then '4' else NULL end AS TVEIC_CODIGO "
           "from veiculo a inner join pt_cadpat b on b.codigo_pat = a.codigo_bem_par INNER JOIN PT_CADPATS C ON "
           "C.codigo_set = b.codigo_set_pat INNER JOIN PT_CADPATD D ON D.codigo_des = C.codigo_des_set WHERE "_s
         + (mensal ? inMonth(u"b.DATAE_PAT"_s, s) : SqlText{yearIs(u"b.DATAE_PAT"_s, u"<"_s), {}}) + u" ORDER BY a.placa"_s;
}

// Log entries for this layout are filed under the VEICULO name.
const LayoutRegistrar veiculo{LayoutSpec{
    .exporter = u"VEICULO"_s,
    .log = u"VEICULO"_s,
    .fields = {
        S(u"VEIC_Identificacao"_s, 30, u"VEIC_IDENTIFICACAO"_s),
        // A plate of seven characters gets its hyphen after the letters.
        formatted(str(u"VEIC_Placa"_s, 8), u"S"_s, 8, [](const RowView &row) -> QVariant {
            // Only seven-character plates are rewritten, so "ABC1234" becomes "ABC-1234". Any
            // other length leaves the field empty.
            const QString plate = row.srcText(u"VEIC_IDENTIFICACAO"_s);
            if (plate.size() != 7)
                return {};
            return plate.left(3) + u'-' + plate.mid(3, 4);
        }),
        S(u"ORG_Codigo"_s, 2, u"ORG_CODIGO"_s),
        formatted(str(u"UNOR_Codigo"_s, 3), u"S"_s, 3, [](const RowView &row) -> QVariant {
            // A "0" is added only to a non-empty unit, so a missing unit stays empty.
            const QString unit = row.srcText(u"UNOR_CODIGO"_s);
            return unit.isEmpty() ? QVariant() : QVariant(u"0"_s + unit);
        }),
        S(u"VEIC_TipoCombustivel"_s, 1, u"VEIC_TIPOCOMBUSTIVEL"_s),
        S(u"VEIC_Caracteristica"_s, 120, u"VEIC_CARACTERISTICA"_s),
        S(u"VEIC_AnoFabricacao"_s, 4, u"VEIC_ANOFABRICACAO"_s),
        S(u"VEIC_Renavam"_s, 10, u"VEIC_RENAVAM"_s),
        S(u"VEIC_PossuiOdometro"_s, 1, u"VEIC_POSSUIODOMETRO"_s),
        V(u"VEIC_ConsumoMedio"_s, 9, u"VEIC_CONSUMOMEDIO"_s, 9),
        numRpField(u"MOV_NUMRP"_s),
        S(u"VEIC_Propriedade"_s, 1, u"VEIC_PROPRIEDADE"_s),
        S(u"TVEIC_Codigo"_s, 1, u"TVEIC_CODIGO"_s),
        Unfilled(str(u"LEI_Numero"_s, 10)),
        Unfilled(str(u"CG_Identificacao"_s, 20)),
    },
    .query = veiculoQuery,
    .byEntity = true,
    .checks = {[](const RowView &row) -> QList<LogEntry> {
        // A missing or blank vehicle type is logged with the plate. The row is still written.
        if (!row.srcText(u"TVEIC_CODIGO"_s).trimmed().isEmpty())
            return {};
        return {problem(u"Módulo Compras > Menu Frota > Cadastro de Veículos "_s,
                        u"Tipo do Veículo não Informado (Veiculo:"_s + row.srcText(u"VEIC_IDENTIFICACAO"_s) + u')')};
    }},
}};

// ---- COMISSAO_INV_BENS_MOVEIS: the inventory committee has no source in
// the accounting system; the file goes without records.
const LayoutRegistrar comissaoInvBensMoveis{LayoutSpec{
    .exporter = u"COMISSAO_INV_BENS_MOVEIS"_s,
    .fields = {
        Unfilled(str(u"CMINV_NumPortaria"_s, 16)),
        Unfilled(str(u"CMINV_DataPortaria"_s, 10)),
        Unfilled(str(u"CMINV_NomeArqTexto"_s, 20)),
    },
}};

} // namespace
} // namespace xrbqj::generator
