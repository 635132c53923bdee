/*
 * Checks the report header and signature lookups against a test database seeded once with the
 * kFixture rows. Retorna_Entidade picks either the entity's own TABEMPRESA data or the client row
 * in CADCLI; Retorna_Assinatura picks the ordering officer from a dated ORDENPER period, then the
 * TABAUTORIZADOR row of the budget unit, then the entity's own officer, and last the client;
 * Retorna_Cargo reads one field of a named official with the same entity-then-client fallback.
 * Each fallback step is reached by at least one data row, and badInput checks that a bad date or
 * unknown official or field throws.
 */
#include "core/database.h"
#include "core/errors.h"
#include "core/reportheader.h"
#include "testdb.h"

#include <QTest>

using namespace xrbqj;

namespace {

// Client row of entity 1; entity 1 prints its own name, entity 2 does not,
// entity 3 names every official itself.
const char kFixture[] = R"SQL(
INSERT INTO CADCLI (CLNT1, MEXER, EMPRESA, ENDERE, CGC, AUTORIZN, AUTORIZC, TESN, TES, PREN, PRE, CPFPRE, CONN, CON, CPFCON, DFIN, DFI)
VALUES ('MUNICIPIO DE SAO JOAO', '2012', 1, 'PRACA CENTRAL, 1', '11.111.111/0001-11', 'CLIENTE ORDENADOR', 'PREFEITO',
        'CLIENTE TESOUREIRO', 'TESOUREIRO', 'CLIENTE PREFEITO', 'PREFEITO MUNICIPAL', '111.111.111-11',
        'CLIENTE CONTADOR', 'CONTADOR CRC 1', '222.222.222-22', 'CLIENTE FINANCAS', 'SECRETARIO');
INSERT INTO TABEMPRESA (EMPRESA, NOME, MNOME, COD_XRB, ENDERECO, CGC) VALUES (1, 'PREFEITURA MUNICIPAL', 'T', '1010', 'RUA A', '22.222.222/0001-22');
INSERT INTO TABEMPRESA (EMPRESA, NOME, MNOME, COD_XRB, ENDERECO, CGC, NOME_ORDENA, CARGO_ORDENA, NOME_TESOU)
VALUES (2, 'FUNDO MUNICIPAL', 'N', '2020', 'RUA B', '33.333.333/0001-33', 'ORDENADOR DO FUNDO', 'GESTOR', '   ');
INSERT INTO TABEMPRESA (EMPRESA, NOME, MNOME, COD_XRB, NOME_TESOU, CARGO_TESOU, CPF_TESOU, NOME_AUTORID, CARGO_AUTORID, CPF_AUTORID,
                        NOME_CONT, CRC_CONT, UF_CRC_CONT, CPF_CONT, NOME_FINAN, CARGO_FINAN, CPF_FINAN)
VALUES (3, 'CAMARA', 'T', '3030', 'TESOUREIRA DA CAMARA', 'TESOUREIRA', '333.333.333-33', 'PRESIDENTE', 'PRESIDENTE DA CAMARA', '444.444.444-44',
        'CONTADORA', 'SP-123456', 'SP', '555.555.555-55', 'DIRETOR', 'DIRETOR FINANCEIRO', '666.666.666-66');
INSERT INTO TABEMPRESA (EMPRESA, NOME, MNOME, NOME_CONT) VALUES (4, 'AUTARQUIA', 'T', 'CONTADOR SEM CRC');
INSERT INTO ORDENPER (EMPRESA, PERINICI, PERFINAL, AUTORIZADOR_NOME, AUTORIZADOR_CARGO) VALUES (2, '2012-01-01', '2012-03-15', 'ORDENADOR ATE MARCO', 'SECRETARIO');
INSERT INTO ORDENPER (EMPRESA, PERINICI, PERFINAL, AUTORIZADOR_NOME, AUTORIZADOR_CARGO) VALUES (2, '2012-03-16', '2012-12-31', 'ORDENADOR DEPOIS', 'SECRETARIO ADJUNTO');
INSERT INTO TABAUTORIZADOR (CODLO, NOME, CARGO) VALUES ('02.001', 'AUTORIZADOR DA UNIDADE', 'DIRETOR');
INSERT INTO TABAUTORIZADOR (CODLO, NOME, CARGO) VALUES ('02''002', 'UNIDADE COM APOSTROFO', 'CHEFE');
)SQL";

} // namespace

