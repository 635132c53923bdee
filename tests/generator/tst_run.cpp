// The delivery run: preconditions and checks in order with their messages,
// the delivery orders, final messages, stop, errors, repeated runs.

#include "core/datapacket.h"
#include "core/formatter.h"
#include "core/paramxrbqj.h"
#include "fixture.h"
#include "generator/deliveries.h"
#include "generator/layoutregistry.h"

#include <QDir>
#include <QFile>
#include <QTest>

using namespace xrbqj;
using namespace xrbqj::generator;

namespace {

QStringList fileNames(const QString &exporters)
{
    QStringList out;
    for (const QString &e : exporters.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        out << layoutFileName(e);
    return out;
}

// A layout with no rows, or with one notice, standing in for a real one.
LayoutSpec quietLayout(const QString &exporter, bool notice = false)
{
    LayoutSpec spec = test::testLayout(exporter, QStringLiteral("SELECT EMPRESA, NOME, 1.5 AS VALOR FROM TABEMPRESA WHERE EMPRESA = 1"));
    if (notice)
        spec.checks = {[](const RowView &) -> QList<LogEntry> { return {LogEntry{QString(), QStringLiteral("Indicativo: teste"), true}}; }};
    return spec;
}

} // namespace

class TestRun : public QObject
{
    Q_OBJECT

private slots:
    void preconditions_data();
    void preconditions();
    void revenueAndExpenditureChecks_data();
    void revenueAndExpenditureChecks();
    void sequenceMessage_data();
    void sequenceMessage();
    void deliveryOrders_data();
    void deliveryOrders();
    void mensalWritesLoaAndHonestList();
    void cargaInicialThenMensalStopsAtSequence();
    void onlyNoticesEndInSuccess();
    void stopRequestedDuringTheRun();
    void errorEndsTheRun();
    void unreadableValueSaysWhere_data();
    void unreadableValueSaysWhere();
    void sameFolderTwiceReplacesFiles();
    void entityCode_data();
    void entityCode();
    void exitStatuses();
    void plannedQueriesBindTheRunValues();
};

// Rows are listed in the order the run checks its preconditions, and the test breaks the named one
// plus every later one. A run that reports the first broken item it meets therefore shows exactly
// that row's message. Only "pasta" expects a focus, on PastaSaida.
void TestRun::preconditions_data()
{
    QTest::addColumn<QString>("breaks");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("focus");
    // In the order the run checks them: each row breaks one precondition and
    // every later one, so the message shows which comes first.
    QTest::newRow("sem PARAM_XRBQJ") << "param" << "Local de Instalação do Norva Inválido!!!\nEntre em Configurações > Gerais e informe!!!" << int(Focus::None);
    QTest::newRow("Norva sem XML XRB") << "norva" << "Local de Instalação do Norva Inválido!!!\nEntre em Configurações > Gerais e informe!!!" << int(Focus::None);
    QTest::newRow("sem entidade") << "entidade" << "Selecione a Entidade!" << int(Focus::None);
    QTest::newRow("pasta inexistente") << "pasta" << "Local onde o Arquivo será gerado Inexistente!" << int(Focus::PastaSaida);
    QTest::newRow("nenhum tipo") << "tipo" << "Selecione pelo menos 1(um) tipo de arquivo a ser gerado!" << int(Focus::None);
    QTest::newRow("restos sem unidade") << "codlo" << "Existem Empenhos de Restos à Pagar sem a Unidade Orçamentária do Exercício Anterior!!!\nEntre em Configurações > Restos à Pagar e verifique!!!" << int(Focus::None);
    QTest::newRow("restos sem categoria") << "catec" << "Existem Empenhos de Restos à Pagar sem a Categoria Econômica do Exercício Anterior!!!\nEntre em Configurações > Restos à Pagar e verifique!!!" << int(Focus::None);
    QTest::newRow("restos sem funcional") << "cfpro" << "Existem Empenhos de Restos à Pagar sem a Funcional do Exercício Anterior!!!\nEntre em Configurações > Restos à Pagar e verifique!!!" << int(Focus::None);
    QTest::newRow("pagamento sem rateio") << "rateio" << "Foram encontrados alguns pagamentos sem especificação do empenho!\nEntre no módulo contas, no menu \"Conta Corrente\" - \"6-Ordem de pagamento\" - \"6-Efetuar Rateio dos cheques p/ empenhos\"" << int(Focus::None);
}

// Each row is set up by breaking several preconditions at once, so the message that comes back can
// only come from the earliest check. The same row also proves that no file was started and nothing
// was written.
void TestRun::preconditions()
{
    const IsolatedRegistry none;
    QFETCH(QString, breaks);
    QFETCH(QString, message);
    QFETCH(int, focus);
    test::RunFixture fx;
    Options o = fx.options();
    o.mensal = true;
    o.mes = QStringLiteral("03 - MARÇO");
    const QStringList order{QStringLiteral("param"), QStringLiteral("norva"), QStringLiteral("entidade"), QStringLiteral("pasta"),
                            QStringLiteral("tipo"), QStringLiteral("codlo"), QStringLiteral("catec"), QStringLiteral("cfpro"),
                            QStringLiteral("rateio")};
    // Example: breaks = "pasta" gives from = 3. param, norva and entidade stay valid; pasta, tipo,
    // codlo, catec, cfpro and rateio are all broken.
    const int from = int(order.indexOf(breaks));
    auto broken = [&](const char *name) { return order.indexOf(QLatin1String(name)) >= from; };

    if (broken("param"))
        QFile::remove(paramFilePath());
    if (broken("norva"))
        QDir(fx.norvaFolder() + QStringLiteral("XML XRB")).removeRecursively();
    if (broken("entidade"))
        o.entidade = QStringLiteral("   ");
    if (broken("pasta"))
        o.pastaSaida = fx.output() + QStringLiteral("/nao/existe");
    if (broken("tipo"))
        o.mensal = false;
    // An extra-budgetary DESDIS row for FICHA 900 plus a matching DESPES row. Each of the three
    // previous-year columns is bound as NULL only when its own check is broken, so the row trips
    // exactly the restos check being tested.
    fx.testDb().exec(QStringLiteral("INSERT INTO DESDIS (FICHA, EMPRESA, BALCO, EXTRA) VALUES (900, 1, '321110000', 'S')"));
    fx.testDb().exec(QStringLiteral("INSERT INTO DESPES (FICHA, DATAE, TPEM, VADEM, CODLO_ANT, CATEC_ANT, CFPRO_ANT) VALUES (900, '2011-05-02', 'OR', 10, ?, ?, ?)"),
                     {broken("codlo") ? QVariant() : QVariant(QStringLiteral("02.01")), broken("catec") ? QVariant() : QVariant(QStringLiteral("3.3.90.30")),
                      broken("cfpro") ? QVariant() : QVariant(QStringLiteral("04.122"))});
    if (broken("rateio"))
        fx.testDb().exec(QStringLiteral("INSERT INTO ORDPAG (ORDPG, COMP, DTPAG) VALUES (1, 'S', '2012-02-10')"));

    Generator g;
    test::Recorder rec;
    const Outcome out = g.run(fx.db(), o, &rec);
    QCOMPARE(out.status, Outcome::CheckFailed);
    QCOMPARE(out.notice.text, message);
    QCOMPARE(int(out.focus), focus);
    // The payment-split check is the only one that reports as an interruption with the error icon.
    // All the others are warnings.
    if (breaks == QLatin1String("rateio")) {
        QCOMPARE(out.notice.caption, QStringLiteral("Geração Interrompida!!!"));
        QCOMPARE(out.notice.icon, Notice::Erro);
    } else {
        QCOMPARE(out.notice.caption, QStringLiteral("Atenção"));
        QCOMPARE(out.notice.icon, Notice::Aviso);
    }
    // Nothing started and the output folder is still empty: every precondition is checked before
    // the first file is touched.
    QVERIFY(rec.started.isEmpty());
    QVERIFY(QDir(fx.output()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());
}

void TestRun::revenueAndExpenditureChecks_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("message");
    // The dashed closing line that ends every totals message. The diary-opening row has no totals,
    // so it is the one message without it.
    const QString tail = QStringLiteral("---------------------------------------------------------------------------");
    const QString revenue = QStringLiteral("Receitas orçamentárias lançadas no periodo não estão atualizadas no diário Razão.\n"
                                           "Efetue novamente no diário razão os lançamentos de rotina do periodo!\n\n"
                                           "-----------TOTAL ORÇAMENTÁRIO DE RECEITAS------------------\n");
    // Amounts appear with "." grouping thousands and "," before two decimals: 1234567.8 shows as
    // 1.234.567,80, and 99.99 as 99,99.
    QTest::newRow("receita na abertura") << "carga"
        << "INSERT INTO RECEIT (FICHA, DTLAN, VAREC) VALUES (1, '2012-01-01', 1234567.8)"
        << revenue + QStringLiteral("MÓDULO CONTAS           = 1.234.567,80\nMÓDULO DIÁRIO-NORVA = 0,00\n") + tail;
    QTest::newRow("diário de receita a mais no orçamento") << "orcamento"
        << "INSERT INTO CONDIA_XRB (DATAE, BALCO, IE, UG, DEBIT, CREDI) VALUES ('2012-01-01', '4112101000', 10, 1, 0, 99.99)"
        << revenue + QStringLiteral("MÓDULO CONTAS           = 0,00\nMÓDULO DIÁRIO-NORVA = 99,99\n") + tail;
    QTest::newRow("despesa na abertura") << "carga"
        << "INSERT INTO DESPES (FICHA, DATAE, TPEM, VADEM) VALUES (1, '2012-01-01', 'GL', 500)"
        << QStringLiteral("Despesas orçamentárias (OR,GL,ES,AD,AN) lançadas no periodo não estão atualizadas no diário Razão. \n"
                          "Efetue novamente no diário razão os lançamentos de rotina do periodo!\n\n"
                          "-----------TOTAL ORÇAMENTÁRIO DE DESPESAS EMPENHADAS-------\n"
                          "MÓDULO CONTAS           = 500,00\nMÓDULO DIÁRIO-NORVA = 0,00\n") + tail;
    // 2012-02-29 falls inside the February period chosen by o.mes, so it counts toward the monthly
    // total.
    QTest::newRow("receita do mês") << "mensal"
        << "INSERT INTO RECEIT (FICHA, DTLAN, VAREC) VALUES (1, '2012-02-29', 10)"
        << revenue + QStringLiteral("MÓDULO CONTAS           = 10,00\nMÓDULO DIÁRIO-NORVA = 0,00\n") + tail;
    QTest::newRow("abertura do diário") << "carga"
        << "INSERT INTO CONDIA_XRB (DATAE, BALCO, IE, UG, DEBIT, CREDI) VALUES ('2012-01-01', '1111101000', 1, 1, 10, 0)"
        << QStringLiteral("Totais de Débito e Crédito da Abertura do Diário Norva não confere!!!\n"
                          "Entre no Diário Norva > Lançamento Inicial > Manutenção e verfifique!!!");
}

// Each row inserts one unbalanced amount for a single delivery kind. That kind's revenue,
// expenditure or diary-opening check must then fail with the full totals text.
void TestRun::revenueAndExpenditureChecks()
{
    const IsolatedRegistry none;
    QFETCH(QString, kind);
    QFETCH(QString, sql);
    QFETCH(QString, message);
    test::RunFixture fx;
    fx.testDb().exec(QStringLiteral("INSERT INTO DESDIS (FICHA, EMPRESA, BALCO, EXTRA) VALUES (1, 1, '622110000', 'N')"));
    fx.testDb().exec(QStringLiteral("INSERT INTO RECDIS (FICHA, EMPRESA, EXTRA) VALUES (1, 1, 'N')"));
    // Rows of the other entity and extra-budgetary rows never count.
    fx.testDb().exec(QStringLiteral("INSERT INTO RECDIS (FICHA, EMPRESA, EXTRA) VALUES (2, 2, 'N')"));
    // Worth 777 on FICHA 2, which belongs to entity 2. The expected totals (such as 1.234.567,80)
    // leave it out, which shows that only the selected entity's rows are summed.
    fx.testDb().exec(QStringLiteral("INSERT INTO RECEIT (FICHA, DTLAN, VAREC) VALUES (2, '2012-01-01', 777)"));
    fx.testDb().exec(sql);
    Options o = fx.options();
    o.cargaInicial = kind == QLatin1String("carga");
    o.orcamento = kind == QLatin1String("orcamento");
    o.mensal = kind == QLatin1String("mensal");
    o.mes = QStringLiteral("02 - FEVEREIRO");
    Generator g;
    const Outcome out = g.run(fx.db(), o);
    QCOMPARE(out.status, Outcome::CheckFailed);
    QCOMPARE(out.notice.text, message);
    QCOMPARE(out.notice.caption, QStringLiteral("Atenção"));
}

void TestRun::sequenceMessage_data()
{
    // The month in the message is the one before the chosen month, as two digits: "03 - MARÇO"
    // asks for 02. January instead refers to the Carga Inicial.
    QTest::addColumn<QString>("mes");
    QTest::addColumn<QString>("message");
    QTest::newRow("janeiro") << "01 - JANEIRO" << "Informe o último número sequencial da Conciliação Bancária referente a Carga Inicial!!!";
    QTest::newRow("março") << "03 - MARÇO" << "Informe o último número sequencial da Conciliação Bancária referente do mês de 02!!!";
    QTest::newRow("dezembro") << "12 - DEZEMBRO" << "Informe o último número sequencial da Conciliação Bancária referente do mês de 11!!!";
}

void TestRun::sequenceMessage()
{
    const IsolatedRegistry none;
    QFETCH(QString, mes);
    QFETCH(QString, message);
    test::RunFixture fx;
    Options o = fx.options();
    o.mensal = true;
    o.mes = mes;
    // A zero sequence number is what trips this check. It is reported with the Mensagem icon, not
    // as a warning.
    o.seqConciliacao = 0;
    Generator g;
    test::Recorder rec;
    const Outcome out = g.run(fx.db(), o, &rec);
    QCOMPARE(out.status, Outcome::CheckFailed);
    QCOMPARE(out.notice.icon, Notice::Mensagem);
    QCOMPARE(out.notice.text, message);
    QCOMPARE(out.focus, Focus::SeqConciliacao);
    QVERIFY(rec.started.isEmpty());
    // The MENSAL folder is never created, so the check runs before the delivery's output folder is
    // made.
    QVERIFY(!QDir(fx.output() + QStringLiteral("/MENSAL")).exists());
}

void TestRun::deliveryOrders_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("folder");
    QTest::addColumn<int>("total");
    QTest::addColumn<QStringList>("files");
    // Carga Inicial lists 42 names with CADASTRO_GERAL and CADASTRO_GERAL_SOCIO twice, while the
    // expected total is 41. The started list and the reported overall total are checked separately
    // and need not match in size.
    QTest::newRow("Carga Inicial") << "carga" << "CARGA_INICIAL" << 41 << fileNames(QStringLiteral(
        "LEI LEI_ALTERADA DECRETO ORGAO UNIDADE_ORCAMENTARIA BANCO_NAO_OFICIAL AGENCIA CONTA_BANCARIA MOVIMENTO_BANCO "
        "MOVIMENTO_CAIXA CONCILIACAO_BANCARIA MOVIMENTO_CONTA_CONTABIL_XRBQJ CADASTRO_GERAL CADASTRO_GERAL_SOCIO CONTRATOS "
        "CONTRATO_DOTACAO CONTRATADO CONTRATADO_CERTIDAO CONVENIO PARTICIPANTE_CONVENIO ALMOXARIFADO INSCRICAO_RESTO_PAGAR "
        "BENS_IMOVEIS BENS_MOVEIS COMISSAO_REAVALIACAO_BENS CONSORCIO_MUNICIPIOS_INICIO CONSELHO_MUNICIPAL "
        "MEMBRO_CONSELHO_MUNICIPAL VEICULO MOVIMENTO_MATERIAL INSCR_DIVIDA_ATIVA_TRIBUTARIA INSCR_DIVIDA_ATIVA_N_TRIBUTARIA "
        "CADASTRO_GERAL CADASTRO_GERAL_SOCIO REMUNERACAO_RESPONSAVEL CONTROLE_INTERNO_NORMAS CONTROLE_INTERNO_PLANO "
        "CONTROLE_INTERNO_SCI DIVIDA_PUBLICA DIVIDA_PUBLICA_SALDO COMISSAO_INV_BENS_MOVEIS LEI_ALTERACAO_PCCS"));
    QTest::newRow("Orçamento") << "orcamento" << "ORCAMENTO" << 25 << fileNames(QStringLiteral(
        "LEI LEI_ALTERADA AGENCIA BANCO_NAO_OFICIAL CONTA_BANCARIA TRANSFERENCIA_FINANCEIRA_PRVST PPA LDO LOA DOTACAO "
        "PREVISAO_RECEITA PROGRAMA PRODUTO_UNIDADE_MEDIDA PROJETO_ATIVIDADE MOVIMENTO_CONTA_CONTABIL_XRBQJ ORGAO "
        "UNIDADE_ORCAMENTARIA ORGAO_TIPO CADASTRO_GERAL CADASTRO_GERAL_SOCIO LRF_ESTIMATIVA_IMPACTO LDO_AMF_META_FISCAL "
        "LDO_AMF_RENUNCIA_REC_AUMEN_DES LDO_AMF_COMPENSACAO LDO_ARF_PASSIVO_RISCOS"));
    // The monthly list has UG_DESPESA both first and again near the end.
    // mensalWritesLoaAndHonestList counts 114 missing files plus LOA, so 115 entries against a
    // total of 114.
    QTest::newRow("Mensal") << "mensal" << "MENSAL" << 114 << fileNames(QStringLiteral(
        "UG_DESPESA LEI LEI_ALTERADA DECRETO PROGRAMA PRODUTO_UNIDADE_MEDIDA PROJETO_ATIVIDADE PPA LDO LOA DOTACAO "
        "ALTERACAO_LOA ALMOXARIFADO CADASTRO_GERAL CADASTRO_GERAL_SOCIO AGENCIA BANCO_NAO_OFICIAL CONTA_BANCARIA "
        "CONTA_BANCARIA_INATIVA CONCILIACAO_BANCARIA CONTRATOS CONTRATO_DOTACAO PUBLICACAO_CONTRATO CONTRATADO "
        "CONTRATADO_CERTIDAO CONVENIO PUBLICACAO_CONVENIO PARTICIPANTE_CONVENIO TRANSFERENCIA_BANCARIA "
        "TRANSFERENCIA_FINANCEIRA_RLZD SOLICITACAO ADIANTAMENTO DIARIA DEVOLUCAO_ADIANTAMENTO PRESTACAO_CONTAS_ADIANTAMENTO "
        "EMPENHO ANULACAO_EMPENHO EMPENHO_SUBFUNCAO LIQUIDACAO_EMPENHO EMPENHO_OBRA_PROJETO ITEM_LIQUIDACAO_EMPENHO "
        "ANULACAO_LIQUIDACAO_EMPENHO LIQUIDACAO_EMPENHO_FONTE_REC NOTA_FISCAL PAGAMENTO_EMPENHO PAGAMENTO_EMPENHO_DOCUMENTO "
        "PAGAMENTO_EMPENHO_LIQUIDACAO ANULACAO_PAGAMENTO_EMPENHO MOVIMENTO_RESTO_PAGAR LANCAMENTO_CONTABIL_DIARIO "
        "ITEM_RESTO_PAGAR_PROCESSADO PREVISAO_RECEITA RECEITA_ARRECADADA_BCO RECEITA_ARRECADADA_OUTROS DESCONTO_LIQUIDADO "
        "ANULACAO_ESTORNO_DESC_LIQUID DESCONTO_LIQUIDADO_PAGO ANULACAO_ESTORNO_DESC_LIQ_PAGO AUTORIZACAO_ABERTURA_CREDITO "
        "BENS_IMOVEIS BENS_IMOVEIS_EMPENHO BAIXA_BENS_IMOVEIS BENS_MOVEIS BENS_MOVEIS_EMPENHO BAIXA_BENS_MOVEIS "
        "COMISSAO_REAVALIACAO_BENS MEMBRO_COMISSAO_REAVALIAC_BENS DEPRECIACAO_BENS_MOVEIS ITEM_DEPRECIACAO_BENS_MOVEIS "
        "DEPRECIACAO_BENS_IMOVEIS ITEM_DEPRECIACAO_BENS_IMOVEIS REAVALIACAO_BENS ITEM_REAVALIACAO_BENS_MOVEIS "
        "ITEM_REAVALIACAO_BENS_IMOVEIS MOVIMENTO_MATERIAL MOVIMENTO_MATERIAL_REQUISICAO LRF_AUDIENCIA_PUBLICA "
        "LRF_PUBLICACAO_ANEXOS CONSORCIO_MUNICIPIOS_INICIO CONSORCIO_MUNICIPIOS_FIM CONSELHO_MUNICIPAL "
        "MEMBRO_CONSELHO_MUNICIPAL REUNIAO_CONSELHO_MUNICIPAL PREVIDENCIA_BENEFICIO PREVIDENCIA_CONTRIBUICAO "
        "PREVIDENCIA_DESPESA_REALIZADA PREVIDENCIA_FOLHA_SEGURADO PREVIDENCIA_ORIGEM_RECURSO VEICULO "
        "MOVIMENTO_CONTA_CONTABIL_XRBQJ MOVIMENTO_BANCO MOVIMENTO_CAIXA INSCRICAO_RESTO_PAGAR ORGAO ORGAO_TIPO "
        "INSCR_DIVIDA_ATIVA_TRIBUTARIA INSCR_DIVIDA_ATIVA_N_TRIBUTARIA UG_RECEITA UG_DESPESA REMUNERACAO_RESPONSAVEL "
        "CONTROLE_INTERNO_NORMAS CONTROLE_INTERNO_PLANO CONTROLE_INTERNO_SCI DIVIDA_PUBLICA LRF_META_ARRECADACAO "
        "LRF_CRONOGRAMA_DESEMBOLSO RESPONSAVEL RESPONSAVEL_PERIODO_ATIVIDADE RESPONSAVEL_DECLARACAO_BEM "
        "RESPONSAVEL_SALDO_DIVIDA BAIXA_DIV_ATIVA_NAO_TRIBUT BAIXA_DIV_ATIVA_TRIBUT LRF_ESTIMATIVA_IMPACTO "
        "COMISSAO_INV_BENS_MOVEIS LEI_ALTERACAO_PCCS"));
    QTest::newRow("Tempestivos") << "tempestivos" << "TEMPESTIVO" << 13 << fileNames(QStringLiteral(
        "CADASTRO_GERAL CADASTRO_GERAL_SOCIO PROCESSO_LICITATORIO PROC_LICIT_ABERTURA_RETIFIC COMISSAO_PROC_LICIT "
        "MEMBRO_COMISSAO_PROC_LICIT ITEM_PROC_LICIT CONVIDADO_PROC_LICIT PARTICIPACAO_PROC_LICIT PARTICIPANTE_PROC_LICIT "
        "PUBLICACAO_PROC_LICIT PROCESSO_LICITATORIO_DOTACAO PROCESSO_LICITATORIO_SITUACAO"));
}

