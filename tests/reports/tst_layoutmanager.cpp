#include "testdb.h"

#include "core/errors.h"
#include "reports/layoutmanager.h"
#include "reports/reporttemplateio.h"

#include <QFile>
#include <QQueue>
#include <QTemporaryDir>
#include <QtTest>

using namespace xrbqj;

namespace {

// Names are given in mixed case; stored rows hold them upper-cased, as the checks on formulario
// and componente show.
const QString kForm = QStringLiteral("FrmAnexoII");
const QString kReport = QStringLiteral("RelAnexoII");

// The person at the keyboard, scripted: answers are taken in order and every
// message is recorded as "caption|text".
class ScriptedPrompts final : public LayoutPrompts
{
public:
    // Replies to askName in order; std::nullopt stands for pressing Cancel, and an empty queue
    // answers the same way.
    QQueue<std::optional<QString>> names;
    // Replies to confirm in order; an empty queue answers no, so any confirmation the test did not
    // script is refused.
    QQueue<bool> answers;
    // Path returned by saveFileName; the name the manager proposed is kept in proposed for
    // checking.
    QString saveAs;
    QString openPath;
    // What the designer hands back from design; left empty it returns no template.
    std::optional<ReportTemplate> designed;
    // Every prompt in call order, so tests can compare the whole exchange with QCOMPARE on the
    // list.
    QStringList messages;
    QString proposed;

    std::optional<QString> askName(const QString &, const QString &prompt, const QString &preset) override
    {
        // Records the prompt and its preset so tests can see a retry repeated the same question.
        messages << QStringLiteral("ask|%1|%2").arg(prompt, preset);
        return names.isEmpty() ? std::nullopt : names.dequeue();
    }
    bool confirm(const QString &caption, const QString &text) override
    {
        messages << caption + u'|' + text;
        return answers.isEmpty() ? false : answers.dequeue();
    }
    void information(const QString &caption, const QString &text) override { messages << caption + u'|' + text; }
    void warning(const QString &caption, const QString &text) override { messages << caption + u'|' + text; }
    QString saveFileName(const QString &, const QString &p) override
    {
        proposed = p;
        return saveAs;
    }
    QString openFileName(const QString &) override { return openPath; }
    std::optional<ReportTemplate> design(const ReportTemplate &) override { return designed; }
};

// Builds a one-band template whose name and only label are the title. Rows made from it can be
// told apart by reading back the stored layout's name.
ReportTemplate layoutTitled(const QString &title)
{
    ReportTemplate t;
    t.name = title;
    ReportBand b;
    b.kind = BandKind::PageHeader;
    b.height = 10;
    ReportItem label;
    label.rect = QRectF(0, 0, 100, 6);
    label.text = title;
    b.items << label;
    t.bands << b;
    return t;
}

// Upper-cases form and component the way the manager stores them, and serializes a layout titled
// like the row so readTemplate(...).name shows which row's layout is held. A non-null vendor value
// marks the row as a vendor layout.
StoredLayout row(const QString &form, const QString &component, const QString &name, const QString &padrao,
                 QVariant vendor = QVariant())
{
    StoredLayout l;
    l.nome = name;
    l.formulario = form.toUpper();
    l.componente = component.toUpper();
    l.padrao = padrao;
    l.layout = writeTemplate(layoutTitled(name));
    l.chaveVelmaris = vendor;
    return l;
}

} // namespace

class TestLayoutManager : public QObject
{
    Q_OBJECT

private slots:
    // Each test starts from an empty database and a reset script, so queued answers and recorded
    // messages never carry over.
    void init()
    {
        m_db = test::TestDatabase::create();
        m_store = std::make_unique<SqlLayoutStore>(m_db->database());
        m_prompts = ScriptedPrompts();
    }
    void cleanup()
    {
        // The store is built on the test database's connection, so it is released before the
        // database.
        m_store.reset();
        m_db.reset();
    }

