// xrbqj-cli gerar: a delivery without the window, with the same checks and
// messages; for scheduled runs, support and benchmarks. It prints a progress
// line per layout (rewritten in place on a terminal), a summary, and where the
// files and the error log are; the file list and the log's rows only with
// --detalhes.

#include "cli/clicommand.h"
#include "cli/terminal.h"
#include "core/database.h"
#include "core/errors.h"
#include "core/programfolder.h"
#include "core/stopsignals.h"
#include "generator/deliveries.h"
#include "generator/generator.h"
#include "reports/rellog.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <QLocale>

using namespace xrbqj;
using namespace xrbqj::generator;

namespace {

// Ctrl-C and SIGTERM are the stop button of the window: the row in hand is
// finished, then nothing more is written (runs on the thread that takes the
// signals).
void stopRun(void *generator)
{
    static_cast<Generator *>(generator)->requestStop();
}

QString interrupted()
{
    return QStringLiteral("Geração interrompida pelo usuário.");
}

QString oneLine(const QString &text)
{
    QString t = text;
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return t;
}

void printNotice(QTextStream &s, const Notice &n)
{
    if (n.caption.isEmpty())
        s << oneLine(n.text) << Qt::endl;
    else
        s << n.caption << ": " << oneLine(n.text) << Qt::endl;
}

// Progress: one line per layout. Into a pipe or a file each finished layout
// is a line of its own; on a terminal one line is rewritten in place, naming
// the layout being written and then what it wrote.
class CliObserver final : public GeneratorObserver
{
public:
    // calls: the layouts the chosen kinds call, a layout called twice counted
    // twice (the window's bar counts files, one less for Mensal)
    CliObserver(Generator &generator, int columns, int calls)
        : m_generator(generator), m_columns(columns), m_total(calls)
    {
    }

    // The run has just cleared its stop flag: a signal that came before is
    // not lost with it.
    void fileListCleared() override
    {
        if (StopSignals::received())
            m_generator.requestStop();
    }
    void progress(Bar bar, int position, int) override
    {
        if (bar == Bar::Geral)
            m_position = position;
    }
    void fileStarted(const QString &kind, const QString &fileName) override
    {
        if (m_columns > 0)
            show(counter() + kind + QStringLiteral("  ") + fileName + QStringLiteral("  ..."));
    }
    void fileFinished(const FileResult &r) override
    {
        const QString line = counter() + r.kind + QStringLiteral("  ") + r.fileName + QStringLiteral("  ")
                           + QString::number(r.count) + QStringLiteral(" registro(s)  ") + r.size + QStringLiteral("  ")
                           + imageCaption(r.image);
        if (m_columns > 0)
            show(line);
        else
            cli::out() << line << Qt::endl;
    }
    void fileFailed(const QString &fileName) override
    {
        endLine();
        cli::err() << "Erro ao gerar " << fileName << Qt::endl;
    }
    // The rewritten line is left as it is, and what follows starts below it.
    void endLine()
    {
        if (m_shown > 0)
            cli::out() << Qt::endl;
        m_shown = 0;
    }

private:
    QString counter() const
    {
        const int width = int(QString::number(m_total).size());
        return u'[' + QString::number(m_position + 1).rightJustified(width) + u'/' + QString::number(m_total)
             + QStringLiteral("] ");
    }
    // A line longer than the terminal would wrap, and the return to its start
    // would leave the wrapped part behind: it is cut to the width.
    void show(QString text)
    {
        text.truncate(qMax(1, m_columns - 1));
        const qsizetype pad = qMax<qsizetype>(0, m_shown - text.size());
        cli::out() << '\r' << text << QString(pad, u' ');
        cli::out().flush();
        m_shown = text.size();
    }

