// The annex windows as a user drives them: the list (each item opens its
// annex's window and turns red), the annex window's choices and printing to
// the preview, its "Digitação", and the hand-entry windows' checks and saves.

#include "annexes/engine/annexlist.h"
#include "annexes/engine/annexregistry.h"
#include "annexes/frmanexo.h"
#include "widgets/dateedit.h"
#include "annexes/frmanexos.h"
#include "annexes/handentry.h"
#include "engine/annexfamilyfixture.h"
#include "engine/annexfixture.h"
#include "entry/entryform.h"
#include "reports/ui/reportpreview.h"
#include "widgets/formregistry.h"
#include "widgets/lookup.h"
#include "windowfixture.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QToolButton>
#include <QTreeWidget>

using namespace xrbqj;
using namespace xrbqj::ui;
using namespace xrbqj::test;

namespace {

using Steps = QList<QStringList>; // column, value typed after the check, message of the check

// The text of every page the preview holds, once it opens; it is then closed.
// Reads the preview the next print opens and closes it. Only the preview is
// answered: the annex window stays the active modal window while its print
// runs (and may let timers run), and closing it then would leave the preview
// open with nobody to close it.
void readPreview(QString *text, int *zoom, QDeadlineTimer deadline = QDeadlineTimer(60000))
{
    // Polls every 10 ms until a visible ReportPreview is the active modal widget. It then joins
    // the text of every rendered page with newlines into *text, stores the view's zoom in *zoom,
    // and rejects the preview. If the preview does not open before the deadline, both outputs keep
    // the values the caller gave them, so callers start with an empty page and a zoom of 0 and
    // their checks fail visibly. Callers arm it before clicking Imprimir, because that click only
    // returns once the preview's modal loop has ended.
    QTimer::singleShot(10, [text, zoom, deadline] {
        if (auto *preview = qobject_cast<ReportPreview *>(QApplication::activeModalWidget()); preview && preview->isVisible()) {
            QStringList pages;
            for (const RenderedPage &p : preview->document().pages)
                pages << p.text();
            *text = pages.join(u'\n');
            *zoom = preview->pageView()->zoom();
            // Rejecting ends the preview's modal loop, so the Imprimir click that opened it
            // returns and the test goes on.
            preview->reject();
            return;
        }
        // Re-arms another single shot with the same absolute deadline, so a 60 s limit holds
        // across all retries rather than restarting each time.
        if (!deadline.hasExpired())
            readPreview(text, zoom, deadline);
    });
}

} // namespace

// Drives the annex list, the annex window and the hand-entry windows through their widgets on a
// freshly filled test database.
class TestAnnexWindows : public QObject
{
    Q_OBJECT

private slots:
    // Runs before every test function and every data row, so each one starts from the two fixture
    // scripts alone and never sees rows inserted by an earlier test.
    void init();
    void cleanup();
    void listOpensEachAnnex_data();
    void listOpensEachAnnex();
    void listRegisteredForTheMainWindow();
    void printsThroughTheWindow();
    void termPreviewAtFullSize();
    void signatureDateTypedAndLayoutListed();
    void digitacaoOpensTheHandEntryWindow_data();
    void digitacaoOpensTheHandEntryWindow();
    void perDiemDigitacaoOpensThePerDiemForm();
    void handEntryChecksAndSave_data();
    void handEntryChecksAndSave();
    void handEntryRefusals();

private:
    // The database of the running test; created in init and destroyed in cleanup.
    std::unique_ptr<TestDatabase> m_t;
};

void TestAnnexWindows::init()
{
    m_t = TestDatabase::create();
    m_t->execScript(QString::fromUtf8(kAnnexFixture));
    m_t->execScript(QString::fromUtf8(kAnnexFamilyFixture));
}

void TestAnnexWindows::cleanup()
{
    // Destroys the database after each test, before the next init creates a new one.
    m_t.reset();
}

void TestAnnexWindows::listOpensEachAnnex_data()
{
    // One row per entry of annexList(), named by the annex number, with the name of the window
    // that entry should open.
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("window");
    for (const annexes::AnnexListItem &item : annexes::annexList())
        QTest::newRow(qPrintable(item.number)) << item.number << item.window;
}