    void storedDefaultWinsUntilOriginal();
    void padraoUnmarksOnlyTheSameWindowAndReport();
    void proposedFileName_data();
    void proposedFileName();
    void vendorLayoutsAreProtectedButTheirCopiesAreNot();
    void builtInLayoutIsListedCopiedAndProtected();
    void namePromptRetriesOnBlankAndStopsOnCancel();
    void saveToFileAndLoadBack();
    void failedApplyLeavesNothing();
    void delphiDateTime();

private:
    // "Alterar", "Renomear" and "Excluir" on a protected layout: each says
    // why and changes nothing, whatever the person would answer.
    void refusesChanges(LayoutManager &manager)
    {
        m_prompts.answers << true << true;
        m_prompts.names << QStringLiteral("Novo nome");
        QVERIFY(!manager.alterar());
        QVERIFY(!manager.renomear());
        QVERIFY(!manager.excluir());
        const QString hint = QStringLiteral("\nSe Desejar Altera-lo Clique em \"Opções\" >> \"Copiar\"");
        // The expected texts are the ones shown for alterar, renomear and excluir, in that order,
        // each followed by the hint to copy.
        QCOMPARE(m_prompts.messages, QStringList({QStringLiteral("Atenção|Esse Relatório não Pode Sofrer Alteração") + hint,
                                                  QStringLiteral("Atenção|Esse Relatório não Pode Sofre Alteração") + hint,
                                                  QStringLiteral("Atenção|Esse Relatório não Pode ser Excluído") + hint}));
    }

    void insert(const QList<StoredLayout> &rows)
    {
        // Writes rows straight through the store, bypassing the manager and its prompts.
        LayoutChanges c;
        c.inserts = rows;
        m_store->apply(c);
    }

    std::unique_ptr<test::TestDatabase> m_db;
    std::unique_ptr<SqlLayoutStore> m_store;
    ScriptedPrompts m_prompts;
};

void TestLayoutManager::storedDefaultWinsUntilOriginal()
{
    const ReportTemplate builtIn = layoutTitled(QStringLiteral("ORIGINAL"));
    Report window(kReport, builtIn);
    // The same Report is passed for both report arguments.
    LayoutManager manager(*m_store, m_prompts, kForm, window, window);

    // "Incluir" stores what the report holds: the built-in layout
    m_prompts.names << QStringLiteral("Meu Anexo II") << QStringLiteral("Outro");
    // Each incluir takes one name from the queue; two calls use both names.
    QVERIFY(manager.incluir());
    QVERIFY(manager.incluir());
    QCOMPARE(manager.items().size(), 2);
    QVERIFY(readTemplate(manager.items().first().layout) == builtIn);
    QCOMPARE(manager.items().first().formulario, QStringLiteral("FRMANEXOII"));
    QCOMPARE(manager.items().first().componente, QStringLiteral("RELANEXOII"));
    // modificado is set at save time; two minutes leaves room for a slow run.
    QVERIFY(manager.items().first().modificado.secsTo(QDateTime::currentDateTime()) < 120);

    // redesign "Meu Anexo II" and make it the default
    QVERIFY(manager.selectByName(QStringLiteral("Meu Anexo II")));
    m_prompts.designed = layoutTitled(QStringLiteral("DESENHADO"));
    // Answers yes to the save confirmation alterar asks before storing the designed layout.
    m_prompts.answers << true;
    QVERIFY(manager.alterar());
    QVERIFY(m_prompts.messages.contains(QStringLiteral("Salvar alterações|Deseja Salvar as Alterações feitas no Relatório Selecionado?")));
    QVERIFY(manager.selectByName(QStringLiteral("Meu Anexo II")));
    QVERIFY(manager.padrao());

    // a freshly opened window prints with the stored default
    Report fresh(kReport, builtIn);
    // Returns true and replaces the report's layout when a readable default row exists for the
    // form and report.
    QVERIFY(carregarLayoutPadrao(*m_store, kForm, fresh));
    QCOMPARE(fresh.layout().name, QStringLiteral("DESENHADO"));

    // "Original": no default is left, the next fresh window prints the built-in layout
    m_prompts.answers << true;
    QVERIFY(manager.original());
    QCOMPARE(m_prompts.messages.last(),
             QStringLiteral("Atenção|Layout Padrão Restaurado Com Sucesso! será Necessário Fechar a Tela Anterior..."));
    QCOMPARE(manager.items().size(), 2); // the variants stay
    for (const StoredLayout &l : manager.items())
        QCOMPARE(l.padrao, QStringLiteral("N"));
    // With no row marked, nothing is loaded and false is returned.
    QVERIFY(!carregarLayoutPadrao(*m_store, kForm, fresh));
    QCOMPARE(fresh.layout().name, QStringLiteral("DESENHADO")); // an open window keeps what it holds
    Report reopened(kReport, builtIn);
    QVERIFY(!carregarLayoutPadrao(*m_store, kForm, reopened));
    QVERIFY(reopened.layout() == builtIn);

    // a default that cannot be read falls back to what the report holds, and says so
    StoredLayout broken = row(kForm, kReport, QStringLiteral("Antigo"), QStringLiteral("S"));
    // Bytes that readTemplate cannot parse, stored under a row marked as the default.
    broken.layout = QByteArray("TPF0\x01binary", 11);
    insert({broken});
    QString problem;
    Report other(kReport, builtIn);
    // The failure is reported through the optional message, which names the broken row.
    QVERIFY(!carregarLayoutPadrao(*m_store, kForm, other, &problem));
    QVERIFY(other.layout() == builtIn);
    QVERIFY(problem.contains(QStringLiteral("Antigo")));
}

