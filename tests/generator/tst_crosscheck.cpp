// The files of a delivery checked together: a small Mensal whose files name
// one another soundly (some of what they name went in earlier deliveries),
// then one fault per rule; each rule fires on its fault, at the row at fault,
// and no other does. The earlier deliveries a check takes: not the checked
// one, not a send it replaces, not a later month.

#include "core/datapacket.h"
#include "deliveryfixture.h"
#include "generator/crosscheck.h"
#include "generator/layout.h"
#include "generator/layoutregistry.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <functional>

using namespace xrbqj;
using namespace xrbqj::generator;
using namespace Qt::Literals::StringLiterals;
using namespace xrbqj::test;

namespace {

using Change = std::function<void(Files &)>;

struct Expected
{
    QString rule;
    QString file;
    int record;
    Severity severity;
};

QString shown(const QList<Finding> &findings)
{
    QStringList out;
    for (const Finding &f : findings)
        out << u"%1 %2:%3 %4"_s.arg(f.rule, f.fileName).arg(f.record).arg(f.message);
    return out.join(u"\n"_s);
}

} // namespace

Q_DECLARE_METATYPE(Change)
Q_DECLARE_METATYPE(Expected)

class TestCrossCheck : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    // The month with a change, with or without the earlier deliveries.
    CrossCheck check(const Change &change, bool earlierGiven, const QString &name)
    {
        Files files = month();
        change(files);
        const QString folder = m_dir.filePath(name + u"/MENSAL"_s);
        writeFiles(folder, files);
        const QStringList earlier = earlierGiven ? earlierDeliveries(m_dir.filePath(u"anteriores"_s), folder) : QStringList();
        return crossCheckDelivery(folder, earlier, earlierGiven);
    }

