#pragma once

#include "generator/layout.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

namespace xrbqj {
class Database;
}

namespace xrbqj::generator {

// The checks a run makes before it writes files. Each query is kept as the
// accounting staff know it; the run's values are bound.

// Revenue: the collections of the accounting module against the court-plan
// journal, for the entity and the period. Empty when they agree, else the
// warning with both totals.
SqlText revenueContasQuery(const QDate &start, const QDate &end, int entity);
SqlText revenueDiarioQuery(const QDate &start, const QDate &end, int entity);
std::optional<QString> confrontaReceita(Database &db, const QDate &start, const QDate &end, int entity);

// Expenditure: commitments (OR, GL, ES, AD, AN) against the journal.
SqlText expenditureContasQuery(const QDate &start, const QDate &end, int entity);
SqlText expenditureDiarioQuery(const QDate &start, const QDate &end, int entity);
std::optional<QString> confrontaDespesa(Database &db, const QDate &start, const QDate &end, int entity);

// Carried-over commitments without the previous year's classification: each
// query with the warning its first row raises.
struct QueryCheck
{
    SqlText query;
    QString message;
};
const QList<QueryCheck> &carriedOverChecks();

// Payments not apportioned to commitments, up to the month.
SqlText paymentQuery(int month, int year);
inline const QString kPaymentMessage = QStringLiteral(
    "Foram encontrados alguns pagamentos sem especificação do empenho!\n"
    "Entre no módulo contas, no menu \"Conta Corrente\" - \"6-Ordem de pagamento\" - "
    "\"6-Efetuar Rateio dos cheques p/ empenhos\"");

// Opening entries of the journal (Carga Inicial): debit and credit totals.
SqlText openingQuery();
inline const QString kOpeningMessage = QStringLiteral(
    "Totais de Débito e Crédito da Abertura do Diário Norva não confere!!!\n"
    "Entre no Diário Norva > Lançamento Inicial > Manutenção e verfifique!!!");

// Runs a query and says whether it returned a row.
bool hasRows(Database &db, const SqlText &query);

// An amount as the check messages show it: "#,##0.00" in Brazilian format.
QString totalText(qint64 cents);

} // namespace xrbqj::generator
