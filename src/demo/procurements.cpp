/*
 * Builds the demo's procurements, the year before's and the year's, and derives their prices from
 * a fixed product table. A Maker holds a fixed-seed generator and fills in each procurement's
 * dates, committee, criterion, bidders, winner and contract from the few fields the caller set.
 * yearBefore numbers its own procurements, while thisYear's are sorted and numbered by the
 * Procurements constructor, which then appends them after the year before's. Bids and winning
 * prices are computed from the product prices and the procurement number, so they can only be read
 * once numbering is done.
 */
#include "demo/procurements.h"

#include "demo/municipality.h"

#include <QRandomGenerator>

#include <algorithm>
#include <cmath>

namespace xrbqj::demo {

using namespace Qt::Literals::StringLiterals;
namespace mun = municipality;

namespace {

// The publication vehicle every procurement gets unless it is overridden after being built, as
// merenda, show and camara are.
const QString kDiario = u"DIÁRIO OFICIAL DO MUNICÍPIO"_s;

// What the year's routine procurements buy, by modality: the element that
// pays for it, the kind of contract signed, and the objects with their
// products and the cost centre that asked for them.
struct Object
{
    QString text;
    QList<int> products;
    int costCentre;
};

struct Kind
{
    QString modality;
    QString element;
    QString contractKind;
    QList<Object> objects;
};

// routine() picks a kind by index modulo the list size and an object at random. Product numbers
// are positions in Procurements::products(), and the costCentre values must exist in
// Procurements::costCentres(). Element "51" marks works, which draw a larger budget.
const QList<Kind> &kinds()
{
    static const QList<Kind> list{
        {u"PREGÃO PRESENCIAL"_s, u"30"_s, u"1"_s,
         {{u"AQUISIÇÃO DE GÊNEROS ALIMENTÍCIOS PARA A MERENDA ESCOLAR"_s, {3, 4, 5, 6}, 103},
          {u"AQUISIÇÃO DE COMBUSTÍVEIS E LUBRIFICANTES PARA A FROTA MUNICIPAL"_s, {17, 18}, 102},
          {u"AQUISIÇÃO DE MEDICAMENTOS PARA A REDE MUNICIPAL DE SAÚDE"_s, {7, 8, 9}, 104}}},
        {u"MAT / SERV - CONVITE"_s, u"39"_s, u"2"_s, {{u"MANUTENÇÃO PREVENTIVA E CORRETIVA DA FROTA MUNICIPAL"_s, {19}, 102}}},
        {u"MAT / SERV - TOMADA"_s, u"39"_s, u"2"_s,
         {{u"COLETA DE LIXO E LIMPEZA URBANA"_s, {20}, 105}, {u"LOCAÇÃO DE VEÍCULOS PARA A SAÚDE"_s, {21}, 104}}},
        {u"PREGÃO ELETRÔNICO"_s, u"52"_s, u"1"_s,
         {{u"AQUISIÇÃO DE EQUIPAMENTOS DE INFORMÁTICA"_s, {22, 23}, 102}, {u"AQUISIÇÃO DE MOBILIÁRIO ESCOLAR"_s, {24}, 103}}},
        {u"OBRA TOMADA"_s, u"51"_s, u"3"_s, {{u"REFORMA E AMPLIAÇÃO DE UNIDADE ESCOLAR"_s, {12}, 103}}},
        {u"MAT / SERV - CONCORRENCIA"_s, u"39"_s, u"2"_s, {{u"SERVIÇOS DE TRANSPORTE ESCOLAR"_s, {25}, 103}}},
        {u"OBRA CONCORRENCIA"_s, u"51"_s, u"3"_s, {{u"PAVIMENTAÇÃO ASFÁLTICA DE VIAS URBANAS"_s, {15}, 105}}},
    };
    return list;
}

// Two digits of the year, zero-padded: 2024 gives "24", 2005 gives "05".
QString yy(int year)
{
    return QString::number(year % 100).rightJustified(2, u'0');
}

// Keeps a reference to the SeedContext, so it must not outlive it. Every draw depends on the ones
// before it, so changing the order of the routine() and complete() calls, or their number, changes
// all later data.
class Maker
{
public:
    explicit Maker(const SeedContext &c)
        : m_c(c), m_year(c.year()), m_scale(c.scale()), m_firms(mun::soundSuppliers(m_scale, false)),
          m_people(mun::soundSuppliers(m_scale, true))
    {
    }

