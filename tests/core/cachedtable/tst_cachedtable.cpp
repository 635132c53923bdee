/*
 * Runs CachedTable against a fresh test database in each test. A test opens a SELECT and edits
 * rows in the cache with append, setValue, post, remove and cancel. It then sends the changes with
 * save, or with apply inside a transaction the test begins and ends itself, and reads the tables
 * back through Database to see what reached them. Rows are found again by the values they were
 * read with, or by declared key columns, so several tests build rows that differ in one value or
 * not at all. Each test checks the exception raised and that pending changes outlive a failure.
 */
#include "core/cachedtable.h"
#include "core/database.h"
#include "core/errors.h"
#include "testdb.h"

#include <QSqlQuery>
#include <QTest>

using namespace xrbqj;

namespace {

// First column of the first row as an int; the result passes through QVariant::toInt, so a NULL
// reads as 0.
int count(Database &db, const QString &sql, const QVariantList &values = {})
{
    return db.scalar(sql, values).toInt();
}

// First column of every row as text, with a NULL written as the marker <null> so that it never
// compares equal to an empty string.
QStringList column(Database &db, const QString &sql)
{
    QStringList out;
    QSqlQuery q = db.query(sql);
    while (q.next())
        out << (q.value(0).isNull() ? QStringLiteral("<null>") : q.value(0).toString());
    return out;
}

} // namespace

class TestCachedTable : public QObject
{
    Q_OBJECT
private slots:
    void appendedCodedRowsGetDistinctCodes();
    void keylessUpdateTouchesOnlyThatRow();
    void changeByAnotherSessionFails_data();
    void changeByAnotherSessionFails();
    void identicalRowsNeedExactlyOne();
    void requiredColumnsRefusedAtPost_data();
    void requiredColumnsRefusedAtPost();
    void applyLimit_data();
    void applyLimit();
    void failedSaveKeepsChangesForAnotherTry();
    void namedTargetAndUpdatableColumns();
    void mappingGridUpdatesOneColumn();
    void valuesKeepTheirTypes();
    void decimalInput_data();
    void decimalInput();
    void editCancelRemoveAndPendingCount();
    void observerSeesRowsBeforeAndAfter();
    void applyNeedsTransaction();
};

// Two appended rows leave CODIGO at 0, so any positive, distinct codes seen afterwards must have
// come from the database on insert.
void TestCachedTable::appendedCodedRowsGetDistinctCodes()
{
    auto t = test::TestDatabase::create();
    CachedTable table(t->database());
    table.open(QStringLiteral("SELECT * FROM XRBQJ_LDORISCO ORDER BY CODIGO DESC"));
    QCOMPARE(table.rowCount(), 0);
    for (const char *lei : {"10", "20"}) {
        table.append();
        // A fresh row starts with CODIGO 0 and the test never sets it.
        QCOMPARE(table.value(QStringLiteral("CODIGO")).toInt(), 0);
        table.setValue(QStringLiteral("LEI"), QString::fromLatin1(lei));
        table.post();
    }
    // Each loop pass posts its row, so two rows give two pending inserts; save then empties the
    // pending set.
    QCOMPARE(table.pendingCount(), 2);
    table.save();
    QCOMPARE(table.pendingCount(), 0);
    // The codes the database gave come back with the insert...
    const int a = table.value(0, table.columnIndex(QStringLiteral("CODIGO"))).toInt();
    // Row 1 is the second appended row; after save its cached CODIGO must differ from row 0's.
    const int b = table.value(1, table.columnIndex(QStringLiteral("CODIGO"))).toInt();
    QVERIFY(a > 0 && b > 0 && a != b);
    // ...and after a re-read, in the query's order.
    table.refresh();
    QCOMPARE(table.rowCount(), 2);
    // The query orders by CODIGO DESC, so after the re-read row 0 holds the larger code: codes 5
    // and 6 would come back as 6, then 5.
    QCOMPARE(table.value(0, 0).toInt(), std::max(a, b));
    QCOMPARE(table.value(1, 0).toInt(), std::min(a, b));
    // Distinct positive codes in the table itself, so the cache is not the only place where the
    // numbers differ.
    QCOMPARE(count(t->database(), QStringLiteral("SELECT COUNT(DISTINCT CODIGO) FROM XRBQJ_LDORISCO WHERE CODIGO > 0")), 2);
}

