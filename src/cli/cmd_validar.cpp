// xrbqj-cli validar: checks a delivery folder before it is sent, as the
// court's importer would read it: each file on its own (generator/validation.h)
// and the files together, with the earlier deliveries given
// (generator/crosscheck.h).
//
// Exit status: 0 every file valid and no error between files, 1 problems
// found, 2 not a delivery folder.

#include "cli/clicommand.h"
#include "cli/reportargs.h"
#include "core/errors.h"
#include "generator/crosscheck.h"
#include "generator/validation.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>

using namespace xrbqj;
using namespace Qt::Literals::StringLiterals;

namespace {

// Returns 2, before any report, when the arguments are wrong, the --anteriores folder does not
// exist, no delivery folder is found or checkDelivery throws. Otherwise it returns 1 if any folder
// had an invalid file or an error between files, and 0 if none did.
int runValidar(const QStringList &arguments)
{
    QTextStream &out = cli::out();
    QTextStream &err = cli::err();
    QCommandLineParser parser;
    parser.setApplicationDescription(
        u"Confere os arquivos de uma entrega (CARGA_INICIAL, ORCAMENTO, MENSAL ou TEMPESTIVO) como o Norva os lê: "
        "cabeçalho, campos, tamanhos, datas, valores e arquivos esperados; e os arquivos entre si: o que um cita está "
        "no arquivo que o cadastra (nesta entrega ou numa anterior) e as somas que devem bater batem."_s);
    parser.addHelpOption();
    parser.addPositionalArgument(u"pasta"_s,
                                 u"Pasta da entrega, ou a pasta de saída que contém as pastas das entregas."_s);
    // The default "20" means --limite always has a value to parse, even when it is not given;
    // parseReportArgs rejects text that is not a number and any negative number.
    const QCommandLineOption limite(QStringList{u"l"_s, u"limite"_s},
                                    u"Mostra no máximo N problemas por arquivo e por regra (padrão 20)."_s, u"N"_s, u"20"_s);
    const QCommandLineOption resumo(u"resumo"_s, u"Mostra só os arquivos com problema, os erros entre arquivos e os resumos."_s);
    const QCommandLineOption anteriores(u"anteriores"_s,
                                        u"Pasta que contém as pastas das entregas já enviadas: o que foi enviado antes e não "
                                        "está nesta entrega é procurado nelas (sem ela, é só um aviso)."_s,
                                        u"PASTA"_s);
    parser.addOption(limite);
    parser.addOption(resumo);
    parser.addOption(anteriores);
    // Filled in by parseReportArgs from --limite. 0 is accepted and is passed on to both checks.
    int max = 0;
    // Exactly one positional argument is required here, so pos.at(0) below always exists.
    if (const auto status = cli::parseReportArgs(parser, arguments, 1,
                                                 u"Uso: xrbqj-cli validar <pasta> [--anteriores PASTA] [--limite N] [--resumo]"_s, {},
                                                 limite, max))
        return *status;
    const QStringList pos = parser.positionalArguments();
    const bool earlierGiven = parser.isSet(anteriores);
    const QString earlierPath = parser.value(anteriores);
    // Checked before any folder is read, so a wrong path ends with 2 and no partial report.
    if (earlierGiven && !QFileInfo(earlierPath).isDir()) {
        err << u"A pasta de entregas anteriores %1 não existe."_s.arg(QDir::toNativeSeparators(earlierPath)) << Qt::endl;
        return 2;
    }

    // The folder may be a delivery itself or a folder holding several deliveries. Each one found
    // is checked and reported in turn.
    const QStringList folders = generator::deliveryFolders(pos.at(0));
    if (folders.isEmpty()) {
        err << u"A pasta %1 não é a pasta de uma entrega (CARGA_INICIAL, ORCAMENTO, MENSAL ou TEMPESTIVO) nem contém uma."_s
                   .arg(QDir::toNativeSeparators(pos.at(0)))
            << Qt::endl;
        return 2;
    }

    bool problems = false;
    for (const QString &folder : folders) {
        generator::DeliveryCheck check;
        try {
            // An Error thrown here ends the whole run with 2, even when earlier folders were
            // already reported with problems.
            check = generator::checkDelivery(folder, max);
        } catch (const Error &e) {
            err << e.message() << Qt::endl;
            return 2;
        }
        // Without --anteriores the earlier list is empty and earlierGiven is false. The option's
        // help says the cross-check then only warns about records sent before.
        const QStringList earlier = earlierGiven ? generator::earlierDeliveries(earlierPath, folder) : QStringList();
        const generator::CrossCheck cross = generator::crossCheckDelivery(folder, earlier, earlierGiven);
        // Accumulates over the folders: once any folder has a problem, the exit status is 1.
        problems = problems || !check.valid() || cross.errors() > 0;
        if (!parser.isSet(resumo)) {
            for (const QString &line : check.reportLines())
                out << line << '\n';
        } else {
            // The heading, the files with problems and the summary.
            out << check.reportLines().constFirst() << '\n';
            for (const generator::FileCheck &f : check.files) {
                if (!f.isProblem())
                    continue;
                out << "  " << f.fileName << '\n';
                for (const QString &p : f.problems)
                    out << "      " << p << '\n';
                if (f.omittedProblems > 0)
                    out << "      ... e mais " << f.omittedProblems << '\n';
            }
            out << check.summary() << '\n';
            if (const QString l = check.log.line(); !l.isEmpty())
                out << l << '\n';
        }
        // Cross-file lines are capped at max per rule, and the full listing is asked for only when
        // --resumo is absent.
        for (const QString &line : cross.reportLines(max, !parser.isSet(resumo)))
            out << line << '\n';
        // Flushed per folder, so each report appears before the next folder is checked.
        out.flush();
    }
    return problems ? 1 : 0;
}

const cli::CommandRegistrar registrar(u"validar"_s,
                                      u"Confere os arquivos de uma entrega antes do envio ao Tribunal"_s, runValidar);

} // namespace
