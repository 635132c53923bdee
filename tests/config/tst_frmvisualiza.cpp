/*
 * Tests the packet viewer and the general settings form by writing DATAPACKET files into temporary
 * folders and driving the windows. packet and writeValues build files by hand from kFields, while
 * writeEmpenho uses the real EMPENHO layout so that comparison keys apply. Answering replaces the
 * folder or file chooser with a fixed answer and records the titles it was asked with. Boxes
 * records messages instead of showing them, and both undo their replacement when destroyed. The
 * click helpers send real mouse events, so the windows' own signal paths run.
 */
#include "config/frmgeral.h"
#include "config/frmvisualiza.h"
#include "config/packettablemodel.h"
#include "generator/layoutregistry.h"
#include "core/somacoluna.h"
#include "core/paramxrbqj.h"
#include "widgets/formkit.h"
#include "widgets/messages.h"
#include "testdb.h"

#include <QDir>
#include <algorithm>
#include <QFile>
#include <QFont>
#include <QHeaderView>
#include <QPushButton>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

using namespace xrbqj;
using namespace xrbqj::ui;

namespace {

// Collects every message passed to the handler while it lives. The destructor removes the handler.
struct Boxes
{
    QList<Message> list;
    Boxes()
    {
        setMessageHandler([this](const Message &m) {
            list << m;
            return false;
        });
    }
    ~Boxes() { setMessageHandler(nullptr); }
};

// A chooser (of folders, of files) that answers without a dialog and keeps
// the titles it was asked with.
template <auto Set>
struct Answering
{
    // The installed handler appends to this object's titles, so an instance must stay where it was
    // built while installed. An empty answer is what the tests use for a cancelled chooser. When
    // two instances live at once, the later one answers.
    explicit Answering(const QString &answer)
    {
        Set([answer, this](const QString &title) {
            titles << title;
            return answer;
        });
    }
    // Clears the chooser, so the first destructor to run removes it even if an older instance is
    // still alive.
    ~Answering() { Set(nullptr); }
    QStringList titles;
};
using Chooser = Answering<&setEscolhaPasta>;
using FileChooser = Answering<&setEscolhaArquivo>;

QByteArray packet(const QByteArray &fields, const QList<QByteArray> &rows)
{
    // Rows are spliced in raw, so each must already be valid attribute text. An empty rows list
    // gives an empty ROWDATA.
    QByteArray b = "<?xml version=\"1.0\" standalone=\"yes\"?><DATAPACKET Version=\"2.0\"><METADATA><FIELDS>" + fields
        + "</FIELDS><PARAMS/></METADATA><ROWDATA>";
    for (const QByteArray &r : rows)
        b += "<ROW " + r + "/>";
    return b + "</ROWDATA></DATAPACKET>";
}

void write(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    // QVERIFY in a void helper returns only from the helper, so a failed open ends the test after
    // the caller's next check, not here.
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// A packet of the test's fields with one row per value of VALOR.
void writeValues(const QString &path, const QList<QByteArray> &values);

// Columns 0–3 as the tests index them. COD and VALOR are strings, with VALOR wide enough for
// amounts and dates. QTD is an integer and OBS is a text memo.
const QByteArray kFields = "<FIELD attrname=\"COD\" fieldtype=\"string\" WIDTH=\"5\"/>"
                           "<FIELD attrname=\"VALOR\" fieldtype=\"string\" WIDTH=\"16\"/>"
                           "<FIELD attrname=\"QTD\" fieldtype=\"i4\"/>"
                           "<FIELD attrname=\"OBS\" fieldtype=\"bin.hex\" SUBTYPE=\"Text\"/>";

void writeValues(const QString &path, const QList<QByteArray> &values)
{
    QList<QByteArray> rows;
    // Every row has COD X and QTD 1 and leaves OBS out, so only VALOR differs between rows.
    for (const QByteArray &v : values)
        rows << "COD=\"X\" VALOR=\"" + v + "\" QTD=\"1\"";
    write(path, packet(kFields, rows));
}

} // namespace

class TestFrmVisualiza : public QObject
{
    Q_OBJECT
private slots:
    void fileCount_data();
    void fileCount();
    void typedFolder_data();
    void typedFolder();
    void recordsAndSorting();
    void sums_data();
    void sums();
    void notAPacket();
    void generalNumberFormat_data();
    void generalNumberFormat();
    void geralSavesOneRow();
    void titleClickSortsByValue_data();
    void titleClickSortsByValue();
    void secondFileBesideTheFirst();
    void showsARecord();
};

namespace {

// A real click on a grid title.
void clickTitle(QTableView *grid, int column)
{
    QHeaderView *h = grid->horizontalHeader();
    // Clicks the middle of the section, measured in the header's viewport. A column scrolled out
    // of view would be missed.
    QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, QPoint(h->sectionViewportPosition(column) + h->sectionSize(column) / 2, h->height() / 2));
}

// A real click on a cell of a grid.
void clickCell(QTableView *grid, int row, int column)
{
    const QModelIndex at = grid->model()->index(row, column);
    // The cell is scrolled into view first, because visualRect of a hidden cell lies outside the
    // viewport.
    grid->scrollTo(at);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(at).center());
}

