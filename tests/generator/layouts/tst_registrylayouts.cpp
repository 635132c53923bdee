// Registry layouts over the fixture municipality: rows written (after the
// formatter, in field order), rows logged, the conditions of each kind of
// delivery and the entity filter.

#include "layoutharness.h"

#include "core/errors.h"
#include "generator/deliveries.h"
#include "generator/layoutregistry.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QTest>

using namespace xrbqj;
using namespace xrbqj::test;
using namespace xrbqj::generator;

namespace {

// Expected entity CNPJ of entity 1's bank accounts; it is also the identification of the supplier
// and partner in the March Mensal rows.
const QString kCnpj = QStringLiteral("11.222.333/0001-81");

} // namespace

// Runs each registry layout through one shared harness against the fixture municipality. Tests in
// the same process see every change another test makes to the database or folders, so a test that
// alters data has to put it back.
class TstRegistryLayouts : public QObject
{
    Q_OBJECT

private slots:
    // Builds the harness once, before any slot runs. Every test reads through h, which stays null
    // until this has run.
    void initTestCase();
    void layout_data();
    void layout();
    void resolvers_data();
    void resolvers();
    void fileImage();
    void implantationAccountsStayOutOfMensal();
    void bankReferenceIsCaseInsensitiveAndRequired();

private:
    // Owned for the whole test case and shared by every slot; it is never rebuilt between tests.
    std::unique_ptr<LayoutHarness> h;
};

void TstRegistryLayouts::initTestCase()
{
    h = std::make_unique<LayoutHarness>();
}

