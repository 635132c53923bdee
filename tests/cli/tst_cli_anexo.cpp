// xrbqj-cli anexo: its exit statuses and messages, and the PDFs it writes,
// over a program folder whose Dwax.ini names a small fixture database.

#include "../reports/pdftext.h"
#include "annexes/engine/annexlist.h"
#include "annexes/engine/annexregistry.h"
#include "../annexes/engine/annexfixture.h"
#include "testdb.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

using namespace xrbqj;

namespace {

// Outcome of one run: exit code (-1 until set), and stdout and stderr decoded as UTF-8.
struct Result
{
    int status = -1;
    QString out;
    QString err;
};

} // namespace

// Runs xrbqj-cli anexo as a separate process against program folders made under one temporary
// root, each holding its own copy of a fixture database built once.
class TestCliAnexo : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void refusesBadInput_data();
    void refusesBadInput();
    void printsOneAnnex_data();
    void printsOneAnnex();
    void printsAllAnnexes();
    void queryFailure();

private:
    Result run(const QStringList &args, const QString &programFolder = {}) const;
    QString programFolder(const QString &name, bool withBalances = true) const;
    // m_root holds every program folder and PDF; m_folder is the default folder used by run;
    // m_database is the fixture file's bytes, written into each new folder.
    QTemporaryDir m_root;
    QString m_folder;
    QByteArray m_database;
};

// Points XRBQJ_PROGRAM_DIR at the given folder, or at m_folder when none is given, runs the anexo
// subcommand and waits up to 120 s; a timeout ends the whole test program through qFatal.
Result TestCliAnexo::run(const QStringList &args, const QString &programFolder) const
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XRBQJ_PROGRAM_DIR"), programFolder.isEmpty() ? m_folder : programFolder);
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(XRBQJ_CLI_PROGRAM), QStringList{QStringLiteral("anexo")} + args);
    if (!p.waitForFinished(120000))
        qFatal("xrbqj-cli did not finish");
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
}

// A program folder with Dwax.ini and its own copy of the fixture database.
QString TestCliAnexo::programFolder(const QString &name, bool withBalances) const
{
    // The dados/ARQ2012/DWAX2012.FDB layout matches Ano=2012 and Caminho_Base_Dados in the
    // Dwax.ini written below, so the CLI finds the copy from the ini alone.
    const QString folder = m_root.filePath(name);
    QDir().mkpath(folder + QStringLiteral("/dados/ARQ2012"));
    const QString db = folder + QStringLiteral("/dados/ARQ2012/DWAX2012.FDB");
    QFile f(db);
    if (!f.open(QIODevice::WriteOnly) || f.write(m_database) != m_database.size())
        qFatal("cannot copy the database");
    f.close();
    QFile ini(folder + QStringLiteral("/Dwax.ini"));
    if (!ini.open(QIODevice::WriteOnly))
        qFatal("cannot write Dwax.ini");
    ini.write(QStringLiteral("[DWAX]\nAno=2012\nCaminho_Base_Dados=%1/dados/\nServidor=\n").arg(folder).toUtf8());
    // The table is dropped only in this folder's copy, through its own connection name, so
    // m_folder and the other folders keep CONPLA_MES.
    if (!withBalances) {
        Database d(QStringLiteral("sem-saldos"));
        d.connect(DbTarget{QString(), db});
        d.query(QStringLiteral("DROP TABLE CONPLA_MES"));
    }
    return folder;
}

// The fixture script runs once; the database is closed before its file is read so the bytes are
// complete, and every program folder is then written from those bytes.
void TestCliAnexo::initTestCase()
{
    QVERIFY(m_root.isValid());
    auto t = test::TestDatabase::create();
    t->execScript(QString::fromUtf8(test::kAnnexFixture));
    t->close();
    QFile f(t->path());
    QVERIFY(f.open(QIODevice::ReadOnly));
    m_database = f.readAll();
    m_folder = programFolder(QStringLiteral("municipio"));
}

