#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTime>

namespace xrbqj::generator {

// One row of the run's error log.
struct LogRow
{
    QString tipoArquivo; // the kind ("MENSAL")
    QString arquivo;     // the layout's log name ("LOA", "Agencia")
    int registro = 0;    // record number of the source row (1-based)
    QString descricao;   // the problem
    QString resolver;    // where to fix it
    QDate data;
    QTime hora;
};

class ErrorLog
{
public:
    // Field names, in order, and the captions the log grid and the CSV use.
    static const QStringList &fieldNames();
    static const QStringList &captions();

    void clear() { m_rows.clear(); }
    void append(const LogRow &row) { m_rows.append(row); }
    int size() const { return int(m_rows.size()); }
    bool isEmpty() const { return m_rows.isEmpty(); }
    const LogRow &at(int i) const { return m_rows.at(i); }
    const QList<LogRow> &rows() const { return m_rows; }

    // Values in field order (DATA a QDate, HORA a QTime).
    static QVariantList values(const LogRow &row);
    // Every row's values, in field order (the printed log reads them).
    QList<QVariantList> valueRows() const;

    // Semicolon-separated, UTF-8 with a byte-order mark, so spreadsheet programs
    // in Portuguese open it as it is. Throws Error naming the file.
    void writeCsv(const QString &path) const;

private:
    QList<LogRow> m_rows;
};

} // namespace xrbqj::generator
