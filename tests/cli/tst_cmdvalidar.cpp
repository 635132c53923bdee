// The command line's "validar" and "comparar": their exit statuses and
// reports as a user sees them (the checks themselves are tested in
// tests/generator: tst_validation, tst_crosscheck, tst_packetdiff).
#include "deliveryfixture.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

// Runs validar and comparar as separate processes against folders built per row in a temporary
// directory, checking exit status and printed text.
class TestCmdValidar : public QObject
{
    Q_OBJECT
private slots:
    void statuses_data();
    void statuses();
    void earlierDeliveries_data();
    void earlierDeliveries();
    void comparar_data();
    void comparar();
};

namespace {

// Standard output followed by standard error in one string, so an expected text is found whichever
// stream carries it; their interleaving is lost.
struct Run
{
    int status = -1;
    QString out;
};

// Same 60-second limit as elsewhere: a hung run aborts the whole binary through qFatal.
Run cli(const QStringList &args)
{
    QProcess p;
    p.start(QStringLiteral(XRBQJ_CLI), args);
    if (!p.waitForFinished(60000))
        qFatal("xrbqj-cli did not finish");
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()) + QString::fromUtf8(p.readAllStandardError())};
}

} // namespace

void TestCmdValidar::statuses_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("contains");
    // %1 in an argument becomes the temporary folder in statuses(). Status 2 is for usage or an
    // unusable folder, 1 for a delivery with problems, 0 for help.
    QTest::newRow("sem pasta") << QStringList{} << 2 << QStringLiteral("Uso: xrbqj-cli validar <pasta>");
    QTest::newRow("não é entrega") << QStringList{QStringLiteral("%1/outra")} << 2
                                   << QStringLiteral("não é a pasta de uma entrega");
    QTest::newRow("arquivo estranho") << QStringList{QStringLiteral("%1/MENSAL")} << 1
                                      << QStringLiteral("  ESTRANHO.XML: arquivo estranho");
    // The output folder holding MENSAL is read as the Mensal delivery; the damaged files inside
    // still give status 1.
    QTest::newRow("pasta de saída") << QStringList{QStringLiteral("%1"), QStringLiteral("--resumo")} << 1
                                    << QStringLiteral("Resumo da entrega Mensal: ");
    // TEMPESTIVO exists but is empty, which is status 2, not 1.
    QTest::newRow("entrega sem arquivos") << QStringList{QStringLiteral("%1/TEMPESTIVO")} << 2
                                          << QStringLiteral("não contém nenhum arquivo da entrega Tempestivos");
    QTest::newRow("ajuda") << QStringList{QStringLiteral("--help")} << 0 << QStringLiteral("Confere os arquivos de uma entrega");
}

void TestCmdValidar::statuses()
{
    QFETCH(QStringList, args);
    QFETCH(int, exitCode);
    QFETCH(QString, contains);
    // Fresh folders per row: MENSAL with two files, outra which is no delivery's name, and an
    // empty TEMPESTIVO.
    QTemporaryDir dir;
    QDir().mkpath(dir.filePath(QStringLiteral("MENSAL")));
    QDir().mkpath(dir.filePath(QStringLiteral("outra")));
    QDir().mkpath(dir.filePath(QStringLiteral("TEMPESTIVO")));
    // A Mensal folder with one of its files (damaged) and one that is not its.
    for (const char *name : {"MENSAL/EMPENHO.XML", "MENSAL/ESTRANHO.XML"}) {
        QFile f(dir.filePath(QString::fromLatin1(name)));
        QVERIFY(f.open(QIODevice::WriteOnly));
        // The same packet without metadata goes into both files, so EMPENHO.XML is a delivery file
        // with damaged content and ESTRANHO.XML is one the delivery does not have.
        f.write("<?xml version=\"1.0\" standalone=\"yes\"?>\r\n<DATAPACKET Version=\"2.0\"/>");
    }
    // Only arguments holding %1 receive the folder path.
    for (QString &a : args)
        if (a.contains(QStringLiteral("%1")))
            a = a.arg(dir.path());

    QProcess p;
    p.start(QStringLiteral(XRBQJ_CLI), QStringList{QStringLiteral("validar")} + args);
    QVERIFY(p.waitForFinished(60000));
    const QString out = QString::fromUtf8(p.readAllStandardOutput()) + QString::fromUtf8(p.readAllStandardError());
    QCOMPARE(p.exitCode(), exitCode);
    QVERIFY2(out.contains(contains), qPrintable(out));
}

