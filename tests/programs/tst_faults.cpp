// The three programs as the system or a user ends them, and over damaged
// settings and files: SIGTERM and SIGINT end them cleanly and promptly,
// SIGKILL leaves nothing half written behind, a bad file stops a delivery with
// its message. Real processes: xrbqj-demo builds the municipality, xrbqj-cli
// delivers it, xrbqj opens it (offscreen).

#include "core/errors.h"
#include "core/packetreader.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <functional>

namespace {

const int kYear = 2024;

struct Ended
{
    bool signalled = false; // the trigger was seen and the signal sent
    bool crashed = false;   // ended by the signal itself, not by returning
    int code = -1;
    QString out;
    QString err;
};

// Starts program, sends signo as soon as trigger(pid, output so far) holds,
// and waits for the program to end (at most five minutes in all).
Ended interrupt(const QString &program, const QStringList &args, const QString &programFolder, int signo,
                const std::function<bool(qint64, const QString &)> &trigger)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XRBQJ_PROGRAM_DIR"), programFolder);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    p.setProcessEnvironment(env);
    p.start(program, args);
    Ended e;
    if (!p.waitForStarted())
        return e;
    QByteArray out;
    const QDeadlineTimer deadline(300000);
    while (p.state() != QProcess::NotRunning && !deadline.hasExpired()) {
        p.waitForReadyRead(50);
        out += p.readAllStandardOutput();
        if (!e.signalled && p.state() == QProcess::Running && trigger(p.processId(), QString::fromUtf8(out))) {
            ::kill(pid_t(p.processId()), signo);
            e.signalled = true;
        }
    }
    if (p.state() != QProcess::NotRunning) {
        p.kill();
        p.waitForFinished();
        e.code = -2;
        return e;
    }
    out += p.readAllStandardOutput();
    e.crashed = p.exitStatus() == QProcess::CrashExit;
    e.code = p.exitCode();
    e.out = QString::fromUtf8(out);
    e.err = QString::fromUtf8(p.readAllStandardError());
    return e;
}

QString signalName(int signo)
{
    return signo == SIGTERM ? QStringLiteral("SIGTERM") : signo == SIGINT ? QStringLiteral("SIGINT") : QStringLiteral("SIGKILL");
}

// Every entry of a folder and its subfolders, relative to it.
QStringList entries(const QString &folder)
{
    QStringList list;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        list << QDir(folder).relativeFilePath(it.next());
    list.sort();
    return list;
}

bool processHas(qint64 pid, const QString &what)
{
    // An open file (or a mapped library) of the process.
    const QString fds = QStringLiteral("/proc/%1/fd").arg(pid);
    for (const QFileInfo &fd : QDir(fds).entryInfoList(QDir::Files | QDir::System | QDir::NoDotAndDotDot))
        if (fd.symLinkTarget().contains(what))
            return true;
    QFile maps(QStringLiteral("/proc/%1/maps").arg(pid));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains(what.toUtf8());
}

} // namespace

class TestFaults : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_root;
    QString m_demo;

    // A program folder of its own over a copy of the demo database.
    QString copyOfDemo(const QString &name) const
    {
        const QString folder = m_root.filePath(name);
        const QString data = folder + QStringLiteral("/dados/ARQ%1").arg(kYear);
        QDir().mkpath(data);
        QFile::copy(m_demo + QStringLiteral("/dados/ARQ%1/DWAX%1.FDB").arg(kYear), data + QStringLiteral("/DWAX%1.FDB").arg(kYear));
        QFile::copy(m_demo + QStringLiteral("/PARAM_XRBQJ.XML"), folder + QStringLiteral("/PARAM_XRBQJ.XML"));
        QFile::link(m_demo + QStringLiteral("/norva"), folder + QStringLiteral("/norva")); // the setting is relative
        QFile ini(folder + QStringLiteral("/Dwax.ini"));
        if (ini.open(QIODevice::WriteOnly))
            ini.write(QStringLiteral("[DWAX]\nAno=%1\nCaminho_Base_Dados=%2/dados/\nServidor=\n").arg(kYear).arg(folder).toUtf8());
        return folder;
    }

    QStringList mensal(const QString &output) const
    {
        return {QStringLiteral("gerar"), QStringLiteral("--mensal"), QStringLiteral("03"), QStringLiteral("--seq-conciliacao"),
                QStringLiteral("4"), QStringLiteral("--sem-registros"), QStringLiteral("--saida"), output};
    }

