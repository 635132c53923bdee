#pragma once

#include <QString>

namespace xrbqj {

// Qt's own texts (standard dialogs, the buttons of message boxes, the help of
// the command-line parser) in Brazilian Portuguese: installs Qt's pt_BR
// translation (qtbase_pt_BR.qm, Debian's qt6-translations-l10n) in the
// running application. Returns false when the file is missing; Qt then
// speaks English and everything else still works.
bool installQtTranslations();

// The folder Qt's translations are read from.
QString qtTranslationsFolder();

} // namespace xrbqj
