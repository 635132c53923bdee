/*
 * Keeps a run's log rows and carries them to and from a semicolon-separated CSV. writeCsv writes
 * the captions plus a Situação column as the header, quotes only the fields that need it and
 * replaces the target only on commit. readCsv parses records with csvRecord, checks the header
 * against the captions and rebuilds each row by column position. isLogCsv runs the same header
 * test on the file's first 4096 bytes.
 */
#include "generator/errorlog.h"

#include "core/errors.h"

#include <QFile>
#include <QSaveFile>
#include <QVariant>

namespace xrbqj::generator {

const QStringList &ErrorLog::fieldNames()
{
    // fieldNames, captions and values() share one order, and readCsv reads columns 0 to 6 by that
    // position, so a change to one list must be matched in the others and in writeCsv.
    static const QStringList names{QStringLiteral("TIPOARQUIVO"), QStringLiteral("ARQUIVO"), QStringLiteral("REGISTRO"),
                                   QStringLiteral("DESCRICAO"),   QStringLiteral("RESOLVER"), QStringLiteral("DATA"),
                                   QStringLiteral("HORA")};
    return names;
}

const QStringList &ErrorLog::captions()
{
    static const QStringList captions{QStringLiteral("Tipo de Arquivo"),   QStringLiteral("Arquivo"),
                                      QStringLiteral("N.º Registros"),     QStringLiteral("Descrição do Erro"),
                                      QStringLiteral("Como Resolver"),     QStringLiteral("Data de Geração"),
                                      QStringLiteral("Hora")};
    return captions;
}

QVariantList ErrorLog::values(const LogRow &row)
{
    return {row.tipoArquivo, row.arquivo, row.registro, row.descricao, row.resolver, row.data, row.hora};
}

QList<QVariantList> ErrorLog::valueRows() const
{
    QList<QVariantList> out;
    out.reserve(m_rows.size());
    for (const LogRow &row : m_rows)
        out << values(row);
    return out;
}

namespace {
// A field holding the separator, a quote or a line break is wrapped in quotes with each inner
// quote doubled, so a"b;c becomes "a""b;c"; any other text goes out unchanged.
QString csvField(QString text)
{
    if (text.contains(QLatin1Char(';')) || text.contains(QLatin1Char('"')) || text.contains(QLatin1Char('\n'))
        || text.contains(QLatin1Char('\r'))) {
        text.replace(QLatin1Char('"'), QLatin1String("\"\""));
        return QLatin1Char('"') + text + QLatin1Char('"');
    }
    return text;
}
} // namespace

void ErrorLog::writeCsv(const QString &path) const
{
    // QSaveFile replaces the file at path only on commit, so a failed write leaves an earlier log
    // there as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw Error(QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(path, file.errorString()));
    QString text;
    // Situação follows the captions; isHeader compares only the leading captions, so readCsv
    // accepts this header and one without that column.
    text += captions().join(QLatin1Char(';')) + QLatin1Char(';') + kCsvSituacao + QStringLiteral("\r\n");
    for (const LogRow &r : m_rows) {
        // The record number, date and time skip csvField because their formats never hold a
        // separator, quote or line break.
        const QStringList fields{csvField(r.tipoArquivo),
                                 csvField(r.arquivo),
                                 QString::number(r.registro),
                                 csvField(r.descricao),
                                 csvField(r.resolver),
                                 r.data.toString(QStringLiteral("dd/MM/yyyy")),
                                 r.hora.toString(QStringLiteral("HH:mm:ss")),
                                 r.notice ? kCsvIndicativo : kCsvErro};
        text += fields.join(QLatin1Char(';')) + QStringLiteral("\r\n");
    }
    file.write("\xEF\xBB\xBF");
    file.write(text.toUtf8());
    if (!file.commit())
        throw Error(QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(path, file.errorString()));
}

namespace {

// The fields of one CSV record starting at pos (quoted fields may hold line
// breaks); pos moves past the record's line end.
QStringList csvRecord(const QString &text, qsizetype &pos)
{
    // Walks one character at a time: inside quotes a doubled quote adds one quote and a single one
    // ends quoting; outside, a quote starts quoting, ';' closes a field, and CR, LF or CRLF ends
    // the record. For a;"b;c" followed by CRLF the fields are a and b;c.
    QStringList fields;
    QString field;
    bool quoted = false;
    while (pos < text.size()) {
        const QChar c = text.at(pos++);
        if (quoted) {
            if (c == QLatin1Char('"')) {
                if (pos < text.size() && text.at(pos) == QLatin1Char('"')) {
                    field += c;
                    ++pos;
                } else {
                    quoted = false;
                }
            } else {
                field += c;
            }
        } else if (c == QLatin1Char('"')) {
            quoted = true;
        } else if (c == QLatin1Char(';')) {
            fields << field;
            field.clear();
        } else if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            if (c == QLatin1Char('\r') && pos < text.size() && text.at(pos) == QLatin1Char('\n'))
                ++pos;
            break;
        } else {
            field += c;
        }
    }
    // The field in progress is always added, so a blank line gives one empty field, which readCsv
    // skips as too short.
    fields << field;
    return fields;
}

QString readText(const QString &path, qint64 limit = -1)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw Error(QStringLiteral("Não foi possível ler o arquivo %1: %2").arg(path, file.errorString()));
    // With a limit only the first bytes are read, enough for the header test without reading a
    // large file whole.
    QByteArray bytes = limit < 0 ? file.readAll() : file.read(limit);
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);
    return QString::fromUtf8(bytes);
}

bool isHeader(const QStringList &fields)
{
    return fields.size() >= ErrorLog::captions().size() && fields.mid(0, ErrorLog::captions().size()) == ErrorLog::captions();
}

} // namespace

bool ErrorLog::isLogCsv(const QString &path)
{
    // A file that cannot be opened is not a log, so its Error turns into false.
    try {
        const QString text = readText(path, 4096);
        qsizetype pos = 0;
        return isHeader(csvRecord(text, pos));
    } catch (const Error &) {
        return false;
    }
}

ErrorLog ErrorLog::readCsv(const QString &path)
{
    const QString text = readText(path);
    qsizetype pos = 0;
    const QStringList header = csvRecord(text, pos);
    if (!isHeader(header))
        throw Error(QStringLiteral("O arquivo %1 não é um log de geração.").arg(path));
    // Found by name; -1 when the header lacks the column, which sends every row to the description
    // test below.
    const int situacao = int(header.indexOf(kCsvSituacao));
    ErrorLog log;
    while (pos < text.size()) {
        const QStringList f = csvRecord(text, pos);
        if (f.size() < captions().size())
            continue; // a blank line
        LogRow r;
        r.tipoArquivo = f.at(0);
        r.arquivo = f.at(1);
        // toInt gives 0 for a non-number, and a date or time in another format parses as invalid;
        // neither stops the read.
        r.registro = f.at(2).toInt();
        r.descricao = f.at(3);
        r.resolver = f.at(4);
        r.data = QDate::fromString(f.at(5), QStringLiteral("dd/MM/yyyy"));
        r.hora = QTime::fromString(f.at(6), QStringLiteral("HH:mm:ss"));
        // A row whose Situação reads Indicativo is a notice; when the column is absent or the row
        // ends before it, a description starting "Indicativo:" makes it one.
        r.notice = situacao >= 0 && situacao < f.size() ? f.at(situacao) == kCsvIndicativo
                                                         : r.descricao.startsWith(QStringLiteral("Indicativo:"));
        log.append(r);
    }
    return log;
}

} // namespace xrbqj::generator
