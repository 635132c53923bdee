/*
 * Checks the report engine from formatting up to printed PDFs. Number and value formatting use
 * comma decimals and dot thousands. The template reader is checked by reading and writing
 * templates back, and by rejecting bad ones with telling messages. Reports are rendered from
 * in-memory tables into ReportDocument pages, and the tests look at element positions or write a
 * PDF. pdftotext reads the PDF back and the text is compared after collapsing blanks. The
 * error-log report and the short table form that extends a frame are covered too. A fixed print
 * time keeps dates, times and page text the same on every run.
 */
#include "pdftext.h"

#include "core/errors.h"
#include "reports/reportengine.h"
#include "reports/reportformat.h"
#include "reports/reportpdf.h"
#include "reports/reporttemplateio.h"
#include "reports/rellog.h"

#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>

using namespace xrbqj;

namespace {

// Fixed print time, so footers with "Data:", "Hora:" and long dates give known text.
const QDateTime kPrinted(QDate(2012, 4, 5), QTime(14, 30, 15));

ReportBand band(BandKind kind, double height, const QString &group = QString())
{
    ReportBand b;
    b.kind = kind;
    b.height = height;
    b.group = group;
    return b;
}

ReportItem text(ItemKind kind, QRectF rect, const QString &t, const QString &field = QString())
{
    ReportItem it;
    it.kind = kind;
    it.rect = rect;
    it.text = t;
    it.field = field;
    return it;
}

// A plain list report: one label per row, a footer with the page count.
ReportTemplate listReport(double detailHeight = 5)
{
    ReportTemplate t;
    t.name = QStringLiteral("Lista");
    t.mainSource = QStringLiteral("Dados");
    ReportBand header = band(BandKind::PageHeader, 8);
    header.items << text(ItemKind::Label, {0, 0, 190, 6}, QStringLiteral("RELATÓRIO DE TESTE"));
    ReportBand detail = band(BandKind::Detail, detailHeight);
    detail.items << text(ItemKind::Field, {0, 0, 60, 5}, {}, QStringLiteral("NOME"));
    ReportItem value = text(ItemKind::Field, {60, 0, 40, 5}, {}, QStringLiteral("VALOR"));
    value.format = QStringLiteral("#,##0.00");
    value.hAlign = HAlign::Right;
    detail.items << value;
    ReportBand footer = band(BandKind::PageFooter, 6);
    ReportItem page = text(ItemKind::System, {0, 0, 190, 5}, QStringLiteral("Página "));
    page.system = SystemValue::PageOfPages;
    footer.items << page;
    ReportBand summary = band(BandKind::Summary, 6);
    ReportItem total = text(ItemKind::Field, {60, 0, 40, 5}, {}, QStringLiteral("VALOR"));
    total.aggregate = Aggregate::Sum;
    total.format = QStringLiteral("#,##0.00");
    summary.items << text(ItemKind::Label, {0, 0, 60, 5}, QStringLiteral("TOTAL GERAL")) << total;
    t.bands = {header, detail, summary, footer};
    t.normalize();
    return t;
}

// Row i holds "Linha i+1" and 1000.5 + i. For example, rows(2) gives 1000.5 and 1001.5.
std::shared_ptr<MemoryTable> rows(int n)
{
    auto table = std::make_shared<MemoryTable>(QStringList{QStringLiteral("NOME"), QStringLiteral("VALOR")});
    for (int i = 0; i < n; ++i)
        table->appendRow({QStringLiteral("Linha %1").arg(i + 1), 1000.5 + i});
    return table;
}

// Binds the table under "Dados", the name listReport gives as mainSource.
ReportData dataWith(std::shared_ptr<const ReportDataSource> main, const QString &name = QStringLiteral("Dados"))
{
    ReportData d;
    d.setSource(name, std::move(main));
    return d;
}

// Five problems in three files: EMPENHO.XML has three under records 1, 1 and 2, and each other
// file has one. That makes four distinct records in all.
std::shared_ptr<MemoryTable> logRows()
{
    auto log = std::make_shared<MemoryTable>(QStringList{
        QStringLiteral("TIPOARQUIVO"), QStringLiteral("ARQUIVO"), QStringLiteral("REGISTRO"), QStringLiteral("DESCRICAO"),
        QStringLiteral("RESOLVER"), QStringLiteral("DATA"), QStringLiteral("HORA")});
    const QDate day(2012, 3, 31);
    auto add = [&](const char *file, int record, const char *problem, const char *fix) {
        log->appendRow({QStringLiteral("MENSAL"), QString::fromUtf8(file), record, QString::fromUtf8(problem),
                        QString::fromUtf8(fix), day, QStringLiteral("10:15:00")});
    };
    add("EMPENHO.XML", 1, "Lei não cadastrada", "Cadastre a lei em Lanç. Manual > Leis");
    add("EMPENHO.XML", 1, "Credor sem CPF/CNPJ", "Informe o CPF ou CNPJ do credor");
    add("EMPENHO.XML", 2, "Lei não cadastrada", "Cadastre a lei em Lanç. Manual > Leis");
    add("LIQUIDACAO_EMPENHO.XML", 7, "Data de liquidação anterior ao empenho", "Corrija a data");
    add("PAGAMENTO_EMPENHO.XML", 3, "Conta bancária inexistente", "Cadastre a conta");
    return log;
}

} // namespace

