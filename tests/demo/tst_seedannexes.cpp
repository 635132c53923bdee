// The demo municipality's figures for the annexes: the monthly balances agree
// with the journal they come from, and January's Anexo II and cash-balance
// term print them from the command line.

#include "../reports/pdftext.h"
#include "core/database.h"
#include "core/errors.h"
#include "reports/reportformat.h"

#include <QDir>
#include <QProcess>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

using namespace xrbqj;

namespace {
// The exercise year, used by the demo generator, by every date filter and in the database path, so
// with 2024 the file opened is dados/ARQ2024/DWAX2024.FDB under the demo folder.
const int kYear = 2024;
} // namespace

// One demo tree is generated and one connection opened in initTestCase, and the slots share them.
// QtTest runs slots in the order they are declared, and januaryPrints disconnects, so it has to
// stay last.
class TestSeedAnnexes : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void balancesAgreeWithTheJournal_data();
    void balancesAgreeWithTheJournal();
    void everyTableHasHandEnteredRows();
    void januaryPrints();

private:
    // Holds the generated demo tree and the printed PDFs, and is removed together with the test
    // object.
    QTemporaryDir m_root;
    QString m_demo;
    // The shared connection, owned here. It is closed early in januaryPrints and released in
    // cleanupTestCase.
    std::unique_ptr<Database> m_db;
};

void TestSeedAnnexes::initTestCase()
{
    // Without a usable temporary folder there is nowhere to generate into, so the run stops here.
    QVERIFY(m_root.isValid());
    m_demo = m_root.filePath(QStringLiteral("demo"));
    QProcess demo;
    demo.start(QStringLiteral(XRBQJ_DEMO_PROGRAM), {QStringLiteral("--destino"), m_demo, QStringLiteral("--ano"), QString::number(kYear)});
    // Five minutes for the generator. The wait also returns false when the program fails to start,
    // and that fails the test.
    QVERIFY(demo.waitForFinished(300000));
    // The generator's stderr becomes the failure message.
    QVERIFY2(demo.exitCode() == 0, demo.readAllStandardError().constData());
    m_db = std::make_unique<Database>(QStringLiteral("demo"));
    m_db->connect(DbTarget{QString(), m_demo + QStringLiteral("/dados/ARQ%1/DWAX%1.FDB").arg(kYear)});
}

void TestSeedAnnexes::cleanupTestCase()
{
    m_db.reset();
}

