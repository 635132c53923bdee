// Two sends compared: every layout has a natural key made of its own fields;
// rows are matched by it, so a changed value is one changed row naming the
// field and both values, a changed key is a row removed and one added, and
// amounts compare by value. Two deliveries of different kinds do not compare.

#include "core/datapacket.h"
#include "core/errors.h"
#include "generator/layout.h"
#include "generator/layoutkeys.h"
#include "generator/layoutregistry.h"
#include "generator/packetdiff.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

using namespace xrbqj;
using namespace xrbqj::generator;
using namespace Qt::Literals::StringLiterals;

namespace {

using Rows = QList<QStringList>;

// A table of a real layout with the given fields filled, row by row.
PacketTable table(const QString &exporter, const QStringList &fields, const Rows &rows)
{
    // The table starts from the real layout's fields, so widths and types match what that layout
    // writes; only the named fields are set, and each row must have a value for each of them.
    PacketTable t(findLayout(exporter)->packetFields());
    for (const QStringList &values : rows) {
        const int r = t.appendRow();
        for (int i = 0; i < fields.size(); ++i)
            t.setValue(r, fields.at(i), values.at(i));
    }
    return t;
}

// Value lists below follow this order: index 2 is EMP_Numero and index 3 EMP_Valor.
const QStringList kEmpenho{u"ORG_Codigo"_s, u"UNOR_Codigo"_s, u"EMP_Numero"_s, u"EMP_Valor"_s, u"EMP_Descricao"_s};

// One line per row change: + added, - removed, ~ changed, then the key, the row's index before and
// after (-1 where it is absent) and each changed field with both values.
QString describe(const TableDiff &d)
{
    QStringList out;
    for (const RowChange &r : d.rows) {
        QString line = r.kind == RowChange::Kind::Added ? u"+"_s : r.kind == RowChange::Kind::Removed ? u"-"_s : u"~"_s;
        line += u"%1 %2>%3"_s.arg(r.key).arg(r.before).arg(r.after);
        for (const FieldChange &c : r.changes)
            line += u" [%1: %2 -> %3]"_s.arg(c.field, c.before, c.after);
        out << line;
    }
    return out.join(u"\n"_s);
}

} // namespace

class TestPacketDiff : public QObject
{
    Q_OBJECT

private slots:
    // Every registered layout has a key, each key field exists among its packet fields, and its
    // lower-cased file name leads back to it.
    void everyLayoutHasAKeyOfItsFields()
    {
        QStringList registered = registeredLayouts();
        registered.sort();
        // keyedLayouts must return the same set, in sorted order.
        QCOMPARE(keyedLayouts(), registered);
        for (const QString &exporter : registered) {
            const QList<PacketField> fields = findLayout(exporter)->packetFields();
            for (const QString &k : layoutKey(exporter))
                QVERIFY2(std::any_of(fields.cbegin(), fields.cend(), [&k](const PacketField &f) { return f.name == k; }),
                         qPrintable(exporter + u": "_s + k));
            QCOMPARE(exporterOfFile(layoutFileName(exporter).toLower()), exporter);
        }
    }

    void rows_data()
    {
        QTest::addColumn<Rows>("before");
        QTest::addColumn<Rows>("after");
        QTest::addColumn<QString>("changes");
        // a and b differ in EMP_Numero, so they have different keys; the variants below change one
        // value each.
        const QStringList a{u"02"_s, u"001"_s, u"000001/2024"_s, u"100.00"_s, u"MATERIAL"_s};
        const QStringList b{u"02"_s, u"001"_s, u"000002/2024"_s, u"50.00"_s, u"SERVIÇO"_s};
        QStringList aDearer = a;
        aDearer[3] = u"120.00"_s;
        QStringList aRenumbered = a;
        aRenumbered[2] = u"000003/2024"_s;
        QStringList aWithoutCents = a;
        aWithoutCents[3] = u"100"_s;
        QTest::newRow("iguais") << Rows{a, b} << Rows{a, b} << QString();
        QTest::newRow("outra ordem") << Rows{a, b} << Rows{b, a} << QString();
        QTest::newRow("valor alterado") << Rows{a, b} << Rows{aDearer, b}
                                        << u"~ORG_Codigo 02, UNOR_Codigo 001, EMP_Numero 000001/2024 0>0 [EMP_Valor: 100.00 -> 120.00]"_s;
        // 100 and 100.00 are equal as amounts, so no change is reported.
        QTest::newRow("valor igual em outra forma") << Rows{a} << Rows{aWithoutCents} << QString();
        QTest::newRow("chave alterada") << Rows{a} << Rows{aRenumbered}
                                        << u"-ORG_Codigo 02, UNOR_Codigo 001, EMP_Numero 000001/2024 0>-1\n"
                                           "+ORG_Codigo 02, UNOR_Codigo 001, EMP_Numero 000003/2024 -1>0"_s;
        QTest::newRow("incluído") << Rows{a} << Rows{a, b} << u"+ORG_Codigo 02, UNOR_Codigo 001, EMP_Numero 000002/2024 -1>1"_s;
        // Removing a leaves b matched by key, so only a is listed, at before index 0.
        QTest::newRow("excluído") << Rows{a, b} << Rows{b} << u"-ORG_Codigo 02, UNOR_Codigo 001, EMP_Numero 000001/2024 0>-1"_s;
        // Two rows with one key: the identical one is set aside, the other paired.
        QTest::newRow("chave repetida") << Rows{a, aDearer} << Rows{aDearer, a, a}
                                        << u"+ORG_Codigo 02, UNOR_Codigo 001, EMP_Numero 000001/2024 -1>2"_s;
    }