void TstRegistryLayouts::layout_data()
{
    // Name of the layout to run; resolvers() passes the same name to findLayout to get the log
    // name.
    QTest::addColumn<QString>("exporter");
    // One-letter delivery code that kindFromCode turns into a Kind; these rows use C, O, M and T.
    QTest::addColumn<QString>("kind");
    // Month ("03") for M rows, a dd/MM/yyyy send date for T rows, and empty for the other kinds.
    QTest::addColumn<QString>("mes");
    // Entity filter. "0" runs all entities, as the "todas as entidades" row shows by joining
    // entity 1's rows with entity 2's.
    QTest::addColumn<QString>("entidade");
    // Compared in exact order by layout(), so each row's position matters as well as its content.
    QTest::addColumn<QStringList>("rows");
    // Each message starts with the record number and ": ". One record may give several messages,
    // each with the same number.
    QTest::addColumn<QStringList>("log");

    // Shared expected rows, reused by the C, all-entities and Mensal agency cases.
    const QString centro = row({"001", "0012", "AGENCIA CENTRO"});
    const QString norte = row({"999", "0450", "AGENCIA NORTE"});
    // Expected for agency 0450, whose bank 999 is not in the bank table.
    const QString naoEncontrado0450 = QStringLiteral("Codigo do Banco não encontrado nas Tabela de Bancos do Norva - Agência:0450");
    // The agency code keeps its first four characters, then only digits: "12-3" gives "123".
    QTest::newRow("AGENCIA C") << "AGENCIA" << "C" << "" << "1"
                               << QStringList{centro, row({"237", "123", "POSTO AVANCADO"}), norte}
                               << QStringList{"3: " + naoEncontrado0450};
    // The empty bank code is logged, yet the row is still written with an empty first column.
    QTest::newRow("AGENCIA O entidade 2") << "AGENCIA" << "O" << "" << "2" << QStringList{row({"", "7777", "AGENCIA SUL"})}
                                          << QStringList{"1: Codigo do Banco não pode ser vazio"};
    // With every entity, entity 2's agency comes after entity 1's three, so its message carries
    // record 4 rather than 1.
    QTest::newRow("AGENCIA C todas as entidades")
        << "AGENCIA" << "C" << "" << "0"
        << QStringList{centro, row({"237", "123", "POSTO AVANCADO"}), norte, row({"", "7777", "AGENCIA SUL"})}
        << QStringList{"3: " + naoEncontrado0450, "4: Codigo do Banco não pode ser vazio"};
    // Mensal: only accounts whose first journal entry falls in the month; an
    // entry without account in January does not hide them.
    QTest::newRow("AGENCIA M 03") << "AGENCIA" << "M" << "03" << "1" << QStringList{norte} << QStringList{"1: " + naoEncontrado0450};
    // February keeps only the centre agency, and no message is expected.
    QTest::newRow("AGENCIA M 02") << "AGENCIA" << "M" << "02" << "1" << QStringList{centro} << QStringList{};

    // %1 is filled with the bank code through arg(), as in "756" below.
    const QString naoOficial = QStringLiteral("Codigo do Banco (%1) não encontrado nas Tabela de Bancos não Oficial do Norva");
    // Bank 341 passes the check and gives no message, while 756 in the O case does.
    QTest::newRow("BANCO_NAO_OFICIAL C") << "BANCO_NAO_OFICIAL" << "C" << "" << "1" << QStringList{row({"341", "00007/2010"})} << QStringList{};
    QTest::newRow("BANCO_NAO_OFICIAL O") << "BANCO_NAO_OFICIAL" << "O" << "" << "1" << QStringList{row({"756", "00012/2011"})}
                                         << QStringList{"1: " + naoOficial.arg("756")};
    // 001 is in NORVA's list, but as an official bank.
    QTest::newRow("BANCO_NAO_OFICIAL M 03") << "BANCO_NAO_OFICIAL" << "M" << "03" << "1"
                                            << QStringList{row({"237", "00012/2011"}), row({"001", "00012/2011"})}
                                            << QStringList{"2: " + naoOficial.arg("001")};
    // Entity 2's own non-official bank in March, with no message.
    QTest::newRow("BANCO_NAO_OFICIAL M 03 entidade 2") << "BANCO_NAO_OFICIAL" << "M" << "03" << "2" << QStringList{row({"341", "00035/2010"})}
                                                       << QStringList{};
    // No non-official bank has a first entry in February, so no rows and no log.
    QTest::newRow("BANCO_NAO_OFICIAL M 02") << "BANCO_NAO_OFICIAL" << "M" << "02" << "1" << QStringList{} << QStringList{};

    // Accounts opened up to 1 January of the year; cash accounts never.
    QTest::newRow("CONTA_BANCARIA C")
        << "CONTA_BANCARIA" << "C" << "" << "1"
        << QStringList{row({"001", "0012", "1001-1", "3", "10/05/2011", kCnpj, "S", "1", "11112030301"}),
                       row({"104", "", "5005-5", "3", "01/01/2012", kCnpj, "S", "5", ""}),
                       row({"000", "0000", "6006-6", "3", "01/01/2009", kCnpj, "S", "3", "111120302"})}
        << QStringList{"2: Codigo do Agência não pode ser vazio (Conta: 5005-5)", "3: Codigo do Banco não encontrado nas Tabela de Bancos do Norva"};
    // Account 2002-2, opened 15/03/2012, is the only entity 1 account in the March Mensal. Its
    // bank 999 brings the message.
    QTest::newRow("CONTA_BANCARIA M 03")
        << "CONTA_BANCARIA" << "M" << "03" << "1" << QStringList{row({"999", "0450", "2002-2", "3", "15/03/2012", kCnpj, "S", "2", "11112030399"})}
        << QStringList{"1: Codigo do Banco não encontrado nas Tabela de Bancos do Norva"};
    // Two failed checks on one row give two messages, both numbered 1, in the order the checks
    // run.
    QTest::newRow("CONTA_BANCARIA M 03 entidade 2")
        << "CONTA_BANCARIA" << "M" << "03" << "2" << QStringList{row({"", "7777", "3003-3", "3", "20/03/2012", "", "S", "6", "11112010101"})}
        << QStringList{"1: Codigo do Banco não pode ser vazio (Conta: 3003-3)", "1: CNPJ da Entidade não pode ser vazio (Conta: 3003-3)"};
    // Account 7007-7, opened 14/02/2012, belongs to February, with agency 123 reduced as in the
    // agency rows.
    QTest::newRow("CONTA_BANCARIA M 02") << "CONTA_BANCARIA" << "M" << "02" << "1"
                                         << QStringList{row({"237", "123", "7007-7", "3", "14/02/2012", kCnpj, "S", "7", "11112010102"})}
                                         << QStringList{};
    // Account 5005-5, closed 10/03/2012, comes with its closing text and keeps the empty-agency
    // message it has in CONTA_BANCARIA C.
    QTest::newRow("CONTA_BANCARIA_INATIVA M 03") << "CONTA_BANCARIA_INATIVA" << "M" << "03" << "1"
                                                 << QStringList{row({"104", "", "5005-5", "3", "10/03/2012", "CONTA DESATIVADA"})}
                                                 << QStringList{"1: Codigo do Agência não pode ser vazio (Conta: 5005-5)"};
    // No account was closed in February.
    QTest::newRow("CONTA_BANCARIA_INATIVA M 02") << "CONTA_BANCARIA_INATIVA" << "M" << "02" << "1" << QStringList{} << QStringList{};

    // Suppliers registered before the year. The identification decides the
    // person type when the register leaves it blank: 14 characters a CPF
    // ("1"), 18 a CNPJ ("2", numeric or alphanumeric); other lengths are
    // invalid whatever their digits.
    const QStringList before{
        row({"529.982.247-25", "1", N, "1", "JOAO DA SILVA", "RUA A, 10", "CENTRO", "CENTRO", "GOIANIA", "GO", "74000-000", "(62)3333-4444", "",
             "joao@exemplo.com", N, N}),
        row({"123.456.789-00", "1", N, "2", "PEDRO ALVES", "RUA C, 5", "APTO 2", "APTO 2", "TRINDADE", "GO", "74000000", "", "", "", N, N}),
        row({"12.345.678-9", "", N, "1", "MARIA SOUZA", "RUA D, 7", "CENTRO", "CENTRO", "GOIANIA", "GO", "74000-100", "", "", "", N, N}),
        row({"12.ABC.345/01DE-35", "2", "3", "1", "BETA S.A.", "AV E, 1", "BLOCO A", "BLOCO A", "GOIANIA", "GO", "74000-200", "", "", "", "3", N}),
        // The register's type wins over the length: a CNPJ of a natural person.
        row({"04.567.890/0001-70", "1", N, "1", "GAMA LTDA", "AV F, 2", "LOJA 3", "LOJA 3", "GOIANIA", "GO", "74000-300", "", "", "", N, N}),
    };
    // Record 2 gets two messages (CPF and CEP). Record 3, "12.345.678-9", has 12 characters,
    // neither 14 nor 18, so both its identification and its type are logged.
    const QStringList beforeLog{
        "2: CPF do Fornecedor n.º 3 Inválido",
        "2: CEP da Cidade do Fornecedor n.º 3 inválido (74000000)",
        "3: CPF/CNPJ do Fornecedor n.º 4 Inválido",
        "3: Tipo do Fornecedor n.º 4 Inválido",
        "5: CNPJ do Fornecedor n.º 7 Inválido",
    };
    // Initial load with entity 1; the same rows and log serve the O case below.
    QTest::newRow("CADASTRO_GERAL C") << "CADASTRO_GERAL" << "C" << "" << "1" << before << beforeLog;
    // No entity filter: the entity does not matter.
    QTest::newRow("CADASTRO_GERAL O entidade 2") << "CADASTRO_GERAL" << "O" << "" << "2" << before << beforeLog;
    // Supplier 5 has only type, code and the fifteenth column filled, so each empty required field
    // adds its own message, all on record 2.
    QTest::newRow("CADASTRO_GERAL M 03")
        << "CADASTRO_GERAL" << "M" << "03" << "1"
        << QStringList{row({kCnpj, "2", "1", "1", "COMERCIO ALFA LTDA", "AV B, 200", "SALA 1", "SALA 1", "ANAPOLIS", "GO", "75000-000", "", "", "", "1", "S"}),
                       row({"", "2", "2", "1", "", "", "", "", "", "", "", "", "", "", "3", N})}
        << QStringList{"2: CPF/CNPJ do Fornecedor n.º 5 não pode ser vazio",
                       "2: Nome do Fornecedor n.º 5 não pode ser vazio",
                       "2: Endereco do Fornecedor n.º 5 não pode ser vazio",
                       "2: Complemento do Endereço do Fornecedor n.º 5 não pode ser vazio",
                       "2: Cidade do Fornecedor n.º 5 não pode ser vazio",
                       "2: UF da Cidade do Fornecedor n.º 5 não pode ser vazio",
                       "2: CEP da Cidade do Fornecedor n.º 5 não pode ser vazio"};
    // No supplier belongs to April, so no rows and no log.
    QTest::newRow("CADASTRO_GERAL M 04") << "CADASTRO_GERAL" << "M" << "04" << "1" << QStringList{} << QStringList{};
    // Tempestivos: suppliers of procurements sent to the court that day, as
    // participants or through a document.
    QTest::newRow("CADASTRO_GERAL T 15/07/2012")
        << "CADASTRO_GERAL" << "T" << "15/07/2012" << "1"
        << QStringList{row({"390.533.447-05", "1", N, "1", "CARLOS LIMA", "RUA G, 8", "CASA", "CASA", "GOIANIA", "GO", "74000-400", "", "", "", N, N}),
                       row({"111.444.777-35", "1", N, "1", "ANA COSTA", "RUA H, 9", "CASA", "CASA", "GOIANIA", "GO", "74000-500", "", "", "", N, N})}
        << QStringList{};

    // The partner columns are empty except the supplier's identification, which gives two messages
    // naming supplier code 5.
    QTest::newRow("CADASTRO_GERAL_SOCIO C")
        << "CADASTRO_GERAL_SOCIO" << "C" << "" << "1" << QStringList{row({"12.ABC.345/01DE-35", "", "", ""})}
        << QStringList{"1: CPF/CNPJ do Fornecedor (Código: 5) não pode ser vazio", "1: Nome do Fornecedor (Código: 5) não pode ser vazio"};
    // The O delivery expects the same partner row and messages as the initial load.
    QTest::newRow("CADASTRO_GERAL_SOCIO O") << "CADASTRO_GERAL_SOCIO" << "O" << "" << "1" << QStringList{row({"12.ABC.345/01DE-35", "", "", ""})}
                                            << QStringList{"1: CPF/CNPJ do Fornecedor (Código: 5) não pode ser vazio",
                                                           "1: Nome do Fornecedor (Código: 5) não pode ser vazio"};
    // March's partner row links the kCnpj supplier to a natural person with a date.
    QTest::newRow("CADASTRO_GERAL_SOCIO M 03") << "CADASTRO_GERAL_SOCIO" << "M" << "03" << "1"
                                               << QStringList{row({kCnpj, "529.982.247-25", "04/05/2010", "JOAO DA SILVA"})} << QStringList{};
    // The T date 15/07/2012 is parsed by layout() and gives one partner row of the supplier sent
    // that day.
    QTest::newRow("CADASTRO_GERAL_SOCIO T 15/07/2012") << "CADASTRO_GERAL_SOCIO" << "T" << "15/07/2012" << "1"
                                                       << QStringList{row({"390.533.447-05", "111.444.777-35", "10/01/2011", "ANA COSTA"})}
                                                       << QStringList{};

    // Organ 03 with no name is still written and is logged as record 2.
    QTest::newRow("ORGAO C") << "ORGAO" << "C" << "" << "1" << QStringList{row({"02", "SECRETARIA DE ADMINISTRACAO"}), row({"03", ""})}
                             << QStringList{"2: Nome do Orgão não pode ser vazio (Poder:03)"};
    // Entity 2 has only the câmara's organ.
    QTest::newRow("ORGAO C entidade 2") << "ORGAO" << "C" << "" << "2" << QStringList{row({"01", "CAMARA MUNICIPAL"})} << QStringList{};
    // Mensal: organs without budget whose new lines receive credit in the month.
    QTest::newRow("ORGAO M 03") << "ORGAO" << "M" << "03" << "1" << QStringList{row({"04", "SECRETARIA DE OBRAS"})} << QStringList{};
    // No organ gets credit in February.
    QTest::newRow("ORGAO M 02") << "ORGAO" << "M" << "02" << "1" << QStringList{} << QStringList{};
    // Organ 03 has no type; N leaves the column as that helper renders it, and the message is
    // logged as record 2.
    QTest::newRow("ORGAO_TIPO O") << "ORGAO_TIPO" << "O" << "" << "1" << QStringList{row({"02", "1"}), row({"03", N})}
                                  << QStringList{"2: Tipo do Orgão não pode ser vazio (Orgao:03)"};
    // The March organ 04 comes with type 3.
    QTest::newRow("ORGAO_TIPO M 03") << "ORGAO_TIPO" << "M" << "03" << "1" << QStringList{row({"04", "3"})} << QStringList{};

    // A unit's law must exist for the unit's own entity.
    QTest::newRow("UNIDADE_ORCAMENTARIA C")
        << "UNIDADE_ORCAMENTARIA" << "C" << "" << "1"
        << QStringList{row({"02", "001", "DEPARTAMENTO DE ADMINISTRACAO", "00012/2011"}), row({"02", "002", "DEPARTAMENTO DE PESSOAL", "00999/"}),
                       row({"02", "003", "SETOR DE PONTES", "00035/2010"}), row({"03", "001", "", N})}
        << QStringList{"2: Lei de não cadastrada na tabela de Leis (Lei:00999/)", "3: Lei de não cadastrada na tabela de Leis (Lei:00035/2010)",
                       "4: Nome do Orgão não pode ser vazio (Orgão:03.001)", "4: Lei de Criação do Orgão não pode ser vazio (Orgão:03.001)"};
    // Law 00035/2010 passes here for entity 2, while entity 1's unit 02.003 logs it as not
    // registered in the C case: the law is looked up per entity.
    QTest::newRow("UNIDADE_ORCAMENTARIA O entidade 2") << "UNIDADE_ORCAMENTARIA" << "O" << "" << "2"
                                                       << QStringList{row({"01", "001", "CAMARA", "00035/2010"})} << QStringList{};

    // An empty objective is written as an empty column and logged as record 2.
    QTest::newRow("PROGRAMA O") << "PROGRAMA" << "O" << "" << "1"
                                << QStringList{row({"0001", "ADMINISTRACAO GERAL", "Manter os servicos administrativos"}), row({"0003", "SAUDE BASICA", ""})}
                                << QStringList{"2: Objetivo do Programa não pode ser vazio"};
    // Entity 2's program has no name, so it gets record 1's message.
    QTest::newRow("PROGRAMA O entidade 2") << "PROGRAMA" << "O" << "" << "2" << QStringList{row({"0004", "", "Legislar e fiscalizar"})}
                                           << QStringList{"1: Nome do Programa não pode ser vazio"};
    // Only program 0002 moves in March.
    QTest::newRow("PROGRAMA M 03") << "PROGRAMA" << "M" << "03" << "1" << QStringList{row({"0002", "OBRAS PUBLICAS", "Ampliar a infraestrutura"})}
                                   << QStringList{};

    // Four actions with no message. The last two columns repeat the organ code and the action
    // number without its first digit.
    QTest::newRow("PROJETO_ATIVIDADE O")
        << "PROJETO_ATIVIDADE" << "O" << "" << "1"
        << QStringList{row({"02001", "0001", "2", "MANUTENCAO DA ADMINISTRACAO", "MANUTENCAO DA ADMINISTRACAO", "02", "2001"}),
                       row({"02004", "0001", "2", "GESTAO DE PESSOAL", "GESTAO DE PESSOAL", "02", "2004"}),
                       row({"02002", "0003", "2", "ATENCAO BASICA", "ATENCAO BASICA", "03", "2002"}),
                       row({"01001", "0005", "1", "CONSTRUCAO DE PONTES", "CONSTRUCAO DE PONTES", "02", "1001"})}
        << QStringList{};
    // Mensal: actions of lines created during the year that move in the month.
    QTest::newRow("PROJETO_ATIVIDADE M 03")
        << "PROJETO_ATIVIDADE" << "M" << "03" << "1"
        << QStringList{row({"02001", "0001", "2", "MANUTENCAO DA ADMINISTRACAO", "MANUTENCAO DA ADMINISTRACAO", "02", "2001"}),
                       row({"01001", "0002", "1", "CONSTRUCAO DE PONTES", "CONSTRUCAO DE PONTES", "04", "1001"})}
        << QStringList{};
    // Action 2004 has neither unit nor indicator, so its row keeps both columns empty and gets two
    // messages on record 4.
    QTest::newRow("PRODUTO_UNIDADE_MEDIDA O")
        << "PRODUTO_UNIDADE_MEDIDA" << "O" << "" << "1"
        << QStringList{row({"1001", "03", "PONTE CONSTRUIDA"}), row({"2001", "01", "SERVICO MANTIDO"}), row({"2002", "02", "PACIENTE ATENDIDO"}),
                       row({"2004", "", ""})}
        << QStringList{"4: Unidade de Medida do XRB/QJ do Indicador da Ação n.º 2004 não Informado", "4: Indicador da Ação n.º 2004 não Informado"};
    // March keeps only the two actions whose lines move in the month.
    QTest::newRow("PRODUTO_UNIDADE_MEDIDA M 03") << "PRODUTO_UNIDADE_MEDIDA" << "M" << "03" << "1"
                                                 << QStringList{row({"1001", "03", "PONTE CONSTRUIDA"}), row({"2001", "01", "SERVICO MANTIDO"})}
                                                 << QStringList{};

    // The last column joins columns 2 to 7 with dots and adds ".00": "04","122","3","3","90","30"
    // gives "04.122.3.3.90.30.00". Column 8 is the month.
    QTest::newRow("UG_DESPESA M 03") << "UG_DESPESA" << "M" << "03" << "1"
                                     << QStringList{row({"0001001", "04", "122", "3", "3", "90", "30", "03", "200.00", "04.122.3.3.90.30.00"}),
                                                    row({"0001001", "04", "122", "3", "3", "90", "39", "03", "1500.00", "04.122.3.3.90.39.00"})}
                                     << QStringList{};
    // Entity 2's expense line in March.
    QTest::newRow("UG_DESPESA M 03 entidade 2") << "UG_DESPESA" << "M" << "03" << "2"
                                                << QStringList{row({"0001002", "01", "031", "3", "3", "90", "39", "03", "300.00", "01.031.3.3.90.39.00"})}
                                                << QStringList{};
    // The month column follows the run: "02" in February.
    QTest::newRow("UG_DESPESA M 02") << "UG_DESPESA" << "M" << "02" << "1"
                                     << QStringList{row({"0001001", "04", "122", "3", "3", "90", "39", "02", "50.00", "04.122.3.3.90.39.00"})}
                                     << QStringList{};
    // Budget revenue only (the extra-budgetary line is left out).
    QTest::newRow("UG_RECEITA M 03") << "UG_RECEITA" << "M" << "03" << "1" << QStringList{row({"0001001", "1.1.1.2.02.00.00", "03", "300.30"})}
                                     << QStringList{};
    // Entity 2's budget revenue in March.
    QTest::newRow("UG_RECEITA M 03 entidade 2") << "UG_RECEITA" << "M" << "03" << "2"
                                                << QStringList{row({"0001002", "1.7.2.1.01.02.00", "03", "70.00"})} << QStringList{};
}

