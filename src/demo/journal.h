#pragma once

// The journal in the court's chart (CONDIA_XRB) as the seeders write it: every
// entry is balanced and its lines share the entry's number, date, kind,
// event and history. Accounts are the court's eleven-digit codes; a line on
// a bank or cash account names that account (CONTA), which puts it in the
// bank and cash book too.

#include "demo/seeder.h"

namespace xrbqj::demo {

// Kinds of entry (CONDIA_XRB.IE).
enum JournalKind {
    kAbertura = 1,       // opening balances
    kOrcamento = 2,      // the budget as approved
    kRotina = 10,        // the year's routine entries
    kInterferencia = 33, // transfers between the municipality's entities
};

// Accounts of the court's chart the seeders post to.
namespace conta {
inline const QString kCaixa = QStringLiteral("11111010101");
inline const QString kCreditosReceber = QStringLiteral("11211010100");
inline const QString kImobilizado = QStringLiteral("12311010100");
inline const QString kFornecedores = QStringLiteral("21311010100");
inline const QString kSuperavit = QStringLiteral("23711010100");
inline const QString kPessoal = QStringLiteral("31111010100");
inline const QString kEncargos = QStringLiteral("31211010100");
inline const QString kMaterial = QStringLiteral("33111010100");
inline const QString kServicos = QStringLiteral("33231010100");
inline const QString kTransfConcedida = QStringLiteral("35111010100");
inline const QString kTransfRecebida = QStringLiteral("45111010100");
inline const QString kPrevisaoReceita = QStringLiteral("52110010000");
inline const QString kDotacao = QStringLiteral("52211010000");
inline const QString kReceitaRealizar = QStringLiteral("62110010000");
inline const QString kCreditoDisponivel = QStringLiteral("62211010000");
inline const QString kEmpenhado = QStringLiteral("82221010000");
} // namespace conta

// The revenue account of a revenue code: "4" followed by the code's digits
// ("1112.02.00.00" gives 41112020000).
QString revenueAccount(const QString &code);

// Amounts in cents, so the two sides of an entry always agree.
qint64 cents(double value);
double money(qint64 cents);

struct JournalLine
{
    QString account;
    qint64 debit = 0;
    qint64 credit = 0;
    QString conta; // the bank or cash account moved, if any
};

// The year's journal, one for every seeder of a run (Journal::of). Entries
// are kept until the closing seeder writes them all in date order with their
// numbers: nothing is written twice.
class Journal
{
public:
    explicit Journal(SeedContext &c);
    static Journal &of(SeedContext &c);

    // One balanced entry; throws when debits and credits differ.
    void post(const QDate &date, int entity, int kind, const QString &event, const QString &history, const QList<JournalLine> &lines);
    // One debit and one credit of the same value.
    void transfer(const QDate &date, int entity, int kind, const QString &event, const QString &history, const QString &debitAccount,
                  const QString &creditAccount, qint64 value, const QString &debitConta = {}, const QString &creditConta = {});

    // What came into a bank or cash account minus what went out, per month
    // of the year (the opening balance apart, as month 0).
    QHash<int, qint64> movement(const QString &conta) const;

    // Writes the entries in date order (then in the order they were posted),
    // numbered from one after the journal's highest number.
    void write();

private:
    struct Entry
    {
        QDate date;
        int entity;
        int kind;
        int event;
        QString history;
        int firstLine;
        int lines;
    };
    struct Line
    {
        int account;
        int conta; // -1: none
        qint64 debit;
        qint64 credit;
    };
    int code(const QString &text);

    SeedContext &m_c;
    QList<Entry> m_entries;
    QList<Line> m_lines;
    QStringList m_codes; // accounts, bank accounts and events, each kept once
    QHash<QString, int> m_codeIndex;
};

} // namespace xrbqj::demo
