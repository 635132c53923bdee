// The court's catalogue defines each field once: a field that two layouts
// declare must have the same type and width in both, or the court's importer
// reads one of the files against the wrong definition. The few fields the
// court itself defines otherwise in one file are listed, each with the file
// and the definition it has there.

#include "generator/layoutregistry.h"

#include <QMap>
#include <QSet>
#include <QTest>

using namespace xrbqj;
using namespace xrbqj::generator;

namespace {

QString definition(const PacketField &f)
{
    switch (f.type) {
    case FieldType::String: return QStringLiteral("string(%1)").arg(f.width);
    case FieldType::Integer: return QStringLiteral("integer");
    case FieldType::Float: return QStringLiteral("float");
    case FieldType::Other: return f.rawType;
    }
    return {};
}

// Fields one layout of the court's catalogue declares otherwise than every
// other layout that carries them: (layout exporter, field) -> its definition there.
struct Exception
{
    QString exporter;
    QString field;
    QString definition;
};

const QList<Exception> &statedExceptions()
{
    // The real-estate depreciation items carry the committee's act number in
    // three characters, where the act itself (DEPRECIACAO_BENS_IMOVEIS) has 16.
    static const QList<Exception> list{
        {QStringLiteral("ITEM_DEPRECIACAO_BENS_IMOVEIS"), QStringLiteral("DPIMOV_NumPortaria"), QStringLiteral("string(3)")},
    };
    return list;
}

} // namespace

class TstFieldCatalogue : public QObject
{
    Q_OBJECT

private slots:
    void oneDefinitionPerField();
    void exceptionsAreStillTrue();
};

void TstFieldCatalogue::oneDefinitionPerField()
{
    QSet<QPair<QString, QString>> excepted;
    for (const Exception &e : statedExceptions())
        excepted.insert({e.exporter, e.field});

    // field -> definition -> layouts declaring it so
    QMap<QString, QMap<QString, QStringList>> seen;
    const QStringList layouts = registeredLayouts();
    QVERIFY(layouts.size() > 100);
    for (const QString &exporter : layouts) {
        const auto spec = findLayout(exporter);
        QVERIFY(spec);
        for (const PacketField &f : spec->packetFields()) {
            if (excepted.contains({exporter, f.name}))
                continue;
            seen[f.name][definition(f)] << exporter;
        }
    }

    QStringList conflicts;
    for (auto field = seen.cbegin(); field != seen.cend(); ++field) {
        if (field->size() < 2)
            continue;
        QStringList parts;
        for (auto def = field->cbegin(); def != field->cend(); ++def)
            parts << def.key() + QStringLiteral(" in ") + def->join(QStringLiteral(", "));
        conflicts << field.key() + QStringLiteral(": ") + parts.join(QStringLiteral("; "));
    }
    for (const QString &c : std::as_const(conflicts))
        qWarning("%s", qPrintable(c));
    QVERIFY2(conflicts.isEmpty(), "a field with two definitions (listed above)");
}

// An exception that no longer differs would hide a later change of the field.
void TstFieldCatalogue::exceptionsAreStillTrue()
{
    for (const Exception &e : statedExceptions()) {
        const auto spec = findLayout(e.exporter);
        QVERIFY2(spec, qPrintable(e.exporter));
        bool found = false;
        for (const PacketField &f : spec->packetFields()) {
            if (f.name != e.field)
                continue;
            found = true;
            QCOMPARE(definition(f), e.definition);
        }
        QVERIFY2(found, qPrintable(e.exporter + QLatin1Char('.') + e.field));
    }
}

QTEST_GUILESS_MAIN(TstFieldCatalogue)
#include "tst_fieldcatalogue.moc"
