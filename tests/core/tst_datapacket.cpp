/*
 * Tests PacketTable, an in-memory table of typed fields and rows, together with the functions that
 * turn it into XML packets and back. packetBytes and writePacket produce cp1252 bytes with CRLF
 * line ends, and parsePacket and readPacket rebuild tables from bytes or files. The checks cover
 * the exact bytes written, escaping, counts of unmappable characters, type conversion on store,
 * case-insensitive field lookup, and atomic file replacement. They also cover reading packets in
 * other encodings, change logs, truncated, corrupted and very large input. Reading failures are
 * expected as exceptions whose message carries the file's native path. rowsSplitAmongThreads
 * checks that a file whose rows are parsed in parts gives the same rows, and the same error line,
 * as a single pass.
 */
#include "core/datapacket.h"
#include "core/errors.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#ifdef Q_OS_LINUX
#include <algorithm>
#include <csignal>
#include <functional>
#include <vector>
#include <sys/resource.h>
#endif

using namespace xrbqj;

namespace {

// Builds the fixed prologue up to and including <ROWDATA>, with an empty PARAMS element; callers
// append the rows and the closing tags.
QByteArray header(const QByteArray &fields)
{
    return "<?xml version=\"1.0\" standalone=\"yes\"?>\r\n<DATAPACKET Version=\"2.0\"><METADATA><FIELDS>" + fields
         + "</FIELDS><PARAMS/></METADATA><ROWDATA>";
}

// QVERIFY and QCOMPARE return from this void helper when they fail, so the failure is recorded but
// the calling test keeps running.
void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    QCOMPARE(f.write(bytes), bytes.size());
}

// Returns an empty array when the file cannot be opened, so a missing file compares unequal to any
// non-empty expectation.
QByteArray readBytes(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

// A small packet as the court's programs write it.
const QByteArray kSample = header("<FIELD attrname=\"BCO_Codigo\" fieldtype=\"string\" WIDTH=\"3\"/>"
                                  "<FIELD attrname=\"BCO_Nome\" fieldtype=\"string\" WIDTH=\"40\"/>"
                                  "<FIELD attrname=\"N\" fieldtype=\"i4\"/>")
                         + "\r\n<ROW BCO_Codigo=\"001\" BCO_Nome=\"Banco &amp; Cia\" N=\"1\"/>"
                           "\r\n<ROW BCO_Codigo=\"104\" N=\"-2\"/>\r\n</ROWDATA></DATAPACKET>\r\n";

} // namespace

// Data-driven cases pair a _data slot, which adds rows with QTest::newRow, with the slot of the
// same name, which reads them back through QFETCH.
class TstDataPacket : public QObject
{
    Q_OBJECT
private slots:
    void writesTheExactForm();
    void emptyTableHasMetadataAndEmptyRowData();
    void escapesRoundTrip_data();
    void escapesRoundTrip();
    void escapesAtEveryPosition_data();
    void escapesAtEveryPosition();
    void writesCp1252AndReplacesTheRestVisibly();
    void paramsRoundTrip();
    void stringFieldsKeepTheirWidth();
    void typedFields();
    void fieldLookupAndSearch();
    void rewritingCellsKeepsEveryRow();
    void copiesAreIndependent();
    void invalidTableDefinitions();

    void replacesAnExistingFileAtomically();
    void failedWriteKeepsThePreviousFile();
    void unwritablePathNamesTheFile();

    void readsForeignPackets_data();
    void readsForeignPackets();
    void readsChangeLog();
    void readsParams();
    void hugeAttributeRoundTrip();
    void largeFilesAreReadInWindows();
    void corruptionAtWindowEdges();
    void rowsSplitAmongThreads_data();
    void rowsSplitAmongThreads();
    void malformedPackets_data();
    void malformedPackets();
    void everyTruncationIsAnError();
    void corruptedBytesNeverCrash();
    void missingFileNamesTheFile();
};

void TstDataPacket::writesTheExactForm()
{
    // str without a width gives a string field of width 20, as B's WIDTH in the expected bytes
    // shows; i4 and r8 fields carry no WIDTH.
    PacketTable t({str(QStringLiteral("LOA_AnoExercicio"), 4), i4(QStringLiteral("N")), str(QStringLiteral("B")),
                   r8(QStringLiteral("R"))});
    // The null QVariant leaves B out of the first ROW altogether, while R's 1.5 is written as 1.5.
    t.appendRow({QStringLiteral("2011"), 7, QVariant(), 1.5});
    const int r = t.appendRow();
    // Lookup by name ignores case: "b" reaches field B.
    t.setValue(r, QStringLiteral("b"), QStringLiteral("x"));
    t.setValue(r, 0, QString()); // empty text: an empty attribute, not a missing one

    const QByteArray expected =
        "<?xml version=\"1.0\" standalone=\"yes\"?>\r\n"
        "<DATAPACKET Version=\"2.0\"><METADATA><FIELDS>"
        "<FIELD attrname=\"LOA_AnoExercicio\" fieldtype=\"string\" WIDTH=\"4\"/>"
        "<FIELD attrname=\"N\" fieldtype=\"i4\"/>"
        "<FIELD attrname=\"B\" fieldtype=\"string\" WIDTH=\"20\"/>"
        "<FIELD attrname=\"R\" fieldtype=\"r8\"/>"
        "</FIELDS><PARAMS/></METADATA><ROWDATA>\r\n"
        "<ROW LOA_AnoExercicio=\"2011\" N=\"7\" R=\"1.5\"/>\r\n"
        "<ROW LOA_AnoExercicio=\"\" B=\"x\"/>\r\n"
        "</ROWDATA></DATAPACKET>\r\n";
    // The whole byte sequence must match: the XML declaration, CRLF before each ROW and before
    // </ROWDATA>, and no whitespace inside METADATA.
    QCOMPARE(packetBytes(t), expected);
}

void TstDataPacket::emptyTableHasMetadataAndEmptyRowData()
{
    const PacketTable t({str(QStringLiteral("A"), 2)});
    // With no rows, </ROWDATA> follows <ROWDATA> directly, with no CRLF between them, unlike a
    // table that has rows.
    QCOMPARE(packetBytes(t), header("<FIELD attrname=\"A\" fieldtype=\"string\" WIDTH=\"2\"/>")
                                 + "</ROWDATA></DATAPACKET>\r\n");
    // Reading the packet back keeps the field list and the declared width even though there are no
    // rows.
    const PacketTable back = parsePacket(packetBytes(t), QStringLiteral("x.xml"));
    QCOMPARE(back.rowCount(), 0);
    QCOMPARE(back.fields().size(), 1);
    QCOMPARE(back.fields()[0].width, 2);
}

