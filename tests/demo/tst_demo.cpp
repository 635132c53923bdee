// The demo municipality holds what a municipality's accounting database
// would: a journal in the court's eleven-digit chart that balances and agrees
// with the budget execution, a bank book and a reconciliation that follow the
// journal from the opening balances on, document numbers in the accounting
// system's form, tax ids that pass their checks but for the rows wrong on
// purpose, procurements complete with the commitments and contracts bought
// from their winners, codes the court's lists know; every layout that exists
// finds rows in it; and it comes out the same every time.

#include "core/database.h"
#include "core/norvaref.h"
#include "core/taxid.h"
#include "demo/municipality.h"
#include "entry/formdef.h"
#include "entry/frmconselhoprev.h"
#include "generator/crosscheck.h"
#include "generator/checks.h"
#include "generator/layoutregistry.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSet>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace xrbqj;

namespace {

// The demo is built for this year; it sets the database path, the --ano argument and every
// year-start date used in the queries below.
const int kYear = 2024;

// Layouts that write no rows whatever the data: the accounting system keeps
// no career-plan laws nor inventory committees, so those files only go out
// empty.
const QSet<QString> kAlwaysEmpty{QStringLiteral("LEI_ALTERACAO_PCCS"), QStringLiteral("COMISSAO_INV_BENS_MOVEIS")};

// Builds the demo database path for a folder. For "/tmp/d" it gives
// "/tmp/d/dados/ARQ2024/DWAX2024.FDB".
QString databaseOf(const QString &folder)
{
    return folder + QStringLiteral("/dados/ARQ%1/DWAX%1.FDB").arg(kYear);
}

// Rounds to whole cents so that sums from different tables compare exactly: 0.1 + 0.2 held as
// 0.30000000000000004 becomes 30. A null QVariant converts to 0.0, so a sum over no rows counts as
// 0 cents.
qint64 cents(const QVariant &v)
{
    return qRound64(v.toDouble() * 100.0);
}

} // namespace

// Checks one demo database built in initTestCase, through m_db and through the command-line
// program. Qt Test runs the slots in declaration order, and the later ones depend on it.
// everyLayoutWritesRows leaves the saida-* delivery folders that
// earlierDeliveriesMissOnlyWhatWasNeverSent and comparedAfterATypedEdit read. Any slot that runs
// the command-line program first closes m_db and reopens it afterwards.
class TestDemo : public QObject
{
    Q_OBJECT

private:
    // Every folder the class makes lives under this temporary directory and is removed with it.
    QTemporaryDir m_root;
    QString m_demo;
    std::unique_ptr<Database> m_db;

    // Makes a demo of scale 1 in the folder; the program's error text when it fails.
    static QString makeDemo(const QString &folder)
    {
        // An empty return means success. A demo that runs past ten minutes, or exits with a code
        // other than 0, yields the text shown as the failure.
        QProcess demo;
        demo.start(QStringLiteral(XRBQJ_DEMO_PROGRAM), {QStringLiteral("--destino"), folder, QStringLiteral("--ano"), QString::number(kYear)});
        if (!demo.waitForFinished(600000))
            return QStringLiteral("xrbqj-demo did not finish");
        return demo.exitCode() == 0 ? QString() : QString::fromUtf8(demo.readAllStandardError());
    }

    // scalar's value converted to a number; a NULL result such as MAX over an empty table gives 0.
    qint64 count(const QString &sql, const QVariantList &values = {}) { return m_db->scalar(sql, values).toLongLong(); }

    // Rows each file got in a delivery of the demo (file name -> rows).
    QHash<QString, int> deliver(const QStringList &kind)
    {
        // Names the output folder after the first argument without its leading dashes:
        // "--carga-inicial" gives "saida-carga-inicial", a folder that later slots rebuild by
        // name.
        const QString out = m_root.filePath(QStringLiteral("saida-") + kind.first().mid(2));
        QDir().mkpath(out);
        QProcess cli;
        cli.start(QStringLiteral(XRBQJ_CLI_PROGRAM),
                  QStringList{QStringLiteral("gerar"), QStringLiteral("--pasta-programa"), m_demo, QStringLiteral("--saida"), out} + kind);
        if (!cli.waitForFinished(600000))
            qFatal("xrbqj-cli did not finish");
        const QString text = QString::fromUtf8(cli.readAllStandardOutput());
        // Exit codes 0 and 1 both let the test go on. Anything else ends the whole run with
        // qFatal, since the later slots cannot work without these folders.
        if (cli.exitCode() != 0 && cli.exitCode() != 1)
            qFatal("xrbqj-cli failed: %s", cli.readAllStandardError().constData());
        // The check before sending passes on every delivery the demo makes:
        // its wrong rows go to the log, never into a file the court refuses.
        QProcess check;
        // "validar --resumo" must exit with 0 on every output folder, or the run stops with its
        // report.
        check.start(QStringLiteral(XRBQJ_CLI_PROGRAM), {QStringLiteral("validar"), out, QStringLiteral("--resumo")});
        if (!check.waitForFinished(600000) || check.exitCode() != 0)
            qFatal("xrbqj-cli validar %s: %s", qPrintable(kind.first()), check.readAllStandardOutput().constData());
        QHash<QString, int> rows;
        // Picks the file name and row count out of each output line of the form "] WORDS  NAME.XML
        // 12 registro...", giving NAME.XML and 12.
        static const QRegularExpression line(QStringLiteral("\\] [A-Z ]+  (\\S+\\.XML)  (\\d+) registro"));
        for (auto it = line.globalMatch(text); it.hasNext();) {
            const auto m = it.next();
            // If a file is named on more than one line, the largest count is kept.
            rows[m.captured(1)] = qMax(rows.value(m.captured(1)), m.captured(2).toInt());
        }
        return rows;
    }

    // A digest of a table's rows over the given columns.
    QString fingerprint(Database &db, const QString &table, const QStringList &columns)
    {
        // Each column is cast to text with NULL as the empty string, so a NULL and an empty value
        // hash alike and no row drops out of the concatenation.
        QStringList parts;
        for (const QString &c : columns)
            parts << QStringLiteral("COALESCE(CAST(%1 AS VARCHAR(255)), '')").arg(c);
        // Yields "rows:sum". Each row's columns, joined with '|', are hashed and reduced modulo
        // 1000000007 before summing. Because the sum ignores row order, two databases with the
        // same rows in a different physical order still match.
        return db.scalar(QStringLiteral("SELECT COUNT(*) || ':' || SUM(MOD(HASH(%1), 1000000007)) FROM %2")
                             .arg(parts.join(QStringLiteral(" || '|' || ")), table))
            .toString();
    }

