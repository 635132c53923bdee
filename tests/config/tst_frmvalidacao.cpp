// "Validação dos Arquivos" driven by clicks and keys: the findings between
// files beside the per-file report, the folder of earlier deliveries typed in
// (a notice becomes an error), a finding opened in the viewer at its record,
// and the generation log beside the delivery told in the heading.

#include "config/frmvalidacao.h"
#include "config/frmvisualiza.h"
#include "config/packettablemodel.h"
#include "deliveryfixture.h"
#include "generator/errorlog.h"
#include "windowfixture.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTreeWidget>

using namespace xrbqj;
using namespace xrbqj::test;
using namespace Qt::Literals::StringLiterals;

namespace {

template <class T>
T *child(QWidget *w, const char *name)
{
    auto *c = w->findChild<T *>(QString::fromLatin1(name));
    if (!c)
        qFatal("child %s not found", name);
    return c;
}

QTreeWidgetItem *findingOf(QTreeWidget *tree, const QString &file, int record)
{
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        QTreeWidgetItem *item = tree->topLevelItem(i);
        if (item->text(2) == file && item->text(3).toInt() == record)
            return item;
    }
    return nullptr;
}

} // namespace

class TestFrmValidacao : public QObject
{
    Q_OBJECT

private slots:
    void findingsEarlierDeliveriesAndTheViewer()
    {
        QTemporaryDir dir;
        writeFiles(dir.filePath(u"anteriores/2024-01-02/ORCAMENTO"_s), earlierBudget());
        writeFiles(dir.filePath(u"anteriores/2024-01-15/TEMPESTIVO"_s), earlierTempestivos());
        Files files = month();
        // A liquidation of a commitment no delivery carries: the third row.
        files[u"LIQUIDACAO_EMPENHO"_s] << with(commitmentKey(u"000099/2024"_s), {{u"LIQ_Numero"_s, kL1}, {u"LIQ_Valor"_s, u"1.00"_s}});
        const QString folder = dir.filePath(u"saida/MENSAL"_s);
        writeFiles(folder, files);

        ui::FrmValidacao w({folder}, std::nullopt, QString());
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QTreeWidget *tree = w.referencias();
        // Without the earlier deliveries, a notice; the files themselves are fine.
        QTreeWidgetItem *item = findingOf(tree, u"LIQUIDACAO_EMPENHO.XML"_s, 3);
        QVERIFY(item);
        QCOMPARE(item->text(0), u"Aviso"_s);
        QCOMPARE(item->text(1), u"Todo empenho citado está em EMPENHO.XML"_s);
        QVERIFY(w.valido());
        QVERIFY(child<QPlainTextEdit>(&w, "MemoValidacao")->toPlainText().contains(u"Resumo da entrega Mensal: "_s));

        // The earlier deliveries typed in: the same row is now an error, and
        // what went before is found there.
        QLineEdit *earlier = child<QLineEdit>(&w, "EdtAnteriores");
        earlier->setFocus();
        QTest::keyClicks(earlier, dir.filePath(u"anteriores"_s));
        QTest::mouseClick(child<QPushButton>(&w, "BtnRevalidar"), Qt::LeftButton);
        QCOMPARE(tree->topLevelItemCount(), 1);
        item = findingOf(tree, u"LIQUIDACAO_EMPENHO.XML"_s, 3);
        QVERIFY(item);
        QCOMPARE(item->text(0), u"Erro"_s);
        QVERIFY(!w.valido());
        QCOMPARE(child<QLabel>(&w, "LblResultado")->text(), u"Há arquivos com problemas: veja abaixo antes de enviar."_s);
        QVERIFY(child<QLabel>(&w, "LblReferencias")->text().contains(u"1 erro(s), 0 aviso(s)"_s));

        // From the finding to its row in the viewer.
        auto *ver = child<QPushButton>(&w, "BtnVerRegistro");
        QVERIFY(!ver->isEnabled());
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(item).center());
        QVERIFY(ver->isEnabled());
        QString file;
        int row = -1;
        QString value;
        whenModal([&](QDialog *d) {
            auto *viewer = d->objectName() == u"TFrmVisualiza"_s ? static_cast<ui::FrmVisualiza *>(d) : nullptr;
            if (viewer) {
                file = viewer->lista()->currentItem() ? viewer->lista()->currentItem()->text() : QString();
                row = viewer->grade()->currentIndex().row();
                const int column = viewer->modelo()->table().fieldIndex(u"EMP_Numero"_s);
                value = viewer->grade()->model()->index(row, column).data().toString();
            }
            d->reject();
        });
        QTest::mouseClick(ver, Qt::LeftButton);
        QCOMPARE(file, u"LIQUIDACAO_EMPENHO.XML"_s);
        QCOMPARE(row, 2);
        QCOMPARE(value, u"000099/2024"_s);
    }

    void theGenerationLogBesideTheDelivery()
    {
        QTemporaryDir dir;
        const QString folder = dir.filePath(u"saida/MENSAL"_s);
        writeFiles(folder, month());
        // The run logged two errors on one row and a notice.
        generator::ErrorLog log;
        auto row = [](int record, const QString &text, bool notice) {
            generator::LogRow r;
            r.tipoArquivo = u"MENSAL"_s;
            r.arquivo = u"Empenho"_s;
            r.registro = record;
            r.descricao = text;
            r.data = QDate(2024, 2, 1);
            r.hora = QTime(10, 0);
            r.notice = notice;
            return r;
        };
        log.append(row(1, u"Histórico do Empenho não Informado (Empenho: 10)"_s, false));
        log.append(row(1, u"Número do Contrato do Empenho não Informado (Empenho: 10)"_s, false));
        log.append(row(2, u"Indicativo: Crie ou altere Arquivo CONT_202401_00012.PDF"_s, true));
        log.writeCsv(dir.filePath(u"saida/log-mensal.csv"_s));

        ui::FrmValidacao w({folder}, std::nullopt, QString());
        QVERIFY(w.valido());
        const QString heading = child<QLabel>(&w, "LblResultado")->text();
        QCOMPARE(heading, u"Os arquivos estão na forma que o Norva importa, mas a geração registrou 2 erros em 1 registro, que chegarão "
                          "ao Tribunal como foram gravados: veja o Log de Erros."_s);
        const QString report = child<QPlainTextEdit>(&w, "MemoValidacao")->toPlainText();
        QVERIFY2(report.contains(u"A geração registrou 2 erros em 1 registro, que chegarão ao Tribunal como foram gravados: veja o log "_s),
                 qPrintable(report));
        QVERIFY(report.contains(u"log-mensal.csv"_s));

        // The run's own log, when the window that ran it checks its files.
        generator::ErrorLog clean;
        clean.append(row(2, u"Indicativo: Crie ou altere Arquivo CONT_202401_00012.PDF"_s, true));
        ui::FrmValidacao fromRun({folder}, clean, QString());
        QCOMPARE(child<QLabel>(&fromRun, "LblResultado")->text(), u"Todos os arquivos estão na forma que o Norva importa."_s);
        QVERIFY(child<QPlainTextEdit>(&fromRun, "MemoValidacao")->toPlainText().contains(u"A geração não registrou erros nesta entrega"_s));
    }
};

QTEST_MAIN(TestFrmValidacao)
#include "tst_frmvalidacao.moc"