private slots:
    void initTestCase();
    void deliveryInterrupted_data();
    void deliveryInterrupted();
    void windowsEndOnSignal_data();
    void windowsEndOnSignal();
    void badFilesStopTheDelivery_data();
    void badFilesStopTheDelivery();
};

// The demo is built the way a user does, after a first attempt killed in the
// middle: the killed run leaves no database, the next one makes it whole.
void TestFaults::initTestCase()
{
    QVERIFY(m_root.isValid());
    m_demo = m_root.filePath(QStringLiteral("demo"));
    const QString db = m_demo + QStringLiteral("/dados/ARQ%1/DWAX%1.FDB").arg(kYear);
    const QStringList args{QStringLiteral("--destino"), m_demo, QStringLiteral("--ano"), QString::number(kYear)};
    const auto seeding = [](qint64, const QString &out) { return out.contains(QStringLiteral("Gerando")); };

    for (const int signo : {SIGKILL, SIGTERM}) {
        const Ended e = interrupt(QStringLiteral(XRBQJ_DEMO_PROGRAM), args, m_demo, signo, seeding);
        QVERIFY(e.signalled);
        if (signo == SIGKILL) {
            QVERIFY(e.crashed);
        } else {
            QVERIFY2(!e.crashed && e.code == 128 + SIGTERM, qPrintable(e.err));
            QVERIFY2(e.err.contains(QStringLiteral("Criação interrompida")), qPrintable(e.err));
            QVERIFY(!QFile::exists(db + QStringLiteral(".criando")));
        }
        QVERIFY(!QFile::exists(db));
    }

    QProcess demo;
    demo.start(QStringLiteral(XRBQJ_DEMO_PROGRAM), args);
    QVERIFY(demo.waitForFinished(300000));
    QVERIFY2(demo.exitCode() == 0, demo.readAllStandardError().constData());
    QVERIFY(QFile::exists(db));
    QVERIFY(!QFile::exists(db + QStringLiteral(".criando")));
}

void TestFaults::deliveryInterrupted_data()
{
    QTest::addColumn<int>("signo");
    for (const int signo : {SIGTERM, SIGINT, SIGKILL})
        QTest::newRow(qPrintable(signalName(signo))) << signo;
}

// A delivery into a folder that holds a whole earlier one, ended after its
// first file: every file of the folder is still a whole packet and nothing
// else is there.
void TestFaults::deliveryInterrupted()
{
    QFETCH(int, signo);
    const QString program = copyOfDemo(QStringLiteral("cli_") + signalName(signo));
    const QString output = m_root.filePath(QStringLiteral("saida_") + signalName(signo));
    QDir().mkpath(output);

    QProcess whole;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XRBQJ_PROGRAM_DIR"), program);
    whole.setProcessEnvironment(env);
    whole.start(QStringLiteral(XRBQJ_CLI_PROGRAM), mensal(output));
    QVERIFY(whole.waitForFinished(300000));
    QVERIFY2(whole.exitCode() <= 1, whole.readAllStandardError().constData());
    const QStringList before = entries(output);
    QVERIFY(before.size() > 20);

    const Ended e = interrupt(QStringLiteral(XRBQJ_CLI_PROGRAM), mensal(output), program, signo,
                              [](qint64, const QString &out) { return out.contains(QStringLiteral("[  1/")); });
    QVERIFY(e.signalled);
    if (signo == SIGKILL) {
        QVERIFY(e.crashed);
    } else {
        // Stopped as with the stop button.
        QVERIFY2(!e.crashed && e.code == 2, qPrintable(e.out + e.err));
        QVERIFY2(e.err.contains(QStringLiteral("Geração interrompida pelo usuário.")), qPrintable(e.err));
        QVERIFY2(!e.out.contains(QStringLiteral("Arquivos Gerados com Sucesso!")), qPrintable(e.out));
    }
    // Nothing added (no temporary file), nothing lost, every file whole.
    QCOMPARE(entries(output), before);
    for (const QString &name : before) {
        const QString path = QDir(output).filePath(name);
        if (!QFileInfo(path).isFile() || name == QLatin1String("log-mensal.csv")) // the run's log, written whole
            continue;
        try {
            xrbqj::readPacket(path);
        } catch (const xrbqj::Error &error) {
            QFAIL(qPrintable(error.message()));
        }
    }
}

