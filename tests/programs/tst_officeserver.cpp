// The module in an office whose accounting database lives on a Firebird
// server (started here on loopback, over a copy of the demo municipality):
//
// - many users at once: eight users edit a module table through the edit
//   session (includes, alterations and deletions on the same rows, so saves
//   meet each other), two deliveries run with the command line one after the
//   other, and the accounting system posts commitments, their liquidations and
//   their journal entries all the while. Every save a user was told succeeded
//   is in the database once, none that was refused is; every delivery ends
//   well and reads one state of the database (its files agree with each other
//   although entries were posted during the run).
// - the password: with XRBQJ_DB_PASSWORD set, a delivery with its CSV and PDF
//   logs and an annex printed to PDF never show it, in their output, their
//   files, the settings or the command line of anything they start.
//
// XRBQJ_LOAD_SECONDS sets how long the users work (default 20); the figures go
// to the test's output in one line (bench/reliability/server-load.sh).

#include "core/database.h"
#include "core/editsession.h"
#include "core/errors.h"
#include "core/packetreader.h"
#include "../core/firebirdserver.h"
#include "../reports/pdftext.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QMutex>
#include <QProcess>
#include <QRandomGenerator>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <thread>

using namespace xrbqj;

namespace {

const int kYear = 2024;
const char kMonth[] = "03";
const int kUsers = 8;
// Commitments the accounting system enters during the test are numbered from
// here; the demo's own are far below.
const int kFirstPosted = 900000;
// Accounts of the court's chart the postings move (material expense against
// suppliers), and their level-9 codes in MOVIMENTO_CONTA_CONTABIL_XRBQJ.
const char kExpense[] = "33111010100";
const char kSuppliers[] = "21311010100";

QString secret()
{
    // Nothing like the accounting system's default, and easy to search for.
    return QStringLiteral("Senha-Do-Servidor-7319");
}

int loadSeconds()
{
    const int s = qEnvironmentVariableIntValue("XRBQJ_LOAD_SECONDS");
    return s > 0 ? s : 20;
}

// Cents of an amount as the files write it ("1234.56").
qint64 cents(const QString &text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return 0;
    const bool negative = t.startsWith(u'-');
    const QString digits = negative ? t.mid(1) : t;
    const int dot = digits.indexOf(u'.');
    const qint64 whole = (dot < 0 ? digits : digits.left(dot)).toLongLong();
    const qint64 frac = dot < 0 ? 0 : (digits.mid(dot + 1) + QStringLiteral("00")).left(2).toLongLong();
    return (negative ? -1 : 1) * (whole * 100 + frac);
}

struct UserStats
{
    int saves = 0;     // confirmed includes and alterations
    int deletes = 0;   // confirmed deletions
    int conflicts = 0; // saves and deletions that met another user's change
    int resolved = 0;  // saves confirmed again after a conflict, and stored
    int told = 0;      // refusals the user was told of and gave up on
    QStringList confirmed; // tokens of the saves the user was told succeeded
    QStringList dropped;   // tokens of the saves the user was told failed
    QList<int> deleted;    // codes of the rows the user was told were deleted
    QString error;
};

// One user of the risks window ("13 - LDO - Passivo/Riscos"), through the edit
// session the window uses: refreshes the grid, then includes a row, alters one
// of the first rows (the ones every user looks at) or deletes one. Every save
// writes a token of its own into PROVIDENCIA. After a conflict the user
// confirms again when the values typed are still on screen, else cancels.
void workAsUser(int id, const DbTarget &target, const QDeadlineTimer &until, quint32 seed, UserStats &st)
{
    try {
        Database db(QStringLiteral("load_user_%1").arg(id));
        db.connect(target);
        EditSession s(db);
        s.open(QStringLiteral("SELECT * FROM XRBQJ_LDORISCO ORDER BY CODIGO"));
        QRandomGenerator random(seed + quint32(id));
        int n = 0;
        const auto confirm = [&](const QString &token) {
            for (int attempt = 0;; ++attempt) {
                try {
                    s.confirm();
                    st.confirmed << token;
                    ++st.saves;
                    if (attempt > 0)
                        ++st.resolved;
                    return;
                } catch (const ConflictError &e) {
                    ++st.conflicts;
                    if (e.message().contains(QStringLiteral("confirme de novo")) && attempt < 20)
                        continue;
                } catch (const SaveError &) {
                }
                s.cancel();
                st.dropped << token;
                ++st.told;
                return;
            }
        };
        while (!until.hasExpired()) {
            s.reread();
            CachedTable &t = s.table();
            const QString token = QStringLiteral("usuario%1-%2").arg(id).arg(++n);
            const int pick = int(random.bounded(100));
            if (pick < 30 || t.rowCount() < 6) {
                s.include();
                s.setValue(QStringLiteral("LEI"), QString::number(100 + id));
                s.setValue(QStringLiteral("TIPO"), 1 + id % 3);
                s.setValue(QStringLiteral("PASSIVO"), QStringLiteral("Passivo do usuário %1").arg(id));
                s.setValue(QStringLiteral("VALOR"), QStringLiteral("%1.%2").arg(n).arg(id, 2, 10, QLatin1Char('0')));
                s.setValue(QStringLiteral("PROVIDENCIA"), token);
                confirm(token);
            } else if (pick < 85) {
                t.setCurrentRow(int(random.bounded(std::min(t.rowCount(), 6))));
                s.alter();
                s.setValue(QStringLiteral("VALOR"), QStringLiteral("%1.%2").arg(n).arg(id, 2, 10, QLatin1Char('0')));
                s.setValue(QStringLiteral("PROVIDENCIA"), token);
                confirm(token);
            } else {
                t.setCurrentRow(int(random.bounded(std::min(t.rowCount(), 6))));
                const int code = t.value(QStringLiteral("CODIGO")).toInt();
                try {
                    s.remove();
                    st.deleted << code;
                    ++st.deletes;
                } catch (const ConflictError &) {
                    ++st.conflicts;
                    ++st.told;
                } catch (const SaveError &) {
                    ++st.told;
                }
            }
        }
    } catch (const Error &e) {
        st.error = e.message();
    }
}

// The accounting system at work: a commitment of the month like one of the
// demo's, its liquidation and the liquidation's journal entry, in one
// transaction each, until told to stop.
struct Posting
{
    std::atomic<int> count{0};
    QString error;
};

void postAsAccounting(const DbTarget &target, const std::atomic<bool> &stop, Posting &out)
{
    try {
        Database db(QStringLiteral("load_accounting"));
        db.connect(target);
        const int model = db.scalar(QStringLiteral("SELECT FIRST 1 A.PKEMP FROM DESPES A INNER JOIN DESDIS B ON B.FICHA = A.FICHA "
                                                   "WHERE B.EXTRA = 'N' AND B.EMPRESA = 1 AND A.TPEM = 'OR' AND A.VADEM > 0 "
                                                   "AND A.DATAE BETWEEN ? AND ? ORDER BY A.PKEMP"),
                                    {QDate(kYear, 3, 1), QDate(kYear, 3, 31)})
                              .toInt();
        if (model == 0)
            throw Error(QStringLiteral("the demo has no commitment in March to copy"));
        QStringList columns;
        QStringList values;
        QSqlQuery q = db.query(QStringLiteral("SELECT TRIM(RDB$FIELD_NAME) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = 'DESPES' "
                                              "ORDER BY RDB$FIELD_POSITION"));
        while (q.next()) {
            const QString c = q.value(0).toString();
            columns << c;
            values << (QStringList{QStringLiteral("PKEMP"), QStringLiteral("NEMPG"), QStringLiteral("DATAE"), QStringLiteral("VADEM")}.contains(c)
                           ? QStringLiteral("CAST(? AS %1)").arg(c == QLatin1String("DATAE") ? QStringLiteral("DATE") : c == QLatin1String("VADEM") ? QStringLiteral("NUMERIC(15,2)") : QStringLiteral("INTEGER"))
                           : c);
        }
        // The placeholders in the order of the columns.
        QStringList order;
        for (const QString &c : std::as_const(columns))
            if (QStringList{QStringLiteral("PKEMP"), QStringLiteral("NEMPG"), QStringLiteral("DATAE"), QStringLiteral("VADEM")}.contains(c))
                order << c;
        const QString copy = QStringLiteral("INSERT INTO DESPES (%1) SELECT %2 FROM DESPES WHERE PKEMP = ?").arg(columns.join(u','), values.join(u','));
        int pkemp = db.scalar(QStringLiteral("SELECT MAX(PKEMP) FROM DESPES")).toInt();
        int sequence = db.scalar(QStringLiteral("SELECT COALESCE(MAX(SEQUENCIA), 0) FROM CONDIA_XRB")).toInt();
        int number = kFirstPosted;
        while (!stop.load()) {
            ++pkemp;
            ++sequence;
            ++number;
            const QDate day(kYear, 3, 1 + number % 28);
            const QString amount = QStringLiteral("%1.%2").arg(100 + number % 900).arg(number % 100, 2, 10, QLatin1Char('0'));
            QVariantList bound;
            for (const QString &c : std::as_const(order))
                bound << (c == QLatin1String("PKEMP") ? QVariant(pkemp) : c == QLatin1String("NEMPG") ? QVariant(number)
                          : c == QLatin1String("DATAE") ? QVariant(day) : QVariant(amount));
            bound << model;
            db.beginTransaction();
            db.execute(copy, bound);
            db.execute(QStringLiteral("INSERT INTO VIEWLIQ (PKEMP, NUMSUB, DATAE, VADEM, PRODU) VALUES (?, 1, ?, ?, ?)"),
                       {pkemp, day, amount, QStringLiteral("LIQUIDAÇÃO DO EMPENHO")});
            const QString history = QStringLiteral("LIQUIDAÇÃO N.º 1 DO EMPENHO N.º %1/%2").arg(number).arg(kYear);
            for (const auto &[account, debit] : {std::pair{kExpense, true}, std::pair{kSuppliers, false}})
                db.execute(QStringLiteral("INSERT INTO CONDIA_XRB (DATAE, BALCO, IE, UG, DEBIT, CREDI, EVENTO, SEQUENCIA, DISCRI) "
                                          "VALUES (?, ?, 10, 1, ?, ?, '30.01', ?, ?)"),
                           {day, QString::fromLatin1(account), debit ? amount : QStringLiteral("0"),
                            debit ? QStringLiteral("0") : amount, sequence, history});
            db.commit();
            ++out.count;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    } catch (const Error &e) {
        out.error = e.message();
    }
}

// The files of one Mensal delivery agree with each other: the month's
// journal (LANCAMENTO_CONTABIL_DIARIO) against the ledger movement
// (MOVIMENTO_CONTA_CONTABIL_XRBQJ) for the posted accounts and in total, and
// the commitments entered during the run against their liquidations. Returns
// what disagrees, or nothing; *posted gets the posted commitments it holds.
QString disagreement(const QString &folder, int *posted)
{
    try {
        const PacketTable journal = readPacket(QDir(folder).filePath(QStringLiteral("MENSAL/LANCAMENTO_CONTABIL_DIARIO_XRB.XML")));
        const PacketTable ledger = readPacket(QDir(folder).filePath(QStringLiteral("MENSAL/MOVIMENTO_CONTA_CONTABIL_XRBQJ.XML")));
        const PacketTable commitments = readPacket(QDir(folder).filePath(QStringLiteral("MENSAL/EMPENHO.XML")));
        const PacketTable liquidations = readPacket(QDir(folder).filePath(QStringLiteral("MENSAL/LIQUIDACAO_EMPENHO.XML")));
        // Debits and credits of the journal per code prefix (movement type 2).
        const auto journalSum = [&](const QString &prefix, bool debit) {
            qint64 sum = 0;
            for (int r = 0; r < journal.rowCount(); ++r)
                if (journal.text(r, QStringLiteral("TMC_Codigo")) == QLatin1String("2")
                    && journal.text(r, QStringLiteral("ECXRB_Codigo")).startsWith(prefix))
                    sum += cents(journal.text(r, debit ? QStringLiteral("LCDXRB_ValorDebito") : QStringLiteral("LCDXRB_ValorCredito")));
            return sum;
        };
        const auto ledgerSum = [&](const QString &code, bool debit) {
            for (int r = 0; r < ledger.rowCount(); ++r)
                if (ledger.text(r, QStringLiteral("TMC_Codigo")) == QLatin1String("2") && ledger.text(r, QStringLiteral("ECXRB_Codigo")) == code)
                    return cents(ledger.text(r, debit ? QStringLiteral("MCC_ValorDebito") : QStringLiteral("MCC_ValorCredito")));
            return qint64(0);
        };
        QStringList codes{QString::fromLatin1(kExpense), QString::fromLatin1(kSuppliers)};
        for (int c = 0; c <= 9; ++c)
            codes << QString::number(c) + QString(10, u'0'); // each class in total
        for (const QString &code : std::as_const(codes)) {
            QString prefix = code;
            while (prefix.endsWith(QLatin1String("00")) && prefix.size() > 9)
                prefix.chop(2);
            if (code.mid(1) == QString(10, u'0'))
                prefix = code.left(1);
            for (const bool debit : {true, false}) {
                if (journalSum(prefix, debit) != ledgerSum(code, debit))
                    return QStringLiteral("%1 %2: journal %3, ledger movement %4")
                        .arg(code, debit ? QStringLiteral("debits") : QStringLiteral("credits"))
                        .arg(journalSum(prefix, debit))
                        .arg(ledgerSum(code, debit));
            }
        }
        const auto postedIn = [](const PacketTable &t) {
            QStringList numbers;
            for (const QString &n : t.column(QStringLiteral("EMP_Numero")))
                if (n.left(6).toInt() > kFirstPosted)
                    numbers << n;
            numbers.sort();
            return numbers;
        };
        const QStringList inCommitments = postedIn(commitments);
        const QStringList inLiquidations = postedIn(liquidations);
        if (inCommitments != inLiquidations)
            return QStringLiteral("%1 commitments entered during the run, %2 liquidations of them")
                .arg(inCommitments.size())
                .arg(inLiquidations.size());
        *posted = int(inCommitments.size());
    } catch (const Error &e) {
        return e.message();
    }
    return {};
}

// Every file under folder, recursively.
QStringList filesUnder(const QString &folder)
{
    QStringList list;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext())
        list << it.next();
    return list;
}

} // namespace

