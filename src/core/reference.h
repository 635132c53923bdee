#pragma once

#include "core/datapacket.h"

#include <QString>

#include <optional>

namespace xrbqj {

class Database;

// The exercise year of the accounting client row (CADCLI.MEXER), read again on
// every call. Throws DbError.
QString exercicio(Database &db);

// The year's folder of NORVA's code lists: LOCAL_NORVA of PARAM_XRBQJ.XML +
// "XML XRB" + the exercise year, built each time it is needed. Throws Error
// when the module's settings name no NORVA folder.
QString referenceFolder(Database &db);

// Full path of a code list of the year (matched without regard to case); the
// expected path when the file is missing.
QString referenceFile(Database &db, const QString &fileName);

// Loads a code list of the year. Throws Error ("Arquivo ... não encontrado")
// when it is missing or malformed.
PacketTable loadReference(Database &db, const QString &fileName);

// The code list when it can be read, nothing otherwise (the drop-downs of
// reference tables stay empty then).
std::optional<PacketTable> tryLoadReference(Database &db, const QString &fileName);

} // namespace xrbqj
