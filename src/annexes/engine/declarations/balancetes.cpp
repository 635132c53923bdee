// Anexo II and Anexo III, the trial balances of the financial and the budget
// system: the accounts whose code begins with 2 and with 1, with the balances
// of CONPLA_MES for the month and the movement summed from January up to it.

#include "annexes/engine/annexregistry.h"

namespace xrbqj::annexes {
namespace {

// firstDigit is written into the SQL text with arg(), not bound; the two calls below pass only "1"
// and "2". system only feeds the first column's title.
AnnexSpec balancete(const QString &number, const QString &system, const QString &firstDigit)
{
    AnnexSpec a;
    a.number = number;
    // Both datasets read CONPLA_MES. "Movimento" sums the year up to the month per BALCO, and
    // "Dados" gives one row per account for the month itself.
    a.datasets = {
        // Month 0 holds the opening balances, not movement.
        {QStringLiteral("Movimento"),
         [](const AnnexParams &p) {
             // With p.month 3 the sums add MES 1, 2 and 3 of each BALCO. This query has no
             // first-digit filter, so it covers the accounts of both systems.
             return BoundSql{QStringLiteral("SELECT A.BALCO, CAST(SUM(A.DEBIT) AS NUMERIC(18,2)) AS DEBITOATE, "
                                            "CAST(SUM(A.CREDI) AS NUMERIC(18,2)) AS CREDITOATE FROM CONPLA_MES A "
                                            "WHERE A.MES <= ? AND A.MES <> 0 "),
                             {p.month}}
                 + unitCondition(p) + BoundSql{QStringLiteral("GROUP BY A.BALCO"), {}};
         }},
        // Balances go in the column of the account's nature.
        {QStringLiteral("Dados"),
         [firstDigit](const AnnexParams &p) {
             // firstDigit is captured by value because the lambda is kept in the spec after
             // balancete() returns. For an account with D_C 'C' the opening and closing balances
             // go to the credit columns and 0 goes to the debit ones; 'D' does the reverse, and
             // any other D_C gives 0 in both.
             return BoundSql{QStringLiteral(
                                 "SELECT A.BALCO, A.BALCO || ' - ' || B.TITCO AS CONTA, "
                                 "CASE WHEN B.D_C = 'C' THEN CAST(A.SALDO_INICIAL AS NUMERIC(18,2)) ELSE CAST(0 AS NUMERIC(18,2)) END AS SALDOINICIALCREDITO, "
                                 "CASE WHEN B.D_C = 'D' THEN CAST(A.SALDO_INICIAL AS NUMERIC(18,2)) ELSE CAST(0 AS NUMERIC(18,2)) END AS SALDOINICIALDEBITO, "
                                 "CAST(A.DEBIT AS NUMERIC(18,2)) AS DEBITOMES, CAST(A.CREDI AS NUMERIC(18,2)) AS CREDITOMES, "
                                 "CASE WHEN B.D_C = 'C' THEN CAST(A.SALDO_FINAL AS NUMERIC(18,2)) ELSE CAST(0 AS NUMERIC(18,2)) END AS SALDOFINALCREDITO, "
                                 "CASE WHEN B.D_C = 'D' THEN CAST(A.SALDO_FINAL AS NUMERIC(18,2)) ELSE CAST(0 AS NUMERIC(18,2)) END AS SALDOFINALDEBITO, "
                                 "B.D_C FROM CONPLA_MES A INNER JOIN CONPLA B ON A.BALCO = B.BALCO "
                                 "WHERE A.MES = ? AND SUBSTRING(A.BALCO FROM 1 FOR 1) = '%1' ")
                                 .arg(firstDigit),
                             {p.month}}
                 + unitCondition(p) + BoundSql{QStringLiteral("ORDER BY A.BALCO ASC"), {}};
         }},
    };
    // DEBITOATE and CREDITOATE exist only in "Movimento". This entry names that dataset, its key
    // BALCO and those two fields, which the "Até o Mês" columns print beside the rows of "Dados".
    a.lookups = {{QStringLiteral("Movimento"), QStringLiteral("BALCO"), {QStringLiteral("DEBITOATE"), QStringLiteral("CREDITOATE")}}};

    AnnexColumn account;
    // The title holds two line breaks, so it prints on three lines, the last being the system
    // name. wrap lets long account texts break too.
    account.title = QStringLiteral("Contas Analíticas e \nSintéticas do Sistema\n") + system;
    account.field = QStringLiteral("CONTA");
    account.wrap = true;
    const QString before = QStringLiteral("Saldo do Mês Anterior (R$)");
    const QString debit = QStringLiteral("Movimento a Débito (R$)");
    const QString credit = QStringLiteral("Movimento a Crédito (R$)");
    const QString closing = QStringLiteral("Saldo Atual (R$)");
    // Each of before, debit, credit and closing is passed to two adjacent amount columns, pairing
    // Devedor/Credor and No Mês/Até o Mês.
    a.columns = {account,
                 amount(QStringLiteral("Devedor"), QStringLiteral("SALDOINICIALDEBITO"), before),
                 amount(QStringLiteral("Credor"), QStringLiteral("SALDOINICIALCREDITO"), before),
                 amount(QStringLiteral("No Mês"), QStringLiteral("DEBITOMES"), debit),
                 amount(QStringLiteral("Até o Mês"), QStringLiteral("DEBITOATE"), debit),
                 amount(QStringLiteral("No Mês"), QStringLiteral("CREDITOMES"), credit),
                 amount(QStringLiteral("Até o Mês"), QStringLiteral("CREDITOATE"), credit),
                 amount(QStringLiteral("Devedor"), QStringLiteral("SALDOFINALDEBITO"), closing),
                 amount(QStringLiteral("Credor"), QStringLiteral("SALDOFINALCREDITO"), closing)};
    a.headerHeight = 13;
    a.groupHeight = 6;
    return a;
}

const AnnexRegistrar anexoII{balancete(QStringLiteral("II"), QStringLiteral("Financeiro"), QStringLiteral("2"))};
const AnnexRegistrar anexoIII{balancete(QStringLiteral("III"), QStringLiteral("Orçamentário"), QStringLiteral("1"))};

} // namespace
} // namespace xrbqj::annexes
