// Asset layouts over their fixture municipality: rows written (after the
// formatter, in field order) and rows logged per kind of delivery, the split
// of movable goods and real estate by the asset's account, the entity filter,
// and numbers that are not whole ending the run.

#include "layoutharness.h"

#include "core/errors.h"
#include "generator/layoutregistry.h"

#include <QTest>

using namespace xrbqj;
using namespace xrbqj::test;
using namespace xrbqj::generator;

namespace {

// The movable-asset number: group and tag with twenty digits.
QString rp(const char *groupAndTag)
{
    // rightJustified pads on the left with '0' up to twenty characters, and by default it does not
    // cut a longer text. For example, "12345" becomes fifteen zeros followed by 12345, and
    // "141001" becomes fourteen zeros followed by 141001.
    return QString::fromLatin1(groupAndTag).rightJustified(20, QLatin1Char('0'));
}

// Law 16 of 2012 is not registered for the prefeitura. BENS_IMOVEIS M 03 and BAIXA_BENS_IMOVEIS M
// 03 both expect this message with record prefix 2 or 1.
const QString kLei16 = QStringLiteral("Lei de não cadastrada na tabela de Leis (Lei:00016/2012)");

QString semFornecedor(const char *groupAndTag)
{
    // The asset number inside the message is the padded twenty-digit one. For example,
    // semFornecedor("21500") embeds rp("21500").
    return QStringLiteral("Identificação do Fornecedor não Encontrado no Cadastro do Patrimônio (Patrimônio n.º %1)!!!").arg(rp(groupAndTag));
}

} // namespace

// Unlike the advance tests, every comparison here is positional. The layouts are expected to write
// and log in a fixed order.
class TstAssetLayouts : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void layout_data();
    void layout();
    void whereToFix_data();
    void whereToFix();
    void largeAssetNumbersAreWritten();
    void notWholeNumbersEndTheRun_data();
    void notWholeNumbersEndTheRun();

private:
    std::unique_ptr<LayoutHarness> h;
};

void TstAssetLayouts::initTestCase()
{
    // A single harness serves all tests. The tests that edit PT_CADPAT or PT_MOVBEM undo their
    // change right after the run, before they check anything.
    h = std::make_unique<LayoutHarness>();
}