// Each row gives the arguments and a fragment of the expected stderr; "@pdf" is replaced in the
// test by a real path so the test can check that no file appeared there.
void TestCliAnexo::refusesBadInput_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("message");
    const QString pdf = QStringLiteral("@pdf");
    QTest::newRow("no annex") << QStringList{"--mes", "01", "--pdf", pdf}
                              << "Informe o anexo (por exemplo: xrbqj-cli anexo II --mes 01 --pdf anexo.pdf) ou --todos.";
    QTest::newRow("annex and --todos") << QStringList{"II", "--todos", "--mes", "01"} << "Use --todos ou o número de um anexo, não os dois.";
    QTest::newRow("unknown annex") << QStringList{"XI", "--mes", "01", "--pdf", pdf} << "Anexo desconhecido: XI (veja xrbqj-cli anexo --listar)";
    QTest::newRow("two annexes") << QStringList{"II", "III", "--mes", "01", "--pdf", pdf} << "Argumento inesperado: III";
    QTest::newRow("no month") << QStringList{"II", "--pdf", pdf} << "Informe o mês de referência com --mes MM.";
    QTest::newRow("month 13") << QStringList{"II", "--mes", "13", "--pdf", pdf} << "Mês de Referência inválido: 13";
    QTest::newRow("month in words") << QStringList{"II", "--mes", "março", "--pdf", pdf} << "Mês de Referência inválido: março";
    QTest::newRow("no pdf") << QStringList{"II", "--mes", "01"} << "Informe o arquivo PDF com --pdf ARQUIVO.";
    QTest::newRow("no folder") << QStringList{"--todos", "--mes", "01"} << "Informe a pasta dos PDFs com --saida PASTA.";
    QTest::newRow("entity not a number") << QStringList{"II", "--mes", "01", "--entidade", "1;DROP", "--pdf", pdf}
                                         << "Entidade inválida: 1;DROP";
    QTest::newRow("unknown entity") << QStringList{"II", "--mes", "01", "--entidade", "9", "--pdf", pdf} << "Entidade não cadastrada: 9";
    // The unknown option is named without its leading dashes.
    QTest::newRow("unknown option") << QStringList{"II", "--mensal", "01"} << "Opção desconhecida: mensal";
    QTest::newRow("impossible signature date") << QStringList{"II", "--mes", "01", "--data-assinatura", "31/02/2012", "--pdf", pdf}
                                               << "Data da assinatura inválida: 31/02/2012 (use DD/MM/AAAA)";
    QTest::newRow("signature date in another form") << QStringList{"II", "--mes", "01", "--data-assinatura", "2012-02-03", "--pdf", pdf}
                                                    << "Data da assinatura inválida: 2012-02-03 (use DD/MM/AAAA)";
    // An annex of the list that is not declared yet, while there is one.
    for (const annexes::AnnexListItem &item : annexes::annexList()) {
        if (!annexes::findAnnex(item.number)) {
            QTest::newRow("not available yet") << QStringList{item.number, "--mes", "01", "--pdf", pdf}
                                               << QStringLiteral("O Anexo %1 ainda não está disponível.").arg(item.number);
            break;
        }
    }
}

// Status 2 and one Portuguese line; no PDF is written.
void TestCliAnexo::refusesBadInput()
{
    QFETCH(QStringList, args);
    QFETCH(QString, message);
    // Every row uses the same path, so the final check shows that this run created nothing there.
    const QString pdf = m_root.filePath(QStringLiteral("recusado.pdf"));
    args.replaceInStrings(QStringLiteral("@pdf"), pdf);
    const Result r = run(args);
    QCOMPARE(r.status, 2);
    QVERIFY2(r.err.contains(message), qPrintable(r.err));
    QVERIFY(!QFile::exists(pdf));
}

// Each row gives arguments and text fragments expected on the single page of the PDF.
void TestCliAnexo::printsOneAnnex_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QStringList>("texts");
    QTest::newRow("Anexo II, consolidated") << QStringList{"II", "--mes", "03"}
                                            << QStringList{"ANEXO II", "MUNICIPIO DE TESTE (Cód. XRB - 0001)", "Mês/Ano: 03/2012",
                                                           "2111 - FORNECEDORES 0,00 700,00 0,00 100,00 0,00 300,00 0,00 700,00"};
    // Lower-case "iii" and month "3" without a leading zero are accepted, as the row expects
    // success.
    QTest::newRow("Anexo III of entity 1, lower case") << QStringList{"iii", "--mes", "3", "--entidade", "1"}
                                                       << QStringList{"ANEXO III", "PREFEITURA DE TESTE (Cód. XRB - 0001)"};
    QTest::newRow("term of February") << QStringList{"termo", "--mes", "02"}
                                      << QStringList{"TERMO DE VERIFICAÇÃO DE SALDO", "R$844,56 (oitocentos e quarenta e quatro reais"};
    // January's documents signed when the month was closed, not on the day they are printed.
    QTest::newRow("term of January, signed on 3 February") << QStringList{"termo", "--mes", "01", "--data-assinatura", "03/02/2012"}
                                                           << QStringList{"CIDADE DE TESTE, 03 de fevereiro de 2012."};
    QTest::newRow("Anexo II, signed on 3 February") << QStringList{"II", "--mes", "01", "--data-assinatura", "3/2/2012"}
                                                    << QStringList{"03 de fevereiro de 2012.", "CLIENTE ORDENADOR"};
}

