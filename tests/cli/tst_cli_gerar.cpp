// xrbqj-cli gerar: exit statuses, the run's messages on stderr, the progress
// lines (rewritten in place on a terminal), the summary, the file list and the
// log's rows only when asked, the log as CSV, on a demo municipality.

#include "core/database.h"

#include <QDir>
#include <QRegularExpression>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#ifdef Q_OS_UNIX
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <vector>
#endif

using namespace xrbqj;

namespace {

// Outcome of one run: exit code (-1 until set), and stdout and stderr decoded as UTF-8.
struct Result
{
    int status = -1;
    QString out;
    QString err;
};

// Year of the demo municipality: it names the ARQyyyy folder and DWAXyyyy.FDB file, fills Ano in
// Dwax.ini, and is the year of the dates the tests use.
const int kYear = 2024;

} // namespace

// Runs xrbqj-cli gerar against a demo municipality made once in initTestCase; tests that change
// data work on copies made by copyOfDemo so the shared demo stays as generated.
class TestCliGerar : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_root;
    QString m_demo;

    // Convenience form: only XRBQJ_PROGRAM_DIR is set, to the given folder or to the demo.
    Result run(const QStringList &args, const QString &programFolder = {}) const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XRBQJ_PROGRAM_DIR"), programFolder.isEmpty() ? m_demo : programFolder);
        return run(args, env);
    }

    // Form taking a whole environment, for tests that must remove XRBQJ_PROGRAM_DIR; waits up to
    // 300 s and ends the test program through qFatal on a timeout.
    Result run(const QStringList &args, const QProcessEnvironment &env) const
    {
        QProcess p;
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(XRBQJ_CLI_PROGRAM), QStringList{QStringLiteral("gerar")} + args);
        if (!p.waitForFinished(300000))
            qFatal("xrbqj-cli did not finish");
        return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
    }

    // The static counter gives saida1, saida2 and so on, one new empty folder per call for the
    // whole process, so no run sees another's files.
    QString newOutput() const
    {
        static int n = 0;
        const QString dir = m_root.filePath(QStringLiteral("saida%1").arg(++n));
        QDir().mkpath(dir);
        return dir;
    }

    // A program folder of its own over a copy of the demo database.
    QString copyOfDemo(const QString &name) const
    {
        // Only the database and the settings XML are copied, the norva folder is linked, and a new
        // Dwax.ini points Caminho_Base_Dados at the copy.
        const QString folder = m_root.filePath(name);
        const QString data = folder + QStringLiteral("/dados/ARQ%1").arg(kYear);
        QDir().mkpath(data);
        QFile::copy(m_demo + QStringLiteral("/dados/ARQ%1/DWAX%1.FDB").arg(kYear), data + QStringLiteral("/DWAX%1.FDB").arg(kYear));
        QFile::copy(m_demo + QStringLiteral("/PARAM_XRBQJ.XML"), folder + QStringLiteral("/PARAM_XRBQJ.XML"));
        // the setting names NORVA relative to the program folder: the copy's is the demo's
        QFile::link(m_demo + QStringLiteral("/norva"), folder + QStringLiteral("/norva"));
        QFile ini(folder + QStringLiteral("/Dwax.ini"));
        if (!ini.open(QIODevice::WriteOnly))
            qFatal("cannot write Dwax.ini");
        ini.write(QStringLiteral("[DWAX]\nAno=%1\nCaminho_Base_Dados=%2/dados/\nServidor=\n").arg(kYear).arg(folder).toUtf8());
        return folder;
    }

private slots:
    void initTestCase();
    void stopsWithTheRunMessages_data();
    void stopsWithTheRunMessages();
    void norvaFolderAndSettings();
    void paymentWithoutApportionment();
    void valueThatCannotBeWrittenSaysWhere();
    void mensalDelivery();
    void progressOnATerminal();
    void listsTheQueries();
    void findsTheProgramFolderByItself();
};

