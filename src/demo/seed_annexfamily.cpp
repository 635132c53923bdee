// What the monthly annexes read and no other seeder writes: the transfers
// between entities as the accounting system keeps them (a commitment of the
// giving entity and a revenue entry of the receiving one, on extra-budgetary
// sheets of 3237), the account of the extra-budgetary revenue sheets, the
// date and reason of the contract amendments, the agreements' names and the
// money that moved under one in January, the bank accounts' names and the
// bank balance each reconciliation matched. Where January would still print
// an empty annex (no agreement, amendment or procurement of the month), one
// is added. It runs last, reads what the others wrote and only fills what is
// missing; nothing here is posted to the journal (extra-budgetary entries and
// links between existing rows do not move it).

#include "core/database.h"
#include "demo/seeder.h"

#include <QDateTime>
#include <QHash>
#include <QSqlQuery>
#include <QSqlRecord>

#include <cmath>

namespace xrbqj::demo {
namespace {

using namespace Qt::Literals::StringLiterals;

int count(SeedContext &c, const QString &sql, const QVariantList &values = {})
{
    return c.db().scalar(sql, values).toInt();
}

QDate january(SeedContext &c, int day)
{
    return c.workingDay(QDate(c.year(), 1, day));
}

// The chart's title of an account, added when the chart lacks it.
void ensureAccount(SeedContext &c, const QString &balco, const QString &title, const QString &nature)
{
    if (count(c, u"SELECT COUNT(*) FROM CONPLA WHERE BALCO = ?"_s, {balco}) == 0)
        c.insert(u"CONPLA"_s, {u"BALCO"_s, u"TITCO"_s, u"D_C"_s}, {{balco, title, nature}});
}

// Transfers between entities: the giving entity commits the amount on its
// extra-budgetary sheet of transfers granted, to the receiving entity as
// creditor; the receiving one records it on its sheet of transfers received,
// naming the transfer.
void seedTransfers(SeedContext &c)
{
    const QString granted = u"323710000"_s, received = u"323720000"_s;
    if (count(c, u"SELECT COUNT(*) FROM DESDIS WHERE EXTRA = 'S' AND BALCO STARTING WITH '3237'"_s) > 0)
        return;
    const QList<QVariantList> transfers = c.rows(u"SELECT TRANSFENTIDADE, ENTIDADEORIGEM, ENTIDADEDESTINO, DTLAN, VALOR, HISTO "
                                                  "FROM TRANSFENTIDADE WHERE EXTRACT(YEAR FROM DTLAN) = ? AND VALOR > 0 "
                                                  "ORDER BY DTLAN, TRANSFENTIDADE"_s,
                                               {c.year()});
    if (transfers.isEmpty())
        return;
    ensureAccount(c, granted, u"TRANSFERÊNCIAS FINANCEIRAS CONCEDIDAS - REPASSE A OUTRA ENTIDADE"_s, u"D"_s);
    ensureAccount(c, received, u"TRANSFERÊNCIAS FINANCEIRAS RECEBIDAS - REPASSE DE OUTRA ENTIDADE"_s, u"C"_s);

    // The receiving entity as creditor: one of that name, else one with its
    // tax id, else a new one.
    QHash<int, QVariant> creditorOf;
    QList<QVariantList> newCreditors;
    int codif = c.nextKey(u"DESFOR"_s, u"CODIF"_s);
    for (const QVariantList &e : c.rows(u"SELECT T.EMPRESA, T.NOME, T.CGC, "
                                         "(SELECT FIRST 1 F.CODIF FROM DESFOR F WHERE F.NOME = T.NOME ORDER BY F.CODIF), "
                                         "(SELECT FIRST 1 F.CODIF FROM DESFOR F WHERE F.INSMF = T.CGC ORDER BY F.CODIF) FROM TABEMPRESA T"_s)) {
        QVariant creditor = !e.at(3).isNull() ? e.at(3) : e.at(4);
        if (creditor.isNull()) {
            creditor = codif++;
            newCreditors.append({creditor, e.at(2), u"01"_s, u"ADMINISTRAÇÃO PÚBLICA"_s, u"BRASILEIRA"_s, e.at(1),
                                 QDate(c.year() - 5, 1, 2)});
        }
        creditorOf.insert(e.at(0).toInt(), creditor);
    }
    c.insert(u"DESFOR"_s, {u"CODIF"_s, u"INSMF"_s, u"CODTIP"_s, u"TIPO_EMPRESA"_s, u"NACIONALIDADE"_s, u"NOME"_s, u"DTCAD"_s}, newCreditors);

    // A sheet per entity and direction; the receiving entity's first bank account.
    QHash<int, int> grantSheet, receiptSheet;
    QList<QVariantList> expenditureSheets, revenueSheets;
    int nextExpenditure = c.nextKey(u"DESDIS"_s, u"FICHA"_s), nextRevenue = c.nextKey(u"RECDIS"_s, u"FICHA"_s);
    QHash<int, QVariant> bankOf;
    for (const QVariantList &a : c.rows(u"SELECT EMPRESA, MIN(CONTA) FROM DESCON WHERE BALCO NOT LIKE '3111%' AND BALCO NOT LIKE '3114%' "
                                         "AND DATA_ENCERRA IS NULL GROUP BY EMPRESA"_s))
        bankOf.insert(a.at(0).toInt(), a.at(1));

    int pkemp = c.nextKey(u"DESPES"_s, u"PKEMP"_s);
    int nempg = c.db().scalar(u"SELECT COALESCE(MAX(NEMPG), 0) FROM DESPES WHERE EXTRACT(YEAR FROM DATAE) = ?"_s, {c.year()}).toInt() + 1;
    QList<QVariantList> commitments, receipts;
    for (const QVariantList &t : transfers) {
        const int from = t.at(1).toInt(), to = t.at(2).toInt();
        if (!grantSheet.contains(from)) {
            grantSheet.insert(from, nextExpenditure);
            expenditureSheets.append({nextExpenditure++, from, granted, u"S"_s});
        }
        if (!receiptSheet.contains(to)) {
            receiptSheet.insert(to, nextRevenue);
            revenueSheets.append({nextRevenue++, to, received, u"S"_s});
        }
        const QString history = t.at(5).toString().trimmed();
        commitments.append({pkemp++, grantSheet.value(from), t.at(3), u"OR"_s, t.at(4), nempg++, creditorOf.value(to),
                            history.isEmpty() ? u"REPASSE FINANCEIRO"_s : history});
        receipts.append({receiptSheet.value(to), t.at(3), t.at(4), t.at(0), bankOf.value(to)});
    }
    c.insert(u"DESDIS"_s, {u"FICHA"_s, u"EMPRESA"_s, u"BALCO"_s, u"EXTRA"_s}, expenditureSheets);
    c.insert(u"RECDIS"_s, {u"FICHA"_s, u"EMPRESA"_s, u"BALCO"_s, u"EXTRA"_s}, revenueSheets);
    c.insert(u"DESPES"_s, {u"PKEMP"_s, u"FICHA"_s, u"DATAE"_s, u"TPEM"_s, u"VADEM"_s, u"NEMPG"_s, u"CODIF"_s, u"PRODU"_s}, commitments);
    // The keys were given here: the database's own numbering goes on after them.
    c.db().scalar(u"SELECT GEN_ID(GEN_DESPES_PKEMP, CAST(? AS BIGINT) - GEN_ID(GEN_DESPES_PKEMP, 0)) FROM RDB$DATABASE"_s, {pkemp - 1});
    c.insert(u"RECEIT"_s, {u"FICHA"_s, u"DTLAN"_s, u"VAREC"_s, u"TRANSFENTIDADE"_s, u"CONTA"_s}, receipts);
}

// The extra-budgetary revenue sheets post to the account the court's chart
// gives them, which is the chart the monthly balances are kept in.
void seedExtraBudgetaryAccounts(SeedContext &c)
{
    c.db().execute(u"UPDATE RECDIS SET BALCO = BALCO_XRB WHERE EXTRA = 'S' AND BALCO IS NULL AND BALCO_XRB IS NOT NULL"_s);
}

// Contract amendments: a term that extends the contract is signed a fortnight
// before its end, one that only changes the value three months after the
// signature; January gets one when it has none.
void seedContractAmendments(SeedContext &c)
{
    const QDate yearEnd(c.year(), 12, 31);
    for (const QVariantList &a : c.rows(u"SELECT A.CONTRATO, A.TERMO, A.VALOR, A.DATAENCERRAMENTO, C.DTASSI, C.VIGENF "
                                         "FROM CONTRATOSADITAMENTO A INNER JOIN CONTRATOS C ON C.CODIGO = A.CONTRATO "
                                         "WHERE A.DTLAN IS NULL ORDER BY A.CONTRATO, A.TERMO"_s)) {
        const QDate signedOn = a.at(4).toDate(), end = a.at(5).toDate(), newEnd = a.at(3).toDate();
        if (!signedOn.isValid())
            continue;
        const bool extends = newEnd.isValid() && end.isValid() && newEnd > end;
        QDate day = extends ? end.addDays(-15) : signedOn.addDays(90);
        day = c.workingDay(qBound(signedOn.addDays(1), day, qMax(signedOn.addDays(1), yearEnd)));
        const bool value = a.at(2).toDouble() != 0;
        const QString reason = extends && value ? u"PRORROGAÇÃO DE PRAZO E ACRÉSCIMO DE VALOR"_s
                               : extends        ? u"PRORROGAÇÃO DE PRAZO DE VIGÊNCIA"_s
                                                : u"ACRÉSCIMO QUANTITATIVO DO OBJETO"_s;
        c.db().execute(u"UPDATE CONTRATOSADITAMENTO SET DTLAN = ?, DESCRICAO = ? WHERE CONTRATO = ? AND TERMO = ?"_s,
                       {day, reason + u", NOS TERMOS DO ART. 65 DA LEI 8.666/1993"_s, a.at(0), a.at(1)});
    }
    if (count(c, u"SELECT COUNT(*) FROM CONTRATOSADITAMENTO WHERE DTLAN BETWEEN ? AND ?"_s, {QDate(c.year(), 1, 1), QDate(c.year(), 1, 31)}) > 0)
        return;
    // A contract in force in January, preferably one the year's commitments
    // pay, and of those the one with fewest (the annex lists each).
    const QList<QVariantList> contract = c.rows(u"SELECT FIRST 1 C.CODIGO, C.VALCON, C.VIGENF, "
                                                 "(SELECT COUNT(*) FROM CONTRATOSADITAMENTO A WHERE A.CONTRATO = C.CODIGO) "
                                                 "FROM CONTRATOS C WHERE C.DTASSI < ? AND (C.VIGENF IS NULL OR C.VIGENF >= ?) AND C.VALCON > 0 "
                                                 "ORDER BY CASE WHEN EXISTS (SELECT 1 FROM DESPES D WHERE D.CONTRATO = C.CODIGO "
                                                 "AND D.DATAE >= ?) THEN 0 ELSE 1 END, "
                                                 "(SELECT COUNT(*) FROM DESPES D WHERE D.CONTRATO = C.CODIGO), C.DTASSI DESC, C.CODIGO"_s,
                                              {QDate(c.year(), 1, 20), QDate(c.year(), 1, 1), QDate(c.year(), 1, 1)});
    if (contract.isEmpty())
        return;
    const QVariantList &k = contract.first();
    const QString term = u"%1/%2"_s.arg(k.at(3).toInt() + 1, 4, 10, QLatin1Char('0')).arg(c.year() % 100, 2, 10, QLatin1Char('0'));
    c.insert(u"CONTRATOSADITAMENTO"_s, {u"CONTRATO"_s, u"TERMO"_s, u"VALOR"_s, u"DATAENCERRAMENTO"_s, u"DTLAN"_s, u"DESCRICAO"_s},
             {{k.at(0), term, roundCents(k.at(1).toDouble() * 0.1), k.at(2), january(c, 26),
               u"ACRÉSCIMO DE 10% NO VALOR DO CONTRATO PARA ATENDER À DEMANDA DO EXERCÍCIO, NOS TERMOS DO ART. 65 DA LEI 8.666/1993"_s}});
}

// The agreements' names (the area they serve, from their function), an
// agreement and an amendment of January when there is none, and a January
// commitment of the agreement when none moved money under one.
void seedAgreements(SeedContext &c)
{
    static const QHash<QString, QString> areas{{u"04"_s, u"ADMINISTRAÇÃO"_s}, {u"08"_s, u"ASSISTÊNCIA SOCIAL"_s}, {u"10"_s, u"SAÚDE"_s},
                                               {u"12"_s, u"EDUCAÇÃO"_s}, {u"13"_s, u"CULTURA"_s}, {u"15"_s, u"URBANISMO"_s},
                                               {u"17"_s, u"SANEAMENTO"_s}, {u"20"_s, u"AGRICULTURA"_s}, {u"26"_s, u"TRANSPORTE"_s},
                                               {u"27"_s, u"DESPORTO E LAZER"_s}};
    const QDate first(c.year(), 1, 1), last(c.year(), 1, 31);
    if (count(c, u"SELECT COUNT(*) FROM CADCONV WHERE DATA BETWEEN ? AND ?"_s, {first, last}) == 0) {
        const QVariant grantee = c.db().scalar(u"SELECT FIRST 1 CODIF FROM DESFOR WHERE CODTIP = '01' "
                                               "ORDER BY CASE WHEN NOME STARTING WITH 'ASSOCIA' THEN 0 ELSE 1 END, CODIF"_s);
        const QVariant account = c.db().scalar(u"SELECT FIRST 1 CONTA FROM DESCON WHERE EMPRESA = 1 AND BALCO NOT LIKE '3111%' ORDER BY CONTA"_s);
        c.insert(u"CADCONV"_s,
                 {u"CONVENIO"_s, u"EMPRESA"_s, u"NUMCONV"_s, u"ANO"_s, u"DATA"_s, u"DTVENC"_s, u"ESPECIF"_s, u"DTPUB"_s, u"VALOR"_s,
                  u"NUMPARCELA"_s, u"MODALIDADE"_s, u"TIPO"_s, u"TIPOPRES"_s, u"CONTA"_s, u"FUNCAO"_s, u"CODIF"_s, u"TIPOFAVOREC"_s,
                  u"PARTICFAVOR"_s, u"CODIF_CONC"_s, u"TIPOCONC"_s, u"PARTICCONC"_s},
                 {{c.nextKey(u"CADCONV"_s, u"CONVENIO"_s), 1, u"9"_s, c.year(), january(c, 15), QDate(c.year(), 12, 31),
                   u"APOIO AO TRANSPORTE DE ESTUDANTES DA ZONA RURAL"_s, january(c, 17), 24000.0, 12, u"1-COM REPASSE DE RECURSOS"_s,
                   u"4-CONCEDIDO"_s, u"01-PARCIAL"_s, account, u"12"_s, grantee, u"4-NÃO GOVERNAMENTAL"_s, 0.0, QVariant(),
                   u"3-MUNICIPAL"_s, 100.0}});
    }
    for (const QVariantList &a : c.rows(u"SELECT CONVENIO, FUNCAO, ESPECIF FROM CADCONV WHERE NOME IS NULL"_s)) {
        const QString area = areas.value(a.at(1).toString().trimmed(), a.at(2).toString().trimmed().left(100));
        c.db().execute(u"UPDATE CADCONV SET NOME = ? WHERE CONVENIO = ?"_s, {area, a.at(0)});
    }
    const QList<QVariantList> current = c.rows(u"SELECT FIRST 1 CONVENIO, CODIF, EMPRESA, DATA FROM CADCONV WHERE DATA <= ? "
                                                "AND (DTVENC IS NULL OR DTVENC >= ?) "
                                                "ORDER BY CASE WHEN TIPO LIKE '%CONCEDIDO%' THEN 0 ELSE 1 END, DATA DESC, CONVENIO"_s,
                                             {last, first});
    if (current.isEmpty())
        return;
    const QVariantList &agreement = current.first();
    if (count(c, u"SELECT COUNT(*) FROM CADCONVADITAMENTO WHERE DTLAN BETWEEN ? AND ?"_s, {first, last}) == 0) {
        const int terms = count(c, u"SELECT COUNT(*) FROM CADCONVADITAMENTO WHERE CONVENIO = ?"_s, {agreement.at(0)});
        c.insert(u"CADCONVADITAMENTO"_s, {u"CONVENIO"_s, u"TERMO"_s, u"DTLAN"_s, u"DATAENCERRAMENTO"_s, u"DESCRICAO"_s, u"VALOR"_s},
                 {{agreement.at(0), u"%1/%2"_s.arg(terms + 1, 5, 10, QLatin1Char('0')).arg(c.year()), january(c, 30),
                   QDate(c.year() + 1, 6, 30), u"PRORROGAÇÃO DE VIGÊNCIA PARA CONCLUSÃO DO OBJETO"_s, 0.0}});
    }
    const int moved = count(c, u"SELECT COUNT(*) FROM DESPES WHERE CONVENIO IS NOT NULL AND DATAE BETWEEN ? AND ?"_s, {first, last})
                      + count(c, u"SELECT COUNT(*) FROM RECEIT WHERE CONVENIO IS NOT NULL AND DTLAN BETWEEN ? AND ?"_s, {first, last});
    if (moved > 0)
        return;
    // A budget commitment of the agreement's entity, preferably to its
    // grantee, becomes the agreement's: the money it granted in January.
    const QVariant commitment = c.db().scalar(
        u"SELECT FIRST 1 A.PKEMP FROM DESPES A INNER JOIN DESDIS B ON B.FICHA = A.FICHA WHERE B.EXTRA = 'N' AND B.EMPRESA = ? "
        "AND A.TPEM = 'OR' AND A.VADEM > 0 AND A.CONVENIO IS NULL AND A.CONTRATO IS NULL AND A.DATAE BETWEEN ? AND ? "
        "ORDER BY CASE WHEN A.CODIF = ? THEN 0 ELSE 1 END, A.DATAE DESC, A.PKEMP"_s,
        {agreement.at(2), qMax(first, agreement.at(3).toDate()), last, agreement.at(1)});
    if (!commitment.isNull())
        c.db().execute(u"UPDATE DESPES SET CONVENIO = ? WHERE PKEMP = ?"_s, {agreement.at(0), commitment});
}

// A procurement opened and one homologated in January when the month has
// none: a price-letter procedure for cleaning material with two bidders.
void seedProcurement(SeedContext &c)
{
    const QDate first(c.year(), 1, 1), last(c.year(), 1, 31);
    const bool opened = count(c, u"SELECT COUNT(*) FROM CADLIC WHERE DATAE BETWEEN ? AND ?"_s, {first, QDateTime(last, QTime(23, 59))}) > 0;
    const bool homologated = count(c, u"SELECT COUNT(*) FROM CADLIC L WHERE L.DTADJ IS NOT NULL AND L.DTHOM BETWEEN ? AND ? "
                                      "AND EXISTS (SELECT 1 FROM CADPRO P WHERE P.NUMLIC = L.NUMLIC AND P.SUBEM = '1')"_s,
                                   {first, QDateTime(last, QTime(23, 59))})
                             > 0;
    if (opened && homologated)
        return;
    const QList<QVariantList> bidders = c.rows(u"SELECT FIRST 2 CODIF FROM DESFOR WHERE CODTIP = '01' AND INSMF IS NOT NULL ORDER BY CODIF"_s);
    QList<QVariantList> products = c.rows(u"SELECT FIRST 2 CADPRO FROM CADEST ORDER BY CADPRO"_s);
    if (products.isEmpty()) {
        products = {{u"900001"_s}, {u"900002"_s}};
        c.insert(u"CADEST"_s, {u"CADPRO"_s, u"TIPOPRO"_s, u"DISC1"_s},
                 {{products.at(0).at(0), u"M"_s, u"DETERGENTE LÍQUIDO NEUTRO - GALÃO DE 5 LITROS"_s},
                  {products.at(1).at(0), u"M"_s, u"DESINFETANTE DE USO GERAL - GALÃO DE 5 LITROS"_s}});
    }
    const QVariant sheet = c.db().scalar(u"SELECT FIRST 1 FICHA FROM DESDIS WHERE EXTRA = 'N' AND EMPRESA = 1 AND ELEMENTO = '30' ORDER BY FICHA"_s);
    if (bidders.size() < 2)
        return;
    int n = 1;
    QString number;
    do
        number = u"%1/%2"_s.arg(9000 + n++, 4, 10, QLatin1Char('0')).arg(c.year() % 100, 2, 10, QLatin1Char('0'));
    while (count(c, u"SELECT COUNT(*) FROM CADLIC WHERE NUMLIC = ?"_s, {number}) > 0);
    c.insert(u"CADLIC"_s,
             {u"NUMLIC"_s, u"NUMPRO"_s, u"LICIT"_s, u"DATAE"_s, u"DTPUB"_s, u"TIPOPUBL"_s, u"DISCR"_s, u"DISCR7"_s, u"REGISTROPRECO"_s,
              u"VALOR"_s, u"DTADJ"_s, u"DTHOM"_s},
             {{number, number, u"CONVITE"_s, QDateTime(january(c, 8), QTime(9, 0)), QDateTime(january(c, 9), QTime()),
               u"DIÁRIO OFICIAL DO MUNICÍPIO"_s, u"AQUISIÇÃO DE MATERIAL DE LIMPEZA PARA AS ESCOLAS MUNICIPAIS"_s, u"MENOR PRECO"_s, u"N"_s,
               7480.0, january(c, 29), QDateTime(january(c, 30), QTime())}});
    QList<QVariantList> bids;
    for (int item = 0; item < products.size(); ++item) {
        const double price = item == 0 ? 18.7 : 9.35;
        bids.append({number, item + 1, bidders.at(0).at(0), u"1"_s, 200.0, price, products.at(item).at(0), sheet});
        bids.append({number, item + 1, bidders.at(1).at(0), u"0"_s, 200.0, roundCents(price * 1.08), products.at(item).at(0), sheet});
    }
    c.insert(u"CADPRO"_s, {u"NUMLIC"_s, u"ITEM"_s, u"CODIF"_s, u"SUBEM"_s, u"QUAN1"_s, u"VAUN1"_s, u"CADPRO"_s, u"FICHA"_s}, bids);
}

// The bank accounts' names, and the bank balance each reconciliation's book
// balance (GRUPO 5) was matched with: the statement's balance of the same
// account and day (GRUPO 0).
void seedBankAccounts(SeedContext &c)
{
    for (const QVariantList &a : c.rows(u"SELECT CONTA, BALCO FROM DESCON WHERE NOME IS NULL ORDER BY CONTA"_s)) {
        const QString balco = a.at(1).toString().trimmed(), conta = a.at(0).toString().trimmed();
        const QString name = balco.startsWith(u"3111"_s)   ? u"CAIXA"_s
                             : balco.startsWith(u"3114"_s) ? u"APLICAÇÃO FINANCEIRA "_s + conta
                             : balco.startsWith(u"3113"_s) ? u"CONTA VINCULADA "_s + conta
                                                           : u"CONTA MOVIMENTO "_s + conta;
        c.db().execute(u"UPDATE DESCON SET NOME = ? WHERE CONTA = ?"_s, {name, a.at(0)});
    }
    c.db().execute(u"UPDATE CONCILIACAO A SET SALDOBANCO = (SELECT MAX(B.SALDO) FROM CONCILIACAO B WHERE B.CONTA = A.CONTA "
                   "AND B.DTLAN = A.DTLAN AND B.GRUPO = '0') WHERE A.GRUPO = '5' AND A.SALDOBANCO IS NULL"_s);
}

void seedAnnexFamily(SeedContext &c)
{
    seedTransfers(c);
    seedExtraBudgetaryAccounts(c);
    seedContractAmendments(c);
    seedAgreements(c);
    seedProcurement(c);
    seedBankAccounts(c);
}

// After the bank reconciliation (960), whose balances it completes.
const SeederRegistrar annexFamily(u"repasses, alterações, convênios e contas dos anexos"_s, 970, seedAnnexFamily);

} // namespace
} // namespace xrbqj::demo