void TestCachedTable::keylessUpdateTouchesOnlyThatRow()
{
    auto t = test::TestDatabase::create();
    // Rows that differ only in a NULL: the match must tell them apart.
    t->exec(QStringLiteral("INSERT INTO XRBQJ_CONSORCIO VALUES (1, '100', '2012-01-01', NULL)"));
    t->exec(QStringLiteral("INSERT INTO XRBQJ_CONSORCIO VALUES (1, '100', '2012-01-01', '2012-12-31')"));
    t->exec(QStringLiteral("INSERT INTO XRBQJ_CONSORCIO VALUES (2, '100', '2012-01-01', NULL)"));
    CachedTable table(t->database());
    // NULLS FIRST puts EMPRESA 1 with a NULL DATAFIM at row 0 and EMPRESA 1 with 2012-12-31 at row
    // 1; EMPRESA 2 is row 2.
    table.open(QStringLiteral("SELECT * FROM XRBQJ_CONSORCIO ORDER BY EMPRESA, DATAFIM NULLS FIRST"));
    QCOMPARE(table.rowCount(), 3);
    table.setCurrentRow(0);
    table.setValue(QStringLiteral("CODIGOMUNICIPIO"), QStringLiteral("200"));
    table.setCurrentRow(1); // moving on posts the row
    // Deletes row 1, the dated EMPRESA 1 row, leaving one update and one delete pending.
    table.remove();
    QCOMPARE(table.pendingCount(), 2);
    table.save();
    // Expected: the NULL-DATAFIM row of EMPRESA 1 now has 200, the dated one is gone, and EMPRESA
    // 2 still has 100. A match that ignored DATAFIM would have reached both EMPRESA 1 rows.
    QCOMPARE(column(t->database(), QStringLiteral("SELECT EMPRESA || '/' || CODIGOMUNICIPIO || '/' || COALESCE(DATAFIM, 'x') "
                                                  "FROM XRBQJ_CONSORCIO ORDER BY EMPRESA")),
             QStringList({QStringLiteral("1/200/x"), QStringLiteral("2/100/x")}));
}

// Each row gives the statement a second connection runs after our edit is posted, the key columns
// to match on, and whether apply must fail. Matched on every column, any change to LEI 1 leaves
// our update nothing to find. Matched on CODIGO, only the delete does, and the other connection's
// PASSIVO survives next to our PROVIDENCIA.
void TestCachedTable::changeByAnotherSessionFails_data()
{
    QTest::addColumn<QString>("otherSession");
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<int>("failures");
    const QString change = QStringLiteral("UPDATE XRBQJ_LDORISCO SET PASSIVO = 'outro' WHERE LEI = '1'");
    const QString remove = QStringLiteral("DELETE FROM XRBQJ_LDORISCO WHERE LEI = '1'");
    QTest::newRow("changed, matched on every column") << change << QStringList() << 1;
    QTest::newRow("deleted, matched on every column") << remove << QStringList() << 1;
    QTest::newRow("changed, matched on the declared key") << change << QStringList{QStringLiteral("CODIGO")} << 0;
    QTest::newRow("deleted, matched on the declared key") << remove << QStringList{QStringLiteral("CODIGO")} << 1;
}

void TestCachedTable::changeByAnotherSessionFails()
{
    QFETCH(QString, otherSession);
    QFETCH(QStringList, keys);
    QFETCH(int, failures);
    auto t = test::TestDatabase::create();
    // Row LEI 2, with VALOR NULL, is never edited; the last check shows that neither outcome
    // touched it.
    t->exec(QStringLiteral("INSERT INTO XRBQJ_LDORISCO (CODIGO, LEI, PASSIVO, VALOR) VALUES (0, '1', 'a', 10.5)"));
    t->exec(QStringLiteral("INSERT INTO XRBQJ_LDORISCO (CODIGO, LEI, PASSIVO, VALOR) VALUES (0, '2', 'b', NULL)"));
    CachedTable table(t->database());
    table.setKeyColumns(keys);
    table.open(QStringLiteral("SELECT * FROM XRBQJ_LDORISCO ORDER BY LEI"));
    // ORDER BY LEI makes row 0 the LEI 1 row; the post leaves one pending update.
    table.setValue(0, table.columnIndex(QStringLiteral("PROVIDENCIA")), QStringLiteral("nossa"));
    table.post();

    // A separate connection, whose statement runs before the transaction below is begun.
    auto other = t->database().openSibling(QStringLiteral("other"));
    other->execute(otherSession);

    Database &db = t->database();
    // apply does not open a transaction of its own (see applyNeedsTransaction), so the test begins
    // one and then rolls it back or commits it.
    db.beginTransaction();
    if (failures) {
        try {
            table.apply();
            QFAIL("a change another session made away was applied");
        } catch (const SaveError &e) {
            // One pending change gives one failure, reported as an Update, and the error's message
            // is its single detail line.
            QCOMPARE(e.failures().size(), 1);
            QCOMPARE(e.failures().first().kind, CachedTable::FailedChange::Kind::Update);
            QVERIFY(!e.details().first().isEmpty());
            QCOMPARE(e.message(), e.details().first());
        }
        // After the rollback the cached change is still pending, so it can be applied again.
        db.rollback();
        QCOMPARE(table.pendingCount(), 1); // kept for another try
    } else {
        table.apply();
        db.commit();
        // After the commit, the stored row carries our PROVIDENCIA together with the other
        // connection's PASSIVO.
        table.mergeChanges();
        QCOMPARE(count(db, QStringLiteral("SELECT COUNT(*) FROM XRBQJ_LDORISCO WHERE PROVIDENCIA = 'nossa' AND PASSIVO = 'outro'")), 1);
    }
    QCOMPARE(count(db, QStringLiteral("SELECT COUNT(*) FROM XRBQJ_LDORISCO WHERE LEI = '2' AND PROVIDENCIA IS NULL")), 1);
}

