// Procurements of the purchasing module, as demo/procurements.h lists them:
// cost centres and products, the procurement committees and their members,
// the procurements themselves (most of those opened by mid-January sent to
// the court on 15 January, the others after they are homologated, one
// never), their price surveys, bids with the winners, participants,
// invitations and notices. The commitments and contracts of the other
// seeders name these procurements. Some rows are wrong on purpose (no
// publication date, no vehicle) and no notice PDF lies beside the files, so
// the Tempestivos log has something to show.

#include "core/database.h"
#include "demo/procurements.h"
#include "demo/seeder.h"

#include <QHash>
#include <QSqlQuery>

namespace xrbqj::demo {
namespace {

using namespace Qt::Literals::StringLiterals;

// A CPF with valid check digits, digits only, from a running number (the
// shared random generator is left alone so the other seeds stay as they are).
QString cpfDigits(int n)
{
    QString s = QString::number(100000000 + (n * 7919) % 900000000).left(9);
    for (int round = 0; round < 2; ++round) {
        int sum = 0;
        const int weight = s.size() + 1;
        for (int i = 0; i < s.size(); ++i)
            sum += s.at(i).digitValue() * (weight - i);
        const int r = sum % 11;
        s += QString::number(r < 2 ? 0 : 11 - r);
    }
    return s;
}

// The first expenditure line of the entity for the organ and element, else
// of the organ, else of the entity; none when the entity has no lines or
// nothing is paid (an auction's lots).
class Lines
{
public:
    explicit Lines(SeedContext &c)
    {
        QSqlQuery q = c.db().query(u"SELECT FICHA, EMPRESA, ORGAO, ELEMENTO FROM DESDIS WHERE EXTRA = 'N' ORDER BY FICHA"_s);
        while (q.next()) {
            const int ficha = q.value(0).toInt();
            const QString entity = q.value(1).toString();
            const QString organ = q.value(2).toString().trimmed();
            const QString element = q.value(3).toString().trimmed();
            for (const QString &key : {entity + u'|' + organ + u'|' + element, entity + u'|' + organ + u'|', entity + u"||"_s})
                if (!m_lines.contains(key))
                    m_lines.insert(key, ficha);
        }
    }

