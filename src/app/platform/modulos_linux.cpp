// The modules mapped into this process on Linux: /proc/self/maps lists them,
// and each one's ELF dynamic section names what it requires (app/frmpackage.h).
#include "app/frmpackage.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <cstring>

namespace xrbqj::ui {

namespace {

// Copies a T from offset only when all of it lies inside the mapping; the test is written as size
// - offset so offset + sizeof(T) cannot overflow. Example: size 64, offset 60, a quint16 fits (4 ≥
// 2); offset 63, a quint32 fails (1 < 4). memcpy also avoids unaligned reads.
template <typename T>
bool readAt(const uchar *base, qint64 size, quint64 offset, T &out)
{
    if (offset > quint64(size) || quint64(size) - offset < sizeof(T))
        return false;
    std::memcpy(&out, base + offset, sizeof(T));
    return true;
}

// Accepts only absolute paths that are the program itself or look like shared objects, such as
// "libc.so.6" or "libfoo.so".
bool isModule(const QString &path, const QString &program)
{
    if (!path.startsWith(QLatin1Char('/')))
        return false;
    if (path == program)
        return true;
    const QString name = QFileInfo(path).fileName();
    return name.endsWith(QLatin1String(".so")) || name.contains(QLatin1String(".so."));
}

} // namespace

// Reads a 64-bit little-endian ELF file's first SHT_DYNAMIC section and returns its DT_NEEDED
// names in file order, setting *soname from DT_SONAME when soname is not null. Any unreadable or
// malformed input yields what was gathered so far, usually an empty list, and leaves *soname
// untouched.
QStringList elfDependencias(const QString &path, QString *soname)
{
    QStringList needed;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return needed;
    const qint64 size = f.size();
    const uchar *p = f.map(0, size);
    // 64 bytes is the ELF64 header size; the mapping lasts while f is open, so every name is
    // copied into a QString before returning.
    if (!p || size < 64 || std::memcmp(p, "\x7f" "ELF", 4) != 0 || p[4] != 2 /*64-bit*/ || p[5] != 1 /*LE*/)
        return needed;

    quint64 shoff = 0;
    quint16 shentsize = 0, shnum = 0;
    // Section header table offset, entry size and count; entries shorter than 64 bytes are
    // rejected because fields up to offset 0x28 are read from them.
    if (!readAt(p, size, 0x28, shoff) || !readAt(p, size, 0x3A, shentsize) || !readAt(p, size, 0x3C, shnum)
        || shentsize < 64)
        return needed;
    for (quint16 i = 0; i < shnum; ++i) {
        const quint64 sh = shoff + quint64(i) * shentsize;
        quint32 type = 0, link = 0;
        quint64 offset = 0, secSize = 0;
        if (!readAt(p, size, sh + 4, type) || type != 6 /*SHT_DYNAMIC*/)
            continue;
        // Section data offset and size, and sh_link, the index of the string table that holds the
        // names.
        if (!readAt(p, size, sh + 0x18, offset) || !readAt(p, size, sh + 0x20, secSize) || !readAt(p, size, sh + 0x28, link))
            break;
        quint64 strOffset = 0, strSize = 0;
        const quint64 strSh = shoff + quint64(link) * shentsize;
        if (!readAt(p, size, strSh + 0x18, strOffset) || !readAt(p, size, strSh + 0x20, strSize))
            break;
        auto name = [&](quint64 at) -> QString {
            // An out-of-range string offset gives an empty name; strnlen is bounded by both the
            // string table and the file, so an unterminated string stops at the end.
            if (at >= strSize || strOffset + at >= quint64(size))
                return {};
            const char *s = reinterpret_cast<const char *>(p + strOffset + at);
            const size_t max = size_t(qMin<quint64>(strSize - at, quint64(size) - strOffset - at));
            return QString::fromLocal8Bit(s, int(strnlen(s, max)));
        };
        // Each dynamic entry is 16 bytes, tag then value; a zero tag (DT_NULL) ends the list.
        for (quint64 e = 0; e + 16 <= secSize; e += 16) {
            qint64 tag = 0;
            quint64 val = 0;
            if (!readAt(p, size, offset + e, tag) || !readAt(p, size, offset + e + 8, val) || tag == 0)
                break;
            if (tag == 1 /*DT_NEEDED*/)
                needed << name(val);
            else if (tag == 14 /*DT_SONAME*/ && soname)
                *soname = name(val);
        }
        // Only the first dynamic section is read.
        break;
    }
    return needed;
}

// Lists each mapped module once, in order of first appearance in /proc/self/maps, with its soname
// and required libraries.
QList<ModuloCarregado> modulosCarregados()
{
    QList<ModuloCarregado> list;
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly | QIODevice::Text)) {
        // Nothing else to ask on this platform: the program itself.
        list << ModuloCarregado{QCoreApplication::applicationFilePath(), {}, {}};
        return list;
    }
    // Canonical form, so it can be compared with the resolved paths the maps file shows.
    const QString program = QFileInfo(QCoreApplication::applicationFilePath()).canonicalFilePath();
    QSet<QString> seen;
    const QList<QByteArray> lines = maps.readAll().split('\n');
    for (const QByteArray &line : lines) {
        // address perms offset dev inode path
        const int slash = line.indexOf('/');
        if (slash < 0)
            continue;
        // The path runs from the first '/' to the line end, so paths with spaces stay whole.
        QString path = QString::fromLocal8Bit(line.mid(slash)).trimmed();
        // Skipped: the mapped file was removed, and the path no longer names it.
        if (path.endsWith(QLatin1String(" (deleted)")))
            continue;
        if (seen.contains(path) || !isModule(path, program))
            continue;
        seen.insert(path);
        ModuloCarregado m;
        m.arquivo = path;
        m.requer = elfDependencias(path, &m.descricao);
        list << m;
    }
    return list;
}

} // namespace xrbqj::ui