void TestLayoutManager::padraoUnmarksOnlyTheSameWindowAndReport()
{
    // Only the first two rows match both this form and this report. The third differs in form and
    // the fourth in report, so the manager lists two.
    insert({row(kForm, kReport, QStringLiteral("A"), QStringLiteral("S")),
            row(kForm, kReport, QStringLiteral("B"), QStringLiteral("N")),
            row(QStringLiteral("FrmAnexoIII"), kReport, QStringLiteral("Outra janela"), QStringLiteral("S")),
            row(kForm, QStringLiteral("RelOutro"), QStringLiteral("Outro relatório"), QStringLiteral("S"))});
    Report report(kReport, layoutTitled(QStringLiteral("ORIGINAL")));
    LayoutManager manager(*m_store, m_prompts, kForm, report, report);
    manager.refresh();
    QCOMPARE(manager.items().size(), 2);
    QVERIFY(manager.selectByName(QStringLiteral("B")));
    QVERIFY(manager.padrao());
    // Marking B unmarks A, since only one default is kept per form and report.
    QCOMPARE(manager.items().at(0).padrao, QStringLiteral("N"));
    QCOMPARE(manager.items().at(1).padrao, QStringLiteral("S"));
    // Defaults of another window or another report are untouched.
    QCOMPARE(m_store->defaultLayout(QStringLiteral("FRMANEXOIII"), kReport)->nome, QStringLiteral("Outra janela"));
    QCOMPARE(m_store->defaultLayout(kForm, QStringLiteral("RELOUTRO"))->nome, QStringLiteral("Outro relatório"));

    // an empty list: nothing happens
    Report lonely(QStringLiteral("RelNada"), layoutTitled(QStringLiteral("X")));
    // RelNada has no stored rows, so nothing is selected.
    LayoutManager empty(*m_store, m_prompts, kForm, lonely, lonely);
    empty.refresh();
    // padrao and original return false on an empty list without prompting, as the empty message
    // list confirms.
    QVERIFY(!empty.padrao());
    QVERIFY(!empty.original());
    QVERIFY(m_prompts.messages.isEmpty());
}

void TestLayoutManager::proposedFileName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("expected");
    // Removed signs are dropped, not replaced, and ".RTM" is appended. For example, "Anexo
    // II/2012" loses its slash and becomes "Anexo II2012.RTM".
    QTest::newRow("slash") << "Anexo II/2012" << "Anexo II2012.RTM";
    QTest::newRow("every removed sign") << "a,b.c:d/e*f-g\"h\u00B4i(j)k[l]m{n}o|p" << "abcdefghijklmnop.RTM";
    QTest::newRow("accents stay") << "Balancete Orçamentário" << "Balancete Orçamentário.RTM";
}

void TestLayoutManager::proposedFileName()
{
    QFETCH(QString, name);
    QFETCH(QString, expected);
    QCOMPARE(LayoutManager::proposedFileName(name), expected);
}