// With no layouts registered, every file fails as missing. What the recorder sees is then purely
// the delivery's order, its file names and the folder it creates.
void TestRun::deliveryOrders()
{
    const IsolatedRegistry none; // every exporter missing: the order alone shows
    QFETCH(QString, kind);
    QFETCH(QString, folder);
    QFETCH(int, total);
    QFETCH(QStringList, files);
    test::RunFixture fx;
    Options o = fx.options();
    o.cargaInicial = kind == QLatin1String("carga");
    o.orcamento = kind == QLatin1String("orcamento");
    o.mensal = kind == QLatin1String("mensal");
    o.tempestivos = kind == QLatin1String("tempestivos");
    o.mes = QStringLiteral("05 - MAIO");
    // Only the Tempestivos row uses this date. It is stored in the run state as "15.03.2012",
    // day.month.year with dots.
    o.dataTempestivos = QDate(2012, 3, 15);
    Generator g;
    test::Recorder rec;
    const Outcome out = g.run(fx.db(), o, &rec);
    // Missing layouts must not count as a failed run. The notice text is printed when they do.
    QVERIFY2(out.status != Outcome::Failed, qPrintable(out.notice.text));
    QCOMPARE(rec.started, files);
    QCOMPARE(rec.geralTotal, total);
    QCOMPARE(g.files().size(), files.size());
    QVERIFY(QDir(fx.output() + QLatin1Char('/') + folder).exists());
    const QList<FileResult> &list = g.files();
    // Maps the row's kind to its position in carga, orcamento, mensal, tempestivos, which relies
    // on Kind's enumerators having that same order. The first file's kind must be that delivery's
    // tipoArq.
    QCOMPARE(list.first().kind, delivery(Kind(QStringList{"carga", "orcamento", "mensal", "tempestivos"}.indexOf(kind))).tipoArq);
    // While layouts are missing a run never reports success.
    QCOMPARE(out.status, Outcome::FilesWithErrors);
    QCOMPARE(out.notice.text, QStringLiteral("Existem Arquivos Gerados com Erro!"));
    QCOMPARE(out.notice.caption, QStringLiteral("ERRO"));
    QCOMPARE(out.notice.icon, Notice::Erro);
    if (kind == QLatin1String("tempestivos"))
        QCOMPARE(g.state().dtemp, QStringLiteral("15.03.2012"));
    if (kind == QLatin1String("mensal")) {
        // "05 - MAIO" leaves "05" as the month and 31 as May's last day in the state.
        QCOMPARE(g.state().mes, QStringLiteral("05"));
        QCOMPARE(g.state().dia, QStringLiteral("31"));
    }
}

