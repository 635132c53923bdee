#pragma once

#include <QString>
#include <QStringList>

namespace xrbqj {

// What this build of the module is, for "xrbqj-cli --versao" and the main
// window's "Sobre": the version (the same the package carries), the day it
// was built and the versions of the Qt and Firebird client libraries it runs
// on (those loaded now, which may be newer than those it was built with).
struct BuildInfo
{
    QString version;
    QString buildDate;      // dd/MM/yyyy
    QString qtVersion;
    QString firebirdClient; // as the client library names itself
};

BuildInfo buildInfo();

// The same as "label: value" lines, in the order above.
QStringList buildInfoLines();

} // namespace xrbqj
