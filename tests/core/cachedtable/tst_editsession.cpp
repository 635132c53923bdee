// The edit session alone: the browse/edit life, the checks of Confirmar in
// order, the one save and its failures, on real Firebird files. No widget
// exists in this program.

#include "core/database.h"
#include "core/editsession.h"
#include "core/errors.h"
#include "testdb.h"

#include <QSqlQuery>
#include <QTest>

using namespace xrbqj;

namespace {

// First column of the first row as an int; a NULL result reads as 0 through QVariant::toInt.
int count(Database &db, const QString &sql, const QVariantList &values = {})
{
    return db.scalar(sql, values).toInt();
}

// Laws, the way the law form checks them: entity and number required, the
// number unique on inclusion, the sphere required once a nature is given.
void lawRules(EditSession &s)
{
    // Checked in list order. The ESFERA check carries a condition, so it applies only when
    // NATUREZA is not blank.
    s.setRequiredChecks({
        {QStringLiteral("EMPRESA"), QStringLiteral("Campo Entidade Obrigatório!!!"), {}},
        {QStringLiteral("LEI_NUMERO"), QStringLiteral("Campo Lei Obrigatório!!!"), {}},
        {QStringLiteral("ESFERA"), QStringLiteral("Campo Esfera Obrigatório!!!"),
         [](const EditSession &session) { return !session.isBlank(QStringLiteral("NATUREZA")); }},
    });
    // The query runs with LEI_NUMERO bound; a row found is reported as a duplicate on LEI_NUMERO.
    s.setRules({duplicateRule(QStringLiteral("SELECT 1 FROM XRBQJ_LEI WHERE LEI_NUMERO = ?"), {QStringLiteral("LEI_NUMERO")},
                              QStringLiteral("Lei já Cadastrada!!!"), QStringLiteral("LEI_NUMERO"), false)});
}

// The database refuses laws numbered 999.
void refuse999(test::TestDatabase &t)
{
    // SET TERM changes the statement terminator to ^, so the semicolons inside the trigger body
    // stay part of the trigger. The trigger raises E_TESTE for 999 on both insert and update.
    t.execScript(QStringLiteral(
        "CREATE EXCEPTION E_TESTE 'recusado';\n"
        "SET TERM ^ ;\n"
        "CREATE TRIGGER T_TESTE FOR XRBQJ_LEI BEFORE INSERT OR UPDATE AS BEGIN "
        "IF (NEW.LEI_NUMERO = 999) THEN EXCEPTION E_TESTE; END^\n"
        "SET TERM ; ^\n"));
}

using Values = QList<QPair<QString, QVariant>>;

// What a window shows of the rules' work: the values they set and the fields
// they switch, in order. Reads the row itself.
class ShownBuffer final : public EditBuffer
{
public:
    // Reads values back from the session, so whatever a rule sets is what text returns.
    explicit ShownBuffer(EditSession &s) : m_s(s) {}
    QString text(const QString &column) const override { return m_s.value(column).toString(); }
    // Whitespace alone counts as blank.
    bool isBlank(const QString &column) const override { return text(column).trimmed().isEmpty(); }
    // Does nothing, because the values already live in the row the session edits.
    void store() override {}
    // Records column=value in call order, so the test can compare the exact sequence of what rules
    // showed and switched.
    void show(const QString &column, const QVariant &value) override { events << column + QLatin1Char('=') + value.toString(); }
    void enable(const QString &column, bool enabled) override { events << column + (enabled ? QStringLiteral(" on") : QStringLiteral(" off")); }
    QStringList events;

private:
    EditSession &m_s;
};

} // namespace

class TestEditSession : public QObject
{
    Q_OBJECT
private slots:
    void statesAndOperations();
    void confirmChecksInOrder_data();
    void confirmChecksInOrder();
    void duplicateOnlyWhenTheKeyChanged();
    void failedSaveKeepsTheEdit_data();
    void failedSaveKeepsTheEdit();
    void nothingToAlterOrRemove();
    void failedRemoveBringsTheRowBack();
    void failingDefaultsLeaveNoRow();
    void rereadKeepsTheSavedRowCurrent();
    void exitRules();
    void rulesLockFieldsAndShowWhatTheySet();
    void checkBetweenRequiredFields();
    void fieldsThatApplyAndChangeRules();
    void detailFollowsItsMaster();
};