class TestOfficeServer : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_root;
    std::unique_ptr<test::FirebirdServer> m_server;
    QString m_program; // program folder: Dwax.ini naming the server, PARAM_XRBQJ.XML
    QString m_home;    // the programs' home folder (anything they keep for the user)
    DbTarget m_target;

    QProcessEnvironment environment() const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XRBQJ_PROGRAM_DIR"), m_program);
        env.insert(QStringLiteral("XRBQJ_DB_PASSWORD"), secret());
        env.insert(QStringLiteral("HOME"), m_home);
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_home + QStringLiteral("/.config"));
        env.insert(QStringLiteral("XDG_CACHE_HOME"), m_home + QStringLiteral("/.cache"));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        return env;
    }

    QStringList mensal(const QString &output) const
    {
        return {QStringLiteral("gerar"), QStringLiteral("--mensal"), QString::fromLatin1(kMonth), QStringLiteral("--seq-conciliacao"),
                QStringLiteral("4"), QStringLiteral("--saida"), output};
    }

private slots:
    void initTestCase();
    void passwordNeverShows();
    void manyUsersAtOnce();
    void cleanupTestCase();
};

void TestOfficeServer::initTestCase()
{
    if (!QFileInfo::exists(test::FirebirdServer::serverProgram()))
        QSKIP("/usr/sbin/firebird is not installed (package firebird3.0-server)");
    QVERIFY(m_root.isValid());
    // This process connects with the same password as the programs.
    qputenv("XRBQJ_DB_PASSWORD", secret().toUtf8());
    const DbCredentials cred = DbCredentials::fromSettings();
    m_server = std::make_unique<test::FirebirdServer>();
    QString error;
    QVERIFY2(m_server->start(cred.user, cred.password, &error), qPrintable(error));

    // The demo municipality, made as a user makes it, then moved to the server.
    const QString demo = m_root.filePath(QStringLiteral("demo"));
    QProcess maker;
    maker.start(QStringLiteral(XRBQJ_DEMO_PROGRAM), {QStringLiteral("--destino"), demo, QStringLiteral("--ano"), QString::number(kYear)});
    QVERIFY(maker.waitForFinished(600000));
    QVERIFY2(maker.exitStatus() == QProcess::NormalExit && maker.exitCode() == 0, maker.readAllStandardError().constData());
    const QString base = QDir(m_server->root()).filePath(QStringLiteral("dados")) + QLatin1Char('/');
    QVERIFY(QDir().mkpath(base + QStringLiteral("ARQ%1").arg(kYear)));
    m_target = DbTarget{m_server->serverName(), base + QStringLiteral("ARQ%1/DWAX%1.FDB").arg(kYear)};
    QVERIFY(QFile::rename(demo + QStringLiteral("/dados/ARQ%1/DWAX%1.FDB").arg(kYear), m_target.path));

    m_program = m_root.filePath(QStringLiteral("programa"));
    m_home = m_root.filePath(QStringLiteral("home"));
    QVERIFY(QDir().mkpath(m_program) && QDir().mkpath(m_home));
    QVERIFY(QFile::copy(demo + QStringLiteral("/PARAM_XRBQJ.XML"), m_program + QStringLiteral("/PARAM_XRBQJ.XML")));
    // The demo's NORVA lists, for a setting kept relative to the program folder.
    QVERIFY(QFile::link(demo + QStringLiteral("/norva"), m_program + QStringLiteral("/norva")));
    QFile ini(m_program + QStringLiteral("/Dwax.ini"));
    QVERIFY(ini.open(QIODevice::WriteOnly));
    ini.write(QStringLiteral("[DWAX]\nAno=%1\nServidor=%2\nSO_Servidor=LINUX\nCaminho_Base_Dados=%3\n")
                  .arg(kYear)
                  .arg(m_server->serverName(), base)
                  .toUtf8());
    ini.close();

    // Every change of the risks table, in the order the database made them,
    // kept by the database itself: what was stored, once or more, and what
    // never was.
    try {
        Database db(QStringLiteral("load_setup"));
        db.connect(m_target);
        db.query(QStringLiteral("CREATE SEQUENCE GEN_LOAD_AUDIT"));
        db.query(QStringLiteral("CREATE TABLE LOAD_AUDIT (SEQ INTEGER, CODIGO INTEGER, OP CHAR(1), TOKEN VARCHAR(255))"));
        db.query(QStringLiteral(
            "CREATE TRIGGER LOAD_AUDIT_LDORISCO FOR XRBQJ_LDORISCO ACTIVE AFTER INSERT OR UPDATE OR DELETE POSITION 0 AS "
            "BEGIN "
            "  IF (DELETING) THEN INSERT INTO LOAD_AUDIT VALUES (NEXT VALUE FOR GEN_LOAD_AUDIT, OLD.CODIGO, 'D', OLD.PROVIDENCIA); "
            "  ELSE INSERT INTO LOAD_AUDIT VALUES (NEXT VALUE FOR GEN_LOAD_AUDIT, NEW.CODIGO, IIF(INSERTING, 'I', 'U'), NEW.PROVIDENCIA); "
            "END"));
    } catch (const Error &e) {
        QFAIL(qPrintable(e.message()));
    }
}