void TestFaults::windowsEndOnSignal_data()
{
    QTest::addColumn<int>("signo");
    QTest::addColumn<bool>("connected"); // else waiting in the connection-error box
    for (const int signo : {SIGTERM, SIGINT}) {
        QTest::newRow(qPrintable(signalName(signo) + QStringLiteral(", message box"))) << signo << false;
        QTest::newRow(qPrintable(signalName(signo) + QStringLiteral(", main window"))) << signo << true;
    }
}

// The windows end at once, returning from main with 128 + the signal, once the
// engine has started (and set its own handlers): waiting in a message box or
// working in the main window.
void TestFaults::windowsEndOnSignal()
{
    QFETCH(int, signo);
    QFETCH(bool, connected);
    const QString name = QStringLiteral("gui_%1_%2").arg(signo).arg(connected);
    QString program;
    QString database;
    if (connected) {
        program = copyOfDemo(name);
        database = program + QStringLiteral("/dados/ARQ%1/DWAX%1.FDB").arg(kYear);
    } else {
        program = m_root.filePath(name);
        QDir().mkpath(program);
        QFile ini(program + QStringLiteral("/Dwax.ini"));
        QVERIFY(ini.open(QIODevice::WriteOnly));
        ini.write(QStringLiteral("[DWAX]\nAno=%1\nCaminho_Base_Dados=%2/nao_existe/\n").arg(kYear).arg(program).toUtf8());
    }
    const Ended e = interrupt(QStringLiteral(XRBQJ_GUI_PROGRAM), {}, program, signo, [&](qint64 pid, const QString &) {
        return connected ? processHas(pid, database) : processHas(pid, QStringLiteral("libEngine12"));
    });
    QVERIFY(e.signalled);
    QVERIFY2(!e.crashed, qPrintable(e.err));
    QCOMPARE(e.code, 128 + signo);
    if (connected) {
        // Closed properly: the file opens again.
        QProcess cli;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XRBQJ_PROGRAM_DIR"), program);
        cli.setProcessEnvironment(env);
        cli.start(QStringLiteral(XRBQJ_CLI_PROGRAM), {QStringLiteral("gerar"), QStringLiteral("--listar-consultas"),
                                                      QStringLiteral("--mensal"), QStringLiteral("01")});
        QVERIFY(cli.waitForFinished(300000));
        QVERIFY2(cli.exitCode() == 0, cli.readAllStandardError().constData());
    }
}

