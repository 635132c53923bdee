// Anexo II and Anexo III: which accounts each lists, the balances in the
// column of the account's nature, the month's movement and the movement up
// to the month (opening balances excluded), consolidated and for a unit.

#include "../../reports/pdftext.h"
#include "annexes/engine/annexregistry.h"
#include "annexes/engine/pipeline.h"
#include "annexfixture.h"
#include "core/database.h"
#include "reports/layoutstore.h"
#include "reports/reportpdf.h"
#include "testdb.h"

#include <QTemporaryDir>
#include <QTest>

using namespace xrbqj;
using namespace xrbqj::annexes;

namespace {

// The fields read from each Dados row, in the order in which figures builds the list compared with
// the expected values.
const QStringList kColumns{QStringLiteral("SALDOINICIALDEBITO"), QStringLiteral("SALDOINICIALCREDITO"),
                           QStringLiteral("DEBITOMES"),          QStringLiteral("DEBITOATE"),
                           QStringLiteral("CREDITOMES"),         QStringLiteral("CREDITOATE"),
                           QStringLiteral("SALDOFINALDEBITO"),   QStringLiteral("SALDOFINALCREDITO")};

// The value is read through its text, so a numeric or a string field converts alike; text that
// does not parse gives 0.
double number(const QVariant &v)
{
    return v.toString().toDouble();
}

} // namespace

class TestBalancetes : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void accountsListed_data();
    void accountsListed();
    void figures_data();
    void figures();
    void printsTheFigures();

private:
    // Prints an annex for a month and an entity ("" means consolidated), each time with a fresh
    // report and layout store.
    Report print(const QString &annex, int month, const QString &entity);
    std::unique_ptr<test::TestDatabase> m_t;
    QTemporaryDir m_dir;
};

void TestBalancetes::initTestCase()
{
    m_t = test::TestDatabase::create();
    m_t->execScript(QString::fromUtf8(test::kAnnexFixture));
}

Report TestBalancetes::print(const QString &annex, int month, const QString &entity)
{
    const auto spec = findAnnex(annex);
    Report report = annexReport(*spec);
    SqlLayoutStore store(m_t->database());
    prepareAnnex(m_t->database(), store, *spec, {month, !entity.isEmpty(), entity}, report);
    return report;
}

void TestBalancetes::accountsListed_data()
{
    QTest::addColumn<QString>("annex");
    QTest::addColumn<int>("month");
    QTest::addColumn<QString>("entity");
    QTest::addColumn<QStringList>("accounts");
    QTest::newRow("II consolidated") << "II" << 3 << "" << QStringList{"2111 - FORNECEDORES", "2999 - ADIANTAMENTOS A FORNECEDORES"};
    QTest::newRow("III consolidated") << "III" << 3 << "" << QStringList{"1111 - CAIXA"};
    QTest::newRow("II of unit 1") << "II" << 3 << "1" << QStringList{"2111 - FORNECEDORES"};
    QTest::newRow("III of unit 1") << "III" << 3 << "1" << QStringList{};
    QTest::newRow("II of a unit without balances") << "II" << 3 << "2" << QStringList{};
    // April has no balances, so no account is listed even consolidated.
    QTest::newRow("II of a month without balances") << "II" << 4 << "" << QStringList{};
}

void TestBalancetes::accountsListed()
{
    QFETCH(QString, annex);
    QFETCH(int, month);
    QFETCH(QString, entity);
    QFETCH(QStringList, accounts);
    const Report report = print(annex, month, entity);
    const ReportDataSource *rows = report.data.source(QStringLiteral("Dados"));
    QStringList listed;
    for (int r = 0; r < rows->rowCount(); ++r)
        listed << rows->value(r, QStringLiteral("CONTA")).toString().trimmed();
    // The labels are compared unsorted, so the order of the listed accounts is part of what is
    // checked.
    QCOMPARE(listed, accounts);
}