void TstDataPacket::escapesRoundTrip_data()
{
    // Each row gives the text stored in a 100-wide field and the exact bytes expected between the
    // quotes of its ROW attribute.
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("written");
    QTest::newRow("less than") << "a<b" << QByteArray("a&lt;b");
    QTest::newRow("greater than") << "a>b" << QByteArray("a&gt;b");
    QTest::newRow("ampersand") << "a&b" << QByteArray("a&amp;b");
    QTest::newRow("double quote") << "a\"b" << QByteArray("a&quot;b");
    QTest::newRow("apostrophe") << "a'b" << QByteArray("a&apos;b");
    // Control characters are written as three-digit decimal references, so a line end inside a
    // value never becomes a literal line break in the file.
    QTest::newRow("carriage return") << "a\rb" << QByteArray("a&#013;b");
    QTest::newRow("line feed") << "a\nb" << QByteArray("a&#010;b");
    QTest::newRow("tab") << "a\tb" << QByteArray("a&#009;b");
    QTest::newRow("all together") << "<>&\"'\r\n\t" << QByteArray("&lt;&gt;&amp;&quot;&apos;&#013;&#010;&#009;");
    // Characters outside ASCII that cp1252 holds are written as single bytes, with no references
    // and nothing counted as unmappable.
    QTest::newRow("accents") << QString::fromUtf8("Licitação Nº 5 – São João") << QByteArray("Licita\xe7\xe3o N\xba 5 \x96 S\xe3o Jo\xe3o");
    QTest::newRow("euro and quotes") << QString::fromUtf8("€ “x”") << QByteArray("\x80 \x93x\x94");
}

void TstDataPacket::escapesRoundTrip()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, written);
    PacketTable t({str(QStringLiteral("T"), 100)});
    t.appendRow({text});
    // Starting at -1 lets the check below prove that packetBytes stored a count.
    int unmappable = -1;
    const QByteArray bytes = packetBytes(t, &unmappable);
    QCOMPARE(unmappable, 0);
    QVERIFY2(bytes.contains("<ROW T=\"" + written + "\"/>"), bytes.constData());

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("t.xml"));
    writePacket(t, path);
    // writePacket must put on disk exactly the bytes that packetBytes returns.
    QCOMPARE(readBytes(path), bytes);
    // Reading the file back must recover the original QString, so the escapes and cp1252 bytes are
    // decoded on input.
    const PacketTable back = readPacket(path);
    QCOMPARE(back.rowCount(), 1);
    QCOMPARE(back.text(0, 0), text);
}

void TstDataPacket::escapesAtEveryPosition_data()
{
    // Text that cp1252 holds is kept in memory as the file will hold it; text
    // with any character outside cp1252 is kept as UTF-8 and converted while
    // it is written. Both must escape alike.
    QTest::addColumn<QString>("prefix");
    QTest::newRow("text cp1252 holds") << QString();
    // Ω is outside cp1252, so it is written as ? and adds one to the unmappable count for every
    // row.
    QTest::newRow("text with a character cp1252 lacks") << QString::fromUtf8("Ω");
}

void TstDataPacket::escapesAtEveryPosition()
{
    // Values are scanned in blocks: a special character must be found wherever
    // it falls, in short and long values; it must be written escaped, and the
    // text must come back intact, from the file as written and from the same
    // file declared as UTF-8.
    QFETCH(QString, prefix);
    // Covers each escaped character, letters and a symbol that cp1252 holds, a control character
    // with no escape, and a CJK character cp1252 lacks. The last two are written as ? and counted
    // as unmappable.
    const QString specials = QString::fromUtf8("<>&\"'\r\n\tçã€\u0001日");
    // Rebuilds by hand, one character at a time, the escaped form expected for a value; the
    // writer's block scan is compared against it.
    const auto written = [](const QString &v) {
        QByteArray out;
        for (QChar c : v) {
            switch (c.unicode()) {
            case u'<': out += "&lt;"; break;
            case u'>': out += "&gt;"; break;
            case u'&': out += "&amp;"; break;
            case u'"': out += "&quot;"; break;
            case u'\'': out += "&apos;"; break;
            case u'\r': out += "&#013;"; break;
            case u'\n': out += "&#010;"; break;
            case u'\t': out += "&#009;"; break;
            // U+0001 gets no reference form and is expected as a literal ?.
            case 0x0001: out += '?'; break;
            // The expected rows rely on toCp1252 giving the same ? the writer emits for 日 and for
            // the Ω prefix.
            default: out += toCp1252(QStringView(&c, 1)); break;
            }
        }
        return out;
    };
    PacketTable t({str(QStringLiteral("V"), 100), i4(QStringLiteral("N"))});
    QStringList expected;
    QByteArray expectedRows;
    int expectedUnmappable = 0;
    // Lengths 1, 4, 7 … 40 (14 lengths) with the special character at every position give 1+4+…+40
    // = 287 rows per special character, so each lands at many offsets in short and long values.
    for (QChar special : specials)
        for (int length = 1; length <= 40; length += 3)
            for (int at = 0; at < length; ++at) {
                QString v(length, QLatin1Char('a'));
                v[at] = special;
                v.prepend(prefix);
                // N records the length, so each ROW in the expected bytes can be told apart.
                t.appendRow({v, length});
                expectedRows += "\r\n<ROW V=\"" + written(v) + "\" N=\"" + QByteArray::number(length) + "\"/>";
                // Each row adds the prefix length to the unmappable count. The expected read-back
                // text then has the prefix turned into ?, because the file holds ? in its place.
                expectedUnmappable += int(prefix.size());
                v.replace(0, prefix.size(), QString(prefix.size(), u'?'));
                // U+0001 and 日 (0x65E5) are replaced too, adding one more unmappable character and
                // a ? at the special's position after the prefix.
                if (special == u'\u0001' || special == QChar(0x65E5)) {
                    ++expectedUnmappable;
                    v[prefix.size() + at] = u'?';
                }
                expected << v;
            }
    int unmappable = 0;
    const QByteArray bytes = packetBytes(t, &unmappable);
    QCOMPARE(unmappable, expectedUnmappable);
    // Adding 9 skips the nine characters of <ROWDATA>, so only the rows and closing tags are
    // compared.
    QCOMPARE(bytes.mid(bytes.indexOf("<ROWDATA>") + 9), expectedRows + "\r\n</ROWDATA></DATAPACKET>\r\n");
    QCOMPARE(parsePacket(bytes, QStringLiteral("x.xml")).column(QStringLiteral("V")), expected);
    // Everything after the first line feed is decoded from cp1252 and re-encoded as UTF-8 behind a
    // declaration saying so; parsing that must give the same column.
    const QByteArray utf8 = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
                          + fromCp1252(bytes.mid(bytes.indexOf('\n'))).toUtf8();
    QCOMPARE(parsePacket(utf8, QStringLiteral("u.xml")).column(QStringLiteral("V")), expected);
}

void TstDataPacket::writesCp1252AndReplacesTheRestVisibly()
{
    PacketTable t({str(QStringLiteral("T"), 50)});
    // Five characters become one ? each: 日, 本, U+0001, U+0085 and U+1F600. The last is a surrogate
    // pair in the QString, yet it counts and writes as a single ?.
    t.appendRow({QString::fromUtf8("a日本b\u0001c\u0085d\U0001F600e")});
    int unmappable = 0;
    const QByteArray bytes = packetBytes(t, &unmappable);
    QVERIFY2(bytes.contains("T=\"a??b?c?d?e\""), bytes.constData());
    QCOMPARE(unmappable, 5);
}

void TstDataPacket::paramsRoundTrip()
{
    PacketTable t({str(QStringLiteral("A"))});
    // The backslashes in the value pass through unchanged and only its quotes are escaped; the
    // parameters keep their order through the round trip.
    t.params = {{QStringLiteral("LOCAL_NORVA"), QStringLiteral("C:\\Norva\\ \"x\"")}, {QStringLiteral("N"), QStringLiteral("1")}};
    const QByteArray bytes = packetBytes(t);
    QVERIFY(bytes.contains("<PARAMS LOCAL_NORVA=\"C:\\Norva\\ &quot;x&quot;\" N=\"1\"/>"));
    QCOMPARE(parsePacket(bytes, QStringLiteral("p.xml")).params, t.params);
}

