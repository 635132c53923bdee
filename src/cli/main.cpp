// xrbqj-cli: the module's work without windows. Each subcommand lives in its
// own cmd_<name>.cpp and registers itself (clicommand.h).
#include "cli/clicommand.h"

#include <QCoreApplication>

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
    s << "\nUse \"xrbqj-cli <comando> --help\" para as opções de um comando.\n";
    s.flush();
}
} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("xrbqj-cli"));
    QCoreApplication::setApplicationVersion(QStringLiteral(XRBQJ_VERSION));

    const QStringList args = QCoreApplication::arguments();
    if (args.size() < 2) {
        usage(err());
        return 2;
    }
    const QString name = args.at(1);
    if (name == QLatin1String("--help") || name == QLatin1String("-h") || name == QLatin1String("ajuda")) {
        usage(out());
        return 0;
    }
    if (name == QLatin1String("--version") || name == QLatin1String("-v")) {
        out() << "xrbqj-cli " << QCoreApplication::applicationVersion() << Qt::endl;
        return 0;
    }
    const Command *command = findCommand(name);
    if (!command) {
        err() << "Comando desconhecido: " << name << "\n\n";
        usage(err());
        return 2;
    }
    QStringList commandArgs = args.mid(2);
    commandArgs.prepend(QStringLiteral("xrbqj-cli ") + command->name);
    return command->run(commandArgs);
}
