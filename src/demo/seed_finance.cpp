// Budget execution of the year: the opening balances, the commitments (with
// creditor, description, procurement and contract as the accounting system
// keeps them, bought from the winners of the demo's procurements and under
// their contracts, demo/procurements.h; the court's engineering columns on
// those of works; the advances numbered among them, demo/advances.h) and the
// revenue collected into each bank or cash account, with
// the journal entries in the court's chart that mirror them, so that the
// delivery's checks agree for every month (revenue and commitments against
// the journal, balanced opening, carried-over commitments classified).
//
// Every table is written with one bulk insert; keys and numbers are given in
// date order here, not by later updates.

#include "core/database.h"
#include "demo/advances.h"
#include "demo/journal.h"
#include "demo/municipality.h"
#include "demo/procurements.h"
#include "demo/seeder.h"

#include <QHash>
#include <QSqlQuery>

#include <algorithm>

namespace xrbqj::demo {
namespace {

using namespace Qt::Literals::StringLiterals;
namespace mun = municipality;

struct Account
{
    QString conta;
    int entity;
    QString court; // code in the court's chart
    QString balco;
    QDate opened;
};

QHash<QString, Account> accounts(SeedContext &c)
{
    QHash<QString, Account> out;
    QSqlQuery q = c.db().query(u"SELECT CONTA, EMPRESA, BALCO_XRB, BALCO, DTLAN FROM DESCON"_s);
    while (q.next()) {
        const Account a{q.value(0).toString().trimmed(), q.value(1).toInt(), q.value(2).toString().trimmed(), q.value(3).toString().trimmed(),
                        q.value(4).toDate()};
        out.insert(a.conta, a);
    }
    return out;
}

QString monthName(int month)
{
    static const QStringList names{u"JANEIRO"_s, u"FEVEREIRO"_s, u"MARÇO"_s, u"ABRIL"_s, u"MAIO"_s, u"JUNHO"_s,
                                   u"JULHO"_s, u"AGOSTO"_s, u"SETEMBRO"_s, u"OUTUBRO"_s, u"NOVEMBRO"_s, u"DEZEMBRO"_s};
    return names.at(month - 1);
}

// ---- opening balances: each bank and cash account opened before the year,
// what is to be received and paid, and the accumulated result that balances them.
void seedOpening(SeedContext &c, Journal &journal, const QHash<QString, Account> &all)
{
    const QDate first(c.year(), 1, 1);
    QList<Account> list = all.values();
    std::sort(list.begin(), list.end(), [](const Account &a, const Account &b) { return a.conta < b.conta; });
    for (int entity : {1, 2}) {
        QList<JournalLine> lines;
        qint64 assets = 0;
        for (const Account &a : list) {
            if (a.entity != entity || a.opened >= first || a.court.isEmpty())
                continue;
            const bool cash = a.balco.startsWith(u"3111"_s);
            const qint64 balance = cents(entity == 2 ? c.amount(40000, 120000)
                                         : cash      ? c.amount(2000, 15000)
                                                     : c.amount(150000, 900000));
            lines.append({a.court, balance, 0, a.conta});
            assets += balance;
        }
        if (entity == 1) {
            const qint64 receivable = cents(c.amount(100000, 400000));
            lines.append({conta::kCreditosReceber, receivable, 0, {}});
            assets += receivable;
        }
        const qint64 payable = cents(entity == 1 ? c.amount(150000, 350000) : c.amount(10000, 30000));
        lines.append({conta::kFornecedores, 0, payable, {}});
        lines.append({conta::kSuperavit, 0, assets - payable, {}});
        journal.post(first, entity, kAbertura, u"01.01"_s, u"SALDO DE ABERTURA DO EXERCÍCIO"_s, lines);
    }
}

// ---- commitments

struct Line
{
    int ficha;
    int entity;
    QString categoria, grupo, modalidade, elemento;
    QDate available; // lines created by a credit during the year
};

struct Commitment
{
    int ficha;
    int entity;
    QDate date;
    QString kind;
    qint64 value;
    QVariantList rest; // everything after PKEMP, NEMPG, FICHA, DATAE, TPEM, VADEM
    int annuls = -1;   // index of the commitment an annulment annuls
    int order = 0;     // generation order, for a stable sort
};

// What a commitment buys, by element: description, creditor and how it was bought.
class Purchases
{
public:
    explicit Purchases(SeedContext &c)
        : m_c(c), m_firms(mun::soundSuppliers(c.scale(), false)), m_people(mun::soundSuppliers(c.scale(), true))
    {
        // What was bought under a procurement: from its homologation on, or
        // from the signing of its contract.
        for (const Procurement &p : Procurements::of(c).list())
            if (p.comp == 3 && p.winner != 0 && !p.element.isEmpty())
                m_procurements[p.element].append(&p);
        for (QList<const Procurement *> &list : m_procurements)
            std::stable_sort(list.begin(), list.end(), [](const Procurement *a, const Procurement *b) { return availableOn(*a) < availableOn(*b); });
    }
    const QList<int> &firms() const { return m_firms; }