// Only LOA is registered. The monthly run must write that one file, and every other name must show
// up as an error file with its own log row instead of being skipped silently.
void TestRun::mensalWritesLoaAndHonestList()
{
    const IsolatedRegistry onlyLoa({QStringLiteral("LOA")});
    test::RunFixture fx;
    // PARAMORC and XRBQJ_LEI rows give the LOA layout a law to read for entity 1.
    fx.testDb().exec(QStringLiteral("INSERT INTO PARAMORC (LEI, DTLEI, PERCE) VALUES (12, '2011-12-20', 25)"));
    fx.testDb().exec(QStringLiteral("INSERT INTO XRBQJ_LEI (EMPRESA, LEI_NUMERO) VALUES (1, 12)"));
    Options o = fx.options();
    o.mensal = true;
    o.mes = QStringLiteral("02 - FEVEREIRO");
    Generator g;
    const Outcome out = g.run(fx.db(), o);
    QCOMPARE(out.status, Outcome::FilesWithErrors);
    QCOMPARE(g.state().dia, QStringLiteral("29")); // 2012 is a leap year
    QVERIFY(QFile::exists(fx.outputFile(QStringLiteral("MENSAL"), QStringLiteral("LOA.XML"))));
    // Missing layouts write nothing, so LOA.XML is the only file in the folder.
    QCOMPARE(QDir(fx.output() + QStringLiteral("/MENSAL")).entryList(QDir::Files), QStringList{QStringLiteral("LOA.XML")});
    int missing = 0;
    for (const FileResult &f : g.files()) {
        if (f.fileName == QLatin1String("LOA.XML"))
            QCOMPARE(f.image, FileImage::Sucesso);
        else {
            QCOMPARE(f.image, FileImage::ComErros);
            ++missing;
        }
    }
    // 115 monthly entries minus the one LOA file leaves 114 error images, and the log holds
    // exactly one row for each of them.
    QCOMPARE(missing, 114);
    QCOMPARE(g.errorLog().size(), 114);
    for (const LogRow &r : g.errorLog().rows())
        QCOMPARE(r.descricao, QStringLiteral("Layout não implementado nesta versão"));
}

