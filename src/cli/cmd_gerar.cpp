// xrbqj-cli gerar: a delivery without the window, with the same checks and
// messages; for scheduled runs, support and benchmarks.

#include "cli/clicommand.h"
#include "core/database.h"
#include "core/errors.h"
#include "core/stopsignals.h"
#include "generator/deliveries.h"
#include "generator/generator.h"
#include "reports/rellog.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>

using namespace xrbqj;
using namespace xrbqj::generator;

namespace {

// Ctrl-C and SIGTERM are the stop button of the window: the row in hand is
// finished, then nothing more is written (runs inside the signal handler).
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

// Progress: one line per file as it is finished.
class CliObserver final : public GeneratorObserver
{
public:
    void progress(Bar bar, int position, int total) override
    {
        if (bar == Bar::Geral) {
            m_position = position;
            m_total = total;
        }
    }
    void fileFinished(const FileResult &r) override
    {
        const int width = int(QString::number(m_total).size());
        cli::out() << '[' << QString::number(m_position + 1).rightJustified(width) << '/' << m_total << "] "
                   << r.kind << "  " << r.fileName << "  " << r.count << " registro(s)  " << r.size << "  "
                   << imageCaption(r.image) << Qt::endl;
    }
    void fileFailed(const QString &fileName) override
    {
        cli::err() << "Erro ao gerar " << fileName << Qt::endl;
    }

private:
    int m_position = 0;
    int m_total = 0;
};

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
    const QCommandLineOption logCsv(QStringLiteral("log-csv"), QStringLiteral("Grava o log de erros em CSV (nome relativo: na pasta de saída)."), QStringLiteral("ARQUIVO"));
    const QCommandLineOption logPdf(QStringLiteral("log-pdf"), QStringLiteral("Grava o relatório do log de erros em PDF (nome relativo: na pasta de saída)."), QStringLiteral("ARQUIVO"));
    const QCommandLineOption pastaPrograma(QStringLiteral("pasta-programa"), QStringLiteral("Pasta do programa (Dwax.ini e PARAM_XRBQJ.XML); padrão: XRBQJ_PROGRAM_DIR ou a pasta do executável."), QStringLiteral("PASTA"));
    const QCommandLineOption listar(QStringLiteral("listar-consultas"), QStringLiteral("Só mostra as consultas SQL que a geração faria, com os valores, e termina."));
    p.addOptions({help, entidade, carga, orcamento, mensal, tempestivos, saida, semRegistros, seq, logCsv, logPdf, pastaPrograma, listar});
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
                                logPdf, pastaPrograma, listar});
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
    if (p.isSet(seq)) {
        bool ok = false;
        options.seqConciliacao = p.value(seq).toInt(&ok);
        if (!ok || options.seqConciliacao < 0) {
            cli::err() << "Seq.Conciliação inválida: " << p.value(seq) << Qt::endl;
            return 2;
        }
    }
    if (p.isSet(pastaPrograma))
        qputenv("XRBQJ_PROGRAM_DIR", QFileInfo(p.value(pastaPrograma)).absoluteFilePath().toLocal8Bit());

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
    CliObserver observer;
    StopSignals::setImmediateHook(stopRun, &generator);
    Outcome outcome = generator.run(db, options, &observer);
    StopSignals::setImmediateHook(nullptr, nullptr);
    // A signal that came while the run was starting (before it could be
    // stopped) ends it all the same.
    outcome.stoppedByUser = outcome.stoppedByUser || StopSignals::received() != 0;

    printFiles(generator.files());
    printLog(generator.errorLog());

    const QString outputFolder = generator.state().caminho;
    int status = exitStatus(outcome);
    try {
        if (p.isSet(logCsv) && outcome.status != Outcome::CheckFailed) {
            const QString path = besideOutput(p.value(logCsv), outputFolder);
            generator.errorLog().writeCsv(path);
            cli::out() << "Log de erros gravado em " << QDir::toNativeSeparators(path) << Qt::endl;
        }
        if (p.isSet(logPdf) && outcome.status != Outcome::CheckFailed) {
            const QString path = besideOutput(p.value(logPdf), outputFolder);
            if (generator.errorLog().isEmpty()) {
                cli::err() << kRelLogEmptyMessage << Qt::endl;
            } else {
                writeRelLogPdf(relLogInput(ErrorLog::fieldNames(), generator.errorLog().valueRows(), db,
                                           generator.state().entidadeNumber()),
                               path);
                cli::out() << "Relatório do log gravado em " << QDir::toNativeSeparators(path) << Qt::endl;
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
    if (!generator.files().isEmpty())
        cli::out() << "Arquivos em " << QDir::toNativeSeparators(outputFolder) << Qt::endl;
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