// The two inserted rows are identical, so a match on every column finds both. With
// setExactlyOneRow(true) an update that touches 2 rows is refused as one failure; with false both
// rows get ANOLEI 2011.
void TestCachedTable::identicalRowsNeedExactlyOne()
{
    auto t = test::TestDatabase::create();
    t->exec(QStringLiteral("INSERT INTO XRBQJ_BCONOF VALUES (1, '001', NULL, NULL, '01/2012')"));
    t->exec(QStringLiteral("INSERT INTO XRBQJ_BCONOF VALUES (1, '001', NULL, NULL, '01/2012')"));
    for (const bool exactlyOne : {true, false}) {
        CachedTable table(t->database());
        table.setExactlyOneRow(exactlyOne);
        table.open(QStringLiteral("SELECT * FROM XRBQJ_BCONOF"));
        table.setValue(0, table.columnIndex(QStringLiteral("ANOLEI")), QStringLiteral("2011"));
        if (exactlyOne) {
            try {
                table.save();
                QFAIL("an update of two rows was saved");
            } catch (const SaveError &e) {
                QCOMPARE(e.failures().size(), 1);
                // The detail names the count of rows the update would have touched.
                QVERIFY(e.details().first().contains(QLatin1String("2 registros")));
            }
        } else {
            table.save();
        }
        // 0 when the update was refused, so no row kept the change; 2 when both identical rows
        // were written.
        QCOMPARE(count(t->database(), QStringLiteral("SELECT COUNT(*) FROM XRBQJ_BCONOF WHERE ANOLEI = '2011'")),
                 exactlyOne ? 0 : 2);
    }
}

void TestCachedTable::requiredColumnsRefusedAtPost_data()
{
    QTest::addColumn<QStringList>("declared"); // empty: the table's NOT NULL columns
    QTest::addColumn<QVariantMap>("values");
    QTest::addColumn<QString>("refused");      // empty: accepted
    // Fills the three NOT NULL columns the other rows start from; DATAFIM is left out.
    const QVariantMap full{{QStringLiteral("EMPRESA"), 1}, {QStringLiteral("CODIGOMUNICIPIO"), QStringLiteral("123")},
                           {QStringLiteral("DATAINICIO"), QDate(2012, 1, 1)}};
    QVariantMap noEntity = full;
    noEntity.remove(QStringLiteral("EMPRESA"));
    QVariantMap blankCode = full;
    // The column stays in the map with a null text, so post must refuse a blank value, not only an
    // absent one.
    blankCode[QStringLiteral("CODIGOMUNICIPIO")] = QString();
    QTest::newRow("complete") << QStringList() << full << QString();
    QTest::newRow("NOT NULL column missing") << QStringList() << noEntity << QStringLiteral("EMPRESA");
    QTest::newRow("empty text counts as missing") << QStringList() << blankCode << QStringLiteral("CODIGOMUNICIPIO");
    // Only DATAFIM is required here, so the table's own NOT NULL columns no longer decide, and the
    // DATAFIM that full leaves unset is refused.
    QTest::newRow("declared list replaces the table's")
        << QStringList{QStringLiteral("DATAFIM")} << full << QStringLiteral("DATAFIM");
}

void TestCachedTable::requiredColumnsRefusedAtPost()
{
    QFETCH(QStringList, declared);
    QFETCH(QVariantMap, values);
    QFETCH(QString, refused);
    auto t = test::TestDatabase::create();
    CachedTable table(t->database());
    // An empty list keeps the table's own NOT NULL columns; a declared list replaces them.
    if (!declared.isEmpty())
        table.setRequiredColumns(declared);
    table.open(QStringLiteral("SELECT * FROM XRBQJ_CONSORCIO"));
    // QVariantMap iterates in key order, so the values are set alphabetically by column name.
    table.append();
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        table.setValue(it.key(), it.value());
    if (refused.isEmpty()) {
        table.post();
        QCOMPARE(table.pendingCount(), 1);
        return;
    }
    try {
        table.post();
        QFAIL("row without a required value was posted");
    } catch (const RequiredValueError &e) {
        QCOMPARE(e.column(), refused);
        QVERIFY(e.message().contains(refused));
    }
    // A refused post leaves the row in Insert state, so the user can fill in the missing value.
    QCOMPARE(table.editState(), CachedTable::EditState::Insert);
    QCOMPARE(table.pendingCount(), 1); // the appended row, still unposted
    // save posts before sending, so it meets the same refusal and nothing reaches the table.
    QVERIFY_THROWS_EXCEPTION(RequiredValueError, table.save());
    QCOMPARE(count(t->database(), QStringLiteral("SELECT COUNT(*) FROM XRBQJ_CONSORCIO")), 0);
}

