// What the treasury layouts read besides the bank and cash book (which the
// journal's closing seeder builds from the journal): transfers between the
// prefeitura's accounts, the câmara's monthly share and its devolution, the
// transfers planned for the year, and the bank reconciliation, whose book
// balance is the bank book's and whose bank balance adds the cheques the
// bank has not yet paid. Transfers are posted to the journal as well.

#include "core/database.h"
#include "demo/journal.h"
#include "demo/municipality.h"
#include "demo/seeder.h"

#include <QHash>
#include <QSqlQuery>

namespace xrbqj::demo {
namespace {

using namespace Qt::Literals::StringLiterals;
namespace mun = municipality;

QHash<QString, QString> courtCodes(SeedContext &c)
{
    QHash<QString, QString> out;
    QSqlQuery q = c.db().query(u"SELECT CONTA, BALCO_XRB FROM DESCON"_s);
    while (q.next())
        out.insert(q.value(0).toString().trimmed(), q.value(1).toString().trimmed());
    return out;
}

void seedTransfers(SeedContext &c, Journal &journal)
{
    const int y = c.year();
    const QHash<QString, QString> court = courtCodes(c);
    QList<QVariantList> rows;
    auto transfer = [&](const QDate &date, const QString &from, const QString &to, qint64 value, const QString &history) {
        if (value <= 0)
            return;
        rows.append({int(rows.size()) + 1, from, to, date, money(value)});
        journal.transfer(date, 1, kRotina, u"70.01"_s, history, court.value(to), court.value(from), value, to, from);
    };

    // January: the new accounts get their first deposit, the closed one gives its balance back.
    transfer(c.workingDay(QDate(y, 1, 23)), mun::kContaMovimento, u"45678-9"_s, cents(c.amount(5000, 20000)),
             u"DEPÓSITO INICIAL NA CONTA 45678-9"_s);
    transfer(c.workingDay(QDate(y, 1, 29)), mun::kContaMovimento, u"56789-0"_s, cents(c.amount(5000, 20000)),
             u"DEPÓSITO INICIAL NA CONTA 56789-0"_s);
    qint64 closing = 0;
    for (const qint64 v : journal.movement(u"67890-1"_s))
        closing += v;
    transfer(QDate(y, 1, 25), u"67890-1"_s, mun::kContaMovimento, closing, u"ENCERRAMENTO DA CONTA 67890-1 - TRANSFERÊNCIA DO SALDO"_s);

    // Every month: the cash deposits what it took in, the collecting account
    // passes most of its month to the current account, which invests a part.
    const QHash<int, qint64> cash = journal.movement(mun::kCaixa);
    const QHash<int, qint64> collected = journal.movement(mun::kContaArrecadacao);
    for (int month = 1; month <= 12; ++month) {
        const QDate last = QDate(y, month, 1).addMonths(1).addDays(-1);
        QDate end = last;
        while (c.workingDay(end) > last)
            end = end.addDays(-1);
        end = c.workingDay(end);
        transfer(end, mun::kCaixa, mun::kContaMovimento, cash.value(month) / 100 * 90, u"DEPÓSITO DA ARRECADAÇÃO EM ESPÉCIE"_s);
        const qint64 passed = collected.value(month) / 100 * 80;
        transfer(end, mun::kContaArrecadacao, mun::kContaMovimento, passed, u"TRANSFERÊNCIA DA ARRECADAÇÃO DO MÊS"_s);
        transfer(end, mun::kContaMovimento, mun::kContaAplicacao, passed / 100 * 10, u"APLICAÇÃO FINANCEIRA"_s);
    }
    c.insert(u"TRANSFERENCIA"_s, {u"NTRANSF"_s, u"CONTAORIGEM"_s, u"CONTADESTINO"_s, u"DTLAN"_s, u"VALOR"_s}, rows);
}

// The câmara's monthly share (duodécimo) on the 20th, enough for its
// commitments, and the devolution of what it did not spend in December.
void seedEntityTransfers(SeedContext &c, Journal &journal)
{
    Database &db = c.db();
    const int y = c.year();
    const QHash<QString, QString> court = courtCodes(c);
    const double spent = db.scalar(u"SELECT COALESCE(SUM(A.VADEM), 0) FROM DESPES A INNER JOIN DESDIS B ON B.FICHA = A.FICHA "
                                   "WHERE B.EMPRESA = 2 AND A.DATAE BETWEEN ? AND ?"_s,
                                   {QDate(y, 1, 1), QDate(y, 12, 31)})
                             .toDouble();
    const qint64 share = qMax<qint64>(cents(1000), cents(spent * 1.15 / 12.0) / 10000 * 10000);
    QList<QVariantList> rows;
    auto pass = [&](const QDate &date, int from, int to, qint64 value, const QString &history) {
        rows.append({int(rows.size()) + 1, from, to, date, money(value), history});
        const QString fromConta = from == 1 ? mun::kContaMovimento : mun::kContaCamara;
        const QString toConta = to == 1 ? mun::kContaMovimento : mun::kContaCamara;
        journal.transfer(date, from, kInterferencia, u"80.01"_s, history, conta::kTransfConcedida, court.value(fromConta), value, {}, fromConta);
        journal.transfer(date, to, kInterferencia, u"80.02"_s, history, court.value(toConta), conta::kTransfRecebida, value, toConta);
    };
    for (int month = 1; month <= 12; ++month)
        pass(c.workingDay(QDate(y, month, 20)), 1, 2, share, u"DUODÉCIMO DA CÂMARA MUNICIPAL %1/%2"_s.arg(month, 2, 10, QLatin1Char('0')).arg(y));
    pass(c.workingDay(QDate(y, 12, 26)), 2, 1, cents(c.amount(1000, 9000)), u"DEVOLUÇÃO DE SALDO DO DUODÉCIMO"_s);
    c.insert(u"TRANSFENTIDADE"_s, {u"TRANSFENTIDADE"_s, u"ENTIDADEORIGEM"_s, u"ENTIDADEDESTINO"_s, u"DTLAN"_s, u"VALOR"_s, u"HISTO"_s}, rows);
    c.insert(u"CROTRAN"_s, {u"EMPRESA"_s, u"STATUS"_s, u"TOTAL"_s}, {{2, u"À REPASSAR"_s, money(share * 12)}, {1, u"RECEBIDO"_s, 8000.0}});
}

void seedTreasury(SeedContext &c)
{
    Journal &journal = Journal::of(c);
    seedEntityTransfers(c, journal);
    // Transfers move what the month left in the cash and collecting accounts.
    seedTransfers(c, journal);
}

// ---- the bank reconciliation, once the bank book is complete.

struct Cheque
{
    QString conta;
    QDate issued;
    QDate cleared;
    QString number;
    qint64 value;
};

// Each month's end (and last year's) of every bank account open then: the
// book balance, the cheques the bank has not paid yet (one in four is paid
// in the following weeks) and the bank's balance; each month's balances are
// superseded at the next month's end.
void seedReconciliation(SeedContext &c)
{
    Database &db = c.db();
    const int y = c.year();
    struct Account
    {
        QString conta;
        QDate opened;
        QDate closed;
    };
    QList<Account> accounts;
    {
        QSqlQuery q = db.query(u"SELECT CONTA, DTLAN, DATA_ENCERRA FROM DESCON WHERE BALCO NOT LIKE '3111%' ORDER BY CONTA"_s);
        while (q.next())
            accounts.append({q.value(0).toString().trimmed(), q.value(1).toDate(), q.value(2).toDate()});
    }
    QHash<QString, QHash<int, qint64>> movement; // conta -> month (0 = opening) -> book movement
    {
        QSqlQuery q = db.query(u"SELECT CONTA, CASE WHEN DTLAN = ? THEN 0 ELSE EXTRACT(MONTH FROM DTLAN) END, SUM(CREDI) - SUM(DEBIT) "
                               "FROM ORDCAI GROUP BY 1, 2"_s,
                               {QDate(y, 1, 1)});
        while (q.next())
            movement[q.value(0).toString().trimmed()][q.value(1).toInt()] += cents(q.value(2).toDouble());
    }
    QHash<QString, QList<Cheque>> cheques;
    {
        QSqlQuery q = db.query(u"SELECT ID, CONTA, DTLAN, CHEQN, VALOR FROM RATEIO_PAGAMENTO WHERE CHEQN IS NOT NULL AND VALOR > 0 ORDER BY ID"_s);
        while (q.next()) {
            if (q.value(0).toInt() % 4 != 0)
                continue;
            const QDate issued = q.value(2).toDate();
            cheques[q.value(1).toString().trimmed()].append(
                {q.value(1).toString().trimmed(), issued, issued.addDays(c.between(10, 40)), q.value(3).toString().trimmed(),
                 cents(q.value(4).toDouble())});
        }
    }
    QList<QVariantList> items;
    for (const Account &a : accounts) {
        qint64 book = 0;
        for (int month = 0; month <= 12; ++month) {
            book += movement.value(a.conta).value(month);
            const QDate end = month == 0 ? QDate(y - 1, 12, 31) : QDate(y, month, 1).addMonths(1).addDays(-1);
            if (a.opened.isValid() && a.opened > end)
                continue;
            if (a.closed.isValid() && a.closed < end.addMonths(-1))
                continue;
            const QDate next = QDate(end.year(), end.month(), 1).addMonths(2).addDays(-1);
            qint64 pending = 0;
            for (const Cheque &ch : cheques.value(a.conta)) {
                if (ch.issued <= end && ch.cleared > end)
                    pending += ch.value;
            }
            items.append({a.conta, end, u"0"_s, QVariant(), 0.0, 0.0, money(book + pending), u"SALDO DO EXTRATO"_s, next});
            items.append({a.conta, end, u"5"_s, QVariant(), 0.0, 0.0, money(book), u"SALDO CONTÁBIL"_s, next});
        }
        for (const Cheque &ch : cheques.value(a.conta))
            items.append({a.conta, ch.issued, u"1"_s, ch.number, 0.0, money(ch.value), QVariant(), u"CHEQUE NÃO COMPENSADO"_s, ch.cleared});
    }
    c.insert(u"CONCILIACAO"_s, {u"CONTA"_s, u"DTLAN"_s, u"GRUPO"_s, u"CHEQN"_s, u"DEBIT"_s, u"CREDI"_s, u"SALDO"_s, u"NOME"_s, u"DTBAIXA"_s}, items);
}

const SeederRegistrar treasury(u"transferências"_s, 850, seedTreasury);
// After the journal's closing seeder (940) has made the bank book.
const SeederRegistrar reconciliation(u"conciliação bancária"_s, 960, seedReconciliation);

} // namespace
} // namespace xrbqj::demo