void clickFile(FrmVisualiza &w, const QString &name)
{
    const QList<QListWidgetItem *> items = w.lista()->findItems(name, Qt::MatchExactly);
    // On a failed check this returns only from the helper.
    QVERIFY(!items.isEmpty());
    w.lista()->scrollToItem(items.first());
    QTest::mouseClick(w.lista()->viewport(), Qt::LeftButton, {}, w.lista()->visualItemRect(items.first()).center());
}

// An EMPENHO file of the real layout with the commitment key, value and description.
void writeEmpenho(const QString &path, const QList<QStringList> &rows)
{
    // The EMPENHO layout's own fields give the file real columns. ORG_Codigo and UNOR_Codigo are
    // fixed, so rows differ only in number, value and description.
    PacketTable t(generator::findLayout(QStringLiteral("EMPENHO"))->packetFields());
    for (const QStringList &r : rows) {
        const int i = t.appendRow();
        t.setValue(i, QStringLiteral("ORG_Codigo"), QStringLiteral("02"));
        t.setValue(i, QStringLiteral("UNOR_Codigo"), QStringLiteral("001"));
        t.setValue(i, QStringLiteral("EMP_Numero"), r.at(0));
        t.setValue(i, QStringLiteral("EMP_Valor"), r.at(1));
        t.setValue(i, QStringLiteral("EMP_Descricao"), r.at(2));
    }
    writePacket(t, path);
}

} // namespace

void TestFrmVisualiza::titleClickSortsByValue_data()
{
    QTest::addColumn<QList<QByteArray>>("values");
    QTest::addColumn<QStringList>("ascending");
    // VALOR is a string column, yet amounts sort by value. As text, 10085.31 would come before
    // 1236.94.
    QTest::newRow("amounts") << QList<QByteArray>{"10085.31", "1236.94", "-5.00", "99.90"}
                             << QStringList{"-5.00", "99.90", "1236.94", "10085.31"};
    QTest::newRow("whole numbers kept as text") << QList<QByteArray>{"12", "9", "100", "0"} << QStringList{"0", "9", "12", "100"};
    // Dates sort by day, month and year, and 00/00/0000 comes first.
    QTest::newRow("dates") << QList<QByteArray>{"05/01/2024", "31/12/2023", "00/00/0000", "01/02/2024"}
                           << QStringList{"00/00/0000", "31/12/2023", "05/01/2024", "01/02/2024"};
    // Text sorts as text, a number among it too.
    QTest::newRow("text") << QList<QByteArray>{"B", "10", "A", "9"} << QStringList{"10", "9", "A", "B"};
}

