/*
 * Keeps the command-line subcommands in a registry filled by CommandRegistrar objects, keyed by
 * lowercased name so lookup ignores case, and offers helpers the commands share: help text naming
 * the invoked command, an aligned options table, the --pasta-programa option, a database
 * connection from Dwax.ini that reports failures on stderr, and the process-wide stdout and stderr
 * streams.
 */
#include "cli/clicommand.h"

#include "core/database.h"
#include "core/dwaxini.h"
#include "core/errors.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QMap>

#include <cstdio>

namespace xrbqj::cli {

namespace {
// Function-local so that registrars in other files may run first.
QMap<QString, Command> &registry()
{
    static QMap<QString, Command> map;
    return map;
}
} // namespace

CommandRegistrar::CommandRegistrar(const QString &name, const QString &help, RunFunction run,
                                   std::function<bool(const QStringList &)> wantsGui)
{
    // The Command keeps its original spelling; registering a name again, in any case, replaces the
    // earlier entry.
    registry().insert(name.toLower(), Command{name, help, std::move(run), std::move(wantsGui)});
}

QList<Command> commands()
{
    // Values come in key order, alphabetical by lowercase name.
    return registry().values();
}

const Command *findCommand(const QString &name)
{
    const auto it = registry().constFind(name.toLower());
    return it == registry().constEnd() ? nullptr : &it.value();
}

QString helpText(const QCommandLineParser &parser, const QStringList &arguments)
{
    QString text = parser.helpText();
    const QString program = QCoreApplication::arguments().value(0);
    // Replaces the first occurrence of argv[0] in Qt's help with the caller's first argument;
    // nothing changes when either is empty or argv[0] is not found.
    const int at = program.isEmpty() ? -1 : int(text.indexOf(program));
    if (at >= 0 && !arguments.isEmpty())
        text.replace(at, program.size(), arguments.first());
    return text;
}

QString optionsTable(const QList<QCommandLineOption> &options)
{
    QList<QPair<QString, QString>> rows;
    int width = 0;
    for (const QCommandLineOption &o : options) {
        QStringList names;
        for (const QString &n : o.names())
            names << (n.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + n;
        QString left = names.join(QStringLiteral(", "));
        if (!o.valueName().isEmpty())
            left += QStringLiteral(" <") + o.valueName() + QLatin1Char('>');
        width = qMax(width, int(left.size()));
        rows << qMakePair(left, o.description());
    }
    QString text;
    for (const auto &[left, description] : rows)
        text += QStringLiteral("  ") + left.leftJustified(width + 2) + description + QLatin1Char('\n');
    return text;
}

QCommandLineOption programFolderOption()
{
    return QCommandLineOption(QStringLiteral("pasta-programa"),
                              QStringLiteral("Pasta do programa (Dwax.ini e PARAM_XRBQJ.XML); sem ela: XRBQJ_PROGRAM_DIR "
                                             "ou a primeira pasta com um Dwax.ini entre a do executável, "
                                             "~/.config/xrbqj e /etc/xrbqj."),
                              QStringLiteral("PASTA"));
}

bool connectAsDelivery(Database &db)
{
    const DwaxIni ini;
    // No Dwax.ini was found: only its problem is printed, without the connection heading.
    if (ini.filePath().isEmpty()) {
        err() << ini.problem() << Qt::endl;
        return false;
    }
    if (const QString problem = ini.problem(); !problem.isEmpty()) {
        err() << "Erro ao Conectar com a Base de Dados!\n" << problem << Qt::endl;
        return false;
    }
    try {
        db.connect(ini);
    } catch (const Error &e) {
        err() << "Erro ao Conectar com a Base de Dados!\n" << e.message() << Qt::endl;
        return false;
    }
    return true;
}

QTextStream &out()
{
    // Created on first use and shared by every caller; Qt::endl is what flushes it.
    static QTextStream s(stdout);
    return s;
}

QTextStream &err()
{
    static QTextStream s(stderr);
    return s;
}

} // namespace xrbqj::cli
