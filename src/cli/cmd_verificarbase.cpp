// xrbqj-cli verificar-base: before a municipality's first delivery, whether
// its accounting database has every column the module reads or writes, and
// what would not work until it has.

#include "cli/clicommand.h"
#include "core/accountingschema.h"
#include "core/database.h"
#include "core/errors.h"

#include <QCommandLineParser>
#include <QFileInfo>

using namespace xrbqj;

namespace {

// Builds this command's own help text from the option table instead of Qt's, and adds the meaning
// of the three exit statuses.
QString helpText(const QList<QCommandLineOption> &options)
{
    QString text = QStringLiteral("Uso: xrbqj-cli verificar-base [opções]\n"
                                  "Confere se a base de dados do sistema contábil tem todas as colunas que o módulo usa\n"
                                  "e diz, por arquivo, anexo e janela, o que não funcionará enquanto faltar alguma.\n\n"
                                  "Opções:\n");
    text += cli::optionsTable(options);
    text += QStringLiteral("\nSaída: 0 nada falta, 1 faltam colunas, 2 não foi possível conectar ou ler a base.\n");
    return text;
}

// Exit status 0 when no column is missing, 1 when some are, and 2 for bad arguments, a failed
// connection or an error while reading the base.
int runVerificarBase(const QStringList &arguments)
{
    QCommandLineParser p;
    // Declared as an ordinary option instead of addHelpOption, so --help prints helpText below.
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")}, QStringLiteral("Mostra estas opções."));
    const QCommandLineOption pastaPrograma(
        QStringLiteral("pasta-programa"),
        QStringLiteral("Pasta do programa (Dwax.ini); padrão: XRBQJ_PROGRAM_DIR ou a pasta do executável."), QStringLiteral("PASTA"));
    p.addOptions({help, pastaPrograma});
    if (!p.parse(arguments)) {
        cli::err() << p.errorText() << "\nUse \"xrbqj-cli verificar-base --help\" para as opções." << Qt::endl;
        return 2;
    }
    if (p.isSet(help)) {
        cli::out() << helpText({help, pastaPrograma});
        cli::out().flush();
        return 0;
    }
    if (!p.positionalArguments().isEmpty()) {
        cli::err() << "Argumento inesperado: " << p.positionalArguments().first() << Qt::endl;
        return 2;
    }
    // Stored as an absolute path in XRBQJ_PROGRAM_DIR before connecting, which overrides any value
    // the variable already had for this process.
    if (p.isSet(pastaPrograma))
        qputenv("XRBQJ_PROGRAM_DIR", QFileInfo(p.value(pastaPrograma)).absoluteFilePath().toLocal8Bit());

    Database db(QStringLiteral("xrbqj-cli"));
    // A failed connection ends with 2 before any column is checked.
    if (!cli::connectAsDelivery(db))
        return 2;
    try {
        const AccountingSchemaCheck check = checkAccountingSchema(db);
        cli::out() << accountingSchemaReport(check);
        cli::out().flush();
        // complete() decides between 0 and 1; the report is written in either case.
        return check.complete() ? 0 : 1;
    } catch (const Error &e) {
        cli::err() << "Erro ao ler a base de dados: " << e.message() << Qt::endl;
        return 2;
    }
}

const cli::CommandRegistrar registrar(QStringLiteral("verificar-base"),
                                      QStringLiteral("Confere se a base do sistema contábil tem as colunas que o módulo usa"),
                                      runVerificarBase);

} // namespace
