// The cash-balance verification term: the balances in cash and in the banks
// on the month's last day, from the cash and bank book, with each amount also
// written out in words.

#include "annexes/engine/annexregistry.h"
#include "core/extenso.h"

namespace xrbqj::annexes {
namespace {

// Cash accounts are those of the accounting chart's 3111; every other account
// of DESCON is a bank account. Credits and debits are summed each on its own:
// an entry with one side empty still counts.
BoundSql balance(const AnnexParams &p, const QString &accounts)
{
    return BoundSql{QStringLiteral("(SELECT COALESCE(SUM(O.CREDI), 0) - COALESCE(SUM(O.DEBIT), 0) FROM ORDCAI O "
                                   "INNER JOIN DESCON D ON D.CONTA = O.CONTA WHERE D.BALCO %1 AND O.DTLAN <= ? ")
                        .arg(accounts),
                    {p.reference}}
        + entityCondition(p, QStringLiteral("D.EMPRESA")) + BoundSql{QStringLiteral(")"), {}};
}

QVariant inWords(const ReportDataSource &rows, int row, const QString &field)
{
    const QVariant v = rows.value(row, field);
    return ValorPorExtenso(v.isNull() ? QStringLiteral("0") : v.toString().trimmed());
}

AnnexSpec termo()
{
    AnnexSpec a;
    a.number = QStringLiteral("TERMO");
    a.frame = QStringLiteral("termo");
    a.dateForm = DateForm::Dots;
    a.datasets = {{QStringLiteral("Dados"), [](const AnnexParams &p) {
                       return BoundSql{QStringLiteral("SELECT CAST(T.SALDOCAIXA AS NUMERIC(18,2)) AS SALDOCAIXA, "
                                                      "CAST(T.SALDOCORRENTE AS NUMERIC(18,2)) AS SALDOCORRENTE, "
                                                      "CAST(T.SALDOCAIXA + T.SALDOCORRENTE AS NUMERIC(18,2)) AS SALDOTOTAL FROM (SELECT "),
                                       {}}
                           + balance(p, QStringLiteral("LIKE '3111%'")) + BoundSql{QStringLiteral(" AS SALDOCAIXA, "), {}}
                           + balance(p, QStringLiteral("NOT LIKE '3111%'"))
                           + BoundSql{QStringLiteral(" AS SALDOCORRENTE FROM RDB$DATABASE) T"), {}};
                   }}};
    a.computed = {
        {QStringLiteral("EXTENSOCAIXA"), [](const ReportDataSource &r, int row) { return inWords(r, row, QStringLiteral("SALDOCAIXA")); }},
        {QStringLiteral("EXTENSOCORRENTE"), [](const ReportDataSource &r, int row) { return inWords(r, row, QStringLiteral("SALDOCORRENTE")); }},
        {QStringLiteral("EXTENSOTOTAL"), [](const ReportDataSource &r, int row) { return inWords(r, row, QStringLiteral("SALDOTOTAL")); }},
    };
    return a;
}

const AnnexRegistrar registrar{termo()};

} // namespace
} // namespace xrbqj::annexes
