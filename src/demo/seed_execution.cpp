// What the commitment, liquidation and payment layouts read, on top of the
// commitments of the budget execution: liquidations (global and estimated
// commitments month by month) with a few estornos and their invoices;
// payment orders that split among the liquidations they pay, from the bank
// or cash account that paid them, with cheques; one annulled payment a
// month; the discounts withheld on liquidations and payments, given back by
// estornos and annulled payments, with the revenue entries they became; and
// the journal's entries of all of it. Some rows are wrong on purpose (an
// estorno without motive) so the delivery's log has something to show.
//
// Every table is written with one bulk insert.

#include "core/database.h"
#include "demo/journal.h"
#include "demo/municipality.h"
#include "demo/seeder.h"

#include <QHash>
#include <QSqlQuery>

#include <algorithm>

namespace xrbqj::demo {
namespace {

using namespace Qt::Literals::StringLiterals;
namespace mun = municipality;

struct Commitment
{
    int pkemp;
    int entity;
    QDate date;
    QString kind;
    qint64 value; // net of its annulments
    QString element;
    int number;
};

struct Liquidation
{
    int pkemp;
    int numsub;
    int entity;
    QDate date;
    qint64 value; // net of its estorno
    QString element;
    int commitment; // its number
};

QString documentNumber(int number, int year)
{
    return u"%1/%2"_s.arg(number, 6, 10, QLatin1Char('0')).arg(year);
}

QList<Commitment> commitments(SeedContext &c)
{
    QHash<int, qint64> annulled;
    {
        QSqlQuery q = c.db().query(u"SELECT PKEMPA, SUM(VADEM) FROM DESPES WHERE TPEM = 'AN' AND PKEMPA IS NOT NULL GROUP BY PKEMPA"_s);
        while (q.next())
            annulled.insert(q.value(0).toInt(), cents(q.value(1).toDouble()));
    }
    QList<Commitment> out;
    QSqlQuery q = c.db().query(u"SELECT A.PKEMP, B.EMPRESA, A.DATAE, A.TPEM, A.VADEM, A.ELEMENTO, A.NEMPG FROM DESPES A "
                               "INNER JOIN DESDIS B ON B.FICHA = A.FICHA WHERE B.EXTRA = 'N' AND A.TPEM <> 'AN' AND A.VADEM > 0 "
                               "AND A.DATAE >= ? ORDER BY A.PKEMP"_s,
                               {QDate(c.year(), 1, 1)});
    while (q.next()) {
        const int pkemp = q.value(0).toInt();
        out.append({pkemp, q.value(1).toInt(), q.value(2).toDate(), q.value(3).toString().trimmed(),
                    cents(q.value(4).toDouble()) + annulled.value(pkemp), q.value(5).toString().trimmed(), q.value(6).toInt()});
    }
    return out;
}

QString expenseAccount(const QString &element)
{
    if (element == u"11"_s)
        return conta::kPessoal;
    if (element == u"13"_s)
        return conta::kEncargos;
    if (element == u"30"_s)
        return conta::kMaterial;
    if (element == u"51"_s || element == u"52"_s)
        return conta::kImobilizado;
    return conta::kServicos;
}

struct Seeding
{
    SeedContext &c;
    Journal &journal;
    QHash<int, int> nextSub; // pkemp -> last sub-commitment number
    QList<int> discountLines;
    QHash<int, QString> lineAccount; // discount line -> its account in the court's chart
    QHash<QString, QString> court;   // bank or cash account -> its code in the court's chart
    QList<QVariantList> discounts;   // DESCSUB
    QList<QVariantList> receipts;    // RECEIT
    QList<QVariantList> dessub;
    int entry = 0; // revenue entry numbers of the discounts

