// Budget execution of the year: expenditure lines and commitments, revenue
// lines and collections, payment orders with their apportionment, and the
// journal in the court's chart that mirrors them, so that the delivery's
// checks agree for every month (revenue and commitments against the journal,
// opening balances, carried-over commitments classified, payments apportioned).

#include "demo/seeder.h"

namespace xrbqj::demo {
namespace {

struct Journal
{
    QList<QVariantList> rows;
    void add(const QDate &date, const QString &account, int kind, int entity, double debit, double credit)
    {
        rows.append({date, account, kind, entity, debit, credit});
    }
};

const QStringList kJournalColumns{QStringLiteral("DATAE"), QStringLiteral("BALCO"), QStringLiteral("IE"), QStringLiteral("UG"),
                                  QStringLiteral("DEBIT"), QStringLiteral("CREDI")};

// Routine entries of the journal (neither opening nor closing).
constexpr int kRotina = 10;

void seedOpening(SeedContext &c, Journal &j)
{
    const QDate first(c.year(), 1, 1);
    for (int entity : {1, 2}) {
        const double bank = c.amount(entity == 1 ? 800000 : 60000, entity == 1 ? 2500000 : 180000);
        const double receivable = entity == 1 ? c.amount(100000, 400000) : 0.0;
        const double payable = c.amount(entity == 1 ? 150000 : 10000, entity == 1 ? 350000 : 30000);
        j.add(first, QStringLiteral("1111101000"), 1, entity, bank, 0);
        if (receivable > 0)
            j.add(first, QStringLiteral("1121101000"), 1, entity, receivable, 0);
        j.add(first, QStringLiteral("2131101000"), 1, entity, 0, payable);
        j.add(first, QStringLiteral("2371101000"), 1, entity, 0, bank + receivable - payable);
    }
}

void seedExpenditure(SeedContext &c, Journal &j)
{
    const int y = c.year();
    // Lines: 1-100 the prefeitura's, 101-115 the câmara's, 201-210 carried over.
    QList<QVariantList> lines;
    for (int f = 1; f <= 100; ++f)
        lines.append({f, 1, QStringLiteral("622110000"), QStringLiteral("N")});
    for (int f = 101; f <= 115; ++f)
        lines.append({f, 2, QStringLiteral("622110000"), QStringLiteral("N")});
    for (int f = 201; f <= 210; ++f)
        lines.append({f, 1, QStringLiteral("321110000"), QStringLiteral("S")});
    c.insert(QStringLiteral("DESDIS"), {QStringLiteral("FICHA"), QStringLiteral("EMPRESA"), QStringLiteral("BALCO"), QStringLiteral("EXTRA")}, lines);

    QList<QVariantList> commitments;
    auto commit = [&](int ficha, int entity, const QDate &date, const QString &kind, double value) {
        commitments.append({ficha, date, kind, value, QVariant(), QVariant(), QVariant()});
        if (value != 0) {
            j.add(date, QStringLiteral("622110000"), kRotina, entity, value > 0 ? value : 0, value < 0 ? -value : 0);
            j.add(date, QStringLiteral("822210100"), kRotina, entity, 0, value);
        }
    };

    // Global commitments of the year (payroll, contracts) on the first day.
    const QDate first(y, 1, 1);
    for (int i = 0; i < 10; ++i)
        commit(c.between(1, 100), 1, first, QStringLiteral("GL"), c.amount(50000, 400000));
    for (int i = 0; i < 2; ++i)
        commit(c.between(101, 115), 2, first, QStringLiteral("GL"), c.amount(20000, 90000));

    for (int month = 1; month <= 12; ++month) {
        for (int i = 0; i < 120 * c.scale(); ++i) {
            const int pick = c.between(1, 100);
            const QString kind = pick <= 60 ? QStringLiteral("OR") : pick <= 80 ? QStringLiteral("ES") : pick <= 95 ? QStringLiteral("GL")
                                                                                                                   : QStringLiteral("AN");
            const double v = c.amount(150, 45000);
            commit(c.between(1, 100), 1, c.dayOf(month), kind, kind == QLatin1String("AN") ? -v / 4 : v);
        }
        for (int i = 0; i < 10 * c.scale(); ++i)
            commit(c.between(101, 115), 2, c.dayOf(month), QStringLiteral("OR"), c.amount(100, 12000));
    }

    // Carried-over commitments keep last year's organ, category and function.
    for (int f = 201; f <= 210; ++f) {
        commitments.append({f, QDate(y - 1, c.between(2, 12), c.between(1, 28)), QStringLiteral("OR"), c.amount(500, 30000),
                            QStringLiteral("02.%1").arg(c.between(1, 9), 2, 10, QLatin1Char('0')), QStringLiteral("3.3.90.30"),
                            QStringLiteral("04.122.0001.2001")});
    }
    c.insert(QStringLiteral("DESPES"),
             {QStringLiteral("FICHA"), QStringLiteral("DATAE"), QStringLiteral("TPEM"), QStringLiteral("VADEM"), QStringLiteral("CODLO_ANT"),
              QStringLiteral("CATEC_ANT"), QStringLiteral("CFPRO_ANT")},
             commitments);
}

void seedRevenue(SeedContext &c, Journal &j)
{
    // Lines: 1-29 the prefeitura's budget revenue, 30 the FUNDEB deduction,
    // 31-35 extra-budgetary (retentions), 36-37 the câmara's.
    QList<QVariantList> lines;
    for (int f = 1; f <= 30; ++f)
        lines.append({f, 1, QStringLiteral("N")});
    for (int f = 31; f <= 35; ++f)
        lines.append({f, 1, QStringLiteral("S")});
    for (int f = 36; f <= 37; ++f)
        lines.append({f, 2, QStringLiteral("N")});
    c.insert(QStringLiteral("RECDIS"), {QStringLiteral("FICHA"), QStringLiteral("EMPRESA"), QStringLiteral("EXTRA")}, lines);

    QList<QVariantList> collections;
    auto collect = [&](int ficha, int entity, const QDate &date, double value, bool budget) {
        collections.append({ficha, date, value});
        if (!budget) {
            j.add(date, QStringLiteral("1111101000"), kRotina, entity, value, 0);
            j.add(date, QStringLiteral("2188101000"), kRotina, entity, 0, value);
        } else if (value >= 0) {
            j.add(date, QStringLiteral("1111101000"), kRotina, entity, value, 0);
            j.add(date, QStringLiteral("4112101000"), kRotina, entity, 0, value);
        } else {
            j.add(date, QStringLiteral("4952101000"), kRotina, entity, -value, 0);
            j.add(date, QStringLiteral("1111101000"), kRotina, entity, 0, -value);
        }
    };
    for (int month = 1; month <= 12; ++month) {
        for (int i = 0; i < 250 * c.scale(); ++i)
            collect(c.between(1, 29), 1, c.dayOf(month), c.amount(20, 25000), true);
        for (int i = 0; i < 4 * c.scale(); ++i)
            collect(30, 1, c.dayOf(month), -c.amount(5000, 60000), true);
        for (int i = 0; i < 20 * c.scale(); ++i)
            collect(c.between(31, 35), 1, c.dayOf(month), c.amount(50, 3000), false);
        for (int i = 0; i < 2 * c.scale(); ++i)
            collect(c.between(36, 37), 2, c.dayOf(month), c.amount(100, 2500), true);
    }
    c.insert(QStringLiteral("RECEIT"), {QStringLiteral("FICHA"), QStringLiteral("DTLAN"), QStringLiteral("VAREC")}, collections);
}

void seedPayments(SeedContext &c, Journal &j)
{
    QList<QVariantList> orders;
    QList<QVariantList> shares;
    int order = 0;
    int share = 0;
    for (int month = 1; month <= 12; ++month) {
        for (int i = 0; i < 100 * c.scale(); ++i) {
            ++order;
            const QDate date = c.dayOf(month);
            // A few orders are not cleared yet; those need no apportionment.
            const bool cleared = c.between(1, 50) > 1;
            orders.append({order, cleared ? QStringLiteral("S") : QStringLiteral("N"), date});
            if (cleared) {
                const int parts = c.between(1, 3);
                for (int p = 0; p < parts; ++p)
                    shares.append({++share, order});
            }
            const int entity = i % 10 == 9 ? 2 : 1;
            const double v = c.amount(100, 30000);
            j.add(date, QStringLiteral("2131101000"), kRotina, entity, v, 0);
            j.add(date, QStringLiteral("1111101000"), kRotina, entity, 0, v);
        }
    }
    c.insert(QStringLiteral("ORDPAG"), {QStringLiteral("ORDPG"), QStringLiteral("COMP"), QStringLiteral("DTPAG")}, orders);
    c.insert(QStringLiteral("RATEIO_PAGAMENTO"), {QStringLiteral("ID"), QStringLiteral("ORDPG")}, shares);
}

void seedFinance(SeedContext &c)
{
    Journal j;
    seedOpening(c, j);
    seedExpenditure(c, j);
    seedRevenue(c, j);
    seedPayments(c, j);
    c.insert(QStringLiteral("CONDIA_XRB"), kJournalColumns, j.rows);
}

const SeederRegistrar finance(QStringLiteral("execução orçamentária e diário"), 200, seedFinance);

} // namespace
} // namespace xrbqj::demo