void TstDataPacket::stringFieldsKeepTheirWidth()
{
    // B, declared with width 0, gets the default width. Values longer than their width are cut
    // when stored: ABCDEF becomes ABC, and 25 x's become 20.
    PacketTable t({str(QStringLiteral("A"), 3), PacketField{QStringLiteral("B"), FieldType::String, 0, {}}});
    t.appendRow({QStringLiteral("ABCDEF"), QString(25, QLatin1Char('x'))});
    QCOMPARE(t.text(0, 0), QStringLiteral("ABC"));
    QCOMPARE(t.fields()[1].width, 20); // declared without size
    QCOMPARE(t.text(0, 1).size(), 20);
}

void TstDataPacket::typedFields()
{
    PacketTable t({i4(QStringLiteral("I")), r8(QStringLiteral("R")), str(QStringLiteral("S"))});
    const int r = t.appendRow();
    // Stored values are converted to the field's type: " 42 " becomes the int 42, "2.5" a double,
    // and the int 12 the string "12".
    t.setValue(r, 0, QStringLiteral(" 42 "));
    t.setValue(r, 1, QStringLiteral("2.5"));
    t.setValue(r, 2, 12);
    QCOMPARE(t.value(r, 0), QVariant(42));
    QCOMPARE(t.value(r, 1), QVariant(2.5));
    QCOMPARE(t.value(r, 2), QVariant(QStringLiteral("12")));
    QVERIFY_THROWS_EXCEPTION(ConversionError, t.setValue(r, 0, QStringLiteral("abc")));
    // 1 << 40 does not fit an i4 field, and "1,5" with a comma separator is refused by r8.
    QVERIFY_THROWS_EXCEPTION(ConversionError, t.setValue(r, 0, qlonglong(1) << 40));
    QVERIFY_THROWS_EXCEPTION(ConversionError, t.setValue(r, 1, QStringLiteral("1,5")));
    QCOMPARE(t.value(r, 0), QVariant(42)); // a refused value leaves the old one

    t.setValue(r, 0, QVariant());
    QVERIFY(t.isNull(r, 0));
    QVERIFY(!t.value(r, 0).isValid());
    QCOMPARE(t.text(r, 0), QString(""));
    QVERIFY(!packetBytes(t).contains(" I=\""));
}

void TstDataPacket::fieldLookupAndSearch()
{
    PacketTable t({str(QStringLiteral("BCO_Codigo"), 3), str(QStringLiteral("BCO_Oficial"), 1), i4(QStringLiteral("Ordem"))});
    t.appendRow({QStringLiteral("001"), QStringLiteral("S"), 1});
    t.appendRow({QStringLiteral("999"), QStringLiteral("N"), 2});
    t.appendRow({QStringLiteral("341"), QStringLiteral("N"), 3});
    t.appendRow({QStringLiteral("000"), QVariant(), 4});

    // Field names match without regard to case; an unknown name gives -1 instead of throwing.
    QCOMPARE(t.fieldIndex(QStringLiteral("bco_codigo")), 0);
    QCOMPARE(t.fieldIndex(QStringLiteral("BCO_OFICIAL")), 1);
    QCOMPARE(t.fieldIndex(QStringLiteral("nada")), -1);
    // locate compares the whole value, so "34" does not find "341". On the i4 field Ordem, "03"
    // finds the row holding 3.
    QCOMPARE(t.locate(QStringLiteral("BCO_CODIGO"), QStringLiteral("341")), 2);
    QCOMPARE(t.locate(QStringLiteral("BCO_CODIGO"), QStringLiteral("34")), -1);
    QCOMPARE(t.locate(QStringLiteral("ordem"), QStringLiteral("03")), 2);
    // rowsWhere returns every matching row index in ascending order.
    QCOMPARE(t.rowsWhere(QStringLiteral("BCO_OFICIAL"), QStringLiteral("N")), (QList<int>{1, 2}));
    QCOMPARE(t.rowsWhere(QStringLiteral("BCO_OFICIAL"), QString()), (QList<int>{3})); // null reads as ""
    QCOMPARE(t.column(QStringLiteral("BCO_Codigo")), (QStringList{"001", "999", "341", "000"}));
    QCOMPARE(t.text(1, QStringLiteral("bco_codigo")), QStringLiteral("999"));

    // Unknown names throw Error, and so do indexes outside the table: with four rows, 4 and -1 are
    // out of range, and column 3 is past the three fields.
    QVERIFY_THROWS_EXCEPTION(Error, t.setValue(0, QStringLiteral("NADA"), 1));
    QVERIFY_THROWS_EXCEPTION(Error, t.text(0, QStringLiteral("NADA")));
    QVERIFY_THROWS_EXCEPTION(Error, t.value(4, 0));
    QVERIFY_THROWS_EXCEPTION(Error, t.value(-1, 0));
    QVERIFY_THROWS_EXCEPTION(Error, t.value(0, 3));

    // text that the file's code page holds and text it does not
    const int sp = t.appendRow({QString::fromUtf8("São"), QStringLiteral("N")});
    const int jp = t.appendRow({QString::fromUtf8("日本"), QStringLiteral("N")});
    // Matching does not fold accents: "Sao" finds nothing, while "São" and 日本, held in memory, are
    // found.
    QCOMPARE(t.locate(QStringLiteral("BCO_CODIGO"), QString::fromUtf8("São")), sp);
    QCOMPARE(t.locate(QStringLiteral("BCO_CODIGO"), QString::fromUtf8("日本")), jp);
    QCOMPARE(t.locate(QStringLiteral("BCO_CODIGO"), QString::fromUtf8("Sao")), -1);
    QCOMPARE(t.text(jp, 0), QString::fromUtf8("日本"));
    // After a write and a parse, São is still found at the same row, but 日本 comes back as two ?
    // characters.
    const PacketTable back = parsePacket(packetBytes(t), QStringLiteral("x.xml"));
    QCOMPARE(back.locate(QStringLiteral("BCO_CODIGO"), QString::fromUtf8("São")), sp);
    QCOMPARE(back.text(jp, 0), QStringLiteral("??"));

    // clear drops the rows but keeps the fields, and row numbering starts again at 0.
    t.clear();
    QCOMPARE(t.rowCount(), 0);
    QCOMPARE(t.fields().size(), 3);
    QCOMPARE(t.appendRow(), 0);
}

