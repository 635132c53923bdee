/*
 * Stores tables of text cells in packed memory blocks and reads and writes them as XML data
 * packets (DATAPACKET with METADATA, FIELDS, PARAMS and ROWDATA), with cp1252 and UTF-8 conversion
 * helpers. PacketTable keeps each row as a run of cells (a varint tag, then the bytes) in malloc'd
 * blocks that never move, and addresses rows through a (block, offset) index. PacketIO is the way
 * in to those internals: its write() streams the header and every row through the buffered Out to
 * a sink, which is a QByteArray in packetBytes and a QSaveFile in writePacket. Its parse() runs a
 * Parser, which reads either a whole buffer or a file through a window, in units that are parsed
 * again after a refill when they run past the window. Large row sections are split between the
 * calling thread and one helper thread; the helper's rows go into a side table whose blocks and
 * rows splice() moves into the main table at the end.
 */
#include "core/datapacket.h"

#include "core/errors.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>

#include <algorithm>
#include <bit>
#include <charconv>
#include <cstring>
#include <functional>
#include <limits>
#include <thread>

// The per-value step of the row loop: inlined, its state stays in registers.
#if defined(__GNUC__) || defined(__clang__)
#define XRBQJ_ALWAYS_INLINE __attribute__((always_inline))
#else
#define XRBQJ_ALWAYS_INLINE
#endif

#if defined(__SSE2__) || defined(_M_X64) || defined(_M_AMD64)
#include <emmintrin.h>
// Turns on the 16-byte scans in findSpecial, valueEnd, encodeValue and encodeCp1252; without it
// each function uses only its byte-by-byte loop.
#define XRBQJ_HAVE_SSE2 1
#endif

namespace xrbqj {

// ---------------------------------------------------------------------------
// cp1252

namespace {

// 0x80..0x9F; the five holes of the code page decode to the same code point.
const char16_t kCp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Only 0x80..0x9F differ from Latin-1; any other byte value is its own code point.
char32_t cp1252ToUnicode(unsigned char c)
{
    return (c >= 0x80 && c < 0xA0) ? char32_t(kCp1252High[c - 0x80]) : char32_t(c);
}

// -1 when the code point has no byte in cp1252 (C1 controls included).
int unicodeToCp1252(char32_t cp)
{
    // Code points below 0x80 and from 0xA0 to 0xFF have the same byte in cp1252 as in Latin-1, so
    // they are returned unchanged.
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF))
        return int(cp);
    // Linear search of the 32 high entries. The `cp > 0xFF` test means the holes, whose entries
    // hold their own code point, and the C1 controls never match, so they fall through to -1 even
    // though they sit in the table.
    for (int i = 0; i < 32; ++i)
        if (kCp1252High[i] == cp && cp > 0xFF)
            return 0x80 + i;
    return -1;
}

// The sequence length follows from the thresholds 0x80, 0x800 and 0x10000; for example U+00E9
// becomes C3 A9 (0xE9 >> 6 = 3 gives 0xC3, 0xE9 & 0x3F = 0x29 gives 0xA9).
char *putUtf8(char *out, char32_t cp)
{
    if (cp < 0x80) {
        *out++ = char(cp);
    } else if (cp < 0x800) {
        *out++ = char(0xC0 | (cp >> 6));
        *out++ = char(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        *out++ = char(0xE0 | (cp >> 12));
        *out++ = char(0x80 | ((cp >> 6) & 0x3F));
        *out++ = char(0x80 | (cp & 0x3F));
    } else {
        *out++ = char(0xF0 | (cp >> 18));
        *out++ = char(0x80 | ((cp >> 12) & 0x3F));
        *out++ = char(0x80 | ((cp >> 6) & 0x3F));
        *out++ = char(0x80 | (cp & 0x3F));
    }
    return out;
}

void appendUtf8(std::string &out, char32_t cp)
{
    // Four bytes is the longest sequence putUtf8 writes.
    char buf[4];
    out.append(buf, putUtf8(buf, cp) - buf);
}

// UTF-16 to UTF-8. ASCII runs are copied with one resize per run; a surrogate pair becomes one
// four-byte sequence, and an unpaired surrogate becomes U+FFFD.
void appendUtf8(std::string &out, QStringView text)
{
    const qsizetype n = text.size();
    const char16_t *s = text.utf16();
    qsizetype i = 0;
    while (i < n) {
        // ASCII runs
        qsizetype j = i;
        while (j < n && s[j] < 0x80)
            ++j;
        if (j > i) {
            const size_t base = out.size();
            out.resize(base + (j - i));
            char *w = out.data() + base;
            for (qsizetype k = i; k < j; ++k)
                *w++ = char(s[k]);
            i = j;
            // The text ended in an ASCII run, so there is no code point left to read.
            if (i == n)
                break;
        }
        char32_t cp = s[i++];
        // A high surrogate counts as a pair only when a low one follows; otherwise it is replaced
        // like a lone low surrogate.
        if (QChar::isHighSurrogate(cp) && i < n && QChar::isLowSurrogate(s[i]))
            cp = QChar::surrogateToUcs4(char16_t(cp), s[i++]);
        else if (QChar::isSurrogate(cp))
            cp = 0xFFFD;
        appendUtf8(out, cp);
    }
}

// Decodes one UTF-8 sequence that this program encoded (always valid).
const char *nextUtf8(const char *p, char32_t &cp)
{
    // Called only at a byte of 0x80 or above. The lead byte alone sets the length and continuation
    // bytes are not checked, so input must come from putUtf8 or have passed checkUtf8.
    const unsigned char c = *p;
    if (c < 0xE0) {
        cp = char32_t(c & 0x1F) << 6 | (p[1] & 0x3F);
        return p + 2;
    }
    if (c < 0xF0) {
        cp = char32_t(c & 0x0F) << 12 | char32_t(p[1] & 0x3F) << 6 | (p[2] & 0x3F);
        return p + 3;
    }
    cp = char32_t(c & 0x07) << 18 | char32_t(p[1] & 0x3F) << 12 | char32_t(p[2] & 0x3F) << 6 | (p[3] & 0x3F);
    return p + 4;
}

// First byte of [p, end) that is a control character, a non-ASCII byte or one
// of the five given characters; end when there is none. Values are scanned
// sixteen bytes at a time where the processor allows.
inline const char *findSpecial(const char *p, const char *end, char a, char b, char c, char d, char e)
{
#ifdef XRBQJ_HAVE_SSE2
    // Each of the five characters is broadcast to all 16 lanes, so one compare per character tests
    // a whole block of input.
    const __m128i va = _mm_set1_epi8(a), vb = _mm_set1_epi8(b), vc = _mm_set1_epi8(c), vd = _mm_set1_epi8(d),
                  ve = _mm_set1_epi8(e), space = _mm_set1_epi8(0x20);
    while (end - p >= 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p));
        // signed compare: below 0x20 or at least 0x80
        __m128i m = _mm_cmplt_epi8(v, space);
        m = _mm_or_si128(m, _mm_or_si128(_mm_cmpeq_epi8(v, va), _mm_cmpeq_epi8(v, vb)));
        m = _mm_or_si128(m, _mm_or_si128(_mm_cmpeq_epi8(v, vc), _mm_or_si128(_mm_cmpeq_epi8(v, vd), _mm_cmpeq_epi8(v, ve))));
        // movemask gives one bit per lane, so the lowest set bit is the first match; a mask of
        // 0b1000 means the byte at p + 3.
        const unsigned mask = unsigned(_mm_movemask_epi8(m));
        if (mask)
            return p + std::countr_zero(mask);
        p += 16;
    }
#endif
    // The last 15 bytes or fewer, and the whole range when SSE2 is absent, use the same test byte
    // by byte.
    for (; p < end; ++p) {
        const unsigned char x = static_cast<unsigned char>(*p);
        if (x < 0x20 || x >= 0x80 || x == static_cast<unsigned char>(a) || x == static_cast<unsigned char>(b)
            || x == static_cast<unsigned char>(c) || x == static_cast<unsigned char>(d) || x == static_cast<unsigned char>(e))
            return p;
    }
    return end;
}


// Field and parameter names are written unescaped, so they must be XML names.
bool isXmlName(const QString &name)
{
    // The empty name is rejected. QChar::isLetter also accepts non-ASCII letters; for example "2x"
    // fails, while "x-2" and "_a.b" pass.
    if (name.isEmpty())
        return false;
    for (qsizetype i = 0; i < name.size(); ++i) {
        const QChar c = name.at(i);
        const bool start = c.isLetter() || c == u'_' || c == u':';
        if (i == 0 ? !start : !(start || c.isDigit() || c == u'-' || c == u'.'))
            return false;
    }
    return true;
}

// Used only to show paths in error messages.
QString native(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

// The end of a plain attribute value: the first byte of [p, end) that is the
// closing quote, '<', '&' or a byte that is not plain text of the file's
// encoding (for a single-byte code page: controls and 0x80..0x9F, which are
// exactly the bytes with bits 5 and 6 clear; for UTF-8: controls and every
// non-ASCII byte).
template <bool Utf8>
inline const char *valueEnd(const char *p, const char *end, char quote)
{
#ifdef XRBQJ_HAVE_SSE2
    // For a single-byte code page the test is (v & 0x60) == 0: 0x85 & 0x60 is 0 and stops the
    // scan, while 0xE9 & 0x60 is 0x60 and counts as plain text.
    const __m128i vq = _mm_set1_epi8(quote), lt = _mm_set1_epi8('<'), amp = _mm_set1_epi8('&');
    const __m128i bits = _mm_set1_epi8(0x60), zero = _mm_setzero_si128(), space = _mm_set1_epi8(0x20);
    while (end - p >= 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p));
        // For UTF-8 the signed compare against 0x20 flags both control bytes and bytes of 0x80 or
        // above, which are negative as signed chars.
        __m128i m = Utf8 ? _mm_cmplt_epi8(v, space) : _mm_cmpeq_epi8(_mm_and_si128(v, bits), zero);
        m = _mm_or_si128(m, _mm_or_si128(_mm_cmpeq_epi8(v, vq), _mm_or_si128(_mm_cmpeq_epi8(v, lt), _mm_cmpeq_epi8(v, amp))));
        const unsigned mask = unsigned(_mm_movemask_epi8(m));
        if (mask)
            return p + std::countr_zero(mask);
        p += 16;
    }
#endif
    for (; p < end; ++p) {
        const unsigned char x = static_cast<unsigned char>(*p);
        // The same two tests as the vector path, byte by byte, for the tail and for builds without
        // SSE2.
        const bool plain = Utf8 ? (x >= 0x20 && x < 0x80) : (x & 0x60) != 0;
        if (!plain || x == static_cast<unsigned char>(quote) || x == '<' || x == '&')
            return p;
    }
    return end;
}

// memcpy for the short values of a packet, without a library call.
inline void copyBytes(char *dst, const char *src, qint64 n)
{
    // From 4 to 16 bytes, two overlapping loads and stores cover the whole range; with n = 11 they
    // copy bytes 0..7 and 3..10. Both loads come before the stores and no byte outside [src, src +
    // n) is read.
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

// Seven bits per byte: values below 128 take one byte, 300 takes two.
int varintSize(quint64 v)
{
    int n = 1;
    while (v >= 0x80) {
        v >>= 7;
        ++n;
    }
    return n;
}

// Low seven-bit groups come first, and the high bit marks that another byte follows; 300 is
// written as 0xAC 0x02.
char *putVarint(char *p, quint64 v)
{
    while (v >= 0x80) {
        *p++ = char(v | 0x80);
        v >>= 7;
    }
    *p++ = char(v);
    return p;
}

// Reads bytes until one has its high bit clear. A single-byte value, such as a tag of 0 (null),
// returns at once.
const char *getVarint(const char *p, quint64 &v)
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

// A cell is its tag followed by its bytes. Tag 0 is null; otherwise it holds
// the size and the encoding: cp1252 whenever the text fits in it (the files'
// own code page, so most values are copied untouched), UTF-8 otherwise.
quint64 cellTag(qint64 size, bool utf8)
{
    // tag = 2 * size + utf8 + 1, which leaves 0 free for null. A 5-byte UTF-8 value has tag 12; an
    // empty cp1252 value has tag 1, so empty is kept apart from null.
    return (quint64(size) << 1 | (utf8 ? 1 : 0)) + 1;
}

const char *skipCell(const char *p)
{
    quint64 tag;
    p = getVarint(p, tag);
    // A null cell is its single zero byte; any other cell is the tag followed by (tag - 1) / 2
    // bytes.
    return tag ? p + ((tag - 1) >> 1) : p;
}

// Appends text as cp1252 when every character fits, else as UTF-8; true for UTF-8.
bool appendText(std::string &out, QStringView text)
{
    const size_t start = out.size();
    // One byte per UTF-16 unit is the exact size of the cp1252 form, so the text is written
    // straight into the string.
    out.resize(start + size_t(text.size()));
    char *w = out.data() + start;
    for (QChar ch : text) {
        const char16_t c = ch.unicode();
        if (c < 0x80) {
            *w++ = char(c);
            continue;
        }
        // A surrogate unit is never in cp1252, so any character outside the BMP sends the whole
        // text to UTF-8.
        const int b = unicodeToCp1252(c);
        if (b < 0) {
            // The partial cp1252 bytes are discarded and the whole text is written again as UTF-8,
            // so a cell always has a single encoding.
            out.resize(start);
            appendUtf8(out, text);
            return true;
        }
        *w++ = char(b);
    }
    return false;
}

// Rewrites UTF-8 text as cp1252 when every character fits (size shrinks);
// returns true, text untouched, when it stays UTF-8.
bool toCp1252InPlace(char *text, qint64 &size)
{
    // The first pass only decides whether every code point fits in cp1252. Pure ASCII returns at
    // once, because the bytes are already the same in both encodings.
    const char *p = text, *end = text + size;
    bool ascii = true;
    while (p < end) {
        if (static_cast<unsigned char>(*p) < 0x80) {
            ++p;
            continue;
        }
        ascii = false;
        char32_t cp;
        p = nextUtf8(p, cp);
        if (unicodeToCp1252(cp) < 0)
            return true;
    }
    if (ascii)
        return false;
    // Each non-ASCII code point is at least two UTF-8 bytes and becomes one cp1252 byte, so w
    // never passes p and the rewrite can share the buffer; "é" (C3 A9) becomes E9 and the size
    // goes from 2 to 1.
    char *w = text;
    for (p = text; p < end;) {
        if (static_cast<unsigned char>(*p) < 0x80) {
            *w++ = *p++;
            continue;
        }
        char32_t cp;
        p = nextUtf8(p, cp);
        *w++ = char(unicodeToCp1252(cp));
    }
    size = w - text;
    return false;
}

QString decodeCell(const char *p, qint64 n, bool utf8)
{
    // The tag's encoding bit picks the decoder.
    return utf8 ? QString::fromUtf8(p, qsizetype(n)) : fromCp1252(QByteArrayView(p, qsizetype(n)));
}

bool parseInt32(const char *p, qint64 n, int &out)
{
    // from_chars does not take a leading '+', so it is skipped here. The whole span must be
    // consumed, so "5x", " 5" and an empty span all fail.
    if (n <= 0)
        return false;
    const char *e = p + n;
    if (*p == '+')
        ++p;
    auto r = std::from_chars(p, e, out, 10);
    return r.ec == std::errc() && r.ptr == e;
}

// Same rules as parseInt32. from_chars does not depend on the locale, so the decimal point is
// always '.'.
bool parseDouble(const char *p, qint64 n, double &out)
{
    if (n <= 0)
        return false;
    const char *e = p + n;
    if (*p == '+')
        ++p;
    auto r = std::from_chars(p, e, out);
    return r.ec == std::errc() && r.ptr == e;
}

} // namespace

