/*
 * Checks delivery files against the layouts and against the form the importer expects.
 * checkLayoutFile scans a file's raw bytes for encoding and header problems, parses it, compares
 * its fields position by position with the layout's, and checks the values only when the fields
 * match. checkDelivery runs this over the files a kind's layout order expects, classifies absent
 * and unexpected files, and attaches a summary of the newest fitting error log found by
 * findGenerationLog. Problems are capped per file through Problems, with the surplus only counted.
 * The report and summary functions turn the results into text lines.
 */
#include "generator/validation.h"

#include "core/datapacket.h"
#include "core/errors.h"
#include "generator/deliveries.h"
#include "generator/layout.h"
#include "generator/layoutregistry.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QStringDecoder>

#include <algorithm>

namespace xrbqj::generator {

using namespace Qt::Literals::StringLiterals;

namespace {

// The exact first line every file must have, compared byte for byte.
const QByteArray kHeader = QByteArrayLiteral("<?xml version=\"1.0\" standalone=\"yes\"?>");
// The root element that must begin the text after the first line.
const QByteArray kRoot = QByteArrayLiteral("<DATAPACKET Version=\"2.0\">");

// A string field X of width 20 prints as "X string(20)".
QString fieldText(const PacketField &f)
{
    return f.name + u' ' + fieldTypeText(f);
}

// Name, compared with case, and type must match; width matters only for strings, so numeric fields
// of any width match.
bool sameField(const PacketField &a, const PacketField &b)
{
    if (a.name != b.name || a.type != b.type)
        return false;
    return a.type != FieldType::String || a.width == b.width;
}

// Collects the problems of one file, listing at most `limit` of them.
struct Problems
{
    // The check being built; problems go straight into it.
    FileCheck &check;
    int limit;
    // With limit 3, the first three problems are kept and each later one only raises
    // omittedProblems, so a report can print "... e mais N".
    void add(const QString &text)
    {
        if (check.problems.size() < limit)
            check.problems << text;
        else
            ++check.omittedProblems;
    }
};

// Bytes that cp1252 leaves undefined: the importer cannot read them as text.
bool undefinedInCp1252(uchar c)
{
    return c == 0x81 || c == 0x8D || c == 0x8F || c == 0x90 || c == 0x9D;
}

// A file of valid UTF-8 with multi-byte sequences was written in UTF-8, not in
// the single-byte code page (Portuguese text in cp1252 is almost never valid
// UTF-8: "ção" is E7 E3 6F).
bool looksUtf8(const QByteArray &bytes)
{
    // A file with no byte at or above 0x80 reads the same in both encodings, so it is never
    // flagged.
    bool multiByte = false;
    for (char c : bytes)
        if (uchar(c) >= 0x80) {
            multiByte = true;
            break;
        }
    if (!multiByte)
        return false;
    // Decodes the whole buffer without state; any invalid sequence sets hasError, so only a file
    // that is entirely valid counts as UTF-8.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = decoder.decode(bytes); // decoding happens on conversion
    Q_UNUSED(text);
    return !decoder.hasError();
}

void checkBytes(const QByteArray &bytes, Problems &out)
{
    // The first line runs up to the first newline, and a trailing carriage return is dropped, so
    // either line ending passes.
    const int lineEnd = bytes.indexOf('\n');
    QByteArray first = lineEnd < 0 ? bytes : bytes.left(lineEnd);
    if (first.endsWith('\r'))
        first.chop(1);
    if (bytes.startsWith("\xEF\xBB\xBF"))
        out.add(u"o arquivo começa com a marca de UTF-8 (BOM); o importador espera texto cp1252 sem marca"_s);
    // The root is checked only when the header line is right. With no newline at all, mid(0) is
    // the whole file, so the root check fails.
    if (first != kHeader)
        out.add(u"a primeira linha deve ser exatamente %1"_s.arg(QString::fromLatin1(kHeader)));
    else if (!bytes.mid(lineEnd + 1).startsWith(kRoot))
        out.add(u"o elemento raiz deve ser %1"_s.arg(QString::fromLatin1(kRoot)));
    if (bytes.contains("RowState="))
        out.add(u"o arquivo traz o registro de alterações (RowState); o importador espera os dados consolidados"_s);
    // Only the first undefined byte is reported, with its hex value and 1-based position; the
    // eleventh byte gives "posição 11".
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (undefinedInCp1252(uchar(bytes[i]))) {
            out.add(u"byte 0x%1 na posição %2 não é um caractere cp1252"_s
                        .arg(uchar(bytes[i]), 2, 16, QLatin1Char('0'))
                        .arg(i + 1));
            break;
        }
    }
    if (looksUtf8(bytes))
        out.add(u"o texto está em UTF-8; o importador lê o código de página cp1252"_s);
}

const QRegularExpression &dateForm()
{
    // Compiled once and shared by every call.
    static const QRegularExpression re(u"^(\\d{2})/(\\d{2})/(\\d{4})$"_s);
    return re;
}

bool isDate(const QString &text)
{
    const QRegularExpressionMatch m = dateForm().match(text);
    if (!m.hasMatch())
        return false;
    if (text == u"00/00/0000"_s) // an empty date, as the formatter writes it
        return true;
    // The form alone is not enough: "31/02/2024" fits the pattern but is not a real day, so QDate
    // rejects it.
    return QDate(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt()).isValid();
}

bool isAmount(const QString &text, int size)
{
    // Plain decimals with an optional minus: two decimals normally, as in "-12.50", and one when
    // the layout size is 1, as in "2.0". Thousands separators and exponents are not accepted.
    static const QRegularExpression two(u"^-?\\d+\\.\\d{2}$"_s);
    static const QRegularExpression one(u"^-?\\d+\\.\\d$"_s);
    return (size == 1 ? one : two).match(text).hasMatch();
}

// An amount written into a field too narrow for any amount keeps the field's
// first characters (a one-character result code "2.0" is stored as "2").
bool isCutAmount(const QString &text, int width, int size)
{
    static const QRegularExpression start(u"^-?\\d+(\\.\\d*)?$"_s);
    // Accepted only when the field is narrower than size plus three and the text fills it exactly:
    // with width 1 and size 1, "2" passes, but "2" in a field of width 10 does not.
    return width < size + 3 && text.size() == width && start.match(text).hasMatch();
}

void checkValues(const PacketTable &table, const LayoutSpec &spec, Problems &out)
{
    const QList<PacketField> &fields = table.fields();
    for (int r = 0; r < table.rowCount(); ++r) {
        for (int c = 0; c < fields.size(); ++c) {
            // Null values are never checked.
            if (table.isNull(r, c))
                continue;
            const PacketField &f = fields[c];
            const QString value = table.text(r, c);
            const QString where = u"registro %1, campo %2: "_s.arg(r + 1).arg(f.name);
            // An overlong string is reported on its own, and its layout kind is not checked as
            // well.
            if (f.type == FieldType::String && value.size() > f.width) {
                out.add(where + u"valor com %1 caracteres; o campo aceita %2"_s.arg(value.size()).arg(f.width));
                continue;
            }
            // Layout fields are taken at the packet's positions, which line up because checkValues
            // runs only when every field matched in place.
            const LayoutField &lf = spec.fields[c];
            // Kind "D" must be a date and kind "V" an amount or a cut amount; other kinds are not
            // checked here.
            if (lf.kind == u"D"_s && !isDate(value))
                out.add(where + u"data \"%1\" inválida (esperado dd/mm/aaaa)"_s.arg(value));
            else if (lf.kind == u"V"_s && !isAmount(value, lf.size) && !isCutAmount(value, f.width, lf.size))
                out.add(where + u"valor \"%1\" fora da forma %2"_s.arg(value, lf.size == 1 ? u"0.0"_s : u"0.00"_s));
        }
    }
}

} // namespace

