// The check of a delivery folder before it is sent: damaged files are found
// with the right message, a whole delivery passes, missing and foreign files
// are told apart.

#include "core/datapacket.h"
#include "core/errors.h"
#include "generator/deliveries.h"
#include "generator/layoutregistry.h"
#include "generator/validation.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <vector>

using namespace xrbqj;
using namespace xrbqj::generator;
using namespace Qt::Literals::StringLiterals;

namespace {

// Every Tempestivos layout gets the same four fields for the test: a text of
// 5, an amount, a date and an integer.
QList<LayoutField> testFields()
{
    return {S(u"T_Texto"_s, 5, u"TXT"_s), V(u"T_Valor"_s, 17, u"VAL"_s), D(u"T_Data"_s, u"DAT"_s), Int(u"T_Num"_s, u"NUM"_s)};
}

QByteArray goodPacket(int rows = 2)
{
    // The packet's columns come from the same field list the layouts are registered with, so a
    // default packet matches its layout field for field.
    PacketTable t(LayoutSpec{.fields = testFields()}.packetFields());
    // Row i gets the integer 7 + i, so with the default two rows only the first row holds 7, which
    // the non-numeric-integer case relies on; text, amount and date are the same in every row, and
    // rows = 0 gives a packet with no rows.
    for (int i = 0; i < rows; ++i)
        t.appendRow({u"Água"_s, u"1250.30"_s, u"15/01/2024"_s, 7 + i});
    return packetBytes(t);
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

} // namespace

class TestValidation : public QObject
{
    Q_OBJECT

    std::unique_ptr<IsolatedRegistry> m_isolated;
    // Holds one ScopedLayout per exporter of the Tempestivos order, pushed in that order, so
    // pop_back drops the last exporter's layout.
    std::vector<std::unique_ptr<ScopedLayout>> m_layouts;

    // A Tempestivos folder with every file of the delivery, each with rows.
    QString tempestivos(const QTemporaryDir &dir) const
    {
        // Every file of the order gets a whole two-row packet, so each test starts from a delivery
        // that checks as valid and changes just what it needs.
        const QString folder = dir.filePath(u"TEMPESTIVO"_s);
        QDir().mkpath(folder);
        for (const QString &exporter : delivery(Kind::Tempestivos).order)
            writeFile(folder + u'/' + layoutFileName(exporter), goodPacket());
        return folder;
    }

private slots:
    void initTestCase()
    {
        m_isolated = std::make_unique<IsolatedRegistry>();
        // All layouts share testFields, so every file goodPacket writes matches whichever layout
        // it is checked against.
        for (const QString &exporter : delivery(Kind::Tempestivos).order)
            m_layouts.push_back(std::make_unique<ScopedLayout>(LayoutSpec{.exporter = exporter, .fields = testFields()}));
    }

    void cleanupTestCase()
    {
        // The layouts are released before the registry, in the reverse of the order initTestCase
        // made them in.
        m_layouts.clear();
        m_isolated.reset();
    }

