#pragma once

// An annex report is a declaration: what the list shows, the window and report
// names the layout store files it under, the queries with the month, the year,
// the reference date and the entity bound as values, the printed columns, and
// whether it has a hand-entry window. The list window, the annex window and
// the command line all read the same declarations (annexregistry.h).

#include "reports/reportdata.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <optional>

namespace xrbqj::annexes {

// SQL text with "?" where a value is bound, and the values in that order.
struct BoundSql
{
    QString text;
    QVariantList values;

    BoundSql &operator+=(const BoundSql &other)
    {
        text += other.text;
        values += other.values;
        return *this;
    }
    friend BoundSql operator+(BoundSql a, const BoundSql &b) { return a += b; }
};

// What a print asks for, resolved by the pipeline (pipeline.h).
struct AnnexParams
{
    int month = 1;              // 1..12
    int year = 0;               // the exercise year, CADCLI.MEXER
    std::optional<int> entity;  // none: consolidated
    QDate reference;            // the month's last day
    QString referenceText;      // "31/03/2012", or "31.03.2012" for the annexes that ask for dots

    QString mm() const { return QStringLiteral("%1").arg(month, 2, 10, QLatin1Char('0')); }
    QString monthName() const;  // "MARÇO"
    QString periodLabel() const { return QStringLiteral("Mês/Ano: ") + mm() + u'/' + QString::number(year); }
};

// "AND column = ? " with the entity, or nothing when consolidated.
BoundSql entityCondition(const AnnexParams &p, const QString &column);

// The month and the year of a date column: "AND EXTRACT(MONTH FROM column) = ?
// AND EXTRACT(YEAR FROM column) = ? ", the exercise year; without the year
// (anyYear) the month of every year.
BoundSql monthOf(const AnnexParams &p, const QString &column, bool anyYear = false);

// The balances of CONPLA_MES (aliased A) of one management unit, or the
// consolidated ones, which the accounting system keeps under unit 0.
BoundSql unitCondition(const AnnexParams &p);

// How the window offers the entity.
enum class EntityChoice
{
    Optional, // "Consolidado" or "Entidade"
    None,     // always consolidated (Anexo XVI)
    Required, // only "Entidade" (Anexo XXXIV)
};

// How the reference date is written where it is printed or sent.
enum class DateForm
{
    Slashes, // 31/03/2012
    Dots,    // 31.03.2012
};

// One printed column. Columns that share a group print one title over theirs.
struct AnnexColumn
{
    QString title;               // "\n" breaks the title's lines
    QString field;
    QString width = QStringLiteral("*"); // mm, or "*" to share what is left
    QString format;              // "#,##0.00", "dd/mm/yyyy"
    QString align = QStringLiteral("left");
    QString group;
    bool wrap = false;           // long texts break into lines
    bool sum = false;            // total at the end
};

// Amount column: two decimals, right-aligned.
AnnexColumn amount(const QString &title, const QString &field, const QString &group = {}, double width = 25);
// Text column; width in mm or "*"; long texts wrap unless told otherwise.
AnnexColumn column(const QString &title, const QString &field, const QString &width = QStringLiteral("*"), bool wrap = true);
// Date column, dd/mm/yyyy, centred.
AnnexColumn date(const QString &title, const QString &field, double width = 24);

struct AnnexDataset
{
    QString name; // "Dados" is the main one, the rows the detail band prints
    std::function<BoundSql(const AnnexParams &)> sql;
};

// The main dataset of an annex over a hand-entry table (XRBQJ_ANX_...): the
// rows of the month (MES, ANO) or, by date, of the month and year of DATA;
// with an entity only that entity's (ENTIDADE), without one every entity's.
// Each row also brings its entity's name, NOMEENTIDADE. columns selects from
// the table, aliased A; the rows come by entity, then by order.
AnnexDataset monthlyRows(const QString &table, const QString &columns = QStringLiteral("A.*"),
                         const QString &order = QStringLiteral("A.CODIGO"));
AnnexDataset datedRows(const QString &table, const QString &columns = QStringLiteral("A.*"),
                       const QString &order = QStringLiteral("A.CODIGO"));

// A band over each entity's rows, "Entidade: 1 - PREFEITURA ...", for the
// annexes whose consolidated print lists the rows of every entity: field is
// the entity's number, NOMEENTIDADE its name (template XML, landscape frame).
QString entityGroupBand(const QString &field);

// Values of the main dataset taken from another by a key column (the
// accumulated movement of each account of the trial balances).
struct AnnexLookup
{
    QString dataset;
    QString key;
    QStringList fields;
};

// A value computed for each row of the main dataset after it is read.
struct AnnexComputed
{
    QString field;
    std::function<QVariant(const ReportDataSource &, int row)> value;
};

struct AnnexSpec
{
    QString number;     // "II", or "TERMO" for the cash-balance term
    QString title;      // printed under the entity; defaults to the list caption's
    QString frame = QStringLiteral("anexo-paisagem"); // built-in template the report extends
    EntityChoice entityChoice = EntityChoice::Optional;
    DateForm dateForm = DateForm::Slashes;
    QList<AnnexDataset> datasets;
    QList<AnnexLookup> lookups;
    QList<AnnexComputed> computed;
    QList<AnnexColumn> columns;
    double headerHeight = 8;   // of the column titles
    double groupHeight = 5;    // of the column groups' titles
    QString extraTemplate;     // the report's own bands and parameters, template XML
    QString handEntryWindow;   // the "Digitação" window (TFrmDigVII), empty: no button
    // Names; derived from the number when empty.
    QString windowName;        // TFrmAnexoII
    QString formName;          // FrmAnexoII, the layout store's form
    QString reportName;        // RelAnexoII, the layout store's component

    bool isTerm() const { return number == u"TERMO"; }
};

} // namespace xrbqj::annexes