// A click marks the caption red, then the annex's own window opens modally,
// offering the entity as the annex does; Imprimir shows the annex of January
// in the preview. A second click keeps the mark.
void TestAnnexWindows::listOpensEachAnnex()
{
    QFETCH(QString, number);
    QFETCH(QString, window);
    // findAnnex gives null for a number that is listed but not declared; the row then stops at the
    // next check.
    const auto spec = annexes::findAnnex(number);
    QVERIFY2(spec, "the annex is not declared");
    // The list window is built directly on the test database, without the main window.
    FrmAnexos list(m_t->database());
    list.show();
    QCOMPARE(list.windowTitle(), QStringLiteral("Anexos do XRB - QJ"));
    QPushButton *item = list.item(number);
    QVERIFY(item);
    QVERIFY(item->isEnabled());
    QCOMPARE(item->text(), annexes::annexListItem(number)->caption);
    // Nothing is marked before the first click, so the red mark checked later can only come from
    // this click.
    QVERIFY(!list.isMarked(number));

    // Filled inside the modal handler: the click on the item does not return until the annex
    // window is closed, so anything about the open window has to be read there.
    QString opened, markedWhileOpen, choices, page;
    int zoom = 0;
    bool hasDigitacao = false;
    whenModal([&](QDialog *d) {
        opened = d->objectName();
        // Read while the annex window is open, which shows the mark is set before the window runs
        // and not after it closes.
        markedWhileOpen = list.isMarked(number) ? QStringLiteral("sim") : QStringLiteral("não");
        hasDigitacao = d->findChild<QPushButton *>(QStringLiteral("BtnDigitacao")) != nullptr;
        // Appends each radio button found, in the fixed order Consolidado then Entidade, each
        // followed by a space, so the result can be compared as a single string; an Optional annex
        // gives "RbConsolidado RbEntidade ".
        for (const char *name : {"RbConsolidado", "RbEntidade"})
            if (d->findChild<QRadioButton *>(QString::fromLatin1(name)))
                choices += QString::fromLatin1(name) + u' ';
        // An annex that requires an entity would refuse to print without one, so entity 1 is
        // typed; every other annex prints with the choice the window starts with.
        if (auto *edit = d->findChild<QLineEdit *>(QStringLiteral("EdEntidade")); edit && spec->entityChoice == annexes::EntityChoice::Required)
            edit->setText(QStringLiteral("1"));
        // Armed before Imprimir, since the click blocks inside the preview's modal loop until
        // readPreview rejects it.
        readPreview(&page, &zoom);
        d->findChild<QPushButton *>(QStringLiteral("BtnImprimir"))->click();
        // Closing the annex window ends its modal loop, which lets the mouse click on the list
        // item return.
        d->findChild<QPushButton *>(QStringLiteral("BtnFechar"))->click();
    });
    QTest::mouseClick(item, Qt::LeftButton);
    // The annex window's objectName must equal the window name the list entry declares.
    QCOMPARE(opened, window);
    QCOMPARE(markedWhileOpen, QStringLiteral("sim"));
    // The Digitação button exists exactly when the annex names a hand-entry window.
    QCOMPARE(hasDigitacao, !spec->handEntryWindow.isEmpty());
    // Required gives only RbEntidade; any other choice expects no radio button at all.
    const QString expectedChoices = spec->entityChoice == annexes::EntityChoice::Optional   ? QStringLiteral("RbConsolidado RbEntidade ")
                                    : spec->entityChoice == annexes::EntityChoice::Required ? QStringLiteral("RbEntidade ")
                                                                                            : QString();
    QCOMPARE(choices, expectedChoices);
    // The red mark is a stylesheet colour and must still be there after the annex window has
    // closed.
    QVERIFY(item->styleSheet().contains(QStringLiteral("color: red")));
    // Term annexes print the term heading, all others "ANEXO " plus the number, e.g. "ANEXO II".
    // Month 01 is the month the window starts on, and 2012 comes from the fixture data.
    const QString heading = spec->isTerm() ? QStringLiteral("TERMO DE VERIFICAÇÃO DE SALDO") : QStringLiteral("ANEXO ") + number;
    QVERIFY2(page.contains(heading) && page.contains(QStringLiteral("Mês/Ano: 01/2012")), qPrintable(page));

    // The second window is just rejected; the only check is that the item stays marked.
    whenModal([](QDialog *d) { d->reject(); });
    QTest::mouseClick(item, Qt::LeftButton);
    QVERIFY(list.isMarked(number));
}