    // Creditor, description, procurement text, procurement number, contract, sub-element.
    QVariantList describe(const Line &l, const QDate &date, int k)
    {
        const int y = m_c.year();
        const QString month = monthName(date.month()) + u'/' + QString::number(y);
        const QString &e = l.elemento;
        if (e == u"11"_s)
            return {mun::payrollCreditor(m_c.scale(), l.entity), u"FOLHA DE PAGAMENTO DOS SERVIDORES - "_s + month, {}, {}, {}};
        if (e == u"13"_s)
            return {mun::socialSecurityCreditor(m_c.scale()), u"OBRIGAÇÕES PATRONAIS - INSS - "_s + month, {}, {}, {}};
        if (e == u"36"_s)
            return {pick(m_people), u"PRESTAÇÃO DE SERVIÇOS DE PESSOA FÍSICA - "_s + pickText({u"CONSULTORIA JURÍDICA"_s, u"APOIO ADMINISTRATIVO"_s,
                                                                                                 u"TRANSPORTE DE PACIENTES"_s}),
                    u"DISPENSA"_s, {}, {}};
        // Materials, services, works and equipment: from a procurement
        // homologated by then when there is one, else bought directly.
        const QList<const Procurement *> &ofElement = m_procurements[e];
        const auto open = std::upper_bound(ofElement.cbegin(), ofElement.cend(), date,
                                           [](const QDate &d, const Procurement *p) { return d < availableOn(*p); })
                        - ofElement.cbegin();
        if (open > 0 && (e == u"51"_s || k % 10 < 7)) {
            const Procurement &p = *ofElement.at(m_c.between(0, int(open) - 1));
            return {p.winner, p.object, p.modality, p.numlic, p.contract.isEmpty() ? QVariant() : QVariant(p.contract)};
        }
        static const QHash<QString, QStringList> direct{
            {u"30"_s, {u"AQUISIÇÃO DE MATERIAL DE EXPEDIENTE"_s, u"AQUISIÇÃO DE MATERIAL DE LIMPEZA"_s, u"AQUISIÇÃO DE PEÇAS PARA VEÍCULOS"_s}},
            {u"39"_s, {u"SERVIÇOS DE MANUTENÇÃO PREDIAL"_s, u"SERVIÇOS DE TELEFONIA E INTERNET"_s, u"PUBLICAÇÃO DE ATOS OFICIAIS"_s}},
            {u"51"_s, {u"PEQUENOS REPAROS EM PRÉDIOS PÚBLICOS"_s}},
            {u"52"_s, {u"AQUISIÇÃO DE EQUIPAMENTOS DE ESCRITÓRIO"_s}},
        };
        return {pick(m_firms), pickText(direct.value(e, {u"DESPESAS DIVERSAS"_s})), k % 5 ? u"DISPENSA"_s : u"INEXIGIBILIDADE"_s, {}, {}};
    }

private:
    static QDate availableOn(const Procurement &p) { return p.contract.isEmpty() ? p.homologated : p.signedOn; }
    int pick(const QList<int> &from) { return from.at(m_c.between(0, int(from.size()) - 1)); }
    QString pickText(const QStringList &from) { return from.at(m_c.between(0, int(from.size()) - 1)); }