void TestCliAnexo::printsOneAnnex()
{
    QFETCH(QStringList, args);
    QFETCH(QStringList, texts);
    // The PDF is named after the data tag, so each row writes its own file.
    const QString pdf = m_root.filePath(QStringLiteral("%1.pdf").arg(QTest::currentDataTag()));
    const Result r = run(args + QStringList{QStringLiteral("--pdf"), pdf});
    QVERIFY2(r.status == 0, qPrintable(r.err));
    // stdout reports the page count and the path in native separators.
    QVERIFY2(r.out.contains(QStringLiteral("1 página(s) em ") + QDir::toNativeSeparators(pdf)), qPrintable(r.out));
    QCOMPARE(pdfPageCount(pdf), 1);
    const QString page = squeezed(pdfPages(pdf).value(0));
    for (const QString &t : texts)
        QVERIFY2(page.contains(t), qPrintable(t + QStringLiteral(" not in:\n") + page));
}

void TestCliAnexo::printsAllAnnexes()
{
    const QString folder = m_root.filePath(QStringLiteral("todos/novos"));
    const Result r = run({QStringLiteral("--todos"), QStringLiteral("--mes"), QStringLiteral("01"), QStringLiteral("--saida"), folder});
    QVERIFY2(r.status == 0, qPrintable(r.err));
    // every annex of the list, one file each; the one printed only per
    // entity goes out for the client's entity
    QStringList expected;
    for (const annexes::AnnexListItem &item : annexes::annexList()) {
        const auto spec = annexes::findAnnex(item.number);
        // Every listed annex must be declared here, the opposite of the condition under which
        // refusesBadInput adds its "not available yet" row.
        QVERIFY2(spec, qPrintable(item.number));
        expected << annexes::annexFileName(*spec);
    }
    QCOMPARE(expected.size(), 31);
    QVERIFY2(r.out.contains(QStringLiteral("Anexo XXXIV (Mês/Ano: 01/2012, entidade 1)")), qPrintable(r.out));
    QVERIFY2(!r.err.contains(QStringLiteral("não impresso")) && !r.err.contains(QStringLiteral("Erro")), qPrintable(r.err));
    QStringList written = QDir(folder).entryList({QStringLiteral("*.pdf")}, QDir::Files);
    // Sorted so the list can be compared with the directory listing, which is sorted by name.
    std::sort(expected.begin(), expected.end());
    QCOMPARE(written, expected);
    for (const QString &f : written)
        QVERIFY(pdfPageCount(QDir(folder).filePath(f)) >= 1);
}

// A database without the balances table: the annex fails (status 1) with the
// database's message, the other annexes of --todos still print.
void TestCliAnexo::queryFailure()
{
    // This folder's database has no CONPLA_MES, so queries on balances fail inside the database
    // instead of being refused by argument checks.
    const QString folder = programFolder(QStringLiteral("sem-saldos"), false);
    const QString pdf = m_root.filePath(QStringLiteral("falha.pdf"));
    Result r = run({QStringLiteral("II"), QStringLiteral("--mes"), QStringLiteral("01"), QStringLiteral("--pdf"), pdf}, folder);
    // A failing query exits with 1, distinct from the 2 given for bad arguments.
    QCOMPARE(r.status, 1);
    QVERIFY2(r.err.contains(QStringLiteral("Anexo II: Erro:")) && r.err.contains(QStringLiteral("CONPLA_MES")), qPrintable(r.err));
    QVERIFY(!QFile::exists(pdf));

    const QString out = m_root.filePath(QStringLiteral("falha-todos"));
    r = run({QStringLiteral("--todos"), QStringLiteral("--mes"), QStringLiteral("01"), QStringLiteral("--saida"), out}, folder);
    QCOMPARE(r.status, 1);
    QVERIFY(QFile::exists(out + QStringLiteral("/Termo_de_Verificacao_de_Saldo.pdf")));
    QVERIFY(!QFile::exists(out + QStringLiteral("/Anexo_II.pdf")));
}

QTEST_MAIN(TestCliAnexo)
#include "tst_cli_anexo.moc"
