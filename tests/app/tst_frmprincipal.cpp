/*
 * Qt Test cases for the main window FrmPrincipalQJ8, covering: connecting through the DWAX ini
 * file, building the command bar and launch menu, enabling entries from the form registry,
 * replacing the MDI child, the exit question, the Norva and TIPO_ORGAO checks, starting external
 * programs, and the design parameter. Tests share the FormRegistry singleton and the g_opened
 * list. initTestCase snapshots the program's own registrations first. init then removes every
 * class the tables name and builds a fresh test database, so each test registers only the windows
 * it needs through registerFake. Each Boxes object replaces the message handler for its scope, so
 * no message box ever blocks a test.
 */
#include "config/mappings.h"
#include "core/database.h"
#include "entry/entryform.h"
#include "entry/frmbancodiaria.h"
#include "core/formatter.h"
#include "core/paramxrbqj.h"
#include "widgets/formregistry.h"
#include "app/frmpackage.h"
#include "app/frmprincipal.h"
#include "widgets/messages.h"
#include "testdb.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBox>
#include <QToolButton>

using namespace xrbqj;
using namespace xrbqj::ui;

namespace {

// Collects every message box; questions get the prepared answer.
struct Boxes
{
    // Every message passed to the handler while this object lives, in the order shown.
    QList<Message> list;
    // Returned for every message, so it answers questions; sair sets it before clicking so that
    // the "Deseja Finalizar" question gets a yes or a no.
    bool answer = false;
    Boxes()
    {
        // The lambda captures this, so a Boxes must outlive every action whose messages it
        // records; each test keeps it as a local for the whole body.
        setMessageHandler([this](const Message &m) {
            list << m;
            return answer;
        });
    }
    // Clearing the handler keeps later messages from reaching a destroyed object.
    ~Boxes() { setMessageHandler(nullptr); }
};

// Windows registered for the tests: they record their opening and a modal one
// closes itself at once.
QStringList g_opened;

// Registers a factory under className that appends the name to g_opened each time it builds a
// window; the Database argument is unused.
void registerFake(const QString &className, bool modal)
{
    FormRegistry::instance().add(className, [className, modal](Database &, QWidget *parent) -> QWidget * {
        g_opened << className;
        if (modal) {
            auto *d = new QDialog(parent);
            d->setObjectName(className);
            // The zero delay fires only once an event loop runs, which is inside the dialog's own
            // exec, so a modal open by the main window returns without user input; d as context
            // drops the timer if the dialog dies first.
            QTimer::singleShot(0, d, &QDialog::accept);
            return d;
        }
        auto *w = new QWidget(parent);
        // The object name lets MDI tests tell which class a child came from.
        w->setObjectName(className);
        return w;
    });
}

// A child that refuses to close (a generation run in progress).
class Stubborn : public QWidget
{
protected:
    // Ignoring the event makes close() report failure, which is how childRefusingToCloseIsKept
    // checks that a replacement is refused.
    void closeEvent(QCloseEvent *e) override { e->ignore(); }
};

// Class names of every command-bar entry with a non-empty classe, plus every menu entry; init
// removes each one, so all window-backed commands start unregistered.
const QStringList kAllClasses = [] {
    QStringList l;
    for (const ComandoBarra &c : comandosBarra())
        if (!c.classe.isEmpty())
            l << c.classe;
    for (const EntradaLancamento &e : entradasLancamento())
        l << e.classe;
    return l;
}();

} // namespace

// Qt Test runs the slots in declaration order, with initTestCase once and then init and cleanup
// around each test slot.
class TestFrmPrincipal : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void programWindowsAreRegistered();
    void init();
    void cleanup();
    void failedConnectionEndsWithOneMessage();
    void connectsThroughDwaxIniAndFillsStatus();
    void commandTables();
    void unregisteredWindowsDisabled();
    void siteHyw_data();
    void siteHyw();
    // Before "sair": once the program was ended, modal windows close at once.
    void entryFormsOpenFromTheMenu_data();
    void entryFormsOpenFromTheMenu();
    void sair_data();
    void sair();
    void norvaCheck_data();
    void norvaCheck();
    void tipoOrgaoCheck_data();
    void tipoOrgaoCheck();
    void mdiReplacement();
    void childRefusingToCloseIsKept();
    void lrfWembra_data();
    void lrfWembra();
    void designParameter_data();
    void designParameter();
    void packageWindowListsModules();

