// The generator window: kinds and their exclusion, a run to its final
// message, the stop button, a stopping check.

#include "fixture.h"
#include "generator/errorlog.h"
#include "generator/frame.h"
#include "generator/layoutregistry.h"
#include "app/frmnorva.h"
#include "widgets/dateedit.h"
#include "widgets/formkit.h"
#include "widgets/formregistry.h"
#include "widgets/messages.h"
#include "windowfixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QStyle>
#include <QStyleOptionButton>
#include <QScopeGuard>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

using namespace xrbqj;
using namespace xrbqj::generator;
using xrbqj::test::clickBox;

namespace {

// Qt Test cases drive the generator window (FrmNorva) only through its child widgets, found by
// object name, against a RunFixture database and output folder. IsolatedRegistry and ScopedLayout
// narrow the run to the layouts a test needs, so a run stays short and its file list is
// predictable. Messages replaces the user-message handler for its lifetime and keeps every message
// in arrival order, which lets each test assert both the count and the text. A run is
// asynchronous: tests click BtnConfirma and then wait on the runFinished signal, for up to a
// minute, before checking the list, the grid and the files. Modal dialogs and popup menus block
// the click that opens them, so their checks are queued beforehand with a timer or
// test::whenModal.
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
    // The handler captures this, so it must be cleared here, or a later message would be appended
    // to a list that no longer exists.
    ~Messages() { ui::setMessageHandler(nullptr); }
};

template<class T>
T *child(QWidget *w, const char *name)
{
    // qFatal aborts the whole test binary, so callers never see a null pointer and can use the
    // result directly.
    T *c = w->findChild<T *>(QLatin1String(name));
    if (!c)
        qFatal("no child %s", name);
    return c;
}

QCheckBox *kind(QWidget *w, Kind k)
{
    // The kind's integer value picks the box name: a kind whose value is 3 looks up Box_3.
    return child<QCheckBox>(w, QStringLiteral("Box_%1").arg(int(k)).toLatin1().constData());
}


} // namespace

class TestFrmNorva : public QObject
{
    Q_OBJECT

private slots:
    void kindsExcludeTempestivos();
    void runToTheFinalMessage();
    void datedCopyOfEachRun();
    void stopButtonEndsTheRun();
    void sequenceCheckStopsBeforeAnyFile();
    void buttons_data();
    void buttons();
    void typedOutputFolder_data();
    void typedOutputFolder();
};

// Covers the exclusion rules: Mensal enables the month list and disables Tempestivos, any other
// ticked kind keeps Tempestivos disabled, and Tempestivos in turn disables the other three kinds,
// shows the reference date and enables the options button.
void TestFrmNorva::kindsExcludeTempestivos()
{
    test::RunFixture fx;
    ui::FrmNorva w(fx.db());
    w.show();
    QCOMPARE(w.windowTitle(), QStringLiteral("Gerador XML (Norva)"));
    auto *cbMes = child<QComboBox>(&w, "CbMes");
    auto *edDtTemp = child<ui::DateEdit>(&w, "EdDtTemp");
    auto *btnOp = child<QToolButton>(&w, "BtnOp");
    auto *cbent = child<QComboBox>(&w, "cbent");
    QCOMPARE(cbent->count(), 2);
    QCOMPARE(cbent->currentText(), QStringLiteral("0001 - PREFEITURA MUNICIPAL DE TESTE"));
    QVERIFY(!btnOp->isEnabled());
    QVERIFY(edDtTemp->isHidden());
    // The month list starts with no selection and stays disabled until Mensal is ticked.
    QCOMPARE(cbMes->currentIndex(), -1);
    QVERIFY(!cbMes->isEnabled());

    kind(&w, Kind::Mensal)->setChecked(true);
    QVERIFY(cbMes->isEnabled());
    QCOMPARE(cbMes->currentText(), QStringLiteral("01 - JANEIRO"));
    QVERIFY(!kind(&w, Kind::Tempestivos)->isEnabled());
    kind(&w, Kind::CargaInicial)->setChecked(true);
    kind(&w, Kind::Mensal)->setChecked(false);
    // Unticking Mensal clears the month back to no selection even while CargaInicial is still
    // ticked, and that tick alone keeps Tempestivos disabled.
    QCOMPARE(cbMes->currentIndex(), -1);
    QVERIFY(!cbMes->isEnabled());
    QVERIFY(!kind(&w, Kind::Tempestivos)->isEnabled());
    kind(&w, Kind::CargaInicial)->setChecked(false);
    QVERIFY(kind(&w, Kind::Tempestivos)->isEnabled());

    kind(&w, Kind::Tempestivos)->setChecked(true);
    for (Kind k : {Kind::CargaInicial, Kind::Orcamento, Kind::Mensal})
        QVERIFY(!kind(&w, k)->isEnabled());
    QVERIFY(edDtTemp->isVisible());
    // The reference date starts as the empty mask, not as a real date.
    QCOMPARE(edDtTemp->lineEdit()->text(), QStringLiteral("00/00/0000"));
    QVERIFY(btnOp->isEnabled());
    bool dateLabel = false;
    for (QLabel *l : w.findChildren<QLabel *>())
        dateLabel = dateLabel || l->text() == QStringLiteral("Data de Referência");
    QVERIFY(dateLabel);

    kind(&w, Kind::Tempestivos)->setChecked(false);
    for (Kind k : {Kind::CargaInicial, Kind::Orcamento, Kind::Mensal})
        QVERIFY(kind(&w, k)->isEnabled());
    QVERIFY(edDtTemp->isHidden());
    QVERIFY(!btnOp->isEnabled());
}