    // The fingerprints of six tables over the columns that sameDemoEveryTime compares between two
    // builds.
    QStringList fingerprints(Database &db)
    {
        return {fingerprint(db, QStringLiteral("DESPES"), {QStringLiteral("PKEMP"), QStringLiteral("NEMPG"), QStringLiteral("FICHA"),
                                                            QStringLiteral("DATAE"), QStringLiteral("TPEM"), QStringLiteral("VADEM"),
                                                            QStringLiteral("CODIF"), QStringLiteral("PRODU"), QStringLiteral("NUMLIC"),
                                                            QStringLiteral("CONTRATO")}),
                fingerprint(db, QStringLiteral("CONDIA_XRB"), {QStringLiteral("SEQUENCIA"), QStringLiteral("DATAE"), QStringLiteral("BALCO"),
                                                                QStringLiteral("UG"), QStringLiteral("DEBIT"), QStringLiteral("CREDI"),
                                                                QStringLiteral("CONTA"), QStringLiteral("DISCRI")}),
                fingerprint(db, QStringLiteral("RATEIO_PAGAMENTO"), {QStringLiteral("ID"), QStringLiteral("ORDPG"), QStringLiteral("PKEMP"),
                                                                      QStringLiteral("NUMSUB"), QStringLiteral("DTLAN"), QStringLiteral("VALOR"),
                                                                      QStringLiteral("CONTA"), QStringLiteral("CHEQN")}),
                fingerprint(db, QStringLiteral("CONCILIACAO"), {QStringLiteral("CONTA"), QStringLiteral("DTLAN"), QStringLiteral("GRUPO"),
                                                                 QStringLiteral("CHEQN"), QStringLiteral("SALDO"), QStringLiteral("CREDI")}),
                fingerprint(db, QStringLiteral("DESFOR"), {QStringLiteral("CODIF"), QStringLiteral("INSMF"), QStringLiteral("NOME")}),
                fingerprint(db, QStringLiteral("CONPLA_XRB"), {QStringLiteral("BALCO"), QStringLiteral("TIPO"), QStringLiteral("D_C")})};
    }

private slots:
    void initTestCase();
    void journalInTheCourtsChart();
    void runChecksAgree_data();
    void runChecksAgree();
    void openingBalances();
    void bankBookFollowsTheJournal();
    void reconciliation();
    void documentNumbers_data();
    void documentNumbers();
    void commitmentsNameWhatExists();
    void procurementsInFull_data();
    void procurementsInFull();
    void boughtFromTheWinners();
    void codesInTheCourtsLists_data();
    void codesInTheCourtsLists();
    void unitsAsTheUnitTableCodesThem();
    void taxIds();
    void commitmentsPaidWithinWhatWasSettled();
    void keysGoOnAfterTheDemo();
    void everyLayoutWritesRows();
    void earlierDeliveriesMissOnlyWhatWasNeverSent();
    void comparedAfterATypedEdit();
    void sameDemoEveryTime();
    void copiedDemoUsesItsOwnNorva();
};

// Builds the demo once for every slot, then opens its database file with no server name, which is
// the embedded engine's way in.
void TestDemo::initTestCase()
{
    QVERIFY(m_root.isValid());
    m_demo = m_root.filePath(QStringLiteral("demo"));
    const QString error = makeDemo(m_demo);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    m_db = std::make_unique<Database>(QStringLiteral("tst_demo"));
    m_db->connect(DbTarget{QString(), databaseOf(m_demo)});
}

void TestDemo::journalInTheCourtsChart()
{
    // A floor of over a thousand journal rows keeps the checks below from passing on an almost
    // empty journal.
    QVERIFY(count(QStringLiteral("SELECT COUNT(*) FROM CONDIA_XRB")) > 1000);
    // Eleven digits everywhere: no account shows twice at different lengths.
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM CONDIA_XRB WHERE CHAR_LENGTH(TRIM(BALCO)) <> 11 OR TRIM(BALCO) SIMILAR TO '%[^0-9]%'")), 0);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM CONPLA_XRB WHERE CHAR_LENGTH(TRIM(BALCO)) <> 11 OR D_C IS NULL")), 0);
    // Every account used in the journal must exist in the chart.
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM CONDIA_XRB A WHERE NOT EXISTS (SELECT 1 FROM CONPLA_XRB B WHERE B.BALCO = A.BALCO)")), 0);
    // Every level of every account is in the chart.
    QSet<QString> chart;
    QSqlQuery q = m_db->query(QStringLiteral("SELECT BALCO FROM CONPLA_XRB"));
    while (q.next())
        chart.insert(q.value(0).toString().trimmed());
    // Each chart code needs its parent codes at lengths 1, 2, 3, 4, 5, 7 and 9, padded with zeros
    // to eleven digits. "12345678901" needs "10000000000", "12000000000", "12300000000",
    // "12340000000", "12345000000", "12345670000" and "12345678900".
    for (const QString &code : chart)
        for (const int n : {1, 2, 3, 4, 5, 7, 9})
            QVERIFY2(chart.contains(code.left(n) + QString(11 - n, QLatin1Char('0'))), qPrintable(code));
    // Entries balance, and their numbers follow the date.
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM (SELECT SEQUENCIA FROM CONDIA_XRB GROUP BY SEQUENCIA "
                                  "HAVING SUM(DEBIT) <> SUM(CREDI) OR COUNT(DISTINCT DATAE) <> 1)")),
             0);
    // The previous entry's date. It starts invalid, so the first entry is not compared.
    QDate last;
    // MIN(DATAE) is the entry's single date, since the query above leaves one date per entry.
    // Walking the entries in number order, no date may go back.
    QSqlQuery e = m_db->query(QStringLiteral("SELECT SEQUENCIA, MIN(DATAE) FROM CONDIA_XRB GROUP BY SEQUENCIA ORDER BY SEQUENCIA"));
    while (e.next()) {
        const QDate d = e.value(1).toDate();
        QVERIFY2(!last.isValid() || d >= last, qPrintable(e.value(0).toString()));
        last = d;
    }
}

void TestDemo::runChecksAgree_data()
{
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("entity");
    // 24 rows, months 1 to 12 for entities 1 and 2, named as "MM/entity", for example "02/1".
    for (int entity : {1, 2})
        for (int month = 1; month <= 12; ++month)
            QTest::addRow("%02d/%d", month, entity) << month << entity;
}

void TestDemo::runChecksAgree()
{
    QFETCH(int, month);
    QFETCH(int, entity);
    const QDate start(kYear, month, 1);
    // The last day of the month, so month 2 gives 2024-02-01 to 2024-02-29 in this leap year.
    const QDate end = start.addMonths(1).addDays(-1);
    const auto revenue = generator::confrontaReceita(*m_db, start, end, entity);
    // Each comparison returns a message only when it disagrees, and the message becomes the
    // failure text.
    QVERIFY2(!revenue, qPrintable(revenue.value_or(QString())));
    const auto expenditure = generator::confrontaDespesa(*m_db, start, end, entity);
    QVERIFY2(!expenditure, qPrintable(expenditure.value_or(QString())));
    // The payment check and each carried-over check name a query whose rows are problems, so none
    // of them may return a row.
    QVERIFY(!generator::hasRows(*m_db, generator::paymentQuery(month, kYear)));
    for (const generator::QueryCheck &check : generator::carriedOverChecks())
        QVERIFY2(!generator::hasRows(*m_db, check.query), qPrintable(check.message));
}

