// What the accountant types and the keys they press, on the real windows:
// memos kept whole, Enter that never saves what a message refused and
// presses the focused button, dates typed from the left with calendars in the
// exercise year, captions instead of column names, impossible data refused,
// amounts stored as the accountant meant them.

#include "app/frmnorva.h"
#include "entry/entryform.h"
#include "entry/frmbancodiaria.h"
#include "generator/runstate.h"
#include "widgets/cachedtablemodel.h"
#include "widgets/dateedit.h"
#include "widgets/formregistry.h"
#include "widgets/lookup.h"
#include "windowfixture.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTableView>
#include <QToolButton>

using namespace xrbqj;
using namespace xrbqj::ui;
using namespace xrbqj::test;

namespace {

using Values = QList<QPair<QString, QString>>;

// Builds the window registered under className on the fixture's database and returns it only when
// it is an EntryForm that has become the active window. Otherwise it returns null, so every caller
// QVERIFYs the result before using it.
std::unique_ptr<EntryForm> openForm(EntryFixture &fx, const QString &className)
{
    std::unique_ptr<QWidget> w(FormRegistry::instance().create(className, fx.db(), nullptr));
    auto *form = qobject_cast<EntryForm *>(w.get());
    if (!form)
        return nullptr;
    // Ownership leaves w only after the cast succeeds. A widget that is not an EntryForm is then
    // still held by w and destroyed on the early return above.
    w.release();
    form->show();
    if (!QTest::qWaitForWindowActive(form))
        return nullptr;
    return std::unique_ptr<EntryForm>(form);
}

void click(QAbstractButton *b)
{
    // A real mouse click through QTest, so the button reacts as it does to the user, including any
    // focus change the press brings.
    QTest::mouseClick(b, Qt::LeftButton);
}

void fill(EntryForm &form, const Values &values)
{
    // Sets each column's text directly, in list order, without typing keys. The tests that need
    // typing call typeInto afterwards, on the one field they check.
    for (const auto &[column, text] : values)
        form.setFieldText(column, text);
}

// Types text into a field as the user does: the field gets the focus, its
// text is selected and the keys replace it.
void typeInto(EntryForm &form, const QString &column, const QString &text)
{
    form.focusField(column);
    auto *e = qobject_cast<QLineEdit *>(form.field(column));
    // A failed QVERIFY here leaves only this helper. The failure is recorded, but the calling test
    // carries on past the typeInto call.
    QVERIFY(e);
    e->selectAll();
    typeText(e, text);
}

QWidget *focused()
{
    // May be null when no widget of the application has the keyboard focus.
    return QApplication::focusWidget();
}

// A closed message box hands the keyboard back to the window under it (the
// window manager's part, which the offscreen platform leaves out).
bool backTo(QWidget *window)
{
    window->activateWindow();
    // Returns false if the window does not become active within QTest's default wait.
    return QTest::qWaitForWindowActive(window);
}

// The four ways a user closes a message box. Mouse clicks its Ok button, and the others are keys.
enum class Closer { Enter, Escape, Space, Mouse };

// Closes a real message box the way a user does.
void closeBox(QMessageBox *box, Closer how)
{
    // Keys are sent to a widget directly, so they must go to something inside the box. If the
    // focus is still on the window underneath, the key goes to the box's default button, or to the
    // box itself when it has none.
    QWidget *target = QApplication::focusWidget();
    if (!target || (target != box && !box->isAncestorOf(target)))
        target = box->defaultButton() ? static_cast<QWidget *>(box->defaultButton()) : box;
    switch (how) {
    case Closer::Enter: QTest::keyClick(target, Qt::Key_Return); break;
    case Closer::Escape: QTest::keyClick(target, Qt::Key_Escape); break;
    case Closer::Space: QTest::keyClick(target, Qt::Key_Space); break;
    // The mouse way needs a box with an Ok button. QMessageBox::button returns null for a button
    // the box lacks.
    case Closer::Mouse: QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton); break;
    }
}

// The next real box: its text is kept and it is closed by `how`.
void answerNextBox(QString *text, Closer how)
{
    // The callback receives a dialog. Any dialog that is not a QMessageBox is rejected, so it
    // cannot hold up the test, and text is then left untouched.
    whenModal([text, how](QDialog *d) {
        auto *box = qobject_cast<QMessageBox *>(d);
        if (!box) {
            d->reject();
            return;
        }
        *text = box->text();
        closeBox(box, how);
    });
}

