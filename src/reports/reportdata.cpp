/*
 * Implements name-based lookup over any row source, the in-memory table used for headers, logs and
 * copied query results, and the name-to-source map that one printing reads. Matching ignores case
 * throughout: fieldIndex compares names without case, and ReportData stores and looks up source
 * names in upper case.
 */
#include "reports/reportdata.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace xrbqj {

int ReportDataSource::fieldIndex(const QString &name) const
{
    // A linear scan where the first match wins when names repeat; -1 means the source has no such
    // field.
    const QStringList fs = fields();
    for (int i = 0; i < fs.size(); ++i)
        if (fs.at(i).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QVariant ReportDataSource::value(int row, const QString &name) const
{
    const int c = fieldIndex(name);
    // An unknown field or an out-of-range row yields an invalid QVariant, which prints as empty.
    if (c < 0 || row < 0 || row >= rowCount())
        return QVariant();
    return value(row, c);
}

QVariant MemoryTable::value(int row, int column) const
{
    if (row < 0 || row >= m_rows.size())
        return QVariant();
    const QVariantList &r = m_rows.at(row);
    // A row may be shorter than the field list, because appendRow does not pad it; missing cells
    // read as invalid.
    return column >= 0 && column < r.size() ? r.at(column) : QVariant();
}

void MemoryTable::addField(const QString &name)
{
    m_fields << name;
}

int MemoryTable::appendRow(const QVariantList &values)
{
    m_rows.append(values);
    // Returns the new row's index, for example 0 for the first row.
    return int(m_rows.size()) - 1;
}

void MemoryTable::setValue(int row, const QString &field, const QVariant &value)
{
    // row must already exist. A missing field is appended at the end, and the row is padded with
    // invalid values up to that column.
    int c = fieldIndex(field);
    if (c < 0) {
        addField(field);
        c = int(m_fields.size()) - 1;
    }
    QVariantList &r = m_rows[row];
    while (r.size() <= c)
        r.append(QVariant());
    r[c] = value;
}

std::shared_ptr<MemoryTable> MemoryTable::fromQuery(QSqlQuery &query)
{
    auto out = std::make_shared<MemoryTable>();
    const QSqlRecord rec = query.record();
    // Field names come from the query's record, so they are the driver's column names.
    for (int i = 0; i < rec.count(); ++i)
        out->addField(rec.fieldName(i));
    while (query.next()) {
        QVariantList row;
        row.reserve(rec.count());
        for (int i = 0; i < rec.count(); ++i)
            row << query.value(i);
        out->appendRow(row);
    }
    return out;
}

std::shared_ptr<MemoryTable> MemoryTable::singleRow(const QVariantMap &values)
{
    auto out = std::make_shared<MemoryTable>();
    const int row = out->appendRow();
    // QVariantMap iterates its keys in sorted order, so the fields come out alphabetically, one
    // per key.
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        out->setValue(row, it.key(), it.value());
    return out;
}

void ReportData::setSource(const QString &name, std::shared_ptr<const ReportDataSource> source)
{
    // Upper-casing the key makes source names case-insensitive; setting the same name again
    // replaces the earlier source.
    sources.insert(name.toUpper(), std::move(source));
}

const ReportDataSource *ReportData::source(const QString &name) const
{
    const auto it = sources.constFind(name.toUpper());
    // Returns nullptr when no source has that name, so callers must check before reading.
    return it == sources.cend() ? nullptr : it->get();
}

} // namespace xrbqj