    QVariant find(int entity, const QString &organ, const QString &element) const
    {
        if (element.isEmpty())
            return {};
        const QString e = QString::number(entity);
        for (const QString &key : {e + u'|' + organ + u'|' + element, e + u'|' + organ + u'|', e + u"||"_s})
            if (m_lines.contains(key))
                return m_lines.value(key);
        return {};
    }

private:
    QHash<QString, int> m_lines;
};

QVariant orNull(const QDate &d)
{
    return d.isValid() ? QVariant(d) : QVariant();
}

QVariant timestamp(const QDate &d)
{
    return d.isValid() ? QVariant(QDateTime(d, QTime(0, 0))) : QVariant();
}

void seedRegisters(SeedContext &c)
{
    QList<QVariantList> centres;
    for (const CostCentre &cc : Procurements::costCentres())
        centres.append({cc.code, cc.entity, cc.name, cc.organ, cc.unit});
    c.insert(u"CENTROCUSTO"_s, {u"CODCCUSTO"_s, u"EMPRESA"_s, u"DESCRICAO"_s, u"ORGAO"_s, u"UNIDADE"_s}, centres);
    QList<QVariantList> products;
    for (const Product &p : Procurements::products())
        products.append({p.code, p.kind, p.name});
    c.insert(u"CADEST"_s, {u"CADPRO"_s, u"TIPOPRO"_s, u"DISC1"_s}, products);
}

// Committees: the permanent committee and the auction team of the year and
// of the year before (which judge the procurements opened then), and the
// câmara's.
void seedCommittees(SeedContext &c)
{
    const int y = c.year();
    const QString yearText = QString::number(y);
    const QString lastYear = QString::number(y - 1);
    c.insert(u"COMISSAO"_s, {u"CODCOMISS"_s, u"PORTARIA"_s, u"DATA"_s},
             {{committee::kPermanent, u"001/"_s + yearText, QDate(y, 1, 2)},
              {committee::kAuctionTeam, u"002/"_s + yearText, QDate(y, 1, 2)},
              {committee::kCamara, u"045/"_s + lastYear, QDate(y - 1, 3, 1)},
              {committee::kPermanentBefore, u"118/"_s + lastYear, QDate(y - 1, 2, 1)},
              {committee::kAuctionTeamBefore, u"119/"_s + lastYear, QDate(y - 1, 2, 1)}});
    struct Member
    {
        int committee;
        QString role;
        QString name;
    };
    const QList<Member> members{
        {committee::kPermanent, u"PRESIDENTE"_s, u"RENATA CRISTINA BORGES"_s},
        {committee::kPermanent, u"SECRETÁRIO"_s, u"MARCOS VINÍCIUS TELES"_s},
        {committee::kPermanent, u"MEMBRO"_s, u"SILVANA APARECIDA ROCHA"_s},
        {committee::kAuctionTeam, u"PREGOEIRO"_s, u"FÁBIO HENRIQUE MATOS"_s},
        {committee::kAuctionTeam, u"EQUIPE DE APOIO"_s, u"LARISSA GOMES PINTO"_s},
        {committee::kAuctionTeam, u"EQUIPE DE APOIO"_s, u"EDSON LUIZ CARVALHO"_s},
        {committee::kCamara, u"PRESIDENTE"_s, u"GERALDO MAGELA SOUSA"_s},
        {committee::kCamara, u"MEMBRO"_s, u"TATIANE ALVES DUTRA"_s},
        {committee::kPermanentBefore, u"PRESIDENTE"_s, u"RENATA CRISTINA BORGES"_s},
        {committee::kPermanentBefore, u"SECRETÁRIO"_s, u"OSVALDO PIRES NETO"_s},
        {committee::kAuctionTeamBefore, u"PREGOEIRO"_s, u"FÁBIO HENRIQUE MATOS"_s},
        {committee::kAuctionTeamBefore, u"EQUIPE DE APOIO"_s, u"LARISSA GOMES PINTO"_s}};
    QList<QVariantList> rows;
    for (int i = 0; i < members.size(); ++i)
        rows.append({members.at(i).committee, i + 1, members.at(i).role, cpfDigits(31 + i), members.at(i).name});
    c.insert(u"MEMBROS"_s, {u"CODCOMISS"_s, u"CODIGO"_s, u"CARGO"_s, u"CPF"_s, u"NOME"_s}, rows);
}

void seedProcurements(SeedContext &c)
{
    const Lines lines(c);
    QList<QVariantList> cadlic, licitcomiss, cadorc, icadorc, cadpro, prolic, documents;
    int survey = 1000;
    for (const Procurement &p : Procurements::of(c).list()) {
        const CostCentre *cc = Procurements::costCentre(p.costCentre);
        const QString organ = cc ? cc->organ : u"02"_s;
        cadlic.append({p.numlic, p.numpro, p.modality, QDateTime(p.opened, QTime(9, 0)), p.notice,
                       p.published ? timestamp(p.notice.addDays(1)) : QVariant(), timestamp(p.homologated), orNull(p.awarded), p.deadline,
                       p.comp, p.object, p.criterion.isEmpty() ? QVariant() : QVariant(p.criterion), p.priceRegistry, p.estimate(),
                       p.vehicle, cc ? QVariant(cc->code) : QVariant(), p.sentOn});
        licitcomiss.append({p.numlic, p.committee});
        for (int b : p.bidders)
            prolic.append({p.numlic, b});
        // Invitations for the invitation modalities, a notice for the rest.
        if (p.invitation()) {
            for (int b = 0; b < p.bidders.size(); ++b)
                documents.append({p.numlic, p.bidders.at(b), b % 2 ? 7 : 6, p.notice.addDays(1 + b)});
        } else {
            documents.append({p.numlic, QVariant(), 1, p.notice});
        }

        for (int i = 0; i < p.items.size(); ++i) {
            const ProcurementItem &item = p.items.at(i);
            const Product &product = Procurements::products().at(item.product);
            const int number = i + 1;
            const QVariant ficha = lines.find(p.entity, organ, product.element);
            ++survey;
            cadorc.append({survey, p.numlic, number});
            icadorc.append({survey, number, product.code, item.quantity, product.price, ficha});
            QVariant account;
            if (!product.element.isEmpty())
                account = (product.element.startsWith(u'5') ? u"4490"_s : u"3390"_s) + product.element + product.desdobro + u"0"_s
                        + (product.desdobro == u"00"_s ? u"00"_s : u"01"_s);
            const auto orEmpty = [](const QString &s) { return s.isEmpty() ? QVariant() : QVariant(s); };
            for (int b = 0; b < p.bidders.size(); ++b) {
                const bool winner = p.bidders.at(b) == p.winner;
                cadpro.append({p.numlic, number, p.bidders.at(b), survey, winner ? u"1"_s : u"0"_s, item.quantity, p.bid(i, b), product.code, ficha,
                               orEmpty(product.element), orEmpty(product.desdobro), account, cc ? QVariant(cc->code) : QVariant()});
            }
        }
    }
    c.insert(u"CADLIC"_s,
             {u"NUMLIC"_s, u"NUMPRO"_s, u"LICIT"_s, u"DATAE"_s, u"DTENV"_s, u"DTPUB"_s, u"DTHOM"_s, u"DTADJ"_s, u"DTENC"_s, u"COMP"_s,
              u"DISCR"_s, u"DISCR7"_s, u"REGISTROPRECO"_s, u"VALOR"_s, u"TIPOPUBL"_s, u"CODCCUSTO"_s, u"DTENVIO_XRB"_s},
             cadlic);
    c.insert(u"LICITCOMISS"_s, {u"NUMLIC"_s, u"CODCOMISS"_s}, licitcomiss);
    c.insert(u"CADORC"_s, {u"NUMORC"_s, u"NUMLIC"_s, u"ITEMLIC"_s}, cadorc);
    c.insert(u"ICADORC"_s, {u"NUMORC"_s, u"ITEM"_s, u"CADPRO"_s, u"QTD"_s, u"VALOR"_s, u"FICHA"_s}, icadorc);
    c.insert(u"CADPRO"_s,
             {u"NUMLIC"_s, u"ITEM"_s, u"CODIF"_s, u"NUMORC"_s, u"SUBEM"_s, u"QUAN1"_s, u"VAUN1"_s, u"CADPRO"_s, u"FICHA"_s, u"ELEMENTO"_s,
              u"DESDOBRO"_s, u"BALCO_XRB"_s, u"CODCCUSTO"_s},
             cadpro);
    c.insert(u"PROLIC"_s, {u"NUMLIC"_s, u"CODIF"_s}, prolic);
    c.insert(u"DOCUMENTOS_RTF"_s, {u"NUMLIC"_s, u"NUMERO"_s, u"TIPO"_s, u"DATADOC"_s}, documents);
}

void seedProcurement(SeedContext &c)
{
    seedRegisters(c);
    seedCommittees(c);
    seedProcurements(c);
}

// After the registers (150): the budget lines pay the items and the suppliers
// bid; before the commitments (200), the stock and the assets that read them.
const SeederRegistrar procurement(u"licitações"_s, 190, seedProcurement);

} // namespace
} // namespace xrbqj::demo
