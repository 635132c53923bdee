// The asset register and what the asset, revaluation and depreciation
// layouts read: a department per budget unit with its sectors; real estate
// and movable goods acquired before the year and during it (purchases paid
// by the year's commitments, donations, own production, goods of others in
// custody); the fleet; the revaluation committees with their members and
// acts; the monthly depreciation, a few revaluations and the write-offs of
// the year (auction, theft, donation, incineration, ...). It runs after the
// seeders of the budget lines, commitments, suppliers and laws and takes its
// keys from them. A few rows are wrong on purpose (a purchase without
// invoice, a donation without the donor's tax id, an asset without
// description, an unregistered law, a sale without procurement, a vehicle
// without type) so the delivery's log has something to show.

#include "core/database.h"
#include "core/errors.h"
#include "demo/seeder.h"

#include <QHash>
#include <QSqlError>
#include <QSqlQuery>

#include <algorithm>
#include <cmath>
#include <optional>

namespace xrbqj::demo {
namespace {

using namespace Qt::Literals::StringLiterals;

// ---- structure: departments (one per budget unit) and their sectors

struct Sector
{
    int code;
    int entity;
    QString orgao;
};

QStringList sectorNames(const QString &orgao)
{
    static const QHash<QString, QStringList> names{
        {u"01"_s, {u"PLENÁRIO"_s, u"SECRETARIA LEGISLATIVA"_s}},
        {u"02"_s, {u"GABINETE DO PREFEITO"_s, u"ALMOXARIFADO CENTRAL"_s}},
        {u"03"_s, {u"ESCOLA MUNICIPAL MONTEIRO LOBATO"_s, u"TRANSPORTE ESCOLAR"_s}},
        {u"04"_s, {u"UNIDADE BÁSICA DE SAÚDE CENTRO"_s, u"CENTRAL DE AMBULÂNCIAS"_s}},
        {u"05"_s, {u"GARAGEM MUNICIPAL"_s, u"PÁTIO DE OBRAS"_s}},
        {u"06"_s, {u"VIVEIRO MUNICIPAL"_s, u"SEDE DA SECRETARIA"_s}}};
    return names.value(orgao, {u"SEDE"_s, u"ANEXO"_s});
}

QList<Sector> seedStructure(SeedContext &c)
{
    QList<QVariantList> units = c.rows(u"SELECT DISTINCT D.EMPRESA, D.ORGAO, D.UNIDADE, U.NOME FROM DESDIS D LEFT JOIN TABUNIDADE U "
                                       "ON U.ORGAO = D.ORGAO AND U.UNIDADE = D.UNIDADE WHERE D.ORGAO IS NOT NULL AND D.UNIDADE IS NOT NULL "
                                       "ORDER BY 1, 2, 3"_s);
    if (units.isEmpty())
        units = {{1, u"02"_s, u"01"_s, u"GABINETE DO PREFEITO"_s}, {2, u"01"_s, u"01"_s, u"CÂMARA MUNICIPAL"_s}};
    QList<QVariantList> departments;
    QList<QVariantList> sectorRows;
    QList<Sector> sectors;
    int department = c.nextKey(u"PT_CADPATD"_s, u"CODIGO_DES"_s);
    int sector = c.nextKey(u"PT_CADPATS"_s, u"CODIGO_SET"_s);
    for (const QVariantList &u : units) {
        const QString orgao = u.at(1).toString();
        const QString unidade = u.at(2).toString();
        const QString nome = u.at(3).isNull() ? u"UNIDADE %1.%2"_s.arg(orgao, unidade) : u.at(3).toString();
        departments.append({department, u.at(0), nome.left(60), orgao, unidade});
        // The second sector only for each organ's first unit.
        const QStringList names = sectorNames(orgao);
        const bool first = sectors.isEmpty() || sectors.last().orgao != orgao || sectors.last().entity != u.at(0).toInt();
        for (int i = 0; i < (first ? 2 : 1); ++i) {
            sectorRows.append({sector, department, (i == 0 && !first ? nome : names.at(i)).left(60)});
            sectors.append({sector++, u.at(0).toInt(), orgao});
        }
        ++department;
    }
    c.insert(u"PT_CADPATD"_s, {u"CODIGO_DES"_s, u"EMPRESA_DES"_s, u"NOME_DES"_s, u"ORGAO_DES"_s, u"UNIDADE_DES"_s}, departments);
    c.insert(u"PT_CADPATS"_s, {u"CODIGO_SET"_s, u"CODIGO_DES_SET"_s, u"NOME_SET"_s}, sectorRows);
    return sectors;
}

// ---- the register

struct Group
{
    int code;
    QString balco;
    QStringList items;
    double low, high;
    double rate; // yearly depreciation
};

const QList<Group> &movableGroups()
{
    static const QList<Group> groups{
        {12, u"3311001"_s,
         {u"MESA DE ESCRITÓRIO EM MDF 1,20 M"_s, u"CADEIRA GIRATÓRIA COM BRAÇOS"_s, u"ARMÁRIO DE AÇO 2 PORTAS"_s,
          u"ARQUIVO DE AÇO 4 GAVETAS"_s, u"ESTANTE DE AÇO 6 PRATELEIRAS"_s, u"LONGARINA 3 LUGARES"_s},
         250, 2500, 0.10},
        {14, u"3311002"_s,
         {u"MICROCOMPUTADOR DESKTOP CORE I5 8 GB"_s, u"NOTEBOOK 15,6 POL. CORE I5"_s, u"IMPRESSORA MULTIFUNCIONAL LASER"_s,
          u"NOBREAK 1,5 KVA"_s, u"MONITOR LED 24 POL."_s},
         600, 6500, 0.20},
        {17, u"3311004"_s,
         {u"BETONEIRA 400 L"_s, u"ROÇADEIRA COSTAL A GASOLINA"_s, u"GERADOR A DIESEL 55 KVA"_s, u"AR-CONDICIONADO SPLIT 12.000 BTU"_s,
          u"BEBEDOURO INDUSTRIAL 100 L"_s},
         900, 25000, 0.10},
        {19, u"3311005"_s,
         {u"CADEIRA ODONTOLÓGICA COMPLETA"_s, u"AUTOCLAVE HORIZONTAL 21 L"_s, u"DESFIBRILADOR EXTERNO AUTOMÁTICO"_s,
          u"ELETROCARDIÓGRAFO 12 CANAIS"_s},
         1500, 45000, 0.10},
    };
    return groups;
}

constexpr int kVehicleGroup = 21;
const QString kVehicleAccount = u"3311003"_s;
constexpr double kVehicleRate = 0.20;
constexpr double kBuildingRate = 0.04;

struct VehicleKind
{
    int code; // the register's type (VEICULO.CODIGO_TIPO_VEI)
    QStringList models;
    QString fuel;
    double low, high, consumo;
    QString orgao; // the organ whose garage keeps it
};

const QList<VehicleKind> &vehicleKinds()
{
    static const QList<VehicleKind> kinds{
        {1, {u"VOLKSWAGEN GOL 1.0 MPI"_s, u"FIAT ARGO DRIVE 1.0"_s, u"CHEVROLET ONIX LT 1.0"_s}, u"F"_s, 55000, 95000, 12.5, u"02"_s},
        {2, {u"TOYOTA HILUX CD SR 4X4"_s, u"FIAT STRADA WORKING CS"_s}, u"D"_s, 120000, 260000, 8.5, u"05"_s},
        {3, {u"VOLKSWAGEN 15.190 ORE ÔNIBUS ESCOLAR"_s, u"MARCOPOLO VOLARE V8L ESCOLAR"_s}, u"D"_s, 280000, 520000, 4.0, u"03"_s},
        {4, {u"MERCEDES-BENZ ATEGO 1719 BASCULANTE"_s, u"VOLKSWAGEN 24.280 CAMINHÃO-PIPA"_s}, u"D"_s, 280000, 600000, 3.2, u"05"_s},
        {5, {u"HONDA CG 160 FAN"_s}, u"G"_s, 12000, 18000, 35.0, u"04"_s},
        {6, {u"FIAT DUCATO AMBULÂNCIA UTI"_s, u"RENAULT MASTER AMBULÂNCIA"_s}, u"D"_s, 180000, 320000, 7.5, u"04"_s},
        {7, {u"CATERPILLAR 120K MOTONIVELADORA"_s, u"JCB 3CX RETROESCAVADEIRA"_s}, u"D"_s, 450000, 950000, 11.0, u"05"_s},
    };
    return kinds;
}

struct Asset
{
    int code;
    int entity;
    int group;
    int chapa;
    QString balco;
    QDate date;
    QString orig;
    double value;
    double rate;
    double book;          // value less the depreciation booked so far
    int writtenOff = 13;  // month of the write-off (13: none this year)
    bool vehicle = false;
    bool realEstate = false;
    bool land = false;
};

struct Commitment
{
    QDate date;
    int number;
    int creditor;
};

// The year's commitments per entity and kind of expenditure, in date order.
class Commitments
{
public:
    explicit Commitments(SeedContext &c)
    {
        const QList<QVariantList> rows = c.rows(u"SELECT A.DATAE, A.NEMPG, A.CODIF, B.EMPRESA, A.ELEMENTO FROM DESPES A INNER JOIN DESDIS B "
                                                "ON B.FICHA = A.FICHA WHERE A.VADEM > 0 AND A.TPEM IN ('OR', 'GL', 'ES') AND A.NEMPG IS NOT NULL "
                                                "AND EXTRACT(YEAR FROM A.DATAE) = ? ORDER BY A.DATAE, A.NEMPG"_s, {c.year()});
        for (const QVariantList &r : rows) {
            const Commitment e{r.at(0).toDate(), r.at(1).toInt(), r.at(2).toInt()};
            const QString element = r.at(4).toString().trimmed();
            m_lists[key(r.at(3).toInt(), element)].append(e);
            m_lists[key(r.at(3).toInt(), QString())].append(e);
        }
    }

