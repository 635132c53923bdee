/*
 * Tests the message helpers by installing a handler that records each Message instead of showing a
 * box. The handler's return value is the answer to a question. The cases cover how database error
 * texts are split into boxes and captions, the deadlock error that ends the event loop, the
 * caption a plain message takes from the window under it, and the count of boxes open at a given
 * moment.
 */
#include "widgets/messages.h"

#include <QCoreApplication>
#include <QDialog>
#include <QMdiArea>
#include <QMdiSubWindow>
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
    void plainMessageCaption_data();
    void plainMessageCaption();
    void openBoxesAreCounted();
};

void TestMessages::databaseErrors_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("captions");
    QTest::addColumn<QString>("firstStartsWith");
    QTest::newRow("unknown") << QStringLiteral("algo deu errado") << QStringList{"Erro"}
                             << QStringLiteral("Ocorreram Problemas...\nalgo deu errado");
    // When one error text names both a foreign key and a primary key, two boxes appear and the
    // dependent-records warning comes first.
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
    // The handler keeps every box and answers false to any question.
    setMessageHandler([&boxes](const Message &m) {
        boxes << m;
        return false;
    });
    // mostraErroBanco returns whether the error ends the program. Neither case here does.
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
    // The call is queued so it runs inside the event loop that exec() below starts, because a
    // deadlock error ends that loop.
    QTimer::singleShot(0, [&ends] { ends = mostraErroBanco(nullptr, QStringLiteral("deadlock\nupdate conflicts")); });
    // If the deadlock error never ends the loop, this ends it after 20 s with 99, which fails the
    // return-code check instead of hanging the test.
    QTimer::singleShot(20000, [] { QCoreApplication::exit(99); });
    const int rc = QCoreApplication::exec();
    setMessageHandler(nullptr);
    QVERIFY(ends);
    // The loop returned 1, the code it was ended with once the deadlock was reported.
    QCOMPARE(rc, 1);
    QCOMPARE(boxes.size(), 1);
    QCOMPARE(boxes.first().kind, Message::Aviso);
    QCOMPARE(boxes.first().caption, QStringLiteral("Atenção"));
    QVERIFY(boxes.first().text.startsWith(QStringLiteral("Ocorreram Problemas e o sistema será finalizado!")));
}

// A plain message has no caption of its own: it carries the caption of the
// window it stands over (inside the main window's frame too), never the
// program's version.
void TestMessages::plainMessageCaption_data()
{
    QTest::addColumn<QString>("over"); // none, dialog, mdi
    QTest::addColumn<QString>("caption");
    // With no window under it, the message uses the program's own caption.
    QTest::newRow("no window") << QStringLiteral("none") << QStringLiteral("XRB/QJ");
    QTest::newRow("a dialog") << QStringLiteral("dialog") << QStringLiteral("Configurações");
    QTest::newRow("a window in the frame") << QStringLiteral("mdi") << QStringLiteral("Gerador XML (Norva)");
}

void TestMessages::plainMessageCaption()
{
    QFETCH(QString, over);
    QFETCH(QString, caption);
    QDialog dialog;
    dialog.setWindowTitle(QStringLiteral("Configurações"));
    QMdiArea frame;
    // The frame's title carries the version. The "mdi" case shows that a message over a sub-window
    // takes the form's caption, not this one.
    frame.setWindowTitle(QStringLiteral("DWAX 8.0 - MÓDULO XRB/QJ - Versão: 8.21.14.186"));
    auto *form = new QWidget;
    form->setWindowTitle(QStringLiteral("Gerador XML (Norva)"));
    auto *field = new QWidget(form);
    frame.addSubWindow(form);
    // For the dialog case a fresh child of the dialog is passed, so the caption must come from the
    // window that contains the parent. In the mdi case the parent is a field inside the form.
    QWidget *parent = over == QLatin1String("dialog") ? static_cast<QWidget *>(new QWidget(&dialog))
                    : over == QLatin1String("mdi")    ? field
                                                      : nullptr;
    QList<Message> boxes;
    setMessageHandler([&boxes](const Message &m) {
        boxes << m;
        return false;
    });
    mensagem(parent, QStringLiteral("Alteração efetuada com Sucesso!!!"));
    setMessageHandler(nullptr);
    QCOMPARE(boxes.size(), 1);
    QCOMPARE(boxes.first().kind, Message::Mensagem);
    QCOMPARE(boxes.first().caption, caption);
}

// A box counts as open while it is shown, so code running in its event loop
// can tell it would stand over it.
void TestMessages::openBoxesAreCounted()
{
    QList<int> seen;
    setMessageHandler([&seen](const Message &m) {
        // The outer box sees a count of 1. Its handler opens a second box, which sees 2, while the
        // first is still counted as open.
        seen << caixasAbertas();
        if (m.text == QLatin1String("primeira"))
            aviso(nullptr, QStringLiteral("dentro"));
        return false;
    });
    QCOMPARE(caixasAbertas(), 0);
    aviso(nullptr, QStringLiteral("primeira"));
    setMessageHandler(nullptr);
    QCOMPARE(seen, (QList<int>{1, 2}));
    // Both boxes have closed, so the count is back to zero.
    QCOMPARE(caixasAbertas(), 0);
}

QTEST_MAIN(TestMessages)
#include "tst_messages.moc"