// Carga Inicial and Mensal in one run. The Carga Inicial part resets the bank-reconciliation
// sequence to 0, so January's Mensal then fails its sequence check even though the options asked
// for 57.
void TestRun::cargaInicialThenMensalStopsAtSequence()
{
    const IsolatedRegistry none;
    test::RunFixture fx;
    const ScopedLayout lei(quietLayout(QStringLiteral("LEI")));
    Options o = fx.options();
    o.cargaInicial = true;
    o.mensal = true;
    o.mes = QStringLiteral("01 - JANEIRO");
    o.seqConciliacao = 57;
    Generator g;
    test::Recorder rec;
    const Outcome out = g.run(fx.db(), o, &rec);
    QCOMPARE(out.status, Outcome::CheckFailed);
    QCOMPARE(out.notice.text, QStringLiteral("Informe o último número sequencial da Conciliação Bancária referente a Carga Inicial!!!"));
    QVERIFY(rec.sequenceWasReset);
    QCOMPARE(g.seqConciliacao(), 0);
    // 42 started files are the Carga Inicial list alone, so no monthly file began.
    QCOMPARE(rec.started.size(), 42);
    // The overall total covers both deliveries up front (41 + 114 = 155), even though the run
    // stops before the second one.
    QCOMPARE(rec.geralTotal, 41 + 114);
    QVERIFY(QFile::exists(fx.outputFile(QStringLiteral("CARGA_INICIAL"), QStringLiteral("LEI.XML"))));
    QVERIFY(!QDir(fx.output() + QStringLiteral("/MENSAL")).exists());
}

