/*
 * Shows a laid-out report in a modal dialog. ReportPageView paints one page of a ReportDocument,
 * scaled from millimetres to screen pixels. ReportPreview wraps that view in a scroll area with a
 * toolbar for page navigation, zoom, text search, printing and PDF export. The dialog owns its
 * copy of the document and gives the view a pointer to it, so the view depends on the dialog
 * staying alive. Every navigation path goes through goToPage, which clamps the index, moves the
 * view, syncs the page spin box and refreshes the status line.
 */
#include "reports/ui/reportpreview.h"

#include "core/errors.h"
#include "reports/reportpdf.h"

#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

namespace xrbqj {

namespace {
// Screen resolution used for sizing: 96 pixels per inch over 25.4 mm per inch, about 3.78 px per
// mm at 100% zoom.
constexpr double kScreenPxPerMm = 96.0 / 25.4;
}

ReportPageView::ReportPageView(QWidget *parent) : QWidget(parent)
{
    // The paint event covers every pixel with the grey backdrop and then the page, so Qt need not
    // clear the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

// Resets to the first page because the old index may not exist in the new document. The widget is
// resized at once so the scroll area shows the new paper size. A null document leaves only the
// grey backdrop.
void ReportPageView::setDocument(const ReportDocument *doc)
{
    m_doc = doc;
    m_page = 0;
    updateGeometry();
    resize(sizeHint());
    update();
}

void ReportPageView::setPage(int page)
{
    // With no document, or an empty one, the page index is left alone, since qBound would
    // otherwise get an upper bound of -1.
    if (!m_doc || m_doc->pageCount() == 0)
        return;
    // Out-of-range requests clamp to the nearest page; for example, 7 on a 5-page document shows
    // page index 4.
    m_page = qBound(0, page, m_doc->pageCount() - 1);
    update();
}

void ReportPageView::setZoom(int percent)
{
    // Zoom is held between 10% and 400%. The explicit resize is needed because the scroll area
    // does not resize its widget on its own.
    m_zoom = qBound(10, percent, 400);
    updateGeometry();
    resize(sizeHint());
    update();
}

void ReportPageView::setHighlight(const QString &text)
{
    m_highlight = text;
    update();
}

QSize ReportPageView::sizeHint() const
{
    // Without a document an A4 portrait sheet (210 by 297 mm) is assumed, so the empty view still
    // has a page-shaped size.
    const QSizeF paper = m_doc ? m_doc->page.paperSize() : QSizeF(210, 297);
    const double s = kScreenPxPerMm * m_zoom / 100.0;
    // Adds a 12 px margin on each side. At 80% zoom the scale is about 3.024 px/mm, so an A4
    // portrait page gives 634+24 = 658 by 898+24 = 922 pixels.
    return QSize(int(paper.width() * s) + 24, int(paper.height() * s) + 24);
}

void ReportPageView::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), QColor(128, 128, 128));
    if (!m_doc)
        return;
    const QSizeF paper = m_doc->page.paperSize();
    const double s = kScreenPxPerMm * m_zoom / 100.0;
    // The page sits at the 12 px margin with the same scale as sizeHint. A dark copy offset by 3
    // px is drawn first and becomes its drop shadow.
    const QRectF page(12, 12, paper.width() * s, paper.height() * s);
    p.fillRect(page.translated(3, 3), QColor(60, 60, 60));
    p.fillRect(page, Qt::white);
    // Content drawing is left to paintReportPage, which gets the page rectangle in widget pixels
    // and the current search text as highlight.
    paintReportPage(p, *m_doc, m_page, page, m_highlight);
}

