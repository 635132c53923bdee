// Procurement layouts of the Tempestivos delivery over a small municipality
// whose procurements were mostly sent to the court on 15/03/2012: rows
// written (after the formatter, in field order), rows logged, the send-date
// selection, the conditions of each layout and the entity column that falls
// back to the client's entity.

#include "layoutharness.h"

#include "generator/layoutregistry.h"

#include <QTest>

using namespace xrbqj;
using namespace xrbqj::test;
using namespace xrbqj::generator;

namespace {

const QDate kEnvio(2012, 3, 15);
const QDate kOutroEnvio(2012, 3, 20);

} // namespace

class TstProcurementLayouts : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void layout_data();
    void layout();
    void oneRecordPerProcurement();
    void missingAttachmentsAreErrorsWithoutWhereToFix();
    void names_data();
    void names();

private:
    // "Arquivo <path> referente..." as the run writes it for the reference date.
    QString missingPdf(const QString &file, const QString &about, const QString &number) const;

    std::unique_ptr<LayoutHarness> h;
};

void TstProcurementLayouts::initTestCase()
{
    h = std::make_unique<LayoutHarness>();
    // The notice of procurement 1 and its publication (in lower case, as a
    // user may copy it) lie beside the files.
    h->touch(Kind::Tempestivos, QStringLiteral("PLIC_201203_00001.PDF"));
    h->touch(Kind::Tempestivos, QStringLiteral("pplic_201203_0001.pdf"));
}

QString TstProcurementLayouts::missingPdf(const QString &file, const QString &about, const QString &number) const
{
    const RunState s = h->state(Kind::Tempestivos, QString(), QStringLiteral("1"), kEnvio);
    return QStringLiteral("Arquivo ") + s.outputPath(file) + about + number + QStringLiteral(" não encontrado");
}

