#pragma once

// What several seeders must agree on about the demo municipality: the codes
// of the suppliers that play a part (the payroll, the social security, the
// rows that are wrong on purpose) and the bank and cash accounts that take
// the year's money.

#include <QList>
#include <QString>
#include <QVariant>

namespace xrbqj::demo::municipality {

// Suppliers: 24 per unit of scale, then the payroll of each entity and the
// social security.
inline int supplierCount(int scale)
{
    return 24 * scale;
}
inline int payrollCreditor(int scale, int entity)
{
    return supplierCount(scale) + entity;
}
inline int socialSecurityCreditor(int scale)
{
    return supplierCount(scale) + 3;
}
// Registered with a wrong CPF, a CNPJ without its last digit, and none at all.
inline bool deliberatelyWrong(int code, int scale)
{
    return code == 4 || code == 5 || code == supplierCount(scale) / 2 + 2;
}

// When a supplier was registered: half of them before the year (0), the
// others during it, two in each month from January on (the month).
inline int registrationMonth(int code, int scale)
{
    const int half = supplierCount(scale) / 2;
    return code <= half ? 0 : 1 + (code - half - 1) / 2 % 12;
}

// The suppliers registered soundly that sell to the municipality: natural
// persons (every third code) or firms, in code order.
inline QList<int> soundSuppliers(int scale, bool people)
{
    QList<int> out;
    for (int code = 1; code <= supplierCount(scale); ++code)
        if (!deliberatelyWrong(code, scale) && (code % 3 == 1) == people)
            out << code;
    return out;
}

// Whether the commitments of a carried-over line were processed (liquidated)
// last year, as DESDIS.RPROC keeps it: even lines yes, every third of the
// others never said.
inline QVariant carriedOverProcessed(int ficha)
{
    return ficha % 2 == 0 ? QVariant(QStringLiteral("S")) : ficha % 3 == 0 ? QVariant() : QVariant(QStringLiteral("N"));
}

// The accounts that collect and pay: the prefeitura's two current accounts
// and its cash, its investment account, the câmara's account.
inline const QString kContaMovimento = QStringLiteral("12345-6");
inline const QString kContaArrecadacao = QStringLiteral("23456-7");
inline const QString kContaAplicacao = QStringLiteral("34567-8");
inline const QString kCaixa = QStringLiteral("1");
inline const QString kContaCamara = QStringLiteral("78901-2");

} // namespace xrbqj::demo::municipality
