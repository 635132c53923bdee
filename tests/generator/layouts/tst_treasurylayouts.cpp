// Treasury, revenue and ledger layouts over their fixture municipality: rows
// written (after the formatter, in field order), rows logged, the conditions
// of each kind of delivery and the entity filter.

#include "layoutharness.h"

#include "generator/layoutregistry.h"

#include <QDir>
#include <QTest>

using namespace xrbqj;
using namespace xrbqj::test;
using namespace xrbqj::generator;

namespace {

QStringList levels(const QString &tail)
{
    QStringList out;
    // The four codes must be among those initTestCase writes to the court's revenue table, or the
    // layouts would not list these levels.
    for (const char *code : {"1.0.0.0.00.00.00", "1.1.0.0.00.00.00", "1.1.1.0.00.00.00", "1.1.1.2.00.00.00"})
        out << QString::fromLatin1(code) + tail;
    return out;
}

} // namespace

// Data-driven tests of the treasury, revenue and ledger exporters, all run against one harness and
// its fixture municipality.
class TstTreasuryLayouts : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    // Each row of layout_data is one exporter, delivery kind, month and entity, with the rows and
    // log texts expected; layout runs them one by one.
    void layout_data();
    void layout();
    // Checks that reconciliation numbering continues from the number stored in the run state
    // rather than starting at 1.
    void reconciliationNumbersOnFromTheLastDelivered();
    void ledgerMovementOfTheMonth();
    void ledgerMovementKeepsTheFirstEntity();
    void bankChecksNameWhereToFix();

private:
    // Created once in initTestCase and shared by every slot, so all slots read the same database
    // and the revenue codes written there.
    std::unique_ptr<LayoutHarness> h;
};

void TstTreasuryLayouts::initTestCase()
{
    // The harness must exist before the revenue table is written, because the target folder comes
    // from h->norvaFolder().
    h = std::make_unique<LayoutHarness>();
    // The court's revenue codes of these tests, deductions included.
    PacketTable receita({str(QStringLiteral("ESPRC_CODIGO"), 16), str(QStringLiteral("ESPRC_DESCRICAO"), 100)});
    for (const char *code : {"1.0.0.0.00.00.00", "1.1.0.0.00.00.00", "1.1.1.0.00.00.00", "1.1.1.2.00.00.00", "1.1.1.2.02.00.00",
                             "1.1.1.2.04.00.00", "9.0.0.0.00.00.00", "9.7.2.1.01.02.00"})
        receita.appendRow({QString::fromLatin1(code), QStringLiteral("RECEITA")});
    // The table goes under the exercise year's folder, so the revenue layouts that read it see
    // exactly these codes.
    writePacket(receita, h->norvaFolder() + QStringLiteral("XML XRB/%1/ESPECIFICACAO_RECEITA.XML").arg(LayoutHarness::kYear));
}

