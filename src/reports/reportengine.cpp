/*
 * Lays a report template out against its data into pages of positioned elements measured in
 * millimetres, then paints one page onto a QPainter. Layouter::run opens pages, walks the main
 * source's rows, detects group changes, and places group headers, details, group footers and the
 * summary through place. place breaks the page when a band, plus the height it must keep, would
 * pass the body's bottom. build resolves item texts, wraps memos and pushes items down below a
 * growing memo. Page-number tokens stay literal until a second pass fills them in.
 */
#include "reports/reportengine.h"

#include "reports/reportformat.h"

#include <QFontMetricsF>
#include <QHash>
#include <QPainter>
#include <QRegularExpression>
#include <cmath>

namespace xrbqj {

// Plain text of a page: each text element's lines are joined, and elements are separated by
// newlines. Lines, boxes and images add nothing.
QString RenderedPage::text() const
{
    QStringList out;
    for (const RenderedElement &e : elements)
        if (e.type == RenderedElement::Text)
            out << e.lines.join(u'\n');
    return out.join(u'\n');
}

namespace {

// At this resolution 720 device pixels measure 25.4 mm, which is the factor Measurer::mm applies.
constexpr double kRefDpi = 720.0;  // text is measured at this resolution
constexpr double kPadX = 0.6;       // mm between a text and its cell
constexpr double kPadY = 0.3;
// Tolerance in millimetres for comparing edges and the page bottom, so rounding does not force a
// break or miss an overlap.
constexpr double kEps = 0.01;

// The point size is passed separately from the ReportFont, so painting can scale the same font to
// its device.
QFont qfont(const ReportFont &f, double pointSize)
{
    QFont font(f.family);
    font.setPointSizeF(pointSize);
    font.setBold(f.bold);
    font.setItalic(f.italic);
    font.setUnderline(f.underline);
    font.setKerning(false); // the same advances on screen and in the PDF
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

// Font measures at the reference resolution, in millimetres.
class Measurer
{
public:
    Measurer() : m_device(1, 1, QImage::Format_RGB32)
    {
        // Dots per metre: 720 / 0.0254 is about 28346, so QFontMetricsF sees a 720 dpi device.
        const int dpm = int(std::lround(kRefDpi / 0.0254));
        m_device.setDotsPerMeterX(dpm);
        m_device.setDotsPerMeterY(dpm);
    }

    const QFontMetricsF &metrics(const ReportFont &f)
    {
        // Metrics are cached per family, size and style flags, so each font is set up only once
        // per Measurer.
        const QString key = QStringLiteral("%1|%2|%3%4%5").arg(f.family).arg(f.size).arg(f.bold).arg(f.italic).arg(f.underline);
        auto it = m_cache.find(key);
        if (it == m_cache.end())
            it = m_cache.insert(key, QFontMetricsF(qfont(f, f.size), &m_device));
        return *it;
    }
    static double mm(double px) { return px * 25.4 / kRefDpi; }
    double lineHeight(const ReportFont &f) { return mm(metrics(f).lineSpacing()); }
    double width(const ReportFont &f, const QString &s) { return mm(metrics(f).horizontalAdvance(s)); }

    // Greedy word wrap; words longer than the width are cut.
    QStringList wrap(const ReportFont &f, const QString &text, double width)
    {
        QStringList out;
        QString normalized = text;
        // Line ends are normalized so that CR, LF and CRLF each start a new paragraph.
        normalized.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
        for (const QString &para : normalized.split(u'\n')) {
            const QStringList words = para.split(u' ');
            QString line;
            for (const QString &word : words) {
                const QString candidate = line.isEmpty() ? word : line + u' ' + word;
                // A word always goes on an empty line, even when it is too wide, so a line is
                // never left empty; the loop below then cuts it.
                if (this->width(f, candidate) <= width || line.isEmpty()) {
                    line = candidate;
                } else {
                    out << line;
                    line = word;
                }
                // Emits the longest prefix that fits, shrinking by one character at a time but
                // keeping at least one character, so each pass makes progress. For example, a word
                // 30 mm wide in a 12 mm cell becomes pieces of at most 12 mm.
                while (this->width(f, line) > width && line.size() > 1) {
                    int n = int(line.size()) - 1;
                    while (n > 1 && this->width(f, line.left(n)) > width)
                        --n;
                    out << line.left(n);
                    line = line.mid(n);
                }
            }
            // Every paragraph emits its last line, so an empty paragraph yields one empty line.
            out << line;
        }
        return out;
    }

private:
    QImage m_device;
    QHash<QString, QFontMetricsF> m_cache;
};

// Inclusive row indices of the main source that an aggregate covers; first = -1 means there are no
// rows.
struct RowRange
{
    int first = -1;
    int last = -1;
};

class Layouter
{
public:
    Layouter(const ReportTemplate &t, const ReportData &d, const QDateTime &at)
        : m_t(t), m_d(d), m_at(at)
    {
        // The template is held as a copy, so normalize changes that copy and not the caller's
        // template.
        m_t.normalize();
        m_main = d.source(m_t.mainSource);
        m_params = m_t.params;
        // Parameters passed with the data replace template parameters of the same name.
        for (auto it = d.params.cbegin(); it != d.params.cend(); ++it)
            m_params.insert(it.key(), it.value());
        m_paper = m_t.page.paperSize();
        const ReportBand *footer = m_t.band(BandKind::PageFooter);
        // m_bottom is the lowest y a body band may reach: paper height minus the bottom margin and
        // the page footer's height.
        m_bottom = m_paper.height() - m_t.page.marginBottom - (footer ? footer->height : 0);
    }

    ReportDocument run();

private:
    // A band that is built but not yet positioned: elements in band coordinates, one token flag
    // per element, and the band's height after stretching.
    struct Placed
    {
        QList<RenderedElement> elements;
        QList<bool> tokens; // the element still holds {page}/{pages}
        double height = 0;
    };

    QDateTime documentDate() const
    {
        // A document date that is set keeps the print's time of day, so {date} and {time} stay
        // consistent.
        return m_d.documentDate.isValid() ? QDateTime(m_d.documentDate, m_at.time()) : m_at;
    }
    int rows() const { return m_main ? m_main->rowCount() : 0; }
    QVariant mainValue(int row, const QString &field) const { return m_main ? m_main->value(row, field) : QVariant(); }
    Placed build(const ReportBand &band, int row, RowRange range);
    QString itemText(const ReportItem &it, int row, RowRange range, bool &pageTokens);
    QString expand(const QString &text, int row, bool &pageTokens) const;
    QVariant aggregate(const ReportItem &it, RowRange range) const;
    QImage image(const ReportItem &it, int row);

    void newPage();
    void finishPage();
    void put(Placed &&p);
    // Places a band; keep is the extra height that must fit below it.
    void place(const ReportBand *band, int row, RowRange range = {}, double keep = 0);
    double measure(const ReportBand *band, int row) { return band ? build(*band, row, {}).height : 0; }
    bool pageHasBody() const { return m_bodyPlaced; }

    ReportTemplate m_t;
    const ReportData &m_d;
    QDateTime m_at;
    const ReportDataSource *m_main = nullptr;
    QMap<QString, QString> m_params;
    QSizeF m_paper;
    double m_bottom = 0;

    Measurer m_measure;
    QHash<QString, QImage> m_images;
    QList<RenderedPage> m_pages;
    double m_y = 0;
    bool m_bodyPlaced = false;
    int m_row = 0;                 // the row in hand, for bands printed by a page break
    RowRange m_pageRows;           // detail rows on the current page
    QList<int> m_openGroups;       // levels whose headers are printed, for reprinting
    // For each group level, the first row of the group in hand; it starts the footer's aggregate
    // range.
    QList<int> m_groupStart;
    QList<bool> m_pageTokens;      // per element of the current page
    QList<QList<bool>> m_tokens;   // per page
};

QString Layouter::expand(const QString &text, int row, bool &pageTokens) const
{
    // Text without an opening brace needs no parsing and is returned unchanged.
    if (!text.contains(u'{'))
        return text;
    // Matches {name} or {name|format}, where the name contains no braces and no bar.
    static const QRegularExpression re(QStringLiteral("\\{([^{}|]+)(?:\\|([^{}]*))?\\}"));
    QString out;
    qsizetype last = 0;
    auto it = re.globalMatch(text);
    while (it.hasNext()) {
        const auto m = it.next();
        out += text.mid(last, m.capturedStart() - last);
        last = m.capturedEnd();
        const QString key = m.captured(1).trimmed();
        const QString fmt = m.captured(2);
        const QString lower = key.toLower();
        // Page tokens are written back in lower case and flagged, so the second pass in run can
        // fill them in once pages are counted.
        if (lower == u"page" || lower == u"pages") {
            pageTokens = true;
            out += u'{' + lower + u'}';
        } else if (lower == u"date") {
            out += formatDateTime(documentDate(), fmt.isEmpty() ? QStringLiteral("dd/mm/yyyy") : fmt);
        } else if (lower == u"time") {
            out += formatDateTime(m_at, fmt.isEmpty() ? QStringLiteral("hh:nn:ss") : fmt);
        } else if (m_params.contains(key)) {
            out += m_params.value(key);
        } else if (key.contains(u'.')) {
            const QString src = key.section(u'.', 0, 0);
            const QString field = key.section(u'.', 1);
            const ReportDataSource *s = m_d.source(src);
            if (s)
                out += formatValue(s->value(s == m_main ? row : 0, field), fmt);
            else
                out += m.captured(0);
        } else if (m_main && m_main->fieldIndex(key) >= 0) {
            out += formatValue(m_main->value(row, key), fmt);
        } else {
            out += m.captured(0); // left visible so a wrong name shows on the page
        }
    }
    out += text.mid(last);
    return out;
}

QVariant Layouter::aggregate(const ReportItem &it, RowRange range) const
{
    // An item with no source reads the main one. With no source or no row range, the result is 0
    // for a count and 0.0 for a sum.
    const ReportDataSource *s = it.source.isEmpty() ? m_main : m_d.source(it.source);
    if (!s || range.first < 0)
        return it.aggregate == Aggregate::Count ? QVariant(0) : QVariant(0.0);
    const int col = s->fieldIndex(it.field);
    double sum = 0;
    int count = 0;
    // r < rowCount() keeps a range that runs past the data from reading missing rows.
    for (int r = range.first; r <= range.last && r < s->rowCount(); ++r) {
        const QVariant v = col >= 0 ? s->value(r, col) : QVariant();
        if (it.aggregate == Aggregate::Count) {
            // An unknown field counts every row in range; a known field counts only its non-null
            // values.
            if (col < 0 || !v.isNull())
                ++count;
        } else if (!v.isNull()) {
            bool ok = false;
            double x = v.toDouble(&ok);
            // Text that is not a number is retried with a decimal comma turned into a point, so "
            // 12,5" adds 12.5. Text that still fails adds 0.
            if (!ok)
                x = v.toString().trimmed().replace(u',', u'.').toDouble();
            sum += x;
        }
    }
    if (it.aggregate == Aggregate::Count)
        return count;
    return sum;
}

QString Layouter::itemText(const ReportItem &it, int row, RowRange range, bool &pageTokens)
{
    switch (it.kind) {
    case ItemKind::Label:
        return expand(it.text, row, pageTokens);
    case ItemKind::Memo:
    case ItemKind::Field: {
        // A field or memo item with no field name prints its own text, expanded like a label.
        if (it.field.isEmpty())
            return expand(it.text, row, pageTokens);
        if (it.aggregate != Aggregate::None)
            return formatValue(aggregate(it, range), it.format);
        const ReportDataSource *s = it.source.isEmpty() ? m_main : m_d.source(it.source);
        if (!s)
            return QString();
        // Sources other than the main one are always read at row 0, as in expand.
        return formatValue(s->value(s == m_main ? row : 0, it.field), it.format);
    }
    case ItemKind::System: {
        const QString prefix = expand(it.text, row, pageTokens);
        switch (it.system) {
        // Page values stay as tokens and are flagged for the second pass; any prefix text is
        // expanded now.
        case SystemValue::PageNumber: pageTokens = true; return prefix + QStringLiteral("{page}");
        case SystemValue::PageCount: pageTokens = true; return prefix + QStringLiteral("{pages}");
        case SystemValue::PageOfPages: pageTokens = true; return prefix + QStringLiteral("{page} de {pages}");
        case SystemValue::PrintDate:
            return prefix + formatDateTime(documentDate(), it.format.isEmpty() ? QStringLiteral("dd/mm/yyyy") : it.format);
        case SystemValue::PrintTime:
            return prefix + formatDateTime(m_at, it.format.isEmpty() ? QStringLiteral("hh:nn:ss") : it.format);
        case SystemValue::PrintDateTime:
            return prefix + formatDateTime(m_at, it.format.isEmpty() ? QStringLiteral("dd/mm/yyyy hh:nn:ss") : it.format);
        }
        return prefix;
    }
    default:
        return QString();
    }
}

QImage Layouter::image(const ReportItem &it, int row)
{
    const ReportDataSource *s = it.source.isEmpty() ? m_main : m_d.source(it.source);
    if (!s || it.field.isEmpty())
        return QImage();
    const int r = s == m_main ? row : 0;
    // Images are cached by source, field and row, so a repeated image is decoded once per
    // rendering.
    const QString key = QStringLiteral("%1|%2|%3").arg(it.source, it.field).arg(r);
    auto found = m_images.constFind(key);
    if (found != m_images.cend())
        return *found;
    const QVariant v = s->value(r, it.field);
    QImage img;
    // Raw bytes are decoded as an image file, and a value convertible to QImage is used directly.
    // Anything else gives a null image, which is cached as well.
    if (v.metaType().id() == QMetaType::QByteArray)
        img = QImage::fromData(v.toByteArray());
    else if (v.canConvert<QImage>())
        img = v.value<QImage>();
    m_images.insert(key, img);
    return img;
}

Layouter::Placed Layouter::build(const ReportBand &band, int row, RowRange range)
{
    Placed out;
    struct Work
    {
        const ReportItem *item;
        RenderedElement el;
        double grow = 0;
        double shift = 0;
        bool tokens = false;
    };
    QList<Work> work;
    work.reserve(band.items.size());
    for (const ReportItem &it : band.items) {
        Work w{&it, {}, 0, 0, false};
        RenderedElement &e = w.el;
        e.rect = it.rect;
        e.lineWidth = it.lineWidth;
        e.fill = it.fill;
        switch (it.kind) {
        case ItemKind::Line: e.type = RenderedElement::Line; break;
        case ItemKind::Box: e.type = RenderedElement::Rect; break;
        case ItemKind::Image:
            e.type = RenderedElement::Image;
            e.image = image(it, row);
            break;
        default: {
            e.type = RenderedElement::Text;
            e.font = it.font;
            e.hAlign = it.hAlign;
            e.vAlign = it.vAlign;
            e.border = it.border;
            e.lineHeight = m_measure.lineHeight(it.font);
            const QString text = itemText(it, row, range, w.tokens);
            if (it.kind == ItemKind::Memo) {
                // Memo text wraps to the cell width less the horizontal padding, but never
                // narrower than 1 mm. grow is how far the lines plus vertical padding exceed the
                // cell; for example, 3 lines of 4 mm in a 10 mm cell need 12.6 mm, so grow is 2.6.
                e.lines = m_measure.wrap(it.font, text, qMax(1.0, it.rect.width() - 2 * kPadX));
                const double need = e.lines.size() * e.lineHeight + 2 * kPadY;
                w.grow = qMax(0.0, need - it.rect.height());
            } else {
                QString t = text;
                t.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
                // Non-memo texts keep only their own line breaks and are never wrapped, so long
                // text may overflow its cell.
                e.lines = t.split(u'\n');
            }
        }
        }
        work << w;
    }
    // A memo that grows pushes down what lies below it and overlaps it across.
    QList<int> order(work.size());
    for (int i = 0; i < work.size(); ++i)
        order[i] = i;
    // Sorting by top edge, stably, means every item is handled after all items above it, so an
    // earlier memo's shift is already final when it is used.
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return work[a].item->rect.top() < work[b].item->rect.top(); });
    for (int oi = 0; oi < order.size(); ++oi) {
        Work &w = work[order[oi]];
        const QRectF r = w.item->rect;
        for (int oj = 0; oj < oi; ++oj) {
            const Work &m = work[order[oj]];
            if (m.grow <= 0)
                continue;
            const QRectF mr = m.item->rect;
            // An item moves when an earlier growing memo ends above its top and overlaps it
            // horizontally. It takes the largest such push, and each push includes that memo's own
            // shift, so stacked memos add up.
            const bool below = mr.bottom() <= r.top() + kEps;
            const bool across = mr.left() < r.right() - kEps && r.left() < mr.right() - kEps;
            if (below && across)
                w.shift = qMax(w.shift, m.shift + m.grow);
        }
    }
    double height = band.height;
    // The band becomes as tall as its lowest shifted and grown item, and never shorter than its
    // template height.
    for (const Work &w : work)
        height = qMax(height, w.item->rect.bottom() + w.shift + w.grow);
    for (Work &w : work) {
        RenderedElement &e = w.el;
        e.rect.translate(0, w.shift);
        e.rect.setHeight(e.rect.height() + w.grow);
        // Frames and vertical rules that reach the band's bottom follow its stretch.
        const bool reachesBottom = w.item->rect.bottom() >= band.height - kEps;
        const bool frame = e.type == RenderedElement::Rect || (e.type == RenderedElement::Text && e.border)
                           || (e.type == RenderedElement::Line && w.item->rect.width() == 0);
        // Only unmoved, ungrown boxes, bordered texts and vertical lines that touched the template
        // bottom are stretched to the new height, so a row's frames still meet the band's bottom.
        if (reachesBottom && frame && w.grow == 0 && w.shift == 0)
            e.rect.setBottom(height);
        out.elements << e;
        out.tokens << w.tokens;
    }
    out.height = height;
    return out;
}

void Layouter::put(Placed &&p)
{
    RenderedPage &page = m_pages.last();
    for (RenderedElement &e : p.elements) {
        // Band coordinates become page coordinates: the left margin is added across, and the
        // current y down.
        e.rect.translate(m_t.page.marginLeft, m_y);
        page.elements << std::move(e);
    }
    m_pageTokens << p.tokens;
    // m_y advances by the band's full stretched height, so the next band starts directly below it.
    m_y += p.height;
}

void Layouter::newPage()
{
    // The previous page is finished first, so its footer and token flags are stored before the new
    // page replaces m_pageTokens.
    if (!m_pages.isEmpty())
        finishPage();
    m_pages.append(RenderedPage());
    m_pageTokens.clear();
    m_y = m_t.page.marginTop;
    m_bodyPlaced = false;
    m_pageRows = {};
    const ReportBand *header = m_t.band(BandKind::PageHeader);
    // The page header skips page 1 unless firstPage is set. The title prints only on page 1, and
    // the column header on every page.
    if (header && (m_pages.size() > 1 || header->firstPage))
        put(build(*header, m_row, {}));
    if (m_pages.size() == 1) {
        if (const ReportBand *title = m_t.band(BandKind::Title))
            put(build(*title, m_row, {}));
    }
    if (const ReportBand *columns = m_t.band(BandKind::ColumnHeader))
        put(build(*columns, m_row, {}));
    // Open groups whose header has reprintOnNewPage are repeated at the top of each later page,
    // using the row in hand.
    if (m_pages.size() > 1) {
        const QStringList groups = m_t.groupFields();
        for (int level : std::as_const(m_openGroups)) {
            const ReportBand *gh = m_t.band(BandKind::GroupHeader, groups.at(level));
            if (gh && gh->reprintOnNewPage)
                put(build(*gh, m_row, {}));
        }
    }
}

void Layouter::finishPage()
{
    if (const ReportBand *footer = m_t.band(BandKind::PageFooter)) {
        // The footer sits at a fixed position above the bottom margin, whatever the body used. It
        // reads the page's last detail row, or row 0 when there is none, and aggregates over the
        // page's rows.
        m_y = m_paper.height() - m_t.page.marginBottom - footer->height;
        put(build(*footer, qMax(0, m_pageRows.last), m_pageRows));
    }
    // Token flags are stored per page, in page order, matching m_pages for the second pass.
    m_tokens << m_pageTokens;
    m_pageTokens.clear();
}

void Layouter::place(const ReportBand *band, int row, RowRange range, double keep)
{
    if (!band)
        return;
    m_row = row;
    Placed p = build(*band, row, range);
    // The page breaks only when it already holds a body band, so a band too tall for an empty page
    // still goes onto it. keep makes the band move together with what must follow it.
    if (m_y + p.height + keep > m_bottom + kEps && pageHasBody()) {
        newPage();
    }
    put(std::move(p));
    m_bodyPlaced = true;
}

ReportDocument Layouter::run()
{
    const QStringList groups = m_t.groupFields();
    const int n = rows();
    m_groupStart = QList<int>(groups.size(), 0);
    newPage();

    // With no rows and a noDataText, an 8 mm centred memo across the printable width shows that
    // text, and it wraps and grows if needed.
    if (n == 0 && !m_t.noDataText.isEmpty()) {
        ReportBand note;
        note.height = 8;
        ReportItem label;
        label.kind = ItemKind::Memo;
        label.rect = QRectF(0, 0, m_t.page.printableWidth(), 8);
        label.text = m_t.noDataText;
        label.font = m_t.font;
        label.hAlign = HAlign::Center;
        note.items << label;
        place(&note, 0);
    }

    const ReportBand *detail = m_t.band(BandKind::Detail);
    // Closes groups from the innermost level out to fromLevel. Each footer aggregates from its
    // group's first row to lastRow, and the group is dropped from the reprint list.
    auto footers = [&](int fromLevel, int lastRow) {
        for (int g = int(groups.size()) - 1; g >= fromLevel; --g) {
            m_openGroups.removeAll(g);
            place(m_t.band(BandKind::GroupFooter, groups.at(g)), lastRow, {m_groupStart.at(g), lastRow});
        }
    };
    for (int r = 0; r < n; ++r) {
        // The default level is the group count: no group changed, so no footer or header prints
        // for this row.
        int level = int(groups.size());
        if (r == 0) {
            level = 0;
        } else {
            // level is the outermost group whose value differs from the previous row, and every
            // group from there inward ends and restarts. With groups A and B and a change only in
            // A, footers print for B then A, then headers for A then B.
            for (int g = 0; g < groups.size(); ++g)
                if (mainValue(r, groups.at(g)) != mainValue(r - 1, groups.at(g))) {
                    level = g;
                    break;
                }
            footers(level, r - 1);
        }
        for (int g = level; g < groups.size(); ++g) {
            m_groupStart[g] = r;
            const ReportBand *gh = m_t.band(BandKind::GroupHeader, groups.at(g));
            // A newPageBefore break happens only when the page already holds body bands, which
            // avoids an empty page.
            if (gh && gh->newPageBefore && pageHasBody()) {
                m_row = r;
                newPage();
            }
            // a header never stays alone at the bottom of a page
            double keep = measure(detail, r);
            // keep adds the detail row's height and the heights of the inner group headers that
            // print right after this one.
            for (int inner = g + 1; inner < groups.size(); ++inner)
                keep += measure(m_t.band(BandKind::GroupHeader, groups.at(inner)), r);
            place(gh, r, {r, r}, keep);
            m_openGroups << g;
        }
        place(detail, r, {r, r});
        // The page's row range starts at its first detail row; newPage resets it, so a break
        // inside place restarts it at r.
        if (m_pageRows.first < 0)
            m_pageRows.first = r;
        m_pageRows.last = r;
    }
    if (n > 0)
        footers(0, n - 1);
    // The summary aggregates over all rows, or over none (first = -1) when the main source is
    // empty.
    place(m_t.band(BandKind::Summary), qMax(0, n - 1), {n > 0 ? 0 : -1, n - 1});
    finishPage();

    // Second pass: the page count is known now.
    const QString total = QString::number(m_pages.size());
    // Only elements flagged at build time are searched. On page 2 of 5, "{page} de {pages}"
    // becomes "2 de 5".
    for (int p = 0; p < m_pages.size(); ++p) {
        const QString number = QString::number(p + 1);
        QList<RenderedElement> &els = m_pages[p].elements;
        const QList<bool> &flags = m_tokens.at(p);
        for (int i = 0; i < els.size() && i < flags.size(); ++i) {
            if (!flags.at(i))
                continue;
            for (QString &line : els[i].lines)
                line.replace(QStringLiteral("{page}"), number).replace(QStringLiteral("{pages}"), total);
        }
    }

    ReportDocument doc;
    doc.page = m_t.page;
    doc.title = m_t.name;
    doc.printedAt = m_at;
    doc.pages = std::move(m_pages);
    return doc;
}

} // namespace

