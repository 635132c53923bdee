#include "core/dwaxini.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QStringDecoder>

namespace xrbqj {

QString programFolder()
{
    const QString env = qEnvironmentVariable("XRBQJ_PROGRAM_DIR");
    if (!env.isEmpty())
        return QDir(env).absolutePath();
    if (QCoreApplication::instance())
        return QCoreApplication::applicationDirPath();
    return QDir::currentPath();
}

QString toLocalPath(const QString &storedPath)
{
    QString p = storedPath;
    if (QDir::separator() != QLatin1Char('\\'))
        p.replace(QLatin1Char('\\'), QDir::separator());
    return p;
}

namespace {

// Values of one section of an INI file, keys upper-cased. The accounting system
// writes the file in the Windows code page; plain ASCII is all we expect, and a
// UTF-8 file reads the same for ASCII.
QHash<QString, QString> readSection(const QString &path, const QString &section)
{
    QHash<QString, QString> values;
    QFile f(path);
    if (path.isEmpty() || !f.open(QIODevice::ReadOnly))
        return values;
    const QByteArray bytes = f.readAll();
    f.close();
    QString text = QString::fromUtf8(bytes);
    if (text.contains(QChar::ReplacementCharacter))
        text = QString::fromLatin1(bytes);
    bool inSection = false;
    const QString wanted = section.toUpper();
    for (QString line : text.split(QLatin1Char('\n'))) {
        line = line.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char(';')) || line.startsWith(QLatin1Char('#')))
            continue;
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            inSection = line.mid(1, line.size() - 2).trimmed().toUpper() == wanted;
            continue;
        }
        if (!inSection)
            continue;
        const int eq = line.indexOf(QLatin1Char('='));
        if (eq <= 0)
            continue;
        const QString key = line.left(eq).trimmed().toUpper();
        if (!values.contains(key)) // the first occurrence wins, as with the Windows API
            values.insert(key, line.mid(eq + 1).trimmed());
    }
    return values;
}

} // namespace

DwaxIni::DwaxIni(QString folder)
    : m_folder(std::move(folder))
{
}

QString DwaxIni::filePath() const
{
    const QDir dir(m_folder);
    const QStringList entries = dir.entryList(QDir::Files | QDir::Hidden);
    for (const QString &e : entries) {
        if (e.compare(QLatin1String("Dwax.ini"), Qt::CaseInsensitive) == 0)
            return dir.filePath(e);
    }
    return {};
}

QString DwaxIni::value(const QString &key, const QString &defaultValue) const
{
    const auto values = readSection(filePath(), QStringLiteral("DWAX"));
    return values.value(key.toUpper(), defaultValue);
}

QString DwaxIni::RetornaCaminho(const QString &key) const
{
    const auto v = readSection(filePath(), QStringLiteral("DWAX"));
    const QString ano = v.value(QStringLiteral("ANO"));
    const QString servidor = v.value(QStringLiteral("SERVIDOR"));
    const QString so = v.value(QStringLiteral("SO_SERVIDOR"), QStringLiteral("WINDOWS"));
    const QString base = v.value(QStringLiteral("CAMINHO_BASE_DADOS"));
    const QString dirServidor = v.value(QStringLiteral("DIRETORIO_SERVIDOR"));

    const bool server = !servidor.isEmpty();
    // Only the exact spelling "LINUX" selects the forward slash.
    const QString sep = so == QLatin1String("LINUX") ? QStringLiteral("/") : QStringLiteral("\\");
    const QString k = key.toUpper();
    if (k == QLatin1String("B")) {
        if (server)
            return servidor + QLatin1Char(':') + base + QStringLiteral("ARQ") + ano + sep;
        return base + QStringLiteral("ARQ") + ano + QLatin1Char('\\');
    }
    if (k == QLatin1String("D")) {
        if (server)
            return dirServidor + QStringLiteral("ARQ") + ano + QLatin1Char('\\');
        return base + QStringLiteral("ARQ") + ano + QLatin1Char('\\');
    }
    return {};
}

QString DwaxIni::databaseName() const
{
    return RetornaCaminho(QStringLiteral("B")) + QStringLiteral("DWAX") + value(QStringLiteral("Ano"))
        + QStringLiteral(".FDB");
}

QString DwaxIni::clientLibrary() const
{
    const QString dll = value(QStringLiteral("DLL"));
    return dll.trimmed().isEmpty() ? QStringLiteral("gds32.DLL") : dll;
}

} // namespace xrbqj