void TstDataPacket::rewritingCellsKeepsEveryRow()
{
    // Rows are packed; growing, shrinking and nulling cells in any order must
    // leave every other cell intact, also after the storage compacts itself.
    const int rows = 20000;
    // Two 300-wide strings around an int give each of the 20000 rows large variable cells that
    // grow and shrink.
    PacketTable t({str(QStringLiteral("A"), 300), i4(QStringLiteral("B")), str(QStringLiteral("C"), 300)});
    for (int r = 0; r < rows; ++r)
        t.appendRow();
    // Pass p stores r % 7 + 40p copies of the letter 'a' + p. For example, row 10 gets 3 a's in
    // pass 0 and 203 f's in pass 5, so every pass lengthens column A.
    const auto expectedA = [](int r, int pass) { return QString(r % 7 + pass * 40, QLatin1Char('a' + pass)); };
    for (int pass = 0; pass < 6; ++pass)
        for (int r = rows - 1; r >= 0; --r) {
            t.setValue(r, 0, expectedA(r, pass));
            t.setValue(r, 1, r * pass);
            t.setValue(r, 2, (r + pass) % 3 ? QVariant(QString::number(r)) : QVariant());
        }
    // Only what pass 5 wrote may remain in each cell.
    for (int r = 0; r < rows; ++r) {
        QCOMPARE(t.text(r, 0), expectedA(r, 5));
        QCOMPARE(t.value(r, 1), QVariant(r * 5));
        QCOMPARE(t.isNull(r, 2), (r + 5) % 3 == 0);
        if ((r + 5) % 3)
            QCOMPARE(t.text(r, 2), QString::number(r));
    }
    // held memory stays near the live data, not the sum of all rewrites
    QVERIFY2(t.memoryUsage() < 64 * 1024 * 1024, qPrintable(QString::number(t.memoryUsage())));
}

void TstDataPacket::copiesAreIndependent()
{
    PacketTable a({str(QStringLiteral("A"))});
    a.appendRow({QStringLiteral("1")});
    // The copy and the later assignment give independent tables: changing b leaves a with its one
    // row holding "1".
    PacketTable b = a;
    b.setValue(0, 0, QStringLiteral("2"));
    b.appendRow({QStringLiteral("3")});
    QCOMPARE(a.rowCount(), 1);
    QCOMPARE(a.text(0, 0), QStringLiteral("1"));
    QCOMPARE(b.column(QStringLiteral("A")), (QStringList{"2", "3"}));
    a = b;
    QCOMPARE(a.rowCount(), 2);
}

void TstDataPacket::invalidTableDefinitions()
{
    // Refused definitions are names equal but for case, a space, a double quote, an empty name,
    // and FieldType::Other with an empty raw type. Other with "bin.hex" is accepted in
    // hugeAttributeRoundTrip.
    QVERIFY_THROWS_EXCEPTION(Error, PacketTable({str(QStringLiteral("A")), str(QStringLiteral("a"))}));
    QVERIFY_THROWS_EXCEPTION(Error, PacketTable({str(QStringLiteral("com espaço"))}));
    QVERIFY_THROWS_EXCEPTION(Error, PacketTable({str(QStringLiteral("x\"y"))}));
    QVERIFY_THROWS_EXCEPTION(Error, PacketTable({str(QString())}));
    QVERIFY_THROWS_EXCEPTION(Error, PacketTable({PacketField{QStringLiteral("D"), FieldType::Other, 0, QString()}}));
}

void TstDataPacket::replacesAnExistingFileAtomically()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("LOA.XML"));
    // The larger old file of 100000 x's must be replaced whole, with no tail left. The folder must
    // then hold only LOA.XML, with no extra file beside it.
    writeBytes(path, QByteArray(100000, 'x'));
    PacketTable t({str(QStringLiteral("A"))});
    t.appendRow({QStringLiteral("novo")});
    writePacket(t, path);
    QCOMPARE(readBytes(path), packetBytes(t));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("LOA.XML")});
}

void TstDataPacket::failedWriteKeepsThePreviousFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("LOA.XML"));
    PacketTable good({str(QStringLiteral("A"))});
    good.appendRow({QStringLiteral("antigo")});
    writePacket(good, path);
    const QByteArray before = readBytes(path);

    // refused before anything is written
    PacketTable bad = good;
    // A parameter name containing a space is refused; the existing file and the folder listing
    // must stay as they were.
    bad.params = {{QStringLiteral("nome inválido"), QStringLiteral("x")}};
    QVERIFY_THROWS_EXCEPTION(Error, writePacket(bad, path));
    QCOMPARE(readBytes(path), before);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("LOA.XML")});

#ifdef Q_OS_LINUX
    // the disk fills up in the middle of the rows
    PacketTable big({str(QStringLiteral("A"), 100)});
    // 50000 rows of five repeats of "linha N " make several megabytes, more than the 1 MB file
    // size limit set below.
    for (int i = 0; i < 50000; ++i)
        big.appendRow({QStringLiteral("linha %1 ").arg(i).repeated(5)});
    rlimit old{};
    getrlimit(RLIMIT_FSIZE, &old);
    rlimit small = old;
    // RLIMIT_FSIZE caps any file this process writes at 1 MB. SIGXFSZ is ignored, so going past
    // the cap makes the write fail with an error instead of ending the process.
    small.rlim_cur = 1 << 20;
    signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &small);
    bool failed = false;
    try {
        writePacket(big, path);
    } catch (const Error &e) {
        // failed stays false both when nothing is thrown and when the message lacks the target
        // path in native separators.
        failed = e.message().contains(QDir::toNativeSeparators(path));
    }
    // The old limit is restored before any QVERIFY can return early and leave the cap in place for
    // later tests.
    setrlimit(RLIMIT_FSIZE, &old);
    QVERIFY(failed);
    QCOMPARE(readBytes(path), before);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("LOA.XML")});
#endif
}

void TstDataPacket::unwritablePathNamesTheFile()
{
    QTemporaryDir dir;
    // The folders nao/existe do not exist, so the write fails, and the message must carry the full
    // path in native separators.
    const QString path = dir.filePath(QStringLiteral("nao/existe/LOA.XML"));
    try {
        writePacket(PacketTable({str(QStringLiteral("A"))}), path);
        QFAIL("no error");
    } catch (const Error &e) {
        QVERIFY2(e.message().contains(QDir::toNativeSeparators(path)), qPrintable(e.message()));
    }
    // a folder in the way
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("PASTA.XML")));
    // A directory already at the target name must also make writePacket throw.
    QVERIFY_THROWS_EXCEPTION(Error, writePacket(PacketTable({str(QStringLiteral("A"))}), dir.filePath(QStringLiteral("PASTA.XML"))));
}

