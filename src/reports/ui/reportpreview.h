#pragma once

#include "reports/reportengine.h"

#include <QDialog>
#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QScrollArea;
class QSpinBox;

namespace xrbqj {

// One page of a laid-out report, painted at a zoom (100 = actual size at 96 dpi).
class ReportPageView final : public QWidget
{
    Q_OBJECT
public:
    explicit ReportPageView(QWidget *parent = nullptr);
    void setDocument(const ReportDocument *doc);
    void setPage(int page);
    int page() const { return m_page; }
    void setZoom(int percent);
    int zoom() const { return m_zoom; }
    void setHighlight(const QString &text);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    const ReportDocument *m_doc = nullptr;
    int m_page = 0;
    int m_zoom = 80;
    QString m_highlight;
};

// The preview window: page navigation, zoom, text search, print and export.
class ReportPreview final : public QDialog
{
    Q_OBJECT
public:
    explicit ReportPreview(ReportDocument doc, QWidget *parent = nullptr, int zoomPercent = 80);

    const ReportDocument &document() const { return m_doc; }
    ReportPageView *pageView() const { return m_view; }
    int currentPage() const { return m_view->page(); }
    void goToPage(int page);
    bool find(const QString &text, bool fromNext = true); // next page holding text
    void print();
    void exportPdf();

private:
    void updateStatus();

    ReportDocument m_doc;
    ReportPageView *m_view = nullptr;
    QScrollArea *m_scroll = nullptr;
    QSpinBox *m_pageBox = nullptr;
    QLabel *m_pageCount = nullptr;
    QComboBox *m_zoom = nullptr;
    QLineEdit *m_search = nullptr;
    QLabel *m_status = nullptr;
};

// Shows a report maximised and modal.
void previewReport(QWidget *parent, const ReportDocument &doc, int zoomPercent = 80);

} // namespace xrbqj
