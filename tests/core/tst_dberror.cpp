/*
 * Checks how TrataErroBanco turns a database error text into the message boxes to show, and
 * whether the program must end. Each fragments row supplies a message and a lock reader. The
 * reader unreachable throws, so any row that must not consult the lock fails loudly, while
 * notLocked lets the lock-text rows through. ExtraiNomeRestricao and upperAsciiLetters shape the
 * appended detail, and each is also tested on its own. Two tests run against real databases: one
 * provokes a primary key violation, and the other lays out a program folder whose Dwax.ini points
 * at a copied database, so the default lock reader reads its lock row there.
 */
#include "core/database.h"
#include "core/dberror.h"
#include "core/errors.h"
#include "testdb.h"

#include <QDir>
#include <QFile>
#include <QTest>

using namespace xrbqj;

namespace {

// Expected texts. Each is a prefix that TrataErroBanco puts before a detail taken from the
// message, except kRequired, which stands alone, as the required field row expects.
const QString kGeneric = QStringLiteral("Ocorreram Problemas...\n");
const QString kPk = QStringLiteral("Atenção!!! \n\nViolação de Chave Primária! Registro já Existe...\n\nA Operação será cancelada.\n");
const QString kFk = QStringLiteral("Atenção!!! \n\nExistem Registros que dependem do Registro que você está tentando alterar ou excluir...\nA Operação será cancelada.\n\n Erro de chave estrangeira:");
const QString kAnulado = QStringLiteral("Atenção!!! \n\nErro de checagem! Com essa alteração o valor poderá ficar negativo devido já existir uma anulação! \nA Operação será cancelada.\n\n Checagem:");
const QString kRequired = QStringLiteral("Atenção!!! \n\nCampo de Preencimento Obrigatório!!!\n\nFavor Informar um Valor");
const QString kUnknown = QStringLiteral("Atenção!!! \n\nCampo não encontrado na Tabela do Banco de Dados...\nEfetuar Atualização do TABDEF...\n\nPode ser Necessário Atualizar o Banco do Exercicio Anterior\n\nErro Campo Não Encontrado:");
const QString kDeadlock = QStringLiteral("Ocorreram Problemas e o sistema será finalizado!\n\nTente novamente! Se persistir o problema entre em contato com seu representante ou suporte técnico, informando o problema abaixo.\n\nDescrição do problema: \n");
const QString kLocked = QStringLiteral("Atenção!!! \n\nOperação não permitida, banco de dados bloqueado para manutenção!\n\nA Operação será cancelada.\n\nUsuário responsável pelo bloqueio: ");

// Builds the expected box for every case but deadlock: the caption "Erro" with the error icon.
DbErrorMessage erro(const QString &text)
{
    return {QStringLiteral("Erro"), text, DbErrorMessage::Icon::Error};
}

// A lock reader that must not be reached, and one that answers "not locked".
DatabaseLock unreachable()
{
    // Throwing makes a row fail if TrataErroBanco consults the lock for a message that should be
    // classified without it.
    throw std::logic_error("lock check not expected");
}
DatabaseLock notLocked()
{
    // With "N" as the first value, the lock-text rows expect the message back unchanged, just as
    // the not locked row of lockCheck_data does for BLOQBANCO 'N'.
    return {QStringLiteral("N"), QStringLiteral("ANA"), QStringLiteral("backup")};
}

} // namespace

// Lets QTest store a list of boxes in a data column and QFETCH it back.
Q_DECLARE_METATYPE(QList<xrbqj::DbErrorMessage>)

class TestDbError : public QObject
{
    Q_OBJECT
private slots:
    void fragments_data();
    void fragments();
    void upperCasesOnlyAsciiLetters();
    void cutConstraintName_data();
    void cutConstraintName();
    void duplicateKeyFromFirebird();
    void lockCheck_data();
    void lockCheck();
};

