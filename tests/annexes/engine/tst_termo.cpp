// The cash-balance term: the cash and bank balances up to the month's last
// day (29/02 in a leap year), consolidated or of one entity, with each amount
// written out in words, as the term prints them.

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

class TestTermo : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void balances_data();
    void balances();
    void printsTheTerm();

private:
    Report print(int month, const QString &entity);
    std::unique_ptr<test::TestDatabase> m_t;
    QTemporaryDir m_dir;
};

void TestTermo::initTestCase()
{
    m_t = test::TestDatabase::create();
    m_t->execScript(QString::fromUtf8(test::kAnnexFixture));
}

Report TestTermo::print(int month, const QString &entity)
{
    const auto spec = findAnnex(QStringLiteral("TERMO"));
    Report report = annexReport(*spec);
    SqlLayoutStore store(m_t->database());
    prepareAnnex(m_t->database(), store, *spec, {month, !entity.isEmpty(), entity, {}}, report);
    return report;
}

void TestTermo::balances_data()
{
    QTest::addColumn<int>("month");
    QTest::addColumn<QString>("entity");
    QTest::addColumn<QString>("caixa");
    QTest::addColumn<QString>("corrente");
    QTest::addColumn<QString>("total");
    QTest::addColumn<QString>("extensoCaixa");
    QTest::addColumn<QString>("extensoTotal");
    // The entry of 29/02 counts in February, that of 01/03 does not; the
    // investment account is a bank account; entries with one side empty
    // count (cash +10, bank +100 and -50 in February).
    QTest::newRow("February consolidated") << 2 << "" << "844.56" << "9749.99" << "10594.55"
                                           << "oitocentos e quarenta e quatro reais e cinquenta e seis centavos"
                                           << "dez mil, quinhentos e noventa e quatro reais e cinquenta e cinco centavos";
    QTest::newRow("January consolidated") << 1 << "" << "1000.00" << "10200.00" << "11200.00" << "mil reais"
                                          << "onze mil e duzentos reais";
    QTest::newRow("February, entity 1") << 2 << "1" << "844.56" << "9249.99" << "10094.55"
                                        << "oitocentos e quarenta e quatro reais e cinquenta e seis centavos"
                                        << "dez mil e noventa e quatro reais e cinquenta e cinco centavos";
    QTest::newRow("February, entity without cash") << 2 << "2" << "0.00" << "500.00" << "500.00" << "zero reais"
                                                   << "quinhentos reais";
    // December: the whole year up to its last day, not the next year's first.
    QTest::newRow("December consolidated") << 12 << "" << "5744.56" << "9749.99" << "15494.55"
                                           << "cinco mil, setecentos e quarenta e quatro reais e cinquenta e seis centavos"
                                           << "quinze mil, quatrocentos e noventa e quatro reais e cinquenta e cinco centavos";
}

void TestTermo::balances()
{
    QFETCH(int, month);
    QFETCH(QString, entity);
    QFETCH(QString, caixa);
    QFETCH(QString, corrente);
    QFETCH(QString, total);
    QFETCH(QString, extensoCaixa);
    QFETCH(QString, extensoTotal);
    const Report report = print(month, entity);
    const ReportDataSource *row = report.data.source(QStringLiteral("Dados"));
    QCOMPARE(row->rowCount(), 1);
    const auto amount = [&](const char *f) { return QString::number(row->value(0, QLatin1String(f)).toString().toDouble(), 'f', 2); };
    QCOMPARE(amount("SALDOCAIXA"), caixa);
    QCOMPARE(amount("SALDOCORRENTE"), corrente);
    QCOMPARE(amount("SALDOTOTAL"), total);
    QCOMPARE(row->value(0, QStringLiteral("EXTENSOCAIXA")).toString(), extensoCaixa);
    QCOMPARE(row->value(0, QStringLiteral("EXTENSOTOTAL")).toString(), extensoTotal);
}

// Amounts as "R$1.234,56" followed by the words in parentheses, the month's
// name and the year in the text, the city, and the three signatures.
void TestTermo::printsTheTerm()
{
    const Report report = print(2, QString());
    const QString path = m_dir.filePath(QStringLiteral("termo.pdf"));
    writeReportPdf(renderAnnex(report, QDateTime(QDate(2012, 3, 5), QTime(10, 0))), path);
    QCOMPARE(pdfPageCount(path), 1);
    const QString page = squeezed(pdfPages(path).value(0));
    for (const char *s : {"TERMO DE VERIFICAÇÃO DE SALDO", "MUNICIPIO DE TESTE (Cód. XRB - 0001)", "mês de FEVEREIRO de 2012",
                          "R$844,56 (oitocentos e quarenta e quatro reais e cinquenta e seis centavos)",
                          "R$9.749,99 (nove mil, setecentos e quarenta e nove reais e noventa e nove centavos)",
                          "R$10.594,55 (dez mil, quinhentos e noventa e quatro reais e cinquenta e cinco centavos)",
                          "O Valor constante em Caixa foi contado por mim Tesoureiro", "Por ser verdade, firmamos o presente.",
                          "CIDADE DE TESTE, 05 de março de 2012.", "CLIENTE PREFEITO", "CLIENTE FINANCAS", "CLIENTE CONTADOR",
                          "Página 1 de 1"})
        QVERIFY2(page.contains(QString::fromUtf8(s)), qPrintable(QString::fromUtf8(s) + QStringLiteral(" not in:\n") + page));
    QVERIFY(!page.contains(QStringLiteral("CLIENTE ORDENADOR"))); // the term does not sign with the authorising officer
}

QTEST_MAIN(TestTermo)
#include "tst_termo.moc"