void TstAssetLayouts::layout_data()
{
    QTest::addColumn<QString>("exporter");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("mes");
    QTest::addColumn<QString>("entidade");
    // There is no ordered column here. Rows and messages must match in sequence, and each message
    // starts with the record number of the row that raised it.
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QStringList>("log");

    // Real estate (3312) acquired before the year, valued by every movement
    // before it; a donation names its donor and never its law.
    QTest::newRow("BENS_IMOVEIS C")
        << "BENS_IMOVEIS" << "C" << "" << "1"
        << QStringList{row({"1-10", "PREDIO DA PREFEITURA", "PRACA DA MATRIZ, 100", "195000.00", "10/06/2005", "1", N, N, "00015/2005", N, N, N}),
                       row({"1-11", "TERRENO DOADO", "RUA DAS FLORES, S/N", "50000.00", "01/02/2010", "2", "529.982.247-25", "JOAO DA SILVA", N,
                            N, N, N})}
        << QStringList{};
    // The month's acquisitions, valued by their acquisition movements; law 16
    // is not registered.
    QTest::newRow("BENS_IMOVEIS M 03")
        << "BENS_IMOVEIS" << "M" << "03" << "1"
        << QStringList{row({"2-12", "ESCOLA MUNICIPAL", "AV. BRASIL, 500", "300000.00", "10/03/2012", "1", N, N, "00016/2012", N, N, N}),
                       row({"2-14", "LOTE URBANO", "QUADRA 5 LOTE 7", "80000.00", "20/03/2012", "1", N, N, N, N, N, N})}
        << QStringList{"1: " + kLei16};
    // The câmara's law is its own: registered for entity 2.
    QTest::newRow("BENS_IMOVEIS M 03 entidade 2")
        << "BENS_IMOVEIS" << "M" << "03" << "2"
        << QStringList{row({"1-13", "SEDE DA CAMARA", "RUA DO COMERCIO, 45", "450000.00", "15/03/2012", "2", N, N, "00020/2012", N, N, N})}
        << QStringList{};

    // Movable goods (3311), goods of others left out. The initial load sends
    // every asset as carried in from the balance.
    QTest::newRow("BENS_MOVEIS C")
        << "BENS_MOVEIS" << "C" << "" << "1"
        << QStringList{row({rp("12345"), "MESA DE ESCRITORIO", "01/08/2011", "800.00", "4", "Incorporação de Balanço", N, N, N, N, N, N}),
                       row({rp("21500"), "CAMINHONETE", "15/01/2010", "43000.00", "4", "Incorporação de Balanço", N, N, N, N, N, N})}
        << QStringList{};
    // The argument to rp joins group and tag: "141001" is group 14 with tag 1001, the pair the
    // messages spell "GRUPO: 14 - CHAPA: 1001". Record 3 raises two messages, one for the empty
    // description and one for the missing donor CPF/CNPJ, while its fields still go out.
    QTest::newRow("BENS_MOVEIS M 03")
        << "BENS_MOVEIS" << "M" << "03" << "1"
        << QStringList{row({rp("12349"), "MESA DE REUNIAO", "12/03/2012", "1200.00", "4", "Incorporação de Balanço", N, N, N, N, N, N}),
                       row({rp("141001"), "COMPUTADOR", "05/03/2012", "3500.00", "1", "Sem Informação", N, N, N, N, N, N}),
                       row({rp("141002"), "", "06/03/2012", "1500.00", "2", N, N, N, "ASSOCIACAO COMERCIAL", N, N, N}),
                       row({rp("171003"), "BETONEIRA", "07/03/2012", "2800.00", "3", N, N, N, N, N, N, N}),
                       row({rp("21501"), "AMBULANCIA", "08/03/2012", "180000.00", "1", "Sem Informação", "4567", N, N, N, N, N}),
                       row({rp("21503"), "MOTONIVELADORA", "14/03/2012", "620000.00", "1", "Sem Informação", "777", N, N, N, N, N})}
        << QStringList{"2: Campo Nota Fiscal não pode ser vazio (GRUPO: 14 - CHAPA: 1001)",
                       "3: Descrição do Bem não pode ser vazio (GRUPO: 14 - CHAPA: 1002)",
                       "3: Número do CPF/CPNJ do Doador do Bem não pode ser vazio"};
    // Entity 2 sees only its own chair, 12347, and that asset has no March acquisition for entity
    // 1.
    QTest::newRow("BENS_MOVEIS M 03 entidade 2")
        << "BENS_MOVEIS" << "M" << "03" << "2"
        << QStringList{row({rp("12347"), "CADEIRA", "09/03/2012", "250.00", "1", "Sem Informação", "99", N, N, N, N, N})} << QStringList{};
    // The April run keeps only the shelf acquired on 02/04/2012. None of the March assets come
    // back.
    QTest::newRow("BENS_MOVEIS M 04")
        << "BENS_MOVEIS" << "M" << "04" << "1"
        << QStringList{row({rp("12348"), "ESTANTE", "02/04/2012", "600.00", "1", "Sem Informação", "555", N, N, N, N, N})} << QStringList{};

    // Commitments of the month's acquisitions; the annulled commitment, the
    // one that does not exist and last year's one are left out.
    QTest::newRow("BENS_IMOVEIS_EMPENHO M 03") << "BENS_IMOVEIS_EMPENHO" << "M" << "03" << "1"
                                               << QStringList{row({"212", "02", "001", "000040/2012"})} << QStringList{};
    // Entity 2 reports commitment 42 of organ 01 against its real estate 1-13. Entity 1 reports
    // commitment 40 against 2-12.
    QTest::newRow("BENS_IMOVEIS_EMPENHO M 03 entidade 2") << "BENS_IMOVEIS_EMPENHO" << "M" << "03" << "2"
                                                          << QStringList{row({"113", "01", "001", "000042/2012"})} << QStringList{};
    QTest::newRow("BENS_MOVEIS_EMPENHO M 03") << "BENS_MOVEIS_EMPENHO" << "M" << "03" << "1"
                                              << QStringList{row({rp("141001"), "02", "001", "000040/2012"})} << QStringList{};
    QTest::newRow("BENS_MOVEIS_EMPENHO M 03 entidade 2") << "BENS_MOVEIS_EMPENHO" << "M" << "03" << "2"
                                                         << QStringList{row({rp("12347"), "01", "001", "000042/2012"})} << QStringList{};

    // Real-estate write-offs: payment in kind (2) under law 15; a sale (4)
    // without procurement under law 16; a sale at the auction.
    QTest::newRow("BAIXA_BENS_IMOVEIS M 03")
        << "BAIXA_BENS_IMOVEIS" << "M" << "03" << "1"
        << QStringList{row({"1-10", "05/03/2012", "195000.00", "2", "00015/2012", N, N}),
                       row({"1-11", "22/03/2012", "55000.00", "4", "00016/2012", N, N}),
                       row({"2-14", "25/03/2012", "80000.00", "4", N, "00003/2012", "07"})}
        << QStringList{"2: Número da Licitação não informado para o Imóvel n.º 1-11)", "2: " + kLei16};
    // No real-estate write-off falls in February, so the expected file image is SemRegistros.
    QTest::newRow("BAIXA_BENS_IMOVEIS M 02") << "BAIXA_BENS_IMOVEIS" << "M" << "02" << "1" << QStringList{} << QStringList{};
    // Movable write-offs: the auction (1) with its procurement, a theft (3)
    // with the police report, unusable (5), a sale without procurement, an
    // incineration (4); supplier required for 1 to 4.
    QTest::newRow("BAIXA_BENS_MOVEIS M 03")
        << "BAIXA_BENS_MOVEIS" << "M" << "03" << "1"
        << QStringList{row({rp("12345"), "10/03/2012", "720.00", "1", "00003/2012", "07", N, N, "11.222.333/0001-81", N, N}),
                       row({rp("21500"), "15/03/2012", "43000.00", "3", N, N, "BO 1234/2012", "0045/2012", N, N, N}),
                       row({rp("141001"), "16/03/2012", "3400.00", "5", N, N, N, N, N, N, N}),
                       row({rp("171003"), "18/03/2012", "2800.00", "1", N, N, N, N, N, N, N}),
                       row({rp("12349"), "19/03/2012", "1200.00", "4", N, N, N, N, "11.222.333/0001-81", N, N})}
        << QStringList{"2: " + semFornecedor("21500"), "4: Número da Licitação não informado para o Bem n.º " + rp("171003") + ")",
                       "4: " + semFornecedor("171003")};
    // The write-off type 2 is in the 1-to-4 range that requires a supplier. With none registered,
    // record 1 logs semFornecedor for the câmara's chair.
    QTest::newRow("BAIXA_BENS_MOVEIS M 03 entidade 2")
        << "BAIXA_BENS_MOVEIS" << "M" << "03" << "2" << QStringList{row({rp("12347"), "20/03/2012", "240.00", "2", N, N, N, N, N, N, N})}
        << QStringList{"1: " + semFornecedor("12347")};

    // The fleet: an old seven-character plate, a Mercosul plate, a plate
    // that already carries its hyphen (and a type without court code).
    QTest::newRow("VEICULO C")
        << "VEICULO" << "C" << "" << "1"
        << QStringList{row({"ABC1234", "ABC-1234", "02", "001", "2", "TOYOTA HILUX 4X4", "2009", "0012345678", "1", "9.50", rp("21500"), "1", "3",
                            N, N})}
        << QStringList{};
    // The second vehicle's plate already has its hyphen and its formatted-plate column is N. Its
    // type column is empty, which raises the record-2 message.
    QTest::newRow("VEICULO M 03")
        << "VEICULO" << "M" << "03" << "1"
        << QStringList{row({"QWE1A23", "QWE-1A23", "08", "001", "4", "FIAT DUCATO AMBULANCIA", "2012", "9876543210", "N", "7.25", rp("21501"),
                            "1", "8", N, N}),
                       row({"XYZ-9876", N, "02", "001", "3", "CATERPILLAR 120K", "2011", "5554443332", "S", "0.00", rp("21503"), "1", "", N, N})}
        << QStringList{"2: Tipo do Veículo não Informado (Veiculo:XYZ-9876)"};
    // Entity 2 has no vehicle in March, so the run writes no rows, logs nothing and gets
    // SemRegistros.
    QTest::newRow("VEICULO M 03 entidade 2") << "VEICULO" << "M" << "03" << "2" << QStringList{} << QStringList{};

    // The inventory commission yields nothing in either kind of delivery, and both runs still have
    // to be written.
    QTest::newRow("COMISSAO_INV_BENS_MOVEIS C") << "COMISSAO_INV_BENS_MOVEIS" << "C" << "" << "1" << QStringList{} << QStringList{};
    QTest::newRow("COMISSAO_INV_BENS_MOVEIS M 03") << "COMISSAO_INV_BENS_MOVEIS" << "M" << "03" << "1" << QStringList{} << QStringList{};
}