void TestRun::onlyNoticesEndInSuccess()
{
    const IsolatedRegistry none;
    test::RunFixture fx;
    std::vector<std::unique_ptr<ScopedLayout>> layouts;
    const Delivery &d = delivery(Kind::Tempestivos);
    // Registers a quiet layout for each Tempestivos name not already found. CADASTRO_GERAL is the
    // one given a notice, so the run's only log row is a notice.
    for (const QString &name : d.order)
        if (!findLayout(name))
            layouts.push_back(std::make_unique<ScopedLayout>(quietLayout(name, name == QLatin1String("CADASTRO_GERAL"))));
    Options o = fx.options();
    o.tempestivos = true;
    o.dataTempestivos = QDate(2012, 4, 2);
    Generator g;
    const Outcome out = g.run(fx.db(), o);
    // A run whose log holds only notices still ends in Success with the OK message.
    QCOMPARE(out.status, Outcome::Success);
    QCOMPARE(out.notice.text, QStringLiteral("Arquivos Gerados com Sucesso!"));
    QCOMPARE(out.notice.caption, QStringLiteral("OK"));
    QCOMPARE(out.notice.icon, Notice::Informacao);
    QCOMPARE(g.errorLog().size(), 1);

    // Without the date the Tempestivos stop before any file.
    o.dataTempestivos = QDate();
    // Reuses the same Generator. files() being empty afterwards shows that a new run does not keep
    // the previous run's file list.
    const Outcome noDate = g.run(fx.db(), o);
    QCOMPARE(noDate.status, Outcome::CheckFailed);
    QCOMPARE(noDate.notice.text, QStringLiteral("Informe a Data de Referência dos Tempestivos!!!"));
    QCOMPARE(noDate.focus, Focus::DataTempestivos);
    QVERIFY(g.files().isEmpty());
}

