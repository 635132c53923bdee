// What the treasury, revenue and ledger layouts read: the bank and cash book
// (from the journal's bank entries plus the opening balances), transfers
// between accounts and between entities, the planned transfers, the bank
// reconciliation items, the account of each collection, the journal's entry
// numbers, events and history, and the nature of the chart's accounts. It
// runs after the seeders that create the accounts, the journal and the
// collections and only fills what they left empty.

#include "core/database.h"
#include "demo/seeder.h"

#include <QSqlQuery>

namespace xrbqj::demo {
namespace {

using namespace Qt::Literals::StringLiterals;

QStringList bankAccounts(SeedContext &c, int entity)
{
    QStringList out;
    QSqlQuery q = c.db().query(u"SELECT CONTA FROM DESCON WHERE EMPRESA = ? AND BALCO NOT LIKE '3111%' AND BANCO <> '' ORDER BY CONTA"_s,
                               {entity});
    while (q.next())
        out << q.value(0).toString();
    return out;
}

void seedTreasuryRevenue(SeedContext &c)
{
    Database &db = c.db();
    const int y = c.year();
    const QDate opening(y, 1, 1);

    // Journal: events, entry numbers and history where the journal has none.
    db.execute(u"UPDATE CONDIA_XRB SET EVENTO = CASE WHEN IE IN (0,1,2) THEN '01.01' WHEN IE = 34 THEN '34.01' ELSE '10.01' END "
               "WHERE EVENTO IS NULL"_s);
    db.execute(u"UPDATE CONDIA_XRB SET DISCRI = CASE WHEN IE IN (0,1,2) THEN 'SALDO DE ABERTURA' WHEN CONTA IS NOT NULL "
               "THEN 'MOVIMENTO BANCARIO CONTA ' || CONTA ELSE 'LANCAMENTO DE ROTINA' END WHERE DISCRI IS NULL"_s);
    db.execute(u"EXECUTE BLOCK AS DECLARE N INTEGER; DECLARE K CHAR(8) CHARACTER SET OCTETS; BEGIN "
               "N = (SELECT COALESCE(MAX(SEQUENCIA), 0) FROM CONDIA_XRB); "
               "FOR SELECT RDB$DB_KEY FROM CONDIA_XRB WHERE SEQUENCIA IS NULL ORDER BY DATAE, UG, BALCO INTO :K DO BEGIN "
               "N = N + 1; UPDATE CONDIA_XRB SET SEQUENCIA = :N WHERE RDB$DB_KEY = :K; END END"_s);

    // The chart holds every account the journal moves, with its nature.
    db.execute(u"INSERT INTO CONPLA_XRB (BALCO, TIPO) SELECT DISTINCT A.BALCO, 'A' FROM CONDIA_XRB A "
               "WHERE NOT EXISTS (SELECT 1 FROM CONPLA_XRB B WHERE B.BALCO = A.BALCO)"_s);
    db.execute(u"UPDATE CONPLA_XRB SET D_C = CASE WHEN SUBSTRING(BALCO FROM 1 FOR 1) IN ('1','3','5','7') THEN 'D' ELSE 'C' END "
               "WHERE D_C IS NULL"_s);

    // Collections: most into the first bank account of the line's entity,
    // one in four in cash.
    db.execute(u"UPDATE RECEIT A SET CONTA = COALESCE("
               "CASE WHEN MOD(A.FICHA, 4) = 0 THEN (SELECT FIRST 1 D.CONTA FROM DESCON D INNER JOIN RECDIS R ON R.EMPRESA = D.EMPRESA "
               "WHERE R.FICHA = A.FICHA AND D.BALCO LIKE '3111%' ORDER BY D.CONTA) END, "
               "(SELECT FIRST 1 D.CONTA FROM DESCON D INNER JOIN RECDIS R ON R.EMPRESA = D.EMPRESA "
               "WHERE R.FICHA = A.FICHA AND D.BALCO NOT LIKE '3111%' AND D.BANCO <> '' ORDER BY D.CONTA)) WHERE A.CONTA IS NULL"_s);

    // Bank and cash book: opening balances, then the journal's bank entries.
    if (db.scalar(u"SELECT COUNT(*) FROM ORDCAI"_s).toInt() == 0) {
        QList<QVariantList> book;
        QSqlQuery accounts = db.query(u"SELECT CONTA FROM DESCON WHERE DTLAN < ? ORDER BY CONTA"_s, {QDateTime(opening, QTime(0, 0))});
        while (accounts.next())
            book.append({accounts.value(0).toString(), opening, 0.0, c.amount(1000, 50000), u"SALDO ANTERIOR"_s});
        c.insert(u"ORDCAI"_s, {u"CONTA"_s, u"DTLAN"_s, u"DEBIT"_s, u"CREDI"_s, u"HISTO"_s}, book);
        db.execute(u"INSERT INTO ORDCAI (CONTA, DTLAN, DEBIT, CREDI, HISTO) SELECT CONTA, DATAE, CREDI, DEBIT, 'LANCAMENTO DO DIARIO' "
                   "FROM CONDIA_XRB WHERE CONTA IS NOT NULL AND EXTRACT(YEAR FROM DATAE) = ?"_s,
                   {y});
    }

    // Transfers between the prefeitura's bank accounts, two a month.
    const QStringList own = bankAccounts(c, 1);
    if (own.size() >= 2 && db.scalar(u"SELECT COUNT(*) FROM TRANSFERENCIA"_s).toInt() == 0) {
        QList<QVariantList> transfers;
        int n = 0;
        for (int month = 1; month <= 12; ++month) {
            for (int k = 0; k < 2; ++k) {
                const QString from = own.at(c.between(0, int(own.size()) - 1));
                QString to = own.at(c.between(0, int(own.size()) - 1));
                if (to == from)
                    to = own.at((own.indexOf(from) + 1) % own.size());
                transfers.append({++n, from, to, c.dayOf(month), c.amount(100, 15000)});
            }
        }
        c.insert(u"TRANSFERENCIA"_s, {u"NTRANSF"_s, u"CONTAORIGEM"_s, u"CONTADESTINO"_s, u"DTLAN"_s, u"VALOR"_s}, transfers);
    }

    // Between entities: the câmara's monthly share, a devolution in December.
    if (db.scalar(u"SELECT COUNT(*) FROM TRANSFENTIDADE"_s).toInt() == 0) {
        QList<QVariantList> shares;
        int n = 0;
        for (int month = 1; month <= 12; ++month)
            shares.append({++n, 1, 2, QDate(y, month, 20), 85000.0, u"DUODECIMO DA CAMARA MUNICIPAL %1/%2"_s.arg(month, 2, 10, QLatin1Char('0')).arg(y)});
        shares.append({++n, 2, 1, QDate(y, 12, 28), c.amount(1000, 9000), u"DEVOLUCAO DE SALDO DO DUODECIMO"_s});
        c.insert(u"TRANSFENTIDADE"_s,
                 {u"TRANSFENTIDADE"_s, u"ENTIDADEORIGEM"_s, u"ENTIDADEDESTINO"_s, u"DTLAN"_s, u"VALOR"_s, u"HISTO"_s}, shares);
    }
    if (db.scalar(u"SELECT COUNT(*) FROM CROTRAN"_s).toInt() == 0)
        c.insert(u"CROTRAN"_s, {u"EMPRESA"_s, u"STATUS"_s, u"TOTAL"_s}, {{2, u"À REPASSAR"_s, 1020000.0}, {1, u"RECEBIDO"_s, 8000.0}});

    // Reconciliation: each month's bank and book balances of every bank
    // account (superseded at the next month's end) and a few cheques still
    // open, cleared one or two months later.
    if (db.scalar(u"SELECT COUNT(*) FROM CONCILIACAO"_s).toInt() == 0) {
        QList<QVariantList> items;
        QStringList all = bankAccounts(c, 1) + bankAccounts(c, 2);
        for (const QString &conta : all) {
            for (int month = 0; month <= 12; ++month) {
                const QDate end = month == 0 ? QDate(y - 1, 12, 31) : QDate(y, month, 1).addMonths(1).addDays(-1);
                const QDate next = QDate(end.year(), end.month(), 1).addMonths(2).addDays(-1);
                const double bank = c.amount(5000, 90000);
                items.append({conta, end, u"0"_s, QVariant(), 0.0, 0.0, bank, u"SALDO DO EXTRATO"_s, next});
                items.append({conta, end, u"5"_s, QVariant(), 0.0, 0.0, bank - 350.0, u"SALDO CONTABIL"_s, next});
                if (month >= 1 && c.between(0, 2) == 0) {
                    const QDate day = c.dayOf(month);
                    items.append({conta, day, u"1"_s, QString::number(c.between(100000, 999999)), 0.0, 350.0, QVariant(),
                                  u"CHEQUE NAO COMPENSADO"_s, day.addMonths(c.between(1, 2))});
                }
            }
        }
        c.insert(u"CONCILIACAO"_s,
                 {u"CONTA"_s, u"DTLAN"_s, u"GRUPO"_s, u"CHEQN"_s, u"DEBIT"_s, u"CREDI"_s, u"SALDO"_s, u"NOME"_s, u"DTBAIXA"_s}, items);
    }
}

const SeederRegistrar treasuryRevenue(u"tesouraria, receita arrecadada e diário"_s, 850, seedTreasuryRevenue);

} // namespace
} // namespace xrbqj::demo
