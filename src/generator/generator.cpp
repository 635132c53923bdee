/*
 * Drives a delivery run. run() checks the user's options against the settings and the database,
 * then fills the shared RunState through beginRunState, setNorvaFolder, setYearAndEntity and
 * setKindState. runKinds then walks each selected kind in allKinds() order, makes that kind's own
 * checks and hands each layout in the delivery's order to the Frame. The whole run reads inside
 * one transaction that run() owns; at the end the Frame's file list is copied into m_files, and on
 * request keepCopy copies the written folders into a dated folder. plannedQueries repeats the same
 * state-building steps without a Frame to list the SQL a run would send, and inlineValues renders
 * such a query with its bound values written in.
 */
#include "generator/generator.h"

#include "core/database.h"
#include "core/dberror.h"
#include "core/errors.h"
#include "core/formatter.h"
#include "core/paramxrbqj.h"
#include "generator/checks.h"
#include "generator/deliveries.h"
#include "generator/frame.h"
#include "generator/layoutregistry.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>

namespace xrbqj::generator {

namespace {
const QString kNorvaInvalido = QStringLiteral(
    "Local de Instalação do Norva Inválido!!!\nEntre em Configurações > Gerais e informe!!!");
const QString kSelecioneEntidade = QStringLiteral("Selecione a Entidade!");
const QString kLocalInexistente = QStringLiteral("Local onde o Arquivo será gerado Inexistente!");
const QString kSelecioneTipo = QStringLiteral("Selecione pelo menos 1(um) tipo de arquivo a ser gerado!");
const QString kDataTempestivos = QStringLiteral("Informe a Data de Referência dos Tempestivos!!!");
const QString kSucesso = QStringLiteral("Arquivos Gerados com Sucesso!");
const QString kComErro = QStringLiteral("Existem Arquivos Gerados com Erro!");
const QString kErroGeracao = QStringLiteral("Erro na Geração dos Arquivos!\n\nDescrição do Erro: ");

// Converts a folder to native separators and makes it end in a separator, so names can be appended
// directly; a blank input stays empty, which run() treats as a missing output folder.
QString withSeparator(const QString &folder)
{
    QString f = QDir::toNativeSeparators(folder.trimmed());
    if (!f.isEmpty() && !f.endsWith(QDir::separator()))
        f += QDir::separator();
    return f;
}

// Month "01" asks for the Carga Inicial's last sequence number; any other month names the month
// before it, e.g. "05" gives 4, padded to "04".
QString sequenceMessage(const QString &mes)
{
    if (mes == QLatin1String("01"))
        return QStringLiteral("Informe o último número sequencial da Conciliação Bancária referente a Carga Inicial!!!");
    const int previous = mes.toInt() - 1;
    return QStringLiteral("Informe o último número sequencial da Conciliação Bancária referente do mês de ")
         + QString::number(previous).rightJustified(2, QLatin1Char('0')) + QStringLiteral("!!!");
}

// Takes the year from the first row of CADCLI only; with no rows the year is empty, and every
// later use of s.ano sees that empty text.
QString readAno(Database &db)
{
    QSqlQuery q = db.query(QStringLiteral("SELECT MEXER FROM CADCLI"));
    if (!q.next())
        return {};
    return q.value(0).toString().trimmed();
}
} // namespace

// Only the flags and the user's choices are reset; kind fields such as mes and dia keep their
// previous values, which is what a later Tempestivos kind relies on.
void beginRunState(RunState &s, const Options &options)
{
    s.error = s.errorGeral = s.indicativo = false;
    s.caminho = withSeparator(options.pastaSaida);
    s.gerarSemRegistros = options.gerarSemRegistros;
    s.seqConciliacao = options.seqConciliacao;
}

void setNorvaFolder(RunState &s, const QString &localNorva)
{
    // Both the base folder and its XML folder are derived from the one configured path.
    s.localNorvaBase = norvaInstallFolder(localNorva);
    s.localNorva = norvaXmlFolder(localNorva);
}

void setYearAndEntity(RunState &s, Database &db, int entity)
{
    s.ano = readAno(db);
    s.entidade = QString::number(entity);
}

// Must run after setYearAndEntity, because the Mensal case needs s.ano to work out the last day of
// the month.
void setKindState(RunState &s, Kind kind, const Options &options)
{
    const Delivery &d = delivery(kind);
    s.kind = d.kind;
    s.tipoArq = d.tipoArq;
    // The folder is given a trailing separator so output paths can be built by plain
    // concatenation.
    s.pasta = d.folder + QDir::separator();
    switch (d.kind) {
    // Carga Inicial and Orçamento store fixed markers in both month and day instead of a real
    // date.
    case Kind::CargaInicial:
        s.mes = s.dia = QStringLiteral("99");
        break;
    case Kind::Orcamento:
        s.mes = s.dia = QStringLiteral("00");
        break;
    case Kind::Mensal: {
        // Only the first two characters are read, so "01 - JANEIRO" gives 1 and "1" gives 1; both
        // are padded back to "01", while "13" or text with no number throws.
        s.mes = options.mes.trimmed().left(2);
        const int m = s.mes.toInt();
        if (m < 1 || m > 12)
            throw Error(QStringLiteral("Mês de Referência inválido: %1").arg(options.mes));
        s.mes = QString::number(m).rightJustified(2, QLatin1Char('0'));
        // UltimoDiaMes receives the month just padded and the year set earlier.
        s.dia = UltimoDiaMes(s.mes, s.ano, s.dia);
        break;
    }
    case Kind::Tempestivos:
        // The date is kept both as a QDate and as dd.MM.yyyy text; an invalid date gives empty
        // text here and is rejected later in runKinds.
        s.dataTemp = options.dataTempestivos;
        s.dtemp = options.dataTempestivos.toString(QStringLiteral("dd.MM.yyyy"));
        break;
    }
}

bool Options::has(Kind kind) const
{
    switch (kind) {
    case Kind::CargaInicial: return cargaInicial;
    case Kind::Orcamento: return orcamento;
    case Kind::Mensal: return mensal;
    case Kind::Tempestivos: return tempestivos;
    }
    // Reached only for a value outside the enum's named cases.
    return false;
}

int exitStatus(const Outcome &outcome)
{
    // A user stop outranks the status, so a run stopped part-way with no errors still exits with
    // 2.
    if (outcome.stoppedByUser)
        return 2;
    switch (outcome.status) {
    case Outcome::Success: return 0;
    case Outcome::FilesWithErrors: return 1;
    case Outcome::CheckFailed:
    case Outcome::Failed: return 2;
    }
    return 2;
}

Generator::Generator() = default;

Outcome Generator::stop(const QString &text, Focus focus)
{
    // The callers return this outcome at once, so nothing after the failed check runs; focus names
    // the control to highlight.
    Outcome o;
    o.status = Outcome::CheckFailed;
    o.notice = Notice{Notice::Aviso, kCaptionAtencao, text};
    o.focus = focus;
    return o;
}

int Generator::entityCode(const QString &text)
{
    // The code is the digits the item starts with; an item lists the code
    // with at least four digits, so a longer code is read whole.
    const QString t = text.trimmed();
    // For "0001 - PREFEITURA" the scan stops at the space and gives 1; " 12" is trimmed first and
    // gives 12; "ABC" has no leading digit and gives -1.
    int i = 0;
    while (i < t.size() && t.at(i).isDigit())
        ++i;
    if (i == 0)
        return -1;
    bool ok = false;
    const int code = t.left(i).toInt(&ok);
    // A run of digits too long for an int fails to convert and also gives -1.
    return ok ? code : -1;
}

QStringList Generator::entityItems(Database &db)
{
    QStringList items;
    QSqlQuery q = db.query(QStringLiteral("SELECT EMPRESA, NOME FROM TABEMPRESA ORDER BY EMPRESA ASC"));
    while (q.next()) {
        // Codes are padded to four digits, so code 7 is listed as "0007 - NAME", which entityCode
        // reads back as 7.
        items << QString::number(q.value(0).toInt()).rightJustified(4, QLatin1Char('0'))
                     + QStringLiteral(" - ") + q.value(1).toString().toUpper();
    }
    return items;
}

Outcome Generator::run(Database &db, const Options &options, GeneratorObserver *observer)
{
    // 1. A new run: flags, output folder, file list.
    m_stop.store(false);
    RunState &s = m_state;
    beginRunState(s, options);
    m_files.clear();
    if (observer)
        observer->fileListCleared();

    // The whole run reads inside one transaction: a transaction per statement
    // would make the engine write its transaction pages for every query.
    struct RunTransaction
    {
        Database &db;
        bool own = false;
        explicit RunTransaction(Database &d) : db(d)
        {
            if (db.inTransaction())
                return;
            try {
                db.beginTransaction();
                own = true;
            } catch (const Error &) {
                // Without it every statement runs on its own, which only costs time.
            }
        }
        // Exporters only read; should one ever write, a failed run keeps nothing.
        void finish(bool keep)
        {
            if (!own)
                return;
            // own is cleared before commit or rollback, so the destructor's later call does
            // nothing, even if the commit threw.
            own = false;
            try {
                if (keep)
                    db.commit();
                else
                    db.rollback();
            } catch (const Error &) {
            }
        }
        // Every early return, such as a failed check in run, leaves through here and rolls back.
        ~RunTransaction() { finish(false); }
    } transaction(db);

    // Built before the try block so that its file list and the file in hand are still readable
    // after an exception.
    Frame frame(db, s, m_stop, m_log, observer);
    Outcome outcome;
    try {
        // 2. Settings: the NORVA folder.
        QString localNorva;
        // Failed checks return before the log is cleared, so the previous run's log is still
        // shown.
        if (!norvaFolderValid(&localNorva))
            return stop(kNorvaInvalido);
        setNorvaFolder(s, localNorva);

        // 3.-5. Entity, output folder, kinds.
        if (options.entidade.trimmed().isEmpty())
            return stop(kSelecioneEntidade);
        // The folder was already normalized by beginRunState; an empty path, or one that is not a
        // directory, sends the user to the output-folder control.
        if (s.caminho.isEmpty() || !QFileInfo(s.caminho).isDir())
            return stop(kLocalInexistente, Focus::PastaSaida);
        if (!options.anyKind())
            return stop(kSelecioneTipo);

        // 6. Year and entity.
        const int entity = entityCode(options.entidade);
        if (entity < 0)
            return stop(kSelecioneEntidade);
        setYearAndEntity(s, db, entity);

        // 7. Opening checks of the yearly deliveries.
        if (options.cargaInicial || options.orcamento) {
            // The yearly kinds are checked on January 1 of the run's year only; a message from
            // either comparison stops the run.
            const QDate first(s.anoNumber(), 1, 1);
            if (auto msg = confrontaReceita(db, first, first, entity))
                return stop(*msg);
            if (auto msg = confrontaDespesa(db, first, first, entity))
                return stop(*msg);
        }

        // 8.-9. Empty log, bars.
        m_log.clear();
        if (observer)
            observer->logCleared();
        frame.setBar(Bar::Tipo, 0, 0);
        frame.setBar(Bar::Arquivo, 0, 0);
        int total = 0;
        // The overall bar counts the files of every selected kind, e.g. two kinds with 10 and 25
        // files give 35.
        for (Kind k : allKinds())
            if (options.has(k))
                total += delivery(k).fileTotal;
        frame.setBar(Bar::Geral, 0, total);

        // 10. Carried-over commitments must keep last year's classification.
        if (options.mensal) {
            // The first carried-over check that finds rows stops the run, before any file is
            // written.
            for (const QueryCheck &c : carriedOverChecks())
                if (hasRows(db, c.query))
                    return stop(c.message);
        }

        // 11. Writing starts.
        if (observer)
            observer->writingStarted();

        // 12.-13.
        outcome = runKinds(frame, db, options, observer);
    } catch (const Error &e) {
        outcome.status = Outcome::Failed;
        QString description = e.message();
        // A lost connection gets an explanation placed before the database's own message, which is
        // kept.
        if (isConnectionLost(description))
            description = QStringLiteral("A conexão com o banco de dados foi perdida (o servidor foi parado ou a rede "
                                         "caiu). Os arquivos já gerados estão completos; o arquivo que estava sendo "
                                         "gerado não foi gravado. Gere de novo quando o banco estiver disponível.\n\n")
                + description;
        outcome.notice = Notice{Notice::Erro, QStringLiteral("Erro"), kErroGeracao + description};
    } catch (const std::exception &e) {
        outcome.status = Outcome::Failed;
        outcome.notice = Notice{Notice::Erro, QStringLiteral("Erro"), kErroGeracao + QString::fromLocal8Bit(e.what())};
    }
    // The transaction commits unless the run failed, so a check failure returned by runKinds
    // commits; the early stop() returns above never get here and roll back through the destructor.
    transaction.finish(outcome.status != Outcome::Failed);
    if (outcome.status == Outcome::Failed) {
        // The file that was being written when the error struck is reported to the observer as
        // failed.
        const QString inHand = frame.fileInHand();
        if (!inHand.isEmpty() && observer)
            observer->fileFailed(inHand);
    }
    m_files = frame.files();
    // The dated copy is made only when all the kinds ran to the end without a user stop; a failed
    // copy is reported in erroEnvio and leaves the status as it is.
    if (options.guardarEnvio && !outcome.stoppedByUser
        && (outcome.status == Outcome::Success || outcome.status == Outcome::FilesWithErrors)) {
        try {
            outcome.pastaEnvio = keepCopy(options);
        } catch (const Error &e) {
            outcome.erroEnvio = e.message();
        }
    }
    if (outcome.status == Outcome::Failed) {
        // Scans from the end and marks only the last unfinished file as having errors.
        for (auto it = m_files.rbegin(); it != m_files.rend(); ++it) {
            if (!it->finished) {
                it->image = FileImage::ComErros;
                break;
            }
        }
    }
    return outcome;
}

QString Generator::keepCopy(const Options &options) const
{
    const QDir base(m_state.caminho + kPastaEnvios);
    // The stamp has one-second resolution; a second copy in the same second gets "_2", then "_3",
    // and so on.
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd_HHmmss"));
    QString name = stamp;
    for (int n = 2; base.exists(name); ++n)
        name = stamp + QLatin1Char('_') + QString::number(n);
    const QString target = base.filePath(name);
    // Each error names the target folder and the folder or file that could not be created or
    // copied.
    auto fail = [&](const QString &path) {
        return Error(QStringLiteral("Não foi possível guardar a cópia da entrega em %1 (%2).").arg(QDir::toNativeSeparators(target), path));
    };
    for (Kind k : allKinds()) {
        if (!options.has(k))
            continue;
        const QString folder = delivery(k).folder;
        const QDir from(m_state.caminho + folder);
        // A selected kind with no folder under the output folder is skipped and does not fail the
        // copy.
        if (!from.exists())
            continue;
        if (!QDir().mkpath(QDir(target).filePath(folder)))
            throw fail(folder);
        // The delivery as it stands: its files and the documents beside them.
        for (const QFileInfo &fi : from.entryInfoList(QDir::Files)) {
            const QString to = QDir(target).filePath(folder + QLatin1Char('/') + fi.fileName());
            // QFile::copy will not overwrite, but the target folder is always new, so nothing is
            // there yet.
            if (!QFile::copy(fi.absoluteFilePath(), to))
                throw fail(fi.fileName());
        }
    }
    // Written after the files, so a check of the copy takes it as theirs.
    if (QDir(target).exists())
        m_log.writeCsv(QDir(target).filePath(kLogEnvio));
    return QDir::cleanPath(target);
}

Outcome Generator::runKinds(Frame &frame, Database &db, const Options &options, GeneratorObserver *observer)
{
    RunState &s = m_state;
    for (Kind k : allKinds()) {
        if (!options.has(k))
            continue;
        // Once stopped, the rest of the run writes nothing: its checks are not
        // worth making either.
        if (m_stop.load())
            break;
        const Delivery &d = delivery(k);
        // The per-kind bar is reset before setKindState, which throws on an invalid month; that
        // error ends the run as Failed.
        frame.setBar(Bar::Tipo, 0, d.fileTotal);
        setKindState(s, k, options);

        switch (k) {
        case Kind::CargaInicial: {
            // Only the first row is read; totals that do not parse as numbers read as 0.
            QSqlQuery q = db.query(openingQuery().text);
            QString debit, credit;
            if (q.next()) {
                debit = q.value(0).toString();
                credit = q.value(1).toString();
            }
            // Both totals missing (no opening entries) compare equal.
            if (debit.toDouble() != credit.toDouble())
                return stop(kOpeningMessage);
            // Carga Inicial restarts the reconciliation sequence, and the observer is told so it
            // can show 0.
            s.seqConciliacao = 0;
            if (observer)
                observer->sequenceReset();
            break;
        }
        case Kind::Orcamento:
            break;
        case Kind::Mensal: {
            // Rows from the payment query stop the run with an error notice and its own caption,
            // not with a warning.
            if (hasRows(db, paymentQuery(s.mesNumber(), s.anoNumber()))) {
                Outcome o;
                o.status = Outcome::CheckFailed;
                o.notice = Notice{Notice::Erro, QStringLiteral("Geração Interrompida!!!"), kPaymentMessage};
                return o;
            }
            if (auto msg = confrontaReceita(db, s.inicioMes(), s.fimMes(), s.entidadeNumber()))
                return stop(*msg);
            // A zero sequence stops the run, including one that Carga Inicial reset earlier in the
            // same run, so selecting both kinds always stops here.
            if (s.seqConciliacao == 0) {
                Outcome o;
                o.status = Outcome::CheckFailed;
                o.notice = Notice{Notice::Mensagem, QString(), sequenceMessage(s.mes)};
                o.focus = Focus::SeqConciliacao;
                return o;
            }
            break;
        }
        case Kind::Tempestivos:
            if (!options.dataTempestivos.isValid())
                return stop(kDataTempestivos, Focus::DataTempestivos);
            break;
        }

        // A folder that cannot be created throws; run() catches the error and reports the run as
        // Failed.
        if (!QDir().mkpath(s.outputFolder()))
            throw Error(QStringLiteral("Não foi possível criar a pasta %1").arg(s.outputFolder()));

        // Layouts run in the delivery's order. A stop request ends the loop between layouts, and a
        // name with no registered layout goes to runMissing.
        for (const QString &name : d.order) {
            if (m_stop.load())
                break;
            if (const auto spec = findLayout(name))
                frame.runLayout(*spec);
            else
                frame.runMissing(name);
        }
        // Tempestivos does not advance the per-kind bar.
        if (k != Kind::Tempestivos)
            frame.advanceBar(Bar::Tipo);
    }

    Outcome o;
    o.stoppedByUser = m_stop.load();
    // errorGeral, cleared by beginRunState, chooses the notice; a run the user stopped still
    // reports Success or FilesWithErrors, with stoppedByUser set.
    if (s.errorGeral) {
        o.status = Outcome::FilesWithErrors;
        o.notice = Notice{Notice::Erro, QStringLiteral("ERRO"), kComErro};
    } else {
        o.status = Outcome::Success;
        o.notice = Notice{Notice::Informacao, QStringLiteral("OK"), kSucesso};
    }
    return o;
}

QList<QPair<QString, SqlText>> Generator::plannedQueries(Database &db, const Options &options)
{
    QList<QPair<QString, SqlText>> out;
    // Works on a local RunState; no Frame is made, so nothing is written and the generator's own
    // state is not touched.
    RunState s;
    beginRunState(s, options);
    // An entity that is missing or unreadable is listed as entity 0 instead of stopping the
    // listing.
    const int entity = qMax(0, entityCode(options.entidade));
    setYearAndEntity(s, db, entity);

    if (options.cargaInicial || options.orcamento) {
        const QDate first(s.anoNumber(), 1, 1);
        out << qMakePair(QStringLiteral("receita (abertura)"), revenueContasQuery(first, first, entity))
            << qMakePair(QStringLiteral("receita (abertura, diário)"), revenueDiarioQuery(first, first, entity))
            << qMakePair(QStringLiteral("despesa (abertura)"), expenditureContasQuery(first, first, entity))
            << qMakePair(QStringLiteral("despesa (abertura, diário)"), expenditureDiarioQuery(first, first, entity));
    }
    if (options.mensal)
        for (const QueryCheck &c : carriedOverChecks())
            out << qMakePair(QStringLiteral("restos a pagar"), c.query);

    bool lawsListed = false;
    for (Kind k : allKinds()) {
        if (!options.has(k))
            continue;
        const Delivery &d = delivery(k);
        // setKindState runs just as in a real run, so an invalid month throws here too.
        setKindState(s, k, options);
        if (k == Kind::CargaInicial)
            out << qMakePair(QStringLiteral("abertura do diário"), openingQuery());
        if (k == Kind::Mensal) {
            out << qMakePair(QStringLiteral("pagamentos sem rateio"), paymentQuery(s.mesNumber(), s.anoNumber()))
                << qMakePair(QStringLiteral("receita do mês"), revenueContasQuery(s.inicioMes(), s.fimMes(), entity))
                << qMakePair(QStringLiteral("receita do mês (diário)"), revenueDiarioQuery(s.inicioMes(), s.fimMes(), entity));
        }
        for (const QString &name : d.order) {
            const auto spec = findLayout(name);
            if (!spec)
                continue;
            QList<SqlText> queries;
            // A layout with its own producer is listed only through listQueries, and only when it
            // has one; any other layout lists its single query.
            if (spec->produce) {
                if (spec->listQueries)
                    queries = spec->listQueries(s);
            } else if (spec->query) {
                queries << spec->query(s);
            }
            // Empty queries are left out of the listing.
            for (const SqlText &q : queries)
                if (!q.isEmpty())
                    out << qMakePair(spec->fileName(), q);
            // The law table is listed once, at the first layout that has row checks.
            if (!lawsListed && !spec->checks.isEmpty()) {
                out << qMakePair(QStringLiteral("tabela de leis"), SqlText{QStringLiteral("SELECT EMPRESA, LEI_NUMERO FROM XRBQJ_LEI"), {}});
                lawsListed = true;
            }
        }
    }
    return out;
}

QString Generator::inlineValues(const SqlText &query)
{
    QString out;
    int next = 0;
    // quoted tracks string literals, so a ? inside quotes stays as text; a doubled quote toggles
    // twice and leaves the state unchanged.
    bool quoted = false;
    for (const QChar c : query.text) {
        if (c == QLatin1Char('\''))
            quoted = !quoted;
        if (c != QLatin1Char('?') || quoted) {
            out += c;
            continue;
        }
        // Each ? outside quotes takes the next bound value in turn; placeholders beyond the bound
        // values render as NULL.
        const QVariant v = next < query.values.size() ? query.values.at(next) : QVariant();
        ++next;
        if (v.isNull()) {
            out += QStringLiteral("NULL");
        } else if (v.typeId() == QMetaType::QDate) {
            out += QLatin1Char('\'') + v.toDate().toString(QStringLiteral("dd.MM.yyyy")) + QLatin1Char('\'');
        } else if (v.typeId() == QMetaType::Int || v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::Double) {
            out += v.toString();
        } else {
            QString t = v.toString();
            // Any other value is quoted with its inner quotes doubled, e.g. D'AGUA becomes
            // 'D''AGUA'.
            t.replace(QLatin1Char('\''), QLatin1String("''"));
            out += QLatin1Char('\'') + t + QLatin1Char('\'');
        }
    }
    return out;
}

} // namespace xrbqj::generator
