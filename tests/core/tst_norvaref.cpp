#include "core/errors.h"
#include "core/norvaref.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

using namespace xrbqj;

class TstNorvaRef : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void yearFolder_data();
    void yearFolder();
    void findsFilesIgnoringCase_data();
    void findsFilesIgnoringCase();
    void loadsAndSearchesBanks();
    void missingFileIsReported();
    void yearFolderInAnotherCase();

private:
    void writeBanks(const QString &folder, const QString &fileName);
    // Replaced in init before every test function, which deletes the previous directory, so each
    // test writes into its own empty folder.
    QScopedPointer<QTemporaryDir> m_dir;
};

void TstNorvaRef::init()
{
    m_dir.reset(new QTemporaryDir);
    QVERIFY(m_dir->isValid());
}

void TstNorvaRef::writeBanks(const QString &folder, const QString &fileName)
{
    // mkpath also creates the nested XML XRB/<year> folders; a failing QVERIFY here only returns
    // from this helper, not from the calling test.
    QVERIFY(QDir().mkpath(folder));
    // Three text columns named and sized through str, holding code, name and flag.
    PacketTable banks({str(QStringLiteral("BCO_CODIGO"), 3), str(QStringLiteral("BCO_NOME"), 60),
                       str(QStringLiteral("BCO_OFICIAL"), 1)});
    banks.appendRow({QStringLiteral("001"), QStringLiteral("BANCO DO BRASIL"), QStringLiteral("S")});
    // The non-ASCII name is read back by loadsAndSearchesBanks to check that it round-trips
    // through the file.
    banks.appendRow({QStringLiteral("104"), QStringLiteral("CAIXA ECONÔMICA FEDERAL"), QStringLiteral("S")});
    banks.appendRow({QStringLiteral("748"), QStringLiteral("SICREDI"), QStringLiteral("N")});
    banks.appendRow({QStringLiteral("756"), QStringLiteral("SICOOB"), QStringLiteral("N")});
    writePacket(banks, folder + QLatin1Char('/') + fileName);
}

void TstNorvaRef::yearFolder_data()
{
    QTest::addColumn<QString>("localNorva");
    QTest::addColumn<QString>("expected");
    // A trailing backslash or slash is dropped and backslashes become slashes before XML
    // XRB/<year> is added; the expected path goes through toNativeSeparators, so on Windows the
    // comparison is with backslashes.
    QTest::newRow("backslash at the end") << "/opt/Norva\\" << "/opt/Norva/XML XRB/2012";
    QTest::newRow("slash at the end") << "/opt/Norva/" << "/opt/Norva/XML XRB/2012";
    QTest::newRow("no separator at the end") << "/opt/Norva" << "/opt/Norva/XML XRB/2012";
    QTest::newRow("Windows separators") << "C:\\Arquivos\\Norva\\" << "C:/Arquivos/Norva/XML XRB/2012";
}

void TstNorvaRef::yearFolder()
{
    QFETCH(QString, localNorva);
    QFETCH(QString, expected);
    QCOMPARE(norvaYearFolder(localNorva, QStringLiteral("2012")), QDir::toNativeSeparators(expected));
}

void TstNorvaRef::findsFilesIgnoringCase_data()
{
    QTest::addColumn<QString>("onDisk");
    QTest::addColumn<QString>("asked");
    QTest::addColumn<bool>("found");
    QTest::newRow("generator's lower case") << "BANCO.XML" << "banco.xml" << true;
    QTest::newRow("mixed case") << "Especificacao_Receita.Xml" << "ESPECIFICACAO_RECEITA.xml" << true;
    QTest::newRow("exact") << "TIPO_ORGAO.XML" << "TIPO_ORGAO.XML" << true;
    // A prefix of the name on disk does not count as a match.
    QTest::newRow("other name") << "BANCO.XML" << "banco.xm" << false;
    QTest::newRow("empty name") << "BANCO.XML" << "" << false;
}

