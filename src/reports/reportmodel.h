#pragma once

#include <QList>
#include <QMap>
#include <QRectF>
#include <QSizeF>
#include <QString>

namespace xrbqj {

// The whole design of a band report. Every length is in millimetres, every
// position relative to the top-left corner of the item's band. The model is
// plain data: the template text (reporttemplateio.h) reads and writes it, the
// engine (reportengine.h) lays it out, the designer edits it.

enum class PageOrientation { Portrait, Landscape };

struct PageSetup
{
    PageOrientation orientation = PageOrientation::Portrait;
    double marginLeft = 6.35;
    double marginTop = 6.35;
    double marginRight = 6.35;
    double marginBottom = 6.35;

    QSizeF paperSize() const; // A4 in the chosen orientation, mm
    double printableWidth() const { return paperSize().width() - marginLeft - marginRight; }
    bool operator==(const PageSetup &) const = default;
};

struct ReportFont
{
    QString family = QStringLiteral("DejaVu Sans");
    double size = 8; // points
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool operator==(const ReportFont &) const = default;
};

enum class ItemKind { Label, Field, Memo, Line, Box, Image, System };
enum class HAlign { Left, Center, Right, Justify };
enum class VAlign { Top, Center, Bottom };
enum class Aggregate { None, Sum, Count };
enum class SystemValue { PageNumber, PageCount, PageOfPages, PrintDate, PrintTime, PrintDateTime };

struct ReportItem
{
    ItemKind kind = ItemKind::Label;
    QString name;
    QRectF rect; // mm, relative to the band; a line runs from topLeft to bottomRight

    // Label: the text. Memo: the text when no field is bound. System: a prefix.
    // Texts may hold {tokens}: {page}, {pages}, {date}, {time}, a parameter
    // name, FIELD or Source.FIELD.
    QString text;
    QString source; // data source; empty = the report's main source
    QString field;
    QString format; // "#,##0.00", "dd/mm/yyyy", ...
    Aggregate aggregate = Aggregate::None;
    SystemValue system = SystemValue::PageNumber;

    ReportFont font;
    HAlign hAlign = HAlign::Left;
    VAlign vAlign = VAlign::Center;
    bool border = false;    // frame around a text item
    double lineWidth = 0.2; // mm, lines, boxes and borders
    bool fill = false;      // boxes: light grey background

    bool isText() const { return kind == ItemKind::Label || kind == ItemKind::Field || kind == ItemKind::Memo || kind == ItemKind::System; }
    bool operator==(const ReportItem &) const = default;
};

enum class BandKind { PageHeader, Title, ColumnHeader, GroupHeader, Detail, GroupFooter, Summary, PageFooter };

struct ReportBand
{
    BandKind kind = BandKind::Detail;
    double height = 0; // mm; memos may stretch it while printing
    QString group;     // group bands: the field of the main source that breaks the group
    bool reprintOnNewPage = false; // group headers: repeated at the top of a continued page
    bool newPageBefore = false;    // group headers: each group starts a page
    bool firstPage = true;         // page header: also on the first page
    QList<ReportItem> items;

    bool operator==(const ReportBand &) const = default;
};

struct ReportTemplate
{
    static constexpr int kFormatVersion = 1;

    QString name;
    PageSetup page;
    ReportFont font;     // default font of new items
    QString mainSource;  // the data source the detail band walks
    QString noDataText;  // printed instead of the detail when the main source is empty
    QMap<QString, QString> params; // default parameter values ({NAME} in texts)
    QList<ReportBand> bands;       // kept in printing order, see normalize()

    // Bands in the order they print: page header, title, column header, group
    // headers outer to inner, detail, group footers inner to outer, summary,
    // page footer. Group bands keep their relative order.
    void normalize();

    int bandIndex(BandKind kind, const QString &group = QString()) const;
    ReportBand *band(BandKind kind, const QString &group = QString());
    const ReportBand *band(BandKind kind, const QString &group = QString()) const;
    ReportBand &ensureBand(BandKind kind, const QString &group = QString());
    QStringList groupFields() const; // outer to inner

    bool operator==(const ReportTemplate &) const = default;
};

QString bandKindName(BandKind kind);
QString bandTitle(const ReportBand &band); // Portuguese caption shown by the designer

} // namespace xrbqj