// The main window opens the list by its class name; annexes not declared yet
// stay in the list, disabled.
void TestAnnexWindows::listRegisteredForTheMainWindow()
{
    // The main window opens the list through the registry by this class name, so the list must be
    // registered under it.
    QVERIFY(FormRegistry::instance().contains(QStringLiteral("TFrmAnexos")));
    // The unique_ptr owns the created window, which has no parent.
    std::unique_ptr<QWidget> w(FormRegistry::instance().create(QStringLiteral("TFrmAnexos"), m_t->database(), nullptr));
    auto *list = qobject_cast<FrmAnexos *>(w.get());
    QVERIFY(list);
    // The list is expected to hold 31 buttons whose objectName starts with "Item".
    const QList<QPushButton *> items = list->findChildren<QPushButton *>(QRegularExpression(QStringLiteral("^Item")));
    QCOMPARE(items.size(), 31);
    for (const annexes::AnnexListItem &entry : annexes::annexList()) {
        QPushButton *b = list->item(entry.number);
        QVERIFY(b);
        // A button is enabled exactly when its annex is declared; the disabled ones must carry the
        // later-version tooltip.
        QCOMPARE(b->isEnabled(), annexes::findAnnex(entry.number) != nullptr);
        if (!b->isEnabled())
            QCOMPARE(b->toolTip(), QStringLiteral("Disponível em uma próxima versão"));
    }
}

void TestAnnexWindows::printsThroughTheWindow()
{
    // Lives for the whole test, so the final count of 1 covers every message the window raised:
    // only the missing-entity warning.
    Boxes boxes;
    FrmAnexo w(m_t->database(), annexes::findAnnex(QStringLiteral("II")));
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    QCOMPARE(w.windowTitle(), QStringLiteral("XRB - QJ"));
    // Twelve months are offered, and January is the first one selected.
    QCOMPARE(w.monthList()->count(), 12);
    QCOMPARE(w.monthList()->currentText(), QStringLiteral("01 - JANEIRO"));
    // The window starts on Consolidado, with both the entity edit and its lookup button disabled.
    QVERIFY(w.consolidatedChoice()->isChecked());
    QVERIFY(!w.entityEdit()->isEnabled());
    QVERIFY(!w.entityLookupButton()->isEnabled());

    // "Entidade" without an entity: the message and the focus on the edit
    w.monthList()->setCurrentIndex(1);
    // Index 1 is February, which later prints as "Mês/Ano: 02/2012".
    QTest::mouseClick(w.entityChoice(), Qt::LeftButton);
    QVERIFY(w.entityEdit()->isEnabled());
    // Imprimir with Entidade chosen and the edit still empty must stop with a warning and move the
    // focus to the edit.
    w.button(QStringLiteral("BtnImprimir"))->click();
    QCOMPARE(boxes.texts(), QStringList{QStringLiteral("Informe a Entidade!")});
    QCOMPARE(boxes.list.first().kind, Message::Aviso);
    QCOMPARE(QApplication::focusWidget(), w.entityEdit());

    // letters are not taken; an unknown entity opens the lookup
    QTest::keyClicks(w.entityEdit(), QStringLiteral("x9"));
    // Only digits are accepted, so typing "x9" leaves "9".
    QCOMPARE(w.entityEdit()->text(), QStringLiteral("9"));
    QString lookupTitle;
    // Entity 9 is expected to be unknown, so leaving the edit opens the lookup. The handler
    // records its title and heading, selects the second grid row and confirms it.
    whenModal([&](QDialog *d) {
        auto *lookup = qobject_cast<LookupWindow *>(d);
        lookupTitle = lookup ? lookup->windowTitle() + u'|' + lookup->heading()->text() : QStringLiteral("?");
        if (lookup) {
            lookup->grid()->selectRow(1); // entity 2
            lookup->confirmButton()->click();
        }
    });
    // Called directly: this is what leaving the edit runs, and it blocks until the lookup closes.
    w.leaveEntity();
    QVERIFY2(lookupTitle.contains(QStringLiteral("Pesquisa Entidades")), qPrintable(lookupTitle));
    QCOMPARE(w.entityEdit()->text(), QStringLiteral("2"));
    // The name label is filled from the entity picked in the lookup.
    QCOMPARE(w.entityName()->text(), QStringLiteral("CAMARA DE TESTE"));

    QString page;
    int zoom = 0;
    readPreview(&page, &zoom);
    w.button(QStringLiteral("BtnImprimir"))->click();
    // Annex II is previewed at 80 % zoom, while the term test expects 100.
    QCOMPARE(zoom, 80);
    // The entity heading shows its name and its code padded to four digits ("0002"), together with
    // the February month chosen above.
    for (const char *s : {"ANEXO II", "CAMARA DE TESTE  (Cód. XRB - 0002)", "Mês/Ano: 02/2012", "ORDENADOR DO DIA 29"})
        QVERIFY2(page.contains(QString::fromUtf8(s)), qPrintable(page));

    // back to Consolidado: the entity goes, the client's name prints
    QTest::mouseClick(w.consolidatedChoice(), Qt::LeftButton);
    // Going back to Consolidado empties the entity code and name and disables the edit again.
    QVERIFY(w.entityEdit()->text().isEmpty());
    QVERIFY(w.entityName()->text().isEmpty());
    QVERIFY(!w.entityEdit()->isEnabled());
    readPreview(&page, &zoom);
    w.button(QStringLiteral("BtnImprimir"))->click();
    // Without an entity, the client's name and code 0001 head the page.
    QVERIFY2(page.contains(QStringLiteral("MUNICIPIO DE TESTE  (Cód. XRB - 0001)")), qPrintable(page));
    QVERIFY(page.contains(QStringLiteral("2111 - FORNECEDORES")));
    // Neither the lookup nor the two prints added a message.
    QCOMPARE(boxes.list.size(), 1);
}