// Surrogate pairs are joined first, so a character outside the BMP costs a single '?' and counts
// once in *unmappable.
QByteArray toCp1252(QStringView text, int *unmappable)
{
    QByteArray out;
    out.reserve(text.size());
    int bad = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t cp = text[i].unicode();
        if (QChar::isHighSurrogate(cp) && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            cp = QChar::surrogateToUcs4(char16_t(cp), text[++i].unicode());
        const int b = unicodeToCp1252(cp);
        if (b < 0) {
            out.append('?');
            ++bad;
        } else {
            out.append(char(b));
        }
    }
    if (unmappable)
        *unmappable = bad;
    return out;
}

// One QChar per byte, so the result has exactly as many characters as the input has bytes.
QString fromCp1252(QByteArrayView bytes)
{
    QString out;
    out.resize(bytes.size());
    QChar *w = out.data();
    for (char c : bytes)
        *w++ = QChar(char16_t(cp1252ToUnicode(static_cast<unsigned char>(c))));
    return out;
}

// ---------------------------------------------------------------------------
// Fields

PacketField str(const QString &name, int width)
{
    // A width of zero or less becomes 20 in the PacketTable constructor.
    return PacketField{name, FieldType::String, width, QString()};
}

PacketField i4(const QString &name)
{
    return PacketField{name, FieldType::Integer, 0, QString()};
}

PacketField r8(const QString &name)
{
    return PacketField{name, FieldType::Float, 0, QString()};
}

// ---------------------------------------------------------------------------
// PacketTable

namespace {
// Blocks grow from 64 KiB (most layout tables are small and live for the
// whole program) to 4 MiB.
constexpr quint64 kFirstChunk = 64 << 10;
// Block sizes double from 64 KiB to 4 MiB: 64, 128, 256, 512 KiB, then 1, 2 and 4 MiB, after which
// each new block is 4 MiB, or larger when a single row needs it.
constexpr quint64 kLastChunk = 4 << 20;
// Readable bytes past the end of a block, so values can be scanned 16 bytes at a time.
constexpr quint64 kPadding = 16;
}

// Matches the std::malloc in newChunk.
void PacketTable::FreeBlock::operator()(char *p) const
{
    std::free(p);
}

// The padding past `size` is allocated and zeroed but not counted in the block's size, so the
// 16-byte loads of the scanners and encoders that run past a block's last value read memory that
// exists and has known contents.
PacketTable::Chunk PacketTable::newChunk(quint64 size)
{
    Chunk c;
    void *p = std::malloc(size + kPadding);
    if (!p)
        throw std::bad_alloc();
    std::memset(static_cast<char *>(p) + size, 0, kPadding);
    c.data.reset(static_cast<char *>(p));
    c.size = size;
    return c;
}

// Checks every field name and rejects case-insensitive duplicates by comparing with each earlier
// field. It then normalizes per type: strings get a width of 20 when none is given, numbers drop
// width and rawType, and Other keeps its width (negative becomes 0) but must have a type that is
// an XML name.
PacketTable::PacketTable(QList<PacketField> fields)
    : m_fields(std::move(fields))
{
    for (qsizetype i = 0; i < m_fields.size(); ++i) {
        PacketField &f = m_fields[i];
        if (!isXmlName(f.name))
            throw Error(QStringLiteral("Nome de campo inválido: \"%1\".").arg(f.name));
        for (qsizetype j = 0; j < i; ++j)
            if (m_fields[j].name.compare(f.name, Qt::CaseInsensitive) == 0)
                throw Error(QStringLiteral("Campo \"%1\" declarado mais de uma vez.").arg(f.name));
        switch (f.type) {
        case FieldType::String:
            if (f.width <= 0)
                f.width = 20;
            f.rawType.clear();
            break;
        case FieldType::Integer:
        case FieldType::Float:
            f.width = 0;
            f.rawType.clear();
            break;
        case FieldType::Other:
            if (!isXmlName(f.rawType))
                throw Error(QStringLiteral("Tipo inválido para o campo \"%1\": \"%2\".").arg(f.name, f.rawType));
            if (f.width < 0)
                f.width = 0;
            break;
        }
    }
}

// Each block is copied trimmed to its used bytes (at least one, so malloc gets a size), so every
// RowRef keeps its block and offset. The copy's blocks have no spare room, so the first append to
// the copy opens a new block.
PacketTable::PacketTable(const PacketTable &other)
    : params(other.params)
    , m_fields(other.m_fields)
    , m_rows(other.m_rows)
    , m_garbage(other.m_garbage)
{
    m_chunks.reserve(other.m_chunks.size());
    for (const Chunk &c : other.m_chunks) {
        Chunk copy = newChunk(c.used ? c.used : 1);
        copy.used = c.used;
        std::memcpy(copy.data.get(), c.data.get(), c.used);
        m_chunks.push_back(std::move(copy));
    }
}

// The copy is built first and then moved in, so a copy that throws leaves *this unchanged.
PacketTable &PacketTable::operator=(const PacketTable &other)
{
    if (this != &other) {
        PacketTable copy(other);
        *this = std::move(copy);
    }
    return *this;
}

PacketTable::~PacketTable() = default;

