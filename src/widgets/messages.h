#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class QWidget;

namespace xrbqj::ui {

// The module's message boxes. Rule violations and missing preconditions are
// warnings captioned "Atenção"; failures are errors captioned "Erro"; questions
// are Yes/No with No as the default button, so Enter never confirms by accident.
void aviso(QWidget *parent, const QString &text, const QString &caption = QStringLiteral("Atenção"));
void erro(QWidget *parent, const QString &text, const QString &caption = QStringLiteral("Erro"));
void informacao(QWidget *parent, const QString &text, const QString &caption = QStringLiteral("Informação"));
// A message box without icon (the plain messages of the generator), titled
// with the caption of the window it stands over.
void mensagem(QWidget *parent, const QString &text);
bool pergunta(QWidget *parent, const QString &text, const QString &caption = QStringLiteral("Atenção"));
// Asked when a window with an edit in progress is being closed (its title bar,
// "Sair"): true when the user lets the edit go.
bool confirmaDescarte(QWidget *parent);
inline const char kDescartarEdicao[] = "Existem alterações que não foram gravadas!\nDeseja descartá-las e fechar a janela?";

// A database error text shown through the error translator (TrataErroBanco):
// one box per translated message; a deadlock ends the program. Returns true
// when the program is being ended.
bool mostraErroBanco(QWidget *parent, const QString &databaseText);
// The same for each text in turn (the refused changes of a save).
bool mostraErrosBanco(QWidget *parent, const QStringList &databaseTexts);

// How many of these boxes are open right now (a box's own event loop runs
// timers and deferred checks; those must not put a second box over it).
int caixasAbertas();

// Texts are written with "\n" line breaks; a stray "\r" from stored text is
// treated the same way.
QString normalizeBreaks(const QString &text);

// Tests (and headless runs) replace the boxes: the handler receives every
// message and, for questions, returns true for Yes. Pass nullptr to restore.
struct Message
{
    enum Kind { Aviso, Erro, Informacao, Mensagem, Pergunta } kind;
    QString caption;
    QString text;
};
using MessageHandler = std::function<bool(const Message &)>;
void setMessageHandler(MessageHandler handler);

} // namespace xrbqj::ui