void TstDataPacket::readsForeignPackets_data()
{
    // Each row gives the raw bytes, a field to read, the text expected in that field of row 0, and
    // the row count.
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("fieldName");
    QTest::addColumn<QString>("firstValue");
    QTest::addColumn<int>("rows");

    // With neither an encoding declaration nor a byte-order mark, the bytes are read as cp1252.
    QTest::newRow("cp1252 without declaration")
        << QByteArray("<?xml version=\"1.0\" standalone=\"yes\"?><DATAPACKET Version=\"2.0\"><METADATA><FIELDS>"
                      "<FIELD attrname=\"D\" fieldtype=\"string\" WIDTH=\"10\"/></FIELDS><PARAMS/></METADATA>"
                      "<ROWDATA><ROW D=\"Jos\xe9 \x80\"/></ROWDATA></DATAPACKET>")
        << "D" << QString::fromUtf8("José €") << 1;
    QTest::newRow("UTF-8 with declaration")
        << QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?><DATAPACKET Version=\"2.0\"><METADATA><FIELDS>"
                      "<FIELD attrname=\"D\" fieldtype=\"string\" WIDTH=\"10\"/></FIELDS><PARAMS/></METADATA>"
                      "<ROWDATA><ROW D=\"Jos\xc3\xa9 \xe2\x82\xac\"/></ROWDATA></DATAPACKET>")
        << "D" << QString::fromUtf8("José €") << 1;
    // A UTF-8 byte-order mark is enough without any XML declaration, and METADATA may lack PARAMS.
    QTest::newRow("UTF-8 byte-order mark")
        << QByteArray("\xef\xbb\xbf<DATAPACKET><METADATA><FIELDS><FIELD attrname=\"D\" fieldtype=\"string\"/>"
                      "</FIELDS></METADATA><ROWDATA><ROW D=\"\xc3\xa7\"/></ROWDATA></DATAPACKET>")
        << "D" << QString::fromUtf8("ç") << 1;
    // The UTF-16 case copies the QString's UTF-16 units as raw bytes, size() * 2 of them, after
    // the FF FE mark.
    QTest::newRow("UTF-16 byte-order mark")
        << (QByteArray("\xff\xfe") + QByteArray(reinterpret_cast<const char *>(
                QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-16\"?><DATAPACKET><METADATA><FIELDS><FIELD attrname=\"D\" fieldtype=\"string\"/>"
                               "</FIELDS></METADATA><ROWDATA><ROW D=\"ção\"/></ROWDATA></DATAPACKET>").utf16()),
                QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-16\"?><DATAPACKET><METADATA><FIELDS><FIELD attrname=\"D\" fieldtype=\"string\"/>"
                               "</FIELDS></METADATA><ROWDATA><ROW D=\"ção\"/></ROWDATA></DATAPACKET>").size() * 2))
        << "D" << QString::fromUtf8("ção") << 1;
    // Types the writer never produces are still read, and their text comes back as written: F
    // gives "12.50", not a reformatted number.
    QTest::newRow("types only read: date, boolean, fixed, wide string, memo")
        << QByteArray("<?xml version=\"1.0\" standalone=\"yes\"?><DATAPACKET Version=\"2.0\"><METADATA><FIELDS>"
                      "<FIELD attrname=\"DT\" fieldtype=\"date\"/><FIELD attrname=\"B\" fieldtype=\"boolean\"/>"
                      "<FIELD attrname=\"F\" fieldtype=\"fixed\" DECIMALS=\"2\" WIDTH=\"15\"/>"
                      "<FIELD attrname=\"W\" fieldtype=\"string.uni\" WIDTH=\"40\"/>"
                      "<FIELD attrname=\"M\" fieldtype=\"bin.hex\" SUBTYPE=\"Text\" required=\"true\"/>"
                      "</FIELDS><PARAMS/></METADATA><ROWDATA><ROW DT=\"20120315\" B=\"TRUE\" F=\"12.50\" W=\"w\" M=\"m\"/>"
                      "</ROWDATA></DATAPACKET>")
        << "F" << "12.50" << 1;
    // Single quotes, comments before and after the root, child elements inside FIELD, a ROW with
    // an end tag, and spaces around = are all accepted. A double quote inside a single-quoted
    // value is plain text.
    QTest::newRow("whitespace, comments, single quotes, element content")
        << QByteArray("<?xml version='1.0'?>\n<!-- gerado -->\n<DATAPACKET Version='2.0'>\n  <METADATA>\n    <FIELDS>\n"
                      "      <FIELD attrname='A' fieldtype='string' WIDTH='5'><PARAM Name='x' Value='y'/></FIELD>\n"
                      "    </FIELDS>\n    <PARAMS/>\n  </METADATA>\n  <ROWDATA>\n    <ROW A='x\"y'></ROW>\n"
                      "    <!-- c --><ROW  A = \"z\" />\n  </ROWDATA>\n</DATAPACKET>\n<!-- fim -->\n")
        << "A" << "x\"y" << 2;
    // A literal CR LF pair becomes one space and a tab one space, while the references &#13;&#10;
    // keep their characters; that gives "AB C D\r\n".
    QTest::newRow("numeric references and literal line ends")
        << QByteArray("<DATAPACKET><METADATA><FIELDS><FIELD attrname=\"A\" fieldtype=\"string\"/></FIELDS></METADATA>"
                      "<ROWDATA><ROW A=\"&#x41;&#66;\r\nC\tD&#13;&#10;\"/></ROWDATA></DATAPACKET>")
        << "A" << "AB C D\r\n" << 1;
    // Attributes match fields by name, not by position, and X, which names no field, is skipped.
    QTest::newRow("attributes in another order, unknown ones ignored")
        << QByteArray("<DATAPACKET><METADATA><FIELDS><FIELD attrname=\"A\" fieldtype=\"string\"/>"
                      "<FIELD attrname=\"B\" fieldtype=\"i4\"/></FIELDS></METADATA>"
                      "<ROWDATA><ROW X=\"?\" B=\"2\" A=\"a\"/></ROWDATA></DATAPACKET>")
        << "A" << "a" << 1;
    // A packet without ROWDATA reads as zero rows, not as an error.
    QTest::newRow("no ROWDATA")
        << QByteArray("<DATAPACKET><METADATA><FIELDS><FIELD attrname=\"A\" fieldtype=\"string\"/></FIELDS></METADATA></DATAPACKET>")
        << "A" << "" << 0;
}

void TstDataPacket::readsForeignPackets()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, fieldName);
    QFETCH(QString, firstValue);
    QFETCH(int, rows);
    const PacketTable t = parsePacket(bytes, QStringLiteral("ref.xml"));
    QCOMPARE(t.rowCount(), rows);
    // Row 0 is checked only when the case expects rows.
    if (rows)
        QCOMPARE(t.text(0, fieldName), firstValue);
}

void TstDataPacket::readsChangeLog()
{
    // 1 = original of a change, 8 = its new values, 4 = inserted, 2 = deleted
    const QByteArray bytes =
        "<DATAPACKET><METADATA><FIELDS><FIELD attrname=\"C\" fieldtype=\"string\"/><FIELD attrname=\"N\" fieldtype=\"string\"/>"
        "</FIELDS></METADATA><ROWDATA>"
        "<ROW C=\"1\" N=\"um\"/>"
        "<ROW RowState=\"1\" C=\"2\" N=\"dois\"/><ROW RowState=\"8\" N=\"DOIS\"/>"
        "<ROW RowState=\"4\" C=\"3\" N=\"tres\"/>"
        "<ROW RowState=\"2\" C=\"4\" N=\"apagado\"/>"
        "<ROW RowState=\"0\" C=\"5\" N=\"cinco\"/>"
        "</ROWDATA></DATAPACKET>";
    // The RowState 1 row takes N "DOIS" from the RowState 8 row that follows, and keeps C as 2
    // because the change row omits C. The deleted row is dropped, and RowState 0 is read as an
    // ordinary row.
    const PacketTable t = parsePacket(bytes, QStringLiteral("log.xml"));
    QCOMPARE(t.column(QStringLiteral("C")), (QStringList{"1", "2", "3", "5"}));
    QCOMPARE(t.column(QStringLiteral("N")), (QStringList{"um", "DOIS", "tres", "cinco"}));
}

