// The windows that keep the court's codes in the accounting tables: source of
// expenditure lines, revenue lines and carried-over commitments, organ types.

#include "config/frmfontexrb.h"
#include "config/mappings.h"
#include "windowfixture.h"
#include "widgets/formregistry.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableView>

using namespace xrbqj;
using namespace xrbqj::ui;
using namespace xrbqj::test;

namespace {

void seedDespesa(EntryFixture &fx)
{
    // Only FICHA, EXTRA and DOTAC are bound, so the four lines differ just by sheet, by the EXTRA
    // flag and by the amount, which reaches the grid in its formatted form (250000.75 is shown as
    // "250.000,75").
    const char *sql = "INSERT INTO DESDIS (FICHA, EMPRESA, BALCO, EXTRA, TIPO, CODLO, CFPRO, CATEC, FONGRUPO, FONCODIGO, FONINDUSO, DOTAC) "
                      "VALUES (?, 1, '333903000', ?, 'O', '02.01', '10.301.0010.2001', '33903000', '1', '02', '0010', ?)";
    // The sheets are inserted in the order 3, 1, 2, 4, so the grid order checked in
    // expenditureWindow (sheet 1 first, sheet 4 last) comes from the form and not from the insert
    // order.
    fx.testDb().exec(QString::fromLatin1(sql), {3, QStringLiteral("N"), QStringLiteral("1500.00")});
    fx.testDb().exec(QString::fromLatin1(sql), {1, QStringLiteral("N"), QStringLiteral("250000.75")});
    fx.testDb().exec(QString::fromLatin1(sql), {2, QStringLiteral("S"), QStringLiteral("10.00")}); // extra-budgetary
    // With sheet 2 left out of the window, three rows remain: row 0 is sheet 1, row 1 is sheet 3
    // and row 2 is sheet 4, the mapping every test on this form relies on.
    fx.testDb().exec(QString::fromLatin1(sql), {4, QStringLiteral("N"), QStringLiteral("99.90")});
}

void writeSources(EntryFixture &fx)
{
    // Writes the reference file the source lookup reads, with two sources in the order 100, 214;
    // selecting lookup row 1 therefore yields "214".
    fx.writeReference(QStringLiteral("FONTE_RECURSO.XML"),
                      {str(QStringLiteral("FREC_CODIGO"), 3), str(QStringLiteral("FREC_DESCRICAO"), 200),
                       str(QStringLiteral("FREC_NATUREZA"), 1), str(QStringLiteral("EXERCICIO"), 4)},
                      {{QStringLiteral("100"), QStringLiteral("Recursos Ordinários"), QStringLiteral("L"), QStringLiteral("2024")},
                       {QStringLiteral("214"), QStringLiteral("FUNDEB"), QStringLiteral("V"), QStringLiteral("2024")}});
}

// Types a code in the current cell of the grid, as the user does.
bool typeIn(MappingForm &form, int row, const QString &code)
{
    // Column 0 is the source column, the only one that becomes editable after alter().
    const int section = 0;
    // Making the cell current first is what moves the row, so the previously edited row is posted
    // to the cache just as when the user moves on.
    form.grid()->setCurrentIndex(form.model()->index(row, section));
    // The result is setData's, which is false when the form refuses the value, so callers can
    // QVERIFY on it.
    return form.model()->setData(form.model()->index(row, section), code);
}

} // namespace

// Each slot builds its own EntryFixture and Boxes, so no test depends on rows or messages left by
// another; sourceLookup_data feeds the table-driven sourceLookup.
class TstMappings : public QObject
{
    Q_OBJECT

private slots:
    void expenditureWindow();
    void severalRowsInOneSave();
    void cancelDiscardsTheSession();
    void confirmWithoutChange();
    void applyFailureKeepsTheEditState();
    void noRowCanBeAppended();
    void sourceLookup_data();
    void sourceLookup();
    void revenueShowsTheDescription();
    void remainderListsCarriedOverCommitments();
    void organTypeTouchesExactlyOneRow();
    void windowsAreRegistered();
};