// The forms' valid rows, less the field a case types.
const QHash<QString, Values> &validRows()
{
    // Keyed by the form's class name, and each value is the ordered column/text pairs that fill
    // applies. Texts are what the user sees: dates as dd/MM/yyyy, amounts with a decimal comma. A
    // class missing here yields an empty list, so fill does nothing. The dates form chains the
    // impossible-data cases break: TFrmdiaria's commitment 10/01 comes before departure 15/01,
    // which comes before return 17/01, and settlement is 20/01.
    static const QHash<QString, Values> rows{
        {QStringLiteral("TFrmConselhomembro"),
         {{QStringLiteral("EMPRESA"), QStringLiteral("1")}, {QStringLiteral("TIPO_CONSELHO"), QStringLiteral("04-Saúde")},
          {QStringLiteral("NATUREZA"), QStringLiteral("01-Fiscal")}, {QStringLiteral("DATAINICIO"), QStringLiteral("01/02/2024")},
          {QStringLiteral("NUMDOCUMENTO"), QStringLiteral("10")}, {QStringLiteral("NOME"), QStringLiteral("ANA LIMA")},
          {QStringLiteral("TIPO_MEMBRO"), QStringLiteral("3-Presidente")}, {QStringLiteral("DATAVIGENCIA"), QStringLiteral("01/02/2024")},
          {QStringLiteral("REPRESENTATIVIDADE"), QStringLiteral("USUÁRIOS")}, {QStringLiteral("TIPODOCUMENTO"), QStringLiteral("1-Decreto")},
          {QStringLiteral("DATADOCUMENTO"), QStringLiteral("01/02/2024")}}},
        {QStringLiteral("TFrmAudiencia"),
         {{QStringLiteral("EMPRESA"), QStringLiteral("1")}, {QStringLiteral("LRFAP_EXERCICIO"), QStringLiteral("2024")},
          {QStringLiteral("LRFAP_DATA"), QStringLiteral("29/05/2024")}, {QStringLiteral("LRFAP_QUADRIMESTRE"), QStringLiteral("1")}}},
        {QStringLiteral("TFrmSci"),
         {{QStringLiteral("EMPRESA"), QStringLiteral("1")}, {QStringLiteral("MES"), QStringLiteral("03")},
          {QStringLiteral("ANO"), QStringLiteral("2024")}, {QStringLiteral("IMPLANTADO"), QStringLiteral("NÃO")}}},
        {QStringLiteral("TFrmCiPlano"),
         {{QStringLiteral("EMPRESA"), QStringLiteral("1")}, {QStringLiteral("SADM"), QStringLiteral("4")},
          {QStringLiteral("MES"), QStringLiteral("03")}, {QStringLiteral("ANO"), QStringLiteral("2024")},
          {QStringLiteral("PERC"), QStringLiteral("25")}}},
        {QStringLiteral("TFrmCadResp"),
         {{QStringLiteral("PESS_MATRICULA"), QStringLiteral("M001")}, {QStringLiteral("NOME"), QStringLiteral("ANA COSTA")},
          {QStringLiteral("RG"), QStringLiteral("1234567")}, {QStringLiteral("CASADO"), QStringLiteral("SIM")},
          {QStringLiteral("CONJUGUE"), QStringLiteral("CARLOS COSTA")}, {QStringLiteral("CPFCONJUGUE"), QStringLiteral("111.444.777-35")},
          {QStringLiteral("NOMEMAE"), QStringLiteral("MARIA SILVA")}, {QStringLiteral("ENDERECO"), QStringLiteral("RUA 10, 100")},
          {QStringLiteral("BAIRRO"), QStringLiteral("CENTRO")}, {QStringLiteral("CEP"), QStringLiteral("76600-000")},
          {QStringLiteral("EMAIL"), QStringLiteral("ana.costa@exemplo.gov.br")}}},
        {QStringLiteral("TFrmdiaria"),
         {{QStringLiteral("EMPRESA"), QStringLiteral("1")}, {QStringLiteral("EMPENHO"), QStringLiteral("77")},
          {QStringLiteral("DATA_EMP"), QStringLiteral("10/01/2024")}, {QStringLiteral("FICHA"), QStringLiteral("5")},
          {QStringLiteral("DATASAIDA"), QStringLiteral("15/01/2024")}, {QStringLiteral("DATARETORNO"), QStringLiteral("17/01/2024")},
          {QStringLiteral("VALOR"), QStringLiteral("350,00")}, {QStringLiteral("DT_LIQUIDACAO"), QStringLiteral("20/01/2024")}}},
        {QStringLiteral("TFrmBcoNOficial"),
         {{QStringLiteral("MESANO"), QStringLiteral("01/2024")}, {QStringLiteral("CODIGO_BANCO"), QStringLiteral("237")},
          {QStringLiteral("LEI_NUMERO"), QStringLiteral("1455")}, {QStringLiteral("EMPRESA"), QStringLiteral("1")},
          {QStringLiteral("ANOLEI"), QStringLiteral("2023")}}},
        {QStringLiteral("TFrmConsorcio"),
         {{QStringLiteral("EMPRESA"), QStringLiteral("1")}, {QStringLiteral("DATAINICIO"), QStringLiteral("01/01/2024")},
          {QStringLiteral("DATAFIM"), QStringLiteral("31/12/2024")}, {QStringLiteral("CODIGOMUNICIPIO"), QStringLiteral("5208707")}}},
        {QStringLiteral("TFrmBxDivTrib"),
         {{QStringLiteral("EMPRESA"), QStringLiteral("1")}, {QStringLiteral("DTINSC"), QStringLiteral("10/02/2023")},
          {QStringLiteral("ANOREF"), QStringLiteral("2023")}, {QStringLiteral("CODRE"), QStringLiteral("1112.02.00.00")},
          {QStringLiteral("MODALIDADE"), QStringLiteral("4")}, {QStringLiteral("VLRPRINCIPAL"), QStringLiteral("100,00")},
          {QStringLiteral("VLRENCARGOS"), QStringLiteral("10,00")}, {QStringLiteral("DTBAIXA"), QStringLiteral("15/03/2024")}}},
    };
    return rows;
}

const QHash<QString, QString> &tables()
{
    // Maps each form class to the table its rows are counted in. Only rows() reads it. A class
    // missing here gives an empty table name and a broken COUNT query, so every form whose rows a
    // test counts must appear.
    static const QHash<QString, QString> t{
        {QStringLiteral("TFrmConselhomembro"), QStringLiteral("XRBQJ_CONSMEMBRO")},
        {QStringLiteral("TFrmAudiencia"), QStringLiteral("XRBQJ_LRF_AUDIENCIA")},
        {QStringLiteral("TFrmSci"), QStringLiteral("XRBQJ_SCI")},
        {QStringLiteral("TFrmCiPlano"), QStringLiteral("XRBQJ_CIPLANO")},
        {QStringLiteral("TFrmCadResp"), QStringLiteral("XRBQJ_RESP")},
        {QStringLiteral("TFrmdiaria"), QStringLiteral("XRBQJ_DIARIA")},
        {QStringLiteral("TFrmConsorcio"), QStringLiteral("XRBQJ_CONSORCIO")},
        {QStringLiteral("TFrmBcoNOficial"), QStringLiteral("XRBQJ_BCONOF")},
        {QStringLiteral("TFrmBxDivTrib"), QStringLiteral("XRBQJ_BXDIVTRIB")},
    };
    return t;
}

int rows(EntryFixture &fx, const QString &className)
{
    // The table name is joined into the SQL text as it stands.
    return fx.count(QStringLiteral("SELECT COUNT(*) FROM ") + tables().value(className));
}

