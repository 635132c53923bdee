// The data-packet reader over any bytes: a table or an Error, never a crash.
// Every cell of what it accepts is read back, and the searches the code lists
// use run over the first field.

#include "fuzztarget.h"

#include "core/errors.h"
#include "core/packetreader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    using namespace xrbqj;
    try {
        const PacketTable t = parsePacket(fuzz::bytesOf(data, size), QStringLiteral("fuzz.xml"));
        for (int r = 0; r < t.rowCount(); ++r)
            for (int c = 0; c < t.fields().size(); ++c) {
                (void)t.isNull(r, c);
                (void)t.value(r, c);
            }
        if (!t.fields().isEmpty() && t.rowCount() > 0) {
            const QString field = t.fields().first().name;
            (void)t.locate(field, t.text(t.rowCount() - 1, 0));
            (void)t.column(field);
        }
    } catch (const Error &) {
    }
    return 0;
}
