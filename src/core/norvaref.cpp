/*
 * Finds and loads the per-year NORVA packet files. The year folder is built from the LOCAL_NORVA
 * base; if it is not a directory, an "XML XRB" folder in any letter case under the base is tried
 * instead. The file is looked up by exact name, then ignoring case, and read with readPacket. When
 * no file matches, Error names the file and the folder that was searched.
 */
#include "core/norvaref.h"

#include "core/errors.h"
#include "core/packetreader.h"

#include <QDir>
#include <QFileInfo>

namespace xrbqj {

namespace {

QString portable(QString path)
{
    // Backslashes become "/" so QDir reads Windows-style paths on every platform.
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return path;
}

// The year folder as it exists on disk: "XML XRB" may have been copied in
// another case.
QString existingYearFolder(const QString &localNorva, const QString &year)
{
    const QString folder = norvaYearFolder(localNorva, year);
    if (QFileInfo(folder).isDir())
        return folder;
    QString base = portable(localNorva);
    if (base.isEmpty())
        base = QStringLiteral(".");
    const QDir root(base);
    for (const QString &entry : root.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        if (entry.compare(QLatin1String("XML XRB"), Qt::CaseInsensitive) == 0) {
            const QString candidate = root.filePath(entry + QLatin1Char('/') + year.trimmed());
            if (QFileInfo(candidate).isDir())
                return QDir::toNativeSeparators(candidate);
        }
    // With no match the expected path is returned, so the error message still shows where the file
    // was looked for.
    return folder;
}

} // namespace

QString findFileCaseInsensitive(const QString &folder, const QString &fileName)
{
    const QDir dir(portable(folder));
    if (fileName.isEmpty() || !dir.exists())
        return QString();
    // The exact name is tried first, so it wins over names that differ only in case.
    if (QFileInfo(dir, fileName).isFile())
        return QDir::toNativeSeparators(dir.filePath(fileName));
    // Hidden and system files are listed too, sorted by name, so the first case-insensitive match
    // does not depend on directory order.
    const QStringList entries = dir.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    for (const QString &entry : entries)
        if (entry.compare(fileName, Qt::CaseInsensitive) == 0)
            return QDir::toNativeSeparators(dir.filePath(entry));
    return QString();
}

QString norvaYearFolder(const QString &localNorva, const QString &year)
{
    QString base = portable(localNorva);
    // A separator is added only after a non-empty base; an empty base gives the relative path "XML
    // XRB/" followed by the year.
    if (!base.isEmpty() && !base.endsWith(QLatin1Char('/')))
        base += QLatin1Char('/');
    return QDir::toNativeSeparators(base + QStringLiteral("XML XRB/") + year.trimmed());
}

PacketTable loadNorvaTable(const QString &localNorva, const QString &year, const QString &fileName)
{
    const QString folder = existingYearFolder(localNorva, year);
    const QString path = findFileCaseInsensitive(folder, fileName);
    if (path.isEmpty())
        throw Error(QStringLiteral("Arquivo \"%1\" não encontrado na pasta do Norva \"%2\".")
                        .arg(fileName, folder));
    return readPacket(path);
}

} // namespace xrbqj