void TestOfficeServer::cleanupTestCase()
{
    if (m_server)
        m_server->stop();
}

// A delivery with its logs in CSV and PDF, and an annex in PDF, over the
// server with the password in XRBQJ_DB_PASSWORD: nothing they print, write or
// start carries it. A wrong password is refused without being echoed.
void TestOfficeServer::passwordNeverShows()
{
    const QByteArray password = secret().toUtf8();
    const QString output = m_root.filePath(QStringLiteral("saida_senha"));
    QVERIFY(QDir().mkpath(output));
    const QString trace = m_root.filePath(QStringLiteral("execs.txt"));
    // strace records every program a command starts with its command line;
    // where the machine has none or forbids tracing, the programs' own
    // command lines are still read below.
    QString strace = QStandardPaths::findExecutable(QStringLiteral("strace"));
    if (!strace.isEmpty()) {
        QProcess probe;
        probe.start(strace, {QStringLiteral("-f"), QStringLiteral("-qq"), QStringLiteral("-e"), QStringLiteral("trace=execve"),
                             QStringLiteral("-o"), trace, QStringLiteral("/bin/true")});
        QFile traced(trace);
        if (!probe.waitForFinished(60000) || probe.exitCode() != 0 || !traced.open(QIODevice::ReadOnly)
            || !traced.readAll().contains("execve"))
            strace.clear();
    }
    if (strace.isEmpty())
        qWarning("strace cannot trace here: the programs the commands start are not recorded");

    struct Run
    {
        QStringList args;
        QString password;
    };
    const QList<Run> runs{
        {mensal(output) << QStringLiteral("--log-csv") << QStringLiteral("log.csv") << QStringLiteral("--log-pdf")
                        << QStringLiteral("log.pdf"),
         secret()},
        {{QStringLiteral("anexo"), QStringLiteral("II"), QStringLiteral("--mes"), QString::fromLatin1(kMonth), QStringLiteral("--pdf"),
          QDir(output).filePath(QStringLiteral("anexo.pdf"))},
         secret()},
        {{QStringLiteral("gerar"), QStringLiteral("--listar-consultas"), QStringLiteral("--mensal"), QString::fromLatin1(kMonth)},
         QStringLiteral("Errada-") + secret()},
    };
    for (const Run &run : runs) {
        QProcess p;
        QProcessEnvironment env = environment();
        env.insert(QStringLiteral("XRBQJ_DB_PASSWORD"), run.password);
        p.setProcessEnvironment(env);
        // Every program the command starts (itself included), with its
        // command line, is recorded by strace when the machine has it.
        if (!strace.isEmpty())
            p.start(strace, QStringList{QStringLiteral("-f"), QStringLiteral("-qq"), QStringLiteral("-s"), QStringLiteral("4096"),
                                        QStringLiteral("-e"), QStringLiteral("trace=execve"), QStringLiteral("-o"), trace,
                                        QStringLiteral(XRBQJ_CLI_PROGRAM)}
                                + run.args);
        else
            p.start(QStringLiteral(XRBQJ_CLI_PROGRAM), run.args);
        QVERIFY(p.waitForStarted());
        // Its own command line, while it runs.
        QFile cmdline(QStringLiteral("/proc/%1/cmdline").arg(p.processId()));
        if (cmdline.open(QIODevice::ReadOnly))
            QVERIFY(!cmdline.readAll().contains(password));
        QVERIFY(p.waitForFinished(600000));
        const QByteArray said = p.readAllStandardOutput() + p.readAllStandardError();
        const bool right = run.password == secret();
        if (right)
            QVERIFY2(p.exitCode() <= 1, said.constData());
        else
            QVERIFY2(p.exitCode() == 2 && said.contains("Erro ao Conectar com a Base de Dados!"), said.constData());
        QVERIFY2(!said.contains(password), said.constData());
        if (!strace.isEmpty()) {
            QFile execs(trace);
            QVERIFY(execs.open(QIODevice::ReadOnly));
            const QByteArray all = execs.readAll();
            QVERIFY2(all.contains(XRBQJ_CLI_PROGRAM), all.constData()); // the trace worked
            QVERIFY2(!all.contains(password), all.constData());
        }
    }
    // Every file written: the delivery, its logs, the annex, the settings,
    // whatever went to the home folder. PDFs compress their text: read it too.
    QStringList files = filesUnder(output) + filesUnder(m_program) + filesUnder(m_home);
    QVERIFY(files.contains(QDir(output).filePath(QStringLiteral("MENSAL/log.csv")))
            || files.contains(QDir(output).filePath(QStringLiteral("log.csv"))));
    QVERIFY(std::any_of(files.cbegin(), files.cend(), [](const QString &f) { return f.endsWith(QLatin1String("anexo.pdf")); }));
    for (const QString &f : std::as_const(files)) {
        QFile file(f);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        QVERIFY2(!bytes.contains(password), qPrintable(f));
        QVERIFY2(!bytes.contains(QByteArray(reinterpret_cast<const char *>(secret().utf16()), secret().size() * 2)), qPrintable(f));
        if (f.endsWith(QLatin1String(".pdf"))) {
            const QStringList pages = pdfPages(f);
            QVERIFY2(!pages.isEmpty(), qPrintable(f));
            QVERIFY2(!pages.join(QString()).contains(secret()), qPrintable(f));
        }
    }
}

