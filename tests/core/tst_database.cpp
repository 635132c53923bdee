/*
 * Checks the Database wrapper against throwaway databases made by test::TestDatabase. Each test
 * builds its own database, so no test depends on another's rows. The tests check that accented
 * text comes back unchanged and that a CODIGO of 0 is given the next code. They check that
 * duplicate keys raise DbError and that nested begins share one rollback or commit. They also
 * check that DwaxIni settings can open a connection, that a failed connect leaves no named
 * connection behind, and that bound values are stored as data instead of being run as SQL.
 */
#include "core/database.h"
#include "core/dwaxini.h"
#include "core/errors.h"
#include "testdb.h"

#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QTest>

using namespace xrbqj;

// QtTest runs each private slot as its own test case, in the order declared.
class TestDatabaseSession : public QObject
{
    Q_OBJECT
private slots:
    void textRoundTripsThroughWin1252();
    void codigoZeroTakesNextCode();
    void uniquenessRules();
    void transactionRollsBack();
    void connectsThroughDwaxIni();
    void failedConnectLeavesNothingOpen();
    void boundValuesAreNotSql();
};

void TestDatabaseSession::textRoundTripsThroughWin1252()
{
    auto t = test::TestDatabase::create();
    const QString name = QStringLiteral("Prefeitura Municipal de São João d'Aliança – ÇÃÕ");
    // The name has 48 characters, so left(50) keeps it whole and only the en dash becomes a
    // hyphen. The expected value goes through the same transform, so the round trip compares
    // identical text.
    t->exec(QStringLiteral("INSERT INTO CADCLI (CLNT1, MEXER) VALUES (?, ?)"), {name.left(50).replace(QChar(0x2013), QLatin1Char('-')), QStringLiteral("2012")});
    const QString back = t->database().scalar(QStringLiteral("SELECT CLNT1 FROM CADCLI")).toString();
    QCOMPARE(back, name.left(50).replace(QChar(0x2013), QLatin1Char('-')));
}

void TestDatabaseSession::codigoZeroTakesNextCode()
{
    auto t = test::TestDatabase::create();
    // A CODIGO of 0 makes the table supply a code. Ordering by LEI ('1' then '2') reads the rows
    // in insert order, so the second code must be exactly one above the first.
    t->exec(QStringLiteral("INSERT INTO XRBQJ_LDORISCO (CODIGO, LEI) VALUES (0, '1')"));
    t->exec(QStringLiteral("INSERT INTO XRBQJ_LDORISCO (CODIGO, LEI) VALUES (0, '2')"));
    QSqlQuery q = t->database().query(QStringLiteral("SELECT CODIGO FROM XRBQJ_LDORISCO ORDER BY LEI"));
    QVERIFY(q.next());
    const int first = q.value(0).toInt();
    QVERIFY(q.next());
    const int second = q.value(0).toInt();
    QVERIFY(first > 0);
    QCOMPARE(second, first + 1);
}

void TestDatabaseSession::uniquenessRules()
{
    auto t = test::TestDatabase::create();
    t->exec(QStringLiteral("INSERT INTO XRBQJ_LEI (EMPRESA, LEI_NUMERO) VALUES (1, 10)"));
    // The same LEI_NUMERO under a different EMPRESA still fails, so the number must be unique on
    // its own, not per company.
    QVERIFY_THROWS_EXCEPTION(DbError, t->exec(QStringLiteral("INSERT INTO XRBQJ_LEI (EMPRESA, LEI_NUMERO) VALUES (2, 10)")));
    t->exec(QStringLiteral("INSERT INTO XRBQJ_DIVIDASALDO (CODDIVIDA, DATAREF) VALUES (1, '2012-01-31')"));
    try {
        // The repeated (CODDIVIDA, DATAREF) pair must be refused with a message whose upper-cased
        // text contains PK_, naming the primary-key constraint.
        t->exec(QStringLiteral("INSERT INTO XRBQJ_DIVIDASALDO (CODDIVIDA, DATAREF) VALUES (1, '2012-01-31')"));
        QFAIL("duplicate balance accepted");
    } catch (const DbError &e) {
        QVERIFY2(e.message().toUpper().contains(QLatin1String("PK_")), qPrintable(e.message()));
    }
}