// The demo program builds the municipality for kYear under the temporary root; the checks confirm
// Dwax.ini, the settings and the norva BANCO.XML for that year exist before any test runs.
void TestCliGerar::initTestCase()
{
    QVERIFY(m_root.isValid());
    m_demo = m_root.filePath(QStringLiteral("demo"));
    QProcess demo;
    demo.start(QStringLiteral(XRBQJ_DEMO_PROGRAM), {QStringLiteral("--destino"), m_demo, QStringLiteral("--ano"), QString::number(kYear)});
    QVERIFY(demo.waitForFinished(300000));
    QVERIFY2(demo.exitCode() == 0, demo.readAllStandardError().constData());
    QVERIFY(QFile::exists(m_demo + QStringLiteral("/Dwax.ini")));
    QVERIFY(QFile::exists(m_demo + QStringLiteral("/PARAM_XRBQJ.XML")));
    QVERIFY(QFile::exists(m_demo + QStringLiteral("/norva/XML XRB/%1/BANCO.XML").arg(kYear)));
}

// Each row gives arguments that must be refused with status 2 and a fragment of stderr; "@saida"
// is replaced by a fresh empty folder.
void TestCliGerar::stopsWithTheRunMessages_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("message");
    const QString out = QStringLiteral("@saida");
    QTest::newRow("nenhum tipo") << QStringList{QStringLiteral("--saida"), out}
                                 << QStringLiteral("Atenção: Selecione pelo menos 1(um) tipo de arquivo a ser gerado!");
    // A folder that does not exist gets the same message as no folder, plus the hint about
    // --saida.
    QTest::newRow("pasta inexistente") << QStringList{QStringLiteral("--mensal"), QStringLiteral("01"), QStringLiteral("--seq-conciliacao"), QStringLiteral("4"), QStringLiteral("--saida"), QStringLiteral("/nao/existe")}
                                       << QStringLiteral("Atenção: Local onde o Arquivo será gerado Inexistente!\n(informe a pasta com --saida)");
    QTest::newRow("sem pasta") << QStringList{QStringLiteral("--mensal"), QStringLiteral("01")}
                               << QStringLiteral("Atenção: Local onde o Arquivo será gerado Inexistente!");
    // January asks for the initial load's last reconciliation number, March for February's; the
    // month "1" passes its own check, since the row reaches the sequence message.
    QTest::newRow("sequência de janeiro") << QStringList{QStringLiteral("--mensal"), QStringLiteral("1"), QStringLiteral("--saida"), out}
                                          << QStringLiteral("Informe o último número sequencial da Conciliação Bancária referente a Carga Inicial!!!\n(informe com --seq-conciliacao)");
    QTest::newRow("sequência de março") << QStringList{QStringLiteral("--mensal"), QStringLiteral("03"), QStringLiteral("--saida"), out}
                                        << QStringLiteral("Informe o último número sequencial da Conciliação Bancária referente do mês de 02!!!");
    // 31/02/2024 is an impossible date and is reported as a missing reference date.
    QTest::newRow("data inválida") << QStringList{QStringLiteral("--tempestivos"), QStringLiteral("31/02/2024"), QStringLiteral("--saida"), out}
                                   << QStringLiteral("Atenção: Informe a Data de Referência dos Tempestivos!!!");
    QTest::newRow("tempestivos com mensal") << QStringList{QStringLiteral("--tempestivos"), QStringLiteral("15/03/2024"), QStringLiteral("--mensal"), QStringLiteral("03")}
                                            << QStringLiteral("Tempestivos não pode ser gerado junto com outro tipo de arquivo.");
    QTest::newRow("mês inválido") << QStringList{QStringLiteral("--mensal"), QStringLiteral("13")} << QStringLiteral("Mês de Referência inválido: 13");
    QTest::newRow("entidade inexistente") << QStringList{QStringLiteral("--entidade"), QStringLiteral("9"), QStringLiteral("--mensal"), QStringLiteral("01")}
                                          << QStringLiteral("Entidade não cadastrada: 9");
    QTest::newRow("opção desconhecida") << QStringList{QStringLiteral("--mensual")} << QStringLiteral("Opção desconhecida: mensual");
}

// The output folder must still be empty afterwards: a refused run writes nothing.
void TestCliGerar::stopsWithTheRunMessages()
{
    QFETCH(QStringList, args);
    QFETCH(QString, message);
    const QString output = newOutput();
    args.replaceInStrings(QStringLiteral("@saida"), output);
    const Result r = run(args);
    QCOMPARE(r.status, 2);
    QVERIFY2(r.err.contains(message), qPrintable(r.err));
    QVERIFY(QDir(output).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());
}