// The reference lists the forms above look codes up in.
void writeReferences(EntryFixture &fx)
{
    // A single reference row whose code 4 is the SADM that TFrmCiPlano's valid row uses. Without
    // it, that row would name a code the lookup cannot find.
    fx.writeReference(QStringLiteral("SISTEMA_ADMINISTRATIVO.XML"),
                      {str(QStringLiteral("SADMIN_CODIGO"), 2), str(QStringLiteral("SADMIN_DESCRICAO"), 60)},
                      {{QStringLiteral("4"), QStringLiteral("COMPRAS")}});
}

// The calendar a date field opened.
QCalendarWidget *openCalendar(QToolButton *button)
{
    // The calendar is searched among the children of the button's parent by the object name
    // "Calendario". The wait polls until it is both found and visible, and returns null if QTest's
    // default wait runs out first.
    QTest::mouseClick(button, Qt::LeftButton);
    QCalendarWidget *calendar = nullptr;
    if (!QTest::qWaitFor([&] {
            calendar = button->parentWidget()->findChild<QCalendarWidget *>(QStringLiteral("Calendario"));
            return calendar && calendar->isVisible();
        }))
        return nullptr;
    return calendar;
}

} // namespace

// Each slot with a _data twin runs once per row that twin adds. The others run once.
class TstTyping : public QObject
{
    Q_OBJECT

private slots:
    void everyMemoHasACase();
    void memoKeepsItsText_data();
    void memoKeepsItsText();
    void refusedCheckSavesNothing_data();
    void refusedCheckSavesNothing();
    void enterPressesTheFocusedButton();
    void datesAreTypedFromTheLeft_data();
    void datesAreTypedFromTheLeft();
    void calendarsOpenOnTheFieldOrTheExercise_data();
    void calendarsOpenOnTheFieldOrTheExercise();
    void gridsShowCaptions();
    void impossibleDataIsRefused_data();
    void impossibleDataIsRefused();
    void periodsArePaddedWhenLeft();
    void amountsAreStoredAsMeant_data();
    void amountsAreStoredAsMeant();
};

// --- memos ------------------------------------------------------------------------

namespace {

// The case for one window with a memo column. insert is SQL with one placeholder, which is bound
// to the memo text. other names a QLineEdit field, because typeInto only types into line edits.
struct MemoCase
{
    const char *form;
    const char *memo;  // the memo column
    const char *other; // another field, the one altered
    const char *insert;
};

// Every window with a memo, and a row of its table with the memo filled.
const QList<MemoCase> &memoCases()
{
    // everyMemoHasACase compares this list with the memos it finds in the registered windows. A
    // memo column added to any window therefore needs an entry here, and an entry for a memo that
    // no longer exists also fails.
    static const QList<MemoCase> cases{
        {"TFrmDigXLII", "MOTIVO", "DOCUMENTO",
         "INSERT INTO XRBQJ_ANX_XLII (MES, ANO, N_ITEM, ENTIDADE, DOCUMENTO, MOTIVO) VALUES ('01', '2024', 1, 1, 'BALANCETE', ?)"},
    };
    return cases;
}

} // namespace

// Builds every registered window and collects its memos as "Class.COLUMN": from the columns its
// grids' cached tables mark as memo, and from the Memo fields of an entry form's definition.
void TstTyping::everyMemoHasACase()
{
    EntryFixture fx;
    // Tests that answer real boxes through answerNextBox create no Boxes. The others hold one and
    // read what was shown from its list.
    Boxes boxes;
    QStringList found;
    for (const QString &name : FormRegistry::instance().names()) {
        // Declared inside the loop, so each window is destroyed before the next one is built.
        std::unique_ptr<QWidget> w;
        try {
            w.reset(FormRegistry::instance().create(name, fx.db(), nullptr));
        } catch (const Error &) {
            continue; // a window that needs more than the fixture has no memo to find here
        }
        if (!w)
            continue;
        for (const CachedTableModel *m : w->findChildren<CachedTableModel *>()) {
            const CachedTable &t = m->table();
            for (int c = 0; c < t.columnCount(); ++c)
                if (t.column(c).memo)
                    found << name + QLatin1Char('.') + t.columnName(c);
        }
        if (auto *form = qobject_cast<EntryForm *>(w.get()))
            for (const FieldDef &f : form->definition().fields)
                if (f.kind == FieldKind::Memo)
                    found << name + QLatin1Char('.') + f.column;
    }
    // The same column can be found both in a grid and in the form's fields, so it is kept once
    // before the compare.
    found.removeDuplicates();
    found.sort();
    QStringList covered;
    for (const MemoCase &c : memoCases())
        covered << QString::fromLatin1(c.form) + QLatin1Char('.') + QString::fromLatin1(c.memo);
    covered.sort();
    // Both lists are sorted, so the compare fails on a memo without a case as well as on a case
    // without a memo.
    QCOMPARE(found, covered);
}

void TstTyping::memoKeepsItsText_data()
{
    // Each row carries an index into memoCases() and is named after the form's class.
    QTest::addColumn<int>("index");
    for (int i = 0; i < memoCases().size(); ++i)
        QTest::newRow(memoCases().at(i).form) << i;
}

