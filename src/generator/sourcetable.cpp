/*
 * Holds the rows of a query in one flat vector, where a value sits at row times column count plus
 * column, with an index over the column names that ignores case. reset must run before fetch or
 * appendRow, since both append whole rows using the column count it sets. value remembers the last
 * column read, so lastReadColumn can name where a bad value came from.
 */
#include "generator/sourcetable.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace xrbqj::generator {

void SourceTable::reset(const QStringList &columns)
{
    m_columns = columns;
    m_index.clear();
    for (int i = 0; i < columns.size(); ++i) {
        const QString key = columns.at(i).toUpper();
        // When names repeat, the first column with that name wins.
        if (!m_index.contains(key))
            m_index.insert(key, i);
    }
    m_values.clear();
    // Releases the memory of the previous rows, not only their count.
    m_values.shrink_to_fit();
    m_columnCount = size_t(columns.size());
    m_lastRead = -1;
}

int SourceTable::columnIndex(const QString &name) const
{
    return m_index.value(name.toUpper(), -1);
}

QVariant SourceTable::value(int row, const QString &column) const
{
    const int c = columnIndex(column);
    return c < 0 ? QVariant() : value(row, c);
}

void SourceTable::fetch(QSqlQuery &query, int filterColumn, const QString &filterValue)
{
    const int n = int(m_columnCount);
    bool numericFilter = false;
    // A filter that reads as a whole number compares by number against integer columns, so "7"
    // matches 7 whatever the integer type. Other keys compare as text, where "07" does not equal
    // "7".
    const qlonglong filterNumber = filterValue.toLongLong(&numericFilter);
    while (query.next()) {
        if (filterColumn >= 0) {
            const QVariant key = query.value(filterColumn);
            bool keep;
            if (numericFilter && (key.typeId() == QMetaType::Int || key.typeId() == QMetaType::LongLong
                                  || key.typeId() == QMetaType::Short))
                keep = key.toLongLong() == filterNumber;
            else
                keep = key.toString() == filterValue;
            if (!keep)
                continue;
        }
        // Only the first columnCount values of each query row are stored, whatever the query
        // returns.
        for (int i = 0; i < n; ++i)
            m_values.push_back(query.value(i));
    }
}

void SourceTable::appendRow(const QVariantList &values)
{
    // Missing values are filled with null QVariants and extra ones are ignored, so every row keeps
    // the table's width.
    for (size_t i = 0; i < m_columnCount; ++i)
        m_values.push_back(i < size_t(values.size()) ? values.at(int(i)) : QVariant());
}

} // namespace xrbqj::generator
