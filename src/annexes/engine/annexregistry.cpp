/*
 * Keeps the declared annexes in a map keyed by their number as the annex list spells it, and turns
 * a declaration into report template XML. registerAnnex checks the number against the list, fills
 * empty names and the title from the list's item, and stores the spec as a shared const object.
 * findAnnex and registeredAnnexes also go through the list, so lookups accept any case and results
 * follow the list's order. annexTemplateText writes the root, parameters and table with
 * QXmlStreamWriter, then splices the spec's own XML in before the closing root tag.
 */
#include "annexes/engine/annexregistry.h"

#include "annexes/engine/annexlist.h"
#include "core/errors.h"
#include "reports/reporttemplateio.h"

#include <QMap>
#include <QXmlStreamWriter>

namespace xrbqj::annexes {

namespace {

// Function-local so that registrars in other files may run first.
QMap<QString, std::shared_ptr<const AnnexSpec>> &registry()
{
    static QMap<QString, std::shared_ptr<const AnnexSpec>> map;
    return map;
}

QString num(double v)
{
    // Up to ten significant digits with no trailing zeros: 8 gives "8", 5.5 gives "5.5".
    return QString::number(v, 'g', 10);
}

} // namespace

void registerAnnex(AnnexSpec spec)
{
    const AnnexListItem *item = annexListItem(spec.number);
    if (!item)
        throw Error(QStringLiteral("Anexo %1 não consta da lista de anexos").arg(spec.number));
    // The number takes the list's spelling, so a spec declared as "ii" is stored under "II".
    spec.number = item->number;
    if (spec.windowName.isEmpty())
        spec.windowName = item->window;
    if (spec.formName.isEmpty())
        spec.formName = spec.windowName.mid(1); // TFrmAnexoII -> FrmAnexoII
    if (spec.reportName.isEmpty())
        spec.reportName = spec.isTerm() ? QStringLiteral("relatorio") : QStringLiteral("RelAnexo") + spec.number;
    if (spec.title.isEmpty()) {
        const qsizetype dash = item->caption.indexOf(QStringLiteral(" - "));
        // The title is the caption after " - ", uppercased: "Anexo II - Balancete ..." gives
        // "BALANCETE ...". The term's caption has no such part and is used whole.
        spec.title = (spec.isTerm() || dash < 0 ? item->caption : item->caption.mid(dash + 3)).toUpper();
    }
    // The key is copied before spec is moved into the shared object.
    const QString key = spec.number;
    registry().insert(key, std::make_shared<const AnnexSpec>(std::move(spec)));
}

std::shared_ptr<const AnnexSpec> findAnnex(const QString &number)
{
    const AnnexListItem *item = annexListItem(number);
    // A number outside the list gives nullptr; a listed but undeclared one gives the map's
    // default, an empty pointer.
    return item ? registry().value(item->number) : nullptr;
}

QList<std::shared_ptr<const AnnexSpec>> registeredAnnexes()
{
    QList<std::shared_ptr<const AnnexSpec>> out;
    for (const AnnexListItem &item : annexList())
        if (auto spec = registry().value(item.number))
            out << spec;
    return out;
}

QByteArray annexTemplateText(const AnnexSpec &spec)
{
    QByteArray out;
    QXmlStreamWriter w(&out);
    w.setAutoFormatting(true);
    w.writeStartDocument();
    w.writeStartElement(QStringLiteral("xrbqj-report"));
    w.writeAttribute(QStringLiteral("version"), QStringLiteral("1"));
    w.writeAttribute(QStringLiteral("name"), spec.reportName);
    w.writeAttribute(QStringLiteral("extends"), spec.frame);
    const auto param = [&](const QString &name, const QString &value) {
        w.writeStartElement(QStringLiteral("param"));
        w.writeAttribute(QStringLiteral("name"), name);
        w.writeCharacters(value);
        w.writeEndElement();
    };
    // The term prints an empty NUMERO.
    param(QStringLiteral("NUMERO"), spec.isTerm() ? QString() : spec.number);
    param(QStringLiteral("TITULO"), spec.title);
    if (!spec.columns.isEmpty()) {
        w.writeStartElement(QStringLiteral("table"));
        w.writeAttribute(QStringLiteral("headerHeight"), num(spec.headerHeight));
        w.writeAttribute(QStringLiteral("groupHeight"), num(spec.groupHeight));
        QString openGroup;
        bool inGroup = false;
        for (const AnnexColumn &c : spec.columns) {
            // Consecutive columns that share a group go into one group element, which closes as
            // soon as the group changes. Groups "", A, A, B, "" give a column, group A with two
            // columns, group B with one, then a column; a group that comes back later opens a new
            // element.
            if (inGroup && c.group != openGroup) {
                w.writeEndElement();
                inGroup = false;
            }
            if (!inGroup && !c.group.isEmpty()) {
                w.writeStartElement(QStringLiteral("group"));
                w.writeAttribute(QStringLiteral("title"), c.group);
                openGroup = c.group;
                inGroup = true;
            }
            w.writeStartElement(QStringLiteral("column"));
            w.writeAttribute(QStringLiteral("title"), c.title);
            w.writeAttribute(QStringLiteral("field"), c.field);
            w.writeAttribute(QStringLiteral("width"), c.width);
            if (!c.format.isEmpty())
                w.writeAttribute(QStringLiteral("format"), c.format);
            // Alignment is always written; format, wrap and sum only when they are set.
            w.writeAttribute(QStringLiteral("align"), c.align);
            if (c.wrap)
                w.writeAttribute(QStringLiteral("wrap"), QStringLiteral("true"));
            if (c.sum)
                w.writeAttribute(QStringLiteral("sum"), QStringLiteral("true"));
            w.writeEndElement();
        }
        if (inGroup)
            w.writeEndElement();
        w.writeEndElement();
    }
    w.writeEndElement();
    w.writeEndDocument();
    if (!spec.extraTemplate.isEmpty()) {
        // the report's own bands go inside the root element, after the table
        const qsizetype end = out.lastIndexOf("</xrbqj-report>");
        // The writer has closed the root, so its closing tag is present, and the extra XML is
        // inserted just before it.
        out.insert(end, spec.extraTemplate.toUtf8() + '\n');
    }
    return out;
}

ReportTemplate annexTemplate(const AnnexSpec &spec)
{
    return readTemplate(annexTemplateText(spec));
}

QString annexFileName(const AnnexSpec &spec)
{
    // The term has a fixed file name; the others are "Anexo_" plus the list's number.
    if (spec.isTerm())
        return QStringLiteral("Termo_de_Verificacao_de_Saldo.pdf");
    return QStringLiteral("Anexo_") + spec.number + QStringLiteral(".pdf");
}

} // namespace xrbqj::annexes