    void damagedFiles_data()
    {
        QTest::addColumn<QByteArray>("from");
        QTest::addColumn<QByteArray>("to");
        QTest::addColumn<QString>("message");
        // True expects the status Invalid, false expects Unreadable: the file cannot be read as a
        // packet at all.
        QTest::addColumn<bool>("readable");

        // The metadata of T_Valor and T_Data is swapped, so the check reports the first position
        // where the fields differ: field 2 expects T_Valor of width 17 and finds T_Data of width
        // 10.
        QTest::newRow("campos fora de ordem")
            << QByteArray(R"(<FIELD attrname="T_Valor" fieldtype="string" WIDTH="17"/><FIELD attrname="T_Data" fieldtype="string" WIDTH="10"/>)")
            << QByteArray(R"(<FIELD attrname="T_Data" fieldtype="string" WIDTH="10"/><FIELD attrname="T_Valor" fieldtype="string" WIDTH="17"/>)")
            << u"campo 2: esperado T_Valor string(17), encontrado T_Data string(10)"_s << true;
        QTest::newRow("largura trocada") << QByteArray(R"(WIDTH="5")") << QByteArray(R"(WIDTH="6")")
                                         << u"campo 1: esperado T_Texto string(5), encontrado T_Texto string(6)"_s << true;
        // Removing the integer's FIELD leaves three declared fields against the layout's four, so
        // field 4 is reported missing.
        QTest::newRow("campo a menos")
            << QByteArray(R"(<FIELD attrname="T_Num" fieldtype="i4"/>)") << QByteArray()
            << u"falta o campo 4 (T_Num i4)"_s << true;
        // The text field accepts 5 characters; the row's 4-character text with " d" added has 6,
        // which the message counts.
        QTest::newRow("valor longo demais") << QByteArray("T_Texto=\"\xC1gua\"") << QByteArray("T_Texto=\"\xC1gua d\"")
                                            << u"registro 1, campo T_Texto: valor com 6 caracteres; o campo aceita 5"_s << true;
        // The date keeps the dd/mm/aaaa shape but February has no 31st, so it is rejected like the
        // wrong shape below.
        QTest::newRow("data inexistente") << QByteArray("15/01/2024") << QByteArray("31/02/2024")
                                          << u"registro 1, campo T_Data: data \"31/02/2024\" inválida (esperado dd/mm/aaaa)"_s << true;
        QTest::newRow("data fora da forma") << QByteArray("15/01/2024") << QByteArray("2024-01-15")
                                            << u"registro 1, campo T_Data: data \"2024-01-15\" inválida (esperado dd/mm/aaaa)"_s << true;
        QTest::newRow("valor com vírgula") << QByteArray("1250.30") << QByteArray("1250,30")
                                           << u"registro 1, campo T_Valor: valor \"1250,30\" fora da forma 0.00"_s << true;
        QTest::newRow("cabeçalho com codificação")
            << QByteArray(R"(<?xml version="1.0" standalone="yes"?>)")
            << QByteArray(R"(<?xml version="1.0" encoding="windows-1252" standalone="yes"?>)")
            << u"a primeira linha deve ser exatamente <?xml version=\"1.0\" standalone=\"yes\"?>"_s << true;
        QTest::newRow("texto em UTF-8") << QByteArray("\xC1gua") << QByteArray("\xC3\x81gua")
                                        << u"o texto está em UTF-8; o importador lê o código de página cp1252"_s << true;
        QTest::newRow("byte indefinido") << QByteArray("\xC1gua") << QByteArray("\x81gua")
                                         << u"não é um caractere cp1252"_s << true;
        // Only the first row holds 7 (the second holds 8), so just that row's integer is replaced.
        QTest::newRow("inteiro não numérico") << QByteArray(R"(T_Num="7")") << QByteArray(R"(T_Num="sete")")
                                              << u"valor \"sete\" inválido para o campo inteiro T_Num"_s << false;
        // Cutting the closing tag makes the packet unreadable; the expected text is only the
        // folder name, so just its presence in the problems is checked, not the reader's wording.
        QTest::newRow("elemento cortado") << QByteArray("</DATAPACKET>") << QByteArray("</DATAPA")
                                          << u"TEMPESTIVO"_s << false;
    }

    void damagedFiles()
    {
        QFETCH(QByteArray, from);
        QFETCH(QByteArray, to);
        QFETCH(QString, message);
        QFETCH(bool, readable);

        QTemporaryDir dir;
        const QString folder = tempestivos(dir);
        const QString path = folder + u"/PROCESSO_LICITATORIO.XML"_s;
        QByteArray bytes = goodPacket();
        // Guards that the pattern is in the packet; otherwise replace would change nothing and the
        // file would be checked whole.
        QVERIFY2(bytes.contains(from), from.constData());
        // replace changes every occurrence, so the date and amount cases damage both rows; the
        // messages look for record 1.
        bytes.replace(from, to);
        writeFile(path, bytes);

        const FileCheck file = checkLayoutFile(path, u"PROCESSO_LICITATORIO"_s);
        QCOMPARE(file.status, readable ? FileCheck::Status::Invalid : FileCheck::Status::Unreadable);
        QVERIFY2(file.problems.join(u'\n').contains(message), qPrintable(file.problems.join(u'\n')));

        const DeliveryCheck whole = checkDelivery(folder);
        // Only the damaged file counts as a problem; every other file of the folder stays as
        // tempestivos wrote it.
        QCOMPARE(whole.problemCount(), 1);
        QVERIFY(!whole.valid());
        QVERIFY(whole.summary().endsWith(u"entrega com problemas."_s));
    }

