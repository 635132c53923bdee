// xrbqj-cli validar: checks a delivery folder before it is sent, as the
// court's importer would read it (generator/validation.h).
//
// Exit status: 0 every file valid, 1 problems found, 2 not a delivery folder.

#include "cli/clicommand.h"
#include "core/errors.h"
#include "generator/validation.h"

#include <QCommandLineParser>
#include <QDir>

using namespace xrbqj;
using namespace Qt::Literals::StringLiterals;

namespace {

int runValidar(const QStringList &arguments)
{
    QTextStream &out = cli::out();
    QTextStream &err = cli::err();
    QCommandLineParser parser;
    parser.setApplicationDescription(
        u"Confere os arquivos de uma entrega (CARGA_INICIAL, ORCAMENTO, MENSAL ou TEMPESTIVO) como o Norva os lê: "
        "cabeçalho, campos, tamanhos, datas, valores e arquivos esperados."_s);
    parser.addHelpOption();
    parser.addPositionalArgument(u"pasta"_s,
                                 u"Pasta da entrega, ou a pasta de saída que contém as pastas das entregas."_s);
    const QCommandLineOption limite(QStringList{u"l"_s, u"limite"_s},
                                    u"Mostra no máximo N problemas por arquivo (padrão 20)."_s, u"N"_s, u"20"_s);
    const QCommandLineOption resumo(u"resumo"_s, u"Mostra só os arquivos com problema e o resumo."_s);
    parser.addOption(limite);
    parser.addOption(resumo);
    if (!parser.parse(arguments)) {
        err << parser.errorText() << Qt::endl;
        return 2;
    }
    if (parser.isSet(u"help"_s)) {
        out << cli::helpText(parser, arguments);
        out.flush();
        return 0;
    }
    const QStringList pos = parser.positionalArguments();
    if (pos.size() != 1) {
        err << "Uso: xrbqj-cli validar <pasta> [--limite N] [--resumo]" << Qt::endl;
        return 2;
    }
    bool ok = false;
    const int max = parser.value(limite).toInt(&ok);
    if (!ok || max < 0) {
        err << "Valor inválido para --limite." << Qt::endl;
        return 2;
    }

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
            check = generator::checkDelivery(folder, max);
        } catch (const Error &e) {
            err << e.message() << Qt::endl;
            return 2;
        }
        problems = problems || !check.valid();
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
        }
        out.flush();
    }
    return problems ? 1 : 0;
}

const cli::CommandRegistrar registrar(u"validar"_s,
                                      u"Confere os arquivos de uma entrega antes do envio ao Tribunal"_s, runValidar);

} // namespace