void TestFaults::badFilesStopTheDelivery_data()
{
    QTest::addColumn<QString>("file"); // relative to the program folder
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("message");
    const QString ini = QStringLiteral("Dwax.ini");
    QTest::newRow("Dwax.ini without its section") << ini << QByteArray("[DWAX 8]\nAno=2024\n")
                                                  << QStringLiteral("não tem a seção [DWAX].");
    QTest::newRow("Dwax.ini with an empty year") << ini << QByteArray("[DWAX]\nAno=\nCaminho_Base_Dados=/dados/\n")
                                                 << QStringLiteral("O exercício (Ano) não está informado");
    const QString param = QStringLiteral("PARAM_XRBQJ.XML");
    const QString norva = QStringLiteral("Local de Instalação do Norva Inválido!!!\nEntre em Configurações > Gerais e informe!!!");
    QTest::newRow("settings file cut short")
        << param << QByteArray("<?xml version=\"1.0\" standalone=\"yes\"?><DATAPACKET Version=\"2.0\"><METADATA><FIE") << norva;
    QTest::newRow("settings file that is no packet") << param << QByteArray("LOCAL_NORVA=/opt/norva/\n") << norva;
    QTest::newRow("settings file without the folder")
        << param << QByteArray("<?xml version=\"1.0\" standalone=\"yes\"?><DATAPACKET Version=\"2.0\"><METADATA><FIELDS>"
                               "<FIELD attrname=\"OUTRO\" fieldtype=\"string\" WIDTH=\"9\"/></FIELDS><PARAMS/></METADATA>"
                               "<ROWDATA><ROW OUTRO=\"x\"/></ROWDATA></DATAPACKET>")
        << norva;
    const QString bank = QStringLiteral("norva/XML XRB/%1/BANCO.XML").arg(kYear);
    QTest::newRow("bank list cut short")
        << bank << QByteArray("<?xml version=\"1.0\" standalone=\"yes\"?><DATAPACKET Version=\"2.0\"><METADATA><FIELDS>"
                              "<FIELD attrname=\"BCO_CODIGO\" fieldtype=\"string\" WIDTH=\"3\"/></FIELDS><PARAMS/></METADATA>"
                              "<ROWDATA><ROW BCO_CODIGO=\"00")
        << QStringLiteral("BANCO.XML");
    QTest::newRow("bank list empty") << bank << QByteArray("") << QStringLiteral("BANCO.XML");
}

// The delivery stops with the message; what it wrote before is whole and
// nothing else is in the folder.
void TestFaults::badFilesStopTheDelivery()
{
    QFETCH(QString, file);
    QFETCH(QByteArray, content);
    QFETCH(QString, message);
    static int n = 0;
    const QString program = copyOfDemo(QStringLiteral("bad_%1").arg(++n));
    QDir().mkpath(QFileInfo(QDir(program).filePath(file)).path());
    if (file.startsWith(QLatin1String("norva/"))) {
        // The demo's code lists, with the one damaged.
        const QString from = m_demo + QStringLiteral("/norva/XML XRB/%1").arg(kYear);
        for (const QString &f : QDir(from).entryList(QDir::Files))
            QFile::copy(from + QLatin1Char('/') + f, program + QStringLiteral("/norva/XML XRB/%1/").arg(kYear) + f);
        QFile param(program + QStringLiteral("/PARAM_XRBQJ.XML"));
        QVERIFY(param.open(QIODevice::WriteOnly));
        param.write("<?xml version=\"1.0\" standalone=\"yes\"?><DATAPACKET Version=\"2.0\"><METADATA><FIELDS>"
                    "<FIELD attrname=\"LOCAL_NORVA\" fieldtype=\"string\" WIDTH=\"255\"/></FIELDS><PARAMS/></METADATA>"
                    "<ROWDATA><ROW LOCAL_NORVA=\"" + program.toUtf8() + "/norva/\"/></ROWDATA></DATAPACKET>");
    }
    QFile f(QDir(program).filePath(file));
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(content);
    f.close();

    const QString output = m_root.filePath(QFileInfo(program).fileName() + QStringLiteral("_saida"));
    QDir().mkpath(output);
    QProcess cli;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XRBQJ_PROGRAM_DIR"), program);
    cli.setProcessEnvironment(env);
    cli.start(QStringLiteral(XRBQJ_CLI_PROGRAM), mensal(output));
    QVERIFY(cli.waitForFinished(300000));
    const QString err = QString::fromUtf8(cli.readAllStandardError());
    QCOMPARE(cli.exitStatus(), QProcess::NormalExit);
    QCOMPARE(cli.exitCode(), 2);
    QVERIFY2(err.contains(message), qPrintable(err));
    for (const QString &name : entries(output)) {
        const QString path = QDir(output).filePath(name);
        if (QFileInfo(path).isDir() || name == QLatin1String("log-mensal.csv")) // the run's log, written whole
            continue;
        QVERIFY2(name.endsWith(QLatin1String(".XML")), qPrintable(name));
        try {
            xrbqj::readPacket(path);
        } catch (const xrbqj::Error &error) {
            QFAIL(qPrintable(error.message()));
        }
    }
}

QTEST_GUILESS_MAIN(TestFaults)
#include "tst_faults.moc"