    Generator &m_generator;
    int m_columns = 0; // 0: no terminal
    int m_total = 0;
    int m_position = 0;
    qsizetype m_shown = 0; // characters of the line on screen
};

// The run in a few lines: what was written, what went wrong, how much the
// log holds.
void printSummary(const QList<FileResult> &files, const ErrorLog &log)
{
    int ok = 0, withErrors = 0, empty = 0;
    qint64 rows = 0;
    QStringList erroneous;
    for (const FileResult &f : files) {
        if (!f.finished)
            continue;
        rows += f.count;
        switch (f.image) {
        case FileImage::Sucesso: ++ok; break;
        case FileImage::ComErros:
            ++withErrors;
            if (!erroneous.contains(f.fileName))
                erroneous << f.fileName;
            break;
        case FileImage::SemRegistros: ++empty; break;
        case FileImage::Preenchendo: break;
        }
    }
    static const QLocale br(QLocale::Portuguese, QLocale::Brazil);
    QTextStream &o = cli::out();
    o << "\nResumo: " << ok + withErrors + empty << " arquivo(s): " << ok << " gerado(s) com sucesso, " << withErrors
      << " com erros, " << empty << " sem registros; " << br.toString(rows) << " registro(s); " << br.toString(log.size())
      << " linha(s) no log de erros." << Qt::endl;
    if (!erroneous.isEmpty())
        o << "Arquivos com erros: " << erroneous.join(QStringLiteral(", ")) << Qt::endl;
}

// The log's file when --log-csv names none: beside the kinds' folders, named
// after them ("log-mensal.csv"), so the log of the last run of a delivery is
// always found beside it and never one of an earlier run.
QString defaultLogName(const Options &options)
{
    QStringList kinds;
    for (Kind k : allKinds())
        if (options.has(k))
            kinds << delivery(k).folder.toLower();
    return QStringLiteral("log-") + kinds.join(u'-') + QStringLiteral(".csv");
}

void printFiles(const QList<FileResult> &files)
{
    if (files.isEmpty())
        return;
    QTextStream &o = cli::out();
    int nameWidth = 7;
    int kindWidth = 15;
    for (const FileResult &f : files) {
        nameWidth = qMax(nameWidth, int(f.fileName.size()));
        kindWidth = qMax(kindWidth, int(f.kind.size()));
    }
    o << "\nArquivos gerados:\n";
    o << QStringLiteral("Arquivo").leftJustified(nameWidth) << "  " << QStringLiteral("Tipo de Arquivo").leftJustified(kindWidth)
      << "  " << QStringLiteral("Registros").rightJustified(9) << "  " << QStringLiteral("Data").leftJustified(10) << "  "
      << QStringLiteral("Tamanho").rightJustified(14) << "  Situação\n";
    for (const FileResult &f : files) {
        o << f.fileName.leftJustified(nameWidth) << "  " << f.kind.leftJustified(kindWidth) << "  "
          << (f.finished ? QString::number(f.count) : QString()).rightJustified(9) << "  " << f.date.leftJustified(10)
          << "  " << f.size.rightJustified(14) << "  " << imageCaption(f.image) << '\n';
    }
    o.flush();
}

void printLog(const ErrorLog &log)
{
    if (log.isEmpty())
        return;
    QTextStream &o = cli::out();
    o << "\nLog de Erros (" << log.size() << "):\n";
    o << ErrorLog::captions().join(QStringLiteral(" | ")) << '\n';
    for (const LogRow &r : log.rows()) {
        o << r.tipoArquivo << " | " << r.arquivo << " | " << r.registro << " | " << oneLine(r.descricao) << " | "
          << r.resolver << " | " << r.data.toString(QStringLiteral("dd/MM/yyyy")) << " | "
          << r.hora.toString(QStringLiteral("HH:mm:ss")) << '\n';
    }
    o.flush();
}

QString focusHint(Focus focus)
{
    switch (focus) {
    case Focus::PastaSaida: return QStringLiteral("(informe a pasta com --saida)");
    case Focus::SeqConciliacao: return QStringLiteral("(informe com --seq-conciliacao)");
    case Focus::DataTempestivos: return QStringLiteral("(informe com --tempestivos DD/MM/AAAA)");
    case Focus::None: break;
    }
    return {};
}

QString besideOutput(const QString &file, const QString &outputFolder)
{
    if (QFileInfo(file).isAbsolute())
        return file;
    return QDir(outputFolder).filePath(file);
}

// The help with the exit codes a script needs after the options.
QString helpText(const QList<QCommandLineOption> &options)
{
    QString text = QStringLiteral("Uso: xrbqj-cli gerar [opções]\n"
                                  "Gera os arquivos XML de envio ao Tribunal de Contas (Norva).\n\n"
                                  "Opções:\n");
    text += cli::optionsTable(options);
    text += QStringLiteral("\nSaída: 0 arquivos gerados com sucesso, 1 arquivos gerados com erro, "
                           "2 geração interrompida (verificação, erro ou usuário).\n");
    return text;
}

int runGerar(const QStringList &arguments)
{
    QCommandLineParser p;
    p.setApplicationDescription(QStringLiteral("Gera os arquivos XML de envio ao Tribunal de Contas (Norva)."));
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")}, QStringLiteral("Mostra estas opções."));
    const QCommandLineOption entidade(QStringLiteral("entidade"), QStringLiteral("Código da entidade (padrão: a primeira cadastrada)."), QStringLiteral("N"));
    const QCommandLineOption carga(QStringLiteral("carga-inicial"), QStringLiteral("Gera a Carga Inicial."));
    const QCommandLineOption orcamento(QStringLiteral("orcamento"), QStringLiteral("Gera o Orçamento."));
    const QCommandLineOption mensal(QStringLiteral("mensal"), QStringLiteral("Gera o Mensal do mês MM (01 a 12)."), QStringLiteral("MM"));
    const QCommandLineOption tempestivos(QStringLiteral("tempestivos"), QStringLiteral("Gera os Tempestivos com a data de referência."), QStringLiteral("DD/MM/AAAA"));
    const QCommandLineOption saida(QStringLiteral("saida"), QStringLiteral("Pasta onde os arquivos serão gerados."), QStringLiteral("PASTA"));
    const QCommandLineOption semRegistros(QStringLiteral("sem-registros"), QStringLiteral("Gera também os arquivos sem registros."));
    const QCommandLineOption seq(QStringLiteral("seq-conciliacao"), QStringLiteral("Último número sequencial da Conciliação Bancária já enviado."), QStringLiteral("N"));
    const QCommandLineOption logCsv(QStringLiteral("log-csv"), QStringLiteral("Arquivo CSV do log de erros (nome relativo: na pasta de saída; padrão: log-<tipo>.csv, como log-mensal.csv)."), QStringLiteral("ARQUIVO"));
    const QCommandLineOption logPdf(QStringLiteral("log-pdf"), QStringLiteral("Grava o relatório do log de erros em PDF (nome relativo: na pasta de saída)."), QStringLiteral("ARQUIVO"));
    const QCommandLineOption pastaPrograma = cli::programFolderOption();
    const QCommandLineOption listar(QStringLiteral("listar-consultas"), QStringLiteral("Só mostra as consultas SQL que a geração faria, com os valores, e termina."));
    const QCommandLineOption detalhes(QStringLiteral("detalhes"), QStringLiteral("Mostra também a lista dos arquivos e as linhas do log de erros."));
    const QCommandLineOption guardarEnvio(QStringLiteral("guardar-envio"), QStringLiteral("Guarda uma cópia da entrega, com o log, em ENVIOS/AAAA-MM-DD_HHMMSS na pasta de saída (para comparar e validar os próximos envios)."));
    p.addOptions({help, entidade, carga, orcamento, mensal, tempestivos, saida, semRegistros, seq, logCsv, logPdf, pastaPrograma, listar, detalhes, guardarEnvio});
    if (!p.parse(arguments)) {
        if (!p.unknownOptionNames().isEmpty())
            cli::err() << "Opção desconhecida: " << p.unknownOptionNames().first() << Qt::endl;
        else
            cli::err() << "Opção sem o valor necessário (" << p.errorText() << ")" << Qt::endl;
        cli::err() << "Use \"xrbqj-cli gerar --help\" para as opções." << Qt::endl;
        return 2;
    }
    if (p.isSet(help)) {
        cli::out() << helpText({help, entidade, carga, orcamento, mensal, tempestivos, saida, semRegistros, seq, logCsv,
                                logPdf, pastaPrograma, listar, detalhes, guardarEnvio});
        cli::out().flush();
        return 0;
    }
    if (!p.positionalArguments().isEmpty()) {
        cli::err() << "Argumento inesperado: " << p.positionalArguments().first() << Qt::endl;
        return 2;
    }

    Options options;
    options.cargaInicial = p.isSet(carga);
    options.orcamento = p.isSet(orcamento);
    options.mensal = p.isSet(mensal);
    options.tempestivos = p.isSet(tempestivos);
    if (options.tempestivos && (options.cargaInicial || options.orcamento || options.mensal)) {
        cli::err() << "Tempestivos não pode ser gerado junto com outro tipo de arquivo." << Qt::endl;
        return 2;
    }
    if (options.mensal) {
        bool ok = false;
        const int m = p.value(mensal).toInt(&ok);
        if (!ok || m < 1 || m > 12) {
            cli::err() << "Mês de Referência inválido: " << p.value(mensal) << Qt::endl;
            return 2;
        }
        options.mes = monthItems().at(m - 1);
    }
    if (options.tempestivos)
        options.dataTempestivos = QDate::fromString(p.value(tempestivos).trimmed(), QStringLiteral("dd/MM/yyyy"));
    options.pastaSaida = p.value(saida);
    if (!options.pastaSaida.isEmpty())
        options.pastaSaida = QFileInfo(options.pastaSaida).absoluteFilePath();
    options.gerarSemRegistros = p.isSet(semRegistros);
    options.guardarEnvio = p.isSet(guardarEnvio);
    if (p.isSet(seq)) {
        bool ok = false;
        options.seqConciliacao = p.value(seq).toInt(&ok);
        if (!ok || options.seqConciliacao < 0) {
            cli::err() << "Seq.Conciliação inválida: " << p.value(seq) << Qt::endl;
            return 2;
        }
    }
    if (p.isSet(pastaPrograma))
        setProgramFolder(p.value(pastaPrograma));

    StopSignals::install();
    Database db(QStringLiteral("xrbqj-cli"));
    if (!cli::connectAsDelivery(db))
        return 2;

    try {
        const QStringList entities = Generator::entityItems(db);
        if (p.isSet(entidade)) {
            bool ok = false;
            const int code = p.value(entidade).toInt(&ok);
            for (const QString &item : entities)
                if (ok && Generator::entityCode(item) == code)
                    options.entidade = item;
            if (options.entidade.isEmpty()) {
                cli::err() << "Entidade não cadastrada: " << p.value(entidade) << Qt::endl;
                return 2;
            }
        } else if (!entities.isEmpty()) {
            options.entidade = entities.first();
        }

        if (p.isSet(listar)) {
            for (const auto &[label, query] : Generator::plannedQueries(db, options))
                cli::out() << "-- " << label << '\n' << Generator::inlineValues(query) << ";\n";
            cli::out().flush();
            return 0;
        }
    } catch (const Error &e) {
        cli::err() << "Erro: " << e.message() << Qt::endl;
        return 2;
    }

    if (!options.entidade.isEmpty())
        cli::out() << "Entidade: " << options.entidade << Qt::endl;

    if (StopSignals::received()) {
        cli::err() << interrupted() << Qt::endl;
        return 2;
    }
    Generator generator;
    int calls = 0;
    for (Kind k : allKinds())
        if (options.has(k))
            calls += int(delivery(k).order.size());
    CliObserver observer(generator, cli::terminalColumns(stdout), calls);
    StopSignals::setImmediateHook(stopRun, &generator);
    Outcome outcome = generator.run(db, options, &observer);
    StopSignals::setImmediateHook(nullptr, nullptr);
    observer.endLine();
    // A signal that came while the run was starting (before it could be
    // stopped) ends it all the same.
    outcome.stoppedByUser = outcome.stoppedByUser || StopSignals::received() != 0;

    const ErrorLog &log = generator.errorLog();
    if (p.isSet(detalhes)) {
        printFiles(generator.files());
        printLog(log);
    }
    // A check can stop a run after a first kind wrote its files (Carga
    // Inicial, then the Mensal's sequence): what was written is reported.
    const bool wrote = !generator.files().isEmpty();
    if (wrote)
        printSummary(generator.files(), log);

    // The log goes to a file whenever files were written: its rows are not
    // printed without --detalhes, and the last run's log replaces an older one.
    const QString outputFolder = generator.state().caminho;
    int status = exitStatus(outcome);
    QStringList whereTheLogIs;
    try {
        if (wrote) {
            const QString path = besideOutput(p.isSet(logCsv) ? p.value(logCsv) : defaultLogName(options), outputFolder);
            log.writeCsv(path);
            whereTheLogIs << (log.isEmpty() ? QStringLiteral("Log de erros (sem registros): ")
                                            : QStringLiteral("Log de erros (%1 linha(s)): ").arg(log.size()))
                                 + QDir::toNativeSeparators(path);
        }
        if (p.isSet(logPdf) && wrote) {
            const QString path = besideOutput(p.value(logPdf), outputFolder);
            if (log.isEmpty()) {
                cli::err() << kRelLogEmptyMessage << Qt::endl;
            } else {
                writeRelLogPdf(relLogInput(ErrorLog::fieldNames(), log.valueRows(), db, generator.state().entidadeNumber()),
                               path);
                whereTheLogIs << QStringLiteral("Relatório do log: ") + QDir::toNativeSeparators(path);
            }
        }
    } catch (const Error &e) {
        cli::err() << "Erro: " << e.message() << Qt::endl;
        status = 2;
    }

    // A run stopped says so, and not that its files were generated.
    if (outcome.stoppedByUser)
        cli::err() << interrupted() << Qt::endl;
    if (outcome.status == Outcome::Success) {
        if (!outcome.stoppedByUser)
            printNotice(cli::out(), outcome.notice);
    } else if (outcome.status == Outcome::Failed || !outcome.stoppedByUser) {
        printNotice(cli::err(), outcome.notice);
        const QString hint = focusHint(outcome.focus);
        if (!hint.isEmpty())
            cli::err() << hint << Qt::endl;
    }
    if (wrote)
        cli::out() << "Arquivos em " << QDir::toNativeSeparators(outputFolder) << Qt::endl;
    for (const QString &line : std::as_const(whereTheLogIs))
        cli::out() << line << Qt::endl;
    if (!outcome.pastaEnvio.isEmpty())
        cli::out() << "Cópia desta entrega em " << QDir::toNativeSeparators(outcome.pastaEnvio) << Qt::endl;
    if (!outcome.erroEnvio.isEmpty())
        cli::err() << outcome.erroEnvio << Qt::endl;
    return status;
}

const cli::CommandRegistrar registrar(
    QStringLiteral("gerar"), QStringLiteral("Gera os arquivos XML de envio ao Tribunal de Contas (Norva)"), runGerar,
    [](const QStringList &args) {
        for (const QString &a : args)
            if (a == QLatin1String("--log-pdf") || a.startsWith(QLatin1String("--log-pdf=")))
                return true;
        return false;
    });

} // namespace