    // The latest commitment of the entity on or before the day, of the
    // element when there is one.
    const Commitment *before(int entity, const QString &element, const QDate &day) const
    {
        for (const QString &k : {key(entity, element), key(entity, QString())}) {
            const auto it = m_lists.constFind(k);
            if (it == m_lists.cend() || it->isEmpty())
                continue;
            const auto pos = std::upper_bound(it->cbegin(), it->cend(), day, [](const QDate &d, const Commitment &e) { return d < e.date; });
            if (pos != it->cbegin())
                return &*(pos - 1);
        }
        return nullptr;
    }

private:
    static QString key(int entity, const QString &element) { return QString::number(entity) + u'/' + element; }
    QHash<QString, QList<Commitment>> m_lists;
};

class Register
{
public:
    Register(SeedContext &c, const QList<Sector> &sectors)
        : m_c(c), m_sectors(sectors), m_commitments(c)
    {
        m_nextAsset = c.nextKey(u"PT_CADPAT"_s, u"CODIGO_PAT"_s);
        m_nextMovement = c.nextKey(u"PT_MOVBEM"_s, u"CODIGO_MOV"_s);
        m_nextChapa = c.db().scalar(u"SELECT COALESCE(MAX(CHAPA_PAT), 0) FROM PT_CADPAT"_s).toInt() + 1;
        for (const QVariantList &r : c.rows(u"SELECT CODIF FROM DESFOR WHERE INSMF IS NOT NULL ORDER BY CODIF"_s))
            m_suppliers << r.at(0).toInt();
        // Laws that may authorise buying or selling property: not the
        // budget, plan and organic laws.
        for (const QVariantList &r : c.rows(u"SELECT EMPRESA, LEI_NUMERO, DATAAPROVACAO FROM XRBQJ_LEI WHERE NATUREZA NOT LIKE '%LOA%' "
                                               "AND NATUREZA NOT LIKE '%PPA%' AND NATUREZA NOT LIKE '%LDO%' AND NATUREZA NOT LIKE '%Orgânica%' "
                                               "ORDER BY DATAAPROVACAO, LEI_NUMERO"_s))
            m_laws.append({r.at(0).toInt(), r.at(1).toInt(), r.at(2).toDate()});
    }

