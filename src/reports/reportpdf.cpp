/*
 * Renders a ReportDocument to PDF through QPdfWriter, with one QPainter spanning every page and
 * each page drawn by paintReportPage into the whole sheet. The device overload does the painting.
 * The path overload wraps it in a QSaveFile, so the target file is replaced only when commit
 * succeeds, and reportPdf collects the same output in a memory buffer.
 */
#include "reports/reportpdf.h"

#include "core/errors.h"

#include <QBuffer>
#include <QDir>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

namespace xrbqj {

void writeReportPdf(const ReportDocument &doc, QIODevice *device)
{
    QPdfWriter writer(device);
    writer.setResolution(600);
    writer.setTitle(doc.title);
    writer.setCreator(QStringLiteral("XRB/QJ"));
    // Zero margins make writer.width() and writer.height() cover the whole A4 sheet in device
    // pixels at 600 dpi, so target is the full page.
    const QPageLayout layout(QPageSize(QPageSize::A4),
                             doc.page.orientation == PageOrientation::Landscape ? QPageLayout::Landscape
                                                                                 : QPageLayout::Portrait,
                             QMarginsF(0, 0, 0, 0));
    writer.setPageLayout(layout);
    QPainter painter(&writer);
    const QRectF target(0, 0, writer.width(), writer.height());
    for (int i = 0; i < doc.pageCount(); ++i) {
        // A new page is started only between pages, because the writer already holds one page when
        // painting begins.
        if (i > 0)
            writer.newPage();
        paintReportPage(painter, doc, i, target);
    }
    painter.end();
}

void writeReportPdf(const ReportDocument &doc, const QString &path)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw Error(QStringLiteral("Não foi possível gravar o arquivo %1").arg(QDir::toNativeSeparators(path)));
    writeReportPdf(doc, &file);
    if (!file.commit())
        throw Error(QStringLiteral("Não foi possível gravar o arquivo %1").arg(QDir::toNativeSeparators(path)));
}

QByteArray reportPdf(const ReportDocument &doc)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    writeReportPdf(doc, &buffer);
    return buffer.data();
}

} // namespace xrbqj