// Runs one layout_data row and compares rows, messages and the written count.
void TstRegistryLayouts::layout()
{
    QFETCH(QString, exporter);
    QFETCH(QString, kind);
    QFETCH(QString, mes);
    QFETCH(QString, entidade);
    QFETCH(QStringList, rows);
    QFETCH(QStringList, log);

    // Turns the letter code into a Kind, which then picks which argument carries the date or
    // month.
    const Kind k = kindFromCode(kind);
    // Only Tempestivos reads mes as a date. Every other kind passes a null date.
    const QDate temp = k == Kind::Tempestivos ? QDate::fromString(mes, QStringLiteral("dd/MM/yyyy")) : QDate();
    // The month goes only to Mensal; C and O rows pass an empty string.
    const LayoutRun r = h->run(exporter, k, k == Kind::Mensal ? mes : QString(), entidade, temp);
    // Checked before the content because rows with errors are written too, as fileImage() shows.
    QVERIFY(r.written);
    // Compared without sorting, so a change in the layouts' query order breaks these rows.
    QCOMPARE(r.rows(), rows);
    // Compared in the "n: message" form the data column uses.
    QCOMPARE(r.messages(), log);
    // The count includes rows that failed checks, e.g. 3 for AGENCIA C with one logged error.
    QCOMPARE(r.file.count, rows.size());
}

