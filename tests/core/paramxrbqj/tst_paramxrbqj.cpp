/*
 * Data-driven Qt tests for reading and writing the LOCAL_NORVA setting in the PARAM_XRBQJ.XML data
 * packet and for checking the folder it names. Each test constructs a test::ProgramFolder before
 * touching the settings, and roundTrip checks that no setting is readable right after. The tests
 * then compare what the read, write and check functions return against known packets and folder
 * layouts, including files written elsewhere, different encodings, relative paths and a missing
 * settings file.
 */
#include "core/errors.h"
#include "core/paramxrbqj.h"
#include "testdb.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTest>

using namespace xrbqj;

class TestParamXrbqj : public QObject
{
    Q_OBJECT
private slots:
    void roundTrip_data();
    void roundTrip();
    void replacedWithOneRow();
    void readsForeignPackets_data();
    void readsForeignPackets();
    void folderCheck_data();
    void folderCheck();
};

// Rows cover Windows and Unix separators, characters XML must escape, text beyond Latin-1 and an
// empty string.
void TestParamXrbqj::roundTrip_data()
{
    QTest::addColumn<QString>("folder");
    QTest::newRow("windows") << QStringLiteral("C:\\NORVA\\");
    QTest::newRow("unix") << QStringLiteral("/opt/norva/");
    QTest::newRow("accents and quotes") << QStringLiteral("C:\\Programas São João\\\"x\" & <y>'\\");
    QTest::newRow("beyond latin-1") << QStringLiteral("/srv/ŝtato €/");
    QTest::newRow("empty") << QString();
}

void TestParamXrbqj::roundTrip()
{
    QFETCH(QString, folder);
    test::ProgramFolder program;
    QVERIFY(!readLocalNorva().has_value());
    writeLocalNorva(folder);
    QCOMPARE(readLocalNorva().value_or(QStringLiteral("<none>")), folder);
}

// On read the first of two rows wins, giving C:\A\. After a write the file keeps its XML header
// and holds exactly one ROW and one FIELD with the same attributes, with the extra OUTRO field
// gone.
void TestParamXrbqj::replacedWithOneRow()
{
    test::ProgramFolder program;
    // An old file with two rows and an extra field is replaced, not merged.
    program.writeFile(QStringLiteral("PARAM_XRBQJ.XML"),
                      "<?xml version=\"1.0\" standalone=\"yes\"?><DATAPACKET Version=\"2.0\"><METADATA><FIELDS>"
                      "<FIELD attrname=\"LOCAL_NORVA\" fieldtype=\"string\" WIDTH=\"255\"/>"
                      "<FIELD attrname=\"OUTRO\" fieldtype=\"string\" WIDTH=\"5\"/></FIELDS><PARAMS/></METADATA>"
                      "<ROWDATA><ROW LOCAL_NORVA=\"C:\\A\\\" OUTRO=\"x\"/><ROW LOCAL_NORVA=\"C:\\B\\\"/></ROWDATA></DATAPACKET>");
    QCOMPARE(readLocalNorva().value_or(QString()), QStringLiteral("C:\\A\\"));
    writeLocalNorva(QStringLiteral("D:\\NORVA\\"));

    QFile f(paramFilePath());
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QString text = QString::fromLatin1(f.readAll());
    QVERIFY(text.startsWith(QLatin1String("<?xml version=\"1.0\" standalone=\"yes\"?>")));
    // The pattern counts ROW elements but not ROWDATA, since "<ROWDATA" has a D after ROW.
    QCOMPARE(text.count(QRegularExpression(QStringLiteral("<ROW[ />]"))), 1);
    QCOMPARE(text.count(QStringLiteral("<FIELD ")), 1);
    QVERIFY(text.contains(QLatin1String("attrname=\"LOCAL_NORVA\" fieldtype=\"string\" WIDTH=\"255\"")));
    QVERIFY(!text.contains(QLatin1String("OUTRO")));
    QCOMPARE(readLocalNorva().value_or(QString()), QStringLiteral("D:\\NORVA\\"));
    // No temporary file is left beside it.
    QCOMPARE(QDir(program.path()).entryList(QDir::Files).size(), 1);
}

// The first two rows store ã once as the single byte e3 with no encoding declared and once as
// UTF-8 bytes under a UTF-8 declaration; both must read as "São". The last three rows give no
// value.
void TestParamXrbqj::readsForeignPackets_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<bool>("found");
    const QByteArray head = "<?xml version=\"1.0\" standalone=\"yes\"?><DATAPACKET Version=\"2.0\"><METADATA><FIELDS>"
                            "<FIELD attrname=\"LOCAL_NORVA\" fieldtype=\"string\" WIDTH=\"255\"/></FIELDS><PARAMS/></METADATA>";
    QTest::newRow("single-byte") << head + "<ROWDATA><ROW LOCAL_NORVA=\"C:\\S\xe3o\\\"/></ROWDATA></DATAPACKET>"
                                 << QStringLiteral("C:\\São\\") << true;
    QByteArray utf8Head = head;
    utf8Head.replace("standalone=\"yes\"", "encoding=\"UTF-8\" standalone=\"yes\"");
    QTest::newRow("utf-8 declared") << utf8Head + "<ROWDATA><ROW LOCAL_NORVA=\"C:\\S\xc3\xa3o\\\"/></ROWDATA></DATAPACKET>"
                           << QStringLiteral("C:\\São\\") << true;
    QTest::newRow("no rows") << head + "<ROWDATA></ROWDATA></DATAPACKET>" << QString() << false;
    QTest::newRow("row without field") << head + "<ROWDATA><ROW/></ROWDATA></DATAPACKET>" << QString() << false;
    QTest::newRow("not a packet") << QByteArray("garbage") << QString() << false;
}

