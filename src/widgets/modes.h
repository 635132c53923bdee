#pragma once

#include <QColor>

class QWidget;

namespace xrbqj::ui {

// Browse and edit modes of the entry and configuration windows. Both walk every
// control inside the form and switch it by its kind, its object name and its tag:
//
//   - the tag is the integer property "tag" (setTag): 2 inverts the treatment of
//     a button or a grid, 55 swaps a browse grid's colours, 99 exempts a plain memo;
//   - a control bound to a column is marked with setDataAware(); unmarked edits,
//     memos and combo boxes are "plain" and are cleared by the modes;
//   - a QGroupBox marked with setCheckGroup() is switched like a check box;
//   - setModeExempt() keeps a control (and what it holds) out of both modes.
//
// Browse: bound inputs off and grey, the navigation grid and the
// Incluir/Alterar/Excluir buttons on, the confirm pair off. Edit: the reverse.
void ModoConsulta(QWidget *form);
void ModoEdicao(QWidget *form);

void setTag(QWidget *w, int tag);
int tag(const QWidget *w);
void setDataAware(QWidget *w, bool on = true);
bool isDataAware(const QWidget *w);
void setCheckGroup(QWidget *w, bool on = true);
void setModeExempt(QWidget *w, bool on = true);

inline const QColor kModeGrey{232, 232, 232};      // locked input
inline const QColor kModeGridGrey{239, 239, 230};  // active grid background
// The window colour (unlocked input) and the button face (locked grid) come
// from the application palette: QPalette::Base and QPalette::Button.
QColor windowColor();
QColor buttonFaceColor();

// The background the modes gave a control (its palette's Base colour).
QColor modeColor(const QWidget *w);

} // namespace xrbqj::ui