    void rows()
    {
        QFETCH(Rows, before);
        QFETCH(Rows, after);
        QFETCH(QString, changes);
        // The exporter name selects EMPENHO's key, whose fields are the first three of kEmpenho.
        const TableDiff d = diffTables(table(u"EMPENHO"_s, kEmpenho, before), table(u"EMPENHO"_s, kEmpenho, after), u"EMPENHO"_s);
        QCOMPARE(d.keyFields, (QStringList{u"ORG_Codigo"_s, u"UNOR_Codigo"_s, u"EMP_Numero"_s}));
        QCOMPARE(describe(d), changes);
        // same() is true exactly when no change is listed.
        QCOMPARE(d.same(), changes.isEmpty());
    }

    // The width change and the field only in the second file go to fieldNotes, while rows are
    // still matched on CG_Identificacao and CG_Nome is reported as changed.
    void fieldsThatDiffer()
    {
        // A field retyped, one added: said, and the rows still compared by
        // the fields both have.
        PacketTable before({str(u"CG_Identificacao"_s, 20), str(u"CG_Nome"_s, 40)});
        before.appendRow({u"11.222.333/0001-81"_s, u"ALFA"_s});
        PacketTable after({str(u"CG_Identificacao"_s, 20), str(u"CG_Nome"_s, 60), str(u"CG_Email"_s, 70)});
        after.appendRow({u"11.222.333/0001-81"_s, u"ALFA LTDA"_s, u"a@b.c"_s});
        const TableDiff d = diffTables(before, after, u"CADASTRO_GERAL"_s);
        QCOMPARE(d.fieldNotes, (QStringList{u"campo CG_Nome: string(40) → string(60)"_s, u"campo CG_Email só no segundo arquivo"_s}));
        QCOMPARE(describe(d), u"~CG_Identificacao 11.222.333/0001-81 0>0 [CG_Nome: ALFA -> ALFA LTDA]"_s);
    }

    // With no exporter there is no key, so one changed value is one row removed and one row added.
    void withoutKeyWholeRows()
    {
        // A file no layout writes is compared by whole rows.
        PacketTable before({str(u"A"_s, 5), str(u"B"_s, 5)});
        before.appendRow({u"1"_s, u"x"_s});
        PacketTable after({str(u"A"_s, 5), str(u"B"_s, 5)});
        after.appendRow({u"1"_s, u"y"_s});
        const TableDiff d = diffTables(before, after, QString());
        QVERIFY(d.keyFields.isEmpty());
        QCOMPARE(d.count(RowChange::Kind::Removed), 1);
        QCOMPARE(d.count(RowChange::Kind::Added), 1);
    }

    // a and b are MENSAL deliveries; EMPENHO is equal in both despite the name's case, and LEI
    // exists only in b.
    void deliveries()
    {
        QTemporaryDir dir;
        const QString a = dir.filePath(u"a/MENSAL"_s), b = dir.filePath(u"b/MENSAL"_s), o = dir.filePath(u"c/ORCAMENTO"_s);
        for (const QString &f : {a, b, o})
            QDir().mkpath(f);
        const QStringList e1{u"02"_s, u"001"_s, u"000001/2024"_s, u"100.00"_s, u"MATERIAL"_s};
        writePacket(table(u"EMPENHO"_s, kEmpenho, {e1}), a + u"/EMPENHO.XML"_s);
        writePacket(table(u"EMPENHO"_s, kEmpenho, {e1}), b + u"/empenho.xml"_s); // names match without regard to case
        writePacket(table(u"LEI"_s, {u"LEI_Numero"_s}, {{u"00010/2024"_s}}), b + u"/LEI.XML"_s);
        const DeliveryDiff d = diffDeliveries(a, b);
        // Two file names are compared: the EMPENHO pair and LEI.
        QCOMPARE(d.files, 2);
        QCOMPARE(d.tables.size(), 1);
        QCOMPARE(d.tables.first().fileName, u"LEI.XML"_s);
        QCOMPARE(d.tables.first().count(RowChange::Kind::Added), 1);
        QVERIFY(d.reportLines().last().startsWith(u"Resumo: 1 arquivo com diferenças de 2; 1 registro incluído"_s));
        // A MENSAL delivery and an ORCAMENTO delivery cannot be compared, so Error is thrown.
        QVERIFY_THROWS_EXCEPTION(Error, diffDeliveries(a, o));
    }
};

QTEST_GUILESS_MAIN(TestPacketDiff)
#include "tst_packetdiff.moc"
