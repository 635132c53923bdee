#pragma once

#include "core/datapacket.h"
#include "generator/errorlog.h"
#include "generator/observer.h"
#include "generator/runstate.h"
#include "testdb.h"

#include <QTemporaryDir>

namespace xrbqj::test {

// One exporter run against the fixture municipality: the file it wrote (read
// back from disk), the log rows and the file-list row.
struct LayoutRun
{
    bool written = false;
    PacketTable table;
    QList<generator::LogRow> log;
    generator::FileResult file;
    bool errorGeral = false;

    // Rows as "value|value|..." in field order; "∅" marks a field without value.
    QStringList rows() const;
    // The log's messages, each as "record: message".
    QStringList messages() const;
};

// The fixture database (fixture_2012.sql and its siblings), NORVA's code lists
// of 2012 and an output folder.
class LayoutHarness
{
public:
    static constexpr int kYear = 2012;

    LayoutHarness();
    TestDatabase &testDb() { return *m_db; }
    Database &db() { return m_db->database(); }
    QString norvaFolder() const { return m_norva; }
    QString output() const { return m_output.path(); }

    // The run state a delivery sets, through the run's own set-up: kind,
    // month ("01".."12" for Mensal), entity ("0" = every entity) and, for
    // Tempestivos, the reference date; the year is the fixture's CADCLI.MEXER.
    generator::RunState state(generator::Kind kind, const QString &mes = QString(), const QString &entidade = QStringLiteral("1"),
                              const QDate &tempestivos = QDate());
    // Runs one registered exporter; files without rows are written too
    // unless semRegistros is false.
    LayoutRun run(const QString &exporter, generator::RunState state, bool semRegistros = true);
    LayoutRun run(const QString &exporter, generator::Kind kind, const QString &mes = QString(),
                  const QString &entidade = QStringLiteral("1"), const QDate &tempestivos = QDate());

    // Puts an (empty) file in a kind's output folder.
    void touch(generator::Kind kind, const QString &fileName);

private:
    std::unique_ptr<TestDatabase> m_db;
    QTemporaryDir m_dir;
    QTemporaryDir m_output;
    QString m_norva;
};

generator::Kind kindFromCode(const QString &code); // "C", "O", "M", "T"

// How LayoutRun shows a null value of the file.
inline const QString N = QStringLiteral("∅");

// A row as the tests write it: the values joined by "|".
inline QString row(const QStringList &values)
{
    return values.join(QLatin1Char('|'));
}

inline QStringList sorted(QStringList list)
{
    list.sort();
    return list;
}

} // namespace xrbqj::test