void TestLayoutManager::vendorLayoutsAreProtectedButTheirCopiesAreNot()
{
    // The vendor key 77 makes isVendor() true for this row.
    insert({row(kForm, kReport, QStringLiteral("Velmaris"), QStringLiteral("N"), 77)});
    Report report(kReport, layoutTitled(QStringLiteral("ORIGINAL")));
    LayoutManager manager(*m_store, m_prompts, kForm, report, report);
    manager.refresh();
    QVERIFY(manager.current()->isVendor());

    m_prompts.designed = layoutTitled(QStringLiteral("MUDOU"));
    refusesChanges(manager);
    // A reload from the store shows the refusals left the row's name and layout as they were.
    manager.refresh();
    QCOMPARE(manager.items().size(), 1);
    QCOMPARE(manager.items().first().nome, QStringLiteral("Velmaris"));
    QCOMPARE(readTemplate(manager.items().first().layout).name, QStringLiteral("Velmaris"));

    // the copy carries the layout but not the vendor key
    m_prompts.names.clear();
    m_prompts.answers.clear();
    m_prompts.names << QStringLiteral("Cópia");
    QVERIFY(manager.copiar());
    // The copy is added and becomes the current item.
    QCOMPARE(manager.items().size(), 2);
    QCOMPARE(manager.current()->nome, QStringLiteral("Cópia"));
    QVERIFY(!manager.current()->isVendor());
    QCOMPARE(readTemplate(manager.current()->layout).name, QStringLiteral("Velmaris"));

    m_prompts.answers << true;
    // On the copy the earlier designed template ("MUDOU") is stored after the yes answer.
    QVERIFY(manager.alterar());
    QCOMPARE(readTemplate(manager.current()->layout).name, QStringLiteral("MUDOU"));
    m_prompts.names << QStringLiteral("Cópia renomeada");
    QVERIFY(manager.renomear());
    QCOMPARE(manager.current()->nome, QStringLiteral("Cópia renomeada"));
    m_prompts.answers << true;
    // Deleting the copy leaves only the vendor row.
    QVERIFY(manager.excluir());
    QCOMPARE(manager.items().size(), 1);
    QVERIFY(manager.items().first().isVendor());
}

// The layout built into the program, the one printed while no stored row is
// the default: it can be looked at, copied, saved and chosen as the default,
// never altered, renamed or deleted.
void TestLayoutManager::builtInLayoutIsListedCopiedAndProtected()
{
    // "Meu" is stored as the default, so the built-in layout is not the default at first.
    insert({row(kForm, kReport, QStringLiteral("Meu"), QStringLiteral("S"))});
    const ReportTemplate builtIn = layoutTitled(QStringLiteral("ORIGINAL"));
    Report report(kReport, builtIn);
    LayoutManager manager(*m_store, m_prompts, kForm, report, report);
    manager.refresh();
    QVERIFY(!manager.builtInIsDefault());
    // Selecting a stored row loads its layout into the report straight away.
    QVERIFY(manager.select(0));
    QCOMPARE(report.layout().name, QStringLiteral("Meu"));
    // With the built-in layout selected, current() is null and the report holds the built-in
    // template again.
    manager.selectBuiltIn();
    QVERIFY(manager.builtInSelected());
    QVERIFY(!manager.current());
    QVERIFY(report.layout() == builtIn);

    refusesChanges(manager);
    QCOMPARE(manager.items().size(), 1);

    // "Padrão" on it: no stored row stays the default, and the built-in
    // layout stays selected
    QVERIFY(manager.padrao());
    QVERIFY(manager.builtInIsDefault());
    QVERIFY(manager.builtInSelected());
    QVERIFY(!m_store->defaultLayout(kForm.toUpper(), kReport.toUpper()));

    // saved to a file under its own name
    QTemporaryDir dir;
    m_prompts.saveAs = dir.filePath(QStringLiteral("original.RTM"));
    QVERIFY(manager.salvarEmArquivo());
    // The built-in layout has no stored name, so the proposal is "Layout Original.RTM".
    QCOMPARE(m_prompts.proposed, QStringLiteral("Layout Original.RTM"));
    QVERIFY(loadTemplateFile(m_prompts.saveAs) == builtIn);

    // a copy is an ordinary stored layout
    m_prompts.messages.clear();
    m_prompts.names.clear();
    // Old messages and leftover names are cleared so the copy takes this name.
    m_prompts.names << QStringLiteral("Cópia do original");
    QVERIFY(manager.copiar());
    QCOMPARE(manager.items().size(), 2);
    QCOMPARE(manager.current()->nome, QStringLiteral("Cópia do original"));
    QVERIFY(readTemplate(manager.current()->layout) == builtIn);
    QVERIFY(!manager.builtInSelected());
    m_prompts.answers << true;
    m_prompts.designed = layoutTitled(QStringLiteral("MUDOU"));
    // alterar succeeds on the copy: a yes answer from the queue is consumed and the designed
    // layout is stored.
    QVERIFY(manager.alterar());
}

