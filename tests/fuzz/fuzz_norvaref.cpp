// A NORVA code list over any bytes, loaded as the forms and the generator load
// it (found by name without regard to case in the year folder) and searched
// by its code column: a table or an Error, never a crash.

#include "fuzztarget.h"

#include "core/errors.h"
#include "core/norvaref.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    using namespace xrbqj;
    static const QString norva = [] {
        const QString n = fuzz::scratchFolder() + QStringLiteral("/norva/");
        QDir().mkpath(n + QStringLiteral("XML XRB/2024"));
        return n;
    }();
    fuzz::writeFile(norva + QStringLiteral("XML XRB/2024/BANCO.XML"), fuzz::bytesOf(data, size));
    try {
        const PacketTable t = loadNorvaTable(norva, QStringLiteral("2024"), QStringLiteral("banco.xml"));
        (void)t.locate(QStringLiteral("BCO_CODIGO"), QStringLiteral("001"));
        (void)t.rowsWhere(QStringLiteral("BCO_OFICIAL"), QStringLiteral("S"));
        if (t.fieldIndex(QStringLiteral("BCO_CODIGO")) >= 0)
            (void)t.column(QStringLiteral("BCO_CODIGO"));
    } catch (const Error &) {
    }
    return 0;
}
