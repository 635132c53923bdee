// The main window as a user meets it: every command-bar button and every
// "Lanç. Manual" entry is clicked on the real widgets (the group header, the
// button, the pop-up menu and its groups) and must reach what it names. A
// window the program registers must open, and close again with Escape; a
// window not registered yet shows as a disabled entry saying it comes in a
// later version. The rows are the commands and menu entries as the module
// documents them, not the program's own tables.

#include "app/frmprincipal.h"
#include "widgets/formregistry.h"
#include "widgets/messages.h"
#include "windowfixture.h"

#include <QAbstractButton>
#include <QAction>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QLabel>
#include <QRegularExpression>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QToolBox>
#include <QToolButton>

using namespace xrbqj;
using namespace xrbqj::ui;
using test::Boxes;
using test::EntryFixture;
using test::whenModal;

namespace {

// The demo-like municipality of the entry-form tests, with the organ-type
// list "Tipo de Orgão" checks for, and a desktop opener (xdg-open) that
// notes the address it was given.
class Fixture : public EntryFixture
{
public:
    Fixture()
    {
        // Writes the TIPO_ORGAO.XML reference with two text columns, widths 2 and 60, and one row.
        writeReference(QStringLiteral("TIPO_ORGAO.XML"),
                       {str(QStringLiteral("TORG_CODIGO"), 2), str(QStringLiteral("TORG_DESCRICAO"), 60)},
                       {{QStringLiteral("01"), QStringLiteral("PREFEITURA")}});
        // The script writes the address it receives into this file in the temporary folder.
        m_opened = m_bin.filePath(QStringLiteral("endereco"));
        const QString opener = m_bin.filePath(QStringLiteral("xdg-open"));
        QFile f(opener);
        // If the script cannot be written, no address is ever recorded and the "site" row fails.
        if (f.open(QIODevice::WriteOnly))
            f.write(QStringLiteral("#!/bin/sh\nprintf '%s' \"$1\" > '%1'\n").arg(m_opened).toUtf8());
        f.close();
        // The script must be executable by its owner to run at all.
        QFile::setPermissions(opener, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        m_path = qgetenv("PATH");
        // The temporary folder goes first in PATH, so this script is found before any other
        // xdg-open.
        qputenv("PATH", QFile::encodeName(m_bin.path()) + ':' + m_path);
    }
    // Restores the PATH saved in the constructor; the temporary folder is removed together with
    // m_bin.
    ~Fixture() { qputenv("PATH", m_path); }

    // What the opener was asked to open.
    QString openedAddress() const
    {
        QFile f(m_opened);
        // Empty when the opener never ran.
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }

private:
    QTemporaryDir m_bin;
    QString m_opened;
    QByteArray m_path;
};

QAbstractButton *groupHeader(QToolBox *bar, const QString &group)
{
    // A QToolBox draws each page header as an internal button with this objectName; the one whose
    // text equals the group is returned, or null when none matches.
    for (QAbstractButton *b : bar->findChildren<QAbstractButton *>())
        if (b->objectName() == QLatin1String("qt_toolbox_toolboxbutton") && b->text() == group)
            return b;
    return nullptr;
}

QAction *actionNamed(QMenu *menu, const QString &text)
{
    // First action whose text matches exactly, or null.
    for (QAction *a : menu->actions())
        if (a->text() == text)
            return a;
    return nullptr;
}

void clickAction(QMenu *menu, QAction *action)
{
    // Clicks the centre of the action's rectangle in the menu, as a user would, instead of
    // triggering the action directly.
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
}

// Escape where the user's keys go: the focused control of the window.
void pressEscape(QWidget *window)
{
    // Falls back to the window itself when nothing inside it has the focus.
    QWidget *target = window->focusWidget() ? window->focusWidget() : window;
    QTest::keyClick(target, Qt::Key_Escape);
}

bool anyModalOpen()
{
    return QApplication::activeModalWidget() != nullptr;
}

} // namespace

// Clicks through the main window's command bar and its menus, the closing questions of the module
// and of its windows, and the about box.
class TestClickThrough : public QObject
{
    Q_OBJECT
private slots:
    void mainWindow_data();
    void mainWindow();
    // Before closingTheModule: a module that ended leaves the application
    // quitting, and a modal window opened after it would return at once.
    void aboutWindow();
    void closingTheModule_data();
    void closingTheModule();
    void closingAWindowWithAnEdit_data();
    void closingAWindowWithAnEdit();
};

void TestClickThrough::mainWindow_data()
{
    // Rows for entries inside a group carry a fourth element, the sub-entry.
    QTest::addColumn<QStringList>("path"); // group, button[, menu entry[, sub-entry]]
    QTest::addColumn<QString>("className");
    QTest::addColumn<QString>("opens"); // mdi, modal, menu, site, message

    const QString norva = QStringLiteral("Norva");
    const QString config = QStringLiteral("Configurações");
    // Each button row is named by its caption. An empty class name marks a button that opens no
    // registered window (menu, site, message).
    auto button = [](const QString &group, const char *caption, const char *className, const char *opens) {
        QTest::newRow(caption) << QStringList{group, QString::fromUtf8(caption)} << QString::fromUtf8(className)
                               << QString::fromUtf8(opens);
    };
    button(norva, "Gerador XML", "TFrmNorva", "mdi");
    button(norva, "Visualizar XML", "TFrmVisualiza", "modal");
    button(norva, "Lanç. Manual", "", "menu");
    button(norva, "Site HYW", "", "site");
    button(norva, "LRF Wembra", "", "message");
    button(QStringLiteral("Anexos"), "Anexos XRB/QJ", "TFrmAnexos", "mdi");
    button(config, "Entidade", "TFrmEntidade", "mdi");
    button(config, "Fonte Despesa", "TFrmDespesa", "modal");
    button(config, "Fonte Receita", "TFrmReceita", "modal");
    button(config, "Fonte Restos", "TFrmResto", "modal");
    button(config, "Tipo de Orgão", "TFrmTipoOrgao", "modal");
    button(config, "Gerais", "TFrmGeral", "modal");
    button(config, "Verificar Base", "TFrmVerificaBase", "modal");

    // Entries of "Lanç. Manual"; an empty sub means the entry opens its window directly, not a
    // group.
    const struct
    {
        const char *entry;
        const char *sub;
        const char *className;
    } menu[] = {
        {"01 - Lei", "", "TFrmLeiManual"},
        {"02 - LRF", "Audiência Pública", "TFrmAudiencia"},
        {"02 - LRF", "Publicação de Anexos", "TFrmAnexo"},
        {"02 - LRF", "Estimativa de Impacto", "TFrmEstimativa"},
        {"03 - Banco não Oficial", "", "TFrmBcoNOficial"},
        {"04 - Consórcios", "", "TFrmConsorcio"},
        {"05 - Conselho Municipal", "Cadastro", "TFrmConselho"},
        {"05 - Conselho Municipal", "Membros", "TFrmConselhomembro"},
        {"05 - Conselho Municipal", "Reunião", "TFrmConselhoReuniao"},
        {"06 - Previdência", "Benefício", "TFrmPrevBeneficio"},
        {"06 - Previdência", "Contribuição", "TFrmPrevContribuicao"},
        {"06 - Previdência", "Despesa Realizada", "TFrmPrevDespesa"},
        {"06 - Previdência", "Folha Segurado", "TFrmPrevFolha"},
        {"06 - Previdência", "Origem do Recurso", "TFrmPrevRecurso"},
        {"07 - Unidade Orçamentária", "", "TFrmUnidOrc"},
        {"08 - Diária", "", "TFrmdiaria"},
        {"09 - Dívida Ativa", "Inscrição Dívida Tributária", "TFrmInscDivTrib"},
        {"09 - Dívida Ativa", "Inscrição Dívida não Tributária", "TFrmInscDivNTrib"},
        {"09 - Dívida Ativa", "Baixa da Dívida Ativa Tributária", "TFrmBxDivTrib"},
        {"09 - Dívida Ativa", "Baixa da Dívida Ativa não Tributária", "TFrmBxDivNTrib"},
        {"10 - Controle Interno", "SCI", "TFrmSci"},
        {"10 - Controle Interno", "Normas", "TFrmCiNormas"},
        {"10 - Controle Interno", "Plano", "TFrmCiPlano"},
        {"11 - Responsável", "Cadastro Responsável", "TFrmCadResp"},
        {"11 - Responsável", "Remuneração Responsável", "TFrmRemResp"},
        {"11 - Responsável", "Responsável Período Atividade", "TFrmRespAtiv"},
        {"11 - Responsável", "Responsável Declaração Bem", "TFrmRespBem"},
        {"11 - Responsável", "Responsável Saldo Dívida", "TFrmRespDiv"},
        {"12 - Dívida Pública", "Inscrição", "TFrmDividaPublica"},
        {"12 - Dívida Pública", "Saldo da Dívida", "TFrmDividaSaldo"},
        {"13 - LDO - Passivo/Riscos", "", "TFrmLdoRisco"},
    };
    for (const auto &m : menu) {
        QStringList path{norva, QStringLiteral("Lanç. Manual"), QString::fromUtf8(m.entry)};
        // A non-empty sub adds the group's entry as the fourth element of the path.
        if (*m.sub)
            path << QString::fromUtf8(m.sub);
        // The row name is the menu path without group and button, e.g. "02 - LRF > Audiência
        // Pública"; every entry is expected to open modally.
        QTest::newRow(qPrintable(path.mid(2).join(QStringLiteral(" > ")))) << path << QString::fromUtf8(m.className)
                                                                         << QStringLiteral("modal");
    }
}

void TestClickThrough::mainWindow()
{
    QFETCH(QStringList, path);
    QFETCH(QString, className);
    QFETCH(QString, opens);
    // Rows without a class name count as registered, so menu, site and message rows go through the
    // enabled branches.
    const bool registered = className.isEmpty() || FormRegistry::instance().contains(className);

    // Each row builds its own fixture and main window, so PATH and the database start fresh every
    // time.
    Fixture fx;
    Boxes boxes;
    FrmPrincipalQJ8 w(fx.db());
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));

    // The group header, then the button.
    QToolBox *bar = w.barraComandos();
    // The group header is clicked and the test waits until it is the current page; only then must
    // its button be visible.
    QAbstractButton *header = groupHeader(bar, path.at(0));
    QVERIFY2(header, qPrintable(path.at(0)));
    QTest::mouseClick(header, Qt::LeftButton);
    QTRY_COMPARE(bar->itemText(bar->currentIndex()), path.at(0));
    QToolButton *button = w.botao(path.at(1));
    QVERIFY2(button, qPrintable(path.at(1)));
    QTRY_VERIFY(button->isVisible());

    QMenu *target = nullptr; // the menu holding the entry clicked last
    QAction *entry = nullptr;
    // Rows with a menu entry first open the "Lanç. Manual" menu through its button.
    if (path.size() > 2) {
        QTest::mouseClick(button, Qt::LeftButton);
        QMenu *menu = w.menuLancamento();
        QTRY_VERIFY(menu->isVisible());
        // Dropped just below the button, at its left edge.
        QCOMPARE(menu->geometry().topLeft(), button->mapToGlobal(QPoint(0, button->height())));
        target = menu;
        entry = actionNamed(menu, path.at(2));
        QVERIFY2(entry, qPrintable(path.at(2)));
        if (path.size() > 3) {
            // A group is usable when one of its entries is.
            QMenu *sub = entry->menu();
            QVERIFY(sub);
            bool anyRegistered = false;
            for (const QAction *a : sub->actions())
                anyRegistered = anyRegistered || FormRegistry::instance().contains(a->objectName());
            QCOMPARE(entry->isEnabled(), anyRegistered);
            // A group with no registered entry is disabled, shows the later-version tooltip and
            // opens nothing when clicked. The row's own class must then be unregistered as well,
            // and the row ends here after hiding the menu.
            if (!anyRegistered) {
                QCOMPARE(entry->toolTip(), QString::fromUtf8(kProximaVersao));
                clickAction(menu, entry);
                QTest::qWait(50);
                QVERIFY(!sub->isVisible());
                menu->hide();
                QVERIFY(!registered);
                return;
            }
            clickAction(menu, entry);
            QTRY_VERIFY(sub->isVisible());
            target = sub;
            entry = actionNamed(sub, path.at(3));
            QVERIFY2(entry, qPrintable(path.at(3)));
        }
    }

    // Clicks the deepest entry found, or the button itself for rows with no menu entry.
    auto click = [&] {
        if (entry)
            clickAction(target, entry);
        else
            QTest::mouseClick(button, Qt::LeftButton);
    };

    // Unregistered rows must show a disabled item with the later-version tooltip; clicking it
    // opens no modal window, no MDI child and no message.
    if (!registered) {
        // Read through QObject properties so that the same checks work for both a QAction and a
        // QToolButton.
        QObject *item = entry ? static_cast<QObject *>(entry) : button;
        QVERIFY(!item->property("enabled").toBool());
        QCOMPARE(item->property("toolTip").toString(), QString::fromUtf8(kProximaVersao));
        click();
        QTest::qWait(50);
        QVERIFY(!anyModalOpen());
        QVERIFY(!w.filhoMdi());
        if (target)
            target->hide();
        w.menuLancamento()->hide();
        QVERIFY(boxes.list.isEmpty());
        return;
    }

    QVERIFY(entry ? entry->isEnabled() : button->isEnabled());
    if (opens == QLatin1String("modal")) {
        QString opened;
        bool closedByEscape = false;
        // Escape is pressed on the focused control of the dialog. If the dialog stays visible it
        // is rejected, so the click still returns and the failure shows up in closedByEscape.
        whenModal([&](QDialog *d) {
            opened = d->objectName();
            pressEscape(d);
            closedByEscape = !d->isVisible();
            if (!closedByEscape)
                d->reject();
        });
        click();
        QTRY_COMPARE(opened, className);
        QVERIFY2(closedByEscape, "Escape closes the window");
        QVERIFY(!anyModalOpen());
    } else if (opens == QLatin1String("mdi")) {
        // MDI windows open maximized, and Escape on the form must remove the sub-window.
        click();
        QMdiSubWindow *child = w.filhoMdi();
        QVERIFY(child);
        QCOMPARE(child->widget()->objectName(), className);
        QVERIFY(child->isMaximized());
        pressEscape(child->widget());
        QTRY_VERIFY(w.areaMdi()->subWindowList().isEmpty());
    } else if (opens == QLatin1String("menu")) {
        // The menu row's own button opens the menu below it, and Escape closes it again.
        click();
        QMenu *menu = w.menuLancamento();
        QTRY_VERIFY(menu->isVisible());
        QCOMPARE(menu->geometry().topLeft(), button->mapToGlobal(QPoint(0, button->height())));
        QTest::keyClick(menu, Qt::Key_Escape);
        QTRY_VERIFY(!menu->isVisible());
    } else if (opens == QLatin1String("site")) {
        click();
        // QTRY waits until the script has written the address.
        QTRY_COMPARE(fx.openedAddress(), FrmPrincipalQJ8::urlSite());
    } else if (opens == QLatin1String("message")) {
        // LRF Wembra's executable is absent in the test, so a single warning is expected; the row
        // returns before the no-message check.
        click();
        QCOMPARE(boxes.list.size(), 1);
        QCOMPARE(boxes.list.first().kind, Message::Aviso);
        QVERIFY(boxes.list.first().text.startsWith(QStringLiteral("Arquivo \"LRF_WEMBRA_QJ.EXE\" não encontrado")));
        return;
    }
    // Opening a window needs no message (a check or an error would be one).
    QVERIFY2(boxes.list.isEmpty(), qPrintable(boxes.texts().join(QLatin1Char('\n'))));
}

