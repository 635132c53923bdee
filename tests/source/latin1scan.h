#pragma once

// Finds text outside ASCII handed to Qt's Latin-1 wrappers (QLatin1String,
// QLatin1StringView, QLatin1Char, the _L1 literal suffix). Sources are UTF-8,
// so such a literal holds the UTF-8 bytes of its text, which the wrapper reads
// as Latin-1: "Lanç" becomes "LanÃ§" and never equals the real text.

#include <QByteArray>
#include <QList>
#include <QString>

namespace xrbqj::test {

struct Latin1Finding
{
    int line = 0;         // 1-based line of the wrapper (or of the suffixed literal)
    QString wrapper;      // "QLatin1String", "_L1", ...
};

QList<Latin1Finding> findNonAsciiLatin1(const QByteArray &source);

} // namespace xrbqj::test