void TestDemo::openingBalances()
{
    // The opening query must return a row whose first two columns agree to the cent and are above
    // zero.
    QSqlQuery opening = m_db->query(generator::openingQuery().text);
    QVERIFY(opening.next());
    QCOMPARE(cents(opening.value(0)), cents(opening.value(1)));
    QVERIFY(cents(opening.value(0)) > 0);
    // Within the IE = 1 rows, debits must equal credits for each UG.
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM (SELECT UG FROM CONDIA_XRB WHERE IE = 1 GROUP BY UG HAVING SUM(DEBIT) <> SUM(CREDI))")), 0);
    // Each account opened before the year starts with the journal's balance,
    // on its own code of the court's chart, in the bank book as in the journal.
    QSqlQuery q = m_db->query(QStringLiteral(
        "SELECT D.CONTA, D.DTLAN, "
        "(SELECT SUM(A.DEBIT - A.CREDI) FROM CONDIA_XRB A WHERE A.IE = 1 AND A.CONTA = D.CONTA), "
        "(SELECT COUNT(*) FROM CONDIA_XRB A WHERE A.IE = 1 AND A.CONTA = D.CONTA AND A.BALCO <> D.BALCO_XRB), "
        "(SELECT SUM(B.CREDI - B.DEBIT) FROM ORDCAI B WHERE B.CONTA = D.CONTA AND B.DTLAN = ?) FROM DESCON D"),
        {QDate(kYear, 1, 1)});
    // Columns: 0 the account, 1 its opening date, 2 the IE = 1 journal balance, 3 the number of
    // those rows on another chart code, 4 the bank book's movement dated the first of the year.
    // The journal takes debit minus credit and the bank book credit minus debit, so both come out
    // positive for money held.
    int accounts = 0;
    while (q.next()) {
        const QString conta = q.value(0).toString();
        QCOMPARE(q.value(3).toInt(), 0);
        // An account opened during the year has neither an IE = 1 journal balance nor a
        // first-of-year bank book row.
        if (q.value(1).toDate() >= QDate(kYear, 1, 1)) {
            QVERIFY2(q.value(2).isNull() && q.value(4).isNull(), qPrintable(conta));
            continue;
        }
        ++accounts;
        QVERIFY2(cents(q.value(2)) > 0, qPrintable(conta));
        QCOMPARE(cents(q.value(4)), cents(q.value(2)));
    }
    // At least five accounts must have carried a balance in, so the comparison is not made on just
    // one or two.
    QVERIFY(accounts >= 5);
}

void TestDemo::bankBookFollowsTheJournal()
{
    // Runs the same per-account comparison over the whole year. The bank book's total uses credit
    // minus debit and the journal's total debit minus credit, and the two must agree to the cent.
    QSqlQuery q = m_db->query(QStringLiteral("SELECT D.CONTA, (SELECT SUM(B.CREDI - B.DEBIT) FROM ORDCAI B WHERE B.CONTA = D.CONTA), "
                                             "(SELECT SUM(A.DEBIT - A.CREDI) FROM CONDIA_XRB A WHERE A.CONTA = D.CONTA), "
                                             "(SELECT COUNT(*) FROM CONDIA_XRB A WHERE A.CONTA = D.CONTA AND A.BALCO <> D.BALCO_XRB) FROM DESCON D"));
    while (q.next()) {
        QCOMPARE(cents(q.value(1)), cents(q.value(2)));
        QCOMPARE(q.value(3).toInt(), 0);
    }
    // Money moves only through accounts the municipality has.
    for (const QString &table : {QStringLiteral("RECEIT"), QStringLiteral("RATEIO_PAGAMENTO")})
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM %1 A WHERE NOT EXISTS (SELECT 1 FROM DESCON D WHERE D.CONTA = A.CONTA)").arg(table)), 0);
    // A closed account ends at zero.
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM DESCON D WHERE D.DATA_ENCERRA IS NOT NULL AND "
                                  "(SELECT SUM(B.CREDI - B.DEBIT) FROM ORDCAI B WHERE B.CONTA = D.CONTA) <> 0")),
             0);
}

void TestDemo::reconciliation()
{
    // At each month's end: the book balance is the bank book's, and the
    // bank's adds the cheques it has not paid yet.
    QSqlQuery q = m_db->query(QStringLiteral(
        "SELECT A.CONTA, A.DTLAN, A.SALDO, B.SALDO, "
        "(SELECT COALESCE(SUM(C.CREDI), 0) FROM CONCILIACAO C WHERE C.CONTA = A.CONTA AND C.GRUPO = '1' AND C.DTLAN <= A.DTLAN "
        "AND C.DTBAIXA > A.DTLAN), "
        // (last year's closing balance is the book's opening, dated the first of the year)
        "(SELECT COALESCE(SUM(O.CREDI - O.DEBIT), 0) FROM ORDCAI O WHERE O.CONTA = A.CONTA AND O.DTLAN <= MAXVALUE(A.DTLAN, ?)) "
        "FROM CONCILIACAO A INNER JOIN CONCILIACAO B ON B.CONTA = A.CONTA AND B.DTLAN = A.DTLAN AND B.GRUPO = '5' WHERE A.GRUPO = '0'"),
        {QDate(kYear, 1, 1)});
    int balances = 0;
    int withCheques = 0;
    while (q.next()) {
        ++balances;
        const QString where = q.value(0).toString() + QLatin1Char(' ') + q.value(1).toDate().toString(Qt::ISODate);
        // Column 3 must equal the bank book, and column 2 must exceed it by exactly the cheques
        // still pending.
        QVERIFY2(cents(q.value(3)) == cents(q.value(5)), qPrintable(where));
        QVERIFY2(cents(q.value(2)) - cents(q.value(3)) == cents(q.value(4)), qPrintable(where));
        if (cents(q.value(4)) != 0)
            ++withCheques;
    }
    // Floors on the number of pairs and on pairs with pending cheques make sure both sides of the
    // check actually ran.
    QVERIFY(balances >= 13 * 4);
    QVERIFY(withCheques > 0);
    // Pending cheques are cheques the municipality wrote.
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM CONCILIACAO C WHERE C.GRUPO = '1' AND NOT EXISTS "
                                  "(SELECT 1 FROM RATEIO_PAGAMENTO R WHERE R.CONTA = C.CONTA AND R.CHEQN = C.CHEQN AND R.DTLAN = C.DTLAN)")),
             0);
}