    explicit Seeding(SeedContext &context) : c(context), journal(Journal::of(context)) {}
    int sub(int pkemp) { return nextSub[pkemp] += 1; }
};

// ---- liquidations: ordinary commitments at once, global and estimated ones
// in up to three monthly parts; a few estornos; invoices of purchases.
QList<Liquidation> seedLiquidations(Seeding &s, const QList<Commitment> &all)
{
    SeedContext &c = s.c;
    const int y = c.year();
    const QDate yearEnd(y, 12, 31);
    QList<QVariantList> rows;
    QList<QVariantList> invoices;
    QList<Liquidation> out;
    int invoice = 1000;
    int k = 0;
    for (const Commitment &e : all) {
        if (e.value <= 0 || c.between(1, 100) > 85)
            continue;
        const bool monthly = e.kind == u"GL"_s || e.kind == u"ES"_s;
        const int parts = monthly ? c.between(1, 3) : 1;
        const qint64 total = c.between(1, 10) <= 7 ? e.value : e.value * c.between(50, 99) / 100;
        QDate date = e.date.addDays(c.between(0, 20));
        for (int p = 0; p < parts && date <= yearEnd; ++p, date = date.addDays(30)) {
            ++k;
            const QDate day = qMin(c.workingDay(date), yearEnd);
            const qint64 value = p == parts - 1 ? total - total / parts * (parts - 1) : total / parts;
            const int numsub = s.sub(e.pkemp);
            const QString history = u"LIQUIDAÇÃO N.º %1 DO EMPENHO N.º %2"_s.arg(numsub).arg(documentNumber(e.number, y));
            rows.append({e.pkemp, numsub, QVariant(), day, money(value), u"LIQUIDAÇÃO DO EMPENHO"_s});
            s.journal.transfer(day, e.entity, kRotina, u"30.01"_s, history, expenseAccount(e.element), conta::kFornecedores, value);
            qint64 net = value;
            if (QStringList{u"30"_s, u"39"_s, u"51"_s, u"52"_s}.contains(e.element) && k % 2 == 0)
                invoices.append({e.pkemp, numsub, k % 3 ? QVariant(u"1"_s) : QVariant(), u"%1"_s.arg(++invoice, 12, 10, QLatin1Char('0')), day, money(value)});
            // Now and then part of it is reversed a few days later; the
            // liquidation names its estorno and part of its discount goes back.
            if (k % 15 == 0 && day.addDays(5) <= yearEnd) {
                const QDate back = c.workingDay(day.addDays(5));
                const int estorno = s.sub(e.pkemp);
                const qint64 reversed = value / 10;
                rows.append({e.pkemp, estorno, numsub, back, -money(reversed), k % 45 == 0 ? QVariant() : QVariant(u"ESTORNO DE LIQUIDAÇÃO"_s)});
                s.journal.transfer(back, e.entity, kRotina, u"30.02"_s, u"ESTORNO DA "_s + history, conta::kFornecedores, expenseAccount(e.element),
                                   reversed);
                net -= reversed;
                if (e.entity == 1 && !s.discountLines.isEmpty()) {
                    const int line = s.discountLines.at(e.pkemp % s.discountLines.size());
                    s.discounts.append({e.pkemp, numsub, line, money(value * 2 / 100), u"S"_s});
                    s.discounts.append({e.pkemp, estorno, line, -money(value / 100), u"S"_s});
                    s.dessub.append({e.pkemp, numsub, estorno, QVariant()});
                }
            }
            out.append({e.pkemp, numsub, e.entity, day, net, e.element, e.number});
        }
    }
    c.insert(u"VIEWLIQ"_s, {u"PKEMP"_s, u"NUMSUB"_s, u"NUMSUBA"_s, u"DATAE"_s, u"VADEM"_s, u"PRODU"_s}, rows);
    c.insert(u"NOTA"_s, {u"PKEMP"_s, u"NUMSUB"_s, u"SERIE"_s, u"NOTA"_s, u"DTLAN"_s, u"VALOR"_s}, invoices);
    return out;
}

// ---- payments

struct Share
{
    int pkemp;
    int numsub;
    int liquidation; // the sub-commitment number of the liquidation paid
    int entity;
    QDate date;
    qint64 value;
    QString conta;
    QVariant cheque;
    int commitment;
    int annuls = 0; // an annulment: the sub-commitment number of the payment annulled
    int line = 0;   // discount withheld: its revenue line and value
    qint64 withheld = 0;
};

struct Order
{
    QDate date;
    int entity;
    QString conta;
    bool cleared;
    QString history;
    QList<Share> shares;
};

void seedPayments(Seeding &s, const QList<Liquidation> &liquidations)
{
    SeedContext &c = s.c;
    const int y = c.year();
    const QDate yearEnd(y, 12, 31);

    // Each liquidation is paid in one or two parts within a few weeks, from
    // the câmara's account, the prefeitura's current accounts or, for small
    // amounts, its cash; a third of the bank payments by cheque.
    QList<Share> shares;
    QHash<QString, int> cheques;
    int k = 0;
    for (const Liquidation &l : liquidations) {
        if (l.value <= 0)
            continue;
        const int parts = c.between(1, 5) == 1 ? 2 : 1;
        QDate date = c.workingDay(l.date.addDays(c.between(0, 25)));
        for (int p = 0; p < parts && date <= yearEnd; ++p, date = c.workingDay(date.addDays(15))) {
            ++k;
            const qint64 value = parts == 1 ? l.value : p == 0 ? l.value / 2 : l.value - l.value / 2;
            QString conta = l.entity == 2 ? mun::kContaCamara : k % 10 < 7 ? mun::kContaMovimento : mun::kContaArrecadacao;
            if (l.entity == 1 && value < cents(800) && k % 4 == 0)
                conta = mun::kCaixa;
            QVariant cheque;
            if (conta != mun::kCaixa && k % 3 == 0)
                cheque = u"%1"_s.arg(++cheques[conta] + 100000, 6, 10, QLatin1Char('0'));
            shares.append({l.pkemp, s.sub(l.pkemp), l.numsub, l.entity, date, value, conta, cheque, l.commitment});
        }
    }
    std::stable_sort(shares.begin(), shares.end(), [](const Share &a, const Share &b) {
        return std::tie(a.date, a.entity, a.conta) < std::tie(b.date, b.entity, b.conta);
    });

    // A third of the prefeitura's payments withhold a discount, paid out to
    // a revenue line with the order; the liquidation counts as paid then.
    QList<QVariantList> paidOn;
    QHash<QPair<int, int>, bool> liquidationPaid;
    for (Share &p : shares) {
        const QPair<int, int> liq{p.pkemp, p.liquidation};
        if (!liquidationPaid.contains(liq)) {
            liquidationPaid.insert(liq, true);
            paidOn.append({p.pkemp, p.liquidation, p.date});
            if (p.entity == 1 && p.numsub % 3 == 0 && !s.discountLines.isEmpty())
                s.discounts.append({p.pkemp, p.liquidation, s.discountLines.at(p.pkemp % s.discountLines.size()), money(p.value * 5 / 100),
                                    p.pkemp % 5 ? u"S"_s : u"N"_s});
        }
        if (p.entity == 1 && p.numsub % 3 == 0 && !s.discountLines.isEmpty()) {
            p.line = s.discountLines.at(p.pkemp % s.discountLines.size());
            p.withheld = p.value * 5 / 100;
        }
    }

    // Orders: up to three shares of the same day, entity and account; one
    // order a month that is not cleared yet (it needs no split).
    QList<Order> orders;
    for (const Share &p : shares) {
        Order *last = orders.isEmpty() ? nullptr : &orders.last();
        if (!last || last->date != p.date || last->entity != p.entity || last->conta != p.conta || last->shares.size() >= 3
            || c.between(0, 1) == 0)
            orders.append({p.date, p.entity, p.conta, true, u"PAGAMENTO DE EMPENHO"_s, {}});
        orders.last().shares.append(p);
    }
    for (int month = 1; month <= 12; ++month) {
        const QDate end = QDate(y, month, 1).addMonths(1).addDays(-1);
        orders.append({end, 1, mun::kContaMovimento, false, u"PAGAMENTO DE EMPENHO - AGUARDANDO COMPENSAÇÃO"_s, {}});
    }

    // One payment a month is annulled some days later by an order of its
    // own, one that withheld a discount when there is one; the discount
    // comes back too.
    QHash<int, Share> annulled; // month -> the payment
    for (const Share &p : shares) {
        if (p.entity != 1 || p.date.day() > 20)
            continue;
        const auto it = annulled.constFind(p.date.month());
        if (it == annulled.constEnd() || (it->withheld == 0 && p.withheld > 0))
            annulled.insert(p.date.month(), p);
    }
    for (int month = 1; month <= 12; ++month) {
        const auto it = annulled.constFind(month);
        if (it == annulled.constEnd())
            continue;
        Share back = *it;
        back.annuls = back.numsub;
        back.numsub = s.sub(back.pkemp);
        back.date = c.workingDay(back.date.addDays(5));
        back.value = -back.value;
        back.withheld = -back.withheld;
        back.cheque = QVariant();
        orders.append({back.date, back.entity, back.conta, true, u"ANULAÇÃO DE PAGAMENTO"_s, {back}});
    }
    std::stable_sort(orders.begin(), orders.end(), [](const Order &a, const Order &b) { return a.date < b.date; });

    QList<QVariantList> ordpag;
    QList<QVariantList> rateio;
    QList<QVariantList> subord;
    int ordpg = 0;
    int id = 0;
    for (const Order &o : orders) {
        ++ordpg;
        qint64 total = 0;
        for (const Share &p : o.shares) {
            total += p.value;
            const QString accountCode = s.court.value(p.conta);
            const QString history = u"%1 - ORDEM N.º %2 - EMPENHO N.º %3"_s.arg(o.history, documentNumber(ordpg, y), documentNumber(p.commitment, y));
            rateio.append({++id, ordpg, p.entity, p.pkemp, p.numsub, p.date, money(p.value), p.conta, p.cheque});
            subord.append({ordpg, p.pkemp, p.numsub});
            s.dessub.append({p.pkemp, p.numsub, p.annuls ? QVariant(p.annuls) : QVariant(), p.liquidation});
            if (p.value > 0)
                s.journal.transfer(p.date, p.entity, kRotina, u"40.01"_s, history, conta::kFornecedores, accountCode, p.value, {}, p.conta);
            else
                s.journal.transfer(p.date, p.entity, kRotina, u"40.02"_s, history, accountCode, conta::kFornecedores, -p.value, p.conta);
            if (p.withheld != 0) {
                s.discounts.append({p.pkemp, p.numsub, p.line, money(p.withheld), u"S"_s});
                s.receipts.append({p.line, p.date, money(p.withheld), p.pkemp, p.numsub, ++s.entry, p.conta});
                const QString lineAccount = s.lineAccount.value(p.line);
                if (p.withheld > 0)
                    s.journal.transfer(p.date, p.entity, kRotina, u"60.01"_s, u"RETENÇÃO NO "_s + history, accountCode, lineAccount, p.withheld,
                                       p.conta);
                else
                    s.journal.transfer(p.date, p.entity, kRotina, u"60.02"_s, u"DEVOLUÇÃO DA RETENÇÃO - "_s + history, lineAccount, accountCode,
                                       -p.withheld, {}, p.conta);
            }
        }
        if (o.shares.isEmpty())
            total = cents(c.amount(500, 20000));
        ordpag.append({ordpg, o.cleared ? u"S"_s : u"N"_s, o.date, o.history, money(total)});
    }
    c.insert(u"ORDPAG"_s, {u"ORDPG"_s, u"COMP"_s, u"DTPAG"_s, u"PRODU"_s, u"VALOR"_s}, ordpag);
    c.insert(u"RATEIO_PAGAMENTO"_s, {u"ID"_s, u"ORDPG"_s, u"EMPRESA"_s, u"PKEMP"_s, u"NUMSUB"_s, u"DTLAN"_s, u"VALOR"_s, u"CONTA"_s, u"CHEQN"_s},
             rateio);
    c.insert(u"SUBORD"_s, {u"ORDPG"_s, u"PKEMP"_s, u"NUMSUB"_s}, subord);
    c.insert(u"VIEWVAPAG"_s, {u"PKEMP"_s, u"NUMSUB"_s, u"DTPAG"_s}, paidOn);
}

void seedExecution(SeedContext &c)
{
    Seeding s(c);
    {
        QSqlQuery q = c.db().query(u"SELECT FICHA, BALCO_XRB FROM RECDIS WHERE EXTRA = 'S' AND EMPRESA = 1 ORDER BY FICHA"_s);
        while (q.next()) {
            s.discountLines << q.value(0).toInt();
            s.lineAccount.insert(q.value(0).toInt(), q.value(1).toString().trimmed());
        }
        QSqlQuery a = c.db().query(u"SELECT CONTA, BALCO_XRB FROM DESCON"_s);
        while (a.next())
            s.court.insert(a.value(0).toString().trimmed(), a.value(1).toString().trimmed());
    }
    s.entry = c.db().scalar(u"SELECT COALESCE(MAX(NLANC), 0) FROM RECEIT"_s).toInt();
    const QList<Liquidation> liquidations = seedLiquidations(s, commitments(c));
    seedPayments(s, liquidations);
    c.insert(u"DESSUB"_s, {u"PKEMP"_s, u"NUMSUB"_s, u"NUMSUBA"_s, u"NUMLIQ"_s}, s.dessub);
    c.insert(u"DESCSUB"_s, {u"PKEMP"_s, u"NUMSUB"_s, u"FICHA"_s, u"VALOR"_s, u"COMP"_s}, s.discounts);
    c.insert(u"RECEIT"_s, {u"FICHA"_s, u"DTLAN"_s, u"VAREC"_s, u"PKEMP"_s, u"NUMSUB"_s, u"NLANC"_s, u"CONTA"_s}, s.receipts);
}

} // namespace

const SeederRegistrar execution(u"liquidações, pagamentos e descontos"_s, 260, seedExecution);

} // namespace xrbqj::demo
