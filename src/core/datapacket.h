#pragma once

// Data packets, the XML table files of the court's system: the in-memory
// table, its writer and reader, and the cp1252 text of the files. Include the
// one header a file needs, or this one for all of them.

#include "core/cp1252.h"
#include "core/packetreader.h"
#include "core/packettable.h"
#include "core/packetwriter.h"