void TestDemo::documentNumbers_data()
{
    // Each row is a query that returns one column of document numbers to check against the same
    // form.
    QTest::addColumn<QString>("sql");
    QTest::newRow("licitação dos empenhos") << QStringLiteral("SELECT NUMLIC FROM DESPES WHERE NUMLIC IS NOT NULL");
    QTest::newRow("contrato dos empenhos") << QStringLiteral("SELECT CONTRATO FROM DESPES WHERE CONTRATO IS NOT NULL");
    QTest::newRow("licitações") << QStringLiteral("SELECT NUMLIC FROM CADLIC");
    QTest::newRow("contratos") << QStringLiteral("SELECT CODIGO FROM CONTRATOS");
}

void TestDemo::documentNumbers()
{
    QFETCH(QString, sql);
    // Four digits, a slash and two digits, such as "0003/24"; "3/2024" fails. The value is trimmed
    // first so that padding does not break the match.
    static const QRegularExpression form(QStringLiteral("^\\d{4}/\\d{2}$"));
    QSqlQuery q = m_db->query(sql);
    int n = 0;
    while (q.next()) {
        ++n;
        QVERIFY2(form.match(q.value(0).toString().trimmed()).hasMatch(), qPrintable(q.value(0).toString()));
    }
    // A query that found no numbers would pass the loop without checking anything, so at least one
    // is required.
    QVERIFY(n > 0);
}

void TestDemo::commitmentsNameWhatExists()
{
    // A procurement number on a commitment must exist among the procurements.
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM DESPES A WHERE A.NUMLIC IS NOT NULL AND NOT EXISTS "
                                  "(SELECT 1 FROM CADLIC B WHERE B.NUMLIC = A.NUMLIC)")),
             0);
    // A contract on a commitment must exist with the same supplier code.
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM DESPES A WHERE A.CONTRATO IS NOT NULL AND NOT EXISTS "
                                  "(SELECT 1 FROM CONTRATOS B WHERE B.CODIGO = A.CONTRATO AND B.CODIF = A.CODIF)")),
             0);
}

void TestDemo::procurementsInFull_data()
{
    // Procurements lacking a part each procurement has (or has once judged).
    QTest::addColumn<QString>("sql");
    // Each query returns the keys that break its rule, so an empty result is a pass.
    QTest::newRow("itens") << QStringLiteral("SELECT NUMLIC FROM CADLIC A WHERE NOT EXISTS (SELECT 1 FROM CADORC B WHERE B.NUMLIC = A.NUMLIC)");
    QTest::newRow("itens orçados") << QStringLiteral("SELECT A.NUMLIC FROM CADORC A WHERE NOT EXISTS (SELECT 1 FROM ICADORC B WHERE B.NUMORC = A.NUMORC)");
    QTest::newRow("propostas de cada item")
        << QStringLiteral("SELECT A.NUMLIC FROM CADORC A WHERE NOT EXISTS (SELECT 1 FROM CADPRO B WHERE B.NUMLIC = A.NUMLIC AND B.ITEM = A.ITEMLIC)");
    QTest::newRow("participantes") << QStringLiteral("SELECT NUMLIC FROM CADLIC A WHERE NOT EXISTS (SELECT 1 FROM PROLIC B WHERE B.NUMLIC = A.NUMLIC)");
    QTest::newRow("propostas de quem participa")
        << QStringLiteral("SELECT NUMLIC FROM CADPRO A WHERE NOT EXISTS (SELECT 1 FROM PROLIC B WHERE B.NUMLIC = A.NUMLIC AND B.CODIF = A.CODIF)");
    QTest::newRow("comissão") << QStringLiteral("SELECT NUMLIC FROM CADLIC A WHERE NOT EXISTS (SELECT 1 FROM LICITCOMISS B "
                                                "INNER JOIN COMISSAO C ON C.CODCOMISS = B.CODCOMISS WHERE B.NUMLIC = A.NUMLIC)");
    QTest::newRow("membros da comissão") << QStringLiteral("SELECT CODCOMISS FROM COMISSAO A WHERE NOT EXISTS (SELECT 1 FROM MEMBROS B "
                                                           "WHERE B.CODCOMISS = A.CODCOMISS)");
    QTest::newRow("edital ou convites") << QStringLiteral("SELECT NUMLIC FROM CADLIC A WHERE NOT EXISTS (SELECT 1 FROM DOCUMENTOS_RTF B "
                                                          "WHERE B.NUMLIC = A.NUMLIC)");
    QTest::newRow("datas") << QStringLiteral("SELECT NUMLIC FROM CADLIC WHERE NUMPRO IS NULL OR LICIT IS NULL OR DATAE IS NULL OR DTENV IS NULL "
                                             "OR DTENC IS NULL OR COMP IS NULL OR DISCR IS NULL OR VALOR IS NULL "
                                             "OR DTENV < CAST(DATAE AS DATE) OR DTENC < DTENV");
    // COMP 3 or 4 goes with DTHOM being set, and COMP 3 alone with DTADJ being set. The dates must
    // run DTENC, then DTADJ, then DTHOM.
    QTest::newRow("situação") << QStringLiteral("SELECT NUMLIC FROM CADLIC WHERE (COMP IN (3, 4)) <> (DTHOM IS NOT NULL) OR (COMP = 3) <> (DTADJ IS NOT NULL) "
                                                "OR CAST(DTHOM AS DATE) < DTADJ OR DTADJ < DTENC");
    QTest::newRow("um vencedor por item homologado")
        << QStringLiteral("SELECT A.NUMLIC FROM CADORC A INNER JOIN CADLIC L ON L.NUMLIC = A.NUMLIC WHERE L.COMP = 3 AND "
                          "(SELECT COUNT(*) FROM CADPRO B WHERE B.NUMLIC = A.NUMLIC AND B.ITEM = A.ITEMLIC AND B.SUBEM = '1') <> 1");
    QTest::newRow("o mesmo vencedor em todos os itens")
        << QStringLiteral("SELECT NUMLIC FROM CADPRO WHERE SUBEM = '1' GROUP BY NUMLIC HAVING COUNT(DISTINCT CODIF) <> 1");
    // A winning proposal (SUBEM '1') may only appear under COMP 3, except where LICIT starts with
    // DISPENSA or INEX.
    QTest::newRow("vencedor só depois do julgamento")
        << QStringLiteral("SELECT A.NUMLIC FROM CADPRO A INNER JOIN CADLIC L ON L.NUMLIC = A.NUMLIC WHERE A.SUBEM = '1' AND L.COMP <> 3 "
                          "AND L.LICIT NOT STARTING WITH 'DISPENSA' AND L.LICIT NOT STARTING WITH 'INEX'");
    QTest::newRow("centro de custo cadastrado")
        << QStringLiteral("SELECT NUMLIC FROM CADLIC A WHERE A.CODCCUSTO IS NOT NULL AND NOT EXISTS (SELECT 1 FROM CENTROCUSTO B "
                          "WHERE B.CODCCUSTO = A.CODCCUSTO)");
    // Every proposal that names an ELEMENTO must point at an existing budget line through FICHA.
    QTest::newRow("dotação de cada item comprado")
        << QStringLiteral("SELECT NUMLIC FROM CADPRO WHERE ELEMENTO IS NOT NULL AND (FICHA IS NULL OR NOT EXISTS "
                          "(SELECT 1 FROM DESDIS D WHERE D.FICHA = CADPRO.FICHA))");
}

