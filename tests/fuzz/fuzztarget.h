#pragma once

// Shared by the fuzz targets: libFuzzer calls LLVMFuzzerTestOneInput with each
// input; the ordinary build links the same function into a replay program
// that feeds it every file of the target's corpus (replay.cpp).

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QString>

#include <cstddef>
#include <cstdlib>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size);

namespace xrbqj::fuzz {

inline QByteArray bytesOf(const std::uint8_t *data, std::size_t size)
{
    return QByteArray(reinterpret_cast<const char *>(data), qsizetype(size));
}

// A private scratch folder for targets that read a file by name: created once
// per process and made the program folder (Dwax.ini, PARAM_XRBQJ.XML) and the
// current folder, so relative paths a setting names stay inside it.
inline const QString &scratchFolder()
{
    static const QString folder = [] {
        // In memory when the machine has it: the targets write a file per input.
        const QString base = QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm") : QDir::tempPath();
        const QString f = QDir(base).filePath(QStringLiteral("xrbqj-fuzz-%1").arg(QCoreApplication::applicationPid()));
        QDir().mkpath(f);
        static QString remove;
        remove = f;
        std::atexit([] { QDir(remove).removeRecursively(); });
        qputenv("XRBQJ_PROGRAM_DIR", f.toLocal8Bit());
        QDir::setCurrent(f);
        return f;
    }();
    return folder;
}

inline void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(bytes);
}

} // namespace xrbqj::fuzz