// A stop requested mid-run is honoured before the next file. The run reports stoppedByUser and
// exit status 2, yet still returns its normal final status.
void TestRun::stopRequestedDuringTheRun()
{
    const IsolatedRegistry none;
    test::RunFixture fx;
    // The user presses "Cancela&r" while the fourth file is being written.
    struct Stopper : test::Recorder
    {
        Generator *g = nullptr;
        void fileStarted(const QString &kind, const QString &fileName) override
        {
            Recorder::fileStarted(kind, fileName);
            // requestStop comes from inside the observer's start notice. The fourth file has
            // already started and never finishes, which gives 4 started and 3 finished.
            if (started.size() == 4)
                g->requestStop();
        }
    } rec;
    Generator g;
    rec.g = &g;
    Options o = fx.options();
    // Orçamento runs before Mensal, so stopping during the fourth Orçamento file means the MENSAL
    // folder is never made.
    o.orcamento = true;
    o.mensal = true;
    o.mes = QStringLiteral("01 - JANEIRO");
    const Outcome out = g.run(fx.db(), o, &rec);
    QVERIFY(out.stoppedByUser);
    QCOMPARE(exitStatus(out), 2);
    QCOMPARE(rec.started.size(), 4);
    QCOMPARE(rec.finished.size(), 3);
    QCOMPARE(g.errorLog().size(), 3); // the fourth file's row came after the stop
    QVERIFY(!QDir(fx.output() + QStringLiteral("/MENSAL")).exists());
    // The run still ends with its final message.
    QCOMPARE(out.status, Outcome::FilesWithErrors);
}