void TestDemo::procurementsInFull()
{
    QFETCH(QString, sql);
    QSqlQuery q = m_db->query(sql);
    // Collects every failing key so that one run reports them all.
    QStringList wrong;
    while (q.next())
        wrong << q.value(0).toString();
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QStringLiteral(", "))));
    // The Tempestivos of 15 January sends procurements still open and judged ones.
    QVERIFY(count(QStringLiteral("SELECT COUNT(*) FROM CADLIC WHERE DTENVIO_XRB = ? AND COMP IN (0, 1)"), {QDate(kYear, 1, 15)}) > 0);
    QVERIFY(count(QStringLiteral("SELECT COUNT(*) FROM CADLIC WHERE DTENVIO_XRB = ? AND COMP IN (3, 4)"), {QDate(kYear, 1, 15)}) > 0);
}

void TestDemo::boughtFromTheWinners()
{
    // %1 is filled with the column holding the procurement number. MAX only turns the winners into
    // one value; procurementsInFull already requires a single winning supplier per procurement.
    const QString winner = QStringLiteral("(SELECT MAX(W.CODIF) FROM CADPRO W WHERE W.NUMLIC = %1 AND W.SUBEM = '1')");
    // Commitments under a procurement: its winner, once it was homologated.
    QVERIFY(count(QStringLiteral("SELECT COUNT(*) FROM DESPES WHERE NUMLIC IS NOT NULL")) > 0);
    // A commitment under a procurement fails when the procurement is not COMP 3, when the supplier
    // is not the winner, when it is dated before homologation, or when its LICIT differs from the
    // procurement's.
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM DESPES A INNER JOIN CADLIC L ON L.NUMLIC = A.NUMLIC WHERE L.COMP <> 3 "
                                  "OR A.CODIF <> %1 OR A.DATAE < CAST(L.DTHOM AS DATE) OR A.LICIT <> L.LICIT")
                       .arg(winner.arg(QStringLiteral("A.NUMLIC")))),
             0);
    // Contracts from a procurement: with its winner, for what it bought, after it was homologated.
    QVERIFY(count(QStringLiteral("SELECT COUNT(*) FROM CONTRATOS WHERE NPROLI IS NOT NULL")) > 0);
    // LEFT JOIN, so a contract naming a procurement that does not exist is counted through
    // L.NUMLIC IS NULL instead of silently dropping out.
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM CONTRATOS A LEFT JOIN CADLIC L ON L.NUMLIC = A.NPROLI WHERE A.NPROLI IS NOT NULL "
                                  "AND (L.NUMLIC IS NULL OR A.CODIF <> %1 OR A.DTASSI < CAST(L.DTHOM AS DATE) OR A.OBJETO <> L.DISCR "
                                  "OR A.MODALI <> L.LICIT)")
                       .arg(winner.arg(QStringLiteral("A.NPROLI")))),
             0);
    // A commitment under a contract comes from the contract's procurement.
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM DESPES A INNER JOIN CONTRATOS B ON B.CODIGO = A.CONTRATO "
                                  "WHERE B.NPROLI IS DISTINCT FROM A.NUMLIC OR A.DATAE < B.DTASSI")),
             0);
    // The goods an auction sold name a judged auction.
    QVERIFY(count(QStringLiteral("SELECT COUNT(*) FROM PT_MOVBEM WHERE NUMLIC_MOV IS NOT NULL")) > 0);
    // Goods moved under a procurement must name one whose LICIT starts with 'LEIL' and whose COMP
    // is 3.
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM PT_MOVBEM A LEFT JOIN CADLIC L ON L.NUMLIC = A.NUMLIC_MOV "
                                  "WHERE A.NUMLIC_MOV IS NOT NULL AND (L.NUMLIC IS NULL OR L.LICIT NOT STARTING WITH 'LEIL' OR L.COMP <> 3)")),
             0);
}

void TestDemo::codesInTheCourtsLists_data()
{
    // Each row gives a code-list file, the field holding its codes, and a query returning the
    // codes the database uses.
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("sql");
    QTest::newRow("responsáveis") << QStringLiteral("TIPO_RESPONSAVEL.XML") << QStringLiteral("TRESP_CODIGO")
                                  << QStringLiteral("SELECT TIPO_RESP FROM XRBQJ_RESPATIV UNION SELECT TIPO FROM XRBQJ_REMRESP");
    QTest::newRow("dívida pública") << QStringLiteral("TIPO_DIVIDA_PUBLICA.XML") << QStringLiteral("TDVPB_CODIGO")
                                    << QStringLiteral("SELECT TIPO FROM XRBQJ_DIVIDAPUBLICA");
    QTest::newRow("baixas da dívida ativa") << QStringLiteral("MODALIDADE_BAIXA_DIVIDA_ATIVA.XML") << QStringLiteral("MBDA_CODIGO")
                                           << QStringLiteral("SELECT MODALIDADE FROM XRBQJ_BXDIVTRIB UNION SELECT MODALIDADE FROM XRBQJ_BXDIVNTRIB");
    QTest::newRow("bens declarados") << QStringLiteral("TIPO_BEM.XML") << QStringLiteral("BEM_CODIGO")
                                     << QStringLiteral("SELECT TIPO_BEM FROM XRBQJ_RESPBEM");
}

void TestDemo::codesInTheCourtsLists()
{
    QFETCH(QString, file);
    QFETCH(QString, field);
    QFETCH(QString, sql);
    // Loads the list for the demo year from the demo's own norva folder and gathers the codes in
    // the given field.
    const PacketTable list = loadNorvaTable(m_demo + QStringLiteral("/norva/"), QString::number(kYear), file);
    QSet<QString> codes;
    for (int r = 0; r < list.rowCount(); ++r)
        codes.insert(list.text(r, field));
    QSqlQuery q = m_db->query(sql);
    int used = 0;
    while (q.next()) {
        ++used;
        // Each code in use is trimmed and must appear in the list.
        QVERIFY2(codes.contains(q.value(0).toString().trimmed()), qPrintable(q.value(0).toString()));
    }
    // The query must return at least one code, or the check would pass over nothing.
    QVERIFY(used > 0);
}