// A month whose liquidation names a commitment no delivery carries.
void TestCmdValidar::earlierDeliveries_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QStringList>("lines");
    // The appended liquidation is record 3; the rows below differ only in how this finding ends.
    const QString finding = QStringLiteral("      LIQUIDACAO_EMPENHO.XML, registro 3: Empenho (ORG_Codigo 02, UNOR_Codigo 001, EMP_Numero "
                                           "000099/2024) não está em EMPENHO.XML desta entrega");
    QTest::newRow("sem anteriores: aviso") << QStringList{} << 0
                                           << QStringList{QStringLiteral("Referências entre arquivos (sem entregas anteriores):"),
                                                          QStringLiteral("- [aviso] Todo empenho citado está em EMPENHO.XML: 1 registro"),
                                                          finding + QStringLiteral("; se foi enviado antes, confira com as entregas anteriores")};
    // With two earlier deliveries given, a budget and a Tempestivos one, the same reference
    // becomes an error, status 1, with a summary line counting it.
    QTest::newRow("com anteriores: erro")
        << QStringList{QStringLiteral("--anteriores"), QStringLiteral("%1/anteriores")} << 1
        << QStringList{QStringLiteral("Referências entre arquivos (2 entregas anteriores):"),
                       QStringLiteral("- [erro] Todo empenho citado está em EMPENHO.XML: 1 registro"),
                       finding + QStringLiteral(" nem das anteriores"),
                       QStringLiteral("Resumo das referências entre arquivos: 1 erro(s), 0 aviso(s).")};
    // Without earlier deliveries the reference stays a warning, so status is 0; --resumo prints
    // the summary, and after the loop no "[aviso]" line may appear at all.
    QTest::newRow("resumo: só os erros") << QStringList{QStringLiteral("--resumo")} << 0
                                         << QStringList{QStringLiteral("Resumo das referências entre arquivos: 0 erro(s), 16 aviso(s).")};
    // A missing --anteriores folder is status 2.
    QTest::newRow("anteriores inexistente") << QStringList{QStringLiteral("--anteriores"), QStringLiteral("%1/nada")} << 2
                                            << QStringList{QStringLiteral("A pasta de entregas anteriores")};
}

void TestCmdValidar::earlierDeliveries()
{
    QFETCH(QStringList, args);
    QFETCH(int, exitCode);
    QFETCH(QStringList, lines);
    using namespace xrbqj::test;
    QTemporaryDir dir;
    // Two earlier deliveries in separate subfolders, matching the "2 entregas anteriores" header.
    writeFiles(dir.filePath(QStringLiteral("anteriores/a/ORCAMENTO")), earlierBudget());
    writeFiles(dir.filePath(QStringLiteral("anteriores/b/TEMPESTIVO")), earlierTempestivos());
    Files files = month();
    // Appends a liquidation keyed to commitment 000099/2024, which none of the written deliveries
    // holds, numbered kL1 with value 1.00.
    files[QStringLiteral("LIQUIDACAO_EMPENHO")] << with(commitmentKey(QStringLiteral("000099/2024")),
                                                        {{QStringLiteral("LIQ_Numero"), kL1}, {QStringLiteral("LIQ_Valor"), QStringLiteral("1.00")}});
    writeFiles(dir.filePath(QStringLiteral("saida/MENSAL")), files);
    for (QString &a : args)
        if (a.contains(QStringLiteral("%1")))
            a = a.arg(dir.path());
    const Run r = cli(QStringList{QStringLiteral("validar"), dir.filePath(QStringLiteral("saida/MENSAL"))} + args);
    QCOMPARE(r.status, exitCode);
    const QStringList out = r.out.split(QLatin1Char('\n'));
    // Each expected text must be a whole output line; for status 2 a substring is enough, since
    // the message continues past the expected text.
    for (const QString &line : lines)
        QVERIFY2(out.contains(line) || (exitCode == 2 && r.out.contains(line)), qPrintable(line + QStringLiteral("\n---\n") + r.out));
    // The tag is compared byte for byte, so the row name must stay exactly as written in the _data
    // slot, accents included.
    if (QTest::currentDataTag() == QByteArray("resumo: só os erros"))
        QVERIFY(!r.out.contains(QStringLiteral("[aviso]")));
}

