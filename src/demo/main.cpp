// xrbqj-demo --destino DIR [--escala N] [--ano AAAA] [--ddl PASTA] [--substituir]
//
// Creates a demo municipality in DIR: Dwax.ini and PARAM_XRBQJ.XML (DIR is the
// program folder; the user's program folder ~/.config/xrbqj makes a demo the
// installed programs find by themselves), NORVA's code lists under DIR/norva/, and the embedded
// database DIR/dados/ARQ<ano>/DWAX<ano>.FDB built from db/ddl and filled by
// the registered seeders.

#include "core/database.h"
#include "core/dwaxini.h"
#include "core/errors.h"
#include "core/norvaref.h"
#include "core/paramxrbqj.h"
#include "core/schema.h"
#include "core/stopsignals.h"
#include "demo/seeder.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

#include <ctime>

using namespace xrbqj;

namespace {

QTextStream &out()
{
    static QTextStream s(stdout);
    return s;
}

QTextStream &err()
{
    static QTextStream s(stderr);
    return s;
}

// The DDL folder: given, installed with the program (share/xrbqj/ddl), or
// the source tree's for a program run from its build folder.
QString findDdl(const QString &given)
{
    QStringList candidates;
    if (!given.isEmpty())
        candidates << given;
    const QString exe = QCoreApplication::applicationDirPath();
    candidates << exe + QStringLiteral("/ddl") << exe + QStringLiteral("/" XRBQJ_DATA_FROM_BIN "/ddl")
               << QStringLiteral(XRBQJ_SOURCE_DIR "/db/ddl");
    for (const QString &c : candidates)
        if (!ddlFiles(c).isEmpty())
            return QDir(c).absolutePath();
    return {};
}

void writeDwaxIni(const QString &folder, int year, const QString &dataFolder)
{
    QFile f(QDir(folder).filePath(QStringLiteral("Dwax.ini")));
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw Error(QStringLiteral("Não foi possível gravar %1").arg(f.fileName()));
    QTextStream s(&f);
    s << "[DWAX]\r\n"
      << "Ano=" << year << "\r\n"
      << "Caminho_Base_Dados=" << QDir::toNativeSeparators(dataFolder) << QDir::separator() << "\r\n"
      << "Servidor=\r\n";
}

int run()
{
    QCommandLineParser p;
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")}, QStringLiteral("Mostra estas opções."));
    const QCommandLineOption destino(QStringLiteral("destino"), QStringLiteral("Pasta do município de demonstração."), QStringLiteral("PASTA"));
    const QCommandLineOption escala(QStringLiteral("escala"), QStringLiteral("Multiplica o volume dos movimentos (padrão 1)."), QStringLiteral("N"), QStringLiteral("1"));
    const QCommandLineOption ano(QStringLiteral("ano"), QStringLiteral("Exercício (padrão 2024)."), QStringLiteral("AAAA"), QStringLiteral("2024"));
    const QCommandLineOption ddl(QStringLiteral("ddl"), QStringLiteral("Pasta dos scripts db/ddl."), QStringLiteral("PASTA"));
    const QCommandLineOption substituir(QStringLiteral("substituir"), QStringLiteral("Substitui uma base de demonstração já existente."));
    p.addOptions({help, destino, escala, ano, ddl, substituir});
    if (!p.parse(QCoreApplication::arguments()) || p.isSet(help) || !p.isSet(destino)) {
        QTextStream &s = p.isSet(help) ? out() : err();
        if (!p.unknownOptionNames().isEmpty())
            s << "Opção desconhecida: " << p.unknownOptionNames().first() << "\n";
        s << "Uso: xrbqj-demo --destino PASTA [--escala N] [--ano AAAA] [--ddl PASTA] [--substituir]\n"
             "Cria um município de demonstração: Dwax.ini, PARAM_XRBQJ.XML, as tabelas do Norva e a base\n"
             "Firebird embarcada com dados sintéticos (prefeitura e câmara).\n"
             "A pasta de destino é a pasta do programa da demonstração: com --destino ~/.config/xrbqj\n"
             "o xrbqj e o xrbqj-cli instalados a encontram sem --pasta-programa.\n";
        s.flush();
        return p.isSet(help) ? 0 : 2;
    }
    bool ok = false;
    const int scale = p.value(escala).toInt(&ok);
    if (!ok || scale < 1) {
        err() << "Escala inválida: " << p.value(escala) << Qt::endl;
        return 2;
    }
    const int year = p.value(ano).toInt(&ok);
    if (!ok || year < 1900 || year > 2999) {
        err() << "Ano inválido: " << p.value(ano) << Qt::endl;
        return 2;
    }
    const QString ddlDir = findDdl(p.value(ddl));
    if (ddlDir.isEmpty()) {
        err() << "Pasta db/ddl não encontrada (use --ddl)." << Qt::endl;
        return 2;
    }

    const QString folder = QFileInfo(p.value(destino)).absoluteFilePath();
    const QString dataFolder = QDir(folder).filePath(QStringLiteral("dados"));
    const QString yearFolder = QDir(dataFolder).filePath(QStringLiteral("ARQ%1").arg(year));
    const QString dbPath = QDir(yearFolder).filePath(QStringLiteral("DWAX%1.FDB").arg(year));
    const QString norva = QDir(folder).filePath(QStringLiteral("norva")) + QDir::separator();
    if (QFile::exists(dbPath) && !p.isSet(substituir)) {
        err() << "A base de demonstração já existe: " << QDir::toNativeSeparators(dbPath)
              << "\nUse --substituir para criá-la de novo." << Qt::endl;
        return 2;
    }
    if (!QDir().mkpath(yearFolder)) {
        err() << "Não foi possível criar " << QDir::toNativeSeparators(yearFolder) << Qt::endl;
        return 2;
    }

    QElapsedTimer timer;
    timer.start();
    // The demo folder is the program folder of the commands that use it.
    setProgramFolder(folder);
    writeDwaxIni(folder, year, dataFolder);
    // Kept relative to the program folder, so a copy of the demo folder finds
    // its own NORVA lists.
    writeLocalNorva(QStringLiteral("norva") + QDir::separator());
    const QString norvaYear = norvaYearFolder(norva, QString::number(year));
    QDir().mkpath(norvaYear);

    // Each step prints its time and the processor time it took (on a busy
    // machine the first waits for the others), so a step whose cost grows
    // faster than the scale shows at once.
    QElapsedTimer step;
    std::clock_t cpu = 0;
    auto done = [&step, &cpu] {
        const std::clock_t now = std::clock();
        out() << " " << QString::number(step.restart() / 1000.0, 'f', 1) << " s (processador "
              << QString::number(double(now - cpu) / CLOCKS_PER_SEC, 'f', 1) << " s)" << Qt::endl;
        cpu = now;
    };
    // The database is built under a working name and takes its own name only
    // when complete: a run stopped (SIGTERM, Ctrl-C), failed or killed never
    // leaves a half-filled database where the module looks for one, and an
    // existing one is replaced only by a whole new one.
    const QString workPath = dbPath + QStringLiteral(".criando");
    QFile::remove(workPath); // left by a run that was killed
    const DbCredentials credentials = DbCredentials::fromSettings();
    createDatabaseFile(QString(), workPath, credentials.user, credentials.password);
    try {
        Database db(QStringLiteral("xrbqj-demo"));
        db.connect(DbTarget{QString(), workPath}, credentials);
        out() << "Criando as tabelas (" << QDir::toNativeSeparators(ddlDir) << ")..." << Qt::flush;
        step.start();
        cpu = std::clock();
        // A file at a time: a stop asked for meanwhile comes after the file.
        for (const QString &file : ddlFiles(ddlDir)) {
            if (StopSignals::received())
                break;
            runSqlFiles(db, {file});
        }
        done();

        // A transaction per seeder: the engine's cache never holds the
        // whole demo's changes at once.
        demo::SeedContext context(db, year, scale, norvaYear);
        for (const demo::Seeder &s : demo::seeders()) {
            if (StopSignals::received())
                break;
            out() << "Gerando " << s.name << "..." << Qt::flush;
            db.beginTransaction();
            s.run(context);
            db.commit();
            done();
        }
    } catch (const Error &) {
        // A demo half made is no demo: the file goes, the message stays.
        QFile::remove(workPath);
        throw;
    }
    if (StopSignals::received()) {
        QFile::remove(workPath);
        err() << "Criação interrompida: nenhuma base de demonstração nova foi gravada." << Qt::endl;
        return StopSignals::exitStatus();
    }
    if (QFile::exists(dbPath) && !QFile::remove(dbPath)) {
        QFile::remove(workPath);
        err() << "Não foi possível excluir " << QDir::toNativeSeparators(dbPath) << Qt::endl;
        return 2;
    }
    if (!QFile::rename(workPath, dbPath)) {
        err() << "Não foi possível gravar " << QDir::toNativeSeparators(dbPath) << Qt::endl;
        return 2;
    }
    out() << "Município de demonstração criado em " << QDir::toNativeSeparators(folder) << " (escala " << scale
          << ", exercício " << year << ", " << timer.elapsed() / 1000.0 << " s)\n"
          << "  Base de dados: " << QDir::toNativeSeparators(dbPath) << "\n"
          << "  Norva:         " << QDir::toNativeSeparators(norva) << Qt::endl;
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    // Before anything starts a thread: SIGTERM and SIGINT come only to us.
    StopSignals::takeOver();
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("xrbqj-demo"));
    // SIGTERM and Ctrl-C stop the creation between two steps (see run()).
    StopSignals::install();
    int status = 1;
    try {
        status = run();
    } catch (const Error &e) {
        err() << "Erro: " << e.message() << Qt::endl;
    }
    Database::shutdownEngine();
    return status;
}