void TestDbError::fragments_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("lockCheck"); // the lock reader answers "not locked"
    QTest::addColumn<QList<DbErrorMessage>>("expected");
    QTest::addColumn<bool>("terminate");

    // This is the only row that sets terminate, and the only one with the "Atenção" caption and
    // the warning icon. The whole message follows kDeadlock unchanged.
    const QString deadlock = QStringLiteral("deadlock\nupdate conflicts with concurrent update\nconcurrent transaction number is 42");
    QTest::newRow("deadlock ends the program")
        << deadlock << false
        << QList<DbErrorMessage>{{QStringLiteral("Atenção"), kDeadlock + deadlock, DbErrorMessage::Icon::Warning}} << true;

    // The cut starts at valor_menor_anulado and runs to the first quote, keeping that quote, so it
    // spans the next line: a newline, then valor_menor_anulado, a newline, Valor and the quote.
    const QString anulado = QStringLiteral("exception 3\nvalor_menor_anulado\nValor \"menor\" que o anulado");
    QTest::newRow("annulled value check, cut name")
        << anulado << false << QList<DbErrorMessage>{erro(kAnulado + QStringLiteral("\nvalor_menor_anulado\nValor \""))} << false;

    // The cut starts right after the opening quote and keeps the closing one, so the table part is
    // dropped.
    const QString fk = QStringLiteral("violation of FOREIGN KEY constraint \"FK_DESPES_FICHA\" on table \"DESPES\"");
    QTest::newRow("foreign key, cut name ends at the quote")
        << fk << false << QList<DbErrorMessage>{erro(kFk + QStringLiteral("\nFK_DESPES_FICHA\""))} << false;

    // Both constraints in one message yield two boxes. The foreign key detail is cut from the
    // original text, so fk_t keeps its case, while the primary key box appends the whole message
    // with its ASCII letters upper-cased.
    const QString both = QStringLiteral("violation of PRIMARY or UNIQUE KEY constraint \"PK_T\"; violation of FOREIGN KEY constraint \"fk_t\"");
    QTest::newRow("FK and PK give two boxes, foreign key first")
        << both << false
        << QList<DbErrorMessage>{erro(kFk + QStringLiteral("\nfk_t\"")),
                                 erro(kPk + QStringLiteral("VIOLATION OF PRIMARY OR UNIQUE KEY CONSTRAINT \"PK_T\"; VIOLATION OF FOREIGN KEY CONSTRAINT \"FK_T\""))}
        << false;

    // A duplicate in a unique index counts as a primary key violation. rdb$1 becomes RDB$1, since
    // only ASCII letters change case.
    const QString index = QStringLiteral("attempt to store duplicate value (visible to active transactions) in unique index \"rdb$1\"");
    QTest::newRow("unique index")
        << index << false << QList<DbErrorMessage>{erro(kPk + QStringLiteral("ATTEMPT TO STORE DUPLICATE VALUE (VISIBLE TO ACTIVE TRANSACTIONS) IN UNIQUE INDEX \"RDB$1\""))}
        << false;

    QTest::newRow("required field")
        << QStringLiteral("Field 'EMPRESA' must have a value") << false << QList<DbErrorMessage>{erro(kRequired)} << false;

    // The mixed-case phrase still matches, and the appended detail is the whole message
    // upper-cased.
    const QString unknown = QStringLiteral("Dynamic SQL Error\nSQL error code = -206\ncOlUmN uNkNoWn\nGRUPO_XRB\nAt line 1, column 8");
    QTest::newRow("column unknown in any case")
        << unknown << false << QList<DbErrorMessage>{erro(kUnknown + upperAsciiLetters(unknown))} << false;

    // An unrecognised message gets kGeneric followed by the message exactly as given, not
    // upper-cased.
    QTest::newRow("nothing known")
        << QStringLiteral("I/O error during \"open\"") << false
        << QList<DbErrorMessage>{erro(kGeneric + QStringLiteral("I/O error during \"open\""))} << false;

    // The lock text as written sends TrataErroBanco to the lock reader. With the lock not held,
    // the box shows the message alone, with no prefix.
    const QString lockText = QStringLiteral("exception 1\nOperação não permitida, banco de dados bloqueado!");
    QTest::newRow("lock text as written: lock check")
        << lockText << true << QList<DbErrorMessage>{erro(lockText)} << false;

    // Only ASCII letters change case, so the capitals Ç and Ã never equal the ç and ã of the
    // written lock text. The lock reader is never called, and the generic box follows.
    const QString accentedCaps = QStringLiteral("OPERAÇÃO NÃO PERMITIDA, BANCO DE DADOS BLOQUEADO!");
    QTest::newRow("lock text with accented capitals is not the lock text")
        << accentedCaps << false << QList<DbErrorMessage>{erro(kGeneric + accentedCaps)} << false;

    // This message also goes through the lock check and, with the lock not held, comes back
    // unchanged.
    QTest::newRow("catastrophic failure: lock check")
        << QStringLiteral("Falha catastrófica") << true << QList<DbErrorMessage>{erro(QStringLiteral("Falha catastrófica"))} << false;
}

