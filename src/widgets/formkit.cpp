/*
 * Gives forms their keyboard behaviour and a few shared helpers. Two event filters are used: one
 * moves the focus along the tab chain on Enter, Down and Up in edits, and the other turns Enter on
 * a focused push or tool button into a click. filterOf creates each filter once per window, as a
 * named child of it, and the filter is then installed on the matching controls that exist when the
 * install function runs. The folder and file choosers go through replaceable function objects held
 * in function-local statics, and fall back to the standard Qt dialogs while those are empty. The
 * remaining helpers normalise a trailing path separator and close a form according to its kind.
 */
#include "widgets/formkit.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace xrbqj::ui {

namespace {

// Process-wide replacement for the folder dialog. As a function-local static it exists on first
// use and stays empty until setEscolhaPasta fills it.
EscolhaPasta &chooser()
{
    static EscolhaPasta c;
    return c;
}

// Process-wide replacement for the file dialog, filled by setEscolhaArquivo.
EscolhaArquivo &fileChooser()
{
    static EscolhaArquivo c;
    return c;
}

// Filter that turns Enter, Down and Up in the controls it watches into moves along the focus
// chain.
class Navegacao final : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Only key presses are handled; every other event goes on to the control.
        if (event->type() != QEvent::KeyPress)
            return false;
        auto *w = qobject_cast<QWidget *>(watched);
        const auto *key = static_cast<QKeyEvent *>(event);
        // Any Ctrl, Alt or Shift combination keeps its usual meaning. The keypad modifier is not
        // in the mask, so keypad Enter still counts.
        if (!w || key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier))
            return false;
        const bool isCombo = qobject_cast<QComboBox *>(w) != nullptr;
        switch (key->key()) {
        // Enter moves forward in every watched control, drop-downs included. Returning true keeps
        // the control from seeing the key.
        case Qt::Key_Return:
        case Qt::Key_Enter:
            next(w, true);
            return true;
        case Qt::Key_Down:
            if (isCombo)
                return false; // Down opens the list of a drop-down
            next(w, true);
            return true;
        case Qt::Key_Up:
            // Up also stays with a drop-down, which uses it to change the current item.
            if (isCombo)
                return false;
            next(w, false);
            return true;
        default:
            return false;
        }
    }

private:
    // Moves the focus to the next or previous control in the focus chain that can take it by Tab.
    static void next(QWidget *w, bool forward)
    {
        QWidget *target = forward ? w->nextInFocusChain() : w->previousInFocusChain();
        // Skip what cannot take the focus (disabled, hidden, focus proxies' parts).
        for (int guard = 0; target && target != w && guard < 500; ++guard) {
            // The walk stops at the first control that is enabled, visible, accepts Tab focus and
            // has no focus proxy. It ends without a target when it comes back to w or after 500
            // steps, which bounds a chain that never returns to w.
            if (target->isEnabled() && target->isVisible() && (target->focusPolicy() & Qt::TabFocus)
                && !target->focusProxy())
                break;
            target = forward ? target->nextInFocusChain() : target->previousInFocusChain();
        }
        // When nothing qualifies, the focus stays where it is. The reason passed lets the target
        // react as it would to Tab or Shift+Tab.
        if (target && target != w)
            target->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    }
};

// Filter that makes Enter press the push or tool button it is installed on.
class EnterNosBotoes final : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
            return false;
        // Only the keypad modifier is allowed, so the numeric keypad's Enter works. With Ctrl, Alt
        // or Shift the key passes on unchanged.
        if (key->modifiers() & ~Qt::KeypadModifier)
            return false;
        auto *button = qobject_cast<QAbstractButton *>(watched);
        // A disabled or hidden button lets the key through instead of swallowing it.
        if (!button || !button->isEnabled() || !button->isVisible())
            return false;
        button->click();
        return true;
    }
};

// The window's one filter of kind F (made on first use), so installing twice
// filters each control once.
template<class F>
QObject *filterOf(QWidget *window, const QString &name)
{
    // Only the window's direct children are searched, which is where the filter is created.
    QObject *filter = window->findChild<QObject *>(name, Qt::FindDirectChildrenOnly);
    if (!filter) {
        // Parented to the window, so it is deleted with it.
        filter = new F(window);
        filter->setObjectName(name);
    }
    return filter;
}

} // namespace

void instalaEnterNosBotoes(QWidget *window)
{
    QObject *filter = filterOf<EnterNosBotoes>(window, QStringLiteral("xrbqjEnterNosBotoes"));
    for (QAbstractButton *b : window->findChildren<QAbstractButton *>()) {
        if (!qobject_cast<QPushButton *>(b) && !qobject_cast<QToolButton *>(b))
            continue; // Enter in a check box or radio button moves on instead
        // Removing before installing keeps a single installation on a button that an earlier call
        // already filtered.
        b->removeEventFilter(filter);
        b->installEventFilter(filter);
    }
}

void instalaNavegacaoTeclado(QWidget *form)
{
    // Buttons are covered as well, so one call sets up the whole form.
    instalaEnterNosBotoes(form);
    QObject *filter = filterOf<Navegacao>(form, QStringLiteral("xrbqjNavegacaoTeclado"));
    for (QWidget *w : form->findChildren<QWidget *>()) {
        // Edits that are parts of a spin box or combo get their owner's filter.
        if (qobject_cast<QLineEdit *>(w) && (qobject_cast<QAbstractSpinBox *>(w->parentWidget())
                                             || qobject_cast<QComboBox *>(w->parentWidget())))
            continue;
        // Only line edits, spin boxes and combo boxes get the filter; other widgets keep their own
        // key handling.
        if (qobject_cast<QLineEdit *>(w) || qobject_cast<QAbstractSpinBox *>(w) || qobject_cast<QComboBox *>(w)) {
            w->removeEventFilter(filter);
            w->installEventFilter(filter);
        }
    }
}

QString escolhePasta(QWidget *parent, const QString &titulo, const QString &inicial)
{
    // An installed chooser receives only the title; the parent and starting folder go only to the
    // real dialog.
    if (chooser())
        return chooser()(titulo);
    return QFileDialog::getExistingDirectory(parent, titulo, inicial);
}

void setEscolhaPasta(EscolhaPasta c)
{
    chooser() = std::move(c);
}

QString escolheArquivo(QWidget *parent, const QString &titulo, const QString &inicial, const QString &filtro)
{
    // The same holds here: the filter and starting path reach only the real dialog.
    if (fileChooser())
        return fileChooser()(titulo);
    return QFileDialog::getOpenFileName(parent, titulo, inicial, filtro);
}

void setEscolhaArquivo(EscolhaArquivo c)
{
    fileChooser() = std::move(c);
}

QString comSeparadorFinal(const QString &path)
{
    // On Windows, "C:/dados//" becomes "C:\dados\\" here, loses both trailing separators below and
    // is returned as "C:\dados\".
    QString p = QDir::toNativeSeparators(path);
    // A bare root separator already ends in exactly one separator, so it is returned as is.
    if (p == QDir::separator())
        return p;
    // Strips every trailing slash or backslash, always leaving at least one character.
    while (p.size() > 1 && (p.endsWith(QLatin1Char('/')) || p.endsWith(QLatin1Char('\\'))))
        p.chop(1);
    return p + QDir::separator();
}

void fechaJanela(QWidget *form)
{
    // A dialog is rejected, so exec() returns Rejected to its caller; any other widget is sent
    // close().
    if (auto *dialog = qobject_cast<QDialog *>(form))
        dialog->reject();
    else
        form->close();
}

} // namespace xrbqj::ui
