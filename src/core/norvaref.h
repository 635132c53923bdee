#pragma once

#include "core/datapacket.h"

#include <QString>

namespace xrbqj {

// NORVA keeps its per-year code lists as data packets in
// <LOCAL_NORVA>XML XRB\<year>\; names are matched without regard to case
// because the files arrive as BANCO.XML while the generator asks for banco.xml.

// Full path of the entry of folder whose name equals fileName ignoring case;
// the exact name wins when several match. Empty when none.
QString findFileCaseInsensitive(const QString &folder, const QString &fileName);

// localNorva (with or without a final separator, "\" or "/") + "XML XRB" +
// separator + year, with the platform's separators.
QString norvaYearFolder(const QString &localNorva, const QString &year);

// Loads fileName from the year's folder. Throws Error("Arquivo ... não
// encontrado ...") when it is missing, or the reader's error when it is malformed.
PacketTable loadNorvaTable(const QString &localNorva, const QString &year, const QString &fileName);

} // namespace xrbqj
