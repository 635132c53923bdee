#pragma once

#include "core/packettable.h"

#include <QByteArray>
#include <QString>

namespace xrbqj {

// Loads a data packet: fields from METADATA (any fieldtype; unknown ones as
// Other), rows from ROWDATA with or without RowState (deleted rows dropped,
// modifications applied over their original row), PARAMS attributes. Text is
// cp1252 unless the declaration (or a byte-order mark) says UTF-8 or UTF-16.
// Large files are read through a 4 MB window (on more than one core, its rows
// are parsed by two threads while the next window is read into a second one):
// memory is the table's own.
// Throws Error naming the file on anything malformed, truncated or unreadable.
PacketTable readPacket(const QString &path);
PacketTable parsePacket(const QByteArray &bytes, const QString &fileName);

} // namespace xrbqj