void TstProcurementLayouts::layout_data()
{
    QTest::addColumn<QString>("exporter");
    QTest::addColumn<QDate>("envio");
    QTest::addColumn<QString>("entidade");
    QTest::addColumn<bool>("ordered"); // false: the query leaves the order open
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QStringList>("log");

    const QString licitacao = QStringLiteral(" referente a Licitação n.º ");

    // Procurements sent on the day; 3 has no cost centre and counts as the
    // client's entity, 4 is the câmara's, 5 was sent another day, 7 never.
    // Only the electronic auction (12) names no notice file.
    QTest::newRow("PROCESSO_LICITATORIO")
        << "PROCESSO_LICITATORIO" << kEnvio << "1" << false
        << QStringList{row({"00000000001/2012", "01", "PLIC_201203_00001.PDF", N}), row({"00000000002/2012", "12", N, N}),
                       row({"00000000003/2012", "08", "PLIC_201203_00003.PDF", N}),
                       row({"00000000006/2011", "09", "PLIC_201203_00006.PDF", N})}
        << QStringList{missingPdf("PLIC_201203_00003.PDF", licitacao, "00000000003/2012"),
                       missingPdf("PLIC_201203_00006.PDF", licitacao, "00000000006/2011")};
    QTest::newRow("PROCESSO_LICITATORIO entidade 2")
        << "PROCESSO_LICITATORIO" << kEnvio << "2" << true
        << QStringList{row({"00000000004/2012", "08", "PLIC_201203_00004.PDF", N})}
        << QStringList{missingPdf("PLIC_201203_00004.PDF", licitacao, "00000000004/2012")};
    // Another day: only the procurement sent then; its lower-case modality is 08.
    QTest::newRow("PROCESSO_LICITATORIO 20/03")
        << "PROCESSO_LICITATORIO" << kOutroEnvio << "1" << true << QStringList{row({"00000000005/2012", "08", "PLIC_201203_00005.PDF", N})}
        << QStringList{missingPdf("PLIC_201203_00005.PDF", licitacao, "00000000005/2012")};
    QTest::newRow("PROCESSO_LICITATORIO 16/03") << "PROCESSO_LICITATORIO" << QDate(2012, 3, 16) << "1" << true << QStringList{}
                                                << QStringList{};

    // Open procurements (COMP 0, 1) with their committee's act; the deadline
    // and the motive only for dispensation and unenforceability.
    QTest::newRow("PROC_LICIT_ABERTURA_RETIFIC")
        << "PROC_LICIT_ABERTURA_RETIFIC" << kEnvio << "1" << false
        << QStringList{row({"00000000001/2012", "01", "05/02/2012", "1", "1", N, "N", "", "", "15000.50", "0.00",
                            "AQUISICAO DE MATERIAL DE EXPEDIENTE", N, "00000000012/2012"}),
                       row({"00000000003/2012", "08", "02/03/2012", "1", "2", "10/03/2012", "N", "", "", "2400.00", "0.00",
                            "LOCACAO DE IMOVEL PARA O CONSELHO TUTELAR", "LOCACAO DE IMOVEL PARA O CONSELHO TUTELAR", "00000000003/2011"})}
        << QStringList{};
    QTest::newRow("PROC_LICIT_ABERTURA_RETIFIC entidade 2")
        << "PROC_LICIT_ABERTURA_RETIFIC" << kEnvio << "2" << true << QStringList{} << QStringList{};

    // The acts of the committees judging the procurements sent (no entity
    // column): the second to fourth digits of records 1 to 3 are all zeros.
    const QString portaria = QStringLiteral(" referente Portaria de Comissão de Licitação n.º ");
    QTest::newRow("COMISSAO_PROC_LICIT")
        << "COMISSAO_PROC_LICIT" << kEnvio << "2" << false
        << QStringList{row({"00000000012/2012", "05/01/2012", "CMPLIC_201203_000.PDF"}),
                       row({"00000000012/2012", "05/01/2012", "CMPLIC_201203_000.PDF"}),
                       row({"00000000003/2011", "01/06/2011", "CMPLIC_201203_000.PDF"})}
        << QStringList{missingPdf("CMPLIC_201203_000.PDF", portaria, "00000000012/2012"),
                       missingPdf("CMPLIC_201203_000.PDF", portaria, "00000000012/2012"),
                       missingPdf("CMPLIC_201203_000.PDF", portaria, "00000000003/2011")};

    // Members of the acts of the year, once per procurement judged, by code;
    // presidents and auctioneers are function 2, secretaries 3, others 1.
    QStringList membros;
    for (const QStringList &m : {QStringList{"1", "2", "123.456.789-09"}, QStringList{"2", "3", "987.654.321-00"},
                                 QStringList{"3", "1", "111.444.777-35"}, QStringList{"4", "2", "529.982.247-25"}})
        membros << row({"00000000012/2012", "1", m.at(0), m.at(1), m.at(2)}) << row({"00000000012/2012", "1", m.at(0), m.at(1), m.at(2)});
    QTest::newRow("MEMBRO_COMISSAO_PROC_LICIT") << "MEMBRO_COMISSAO_PROC_LICIT" << kEnvio << "2" << true << membros << QStringList{};

    // Items of the surveys: the two bids of item 1 read alike and make one
    // row; item 2 has no estimate and no court account.
    QTest::newRow("ITEM_PROC_LICIT")
        << "ITEM_PROC_LICIT" << kEnvio << "1" << true
        << QStringList{row({"00000000001/2012", "01", "1", "PAPEL A4 RESMA 500 FOLHAS", "30", "16", "01", "100.00", "5", "25.50", "05/02/2012", "1", "0"}),
                       row({"00000000001/2012", "01", "2", "CANETA ESFEROGRAFICA AZUL", "30", "16", "00", "500.00", "5", "0.00", "05/02/2012", "1", "0"}),
                       row({"00000000002/2012", "12", "1", "SERVICO DE MANUTENCAO PREDIAL", "39", "05", "02", "12.00", "5", "1500.00", "12/02/2012", "1", "0"})}
        << QStringList{};

    // Invitations (types 6 and 7) of the procurements sent.
    const QString convite = QStringLiteral(" referente ao Convite da Licitação n.º ");
    QTest::newRow("CONVIDADO_PROC_LICIT")
        << "CONVIDADO_PROC_LICIT" << kEnvio << "1" << true
        << QStringList{row({"00000000001/2012", "01", "11.222.333/0001-81", "07/02/2012", "CVLIC_201203_00001.PDF"})}
        << QStringList{missingPdf("CVLIC_201203_00001.PDF", convite, "00000000001/2012")};
    QTest::newRow("CONVIDADO_PROC_LICIT entidade 2")
        << "CONVIDADO_PROC_LICIT" << kEnvio << "2" << true
        << QStringList{row({"00000000004/2012", "08", "45.997.418/0001-53", "24/01/2012", "CVLIC_201203_00001.PDF"})}
        << QStringList{missingPdf("CVLIC_201203_00001.PDF", convite, "00000000004/2012")};

    // Bids by item, losers first; only losers say they were not qualified.
    // The auction's bid is charged to the câmara's cost centre.
    QTest::newRow("PARTICIPACAO_PROC_LICIT")
        << "PARTICIPACAO_PROC_LICIT" << kEnvio << "1" << true
        << QStringList{row({"00000000001/2012", "01", "45.997.418/0001-53", "1", "N", "05/02/2012", "100.00", "26.13", "2", "N", "05/02/2012", "1",
                            "1", "0", "9", "00/00/0000", N}),
                       row({"00000000001/2012", "01", "11.222.333/0001-81", "1", "S", "05/02/2012", "100.00", "24.90", "2", N, "05/02/2012", "1",
                            "1", "0", "9", "00/00/0000", N}),
                       row({"00000000001/2012", "01", "11.222.333/0001-81", "2", "S", "05/02/2012", "0.00", "1.15", "2", N, "05/02/2012", "1",
                            "1", "0", "9", "00/00/0000", N})}
        << QStringList{};
    QTest::newRow("PARTICIPACAO_PROC_LICIT entidade 2")
        << "PARTICIPACAO_PROC_LICIT" << kEnvio << "2" << true
        << QStringList{row({"00000000002/2012", "12", "", "1", "S", "12/02/2012", "12.00", "1450.00", "1", N, "12/02/2012", "1", "1", "0", "5",
                            "01/03/2012", N})}
        << QStringList{};

    // Participants once each, however often recorded.
    QTest::newRow("PARTICIPANTE_PROC_LICIT")
        << "PARTICIPANTE_PROC_LICIT" << kEnvio << "1" << false
        << QStringList{row({"00000000002/2012", "12", "", "1", N}), row({"00000000001/2012", "01", "11.222.333/0001-81", "1", N}),
                       row({"00000000001/2012", "01", "45.997.418/0001-53", "1", N})}
        << QStringList{};

    // Publications of the procurements not revoked: the date as text, the
    // vehicle, the PDF (procurement 1's lies beside, in lower case).
    QTest::newRow("PUBLICACAO_PROC_LICIT")
        << "PUBLICACAO_PROC_LICIT" << kEnvio << "1" << true
        << QStringList{row({"00000000001/2012", "01", "06/02/2012", "1", "DIARIO OFICIAL DO MUNICIPIO", "PPLIC_201203_0001.PDF"}),
                       row({"00000000002/2012", "12", "", "1", "JORNAL DA CIDADE", "PPLIC_201203_0002.PDF"}),
                       row({"00000000003/2012", "08", "03/03/2012", "1", "", "PPLIC_201203_0003.PDF"}),
                       row({"00000000006/2011", "09", "22/12/2011", "1", "DIARIO OFICIAL DO MUNICIPIO", "PPLIC_201203_0006.PDF"})}
        << QStringList{QStringLiteral("Data da Publicação não Informado (Licitação n.º 00000000002/2012)"),
                       missingPdf("PPLIC_201203_0002.PDF", licitacao, "00000000002/2012"),
                       QStringLiteral("Veículo de Comunicação da Publicação não Informado (Licitação n.º 00000000003/2012)"),
                       missingPdf("PPLIC_201203_0003.PDF", licitacao, "00000000003/2012"),
                       missingPdf("PPLIC_201203_0006.PDF", licitacao, "00000000006/2011")};
    // The revoked procurement is not published.
    QTest::newRow("PUBLICACAO_PROC_LICIT entidade 2")
        << "PUBLICACAO_PROC_LICIT" << kEnvio << "2" << true << QStringList{} << QStringList{};

    // Allocations of the bids as abbreviated budget codes; a bid without one
    // gives an empty code.
    QTest::newRow("PROCESSO_LICITATORIO_DOTACAO")
        << "PROCESSO_LICITATORIO_DOTACAO" << kEnvio << "1" << false
        << QStringList{row({"00000000001/2012", "01", "1.002.04.122.0002.02001.3.3.90.30.00"}), row({"00000000001/2012", "01", ""}),
                       row({"00000000002/2012", "12", "1.005.10.302.0010.02020.3.3.90.39.00"})}
        << QStringList{};

    // Homologated (5, with the award date) and revoked (9, without); the
    // judging date only for 08 and 09.
    QTest::newRow("PROCESSO_LICITATORIO_SITUACAO")
        << "PROCESSO_LICITATORIO_SITUACAO" << kEnvio << "1" << false
        << QStringList{row({"00000000002/2012", "12", "5", "01/03/2012", "28/02/2012", N}),
                       row({"00000000006/2011", "09", "5", "15/01/2012", "00/00/0000", "10/01/2012"})}
        << QStringList{};
    QTest::newRow("PROCESSO_LICITATORIO_SITUACAO entidade 2")
        << "PROCESSO_LICITATORIO_SITUACAO" << kEnvio << "2" << true
        << QStringList{row({"00000000004/2012", "08", "9", "05/03/2012", N, "00/00/0000"})} << QStringList{};
}