class TestReportEngine : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // XRBQJ_KEEP_PDF=1 keeps the PDFs for looking at them
        if (qEnvironmentVariableIsSet("XRBQJ_KEEP_PDF")) {
            m_dir.setAutoRemove(false);
            qInfo("PDFs in %s", qPrintable(m_dir.path()));
        }
    }
    void formatNumber_data();
    void formatNumber();
    void formatDate_data();
    void formatDate();
    void roundTrip_data();
    void roundTrip();
    void rejectsBadTemplates_data();
    void rejectsBadTemplates();
    void pageCountIsKnownOnEveryPage();
    void groupHeadersOfTheErrorLog();
    void memoStretchesItsBand();
    void detailBandNeverSplits();
    void emptyDataSource();
    void annexDeclaredBriefly();
    void columnGroups();
    void emptyLogIsRefused();

private:
    // PDFs are written under the temporary directory, removed at the end unless initTestCase
    // turned auto-removal off.
    QTemporaryDir m_dir{QDir::tempPath() + QStringLiteral("/tst_reportengine-XXXXXX")};
};

void TestReportEngine::formatNumber_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("expected");
    // Comma is the decimal sign and dot groups thousands. For example, 1234567.891 with two
    // decimals prints 1.234.567,89.
    QTest::newRow("thousands") << 1234567.891 << "#,##0.00" << "1.234.567,89";
    QTest::newRow("small") << 0.5 << "#,##0.00" << "0,50";
    QTest::newRow("negative") << -1234.5 << "#,##0.00" << "-1.234,50";
    // 2.675 has no exact binary double, yet the expected result rounds it up at the half to 2,68.
    QTest::newRow("rounds half up") << 2.675 << "0.00" << "2,68";
    // Text before the number part, here "R$", is kept as a prefix.
    QTest::newRow("currency prefix") << 1234.56 << "R$,0.00" << "R$1.234,56";
    QTest::newRow("no decimals") << 1234.5 << "#,##0" << "1.235";
    QTest::newRow("optional decimals") << 12.5 << "0.##" << "12,5";
    // Sections split by ';' give the negative form. Here the parentheses replace the minus sign,
    // so -5 prints (5,00).
    QTest::newRow("negative section") << -5.0 << "#,##0.00;(#,##0.00)" << "(5,00)";
    QTest::newRow("zero section") << 0.0 << "#,##0.00;-#,##0.00;-" << "-";
    // A value that rounds to zero prints with no minus sign.
    QTest::newRow("tiny negative") << -0.001 << "#,##0.00" << "0,00";
}

void TestReportEngine::formatNumber()
{
    QFETCH(double, value);
    QFETCH(QString, pattern);
    QFETCH(QString, expected);
    QCOMPARE(xrbqj::formatNumber(value, pattern), expected);
}

