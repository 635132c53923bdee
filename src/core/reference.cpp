/*
 * Locates and loads NORVA's code lists for the client's exercise year. It combines the LOCAL_NORVA
 * setting with CADCLI.MEXER, which is read afresh from the database on each use.
 */
#include "core/reference.h"

#include "core/database.h"
#include "core/errors.h"
#include "core/norvaref.h"
#include "core/paramxrbqj.h"

#include <QDir>

namespace xrbqj {

namespace {

QString localNorvaOrThrow()
{
    const std::optional<QString> local = readLocalNorva();
    // An absent or whitespace-only setting stops every caller before any path is built.
    if (!local || local->trimmed().isEmpty())
        throw Error(QStringLiteral("Local de Instalação do Norva Inválido!!!\rEntre em Configurações > Gerais e informe!!!"));
    return *local;
}

} // namespace

QString exercicio(Database &db)
{
    return db.scalar(QStringLiteral("SELECT MEXER FROM CADCLI")).toString().trimmed();
}

QString referenceFolder(Database &db)
{
    const QString local = localNorvaOrThrow();
    return QDir::toNativeSeparators(norvaXmlFolder(local) + exercicio(db));
}

QString referenceFile(Database &db, const QString &fileName)
{
    const QString folder = referenceFolder(db);
    const QString found = findFileCaseInsensitive(folder, fileName);
    // With no case-insensitive match, this returns the path the file would have, so callers can
    // still report it.
    return found.isEmpty() ? QDir::toNativeSeparators(QDir(folder).filePath(fileName)) : found;
}

PacketTable loadReference(Database &db, const QString &fileName)
{
    const QString local = localNorvaOrThrow();
    return loadNorvaTable(norvaInstallFolder(local), exercicio(db), fileName);
}

std::optional<PacketTable> tryLoadReference(Database &db, const QString &fileName)
{
    try {
        return loadReference(db, fileName);
    } catch (const Error &) {
        return std::nullopt;
    }
}

} // namespace xrbqj
