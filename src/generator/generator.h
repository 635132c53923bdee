#pragma once

#include "generator/errorlog.h"
#include "generator/layout.h"
#include "generator/observer.h"
#include "generator/runstate.h"

#include <QDate>
#include <QList>
#include <QPair>
#include <QString>

#include <atomic>

namespace xrbqj {
class Database;
}

namespace xrbqj::generator {

// What the user chose for a run (the generator window's controls, or the
// command line's options).
struct Options
{
    QString entidade;        // entity as listed ("0001 - PREFEITURA MUNICIPAL") or its bare code
    bool cargaInicial = false;
    bool orcamento = false;
    bool mensal = false;
    bool tempestivos = false;
    QString mes;             // "01 - JANEIRO" or "01" (Mensal)
    QDate dataTempestivos;   // null when not given
    QString pastaSaida;      // output folder
    bool gerarSemRegistros = false;
    int seqConciliacao = 0;  // "Seq.Conciliação"
    // Keep a copy of each delivery the run writes, with the run's log, in
    // a dated folder under the output folder (envioFolder), so the send
    // before is at hand to compare and to check references against.
    bool guardarEnvio = false;

    bool anyKind() const { return cargaInicial || orcamento || mensal || tempestivos; }
    bool has(Kind kind) const;
};

// A message the window or the command line shows as the run ends.
struct Notice
{
    enum Icon { Aviso, Erro, Informacao, Mensagem };
    Icon icon = Aviso;
    QString caption;
    QString text; // lines separated by "\n"
};

// The control a stopping check points the user to.
enum class Focus { None, PastaSaida, SeqConciliacao, DataTempestivos };

struct Outcome
{
    enum Status {
        Success,         // "Arquivos Gerados com Sucesso!"
        FilesWithErrors, // "Existem Arquivos Gerados com Erro!"
        CheckFailed,     // a precondition or check stopped the run
        Failed           // an error ended the run
    };
    Status status = Success;
    Notice notice;
    Focus focus = Focus::None;
    bool stoppedByUser = false;
    QString pastaEnvio;     // the dated copy of the run's deliveries, when kept
    QString erroEnvio;      // why the copy could not be made
};

// The folder under an output folder that keeps the dated copies of the sends.
inline const QString kPastaEnvios = QStringLiteral("ENVIOS");
// The log's name in a dated copy.
inline const QString kLogEnvio = QStringLiteral("LOG_GERACAO.CSV");

// The exit status of a command-line run: 0 success, 1 files written with
// errors, 2 stopped (a check, an error or the user).
int exitStatus(const Outcome &outcome);

inline const QString kCaptionAtencao = QStringLiteral("Atenção");

// How a run builds the state its exporters read, step by step. The run, its
// query listing and the layout tests all go through these.
// A new run: the user's choices (output folder, "Gerar Arquivos sem
// Registros", the reconciliation sequence); the error and notice flags cleared.
void beginRunState(RunState &s, const Options &options);
// The NORVA installation folder, as the settings give it (LOCAL_NORVA).
void setNorvaFolder(RunState &s, const QString &localNorva);
// The exercise year of the accounting database (CADCLI.MEXER) and the
// chosen entity (0: every entity).
void setYearAndEntity(RunState &s, Database &db, int entity);
// What a kind of delivery sets before its exporters: Tipo_Arq, its folder,
// the month and its last day, the Tempestivos date. Tempestivos keeps the
// month of the kind before it. Throws Error for a month outside 01..12.
void setKindState(RunState &s, Kind kind, const Options &options);

// A delivery run. The object keeps the run state between runs (a Tempestivos
// run keeps the month of the run before it) and the last run's file list and
// error log. run() may be called on a worker thread with that thread's own
// connection; requestStop() may be called from any thread.
class Generator
{
public:
    Generator();

    Outcome run(Database &db, const Options &options, GeneratorObserver *observer = nullptr);

    // The stop button: the row in hand is finished, nothing more is written.
    void requestStop() { m_stop.store(true); }
    bool stopRequested() const { return m_stop.load(); }

    const ErrorLog &errorLog() const { return m_log; }
    const QList<FileResult> &files() const { return m_files; }
    const RunState &state() const { return m_state; }
    // The reconciliation sequence after the run (Carga Inicial sets it to 0).
    int seqConciliacao() const { return m_state.seqConciliacao; }

    // The entity list: "0001 - NAME" per row of TABEMPRESA, in code order.
    static QStringList entityItems(Database &db);
    // The entity code of a list item or a bare code; -1 when it has none.
    static int entityCode(const QString &text);

    // Every query a run with these options sends to the database, in order,
    // with a label (the check or the layout's file). A custom exporter is
    // listed through its listQueries. For benchmarks and support.
    static QList<QPair<QString, SqlText>> plannedQueries(Database &db, const Options &options);
    // The query with its values written in as SQL literals (dates dd.mm.yyyy).
    static QString inlineValues(const SqlText &query);

private:
    Outcome stop(const QString &text, Focus focus = Focus::None);
    // Copies the deliveries of the run into a new dated folder under
    // ENVIOS with the run's log; returns the folder. Throws Error.
    QString keepCopy(const Options &options) const;
    Outcome runKinds(class Frame &frame, Database &db, const Options &options, GeneratorObserver *observer);

    std::atomic<bool> m_stop{false};
    RunState m_state;
    ErrorLog m_log;
    QList<FileResult> m_files;
};

} // namespace xrbqj::generator