void TstTyping::memoKeepsItsText()
{
    QFETCH(int, index);
    const MemoCase &c = memoCases().at(index);
    const QString memoColumn = QString::fromLatin1(c.memo);
    const QString otherColumn = QString::fromLatin1(c.other);
    // The text holds accents and a line break, and both must survive showing, saving and reading
    // back.
    const QString text = QStringLiteral("Balancete não enviado: o contador esteve em férias.\nSerá remetido em março, com a retificação.");
    EntryFixture fx;
    // The memo goes in through a bound parameter, so the accents and the line break reach the
    // column unchanged.
    fx.testDb().exec(QString::fromLatin1(c.insert), {text});
    Boxes boxes;
    auto form = openForm(fx, QString::fromLatin1(c.form));
    QVERIFY(form);
    // The CAST brings the memo back as plain text, so it can be compared as a string. The query
    // reads the first row of the form's target table.
    const QString read = QStringLiteral("SELECT CAST(%1 AS VARCHAR(8000)), %2 FROM %3")
                             .arg(memoColumn, otherColumn, form->table().targetTable());

    // Shown as written, never as "(BLOB)".
    QCOMPARE(form->fieldText(memoColumn), text);

    // Another field altered: the memo stays as it was.
    click(form->button(form->definition().alterButtonName));
    // The alter button has put the form into editing before any field is typed.
    QVERIFY(form->isEditing());
    typeInto(*form, otherColumn, QStringLiteral("RELATÓRIO DE GESTÃO"));
    click(form->button(QStringLiteral("BtnConfirma")));
    QVERIFY(!form->isEditing());
    // On failure, the texts of any boxes shown, joined by '|', become the failure message.
    QVERIFY2(boxes.list.isEmpty(), qPrintable(boxes.texts().join(QLatin1Char('|'))));
    {
        QSqlQuery q = fx.db().query(read);
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), text);
        QCOMPARE(q.value(1).toString(), QStringLiteral("RELATÓRIO DE GESTÃO"));
    }

    // The memo itself edited: saved whole, accents and lines.
    click(form->button(form->definition().alterButtonName));
    // The memo is a QPlainTextEdit, which typeInto cannot use. Moving the cursor to the end makes
    // the keys append to the text instead of replacing it.
    auto *memo = qobject_cast<QPlainTextEdit *>(form->field(memoColumn));
    QVERIFY(memo);
    memo->setFocus();
    memo->moveCursor(QTextCursor::End);
    typeText(memo, QStringLiteral(" Ação já pedida."));
    click(form->button(QStringLiteral("BtnConfirma")));
    QVERIFY(!form->isEditing());
    QSqlQuery q = fx.db().query(read);
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toString(), text + QStringLiteral(" Ação já pedida."));
    // Both the database and the field now show the original text with the addition, checking the
    // save and the redisplay together.
    QCOMPARE(form->fieldText(memoColumn), text + QStringLiteral(" Ação já pedida."));
}

// --- Enter and the message boxes ---------------------------------------------------------

void TstTyping::refusedCheckSavesNothing_data()
{
    // Four checks crossed with four closers give sixteen rows, named like "SCI month, Escape".
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("closer");

    // message is a QString because it holds accented text and line breaks. The other fields are
    // ASCII and are read with fromLatin1.
    struct Check
    {
        const char *name;
        const char *form;
        const char *column;
        const char *typed;
        QString message;
    };
    // The spouse CPF typed differs from the valid row's 111.444.777-35 only in its last digit, so
    // only that check can object.
    const Check checks[] = {
        // A remark on leaving the field: told, and the edit goes on.
        {"member CPF", "TFrmConselhomembro", "CPF", "12345678900", QStringLiteral("CPF Inválido!!!")},
        // The last field: Enter leads to Confirmar, the box comes up there.
        {"four-month period", "TFrmAudiencia", "LRFAP_QUADRIMESTRE", "4", QStringLiteral("Quadrimestre Inválido")},
        // Refusals.
        {"SCI month", "TFrmSci", "MES", "13",
         QStringLiteral("Campo Mês inválido: \"13\"!!!\nInforme o mês com dois dígitos, de 01 a 12, ou 99 para a Carga Inicial.")},
        {"spouse CPF", "TFrmCadResp", "CPFCONJUGUE", "11144477734", QStringLiteral("CPF do Conjuge Inválido!!!")},
    };
    const QPair<const char *, Closer> closers[] = {
        {"Enter", Closer::Enter}, {"Escape", Closer::Escape}, {"Space", Closer::Space}, {"mouse", Closer::Mouse}};
    for (const Check &c : checks)
        for (const auto &[how, closer] : closers)
            QTest::addRow("%s, %s", c.name, how) << QString::fromLatin1(c.form) << QString::fromLatin1(c.column)
                                                 << QString::fromLatin1(c.typed) << c.message << int(closer);
}

// The field is left with Enter, its check speaks in a real message box, and
// whatever closes the box the form stays in the edit state with the focus
// back on the field, and nothing is saved.
void TstTyping::refusedCheckSavesNothing()
{
    QFETCH(QString, form);
    QFETCH(QString, column);
    QFETCH(QString, typed);
    QFETCH(QString, message);
    QFETCH(int, closer);
    EntryFixture fx;
    writeReferences(fx);
    auto w = openForm(fx, form);
    QVERIFY(w);
    // Counted before anything is typed, so an unwanted save shows up as one more row.
    const int before = rows(fx, form);
    click(w->button(QStringLiteral("RzBitBtn1")));
    QVERIFY(w->isEditing());
    fill(*w, validRows().value(form));
    typeInto(*w, column, typed);

    QString shown;
    // Armed before the Enter, because the box appears while that key press is being handled.
    answerNextBox(&shown, Closer(closer));
    QTest::keyClick(focused(), Qt::Key_Return);
    // Polled until the box has been read. The row name says which closer ended it.
    QTRY_COMPARE(shown, message);
    QVERIFY(backTo(w.get()));
    // The check hands the focus back to the refused field, whichever way the box was closed.
    QTRY_COMPARE(focused(), w->field(column));
    QVERIFY(w->isEditing());
    QCOMPARE(rows(fx, form), before);
    // An insert that was started but neither committed nor rolled back would show up here as an
    // open transaction.
    QVERIFY(!fx.db().inTransaction());
}