void TestDemo::unitsAsTheUnitTableCodesThem()
{
    // The budget lines, the cost centres and the carried-over commitments
    // name units of the unit table; one carried-over commitment was mistyped
    // on purpose.
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM DESDIS A WHERE A.EXTRA = 'N' AND NOT EXISTS (SELECT 1 FROM TABUNIDADE B "
                                  "WHERE B.CODLO = A.CODLO AND B.ORGAO = A.ORGAO AND B.UNIDADE = A.UNIDADE)")),
             0);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM CENTROCUSTO A WHERE NOT EXISTS (SELECT 1 FROM TABUNIDADE B "
                                  "WHERE B.ORGAO = A.ORGAO AND B.UNIDADE = A.UNIDADE)")),
             0);
    // Counts carried-over commitments (BALCO starting '3211', dated before the year) whose
    // CODLO_ANT names no unit. Comparing with exactly 1 fails both when a new mistake appears and
    // when the deliberate one goes missing.
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM DESPES A INNER JOIN DESDIS D ON D.FICHA = A.FICHA WHERE D.BALCO STARTING WITH '3211' "
                                  "AND A.DATAE < ? AND NOT EXISTS (SELECT 1 FROM TABUNIDADE B WHERE B.CODLO = A.CODLO_ANT)"),
                   {QDate(kYear, 1, 1)}),
             1);
}

void TestDemo::taxIds()
{
    // The lengths are those of masked numbers, 14 for "529.982.247-25" and 18 for
    // "11.222.333/0001-81", so a bare unmasked number counts as invalid.
    auto valid = [](const QString &id) {
        return (id.size() == 14 && ValidaCPF(id)) || (id.size() == 18 && ValidaCNPJ(id));
    };
    // Suppliers: all pass but the ones registered wrong on purpose.
    QList<int> wrong;
    QSqlQuery q = m_db->query(QStringLiteral("SELECT CODIF, INSMF, CODTIP FROM DESFOR ORDER BY CODIF"));
    while (q.next()) {
        const QString id = q.value(1).toString().trimmed();
        if (!valid(id))
            wrong << q.value(0).toInt();
        else
            QCOMPARE(id.size() == 14, q.value(2).toString() == QLatin1String("02"));
    }
    QList<int> expected;
    // Rebuilds, in ascending code order like the query's ORDER BY, the supplier codes the demo
    // makes wrong for entity 1, so the two lists compare element by element.
    for (int code = 1; code <= demo::municipality::supplierCount(1); ++code)
        if (demo::municipality::deliberatelyWrong(code, 1))
            expected << code;
    QCOMPARE(wrong, expected);
    // Creditors of commitments and the entities and their officials all pass.
    QSqlQuery creditors = m_db->query(QStringLiteral("SELECT DISTINCT C.INSMF FROM DESPES A INNER JOIN DESFOR C ON C.CODIF = A.CODIF"));
    while (creditors.next())
        QVERIFY2(valid(creditors.value(0).toString().trimmed()), qPrintable(creditors.value(0).toString()));
    // All six columns, the entity's CGC and five officials' CPFs, must pass.
    QSqlQuery officials = m_db->query(QStringLiteral("SELECT CGC, CPF_AUTORID, CPF_CONT, CPF_TESOU, CPF_ORDENA, CPF_FINAN FROM TABEMPRESA"));
    while (officials.next())
        for (int i = 0; i < 6; ++i)
            QVERIFY2(valid(officials.value(i).toString().trimmed()), qPrintable(officials.value(i).toString()));
    // Services of natural persons are paid to CPFs.
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM DESPES A INNER JOIN DESFOR C ON C.CODIF = A.CODIF WHERE A.ELEMENTO = '36' "
                                  "AND CHAR_LENGTH(C.INSMF) <> 14")),
             0);
}

void TestDemo::commitmentsPaidWithinWhatWasSettled()
{
    // Liquidations stay within their commitment (net of annulments), and
    // payments within their liquidation (net of estornos). Annulments and
    // the returns of advances are no commitments.
    QCOMPARE(count(QStringLiteral(
                 "SELECT COUNT(*) FROM DESPES A WHERE A.TPEM NOT IN ('AN', 'DA') AND "
                 "(SELECT COALESCE(SUM(L.VADEM), 0) FROM VIEWLIQ L WHERE L.PKEMP = A.PKEMP) > "
                 "A.VADEM + (SELECT COALESCE(SUM(N.VADEM), 0) FROM DESPES N WHERE N.PKEMPA = A.PKEMP AND N.TPEM = 'AN')")),
             0);
    // Payments are reached through DESSUB's NUMLIQ and may not exceed the liquidation's VADEM plus
    // that of the VIEWLIQ rows pointing back to it through NUMSUBA. Only liquidations with
    // positive VADEM are checked.
    QCOMPARE(count(QStringLiteral(
                 "SELECT COUNT(*) FROM VIEWLIQ L WHERE L.VADEM > 0 AND "
                 "(SELECT COALESCE(SUM(R.VALOR), 0) FROM RATEIO_PAGAMENTO R INNER JOIN DESSUB S ON S.PKEMP = R.PKEMP AND S.NUMSUB = R.NUMSUB "
                 "WHERE S.PKEMP = L.PKEMP AND S.NUMLIQ = L.NUMSUB) > "
                 "L.VADEM + (SELECT COALESCE(SUM(E.VADEM), 0) FROM VIEWLIQ E WHERE E.PKEMP = L.PKEMP AND E.NUMSUBA = L.NUMSUB)")),
             0);
    // Nothing is paid before it is settled, nor settled before it is committed.
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM VIEWLIQ L INNER JOIN DESPES A ON A.PKEMP = L.PKEMP WHERE L.DATAE < A.DATAE")), 0);
    // A payment's DTLAN may not come before the date of the liquidation it pays.
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM RATEIO_PAGAMENTO R INNER JOIN DESSUB S ON S.PKEMP = R.PKEMP AND S.NUMSUB = R.NUMSUB "
                                  "INNER JOIN VIEWLIQ L ON L.PKEMP = S.PKEMP AND L.NUMSUB = S.NUMLIQ WHERE R.DTLAN < L.DATAE")),
             0);
    // Annulments annul an earlier commitment of the same line.
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM DESPES A LEFT JOIN DESPES B ON B.PKEMP = A.PKEMPA WHERE A.TPEM = 'AN' "
                                  "AND (B.PKEMP IS NULL OR B.FICHA <> A.FICHA OR B.DATAE > A.DATAE)")),
             0);
    // The year's commitments (advances and their returns among them) are
    // numbered in date order; movements of the commitments carried over
    // belong to earlier years.
    QDate last;
    // Only rows dated in the year and on lines with EXTRA = 'N' are taken, and they are walked in
    // NEMPG order.
    QSqlQuery q = m_db->query(QStringLiteral("SELECT A.NEMPG, A.DATAE, A.TPEM FROM DESPES A INNER JOIN DESDIS B ON B.FICHA = A.FICHA "
                                             "WHERE A.DATAE >= ? AND B.EXTRA = 'N' ORDER BY A.NEMPG"),
                              {QDate(kYear, 1, 1)});
    QSet<QString> kinds;
    while (q.next()) {
        QVERIFY2(!last.isValid() || q.value(1).toDate() >= last, qPrintable(q.value(0).toString()));
        last = q.value(1).toDate();
        kinds.insert(q.value(2).toString().trimmed());
    }
    // All six kinds must occur, and no other, so the demo exercises every kind of movement.
    QCOMPARE(kinds, (QSet<QString>{QStringLiteral("OR"), QStringLiteral("GL"), QStringLiteral("ES"), QStringLiteral("AN"), QStringLiteral("AD"),
                                   QStringLiteral("DA")}));
}

