#pragma once

#include "core/programfolder.h"

#include <QString>
#include <QStringList>

namespace xrbqj {

// A stored Windows-style path made usable here: "\" becomes the platform separator.
QString toLocalPath(const QString &storedPath);

// The accounting system's settings file, section [DWAX]. Read on every call:
// nothing is cached, so a change made by the accounting system is seen at once.
// Section and key names are case-insensitive; values are taken literally
// (a Windows path keeps its backslashes). A missing file or key reads as empty.
class DwaxIni
{
public:
    // The settings of the program folder (programFolder()).
    DwaxIni();
    explicit DwaxIni(QString folder);

    QString folder() const { return m_folder; }
    // Full path of the settings file, found without regard to case ("Dwax.ini", "dwax.ini").
    QString filePath() const;
    QString value(const QString &key, const QString &defaultValue = {}) const;

    // The folder for a path key: "B" the database folder as the server sees it,
    // "D" the per-year data folder as this workstation sees it. Other keys give "".
    QString RetornaCaminho(const QString &key) const;
    // "B" + "DWAX" + Ano + ".FDB"
    QString databaseName() const;
    // What keeps the settings from naming a database, in the user's words: the
    // file missing (naming every folder it was looked for in) or unreadable, no [DWAX] section, no four-digit Ano, no
    // Caminho_Base_Dados. Empty when nothing is missing (the database may
    // still be elsewhere).
    QString problem() const;
    // The configured client library: DLL when it is not blank, else "gds32.DLL".
    QString clientLibrary() const;
    bool serverMode() const { return !value(QStringLiteral("Servidor")).isEmpty(); }

private:
    QString m_folder;
    QStringList m_lookedIn; // where the file was looked for
};

} // namespace xrbqj
