#pragma once

#include "core/packettable.h"

#include <QByteArray>
#include <QString>

namespace xrbqj {

// Writes the table as an XML data packet in cp1252: the first line
// <?xml version="1.0" standalone="yes"?>, METADATA (FIELDS, PARAMS) and
// ROWDATA, one attribute per non-null value in field order. Characters that
// cp1252 cannot hold (and control characters other than tab, CR and LF) are
// written as "?"; unmappable receives how many were replaced.
// The file is written beside the target and renamed over it, so a failure
// leaves the previous file intact. Throws Error naming the file.
void writePacket(const PacketTable &table, const QString &path, int *unmappable = nullptr);

// The exact bytes writePacket writes.
QByteArray packetBytes(const PacketTable &table, int *unmappable = nullptr);

} // namespace xrbqj