// Without PARAM_XRBQJ.XML the copy has no Norva location setting, and the run stops with the
// message sending the user to Configurações.
void TestCliGerar::norvaFolderAndSettings()
{
    const QString folder = copyOfDemo(QStringLiteral("sem_norva"));
    QFile::remove(folder + QStringLiteral("/PARAM_XRBQJ.XML"));
    Result r = run({QStringLiteral("--mensal"), QStringLiteral("01"), QStringLiteral("--saida"), newOutput()}, folder);
    QCOMPARE(r.status, 2);
    QVERIFY2(r.err.contains(QStringLiteral("Atenção: Local de Instalação do Norva Inválido!!!\nEntre em Configurações > Gerais e informe!!!")), qPrintable(r.err));

    // --pasta-programa wins over the environment.
    const QString empty = m_root.filePath(QStringLiteral("vazia"));
    QDir().mkpath(empty);
    r = run({QStringLiteral("--pasta-programa"), empty, QStringLiteral("--mensal"), QStringLiteral("01")});
    QCOMPARE(r.status, 2);
    QVERIFY2(r.err.contains(QStringLiteral("Arquivo Dwax.ini não encontrado")), qPrintable(r.err));
}

void TestCliGerar::paymentWithoutApportionment()
{
    // The Database object is scoped so it is gone before the CLI process opens the same file.
    const QString folder = copyOfDemo(QStringLiteral("sem_rateio"));
    {
        Database db(QStringLiteral("cli_test"));
        db.connect(DbTarget{QString(), folder + QStringLiteral("/dados/ARQ%1/DWAX%1.FDB").arg(kYear)});
        // Order 999999 is marked COMP='S' and paid on 15 January of kYear, but no apportionment
        // rows are inserted for it.
        db.execute(QStringLiteral("INSERT INTO ORDPAG (ORDPG, COMP, DTPAG) VALUES (?, 'S', ?)"), {999999, QDate(kYear, 1, 15)});
    }
    const QString output = newOutput();
    const Result r = run({QStringLiteral("--mensal"), QStringLiteral("01"), QStringLiteral("--seq-conciliacao"), QStringLiteral("1"),
                          QStringLiteral("--saida"), output},
                         folder);
    QCOMPARE(r.status, 2);
    QVERIFY2(r.err.contains(QStringLiteral("Geração Interrompida!!!: Foram encontrados alguns pagamentos sem especificação do empenho!")), qPrintable(r.err));
    // An interrupted run does not even create the MENSAL folder.
    QVERIFY(!QDir(output + QStringLiteral("/MENSAL")).exists());
}

// An agreement numbered "S/N" (no number) stops the run where the layout needs it
// as a number: the message on stderr and the log's rows (printed with
// --detalhes) say which layout, record and column.
void TestCliGerar::valueThatCannotBeWrittenSaysWhere()
{
    const QString folder = copyOfDemo(QStringLiteral("convenio_sem_numero"));
    {
        Database db(QStringLiteral("cli_test"));
        db.connect(DbTarget{QString(), folder + QStringLiteral("/dados/ARQ%1/DWAX%1.FDB").arg(kYear)});
        // Every agreement gets NUMCONV 'S/N', so any layout writing it as an integer fails.
        db.execute(QStringLiteral("UPDATE CADCONV SET NUMCONV = 'S/N'"));
    }
    const Result r = run({QStringLiteral("--mensal"), QStringLiteral("01"), QStringLiteral("--seq-conciliacao"), QStringLiteral("1"), QStringLiteral("--saida"), newOutput(),
                          QStringLiteral("--detalhes")},
                         folder);
    QCOMPARE(r.status, 2);
    // The groups capture the layout, the record number and the column; they are used below to
    // build the log row that must appear on stdout.
    static const QRegularExpression where(QStringLiteral("Descrição do Erro: 'S/N' não é um número inteiro válido \\(arquivo (\\w+), registro (\\d+), campo (\\w+)\\)"));
    const auto m = where.match(r.err);
    QVERIFY2(m.hasMatch(), qPrintable(r.err));
    // The log row the run ended with, as the log lists it.
    const QString row = QStringLiteral("MENSAL | %1 | %2 | 'S/N' não é um número inteiro válido (campo %3) | ")
                            .arg(m.captured(1), m.captured(2), m.captured(3));
    QVERIFY2(r.out.contains(row), qPrintable(row + QStringLiteral("\n--\n") + r.out));
}

