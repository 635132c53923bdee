#pragma once

#include <any>
#include <functional>
#include <map>

#include "core/datapacket.h"
#include "generator/errorlog.h"
#include "generator/layout.h"
#include "generator/observer.h"
#include "generator/runstate.h"
#include "generator/sourcetable.h"

#include <QHash>
#include <QSet>

#include <atomic>

namespace xrbqj {
class Database;
}

namespace xrbqj::generator {

// The layout writer frame: what every exporter of a run shares. One Frame
// lives for one run. Nothing here is caught: a database, reader or writer
// error leaves the exporter and ends the run.
class Frame
{
public:
    Frame(Database &db, RunState &state, std::atomic<bool> &stop, ErrorLog &log,
          GeneratorObserver *observer = nullptr);

    Database &database() { return m_db; }
    RunState &state() { return m_state; }
    const RunState &state() const { return m_state; }
    ErrorLog &errorLog() { return m_log; }

    // --- the frame's operations (all but SQL do nothing once the run was stopped)
    // Announces a layout's file: a new row of the file list with the "being
    // written" image.
    void criarArq(const QString &kind, const QString &fileName);
    // Runs a source query. byEntity keeps only the rows whose EMPRESA is the
    // run's entity (an empty entity counts as "0", which keeps every row);
    // record numbers are those of the kept rows in query order.
    const SourceTable &sql(const SqlText &query, bool byEntity);
    const SourceTable &source() const { return m_source; }
    // Saves the layout table (rows, or an empty table when "Gerar Arquivos sem
    // Registros" is ticked), replacing a same-named file, and completes the
    // file-list row: count, date, size and status image.
    void fechaArq(const QString &kind, const QString &fileName, const PacketTable &table, int count);
    // Records a problem. Unless setIndicativo() was called just before, it
    // marks the layout and the run as having errors.
    void log(const QString &kind, const QString &layoutName, int recordNumber, const QString &resolver,
             const QString &message);
    void setIndicativo() { m_state.indicativo = true; }
    // Loads a NORVA reference table of the year ("banco", "ESPECIFICACAO_RECEITA");
    // it stays the current one (cdsVer) until the next load.
    const PacketTable &arqNorva(const QString &name);
    const PacketTable &cdsVer() const { return m_cdsVer; }
    // Whether the current reference table holds code in column (optionally
    // only among the rows whose filterColumn holds filterValue). An integer
    // column matches by value ("001" finds 1). The lookup is indexed once per
    // table, column and filter in a run, so a check per row costs no scan.
    bool norvaHas(const QString &column, const QString &code, const QString &filterColumn = {},
                  const QString &filterValue = {});

    // The law table, read once per run.
    bool lawExists(int number);
    bool lawExists(int number, int entity);

    // A value computed once per run and kept for every later row and layout
    // that asks for the same key: what a layout would otherwise query row by
    // row (a chart of accounts, balances by account).
    template <class T>
    const T &runMemo(const QString &key, const std::function<T()> &load)
    {
        auto it = m_memo.find(key);
        if (it == m_memo.end())
            it = m_memo.emplace(key, std::make_any<T>(load())).first;
        return std::any_cast<const T &>(it->second);
    }

    bool stopRequested() const { return m_stop.load(std::memory_order_relaxed); }
    // After each source row: advances the row bar.
    void rowDone();

    // Progress bars.
    void setBar(Bar bar, int position, int total);
    void advanceBar(Bar bar);
    int barPosition(Bar bar) const { return m_position[int(bar)]; }
    int barTotal(Bar bar) const { return m_total[int(bar)]; }

    // The generic exporter: everything a declared layout needs.
    void runLayout(const LayoutSpec &spec);
    // An exporter this version does not have yet: a file-list row with the
    // error image and one log row, so the run never reports success.
    void runMissing(const QString &exporter);

    // The file announced and not yet finished, if any (marked as failed when an
    // error ends the run).
    QString fileInHand() const { return m_inHand; }
    const QList<FileResult> &files() const { return m_files; }

private:
    // The rows of a declared query; false when the run was stopped.
    bool writeRows(const LayoutSpec &spec, PacketTable &table);
    void finishFile(const QString &fileName, int count, const QString &path, FileImage image);
    void loadLaws();

    Database &m_db;
    RunState &m_state;
    std::atomic<bool> &m_stop;
    ErrorLog &m_log;
    GeneratorObserver *m_observer;

    SourceTable m_source;
    PacketTable m_cdsVer;
    QString m_cdsVerName;
    struct ReferenceIndex
    {
        QSet<QString> texts;
        QSet<qlonglong> numbers; // integer columns only
        bool integerColumn = false;
    };
    QHash<QString, ReferenceIndex> m_referenceIndex;
    QHash<QString, PacketTable> m_norva;
    bool m_lawsLoaded = false;
    QSet<qint64> m_lawNumbers;
    QSet<qint64> m_lawKeys;
    std::map<QString, std::any> m_memo;
    QString m_inHand;
    QList<FileResult> m_files;
    int m_position[3] = {0, 0, 0};
    int m_total[3] = {0, 0, 0};
};

// "x,xxx KB": a file size in kilobytes with three decimals, Brazilian format.
QString sizeText(qint64 bytes);

inline const QString kLayoutMissingMessage = QStringLiteral("Layout não implementado nesta versão");

} // namespace xrbqj::generator
