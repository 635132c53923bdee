// The annexes over the demo municipality made by xrbqj-demo: every annex of
// the list prints January with rows, on pages where no text runs out of its
// cell, as xrbqj-cli anexo --todos prints them.

#include "annexes/engine/annexlist.h"
#include "annexes/engine/annexregistry.h"
#include "annexes/engine/pipeline.h"
#include "annexprintcheck.h"
#include "core/database.h"
#include "reports/layoutstore.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace xrbqj;
using namespace xrbqj::annexes;

namespace {
const int kYear = 2024;
} // namespace

class TestAnnexDemo : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void januaryHasRows_data();
    void januaryHasRows();

private:
    QTemporaryDir m_root;
    std::unique_ptr<Database> m_db;
};

void TestAnnexDemo::initTestCase()
{
    QVERIFY(m_root.isValid());
    const QString demo = m_root.filePath(QStringLiteral("demo"));
    QProcess p;
    p.start(QStringLiteral(XRBQJ_DEMO_PROGRAM), {QStringLiteral("--destino"), demo, QStringLiteral("--ano"), QString::number(kYear)});
    QVERIFY(p.waitForFinished(300000));
    QVERIFY2(p.exitCode() == 0, p.readAllStandardError().constData());
    m_db = std::make_unique<Database>(QStringLiteral("demo"));
    m_db->connect(DbTarget{QString(), demo + QStringLiteral("/dados/ARQ%1/DWAX%1.FDB").arg(kYear)});
}

void TestAnnexDemo::cleanupTestCase()
{
    m_db.reset();
}

void TestAnnexDemo::januaryHasRows_data()
{
    QTest::addColumn<QString>("annex");
    for (const AnnexListItem &item : annexList())
        QTest::newRow(qPrintable(item.number)) << item.number;
}

// Consolidated, or for the client's own entity when the annex asks for one.
void TestAnnexDemo::januaryHasRows()
{
    QFETCH(QString, annex);
    const auto spec = findAnnex(annex);
    QVERIFY2(spec, "not declared");
    const QString entity = spec->entityChoice == EntityChoice::Required
                               ? m_db->scalar(QStringLiteral("SELECT EMPRESA FROM CADCLI")).toString().trimmed()
                               : QString();
    Report report = annexReport(*spec);
    SqlLayoutStore store(*m_db);
    prepareAnnex(*m_db, store, *spec, {1, !entity.isEmpty(), entity}, report);
    const ReportDataSource *rows = report.data.source(QStringLiteral("Dados"));
    QVERIFY(rows);
    QVERIFY2(rows->rowCount() > 0, "no row in January");
    const ReportDocument doc = renderAnnex(report);
    QVERIFY(doc.pageCount() >= 1);
    const QString clipped = test::firstClippedText(doc);
    QVERIFY2(clipped.isEmpty(), qPrintable(clipped));
}

QTEST_MAIN(TestAnnexDemo)
#include "tst_annexdemo.moc"
