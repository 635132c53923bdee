/*
 * Holds a table's rows as packed bytes: each row is a run of cells in large malloc'd chunks, and
 * each cell is a varint tag (0 for null, otherwise size and a UTF-8 flag) followed by its bytes.
 * The row list stores only a chunk index and an offset. encode turns values into canonical text on
 * the way in, and value/text parse or decode it on the way out. An edit rewrites a row in place
 * when it can; otherwise it copies the row to the end and counts the old bytes as garbage, which
 * compactIfWasteful reclaims by copying every row into fresh chunks. tail and commitTail let a
 * caller write a row straight into the last chunk.
 */
#include "core/packettable.h"

#include "core/cp1252_p.h"
#include "core/errors.h"
#include "core/packetcells_p.h"

#include <QLocale>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace xrbqj {

using namespace Internal;

namespace Internal {

// Field and parameter names are written unescaped, so they must be XML names.
bool isXmlName(const QString &name)
{
    // An empty name is rejected before the loop, which would otherwise accept it.
    if (name.isEmpty())
        return false;
    for (qsizetype i = 0; i < name.size(); ++i) {
        const QChar c = name.at(i);
        const bool start = c.isLetter() || c == u'_' || c == u':';
        // The first character must be a letter, '_' or ':'; later ones may also be digits, '-' or
        // '.'. So "a-b.c" passes and "2x" fails.
        if (i == 0 ? !start : !(start || c.isDigit() || c == u'-' || c == u'.'))
            return false;
    }
    return true;
}

} // namespace Internal

// A width of zero or less is not an error here: the constructor replaces it with 20.
PacketField str(const QString &name, int width)
{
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

namespace {
// Blocks grow from 64 KiB (most layout tables are small and live for the
// whole program) to 4 MiB.
constexpr quint64 kFirstChunk = 64 << 10;
// Sizes run 64 KiB, 128 KiB, 256 KiB and so on, doubling up to 4 MiB. A request larger than the
// next size gets a chunk of exactly its own size.
constexpr quint64 kLastChunk = 4 << 20;
} // namespace

void PacketTable::FreeBlock::operator()(char *p) const
{
    std::free(p);
}

PacketTable::Chunk PacketTable::newChunk(quint64 size)
{
    Chunk c;
    // kPadding bytes beyond size are allocated and zeroed but never counted in size or used.
    void *p = std::malloc(size + kPadding);
    if (!p)
        throw std::bad_alloc();
    std::memset(static_cast<char *>(p) + size, 0, kPadding);
    c.data.reset(static_cast<char *>(p));
    c.size = size;
    return c;
}

// Checks and normalises the declared fields once, so later code can rely on unique, valid names
// and consistent widths.
PacketTable::PacketTable(QList<PacketField> fields)
    : m_fields(std::move(fields))
{
    for (qsizetype i = 0; i < m_fields.size(); ++i) {
        PacketField &f = m_fields[i];
        if (!isXmlName(f.name))
            throw Error(QStringLiteral("Nome de campo inválido: \"%1\".").arg(f.name));
        // Duplicates are found case-insensitively, so "Nome" and "NOME" clash; fieldIndex depends
        // on this to give one answer per name.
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
            // Numeric fields keep no width or raw type, whatever the caller passed.
            f.width = 0;
            f.rawType.clear();
            break;
        case FieldType::Other:
            // An Other field's raw type must itself be an XML name, and a negative width becomes
            // 0.
            if (!isXmlName(f.rawType))
                throw Error(QStringLiteral("Tipo inválido para o campo \"%1\": \"%2\".").arg(f.name, f.rawType));
            if (f.width < 0)
                f.width = 0;
            break;
        }
    }
}

PacketTable::PacketTable(const PacketTable &other)
    : params(other.params)
    , m_fields(other.m_fields)
    , m_rows(other.m_rows)
    , m_garbage(other.m_garbage)
{
    // Each copy chunk is exactly as large as the bytes the source used (at least 1), so the copy
    // is tight. Because chunk indices and offsets are kept, the copied m_rows stay valid; garbage
    // bytes inside rows are copied too, so m_garbage carries over.
    m_chunks.reserve(other.m_chunks.size());
    for (const Chunk &c : other.m_chunks) {
        Chunk copy = newChunk(c.used ? c.used : 1);
        copy.used = c.used;
        std::memcpy(copy.data.get(), c.data.get(), c.used);
        m_chunks.push_back(std::move(copy));
    }
}

PacketTable &PacketTable::operator=(const PacketTable &other)
{
    if (this != &other) {
        // Copying first and then moving means a throw during the copy leaves *this unchanged.
        PacketTable copy(other);
        *this = std::move(copy);
    }
    return *this;
}

PacketTable::~PacketTable() = default;

// Returns the first case-insensitive match, or -1. The constructor ensures there is at most one
// match.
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

void PacketTable::checkRow(int row) const
{
    if (row < 0 || row >= rowCount())
        throw Error(QStringLiteral("Registro %1 inexistente (a tabela tem %2).").arg(row).arg(rowCount()));
}