namespace {
// One static measurer serves the public measuring functions, so its metrics cache persists between
// calls.
Measurer &sharedMeasurer()
{
    static Measurer measure;
    return measure;
}
} // namespace

double reportTextWidth(const ReportFont &font, const QString &text)
{
    return sharedMeasurer().width(font, text);
}

double reportLineHeight(const ReportFont &font)
{
    return sharedMeasurer().lineHeight(font);
}

double reportTextPadding()
{
    return kPadX;
}

// Each call lays out with a fresh Layouter, so no page state carries over between renderings.
ReportDocument renderReport(const ReportTemplate &report, const ReportData &data, const QDateTime &printedAt)
{
    return Layouter(report, data, printedAt).run();
}

void paintReportPage(QPainter &painter, const ReportDocument &doc, int index, const QRectF &target,
                     const QString &highlight)
{
    if (index < 0 || index >= doc.pages.size())
        return;
    const QSizeF paper = doc.page.paperSize();
    // s converts millimetres to device pixels and comes from the target width; for example, a 210
    // mm page drawn 840 px wide gives 4 px/mm.
    const double s = target.width() / paper.width(); // device pixels per mm
    const double dpi = painter.device() ? painter.device()->logicalDpiY() : 96.0;
    auto map = [&](const QRectF &r) {
        return QRectF(target.left() + r.left() * s, target.top() + r.top() * s, r.width() * s, r.height() * s);
    };
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    QHash<QString, QFont> fonts;
    for (const RenderedElement &e : doc.pages.at(index).elements) {
        const QRectF r = map(e.rect);
        // Pens are at least half a pixel wide, so hairlines stay visible at small scales.
        QPen pen(Qt::black, qMax(0.5, e.lineWidth * s));
        switch (e.type) {
        case RenderedElement::Line:
            painter.setPen(pen);
            painter.drawLine(r.topLeft(), r.bottomRight());
            break;
        case RenderedElement::Rect:
            painter.setPen(pen);
            painter.setBrush(e.fill ? QBrush(QColor(230, 230, 230)) : QBrush(Qt::NoBrush));
            painter.drawRect(r);
            painter.setBrush(Qt::NoBrush);
            break;
        case RenderedElement::Image:
            if (!e.image.isNull()) {
                QSizeF sz = e.image.size();
                // Images keep their aspect ratio and are centred inside their rect.
                sz.scale(r.size(), Qt::KeepAspectRatio);
                const QRectF dst(r.left() + (r.width() - sz.width()) / 2, r.top() + (r.height() - sz.height()) / 2,
                                 sz.width(), sz.height());
                painter.drawImage(dst, e.image);
            }
            break;
        case RenderedElement::Text: {
            if (e.fill)
                painter.fillRect(r, QColor(230, 230, 230));
            if (e.border) {
                painter.setPen(pen);
                painter.drawRect(r);
            }
            const QString key = QStringLiteral("%1|%2|%3%4%5").arg(e.font.family).arg(e.font.size).arg(e.font.bold).arg(e.font.italic).arg(e.font.underline);
            auto f = fonts.find(key);
            if (f == fonts.end())
                f = fonts.insert(key, qfont(e.font, e.font.size * s * 25.4 / dpi));
            painter.setFont(*f);
            painter.setPen(Qt::black);
            const double lh = e.lineHeight * s;
            const double block = lh * e.lines.size();
            // Top alignment starts below the vertical padding; centring uses the full rect height
            // without padding.
            double y = r.top() + kPadY * s;
            if (e.vAlign == VAlign::Center)
                y = r.top() + (r.height() - block) / 2;
            else if (e.vAlign == VAlign::Bottom)
                y = r.bottom() - kPadY * s - block;
            int flags = Qt::AlignVCenter | Qt::TextDontClip | Qt::TextSingleLine;
            flags |= e.hAlign == HAlign::Right ? Qt::AlignRight : e.hAlign == HAlign::Center ? Qt::AlignHCenter : Qt::AlignLeft;
            const double x = r.left() + kPadX * s;
            const double w = qMax(0.0, r.width() - 2 * kPadX * s);
            const QFontMetricsF metrics(*f, painter.device());
            for (int i = 0; i < e.lines.size(); ++i) {
                const QString &line = e.lines.at(i);
                const QRectF lr(x, y, w, lh);
                // Lines containing the search text, compared without case, get a translucent fill
                // behind them.
                if (!highlight.isEmpty() && line.contains(highlight, Qt::CaseInsensitive))
                    painter.fillRect(lr, QColor(255, 235, 59, 160));
                // A justified line spreads its words over the width; the last
                // line of a paragraph stays as it is.
                const bool paragraphEnd = i + 1 == e.lines.size() || e.lines.at(i + 1).isEmpty();
                const QStringList words = line.split(u' ', Qt::SkipEmptyParts);
                double natural = 0;
                if (e.hAlign == HAlign::Justify && !paragraphEnd && words.size() > 1) {
                    for (const QString &word : words)
                        natural += metrics.horizontalAdvance(word);
                }
                // Justifying happens only when the words alone are narrower than the cell, and the
                // slack is shared evenly between gaps. For example, 40 units of words in 50 units
                // with 5 words give gaps of 2.5.
                if (natural > 0 && natural < w) {
                    const double gap = (w - natural) / (words.size() - 1);
                    double wx = x;
                    for (const QString &word : words) {
                        const double ww = metrics.horizontalAdvance(word);
                        painter.drawText(QRectF(wx, y, ww + gap, lh), Qt::AlignVCenter | Qt::AlignLeft | Qt::TextDontClip | Qt::TextSingleLine, word);
                        wx += ww + gap;
                    }
                } else {
                    painter.drawText(lr, flags, line);
                }
                // Lines are stacked by the layout's line height scaled to the device, not by the
                // painter's own metrics.
                y += lh;
            }
            break;
        }
        }
    }
    // Restores the pen, brush, font and render hints that the caller had before painting.
    painter.restore();
}

} // namespace xrbqj