// The packet type of a field as text; Other keeps the type exactly as it was read.
QString fieldTypeText(const PacketField &f)
{
    switch (f.type) {
    case FieldType::String: return u"string(%1)"_s.arg(f.width);
    case FieldType::Integer: return u"i4"_s;
    case FieldType::Float: return u"r8"_s;
    case FieldType::Other: return f.rawType;
    }
    return {};
}

FileCheck checkLayoutFile(const QString &path, const QString &exporter, int maxProblemsPerFile)
{
    FileCheck check;
    check.fileName = QFileInfo(path).fileName();
    check.exporter = exporter;
    Problems out{check, maxProblemsPerFile};

    // Without a layout spec nothing can be compared, so the file is not opened.
    const std::shared_ptr<const LayoutSpec> spec = findLayout(exporter);
    if (!spec) {
        check.status = FileCheck::Status::NotImplemented;
        out.add(u"layout %1 não implementado nesta versão: o arquivo não pode ser conferido"_s.arg(exporter));
        return check;
    }

    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        check.status = FileCheck::Status::Unreadable;
        out.add(u"não foi possível ler o arquivo (%1)"_s.arg(file.errorString()));
        return check;
    }
    const QByteArray bytes = file.readAll();
    // Byte problems are reported but do not stop parsing.
    checkBytes(bytes, out);

    PacketTable table;
    try {
        // A parse error marks the file unreadable and ends the check with the parser's message.
        table = parsePacket(bytes, path);
    } catch (const Error &e) {
        check.status = FileCheck::Status::Unreadable;
        out.add(e.message());
        return check;
    }
    check.rows = table.rowCount();

    const QList<PacketField> expected = spec->packetFields();
    const QList<PacketField> &found = table.fields();
    // Different counts alone fail the match. Positions past the shorter list are reported as
    // missing or extra.
    bool fieldsMatch = found.size() == expected.size();
    // With 5 expected and 6 found fields, positions 1 to 5 compare in pairs and position 6 is
    // reported as outside the layout.
    for (int i = 0; i < std::max(found.size(), expected.size()); ++i) {
        if (i >= found.size()) {
            out.add(u"falta o campo %1 (%2)"_s.arg(i + 1).arg(fieldText(expected[i])));
        } else if (i >= expected.size()) {
            out.add(u"campo %1 (%2) não faz parte do layout"_s.arg(i + 1).arg(fieldText(found[i])));
        } else if (!sameField(found[i], expected[i])) {
            fieldsMatch = false;
            out.add(u"campo %1: esperado %2, encontrado %3"_s.arg(i + 1).arg(fieldText(expected[i]), fieldText(found[i])));
        }
    }
    // Values are compared with their fields only when the fields are the layout's.
    if (fieldsMatch)
        checkValues(table, *spec, out);

    // The earlier returns set NotImplemented or Unreadable; from here on, the status depends on
    // the problem list.
    check.status = check.problems.isEmpty() ? FileCheck::Status::Valid : FileCheck::Status::Invalid;
    return check;
}