void TestReportEngine::formatDate_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("expected");
    const QDateTime dt(QDate(2012, 4, 5), QTime(9, 7, 3));
    // Patterns use mm for month and yyyy for year; quoted text is copied as is.
    QTest::newRow("date") << QVariant(dt.date()) << "dd/mm/yyyy" << "05/04/2012";
    QTest::newRow("long date") << QVariant(dt) << "dd 'de' mmmm 'de' yyyy'.'" << "05 de abril de 2012.";
    // mm right after hh is read as minutes (07), not the month.
    QTest::newRow("minutes after hours") << QVariant(dt) << "hh:mm" << "09:07";
    QTest::newRow("time") << QVariant(dt) << "hh:nn:ss" << "09:07:03";
    QTest::newRow("march") << QVariant(QDate(2012, 3, 1)) << "mmmm/yy" << "março/12";
    // An empty pattern formats a date as dd/mm/yyyy.
    QTest::newRow("default date") << QVariant(dt.date()) << "" << "05/04/2012";
    // Text that reads as a number is formatted as one.
    QTest::newRow("numeric text") << QVariant(QStringLiteral("1234.50")) << "#,##0.00" << "1.234,50";
    // With no pattern, text loses its trailing blanks.
    QTest::newRow("padded text") << QVariant(QStringLiteral("ABC   ")) << "" << "ABC";
    QTest::newRow("double default") << QVariant(12.5) << "" << "12,5";
    // A null value prints as nothing whatever the pattern.
    QTest::newRow("null") << QVariant() << "#,##0.00" << "";
}

void TestReportEngine::formatDate()
{
    QFETCH(QVariant, value);
    QFETCH(QString, pattern);
    QFETCH(QString, expected);
    QCOMPARE(formatValue(value, pattern), expected);
}

void TestReportEngine::roundTrip_data()
{
    QTest::addColumn<QByteArray>("text");
    // Each built-in template is checked.
    for (const QString &name : builtInTemplateNames())
        QTest::newRow(qPrintable(name)) << builtInTemplateText(name);

    // Adds a template using every item kind, fractional sizes and text with '<', '&', '"' and a
    // line break, to check values and escaping survive.
    ReportTemplate t = listReport();
    t.page.orientation = PageOrientation::Landscape;
    t.page.marginLeft = 10.25;
    t.params.insert(QStringLiteral("PERIODO"), QStringLiteral("Mês/Ano: 03/2012"));
    t.noDataText = QStringLiteral("Nenhum registro");
    ReportBand group = band(BandKind::GroupHeader, 7.3, QStringLiteral("ARQUIVO"));
    group.reprintOnNewPage = true;
    group.newPageBefore = true;
    ReportItem memo = text(ItemKind::Memo, {1.5, 0.1, 50.333, 4}, QStringLiteral("linha 1\nlinha <2> & \"3\""));
    memo.font.bold = true;
    memo.font.size = 9.5;
    memo.hAlign = HAlign::Justify;
    memo.vAlign = VAlign::Bottom;
    memo.border = true;
    ReportItem box = text(ItemKind::Box, {0, 0, 10, 5}, {});
    box.fill = true;
    box.lineWidth = 0.35;
    ReportItem img = text(ItemKind::Image, {0, 0, 20, 20}, {}, QStringLiteral("LOGO"));
    img.source = QStringLiteral("Logo");
    group.items << memo << box << img << text(ItemKind::Line, {0, 7, 190, 0}, {});
    t.bands << group;
    t.normalize();
    QTest::newRow("every kind") << writeTemplate(t);
}

void TestReportEngine::roundTrip()
{
    QFETCH(QByteArray, text);
    const ReportTemplate first = readTemplate(text);
    const QByteArray written = writeTemplate(first);
    const ReportTemplate second = readTemplate(written);
    // The reread template equals the first. Writing it again gives the same bytes, so writing is
    // stable once read.
    QVERIFY(first == second);
    QCOMPARE(writeTemplate(second), written);
}