void TestCachedTable::applyLimit_data()
{
    // apply goes on past failures until their number exceeds the limit, and -1 never stops it.
    // written includes the law 1 that is already stored for EMPRESA 1.
    QTest::addColumn<int>("limit");
    QTest::addColumn<int>("failures");
    QTest::addColumn<QStringList>("written"); // laws present inside the transaction
    // Pending, in order: 1 (duplicate), 2, 1 (duplicate), 3, 1 (duplicate).
    QTest::newRow("no limit") << -1 << 3 << QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")};
    // Limit 0: the first change, a duplicate 1, fails and apply stops there, so only the stored
    // law 1 is present.
    QTest::newRow("limit 0 stops at the first") << 0 << 1 << QStringList{QStringLiteral("1")};
    // Limit 1: the first duplicate fails, 2 is inserted, and the second duplicate makes two
    // failures, which stops before 3.
    QTest::newRow("limit 1 goes past one, stops at the second") << 1 << 2 << QStringList{QStringLiteral("1"), QStringLiteral("2")};
    // Limit 2: failure, 2, failure, 3, failure. The third failure is also the last change, so the
    // outcome matches no limit.
    QTest::newRow("limit 2") << 2 << 3 << QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")};
}

void TestCachedTable::applyLimit()
{
    QFETCH(int, limit);
    QFETCH(int, failures);
    QFETCH(QStringList, written);
    auto t = test::TestDatabase::create();
    // EMPRESA 1 already owns law 1, and each later law 1 under EMPRESA 2 is still refused, so the
    // unique constraint named in the message is on the number alone.
    t->exec(QStringLiteral("INSERT INTO XRBQJ_LEI (EMPRESA, LEI_NUMERO) VALUES (1, 1)"));
    CachedTable table(t->database());
    table.open(QStringLiteral("SELECT * FROM XRBQJ_LEI ORDER BY EMPRESA,LEI_NUMERO ASCENDING"));
    // Each append posts the row before it and the post after the loop posts the last, giving five
    // pending inserts.
    for (const int law : {1, 2, 1, 3, 1}) {
        table.append();
        table.setValue(QStringLiteral("EMPRESA"), 2);
        table.setValue(QStringLiteral("LEI_NUMERO"), law);
    }
    // Posts only the fifth row, which is still being edited.
    table.post();
    QCOMPARE(table.pendingCount(), 5);
    Database &db = t->database();
    db.beginTransaction();
    try {
        table.apply(limit);
        QFAIL("duplicate laws were applied");
    } catch (const SaveError &error) {
        QCOMPARE(error.failures().size(), failures);
        for (const auto &e : error.failures()) {
            QCOMPARE(e.kind, CachedTable::FailedChange::Kind::Insert);
            QVERIFY2(e.message.contains(QLatin1String("UNQ_XRBQJ_LEI_NUMERO")), qPrintable(e.message));
        }
    }
    // Read before the rollback, inside the same transaction, so it shows what apply wrote before
    // it stopped.
    QCOMPARE(column(db, QStringLiteral("SELECT LEI_NUMERO FROM XRBQJ_LEI ORDER BY LEI_NUMERO")), written);
    db.rollback();
    // All five inserts stay pending after the rollback, including those that had succeeded.
    QCOMPARE(table.pendingCount(), 5);
}