void TestEditSession::statesAndOperations()
{
    auto t = test::TestDatabase::create();
    EditSession s(t->database());
    lawRules(s);
    s.open(QStringLiteral("SELECT * FROM XRBQJ_LEI ORDER BY LEI_NUMERO"));
    QVERIFY(!s.isEditing());
    QCOMPARE(s.operation(), EditSession::Operation::None);

    s.include();
    QVERIFY(s.isEditing());
    QCOMPARE(s.operation(), EditSession::Operation::Include);
    s.setValue(QStringLiteral("EMPRESA"), 1);
    s.setValue(QStringLiteral("LEI_NUMERO"), 10);
    s.setValue(QStringLiteral("DATAAPROVACAO"), QDate(2024, 3, 5));
    // A date is shown as day/month/year text.
    QCOMPARE(s.text(QStringLiteral("DATAAPROVACAO")), QStringLiteral("05/03/2024"));
    // confirm saves and commits in one step, leaving no transaction open and returning to browse.
    s.confirm();
    QVERIFY(!s.isEditing());
    QCOMPARE(s.operation(), EditSession::Operation::None);
    QVERIFY(!t->database().inTransaction());
    QCOMPARE(count(t->database(), QStringLiteral("SELECT COUNT(*) FROM XRBQJ_LEI WHERE LEI_NUMERO = 10")), 1);

    // Alterar remembers the row as it was; Cancelar puts it back.
    s.alter();
    QCOMPARE(s.operation(), EditSession::Operation::Alter);
    // Column names are looked up without regard to case.
    QCOMPARE(s.rememberedValue(QStringLiteral("lei_numero")).toInt(), 10);
    s.setValue(QStringLiteral("ESFERA"), QStringLiteral("2-Estadual"));
    s.cancel();
    QVERIFY(!s.isEditing());
    QVERIFY(s.value(QStringLiteral("ESFERA")).isNull());
    // Cancel puts the row back as read and forgets the remembered values.
    QVERIFY(s.rememberedValue(QStringLiteral("LEI_NUMERO")).isNull());
    QVERIFY(!s.table().hasPendingChanges());

    // An include cancelled leaves nothing behind.
    s.include();
    // Cancelling an include removes the new row, so the count stays at the one saved law.
    s.cancel();
    QCOMPARE(s.table().rowCount(), 1);
    QVERIFY(!s.table().hasPendingChanges());

    // remove asks for no confirm; the row is deleted and committed at once.
    s.remove();
    QCOMPARE(count(t->database(), QStringLiteral("SELECT COUNT(*) FROM XRBQJ_LEI")), 0);
    QVERIFY(!t->database().inTransaction());
}

void TestEditSession::confirmChecksInOrder_data()
{
    QTest::addColumn<Values>("values");
    QTest::addColumn<QString>("message"); // empty: saved
    QTest::addColumn<QString>("column");
    const QString entity = QStringLiteral("EMPRESA"), number = QStringLiteral("LEI_NUMERO");
    // With nothing set, the first required check, entity, is the one reported.
    QTest::newRow("nothing") << Values{} << "Campo Entidade Obrigatório!!!" << "EMPRESA";
    QTest::newRow("spaces are blank") << Values{{QStringLiteral("ESFERA"), QStringLiteral("   ")}, {entity, 1}}
                                      << "Campo Lei Obrigatório!!!" << "LEI_NUMERO";
    QTest::newRow("a nature asks for the sphere")
        << Values{{entity, 1}, {number, 5}, {QStringLiteral("NATUREZA"), QStringLiteral("5-LOA")}}
        << "Campo Esfera Obrigatório!!!" << "ESFERA";
    // Law 7 is a duplicate, but the missing entity is reported first, so required checks run
    // before the duplicate rule.
    QTest::newRow("required fields before the rules") << Values{{number, 7}} << "Campo Entidade Obrigatório!!!" << "EMPRESA";
    // Law 7 is the one inserted before each case runs.
    QTest::newRow("duplicate") << Values{{entity, 2}, {number, 7}} << "Lei já Cadastrada!!!" << "LEI_NUMERO";
    QTest::newRow("complete") << Values{{entity, 2}, {number, 8}} << "" << "";
}