void TstTyping::enterPressesTheFocusedButton()
{
    // No Boxes is held here, so each message comes up as a real box and is answered with keys.
    EntryFixture fx;
    auto w = openForm(fx, QStringLiteral("TFrmAudiencia"));
    QVERIFY(w);
    const int before = rows(fx, QStringLiteral("TFrmAudiencia"));

    // Enter on "Incluir" starts an inclusion.
    w->button(QStringLiteral("RzBitBtn1"))->setFocus();
    QTest::keyClick(focused(), Qt::Key_Return);
    QVERIFY(w->isEditing());

    // Enter through the fields reaches "Confirmar"; Enter on it saves.
    fill(*w, validRows().value(QStringLiteral("TFrmAudiencia")));
    w->focusField(QStringLiteral("LRFAP_QUADRIMESTRE"));
    // Enter on the last field moves the focus to Confirmar without pressing it. The following
    // compare checks exactly that.
    QTest::keyClick(focused(), Qt::Key_Return);
    QCOMPARE(focused(), w->button(QStringLiteral("BtnConfirma")));
    QString shown;
    answerNextBox(&shown, Closer::Enter);
    QTest::keyClick(focused(), Qt::Key_Return);
    QTRY_COMPARE(shown, QStringLiteral("Registro Gravado com Sucesso!!!"));
    QVERIFY(backTo(w.get()));
    QVERIFY(!w->isEditing());
    QCOMPARE(rows(fx, QStringLiteral("TFrmAudiencia")), before + 1);

    // Enter on "Excluir" asks first; Enter on the question is its default, No.
    shown.clear();
    // RzBitBtn3 is "Excluir". Its question's default button is No, so the Enter that closes it
    // keeps the row, and the count stays at before + 1.
    w->button(QStringLiteral("RzBitBtn3"))->setFocus();
    answerNextBox(&shown, Closer::Enter);
    QTest::keyClick(focused(), Qt::Key_Return);
    QTRY_COMPARE(shown, QStringLiteral("Deseja realmente Excluir o Registro?"));
    QVERIFY(backTo(w.get()));
    QCOMPARE(rows(fx, QStringLiteral("TFrmAudiencia")), before + 1);

    // A required field left blank: Enter on "Confirmar" shows the warning,
    // Enter on the warning closes it, and the edit goes on unsaved.
    click(w->button(QStringLiteral("RzBitBtn1")));
    // A new inclusion with nothing filled. Confirmar then refuses it on EMPRESA, the field
    // captioned "Entidade", and hands the focus back to that field.
    w->button(QStringLiteral("BtnConfirma"))->setFocus();
    shown.clear();
    answerNextBox(&shown, Closer::Enter);
    QTest::keyClick(focused(), Qt::Key_Return);
    QTRY_COMPARE(shown, QStringLiteral("Campo Entidade Obrigatório!!!"));
    QVERIFY(backTo(w.get()));
    QTRY_COMPARE(focused(), w->field(QStringLiteral("EMPRESA")));
    QVERIFY(w->isEditing());
    QCOMPARE(rows(fx, QStringLiteral("TFrmAudiencia")), before + 1);

    // Enter on "Cancelar" ends the edit.
    w->button(QStringLiteral("BtnFechar"))->setFocus();
    // BtnFechar acts as "Cancelar" while editing: the edit ends but the window stays shown.
    QTest::keyClick(focused(), Qt::Key_Return);
    QVERIFY(!w->isEditing());
    QVERIFY(w->isVisible());
}

// --- dates ----------------------------------------------------------------------------

namespace {

// The three kinds of window with a date field: the generator window, the per diem entry form
// (DATASAIDA) and the annex form (DATA).
enum class DateWindow { Generator, EntryForm, Annex };

// One date field of a real window, in the state where the user types it.
struct DateField
{
    // window owns the widgets that edit and calendar point into, so those pointers are valid only
    // while window lives. An empty DateField has a null edit, which the tests check first.
    std::unique_ptr<QWidget> window;
    DateLineEdit *edit = nullptr;
    QToolButton *calendar = nullptr;
};

DateField openDateField(EntryFixture &fx, DateWindow which)
{
    DateField f;
    if (which == DateWindow::Generator) {
        auto *w = new FrmNorva(fx.db());
        f.window.reset(w);
        w->show();
        if (!QTest::qWaitForWindowActive(w))
            return {};
        // The check box's object name is "Box_" followed by the enum's integer value, and it is
        // ticked before the generator's date field is looked up.
        clickBox(w->findChild<QCheckBox *>(QStringLiteral("Box_%1").arg(int(generator::Kind::Tempestivos))));
        auto *date = w->findChild<DateEdit *>(QStringLiteral("EdDtTemp"));
        f.edit = date->lineEdit();
        f.calendar = date->calendarButton();
        return f;
    }
    const QString form = which == DateWindow::EntryForm ? QStringLiteral("TFrmdiaria") : QStringLiteral("TFrmDigXXIX");
    const QString column = which == DateWindow::EntryForm ? QStringLiteral("DATASAIDA") : QStringLiteral("DATA");
    auto w = openForm(fx, form);
    if (!w)
        return {};
    // On the entry forms the date field is only editable during an inclusion, so one is started
    // first.
    click(w->button(QStringLiteral("RzBitBtn1")));
    f.edit = qobject_cast<DateLineEdit *>(w->field(column));
    f.calendar = w->fieldButton(column);
    // The window is moved in only after the field and its button have been taken from it. The
    // EntryForm pointer converts to the QWidget one.
    f.window = std::move(w);
    return f;
}

// The control before the field in tab order: a Tab from it reaches the field.
QWidget *before(QWidget *field)
{
    // Walks back along the focus chain, skipping widgets that are disabled, hidden, not reachable
    // by Tab, or that pass their focus to a proxy. If the walk comes back round to the field
    // itself, the field is returned. A broken chain returns null.
    QWidget *w = field->previousInFocusChain();
    while (w && w != field && !(w->isEnabled() && w->isVisible() && (w->focusPolicy() & Qt::TabFocus) && !w->focusProxy()))
        w = w->previousInFocusChain();
    return w;
}

} // namespace

