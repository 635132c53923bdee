/*
 * Gives the report model its behaviour: the paper size, the sorting of bands into printing order,
 * and lookups by kind and group. normalize() stable-sorts the bands by a fixed rank per kind and
 * orders group footers innermost first, using groupFields(). ensureBand() calls it after each
 * append, so added bands are sorted into place. Lookups compare group names case-insensitively.
 */
#include "reports/reportmodel.h"

#include <algorithm>

namespace xrbqj {

QSizeF PageSetup::paperSize() const
{
    // The paper is always A4; landscape swaps the sides to 297 by 210.
    const QSizeF a4(210.0, 297.0);
    return orientation == PageOrientation::Portrait ? a4 : a4.transposed();
}

namespace {

int kindRank(BandKind kind)
{
    // One rank per kind, in printing order; 8 is reached only by a value outside the enum.
    switch (kind) {
    case BandKind::PageHeader: return 0;
    case BandKind::Title: return 1;
    case BandKind::ColumnHeader: return 2;
    case BandKind::GroupHeader: return 3;
    case BandKind::Detail: return 4;
    case BandKind::GroupFooter: return 5;
    case BandKind::Summary: return 6;
    case BandKind::PageFooter: return 7;
    }
    return 8;
}

} // namespace

void ReportTemplate::normalize()
{
    // Group footers follow the headers' nesting in reverse; a footer whose
    // header is missing keeps its place after the known ones.
    const QStringList groups = groupFields();
    auto footerRank = [&](const ReportBand &b) {
        const int i = groups.indexOf(b.group);
        // Footers are ranked by reversed nesting depth: with groups [A, B], B's footer gets 1 and
        // A's gets 2, so the inner footer prints first.
        return i < 0 ? 1000 : int(groups.size()) - i;
    };
    // Ties return false, so stable_sort keeps group headers and every other same-kind pair in
    // their current relative order.
    std::stable_sort(bands.begin(), bands.end(), [&](const ReportBand &a, const ReportBand &b) {
        if (kindRank(a.kind) != kindRank(b.kind))
            return kindRank(a.kind) < kindRank(b.kind);
        if (a.kind == BandKind::GroupFooter)
            return footerRank(a) < footerRank(b);
        return false;
    });
}

int ReportTemplate::bandIndex(BandKind kind, const QString &group) const
{
    for (int i = 0; i < bands.size(); ++i) {
        const ReportBand &b = bands.at(i);
        if (b.kind != kind)
            continue;
        const bool grouped = kind == BandKind::GroupHeader || kind == BandKind::GroupFooter;
        // Only group bands compare the group, case-insensitively; for other kinds the group
        // argument is ignored and the first band of that kind is returned.
        if (!grouped || b.group.compare(group, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

ReportBand *ReportTemplate::band(BandKind kind, const QString &group)
{
    const int i = bandIndex(kind, group);
    return i < 0 ? nullptr : &bands[i];
}

const ReportBand *ReportTemplate::band(BandKind kind, const QString &group) const
{
    const int i = bandIndex(kind, group);
    return i < 0 ? nullptr : &bands.at(i);
}

ReportBand &ReportTemplate::ensureBand(BandKind kind, const QString &group)
{
    if (ReportBand *b = band(kind, group))
        return *b;
    ReportBand b;
    b.kind = kind;
    b.group = group;
    // Appending and sorting can move bands, so the new band is looked up again instead of being
    // referenced from the local copy. Pointers taken into bands earlier may not survive this.
    bands.append(b);
    normalize();
    return *band(kind, group);
}

QStringList ReportTemplate::groupFields() const
{
    QStringList out;
    // Headers set the order first; the first spelling of a name is kept and later case variants
    // are skipped.
    for (const ReportBand &b : bands)
        if (b.kind == BandKind::GroupHeader && !out.contains(b.group, Qt::CaseInsensitive))
            out << b.group;
    // A group declared by its footer alone still breaks.
    for (const ReportBand &b : bands)
        if (b.kind == BandKind::GroupFooter && !out.contains(b.group, Qt::CaseInsensitive))
            out << b.group;
    return out;
}

QString bandKindName(BandKind kind)
{
    // A fixed camel-case name per kind; a value outside the enum yields an empty string.
    switch (kind) {
    case BandKind::PageHeader: return QStringLiteral("pageHeader");
    case BandKind::Title: return QStringLiteral("title");
    case BandKind::ColumnHeader: return QStringLiteral("columnHeader");
    case BandKind::GroupHeader: return QStringLiteral("groupHeader");
    case BandKind::Detail: return QStringLiteral("detail");
    case BandKind::GroupFooter: return QStringLiteral("groupFooter");
    case BandKind::Summary: return QStringLiteral("summary");
    case BandKind::PageFooter: return QStringLiteral("pageFooter");
    }
    return QString();
}

QString bandTitle(const ReportBand &band)
{
    // Group bands append their group field to the caption, as in "Rodapé do Grupo: %1".
    switch (band.kind) {
    case BandKind::PageHeader: return QStringLiteral("Cabeçalho de Página");
    case BandKind::Title: return QStringLiteral("Título");
    case BandKind::ColumnHeader: return QStringLiteral("Cabeçalho de Colunas");
    case BandKind::GroupHeader: return QStringLiteral("Cabeçalho do Grupo: %1").arg(band.group);
    case BandKind::Detail: return QStringLiteral("Detalhe");
    case BandKind::GroupFooter: return QStringLiteral("Rodapé do Grupo: %1").arg(band.group);
    case BandKind::Summary: return QStringLiteral("Sumário");
    case BandKind::PageFooter: return QStringLiteral("Rodapé de Página");
    }
    return QString();
}

} // namespace xrbqj
