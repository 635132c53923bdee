/*
 * Keeps the settings packet PARAM_XRBQJ.XML in the program folder and turns its LOCAL_NORVA value
 * into NORVA folders. readLocalNorva reads the file with readPacket and takes the first row's
 * value. writeLocalNorva builds the one-row packet text itself and replaces the file through
 * QSaveFile. norvaInstallFolder turns a stored value into an absolute folder ending in a
 * separator, and norvaXmlFolder appends "XML XRB", found without regard to case.
 * norvaFolderProblem and norvaFolderValid check that those folders exist, and the file is located
 * afresh on each call.
 */
#include "core/paramxrbqj.h"

#include "core/cp1252.h"
#include "core/dwaxini.h"
#include "core/errors.h"
#include "core/packetreader.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace xrbqj {

namespace {

const char kFileName[] = "PARAM_XRBQJ.XML";
const char kField[] = "LOCAL_NORVA";

// An entry of folder whose name matches name without regard to case; the exact
// spelling wins when present.
QString findEntry(const QString &folder, const QString &name)
{
    const QDir dir(folder);
    // The exact spelling is tried first. Otherwise the first entry, hidden ones included, that
    // matches without regard to case is taken, and the result is empty when none matches.
    if (dir.exists(name))
        return dir.filePath(name);
    const QStringList entries = dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QString &e : entries) {
        if (e.compare(name, Qt::CaseInsensitive) == 0)
            return dir.filePath(e);
    }
    return {};
}

QString escapeAttribute(const QString &value)
{
    QString out;
    out.reserve(value.size());
    for (const char32_t c : value.toUcs4()) {
        switch (c) {
        case '<': out += QLatin1String("&lt;"); break;
        case '>': out += QLatin1String("&gt;"); break;
        case '&': out += QLatin1String("&amp;"); break;
        case '"': out += QLatin1String("&quot;"); break;
        case '\'': out += QLatin1String("&apos;"); break;
        case '\r': out += QLatin1String("&#013;"); break;
        case '\n': out += QLatin1String("&#010;"); break;
        case '\t': out += QLatin1String("&#009;"); break;
        default:
            out += QString::fromUcs4(&c, 1);
        }
    }
    return out;
}

// The packets' code page; a character it cannot hold is written as a
// character reference, so no folder name is lost.
QByteArray encodeAttribute(const QString &value)
{
    QByteArray out;
    // Each code point is escaped and converted on its own. One that cp1252 cannot hold becomes a
    // decimal reference, e.g. U+0100 becomes "&#256;", while markup characters keep their named
    // escapes.
    for (const char32_t c : value.toUcs4()) {
        const QString ch = escapeAttribute(QString::fromUcs4(&c, 1));
        int unmappable = 0;
        const QByteArray bytes = toCp1252(ch, &unmappable);
        out += unmappable ? QStringLiteral("&#%1;").arg(uint(c)).toLatin1() : bytes;
    }
    return out;
}

bool endsWithSeparator(const QString &p)
{
    return p.endsWith(QLatin1Char('\\')) || p.endsWith(QLatin1Char('/'));
}

} // namespace

QString paramFilePath()
{
    const QString found = findEntry(programFolder(), QString::fromLatin1(kFileName));
    // When no entry exists, the exact spelling in the program folder is used, so writeLocalNorva
    // creates the file there.
    return found.isEmpty() ? QDir(programFolder()).filePath(QString::fromLatin1(kFileName)) : found;
}

std::optional<QString> readLocalNorva()
{
    const QString path = paramFilePath();
    // A missing file, or a folder with that name, means no value and no read is attempted.
    if (!QFileInfo(path).isFile())
        return std::nullopt;
    try {
        const PacketTable table = readPacket(path);
        const int col = table.fieldIndex(QString::fromLatin1(kField));
        // Only the first row counts. A missing field, an empty table or a null value gives
        // nothing, as does any Error thrown while reading.
        if (col < 0 || table.rowCount() == 0 || table.isNull(0, col))
            return std::nullopt;
        return table.text(0, col);
    } catch (const Error &) {
        return std::nullopt;
    }
}