void TstTyping::datesAreTypedFromTheLeft_data()
{
    // Three windows times five ways of reaching the field give fifteen rows. The "end" value
    // clicks three pixels before the right edge.
    QTest::addColumn<int>("window");
    QTest::addColumn<QString>("shown");  // the date before typing; empty = none
    QTest::addColumn<QString>("reached"); // "tab", "click" (its middle) or "start" (a click on its first digit)
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("result");

    const QPair<const char *, DateWindow> windows[] = {
        {"generator", DateWindow::Generator}, {"per diem", DateWindow::EntryForm}, {"Anexo XXIX", DateWindow::Annex}};
    for (const auto &[name, window] : windows) {
        const int w = int(window);
        // "15012024" typed into an empty field must read 15/01/2024: the separators are skipped,
        // not typed.
        QTest::addRow("%s: empty, by Tab", name) << w << "" << "tab" << "15012024" << "15/01/2024";
        QTest::addRow("%s: empty, clicked in the middle", name) << w << "" << "click" << "15012024" << "15/01/2024";
        QTest::addRow("%s: a date, by Tab", name) << w << "10/03/2024" << "tab" << "03022024" << "03/02/2024";
        QTest::addRow("%s: a date, clicked past its end", name) << w << "10/03/2024" << "end" << "28022024" << "28/02/2024";
        // Clicked on the first digit of 10/03/2024 and typed "25", only the day is overwritten,
        // giving 25/03/2024. The month and year stay.
        QTest::addRow("%s: a date, its day typed over", name) << w << "10/03/2024" << "start" << "25" << "25/03/2024";
    }
}

void TstTyping::datesAreTypedFromTheLeft()
{
    QFETCH(int, window);
    QFETCH(QString, shown);
    QFETCH(QString, reached);
    QFETCH(QString, typed);
    QFETCH(QString, result);
    EntryFixture fx;
    Boxes boxes;
    DateField f = openDateField(fx, DateWindow(window));
    QVERIFY(f.edit);
    // The generator's empty date is shown as 00/00/0000 before any typing, a check the entry forms
    // do not share.
    if (DateWindow(window) == DateWindow::Generator && shown.isEmpty())
        QCOMPARE(f.edit->text(), QStringLiteral("00/00/0000")); // no date, as the generator shows it
    if (!shown.isEmpty())
        f.edit->setDate(QDate::fromString(shown, QStringLiteral("dd/MM/yyyy")));

    if (reached == u"tab") {
        QWidget *previous = before(f.edit);
        QVERIFY(previous);
        previous->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(previous, Qt::Key_Tab);
        QCOMPARE(focused(), f.edit);
    } else {
        // "start" clicks 3 pixels in, on the first digit. "end" clicks 3 pixels before the right
        // edge. Anything else clicks the middle. Each must still start typing at the left.
        const int x = reached == u"start" ? 3 : reached == u"end" ? f.edit->width() - 3 : f.edit->width() / 2;
        QTest::mouseClick(f.edit, Qt::LeftButton, {}, QPoint(x, f.edit->height() / 2));
        QCOMPARE(focused(), f.edit);
    }
    QTest::keyClicks(f.edit, typed);
    QCOMPARE(f.edit->text(), result);
    // Both the text and the parsed date are compared, so a field that shows the right text but
    // holds another date fails.
    QCOMPARE(f.edit->date(), QDate::fromString(result, QStringLiteral("dd/MM/yyyy")));
}

void TstTyping::calendarsOpenOnTheFieldOrTheExercise_data()
{
    QTest::addColumn<int>("window");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QDate>("opensOn");
    // The Right arrow moves the calendar one day forward, and Enter picks it into the field.
    QTest::addColumn<QString>("picked"); // Right arrow then Enter in the calendar

    // The fixture's exercise is 2024: an empty field opens on today's day in it.
    const QDate today = QDate::currentDate();
    // Today's month and day, taken in 2024. For example, if today is 31 January, the calendar must
    // open on 31/01/2024, and the Right arrow with Enter picks 01/02/2024.
    const QDate inExercise(2024, today.month(), std::min(today.day(), QDate(2024, today.month(), 1).daysInMonth()));
    const QPair<const char *, DateWindow> windows[] = {
        {"generator", DateWindow::Generator}, {"per diem", DateWindow::EntryForm}, {"Anexo XXIX", DateWindow::Annex}};
    for (const auto &[name, window] : windows) {
        // A field showing 10/03/2024 opens its calendar on that day, and one step right picks
        // 11/03/2024.
        QTest::addRow("%s: its date", name) << int(window) << "10/03/2024" << QDate(2024, 3, 10) << "11/03/2024";
        QTest::addRow("%s: empty", name) << int(window) << "" << inExercise << inExercise.addDays(1).toString(QStringLiteral("dd/MM/yyyy"));
    }
}

void TstTyping::calendarsOpenOnTheFieldOrTheExercise()
{
    QFETCH(int, window);
    QFETCH(QString, shown);
    QFETCH(QDate, opensOn);
    QFETCH(QString, picked);
    EntryFixture fx;
    Boxes boxes;
    DateField f = openDateField(fx, DateWindow(window));
    QVERIFY(f.edit);
    if (!shown.isEmpty())
        f.edit->setDate(QDate::fromString(shown, QStringLiteral("dd/MM/yyyy")));
    // The calendar must open on the date, year and month checked next, before any key is sent.
    QCalendarWidget *calendar = openCalendar(f.calendar);
    QVERIFY(calendar);
    QCOMPARE(calendar->selectedDate(), opensOn);
    QCOMPARE(calendar->yearShown(), opensOn.year());
    QCOMPARE(calendar->monthShown(), opensOn.month());
    // Keys go to the calendar's focused inner widget when it has one, since that widget moves the
    // selection.
    QWidget *keys = calendar->focusWidget() ? calendar->focusWidget() : calendar;
    QTest::keyClick(keys, Qt::Key_Right);
    QTest::keyClick(keys, Qt::Key_Return);
    // Polled until the field shows the picked date.
    QTRY_COMPARE(f.edit->text(), picked);
}

// --- captions ---------------------------------------------------------------------------