void TestReportEngine::rejectsBadTemplates_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("message");
    // Each row gives a bad text and a word the error message must contain.
    QTest::newRow("not a template") << QByteArray("<html/>") << "xrbqj-report";
    QTest::newRow("newer version") << QByteArray("<xrbqj-report version=\"9\"/>") << "Versão";
    QTest::newRow("unknown band")
        << QByteArray("<xrbqj-report version=\"1\"><band kind=\"rodape\"/></xrbqj-report>") << "rodape";
    QTest::newRow("group without field")
        << QByteArray("<xrbqj-report version=\"1\"><band kind=\"groupHeader\"/></xrbqj-report>") << "grupo";
    QTest::newRow("bad number")
        << QByteArray("<xrbqj-report version=\"1\"><band kind=\"detail\" height=\"x\"/></xrbqj-report>") << "número";
    QTest::newRow("unknown frame") << QByteArray("<xrbqj-report version=\"1\" extends=\"nada\"/>") << "nada";
    QTest::newRow("broken xml") << QByteArray("<xrbqj-report version=\"1\"><band") << "inválido";
}

void TestReportEngine::rejectsBadTemplates()
{
    QFETCH(QByteArray, text);
    QFETCH(QString, message);
    try {
        readTemplate(text);
        QFAIL("accepted");
    } catch (const Error &e) {
        QVERIFY2(e.message().contains(message), qPrintable(e.message()));
    }
}

void TestReportEngine::pageCountIsKnownOnEveryPage()
{
    // 330 rows of 5 mm fill at least five pages.
    const ReportDocument doc = renderReport(listReport(), dataWith(rows(330)), kPrinted);
    QVERIFY(doc.pageCount() >= 5);
    const QString path = m_dir.filePath(QStringLiteral("pages.pdf"));
    writeReportPdf(doc, path);
    QCOMPARE(pdfPageCount(path), doc.pageCount());
    const QStringList pages = pdfPages(path);
    QCOMPARE(pages.size(), doc.pageCount());
    const QString n = QString::number(doc.pageCount());
    for (int i = 0; i < pages.size(); ++i) {
        // Each page must show its own number and the total, so the count is known before page one
        // is printed.
        QVERIFY2(pages.at(i).contains(QStringLiteral("Página %1 de %2").arg(i + 1).arg(n)), qPrintable(pages.at(i)));
        QVERIFY(pages.at(i).contains(QStringLiteral("RELATÓRIO DE TESTE")));
    }
    // every row once, in order, and the total after the last
    const QString all = pages.join(QString());
    int at = -1;
    for (int r = 1; r <= 330; ++r) {
        // \b stops "Linha 1" from matching "Linha 10". Each search starts after the previous
        // match, so rows must appear in order and once each.
        const int next = int(all.indexOf(QRegularExpression(QStringLiteral("Linha %1\\b").arg(r)), at + 1));
        QVERIFY2(next > at, qPrintable(QStringLiteral("Linha %1").arg(r)));
        at = next;
    }
    QVERIFY(pages.last().contains(QStringLiteral("1.000,50")) || all.contains(QStringLiteral("1.000,50")));
    // sum of 1000.5 + i for i < 330
    QVERIFY(squeezed(pages.last()).contains(QStringLiteral("TOTAL GERAL 384.450,00")));
}