void TestCachedTable::failedSaveKeepsChangesForAnotherTry()
{
    auto t = test::TestDatabase::create();
    t->exec(QStringLiteral("INSERT INTO XRBQJ_DIVIDASALDO (CODDIVIDA, DATAREF, VALOR) VALUES (1, '2012-01-31', 10)"));
    CachedTable table(t->database());
    table.open(QStringLiteral("SELECT * FROM XRBQJ_DIVIDASALDO ORDER BY DATAREF ASC"));
    table.append();
    table.setValue(QStringLiteral("CODDIVIDA"), 1);
    // The date is given as day/month/year text and VALOR with a decimal comma; setValue converts
    // both (see decimalInput).
    table.setValue(QStringLiteral("DATAREF"), QStringLiteral("31/01/2012"));
    table.setValue(QStringLiteral("VALOR"), QStringLiteral("20,00"));
    try {
        table.save();
        QFAIL("a duplicate key was saved");
    } catch (const SaveError &e) {
        QCOMPARE(e.details().size(), 1);
        QVERIFY2(e.details().first().contains(QLatin1String("PK_XRBQJ_DIVIDASALDO")), qPrintable(e.details().first()));
    }
    // save ends its own transaction even when it fails, so none is left open.
    QVERIFY(!t->database().inTransaction());
    QCOMPARE(table.rowCount(), 2);
    // The failed insert stays in the cache. Correcting its date to a free key and saving again
    // sends it once.
    QCOMPARE(table.rowState(1), CachedTable::RowState::Inserted);
    table.setValue(1, table.columnIndex(QStringLiteral("DATAREF")), QDate(2012, 2, 29));
    table.save();
    // 10 for January and 20 for the corrected February row, so the retry did not write the row
    // twice.
    QCOMPARE(column(t->database(), QStringLiteral("SELECT VALOR FROM XRBQJ_DIVIDASALDO ORDER BY DATAREF")),
             QStringList({QStringLiteral("10"), QStringLiteral("20")}));
}

void TestCachedTable::namedTargetAndUpdatableColumns()
{
    auto t = test::TestDatabase::create();
    t->exec(QStringLiteral("INSERT INTO TABEMPRESA (EMPRESA, NOME) VALUES (1, 'PREFEITURA')"));
    t->exec(QStringLiteral("INSERT INTO XRBQJ_LEI (EMPRESA, LEI_NUMERO, ESFERA) VALUES (1, 7, '3-Municipal')"));
    CachedTable table(t->database());
    // Given in lower case; targetTable reports it in upper case once the table is open.
    table.setTargetTable(QStringLiteral("xrbqj_lei"));
    table.setUpdatableColumns({QStringLiteral("NATUREZA")});
    // The join brings in NOME from TABEMPRESA. Only columns of the target table are inTarget, and
    // of those only the updatable list may be edited.
    table.open(QStringLiteral("SELECT B.NOME, A.* FROM TABEMPRESA B JOIN XRBQJ_LEI A ON A.EMPRESA = B.EMPRESA ORDER BY A.LEI_NUMERO"));
    QCOMPARE(table.targetTable(), QStringLiteral("XRBQJ_LEI"));
    const int nome = table.columnIndex(QStringLiteral("NOME"));
    const int natureza = table.columnIndex(QStringLiteral("NATUREZA"));
    const int esfera = table.columnIndex(QStringLiteral("ESFERA"));
    QVERIFY(!table.column(nome).inTarget);
    QVERIFY(table.column(esfera).inTarget);
    QVERIFY(!table.isEditable(nome));
    QVERIFY(!table.isEditable(esfera));
    QVERIFY(table.isEditable(natureza));
    // Setting a column that is not editable throws, both for a column outside the target and for
    // one left out of the updatable list.
    QVERIFY_THROWS_EXCEPTION(Error, table.setValue(0, nome, QStringLiteral("X")));
    QVERIFY_THROWS_EXCEPTION(Error, table.setValue(0, esfera, QStringLiteral("1-Federal")));
    table.setValue(0, natureza, QStringLiteral("01-Lei Ordinária"));
    table.save();
    // ESFERA still reads 3-Municipal, so only NATUREZA was written.
    QCOMPARE(t->database().scalar(QStringLiteral("SELECT NATUREZA || '|' || ESFERA FROM XRBQJ_LEI")).toString(),
             QStringLiteral("01-Lei Ordinária|3-Municipal"));

    // A column that does not belong to the target cannot be declared writable.
    CachedTable wrong(t->database());
    // Target and updatable list are checked when open learns the query's columns, so the Error
    // comes from open, not from these setters.
    wrong.setTargetTable(QStringLiteral("XRBQJ_LEI"));
    wrong.setUpdatableColumns({QStringLiteral("NOME")});
    QVERIFY_THROWS_EXCEPTION(Error, wrong.open(QStringLiteral("SELECT B.NOME, A.* FROM TABEMPRESA B JOIN XRBQJ_LEI A ON A.EMPRESA = B.EMPRESA")));
}