class TestReportHeader : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void entidade_data();
    void entidade();
    void ordenador_data();
    void ordenador();
    void cargo_data();
    void cargo();
    void assinaturaFillsEveryPair();
    void fieldsForTheReport();
    void badInput();

private:
    // Created once in initTestCase and read by every test function; released in cleanupTestCase.
    std::unique_ptr<test::TestDatabase> m_t;
};

void TestReportHeader::initTestCase()
{
    m_t = test::TestDatabase::create();
    // The fixture runs once for the whole test case, so every row below sees the same data.
    m_t->execScript(QString::fromUtf8(kFixture));
}

void TestReportHeader::cleanupTestCase()
{
    m_t.reset();
}

void TestReportHeader::entidade_data()
{
    QTest::addColumn<int>("entidade");
    QTest::addColumn<QString>("nome");
    QTest::addColumn<QString>("endereco");
    QTest::addColumn<QString>("cnpj");
    // With MNOME T the entity's own NOME is printed, followed by two spaces and its COD_XRB in
    // parentheses.
    QTest::newRow("own name (MNOME T)") << 1 << QStringLiteral("PREFEITURA MUNICIPAL  (Cód. XRB - 1010)")
                                        << QStringLiteral("RUA A") << QStringLiteral("22.222.222/0001-22");
    // Not "T": the client's name, with the client's own entity code, not 2020.
    QTest::newRow("client's name") << 2 << QStringLiteral("MUNICIPIO DE SAO JOAO  (Cód. XRB - 1010)")
                                   << QStringLiteral("PRACA CENTRAL, 1") << QStringLiteral("11.111.111/0001-11");
    // An entity with no TABEMPRESA row also falls back to the client; the code 1010 is that of
    // entity 1, the EMPRESA named in the CADCLI row.
    QTest::newRow("unknown entity") << 99 << QStringLiteral("MUNICIPIO DE SAO JOAO  (Cód. XRB - 1010)")
                                    << QStringLiteral("PRACA CENTRAL, 1") << QStringLiteral("11.111.111/0001-11");
}

void TestReportHeader::entidade()
{
    QFETCH(int, entidade);
    QFETCH(QString, nome);
    QFETCH(QString, endereco);
    QFETCH(QString, cnpj);
    const Cabecalho c = Retorna_Entidade(m_t->database(), entidade);
    QCOMPARE(c.nomeEntidade, nome);
    QCOMPARE(c.enderecoEntidade, endereco);
    QCOMPARE(c.cnpjEntidade, cnpj);
}

