// "Configurações > Verificar Base" as a user reaches it: a click on the group,
// a click on the button, and the window shows what xrbqj-cli verificar-base
// prints: all present, or the missing columns and what would not work.

#include "app/frmprincipal.h"
#include "config/frmverificabase.h"
#include "core/accountingschema.h"
#include "windowfixture.h"

#include <QAbstractButton>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QToolBox>
#include <QToolButton>

using namespace xrbqj;
using namespace xrbqj::ui;
using test::Boxes;
using test::EntryFixture;
using test::whenModal;

class TestFrmVerificaBase : public QObject
{
    Q_OBJECT
private slots:
    void fromTheSettings_data();
    void fromTheSettings();
};

void TestFrmVerificaBase::fromTheSettings_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("summary");
    QTest::addColumn<QStringList>("says");
    QTest::newRow("completa") << QString() << "A base tem todas as colunas do sistema contábil que o módulo usa."
                              << QStringList{QStringLiteral("Todas as"), QStringLiteral("estão presentes.")};
    QTest::newRow("sem o tipo do órgão")
        << "ALTER TABLE TABORGAO DROP TIPO_XRB"
        << "Faltam colunas na base de dados: os arquivos, anexos e janelas abaixo não funcionarão até que a base seja atualizada."
        << QStringList{QStringLiteral("ORGAO_TIPO (falta TABORGAO.TIPO_XRB)"), QStringLiteral("TFrmTipoOrgao (falta TABORGAO.TIPO_XRB)")};
}

void TestFrmVerificaBase::fromTheSettings()
{
    QFETCH(QString, change);
    QFETCH(QString, summary);
    QFETCH(QStringList, says);
    EntryFixture fx;
    if (!change.isEmpty()) {
        // Another session changes the schema, as the accounting system's
        // update would; ours reads it afresh.
        fx.testDb().exec(change);
        fx.testDb().close();
        fx.testDb().reopen();
    }
    // Every message box shown while the window is open lands in boxes.list, which must be empty at
    // the end, so a stray warning fails the row even when the report is right.
    Boxes boxes;
    FrmPrincipalQJ8 w(fx.db());
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));

    QToolBox *bar = w.barraComandos();
    QAbstractButton *header = nullptr;
    // QToolBox page headers are internal buttons named "qt_toolbox_toolboxbutton"; the
    // Configurações header is picked out by its text, and if two matched, the last one found would
    // be used.
    for (QAbstractButton *b : bar->findChildren<QAbstractButton *>())
        if (b->objectName() == QLatin1String("qt_toolbox_toolboxbutton") && b->text() == QStringLiteral("Configurações"))
            header = b;
    QVERIFY(header);
    QTest::mouseClick(header, Qt::LeftButton);
    QToolButton *button = w.botao(QStringLiteral("Verificar Base"));
    QVERIFY(button);
    // The page's buttons become visible only after the header click takes effect, so the check
    // polls instead of testing once.
    QTRY_VERIFY(button->isVisible());

    QString shownSummary, shownReport;
    bool seen = false;
    // The handler must be in place before the click below that opens the window; dialogs other
    // than FrmVerificaBase are only closed through their BtnFechar button.
    whenModal([&](QDialog *d) {
        auto *window = qobject_cast<FrmVerificaBase *>(d);
        if (window) {
            shownSummary = window->summary()->text();
            shownReport = window->report()->toPlainText();
            // Checked again on request: the same report.
            QTest::mouseClick(window->againButton(), Qt::LeftButton);
            // seen becomes true only when the second check gives the same report, so
            // QTRY_VERIFY(seen) fails both when the window never opens and when the rerun differs.
            seen = window->report()->toPlainText() == shownReport;
        }
        QTest::mouseClick(d->findChild<QPushButton *>(QStringLiteral("BtnFechar")), Qt::LeftButton);
    });
    QTest::mouseClick(button, Qt::LeftButton);
    QTRY_VERIFY(seen);
    // Waiting until no modal widget is active means the comparisons below run after the window has
    // been closed.
    QTRY_VERIFY(!QApplication::activeModalWidget());

    QCOMPARE(shownSummary, summary);
    QVERIFY(shownReport.startsWith(QStringLiteral("Base de dados: ")));
    for (const QString &s : says)
        QVERIFY2(shownReport.contains(s), qPrintable(s + QStringLiteral("\n--\n") + shownReport));
    QVERIFY(boxes.list.isEmpty());
}

QTEST_MAIN(TestFrmVerificaBase)
#include "tst_frmverificabase.moc"
