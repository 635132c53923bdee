/*
 * Drives the entity form against a fresh test database that holds two TABEMPRESA rows. It checks
 * the browse and edit states, saving, cancelling, the CPF checks and the keyboard moves. init
 * builds the database and a shown form before each test, and cleanup destroys them, so every test
 * starts in browse mode on entity 1. Boxes captures messages instead of showing them. stored reads
 * a column through a second session, so only committed values count. The tests use both the form's
 * buttons and its public calls such as alter, confirm and checkCpf.
 */
#include "config/frmentidade.h"
#include "core/cachedtable.h"
#include "core/database.h"
#include "widgets/messages.h"
#include "testdb.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

using namespace xrbqj;
using namespace xrbqj::ui;

namespace {

// Collects every message passed to the handler while an instance lives, so tests can check texts,
// captions and kinds without a dialog blocking. The destructor removes the handler, and a test
// that creates one after some steps sees only the messages that come later.
struct Boxes
{
    QList<Message> list;
    Boxes()
    {
        setMessageHandler([this](const Message &m) {
            list << m;
            return false;
        });
    }
    ~Boxes() { setMessageHandler(nullptr); }
    // Only the texts, in the order they were raised, so a whole sequence can be compared with one
    // QStringList.
    QStringList texts() const
    {
        QStringList t;
        for (const Message &m : list)
            t << m.text;
        return t;
    }
};

} // namespace

class TestFrmEntidade : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void browseOnShow();
    void alterAndConfirmSaves();
    void confirmWithoutChangeWritesNothing();
    void failedApplyStaysInEdit();
    void cancelDiscards();
    void cpfMessages_data();
    void cpfMessages();
    void cpfCheckOnLeavingTheField();
    void ufList();
    void enterMovesFocus();

private:
    // Reads the committed value of one TABEMPRESA column for entity empresa. The default 1 is the
    // entity the form opens on.
    QString stored(const QString &column, int empresa = 1);
    std::unique_ptr<test::TestDatabase> m_db;
    std::unique_ptr<FrmEntidade> m_form;
};

void TestFrmEntidade::init()
{
    m_db = test::TestDatabase::create();
    // Entity 2 is inserted first, so finding entity 1 on the first grid row shows that the rows
    // are ordered by EMPRESA and not by insertion. Entity 2 gets a null CPF_CONT for the blank
    // case in browseOnShow.
    m_db->exec(QStringLiteral("INSERT INTO TABEMPRESA (EMPRESA, NOME, CGC, MNOME, CPF_CONT) VALUES (?, ?, ?, ?, ?)"),
               {2, QStringLiteral("CÂMARA MUNICIPAL"), QStringLiteral("11.111.111/0001-11"), QStringLiteral("T"), QVariant()});
    m_db->exec(QStringLiteral("INSERT INTO TABEMPRESA (EMPRESA, NOME, CGC, MNOME, CPF_CONT) VALUES (?, ?, ?, ?, ?)"),
               {1, QStringLiteral("PREFEITURA MUNICIPAL"), QStringLiteral("22.222.222/0001-22"), QStringLiteral("T"),
                QStringLiteral("529.982.247-25")});
    m_form = std::make_unique<FrmEntidade>(m_db->database());
    m_form->resize(1100, 700);
    m_form->show();
}

void TestFrmEntidade::cleanup()
{
    // The form is destroyed before the database it was built on, in reverse order of creation.
    m_form.reset();
    m_db.reset();
}

QString TestFrmEntidade::stored(const QString &column, int empresa)
{
    // A second session sees only what was committed.
    auto other = m_db->database().openSibling(QStringLiteral("verifica"));
    // The column name is spliced in with arg because a column cannot be a bound parameter. Only
    // the tests' literals reach it.
    return other->scalar(QStringLiteral("SELECT %1 FROM TABEMPRESA WHERE EMPRESA = ?").arg(column), {empresa}).toString();
}

