#pragma once

#include <QString>
#include <QStringList>

namespace xrbqj {

// The program folder holds the accounting system's Dwax.ini and the module's
// PARAM_XRBQJ.XML (and the sibling programs on a workstation). It is, in
// this order:
//   1. the folder given on the command line (xrbqj-cli --pasta-programa),
//      through setProgramFolder();
//   2. the folder named by the environment variable XRBQJ_PROGRAM_DIR;
//      a folder given in one of these two ways is used as it is, with or
//      without a Dwax.ini in it;
//   3. otherwise the first of these folders that holds a Dwax.ini: the
//      executable's own folder (the accounting system's folder on a Windows
//      workstation, or a build folder), the user's folder
//      (~/.config/xrbqj), then the system-wide ones (/etc/xdg/xrbqj,
//      /etc/xrbqj);
//   4. when none of them holds one, the executable's folder.
// The folder is looked for on every call, as the files in it are read on
// every use.
QString programFolder();

// The folder of step 1; an empty text forgets it.
void setProgramFolder(const QString &folder);

// Where a program folder is looked for, as programFolder() does: the two
// given folders (empty when not given) and the folders searched, in order.
struct ProgramFolderPlaces
{
    QString given;
    QString environment;
    QStringList searched;
};

// The places of this process: its command line, its environment, its
// executable and the platform's configuration folders.
ProgramFolderPlaces programFolderPlaces();

struct ProgramFolderChoice
{
    QString folder;
    QStringList lookedIn; // every folder looked in for a Dwax.ini, in order
    bool found = false;   // folder holds a Dwax.ini
};

ProgramFolderChoice chooseProgramFolder(const ProgramFolderPlaces &places);

// The per-user program folder of an installed program (~/.config/xrbqj on
// Linux, %LOCALAPPDATA%\xrbqj on Windows).
QString userProgramFolder();

} // namespace xrbqj