void TestCliGerar::mensalDelivery()
{
    const QString output = newOutput();
    const QStringList args{QStringLiteral("--mensal"), QStringLiteral("01"), QStringLiteral("--seq-conciliacao"), QStringLiteral("12"),
                           QStringLiteral("--saida"), output};
    // The relative name log.csv is placed in the output folder, where it is read further down.
    const Result r = run(args + QStringList{QStringLiteral("--log-csv"), QStringLiteral("log.csv")});
    // Both 0 and 1 are accepted because the demo data may lead to logged errors; what is checked
    // next is that the status agrees with the final message.
    QVERIFY2(r.status == 0 || r.status == 1, qPrintable(r.err));
    // The status and the final message agree; every layout of the delivery exists.
    const bool errors = r.err.contains(QStringLiteral("ERRO: Existem Arquivos Gerados com Erro!"));
    QCOMPARE(r.status, errors ? 1 : 0);
    if (!errors)
        QVERIFY(r.out.contains(QStringLiteral("OK: Arquivos Gerados com Sucesso!")));
    QVERIFY2(!r.out.contains(QStringLiteral("Layout não implementado nesta versão")), qPrintable(r.out));

    QVERIFY(r.out.contains(QStringLiteral("Entidade: 0001 - PREFEITURA MUNICIPAL DE SANTA CRUZ DO AREAL")));
    QVERIFY2(r.out.contains(QStringLiteral("MENSAL  LOA.XML  1 registro(s)")), qPrintable(r.out));
    QVERIFY(QFile::exists(output + QStringLiteral("/MENSAL/LOA.XML")));
    // Quiet: the progress lines, a summary, where the files and the log are;
    // neither the file table nor the log's rows.
    QVERIFY2(!r.out.contains(QStringLiteral("Arquivos gerados:")) && !r.out.contains(QStringLiteral(" | ")), qPrintable(r.out));
    // At most 115 progress lines plus 8 other lines, for the summary and paths.
    QVERIFY2(r.out.count(u'\n') <= 115 + 8, qPrintable(r.out));
    QVERIFY2(r.out.contains(QStringLiteral("\nResumo: ")), qPrintable(r.out));
    QVERIFY(r.out.contains(QStringLiteral("Arquivos em ") + QDir::toNativeSeparators(output)));
    // Either the log's path with its line count, or the notice that the log is empty.
    QVERIFY2(r.out.contains(QStringLiteral(" linha(s)): ") + QDir::toNativeSeparators(output + QStringLiteral("/log.csv")))
                 || r.out.contains(QStringLiteral("Log de erros (sem registros): ")),
             qPrintable(r.out));
    QFile csv(output + QStringLiteral("/log.csv"));
    QVERIFY(csv.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(csv.readAll());
    // The CSV header uses ';' as separator.
    QVERIFY(text.contains(QStringLiteral("Tipo de Arquivo;Arquivo;N.º Registros;Descrição do Erro;Como Resolver;Data de Geração;Hora")));

    // One progress line per layout call of the delivery (115).
    QCOMPARE(r.out.count(QStringLiteral("] MENSAL  ")), 115);

    // The delivery passes the check before sending: every file written is
    // read as the court's importer reads it and is valid; a file is absent
    // only when its layout had no rows.
    QProcess check;
    // The validar subcommand reads the MENSAL folder; its exit code must be 0 whether or not the
    // generation logged errors.
    check.start(QStringLiteral(XRBQJ_CLI_PROGRAM), {QStringLiteral("validar"), output + QStringLiteral("/MENSAL")});
    QVERIFY(check.waitForFinished(120000));
    const QString report = QString::fromUtf8(check.readAllStandardOutput());
    QVERIFY2(check.exitCode() == 0, qPrintable(report));
    int files = 0;
    for (const QString &line : report.split(QLatin1Char('\n'))) {
        // Lines indented two to five spaces are counted as one file each; lines with six or more
        // spaces are details under a file and are skipped.
        if (line.startsWith(QStringLiteral("  ")) && !line.startsWith(QStringLiteral("      "))) {
            ++files;
            QVERIFY2(line.contains(QStringLiteral(": válido (")) || line.contains(QStringLiteral(": ausente (normal")), qPrintable(line));
        }
    }
    QVERIFY(files > 100);
    // The check and the run agree: with the run's log beside the delivery, a
    // run that logged errors is said to have done so, files valid or not.
    if (errors)
        QVERIFY2(report.contains(QStringLiteral("os arquivos estão na forma que o Norva importa, mas a geração registrou erros"))
                     && report.contains(QStringLiteral("A geração registrou ")) && report.contains(QStringLiteral("log.csv")),
                 qPrintable(report));
    else
        QVERIFY2(report.contains(QStringLiteral("entrega válida.")), qPrintable(report));

    // The same folder again: each file is replaced, nothing is added. With
    // --detalhes the file table and the log's rows are printed too; without
    // --log-csv the log goes beside the delivery, named after it.
    const QStringList before = QDir(output + QStringLiteral("/MENSAL")).entryList(QDir::Files);
    const Result again = run(args + QStringList{QStringLiteral("--detalhes")});
    QCOMPARE(again.status, r.status);
    QCOMPARE(QDir(output + QStringLiteral("/MENSAL")).entryList(QDir::Files), before);
    QVERIFY(again.out.contains(QStringLiteral("Arquivos gerados:")));
    const QString logCsv = output + QStringLiteral("/log-mensal.csv");
    QVERIFY(QFile::exists(logCsv));
    QFile defaultLog(logCsv);
    QVERIFY(defaultLog.open(QIODevice::ReadOnly));
    // The header line is not a row: a header plus three rows, each ending in a newline, gives 4
    // newlines and logRows 3.
    const int logRows = int(QString::fromUtf8(defaultLog.readAll()).count(u'\n')) - 1;
    // Rows in the default log and status 1 from the first run must go together.
    QCOMPARE(r.status == 1, logRows > 0);
    if (logRows > 0) {
        QVERIFY2(again.out.contains(QStringLiteral("Log de Erros (%1):").arg(logRows)), qPrintable(again.out));
        QVERIFY(again.out.contains(QStringLiteral("Log de erros (%1 linha(s)): %2").arg(logRows).arg(QDir::toNativeSeparators(logCsv))));
        QVERIFY(again.out.contains(QStringLiteral("%1 linha(s) no log de erros.").arg(logRows)));
    }
}

// On a terminal the progress is one line rewritten in place, cut to the
// terminal's width; the summary follows below it.
void TestCliGerar::progressOnATerminal()
{
#ifdef Q_OS_UNIX
    const QString output = newOutput();
    // argv and envp are null-terminated arrays of char pointers into QByteArrays that must outlive
    // execve; the inherited XRBQJ_PROGRAM_DIR is dropped and replaced by the demo's.
    QList<QByteArray> argv{QByteArray(XRBQJ_CLI_PROGRAM), "gerar", "--tempestivos", "15/01/2024", "--saida", output.toLocal8Bit()};
    QByteArray env = "XRBQJ_PROGRAM_DIR=" + m_demo.toLocal8Bit();
    std::vector<char *> args;
    for (QByteArray &a : argv)
        args.push_back(a.data());
    args.push_back(nullptr);
    std::vector<char *> envp;
    QList<QByteArray> inherited;
    for (const QString &e : QProcessEnvironment::systemEnvironment().toStringList())
        if (!e.startsWith(QStringLiteral("XRBQJ_PROGRAM_DIR=")))
            inherited << e.toLocal8Bit();
    for (QByteArray &e : inherited)
        envp.push_back(e.data());
    envp.push_back(env.data());
    envp.push_back(nullptr);

    // The pseudo-terminal is 24 rows by 60 columns, so the CLI sees a terminal 60 characters wide.
    winsize size{};
    size.ws_row = 24;
    size.ws_col = 60;
    int master = -1;
    const pid_t pid = forkpty(&master, nullptr, nullptr, &size);
    QVERIFY(pid >= 0);
    // In the child, execve replaces the process; if it fails, status 127 ends the child without
    // running the parent's code.
    if (pid == 0) {
        execve(args[0], args.data(), envp.data());
        _exit(127);
    }
    QByteArray bytes;
    char buffer[4096];
    // Output is read until read returns 0 or an error other than EINTR; an interrupted read is
    // retried.
    for (;;) {
        const ssize_t n = read(master, buffer, sizeof buffer);
        if (n > 0)
            bytes.append(buffer, n);
        else if (n < 0 && errno == EINTR)
            continue;
        else
            break; // EIO once the program has ended
    }
    close(master);
    int wstatus = 0;
    // Reaping the child gives its exit status, checked to be a normal exit with 0 or 1.
    QCOMPARE(waitpid(pid, &wstatus, 0), pid);
    QVERIFY(WIFEXITED(wstatus));
    const QString text = QString::fromUtf8(bytes);
    QVERIFY2(WEXITSTATUS(wstatus) == 0 || WEXITSTATUS(wstatus) == 1, qPrintable(text));

    // 13 layouts, each shown while written and when done, on one line
    int progress = 0;
    // Splitting on both \r and \n separates each rewrite of the progress line; pieces starting
    // with '[' are progress, and each must fit in 59 characters, less than the 60 columns.
    for (const QString &piece : text.split(QRegularExpression(QStringLiteral("[\r\n]")))) {
        if (!piece.startsWith(u'['))
            continue;
        ++progress;
        QVERIFY2(piece.size() <= 59, qPrintable(piece));
    }
    // 13 layouts shown twice each give at least 26 pieces, while fewer than 12 newlines shows they
    // were not printed one per line.
    QVERIFY2(progress >= 26, qPrintable(text));
    QVERIFY2(text.count(u'\n') < 12, qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("Resumo: 13 arquivo(s)")), qPrintable(text));
    // Without --log-csv the log goes into the output folder as log-tempestivo.csv.
    QVERIFY(QFile::exists(output + QStringLiteral("/log-tempestivo.csv")));
#else
    QSKIP("pseudo-terminals are a POSIX facility");
#endif
}

