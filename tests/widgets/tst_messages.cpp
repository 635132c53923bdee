#include "widgets/messages.h"

#include <QCoreApplication>
#include <QTest>
#include <QTimer>

using namespace xrbqj::ui;

class TestMessages : public QObject
{
    Q_OBJECT
private slots:
    void databaseErrors_data();
    void databaseErrors();
    void deadlockEndsTheProgram();
};

void TestMessages::databaseErrors_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("captions");
    QTest::addColumn<QString>("firstStartsWith");
    QTest::newRow("unknown") << QStringLiteral("algo deu errado") << QStringList{"Erro"}
                             << QStringLiteral("Ocorreram Problemas...\nalgo deu errado");
    QTest::newRow("foreign and primary key: two boxes, foreign first")
        << QStringLiteral("violation of FOREIGN KEY constraint \"FK_X\" and \"PK_Y\"") << QStringList{"Erro", "Erro"}
        << QStringLiteral("Atenção!!! \n\nExistem Registros que dependem");
}

void TestMessages::databaseErrors()
{
    QFETCH(QString, text);
    QFETCH(QStringList, captions);
    QFETCH(QString, firstStartsWith);
    QList<Message> boxes;
    setMessageHandler([&boxes](const Message &m) {
        boxes << m;
        return false;
    });
    const bool ends = mostraErroBanco(nullptr, text);
    setMessageHandler(nullptr);
    QVERIFY(!ends);
    QStringList got;
    for (const Message &m : boxes)
        got << m.caption;
    QCOMPARE(got, captions);
    QVERIFY2(boxes.first().text.startsWith(firstStartsWith), qPrintable(boxes.first().text));
}

void TestMessages::deadlockEndsTheProgram()
{
    QList<Message> boxes;
    setMessageHandler([&boxes](const Message &m) {
        boxes << m;
        return false;
    });
    bool ends = false;
    QTimer::singleShot(0, [&ends] { ends = mostraErroBanco(nullptr, QStringLiteral("deadlock\nupdate conflicts")); });
    QTimer::singleShot(20000, [] { QCoreApplication::exit(99); });
    const int rc = QCoreApplication::exec();
    setMessageHandler(nullptr);
    QVERIFY(ends);
    QCOMPARE(rc, 1);
    QCOMPARE(boxes.size(), 1);
    QCOMPARE(boxes.first().kind, Message::Aviso);
    QCOMPARE(boxes.first().caption, QStringLiteral("Atenção"));
    QVERIFY(boxes.first().text.startsWith(QStringLiteral("Ocorreram Problemas e o sistema será finalizado!")));
}

QTEST_MAIN(TestMessages)
#include "tst_messages.moc"
