// The module's settings file PARAM_XRBQJ.XML over any bytes: read as the
// generator, the forms and the settings window read it, never a crash.

#include "fuzztarget.h"

#include "core/paramxrbqj.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    using namespace xrbqj;
    const QString folder = fuzz::scratchFolder();
    fuzz::writeFile(folder + QStringLiteral("/PARAM_XRBQJ.XML"), fuzz::bytesOf(data, size));
    const std::optional<QString> local = readLocalNorva();
    if (local)
        (void)norvaXmlFolder(*local);
    QString valid;
    (void)norvaFolderValid(&valid);
    return 0;
}
