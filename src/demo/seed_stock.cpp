// The warehouse: purchase orders paid by the material lines, the opening
// stock (requisitions '00000' of 1 January, part of it bought under no line
// of this year), each month's entries and exits to the cost centres (fuel
// and parts for the fleet name the vehicle), and their entries in the
// journal's warehouse account, so that the balance the ledger gives agrees
// with the requisitions. It runs after the budget lines, the cost centres
// and the fleet, and before the journal is written.

#include "core/database.h"
#include "demo/journal.h"
#include "demo/seeder.h"

#include <QHash>
#include <QMap>
#include <QSqlQuery>

#include <cmath>

namespace xrbqj::demo {
namespace {

using namespace Qt::Literals::StringLiterals;

// The warehouse account of the court's chart the stock's balance is read from.
const QString kAlmoxarifado = QStringLiteral("12121010100");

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

    // The purchasing module's cost centres (seed_procurement) take the exits.
    QHash<int, QList<int>> centresOf;
    for (const QVariantList &r : c.rows(u"SELECT CODCCUSTO, EMPRESA FROM CENTROCUSTO WHERE EMPRESA IS NOT NULL ORDER BY CODCCUSTO"_s))
        centresOf[r.at(1).toInt()] << r.at(0).toInt();

    // The material lines of each entity (element 30), one per organ.
    QMap<int, QList<int>> linesOf; // in entity order: the demo is the same every time
    for (const QVariantList &r : c.rows(u"SELECT MIN(FICHA), EMPRESA, ORGAO FROM DESDIS WHERE ELEMENTO = '30' AND EXTRA = 'N' "
                                           "GROUP BY EMPRESA, ORGAO ORDER BY 2, 3"_s))
        linesOf[r.at(1).toInt()] << r.at(0).toInt();
    if (linesOf.isEmpty())
        for (const QVariantList &r : c.rows(u"SELECT FICHA, EMPRESA FROM DESDIS WHERE EXTRA = 'N' ORDER BY FICHA"_s))
            if (linesOf[r.at(1).toInt()].size() < 2)
                linesOf[r.at(1).toInt()] << r.at(0).toInt();
    QStringList plates;
    for (const QVariantList &r : c.rows(u"SELECT PLACA FROM VEICULO WHERE PLACA IS NOT NULL ORDER BY CODIGO_VEI"_s))
        plates << r.at(0).toString();

    Journal &journal = Journal::of(c);
    int order = c.nextKey(u"FCADPED"_s, u"NUMPED"_s);
    int requi = c.nextKey(u"REQUI"_s, u"REQUI"_s);
    int number = 0; // requisitions of the year, numbered from 00001
    QList<QVariantList> orders;
    QList<QVariantList> requis;
    QList<QVariantList> itemRows;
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
            const double value = roundCents(quantity * c.amount(it.low, it.high));
            total += value;
            const QVariant plate = fleet && !plates.isEmpty() ? QVariant(plates.at((code + i) % plates.size())) : QVariant();
            itemRows.append({code, i, entry ? quantity : 0.0, entry ? value : 0.0, entry ? 0.0 : quantity, entry ? 0.0 : value, centre(entity),
                             plate});
        }
        return roundCents(total);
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
        journal.transfer(first, entity, kAbertura, u"01.01"_s, u"SALDO DE ABERTURA DO ALMOXARIFADO"_s, kAlmoxarifado, conta::kSuperavit,
                         cents(opening));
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

    // The journal: entries against the suppliers, exits as consumption, a
    // day's total per entity.
    auto post = [&](const QHash<QString, double> &totals, bool entry) {
        QStringList keys = totals.keys();
        keys.sort();
        for (const QString &k : keys) {
            const int entity = k.section(u'/', 0, 0).toInt();
            const QDate day = QDate::fromString(k.section(u'/', 1), Qt::ISODate);
            if (entry)
                journal.transfer(day, entity, kRotina, u"70.01"_s, u"ENTRADA DE MATERIAL NO ALMOXARIFADO"_s, kAlmoxarifado, conta::kFornecedores,
                                 cents(totals.value(k)));
            else
                journal.transfer(day, entity, kRotina, u"70.02"_s, u"SAÍDA DE MATERIAL DO ALMOXARIFADO PARA CONSUMO"_s, conta::kMaterial, kAlmoxarifado,
                                 cents(totals.value(k)));
        }
    };
    post(entriesOf, true);
    post(exitsOf, false);

    c.insert(u"FCADPED"_s, {u"NUMPED"_s, u"FICHA"_s}, orders);
    c.insert(u"REQUI"_s, {u"REQUI"_s, u"NUM"_s, u"DATAE"_s, u"NUMPED"_s}, requis);
    c.insert(u"ICADREQ"_s, {u"REQUI"_s, u"ITEM"_s, u"QUAN1"_s, u"VATO1"_s, u"QUAN2"_s, u"VATO2"_s, u"CODCCUSTO"_s, u"PLACA"_s}, itemRows);
}

} // namespace

const SeederRegistrar stock(u"almoxarifado e requisições"_s, 710, seedStock);

} // namespace xrbqj::demo