void TestFrmVisualiza::titleClickSortsByValue()
{
    QFETCH(QList<QByteArray>, values);
    QFETCH(QStringList, ascending);
    QTemporaryDir dir;
    writeValues(dir.filePath(QStringLiteral("PAGAMENTO.XML")), values);
    FrmVisualiza w;
    Chooser chooser(dir.path());
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QTest::mouseClick(w.findChild<QWidget *>(QStringLiteral("BtnPasta")), Qt::LeftButton);
    clickFile(w, QStringLiteral("PAGAMENTO.XML"));
    QCOMPARE(w.modelo()->rowCount(), values.size());
    // Reads column 1, VALOR, as the grid shows it after sorting.
    auto column = [&] {
        QStringList out;
        for (int r = 0; r < w.grade()->model()->rowCount(); ++r)
            out << w.grade()->model()->index(r, 1).data().toString();
        return out;
    };
    // The first click sorts ascending and the second click reverses the order.
    clickTitle(w.grade(), 1);
    QCOMPARE(column(), ascending);
    clickTitle(w.grade(), 1);
    QStringList descending = ascending;
    std::reverse(descending.begin(), descending.end());
    QCOMPARE(column(), descending);
}

void TestFrmVisualiza::secondFileBesideTheFirst()
{
    QTemporaryDir dir;
    QDir().mkpath(dir.filePath(QStringLiteral("novo")));
    QDir().mkpath(dir.filePath(QStringLiteral("antigo")));
    // The new send: commitment 1 dearer, 2 as it was, 3 added; 4 was removed.
    writeEmpenho(dir.filePath(QStringLiteral("novo/EMPENHO.XML")),
                 {{QStringLiteral("000001/2024"), QStringLiteral("120.00"), QStringLiteral("MATERIAL")},
                  {QStringLiteral("000002/2024"), QStringLiteral("50.00"), QStringLiteral("SERVIÇO")},
                  {QStringLiteral("000003/2024"), QStringLiteral("10.00"), QStringLiteral("NOVO")}});
    writeEmpenho(dir.filePath(QStringLiteral("antigo/EMPENHO.XML")),
                 {{QStringLiteral("000004/2024"), QStringLiteral("70.00"), QStringLiteral("ANULADO")},
                  {QStringLiteral("000002/2024"), QStringLiteral("50.00"), QStringLiteral("SERVIÇO")},
                  {QStringLiteral("000001/2024"), QStringLiteral("100.00"), QStringLiteral("MATERIAL")}});
    FrmVisualiza w;
    // Answers BtnPasta with the new folder. The old file comes later through the file chooser.
    Chooser chooser(dir.filePath(QStringLiteral("novo")));
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    auto *comparar = w.findChild<QPushButton *>(QStringLiteral("BtnComparar"));
    auto *fechar = w.findChild<QPushButton *>(QStringLiteral("BtnFecharComparacao"));
    // BtnComparar stays disabled until a file is open.
    QVERIFY(!comparar->isEnabled()); // nothing open yet
    QTest::mouseClick(w.findChild<QWidget *>(QStringLiteral("BtnPasta")), Qt::LeftButton);
    clickFile(w, QStringLiteral("EMPENHO.XML"));
    QVERIFY(comparar->isEnabled());
    QVERIFY(!w.grade2()->isVisible());

    FileChooser other(dir.filePath(QStringLiteral("antigo/EMPENHO.XML")));
    QTest::mouseClick(comparar, Qt::LeftButton);
    QCOMPARE(other.titles, QStringList{QStringLiteral("Selecione o arquivo XML a comparar")});
    QVERIFY(w.grade2()->isVisible());
    QCOMPARE(w.grade2()->model()->rowCount(), 3);
    // Traced from the two files: 000003 is included, 000004 is excluded, and 000001 changed from
    // 100.00 to 120.00. The key shown is the three identifying columns.
    QVERIFY2(w.lblComparacao()->text().contains(QStringLiteral("1 incluído, 1 excluído, 1 alterado")), qPrintable(w.lblComparacao()->text()));
    QVERIFY(w.lblComparacao()->text().contains(QStringLiteral("ORG_Codigo, UNOR_Codigo, EMP_Numero")));

    using Mark = PacketTableModel::Mark;
    // The new grid keeps the new file's order, with 000001, 000002 and 000003 on rows 0–2. The old
    // grid has 000004 on row 0 and 000001 on row 2.
    QCOMPARE(w.modelo()->mark(0), Mark::Changed);
    QCOMPARE(w.modelo()->mark(1), Mark::None);
    QCOMPARE(w.modelo()->mark(2), Mark::Added);
    QCOMPARE(w.modelo2()->mark(0), Mark::Removed);
    QCOMPARE(w.modelo2()->mark(2), Mark::Changed);
    // The changed value is bold, the rest of the row is not; colours tell the marks apart.
    const int valor = w.modelo()->table().fieldIndex(QStringLiteral("EMP_Valor"));
    // Only the changed value is bold. Changed and added rows get different backgrounds, and an
    // unmarked row gets none.
    QVERIFY(w.grade()->model()->index(0, valor).data(Qt::FontRole).value<QFont>().bold());
    QVERIFY(!w.grade()->model()->index(0, 0).data(Qt::FontRole).isValid());
    QVERIFY(w.grade()->model()->index(0, 0).data(Qt::BackgroundRole) != w.grade()->model()->index(2, 0).data(Qt::BackgroundRole));
    QVERIFY(!w.grade()->model()->index(1, 0).data(Qt::BackgroundRole).isValid());

    // A click on the changed row shows its pair in the other grid.
    clickCell(w.grade(), 0, valor);
    QCOMPARE(w.grade2()->currentIndex().row(), 2);
    // Sorted by value, the marks follow the rows.
    clickTitle(w.grade(), valor);
    // Ascending by value gives 10.00, 50.00, 120.00. Sorting as text would put 120.00 on row 1, so
    // row 2 shows a numeric order, with the bold mark moving along with the row.
    QCOMPARE(w.grade()->model()->index(2, valor).data().toString(), QStringLiteral("120.00"));
    QVERIFY(w.grade()->model()->index(2, valor).data(Qt::FontRole).value<QFont>().bold());

    // Closing the comparison hides the second grid, clears every mark and empties the label.
    QTest::mouseClick(fechar, Qt::LeftButton);
    QVERIFY(!w.grade2()->isVisible());
    QCOMPARE(w.modelo()->mark(0), Mark::None);
    QVERIFY(w.lblComparacao()->text().isEmpty());

    // A file of another layout is refused with a message.
    write(dir.filePath(QStringLiteral("antigo/LEI.XML")), packet(kFields, {}));
    FileChooser wrong(dir.filePath(QStringLiteral("antigo/LEI.XML")));
    Boxes boxes;
    QTest::mouseClick(comparar, Qt::LeftButton);
    QCOMPARE(boxes.list.size(), 1);
    QCOMPARE(boxes.list.first().text, QStringLiteral("O arquivo LEI.XML não é do mesmo layout de EMPENHO.XML."));
    QVERIFY(!w.grade2()->isVisible());
}