// The test runs the exporter, then checks the written rows, the logged messages, the general error
// flag and the file image, all in exact order.
void TstAssetLayouts::layout()
{
    QFETCH(QString, exporter);
    QFETCH(QString, kind);
    QFETCH(QString, mes);
    QFETCH(QString, entidade);
    QFETCH(QStringList, rows);
    QFETCH(QStringList, log);

    const LayoutRun run = h->run(exporter, kindFromCode(kind), mes, entidade);
    QVERIFY(run.written);
    QCOMPARE(run.rows(), rows);
    QCOMPARE(run.messages(), log);
    // errorGeral must be set exactly when at least one message is expected, and clear on every
    // clean run.
    QCOMPARE(run.errorGeral, !log.isEmpty());
    // This applies the same rule as the advance tests. No rows means SemRegistros, even with
    // messages. Otherwise it is Sucesso with no messages and ComErros with any.
    QCOMPARE(run.file.image, rows.isEmpty() ? FileImage::SemRegistros : log.isEmpty() ? FileImage::Sucesso : FileImage::ComErros);
}

void TstAssetLayouts::whereToFix_data()
{
    QTest::addColumn<QString>("exporter");
    QTest::addColumn<QString>("entidade");
    QTest::addColumn<QStringList>("resolvers");

    const QString bens = QStringLiteral("Módulo Patrimônio > Menu Patrimônio > Cadastro de Bens");
    // The March movable run logs three messages, and only the third, record 3's donor message,
    // carries the group and tag suffix. The first two point to the plain asset screen.
    QTest::newRow("BENS_MOVEIS") << "BENS_MOVEIS" << "1" << QStringList{bens, bens, bens + " (GRUPO: 14 - CHAPA: 1002)"};
    // Resolver texts are compared character for character, including their runs of spaces and
    // trailing space.
    QTest::newRow("BENS_IMOVEIS") << "BENS_IMOVEIS" << "1" << QStringList{"Módulo   XRB - QJ > Lançamento Manual > Lei "};
    QTest::newRow("BAIXA_BENS_IMOVEIS") << "BAIXA_BENS_IMOVEIS" << "1"
                                        << QStringList{"Módulo Patrimônio", "Módulo   XRB - QJ > Lançamento Manual > Lei "};
    // This uses entity 2's March write-offs, whose only message is the missing supplier. That
    // resolver is a full instruction, not a menu path.
    QTest::newRow("BAIXA_BENS_MOVEIS")
        << "BAIXA_BENS_MOVEIS" << "2"
        << QStringList{"Entre no Módulo Patrimônio > Menu Patrimônio > Cadastro de Bens e informe o Fornecedor."};
    QTest::newRow("VEICULO") << "VEICULO" << "1" << QStringList{"Módulo Compras > Menu Frota > Cadastro de Veículos "};
}