    SeedContext &m_c;
    QHash<QString, QList<const Procurement *>> m_procurements; // per element, by the day they could be bought from
    QList<int> m_firms;
    QList<int> m_people;
};

QList<Line> expenditureLines(SeedContext &c)
{
    QHash<int, QDate> created;
    {
        QSqlQuery q = c.db().query(u"SELECT A.FICHA, MIN(A.DTLAN) FROM DESALD A INNER JOIN DESDIS B ON B.FICHA = A.FICHA "
                                   "WHERE B.DOTAC = 0 GROUP BY A.FICHA"_s);
        while (q.next())
            created.insert(q.value(0).toInt(), q.value(1).toDate());
    }
    QList<Line> out;
    QSqlQuery q = c.db().query(u"SELECT FICHA, EMPRESA, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DOTAC FROM DESDIS WHERE EXTRA = 'N' ORDER BY FICHA"_s);
    while (q.next()) {
        const int ficha = q.value(0).toInt();
        const bool budgeted = q.value(6).toDouble() > 0;
        if (!budgeted && !created.contains(ficha))
            continue; // never opened
        out.append({ficha, q.value(1).toInt(), q.value(2).toString(), q.value(3).toString(), q.value(4).toString(), q.value(5).toString(),
                    budgeted ? QDate(c.year(), 1, 1) : created.value(ficha)});
    }
    return out;
}

// The court's engineering type and work code the accounting system keeps on
// the commitments of works (1 work, 3 project) and, now and then, of
// engineering services (2).
QVariantList engineering(const Commitment &e, int nempg, int year)
{
    const QString &element = e.rest.at(6).toString();
    const QString code = u"%1%2"_s.arg(year).arg(nempg % 40 + 1, 4, 10, QLatin1Char('0'));
    if (e.kind == u"AN"_s)
        return {QVariant(), QVariant()};
    if (element == u"51"_s)
        return {nempg % 4 == 0 ? 3 : 1, u"OB"_s + code};
    if (element == u"39"_s && nempg % 9 == 0)
        return {2, u"SE"_s + code};
    return {QVariant(), QVariant()};
}

void seedCommitments(SeedContext &c, Journal &journal)
{
    const int y = c.year();
    const QList<Line> lines = expenditureLines(c);
    Purchases purchases(c);
    QList<Commitment> all;
    QHash<int, int> lastOfLine; // ficha -> index of its last commitment
    int k = 0;

    auto lineFor = [&](int entity, const QDate &date, const QStringList &elements = {}) -> const Line & {
        for (;;) {
            const Line &l = lines.at(c.between(0, int(lines.size()) - 1));
            if (l.entity == entity && l.available <= date && (elements.isEmpty() || elements.contains(l.elemento)))
                return l;
        }
    };
    auto commit = [&](const Line &l, const QDate &date, const QString &kind, qint64 value) {
        ++k;
        QVariantList desc = purchases.describe(l, date, k);
        // Bought without procurement within the legal limit; services of a
        // natural person are small.
        if (desc.at(2).toString() == u"DISPENSA"_s)
            value = qMin(value, cents(17600));
        if (l.elemento == u"36"_s)
            value = qMin(value, cents(8000));
        const QString desdobro = l.elemento == u"30"_s ? (k % 2 ? u"01"_s : u"09"_s) : u"00"_s;
        const QString detail = l.elemento == u"30"_s && k % 3 ? u"07"_s : u"00"_s;
        QVariant history = desc.at(1);
        if (k % 97 == 0)
            history = QVariant(); // no description: EMPENHO logs it
        const QVariant licit = desc.at(2).toString().isEmpty() ? QVariant() : desc.at(2);
        const QVariant numlic = desc.at(3).toString().isEmpty() ? QVariant() : desc.at(3);
        all.append({l.ficha, l.entity, date, kind, value,
                    {QVariant(), QVariant(), QVariant(), l.categoria, l.grupo, l.modalidade, l.elemento, desdobro,
                     l.categoria + l.grupo + l.modalidade + l.elemento + desdobro + u"0"_s + detail, desc.at(0), history, licit, numlic,
                     desc.at(4), QVariant()},
                    -1, k});
        lastOfLine.insert(l.ficha, int(all.size()) - 1);
    };
    auto annul = [&](const Line &l, const QDate &date) {
        const int target = lastOfLine.value(l.ficha, -1);
        if (target < 0 || all.at(target).kind == u"AN"_s || all.at(target).date > date)
            return;
        ++k;
        const Commitment &t = all.at(target);
        const qint64 value = -qMax<qint64>(100, t.value * c.between(10, 50) / 100);
        all.append({l.ficha, l.entity, date, u"AN"_s, value,
                    {QVariant(), QVariant(), QVariant(), l.categoria, l.grupo, l.modalidade, l.elemento, t.rest.at(7), t.rest.at(8), t.rest.at(9),
                     k % 41 == 0 ? QVariant() : QVariant(u"ANULAÇÃO PARCIAL DO EMPENHO"_s), QVariant(), QVariant(), QVariant(), QVariant()},
                    target, k});
    };

    // Global commitments of the payroll and its social security on the year's first working day.
    const QDate first = c.workingDay(QDate(y, 1, 1));
    const QStringList payroll{u"11"_s, u"13"_s};
    for (int i = 0; i < 10; ++i)
        commit(lineFor(1, first, payroll), first, u"GL"_s, cents(c.amount(50000, 400000)));
    for (int i = 0; i < 2; ++i)
        commit(lineFor(2, first, payroll), first, u"GL"_s, cents(c.amount(20000, 90000)));
    for (int month = 1; month <= 12; ++month) {
        for (int i = 0; i < 120 * c.scale(); ++i) {
            const QDate date = c.dayOf(month);
            const Line &l = lineFor(1, date);
            const int pick = c.between(1, 100);
            if (pick > 95)
                annul(l, date);
            else
                commit(l, date, pick <= 60 ? u"OR"_s : pick <= 80 ? u"ES"_s : u"GL"_s, cents(c.amount(150, 45000)));
        }
        for (int i = 0; i < 10 * c.scale(); ++i) {
            const QDate date = c.dayOf(month);
            commit(lineFor(2, date), date, u"OR"_s, cents(c.amount(100, 12000)));
        }
    }

    // Keys and numbers in date order (the order of posting within a day),
    // the advances (demo/advances.h) and their returns among them.
    struct Slot
    {
        QDate date;
        int commitment = -1; // index into all
        int advance = -1;    // index into the advances
        bool comingBack = false;
    };
    QList<Advance> &advances = Advances::of(c).list();
    QList<Slot> sequence;
    for (int i = 0; i < all.size(); ++i)
        sequence.append({all.at(i).date, i});
    for (int i = 0; i < advances.size(); ++i) {
        sequence.append({advances.at(i).date, -1, i});
        if (advances.at(i).comesBack())
            sequence.append({advances.at(i).rendered, -1, i, true});
    }
    std::stable_sort(sequence.begin(), sequence.end(), [](const Slot &a, const Slot &b) { return a.date < b.date; });
    // Last year's commitments still to be paid take the first keys and keep
    // last year's numbers and classification; their unit of origin is coded
    // as the unit table codes it ("01", organ, unit, "0").
    QList<QVariantList> rows;
    const int carried = 10;
    for (int n = 1; n <= carried; ++n) {
        rows.append({n, 1800 + n, 200 + n, QDate(y - 1, c.between(2, 12), c.between(1, 28)), u"OR"_s, money(cents(c.amount(500, 30000))),
                     u"0102%1"_s.arg(c.between(1, 2), 2, 10, QLatin1Char('0')) + u'0', u"3.3.90.30.00"_s, u"04.122.0001.2001"_s, u"3"_s, u"3"_s, u"90"_s, u"30"_s, u"00"_s,
                     u"33903000000"_s, purchases.firms().first(), u"RESTOS A PAGAR - AQUISIÇÃO DE MATERIAL DE CONSUMO"_s, u"DISPENSA"_s,
                     QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant()});
    }
    QList<int> keyOf(all.size());
    for (int n = 0; n < sequence.size(); ++n) {
        const Slot &slot = sequence.at(n);
        if (slot.commitment >= 0) {
            keyOf[slot.commitment] = carried + n + 1;
        } else if (slot.comingBack) {
            advances[slot.advance].returnPkemp = carried + n + 1;
            advances[slot.advance].returnNempg = n + 1;
        } else {
            advances[slot.advance].pkemp = carried + n + 1;
            advances[slot.advance].nempg = n + 1;
        }
    }
    for (int n = 0; n < sequence.size(); ++n) {
        if (sequence.at(n).commitment < 0)
            continue; // the advance seeder writes the advances
        const int index = sequence.at(n).commitment;
        const Commitment &e = all.at(index);
        QVariantList row{keyOf.at(index), n + 1, e.ficha, e.date, e.kind, money(e.value)};
        row += e.rest;
        row << (e.annuls >= 0 ? QVariant(keyOf.at(e.annuls)) : QVariant());
        row += engineering(e, n + 1, y);
        rows.append(row);
        const QString number = u"%1/%2"_s.arg(n + 1, 6, 10, QLatin1Char('0')).arg(y);
        // An annulment is posted as a negative commitment, as the delivery's check expects.
        journal.transfer(e.date, e.entity, kRotina, e.kind == u"AN"_s ? u"20.02"_s : u"20.01"_s,
                         (e.kind == u"AN"_s ? u"ANULAÇÃO DO EMPENHO N.º "_s : u"EMPENHO N.º "_s) + number, conta::kCreditoDisponivel,
                         conta::kEmpenhado, e.value);
    }
    c.insert(u"DESPES"_s,
             {u"PKEMP"_s, u"NEMPG"_s, u"FICHA"_s, u"DATAE"_s, u"TPEM"_s, u"VADEM"_s, u"CODLO_ANT"_s, u"CATEC_ANT"_s, u"CFPRO_ANT"_s,
              u"CATEGORIA"_s, u"GRUPO"_s, u"MODALIDADE"_s, u"ELEMENTO"_s, u"DESDOBRO"_s, u"BALCO_XRB"_s, u"CODIF"_s, u"PRODU"_s, u"LICIT"_s,
              u"NUMLIC"_s, u"CONTRATO"_s, u"CONVENIO"_s, u"PKEMPA"_s, u"XRBQJ_TIPOENG"_s, u"XRBQJ_CODGOBRAS"_s},
             rows);
    // The keys were given here: the database's own numbering goes on after them.
    c.db().scalar(u"SELECT GEN_ID(GEN_DESPES_PKEMP, CAST(? AS BIGINT) - GEN_ID(GEN_DESPES_PKEMP, 0)) FROM RDB$DATABASE"_s, {carried + int(sequence.size())});
}

// ---- revenue collected

void seedRevenue(SeedContext &c, Journal &journal, const QHash<QString, Account> &all)
{
    struct RevenueLine
    {
        int ficha;
        int entity;
        bool budget;
        QString code;
        QString account; // extra-budgetary lines: their account in the court's chart
    };
    QHash<int, RevenueLine> lines;
    {
        QSqlQuery q = c.db().query(u"SELECT FICHA, EMPRESA, EXTRA, CODRE, BALCO_XRB FROM RECDIS"_s);
        while (q.next())
            lines.insert(q.value(0).toInt(), {q.value(0).toInt(), q.value(1).toInt(), q.value(2).toString() == u"N"_s,
                                              q.value(3).toString().trimmed(), q.value(4).toString().trimmed()});
    }
    // Where each line's money goes: the cash takes one line in four, the
    // interest goes to the investment account, the rest to the collecting
    // account (or the current account); the câmara has one account.
    auto accountOf = [&](const RevenueLine &l) {
        if (l.entity == 2)
            return mun::kContaCamara;
        if (l.code.startsWith(u"1325"_s))
            return mun::kContaAplicacao;
        if (l.ficha % 4 == 0)
            return mun::kCaixa;
        return l.ficha % 3 == 0 ? mun::kContaMovimento : mun::kContaArrecadacao;
    };

    QList<QVariantList> collections;
    auto collect = [&](int ficha, const QDate &date, qint64 value) {
        const RevenueLine &l = lines[ficha];
        const QString conta = l.budget ? accountOf(l) : mun::kContaMovimento;
        const QString court = all.value(conta).court;
        collections.append({ficha, date, money(value), conta});
        if (!l.budget)
            journal.transfer(date, l.entity, kRotina, u"60.01"_s, u"RECEITA EXTRAORÇAMENTÁRIA - CONSIGNAÇÕES"_s, court, l.account, value, conta);
        else if (value >= 0)
            journal.transfer(date, l.entity, kRotina, u"50.01"_s, u"ARRECADAÇÃO DA RECEITA "_s + l.code, court, revenueAccount(l.code), value,
                             conta);
        else
            journal.transfer(date, l.entity, kRotina, u"50.02"_s, u"DEDUÇÃO DA RECEITA "_s + l.code, revenueAccount(l.code), court, -value, {},
                             conta);
    };
    for (int month = 1; month <= 12; ++month) {
        for (int i = 0; i < 250 * c.scale(); ++i)
            collect(c.between(1, 29), c.dayOf(month), cents(c.amount(20, 25000)));
        for (int i = 0; i < 4 * c.scale(); ++i)
            collect(30, c.dayOf(month), -cents(c.amount(5000, 60000)));
        for (int i = 0; i < 20 * c.scale(); ++i)
            collect(c.between(31, 35), c.dayOf(month), cents(c.amount(50, 3000)));
        for (int i = 0; i < 2 * c.scale(); ++i)
            collect(c.between(36, 37), c.dayOf(month), cents(c.amount(100, 2500)));
    }
    c.insert(u"RECEIT"_s, {u"FICHA"_s, u"DTLAN"_s, u"VAREC"_s, u"CONTA"_s}, collections);
}

void seedFinance(SeedContext &c)
{
    Journal &journal = Journal::of(c);
    const QHash<QString, Account> all = accounts(c);
    seedOpening(c, journal, all);
    seedCommitments(c, journal);
    seedRevenue(c, journal, all);
}

const SeederRegistrar finance(u"empenhos, receita e diário"_s, 200, seedFinance);

} // namespace
} // namespace xrbqj::demo