void TestReportEngine::groupHeadersOfTheErrorLog()
{
    RelLogInput in;
    in.log = logRows();
    in.header = {{QStringLiteral("NOME_ENTIDADE"), QStringLiteral("PREFEITURA MUNICIPAL DE TESTE  (Cód. XRB - 123)")},
                 {QStringLiteral("ENDERECO_ENTIDADE"), QStringLiteral("Rua das Flores, 100")},
                 {QStringLiteral("CNPJ_ENTIDADE"), QStringLiteral("12.345.678/0001-90")}};
    const QString path = m_dir.filePath(QStringLiteral("rellog.pdf"));
    // kPrinted supplies the print date and time checked below. The log rows supply the generation
    // date and time.
    writeRelLogPdf(in, path, kPrinted);
    const QStringList pages = pdfPages(path);
    QCOMPARE(pages.size(), 1);
    const QString page = squeezed(pages.first());
    for (const char *s : {"ARQUIVO DE LOG DA GERAÇÃO DOS ARQUIVOS", "DATA/HORA DA GERAÇÃO: 31/03/2012 10:15:00",
                          "PREFEITURA MUNICIPAL DE TESTE", "CNPJ: 12.345.678/0001-90", "Página: 1",
                          "Data: 05/04/2012", "Hora: 14:30:15", "Página 1 de 1"})
        QVERIFY2(page.contains(QString::fromUtf8(s)), s);
    // The entity's name has its header line to itself: the page number sits
    // clear of it however long the name is.
    const QStringList lines = pages.first().split(u'\n');
    const auto nameLine = std::find_if(lines.begin(), lines.end(),
                                       [](const QString &l) { return l.contains(QStringLiteral("PREFEITURA MUNICIPAL DE TESTE")); });
    QVERIFY(nameLine != lines.end());
    QCOMPARE(nameLine->simplified(), QStringLiteral("PREFEITURA MUNICIPAL DE TESTE (Cód. XRB - 123)"));
    // Each of the three files gets one group header.
    QCOMPARE(page.count(QStringLiteral("Arquivo: ")), 3);
    QCOMPARE(page.count(QStringLiteral("Arquivo: EMPENHO.XML")), 1);
    // Records 1 and 2 of EMPENHO.XML, 7 and 3: record 1 appears once though it has two problems.
    QCOMPARE(page.count(QStringLiteral("Registro:")), 4); // 1 and 2 of EMPENHO, 7, 3
    QCOMPARE(page.count(QStringLiteral("Problema:")), 5);
    QCOMPARE(page.count(QStringLiteral("Solução:")), 5);
    // nesting order: the file, then its records, then their problems
    const int file = int(page.indexOf(QStringLiteral("Arquivo: LIQUIDACAO_EMPENHO.XML")));
    const int problem = int(page.indexOf(QStringLiteral("Data de liquidação anterior ao empenho")));
    const int next = int(page.indexOf(QStringLiteral("Arquivo: PAGAMENTO_EMPENHO.XML")));
    // A problem is printed after its file's header and before the next file's header.
    QVERIFY(file >= 0 && file < problem && problem < next);

    // A long log: every continued page repeats the file it is in.
    auto big = std::make_shared<MemoryTable>(*logRows());
    big->clearRows();
    for (int r = 0; r < 120; ++r)
        big->appendRow({QStringLiteral("MENSAL"), QStringLiteral("EMPENHO.XML"), r + 1,
                        QStringLiteral("Problema número %1").arg(r), QStringLiteral("Solução número %1").arg(r),
                        QDate(2012, 3, 31), QStringLiteral("10:15:00")});
    in.log = big;
    const ReportDocument doc = renderRelLog(in, kPrinted);
    QVERIFY(doc.pageCount() > 2);
    // Every page, continued ones included, shows the file's group header.
    for (int p = 0; p < doc.pageCount(); ++p)
        QVERIFY(doc.pages.at(p).text().contains(QStringLiteral("Arquivo: EMPENHO.XML")));
}