void TestSeedAnnexes::balancesAgreeWithTheJournal_data()
{
    QTest::addColumn<QString>("sql");
    // Credit-nature accounts flip the sign. For a 'C' account with debit 100 and credit 300, the
    // final balance is initial + (-1)(100 - 300) = initial + 200. An account with no CONPLA row
    // gets NULL from MAX and falls to ELSE 1.
    const QString sign = QStringLiteral("(CASE WHEN (SELECT MAX(P.D_C) FROM CONPLA P WHERE P.BALCO = A.BALCO) = 'C' THEN -1 ELSE 1 END)");
    // Rows that break the rule; none may come back.
    QTest::newRow("every account and unit has months 0 to 12")
        << "SELECT BALCO, UG, TIPO_FINAL FROM CONPLA_MES GROUP BY BALCO, UG, TIPO_FINAL HAVING COUNT(DISTINCT MES) <> 13 OR MIN(MES) <> 0 OR MAX(MES) <> 12";
    // Each month is joined to the previous month of the same account, unit and type. Month 0 has
    // no predecessor and is never checked.
    QTest::newRow("a month starts where the last one closed")
        << "SELECT A.BALCO FROM CONPLA_MES A INNER JOIN CONPLA_MES B ON B.BALCO = A.BALCO AND B.UG = A.UG "
           "AND B.TIPO_FINAL = A.TIPO_FINAL AND B.MES = A.MES - 1 WHERE A.SALDO_INICIAL <> B.SALDO_FINAL";
    QTest::newRow("the month's movement moves the balance on the nature's side")
        << "SELECT A.BALCO FROM CONPLA_MES A WHERE A.SALDO_FINAL <> A.SALDO_INICIAL + " + sign + " * (A.DEBIT - A.CREDI)";
    // Only unit rows with codes longer than three characters are compared. The monthly sums
    // include month 0. If the journal has no rows for the account, its SUM is NULL, the comparison
    // is unknown and the row is not reported.
    QTest::newRow("the year's movement of each unit is the journal's")
        << QStringLiteral("SELECT A.BALCO, A.UG FROM CONPLA_MES A WHERE A.TIPO_FINAL = 'UG' AND CHAR_LENGTH(A.BALCO) > 3 "
                          "GROUP BY A.BALCO, A.UG HAVING SUM(A.DEBIT) <> (SELECT SUM(J.DEBIT) FROM CONDIA_XRB J WHERE J.BALCO = A.BALCO "
                          "AND J.UG = A.UG AND EXTRACT(YEAR FROM J.DATAE) = %1) OR SUM(A.CREDI) <> (SELECT SUM(J.CREDI) FROM CONDIA_XRB J "
                          "WHERE J.BALCO = A.BALCO AND J.UG = A.UG AND EXTRACT(YEAR FROM J.DATAE) = %1)")
               .arg(kYear);
    // COALESCE turns a January with no journal rows into 0, so a nonzero monthly debit is still
    // caught. Journal entries with IE 0, 1 or 2 are left out, and only the debit is compared.
    QTest::newRow("January's movement is the journal's of January, without the opening")
        << QStringLiteral("SELECT A.BALCO, A.UG FROM CONPLA_MES A WHERE A.TIPO_FINAL = 'UG' AND A.MES = 1 AND CHAR_LENGTH(A.BALCO) > 3 "
                          "AND A.DEBIT <> (SELECT COALESCE(SUM(J.DEBIT), 0) FROM CONDIA_XRB J WHERE J.BALCO = A.BALCO AND J.UG = A.UG "
                          "AND J.DATAE BETWEEN '%1-01-01' AND '%1-01-31' AND J.IE NOT IN (0, 1, 2))")
               .arg(kYear);
    // The consolidated row (UG 0, type 'CO') must match the debit, credit and final balance summed
    // over the 'UG' rows of the same account and month.
    QTest::newRow("consolidated is the sum of the units")
        << "SELECT C.BALCO, C.MES FROM CONPLA_MES C INNER JOIN (SELECT BALCO, MES, SUM(DEBIT) AS D, SUM(CREDI) AS K, "
           "SUM(SALDO_FINAL) AS S FROM CONPLA_MES WHERE TIPO_FINAL = 'UG' GROUP BY BALCO, MES) U ON U.BALCO = C.BALCO AND U.MES = C.MES "
           "WHERE C.UG = 0 AND C.TIPO_FINAL = 'CO' AND (C.DEBIT <> U.D OR C.CREDI <> U.K OR C.SALDO_FINAL <> U.S)";
    // A one-character group code must carry the debit of all longer-than-three-character accounts
    // that start with it, in the same month, unit and type. Only the debit is checked.
    QTest::newRow("a group sums its accounts")
        << "SELECT G.BALCO, G.MES, G.UG FROM CONPLA_MES G WHERE CHAR_LENGTH(G.BALCO) = 1 AND G.DEBIT <> (SELECT SUM(A.DEBIT) "
           "FROM CONPLA_MES A WHERE A.BALCO STARTING WITH G.BALCO AND CHAR_LENGTH(A.BALCO) > 3 AND A.MES = G.MES AND A.UG = G.UG "
           "AND A.TIPO_FINAL = G.TIPO_FINAL)";
    QTest::newRow("every account has a title and a nature")
        << "SELECT DISTINCT A.BALCO FROM CONPLA_MES A WHERE NOT EXISTS (SELECT 1 FROM CONPLA P WHERE P.BALCO = A.BALCO "
           "AND P.TITCO > '' AND P.D_C IN ('D', 'C'))";
}