void TestFrmNorva::runToTheFinalMessage()
{
    // Only the LOA layout is registered, while the two inserted rows give it a law to read for
    // company 1.
    const IsolatedRegistry onlyLoa({QStringLiteral("LOA")});
    test::RunFixture fx;
    fx.testDb().exec(QStringLiteral("INSERT INTO PARAMORC (LEI, DTLEI, PERCE) VALUES (12, '2011-12-20', 25)"));
    fx.testDb().exec(QStringLiteral("INSERT INTO XRBQJ_LEI (EMPRESA, LEI_NUMERO) VALUES (1, 12)"));
    Messages messages;
    ui::FrmNorva w(fx.db());
    w.show();
    child<QLineEdit>(&w, "edtLocal")->setText(fx.output() + QDir::separator());
    kind(&w, Kind::Mensal)->setChecked(true);
    child<QSpinBox>(&w, "EdtNum")->setValue(3);
    QSignalSpy finished(&w, &ui::FrmNorva::runFinished);
    QTest::mouseClick(child<QPushButton>(&w, "BtnConfirma"), Qt::LeftButton);
    QVERIFY(w.isRunning());
    // close() returns false and the window stays open while the run is going on.
    QVERIFY(!w.close()); // not while the run goes on
    QVERIFY(finished.wait(60000));
    QVERIFY(!w.isRunning());

    // The run ends with a single error message because files were generated with errors, and the
    // window switches to the log page (index 1).
    QCOMPARE(messages.received.size(), 1);
    QCOMPARE(messages.received.first().kind, ui::Message::Erro);
    QCOMPARE(messages.received.first().caption, QStringLiteral("ERRO"));
    QCOMPARE(messages.received.first().text, QStringLiteral("Existem Arquivos Gerados com Erro!"));
    QCOMPARE(child<QTabWidget>(&w, "PageControl")->currentIndex(), 1);
    auto *list = child<QTreeWidget>(&w, "lstArqs");
    QCOMPARE(list->topLevelItemCount(), 115);
    // LOA.XML is the tenth entry of the file list, which shows its kind, a count of 1, today's
    // date and a size in KB.
    QTreeWidgetItem *loa = list->topLevelItem(9);
    QCOMPARE(loa->text(0), QStringLiteral("LOA.XML"));
    QCOMPARE(loa->text(1), QStringLiteral("MENSAL"));
    QCOMPARE(loa->text(2), QStringLiteral("1"));
    QCOMPARE(loa->text(3), QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
    QVERIFY(loa->text(4).endsWith(QStringLiteral(" KB")));
    QCOMPARE(child<QTableView>(&w, "DBGrid1")->model()->rowCount(), 114);
    QCOMPARE(child<QPushButton>(&w, "BtnFechar")->text(), QStringLiteral("Fecha&r"));
    QVERIFY(QFile::exists(fx.outputFile(QStringLiteral("MENSAL"), QStringLiteral("LOA.XML"))));

    // "Validar Arquivos" checks the folder the run wrote and shows the report.
    auto *validar = child<QPushButton>(&w, "BtnValidar");
    QVERIFY(validar->isEnabled());
    QString report, heading;
    // The timer is queued before the click. Validar opens a modal dialog whose event loop runs the
    // timer, so it finds the dialog, reads its report and closes it, which lets the click return.
    // Any other modal window is left alone.
    QTimer::singleShot(0, [&] {
        QWidget *dialog = QApplication::activeModalWidget();
        if (!dialog || dialog->objectName() != QStringLiteral("FrmValidacao"))
            return;
        report = child<QPlainTextEdit>(dialog, "MemoValidacao")->toPlainText();
        heading = child<QLabel>(dialog, "LblResultado")->text();
        QTest::mouseClick(child<QPushButton>(dialog, "BtnFecharValidacao"), Qt::LeftButton);
    });
    QTest::mouseClick(validar, Qt::LeftButton);
    QVERIFY2(report.contains(QStringLiteral("  LOA.XML: válido (1 registro)")), qPrintable(report));
    // Only LOA exists in this test, so the others are reported as not made.
    QVERIFY(report.contains(QStringLiteral("  EMPENHO.XML: não gerado")));
    QVERIFY(report.contains(QStringLiteral("Resumo da entrega Mensal: ")));
    QCOMPARE(heading, QStringLiteral("Há arquivos com problemas: veja abaixo antes de enviar."));
    // Once the run has finished, close() is allowed.
    QVERIFY(w.close());
}

// With ckEnvio ticked, each run also copies the delivery into a dated folder under ENVIOS in the
// output folder. Two runs therefore give two copies, each matching the delivered bytes and holding
// its own log.
void TestFrmNorva::datedCopyOfEachRun()
{
    const IsolatedRegistry onlyLoa({QStringLiteral("LOA")});
    test::RunFixture fx;
    fx.testDb().exec(QStringLiteral("INSERT INTO PARAMORC (LEI, DTLEI, PERCE) VALUES (12, '2011-12-20', 25)"));
    Messages messages;
    ui::FrmNorva w(fx.db());
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    child<QLineEdit>(&w, "edtLocal")->setText(fx.output() + QDir::separator());
    kind(&w, Kind::Mensal)->setChecked(true);
    child<QSpinBox>(&w, "EdtNum")->setValue(3);
    auto *envio = child<QCheckBox>(&w, "ckEnvio");
    QVERIFY(!envio->isChecked()); // the delivery folder alone, unless asked
    clickBox(envio);
    QVERIFY(envio->isChecked());
    QSignalSpy finished(&w, &ui::FrmNorva::runFinished);
    for (int run = 1; run <= 2; ++run) {
        QTest::mouseClick(child<QPushButton>(&w, "BtnConfirma"), Qt::LeftButton);
        QVERIFY(finished.wait(60000));
    }
    // One dated folder per run, each with the delivery as written and the run's log.
    const QDir envios(fx.output() + QStringLiteral("/ENVIOS"));
    const QStringList copies = envios.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    QCOMPARE(copies.size(), 2);
    // The name is the date, an underscore and a six-digit time, with an optional numeric suffix
    // after it.
    static const QRegularExpression stamp(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}_\\d{6}(_\\d+)?$"));
    QFile delivered(fx.outputFile(QStringLiteral("MENSAL"), QStringLiteral("LOA.XML")));
    QVERIFY(delivered.open(QIODevice::ReadOnly));
    const QByteArray bytes = delivered.readAll();
    for (const QString &copy : copies) {
        QVERIFY2(stamp.match(copy).hasMatch(), qPrintable(copy));
        QFile loa(envios.filePath(copy + QStringLiteral("/MENSAL/LOA.XML")));
        QVERIFY(loa.open(QIODevice::ReadOnly));
        QCOMPARE(loa.readAll(), bytes);
        const ErrorLog log = ErrorLog::readCsv(envios.filePath(copy + QStringLiteral("/LOG_GERACAO.CSV")));
        // Both copies are compared with the log of the last run, so this holds only while both
        // runs log the same number of entries.
        QCOMPARE(log.size(), w.generator().errorLog().size());
    }
    // The delivery folder itself is as without the box.
    QVERIFY(!QDir(fx.output() + QStringLiteral("/MENSAL/ENVIOS")).exists());
}

void TestFrmNorva::stopButtonEndsTheRun()
{
    // No registered layouts except the one ScopedLayout adds below, so the run has exactly one
    // file.
    const IsolatedRegistry none;
    // The first layout of the Mensal waits on its first row until the user
    // presses the stop button.
    static std::atomic<bool> inRow{false};
    // A static keeps its value across runs of this test, so it is reset first.
    inRow = false;
    LayoutSpec slow = test::testLayout(QStringLiteral("UG_DESPESA"), QStringLiteral("SELECT EMPRESA, NOME, 1 AS VALOR FROM TABEMPRESA"));
    slow.checks = {[](const RowView &row) -> QList<LogEntry> {
        inRow = true;
        // Waits up to 60000 sleeps of 1 ms, about a minute, and leaves as soon as the frame
        // reports a stop request.
        for (int i = 0; i < 60000 && !row.frame.stopRequested(); ++i)
            QThread::msleep(1);
        return {LogEntry{QString(), QStringLiteral("depois da parada")}};
    }};
    const ScopedLayout scoped(slow);

    test::RunFixture fx;
    Messages messages;
    ui::FrmNorva w(fx.db());
    w.show();
    child<QLineEdit>(&w, "edtLocal")->setText(fx.output());
    kind(&w, Kind::Mensal)->setChecked(true);
    child<QSpinBox>(&w, "EdtNum")->setValue(3);
    QSignalSpy finished(&w, &ui::FrmNorva::runFinished);
    QTest::mouseClick(child<QPushButton>(&w, "BtnConfirma"), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(inRow.load(), 30000);
    auto *fechar = child<QPushButton>(&w, "BtnFechar");
    // While a run is going on, the close button reads "Cancela&r".
    QTRY_COMPARE(fechar->text(), QStringLiteral("Cancela&r"));
    // A second Confirmar during the run starts nothing: finished.count() stays 1.
    QTest::mouseClick(child<QPushButton>(&w, "BtnConfirma"), Qt::LeftButton); // no second run
    QTest::mouseClick(fechar, Qt::LeftButton);
    QVERIFY(finished.wait(60000));
    QCOMPARE(finished.count(), 1);
    QVERIFY(w.isVisible()); // "Cancela&r" stops, it does not close

    auto *list = child<QTreeWidget>(&w, "lstArqs");
    QCOMPARE(list->topLevelItemCount(), 1);
    QCOMPARE(list->topLevelItem(0)->text(0), QStringLiteral("UG_DESPESA.XML"));
    // An empty count marks the file as never finished. No file is written and the grid stays
    // empty, even though the check returned an entry after the stop.
    QCOMPARE(list->topLevelItem(0)->text(2), QString()); // never finished
    QCOMPARE(child<QTableView>(&w, "DBGrid1")->model()->rowCount(), 0);
    QVERIFY(!QFile::exists(fx.outputFile(QStringLiteral("MENSAL"), QStringLiteral("UG_DESPESA.XML"))));
    // A stopped run still ends with the success message.
    QCOMPARE(messages.received.size(), 1);
    QCOMPARE(messages.received.first().text, QStringLiteral("Arquivos Gerados com Sucesso!"));
    QCOMPARE(fechar->text(), QStringLiteral("Fecha&r"));
}

void TestFrmNorva::sequenceCheckStopsBeforeAnyFile()
{
    // With no layouts at all, the only thing that can end the run is the sequence check, before
    // any file is started.
    const IsolatedRegistry none;
    test::RunFixture fx;
    Messages messages;
    ui::FrmNorva w(fx.db());
    w.show();
    // The window must be active for keyboard focus to move to EdtNum later on.
    QVERIFY(QTest::qWaitForWindowActive(&w));
    child<QLineEdit>(&w, "edtLocal")->setText(fx.output());
    kind(&w, Kind::Mensal)->setChecked(true);
    // The third month is selected and EdtNum is left at its starting value, which the run refuses
    // before writing anything.
    child<QComboBox>(&w, "CbMes")->setCurrentIndex(2);
    QSignalSpy finished(&w, &ui::FrmNorva::runFinished);
    QTest::mouseClick(child<QPushButton>(&w, "BtnConfirma"), Qt::LeftButton);
    QVERIFY(finished.wait(60000));
    QCOMPARE(messages.received.size(), 1);
    QCOMPARE(messages.received.first().kind, ui::Message::Mensagem);
    QCOMPARE(messages.received.first().text,
             QStringLiteral("Informe o último número sequencial da Conciliação Bancária referente do mês de 02!!!"));
    // Focus goes to EdtNum after the message, so the user can type the number at once.
    QTRY_VERIFY(child<QSpinBox>(&w, "EdtNum")->hasFocus());
    QCOMPARE(child<QTreeWidget>(&w, "lstArqs")->topLevelItemCount(), 0);
}

// Every button of the window, clicked: each reaches what it names. The
// "Licitações" window comes from another part of the program: while it is not
// registered its entry is disabled and says so.
void TestFrmNorva::buttons_data()
{
    // Each row's action string picks one branch of buttons().
    QTest::addColumn<QString>("action");
    QTest::newRow("Mensal") << QStringLiteral("mensal");
    QTest::newRow("Opções > Licitações") << QStringLiteral("licitacoes");
    QTest::newRow("folder button") << QStringLiteral("pasta");
    QTest::newRow("Confirmar without a kind") << QStringLiteral("confirmar");
    QTest::newRow("Imprimir without a log") << QStringLiteral("imprimirVazio");
    QTest::newRow("Validar before a run") << QStringLiteral("validarAntes");
    QTest::newRow("Fechar") << QStringLiteral("fechar");
    QTest::newRow("Escape") << QStringLiteral("escape");
    QTest::newRow("after a run: the log, Imprimir, Validar") << QStringLiteral("aposGeracao");
}

void TestFrmNorva::buttons()
{
    QFETCH(QString, action);
    // Every row shares this setup, including the one LOA layout and its law. Only the aposGeracao
    // row runs the generator to completion with files.
    const IsolatedRegistry onlyLoa({QStringLiteral("LOA")});
    test::RunFixture fx;
    fx.testDb().exec(QStringLiteral("INSERT INTO PARAMORC (LEI, DTLEI, PERCE) VALUES (12, '2011-12-20', 25)"));
    Messages messages;
    QStringList chooserTitles;
    // The folder chooser is replaced: it records each title it is asked with and always answers
    // with the fixture's output folder.
    ui::setEscolhaPasta([&](const QString &title) {
        chooserTitles << title;
        return fx.output();
    });
    // The guard puts back the default chooser even when a QVERIFY returns early.
    const auto restoreChooser = qScopeGuard([] { ui::setEscolhaPasta(nullptr); });
    ui::FrmNorva w(fx.db());
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    auto *pages = child<QTabWidget>(&w, "PageControl");
    auto showLog = [&] {
        QTabBar *tabs = pages->tabBar();
        // The tab is clicked on the tab bar instead of set by index, so the same path as the
        // user's is tested.
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
        QCOMPARE(pages->currentIndex(), 1);
    };
    auto chooseFolder = [&] { QTest::mouseClick(child<QToolButton>(&w, "sb"), Qt::LeftButton); };
    QSignalSpy finished(&w, &ui::FrmNorva::runFinished);

    if (action == QLatin1String("mensal")) {
        clickBox(kind(&w, Kind::Mensal));
        QVERIFY(kind(&w, Kind::Mensal)->isChecked());
        QCOMPARE(child<QComboBox>(&w, "CbMes")->currentText(), QStringLiteral("01 - JANEIRO"));
        QVERIFY(!kind(&w, Kind::Tempestivos)->isEnabled());
    } else if (action == QLatin1String("licitacoes")) {
        clickBox(kind(&w, Kind::Tempestivos));
        auto *btnOp = child<QToolButton>(&w, "BtnOp");
        QVERIFY(btnOp->isEnabled());
        // Whether the Licitações window is registered is read at run time, and the branch checks
        // whichever outcome it finds.
        const bool registered = ui::FormRegistry::instance().contains(QStringLiteral("TFrmLicitTemp"));
        QString opened;
        bool sawMenu = false;
        // The button drops its menu down and waits in it.
        QTimer::singleShot(50, [&] {
            auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            if (!menu)
                return;
            sawMenu = true;
            QAction *licitacoes = menu->actions().value(0);
            QCOMPARE(licitacoes->text(), QStringLiteral("Licitações"));
            QCOMPARE(licitacoes->isEnabled(), registered);
            if (!registered) {
                // When disabled, the entry's tooltip is the kProximaVersao text.
                QCOMPARE(licitacoes->toolTip(), QString::fromUtf8(ui::kProximaVersao));
                menu->close();
                return;
            }
            // Registered before the item is clicked, because the window opens modally and blocks
            // that click until it is rejected.
            test::whenModal([&](QDialog *d) {
                opened = d->objectName();
                d->reject();
            });
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(licitacoes).center());
        });
        QTest::mouseClick(btnOp, Qt::LeftButton);
        QTRY_VERIFY(sawMenu);
        if (registered)
            QTRY_COMPARE(opened, QStringLiteral("TFrmLicitTemp"));
    } else if (action == QLatin1String("pasta")) {
        chooseFolder();
        QCOMPARE(chooserTitles, QStringList{QStringLiteral("Selecione onde o Arquivo será Gerado")});
        // The chosen folder is shown with native separators and a final separator.
        QCOMPARE(child<QLineEdit>(&w, "edtLocal")->text(), QDir::toNativeSeparators(fx.output()) + QDir::separator());
    } else if (action == QLatin1String("confirmar")) {
        chooseFolder();
        // With no kind ticked, Confirmar still ends through runFinished, with one message asking
        // for a kind.
        QTest::mouseClick(child<QPushButton>(&w, "BtnConfirma"), Qt::LeftButton);
        QVERIFY(finished.wait(60000));
        QCOMPARE(messages.received.size(), 1);
        QCOMPARE(messages.received.first().text, QStringLiteral("Selecione pelo menos 1(um) tipo de arquivo a ser gerado!"));
    } else if (action == QLatin1String("imprimirVazio")) {
        showLog();
        // Printing with an empty log shows a message instead of a preview.
        QTest::mouseClick(child<QPushButton>(&w, "RzBitBtn1"), Qt::LeftButton);
        QCOMPARE(messages.received.size(), 1);
        QCOMPARE(messages.received.first().text, QStringLiteral("Não há registros para Imprimir!!!"));
    } else if (action == QLatin1String("validarAntes")) {
        QVERIFY(!child<QPushButton>(&w, "BtnValidar")->isEnabled());
    } else if (action == QLatin1String("fechar")) {
        QTest::mouseClick(child<QPushButton>(&w, "BtnFechar"), Qt::LeftButton);
        QVERIFY(!w.isVisible());
    } else if (action == QLatin1String("escape")) {
        // Escape pressed in any child, here the company list, closes the window.
        QTest::keyClick(child<QComboBox>(&w, "cbent"), Qt::Key_Escape);
        QVERIFY(!w.isVisible());
    } else if (action == QLatin1String("aposGeracao")) {
        chooseFolder();
        clickBox(kind(&w, Kind::Mensal));
        child<QSpinBox>(&w, "EdtNum")->setValue(3);
        QTest::mouseClick(child<QPushButton>(&w, "BtnConfirma"), Qt::LeftButton);
        QVERIFY(finished.wait(60000));
        // Files with errors give one error message and bring up the log page.
        QCOMPARE(messages.received.size(), 1); // files with errors: the log page comes up
        QCOMPARE(pages->currentIndex(), 1);
        // The chosen row's problem and solution in full, below the grid.
        auto *grid = child<QTableView>(&w, "DBGrid1");
        QVERIFY(grid->model()->rowCount() > 0);
        // The description in column 3 of the second row must reappear in full in the detail box
        // once that row is clicked.
        const QString descricao = grid->model()->index(1, 3).data().toString();
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(1, 0)).center());
        const QString detalhe = child<QPlainTextEdit>(&w, "DetalheLog")->toPlainText();
        QVERIFY2(detalhe.contains(QStringLiteral("Descrição do Erro: ") + descricao), qPrintable(detalhe));
        QVERIFY(detalhe.contains(QStringLiteral("Como Resolver: ")));

        QString opened;
        test::whenModal([&](QDialog *d) {
            opened = d->objectName();
            QTest::keyClick(d, Qt::Key_Escape);
        });
        QTest::mouseClick(child<QPushButton>(&w, "RzBitBtn1"), Qt::LeftButton);
        QCOMPARE(opened, QStringLiteral("ReportPreview"));

        opened.clear();
        // The first page is brought back before Validar is clicked.
        QTest::mouseClick(pages->tabBar(), Qt::LeftButton, {}, pages->tabBar()->tabRect(0).center());
        test::whenModal([&](QDialog *d) {
            opened = d->objectName();
            QTest::keyClick(d, Qt::Key_Escape);
        });
        QTest::mouseClick(child<QPushButton>(&w, "BtnValidar"), Qt::LeftButton);
        QCOMPARE(opened, QStringLiteral("FrmValidacao"));
        // Neither the preview nor the validation dialog adds a message.
        QCOMPARE(messages.received.size(), 1);
    }
}