void TestReportEngine::memoStretchesItsBand()
{
    ReportTemplate t = listReport();
    ReportBand &detail = *t.band(BandKind::Detail);
    ReportItem memo = text(ItemKind::Memo, {100, 0, 40, 5}, {}, QStringLiteral("OBS"));
    // A memo at the top of the row, with a label placed just below its designed 5 mm height.
    detail.items << memo << text(ItemKind::Label, {100, 5, 40, 4}, QStringLiteral("abaixo"));
    auto table = rows(2);
    table->addField(QStringLiteral("OBS"));
    const QString longText = QStringLiteral("Este texto longo precisa quebrar em várias linhas dentro da coluna estreita "
                                            "do relatório e esticar a faixa de detalhe para caber inteiro.");
    table->setValue(0, QStringLiteral("OBS"), longText);
    table->setValue(1, QStringLiteral("OBS"), QStringLiteral("curto"));
    const ReportDocument doc = renderReport(t, dataWith(table), kPrinted);
    QCOMPARE(doc.pageCount(), 1);
    const auto &els = doc.pages.first().elements;
    auto find = [&](const QString &s, int from = 0) {
        for (int i = from; i < els.size(); ++i)
            if (els.at(i).lines.join(u' ').contains(s))
                return i;
        return -1;
    };
    const int memo1 = find(QStringLiteral("Este texto"));
    QVERIFY(memo1 >= 0);
    // The long text wraps in the 40 mm column into four lines or more.
    QVERIFY(els.at(memo1).lines.size() >= 4);
    const int below1 = find(QStringLiteral("abaixo"), memo1);
    const int row2 = find(QStringLiteral("Linha 2"));
    // The 0.01 tolerance absorbs floating-point rounding in positions.
    QVERIFY(els.at(below1).rect.top() >= els.at(memo1).rect.bottom() - 0.01); // pushed below the memo
    QVERIFY(els.at(row2).rect.top() >= els.at(below1).rect.bottom() - 0.01);  // the next row follows the stretch

    const QString path = m_dir.filePath(QStringLiteral("memo.pdf"));
    writeReportPdf(doc, path);
    // Every word of the long text must reach the PDF; none is cut off.
    const QString page = squeezed(pdfPages(path).value(0));
    for (const QString &word : longText.split(u' '))
        QVERIFY2(page.contains(word), qPrintable(word));
}

void TestReportEngine::detailBandNeverSplits()
{
    ReportTemplate t = listReport();
    ReportItem memo = text(ItemKind::Memo, {100, 0, 30, 5}, {}, QStringLiteral("OBS"));
    t.band(BandKind::Detail)->items << memo;
    auto table = rows(200);
    for (int r = 0; r < 200; ++r)
        table->setValue(r, QStringLiteral("OBS"), QString(QStringLiteral("palavra ")).repeated(r % 9 + 1));
    const ReportDocument doc = renderReport(t, dataWith(table), kPrinted);
    QVERIFY(doc.pageCount() > 3);
    // The lowest point a body element may reach is the page height of 297 minus the bottom margin
    // and the footer.
    const double limit = 297.0 - t.page.marginBottom - t.band(BandKind::PageFooter)->height;
    for (const RenderedPage &page : doc.pages) {
        for (const RenderedElement &e : page.elements) {
            // Footer text lies below the limit on purpose and is skipped.
            if (e.lines.join(QString()).startsWith(QStringLiteral("Página")))
                continue;
            QVERIFY2(e.rect.bottom() <= limit + 0.01, qPrintable(e.lines.join(u' ')));
        }
    }
}

void TestReportEngine::emptyDataSource()
{
    ReportTemplate t = listReport();
    auto empty = rows(0);
    // With no rows, one page still prints with the header, a zero total and the footer.
    ReportDocument doc = renderReport(t, dataWith(empty), kPrinted);
    QCOMPARE(doc.pageCount(), 1);
    QString path = m_dir.filePath(QStringLiteral("empty.pdf"));
    writeReportPdf(doc, path);
    QCOMPARE(pdfPageCount(path), 1);
    QString page = squeezed(pdfPages(path).value(0));
    QVERIFY(page.contains(QStringLiteral("RELATÓRIO DE TESTE")));
    QVERIFY(page.contains(QStringLiteral("TOTAL GERAL 0,00")));
    QVERIFY(page.contains(QStringLiteral("Página 1 de 1")));
    QVERIFY(!page.contains(QStringLiteral("Linha")));

    // a source that was never bound behaves as an empty one; the no-data text shows
    t.noDataText = QStringLiteral("Nenhum registro encontrado");
    // An empty ReportData has no "Dados" source bound. Rendering still gives one page, and the
    // no-data text is shown.
    doc = renderReport(t, ReportData(), kPrinted);
    QCOMPARE(doc.pageCount(), 1);
    QVERIFY(doc.pages.first().text().contains(QStringLiteral("Nenhum registro encontrado")));
}