// Linear and case-insensitive, in declaration order; -1 when no field matches.
int PacketTable::fieldIndex(const QString &name) const
{
    for (qsizetype i = 0; i < m_fields.size(); ++i)
        if (m_fields[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

int PacketTable::checkedField(const QString &name) const
{
    const int i = fieldIndex(name);
    if (i < 0)
        throw Error(QStringLiteral("Campo \"%1\" não encontrado na tabela.").arg(name));
    return i;
}

// The message gives the bad row and the row count.
void PacketTable::checkRow(int row) const
{
    if (row < 0 || row >= rowCount())
        throw Error(QStringLiteral("Registro %1 inexistente (a tabela tem %2).").arg(row).arg(rowCount()));
}

// Fields and params are kept; the row index is freed as well as the blocks.
void PacketTable::clear()
{
    m_rows.clear();
    m_rows.shrink_to_fit();
    m_chunks.clear();
    m_garbage = 0;
}

// Skips the tags of the earlier cells, so the cost grows with col. Nothing is checked here; public
// callers check row and column first. A Cell left as constructed stands for null.
PacketTable::Cell PacketTable::cell(int row, int col) const
{
    const char *p = rowData(row);
    for (int i = 0; i < col; ++i)
        p = skipCell(p);
    quint64 tag;
    p = getVarint(p, tag);
    Cell c;
    if (tag) {
        c.data = p;
        c.size = qint64((tag - 1) >> 1);
        c.utf8 = (tag - 1) & 1;
        c.null = false;
    }
    return c;
}

// RowRef holds 32-bit offsets, so one row is limited to 4 GiB. When the last block lacks room a
// new one is opened, and the unused end of the old block is left empty. The pointer returned stays
// valid because blocks never move.
char *PacketTable::allocRow(quint64 bytes, RowRef &ref)
{
    if (bytes > std::numeric_limits<quint32>::max())
        throw Error(QStringLiteral("Registro grande demais para a tabela."));
    if (m_chunks.empty() || m_chunks.back().size - m_chunks.back().used < bytes) {
        if (m_chunks.size() >= std::numeric_limits<quint32>::max())
            throw Error(QStringLiteral("Tabela grande demais."));
        const quint64 next = m_chunks.empty() ? kFirstChunk : std::min(kLastChunk, m_chunks.back().size * 2);
        m_chunks.push_back(newChunk(std::max(next, bytes)));
    }
    Chunk &c = m_chunks.back();
    ref.chunk = quint32(m_chunks.size() - 1);
    ref.offset = quint32(c.used);
    char *p = c.data.get() + c.used;
    c.used += bytes;
    return p;
}

// Gives writable room without recording a row; limit is the end of the block, which may lie beyond
// `room`. Nothing changes until commitTail, so the bytes can be left uncommitted and are
// overwritten by the next row.
char *PacketTable::tail(quint64 room, char *&limit)
{
    if (m_chunks.empty() || m_chunks.back().size - m_chunks.back().used < room) {
        const quint64 next = m_chunks.empty() ? kFirstChunk : std::min(kLastChunk, m_chunks.back().size * 2);
        m_chunks.push_back(newChunk(std::max(next, room)));
    }
    Chunk &c = m_chunks.back();
    limit = c.data.get() + c.size;
    return c.data.get() + c.used;
}

// Must follow the tail call that gave the pointer, with no other allocation in between: the row is
// recorded at the last block's old used mark and ends at `end`.
void PacketTable::commitTail(char *end)
{
    if (m_rows.size() >= size_t(std::numeric_limits<int>::max()))
        throw Error(QStringLiteral("Tabela grande demais."));
    Chunk &c = m_chunks.back();
    m_rows.push_back(RowRef{quint32(m_chunks.size() - 1), quint32(c.used)});
    c.used = quint64(end - c.data.get());
}

// The exact size is summed first so the row takes one allocation; a null cell costs one zero byte.
int PacketTable::appendCells(const Cell *cells, int count)
{
    if (m_rows.size() >= size_t(std::numeric_limits<int>::max()))
        throw Error(QStringLiteral("Tabela grande demais."));
    quint64 bytes = 0;
    for (int i = 0; i < count; ++i)
        bytes += cells[i].null ? 1 : varintSize(cellTag(cells[i].size, cells[i].utf8)) + quint64(cells[i].size);
    RowRef ref;
    char *p = allocRow(bytes, ref);
    for (int i = 0; i < count; ++i) {
        if (cells[i].null) {
            *p++ = 0;
        } else {
            p = putVarint(p, cellTag(cells[i].size, cells[i].utf8));
            copyBytes(p, cells[i].data, cells[i].size);
            p += cells[i].size;
        }
    }
    m_rows.push_back(ref);
    return int(m_rows.size() - 1);
}

// Every cell is a default Cell, so the new row is all nulls.
int PacketTable::appendRow()
{
    std::vector<Cell> cells(size_t(m_fields.size()));
    return appendCells(cells.data(), int(cells.size()));
}

// Fewer values than fields leave the remaining cells null; more values throw.
int PacketTable::appendRow(const QList<QVariant> &values)
{
    const int n = int(m_fields.size());
    if (values.size() > n)
        throw Error(QStringLiteral("Registro com %1 valores para %2 campos.").arg(values.size()).arg(n));
    std::string buf;
    std::vector<size_t> offsets(static_cast<size_t>(n), 0);
    std::vector<Cell> cells(static_cast<size_t>(n));
    for (int i = 0; i < int(values.size()); ++i) {
        const size_t start = buf.size();
        std::string one;
        bool utf8 = false;
        // encode returns false for a null QVariant, and that cell stays null.
        if (encode(i, values[i], one, utf8)) {
            buf += one;
            offsets[size_t(i)] = start;
            cells[size_t(i)].size = qint64(one.size());
            cells[size_t(i)].utf8 = utf8;
            cells[size_t(i)].null = false;
        }
    }
    // Data pointers are set only after every value is in buf, because appending to buf can move
    // its storage.
    for (int i = 0; i < n; ++i)
        if (!cells[size_t(i)].null)
            cells[size_t(i)].data = buf.data() + offsets[size_t(i)];
    return appendCells(cells.data(), n);
}

bool PacketTable::encode(int col, const QVariant &v, std::string &out, bool &utf8) const
{
    out.clear();
    utf8 = false;
    // A null QVariant is stored as a null cell for every field type.
    if (v.isNull())
        return false;
    const PacketField &f = m_fields[col];
    switch (f.type) {
    case FieldType::Integer: {
        bool ok = false;
        qint64 n = 0;
        // Integer types, including Bool, convert directly (true gives 1); any other type goes
        // through its trimmed text, so " 42 " gives 42.
        switch (v.typeId()) {
        case QMetaType::Int:
        case QMetaType::Short:
        case QMetaType::Long:
        case QMetaType::LongLong:
        case QMetaType::UInt:
        case QMetaType::UShort:
        case QMetaType::ULong:
        case QMetaType::ULongLong:
        case QMetaType::Bool:
            n = v.toLongLong(&ok);
            break;
        case QMetaType::Double:
        case QMetaType::Float: {
            const double d = v.toDouble();
            // A double is taken only when it is whole and below 1e15 in magnitude: 3.0 gives "3",
            // 3.5 throws.
            ok = d == double(qint64(d)) && std::abs(d) < 1e15;
            n = qint64(d);
            break;
        }
        default:
            n = v.toString().trimmed().toLongLong(&ok);
            break;
        }
        // The result must fit in 32 bits; 2147483648 throws.
        if (!ok || n < std::numeric_limits<qint32>::min() || n > std::numeric_limits<qint32>::max())
            throw ConversionError(QStringLiteral("'%1' não é um valor inteiro válido para o campo %2")
                                      .arg(v.toString().left(60), f.name));
        out = std::to_string(n);
        return true;
    }
    case FieldType::Float: {
        bool ok = false;
        double d = 0;
        if (v.typeId() == QMetaType::QString || v.typeId() == QMetaType::QByteArray)
            d = v.toString().trimmed().toDouble(&ok); // C locale: "." decimals
        else
            d = v.toDouble(&ok);
        // NaN and infinities are rejected as well as text that does not parse.
        if (!ok || !std::isfinite(d))
            throw ConversionError(QStringLiteral("'%1' não é um valor numérico válido para o campo %2")
                                      .arg(v.toString().left(60), f.name));
        // The shortest text that reads back to the same double, so 0.1 is stored as "0.1".
        out = QByteArray::number(d, 'g', QLocale::FloatingPointShortest).toStdString();
        return true;
    }
    case FieldType::String: {
        const QString s = v.toString();
        // Text longer than the field width is cut to `width` UTF-16 units, one fewer when the last
        // kept unit is a high surrogate so that a pair is never split; with width 20 and 25
        // characters, 20 are kept.
        utf8 = appendText(out, QStringView(s).left(s.size() > f.width ? f.width - (s.at(f.width - 1).isHighSurrogate() ? 1 : 0) : s.size()));
        return true;
    }
    case FieldType::Other:
        // Other fields have no width limit.
        utf8 = appendText(out, v.toString());
        return true;
    }
    // Reached only with a type value outside the enum.
    return false;
}

void PacketTable::setCell(int row, int col, const char *data, qint64 size, bool null, bool utf8)
{
    // cs and ce bound the cell being replaced and re is the end of the row; all three are found by
    // walking the tags.
    RowRef ref = m_rows[size_t(row)];
    Chunk *chunk = &m_chunks[ref.chunk];
    char *base = chunk->data.get() + ref.offset;
    char *cs = base;
    for (int i = 0; i < col; ++i)
        cs = const_cast<char *>(skipCell(cs));
    char *ce = const_cast<char *>(skipCell(cs));
    char *re = ce;
    for (int i = col + 1; i < int(m_fields.size()); ++i)
        re = const_cast<char *>(skipCell(re));

    const quint64 tag = null ? 0 : cellTag(size, utf8);
    const quint64 oldCell = quint64(ce - cs);
    const quint64 newCell = quint64(varintSize(tag)) + (null ? 0 : quint64(size));
    const quint64 rowLen = quint64(re - base);
    const quint64 newRowLen = rowLen - oldCell + newCell;
    // A row that ends exactly at the block's used mark can grow in place into the block's free
    // room.
    const bool atTail = chunk->used == ref.offset + rowLen;

    // The new cell is written in place when it is no longer than the old one, or when the row is
    // last in its block and the grown row still fits.
    if (newCell <= oldCell || (atTail && ref.offset + newRowLen <= chunk->size)) {
        // The rest of the row is shifted first; memmove allows the overlap whether the cell
        // shrinks or grows.
        std::memmove(cs + newCell, ce, size_t(re - ce));
        char *w = putVarint(cs, tag);
        if (!null)
            std::memcpy(w, data, size_t(size));
        // At the tail the used mark follows the new length; elsewhere the bytes freed by a
        // shrinking cell become garbage at the row's end.
        if (atTail)
            chunk->used = ref.offset + newRowLen;
        else
            m_garbage += oldCell - newCell;
        return;
    }
    // The row is copied whole, with the new cell, to fresh space and the index entry is
    // redirected.
    RowRef moved;
    char *dst = allocRow(newRowLen, moved); // chunk data never moves, so base stays valid
    std::memcpy(dst, base, size_t(cs - base));
    char *w = putVarint(dst + (cs - base), tag);
    if (!null) {
        std::memcpy(w, data, size_t(size));
        w += size;
    }
    std::memcpy(w, ce, size_t(re - ce));
    m_rows[size_t(row)] = moved;
    // The whole old row is now garbage.
    m_garbage += rowLen;
    compactIfWasteful();
}

void PacketTable::compactIfWasteful()
{
    quint64 used = 0;
    // Nothing happens below 16 MiB of garbage, which avoids summing the blocks on every small
    // edit.
    if (m_garbage < 4 * kLastChunk)
        return;
    for (const Chunk &c : m_chunks)
        used += c.used;
    // Compacts only when garbage is at least half the used bytes: 20 MiB of garbage out of 30 MiB
    // compacts, out of 50 MiB it does not.
    if (m_garbage * 2 < used)
        return;
    std::vector<Chunk> old;
    old.swap(m_chunks);
    m_garbage = 0;
    // Every row is copied in index order into fresh blocks. The old blocks stay alive in `old`
    // until the loop ends, then all are freed.
    for (RowRef &r : m_rows) {
        const char *src = old[r.chunk].data.get() + r.offset;
        const char *end = src;
        for (qsizetype i = 0; i < m_fields.size(); ++i)
            end = skipCell(end);
        RowRef moved;
        char *dst = allocRow(quint64(end - src), moved);
        std::memcpy(dst, src, size_t(end - src));
        r = moved;
    }
}

void PacketTable::setValue(int row, int col, const QVariant &v)
{
    checkRow(row);
    if (col < 0 || col >= int(m_fields.size()))
        throw Error(QStringLiteral("Campo %1 inexistente (a tabela tem %2).").arg(col).arg(m_fields.size()));
    bool utf8 = false;
    // m_scratch is reused between calls to avoid an allocation per edit.
    const bool hasValue = encode(col, v, m_scratch, utf8);
    setCell(row, col, m_scratch.data(), qint64(m_scratch.size()), !hasValue, utf8);
}

void PacketTable::setValue(int row, const QString &field, const QVariant &v)
{
    setValue(row, checkedField(field), v);
}

bool PacketTable::isNull(int row, int col) const
{
    checkRow(row);
    if (col < 0 || col >= int(m_fields.size()))
        throw Error(QStringLiteral("Campo %1 inexistente (a tabela tem %2).").arg(col).arg(m_fields.size()));
    return cell(row, col).null;
}

QVariant PacketTable::value(int row, int col) const
{
    // isNull also checks the row and the column.
    if (isNull(row, col))
        return QVariant();
    const Cell c = cell(row, col);
    switch (m_fields[col].type) {
    case FieldType::Integer: {
        int n = 0;
        // Integer and Float cells are parsed; if the stored text does not parse, the text itself
        // is returned.
        if (parseInt32(c.data, c.size, n))
            return n;
        break;
    }
    case FieldType::Float: {
        double d = 0;
        if (parseDouble(c.data, c.size, d))
            return d;
        break;
    }
    default:
        break;
    }
    return decodeCell(c.data, c.size, c.utf8);
}

QVariant PacketTable::value(int row, const QString &field) const
{
    return value(row, checkedField(field));
}

QString PacketTable::text(int row, int col) const
{
    // Null reads as an empty, non-null string.
    if (isNull(row, col))
        return QString(QLatin1String(""));
    const Cell c = cell(row, col);
    return decodeCell(c.data, c.size, c.utf8);
}

QString PacketTable::text(int row, const QString &field) const
{
    return text(row, checkedField(field));
}

// The bytes a value equal to `value` holds (text is stored one way only).
PacketTable::Key PacketTable::searchKey(int col, const QString &value) const
{
    // For an Integer field, the search text is normalized as a number, so " 07" finds a stored
    // "7". Text that is not an integer, and every other field type, is encoded by appendText, the
    // same way values are stored, so the cp1252 or UTF-8 choice agrees with the stored cells.
    Key key;
    if (m_fields[col].type == FieldType::Integer) {
        bool ok = false;
        const int n = value.trimmed().toInt(&ok);
        if (ok) {
            key.bytes = std::to_string(n);
            return key;
        }
    }
    key.utf8 = appendText(key.bytes, value);
    return key;
}

bool PacketTable::matches(int row, int col, const Key &key) const
{
    const Cell c = cell(row, col);
    const qint64 n = c.null ? 0 : c.size;
    // Lengths are compared first. A null cell counts as length 0, so an empty search value matches
    // both nulls and empty strings.
    return n == qint64(key.bytes.size()) && (n == 0 || (c.utf8 == key.utf8 && std::memcmp(c.data, key.bytes.data(), size_t(n)) == 0));
}

// Linear scan; the first matching row, or -1.
int PacketTable::locate(const QString &field, const QString &value) const
{
    const int col = checkedField(field);
    const Key key = searchKey(col, value);
    for (int r = 0; r < rowCount(); ++r)
        if (matches(r, col, key))
            return r;
    return -1;
}

QList<int> PacketTable::rowsWhere(const QString &field, const QString &value) const
{
    const int col = checkedField(field);
    const Key key = searchKey(col, value);
    QList<int> rows;
    for (int r = 0; r < rowCount(); ++r)
        if (matches(r, col, key))
            rows.append(r);
    return rows;
}

// Null cells read as empty strings.
QStringList PacketTable::column(const QString &field) const
{
    const int col = checkedField(field);
    QStringList out;
    out.reserve(rowCount());
    for (int r = 0; r < rowCount(); ++r)
        out.append(text(r, col));
    return out;
}

qint64 PacketTable::memoryUsage() const
{
    // Counts the row index capacity and each block's size, but not the padding past each block.
    qint64 bytes = qint64(m_rows.capacity() * sizeof(RowRef));
    for (const Chunk &c : m_chunks)
        bytes += qint64(c.size);
    return bytes;
}

// ---------------------------------------------------------------------------
// Writer and reader

class PacketIO
{
public:
    // Its static methods reach PacketTable's private storage, so the writer reads row bytes
    // directly and the parser builds rows inside the blocks.
    static void write(const PacketTable &table, const std::function<void(const char *, qint64)> &sink,
                      int *unmappable);
    static PacketTable parse(const char *data, qint64 size, const QString &fileName);

    using Cell = PacketTable::Cell;
    static int append(PacketTable &t, const Cell *cells, int count) { return t.appendCells(cells, count); }
    // A row written in place: room at the end of the last block, then commit.
    static char *tail(PacketTable &t, quint64 room, char *&limit) { return t.tail(room, limit); }
    static void commit(PacketTable &t, char *end) { t.commitTail(end); }
    // Always sets a non-null value; the parser uses it to apply a modified row to the row it
    // changes.
    static void set(PacketTable &t, int row, int col, const Cell &c)
    {
        t.setCell(row, col, c.data, c.size, false, c.utf8);
    }
    // Drops the rows from `rows` on (their bytes stay in the blocks, unused).
    static void truncate(PacketTable &t, int rows) { t.m_rows.resize(size_t(rows)); }
    // Rows [begin, end) of `side` go before row `at` of the main table.
    struct Insert
    {
        // Index in main's row list, as it was before any of these inserts.
        size_t at;
        int begin;
        int end;
    };
    // Moves the blocks of `side` into `main` and places its rows; inserts in file order.
    static void splice(PacketTable &main, PacketTable &side, const std::vector<Insert> &inserts)
    {
        // side's blocks go after main's, so each side RowRef moves up by base blocks; the blocks
        // themselves are moved, not copied.
        const quint32 base = quint32(main.m_chunks.size());
        for (PacketTable::Chunk &c : side.m_chunks)
            main.m_chunks.push_back(std::move(c));
        side.m_chunks.clear();
        main.m_garbage += side.m_garbage;
        std::vector<PacketTable::RowRef> rows;
        rows.reserve(main.m_rows.size() + side.m_rows.size());
        size_t next = 0;
        // Inserts must be in increasing `at` order. With 10 main rows and {at 4, begin 0, end 3},
        // the result is main rows 0..3, side rows 0..2, then main rows 4..9.
        for (const Insert &i : inserts) {
            rows.insert(rows.end(), main.m_rows.begin() + qsizetype(next), main.m_rows.begin() + qsizetype(i.at));
            next = i.at;
            for (int r = i.begin; r < i.end; ++r) {
                PacketTable::RowRef ref = side.m_rows[size_t(r)];
                ref.chunk += base;
                rows.push_back(ref);
            }
        }
        rows.insert(rows.end(), main.m_rows.begin() + qsizetype(next), main.m_rows.end());
        // Row numbers are int throughout PacketTable.
        if (rows.size() > size_t(std::numeric_limits<int>::max()))
            throw Error(QStringLiteral("Tabela grande demais."));
        main.m_rows.swap(rows);
        side.m_rows.clear();
    }
};

namespace {

// Output buffer flushed to a sink in large blocks.
class Out
{
public:
    // Keeps a reference to the sink, which must outlive the Out.
    explicit Out(const std::function<void(const char *, qint64)> &sink)
        : m_sink(sink), m_buf(new char[kCap]) {}

    // Flushes when n bytes do not fit and returns where the caller writes; nothing counts until
    // commit.
    char *reserve(qint64 n)
    {
        if (m_pos + n > kCap) {
            flush();
            Q_ASSERT(n <= kCap); // callers reserve at most half the buffer
        }
        return m_buf.get() + m_pos;
    }
    // The position is taken from the end pointer, so a caller may write less than it reserved.
    void commit(char *end) { m_pos = end - m_buf.get(); }
    char *cursor() { return m_buf.get() + m_pos; }
    char *limit() { return m_buf.get() + kCap; }
    // Parts of at most half the buffer keep within what reserve allows after a flush.
    void put(const char *s, qint64 n)
    {
        while (n > 0) {
            const qint64 part = std::min<qint64>(n, kCap / 2);
            char *w = reserve(part);
            std::memcpy(w, s, size_t(part));
            commit(w + part);
            s += part;
            n -= part;
        }
    }
    void put(const QByteArray &b) { put(b.constData(), b.size()); }
    void flush()
    {
        if (m_pos) {
            m_sink(m_buf.get(), m_pos);
            m_pos = 0;
        }
    }

    // 1 MiB buffer; the sink gets blocks of at most this size.
    static constexpr qint64 kCap = 1 << 20;

private:
    // A reference, see the constructor.
    const std::function<void(const char *, qint64)> &m_sink;
    std::unique_ptr<char[]> m_buf;
    qint64 m_pos = 0;
};

// Bytes of stored text that need more than a copy when written (for cp1252
// text, only those below 0x80 matter).
struct WriteClasses
{
    // Marks the bytes that need more than a copy: controls, every byte of 0x80 or above, and the
    // markup characters.
    bool special[256];
    const char *escape[128] = {};
    unsigned char escapeLen[128] = {};
    WriteClasses()
    {
        for (int c = 0; c < 256; ++c)
            special[c] = c < 0x20 || c >= 0x80;
        // CR, LF and tab are written as character references, because the parser turns literal
        // line ends and tabs in a value into spaces; this way they read back unchanged.
        const std::pair<char, const char *> esc[] = {
            {'<', "&lt;"}, {'>', "&gt;"}, {'&', "&amp;"}, {'"', "&quot;"}, {'\'', "&apos;"},
            {'\r', "&#013;"}, {'\n', "&#010;"}, {'\t', "&#009;"}};
        for (const auto &[c, e] : esc) {
            special[static_cast<unsigned char>(c)] = true;
            escape[static_cast<unsigned char>(c)] = e;
            escapeLen[static_cast<unsigned char>(c)] = static_cast<unsigned char>(std::strlen(e));
        }
    }
};

const WriteClasses &writeClasses()
{
    // A function-local static is built once, on first use, even when several threads call this
    // function.
    static const WriteClasses w;
    return w;
}

// Encodes n bytes of stored UTF-8 at p as an escaped cp1252 attribute value at
// w. Needs 16 readable bytes past the end of the input (the table's blocks are
// padded) and room for 6 * n + 16 bytes at w. Returns the new end of the output.
char *encodeValue(char *w, const char *p, qint64 n, int &unmappable)
{
    // Input is stored UTF-8; output is cp1252 with markup escaped, and characters that cp1252
    // lacks become '?'.
    const WriteClasses &wc = writeClasses();
    const char *end = p + n;
#ifdef XRBQJ_HAVE_SSE2
    const __m128i lt = _mm_set1_epi8('<'), gt = _mm_set1_epi8('>'), amp = _mm_set1_epi8('&'),
                  quot = _mm_set1_epi8('"'), apos = _mm_set1_epi8('\''), space = _mm_set1_epi8(0x20);
#endif
    while (p < end) {
#ifdef XRBQJ_HAVE_SSE2
        // sixteen bytes at a time: copy them all, keep those before the first special one
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p));
        // The signed compare against 0x20 flags controls and every non-ASCII byte, so UTF-8
        // sequences leave the fast path.
        __m128i m = _mm_or_si128(_mm_cmplt_epi8(v, space), _mm_or_si128(_mm_cmpeq_epi8(v, lt), _mm_cmpeq_epi8(v, gt)));
        m = _mm_or_si128(m, _mm_or_si128(_mm_cmpeq_epi8(v, amp), _mm_or_si128(_mm_cmpeq_epi8(v, quot), _mm_cmpeq_epi8(v, apos))));
        unsigned mask = unsigned(_mm_movemask_epi8(m));
        const qint64 left = end - p;
        // In the last block an artificial bit at `left` stops the copy at the end; with 5 bytes
        // left and none special, k is 5 and p reaches end.
        if (left < 16)
            mask |= 1u << left;
        // All 16 bytes are stored but only the k before the first special byte are kept; this
        // overshoot is why the output needs 16 spare bytes and the input 16 readable bytes past
        // its end.
        _mm_storeu_si128(reinterpret_cast<__m128i *>(w), v);
        if (!mask) {
            w += 16;
            p += 16;
            continue;
        }
        const int k = std::countr_zero(mask);
        w += k;
        p += k;
        // The artificial end bit was the first set bit.
        if (p >= end)
            break;
#else
        if (!wc.special[static_cast<unsigned char>(*p)]) {
            *w++ = *p++;
            continue;
        }
#endif
        const unsigned char c = static_cast<unsigned char>(*p);
        // One of the escapes of WriteClasses, up to six bytes.
        if (c < 0x80 && wc.escape[c]) {
            std::memcpy(w, wc.escape[c], wc.escapeLen[c]);
            w += wc.escapeLen[c];
            ++p;
        } else if (c < 0x80) {
            // other control characters have no place in XML text
            *w++ = '?';
            ++unmappable;
            ++p;
        } else {
            // A whole UTF-8 sequence is consumed and becomes one cp1252 byte, or '?' when the
            // character has none.
            char32_t cp;
            p = nextUtf8(p, cp);
            const int b = unicodeToCp1252(cp);
            if (b < 0) {
                *w++ = '?';
                ++unmappable;
            } else {
                *w++ = char(b);
            }
        }
    }
    return w;
}

// The same for text stored in cp1252: only the markup characters and control
// characters need attention.
char *encodeCp1252(char *w, const char *p, qint64 n, int &unmappable)
{
    // Bytes of 0x80 or above are already cp1252 and are copied as they are.
    const WriteClasses &wc = writeClasses();
    const char *end = p + n;
#ifdef XRBQJ_HAVE_SSE2
    const __m128i lt = _mm_set1_epi8('<'), gt = _mm_set1_epi8('>'), amp = _mm_set1_epi8('&'),
                  quot = _mm_set1_epi8('"'), apos = _mm_set1_epi8('\''), flip = _mm_set1_epi8(char(0x80)),
                  control = _mm_set1_epi8(char(0xA0)); // 0x20 with the sign bit flipped
#endif
    while (p < end) {
#ifdef XRBQJ_HAVE_SSE2
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p));
        // unsigned v < 0x20, as a signed compare with the sign bits flipped
        __m128i m = _mm_or_si128(_mm_cmplt_epi8(_mm_xor_si128(v, flip), control),
                                 _mm_or_si128(_mm_cmpeq_epi8(v, lt), _mm_cmpeq_epi8(v, gt)));
        m = _mm_or_si128(m, _mm_or_si128(_mm_cmpeq_epi8(v, amp), _mm_or_si128(_mm_cmpeq_epi8(v, quot), _mm_cmpeq_epi8(v, apos))));
        // The flipped compare: 0x1F ^ 0x80 = 0x9F is below 0xA0 and is flagged; 0x20 gives 0xA0,
        // not below, and 0xE9 gives 0x69, which is positive, so neither is flagged.
        unsigned mask = unsigned(_mm_movemask_epi8(m));
        const qint64 left = end - p;
        // Same end-of-input bit as in encodeValue.
        if (left < 16)
            mask |= 1u << left;
        _mm_storeu_si128(reinterpret_cast<__m128i *>(w), v);
        if (!mask) {
            w += 16;
            p += 16;
            continue;
        }
        const int k = std::countr_zero(mask);
        w += k;
        p += k;
        if (p >= end)
            break;
#else
        const unsigned char x = static_cast<unsigned char>(*p);
        if (x >= 0x80 || !wc.special[x]) {
            *w++ = *p++;
            continue;
        }
#endif
        const unsigned char c = static_cast<unsigned char>(*p);
        // Markup and CR, LF and tab are escaped; any other control becomes '?'.
        if (wc.escape[c]) {
            std::memcpy(w, wc.escape[c], wc.escapeLen[c]);
            w += wc.escapeLen[c];
        } else {
            *w++ = '?';
            ++unmappable;
        }
        ++p;
    }
    return w;
}