void TstTreasuryLayouts::layout_data()
{
    // The column order here must match the order of the << values in every newRow below.
    QTest::addColumn<QString>("exporter");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("mes");
    QTest::addColumn<QString>("entidade");
    // When false, layout compares sorted rows and only the log descriptions.
    QTest::addColumn<bool>("ordered"); // false: the query leaves ties in any order
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QStringList>("log");

    // Reused in several rows, either with a row-number prefix or with an account suffix.
    const QString notInNorva = QStringLiteral("Codigo do Banco não encontrado nas Tabela de Bancos do Norva");

    // Cash: the opening balance per entity, or the month's journal per cash account.
    QTest::newRow("MOVIMENTO_CAIXA C") << "MOVIMENTO_CAIXA" << "C" << "" << "1" << true << QStringList{row({"99", "0.00", "0.00", "80.00"})}
                                       << QStringList{};
    // Month 03 of entity 1 gives 5.00. Entity 2 in the next row gives 7.00 from its own entries,
    // which shows the entity filter at work.
    QTest::newRow("MOVIMENTO_CAIXA M 03") << "MOVIMENTO_CAIXA" << "M" << "03" << "1" << true
                                          << QStringList{row({"03", "5.00", "0.00", "5.00"})} << QStringList{};
    QTest::newRow("MOVIMENTO_CAIXA M 03 entidade 2") << "MOVIMENTO_CAIXA" << "M" << "03" << "2" << true
                                                     << QStringList{row({"03", "7.00", "0.00", "7.00"})} << QStringList{};

    // Bank movement: one row per bank account with entries (8008-8 has none,
    // cash is not a bank); the balance runs to the end of the month.
    QTest::newRow("MOVIMENTO_BANCO C")
        << "MOVIMENTO_BANCO" << "C" << "" << "1" << true
        << QStringList{row({"001", "0012", "1001-1", "3", "99", "0.00", "0.00", "1000.00"}),
                       row({"104", "", "5005-5", "3", "99", "0.00", "0.00", "0.00"}),
                       row({"104", "0450", "123456789012", "3", "99", "0.00", "0.00", "0.00"}),
                       row({"999", "0450", "2002-2", "3", "99", "0.00", "0.00", "500.00"})}
        << QStringList{"2: Codigo do Agência não pode ser vazio", "4: " + notInNorva};
    // The number before each message is the position of the faulty row among the written ones. Row
    // 2 has the empty agency and row 4 has bank 999. The log is the same as in the C delivery
    // because the same accounts are written in the same order.
    QTest::newRow("MOVIMENTO_BANCO M 03")
        << "MOVIMENTO_BANCO" << "M" << "03" << "1" << true
        << QStringList{row({"001", "0012", "1001-1", "3", "03", "200.00", "50.50", "1150.50"}),
                       row({"104", "", "5005-5", "3", "03", "1.00", "0.00", "-1.00"}),
                       row({"104", "0450", "123456789012", "3", "03", "0.00", "70.00", "70.00"}),
                       row({"999", "0450", "2002-2", "3", "03", "0.00", "0.00", "500.00"})}
        << QStringList{"2: Codigo do Agência não pode ser vazio", "4: " + notInNorva};
    // Entity 2 has a single account, with an empty bank code, so it logs the empty-bank message at
    // row 1.
    QTest::newRow("MOVIMENTO_BANCO M 03 entidade 2")
        << "MOVIMENTO_BANCO" << "M" << "03" << "2" << true << QStringList{row({"", "7777", "3003-3", "3", "03", "10.00", "0.00", "-10.00"})}
        << QStringList{"1: Codigo do Banco não pode ser vazio"};

    // Reconciliation at the start of the year: balances dated 01/01, the
    // earlier item with its own date; numbered from 1.
    QTest::newRow("CONCILIACAO_BANCARIA C")
        << "CONCILIACAO_BANCARIA" << "C" << "" << "1" << true
        << QStringList{row({"01/01/2012", "1", "1", N, N, "900.00", "SALDO BANCO", "001", "0012", "1001-1", "3"}),
                       row({"20/12/2011", "2", "3", "1", "777", "3.00", "TARIFA", "001", "0012", "1001-1", "3"}),
                       row({"01/01/2012", "3", "6", N, N, "880.00", "SALDO CONTABIL", "001", "0012", "1001-1", "3"})}
        << QStringList{};

    // Transfers between own bank accounts: parts summed, cash left out, the
    // origin account cut to ten characters.
    QTest::newRow("TRANSFERENCIA_BANCARIA M 03")
        << "TRANSFERENCIA_BANCARIA" << "M" << "03" << "1" << true
        << QStringList{row({"001", "0012", "1001-1", "3", "999", "0450", "2002-2", "3", "10/03/2012", "1", "120.00", "TRANSFERENCIA ENTRE CONTAS "}),
                       row({"104", "0450", "1234567890", "3", "104", "", "5005-5", "3", "12/03/2012", "2", "30.00", "TRANSFERENCIA ENTRE CONTAS "})}
        << QStringList{"1: " + notInNorva + " (Conta: 2002-2)", "2: Codigo do Agência não pode ser vazio  (Conta: 5005-5)"};
    // Entity 2's transfer goes into entity 1's account 1001-1. Only the origin's entity selects
    // the row.
    QTest::newRow("TRANSFERENCIA_BANCARIA M 03 entidade 2")
        << "TRANSFERENCIA_BANCARIA" << "M" << "03" << "2" << true
        << QStringList{row({"", "7777", "3003-3", "3", "001", "0012", "1001-1", "3", "15/03/2012", "4", "10.00", "TRANSFERENCIA ENTRE CONTAS "})}
        << QStringList{"1: Codigo do Banco não pode ser vazio (Conta: 3003-3)"};
    // In February only the transfer with sequence 5 falls in the month, and the log names the
    // faulty destination account.
    QTest::newRow("TRANSFERENCIA_BANCARIA M 02") << "TRANSFERENCIA_BANCARIA" << "M" << "02" << "1" << true
                                                 << QStringList{row({"001", "0012", "1001-1", "3", "999", "0450", "2002-2", "3",
                                                                     "10/02/2012", "5", "10.00", "TRANSFERENCIA ENTRE CONTAS "})}
                                                 << QStringList{"1: " + notInNorva + " (Conta: 2002-2)"};

    // Transfers between entities: granted (1) and received (2), the other
    // party's court code; without value or of another month they are left out.
    QTest::newRow("TRANSFERENCIA_FINANCEIRA_RLZD M 03")
        << "TRANSFERENCIA_FINANCEIRA_RLZD" << "M" << "03" << "1" << false
        << QStringList{row({"1", "05/03/2012", "0001002", "1", "DUODECIMO MARCO", "1000.00", "2012/03"}),
                       row({"1", "22/03/2012", "", "3", "APORTE AO FUNDO", "300.00", "2012/03"}),
                       row({"2", "20/03/2012", "0001002", "2", "DEVOLUCAO DE SALDO", "50.00", "2012/03"})}
        << QStringList{"Codigo da Entidade(XRB QJ) não foi encontrado (Entidade DWAX: 3)"};
    // Entity 2 sees the March transfers from the other side. Granted and received swap, and the
    // other party's code becomes entity 1's.
    QTest::newRow("TRANSFERENCIA_FINANCEIRA_RLZD M 03 entidade 2")
        << "TRANSFERENCIA_FINANCEIRA_RLZD" << "M" << "03" << "2" << true
        << QStringList{row({"1", "20/03/2012", "0001001", "2", "DEVOLUCAO DE SALDO", "50.00", "2012/03"}),
                       row({"2", "05/03/2012", "0001001", "1", "DUODECIMO MARCO", "1000.00", "2012/03"})}
        << QStringList{};
    // The query names the entity: "0" is no entity, not every entity.
    QTest::newRow("TRANSFERENCIA_FINANCEIRA_RLZD M 03 entidade 0")
        << "TRANSFERENCIA_FINANCEIRA_RLZD" << "M" << "03" << "0" << true << QStringList{} << QStringList{};
    // Kind O gives one row per kind of transfer with the yearly total. The second row logs nothing
    // even though its court code is empty.
    QTest::newRow("TRANSFERENCIA_FINANCEIRA_PRVST O")
        << "TRANSFERENCIA_FINANCEIRA_PRVST" << "O" << "" << "1" << false
        << QStringList{row({"1", "0001002", "12000.00"}), row({"2", "", "500.00"})} << QStringList{};

    // Revenue into banks at every level the court lists; deductions written
    // positive; line 5's code reads like line 1's at its own level and comes
    // first, so line 1's row of that code is skipped.
    QTest::newRow("RECEITA_ARRECADADA_BCO M 03")
        << "RECEITA_ARRECADADA_BCO" << "M" << "03" << "1" << true
        << levels(QStringLiteral("|02/03/2012|001|0012|1001-1|3|151.10"))
               + QStringList{row({"1.1.1.2.02.00.00", "02/03/2012", "001", "0012", "1001-1", "3", "1.00"}),
                             row({"9.0.0.0.00.00.00", "05/03/2012", "001", "0012", "1001-1", "3", "150.00"}),
                             row({"9.7.2.1.01.02.00", "05/03/2012", "001", "0012", "1001-1", "3", "150.00"})}
        << QStringList{};
    // Entity 2's revenue was collected at the account with an empty bank code. Unlike the bank
    // movement, nothing is logged for it.
    QTest::newRow("RECEITA_ARRECADADA_BCO M 03 entidade 2")
        << "RECEITA_ARRECADADA_BCO" << "M" << "03" << "2" << true
        << levels(QStringLiteral("|04/03/2012||7777|3003-3|3|70.00"))
               + QStringList{row({"1.1.1.2.04.00.00", "04/03/2012", "", "7777", "3003-3", "3", "70.00"})}
        << QStringList{};
    // April's only revenue gives its levels and its one sub-code row, dated 01/04.
    QTest::newRow("RECEITA_ARRECADADA_BCO M 04") << "RECEITA_ARRECADADA_BCO" << "M" << "04" << "1" << true
                                                 << levels(QStringLiteral("|01/04/2012|001|0012|1001-1|3|10.00"))
                                                        + QStringList{row({"1.1.1.2.02.00.00", "01/04/2012", "001", "0012", "1001-1", "3", "10.00"})}
                                                 << QStringList{};
    // Revenue in cash.
    QTest::newRow("RECEITA_ARRECADADA_OUTROS M 03")
        << "RECEITA_ARRECADADA_OUTROS" << "M" << "03" << "1" << true
        << levels(QStringLiteral("|15/03/2012|1|200.20"))
               + QStringList{row({"1.1.1.2.02.00.00", "15/03/2012", "1", "200.20"}), row({"9.0.0.0.00.00.00", "05/03/2012", "1", "20.00"}),
                             row({"9.7.2.1.01.02.00", "05/03/2012", "1", "20.00"})}
        << QStringList{};
    // Entity 2 has no cash revenue in March: no rows and no log.
    QTest::newRow("RECEITA_ARRECADADA_OUTROS M 03 entidade 2") << "RECEITA_ARRECADADA_OUTROS" << "M" << "03" << "2" << true << QStringList{}
                                                               << QStringList{};

    // Journal entries of the month in the chart, dated the month's last day.
    QTest::newRow("LANCAMENTO_CONTABIL_DIARIO M 03")
        << "LANCAMENTO_CONTABIL_DIARIO" << "M" << "03" << "1" << false
        << QStringList{row({"11111010101", "31/03/2012", "2", "10", "5.00", "0.00", "RECEITA EM CAIXA"}),
                       row({"21111010101", "31/03/2012", "2", "10", "0.00", "5.00", "RECEITA EM CAIXA"}),
                       row({"31112010101", "31/03/2012", "3", "11", "0.00", "12.50", "ENCERRAMENTO"}),
                       row({"21111010101", "31/03/2012", "3", "11", "12.50", "0.00", "ENCERRAMENTO"})}
        << QStringList{};
    // Entity 2's one entry of the month, under the same account as entity 1's cash entry.
    QTest::newRow("LANCAMENTO_CONTABIL_DIARIO M 03 entidade 2")
        << "LANCAMENTO_CONTABIL_DIARIO" << "M" << "03" << "2" << true
        << QStringList{row({"11111010101", "31/03/2012", "2", "12", "7.00", "0.00", "RECEITA DA CAMARA"})} << QStringList{};

    // Ledger movement of the opening entries (C) and of the budget events (O):
    // every level of classes 1 and 2.
    QStringList opening;
    // Class 1 opens on the debit side and class 2 on the credit side, each with 80.00.
    for (const QString &account : {QStringLiteral("1111101010"), QStringLiteral("2111101010")}) {
        const bool debit = account.startsWith(QLatin1Char('1'));
        const QString d = debit ? QStringLiteral("80.00") : QStringLiteral("0.00");
        const QString c = debit ? QStringLiteral("0.00") : QStringLiteral("80.00");
        for (const int n : {1, 2, 3, 4, 5, 7, 9, 11}) {
            // Appending '1' gives the full eleven-digit account. Its first n characters,
            // zero-padded to 11, give each level. For example, n=1 gives "10000000000", n=5 gives
            // "11111000000" and n=11 gives "11111010101". That is eight rows per account and 16 in
            // all.
            const QString code = (account + QLatin1Char('1')).left(n).leftJustified(11, QLatin1Char('0'));
            opening << row({code, "01/01/2012", "1", d, c, "0.00"});
        }
    }
    // The opening (C) and budget (O) deliveries expect the same sixteen rows.
    QTest::newRow("MOVIMENTO_CONTA_CONTABIL_XRBQJ C") << "MOVIMENTO_CONTA_CONTABIL_XRBQJ" << "C" << "" << "1" << false << opening
                                                      << QStringList{};
    QTest::newRow("MOVIMENTO_CONTA_CONTABIL_XRBQJ O") << "MOVIMENTO_CONTA_CONTABIL_XRBQJ" << "O" << "" << "1" << false << opening
                                                      << QStringList{};
}