void TestEditSession::confirmChecksInOrder()
{
    QFETCH(Values, values);
    QFETCH(QString, message);
    QFETCH(QString, column);
    auto t = test::TestDatabase::create();
    t->exec(QStringLiteral("INSERT INTO XRBQJ_LEI (EMPRESA, LEI_NUMERO) VALUES (1, 7)"));
    EditSession s(t->database());
    lawRules(s);
    s.open(QStringLiteral("SELECT * FROM XRBQJ_LEI ORDER BY LEI_NUMERO"));
    s.include();
    // Set in list order, so later pairs overwrite earlier ones for the same column.
    for (const auto &v : values)
        s.setValue(v.first, v.second);
    if (message.isEmpty()) {
        s.confirm();
        QCOMPARE(count(t->database(), QStringLiteral("SELECT COUNT(*) FROM XRBQJ_LEI")), 2);
        return;
    }
    try {
        s.confirm();
        QFAIL("the row was saved");
    } catch (const FieldError &e) {
        QCOMPARE(e.message(), message);
        QCOMPARE(e.column(), column);
        QCOMPARE(e.box(), FieldError::Box::Warning);
    }
    // A refused confirm stays in the include with the row still being inserted, and writes
    // nothing.
    QVERIFY(s.isEditing());
    QCOMPARE(s.table().editState(), CachedTable::EditState::Insert);
    QVERIFY(!t->database().inTransaction());
    QCOMPARE(count(t->database(), QStringLiteral("SELECT COUNT(*) FROM XRBQJ_LEI")), 1);
}

void TestEditSession::duplicateOnlyWhenTheKeyChanged()
{
    auto t = test::TestDatabase::create();
    t->exec(QStringLiteral("INSERT INTO XRBQJ_LEI (EMPRESA, LEI_NUMERO) VALUES (1, 7)"));
    t->exec(QStringLiteral("INSERT INTO XRBQJ_LEI (EMPRESA, LEI_NUMERO) VALUES (1, 8)"));
    EditSession s(t->database());
    lawRules(s);
    // With LEI_NUMERO as key, saves find the row by its number.
    s.table().setKeyColumns({QStringLiteral("LEI_NUMERO")});
    s.open(QStringLiteral("SELECT * FROM XRBQJ_LEI ORDER BY LEI_NUMERO"));
    s.table().setCurrentRow(0);
    // The row keeps its own number: no duplicate.
    s.alter();
    // Alter on row 0, law 7, changing only ESFERA; the duplicate rule does not refuse the row's
    // own number.
    s.setValue(QStringLiteral("ESFERA"), QStringLiteral("1-Federal"));
    s.confirm();
    // Taking another law's number is refused.
    s.alter();
    // 8 belongs to the other row, so confirm refuses it and the edit stays open.
    s.setValue(QStringLiteral("LEI_NUMERO"), 8);
    QVERIFY_THROWS_EXCEPTION(FieldError, s.confirm());
    // 9 is free, so the same alter is confirmed.
    s.setValue(QStringLiteral("LEI_NUMERO"), 9);
    s.confirm();
    // One row with both the new number and the ESFERA of the earlier alter.
    QCOMPARE(count(t->database(), QStringLiteral("SELECT COUNT(*) FROM XRBQJ_LEI WHERE LEI_NUMERO = 9 AND ESFERA = '1-Federal'")), 1);
}

void TestEditSession::failedSaveKeepsTheEdit_data()
{
    QTest::addColumn<bool>("rereadOnCancel");
    QTest::newRow("cancel drops the pending row") << false;
    QTest::newRow("cancel reads the table again") << true;
}