    QDate workingDay(const QDate &d) const { return m_c.workingDay(d); }

    // QRandomGenerator::bounded excludes its upper bound, hence the +1, which makes both ends
    // reachable. Requires low <= high.
    int between(int low, int high) { return int(m_rng.bounded(low, high + 1)); }
    double amount(double low, double high)
    {
        // Draws whole cents, both ends included. For example, amount(40000, 400000) draws
        // 4000000..40000000 cents and divides by 100.
        return double(m_rng.bounded(qint64(std::llround(low * 100)), qint64(std::llround(high * 100)) + 1)) / 100.0;
    }

    // Dates, committee, publication and bidders from what the caller set
    // (opening, modality, entity, state); the winner when judged.
    void complete(Procurement &p)
    {
        const int y = m_year;
        const bool pregao = p.modality.startsWith(u"PREGÃO"_s);
        // The notice goes out two days after opening. Proposals close 8 days later for a pregão
        // and 15 days later otherwise. Each date is moved onto a working day by the context.
        p.notice = workingDay(p.opened.addDays(2));
        p.deadline = workingDay(p.notice.addDays(pregao ? 8 : 15));
        // Only homologated (3) or revoked (4) procurements get judged and homologated dates, and
        // only comp 3 records the award. Open ones (0, 1) keep these dates null.
        if (p.comp == 3 || p.comp == 4) {
            const QDate judged = workingDay(p.deadline.addDays(between(1, 3)));
            p.homologated = workingDay(judged.addDays(between(2, 10)));
            if (p.comp == 3)
                p.awarded = judged;
        }
        // The câmara's committee is chosen for entity 2 whatever the modality. Otherwise the
        // choice is the auction team for a pregão or the permanent committee, using the "Before"
        // variant when the procurement was opened in an earlier year.
        if (p.entity == 2)
            p.committee = committee::kCamara;
        else if (pregao)
            p.committee = p.opened.year() < y ? committee::kAuctionTeamBefore : committee::kAuctionTeam;
        else
            p.committee = p.opened.year() < y ? committee::kPermanentBefore : committee::kPermanent;
        // A criterion the caller already set is kept, such as paving's "TÉCNICA E PREÇO". Direct
        // procurements get none.
        if (p.criterion.isEmpty() && !p.direct())
            p.criterion = p.auction() ? u"MAIOR LANCE"_s : u"MENOR PREÇO"_s;
        if (p.priceRegistry.isEmpty())
            p.priceRegistry = pregao && p.element == u"30"_s ? u"S"_s : u"N"_s;

        // Who bids: one supplier without dispute (a natural person), two at
        // the câmara, three otherwise, all registered before the opening.
        const QList<int> from = eligible(p.direct() ? m_people : m_firms, p.opened);
        const int wanted = p.direct() ? 1 : p.entity == 2 ? 2 : 3;
        // Duplicate draws are skipped and redrawn. The size check against from ends the loop even
        // when fewer eligible suppliers exist than are wanted. The number of draws varies, and so
        // does the generator state left for later calls.
        while (p.bidders.size() < wanted && p.bidders.size() < from.size()) {
            const int b = from.at(between(0, int(from.size()) - 1));
            if (!p.bidders.contains(b))
                p.bidders << b;
        }
        // A winner exists for homologated procurements and for every direct one, even when it is
        // still open (rent has comp 0). It is always the first bidder drawn.
        if ((p.comp == 3 || p.direct()) && !p.bidders.isEmpty())
            p.winner = p.bidders.first();
        // The contract is kept only when a kind was requested, there is a winner and the
        // procurement was homologated. Clearing contractKind otherwise stops the constructor from
        // giving it a contract number. The contract is signed three days after homologation.
        if (!p.contractKind.isEmpty() && p.winner != 0 && p.comp == 3)
            p.signedOn = workingDay(p.homologated.addDays(3));
        else
            p.contractKind.clear();
    }