// One row per layout, listing where-to-fix texts in the order the log rows come.
void TstRegistryLayouts::resolvers_data()
{
    QTest::addColumn<QString>("exporter");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("mes");
    QTest::addColumn<QString>("entidade");
    // One entry per log row, so its size equals the number of messages the same run logs.
    QTest::addColumn<QStringList>("resolvers");

    // Shared where-to-fix texts, compared exactly, spaces included.
    const QString conta = QStringLiteral("Módulo Contas > Conta Corrente > Manutenção");
    const QString fornecedores = QStringLiteral("Módulo Contas > Cadastros Auxiliares > 3 - Fornecedores");
    // All entities give the two agency messages (records 3 and 4 in layout_data), both sent to the
    // account screen.
    QTest::newRow("AGENCIA") << "AGENCIA" << "C" << "" << "0" << QStringList{conta, conta};
    // The single message for bank 756 points to the manual entry of non-official banks.
    QTest::newRow("BANCO_NAO_OFICIAL") << "BANCO_NAO_OFICIAL" << "O" << "" << "1"
                                       << QStringList{"Módulo XRB/QJ > Lançamento Manual > 1 Bancos não Oficiais"};
    // The account goes into where-to-fix for a bank NORVA does not know...
    QTest::newRow("CONTA_BANCARIA") << "CONTA_BANCARIA" << "M" << "03" << "1" << QStringList{conta + " (Conta: 2002-2)"};
    // Entity 2's two messages (empty bank, empty CNPJ) get the plain text with no account suffix.
    QTest::newRow("CONTA_BANCARIA entidade 2") << "CONTA_BANCARIA" << "M" << "03" << "2" << QStringList{conta, conta};
    // The five messages of beforeLog; only the fourth, the invalid type of supplier 4, adds the
    // hint about the type values.
    QTest::newRow("CADASTRO_GERAL") << "CADASTRO_GERAL" << "C" << "" << "1"
                                    << QStringList{fornecedores, fornecedores, fornecedores,
                                                   fornecedores + " - Informar(1 para Pessoa Juridica ou 2 para Pessoa Fisica)", fornecedores};
    // The single message for nameless organ 03.
    QTest::newRow("ORGAO") << "ORGAO" << "C" << "" << "1" << QStringList{"Módulo Contas > Cadastros Auxiliares > 1 - Tabela da Despesa"};
    // The single message for organ 03's missing type.
    QTest::newRow("ORGAO_TIPO") << "ORGAO_TIPO" << "O" << "" << "1" << QStringList{"Módulo Norva > Configurações > Tipo de Orgão"};
    // The two law messages, then the unit's name and its creation law, matching the four messages
    // of UNIDADE_ORCAMENTARIA C. The odd spacing and trailing blanks must match exactly.
    QTest::newRow("UNIDADE_ORCAMENTARIA") << "UNIDADE_ORCAMENTARIA" << "C" << "" << "1"
                                          << QStringList{"Módulo   XRB - QJ > Lançamento Manual > Lei ", "Módulo   XRB - QJ > Lançamento Manual > Lei ",
                                                         "Módulo Contas > Cadastros Auxiliares > 1 - Tabela da Despesa",
                                                         "Módulo XRB/QJ > Unidade Orçamentária "};
    // The single empty-objective message of PROGRAMA O.
    QTest::newRow("PROGRAMA") << "PROGRAMA" << "O" << "" << "1" << QStringList{"Módulo Orçamento > Despesa > Metas e Indicadores "};
    // QStringList(2, text) builds two equal entries, one for each message of action 2004.
    QTest::newRow("PRODUTO_UNIDADE_MEDIDA") << "PRODUTO_UNIDADE_MEDIDA" << "O" << "" << "1"
                                            << QStringList(2, "Módulo PPA/LDO > Tabelas Auxiliares > 06 - Projeto/Atividade/Operação Especial");
}

