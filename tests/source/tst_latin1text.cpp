// Text outside ASCII never goes through Qt's Latin-1 wrappers: the sources are
// UTF-8, so QLatin1String("Lanç. Manual") is not the text it shows and never
// compares equal to it. This test reads every source under src/ and tests/.

#include "latin1scan.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTest>

using namespace xrbqj::test;

// Checks the scanner against hand-written snippets, then runs it over the real source folders.
class TestLatin1Text : public QObject
{
    Q_OBJECT
private slots:
    void scanner_data();
    void scanner();
    void sourceTree_data();
    void sourceTree();
};

void TestLatin1Text::scanner_data()
{
    QTest::addColumn<QByteArray>("source");
    QTest::addColumn<QList<int>>("lines"); // lines of the findings

    // "\xc3\xa7" is "ç" in UTF-8, as an editor would save it.
    QTest::newRow("ASCII string") << QByteArray("x == QLatin1String(\"Site HYW\")") << QList<int>{};
    QTest::newRow("accented string") << QByteArray("x == QLatin1String(\"Lan\xc3\xa7. Manual\")") << QList<int>{1};
    QTest::newRow("accented char") << QByteArray("s.indexOf(QLatin1Char('\xc3\xa7'))") << QList<int>{1};
    QTest::newRow("string view in braces") << QByteArray("QLatin1StringView{\"S\xc3\xa3o\"}") << QList<int>{1};
    QTest::newRow("declared variable") << QByteArray("const QLatin1String name(\"Jo\xc3\xa3o\");") << QList<int>{1};
    // The literal is split after \xc3\xa7 so the hex escape ends there; written as one piece, the
    // following a would be read as a further hex digit. Only the second line's literal holds text
    // outside ASCII.
    QTest::newRow("_L1 suffix") << QByteArray("auto a = \"abc\"_L1;\nauto b = \"Or\xc3\xa7" "amento\"_L1;") << QList<int>{2};
    QTest::newRow("escape above ASCII") << QByteArray("QLatin1String(\"\\xe7\")") << QList<int>{1};
    QTest::newRow("universal character name") << QByteArray("QLatin1String(\"\\u00e7\")") << QList<int>{1};
    QTest::newRow("octal escape above ASCII") << QByteArray("QLatin1Char('\\347')") << QList<int>{1};
    // As C++ source this reads a\\xe7\n\t\x41: the doubled backslash is its own escape, so xe7 is
    // plain text, and \x41 is below 0x80.
    QTest::newRow("plain escapes") << QByteArray("QLatin1String(\"a\\\\xe7\\n\\t\\x41\")") << QList<int>{};
    QTest::newRow("raw string") << QByteArray("QLatin1String(R\"x(caf\xc3\xa9)x\")") << QList<int>{1};
    QTest::newRow("one of two operands") << QByteArray("QLatin1String(ok ? \"sim\" : \"n\xc3\xa3o\")") << QList<int>{1};
    QTest::newRow("argument over lines") << QByteArray("\n\nQLatin1String(\n  \"N\xc3\xa3o\")") << QList<int>{3};
    // Split for the same reason as above: d is a hex digit.
    QTest::newRow("UTF-8 literal elsewhere on the line")
        << QByteArray("QStringLiteral(\"C\xc3\xb3" "d. \") + QLatin1Char(')')") << QList<int>{};
    QTest::newRow("in a comment") << QByteArray("// QLatin1String(\"Lan\xc3\xa7\")\n/* QLatin1Char('\xc3\xa7') */") << QList<int>{};
    // The wrapper name here is inside a string literal, so it never becomes an identifier token.
    QTest::newRow("in a string") << QByteArray("const char *s = \"QLatin1String(\\\"Lan\xc3\xa7\\\")\";") << QList<int>{};
    QTest::newRow("digit separators") << QByteArray("int n = 1'000'000;\nQLatin1String(\"\xc3\xa9\");") << QList<int>{2};
    QTest::newRow("after the closing bracket") << QByteArray("QLatin1String(\"a\") + QStringLiteral(\"\xc3\xa9\")")
                                                << QList<int>{};
}

// Only the finding lines are compared, in the order they were found.
void TestLatin1Text::scanner()
{
    QFETCH(QByteArray, source);
    QFETCH(QList<int>, lines);
    QList<int> found;
    for (const Latin1Finding &f : findNonAsciiLatin1(source))
        found << f.line;
    QCOMPARE(found, lines);
}

void TestLatin1Text::sourceTree_data()
{
    QTest::addColumn<QString>("folder");
    QTest::newRow("src") << QStringLiteral("src");
    QTest::newRow("tests") << QStringLiteral("tests");
}

void TestLatin1Text::sourceTree()
{
    QFETCH(QString, folder);
    // XRBQJ_SOURCE_DIR must be defined when this test is built; each folder under it is searched,
    // subfolders included, for the listed C++ extensions.
    const QDir root(QStringLiteral(XRBQJ_SOURCE_DIR));
    QDirIterator it(root.filePath(folder), {QStringLiteral("*.cpp"), QStringLiteral("*.h"), QStringLiteral("*.hpp"),
                                            QStringLiteral("*.cc"), QStringLiteral("*.cxx")},
                    QDir::Files, QDirIterator::Subdirectories);
    int files = 0;
    QStringList problems;
    while (it.hasNext()) {
        const QString path = it.next();
        QFile f(path);
        // An unreadable file fails the row instead of being skipped.
        QVERIFY2(f.open(QIODevice::ReadOnly), qPrintable(path));
        ++files;
        for (const Latin1Finding &finding : findNonAsciiLatin1(f.readAll()))
            problems << QStringLiteral("%1:%2: %3 com texto fora do ASCII (use um literal UTF-8, QStringLiteral ou u\"\"_s)")
                            .arg(root.relativeFilePath(path))
                            .arg(finding.line)
                            .arg(finding.wrapper);
    }
    // Zero files means the folder was not found under the root, which would otherwise pass with no
    // problems.
    QVERIFY2(files > 0, qPrintable(folder));
    // The leading newline puts each finding on its own line in the failure message.
    QVERIFY2(problems.isEmpty(), qPrintable(QLatin1Char('\n') + problems.join(QLatin1Char('\n'))));
}

// No application object is created; the test only reads files and bytes.
QTEST_APPLESS_MAIN(TestLatin1Text)
#include "tst_latin1text.moc"
