#pragma once

#include <QByteArray>
#include <QString>

namespace xrbqj {

// The single-byte Windows code page of the packets. Characters it cannot hold
// become "?"; unmappable receives how many were replaced.
QByteArray toCp1252(QStringView text, int *unmappable = nullptr);
QString fromCp1252(QByteArrayView bytes);

} // namespace xrbqj
