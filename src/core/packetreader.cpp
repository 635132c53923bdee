#include "core/packetreader.h"

#include "core/cp1252_p.h"
#include "core/errors.h"
#include "core/packetcells_p.h"
#include "core/packetscan_p.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include <algorithm>
#include <cstring>
#include <thread>

// The per-value step of the row loop: inlined, its state stays in registers.
#if defined(__GNUC__) || defined(__clang__)
#define XRBQJ_ALWAYS_INLINE __attribute__((always_inline))
#else
#define XRBQJ_ALWAYS_INLINE
#endif

namespace xrbqj {

using namespace Internal;

void PacketIO::splice(PacketTable &main, PacketTable &side, const std::vector<Insert> &inserts)
{
    const quint32 base = quint32(main.m_chunks.size());
    for (PacketTable::Chunk &c : side.m_chunks)
        main.m_chunks.push_back(std::move(c));
    side.m_chunks.clear();
    main.m_garbage += side.m_garbage;
    std::vector<PacketTable::RowRef> rows;
    rows.reserve(main.m_rows.size() + side.m_rows.size());
    size_t next = 0;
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
    if (rows.size() > size_t(std::numeric_limits<int>::max()))
        throw Error(QStringLiteral("Tabela grande demais."));
    main.m_rows.swap(rows);
    side.m_rows.clear();
}

namespace {

// The end of a plain attribute value: the first byte of [p, end) that is the
// closing quote, '<', '&' or a byte that is not plain text of the file's
// encoding (for a single-byte code page: controls and 0x80..0x9F; for UTF-8:
// controls and every non-ASCII byte).
template <bool Utf8>
inline const char *valueEnd(const char *p, const char *end, char quote)
{
    return ByteScanner<Utf8 ? PlainBytes::Ascii : PlainBytes::SingleByte, 3>(quote, '<', '&').find(p, end);
}

enum class Encoding { Cp1252, Latin1, Utf8 };

struct NameClasses
{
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
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

struct Span
{
    const char *p = nullptr;
    qint64 n = 0;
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
    bool operator==(const Span &o) const { return n == o.n && std::memcmp(p, o.p, size_t(n)) == 0; }
};

// An attribute value: either bytes of the input (already UTF-8) or a part of
// the scratch buffer.
struct Value
{
    const char *direct = nullptr;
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
        m_cap = std::max<qint64>(kReadWindow, initial.size());
        m_own.reset(new char[size_t(m_cap)]);
        std::memcpy(m_own.get(), initial.constData(), size_t(initial.size()));
        m_buf = m_p = m_own.get();
        m_end = m_buf + initial.size();
    }

    PacketTable run();

    static constexpr qint64 kWindow = 1 << 20;
    // The window of a large file: wide enough to split among threads.
    static constexpr qint64 kReadWindow = 4 << 20;
    // Rows in at least this many bytes are parsed in two parts at once.
    static constexpr qint64 kParallelMin = 256 << 10;

private:
    [[noreturn]] void fail(const QString &what) const
    {
        throw Error(QStringLiteral("Arquivo \"%1\" inválido: %2 (linha %3).").arg(native(m_file), what).arg(lineNumber()));
    }
    qint64 lineNumber() const;
    [[noreturn]] void truncated() const
    {
        if (!m_eof)
            throw NeedMore();
        fail(QStringLiteral("fim inesperado do arquivo (arquivo incompleto?)"));
    }
    // True at the end of the file; at the end of the window, asks for more.
    bool atEnd() const
    {
        if (m_p < m_end)
            return false;
        if (!m_eof)
            throw NeedMore();
        return true;
    }

