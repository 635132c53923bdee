// Advances to servants (commitments 'AD' with the advance table: the
// servant's registration and the rendering of accounts), their returns
// ('DA'), the per diems entered in the module, and what happens to the
// commitments carried over from earlier years: processed or not, cancelled,
// liquidated, paid from cash or bank and now and then annulled, and the
// year-end inscription of the commitments still to be paid. Runs after the
// budget execution, which numbered the advances with the year's other
// commitments (demo/advances.h), and takes its lines, accounts and the
// commitments it details from the database. Some rows are wrong on purpose: an advance without
// registration, one without description, a per diem without registration, a
// carried-over commitment whose unit of origin was mistyped.

#include "core/database.h"
#include "demo/advances.h"
#include "demo/journal.h"
#include "demo/municipality.h"
#include "demo/seeder.h"

#include <QHash>
#include <QRandomGenerator>
#include <QSqlError>
#include <QSqlQuery>

#include <cmath>

namespace xrbqj::demo {
namespace {

using namespace Qt::Literals::StringLiterals;

// A generator of its own, so the other seeders' data stays as it was.
class Dice
{
public:
    explicit Dice(int year, quint32 salt = 7) : m_rng(quint32(year) * 15u + salt), m_year(year) {}
    int between(int low, int high) { return int(m_rng.bounded(low, high + 1)); }
    double amount(double low, double high)
    {
        return double(m_rng.bounded(qint64(std::llround(low * 100)), qint64(std::llround(high * 100)) + 1)) / 100.0;
    }
    // A working day of the month, from day `from` on.
    QDate dayOf(int month, int from = 2)
    {
        const QDate first(m_year, month, 1);
        for (int attempt = 0; attempt < 10; ++attempt) {
            const QDate d = first.addDays(between(from - 1, first.daysInMonth() - 1));
            if (d.dayOfWeek() <= 5)
                return d;
        }
        return first.addDays(from - 1);
    }

private:
    QRandomGenerator m_rng;
    int m_year;
};

int maxOf(SeedContext &c, const QString &sql)
{
    return c.db().scalar(sql).toInt();
}

// Budget lines of the year with organ and unit, per entity, and their
// economic classification (category, group, modality, element).
struct BudgetLines
{
    QHash<int, QList<int>> ofEntity;
    QHash<int, QVariantList> classification;
};

BudgetLines budgetLines(SeedContext &c)
{
    BudgetLines out;
    QSqlQuery q = c.db().query(u"SELECT FICHA, EMPRESA, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO FROM DESDIS WHERE EXTRA = 'N' "
                               "AND ORGAO IS NOT NULL ORDER BY FICHA"_s);
    while (q.next()) {
        out.ofEntity[q.value(1).toInt()] << q.value(0).toInt();
        out.classification.insert(q.value(0).toInt(), {q.value(2), q.value(3), q.value(4), q.value(5)});
    }
    return out;
}

const QStringList kServants{u"JOSÉ CARLOS MENDES"_s,  u"ANA PAULA RODRIGUES"_s, u"MÁRCIO ANTÔNIO LIMA"_s,   u"LUCIANA FERREIRA DIAS"_s,
                            u"PEDRO HENRIQUE ALVES"_s, u"RENATA SOUZA BARROS"_s, u"FRANCISCO DAS CHAGAS"_s, u"ELAINE CRISTINA MOURA"_s};

// A registration as the payroll writes it: number, dash, check digit.
QString registration(int servant)
{
    const int number = 1200 + servant * 37;
    return u"%1-%2"_s.arg(number).arg(number % 9);
}

struct Numbers
{
    int pkemp;
    int nempg;
};

// ---- advances and their returns, with the keys the budget execution gave
void seedAdvances(SeedContext &c)
{
    const int y = c.year();
    const BudgetLines budget = budgetLines(c);
    Journal &journal = Journal::of(c);
    QList<QVariantList> commitments;
    QList<QVariantList> advances;
    QList<QVariantList> liquidations;
    for (const Advance &a : Advances::of(c).list()) {
        // Advances carry their line's economic classification.
        const QVariantList classification = budget.classification.value(a.ficha) + QVariantList{u"00"_s};
        commitments.append(QVariantList{a.pkemp, QVariant(), a.nempg, a.ficha, a.date, u"AD"_s, a.value, a.creditor, a.purpose}
                           + classification);
        liquidations.append({a.pkemp, 1, a.date, a.value, a.liquidated});
        // The journal mirrors the advance commitments, as it does every commitment.
        journal.transfer(a.date, a.entity, kRotina, u"20.01"_s, u"EMPENHO DE ADIANTAMENTO N.º %1/%2"_s.arg(a.nempg, 6, 10, QLatin1Char('0')).arg(y),
                         conta::kCreditoDisponivel, conta::kEmpenhado, cents(a.value));
        advances.append({a.pkemp, a.withRegistration ? QVariant(registration(a.servant)) : QVariant(), a.kind,
                         a.rendered.isValid() ? QVariant(a.rendered) : QVariant(), a.rendered.isValid() ? QVariant(a.spent) : QVariant()});
        if (a.comesBack())
            commitments.append(QVariantList{a.returnPkemp, a.pkemp, a.returnNempg, a.ficha, a.rendered, u"DA"_s, a.spent - a.value, a.creditor,
                                            u"DEVOLUÇÃO DE SALDO DE ADIANTAMENTO"_s}
                               + classification);
    }
    c.insert(u"DESPES"_s,
             {u"PKEMP"_s, u"PKEMPA"_s, u"NEMPG"_s, u"FICHA"_s, u"DATAE"_s, u"TPEM"_s, u"VADEM"_s, u"CODIF"_s, u"PRODU"_s, u"CATEGORIA"_s,
              u"GRUPO"_s, u"MODALIDADE"_s, u"ELEMENTO"_s, u"DESDOBRO"_s},
             commitments);
    c.insert(u"DESPESAD"_s, {u"PKEMP"_s, u"MATRICULA"_s, u"TIPO"_s, u"DTPRESTACAO"_s, u"TOTALPRESTACAO"_s}, advances);
    c.insert(u"VIEWLIQ"_s, {u"PKEMP"_s, u"NUMSUB"_s, u"DATAE"_s, u"VADEM"_s, u"DTPAG"_s}, liquidations);
}

// ---- per diems: details of commitments of the month, entered in the module
void seedPerDiems(SeedContext &c, Dice &d)
{
    const int y = c.year();
    // A few ordinary commitments of each month stand for the per diems.
    struct Commitment
    {
        int nempg, ficha, entity;
        QDate date;
    };
    QHash<int, QList<Commitment>> byMonth;
    QSqlQuery q = c.db().query(u"SELECT A.NEMPG, A.FICHA, B.EMPRESA, A.DATAE FROM DESPES A INNER JOIN DESDIS B ON B.FICHA = A.FICHA "
                               "WHERE A.TPEM = 'OR' AND B.EXTRA = 'N' AND A.NEMPG IS NOT NULL AND A.DATAE BETWEEN ? AND ? "
                               "ORDER BY A.DATAE, A.NEMPG"_s,
                               {QDate(y, 1, 1), QDate(y, 12, 31)});
    // Per month two of the prefeitura's and one of the câmara's (more with the scale).
    QHash<int, int> taken; // month * 10 + entity -> count
    while (q.next()) {
        const int entity = q.value(2).toInt();
        const QDate date = q.value(3).toDate();
        int &count = taken[date.month() * 10 + entity];
        if (count >= (entity == 1 ? 2 : 1) * c.scale())
            continue;
        ++count;
        byMonth[date.month()].append({q.value(0).toInt(), q.value(1).toInt(), entity, date});
    }
    static const QStringList tipos{u"1 - DENTRO DO ESTADO"_s, u"3 - FORA DO ESTADO"_s, u"6 - DENTRO DO MUNICÍPIO"_s};
    static const QStringList naturezas{u"51 - CAPITAL COM PERNOITE"_s, u"52 - CAPITAL FEDERAL COM PERNOITE"_s,
                                       u"05 - OUTROS MUNICIPIOS SEM PERNOITE"_s, u"00 - DIÁRIA ÚNICA"_s};
    static const QStringList destinos{u"GOIÂNIA - GO"_s, u"BRASÍLIA - DF"_s, u"ZONA RURAL DO MUNICÍPIO"_s, u"ANÁPOLIS - GO"_s};
    static const QStringList objetivos{u"PARTICIPAÇÃO EM CURSO DE GESTÃO PÚBLICA NO TRIBUNAL DE CONTAS"_s,
                                       u"AUDIÊNCIA NO MINISTÉRIO DA SAÚDE PARA HABILITAÇÃO DE PROGRAMA"_s,
                                       u"FISCALIZAÇÃO DE OBRAS NAS ESTRADAS VICINAIS"_s, u"ENTREGA DE DOCUMENTOS NA SECRETARIA DE ESTADO DA EDUCAÇÃO"_s};
    static const double perDay[] = {180.0, 350.0, 60.0, 120.0};
    QList<QVariantList> rows;
    int k = 0;
    for (int month = 1; month <= 12; ++month) {
        for (const Commitment &e : byMonth.value(month)) {
            const int kind = k % 4; // destination, nature and rate go together
            const QDate departure = e.date.addDays(d.between(1, 6));
            const double days = kind == 2 ? 0.5 : double(d.between(1, 3)) + (kind == 3 ? 0.0 : 0.5);
            const QDate back = departure.addDays(int(std::ceil(days)) - (days < 1 ? 1 : 0));
            const QDate liquidated = qMin(back.addDays(d.between(1, 4)), QDate(y, 12, 31));
            const int servant = (k + 3) % kServants.size();
            // Once a year the registration was not typed.
            const bool noRegistration = month == 1 && k % 4 == 1;
            rows.append({0, e.entity, e.nempg, e.ficha, noRegistration ? QVariant() : QVariant(registration(servant)),
                         u"%1"_s.arg(101 + servant, 7, 10, QLatin1Char('0')), departure, back, perDay[kind] * days, days,
                         tipos.at(kind == 1 ? 1 : kind == 2 ? 2 : 0), naturezas.at(kind).left(30), e.date, destinos.at(kind),
                         objetivos.at(kind), e.date, kServants.at(servant), u"CG-%1"_s.arg(servant + 1, 3, 10, QLatin1Char('0')),
                         liquidated});
            ++k;
        }
    }
    c.insert(u"XRBQJ_DIARIA"_s,
             {u"CODIGO"_s, u"EMPRESA"_s, u"EMPENHO"_s, u"FICHA"_s, u"MATRICULA"_s, u"CARGO_CODIGO"_s, u"DATASAIDA"_s, u"DATARETORNO"_s,
              u"VALOR"_s, u"QUANTIDADE"_s, u"TIPODIARIA"_s, u"NATUREZADIARIA"_s, u"DATADOCUMENTODIARIA"_s, u"DESTINO"_s, u"OBJETIVO"_s,
              u"DATA_EMP"_s, u"BENEFICIARIO"_s, u"CFPESSUG_CODIGO"_s, u"DT_LIQUIDACAO"_s},
             rows);
}

// ---- commitments carried over from earlier years
struct Carried
{
    int pkemp, nempg, ficha, entity;
    QDate date;
    double value;
    QString codlo, catec, cfpro;
};

void seedCarriedOver(SeedContext &c, Dice &d, Numbers &n)
{
    const int y = c.year();
    // New carried-over lines: an older one of the prefeitura and the câmara's.
    int ficha = maxOf(c, u"SELECT COALESCE(MAX(FICHA), 0) FROM DESDIS"_s);
    const int older = ++ficha;
    const int camara = ++ficha;
    c.insert(u"DESDIS"_s, {u"FICHA"_s, u"EMPRESA"_s, u"BALCO"_s, u"EXTRA"_s, u"RPROC"_s},
             {{older, 1, u"321110000"_s, u"S"_s, municipality::carriedOverProcessed(older)},
              {camara, 2, u"321120000"_s, u"S"_s, municipality::carriedOverProcessed(camara)}});

    const QList<int> codif = municipality::soundSuppliers(c.scale(), false);
    QList<QVariantList> commitments;
    auto carry = [&](int line, int entity, const QDate &date, double value, const QString &codlo, const QString &catec, const QString &cfpro,
                     const QString &what) {
        commitments.append({++n.pkemp, ++n.nempg, line, date, u"RD"_s, value, codif.isEmpty() ? QVariant() : QVariant(codif.at(n.pkemp % codif.size())),
                            codlo, catec, cfpro, u"100"_s, what});
    };
    carry(older, 1, QDate(y - 2, 9, 14), 18750.00, u"0105010"_s, u"4.4.90.51.00"_s, u"15.451.0004.1001"_s, u"PAVIMENTAÇÃO DA RUA 7 - 2ª ETAPA"_s);
    carry(older, 1, QDate(y - 2, 11, 3), 4320.90, u"0103010"_s, u"3.3.90.30.07"_s, u"12.361.0002.2002"_s, u"GÊNEROS ALIMENTÍCIOS"_s);
    carry(camara, 2, QDate(y - 1, 12, 12), 2680.00, u"0101010"_s, u"3.3.90.39.00"_s, u"01.031.0005.2004"_s, u"SERVIÇOS GRÁFICOS"_s);
    carry(camara, 2, QDate(y - 1, 12, 20), 950.00, u"0101010"_s, u"3.3.90.30.00"_s, u"01.031.0005.2004"_s, u"MATERIAL DE EXPEDIENTE"_s);
    // The unit of origin was mistyped: its movements (January) log it.
    carry(older, 1, QDate(y - 2, 12, 18), 1240.00, u"0"_s, u"3.3.90.30.00"_s, u"04.122.0001.2001"_s, u"MATERIAL DE LIMPEZA"_s);
    c.insert(u"DESPES"_s,
             {u"PKEMP"_s, u"NEMPG"_s, u"FICHA"_s, u"DATAE"_s, u"TPEM"_s, u"VADEM"_s, u"CODIF"_s, u"CODLO_ANT"_s, u"CATEC_ANT"_s,
              u"CFPRO_ANT"_s, u"GRUPO_XRB"_s, u"PRODU"_s},
             commitments);

    QList<Carried> carried;
    QSqlQuery q = c.db().query(u"SELECT A.PKEMP, A.NEMPG, A.FICHA, B.EMPRESA, A.DATAE, A.VADEM, A.CODLO_ANT, A.CATEC_ANT, A.CFPRO_ANT "
                               "FROM DESPES A INNER JOIN DESDIS B ON B.FICHA = A.FICHA WHERE B.EXTRA = 'S' AND B.BALCO LIKE '3211%' "
                               "AND A.VADEM > 0 AND A.DATAE < ? AND A.PKEMP IS NOT NULL ORDER BY A.PKEMP"_s,
                               {QDate(y, 1, 1)});
    while (q.next())
        carried.append({q.value(0).toInt(), q.value(1).toInt(), q.value(2).toInt(), q.value(3).toInt(), q.value(4).toDate(),
                        q.value(5).toDouble(), q.value(6).toString(), q.value(7).toString(), q.value(8).toString()});
    if (carried.isEmpty())
        return;

    // The accounts each entity pays from: cash ('3111') and the others.
    QHash<int, QStringList> cash, bank;
    QSqlQuery a = c.db().query(u"SELECT CONTA, EMPRESA, BALCO FROM DESCON ORDER BY CONTA"_s);
    while (a.next())
        (a.value(2).toString().startsWith(u"3111"_s) ? cash : bank)[a.value(1).toInt()] << a.value(0).toString();

    QList<QVariantList> cancellations;
    QList<QVariantList> liquidations;
    QList<QVariantList> orders;
    QList<QVariantList> shares;
    QList<QVariantList> dessub;
    QList<QVariantList> subord;
    int order = maxOf(c, u"SELECT COALESCE(MAX(ORDPG), 0) FROM ORDPAG"_s);
    int share = maxOf(c, u"SELECT COALESCE(MAX(ID), 0) FROM RATEIO_PAGAMENTO"_s);
    for (int i = 0; i < carried.size(); ++i) {
        const Carried &e = carried.at(i);
        // Paid off over the year: liquidated in one month (two parts in
        // January, an estorno now and then), paid some days later.
        const int month = e.codlo.size() < 7 ? 1 : 1 + (i * 5) % 12;
        const QDate day = d.dayOf(month);
        double rest = e.value;
        if (i % 4 == 3) {
            // Part of it was cancelled first.
            const double cancelled = std::round(e.value * 20.0) / 100.0;
            cancellations.append({++n.pkemp, e.pkemp, ++n.nempg, e.ficha, day, u"AN"_s, -cancelled,
                                  u"CANCELAMENTO DE RESTOS A PAGAR POR INSUFICIÊNCIA DE OBJETO"_s, e.codlo, e.catec, e.cfpro});
            rest -= cancelled;
        }
        // Each liquidation is paid what it still holds after its estorno.
        int sub = 100;
        QList<QPair<int, double>> toPay; // liquidation, amount
        const double first = month == 1 ? std::round(rest * 60.0) / 100.0 : rest;
        liquidations.append({e.pkemp, ++sub, QVariant(), day, first, u"LIQUIDAÇÃO DE RESTOS A PAGAR"_s});
        toPay.append({sub, first});
        if (first < rest) {
            liquidations.append({e.pkemp, ++sub, QVariant(), day, rest - first, u"LIQUIDAÇÃO DE RESTOS A PAGAR"_s});
            toPay.append({sub, rest - first});
        }
        if (i % 5 == 2) {
            const double back = std::round(rest * 10.0) / 100.0;
            liquidations.append({e.pkemp, ++sub, toPay.first().first, day.addDays(2), -back, u"ESTORNO DE LIQUIDAÇÃO"_s});
            toPay.first().second -= back;
        }
        const QDate paidOn = qMin(day.addDays(d.between(3, 9)), QDate(y, 12, 31));
        const bool fromCash = i % 3 == 0 && !cash.value(e.entity).isEmpty();
        const QStringList &accounts = fromCash ? cash.value(e.entity) : bank.value(e.entity);
        const QVariant conta = accounts.isEmpty() ? QVariant() : QVariant(accounts.at(i % accounts.size()));
        auto pay = [&](const QDate &date, int liquidation, double value, int numsuba, const QString &what) {
            orders.append({++order, u"S"_s, date, what, value});
            shares.append({++share, order, e.entity, e.pkemp, ++sub, date, value, conta});
            dessub.append({e.pkemp, sub, numsuba > 0 ? QVariant(numsuba) : QVariant(), liquidation});
            subord.append({order, e.pkemp, sub});
            return sub;
        };
        for (int p = 0; p < toPay.size(); ++p) {
            const auto [liquidation, amount] = toPay.at(p);
            const int paid = pay(paidOn, liquidation, amount, 0, u"PAGAMENTO DE RESTOS A PAGAR"_s);
            // Now and then a payment is annulled and made again.
            if (p == 0 && i % 6 == 1) {
                const QDate annulled = qMin(paidOn.addDays(2), QDate(y, 12, 31));
                pay(annulled, liquidation, -amount, paid, u"ANULAÇÃO DE PAGAMENTO DE RESTOS A PAGAR"_s);
                pay(annulled, liquidation, amount, 0, u"PAGAMENTO DE RESTOS A PAGAR"_s);
            }
        }
    }
    c.insert(u"DESPES"_s,
             {u"PKEMP"_s, u"PKEMPA"_s, u"NEMPG"_s, u"FICHA"_s, u"DATAE"_s, u"TPEM"_s, u"VADEM"_s, u"PRODU"_s, u"CODLO_ANT"_s, u"CATEC_ANT"_s,
              u"CFPRO_ANT"_s},
             cancellations);
    c.insert(u"VIEWLIQ"_s, {u"PKEMP"_s, u"NUMSUB"_s, u"NUMSUBA"_s, u"DATAE"_s, u"VADEM"_s, u"PRODU"_s}, liquidations);
    c.insert(u"ORDPAG"_s, {u"ORDPG"_s, u"COMP"_s, u"DTPAG"_s, u"PRODU"_s, u"VALOR"_s}, orders);
    c.insert(u"RATEIO_PAGAMENTO"_s, {u"ID"_s, u"ORDPG"_s, u"EMPRESA"_s, u"PKEMP"_s, u"NUMSUB"_s, u"DTLAN"_s, u"VALOR"_s, u"CONTA"_s},
             shares);
    c.insert(u"DESSUB"_s, {u"PKEMP"_s, u"NUMSUB"_s, u"NUMSUBA"_s, u"NUMLIQ"_s}, dessub);
    c.insert(u"SUBORD"_s, {u"ORDPG"_s, u"PKEMP"_s, u"NUMSUB"_s}, subord);
}

// ---- year-end inscription of the commitments of December still to be paid
void seedYearEnd(SeedContext &c)
{
    const int y = c.year();
    QList<QVariantList> rows;
    QSqlQuery q = c.db().query(u"SELECT A.PKEMP, B.EMPRESA, A.VADEM, B.ORGAO, B.UNIDADE, B.FUNCAO, B.SUBFUNCAO, B.PROGRAMA, B.PROJATIV, "
                               "B.GRUPO_XRB FROM DESPES A INNER JOIN DESDIS B ON B.FICHA = A.FICHA WHERE B.EXTRA = 'N' "
                               "AND A.TPEM IN ('OR', 'GL', 'ES') AND A.VADEM > 0 AND A.PKEMP IS NOT NULL AND A.DATAE BETWEEN ? AND ? "
                               "ORDER BY A.PKEMP"_s,
                               {QDate(y, 12, 1), QDate(y, 12, 31)});
    while (q.next()) {
        const int pkemp = q.value(0).toInt();
        const double value = q.value(2).toDouble();
        // Liquidated but unpaid (processed), or not liquidated at all.
        const double processed = pkemp % 3 == 0 ? 0.0 : std::round(value * (pkemp % 2 ? 40.0 : 100.0)) / 100.0;
        const auto text = [&](int i) { return q.value(i).toString().trimmed(); };
        rows.append({pkemp, q.value(1), QDate(y, 12, 31), processed, value - processed, u"01"_s + text(3) + text(4) + u"0"_s, QVariant(),
                     text(5) + u'.' + text(6) + u'.' + text(7) + u'.' + text(8), QVariant(), q.value(9)});
    }
    c.insert(u"FRESPA"_s,
             {u"PKEMP"_s, u"EMPRESA"_s, u"DTINSC"_s, u"PROCESSADO"_s, u"NPROCESSADO"_s, u"CODLO"_s, u"CODLO_ANT"_s, u"CFPRO"_s, u"CFPRO_ANT"_s,
              u"GRUPO_XRB"_s},
             rows);
}

void seedAdvancesArea(SeedContext &c)
{
    Dice d(c.year());
    seedAdvances(c);
    Numbers n{maxOf(c, u"SELECT COALESCE(MAX(PKEMP), 0) FROM DESPES"_s), maxOf(c, u"SELECT COALESCE(MAX(NEMPG), 0) FROM DESPES"_s)};
    seedPerDiems(c, d);
    seedCarriedOver(c, d, n);
    // The keys were given here: the database's own numbering goes on after them.
    c.db().scalar(u"SELECT GEN_ID(GEN_DESPES_PKEMP, CAST(? AS BIGINT) - GEN_ID(GEN_DESPES_PKEMP, 0)) FROM RDB$DATABASE"_s, {n.pkemp});
    seedYearEnd(c);
}

} // namespace

// Each month two advances of the prefeitura per unit of scale (three in odd
// months, the câmara's among them); the first of a month is given early and
// rendered within it; accounts are rendered within about three weeks (the
// last ones of the year not yet) and part of some advances comes back.
Advances::Advances(SeedContext &c)
{
    static const QStringList purposes{u"ADIANTAMENTO PARA DESPESAS DE VIAGEM A GOIÂNIA"_s, u"ADIANTAMENTO PARA AQUISIÇÃO DE MATERIAL DE PRONTO PAGAMENTO"_s,
                                      u"ADIANTAMENTO PARA PEQUENOS REPAROS NA ESCOLA MUNICIPAL"_s, u"ADIANTAMENTO PARA COMBUSTÍVEL EM VIAGEM OFICIAL"_s,
                                      u"ADIANTAMENTO PARA DESPESAS COM CURSO DE CAPACITAÇÃO"_s};
    const int y = c.year();
    Dice d(y, 8);
    const QHash<int, QList<int>> lines = budgetLines(c).ofEntity;
    // The servants are registered as natural persons.
    const QList<int> creditors = municipality::soundSuppliers(c.scale(), true);
    if (creditors.isEmpty() || lines.value(1).isEmpty())
        return;
    int k = 0;
    for (int month = 1; month <= 12; ++month) {
        const int perMonth = 2 * c.scale() + (month % 2);
        for (int i = 0; i < perMonth; ++i, ++k) {
            Advance a;
            a.entity = i == 2 ? 2 : 1;
            const QList<int> &own = lines.value(a.entity).isEmpty() ? lines.value(1) : lines.value(a.entity);
            a.ficha = own.at(k % own.size());
            a.date = i == 0 ? QDate(y, month, d.between(2, 8)) : d.dayOf(month);
            a.value = double(d.between(2, 30)) * 50.0;
            a.servant = k % kServants.size();
            a.creditor = creditors.at(k % creditors.size());
            // Once a year the description and the registration were forgotten.
            a.purpose = month == 1 && i == 1 ? QVariant() : QVariant(purposes.at(k % purposes.size()));
            a.withRegistration = !(month == 3 && i == 0);
            a.kind = k % 3 == 0 ? u"D"_s : u"M"_s;
            a.liquidated = qMin(a.date.addDays(d.between(0, 3)), QDate(y, 12, 31));
            const QDate rendered = a.date.addDays(i == 0 ? d.between(10, 18) : d.between(10, 25));
            const double spent = k % 4 == 0 || (month == 1 && i == 0) ? a.value - double(d.between(1, 4)) * 25.0 : a.value;
            if (rendered.year() == y) {
                a.rendered = rendered;
                a.spent = spent;
            }
            m_list.append(a);
        }
    }
}

Advances &Advances::of(SeedContext &c)
{
    return c.shared<Advances>(u"advances"_s);
}

const SeederRegistrar advances(u"adiantamentos, diárias e restos a pagar"_s, 270, seedAdvancesArea);

} // namespace xrbqj::demo
