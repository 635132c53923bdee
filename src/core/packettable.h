#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <string>
#include <vector>

namespace xrbqj {

// Field kinds of a data packet. Other covers every type that is only read
// (dates, booleans, fixed, wide strings...): its values are kept as text and
// rawType keeps the file's fieldtype.
enum class FieldType { String, Integer, Float, Other };

struct PacketField
{
    QString name;
    FieldType type = FieldType::String;
    int width = 20;  // String: maximum characters; Other: WIDTH of the file, 0 if none
    QString rawType; // Other only
};

// Declarations of layout fields: str("BCO_Codigo", 3), i4("ANO"), r8("VALOR").
PacketField str(const QString &name, int width = 20);
PacketField i4(const QString &name);
PacketField r8(const QString &name);

// An in-memory table with ordered fields: a layout table, a reference file,
// the settings file. Rows are packed in large blocks (the text of each cell in
// cp1252 when it fits, else UTF-8), so a million rows cost little more than
// their text.
//
// Values: a null QVariant is "no value" (no attribute in the file). String
// fields cut text to their width; Integer fields take 32-bit integers (or
// their decimal text) and Float fields doubles, else ConversionError.
// Out-of-range rows and unknown field names throw Error.
class PacketTable
{
public:
    PacketTable() = default;
    explicit PacketTable(QList<PacketField> fields); // throws Error for invalid or repeated names
    PacketTable(const PacketTable &other);
    PacketTable &operator=(const PacketTable &other);
    PacketTable(PacketTable &&other) noexcept = default;
    PacketTable &operator=(PacketTable &&other) noexcept = default;
    ~PacketTable();

    const QList<PacketField> &fields() const { return m_fields; }
    int fieldIndex(const QString &name) const; // case-insensitive; -1 when absent
    int rowCount() const { return int(m_rows.size()); }

    void clear();   // keep the fields, drop the rows
    int appendRow(); // returns the new row index; all values null
    int appendRow(const QList<QVariant> &values); // values in field order; missing ones stay null

    void setValue(int row, int col, const QVariant &v);
    void setValue(int row, const QString &field, const QVariant &v);
    QVariant value(int row, int col) const;
    QVariant value(int row, const QString &field) const;
    bool isNull(int row, int col) const;
    QString text(int row, int col) const; // "" for null
    QString text(int row, const QString &field) const;

    int locate(const QString &field, const QString &value) const; // first row whose text equals value, -1 if none
    QList<int> rowsWhere(const QString &field, const QString &value) const;
    QStringList column(const QString &field) const;

    // Bytes held for the rows (for measurements).
    qint64 memoryUsage() const;

    QList<QPair<QString, QString>> params; // PARAMS attributes (read and written)

private:
    // The writer and the reader work on the packed rows directly (packetcells_p.h).
    friend class PacketIO;

    struct RowRef
    {
        quint32 chunk;
        quint32 offset;
    };
    struct FreeBlock
    {
        void operator()(char *p) const;
    };
    struct Chunk
    {
        std::unique_ptr<char, FreeBlock> data;
        quint64 size = 0; // usable bytes (the block has a little padding beyond)
        quint64 used = 0;
    };
    static Chunk newChunk(quint64 size);
    struct Cell
    {
        const char *data = nullptr;
        qint64 size = 0;
        bool null = true;
        bool utf8 = false; // else cp1252
    };
    struct Key
    {
        std::string bytes;
        bool utf8 = false;
    };

    int checkedField(const QString &name) const;
    void checkRow(int row) const;
    const char *rowData(int row) const
    {
        const RowRef r = m_rows[size_t(row)];
        return m_chunks[r.chunk].data.get() + r.offset;
    }
    Cell cell(int row, int col) const;
    char *allocRow(quint64 bytes, RowRef &ref);
    void setCell(int row, int col, const char *data, qint64 size, bool null, bool utf8);
    int appendCells(const Cell *cells, int count);
    char *tail(quint64 room, char *&limit);
    void commitTail(char *end);
    bool encode(int col, const QVariant &v, std::string &out, bool &utf8) const; // false = null
    void compactIfWasteful();
    bool matches(int row, int col, const Key &key) const;
    Key searchKey(int col, const QString &value) const;

    QList<PacketField> m_fields;
    std::vector<RowRef> m_rows;
    std::vector<Chunk> m_chunks;
    quint64 m_garbage = 0;
    std::string m_scratch;
};

} // namespace xrbqj
