/*
 * Gathers the program version, the build date and the versions of the Qt and Firebird client
 * libraries loaded at run time, and buildInfoLines turns them into labelled lines.
 */
#include "core/buildinfo.h"

#include "builddate.h"
#include "core/formatter.h"

#include <ibase.h>

namespace xrbqj {

BuildInfo buildInfo()
{
    BuildInfo info;
    info.version = VersaoSistema();
    info.buildDate = QStringLiteral(XRBQJ_BUILD_DATE);
    info.qtVersion = QString::fromLatin1(qVersion());
    // The client writes a short text ("LI-V3.0.11.33637 Firebird 3.0").
    char text[256] = {};
    isc_get_client_version(text);
    // Forces a terminator into the last byte, so fromLatin1 never reads past the buffer, whatever
    // the client wrote.
    text[sizeof text - 1] = '\0';
    info.firebirdClient = QString::fromLatin1(text).trimmed();
    // When the client gives no text, only its major version number is shown.
    if (info.firebirdClient.isEmpty())
        info.firebirdClient = QStringLiteral("versão %1").arg(isc_get_client_major_version());
    return info;
}

QStringList buildInfoLines()
{
    const BuildInfo info = buildInfo();
    return {QStringLiteral("Versão: ") + info.version, QStringLiteral("Compilado em: ") + info.buildDate,
            QStringLiteral("Qt: ") + info.qtVersion, QStringLiteral("Cliente Firebird: ") + info.firebirdClient};
}

} // namespace xrbqj
