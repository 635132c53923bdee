/*
 * Serializes a PacketTable as a cp1252 XML data packet through a caller-given sink.
 * PacketIO::write builds the METADATA header in a QByteArray. It then walks each packed row,
 * decoding each cell's varint tag and escaping its bytes straight into the 1 MiB Out buffer, which
 * hands full blocks to the sink. packetBytes collects those blocks in memory. writePacket feeds
 * them to a QSaveFile that is committed only after the whole packet is written. Unmappable
 * characters and stray control characters become "?" and are counted in field values and parameter
 * values alike.
 */
#include "core/packetwriter.h"

#include "core/cp1252_p.h"
#include "core/errors.h"
#include "core/packetcells_p.h"
#include "core/packetscan_p.h"

#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>
#include <cstring>

namespace xrbqj {

using namespace Internal;

namespace {

// Output buffer flushed to a sink in large blocks.
class Out
{
public:
    // Only a reference to the sink is kept, so the std::function must outlive this Out; write's
    // own parameter does.
    explicit Out(const std::function<void(const char *, qint64)> &sink)
        : m_sink(sink), m_buf(new char[kCap]) {}

    // Returns room for n bytes at the current position, flushing first when they would run past
    // the buffer; the caller writes there and then calls commit with its end pointer, or the next
    // reserve writes over those bytes.
    char *reserve(qint64 n)
    {
        if (m_pos + n > kCap) {
            flush();
            Q_ASSERT(n <= kCap); // callers reserve at most half the buffer
        }
        return m_buf.get() + m_pos;
    }
    void commit(char *end) { m_pos = end - m_buf.get(); }
    char *cursor() { return m_buf.get() + m_pos; }
    char *limit() { return m_buf.get() + kCap; }
    // Copies in parts of at most half the buffer (512 KiB), so each reserve stays within the
    // capacity the assertion checks.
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
        // An empty buffer never calls the sink.
        if (m_pos) {
            m_sink(m_buf.get(), m_pos);
            m_pos = 0;
        }
    }

    static constexpr qint64 kCap = 1 << 20;

private:
    const std::function<void(const char *, qint64)> &m_sink;
    std::unique_ptr<char[]> m_buf;
    qint64 m_pos = 0;
};

// The escapes of the markup characters and of tab, CR and LF.
struct Escapes
{
    // Indexed by ASCII byte: a null entry means no escape. Only the eight characters below get an
    // entry, and the longest escape is six bytes, which sets the 6 * n bound used by callers.
    const char *text[128] = {};
    unsigned char length[128] = {};
    Escapes()
    {
        const std::pair<char, const char *> esc[] = {
            {'<', "&lt;"}, {'>', "&gt;"}, {'&', "&amp;"}, {'"', "&quot;"}, {'\'', "&apos;"},
            {'\r', "&#013;"}, {'\n', "&#010;"}, {'\t', "&#009;"}};
        for (const auto &[c, e] : esc) {
            text[static_cast<unsigned char>(c)] = e;
            length[static_cast<unsigned char>(c)] = static_cast<unsigned char>(std::strlen(e));
        }
    }
};

const Escapes &escapes()
{
    // Built once on first use and shared by every later call.
    static const Escapes e;
    return e;
}

// Encodes n bytes of stored text at p (UTF-8 or cp1252, as the cell says) as
// an escaped cp1252 attribute value at w. Needs 16 readable bytes past the end
// of the input (the table's blocks are padded) and room for 6 * n + 16 bytes
// at w. Returns the new end of the output.
template <bool Utf8>
char *encodeValue(char *w, const char *p, qint64 n, int &unmappable)
{
    const Escapes &esc = escapes();
    // cp1252 text needs attention only at markup and control characters
    const ByteScanner<Utf8 ? PlainBytes::Ascii : PlainBytes::Cp1252, 5> scan('<', '>', '&', '"', '\'');
    const char *end = p + n;
    while (p < end) {
#ifdef XRBQJ_HAVE_SSE2
        // sixteen bytes at a time: copy them all, keep those before the first special one
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p));
        unsigned mask = scan.mask(v);
        const qint64 left = end - p;
        // Setting bit left marks the input's end as a stop, so the padding read past it is never
        // taken as text. The full 16-byte store below may write past the kept bytes; the 16 bytes
        // of output slack cover that.
        if (left < 16)
            mask |= 1u << left;
        _mm_storeu_si128(reinterpret_cast<__m128i *>(w), v);
        if (!mask) {
            w += 16;
            p += 16;
            continue;
        }
        // k plain bytes are already in place at w, so only the pointers move. Example: with '&' at
        // offset 5, both advance by 5 and the escape branch below handles the '&'.
        const int k = std::countr_zero(mask);
        w += k;
        p += k;
        if (p >= end)
            break;
#else
        if (!scan.stopsAt(static_cast<unsigned char>(*p))) {
            *w++ = *p++;
            continue;
        }
#endif
        const unsigned char c = static_cast<unsigned char>(*p);
        if (c < 0x80 && esc.text[c]) {
            std::memcpy(w, esc.text[c], esc.length[c]);
            w += esc.length[c];
            ++p;
        } else if (Utf8 && c >= 0x80) {
            char32_t cp;
            // nextUtf8 consumes the whole 2- to 4-byte sequence, which is written as one byte or
            // one '?'.
            p = nextUtf8(p, cp);
            const int b = unicodeToCp1252(cp);
            if (b < 0) {
                *w++ = '?';
                ++unmappable;
            } else {
                *w++ = char(b);
            }
        } else {
            // other control characters have no place in XML text
            *w++ = '?';
            ++unmappable;
            ++p;
        }
    }
    return w;
}