private:
    // Created by init and released by cleanup, so no test sees another test's rows.
    std::unique_ptr<test::TestDatabase> m_db;
    // Registry contents taken in initTestCase, before the first init removes them.
    QStringList m_registered;
};

void TestFrmPrincipal::initTestCase()
{
    // What the program's window libraries registered, before init() clears
    // the registry for the tests below.
    m_registered = FormRegistry::instance().names();
}

// Uses the snapshot, because by the time this slot runs init has already removed these classes
// from the live registry.
void TestFrmPrincipal::programWindowsAreRegistered()
{
    // The window libraries are linked whole: every window file registered its
    // class, so the commands and menu entries naming them are enabled.
    for (const char *name : {"TFrmLeiManual", "TFrmAudiencia", "TFrmAnexo", "TFrmEstimativa", "TFrmLdoRisco",
                             "TFrmDespesa", "TFrmReceita", "TFrmResto", "TFrmTipoOrgao", "TFrmEntidade", "TFrmGeral",
                             "TFrmVisualiza", "TFrmNorva", "TFrmBcoNOficial", "TFrmConsorcio", "TFrmUnidOrc", "TFrmdiaria"}) {
        // Each name must be registered by the program and also named by the command or menu
        // tables; the second check catches a window whose class no entry uses.
        QVERIFY2(m_registered.contains(QString::fromLatin1(name)), name);
        QVERIFY2(kAllClasses.contains(QString::fromLatin1(name)), name);
    }
}

void TestFrmPrincipal::init()
{
    // Global list, so it must be emptied before every test.
    g_opened.clear();
    // With these gone, every window-backed entry looks unregistered, the starting state
    // unregisteredWindowsDisabled relies on.
    for (const QString &c : kAllClasses)
        FormRegistry::instance().remove(c);
    m_db = test::TestDatabase::create();
    // The CLNT1 text of this row is what connectsThroughDwaxIniAndFillsStatus expects in the
    // SCliente panel.
    m_db->exec(QStringLiteral("INSERT INTO CADCLI (CLNT1, MEXER) VALUES (?, ?)"),
               {QStringLiteral("PREFEITURA MUNICIPAL DE SÃO JOÃO"), QStringLiteral("2012")});
}

void TestFrmPrincipal::cleanup()
{
    // Released after each test so the next init starts from a new database.
    m_db.reset();
}

void TestFrmPrincipal::failedConnectionEndsWithOneMessage()
{
    test::ProgramFolder folder;
    // The base path points to a folder that does not exist, so connecting must fail.
    folder.writeDwaxIni(QStringLiteral("[DWAX]\nAno=2012\nCaminho_Base_Dados=%1/inexistente/\n").arg(folder.path()));
    Boxes boxes;
    // Not connected here; the window does the connecting itself once shown.
    Database db(QStringLiteral("semBanco"));
    FrmPrincipalQJ8 w(db);
    w.show();
    // If the window never ends the loop, exit code 99 makes the comparison with 1 fail instead of
    // hanging.
    QTimer::singleShot(30000, [] { QCoreApplication::exit(99); }); // never hang
    // The window is expected to end the event loop itself with code 1 after reporting the error.
    const int rc = QCoreApplication::exec();
    QCOMPARE(rc, 1);
    QVERIFY(w.finalizacaoSolicitada());
    // The failure is reported exactly once, as an error box.
    QCOMPARE(boxes.list.size(), 1);
    QCOMPARE(boxes.list.first().kind, Message::Erro);
    QCOMPARE(boxes.list.first().caption, QStringLiteral("Erro"));
    QCOMPARE(boxes.list.first().text, QStringLiteral("Erro ao Conectar com a Base de Dados!\nO Módulo será Finalizado!!"));
    // Without a connection the exercise and client panels stay empty.
    QVERIFY(w.painel(QStringLiteral("Exerc")).isEmpty());
    QVERIFY(w.painel(QStringLiteral("SCliente")).isEmpty());
}