void TstTreasuryLayouts::layout()
{
    // The fetched names must match the columns added in layout_data.
    QFETCH(QString, exporter);
    QFETCH(QString, kind);
    QFETCH(QString, mes);
    QFETCH(QString, entidade);
    QFETCH(bool, ordered);
    QFETCH(QStringList, rows);
    QFETCH(QStringList, log);

    // kindFromCode turns the one-letter code into the delivery kind.
    const LayoutRun run = h->run(exporter, kindFromCode(kind), mes, entidade);
    // Every case, including the empty ones, must still produce a file.
    QVERIFY(run.written);
    if (ordered) {
        // A table with no rows is compared as an empty list, so the rows with no expected data
        // match it.
        QCOMPARE(run.table.rowCount() ? run.rows() : QStringList{}, rows);
        QCOMPARE(run.messages(), log);
    } else {
        // For unordered cases only the set of rows counts. The log is compared by description
        // alone, without the row numbers that messages() would bring.
        QCOMPARE(sorted(run.rows()), sorted(rows));
        QStringList messages;
        for (const LogRow &r : run.log)
            messages << r.descricao;
        QCOMPARE(sorted(messages), sorted(log));
    }
    // The general error flag must be raised exactly when some log line is expected, and never
    // otherwise.
    QCOMPARE(run.errorGeral, !log.isEmpty());
}