void PacketTable::clear()
{
    // Releases the row index memory as well as every chunk; fields and params are kept.
    m_rows.clear();
    m_rows.shrink_to_fit();
    m_chunks.clear();
    m_garbage = 0;
}

PacketTable::Cell PacketTable::cell(int row, int col) const
{
    const char *p = rowData(row);
    // Cells vary in length, so reaching column col means skipping every cell before it.
    for (int i = 0; i < col; ++i)
        p = skipCell(p);
    quint64 tag;
    p = getVarint(p, tag);
    Cell c;
    // Tag 0 leaves the default null Cell. Otherwise, for example, tag 11 gives (11-1)>>1 = 5 bytes
    // with utf8 = 0, and tag 12 gives 5 bytes with utf8 = 1.
    if (tag) {
        c.data = p;
        c.size = qint64((tag - 1) >> 1);
        c.utf8 = (tag - 1) & 1;
        c.null = false;
    }
    return c;
}

char *PacketTable::allocRow(quint64 bytes, RowRef &ref)
{
    // Offsets are quint32, and a chunk is never larger than max(4 MiB, the request). Capping a row
    // at 2^32-1 bytes therefore keeps every offset representable.
    if (bytes > std::numeric_limits<quint32>::max())
        throw Error(QStringLiteral("Registro grande demais para a tabela."));
    // Rows never span chunks. The unused tail of the previous chunk is simply left behind.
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

// Returns the write position in the last chunk with at least room bytes free, and sets limit to
// the chunk's end. Nothing is reserved until commitTail, so no other allocation may happen between
// the two calls.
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

void PacketTable::commitTail(char *end)
{
    if (m_rows.size() >= size_t(std::numeric_limits<int>::max()))
        throw Error(QStringLiteral("Tabela grande demais."));
    Chunk &c = m_chunks.back();
    // The new row starts where used stood before this write, and used then advances to end.
    m_rows.push_back(RowRef{quint32(m_chunks.size() - 1), quint32(c.used)});
    c.used = quint64(end - c.data.get());
}

int PacketTable::appendCells(const Cell *cells, int count)
{
    if (m_rows.size() >= size_t(std::numeric_limits<int>::max()))
        throw Error(QStringLiteral("Tabela grande demais."));
    // The row's length is summed first so that allocRow can place it contiguously. A null cell is
    // one zero byte.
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

int PacketTable::appendRow()
{
    std::vector<Cell> cells(size_t(m_fields.size()));
    return appendCells(cells.data(), int(cells.size()));
}

int PacketTable::appendRow(const QList<QVariant> &values)
{
    // Fewer values than fields is allowed; the remaining cells stay null.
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
        if (encode(i, values[i], one, utf8)) {
            buf += one;
            offsets[size_t(i)] = start;
            cells[size_t(i)].size = qint64(one.size());
            cells[size_t(i)].utf8 = utf8;
            cells[size_t(i)].null = false;
        }
    }
    // Pointers into buf are set only after all values are appended, because appending may
    // reallocate buf and move earlier bytes.
    for (int i = 0; i < n; ++i)
        if (!cells[size_t(i)].null)
            cells[size_t(i)].data = buf.data() + offsets[size_t(i)];
    return appendCells(cells.data(), n);
}

bool PacketTable::encode(int col, const QVariant &v, std::string &out, bool &utf8) const
{
    out.clear();
    utf8 = false;
    // A null QVariant produces a null cell. An empty string still gives a non-null cell of size 0.
    if (v.isNull())
        return false;
    const PacketField &f = m_fields[col];
    switch (f.type) {
    case FieldType::Integer: {
        bool ok = false;
        qint64 n = 0;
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
            // Only whole doubles below 1e15 in magnitude are accepted, so 3.0 is stored as "3" and
            // 3.5 is rejected. Every path must then fit in 32 bits, so 3000000000 also fails.
            ok = d == double(qint64(d)) && std::abs(d) < 1e15;
            n = qint64(d);
            break;
        }
        default:
            n = v.toString().trimmed().toLongLong(&ok);
            break;
        }
        if (!ok || n < std::numeric_limits<qint32>::min() || n > std::numeric_limits<qint32>::max())
            throw ConversionError(QStringLiteral("'%1' não é um valor inteiro válido para o campo %2")
                                      .arg(v.toString().left(60), f.name));
        // Integers are stored as plain decimal digits. searchKey produces the same form, so " 007"
        // finds a stored 7.
        out = std::to_string(n);
        return true;
    }
    case FieldType::Float: {
        bool ok = false;
        double d = 0;
        // Text is parsed with '.' as the decimal separator whatever the locale; other types use
        // QVariant's own conversion.
        if (v.typeId() == QMetaType::QString || v.typeId() == QMetaType::QByteArray)
            d = v.toString().trimmed().toDouble(&ok); // C locale: "." decimals
        else
            d = v.toDouble(&ok);
        if (!ok || !std::isfinite(d))
            throw ConversionError(QStringLiteral("'%1' não é um valor numérico válido para o campo %2")
                                      .arg(v.toString().left(60), f.name));
        // The shortest form that round-trips is stored, so 0.1 becomes "0.1" rather than its full
        // expansion.
        out = QByteArray::number(d, 'g', QLocale::FloatingPointShortest).toStdString();
        return true;
    }
    case FieldType::String: {
        const QString s = v.toString();
        // Truncation counts UTF-16 units. If the last kept unit is a high surrogate, one more is
        // dropped so no pair is split: with width 3, "ab" followed by an emoji (4 units) keeps
        // only "ab".
        utf8 = appendText(out, QStringView(s).left(s.size() > f.width ? f.width - (s.at(f.width - 1).isHighSurrogate() ? 1 : 0) : s.size()));
        return true;
    }
    case FieldType::Other:
        // Other fields are stored without truncation.
        utf8 = appendText(out, v.toString());
        return true;
    }
    return false;
}