void TestDemo::keysGoOnAfterTheDemo()
{
    // A commitment entered later gets the next key from the database.
    const qint64 highest = count(QStringLiteral("SELECT MAX(PKEMP) FROM DESPES"));
    // The insert runs inside a transaction that is rolled back, so the demo's data stays as it was
    // for the later slots.
    m_db->beginTransaction();
    m_db->execute(QStringLiteral("INSERT INTO DESPES (FICHA, DATAE, TPEM, VADEM) VALUES (1, ?, 'OR', 10)"), {QDate(kYear, 12, 30)});
    const qint64 key = count(QStringLiteral("SELECT MAX(PKEMP) FROM DESPES"));
    m_db->rollback();
    // The new key must come straight after the largest one the demo left: a highest PKEMP of 500
    // must give 501.
    QCOMPARE(key, highest + 1);
}

void TestDemo::everyLayoutWritesRows()
{
    // The embedded engine lets one process at a time open the file.
    m_db->disconnect();
    // For each file, the largest row count seen across the four deliveries.
    QHash<QString, int> rows;
    // The four delivery kinds. Their folders (saida-carga-inicial, saida-orcamento, saida-mensal,
    // saida-tempestivos) are read by later slots.
    for (const QStringList &kind : {QStringList{QStringLiteral("--carga-inicial")}, QStringList{QStringLiteral("--orcamento")},
                                    QStringList{QStringLiteral("--mensal"), QStringLiteral("01"), QStringLiteral("--seq-conciliacao"), QStringLiteral("1")},
                                    QStringList{QStringLiteral("--tempestivos"), QStringLiteral("15/01/2024")}}) {
        const QHash<QString, int> got = deliver(kind);
        QVERIFY(!got.isEmpty());
        for (auto it = got.cbegin(); it != got.cend(); ++it)
            rows[it.key()] = qMax(rows.value(it.key()), it.value());
    }
    // Reopened so that the slots after this one find m_db connected.
    m_db->connect(DbTarget{QString(), databaseOf(m_demo)});
    // A layout no delivery calls counts as one without rows.
    QStringList empty;
    for (const QString &layout : generator::registeredLayouts()) {
        const QString file = generator::findLayout(layout)->fileName();
        // A layout that got no rows in any delivery is reported unless it is in kAlwaysEmpty.
        if (rows.value(file) == 0 && !kAlwaysEmpty.contains(layout))
            empty << layout;
    }
    QVERIFY2(empty.isEmpty(), qPrintable(QStringLiteral("Sem registros: ") + empty.join(QStringLiteral(", "))));
}

// Each delivery checked with the other three as the sends before it: what
// is still missing was never sent (a law the law table lacks, the rows the
// demo has wrong on purpose; a procurement whose send date is not the
// Tempestivos date of these deliveries).
void TestDemo::earlierDeliveriesMissOnlyWhatWasNeverSent()
{
    // The delivery folders inside the four outputs that everyLayoutWritesRows produced.
    const QStringList folders{m_root.filePath(QStringLiteral("saida-carga-inicial/CARGA_INICIAL")),
                              m_root.filePath(QStringLiteral("saida-orcamento/ORCAMENTO")),
                              m_root.filePath(QStringLiteral("saida-mensal/MENSAL")),
                              m_root.filePath(QStringLiteral("saida-tempestivos/TEMPESTIVO"))};
    static const QRegularExpression law(QStringLiteral("^LEI_Numero (\\d{5})"));
    static const QRegularExpression procurement(QStringLiteral("^PLIC_Numero (\\d{11})/(\\d{4})$"));
    int laws = 0, procurements = 0;
    for (const QString &folder : folders) {
        QVERIFY2(QDir(folder).exists(), qPrintable(folder));
        // Each delivery must see the other three as its earlier deliveries.
        const QStringList earlier = generator::earlierDeliveries(m_root.path(), folder);
        QCOMPARE(earlier.size(), 3);
        const generator::CrossCheck check = generator::crossCheckDelivery(folder, earlier, true);
        // A finding of any rule other than "lei" or "licitacao" fails the test, and no notices may
        // appear.
        QCOMPARE(check.notices(), 0);
        for (const generator::Finding &f : check.findings) {
            const QString where = folder + QStringLiteral(": ") + f.fileName + QStringLiteral(" ") + f.message;
            if (f.rule == QStringLiteral("lei")) {
                const auto m = law.match(f.value);
                QVERIFY2(m.hasMatch(), qPrintable(where));
                // A missing law must be one whose number is absent from XRBQJ_LEI.
                QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM XRBQJ_LEI WHERE LEI_NUMERO = ?"), {m.captured(1).toInt()}), 0);
                ++laws;
            } else if (f.rule == QStringLiteral("licitacao")) {
                const auto m = procurement.match(f.value);
                QVERIFY2(m.hasMatch(), qPrintable(where));
                // The number's first four characters, read as an integer, and the year of DATAE
                // identify the procurement. It must not be one sent on 15 January, the Tempestivos
                // date of these deliveries.
                QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM CADLIC WHERE CAST(SUBSTRING(NUMLIC FROM 1 FOR 4) AS INTEGER) = ? "
                                              "AND EXTRACT(YEAR FROM DATAE) = ? AND DTENVIO_XRB = ?"),
                               {m.captured(1).toInt(), m.captured(2).toInt(), QDate(kYear, 1, 15)}),
                         0);
                ++procurements;
            } else {
                QFAIL(qPrintable(where));
            }
        }
    }
    // The demo has both.
    QVERIFY(laws > 0);
    // Both kinds of finding have to occur, or one branch of the loop would never be exercised.
    QVERIFY(procurements > 0);
}