void TestFrmVisualiza::showsARecord()
{
    QTemporaryDir dir;
    QList<QByteArray> rows;
    // 200 rows with COD C0 to C199, enough to need scrolling.
    for (int i = 0; i < 200; ++i)
        rows << "COD=\"C" + QByteArray::number(i) + "\" VALOR=\"1.00\" QTD=\"1\"";
    write(dir.filePath(QStringLiteral("MUITOS.XML")), packet(kFields, rows));
    FrmVisualiza w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // Record 150 lands on row 149, so mostra counts records from 1. The row is also scrolled into
    // view.
    w.mostra(dir.path(), QStringLiteral("MUITOS.XML"), 150);
    QCOMPARE(w.lista()->currentItem()->text(), QStringLiteral("MUITOS.XML"));
    QCOMPARE(w.grade()->currentIndex().row(), 149);
    QCOMPARE(w.grade()->currentIndex().data().toString(), QStringLiteral("C149"));
    QVERIFY(w.grade()->viewport()->rect().intersects(w.grade()->visualRect(w.grade()->currentIndex())));
}

void TestFrmVisualiza::fileCount_data()
{
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QString>("label");
    QTest::addColumn<int>("listed");
    // The count is padded to three digits.
    QTest::newRow("seven") << QStringList{"A.XML", "B.XML", "C.XML", "D.XML", "E.XML", "F.XML", "G.XML"}
                           << QStringLiteral("Foi encontrado 007 Arquivo(s)") << 7;
    // Neither leia.txt nor a file named just XML counts.
    QTest::newRow("none, other files only") << QStringList{"leia.txt", "XML"} << QStringLiteral("Foi encontrado 000 Arquivo(s)") << 0;
    // .xml, .XML and .Xml count in any case, but .xmlx does not, which leaves 3.
    QTest::newRow("case of the extension") << QStringList{"banco.xml", "LOA.XML", "x.Xml", "y.xmlx"}
                                           << QStringLiteral("Foi encontrado 003 Arquivo(s)") << 3;
}