void writeLocalNorva(const QString &folder)
{
    // Cut to 255 characters, the WIDTH declared in the packet's FIELD.
    const QString value = folder.left(255);
    QByteArray out;
    out += "<?xml version=\"1.0\" standalone=\"yes\"?>";
    out += "<DATAPACKET Version=\"2.0\"><METADATA><FIELDS>";
    out += "<FIELD attrname=\"LOCAL_NORVA\" fieldtype=\"string\" WIDTH=\"255\"/>";
    out += "</FIELDS><PARAMS/></METADATA><ROWDATA>";
    out += "<ROW LOCAL_NORVA=\"" + encodeAttribute(value) + "\"/>";
    out += "</ROWDATA></DATAPACKET>\r\n";

    // Write beside the old file and swap, so a reader never sees half a file
    // and a crash leaves the previous settings in place.
    const QString target = paramFilePath();
    QSaveFile file(target);
    // A failed open, a short write or a failed commit each throw. An uncommitted QSaveFile leaves
    // the old file as it was.
    if (!file.open(QIODevice::WriteOnly) || file.write(out) != out.size() || !file.commit())
        throw Error(QStringLiteral("Não foi possível gravar o arquivo \"%1\"!\n%2")
                        .arg(QDir::toNativeSeparators(target), file.errorString()));
}

QString norvaInstallFolder(const QString &localNorva)
{
    QString base = toLocalPath(localNorva.trimmed());
    // Where the native separator is a backslash, forward slashes are turned into it.
    if (QDir::separator() != QLatin1Char('/'))
        base.replace(QLatin1Char('/'), QDir::separator());
    if (base.isEmpty())
        return {};
    // A relative value such as "norva" is joined to the program folder and then given a trailing
    // separator.
    if (QDir::isRelativePath(base))
        base = QDir(programFolder()).filePath(base);
    if (!endsWithSeparator(base))
        base += QDir::separator();
    return base;
}

QString norvaXmlFolder(const QString &localNorva)
{
    const QString base = norvaInstallFolder(localNorva);
    const QString name = QStringLiteral("XML XRB");
    // With no base, the search runs in the current folder and the relative name is returned. A
    // missing entry, or one that is not a folder, falls back to the exact spelling under base.
    QString path = findEntry(base.isEmpty() ? QStringLiteral(".") : base, name);
    if (path.isEmpty() || !QFileInfo(path).isDir())
        path = base + name;
    else if (base.isEmpty())
        path = name;
    return path + QDir::separator();
}

QString norvaFolderProblem(const QString &typed)
{
    const QString shown = typed.trimmed();
    // Checks run in order (blank, install folder, then "XML XRB"), and the first failure's message
    // is returned with the trimmed text the user typed.
    if (shown.isEmpty())
        return QStringLiteral("Informe a Pasta onde está instalado o Sistema Norva!");
    if (!QFileInfo(norvaInstallFolder(shown)).isDir())
        return QStringLiteral("A Pasta \"%1\" não foi encontrada!\nInforme a Pasta onde está instalado o Sistema Norva.").arg(shown);
    if (!QFileInfo(norvaXmlFolder(shown)).isDir())
        return QStringLiteral("A Pasta \"%1\" não contém a pasta \"XML XRB\" do Norva!\n"
                              "Informe a Pasta onde está instalado o Sistema Norva.")
            .arg(shown);
    return {};
}

bool norvaFolderValid(QString *localNorva)
{
    const std::optional<QString> value = readLocalNorva();
    // A blank folder would resolve against the current folder; it is never a
    // NORVA installation.
    if (!value || value->trimmed().isEmpty())
        return false;
    if (!QFileInfo(norvaXmlFolder(*value)).isDir())
        return false;
    // Written only on success, with the stored value untrimmed.
    if (localNorva)
        *localNorva = *value;
    return true;
}

} // namespace xrbqj