void TestEditSession::failedSaveKeepsTheEdit()
{
    QFETCH(bool, rereadOnCancel);
    auto t = test::TestDatabase::create();
    refuse999(*t);
    EditSession s(t->database());
    // The first message is used for a failed save, the second for a failed delete.
    s.setFailureMessages(QStringLiteral("Erro ao Gravar o Regitro!!!"), QStringLiteral("Erro ao Excluir o Regitro!!!"));
    // Chooses what cancel does after a failed save; both data rows must end with no pending change
    // and one row.
    s.setRereadOnCancel(rereadOnCancel);
    s.open(QStringLiteral("SELECT * FROM XRBQJ_LEI ORDER BY LEI_NUMERO"));
    s.include();
    s.setValue(QStringLiteral("EMPRESA"), 1);
    s.setValue(QStringLiteral("LEI_NUMERO"), 999);
    s.setValue(QStringLiteral("ESFERA"), QStringLiteral("3-Municipal"));
    try {
        s.confirm();
        QFAIL("the refused row was saved");
    } catch (const SaveError &e) {
        QCOMPARE(e.message(), QStringLiteral("Erro ao Gravar o Regitro!!!"));
        QCOMPARE(e.details().size(), 1);
        // The database's error text, carrying the exception name, is kept as the detail.
        QVERIFY2(e.details().first().contains(QLatin1String("E_TESTE")), qPrintable(e.details().first()));
    }
    // Rolled back, still editing, the values as typed.
    QVERIFY(!t->database().inTransaction());
    QVERIFY(s.isEditing());
    QVERIFY(s.table().isEditing());
    QCOMPARE(s.value(QStringLiteral("LEI_NUMERO")).toInt(), 999);
    QCOMPARE(s.text(QStringLiteral("ESFERA")), QStringLiteral("3-Municipal"));

    // Corrected: saved once.
    s.setValue(QStringLiteral("LEI_NUMERO"), 998);
    s.confirm();
    QCOMPARE(count(t->database(), QStringLiteral("SELECT COUNT(*) FROM XRBQJ_LEI")), 1);
    QCOMPARE(s.table().rowCount(), 1);

    // Failed again, then cancelled: nothing stays pending.
    s.include();
    // A second include with law 999 fails in the same way before it is cancelled.
    s.setValue(QStringLiteral("EMPRESA"), 1);
    s.setValue(QStringLiteral("LEI_NUMERO"), 999);
    QVERIFY_THROWS_EXCEPTION(SaveError, s.confirm());
    s.cancel();
    QVERIFY(!s.isEditing());
    QVERIFY(!s.table().hasPendingChanges());
    // Only the law 998 saved earlier remains, whichever cancel mode is in use.
    QCOMPARE(s.table().rowCount(), 1);
    QVERIFY(!t->database().inTransaction());
}

void TestEditSession::nothingToAlterOrRemove()
{
    auto t = test::TestDatabase::create();
    EditSession s(t->database());
    s.open(QStringLiteral("SELECT * FROM XRBQJ_LEI"));
    try {
        s.alter();
        QFAIL("altered nothing");
    } catch (const NoRecordError &e) {
        // Alter and remove on an empty table raise their own messages and leave browse as it was.
        QCOMPARE(e.message(), QStringLiteral("Não existem registros para alterar!!!"));
    }
    try {
        s.remove();
        QFAIL("removed nothing");
    } catch (const NoRecordError &e) {
        QCOMPARE(e.message(), QStringLiteral("Não existem registros para excluir!!!"));
    }
    QVERIFY(!s.isEditing());
    QVERIFY(!t->database().inTransaction());
}

void TestEditSession::failedRemoveBringsTheRowBack()
{
    auto t = test::TestDatabase::create();
    t->exec(QStringLiteral("INSERT INTO XRBQJ_LDORISCO (CODIGO, LEI) VALUES (0, '1')"));
    EditSession s(t->database());
    s.table().setKeyColumns({QStringLiteral("CODIGO")});
    s.setFailureMessages(QStringLiteral("Erro ao Gravar o Regitro!!!"), QStringLiteral("Erro ao Excluir o Regitro!!!"));
    s.open(QStringLiteral("SELECT * FROM XRBQJ_LDORISCO"));
    // Another session deleted it meanwhile.
    t->exec(QStringLiteral("DELETE FROM XRBQJ_LDORISCO"));
    // The row was deleted behind the session's back, so the delete matched on CODIGO finds nothing
    // and fails.
    try {
        s.remove();
        QFAIL("a missing row was deleted");
    } catch (const SaveError &e) {
        QCOMPARE(e.message(), QStringLiteral("Erro ao Excluir o Regitro!!!"));
        QCOMPARE(e.failures().first().kind, CachedTable::FailedChange::Kind::Delete);
    }
    // The failed delete restores the row to the cache with nothing pending.
    QCOMPARE(s.table().rowCount(), 1);
    QVERIFY(!s.table().hasPendingChanges());
    QVERIFY(!t->database().inTransaction());
}