void TestCmdValidar::comparar_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("contains");
    // a and a2 hold the same month, b differs in one value, and o is a budget delivery.
    QTest::newRow("iguais") << QStringList{QStringLiteral("%1/a/MENSAL"), QStringLiteral("%1/a2/MENSAL")} << 0
                            << QStringLiteral("Resumo: as entregas são iguais");
    // Folders each holding one delivery are compared through that delivery.
    QTest::newRow("pasta de saída com uma entrega") << QStringList{QStringLiteral("%1/a"), QStringLiteral("%1/a2")} << 0
                                                    << QStringLiteral("Resumo: as entregas são iguais");
    QTest::newRow("diferentes") << QStringList{QStringLiteral("%1/a/MENSAL"), QStringLiteral("%1/b/MENSAL")} << 1
                                << QStringLiteral("      LIQ_Valor: 800.00 → 810.00");
    // Two single files of the same layout are compared directly and reported by records changed.
    QTest::newRow("dois arquivos") << QStringList{QStringLiteral("%1/a/MENSAL/LIQUIDACAO_EMPENHO.XML"), QStringLiteral("%1/b/MENSAL/LIQUIDACAO_EMPENHO.XML")}
                                   << 1 << QStringLiteral("LIQUIDACAO_EMPENHO.XML: 1 alterado");
    QTest::newRow("tipos diferentes") << QStringList{QStringLiteral("%1/a/MENSAL"), QStringLiteral("%1/o/ORCAMENTO")} << 2
                                      << QStringLiteral("As entregas são de tipos diferentes (Mensal e Orçamento).");
    // Two files of different layouts cannot be compared: status 2.
    QTest::newRow("layouts diferentes") << QStringList{QStringLiteral("%1/a/MENSAL/EMPENHO.XML"), QStringLiteral("%1/a/MENSAL/LIQUIDACAO_EMPENHO.XML")}
                                        << 2 << QStringLiteral("não são do mesmo layout");
    QTest::newRow("um só argumento") << QStringList{QStringLiteral("%1/a/MENSAL")} << 2 << QStringLiteral("Uso: xrbqj-cli comparar");
    QTest::newRow("ajuda") << QStringList{QStringLiteral("--help")} << 0 << QStringLiteral("Saída: 0 iguais, 1 com diferenças, 2 não comparáveis.");
}

void TestCmdValidar::comparar()
{
    QFETCH(QStringList, args);
    QFETCH(int, exitCode);
    QFETCH(QString, contains);
    using namespace xrbqj::test;
    QTemporaryDir dir;
    writeFiles(dir.filePath(QStringLiteral("a/MENSAL")), month());
    writeFiles(dir.filePath(QStringLiteral("a2/MENSAL")), month());
    Files changed = month();
    // Only the first liquidation's value changes, to 810.00, giving the single "800.00 → 810.00"
    // difference the diferentes row expects.
    changed[QStringLiteral("LIQUIDACAO_EMPENHO")][0][QStringLiteral("LIQ_Valor")] = QStringLiteral("810.00");
    writeFiles(dir.filePath(QStringLiteral("b/MENSAL")), changed);
    writeFiles(dir.filePath(QStringLiteral("o/ORCAMENTO")), earlierBudget());
    for (QString &a : args)
        if (a.contains(QStringLiteral("%1")))
            a = a.arg(dir.path());
    const Run r = cli(QStringList{QStringLiteral("comparar")} + args);
    QCOMPARE(r.status, exitCode);
    QVERIFY2(r.out.contains(contains), qPrintable(r.out));
}

QTEST_GUILESS_MAIN(TestCmdValidar)
#include "tst_cmdvalidar.moc"