// No grid of any window, nor of the lookups over the database's tables,
// titles a column with the table's name for it.
void TstTyping::gridsShowCaptions()
{
    EntryFixture fx;
    Boxes boxes;
    static const QStringList words{QStringLiteral("CPF"), QStringLiteral("RG"), QStringLiteral("CEP"), QStringLiteral("UG")};
    QStringList internal;
    // A title counts as a column name if it contains an underscore, or if it equals the column's
    // name in upper case and is not one of the abbreviations CPF, RG, CEP or UG. For example,
    // "DATA_EMP" and "NOME" are flagged, while "CPF" and "Nome" pass.
    const auto titledByName = [](const QString &title, const QString &column) {
        return title.contains(QLatin1Char('_')) || (title == column.toUpper() && !words.contains(title));
    };
    for (const QString &name : FormRegistry::instance().names()) {
        std::unique_ptr<QWidget> w;
        try {
            // Windows whose construction throws are skipped, as in everyMemoHasACase.
            w.reset(FormRegistry::instance().create(name, fx.db(), nullptr));
        } catch (const Error &) {
            continue;
        }
        if (!w)
            continue;
        for (const CachedTableModel *m : w->findChildren<CachedTableModel *>()) {
            for (int s = 0; s < m->columnCount(); ++s) {
                const QString title = m->headerData(s, Qt::Horizontal).toString();
                if (titledByName(title, m->columns().at(s).name))
                    internal << name + QLatin1Char(':') + title;
            }
        }
    }
    std::vector<std::unique_ptr<LookupWindow>> lookups;
    // These four lookups are built directly over the database's tables.
    lookups.push_back(std::make_unique<FrmLocAtiv>(fx.db(), QStringLiteral("SELECT * FROM XRBQJ_RESPATIV ORDER BY CODIGO")));
    lookups.push_back(std::make_unique<FrmLocDivida>(fx.db()));
    lookups.push_back(std::make_unique<FrmLocDivAtNTrib>(fx.db()));
    lookups.push_back(std::make_unique<FrmLocContrato>(fx.db()));
    for (const auto &l : lookups) {
        const RowsModel *m = l->model();
        // Each lookup must show columns, so an empty model cannot pass the check unseen.
        QVERIFY(m->columnCount() > 0);
        for (int s = 0; s < m->columnCount(); ++s) {
            const QString title = m->headerData(s, Qt::Horizontal).toString();
            // The lookup's column name is not read here, so each title is compared with itself.
            // Any all-uppercase title other than the four abbreviations is therefore flagged, such
            // as "CODIGO", while "Código" passes.
            if (titledByName(title, title))
                internal << l->objectName() + QLatin1Char(':') + title;
        }
    }
    // Compared with an empty list, so the failure names every window and title that was flagged.
    QCOMPARE(internal, QStringList());
}

// --- plainly impossible data ----------------------------------------------------------------

void TstTyping::impossibleDataIsRefused_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("column"); // typed last, and focused by the refusal
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");

    // Each date case types one day before its valid counterpart. Here 14/01/2024 is typed as
    // return against a departure of 15/01/2024, and the other date cases are built the same way.
    QTest::newRow("per diem back before it left") << "TFrmdiaria" << "DATARETORNO" << "14012024"
                                                  << "A Data Retorno não pode ser anterior à Data Saída!!!";
    QTest::newRow("per diem settled before its commitment") << "TFrmdiaria" << "DT_LIQUIDACAO" << "09012024"
                                                            << "A Data da Liquidação não pode ser anterior à Data Empenho!!!";
    QTest::newRow("consortium ending before it starts") << "TFrmConsorcio" << "DATAFIM" << "31122023"
                                                        << "A Data Fim não pode ser anterior à Data Inicio!!!";
    QTest::newRow("write-off before the inscription") << "TFrmBxDivTrib" << "DTBAIXA" << "09022023"
                                                      << "A Data da Baixa não pode ser anterior à Data de Inscrição!!!";
    QTest::newRow("spouse CPF") << "TFrmCadResp" << "CPFCONJUGUE" << "11144477734" << "CPF do Conjuge Inválido!!!";
    QTest::newRow("email without domain") << "TFrmCadResp" << "EMAIL" << "ana.costa" << "Email inválido: \"ana.costa\"!!!";
    QTest::newRow("SCI month") << "TFrmSci" << "MES" << "0"
                               << "Campo Mês inválido: \"0\"!!!\nInforme o mês com dois dígitos, de 01 a 12, ou 99 para a Carga Inicial.";
    QTest::newRow("SCI year of two digits") << "TFrmSci" << "ANO" << "24"
                                            << "Campo Ano inválido: \"24\"!!!\nInforme o ano com quatro dígitos (por exemplo, 2024).";
    // The field shows "132024" as "13/2024", and the message quotes it in that shown form.
    QTest::newRow("bank period of month 13") << "TFrmBcoNOficial" << "MESANO" << "132024"
                                             << "Campo Mês/Ano inválido: \"13/2024\"!!!\n"
                                                "Informe MÊS/ANO (Mensal), 00/ANO (Orçamento) ou 99/ANO (Carga Inicial).";
    QTest::newRow("plan over 100%") << "TFrmCiPlano" << "PERC" << "150"
                                    << "Campo Perc. Conclusão inválido: \"150\"!!!\nInforme um percentual de 0 a 100.";
}

// A valid row with one field typed wrong: Confirmar (clicked) refuses it with
// its message, focuses the field, and nothing is saved.
void TstTyping::impossibleDataIsRefused()
{
    QFETCH(QString, form);
    QFETCH(QString, column);
    QFETCH(QString, typed);
    QFETCH(QString, message);
    EntryFixture fx;
    writeReferences(fx);
    Boxes boxes;
    auto w = openForm(fx, form);
    QVERIFY(w);
    const int before = rows(fx, form);
    // RzBitBtn1 starts the inclusion. The valid row is filled, and then the wrong value is typed
    // over one of its fields.
    click(w->button(QStringLiteral("RzBitBtn1")));
    fill(*w, validRows().value(form));
    typeInto(*w, column, typed);
    click(w->button(QStringLiteral("BtnConfirma")));
    // Polled until Confirmar's refusal has been captured. The first box must carry the message and
    // be a warning (Aviso).
    QTRY_VERIFY(!boxes.list.isEmpty());
    QCOMPARE(boxes.list.first().text, message);
    QCOMPARE(boxes.list.first().kind, Message::Aviso);
    QCOMPARE(focused(), w->field(column));
    QVERIFY(w->isEditing());
    QCOMPARE(rows(fx, form), before);

    // The row as it was: saved.
    boxes.clear();
    // Every column these cases type is in its form's valid row, so refilling puts the right value
    // back. The save that follows shows the refusal came from that one field.
    fill(*w, validRows().value(form));
    click(w->button(QStringLiteral("BtnConfirma")));
    QVERIFY2(!w->isEditing(), qPrintable(boxes.texts().join(QLatin1Char('|'))));
    QCOMPARE(rows(fx, form), before + 1);
}