// Checks each log row's where-to-fix text, file name and delivery type for one layout run.
void TstRegistryLayouts::resolvers()
{
    QFETCH(QString, exporter);
    QFETCH(QString, kind);
    QFETCH(QString, mes);
    QFETCH(QString, entidade);
    QFETCH(QStringList, resolvers);

    // No date argument is passed, so these rows stay away from Tempestivos.
    const LayoutRun r = h->run(exporter, kindFromCode(kind), mes, entidade);
    QStringList got;
    for (const LogRow &row : r.log) {
        got << row.resolver;
        // Every log row must name the layout's log file as findLayout returns it for this
        // exporter.
        QCOMPARE(row.arquivo, findLayout(exporter)->logName());
        // And carry the delivery's file type for the same Kind.
        QCOMPARE(row.tipoArquivo, delivery(kindFromCode(kind)).tipoArq);
    }
    // Compared in order, once every row has passed both per-row checks.
    QCOMPARE(got, resolvers);
}

void TstRegistryLayouts::fileImage()
{
    // Rows that fail checks are written all the same; the file shows the error image.
    LayoutRun r = h->run(QStringLiteral("CADASTRO_GERAL"), Kind::CargaInicial);
    // CADASTRO_GERAL C logs five messages, so the file image shows errors.
    QCOMPARE(r.file.image, FileImage::ComErros);
    // errorGeral is set by the same errors that change the image.
    QVERIFY(r.errorGeral);
    // All five suppliers stay in the table despite their errors, as in the before rows.
    QCOMPARE(r.table.rowCount(), 5);

    // ORGAO M 03 has one row and no message, so the image is success and errorGeral stays false.
    r = h->run(QStringLiteral("ORGAO"), Kind::Mensal, QStringLiteral("03"));
    QCOMPARE(r.file.image, FileImage::Sucesso);
    QVERIFY(!r.errorGeral);

    // Without rows and without "Gerar Arquivos sem Registros" nothing is written.
    r = h->run(QStringLiteral("ORGAO"), h->state(Kind::Mensal, QStringLiteral("02")), false);
    // February has no organ row, so with the option off no file is written.
    QVERIFY(!r.written);
    // The image still records why nothing was written.
    QCOMPARE(r.file.image, FileImage::SemRegistros);
}