void TstNorvaRef::findsFilesIgnoringCase()
{
    QFETCH(QString, onDisk);
    QFETCH(QString, asked);
    QFETCH(bool, found);
    const QString folder = m_dir->filePath(QStringLiteral("f"));
    writeBanks(folder, onDisk);
    const QString path = findFileCaseInsensitive(folder, asked);
    // An empty path is the only not-found signal; no exception is expected.
    QCOMPARE(path.isEmpty(), !found);
    if (found)
        QCOMPARE(path, QDir::toNativeSeparators(folder + QLatin1Char('/') + onDisk));
    // A folder that does not exist also gives an empty path rather than an error.
    QVERIFY(findFileCaseInsensitive(m_dir->filePath(QStringLiteral("nao-existe")), asked).isEmpty());
}

void TstNorvaRef::loadsAndSearchesBanks()
{
    writeBanks(m_dir->filePath(QStringLiteral("XML XRB/2012")), QStringLiteral("BANCO.XML"));
    // the setting as typed on Windows: backslashes and a final separator
    const QString setting = QString(m_dir->path()).replace(QLatin1Char('/'), QLatin1Char('\\')) + QLatin1Char('\\');
    // The name is asked in lower case while the file on disk is BANCO.XML.
    const PacketTable banks = loadNorvaTable(setting, QStringLiteral("2012"), QStringLiteral("banco") + QStringLiteral(".xml"));
    QCOMPARE(banks.rowCount(), 4);
    // locate returns the zero-based row, so 104, the second row, gives 1.
    QCOMPARE(banks.locate(QStringLiteral("BCO_CODIGO"), QStringLiteral("104")), 1);
    // The column name matches in lower case too, and a value with no row gives -1.
    QCOMPARE(banks.locate(QStringLiteral("bco_codigo"), QStringLiteral("999")), -1);
    QCOMPARE(banks.text(1, QStringLiteral("BCO_NOME")), QStringLiteral("CAIXA ECONÔMICA FEDERAL"));
    // rowsWhere returns every matching row index in table order.
    QCOMPARE(banks.rowsWhere(QStringLiteral("BCO_OFICIAL"), QStringLiteral("N")), (QList<int>{2, 3}));
    QCOMPARE(banks.column(QStringLiteral("BCO_CODIGO")), (QStringList{"001", "104", "748", "756"}));
}

void TstNorvaRef::missingFileIsReported()
{
    writeBanks(m_dir->filePath(QStringLiteral("XML XRB/2012")), QStringLiteral("BANCO.XML"));
    try {
        // Only the 2012 folder exists, so asking for 2013 must fail.
        loadNorvaTable(m_dir->path(), QStringLiteral("2013"), QStringLiteral("banco.xml"));
        QFAIL("no error");
    } catch (const Error &e) {
        QVERIFY2(e.message().startsWith(QStringLiteral("Arquivo \"banco.xml\" não encontrado")), qPrintable(e.message()));
        // The message must also name the requested year.
        QVERIFY2(e.message().contains(QStringLiteral("2013")), qPrintable(e.message()));
    }
    // An existing year folder without the requested file is an error as well.
    QVERIFY_THROWS_EXCEPTION(Error, loadNorvaTable(m_dir->path(), QStringLiteral("2012"), QStringLiteral("TIPO_BEM.XML")));
}

void TstNorvaRef::yearFolderInAnotherCase()
{
    // Folder and file written in lower case must still be found when asked in upper case.
    writeBanks(m_dir->filePath(QStringLiteral("xml xrb/2012")), QStringLiteral("banco.xml"));
    const PacketTable banks = loadNorvaTable(m_dir->path(), QStringLiteral("2012"), QStringLiteral("BANCO.XML"));
    QCOMPARE(banks.rowCount(), 4);
}

QTEST_APPLESS_MAIN(TstNorvaRef)
#include "tst_norvaref.moc"
