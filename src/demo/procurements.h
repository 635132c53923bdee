#pragma once

// The demo's procurements, one list for every seeder that names them: the
// purchasing module's tables (seed_procurement), the commitments that buy
// from them (seed_finance), the contracts signed with their winners
// (seed_contracts) and the auctions that sell the municipality's goods
// (seed_assets). The list is made once per demo from the year and the scale
// with a random generator of its own, so it is the same whichever seeder
// asks first and the other seeders' draws stay as they are.

#include "demo/seeder.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>

namespace xrbqj::demo {

// A product or service of the stock register (CADEST) with its estimated
// unit price and the budget element and breakdown that pay for it (none for
// the goods an auction sells).
struct Product
{
    QString code;
    QString kind; // 'M' material, 'S' service
    QString name;
    double price;
    QString element;
    QString desdobro;
};

// The purchasing module's cost centres: the câmara (entity 2) and the
// prefeitura's secretariats, each with the organ and unit it belongs to.
struct CostCentre
{
    int code;
    int entity;
    QString organ;
    QString unit;
    QString name;
};

// The committees that judge the procurements: the permanent committee and
// the auction team of the year and of the year before, and the câmara's.
namespace committee {
inline constexpr int kPermanent = 1;
inline constexpr int kAuctionTeam = 2;
inline constexpr int kCamara = 3;
inline constexpr int kPermanentBefore = 4;
inline constexpr int kAuctionTeamBefore = 5;
} // namespace committee

struct ProcurementItem
{
    int product; // index into Procurements::products()
    double quantity;
};

struct Procurement
{
    QString numlic;   // "NNNN/YY", numbered within its year in the order opened
    QString numpro;   // the process, "NNNN/YYYY"
    QString modality; // CADLIC.LICIT as the purchasing module writes it
    QString element;  // what the commitments of it buy; empty for an auction
    QString object;
    int entity;
    int costCentre; // 0: none (the client's entity)
    int committee;
    QDate opened;
    QDate notice;      // notice sent
    QDate deadline;    // proposals' deadline
    QDate homologated; // or revoked; null while open
    QDate awarded;     // null unless homologated
    int comp;          // 0, 1 open; 3 homologated; 4 revoked
    bool published;    // false: published without a date (logged on purpose)
    QVariant vehicle;  // publication vehicle; null is logged on purpose
    QString criterion;
    QString priceRegistry; // "S" or "N"
    QVariant sentOn;       // CADLIC.DTENVIO_XRB; null: never sent
    QList<ProcurementItem> items;
    QList<int> bidders; // supplier codes; the winner first once there is one
    int winner = 0;     // 0: none yet
    // The contract signed with the winner, numbered as the procurement;
    // empty when none was signed.
    QString contract;
    QString contractKind; // CONTRATOS.TIPOCO: 1 materials, 2 services, 3 works
    QDate signedOn;

    bool direct() const; // dispensa or inexigibilidade: one supplier, no dispute
    bool auction() const;
    bool invitation() const; // the invitation modalities send invitations
    double estimate() const;
    // The winner's price of an item (lowest bid; an auction's highest).
    double winningPrice(int item) const;
    // What a bidder offered for an item.
    double bid(int item, int bidder) const;
    double awardedValue() const; // the winner's total
};

class Procurements
{
public:
    explicit Procurements(SeedContext &c);
    static const Procurements &of(SeedContext &c);

    // The year before's procurements first, then the year's, each in the
    // order they were opened.
    const QList<Procurement> &list() const { return m_list; }
    static const QList<Product> &products();
    static const QList<CostCentre> &costCentres();
    static const CostCentre *costCentre(int code);

private:
    QList<Procurement> m_list;
};

} // namespace xrbqj::demo