namespace {
const QString kFinalizar = QStringLiteral("Deseja Finalizar o Módulo XRB/QJ?");
const QString kDescartar = QString::fromUtf8(kDescartarEdicao);

// Opens "Entidade" from the command bar; in the edit state when asked.
QWidget *openEntidade(FrmPrincipalQJ8 &w, bool editing)
{
    QTest::mouseClick(groupHeader(w.barraComandos(), QStringLiteral("Configurações")), Qt::LeftButton);
    QTest::mouseClick(w.botao(QStringLiteral("Entidade")), Qt::LeftButton);
    QWidget *form = w.filhoMdi() ? w.filhoMdi()->widget() : nullptr;
    if (form && editing)
        QTest::mouseClick(form->findChild<QPushButton *>(QStringLiteral("BTNALTERA")), Qt::LeftButton);
    return form;
}

bool isEditing(QWidget *form)
{
    // Confirmar works only while a row is being edited.
    auto *confirm = form->findChild<QPushButton *>(QStringLiteral("BtnConfirma"));
    // A missing Confirmar button counts as not editing.
    return confirm && confirm->isEnabled();
}
} // namespace

// "Sair", the title bar's close button and a command replacing the open
// window: the same questions, and an edit is never dropped without asking.
void TestClickThrough::closingTheModule_data()
{
    QTest::addColumn<QString>("how");   // sair, titlebar, command, escape
    QTest::addColumn<QString>("child"); // none, browse, edit ("Entidade")
    QTest::addColumn<bool>("finish");   // answer to "Deseja Finalizar..."
    QTest::addColumn<bool>("discard");  // answer to the question about the edit
    QTest::addColumn<QStringList>("questions");
    QTest::addColumn<bool>("ends");
    QTest::addColumn<QString>("childAfter"); // none, editing, browse (Entidade), or the window now open

    const QStringList f{kFinalizar}, d{kDescartar}, fd{kFinalizar, kDescartar};
    const QString none = QStringLiteral("none"), editing = QStringLiteral("editing");
    // Without a child window, only the finish question is asked, and its answer decides whether
    // the module ends.
    QTest::newRow("Sair, answered No") << "sair" << none << false << false << f << false << none;
    QTest::newRow("Sair, answered Yes") << "sair" << none << true << false << f << true << none;
    QTest::newRow("title bar, answered No") << "titlebar" << none << false << false << f << false << none;
    QTest::newRow("title bar, answered Yes") << "titlebar" << none << true << false << f << true << none;
    // With a browsing child, Sair closes that window without any question and the module stays.
    QTest::newRow("Sair closes the window") << "sair" << "browse" << true << true << QStringList{} << false << none;
    // Sair with an edit asks only about the edit; answered No, the window stays open and editing.
    QTest::newRow("Sair, edit kept") << "sair" << "edit" << true << false << d << false << editing;
    QTest::newRow("Sair, edit dropped") << "sair" << "edit" << true << true << d << false << none;
    // The title bar asks about finishing first, then about the edit; keeping the edit stops the
    // module from ending.
    QTest::newRow("title bar, edit kept") << "titlebar" << "edit" << true << false << fd << false << editing;
    QTest::newRow("title bar, edit dropped") << "titlebar" << "edit" << true << true << fd << true << none;
    // Answering No to finishing means the edit question is never asked.
    QTest::newRow("title bar, No with an edit") << "titlebar" << "edit" << false << true << f << false << editing;
    // Escape is the open window's key even where the main window has the focus.
    QTest::newRow("Escape outside the window") << "escape" << "edit" << true << true << QStringList{} << false
                                               << QStringLiteral("browse");
    // A command that replaces the open window asks about the edit; if the edit is dropped, the XML
    // generator takes the place of Entidade.
    QTest::newRow("another command, edit kept") << "command" << "edit" << true << false << d << false << editing;
    QTest::newRow("another command, edit dropped") << "command" << "edit" << true << true << d << false
                                                   << QStringLiteral("TFrmNorva");
}