void TestEditSession::failingDefaultsLeaveNoRow()
{
    auto t = test::TestDatabase::create();
    EditSession s(t->database());
    // Runs inside include; x is no number for VALOR, so setValue throws ConversionError.
    s.setNewRecordDefaults([](EditSession &session) { session.setValue(QStringLiteral("VALOR"), QStringLiteral("x")); });
    s.open(QStringLiteral("SELECT * FROM XRBQJ_LDORISCO"));
    // The failing default aborts the include: no row is appended and the table stays in browse.
    QVERIFY_THROWS_EXCEPTION(ConversionError, s.include());
    QVERIFY(!s.isEditing());
    QCOMPARE(s.table().rowCount(), 0);
    QCOMPARE(s.table().editState(), CachedTable::EditState::Browse);
}

void TestEditSession::rereadKeepsTheSavedRowCurrent()
{
    auto t = test::TestDatabase::create();
    for (const char *lei : {"1", "2", "3"})
        t->exec(QStringLiteral("INSERT INTO XRBQJ_LDORISCO (CODIGO, LEI) VALUES (0, ?)"), {QString::fromLatin1(lei)});
    EditSession s(t->database());
    s.setRereadAfterSave(true);
    // Fills PASSIVO on each include, before the user types anything.
    s.setNewRecordDefaults([](EditSession &session) { session.setValue(QStringLiteral("PASSIVO"), QStringLiteral("novo")); });
    s.open(QStringLiteral("SELECT * FROM XRBQJ_LDORISCO ORDER BY LEI"));
    s.include();
    // CODIGO stays 0 until the database numbers the row on save.
    QCOMPARE(s.value(QStringLiteral("CODIGO")).toInt(), 0);
    QCOMPARE(s.value(QStringLiteral("PASSIVO")).toString(), QStringLiteral("novo"));
    // LEI 0 sorts before 1, 2 and 3, so the re-read places the new row first.
    s.setValue(QStringLiteral("LEI"), QStringLiteral("0"));
    s.confirm();
    // Read again in the query's order, the new row first and still current,
    // with the code the database gave.
    QCOMPARE(s.table().rowCount(), 4);
    QCOMPARE(s.table().currentRow(), 0);
    // The re-read row carries the code assigned on insert, greater than the three earlier rows'
    // numbers.
    QVERIFY(s.value(QStringLiteral("CODIGO")).toInt() > 3);
    QCOMPARE(s.text(QStringLiteral("LEI")), QStringLiteral("0"));
}

void TestEditSession::exitRules()
{
    auto t = test::TestDatabase::create();
    EditSession s(t->database());
    // Runs when the field is left. Text longer than three characters raises a Plain remark on LEI.
    s.setExitRule(QStringLiteral("LEI"), [](EditSession &session) {
        if (session.text(QStringLiteral("LEI")).size() > 3)
            throw FieldError(QStringLiteral("Lei longa"), QStringLiteral("LEI"), FieldError::Box::Plain);
    });
    s.open(QStringLiteral("SELECT * FROM XRBQJ_LDORISCO"));
    s.include();
    s.setValue(QStringLiteral("LEI"), QStringLiteral("12"));
    // The name given to leave is matched without regard to case, so lei runs the LEI rule.
    s.leave(QStringLiteral("lei"));
    s.leave(QStringLiteral("PASSIVO")); // no rule
    // Four characters, so leaving the field now raises the remark.
    s.setValue(QStringLiteral("LEI"), QStringLiteral("1234"));
    try {
        s.leave(QStringLiteral("LEI"));
        QFAIL("no remark");
    } catch (const FieldError &e) {
        QCOMPARE(e.box(), FieldError::Box::Plain);
        QCOMPARE(e.column(), QStringLiteral("LEI"));
    }
    // A remark does not stop the save.
    s.confirm();
    // confirm saved 1234 without running the exit rule again.
    QCOMPARE(count(t->database(), QStringLiteral("SELECT COUNT(*) FROM XRBQJ_LDORISCO WHERE LEI = '1234'")), 1);
}

namespace {
// The controls of a window, as far as the session sees them: the row itself,
// and a record of what rules showed.
class RecordingBuffer final : public EditBuffer
{
public:
    explicit RecordingBuffer(EditSession &s) : m_session(s) {}
    // Reads from the table, not the session, so what text returns is the row as stored.
    QString text(const QString &column) const override { return m_session.table().value(column).toString(); }
    bool isBlank(const QString &column) const override { return text(column).trimmed().isEmpty(); }
    // Does nothing: values are written straight to the row.
    void store() override {}
    void show(const QString &column, const QVariant &value) override { shown << column + QLatin1Char('=') + value.toString(); }
    QStringList shown;

private:
    EditSession &m_session;
};
} // namespace