void TestReportEngine::annexDeclaredBriefly()
{
    // A short form: the frame named in extends supplies the layout, and the table element expands
    // into header and detail bands. Width "*" takes what the fixed columns leave, and sum="true"
    // adds a total.
    const QByteArray annex = R"(<?xml version="1.0" encoding="UTF-8"?>
<xrbqj-report version="1" name="RelAnexoIV" extends="anexo-paisagem">
  <param name="NUMERO">IV</param>
  <param name="TITULO">IDENTIFICAÇÃO DAS OCORRÊNCIAS MENSAIS RELATIVAS AOS REPASSES CONCEDIDOS</param>
  <table>
    <column title="Data" field="DATAE" width="22" format="dd/mm/yyyy" align="center"/>
    <column title="Entidade Beneficiária" field="NOME" width="*"/>
    <column title="Valor" field="VALOR" width="30" format="#,##0.00" align="right" sum="true"/>
    <column title="Finalidade" field="TITCO" width="60"/>
    <column title="Fundamento Legal" field="PRODU" width="*" wrap="true"/>
  </table>
</xrbqj-report>
)";
    const ReportTemplate t = readTemplate(annex);
    // Landscape comes from the frame, since the text does not set it.
    QCOMPARE(t.page.orientation, PageOrientation::Landscape);
    QCOMPARE(t.band(BandKind::ColumnHeader)->items.size(), 5);
    QCOMPARE(t.band(BandKind::Detail)->items.size(), 5);
    // what the designer stores is the whole design, readable without the frame
    QVERIFY(readTemplate(writeTemplate(t)) == t);

    auto main = std::make_shared<MemoryTable>(QStringList{QStringLiteral("DATAE"), QStringLiteral("NOME"),
                                                          QStringLiteral("VALOR"), QStringLiteral("TITCO"),
                                                          QStringLiteral("PRODU")});
    main->appendRow({QDate(2012, 3, 5), QStringLiteral("CÂMARA MUNICIPAL"), 1000.0, QStringLiteral("REPASSE"),
                     QStringLiteral("Lei 123/2011")});
    main->appendRow({QDate(2012, 3, 20), QStringLiteral("FUNDO DE SAÚDE"), 234.56, QStringLiteral("REPASSE"),
                     QStringLiteral("Lei 124/2011")});
    ReportData d = dataWith(main);
    // Sources for the frame's entity header and signature blocks.
    d.setSource(QStringLiteral("Cabecalho"), MemoryTable::singleRow({{QStringLiteral("NOME_ENTIDADE"), QStringLiteral("PREFEITURA DE TESTE")}}));
    d.setSource(QStringLiteral("Assinatura"), MemoryTable::singleRow({{QStringLiteral("NOME_ORDENADOR"), QStringLiteral("JOÃO ORDENADOR")},
                                                                      {QStringLiteral("CARGO_ORDENADOR"), QStringLiteral("PREFEITO")},
                                                                      {QStringLiteral("NOME_AUTORIDADE"), QStringLiteral("MARIA AUTORIDADE")}}));
    d.params.insert(QStringLiteral("PERIODO"), QStringLiteral("Mês/Ano: 03/2012"));
    const QString path = m_dir.filePath(QStringLiteral("anexo.pdf"));
    writeReportPdf(renderReport(t, d, kPrinted), path);
    const QString page = squeezed(pdfPages(path).value(0));
    // "TOTAL 1.234,56" is 1000.00 + 234.56. "05 de abril de 2012." is the long date of kPrinted.
    for (const char *s : {"ANEXO IV", "PREFEITURA DE TESTE", "REPASSES CONCEDIDOS", "Mês/Ano: 03/2012",
                          "Entidade Beneficiária", "05/03/2012", "CÂMARA MUNICIPAL", "1.000,00", "TOTAL 1.234,56",
                          "05 de abril de 2012.", "JOÃO ORDENADOR", "PREFEITO", "MARIA AUTORIDADE", "Página 1 de 1"})
        QVERIFY2(page.contains(QString::fromUtf8(s)), qPrintable(page));
}

