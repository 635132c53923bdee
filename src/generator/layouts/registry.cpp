// Registry layouts: banks, agencies and accounts, suppliers and their
// partners, organs and budget units, programmes, actions and their products,
// and the monthly totals per managing unit. Each layout is a self-contained
// declaration that registers itself.

#include "core/errors.h"
#include "core/formatter.h"
#include "core/taxid.h"
#include "generator/frame.h"
#include "generator/layoutregistry.h"
#include "generator/layouts/layoutkit.h"

namespace xrbqj::generator {
namespace {

using namespace Qt::Literals::StringLiterals;
using namespace kit;

// Menu paths of the source system that start each problem entry, so the user knows where to
// correct the data. kContaManutencao is shared by the agency check and by both account layouts.
const QString kContaManutencao = u"Módulo Contas > Conta Corrente > Manutenção"_s;
const QString kFornecedores = u"Módulo Contas > Cadastros Auxiliares > 3 - Fornecedores"_s;
const QString kTabelaDespesa = u"Módulo Contas > Cadastros Auxiliares > 1 - Tabela da Despesa"_s;

// ---- AGENCIA: the agencies of the entity's bank accounts.
SqlText agenciaQuery(const RunState &s)
{
    // SqlText carries the SQL text together with its bound values, and the empty braces start it
    // with none. An agency is joined once per DESCON account that references it, so DISTINCT
    // reduces it to one row per entity, bank and agency. Rows with bank code '000' are dropped
    // before any kind-specific filter.
    SqlText q{u"select distinct b.empresa, b.banco AS BCO_CODIGO, SUBSTRING(A.agencia FROM 1 FOR 4) as agn_codigo, "
              "SUBSTRING(A.nomeagencia from 1 for 50) as agn_nome from AGENCIA A inner join descon b on b.agencia = a.agencia "
              "where b.banco <> '000' "_s,
              {}};
    // Only a monthly delivery narrows the list. The first subquery requires an entry dated in the
    // month, and the second excludes accounts with any entry before the bound start of the month.
    // Together they keep accounts whose first movement falls in the month.
    if (s.kind == Kind::Mensal) {
        // Agencies of accounts that move for the first time in the month.
        q += u" AND B.CONTA IN (SELECT CONDIA_XRB.CONTA FROM CONDIA_XRB WHERE "_s + inMonth(u"CONDIA_XRB.DATAE"_s, s)
           + u") AND B.CONTA NOT IN (SELECT DISTINCT CONDIA_XRB.CONTA FROM CONDIA_XRB WHERE CONDIA_XRB.DATAE < "_s + bind(s.inicioMes())
           + u" AND CONDIA_XRB.CONTA IS NOT NULL) "_s; // entries without an account must not void NOT IN
    } else {
        // Every other kind appends no condition, so it sends every agency that has an account
        // under a bank other than '000'.
        q += u" "_s;
    }
    return q;
}

// The registrar is a namespace-scope object, so it enters the layout into the registry during
// static initialisation. No other code here touches it. Each S entry gives the output field name,
// its width and the query column it reads. The checks compare bank codes against NORVA through
// norvaHas, and banco is the NORVA table listed for this layout.
const LayoutRegistrar agencia{LayoutSpec{
    .exporter = u"AGENCIA"_s,
    .fields = {
        S(u"BCO_Codigo"_s, 3, u"BCO_CODIGO"_s),
        digitsField(u"AGN_Codigo"_s, 10, u"agn_codigo"_s),
        S(u"AGN_Nome"_s, 50, u"agn_nome"_s),
    },
    .query = agenciaQuery,
    .byEntity = true,
    .norvaTables = {u"banco"_s},
    .checks = {[](const RowView &row) -> QList<LogEntry> {
        // Problems are collected rather than returned at the first one, so a single row can yield
        // up to two entries: one about the bank and one about the agency.
        QList<LogEntry> out;
        // The emptiness test uses the formatted field, while the NORVA lookup uses the raw query
        // value, trimmed. The lookup runs only when a bank is present, so an empty bank produces
        // one entry, not two.
        if (row.text(u"BCO_Codigo"_s).isEmpty())
            out << problem(kContaManutencao, u"Codigo do Banco não pode ser vazio"_s);
        else if (!row.frame.norvaHas(u"BCO_CODIGO"_s, row.srcText(u"BCO_CODIGO"_s).trimmed()))
            out << problem(kContaManutencao, u"Codigo do Banco não encontrado nas Tabela de Bancos do Norva - Agência:"_s
                                                 + row.srcText(u"agn_codigo"_s));
        // The agency is checked whatever the bank result was.
        if (row.text(u"AGN_Codigo"_s).isEmpty())
            out << problem(kContaManutencao, u"Codigo do Agência não pode ser vazio"_s);
        return out;
    }},
}};

// ---- BANCO_NAO_OFICIAL: non-official banks the entity may use, with the
// authorising law, per period (MESANO "MM/AAAA", "00/AAAA", "99/AAAA").
SqlText bancoNaoOficialQuery(const RunState &s)
{
    // The period key matches the MESANO column of XRBQJ_BCONOF.
    QString key;
    // Mensal builds the month followed by the year: month "03" gives "03/" plus the year.
    // Orcamento uses "00/" plus the year. Any other kind falls to the default and uses "99/" plus
    // the year.
    switch (s.kind) {
    case Kind::Mensal: key = s.mes + u'/' + s.ano; break;
    case Kind::Orcamento: key = u"00/"_s + s.ano; break;
    default: key = u"99/"_s + s.ano; break;
    }
    // The key is passed as a bound value rather than spliced into the text, so the MESANO
    // comparison is a parameter.
    return u"SELECT A.EMPRESA, A.CODIGO_BANCO AS BCONOF_CODIGO, A.LEI_NUMERO, A.ANOLEI FROM XRBQJ_BCONOF A WHERE MESANO = "_s + bind(key);
}

// Unlike most layouts here, this one sets its own table and log names as well as the exporter.
// lawField builds the single LEI_Numero field from two query columns, the law number and the law's
// year.
const LayoutRegistrar bancoNaoOficial{LayoutSpec{
    .exporter = u"BANCO_NAO_OFICIAL"_s,
    .table = u"Banco_nao_Oficial"_s,
    .log = u"Banco_Nao_Oficial"_s,
    .fields = {
        S(u"BCONOF_Codigo"_s, 3, u"BCONOF_Codigo"_s),
        lawField(u"LEI_Numero"_s, u"Lei_Numero"_s, u"AnoLei"_s),
    },
    .query = bancoNaoOficialQuery,
    .byEntity = true,
    .norvaTables = {u"banco"_s},
    .checks = {[](const RowView &row) -> QList<LogEntry> {
        // Only the banks NORVA marks as non-official count.
        const QString code = row.text(u"BCONOF_Codigo"_s);
        // The four-argument norvaHas also requires the NORVA row's BCO_OFICIAL to be "N". A bank
        // that NORVA lists as official is therefore reported exactly like an unknown code. The
        // code compared here is the formatted field, not the trimmed source value used in the
        // agency check.
        if (row.frame.norvaHas(u"BCO_CODIGO"_s, code, u"BCO_OFICIAL"_s, u"N"_s))
            return {};
        return {problem(u"Módulo XRB/QJ > Lançamento Manual > 1 Bancos não Oficiais"_s,
                        u"Codigo do Banco ("_s + code + u") não encontrado nas Tabela de Bancos não Oficial do Norva"_s)};
    }},
}};

// ---- CONTA_BANCARIA and CONTA_BANCARIA_INATIVA: the entity's bank accounts
// (cash accounts, BALCO 3111, are not bank accounts).
SqlText contaBancariaQuery(const RunState &s)
{
    // The CASE is evaluated top to bottom, so the exact BALCO_XRB lists win over the LIKE prefixes
    // that follow them. Any account matching no branch gets nature '5'. CB_CONTAUG is the constant
    // 'S' for every row. The entity's CNPJ comes from TABEMPRESA through the inner join, so an
    // account whose entity is missing there is not selected.
    SqlText q{u"SELECT A.EMPRESA, A.BANCO AS BCO_CODIGO, substring(A.AGENCIA from 1 for 4) AS AGN_CODIGO, A.CONTA AS CCBCO_NUMERO, "_s
                  + accountTypeCase(u"A"_s)
                  + u" AS CCBCO_TIPO, CAST(A.DTLAN AS DATE) AS CCBCO_DATAABERTURA, B.CGC AS CG_IDENTIFICACAO, 'S' AS CB_CONTAUG, "
                    "CASE WHEN A.BALCO_XRB IN ('11112030301','11113030301') THEN '1' "
                    "WHEN A.BALCO_XRB IN ('11112030302','11112030303','11112030304','11112030399') THEN '2' "
                    "WHEN A.BALCO_XRB IN ('11113030302','11113030303','11113030304','11113030399') THEN '2' "
                    "WHEN A.BALCO_XRB LIKE '111120302%' THEN '3' WHEN A.BALCO_XRB LIKE '1111302%' THEN '3' "
                    "WHEN A.BALCO_XRB LIKE '111120301%' THEN '4' WHEN A.BALCO_XRB IN ('11112010101') THEN '6' "
                    "WHEN A.BALCO_XRB IN ('11112010102') THEN '7' WHEN A.BALCO_XRB IN ('11112010103') THEN '8' "
                    "ELSE '5' END AS CCBCO_NATUREZARECURSO, A.BALCO_XRB AS ECXRB_CODIGO "
                    "FROM DESCON A INNER JOIN TABEMPRESA B ON B.EMPRESA = A.EMPRESA WHERE NOT A.BALCO LIKE '3111%' "_s,
              {}};
    // Only Mensal filters on the opening date within the month. Every other kind sends the
    // accounts opened up to the start of the year.
    if (s.kind == Kind::Mensal) {
        // Accounts opened in the month; those dated 1 January 2009 came with
        // the system's implantation and were delivered with the initial load.
        q += u" AND "_s + inMonth(u"A.DTLAN"_s, s) + u" AND A.DTLAN <> '01.01.2009' "_s;
    } else {
        // The comparison is <=, so an account dated exactly on the first day of the year is
        // included. The supplier selection below uses a strict < instead.
        q += u" AND A.DTLAN <= "_s + bind(firstOfYear(s)) + u" "_s;
    }
    return q;
}

// Shared by both account layouts, so the agency field has the same name, width and source column
// in each.
LayoutField agnCodigo()
{
    return digitsField(u"AGN_Codigo"_s, 10, u"agn_codigo"_s);
}

// The queries compute the account type; the files always say "3".
LayoutField constante3()
{
    // Wraps a one-character string field named CCBCO_Tipo so that it always carries "3", whatever
    // the row holds.
    return constant(str(u"CCBCO_Tipo"_s, 1), u"3"_s);
}

// Bank and agency checks of the account layouts; withEntity adds the
// entity's CNPJ, accountInResolver names the account where a bank missing
// from NORVA is fixed.
RowCheck contaChecks(bool withEntity, bool accountInResolver)
{
    // The two flags are captured by value, so each registrar keeps its own configured check. One
    // row yields at most three entries: one for the bank (empty or missing from NORVA), one for
    // the agency and, with withEntity, one for the CNPJ.
    return [withEntity, accountInResolver](const RowView &row) -> QList<LogEntry> {
        QList<LogEntry> out;
        // The account named in the messages is the raw query value. The resolver path below uses
        // the formatted CCBCO_Numero output instead.
        const QString conta = row.srcText(u"CCBCO_NUMERO"_s);
        if (row.text(u"BCO_Codigo"_s).isEmpty())
            out << problem(kContaManutencao, u"Codigo do Banco não pode ser vazio (Conta: "_s + conta + u')');
        else if (!row.frame.norvaHas(u"BCO_CODIGO"_s, row.srcText(u"BCO_CODIGO"_s).trimmed()))
            out << problem(accountInResolver ? kContaManutencao + u" (Conta: "_s + row.table.text(row.tableRow, u"CCBCO_Numero"_s) + u')'
                                             : kContaManutencao,
                           u"Codigo do Banco não encontrado nas Tabela de Bancos do Norva"_s);
        if (row.text(u"AGN_Codigo"_s).isEmpty())
            out << problem(kContaManutencao, u"Codigo do Agência não pode ser vazio (Conta: "_s + conta + u')');
        // This check is skipped unless withEntity is set. The inactive-account query selects no
        // CG_IDENTIFICACAO and its layout has no such field, which is why it passes false.
        if (withEntity && row.text(u"CG_Identificacao"_s).isEmpty())
            out << problem(kContaManutencao, u"CNPJ da Entidade não pode ser vazio (Conta: "_s + conta + u')');
        return out;
    };
}

// The query selects a computed CCBCO_TIPO, but this field list replaces it with the constant.
// CCBCO_NaturezaRecurso is filled from the CASE result through intVia.
const LayoutRegistrar contaBancaria{LayoutSpec{
    .exporter = u"CONTA_BANCARIA"_s,
    .fields = {
        S(u"BCO_Codigo"_s, 3, u"BCO_CODIGO"_s),
        agnCodigo(),
        S(u"CCBCO_Numero"_s, 16, u"CCBCO_Numero"_s),
        constante3(), // the query's CCBCO_TIPO is not sent
        D(u"CCBCO_DataAbertura"_s, u"CCBCO_DataAbertura"_s),
        S(u"CG_Identificacao"_s, 20, u"CG_Identificacao"_s),
        S(u"CB_ContaUG"_s, 1, u"CB_ContaUG"_s),
        intVia(u"CCBCO_NaturezaRecurso"_s, u"CCBCO_NATUREZARECURSO"_s, u"S"_s, 1),
        S(u"ECXRB_Codigo"_s, 11, u"ECXRB_Codigo"_s),
    },
    .query = contaBancariaQuery,
    .byEntity = true,
    .norvaTables = {u"banco"_s},
    .checks = {contaChecks(true, true)},
}};

// There is no branch on the delivery kind: every run sends the accounts whose closing date falls
// in the reference month. No TABEMPRESA join is made because this layout carries no CNPJ. The
// reason for inactivation is the same literal for every row.
SqlText contaBancariaInativaQuery(const RunState &s)
{
    return u"SELECT A.EMPRESA, A.BANCO AS BCO_CODIGO, SUBSTRING(A.AGENCIA FROM 1 FOR 4) AS AGN_CODIGO, A.CONTA AS CCBCO_NUMERO, "_s
         + accountTypeCase(u"A"_s)
         + u" AS CCBCO_TIPO, CAST(A.DATA_ENCERRA AS DATE) AS CCBCOI_DATAINATIVACAO, CAST('CONTA DESATIVADA' AS VARCHAR(30)) AS CCBCOI_MOTIVOINATIVACAO "
           "FROM DESCON A WHERE NOT A.BALCO LIKE '3111%' AND "_s
         + inMonth(u"A.DATA_ENCERRA"_s, s);
}

// Mirrors CONTA_BANCARIA's bank, agency, account and type fields, then adds the inactivation date
// and reason. It runs the account checks without the CNPJ test and without the account in the menu
// path.
const LayoutRegistrar contaBancariaInativa{LayoutSpec{
    .exporter = u"CONTA_BANCARIA_INATIVA"_s,
    .fields = {
        S(u"BCO_Codigo"_s, 3, u"BCO_CODIGO"_s),
        agnCodigo(),
        S(u"CCBCO_Numero"_s, 16, u"CCBCO_Numero"_s),
        constante3(),
        D(u"CCBCOI_DataInativacao"_s, u"CCBCOI_DataInativacao"_s),
        S(u"CCBCOI_MotivoInativacao"_s, 120, u"CCBCOI_MotivoInativacao"_s),
    },
    .query = contaBancariaInativaQuery,
    .byEntity = true,
    .norvaTables = {u"banco"_s},
    .checks = {contaChecks(false, false)},
}};

// ---- CADASTRO_GERAL and CADASTRO_GERAL_SOCIO: suppliers and their partners.

// Suppliers that took part in, or hold a document of, a procurement sent to
// the court on the Tempestivos date (bound twice).
const QString kProcurementCondition =
    u" WHERE ((EXISTS (SELECT Z.CODIF FROM DESFOR Z                         INNER JOIN PROLIC W ON W.CODIF = Z.CODIF "
    "                        INNER JOIN CADLIC Y ON Y.NUMLIC = W.NUMLIC                         WHERE Y.DTENVIO_XRB = ? "
    "AND Z.CODIF = %1.CODIF)) OR (EXISTS(SELECT Z.CODIF FROM DESFOR Z            INNER JOIN DOCUMENTOS_RTF W ON W.NUMERO = Z.CODIF "
    "           INNER JOIN CADLIC Y ON Y.NUMLIC = W.NUMLIC            WHERE Y.DTENVIO_XRB = ? AND Z.CODIF = %1.CODIF) )) "_s;

// Which suppliers a delivery sends, on the supplier table under the given
// alias: registered before the year (Carga Inicial, Orçamento), in the
// reference month (Mensal), or taking part in a procurement sent on the
// reference date (Tempestivos).
void appendSupplierSelection(SqlText &q, const RunState &s, const QString &alias)
{
    // A kind not handled here appends no WHERE, so every row of the joined tables is returned.
    switch (s.kind) {
    case Kind::CargaInicial:
    case Kind::Orcamento:
        // arg fills %1 with the alias: "A" yields " WHERE A.DTCAD < " followed by the bound first
        // day of the year. The comparison is strict, so suppliers registered on that day are not
        // included.
        q += u" WHERE %1.DTCAD < "_s.arg(alias) + bind(firstOfYear(s)) + u" "_s;
        break;
    case Kind::Mensal:
        // The alias is prefixed to DTCAD before inMonth builds the month range. The partner query,
        // for example, filters on B.DTCAD.
        q += u" WHERE "_s + inMonth(alias + u".DTCAD"_s, s) + u" "_s;
        break;
    case Kind::Tempestivos:
        // kProcurementCondition holds two ? placeholders. They are filled in order by the two
        // values appended on the next line, so changing the placeholder count means changing that
        // line too.
        q += kProcurementCondition.arg(alias);
        q.values << s.dataTemp << s.dataTemp;
        break;
    }
}

SqlText cadastroGeralQuery(const RunState &s)
{
    // An unlisted TIPO_EMPRESA falls to '1', and an unlisted nationality to '1'. The person-type
    // CASE has no ELSE, so a CODTIP other than '01' or '02' yields NULL, which tipoPessoa then
    // tries to deduce from the identification's length.
    SqlText q{u"SELECT A.CODIF, A.INSMF AS CG_IDENTIFICACAO, CASE WHEN A.CODTIP = '02' THEN 1 WHEN A.CODTIP = '01' THEN 2 END AS CG_TIPOPESSOA, "
              "CASE WHEN UPPER(A.TIPO_EMPRESA) = 'ME' THEN '1' WHEN UPPER(A.TIPO_EMPRESA) = 'EPP' THEN '1' "
              "WHEN UPPER(A.TIPO_EMPRESA) = 'INDIVIDUAL' THEN '1' WHEN UPPER(A.TIPO_EMPRESA) = 'LTDA' THEN '2' "
              "WHEN UPPER(A.TIPO_EMPRESA) = 'SOCIEDADE ANÔNIMA' THEN '3' WHEN UPPER(A.TIPO_EMPRESA) = 'OUTRAS ENTIDADES EMPRESARIAIS' THEN '4' "
              "WHEN UPPER(A.TIPO_EMPRESA) = 'OUTRAS' THEN '4' WHEN UPPER(A.TIPO_EMPRESA) = 'ADMINISTRAÇÃO PÚBLICA' THEN '5' "
              "WHEN UPPER(A.TIPO_EMPRESA) = 'ENTIDADES SEM FINS LUCRATIVOS' THEN '6' "
              "WHEN UPPER(A.TIPO_EMPRESA) = 'ORGANIZAÇÕES INTERNACIONAIS E OUTRAS INSTITUIÇÕES EXTRATERRITORIAIS' THEN '7' "
              "ELSE '1' END AS CG_TIPOEMPRESA, "
              "CASE WHEN A.NACIONALIDADE = 'BRASILEIRA' THEN '1' WHEN A.NACIONALIDADE = 'ESTRANGEIRA' THEN '2' ELSE '1' END AS CG_NACIONALIDADE, "
              "A.NOME AS CG_NOME, A.ENDER AS CG_ENDERECO, A.COMPL AS CG_COMPLEMENTO, A.COMPL AS CG_BAIRRO, A.CEPCI AS CG_CIDADE, "
              "A.UF AS CG_UF, A.CEP AS CG_CEP, A.TELEF AS CG_FONE, A.FAX AS CG_CELFONE, A.EMAIL AS CG_EMAIL, "
              "CASE WHEN A.TIPO_EMPRESA= 'ME' THEN '1' WHEN A.TIPO_EMPRESA= 'EPP' THEN '2' ELSE '3' END AS CG_MICROPEQUENAEMPRESA, "
              "A.SIMPLESNACIONAL AS CG_SIMPLESNACIONAL FROM DESFOR A "_s,
              {}};
    // The selection is delegated so that the partner query applies exactly the same rule to its
    // supplier alias.
    appendSupplierSelection(q, s, u"A"_s);
    return q;
}

// The person type: a formatted CPF (14 characters) is a natural person "1",
// a formatted CNPJ (18) a legal person "2", unless the register says otherwise.
QString tipoPessoa(const RowView &row)
{
    // FormataCampo formats the identification as the 20-wide string field would, then the result
    // is trimmed so its length reflects the mask. A CPF in the form ddd.ddd.ddd-dd has 14
    // characters.
    const QString ident = FormataCampo(u"S"_s, row.src(u"CG_Identificacao"_s), 20).trimmed();
    const QString registered = row.srcText(u"CG_TipoPessoa"_s).trimmed();
    // A non-empty registered type always wins, and the length is consulted only when nothing is
    // registered. If the length is neither 14 nor 18, the empty registered value is returned,
    // which the check below reports.
    if (registered.isEmpty()) {
        if (ident.size() == 14)
            return u"1"_s;
        if (ident.size() == 18)
            return u"2"_s;
    }
    return registered;
}

bool legalPerson(const RowView &row)
{
    // Reads the formatted CG_TipoPessoa output, that is the tipoPessoa result, so the fields that
    // depend on it follow the deduced type as well as the registered one.
    return row.text(u"CG_TipoPessoa"_s) == u"2"_s;
}

QList<LogEntry> cadastroGeralChecks(const RowView &row)
{
    QList<LogEntry> out;
    const QString code = row.srcText(u"CODIF"_s);
    const QString ident = row.text(u"CG_Identificacao"_s);
    // The formatted identification's length selects the validator: 14 goes to ValidaCPF, 18 to
    // ValidaCNPJ, and any other non-empty length is reported as invalid without validation.
    if (ident.isEmpty())
        out << problem(kFornecedores, u"CPF/CNPJ do Fornecedor n.º "_s + code + u" não pode ser vazio"_s);
    else if (ident.size() == 14) {
        if (!ValidaCPF(ident))
            out << problem(kFornecedores, u"CPF do Fornecedor n.º "_s + code + u" Inválido"_s);
    } else if (ident.size() == 18) {
        if (!ValidaCNPJ(ident))
            out << problem(kFornecedores, u"CNPJ do Fornecedor n.º "_s + code + u" Inválido"_s);
    } else {
        out << problem(kFornecedores, u"CPF/CNPJ do Fornecedor n.º "_s + code + u" Inválido"_s);
    }
    if (row.text(u"CG_TipoPessoa"_s).isEmpty())
        out << problem(kFornecedores + u" - Informar(1 para Pessoa Juridica ou 2 para Pessoa Fisica)"_s,
                       u"Tipo do Fornecedor n.º "_s + code + u" Inválido"_s);

    // Captures out and code by reference. Each call appends "what + code + não pode ser vazio"
    // when the named output field is empty.
    const auto blank = [&](const QString &field, const QString &what) {
        if (row.text(field).isEmpty())
            out << problem(kFornecedores, what + code + u" não pode ser vazio"_s);
    };
    if (row.text(u"CG_Nacionalidade"_s).isEmpty())
        out << problem(kFornecedores, u"Nacionalidade do Fornecedor n.º "_s + code + u"  não pode ser vazio"_s);
    blank(u"CG_Nome"_s, u"Nome do Fornecedor n.º "_s);
    blank(u"CG_Endereco"_s, u"Endereco do Fornecedor n.º "_s);
    blank(u"CG_Bairro"_s, u"Complemento do Endereço do Fornecedor n.º "_s);
    blank(u"CG_Cidade"_s, u"Cidade do Fornecedor n.º "_s);
    blank(u"CG_UF"_s, u"UF da Cidade do Fornecedor n.º "_s);
    // The CEP must have exactly the field width of 9 characters after formatting, as in a masked
    // ddddd-ddd. Shorter values get their own "inválido" entry that shows the value.
    const QString cep = row.text(u"CG_CEP"_s);
    if (cep.isEmpty())
        out << problem(kFornecedores, u"CEP da Cidade do Fornecedor n.º "_s + code + u" não pode ser vazio"_s);
    else if (cep.size() != 9)
        out << problem(kFornecedores, u"CEP da Cidade do Fornecedor n.º "_s + code + u" inválido ("_s + cep + u')');
    return out;
}

const LayoutRegistrar cadastroGeral{LayoutSpec{
    .exporter = u"CADASTRO_GERAL"_s,
    .fields = {
        S(u"CG_Identificacao"_s, 20, u"CG_Identificacao"_s),
        formatted(str(u"CG_TipoPessoa"_s, 1), u"S"_s, 1, [](const RowView &row) { return QVariant(tipoPessoa(row)); }),
        Computed(i4(u"CG_TipoEmpresa"_s), [](const RowView &row) {
            // CG_TipoEmpresa is filled only for legal persons ("2") and is a null QVariant
            // otherwise.
            return legalPerson(row) ? QVariant(FormataCampo(u"I"_s, row.src(u"CG_TipoEmpresa"_s), 0)) : QVariant();
        }),
        S(u"CG_Nacionalidade"_s, 1, u"CG_Nacionalidade"_s),
        S(u"CG_Nome"_s, 60, u"CG_Nome"_s),
        S(u"CG_Endereco"_s, 50, u"CG_Endereco"_s),
        S(u"CG_Complemento"_s, 20, u"CG_Complemento"_s),
        S(u"CG_Bairro"_s, 30, u"CG_Bairro"_s),
        S(u"CG_Cidade"_s, 50, u"CG_Cidade"_s),
        S(u"CG_UF"_s, 2, u"CG_UF"_s),
        S(u"CG_CEP"_s, 9, u"CG_CEP"_s),
        S(u"CG_Fone"_s, 20, u"CG_Fone"_s),
        S(u"CG_CelFone"_s, 20, u"CG_CelFone"_s),
        S(u"CG_Email"_s, 70, u"CG_Email"_s),
        Computed(i4(u"CG_MicroPequenaEmpresa"_s), [](const RowView &row) {
            // Same rule as CG_TipoEmpresa: the micro/small company code is filled only for legal
            // persons.
            return legalPerson(row) ? QVariant(FormataCampo(u"I"_s, row.src(u"CG_MICROPEQUENAEMPRESA"_s), 0)) : QVariant();
        }),
        formatted(str(u"CG_OptanteSimplesNacional"_s, 1), u"S"_s, 1, [](const RowView &row) {
            // Reads the computed CG_MicroPequenaEmpresa output. The Simples flag is sent only for
            // a legal person whose code is "1" or "2". For example, TIPO_EMPRESA 'EPP' gives "2",
            // so the register's SIMPLESNACIONAL is sent, or "N" when it is empty.
            const QString micro = row.text(u"CG_MicroPequenaEmpresa"_s);
            if (!legalPerson(row) || (micro != u"1"_s && micro != u"2"_s))
                return QVariant();
            const QString simples = row.srcText(u"CG_SIMPLESNACIONAL"_s);
            return QVariant(simples.isEmpty() ? u"N"_s : simples);
        }),
    },
    .query = cadastroGeralQuery,
    .byEntity = false,
    .checks = {cadastroGeralChecks},
}};

SqlText cadastroGeralSocioQuery(const RunState &s)
{
    // DESFOR is joined twice: B is the supplier the partner belongs to, and C is the partner's own
    // register. The identification and name of each come from its own row.
    SqlText q{u"SELECT A.CODIF, A.CODIF_SOCIO, B.INSMF AS CG_IDENTIFICACAO, C.INSMF AS CGS_IDENTIFICACAO, "
              "A.DT_JUNTACOMER AS CGS_DATAJUNTACOMERCIAL, C.NOME AS CGS_NOME FROM DESFOR_SOCIOS A "
              "INNER JOIN DESFOR B ON B.CODIF = A.CODIF INNER JOIN DESFOR C ON C.CODIF = A.CODIF_SOCIO "_s,
              {}};
    // The partners of exactly the suppliers CADASTRO_GERAL sends in the same delivery.
    appendSupplierSelection(q, s, u"B"_s);
    return q;
}

const LayoutRegistrar cadastroGeralSocio{LayoutSpec{
    .exporter = u"CADASTRO_GERAL_SOCIO"_s,
    .fields = {
        S(u"CG_Identificacao"_s, 20, u"CG_Identificacao"_s),
        S(u"CGS_Identificacao"_s, 20, u"CGS_Identificacao"_s),
        S(u"CGS_DataJuntaComercial"_s, 10, u"CGS_DataJuntaComercial"_s),
        S(u"CGS_Nome"_s, 50, u"CGS_Nome"_s),
    },
    .query = cadastroGeralSocioQuery,
    .byEntity = false,
    .checks = {[](const RowView &row) -> QList<LogEntry> {
        // Supplier problems cite the supplier's code, and partner problems cite the partner's
        // code. One row yields at most three entries.
        QList<LogEntry> out;
        const QString supplier = row.srcText(u"CODIF"_s);
        const QString partner = row.srcText(u"CODIF_SOCIO"_s);
        if (row.text(u"CG_Identificacao"_s).isEmpty())
            out << problem(kFornecedores, u"CPF/CNPJ do Fornecedor (Código: "_s + supplier + u") não pode ser vazio"_s);
        if (row.text(u"CGS_Identificacao"_s).isEmpty())
            out << problem(kFornecedores, u"CPF/CNPJ do Fornecedor (Código: "_s + partner + u") não pode ser vazio"_s);
        if (row.text(u"CGS_Nome"_s).isEmpty())
            out << problem(kFornecedores, u"Nome do Fornecedor (Código: "_s + partner + u") não pode ser vazio"_s);
        return out;
    }},
}};

// ---- ORGAO and ORGAO_TIPO: the organs with budget (C, O) or, in a month,
// those without budget that receive credit.
SqlText orgaoQuery(const RunState &s, const QString &column)
{
    // The extra column is the only thing that differs between ORGAO and ORGAO_TIPO, so both send
    // the same organs. Outside Mensal these are the organs with budget lines in DESORC. In a
    // month, they are organs with a zero-dotation DESDIS line and no DESORC line for the same
    // entity, whose line has a DESALD entry in the month.
    if (s.kind != Kind::Mensal)
        return {u"SELECT DISTINCT A.EMPRESA, A.ORGAO AS ORG_CODIGO, "_s + column + u" FROM DESORC A INNER JOIN TABORGAO B ON B.ORGAO = A.ORGAO"_s, {}};
    return u"SELECT DISTINCT A.EMPRESA, A.ORGAO AS ORG_CODIGO, "_s + column
         + u" FROM DESDIS A INNER JOIN TABORGAO B ON B.ORGAO = A.ORGAO WHERE A.ORGAO NOT IN "
           "(SELECT DISTINCT Z.ORGAO FROM DESORC Z WHERE Z.EMPRESA = A.EMPRESA) AND A.DOTAC = 0 AND A.FICHA IN "
           "(SELECT Y.FICHA FROM DESALD Y WHERE "_s
         + inMonth(u"Y.DTLAN"_s, s) + u")"_s;
}

const LayoutRegistrar orgao{LayoutSpec{
    .exporter = u"ORGAO"_s,
    .fields = {
        S(u"ORG_Codigo"_s, 2, u"ORG_Codigo"_s),
        S(u"ORG_Nome"_s, 120, u"ORG_Nome"_s),
    },
    .query = [](const RunState &s) { return orgaoQuery(s, u"B.NOME AS ORG_NOME"_s); },
    .byEntity = true,
    .checks = {[](const RowView &row) -> QList<LogEntry> {
        // The organ code in the message is the formatted output value read from the table.
        if (!row.text(u"ORG_Nome"_s).isEmpty())
            return {};
        return {problem(kTabelaDespesa, u"Nome do Orgão não pode ser vazio (Poder:"_s + row.table.text(row.tableRow, u"ORG_Codigo"_s) + u')')};
    }},
}};

// Uses the same row selection as ORGAO but sends the type. The type is read from the query's
// ORG_TIPO column through intVia.
const LayoutRegistrar orgaoTipo{LayoutSpec{
    .exporter = u"ORGAO_TIPO"_s,
    .log = u"Orgao"_s,
    .fields = {
        S(u"ORG_Codigo"_s, 2, u"ORG_Codigo"_s),
        intVia(u"ORG_Tipo"_s, u"ORG_Tipo"_s, u"S"_s, 120),
    },
    .query = [](const RunState &s) { return orgaoQuery(s, u"B.TIPO_XRB AS ORG_TIPO"_s); },
    .byEntity = true,
    .checks = {[](const RowView &row) -> QList<LogEntry> {
        if (!row.text(u"ORG_Tipo"_s).isEmpty())
            return {};
        return {problem(u"Módulo Norva > Configurações > Tipo de Orgão"_s,
                        u"Tipo do Orgão não pode ser vazio (Orgao:"_s + row.table.text(row.tableRow, u"ORG_Codigo"_s) + u')')};
    }},
}};

// ---- UNIDADE_ORCAMENTARIA: the budget units of the plan's actions, with the
// law that created each.
QString unidadeKey(const RowView &row)
{
    // Builds an "organ.unit" label from the formatted output values, so the unit code appears
    // padded to three characters as it is sent.
    return row.table.text(row.tableRow, u"ORG_Codigo"_s) + u'.' + row.table.text(row.tableRow, u"UNOR_Codigo"_s);
}

const LayoutRegistrar unidadeOrcamentaria{LayoutSpec{
    .exporter = u"UNIDADE_ORCAMENTARIA"_s,
    .fields = {
        S(u"ORG_Codigo"_s, 2, u"ORG_Codigo"_s),
        formatted(str(u"UNOR_Codigo"_s, 3), u"S"_s, 3, [](const RowView &row) { return QVariant(padded(row.src(u"UNOR_Codigo"_s), 3)); }),
        S(u"UNOR_Nome"_s, 120, u"UNOR_Nome"_s),
        Computed(str(u"LEI_Numero"_s, 10), [](const RowView &row) {
            // A null or blank law number yields a null field, which the check below reports.
            // Because XRBQJ_LEI is left-joined, ANOLEI can be NULL even when a number exists, and
            // lawForm receives it as it is.
            const QVariant number = row.src(u"Lei_Numero"_s);
            if (number.isNull() || number.toString().trimmed().isEmpty())
                return QVariant();
            return QVariant(lawForm(number, row.src(u"AnoLei"_s)));
        }),
    },
    .query = fixedQuery(u"SELECT DISTINCT A.EMPRESA, A.ORGAO AS ORG_CODIGO, A.UNIDADE AS UNOR_CODIGO, B.NOME AS UNOR_NOME, "
                        "B.LEI_NUMERO AS LEI_NUMERO, EXTRACT(YEAR FROM C.DATAAPROVACAO) AS ANOLEI  FROM PPA_ACOES A "
                        "INNER JOIN TABUNIDADE B ON B.ORGAO = A.ORGAO AND B.UNIDADE = A.UNIDADE "
                        "LEFT JOIN XRBQJ_LEI C ON C.LEI_NUMERO = B.LEI_NUMERO "_s),
    .byEntity = true,
    .checks = {
        [](const RowView &row) -> QList<LogEntry> {
            QList<LogEntry> out;
            // Both checks run for every row, so a unit can yield a name entry and a law entry.
            if (row.text(u"UNOR_Nome"_s).isEmpty())
                out << problem(kTabelaDespesa, u"Nome do Orgão não pode ser vazio (Orgão:"_s + unidadeKey(row) + u')');
            if (row.text(u"LEI_Numero"_s).isEmpty())
                out << problem(u"Módulo XRB/QJ > Unidade Orçamentária "_s,
                               u"Lei de Criação do Orgão não pode ser vazio (Orgão:"_s + unidadeKey(row) + u')');
            return out;
        },
        // The law must belong to the unit's entity.
        lawCheck(LawScope::RowEntity),
    },
}};

// ---- PROGRAMA: the programmes of the budget (O) or, in a month, those
// without budget that receive credit.
SqlText programaQuery(const RunState &s)
{
    // The head is shared by both branches. The objective is cut to 255 characters in SQL, matching
    // the field width. The Mensal branch applies the same zero-dotation, not-in-budget,
    // moves-in-month rule as the organ query.
    const QString head = u"SELECT DISTINCT A.EMPRESA, A.PROGRAMA AS PRG_CODIGO, B.NOME AS PRG_DESCRICAO, "
                         "CAST(SUBSTRING(B.OBJETIVO FROM 1 FOR 255) AS VARCHAR(255)) AS PRG_OBJETIVO "_s;
    if (s.kind != Kind::Mensal)
        return {head + u"FROM DESORC A INNER JOIN TABPROGRAMA B ON B.PROGRAMA = A.PROGRAMA"_s, {}};
    return head
         + u"FROM DESDIS A INNER JOIN TABPROGRAMA B ON B.PROGRAMA = A.PROGRAMA WHERE A.PROGRAMA NOT IN "
           "(SELECT DISTINCT Z.PROGRAMA FROM DESORC Z WHERE Z.EMPRESA = A.EMPRESA) AND A.DOTAC = 0 AND A.FICHA IN "
           "(SELECT Y.FICHA FROM DESALD Y WHERE "_s
         + inMonth(u"Y.DTLAN"_s, s) + u")"_s;
}

const LayoutRegistrar programa{LayoutSpec{
    .exporter = u"PROGRAMA"_s,
    .fields = {
        S(u"PRG_Codigo"_s, 4, u"PRG_Codigo"_s),
        S(u"PRG_Descricao"_s, 120, u"PRG_Descricao"_s),
        S(u"PRG_Objetivo"_s, 255, u"PRG_Objetivo"_s),
    },
    .query = programaQuery,
    .byEntity = true,
    .checks = {[](const RowView &row) -> QList<LogEntry> {
        QList<LogEntry> out;
        if (row.text(u"PRG_Descricao"_s).isEmpty())
            out << problem(u"Módulo Orçamento > Despesa > Tabela da Despesa"_s, u"Nome do Programa não pode ser vazio"_s);
        if (row.text(u"PRG_Objetivo"_s).isEmpty())
            out << problem(u"Módulo Orçamento > Despesa > Metas e Indicadores "_s, u"Objetivo do Programa não pode ser vazio"_s);
        return out;
    }},
}};

// ---- PROJETO_ATIVIDADE and PRODUTO_UNIDADE_MEDIDA: the plan's actions (O)
// or, in a month, the actions whose budget line was created during the year
// and moves in the month.
const QString kTipoAcaoCase = u"CASE WHEN B.TIPO = '1' THEN '1' WHEN B.TIPO = '2' THEN '2' ELSE '9' END AS TPRAT_CODIGO"_s;
// Keeps DESDIS lines absent from DESORC that have a DESALD entry dated in the month. Joining
// DESALD produces one row per entry, and the callers' DISTINCT reduces them to one per action.
SqlText acaoMesCondition(const RunState &s)
{
    return u"FROM DESDIS A INNER JOIN TABPROJATIV B ON B.PROJATIV = A.PROJATIV INNER JOIN DESALD C ON C.FICHA = A.FICHA "
           "WHERE A.FICHA NOT IN (SELECT C.FICHA FROM DESORC C) AND "_s
         + inMonth(u"C.DTLAN"_s, s);
}

SqlText projetoAtividadeQuery(const RunState &s)
{
    // Outside Mensal the programme comes from PPA_PROGRAMA through the action's CODPROG. In a
    // month it comes from the DESDIS line.
    if (s.kind != Kind::Mensal)
        return {u"SELECT DISTINCT C.PROGRAMA AS PRG_CODIGO, A.ORGAO AS ORG_CODIGO, A.EMPRESA, '0'||A.PROJATIV AS PRAT_NUMERO, "_s
                    + kTipoAcaoCase
                    + u", B.NOME AS PRAT_DESCRICAO, B.NOME AS PRAT_OBJETIVO, A.PROJATIV FROM PPA_ACOES A "
                      "INNER JOIN TABPROJATIV B ON B.PROJATIV = A.PROJATIV INNER JOIN PPA_PROGRAMA C ON C.CODPROG = A.CODPROG "_s,
                {}};
    // '0'||A.PROJATIV prefixes a zero, so an action "1234" is sent as "01234", filling the
    // five-character PRAT_Numero.
    return u"SELECT DISTINCT A.PROGRAMA AS PRG_CODIGO, A.ORGAO AS ORG_CODIGO, A.EMPRESA,'0'||A.PROJATIV AS PRAT_NUMERO, "_s + kTipoAcaoCase
         + u", B.NOME AS PRAT_DESCRICAO, B.NOME AS PRAT_OBJETIVO, A.PROJATIV "_s + acaoMesCondition(s);
}

// No checks are registered. PRUM_Codigo is read from PROJATIV, the same column
// PRODUTO_UNIDADE_MEDIDA uses for its PRUM_Codigo.
const LayoutRegistrar projetoAtividade{LayoutSpec{
    .exporter = u"PROJETO_ATIVIDADE"_s,
    .fields = {
        S(u"PRAT_Numero"_s, 5, u"PRAT_NUMERO"_s),
        S(u"PRG_Codigo"_s, 4, u"PRG_CODIGO"_s),
        S(u"TPRAT_Codigo"_s, 1, u"TPRAT_CODIGO"_s),
        S(u"PRAT_Descricao"_s, 120, u"PRAT_Descricao"_s),
        S(u"PRAT_Objetivo"_s, 255, u"PRAT_Objetivo"_s),
        S(u"ORG_Codigo"_s, 2, u"ORG_CODIGO"_s),
        S(u"PRUM_Codigo"_s, 10, u"PROJATIV"_s),
    },
    .query = projetoAtividadeQuery,
    .byEntity = true,
}};

SqlText produtoUnidadeMedidaQuery(const RunState &s)
{
    const QString head = u"SELECT DISTINCT A.EMPRESA, '0'||A.PROJATIV AS PRAT_NUMERO, "_s + kTipoAcaoCase
                       + u", B.NOME AS PRAT_DESCRICAO, B.NOME AS PRAT_OBJETIVO, B.UNIDADE_QJ, B.INDICADOR, A.PROJATIV "_s;
    // The inner join to PPA_PROGRAMA contributes no column. It only drops actions whose CODPROG
    // has no programme row.
    if (s.kind != Kind::Mensal)
        return {head + u"FROM PPA_ACOES A INNER JOIN TABPROJATIV B ON B.PROJATIV = A.PROJATIV "
                       "INNER JOIN PPA_PROGRAMA C ON C.CODPROG = A.CODPROG  "_s,
                {}};
    return head + acaoMesCondition(s);
}

const LayoutRegistrar produtoUnidadeMedida{LayoutSpec{
    .exporter = u"PRODUTO_UNIDADE_MEDIDA"_s,
    .fields = {
        S(u"PRUM_Codigo"_s, 10, u"PROJATIV"_s),
        S(u"UNMED_Codigo"_s, 2, u"UNIDADE_QJ"_s),
        S(u"PRUM_DescricaoProduto"_s, 255, u"INDICADOR"_s),
    },
    .query = produtoUnidadeMedidaQuery,
    .byEntity = true,
    .checks = {[](const RowView &row) -> QList<LogEntry> {
        // Static, so the menu path is built once and reused by every row.
        static const QString where = u"Módulo PPA/LDO > Tabelas Auxiliares > 06 - Projeto/Atividade/Operação Especial"_s;
        QList<LogEntry> out;
        const QString acao = row.srcText(u"PROJATIV"_s);
        // The unit and the indicator are checked independently, each message naming the raw action
        // code.
        if (row.text(u"UNMED_Codigo"_s).isEmpty())
            out << problem(where, u"Unidade de Medida do XRB/QJ do Indicador da Ação n.º "_s + acao + u" não Informado"_s);
        if (row.text(u"PRUM_DescricaoProduto"_s).isEmpty())
            out << problem(where, u"Indicador da Ação n.º "_s + acao + u" não Informado"_s);
        return out;
    }},
}};

// ---- UG_DESPESA and UG_RECEITA: the month's commitments and collections
// summed per managing unit and classification.
const LayoutRegistrar ugDespesa{LayoutSpec{
    .exporter = u"UG_DESPESA"_s,
    .table = u"UG_Despesa"_s,
    .fields = {
        S(u"UG_Codigo"_s, 7, u"UG_CODIGO"_s),
        S(u"FN_Codigo"_s, 2, u"FN_CODIGO"_s),
        S(u"SFN_Codigo"_s, 3, u"SFN_CODIGO"_s),
        S(u"CTEC_Codigo"_s, 1, u"CTEC_CODIGO"_s),
        S(u"NDESP_Codigo"_s, 1, u"NDESP_CODIGO"_s),
        S(u"MDAP_Codigo"_s, 2, u"MDAP_CODIGO"_s),
        S(u"ELDE_Codigo"_s, 2, u"ELDE_CODIGO"_s),
        formatted(str(u"UGDESP_MesReferencia"_s, 2), u"S"_s, 2,
                  [](const RowView &row) { return QVariant(padded(row.src(u"UGDESP_MESREFERENCIA"_s), 2)); }),
        V(u"UGDESP_Valor"_s, 17, u"UGDESP_VALOR"_s, 2),
        formatted(str(u"UGDESP_CodigoResumido"_s, 24), u"S"_s, 37, [](const RowView &row) {
            // Joins the six formatted classification codes with points and appends ".00". For
            // example, 04, 122, 3, 3, 90 and 39 give "04.122.3.3.90.39.00".
            QStringList parts;
            for (const char16_t *f : {u"FN_Codigo", u"SFN_Codigo", u"CTEC_Codigo", u"NDESP_Codigo", u"MDAP_Codigo", u"ELDE_Codigo"})
                parts << row.table.text(row.tableRow, QString::fromUtf16(f));
            return QVariant(parts.join(u'.') + u".00"_s);
        }),
    },
    .query = [](const RunState &s) {
        // Sums VADEM per entity, managing unit, classification and month across the nine grouped
        // columns, for budget lines with EXTRA = 'N' only. The month filter means the extracted
        // month is always the reference month, which the field above pads to two characters.
        return u"SELECT C.EMPRESA, C.COD_XRB AS UG_CODIGO, B.FUNCAO AS FN_CODIGO, B.SUBFUNCAO AS SFN_CODIGO, "
               "A.CATEGORIA AS CTEC_CODIGO, A.GRUPO AS NDESP_CODIGO, A.MODALIDADE AS MDAP_CODIGO, A.ELEMENTO AS ELDE_CODIGO, "
               "EXTRACT(MONTH FROM A.DATAE) AS UGDESP_MESREFERENCIA, SUM(A.VADEM) AS UGDESP_VALOR FROM DESPES A "
               "INNER JOIN DESDIS B ON B.FICHA = A.FICHA INNER JOIN TABEMPRESA C ON C.EMPRESA = B.EMPRESA "
               "WHERE B.EXTRA = 'N' AND "_s
             + inMonth(u"A.DATAE"_s, s) + u" GROUP BY 1,2,3,4,5,6,7,8,9"_s;
    },
    .byEntity = true,
}};

const LayoutRegistrar ugReceita{LayoutSpec{
    .exporter = u"UG_RECEITA"_s,
    .table = u"UG_Receita"_s,
    .fields = {
        S(u"UG_Codigo"_s, 7, u"UG_CODIGO"_s),
        formatted(str(u"ESPRC_Codigo"_s, 16), u"S"_s, 16, [](const RowView &row) {
            // "1112.02.00.00" is sent as "1.1.1.2.02.00.00": the first three
            // digits each get a point, the rest of the masked code follows.
            const QString code = row.srcText(u"ESPRC_CODIGO"_s).trimmed();
            // The loop stops at the code's length, so a code shorter than three characters gets
            // one point per character present. The three dotted digits (6 characters) plus up to
            // 10 characters from mid(3, 10) fill the 16-character field.
            QString out;
            for (int i = 0; i < 3 && i < code.size(); ++i)
                out += code.at(i) + u'.';
            return QVariant(out + code.mid(3, 10));
        }),
        formatted(str(u"UGREC_MesReferencia"_s, 2), u"S"_s, 2,
                  [](const RowView &row) { return QVariant(padded(row.src(u"UGREC_MESREFERENCIA"_s), 2)); }),
        V(u"UGREC_Valor"_s, 17, u"UGREC_VALOR"_s, 2),
    },
    .query = [](const RunState &s) {
        // Same pattern as UG_DESPESA: VAREC is summed per entity, unit, revenue code and month for
        // lines with EXTRA = 'N' whose DTLAN falls in the month.
        return u"SELECT C.EMPRESA, C.COD_XRB AS UG_CODIGO, B.CODRE AS ESPRC_CODIGO, EXTRACT(MONTH FROM A.DTLAN) AS UGREC_MESREFERENCIA, "
               "SUM(A.VAREC) AS UGREC_VALOR FROM RECEIT A INNER JOIN RECDIS B ON B.FICHA = A.FICHA "
               "INNER JOIN TABEMPRESA C ON C.EMPRESA = B.EMPRESA WHERE B.EXTRA = 'N' AND "_s
             + inMonth(u"A.DTLAN"_s, s) + u" GROUP BY 1,2,3,4 "_s;
    },
    .byEntity = true,
}};

} // namespace
} // namespace xrbqj::generator
