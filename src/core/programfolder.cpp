/*
 * Decides which folder holds the Dwax.ini. It checks a folder set in-process, then an environment
 * variable, then a fixed list of searched folders. programFolderPlaces() gathers the candidates,
 * chooseProgramFolder() picks one and records where it looked, and programFolder() chains the two.
 * The folder passed to setProgramFolder() is the only state kept between calls.
 */
#include "core/programfolder.h"

#include "core/dwaxini.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>

namespace xrbqj {

namespace {

const char kSubfolder[] = "xrbqj";

// This is shared by setProgramFolder() and programFolderPlaces(); empty text means no folder was
// given.
QString &givenFolder()
{
    static QString folder;
    return folder;
}

QString executableFolder()
{
    // applicationDirPath() needs an application object, so before one exists the working folder
    // stands in.
    return QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QDir::currentPath();
}

} // namespace

void setProgramFolder(const QString &folder)
{
    // The folder is made absolute now, so a relative folder keeps its meaning if the working
    // folder changes later.
    givenFolder() = folder.isEmpty() ? QString() : QDir(folder).absolutePath();
}

QString userProgramFolder()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
        .filePath(QString::fromLatin1(kSubfolder));
}

ProgramFolderPlaces programFolderPlaces()
{
    ProgramFolderPlaces places;
    places.given = givenFolder();
    const QString env = qEnvironmentVariable("XRBQJ_PROGRAM_DIR");
    if (!env.isEmpty())
        places.environment = QDir(env).absolutePath();

    QStringList searched{executableFolder(), userProgramFolder()};
    // The first configuration folder is the user's; the others are the
    // system's (XDG_CONFIG_DIRS, or ProgramData on Windows).
    const QStringList config = QStandardPaths::standardLocations(QStandardPaths::GenericConfigLocation);
    for (qsizetype i = 1; i < config.size(); ++i)
        searched << QDir(config.at(i)).filePath(QString::fromLatin1(kSubfolder));
#ifndef Q_OS_WIN
    searched << QStringLiteral("/etc/") + QString::fromLatin1(kSubfolder);
#endif
    // Cleaned paths are deduplicated and each keeps its first position, so an executable folder
    // that is also a configuration folder is searched once, early.
    for (const QString &folder : std::as_const(searched)) {
        const QString clean = QDir::cleanPath(folder);
        if (!places.searched.contains(clean))
            places.searched << clean;
    }
    return places;
}

ProgramFolderChoice chooseProgramFolder(const ProgramFolderPlaces &places)
{
    ProgramFolderChoice choice;
    // A given folder wins even when it holds no Dwax.ini: found is then false and lookedIn holds
    // only that folder.
    for (const QString &given : {places.given, places.environment}) {
        if (given.isEmpty())
            continue;
        choice.folder = given;
        choice.lookedIn = {given};
        choice.found = !DwaxIni(given).filePath().isEmpty();
        return choice;
    }
    for (const QString &folder : places.searched) {
        choice.lookedIn << folder;
        if (!DwaxIni(folder).filePath().isEmpty()) {
            choice.folder = folder;
            choice.found = true;
            return choice;
        }
    }
    // When nothing is found, this is the first searched folder, which is the executable's; value()
    // would give empty text for an empty list.
    choice.folder = places.searched.value(0);
    return choice;
}

QString programFolder()
{
    return chooseProgramFolder(programFolderPlaces()).folder;
}

} // namespace xrbqj