void TestReportHeader::ordenador_data()
{
    QTest::addColumn<QString>("data");
    QTest::addColumn<QString>("codLo");
    QTest::addColumn<int>("entidade");
    QTest::addColumn<QString>("nome");
    QTest::addColumn<QString>("cargo");
    // With no date and no entity the client's AUTORIZN and AUTORIZC are used.
    QTest::newRow("no date, no entity: client") << QString() << QString() << 0
                                                << QStringLiteral("CLIENTE ORDENADOR") << QStringLiteral("PREFEITO");
    // 15/03/2012 is the PERFINAL of the first period, so the bounds are inclusive, and the period
    // wins over the budget unit 02.001 given in the same call.
    QTest::newRow("officer in office, last day") << QStringLiteral("15/03/2012") << QStringLiteral("02.001") << 2
                                                 << QStringLiteral("ORDENADOR ATE MARCO") << QStringLiteral("SECRETARIO");
    // 16/03/2012 is the PERINICI of the second period, which is chosen even with no budget unit.
    QTest::newRow("officer in office, first day") << QStringLiteral("16/03/2012") << QString() << 2
                                                  << QStringLiteral("ORDENADOR DEPOIS") << QStringLiteral("SECRETARIO ADJUNTO");
    // 2013 lies outside both periods, so the TABAUTORIZADOR row of unit 02.001 is used.
    QTest::newRow("no period: budget unit") << QStringLiteral("01/01/2013") << QStringLiteral("02.001") << 2
                                            << QStringLiteral("AUTORIZADOR DA UNIDADE") << QStringLiteral("DIRETOR");
    // The code holds an apostrophe, doubled in the fixture only as SQL escaping; the lookup must
    // find it as given.
    QTest::newRow("budget unit without entity") << QStringLiteral("16/03/2012") << QStringLiteral("02'002") << 0
                                                << QStringLiteral("UNIDADE COM APOSTROFO") << QStringLiteral("CHEFE");
    // Unit 99 has no TABAUTORIZADOR row, so entity 2's NOME_ORDENA and CARGO_ORDENA are used.
    QTest::newRow("unknown unit: entity") << QStringLiteral("01/01/2013") << QStringLiteral("99") << 2
                                          << QStringLiteral("ORDENADOR DO FUNDO") << QStringLiteral("GESTOR");
    // Entity 1 has no NOME_ORDENA, so the client's officer is used.
    QTest::newRow("entity without officer: client") << QString() << QString() << 1
                                                    << QStringLiteral("CLIENTE ORDENADOR") << QStringLiteral("PREFEITO");
}

void TestReportHeader::ordenador()
{
    QFETCH(QString, data);
    QFETCH(QString, codLo);
    QFETCH(int, entidade);
    QFETCH(QString, nome);
    QFETCH(QString, cargo);
    // The string-date overload takes dd/MM/yyyy or an empty string for no date.
    const Assinatura a = Retorna_Assinatura(m_t->database(), data, codLo, entidade);
    QCOMPARE(a.nomeOrdenador, nome);
    QCOMPARE(a.cargoOrdenador, cargo);
}

void TestReportHeader::cargo_data()
{
    QTest::addColumn<QString>("cargo");
    QTest::addColumn<int>("entidade");
    QTest::addColumn<QStringList>("expected"); // NOME, CARGO, CPF
    // Entity 3 supplies all three fields, so the client is not consulted.
    QTest::newRow("treasurer, entity") << QStringLiteral("TESOUREIRO") << 3
        << QStringList{QStringLiteral("TESOUREIRA DA CAMARA"), QStringLiteral("TESOUREIRA"), QStringLiteral("333.333.333-33")};
    // Entity 2's NOME_TESOU is three blanks and counts as empty, so name and title come from the
    // client, which supplies no treasurer CPF.
    QTest::newRow("treasurer, blank name: client") << QStringLiteral("TESOUREIRO") << 2
        << QStringList{QStringLiteral("CLIENTE TESOUREIRO"), QStringLiteral("TESOUREIRO"), QString()};
    QTest::newRow("authority, entity") << QStringLiteral("AUTORIDADE") << 3
        << QStringList{QStringLiteral("PRESIDENTE"), QStringLiteral("PRESIDENTE DA CAMARA"), QStringLiteral("444.444.444-44")};
    QTest::newRow("authority, client") << QStringLiteral("AUTORIDADE") << 0
        << QStringList{QStringLiteral("CLIENTE PREFEITO"), QStringLiteral("PREFEITO MUNICIPAL"), QStringLiteral("111.111.111-11")};
    // The accountant's title is built as CONTADOR - <CRC_CONT>/<UF_CRC_CONT>.
    QTest::newRow("accountant, entity: registration in the title") << QStringLiteral("CONTADOR") << 3
        << QStringList{QStringLiteral("CONTADORA"), QStringLiteral("CONTADOR - SP-123456/SP"), QStringLiteral("555.555.555-55")};
    // Entity 4 has a name but no CRC_CONT, so title and CPF stay empty instead of falling back to
    // the client.
    QTest::newRow("accountant without registration: no title") << QStringLiteral("CONTADOR") << 4
        << QStringList{QStringLiteral("CONTADOR SEM CRC"), QString(), QString()};
    QTest::newRow("accountant, client") << QStringLiteral("CONTADOR") << 1
        << QStringList{QStringLiteral("CLIENTE CONTADOR"), QStringLiteral("CONTADOR CRC 1"), QStringLiteral("222.222.222-22")};
    QTest::newRow("finance, entity") << QStringLiteral("FINANCAS") << 3
        << QStringList{QStringLiteral("DIRETOR"), QStringLiteral("DIRETOR FINANCEIRO"), QStringLiteral("666.666.666-66")};
    // The client row has no finance CPF, so CPF is empty here.
    QTest::newRow("finance, client") << QStringLiteral("FINANCAS") << 2
        << QStringList{QStringLiteral("CLIENTE FINANCAS"), QStringLiteral("SECRETARIO"), QString()};
}