// Shows that the Mensal skips accounts dated 1 January of the run year, which belong to the
// initial load, and keeps only later ones.
void TstRegistryLayouts::implantationAccountsStayOutOfMensal()
{
    // In 2009 the accounts dated 1 January came with the system's
    // implantation: the initial load sent them, January's Mensal does not.
    const QString norva2009 = h->norvaFolder() + QStringLiteral("XML XRB/2009");
    // Creates the 2009 folder if needed, so the year's bank reference can be placed in it.
    QDir().mkpath(norva2009);
    // Without a BANCO.XML for the run year the layout fails, as the last test shows.
    QFile::copy(h->norvaFolder() + QStringLiteral("XML XRB/2012/BANCO.XML"), norva2009 + QStringLiteral("/BANCO.XML"));
    // Set back to '2012' by the guard below, since the other tests read the same database.
    h->testDb().exec(QStringLiteral("UPDATE CADCLI SET MEXER = '2009'"));
    // Agency '0012-3' keeps its first four characters, "0012", and those are already digits, so
    // the row shows "0012". DTLAN 2009-01-15 becomes 15/01/2009.
    h->testDb().exec(QStringLiteral("INSERT INTO DESCON (CONTA, EMPRESA, BANCO, AGENCIA, BALCO, BALCO_XRB, DTLAN, DATA_ENCERRA) VALUES ('8008-8', 1, '001', '0012-3', '3112009', '11112030301', '2009-01-15 00:00:00', NULL)"));
    // The guard runs when the function leaves, also when a failed QCOMPARE returns early, so the
    // row and MEXER are always restored.
    const auto restore = qScopeGuard([this] {
        h->testDb().exec(QStringLiteral("DELETE FROM DESCON WHERE CONTA = '8008-8'"));
        h->testDb().exec(QStringLiteral("UPDATE CADCLI SET MEXER = '2012'"));
    });
    // January Mensal, with the year then moved to 2009 to match the copied folder.
    RunState s = h->state(Kind::Mensal, QStringLiteral("01"));
    s.ano = QStringLiteral("2009");
    const LayoutRun r = h->run(QStringLiteral("CONTA_BANCARIA"), s);
    // Only 8008-8 appears; the accounts dated 01/01/2009, such as 6006-6 of the initial load, are
    // left out.
    QCOMPARE(r.rows(), QStringList{row({"001", "0012", "8008-8", "3", "15/01/2009", kCnpj, "S", "1", "11112030301"})});
}

void TstRegistryLayouts::bankReferenceIsCaseInsensitiveAndRequired()
{
    // BANCO.XML on disk, "banco" asked: found (the runs above depend on it).
    // Without the year's file the layout fails and ends the run.
    RunState s = h->state(Kind::Orcamento);
    s.ano = QStringLiteral("2031");
    // Set only in the catch, so a run that returns normally fails the check below.
    bool failed = false;
    try {
        // Expected to throw, because the layout cannot find the 2031 bank file.
        h->run(QStringLiteral("AGENCIA"), s);
    } catch (const Error &e) {
        failed = true;
        // The message must name the file in lower case, as it was asked for, and is printed if the
        // check fails.
        QVERIFY2(e.message().contains(QStringLiteral("banco.xml")), qPrintable(e.message()));
    }
    // Fails the test if no Error was thrown.
    QVERIFY(failed);
}

// Runs every private slot with no GUI application object.
QTEST_GUILESS_MAIN(TstRegistryLayouts)
#include "tst_registrylayouts.moc"