void TestFrmVisualiza::fileCount()
{
    QFETCH(QStringList, files);
    QFETCH(QString, label);
    QFETCH(int, listed);
    QTemporaryDir dir;
    for (const QString &f : files)
        write(dir.filePath(f), packet(kFields, {}));
    // A folder whose name ends in .XML is not listed.
    QDir(dir.path()).mkdir(QStringLiteral("SUB.XML")); // a folder is not a file
    FrmVisualiza w;
    Chooser chooser(dir.path());
    w.selecionaPasta();
    QCOMPARE(chooser.titles, QStringList{QStringLiteral("Selecione a pasta dos arquivos XML")});
    // The edit shows the chosen folder with native separators and one trailing separator.
    QCOMPARE(w.edtPasta()->text(), QDir::toNativeSeparators(dir.path()) + QDir::separator());
    QCOMPARE(w.lblArquivos()->text(), label);
    QCOMPARE(w.lista()->count(), listed);

    // Cancelling the chooser keeps the folder and lists it again.
    Chooser cancel{QString()};
    // A file added before cancelling makes the count rise by one. That shows the kept folder was
    // listed again.
    write(dir.filePath(QStringLiteral("NOVO.XML")), packet(kFields, {}));
    w.selecionaPasta();
    QCOMPARE(w.edtPasta()->text(), QDir::toNativeSeparators(dir.path()) + QDir::separator());
    QCOMPARE(w.lista()->count(), listed + 1);
}

// The folder can be typed (or pasted) and confirmed with Enter, in either
// separator; the folder button then starts from it.
void TestFrmVisualiza::typedFolder_data()
{
    QTest::addColumn<QString>("typed"); // %1 = the folder with the files
    QTest::addColumn<int>("listed");
    QTest::addColumn<bool>("warned");
    QTest::newRow("as the system writes it") << QStringLiteral("%1") << 2 << false;
    QTest::newRow("with a trailing separator") << QStringLiteral("%1/") << 2 << false;
    QTest::newRow("with backslashes") << QStringLiteral("%1\\") << 2 << false;
    // A missing folder lists nothing and raises one warning.
    QTest::newRow("a folder that is not there") << QStringLiteral("%1/nada") << 0 << true;
}