void TestFrmPrincipal::connectsThroughDwaxIniAndFillsStatus()
{
    // Closed so the database file can be copied whole.
    m_db->close();
    test::ProgramFolder folder;
    QDir(folder.path()).mkpath(QStringLiteral("dados/ARQ2012"));
    // With Ano=2012 the test expects the file at dados/ARQ2012/DWAX2012.FDB under the configured
    // base path.
    QVERIFY(QFile::copy(m_db->path(), folder.filePath(QStringLiteral("dados/ARQ2012/DWAX2012.FDB"))));
    // The path uses backslashes, as written on Windows, and the window still has to find the
    // copied file from it.
    folder.writeDwaxIni(QStringLiteral("[DWAX]\nAno=2012\nCaminho_Base_Dados=%1\\dados\\\n").arg(folder.path()));
    Boxes boxes;
    Database db(QStringLiteral("viaIni"));
    FrmPrincipalQJ8 w(db);
    w.show();
    // Connection happens after show, so QTRY keeps the event loop running until it succeeds or
    // times out.
    QTRY_VERIFY(db.isConnected());
    QVERIFY(boxes.list.isEmpty());
    QCOMPARE(w.painel(QStringLiteral("Exerc")), QStringLiteral("Ex: 2012"));
    QCOMPARE(w.painel(QStringLiteral("SCliente")), QStringLiteral("PREFEITURA MUNICIPAL DE SÃO JOÃO"));
    QCOMPARE(w.painel(QStringLiteral("Vrs")), QStringLiteral("Vrs: ") + VersaoSistema());
    // Only the start and end of the title are compared; the text after "Atualizado dia " is not
    // fixed.
    QVERIFY(w.windowTitle().startsWith(QStringLiteral("DWAX 8.0 - MÓDULO XRB/QJ - Atualizado dia ")));
    QVERIFY(w.windowTitle().endsWith(QStringLiteral(" - Versão: ") + VersaoSistema()));
    QVERIFY(!w.finalizacaoSolicitada());
}

void TestFrmPrincipal::commandTables()
{
    // Never shown: the toolbox, buttons and menu already exist after construction.
    FrmPrincipalQJ8 w(m_db->database());
    QToolBox *bar = w.barraComandos();
    QCOMPARE(bar->count(), 3);
    QCOMPARE(bar->itemText(0), QStringLiteral("Norva"));
    QCOMPARE(bar->itemText(1), QStringLiteral("Anexos"));
    QCOMPARE(bar->itemText(2), QStringLiteral("Configurações"));
    QCOMPARE(bar->currentIndex(), 0); // "Norva" open at start
    // Each of the 13 commands has a button found by its title, with a pointing-hand cursor.
    QCOMPARE(comandosBarra().size(), 13);
    for (const ComandoBarra &c : comandosBarra()) {
        QToolButton *b = w.botao(c.titulo);
        QVERIFY2(b, qPrintable(c.titulo));
        QCOMPARE(b->cursor().shape(), Qt::PointingHandCursor);
    }
    // Every entry and sub-entry of the menu, grouped as the menu shows them.
    QCOMPARE(entradasLancamento().size(), 31);
    QStringList topLevel;
    // Only the top-level actions: 13 groups and single entries built from the 31 menu entries.
    for (QAction *a : w.menuLancamento()->actions())
        topLevel << a->text();
    QCOMPARE(topLevel.size(), 13);
    QCOMPARE(topLevel.first(), QStringLiteral("01 - Lei"));
    QCOMPARE(topLevel.last(), QStringLiteral("13 - LDO - Passivo/Riscos"));
    // With two texts, acaoMenu looks up a sub-entry inside a named group.
    QVERIFY(w.acaoMenu(QStringLiteral("09 - Dívida Ativa"), QStringLiteral("Baixa da Dívida Ativa não Tributária")));
}

