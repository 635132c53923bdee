// The warehouse: cost centres of the budget units, purchase orders paid by
// the material lines, the opening stock (requisitions '00000' of 1 January,
// part of it bought under no line of this year), each month's entries and
// exits (fuel and parts for the fleet name the vehicle), and their entries in
// the journal's warehouse account, so that the balance the ledger gives
// agrees with the requisitions. It runs after the budget lines and the fleet
// and before the journal's finishing touches.

#include "core/database.h"
#include "demo/seeder.h"

#include <QHash>
#include <QMap>
#include <QSqlQuery>

#include <cmath>

namespace xrbqj::demo {
namespace {

using namespace Qt::Literals::StringLiterals;

double cents(double v)
{
    return std::round(v * 100.0) / 100.0;
}

QList<QVariantList> rowsOf(SeedContext &c, const QString &sql, int columns, const QVariantList &values = {})
{
    QList<QVariantList> out;
    QSqlQuery q = c.db().query(sql, values);
    while (q.next()) {
        QVariantList row;
        for (int i = 0; i < columns; ++i)
            row << q.value(i);
        out << row;
    }
    return out;
}

int nextKey(SeedContext &c, const QString &table, const QString &column)
{
    return c.db().scalar(u"SELECT COALESCE(MAX(%1), 0) FROM %2"_s.arg(column, table)).toInt() + 1;
}

// An account the journal already uses, or the given one written with as many
// digits as the journal's codes.
QString journalAccount(SeedContext &c, const QString &prefix, const QString &fallback)
{
    const QVariant v = c.db().scalar(u"SELECT MIN(BALCO) FROM CONDIA_XRB WHERE BALCO LIKE ?"_s, {prefix + u'%'});
    if (!v.isNull())
        return v.toString();
    const int digits = c.db().scalar(u"SELECT MAX(CHAR_LENGTH(BALCO)) FROM CONDIA_XRB"_s).toInt();
    return digits > 0 ? fallback.leftJustified(digits, u'0', true) : fallback;
}

struct Item
{
    QString name;
    double low, high;            // unit price
    int entryLow, entryHigh;     // quantity bought at a time
    int exitLow, exitHigh;       // quantity handed out at a time
};

const QList<Item> &items()
{
    static const QList<Item> list{
        {u"PAPEL A4 (RESMA)"_s, 22, 32, 50, 300, 5, 40},
        {u"CARTUCHO DE TONER"_s, 90, 380, 5, 30, 1, 4},
        {u"DETERGENTE 500 ML"_s, 1.8, 3.5, 100, 600, 10, 60},
        {u"GÊNEROS ALIMENTÍCIOS (KG)"_s, 4, 28, 200, 1500, 30, 250},
        {u"ÓLEO DIESEL S10 (L)"_s, 5.6, 6.4, 2000, 8000, 100, 600},
        {u"GASOLINA COMUM (L)"_s, 5.4, 6.2, 1000, 4000, 40, 300},
        {u"PNEU 275/80 R22,5"_s, 1800, 2600, 2, 8, 1, 2},
        {u"MATERIAL HOSPITALAR (CX)"_s, 35, 180, 20, 120, 2, 20}};
    return list;
}

void seedStock(SeedContext &c)
{
    const int y = c.year();
    const int scale = c.scale();

    // Cost centres: one per budget unit where the register has none; the
    // organ and unit where they are missing.
    if (c.db().scalar(u"SELECT COUNT(*) FROM CENTROCUSTO"_s).toInt() == 0) {
        QList<QVariantList> centres;
        int code = 1;
        for (const QVariantList &u : rowsOf(c, u"SELECT DISTINCT EMPRESA, ORGAO, UNIDADE FROM DESDIS WHERE ORGAO IS NOT NULL AND UNIDADE IS NOT NULL "
                                               "ORDER BY 1, 2, 3"_s,
                                            3))
            centres.append({code++, u.at(0), u.at(1), u.at(2)});
        c.insert(u"CENTROCUSTO"_s, {u"CODCCUSTO"_s, u"EMPRESA"_s, u"ORGAO"_s, u"UNIDADE"_s}, centres);
    }
    c.db().execute(u"UPDATE CENTROCUSTO C SET ORGAO = (SELECT FIRST 1 D.ORGAO FROM DESDIS D WHERE D.EMPRESA = C.EMPRESA AND D.ORGAO IS NOT NULL "
                   "ORDER BY D.FICHA), UNIDADE = (SELECT FIRST 1 D.UNIDADE FROM DESDIS D WHERE D.EMPRESA = C.EMPRESA AND D.ORGAO IS NOT NULL "
                   "ORDER BY D.FICHA) WHERE C.ORGAO IS NULL"_s);
    QHash<int, QList<int>> centresOf;
    for (const QVariantList &r : rowsOf(c, u"SELECT CODCCUSTO, EMPRESA FROM CENTROCUSTO WHERE EMPRESA IS NOT NULL ORDER BY CODCCUSTO"_s, 2))
        centresOf[r.at(1).toInt()] << r.at(0).toInt();

    // The material lines of each entity (element 30), one per organ.
    QMap<int, QList<int>> linesOf; // in entity order: the demo is the same every time
    for (const QVariantList &r : rowsOf(c, u"SELECT MIN(FICHA), EMPRESA, ORGAO FROM DESDIS WHERE ELEMENTO = '30' AND EXTRA = 'N' "
                                           "GROUP BY EMPRESA, ORGAO ORDER BY 2, 3"_s,
                                        3))
        linesOf[r.at(1).toInt()] << r.at(0).toInt();
    if (linesOf.isEmpty())
        for (const QVariantList &r : rowsOf(c, u"SELECT FICHA, EMPRESA FROM DESDIS WHERE EXTRA = 'N' ORDER BY FICHA"_s, 2))
            if (linesOf[r.at(1).toInt()].size() < 2)
                linesOf[r.at(1).toInt()] << r.at(0).toInt();
    QStringList plates;
    for (const QVariantList &r : rowsOf(c, u"SELECT PLACA FROM VEICULO WHERE PLACA IS NOT NULL ORDER BY CODIGO_VEI"_s, 1))
        plates << r.at(0).toString();

    // Where the journal already keeps the warehouse, it is left as it is.
    const bool postJournal = c.db().scalar(u"SELECT COUNT(*) FROM CONDIA_XRB WHERE BALCO LIKE '12121%'"_s).toInt() == 0;
    const QString warehouse = journalAccount(c, u"12121"_s, u"12121010100"_s);
    const QString equity = journalAccount(c, u"237"_s, u"23711010000"_s);
    const QString payable = journalAccount(c, u"2131"_s, u"21311010000"_s);
    const QString consumption = journalAccount(c, u"3311"_s, u"33111010100"_s);

    int order = nextKey(c, u"FCADPED"_s, u"NUMPED"_s);
    int requi = nextKey(c, u"REQUI"_s, u"REQUI"_s);
    int number = 0; // requisitions of the year, numbered from 00001
    QList<QVariantList> orders;
    QList<QVariantList> requis;
    QList<QVariantList> itemRows;
    QList<QVariantList> journal;
    QHash<QString, double> entriesOf; // "entity/date" -> value
    QHash<QString, double> exitsOf;

    auto centre = [&](int entity) -> QVariant {
        const QList<int> &list = centresOf[entity];
        return list.isEmpty() ? QVariant() : QVariant(list.at(c.between(0, int(list.size()) - 1)));
    };
    // One requisition and its items: entries (QUAN1/VATO1) or exits (QUAN2/VATO2).
    auto requisition = [&](const QString &num, const QDate &day, const QVariant &numped, int entity, int count, bool entry, bool fleet) {
        const int code = requi++;
        requis.append({code, num, day, numped});
        double total = 0;
        for (int i = 1; i <= count; ++i) {
            const Item &it = fleet ? items().at(4 + (code + i) % 3) : items().at((code + i) % items().size());
            const double quantity = entry ? c.between(it.entryLow, it.entryHigh) : c.between(it.exitLow, it.exitHigh);
            const double value = cents(quantity * c.amount(it.low, it.high));
            total += value;
            const QVariant plate = fleet && !plates.isEmpty() ? QVariant(plates.at((code + i) % plates.size())) : QVariant();
            itemRows.append({code, i, entry ? quantity : 0.0, entry ? value : 0.0, entry ? 0.0 : quantity, entry ? 0.0 : value, centre(entity),
                             plate});
        }
        return cents(total);
    };
    auto newOrder = [&](int line) {
        orders.append({order, line});
        return order++;
    };

    // Opening stock: bought under a material line, and older material bought
    // under no line (the cost centre tells where it belongs).
    const QDate first(y, 1, 1);
    for (auto it = linesOf.cbegin(); it != linesOf.cend(); ++it) {
        const int entity = it.key();
        double opening = requisition(u"00000"_s, first, newOrder(it->first()), entity, (entity == 1 ? 8 : 2) * scale, true, false);
        opening += requisition(u"00000"_s, first, QVariant(), entity, (entity == 1 ? 4 : 1) * scale, true, false);
        journal.append({first, warehouse, 1, entity, opening, 0.0});
        journal.append({first, equity, 1, entity, 0.0, opening});
    }

    // Each month: an order and an entry per line, exits for the units
    // (fuel and parts for the fleet among them).
    for (int month = 1; month <= 12; ++month) {
        for (auto it = linesOf.cbegin(); it != linesOf.cend(); ++it) {
            const int entity = it.key();
            QList<int> monthOrders;
            for (const int line : *it) {
                const int numped = newOrder(line);
                monthOrders << numped;
                const QDate day = c.dayOf(month);
                const double v = requisition(u"%1"_s.arg(++number, 5, 10, QLatin1Char('0')), day, numped, entity, 3, true, false);
                entriesOf[u"%1/%2"_s.arg(entity).arg(day.toString(Qt::ISODate))] += v;
            }
            const int exits = (entity == 1 ? 6 : 2) * scale;
            for (int k = 0; k < exits; ++k) {
                const QDate day = c.dayOf(month);
                const bool fleet = entity == 1 && k % 3 == 0;
                const double v = requisition(u"%1"_s.arg(++number, 5, 10, QLatin1Char('0')), day, monthOrders.at(k % monthOrders.size()), entity,
                                             2, false, fleet);
                exitsOf[u"%1/%2"_s.arg(entity).arg(day.toString(Qt::ISODate))] += v;
            }
        }
    }

    // The journal: entries against the suppliers, exits as consumption.
    constexpr int kRotina = 10;
    auto post = [&](const QHash<QString, double> &totals, bool entry) {
        QStringList keys = totals.keys();
        keys.sort();
        for (const QString &k : keys) {
            const int entity = k.section(u'/', 0, 0).toInt();
            const QDate day = QDate::fromString(k.section(u'/', 1), Qt::ISODate);
            const double v = cents(totals.value(k));
            journal.append({day, entry ? warehouse : consumption, kRotina, entity, v, 0.0});
            journal.append({day, entry ? payable : warehouse, kRotina, entity, 0.0, v});
        }
    };
    post(entriesOf, true);
    post(exitsOf, false);

    c.insert(u"FCADPED"_s, {u"NUMPED"_s, u"FICHA"_s}, orders);
    c.insert(u"REQUI"_s, {u"REQUI"_s, u"NUM"_s, u"DATAE"_s, u"NUMPED"_s}, requis);
    c.insert(u"ICADREQ"_s, {u"REQUI"_s, u"ITEM"_s, u"QUAN1"_s, u"VATO1"_s, u"QUAN2"_s, u"VATO2"_s, u"CODCCUSTO"_s, u"PLACA"_s}, itemRows);
    if (postJournal)
        c.insert(u"CONDIA_XRB"_s, {u"DATAE"_s, u"BALCO"_s, u"IE"_s, u"UG"_s, u"DEBIT"_s, u"CREDI"_s}, journal);
}

} // namespace

const SeederRegistrar stock(u"almoxarifado e requisições"_s, 710, seedStock);

} // namespace xrbqj::demo
