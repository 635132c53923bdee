#pragma once

#include "reports/reportmodel.h"

#include <QByteArray>
#include <QString>

namespace xrbqj {

// The template text: versioned XML holding the whole design. writeTemplate()
// always writes the complete design; readTemplate(writeTemplate(t)) == t and
// writing what was read gives the same bytes.
//
// Two shorthands are accepted on reading, so that a report declares only what
// is its own:
//  - <report extends="NAME"> starts from the built-in template NAME (a frame
//    with header, footer and signatures); the report's own bands replace the
//    frame's bands of the same kind, its parameters override the frame's.
//  - <table> lists columns (title, field, width in mm or "*", format, align,
//    sum) and becomes the column-header cells, the detail fields and the
//    totals line at the top of the summary. A <group title=".."> around some
//    columns prints one title over theirs ("Saldo" over "Devedor", "Credor").
QByteArray writeTemplate(const ReportTemplate &report);
ReportTemplate readTemplate(const QByteArray &text); // throws Error

// A template compiled into the program (src/reports/templates/NAME.xml).
ReportTemplate builtInTemplate(const QString &name); // throws Error
QByteArray builtInTemplateText(const QString &name);  // empty when unknown
QStringList builtInTemplateNames();

ReportTemplate loadTemplateFile(const QString &path);                  // throws Error
void saveTemplateFile(const QString &path, const ReportTemplate &report); // throws Error

} // namespace xrbqj
