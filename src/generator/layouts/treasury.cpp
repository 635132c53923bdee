// Treasury layouts: the cash and bank movement, the open items of the bank
// reconciliation, transfers between the entity's own accounts and transfers
// between entities (realised in the month, planned for the year). Each layout
// is a self-contained declaration that registers itself.

#include "core/formatter.h"
#include "generator/frame.h"
#include "generator/layoutregistry.h"
#include "generator/layouts/layoutkit.h"

namespace xrbqj::generator {
namespace {

using namespace Qt::Literals::StringLiterals;
using namespace kit;

const QString kContaManutencao = u"Módulo Contas > Conta Corrente > Manutenção"_s;

// "99" in the initial load, the month otherwise.
LayoutField mesReferencia(const QString &name)
{
    return Computed(str(name, 2), [](const RowView &row) {
        return QVariant(row.state.kind == Kind::CargaInicial ? u"99"_s : row.state.mes);
    });
}

// The queries compute the account type; the files always say "3".
LayoutField constante3(const QString &name)
{
    return constant(str(name, 1), u"3"_s);
}

// The bank must be given and listed by NORVA; the agency must be given.
// account names the account in the messages (empty: not named).
QList<LogEntry> bankChecks(const RowView &row, const QString &bancoField, const QString &bancoSource, const QString &agenciaField,
                           const QString &conta, const QString &agenciaResolver, const QString &agenciaMessage)
{
    QList<LogEntry> out;
    const QString suffix = conta.isNull() ? QString() : u" (Conta: "_s + conta + u')';
    if (row.text(bancoField).isEmpty())
        out << problem(kContaManutencao, u"Codigo do Banco não pode ser vazio"_s + suffix);
    else if (!row.frame.norvaHas(u"BCO_CODIGO"_s, row.srcText(bancoSource).trimmed()))
        out << problem(kContaManutencao, u"Codigo do Banco não encontrado nas Tabela de Bancos do Norva"_s + suffix);
    if (row.text(agenciaField).isEmpty())
        out << problem(agenciaResolver, agenciaMessage);
    return out;
}

// ---- MOVIMENTO_CAIXA: the cash movement (opening balance per entity in the
// initial load, the month's debits and credits per cash account otherwise).
SqlText movimentoCaixaQuery(const RunState &s)
{
    if (s.kind == Kind::CargaInicial)
        return u"SELECT B.EMPRESA, 0 AS MOVBC_VALDEBITO, 0 AS MOVBC_VALCREDITO, SUM(A.CREDI) - SUM(A.DEBIT) AS MOVBC_SALDO "
               "FROM ORDCAI A INNER JOIN DESCON B ON B.CONTA = A.CONTA WHERE A.DTLAN = "_s
             + bind(firstOfYear(s)) + u" AND B.BALCO_XRB LIKE '11111%' GROUP BY B.EMPRESA "_s;
    return u"SELECT A.UG AS EMPRESA, SUM(A.DEBIT) AS MOVBC_VALDEBITO, SUM(A.CREDI) AS MOVBC_VALCREDITO, "
           "SUM(A.DEBIT) - SUM(A.CREDI) AS MOVBC_SALDO FROM CONDIA_XRB A WHERE A.BALCO LIKE '11111%' AND "_s
         + yearIs(u"A.DATAE"_s, u"<="_s) + u" AND "_s + monthIs(u"A.DATAE"_s, s) + u" GROUP BY A.UG,A.BALCO "_s;
}

const LayoutRegistrar movimentoCaixa{LayoutSpec{
    .exporter = u"MOVIMENTO_CAIXA"_s,
    .fields = {
        mesReferencia(u"MOVCX_MesReferencia"_s),
        V(u"MOVCX_ValDebito"_s, 17, u"MOVBC_ValDebito"_s),
        V(u"MOVCX_ValCredito"_s, 17, u"MOVBC_ValCredito"_s),
        V(u"MOVCX_Saldo"_s, 17, u"MOVBC_Saldo"_s),
    },
    .query = movimentoCaixaQuery,
    .byEntity = true,
    .norvaTables = {u"banco"_s},
}};

// ---- MOVIMENTO_BANCO: per bank account, the opening balance (initial load)
// or the month's debits, credits and the balance at its end.
SqlText movimentoBancoQuery(const RunState &s)
{
    SqlText q{u"SELECT B.EMPRESA AS EMPRESA,B.BANCO as BCO_CODIGO,  SUBSTRING(B.AGENCIA FROM 1 FOR 4) AS AGN_CODIGO,  "
              "A.CONTA AS CCBCO_NUMERO, "_s
                  + accountTypeCase(u"B"_s) + u" AS CCBCO_TIPO, "_s,
              {}};
    if (s.kind == Kind::CargaInicial) {
        q += u"(0) AS MOVBC_VALDEBITO, (0) AS MOVBC_VALCREDITO, (select cast(coalesce(sum(z.CREDI) - sum(z.DEBIT),0) as numeric(14,2)) "
             "from ORDCAI z where Z.CONTA = A.CONTA and z.DTLAN = "_s
           + bind(firstOfYear(s)) + u") as MOVBC_SALDO "_s;
    } else {
        q += u"(select cast(coalesce(sum(z.debit),0) as numeric(14,2)) from ORDCAI z where Z.CONTA = A.CONTA and "_s
           + monthIs(u"z.DTLAN"_s, s) + u") AS MOVBC_VALDEBITO, "
             "(select cast(coalesce(sum(z.CREDI),0) as numeric(14,2)) from ORDCAI z where Z.CONTA = A.CONTA and "_s
           + monthIs(u"z.DTLAN"_s, s) + u") AS MOVBC_VALCREDITO, "
             "(select cast(coalesce(sum(z.CREDI) - sum(z.DEBIT),0) as numeric(14,2)) from ORDCAI z where Z.CONTA = A.CONTA and "_s
           + monthIs(u"z.DTLAN"_s, s, u"<="_s) + u") as MOVBC_SALDO "_s;
    }
    q += u"FROM ORDCAI A INNER JOIN DESCON B ON B.CONTA = A.CONTA  WHERE B.BALCO NOT LIKE '3111%'  "
              "GROUP BY B.EMPRESA,B.BANCO, B.AGENCIA, A.CONTA, B.BALCO"_s;
    return q;
}

const LayoutRegistrar movimentoBanco{LayoutSpec{
    .exporter = u"MOVIMENTO_BANCO"_s,
    .fields = {
        S(u"BCO_Codigo"_s, 3, u"BCO_CODIGO"_s),
        digitsField(u"AGN_Codigo"_s, 10, u"agn_codigo"_s),
        S(u"CCBCO_Numero"_s, 16, u"CCBCO_Numero"_s),
        constante3(u"CCBCO_Tipo"_s), // the query's CCBCO_TIPO is not sent
        mesReferencia(u"MOVBC_MesReferencia"_s),
        V(u"MOVBC_ValDebito"_s, 17, u"MOVBC_ValDebito"_s),
        V(u"MOVBC_ValCredito"_s, 17, u"MOVBC_ValCredito"_s),
        V(u"MOVBC_Saldo"_s, 17, u"MOVBC_Saldo"_s),
    },
    .query = movimentoBancoQuery,
    .byEntity = true,
    .norvaTables = {u"banco"_s},
    .checks = {[](const RowView &row) {
        return bankChecks(row, u"BCO_Codigo"_s, u"BCO_CODIGO"_s, u"AGN_Codigo"_s, QString(), kContaManutencao,
                          u"Codigo do Agência não pode ser vazio"_s);
    }},
}};

// ---- CONCILIACAO_BANCARIA: the items of the bank reconciliation still open
// at the start of the year (initial load) or at the end of the month.
// One group of items: their date column, their amount, the groups and the
// reconciliation of the given day.
SqlText conciliacaoSelect(const SqlText &dataColumn, const QString &valor, const QString &grupos, const QDate &date)
{
    return u"SELECT B.EMPRESA, "_s + dataColumn + u" AS CNBCO_DATA, "
           "CASE  WHEN A.GRUPO = '0' THEN '1' WHEN A.GRUPO = '1' THEN '2' WHEN A.GRUPO = '2' THEN '4' WHEN A.GRUPO = '3' THEN '5' "
           "WHEN A.GRUPO = '4' THEN '3' WHEN A.GRUPO = '5' THEN '6' END AS CNBCO_TIPOOCORRENCIA, "
           "CASE WHEN A.GRUPO IN ('1','2','3','4') THEN COALESCE(A.CHEQN,'0') END AS CNBCO_NUMERODOCUMENTO, "
           "'1' AS CNBCO_TIPODOCUMENTO, "_s
         + valor + u" AS CNBCO_VALOR, B.BANCO AS BCO_CODIGO, SUBSTRING(B.AGENCIA FROM 1 FOR 4) AS AGN_CODIGO, A.CONTA AS CCBCO_NUMERO, "_s
         + accountTypeCase(u"B"_s) + u" AS CCBCO_TIPO, A.NOME AS CNBCO_DESCRICAO FROM CONCILIA("_s
         // the procedure takes the day as text
         + bind(date.toString(u"dd.MM.yyyy"_s))
         + u") A INNER JOIN DESCON B ON B.CONTA = A.CONTA WHERE B.BALCO NOT LIKE '3111%' AND  B.DTLAN <= "_s + bind(date)
         + u" AND "_s + grupos;
}

SqlText conciliacaoQuery(const RunState &s)
{
    const bool carga = s.kind == Kind::CargaInicial;
    const QDate date = carga ? firstOfYear(s) : s.fimMes();
    // Balances of other years only order the rows: their date is the period's.
    const QDate balanceDate = carga ? firstOfYear(s) : QDate(s.anoNumber() - 1, 1, 31);
    const SqlText dtlan{u"A.DTLAN"_s, {}};
    const QString debit = u"CAST(A.DEBIT AS NUMERIC(18,2))"_s;
    const QString credit = u"CAST(A.CREDI AS NUMERIC(18,2))"_s;
    const QString moved = u"(coalesce(A.DEBIT,0) <> 0 or coalesce(A.CREDI,0) <> 0 ) "_s;
    return conciliacaoSelect(dtlan, credit + u" - "_s + debit, u"A.GRUPO IN (1,4) AND "_s + moved, date) + u"union all "_s
         + conciliacaoSelect(dtlan, debit + u" - "_s + credit, u"A.GRUPO IN (2,3) AND "_s + moved, date) + u"UNION ALL "_s
         + conciliacaoSelect(dtlan, debit + u" - "_s + credit, u"A.GRUPO IN (0,5) AND "_s + moved, date) + u"UNION ALL "_s
         + conciliacaoSelect(u"CASE WHEN "_s + yearIs(u"A.DTLAN"_s) + u" THEN A.DTLAN ELSE CAST("_s + bind(balanceDate) + u" AS DATE) END"_s,
                             u"CAST(coalesce(A.SALDO,0) AS NUMERIC(18,2))"_s, u"A.GRUPO IN (0,5) "_s, date)
         + u"ORDER BY 9,3,2"_s;
}

bool balanceType(const RowView &row)
{
    const QString t = row.srcText(u"CNBCO_TIPOOCORRENCIA"_s).trimmed();
    return t == u"1"_s || t == u"6"_s;
}

QVariant conciliacaoData(const RowView &row)
{
    const RunState &s = row.state;
    const bool carga = s.kind == Kind::CargaInicial;
    if (balanceType(row))
        return carga ? u"01/01/"_s + s.ano : UltimoDiaMes(s.mes, s.ano) + u'/' + s.mes + u'/' + s.ano;
    const QVariant data = row.src(u"CNBCO_DATA"_s);
    if (carga)
        return FormataCampo(u"D"_s, data, 0);
    // Items of earlier years or earlier months are dated the first of the month.
    const QDate d = data.toDate();
    if (d.isValid() && d.year() >= s.anoNumber() && d.month() == s.mesNumber())
        return FormataCampo(u"D"_s, data, 0);
    return u"01/"_s + s.mes + u'/' + s.ano;
}

LayoutField documentField(const QString &name, int width, const QString &source)
{
    return formatted(str(name, width), u"S"_s, width, [source](const RowView &row) {
        return balanceType(row) ? QVariant() : row.src(source);
    });
}

const LayoutRegistrar conciliacaoBancaria{LayoutSpec{
    .exporter = u"CONCILIACAO_BANCARIA"_s,
    .fields = {
        Computed(str(u"CNBCO_Data"_s, 10), conciliacaoData),
        // Numbered on from the last number delivered (none in the initial load).
        Computed(i4(u"CNBCO_Sequencial"_s), [](const RowView &row) {
            const int start = row.state.kind == Kind::CargaInicial ? 0 : row.state.seqConciliacao;
            return QVariant(start + row.tableRow + 1);
        }),
        S(u"CNBCO_TipoOcorrencia"_s, 1, u"CNBCO_TipoOcorrencia"_s),
        documentField(u"CNBCO_TipoDocumento"_s, 1, u"CNBCO_TipoDocumento"_s),
        documentField(u"CNBCO_NumeroDocumento"_s, 20, u"CNBCO_NumeroDocumento"_s),
        V(u"CNBCO_Valor"_s, 17, u"CNBCO_Valor"_s),
        S(u"CNBCO_Descricao"_s, 50, u"CNBCO_Descricao"_s),
        S(u"BCO_Codigo"_s, 3, u"BCO_Codigo"_s),
        digitsField(u"AGN_Codigo"_s, 10, u"AGN_Codigo"_s),
        S(u"CCBCO_Numero"_s, 16, u"CCBCO_NUMERO"_s),
        constante3(u"CCBCO_Tipo"_s),
    },
    .query = conciliacaoQuery,
    .byEntity = true,
}};

// ---- TRANSFERENCIA_BANCARIA: the month's transfers between the entity's own
// bank accounts (transfers to or from cash are not bank transfers).
SqlText transferenciaBancariaQuery(const RunState &s)
{
    return u"SELECT A.NTRANSF, ORIG.EMPRESA,  ORIG.BANCO AS BCO_CODIGOORIGEM, SUBSTRING(ORIG.AGENCIA FROM 1 FOR 4) AS AGN_CODIGOORIGEM, "
           "A.CONTAORIGEM AS CCBCO_NUMEROORIGEM, "_s
         + accountTypeCase(u"ORIG"_s)
         + u" AS CCBCO_TIPOORIGEM, DEST.BANCO AS BCO_CODIGODESTINO, SUBSTRING(DEST.AGENCIA FROM 1 FOR 4) AS AGN_CODIGODESTINO, "
           "A.CONTADESTINO AS CCBCO_NUMERODESTINO, "_s
         + accountTypeCase(u"DEST"_s)
         + u" AS CCBCO_TIPODESTINO, A.DTLAN AS TBANC_DATA, SUM(A.VALOR) AS TBANC_VALOR, "
           // a text literal comes back as a blank-padded CHAR; the motive keeps its one trailing blank
           "CAST('TRANSFERENCIA ENTRE CONTAS ' AS VARCHAR(27)) AS TBANC_MOTIVO "
           "FROM TRANSFERENCIA A INNER JOIN DESCON DEST ON DEST.CONTA = A.CONTADESTINO "
           "INNER JOIN DESCON ORIG ON ORIG.CONTA = A.CONTAORIGEM "
           "WHERE NOT DEST.BALCO LIKE '3111%' AND NOT ORIG.BALCO LIKE '3111%' AND "_s
         + inMonth(u"A.DTLAN"_s, s) + u" GROUP BY 1,2,3,4,5,6,7,8,9,10,11 ORDER BY 1,2,3,4,5,6,7,8,9,10,11  "_s;
}

const LayoutRegistrar transferenciaBancaria{LayoutSpec{
    .exporter = u"TRANSFERENCIA_BANCARIA"_s,
    .log = u"Transferencia"_s,
    .fields = {
        S(u"BCO_CodigoOrigem"_s, 3, u"BCO_CODIGOORIGEM"_s),
        digitsField(u"AGN_CodigoOrigem"_s, 10, u"agn_codigoOrigem"_s),
        S(u"CCBCO_NumeroOrigem"_s, 16, u"CCBCO_NumeroOrigem"_s, 10),
        constante3(u"CCBCO_TipoOrigem"_s),
        S(u"BCO_CodigoDestino"_s, 3, u"BCO_CODIGODESTINO"_s),
        digitsField(u"AGN_CodigoDestino"_s, 10, u"agn_codigoDestino"_s),
        S(u"CCBCO_NumeroDestino"_s, 16, u"CCBCO_NumeroDestino"_s, 10),
        constante3(u"CCBCO_TipoDestino"_s),
        formatted(str(u"TBANC_Data"_s, 10), u"S"_s, 10,
                  [](const RowView &row) { return QVariant(row.src(u"TBANC_DATA"_s).toDate().toString(u"dd/MM/yyyy"_s)); }),
        Int(u"TBANC_NumSequencial"_s, u"NTRANSF"_s),
        V(u"TBANC_Valor"_s, 17, u"TBANC_VALOR"_s),
        S(u"TBANC_Motivo"_s, 255, u"TBANC_MOTIVO"_s),
    },
    .query = transferenciaBancariaQuery,
    .byEntity = true, // the origin account's entity
    .norvaTables = {u"banco"_s},
    .checks = {[](const RowView &row) {
        const QString origem = row.srcText(u"CCBCO_NUMEROORIGEM"_s);
        const QString destino = row.srcText(u"CCBCO_NUMERODESTINO"_s);
        return bankChecks(row, u"BCO_CodigoOrigem"_s, u"BCO_CODIGOORIGEM"_s, u"AGN_CodigoOrigem"_s, origem,
                          kContaManutencao + u" (Conta: "_s + origem + u')', u"Codigo do Agência não pode ser vazio"_s)
             + bankChecks(row, u"BCO_CodigoDestino"_s, u"BCO_CODIGODESTINO"_s, u"AGN_CodigoDestino"_s, destino, kContaManutencao,
                          u"Codigo do Agência não pode ser vazio  (Conta: "_s + destino + u')');
    }},
}};

// ---- TRANSFERENCIA_FINANCEIRA_RLZD: the month's transfers between entities
// granted (type 1) and received (type 2) by the run's entity; the entity code
// is the other party's.
QString competencia()
{
    QString out = u"CAST(CASE "_s;
    for (int m = 1; m <= 12; ++m)
        out += u"WHEN CAST(EXTRACT(MONTH FROM A.DTLAN) AS INTEGER) = %1 THEN EXTRACT(YEAR FROM A.DTLAN)||'/%1' "_s.arg(m, 2, 10, QLatin1Char('0'));
    return out + u"END AS VARCHAR(7)) AS TRFREAL_COMPETENCIA "_s;
}

SqlText transferenciaRealizadaQuery(const RunState &s)
{
    const QString columns = u", A.DTLAN AS TRFREAL_DATA, %1.COD_XRB AS TRFREAL_COD_ENTIDADE, A.TRANSFENTIDADE AS TRFREAL_NUMSEQUENCIAL, "
                            "A.VALOR AS TRFREAL_VALOR, A.HISTO AS TRFREAL_Finalidade, "_s
                          + competencia();
    const QString entidade = s.entidade.trimmed().isEmpty() ? u"0"_s : s.entidade.trimmed();
    return u"SELECT A.ENTIDADEORIGEM, A.ENTIDADEDESTINO, CAST(1 AS INTEGER) AS TTRF_TIPO"_s + columns.arg(u"C"_s)
         + u" FROM TRANSFENTIDADE A INNER JOIN TABEMPRESA B ON B.EMPRESA = A.ENTIDADEORIGEM "
           "INNER JOIN TABEMPRESA C ON C.EMPRESA = A.ENTIDADEDESTINO WHERE A.ENTIDADEORIGEM = "_s
         + bind(entidade.toInt()) + u" AND "_s + inMonth(u"A.DTLAN"_s, s)
         + u" AND A.VALOR > 0 UNION ALL "
           "SELECT A.ENTIDADEORIGEM, A.ENTIDADEDESTINO, CAST(2 AS INTEGER) AS TTRF_TIPO"_s
         + columns.arg(u"B"_s)
         + u" FROM TRANSFENTIDADE A INNER JOIN TABEMPRESA B ON B.EMPRESA = A.ENTIDADEORIGEM "
           "INNER JOIN TABEMPRESA C ON C.EMPRESA = A.ENTIDADEDESTINO AND "_s
         + inMonth(u"A.DTLAN"_s, s) + u" WHERE A.ENTIDADEDESTINO = "_s + bind(entidade.toInt()) + u" AND A.VALOR > 0"_s;
}

const LayoutRegistrar transferenciaRealizada{LayoutSpec{
    .exporter = u"TRANSFERENCIA_FINANCEIRA_RLZD"_s,
    .table = u"Transferencia_Financeira_RLZD"_s,
    .fields = {
        S(u"TTRF_Tipo"_s, 1, u"TTRF_Tipo"_s),
        D(u"TRFREAL_Data"_s, u"TRFREAL_DATA"_s),
        S(u"TRFREAL_Cod_Entidade"_s, 7, u"TRFREAL_Cod_Entidade"_s),
        intVia(u"TRFREAL_NumSequencial"_s, u"TRFREAL_NumSequencial"_s, u"I"_s, 0),
        S(u"TRFREAL_Finalidade"_s, 255, u"TRFREAL_Finalidade"_s),
        V(u"TRFREAL_Valor"_s, 17, u"TRFREAL_Valor"_s),
        S(u"TRFREAL_Competencia"_s, 7, u"TRFREAL_Competencia"_s),
    },
    .query = transferenciaRealizadaQuery,
    .byEntity = false, // the query names the entity itself
    .checks = {[](const RowView &row) -> QList<LogEntry> {
        if (!row.text(u"TRFREAL_Cod_Entidade"_s).isEmpty())
            return {};
        // The entity whose court code is missing: the other party.
        const bool granted = row.src(u"TTRF_TIPO"_s).toInt() == 1;
        const QString other = row.srcText(granted ? u"ENTIDADEDESTINO"_s : u"ENTIDADEORIGEM"_s);
        return {problem(u"Módulo XRB-QJ > Configurações > Entidade"_s,
                        u"Codigo da Entidade(XRB QJ) não foi encontrado (Entidade DWAX: "_s + other + u')')};
    }},
}};

// ---- TRANSFERENCIA_FINANCEIRA_PRVST: transfers between entities planned for
// the year; "À REPASSAR" (to be passed on) is type 1, any other status 2.
const LayoutRegistrar transferenciaPrevista{LayoutSpec{
    .exporter = u"TRANSFERENCIA_FINANCEIRA_PRVST"_s,
    .table = u"Transferencia_Financeira_PRVST"_s,
    .fields = {
        S(u"TTRF_Tipo"_s, 1, u"TTRF_TIPO"_s),
        S(u"TRFPREV_Cod_Entidade"_s, 7, u"TRFPREV_COD_ENTIDADE"_s),
        V(u"TRFPREV_Valor"_s, 17, u"TRFPREV_VALOR"_s),
    },
    .query = [](const RunState &) {
        return u"SELECT CASE WHEN A.STATUS = "_s + bind(u"À REPASSAR"_s)
             + u" THEN 1 ELSE 2 END AS TTRF_TIPO, B.COD_XRB AS TRFPREV_COD_ENTIDADE, "
               "A.TOTAL AS TRFPREV_VALOR FROM CROTRAN A INNER JOIN TABEMPRESA B ON B.EMPRESA = A.EMPRESA "_s;
    },
    .byEntity = false,
}};

} // namespace
} // namespace xrbqj::generator