void TestCachedTable::mappingGridUpdatesOneColumn()
{
    auto t = test::TestDatabase::create();
    t->execScript(QStringLiteral(
        "INSERT INTO TABORGAO (ORGAO, NOME, PODER, TIPO_XRB) VALUES ('01', 'CAMARA', '01', NULL);"
        "INSERT INTO TABORGAO (ORGAO, NOME, PODER, TIPO_XRB) VALUES ('02', 'GABINETE', '02', 1);"
        "INSERT INTO TABORGAO (ORGAO, NOME, PODER, TIPO_XRB) VALUES ('03', 'FUNDO', '99', 1);"));
    CachedTable table(t->database());
    table.setTargetTable(QStringLiteral("TABORGAO"));
    table.setUpdatableColumns({QStringLiteral("TIPO_XRB")});
    // DISTINCT and the WHERE leave two of the three rows. The updates still reach TABORGAO through
    // the target table, matched on the two selected columns.
    table.open(QStringLiteral("SELECT DISTINCT ORGAO, TIPO_XRB FROM TABORGAO WHERE PODER <> '99' ORDER BY ORGAO"));
    QCOMPARE(table.rowCount(), 2);
    const int tipo = table.columnIndex(QStringLiteral("TIPO_XRB"));
    table.setValue(0, tipo, 4);          // NULL -> 4
    table.setValue(1, tipo, QStringLiteral("5")); // moving to another row posts the first
    // Only row 0 has been posted; row 1 stays in editing until post.
    QCOMPARE(table.pendingCount(), 1);
    table.post();
    QCOMPARE(table.pendingCount(), 2);
    table.save();
    // Orgao 03 was filtered out by PODER 99 and keeps its 1.
    QCOMPARE(column(t->database(), QStringLiteral("SELECT TIPO_XRB FROM TABORGAO ORDER BY ORGAO")),
             QStringList({QStringLiteral("4"), QStringLiteral("5"), QStringLiteral("1")}));
}

void TestCachedTable::valuesKeepTheirTypes()
{
    auto t = test::TestDatabase::create();
    // The length is passed explicitly so that the array keeps every byte, including those after
    // the first zero byte.
    QByteArray layout("\x00\x01\xff layout \x00", 12);
    // MODIFICADO is given a fractional value, checked below as a double; LAYOUT is bound from the
    // byte array.
    t->exec(QStringLiteral("INSERT INTO RB_RELATORIOS (PASTA, CODIGO, NOME, TIPO, MODIFICADO, LAYOUT) VALUES (1, 0, 'Anexo I', 1, 45000.25, ?)"),
            {layout});
    CachedTable reports(t->database());
    reports.open(QStringLiteral("SELECT * FROM RB_RELATORIOS WHERE PASTA = ?"), {1});
    QCOMPARE(reports.rowCount(), 1);
    const int lay = reports.columnIndex(QStringLiteral("LAYOUT"));
    // The LAYOUT column is typed as Blob, and the bytes come back unchanged.
    QCOMPARE(reports.column(lay).type, CachedTable::ColumnType::Blob);
    QCOMPARE(reports.value(0, lay).toByteArray(), layout);
    QCOMPARE(reports.value(0, reports.columnIndex(QStringLiteral("MODIFICADO"))).toDouble(), 45000.25);
    QVERIFY(reports.value(0, reports.columnIndex(QStringLiteral("EXCLUIDO"))).isNull());
    // Blobs are written but not compared: the update still finds its row.
    layout.append("more");
    // The array is lengthened by four bytes; the save must still find the row even though its
    // LAYOUT changed.
    reports.setValue(0, lay, layout);
    reports.save();
    reports.refresh();
    QCOMPARE(reports.value(0, lay).toByteArray(), layout);

    // Fifteen digits survive reading, writing and matching on the old value (the
    // driver reads numerics through a double).
    t->exec(QStringLiteral("INSERT INTO XRBQJ_DIVIDAPUBLICA (CODIGO, VALORCONTRATADO, DTLEI) VALUES (0, 9999999999999.99, '2012-02-29')"));
    CachedTable debts(t->database());
    debts.open(QStringLiteral("SELECT * FROM XRBQJ_DIVIDAPUBLICA ORDER BY CODIGO DESC"));
    const int contratado = debts.columnIndex(QStringLiteral("VALORCONTRATADO"));
    const int dtlei = debts.columnIndex(QStringLiteral("DTLEI"));
    QCOMPARE(debts.column(contratado).type, CachedTable::ColumnType::Decimal);
    // Fifteen digits come back as exact text, with no rounding through a double.
    QCOMPARE(debts.value(0, contratado).toString(), QStringLiteral("9999999999999.99"));
    QCOMPARE(debts.value(0, dtlei).toDate(), QDate(2012, 2, 29));
    QVERIFY(debts.value(0, debts.columnIndex(QStringLiteral("VALORAUTORIZADO"))).isNull());
    // A negative value with more digits than a double holds exactly, given as text; the CAST below
    // shows it was stored digit for digit.
    debts.setValue(0, debts.columnIndex(QStringLiteral("VALORAUTORIZADO")), QStringLiteral("-9999999999999999.98"));
    // Day-first text: 01/03/2012 is stored as 2012-03-01, and the row is still found by its old
    // date of 2012-02-29.
    debts.setValue(0, dtlei, QStringLiteral("01/03/2012"));
    debts.save();
    QCOMPARE(t->database().scalar(QStringLiteral("SELECT CAST(VALORAUTORIZADO AS VARCHAR(30)) || ' ' || CAST(DTLEI AS VARCHAR(10)) FROM XRBQJ_DIVIDAPUBLICA")).toString(),
             QStringLiteral("-9999999999999999.98 2012-03-01"));
}