void TestClickThrough::closingTheModule()
{
    QFETCH(QString, how);
    QFETCH(QString, child);
    QFETCH(bool, finish);
    QFETCH(bool, discard);
    QFETCH(QStringList, questions);
    QFETCH(bool, ends);
    QFETCH(QString, childAfter);

    Fixture fx;
    FrmPrincipalQJ8 w(fx.db());
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    if (child != QLatin1String("none")) {
        QWidget *form = openEntidade(w, child == QLatin1String("edit"));
        QVERIFY(form);
        QCOMPARE(isEditing(form), child == QLatin1String("edit"));
    }

    Boxes boxes;
    // Set up before the action: the finish question gets the row's finish answer, and any other
    // question gets the discard answer.
    boxes.onBox = [&](const Message &m) { boxes.answer = m.text == kFinalizar ? finish : discard; };
    if (how == QLatin1String("sair")) {
        QTest::mouseClick(w.findChild<QPushButton *>(QStringLiteral("BtnSair")), Qt::LeftButton);
    } else if (how == QLatin1String("titlebar")) {
        // What the window manager sends for the title bar's close button.
        QCOMPARE(w.close(), ends);
    } else if (how == QLatin1String("escape")) {
        auto *sair = w.findChild<QPushButton *>(QStringLiteral("BtnSair"));
        sair->setFocus();
        // Escape is sent to BtnSair, a control of the main window, to show the key still reaches
        // the open MDI window.
        QTest::keyClick(sair, Qt::Key_Escape);
    } else {
        QTest::mouseClick(groupHeader(w.barraComandos(), QStringLiteral("Norva")), Qt::LeftButton);
        QTest::mouseClick(w.botao(QStringLiteral("Gerador XML")), Qt::LeftButton);
    }
    // The questions must match in number and order.
    QCOMPARE(boxes.texts(), questions);
    for (const Message &m : std::as_const(boxes.list)) {
        QCOMPARE(m.kind, Message::Pergunta);
        QCOMPARE(m.caption, QStringLiteral("Atenção"));
    }
    QCOMPARE(w.finalizacaoSolicitada(), ends);
    // Polled because the sub-window may be removed after the event that closed it.
    QTRY_COMPARE(w.areaMdi()->subWindowList().size(), childAfter == QLatin1String("none") ? 0 : 1);
    if (childAfter == QLatin1String("editing") || childAfter == QLatin1String("browse")) {
        QCOMPARE(w.filhoMdi()->widget()->objectName(), QStringLiteral("TFrmEntidade"));
        QCOMPARE(isEditing(w.filhoMdi()->widget()), childAfter == QLatin1String("editing"));
    } else if (childAfter != QLatin1String("none")) {
        QCOMPARE(w.filhoMdi()->widget()->objectName(), childAfter);
    }
}

