/*
 * Builds the checks a run makes before writing files and performs the two total comparisons
 * itself. Revenue and expenditure each pair an accounting-module SUM with a CONDIA_XRB journal SUM
 * over the same dates and entity. Both sides are turned into integer cents, and a message showing
 * both totals is returned only when they differ. The remaining checks are queries where any row
 * means a problem, run through hasRows, and totalText formats the amounts the messages show.
 */
#include "generator/checks.h"

#include "core/database.h"

#include <QLocale>
#include <QSqlQuery>

#include <cmath>

namespace xrbqj::generator {

namespace {
// A sum as the database returns it (decimal text, a number or null) in cents,
// rounded half away from zero.
qint64 centsOf(const QVariant &value)
{
    // SUM over no rows comes back null and counts as zero, so two empty sides agree.
    if (value.isNull())
        return 0;
    const QString text = value.toString().trimmed();
    bool ok = false;
    const double d = text.toDouble(&ok);
    if (!ok)
        return 0;
    // Whole cents avoid comparing floating sums: "12.34" becomes 1234.
    return qint64(std::llround(d * 100.0));
}

qint64 scalarCents(Database &db, const SqlText &q)
{
    return centsOf(db.scalar(q.text, q.values));
}

// head ends with "MÓDULO CONTAS = ", so the contas total follows it on the same line, and the
// journal total goes on the next line, above a dashed rule.
QString differenceMessage(const QString &head, qint64 contas, qint64 diario)
{
    return head + totalText(contas) + QStringLiteral("\n") + QStringLiteral("MÓDULO DIÁRIO-NORVA = ") + totalText(diario)
         + QStringLiteral("\n")
         + QStringLiteral("---------------------------------------------------------------------------");
}
} // namespace

QString totalText(qint64 cents)
{
    // Built once; the Brazilian locale groups with "." and separates decimals with ",": 123456
    // cents give "1.234,56".
    static const QLocale br(QLocale::Portuguese, QLocale::Brazil);
    return br.toString(double(cents) / 100.0, 'f', 2);
}

SqlText revenueContasQuery(const QDate &start, const QDate &end, int entity)
{
    // The three placeholders bind in order: start date, end date, entity.
    return {QStringLiteral("SELECT SUM(VAREC)TOTAL FROM RECEIT INNER JOIN RECDIS ON RECDIS.FICHA=RECEIT.FICHA "
                           "WHERE RECEIT.DTLAN>=? AND RECEIT.DTLAN<=? AND EXTRA='N' AND RECDIS.EMPRESA = ?"),
            {start, end, entity}};
}

SqlText revenueDiarioQuery(const QDate &start, const QDate &end, int entity)
{
    // The journal side is credits minus debits of BALCO codes starting with 4 or 9, excluding IE
    // 33 and 34, for the same dates and UG.
    return {QStringLiteral("SELECT SUM(CREDI)-SUM(DEBIT) TOTAL FROM CONDIA_XRB WHERE DATAE>=? AND DATAE<=? "
                           "AND (BALCO LIKE '4%' OR BALCO LIKE '9%') AND IE NOT IN ('33','34') AND UG = ?"),
            {start, end, entity}};
}

std::optional<QString> confrontaReceita(Database &db, const QDate &start, const QDate &end, int entity)
{
    const qint64 contas = scalarCents(db, revenueContasQuery(start, end, entity));
    const qint64 diario = scalarCents(db, revenueDiarioQuery(start, end, entity));
    // Equality is in whole cents, so a one-cent difference already produces the warning.
    if (contas == diario)
        return std::nullopt;
    return differenceMessage(
        QStringLiteral("Receitas orçamentárias lançadas no periodo não estão atualizadas no diário Razão.\n"
                       "Efetue novamente no diário razão os lançamentos de rotina do periodo!\n\n"
                       "-----------TOTAL ORÇAMENTÁRIO DE RECEITAS------------------\n"
                       "MÓDULO CONTAS           = "),
        contas, diario);
}

SqlText expenditureContasQuery(const QDate &start, const QDate &end, int entity)
{
    return {QStringLiteral("SELECT SUM(DESPES.VADEM)TOTAL FROM DESPES INNER JOIN DESDIS ON DESDIS.FICHA=DESPES.FICHA "
                           "WHERE DESPES.DATAE>=? AND DESPES.DATAE<=? AND EXTRA='N' "
                           " AND TPEM IN ('OR','GL','ES','AD','AN')  AND VADEM<>0 AND DESDIS.EMPRESA = ?"),
            {start, end, entity}};
}

SqlText expenditureDiarioQuery(const QDate &start, const QDate &end, int entity)
{
    // The expenditure journal side sums credits only, over BALCO codes starting with 82221,
    // excluding IE 33, 34, 1 and 2.
    return {QStringLiteral("SELECT SUM(CREDI) TOTAL FROM CONDIA_XRB WHERE DATAE>=? AND DATAE<=? "
                           "AND BALCO LIKE '82221%' AND IE NOT IN ('33','34', '1', '2') AND UG = ?"),
            {start, end, entity}};
}

std::optional<QString> confrontaDespesa(Database &db, const QDate &start, const QDate &end, int entity)
{
    const qint64 contas = scalarCents(db, expenditureContasQuery(start, end, entity));
    const qint64 diario = scalarCents(db, expenditureDiarioQuery(start, end, entity));
    if (contas == diario)
        return std::nullopt;
    return differenceMessage(
        QStringLiteral("Despesas orçamentárias (OR,GL,ES,AD,AN) lançadas no periodo não estão atualizadas no diário Razão. \n"
                       "Efetue novamente no diário razão os lançamentos de rotina do periodo!\n\n"
                       "-----------TOTAL ORÇAMENTÁRIO DE DESPESAS EMPENHADAS-------\n"
                       "MÓDULO CONTAS           = "),
        contas, diario);
}

const QList<QueryCheck> &carriedOverChecks()
{
    // base ends in " AND ", so each check appends exactly one condition; the statics are built on
    // first call and shared by every later call.
    static const QString base = QStringLiteral(
        "SELECT A.FICHA FROM DESPES A INNER JOIN DESDIS B ON B.FICHA = A.FICHA "
        "WHERE SUBSTRING(B.BALCO FROM 1 FOR 4) = '3211' AND ");
    static const QString tail = QStringLiteral("!!!\nEntre em Configurações > Restos à Pagar e verifique!!!");
    static const QList<QueryCheck> checks{
        {{base + QStringLiteral("A.CODLO_ANT IS NULL"), {}},
         QStringLiteral("Existem Empenhos de Restos à Pagar sem a Unidade Orçamentária do Exercício Anterior") + tail},
        {{base + QStringLiteral("A.CATEC_ANT IS NULL"), {}},
         QStringLiteral("Existem Empenhos de Restos à Pagar sem a Categoria Econômica do Exercício Anterior") + tail},
        {{base + QStringLiteral("A.CFPRO_ANT IS NULL"), {}},
         QStringLiteral("Existem Empenhos de Restos à Pagar sem a Funcional do Exercício Anterior") + tail},
    };
    return checks;
}

SqlText paymentQuery(int month, int year)
{
    // The month is an upper bound and the year must match: month 3 of 2024 covers January to March
    // 2024 payments with COMP 'S' and no RATEIO_PAGAMENTO row, whose ID the left join leaves null.
    return {QStringLiteral("SELECT ORDPAG.ORDPG FROM ORDPAG LEFT JOIN RATEIO_PAGAMENTO RP ON RP.ORDPG=ORDPAG.ORDPG "
                           "WHERE ID IS NULL AND ORDPAG.COMP='S' AND EXTRACT(MONTH FROM ORDPAG.DTPAG) <= ? "
                           "AND EXTRACT(YEAR FROM ORDPAG.DTPAG)= ?"),
            {month, year}};
}

SqlText openingQuery()
{
    // Returns one row with both sums cast to NUMERIC(18,2); no comparison is made here.
    return {QStringLiteral("SELECT CAST(SUM(DEBIT) AS NUMERIC(18,2)) AS DEBIT, CAST(SUM(CREDI) AS NUMERIC(18,2)) AS CREDI "
                           "FROM CONDIA_XRB WHERE IE = 1"),
            {}};
}

bool hasRows(Database &db, const SqlText &query)
{
    // Only the first row is fetched; true means at least one row matched.
    QSqlQuery q = db.query(query.text, query.values);
    return q.next();
}

} // namespace xrbqj::generator