void TstMappings::expenditureWindow()
{
    EntryFixture fx;
    seedDespesa(fx);
    Boxes boxes;
    MappingForm form(fx.db(), frmDespesaDef());
    QCOMPARE(form.windowTitle(), QStringLiteral("XRB - QJ"));
    QCOMPARE(form.findChild<QLabel *>(QStringLiteral("TitleBand"))->text(),
             QStringLiteral("Classificação das Fontes de Recurso das Fichas de Despesa"));
    // Ordinary lines only, by sheet.
    QCOMPARE(form.model()->rowCount(), 3);
    // Column 1 is the sheet: row 0 holds sheet 1 and row 2 sheet 4, so sheet 2 (EXTRA = 'S') is
    // absent and three rows remain.
    QCOMPARE(form.model()->index(0, 1).data().toString(), QStringLiteral("1"));
    QCOMPARE(form.model()->index(2, 1).data().toString(), QStringLiteral("4"));
    QCOMPARE(form.model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Fonte XRB (F1)"));
    QCOMPARE(form.model()->headerData(9, Qt::Horizontal).toString(), QStringLiteral("Dotação"));
    // DOTAC stored as 250000.75 is displayed with a dot for thousands and a comma for decimals.
    QCOMPARE(form.model()->index(0, 9).data().toString(), QStringLiteral("250.000,75"));
    // Browse: nothing can be typed; Alterar opens the source column only.
    QVERIFY(!(form.model()->flags(form.model()->index(0, 0)) & Qt::ItemIsEditable));
    QVERIFY(!form.findChild<QPushButton *>(QStringLiteral("BtnConfirma"))->isEnabled());
    // alter() switches to the edit state, which also enables the grid and relabels the close
    // button.
    form.alter();
    QVERIFY(form.isEditing());
    QVERIFY(form.grid()->isEnabled());
    QVERIFY(form.model()->flags(form.model()->index(0, 0)) & Qt::ItemIsEditable);
    // Column 1 (the sheet) stays read-only even in the edit state.
    QVERIFY(!(form.model()->flags(form.model()->index(0, 1)) & Qt::ItemIsEditable));
    QCOMPARE(form.findChild<QPushButton *>(QStringLiteral("BtnFechar"))->text(), QStringLiteral("Cancela&r"));
    QVERIFY(!form.findChild<QPushButton *>(QStringLiteral("BTNALTERA"))->isEnabled());
    // Boxes records every message box shown; entering the edit state must show none.
    QVERIFY(boxes.list.isEmpty());
}

void TstMappings::severalRowsInOneSave()
{
    EntryFixture fx;
    seedDespesa(fx);
    Boxes boxes;
    MappingForm form(fx.db(), frmDespesaDef());
    form.alter();
    // Row 0 is sheet 1 and row 2 is sheet 4, so the rows changed are not adjacent.
    QVERIFY(typeIn(form, 0, QStringLiteral("100")));
    QVERIFY(typeIn(form, 2, QStringLiteral("214")));
    // Moving on posted the first row; the second is still being edited and
    // nothing is in the database yet.
    QCOMPARE(form.table().rowState(0), CachedTable::RowState::Modified);
    QCOMPARE(form.table().currentRow(), 2);
    QVERIFY(form.table().isEditing());
    // Posted rows live only in the cache until confirm, so the table still has no code.
    QCOMPARE(fx.count(QStringLiteral("SELECT COUNT(*) FROM DESDIS WHERE GRUPO_XRB IS NOT NULL")), 0);

    // confirm() writes every pending row at once and must end its transaction, which the check on
    // inTransaction below makes sure of.
    QVERIFY(form.confirm());
    QCOMPARE(boxes.texts(), QStringList{QStringLiteral("Alteração efetuada com Sucesso!!!")});
    QCOMPARE(boxes.list.first().caption, QStringLiteral("Informação"));
    QVERIFY(!form.isEditing());
    QVERIFY(!fx.db().inTransaction());
    QCOMPARE(fx.db().scalar(QStringLiteral("SELECT GRUPO_XRB FROM DESDIS WHERE FICHA = 1")).toString(), QStringLiteral("100"));
    QCOMPARE(fx.db().scalar(QStringLiteral("SELECT GRUPO_XRB FROM DESDIS WHERE FICHA = 4")).toString(), QStringLiteral("214"));
    // Sheets 2 and 3 keep a null code: sheet 3 was not typed in and sheet 2 never appears in the
    // grid.
    QCOMPARE(fx.count(QStringLiteral("SELECT COUNT(*) FROM DESDIS WHERE GRUPO_XRB IS NULL")), 2);
    // The other columns were left as they were.
    QCOMPARE(fx.db().scalar(QStringLiteral("SELECT DOTAC FROM DESDIS WHERE FICHA = 1")).toString(), QStringLiteral("250000.75"));
    // After a successful confirm the form is back in browse, with the source column read-only
    // again.
    QVERIFY(!(form.model()->flags(form.model()->index(0, 0)) & Qt::ItemIsEditable));
    QCOMPARE(form.findChild<QPushButton *>(QStringLiteral("BtnFechar"))->text(), QStringLiteral("Fecha&r"));
}

void TstMappings::cancelDiscardsTheSession()
{
    EntryFixture fx;
    seedDespesa(fx);
    Boxes boxes;
    MappingForm form(fx.db(), frmDespesaDef());
    form.alter();
    QVERIFY(typeIn(form, 0, QStringLiteral("100")));
    QVERIFY(typeIn(form, 1, QStringLiteral("101")));
    // In the edit state the close button reads "Cancelar" and discards the cached session instead
    // of closing.
    form.findChild<QPushButton *>(QStringLiteral("BtnFechar"))->click();
    QVERIFY(!form.isEditing());
    QCOMPARE(form.table().pendingCount(), 0);
    // The cell shows the value read from the database again, which for these lines is empty.
    QCOMPARE(form.model()->index(0, 0).data().toString(), QString());
    QCOMPARE(fx.count(QStringLiteral("SELECT COUNT(*) FROM DESDIS WHERE GRUPO_XRB IS NOT NULL")), 0);
    QVERIFY(boxes.list.isEmpty());
}

void TstMappings::confirmWithoutChange()
{
    EntryFixture fx;
    seedDespesa(fx);
    Boxes boxes;
    MappingForm form(fx.db(), frmDespesaDef());
    form.alter();
    // Confirming with nothing changed still counts as success and shows the same message.
    QVERIFY(form.confirm());
    QCOMPARE(boxes.texts(), QStringList{QStringLiteral("Alteração efetuada com Sucesso!!!")});

    // Alterar with no rows.
    EntryFixture empty;
    // The success message from the first form is cleared so the next check sees only the message
    // from the empty form.
    boxes.clear();
    MappingForm none(empty.db(), frmDespesaDef());
    // With no lines to show, alter() refuses with an information message and the form stays in
    // browse.
    none.alter();
    QCOMPARE(boxes.texts(), QStringList{QStringLiteral("Não existem registros para alterar!!!")});
    QCOMPARE(boxes.list.first().kind, Message::Informacao);
    QVERIFY(!none.isEditing());
}

void TstMappings::applyFailureKeepsTheEditState()
{
    EntryFixture fx;
    seedDespesa(fx);
    Boxes boxes;
    MappingForm form(fx.db(), frmDespesaDef());
    form.alter();
    QVERIFY(typeIn(form, 0, QStringLiteral("100")));
    // Another session changes the line meanwhile: the row read is no longer
    // there. Nothing is saved, the user is told another user changed it and
    // what was typed stays for a second confirmation.
    fx.testDb().exec(QStringLiteral("UPDATE DESDIS SET DOTAC = 1 WHERE FICHA = 1"));
    QVERIFY(!form.confirm());
    QCOMPARE(boxes.list.size(), 1);
    QVERIFY2(boxes.list.first().text.startsWith(QStringLiteral("Atenção!!! \n\nOutro usuário alterou este registro")),
             qPrintable(boxes.list.first().text));
    QCOMPARE(boxes.list.first().kind, Message::Aviso);
    QVERIFY(form.isEditing());
    // The failed save leaves no transaction open.
    QVERIFY(!fx.db().inTransaction());
    // The typed code stays in the grid, so the user can confirm again without retyping.
    QCOMPARE(form.model()->index(0, 0).data().toString(), QStringLiteral("100"));
    QCOMPARE(fx.count(QStringLiteral("SELECT COUNT(*) FROM DESDIS WHERE GRUPO_XRB IS NOT NULL")), 0);
    // Confirming again saves what was typed.
    QVERIFY(form.confirm());
    QCOMPARE(fx.count(QStringLiteral("SELECT COUNT(*) FROM DESDIS WHERE GRUPO_XRB IS NOT NULL")), 1);
}

void TstMappings::noRowCanBeAppended()
{
    EntryFixture fx;
    seedDespesa(fx);
    // A revenue line is added so that the revenue form also has a row to navigate from.
    fx.testDb().exec(QStringLiteral("INSERT INTO RECDIS (FICHA, EMPRESA, EXTRA, CODRE) VALUES (1, 1, 'N', '1112.01.00.00')"));
    Boxes boxes;
    for (const MappingDef &def : {frmDespesaDef(), frmReceitaDef()}) {
        MappingForm form(fx.db(), def);
        // The window is shown and must be active so that the key clicks reach the grid.
        form.show();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        form.alter();
        const int rows = form.model()->rowCount();
        // Starting from the last row, Down twice is where a grid that appends rows would add one.
        form.grid()->setCurrentIndex(form.model()->index(rows - 1, 0));
        QTest::keyClick(form.grid(), Qt::Key_Down);
        QTest::keyClick(form.grid(), Qt::Key_Down);
        QCOMPARE(form.model()->rowCount(), rows);
        // Both the view's model and the cached table keep their row count, so no blank row was
        // appended.
        QCOMPARE(form.table().rowCount(), rows);
        // Cancel leaves the edit state before the next definition is checked.
        form.cancel();
    }
    QVERIFY(boxes.list.isEmpty());
}

void TstMappings::sourceLookup_data()
{
    // norvaFolder is whether the install folder setting is valid, file is whether the reference
    // XML is written, and editing is whether alter() is called before F1.
    QTest::addColumn<bool>("norvaFolder");
    QTest::addColumn<bool>("file");
    QTest::addColumn<bool>("editing");
    // "not found" is a marker: the test builds the full expected text itself, because it contains
    // the fixture's year folder.
    QTest::addColumn<QString>("message"); // empty = none
    QTest::addColumn<bool>("opens");

    QTest::newRow("edit state: the list opens") << true << true << true << "" << true;
    QTest::newRow("browse state: nothing") << true << true << false << "" << false;
    QTest::newRow("file missing") << true << false << true << "not found" << false;
    // With the file missing but the form in browse, no message appears, so the edit state is
    // checked before the file.
    QTest::newRow("file missing, browse state") << true << false << false << "" << false;
    // A wrong install folder gives its own message even though the reference file exists.
    QTest::newRow("NORVA folder wrong")
        << false << true << true << "Local de Instalação do Norva Inválido!!!\nEntre em Configurações > Gerais e informe!!!" << false;
}

void TstMappings::sourceLookup()
{
    QFETCH(bool, norvaFolder);
    QFETCH(bool, file);
    QFETCH(bool, editing);
    QFETCH(QString, message);
    QFETCH(bool, opens);
    EntryFixture fx;
    seedDespesa(fx);
    if (file)
        writeSources(fx);
    // Points the install folder setting at a path that does not exist.
    if (!norvaFolder)
        writeLocalNorva(QStringLiteral("/nao/existe/"));
    Boxes boxes;
    MappingForm form(fx.db(), frmDespesaDef());
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    if (editing)
        form.alter();
    // The current cell is in column 3 of row 1 (sheet 3); F1 still fills the source column of that
    // row, as checked afterwards.
    form.grid()->setCurrentIndex(form.model()->index(1, 3));

    QString opened;
    QStringList codes;
    if (opens) {
        // The lookup runs modally, so its checks and the choice of row are made from the handler
        // run when the dialog opens, before F1 returns.
        whenModal([&](QDialog *d) {
            auto *w = static_cast<LookupWindow *>(d);
            opened = d->objectName() + QLatin1Char('|') + w->heading()->text();
            for (int r = 0; r < w->model()->rows(); ++r)
                codes << w->model()->value(r, QStringLiteral("FREC_CODIGO")).toString();
            QCOMPARE(w->confirmButton()->text(), QStringLiteral("&Confirmar"));
            QCOMPARE(w->cancelButton()->text(), QStringLiteral("Cancela&r"));
            // Row 1 of the lookup is source 214, following the order written by writeSources.
            w->grid()->selectRow(1);
            d->accept();
        });
    }
    QTest::keyClick(form.grid(), Qt::Key_F1);

    if (message.isEmpty()) {
        QVERIFY(boxes.list.isEmpty());
    } else if (message == QLatin1String("not found")) {
        QCOMPARE(boxes.list.size(), 1);
        // The message names the file by its native path under the fixture's year folder.
        const QString expected = QDir::toNativeSeparators(fx.yearFolder() + QStringLiteral("/FONTE_RECURSO.XML"));
        QCOMPARE(boxes.last(), QStringLiteral("Arquivo \"") + expected
                                   + QStringLiteral("\" não encontrado!!!\nEntre em Configurações > Gerais e informe!!!"));
        QCOMPARE(boxes.list.first().kind, Message::Aviso);
    } else {
        QCOMPARE(boxes.texts(), QStringList{message});
    }
    if (opens) {
        QCOMPARE(opened, QStringLiteral("TFrmFonteXrb|Fontes de Recurso - XRB/QJ "));
        QCOMPARE(codes, (QStringList{QStringLiteral("100"), QStringLiteral("214")}));
        // Accepting the lookup put the chosen code into column 0 of the current row, as a cached
        // change.
        QCOMPARE(form.model()->index(1, 0).data().toString(), QStringLiteral("214"));
        QVERIFY(form.confirm());
        // After confirm the code lands on sheet 3, the line shown in row 1.
        QCOMPARE(fx.db().scalar(QStringLiteral("SELECT GRUPO_XRB FROM DESDIS WHERE FICHA = 3")).toString(), QStringLiteral("214"));
    } else {
        QVERIFY(opened.isEmpty());
        // When the lookup does not open, nothing is cached.
        QCOMPARE(form.table().pendingCount(), 0);
    }
}

void TstMappings::revenueShowsTheDescription()
{
    EntryFixture fx;
    fx.testDb().exec(QStringLiteral("INSERT INTO RECTAB (CODRE, NOMRE) VALUES ('1112.01.00.00', 'IPTU')"));
    // This ordinary line belongs to company 2, and it is still the one listed.
    fx.testDb().exec(QStringLiteral("INSERT INTO RECDIS (FICHA, EMPRESA, EXTRA, CODRE, TOTOR) VALUES (7, 2, 'N', '1112.01.00.00', 1000)"));
    // The extra-budgetary line of company 1 is left out and must keep a null code after the save.
    fx.testDb().exec(QStringLiteral("INSERT INTO RECDIS (FICHA, EMPRESA, EXTRA, CODRE, TOTOR) VALUES (8, 1, 'S', '1112.01.00.00', 5)"));
    Boxes boxes;
    MappingForm form(fx.db(), frmReceitaDef());
    QCOMPARE(form.model()->rowCount(), 1);
    QCOMPARE(form.model()->headerData(3, Qt::Horizontal).toString(), QStringLiteral("Descrição"));
    // The description comes from RECTAB through the line's CODRE.
    QCOMPARE(form.model()->index(0, 3).data().toString(), QStringLiteral("IPTU"));
    // Column 8 shows 2, the company of the listed line.
    QCOMPARE(form.model()->index(0, 8).data().toString(), QStringLiteral("2"));
    form.alter();
    QVERIFY(typeIn(form, 0, QStringLiteral("100")));
    QVERIFY(form.confirm());
    QCOMPARE(fx.db().scalar(QStringLiteral("SELECT GRUPO_XRB FROM RECDIS WHERE FICHA = 7")).toString(), QStringLiteral("100"));
    QVERIFY(fx.db().scalar(QStringLiteral("SELECT GRUPO_XRB FROM RECDIS WHERE FICHA = 8")).isNull());
}

void TstMappings::remainderListsCarriedOverCommitments()
{
    EntryFixture fx;
    // Sheet 50 and sheet 60 differ only in BALCO.
    fx.testDb().exec(QStringLiteral("INSERT INTO DESDIS (FICHA, EMPRESA, BALCO, EXTRA) VALUES (50, 1, '321110000', 'N')"));
    fx.testDb().exec(QStringLiteral("INSERT INTO DESDIS (FICHA, EMPRESA, BALCO, EXTRA) VALUES (60, 1, '333903000', 'N')"));
    const char *sql = "INSERT INTO DESPES (FICHA, DATAE, TPEM, VADEM, NEMPG, CODIF) VALUES (?, ?, ?, ?, ?, 10)";
    fx.testDb().exec(QString::fromLatin1(sql), {50, QDate(2024, 1, 2), QStringLiteral("OR"), QStringLiteral("100.00"), 12});
    fx.testDb().exec(QString::fromLatin1(sql), {50, QDate(2024, 1, 2), QStringLiteral("OR"), QStringLiteral("80.00"), 11});
    fx.testDb().exec(QString::fromLatin1(sql), {50, QDate(2024, 1, 3), QStringLiteral("AN"), QStringLiteral("-80.00"), 13});
    // Of the four commitments only 11 and 12 appear: 13 is of type AN and 14 belongs to sheet 60.
    fx.testDb().exec(QString::fromLatin1(sql), {60, QDate(2024, 1, 2), QStringLiteral("OR"), QStringLiteral("5.00"), 14});
    Boxes boxes;
    MappingForm form(fx.db(), frmRestoDef());
    QCOMPARE(form.model()->rowCount(), 2);
    QCOMPARE(form.model()->index(0, 1).data().toString(), QStringLiteral("11"));
    // The rows are ordered by commitment number, 11 before 12, although 12 was inserted first.
    QCOMPARE(form.model()->index(1, 1).data().toString(), QStringLiteral("12"));
    // The commitment date is shown as day/month/year.
    QCOMPARE(form.model()->index(0, 2).data().toString(), QStringLiteral("02/01/2024"));
    form.alter();
    // Row 1 is commitment 12.
    QVERIFY(typeIn(form, 1, QStringLiteral("10001")));
    QVERIFY(form.confirm());
    QCOMPARE(fx.db().scalar(QStringLiteral("SELECT GRUPO_XRB FROM DESPES WHERE NEMPG = 12")).toString(), QStringLiteral("10001"));
    QCOMPARE(fx.count(QStringLiteral("SELECT COUNT(*) FROM DESPES WHERE GRUPO_XRB IS NOT NULL")), 1);
}

void TstMappings::organTypeTouchesExactlyOneRow()
{
    EntryFixture fx;
    // An organ may be listed under several powers.
    fx.testDb().exec(QStringLiteral("ALTER TABLE TABORGAO DROP CONSTRAINT PK_TABORGAO"));
    const char *sql = "INSERT INTO TABORGAO (ORGAO, NOME, PODER, TIPO_XRB) VALUES (?, ?, ?, ?)";
    fx.testDb().exec(QString::fromLatin1(sql), {QStringLiteral("01"), QStringLiteral("CAMARA"), QStringLiteral("01"), 1});
    fx.testDb().exec(QString::fromLatin1(sql), {QStringLiteral("01"), QStringLiteral("CAMARA"), QStringLiteral("02"), 1});
    fx.testDb().exec(QString::fromLatin1(sql), {QStringLiteral("02"), QStringLiteral("PREFEITURA"), QStringLiteral("02"), 2});
    fx.testDb().exec(QString::fromLatin1(sql), {QStringLiteral("03"), QStringLiteral("FUNDO"), QStringLiteral("99"), 3});
    Boxes boxes;
    MappingForm form(fx.db(), frmTipoOrgaoDef());
    QCOMPARE(form.model()->rowCount(), 2); // organ 01 once, organ 03 left out
    QCOMPARE(form.model()->index(1, 1).data().toString(), QStringLiteral("PREFEITURA"));
    QCOMPARE(form.model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Nome do Orgão"));

    // Organ 01 has two rows with the same type: the change would touch both.
    form.alter();
    // Column 2 is the type column.
    QVERIFY(form.model()->setData(form.model()->index(0, 2), QStringLiteral("5")));
    // The update for organ 01 would match both of its rows, so the save is refused with an error
    // and nothing is written.
    QVERIFY(!form.confirm());
    QCOMPARE(boxes.texts(), QStringList{QStringLiteral("Erro ao Efetuar a Alteração!!!")});
    QCOMPARE(fx.count(QStringLiteral("SELECT COUNT(*) FROM TABORGAO WHERE TIPO_XRB = 5")), 0);
    // cancel() discards the refused change so that the next session starts clean.
    form.cancel();

    // Organ 02 is one row: it changes.
    boxes.clear();
    form.alter();
    QVERIFY(form.model()->setData(form.model()->index(1, 2), QStringLiteral("7")));
    QVERIFY(form.confirm());
    QCOMPARE(boxes.texts(), QStringList{QStringLiteral("Alteração efetuada com Sucesso!!!")});
    QCOMPARE(fx.db().scalar(QStringLiteral("SELECT TIPO_XRB FROM TABORGAO WHERE ORGAO = '02'")).toInt(), 7);
    // Organ 01 keeps type 1 on both of its rows.
    QCOMPARE(fx.count(QStringLiteral("SELECT COUNT(*) FROM TABORGAO WHERE ORGAO = '01' AND TIPO_XRB = 1")), 2);

    // A type that is not a number is refused in the cell.
    form.alter();
    boxes.clear();
    // A non-numeric type is refused by setData itself, before any save, and is reported through a
    // message box.
    QVERIFY(!form.model()->setData(form.model()->index(1, 2), QStringLiteral("x")));
    QCOMPARE(boxes.texts(), QStringList{form.model()->lastError()});
    // Named by the column's title, never by the table's name for it.
    QCOMPARE(boxes.last(), QStringLiteral("Valor inválido para o campo Tipo: \"x\""));
}

void TstMappings::windowsAreRegistered()
{
    // Each of the four window definitions has a non-empty grid.
    QVERIFY(!frmDespesaDef().grid.isEmpty());
    QVERIFY(!frmReceitaDef().grid.isEmpty());
    QVERIFY(!frmRestoDef().grid.isEmpty());
    QVERIFY(!frmTipoOrgaoDef().grid.isEmpty());
    // The fixture supplies the database that each created window is given.
    EntryFixture fx;
    for (const char *name : {"TFrmDespesa", "TFrmReceita", "TFrmResto", "TFrmTipoOrgao"}) {
        QVERIFY2(FormRegistry::instance().contains(QString::fromLatin1(name)), name);
        // The window is created with no parent, so the unique_ptr owns and deletes it.
        std::unique_ptr<QWidget> w(FormRegistry::instance().create(QString::fromLatin1(name), fx.db(), nullptr));
        QVERIFY(qobject_cast<QDialog *>(w.get()));
        // Each created window carries the same name it is registered under.
        QCOMPARE(w->objectName(), QString::fromLatin1(name));
    }
}

// Creates the application object and runs every private slot of TstMappings.
QTEST_MAIN(TstMappings)
#include "tst_mappings.moc"