// In every window with an edit state: Escape cancels the edit and leaves the
// window open; closing it (title bar) during an edit asks first; Escape
// outside an edit closes it.
void TestClickThrough::closingAWindowWithAnEdit_data()
{
    // One window of each kind with an edit state, with the button that starts the edit.
    QTest::addColumn<QString>("className");
    QTest::addColumn<QString>("editButton");
    QTest::newRow("entry form") << QStringLiteral("TFrmLeiManual") << QStringLiteral("RzBitBtn1");
    QTest::newRow("mapping grid") << QStringLiteral("TFrmDespesa") << QStringLiteral("BTNALTERA");
    QTest::newRow("entity window") << QStringLiteral("TFrmEntidade") << QStringLiteral("BTNALTERA");
}

void TestClickThrough::closingAWindowWithAnEdit()
{
    QFETCH(QString, className);
    QFETCH(QString, editButton);
    Fixture fx;
    // Inserted for every row, before the window is created, so the windows have a DESDIS row for
    // company 1 to read.
    fx.testDb().exec(QStringLiteral("INSERT INTO DESDIS (FICHA, EMPRESA, BALCO, EXTRA) VALUES (50, 1, '321110000', 'N')"));
    Boxes boxes;
    std::unique_ptr<QWidget> w(FormRegistry::instance().create(className, fx.db(), nullptr));
    QVERIFY(w);
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    auto *edit = w->findChild<QPushButton *>(editButton);
    QVERIFY(edit);

    // Escape during an edit ends it without any question and leaves the window visible.
    QTest::mouseClick(edit, Qt::LeftButton);
    QVERIFY(isEditing(w.get()));
    pressEscape(w.get());
    QVERIFY(!isEditing(w.get()));
    QVERIFY(w->isVisible());
    QVERIFY(boxes.list.isEmpty());

    QTest::mouseClick(edit, Qt::LeftButton);
    QVERIFY(isEditing(w.get()));
    // Answering No to the discard question keeps the window open and still editing.
    boxes.answer = false;
    w->close();
    QCOMPARE(boxes.texts(), QStringList{kDescartar});
    QVERIFY(w->isVisible());
    QVERIFY(isEditing(w.get()));
    // Answering Yes closes the window and ends the edit. The messages were not cleared, so the
    // list holds the question twice.
    boxes.answer = true;
    w->close();
    QCOMPARE(boxes.texts(), (QStringList{kDescartar, kDescartar}));
    QVERIFY(!w->isVisible());
    QVERIFY(!isEditing(w.get()));

    // Shown again, outside an edit, Escape closes the window without asking.
    boxes.clear();
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    pressEscape(w.get());
    QTRY_VERIFY(!w->isVisible());
    QVERIFY(boxes.list.isEmpty());
}