void TestAnnexWindows::termPreviewAtFullSize()
{
    // The term is opened through the same FrmAnexo window class as any other annex.
    FrmAnexo w(m_t->database(), annexes::findAnnex(QStringLiteral("TERMO")));
    w.show();
    // The window takes its objectName from the annex it shows, here TFrmTermo.
    QCOMPARE(w.objectName(), QStringLiteral("TFrmTermo"));
    QString page;
    int zoom = 0;
    w.monthList()->setCurrentIndex(1);
    readPreview(&page, &zoom);
    w.button(QStringLiteral("BtnImprimir"))->click();
    // The term preview opens at 100 %, while annex II uses 80.
    QCOMPARE(zoom, 100);
    // The amount is the one the fixture data gives the term for February.
    QVERIFY2(page.contains(QStringLiteral("R$844,56")), qPrintable(page));
}

// The date above the signatures is typed in the window (today unless
// changed) and prints; "Layout" lists the built-in layout even when nothing
// is stored.
void TestAnnexWindows::signatureDateTypedAndLayoutListed()
{
    FrmAnexo w(m_t->database(), annexes::findAnnex(QStringLiteral("TERMO")));
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    DateEdit *date = w.signatureDate();
    // The signature date starts as today's date.
    QCOMPARE(date->date(), QDate::currentDate());
    // Reached by Tab the date is selected whole and typing replaces it; a
    // click on the day and two digits type over the day alone.
    QLineEdit *text = date->lineEdit();
    // Tab from the month list has to land on the date's line edit, which relies on the window's
    // tab order.
    w.monthList()->setFocus();
    QTest::keyClick(w.monthList(), Qt::Key_Tab);
    QTRY_VERIFY(text->hasFocus());
    // Eight digits typed over the whole selection give 05/02/2012, i.e. day 5 of February 2012 in
    // day/month/year order.
    QTest::keyClicks(text, QStringLiteral("05022012"));
    QTRY_COMPARE(date->date(), QDate(2012, 2, 5));
    // A click at x = 2 puts the cursor at position 0, on the day, so "03" replaces only the day:
    // 05/02/2012 becomes 03/02/2012.
    QTest::mouseClick(text, Qt::LeftButton, {}, QPoint(2, text->height() / 2));
    QCOMPARE(text->cursorPosition(), 0);
    QTest::keyClicks(text, QStringLiteral("03"));
    QTRY_COMPARE(date->date(), QDate(2012, 2, 3));

    QString page;
    int zoom = 0;
    readPreview(&page, &zoom);
    QTest::mouseClick(w.button(QStringLiteral("BtnImprimir")), Qt::LeftButton);
    // The typed date prints in words beside the fixture's city name.
    QVERIFY2(page.contains(QStringLiteral("CIDADE DE TESTE, 03 de fevereiro de 2012.")), qPrintable(page));

    QStringList listed;
    // Collects column 0 and column 2 of every top-level row in the layout list as "name|value".
    whenModal([&](QDialog *d) {
        if (auto *list = d->findChild<QTreeWidget *>())
            for (int i = 0; i < list->topLevelItemCount(); ++i)
                listed << list->topLevelItem(i)->text(0) + u'|' + list->topLevelItem(i)->text(2);
        // close() is enough to end this dialog's modal loop and let the BtnLayout click return.
        d->close();
    });
    QTest::mouseClick(w.button(QStringLiteral("BtnLayout")), Qt::LeftButton);
    QCOMPARE(listed, QStringList{QStringLiteral("Layout Original|S")});
}

