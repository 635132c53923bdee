#pragma once

#include <QList>
#include <QString>

#include <functional>

namespace xrbqj {

// One message box the shell shows for a database error.
struct DbErrorMessage
{
    enum class Icon { Warning, Error, Information };
    QString caption;
    QString text; // line breaks as "\n"
    Icon icon = Icon::Error;

    bool operator==(const DbErrorMessage &) const = default;
};

// Everything TrataErroBanco decided: the boxes, in order. No database error
// ends the program: the operation in hand is cancelled and the user goes on.
struct DbErrorReport
{
    QList<DbErrorMessage> messages;
};

// The maintenance lock the accounting system keeps in its client row.
struct DatabaseLock
{
    QString bloqBanco; // "S" while the database is locked
    QString bloqNome;  // who locked it
    QString bloqMsg;   // their message
};

// Reads the lock; throws (any exception) when it cannot.
using DatabaseLockReader = std::function<DatabaseLock()>;

// Reads CADCLI.BLOQBANCO/BLOQNOME/BLOQMSG over a second, temporary connection
// to the database named by Dwax.ini (the main session may be the one in
// trouble). No client row reads as "not locked". Throws DbError.
DatabaseLock readDatabaseLock();

// Firebird's texts for a row another user changes or holds locked at the same
// time: an update conflict, a lock conflict or time-out, a deadlock (all of
// them say "deadlock"). The change can simply be tried again.
bool isLockConflict(const QString &databaseText);

// Firebird's texts for a connection that is gone: the server stopped, the
// network failed, the database was shut down.
bool isConnectionLost(const QString &databaseText);

// Upper-cases the letters a to z only: accented letters stay as they are, as
// the fragments below expect.
QString upperAsciiLetters(const QString &text);

// The constraint name cut from a database message: from `position` up to and
// including the next double quote (or to the end), after a line feed.
QString ExtraiNomeRestricao(const QString &message, int position);

// Translates a database error text into the Portuguese messages the user sees.
// Each fragment is looked for in the text upper-cased by upperAsciiLetters; the
// checks run one after another, so one text can give several boxes. The lock
// texts trigger the lock check through readLock. A conflict with another
// user's change is a warning: the operation was cancelled, nothing more.
DbErrorReport TrataErroBanco(const QString &message, const DatabaseLockReader &readLock = readDatabaseLock);

} // namespace xrbqj
