#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace xrbqj::ui {

// Enter or Down in an edit moves the focus to the next control in tab order,
// Up to the previous one. Installed on every edit inside form (call it after
// the controls exist).
void instalaNavegacaoTeclado(QWidget *form);

// Enter on a focused push or tool button presses it, as Space does, in every
// button inside window (call it after the buttons exist; instalaNavegacaoTeclado
// does it too). No button is pressed by Enter typed anywhere else.
void instalaEnterNosBotoes(QWidget *window);

// Folder chooser: the chosen folder, or empty when cancelled. Tests replace
// the dialog with setEscolhaPasta (nullptr restores it).
QString escolhePasta(QWidget *parent, const QString &titulo, const QString &inicial = {});
using EscolhaPasta = std::function<QString(const QString &titulo)>;
void setEscolhaPasta(EscolhaPasta chooser);

// File chooser for one existing file: the chosen file, or empty when
// cancelled. Tests replace the dialog with setEscolhaArquivo.
QString escolheArquivo(QWidget *parent, const QString &titulo, const QString &inicial = {}, const QString &filtro = {});
using EscolhaArquivo = std::function<QString(const QString &titulo)>;
void setEscolhaArquivo(EscolhaArquivo chooser);

// path followed by exactly one platform separator.
QString comSeparadorFinal(const QString &path);

// Closes a window whether it stands alone, in a dialog or in an MDI frame.
void fechaJanela(QWidget *form);

} // namespace xrbqj::ui