// The document is taken by value and moved in, so the view's pointer to m_doc stays valid while
// the dialog exists.
ReportPreview::ReportPreview(ReportDocument doc, QWidget *parent, int zoomPercent)
    : QDialog(parent), m_doc(std::move(doc))
{
    setObjectName(QStringLiteral("ReportPreview"));
    setWindowTitle(m_doc.title.isEmpty() ? QStringLiteral("Visualização") : QStringLiteral("Visualização - %1").arg(m_doc.title));
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint | Qt::WindowMinimizeButtonHint);

    auto *bar = new QHBoxLayout;
    // Creates tool buttons in toolbar order. It captures the layout by reference, so it is only
    // used inside the constructor.
    auto button = [&](const QString &text, const QString &tip) {
        auto *b = new QToolButton(this);
        b->setText(text);
        b->setToolTip(tip);
        bar->addWidget(b);
        return b;
    };
    auto *print = button(QStringLiteral("Imprimir"), QStringLiteral("Imprimir o relatório"));
    auto *pdf = button(QStringLiteral("Exportar PDF"), QStringLiteral("Salvar o relatório em PDF"));
    bar->addSpacing(12);
    auto *first = button(QStringLiteral("|<"), QStringLiteral("Primeira página"));
    auto *prev = button(QStringLiteral("<"), QStringLiteral("Página anterior"));
    m_pageBox = new QSpinBox(this);
    // The range is at least 1..1, even for a document with no pages.
    m_pageBox->setRange(1, qMax(1, m_doc.pageCount()));
    bar->addWidget(m_pageBox);
    m_pageCount = new QLabel(QStringLiteral("de %1").arg(m_doc.pageCount()), this);
    bar->addWidget(m_pageCount);
    auto *next = button(QStringLiteral(">"), QStringLiteral("Próxima página"));
    auto *last = button(QStringLiteral(">|"), QStringLiteral("Última página"));
    bar->addSpacing(12);
    bar->addWidget(new QLabel(QStringLiteral("Zoom:"), this));
    m_zoom = new QComboBox(this);
    m_zoom->setEditable(true);
    // Each preset stores its number as item data, so findData below can match the requested
    // starting zoom.
    for (int z : {50, 75, 80, 100, 125, 150, 200})
        m_zoom->addItem(QStringLiteral("%1%").arg(z), z);
    bar->addWidget(m_zoom);
    bar->addSpacing(12);
    m_search = new QLineEdit(this);
    m_search->setPlaceholderText(QStringLiteral("Localizar texto"));
    m_search->setClearButtonEnabled(true);
    bar->addWidget(m_search);
    auto *findNext = button(QStringLiteral("Localizar"), QStringLiteral("Localizar a próxima página com o texto"));
    bar->addStretch(1);
    auto *close = new QPushButton(QStringLiteral("Fechar"), this);
    bar->addWidget(close);

    // Created without a parent; setWidget below makes the scroll area its owner.
    m_view = new ReportPageView;
    m_view->setDocument(&m_doc);
    m_view->setZoom(zoomPercent);
    m_scroll = new QScrollArea(this);
    m_scroll->setWidget(m_view);
    m_scroll->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_scroll->setBackgroundRole(QPalette::Dark);
    m_status = new QLabel(this);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(m_scroll, 1);
    layout->addWidget(m_status);

    // A starting zoom that is not a preset is shown as typed text; for example, 90 becomes "90%".
    // This happens before the signal connections, so it does not apply the zoom a second time.
    const int zi = m_zoom->findData(zoomPercent);
    if (zi >= 0)
        m_zoom->setCurrentIndex(zi);
    else
        m_zoom->setEditText(QStringLiteral("%1%").arg(zoomPercent));

    connect(print, &QToolButton::clicked, this, &ReportPreview::print);
    connect(pdf, &QToolButton::clicked, this, &ReportPreview::exportPdf);
    connect(first, &QToolButton::clicked, this, [this] { goToPage(0); });
    connect(prev, &QToolButton::clicked, this, [this] { goToPage(currentPage() - 1); });
    connect(next, &QToolButton::clicked, this, [this] { goToPage(currentPage() + 1); });
    connect(last, &QToolButton::clicked, this, [this] { goToPage(m_doc.pageCount() - 1); });
    // The spin box counts from 1, while pages count from 0.
    connect(m_pageBox, &QSpinBox::valueChanged, this, [this](int v) { goToPage(v - 1); });
    connect(m_zoom, &QComboBox::currentTextChanged, this, [this](const QString &t) {
        bool ok = false;
        // Text such as " 125 %" parses once the percent sign is removed. Non-numbers and values
        // below 10 are ignored, and setZoom still caps large values at 400.
        const int z = QString(t).remove(u'%').trimmed().toInt(&ok);
        if (ok && z >= 10)
            m_view->setZoom(z);
    });
    connect(findNext, &QToolButton::clicked, this, [this] { find(m_search->text()); });
    connect(m_search, &QLineEdit::returnPressed, this, [this] { find(m_search->text()); });
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    updateStatus();
}