void TstProcurementLayouts::layout()
{
    QFETCH(QString, exporter);
    QFETCH(QDate, envio);
    QFETCH(QString, entidade);
    QFETCH(bool, ordered);
    QFETCH(QStringList, rows);
    QFETCH(QStringList, log);

    const LayoutRun run = h->run(exporter, Kind::Tempestivos, QString(), entidade, envio);
    QVERIFY(run.written);
    QStringList messages;
    for (const LogRow &r : run.log)
        messages << r.descricao;
    if (ordered) {
        QCOMPARE(run.rows(), rows);
        QCOMPARE(messages, log);
    } else {
        QCOMPARE(sorted(run.rows()), sorted(rows));
        QCOMPARE(sorted(messages), sorted(log));
    }
    for (const LogRow &r : run.log)
        QCOMPARE(r.tipoArquivo, QStringLiteral("TEMPESTIVO"));
    QCOMPARE(run.errorGeral, !log.isEmpty());
}

void TstProcurementLayouts::oneRecordPerProcurement()
{
    // Every entity: procurement 2's two cost-centre rows give one record; the
    // skipped source row still counts in the record numbers of the log.
    const LayoutRun run = h->run(QStringLiteral("PROCESSO_LICITATORIO"), Kind::Tempestivos, QString(), QStringLiteral("0"), kEnvio);
    QStringList numbers;
    for (const QString &r : run.rows())
        numbers << r.section(QLatin1Char('|'), 0, 0);
    QCOMPARE(sorted(numbers), (QStringList{"00000000001/2012", "00000000002/2012", "00000000003/2012", "00000000004/2012", "00000000006/2011"}));
    QCOMPARE(run.log.size(), 3); // 3, 4 and 6 have no notice file
    QCOMPARE(run.file.count, 5);
}