void TestFrmPrincipal::unregisteredWindowsDisabled()
{
    FrmPrincipalQJ8 w(m_db->database());
    // Its class was removed by init, so the button is disabled and explains why in its tooltip.
    QToolButton *anexos = w.botao(QStringLiteral("Anexos XRB/QJ"));
    QVERIFY(!anexos->isEnabled());
    QCOMPARE(anexos->toolTip(), QStringLiteral("Disponível em uma próxima versão"));
    QAction *lei = w.acaoMenu(QStringLiteral("01 - Lei"));
    // The entry stays visible but disabled, rather than hidden.
    QVERIFY(lei->isVisible() && !lei->isEnabled());
    QCOMPARE(lei->toolTip(), QStringLiteral("Disponível em uma próxima versão"));
    // Built-in actions need no window.
    QVERIFY(w.botao(QStringLiteral("Lanç. Manual"))->isEnabled());
    QVERIFY(w.botao(QStringLiteral("LRF Wembra"))->isEnabled());

    // A group of the menu whose entries all wait is shown disabled too.
    QAction *lrf = nullptr;
    // Picks the group's action by its text; its submenu holds the LRF entries.
    for (QAction *a : w.menuLancamento()->actions())
        if (a->text() == QStringLiteral("02 - LRF"))
            lrf = a;
    QVERIFY(lrf && lrf->menu());
    QVERIFY(!lrf->isEnabled());
    QCOMPARE(lrf->toolTip(), QStringLiteral("Disponível em uma próxima versão"));

    registerFake(QStringLiteral("TFrmAnexos"), false);
    registerFake(QStringLiteral("TFrmLeiManual"), true);
    registerFake(QStringLiteral("TFrmEstimativa"), true);
    // The window re-reads the registry here, after the three new registrations.
    w.atualizaComandos();
    QVERIFY(anexos->isEnabled());
    QVERIFY(anexos->toolTip().isEmpty());
    QVERIFY(lei->isEnabled());
    // TFrmEstimativa is the registered entry here, while "Audiência Pública" stays disabled
    // because TFrmAudiencia is still unregistered.
    QVERIFY(lrf->isEnabled()); // one of its entries is usable
    QVERIFY(lrf->toolTip() != QStringLiteral("Disponível em uma próxima versão"));
    QVERIFY(!w.acaoMenu(QStringLiteral("02 - LRF"), QStringLiteral("Audiência Pública"))->isEnabled());
    // The modal window accepts itself, so trigger returns and g_opened holds exactly one name.
    lei->trigger();
    QCOMPARE(g_opened, QStringList{QStringLiteral("TFrmLeiManual")});
}

void TestFrmPrincipal::siteHyw_data()
{
    QTest::addColumn<QString>("opener"); // the desktop's xdg-open: none, fails, opens
    QTest::addColumn<bool>("told");
    QTest::newRow("no opener installed") << QStringLiteral("none") << true;
    QTest::newRow("no browser for the address") << QStringLiteral("fails") << true;
    QTest::newRow("a browser opens it") << QStringLiteral("opens") << false;
}

