#pragma once

#include "reports/layoutstore.h"
#include "reports/reportdata.h"
#include "reports/reportmodel.h"

#include <QString>
#include <optional>

namespace xrbqj {

// The report component of a window: the layout it holds now (the built-in
// one until a stored layout is loaded into it) and the data it prints.
class Report
{
public:
    Report(const QString &componentName, const ReportTemplate &builtIn)
        : m_component(componentName), m_builtIn(builtIn), m_layout(builtIn) {}

    QString componentName() const { return m_component; }
    const ReportTemplate &layout() const { return m_layout; }
    void setLayout(const ReportTemplate &layout) { m_layout = layout; }
    const ReportTemplate &builtIn() const { return m_builtIn; }
    QString fileName() const { return m_fileName; }
    void setFileName(const QString &name) { m_fileName = name; }

    ReportData data;          // what previews and prints read
    bool dataOpen = false;    // the manager previews only an open report

private:
    QString m_component;
    ReportTemplate m_builtIn;
    ReportTemplate m_layout;
    QString m_fileName;
};

// Loads the default layout of a window's report into it. Without a default
// (or when the stored text cannot be read, problem then says why) the report
// keeps the layout it holds. Returns whether a stored layout was loaded.
bool carregarLayoutPadrao(LayoutStore &store, const QString &form, Report &report, QString *problem = nullptr);

// What the manager asks of the person using it; the window answers with
// dialogs, the tests with a script.
class LayoutPrompts
{
public:
    virtual ~LayoutPrompts() = default;
    // Input box; nullopt when cancelled.
    virtual std::optional<QString> askName(const QString &title, const QString &prompt, const QString &preset) = 0;
    virtual bool confirm(const QString &caption, const QString &text) = 0; // Yes/No, No the default
    virtual void information(const QString &caption, const QString &text) = 0;
    virtual void warning(const QString &caption, const QString &text) = 0;
    virtual QString saveFileName(const QString &filter, const QString &proposed) = 0; // empty = cancelled
    virtual QString openFileName(const QString &filter) = 0;
    // The designer over a copy of the layout; nullopt when discarded.
    virtual std::optional<ReportTemplate> design(const ReportTemplate &layout) = 0;
};

// The commands of the layout manager window TFRelatorio, without the window.
// Every command that changes rows applies them in one transaction and
// refills the list; the list is of the window's report only. Beside the
// stored rows the window lists the layout built into the program: it can be
// selected, previewed, copied, saved to a file and made the default (no
// stored row marked), but, like a vendor's layout, not altered, renamed or
// deleted.
class LayoutManager
{
public:
    LayoutManager(LayoutStore &store, LayoutPrompts &prompts, const QString &form, Report &source, Report &report);

    QString form() const { return m_form; }
    QString component() const { return m_report.componentName().toUpper(); }
    const QList<StoredLayout> &items() const { return m_items; }
    int selected() const { return m_selected; }
    const StoredLayout *current() const; // nullptr also while the built-in layout is selected
    bool builtInSelected() const { return m_builtInSelected; }
    bool builtInIsDefault() const;       // no stored row is marked as the default

    void refresh();            // reread the list, select the first row
    bool select(int index);    // loads the row's layout into the report
    bool selectByName(const QString &name);
    void selectBuiltIn();      // loads the built-in layout into the report

    bool incluir();
    bool alterar();
    bool excluir();
    bool padrao();
    bool original();
    void ok() {}               // every command applies at once: nothing is pending
    bool renomear();
    bool copiar();
    bool salvarEmArquivo();
    bool carregarDeArquivo();

    // The item's name without , . : / * - " ´ ' ( ) [ ] { } | and with ".RTM".
    static QString proposedFileName(const QString &name);

    static const QString kNameTitle;
    static const QString kBuiltInName; // the built-in layout's entry in the list

private:
    std::optional<QString> askNewName();
    bool apply(const LayoutChanges &changes);
    void loadInto(const StoredLayout &row);

    LayoutStore &m_store;
    LayoutPrompts &m_prompts;
    QString m_form;
    Report &m_source;
    Report &m_report;
    QList<StoredLayout> m_items;
    int m_selected = -1;
    bool m_builtInSelected = false;
};

} // namespace xrbqj