void TstAssetLayouts::whereToFix()
{
    QFETCH(QString, exporter);
    QFETCH(QString, entidade);
    QFETCH(QStringList, resolvers);

    // Every row runs monthly for March. The entity comes from the table, and the exporter's
    // resolvers are taken from that month's data.
    const LayoutRun run = h->run(exporter, Kind::Mensal, QStringLiteral("03"), entidade);
    QStringList got;
    for (const LogRow &r : run.log) {
        got << r.resolver;
        QCOMPARE(r.tipoArquivo, QStringLiteral("MENSAL"));
        // The expected arquivo comes from the layout's own logName(), not from a literal, so this
        // checks that each log row uses its layout's name.
        QCOMPARE(r.arquivo, findLayout(exporter)->logName());
    }
    // The list is not sorted, so resolvers must appear in the same order as the messages that
    // raised them.
    QCOMPARE(got, resolvers);
}

void TstAssetLayouts::largeAssetNumbersAreWritten()
{
    // Group and tag beyond 32 bits still make a twenty-digit number.
    h->testDb().exec(QStringLiteral("UPDATE PT_CADPAT SET CODIGO_GRU_PAT = 99999 WHERE CODIGO_PAT = 15"));
    // The change is undone on the next line, before the check, so a failed check does not leave
    // group 99999 in place for other tests.
    const LayoutRun run = h->run(QStringLiteral("BENS_MOVEIS"), Kind::Mensal, QStringLiteral("03"));
    h->testDb().exec(QStringLiteral("UPDATE PT_CADPAT SET CODIGO_GRU_PAT = 12 WHERE CODIGO_PAT = 15"));
    // The expected number joins group 99999 with tag 349. In BENS_MOVEIS M 03 the same asset is
    // rp("12349") under group 12, which is the value the restore writes back.
    QVERIFY(run.rows().contains(row({rp("99999349"), "MESA DE REUNIAO", "12/03/2012", "1200.00", "4", "Incorporação de Balanço", N, N, N, N, N, N})));
}

