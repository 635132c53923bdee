/*
 * Every public helper here funnels into one internal show(), which either passes the message to
 * the installed handler or builds a QMessageBox. The handler and a count of open boxes are
 * file-wide state: a scoped guard raises the count for the whole of each show() call, the handler
 * path included. Questions are told apart by their Yes button. Database error texts go through
 * TrataErroBanco, and each translated message is shown in turn; a terminate flag ends the event
 * loop with code 1.
 */
#include "widgets/messages.h"

#include "core/dberror.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QSpacerItem>
#include <QWidget>

namespace xrbqj::ui {

QString normalizeBreaks(const QString &text)
{
    QString t = text;
    // "\r\n" must be replaced before lone "\r", or it would become two breaks: "a\r\nb\rc" gives
    // "a\nb\nc".
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return t;
}

namespace {
MessageHandler &handler()
{
    // Built on first call; stays empty until setMessageHandler stores one, and then show() uses
    // the real box.
    static MessageHandler h;
    return h;
}

// Rises by one for each show() in progress, so a box opened over another box's event loop makes it
// 2.
int g_abertas = 0;

// Counts the box as open while it is shown.
struct CaixaAberta
{
    CaixaAberta() { ++g_abertas; }
    ~CaixaAberta() { --g_abertas; }
    CaixaAberta(const CaixaAberta &) = delete;
    CaixaAberta &operator=(const CaixaAberta &) = delete;
};

Message::Kind kindOf(QMessageBox::Icon icon, bool question)
{
    // The question flag wins over the icon; NoIcon and any icon not listed map to Mensagem.
    if (question)
        return Message::Pergunta;
    switch (icon) {
    case QMessageBox::Warning: return Message::Aviso;
    case QMessageBox::Critical: return Message::Erro;
    case QMessageBox::Information: return Message::Informacao;
    default: return Message::Mensagem;
    }
}

int show(QWidget *parent, QMessageBox::Icon icon, const QString &caption, const QString &text,
         QMessageBox::StandardButtons buttons, QMessageBox::StandardButton defaultButton)
{
    // Only a Yes button marks a question; pergunta is the only helper here that passes one.
    const bool question = buttons.testFlag(QMessageBox::Yes);
    const CaixaAberta aberta;
    if (handler()) {
        const bool yes = handler()(Message{kindOf(icon, question), caption, normalizeBreaks(text)});
        // The handler's true means Yes and false means No; for other kinds its result is ignored
        // and Ok is returned.
        return question ? (yes ? QMessageBox::Yes : QMessageBox::No) : QMessageBox::Ok;
    }
    QMessageBox box(icon, caption, normalizeBreaks(text), buttons, parent);
    // A short text makes a narrow box whose title bar cuts its caption: the
    // box is made wide enough for the caption and the title bar's buttons.
    if (auto *grid = qobject_cast<QGridLayout *>(box.layout())) {
        QFont bold = box.font();
        bold.setBold(true);
        // A caption 100 px wide in bold gives 100*5/4+140 = 265 px for the spacer, which sits in a
        // new bottom row spanning every column.
        const int width = QFontMetrics(bold).horizontalAdvance(caption) * 5 / 4 + 140;
        grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Fixed), grid->rowCount(), 0, 1,
                      grid->columnCount());
    }
    box.setDefaultButton(defaultButton);
    // Escape answers No for a question and the default button otherwise.
    box.setEscapeButton(buttons.testFlag(QMessageBox::No) ? QMessageBox::No : defaultButton);
    if (auto *yes = box.button(QMessageBox::Yes))
        yes->setText(QStringLiteral("&Sim"));
    if (auto *no = box.button(QMessageBox::No))
        no->setText(QStringLiteral("&Não"));
    return box.exec();
}
} // namespace

void setMessageHandler(MessageHandler h)
{
    handler() = std::move(h);
}

int caixasAbertas()
{
    return g_abertas;
}

void aviso(QWidget *parent, const QString &text, const QString &caption)
{
    show(parent, QMessageBox::Warning, caption, text, QMessageBox::Ok, QMessageBox::Ok);
}

void erro(QWidget *parent, const QString &text, const QString &caption)
{
    show(parent, QMessageBox::Critical, caption, text, QMessageBox::Ok, QMessageBox::Ok);
}

void informacao(QWidget *parent, const QString &text, const QString &caption)
{
    show(parent, QMessageBox::Information, caption, text, QMessageBox::Ok, QMessageBox::Ok);
}

void mensagem(QWidget *parent, const QString &text)
{
    // The caption of the window the box stands over: a dialog, or the window
    // inside the main window's MDI frame.
    QWidget *owner = parent;
    // Climbs to the first window, or to the widget sitting directly inside an MDI subwindow, and
    // uses that one's title; a null parent leaves the caption empty.
    while (owner && !owner->isWindow() && !qobject_cast<QMdiSubWindow *>(owner->parentWidget()))
        owner = owner->parentWidget();
    QString caption = owner ? owner->windowTitle().trimmed() : QString();
    if (caption.isEmpty())
        caption = QStringLiteral("XRB/QJ");
    show(parent, QMessageBox::NoIcon, caption, text, QMessageBox::Ok, QMessageBox::Ok);
}

bool pergunta(QWidget *parent, const QString &text, const QString &caption)
{
    // Escape and closing the box both give No, so only a click on Yes returns true.
    return show(parent, QMessageBox::Question, caption, text, QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
        == QMessageBox::Yes;
}

bool confirmaDescarte(QWidget *parent)
{
    return pergunta(parent, QString::fromUtf8(kDescartarEdicao));
}

bool mostraErroBanco(QWidget *parent, const QString &databaseText)
{
    const DbErrorReport report = TrataErroBanco(databaseText);
    for (const DbErrorMessage &m : report.messages) {
        // Pending window messages are handled before each box.
        QCoreApplication::processEvents();
        switch (m.icon) {
        case DbErrorMessage::Icon::Warning: aviso(parent, m.text, m.caption); break;
        case DbErrorMessage::Icon::Information: informacao(parent, m.text, m.caption); break;
        case DbErrorMessage::Icon::Error: erro(parent, m.text, m.caption); break;
        }
    }
    if (report.terminate)
        QCoreApplication::exit(1);
    return report.terminate;
}

bool mostraErrosBanco(QWidget *parent, const QStringList &databaseTexts)
{
    for (const QString &text : databaseTexts)
        if (mostraErroBanco(parent, text))
            return true;
    return false;
}

} // namespace xrbqj::ui
