#pragma once

// How a PacketTable keeps its rows, and the door through which the packet
// writer and reader reach them; not for use outside the packet files.
//
// A row is its cells one after another. A cell is its tag followed by its
// bytes: tag 0 is null; otherwise it holds the size and the form of the text
// (cp1252 or UTF-8, see cp1252_p.h).

#include "core/cp1252.h"
#include "core/packettable.h"

#include <QDir>

#include <charconv>
#include <cstring>
#include <functional>
#include <limits>

namespace xrbqj {

namespace Internal {

// Readable bytes past the end of a block, so values can be scanned 16 bytes at a time.
constexpr quint64 kPadding = 16;

// memcpy for the short values of a packet, without a library call.
inline void copyBytes(char *dst, const char *src, qint64 n)
{
    if (n > 16) {
        std::memcpy(dst, src, size_t(n));
    } else if (n >= 8) {
        quint64 a, b;
        std::memcpy(&a, src, 8);
        std::memcpy(&b, src + n - 8, 8);
        std::memcpy(dst, &a, 8);
        std::memcpy(dst + n - 8, &b, 8);
    } else if (n >= 4) {
        quint32 a, b;
        std::memcpy(&a, src, 4);
        std::memcpy(&b, src + n - 4, 4);
        std::memcpy(dst, &a, 4);
        std::memcpy(dst + n - 4, &b, 4);
    } else {
        for (qint64 i = 0; i < n; ++i)
            dst[i] = src[i];
    }
}

inline int varintSize(quint64 v)
{
    int n = 1;
    while (v >= 0x80) {
        v >>= 7;
        ++n;
    }
    return n;
}

inline char *putVarint(char *p, quint64 v)
{
    while (v >= 0x80) {
        *p++ = char(v | 0x80);
        v >>= 7;
    }
    *p++ = char(v);
    return p;
}

inline const char *getVarint(const char *p, quint64 &v)
{
    unsigned char c = *p++;
    if (c < 0x80) {
        v = c;
        return p;
    }
    v = c & 0x7F;
    int shift = 7;
    do {
        c = *p++;
        v |= quint64(c & 0x7F) << shift;
        shift += 7;
    } while (c & 0x80);
    return p;
}

inline quint64 cellTag(qint64 size, bool utf8)
{
    return (quint64(size) << 1 | (utf8 ? 1 : 0)) + 1;
}

inline const char *skipCell(const char *p)
{
    quint64 tag;
    p = getVarint(p, tag);
    return tag ? p + ((tag - 1) >> 1) : p;
}

inline QString decodeCell(const char *p, qint64 n, bool utf8)
{
    return utf8 ? QString::fromUtf8(p, qsizetype(n)) : fromCp1252(QByteArrayView(p, qsizetype(n)));
}

inline bool parseInt32(const char *p, qint64 n, int &out)
{
    if (n <= 0)
        return false;
    const char *e = p + n;
    if (*p == '+')
        ++p;
    auto r = std::from_chars(p, e, out, 10);
    return r.ec == std::errc() && r.ptr == e;
}

inline bool parseDouble(const char *p, qint64 n, double &out)
{
    if (n <= 0)
        return false;
    const char *e = p + n;
    if (*p == '+')
        ++p;
    auto r = std::from_chars(p, e, out);
    return r.ec == std::errc() && r.ptr == e;
}

// Field and parameter names are written unescaped, so they must be XML names.
bool isXmlName(const QString &name);

inline QString native(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

} // namespace Internal

class PacketIO
{
public:
    static void write(const PacketTable &table, const std::function<void(const char *, qint64)> &sink,
                      int *unmappable);
    static PacketTable parse(const char *data, qint64 size, const QString &fileName);

    using Cell = PacketTable::Cell;
    static int append(PacketTable &t, const Cell *cells, int count) { return t.appendCells(cells, count); }
    // A row written in place: room at the end of the last block, then commit.
    static char *tail(PacketTable &t, quint64 room, char *&limit) { return t.tail(room, limit); }
    static void commit(PacketTable &t, char *end) { t.commitTail(end); }
    static void set(PacketTable &t, int row, int col, const Cell &c)
    {
        t.setCell(row, col, c.data, c.size, false, c.utf8);
    }
    // Drops the rows from `rows` on (their bytes stay in the blocks, unused).
    static void truncate(PacketTable &t, int rows) { t.m_rows.resize(size_t(rows)); }
    // Rows [begin, end) of `side` go before row `at` of the main table.
    struct Insert
    {
        size_t at;
        int begin;
        int end;
    };
    // Moves the blocks of `side` into `main` and places its rows; inserts in file order.
    static void splice(PacketTable &main, PacketTable &side, const std::vector<Insert> &inserts);
};

} // namespace xrbqj