void TestAnnexWindows::digitacaoOpensTheHandEntryWindow_data()
{
    QTest::addColumn<QString>("number");
    // One row for each number returned by handEntryNumbers().
    for (const QString &n : handEntryNumbers())
        QTest::newRow(qPrintable(n)) << n;
}

void TestAnnexWindows::digitacaoOpensTheHandEntryWindow()
{
    QFETCH(QString, number);
    const auto spec = annexes::findAnnex(number);
    QVERIFY2(spec, "the annex is not declared");
    // The hand-entry window name is "TFrmDig" plus the number, e.g. "TFrmDigVII".
    QCOMPARE(spec->handEntryWindow, QStringLiteral("TFrmDig") + number);
    FrmAnexo w(m_t->database(), spec);
    w.show();
    QString opened, heading;
    // The heading is read only when the dialog is an EntryForm; otherwise it stays empty and the
    // last comparison fails.
    whenModal([&](QDialog *d) {
        opened = d->objectName();
        if (auto *form = qobject_cast<EntryForm *>(d))
            heading = form->definition().title;
        d->reject();
    });
    w.button(QStringLiteral("BtnDigitacao"))->click();
    QCOMPARE(opened, QStringLiteral("TFrmDig") + number);
    QCOMPARE(heading, QStringLiteral("Digitação do Anexo ") + number);
}

// Anexo X prints the per-diem register; its Digitação opens that register's
// entry form, and a per diem added while it is open prints at the next print.
void TestAnnexWindows::perDiemDigitacaoOpensThePerDiemForm()
{
    // Anexo X is the one annex whose Digitação opens the per-diem form and not a TFrmDig window.
    const auto spec = annexes::findAnnex(QStringLiteral("X"));
    QVERIFY(spec);
    FrmAnexo w(m_t->database(), spec);
    w.show();
    QString opened;
    whenModal([&](QDialog *d) {
        opened = d->objectName();
        // Inserted while the per-diem form is still open and dated January 2012, the month the
        // annex window starts on, so it falls in the printed month.
        m_t->exec(QStringLiteral("INSERT INTO XRBQJ_DIARIA (CODIGO, EMPRESA, EMPENHO, FICHA, DATA_EMP, BENEFICIARIO, VALOR, QUANTIDADE) "
                                 "VALUES (90, 1, 77, 910, '2012-01-16', 'DIGITADA NA JANELA', 10, 1)"));
        d->reject();
    });
    w.button(QStringLiteral("BtnDigitacao"))->click();
    // The per-diem form's registered name is spelt with a lowercase "d".
    QCOMPARE(opened, QStringLiteral("TFrmdiaria"));
    QString page;
    int zoom = 0;
    // The print must read the register when Imprimir is pressed, not when the window was opened,
    // for the inserted beneficiary to appear.
    readPreview(&page, &zoom);
    w.button(QStringLiteral("BtnImprimir"))->click();
    QVERIFY2(page.contains(QStringLiteral("DIGITADA NA JANELA")), qPrintable(page));
}