// 64 KiB slices keep each reserve at 6 * 65536 + 16 = 393232 bytes, under the 512 KiB that Out
// allows.
void putValue(Out &out, const char *p, qint64 n, bool utf8, int &unmappable)
{
    // large values go in slices; a UTF-8 sequence is never split
    const char *end = p + n;
    while (p < end) {
        const char *sliceEnd = p + std::min<qint64>(end - p, 64 * 1024);
        // The slice end moves past continuation bytes, so a character is encoded whole in one
        // slice.
        while (utf8 && sliceEnd < end && (static_cast<unsigned char>(*sliceEnd) & 0xC0) == 0x80)
            ++sliceEnd;
        char *w = out.reserve((sliceEnd - p) * 6 + 16);
        // Middle slices read 16 bytes past their end from the value itself; only the last slice
        // relies on the padding.
        out.commit(utf8 ? encodeValue(w, p, sliceEnd - p, unmappable) : encodeCp1252(w, p, sliceEnd - p, unmappable));
        p = sliceEnd;
    }
}

// Params are QStrings, so they are converted to UTF-8 and then go through the same encoder as
// UTF-8 cells.
void putText(Out &out, const QString &text, int &unmappable)
{
    std::string utf8;
    appendUtf8(utf8, text);
    const qint64 n = qint64(utf8.size());
    utf8.append(16, '\0'); // readable padding for encodeValue
    putValue(out, utf8.data(), n, true, unmappable);
}

} // namespace

void PacketIO::write(const PacketTable &table, const std::function<void(const char *, qint64)> &sink,
                     int *unmappable)
{
    // The unmappable count is summed over params and cells and reported once at the end.
    int bad = 0;
    Out out(sink);
    QByteArray head = "<?xml version=\"1.0\" standalone=\"yes\"?>\r\n"
                      "<DATAPACKET Version=\"2.0\"><METADATA><FIELDS>";
    // Field, type and param names are written without escaping, so one that cp1252 cannot hold
    // throws instead of being written with '?'.
    const auto cp1252Name = [](const QString &name) {
        int bad = 0;
        const QByteArray bytes = toCp1252(name, &bad);
        if (bad)
            throw Error(QStringLiteral("Nome \"%1\" não pode ser gravado no arquivo.").arg(name));
        return bytes;
    };
    for (const PacketField &f : table.m_fields) {
        head += "<FIELD attrname=\"" + cp1252Name(f.name) + "\" fieldtype=\"";
        switch (f.type) {
        case FieldType::String:
            // Strings always carry their width; Other types carry it only when positive; i4 and r8
            // never do.
            head += "string\" WIDTH=\"" + QByteArray::number(f.width) + '"';
            break;
        case FieldType::Integer:
            head += "i4\"";
            break;
        case FieldType::Float:
            head += "r8\"";
            break;
        case FieldType::Other:
            head += cp1252Name(f.rawType) + '"';
            if (f.width > 0)
                head += " WIDTH=\"" + QByteArray::number(f.width) + '"';
            break;
        }
        head += "/>";
    }
    head += "</FIELDS><PARAMS";
    out.put(head);
    // All params are written as attributes of the single PARAMS element.
    for (const auto &[name, value] : table.params) {
        if (!isXmlName(name))
            throw Error(QStringLiteral("Nome de parâmetro inválido: \"%1\".").arg(name));
        out.put(" " + cp1252Name(name) + "=\"");
        putText(out, value, bad);
        out.put("\"", 1);
    }
    out.put("/></METADATA><ROWDATA>");

    // ` NAME="` per field
    const int cols = int(table.m_fields.size());
    // The plain toCp1252 is enough here, because the header loop already threw for any name that
    // does not fit.
    std::vector<QByteArray> prefix;
    for (const PacketField &f : table.m_fields)
        prefix.push_back(" " + toCp1252(f.name) + "=\"");

    // Rows are written through a local pointer straight into Out's buffer; Out's own position is
    // updated only at commits.
    char *w = out.cursor();
    char *limit = out.limit();
    // When fewer than n bytes are left, commits and flushes; the whole buffer is then free, so any
    // n up to kCap fits.
    const auto room = [&](qint64 n) {
        if (limit - w < n) {
            out.commit(w);
            out.flush();
            w = out.cursor();
        }
    };
    for (int r = 0; r < table.rowCount(); ++r) {
        const char *p = table.rowData(r);
        // 64 bytes covers the row's opening text.
        room(64);
        std::memcpy(w, "\r\n<ROW", 6);
        w += 6;
        for (int c = 0; c < cols; ++c) {
            quint64 tag;
            p = getVarint(p, tag);
            // Null cells are left out of the row entirely.
            if (!tag)
                continue;
            const qint64 len = qint64((tag - 1) >> 1);
            const bool utf8 = (tag - 1) & 1;
            const QByteArray &pre = prefix[size_t(c)];
            // Six output bytes per input byte is the longest escape ("&quot;"), plus the prefix,
            // plus 32 for the encoders' 16-byte overshoot and the closing quote.
            const qint64 need = pre.size() + 6 * len + 32;
            // Up to half the buffer the value is encoded in place; a larger one goes through
            // putValue in slices.
            if (need <= Out::kCap / 2) {
                room(need);
                copyBytes(w, pre.constData(), pre.size());
                w += pre.size();
                w = utf8 ? encodeValue(w, p, len, bad) : encodeCp1252(w, p, len, bad);
                *w++ = '"';
            } else {
                // a huge value goes through the buffer in slices
                out.commit(w);
                out.put(pre.constData(), pre.size());
                putValue(out, p, len, utf8, bad);
                out.put("\"", 1);
                // putValue moved Out's position, so writing resumes from there.
                w = out.cursor();
            }
            p += len;
        }
        room(2);
        *w++ = '/';
        *w++ = '>';
    }
    out.commit(w);
    // The final CRLF only follows rows, matching the CRLF written before each row.
    if (table.rowCount())
        out.put("\r\n", 2);
    out.put("</ROWDATA></DATAPACKET>\r\n");
    out.flush();
    if (unmappable)
        *unmappable = bad;
}

QByteArray packetBytes(const PacketTable &table, int *unmappable)
{
    QByteArray bytes;
    // The whole packet is collected in memory.
    PacketIO::write(table, [&](const char *p, qint64 n) { bytes.append(p, qsizetype(n)); }, unmappable);
    return bytes;
}