char *encodeValue(char *w, const char *p, qint64 n, bool utf8, int &unmappable)
{
    // Chooses the instantiation once, so the test on utf8 is not repeated inside the byte loop.
    return utf8 ? encodeValue<true>(w, p, n, unmappable) : encodeValue<false>(w, p, n, unmappable);
}

void putValue(Out &out, const char *p, qint64 n, bool utf8, int &unmappable)
{
    // large values go in slices; a UTF-8 sequence is never split
    const char *end = p + n;
    while (p < end) {
        // A 64 KiB slice needs at most 6 * 65536 + 16 = 393232 bytes, under half the buffer. The
        // end is moved past continuation bytes (10xxxxxx) so no sequence straddles two slices.
        const char *sliceEnd = p + std::min<qint64>(end - p, 64 * 1024);
        while (utf8 && sliceEnd < end && (static_cast<unsigned char>(*sliceEnd) & 0xC0) == 0x80)
            ++sliceEnd;
        char *w = out.reserve((sliceEnd - p) * 6 + 16);
        out.commit(encodeValue(w, p, sliceEnd - p, utf8, unmappable));
        p = sliceEnd;
    }
}

void putText(Out &out, const QString &text, int &unmappable)
{
    std::string utf8;
    appendUtf8(utf8, text);
    const qint64 n = qint64(utf8.size());
    // The padding lies beyond n, so it is read but never encoded.
    utf8.append(16, '\0'); // readable padding for encodeValue
    putValue(out, utf8.data(), n, true, unmappable);
}

} // namespace

