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

// LOCAL_NORVA + "XML XRB" + separator, as a path of this machine: "\" and "/"
// both count as separators in the stored value, and an existing "XML XRB"
// folder is found without regard to case.
QString norvaXmlFolder(const QString &localNorva);

} // namespace xrbqj