void TstTreasuryLayouts::reconciliationNumbersOnFromTheLastDelivered()
{
    // Open at the end of March: items of earlier months dated 01/03, the
    // cleared item left out, balances dated the month's last day.
    RunState s = h->state(Kind::Mensal, QStringLiteral("03"), QStringLiteral("1"));
    // With the last delivered number at 5, the rows below are numbered from 6 to 12 across the
    // three accounts.
    s.seqConciliacao = 5;
    const LayoutRun run = h->run(QStringLiteral("CONCILIACAO_BANCARIA"), s);
    QCOMPARE(run.rows(),
             (QStringList{row({"31/03/2012", "6", "1", N, N, "1500.00", "SALDO BANCO", "001", "0012", "1001-1", "3"}),
                          row({"20/03/2012", "7", "2", "1", "000123", "80.00", "CHEQUE NAO COMPENSADO", "001", "0012", "1001-1", "3"}),
                          row({"01/03/2012", "8", "3", "1", "777", "3.00", "TARIFA", "001", "0012", "1001-1", "3"}),
                          row({"01/03/2012", "9", "4", "1", "0", "5.00", "DEPOSITO NAO CREDITADO", "001", "0012", "1001-1", "3"}),
                          row({"31/03/2012", "10", "6", N, N, "1420.00", "SALDO CONTABIL", "001", "0012", "1001-1", "3"}),
                          row({"31/03/2012", "11", "1", N, N, "70.00", "SALDO BANCO", "104", "0450", "123456789012", "3"}),
                          row({"31/03/2012", "12", "1", N, N, "500.00", "SALDO BANCO", "999", "0450", "2002-2", "3"})}));
    // The empty-agency and unknown-bank faults logged by other layouts do not appear here.
    QVERIFY(run.log.isEmpty());

    // Entity 2 keeps its own sequence setting, so its only item is also numbered 6.
    s = h->state(Kind::Mensal, QStringLiteral("03"), QStringLiteral("2"));
    s.seqConciliacao = 5;
    QCOMPARE(h->run(QStringLiteral("CONCILIACAO_BANCARIA"), s).rows(),
             QStringList{row({"10/03/2012", "6", "2", "1", "CH9", "15.00", "CHEQUE EMITIDO", "", "7777", "3003-3", "3"})});
}

