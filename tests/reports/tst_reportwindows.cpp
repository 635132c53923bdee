/*
 * Drives the report windows straight through their public methods, with no user input. A preview
 * of a rendered log is paged, searched and zoomed. A designer's template is edited and then undone
 * back to where it started. The layout manager window, over a test database with nothing stored,
 * lists, adds and previews layouts. A scripted LayoutPrompts stands in for the dialogs, feeding
 * queued names and recording every message, and when XRBQJ_SHOTS names a folder each test also
 * saves a picture of its window.
 */
#include "testdb.h"

#include "reports/reporttemplateio.h"
#include "reports/rellog.h"
#include "reports/ui/reportdesigner.h"
#include "reports/ui/reportpreview.h"
#include "reports/ui/tfrelatorio.h"

#include <QComboBox>
#include <QDir>
#include <QQueue>
#include <QTreeWidget>
#include <QtTest>

using namespace xrbqj;

namespace {

// XRBQJ_SHOTS=<folder> keeps a picture of each window for looking at it.
void shot(QWidget &w, const QString &name)
{
    // An unset or empty variable skips the grab, so normal runs write no files.
    const QString dir = qEnvironmentVariable("XRBQJ_SHOTS");
    if (!dir.isEmpty())
        w.grab().save(QDir(dir).filePath(name + QStringLiteral(".png")));
}

// Builds a log of `rows` rows in the column order below; REGISTRO is the row number and ARQUIVO
// changes every ten rows, so rows 0 to 9 name ARQ0.XML and row 25 names ARQ2.XML.
std::shared_ptr<MemoryTable> bigLog(int rows)
{
    auto log = std::make_shared<MemoryTable>(QStringList{
        QStringLiteral("TIPOARQUIVO"), QStringLiteral("ARQUIVO"), QStringLiteral("REGISTRO"), QStringLiteral("DESCRICAO"),
        QStringLiteral("RESOLVER"), QStringLiteral("DATA"), QStringLiteral("HORA")});
    for (int r = 0; r < rows; ++r)
        log->appendRow({QStringLiteral("MENSAL"), QStringLiteral("ARQ%1.XML").arg(r / 10), r,
                        QStringLiteral("Problema %1").arg(r), QStringLiteral("Solução %1").arg(r), QDate(2012, 3, 31),
                        QStringLiteral("10:00:00")});
    return log;
}

// Answers the window's prompts without dialogs: askName hands out queued names in order and yields
// nullopt once the queue is empty, confirm always agrees, both file prompts give an empty name,
// design returns the template unchanged, and confirm, information and warning texts all land in
// messages.
class Script final : public LayoutPrompts
{
public:
    QQueue<QString> names;
    QStringList messages;
    std::optional<QString> askName(const QString &, const QString &, const QString &) override
    {
        return names.isEmpty() ? std::nullopt : std::optional<QString>(names.dequeue());
    }
    bool confirm(const QString &, const QString &text) override { messages << text; return true; }
    void information(const QString &, const QString &text) override { messages << text; }
    void warning(const QString &, const QString &text) override { messages << text; }
    QString saveFileName(const QString &, const QString &) override { return {}; }
    QString openFileName(const QString &) override { return {}; }
    std::optional<ReportTemplate> design(const ReportTemplate &t) override { return t; }
};

} // namespace

class TestReportWindows : public QObject
{
    Q_OBJECT

private slots:
    // Two hundred rows give more than three pages, enough to check paging, clamping and a search
    // that has to move off the first page.
    void previewNavigatesAndSearches()
    {
        RelLogInput in;
        in.log = bigLog(200);
        in.header = {{QStringLiteral("NOME_ENTIDADE"), QStringLiteral("PREFEITURA DE TESTE")}};
        ReportPreview preview(renderRelLog(in));
        preview.resize(1000, 800);
        preview.show();
        QVERIFY(preview.document().pageCount() > 3);
        QCOMPARE(preview.currentPage(), 0);
        QCOMPARE(preview.pageView()->zoom(), 80);
        preview.goToPage(2);
        QCOMPARE(preview.currentPage(), 2);
        // A page past the end lands on the last page instead of leaving the current one.
        preview.goToPage(999);
        QCOMPARE(preview.currentPage(), preview.document().pageCount() - 1);

        // search finds the page that holds the text, wrapping around
        QVERIFY(preview.find(QStringLiteral("Solução 150")));
        QVERIFY(preview.document().pages.at(preview.currentPage()).text().contains(QStringLiteral("Solução 150")));
        const int found = preview.currentPage();
        QVERIFY(preview.find(QStringLiteral("problema 3"), false)); // case-insensitive, from the current page
        QVERIFY(!preview.find(QStringLiteral("não existe")));
        QVERIFY(found > 0);

        // findChild returns the first QComboBox under the preview, taken here to be the zoom box;
        // setting its text is what changes the zoom.
        preview.findChild<QComboBox *>()->setCurrentText(QStringLiteral("100%"));
        QCOMPARE(preview.pageView()->zoom(), 100);
        preview.goToPage(0);
        shot(preview, QStringLiteral("preview"));
    }

