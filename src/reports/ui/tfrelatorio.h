#pragma once

#include "reports/layoutmanager.h"

#include <QDialog>
#include <memory>

class QLabel;
class QPushButton;
class QScrollArea;
class QTreeWidget;

namespace xrbqj {

class ReportPageView;
struct ReportDocument;

// The answers of a person through dialogs: input box, message boxes, file
// dialogs and the designer.
class DialogLayoutPrompts final : public LayoutPrompts
{
public:
    explicit DialogLayoutPrompts(QWidget *parent) : m_parent(parent) {}
    std::optional<QString> askName(const QString &title, const QString &prompt, const QString &preset) override;
    bool confirm(const QString &caption, const QString &text) override;
    void information(const QString &caption, const QString &text) override;
    void warning(const QString &caption, const QString &text) override;
    QString saveFileName(const QString &filter, const QString &proposed) override;
    QString openFileName(const QString &filter) override;
    std::optional<ReportTemplate> design(const ReportTemplate &layout) override;

private:
    QWidget *m_parent;
};

// The layout manager window "Gerênciador de Relatórios - DWAX 8.0".
class TFRelatorio final : public QDialog
{
    Q_OBJECT
public:
    // prompts: nullptr for the dialogs; tests pass a script.
    TFRelatorio(LayoutStore &store, const QString &form, Report &source, Report &report,
                LayoutPrompts *prompts = nullptr, QWidget *parent = nullptr);
    ~TFRelatorio() override;

    LayoutManager &manager() { return *m_manager; }
    QTreeWidget *list() const { return m_list; }
    QString statusText() const;
    int previewZoom() const;

    void fillList();
    void selectRow(int row);
    void zoomBy(int delta);
    void cancelPreview();
    void openHelp();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void run(const std::function<bool()> &command, bool refill = true);
    void renderPreview();

    std::unique_ptr<DialogLayoutPrompts> m_ownPrompts;
    std::unique_ptr<LayoutManager> m_manager;
    Report &m_report;
    std::unique_ptr<ReportDocument> m_doc;
    QTreeWidget *m_list = nullptr;
    ReportPageView *m_preview = nullptr;
    QScrollArea *m_scroll = nullptr;
    QLabel *m_status = nullptr;
    QPushButton *m_ok = nullptr;
    bool m_shown = false;
};

// Opens the manager for a window's report; afterwards the report's template
// file name is cleared.
void abrirGerenciadorLayout(QWidget *parent, LayoutStore &store, const QString &form, const QString &fileName,
                            Report &source, Report &report);

} // namespace xrbqj