    // A one-character field of an amount with one decimal keeps the digit
    // alone; anything else in it is reported.
    void amountCutToItsField_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("message");
        QTest::newRow("dígito") << u"2"_s << QString();
        QTest::newRow("letra") << u"x"_s << u"registro 1, campo T_Resultado: valor \"x\" fora da forma 0.0"_s;
        QTest::newRow("sinal sozinho") << u"-"_s << u"registro 1, campo T_Resultado: valor \"-\" fora da forma 0.0"_s;
    }

    void amountCutToItsField()
    {
        QFETCH(QString, value);
        QFETCH(QString, message);
        // A width of 1 with one decimal leaves room for a digit alone, so "2" passes while a
        // letter or a lone sign is outside the form 0.0.
        const LayoutSpec spec{.exporter = u"TESTE_RESULTADO"_s, .fields = {S(u"T_Texto"_s, 5, u"TXT"_s), V(u"T_Resultado"_s, 1, u"RES"_s, 1)}};
        const ScopedLayout layout(spec);
        PacketTable t(spec.packetFields());
        t.appendRow({u"Água"_s, value});
        QTemporaryDir dir;
        const QString path = dir.filePath(u"TESTE_RESULTADO.XML"_s);
        writeFile(path, packetBytes(t));
        const FileCheck file = checkLayoutFile(path, u"TESTE_RESULTADO"_s);
        // The whole problem list is compared, so an empty message means no problem at all.
        QCOMPARE(file.problems.join(u'\n'), message);
        QCOMPARE(file.status, message.isEmpty() ? FileCheck::Status::Valid : FileCheck::Status::Invalid);
    }

    void wholeDeliveryIsValid()
    {
        QTemporaryDir dir;
        const QString folder = tempestivos(dir);
        const DeliveryCheck check = checkDelivery(folder);
        QCOMPARE(check.kind, Kind::Tempestivos);
        QVERIFY2(check.valid(), qPrintable(check.reportLines().join(u'\n')));
        // Two layouts run twice in the order; each has one file.
        QCOMPARE(check.files.size(), 13);
        // The two records are goodPacket's default row count.
        QCOMPARE(check.reportLines().at(1), u"  CADASTRO_GERAL.XML: válido (2 registros)"_s);
        QCOMPARE(check.summary(), u"Resumo da entrega Tempestivos: 13 válido(s), 0 com problema(s), 0 ausente(s) sem registros, "
                                  "0 faltando, 0 estranho(s): entrega válida."_s);
    }

    // A layout without rows has no file unless the run wrote empty files too:
    // then a missing file is a gap.
    void missingFiles()
    {
        QTemporaryDir dir;
        const QString folder = tempestivos(dir);
        QVERIFY(QFile::remove(folder + u"/ITEM_PROC_LICIT.XML"_s));
        DeliveryCheck check = checkDelivery(folder);
        // With no empty file in the folder, a missing file is taken as a layout with no rows, so
        // the delivery stays valid.
        QVERIFY(check.valid());
        QVERIFY(check.reportLines().contains(u"  ITEM_PROC_LICIT.XML: ausente (normal quando o layout não tem registros no período)"_s));

        // A packet with no rows shows the run wrote empty files too, so the missing
        // ITEM_PROC_LICIT.XML becomes the one problem and its line loses the explanation.
        writeFile(folder + u"/CONVIDADO_PROC_LICIT.XML"_s, goodPacket(0));
        check = checkDelivery(folder);
        QVERIFY(check.emptyFilesWritten);
        QCOMPARE(check.problemCount(), 1);
        const int line = int(check.reportLines().indexOf(u"  ITEM_PROC_LICIT.XML: ausente"_s));
        QVERIFY(line > 0);
        // The problem's detail follows on the line after the file's own line.
        QVERIFY(check.reportLines().at(line + 1).contains(u"arquivo esperado não encontrado"_s));
    }