void TestLayoutManager::namePromptRetriesOnBlankAndStopsOnCancel()
{
    Report report(kReport, layoutTitled(QStringLiteral("ORIGINAL")));
    LayoutManager manager(*m_store, m_prompts, kForm, report, report);
    // A blank name, then Cancel.
    m_prompts.names << QStringLiteral("   ") << std::nullopt;
    QVERIFY(!manager.incluir());
    // The blank name is refused with a validation message and the question is asked again. Cancel
    // ends with a warning and nothing stored.
    QCOMPARE(m_prompts.messages, QStringList({QStringLiteral("ask|Nome do Relatório|"),
                                              QStringLiteral("Validação|Nome de Relatório Inválido"),
                                              QStringLiteral("ask|Nome do Relatório|"),
                                              QStringLiteral("Atenção|Você clicou em \"Cancelar\". O Relatório não foi Salvo")}));
    manager.refresh();
    QVERIFY(manager.items().isEmpty());
    // "Salvar em Arquivo" without a selection
    QVERIFY(!manager.salvarEmArquivo());
    QCOMPARE(m_prompts.messages.last(), QStringLiteral("Validação|Selecione um Relatório"));
}

void TestLayoutManager::saveToFileAndLoadBack()
{
    // The name holds a slash, which the proposed file name drops.
    insert({row(kForm, kReport, QStringLiteral("Anexo II/2012"), QStringLiteral("N"))});
    Report report(kReport, layoutTitled(QStringLiteral("ORIGINAL")));
    LayoutManager manager(*m_store, m_prompts, kForm, report, report);
    manager.refresh();
    QTemporaryDir dir;
    m_prompts.saveAs = dir.filePath(QStringLiteral("anexo.RTM"));
    QVERIFY(manager.salvarEmArquivo());
    QCOMPARE(m_prompts.proposed, QStringLiteral("Anexo II2012.RTM"));
    QFile saved(m_prompts.saveAs);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    const QByteArray bytes = saved.readAll();
    // The file holds exactly the stored layout bytes, unchanged.
    QCOMPARE(bytes, manager.current()->layout);

    m_prompts.openPath = m_prompts.saveAs;
    m_prompts.names << QStringLiteral("Importado");
    // Loading reads the file chosen by openFileName and stores it under the name given next. The
    // loaded row is not the default.
    QVERIFY(manager.carregarDeArquivo());
    QCOMPARE(manager.items().size(), 2);
    QCOMPARE(manager.current()->nome, QStringLiteral("Importado"));
    QCOMPARE(manager.current()->layout, bytes);
    QCOMPARE(manager.current()->padrao, QStringLiteral("N"));

    // a file that is not a template is refused and nothing is stored
    QFile junk(dir.filePath(QStringLiteral("junk.RTM")));
    QVERIFY(junk.open(QIODevice::WriteOnly));
    // Begins like a stored layout's leading bytes but is not a template the reader accepts.
    junk.write("TPF0 not ours");
    junk.close();
    m_prompts.openPath = junk.fileName();
    m_prompts.names << QStringLiteral("Lixo");
    // The error escapes carregarDeArquivo, and a reload shows no row "Lixo" was added.
    QVERIFY_THROWS_EXCEPTION(Error, manager.carregarDeArquivo());
    manager.refresh();
    QCOMPARE(manager.items().size(), 2);
}

void TestLayoutManager::failedApplyLeavesNothing()
{
    StoredLayout good = row(kForm, kReport, QStringLiteral("Bom"), QStringLiteral("N"));
    StoredLayout bad = row(kForm, kReport, QString(), QStringLiteral("N"));
    bad.nome = QString(); // NOME is required
    // A 70-character name is longer than the NOME column, so the second insert fails.
    bad.nome = QString(QString(70, u'x')); // longer than the column
    LayoutChanges c;
    c.inserts << good << bad;
    // Both inserts run in one transaction. The failure rolls back the good row too, and no
    // transaction is left open.
    QVERIFY_THROWS_EXCEPTION(DbError, m_store->apply(c));
    QVERIFY(m_store->list(kForm, kReport).isEmpty());
    QVERIFY(!m_db->database().inTransaction());
}

void TestLayoutManager::delphiDateTime()
{
    const QDateTime t(QDate(2012, 4, 5), QTime(12, 0));
    // The whole part counts days and the fraction is the time of day, so 12:00 is half a day,
    // giving .5.
    QCOMPARE(toDelphiDateTime(t), 41004.5);
    QCOMPARE(fromDelphiDateTime(41004.5), t);
}

QTEST_MAIN(TestLayoutManager)
#include "tst_layoutmanager.moc"