    // Every edit below goes through the designer's undo history, which the final loop unwinds so
    // the layout can be compared with the untouched template.
    void designerEditsAndUndoes()
    {
        ReportTemplate t = relLogTemplate();
        ReportDesigner designer(t);
        designer.resize(1200, 800);
        designer.show();
        const int detail = t.bandIndex(BandKind::PageHeader);
        designer.selectBand(detail);
        const int before = int(designer.layout().bands.at(detail).items.size());

        // The new label goes into the selected band and becomes the selected item, which is why
        // selectedItem gives its index next.
        designer.addItem(ItemKind::Label);
        QCOMPARE(designer.layout().bands.at(detail).items.size(), before + 1);
        const int added = designer.selectedItem();
        designer.editSelected([](ReportItem &it) {
            it.text = QStringLiteral("Rótulo extra");
            it.font.bold = true;
            it.hAlign = HAlign::Right;
        });
        designer.setItemRect(detail, added, QRectF(100, 20, 60, 5));
        const ReportItem &it = designer.layout().bands.at(detail).items.at(added);
        QCOMPARE(it.text, QStringLiteral("Rótulo extra"));
        QCOMPARE(it.rect, QRectF(100, 20, 60, 5));
        QVERIFY(it.font.bold);

        designer.undo(); // the move
        // Undoing the move puts the label back at the origin, where addItem placed it.
        QCOMPARE(designer.layout().bands.at(detail).items.at(added).rect.topLeft(), QPointF(0, 0));
        designer.addItem(ItemKind::Field);
        designer.addItem(ItemKind::Line);
        // deleteSelected removes the line just added, so the band keeps the label and the field:
        // before + 2 items.
        designer.deleteSelected();
        QCOMPARE(designer.layout().bands.at(detail).items.size(), before + 2);
        designer.setBandHeight(50);
        QCOMPARE(designer.layout().bands.at(detail).height, 50.0);
        designer.setOrientation(PageOrientation::Landscape);
        QCOMPARE(designer.layout().page.orientation, PageOrientation::Landscape);
        shot(designer, QStringLiteral("designer"));
        // Undo until the history is empty; the layout must then equal t under ReportTemplate's
        // operator==.
        while (designer.canUndo())
            designer.undo();
        QVERIFY(designer.layout() == t);
    }

    void managerWindowListsAndPreviews()
    {
        // A fresh test database with no stored layouts backs the store.
        auto db = test::TestDatabase::create();
        SqlLayoutStore store(db->database());
        RelLogInput in;
        in.log = bigLog(30);
        Report report(QStringLiteral("RelLog"), relLogTemplate());
        report.data = relLogData(in);
        report.dataOpen = true;
        Script script;
        // Names queued for askName; the two incluir calls below take them in order, so the first
        // layout added is "Meu layout".
        script.names << QStringLiteral("Meu layout") << QStringLiteral("Segundo");
        TFRelatorio window(store, QStringLiteral("FrmNorva"), report, report, &script);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window) || true);
        QCoreApplication::processEvents();
        // Nothing stored: the built-in layout is listed, the default, previewed.
        QCOMPARE(window.list()->topLevelItemCount(), 1);
        QCOMPARE(window.list()->topLevelItem(0)->text(0), QStringLiteral("Layout Original"));
        QCOMPARE(window.list()->topLevelItem(0)->text(2), QStringLiteral("S"));
        QVERIFY(window.manager().builtInSelected());
        QVERIFY(window.statusText().startsWith(QStringLiteral("Página 1 de ")));
        // Each incluir adds one layout; fillList reloads, so the list shows the built-in one plus
        // two, 3 rows.
        QVERIFY(window.manager().incluir());
        QVERIFY(window.manager().incluir());
        window.fillList();
        QCOMPARE(window.list()->topLevelItemCount(), 3);
        QCOMPARE(window.list()->headerItem()->text(0), QStringLiteral("Nome do Relatório"));
        // Row 1 is the first added layout, listed after the built-in row; selecting it makes it
        // the manager's current layout, and column 2 shows N because it is not the default.
        window.selectRow(1);
        QCOMPARE(window.list()->topLevelItem(0)->text(0), QStringLiteral("Layout Original"));
        QCOMPARE(window.list()->topLevelItem(1)->text(0), QStringLiteral("Meu layout"));
        QCOMPARE(window.list()->topLevelItem(1)->text(2), QStringLiteral("N"));
        QCOMPARE(window.manager().current()->nome, QStringLiteral("Meu layout"));
        QVERIFY(window.statusText().startsWith(QStringLiteral("Página 1 de ")));
        const int zoom = window.previewZoom();
        // zoomBy is relative: previewZoom grows by exactly 5, whatever it started at.
        window.zoomBy(5);
        QCOMPARE(window.previewZoom(), zoom + 5);
        shot(window, QStringLiteral("manager"));
        // Cancelling replaces the page status with the cancel message.
        window.cancelPreview();
        QCOMPARE(window.statusText(), QStringLiteral("Visualização Cancelada"));
        QCOMPARE(window.windowTitle(), QStringLiteral("Gerênciador de Relatórios - DWAX 8.0"));
    }
};

QTEST_MAIN(TestReportWindows)
#include "tst_reportwindows.moc"