void TestDbError::fragments()
{
    QFETCH(QString, message);
    QFETCH(bool, lockCheck);
    QFETCH(QList<DbErrorMessage>, expected);
    QFETCH(bool, terminate);
    // Picks the reader by the lockCheck column. unreachable throws std::logic_error, which fails
    // the row.
    const DbErrorReport report = TrataErroBanco(message, lockCheck ? DatabaseLockReader(notLocked) : DatabaseLockReader(unreachable));
    // Sizes are compared first so that at(i) below stays in range.
    QCOMPARE(report.messages.size(), expected.size());
    for (int i = 0; i < expected.size(); ++i) {
        QCOMPARE(report.messages.at(i).caption, expected.at(i).caption);
        QCOMPARE(report.messages.at(i).text, expected.at(i).text);
        QCOMPARE(report.messages.at(i).icon, expected.at(i).icon);
    }
    QCOMPARE(report.terminate, terminate);
}

void TestDbError::upperCasesOnlyAsciiLetters()
{
    // Only a to z change case. The letters ç, ã, é, Ü and ñ, the digit, the underscore and the
    // hyphen stay as they are.
    QCOMPARE(upperAsciiLetters(QStringLiteral("ação é Ü z_a-9 ñ")), QStringLiteral("AçãO é Ü Z_A-9 ñ"));
}

void TestDbError::cutConstraintName_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("cut");
    // Position 3 is the F after the opening quote. The cut runs to the next quote and keeps it,
    // with a newline put before it.
    QTest::newRow("up to the quote") << QStringLiteral("x \"FK_A\" y") << 3 << QStringLiteral("\nFK_A\"");
    // With no quote after the position, the cut runs to the end of the message.
    QTest::newRow("no quote: to the end") << QStringLiteral("FK_A on T") << 0 << QStringLiteral("\nFK_A on T");
    // Position 1 is the quote itself, so the cut is a newline and that quote alone.
    QTest::newRow("quote right there") << QStringLiteral("a\"b") << 1 << QStringLiteral("\n\"");
}

void TestDbError::cutConstraintName()
{
    QFETCH(QString, message);
    QFETCH(int, position);
    QFETCH(QString, cut);
    QCOMPARE(ExtraiNomeRestricao(message, position), cut);
}

void TestDbError::duplicateKeyFromFirebird()
{
    // Uses a real test database. The second identical insert must throw DbError, and its text is
    // classified with the unreachable reader, so a key violation never consults the lock.
    auto t = test::TestDatabase::create();
    t->exec(QStringLiteral("INSERT INTO XRBQJ_DIVIDASALDO (CODDIVIDA, DATAREF) VALUES (1, '2012-01-31')"));
    try {
        t->exec(QStringLiteral("INSERT INTO XRBQJ_DIVIDASALDO (CODDIVIDA, DATAREF) VALUES (1, '2012-01-31')"));
        QFAIL("duplicate accepted");
    } catch (const DbError &e) {
        const DbErrorReport report = TrataErroBanco(e.message(), unreachable);
        QCOMPARE(report.messages.size(), 1);
        QVERIFY(report.messages.first().text.startsWith(kPk));
        // The constraint name appears in capitals, because the PK box appends the upper-cased
        // message.
        QVERIFY(report.messages.first().text.contains(QLatin1String("PK_XRBQJ_DIVIDASALDO")));
    }
}