void TestParamXrbqj::readsForeignPackets()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, expected);
    QFETCH(bool, found);
    test::ProgramFolder program;
    // The name is matched without regard to case.
    program.writeFile(QStringLiteral("param_xrbqj.xml"), file);
    const auto value = readLocalNorva();
    QCOMPARE(value.has_value(), found);
    // When nothing is found only has_value is compared.
    if (found)
        QCOMPARE(*value, expected);
}

// Each row creates its subfolder both under a temporary folder and under norva in the program
// folder; style chooses how LOCAL_NORVA is written.
void TestParamXrbqj::folderCheck_data()
{
    QTest::addColumn<QString>("subfolder"); // created under the NORVA folder
    QTest::addColumn<QString>("style");     // how LOCAL_NORVA is written
    QTest::addColumn<bool>("valid");
    QTest::newRow("xml xrb present") << QStringLiteral("XML XRB") << QStringLiteral("slash") << true;
    QTest::newRow("backslashes stored") << QStringLiteral("XML XRB") << QStringLiteral("backslash") << true;
    QTest::newRow("no trailing separator") << QStringLiteral("XML XRB") << QStringLiteral("bare") << true;
    QTest::newRow("other case") << QStringLiteral("xml xrb") << QStringLiteral("slash") << true;
    QTest::newRow("folder without XML XRB") << QStringLiteral("OUTRA") << QStringLiteral("slash") << false;
    // A relative folder is the program folder's, whatever the current folder.
    QTest::newRow("relative to the program folder") << QStringLiteral("XML XRB") << QStringLiteral("relative") << true;
    QTest::newRow("relative with backslashes") << QStringLiteral("XML XRB") << QStringLiteral("relative backslash") << true;
    QTest::newRow("relative without XML XRB") << QStringLiteral("OUTRA") << QStringLiteral("relative") << false;
    QTest::newRow("blank setting") << QStringLiteral("XML XRB") << QStringLiteral("blank") << false;
    QTest::newRow("no settings file") << QStringLiteral("XML XRB") << QStringLiteral("none") << false;
}

void TestParamXrbqj::folderCheck()
{
    QFETCH(QString, subfolder);
    QFETCH(QString, style);
    QFETCH(bool, valid);
    test::ProgramFolder program;
    QTemporaryDir norva;
    QVERIFY(QDir(norva.path()).mkpath(subfolder));
    QVERIFY(QDir(program.path()).mkpath(QStringLiteral("norva/") + subfolder));
    // The "slash" style stores the absolute temporary path with a trailing slash; the other styles
    // rewrite it below.
    QString stored = norva.path() + QLatin1Char('/');
    if (style.startsWith(QLatin1String("relative")))
        stored = style.endsWith(QLatin1String("backslash")) ? QStringLiteral("norva\\") : QStringLiteral("norva/");
    else if (style == QLatin1String("backslash"))
        stored.replace(QLatin1Char('/'), QLatin1Char('\\'));
    else if (style == QLatin1String("bare"))
        stored = norva.path();
    else if (style == QLatin1String("blank"))
        stored = QStringLiteral("  ");
    if (style != QLatin1String("none"))
        writeLocalNorva(stored);
    QString out;
    QCOMPARE(norvaFolderValid(&out), valid);
    if (valid) {
        // The valid check hands back the stored text unchanged, not a normalised path.
        QCOMPARE(out, stored);
        // norvaXmlFolder turns it into an existing, absolute folder path that ends in the platform
        // separator.
        QVERIFY(QFileInfo(norvaXmlFolder(out)).isDir());
        QVERIFY(norvaXmlFolder(out).endsWith(QDir::separator()));
        QVERIFY(QDir::isAbsolutePath(norvaXmlFolder(out)));
        if (style.startsWith(QLatin1String("relative")))
            QCOMPARE(QDir::cleanPath(norvaXmlFolder(out)), QDir::cleanPath(program.path() + QStringLiteral("/norva/XML XRB")));
    }
    // What Gerais would refuse, it refuses for the same reason.
    QCOMPARE(norvaFolderProblem(stored).isEmpty(), valid || style == QLatin1String("none"));
}

// QTEST_GUILESS_MAIN runs the slots under a QCoreApplication, with no GUI needed.
QTEST_GUILESS_MAIN(TestParamXrbqj)
#include "tst_paramxrbqj.moc"
