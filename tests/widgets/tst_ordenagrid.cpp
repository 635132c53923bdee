/*
 * Checks title sorting on a table view whose model sits behind a QSortFilterProxyModel. Each test
 * starts from a fresh source model whose rows read B, C, A in column 0, and whose header role
 * marks column 1 as memo and column 3 as calculated. enableTitleSorting wires the header's clicks
 * to sorting. The tests drive it either by emitting sectionClicked or by calling OrdenaGrid
 * directly, then read the proxy's row order back through column().
 */
#include "widgets/ordenagrid.h"

#include <QHeaderView>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>

using namespace xrbqj::ui;

// Three columns: a text code, a memo and an integer amount.
class KindModel : public QStandardItemModel
{
public:
    using QStandardItemModel::QStandardItemModel;
    // Only the horizontal headers of sections 1 and 3 answer ColumnKindRole with a kind; every
    // other request goes to the base model.
    QVariant headerData(int section, Qt::Orientation o, int role) const override
    {
        if (o == Qt::Horizontal && role == ColumnKindRole && section == 1)
            return int(ColumnKind::Memo);
        if (o == Qt::Horizontal && role == ColumnKindRole && section == 3)
            return int(ColumnKind::Calculated);
        return QStandardItemModel::headerData(section, o, role);
    }
};

class TestOrdenaGrid : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void clicks_data();
    void clicks();
    void goesToFirstRecord();
    void withoutProxyDoesNothing();

private:
    QStringList column(int col) const;
    KindModel *m_model = nullptr;
    QSortFilterProxyModel *m_proxy = nullptr;
    QTableView *m_view = nullptr;
};

void TestOrdenaGrid::init()
{
    // Zero rows and four columns; the rows are appended below, and none of the three objects gets
    // a parent, so cleanup must delete each one.
    m_model = new KindModel(0, 4);
    const QList<QList<QVariant>> rows = {
        {QStringLiteral("B"), QStringLiteral("memo 1"), 30, QStringLiteral("x")},
        {QStringLiteral("C"), QStringLiteral("memo 3"), 10, QStringLiteral("y")},
        {QStringLiteral("A"), QStringLiteral("memo 2"), 20, QStringLiteral("z")},
    };
    for (const auto &r : rows) {
        QList<QStandardItem *> items;
        for (const QVariant &v : r) {
            auto *it = new QStandardItem;
            it->setData(v, Qt::DisplayRole);
            items << it;
        }
        m_model->appendRow(items);
    }
    m_proxy = new QSortFilterProxyModel;
    m_proxy->setSourceModel(m_model);
    m_view = new QTableView;
    m_view->setModel(m_proxy);
    enableTitleSorting(m_view);
}

void TestOrdenaGrid::cleanup()
{
    delete m_view;
    delete m_proxy;
    delete m_model;
}

// Reads column col in proxy order, so the list shows whatever sort is in force.
QStringList TestOrdenaGrid::column(int col) const
{
    QStringList out;
    for (int r = 0; r < m_proxy->rowCount(); ++r)
        out << m_proxy->index(r, col).data().toString();
    return out;
}

void TestOrdenaGrid::clicks_data()
{
    QTest::addColumn<QList<int>>("titles"); // title clicks in order
    QTest::addColumn<QStringList>("codes"); // column 0 afterwards
    QTest::newRow("one click: ascending") << QList<int>{0} << QStringList{"A", "B", "C"};
    QTest::newRow("same column twice: descending") << QList<int>{0, 0} << QStringList{"C", "B", "A"};
    QTest::newRow("three times: ascending again") << QList<int>{0, 0, 0} << QStringList{"A", "B", "C"};
    // Amounts are stored as integers, so ascending 10, 20, 30 gives codes C, A, B.
    QTest::newRow("integer column ascending") << QList<int>{2} << QStringList{"C", "A", "B"};
    // Two clicks on column 0 leave it descending, yet the first click on column 2 still sorts
    // ascending.
    QTest::newRow("other column starts ascending") << QList<int>{0, 0, 2} << QStringList{"C", "A", "B"};
    QTest::newRow("memo title does nothing") << QList<int>{1} << QStringList{"B", "C", "A"};
    QTest::newRow("memo after a sort keeps it") << QList<int>{0, 0, 1} << QStringList{"C", "B", "A"};
    QTest::newRow("calculated title does nothing") << QList<int>{3} << QStringList{"B", "C", "A"};
    // The memo click is ignored, so the second click on column 0 still counts as a repeat and
    // turns the order descending.
    QTest::newRow("memo click does not break the toggle") << QList<int>{0, 1, 0} << QStringList{"C", "B", "A"};
}

void TestOrdenaGrid::clicks()
{
    QFETCH(QList<int>, titles);
    QFETCH(QStringList, codes);
    for (int section : titles)
        emit m_view->horizontalHeader()->sectionClicked(section);
    QCOMPARE(column(0), codes);
    // The arrow shows the order in force.
    QCOMPARE(m_view->horizontalHeader()->sortIndicatorSection(), m_proxy->sortColumn());
}

void TestOrdenaGrid::goesToFirstRecord()
{
    // Row 2 is current before the sort; after sorting by column 2 the current row must be row 0.
    m_view->setCurrentIndex(m_proxy->index(2, 0));
    QVERIFY(OrdenaGrid(m_view, 2));
    QCOMPARE(m_view->currentIndex().row(), 0);
    // resetOrder restores the source order B, C, A and also forgets the last sorted column, which
    // the next check relies on.
    resetOrder(m_proxy);
    QCOMPARE(column(0), (QStringList{"B", "C", "A"}));
    // After the order is dropped a click starts ascending again.
    QVERIFY(OrdenaGrid(m_view, 0));
    QCOMPARE(column(0), (QStringList{"A", "B", "C"}));
}

void TestOrdenaGrid::withoutProxyDoesNothing()
{
    QTableView view;
    view.setModel(m_model);
    // A view on the source model with no proxy, and a column past the four that exist, both make
    // OrdenaGrid return false.
    QVERIFY(!OrdenaGrid(&view, 0));
    QVERIFY(!OrdenaGrid(m_view, 9));
}

QTEST_MAIN(TestOrdenaGrid)
#include "tst_ordenagrid.moc"
