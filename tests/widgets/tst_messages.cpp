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
    void conflictIsAWarningAndTheProgramGoesOn();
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
    mostraErroBanco(nullptr, text);
    setMessageHandler(nullptr);
    QStringList got;
    for (const Message &m : boxes)
        got << m.caption;
    QCOMPARE(got, captions);
    QVERIFY2(boxes.first().text.startsWith(firstStartsWith), qPrintable(boxes.first().text));
}

void TestMessages::conflictIsAWarningAndTheProgramGoesOn()
{
    QList<Message> boxes;
    setMessageHandler([&boxes](const Message &m) {
        boxes << m;
        return false;
    });
    // The event loop must still be running after the box: it ends only with
    // the code of the timer queued behind it.
    QTimer::singleShot(0, [] {
        mostraErroBanco(nullptr, QStringLiteral("deadlock\nupdate conflicts with concurrent update"));
        QTimer::singleShot(0, [] { QCoreApplication::exit(7); });
    });
    const int rc = QCoreApplication::exec();
    setMessageHandler(nullptr);
    QCOMPARE(rc, 7);
    QCOMPARE(boxes.size(), 1);
    QCOMPARE(boxes.first().kind, Message::Aviso);
    QCOMPARE(boxes.first().caption, QStringLiteral("Atenção"));
    QVERIFY(boxes.first().text.startsWith(QStringLiteral("Atenção!!! \n\nO registro está sendo alterado por outro usuário")));
}

QTEST_MAIN(TestMessages)
#include "tst_messages.moc"
