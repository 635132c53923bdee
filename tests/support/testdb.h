#pragma once

#include "core/database.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariantList>

#include <memory>

namespace xrbqj::test {

// A fresh embedded Firebird database built from db/ddl, one per test. The DDL
// runs once per test process into a template file; each test gets a copy.
class TestDatabase
{
public:
    static std::unique_ptr<TestDatabase> create();
    ~TestDatabase();

    Database &database() { return *m_db; }
    QString path() const { return m_path; }
    QString folder() const { return m_dir.path(); }

    // Fixture helpers: run statements with bound values or a whole script.
    void exec(const QString &sql, const QVariantList &values = {});
    void execScript(const QString &script);

    // Closes the session (e.g. before another process opens the file).
    void close();
    void reopen();

    // The template file every copy starts from (built on first use).
    static QString templatePath();

private:
    TestDatabase();
    QTemporaryDir m_dir;
    QString m_path;
    std::unique_ptr<Database> m_db;
};

// A temporary program folder (Dwax.ini, PARAM_XRBQJ.XML, ...) that the code
// under test sees through XRBQJ_PROGRAM_DIR while this object lives.
class ProgramFolder
{
public:
    ProgramFolder();
    ~ProgramFolder();
    QString path() const { return m_dir.path(); }
    QString filePath(const QString &name) const;
    void writeFile(const QString &name, const QByteArray &content) const;
    // Writes Dwax.ini ([DWAX] section and keys given by the caller).
    void writeDwaxIni(const QString &body) const;

private:
    QTemporaryDir m_dir;
    QByteArray m_previous;
    bool m_hadPrevious = false;
};

} // namespace xrbqj::test