bool kindOfFolder(const QString &folder, Kind &kind)
{
    // Cleaning drops a trailing separator, so the last path element is the folder's own name. kind
    // is written only when a kind's folder name matches it without regard to case.
    QString name = QFileInfo(QDir::cleanPath(folder)).fileName();
    for (Kind k : allKinds()) {
        if (name.compare(delivery(k).folder, Qt::CaseInsensitive) == 0) {
            kind = k;
            return true;
        }
    }
    return false;
}

// Returns the path itself when it is a delivery folder, or else its kind-named subfolders that
// hold at least one .xml file, in name order. Returns nothing when the path is not a folder.
QStringList deliveryFolders(const QString &path)
{
    const QFileInfo info(path);
    if (!info.isDir())
        return {};
    Kind kind;
    const QDir dir(info.absoluteFilePath());
    QStringList out;
    const auto hasFiles = [](const QDir &d) { return !d.entryList({u"*.xml"_s}, QDir::Files).isEmpty(); };
    // Within an output folder, the kinds' folders the runs wrote files into.
    for (const QString &sub : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name))
        if (kindOfFolder(sub, kind) && hasFiles(QDir(dir.filePath(sub))))
            out << QDir::cleanPath(dir.filePath(sub));
    // A folder named as a kind is the delivery itself, unless it only holds
    // deliveries (an output folder the user called "mensal").
    if (kindOfFolder(path, kind) && (out.isEmpty() || hasFiles(dir)))
        return {QDir::cleanPath(info.absoluteFilePath())};
    return out;
}

