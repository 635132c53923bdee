// December and the turn of the year in the generator: the month's last day
// of every month (December's is the year's), the month conditions of the
// queries at the first and last day of a month, entries of the year before
// and after the exercise, and the balance before December.

#include "layoutharness.h"

#include <QTest>

using namespace xrbqj;
using namespace xrbqj::generator;
using namespace xrbqj::test;

class TstYearTurn : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void monthEnds_data();
    void monthEnds();
    void journalOfTheMonth_data();
    void journalOfTheMonth();
    void balanceBeforeTheMonth_data();
    void balanceBeforeTheMonth();

private:
    std::unique_ptr<LayoutHarness> h;
};

void TstYearTurn::initTestCase()
{
    h = std::make_unique<LayoutHarness>();
    // Balanced entries of the cash account against the suppliers, on the
    // days around the turns of the month and of the year; those of the
    // years around the exercise on another account, so they move no balance
    // of the cash account.
    const auto entry = [this](const char *date, const char *debit, const char *credit, const char *value, int sequence, const char *history) {
        for (const bool isDebit : {true, false})
            h->testDb().exec(QStringLiteral("INSERT INTO CONDIA_XRB (DATAE, BALCO, IE, UG, DEBIT, CREDI, EVENTO, SEQUENCIA, DISCRI) "
                                            "VALUES (?, ?, 10, 1, ?, ?, '10.01', ?, ?)"),
                             {QString::fromLatin1(date), QString::fromLatin1(isDebit ? debit : credit),
                              isDebit ? QString::fromLatin1(value) : QStringLiteral("0"),
                              isDebit ? QStringLiteral("0") : QString::fromLatin1(value), sequence, QString::fromLatin1(history)});
    };
    entry("2011-12-31", "31112010101", "21111010101", "1000", 901, "ANO ANTERIOR");
    entry("2012-11-30", "11111010101", "21111010101", "40", 902, "NOVEMBRO");
    entry("2012-12-01", "11111010101", "21111010101", "7", 903, "PRIMEIRO DE DEZEMBRO");
    entry("2012-12-31", "11111010101", "21111010101", "11", 904, "ULTIMO DE DEZEMBRO");
    entry("2013-01-01", "31112010101", "21111010101", "500", 905, "ANO SEGUINTE");
    entry("2012-01-31", "11111010101", "21111010101", "2", 906, "FIM DE JANEIRO");
}

void TstYearTurn::monthEnds_data()
{
    QTest::addColumn<QString>("mes");
    QTest::addColumn<QDate>("first");
    QTest::addColumn<QDate>("last");
    QTest::newRow("January") << "01" << QDate(2012, 1, 1) << QDate(2012, 1, 31);
    QTest::newRow("leap February") << "02" << QDate(2012, 2, 1) << QDate(2012, 2, 29);
    QTest::newRow("November") << "11" << QDate(2012, 11, 1) << QDate(2012, 11, 30);
    QTest::newRow("December") << "12" << QDate(2012, 12, 1) << QDate(2012, 12, 31);
}

// The run's own set-up of a Mensal delivery: the month's first and last day.
void TstYearTurn::monthEnds()
{
    QFETCH(QString, mes);
    QFETCH(QDate, first);
    QFETCH(QDate, last);
    const RunState s = h->state(Kind::Mensal, mes);
    QCOMPARE(s.inicioMes(), first);
    QCOMPARE(s.fimMes(), last);
    QCOMPARE(s.dia, QString::number(last.day()));
}

void TstYearTurn::journalOfTheMonth_data()
{
    QTest::addColumn<QString>("mes");
    QTest::addColumn<QString>("date");        // every row's date: the month's last day
    QTest::addColumn<QStringList>("entries"); // the histories of the entries written above
    QTest::newRow("December: its first and last day, not the year before's")
        << "12" << "31/12/2012" << QStringList{"PRIMEIRO DE DEZEMBRO", "ULTIMO DE DEZEMBRO"};
    QTest::newRow("November: its last day") << "11" << "30/11/2012" << QStringList{"NOVEMBRO"};
    QTest::newRow("January: not the next year's first day") << "01" << "31/01/2012" << QStringList{"FIM DE JANEIRO"};
}

void TstYearTurn::journalOfTheMonth()
{
    QFETCH(QString, mes);
    QFETCH(QString, date);
    QFETCH(QStringList, entries);
    const LayoutRun run = h->run(QStringLiteral("LANCAMENTO_CONTABIL_DIARIO"), Kind::Mensal, mes);
    QVERIFY(run.written);
    const QStringList ours{"ANO ANTERIOR", "NOVEMBRO", "PRIMEIRO DE DEZEMBRO", "ULTIMO DE DEZEMBRO", "ANO SEGUINTE", "FIM DE JANEIRO"};
    QStringList found;
    for (int r = 0; r < run.table.rowCount(); ++r) {
        QCOMPARE(run.table.text(r, QStringLiteral("MCC_Data")), date);
        const QString history = run.table.text(r, QStringLiteral("LCDXRB_Historico"));
        if (ours.contains(history) && !found.contains(history))
            found << history;
    }
    found.sort();
    QCOMPARE(found, entries);
}

void TstYearTurn::balanceBeforeTheMonth_data()
{
    QTest::addColumn<QString>("mes");
    QTest::addColumn<QString>("row"); // the cash account's row of the month
    // Opening 80, February -3, March +5 (the fixture's), January +2 and
    // November +40 (above).
    QTest::newRow("December") << "12" << row({"11111010101", "31/12/2012", "2", "18.00", "0.00", "124.00"});
    QTest::newRow("November") << "11" << row({"11111010101", "30/11/2012", "2", "40.00", "0.00", "84.00"});
}

// MOVIMENTO_CONTA_CONTABIL_XRBQJ: the month's movement and the balance of the
// months before it.
void TstYearTurn::balanceBeforeTheMonth()
{
    QFETCH(QString, mes);
    QFETCH(QString, row);
    const QStringList rows = h->run(QStringLiteral("MOVIMENTO_CONTA_CONTABIL_XRBQJ"), Kind::Mensal, mes).rows();
    QVERIFY2(rows.contains(row), qPrintable(rows.join(u'\n')));
}

QTEST_GUILESS_MAIN(TstYearTurn)
#include "tst_yearturn.moc"