void TstTreasuryLayouts::ledgerMovementOfTheMonth()
{
    const LayoutRun run = h->run(QStringLiteral("MOVIMENTO_CONTA_CONTABIL_XRBQJ"), Kind::Mensal, QStringLiteral("03"), QStringLiteral("1"));
    // Here the order of rows is not checked, only their presence and count.
    const QStringList rows = run.rows();
    // Class 1 and 2 at eight levels (class 2 with both movement types),
    // class 3 without its four-digit level.
    QCOMPARE(rows.size(), 8 + 16 + 7);
    // Balance before the month by the chart's nature; for closing entries
    // (type 3) every entry of kinds below 34.
    QVERIFY(rows.contains(row({"11111010101", "31/03/2012", "2", "5.00", "0.00", "77.00"})));
    QVERIFY(rows.contains(row({"21111010101", "31/03/2012", "2", "0.00", "5.00", "77.00"})));
    // The type-3 row of the same class-2 account carries a different balance (82.00) from its
    // type-2 row (77.00).
    QVERIFY(rows.contains(row({"21111010101", "31/03/2012", "3", "12.50", "0.00", "82.00"})));
    QVERIFY(rows.contains(row({"31112010101", "31/03/2012", "3", "0.00", "12.50", "0.00"})));
    // Level codes outside the chart take the nature of their class.
    QVERIFY(rows.contains(row({"10000000000", "31/03/2012", "2", "5.00", "0.00", "77.00"})));
    QVERIFY(rows.contains(row({"20000000000", "31/03/2012", "3", "12.50", "0.00", "82.00"})));
    QVERIFY(rows.contains(row({"11110000000", "31/03/2012", "2", "5.00", "0.00", "77.00"})));
    QVERIFY(rows.contains(row({"31112000000", "31/03/2012", "3", "0.00", "12.50", "0.00"})));
    // The four-digit level of class 3 (n=4, "3111" padded) is the one left out.
    QVERIFY(!rows.contains(row({"31110000000", "31/03/2012", "3", "0.00", "12.50", "0.00"})));
    QVERIFY(run.log.isEmpty());

    // January: the balance is that of the opening entries.
    const QStringList january = h->run(QStringLiteral("MOVIMENTO_CONTA_CONTABIL_XRBQJ"), Kind::Mensal, QStringLiteral("01"), QStringLiteral("1")).rows();
    // January gives no rows at all for entity 1.
    QCOMPARE(january, QStringList{});
    const QStringList february = h->run(QStringLiteral("MOVIMENTO_CONTA_CONTABIL_XRBQJ"), Kind::Mensal, QStringLiteral("02"), QStringLiteral("1")).rows();
    // February is dated 29/02 because the exercise year is a leap year. Its balance before the
    // month is the opening 80.00.
    QVERIFY(february.contains(row({"11111010101", "29/02/2012", "2", "0.00", "3.00", "80.00"})));
    QVERIFY(february.contains(row({"21111010101", "29/02/2012", "2", "3.00", "0.00", "80.00"})));
}

