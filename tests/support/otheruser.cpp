/*
 * Gives tests a second database user whose connection lives on a thread of its own. The
 * constructor starts the thread, which creates two Database objects and then runs queued jobs one
 * at a time, in order. run() queues a job and blocks until it ends, rethrowing whatever it threw.
 * change() leaves a statement in an open transaction, and endWhenBlocked() queues, without
 * waiting, a job that watches for another connection blocked on that transaction and then ends it;
 * wait() returns once that job is done.
 */
#include "otheruser.h"

#include "core/errors.h"

#include <QSqlQuery>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>

namespace xrbqj::test {

// One thread owns the other user's connection (a Qt SQL connection belongs to
// the thread that opened it); work is handed to it through a queue.
struct OtherUser::Worker
{
    std::mutex mutex;
    std::condition_variable cv;
    std::deque<std::function<void()>> jobs;
    bool quit = false;
    std::atomic<bool> sawWait{false};
    std::unique_ptr<Database> db;
    std::unique_ptr<Database> monitor; // sees the waits: one snapshot per query
    std::thread thread;
};

OtherUser::OtherUser(const Database &db)
    : m_worker(std::make_unique<Worker>())
{
    // A process-wide count, so each instance's two Database objects get names unlike any other
    // instance's.
    static std::atomic<int> counter{0};
    const QString name = QStringLiteral("otheruser_%1").arg(++counter);
    const DbTarget target = db.target();
    Worker *w = m_worker.get();
    w->thread = std::thread([w, name, target] {
        w->db = std::make_unique<Database>(name);
        w->monitor = std::make_unique<Database>(name + QStringLiteral("_monitor"));
        while (true) {
            std::function<void()> job;
            {
                std::unique_lock lock(w->mutex);
                w->cv.wait(lock, [w] { return w->quit || !w->jobs.empty(); });
                // With quit set the queue is still drained; the loop ends only when no job is
                // left.
                if (w->jobs.empty())
                    break;
                job = std::move(w->jobs.front());
                w->jobs.pop_front();
            }
            job();
        }
        // Destroyed on the same thread that created them.
        w->monitor.reset();
        w->db.reset();
    });
    // Blocks until both connections are made; a connect failure is rethrown from the constructor.
    run([w, target] {
        w->db->connect(target);
        w->monitor->connect(target);
    });
}

OtherUser::~OtherUser()
{
    {
        std::lock_guard lock(m_worker->mutex);
        m_worker->quit = true;
    }
    m_worker->cv.notify_all();
    m_worker->thread.join();
}

void OtherUser::run(const std::function<void()> &work)
{
    // The job captures these locals by reference, which holds only because run does not return
    // until the job has set finished.
    std::mutex done;
    std::condition_variable cv;
    bool finished = false;
    std::exception_ptr failure;
    {
        std::lock_guard lock(m_worker->mutex);
        m_worker->jobs.push_back([&] {
            try {
                work();
            } catch (...) {
                failure = std::current_exception();
            }
            // finished is set under done, so the waiting caller cannot miss the wake-up.
            std::lock_guard l(done);
            finished = true;
            cv.notify_all();
        });
    }
    m_worker->cv.notify_all();
    std::unique_lock l(done);
    cv.wait(l, [&] { return finished; });
    if (failure)
        std::rethrow_exception(failure);
}

void OtherUser::change(const QString &sql, const QVariantList &values)
{
    Worker *w = m_worker.get();
    run([w, sql, values] {
        w->db->beginTransaction();
        w->db->execute(sql, values);
    });
}

void OtherUser::endWhenBlocked(bool commit)
{
    Worker *w = m_worker.get();
    std::lock_guard lock(w->mutex);
    // Queued without waiting, so the caller can go on to run the statement that blocks on this
    // transaction.
    w->jobs.push_back([w, commit] {
        // A statement of another attachment that has run for a while without
        // finishing is waiting for our lock (nothing else runs in the tests).
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        // Polls every 20 ms for up to 60 seconds; past the deadline the transaction is ended
        // anyway and sawWait stays false.
        while (std::chrono::steady_clock::now() < deadline) {
            const int waiting = w->monitor->scalar(QStringLiteral(
                "SELECT COUNT(*) FROM MON$STATEMENTS WHERE MON$STATE = 1 "
                "AND MON$ATTACHMENT_ID <> CURRENT_CONNECTION "
                "AND (MON$SQL_TEXT CONTAINING 'UPDATE' OR MON$SQL_TEXT CONTAINING 'DELETE')")).toInt();
            if (waiting > 0) {
                w->sawWait = true;
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        if (commit)
            w->db->commit();
        else
            w->db->rollback();
    });
    w->cv.notify_all();
}

bool OtherUser::wait()
{
    // The empty job runs after any queued end job, so sawWait is read only once that job has
    // finished.
    run([] {});
    return m_worker->sawWait;
}

} // namespace xrbqj::test
