/*
 * Reads the [DWAX] section of the accounting system's settings file and derives database paths
 * from it. readIni does all the parsing: it decodes the bytes (UTF-16 when a byte-order mark says
 * so, else UTF-8 with a Latin-1 fallback), then collects the wanted section's keys upper-cased,
 * keeping the first occurrence of each. DwaxIni finds the file again and rereads it on every call,
 * so value, RetornaCaminho, databaseName and clientLibrary reflect the file as it stands now.
 * problem runs the same reading but returns, in Portuguese, the first thing that stops a database
 * name from being formed.
 */
#include "core/dwaxini.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QStringDecoder>

namespace xrbqj {

QString toLocalPath(const QString &storedPath)
{
    QString p = storedPath;
    // On Windows the separator already is a backslash and the path comes back unchanged; elsewhere
    // "\\srv\a" becomes "//srv/a".
    if (QDir::separator() != QLatin1Char('\\'))
        p.replace(QLatin1Char('\\'), QDir::separator());
    return p;
}

namespace {

struct Section
{
    QHash<QString, QString> values; // keys upper-cased
    bool found = false;             // the section header is in the file
    QString readError;              // the file exists but could not be read
};

// One section of an INI file. The accounting system writes the file in the
// Windows code page; plain ASCII is all we expect, and a UTF-8 file reads the
// same for ASCII. A file saved as UTF-16 (with its byte-order mark) is read
// as such.
Section readIni(const QString &path, const QString &section)
{
    Section result;
    QFile f(path);
    // An empty path means filePath found no file: the result has found false and no readError, so
    // problem reports it as missing rather than unreadable.
    if (path.isEmpty())
        return result;
    if (!f.open(QIODevice::ReadOnly)) {
        result.readError = f.errorString();
        return result;
    }
    const QByteArray bytes = f.readAll();
    // Bytes read before a failure are still parsed, but the error is recorded so problem reports
    // the file as unreadable.
    if (f.error() != QFileDevice::NoError)
        result.readError = f.errorString();
    f.close();
    QString text;
    // FF FE marks little-endian and FE FF big-endian; the two mark bytes are dropped before
    // decoding.
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
        auto decode = QStringDecoder(bytes.startsWith("\xFF\xFE") ? QStringDecoder::Utf16LE : QStringDecoder::Utf16BE);
        text = decode(bytes.mid(2));
    } else {
        text = QString::fromUtf8(bytes);
        // Invalid UTF-8 decodes to replacement characters; the whole file is then decoded again as
        // Latin-1, which maps every byte to one character.
        if (text.contains(QChar::ReplacementCharacter))
            text = QString::fromLatin1(bytes);
    }
    // A UTF-8 byte-order mark decodes to U+FEFF and would otherwise stop the first header from
    // matching.
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    QHash<QString, QString> &values = result.values;
    bool inSection = false;
    const QString wanted = section.toUpper();
    // trimmed() also removes the '\r' of Windows line ends left by splitting on '\n'.
    for (QString line : text.split(QLatin1Char('\n'))) {
        line = line.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char(';')) || line.startsWith(QLatin1Char('#')))
            continue;
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            // "[ dwax ]" matches "DWAX". Another section's header ends collecting, and a repeated
            // header of the wanted section resumes it.
            inSection = line.mid(1, line.size() - 2).trimmed().toUpper() == wanted;
            result.found = result.found || inSection;
            continue;
        }
        if (!inSection)
            continue;
        const int eq = line.indexOf(QLatin1Char('='));
        // Skips lines without '=' and lines starting with '=' (no key); "SO_SERVIDOR = LINUX"
        // gives key SO_SERVIDOR, value LINUX.
        if (eq <= 0)
            continue;
        const QString key = line.left(eq).trimmed().toUpper();
        if (!values.contains(key)) // the first occurrence wins, as with the Windows API
            values.insert(key, line.mid(eq + 1).trimmed());
    }
    return result;
}

QHash<QString, QString> readSection(const QString &path, const QString &section)
{
    return readIni(path, section).values;
}

} // namespace