void TstDataPacket::readsParams()
{
    const QByteArray bytes =
        "<DATAPACKET><METADATA><FIELDS/><PARAMS LCID=\"1046\" DEFAULT_ORDER=\"1\"/></METADATA><ROWDATA/></DATAPACKET>";
    // An empty FIELDS element and an empty ROWDATA give a table with no fields and no rows, but
    // the PARAMS attributes are kept in file order.
    const PacketTable t = parsePacket(bytes, QStringLiteral("p.xml"));
    QCOMPARE(t.fields().size(), 0);
    QCOMPARE(t.params, (QList<QPair<QString, QString>>{{"LCID", "1046"}, {"DEFAULT_ORDER", "1"}}));
}

void TstDataPacket::hugeAttributeRoundTrip()
{
    QString big;
    // Each step adds three characters, one of them an & that must be escaped, so 2^20 steps put 3
    // Mi characters into one cell of a field known only by its raw type bin.hex.
    big.reserve(3 << 20);
    for (int i = 0; i < (1 << 20); ++i)
        big += QStringLiteral("a&\xe7");
    PacketTable t({PacketField{QStringLiteral("M"), FieldType::Other, 0, QStringLiteral("bin.hex")}, i4(QStringLiteral("N"))});
    t.appendRow({big, 1});
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("big.xml"));
    writePacket(t, path);
    const PacketTable back = readPacket(path);
    // The huge cell must come back intact; the i4 after it still reads 1, and the raw type string
    // survives the file.
    QCOMPARE(back.text(0, 0), big);
    QCOMPARE(back.value(0, 1), QVariant(1));
    QCOMPARE(back.fields()[0].rawType, QStringLiteral("bin.hex"));
}

void TstDataPacket::largeFilesAreReadInWindows()
{
    // Several megabytes: read through a moving window, rows cut at its edges.
    const int rows = 150000;
    PacketTable t({str(QStringLiteral("A"), 60), i4(QStringLiteral("N")), str(QStringLiteral("B"), 60)});
    for (int r = 0; r < rows; ++r)
        t.appendRow({QStringLiteral("linha %1 com acentuação & \"aspas\"").arg(r), r,
                     r % 7 ? QVariant(QString(r % 50, QLatin1Char('b'))) : QVariant()});
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("grande.xml"));
    writePacket(t, path);
    // The file must exceed 2 * (4 << 20) bytes, that is 8 MiB.
    QVERIFY(QFileInfo(path).size() > 2 * (4 << 20));

    const PacketTable back = readPacket(path);
    QCOMPARE(back.rowCount(), rows);
    // Every 997th row is compared, covering rows all through the file; B is null on multiples of
    // 7.
    for (int r = 0; r < rows; r += 997) {
        QCOMPARE(back.text(r, 0), t.text(r, 0));
        QCOMPARE(back.value(r, 1), QVariant(r));
        QCOMPARE(back.isNull(r, 2), r % 7 == 0);
        QCOMPARE(back.text(r, 2), t.text(r, 2));
    }

    const QByteArray whole = readBytes(path);
    const QString cut = dir.filePath(QStringLiteral("cortado.xml"));
    // Files cut 3 bytes before and 1 byte after the 4 MiB mark, at half length, and 30 bytes short
    // of the end must all throw. The last cut removes the closing tags and the end of the final
    // row.
    for (qsizetype size : {qsizetype(4 << 20) - 3, qsizetype(4 << 20) + 1, whole.size() / 2, whole.size() - 30}) {
        writeBytes(cut, whole.left(size));
        QVERIFY_THROWS_EXCEPTION(Error, readPacket(cut));
    }

    // an error far into the file names its line: row k is on line k + 3
    QByteArray bad = whole;
    qsizetype at = -1;
    // r runs from 0 to 70000 with one search each, so at stops on the start of row 70000.
    for (int r = 0; r <= 70000; ++r)
        at = bad.indexOf("<ROW ", at + 1);
    // Adding 4 skips ' N="', so the first digit of that row's N becomes x, which an i4 field
    // refuses.
    at = bad.indexOf(" N=\"", at) + 4;
    bad[at] = 'x';
    const QString badPath = dir.filePath(QStringLiteral("ruim.xml"));
    writeBytes(badPath, bad);
    try {
        readPacket(badPath);
        QFAIL("no error");
    } catch (const Error &e) {
        QVERIFY2(e.message().contains(QStringLiteral("(linha 70003)")), qPrintable(e.message()));
    }
}

void TstDataPacket::corruptionAtWindowEdges()
{
    // Damage where the reading window moves on (every megabyte): an Error or a
    // table, never a crash, and the intact file still reads whole.
    PacketTable t({str(QStringLiteral("A"), 60), i4(QStringLiteral("N"))});
    // 80000 rows make a packet above 3 MiB, so offsets at 1, 2 and 3 MiB all fall inside it.
    for (int r = 0; r < 80000; ++r)
        t.appendRow({QStringLiteral("valor número %1 & cia").arg(r), r});
    const QByteArray whole = packetBytes(t);
    QVERIFY(whole.size() > 3 * (1 << 20));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("x.xml"));
    int errors = 0;
    // 3 edges × 7 offsets × 4 characters give 84 damaged files. Each must either read, or throw an
    // Error that names the path.
    for (qsizetype edge : {qsizetype(1) << 20, qsizetype(2) << 20, qsizetype(3) << 20})
        for (qsizetype d = -3; d <= 3; ++d)
            for (char c : {'<', '"', '&', '\0'}) {
                QByteArray bytes = whole;
                bytes[edge + d] = c;
                writeBytes(path, bytes);
                try {
                    readPacket(path);
                } catch (const Error &e) {
                    QVERIFY2(e.message().contains(QDir::toNativeSeparators(path)), qPrintable(e.message()));
                    ++errors;
                }
            }
    // At least one damage must be detected, so the loop cannot pass by ignoring every change.
    QVERIFY(errors > 0);
    writeBytes(path, whole);
    // The undamaged bytes, written to the same path, must still read all 80000 rows.
    QCOMPARE(readPacket(path).rowCount(), 80000);
}