// "Sobre", beside "Sair": the build (version, build date, the Qt and Firebird
// client versions) and the program folder the settings come from; Escape
// closes it.
void TestClickThrough::aboutWindow()
{
    Fixture fx;
    Boxes boxes;
    FrmPrincipalQJ8 w(fx.db());
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    auto *button = w.findChild<QPushButton *>(QStringLiteral("BtnSobre"));
    QVERIFY(button);
    QCOMPARE(button->text(), QStringLiteral("Sobre"));

    QString caption;
    QHash<QString, QString> values;
    bool closedByEscape = false;
    whenModal([&](QDialog *d) {
        caption = d->windowTitle();
        // Every label with an objectName is collected by that name, to check the values after the
        // dialog has closed.
        for (const QLabel *l : d->findChildren<QLabel *>())
            if (!l->objectName().isEmpty())
                values.insert(l->objectName(), l->text());
        pressEscape(d);
        closedByEscape = !d->isVisible();
        if (!closedByEscape)
            d->reject();
    });
    QTest::mouseClick(button, Qt::LeftButton);
    QTRY_COMPARE(caption, QStringLiteral("Sobre o Módulo XRB/QJ"));
    QVERIFY2(closedByEscape, "Escape closes the window");
    QVERIFY(!anyModalOpen());

    // The version shown is the XRBQJ_VERSION built into the program.
    QCOMPARE(values.value(QStringLiteral("Versao")), QStringLiteral(XRBQJ_VERSION));
    // The build date must read as dd/mm/yyyy digits.
    QVERIFY2(QRegularExpression(QStringLiteral("^\\d\\d/\\d\\d/\\d{4}$")).match(values.value(QStringLiteral("Compilacao"))).hasMatch(),
             qPrintable(values.value(QStringLiteral("Compilacao"))));
    // The Qt version shown is the one the program runs with, from qVersion().
    QCOMPARE(values.value(QStringLiteral("VersaoQt")), QString::fromLatin1(qVersion()));
    // The Firebird client version only needs to contain a "major.minor" pair of numbers.
    QVERIFY2(QRegularExpression(QStringLiteral("\\d+\\.\\d+")).match(values.value(QStringLiteral("VersaoFirebird"))).hasMatch(),
             qPrintable(values.value(QStringLiteral("VersaoFirebird"))));
    // The program folder is taken from XRBQJ_PROGRAM_DIR and shown with native separators.
    QCOMPARE(values.value(QStringLiteral("PastaPrograma")),
             QDir::toNativeSeparators(qEnvironmentVariable("XRBQJ_PROGRAM_DIR")));
    QVERIFY(boxes.list.isEmpty());
}

QTEST_MAIN(TestClickThrough)
#include "tst_clickthrough.moc"