void TestDbError::lockCheck_data()
{
    QTest::addColumn<QString>("fixture"); // empty: no database behind Dwax.ini
    QTest::addColumn<QString>("expected");
    const QString msg = QStringLiteral("Operação não permitida, banco de dados bloqueado!");
    // Only this row holds the lock. The box names the user and the user's message, then gives the
    // original text after "Erro:".
    QTest::newRow("locked")
        << QStringLiteral("INSERT INTO CADCLI (MEXER, BLOQBANCO, BLOQNOME, BLOQMSG) VALUES ('2012', 'S', 'JOSÉ', 'Fechamento do mês')")
        << kLocked + QStringLiteral("JOSÉ\nMensagem do usuário: Fechamento do mês\n\nErro:") + msg;
    QTest::newRow("not locked")
        << QStringLiteral("INSERT INTO CADCLI (MEXER, BLOQBANCO, BLOQNOME) VALUES ('2012', 'N', 'JOSÉ')") << msg;
    // Only a capital S counts as locked.
    QTest::newRow("lowercase s is not locked")
        << QStringLiteral("INSERT INTO CADCLI (MEXER, BLOQBANCO) VALUES ('2012', 's')") << msg;
    // A fixture that inserts nothing leaves no client row, which reads as not locked.
    QTest::newRow("no client row") << QStringLiteral("SELECT 1 FROM RDB$DATABASE") << msg;
    // With no database copied, the lock reader cannot connect, and the message is treated as
    // unknown.
    QTest::newRow("connection fails") << QString() << kGeneric + msg;
}

void TestDbError::lockCheck()
{
    QFETCH(QString, fixture);
    QFETCH(QString, expected);
    test::ProgramFolder folder;
    // These settings put the database at the folder's dados/ARQ2012/DWAX2012.FDB, which is where
    // the fixture is copied below.
    folder.writeDwaxIni(QStringLiteral("[DWAX]\nAno=2012\nCaminho_Base_Dados=%1/dados/\n").arg(folder.path()));
    std::unique_ptr<test::TestDatabase> t;
    if (!fixture.isEmpty()) {
        t = test::TestDatabase::create();
        t->exec(fixture);
        QDir(folder.path()).mkpath(QStringLiteral("dados/ARQ2012"));
        // Closed first so that the copy gets a complete file that this session no longer holds
        // open.
        t->close();
        QVERIFY(QFile::copy(t->path(), folder.filePath(QStringLiteral("dados/ARQ2012/DWAX2012.FDB"))));
    }
    // The program's own session stays connected: the check opens another one.
    Database main(QStringLiteral("main"));
    // Connects only when a database file exists to connect to.
    if (t)
        main.connect(DbTarget{QString(), folder.filePath(QStringLiteral("dados/ARQ2012/DWAX2012.FDB"))});
    // No reader is given, so the lock is read through the database that Dwax.ini names.
    const DbErrorReport report = TrataErroBanco(QStringLiteral("Operação não permitida, banco de dados bloqueado!"));
    QCOMPARE(report.messages.size(), 1);
    QCOMPARE(report.messages.first().caption, QStringLiteral("Erro"));
    QCOMPARE(report.messages.first().text, expected);
    QVERIFY(!report.terminate);
    // The main session must still answer after the check has run.
    if (t)
        QCOMPARE(main.scalar(QStringLiteral("SELECT COUNT(*) FROM RDB$DATABASE")).toInt(), 1);
}

QTEST_GUILESS_MAIN(TestDbError)
#include "tst_dberror.moc"
