#pragma once

#include "core/datapacket.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QRandomGenerator>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <cmath>
#include <functional>
#include <memory>

namespace xrbqj {
class Database;
}

namespace xrbqj::demo {

// An amount rounded to cents, as the accounting system stores it.
inline double roundCents(double v)
{
    return std::round(v * 100.0) / 100.0;
}

// What a seeder gets: the open database (inside the demo's transaction), the
// exercise year, the scale (1 = a small municipality; the volume of the
// movement tables grows with it), a random generator with a fixed seed (the
// same demo every time) and the year's NORVA folder.
class SeedContext
{
public:
    SeedContext(Database &db, int year, int scale, QString norvaYearFolder);

    Database &db() { return m_db; }
    int year() const { return m_year; }
    int scale() const { return m_scale; }
    QRandomGenerator &rng() { return m_rng; }
    QString norvaYearFolder() const { return m_norvaYearFolder; }

    // Inserts rows with one prepared statement; values bound in column order.
    // Seeders write each table this way, complete, in one pass: an update
    // afterwards must go by a key, or the demo's creation stops being linear.
    void insert(const QString &table, const QStringList &columns, const QList<QVariantList> &rows);
    // Every row a query returns, all its columns: for seeders that build on
    // what earlier seeders wrote.
    QList<QVariantList> rows(const QString &sql, const QVariantList &values = {});
    // One more than the column's highest value in the table (1 when empty).
    int nextKey(const QString &table, const QString &column);
    // Writes one NORVA code list of the year (for example "BANCO.XML").
    void writeNorva(const QString &fileName, const QList<PacketField> &fields, const QList<QVariantList> &rows);

    // Helpers for plausible data.
    int between(int low, int high) { return int(m_rng.bounded(low, high + 1)); } // inclusive
    double amount(double low, double high);                                      // two decimals
    QDate dayOf(int month);                                                      // a working day of the month
    QDate workingDay(QDate day) const;                                           // the day, or the next working day
    QString cpf();                                                               // masked, valid check digits
    QString cnpj();                                                              // masked, valid check digits
    int nextId(const QString &sequenceName) { return ++m_ids[sequenceName]; }

    // State that several seeders share (the journal, for one), made on first
    // use with T(SeedContext &).
    template <class T>
    T &shared(const QString &key)
    {
        auto it = m_shared.find(key);
        if (it == m_shared.end())
            it = m_shared.insert(key, std::make_shared<T>(*this));
        return *static_cast<T *>(it->get());
    }

private:
    Database &m_db;
    int m_year;
    int m_scale;
    QString m_norvaYearFolder;
    QRandomGenerator m_rng;
    QHash<QString, int> m_ids;
    QHash<QString, std::shared_ptr<void>> m_shared;
};

// Seeders run in ascending order, each in a transaction of its own; each
// file declares its own:
//   const xrbqj::demo::SeederRegistrar reg(u"treasury"_s, 300, seedTreasury);
// A seeder keeps the demo's creation linear in the scale: it reads the
// registers it needs once (they are small), builds its rows in memory and
// inserts each table complete with SeedContext::insert; a later update goes
// by a key, never by a condition the table must be scanned for. Journal
// entries go through Journal::of(context) (demo/journal.h), which writes the
// year's journal once, in date order, after the seeders (order 940).
struct Seeder
{
    QString name;
    int order;
    std::function<void(SeedContext &)> run;
};

struct SeederRegistrar
{
    SeederRegistrar(const QString &name, int order, std::function<void(SeedContext &)> run);
};

QList<Seeder> seeders(); // in order

} // namespace xrbqj::demo