void TestSeedAnnexes::balancesAgreeWithTheJournal()
{
    QFETCH(QString, sql);
    // Guards against an empty table, where every query would return nothing and pass.
    QVERIFY(m_db->scalar(QStringLiteral("SELECT COUNT(*) FROM CONPLA_MES WHERE MES = 1 AND TIPO_FINAL = 'CO'")).toInt() > 0);
    QStringList broken;
    try {
        QSqlQuery q = m_db->query(sql);
        // Stops after five offenders to keep the message short. Only the first column of each row
        // is reported.
        while (q.next() && broken.size() < 5)
            broken << q.value(0).toString();
    } catch (const Error &e) {
        // Database errors surface as a test failure carrying their message instead of escaping the
        // slot.
        QFAIL(qPrintable(e.message()));
    }
    QVERIFY2(broken.isEmpty(), qPrintable(broken.join(QStringLiteral(", "))));
}

void TestSeedAnnexes::everyTableHasHandEnteredRows()
{
    // Each of the twelve annex tables needs at least one row, and the failing table's name is the
    // message.
    for (const char *t : {"VII", "VIII", "XXIII", "XXIV", "XXV", "XXIX", "XXX", "XXXII", "XXXIII", "XXXIV", "XLI", "XLII"}) {
        const QString table = QStringLiteral("XRBQJ_ANX_") + QLatin1String(t);
        QVERIFY2(m_db->scalar(QStringLiteral("SELECT COUNT(*) FROM ") + table).toInt() > 0, qPrintable(table));
    }
    // the monthly rows carry the two-digit month and the exercise year
    QCOMPARE(m_db->scalar(QStringLiteral("SELECT COUNT(*) FROM XRBQJ_ANX_VII WHERE MES = '01' AND ANO = ?"), {QString::number(kYear)}).toInt(), 1);
}