void TestFrmVisualiza::typedFolder()
{
    QFETCH(QString, typed);
    QFETCH(int, listed);
    QFETCH(bool, warned);
    QTemporaryDir dir;
    write(dir.filePath(QStringLiteral("LOA.XML")), packet(kFields, {}));
    write(dir.filePath(QStringLiteral("EMPENHO.XML")), packet(kFields, {}));
    QString text = typed.arg(dir.path());
    // In the backslash case every slash is turned around, so the typed path uses one separator
    // throughout.
    if (text.contains(QLatin1Char('\\')))
        text.replace(QLatin1Char('/'), QLatin1Char('\\'));
    Boxes boxes;
    FrmVisualiza w;
    w.show();
    QVERIFY(!w.edtPasta()->isReadOnly());
    w.edtPasta()->setFocus();
    QTest::keyClicks(w.edtPasta(), text);
    QTest::keyClick(w.edtPasta(), Qt::Key_Return);
    QCOMPARE(w.lista()->count(), listed);
    // The label uses the same three-digit padding as the folder button.
    QCOMPARE(w.lblArquivos()->text(), QStringLiteral("Foi encontrado %1 Arquivo(s)").arg(listed, 3, 10, QLatin1Char('0')));
    // Enter adds a trailing separator, whichever kind was typed.
    QVERIFY(w.edtPasta()->text().endsWith(QLatin1Char('/')) || w.edtPasta()->text().endsWith(QLatin1Char('\\')));
    QCOMPARE(boxes.list.size(), warned ? 1 : 0);
    if (warned) {
        QCOMPARE(boxes.list.first().kind, Message::Aviso);
        // The warning quotes the folder as the edit shows it after normalising.
        QCOMPARE(boxes.list.first().text, QStringLiteral("Pasta \"%1\" não encontrada!").arg(w.edtPasta()->text()));
        return;
    }
    // Cancelling the folder button's chooser keeps the typed folder.
    const QString kept = w.edtPasta()->text();
    // The folder button started from the typed folder, and cancelling its chooser keeps that
    // folder.
    Chooser cancel{QString()};
    w.selecionaPasta();
    QCOMPARE(w.edtPasta()->text(), kept);
    QCOMPARE(w.lista()->count(), listed);
}

void TestFrmVisualiza::recordsAndSorting()
{
    QTemporaryDir dir;
    QList<QByteArray> rows;
    // COD runs from L down to A. VALOR is i.00. QTD is i for even i and 100 − i for odd i, so 0–10
    // and 89–99. OBS takes the letters a–l in a shuffled order, because (i*5) % 12 hits each of
    // 0–11 once.
    for (int i = 0; i < 12; ++i)
        rows << QStringLiteral("COD=\"%1\" VALOR=\"%2.00\" QTD=\"%3\" OBS=\"%4\"")
                    .arg(QChar('L' - i))
                    .arg(i)
                    .arg(i % 2 ? 100 - i : i)
                    .arg(QChar('a' + (i * 5) % 12))
                    .toLatin1();
    write(dir.filePath(QStringLiteral("EMPENHO.XML")), packet(kFields, rows));
    write(dir.filePath(QStringLiteral("VAZIO.XML")), packet(kFields, {}));
    FrmVisualiza w;
    Chooser chooser(dir.path());
    w.selecionaPasta();
    w.abreArquivo(QStringLiteral("EMPENHO.XML"));
    // The record count is padded to six digits.
    QCOMPARE(w.lblRegistros()->text(), QStringLiteral("Foi encontrado 000012 Registro(s)"));
    QTableView *grid = w.grade();
    auto cell = [grid](int r, int c) { return grid->model()->index(r, c).data().toString(); };
    QCOMPARE(cell(0, 0), QStringLiteral("L"));

    QHeaderView *header = grid->horizontalHeader();
    // The signal is emitted directly instead of clicking. The first click sorts COD ascending and
    // the second reverses it.
    emit header->sectionClicked(0);
    QCOMPARE(cell(0, 0), QStringLiteral("A"));
    emit header->sectionClicked(0);
    QCOMPARE(cell(0, 0), QStringLiteral("L"));
    // Integers sort by value: 0 2 4 ... before 89 91 ... 99.
    emit header->sectionClicked(2);
    QCOMPARE(cell(0, 2), QStringLiteral("0"));
    QCOMPARE(cell(11, 2), QStringLiteral("99"));
    // The memo column's title leaves the order alone.
    emit header->sectionClicked(3);
    QCOMPARE(cell(0, 2), QStringLiteral("0"));
    QCOMPARE(cell(11, 2), QStringLiteral("99"));

    // Opening another file drops the order.
    w.abreArquivo(QStringLiteral("VAZIO.XML"));
    QCOMPARE(w.lblRegistros()->text(), QStringLiteral("Foi encontrado 000000 Registro(s)"));
    w.abreArquivo(QStringLiteral("EMPENHO.XML"));
    QCOMPARE(cell(0, 0), QStringLiteral("L"));
}

