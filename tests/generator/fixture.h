#pragma once

#include "generator/generator.h"
#include "generator/layout.h"
#include "testdb.h"

#include <QTemporaryDir>

namespace xrbqj::test {

// A database with the year and the two entities, a program folder whose
// PARAM_XRBQJ.XML points at a NORVA folder of that year, and an empty output
// folder: every precondition of a run passes unless a test breaks one.
class RunFixture
{
public:
    static constexpr int kYear = 2012;

    RunFixture();
    Database &db() { return m_db->database(); }
    TestDatabase &testDb() { return *m_db; }
    ProgramFolder &program() { return m_program; }
    QString output() const { return m_output.path(); }
    QString outputFile(const QString &folder, const QString &file) const;
    QString norvaFolder() const { return m_norva; }

    generator::Options options() const; // entity 1, output folder, sequence 1, no kind

private:
    std::unique_ptr<TestDatabase> m_db;
    ProgramFolder m_program;
    QTemporaryDir m_output;
    QString m_norva;
};

// Records what a run reports.
class Recorder : public generator::GeneratorObserver
{
public:
    QStringList started;
    QList<generator::FileResult> finished;
    QStringList failed;
    QList<generator::LogRow> log;
    int geralTotal = -1;
    bool writing = false;
    bool sequenceWasReset = false;

    void fileStarted(const QString &, const QString &fileName) override { started << fileName; }
    void fileFinished(const generator::FileResult &r) override { finished << r; }
    void fileFailed(const QString &fileName) override { failed << fileName; }
    void logAppended(const generator::LogRow &row) override { log << row; }
    void writingStarted() override { writing = true; }
    void sequenceReset() override { sequenceWasReset = true; }
    void progress(generator::Bar bar, int, int total) override
    {
        if (bar == generator::Bar::Geral)
            geralTotal = total;
    }
};

// A small layout over a VALUES-like query on the test database.
generator::LayoutSpec testLayout(const QString &exporter, const QString &sql, bool byEntity = false);

} // namespace xrbqj::test
