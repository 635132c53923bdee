/*
 * Tests the mode switches, which walk every control under a form. ModoConsulta locks controls and
 * greys them; ModoEdicao opens them. Each control's outcome depends on its kind, its name, its
 * tag, its data-aware flag and whether it is exempt. The table test builds one control per row,
 * sets it to the opposite of the expected state, applies a mode, then checks enabled state, colour
 * and text. Further tests cover the inner parts of composite widgets, exempt controls, the grid's
 * alternating colours and the wait window's lifetime.
 */
#include "widgets/aguarde.h"
#include "widgets/gridstyle.h"
#include "widgets/modes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

using namespace xrbqj::ui;

class TestModes : public QObject
{
    Q_OBJECT
private slots:
    void table_data();
    void table();
    void compositePartsUntouched();
    void exemptControlKeepsState();
    void gridColours();
    void waitWindow();
};

namespace {

// Every control starts with a value, for example "abc" or combo index 1, so clearing can be
// observed. An unknown kind returns nullptr, which the QVERIFY in table() catches.
QWidget *makeControl(const QString &kind, QWidget *parent)
{
    if (kind == QLatin1String("edit")) {
        auto *e = new QLineEdit(QStringLiteral("abc"), parent);
        return e;
    }
    if (kind == QLatin1String("combo")) {
        auto *c = new QComboBox(parent);
        c->addItems({QStringLiteral("01-Educação"), QStringLiteral("02-Saúde")});
        c->setCurrentIndex(1);
        return c;
    }
    if (kind == QLatin1String("date"))
        return new QDateEdit(QDate(2012, 5, 31), parent);
    if (kind == QLatin1String("memo"))
        return new QPlainTextEdit(QStringLiteral("abc"), parent);
    if (kind == QLatin1String("check"))
        return new QCheckBox(QStringLiteral("SIM"), parent);
    if (kind == QLatin1String("checkgroup")) {
        auto *g = new QGroupBox(QStringLiteral("Grupo"), parent);
        setCheckGroup(g);
        return g;
    }
    if (kind == QLatin1String("speed"))
        return new QToolButton(parent);
    if (kind == QLatin1String("button"))
        return new QPushButton(QStringLiteral("Botão"), parent);
    if (kind == QLatin1String("grid")) {
        auto *v = new QTableView(parent);
        v->setModel(new QStandardItemModel(2, 2, v));
        return v;
    }
    return nullptr;
}

// A combo reports its current index as text, so the table's "-1" means nothing is selected.
QString textOf(QWidget *w)
{
    if (auto *e = qobject_cast<QLineEdit *>(w))
        return e->text();
    if (auto *m = qobject_cast<QPlainTextEdit *>(w))
        return m->toPlainText();
    if (auto *c = qobject_cast<QComboBox *>(w))
        return QString::number(c->currentIndex());
    return {};
}

// Maps the table's colour words to the colours the mode code uses. An unknown word gives an
// invalid QColor.
QColor colourNamed(const QString &name)
{
    if (name == QLatin1String("grey"))
        return kModeGrey;
    if (name == QLatin1String("window"))
        return windowColor();
    if (name == QLatin1String("lightgrey"))
        return kModeGridGrey;
    if (name == QLatin1String("face"))
        return buttonFaceColor();
    return {};
}

} // namespace