private slots:
    void initTestCase()
    {
        writeFiles(m_dir.filePath(u"anteriores/2024-01-02/ORCAMENTO"_s), earlierBudget());
        writeFiles(m_dir.filePath(u"anteriores/2024-01-15/TEMPESTIVO"_s), earlierTempestivos());
    }

    void soundMonth()
    {
        // With the earlier deliveries, nothing to say.
        const CrossCheck with = check([](Files &) {}, true, u"sound"_s);
        QCOMPARE(with.earlier.size(), 2);
        QVERIFY2(with.findings.isEmpty(), qPrintable(shown(with.findings)));
        // Without them, what went before is only a notice, and nothing else.
        const CrossCheck without = check([](Files &) {}, false, u"sound-alone"_s);
        QCOMPARE(without.errors(), 0);
        QVERIFY(without.notices() > 0);
        for (const Finding &f : without.findings)
            QVERIFY2(f.message.contains(u"se foi enviado antes"_s), qPrintable(f.message));
    }

    void oneFaultPerRule_data()
    {
        QTest::addColumn<Change>("change");
        QTest::addColumn<bool>("earlierGiven");
        QTest::addColumn<Expected>("expected");
        const auto setIn = [](const QString &exporter, int row, const QString &field, const QString &value) {
            return Change([=](Files &f) { f[exporter][row][field] = value; });
        };
        const auto append = [](const QString &exporter, const Row &row) { return Change([=](Files &f) { f[exporter] << row; }); };

        QTest::newRow("empenho não enviado")
            << append(u"LIQUIDACAO_EMPENHO"_s, with(commitmentKey(u"000099/2024"_s), {{u"LIQ_Numero"_s, kL1}, {u"LIQ_Valor"_s, u"1.00"_s}}))
            << true << Expected{u"empenho"_s, u"LIQUIDACAO_EMPENHO.XML"_s, 3, Severity::Error};
        QTest::newRow("empenho sem as anteriores: aviso")
            << append(u"LIQUIDACAO_EMPENHO"_s, with(commitmentKey(u"000099/2024"_s), {{u"LIQ_Numero"_s, kL1}, {u"LIQ_Valor"_s, u"1.00"_s}}))
            << false << Expected{u"empenho"_s, u"LIQUIDACAO_EMPENHO.XML"_s, 3, Severity::Notice};
        QTest::newRow("liquidação da fonte fora desta entrega")
            << append(u"LIQUIDACAO_EMPENHO_FONTE_REC"_s, with(commitmentKey(kE1), {{u"LIQ_Numero"_s, u"000009/2024"_s}})) << false
            << Expected{u"liquidacao"_s, u"LIQUIDACAO_EMPENHO_FONTE_REC.XML"_s, 3, Severity::Error};
        QTest::newRow("pagamento do documento fora desta entrega")
            << setIn(u"PAGAMENTO_EMPENHO_DOCUMENTO"_s, 0, u"PGTO_Numero"_s, u"000009/2024"_s) << false
            << Expected{u"pagamento"_s, u"PAGAMENTO_EMPENHO_DOCUMENTO.XML"_s, 1, Severity::Error};
        QTest::newRow("fornecedor não cadastrado")
            << setIn(u"EMPENHO"_s, 0, u"CG_Identificacao"_s, u"22.333.444/0001-90"_s) << true
            << Expected{u"cadastro"_s, u"EMPENHO.XML"_s, 1, Severity::Error};
        QTest::newRow("sócio de fornecedor que não vai nesta entrega")
            << setIn(u"CADASTRO_GERAL_SOCIO"_s, 0, u"CG_Identificacao"_s, kSupplier) << false
            << Expected{u"cadastro"_s, u"CADASTRO_GERAL_SOCIO.XML"_s, 1, Severity::Error};
        QTest::newRow("lei não enviada") << setIn(u"ALTERACAO_LOA"_s, 0, u"LEI_Numero"_s, u"00077/2023"_s) << true
                                         << Expected{u"lei"_s, u"ALTERACAO_LOA.XML"_s, 1, Severity::Error};
        QTest::newRow("decreto não enviado") << setIn(u"ALTERACAO_LOA"_s, 0, u"DECR_Numero"_s, u"00021/2024"_s) << true
                                             << Expected{u"decreto"_s, u"ALTERACAO_LOA.XML"_s, 1, Severity::Error};
        QTest::newRow("conta não enviada") << setIn(u"PAGAMENTO_EMPENHO_DOCUMENTO"_s, 0, u"CCBCO_Numero"_s, u"9999-9"_s) << true
                                           << Expected{u"conta"_s, u"PAGAMENTO_EMPENHO_DOCUMENTO.XML"_s, 1, Severity::Error};
        QTest::newRow("conta cortada que não é a enviada")
            << setIn(u"TRANSFERENCIA_BANCARIA"_s, 0, u"CCBCO_NumeroDestino"_s, u"1234567800"_s) << true
            << Expected{u"conta"_s, u"TRANSFERENCIA_BANCARIA.XML"_s, 1, Severity::Error};
        QTest::newRow("licitação não enviada") << setIn(u"EMPENHO"_s, 0, u"PLIC_Numero"_s, u"00000000006/2024"_s) << true
                                               << Expected{u"licitacao"_s, u"EMPENHO.XML"_s, 1, Severity::Error};
        QTest::newRow("contratado de contrato fora desta entrega")
            << setIn(u"CONTRATADO"_s, 0, u"CONT_Numero"_s, u"00000000013/2024"_s) << false
            << Expected{u"contrato"_s, u"CONTRATADO.XML"_s, 1, Severity::Error};
        QTest::newRow("órgão não enviado") << setIn(u"ALTERACAO_LOA"_s, 0, u"ORG_Codigo"_s, u"03"_s) << true
                                           << Expected{u"orgao"_s, u"ALTERACAO_LOA.XML"_s, 1, Severity::Error};
        QTest::newRow("unidade não enviada") << setIn(u"ALTERACAO_LOA"_s, 0, u"UNOR_Codigo"_s, u"009"_s) << true
                                             << Expected{u"unidade"_s, u"ALTERACAO_LOA.XML"_s, 1, Severity::Error};
        // 960 liquidated less a 50 estorno is 910, over the 900 committed.
        QTest::newRow("liquidado além do empenhado") << setIn(u"LIQUIDACAO_EMPENHO"_s, 0, u"LIQ_Valor"_s, u"960.00"_s) << false
                                                     << Expected{u"liquidado"_s, u"EMPENHO.XML"_s, 1, Severity::Error};
        // The advance gave 100 back: without the return its 500 liquidated
        // would be over the 400 left committed.
        QTest::newRow("devolução de adiantamento ignorada") << Change([](Files &f) { f.remove(u"DEVOLUCAO_ADIANTAMENTO"_s); }) << false
                                                            << Expected{u"liquidado"_s, u"EMPENHO.XML"_s, 2, Severity::Error};
        // 800 paid against 800 liquidated less a 50 estorno.
        QTest::newRow("pago além do liquidado") << setIn(u"PAGAMENTO_EMPENHO"_s, 0, u"PGTO_Valor"_s, u"800.00"_s) << false
                                                << Expected{u"pago"_s, u"PAGAMENTO_EMPENHO.XML"_s, 1, Severity::Error};
        QTest::newRow("diário desequilibrado") << setIn(u"LANCAMENTO_CONTABIL_DIARIO"_s, 2, u"LCDXRB_ValorCredito"_s, u"30.00"_s) << false
                                               << Expected{u"diario"_s, u"LANCAMENTO_CONTABIL_DIARIO_XRB.XML"_s, 3, Severity::Error};
    }

    void oneFaultPerRule()
    {
        QFETCH(Change, change);
        QFETCH(bool, earlierGiven);
        QFETCH(Expected, expected);
        const CrossCheck c = check(change, earlierGiven, QString::fromLatin1(QByteArray(QTest::currentDataTag()).toHex()));
        // What the change added to what the sound month gives (the notices of
        // what went before, when the earlier deliveries are not given).
        const CrossCheck sound = check([](Files &) {}, earlierGiven, earlierGiven ? u"base"_s : u"base-alone"_s);
        QList<Finding> added;
        for (const Finding &f : c.findings)
            if (std::none_of(sound.findings.cbegin(), sound.findings.cend(), [&f](const Finding &g) {
                    return g.rule == f.rule && g.fileName == f.fileName && g.record == f.record && g.message == f.message;
                }))
                added << f;
        QVERIFY2(added.size() == 1, qPrintable(shown(added)));
        QCOMPARE(c.findings.size(), sound.findings.size() + 1);
        const Finding &f = added.first();
        QCOMPARE(f.rule, expected.rule);
        QCOMPARE(f.fileName, expected.file);
        QCOMPARE(f.record, expected.record);
        QCOMPARE(f.severity, expected.severity);
        QVERIFY(crossRule(f.rule));
        // The report names the row and its value.
        const QString report = c.reportLines().join(u"\n"_s);
        QVERIFY2(report.contains(u"%1, registro %2: "_s.arg(expected.file).arg(expected.record)), qPrintable(report));
        QVERIFY2(report.contains(crossRule(f.rule)->title), qPrintable(report));
    }

    // Which sends are earlier than the one checked.
    void earlierDeliveriesTaken()
    {
        QTemporaryDir dir;
        auto mensal = [&](const QString &folder, int monthNumber) {
            const QString date = u"10/%1/2024"_s.arg(monthNumber, 2, 10, QLatin1Char('0'));
            writeFiles(dir.filePath(folder), {{u"LANCAMENTO_CONTABIL_DIARIO"_s, {{{u"MCC_Data"_s, date}}}}});
        };
        mensal(u"envios/a/MENSAL"_s, 1);
        mensal(u"envios/b/MENSAL"_s, 2);  // another send of the month checked
        mensal(u"envios/c/MENSAL"_s, 3);  // a later month
        mensal(u"atual/MENSAL"_s, 2);
        writeFiles(dir.filePath(u"envios/a/ORCAMENTO"_s), earlierBudget());
        writeFiles(dir.filePath(u"envios/b/ORCAMENTO"_s), earlierBudget());
        writeFiles(dir.filePath(u"envios/t1/TEMPESTIVO"_s), earlierTempestivos());

        auto names = [&](const QStringList &folders) {
            QStringList out;
            for (const QString &f : folders)
                out << QDir(dir.path()).relativeFilePath(f);
            out.sort();
            return out;
        };
        // The month checked takes the earlier month and the other kinds.
        QCOMPARE(names(earlierDeliveries(dir.path(), dir.filePath(u"atual/MENSAL"_s))),
                 (QStringList{u"envios/a/MENSAL"_s, u"envios/a/ORCAMENTO"_s, u"envios/b/ORCAMENTO"_s, u"envios/t1/TEMPESTIVO"_s}));
        // A budget checked replaces the budgets sent before; of two sends of
        // one month, the newer counts.
        QCOMPARE(names(earlierDeliveries(dir.filePath(u"envios"_s), dir.filePath(u"envios/b/ORCAMENTO"_s))),
                 (QStringList{u"envios/a/MENSAL"_s, u"envios/b/MENSAL"_s, u"envios/c/MENSAL"_s, u"envios/t1/TEMPESTIVO"_s}));
        QCOMPARE(names(earlierDeliveries(dir.path(), dir.filePath(u"envios/b/ORCAMENTO"_s))),
                 (QStringList{u"atual/MENSAL"_s, u"envios/a/MENSAL"_s, u"envios/c/MENSAL"_s, u"envios/t1/TEMPESTIVO"_s}));
        // A Tempestivos sent again with the same files is no earlier send of itself.
        writeFiles(dir.filePath(u"envios/t2/TEMPESTIVO"_s), earlierTempestivos());
        QVERIFY(!names(earlierDeliveries(dir.path(), dir.filePath(u"envios/t2/TEMPESTIVO"_s))).contains(u"envios/t1/TEMPESTIVO"_s));
    }
};

QTEST_GUILESS_MAIN(TestCrossCheck)
#include "tst_crosscheck.moc"