void TestFrmPrincipal::siteHyw()
{
    QFETCH(QString, opener);
    QFETCH(bool, told);
    // The only folder on PATH during the click, so whatever it holds decides how the address is
    // opened.
    QTemporaryDir bin;
    const QString marker = bin.filePath(QStringLiteral("aberto"));
    if (opener != QLatin1String("none")) {
        // xdg-open ends with 3 when no program takes the address. The stand-in
        // browser writes the address beside the marker and then gives it its
        // name (mv by its full path: PATH holds only this folder), so the
        // marker exists only with the address in it.
        QFile f(bin.filePath(QStringLiteral("xdg-open")));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(opener == QLatin1String("opens") ? QStringLiteral("#!/bin/sh\nprintf '%s' \"$1\" > '%1.tmp' && /bin/mv '%1.tmp' '%1'\n").arg(marker).toUtf8()
                                                 : QByteArray("#!/bin/sh\necho 'xdg-open: no method available' >&2\nexit 3\n"));
        f.close();
        // Owner-executable so the shell can run the script.
        QFile::setPermissions(f.fileName(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    const QByteArray path = qgetenv("PATH");
    // PATH is replaced, not extended; with "none" no xdg-open can be found at all.
    qputenv("PATH", QFile::encodeName(bin.path()));
    // The scope guard restores PATH even when a check returns early.
    const auto restore = qScopeGuard([path] { qputenv("PATH", path); });

    FrmPrincipalQJ8 w(m_db->database());
    // Installed after construction, so only messages caused by the click are collected.
    Boxes boxes;
    w.botao(QStringLiteral("Site HYW"))->click();
    if (told) {
        // QTRY, because the warning may arrive only after the opener process has finished.
        QTRY_COMPARE(boxes.list.size(), 1);
        QCOMPARE(boxes.list.first().kind, Message::Aviso);
        QCOMPARE(boxes.list.first().text, QStringLiteral("Não foi possível abrir o endereço %1.\n"
                                                         "Verifique se há um navegador de internet instalado.")
                                              .arg(FrmPrincipalQJ8::urlSite()));
    } else {
        QTRY_VERIFY(QFile::exists(marker));
        QFile f(marker);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromUtf8(f.readAll()), FrmPrincipalQJ8::urlSite());
        // A short wait so that a late warning would still be counted before asserting none came.
        QTest::qWait(100);
        QVERIFY(boxes.list.isEmpty());
    }
}

void TestFrmPrincipal::sair_data()
{
    QTest::addColumn<bool>("withChild");
    QTest::addColumn<bool>("answer");
    QTest::addColumn<bool>("question");
    QTest::addColumn<bool>("ends");
    // Rows: whether a child is open, the prepared answer, whether a question is expected, and
    // whether the window asks to end.
    QTest::newRow("child open: closes only the child") << true << true << false << false;
    QTest::newRow("no child, answer no") << false << false << true << false;
    QTest::newRow("no child, answer yes") << false << true << true << true;
}

void TestFrmPrincipal::sair()
{
    QFETCH(bool, withChild);
    QFETCH(bool, answer);
    QFETCH(bool, question);
    QFETCH(bool, ends);
    registerFake(QStringLiteral("TFrmNorva"), false);
    FrmPrincipalQJ8 w(m_db->database());
    w.show();
    // QPointer becomes null once the child is deleted, which lets the test prove it was destroyed.
    QPointer<QWidget> child;
    if (withChild)
        child = w.trocaFilhoMdi(QStringLiteral("TFrmNorva"), false);
    Boxes boxes;
    boxes.answer = answer;
    // Found by object name and clicked like a user would.
    w.findChild<QPushButton *>(QStringLiteral("BtnSair"))->click();
    QCOMPARE(boxes.list.size(), question ? 1 : 0);
    if (question) {
        QCOMPARE(boxes.list.first().kind, Message::Pergunta);
        QCOMPARE(boxes.list.first().caption, QStringLiteral("Atenção"));
        QCOMPARE(boxes.list.first().text, QStringLiteral("Deseja Finalizar o Módulo XRB/QJ?"));
    }
    QCOMPARE(w.finalizacaoSolicitada(), ends);
    // In every row no MDI child remains: a child present is closed, and otherwise there was none.
    QVERIFY(!w.filhoMdi());
    QVERIFY(child.isNull());
    if (withChild) {
        // A second "Sair" asks.
        w.sair();
        QCOMPARE(boxes.list.size(), 1);
        QCOMPARE(boxes.list.first().kind, Message::Pergunta);
    }
}

void TestFrmPrincipal::norvaCheck_data()
{
    QTest::addColumn<QString>("setup");
    QTest::addColumn<bool>("opens");
    QTest::newRow("no settings file") << QStringLiteral("none") << false;
    QTest::newRow("folder without XML XRB") << QStringLiteral("noxml") << false;
    QTest::newRow("empty folder setting") << QStringLiteral("empty") << false;
    QTest::newRow("valid folder") << QStringLiteral("valid") << true;
}

void TestFrmPrincipal::norvaCheck()
{
    QFETCH(QString, setup);
    QFETCH(bool, opens);
    test::ProgramFolder folder;
    QTemporaryDir norva;
    // Only "valid" creates the XML XRB subfolder; "noxml" stores a folder without it, "empty"
    // stores an empty setting, and "none" writes nothing.
    if (setup == QLatin1String("valid"))
        QDir(norva.path()).mkpath(QStringLiteral("XML XRB"));
    if (setup == QLatin1String("empty"))
        writeLocalNorva(QString());
    else if (setup != QLatin1String("none"))
        writeLocalNorva(QDir::toNativeSeparators(norva.path()) + QDir::separator());
    // Three of these windows go through the Norva check and two do not; all are modal, so each
    // closes at once.
    for (const QString &c : {QStringLiteral("TFrmDespesa"), QStringLiteral("TFrmAudiencia"), QStringLiteral("TFrmLdoRisco"),
                             QStringLiteral("TFrmLeiManual"), QStringLiteral("TFrmGeral")})
        registerFake(c, true);

    FrmPrincipalQJ8 w(m_db->database());
    Boxes boxes;
    w.botao(QStringLiteral("Fonte Despesa"))->click();
    w.acaoMenu(QStringLiteral("02 - LRF"), QStringLiteral("Audiência Pública"))->trigger();
    w.acaoMenu(QStringLiteral("13 - LDO - Passivo/Riscos"))->trigger();
    // Entries without the check open whatever the setting.
    w.acaoMenu(QStringLiteral("01 - Lei"))->trigger();
    w.botao(QStringLiteral("Gerais"))->click();

    QStringList expected;
    if (opens)
        expected << QStringLiteral("TFrmDespesa") << QStringLiteral("TFrmAudiencia") << QStringLiteral("TFrmLdoRisco");
    expected << QStringLiteral("TFrmLeiManual") << QStringLiteral("TFrmGeral");
    QCOMPARE(g_opened, expected);
    // Each refused opening shows the same warning, so three on failure and none when the folder is
    // valid.
    QCOMPARE(boxes.list.size(), opens ? 0 : 3);
    for (const Message &m : boxes.list) {
        QCOMPARE(m.kind, Message::Aviso);
        QCOMPARE(m.caption, QStringLiteral("Atenção"));
        QCOMPARE(m.text, QStringLiteral("Local de Instalação do Norva Inválido!!!\nEntre em Configurações > Gerais e informe!!!"));
    }
}

void TestFrmPrincipal::tipoOrgaoCheck_data()
{
    QTest::addColumn<QString>("fileAt"); // relative to "XML XRB", "" = no file
    QTest::addColumn<bool>("opens");
    QTest::newRow("file of the exercise year") << QStringLiteral("2012/TIPO_ORGAO.XML") << true;
    QTest::newRow("name in lower case") << QStringLiteral("2012/tipo_orgao.xml") << true;
    QTest::newRow("only for another year") << QStringLiteral("2011/TIPO_ORGAO.XML") << false;
    QTest::newRow("no file") << QString() << false;
}

void TestFrmPrincipal::tipoOrgaoCheck()
{
    QFETCH(QString, fileAt);
    QFETCH(bool, opens);
    test::ProgramFolder folder;
    QTemporaryDir norva;
    // The year folder always exists, so the "no file" row tests a missing file, not a missing
    // folder.
    QDir(norva.path()).mkpath(QStringLiteral("XML XRB/2012"));
    if (!fileAt.isEmpty()) {
        const QString path = norva.path() + QStringLiteral("/XML XRB/") + fileAt;
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // A short DATAPACKET body is enough for the window to open in the matching rows.
        f.write("<?xml version=\"1.0\" standalone=\"yes\"?><DATAPACKET Version=\"2.0\"/>");
    }
    // Stored the Windows way.
    writeLocalNorva(norva.path().replace(QLatin1Char('/'), QLatin1Char('\\')) + QLatin1Char('\\'));
    registerFake(QStringLiteral("TFrmTipoOrgao"), true);

    FrmPrincipalQJ8 w(m_db->database());
    Boxes boxes;
    w.botao(QStringLiteral("Tipo de Orgão"))->click();
    // Either the window opens and nothing is reported, or it stays closed with one warning.
    QCOMPARE(g_opened.size(), opens ? 1 : 0);
    QCOMPARE(boxes.list.size(), opens ? 0 : 1);
    if (!opens) {
        QCOMPARE(boxes.list.first().caption, QStringLiteral("Atenção"));
        QCOMPARE(boxes.list.first().text,
                 QStringLiteral("Tabela Interna \"TIPO_ORGAO\" pertencente ao Norva não Econtrada!!!"));
    }
}

void TestFrmPrincipal::mdiReplacement()
{
    registerFake(QStringLiteral("TFrmNorva"), false);
    registerFake(QStringLiteral("TFrmEntidade"), false);
    FrmPrincipalQJ8 w(m_db->database());
    w.show();
    // The generator opens TFrmNorva as a maximized MDI child.
    w.botao(QStringLiteral("Gerador XML"))->click();
    QPointer<QMdiSubWindow> first = w.filhoMdi();
    QVERIFY(first);
    QCOMPARE(first->widget()->objectName(), QStringLiteral("TFrmNorva"));
    QVERIFY(first->isMaximized());

    w.botao(QStringLiteral("Entidade"))->click();
    // Opening another window discards the previous child, so the QPointer is null.
    QVERIFY(first.isNull()); // the generator window is discarded
    // Replacement leaves exactly one subwindow, maximized like the first.
    QCOMPARE(w.areaMdi()->subWindowList().size(), 1);
    QCOMPARE(w.filhoMdi()->widget()->objectName(), QStringLiteral("TFrmEntidade"));
    QVERIFY(w.filhoMdi()->isMaximized());
    // The wait window of "Entidade" is gone.
    for (QWidget *top : QApplication::topLevelWidgets())
        QVERIFY(top->objectName() != QLatin1String("TfrmAguardeVista") || !top->isVisible());

    // A child closing itself leaves the frame empty.
    w.filhoMdi()->widget()->close();
    // Closing may finish on a later event-loop turn; afterwards the child is either gone or
    // hidden.
    QTRY_VERIFY(!w.filhoMdi() || !w.filhoMdi()->isVisible());
}

void TestFrmPrincipal::childRefusingToCloseIsKept()
{
    // Added directly rather than through registerFake, so opening it does not touch g_opened.
    FormRegistry::instance().add(QStringLiteral("TFrmNorva"), [](Database &, QWidget *p) { return new Stubborn; });
    registerFake(QStringLiteral("TFrmEntidade"), false);
    FrmPrincipalQJ8 w(m_db->database());
    w.show();
    w.botao(QStringLiteral("Gerador XML"))->click();
    QPointer<QMdiSubWindow> running = w.filhoMdi();
    w.botao(QStringLiteral("Entidade"))->click();
    QVERIFY(running);
    QCOMPARE(w.areaMdi()->subWindowList().size(), 1);
    // The Entidade factory never ran: the refused close stopped the replacement before the new
    // window was built.
    QVERIFY(g_opened.isEmpty());
}

void TestFrmPrincipal::lrfWembra_data()
{
    QTest::addColumn<QString>("fileName");
    // An empty name means no file is written, so the program is missing.
    QTest::newRow("missing") << QString();
    QTest::newRow("exact name") << QStringLiteral("LRF_WEMBRA_QJ.EXE");
    QTest::newRow("lower case") << QStringLiteral("lrf_wembra_qj.exe");
    QTest::newRow("without .EXE") << QStringLiteral("LRF_WEMBRA_QJ");
}

void TestFrmPrincipal::lrfWembra()
{
    QFETCH(QString, fileName);
    test::ProgramFolder folder;
    const QString marker = folder.filePath(QStringLiteral("iniciado"));
    if (!fileName.isEmpty()) {
        // The script only creates the marker; the rows check the lookup with the exact name, lower
        // case, and no .EXE.
        folder.writeFile(fileName, QStringLiteral("#!/bin/sh\ntouch '%1'\n").arg(marker).toUtf8());
        QFile::setPermissions(folder.filePath(fileName), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    FrmPrincipalQJ8 w(m_db->database());
    Boxes boxes;
    w.botao(QStringLiteral("LRF Wembra"))->click();
    if (fileName.isEmpty()) {
        QCOMPARE(boxes.list.size(), 1);
        QCOMPARE(boxes.list.first().caption, QStringLiteral("Atenção"));
        // The message names the file in upper case and the folder with native separators and a
        // trailing separator.
        QCOMPARE(boxes.list.first().text, QStringLiteral("Arquivo \"LRF_WEMBRA_QJ.EXE\" não encontrado na pasta \"")
                                              + QDir::toNativeSeparators(folder.path()) + QDir::separator()
                                              + QStringLiteral("\" !!!"));
    } else {
        QVERIFY(boxes.list.isEmpty());
        // The started process runs on its own, so QTRY waits for the marker to appear.
        QTRY_VERIFY(QFile::exists(marker));
    }
}

void TestFrmPrincipal::designParameter_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("design");
    // Only lowercase "design" at index 2 (the second argument after the program name) gives true;
    // other cases or positions give false.
    QTest::newRow("second parameter") << QStringList{"xrbqj", "x", "design"} << true;
    QTest::newRow("Design") << QStringList{"xrbqj", "x", "Design"} << false;
    QTest::newRow("DESIGN") << QStringList{"xrbqj", "x", "DESIGN"} << false;
    QTest::newRow("first parameter") << QStringList{"xrbqj", "design"} << false;
    QTest::newRow("third parameter") << QStringList{"xrbqj", "a", "b", "design"} << false;
    QTest::newRow("none") << QStringList{"xrbqj"} << false;
}

void TestFrmPrincipal::designParameter()
{
    QFETCH(QStringList, arguments);
    QFETCH(bool, design);
    QCOMPARE(parametroDesign(arguments), design);
}

void TestFrmPrincipal::packageWindowListsModules()
{
    // The test expects the list to include the Qt core library and its requirements to name
    // libc.so.
    const QList<ModuloCarregado> modules = modulosCarregados();
    QVERIFY(!modules.isEmpty());
    const auto core = std::find_if(modules.begin(), modules.end(),
                                   [](const ModuloCarregado &m) { return m.arquivo.contains(QLatin1String("libQt6Core")); });
    QVERIFY(core != modules.end());
    QVERIFY(core->requer.join(QLatin1Char(' ')).contains(QLatin1String("libc.so")));
    // Built on its own, without a main window or database.
    TFPackage window;
    QCOMPARE(window.windowTitle(), QStringLiteral("Informações dos Pacotes"));
}

void TestFrmPrincipal::entryFormsOpenFromTheMenu_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("className");
    QTest::addColumn<QString>("title");
    QTest::newRow("03") << "03 - Banco não Oficial" << "TFrmBcoNOficial" << "Lançamento Manual de Banco não Oficial";
    QTest::newRow("04") << "04 - Consórcios" << "TFrmConsorcio" << "Lançamento Manual de Consórcios";
    QTest::newRow("07") << "07 - Unidade Orçamentária" << "TFrmUnidOrc" << "Lei de Inclusão das Unidades Orçamentárias";
    QTest::newRow("08") << "08 - Diária" << "TFrmdiaria" << "Lançamento de Diárias";
}

void TestFrmPrincipal::entryFormsOpenFromTheMenu()
{
    QFETCH(QString, entry);
    QFETCH(QString, className);
    QFETCH(QString, title);
    // The windows as the program registers them (init() cleared the registry).
    FormRegistry &registry = FormRegistry::instance();
    registry.add(QStringLiteral("TFrmBcoNOficial"), [](Database &db, QWidget *p) { return createEntryForm(db, frmBcoNOficialDef(), p); });
    registry.add(QStringLiteral("TFrmConsorcio"), [](Database &db, QWidget *p) { return createEntryForm(db, frmConsorcioDef(), p); });
    registry.add(QStringLiteral("TFrmdiaria"), [](Database &db, QWidget *p) { return createEntryForm(db, frmDiariaDef(), p); });
    registry.add(QStringLiteral("TFrmUnidOrc"), [](Database &db, QWidget *p) -> QWidget * { return new MappingForm(db, frmUnidOrcDef(), p); });
    m_db->exec(QStringLiteral("INSERT INTO TABUNIDADE (ORGAO, UNIDADE, CODLO, NOME) VALUES ('02', '01', '0102010', 'GABINETE')"));
    // Both rows share CODLO '0102010'; the expected grid counts are one row for the unit form and
    // none for the others.
    m_db->exec(QStringLiteral("INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, CODLO) VALUES (1, 1, 'N', '0102010')"));

    FrmPrincipalQJ8 w(m_db->database());
    w.atualizaComandos();
    Boxes boxes;
    QString opened;
    QString band;
    int rows = -1;
    // Retries every 10 ms while no visible modal dialog is active, up to 201 tries. It records the
    // dialog's object name, TitleBand text and DBGrid1 row count, then clicks BtnFechar so the
    // modal loop returns.
    std::function<void(int)> whenOpen = [&](int attempts) {
        QTimer::singleShot(10, &w, [&, attempts] {
            auto *d = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            if (!d || !d->isVisible()) {
                if (attempts > 0)
                    whenOpen(attempts - 1);
                return;
            }
            opened = d->objectName();
            // If the dialog has no TitleBand, band stays empty and the title comparison fails.
            if (auto *label = d->findChild<QLabel *>(QStringLiteral("TitleBand")))
                band = label->text();
            rows = d->findChild<QTableView *>(QStringLiteral("DBGrid1"))->model()->rowCount();
            d->findChild<QPushButton *>(QStringLiteral("BtnFechar"))->click();
        });
    };
    // Armed before trigger because trigger blocks inside the dialog's modal loop, where the timer
    // fires.
    whenOpen(200);
    QAction *action = w.acaoMenu(entry);
    QVERIFY(action && action->isEnabled());
    action->trigger();
    QCOMPARE(opened, className);
    QCOMPARE(band, title);
    // Only the unit form lists the row inserted above.
    QCOMPARE(rows, className == QLatin1String("TFrmUnidOrc") ? 1 : 0);
    QVERIFY(boxes.list.isEmpty());
}

// Creates the application object and runs every slot; the .moc include is needed because the
// Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestFrmPrincipal)
#include "tst_frmprincipal.moc"