void PacketTable::setCell(int row, int col, const char *data, qint64 size, bool null, bool utf8)
{
    RowRef ref = m_rows[size_t(row)];
    Chunk *chunk = &m_chunks[ref.chunk];
    char *base = chunk->data.get() + ref.offset;
    char *cs = base;
    for (int i = 0; i < col; ++i)
        cs = const_cast<char *>(skipCell(cs));
    // cs..ce is the target cell and re is the row's end, so cells after col are shifted or copied
    // as one block.
    char *ce = const_cast<char *>(skipCell(cs));
    char *re = ce;
    for (int i = col + 1; i < int(m_fields.size()); ++i)
        re = const_cast<char *>(skipCell(re));

    const quint64 tag = null ? 0 : cellTag(size, utf8);
    const quint64 oldCell = quint64(ce - cs);
    const quint64 newCell = quint64(varintSize(tag)) + (null ? 0 : quint64(size));
    const quint64 rowLen = quint64(re - base);
    const quint64 newRowLen = rowLen - oldCell + newCell;
    // The row is the last thing written in its chunk, so it can grow into the chunk's free space.
    const bool atTail = chunk->used == ref.offset + rowLen;

    // Rewrites in place when the cell does not grow, or when the row sits at the chunk tail and
    // the larger row still fits. The memmove runs before the new cell is written because the
    // following cells may overlap the new cell's bytes.
    if (newCell <= oldCell || (atTail && ref.offset + newRowLen <= chunk->size)) {
        std::memmove(cs + newCell, ce, size_t(re - ce));
        char *w = putVarint(cs, tag);
        if (!null)
            std::memcpy(w, data, size_t(size));
        if (atTail)
            chunk->used = ref.offset + newRowLen;
        else
            m_garbage += oldCell - newCell;
        return;
    }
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
    // The whole old row becomes garbage once m_rows points at the copy.
    m_garbage += rowLen;
    compactIfWasteful();
}

void PacketTable::compactIfWasteful()
{
    quint64 used = 0;
    // Compacts only when at least 16 MiB is garbage and garbage is at least half the used bytes.
    // With 40 MiB used, 20 MiB of garbage triggers it and 19 MiB does not.
    if (m_garbage < 4 * kLastChunk)
        return;
    for (const Chunk &c : m_chunks)
        used += c.used;
    if (m_garbage * 2 < used)
        return;
    std::vector<Chunk> old;
    // The old chunks stay alive in old until the function returns, so every source row can be read
    // while copying; rows are repacked in row order.
    old.swap(m_chunks);
    m_garbage = 0;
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
    // Encoding into the reused m_scratch happens before the row is touched, so a ConversionError
    // leaves the cell unchanged.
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
    if (isNull(row, col))
        return QVariant();
    const Cell c = cell(row, col);
    switch (m_fields[col].type) {
    case FieldType::Integer: {
        int n = 0;
        // A stored value that does not parse as its field's type is returned as decoded text
        // instead of failing.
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
    // A null cell reads as an empty string here, whereas value returns an invalid QVariant.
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
    Key key;
    // For an Integer column, text that parses as an int is canonicalised the same way encode
    // stores it. Any other text is compared as encoded text bytes.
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
    // Null and empty cells both have length 0, so searching for "" matches either. Otherwise both
    // the bytes and the UTF-8 flag must agree.
    return n == qint64(key.bytes.size()) && (n == 0 || (c.utf8 == key.utf8 && std::memcmp(c.data, key.bytes.data(), size_t(n)) == 0));
}

int PacketTable::locate(const QString &field, const QString &value) const
{
    const int col = checkedField(field);
    const Key key = searchKey(col, value);
    // A linear scan that returns the first matching row, or -1.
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
    // Counts the row index capacity and each chunk's size, whether used or not; padding, fields
    // and params are not counted.
    qint64 bytes = qint64(m_rows.capacity() * sizeof(RowRef));
    for (const Chunk &c : m_chunks)
        bytes += qint64(c.size);
    return bytes;
}

} // namespace xrbqj