DeliveryCheck checkDelivery(const QString &folder, int maxProblemsPerFile)
{
    DeliveryCheck result;
    result.folder = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    // A folder whose name is no kind's is rejected before anything is read.
    if (!kindOfFolder(folder, result.kind))
        throw Error(u"A pasta %1 não é a pasta de uma entrega (CARGA_INICIAL, ORCAMENTO, MENSAL ou TEMPESTIVO)."_s
                        .arg(QDir::toNativeSeparators(result.folder)));
    const Delivery &d = delivery(result.kind);

    // The XML files present, by upper-case name (names are matched without
    // regard to case, as on the machines the files are made for).
    QHash<QString, QString> present;
    const QDir dir(result.folder);
    // Subfolders are skipped; when two names differ only in case, one replaces the other in
    // present.
    for (const QFileInfo &fi : dir.entryInfoList(QDir::Files, QDir::Name))
        if (fi.suffix().compare(u"xml"_s, Qt::CaseInsensitive) == 0)
            present.insert(fi.fileName().toUpper(), fi.fileName());

    QStringList expectedOrder;
    QHash<QString, QString> exporterOf;
    // The kind's layout order gives the expected files; a repeated file keeps the exporter it
    // first appears with.
    for (const QString &exporter : d.order) {
        const QString file = layoutFileName(exporter).toUpper();
        if (exporterOf.contains(file))
            continue; // a layout that runs twice writes one file
        exporterOf.insert(file, exporter);
        expectedOrder << file;
    }

    // Not one file of the delivery: nothing was generated here (or into
    // another folder), which is no delivery to send.
    if (std::none_of(expectedOrder.cbegin(), expectedOrder.cend(), [&present](const QString &f) { return present.contains(f); }))
        throw Error(u"A pasta %1 não contém nenhum arquivo da entrega %2."_s.arg(QDir::toNativeSeparators(result.folder), d.label));

    QList<int> absent;
    for (const QString &file : expectedOrder) {
        const QString exporter = exporterOf.value(file);
        if (present.contains(file)) {
            FileCheck c = checkLayoutFile(dir.filePath(present.value(file)), exporter, maxProblemsPerFile);
            // Only files that parsed count here. One parsed file with 0 rows shows that the run
            // also wrote the layouts without rows.
            if (c.status == FileCheck::Status::Valid || c.status == FileCheck::Status::Invalid)
                result.emptyFilesWritten = result.emptyFilesWritten || c.rows == 0;
            result.files << c;
        } else {
            FileCheck c;
            c.fileName = layoutFileName(exporter);
            c.exporter = exporter;
            // An absent file gets its place in the order now but its status only after all present
            // files are seen, since a later file may still set emptyFilesWritten.
            absent << int(result.files.size());
            result.files << c;
        }
    }
    // A file is left out when its layout has no rows, unless the run wrote the
    // layouts without rows too: then a missing file is a real gap.
    for (int i : absent) {
        FileCheck &c = result.files[i];
        // A layout without a spec is reported as not generated, whatever the other files show.
        if (!findLayout(c.exporter)) {
            c.status = FileCheck::Status::NotImplemented;
            c.problems << u"layout não implementado nesta versão"_s;
        } else if (result.emptyFilesWritten) {
            c.status = FileCheck::Status::Missing;
            c.problems << u"arquivo esperado não encontrado (a entrega foi gerada com os arquivos sem registros)"_s;
        } else {
            c.status = FileCheck::Status::MissingNormal;
        }
    }

    // XML files that no expected layout writes are sorted without regard to case and listed after
    // the expected ones.
    QStringList foreign;
    for (auto it = present.cbegin(); it != present.cend(); ++it)
        if (!exporterOf.contains(it.key()))
            foreign << it.value();
    foreign.sort(Qt::CaseInsensitive);
    for (const QString &name : foreign) {
        FileCheck c;
        c.fileName = name;
        c.status = FileCheck::Status::Foreign;
        c.problems << u"não pertence à entrega %1"_s.arg(d.label);
        result.files << c;
    }
    result.log = findGenerationLog(result.folder, result.kind);
    return result;
}