void TestModes::table_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("tagValue");
    QTest::addColumn<bool>("dataAware");
    QTest::addColumn<bool>("edit");       // ModoEdicao, else ModoConsulta
    QTest::addColumn<bool>("nested");     // inside a tab page and a group box
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QString>("colour");  // "" = not checked
    QTest::addColumn<QString>("text");    // text (edits/memos) or current index (combos) afterwards

    // Each row's arguments are in column order. The text is read as UTF-8 and the other strings as
    // Latin-1.
    auto row = [](const char *tagName, const char *kind, const char *name, int tg, bool data, bool edit, bool nested,
                  bool enabled, const char *colour, const char *text) {
        QTest::newRow(tagName) << QString::fromLatin1(kind) << QString::fromLatin1(name) << tg << data << edit << nested
                               << enabled << QString::fromLatin1(colour) << QString::fromUtf8(text);
    };
    // bound inputs: locked and grey in browse mode, values kept
    row("bound edit, browse", "edit", "DBEdit1", 0, true, false, false, false, "grey", "abc");
    row("bound edit, edit", "edit", "DBEdit1", 0, true, true, false, true, "window", "abc");
    row("bound edit in a tab page, browse", "edit", "DBEdit2", 0, true, false, true, false, "grey", "abc");
    row("bound combo, browse", "combo", "DBCombo", 0, true, false, false, false, "grey", "1");
    row("bound memo, browse", "memo", "DBMemo", 0, true, false, false, false, "grey", "abc");
    row("bound memo, edit", "memo", "DBMemo", 0, true, true, false, true, "window", "abc");
    row("date picker, browse", "date", "DtIni", 0, false, false, false, false, "grey", "");
    row("date picker, edit", "date", "DtIni", 0, false, true, false, true, "window", "");
    // plain inputs are cleared by both modes
    row("plain edit, browse", "edit", "Edit1", 0, false, false, false, false, "grey", "");
    row("plain edit, edit", "edit", "Edit1", 0, false, true, false, true, "window", "");
    row("plain memo, browse", "memo", "Memo1", 0, false, false, false, false, "grey", "");
    row("plain memo, edit", "memo", "Memo1", 0, false, true, true, true, "window", "");
    // Tag 99 exempts the memo. Its enabled state and text stay as set, and with no colour given,
    // table() expects the enabled state it started with.
    row("plain memo tag 99, browse", "memo", "Memo2", 99, false, false, false, true, "", "abc");
    row("plain memo tag 99, edit", "memo", "Memo2", 99, false, true, false, true, "", "abc");
    row("plain combo, browse", "combo", "Combo1", 0, false, false, false, false, "grey", "-1");
    row("plain combo, edit", "combo", "Combo1", 0, false, true, false, true, "window", "1");
    // switches
    row("check box, browse", "check", "Chk", 0, false, false, false, false, "", "");
    row("check box, edit", "check", "Chk", 0, true, true, false, true, "", "");
    row("check group, browse", "checkgroup", "Grp", 0, false, false, false, false, "", "");
    // Named locempresa and nested inside a tab page and group box, this tool button is locked in
    // browse and opened in edit.
    row("speed button, browse", "speed", "locempresa", 0, false, false, true, false, "", "");
    row("speed button, edit", "speed", "locempresa", 0, false, true, false, true, "", "");
    // grids
    row("grid, browse", "grid", "DBGrid1", 0, false, false, false, true, "lightgrey", "");
    row("grid, edit", "grid", "DBGrid1", 0, false, true, false, false, "face", "");
    // Tag 55 keeps the tag-0 enabled states and swaps the two colours.
    row("grid tag 55, browse", "grid", "DBGrid1", 55, false, false, false, true, "face", "");
    row("grid tag 55, edit", "grid", "DBGrid1", 55, false, true, false, false, "lightgrey", "");
    // Tag 2 inverts both: disabled with face in browse, enabled and light grey in edit.
    row("grid tag 2, browse", "grid", "DBGrid2", 2, false, false, false, false, "face", "");
    row("grid tag 2, edit", "grid", "DBGrid2", 2, false, true, false, true, "lightgrey", "");
    // buttons: the confirm pair by name, any case; tag 2 inverts
    row("btnOk tag 0, browse", "button", "btnOk", 0, false, false, false, false, "", "");
    row("btnOk tag 0, edit", "button", "btnOk", 0, false, true, false, true, "", "");
    row("BTNCANCEL tag 2, browse", "button", "BTNCANCEL", 2, false, false, false, true, "", "");
    row("BTNCANCEL tag 2, edit", "button", "BTNCANCEL", 2, false, true, false, false, "", "");
    // Any other button, like this one, is enabled in browse and disabled in edit. BtnConfirma with
    // tag 2 is inverted, so it is enabled only in edit.
    row("Incluir, browse", "button", "RzBitBtn1", 0, false, false, false, true, "", "");
    row("Incluir, edit", "button", "RzBitBtn1", 0, false, true, false, false, "", "");
    row("Confirmar tag 2, browse", "button", "BtnConfirma", 2, false, false, true, false, "", "");
    row("Confirmar tag 2, edit", "button", "BtnConfirma", 2, false, true, false, true, "", "");
}

