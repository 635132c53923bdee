#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <vector>

class QSqlQuery;

namespace xrbqj::generator {

// The rows of a layout's source query, held compactly: one flat vector of
// values, row after row. Column names are matched without regard to case.
class SourceTable
{
public:
    void reset(const QStringList &columns = {});
    const QStringList &columns() const { return m_columns; }
    int columnCount() const { return int(m_columns.size()); }
    int rowCount() const { return m_columnCount ? int(m_values.size() / m_columnCount) : 0; }
    int columnIndex(const QString &name) const; // -1 when absent

    const QVariant &value(int row, int column) const
    {
        m_lastRead = column;
        return m_values[size_t(row) * m_columnCount + column];
    }
    QVariant value(int row, const QString &column) const;
    // The column of the value read last (empty before any): where a value
    // that cannot be written came from.
    QString lastReadColumn() const { return m_lastRead >= 0 && m_lastRead < columnCount() ? m_columns.at(m_lastRead) : QString(); }

    // Reads every row of an executed query; with filterColumn >= 0 keeps only
    // the rows whose value there reads as filterValue (the entity filter).
    void fetch(QSqlQuery &query, int filterColumn = -1, const QString &filterValue = {});
    void appendRow(const QVariantList &values); // tests and custom exporters

private:
    QStringList m_columns;
    QHash<QString, int> m_index;
    std::vector<QVariant> m_values;
    size_t m_columnCount = 0;
    mutable int m_lastRead = -1;
};

} // namespace xrbqj::generator