void TestEditSession::rulesLockFieldsAndShowWhatTheySet()
{
    auto t = test::TestDatabase::create();
    EditSession s(t->database());
    RecordingBuffer buffer(s);
    s.setBuffer(&buffer);
    // Sets ORGAO to 1 on each include.
    s.setNewRecordDefaults([](EditSession &session) { session.setValue(QStringLiteral("ORGAO"), QStringLiteral("1")); });
    // When IMPLANTADO is not SIM, the rule clears ORGAO and disables it; SIM enables it again.
    s.setExitRule(QStringLiteral("IMPLANTADO"), [](EditSession &session) {
        const bool instituted = session.text(QStringLiteral("IMPLANTADO")) == QStringLiteral("SIM");
        if (!instituted)
            session.setValue(QStringLiteral("ORGAO"), QVariant());
        // Lower-case name; the enabled state is kept without regard to case.
        session.setFieldEnabled(QStringLiteral("orgao"), instituted);
    });
    s.open(QStringLiteral("SELECT * FROM XRBQJ_SCI ORDER BY CODIGO"));

    // Defaults are shown when the edit starts, not through the buffer.
    s.include();
    // The ORGAO default went straight into the row, so nothing passed through show.
    QVERIFY(buffer.shown.isEmpty());
    QVERIFY(s.isFieldEnabled(QStringLiteral("ORGAO")));
    // Goes through the buffer, so IMPLANTADO=NÃO is recorded first.
    s.setValue(QStringLiteral("IMPLANTADO"), QStringLiteral("NÃO"));
    s.leave(QStringLiteral("IMPLANTADO"));
    QVERIFY(!s.isFieldEnabled(QStringLiteral("ORGAO")));
    QVERIFY(s.value(QStringLiteral("ORGAO")).isNull());
    // The cleared ORGAO shows as an empty value after the equals sign.
    QCOMPARE(buffer.shown, (QStringList{QStringLiteral("IMPLANTADO=NÃO"), QStringLiteral("ORGAO=")}));
    s.setValue(QStringLiteral("EMPRESA"), 1);
    s.confirm();
    // Every edit starts with every field free.
    QVERIFY(s.isFieldEnabled(QStringLiteral("ORGAO")));
    // Alter starts with ORGAO enabled, even though the row just saved had it disabled.
    s.alter();
    QVERIFY(s.isFieldEnabled(QStringLiteral("ORGAO")));
    // The saved IMPLANTADO is still NÃO, so leaving the field locks ORGAO again.
    s.leave(QStringLiteral("IMPLANTADO"));
    QVERIFY(!s.isFieldEnabled(QStringLiteral("ORGAO")));
    s.cancel();
    QVERIFY(s.isFieldEnabled(QStringLiteral("ORGAO")));
    // The buffer is declared after the session and destroyed first, so it is detached to leave no
    // dangling pointer.
    s.setBuffer(nullptr);
}

void TestEditSession::checkBetweenRequiredFields()
{
    auto t = test::TestDatabase::create();
    t->exec(QStringLiteral("INSERT INTO XRBQJ_LEI (EMPRESA, LEI_NUMERO) VALUES (1, 10)"));
    EditSession s(t->database());
    // The entry with an empty message carries only its own check. It sits between the two required
    // fields, so the duplicate query runs after LEI_NUMERO and before EMPRESA.
    s.setRequiredChecks({
        {QStringLiteral("LEI_NUMERO"), QStringLiteral("Campo Lei Obrigatório!!!"), {}},
        {QStringLiteral("LEI_NUMERO"), QString(), {}, [](EditSession &session) {
             // Any row found with the typed number means a duplicate.
             if (session.database().query(QStringLiteral("SELECT 1 FROM XRBQJ_LEI WHERE LEI_NUMERO = ?"),
                                          {session.value(QStringLiteral("LEI_NUMERO"))}).next())
                 throw FieldError(QStringLiteral("Lei já Cadastrada!!!"), QStringLiteral("LEI_NUMERO"));
         }},
        {QStringLiteral("EMPRESA"), QStringLiteral("Campo Entidade Obrigatório!!!"), {}},
    });
    s.open(QStringLiteral("SELECT * FROM XRBQJ_LEI"));
    s.include();
    // Returns the FieldError's message, or an empty string when confirm saved the row.
    auto refused = [&s] {
        try {
            s.confirm();
        } catch (const FieldError &e) {
            return e.message();
        }
        return QString();
    };
    QCOMPARE(refused(), QStringLiteral("Campo Lei Obrigatório!!!"));
    s.setValue(QStringLiteral("LEI_NUMERO"), 10);
    QCOMPARE(refused(), QStringLiteral("Lei já Cadastrada!!!")); // before the entity
    s.setValue(QStringLiteral("LEI_NUMERO"), 11);
    QCOMPARE(refused(), QStringLiteral("Campo Entidade Obrigatório!!!"));
    s.setValue(QStringLiteral("EMPRESA"), 1);
    // With every check passed, confirm saves and nothing is refused.
    QCOMPARE(refused(), QString());
}