void ReportPreview::goToPage(int page)
{
    if (m_doc.pageCount() == 0)
        return;
    page = qBound(0, page, m_doc.pageCount() - 1);
    m_view->setPage(page);
    // The spin box is updated under a signal blocker, because its valueChanged signal would
    // otherwise call goToPage again.
    if (m_pageBox->value() != page + 1) {
        QSignalBlocker block(m_pageBox);
        m_pageBox->setValue(page + 1);
    }
    // Scrolls back to the top-left so the new page is shown from its top.
    m_scroll->ensureVisible(0, 0);
    updateStatus();
}

// The highlight is set first, so even an empty or failed search updates or clears the marking. The
// scan starts after the current page and wraps around, testing each page once; with 5 pages and
// current index 3, it tries 4, 0, 1, 2 and finally 3. Matching ignores case.
bool ReportPreview::find(const QString &text, bool fromNext)
{
    m_view->setHighlight(text);
    if (text.isEmpty() || m_doc.pageCount() == 0)
        return false;
    const int n = m_doc.pageCount();
    const int start = currentPage() + (fromNext ? 1 : 0);
    for (int i = 0; i < n; ++i) {
        const int p = (start + i) % n;
        if (m_doc.pages.at(p).text().contains(text, Qt::CaseInsensitive)) {
            goToPage(p);
            return true;
        }
    }
    m_status->setText(QStringLiteral("Texto não encontrado: %1").arg(text));
    return false;
}

void ReportPreview::print()
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageOrientation(m_doc.page.orientation == PageOrientation::Landscape ? QPageLayout::Landscape
                                                                                    : QPageLayout::Portrait);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setFullPage(true);
    printer.setDocName(m_doc.title);
    printer.setFromTo(1, m_doc.pageCount());
    QPrintDialog dialog(&printer, this);
    dialog.setWindowTitle(QStringLiteral("Imprimir"));
    if (dialog.exec() != QDialog::Accepted)
        return;
    // The print dialog's range counts from 1; it is converted to 0-based and clamped to the
    // document. When all pages are chosen, the defaults cover the whole document.
    int from = 0, to = m_doc.pageCount() - 1;
    if (printer.printRange() == QPrinter::PageRange) {
        from = qMax(0, printer.fromPage() - 1);
        to = qMin(to, printer.toPage() - 1);
    } else if (printer.printRange() == QPrinter::CurrentPage) {
        from = to = currentPage();
    }
    QPainter painter(&printer);
    // In full-page mode each report page is painted into a rectangle the size of the whole sheet,
    // in device pixels.
    const QRectF target = printer.paperRect(QPrinter::DevicePixel);
    for (int p = from; p <= to; ++p) {
        // A new sheet is started before every page except the first, so no blank sheet trails the
        // job.
        if (p > from)
            printer.newPage();
        paintReportPage(painter, m_doc, p, QRectF(0, 0, target.width(), target.height()));
    }
}

void ReportPreview::exportPdf()
{
    // An untitled report proposes a default name; ".pdf" is appended in both cases.
    QString proposed = m_doc.title.isEmpty() ? QStringLiteral("relatorio") : m_doc.title;
    const QString path = QFileDialog::getSaveFileName(this, QStringLiteral("Exportar para PDF"), proposed + QStringLiteral(".pdf"),
                                                      QStringLiteral("Arquivo PDF (*.pdf)"));
    if (path.isEmpty())
        return;
    // Writer failures arrive as Error and are shown in a box; the status line changes only on
    // success.
    try {
        writeReportPdf(m_doc, path);
        m_status->setText(QStringLiteral("Relatório salvo em %1").arg(QDir::toNativeSeparators(path)));
    } catch (const Error &e) {
        QMessageBox::critical(this, QStringLiteral("Erro"), e.message());
    }
}

void ReportPreview::updateStatus()
{
    m_status->setText(QStringLiteral("Página %1 de %2").arg(currentPage() + 1).arg(m_doc.pageCount()));
}

// The dialog lives on the stack and exec blocks until it closes, so the copied document is freed
// on return.
void previewReport(QWidget *parent, const ReportDocument &doc, int zoomPercent)
{
    ReportPreview preview(doc, parent, zoomPercent);
    preview.setWindowState(preview.windowState() | Qt::WindowMaximized);
    preview.exec();
}

} // namespace xrbqj