void TstDataPacket::malformedPackets_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("detail");
    // The shared prologue declares A as a string and N as i4; most cases append ROWDATA and the
    // closing tags to it.
    const QByteArray meta = "<DATAPACKET><METADATA><FIELDS><FIELD attrname=\"A\" fieldtype=\"string\"/>"
                            "<FIELD attrname=\"N\" fieldtype=\"i4\"/></FIELDS></METADATA>";
    // detail must appear in the message besides the path; an empty detail asks only for the path,
    // since every string contains "".
    QTest::newRow("empty file") << QByteArray() << "DATAPACKET";
    QTest::newRow("not XML") << QByteArray("A;B;C\r\n1;2;3\r\n") << "DATAPACKET";
    QTest::newRow("another root") << QByteArray("<html><body/></html>") << "DATAPACKET";
    QTest::newRow("no METADATA") << QByteArray("<DATAPACKET><ROWDATA/></DATAPACKET>") << "METADATA";
    QTest::newRow("mismatched end tag") << meta + "<ROWDATA><ROW A=\"1\"/></ROWDATAX></DATAPACKET>" << "ROWDATAX";
    QTest::newRow("field without name") << QByteArray("<DATAPACKET><METADATA><FIELDS><FIELD fieldtype=\"i4\"/></FIELDS></METADATA></DATAPACKET>") << "attrname";
    QTest::newRow("field without type") << QByteArray("<DATAPACKET><METADATA><FIELDS><FIELD attrname=\"A\"/></FIELDS></METADATA></DATAPACKET>") << "fieldtype";
    QTest::newRow("repeated field") << QByteArray("<DATAPACKET><METADATA><FIELDS><FIELD attrname=\"A\" fieldtype=\"i4\"/><FIELD attrname=\"a\" fieldtype=\"i4\"/></FIELDS></METADATA></DATAPACKET>") << "A";
    QTest::newRow("bad width") << QByteArray("<DATAPACKET><METADATA><FIELDS><FIELD attrname=\"A\" fieldtype=\"string\" WIDTH=\"x\"/></FIELDS></METADATA></DATAPACKET>") << "A";
    QTest::newRow("unknown entity") << meta + "<ROWDATA><ROW A=\"&nbsp;\"/></ROWDATA></DATAPACKET>" << "nbsp";
    // A bare & must be reported with the word referência, not with an entity name.
    QTest::newRow("bare ampersand") << meta + "<ROWDATA><ROW A=\"a & b\"/></ROWDATA></DATAPACKET>" << QString::fromUtf8("referência");
    QTest::newRow("reference to NUL") << meta + "<ROWDATA><ROW A=\"&#0;\"/></ROWDATA></DATAPACKET>" << "0";
    QTest::newRow("less-than in value") << meta + "<ROWDATA><ROW A=\"a<b\"/></ROWDATA></DATAPACKET>" << "<";
    QTest::newRow("unquoted value") << meta + "<ROWDATA><ROW A=1/></ROWDATA></DATAPACKET>" << "aspas";
    QTest::newRow("repeated attribute") << meta + "<ROWDATA><ROW A=\"1\" A=\"2\"/></ROWDATA></DATAPACKET>" << "A";
    QTest::newRow("integer field with text") << meta + "<ROWDATA><ROW N=\"abc\"/></ROWDATA></DATAPACKET>" << "abc";
    // 99999999999 is beyond the 32-bit range that i4 holds.
    QTest::newRow("integer field out of range") << meta + "<ROWDATA><ROW N=\"99999999999\"/></ROWDATA></DATAPACKET>" << "N";
    QTest::newRow("ROWDATA first") << QByteArray("<DATAPACKET><ROWDATA/><METADATA/></DATAPACKET>") << "ROWDATA";
    QTest::newRow("invalid UTF-8") << QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>") + meta + "<ROWDATA><ROW A=\"Jos\xe9\"/></ROWDATA></DATAPACKET>" << "UTF-8";
    QTest::newRow("UTF-8 overlong") << QByteArray("<?xml version=\"1.0\" encoding=\"utf-8\"?>") + meta + "<ROWDATA><ROW A=\"\xc0\xaf\"/></ROWDATA></DATAPACKET>" << "UTF-8";
    QTest::newRow("unsupported encoding") << QByteArray("<?xml version=\"1.0\" encoding=\"Shift_JIS\"?>") + meta + "</DATAPACKET>" << "shift_jis";
    QTest::newRow("UTF-16 without mark") << QByteArray("<\0D\0A\0T\0", 8) << "";
    QTest::newRow("NUL byte") << meta + QByteArray("<ROWDATA><ROW A=\"a\0b\"/></ROWDATA></DATAPACKET>", 45) << "";
    // A DOCTYPE with an internal entity declaration is refused outright.
    QTest::newRow("DOCTYPE") << QByteArray("<!DOCTYPE x [<!ENTITY a \"b\">]>") + meta + "</DATAPACKET>" << "DOCTYPE";
    QTest::newRow("two roots") << meta + "</DATAPACKET><DATAPACKET/>" << "DATAPACKET";
    QTest::newRow("text after root") << meta + "</DATAPACKET>lixo" << "DATAPACKET";
    QTest::newRow("invalid RowState") << meta + "<ROWDATA><ROW RowState=\"x\"/></ROWDATA></DATAPACKET>" << "RowState";
    // The 60000 x's become 20000 nested <a> tags inside an unclosed ROW; the read must end in an
    // Error, not a crash.
    QTest::newRow("deep nesting") << meta + "<ROWDATA><ROW>" + QByteArray(20000 * 3, 'x').replace("xxx", "<a>") + "</ROWDATA>" << "";
}

void TstDataPacket::malformedPackets()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, detail);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("ruim.xml"));
    // Every malformed packet goes through a file, so the message can be checked for the native
    // form of the temporary path.
    writeBytes(path, bytes);
    try {
        readPacket(path);
        QFAIL("no error");
    } catch (const Error &e) {
        QVERIFY2(e.message().contains(QDir::toNativeSeparators(path)), qPrintable(e.message()));
        QVERIFY2(e.message().contains(detail), qPrintable(e.message()));
    }
}

void TstDataPacket::everyTruncationIsAnError()
{
    // The whole sample must parse first, so the failures below come from the cut alone.
    const PacketTable whole = parsePacket(kSample, QStringLiteral("ok.xml"));
    QCOMPARE(whole.rowCount(), 2);
    QCOMPARE(whole.text(0, 1), QStringLiteral("Banco & Cia"));
    // end is just past the final >, so the trailing CRLF is excluded. Every prefix from the empty
    // one (n = 0) up to but not including the full closing tag must throw.
    const qsizetype end = kSample.lastIndexOf('>') + 1;
    for (qsizetype n = 0; n < end; ++n)
        QVERIFY_THROWS_EXCEPTION(Error, parsePacket(kSample.left(n), QStringLiteral("cortado.xml")));
}

void TstDataPacket::corruptedBytesNeverCrash()
{
    // Each position replaced by characters that matter to the parser: the
    // result is a table or an Error, never a crash or a hang.
    const char replacements[] = {'<', '>', '"', '\'', '&', '/', '=', ' ', '\0', '\xff', '\xc3', 'x'};
    int errors = 0;
    // All 12 replacements at every byte of kSample are parsed. Only Error is caught, so any other
    // exception, a crash or a hang fails the run.
    for (qsizetype i = 0; i < kSample.size(); ++i)
        for (char c : replacements) {
            QByteArray bytes = kSample;
            bytes[i] = c;
            try {
                parsePacket(bytes, QStringLiteral("x.xml"));
            } catch (const Error &) {
                ++errors;
            }
        }
    // Some of the replacements must be detected, so the parser cannot pass by accepting
    // everything.
    QVERIFY(errors > 0);
}

void TstDataPacket::missingFileNamesTheFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("banco.xml"));
    try {
        readPacket(path);
        QFAIL("no error");
    } catch (const Error &e) {
        QVERIFY2(e.message().contains(QDir::toNativeSeparators(path)), qPrintable(e.message()));
    }
    // Reading a directory's path must throw as well, like a missing file.
    QVERIFY_THROWS_EXCEPTION(Error, readPacket(dir.path()));
}

namespace {

// A packet of some megabytes whose rows are parsed in two parts at once, the
// second starting at the first row from the middle of the rows.
struct SplitPacket
{
    QByteArray bytes;
    std::vector<qsizetype> rowAt; // where each "<ROW " starts
    QStringList rows;             // "A|N|B" per row
    // The index of the first row that starts at or past the middle of the row area, set by the
    // constructor.
    int splitRow = 0;

