// What the commitment, liquidation and payment layouts read, on top of the
// commitments and payment orders of the budget-execution seed: commitment
// keys, numbers, creditors, descriptions and procurement; liquidations with
// a few estornos and invoices; the split of each payment order among the
// liquidations it pays, with a few annulled payments. Some rows are wrong on
// purpose (no description, procurement without contract, estorno without
// motive) so the delivery's log has something to show.

#include "core/database.h"
#include "core/errors.h"
#include "demo/seeder.h"

#include <QHash>
#include <QSqlError>
#include <QSqlQuery>

namespace xrbqj::demo {
namespace {

using namespace Qt::Literals::StringLiterals;

struct Commitment
{
    int pkemp;
    int ficha;
    int entity;
    QDate date;
    QString kind;
    double value;
    QString element;
};

struct Liquidation
{
    int pkemp;
    int numsub;
    int entity;
    QDate date;
    double value;
};

QSqlQuery prepared(SeedContext &c, const QString &sql)
{
    QSqlQuery q(c.db().sql());
    if (!q.prepare(sql))
        throw DbError(sql.section(u' ', 0, 2) + u": "_s + q.lastError().text());
    return q;
}

void run(QSqlQuery &q, const QVariantList &values)
{
    for (int i = 0; i < values.size(); ++i)
        q.bindValue(i, values.at(i));
    if (!q.exec())
        throw DbError(q.lastError().text());
}

QList<QVariant> column(SeedContext &c, const QString &sql)
{
    QList<QVariant> out;
    QSqlQuery q = c.db().query(sql);
    while (q.next())
        out << q.value(0);
    return out;
}

// Keys and numbers in date order, where no other seed gave them.
void numberCommitments(SeedContext &c)
{
    c.db().execute(u"EXECUTE BLOCK AS DECLARE N INTEGER; DECLARE K CHAR(8) CHARACTER SET OCTETS; BEGIN "
                   "SELECT COALESCE(MAX(PKEMP), 0) FROM DESPES INTO :N; "
                   "FOR SELECT RDB$DB_KEY FROM DESPES WHERE PKEMP IS NULL ORDER BY DATAE, FICHA INTO :K DO BEGIN "
                   "N = N + 1; UPDATE DESPES SET PKEMP = :N WHERE RDB$DB_KEY = :K; END END"_s);
    c.db().execute(u"EXECUTE BLOCK AS DECLARE N INTEGER; DECLARE K CHAR(8) CHARACTER SET OCTETS; BEGIN "
                   "SELECT COALESCE(MAX(NEMPG), 0) FROM DESPES INTO :N; "
                   "FOR SELECT RDB$DB_KEY FROM DESPES WHERE NEMPG IS NULL ORDER BY DATAE, FICHA INTO :K DO BEGIN "
                   "N = N + 1; UPDATE DESPES SET NEMPG = :N WHERE RDB$DB_KEY = :K; END END"_s);
}

QList<Commitment> commitments(SeedContext &c)
{
    QList<Commitment> out;
    QSqlQuery q = c.db().query(u"SELECT A.PKEMP, A.FICHA, B.EMPRESA, A.DATAE, A.TPEM, A.VADEM, A.ELEMENTO FROM DESPES A "
                               "INNER JOIN DESDIS B ON B.FICHA = A.FICHA ORDER BY A.PKEMP"_s);
    while (q.next())
        out.append({q.value(0).toInt(), q.value(1).toInt(), q.value(2).toInt(), q.value(3).toDate(), q.value(4).toString().trimmed(),
                    q.value(5).toDouble(), q.value(6).toString().trimmed()});
    return out;
}

// The year's contracts (the entry seed names the same ones when it runs
// first), with their signing day and kind.
void seedContracts(SeedContext &c)
{
    const int y = c.year();
    const QString yy = QString::number(y % 100).rightJustified(2, u'0');
    QSqlQuery q = prepared(c, u"UPDATE OR INSERT INTO CONTRATOS (CODIGO, OBJETO, DTASSI, TIPOCO) VALUES (?, ?, ?, ?) MATCHING (CODIGO)"_s);
    run(q, {u"0001/"_s + yy, u"FORNECIMENTO DE MERENDA ESCOLAR"_s, QDate(y, 1, 10), u"1"_s});
    run(q, {u"0002/"_s + yy, u"COLETA DE LIXO E LIMPEZA URBANA"_s, QDate(y, 1, 15), u"2"_s});
    run(q, {u"0003/"_s + yy, u"LOCAÇÃO DE VEÍCULOS PARA A SAÚDE"_s, QDate(y, 2, 1), u"2"_s});
}

void describeCommitments(SeedContext &c, const QList<Commitment> &all)
{
    const QList<QVariant> creditors = column(c, u"SELECT CODIF FROM DESFOR ORDER BY CODIF"_s);
    const QList<QVariant> contracts = column(c, u"SELECT CODIGO FROM CONTRATOS ORDER BY CODIGO"_s);
    const QStringList objects{u"AQUISIÇÃO DE MATERIAL DE EXPEDIENTE"_s, u"AQUISIÇÃO DE COMBUSTÍVEL PARA A FROTA"_s,
                              u"PRESTAÇÃO DE SERVIÇOS DE MANUTENÇÃO"_s, u"FORNECIMENTO DE MERENDA ESCOLAR"_s,
                              u"FOLHA DE PAGAMENTO DO MÊS"_s, u"LOCAÇÃO DE VEÍCULOS"_s};
    const QStringList procurements{u"DISPENSA"_s, u"MAT / SERV - CONVITE"_s, u"PREGÃO PRESENCIAL"_s, u"MAT / SERV - TOMADA"_s,
                                   u"INEXIGIBILIDADE"_s};
    QSqlQuery q = prepared(c, u"UPDATE DESPES SET PKEMPA = ?, CODIF = COALESCE(CODIF, ?), DESDOBRO = ?, BALCO_XRB = ?, PRODU = ?, "
                              "LICIT = ?, NUMLIC = ?, CONTRATO = ? WHERE PKEMP = ?"_s);
    QHash<int, int> lastOfLine;
    int lastAny = 0;
    const QString yy = QString::number(c.year() % 100).rightJustified(2, u'0');
    for (const Commitment &e : all) {
        const int k = e.pkemp;
        const QVariant creditor = creditors.isEmpty() ? QVariant() : creditors.at(k % creditors.size());
        if (e.kind == u"AN"_s) {
            const int annulled = lastOfLine.value(e.ficha, lastAny);
            run(q, {annulled ? QVariant(annulled) : QVariant(), creditor, u"00"_s, QVariant(),
                    k % 41 == 0 ? QVariant() : QVariant(u"ANULAÇÃO PARCIAL DO EMPENHO"_s), QVariant(), QVariant(), QVariant(), k});
            continue;
        }
        const bool payroll = e.element == u"11"_s;
        const QString procurement = payroll ? QString() : procurements.at(k % procurements.size());
        const bool bidding = !procurement.isEmpty() && !procurement.startsWith(u"DISPENSA"_s) && !procurement.startsWith(u"INEX"_s);
        const QString desdobro = e.element == u"30"_s ? (k % 2 ? u"01"_s : u"09"_s) : u"00"_s;
        QVariant contract;
        if (bidding && !contracts.isEmpty() && k % 7 != 0)
            contract = contracts.at(k % contracts.size());
        run(q, {QVariant(), creditor, desdobro, u"3390"_s + (e.element.isEmpty() ? u"39"_s : e.element) + desdobro + u"0"_s + (k % 3 ? u"07"_s : u"00"_s),
                k % 97 == 0 ? QVariant() : QVariant(objects.at(k % objects.size())), procurement.isEmpty() ? QVariant() : QVariant(procurement),
                bidding ? QVariant(u"%1%2"_s.arg(k % 90 + 1, 5, 10, QLatin1Char('0')).arg(yy)) : QVariant(), contract, k});
        lastOfLine.insert(e.ficha, k);
        lastAny = k;
    }
}

// The prefeitura's extra-budgetary revenue lines receive the discounts;
// each gets an account of the court's chart (INSS, ISS, IRRF, deposits and
// one the court does not type).
QList<int> withholdingLines(SeedContext &c)
{
    QList<int> lines;
    for (const QVariant &v : column(c, u"SELECT FICHA FROM RECDIS WHERE EXTRA = 'S' AND EMPRESA = 1 ORDER BY FICHA"_s))
        lines << v.toInt();
    const QStringList accounts{u"21111060000"_s, u"21111020100"_s, u"21112010000"_s, u"21113010000"_s, u"21890000000"_s};
    QSqlQuery q = prepared(c, u"UPDATE RECDIS SET BALCO_XRB = ? WHERE FICHA = ? AND BALCO_XRB IS NULL"_s);
    for (int i = 0; i < lines.size(); ++i)
        run(q, {accounts.at(i % accounts.size()), lines.at(i)});
    return lines;
}

QList<Liquidation> seedLiquidations(SeedContext &c, const QList<Commitment> &all)
{
    const QDate yearEnd(c.year(), 12, 31);
    QList<QVariantList> rows;
    QList<QVariantList> invoices;
    QList<QVariantList> discounts;
    QList<QVariantList> estornos;
    const QList<int> discountLines = withholdingLines(c);
    QList<Liquidation> out;
    int invoice = 1000;
    for (const Commitment &e : all) {
        if (e.kind == u"AN"_s || e.value <= 0 || e.date.year() != c.year() || c.between(1, 10) > 8)
            continue;
        const QDate date = qMin(e.date.addDays(c.between(0, 20)), yearEnd);
        const double value = qRound(e.value * c.between(50, 100)) / 100.0;
        rows.append({e.pkemp, 1, QVariant(), date, value, u"LIQUIDAÇÃO DO EMPENHO"_s});
        out.append({e.pkemp, 1, e.entity, date, value});
        if (c.between(1, 2) == 1)
            invoices.append({e.pkemp, 1, c.between(1, 3) == 1 ? QVariant() : QVariant(u"1"_s),
                             u"%1"_s.arg(++invoice, 12, 10, QLatin1Char('0')), date, value});
        // Now and then part of it is reversed a few days later.
        if (e.pkemp % 15 == 0) {
            const QDate back = qMin(date.addDays(5), yearEnd);
            rows.append({e.pkemp, 2, 1, back, -qRound(value * 10) / 100.0,
                         e.pkemp % 45 == 0 ? QVariant() : QVariant(u"ESTORNO DE LIQUIDAÇÃO"_s)});
            // The liquidation names its estorno; part of its discount goes back.
            if (!discountLines.isEmpty() && e.entity == 1) {
                const int line = discountLines.at(e.pkemp % discountLines.size());
                discounts.append({e.pkemp, 1, line, qRound(value * 2) / 100.0, u"S"_s});
                discounts.append({e.pkemp, 2, line, -qRound(value) / 100.0, u"S"_s});
                estornos.append({e.pkemp, 1, 2, QVariant()});
            }
        }
    }
    c.insert(u"VIEWLIQ"_s, {u"PKEMP"_s, u"NUMSUB"_s, u"NUMSUBA"_s, u"DATAE"_s, u"VADEM"_s, u"PRODU"_s}, rows);
    c.insert(u"DESCSUB"_s, {u"PKEMP"_s, u"NUMSUB"_s, u"FICHA"_s, u"VALOR"_s, u"COMP"_s}, discounts);
    c.insert(u"DESSUB"_s, {u"PKEMP"_s, u"NUMSUB"_s, u"NUMSUBA"_s, u"NUMLIQ"_s}, estornos);
    c.insert(u"NOTA"_s, {u"PKEMP"_s, u"NUMSUB"_s, u"SERIE"_s, u"NOTA"_s, u"DTLAN"_s, u"VALOR"_s}, invoices);
    return out;
}

// Every share of a payment order pays one liquidation settled by then; a
// payment of each month is later annulled by an order of its own.
void seedPaymentShares(SeedContext &c, const QList<Liquidation> &liquidations)
{
    if (liquidations.isEmpty())
        return;
    struct Account
    {
        QString conta;
        int entity;
        bool cash;
    };
    QList<Account> accounts;
    QSqlQuery a = c.db().query(u"SELECT CONTA, EMPRESA, BALCO FROM DESCON ORDER BY CONTA"_s);
    while (a.next())
        accounts.append({a.value(0).toString(), a.value(1).toInt(), a.value(2).toString().startsWith(u"3111"_s)});

    QSqlQuery shares = c.db().query(u"SELECT R.ID, R.ORDPG, O.DTPAG FROM RATEIO_PAGAMENTO R INNER JOIN ORDPAG O ON O.ORDPG = R.ORDPG "
                                    "WHERE R.PKEMP IS NULL ORDER BY O.DTPAG, R.ID"_s);
    QSqlQuery update = prepared(c, u"UPDATE RATEIO_PAGAMENTO SET EMPRESA = ?, PKEMP = ?, NUMSUB = ?, DTLAN = ?, VALOR = ?, CONTA = ?, CHEQN = ? "
                                   "WHERE ID = ?"_s);
    QList<QVariantList> dessub;
    QList<QVariantList> subord;
    QHash<int, int> nextSub;
    struct Paid
    {
        int order;
        int pkemp;
        int numsub;
        int entity;
        QDate date;
        double value;
        QString conta;
    };
    QList<Paid> paid;
    int first = 0;
    while (shares.next()) {
        const int id = shares.value(0).toInt();
        const int order = shares.value(1).toInt();
        const QDate date = shares.value(2).toDate();
        // The latest liquidation settled by the payment day, walking forward.
        while (first + 1 < liquidations.size() && liquidations.at(first + 1).date <= date)
            ++first;
        const Liquidation &l = liquidations.at(qMax(0, first - c.between(0, qMin(first, 30))));
        const int sub = nextSub.value(l.pkemp, 10) + 1;
        nextSub.insert(l.pkemp, sub);
        QList<Account> own;
        for (const Account &acc : accounts)
            if (acc.entity == l.entity)
                own << acc;
        const Account acc = own.isEmpty() ? Account{QString(), l.entity, false} : own.at(id % own.size());
        const double value = qRound(l.value * c.between(20, 100)) / 100.0;
        const QVariant cheque = !acc.cash && id % 3 == 0 ? QVariant(u"%1"_s.arg(id, 6, 10, QLatin1Char('0'))) : QVariant();
        run(update, {l.entity, l.pkemp, sub, date, value, acc.conta.isEmpty() ? QVariant() : QVariant(acc.conta), cheque, id});
        dessub.append({l.pkemp, sub, QVariant(), 1});
        subord.append({order, l.pkemp, sub});
        paid.append({order, l.pkemp, sub, l.entity, date, value, acc.conta});
    }

    // A third of the prefeitura's payments withhold a discount, paid out to
    // the revenue line with the order; the liquidation counts as paid then.
    QList<int> lines;
    for (const QVariant &v : column(c, u"SELECT FICHA FROM RECDIS WHERE EXTRA = 'S' AND EMPRESA = 1 ORDER BY FICHA"_s))
        lines << v.toInt();
    QList<QVariantList> discounts;
    QList<QVariantList> receipts;
    QList<QVariantList> paidOn;
    QHash<int, bool> liquidationPaid;
    QHash<QString, QPair<int, double>> withheld; // "pkemp/numsub" -> line, value
    int entry = c.db().scalar(u"SELECT COALESCE(MAX(NLANC), 0) FROM RECEIT"_s).toInt();
    for (const Paid &p : paid) {
        if (lines.isEmpty() || p.entity != 1 || p.numsub % 3 != 0 || p.conta.isEmpty())
            continue;
        const int line = lines.at(p.pkemp % lines.size());
        const double v = qRound(p.value * 5) / 100.0;
        discounts.append({p.pkemp, p.numsub, line, v, u"S"_s});
        receipts.append({line, p.date, v, p.pkemp, p.numsub, ++entry, p.conta});
        withheld.insert(u"%1/%2"_s.arg(p.pkemp).arg(p.numsub), {line, v});
        if (!liquidationPaid.value(p.pkemp)) {
            liquidationPaid.insert(p.pkemp, true);
            paidOn.append({p.pkemp, 1, p.date});
            discounts.append({p.pkemp, 1, line, v, p.pkemp % 5 ? u"S"_s : u"N"_s});
        }
    }

    // One annulled payment a month, by a new order some days later.
    int order = c.db().scalar(u"SELECT COALESCE(MAX(ORDPG), 0) FROM ORDPAG"_s).toInt();
    int id = c.db().scalar(u"SELECT COALESCE(MAX(ID), 0) FROM RATEIO_PAGAMENTO"_s).toInt();
    QList<QVariantList> orders;
    QList<QVariantList> reversals;
    int lastMonth = 0;
    for (const Paid &p : paid) {
        if (p.date.month() == lastMonth || p.date.day() > 20)
            continue;
        lastMonth = p.date.month();
        const int sub = nextSub.value(p.pkemp, 10) + 1;
        nextSub.insert(p.pkemp, sub);
        const QDate date = p.date.addDays(5);
        orders.append({++order, u"S"_s, date, u"ANULAÇÃO DE PAGAMENTO"_s});
        reversals.append({++id, order, p.entity, p.pkemp, sub, date, -p.value, p.conta.isEmpty() ? QVariant() : QVariant(p.conta), QVariant()});
        dessub.append({p.pkemp, sub, p.numsub, 1});
        subord.append({order, p.pkemp, sub});
        // Its discount comes back too.
        const auto w = withheld.constFind(u"%1/%2"_s.arg(p.pkemp).arg(p.numsub));
        if (w != withheld.constEnd()) {
            discounts.append({p.pkemp, sub, w->first, -w->second, u"S"_s});
            receipts.append({w->first, date, -w->second, p.pkemp, sub, ++entry, p.conta});
        }
    }
    c.insert(u"ORDPAG"_s, {u"ORDPG"_s, u"COMP"_s, u"DTPAG"_s, u"PRODU"_s}, orders);
    c.insert(u"RATEIO_PAGAMENTO"_s, {u"ID"_s, u"ORDPG"_s, u"EMPRESA"_s, u"PKEMP"_s, u"NUMSUB"_s, u"DTLAN"_s, u"VALOR"_s, u"CONTA"_s, u"CHEQN"_s},
             reversals);
    c.insert(u"DESSUB"_s, {u"PKEMP"_s, u"NUMSUB"_s, u"NUMSUBA"_s, u"NUMLIQ"_s}, dessub);
    c.insert(u"SUBORD"_s, {u"ORDPG"_s, u"PKEMP"_s, u"NUMSUB"_s}, subord);
    c.insert(u"DESCSUB"_s, {u"PKEMP"_s, u"NUMSUB"_s, u"FICHA"_s, u"VALOR"_s, u"COMP"_s}, discounts);
    c.insert(u"VIEWVAPAG"_s, {u"PKEMP"_s, u"NUMSUB"_s, u"DTPAG"_s}, paidOn);
    c.insert(u"RECEIT"_s, {u"FICHA"_s, u"DTLAN"_s, u"VAREC"_s, u"PKEMP"_s, u"NUMSUB"_s, u"NLANC"_s, u"CONTA"_s}, receipts);
    c.db().execute(u"UPDATE ORDPAG SET PRODU = 'PAGAMENTO DE EMPENHO' WHERE PRODU IS NULL"_s);
    c.db().execute(u"UPDATE ORDPAG O SET VALOR = (SELECT SUM(R.VALOR) FROM RATEIO_PAGAMENTO R WHERE R.ORDPG = O.ORDPG) WHERE VALOR IS NULL"_s);
}

void seedExecution(SeedContext &c)
{
    numberCommitments(c);
    seedContracts(c);
    const QList<Commitment> all = commitments(c);
    describeCommitments(c, all);
    QList<Liquidation> liquidations = seedLiquidations(c, all);
    std::sort(liquidations.begin(), liquidations.end(), [](const Liquidation &a, const Liquidation &b) { return a.date < b.date; });
    seedPaymentShares(c, liquidations);
}

} // namespace

const SeederRegistrar execution(u"empenhos, liquidações e pagamentos"_s, 260, seedExecution);

} // namespace xrbqj::demo
