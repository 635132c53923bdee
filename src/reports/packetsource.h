#pragma once

#include "core/datapacket.h"
#include "reports/reportdata.h"

namespace xrbqj {

// A data packet (the generator's error log among them) as a report source.
inline std::shared_ptr<MemoryTable> packetSource(const PacketTable &table)
{
    return MemoryTable::copyOf(table, [](const PacketField &f) { return f.name; });
}

} // namespace xrbqj