void PacketIO::write(const PacketTable &table, const std::function<void(const char *, qint64)> &sink,
                     int *unmappable)
{
    // Replacements from parameter values and cell values are summed here; *unmappable is set only
    // once the packet is complete, so it stays untouched when an Error is thrown.
    int bad = 0;
    Out out(sink);
    QByteArray head = "<?xml version=\"1.0\" standalone=\"yes\"?>\r\n"
                      "<DATAPACKET Version=\"2.0\"><METADATA><FIELDS>";
    // Names and raw fieldtypes must map to cp1252 exactly, since a '?' would change them; a
    // failure throws instead of being counted.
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
            // An Other field with width 0 is written without a WIDTH attribute.
            if (f.width > 0)
                head += " WIDTH=\"" + QByteArray::number(f.width) + '"';
            break;
        }
        head += "/>";
    }
    head += "</FIELDS><PARAMS";
    out.put(head);
    for (const auto &[name, value] : table.params) {
        // Parameter names become attribute names as written, so anything that is not an XML name
        // is refused.
        if (!isXmlName(name))
            throw Error(QStringLiteral("Nome de parâmetro inválido: \"%1\".").arg(name));
        out.put(" " + cp1252Name(name) + "=\"");
        putText(out, value, bad);
        out.put("\"", 1);
    }
    out.put("/></METADATA><ROWDATA>");

    // ` NAME="` per field
    const int cols = int(table.m_fields.size());
    std::vector<QByteArray> prefix;
    // Every name already passed cp1252Name in the header loop, so this conversion replaces
    // nothing.
    for (const PacketField &f : table.m_fields)
        prefix.push_back(" " + toCp1252(f.name) + "=\"");

    // From here rows are written straight into the buffer through w, bypassing reserve. room
    // commits w, flushes, and restarts at the buffer start when fewer than n bytes remain.
    char *w = out.cursor();
    char *limit = out.limit();
    const auto room = [&](qint64 n) {
        if (limit - w < n) {
            out.commit(w);
            out.flush();
            w = out.cursor();
        }
    };
    for (int r = 0; r < table.rowCount(); ++r) {
        const char *p = table.rowData(r);
        room(64);
        std::memcpy(w, "\r\n<ROW", 6);
        w += 6;
        for (int c = 0; c < cols; ++c) {
            quint64 tag;
            // Each cell starts with a varint tag. 0 means null and writes no attribute; otherwise
            // tag - 1 holds the length shifted left once, with the UTF-8 flag in bit 0. Example:
            // tag 7 gives 3 cp1252 bytes, tag 8 gives 3 UTF-8 bytes.
            p = getVarint(p, tag);
            if (!tag)
                continue;
            const qint64 len = qint64((tag - 1) >> 1);
            const bool utf8 = (tag - 1) & 1;
            const QByteArray &pre = prefix[size_t(c)];
            // Covers the prefix, worst-case escaping, the closing quote and encodeValue's 16-byte
            // overrun.
            const qint64 need = pre.size() + 6 * len + 32;
            // Up to half the buffer always fits after a single flush.
            if (need <= Out::kCap / 2) {
                room(need);
                copyBytes(w, pre.constData(), pre.size());
                w += pre.size();
                w = encodeValue(w, p, len, utf8, bad);
                *w++ = '"';
            } else {
                // a huge value goes through the buffer in slices
                out.commit(w);
                out.put(pre.constData(), pre.size());
                putValue(out, p, len, utf8, bad);
                out.put("\"", 1);
                w = out.cursor();
            }
            p += len;
        }
        room(2);
        *w++ = '/';
        *w++ = '>';
    }
    out.commit(w);
    // A table without rows ends as <ROWDATA></ROWDATA> with no line break.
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
    PacketIO::write(table, [&](const char *p, qint64 n) { bytes.append(p, qsizetype(n)); }, unmappable);
    return bytes;
}

void writePacket(const PacketTable &table, const QString &path, int *unmappable)
{
    // Throwing from inside the sink or after it leaves the QSaveFile uncommitted, so the existing
    // file keeps its old contents.
    const auto fail = [&](const QString &why) {
        throw Error(QStringLiteral("Não foi possível gravar o arquivo \"%1\": %2").arg(native(path), why));
    };
    // A folder at the path gets its own message instead of QSaveFile's error.
    if (QFileInfo(path).isDir())
        fail(QStringLiteral("existe uma pasta com esse nome."));
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        fail(file.errorString());
    PacketIO::write(table, [&](const char *p, qint64 n) {
        // A short write throws out of PacketIO::write, stopping it mid-packet.
        if (file.write(p, n) != n)
            fail(file.errorString());
    }, unmappable);
    // Only commit replaces the target, after every byte has been written.
    if (!file.commit())
        fail(file.errorString());
}


} // namespace xrbqj