void TestRun::errorEndsTheRun()
{
    const IsolatedRegistry none;
    test::RunFixture fx;
    // UG_DESPESA is the first monthly file, so a query on a table that does not exist fails on the
    // very first file. The run ends there with exactly one file result.
    LayoutSpec broken = quietLayout(QStringLiteral("UG_DESPESA"));
    broken.query = fixedQuery(QStringLiteral("SELECT * FROM TABELA_QUE_NAO_EXISTE"));
    const ScopedLayout scoped(broken);
    Options o = fx.options();
    o.mensal = true;
    o.mes = QStringLiteral("01 - JANEIRO");
    Generator g;
    test::Recorder rec;
    const Outcome out = g.run(fx.db(), o, &rec);
    QCOMPARE(out.status, Outcome::Failed);
    QCOMPARE(out.notice.caption, QStringLiteral("Erro"));
    QVERIFY2(out.notice.text.startsWith(QStringLiteral("Erro na Geração dos Arquivos!\n\nDescrição do Erro: ")), qPrintable(out.notice.text));
    QVERIFY2(out.notice.text.contains(QStringLiteral("TABELA_QUE_NAO_EXISTE")), qPrintable(out.notice.text));
    QCOMPARE(rec.failed, QStringList{QStringLiteral("UG_DESPESA.XML")});
    QCOMPARE(g.files().size(), 1);
    // The failed file keeps the error image, and rec.failed names it, so the observer is told
    // which file was in hand.
    QCOMPARE(g.files().first().image, FileImage::ComErros);
    // Failed maps to exit status 2, the same code as a failed check.
    QCOMPARE(exitStatus(out), 2);
}

// Three places a bad value can be read: a declared field, a computed field's function, or rows the
// layout produces itself. Only the first two can name the source column.
void TestRun::unreadableValueSaysWhere_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("where");
    QTest::newRow("campo do formatador") << "plain" << "registro 2, campo NOME";
    QTest::newRow("campo calculado") << "computed" << "registro 2, campo NOME";
    QTest::newRow("linhas produzidas") << "produced" << "registro 2";
}

// A value a row cannot be written with ends the run with the formatter's own
// words, and the message, the log and what the command line prints say where:
// the layout's log name, the record and the source column.
void TestRun::unreadableValueSaysWhere()
{
    QFETCH(QString, how);
    QFETCH(QString, where);
    // The exact message the formatter is expected to raise for this text. The final notice must
    // carry it word for word.
    const QString reason = QStringLiteral("'Câmara' não é uma data válida");
    const IsolatedRegistry none;
    test::RunFixture fx;
    // The second entity's row holds what cannot be written; the first is fine.
    LayoutSpec spec = test::testLayout(QStringLiteral("UG_DESPESA"),
                                       QStringLiteral("SELECT EMPRESA, TRIM(CASE EMPRESA WHEN 1 THEN '2012-03-01' ELSE 'Câmara' END) AS NOME, "
                                                      "1.5 AS VALOR FROM TABEMPRESA ORDER BY EMPRESA"));
    // The log name, not the file name, is what the message and the log row show as the file.
    spec.log = QStringLiteral("Ug_Despesa");
    if (how == QLatin1String("plain")) {
        spec.fields[1] = D(QStringLiteral("NOME"), QStringLiteral("NOME"));
    } else if (how == QLatin1String("computed")) {
        // Reads the entity, then the date it cannot read.
        spec.fields[1] = Computed(str(QStringLiteral("NOME"), 20), [](const RowView &row) {
            return QVariant(row.srcText(QStringLiteral("EMPRESA")) + u' '
                            + FormataCampo(QStringLiteral("D"), row.src(QStringLiteral("NOME")), 10));
        });
    } else {
        spec.produce = [](LayoutRows &rows) {
            for (const QString &text : {QStringLiteral("2012-03-01"), QStringLiteral("Câmara")}) {
                rows.append();
                rows.set(QStringLiteral("NOME"), FormataCampo(QStringLiteral("D"), QVariant(text), 10));
                // Stops producing as soon as a row cannot be posted, so the second row's failure
                // ends the loop.
                if (!rows.post())
                    return;
            }
        };
    }
    const ScopedLayout scoped(spec);
    Options o = fx.options();
    o.mensal = true;
    o.mes = QStringLiteral("01 - JANEIRO");
    Generator g;
    const Outcome out = g.run(fx.db(), o);
    QCOMPARE(out.status, Outcome::Failed);
    // Example for the "plain" row: "... Descrição do Erro: 'Câmara' não é uma data válida (arquivo
    // Ug_Despesa, registro 2, campo NOME)".
    QCOMPARE(out.notice.text, QStringLiteral("Erro na Geração dos Arquivos!\n\nDescrição do Erro: %1 (arquivo Ug_Despesa, %2)").arg(reason, where));
    QCOMPARE(g.errorLog().size(), 1);
    const LogRow &row = g.errorLog().rows().first();
    QCOMPARE(row.tipoArquivo, QStringLiteral("MENSAL"));
    QCOMPARE(row.arquivo, QStringLiteral("Ug_Despesa"));
    QCOMPARE(row.registro, 2);
    // The column suffix is added only when a field is known. Produced rows keep the bare reason.
    QCOMPARE(row.descricao, how == QLatin1String("produced") ? reason : reason + QStringLiteral(" (campo NOME)"));
    QVERIFY(!row.resolver.isEmpty());
    QCOMPARE(g.files().first().image, FileImage::ComErros);
}

