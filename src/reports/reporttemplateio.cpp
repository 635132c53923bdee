/*
 * Converts report templates between ReportTemplate and versioned XML, and reads templates compiled
 * in as Qt resources. Writing normalizes a copy, then emits the page, font, params, nodata text
 * and every band with its items, leaving out attributes that equal the defaults the reader
 * assumes. Reading runs through the anonymous Reader class: read() checks the root element and
 * version, may first load a built-in base named by "extends" (recursively, with bounded depth),
 * then applies the page, font, param, nodata, band and table elements in document order, each one
 * changing the template built so far. A malformed value throws Error carrying the current XML line
 * number.
 */
#include "reports/reporttemplateio.h"

#include "core/errors.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QSaveFile>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

// Q_INIT_RESOURCE cannot be used inside a namespace, so it sits in this free function. It
// registers the "reports" resource so that the :/ paths below resolve, and each lookup calls it
// first.
static void initReportResources()
{
    Q_INIT_RESOURCE(reports);
}

namespace xrbqj {

namespace {

const QString kRoot = QStringLiteral("xrbqj-report");
const QString kResourceDir = QStringLiteral(":/xrbqj/reports/templates/");

// Gives the shortest text that reads back to the same double, e.g. 0.2 is written as "0.2" and not
// with trailing digits, which keeps a write-read-write cycle byte-stable.
QString num(double v)
{
    return QString::number(v, 'g', QLocale::FloatingPointShortest);
}

struct Names
{
    // Reverse lookup of an enum's XML name. A value missing from the table yields an empty string.
    template<class E>
    static QString of(E v, const QList<std::pair<E, const char *>> &table)
    {
        for (const auto &p : table)
            if (p.first == v)
                return QString::fromLatin1(p.second);
        return QString();
    }
    // The comparison ignores case, so "Detail" and "DETAIL" both match "detail". When nothing
    // matches, out is left untouched, which keeps the caller's default.
    template<class E>
    static bool parse(const QString &s, const QList<std::pair<E, const char *>> &table, E &out)
    {
        for (const auto &p : table)
            if (s.compare(QLatin1String(p.second), Qt::CaseInsensitive) == 0) {
                out = p.first;
                return true;
            }
        return false;
    }
};

// The spellings in these tables are the file format itself, so renaming an entry makes existing
// templates fail to load.
const QList<std::pair<ItemKind, const char *>> kItemKinds = {
    {ItemKind::Label, "label"}, {ItemKind::Field, "field"}, {ItemKind::Memo, "memo"}, {ItemKind::Line, "line"},
    {ItemKind::Box, "box"}, {ItemKind::Image, "image"}, {ItemKind::System, "system"}};
const QList<std::pair<BandKind, const char *>> kBandKinds = {
    {BandKind::PageHeader, "pageHeader"}, {BandKind::Title, "title"}, {BandKind::ColumnHeader, "columnHeader"},
    {BandKind::GroupHeader, "groupHeader"}, {BandKind::Detail, "detail"}, {BandKind::GroupFooter, "groupFooter"},
    {BandKind::Summary, "summary"}, {BandKind::PageFooter, "pageFooter"}};
const QList<std::pair<HAlign, const char *>> kHAligns = {
    {HAlign::Left, "left"}, {HAlign::Center, "center"}, {HAlign::Right, "right"}, {HAlign::Justify, "justify"}};
const QList<std::pair<VAlign, const char *>> kVAligns = {
    {VAlign::Top, "top"}, {VAlign::Center, "center"}, {VAlign::Bottom, "bottom"}};
const QList<std::pair<Aggregate, const char *>> kAggregates = {
    {Aggregate::None, "none"}, {Aggregate::Sum, "sum"}, {Aggregate::Count, "count"}};
const QList<std::pair<SystemValue, const char *>> kSystemValues = {
    {SystemValue::PageNumber, "page"}, {SystemValue::PageCount, "pages"}, {SystemValue::PageOfPages, "pageOfPages"},
    {SystemValue::PrintDate, "date"}, {SystemValue::PrintTime, "time"}, {SystemValue::PrintDateTime, "dateTime"}};

// Used by both writer and reader. Memo text sits at the top and other text is centred. vAlign is
// written only when it differs from this value, and reading starts from it.
VAlign defaultVAlign(ItemKind kind) { return kind == ItemKind::Memo ? VAlign::Top : VAlign::Center; }

// ---------------------------------------------------------------- writing

void writeFont(QXmlStreamWriter &w, const ReportFont &f, const ReportFont &base)
{
    // Only attributes that differ from base (the template font) are written. Reader::font() starts
    // from the same base, so an item that inherits everything gets no font attributes and still
    // reads back identical.
    if (f.family != base.family) w.writeAttribute(QStringLiteral("font"), f.family);
    if (f.size != base.size) w.writeAttribute(QStringLiteral("size"), num(f.size));
    if (f.bold != base.bold) w.writeAttribute(QStringLiteral("bold"), f.bold ? "true" : "false");
    if (f.italic != base.italic) w.writeAttribute(QStringLiteral("italic"), f.italic ? "true" : "false");
    if (f.underline != base.underline) w.writeAttribute(QStringLiteral("underline"), f.underline ? "true" : "false");
}

void writeItem(QXmlStreamWriter &w, const ReportItem &it, const ReportTemplate &t)
{
    // The element name is the item kind, e.g. <field>, and Reader::readBand maps it back through
    // the same table.
    w.writeStartElement(Names::of(it.kind, kItemKinds));
    if (!it.name.isEmpty()) w.writeAttribute(QStringLiteral("name"), it.name);
    // Geometry is always written, even when zero, although the reader also defaults a missing
    // value to 0.
    w.writeAttribute(QStringLiteral("x"), num(it.rect.x()));
    w.writeAttribute(QStringLiteral("y"), num(it.rect.y()));
    w.writeAttribute(QStringLiteral("w"), num(it.rect.width()));
    w.writeAttribute(QStringLiteral("h"), num(it.rect.height()));
    if (!it.source.isEmpty()) w.writeAttribute(QStringLiteral("source"), it.source);
    if (!it.field.isEmpty()) w.writeAttribute(QStringLiteral("field"), it.field);
    if (!it.format.isEmpty()) w.writeAttribute(QStringLiteral("format"), it.format);
    if (it.aggregate != Aggregate::None) w.writeAttribute(QStringLiteral("aggregate"), Names::of(it.aggregate, kAggregates));
    if (it.kind == ItemKind::System) w.writeAttribute(QStringLiteral("value"), Names::of(it.system, kSystemValues));
    // Font, alignment and border are written only for text items, so line, box and image items
    // never carry them.
    if (it.isText()) {
        writeFont(w, it.font, t.font);
        if (it.hAlign != HAlign::Left) w.writeAttribute(QStringLiteral("align"), Names::of(it.hAlign, kHAligns));
        if (it.vAlign != defaultVAlign(it.kind)) w.writeAttribute(QStringLiteral("valign"), Names::of(it.vAlign, kVAligns));
        if (it.border) w.writeAttribute(QStringLiteral("border"), QStringLiteral("true"));
    }
    // 0.2 is the default that readItem assigns when lineWidth is missing. Compared exactly, so
    // only that exact value is omitted.
    if (it.lineWidth != 0.2) w.writeAttribute(QStringLiteral("lineWidth"), num(it.lineWidth));
    if (it.fill) w.writeAttribute(QStringLiteral("fill"), QStringLiteral("true"));
    // Text is element content, not an attribute. readItem reads it back with readElementText.
    if (!it.text.isEmpty()) w.writeCharacters(it.text);
    w.writeEndElement();
}

// ---------------------------------------------------------------- reading

class Reader
{
public:
    // The reader works on the given bytes; each Reader parses one template document.
    explicit Reader(const QByteArray &text) : m_xml(text) {}

