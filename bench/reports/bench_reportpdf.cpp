// A 2,000-row, 6-column annex-style report: layout time, PDF time, pages per
// second, and the time until a preview can paint its first page.
#include "reports/reportengine.h"
#include "reports/reportpdf.h"
#include "reports/reporttemplateio.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <cstdio>

using namespace xrbqj;

int main(int argc, char **argv)
{
    // Without a display the application could not start, so the offscreen platform is used unless
    // the caller chose one.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // The first argument sets the row count; a non-numeric one makes toInt return 0.
    const int rows = argc > 1 ? QByteArray(argv[1]).toInt() : 2000;

    // The template extends the built-in "anexo-paisagem" frame; the "*" column takes the width the
    // others leave, and VALOR is totalled.
    const ReportTemplate t = readTemplate(R"(<xrbqj-report version="1" name="Bench" extends="anexo-paisagem">
  <param name="NUMERO">XXVI</param>
  <param name="TITULO">DEMONSTRATIVO DE TESTE DE DESEMPENHO</param>
  <table>
    <column title="Data" field="DATA" width="22" format="dd/mm/yyyy" align="center"/>
    <column title="Registro" field="REG" width="25"/>
    <column title="Identificação" field="NOME" width="*"/>
    <column title="Documento" field="DOC" width="35"/>
    <column title="Valor R$" field="VALOR" width="30" format="#,##0.00" align="right" sum="true"/>
    <column title="Nº NE" field="NE" width="25" align="center"/>
  </table>
</xrbqj-report>)");
    auto main = std::make_shared<MemoryTable>(QStringList{"DATA", "REG", "NOME", "DOC", "VALOR", "NE"});
    // Dates cycle through 30 days from 1 March 2012, and VALOR grows by 1 per row from 1234.56, so
    // every row differs.
    for (int r = 0; r < rows; ++r)
        main->appendRow({QDate(2012, 3, 1).addDays(r % 30), QStringLiteral("%1/%2").arg(r % 17).arg(r),
                         QStringLiteral("Bem patrimonial número %1 da secretaria de obras").arg(r),
                         QStringLiteral("DOC-%1").arg(r * 7), 1234.56 + r, QStringLiteral("%1/2012").arg(r + 1)});
    ReportData data;
    data.setSource(QStringLiteral("Dados"), main);
    data.setSource(QStringLiteral("Cabecalho"), MemoryTable::singleRow({{"NOME_ENTIDADE", "PREFEITURA DE TESTE"}}));
    data.params.insert(QStringLiteral("PERIODO"), QStringLiteral("Mês/Ano: 03/2012"));

    QElapsedTimer timer;
    timer.start();
    const ReportDocument doc = renderReport(t, data);
    const double layoutSecs = timer.nsecsElapsed() / 1e9;

    // what a preview does before showing page 1
    timer.restart();
    // Page 0 is painted into a white image. The painter lives in its own block so that it ends
    // before the timer is read.
    QImage screen(1123, 794, QImage::Format_RGB32);
    screen.fill(Qt::white);
    {
        QPainter p(&screen);
        paintReportPage(p, doc, 0, QRectF(0, 0, 1123, 794));
    }
    // A preview cannot paint before layout ends, so the layout time is added to the paint time.
    const double firstPageSecs = layoutSecs + timer.nsecsElapsed() / 1e9;

    QTemporaryDir dir;
    // A second argument keeps the PDF at that path; otherwise it goes into a temporary folder that
    // is removed on exit.
    const QString path = argc > 2 ? QString::fromLocal8Bit(argv[2]) : dir.filePath(QStringLiteral("bench.pdf"));
    timer.restart();
    writeReportPdf(doc, path);
    const double pdfSecs = timer.nsecsElapsed() / 1e9;
    const double total = layoutSecs + pdfSecs;
    std::printf("rows: %d, pages: %d\n", rows, doc.pageCount());
    std::printf("layout (both passes): %.3f s\n", layoutSecs);
    std::printf("preview first page:   %.3f s\n", firstPageSecs);
    std::printf("PDF writing:          %.3f s\n", pdfSecs);
    // Pages per second covers layout plus PDF writing: 80 pages in 2 s gives 40.
    std::printf("total to PDF:         %.3f s, %.1f pages/s\n", total, doc.pageCount() / total);
    return 0;
}
