#pragma once

#include <QString>
#include <QStringList>
#include <QTextStream>

#include <functional>

class QCommandLineOption;
class QCommandLineParser;

namespace xrbqj {
class Database;
}

namespace xrbqj::cli {

// A subcommand of xrbqj-cli. run() receives the arguments with the program
// and command names joined as the first element ("xrbqj-cli gerar"), so a
// QCommandLineParser can parse them as they are. It returns the exit status.
using RunFunction = std::function<int(const QStringList &arguments)>;

struct Command
{
    QString name;   // typed after the program name: "gerar", "ver"
    QString help;   // one line, Portuguese, shown in the command list
    RunFunction run;
    // Whether these arguments need the graphics layer (fonts for a PDF); the
    // program then starts a GUI application on the offscreen platform.
    std::function<bool(const QStringList &arguments)> wantsGui;
};

// Each command registers itself from its own source file:
//   static const xrbqj::cli::CommandRegistrar reg(u"ver"_s, u"Mostra ..."_s, runVer);
class CommandRegistrar
{
public:
    CommandRegistrar(const QString &name, const QString &help, RunFunction run,
                     std::function<bool(const QStringList &)> wantsGui = {});
};

// Every registered command, ordered by name.
QList<Command> commands();
// nullptr when no command has that name (compared without regard to case).
const Command *findCommand(const QString &name);

// The parser's help with the command as the user typed it ("xrbqj-cli ver")
// in its "Uso:" line, where Qt would put the program's path.
QString helpText(const QCommandLineParser &parser, const QStringList &arguments);

// The options one per line, names and value left in a column as wide as the
// longest, then the description: the body of a command's own help text.
QString optionsTable(const QList<QCommandLineOption> &options);

// --pasta-programa PASTA: the program folder (Dwax.ini, PARAM_XRBQJ.XML) of
// the commands that read the accounting database; set it with
// setProgramFolder() (core/programfolder.h).
QCommandLineOption programFolderOption();

// Connects db as a delivery does: the Dwax.ini of the program folder
// (XRBQJ_PROGRAM_DIR, which --pasta-programa sets, or the executable's), the
// database embedded or on its server. When it cannot, says why on standard
// error and returns false.
bool connectAsDelivery(Database &db);

// UTF-8 standard output and standard error, flushed on every endl/flush.
QTextStream &out();
QTextStream &err();

} // namespace xrbqj::cli
