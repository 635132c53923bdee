/*
 * Keeps the process-wide list of registered seeders and hands it out sorted by order, and
 * implements SeedContext's helpers. Inserts prepare one statement per table and bind each row in
 * column order. Every random value, whether amounts, days or CPF and CNPJ digits, comes from the
 * context's one generator, seeded with a constant, so the demo repeats only while seeders draw in
 * the same order.
 */
#include "demo/seeder.h"

#include "core/database.h"
#include "core/errors.h"

#include <QDir>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include <algorithm>
#include <cmath>

namespace xrbqj::demo {

namespace {
// A function-local static is built on first use, so SeederRegistrar objects in other files can
// append during their own static initialisation, whatever order the files are initialised in.
QList<Seeder> &registry()
{
    static QList<Seeder> list;
    return list;
}

// Weighted sum modulo 11: a remainder below 2 gives digit 0, otherwise 11 minus it. A sum of 100
// leaves 1 and yields "0"; a sum of 105 leaves 6 and yields "5". weights must be at least as long
// as digits.
QString checkDigits(const QList<int> &digits, const QList<int> &weights)
{
    int sum = 0;
    for (int i = 0; i < digits.size(); ++i)
        sum += digits.at(i) * weights.at(i);
    const int r = sum % 11;
    return QString::number(r < 2 ? 0 : 11 - r);
}
// Weekdays that are not national holidays of a fixed date.
bool isWorkingDay(const QDate &d)
{
    static const QList<QPair<int, int>> holidays{{1, 1}, {4, 21}, {5, 1}, {9, 7}, {10, 12}, {11, 2}, {11, 15}, {12, 25}};
    // Qt numbers Monday 1 and Sunday 7, so 5 or less means Monday to Friday; the list holds only
    // month and day pairs.
    return d.dayOfWeek() <= 5 && !holidays.contains({d.month(), d.day()});
}
} // namespace

SeederRegistrar::SeederRegistrar(const QString &name, int order, std::function<void(SeedContext &)> run)
{
    registry().append(Seeder{name, order, std::move(run)});
}

QList<Seeder> seeders()
{
    QList<Seeder> list = registry();
    // stable_sort keeps registration order among seeders of equal order, and that is the order in
    // which files ran their static initialisers.
    std::stable_sort(list.begin(), list.end(), [](const Seeder &a, const Seeder &b) { return a.order < b.order; });
    return list;
}

SeedContext::SeedContext(Database &db, int year, int scale, QString norvaYearFolder)
    : m_db(db), m_year(year), m_scale(scale), m_norvaYearFolder(std::move(norvaYearFolder)), m_rng(20240101u)
{
}

QList<QVariantList> SeedContext::rows(const QString &sql, const QVariantList &values)
{
    QList<QVariantList> out;
    QSqlQuery q = m_db.query(sql, values);
    const int n = q.record().count();
    while (q.next()) {
        QVariantList row;
        row.reserve(n);
        for (int i = 0; i < n; ++i)
            row << q.value(i);
        out << row;
    }
    return out;
}

// The names are pasted into the SQL text, not bound; a highest value of 41 returns 42.
int SeedContext::nextKey(const QString &table, const QString &column)
{
    // Table and column names come from the seeders' own code, never from input.
    return m_db.scalar(QStringLiteral("SELECT COALESCE(MAX(%1), 0) FROM %2").arg(column, table)).toInt() + 1;
}

void SeedContext::insert(const QString &table, const QStringList &columns, const QList<QVariantList> &rows)
{
    if (rows.isEmpty())
        return;
    QStringList marks;
    for (int i = 0; i < columns.size(); ++i)
        marks << QStringLiteral("?");
    QSqlQuery q(m_db.sql());
    const QString sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table, columns.join(QLatin1Char(',')), marks.join(QLatin1Char(',')));
    if (!q.prepare(sql))
        throw DbError(table + QStringLiteral(": ") + q.lastError().text());
    for (const QVariantList &row : rows) {
        for (int i = 0; i < columns.size(); ++i)
            q.bindValue(i, i < row.size() ? row.at(i) : QVariant());
        // The first failing row throws DbError naming the table; rows executed before it stay
        // written.
        if (!q.exec())
            throw DbError(table + QStringLiteral(": ") + q.lastError().text());
    }
}

void SeedContext::writeNorva(const QString &fileName, const QList<PacketField> &fields, const QList<QVariantList> &rows)
{
    PacketTable table(fields);
    for (const QVariantList &row : rows)
        table.appendRow(row);
    QDir().mkpath(m_norvaYearFolder);
    writePacket(table, QDir(m_norvaYearFolder).filePath(fileName));
}

double SeedContext::amount(double low, double high)
{
    // Works in whole cents, and bounded's upper limit is exclusive, hence hi + 1: amount(50, 200)
    // draws 5000 to 20000 cents, so 50.00 to 200.00 inclusive.
    const qint64 lo = qint64(std::llround(low * 100));
    const qint64 hi = qint64(std::llround(high * 100));
    return double(m_rng.bounded(lo, hi + 1)) / 100.0;
}

QDate SeedContext::dayOf(int month)
{
    const QDate first(m_year, month, 1);
    // Up to ten random draws; if none lands on a working day, the first working day on or after
    // the 1st is used.
    for (int attempt = 0; attempt < 10; ++attempt) {
        const QDate d = first.addDays(between(0, first.daysInMonth() - 1));
        if (isWorkingDay(d))
            return d;
    }
    return workingDay(first);
}

QDate SeedContext::workingDay(QDate day) const
{
    while (!isWorkingDay(day))
        day = day.addDays(1);
    return day;
}

QString SeedContext::cpf()
{
    QList<int> d;
    for (int i = 0; i < 9; ++i)
        d << between(0, 9);
    // The second check digit is computed over the nine digits plus the first check digit, hence
    // its ten weights.
    d << checkDigits(d, {10, 9, 8, 7, 6, 5, 4, 3, 2}).toInt();
    d << checkDigits(d, {11, 10, 9, 8, 7, 6, 5, 4, 3, 2}).toInt();
    QString s;
    for (int x : d)
        s += QString::number(x);
    return s.left(3) + QLatin1Char('.') + s.mid(3, 3) + QLatin1Char('.') + s.mid(6, 3) + QLatin1Char('-') + s.mid(9, 2);
}

QString SeedContext::cnpj()
{
    QList<int> d;
    for (int i = 0; i < 8; ++i)
        d << between(0, 9);
    // Positions nine to twelve are fixed as 0001 before the two check digits are computed.
    d << 0 << 0 << 0 << 1;
    d << checkDigits(d, {5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2}).toInt();
    d << checkDigits(d, {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2}).toInt();
    QString s;
    for (int x : d)
        s += QString::number(x);
    return s.left(2) + QLatin1Char('.') + s.mid(2, 3) + QLatin1Char('.') + s.mid(5, 3) + QLatin1Char('/') + s.mid(8, 4)
         + QLatin1Char('-') + s.mid(12, 2);
}

} // namespace xrbqj::demo
