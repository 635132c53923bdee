#pragma once

// The check of a delivery folder before it is sent: every file read as the
// court's importer reads it and compared with the layout it claims to be
// (the fixed header, the fields in order with their types and widths, every
// value fitting its field, dates, amounts and integers in the formatter's
// form, single-byte text), and the folder compared with its kind's delivery
// order (files expected but missing, files that do not belong).

#include "core/packettable.h"
#include "generator/errorlog.h"
#include "generator/runstate.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace xrbqj::generator {

struct FileCheck
{
    enum class Status {
        Valid,          // read and every value in its form
        Invalid,        // read, with problems
        Unreadable,     // not a data packet the importer can read
        Missing,        // expected and absent (a problem)
        MissingNormal,  // absent, as a layout without rows is when empty files are not written
        NotImplemented, // expected, but this version has no exporter for it
        Foreign,        // an XML file the delivery does not carry
    };

    QString fileName; // as in the folder (or as expected, when absent)
    QString exporter; // the layout it belongs to; empty for a foreign file
    Status status = Status::Valid;
    int rows = 0;
    QStringList problems; // one Portuguese sentence each
    int omittedProblems = 0; // problems beyond the ones listed

    bool isProblem() const
    {
        return status == Status::Invalid || status == Status::Unreadable || status == Status::Missing
            || status == Status::NotImplemented || status == Status::Foreign;
    }
};

// What the generation of a delivery logged: the log the command line writes
// as CSV (--log-csv) beside the delivery's folder, or the window's log of the
// run that wrote it. Its errors are rows the files hold as they were written:
// the files can be in the court's form and still carry them.
struct GenerationLog
{
    bool found = false;
    QString path;     // the CSV read; empty for the window's log
    int errors = 0;   // error rows of the delivery's kind
    int records = 0;  // distinct rows (layout and record) with errors
    int notices = 0;  // "Indicativo" rows

    // The report's line about it; empty when there is no log.
    QString line() const;
};

// The log of one kind of delivery in a run's log.
GenerationLog summariseLog(const ErrorLog &log, Kind kind, const QString &path = {});
// The newest generation log in the delivery's folder or in the folder that
// holds it, not older than the delivery's files; found is false when none.
GenerationLog findGenerationLog(const QString &deliveryFolder, Kind kind);

struct DeliveryCheck
{
    Kind kind = Kind::Mensal;
    QString folder;
    bool emptyFilesWritten = false; // some file has no rows: the run wrote layouts without rows
    QList<FileCheck> files;         // in delivery order, then the foreign files by name
    GenerationLog log;              // what the generation logged (findGenerationLog)

    int problemCount() const;
    bool valid() const { return problemCount() == 0; }
    // The Portuguese report: a line per file (problems indented below it) and
    // the summary line.
    QStringList reportLines() const;
    QString summary() const;
};

// A field's type as the file declares it: "string(10)", "i4", "r8".
QString fieldTypeText(const PacketField &field);

// The kind whose folder this is ("MENSAL", "mensal", ...); false when the
// name is none of the four.
bool kindOfFolder(const QString &folder, Kind &kind);

// The delivery folders of a path: the path itself when it is one, else its
// subfolders that are (an output folder holding "MENSAL", "ORCAMENTO"...).
// Empty when there is none.
QStringList deliveryFolders(const QString &path);

// Checks one delivery folder. At most maxProblemsPerFile problems are listed
// per file (the rest are counted). The generation log beside it is read too.
DeliveryCheck checkDelivery(const QString &folder, int maxProblemsPerFile = 20);

// Checks one file against the layout `exporter` (the file need not be in a
// delivery folder).
FileCheck checkLayoutFile(const QString &path, const QString &exporter, int maxProblemsPerFile = 20);

} // namespace xrbqj::generator