void TestAnnexWindows::handEntryChecksAndSave_data()
{
    QTest::addColumn<QString>("number");
    QTest::addColumn<Steps>("steps");
    // Shared steps. MES is typed as "2" and must be stored as "02"; ENTIDADE 1 matches the
    // February count query below.
    const QStringList mes{"MES", "2", "Campo Mês Obrigatório!"};
    const QStringList entidade{"ENTIDADE", "1", "Campo Entidade Obrigatório!"};
    // Each row lists its fields in the order the form checks them, and each blank field is filled
    // before the next Confirmar.
    QTest::newRow("VII") << "VII" << Steps{mes, entidade};
    QTest::newRow("VIII") << "VIII" << Steps{mes, entidade};
    QTest::newRow("XXIII") << "XXIII" << Steps{mes, entidade, {"PROCESSO", "123/2012", "Campo Processo Obrigatório!"},
                                               {"EXCECUTADO", "FULANO DE TAL", "Campo Nome do Executado Obrigatório!"},
                                               {"VALOR", "1.234,56", "Campo Valor Obrigatório!"},
                                               {"SITUACAO", "JUDICIAL", "Campo Situação Obrigatório!"}};
    // XXIV, XXV and XXIX start with ENTIDADE and have no month, so the February check is skipped
    // for them.
    QTest::newRow("XXIV") << "XXIV" << Steps{{"ENTIDADE", "1", "Campo Entidade Obrigatório!"}, {"LEI", "1461", "Campo Lei Obrigatório!"},
                                             {"DATA", "15/02/2012", "Campo Data da Lei Obrigatório!"},
                                             {"VIGENCIA", "31/12/2015", "Campo Vigência Obrigatório!"},
                                             {"SEGMENTO", "INDÚSTRIA", "Campo Segmento Obrigatório!"},
                                             {"VALOR", "500,00", "Campo Valor Obrigatório!"},
                                             {"TIPOBENEFICIO", "ISENÇÃO", "Campo Tipo Benefício Obrigatório!"},
                                             {"FINALIDADE", "EMPREGO", "Campo Finalidade Obrigatório!"}};
    QTest::newRow("XXV") << "XXV" << Steps{{"ENTIDADE", "1", "Campo Entidade Obrigatório!"}, {"LEI", "1461", "Campo Lei Obrigatório!"},
                                           {"DATA", "15/02/2012", "Campo Data da Lei Obrigatório!"},
                                           {"VIGENCIA", "31/12/2015", "Campo Vigência Obrigatório!"},
                                           {"EMPRESA", "EMPRESA BENEFICIADA LTDA", "Campo Entidade Obrigatório!"}};
    // XXIX uses entity 2, which changes nothing else because its rows have no month to count.
    QTest::newRow("XXIX") << "XXIX" << Steps{{"ENTIDADE", "2", "Campo Entidade Obrigatório!"}, {"DATA", "10/02/2012", "Campo Data Obrigatório!"},
                                             {"PROCESSO", "TCE-9", "Campo Processo Obrigatório!"},
                                             {"RESPONSAVEL", "BELTRANO", "Campo Responsável Obrigatório!"},
                                             {"MOTIVO", "OMISSÃO", "Campo Motivo Obrigatório!"}};
    QTest::newRow("XXX") << "XXX" << Steps{mes, entidade, {"PROCESSO", "TCE-1", "Campo Processo Obrigatório!"},
                                           {"PERIODO", "2011", "Campo Período das Contas Obrigatório!"},
                                           {"RESPONSAVEL", "CICRANO", "Campo Responsável Obrigatório!"},
                                           {"CPF", "529.982.247-25", "Campo CPF do Responsável Obrigatório!"}};
    QTest::newRow("XXXII") << "XXXII" << Steps{mes, entidade};
    QTest::newRow("XXXIII") << "XXXIII" << Steps{mes, entidade};
    QTest::newRow("XXXIV") << "XXXIV" << Steps{mes, entidade};
    QTest::newRow("XLI") << "XLI" << Steps{mes, entidade, {"DESCRICAO", "TAXA DE ADMINISTRAÇÃO", "Campo Identificação da Despesa Obrigatório!"},
                                           {"VALOR", "99,90", "Campo Valor Obrigatório!"}};
    QTest::newRow("XLII") << "XLII" << Steps{mes, entidade, {"N_ITEM", "7", "Campo Item Obrigatório!"},
                                             {"DOCUMENTO", "BALANCETE", "Campo Documento Obrigatório!"},
                                             {"MOTIVO", "ATRASO DO BANCO", "Campo Motivo Obrigatório!"}};
}