// A group of columns prints one title over its columns' titles; a column
// outside the group keeps the whole height of the header.
void TestReportEngine::columnGroups()
{
    // Header 12 mm high with a 5 mm group row: grouped columns get the remaining 7 mm for their
    // titles.
    const ReportTemplate t = readTemplate(R"X(<xrbqj-report version="1" name="RelAnexoII" extends="anexo-paisagem">
  <table headerHeight="12" groupHeight="5">
    <column title="Conta" field="CONTA" width="*"/>
    <group title="Saldo do Mês Anterior (R$)">
      <column title="Devedor" field="SD" width="30" format="#,##0.00" align="right"/>
      <column title="Credor" field="SC" width="30" format="#,##0.00" align="right"/>
    </group>
    <column title="Observação" field="OBS" width="40"/>
  </table>
</xrbqj-report>)X");
    const ReportBand *header = t.band(BandKind::ColumnHeader);
    QVERIFY(header);
    QMap<QString, QRectF> cells;
    for (const ReportItem &it : header->items)
        cells.insert(it.text, it.rect);
    const double width = t.page.printableWidth();
    // The fixed widths are 30 + 30 + 40 = 100, so "Conta" takes the printable width less 100 and
    // spans the full 12 mm.
    QCOMPARE(cells.value(QStringLiteral("Conta")), QRectF(0, 0, width - 100, 12));
    // The group title spans its two 30 mm columns, 60 mm, on the 5 mm top row.
    QCOMPARE(cells.value(QStringLiteral("Saldo do Mês Anterior (R$)")), QRectF(width - 100, 0, 60, 5));
    // The grouped titles sit below the group row: y = 5, height 12 − 5 = 7.
    QCOMPARE(cells.value(QStringLiteral("Devedor")), QRectF(width - 100, 5, 30, 7));
    QCOMPARE(cells.value(QStringLiteral("Credor")), QRectF(width - 70, 5, 30, 7));
    QCOMPARE(cells.value(QStringLiteral("Observação")), QRectF(width - 40, 0, 40, 12));
    // Groups add header cells only: the detail band has one item per column, four in all.
    QCOMPARE(t.band(BandKind::Detail)->items.size(), 4);
    QVERIFY(readTemplate(writeTemplate(t)) == t);

    auto main = std::make_shared<MemoryTable>(QStringList{QStringLiteral("CONTA"), QStringLiteral("SD"), QStringLiteral("SC"), QStringLiteral("OBS")});
    main->appendRow({QStringLiteral("2111 - FORNECEDORES"), 0.0, 700.0, QString()});
    const QString path = m_dir.filePath(QStringLiteral("grupos.pdf"));
    writeReportPdf(renderReport(t, dataWith(main), kPrinted), path);
    const QString page = squeezed(pdfPages(path).value(0));
    for (const char *s : {"Saldo do Mês Anterior (R$)", "Devedor", "Credor", "2111 - FORNECEDORES 0,00 700,00"})
        QVERIFY2(page.contains(QString::fromUtf8(s)), qPrintable(page));

    // a group holds columns only, and leaves room for the columns' titles
    for (const char *bad : {R"(<xrbqj-report version="1"><table><group title="G"><label/></group></table></xrbqj-report>)",
                            R"(<xrbqj-report version="1"><table headerHeight="5" groupHeight="5"><group title="G"><column title="A" field="A"/></group></table></xrbqj-report>)"}) {
        try {
            readTemplate(QByteArray(bad));
            QFAIL(bad);
        } catch (const Error &) {
        }
    }
}

void TestReportEngine::emptyLogIsRefused()
{
    RelLogInput in;
    in.log = logRows();
    std::const_pointer_cast<ReportDataSource>(in.log);
    auto empty = std::make_shared<MemoryTable>(*logRows());
    empty->clearRows();
    in.log = empty;
    // A log with columns but no rows counts as empty.
    QVERIFY(relLogIsEmpty(in));
    try {
        renderRelLog(in);
        QFAIL("an empty log printed");
    } catch (const Error &e) {
        // Rendering an empty log throws instead of printing a blank page.
        QCOMPARE(e.message(), QStringLiteral("Não há registros para Imprimir!!!"));
    }
}

QTEST_MAIN(TestReportEngine)
#include "tst_reportengine.moc"
