#pragma once

#include "reports/reportdata.h"
#include "reports/reportmodel.h"

#include <QDateTime>
#include <QImage>
#include <QList>
#include <QStringList>

class QPainter;

namespace xrbqj {

// One drawn thing of a laid-out page, in millimetres from the page's corner.
struct RenderedElement
{
    enum Type { Text, Line, Rect, Image };
    Type type = Text;
    QRectF rect;
    QStringList lines;     // text already broken into lines
    double lineHeight = 0; // mm
    ReportFont font;
    HAlign hAlign = HAlign::Left;
    VAlign vAlign = VAlign::Center;
    bool border = false;
    bool fill = false;
    double lineWidth = 0.2;
    QImage image;
};

struct RenderedPage
{
    QList<RenderedElement> elements;
    QString text() const; // every text line of the page, for searching
};

struct ReportDocument
{
    PageSetup page;
    QString title;
    QDateTime printedAt;
    QList<RenderedPage> pages;

    int pageCount() const { return int(pages.size()); }
};

// Lays a template out over its data in two passes: the first places every
// band and decides the page breaks, the second writes the page numbers and
// the page count into the texts that ask for them ("Página 3 de 7").
// A band is never split: one that does not fit goes whole to the next page.
ReportDocument renderReport(const ReportTemplate &report, const ReportData &data,
                            const QDateTime &printedAt = QDateTime::currentDateTime());

// How wide a text prints in a font, and how tall one of its lines is, in mm:
// what the layout measures with (a text fits its cell when its width plus
// reportTextPadding() on each side is no wider than the cell).
double reportTextWidth(const ReportFont &font, const QString &text);
double reportLineHeight(const ReportFont &font);
double reportTextPadding();

// Paints one page into target (device pixels), at any scale.
void paintReportPage(QPainter &painter, const ReportDocument &doc, int page, const QRectF &target,
                     const QString &highlight = QString());

} // namespace xrbqj