void TestCliGerar::listsTheQueries()
{
    // --listar-consultas prints the SQL without generating files; for February 2024 the range ends
    // on 29.02, a leap year, in the dd.mm.yyyy form of the queries.
    const Result r = run({QStringLiteral("--mensal"), QStringLiteral("02"), QStringLiteral("--listar-consultas")});
    QCOMPARE(r.status, 0);
    QVERIFY(r.out.contains(QStringLiteral("FROM PARAMORC A;")));
    QVERIFY(r.out.contains(QStringLiteral("RECEIT.DTLAN>='01.02.2024' AND RECEIT.DTLAN<='29.02.2024'")));
    QVERIFY(r.out.contains(QStringLiteral("EXTRACT(MONTH FROM ORDPAG.DTPAG) <= 2")));
}

// Neither XRBQJ_PROGRAM_DIR nor --pasta-programa, as an installed program
// runs: the settings are found in the user's configuration folder, and when
// there are none the message says where they were looked for.
void TestCliGerar::findsTheProgramFolderByItself()
{
    // /etc/xrbqj is the last folder searched and could hold a Dwax.ini, which would change both
    // outcomes below.
    if (QFile::exists(QStringLiteral("/etc/xrbqj")))
        QSKIP("this machine has a system-wide program folder");
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("XRBQJ_PROGRAM_DIR"));
    // The XDG variables point into the temporary root, so the searched folders are known: the
    // program's own folder, config/xrbqj, xdg/xrbqj, then /etc/xrbqj.
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_root.filePath(QStringLiteral("config")));
    env.insert(QStringLiteral("XDG_CONFIG_DIRS"), m_root.filePath(QStringLiteral("xdg")));
    const QStringList args{QStringLiteral("--mensal"), QStringLiteral("02"), QStringLiteral("--listar-consultas")};

    Result r = run(args, env);
    QCOMPARE(r.status, 2);
    const QString lookedIn = QStringLiteral("Arquivo Dwax.ini não encontrado. Pastas procuradas, nesta ordem:\n  %1\n  %2\n  %3\n  /etc/xrbqj\n")
                                 .arg(QFileInfo(QStringLiteral(XRBQJ_CLI_PROGRAM)).absolutePath(),
                                      m_root.filePath(QStringLiteral("config/xrbqj")), m_root.filePath(QStringLiteral("xdg/xrbqj")));
    QVERIFY2(r.err.startsWith(lookedIn), qPrintable(r.err));

    // A copy of the demo in config/xrbqj is now found through XDG_CONFIG_HOME, and the same
    // arguments succeed.
    copyOfDemo(QStringLiteral("config/xrbqj"));
    r = run(args, env);
    QVERIFY2(r.status == 0, qPrintable(r.err));
    QVERIFY(r.out.contains(QStringLiteral("FROM PARAMORC A;")));
}

QTEST_GUILESS_MAIN(TestCliGerar)
#include "tst_cli_gerar.moc"
