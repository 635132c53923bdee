// The layout writer frame: generic exporter, file list, log, entity filter,
// stop flag, law check and the LOA layout.

#include "core/datapacket.h"
#include "fixture.h"
#include "core/errors.h"
#include "generator/frame.h"
#include "generator/generator.h"
#include "generator/layoutregistry.h"

#include <QDir>
#include <QFile>
#include <QTest>

using namespace xrbqj;
using namespace xrbqj::generator;

// Each slot builds its own Harness, runs Frame::runLayout, runMissing or log against the fixture
// database, then reads back the written packet, the recorder's started and finished calls, the
// error log and the run state flags, so no slot depends on another's state.
class TestFrame : public QObject
{
    Q_OBJECT

private:
    // A run state for January's MENSAL folder of the fixture, every entity,
    // set up as a run sets it.
    struct Harness
    {
        // Declared first because the constructor body needs its database and folders; members are
        // destroyed in reverse order, so frame goes before the fixture and state it was built on.
        test::RunFixture fx;
        RunState state;
        // The same flag the Frame is given; a check that stores true into it acts like a cancel
        // during the run.
        std::atomic<bool> stop{false};
        // Receives every log row the frame writes; tests read registro, arquivo, descricao and
        // resolver from it.
        ErrorLog log;
        // Collects the file names passed to start, the FileResult of each finished file and the
        // log rows, so tests can see what a progress view would be told.
        test::Recorder rec;
        // Created last in the constructor body, once state holds its year, entity, kind and
        // folder.
        std::unique_ptr<Frame> frame;

        Harness()
        {
            // Two rows per EMPRESA (1 and 2); row 3 has a NULL VALOR and a 12-character name, and
            // row 4 has a name longer than the field and a value with three decimals, so cutting,
            // null and rounding all show up.
            fx.testDb().execScript(QStringLiteral(
                "CREATE TABLE T_ROWS (ORDEM INTEGER, EMPRESA INTEGER, NOME VARCHAR(40), VALOR NUMERIC(15,2));"
                "INSERT INTO T_ROWS VALUES (1, 2, 'Beta', 10.5);"
                "INSERT INTO T_ROWS VALUES (2, 1, 'Alfa', -3);"
                "INSERT INTO T_ROWS VALUES (3, 2, 'Gama & \"Cia\"', NULL);"
                "INSERT INTO T_ROWS VALUES (4, 1, 'Um nome muito longo', 1234.567);"));
            // A copy of the fixture options with the month set; the state calls below take it in
            // the order a run makes them.
            Options o = fx.options();
            o.mes = QStringLiteral("01");
            beginRunState(state, o);
            setNorvaFolder(state, fx.norvaFolder());
            setYearAndEntity(state, fx.db(), 0);
            setKindState(state, Kind::Mensal, o);
            // The folder is made up front because some tests put an old file in it before running
            // a layout.
            QDir().mkpath(state.outputFolder());
            frame = std::make_unique<Frame>(fx.db(), state, stop, log, &rec);
        }
        // Path of a file in the MENSAL output folder, the one setKindState chose above.
        QString file(const QString &name) const { return fx.outputFile(QStringLiteral("MENSAL"), name); }
    };

    // The query orders by ORDEM, so written rows come as Beta, Alfa, Gama, Um nome; byEntity is
    // passed through and entityFilter sets it to apply the run's entity.
    static LayoutSpec rowsLayout(bool byEntity = false)
    {
        return test::testLayout(QStringLiteral("T_ROWS"), QStringLiteral("SELECT EMPRESA, NOME, VALOR FROM T_ROWS ORDER BY ORDEM"), byEntity);
    }

private slots:
    void writesEveryRowThroughTheFormatter();
    void rowsFailingChecksAreWrittenAndLogged();
    void noticeKeepsSuccessImage();
    void emptyLayout_data();
    void emptyLayout();
    void entityFilter_data();
    void entityFilter();
    void stopFlagEndsTheLayoutAndSilencesTheRest();
    void missingLayoutIsAnErrorRow();
    void missingSourceColumnIsAnError();
    void firstRowPerKeyWins();
    void producerFillsFieldsByName();
    void producerMisspeltFieldFailsLoudly();
    void loaWorkedExample_data();
    void loaWorkedExample();
    void lawCheckScopes();
    void lawFormCases_data();
    void lawFormCases();
    void sizeTextCases_data();
    void sizeTextCases();
};

