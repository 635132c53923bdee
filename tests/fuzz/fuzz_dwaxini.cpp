// The accounting system's Dwax.ini over any bytes: every folder and name the
// module derives from it, never a crash.

#include "fuzztarget.h"

#include "core/database.h"
#include "core/dwaxini.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    using namespace xrbqj;
    const QString folder = fuzz::scratchFolder();
    fuzz::writeFile(folder + QStringLiteral("/Dwax.ini"), fuzz::bytesOf(data, size));
    const DwaxIni ini(folder);
    (void)ini.problem();
    (void)ini.RetornaCaminho(QStringLiteral("d"));
    (void)ini.clientLibrary();
    (void)DbTarget::fromDwaxIni(ini);
    return 0;
}