void TestBalancetes::figures_data()
{
    QTest::addColumn<QString>("annex");
    QTest::addColumn<int>("month");
    QTest::addColumn<QString>("entity");
    QTest::addColumn<QString>("account");
    // in kColumns' order: previous D, C; debit month, up to; credit month, up to; closing D, C
    QTest::addColumn<QList<double>>("expected");
    // Credit nature: balances under "Credor". Movement in January only: March
    // shows none in the month and January's up to it; the opening (month 0)
    // is not movement.
    QTest::newRow("credit account, moved in January only") << "II" << 3 << "" << "2111"
                                                           << QList<double>{0, 700, 0, 100, 0, 300, 0, 700};
    // Worked figures for January: previous credit 500, debit 100 and credit 300 in the month, so
    // 500 − 100 + 300 = 700 credit at closing. Debit and credit up to January equal January's own
    // figures.
    QTest::newRow("credit account in its month") << "II" << 1 << "" << "2111" << QList<double>{0, 500, 100, 100, 300, 300, 0, 700};
    // Debit nature in the financial system: balances under "Devedor".
    QTest::newRow("debit account, closing 120") << "II" << 3 << "" << "2999" << QList<double>{100, 0, 25, 85, 5, 5, 120, 0};
    // Worked figures for the budget system in February: 950 + 10 − 20 = 940 debit at closing.
    QTest::newRow("budget system") << "III" << 2 << "" << "1111" << QList<double>{950, 0, 10, 210, 20, 170, 940, 0};
    QTest::newRow("unit 1") << "II" << 3 << "1" << "2111" << QList<double>{0, 70, 0, 10, 0, 30, 0, 70};
}

void TestBalancetes::figures()
{
    QFETCH(QString, annex);
    QFETCH(int, month);
    QFETCH(QString, entity);
    QFETCH(QString, account);
    QFETCH(QList<double>, expected);
    const Report report = print(annex, month, entity);
    const ReportDataSource *rows = report.data.source(QStringLiteral("Dados"));
    // The account is found by its code in BALCO. If the code appears more than once, the last
    // matching row is used; -1 means it is not listed.
    int row = -1;
    for (int r = 0; r < rows->rowCount(); ++r)
        if (rows->value(r, QStringLiteral("BALCO")).toString().trimmed() == account)
            row = r;
    QVERIFY2(row >= 0, "account not listed");
    QList<double> got;
    for (const QString &c : kColumns)
        got << number(rows->value(row, c));
    QCOMPARE(got, expected);
}

void TestBalancetes::printsTheFigures()
{
    const Report report = print(QStringLiteral("II"), 3, QString());
    const QString path = m_dir.filePath(QStringLiteral("anexo2.pdf"));
    // Rendered without a print moment, since only the figures and headings are checked here.
    writeReportPdf(renderAnnex(report), path);
    QCOMPARE(pdfPageCount(path), 1);
    const QString page = squeezed(pdfPages(path).value(0));
    // The figures print with a comma for decimals, in the same column order as kColumns.
    for (const char *s : {"Saldo do Mês Anterior (R$)", "Movimento a Débito (R$)", "Movimento a Crédito (R$)", "Devedor", "Credor",
                          "No Mês", "Até o Mês", "Financeiro",
                          "2111 - FORNECEDORES 0,00 700,00 0,00 100,00 0,00 300,00 0,00 700,00",
                          "2999 - ADIANTAMENTOS A FORNECEDORES 100,00 0,00 25,00 85,00 5,00 5,00 120,00 0,00"})
        QVERIFY2(page.contains(QString::fromUtf8(s)), qPrintable(QString::fromUtf8(s) + QStringLiteral(" not in:\n") + page));
    // unit 0 kept as a unit is neither consolidated nor an entity
    QVERIFY(!page.contains(QStringLiteral("999,00")));
}

QTEST_MAIN(TestBalancetes)
#include "tst_balancetes.moc"