    template <typename F>
    auto unit(F &&work)
    {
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
        const unsigned char c = static_cast<unsigned char>(*m_p);
        return c >= 0x20 && c < 0x7F ? QString(QChar(c)) : QStringLiteral("\\x%1").arg(c, 2, 16, QLatin1Char('0'));
    }
    void skipUntil(const char *terminator)
    {
        const qint64 n = qint64(std::strlen(terminator));
        while (true) {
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
        if (m_p >= m_end)
            truncated();
        if (!nc.start[static_cast<unsigned char>(*m_p)])
            fail(QStringLiteral("nome esperado e encontrado '%1'").arg(shownChar()));
        Span s{m_p, 0};
        while (m_p < m_end && nc.part[static_cast<unsigned char>(*m_p)]) {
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
        m_discard.clear();
        Value v;
        value(m_discard, v);
    }

    // Reads attributes up to ">" or "/>"; returns true when the element has content.
    template <typename F>
    bool attributes(F &&onAttribute);
    bool skipAttributes()
    {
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

    QIODevice *m_device = nullptr;
    std::unique_ptr<char[]> m_own;
    qint64 m_cap = 0;
    const char *m_buf;
    const char *m_p;
    const char *m_end;
    bool m_eof;
    qint64 m_bufOffset = 0; // position of m_buf in the file
    QString m_file;
    Encoding m_enc = Encoding::Cp1252;
    bool m_forcedUtf8 = false;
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
    std::unique_ptr<PacketTable> m_side;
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
    return end - q > 4 && (q[1] | 0x20) == 'r' && (q[2] | 0x20) == 'o' && (q[3] | 0x20) == 'w'
        && (isWs(q[4]) || q[4] == '/' || q[4] == '>');
}

qint64 countLines(const char *p, const char *end)
{
    qint64 n = 0;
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
    if (m_eof || !m_device)
        fail(QStringLiteral("fim inesperado do arquivo (arquivo incompleto?)"));
    m_bufOffset += keep - m_buf;
    const qint64 live = m_end - keep;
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
    const char *semi = static_cast<const char *>(std::memchr(p, ';', size_t(std::min<qint64>(limit - p, kLongest))));
    if (!semi)
        fail(QStringLiteral("referência de caractere malformada"));
    const Span ref{p + 1, semi - p - 1};
    char32_t cp = 0;
    if (ref.n >= 2 && ref.p[0] == '#') {
        const bool hex = ref.p[1] == 'x';
        const char *d = ref.p + (hex ? 2 : 1);
        quint32 v = 0;
        auto r = std::from_chars(d, semi, v, hex ? 16 : 10);
        if (r.ec != std::errc() || r.ptr != semi || d == semi)
            fail(QStringLiteral("referência de caractere malformada"));
        cp = v;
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
    if (p >= m_end)
        truncated();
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
    // runs of ASCII text are copied as they are
    const ByteScanner<PlainBytes::Ascii, 2> plainRun('<', '&');
    while (p < close) {
        const char *run = plainRun.find(p, close);
        std::memcpy(w, p, size_t(run - p));
        w += run - p;
        p = run;
        if (p == close)
            break;
        const unsigned char c = static_cast<unsigned char>(*p);
        if (c == '&') {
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
            if (e > close)
                fail(QStringLiteral("texto não está em UTF-8 como declarado"));
            std::memcpy(w, p, size_t(e - p));
            w += e - p;
            p = e;
        } else if (m_enc == Encoding::Latin1) {
            w = putUtf8(w, c);
            ++p;
        } else {
            std::memcpy(w, cp.bytes[c - 0x80], 4);
            w += cp.length[c - 0x80];
            ++p;
        }
    }
    m_p = close + 1;
    v.size = (w - scratch.data()) - v.offset;
    v.utf8 = toCp1252InPlace(scratch.data() + v.offset, v.size);
    scratch.resize(size_t(v.offset + v.size));
}

template <typename F>
bool Parser::attributes(F &&onAttribute)
{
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
        const char *lt = static_cast<const char *>(std::memchr(m_p, '<', size_t(m_end - m_p)));
        if (!lt) {
            m_p = m_end;
            truncated();
        }
        m_p = lt;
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
            if (!(end == parent))
                fail(QStringLiteral("marca </%1> não corresponde a <%2>").arg(text(end), text(parent)));
            skipWs();
            expect('>');
            return false;
        } else {
            ++m_p;
            child = name();
            return true;
        }
    }
}

// Skips the rest of an element: its attributes unless already read, and its content.
void Parser::skipElementBody(const Span &elementName, bool attributesRead, bool hasContent)
{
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
        const Value val = value(v);
        if (attr.is("encoding"))
            encoding = decodeCell(val.data(v), val.size, val.utf8).trimmed().toLower();
    }
    if (m_forcedUtf8 || encoding.isEmpty())
        return;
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
    m_enc = Encoding::Cp1252;
    m_forcedUtf8 = false;
    if (startsWith("\xEF\xBB\xBF")) {
        m_p += 3;
        m_enc = Encoding::Utf8;
        m_forcedUtf8 = true;
    }
    xmlDeclaration();
    skipMisc();
    if (atEnd())
        fail(QStringLiteral("arquivo vazio ou sem elemento DATAPACKET"));
    if (*m_p != '<')
        fail(QStringLiteral("conteúdo inesperado antes de DATAPACKET"));
    ++m_p;
    const Span root = name();
    if (!root.is("DATAPACKET"))
        fail(QStringLiteral("o elemento principal é %1 e não DATAPACKET").arg(text(root)));
    m_rootName.assign(root.p, size_t(root.n));
}

void Parser::fieldsElement(const Span &fieldsName, bool hasContent, QList<PacketField> &fields)
{
    Span child;
    while (hasContent && nextChild(fieldsName, child)) {
        if (!child.is("FIELD")) {
            skipElementBody(child, false);
            continue;
        }
        PacketField f;
        bool haveName = false, haveType = false;
        QString widthText;
        std::string scratch;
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
        if (m_enc == Encoding::Utf8)
            m_rawNames.push_back(f.name.toUtf8());
        else if (m_enc == Encoding::Latin1)
            m_rawNames.push_back(f.name.toLatin1());
        else
            m_rawNames.push_back(toCp1252(f.name));
    }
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
    int guess = 0;
    // Rows in field order are written straight into the table; any other
    // row goes through the cells below.
    constexpr quint64 kRowRoom = 4096;
    char *wlimit = nullptr;
    char *w = PacketIO::tail(m_table, kRowRoom, wlimit);
    wlimit = std::min(wlimit, w + kRowRoom);
    bool direct = true;
    int emitted = 0;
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
        if (numeric[k])
            checkNumber(k, data, n, v.utf8);
        w = putVarint(w, cellTag(n, v.utf8));
        copyBytes(w, data, n);
        w += n;
        ++emitted;
    };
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
        if (p == before) {
            m_p = p;
            fail(QStringLiteral("espaço esperado antes do atributo"));
        }
        // the common case: one of the next fields in file order (the ones
        // skipped are null), NAME="plain text"
        int k = guess;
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
                if (m_part)
                    throw WholeFileOnly();
                if (haveState)
                    fail(QStringLiteral("atributo RowState repetido"));
                haveState = true;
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