void TstProcurementLayouts::missingAttachmentsAreErrorsWithoutWhereToFix()
{
    const LayoutRun run = h->run(QStringLiteral("PUBLICACAO_PROC_LICIT"), Kind::Tempestivos, QString(), QStringLiteral("1"), kEnvio);
    QCOMPARE(run.log.size(), 5);
    for (const LogRow &r : run.log) {
        QCOMPARE(r.arquivo, QStringLiteral("Publicacao_Proc_Licit"));
        const bool attachment = r.descricao.startsWith(QStringLiteral("Arquivo "));
        QCOMPARE(r.resolver, attachment ? QString() : QStringLiteral("Módulo Compras > Licitações > Manutenção"));
    }
    // The record numbers are the source rows': 2, 2, 3, 3, 4.
    QList<int> records;
    for (const LogRow &r : run.log)
        records << r.registro;
    QCOMPARE(records, (QList<int>{2, 2, 3, 3, 4}));
    QCOMPARE(run.file.image, FileImage::ComErros);
}

void TstProcurementLayouts::names_data()
{
    QTest::addColumn<QString>("exporter");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("fields"); // the field list as the file declares it

    QTest::newRow("PARTICIPACAO_PROC_LICIT")
        << "PARTICIPACAO_PROC_LICIT" << "PARTICIPACAO_PROC_LICIT_ITEM.XML"
        << "PLIC_Numero:16 MLIC_Codigo:2 CG_Identificacao:20 IPLIC_NumeroItem:i4 PCPLIC_Vencedor:1 PCPLIC_DataProposta:10 "
           "PCPLIC_QuantidadeCotada:20 PCPLIC_ValorCotado:20 PCPLIC_TipoParticipacao:1 PCPLIC_Habilitado:20 PLIC_Data:10 PLIC_Situacao:i4 "
           "PCPLIC_TipoValor:20 PLICLOTE_NumeroLote:i4 PLIC_SituacaoPLS:i4 PLIC_DataSituacaoPLS:10 PCPLIC_Percentual:20";
    QTest::newRow("PROC_LICIT_ABERTURA_RETIFIC")
        << "PROC_LICIT_ABERTURA_RETIFIC" << "PROC_LICIT_ABERTURA_RETIFIC.XML"
        << "PLIC_Numero:16 MLIC_Codigo:2 PLIC_Data:10 PLIC_Situacao:i4 PLIC_Tipo:1 PLIC_DataLimEntrProposta:10 PLIC_RegistroPreco:1 "
           "PLIC_NomeRespJuridico:50 PLIC_NumOAB:10 PLIC_ValorEstimado:20 PLIC_ValorCustoCopia:20 PLIC_Objeto:255 PLIC_Motivo:120 "
           "CMPLIC_NumPortaria:16";
    QTest::newRow("PUBLICACAO_PROC_LICIT")
        << "PUBLICACAO_PROC_LICIT" << "PUBLICACAO_PROC_LICIT.XML"
        << "PLIC_Numero:16 MLIC_Codigo:2 PPLIC_Data:10 PPLIC_Tipo:i4 PPLIC_VeicComunicacao:255 PPLIC_NomeArqPDF:22";
}

void TstProcurementLayouts::names()
{
    QFETCH(QString, exporter);
    QFETCH(QString, file);
    QFETCH(QString, fields);

    const auto spec = findLayout(exporter);
    QVERIFY(spec);
    QCOMPARE(spec->fileName(), file);
    QStringList declared;
    for (const PacketField &f : spec->packetFields())
        declared << f.name + QLatin1Char(':') + (f.type == FieldType::Integer ? QStringLiteral("i4") : QString::number(f.width));
    QCOMPARE(declared.join(QLatin1Char(' ')), fields);
}

QTEST_GUILESS_MAIN(TstProcurementLayouts)
#include "tst_procurementlayouts.moc"
