#pragma once

#include <QString>

#include <optional>

namespace xrbqj {

// The module's own settings file, PARAM_XRBQJ.XML in the program folder: a data
// packet with one row and one field, LOCAL_NORVA (text, 255), the folder where
// the court's system NORVA is installed, ending in a separator. It is read on
// every use, so a new folder counts from the next command on.

// Full path of the file (found without regard to case when it exists).
QString paramFilePath();

// LOCAL_NORVA as stored; nothing when the file is missing, unreadable or holds
// no row with the field.
std::optional<QString> readLocalNorva();

// Replaces the file with a new one-row packet holding folder, exactly as given.
// The old file is replaced atomically. Throws Error with the Portuguese message
// when the file cannot be written.
void writeLocalNorva(const QString &folder);

// The NORVA folder is valid when the file exists, names a non-blank folder and
// that folder holds "XML XRB". On success *localNorva receives the stored value.
bool norvaFolderValid(QString *localNorva = nullptr);

// The NORVA folder a stored LOCAL_NORVA names, as a path of this machine ending
// in a separator: "\" and "/" both count as separators, and a relative folder
// ("norva\") is taken from the program folder, so a program folder copied
// elsewhere with NORVA inside it keeps working. Empty for a blank value.
QString norvaInstallFolder(const QString &localNorva);

// LOCAL_NORVA + "XML XRB" + separator, as a path of this machine (see
// norvaInstallFolder); an existing "XML XRB" folder is found without regard
// to case.
QString norvaXmlFolder(const QString &localNorva);

// Why a folder typed for LOCAL_NORVA cannot be stored, in the user's words:
// blank, missing, or without NORVA's "XML XRB". Empty when it can.
QString norvaFolderProblem(const QString &typed);

} // namespace xrbqj