    SeedContext &c() { return m_c; }
    QList<Asset> &assets() { return m_assets; }

    int sectorOf(int entity, const QString &orgao)
    {
        QList<int> found;
        for (const Sector &s : m_sectors)
            if (s.entity == entity && (orgao.isEmpty() || s.orgao == orgao))
                found << s.code;
        if (found.isEmpty())
            for (const Sector &s : m_sectors)
                if (s.entity == entity)
                    found << s.code;
        if (found.isEmpty())
            return m_sectors.isEmpty() ? 0 : m_sectors.first().code;
        return found.at(m_c.between(0, int(found.size()) - 1));
    }

    // A law of the entity approved by the day, "NNNNN/AAAA".
    QVariant lawBefore(int entity, const QDate &day) const
    {
        for (auto it = m_laws.crbegin(); it != m_laws.crend(); ++it)
            if (it->entity == entity && it->approved.isValid() && it->approved <= day)
                return u"%1/%2"_s.arg(it->number, 5, 10, QLatin1Char('0')).arg(it->approved.year());
        return {};
    }

    int supplier()
    {
        return m_suppliers.isEmpty() ? 0 : m_suppliers.at(m_c.between(0, int(m_suppliers.size()) - 1));
    }

    // One asset and its acquisition movement. Purchases of the year name the
    // commitment that paid for them and its creditor.
    Asset &add(int entity, int sector, int group, const QString &balco, const QString &description, const QString &location,
               const QDate &date, const QString &orig, double value, double rate, const QString &element)
    {
        Asset a{m_nextAsset++, entity, group, m_nextChapa++, balco, date, orig, value, rate, value};
        QVariant donorId;
        QVariant donorName;
        QVariant invoice;
        QVariant commitment;
        QVariant supplierCode;
        if (orig == u"D"_s) {
            const bool firm = a.code % 3 != 0;
            donorId = firm ? m_c.cnpj() : m_c.cpf();
            donorName = firm ? u"ASSOCIAÇÃO COMERCIAL E INDUSTRIAL DE SANTA CRUZ"_s : u"JOSÉ APARECIDO DE SOUZA"_s;
        } else if (orig == u"C"_s) {
            invoice = u"%1"_s.arg(m_c.between(1000, 999999), 6, 10, QLatin1Char('0'));
            if (date.year() == m_c.year()) {
                if (const Commitment *e = m_commitments.before(entity, element, date)) {
                    commitment = e->number;
                    supplierCode = e->creditor ? QVariant(e->creditor) : QVariant();
                }
            }
            if (supplierCode.isNull() && !m_suppliers.isEmpty())
                supplierCode = supplier();
        }
        m_rows.append({a.code, entity, group, a.chapa, sector, balco, QDateTime(date, QTime(8 + a.code % 9, 0)), description,
                       location.isEmpty() ? QVariant() : QVariant(location), orig, donorId, donorName, QVariant(), invoice, commitment,
                       supplierCode});
        movement(a.code, u"A"_s, date, value);
        m_assets.append(a);
        return m_assets.last();
    }