void writePacket(const PacketTable &table, const QString &path, int *unmappable)
{
    const auto fail = [&](const QString &why) {
        throw Error(QStringLiteral("Não foi possível gravar o arquivo \"%1\": %2").arg(native(path), why));
    };
    // A folder at the path is reported in words instead of as the open error.
    if (QFileInfo(path).isDir())
        fail(QStringLiteral("existe uma pasta com esse nome."));
    // QSaveFile writes to a temporary file and replaces the target only on commit. When fail
    // throws from inside the sink, the uncommitted file is discarded and the existing file is left
    // as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        fail(file.errorString());
    PacketIO::write(table, [&](const char *p, qint64 n) {
        if (file.write(p, n) != n)
            fail(file.errorString());
    }, unmappable);
    if (!file.commit())
        fail(file.errorString());
}

// ---------------------------------------------------------------------------
// Reader

namespace {

// The declared encoding of the file, which decides how bytes of 0x80 or above are read.
enum class Encoding { Cp1252, Latin1, Utf8 };

struct NameClasses
{
    // ASCII letters, '_', ':' and every byte of 0x80 or above start a name. Digits, '-' and '.'
    // may follow. Non-ASCII bytes are checked as UTF-8 only in UTF-8 files.
    bool start[256];
    bool part[256];
    NameClasses()
    {
        for (int c = 0; c < 256; ++c) {
            const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
            start[c] = letter || c == '_' || c == ':' || c >= 0x80;
            part[c] = start[c] || (c >= '0' && c <= '9') || c == '-' || c == '.';
        }
    }
};

const NameClasses &nameClasses()
{
    static const NameClasses n;
    return n;
}

// Short names compared without a library call.
inline bool sameBytes(const char *a, const char *b, qint64 n)
{
    // Compares eight bytes at a time, then byte by byte; used for field names in rows.
    while (n >= 8) {
        quint64 x, y;
        std::memcpy(&x, a, 8);
        std::memcpy(&y, b, 8);
        if (x != y)
            return false;
        a += 8;
        b += 8;
        n -= 8;
    }
    while (n-- > 0)
        if (*a++ != *b++)
            return false;
    return true;
}

bool isWs(char c)
{
    // The four whitespace characters of XML.
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

struct Span
{
    const char *p = nullptr;
    qint64 n = 0;
    // Both sides are upper-cased as ASCII only, so "rowdata" matches "ROWDATA".
    bool is(const char *name) const // ASCII, case-insensitive
    {
        const qint64 len = qint64(std::strlen(name));
        if (len != n)
            return false;
        for (qint64 i = 0; i < n; ++i) {
            char a = p[i], b = name[i];
            if (a >= 'a' && a <= 'z')
                a = char(a - 32);
            if (b >= 'a' && b <= 'z')
                b = char(b - 32);
            if (a != b)
                return false;
        }
        return true;
    }
    // Exact bytes; end tags must match their start tags this way.
    bool operator==(const Span &o) const { return n == o.n && std::memcmp(p, o.p, size_t(n)) == 0; }
};

// An attribute value: either bytes of the input (already UTF-8) or a part of
// the scratch buffer.
struct Value
{
    // Points into the parser's window and is valid only while the window stays as it is, that is
    // within one unit.
    const char *direct = nullptr;
    // An offset rather than a pointer, because the scratch string can move when later values of
    // the same row are appended.
    qint64 offset = 0;
    qint64 size = 0;
    bool inScratch = false;
    bool utf8 = false; // else cp1252
    const char *data(const std::string &scratch) const { return inScratch ? scratch.data() + offset : direct; }
};

// Thrown when the parser reaches the end of its window before the end of the
// file: the unit in hand is parsed again after the window has been refilled.
struct NeedMore
{
};

// UTF-8 of the cp1252 bytes 0x80..0xFF.
struct Cp1252Utf8
{
    // Entries are four bytes so value() can copy one whole; length holds the real size.
    char bytes[128][4] = {};
    unsigned char length[128] = {};
    Cp1252Utf8()
    {
        for (int c = 0x80; c < 0x100; ++c)
            length[c - 0x80] = static_cast<unsigned char>(putUtf8(bytes[c - 0x80], cp1252ToUnicode(static_cast<unsigned char>(c))) - bytes[c - 0x80]);
    }
};

const Cp1252Utf8 &cp1252Utf8()
{
    static const Cp1252Utf8 table;
    return table;
}

// A packet parser over a window of the file. Parsing proceeds in units (the
// prolog, one child of DATAPACKET, one row) that have no effect until they are
// complete, so a unit that runs past the window restarts once the window holds
// more; memory stays at one window plus the table.
class Parser
{
public:
    // Everything in memory.
    Parser(const char *data, qint64 size, const QString &fileName)
        : m_buf(data), m_p(data), m_end(data + size), m_eof(true), m_file(fileName) {}
    // Read from device through a window; initial holds the bytes already read.
    Parser(QIODevice *device, const QByteArray &initial, const QString &fileName)
        : m_device(device), m_eof(false), m_file(fileName)
    {
        // A window of at least 4 MiB, or larger when the initial bytes need it.
        m_cap = std::max<qint64>(kReadWindow, initial.size());
        m_own.reset(new char[size_t(m_cap)]);
        std::memcpy(m_own.get(), initial.constData(), size_t(initial.size()));
        m_buf = m_p = m_own.get();
        m_end = m_buf + initial.size();
    }

    PacketTable run();

    // readPacket's first read; a file shorter than this is parsed from memory.
    static constexpr qint64 kWindow = 1 << 20;
    // The window of a large file: wide enough to split among threads.
    static constexpr qint64 kReadWindow = 4 << 20;
    // Rows in at least this many bytes are parsed in two parts at once.
    static constexpr qint64 kParallelMin = 256 << 10;

private:
    [[noreturn]] void fail(const QString &what) const
    {
        // Every parse error names the file and the line.
        throw Error(QStringLiteral("Arquivo \"%1\" inválido: %2 (linha %3).").arg(native(m_file), what).arg(lineNumber()));
    }
    qint64 lineNumber() const;
    [[noreturn]] void truncated() const
    {
        // With more of the file to read, the unit is retried after a refill; only at the end of
        // the file is it an error.
        if (!m_eof)
            throw NeedMore();
        fail(QStringLiteral("fim inesperado do arquivo (arquivo incompleto?)"));
    }
    // True at the end of the file; at the end of the window, asks for more.
    bool atEnd() const
    {
        // A position inside the window is never the end.
        if (m_p < m_end)
            return false;
        if (!m_eof)
            throw NeedMore();
        return true;
    }

    template <typename F>
    auto unit(F &&work)
    {
        // Remembers where the unit began. On NeedMore, refill keeps the bytes from there and the
        // work runs again from its start, as many times as the window needs to grow or move.
        while (true) {
            const char *start = m_p;
            try {
                return work();
            } catch (const NeedMore &) {
                refill(start);
            }
        }
    }
    void refill(const char *keep);
    void readAhead(qint64 headroom);

    bool startsWith(const char *s) const
    {
        // When the window ends part-way through a possible match (for example "<!-" when testing
        // "<!--"), it asks for more instead of answering false.
        const qint64 n = qint64(std::strlen(s));
        const qint64 have = m_end - m_p;
        if (have >= n)
            return std::memcmp(m_p, s, size_t(n)) == 0;
        if (!m_eof && std::memcmp(m_p, s, size_t(have)) == 0)
            throw NeedMore();
        return false;
    }
    void skipWs()
    {
        // Stops at the end of the window without asking for more; callers check the position
        // afterwards.
        while (m_p < m_end && isWs(*m_p))
            ++m_p;
    }
    void expect(char c)
    {
        if (m_p >= m_end)
            truncated();
        if (*m_p != c)
            fail(QStringLiteral("esperado '%1' e encontrado '%2'").arg(QChar(c), shownChar()));
        ++m_p;
    }
    QString shownChar() const
    {
        // Printable ASCII is shown as it is; any other byte as \xNN.
        const unsigned char c = static_cast<unsigned char>(*m_p);
        return c >= 0x20 && c < 0x7F ? QString(QChar(c)) : QStringLiteral("\\x%1").arg(c, 2, 16, QLatin1Char('0'));
    }
    void skipUntil(const char *terminator)
    {
        const qint64 n = qint64(std::strlen(terminator));
        while (true) {
            // The whole terminator must be inside the window; otherwise the unit asks for more.
            const char *q = static_cast<const char *>(std::memchr(m_p, terminator[0], size_t(m_end - m_p)));
            if (!q || m_end - q < n)
                truncated();
            if (std::memcmp(q, terminator, size_t(n)) == 0) {
                m_p = q + n;
                return;
            }
            m_p = q + 1;
        }
    }
    Span name()
    {
        const NameClasses &nc = nameClasses();
        // A name that reaches the end of the window may go on, so that case asks for more instead
        // of ending the name.
        if (m_p >= m_end)
            truncated();
        if (!nc.start[static_cast<unsigned char>(*m_p)])
            fail(QStringLiteral("nome esperado e encontrado '%1'").arg(shownChar()));
        Span s{m_p, 0};
        while (m_p < m_end && nc.part[static_cast<unsigned char>(*m_p)]) {
            // In a UTF-8 file each multi-byte character of a name is validated whole.
            if (static_cast<unsigned char>(*m_p) >= 0x80 && m_enc == Encoding::Utf8)
                m_p = checkUtf8(m_p);
            else
                ++m_p;
        }
        if (m_p >= m_end)
            truncated();
        s.n = m_p - s.p;
        return s;
    }
    QString text(const char *p, qint64 n) const
    {
        // Names and values are decoded by the file's encoding.
        if (m_enc == Encoding::Utf8)
            return QString::fromUtf8(p, qsizetype(n));
        if (m_enc == Encoding::Latin1)
            return QString::fromLatin1(p, qsizetype(n));
        return fromCp1252(QByteArrayView(p, qsizetype(n)));
    }
    QString text(const Span &s) const { return text(s.p, s.n); }

    const char *checkUtf8(const char *p) const;
    // First byte of an attribute value that is not plain text of the file's encoding.
    const char *scan(const char *p, const char *end, char quote) const
    {
        // The template is chosen once per call from the file's encoding.
        return m_enc == Encoding::Utf8 ? valueEnd<true>(p, end, quote) : valueEnd<false>(p, end, quote);
    }
    const char *reference(const char *p, const char *limit, char *&w) const;
    void value(std::string &scratch, Value &out);
    Value value(std::string &scratch)
    {
        Value v;
        value(scratch, v);
        return v;
    }
    void skipValue()
    {
        // Skipped values go to m_discard so they don't grow a row's scratch.
        m_discard.clear();
        Value v;
        value(m_discard, v);
    }

    // Reads attributes up to ">" or "/>"; returns true when the element has content.
    template <typename F>
    bool attributes(F &&onAttribute);
    bool skipAttributes()
    {
        // Every attribute value is read and thrown away; returns whether the element has content.
        return attributes([this](const Span &) { skipValue(); });
    }
    // Advances to the next child element of an element with content: true with
    // its name, or false after the parent's end tag.
    bool nextChild(const Span &parent, Span &child);
    void skipElementBody(const Span &name, bool attributesRead, bool hasContent = false);
    void skipMisc();

    void prolog();
    void xmlDeclaration();
    void metadata(const Span &name, bool hasContent);
    void fieldsElement(const Span &name, bool hasContent, QList<PacketField> &fields);
    bool row(const Span &rowDataName);
    bool parallelRows(const Span &rowDataName);
    void partRows(const Span &rowDataName);
    void adoptRowState(const Parser &from, PacketTable &&table);
    qint64 position(const char *p) const { return m_bufOffset + (p - m_buf); }
    void checkNumber(int col, const char *data, qint64 size, bool utf8) const;

    // Null for a parser over memory, whose window is the whole input.
    QIODevice *m_device = nullptr;
    // Owns the window of a file parser; m_buf, m_p and m_end point into it.
    std::unique_ptr<char[]> m_own;
    qint64 m_cap = 0;
    const char *m_buf;
    const char *m_p;
    const char *m_end;
    bool m_eof;
    qint64 m_bufOffset = 0; // position of m_buf in the file
    QString m_file;
    Encoding m_enc = Encoding::Cp1252;
    // Set by a UTF-8 byte-order mark, which then overrides the declared encoding.
    bool m_forcedUtf8 = false;
    // A copy of the root name, because a Span into the window would not survive a refill.
    std::string m_rootName;
    std::string m_discard;

    QList<PacketField> m_fields;
    std::vector<QByteArray> m_rawNames; // field names as bytes of the file's encoding
    bool m_haveMetadata = false;
    QList<QPair<QString, QString>> m_params;
    PacketTable m_table;

    // row state
    struct RawName
    {
        const char *p;
        qint64 n;
    };
    std::vector<RawName> m_names; // over m_rawNames
    std::vector<char> m_numeric; // Integer and Float fields, whose values are checked
    std::vector<Value> m_values;
    std::vector<quint32> m_seen; // a field is present in the row when its entry equals m_stamp
    quint32 m_stamp = 0;
    std::vector<PacketIO::Cell> m_cells;
    std::string m_scratch;
    int m_previousOriginal = -1; // row that a following "modified" row updates

    // Rows parsed by the helper thread, placed among m_table's rows at the end.
    bool m_parallel = false;
    bool m_part = false; // a part of the rows, parsed apart from the rest of the file
    qint64 m_sequentialUntil = 0; // file position before which rows are parsed one by one
    // Created on the first parallel batch; the helper thread's part appends its rows here.
    std::unique_ptr<PacketTable> m_side;
    // Where each batch of side rows goes among m_table's rows, in file order.
    std::vector<PacketIO::Insert> m_inserts;
    // File bytes read while the helper thread parses: m_aheadLen bytes from
    // m_aheadAt, consumed by the next refill.
    std::unique_ptr<char[]> m_ahead;
    qint64 m_aheadCap = 0;
    qint64 m_aheadAt = 0;
    qint64 m_aheadLen = 0;
    bool m_aheadEof = false;
};

// Thrown inside a part for what only the whole file can decide (RowState).
struct WholeFileOnly
{
};

// At a '<' that starts a ROW element (an end tag or comment does not).
bool isRowStart(const char *q, const char *end)
{
    // Needs five bytes. OR-ing 0x20 lower-cases ASCII letters, so "<Row " counts, while "<rows"
    // and "</ROW" do not.
    return end - q > 4 && (q[1] | 0x20) == 'r' && (q[2] | 0x20) == 'o' && (q[3] | 0x20) == 'w'
        && (isWs(q[4]) || q[4] == '/' || q[4] == '>');
}

qint64 countLines(const char *p, const char *end)
{
    qint64 n = 0;
    // memchr finds each '\n' in turn.
    while ((p = static_cast<const char *>(std::memchr(p, '\n', size_t(end - p))))) {
        ++n;
        ++p;
    }
    return n;
}

// Counted only for a message: the window no longer holds what came before, so
// the file is read again up to the error.
qint64 Parser::lineNumber() const
{
    // A memory parser, or a file parser still on its first window, counts within the buffer.
    const char *here = std::min(m_p, m_end);
    if (!m_device || m_bufOffset == 0)
        return 1 + countLines(m_buf, here);
    const qint64 target = m_bufOffset + (here - m_buf);
    const qint64 resume = m_device->pos();
    qint64 lines = 1, done = 0;
    if (m_device->seek(0)) {
        QByteArray block(1 << 20, Qt::Uninitialized);
        while (done < target) {
            const qint64 n = m_device->read(block.data(), std::min<qint64>(block.size(), target - done));
            if (n <= 0)
                break;
            lines += countLines(block.constData(), block.constData() + n);
            done += n;
        }
        m_device->seek(resume);
    }
    return lines;
}

void Parser::refill(const char *keep)
{
    // A memory parser has nothing to read, so running out of input is an error.
    if (m_eof || !m_device)
        fail(QStringLiteral("fim inesperado do arquivo (arquivo incompleto?)"));
    // Bytes before keep are dropped, so the window's file position moves up by their count.
    m_bufOffset += keep - m_buf;
    const qint64 live = m_end - keep;
    // When the read-ahead buffer was made for this window size and its headroom can hold the
    // unfinished unit, the unit is copied in front of the bytes already read and the buffers are
    // swapped, with no read from the device.
    if (m_aheadLen > 0 && live <= m_aheadAt && m_aheadCap == m_cap) {
        // the bytes read ahead become the window, behind the unit in hand
        char *front = m_ahead.get() + (m_aheadAt - live);
        std::memcpy(front, keep, size_t(live));
        std::swap(m_own, m_ahead);
        m_buf = m_p = front;
        m_end = front + live + m_aheadLen;
        m_aheadLen = 0;
        m_eof = m_aheadEof;
        return;
    }
    // A single unit fills the whole window: the window doubles (4 MiB becomes 8 MiB), up to 2 GiB.
    if (live >= m_cap) {
        // one unit larger than the window: widen it
        constexpr qint64 kMaxWindow = qint64(1) << 31;
        if (m_cap >= kMaxWindow)
            fail(QStringLiteral("elemento grande demais"));
        const qint64 cap = std::min(m_cap * 2, kMaxWindow);
        std::unique_ptr<char[]> wider(new char[size_t(cap)]);
        std::memcpy(wider.get(), keep, size_t(live));
        m_own = std::move(wider);
        m_cap = cap;
    } else if (keep != m_own.get()) {
        std::memmove(m_own.get(), keep, size_t(live));
    }
    char *buf = m_own.get();
    m_buf = m_p = buf;
    char *end = buf + live;
    // Bytes left from a read-ahead are used before reading the device; if some remain, or the file
    // ended with them, there is nothing more to read now.
    if (m_aheadLen > 0) {
        const qint64 n = std::min<qint64>(m_aheadLen, buf + m_cap - end);
        std::memcpy(end, m_ahead.get() + m_aheadAt, size_t(n));
        end += n;
        m_aheadAt += n;
        m_aheadLen -= n;
        if (m_aheadLen == 0 && m_aheadEof)
            m_eof = true;
        if (m_aheadLen > 0 || m_eof) {
            m_end = end;
            return;
        }
    }
    // Reads until the window is full or the device reports the end.
    while (end < buf + m_cap) {
        const qint64 n = m_device->read(end, buf + m_cap - end);
        if (n < 0)
            throw Error(QStringLiteral("Não foi possível ler o arquivo \"%1\": %2").arg(native(m_file), m_device->errorString()));
        if (n == 0) {
            m_eof = true;
            break;
        }
        end += n;
    }
    m_end = end;
}

// Reads the next window while the helper thread still parses, leaving room
// before it for the unit cut at the end of this one. A read error is left for
// the next refill to meet again and report.
void Parser::readAhead(qint64 headroom)
{
    // Skipped when there is no device, the file is over, bytes are already waiting, or the
    // headroom would take more than half the window.
    if (!m_device || m_eof || m_aheadLen > 0 || headroom > m_cap / 2)
        return;
    if (m_aheadCap != m_cap) {
        m_ahead.reset(new char[size_t(m_cap)]);
        m_aheadCap = m_cap;
    }
    char *const buf = m_ahead.get();
    char *end = buf + headroom;
    m_aheadEof = false;
    while (end < buf + m_cap) {
        const qint64 n = m_device->read(end, buf + m_cap - end);
        if (n <= 0) {
            // After a read error m_aheadEof stays false, so the next refill reads the device again
            // and reports the error there.
            m_aheadEof = n == 0;
            break;
        }
        end += n;
    }
    m_aheadAt = headroom;
    m_aheadLen = end - (buf + headroom);
}

const char *Parser::checkUtf8(const char *p) const
{
    const auto at = [&](qint64 i) -> unsigned char {
        if (p + i >= m_end)
            truncated();
        return static_cast<unsigned char>(p[i]);
    };
    // Rejects overlong forms (C0, C1, and E0 or F0 with a second byte that is too low), surrogates
    // (ED above 9F) and code points above U+10FFFF (F4 above 8F, or any lead byte from F5 up). A
    // sequence cut at the end of the window asks for more.
    const unsigned char c = at(0);
    int len;
    unsigned char lo = 0x80, hi = 0xBF;
    if (c >= 0xC2 && c <= 0xDF) {
        len = 2;
    } else if (c >= 0xE0 && c <= 0xEF) {
        len = 3;
        if (c == 0xE0)
            lo = 0xA0;
        else if (c == 0xED)
            hi = 0x9F;
    } else if (c >= 0xF0 && c <= 0xF4) {
        len = 4;
        if (c == 0xF0)
            lo = 0x90;
        else if (c == 0xF4)
            hi = 0x8F;
    } else {
        fail(QStringLiteral("texto não está em UTF-8 como declarado"));
    }
    const unsigned char c1 = at(1);
    if (c1 < lo || c1 > hi)
        fail(QStringLiteral("texto não está em UTF-8 como declarado"));
    for (int i = 2; i < len; ++i)
        if ((at(i) & 0xC0) != 0x80)
            fail(QStringLiteral("texto não está em UTF-8 como declarado"));
    return p + len;
}

// At "&" in p (a value ending at limit): writes the referenced character as
// UTF-8 at w and returns the position after the reference.
const char *Parser::reference(const char *p, const char *limit, char *&w) const
{
    constexpr qint64 kLongest = 12; // "&#x0010FFFF;"
    // The ';' must be within the longest possible reference and before the end of the value.
    const char *semi = static_cast<const char *>(std::memchr(p, ';', size_t(std::min<qint64>(limit - p, kLongest))));
    if (!semi)
        fail(QStringLiteral("referência de caractere malformada"));
    const Span ref{p + 1, semi - p - 1};
    char32_t cp = 0;
    if (ref.n >= 2 && ref.p[0] == '#') {
        // Only a lowercase 'x' starts hex; "&#X41;" is read as decimal and fails on the 'X'.
        const bool hex = ref.p[1] == 'x';
        const char *d = ref.p + (hex ? 2 : 1);
        quint32 v = 0;
        auto r = std::from_chars(d, semi, v, hex ? 16 : 10);
        if (r.ec != std::errc() || r.ptr != semi || d == semi)
            fail(QStringLiteral("referência de caractere malformada"));
        cp = v;
        // Zero, surrogates, U+FFFE, U+FFFF and values beyond U+10FFFF are refused.
        if (cp == 0 || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF) || cp == 0xFFFE || cp == 0xFFFF)
            fail(QStringLiteral("referência a caractere inválido (%1)").arg(v));
    } else if (ref == Span{"lt", 2}) {
        cp = '<';
    } else if (ref == Span{"gt", 2}) {
        cp = '>';
    } else if (ref == Span{"amp", 3}) {
        cp = '&';
    } else if (ref == Span{"quot", 4}) {
        cp = '"';
    } else if (ref == Span{"apos", 4}) {
        cp = '\'';
    } else {
        // Only the five predefined entities are known.
        fail(QStringLiteral("entidade desconhecida &%1;").arg(text(ref)));
    }
    w = putUtf8(w, cp);
    return semi + 1;
}

// At the opening quote of an attribute value.
void Parser::value(std::string &scratch, Value &v)
{
    if (m_p >= m_end)
        truncated();
    const char quote = *m_p;
    if (quote != '"' && quote != '\'')
        fail(QStringLiteral("valor de atributo sem aspas"));
    const char *start = ++m_p;
    const char *p = start;
    // Fast path: the value is the input's own bytes (ASCII, or single-byte
    // text that is already cp1252).
    p = scan(p, m_end, quote);
    // The value must close within the window; otherwise the unit asks for more.
    if (p >= m_end)
        truncated();
    // A direct value is stored as cp1252 as it is: in a UTF-8 file the scan stops at any non-ASCII
    // byte, so it is ASCII, and in a cp1252 or Latin-1 file the bytes 0xA0..0xFF mean the same in
    // both code pages.
    if (*p == quote) {
        m_p = p + 1;
        v.direct = start;
        v.size = p - start;
        v.inScratch = false;
        v.utf8 = false;
        return;
    }
    // Slow path: references, line ends, other code pages. The closing quote
    // is the first one (the quote itself cannot occur inside).
    const char *close = static_cast<const char *>(std::memchr(p, quote, size_t(m_end - p)));
    if (!close)
        truncated();
    v.inScratch = true;
    v.offset = qint64(scratch.size());
    // a byte becomes at most 3 bytes of UTF-8; references only shrink. The
    // part already scanned is plain but may hold single-byte text: decode it too.
    p = start;
    scratch.resize(scratch.size() + 3 * size_t(close - p) + 4); // + 4: a table entry is copied whole
    char *w = scratch.data() + v.offset;
    const Cp1252Utf8 &cp = cp1252Utf8();
    while (p < close) {
        // The same '&' fills the unused slots. Controls, non-ASCII bytes, '<' and '&' stop the
        // copy.
        const char *run = findSpecial(p, close, '<', '&', '&', '&', '&');
        std::memcpy(w, p, size_t(run - p));
        w += run - p;
        p = run;
        if (p == close)
            break;
        const unsigned char c = static_cast<unsigned char>(*p);
        if (c == '&') {
            // m_p is set before each check so an error reports the line of the offending byte.
            m_p = p;
            p = reference(p, close, w);
        } else if (c == '<') {
            m_p = p;
            fail(QStringLiteral("caractere '<' dentro de valor de atributo"));
        } else if (c == '\r') {
            // literal line ends and tabs read as blanks, as XML requires
            *w++ = ' ';
            ++p;
            if (p < close && *p == '\n')
                ++p;
        } else if (c == '\n' || c == '\t') {
            *w++ = ' ';
            ++p;
        } else if (c < 0x20) {
            m_p = p;
            fail(QStringLiteral("caractere de controle inválido (código %1)").arg(c));
        } else if (m_enc == Encoding::Utf8) {
            m_p = p;
            const char *e = checkUtf8(p);
            // A sequence that runs past the closing quote is rejected, even though checkUtf8
            // accepted it.
            if (e > close)
                fail(QStringLiteral("texto não está em UTF-8 como declarado"));
            std::memcpy(w, p, size_t(e - p));
            w += e - p;
            p = e;
        } else if (m_enc == Encoding::Latin1) {
            // A Latin-1 byte is its own code point.
            w = putUtf8(w, c);
            ++p;
        } else {
            // Four table bytes are copied whole and only the real length is kept, which is why
            // four bytes of slack were added to the scratch.
            std::memcpy(w, cp.bytes[c - 0x80], 4);
            w += cp.length[c - 0x80];
            ++p;
        }
    }
    m_p = close + 1;
    v.size = (w - scratch.data()) - v.offset;
    // Text that fits is stored back in cp1252, as appendText stores values, so "caf&#233;" read
    // from a UTF-8 file has the same bytes as "café" set through setValue, and locate finds it.
    v.utf8 = toCp1252InPlace(scratch.data() + v.offset, v.size);
    scratch.resize(size_t(v.offset + v.size));
}

template <typename F>
bool Parser::attributes(F &&onAttribute)
{
    // Whitespace is required between attributes, so a="1"b="2" fails. onAttribute must read the
    // value.
    while (true) {
        const char *before = m_p;
        skipWs();
        if (m_p >= m_end)
            truncated();
        if (*m_p == '>') {
            ++m_p;
            return true;
        }
        if (*m_p == '/') {
            ++m_p;
            expect('>');
            return false;
        }
        if (m_p == before)
            fail(QStringLiteral("espaço esperado antes do atributo"));
        const Span attr = name();
        skipWs();
        expect('=');
        skipWs();
        onAttribute(attr);
    }
}

bool Parser::nextChild(const Span &parent, Span &child)
{
    while (true) {
        // Text content between elements is skipped without looking at it.
        const char *lt = static_cast<const char *>(std::memchr(m_p, '<', size_t(m_end - m_p)));
        if (!lt) {
            m_p = m_end;
            truncated();
        }
        m_p = lt;
        // A name character after '<' is by far the most common case and goes straight to the
        // child's name.
        if (m_end - m_p > 1 && nameClasses().start[static_cast<unsigned char>(m_p[1])]) {
            ++m_p;
            child = name();
            return true;
        }
        if (startsWith("<!--")) {
            m_p += 4;
            skipUntil("-->");
        } else if (startsWith("<![CDATA[")) {
            m_p += 9;
            skipUntil("]]>");
        } else if (startsWith("<?")) {
            m_p += 2;
            skipUntil("?>");
        } else if (startsWith("<!")) {
            fail(QStringLiteral("declaração não suportada"));
        } else if (startsWith("</")) {
            m_p += 2;
            const Span end = name();
            // The end tag must repeat the parent's name byte for byte.
            if (!(end == parent))
                fail(QStringLiteral("marca </%1> não corresponde a <%2>").arg(text(end), text(parent)));
            skipWs();
            expect('>');
            return false;
        } else {
            // '<' followed by anything else goes to name(), which fails with the byte found, or
            // asks for more when the window ends right after the '<'.
            ++m_p;
            child = name();
            return true;
        }
    }
}

// Skips the rest of an element: its attributes unless already read, and its content.
void Parser::skipElementBody(const Span &elementName, bool attributesRead, bool hasContent)
{
    // An explicit stack of open elements is used instead of recursion, and nesting beyond 10000
    // levels fails.
    if (!attributesRead)
        hasContent = skipAttributes();
    if (!hasContent)
        return;
    std::vector<Span> open{elementName};
    while (!open.empty()) {
        Span child;
        if (!nextChild(open.back(), child)) {
            open.pop_back();
            continue;
        }
        if (open.size() > 10000)
            fail(QStringLiteral("aninhamento excessivo de elementos"));
        if (skipAttributes())
            open.push_back(child);
    }
}

void Parser::skipMisc()
{
    // Comments and processing instructions between the top-level parts are skipped; a DOCTYPE is
    // refused.
    while (true) {
        skipWs();
        if (startsWith("<!--")) {
            m_p += 4;
            skipUntil("-->");
        } else if (startsWith("<?")) {
            m_p += 2;
            skipUntil("?>");
        } else if (startsWith("<!DOCTYPE") || startsWith("<!doctype")) {
            fail(QStringLiteral("declaração DOCTYPE não suportada"));
        } else {
            return;
        }
    }
}

void Parser::xmlDeclaration()
{
    // Only "<?xml" followed by whitespace is the declaration; "<?xml-stylesheet" is left for
    // skipMisc as an ordinary processing instruction.
    if (!startsWith("<?xml"))
        return;
    if (m_end - m_p < 6)
        truncated();
    if (!isWs(m_p[5]))
        return; // another processing instruction
    m_p += 5;
    QString encoding;
    while (true) {
        skipWs();
        if (startsWith("?>")) {
            m_p += 2;
            break;
        }
        const Span attr = name();
        skipWs();
        expect('=');
        skipWs();
        std::string v;
        // Values are read with the encoding in force so far: cp1252, or UTF-8 after a byte-order
        // mark.
        const Value val = value(v);
        if (attr.is("encoding"))
            encoding = decodeCell(val.data(v), val.size, val.utf8).trimmed().toLower();
    }
    // A byte-order mark wins over the declaration; with no encoding declared, cp1252 stays.
    if (m_forcedUtf8 || encoding.isEmpty())
        return;
    // Names are compared after lowercasing; "us-ascii" is read as Latin-1.
    if (encoding == u"utf-8" || encoding == u"utf8")
        m_enc = Encoding::Utf8;
    else if (encoding == u"windows-1252" || encoding == u"cp1252" || encoding == u"ansi")
        m_enc = Encoding::Cp1252;
    else if (encoding == u"iso-8859-1" || encoding == u"latin1" || encoding == u"latin-1" || encoding == u"us-ascii")
        m_enc = Encoding::Latin1;
    else
        fail(QStringLiteral("codificação \"%1\" não suportada").arg(encoding));
}

void Parser::prolog()
{
    // Reset because the unit may run the prolog again after a refill; otherwise a rerun would
    // start with the encoding left by the first attempt.
    m_enc = Encoding::Cp1252;
    m_forcedUtf8 = false;
    // A UTF-8 byte-order mark; UTF-16 files were already converted to UTF-8 with such a mark.
    if (startsWith("\xEF\xBB\xBF")) {
        m_p += 3;
        m_enc = Encoding::Utf8;
        m_forcedUtf8 = true;
    }
    xmlDeclaration();
    skipMisc();
    // A file with nothing but the prolog and comments has no root element.
    if (atEnd())
        fail(QStringLiteral("arquivo vazio ou sem elemento DATAPACKET"));
    if (*m_p != '<')
        fail(QStringLiteral("conteúdo inesperado antes de DATAPACKET"));
    ++m_p;
    const Span root = name();
    if (!root.is("DATAPACKET"))
        fail(QStringLiteral("o elemento principal é %1 e não DATAPACKET").arg(text(root)));
    // The root name is copied for matching its end tag later.
    m_rootName.assign(root.p, size_t(root.n));
}

void Parser::fieldsElement(const Span &fieldsName, bool hasContent, QList<PacketField> &fields)
{
    Span child;
    while (hasContent && nextChild(fieldsName, child)) {
        // Children other than FIELD are skipped.
        if (!child.is("FIELD")) {
            skipElementBody(child, false);
            continue;
        }
        PacketField f;
        bool haveName = false, haveType = false;
        QString widthText;
        std::string scratch;
        // Every attribute value is decoded; only attrname, fieldtype and WIDTH are kept, in any
        // letter case.
        const bool content = attributes([&](const Span &attr) {
            scratch.clear();
            const Value v = value(scratch);
            const QString s = decodeCell(v.data(scratch), v.size, v.utf8);
            if (attr.is("attrname")) {
                f.name = s;
                haveName = true;
            } else if (attr.is("fieldtype")) {
                f.rawType = s;
                haveType = true;
            } else if (attr.is("WIDTH")) {
                widthText = s;
            }
        });
        skipElementBody(child, true, content); // nested definitions, PARAM elements
        if (!haveName || f.name.isEmpty())
            fail(QStringLiteral("campo sem o atributo attrname"));
        if (!haveType)
            fail(QStringLiteral("campo %1 sem o atributo fieldtype").arg(f.name));
        if (!isXmlName(f.name))
            fail(QStringLiteral("nome de campo inválido: \"%1\"").arg(f.name));
        // Duplicates are compared ignoring case, as PacketTable compares names.
        for (const PacketField &other : std::as_const(fields))
            if (other.name.compare(f.name, Qt::CaseInsensitive) == 0)
                fail(QStringLiteral("campo %1 definido mais de uma vez").arg(f.name));
        int width = 0;
        if (!widthText.isEmpty()) {
            bool ok = false;
            width = widthText.trimmed().toInt(&ok);
            if (!ok || width < 0)
                fail(QStringLiteral("largura inválida para o campo %1: \"%2\"").arg(f.name, widthText.left(30)));
        }
        const QString type = f.rawType.toLower();
        // The type name is compared in lower case: "String" gives a String field with width 20
        // when none is given; an unknown type becomes Other with its original spelling and width.
        if (type == u"string") {
            f.type = FieldType::String;
            f.width = width > 0 ? width : 20;
            f.rawType.clear();
        } else if (type == u"i4") {
            f.type = FieldType::Integer;
            f.width = 0;
            f.rawType.clear();
        } else if (type == u"r8") {
            f.type = FieldType::Float;
            f.width = 0;
            f.rawType.clear();
        } else {
            if (!isXmlName(f.rawType))
                fail(QStringLiteral("tipo inválido para o campo %1: \"%2\"").arg(f.name, f.rawType.left(30)));
            f.type = FieldType::Other;
            f.width = width;
        }
        fields.append(f);
    }
}

void Parser::metadata(const Span &metaName, bool hasContent)
{
    // Fields and params are built in locals and installed only at the end.
    if (m_haveMetadata)
        fail(QStringLiteral("METADATA repetido"));
    QList<PacketField> fields;
    QList<QPair<QString, QString>> params;
    Span child;
    while (hasContent && nextChild(metaName, child)) {
        if (child.is("FIELDS")) {
            fieldsElement(child, skipAttributes(), fields);
        } else if (child.is("PARAMS")) {
            std::string scratch;
            const bool content = attributes([&](const Span &attr) {
                scratch.clear();
                const Value v = value(scratch);
                params.append({text(attr), decodeCell(v.data(scratch), v.size, v.utf8)});
            });
            skipElementBody(child, true, content);
        } else {
            skipElementBody(child, false);
        }
    }
    m_haveMetadata = true;
    m_fields = fields;
    m_params = params;
    m_rawNames.clear();
    for (const PacketField &f : std::as_const(m_fields)) {
        // Field names are kept as bytes in the file's own encoding, so row attributes can be
        // matched without decoding them.
        if (m_enc == Encoding::Utf8)
            m_rawNames.push_back(f.name.toUtf8());
        else if (m_enc == Encoding::Latin1)
            m_rawNames.push_back(f.name.toLatin1());
        else
            m_rawNames.push_back(toCp1252(f.name));
    }
    // A new table, and all per-row state sized to the new field count.
    m_table = PacketTable(m_fields);
    const size_t cols = size_t(m_fields.size());
    m_values.assign(cols, Value());
    m_numeric.clear();
    for (const PacketField &f : std::as_const(m_fields))
        m_numeric.push_back(f.type == FieldType::Integer || f.type == FieldType::Float);
    m_seen.assign(cols, 0);
    m_stamp = 0;
    m_names.clear();
    for (const QByteArray &n : m_rawNames)
        m_names.push_back(RawName{n.constData(), n.size()});
    m_cells.assign(cols, PacketIO::Cell());
}

// One child of ROWDATA; false after ROWDATA's end tag.
bool Parser::row(const Span &rowDataName)
{
    Span child;
    if (!nextChild(rowDataName, child))
        return false;
    // ROW is matched ignoring case; other children of ROWDATA are skipped.
    if (!(child.n == 3 && (child.p[0] | 0x20) == 'r' && (child.p[1] | 0x20) == 'o' && (child.p[2] | 0x20) == 'w')) {
        skipElementBody(child, false);
        return true;
    }
    const int cols = int(m_fields.size());
    // a new stamp marks every field absent (values of other rows carry older stamps)
    if (++m_stamp == 0) {
        std::fill(m_seen.begin(), m_seen.end(), 0);
        m_stamp = 1;
    }
    const quint32 stamp = m_stamp;
    quint32 *const seen = m_seen.data();
    Value *const values = m_values.data();
    const RawName *const names = m_names.data();
    const char *const numeric = m_numeric.data();
    m_scratch.clear();
    int rowState = 0;
    bool haveState = false;
    // The field expected next; a row written in field order finds each name at once.
    int guess = 0;
    // Rows in field order are written straight into the table; any other
    // row goes through the cells below.
    constexpr quint64 kRowRoom = 4096;
    char *wlimit = nullptr;
    // The row is written into the table's last block, at most 4096 bytes of it, and recorded only
    // if it finishes there.
    char *w = PacketIO::tail(m_table, kRowRoom, wlimit);
    wlimit = std::min(wlimit, w + kRowRoom);
    bool direct = true;
    int emitted = 0;
    // Places cell k directly when the fields come in increasing order, filling skipped fields with
    // null bytes. It falls back for a field out of order (fields A, B, C given as C then A: A has
    // k 0 below emitted 1) or when the nulls, a tag of up to 10 bytes and the value would not fit.
    const auto place = [&](int k, const Value &v) XRBQJ_ALWAYS_INLINE {
        if (!direct)
            return;
        const qint64 n = v.size;
        if (k < emitted || wlimit - w < (k - emitted) + 10 + n) {
            direct = false;
            return;
        }
        while (emitted < k) {
            *w++ = 0;
            ++emitted;
        }
        const char *data = v.data(m_scratch);
        // Numbers are checked as they are placed; a row that falls back is checked again when its
        // cells are built.
        if (numeric[k])
            checkNumber(k, data, n, v.utf8);
        w = putVarint(w, cellTag(n, v.utf8));
        copyBytes(w, data, n);
        w += n;
        ++emitted;
    };
    // Local copies of the window bounds.
    const char *p = m_p;
    const char *const end = m_end;
    while (true) {
        const char *before = p;
        while (p < end && isWs(*p))
            ++p;
        if (p >= end) {
            m_p = p;
            truncated();
        }
        const char c0 = *p;
        if (c0 == '/' || c0 == '>')
            break;
        // Two attributes with nothing between them.
        if (p == before) {
            m_p = p;
            fail(QStringLiteral("espaço esperado antes do atributo"));
        }
        // the common case: one of the next fields in file order (the ones
        // skipped are null), NAME="plain text"
        int k = guess;
        // The fast match needs the name's bytes followed at once by '=' and a quote. A longer name
        // with the same start fails the '=' test, for example attribute "AB" against field "A".
        for (; k < cols; ++k) {
            const RawName &e = names[k];
            if (end - p > e.n + 2 && sameBytes(p, e.p, e.n) && p[e.n] == '=')
                break;
        }
        if (k < cols) {
            const RawName &e = names[k];
            const char quote = p[e.n + 1];
            const char *start = p + e.n + 2;
            const char *q = (quote == '"' || quote == '\'') ? scan(start, end, quote) : end;
            // A plain value that closes within the window; anything else goes through the general
            // path below.
            if (q < end && *q == quote) {
                if (seen[k] == stamp) {
                    m_p = p;
                    fail(QStringLiteral("atributo %1 repetido").arg(m_fields[k].name));
                }
                seen[k] = stamp;
                Value &v = values[k];
                v.direct = start;
                v.size = q - start;
                v.inScratch = false;
                v.utf8 = false;
                place(k, v);
                p = q + 1;
                guess = k + 1;
                continue;
            }
        }
        // any other form
        m_p = p;
        const Span attr = name();
        int col = -1;
        // Field names match case-sensitively here; attributes that are not fields are read and
        // ignored, apart from RowState.
        for (int i = 0; i < cols; ++i)
            if (attr.n == names[i].n && sameBytes(attr.p, names[i].p, attr.n)) {
                col = i;
                break;
            }
        skipWs();
        expect('=');
        skipWs();
        if (col >= 0) {
            if (seen[col] == stamp)
                fail(QStringLiteral("atributo %1 repetido").arg(text(attr)));
            value(m_scratch, values[col]);
            seen[col] = stamp;
            place(col, values[col]);
            guess = col + 1;
        } else {
            const Value v = value(m_scratch);
            if (attr.is("RowState")) {
                // A part cannot apply RowState, because a modified row changes a row that may lie
                // in the other part.
                if (m_part)
                    throw WholeFileOnly();
                if (haveState)
                    fail(QStringLiteral("atributo RowState repetido"));
                haveState = true;
                // A row with RowState goes through the cells so the change log below can act on
                // it.
                direct = false;
                if (!parseInt32(v.data(m_scratch), v.size, rowState))
                    fail(QStringLiteral("RowState inválido"));
            }
        }
        p = m_p;
    }
    m_p = p;
    bool content = false;
    if (*m_p == '/') {
        ++m_p;
        expect('>');
    } else {
        ++m_p;
        content = true;
    }
    skipElementBody(child, true, content);

    // Trailing fields the row did not give are null.
    if (direct && wlimit - w >= cols - emitted) {
        while (emitted < cols) {
            *w++ = 0;
            ++emitted;
        }
        PacketIO::commit(m_table, w);
        m_previousOriginal = -1;
        return true;
    }

    // In the fallback, the bytes already written at the tail are never committed and the next row
    // overwrites them.
    for (int i = 0; i < cols; ++i) {
        PacketIO::Cell &c = m_cells[size_t(i)];
        c.null = seen[i] != stamp;
        if (c.null)
            continue;
        const Value &v = m_values[size_t(i)];
        c.data = v.data(m_scratch);
        c.size = v.size;
        c.utf8 = v.utf8;
        checkNumber(i, c.data, c.size, c.utf8);
    }

    // Change log of an unmerged packet: 1 original, 2 deleted, 4 inserted, 8 modified.
    if (rowState & 2) {
        // A deleted row is dropped.
        m_previousOriginal = -1;
        return true;
    }
    // A modified row that is not also inserted overwrites the non-null fields of the original row
    // just before it; an original followed by a modified row ends up as one row with the changes.
    if ((rowState & 8) && !(rowState & 4) && m_previousOriginal >= 0) {
        for (int i = 0; i < cols; ++i)
            if (!m_cells[size_t(i)].null)
                PacketIO::set(m_table, m_previousOriginal, i, m_cells[size_t(i)]);
        m_previousOriginal = -1;
        return true;
    }
    // Any other row is appended; an original row is remembered for a modified row that may follow.
    const int added = PacketIO::append(m_table, m_cells.data(), cols);
    m_previousOriginal = (rowState & 1) ? added : -1;
    return true;
}

void Parser::checkNumber(int col, const char *data, qint64 size, bool utf8) const
{
    const FieldType t = m_fields[col].type;
    if (t == FieldType::Integer) {
        int n;
        // Messages quote at most the first 30 bytes of the value.
        if (!parseInt32(data, size, n))
            fail(QStringLiteral("valor \"%1\" inválido para o campo inteiro %2")
                     .arg(decodeCell(data, std::min<qint64>(size, 30), utf8), m_fields[col].name));
    } else if (t == FieldType::Float) {
        double d;
        if (!parseDouble(data, size, d))
            fail(QStringLiteral("valor \"%1\" inválido para o campo numérico %2")
                     .arg(decodeCell(data, std::min<qint64>(size, 30), utf8), m_fields[col].name));
    }
}

void Parser::adoptRowState(const Parser &from, PacketTable &&table)
{
    m_enc = from.m_enc;
    m_fields = from.m_fields;
    m_rawNames = from.m_rawNames;
    m_haveMetadata = true;
    m_table = std::move(table);
    m_values.assign(from.m_values.size(), Value());
    m_numeric = from.m_numeric;
    m_seen.assign(from.m_seen.size(), 0);
    m_stamp = 0;
    m_names.clear();
    for (const QByteArray &n : m_rawNames)
        m_names.push_back(RawName{n.constData(), n.size()});
    m_cells.assign(from.m_cells.size(), PacketIO::Cell());
    m_part = true;
}

// The whole buffer as complete children of ROWDATA; anything else (the end of
// ROWDATA, an element cut at the end, RowState) throws.
void Parser::partRows(const Span &rowDataName)
{
    while (true) {
        skipWs();
        if (m_p >= m_end)
            return;
        // The end of ROWDATA belongs to the whole file, so a part that meets it fails.
        if (!row(rowDataName))
            throw WholeFileOnly();
    }
}

// Parses the rows of most of the window in two parts at once, split where a
// ROW element starts: a raw '<' always starts markup, as it cannot occur in an
// attribute value. A split inside a comment or inside a damaged row makes a
// part fail; then these rows are parsed one by one, which finds any error and
// its line as usual. False when nothing was parsed here.
bool Parser::parallelRows(const Span &rowDataName)
{
    // Runs only with parallel parsing still on, at least 256 KiB left in the window, and past the
    // region already marked for single-row parsing.
    if (!m_parallel || m_end - m_p < kParallelMin || position(m_p) < m_sequentialUntil)
        return false;
    const char *const start = m_p;
    const char *const limit = m_p + std::min<qint64>(m_end - m_p, kReadWindow);
    // the last row start of the batch (that row is left for the next one)...
    const char *cut = nullptr;
    // The last row start before the limit is searched backwards; that row and everything after it
    // are left for later.
    for (const char *q = limit - 1; q > start; --q)
        if (*q == '<' && isRowStart(q, m_end)) {
            cut = q;
            break;
        }
    // ...and the first one from its middle
    const char *middle = nullptr;
    if (cut) {
        // with a file to read meanwhile, the calling thread takes the smaller part
        const qint64 share = (m_device && !m_eof) ? (cut - start) * 2 / 5 : (cut - start) / 2;
        for (const char *q = start + share; q < cut; ++q) {
            q = static_cast<const char *>(std::memchr(q, '<', size_t(cut - q)));
            if (!q)
                break;
            if (isRowStart(q, m_end)) {
                middle = q;
                break;
            }
        }
    }
    // When no split is possible, the region up to the limit is parsed row by row, so the search is
    // not repeated for every row.
    if (!middle || cut - start < kParallelMin) {
        m_sequentialUntil = position(limit);
        return false;
    }

    if (!m_side)
        m_side = std::make_unique<PacketTable>(m_fields);
    const int mainRows = m_table.rowCount();
    const int sideRows = m_side->rowCount();
    // Both parts are memory parsers whose input ends at a row start, so a row that runs past its
    // part's end is an error in that part.
    Parser first(start, middle - start, m_file), second(middle, cut - middle, m_file);
    // The first part appends to the main table and the second to the side table, so each keeps its
    // rows in file order.
    first.adoptRowState(*this, std::move(m_table));
    second.adoptRowState(*this, std::move(*m_side));
    bool ok = false;
    try {
        bool secondOk = false;
        std::thread helper([&] {
            try {
                second.partRows(rowDataName);
                secondOk = true;
            } catch (...) {
            }
        });
        try {
            first.partRows(rowDataName);
            ok = true;
        } catch (...) {
        }
        if (ok) {
            try {
                // While the helper still parses, the next window is read, with room in front for
                // the unparsed bytes from the cut on.
                readAhead(m_end - cut);
            } catch (...) {
                m_aheadLen = 0;
            }
        }
        helper.join();
        ok = ok && secondOk;
    } catch (...) { // no thread
    }
    // The tables go back whether or not both parts succeeded.
    m_table = std::move(first.m_table);
    *m_side = std::move(second.m_table);
    // On failure the rows added by either part are dropped, parallel parsing is off for the rest
    // of the file, and m_p is unchanged, so the same rows are parsed again one by one.
    if (!ok) {
        PacketIO::truncate(m_table, mainRows);
        PacketIO::truncate(*m_side, sideRows);
        m_parallel = false;
        return false;
    }
    // The side rows of this batch go after every main row parsed so far, which puts them after the
    // first part's rows.
    if (m_side->rowCount() > sideRows)
        m_inserts.push_back({size_t(m_table.rowCount()), sideRows, m_side->rowCount()});
    m_p = cut;
    m_previousOriginal = -1;
    return true;
}

PacketTable Parser::run()
{
    // Parallel parsing needs more than one hardware thread.
    m_parallel = std::thread::hardware_concurrency() > 1;
    // The prolog and the root's attributes form the first unit.
    const bool rootContent = unit([&] {
        prolog();
        return skipAttributes();
    });
    // Built over the copy, which stays valid across refills.
    const Span root{m_rootName.data(), qint64(m_rootName.size())};
    std::string rowDataName;
    while (rootContent) {
        enum { End, Rows, Other };
        bool rowsContent = false;
        // Each child of the root is its own unit, and each row is a unit of its own below.
        const int what = unit([&] {
            Span child;
            if (!nextChild(root, child))
                return End;
            if (child.is("METADATA")) {
                metadata(child, skipAttributes());
                return Other;
            }
            if (child.is("ROWDATA")) {
                if (!m_haveMetadata)
                    fail(QStringLiteral("ROWDATA antes de METADATA"));
                rowDataName.assign(child.p, size_t(child.n));
                rowsContent = skipAttributes();
                return Rows;
            }
            skipElementBody(child, false);
            return Other;
        });
        if (what == End)
            break;
        if (what == Rows && rowsContent) {
            const Span rows{rowDataName.data(), qint64(rowDataName.size())};
            // A parallel batch when one is possible, otherwise one row at a time until ROWDATA
            // ends.
            while (true) {
                if (parallelRows(rows))
                    continue;
                if (!unit([&] { return row(rows); }))
                    break;
            }
        }
    }
    if (!m_haveMetadata)
        fail(QStringLiteral("pacote sem METADATA"));
    // Only comments, processing instructions and whitespace may follow the root.
    unit([&] {
        skipMisc();
        if (!atEnd())
            fail(QStringLiteral("conteúdo após o fim de DATAPACKET"));
    });
    // The side rows go into their places in the main table only once the whole file is read.
    if (m_side && !m_inserts.empty())
        PacketIO::splice(m_table, *m_side, m_inserts);
    m_table.params = m_params;
    return std::move(m_table);
}

// UTF-16 files (by their byte-order mark) are read through a UTF-8 copy.
bool isUtf16(const char *data, qint64 size)
{
    // A byte-order mark in either byte order.
    return size >= 2
        && ((uchar(data[0]) == 0xFF && uchar(data[1]) == 0xFE) || (uchar(data[0]) == 0xFE && uchar(data[1]) == 0xFF));
}

QByteArray utf16ToUtf8(const char *data, qint64 size, const QString &fileName)
{
    // The byte-order mark gives the order. A UTF-8 mark is placed on the result so the parser
    // reads UTF-8 and ignores the declared encoding, which would otherwise name UTF-16 and be
    // refused.
    QStringDecoder decoder(uchar(data[0]) == 0xFF ? QStringConverter::Utf16LE : QStringConverter::Utf16BE,
                           QStringConverter::Flag::Stateless);
    const QString text = decoder.decode(QByteArrayView(data + 2, qsizetype(size - 2)));
    if (decoder.hasError())
        throw Error(QStringLiteral("Arquivo \"%1\" inválido: texto UTF-16 corrompido.").arg(native(fileName)));
    return QByteArray("\xEF\xBB\xBF") + text.toUtf8();
}

} // namespace