// Confirmar stops at the first blank field in the window's order, with its
// message and the focus on it; with every field filled the row is saved
// without a message, the month with two digits and the exercise year.
void TestAnnexWindows::handEntryChecksAndSave()
{
    QFETCH(QString, number);
    QFETCH(Steps, steps);
    // Each annex saves into its own table, named XRBQJ_ANX_ plus the number.
    const QString table = QStringLiteral("XRBQJ_ANX_") + number;
    const int before = m_t->database().scalar(QStringLiteral("SELECT COUNT(*) FROM ") + table).toInt();
    const QString february = QStringLiteral("SELECT COUNT(*) FROM %1 WHERE MES = '02' AND ANO = '2012' AND ENTIDADE = 1").arg(table);
    // Counted only for forms whose first step is MES; the others store no month.
    const int februaryBefore = steps.first().at(0) == u"MES" ? m_t->database().scalar(february).toInt() : 0;
    Boxes boxes;
    // Created through the registry by name, the same way the Digitação button reaches it.
    std::unique_ptr<QWidget> w(FormRegistry::instance().create(QStringLiteral("TFrmDig") + number, m_t->database(), nullptr));
    auto *form = qobject_cast<EntryForm *>(w.get());
    QVERIFY(form);
    form->show();
    QVERIFY(QTest::qWaitForWindowActive(form));
    QCOMPARE(form->windowTitle(), QStringLiteral("XRB - QJ"));

    // RzBitBtn1 starts an inclusion, after which the close button offers "Cancelar".
    QTest::mouseClick(form->button(QStringLiteral("RzBitBtn1")), Qt::LeftButton);
    QCOMPARE(form->button(QStringLiteral("BtnFechar"))->text(), QStringLiteral("Cancelar"));
    // Each pass presses Confirmar while the step's field is still blank. It expects exactly that
    // field's warning, the focus on it and the form still editing, then fills the field. For VII:
    // the first Confirmar asks for the month, MES becomes 2, the second asks for the entity, and
    // the save comes after the loop.
    for (const QStringList &step : std::as_const(steps)) {
        // Cleared each pass so texts() holds only the messages of this Confirmar.
        boxes.clear();
        QTest::mouseClick(form->button(QStringLiteral("BtnConfirma")), Qt::LeftButton);
        QCOMPARE(boxes.texts(), QStringList{step.at(2)});
        QCOMPARE(boxes.list.first().kind, Message::Aviso);
        QCOMPARE(QApplication::focusWidget(), form->field(step.at(0)));
        QVERIFY(form->isEditing());
        form->setFieldText(step.at(0), step.at(1));
    }
    boxes.clear();
    // With every field filled, Confirmar saves without any message and leaves the edit state.
    QTest::mouseClick(form->button(QStringLiteral("BtnConfirma")), Qt::LeftButton);
    QVERIFY2(boxes.list.isEmpty(), qPrintable(boxes.texts().join(u'|')));
    QVERIFY(!form->isEditing());
    QCOMPARE(form->button(QStringLiteral("BtnFechar"))->text(), QStringLiteral("Fechar"));
    // Exactly one row is added to the table.
    QCOMPARE(m_t->database().scalar(QStringLiteral("SELECT COUNT(*) FROM ") + table).toInt(), before + 1);
    if (steps.first().at(0) == u"MES") {
        QCOMPARE(m_t->database().scalar(february).toInt(), februaryBefore + 1);
        // The month shown after the save is the two-digit form of the "2" that was typed.
        QCOMPARE(form->fieldText(QStringLiteral("MES")), QStringLiteral("02"));
    }
}