// A month a layout matches by its exact text is stored with two digits: the
// window pads it as the field is left.
void TstTyping::periodsArePaddedWhenLeft()
{
    EntryFixture fx;
    writeReferences(fx);
    Boxes boxes;
    // Each form is opened in turn, and its window is destroyed at the end of the iteration.
    for (const QString &form : {QStringLiteral("TFrmSci"), QStringLiteral("TFrmCiPlano"), QStringLiteral("TFrmRemResp")}) {
        auto w = openForm(fx, form);
        QVERIFY(w);
        click(w->button(QStringLiteral("RzBitBtn1")));
        typeInto(*w, QStringLiteral("MES"), QStringLiteral("1"));
        QTest::keyClick(focused(), Qt::Key_Tab);
        // Polled, since the "1" only becomes "01" once the Tab has left the field.
        QTRY_COMPARE(w->fieldText(QStringLiteral("MES")), QStringLiteral("01"));
        typeInto(*w, QStringLiteral("MES"), QStringLiteral("99"));
        QTest::keyClick(focused(), Qt::Key_Tab);
        // "99" must stay "99", so there is no change to poll for. One pass of the event loop lets
        // any handler of the Tab run before the compare.
        QCoreApplication::processEvents();
        QCOMPARE(w->fieldText(QStringLiteral("MES")), QStringLiteral("99"));
        QCOMPARE(boxes.list.size(), 0);
    }
    // Saved as shown.
    auto w = openForm(fx, QStringLiteral("TFrmSci"));
    QVERIFY(w);
    click(w->button(QStringLiteral("RzBitBtn1")));
    fill(*w, validRows().value(QStringLiteral("TFrmSci")));
    // Confirmar is clicked without a Tab. The click leaving the field must still pad "7" to "07",
    // which the count by MES = '07' checks.
    typeInto(*w, QStringLiteral("MES"), QStringLiteral("7"));
    click(w->button(QStringLiteral("BtnConfirma")));
    QVERIFY2(!w->isEditing(), qPrintable(boxes.texts().join(QLatin1Char('|'))));
    QCOMPARE(fx.count(QStringLiteral("SELECT COUNT(*) FROM XRBQJ_SCI WHERE MES = '07' AND ANO = '2024'")), 1);
}

// --- amounts -----------------------------------------------------------------------------

void TstTyping::amountsAreStoredAsMeant_data()
{
    QTest::addColumn<QString>("typed");
    // For the saved cases, the value is expected with two decimals. A point followed by exactly
    // three digits reads as thousands ("1.500" becomes 1500.00), and otherwise as the decimal mark
    // ("1.5" becomes 1.50). Groups not of three, such as "12.34,50", are refused.
    QTest::addColumn<QString>("stored"); // empty = refused

    QTest::newRow("point for the comma") << "11.5" << "11.50";
    QTest::newRow("small point") << "1.5" << "1.50";
    QTest::newRow("thousands and cents") << "1.234,56" << "1234.56";
    QTest::newRow("one decimal") << "1234,5" << "1234.50";
    QTest::newRow("a thousand") << "1.500" << "1500.00";
    QTest::newRow("whole") << "350" << "350.00";
    QTest::newRow("points out of place") << "1.23.4" << "";
    QTest::newRow("thousands not by three") << "12.34,50" << "";
    QTest::newRow("too big for the column") << "12345678901234" << "";
}

// Typed into the per diem's "Valor" and saved with a click on Confirmar.
void TstTyping::amountsAreStoredAsMeant()
{
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    EntryFixture fx;
    Boxes boxes;
    auto w = openForm(fx, QStringLiteral("TFrmdiaria"));
    QVERIFY(w);
    click(w->button(QStringLiteral("RzBitBtn1")));
    fill(*w, validRows().value(QStringLiteral("TFrmdiaria")));
    typeInto(*w, QStringLiteral("VALOR"), typed);
    // The field keeps the keys exactly as typed. Any reading of the amount happens only on
    // Confirmar.
    QCOMPARE(w->fieldText(QStringLiteral("VALOR")), typed);
    click(w->button(QStringLiteral("BtnConfirma")));
    // EMPENHO 77 comes from the valid row. With no row saved, the scalar is empty, which the
    // refused cases expect.
    const QString value = fx.db().scalar(QStringLiteral("SELECT CAST(VALOR AS VARCHAR(30)) FROM XRBQJ_DIARIA WHERE EMPENHO = 77")).toString();
    if (stored.isEmpty()) {
        QVERIFY(w->isEditing());
        QCOMPARE(boxes.list.size(), 1);
        // The one warning must quote the typed text in double quotes and name the field Valor.
        QVERIFY2(boxes.last().contains(QLatin1Char('"') + typed + QLatin1Char('"')), qPrintable(boxes.last()));
        QVERIFY(boxes.last().contains(QStringLiteral("Valor")));
        QCOMPARE(focused(), w->field(QStringLiteral("VALOR")));
        QVERIFY(value.isEmpty());
        return;
    }
    // A saved case ends the edit, and the stored text must match exactly, decimals included.
    QVERIFY2(!w->isEditing(), qPrintable(boxes.texts().join(QLatin1Char('|'))));
    QCOMPARE(value, stored);
}

// QTEST_MAIN creates the application and runs every private slot. The .moc include is needed
// because the Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(TstTyping)
#include "tst_typing.moc"
