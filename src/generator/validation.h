#pragma once

// The check of a delivery folder before it is sent: every file read as the
// court's importer reads it and compared with the layout it claims to be
// (the fixed header, the fields in order with their types and widths, every
// value fitting its field, dates, amounts and integers in the formatter's
// form, single-byte text), and the folder compared with its kind's delivery
// order (files expected but missing, files that do not belong).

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

struct DeliveryCheck
{
    Kind kind = Kind::Mensal;
    QString folder;
    bool emptyFilesWritten = false; // some file has no rows: the run wrote layouts without rows
    QList<FileCheck> files;         // in delivery order, then the foreign files by name

    int problemCount() const;
    bool valid() const { return problemCount() == 0; }
    // The Portuguese report: a line per file (problems indented below it) and
    // the summary line.
    QStringList reportLines() const;
    QString summary() const;
};

// The kind whose folder this is ("MENSAL", "mensal", ...); false when the
// name is none of the four.
bool kindOfFolder(const QString &folder, Kind &kind);

// The delivery folders of a path: the path itself when it is one, else its
// subfolders that are (an output folder holding "MENSAL", "ORCAMENTO"...).
// Empty when there is none.
QStringList deliveryFolders(const QString &path);

// Checks one delivery folder. At most maxProblemsPerFile problems are listed
// per file (the rest are counted).
DeliveryCheck checkDelivery(const QString &folder, int maxProblemsPerFile = 20);

// Checks one file against the layout `exporter` (the file need not be in a
// delivery folder).
FileCheck checkLayoutFile(const QString &path, const QString &exporter, int maxProblemsPerFile = 20);

} // namespace xrbqj::generator