// A second run into the same folder rewrites LOA.XML rather than appending to it or adding a new
// file. The result is one row carrying the new PERCE and law number.
void TestRun::sameFolderTwiceReplacesFiles()
{
    const IsolatedRegistry onlyLoa({QStringLiteral("LOA")});
    test::RunFixture fx;
    fx.testDb().exec(QStringLiteral("INSERT INTO PARAMORC (LEI, DTLEI, PERCE) VALUES (12, '2011-12-20', 25)"));
    Options o = fx.options();
    o.orcamento = true;
    Generator g;
    g.run(fx.db(), o);
    const QString loa = fx.outputFile(QStringLiteral("ORCAMENTO"), QStringLiteral("LOA.XML"));
    // PERCE 25 is written with two decimals as "25.00".
    QCOMPARE(readPacket(loa).text(0, QStringLiteral("LOA_PercCredSup")), QStringLiteral("25.00"));

    fx.testDb().exec(QStringLiteral("UPDATE PARAMORC SET PERCE = 40, LEI = 13"));
    g.run(fx.db(), o);
    const PacketTable second = readPacket(loa);
    QCOMPARE(second.rowCount(), 1);
    QCOMPARE(second.text(0, QStringLiteral("LOA_PercCredSup")), QStringLiteral("40.00"));
    // Law 13 is padded to five digits with the year of DTLEI: "00013/2011".
    QCOMPARE(second.text(0, QStringLiteral("LEI_Numero")), QStringLiteral("00013/2011"));
    QCOMPARE(QDir(fx.output() + QStringLiteral("/ORCAMENTO")).entryList(QDir::Files), QStringList{QStringLiteral("LOA.XML")});
    // The log holds the second run's rows only.
    QCOMPARE(g.errorLog().size(), 25);
}

void TestRun::entityCode_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("code");
    // The code is the leading number before " - ": "0001" gives 1. A bare number is accepted, and
    // text without a number gives -1.
    QTest::newRow("item") << "0001 - PREFEITURA" << 1;
    QTest::newRow("cinco dígitos") << "12345 - AUTARQUIA" << 12345;
    QTest::newRow("código puro") << "2" << 2;
    QTest::newRow("sem código") << "PREFEITURA" << -1;
}

void TestRun::entityCode()
{
    QFETCH(QString, text);
    QFETCH(int, code);
    QCOMPARE(Generator::entityCode(text), code);
}

// Exit codes: 0 for a default Outcome, 1 for files with errors, and 2 for a failed check or a run
// error. A stop by the user gives 2 even when the status is Success.
void TestRun::exitStatuses()
{
    Outcome o;
    QCOMPARE(exitStatus(o), 0);
    o.status = Outcome::FilesWithErrors;
    QCOMPARE(exitStatus(o), 1);
    o.status = Outcome::CheckFailed;
    QCOMPARE(exitStatus(o), 2);
    o.status = Outcome::Failed;
    QCOMPARE(exitStatus(o), 2);
    o.status = Outcome::Success;
    o.stoppedByUser = true;
    QCOMPARE(exitStatus(o), 2);
}

// plannedQueries lists the queries a run would execute. inlineValues writes the bound values into
// the text so it can be compared as plain SQL.
void TestRun::plannedQueriesBindTheRunValues()
{
    const IsolatedRegistry onlyLoa({QStringLiteral("LOA")});
    test::RunFixture fx;
    Options o = fx.options();
    o.mensal = true;
    o.mes = QStringLiteral("02 - FEVEREIRO");
    QStringList texts;
    for (const auto &[label, q] : Generator::plannedQueries(fx.db(), o))
        texts << Generator::inlineValues(q);
    // The February 2012 revenue total with its bounds inlined as dates with dots (01.02.2012 to
    // 29.02.2012) and entity 1 written in directly.
    QVERIFY(texts.contains(QStringLiteral(
        "SELECT SUM(VAREC)TOTAL FROM RECEIT INNER JOIN RECDIS ON RECDIS.FICHA=RECEIT.FICHA "
        "WHERE RECEIT.DTLAN>='01.02.2012' AND RECEIT.DTLAN<='29.02.2012' AND EXTRA='N' AND RECDIS.EMPRESA = 1")));
    bool loa = false;
    for (const QString &t : texts)
        loa = loa || t.contains(QStringLiteral("FROM PARAMORC A"));
    QVERIFY(loa);
    // Only bare ? placeholders are replaced, while '?' inside a quoted literal stays. Strings are
    // quoted with their inner quotes doubled, and numbers are written as they are.
    QCOMPARE(Generator::inlineValues(SqlText{QStringLiteral("SELECT '?' FROM X WHERE A = ? AND B = ?"), {QStringLiteral("O'Neil"), 3}}),
             QStringLiteral("SELECT '?' FROM X WHERE A = 'O''Neil' AND B = 3"));
}

// Builds the test executable's main without a GUI application, running the private slots in
// declaration order, each *_data slot feeding its test.
QTEST_GUILESS_MAIN(TestRun)
#include "tst_run.moc"
