/*
 * Switches every control of a form between browse and edit state by walking its widget tree.
 * classify() picks a kind for each widget from four dynamic properties and its class, and apply()
 * acts on that kind, recursing only through containers and never into child windows. The setters
 * store the properties the walk reads, so they must be set before ModoConsulta or ModoEdicao runs.
 * Backgrounds come from fixed greys and the application palette; modeColor reads back whatever
 * Base colour was set last.
 */
#include "widgets/modes.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTabBar>
#include <QTableView>
#include <QTextEdit>
#include <QToolButton>

namespace xrbqj::ui {

namespace {

// Dynamic property names; unset properties read as 0 or false.
const char kTag[] = "tag";
const char kDataAware[] = "dataAware";
const char kCheckGroup[] = "checkGroup";
const char kExempt[] = "modeExempt";

enum class Kind { Container, Skip, DataInput, Toggle, PlainMemo, PlainEdit, PlainCombo, Grid, Button };

Kind classify(QWidget *w)
{
    // Checked first, so a control of any class can be excluded, along with everything inside it.
    if (w->property(kExempt).toBool())
        return Kind::Skip;
    // Parts of composite controls are never switched on their own.
    if (qobject_cast<QTabBar *>(w) || qobject_cast<QScrollBar *>(w) || qobject_cast<QHeaderView *>(w)
        || qobject_cast<QMenu *>(w))
        return Kind::Skip;
    // Must precede the spin box test: QDateTimeEdit is a QAbstractSpinBox, so without this it
    // would be cleared as a plain edit.
    if (qobject_cast<QDateTimeEdit *>(w))
        return Kind::DataInput; // a date picker is treated alike, bound or not
    if (qobject_cast<QLineEdit *>(w) || qobject_cast<QAbstractSpinBox *>(w))
        return isDataAware(w) ? Kind::DataInput : Kind::PlainEdit;
    if (qobject_cast<QComboBox *>(w))
        return isDataAware(w) ? Kind::DataInput : Kind::PlainCombo;
    if (qobject_cast<QPlainTextEdit *>(w) || qobject_cast<QTextEdit *>(w))
        return isDataAware(w) ? Kind::DataInput : Kind::PlainMemo;
    if (qobject_cast<QCheckBox *>(w) || qobject_cast<QToolButton *>(w))
        return Kind::Toggle;
    // A marked group box is disabled as a whole, which disables its children too; an unmarked one
    // falls to Container and its children are switched one by one.
    if (qobject_cast<QGroupBox *>(w) && w->property(kCheckGroup).toBool())
        return Kind::Toggle;
    if (qobject_cast<QPushButton *>(w))
        return Kind::Button;
    if (qobject_cast<QTableView *>(w))
        return Kind::Grid;
    // Frames, tab widgets and other plain widgets land here, so only their children are switched.
    return Kind::Container;
}

void setBackground(QWidget *w, const QColor &c)
{
    QPalette pal = w->palette();
    pal.setColor(QPalette::Base, c);
    // Locked fields must stay readable: dark text on the grey.
    pal.setColor(QPalette::Disabled, QPalette::Text, QColor(60, 60, 60));
    pal.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(60, 60, 60));
    w->setPalette(pal);
}

// Combo boxes are not handled here; apply resets them through setCurrentIndex.
void clearInput(QWidget *w)
{
    if (auto *e = qobject_cast<QLineEdit *>(w))
        e->clear();
    else if (auto *s = qobject_cast<QAbstractSpinBox *>(w))
        s->clear();
    else if (auto *p = qobject_cast<QPlainTextEdit *>(w))
        p->clear();
    else if (auto *t = qobject_cast<QTextEdit *>(w))
        t->clear();
}

void apply(QWidget *w, bool edit)
{
    const int t = tag(w);
    switch (classify(w)) {
    case Kind::Skip:
        return;
    case Kind::Container:
        for (QObject *child : w->children()) {
            // Child windows such as dialogs are left out of the walk.
            if (auto *cw = qobject_cast<QWidget *>(child); cw && !cw->isWindow())
                apply(cw, edit);
        }
        return;
    case Kind::DataInput:
        w->setEnabled(edit);
        setBackground(w, edit ? windowColor() : kModeGrey);
        return;
    case Kind::Toggle:
        w->setEnabled(edit);
        return;
    case Kind::PlainMemo:
        // A tag-99 memo keeps its state and its text in both modes.
        if (t == 99)
            return;
        [[fallthrough]];
    case Kind::PlainEdit:
        w->setEnabled(edit);
        setBackground(w, edit ? windowColor() : kModeGrey);
        // Plain edits are emptied on entering either mode.
        clearInput(w);
        return;
    case Kind::PlainCombo:
        w->setEnabled(edit);
        setBackground(w, edit ? windowColor() : kModeGrey);
        // A plain combo loses its selection only on entering browse mode.
        if (!edit)
            static_cast<QComboBox *>(w)->setCurrentIndex(-1);
        return;
    case Kind::Grid:
        // A tag-2 grid is on only in edit mode, grey there and button face in browse. Other grids
        // are on in browse; with tag 55 they are grey in edit mode, otherwise grey in browse.
        if (t == 2) {
            w->setEnabled(edit);
            setBackground(w, edit ? kModeGridGrey : buttonFaceColor());
        } else {
            w->setEnabled(!edit);
            const bool grey = edit ? t == 55 : t != 55;
            setBackground(w, grey ? kModeGridGrey : buttonFaceColor());
        }
        return;
    case Kind::Button: {
        // Upper-cased, so "btnOk" and "BtnOK" both match.
        const QString name = w->objectName().toUpper();
        const bool confirmPair = name == QLatin1String("BTNOK") || name == QLatin1String("BTNCANCEL");
        // The confirm pair works in edit mode, every other button in browse
        // mode; tag 2 turns either rule around.
        const bool onInEdit = confirmPair ? t != 2 : t == 2;
        // A "btnIncluir" with tag 0 gets onInEdit false: on in browse, off in edit. BTNOK with tag
        // 2 behaves the same way.
        w->setEnabled(edit ? onInEdit : !onInEdit);
        return;
    }
    }
}

void applyToForm(QWidget *form, bool edit)
{
    if (!form)
        return;
    // The form itself is never classified or switched, only what it holds.
    for (QObject *child : form->children()) {
        if (auto *w = qobject_cast<QWidget *>(child); w && !w->isWindow())
            apply(w, edit);
    }
}

} // namespace

void ModoConsulta(QWidget *form)
{
    applyToForm(form, false);
}

void ModoEdicao(QWidget *form)
{
    applyToForm(form, true);
}

void setTag(QWidget *w, int value)
{
    w->setProperty(kTag, value);
}

int tag(const QWidget *w)
{
    return w->property(kTag).toInt();
}

void setDataAware(QWidget *w, bool on)
{
    w->setProperty(kDataAware, on);
}

bool isDataAware(const QWidget *w)
{
    return w->property(kDataAware).toBool();
}

void setCheckGroup(QWidget *w, bool on)
{
    w->setProperty(kCheckGroup, on);
}

void setModeExempt(QWidget *w, bool on)
{
    w->setProperty(kExempt, on);
}

QColor windowColor()
{
    // Read from the application palette at each call, not cached.
    return QApplication::palette().color(QPalette::Base);
}

QColor buttonFaceColor()
{
    return QApplication::palette().color(QPalette::Button);
}

QColor modeColor(const QWidget *w)
{
    // Returns the inherited Base colour for a control the modes never coloured.
    return w->palette().color(QPalette::Base);
}

} // namespace xrbqj::ui