    if (direct && wlimit - w >= cols - emitted) {
        while (emitted < cols) {
            *w++ = 0;
            ++emitted;
        }
        PacketIO::commit(m_table, w);
        m_previousOriginal = -1;
        return true;
    }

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
        m_previousOriginal = -1;
        return true;
    }
    if ((rowState & 8) && !(rowState & 4) && m_previousOriginal >= 0) {
        for (int i = 0; i < cols; ++i)
            if (!m_cells[size_t(i)].null)
                PacketIO::set(m_table, m_previousOriginal, i, m_cells[size_t(i)]);
        m_previousOriginal = -1;
        return true;
    }
    const int added = PacketIO::append(m_table, m_cells.data(), cols);
    m_previousOriginal = (rowState & 1) ? added : -1;
    return true;
}

void Parser::checkNumber(int col, const char *data, qint64 size, bool utf8) const
{
    const FieldType t = m_fields[col].type;
    if (t == FieldType::Integer) {
        int n;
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
    if (!m_parallel || m_end - m_p < kParallelMin || position(m_p) < m_sequentialUntil)
        return false;
    const char *const start = m_p;
    const char *const limit = m_p + std::min<qint64>(m_end - m_p, kReadWindow);
    // the last row start of the batch (that row is left for the next one)...
    const char *cut = nullptr;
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
    if (!middle || cut - start < kParallelMin) {
        m_sequentialUntil = position(limit);
        return false;
    }

    if (!m_side)
        m_side = std::make_unique<PacketTable>(m_fields);
    const int mainRows = m_table.rowCount();
    const int sideRows = m_side->rowCount();
    Parser first(start, middle - start, m_file), second(middle, cut - middle, m_file);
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
                readAhead(m_end - cut);
            } catch (...) {
                m_aheadLen = 0;
            }
        }
        helper.join();
        ok = ok && secondOk;
    } catch (...) { // no thread
    }
    m_table = std::move(first.m_table);
    *m_side = std::move(second.m_table);
    if (!ok) {
        PacketIO::truncate(m_table, mainRows);
        PacketIO::truncate(*m_side, sideRows);
        m_parallel = false;
        return false;
    }
    if (m_side->rowCount() > sideRows)
        m_inserts.push_back({size_t(m_table.rowCount()), sideRows, m_side->rowCount()});
    m_p = cut;
    m_previousOriginal = -1;
    return true;
}

PacketTable Parser::run()
{
    m_parallel = std::thread::hardware_concurrency() > 1;
    const bool rootContent = unit([&] {
        prolog();
        return skipAttributes();
    });
    const Span root{m_rootName.data(), qint64(m_rootName.size())};
    std::string rowDataName;
    while (rootContent) {
        enum { End, Rows, Other };
        bool rowsContent = false;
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
    unit([&] {
        skipMisc();
        if (!atEnd())
            fail(QStringLiteral("conteúdo após o fim de DATAPACKET"));
    });
    if (m_side && !m_inserts.empty())
        PacketIO::splice(m_table, *m_side, m_inserts);
    m_table.params = m_params;
    return std::move(m_table);
}

// UTF-16 files (by their byte-order mark) are read through a UTF-8 copy.
bool isUtf16(const char *data, qint64 size)
{
    return size >= 2
        && ((uchar(data[0]) == 0xFF && uchar(data[1]) == 0xFE) || (uchar(data[0]) == 0xFE && uchar(data[1]) == 0xFF));
}

QByteArray utf16ToUtf8(const char *data, qint64 size, const QString &fileName)
{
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