// Alterar and Excluir without rows, a month outside the year, an invalid CPF,
// a save the database refuses, and a cancelled inclusion.
void TestAnnexWindows::handEntryRefusals()
{
    // Emptying the table first gives Alterar and Excluir nothing to act on.
    m_t->exec(QStringLiteral("DELETE FROM XRBQJ_ANX_XLII"));
    Boxes boxes;
    std::unique_ptr<QWidget> w(FormRegistry::instance().create(QStringLiteral("TFrmDigXLII"), m_t->database(), nullptr));
    auto *form = qobject_cast<EntryForm *>(w.get());
    QVERIFY(form);
    form->show();
    QVERIFY(QTest::qWaitForWindowActive(form));

    // RzBitBtn4 is Alterar and RzBitBtn3 is Excluir, as their messages show.
    form->button(QStringLiteral("RzBitBtn4"))->click();
    QCOMPARE(boxes.last(), QStringLiteral("Não há Registros para Alterar!"));
    QCOMPARE(boxes.list.last().kind, Message::Aviso);
    form->button(QStringLiteral("RzBitBtn3"))->click();
    QCOMPARE(boxes.last(), QStringLiteral("Não há Registros para Excluir!"));
    // Neither refusal starts an edit.
    QVERIFY(!form->isEditing());

    // a month outside 1..12 would never print
    form->include();
    form->setFieldText(QStringLiteral("MES"), QStringLiteral("13"));
    form->setFieldText(QStringLiteral("ENTIDADE"), QStringLiteral("1"));
    form->setFieldText(QStringLiteral("N_ITEM"), QStringLiteral("1"));
    form->setFieldText(QStringLiteral("DOCUMENTO"), QStringLiteral("DOC"));
    form->setFieldText(QStringLiteral("MOTIVO"), QStringLiteral("MOTIVO"));
    // A month of 13 is refused with its own message even though every other field is filled.
    QVERIFY(!form->confirm());
    QCOMPARE(boxes.last(), QStringLiteral("Campo Mês Inválido!"));
    form->setFieldText(QStringLiteral("MES"), QStringLiteral("3"));
    // Changed to 3, the row saves, so the table now holds one row.
    QVERIFY(form->confirm());

    // the same item again: the database refuses it, the row stays as typed
    form->include();
    form->setFieldText(QStringLiteral("MES"), QStringLiteral("03"));
    form->setFieldText(QStringLiteral("ENTIDADE"), QStringLiteral("1"));
    form->setFieldText(QStringLiteral("N_ITEM"), QStringLiteral("1"));
    form->setFieldText(QStringLiteral("DOCUMENTO"), QStringLiteral("OUTRO"));
    form->setFieldText(QStringLiteral("MOTIVO"), QStringLiteral("REPETIDO"));
    boxes.clear();
    QVERIFY(!form->confirm());
    QCOMPARE(boxes.last(), QStringLiteral("Erro ao Gravar o Registro!"));
    // A refused save is an Erro, not an Aviso.
    QCOMPARE(boxes.list.last().kind, Message::Erro);
    QVERIFY(form->isEditing());
    QCOMPARE(form->fieldText(QStringLiteral("DOCUMENTO")), QStringLiteral("OUTRO"));
    // After the refusal no transaction is left open, the form stays in the edit state and the
    // typed text is kept.
    QVERIFY(!m_t->database().inTransaction());

    // cancelling the inclusion leaves no row behind
    form->button(QStringLiteral("BtnFechar"))->click();
    QVERIFY(!form->isEditing());
    // Only the row saved before remains.
    QCOMPARE(m_t->database().scalar(QStringLiteral("SELECT COUNT(*) FROM XRBQJ_ANX_XLII")).toInt(), 1);

    // the responsible person's CPF is checked when left
    std::unique_ptr<QWidget> x(FormRegistry::instance().create(QStringLiteral("TFrmDigXXX"), m_t->database(), nullptr));
    auto *xxx = qobject_cast<EntryForm *>(x.get());
    xxx->show();
    QVERIFY(QTest::qWaitForWindowActive(xxx));
    // On a new inclusion the CPF is checked when the field is left, not only at Confirmar.
    xxx->include();
    xxx->setFieldText(QStringLiteral("CPF"), QStringLiteral("111.222.333-44"));
    boxes.clear();
    // leaveField runs the check that leaving the field triggers: the CPF is refused with a message
    // and the focus goes back to it.
    xxx->leaveField(QStringLiteral("CPF"));
    QCOMPARE(boxes.texts(), QStringList{QStringLiteral("CPF do responsável Inválido!")});
    QCOMPARE(QApplication::focusWidget(), xxx->field(QStringLiteral("CPF")));
}

QTEST_MAIN(TestAnnexWindows)
#include "tst_annexwindows.moc"