void TestDatabaseSession::transactionRollsBack()
{
    auto t = test::TestDatabase::create();
    Database &db = t->database();
    db.beginTransaction();
    db.beginTransaction(); // a second begin joins the running one
    db.execute(QStringLiteral("INSERT INTO RECTAB (CODRE, NOMRE) VALUES (?, ?)"), {QStringLiteral("1112.02.00.00"), QStringLiteral("IPTU")});
    // One rollback undoes the work of both begins; a count of 0 shows nothing from the joined
    // transaction stayed.
    db.rollback();
    QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM RECTAB")).toInt(), 0);
    // After the rollback a fresh transaction can start, and its commit keeps the row.
    db.beginTransaction();
    db.execute(QStringLiteral("INSERT INTO RECTAB (CODRE, NOMRE) VALUES (?, ?)"), {QStringLiteral("1112.02.00.00"), QStringLiteral("IPTU")});
    db.commit();
    QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM RECTAB")).toInt(), 1);
}

void TestDatabaseSession::connectsThroughDwaxIni()
{
    auto t = test::TestDatabase::create();
    t->exec(QStringLiteral("INSERT INTO CADCLI (CLNT1, MEXER) VALUES ('CLIENTE', '2012')"));
    // The source database is closed first, so its file is copied while nothing holds it open.
    t->close();
    test::ProgramFolder folder;
    QDir(folder.path()).mkpath(QStringLiteral("dados/ARQ2012"));
    // The copy sits at dados/ARQ2012/DWAX2012.FDB under the program folder, which is where the
    // test expects DwaxIni to point given Ano=2012 and Caminho_Base_Dados.
    QVERIFY(QFile::copy(t->path(), folder.filePath(QStringLiteral("dados/ARQ2012/DWAX2012.FDB"))));
    // Stored the Windows way: backslashes in the setting and in the part the key adds.
    folder.writeDwaxIni(QStringLiteral("[DWAX]\nAno=2012\nCaminho_Base_Dados=%1\\dados\\\n").arg(folder.path()));
    // The constructor argument is the Qt connection name, as the QSqlDatabase::contains check in
    // failedConnectLeavesNothingOpen shows.
    Database db(QStringLiteral("viaIni"));
    db.connect(DwaxIni());
    QCOMPARE(db.scalar(QStringLiteral("SELECT MEXER FROM CADCLI")).toString(), QStringLiteral("2012"));
}

void TestDatabaseSession::failedConnectLeavesNothingOpen()
{
    Database db(QStringLiteral("missing"));
    // An empty first DbTarget member and a path that cannot exist make connect throw. Afterwards
    // neither the object nor Qt's connection registry may still hold "missing".
    QVERIFY_THROWS_EXCEPTION(DbError, db.connect(DbTarget{QString(), QStringLiteral("/nonexistent/DWAX2012.FDB")}));
    QVERIFY(!db.isConnected());
    QVERIFY(!QSqlDatabase::contains(QStringLiteral("missing")));
}

void TestDatabaseSession::boundValuesAreNotSql()
{
    auto t = test::TestDatabase::create();
    // The value closes a quoted literal and appends a DELETE. Bound through ?, it must be stored
    // verbatim, leave both rows in place and match itself in the WHERE lookup.
    const QString evil = QStringLiteral("x'); DELETE FROM RECTAB; --");
    t->exec(QStringLiteral("INSERT INTO RECTAB (CODRE, NOMRE) VALUES ('1', 'keep')"));
    t->exec(QStringLiteral("INSERT INTO RECTAB (CODRE, NOMRE) VALUES (?, ?)"), {QStringLiteral("2"), evil});
    QCOMPARE(t->database().scalar(QStringLiteral("SELECT COUNT(*) FROM RECTAB")).toInt(), 2);
    QCOMPARE(t->database().scalar(QStringLiteral("SELECT NOMRE FROM RECTAB WHERE NOMRE = ?"), {evil}).toString(), evil);
}

// Runs the tests without a GUI application object; the moc include supplies the Q_OBJECT code for
// a class declared in this .cpp.
QTEST_GUILESS_MAIN(TestDatabaseSession)
#include "tst_database.moc"
