#pragma once

#include "reports/reportengine.h"

#include <QByteArray>
#include <QString>

class QIODevice;

namespace xrbqj {

// PDF output without any window (the command line, the tests, "Exportar PDF").
// Needs a QGuiApplication (fonts); the "offscreen" platform serves.
void writeReportPdf(const ReportDocument &doc, QIODevice *device);
void writeReportPdf(const ReportDocument &doc, const QString &path); // throws Error
QByteArray reportPdf(const ReportDocument &doc);

} // namespace xrbqj