// An aliquot typed into the pension form ("06 - Previdência" > "Contribuição",
// through the session the window uses) is the one difference between the
// Mensal before and after.
void TestDemo::comparedAfterATypedEdit()
{
    // Opens the pension contribution form and positions it on the row whose TIPOCONTRIBUICAO is
    // "2-Servidor" in the first entity.
    auto session = ui::openSession(*m_db, ui::frmPrevContribuicaoDef());
    const int row = session->table().find(QStringLiteral("TIPOCONTRIBUICAO"), QStringLiteral("2-Servidor"));
    QVERIFY(row >= 0);
    session->table().setCurrentRow(row);
    QCOMPARE(session->value(QStringLiteral("EMPRESA")).toInt(), 1);
    const double before = session->value(QStringLiteral("ALIQUOTA")).toDouble();
    // The session is put into editing before the value is set, and confirm() saves the change.
    session->alter();
    session->setValue(QStringLiteral("ALIQUOTA"), before + 1.25);
    session->confirm();
    // Ends the session and closes m_db before the command-line program opens the file.
    session.reset();
    m_db->disconnect();

    const QString out = m_root.filePath(QStringLiteral("depois"));
    QDir().mkpath(out);
    QProcess cli;
    // --guardar-envio asks for a dated copy of this delivery under ENVIOS, which the "Cópia desta
    // entrega em " line confirms.
    cli.start(QStringLiteral(XRBQJ_CLI_PROGRAM), {QStringLiteral("gerar"), QStringLiteral("--pasta-programa"), m_demo, QStringLiteral("--saida"), out,
                                                   QStringLiteral("--mensal"), QStringLiteral("01"), QStringLiteral("--seq-conciliacao"),
                                                   QStringLiteral("1"), QStringLiteral("--guardar-envio")});
    QVERIFY(cli.waitForFinished(600000));
    const QString generated = QString::fromUtf8(cli.readAllStandardOutput());
    QVERIFY2(cli.exitCode() == 0 || cli.exitCode() == 1, qPrintable(generated));
    QVERIFY(generated.contains(QStringLiteral("Cópia desta entrega em ")));

    QProcess compare;
    compare.start(QStringLiteral(XRBQJ_CLI_PROGRAM),
                  {QStringLiteral("comparar"), m_root.filePath(QStringLiteral("saida-mensal/MENSAL")), out + QStringLiteral("/MENSAL")});
    QVERIFY(compare.waitForFinished(120000));
    const QString report = QString::fromUtf8(compare.readAllStandardOutput());
    // comparar exits with 1 when the deliveries differ, and with 0 when they are the same, as
    // checked against the copy below.
    QCOMPARE(compare.exitCode(), 1);
    const auto money = [](double v) { return QString::number(v, 'f', 2); };
    QStringList lines = report.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // After the heading, exactly four lines are expected: the file, the changed row, the aliquot
    // line, and the summary.
    lines.removeFirst(); // the heading with the folders
    QCOMPARE(lines.size(), 4);
    QCOMPARE(lines.mid(0, 3), (QStringList{QStringLiteral("PREVIDENCIA_CONTRIBUICAO.XML: 1 alterado"),
                                           QStringLiteral("  alterado  PC_TipoContribuicao 2 (registro 2 → 2)"),
                                           QStringLiteral("      PC_Aliquota: %1 → %2").arg(money(before), money(before + 1.25))}));
    QVERIFY2(lines.last().startsWith(QStringLiteral("Resumo: 1 arquivo com diferenças de "))
                 && lines.last().endsWith(QStringLiteral("; 0 registros incluídos, 0 excluídos, 1 alterado.")),
             qPrintable(lines.last()));

    // The dated copy is that delivery, and a delivery checked against it
    // takes none of its own month.
    const QStringList copies = QDir(out + QStringLiteral("/ENVIOS")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    // Exactly one dated copy must have been made.
    QCOMPARE(copies.size(), 1);
    const QString copy = out + QStringLiteral("/ENVIOS/") + copies.first() + QStringLiteral("/MENSAL");
    QProcess same;
    same.start(QStringLiteral(XRBQJ_CLI_PROGRAM), {QStringLiteral("comparar"), copy, out + QStringLiteral("/MENSAL")});
    QVERIFY(same.waitForFinished(120000));
    QCOMPARE(same.exitCode(), 0);
    // The copy belongs to this delivery's own month, so earlierDeliveries must not return it.
    QVERIFY(generator::earlierDeliveries(out, out + QStringLiteral("/MENSAL")).isEmpty());
    // Reopened so that the slots after this one find m_db connected.
    m_db->connect(DbTarget{QString(), databaseOf(m_demo)});
}

void TestDemo::sameDemoEveryTime()
{
    const QString again = m_root.filePath(QStringLiteral("de-novo"));
    const QString error = makeDemo(again);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    Database other(QStringLiteral("tst_demo_again"));
    other.connect(DbTarget{QString(), databaseOf(again)});
    // A second demo built in another folder must give the same six fingerprints as the first.
    QCOMPARE(fingerprints(other), fingerprints(*m_db));
}

// The demo keeps its NORVA folder relative to the program folder: a copy of
// the program folder reads the code lists inside the copy, not the original's.
void TestDemo::copiedDemoUsesItsOwnNorva()
{
    QFile settings(m_demo + QStringLiteral("/PARAM_XRBQJ.XML"));
    QVERIFY(settings.open(QIODevice::ReadOnly));
    // LOCAL_NORVA must hold the relative "norva" plus the platform separator, not an absolute
    // path.
    QVERIFY2(settings.readAll().contains(QByteArray("LOCAL_NORVA=\"norva") + QDir::separator().toLatin1() + '"'), "not relative");
    const QString copy = m_root.filePath(QStringLiteral("copia"));
    QVERIFY(QDir().mkpath(copy));
    for (const QString &f : {QStringLiteral("Dwax.ini"), QStringLiteral("PARAM_XRBQJ.XML")})
        QVERIFY(QFile::copy(m_demo + u'/' + f, copy + u'/' + f));
    QProcess cp;
    cp.start(QStringLiteral("cp"), {QStringLiteral("-r"), m_demo + QStringLiteral("/norva"), copy + QStringLiteral("/norva")});
    QVERIFY(cp.waitForFinished() && cp.exitCode() == 0);
    // the original lists out of the way while the copy runs
    QVERIFY(QDir().rename(m_demo + QStringLiteral("/norva"), m_demo + QStringLiteral("/norva-fora")));
    // The scope guard renames the lists back even if a failed QVERIFY returns early, so the later
    // slots still find them.
    const auto restore = qScopeGuard([this] { QDir().rename(m_demo + QStringLiteral("/norva-fora"), m_demo + QStringLiteral("/norva")); });
    // Closes m_db so that the command-line program can open the demo database.
    m_db->disconnect();
    const QString out = m_root.filePath(QStringLiteral("saida-copia"));
    QDir().mkpath(out);
    QProcess cli;
    cli.start(QStringLiteral(XRBQJ_CLI_PROGRAM), {QStringLiteral("gerar"), QStringLiteral("--pasta-programa"), copy, QStringLiteral("--saida"), out,
                                                  QStringLiteral("--tempestivos"), QStringLiteral("15/01/2024")});
    QVERIFY(cli.waitForFinished(600000));
    const QString err = QString::fromUtf8(cli.readAllStandardError());
    // Reconnects before the exit code is checked, so a failure here does not leave m_db closed for
    // the later slots.
    m_db->connect(DbTarget{QString(), databaseOf(m_demo)});
    QVERIFY2(cli.exitCode() == 0 || cli.exitCode() == 1, qPrintable(err));
    // At least one XML file in TEMPESTIVO shows the copy found its code lists and wrote a
    // delivery.
    QVERIFY(!QDir(out + QStringLiteral("/TEMPESTIVO")).entryList({QStringLiteral("*.XML")}, QDir::Files).isEmpty());
}

QTEST_GUILESS_MAIN(TestDemo)
#include "tst_demo.moc"