void TestFrmEntidade::browseOnShow()
{
    FrmEntidade &f = *m_form;
    // Six pages, checked by count and by the titles of the first and last.
    QCOMPARE(f.pages()->count(), 6);
    QCOMPARE(f.pages()->tabText(0), QStringLiteral("Dados Entidade"));
    QCOMPARE(f.pages()->tabText(5), QStringLiteral("Secretário de Finanças"));
    QCOMPARE(f.pages()->currentIndex(), 0);
    // Showing the form leaves it in browse mode, where CGC is disabled and only Alterar and Fechar
    // are usable.
    QVERIFY(!f.isEditing());
    // Ordered by EMPRESA: the first row is entity 1.
    QCOMPARE(f.grid()->model()->rowCount(), 2);
    QCOMPARE(f.grid()->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Entidade"));
    QCOMPARE(f.grid()->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Nome da Entidade"));
    QCOMPARE(f.edit(QStringLiteral("NOME"))->text(), QStringLiteral("PREFEITURA MUNICIPAL"));
    QCOMPARE(f.edit(QStringLiteral("CPF_CONT"))->text(), QStringLiteral("529.982.247-25"));
    QVERIFY(!f.edit(QStringLiteral("CGC"))->isEnabled());
    QVERIFY(f.grid()->isEnabled());
    QVERIFY(f.alterButton()->isEnabled());
    QVERIFY(!f.confirmButton()->isEnabled());
    QVERIFY(f.closeButton()->isEnabled());
    QCOMPARE(f.closeButton()->text(), QStringLiteral("Fechar"));
    // Selecting a row shows that entity.
    f.grid()->setCurrentIndex(f.grid()->model()->index(1, 0));
    QCOMPARE(f.edit(QStringLiteral("NOME"))->text(), QStringLiteral("CÂMARA MUNICIPAL"));
    // Entity 2's CPF_CONT is null. Whatever the edit shows for it must leave nothing once dots,
    // dashes, underscores and spaces are removed.
    QVERIFY(f.edit(QStringLiteral("CPF_CONT"))->text().remove(QRegularExpression(QStringLiteral("[.\\-_ ]"))).isEmpty());
    // Every column of the pages has its edit.
    for (const char *c : {"EMPRESA", "NOME", "CGC", "ENDERECO", "BAIRRO", "CEP", "FONE", "FAX", "COD_XRB", "RESP_LIQUIDA",
                          "NOME_AUTORID", "CPF_AUTORID", "RG_AUTORID", "END_AUTORID", "FONE_AUTORID", "FILIACAO_AUTORID",
                          "EMAIL_AUTORID", "CARGO_AUTORID", "INIMANDATO_AUTORID", "FIMMANDATO_AUTORID", "NOME_CONT",
                          "CPF_CONT", "RG_CONT", "FONE_CONT", "END_CONT", "FILIACAO_CONT", "EMAIL_CONT", "INIMANDATO_CONT",
                          "FIMMANDATO_CONT", "CRC_CONT", "NOME_TESOU", "CPF_TESOU", "RG_TESOU", "FONE_TESOU", "END_TESOU",
                          "FILIACAO_TESOU", "EMAIL_TESOU", "CARGO_TESOU", "INIMANDATO_TESOU", "FIMMANDATO_TESOU",
                          "NOME_ORDENA", "CPF_ORDENA", "RG_ORDENA", "FONE_ORDENA", "END_ORDENA", "FILIACAO_ORDENA",
                          "EMAIL_ORDENA", "CARGO_ORDENA", "INIMANDATO_ORDENA", "FIMMANDATO_ORDENA", "MATR_ORDENA",
                          "NOME_FINAN", "CPF_FINAN", "RG_FINAN", "FONE_FINAN", "END_FINAN", "FILIACAO_FINAN",
                          "EMAIL_FINAN", "CARGO_FINAN", "INIMANDATO_FINAN", "FIMMANDATO_FINAN"})
        QVERIFY2(f.edit(QString::fromLatin1(c)), c);
}

void TestFrmEntidade::alterAndConfirmSaves()
{
    FrmEntidade &f = *m_form;
    // Starting from page 3 shows that Alterar brings the user back to the first page.
    f.pages()->setCurrentIndex(3);
    f.alterButton()->click();
    QVERIFY(f.isEditing());
    QCOMPARE(f.pages()->currentIndex(), 0);
    QCOMPARE(f.closeButton()->text(), QStringLiteral("Cancelar"));
    QVERIFY(f.closeButton()->isEnabled());
    QVERIFY(f.confirmButton()->isEnabled());
    QVERIFY(!f.alterButton()->isEnabled());
    QVERIFY(!f.grid()->isEnabled());
    // CGC is disabled in browse mode and becomes editable here.
    QVERIFY(f.edit(QStringLiteral("CGC"))->isEnabled());
    // Number and name stay read-only.
    QVERIFY(!f.edit(QStringLiteral("EMPRESA"))->isEnabled());
    QVERIFY(!f.edit(QStringLiteral("NOME"))->isEnabled());

    QLineEdit *cod = f.edit(QStringLiteral("COD_XRB"));
    // COD_XRB is cleared first so that the stored value is exactly what was typed.
    cod->clear();
    QTest::keyClicks(cod, QStringLiteral("1234"));
    QLineEdit *cpf = f.edit(QStringLiteral("CPF_TESOU"));
    cpf->setFocus();
    cpf->home(false);
    QTest::keyClicks(cpf, QStringLiteral("11144477735"));
    f.ufCombo()->setCurrentIndex(f.ufCombo()->findText(QStringLiteral("GO")));
    // setCurrentIndex does not emit activated, which Qt sends only for a user's choice, so the
    // test emits it the way a user's pick would.
    emit f.ufCombo()->activated(f.ufCombo()->currentIndex());

    // Created just before confirm, so only messages raised while saving are counted.
    Boxes boxes;
    QVERIFY(f.confirm());
    QVERIFY(boxes.list.isEmpty());
    QVERIFY(!f.isEditing());
    QCOMPARE(f.closeButton()->text(), QStringLiteral("Fechar"));
    QVERIFY(!m_db->database().inTransaction());
    QCOMPARE(stored(QStringLiteral("COD_XRB")), QStringLiteral("1234"));
    QCOMPARE(stored(QStringLiteral("CPF_TESOU")), QStringLiteral("111.444.777-35"));
    QCOMPARE(stored(QStringLiteral("UF_CRC_CONT")), QStringLiteral("GO"));
    // Entity 2 keeps its empty COD_XRB, so confirm writes only the row being edited.
    QCOMPARE(stored(QStringLiteral("COD_XRB"), 2), QString());
}

void TestFrmEntidade::confirmWithoutChangeWritesNothing()
{
    FrmEntidade &f = *m_form;
    // A trigger would fail any write.
    m_db->exec(QStringLiteral("CREATE EXCEPTION FALHA_TESTE 'gravação bloqueada'"));
    m_db->execScript(QStringLiteral("SET TERM ^ ;\nCREATE TRIGGER TESTE_BLOQUEIO FOR TABEMPRESA BEFORE UPDATE AS\n"
                                    "BEGIN\n  EXCEPTION FALHA_TESTE;\nEND^\nSET TERM ; ^"));
    f.alter();
    Boxes boxes;
    QVERIFY(f.confirm());
    QVERIFY(boxes.list.isEmpty());
    QVERIFY(!f.isEditing());
}

void TestFrmEntidade::failedApplyStaysInEdit()
{
    FrmEntidade &f = *m_form;
    // The database itself rejects COD_XRB = 'X', so the write fails inside the save and not in the
    // form.
    m_db->exec(QStringLiteral("ALTER TABLE TABEMPRESA ADD CONSTRAINT CK_TESTE_COD CHECK (COD_XRB IS NULL OR COD_XRB <> 'X')"));
    f.alter();
    QLineEdit *cod = f.edit(QStringLiteral("COD_XRB"));
    // Entity 1 has no COD_XRB, so after these key clicks the field holds just X.
    QTest::keyClicks(cod, QStringLiteral("X"));
    Boxes boxes;
    QVERIFY(!f.confirm());
    QVERIFY(!boxes.list.isEmpty());
    QCOMPARE(boxes.list.last().text, QStringLiteral("Erro ao Gravar o Registro!"));
    QCOMPARE(boxes.list.last().caption, QStringLiteral("Erro"));
    // After the failure the form stays in edit mode, the transaction is closed and the typed text
    // is kept for correction.
    QVERIFY(f.isEditing());
    QVERIFY(!m_db->database().inTransaction());
    QCOMPARE(cod->text(), QStringLiteral("X"));
    // Corrected, it saves.
    cod->clear();
    QTest::keyClicks(cod, QStringLiteral("Y"));
    // The list is cleared so that the second confirm is judged on its own messages.
    boxes.list.clear();
    QVERIFY(f.confirm());
    QVERIFY(boxes.list.isEmpty());
    QCOMPARE(stored(QStringLiteral("COD_XRB")), QStringLiteral("Y"));
}

void TestFrmEntidade::cancelDiscards()
{
    FrmEntidade &f = *m_form;
    f.alter();
    QLineEdit *bairro = f.edit(QStringLiteral("BAIRRO"));
    // BAIRRO is empty in the seed, so an empty edit after cancelling shows that the typed text was
    // thrown away.
    QTest::keyClicks(bairro, QStringLiteral("CENTRO"));
    f.closeButton()->click(); // "Cancelar"
    QVERIFY(!f.isEditing());
    QCOMPARE(f.closeButton()->text(), QStringLiteral("Fechar"));
    QVERIFY(bairro->text().isEmpty());
    // No change is left pending in the form's table, and nothing reached the database.
    QCOMPARE(f.table().pendingCount(), 0);
    QCOMPARE(stored(QStringLiteral("BAIRRO")), QString());
    QVERIFY(f.isVisible());
    f.closeButton()->click(); // "Fechar" closes
    QVERIFY(!f.isVisible());
}

// Each row names the CPF column, the digits typed and the expected warning. An empty warning means
// the value must be accepted.
void TestFrmEntidade::cpfMessages_data()
{
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message"); // "" = none
    // The same rejected number is used for all five CPF fields, so each field's own wording of the
    // message is checked.
    const QString bad = QStringLiteral("12345678900");
    QTest::newRow("autoridade") << "CPF_AUTORID" << bad << QStringLiteral("Campo CPF DA AUTORIDADE Inválido!");
    QTest::newRow("contador") << "CPF_CONT" << bad << QStringLiteral("Campo CPF DO CONTADOR Inválido!");
    QTest::newRow("tesoureiro") << "CPF_TESOU" << bad << QStringLiteral("Campo CPF DO TESOUREIRO Inválido!");
    QTest::newRow("ordenador") << "CPF_ORDENA" << bad << QStringLiteral("Campo CPF DO AUTORIZADOR DE DESPESA Inválido!");
    QTest::newRow("finanças") << "CPF_FINAN" << bad << QStringLiteral("Campo CPF DO SECRETÁRIO DE FINANÇAS Inválido!");
    QTest::newRow("repeated digits") << "CPF_CONT" << QStringLiteral("11111111111") << QStringLiteral("Campo CPF DO CONTADOR Inválido!");
    QTest::newRow("incomplete") << "CPF_FINAN" << QStringLiteral("123") << QStringLiteral("Campo CPF DO SECRETÁRIO DE FINANÇAS Inválido!");
    // These are the digits of the CPF seeded for entity 1, which the form accepts.
    QTest::newRow("valid") << "CPF_AUTORID" << QStringLiteral("52998224725") << QString();
    QTest::newRow("blank") << "CPF_TESOU" << QString() << QString();
}

void TestFrmEntidade::cpfMessages()
{
    QFETCH(QString, column);
    QFETCH(QString, typed);
    QFETCH(QString, message);
    FrmEntidade &f = *m_form;
    f.alter();
    QLineEdit *cpf = f.edit(column);
    // The field is cleared, focused and given its cursor at the start, so the typed digits fill it
    // from the first position.
    cpf->clear();
    cpf->setFocus();
    cpf->home(false);
    QTest::keyClicks(cpf, typed);
    // Created after typing, so only the messages from checkCpf are counted.
    Boxes boxes;
    // checkCpf returns true exactly when no message is expected.
    QCOMPARE(f.checkCpf(cpf), message.isEmpty());
    QCOMPARE(boxes.texts(), message.isEmpty() ? QStringList() : QStringList{message});
    if (!message.isEmpty()) {
        // Rejections are warnings: caption Atenção, kind Aviso.
        QCOMPARE(boxes.list.first().caption, QStringLiteral("Atenção"));
        QCOMPARE(boxes.list.first().kind, Message::Aviso);
    }
}

void TestFrmEntidade::cpfCheckOnLeavingTheField()
{
    FrmEntidade &f = *m_form;
    QApplication::setActiveWindow(&f);
    // Focus changes only reach the fields in an active window, so the test waits until the form is
    // active.
    QVERIFY(QTest::qWaitForWindowActive(&f));
    f.alter();
    // This page holds CPF_CONT and RG_CONT, so both can take focus.
    f.pages()->setCurrentIndex(2);
    QLineEdit *cpf = f.edit(QStringLiteral("CPF_CONT"));
    QLineEdit *rg = f.edit(QStringLiteral("RG_CONT"));
    cpf->setFocus();
    QTRY_VERIFY(cpf->hasFocus());
    // Selecting everything makes the typed digits replace the seeded CPF instead of joining it.
    cpf->selectAll();
    QTest::keyClicks(cpf, QStringLiteral("12345678900"));
    Boxes boxes;
    // Leaving the field is what triggers the check. Exactly one warning follows, and focus goes
    // back to the CPF.
    rg->setFocus();
    QCOMPARE(boxes.texts(), QStringList{QStringLiteral("Campo CPF DO CONTADOR Inválido!")});
    QTRY_VERIFY(cpf->hasFocus()); // back in the field
    // "Cancelar" is never blocked by the field.
    boxes.list.clear();
    // Moving focus to Cancelar raises no message, so the user can always leave edit mode.
    f.closeButton()->setFocus();
    QVERIFY(boxes.list.isEmpty());
    f.closeButton()->click();
    QVERIFY(!f.isEditing());
    // "Confirmar" does not repeat the check: leaving the field is what counts.
}

void TestFrmEntidade::ufList()
{
    QComboBox *uf = m_form->ufCombo();
    // There are 27 units. The list shows codes, but in the order of the units' names, which is why
    // AP comes before AM.
    QCOMPARE(uf->count(), 27);
    QStringList items;
    for (int i = 0; i < uf->count(); ++i)
        items << uf->itemText(i);
    QCOMPARE(items, (QStringList{"AC", "AL", "AP", "AM", "BA", "CE", "DF", "ES", "GO", "MA", "MT", "MS", "MG", "PA",
                                 "PB", "PR", "PE", "PI", "RJ", "RN", "RS", "RO", "RR", "SC", "SP", "SE", "TO"}));
    // Ordered by the units' names.
    QStringList names;
    // Each entry pairs a code with a name, and second is the name.
    for (const auto &u : unidadesFederativas())
        names << u.second;
    // Indexes 12–15 and 19–21 match MG PA PB PR and RN RS RO in the code list. There, name order
    // differs from code order, for example RS before RO.
    QCOMPARE(names.mid(12, 4), (QStringList{"Minas Gerais", "Pará", "Paraíba", "Paraná"}));
    QCOMPARE(names.mid(19, 3), (QStringList{"Rio Grande do Norte", "Rio Grande do Sul", "Rondônia"}));
}

void TestFrmEntidade::enterMovesFocus()
{
    FrmEntidade &f = *m_form;
    QApplication::setActiveWindow(&f);
    QVERIFY(QTest::qWaitForWindowActive(&f));
    f.alter();
    // Entering edit mode puts focus on CGC.
    QTRY_VERIFY(f.edit(QStringLiteral("CGC"))->hasFocus());
    // Return and Down move to the next field, and Up moves back to the previous one.
    QTest::keyClick(f.edit(QStringLiteral("CGC")), Qt::Key_Return);
    QTRY_VERIFY(f.edit(QStringLiteral("ENDERECO"))->hasFocus());
    QTest::keyClick(f.edit(QStringLiteral("ENDERECO")), Qt::Key_Down);
    QTRY_VERIFY(f.edit(QStringLiteral("BAIRRO"))->hasFocus());
    QTest::keyClick(f.edit(QStringLiteral("BAIRRO")), Qt::Key_Up);
    QTRY_VERIFY(f.edit(QStringLiteral("ENDERECO"))->hasFocus());
}

// QTEST_MAIN creates the application and runs each slot, with init before and cleanup after every
// test.
QTEST_MAIN(TestFrmEntidade)
#include "tst_frmentidade.moc"