void TestCachedTable::decimalInput_data()
{
    QTest::addColumn<QVariant>("input");
    QTest::addColumn<QString>("stored"); // null: ConversionError
    // VALOR keeps two decimal places, so 1234.5 is padded to 1234.50.
    QTest::newRow("text with point") << QVariant(QStringLiteral("1234.5")) << QStringLiteral("1234.50");
    // A comma also serves as the decimal mark, and 0,125 rounds half up to 0.13.
    QTest::newRow("text with comma") << QVariant(QStringLiteral("0,125")) << QStringLiteral("0.13");
    // When a comma follows, the point is read as a thousands separator: 1.234,56 becomes 1234.56.
    QTest::newRow("thousands and comma") << QVariant(QStringLiteral("1.234,56")) << QStringLiteral("1234.56");
    // Halves round away from zero, so -2.345 becomes -2.35, not -2.34.
    QTest::newRow("negative rounds away from zero") << QVariant(QStringLiteral("-2.345")) << QStringLiteral("-2.35");
    QTest::newRow("integer") << QVariant(7) << QStringLiteral("7.00");
    QTest::newRow("double") << QVariant(10.5) << QStringLiteral("10.50");
    // -0.001 rounds to zero and loses its sign, so the stored text is 0.00, not -0.00.
    QTest::newRow("minus zero") << QVariant(QStringLiteral("-0.001")) << QStringLiteral("0.00");
    QTest::newRow("blank is NULL") << QVariant(QStringLiteral("  ")) << QString(); // checked apart
    QTest::newRow("letters") << QVariant(QStringLiteral("12a")) << QString();
    // More than one point and no comma is refused, as letters are.
    QTest::newRow("two points") << QVariant(QStringLiteral("1.2.3")) << QString();
}

void TestCachedTable::decimalInput()
{
    QFETCH(QVariant, input);
    QFETCH(QString, stored);
    auto t = test::TestDatabase::create();
    CachedTable table(t->database());
    table.open(QStringLiteral("SELECT * FROM XRBQJ_LDORISCO"));
    table.append();
    const int valor = table.columnIndex(QStringLiteral("VALOR"));
    // Handled before the null check below, because a null stored value otherwise means a
    // ConversionError is expected.
    if (QTest::currentDataTag() == QLatin1String("blank is NULL")) {
        table.setValue(table.currentRow(), valor, input);
        QVERIFY(table.value(table.currentRow(), valor).isNull());
        return;
    }
    if (stored.isNull()) {
        QVERIFY_THROWS_EXCEPTION(ConversionError, table.setValue(table.currentRow(), valor, input));
        return;
    }
    table.setValue(table.currentRow(), valor, input);
    QCOMPARE(table.value(table.currentRow(), valor).toString(), stored);
    table.save();
    // CAST to text shows that the table holds the same two-place value as the cache.
    QCOMPARE(t->database().scalar(QStringLiteral("SELECT CAST(VALOR AS VARCHAR(20)) FROM XRBQJ_LDORISCO")).toString(), stored);
}