PacketTable PacketIO::parse(const char *data, qint64 size, const QString &fileName)
{
    // A UTF-16 input is parsed from its UTF-8 copy.
    if (isUtf16(data, size)) {
        const QByteArray utf8 = utf16ToUtf8(data, size, fileName);
        return Parser(utf8.constData(), utf8.size(), fileName).run();
    }
    return Parser(data, size, fileName).run();
}

PacketTable parsePacket(const QByteArray &bytes, const QString &fileName)
{
    return PacketIO::parse(bytes.constData(), bytes.size(), fileName);
}

PacketTable readPacket(const QString &path)
{
    // Missing paths and folders are reported in words before opening.
    const QFileInfo info(path);
    if (!info.exists())
        throw Error(QStringLiteral("Arquivo \"%1\" não encontrado.").arg(native(path)));
    if (info.isDir())
        throw Error(QStringLiteral("\"%1\" é uma pasta e não um arquivo.").arg(native(path)));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw Error(QStringLiteral("Não foi possível ler o arquivo \"%1\": %2").arg(native(path), file.errorString()));
    const auto readError = [&] {
        return Error(QStringLiteral("Não foi possível ler o arquivo \"%1\": %2").arg(native(path), file.errorString()));
    };
    // The first megabyte decides the path taken: UTF-16 reads the rest and converts it all, a
    // shorter file is parsed from memory, and a longer one is read through a window that starts
    // with these bytes.
    QByteArray first(qsizetype(Parser::kWindow), Qt::Uninitialized);
    qint64 got = 0;
    while (got < first.size()) {
        const qint64 n = file.read(first.data() + got, first.size() - got);
        if (n < 0)
            throw readError();
        if (n == 0)
            break;
        got += n;
    }
    first.truncate(qsizetype(got));
    if (isUtf16(first.constData(), first.size())) {
        const QByteArray rest = file.readAll();
        if (file.error() != QFileDevice::NoError)
            throw readError();
        return parsePacket(first + rest, path);
    }
    if (got < Parser::kWindow)
        return parsePacket(first, path);
    return Parser(&file, first, path).run();
}

} // namespace xrbqj