    void foreignAndUnimplemented()
    {
        QTemporaryDir dir;
        const QString folder = tempestivos(dir);
        // EMPENHO.XML is a whole packet but no file of the Tempestivos delivery.
        writeFile(folder + u"/EMPENHO.XML"_s, goodPacket());
        writeFile(folder + u"/LEI_202401_00001.PDF"_s, "%PDF"); // attachments are not layouts
        // A file name in other case is the same file.
        QVERIFY(QFile::rename(folder + u"/PROCESSO_LICITATORIO.XML"_s, folder + u"/processo_licitatorio.xml"_s));
        DeliveryCheck check = checkDelivery(folder);
        // The one problem is EMPENHO.XML: the renamed file still matches its layout and the PDF is
        // not counted.
        QCOMPARE(check.problemCount(), 1);
        QCOMPARE(check.files.last().status, FileCheck::Status::Foreign);
        QCOMPARE(check.files.last().problems, QStringList{u"não pertence à entrega Tempestivos"_s});

        m_layouts.pop_back(); // the last layout of the order is not registered any more
        check = checkDelivery(folder);
        // With its layout unregistered, the order's last file adds a second problem next to the
        // foreign one.
        QCOMPARE(check.problemCount(), 2);
        const QString last = delivery(Kind::Tempestivos).order.last();
        // The layout is registered again so later tests see every layout of the order.
        m_layouts.push_back(std::make_unique<ScopedLayout>(LayoutSpec{.exporter = last, .fields = testFields()}));
    }

    void deliveryFolders()
    {
        QTemporaryDir dir;
        tempestivos(dir);
        QDir().mkpath(dir.filePath(u"mensal"_s));
        QDir().mkpath(dir.filePath(u"outra"_s));
        // The empty "mensal" is no delivery: no run wrote into it.
        QCOMPARE(generator::deliveryFolders(dir.path()), QStringList{QDir::cleanPath(dir.filePath(u"TEMPESTIVO"_s))});
        // A delivery folder passed directly is returned as the one delivery.
        QCOMPARE(generator::deliveryFolders(dir.filePath(u"TEMPESTIVO"_s)).size(), 1);
        QVERIFY(generator::deliveryFolders(dir.filePath(u"outra"_s)).isEmpty());
        // A path that does not exist gives an empty list rather than an error.
        QVERIFY(generator::deliveryFolders(dir.filePath(u"inexistente"_s)).isEmpty());
        // An output folder the user named after a kind, holding the delivery
        // the generator wrote into it: the delivery inside is the one checked.
        QDir().mkpath(dir.filePath(u"mensal/MENSAL"_s));
        writeFile(dir.filePath(u"mensal/MENSAL/EMPENHO.XML"_s), goodPacket());
        // The inner folder holding the generator's files is returned, not the "mensal" folder
        // around it.
        QCOMPARE(generator::deliveryFolders(dir.filePath(u"mensal"_s)), QStringList{QDir::cleanPath(dir.filePath(u"mensal/MENSAL"_s))});
    }

    // A delivery folder without one file of its delivery is no delivery, not
    // one whose layouts all happened to have no rows.
    void emptyFolderIsNoDelivery()
    {
        QTemporaryDir dir;
        QDir().mkpath(dir.filePath(u"TEMPESTIVO"_s));
        // LEIA-ME.XML is a packet but no file of the delivery, so the folder holds none of its
        // files.
        writeFile(dir.filePath(u"TEMPESTIVO/LEIA-ME.XML"_s), goodPacket());
        try {
            checkDelivery(dir.filePath(u"TEMPESTIVO"_s));
            // Reached only if checkDelivery returned instead of throwing.
            QFAIL("an empty delivery folder was accepted");
        } catch (const Error &e) {
            QVERIFY2(e.message().contains(u"não contém nenhum arquivo da entrega Tempestivos"_s), qPrintable(e.message()));
        }
    }
};

// Runs the tests without a GUI application; the moc include that follows is needed because the
// Q_OBJECT class is declared in this source file.
QTEST_GUILESS_MAIN(TestValidation)
#include "tst_validation.moc"
