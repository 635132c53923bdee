#pragma once

// The advances to servants of the year, planned once per demo: the budget
// execution (seed_finance) numbers them with the year's other commitments,
// in date order, and the advance seeder (seed_advances) writes them with
// their rendering of accounts. The plan draws from a random generator of its
// own, so the other seeders' draws stay as they are.

#include "demo/seeder.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>

namespace xrbqj::demo {

struct Advance
{
    int entity;
    int ficha;
    int servant;  // index of the servant (the registration follows from it)
    int creditor; // the servant in the supplier register
    QDate date;
    double value;
    QDate liquidated;
    QVariant purpose; // null: forgotten (logged on purpose)
    bool withRegistration;
    QString kind;     // DESPESAD.TIPO
    QDate rendered;   // null: accounts not rendered within the year
    double spent = 0; // what the accounts rendered show
    // Keys and numbers the budget execution gives, the advance's and its
    // return's ('DA', when part of it came back).
    int pkemp = 0;
    int nempg = 0;
    int returnPkemp = 0;
    int returnNempg = 0;

    bool comesBack() const { return rendered.isValid() && spent < value; }
};

class Advances
{
public:
    explicit Advances(SeedContext &c);
    static Advances &of(SeedContext &c);

    QList<Advance> &list() { return m_list; }

private:
    QList<Advance> m_list;
};

} // namespace xrbqj::demo