void TestFrmVisualiza::sums_data()
{
    QTest::addColumn<QList<QByteArray>>("values");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("isError");
    // Sums use a comma for decimals and a dot for thousands. Whole numbers show no decimals.
    QTest::newRow("two amounts") << QList<QByteArray>{"1.50", "2.25"} << QStringLiteral("Soma: 3,75") << false;
    QTest::newRow("negative") << QList<QByteArray>{"-12.30", "2.30"} << QStringLiteral("Soma: -10,00") << false;
    QTest::newRow("integers") << QList<QByteArray>{"7", "8"} << QStringLiteral("Soma: 15") << false;
    QTest::newRow("thousands separated") << QList<QByteArray>{"1000.00", "2089.56"} << QStringLiteral("Soma: 3.089,56") << false;
    QTest::newRow("integers in thousands") << QList<QByteArray>{"1234", "5678"} << QStringLiteral("Soma: 6.912") << false;
    QTest::newRow("text") << QList<QByteArray>{"1.00", "ABC"} << QStringLiteral("'ABC' não é um valor numérico válido") << true;
    QTest::newRow("date") << QList<QByteArray>{"31/12/2012"} << QStringLiteral("'31/12/2012' não é um valor numérico válido") << true;
    QTest::newRow("empty value") << QList<QByteArray>{"1.00", ""} << QStringLiteral("'' não é um valor numérico válido") << true;
    // The message quotes the value with its dots turned into commas.
    QTest::newRow("thousands") << QList<QByteArray>{"1.234.56"} << QStringLiteral("'1,234,56' não é um valor numérico válido") << true;
}

void TestFrmVisualiza::sums()
{
    QFETCH(QList<QByteArray>, values);
    QFETCH(QString, message);
    QFETCH(bool, isError);
    QTemporaryDir dir;
    writeValues(dir.filePath(QStringLiteral("PAGAMENTO.XML")), values);
    FrmVisualiza w;
    Chooser chooser(dir.path());
    w.selecionaPasta();
    w.abreArquivo(QStringLiteral("PAGAMENTO.XML"));
    // Makes VALOR, column 1, the current column on the last row. Summing works on the current
    // column.
    w.grade()->setCurrentIndex(w.grade()->model()->index(values.size() - 1, 1));
    Boxes boxes;
    w.somarColuna();
    QCOMPARE(boxes.list.size(), 1);
    QCOMPARE(boxes.list.first().text, message);
    QCOMPARE(boxes.list.first().kind, isError ? Message::Erro : Message::Mensagem);
    // Usable again: redrawing back on, first record current.
    QVERIFY(w.grade()->updatesEnabled());
    QCOMPARE(w.grade()->currentIndex().row(), 0);
    QCOMPARE(w.grade()->currentIndex().column(), 1);
}