// VALOR is written with two decimals: 10.5 gives 10.50, -3 gives -3.00, NULL gives 0.00 and
// 1234.567 rounds to 1234.57; NOME is cut to 10 characters.
void TestFrame::writesEveryRowThroughTheFormatter()
{
    Harness h;
    h.frame->runLayout(rowsLayout());
    const PacketTable t = readPacket(h.file(QStringLiteral("T_ROWS.XML")));
    QCOMPARE(t.rowCount(), 4);
    QCOMPARE(t.text(0, QStringLiteral("NOME")), QStringLiteral("Beta"));
    QCOMPARE(t.text(0, QStringLiteral("VALOR")), QStringLiteral("10.50"));
    QCOMPARE(t.text(1, QStringLiteral("VALOR")), QStringLiteral("-3.00"));
    QCOMPARE(t.text(2, QStringLiteral("NOME")), QStringLiteral("Gama & \"Ci")); // cut to the field's width
    QCOMPARE(t.text(2, QStringLiteral("VALOR")), QStringLiteral("0.00"));
    QCOMPARE(t.text(3, QStringLiteral("VALOR")), QStringLiteral("1234.57"));
    QCOMPARE(t.value(3, QStringLiteral("EMPRESA")).toInt(), 1);

    // Exactly one file was started and finished for the layout.
    QCOMPARE(h.rec.started, QStringList{QStringLiteral("T_ROWS.XML")});
    QCOMPARE(h.rec.finished.size(), 1);
    const FileResult &r = h.rec.finished.first();
    QCOMPARE(r.count, 4);
    QCOMPARE(r.image, FileImage::Sucesso);
    // The result's date is today's, written as dd/MM/yyyy.
    QCOMPARE(r.date, QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
    QVERIFY(r.size.endsWith(QStringLiteral(" KB")));
    // A file with four rows has a nonzero size text in KB.
    QVERIFY(r.size != QStringLiteral("0,000 KB"));
    // After the last row the file bar stands at its total of 4.
    QCOMPARE(h.frame->barPosition(Bar::Arquivo), 4);
    QCOMPARE(h.frame->barTotal(Bar::Arquivo), 4);
}

// The first check logs every row and the second adds one more for record 2, giving 5 log rows: row
// 2's entries sit at indexes 1 and 2, so row 4's is at index 4.
void TestFrame::rowsFailingChecksAreWrittenAndLogged()
{
    Harness h;
    LayoutSpec spec = rowsLayout();
    // spec.log is the name written in each log row's arquivo column.
    spec.log = QStringLiteral("Linhas");
    spec.checks = {[](const RowView &row) -> QList<LogEntry> {
                       return {LogEntry{QStringLiteral("Corrija > Aqui"), QStringLiteral("Nome: ") + row.text(QStringLiteral("NOME"))}};
                   },
                   [](const RowView &row) -> QList<LogEntry> {
                       if (row.recordNumber == 2)
                           return {LogEntry{QString(), QStringLiteral("Segunda falha"), false}};
                       return {};
                   }};
    h.frame->runLayout(spec);

    QCOMPARE(readPacket(h.file(QStringLiteral("T_ROWS.XML"))).rowCount(), 4);
    QCOMPARE(h.rec.finished.first().image, FileImage::ComErros);
    // errorGeral is run-wide and stays set after the file closes.
    QVERIFY(h.state.errorGeral);
    QVERIFY(!h.state.error); // reset once the file is closed
    QCOMPARE(h.log.size(), 5);
    QCOMPARE(h.log.at(0).registro, 1);
    QCOMPARE(h.log.at(0).arquivo, QStringLiteral("Linhas"));
    QCOMPARE(h.log.at(0).tipoArquivo, QStringLiteral("MENSAL"));
    QCOMPARE(h.log.at(0).descricao, QStringLiteral("Nome: Beta"));
    QCOMPARE(h.log.at(0).resolver, QStringLiteral("Corrija > Aqui"));
    QCOMPARE(h.log.at(0).data, QDate::currentDate());
    QCOMPARE(h.log.at(2).registro, 2);
    QCOMPARE(h.log.at(2).descricao, QStringLiteral("Segunda falha"));
    QCOMPARE(h.log.at(4).registro, 4);
    // The recorder received each of the same five rows.
    QCOMPARE(h.rec.log.size(), 5);
}

// An entry with true as its third value is a notice: it is logged, yet the file keeps Sucesso and
// neither errorGeral nor indicativo is set.
void TestFrame::noticeKeepsSuccessImage()
{
    Harness h;
    LayoutSpec spec = rowsLayout();
    spec.checks = {[](const RowView &row) -> QList<LogEntry> {
        if (row.recordNumber != 1)
            return {};
        return {LogEntry{QString(), QStringLiteral("Indicativo: arquivo PDF não encontrado"), true}};
    }};
    h.frame->runLayout(spec);
    QCOMPARE(h.log.size(), 1);
    QCOMPARE(h.rec.finished.first().image, FileImage::Sucesso);
    QVERIFY(!h.state.errorGeral);
    QVERIFY(!h.state.indicativo);
}

// The same empty query is run with gerarSemRegistros off and on.
void TestFrame::emptyLayout_data()
{
    QTest::addColumn<bool>("semRegistros");
    QTest::newRow("sem arquivo") << false;
    QTest::newRow("Gerar Arquivos sem Registros") << true;
}

// With no rows the image is SemRegistros either way; only with gerarSemRegistros is a file
// written, and otherwise the old file is gone and the size reads 0,000 KB.
void TestFrame::emptyLayout()
{
    QFETCH(bool, semRegistros);
    Harness h;
    h.state.gerarSemRegistros = semRegistros;
    // A file from an earlier run must not survive an empty layout.
    QFile old(h.file(QStringLiteral("T_ROWS.XML")));
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("anterior");
    old.close();

    h.frame->runLayout(test::testLayout(QStringLiteral("T_ROWS"), QStringLiteral("SELECT EMPRESA, NOME, VALOR FROM T_ROWS WHERE 1 = 0")));
    const FileResult &r = h.rec.finished.first();
    QCOMPARE(r.count, 0);
    QCOMPARE(r.image, FileImage::SemRegistros);
    QCOMPARE(r.date, QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
    QCOMPARE(QFile::exists(h.file(QStringLiteral("T_ROWS.XML"))), semRegistros);
    if (semRegistros) {
        const PacketTable t = readPacket(h.file(QStringLiteral("T_ROWS.XML")));
        QCOMPARE(t.rowCount(), 0);
        // An empty file still carries the query's three columns as fields.
        QCOMPARE(t.fields().size(), 3);
        QVERIFY(r.size != QStringLiteral("0,000 KB"));
    } else {
        QCOMPARE(r.size, QStringLiteral("0,000 KB"));
    }
}

// An entity of 0 or empty keeps all four rows; 1 or 2 keeps only rows with that EMPRESA, in query
// order, names already cut to 10 characters.
void TestFrame::entityFilter_data()
{
    QTest::addColumn<QString>("entidade");
    QTest::addColumn<QStringList>("names");
    QTest::newRow("0: todas") << QStringLiteral("0") << QStringList{QStringLiteral("Beta"), QStringLiteral("Alfa"), QStringLiteral("Gama & \"Ci"), QStringLiteral("Um nome mu")};
    QTest::newRow("vazia: todas") << QString() << QStringList{QStringLiteral("Beta"), QStringLiteral("Alfa"), QStringLiteral("Gama & \"Ci"), QStringLiteral("Um nome mu")};
    QTest::newRow("1") << QStringLiteral("1") << QStringList{QStringLiteral("Alfa"), QStringLiteral("Um nome mu")};
    QTest::newRow("2") << QStringLiteral("2") << QStringList{QStringLiteral("Beta"), QStringLiteral("Gama & \"Ci")};
}

void TestFrame::entityFilter()
{
    QFETCH(QString, entidade);
    QFETCH(QStringList, names);
    Harness h;
    h.state.entidade = entidade;
    LayoutSpec spec = rowsLayout(true);
    // A notice for each row, so the log lists exactly the rows that passed the filter without
    // making the file an error.
    spec.checks = {[](const RowView &row) -> QList<LogEntry> {
        return {LogEntry{QString(), row.text(QStringLiteral("NOME")), true}};
    }};
    h.frame->runLayout(spec);
    const PacketTable t = readPacket(h.file(QStringLiteral("T_ROWS.XML")));
    QCOMPARE(t.column(QStringLiteral("NOME")), names);
    // Record numbers are those of the filtered rows, in query order.
    QCOMPARE(h.log.size(), names.size());
    for (int i = 0; i < names.size(); ++i) {
        QCOMPARE(h.log.at(i).registro, i + 1);
        QCOMPARE(h.log.at(i).descricao, names.at(i));
    }
}

// The stop is set inside row 2's check: no file is saved, row 2's log row is dropped, and the bar
// stays at 2.
void TestFrame::stopFlagEndsTheLayoutAndSilencesTheRest()
{
    Harness h;
    LayoutSpec spec = rowsLayout();
    // The check captures a pointer to the harness flag; the harness outlives every runLayout call
    // made here.
    std::atomic<bool> *stop = &h.stop;
    spec.checks = {[stop](const RowView &row) -> QList<LogEntry> {
        if (row.recordNumber == 2)
            stop->store(true); // the user pressed "Cancela&r" while row 2 was in hand
        return {LogEntry{QString(), QStringLiteral("falha %1").arg(row.recordNumber)}};
    }};
    h.frame->runLayout(spec);
    QVERIFY(!QFile::exists(h.file(QStringLiteral("T_ROWS.XML"))));
    QCOMPARE(h.log.size(), 1); // row 2's log row came after the stop
    // The bar had reached row 2 when the stop ended the layout.
    QCOMPARE(h.frame->barPosition(Bar::Arquivo), 2);

    // Whatever the run still calls writes nothing.
    h.frame->runLayout(test::testLayout(QStringLiteral("OUTRO"), QStringLiteral("SELECT EMPRESA, NOME, VALOR FROM T_ROWS")));
    h.frame->runMissing(QStringLiteral("EMPENHO"));
    h.frame->log(QStringLiteral("MENSAL"), QStringLiteral("X"), 1, QString(), QStringLiteral("nada"));
    // Still only the first layout's start: the later runLayout and runMissing calls started
    // nothing.
    QCOMPARE(h.rec.started.size(), 1);
    QVERIFY(h.rec.finished.isEmpty());
    QCOMPARE(h.log.size(), 1);
    QVERIFY(!QFile::exists(h.file(QStringLiteral("OUTRO.XML"))));
    // No partial file of either layout is left in the folder.
    QVERIFY(QDir(h.state.outputFolder()).entryList(QDir::Files).isEmpty());
}

// runMissing starts CONTRATO.XML for the exporter CONTRATOS, logs one not-implemented row under
// the exporter's name, marks the run with errorGeral and removes any file of that name.
void TestFrame::missingLayoutIsAnErrorRow()
{
    Harness h;
    // An empty file left from before, to show runMissing deletes it.
    QFile stale(h.file(QStringLiteral("CONTRATO.XML")));
    QVERIFY(stale.open(QIODevice::WriteOnly));
    stale.close();
    h.frame->runMissing(QStringLiteral("CONTRATOS"));
    QCOMPARE(h.rec.started, QStringList{QStringLiteral("CONTRATO.XML")});
    QCOMPARE(h.rec.finished.first().image, FileImage::ComErros);
    QCOMPARE(h.log.size(), 1);
    QCOMPARE(h.log.at(0).arquivo, QStringLiteral("CONTRATOS"));
    QCOMPARE(h.log.at(0).descricao, QStringLiteral("Layout não implementado nesta versão"));
    QVERIFY(h.state.errorGeral);
    QVERIFY(!QFile::exists(h.file(QStringLiteral("CONTRATO.XML"))));
}

// A field whose source column is absent from the query makes runLayout throw Error.
void TestFrame::missingSourceColumnIsAnError()
{
    Harness h;
    LayoutSpec spec = rowsLayout();
    spec.fields << S(QStringLiteral("EXTRA"), 5, QStringLiteral("NAO_EXISTE"));
    QVERIFY_THROWS_EXCEPTION(Error, h.frame->runLayout(spec));
    // After the throw, fileInHand still names the file being written, so the failing file can be
    // reported.
    QCOMPARE(h.frame->fileInHand(), QStringLiteral("T_ROWS.XML"));
}

// Keyed on EMPRESA, only the first row of each entity is kept: Beta (2) and Alfa (1); Gama and Um
// nome repeat a key and are dropped.
void TestFrame::firstRowPerKeyWins()
{
    Harness h;
    LayoutSpec spec = rowsLayout();
    spec.uniqueKey = [](const RowView &row) { return row.srcText(QStringLiteral("EMPRESA")); };
    spec.checks = {[](const RowView &row) -> QList<LogEntry> {
        return {LogEntry{QString(), row.text(QStringLiteral("NOME")), true}};
    }};
    h.frame->runLayout(spec);
    const PacketTable t = readPacket(h.file(QStringLiteral("T_ROWS.XML")));
    QCOMPARE(t.column(QStringLiteral("NOME")), (QStringList{QStringLiteral("Beta"), QStringLiteral("Alfa")}));
    // The rows left out leave no log row but count on the row bar.
    QCOMPARE(h.log.size(), 2);
    // Record numbers count kept rows, so Alfa is record 2.
    QCOMPARE(h.log.at(1).registro, 2);
    // The bar counts all four rows read, including the two left out.
    QCOMPARE(h.frame->barPosition(Bar::Arquivo), 4);
}

// A layout whose rows come from its own code rather than one query.
static LayoutSpec producedLayout(std::function<void(LayoutRows &)> produce)
{
    LayoutSpec spec;
    spec.exporter = QStringLiteral("T_PRODUZ");
    // No query fills these fields; the values come from produce, by field name, with NOME 10 and
    // OBS 5 characters wide.
    spec.fields = {Unfilled(str(QStringLiteral("NOME"), 10)), Unfilled(i4(QStringLiteral("QTDE"))), Unfilled(str(QStringLiteral("OBS"), 5))};
    // Fails any row whose OBS is empty, asking for a correction.
    spec.checks = {[](const RowView &row) -> QList<LogEntry> {
        if (!row.text(QStringLiteral("OBS")).isEmpty())
            return {};
        return {LogEntry{QStringLiteral("Corrija"), QStringLiteral("Sem observação: ") + row.text(QStringLiteral("NOME"))}};
    }};
    spec.produce = std::move(produce);
    return spec;
}

// expect(2) sets the bar's total; each append starts a row, set fills fields of that row, and post
// writes it.
void TestFrame::producerFillsFieldsByName()
{
    Harness h;
    h.frame->runLayout(producedLayout([](LayoutRows &rows) {
        rows.expect(2);
        rows.append();
        // The name decides where a value goes, whatever the order (or case).
        rows.set(QStringLiteral("OBS"), QStringLiteral("ok"));
        rows.set(QStringLiteral("qtde"), 7);
        rows.set(QStringLiteral("NOME"), QStringLiteral("Primeiro"));
        // When post returns false the producer stops adding rows.
        if (!rows.post())
            return;
        rows.append();
        rows.set(QStringLiteral("NOME"), QStringLiteral("Segundo"));
        rows.set(QStringLiteral("QTDE"), QStringLiteral(" ")); // blank text: no value
        rows.post();
    }));
    const PacketTable t = readPacket(h.file(QStringLiteral("T_PRODUZ.XML")));
    QCOMPARE(t.rowCount(), 2);
    QCOMPARE(t.text(0, QStringLiteral("NOME")), QStringLiteral("Primeiro"));
    QCOMPARE(t.value(0, QStringLiteral("QTDE")).toInt(), 7);
    QCOMPARE(t.text(0, QStringLiteral("OBS")), QStringLiteral("ok"));
    QVERIFY(t.isNull(1, t.fieldIndex(QStringLiteral("QTDE"))));
    // OBS was never set on the second row, so it stays null and the check logs that row.
    QVERIFY(t.isNull(1, t.fieldIndex(QStringLiteral("OBS"))));
    // The checks run on every row; the record number is the row's position.
    QCOMPARE(h.log.size(), 1);
    QCOMPARE(h.log.at(0).registro, 2);
    // With spec.log unset, the log row names the file T_Produz, derived from the exporter
    // T_PRODUZ.
    QCOMPARE(h.log.at(0).arquivo, QStringLiteral("T_Produz"));
    QCOMPARE(h.log.at(0).descricao, QStringLiteral("Sem observação: Segundo"));
    QCOMPARE(h.rec.finished.first().image, FileImage::ComErros);
    QCOMPARE(h.frame->barPosition(Bar::Arquivo), 2);
    QCOMPARE(h.frame->barTotal(Bar::Arquivo), 2);
}

// OBSERVACAO matches no field, so set throws Error out of runLayout and the file is not saved.
void TestFrame::producerMisspeltFieldFailsLoudly()
{
    Harness h;
    const LayoutSpec spec = producedLayout([](LayoutRows &rows) {
        rows.append();
        rows.set(QStringLiteral("NOME"), QStringLiteral("Primeiro"));
        rows.set(QStringLiteral("OBSERVACAO"), QStringLiteral("ok"));
        rows.post();
    });
    QVERIFY_THROWS_EXCEPTION(Error, h.frame->runLayout(spec));
    // The error ends the run with the file in hand unsaved.
    QCOMPARE(h.frame->fileInHand(), QStringLiteral("T_PRODUZ.XML"));
    QVERIFY(!QFile::exists(h.file(QStringLiteral("T_PRODUZ.XML"))));
}

void TestFrame::loaWorkedExample_data()
{
    // Each row gives PARAMORC's law number, date and percentage, whether the law is in XRBQJ_LEI,
    // and the LEI_Numero and LOA_PercCredSup expected in LOA.XML.
    QTest::addColumn<QVariant>("lei");
    QTest::addColumn<QDate>("dtlei");
    QTest::addColumn<QString>("perce");
    QTest::addColumn<bool>("lawRegistered");
    QTest::addColumn<QString>("leiNumero");
    QTest::addColumn<QString>("percCredSup");
    // Law 12 with a 2011 date gives 00012/2011, and a percentage of 25.5 is written as 25.50.
    QTest::newRow("lei 12 de 2011 cadastrada") << QVariant(12) << QDate(2011, 12, 20) << QStringLiteral("25.5") << true
                                               << QStringLiteral("00012/2011") << QStringLiteral("25.50");
    QTest::newRow("lei não cadastrada") << QVariant(345) << QDate(2011, 12, 20) << QStringLiteral("30") << false
                                        << QStringLiteral("00345/2011") << QStringLiteral("30.00");
}

void TestFrame::loaWorkedExample()
{
    QFETCH(QVariant, lei);
    QFETCH(QDate, dtlei);
    QFETCH(QString, perce);
    QFETCH(bool, lawRegistered);
    QFETCH(QString, leiNumero);
    QFETCH(QString, percCredSup);
    Harness h;
    // The one PARAMORC row supplies the LOA's law number, law date and credit percentage.
    h.fx.testDb().exec(QStringLiteral("INSERT INTO PARAMORC (LEI, DTLEI, PERCE) VALUES (?, ?, ?)"), {lei, dtlei, perce});
    // The LOA's law may belong to any entity: the check looks only at the number.
    if (lawRegistered)
        h.fx.testDb().exec(QStringLiteral("INSERT INTO XRBQJ_LEI (EMPRESA, LEI_NUMERO) VALUES (2, ?)"), {lei});
    // The real LOA layout from the registry; QVERIFY fails the test when it is not registered.
    const auto loa = findLayout(QStringLiteral("LOA"));
    QVERIFY(loa);
    // The run's entity is 1 while the law, when registered, belongs to entity 2.
    h.state.entidade = QStringLiteral("1");
    h.frame->runLayout(*loa);

    const PacketTable t = readPacket(h.file(QStringLiteral("LOA.XML")));
    QCOMPARE(t.rowCount(), 1);
    QStringList names;
    for (const PacketField &f : t.fields())
        names << f.name + QLatin1Char(':') + QString::number(f.width);
    // LOA.XML has exactly these four fields with these widths, in this order.
    QCOMPARE(names, (QStringList{QStringLiteral("LOA_AnoExercicio:4"), QStringLiteral("LOA_PercARO:6"),
                                 QStringLiteral("LOA_PercCredSup:6"), QStringLiteral("LEI_Numero:10")}));
    QCOMPARE(t.text(0, QStringLiteral("LOA_AnoExercicio")), QString::number(test::RunFixture::kYear));
    QCOMPARE(t.text(0, QStringLiteral("LOA_PercARO")), QStringLiteral("0.00"));
    QCOMPARE(t.text(0, QStringLiteral("LOA_PercCredSup")), percCredSup);
    QCOMPARE(t.text(0, QStringLiteral("LEI_Numero")), leiNumero);
    if (lawRegistered) {
        QVERIFY(h.log.isEmpty());
        QCOMPARE(h.rec.finished.first().image, FileImage::Sucesso);
    } else {
        QCOMPARE(h.log.size(), 1);
        QCOMPARE(h.log.at(0).arquivo, QStringLiteral("LOA"));
        QCOMPARE(h.log.at(0).registro, 1);
        // The description is a fixed text followed by the law in its formatted number/year form.
        QCOMPARE(h.log.at(0).descricao, QStringLiteral("Lei de não cadastrada na tabela de Leis (Lei:") + leiNumero + QLatin1Char(')'));
        QCOMPARE(h.log.at(0).resolver, QStringLiteral("Módulo   XRB - QJ > Lançamento Manual > Lei "));
        QCOMPARE(h.rec.finished.first().image, FileImage::ComErros);
    }
}

// T_LAWS read in EMPRESA DESC, LEI order gives record 1 (2, 77), record 2 (1, 77) and record 3 (1,
// 78); law 77 is registered for entity 2 only, and 78 for none.
void TestFrame::lawCheckScopes()
{
    Harness h;
    h.fx.testDb().exec(QStringLiteral("INSERT INTO XRBQJ_LEI (EMPRESA, LEI_NUMERO) VALUES (2, 77)"));
    h.fx.testDb().execScript(QStringLiteral("CREATE TABLE T_LAWS (EMPRESA INTEGER, LEI INTEGER, ANO INTEGER);"
                                            "INSERT INTO T_LAWS VALUES (2, 77, 2011);"
                                            "INSERT INTO T_LAWS VALUES (1, 77, 2011);"
                                            "INSERT INTO T_LAWS VALUES (1, 78, 2011);"));
    // The run's entity, used by LawScope::RunEntity.
    h.state.entidade = QStringLiteral("2");
    auto layout = [](LawScope scope) {
        LayoutSpec spec;
        spec.exporter = QStringLiteral("T_LAWS");
        spec.log = QStringLiteral("Leis");
        // LEI_Numero is built from the row's LEI and ANO, e.g. 77 and 2011 give 00077/2011.
        spec.fields = {Computed(str(QStringLiteral("LEI_Numero"), 10),
                                [](const RowView &r) { return QVariant(generator::lawForm(r.src(QStringLiteral("LEI")), r.src(QStringLiteral("ANO")))); })};
        spec.query = fixedQuery(QStringLiteral("SELECT EMPRESA, LEI, ANO FROM T_LAWS ORDER BY EMPRESA DESC, LEI"));
        spec.checks = {lawCheck(scope)};
        return spec;
    };
    // The number alone: rows 1 and 2 find law 77.
    h.frame->runLayout(layout(LawScope::AnyEntity));
    QCOMPARE(h.log.size(), 1);
    QCOMPARE(h.log.at(0).registro, 3);
    // Within the row's entity: law 77 belongs to entity 2 only.
    h.log.clear();
    h.frame->runLayout(layout(LawScope::RowEntity));
    QCOMPARE(h.log.size(), 2);
    QCOMPARE(h.log.at(0).registro, 2);
    QCOMPARE(h.log.at(1).registro, 3);
    // Within the run's entity (2): the same as the number for 77.
    h.log.clear();
    h.frame->runLayout(layout(LawScope::RunEntity));
    QCOMPARE(h.log.size(), 1);
    QCOMPARE(h.log.at(0).registro, 3);

    // The law table is read once per run: a law added meanwhile is not seen.
    h.fx.testDb().exec(QStringLiteral("INSERT INTO XRBQJ_LEI (EMPRESA, LEI_NUMERO) VALUES (1, 78)"));
    h.log.clear();
    h.frame->runLayout(layout(LawScope::AnyEntity));
    // Row 3 is still reported, showing the law table was not read again.
    QCOMPARE(h.log.size(), 1);
}

// The number is zero-padded to five digits, then a slash and the year; the whole is cut to 10
// characters, so 123456 and 2011 give 123456/201; a missing number gives 00000 and a null year
// gives nothing.
void TestFrame::lawFormCases_data()
{
    QTest::addColumn<QVariant>("number");
    QTest::addColumn<QVariant>("year");
    QTest::addColumn<QString>("expected");
    QTest::newRow("12/2011") << QVariant(12) << QVariant(2011) << QStringLiteral("00012/2011");
    QTest::newRow("texto") << QVariant(QStringLiteral("1450")) << QVariant(QStringLiteral("2023")) << QStringLiteral("01450/2023");
    QTest::newRow("seis dígitos cortado") << QVariant(123456) << QVariant(2011) << QStringLiteral("123456/201");
    QTest::newRow("sem número") << QVariant() << QVariant() << QStringLiteral("00000/");
    // A null year from the database (e.g. PARAMORC.DTLEI empty) must not read as "0".
    QTest::newRow("ano nulo do banco") << QVariant(40) << QVariant(QMetaType(QMetaType::Int)) << QStringLiteral("00040/");
}

void TestFrame::lawFormCases()
{
    QFETCH(QVariant, number);
    QFETCH(QVariant, year);
    QFETCH(QString, expected);
    QCOMPARE(generator::lawForm(number, year), expected);
}

// Bytes are divided by 1024 and shown with three decimals, comma decimals and dot thousands: 1264
// / 1024 = 1.234375 gives 1,234 KB, and 2048000 / 1024 = 2000 gives 2.000,000 KB.
void TestFrame::sizeTextCases_data()
{
    QTest::addColumn<qint64>("bytes");
    QTest::addColumn<QString>("expected");
    QTest::newRow("zero") << qint64(0) << QStringLiteral("0,000 KB");
    QTest::newRow("512") << qint64(512) << QStringLiteral("0,500 KB");
    QTest::newRow("1264") << qint64(1264) << QStringLiteral("1,234 KB");
    QTest::newRow("milhar") << qint64(2048000) << QStringLiteral("2.000,000 KB");
}

void TestFrame::sizeTextCases()
{
    QFETCH(qint64, bytes);
    QFETCH(QString, expected);
    QCOMPARE(generator::sizeText(bytes), expected);
}

QTEST_GUILESS_MAIN(TestFrame)
#include "tst_frame.moc"