// Counts only rows of the kind's file type, with notices and errors kept apart. records counts the
// distinct file and record pairs the errors fall on: three errors on record 5 of one file and one
// on record 9 give errors 4 and records 2.
GenerationLog summariseLog(const ErrorLog &log, Kind kind, const QString &path)
{
    GenerationLog out;
    out.found = true;
    out.path = path;
    const QString tipo = delivery(kind).tipoArq;
    QSet<QString> records;
    for (const LogRow &r : log.rows()) {
        if (r.tipoArquivo != tipo)
            continue;
        if (r.notice) {
            ++out.notices;
            continue;
        }
        ++out.errors;
        records.insert(r.arquivo + QChar(0x1f) + QString::number(r.registro));
    }
    out.records = int(records.size());
    return out;
}

GenerationLog findGenerationLog(const QString &deliveryFolder, Kind kind)
{
    const QFileInfo folder(deliveryFolder);
    // The delivery's files as the run left them: a log older than the
    // newest of them belongs to an earlier run.
    QDateTime files;
    // The newest modification time among the delivery's xml files; it stays invalid when there are
    // none.
    for (const QFileInfo &fi : QDir(folder.absoluteFilePath()).entryInfoList(QDir::Files))
        if (fi.suffix().compare(u"xml"_s, Qt::CaseInsensitive) == 0)
            files = qMax(files, fi.lastModified());
    QFileInfo best;
    // Looks in the delivery folder and in its parent, the output folder.
    for (const QString &place : {folder.absoluteFilePath(), folder.absolutePath()}) {
        for (const QFileInfo &fi : QDir(place).entryInfoList({u"*.csv"_s, u"*.CSV"_s}, QDir::Files)) {
            // Logs more than two seconds older than the newest xml file are skipped; with no xml
            // files, every csv file is a candidate.
            if (files.isValid() && fi.lastModified() < files.addSecs(-2))
                continue;
            // The newest candidate that isLogCsv accepts wins; the content check runs only for
            // files newer than the current best.
            if ((!best.exists() || fi.lastModified() > best.lastModified()) && ErrorLog::isLogCsv(fi.absoluteFilePath()))
                best = fi;
        }
    }
    if (!best.exists())
        return {};
    // A log that cannot be read gives the same result as no log.
    try {
        return summariseLog(ErrorLog::readCsv(best.absoluteFilePath()), kind, best.absoluteFilePath());
    } catch (const Error &) {
        return {};
    }
}

QString GenerationLog::line() const
{
    // Empty when no log was found, so reportLines adds no line.
    if (!found)
        return {};
    const QString where = path.isEmpty() ? u"o log de erros da geração"_s : u"o log "_s + QDir::toNativeSeparators(path);
    if (errors == 0)
        return u"A geração não registrou erros nesta entrega (%1)."_s.arg(where);
    // One error on one record gives "A geração registrou 1 erro em 1 registro, ..."; larger counts
    // take the plural.
    return u"A geração registrou %1 em %2, que chegarão ao Tribunal como foram gravados: veja %3."_s.arg(
        errors == 1 ? u"1 erro"_s : u"%1 erros"_s.arg(errors), records == 1 ? u"1 registro"_s : u"%1 registros"_s.arg(records), where);
}