DwaxIni::DwaxIni()
{
    // When the file was found, only its folder counts as looked in; otherwise every place tried is
    // kept for problem() to list.
    const ProgramFolderChoice choice = chooseProgramFolder(programFolderPlaces());
    m_folder = choice.folder;
    m_lookedIn = choice.found ? QStringList{choice.folder} : choice.lookedIn;
}

// A single looked-in folder makes problem() give the short one-folder message.
DwaxIni::DwaxIni(QString folder)
    : m_folder(std::move(folder)), m_lookedIn{m_folder}
{
}

QString DwaxIni::filePath() const
{
    const QDir dir(m_folder);
    // Hidden files are listed too, and names are compared without case, so "DWAX.INI" is found on
    // a case-sensitive file system; the first match in listing order wins.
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

    // Server mode is any non-empty SERVIDOR value.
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
        // In server mode "D" uses DIRETORIO_SERVIDOR, the folder as this workstation reaches it,
        // always ending in a backslash.
        if (server)
            return dirServidor + QStringLiteral("ARQ") + ano + QLatin1Char('\\');
        return base + QStringLiteral("ARQ") + ano + QLatin1Char('\\');
    }
    return {};
}

QString DwaxIni::databaseName() const
{
    // With the example above this gives "srv:C:\DB\ARQ1999\DWAX1999.FDB"; the file is read twice,
    // once for the folder and once for Ano.
    return RetornaCaminho(QStringLiteral("B")) + QStringLiteral("DWAX") + value(QStringLiteral("Ano"))
        + QStringLiteral(".FDB");
}

QString DwaxIni::problem() const
{
    const QString path = filePath();
    // More than one folder was looked in only when the default constructor did not find the file.
    if (path.isEmpty() && m_lookedIn.size() > 1) {
        QString text = QStringLiteral("Arquivo Dwax.ini não encontrado. Pastas procuradas, nesta ordem:\n");
        for (const QString &folder : m_lookedIn)
            text += QStringLiteral("  ") + QDir::toNativeSeparators(folder) + QLatin1Char('\n');
        return text
            + QStringLiteral("Copie o Dwax.ini do sistema de contabilidade para uma delas (a do usuário é %1) "
                             "ou indique a pasta do programa em XRBQJ_PROGRAM_DIR.")
                  .arg(QDir::toNativeSeparators(userProgramFolder()));
    }
    if (path.isEmpty())
        return QStringLiteral("Arquivo Dwax.ini não encontrado na pasta do programa (%1).")
            .arg(QDir::toNativeSeparators(m_folder));
    // Checks run in order (file, readability, section, Ano, base folder), and only the first
    // failure is reported.
    const Section s = readIni(path, QStringLiteral("DWAX"));
    if (!s.readError.isEmpty())
        return QStringLiteral("Não foi possível ler o arquivo %1: %2").arg(QDir::toNativeSeparators(path), s.readError);
    if (!s.found)
        return QStringLiteral("O arquivo %1 não tem a seção [DWAX].").arg(QDir::toNativeSeparators(path));
    const QString ano = s.values.value(QStringLiteral("ANO"));
    // Values are already trimmed, so this demands exactly four ASCII digits; "99" gives the second
    // message quoting the value.
    static const QRegularExpression fourDigits(QStringLiteral("^[0-9]{4}$"));
    if (!fourDigits.match(ano).hasMatch())
        return ano.isEmpty()
            ? QStringLiteral("O exercício (Ano) não está informado no arquivo %1.").arg(QDir::toNativeSeparators(path))
            : QStringLiteral("O exercício (Ano) do arquivo %1 não é um ano de quatro dígitos: \"%2\".")
                  .arg(QDir::toNativeSeparators(path), ano);
    if (s.values.value(QStringLiteral("CAMINHO_BASE_DADOS")).isEmpty())
        return QStringLiteral("A pasta das bases de dados (Caminho_Base_Dados) não está informada no arquivo %1.")
            .arg(QDir::toNativeSeparators(path));
    return {};
}

QString DwaxIni::clientLibrary() const
{
    const QString dll = value(QStringLiteral("DLL"));
    return dll.trimmed().isEmpty() ? QStringLiteral("gds32.DLL") : dll;
}

} // namespace xrbqj