void TestReportHeader::cargo()
{
    QFETCH(QString, cargo);
    QFETCH(int, entidade);
    QFETCH(QStringList, expected);
    const QStringList fields{QStringLiteral("NOME"), QStringLiteral("CARGO"), QStringLiteral("CPF")};
    // One lookup per field, compared with the expected value at the same index.
    for (int i = 0; i < fields.size(); ++i)
        QCOMPARE(Retorna_Cargo(m_t->database(), cargo, fields.at(i), entidade), expected.at(i));
}

void TestReportHeader::assinaturaFillsEveryPair()
{
    // values() lists the five name and title pairs in a fixed order: ordering officer, accountant,
    // treasurer, authority, finance.
    const Assinatura a = Retorna_Assinatura(m_t->database(), QDate(2012, 6, 30), QString(), 3);
    // Entity 3 has no ORDENPER period and no officer of its own: the client's.
    QCOMPARE(a.values(), QVariantList({QStringLiteral("CLIENTE ORDENADOR"), QStringLiteral("PREFEITO"),
                                       QStringLiteral("CONTADORA"), QStringLiteral("CONTADOR - SP-123456/SP"),
                                       QStringLiteral("TESOUREIRA DA CAMARA"), QStringLiteral("TESOUREIRA"),
                                       QStringLiteral("PRESIDENTE"), QStringLiteral("PRESIDENTE DA CAMARA"),
                                       QStringLiteral("DIRETOR"), QStringLiteral("DIRETOR FINANCEIRO")}));
}

void TestReportHeader::fieldsForTheReport()
{
    const Cabecalho c = Retorna_Entidade(m_t->database(), 1);
    const QVariantMap m = c.toMap();
    // toMap holds six header keys; for entity 1 the three below are expected empty.
    QCOMPARE(m.size(), 6);
    QCOMPARE(m.value(QStringLiteral("NOME_ENTIDADE")).toString(), c.nomeEntidade);
    for (const char *empty : {"BAIRRO_ENTIDADE", "CODIGO_ENTIDADE", "CIDADE"})
        QVERIFY(m.value(QLatin1String(empty)).toString().isEmpty());
    // Ten signature fields, five name and title pairs; a default Assinatura already has all ten
    // keys.
    QCOMPARE(Assinatura::fieldNames().size(), 10);
    QCOMPARE(Assinatura().toMap().keys().size(), 10);
}

void TestReportHeader::badInput()
{
    // 31/02/2012 is not a valid date, so the call throws ConversionError instead of falling back
    // to the client.
    QVERIFY_THROWS_EXCEPTION(ConversionError, Retorna_Assinatura(m_t->database(), QStringLiteral("31/02/2012"), QString(), 2));
    // An unknown official or an unknown field name throws an Error rather than returning an empty
    // string.
    QVERIFY_THROWS_EXCEPTION(Error, Retorna_Cargo(m_t->database(), QStringLiteral("PORTEIRO"), QStringLiteral("NOME"), 1));
    QVERIFY_THROWS_EXCEPTION(Error, Retorna_Cargo(m_t->database(), QStringLiteral("CONTADOR"), QStringLiteral("RG"), 1));
}

QTEST_GUILESS_MAIN(TestReportHeader)
#include "tst_reportheader.moc"