// The command line prints January's Anexo II with the journal's figures and
// the cash-balance term with the cash book's.
void TestSeedAnnexes::januaryPrints()
{
    // The expected texts are read from the database while it is still connected, then looked for
    // in the printed PDFs.
    QString account, debit, caixa, cnpj;
    {
        // one municipality: the client row and the prefeitura's entity row
        // carry one CNPJ, and no two entities share one
        QSqlQuery client = m_db->query(QStringLiteral("SELECT C.CGC, T.CGC FROM CADCLI C INNER JOIN TABEMPRESA T ON T.EMPRESA = C.EMPRESA"));
        // The client row must join to an entity row, or there is no CNPJ to expect.
        QVERIFY(client.next());
        cnpj = client.value(1).toString().trimmed();
        QCOMPARE(client.value(0).toString().trimmed(), cnpj);
        QCOMPARE(m_db->scalar(QStringLiteral("SELECT COUNT(DISTINCT CGC) FROM TABEMPRESA")),
                 m_db->scalar(QStringLiteral("SELECT COUNT(*) FROM TABEMPRESA")));
        // the liability account moved most in January, by the journal
        QSqlQuery top = m_db->query(QStringLiteral("SELECT FIRST 1 BALCO, SUM(DEBIT) FROM CONDIA_XRB WHERE BALCO STARTING WITH '2' "
                                                   "AND DATAE BETWEEN ? AND ? AND IE NOT IN (0, 1, 2) GROUP BY BALCO ORDER BY 2 DESC"),
                                    {QDate(kYear, 1, 1), QDate(kYear, 1, 31)});
        // ORDER BY 2 DESC with FIRST 1 picks the code starting with '2' with the largest January
        // debit. It uses the same IE exclusion as the balance checks.
        QVERIFY(top.next());
        account = top.value(0).toString().trimmed();
        // Formatted with the '#,##0.00' mask so that it can be matched as text in the PDF.
        debit = formatNumber(top.value(1).toString().toDouble(), QStringLiteral("#,##0.00"));
        // The cash figure is credit minus debit in ORDCAI through January 31, limited to cash-book
        // accounts whose DESCON code starts with 3111.
        QSqlQuery cash = m_db->query(QStringLiteral("SELECT SUM(O.CREDI - O.DEBIT) FROM ORDCAI O INNER JOIN DESCON D ON D.CONTA = O.CONTA "
                                                    "WHERE D.BALCO STARTING WITH '3111' AND O.DTLAN <= ?"),
                                     {QDate(kYear, 1, 31)});
        QVERIFY(cash.next());
        caixa = formatNumber(cash.value(0).toString().toDouble(), QStringLiteral("R$,0.00"));
    }
    m_db->disconnect(); // the command line opens the file itself

    // Runs the command line for one annex with month 01. On success it returns the PDF's pages
    // joined and squeezed; on failure it returns stderr, so a failed check shows the error.
    const auto print = [&](const QString &annex, const QString &file, const QStringList &more = {}) {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // Points the command line at the generated demo tree instead of an installed one.
        env.insert(QStringLiteral("XRBQJ_PROGRAM_DIR"), m_demo);
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(XRBQJ_CLI_PROGRAM), QStringList{QStringLiteral("anexo"), annex, QStringLiteral("--mes"), QStringLiteral("01"),
                                                               QStringLiteral("--pdf"), file} + more);
        // Two minutes per print. A hang aborts the whole run rather than failing one check.
        if (!p.waitForFinished(120000))
            qFatal("xrbqj-cli did not finish");
        return p.exitCode() == 0 ? squeezed(pdfPages(file).join(u' ')) : QString::fromUtf8(p.readAllStandardError());
    };
    // Anexo II must show the municipality, the month/year heading, and the top account with its
    // January debit.
    const QString anexo = print(QStringLiteral("II"), m_root.filePath(QStringLiteral("Anexo_II_01.pdf")));
    for (const QString &s : {QStringLiteral("ANEXO II"), QStringLiteral("PREFEITURA MUNICIPAL DE SANTA CRUZ DO AREAL"),
                             QStringLiteral("Mês/Ano: 01/%1").arg(kYear), account + QStringLiteral(" - "), debit})
        QVERIFY2(anexo.contains(s), qPrintable(s + QStringLiteral(" not in:\n") + anexo));
    // The term must show the cash figure read above and the client CNPJ.
    const QString termo = print(QStringLiteral("termo"), m_root.filePath(QStringLiteral("Termo_01.pdf")));
    for (const QString &s : {QStringLiteral("TERMO DE VERIFICAÇÃO DE SALDO"), QStringLiteral("mês de JANEIRO de %1").arg(kYear),
                             QStringLiteral("em Caixa o saldo de ") + caixa + QStringLiteral(" ("), QStringLiteral("SANTA CRUZ DO AREAL, "),
                             QStringLiteral("SECRETÁRIO DE FINANÇAS"), QStringLiteral("CNPJ: ") + cnpj})
        QVERIFY2(termo.contains(s), qPrintable(s + QStringLiteral(" not in:\n") + termo));
    // the prefeitura's own term prints the CNPJ Configurações > Entidade shows
    const QString own = print(QStringLiteral("termo"), m_root.filePath(QStringLiteral("Termo_01_1.pdf")),
                              {QStringLiteral("--entidade"), QStringLiteral("1")});
    // Passing --entidade 1 prints the entity's own term, which must carry the same CNPJ.
    QVERIFY2(own.contains(QStringLiteral("CNPJ: ") + cnpj), qPrintable(own));
}

QTEST_MAIN(TestSeedAnnexes)
#include "tst_seedannexes.moc"