void TestEditSession::fieldsThatApplyAndChangeRules()
{
    auto t = test::TestDatabase::create();
    // A stored law that changes another: LEI_ALTERA is S and the changed law is 5.
    t->exec(QStringLiteral("INSERT INTO XRBQJ_LEI (EMPRESA, LEI_NUMERO, LEI_ALTERA, LEI_NUMEROALT) VALUES (1, 10, 'S', 5)"));
    EditSession s(t->database());
    ShownBuffer shown(s);
    s.setBuffer(&shown);
    // The changed law's number applies only to a law that changes another.
    const auto alters = [](EditSession &session, bool clear) {
        // LEI_NUMEROALT is enabled only when LEI_ALTERA is S; a blank or N disables it, and with
        // clear set also empties it.
        const bool on = session.text(QStringLiteral("LEI_ALTERA")) == QLatin1String("S");
        session.setFieldEnabled(QStringLiteral("LEI_NUMEROALT"), on);
        if (!on && clear)
            session.setValue(QStringLiteral("LEI_NUMEROALT"), QVariant());
    };
    // The start rule passes clear false, so entering an alter keeps the stored number and only
    // switches the field.
    s.setEditStartRule([&](EditSession &session) { alters(session, false); });
    s.setChangeRule(QStringLiteral("LEI_ALTERA"), [&](EditSession &session) { alters(session, true); });
    s.open(QStringLiteral("SELECT * FROM XRBQJ_LEI"));
    // In browse every field is enabled; the start rule has not run yet.
    QVERIFY(s.isFieldEnabled(QStringLiteral("LEI_NUMEROALT")));

    s.include();
    // On include LEI_ALTERA is blank, so the start rule disabled the field.
    QVERIFY(!s.isFieldEnabled(QStringLiteral("lei_numeroalt")));
    QVERIFY(s.isFieldEnabled(QStringLiteral("LEI_NUMERO")));
    s.setValue(QStringLiteral("LEI_ALTERA"), QStringLiteral("S"));
    // changed runs the LEI_ALTERA rule, which reads the S just set and enables the field.
    s.changed(QStringLiteral("LEI_ALTERA"));
    QVERIFY(s.isFieldEnabled(QStringLiteral("LEI_NUMEROALT")));
    s.setValue(QStringLiteral("LEI_NUMEROALT"), 5);
    s.setValue(QStringLiteral("LEI_ALTERA"), QStringLiteral("N"));
    s.changed(QStringLiteral("LEI_ALTERA"));
    // A column with no change rule does nothing.
    s.changed(QStringLiteral("LEI_NUMERO")); // no rule
    QVERIFY(!s.isFieldEnabled(QStringLiteral("LEI_NUMEROALT")));
    QVERIFY(s.value(QStringLiteral("LEI_NUMEROALT")).isNull());
    // The start rule's off, then each setValue and switch in call order; the final clear shows as
    // an empty value.
    QCOMPARE(shown.events, (QStringList{QStringLiteral("LEI_NUMEROALT off"), QStringLiteral("LEI_ALTERA=S"), QStringLiteral("LEI_NUMEROALT on"), QStringLiteral("LEI_NUMEROALT=5"),
                                        QStringLiteral("LEI_ALTERA=N"), QStringLiteral("LEI_NUMEROALT off"), QStringLiteral("LEI_NUMEROALT=")}));
    // Leaving the edit state switches every field on again.
    s.cancel();
    // Cancel leaves the edit state and enables every field.
    QVERIFY(s.isFieldEnabled(QStringLiteral("LEI_NUMEROALT")));

    // Alterar: the fields of the row as it stands, nothing emptied.
    s.alter();
    // The stored row has S, so the start rule leaves the field enabled, and clear false keeps the
    // 5.
    QVERIFY(s.isFieldEnabled(QStringLiteral("LEI_NUMEROALT")));
    QCOMPARE(s.value(QStringLiteral("LEI_NUMEROALT")).toInt(), 5);
    s.cancel();

    // A rule that fails on entering the edit state leaves the browse state as it was.
    s.setEditStartRule([](EditSession &) { throw Error(QStringLiteral("falhou")); });
    // The start rule throws during alter, so the session stays in browse and the table is not put
    // into edit.
    QVERIFY_THROWS_EXCEPTION(Error, s.alter());
    QVERIFY(!s.isEditing());
    QCOMPARE(s.table().editState(), CachedTable::EditState::Browse);
    QVERIFY_THROWS_EXCEPTION(Error, s.include());
    QVERIFY(!s.isEditing());
    // A failed include leaves no appended row behind.
    QCOMPARE(s.table().rowCount(), 1);
    // Detached before ShownBuffer, declared after the session, is destroyed.
    s.setBuffer(nullptr);
}

