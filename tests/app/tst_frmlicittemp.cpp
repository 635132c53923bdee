// The send dates of the procurements ("Licitações (Tempestivos)"), reached as
// the user reaches them: the generator window's "Opções" button, enabled while
// Tempestivos is ticked, and its "Licitações" item. A date typed in the grid
// is committed at once; a date that does not exist is refused; a change the
// database refuses goes through the error translator and is not kept.

#include "app/frmlicittemp.h"
#include "app/frmnorva.h"
#include "core/cachedtable.h"
#include "fixture.h"
#include "widgets/messages.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QCheckBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <functional>

using namespace xrbqj;

namespace {

struct Messages
{
    QList<ui::Message> received;
    Messages()
    {
        ui::setMessageHandler([this](const ui::Message &m) {
            received << m;
            return false;
        });
    }
    ~Messages() { ui::setMessageHandler(nullptr); }
};

template<class T>
T *child(QWidget *w, const char *name)
{
    T *c = w->findChild<T *>(QLatin1String(name));
    if (!c)
        qFatal("no child %s", name);
    return c;
}

// The grid row of a procurement (the grid's order may change with sorting).
int rowOf(QTableView *grid, const QString &numlic)
{
    for (int r = 0; r < grid->model()->rowCount(); ++r)
        if (grid->model()->index(r, 0).data().toString() == numlic)
            return r;
    return -1;
}

// Types text into the send-date cell of a procurement and presses Enter.
void typeSendDate(QTableView *grid, const QString &numlic, const QString &digits)
{
    const QModelIndex cell = grid->model()->index(rowOf(grid, numlic), 5);
    grid->setCurrentIndex(cell);
    grid->edit(cell);
    auto *editor = qobject_cast<QLineEdit *>(grid->indexWidget(cell));
    QVERIFY(editor);
    editor->clear();
    editor->home(false);
    QTest::keyClicks(editor, digits);
    QTest::keyClick(editor, Qt::Key_Return);
    // The view takes the typed value on its next turn of the event loop, the
    // window writes it on the turn after.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}

} // namespace

class TestFrmLicitTemp : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void sendDateFromTheGeneratorOptions();
    void refusedChangeGoesThroughTheTranslator();

private:
    // Opens the window from the generator's "Opções > Licitações" and runs
    // work while it is shown; the window is closed afterwards.
    void throughGenerator(const std::function<void(ui::FrmLicitTemp *)> &work);
    QVariant sendDate(const QString &numlic);

    std::unique_ptr<test::RunFixture> fx;
};

void TestFrmLicitTemp::init()
{
    fx = std::make_unique<test::RunFixture>();
    fx->testDb().execScript(QStringLiteral(
        "INSERT INTO CADLIC (NUMLIC, LICIT, DATAE, DTPUB, DTHOM, DTENVIO_XRB) VALUES "
        "('0001/12', 'MAT / SERV - CONVITE', '2012-02-01 09:30:00', '2012-02-06 00:00:00', NULL, '2012-03-15');\n"
        "INSERT INTO CADLIC (NUMLIC, LICIT, DATAE, DTPUB, DTHOM, DTENVIO_XRB) VALUES "
        "('0002/12', 'PREGÃO PRESENCIAL', '2012-02-10 00:00:00', NULL, '2012-03-01 00:00:00', NULL);\n"
        "INSERT INTO CADLIC (NUMLIC, LICIT, DATAE, DTPUB, DTHOM, DTENVIO_XRB) VALUES "
        "('0087/11', 'OBRA TOMADA', '2011-11-20 00:00:00', NULL, NULL, '2012-01-15');\n"));
}

void TestFrmLicitTemp::cleanup()
{
    fx.reset();
}

void TestFrmLicitTemp::throughGenerator(const std::function<void(ui::FrmLicitTemp *)> &work)
{
    ui::FrmNorva generator(fx->db());
    generator.show();
    auto *btnOp = child<QToolButton>(&generator, "BtnOp");
    QVERIFY(!btnOp->isEnabled());
    child<QCheckBox>(&generator, "Box_3")->setChecked(true); // Tempestivos
    QVERIFY(btnOp->isEnabled());
    QAction *licitacoes = nullptr;
    for (QAction *a : btnOp->menu()->actions())
        if (a->text() == QStringLiteral("Licitações"))
            licitacoes = a;
    QVERIFY(licitacoes);
    QVERIFY(licitacoes->isEnabled());

    bool ran = false;
    QTimer::singleShot(0, this, [&] {
        auto *w = qobject_cast<ui::FrmLicitTemp *>(QApplication::activeModalWidget());
        if (w) {
            ran = true;
            work(w);
            w->reject();
        }
    });
    licitacoes->trigger(); // modal: returns when the window closes
    QVERIFY(ran);
}

QVariant TestFrmLicitTemp::sendDate(const QString &numlic)
{
    return fx->db().scalar(QStringLiteral("SELECT DTENVIO_XRB FROM CADLIC WHERE NUMLIC = ?"), {numlic});
}

