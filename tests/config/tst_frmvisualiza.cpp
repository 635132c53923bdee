#include "config/frmgeral.h"
#include "config/frmvisualiza.h"
#include "config/packettablemodel.h"
#include "core/somacoluna.h"
#include "core/paramxrbqj.h"
#include "widgets/formkit.h"
#include "widgets/messages.h"
#include "testdb.h"

#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

using namespace xrbqj;
using namespace xrbqj::ui;

namespace {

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

struct Chooser
{
    explicit Chooser(const QString &answer)
    {
        setEscolhaPasta([answer, this](const QString &title) {
            titles << title;
            return answer;
        });
    }
    ~Chooser() { setEscolhaPasta(nullptr); }
    QStringList titles;
};

QByteArray packet(const QByteArray &fields, const QList<QByteArray> &rows)
{
    QByteArray b = "<?xml version=\"1.0\" standalone=\"yes\"?><DATAPACKET Version=\"2.0\"><METADATA><FIELDS>" + fields
        + "</FIELDS><PARAMS/></METADATA><ROWDATA>";
    for (const QByteArray &r : rows)
        b += "<ROW " + r + "/>";
    return b + "</ROWDATA></DATAPACKET>";
}

void write(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

const QByteArray kFields = "<FIELD attrname=\"COD\" fieldtype=\"string\" WIDTH=\"5\"/>"
                           "<FIELD attrname=\"VALOR\" fieldtype=\"string\" WIDTH=\"16\"/>"
                           "<FIELD attrname=\"QTD\" fieldtype=\"i4\"/>"
                           "<FIELD attrname=\"OBS\" fieldtype=\"bin.hex\" SUBTYPE=\"Text\"/>";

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
};

void TestFrmVisualiza::fileCount_data()
{
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QString>("label");
    QTest::addColumn<int>("listed");
    QTest::newRow("seven") << QStringList{"A.XML", "B.XML", "C.XML", "D.XML", "E.XML", "F.XML", "G.XML"}
                           << QStringLiteral("Foi encontrado 007 Arquivo(s)") << 7;
    QTest::newRow("none, other files only") << QStringList{"leia.txt", "XML"} << QStringLiteral("Foi encontrado 000 Arquivo(s)") << 0;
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
    QDir(dir.path()).mkdir(QStringLiteral("SUB.XML")); // a folder is not a file
    FrmVisualiza w;
    Chooser chooser(dir.path());
    w.selecionaPasta();
    QCOMPARE(chooser.titles, QStringList{QStringLiteral("Selecione a pasta dos arquivos XML")});
    QCOMPARE(w.edtPasta()->text(), QDir::toNativeSeparators(dir.path()) + QDir::separator());
    QCOMPARE(w.lblArquivos()->text(), label);
    QCOMPARE(w.lista()->count(), listed);

    // Cancelling the chooser keeps the folder and lists it again.
    Chooser cancel{QString()};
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
    QCOMPARE(w.lblArquivos()->text(), QStringLiteral("Foi encontrado %1 Arquivo(s)").arg(listed, 3, 10, QLatin1Char('0')));
    QVERIFY(w.edtPasta()->text().endsWith(QLatin1Char('/')) || w.edtPasta()->text().endsWith(QLatin1Char('\\')));
    QCOMPARE(boxes.list.size(), warned ? 1 : 0);
    if (warned) {
        QCOMPARE(boxes.list.first().kind, Message::Aviso);
        QCOMPARE(boxes.list.first().text, QStringLiteral("Pasta \"%1\" não encontrada!").arg(w.edtPasta()->text()));
        return;
    }
    // Cancelling the folder button's chooser keeps the typed folder.
    const QString kept = w.edtPasta()->text();
    Chooser cancel{QString()};
    w.selecionaPasta();
    QCOMPARE(w.edtPasta()->text(), kept);
    QCOMPARE(w.lista()->count(), listed);
}

void TestFrmVisualiza::recordsAndSorting()
{
    QTemporaryDir dir;
    QList<QByteArray> rows;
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
    QCOMPARE(w.lblRegistros()->text(), QStringLiteral("Foi encontrado 000012 Registro(s)"));
    QTableView *grid = w.grade();
    auto cell = [grid](int r, int c) { return grid->model()->index(r, c).data().toString(); };
    QCOMPARE(cell(0, 0), QStringLiteral("L"));

    QHeaderView *header = grid->horizontalHeader();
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
    QTest::newRow("two amounts") << QList<QByteArray>{"1.50", "2.25"} << QStringLiteral("Soma: 3,75") << false;
    QTest::newRow("negative") << QList<QByteArray>{"-12.30", "2.30"} << QStringLiteral("Soma: -10") << false;
    QTest::newRow("integers") << QList<QByteArray>{"7", "8"} << QStringLiteral("Soma: 15") << false;
    QTest::newRow("text") << QList<QByteArray>{"1.00", "ABC"} << QStringLiteral("'ABC' não é um valor numérico válido") << true;
    QTest::newRow("date") << QList<QByteArray>{"31/12/2012"} << QStringLiteral("'31/12/2012' não é um valor numérico válido") << true;
    QTest::newRow("empty value") << QList<QByteArray>{"1.00", ""} << QStringLiteral("'' não é um valor numérico válido") << true;
    QTest::newRow("thousands") << QList<QByteArray>{"1.234.56"} << QStringLiteral("'1,234,56' não é um valor numérico válido") << true;
}

void TestFrmVisualiza::sums()
{
    QFETCH(QList<QByteArray>, values);
    QFETCH(QString, message);
    QFETCH(bool, isError);
    QTemporaryDir dir;
    QList<QByteArray> rows;
    for (const QByteArray &v : values)
        rows << "COD=\"X\" VALOR=\"" + v + "\" QTD=\"1\"";
    write(dir.filePath(QStringLiteral("PAGAMENTO.XML")), packet(kFields, rows));
    FrmVisualiza w;
    Chooser chooser(dir.path());
    w.selecionaPasta();
    w.abreArquivo(QStringLiteral("PAGAMENTO.XML"));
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
    QVERIFY(!w.modelo()->isOpen());
    QCOMPARE(w.grade()->model()->rowCount(), 0);
    w.somarColuna(); // nothing open: nothing to add
    QCOMPARE(boxes.list.size(), 1);
}

void TestFrmVisualiza::generalNumberFormat_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("zero") << 0.0 << QStringLiteral("0");
    QTest::newRow("decimals") << 3.75 << QStringLiteral("3,75");
    QTest::newRow("binary noise hidden") << 0.1 + 0.2 << QStringLiteral("0,3");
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
    QVERIFY(QDir(norva.path()).mkpath(QStringLiteral("XML XRB")));
    FrmGeral w;
    w.show();
    QCOMPARE(w.edtLocal()->text(), QStringLiteral("C:\\ANTIGO\\"));
    {
        Chooser chooser(norva.path());
        w.escolhePastaNorva();
        QCOMPARE(chooser.titles, QStringList{QStringLiteral("Local do Sistema Norva")});
    }
    const QString expected = QDir::toNativeSeparators(norva.path()) + QDir::separator();
    QCOMPARE(w.edtLocal()->text(), expected);
    {
        Chooser cancel{QString()};
        w.escolhePastaNorva();
        QCOMPARE(w.edtLocal()->text(), expected);
    }
    Boxes boxes;
    w.confirma();
    QCOMPARE(boxes.list.size(), 1);
    QCOMPARE(boxes.list.first().text, QStringLiteral("Alteração efetuada com Sucesso!!!"));
    QCOMPARE(boxes.list.first().kind, Message::Mensagem);
    QVERIFY(w.isVisible()); // stays open
    QCOMPARE(readLocalNorva().value_or(QString()), expected);
    QFile f(paramFilePath());
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll().count("<ROW "), 1);
}

QTEST_MAIN(TestFrmVisualiza)
#include "tst_frmvisualiza.moc"