// Eight users, two deliveries and the accounting system at once.
void TestOfficeServer::manyUsersAtOnce()
{
    const int seconds = loadSeconds();
    const quint32 seed = qEnvironmentVariableIsSet("XRBQJ_LOAD_SEED") ? quint32(qEnvironmentVariableIntValue("XRBQJ_LOAD_SEED"))
                                                                      : QRandomGenerator::global()->generate();
    qInfo("seed %u, %d s", seed, seconds);

    // The accounting system posts from the start; the deliveries begin once
    // its first posting is in, so every one of them reads some.
    std::atomic<bool> stopPosting{false};
    Posting posting;
    std::thread accounting(postAsAccounting, m_target, std::cref(stopPosting), std::ref(posting));
    QDeadlineTimer first(120000);
    while (posting.count.load() == 0 && posting.error.isEmpty() && !first.hasExpired())
        QThread::msleep(20);

    QElapsedTimer clock;
    clock.start();
    const QDeadlineTimer until(seconds * 1000);
    QList<UserStats> users(kUsers);
    std::vector<std::thread> threads;
    for (int i = 0; i < kUsers; ++i)
        threads.emplace_back(workAsUser, i + 1, m_target, until, seed, std::ref(users[i]));

    // Two deliveries after each other on each of two lines, until the users stop
    // (at least one each).
    struct Delivery
    {
        int status = -1;
        QString folder;
        QString said;
    };
    QMutex deliveriesLock;
    QList<Delivery> deliveries;
    const auto deliver = [&](int line) {
        for (int k = 0; k == 0 || !until.hasExpired(); ++k) {
            Delivery d;
            d.folder = m_root.filePath(QStringLiteral("saida_%1_%2").arg(line).arg(k));
            QDir().mkpath(d.folder);
            QProcess p;
            p.setProcessEnvironment(environment());
            p.start(QStringLiteral(XRBQJ_CLI_PROGRAM), mensal(d.folder));
            if (p.waitForFinished(600000) && p.exitStatus() == QProcess::NormalExit)
                d.status = p.exitCode();
            d.said = QString::fromUtf8(p.readAllStandardError());
            const QMutexLocker locker(&deliveriesLock);
            deliveries << d;
        }
    };
    std::thread line1(deliver, 1);
    std::thread line2(deliver, 2);
    for (std::thread &t : threads)
        t.join();
    line1.join();
    line2.join();
    const double elapsed = clock.elapsed() / 1000.0;
    stopPosting = true;
    accounting.join();
    QVERIFY2(posting.error.isEmpty(), qPrintable(posting.error));

    // Every delivery ended well and reads one state of the database.
    int consistent = 0;
    for (const Delivery &d : std::as_const(deliveries)) {
        QVERIFY2(d.status == 0 || d.status == 1, qPrintable(QStringLiteral("exit %1: %2").arg(d.status).arg(d.said)));
        int posted = 0;
        const QString problem = disagreement(d.folder, &posted);
        QVERIFY2(problem.isEmpty(), qPrintable(d.folder + QStringLiteral(": ") + problem));
        QVERIFY2(posted > 0, qPrintable(d.folder)); // it saw the accounting system's work
        ++consistent;
    }

    // What the users were told against what the database did.
    UserStats all;
    for (const UserStats &u : std::as_const(users)) {
        QVERIFY2(u.error.isEmpty(), qPrintable(u.error));
        all.saves += u.saves;
        all.deletes += u.deletes;
        all.conflicts += u.conflicts;
        all.resolved += u.resolved;
        all.told += u.told;
        all.confirmed += u.confirmed;
        all.dropped += u.dropped;
        all.deleted += u.deleted;
    }
    QStringList stored;     // tokens the database stored, once per save
    QList<int> removed;     // codes it deleted
    QHash<int, QString> last; // the last token stored per row
    QHash<int, QString> now;  // what the table holds
    QHash<QString, QStringList> changes; // token -> the changes that stored it
    try {
        Database db(QStringLiteral("load_check"));
        db.connect(m_target);
        QSqlQuery audit = db.query(QStringLiteral("SELECT CODIGO, OP, TOKEN FROM LOAD_AUDIT ORDER BY SEQ"));
        while (audit.next()) {
            const int code = audit.value(0).toInt();
            if (audit.value(1).toString().trimmed() == QLatin1String("D")) {
                removed << code;
            } else {
                changes[audit.value(2).toString()] << audit.value(1).toString() + QString::number(code);
                stored << audit.value(2).toString();
                last.insert(code, audit.value(2).toString());
            }
        }
        QSqlQuery rows = db.query(QStringLiteral("SELECT CODIGO, PROVIDENCIA FROM XRBQJ_LDORISCO"));
        while (rows.next())
            now.insert(rows.value(0).toInt(), rows.value(1).toString());
    } catch (const Error &e) {
        QFAIL(qPrintable(e.message()));
    }
    QStringList confirmed = all.confirmed;
    confirmed.sort();
    stored.sort();
    int lost = 0;
    for (const QString &t : std::as_const(confirmed))
        lost += stored.contains(t) ? 0 : 1;
    QCOMPARE(lost, 0);
    if (stored != confirmed) {
        // What the database holds beyond what users were told: say which.
        QStringList extra = stored;
        for (const QString &t : std::as_const(confirmed))
            extra.removeOne(t);
        QStringList lines;
        for (const QString &t : extra.mid(0, 20))
            lines << t + (all.dropped.contains(t) ? QStringLiteral(" (told it failed)") : QStringLiteral(" (stored %1 times)").arg(stored.count(t)))
                         + QLatin1Char(' ') + changes.value(t).join(u',');
        QFAIL(qPrintable(QStringLiteral("%1 saves stored beyond those confirmed:\n").arg(extra.size()) + lines.join(u'\n')));
    }
    std::sort(all.deleted.begin(), all.deleted.end());
    std::sort(removed.begin(), removed.end());
    QCOMPARE(removed, all.deleted);
    for (const int code : std::as_const(all.deleted))
        QVERIFY2(!now.contains(code), qPrintable(QString::number(code)));
    for (auto it = now.cbegin(); it != now.cend(); ++it)
        QCOMPARE(it.value(), last.value(it.key()));
    QVERIFY(all.saves > 0 && all.deletes > 0);
    QVERIFY(consistent >= 2);

    // One line for bench/reliability/server-load.sh and the README.
    qInfo("LOAD users=%d seconds=%.0f operations=%d ops-per-second=%.1f saves=%d deletes=%d conflicts=%d resolved=%d "
          "told=%d rows-lost=%d deliveries=%d consistent=%d postings=%d seed=%u",
          kUsers, elapsed, all.saves + all.deletes, (all.saves + all.deletes) / elapsed, all.saves, all.deletes, all.conflicts,
          all.resolved, all.told, lost, int(deliveries.size()), consistent, posting.count.load(), seed);
}

QTEST_GUILESS_MAIN(TestOfficeServer)
#include "tst_officeserver.moc"