void TestModes::table()
{
    QFETCH(QString, kind);
    QFETCH(QString, name);
    QFETCH(int, tagValue);
    QFETCH(bool, dataAware);
    QFETCH(bool, edit);
    QFETCH(bool, nested);
    QFETCH(bool, enabled);
    QFETCH(QString, colour);
    QFETCH(QString, text);

    QWidget form;
    QWidget *parent = &form;
    // Nesting puts the control in a group box on a tab page, so the mode has to reach descendants
    // and not only the form's direct children.
    if (nested) {
        auto *tabs = new QTabWidget(&form);
        auto *page = new QWidget;
        tabs->addTab(page, QStringLiteral("Dados"));
        parent = new QGroupBox(QStringLiteral("Quadro"), page);
    }
    QWidget *w = makeControl(kind, parent);
    QVERIFY(w);
    w->setObjectName(name);
    setTag(w, tagValue);
    setDataAware(w, dataAware);
    // Start from the opposite state so the mode has to act.
    w->setEnabled(!enabled);
    // The starting state is kept for the exempt memo rows, which must come out unchanged.
    const bool wasEnabled = w->isEnabled();

    edit ? ModoEdicao(&form) : ModoConsulta(&form);

    // Only the tag-99 memo rows are memos with no colour. Check boxes and buttons also have no
    // colour, but their enabled state is still compared with the expected one.
    if (colour.isEmpty() && kind == QLatin1String("memo"))
        QCOMPARE(w->isEnabled(), wasEnabled); // exempt: untouched
    else
        QCOMPARE(w->isEnabled(), enabled);
    if (!colour.isEmpty())
        QCOMPARE(modeColor(w), colourNamed(colour));
    if (kind == QLatin1String("edit") || kind == QLatin1String("memo") || kind == QLatin1String("combo"))
        QCOMPARE(textOf(w), text);
}

void TestModes::compositePartsUntouched()
{
    QWidget form;
    auto *layout = new QVBoxLayout(&form);
    auto *tabs = new QTabWidget(&form);
    // Twelve pages give the tab bar enough tabs that it may show its scroll buttons, which must
    // survive ModoConsulta.
    for (int i = 0; i < 12; ++i)
        tabs->addTab(new QWidget, QStringLiteral("Página %1").arg(i));
    layout->addWidget(tabs);
    auto *combo = new QComboBox(&form);
    combo->setEditable(true);
    combo->setEditText(QStringLiteral("texto"));
    setDataAware(combo);
    layout->addWidget(combo);

    ModoConsulta(&form);
    // The tab bar's scroll buttons are tool buttons; they are not speed buttons.
    for (QToolButton *b : tabs->findChildren<QToolButton *>())
        QVERIFY(b->isEnabled() || !b->isVisible() || b->parentWidget()->inherits("QTabBar"));
    QVERIFY(tabs->tabBar()->isEnabled());
    // The line edit inside a bound combo is part of it: not cleared as a plain edit.
    QCOMPARE(combo->currentText(), QStringLiteral("texto"));
    QVERIFY(!combo->isEnabled());
    ModoEdicao(&form);
    QVERIFY(combo->isEnabled());
    QCOMPARE(combo->currentText(), QStringLiteral("texto"));
}

void TestModes::exemptControlKeepsState()
{
    QWidget form;
    auto *fechar = new QPushButton(QStringLiteral("Fechar"), &form);
    setModeExempt(fechar);
    auto *edit = new QLineEdit(QStringLiteral("x"), &form);
    ModoEdicao(&form);
    QVERIFY(fechar->isEnabled());
    // Edit mode clears a plain line edit even though the exempt button next to it is left alone.
    QVERIFY(edit->text().isEmpty());
}

void TestModes::gridColours()
{
    // Unselected rows alternate by parity, so rows 0 and 4 share a colour and row 1 has the other.
    // A selected row has a colour of its own.
    QCOMPARE(gridCellColor(0, false), QColor(239, 239, 230)); // record 1
    QCOMPARE(gridCellColor(1, false), QColor(247, 247, 239)); // record 2
    QCOMPARE(gridCellColor(4, false), QColor(239, 239, 230));
    QCOMPARE(gridCellColor(3, true), QColor(247, 222, 156));
    QTableView view;
    applyGridStyle(&view);
    // applyGridStyle installs the delegate that paints these colours.
    QVERIFY(dynamic_cast<GridStyleDelegate *>(view.itemDelegate()));
    QCOMPARE(view.palette().color(QPalette::Text), QColor(Qt::black));
}

void TestModes::waitWindow()
{
    // A QPointer becomes null when the window it points to is deleted, which is how the check
    // after the catch sees the guard free it.
    QPointer<TfrmAguardeVista> window;
    try {
        AguardeGuard guard;
        window = guard.window();
        QVERIFY(window->isVisible());
        QCOMPARE(window->size(), QSize(187, 45));
        // With the default maximum of 1 the gauge stays hidden.
        QVERIFY(!window->gauge()->isVisible()); // maximum 1: hidden
        throw std::runtime_error("work failed");
    } catch (const std::runtime_error &) {
    }
    QVERIFY(window.isNull()); // freed also when the work throws
    TfrmAguardeVista w;
    w.showNow();
    // A maximum above 1 makes the gauge visible on a window already shown.
    w.setGaugeMaximum(20);
    QVERIFY(w.gauge()->isVisible());
}

QTEST_MAIN(TestModes)
#include "tst_modes.moc"
