#pragma once

#include <QDate>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>

class QSqlQuery;

namespace xrbqj {

// Rows a report reads. Field names are matched without regard to case, as the
// database reports them in capitals; a field a source lacks prints empty.
class ReportDataSource
{
public:
    virtual ~ReportDataSource() = default;
    virtual QStringList fields() const = 0;
    virtual int rowCount() const = 0;
    virtual QVariant value(int row, int column) const = 0;

    int fieldIndex(const QString &name) const;
    QVariant value(int row, const QString &name) const;
};

// In-memory rows: the one-row header and signature sources, the error log,
// test data, and the copy of a query result.
class MemoryTable final : public ReportDataSource
{
public:
    MemoryTable() = default;
    explicit MemoryTable(const QStringList &fields) : m_fields(fields) {}

    QStringList fields() const override { return m_fields; }
    int rowCount() const override { return int(m_rows.size()); }
    QVariant value(int row, int column) const override;
    using ReportDataSource::value;

    void addField(const QString &name);
    int appendRow(const QVariantList &values = {});
    void setValue(int row, const QString &field, const QVariant &value); // adds the field when missing
    void clearRows() { m_rows.clear(); }

    // Reads every row of an executed, positioned-before-first query.
    static std::shared_ptr<MemoryTable> fromQuery(QSqlQuery &query);
    // One row from name/value pairs (the "Cabecalho" and "Assinatura" rows).
    static std::shared_ptr<MemoryTable> singleRow(const QVariantMap &values);
    // Any table with fields(), rowCount() and value(row, column): the data
    // packets of the generator among them.
    template<class Table, class NameOf>
    static std::shared_ptr<MemoryTable> copyOf(const Table &table, NameOf fieldName);

private:
    QStringList m_fields;
    QList<QVariantList> m_rows;
};

template<class Table, class NameOf>
std::shared_ptr<MemoryTable> MemoryTable::copyOf(const Table &table, NameOf fieldName)
{
    auto out = std::make_shared<MemoryTable>();
    const auto fs = table.fields();
    for (const auto &f : fs)
        out->addField(fieldName(f));
    for (int r = 0; r < int(table.rowCount()); ++r) {
        QVariantList row;
        for (int c = 0; c < int(fs.size()); ++c)
            row << table.value(r, c);
        out->appendRow(row);
    }
    return out;
}

// Everything one printing reads: the named sources, the main one among them,
// and the parameter values ({NAME} in texts) that override the template's.
struct ReportData
{
    QMap<QString, std::shared_ptr<const ReportDataSource>> sources; // keys upper case
    QMap<QString, QString> params;
    // The date the document bears ({date} and the "date" system value, the
    // date above the signatures); the print date when not set. The time and
    // the "Impresso em" date-time stay those of the print.
    QDate documentDate;

    void setSource(const QString &name, std::shared_ptr<const ReportDataSource> source);
    const ReportDataSource *source(const QString &name) const;
};

} // namespace xrbqj
