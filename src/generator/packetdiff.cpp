/*
 * Compares two packet tables of one layout and reports what changed, then applies that to single
 * files and to whole delivery folders. diffTables pairs the fields of the two tables by name and
 * uses the layout's key when both tables have all of its fields. It groups rows by key text and
 * sets aside rows that are identical in every common field. The rest are paired in file order as
 * changes; leftover rows of the first table become removals and unpaired rows of the second become
 * additions. diffFiles and diffDeliveries read the files, check that they belong together and feed
 * diffTables, and the summary and report functions turn TableDiff and DeliveryDiff into text
 * lines.
 */
#include "generator/packetdiff.h"

#include "core/datapacket.h"
#include "core/errors.h"
#include "generator/deliveries.h"
#include "generator/layout.h"
#include "generator/layoutkeys.h"
#include "generator/layoutregistry.h"
#include "generator/validation.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QSet>

#include <algorithm>

namespace xrbqj::generator {

using namespace Qt::Literals::StringLiterals;

namespace {

// Builds a counted noun: plural(1, "arquivo", "arquivos") gives "1 arquivo", plural(3, ...) gives
// "3 arquivos", and zero takes the plural form ("0 arquivos").
QString plural(int n, const QString &one, const QString &many)
{
    return n == 1 ? u"1 "_s + one : u"%1 %2"_s.arg(n).arg(many);
}

// The fields both files have, with their columns in each and whether the
// layout writes them as amounts.
struct Common
{
    QString name;
    // Column of the field in the first table.
    int before;
    // Column of the same field, found by name, in the second table.
    int after;
    // True when the layout gives the field kind "V"; such fields compare by rounded value in
    // sameValue.
    bool amount;
};

// Two nulls are equal and a null never equals a value. Equal texts match at once. For amount
// fields, texts that both parse as numbers also match when they agree to the cent: "10.5" and
// "10.50" both round to 1050. Any other difference, including amounts that do not parse, counts as
// a change.
bool sameValue(const Common &c, const PacketTable &a, int ra, const PacketTable &b, int rb)
{
    const bool nullA = a.isNull(ra, c.before), nullB = b.isNull(rb, c.after);
    if (nullA || nullB)
        return nullA == nullB;
    const QString ta = a.text(ra, c.before), tb = b.text(rb, c.after);
    if (ta == tb)
        return true;
    if (c.amount) {
        bool okA = false, okB = false;
        const double va = ta.toDouble(&okA), vb = tb.toDouble(&okB);
        return okA && okB && qRound64(va * 100.0) == qRound64(vb * 100.0);
    }
    return false;
}

// Text for reports that tells a null apart from an empty string, which would otherwise both print
// as nothing.
QString shown(const PacketTable &t, int row, int column)
{
    if (t.isNull(row, column))
        return u"(sem valor)"_s;
    const QString v = t.text(row, column);
    return v.isEmpty() ? u"(vazio)"_s : v;
}

} // namespace

// Scans all rows once per call; the summaries call it once for each kind.
int TableDiff::count(RowChange::Kind kind) const
{
    return int(std::count_if(rows.cbegin(), rows.cend(), [kind](const RowChange &r) { return r.kind == kind; }));
}

// Lists only the non-zero counts, in the order added, removed, changed, then field notes; 1 added
// and 2 changed rows with no notes give "1 incluído, 2 alterados".
QString TableDiff::summary() const
{
    QStringList parts;
    if (const int n = count(RowChange::Kind::Added))
        parts << plural(n, u"incluído"_s, u"incluídos"_s);
    if (const int n = count(RowChange::Kind::Removed))
        parts << plural(n, u"excluído"_s, u"excluídos"_s);
    if (const int n = count(RowChange::Kind::Changed))
        parts << plural(n, u"alterado"_s, u"alterados"_s);
    if (!fieldNotes.isEmpty())
        parts << plural(int(fieldNotes.size()), u"campo diferente"_s, u"campos diferentes"_s);
    return parts.isEmpty() ? u"sem diferenças"_s : parts.join(u", "_s);
}

TableDiff diffTables(const PacketTable &before, const PacketTable &after, const QString &exporter)
{
    TableDiff d;
    d.exporter = exporter;
    d.rowsBefore = before.rowCount();
    d.rowsAfter = after.rowCount();
    // Without an exporter there is no layout to consult, so no field is treated as an amount.
    const auto spec = exporter.isEmpty() ? nullptr : findLayout(exporter);

    QList<Common> common;
    // Walks the first table's fields in order, so common keeps that order and each row change
    // lists its fields in it.
    for (int i = 0; i < before.fields().size(); ++i) {
        const PacketField &f = before.fields().at(i);
        const int j = after.fieldIndex(f.name);
        // A field found only in the first table is noted and left out of every row comparison.
        if (j < 0) {
            d.fieldNotes << u"campo %1 só no primeiro arquivo"_s.arg(f.name);
            continue;
        }
        const PacketField &g = after.fields().at(j);
        // A changed type is noted, but the field is still compared.
        if (fieldTypeText(f) != fieldTypeText(g))
            d.fieldNotes << u"campo %1: %2 → %3"_s.arg(f.name, fieldTypeText(f), fieldTypeText(g));
        bool amount = false;
        // The last layout field whose name matches, without regard to case, decides whether the
        // field is an amount.
        if (spec)
            for (const LayoutField &lf : spec->fields)
                if (lf.field.name.compare(f.name, Qt::CaseInsensitive) == 0)
                    amount = lf.kind == u"V"_s;
        common << Common{f.name, i, j, amount};
    }
    // Fields found only in the second table are noted; they also take no part in comparing rows.
    for (const PacketField &g : after.fields())
        if (before.fieldIndex(g.name) < 0)
            d.fieldNotes << u"campo %1 só no segundo arquivo"_s.arg(g.name);

    // The key, when both files have its fields; else whole rows.
    QList<const Common *> key;
    // key holds pointers into common, which is no longer changed after this point, so the pointers
    // stay valid. A single key field that is not common drops the whole key.
    for (const QString &k : layoutKey(exporter)) {
        const auto it = std::find_if(common.cbegin(), common.cend(), [&k](const Common &c) { return c.name.compare(k, Qt::CaseInsensitive) == 0; });
        if (it == common.cend()) {
            key.clear();
            break;
        }
        key << &*it;
    }
    if (!key.isEmpty())
        for (const Common *c : key)
            d.keyFields << c->name;

    // Builds the grouping text of a row from its key fields, or from all common fields when there
    // is no key, joined by a control character so that several fields make one hash key. It uses
    // raw text, not the shown form.
    auto keyText = [&](const PacketTable &t, int row, bool first) {
        QStringList parts;
        if (key.isEmpty()) {
            for (const Common &c : common)
                parts << t.text(row, first ? c.before : c.after);
            return parts.join(QChar(0x1f));
        }
        for (const Common *c : key)
            parts << t.text(row, first ? c->before : c->after);
        return parts.join(QChar(0x1f));
    };
    // The readable form of the same fields: each is written as name, space and shown value, joined
    // by comma and space.
    auto keyShown = [&](const PacketTable &t, int row, bool first) {
        QStringList parts;
        if (key.isEmpty()) {
            for (const Common &c : common)
                parts << c.name + u' ' + shown(t, row, first ? c.before : c.after);
        } else {
            for (const Common *c : key)
                parts << c->name + u' ' + shown(t, row, first ? c->before : c->after);
        }
        return parts.join(u", "_s);
    };
    // True when every common field agrees by sameValue, so amounts that differ only in how they
    // are written count as identical.
    auto identical = [&](int ra, int rb) {
        return std::all_of(common.cbegin(), common.cend(), [&](const Common &c) { return sameValue(c, before, ra, after, rb); });
    };

    // Rows of the second table grouped by key text; each list is in row order.
    QHash<QString, QList<int>> inAfter;
    for (int r = 0; r < after.rowCount(); ++r)
        inAfter[keyText(after, r, false)] << r;
    QHash<QString, QList<int>> inBefore;
    // order keeps the first table's key texts in order of first appearance, so changes come out in
    // the first file's order rather than in hash order.
    QStringList order;
    for (int r = 0; r < before.rowCount(); ++r) {
        const QString k = keyText(before, r, true);
        if (!inBefore.contains(k))
            order << k;
        inBefore[k] << r;
    }
    QSet<int> pairedAfter;
    // Second-table rows whose key text never occurs in the first table are not visited here; they
    // become additions below.
    for (const QString &k : std::as_const(order)) {
        QList<int> a = inBefore.value(k);
        QList<int> b = inAfter.value(k);
        // The identical rows first, then the rest in file order.
        for (int i = 0; i < a.size();) {
            // Each first-table row takes the first identical row of its group, and both rows leave
            // their lists. i does not advance after a match because removeAt moves the next row
            // into position i.
            const auto same = std::find_if(b.begin(), b.end(), [&](int rb) { return identical(a.at(i), rb); });
            if (same != b.end()) {
                pairedAfter.insert(*same);
                b.erase(same);
                a.removeAt(i);
            } else {
                ++i;
            }
        }
        // What is left pairs by position: with [3, 7] and [4, 9] left, row 3 pairs with 4 and row
        // 7 with 9. A first-table row beyond the second list's length is a removal.
        for (int i = 0; i < a.size(); ++i) {
            RowChange c;
            c.key = keyShown(before, a.at(i), true);
            c.before = a.at(i);
            // Without a key, leftovers are never paired: each becomes a removal here, and its
            // second-table counterpart becomes an addition below.
            if (i < b.size() && !key.isEmpty()) {
                c.kind = RowChange::Kind::Changed;
                c.after = b.at(i);
                pairedAfter.insert(b.at(i));
                // Only the common fields that differ are listed, with shown values, so a null and
                // an empty text read differently.
                for (const Common &f : common)
                    if (!sameValue(f, before, c.before, after, c.after))
                        c.changes << FieldChange{f.name, shown(before, c.before, f.before), shown(after, c.after, f.after)};
            } else {
                c.kind = RowChange::Kind::Removed;
            }
            d.rows << c;
        }
    }
    // Every second-table row not paired above, whether its key was new or its group had more rows,
    // is an addition. Additions are listed in row order after all entries for the first table.
    for (int r = 0; r < after.rowCount(); ++r) {
        if (pairedAfter.contains(r))
            continue;
        RowChange c;
        c.kind = RowChange::Kind::Added;
        c.key = keyShown(after, r, false);
        c.after = r;
        d.rows << c;
    }
    return d;
}

namespace {

PacketTable readOrThrow(const QString &path)
{
    return readPacket(path);
}

// Maps each .xml file's upper-cased name to its real name, so the two folders pair their files
// regardless of case. Subfolders are not listed, and when two names differ only in case, one
// replaces the other.
QHash<QString, QString> xmlFiles(const QString &folder)
{
    QHash<QString, QString> out;
    for (const QFileInfo &fi : QDir(folder).entryInfoList(QDir::Files))
        if (fi.suffix().compare(u"xml"_s, Qt::CaseInsensitive) == 0)
            out.insert(fi.fileName().toUpper(), fi.fileName());
    return out;
}

} // namespace

TableDiff diffFiles(const QString &before, const QString &after)
{
    const QString a = QFileInfo(before).fileName(), b = QFileInfo(after).fileName();
    const QString exporterA = exporterOfFile(a), exporterB = exporterOfFile(b);
    // Files of different exporters are never compared. Two files that no layout writes are
    // compared only when their names match apart from case, for example "a.xml" with "A.XML".
    if (exporterA != exporterB || (exporterA.isEmpty() && a.compare(b, Qt::CaseInsensitive) != 0))
        throw Error(u"Os arquivos %1 e %2 não são do mesmo layout."_s.arg(a, b));
    TableDiff d = diffTables(readOrThrow(before), readOrThrow(after), exporterA);
    // The result carries the second file's name.
    d.fileName = b;
    return d;
}

DeliveryDiff diffDeliveries(const QString &before, const QString &after)
{
    DeliveryDiff out;
    Kind kindBefore, kindAfter;
    // Both paths must be existing folders before their names are checked as delivery kinds.
    for (const QString &f : {before, after})
        if (!QFileInfo(f).isDir())
            throw Error(u"A pasta %1 não existe."_s.arg(QDir::toNativeSeparators(f)));
    if (!kindOfFolder(before, kindBefore))
        throw Error(u"A pasta %1 não é a pasta de uma entrega."_s.arg(QDir::toNativeSeparators(before)));
    if (!kindOfFolder(after, kindAfter))
        throw Error(u"A pasta %1 não é a pasta de uma entrega."_s.arg(QDir::toNativeSeparators(after)));
    if (kindBefore != kindAfter)
        throw Error(u"As entregas são de tipos diferentes (%1 e %2)."_s.arg(delivery(kindBefore).label, delivery(kindAfter).label));
    out.kind = kindBefore;
    // Kept as cleaned absolute paths for the report header.
    out.before = QDir::cleanPath(QFileInfo(before).absoluteFilePath());
    out.after = QDir::cleanPath(QFileInfo(after).absoluteFilePath());

    const QHash<QString, QString> a = xmlFiles(before), b = xmlFiles(after);
    // The union of upper-cased names from both folders, sorted so that the tables come out by
    // name.
    QStringList names = a.keys();
    for (const QString &n : b.keys())
        if (!a.contains(n))
            names << n;
    names.sort();
    out.files = int(names.size());
    for (const QString &n : std::as_const(names)) {
        const QString exporter = exporterOfFile(n);
        TableDiff d;
        if (a.contains(n) && b.contains(n)) {
            d = diffTables(readOrThrow(QDir(before).filePath(a.value(n))), readOrThrow(QDir(after).filePath(b.value(n))), exporter);
        } else {
            // A file on one side only: all its rows came or went.
            const bool added = !a.contains(n);
            const PacketTable t = readOrThrow(added ? QDir(after).filePath(b.value(n)) : QDir(before).filePath(a.value(n)));
            // An empty table with the same fields stands for the missing side, so diffTables
            // records no field notes and lists every row as added or removed.
            const PacketTable empty(t.fields());
            d = added ? diffTables(empty, t, exporter) : diffTables(t, empty, exporter);
            // The note also keeps a one-sided file with no rows from passing as same().
            d.fieldNotes << (added ? u"arquivo só na segunda entrega"_s : u"arquivo só na primeira entrega"_s);
        }
        // The second folder's real name is used, or the first folder's when the file exists only
        // there.
        d.fileName = b.value(n, a.value(n));
        // Only differing files are kept, while files still counts every name in either folder.
        if (!d.same())
            out.tables << d;
    }
    return out;
}

// Adds up the row counts of all differing files. With no differing file it reports equality and
// the number of files. Example: 12 files, 2 of them differing, with 3 added rows give "Resumo: 2
// arquivos com diferenças de 12; 3 registros incluídos, 0 excluídos, 0 alterados."
QString DeliveryDiff::summary() const
{
    int added = 0, removed = 0, changed = 0;
    for (const TableDiff &t : tables) {
        added += t.count(RowChange::Kind::Added);
        removed += t.count(RowChange::Kind::Removed);
        changed += t.count(RowChange::Kind::Changed);
    }
    if (tables.isEmpty())
        return u"Resumo: as entregas são iguais (%1)."_s.arg(plural(files, u"arquivo"_s, u"arquivos"_s));
    return u"Resumo: %1 com diferenças de %2; %3, %4, %5."_s.arg(plural(int(tables.size()), u"arquivo"_s, u"arquivos"_s),
                                                                 QString::number(files),
                                                                 plural(added, u"registro incluído"_s, u"registros incluídos"_s),
                                                                 plural(removed, u"excluído"_s, u"excluídos"_s),
                                                                 plural(changed, u"alterado"_s, u"alterados"_s));
}

QStringList tableDiffLines(const TableDiff &d, int maxRows)
{
    QStringList lines;
    lines << u"%1: %2"_s.arg(d.fileName, d.summary());
    for (const QString &n : d.fieldNotes)
        lines << u"      "_s + n;
    int shownRows = 0;
    for (const RowChange &r : d.rows) {
        // The counter is tested before it is raised, so exactly maxRows rows are written before
        // the loop stops.
        if (shownRows++ >= maxRows)
            break;
        switch (r.kind) {
        case RowChange::Kind::Added:
            // Row numbers are shown 1-based.
            lines << u"  incluído  %1 (registro %2)"_s.arg(r.key).arg(r.after + 1);
            break;
        case RowChange::Kind::Removed:
            lines << u"  excluído  %1 (registro %2)"_s.arg(r.key).arg(r.before + 1);
            break;
        case RowChange::Kind::Changed:
            lines << u"  alterado  %1 (registro %2 → %3)"_s.arg(r.key).arg(r.before + 1).arg(r.after + 1);
            for (const FieldChange &c : r.changes)
                lines << u"      %1: %2 → %3"_s.arg(c.field, c.before, c.after);
            break;
        }
    }
    // The rows left out are counted: 25 rows with maxRows 20 add "... e mais 5".
    if (d.rows.size() > maxRows)
        lines << u"  ... e mais %1"_s.arg(d.rows.size() - maxRows);
    return lines;
}

// A heading with the kind and both folders, then the lines of each differing file, then the
// totals.
QStringList DeliveryDiff::reportLines(int maxRows) const
{
    QStringList lines;
    lines << u"Comparação da entrega %1: %2 → %3"_s.arg(delivery(kind).label, QDir::toNativeSeparators(before),
                                                     QDir::toNativeSeparators(after));
    for (const TableDiff &t : tables)
        lines << tableDiffLines(t, maxRows);
    lines << summary();
    return lines;
}

} // namespace xrbqj::generator
