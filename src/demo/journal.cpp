#include "demo/journal.h"

#include "core/database.h"
#include "core/errors.h"

#include <QSet>

#include <algorithm>
#include <QSqlQuery>

#include <cmath>

namespace xrbqj::demo {

using namespace Qt::Literals::StringLiterals;

namespace {

const QStringList kColumns{u"DATAE"_s, u"BALCO"_s, u"IE"_s, u"UG"_s, u"DEBIT"_s, u"CREDI"_s,
                           u"CONTA"_s, u"EVENTO"_s, u"SEQUENCIA"_s, u"DISCRI"_s};
constexpr int kBatch = 20000;

// Synthetic levels of an analytic code: the first 1, 2, 3, 4, 5, 7 and 9
// digits padded with zeros to eleven.
QStringList levelsOf(const QString &code)
{
    QStringList out;
    for (const int n : {1, 2, 3, 4, 5, 7, 9}) {
        const QString level = code.left(n) + QString(11 - n, QLatin1Char('0'));
        if (level != code)
            out << level;
    }
    return out;
}

// Nature of an account of the court's chart: debit for assets, expenses and
// the debit control classes, credit for the others; revenue deductions (49)
// are debit accounts inside the revenue class.
QString natureOf(const QString &code)
{
    if (code.startsWith(u"49"_s))
        return u"D"_s;
    return QStringLiteral("1357").contains(code.left(1)) ? u"D"_s : u"C"_s;
}

// After every seeder that posts to the journal: the entries are written in
// date order with their numbers, the chart gets every account the journal
// moves with its synthetic levels and nature, and the bank and cash book is
// the journal's lines on bank and cash accounts (opening balances included).
void closeJournal(SeedContext &c)
{
    Database &db = c.db();
    const int y = c.year();
    Journal::of(c).write();

    // The chart: analytic accounts the journal moves, then their levels.
    QSet<QString> chart;
    {
        QSqlQuery q = db.query(u"SELECT BALCO FROM CONPLA_XRB"_s);
        while (q.next())
            chart.insert(q.value(0).toString().trimmed());
    }
    QList<QVariantList> accounts;
    QSet<QString> analytic;
    {
        QSqlQuery q = db.query(u"SELECT DISTINCT BALCO FROM CONDIA_XRB"_s);
        while (q.next()) {
            const QString code = q.value(0).toString().trimmed();
            analytic.insert(code);
            if (!chart.contains(code)) {
                chart.insert(code);
                accounts.append({code, u"A"_s, natureOf(code)});
            }
        }
    }
    for (const QString &code : QSet<QString>(chart)) {
        if (code.size() != 11)
            continue;
        for (const QString &level : levelsOf(code)) {
            if (!chart.contains(level) && !analytic.contains(level)) {
                chart.insert(level);
                accounts.append({level, u"S"_s, natureOf(level)});
            }
        }
    }
    std::sort(accounts.begin(), accounts.end(), [](const QVariantList &a, const QVariantList &b) { return a.at(0).toString() < b.at(0).toString(); });
    c.insert(u"CONPLA_XRB"_s, {u"BALCO"_s, u"TIPO"_s, u"D_C"_s}, accounts);

    // The bank and cash book: what entered an account is a credit of the book.
    db.execute(u"INSERT INTO ORDCAI (CONTA, DTLAN, DEBIT, CREDI, HISTO) SELECT CONTA, DATAE, CREDI, DEBIT, SUBSTRING(DISCRI FROM 1 FOR 120) "
                   "FROM CONDIA_XRB WHERE CONTA IS NOT NULL AND DATAE BETWEEN ? AND ?"_s,
                   {QDate(y, 1, 1), QDate(y, 12, 31)});
}

// After every seeder that posts to the journal, before the annexes' balances
// (950) and the reconciliation (960) that read it.
const SeederRegistrar closing(u"numeração do diário, plano de contas e livro de caixa e bancos"_s, 940, closeJournal);

} // namespace

QString revenueAccount(const QString &code)
{
    QString digits = code;
    digits.remove(u'.');
    return (u"4"_s + digits + u"0000000000"_s).left(11);
}

qint64 cents(double value)
{
    return std::llround(value * 100.0);
}

double money(qint64 cents)
{
    return double(cents) / 100.0;
}

Journal::Journal(SeedContext &c) : m_c(c) {}

Journal &Journal::of(SeedContext &c)
{
    return c.shared<Journal>(u"CONDIA_XRB"_s);
}

int Journal::code(const QString &text)
{
    const auto it = m_codeIndex.constFind(text);
    if (it != m_codeIndex.constEnd())
        return *it;
    m_codes << text;
    return m_codeIndex.insert(text, int(m_codes.size()) - 1).value();
}

void Journal::post(const QDate &date, int entity, int kind, const QString &event, const QString &history,
                   const QList<JournalLine> &lines)
{
    qint64 debit = 0;
    qint64 credit = 0;
    for (const JournalLine &l : lines) {
        debit += l.debit;
        credit += l.credit;
    }
    if (debit != credit)
        throw Error(u"Lançamento desbalanceado no diário de demonstração: %1"_s.arg(history));
    m_entries.append({date, entity, kind, code(event), history.left(255), int(m_lines.size()), int(lines.size())});
    for (const JournalLine &l : lines)
        m_lines.append({code(l.account), l.conta.isEmpty() ? -1 : code(l.conta), l.debit, l.credit});
}

void Journal::transfer(const QDate &date, int entity, int kind, const QString &event, const QString &history,
                       const QString &debitAccount, const QString &creditAccount, qint64 value, const QString &debitConta,
                       const QString &creditConta)
{
    post(date, entity, kind, event, history,
         {{debitAccount, value, 0, debitConta}, {creditAccount, 0, value, creditConta}});
}

QHash<int, qint64> Journal::movement(const QString &conta) const
{
    QHash<int, qint64> out;
    const int wanted = m_codeIndex.value(conta, -2);
    for (const Entry &e : m_entries) {
        for (int i = e.firstLine; i < e.firstLine + e.lines; ++i) {
            const Line &l = m_lines.at(i);
            if (l.conta == wanted)
                out[e.kind == kAbertura ? 0 : e.date.month()] += l.debit - l.credit;
        }
    }
    return out;
}

void Journal::write()
{
    QList<int> order(m_entries.size());
    for (int i = 0; i < order.size(); ++i)
        order[i] = i;
    std::stable_sort(order.begin(), order.end(), [this](int a, int b) { return m_entries.at(a).date < m_entries.at(b).date; });
    int number = m_c.db().scalar(u"SELECT COALESCE(MAX(SEQUENCIA), 0) FROM CONDIA_XRB"_s).toInt();
    QList<QVariantList> rows;
    for (const int i : order) {
        const Entry &e = m_entries.at(i);
        ++number;
        for (int n = e.firstLine; n < e.firstLine + e.lines; ++n) {
            const Line &l = m_lines.at(n);
            rows.append({e.date, m_codes.at(l.account), e.kind, e.entity, money(l.debit), money(l.credit),
                         l.conta < 0 ? QVariant() : QVariant(m_codes.at(l.conta)), m_codes.at(e.event), number, e.history});
        }
        if (rows.size() >= kBatch) {
            m_c.insert(u"CONDIA_XRB"_s, kColumns, rows);
            rows.clear();
        }
    }
    m_c.insert(u"CONDIA_XRB"_s, kColumns, rows);
    m_entries.clear();
    m_lines.clear();
}

} // namespace xrbqj::demo
