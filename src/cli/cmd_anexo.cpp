// xrbqj-cli anexo: prints the annexes without the window, through the same
// pipeline as the annex windows (the stored default layout included), to PDF.

#include "annexes/engine/annexlist.h"
#include "annexes/engine/annexregistry.h"
#include "annexes/engine/pipeline.h"
#include "cli/clicommand.h"
#include "core/database.h"
#include "core/dwaxini.h"
#include "core/errors.h"
#include "reports/layoutstore.h"
#include "reports/reportpdf.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <QSqlQuery>

using namespace xrbqj;
using namespace xrbqj::annexes;

namespace {

// Exit statuses.
constexpr int kOk = 0;
constexpr int kFailed = 1;   // a query or the file failed
// Returned by every check before the print loop. That includes an unreadable Dwax.ini, a failed
// connection and an entity missing from TABEMPRESA.
constexpr int kBadInput = 2; // a choice to correct, or no database

// Builds the help from the usage lines, the option table of `cli::optionsTable` and the
// exit-status legend, which names the meanings of kOk, kFailed and kBadInput.
QString helpText(const QList<QCommandLineOption> &options)
{
    QString text = QStringLiteral("Uso: xrbqj-cli anexo <anexo> --mes MM [--entidade N] [--data-assinatura DD/MM/AAAA] --pdf ARQUIVO\n"
                                  "     xrbqj-cli anexo --todos --mes MM [--entidade N] [--data-assinatura DD/MM/AAAA] --saida PASTA\n"
                                  "Imprime em PDF os anexos do XRB - QJ (II, III, ..., termo), como a janela do anexo.\n"
                                  "Sem --entidade o anexo é consolidado; em --todos, o anexo que exige a entidade\n"
                                  "(XXXIV) sai para a entidade do cliente (CADCLI.EMPRESA).\n\n"
                                  "Opções:\n");
    text += cli::optionsTable(options);
    text += QStringLiteral("\nSaída: 0 anexos gravados, 1 erro ao imprimir (consulta ou arquivo), "
                           "2 escolha inválida ou base de dados inacessível.\n");
    return text;
}

// An annex that is in the list but has no spec from `findAnnex` is marked "* ", meaning not yet
// printable. The marker is two characters like the ready ones' spaces, so captions stay in one
// column after the number padded to 7.
void listAnnexes()
{
    for (const AnnexListItem &item : annexList()) {
        const bool ready = findAnnex(item.number) != nullptr;
        cli::out() << item.number.leftJustified(7) << (ready ? "  " : "* ") << item.caption << '\n';
    }
    cli::out() << "\n* ainda não disponível" << Qt::endl;
}

// The label used in every message about an annex: the term gets its full title, any other spec
// "Anexo " plus its number, e.g. "Anexo II".
QString caption(const AnnexSpec &spec)
{
    return spec.isTerm() ? QStringLiteral("Termo de Verificação de Saldo") : QStringLiteral("Anexo ") + spec.number;
}

// Checks run in a fixed order: parse, help, list, target, month, entity, signature date, output,
// program folder, connection. All but the entity lookup fail with kBadInput before the database is
// opened.
int runAnexo(const QStringList &arguments)
{
    QCommandLineParser p;
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")}, QStringLiteral("Mostra estas opções."));
    const QCommandLineOption mes(QStringLiteral("mes"), QStringLiteral("Mês de referência (01 a 12)."), QStringLiteral("MM"));
    const QCommandLineOption entidade(QStringLiteral("entidade"), QStringLiteral("Código da entidade (sem ela: consolidado)."), QStringLiteral("N"));
    const QCommandLineOption assinatura(QStringLiteral("data-assinatura"), QStringLiteral("Data impressa acima das assinaturas (padrão: hoje)."), QStringLiteral("DD/MM/AAAA"));
    const QCommandLineOption pdf(QStringLiteral("pdf"), QStringLiteral("Arquivo PDF do anexo."), QStringLiteral("ARQUIVO"));
    const QCommandLineOption todos(QStringLiteral("todos"), QStringLiteral("Imprime todos os anexos disponíveis, um PDF cada."));
    const QCommandLineOption saida(QStringLiteral("saida"), QStringLiteral("Pasta dos PDFs de --todos."), QStringLiteral("PASTA"));
    const QCommandLineOption listar(QStringLiteral("listar"), QStringLiteral("Lista os anexos e termina."));
    const QCommandLineOption pastaPrograma = cli::programFolderOption();
    const QList<QCommandLineOption> options{help, mes, entidade, assinatura, pdf, todos, saida, listar, pastaPrograma};
    p.addOptions(options);
    // A failed parse is either an unknown option, of which only the first name is shown, or an
    // option given without its value.
    if (!p.parse(arguments)) {
        if (!p.unknownOptionNames().isEmpty())
            cli::err() << "Opção desconhecida: " << p.unknownOptionNames().first() << Qt::endl;
        else
            cli::err() << "Opção sem o valor necessário (" << p.errorText() << ")" << Qt::endl;
        cli::err() << "Use \"xrbqj-cli anexo --help\" para as opções." << Qt::endl;
        return kBadInput;
    }
    // --help and --listar are answered before any other check, so they need neither --mes nor a
    // database.
    if (p.isSet(help)) {
        cli::out() << helpText(options);
        cli::out().flush();
        return kOk;
    }
    if (p.isSet(listar)) {
        listAnnexes();
        return kOk;
    }

    // What to print
    const QStringList positional = p.positionalArguments();
    // At most one annex number is accepted; a second positional argument is reported by itself.
    if (positional.size() > 1) {
        cli::err() << "Argumento inesperado: " << positional.at(1) << Qt::endl;
        return kBadInput;
    }
    if (p.isSet(todos) == !positional.isEmpty()) {
        cli::err() << (p.isSet(todos) ? "Use --todos ou o número de um anexo, não os dois."
                                      : "Informe o anexo (por exemplo: xrbqj-cli anexo II --mes 01 --pdf anexo.pdf) ou --todos.")
                   << Qt::endl;
        return kBadInput;
    }
    QList<std::shared_ptr<const AnnexSpec>> targets;
    if (p.isSet(todos)) {
        targets = registeredAnnexes();
    } else {
        const QString number = positional.first();
        // A number not in the list at all is unknown. A listed number without a registered spec
        // (`findAnnex` returns null) is "not yet available", and that message uses the list item's
        // own spelling of the number.
        if (!annexListItem(number)) {
            cli::err() << "Anexo desconhecido: " << number << " (veja xrbqj-cli anexo --listar)" << Qt::endl;
            return kBadInput;
        }
        auto spec = findAnnex(number);
        if (!spec) {
            cli::err() << "O Anexo " << annexListItem(number)->number << " ainda não está disponível." << Qt::endl;
            return kBadInput;
        }
        targets << spec;
    }

    if (!p.isSet(mes)) {
        cli::err() << "Informe o mês de referência com --mes MM." << Qt::endl;
        return kBadInput;
    }
    bool ok = false;
    // After trimming, " 3" and "03" both give 3; "0", "13" or "abc" are rejected.
    const int month = p.value(mes).trimmed().toInt(&ok);
    if (!ok || month < 1 || month > 12) {
        cli::err() << "Mês de Referência inválido: " << p.value(mes) << Qt::endl;
        return kBadInput;
    }
    // Read even when --entidade is unset (then empty), because every request copies it. It is also
    // compared with request.entity to spot a substituted entity.
    const QString entity = p.value(entidade).trimmed();
    if (p.isSet(entidade)) {
        // Only digits are accepted: a blank value or "12a" fails, while "007" passes and `toInt`
        // later turns it into 7 for the TABEMPRESA query.
        bool digits = !entity.isEmpty();
        for (const QChar c : entity)
            digits &= c.isDigit();
        if (!digits) {
            cli::err() << "Entidade inválida: " << p.value(entidade) << Qt::endl;
            return kBadInput;
        }
    }
    if (!p.isSet(todos)) {
        const AnnexSpec &spec = *targets.first();
        if (spec.entityChoice == EntityChoice::None && p.isSet(entidade)) {
            cli::err() << "O " << caption(spec) << " não tem escolha de entidade." << Qt::endl;
            return kBadInput;
        }
        if (spec.entityChoice == EntityChoice::Required && !p.isSet(entidade)) {
            cli::err() << kInformeEntidade << "\n(informe com --entidade N)" << Qt::endl;
            return kBadInput;
        }
    }

    QDate signatureDate;
    if (p.isSet(assinatura)) {
        // "d/M/yyyy" accepts both "5/3/2024" and "05/03/2024"; when the option is unset the date
        // stays null in every request.
        signatureDate = QDate::fromString(p.value(assinatura).trimmed(), QStringLiteral("d/M/yyyy"));
        if (!signatureDate.isValid()) {
            cli::err() << "Data da assinatura inválida: " << p.value(assinatura) << " (use DD/MM/AAAA)" << Qt::endl;
            return kBadInput;
        }
    }

    QString folder;
    if (p.isSet(todos)) {
        if (!p.isSet(saida) || p.value(saida).trimmed().isEmpty()) {
            cli::err() << "Informe a pasta dos PDFs com --saida PASTA." << Qt::endl;
            return kBadInput;
        }
        // A relative --saida is resolved against the working directory. `mkpath` also succeeds
        // when the folder already exists.
        folder = QFileInfo(p.value(saida)).absoluteFilePath();
        if (!QDir().mkpath(folder)) {
            cli::err() << "Não foi possível criar a pasta " << QDir::toNativeSeparators(folder) << Qt::endl;
            return kBadInput;
        }
    } else if (!p.isSet(pdf) || p.value(pdf).trimmed().isEmpty()) {
        cli::err() << "Informe o arquivo PDF com --pdf ARQUIVO." << Qt::endl;
        return kBadInput;
    }

    // This must run before DwaxIni is constructed, so that the ini is looked up in the folder
    // given.
    if (p.isSet(pastaPrograma))
        setProgramFolder(p.value(pastaPrograma));
    const DwaxIni ini;
    // An empty file path means no Dwax.ini was found; its `problem()` text says why.
    if (ini.filePath().isEmpty()) {
        cli::err() << ini.problem() << Qt::endl;
        return kBadInput;
    }
    Database db(QStringLiteral("xrbqj-cli"));
    try {
        db.connect(ini);
        if (p.isSet(entidade)) {
            // The digits become an integer key. The entity's name is echoed, so the user sees
            // which entity the annexes are for.
            QSqlQuery q = db.query(QStringLiteral("SELECT NOME FROM TABEMPRESA WHERE EMPRESA = ?"), {entity.toInt()});
            if (!q.next()) {
                cli::err() << "Entidade não cadastrada: " << entity << Qt::endl;
                return kBadInput;
            }
            cli::out() << "Entidade: " << entity << " - " << q.value(0).toString().trimmed() << Qt::endl;
        }
    } catch (const Error &e) {
        cli::err() << "Erro ao Conectar com a Base de Dados!\n" << e.message() << Qt::endl;
        return kBadInput;
    }

    // --todos without an entity: an annex printed only per entity (the own
    // pension scheme's rates) goes out for the client's own entity, so that
    // every annex of the month is in the folder.
    QString clientEntity;
    if (p.isSet(todos) && !p.isSet(entidade)) {
        try {
            clientEntity = db.scalar(QStringLiteral("SELECT EMPRESA FROM CADCLI")).toString().trimmed();
        } catch (const Error &e) {
            cli::err() << "Entidade do cliente (CADCLI.EMPRESA): " << e.message() << Qt::endl;
        }
    }

    // One store on the same connection serves every annex with its stored default layout.
    SqlLayoutStore store(db);
    int status = kOk;
    // Each annex gets a fresh request and output path, so an error in one leaves the next
    // unaffected.
    for (const auto &spec : std::as_const(targets)) {
        AnnexRequest request;
        request.month = month;
        request.byEntity = p.isSet(entidade);
        request.entity = entity;
        request.signatureDate = signatureDate;
        if (spec->entityChoice == EntityChoice::Required && !p.isSet(entidade) && !clientEntity.isEmpty()) {
            request.byEntity = true;
            request.entity = clientEntity;
        }
        const QString path = p.isSet(todos) ? QDir(folder).filePath(annexFileName(*spec))
                                            : QFileInfo(p.value(pdf)).absoluteFilePath();
        try {
            // The report is built, then filled by `prepareAnnex` with data and layout, then
            // rendered and written. A layoutProblem is only a warning and printing goes on.
            Report report = annexReport(*spec);
            const AnnexPrint printed = prepareAnnex(db, store, *spec, request, report);
            if (!printed.layoutProblem.isEmpty())
                cli::err() << printed.layoutProblem << Qt::endl;
            const ReportDocument doc = renderAnnex(report);
            writeReportPdf(doc, path);
            cli::out() << caption(*spec) << " (" << printed.params.periodLabel()
                       << (request.entity != entity ? QStringLiteral(", entidade ") + request.entity : QString()) << "): "
                       << doc.pageCount() << " página(s) em " << QDir::toNativeSeparators(path) << Qt::endl;
        } catch (const AnnexInputError &e) {
            // only --todos gets here: an annex that needs a choice the others do not
            cli::err() << caption(*spec) << " não impresso: " << e.message() << Qt::endl;
        } catch (const Error &e) {
            // Any other error marks the run failed, but the loop still moves on to the next annex.
            cli::err() << caption(*spec) << ": Erro: " << e.message() << Qt::endl;
            status = kFailed;
        }
    }
    // This is kOk unless some annex raised a general Error. Annexes skipped for an input choice
    // leave it unchanged.
    return status;
}

// Registered during static initialisation. wantsGui always answers true because every run of this
// command writes a PDF and needs fonts.
const cli::CommandRegistrar registrar(
    QStringLiteral("anexo"), QStringLiteral("Imprime os anexos do XRB - QJ em PDF"), runAnexo,
    [](const QStringList &) { return true; });

} // namespace