    SplitPacket()
    {
        PacketTable t({str(QStringLiteral("A"), 40), i4(QStringLiteral("N")), str(QStringLiteral("B"), 20)});
        // 40000 rows. rows mirrors each one as A|N|B, with - for a null B, the same form rowsOf
        // builds from a parsed table.
        for (int r = 0; r < 40000; ++r) {
            t.appendRow({QStringLiteral("código %1 & cia").arg(r), r, r % 3 ? QVariant(QStringLiteral("x")) : QVariant()});
            rows.append(QStringLiteral("código %1 & cia|%2|%3").arg(r).arg(r).arg(r % 3 ? "x" : "-"));
        }
        bytes = packetBytes(t);
        for (qsizetype at = bytes.indexOf("<ROW "); at >= 0; at = bytes.indexOf("<ROW ", at + 1))
            rowAt.push_back(at);
        // middle lies halfway between the first byte after <ROWDATA> and the start of the last
        // row.
        const qsizetype start = bytes.indexOf("<ROWDATA>") + 9, last = rowAt.back();
        const qsizetype middle = start + (last - start) / 2;
        while (rowAt[size_t(splitRow)] < middle)
            ++splitRow;
    }
    // The text of row r, without the line break before the next one.
    QByteArray row(int r) const
    {
        const qsizetype from = rowAt[size_t(r)];
        return bytes.mid(from, bytes.indexOf("/>", from) + 2 - from);
    }
    QByteArray withRow(int r, const QByteArray &text) const
    {
        QByteArray b = bytes;
        // Returns a changed copy and leaves bytes itself alone. If the length changes, rowAt
        // offsets past row r no longer fit the copy.
        return b.replace(rowAt[size_t(r)], row(r).size(), text);
    }
};

const SplitPacket &splitPacket()
{
    // A function-local static: it is built on the first call and shared by every data row.
    static const SplitPacket p;
    return p;
}

QStringList rowsOf(const PacketTable &t)
{
    QStringList out;
    for (int r = 0; r < t.rowCount(); ++r)
        out.append(t.text(r, 0) + u'|' + t.text(r, 1) + u'|' + (t.isNull(r, 2) ? QStringLiteral("-") : t.text(r, 2)));
    return out;
}

} // namespace

void TstDataPacket::rowsSplitAmongThreads_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QByteArray>("alone"); // the damaged row alone in a packet; empty when the file is sound
    QTest::addColumn<int>("line");
    QTest::addColumn<QStringList>("rows");

    const SplitPacket &p = splitPacket();
    const int s = p.splitRow;
    // head is everything before the CRLF that precedes row 0, that is, the prologue through
    // <ROWDATA>.
    const QByteArray head = p.bytes.left(p.rowAt[0] - 2);
    const auto alone = [&](const QByteArray &row) { return head + "\r\n" + row + "\r\n</ROWDATA></DATAPACKET>\r\n"; };

    // A sound file: alone is empty, and all 40000 rows must come back unchanged.
    QTest::newRow("intacto") << p.bytes << QByteArray() << 0 << p.rows;

    // damage in the rows on either side of the split; row r is on line r + 3
    const std::pair<const char *, std::pair<QByteArray, QByteArray>> damages[] = {
        {"inteiro", {" N=\"", " N=\"x"}},
        {"menor", {" A=\"", " A=\"<ROW "}},
        {"entidade", {" A=\"", " A=\"&zz;"}},
        {"controle", {" A=\"", " A=\"\x01"}},
    };
    // a file is read in a first window of 1 MB, its rows parsed while the next
    // window is read: damage in that window's larger part or at its end
    const auto rowNear = [&](qsizetype offset) {
        return int(std::upper_bound(p.rowAt.begin(), p.rowAt.end(), offset) - p.rowAt.begin());
    };
    // upper_bound finds the first row starting after the offset: ahead1 is past 700 KiB, and
    // ahead2 is past 200 bytes before 1 MiB.
    const int ahead1 = rowNear(700 << 10), ahead2 = rowNear((1 << 20) - 200);
    for (const auto &[kind, change] : damages)
        for (int r : {0, s - 2, s - 1, s, s + 1, ahead1, ahead2, int(p.rowAt.size()) - 1}) {
            const QByteArray row = p.row(r).replace(change.first, change.second);
            QTest::addRow("%s, registro %d", kind, r) << p.withRow(r, row) << alone(row) << r + 3 << QStringList();
        }

    // a comment around the split (with rows in it): those rows are not read
    {
        QByteArray b = p.bytes;
        // --> goes in first, at the later offset, so inserting <!-- before row s-2 does not shift
        // where it lands; rows s-2 to s+1 end up inside the comment.
        b.insert(p.rowAt[size_t(s + 2)], "-->");
        b.insert(p.rowAt[size_t(s - 2)], "<!--");
        QStringList rows = p.rows;
        rows.remove(s - 2, 4);
        QTest::newRow("comentário") << b << QByteArray() << 0 << rows;
    }
    // a change log across the split: the row after an original one changes it
    {
        const QByteArray original = p.row(s - 1).replace("<ROW ", "<ROW RowState=\"1\" ");
        const QByteArray b = p.withRow(s, "<ROW RowState=\"8\" B=\"novo\"/>");
        QByteArray both = b;
        // Row s follows s-1, so rowAt[s-1] still points at the right bytes in b even though row s
        // changed length.
        both.replace(p.rowAt[size_t(s - 1)], p.row(s - 1).size(), original);
        QStringList rows = p.rows;
        // Row s-1 keeps its A and N and takes B "novo" from the change row, which then disappears
        // from the list.
        rows[s - 1] = rows[s - 1].section(u'|', 0, 1) + QStringLiteral("|novo");
        rows.removeAt(s);
        QTest::newRow("RowState") << both << QByteArray() << 0 << rows;
    }
}

void TstDataPacket::rowsSplitAmongThreads()
{
    // The result of a split parse is the sequential one: the same rows in the
    // same order, the same error on the same line.
    QFETCH(QByteArray, bytes);
    QFETCH(QByteArray, alone);
    QFETCH(int, line);
    QFETCH(QStringList, rows);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("partes.xml"));
    writeBytes(path, bytes);
    // Every case runs twice, once parsing the bytes in memory and once reading the written file,
    // and both must meet the same expectation.
    const std::pair<const char *, std::function<PacketTable()>> readers[] = {
        {"memória", [&] { return parsePacket(bytes, path); }},
        {"arquivo", [&] { return readPacket(path); }},
    };
    for (const auto &[how, read] : readers) {
        if (alone.isEmpty()) {
            QCOMPARE(rowsOf(read()), rows);
            continue;
        }
        QString expected;
        try {
            // The reference error comes from the damaged row alone in a small packet; the full
            // file must give the same message except for the line.
            parsePacket(alone, path);
        } catch (const Error &e) {
            expected = e.message();
        }
        // If parsing alone does not throw, expected stays empty and this check fails.
        QVERIFY2(expected.contains(QStringLiteral("(linha 3)")), qPrintable(expected));
        expected.replace(QStringLiteral("(linha 3)"), QStringLiteral("(linha %1)").arg(line));
        try {
            read();
            QFAIL(how);
        } catch (const Error &e) {
            QCOMPARE(e.message(), expected);
        }
    }
}

// QTEST_APPLESS_MAIN runs the tests without creating any application object.
QTEST_APPLESS_MAIN(TstDataPacket)
#include "tst_datapacket.moc"
