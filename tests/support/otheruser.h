#pragma once

#include "core/database.h"

#include <QString>
#include <QVariantList>

#include <atomic>
#include <memory>
#include <thread>

namespace xrbqj::test {

// A second user of the same database, on a thread and a connection of its
// own: it changes rows inside a transaction it keeps open, so this user's next
// write of those rows waits for its lock, and it commits (or rolls back) as
// soon as it sees that write waiting. This user's write then meets Firebird's
// real update conflict.
//
//   OtherUser other(db);
//   other.change("UPDATE XRBQJ_LEI SET ESFERA = ? WHERE LEI_NUMERO = ?", {...});
//   other.commitWhenBlocked();   // returns at once
//   ... this user saves the same row (and gets the conflict) ...
//   other.wait();
class OtherUser
{
public:
    explicit OtherUser(const Database &db);
    ~OtherUser();

    // Runs the statements in the other user's open transaction; throws DbError.
    void change(const QString &sql, const QVariantList &values = {});
    // Ends the other user's transaction once a statement of another
    // connection waits (at most 60 s, then it ends it anyway).
    void commitWhenBlocked() { endWhenBlocked(true); }
    void rollbackWhenBlocked() { endWhenBlocked(false); }
    // Waits for the thread; true when it saw the wait before ending.
    bool wait();

private:
    void endWhenBlocked(bool commit);
    void run(const std::function<void()> &work); // on the other user's thread, waits

    struct Worker;
    std::unique_ptr<Worker> m_worker;
};

} // namespace xrbqj::test
