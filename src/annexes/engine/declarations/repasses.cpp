// Anexos IV, V and VI: the transfers between entities granted and received in
// the month, which the accounting system keeps on extra-budgetary sheets of
// the accounts 3237, and the month's movement of the other extra-budgetary
// accounts (retentions and their payment), carried-over commitments (3211)
// aside.

#include "annexes/engine/annexregistry.h"

namespace xrbqj::annexes {
namespace {

const QString kTransferAccount = QStringLiteral("SUBSTRING(B.BALCO FROM 1 FOR 4) = '3237' AND B.EXTRA = 'S' ");

QList<AnnexColumn> transferColumns()
{
    return {date(QStringLiteral("Data"), QStringLiteral("DATA")),
            column(QStringLiteral("Entidade Beneficiária"), QStringLiteral("ENTIDADE"), QStringLiteral("70")),
            amount(QStringLiteral("Valor"), QStringLiteral("VALOR"), {}, 30),
            column(QStringLiteral("Finalidade"), QStringLiteral("FINALIDADE"), QStringLiteral("70")),
            column(QStringLiteral("Fundamento Legal"), QStringLiteral("FUNDAMENTO"))};
}

// Granted: the commitments of the transfer sheets, to the receiving entity as
// creditor, summed per date, beneficiary, purpose (the account's title) and
// commitment.
AnnexSpec anexoIV()
{
    AnnexSpec a;
    a.number = QStringLiteral("IV");
    a.datasets = {{QStringLiteral("Dados"), [](const AnnexParams &p) {
                       return BoundSql{QStringLiteral("SELECT A.DATAE AS DATA, F.NOME AS ENTIDADE, CAST(SUM(A.VADEM) AS NUMERIC(18,2)) AS VALOR, "
                                                      "C.TITCO AS FINALIDADE, CAST(SUBSTRING(A.PRODU FROM 1 FOR 255) AS VARCHAR(255)) AS FUNDAMENTO, "
                                                      "A.NEMPG FROM DESPES A INNER JOIN DESDIS B ON B.FICHA = A.FICHA "
                                                      "INNER JOIN TABEMPRESA E ON E.EMPRESA = B.EMPRESA LEFT JOIN CONPLA C ON C.BALCO = B.BALCO "
                                                      "LEFT JOIN DESFOR F ON F.CODIF = A.CODIF WHERE ")
                                           + kTransferAccount,
                                       {}}
                           + monthOf(p, QStringLiteral("A.DATAE")) + entityCondition(p, QStringLiteral("B.EMPRESA"))
                           + BoundSql{QStringLiteral("GROUP BY A.DATAE, F.NOME, C.TITCO, 5, A.NEMPG ORDER BY A.DATAE, A.NEMPG"), {}};
                   }}};
    a.columns = transferColumns();
    return a;
}

// Received: the revenue entries of the transfer sheets; the giving entity and
// the legal basis come from the transfer between entities the entry records.
AnnexSpec anexoV()
{
    AnnexSpec a;
    a.number = QStringLiteral("V");
    a.datasets = {{QStringLiteral("Dados"), [](const AnnexParams &p) {
                       return BoundSql{QStringLiteral("SELECT A.DTLAN AS DATA, O.NOME AS ENTIDADE, CAST(SUM(A.VAREC) AS NUMERIC(18,2)) AS VALOR, "
                                                      "C.TITCO AS FINALIDADE, T.HISTO AS FUNDAMENTO "
                                                      "FROM RECEIT A INNER JOIN RECDIS B ON B.FICHA = A.FICHA LEFT JOIN CONPLA C ON C.BALCO = B.BALCO "
                                                      "LEFT JOIN TRANSFENTIDADE T ON T.TRANSFENTIDADE = A.TRANSFENTIDADE "
                                                      "LEFT JOIN TABEMPRESA O ON O.EMPRESA = T.ENTIDADEORIGEM WHERE ")
                                           + kTransferAccount,
                                       {}}
                           + monthOf(p, QStringLiteral("A.DTLAN")) + entityCondition(p, QStringLiteral("B.EMPRESA"))
                           + BoundSql{QStringLiteral("GROUP BY A.DTLAN, O.NOME, C.TITCO, T.HISTO ORDER BY A.DTLAN, O.NOME"), {}};
                   }}};
    a.columns = transferColumns();
    return a;
}

// The accounts that extra-budgetary sheets post to, with the balances of
// CONPLA_MES of the month: what was withheld (credits) and paid over (debits).
AnnexSpec anexoVI()
{
    AnnexSpec a;
    a.number = QStringLiteral("VI");
    a.datasets = {{QStringLiteral("Dados"), [](const AnnexParams &p) {
                       return BoundSql{QStringLiteral("SELECT A.BALCO, A.BALCO || ' - ' || C.TITCO AS IDENTIFICACAO, "
                                                      "CAST(A.SALDO_INICIAL AS NUMERIC(18,2)) AS SALDOANTERIOR, CAST(A.CREDI AS NUMERIC(18,2)) AS RETENCOES, "
                                                      "CAST(A.DEBIT AS NUMERIC(18,2)) AS RECOLHIMENTOS, CAST(A.SALDO_FINAL AS NUMERIC(18,2)) AS SALDOATUAL "
                                                      "FROM CONPLA_MES A INNER JOIN CONPLA C ON C.BALCO = A.BALCO WHERE A.MES = ? "
                                                      "AND (A.BALCO IN (SELECT D.BALCO FROM DESDIS D WHERE D.EXTRA = 'S') "
                                                      "OR A.BALCO IN (SELECT R.BALCO FROM RECDIS R WHERE R.EXTRA = 'S')) "
                                                      "AND SUBSTRING(A.BALCO FROM 1 FOR 4) NOT IN ('3237', '3211') "),
                                       {p.month}}
                           + unitCondition(p) + BoundSql{QStringLiteral("ORDER BY A.BALCO"), {}};
                   }}};
    a.columns = {column(QStringLiteral("Identificação Individualizada"), QStringLiteral("IDENTIFICACAO")),
                 amount(QStringLiteral("Saldo Mês Anterior (R$)"), QStringLiteral("SALDOANTERIOR"), {}, 34),
                 amount(QStringLiteral("Retenções no Mês (R$)"), QStringLiteral("RETENCOES"), {}, 34),
                 amount(QStringLiteral("Recolhimento no Mês (R$)"), QStringLiteral("RECOLHIMENTOS"), {}, 34),
                 amount(QStringLiteral("Saldo até o Mês (R$)"), QStringLiteral("SALDOATUAL"), {}, 34)};
    return a;
}

const AnnexRegistrar anexoIVr{anexoIV()};
const AnnexRegistrar anexoVr{anexoV()};
const AnnexRegistrar anexoVIr{anexoVI()};

} // namespace
} // namespace xrbqj::annexes