// A folder typed into the output box is where the run writes, never the
// folder chosen before it; a folder that does not exist is refused.
void TestFrmNorva::typedOutputFolder_data()
{
    // The markers are replaced by real paths in typedOutputFolder before use.
    QTest::addColumn<QString>("typed");    // @out: a new folder beside the chosen one; @prog: the program folder
    QTest::addColumn<QString>("expected"); // where MENSAL is written; empty: refused
    QTest::newRow("absolute") << "@out/digitada" << "@out/digitada";
    QTest::newRow("with a final separator") << "@out/digitada/" << "@out/digitada";
    QTest::newRow("relative: the program folder's") << "envio" << "@prog/envio";
    QTest::newRow("missing") << "@out/nao-existe" << QString();
}

void TestFrmNorva::typedOutputFolder()
{
    QFETCH(QString, typed);
    QFETCH(QString, expected);
    const IsolatedRegistry onlyLoa({QStringLiteral("LOA")});
    test::RunFixture fx;
    fx.testDb().exec(QStringLiteral("INSERT INTO PARAMORC (LEI, DTLEI, PERCE) VALUES (12, '2011-12-20', 25)"));
    QTemporaryDir other;
    // For example, with the other folder at /tmp/x, "@out/digitada/" becomes "/tmp/x/digitada/".
    for (QString *s : {&typed, &expected}) {
        s->replace(QStringLiteral("@out"), other.path());
        s->replace(QStringLiteral("@prog"), fx.program().path());
    }
    // Only the absolute and relative targets are created, and nao-existe is left missing.
    QDir().mkpath(other.path() + QStringLiteral("/digitada"));
    QDir().mkpath(fx.program().path() + QStringLiteral("/envio"));
    Messages messages;
    QStringList chooserTitles;
    ui::setEscolhaPasta([&](const QString &title) {
        chooserTitles << title;
        // Only the first call with the output title gets a folder; every later call returns an
        // empty string. In the missing case, the chooser that opens after the refusal therefore
        // supplies nothing, and nothing is written.
        return title == QStringLiteral("Selecione onde o Arquivo será Gerado") && chooserTitles.size() == 1 ? fx.output() : QString();
    });
    const auto restoreChooser = qScopeGuard([] { ui::setEscolhaPasta(nullptr); });
    ui::FrmNorva w(fx.db());
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));

    // A folder is chosen first, then the user types another over it.
    QTest::mouseClick(child<QToolButton>(&w, "sb"), Qt::LeftButton);
    auto *edit = child<QLineEdit>(&w, "edtLocal");
    QCOMPARE(edit->text(), QDir::toNativeSeparators(fx.output()) + QDir::separator());
    edit->setFocus();
    // Ctrl+A selects the chosen path, so the typed text replaces it instead of being appended.
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(edit, typed);
    QCOMPARE(edit->text(), typed);
    clickBox(kind(&w, Kind::Mensal));
    child<QSpinBox>(&w, "EdtNum")->setValue(3);
    QSignalSpy finished(&w, &ui::FrmNorva::runFinished);
    QTest::mouseClick(child<QPushButton>(&w, "BtnConfirma"), Qt::LeftButton);
    QVERIFY(finished.wait(60000));

    // Nothing may be written to the folder chosen before the typing, whichever row runs.
    QVERIFY(!QDir(fx.output() + QStringLiteral("/MENSAL")).exists()); // never the folder chosen before
    QCOMPARE(messages.received.size(), 1);
    if (expected.isEmpty()) {
        QCOMPARE(messages.received.first().text, QStringLiteral("Local onde o Arquivo será gerado Inexistente!"));
        // A refused folder leads to a second chooser call, after the one made by the sb click.
        QCOMPARE(chooserTitles.size(), 2); // and the folder dialog opens to choose one
        QVERIFY(!QDir(typed).exists());
        return;
    }
    QCOMPARE(messages.received.first().text, QStringLiteral("Existem Arquivos Gerados com Erro!"));
    // The trailing separator case expects the path without it, and "envio" resolves against the
    // program folder, not the current one.
    QVERIFY(QFile::exists(expected + QStringLiteral("/MENSAL/LOA.XML")));
}

QTEST_MAIN(TestFrmNorva)
#include "tst_frmnorva.moc"