    QVariantList &lastRow() { return m_rows.last(); }

    void movement(int asset, const QString &kind, const QDate &date, double value, const QVariant &act = {}, const QVariantList &writeOff = {})
    {
        QVariantList row{m_nextMovement++, asset, kind, date, roundCents(value), act};
        row += writeOff.isEmpty() ? QVariantList{QVariant(), QVariant(), QVariant(), QVariant(), QVariant()} : writeOff;
        m_movements.append(row);
    }

    void flush()
    {
        m_c.insert(u"PT_CADPAT"_s,
                   {u"CODIGO_PAT"_s, u"EMPRESA_PAT"_s, u"CODIGO_GRU_PAT"_s, u"CHAPA_PAT"_s, u"CODIGO_SET_PAT"_s, u"BALCO_PAT"_s, u"DATAE_PAT"_s,
                    u"DISCR_PAT"_s, u"PROPRI_PAT"_s, u"ORIG_PAT"_s, u"CPFCNPJ_DOACAO_PAT"_s, u"NOME_DOACAO_PAT"_s, u"LEI_PAT"_s, u"NOTA_PAT"_s,
                    u"NEMPG_PAT"_s, u"CODIGO_FOR_PAT"_s},
                   m_rows);
        m_c.insert(u"PT_MOVBEM"_s,
                   {u"CODIGO_MOV"_s, u"CODIGO_PAT_MOV"_s, u"TIPO_MOV"_s, u"DATA_MOV"_s, u"VALOR_MOV"_s, u"CODIGO_COM_MOV"_s,
                    u"CODIGO_BAI_MOV"_s, u"NUMLIC_MOV"_s, u"DOCUMENTO_MOV"_s, u"BOLETIM_OCORRENCIA_MOV"_s, u"PROC_ADM_MOV"_s},
                   m_movements);
    }

    // Columns of the register rows, for the few changed after adding.
    static constexpr int kDescription = 7;
    static constexpr int kDonorId = 10;
    static constexpr int kLaw = 12;
    static constexpr int kInvoice = 13;

private:
    struct Law
    {
        int entity;
        int number;
        QDate approved;
    };