void TstTreasuryLayouts::ledgerMovementKeepsTheFirstEntity()
{
    // Every entity read: entity 1 comes first and keeps its figures.
    const QStringList all = h->run(QStringLiteral("MOVIMENTO_CONTA_CONTABIL_XRBQJ"), Kind::Mensal, QStringLiteral("03"), QStringLiteral("0")).rows();
    // Entity "0" reads every entity for this layout, unlike TRANSFERENCIA_FINANCEIRA_RLZD. Entity
    // 1's figures stay those of the single-entity run.
    QVERIFY(all.contains(row({"11111010101", "31/03/2012", "2", "5.00", "0.00", "77.00"})));
    // The row count is the same as for entity 1 alone: 31.
    QCOMPARE(all.size(), 8 + 16 + 7);
    const QStringList camara = h->run(QStringLiteral("MOVIMENTO_CONTA_CONTABIL_XRBQJ"), Kind::Mensal, QStringLiteral("03"), QStringLiteral("2")).rows();
    // Entity 2 moves only its cash account, at eight levels, with a zero balance before the month.
    QVERIFY(camara.contains(row({"11111010101", "31/03/2012", "2", "7.00", "0.00", "0.00"})));
    QCOMPARE(camara.size(), 8);
}

void TstTreasuryLayouts::bankChecksNameWhereToFix()
{
    const LayoutRun run = h->run(QStringLiteral("TRANSFERENCIA_BANCARIA"), Kind::Mensal, QStringLiteral("03"), QStringLiteral("1"));
    // One log row for each of the two faulty transfers of March, in the order of the rows.
    QCOMPARE(run.log.size(), 2);
    QCOMPARE(run.log.at(0).resolver, QStringLiteral("Módulo Contas > Conta Corrente > Manutenção"));
    QCOMPARE(run.log.at(1).resolver, QStringLiteral("Módulo Contas > Conta Corrente > Manutenção"));

    // The bank movement names no account in its where-to-fix text.
    const LayoutRun movimento = h->run(QStringLiteral("MOVIMENTO_BANCO"), Kind::Mensal, QStringLiteral("03"), QStringLiteral("1"));
    // The bank movement of March logs two faults, so at(0) has a row to read.
    QCOMPARE(movimento.log.at(0).resolver, QStringLiteral("Módulo Contas > Conta Corrente > Manutenção"));
}

// No GUI is needed, so the test runs under a core application.
QTEST_GUILESS_MAIN(TstTreasuryLayouts)
#include "tst_treasurylayouts.moc"
