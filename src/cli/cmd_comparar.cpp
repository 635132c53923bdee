// xrbqj-cli comparar: what changed between two sends of the same delivery (or
// two files of one layout): per file, the rows added, removed and changed,
// matched by each layout's natural key, with the old and new values of the
// fields that changed (generator/packetdiff.h).
//
// Exit status: 0 the same, 1 differences, 2 not comparable.

#include "cli/clicommand.h"
#include "cli/reportargs.h"
#include "core/errors.h"
#include "generator/packetdiff.h"
#include "generator/validation.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>

using namespace xrbqj;
using namespace Qt::Literals::StringLiterals;

namespace {

// Compares two files or two delivery folders. Identical gives 0, differences 1, and any Error,
// including wrong arguments, 2.
int runComparar(const QStringList &arguments)
{
    QTextStream &out = cli::out();
    QTextStream &err = cli::err();
    QCommandLineParser parser;
    parser.setApplicationDescription(
        u"Compara duas entregas do mesmo tipo (ou dois arquivos do mesmo layout): por arquivo, os registros incluídos, "
        "excluídos e alterados, identificados pela chave de cada layout, com os valores antigos e novos dos campos "
        "alterados."_s);
    parser.addHelpOption();
    parser.addPositionalArgument(u"antes"_s, u"Pasta da entrega (ou arquivo) enviada antes."_s);
    parser.addPositionalArgument(u"depois"_s, u"Pasta da entrega (ou arquivo) nova."_s);
    // Without --limite the value is 20.
    const QCommandLineOption limite(QStringList{u"l"_s, u"limite"_s}, u"Mostra no máximo N registros por arquivo (padrão 20)."_s,
                                    u"N"_s, u"20"_s);
    const QCommandLineOption resumo(u"resumo"_s, u"Mostra só os arquivos com diferenças e o resumo."_s);
    parser.addOption(limite);
    parser.addOption(resumo);
    int max = 0;
    // A status from `parseReportArgs` ends the command with it. Otherwise max holds the limit
    // taken from the option passed, and two positional arguments are expected.
    if (const auto status = cli::parseReportArgs(parser, arguments, 2, u"Uso: xrbqj-cli comparar <antes> <depois> [--limite N] [--resumo]"_s,
                                                 u"\nSaída: 0 iguais, 1 com diferenças, 2 não comparáveis.\n"_s, limite, max))
        return *status;
    const QStringList pos = parser.positionalArguments();
    // --resumo passes zero as the row limit to both reports.
    const int rows = parser.isSet(resumo) ? 0 : max;

    try {
        const QFileInfo a(pos.at(0)), b(pos.at(1));
        // Two files go to the table diff. A file paired with a folder falls through to the folder
        // check and is rejected.
        if (a.isFile() && b.isFile()) {
            const generator::TableDiff d = generator::diffFiles(a.absoluteFilePath(), b.absoluteFilePath());
            for (const QString &line : generator::tableDiffLines(d, rows))
                out << line << '\n';
            out.flush();
            return d.same() ? 0 : 1;
        }
        if (!a.isDir() || !b.isDir())
            throw Error(u"Informe duas pastas de entrega ou dois arquivos."_s);
        // An output folder holding one delivery stands for it.
        const QStringList before = generator::deliveryFolders(a.absoluteFilePath());
        const QStringList after = generator::deliveryFolders(b.absoluteFilePath());
        // A folder holding two deliveries gives a count of 2, and the message names the count of
        // each side, e.g. "tem 2".
        if (before.size() != 1 || after.size() != 1)
            throw Error(u"Cada pasta deve ser (ou conter) uma só entrega: %1 tem %2, %3 tem %4."_s.arg(
                QDir::toNativeSeparators(pos.at(0)), QString::number(before.size()), QDir::toNativeSeparators(pos.at(1)),
                QString::number(after.size())));
        const generator::DeliveryDiff d = generator::diffDeliveries(before.first(), after.first());
        // The same row limit applies per file inside the delivery report.
        for (const QString &line : d.reportLines(rows))
            out << line << '\n';
        out.flush();
        return d.same() ? 0 : 1;
    } catch (const Error &e) {
        err << e.message() << Qt::endl;
        return 2;
    }
}

const cli::CommandRegistrar registrar(u"comparar"_s, u"Compara duas entregas (ou dois arquivos) e mostra o que mudou"_s, runComparar);

} // namespace