    // A routine procurement of a kind: its object and items worth about a
    // sum drawn for its element, sent to the court two days after it is
    // homologated, its contract (when signed) numbered as itself.
    Procurement routine(const QDate &opened, int kindIndex, bool contracted)
    {
        // thisYear passes i = 1..count, so kind 0 is first reached at i = 7.
        const Kind &k = kinds().at(kindIndex % kinds().size());
        const Object &o = k.objects.at(between(0, int(k.objects.size()) - 1));
        const bool works = k.element == u"51"_s;
        // Works draw between 300000 and 1500000; everything else draws between 40000 and 400000.
        const double target = amount(works ? 300000 : 40000, works ? 1500000 : 400000);
        Procurement p;
        p.modality = k.modality;
        p.element = k.element;
        p.object = o.text;
        p.costCentre = o.costCentre;
        // Routine procurements always belong to the prefeitura and are homologated (comp 3).
        p.entity = 1;
        p.opened = workingDay(opened);
        p.comp = 3;
        p.published = true;
        p.vehicle = kDiario;
        p.contractKind = contracted ? k.contractKind : QString();
        for (int product : o.products) {
            const double price = Procurements::products().at(product).price;
            // The target is split evenly over the object's products, and each share is turned into
            // a quantity of at least 1. For example, a target of 100000 on fuel gives 50000 / 6.05
            // ≈ 8264 litres of diesel and 50000 / 5.85 ≈ 8547 of gasoline.
            p.items.append({product, std::max(1.0, std::round(target / double(o.products.size()) / price))});
        }
        complete(p);
        // Must come after complete(), which sets the homologation date.
        p.sentOn = workingDay(p.homologated.addDays(2));
        return p;
    }

private:
    // Suppliers of month 0 qualify always. The others qualify only for procurements opened in the
    // seeded year, and only if they registered in a month strictly before the opening month. A
    // supplier registered in March qualifies for an April opening but not a March one, and never
    // for a procurement of the year before.
    QList<int> eligible(const QList<int> &suppliers, const QDate &opened) const
    {
        QList<int> out;
        for (int code : suppliers) {
            const int month = mun::registrationMonth(code, m_scale);
            if (month == 0 || (opened.year() == m_year && month < opened.month()))
                out << code;
        }
        return out;
    }