void TestFrmLicitTemp::sendDateFromTheGeneratorOptions()
{
    Messages messages;
    QStringList shown;
    bool readOnly = true;
    QString afterBadDate;
    bool committedAtOnce = false;
    bool cleared = false;
    QStringList byDate;
    throughGenerator([&](ui::FrmLicitTemp *w) {
        QCOMPARE(w->windowTitle(), QStringLiteral("XRB - QJ"));
        QTableView *grid = w->grid();
        QCOMPARE(grid->objectName(), QStringLiteral("DBGrid1"));
        // Newest number first; a timestamp without time of day reads as a date.
        for (int r = 0; r < grid->model()->rowCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < grid->model()->columnCount(); ++c)
                cells << grid->model()->index(r, c).data().toString();
            shown << cells.join(QLatin1Char('|'));
        }
        for (int c = 0; c < 5; ++c)
            readOnly = readOnly && !(grid->model()->index(0, c).flags() & Qt::ItemIsEditable);

        // A title click sorts by the column's values: dates as dates, the
        // procurement without a date first.
        QHeaderView *header = grid->horizontalHeader();
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(header->sectionViewportPosition(5) + 4, header->height() / 2));
        for (int r = 0; r < grid->model()->rowCount(); ++r)
            byDate << grid->model()->index(r, 0).data().toString();

        // A new date for a procurement without one, and a changed date.
        typeSendDate(grid, QStringLiteral("0002/12"), QStringLiteral("20032012"));
        committedAtOnce = !fx->db().inTransaction() && sendDate(QStringLiteral("0002/12")).toDate() == QDate(2012, 3, 20);
        typeSendDate(grid, QStringLiteral("0087/11"), QStringLiteral("15022012"));
        // A date that does not exist is refused and the stored one stays.
        typeSendDate(grid, QStringLiteral("0001/12"), QStringLiteral("31022012"));
        afterBadDate = grid->model()->index(rowOf(grid, QStringLiteral("0001/12")), 5).data().toString();
        // A cleared mask clears the date.
        typeSendDate(grid, QStringLiteral("0087/11"), QString());
        cleared = grid->model()->index(rowOf(grid, QStringLiteral("0087/11")), 5).data().toString().isEmpty()
               && sendDate(QStringLiteral("0087/11")).isNull();
        typeSendDate(grid, QStringLiteral("0087/11"), QStringLiteral("15022012"));
    });

    QCOMPARE(shown, (QStringList{"0087/11|OBRA TOMADA|20/11/2011|||15/01/2012", "0002/12|PREGÃO PRESENCIAL|10/02/2012||01/03/2012|",
                                 "0001/12|MAT / SERV - CONVITE|01/02/2012 09:30:00|06/02/2012||15/03/2012"}));
    QVERIFY(readOnly);
    QCOMPARE(byDate, (QStringList{"0002/12", "0087/11", "0001/12"}));
    QVERIFY(committedAtOnce);
    QVERIFY(cleared);
    QCOMPARE(afterBadDate, QStringLiteral("15/03/2012"));
    QCOMPARE(messages.received.size(), 1);
    QCOMPARE(messages.received.at(0).kind, ui::Message::Aviso);
    QVERIFY(messages.received.at(0).text.contains(QStringLiteral("31/02/2012")));
    // The column named by its title, never by the table's name for it.
    QCOMPARE(messages.received.at(0).text, QStringLiteral("Valor inválido para o campo Data Envio XRB: \"31/02/2012\""));

    // Committed: a new session sees the dates.
    QVERIFY(!fx->db().inTransaction());
    fx->testDb().close();
    fx->testDb().reopen();
    QCOMPARE(sendDate(QStringLiteral("0002/12")).toDate(), QDate(2012, 3, 20));
    QCOMPARE(sendDate(QStringLiteral("0087/11")).toDate(), QDate(2012, 2, 15));
    QCOMPARE(sendDate(QStringLiteral("0001/12")).toDate(), QDate(2012, 3, 15));
}

void TestFrmLicitTemp::refusedChangeGoesThroughTheTranslator()
{
    // The accounting system refuses a send date before the procurement's opening.
    fx->testDb().exec(QStringLiteral("ALTER TABLE CADLIC ADD CONSTRAINT CHK_CADLIC_ENVIO CHECK (DTENVIO_XRB IS NULL OR DTENVIO_XRB >= CAST(DATAE AS DATE))"));
    Messages messages;
    QString shownAfter;
    throughGenerator([&](ui::FrmLicitTemp *w) {
        typeSendDate(w->grid(), QStringLiteral("0001/12"), QStringLiteral("01012012"));
        shownAfter = w->grid()->model()->index(rowOf(w->grid(), QStringLiteral("0001/12")), 5).data().toString();
        QVERIFY(!w->table().hasPendingChanges());
    });
    QCOMPARE(messages.received.size(), 1);
    QCOMPARE(messages.received.at(0).kind, ui::Message::Erro);
    QVERIFY(messages.received.at(0).text.contains(QStringLiteral("CHK_CADLIC_ENVIO")));
    // The grid shows the stored date again; the database kept it.
    QCOMPARE(shownAfter, QStringLiteral("15/03/2012"));
    QVERIFY(!fx->db().inTransaction());
    QCOMPARE(sendDate(QStringLiteral("0001/12")).toDate(), QDate(2012, 3, 15));
}

QTEST_MAIN(TestFrmLicitTemp)
#include "tst_frmlicittemp.moc"
