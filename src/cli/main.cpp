// xrbqj-cli: the module's work without windows. Each subcommand lives in its
// own cmd_<name>.cpp and registers itself (clicommand.h).
#include "cli/clicommand.h"
#include "core/buildinfo.h"
#include "core/database.h"
#include "core/qttranslations.h"
#include "core/stopsignals.h"

#include <QCoreApplication>
#include <QGuiApplication>

#include <memory>

using namespace xrbqj::cli;

namespace {
void usage(QTextStream &s)
{
    s << "Uso: xrbqj-cli <comando> [opções]\n\nComandos:\n";
    int width = 0;
    for (const Command &c : commands())
        width = qMax(width, int(c.name.size()));
    for (const Command &c : commands())
        s << "  " << c.name.leftJustified(width + 2) << c.help << '\n';
    s << "\nUse \"xrbqj-cli <comando> --help\" para as opções de um comando;\n"
         "\"xrbqj-cli --versao\" mostra a versão do programa e das bibliotecas.\n";
    s.flush();
}
} // namespace

int main(int argc, char *argv[])
{
    // Before anything starts a thread: SIGTERM and SIGINT come only to us
    // (a command that can stop halfway says so with StopSignals::install).
    xrbqj::StopSignals::takeOver();
    QStringList raw;
    for (int i = 0; i < argc; ++i)
        raw << QString::fromLocal8Bit(argv[i]);
    const Command *command = raw.size() > 1 ? findCommand(raw.at(1)) : nullptr;
    QStringList commandArgs;
    if (command) {
        commandArgs = raw.mid(2);
        commandArgs.prepend(QStringLiteral("xrbqj-cli ") + command->name);
    }

    std::unique_ptr<QCoreApplication> app;
    if (command && command->wantsGui && command->wantsGui(commandArgs)) {
        // Fonts and PDF output need the graphics layer, never a screen.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        app = std::make_unique<QGuiApplication>(argc, argv);
    } else {
        app = std::make_unique<QCoreApplication>(argc, argv);
    }
    QCoreApplication::setApplicationName(QStringLiteral("xrbqj-cli"));
    // The help of the commands that use Qt's parser ("Uso", "Opções").
    xrbqj::installQtTranslations();
    QCoreApplication::setApplicationVersion(QStringLiteral(XRBQJ_VERSION));

    if (raw.size() < 2) {
        usage(err());
        return 2;
    }
    const QString name = raw.at(1);
    if (name == QLatin1String("--help") || name == QLatin1String("-h") || name == QLatin1String("ajuda")) {
        usage(out());
        return 0;
    }
    if (name == QLatin1String("--versao") || name == QLatin1String("--version") || name == QLatin1String("-v")) {
        out() << "xrbqj-cli " << QCoreApplication::applicationVersion() << '\n';
        for (const QString &line : xrbqj::buildInfoLines())
            out() << line << '\n';
        out().flush();
        xrbqj::Database::shutdownEngine();
        return 0;
    }
    if (!command) {
        err() << "Comando desconhecido: " << name << "\n\n";
        usage(err());
        return 2;
    }
    const int status = command->run(commandArgs);
    xrbqj::Database::shutdownEngine();
    return status;
}
