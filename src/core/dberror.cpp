/*
 * Turns a database error text into user messages in Portuguese. TrataErroBanco upper-cases the
 * letters a to z of the text and tests it against several fragments: lock conflicts, a check name,
 * foreign and primary key names, unique index, missing value, unknown column and a
 * blocked-database text. Each match adds its own message, so one error can yield several, and a
 * generic one is added only when nothing matched. For the blocked-database case it calls the
 * supplied reader; readDatabaseLock is such a reader and reads the lock columns of CADCLI over a
 * separate connection.
 */
#include "core/dberror.h"

#include "core/database.h"
#include "core/dwaxini.h"

#include <QSqlQuery>

#include <atomic>

namespace xrbqj {

namespace {

DbErrorMessage erro(const QString &text)
{
    return {QStringLiteral("Erro"), text, DbErrorMessage::Icon::Error};
}

QString generic(const QString &message)
{
    return QStringLiteral("Ocorreram Problemas...\n") + message;
}

} // namespace

// Upper-cases first, so the fragments match whatever case the driver's text uses.
bool isLockConflict(const QString &databaseText)
{
    const QString upper = upperAsciiLetters(databaseText);
    return upper.contains(QLatin1String("DEADLOCK")) || upper.contains(QLatin1String("UPDATE CONFLICTS WITH CONCURRENT UPDATE"))
        || upper.contains(QLatin1String("LOCK CONFLICT ON NO WAIT TRANSACTION"))
        || upper.contains(QLatin1String("LOCK TIME-OUT ON WAIT TRANSACTION"));
}

bool isConnectionLost(const QString &databaseText)
{
    const QString upper = upperAsciiLetters(databaseText);
    // Returns on the first fragment found; the short "IS SHUTDOWN" matches any text containing
    // those words.
    for (const char *fragment : {"ERROR READING DATA FROM THE CONNECTION", "ERROR WRITING DATA TO THE CONNECTION",
                                 "CONNECTION LOST TO DATABASE", "CONNECTION SHUTDOWN", "UNABLE TO COMPLETE NETWORK REQUEST",
                                 "CONNECTION REJECTED BY REMOTE INTERFACE", "DATABASE SHUTDOWN", "IS SHUTDOWN"})
        if (upper.contains(QLatin1String(fragment)))
            return true;
    return false;
}

// Unlike a full Unicode upper-casing, each QChar maps to exactly one QChar, so positions in the
// result are valid in the original text. TrataErroBanco relies on this when it passes positions
// found in its upper-case copy to ExtraiNomeRestricao with the original message.
QString upperAsciiLetters(const QString &text)
{
    QString out = text;
    for (QChar &c : out) {
        const char16_t u = c.unicode();
        if (u >= u'a' && u <= u'z')
            c = QChar(char16_t(u - (u'a' - u'A')));
    }
    return out;
}

// Cuts from position up to and including the next double quote, or to the end if there is none.
// For example, in `constraint "FK_A" on` with position at F, the result is a newline followed by
// FK_A and its closing quote. An out-of-range position yields only the newline.
QString ExtraiNomeRestricao(const QString &message, int position)
{
    if (position < 0 || position > message.size())
        return QStringLiteral("\n");
    const int quote = message.indexOf(QLatin1Char('"'), position);
    const QString cut = quote < 0 ? message.mid(position) : message.mid(position, quote - position + 1);
    return QLatin1Char('\n') + cut;
}

DatabaseLock readDatabaseLock()
{
    // Gives each call its own connection name, e.g. XRBQJ_LOCKCHECK_1 and then XRBQJ_LOCKCHECK_2;
    // the atomic increment keeps the names distinct across threads.
    static std::atomic<int> counter{0};
    Database session(QStringLiteral("XRBQJ_LOCKCHECK_%1").arg(++counter));
    session.connect(DwaxIni());
    DatabaseLock lock;
    {
        QSqlQuery q = session.query(QStringLiteral("SELECT BLOQBANCO, BLOQNOME, BLOQMSG FROM CADCLI"));
        // Only the first row is read; with no row every field stays empty, so bloqBanco is not
        // "S".
        if (q.next()) {
            lock.bloqBanco = q.value(0).toString();
            lock.bloqNome = q.value(1).toString();
            lock.bloqMsg = q.value(2).toString();
        }
    }
    session.disconnect();
    return lock;
}

// readLock may be empty, in which case an empty DatabaseLock is used and the raw message is shown.
DbErrorReport TrataErroBanco(const QString &message, const DatabaseLockReader &readLock)
{
    DbErrorReport report;
    const QString upper = upperAsciiLetters(message);
    bool matched = false;

    // Passes the original text, since isLockConflict does its own upper-casing.
    if (isLockConflict(message)) {
        // Another user's change of the same row: the operation is cancelled and
        // may simply be tried again; the program goes on.
        matched = true;
        report.messages << DbErrorMessage{
            QStringLiteral("Atenção"),
            QStringLiteral("Atenção!!! \n\nO registro está sendo alterado por outro usuário neste momento "
                           "(conflito de atualização).\nA Operação será cancelada e nada foi gravado.\n\n"
                           "Tente novamente em alguns instantes.\n\nDescrição do problema: \n") + message,
            DbErrorMessage::Icon::Warning};
    }
    // The position found in the upper-case copy is used on the original message, which has the
    // same length.
    if (const int at = upper.indexOf(QLatin1String("VALOR_MENOR_ANULADO")); at >= 0) {
        matched = true;
        report.messages << erro(QStringLiteral("Atenção!!! \n\nErro de checagem! Com essa alteração o valor poderá ficar "
                                               "negativo devido já existir uma anulação! \nA Operação será cancelada."
                                               "\n\n Checagem:") + ExtraiNomeRestricao(message, at));
    }
    if (const int at = upper.indexOf(QLatin1String("FK_")); at >= 0) {
        matched = true;
        report.messages << erro(QStringLiteral("Atenção!!! \n\nExistem Registros que dependem do Registro que você está "
                                               "tentando alterar ou excluir...\nA Operação será cancelada.\n\n Erro de "
                                               "chave estrangeira:") + ExtraiNomeRestricao(message, at));
    }
    if (upper.contains(QLatin1String("UNIQUE INDEX")) || upper.contains(QLatin1String("PK_"))) {
        matched = true;
        // Appends the upper-case copy of the text, not the original message.
        report.messages << erro(QStringLiteral("Atenção!!! \n\nViolação de Chave Primária! Registro já Existe...\n\n"
                                               "A Operação será cancelada.\n") + upper);
    }
    if (upper.contains(QLatin1String("MUST HAVE A VALUE"))) {
        matched = true;
        report.messages << erro(QStringLiteral("Atenção!!! \n\nCampo de Preencimento Obrigatório!!!\n\nFavor Informar um Valor"));
    }
    if (upper.contains(QLatin1String("COLUMN UNKNOWN"))) {
        matched = true;
        report.messages << erro(QStringLiteral("Atenção!!! \n\nCampo não encontrado na Tabela do Banco de Dados...\n"
                                               "Efetuar Atualização do TABDEF...\n\nPode ser Necessário Atualizar o Banco "
                                               "do Exercicio Anterior\n\nErro Campo Não Encontrado:") + upper);
    }
    // Only a to z were upper-cased: the accented letters of these texts stay in lower case.
    if (upper.contains(QStringLiteral("OPERAçãO NãO PERMITIDA, BANCO DE DADOS BLOQUEADO!"))
        || upper.contains(QStringLiteral("FALHA CATASTRóFICA"))) {
        matched = true;
        // Exceptions from the reader, such as a failed connection, fall back to the generic
        // message.
        try {
            const DatabaseLock lock = readLock ? readLock() : DatabaseLock{};
            if (lock.bloqBanco == QLatin1String("S")) {
                report.messages << erro(QStringLiteral("Atenção!!! \n\nOperação não permitida, banco de dados bloqueado "
                                                       "para manutenção!\n\nA Operação será cancelada.\n\nUsuário "
                                                       "responsável pelo bloqueio: ")
                                        + lock.bloqNome + QStringLiteral("\nMensagem do usuário: ") + lock.bloqMsg
                                        + QStringLiteral("\n\nErro:") + message);
            } else {
                report.messages << erro(message);
            }
        } catch (...) {
            report.messages << erro(generic(message));
        }
    }
    // A message matched by any branch above suppresses the generic fallback.
    if (!matched)
        report.messages << erro(generic(message));
    return report;
}

} // namespace xrbqj
