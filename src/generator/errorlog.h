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
    bool notice = false; // "Indicativo": shown in the log, not an error of the file
};

// The last column of the log as CSV and its two values.
inline const QString kCsvSituacao = QStringLiteral("Situação");
inline const QString kCsvErro = QStringLiteral("Erro");
inline const QString kCsvIndicativo = QStringLiteral("Indicativo");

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
    // in Portuguese open it as it is: the captions' columns and a last one,
    // "Situação", saying "Erro" or "Indicativo" (so a reader of the file can
    // tell the errors from the notices). Throws Error naming the file.
    void writeCsv(const QString &path) const;
    // A log written by writeCsv. A file without the "Situação" column (an
    // older one) takes a row for a notice when its description begins with
    // "Indicativo:". Throws Error when the file cannot be read or is not a
    // generation log.
    static ErrorLog readCsv(const QString &path);
    // Whether a file begins as a generation log written by writeCsv.
    static bool isLogCsv(const QString &path);

private:
    QList<LogRow> m_rows;
};

} // namespace xrbqj::generator