void TestFrmVisualiza::notAPacket()
{
    QTemporaryDir dir;
    // A valid packet whose only row sets just COD.
    write(dir.filePath(QStringLiteral("BOM.XML")), packet(kFields, {"COD=\"A\""}));
    write(dir.filePath(QStringLiteral("RUIM.XML")), "<html>isto não é um pacote</html>");
    FrmVisualiza w;
    Chooser chooser(dir.path());
    w.selecionaPasta();
    w.abreArquivo(QStringLiteral("BOM.XML"));
    Boxes boxes;
    w.abreArquivo(QStringLiteral("RUIM.XML"));
    QCOMPARE(boxes.list.size(), 1);
    QCOMPARE(boxes.list.first().kind, Message::Erro);
    // A file that is not a packet closes the model and empties the grid, with one error.
    QVERIFY(!w.modelo()->isOpen());
    QCOMPARE(w.grade()->model()->rowCount(), 0);
    // With nothing open, summing raises no further message.
    w.somarColuna(); // nothing open: nothing to add
    QCOMPARE(boxes.list.size(), 1);
}

void TestFrmVisualiza::generalNumberFormat_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("zero") << 0.0 << QStringLiteral("0");
    QTest::newRow("decimals") << 3.75 << QStringLiteral("3,75");
    // Binary rounding noise is hidden, so 0.1 + 0.2 shows as 0,3.
    QTest::newRow("binary noise hidden") << 0.1 + 0.2 << QStringLiteral("0,3");
    // Large values get no thousands separators, unlike the sums. 1e15 switches to E notation.
    QTest::newRow("large") << 123456789012.34 << QStringLiteral("123456789012,34");
    QTest::newRow("scientific") << 1e15 << QStringLiteral("1E15");
    QTest::newRow("tiny") << 0.0000015 << QStringLiteral("1,5E-6");
}

void TestFrmVisualiza::generalNumberFormat()
{
    QFETCH(double, value);
    QFETCH(QString, text);
    QCOMPARE(formataNumeroGeral(value), text);
}

void TestFrmVisualiza::geralSavesOneRow()
{
    test::ProgramFolder program;
    writeLocalNorva(QStringLiteral("C:\\ANTIGO\\"));
    QTemporaryDir norva;
    // The chosen folder holds an XML XRB folder, which a NORVA folder must have to be accepted.
    QVERIFY(QDir(norva.path()).mkpath(QStringLiteral("XML XRB")));
    FrmGeral w;
    w.show();
    QCOMPARE(w.edtLocal()->text(), QStringLiteral("C:\\ANTIGO\\"));
    {
        Chooser chooser(norva.path());
        // The folder chooser is asked under this title. When the braces end, the answer is
        // removed.
        w.escolhePastaNorva();
        QCOMPARE(chooser.titles, QStringList{QStringLiteral("Local do Sistema Norva")});
    }
    const QString expected = QDir::toNativeSeparators(norva.path()) + QDir::separator();
    QCOMPARE(w.edtLocal()->text(), expected);
    {
        // An empty answer keeps the folder chosen before.
        Chooser cancel{QString()};
        w.escolhePastaNorva();
        QCOMPARE(w.edtLocal()->text(), expected);
    }
    Boxes boxes;
    // Confirming shows one success message, keeps the window open and stores the chosen folder.
    w.confirma();
    QCOMPARE(boxes.list.size(), 1);
    QCOMPARE(boxes.list.first().text, QStringLiteral("Alteração efetuada com Sucesso!!!"));
    QCOMPARE(boxes.list.first().kind, Message::Mensagem);
    QVERIFY(w.isVisible()); // stays open
    QCOMPARE(readLocalNorva().value_or(QString()), expected);
    QFile f(paramFilePath());
    QVERIFY(f.open(QIODevice::ReadOnly));
    // The parameter file holds exactly one ROW, so saving rewrites the single settings row instead
    // of adding a second one.
    QCOMPARE(f.readAll().count("<ROW "), 1);
}

QTEST_MAIN(TestFrmVisualiza)
#include "tst_frmvisualiza.moc"