    const SeedContext &m_c;
    int m_year;
    int m_scale;
    QList<int> m_firms;
    QList<int> m_people;
    // A fixed seed, so the list is the same on every run, whichever seeder builds it.
    QRandomGenerator m_rng{20240115u};
};

// Procurements of the year before still read this year: those sent to the
// court now (15 January) and the ones the year's commitments and contracts
// come from.
QList<Procurement> yearBefore(Maker &m, int y)
{
    const int b = y - 1;
    QList<Procurement> list;
    // Formats the number with the year before's two digits: 38 becomes "0038/23" when b is 2023.
    auto numbered = [&](Procurement p, int number) {
        p.numlic = u"%1/%2"_s.arg(number, 4, 10, QLatin1Char('0')).arg(yy(b));
        return p;
    };
    // Services and fuel under contract through the year; works whose
    // contract was never signed.
    list << numbered(m.routine(QDate(b, 9, 18), 2, true), 38);
    list << numbered(m.routine(QDate(b, 10, 7), 0, true), 41);
    // Kind 6 is works under concorrência. Passing false leaves it without a contract.
    list << numbered(m.routine(QDate(b, 11, 4), 6, false), 45);

    auto detailed = [&](int number, const QString &modality, const QString &element, const QDate &opened, int comp, const QString &object,
                        int costCentre, const QList<ProcurementItem> &items, const QString &contractKind, const QVariant &sentOn) {
        Procurement p;
        p.modality = modality;
        p.element = element;
        p.object = object;
        p.costCentre = costCentre;
        // Takes the entity from the cost-centre table without a null check. Every call here passes
        // 102 or 103, both of which exist.
        p.entity = Procurements::costCentre(costCentre)->entity;
        p.opened = opened;
        p.comp = comp;
        p.published = true;
        p.vehicle = kDiario;
        p.items = items;
        p.contractKind = contractKind;
        m.complete(p);
        // Here a null sentOn means two days after homologation, not never sent. The auction passes
        // {} and so is sent.
        p.sentOn = sentOn.isNull() ? QVariant(m.workingDay(p.homologated.addDays(2))) : sentOn;
        return numbered(p, number);
    };
    const QDate january15(y, 1, 15);
    list << detailed(87, u"MAT / SERV - CONVITE"_s, u"30"_s, QDate(b, 11, 20), 3, u"AQUISIÇÃO DE MATERIAL DE EXPEDIENTE PARA AS SECRETARIAS MUNICIPAIS"_s,
                     102, {{0, 800}, {1, 60}, {2, 40}}, {}, january15);
    // The auction that sold the year's first goods.
    list << detailed(89, u"LEILAO"_s, {}, QDate(b, 11, 24), 3, u"ALIENAÇÃO DE VEÍCULOS E EQUIPAMENTOS INSERVÍVEIS"_s, 102, {{26, 4}, {27, 2}},
                     {}, {});
    // Contract kind "1" together with comp 3 gives this pregão a signed contract once a winner is
    // drawn.
    Procurement merenda = detailed(91, u"PREGÃO PRESENCIAL"_s, u"30"_s, QDate(b, 12, 1), 3, u"AQUISIÇÃO DE GÊNEROS ALIMENTÍCIOS PARA A MERENDA ESCOLAR"_s,
                                   103, {{3, 1200}, {4, 2500}, {5, 6000}, {6, 900}}, u"1"_s, january15);
    merenda.vehicle = u"DIÁRIO OFICIAL DO MUNICÍPIO E JORNAL DIÁRIO DA MANHÃ"_s;
    list << merenda;
    // Revoked (comp 4): it has a homologation date but neither a winner nor an award.
    list << detailed(95, u"OBRA TOMADA"_s, u"51"_s, QDate(b, 12, 12), 4, u"REFORMA DA COBERTURA DA ESCOLA MUNICIPAL PROFESSORA ANA NERY"_s, 103,
                     {{12, 1800}}, {}, january15);
    return list;
}

// The year's procurements: those sent on 15 January (open, judged or
// direct), some sent on other days, an auction never sent, and the
// routine ones of the year, more with the scale.
QList<Procurement> thisYear(Maker &m, int y, int scale)
{
    QList<Procurement> list;
    const QDate january15(y, 1, 15);
    // Unlike yearBefore's helper, this one does not call complete(). The loop at the end does
    // that, after the overrides below are applied. A cost centre that is not found (0) falls back
    // to entity 1.
    auto detailed = [&](const QString &modality, const QString &element, const QDate &opened, int comp, const QString &object, int costCentre,
                        const QList<ProcurementItem> &items, const QVariant &sentOn) {
        Procurement p;
        p.modality = modality;
        p.element = element;
        p.object = object;
        p.costCentre = costCentre;
        const CostCentre *cc = Procurements::costCentre(costCentre);
        p.entity = cc ? cc->entity : 1;
        p.opened = opened;
        p.comp = comp;
        p.published = true;
        p.vehicle = kDiario;
        p.items = items;
        p.sentOn = sentOn;
        return p;
    };
    list << detailed(u"PREGÃO ELETRÔNICO"_s, u"30"_s, QDate(y, 1, 3), 1, u"AQUISIÇÃO DE MEDICAMENTOS DA FARMÁCIA BÁSICA"_s, 104,
                     {{7, 120000}, {8, 60000}, {9, 4000}}, january15);
    // Published without a date.
    Procurement rent = detailed(u"DISPENSA DE LICITACAO"_s, u"36"_s, QDate(y, 1, 4), 0, u"LOCAÇÃO DE IMÓVEL PARA O CONSELHO TUTELAR"_s, 102,
                                {{13, 12}}, january15);
    // Open (comp 0) and direct, so it still gets a winner.
    rent.published = false;
    list << rent;
    // Without a cost centre (the client's entity) and without a vehicle.
    Procurement show = detailed(u"INEXIGIBILIDADE"_s, u"39"_s, QDate(y, 1, 5), 1, u"CONTRATAÇÃO DE SHOW ARTÍSTICO PARA O ANIVERSÁRIO DA CIDADE"_s, 0,
                                {{14, 1}}, january15);
    show.vehicle = QVariant();
    list << show;
    // The câmara's.
    Procurement camara = detailed(u"MAT / SERV - CONVITE"_s, u"30"_s, QDate(y, 1, 5), 1,
                                  u"AQUISIÇÃO DE MATERIAL DE LIMPEZA E HIGIENE PARA A CÂMARA MUNICIPAL"_s, 101, {{10, 300}, {11, 150}}, january15);
    camara.vehicle = u"MURAL DA CÂMARA MUNICIPAL"_s;
    list << camara;
    // Sent on other days.
    list << detailed(u"MAT / SERV - TOMADA"_s, u"39"_s, QDate(y, 2, 1), 1, u"MANUTENÇÃO PREVENTIVA DOS CONDICIONADORES DE AR DOS PRÉDIOS PÚBLICOS"_s,
                     102, {{16, 140}}, QDate(y, 2, 15));
    Procurement paving = detailed(u"OBRA CONCORRENCIA"_s, u"51"_s, QDate(y, 2, 20), 1, u"PAVIMENTAÇÃO ASFÁLTICA DAS RUAS DO BAIRRO JARDIM PRIMAVERA"_s,
                                  105, {{15, 12000}}, QDate(y, 3, 1));
    paving.criterion = u"TÉCNICA E PREÇO"_s;
    list << paving;
    // The auction that sold the goods of the second half, never sent.
    list << detailed(u"LEILAO"_s, {}, QDate(y, 6, 3), 3, u"ALIENAÇÃO DE VEÍCULOS E SUCATAS INSERVÍVEIS"_s, 102, {{26, 3}, {27, 4}}, QVariant());
    // Running complete() after the overrides keeps paving's criterion. It also gives camara, whose
    // cost centre 101 belongs to entity 2, the câmara's committee and two bidders.
    for (Procurement &p : list)
        m.complete(p);

    // Scale 1 gives 7 routine procurements. Their openings are spread over about 300 days at
    // (i-1)*300/count plus 1..10 days: i = 1 falls on 2..11 January, i = 7 on day 258..267 of the
    // year. Every i with i % 5 == 4 is left without a contract.
    const int count = 4 + 3 * scale;
    for (int i = 1; i <= count; ++i)
        list << m.routine(QDate(y, 1, 1).addDays((i - 1) * 300 / count + m.between(1, 10)), i, i % 5 != 4);
    return list;
}

} // namespace

bool Procurement::direct() const
{
    return modality.startsWith(u"DISPENSA"_s) || modality.startsWith(u"INEX"_s);
}

bool Procurement::auction() const
{
    return modality.startsWith(u"LEIL"_s);
}

bool Procurement::invitation() const
{
    return modality.contains(u"CONVITE"_s);
}

// Quantity times estimated unit price, summed and rounded to cents.
double Procurement::estimate() const
{
    double sum = 0;
    for (const ProcurementItem &i : items)
        sum += i.quantity * Procurements::products().at(i.product).price;
    return std::round(sum * 100) / 100;
}

double Procurement::winningPrice(int item) const
{
    const double price = Procurements::products().at(items.at(item).product).price;
    // The winner offers 92% of the estimate, or 115% at an auction, rounded to four decimals. For
    // example, paper at 24.90 gives 22.908.
    return std::round(price * (auction() ? 1.15 : 0.92) * 10000) / 10000;
}

double Procurement::bid(int item, int bidder) const
{
    // Other bidders offer 0.94 + 0.03·step (0.94..1.03), or 1.00..1.09 at auctions, so the
    // winner's price always stays the best. The step uses the first four digits of numlic, so bids
    // are only meaningful after the constructor has numbered the list. For example, bidder 1, item
    // 0 on "0038/23" gives (1+0+38)%4 = 3, a factor of 1.03.
    if (bidders.at(bidder) == winner)
        return winningPrice(item);
    const double price = Procurements::products().at(items.at(item).product).price;
    const int step = (bidder + item + numlic.left(4).toInt()) % 4;
    return std::round(price * ((auction() ? 1.0 : 0.94) + 0.03 * step) * 10000) / 10000;
}

double Procurement::awardedValue() const
{
    double sum = 0;
    for (int i = 0; i < items.size(); ++i)
        sum += items.at(i).quantity * winningPrice(i);
    return std::round(sum * 100) / 100;
}

Procurements::Procurements(SeedContext &c)
{
    const int y = c.year();
    Maker maker(c);
    m_list = yearBefore(maker, y);
    QList<Procurement> year = thisYear(maker, y, c.scale());
    // A stable sort: procurements opened on the same day keep the order thisYear built them in.
    std::stable_sort(year.begin(), year.end(), [](const Procurement &a, const Procurement &b) { return a.opened < b.opened; });
    // Numbers and processes in the order opened; the câmara numbers its own processes.
    int number = 0;
    int process[3] = {0, 0, 0};
    for (Procurement &p : year) {
        p.numlic = u"%1/%2"_s.arg(++number, 4, 10, QLatin1Char('0')).arg(yy(y));
        // The câmara's processes count 1, 2, 3…; all other entities count in steps of 3. The
        // prefeitura's first is "0003/2024" when the year is 2024.
        p.numpro = u"%1/%2"_s.arg(p.entity == 2 ? ++process[2] : (process[1] += 3), 4, 10, QLatin1Char('0')).arg(y);
    }
    // The year before's processes are numbered 409, 418, … with the previous year, in list order.
    int before = 400;
    for (Procurement &p : m_list)
        p.numpro = u"%1/%2"_s.arg(before += 9, 4, 10, QLatin1Char('0')).arg(y - 1);
    m_list += year;
    // Only procurements whose contractKind survived complete() get a contract, and it carries the
    // procurement's own number.
    for (Procurement &p : m_list)
        if (!p.contractKind.isEmpty())
            p.contract = p.numlic;
}

const Procurements &Procurements::of(SeedContext &c)
{
    // Seeders reach the list through the context under the key "procurements".
    return c.shared<Procurements>(u"procurements"_s);
}

const QList<Product> &Procurements::products()
{
    // Items and kinds refer to products by position. Inserting or reordering entries shifts every
    // reference, including the auction lots at 26 and 27.
    static const QList<Product> list{
        {u"001.0012"_s, u"M"_s, u"PAPEL SULFITE A4 75G RESMA COM 500 FOLHAS"_s, 24.90, u"30"_s, u"16"_s},
        {u"001.0031"_s, u"M"_s, u"CANETA ESFEROGRÁFICA AZUL CAIXA COM 50"_s, 38.50, u"30"_s, u"16"_s},
        {u"001.0047"_s, u"M"_s, u"GRAMPEADOR DE MESA 26/6"_s, 32.00, u"30"_s, u"16"_s},
        {u"003.0005"_s, u"M"_s, u"ARROZ TIPO 1 PACOTE 5 KG"_s, 27.90, u"30"_s, u"07"_s},
        {u"003.0011"_s, u"M"_s, u"FEIJÃO CARIOCA TIPO 1 PACOTE 1 KG"_s, 8.45, u"30"_s, u"07"_s},
        {u"003.0020"_s, u"M"_s, u"LEITE INTEGRAL UHT 1 LITRO"_s, 5.29, u"30"_s, u"07"_s},
        {u"003.0034"_s, u"M"_s, u"ÓLEO DE SOJA 900 ML"_s, 6.99, u"30"_s, u"07"_s},
        {u"005.0102"_s, u"M"_s, u"DIPIRONA SÓDICA 500 MG COMPRIMIDO"_s, 0.12, u"30"_s, u"09"_s},
        {u"005.0118"_s, u"M"_s, u"AMOXICILINA 500 MG CÁPSULA"_s, 0.35, u"30"_s, u"09"_s},
        {u"005.0240"_s, u"M"_s, u"SORO FISIOLÓGICO 0,9% FRASCO 500 ML"_s, 4.80, u"30"_s, u"09"_s},
        {u"007.0003"_s, u"M"_s, u"DETERGENTE NEUTRO 500 ML"_s, 2.35, u"30"_s, u"22"_s},
        {u"007.0009"_s, u"M"_s, u"PAPEL HIGIÊNICO FOLHA DUPLA PACOTE COM 12 ROLOS"_s, 17.90, u"30"_s, u"22"_s},
        {u"009.0001"_s, u"S"_s, u"REFORMA DE COBERTURA E PINTURA DE PRÉDIO ESCOLAR (M²)"_s, 85.00, u"51"_s, u"00"_s},
        {u"009.0002"_s, u"S"_s, u"LOCAÇÃO DE IMÓVEL (MÊS)"_s, 2400.00, u"36"_s, u"15"_s},
        {u"009.0003"_s, u"S"_s, u"APRESENTAÇÃO ARTÍSTICA MUSICAL"_s, 60000.00, u"39"_s, u"23"_s},
        {u"009.0004"_s, u"S"_s, u"PAVIMENTAÇÃO ASFÁLTICA EM CBUQ (M²)"_s, 95.00, u"51"_s, u"00"_s},
        {u"009.0005"_s, u"S"_s, u"MANUTENÇÃO PREVENTIVA DE CONDICIONADORES DE AR"_s, 180.00, u"39"_s, u"17"_s},
        {u"002.0001"_s, u"M"_s, u"ÓLEO DIESEL S10 (LITRO)"_s, 6.05, u"30"_s, u"01"_s},
        {u"002.0002"_s, u"M"_s, u"GASOLINA COMUM (LITRO)"_s, 5.85, u"30"_s, u"01"_s},
        {u"009.0006"_s, u"S"_s, u"MANUTENÇÃO MECÂNICA DE VEÍCULOS LEVES E PESADOS (HORA)"_s, 120.00, u"39"_s, u"19"_s},
        {u"009.0007"_s, u"S"_s, u"COLETA E TRANSPORTE DE RESÍDUOS SÓLIDOS URBANOS (TONELADA)"_s, 185.00, u"39"_s, u"78"_s},
        {u"009.0008"_s, u"S"_s, u"LOCAÇÃO DE VEÍCULO TIPO VAN COM MOTORISTA (MÊS)"_s, 7800.00, u"39"_s, u"12"_s},
        {u"011.0001"_s, u"M"_s, u"MICROCOMPUTADOR DESKTOP COM MONITOR 21,5 POL"_s, 3850.00, u"52"_s, u"35"_s},
        {u"011.0002"_s, u"M"_s, u"IMPRESSORA LASER MONOCROMÁTICA"_s, 1450.00, u"52"_s, u"35"_s},
        {u"011.0010"_s, u"M"_s, u"CONJUNTO ESCOLAR ALUNO (MESA E CADEIRA)"_s, 420.00, u"52"_s, u"42"_s},
        {u"009.0009"_s, u"S"_s, u"TRANSPORTE ESCOLAR EM ÔNIBUS (KM RODADO)"_s, 4.60, u"39"_s, u"69"_s},
        // Lots an auction sells: no budget element pays for them.
        {u"013.0001"_s, u"M"_s, u"LOTE DE VEÍCULO INSERVÍVEL"_s, 9500.00, {}, {}},
        {u"013.0002"_s, u"M"_s, u"LOTE DE SUCATA DE EQUIPAMENTOS E MÓVEIS"_s, 1800.00, {}, {}},
    };
    return list;
}

const QList<CostCentre> &Procurements::costCentres()
{
    // Cost centre 101 is the only one of entity 2. The organ and unit codes are kept as strings.
    static const QList<CostCentre> list{
        {101, 2, u"01"_s, u"01"_s, u"CÂMARA MUNICIPAL"_s},
        {102, 1, u"02"_s, u"02"_s, u"SECRETARIA MUNICIPAL DE ADMINISTRAÇÃO"_s},
        {103, 1, u"03"_s, u"01"_s, u"SECRETARIA MUNICIPAL DE EDUCAÇÃO"_s},
        {104, 1, u"04"_s, u"01"_s, u"SECRETARIA MUNICIPAL DE SAÚDE"_s},
        {105, 1, u"05"_s, u"01"_s, u"SECRETARIA MUNICIPAL DE OBRAS"_s},
    };
    return list;
}

// A linear search that returns nullptr for an unknown code. thisYear checks for null; yearBefore
// relies on the code being present.
const CostCentre *Procurements::costCentre(int code)
{
    for (const CostCentre &cc : costCentres())
        if (cc.code == code)
            return &cc;
    return nullptr;
}

} // namespace xrbqj::demo
