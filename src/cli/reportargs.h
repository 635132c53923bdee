#pragma once

// What "validar" and "comparar" read alike: the parse, the help, the
// positional arguments and --limite.

#include "cli/clicommand.h"

#include <QCommandLineOption>
#include <QCommandLineParser>

#include <optional>

namespace xrbqj::cli {

// Parses the arguments; returns the exit status to end with (the help shown,
// or a usage error written), or nothing when the command goes on with limit
// set from --limite.
inline std::optional<int> parseReportArgs(QCommandLineParser &parser, const QStringList &arguments, qsizetype positionals,
                                          const QString &usage, const QString &helpTail, const QCommandLineOption &limite,
                                          int &limit)
{
    if (!parser.parse(arguments)) {
        err() << parser.errorText() << Qt::endl;
        return 2;
    }
    if (parser.isSet(QStringLiteral("help"))) {
        out() << helpText(parser, arguments) << helpTail;
        out().flush();
        return 0;
    }
    if (parser.positionalArguments().size() != positionals) {
        err() << usage << Qt::endl;
        return 2;
    }
    bool ok = false;
    limit = parser.value(limite).toInt(&ok);
    if (!ok || limit < 0) {
        err() << QStringLiteral("Valor inválido para --limite.") << Qt::endl;
        return 2;
    }
    return std::nullopt;
}

} // namespace xrbqj::cli