void TstAssetLayouts::notWholeNumbersEndTheRun_data()
{
    QTest::addColumn<QString>("exporter");
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("restore");

    // Each row pairs an update that puts a value with letters into a numeric-text column with the
    // update that puts back the fixture's value. The run must stop with a ConversionError.
    QTest::newRow("lei do imóvel") << "BENS_IMOVEIS" << "UPDATE PT_CADPAT SET LEI_PAT = 'XVI/2012' WHERE CODIGO_PAT = 3"
                                   << "UPDATE PT_CADPAT SET LEI_PAT = '00016/2012' WHERE CODIGO_PAT = 3";
    QTest::newRow("lei da baixa") << "BAIXA_BENS_IMOVEIS" << "UPDATE PT_MOVBEM SET DOCUMENTO_MOV = 'L.15' WHERE CODIGO_MOV = 40"
                                  << "UPDATE PT_MOVBEM SET DOCUMENTO_MOV = '15' WHERE CODIGO_MOV = 40";
    QTest::newRow("licitação da baixa") << "BAIXA_BENS_MOVEIS" << "UPDATE PT_MOVBEM SET NUMLIC_MOV = 'L003/12' WHERE CODIGO_MOV = 43"
                                        << "UPDATE PT_MOVBEM SET NUMLIC_MOV = '0003/12' WHERE CODIGO_MOV = 43";
}

void TstAssetLayouts::notWholeNumbersEndTheRun()
{
    QFETCH(QString, exporter);
    QFETCH(QString, change);
    QFETCH(QString, restore);

    h->testDb().exec(change);
    // The flag records the throw so the restore can run before the verdict. A QVERIFY inside the
    // catch block would return before restoring.
    bool thrown = false;
    try {
        // Only ConversionError is caught. Any other exception leaves the function without
        // restoring, and QtTest reports it as a failure.
        h->run(exporter, Kind::Mensal, QStringLiteral("03"));
    } catch (const ConversionError &) {
        thrown = true;
    }
    // The restore always runs here, whether or not the run threw, and before QVERIFY can return
    // from the test.
    h->testDb().exec(restore);
    QVERIFY(thrown);
}

// QTEST_GUILESS_MAIN supplies main with a QCoreApplication and runs this class's slots.
QTEST_GUILESS_MAIN(TstAssetLayouts)
#include "tst_assetlayouts.moc"