int DeliveryCheck::problemCount() const
{
    // Counts files, not problems: a file with ten problems adds one.
    int n = 0;
    for (const FileCheck &f : files)
        n += f.isProblem() ? 1 : 0;
    return n;
}

QStringList DeliveryCheck::reportLines() const
{
    QStringList lines;
    lines << u"Entrega %1: %2"_s.arg(delivery(kind).label, QDir::toNativeSeparators(folder));
    for (const FileCheck &f : files) {
        const QString rows = f.rows == 1 ? u"1 registro"_s : u"%1 registros"_s.arg(f.rows);
        switch (f.status) {
        case FileCheck::Status::Valid:
            lines << u"  %1: válido (%2)"_s.arg(f.fileName, rows);
            break;
        case FileCheck::Status::Invalid: {
            // Includes the problems beyond the cap, so a file with 3 listed and 7 omitted reads
            // "10 problemas".
            const int n = int(f.problems.size()) + f.omittedProblems;
            lines << u"  %1: %2 (%3)"_s.arg(f.fileName, n == 1 ? u"1 problema"_s : u"%1 problemas"_s.arg(n), rows);
            break;
        }
        case FileCheck::Status::Unreadable:
            lines << u"  %1: ilegível"_s.arg(f.fileName);
            break;
        case FileCheck::Status::Missing:
            lines << u"  %1: ausente"_s.arg(f.fileName);
            break;
        case FileCheck::Status::MissingNormal:
            lines << u"  %1: ausente (normal quando o layout não tem registros no período)"_s.arg(f.fileName);
            break;
        case FileCheck::Status::NotImplemented:
            lines << u"  %1: não gerado"_s.arg(f.fileName);
            break;
        case FileCheck::Status::Foreign:
            lines << u"  %1: arquivo estranho"_s.arg(f.fileName);
            break;
        }
        for (const QString &p : f.problems)
            lines << u"      "_s + p;
        if (f.omittedProblems > 0)
            lines << u"      ... e mais %1"_s.arg(f.omittedProblems);
    }
    lines << summary();
    // The log line follows the summary only when a log was found.
    if (const QString l = log.line(); !l.isEmpty())
        lines << l;
    return lines;
}

QString DeliveryCheck::summary() const
{
    int okCount = 0, invalid = 0, normal = 0, missing = 0, foreign = 0;
    for (const FileCheck &f : files) {
        // Unreadable files count with the invalid ones, and NotImplemented files with the missing
        // ones.
        switch (f.status) {
        case FileCheck::Status::Valid: ++okCount; break;
        case FileCheck::Status::Invalid:
        case FileCheck::Status::Unreadable: ++invalid; break;
        case FileCheck::Status::MissingNormal: ++normal; break;
        case FileCheck::Status::Missing:
        case FileCheck::Status::NotImplemented: ++missing; break;
        case FileCheck::Status::Foreign: ++foreign; break;
        }
    }
    QString text = u"Resumo da entrega %1: %2 válido(s), %3 com problema(s), %4 ausente(s) sem registros, %5 faltando, %6 estranho(s)"_s
                       .arg(delivery(kind).label)
                       .arg(okCount)
                       .arg(invalid)
                       .arg(normal)
                       .arg(missing)
                       .arg(foreign);
    // valid() decides first; a delivery whose files pass but whose log holds errors gets its own
    // ending.
    if (!valid())
        text += u": entrega com problemas."_s;
    else if (log.found && log.errors > 0)
        text += u": os arquivos estão na forma que o Norva importa, mas a geração registrou erros nos dados (abaixo)."_s;
    else
        text += u": entrega válida."_s;
    return text;
}

} // namespace xrbqj::generator