    // depth counts how many "extends" levels lie above this document. readTemplate starts it at 0.
    ReportTemplate read(int depth);

private:
    // The reported line is wherever the stream reader currently stands, usually the element being
    // parsed.
    [[noreturn]] void fail(const QString &what) const
    {
        throw Error(QStringLiteral("Modelo de relatório inválido (linha %1): %2").arg(m_xml.lineNumber()).arg(what));
    }
    // Returns an empty string when the attribute is absent, so callers that must tell missing from
    // empty test has() first.
    QString attr(const char *name) const { return m_xml.attributes().value(QLatin1String(name)).toString(); }
    bool has(const char *name) const { return m_xml.attributes().hasAttribute(QLatin1String(name)); }
    double number(const char *name, double def) const;
    bool flag(const char *name, bool def) const;
    ReportFont font(const ReportFont &base) const;
    ReportBand readBand(const ReportTemplate &t);
    ReportItem readItem(ItemKind kind, const ReportTemplate &t);
    void readTable(ReportTemplate &t);

    QXmlStreamReader m_xml;
};

// A missing attribute gives def. A present but non-numeric one fails, e.g. w="abc" throws while no
// w at all yields def.
double Reader::number(const char *name, double def) const
{
    if (!has(name))
        return def;
    bool ok = false;
    const double v = attr(name).toDouble(&ok);
    if (!ok)
        fail(QStringLiteral("número inválido em \"%1\"").arg(QLatin1String(name)));
    return v;
}

// Only "true", "1" and "sim" are true, in any case. Any other present value, e.g. "yes", reads as
// false without failing.
bool Reader::flag(const char *name, bool def) const
{
    if (!has(name))
        return def;
    const QString v = attr(name).toLower();
    return v == u"true" || v == u"1" || v == u"sim";
}

// "family" is applied after "font", so it wins when both are present. writeFont emits "font" for
// items, while writeTemplate's <font> element uses "family".
ReportFont Reader::font(const ReportFont &base) const
{
    ReportFont f = base;
    if (has("font")) f.family = attr("font");
    if (has("family")) f.family = attr("family");
    f.size = number("size", base.size);
    f.bold = flag("bold", base.bold);
    f.italic = flag("italic", base.italic);
    f.underline = flag("underline", base.underline);
    return f;
}

ReportItem Reader::readItem(ItemKind kind, const ReportTemplate &t)
{
    ReportItem it;
    it.kind = kind;
    it.name = attr("name");
    it.rect = QRectF(number("x", 0), number("y", 0), number("w", 0), number("h", 0));
    it.source = attr("source");
    it.field = attr("field");
    it.format = attr("format");
    // Unknown names fail instead of falling back, so a typo in a template is reported rather than
    // silently dropped.
    if (has("aggregate") && !Names::parse(attr("aggregate"), kAggregates, it.aggregate))
        fail(QStringLiteral("totalização desconhecida \"%1\"").arg(attr("aggregate")));
    if (has("value") && !Names::parse(attr("value"), kSystemValues, it.system))
        fail(QStringLiteral("valor de sistema desconhecido \"%1\"").arg(attr("value")));
    it.font = font(t.font);
    if (has("align") && !Names::parse(attr("align"), kHAligns, it.hAlign))
        fail(QStringLiteral("alinhamento desconhecido \"%1\"").arg(attr("align")));
    // vAlign starts from the kind's default before the optional attribute, mirroring the omission
    // rule in writeItem.
    it.vAlign = defaultVAlign(kind);
    if (has("valign") && !Names::parse(attr("valign"), kVAligns, it.vAlign))
        fail(QStringLiteral("alinhamento desconhecido \"%1\"").arg(attr("valign")));
    it.border = flag("border", false);
    it.lineWidth = number("lineWidth", 0.2);
    it.fill = flag("fill", false);
    // Must come last: readElementText consumes the element up to its end tag, after which the
    // attributes read above are no longer current. ErrorOnUnexpectedElement turns any child
    // element inside an item into an error.
    it.text = m_xml.readElementText(QXmlStreamReader::ErrorOnUnexpectedElement);
    if (m_xml.hasError())
        fail(m_xml.errorString());
    return it;
}

ReportBand Reader::readBand(const ReportTemplate &t)
{
    ReportBand b;
    // kind is required. A missing attribute gives an empty string, which matches no name and
    // fails.
    if (!Names::parse(attr("kind"), kBandKinds, b.kind))
        fail(QStringLiteral("faixa desconhecida \"%1\"").arg(attr("kind")));
    b.height = number("height", 0);
    b.group = attr("group");
    b.reprintOnNewPage = flag("reprint", false);
    b.newPageBefore = flag("newPage", false);
    // Defaults to true, matching writeTemplate, which writes firstPage only when it is false.
    b.firstPage = flag("firstPage", true);
    if ((b.kind == BandKind::GroupHeader || b.kind == BandKind::GroupFooter) && b.group.isEmpty())
        fail(QStringLiteral("faixa de grupo sem o campo do grupo"));
    // Every child element is an item whose tag names its kind, and it is read with the template
    // font as the base.
    while (m_xml.readNextStartElement()) {
        ItemKind kind;
        if (!Names::parse(m_xml.name().toString(), kItemKinds, kind))
            fail(QStringLiteral("item desconhecido \"%1\"").arg(m_xml.name()));
        b.items << readItem(kind, t);
    }
    return b;
}

// Columns side by side from the left margin; "*" widths share what is left.
// A <group title=".."> of columns puts one title over theirs, in a row of
// groupHeight above the columns' own titles.
void Reader::readTable(ReportTemplate &t)
{
    // width stays text so that "*" can be told from a number. group is an index into groups, or -1
    // for a column outside any group.
    struct Column { QString title, field, format, width; HAlign align = HAlign::Left; bool sum = false, wrap = false; int group = -1; };
    const double headerHeight = number("headerHeight", 8);
    const double rowHeight = number("rowHeight", 5);
    const double groupHeight = number("groupHeight", 5);
    const bool border = flag("border", true);
    const QString totals = has("totals") ? attr("totals") : QStringLiteral("TOTAL");
    // Header cells use the table's font with bold forced on. Body cells use it as given.
    const ReportFont headerFont = [&] { ReportFont f = font(t.font); f.bold = true; return f; }();
    const ReportFont bodyFont = font(t.font);
    QList<Column> cols;
    QStringList groups;
    const auto readColumn = [&](int group) {
        Column c;
        c.title = attr("title");
        c.field = attr("field");
        c.format = attr("format");
        c.width = has("width") ? attr("width") : QStringLiteral("*");
        if (has("align") && !Names::parse(attr("align"), kHAligns, c.align))
            fail(QStringLiteral("alinhamento desconhecido \"%1\"").arg(attr("align")));
        c.sum = flag("sum", false);
        c.wrap = flag("wrap", false);
        c.group = group;
        cols << c;
        // Moves past the column's end tag so that the next readNextStartElement sees the following
        // sibling. Anything nested inside a column is ignored.
        m_xml.skipCurrentElement();
    };
    while (m_xml.readNextStartElement()) {
        if (m_xml.name() == u"group") {
            groups << attr("title");
            while (m_xml.readNextStartElement()) {
                if (m_xml.name() != u"column")
                    fail(QStringLiteral("grupo de colunas aceita apenas colunas"));
                // groups.size() - 1 is the index of the group appended just above.
                readColumn(int(groups.size()) - 1);
            }
        } else if (m_xml.name() == u"column") {
            readColumn(-1);
        } else {
            fail(QStringLiteral("tabela aceita apenas colunas e grupos de colunas"));
        }
    }
    // The group title row is carved out of the header height, so it must leave room for the column
    // titles below it.
    if (!groups.isEmpty() && groupHeight >= headerHeight)
        fail(QStringLiteral("a altura do grupo de colunas deve ser menor que a do cabeçalho"));
    double fixed = 0;
    int stars = 0;
    for (const Column &c : cols) {
        // A width that is not a number converts to 0, so that column takes no space.
        if (c.width == u"*") ++stars;
        else fixed += c.width.toDouble();
    }
    // Example: printable width 190 mm, fixed widths totalling 60 mm and two "*" columns give 65 mm
    // each. If the fixed widths leave less than 5 mm per star, each star still gets 5 mm.
    const double starWidth = stars ? qMax(5.0, (t.page.printableWidth() - fixed) / stars) : 0;

    ReportBand &header = t.ensureBand(BandKind::ColumnHeader);
    // The titles are stacked below whatever the column header already holds (e.g. from a base
    // template), and the header grows by headerHeight.
    const double hy = header.height;
    header.height += headerHeight;
    ReportBand &detail = t.ensureBand(BandKind::Detail);
    // The detail band only grows to fit a row and never shrinks.
    detail.height = qMax(detail.height, rowHeight);
    bool anySum = false;
    for (const Column &c : cols)
        anySum |= c.sum;
    QList<ReportItem> totalsRow;
    QList<QRectF> groupRects(groups.size());

    double x = 0;
    for (int i = 0; i < cols.size(); ++i) {
        const Column &c = cols.at(i);
        const double w = c.width == u"*" ? starWidth : c.width.toDouble();
        // Titles of grouped columns start below the group row. Example: headerHeight 8 and
        // groupHeight 5 give a title at hy + 5 that is 3 mm tall.
        const double titleTop = c.group >= 0 ? groupHeight : 0;
        if (c.group >= 0)
            groupRects[c.group] |= QRectF(x, hy, w, groupHeight);
        ReportItem title;
        title.kind = ItemKind::Memo;
        title.rect = QRectF(x, hy + titleTop, w, headerHeight - titleTop);
        title.text = c.title;
        title.font = headerFont;
        title.hAlign = HAlign::Center;
        title.vAlign = VAlign::Center;
        title.border = border;
        header.items << title;

        ReportItem cell;
        cell.kind = c.wrap ? ItemKind::Memo : ItemKind::Field;
        // Cells sit at y 0 of the detail band, one per column from left to right.
        cell.rect = QRectF(x, 0, w, rowHeight);
        cell.field = c.field;
        cell.format = c.format;
        cell.font = bodyFont;
        cell.hAlign = c.align;
        cell.vAlign = c.wrap ? VAlign::Top : VAlign::Center;
        cell.border = border;
        detail.items << cell;

        if (c.sum) {
            // The total copies the cell, so it keeps the column's x, width, field, format,
            // alignment and border. Only its kind, vertical alignment, aggregate and font change.
            ReportItem total = cell;
            total.kind = ItemKind::Field;
            total.vAlign = VAlign::Center;
            total.aggregate = Aggregate::Sum;
            total.font = headerFont;
            totalsRow << total;
        }
        x += w;
    }
    for (int g = 0; g < groups.size(); ++g) {
        ReportItem title;
        title.kind = ItemKind::Memo;
        title.rect = groupRects.at(g);
        title.text = groups.at(g);
        title.font = headerFont;
        title.hAlign = HAlign::Center;
        title.vAlign = VAlign::Center;
        title.border = border;
        header.items << title;
    }
    if (anySum) {
        // The label fills everything left of the first summed column. If that column is the first
        // one, its x is 0 and no label is added.
        const double labelWidth = totalsRow.first().rect.x();
        if (labelWidth > 0) {
            ReportItem label;
            label.kind = ItemKind::Label;
            label.rect = QRectF(0, 0, labelWidth, rowHeight);
            label.text = totals;
            label.font = headerFont;
            label.hAlign = HAlign::Right;
            label.border = border;
            totalsRow.prepend(label);
        }
        ReportBand &summary = t.ensureBand(BandKind::Summary);
        // Existing summary items move down one row so that the totals row can sit at the top of
        // the summary.
        for (ReportItem &it : summary.items)
            it.rect.translate(0, rowHeight);
        summary.height += rowHeight;
        summary.items = totalsRow + summary.items;
    }
}

ReportTemplate Reader::read(int depth)
{
    if (!m_xml.readNextStartElement() || m_xml.name() != kRoot)
        fail(QStringLiteral("elemento \"%1\" esperado").arg(kRoot));
    // The version is parsed as a double and truncated, so "1.9" counts as 1. A missing version
    // gives 0, which is rejected.
    const int version = int(number("version", 0));
    if (version < 1 || version > ReportTemplate::kFormatVersion)
        throw Error(QStringLiteral("Versão de modelo de relatório não suportada: %1").arg(attr("version")));

    ReportTemplate t;
    bool fromFrame = false;
    if (has("extends")) {
        // Limits chained bases and also stops a template that extends itself. Documents at depth 0
        // to 4 may extend, and anything deeper fails.
        if (depth > 4)
            fail(QStringLiteral("modelos base encadeados demais"));
        const QByteArray base = builtInTemplateText(attr("extends"));
        if (base.isEmpty())
            fail(QStringLiteral("modelo base \"%1\" não encontrado").arg(attr("extends")));
        // The base is fully read and normalized before this document's elements change it.
        t = Reader(base).read(depth + 1);
        fromFrame = true;
    }
    // name and main are inherited from the base unless this document sets them.
    if (has("name")) t.name = attr("name");
    if (has("main")) t.mainSource = attr("main");

    // Only the first band of each kind replaces the frame's band. A second band of the same kind
    // is appended instead, e.g. two group headers for different groups.
    QList<BandKind> replaced;
    while (m_xml.readNextStartElement()) {
        const auto name = m_xml.name();
        if (name == u"page") {
            if (has("orientation")) {
                const QString o = attr("orientation").toLower();
                if (o != u"portrait" && o != u"landscape")
                    fail(QStringLiteral("orientação desconhecida \"%1\"").arg(o));
                t.page.orientation = o == u"landscape" ? PageOrientation::Landscape : PageOrientation::Portrait;
            }
            // Missing margins keep the current values, which may come from the base.
            t.page.marginLeft = number("left", t.page.marginLeft);
            t.page.marginTop = number("top", t.page.marginTop);
            t.page.marginRight = number("right", t.page.marginRight);
            t.page.marginBottom = number("bottom", t.page.marginBottom);
            m_xml.skipCurrentElement();
        } else if (name == u"font") {
            // The font is read relative to the current font, so absent attributes keep the base's
            // values.
            t.font = font(t.font);
            m_xml.skipCurrentElement();
        } else if (name == u"param") {
            const QString key = attr("name");
            // insert replaces an earlier value with the same name, so the report's parameters
            // override the frame's.
            t.params.insert(key, m_xml.readElementText());
        } else if (name == u"nodata") {
            t.noDataText = m_xml.readElementText();
        } else if (name == u"band") {
            ReportBand b = readBand(t);
            if (fromFrame) {
                // the report's own band replaces the frame's band of that kind
                const int i = t.bandIndex(b.kind, b.group);
                if (i >= 0 && !replaced.contains(b.kind)) {
                    t.bands[i] = b;
                    replaced << b.kind;
                    continue;
                }
            }
            t.bands << b;
            // Normalizing after each appended band means the next bandIndex lookup and readTable's
            // ensureBand see the template in normalized form.
            t.normalize();
        } else if (name == u"table") {
            readTable(t);
        } else {
            fail(QStringLiteral("elemento desconhecido \"%1\"").arg(name));
        }
    }
    // readNextStartElement also returns false on malformed XML, so leaving the loop does not by
    // itself mean the document ended cleanly.
    if (m_xml.hasError())
        fail(m_xml.errorString());
    t.normalize();
    return t;
}

} // namespace

QByteArray writeTemplate(const ReportTemplate &report)
{
    // The caller's template is left as it is, and only a normalized copy is written.
    ReportTemplate t = report;
    t.normalize();
    QByteArray out;
    QXmlStreamWriter w(&out);
    w.setAutoFormatting(true);
    w.setAutoFormattingIndent(2);
    w.writeStartDocument();
    w.writeStartElement(kRoot);
    w.writeAttribute(QStringLiteral("version"), QString::number(ReportTemplate::kFormatVersion));
    if (!t.name.isEmpty()) w.writeAttribute(QStringLiteral("name"), t.name);
    if (!t.mainSource.isEmpty()) w.writeAttribute(QStringLiteral("main"), t.mainSource);

    w.writeStartElement(QStringLiteral("page"));
    // Always written as A4. The reader does not read this attribute.
    w.writeAttribute(QStringLiteral("size"), QStringLiteral("A4"));
    w.writeAttribute(QStringLiteral("orientation"),
                     t.page.orientation == PageOrientation::Landscape ? QStringLiteral("landscape") : QStringLiteral("portrait"));
    w.writeAttribute(QStringLiteral("left"), num(t.page.marginLeft));
    w.writeAttribute(QStringLiteral("top"), num(t.page.marginTop));
    w.writeAttribute(QStringLiteral("right"), num(t.page.marginRight));
    w.writeAttribute(QStringLiteral("bottom"), num(t.page.marginBottom));
    w.writeEndElement();

    w.writeStartElement(QStringLiteral("font"));
    // The template font is written in full, unlike item fonts, which record only differences from
    // this one.
    w.writeAttribute(QStringLiteral("family"), t.font.family);
    w.writeAttribute(QStringLiteral("size"), num(t.font.size));
    if (t.font.bold) w.writeAttribute(QStringLiteral("bold"), QStringLiteral("true"));
    if (t.font.italic) w.writeAttribute(QStringLiteral("italic"), QStringLiteral("true"));
    if (t.font.underline) w.writeAttribute(QStringLiteral("underline"), QStringLiteral("true"));
    w.writeEndElement();

    // Parameters are written in the container's iteration order.
    for (auto it = t.params.cbegin(); it != t.params.cend(); ++it) {
        w.writeStartElement(QStringLiteral("param"));
        w.writeAttribute(QStringLiteral("name"), it.key());
        w.writeCharacters(it.value());
        w.writeEndElement();
    }
    if (!t.noDataText.isEmpty())
        w.writeTextElement(QStringLiteral("nodata"), t.noDataText);

    for (const ReportBand &b : t.bands) {
        w.writeStartElement(QStringLiteral("band"));
        w.writeAttribute(QStringLiteral("kind"), Names::of(b.kind, kBandKinds));
        if (!b.group.isEmpty()) w.writeAttribute(QStringLiteral("group"), b.group);
        w.writeAttribute(QStringLiteral("height"), num(b.height));
        if (b.reprintOnNewPage) w.writeAttribute(QStringLiteral("reprint"), QStringLiteral("true"));
        if (b.newPageBefore) w.writeAttribute(QStringLiteral("newPage"), QStringLiteral("true"));
        if (!b.firstPage) w.writeAttribute(QStringLiteral("firstPage"), QStringLiteral("false"));
        for (const ReportItem &it : b.items)
            writeItem(w, it, t);
        w.writeEndElement();
    }
    w.writeEndElement();
    w.writeEndDocument();
    return out;
}

ReportTemplate readTemplate(const QByteArray &text)
{
    return Reader(text).read(0);
}

// An empty name or one containing '/' is rejected before opening, so only files directly in
// kResourceDir can be reached. An unknown name returns empty bytes rather than throwing.
QByteArray builtInTemplateText(const QString &name)
{
    initReportResources();
    QFile f(kResourceDir + name + QStringLiteral(".xml"));
    if (name.isEmpty() || name.contains(u'/') || !f.open(QIODevice::ReadOnly))
        return QByteArray();
    return f.readAll();
}

ReportTemplate builtInTemplate(const QString &name)
{
    const QByteArray text = builtInTemplateText(name);
    if (text.isEmpty())
        throw Error(QStringLiteral("Falha ao Restaurar Layout Laser"));
    return readTemplate(text);
}

QStringList builtInTemplateNames()
{
    initReportResources();
    QStringList out;
    // Sorted by name, with the four characters of ".xml" chopped off to give the names
    // builtInTemplate accepts.
    for (const QString &f : QDir(kResourceDir).entryList({QStringLiteral("*.xml")}, QDir::Files, QDir::Name))
        out << f.chopped(4);
    return out;
}

ReportTemplate loadTemplateFile(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw Error(QStringLiteral("Não foi possível abrir o arquivo %1").arg(QDir::toNativeSeparators(path)));
    return readTemplate(f.readAll());
}

void saveTemplateFile(const QString &path, const ReportTemplate &report)
{
    QSaveFile f(path);
    // QSaveFile replaces the target only on commit, so a failed open, write or commit leaves an
    // existing file untouched. The checks short-circuit in that order.
    if (!f.open(QIODevice::WriteOnly) || f.write(writeTemplate(report)) < 0 || !f.commit())
        throw Error(QStringLiteral("Não foi possível gravar o arquivo %1").arg(QDir::toNativeSeparators(path)));
}

} // namespace xrbqj