void TestEditSession::detailFollowsItsMaster()
{
    auto t = test::TestDatabase::create();
    // One responsibility period; the bound values are its CODIGO and PESS_MATRICULA.
    const QString period = QStringLiteral("INSERT INTO XRBQJ_RESPATIV (CODIGO, PESS_MATRICULA, TIPO_RESP, TIPO_ATIV, DATA_REF, "
                                          "ORG_CODIGO, ORDENADOR) VALUES (?, ?, '01', '1', '2024-01-02', '01', 'SIM')");
    t->exec(period, {10, QStringLiteral("A1")});
    t->exec(period, {20, QStringLiteral("B2")});
    t->exec(QStringLiteral("INSERT INTO XRBQJ_RESPDIV (CODIGO, CODATIV, ORIGEM_DIVIDA) VALUES (0, 10, 'casa')"));
    t->exec(QStringLiteral("INSERT INTO XRBQJ_RESPDIV (CODIGO, CODATIV, ORIGEM_DIVIDA) VALUES (0, 10, 'carro')"));
    t->exec(QStringLiteral("INSERT INTO XRBQJ_RESPDIV (CODIGO, CODATIV, ORIGEM_DIVIDA) VALUES (0, 20, 'terreno')"));

    EditSession periods(t->database());
    periods.open(QStringLiteral("SELECT * FROM XRBQJ_RESPATIV ORDER BY CODIGO"));
    EditSession debts(t->database());
    // Maps the master's CODIGO to the detail's CODATIV, which supplies the query's ? and fills
    // CODATIV on include.
    debts.followMaster(periods, {{QStringLiteral("CODIGO"), QStringLiteral("CODATIV")}});
    debts.open(QStringLiteral("SELECT * FROM XRBQJ_RESPDIV WHERE CODATIV = ? ORDER BY CODIGO"));
    // Master row 0 is period 10, which has two debts.
    QCOMPARE(debts.table().rowCount(), 2);

    // Moving the master to period 20 re-reads the detail, which now holds one debt.
    periods.table().setCurrentRow(1);
    QCOMPARE(debts.table().rowCount(), 1);
    QCOMPARE(debts.text(QStringLiteral("ORIGEM_DIVIDA")), QStringLiteral("terreno"));

    // A debt included here belongs to the period in hand.
    debts.include();
    // The new debt takes CODATIV 20 from the master's current row.
    QCOMPARE(debts.value(QStringLiteral("CODATIV")).toInt(), 20);
    debts.setValue(QStringLiteral("ORIGEM_DIVIDA"), QStringLiteral("empréstimo"));
    debts.confirm();
    // The saved debt joins terreno under period 20.
    QCOMPARE(count(t->database(), QStringLiteral("SELECT COUNT(*) FROM XRBQJ_RESPDIV WHERE CODATIV = 20")), 2);

    // Back on period 10, the detail again shows its two debts.
    periods.table().setCurrentRow(0);
    QCOMPARE(debts.table().rowCount(), 2);
    // casa comes first in CODIGO order and is current after the re-read.
    QCOMPARE(debts.text(QStringLiteral("ORIGEM_DIVIDA")), QStringLiteral("casa"));
}

QTEST_GUILESS_MAIN(TestEditSession)
#include "tst_editsession.moc"