    SeedContext &m_c;
    QList<Sector> m_sectors;
    Commitments m_commitments;
    QList<int> m_suppliers;
    QList<Law> m_laws;
    QList<Asset> m_assets;
    QList<QVariantList> m_rows;
    QList<QVariantList> m_movements;
    int m_nextAsset = 1;
    int m_nextMovement = 1;
    int m_nextChapa = 1;
};

// Real estate: buildings (group 1) and land (group 2).
struct Property
{
    int entity;
    bool land;
    QString description;
    QString location;
    QString orgao;
};

const QList<Property> &properties()
{
    static const QList<Property> list{
        {1, false, u"PRÉDIO DA PREFEITURA MUNICIPAL"_s, u"PRAÇA DA MATRIZ, 100 - CENTRO - MATRÍCULA 1.204 - CRI LOCAL"_s, u"02"_s},
        {1, false, u"ESCOLA MUNICIPAL MONTEIRO LOBATO"_s, u"RUA DAS ACÁCIAS, 480 - VILA NOVA - MATRÍCULA 3.877"_s, u"03"_s},
        {1, false, u"UNIDADE BÁSICA DE SAÚDE CENTRO"_s, u"AV. GOIÁS, 1.150 - CENTRO - MATRÍCULA 5.012"_s, u"04"_s},
        {1, false, u"GARAGEM E OFICINA MUNICIPAL"_s, u"RODOVIA GO-060, KM 2 - MATRÍCULA 6.340"_s, u"05"_s},
        {1, false, u"GINÁSIO DE ESPORTES JOÃO BATISTA"_s, u"RUA 7 DE SETEMBRO, S/N - SETOR SUL - MATRÍCULA 4.415"_s, u"02"_s},
        {1, true, u"TERRENO URBANO - QUADRA 12, LOTE 04"_s, u"SETOR INDUSTRIAL - MATRÍCULA 7.208"_s, u"02"_s},
        {1, true, u"ÁREA RURAL DO ATERRO SANITÁRIO - 12 HA"_s, u"FAZENDA BOA VISTA - MATRÍCULA 2.119"_s, u"05"_s},
        {1, true, u"TERRENO URBANO - QUADRA 31, LOTE 11"_s, u"JARDIM PRIMAVERA - MATRÍCULA 8.032"_s, u"02"_s},
        {1, true, u"TERRENO URBANO - QUADRA 08, LOTE 02"_s, u"SETOR AEROPORTO - MATRÍCULA 8.517"_s, u"02"_s},
        {2, false, u"SEDE DA CÂMARA MUNICIPAL"_s, u"RUA DO COMÉRCIO, 45 - CENTRO - MATRÍCULA 1.877"_s, u"01"_s},
        {1, false, u"CENTRO DE REFERÊNCIA DE ASSISTÊNCIA SOCIAL"_s, u"RUA DOS IPÊS, 230 - CENTRO - MATRÍCULA 6.921"_s, u"02"_s},
    };
    return list;
}

QString plate(SeedContext &c, int year)
{
    static const QString letters = u"NOPGKJ"_s;
    QString p;
    p += letters.at(c.between(0, int(letters.size()) - 1));
    p += QChar(u'A' + c.between(0, 25));
    p += QChar(u'A' + c.between(0, 25));
    p += QString::number(c.between(0, 9));
    // Mercosul plates (a letter in the fifth place) since 2018.
    p += year >= 2018 ? QChar(u'A' + c.between(0, 25)) : QChar(u'0' + c.between(0, 9));
    p += QString::number(c.between(10, 99));
    return p;
}

QString renavam(SeedContext &c)
{
    return u"%1%2"_s.arg(c.between(100000, 999999), 6, 10, QLatin1Char('0')).arg(c.between(0, 99999), 5, 10, QLatin1Char('0'));
}

void seedAssets(SeedContext &c)
{
    const int y = c.year();
    const int scale = c.scale();
    const QList<Sector> sectors = seedStructure(c);
    Register reg(c, sectors);

    // Committees: one act a year approved the depreciation of the previous
    // years; this year's act 012 the monthly depreciation, 015 and 143
    // revaluations.
    int com = c.nextKey(u"PT_COMISSAO_REAV"_s, u"CODIGO_COM"_s);
    int member = c.nextKey(u"PT_MEMBRO_COM_REAV"_s, u"CODIGO_MEM"_s);
    QList<QVariantList> acts;
    QList<QVariantList> members;
    const QStringList names{u"MARCOS ANTÔNIO PIRES"_s, u"LUCIANA FERREIRA GOMES"_s, u"ROBERTO CARLOS MENDES"_s, u"PATRÍCIA ALVES ROCHA"_s,
                            u"FERNANDO LUIZ TAVARES"_s};
    auto act = [&](const QString &number, const QDate &date, bool withoutRegistration) {
        const int code = com++;
        acts.append({code, number, date});
        for (int i = 0; i < 3; ++i) {
            const bool none = withoutRegistration && i == 2;
            members.append({member++, code, names.at((code + i) % names.size()),
                            none ? QVariant() : QVariant(QString::number(1000 + ((code * 7 + i * 131) % 2900)))});
        }
        return code;
    };
    const int actBeforeLast = act(u"045"_s, QDate(y - 2, 3, 10), false);
    const int actLast = act(u"038"_s, QDate(y - 1, 2, 15), false);
    const int actDepreciation = act(u"012"_s, QDate(y, 1, 15), false);
    const int actRevaluation = act(u"015"_s, QDate(y, 1, 22), false);
    const int actMidYear = act(u"143"_s, QDate(y, 7, 8), true);
    c.insert(u"PT_COMISSAO_REAV"_s, {u"CODIGO_COM"_s, u"PORTARIA_COM"_s, u"DTPORTARIA_COM"_s}, acts);
    c.insert(u"PT_MEMBRO_COM_REAV"_s, {u"CODIGO_MEM"_s, u"CODIGO_COM_MEM"_s, u"NOME_MEM"_s, u"MATRIC_MEM"_s}, members);

    // Depreciation of the years before: one movement per asset and year,
    // under the act of that year.
    auto earlierDepreciation = [&](Asset &a) {
        if (a.rate <= 0 || a.orig == u"O"_s)
            return;
        for (int year = a.date.year() + 1; year <= y - 1; ++year) {
            const double d = roundCents(std::min(a.value * a.rate, a.book - a.value * 0.1));
            if (d <= 0)
                break;
            a.book = roundCents(a.book - d);
            reg.movement(a.code, u"R"_s, QDate(year, 12, 31), -d, year == y - 1 ? actLast : actBeforeLast);
        }
    };

    // ---- before the year
    QList<QVariantList> vehicles;
    int vehicle = c.nextKey(u"VEICULO"_s, u"CODIGO_VEI"_s);
    auto addVehicle = [&](const Asset &a, const VehicleKind &k, const QString &model, const QVariant &type, const QString &typedPlate) {
        const int made = a.date.year() - (a.code % 3 == 0 ? 1 : 0);
        vehicles.append({vehicle++, a.code, typedPlate.isEmpty() ? plate(c, a.date.year()) : typedPlate, model, made, renavam(c), k.fuel,
                         // machines, buses and lorries count their hours of use
                         k.code == 3 || k.code == 4 || k.code == 7 ? u"S"_s : u"N"_s, type, roundCents(k.consumo * (0.9 + 0.2 * (a.code % 5) / 4.0))});
    };

    const QStringList origins{u"C"_s, u"C"_s, u"C"_s, u"C"_s, u"C"_s, u"C"_s, u"C"_s, u"C"_s, u"P"_s, u"D"_s, u"F"_s, u"C"_s, u"C"_s,
                              u"C"_s, u"C"_s, u"P"_s, u"C"_s, u"C"_s, u"D"_s, u"O"_s};
    for (int i = 0; i < 260 * scale; ++i) {
        const Group &g = movableGroups().at(i % 7 < 3 ? 0 : i % 7 < 5 ? 1 : i % 7 == 5 ? 2 : 3);
        const int entity = i % 12 == 11 ? 2 : 1;
        const QDate date(y - c.between(1, 11), c.between(1, 12), c.between(1, 28));
        QString orig = origins.at(i % origins.size());
        if (orig == u"F"_s && g.code != 12 && g.code != 17)
            orig = u"C"_s; // only the workshops make goods
        const QString orgao = g.code == 19 ? u"04"_s : QString();
        Asset &a = reg.add(entity, reg.sectorOf(entity, entity == 2 ? QString() : orgao), g.code, g.balco, g.items.at(i % g.items.size()),
                           QString(), date, orig, c.amount(g.low, g.high), g.rate, QString());
        earlierDepreciation(a);
    }
    const int fleet = 12 + 2 * scale;
    for (int i = 0; i < fleet; ++i) {
        const VehicleKind &k = vehicleKinds().at(i % vehicleKinds().size());
        const QDate date(y - c.between(1, 9), c.between(1, 12), c.between(1, 28));
        const QString model = k.models.at(i % k.models.size());
        Asset &a = reg.add(1, reg.sectorOf(1, k.orgao), kVehicleGroup, kVehicleAccount, model, QString(), date, i == 3 ? u"D"_s : u"C"_s,
                           c.amount(k.low, k.high), kVehicleRate, QString());
        a.vehicle = true;
        earlierDepreciation(a);
        // One plate typed with its hyphen; one vehicle without a type.
        const QString typed = i == 2 ? u"NKD-4821"_s : QString();
        addVehicle(a, k, model, i == 5 ? QVariant() : QVariant(k.code), typed);
    }
    // A tractor whose type the fleet register does not give.
    {
        const VehicleKind &k = vehicleKinds().at(6);
        Asset &a = reg.add(1, reg.sectorOf(1, u"05"_s), kVehicleGroup, kVehicleAccount, u"TRATOR AGRÍCOLA MASSEY FERGUSON 4275"_s, QString(),
                           QDate(y - 4, 6, 12), u"C"_s, 165000, kVehicleRate, QString());
        a.vehicle = true;
        earlierDepreciation(a);
        addVehicle(a, k, u"TRATOR AGRÍCOLA MASSEY FERGUSON 4275"_s, QVariant(), QString());
    }
    int property = 0;
    for (const Property &p : properties()) {
        const QDate date(y - 15 + property, c.between(1, 12), c.between(1, 28));
        const QString orig = p.land && property % 2 ? u"D"_s : u"C"_s;
        Asset &a = reg.add(p.entity, reg.sectorOf(p.entity, p.orgao), p.land ? 2 : 1, p.land ? u"3312002"_s : u"3312001"_s, p.description,
                           p.location, date, orig, p.land ? c.amount(40000, 600000) : c.amount(150000, 2500000), p.land ? 0.0 : kBuildingRate,
                           QString());
        a.realEstate = true;
        a.land = p.land;
        earlierDepreciation(a);
        ++property;
    }

    // ---- the year's acquisitions
    QHash<int, int> firstOf; // month -> first purchase of the month
    for (int month = 1; month <= 12; ++month) {
        QList<QDate> days;
        for (int i = 0; i < 14 * scale; ++i)
            days << c.dayOf(month);
        std::sort(days.begin(), days.end());
        for (int i = 0; i < days.size(); ++i) {
            const Group &g = movableGroups().at((i + month) % movableGroups().size());
            // Furniture and machines are also made by the municipal workshops.
            const bool workshop = g.code == 12 || g.code == 17;
            const QString orig = i % 10 == 9 ? u"D"_s : (i % 5 == 4 && workshop) ? u"F"_s : i % 25 == 7 ? u"O"_s : u"C"_s;
            const int entity = i % 9 == 8 ? 2 : 1;
            Asset &a = reg.add(entity, reg.sectorOf(entity, g.code == 19 ? u"04"_s : QString()), g.code, g.balco,
                               g.items.at((i + month) % g.items.size()), QString(), days.at(i), orig, c.amount(g.low, g.high), g.rate,
                               u"52"_s);
            if (orig == u"C"_s && !firstOf.contains(month))
                firstOf.insert(month, a.code);
            QVariantList &row = reg.lastRow();
            // Wrong on purpose: January's first purchase has no invoice number,
            // February's donation no donor's tax id, one asset of March no
            // description.
            if (month == 1 && firstOf.value(month) == a.code)
                row[Register::kInvoice] = QVariant();
            if (month == 2 && orig == u"D"_s && i == 9)
                row[Register::kDonorId] = QVariant();
            if (month == 3 && i == 2)
                row[Register::kDescription] = QVariant();
        }
    }
    // Vehicles of the year: an ambulance in January, a school bus in May, a
    // pick-up in September.
    for (const auto &[month, kind] : QList<QPair<int, int>>{{1, 5}, {5, 2}, {9, 1}}) {
        const VehicleKind &k = vehicleKinds().at(kind);
        const QDate date = c.dayOf(month);
        const QString model = k.models.first();
        Asset &a = reg.add(1, reg.sectorOf(1, k.orgao), kVehicleGroup, kVehicleAccount, model, QString(), date, u"C"_s, c.amount(k.low, k.high),
                           kVehicleRate, u"52"_s);
        a.vehicle = true;
        addVehicle(a, k, model, k.code, QString());
    }
    // Real estate of the year: a building bought under a law of the year in
    // January, land donated in March, a purchase under a law the module does
    // not have in June, a sports court built by the municipality in
    // September, a building bought in November.
    struct NewProperty
    {
        int month;
        bool land;
        QString orig;
        QString description;
        QString location;
        bool unregisteredLaw;
    };
    const QList<NewProperty> newProperties{
        {1, false, u"C"_s, u"IMÓVEL PARA A CRECHE MUNICIPAL PEQUENO PRÍNCIPE"_s, u"RUA DAS MANGUEIRAS, 75 - VILA NOVA - MATRÍCULA 9.114"_s, false},
        {3, true, u"D"_s, u"TERRENO DOADO PARA O POSTO DE SAÚDE RURAL"_s, u"POVOADO SÃO JOSÉ - MATRÍCULA 9.230"_s, false},
        {6, false, u"C"_s, u"IMÓVEL PARA A SECRETARIA DE MEIO AMBIENTE"_s, u"RUA 15, 300 - SETOR OESTE - MATRÍCULA 9.402"_s, true},
        {9, false, u"F"_s, u"QUADRA POLIESPORTIVA COBERTA DO SETOR SUL"_s, u"RUA 7 DE SETEMBRO, S/N - SETOR SUL"_s, false},
        {11, false, u"C"_s, u"IMÓVEL PARA O CONSELHO TUTELAR"_s, u"AV. GOIÁS, 822 - CENTRO - MATRÍCULA 9.655"_s, false},
    };
    for (const NewProperty &p : newProperties) {
        const QDate date = c.dayOf(p.month);
        Asset &a = reg.add(1, reg.sectorOf(1, u"02"_s), p.land ? 2 : 1, p.land ? u"3312002"_s : u"3312001"_s, p.description, p.location, date,
                           p.orig, p.land ? c.amount(40000, 300000) : c.amount(250000, 1200000), p.land ? 0.0 : kBuildingRate, u"51"_s);
        a.realEstate = true;
        a.land = p.land;
        if (p.orig == u"C"_s)
            reg.lastRow()[Register::kLaw] = p.unregisteredLaw ? QVariant(u"01399/%1"_s.arg(y)) : reg.lawBefore(1, date);
    }

    // ---- write-offs of the year: two movable goods a month (more with the
    // scale), kinds in turn; real estate in January (a sale without
    // procurement), April (auction) and October (donation to the state).
    int kind = c.nextKey(u"PT_CADBAI"_s, u"CODIGO_BAI"_s);
    const QStringList kinds{u"VENDA EM LEILÃO"_s, u"INSERVÍVEL - SUCATA"_s, u"DOAÇÃO A OUTRO ÓRGÃO"_s, u"FURTO"_s, u"INCINERAÇÃO"_s,
                            u"ROUBO"_s, u"PERMUTA"_s, u"VENDA DIRETA"_s, u"DAÇÃO EM PAGAMENTO"_s, u"DOAÇÃO AO ESTADO"_s};
    QList<QVariantList> kindRows;
    QHash<QString, int> kindCode;
    for (const QString &k : kinds) {
        kindRows.append({kind, k});
        kindCode.insert(k, kind++);
    }
    c.insert(u"PT_CADBAI"_s, {u"CODIGO_BAI"_s, u"DESCRICAO_BAI"_s}, kindRows);

    // The auctions that sold the goods (the procurement register's, last
    // year's for the first half, this year's for the second).
    QStringList auctions;
    for (const QVariantList &r : c.rows(u"SELECT NUMLIC FROM CADLIC WHERE LICIT LIKE 'LEIL%' AND COMP = 3 ORDER BY DATAE"_s))
        auctions << r.at(0).toString();

    QList<int> candidates; // movable goods of earlier years
    for (int i = 0; i < reg.assets().size(); ++i) {
        const Asset &a = reg.assets().at(i);
        if (!a.realEstate && a.date.year() < y && a.orig != u"O"_s)
            candidates << i;
    }
    QList<std::tuple<int, int, QString>> writeOffs; // asset index, month, kind
    int pick = 0;
    for (int month = 1; month <= 12; ++month) {
        for (int k = 0; k < 2 * scale && pick < candidates.size(); ++k) {
            const int index = candidates.at((pick * 37) % candidates.size());
            ++pick;
            Asset &a = reg.assets()[index];
            if (a.writtenOff <= 12)
                continue;
            const QString kindText = kinds.at(((month - 1) * 2 + k) % 8);
            a.writtenOff = month;
            writeOffs.append({index, month, kindText});
        }
    }
    auto propertyWriteOff = [&](int month, const QString &kindText) {
        for (int i = 0; i < reg.assets().size(); ++i) {
            Asset &a = reg.assets()[i];
            if (a.realEstate && a.land && a.entity == 1 && a.date.year() < y && a.writtenOff > 12) {
                a.writtenOff = month;
                writeOffs.append({i, month, kindText});
                return;
            }
        }
    };
    propertyWriteOff(1, u"VENDA DIRETA"_s);
    propertyWriteOff(4, u"VENDA EM LEILÃO"_s);
    propertyWriteOff(10, u"DOAÇÃO AO ESTADO"_s);

    // ---- depreciation month by month (act 012) up to the write-off,
    // revaluations in January (act 015) and July (act 143), the write-offs
    for (int month = 1; month <= 12; ++month) {
        const QDate end = QDate(y, month, 1).addMonths(1).addDays(-1);
        for (Asset &a : reg.assets()) {
            if (a.rate <= 0 || a.orig == u"O"_s || a.date >= QDate(y, month, 1) || a.writtenOff <= month)
                continue;
            const double d = roundCents(std::min(a.value * a.rate / 12.0, a.book - a.value * 0.1));
            if (d <= 0)
                continue;
            a.book = roundCents(a.book - d);
            reg.movement(a.code, u"R"_s, end, -d, actDepreciation);
        }
        // January: land and a building revalued up, a vehicle down and
        // another found at its book value; July: land up, a building down.
        if (month == 1 || month == 7) {
            const int actCode = month == 1 ? actRevaluation : actMidYear;
            int land = 0;
            int building = 0;
            int fleetRevalued = 0;
            for (Asset &a : reg.assets()) {
                if (a.writtenOff <= 12 || a.date.year() >= y || a.orig == u"O"_s)
                    continue;
                std::optional<double> change;
                if (a.realEstate && a.land && land < 2) {
                    change = a.book * (month == 1 ? 0.18 : 0.07);
                    ++land;
                } else if (a.realEstate && !a.land && building < 1) {
                    change = a.book * (month == 1 ? 0.12 : -0.05);
                    ++building;
                } else if (month == 1 && a.vehicle && fleetRevalued < 2) {
                    change = fleetRevalued == 0 ? -a.book * 0.15 : 0.0;
                    ++fleetRevalued;
                }
                if (!change)
                    continue;
                a.book = roundCents(a.book + *change);
                reg.movement(a.code, u"R"_s, end, roundCents(*change), actCode);
            }
        }
        for (const auto &[index, m, kindText] : writeOffs) {
            if (m != month)
                continue;
            Asset &a = reg.assets()[index];
            const QDate day = c.dayOf(month);
            QVariant numlic, law, report, process;
            if (kindText == u"VENDA EM LEILÃO"_s && !auctions.isEmpty())
                numlic = auctions.at(month <= 6 || auctions.size() == 1 ? 0 : 1);
            // Real estate leaves the register by law (its number as typed).
            if (a.realEstate) {
                const QString authorising = reg.lawBefore(1, day).toString();
                if (!authorising.isEmpty())
                    law = QString::number(authorising.left(5).toInt());
            }
            if (kindText == u"FURTO"_s || kindText == u"ROUBO"_s) {
                report = u"BO %1/%2"_s.arg(c.between(100, 9999)).arg(y);
                process = u"%1/%2"_s.arg(c.between(1, 300), 4, 10, QLatin1Char('0')).arg(y);
            }
            reg.movement(a.code, u"B"_s, day, -a.book, QVariant(), {kindCode.value(kindText), numlic, law, report, process});
            a.book = 0;
        }
    }
    reg.flush();
    c.insert(u"VEICULO"_s,
             {u"CODIGO_VEI"_s, u"CODIGO_BEM_PAR"_s, u"PLACA"_s, u"MODELO"_s, u"ANO_FABRICACAO"_s, u"RENAVAM"_s, u"COMBUSTIVEL"_s,
              u"HORIMETRO"_s, u"CODIGO_TIPO_VEI"_s, u"CONSUMO_MEDIO"_s},
             vehicles);

}

} // namespace

// After the registers (150), the procurements (190) and the commitments (200);
// before the journal is written (940).
const SeederRegistrar assets(u"patrimônio, comissões de reavaliação e frota"_s, 700, seedAssets);

} // namespace xrbqj::demo