void TestCachedTable::editCancelRemoveAndPendingCount()
{
    auto t = test::TestDatabase::create();
    t->exec(QStringLiteral("INSERT INTO XRBQJ_LEI (EMPRESA, LEI_NUMERO, ESFERA) VALUES (1, 1, 'a')"));
    t->exec(QStringLiteral("INSERT INTO XRBQJ_LEI (EMPRESA, LEI_NUMERO, ESFERA) VALUES (1, 2, 'b')"));
    CachedTable table(t->database());
    table.open(QStringLiteral("SELECT * FROM XRBQJ_LEI ORDER BY LEI_NUMERO"));
    const int esfera = table.columnIndex(QStringLiteral("ESFERA"));

    table.append();
    QCOMPARE(table.rowCount(), 3);
    // Cancelling an append removes the row again and leaves nothing pending.
    table.cancel();
    QCOMPARE(table.rowCount(), 2);
    QCOMPARE(table.pendingCount(), 0);

    table.setCurrentRow(0);
    table.edit();
    table.setValue(QStringLiteral("ESFERA"), QStringLiteral("x"));
    // Cancelling an edit puts back the value the row was read with.
    table.cancel();
    QCOMPARE(table.value(0, esfera).toString(), QStringLiteral("a"));

    // Changing a value back to what was read leaves nothing to send.
    table.setValue(0, esfera, QStringLiteral("x"));
    // Posting the change marks the row Modified.
    table.post();
    QCOMPARE(table.rowState(0), CachedTable::RowState::Modified);
    table.setValue(0, esfera, QStringLiteral("a"));
    table.post();
    // Compared with the values as read, the row is unchanged again.
    QCOMPARE(table.rowState(0), CachedTable::RowState::Unchanged);
    QCOMPARE(table.pendingCount(), 0);

    // A deleted modified row is found by the values it was read with.
    table.setValue(1, esfera, QStringLiteral("y"));
    // remove deletes the current row, row 1, which setValue made current; the cache drops it and
    // counts one pending delete.
    table.remove();
    QCOMPARE(table.rowCount(), 1);
    QCOMPARE(table.pendingCount(), 1);
    // cancelUpdates drops every pending change, so the removed row comes back with its read value
    // b.
    table.cancelUpdates();
    QCOMPARE(table.rowCount(), 2);
    QCOMPARE(table.value(1, esfera).toString(), QStringLiteral("b"));
    table.setCurrentRow(1);
    table.setValue(1, esfera, QStringLiteral("y"));
    table.remove();
    // The delete is matched on the read value b, not on the y typed before removal, so law 2 is
    // deleted.
    table.save();
    QCOMPARE(column(t->database(), QStringLiteral("SELECT LEI_NUMERO FROM XRBQJ_LEI")), QStringList{QStringLiteral("1")});

    // An appended row that is deleted before the save never reaches the database.
    table.append();
    // EMPRESA 1 with law 3 is a valid row, so the post succeeds and the append becomes a pending
    // insert.
    table.setValue(QStringLiteral("EMPRESA"), 1);
    table.setValue(QStringLiteral("LEI_NUMERO"), 3);
    table.post();
    table.remove();
    // Removing an insert that was never sent cancels it, so no delete is left pending.
    QCOMPARE(table.pendingCount(), 0);
}

void TestCachedTable::observerSeesRowsBeforeAndAfter()
{
    auto t = test::TestDatabase::create();
    t->exec(QStringLiteral("INSERT INTO XRBQJ_LEI (EMPRESA, LEI_NUMERO) VALUES (1, 1)"));
    CachedTable table(t->database());
    QStringList seen;
    // Each entry records the row and the row count at the moment of the call: a leading ? marks
    // the call made before the change, so it sees the old count.
    const int id = table.addObserver([&](CachedTable::Notification n, int row) {
        switch (n) {
        case CachedTable::Notification::AboutToInsertRow: seen << QStringLiteral("+?%1/%2").arg(row).arg(table.rowCount()); break;
        case CachedTable::Notification::RowInserted: seen << QStringLiteral("+%1/%2").arg(row).arg(table.rowCount()); break;
        case CachedTable::Notification::AboutToRemoveRow: seen << QStringLiteral("-?%1/%2").arg(row).arg(table.rowCount()); break;
        case CachedTable::Notification::RowRemoved: seen << QStringLiteral("-%1/%2").arg(row).arg(table.rowCount()); break;
        case CachedTable::Notification::Reset: seen << QStringLiteral("reset/%1").arg(table.rowCount()); break;
        default: break;
        }
    });
    table.open(QStringLiteral("SELECT * FROM XRBQJ_LEI"));
    table.append();
    table.cancel();
    table.removeObserver(id);
    table.append();
    // Open with one row gives reset/1. The append notifies insertion at row 1 with counts 1, then
    // 2; the cancel notifies removal with counts 2, then 1. The append made after removeObserver
    // adds nothing.
    QCOMPARE(seen, QStringList({QStringLiteral("reset/1"), QStringLiteral("+?1/1"), QStringLiteral("+1/2"),
                                QStringLiteral("-?1/2"), QStringLiteral("-1/1")}));
}

void TestCachedTable::applyNeedsTransaction()
{
    auto t = test::TestDatabase::create();
    CachedTable table(t->database());
    table.open(QStringLiteral("SELECT * FROM XRBQJ_LEI"));
    table.apply(); // nothing pending: nothing to check
    table.append();
    table.setValue(QStringLiteral("EMPRESA"), 1);
    table.setValue(QStringLiteral("LEI_NUMERO"), 1);
    // With an insert pending and no transaction open, apply throws.
    QVERIFY_THROWS_EXCEPTION(Error, table.apply());
    QCOMPARE(table.editState(), CachedTable::EditState::Browse); // posted before the check
    QCOMPARE(table.pendingCount(), 1);
}

QTEST_GUILESS_MAIN(TestCachedTable)
#include "tst_cachedtable.moc"
