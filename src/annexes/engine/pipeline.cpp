/*
 * Turns an annex spec and the window's request into a report ready to render. checkAnnexRequest
 * validates the choices first. prepareAnnex then loads the stored layout, derives the period from
 * the database's exercise year, runs every dataset into memory tables, and merges lookups and then
 * computed fields into the "Dados" table. It also adds the header, signature and client sources
 * and the period parameters. Because lookups run before computed fields, a computed field can read
 * looked-up values.
 */
#include "annexes/engine/pipeline.h"

#include "annexes/engine/annexregistry.h"
#include "core/database.h"
#include "core/formatter.h"
#include "core/reportheader.h"

#include <QHash>
#include <QSqlQuery>

namespace xrbqj::annexes {

namespace {

int exerciseYear(Database &db)
{
    const QString text = db.scalar(QStringLiteral("SELECT MEXER FROM CADCLI")).toString().trimmed();
    bool ok = false;
    // For example, " 2012 " becomes 2012. Text that is not a number, or a year below 1900, stops
    // the print.
    const int year = text.toInt(&ok);
    if (!ok || year < 1900)
        throw Error(QStringLiteral("O exercício (CADCLI.MEXER) não foi encontrado na base de dados."));
    return year;
}

std::shared_ptr<MemoryTable> run(Database &db, const BoundSql &sql)
{
    QSqlQuery q = db.query(sql.text, sql.values);
    return MemoryTable::fromQuery(q);
}

QString keyText(const QVariant &v)
{
    // Null and empty keys both become an empty string, so they match each other.
    return v.isNull() ? QString() : v.toString().trimmed();
}

void applyLookup(MemoryTable &main, const ReportDataSource &from, const AnnexLookup &lookup)
{
    QHash<QString, int> rows;
    const int key = from.fieldIndex(lookup.key);
    for (int r = 0; r < from.rowCount(); ++r)
        rows.insert(keyText(from.value(r, key)), r);
    for (const QString &f : lookup.fields)
        main.addField(f);
    for (int r = 0; r < main.rowCount(); ++r) {
        // The key column must exist in main under the same name as in the source table. Rows with
        // no match get null in every looked-up field.
        const auto found = rows.constFind(keyText(main.value(r, lookup.key)));
        for (const QString &f : lookup.fields)
            main.setValue(r, f, found == rows.cend() ? QVariant() : from.value(*found, f));
    }
}

} // namespace

QString referenceDateText(int month, int year, DateForm form)
{
    // Month 2 gives "02". With Dots and year 2012 the result is "29.02.2012", with the day taken
    // from UltimoDiaMes.
    const QString mm = QStringLiteral("%1").arg(month, 2, 10, QLatin1Char('0'));
    const QString sep = form == DateForm::Dots ? QStringLiteral(".") : QStringLiteral("/");
    return UltimoDiaMes(mm, QString::number(year)) + sep + mm + sep + QString::number(year);
}

Report annexReport(const AnnexSpec &spec)
{
    return Report(spec.reportName, annexTemplate(spec));
}

std::optional<int> checkAnnexRequest(const AnnexSpec &spec, const AnnexRequest &request)
{
    if (request.month < 1 || request.month > 12)
        throw AnnexInputError(QStringLiteral("Mês de Referência inválido: %1").arg(request.month),
                              AnnexInputError::Control::Month);
    std::optional<int> entity;
    // With EntityChoice::None, any typed text is ignored and the report is consolidated. Otherwise
    // typed text is used even when "Consolidado" is chosen. Only "Entidade" or a Required choice
    // make the text mandatory. "0" is accepted; "-1" and "abc" are rejected.
    if (spec.entityChoice != EntityChoice::None) {
        const QString typed = request.entity.trimmed();
        const bool wanted = request.byEntity || spec.entityChoice == EntityChoice::Required;
        if (wanted && typed.isEmpty())
            throw AnnexInputError(kInformeEntidade, AnnexInputError::Control::Entity);
        if (!typed.isEmpty()) {
            bool ok = false;
            const int n = typed.toInt(&ok);
            if (!ok || n < 0)
                throw AnnexInputError(QStringLiteral("Entidade inválida: %1").arg(typed), AnnexInputError::Control::Entity);
            entity = n;
        }
    }
    return entity;
}

AnnexPrint prepareAnnex(Database &db, LayoutStore &store, const AnnexSpec &spec, const AnnexRequest &request,
                        Report &report)
{
    // 1. the choices
    const std::optional<int> entity = checkAnnexRequest(spec, request);

    // 3. the default layout of the window's report, if the user stored one
    AnnexPrint out;
    // This runs only after the choices pass, so a rejected request leaves the report's layout
    // untouched.
    carregarLayoutPadrao(store, spec.formName, report, &out.layoutProblem);

    // 4.-7. the period
    AnnexParams &p = out.params;
    p.month = request.month;
    p.year = exerciseYear(db);
    p.entity = entity;
    // Month 2 of 2012 gives 2012-03-01 minus one day, which is 2012-02-29.
    p.reference = QDate(p.year, p.month, 1).addMonths(1).addDays(-1);
    p.referenceText = referenceDateText(p.month, p.year, spec.dateForm);

    // 8.-9. the annex's queries, with the entity condition bound
    ReportData data;
    std::shared_ptr<MemoryTable> main;
    QHash<QString, std::shared_ptr<MemoryTable>> tables;
    for (const AnnexDataset &d : spec.datasets) {
        auto table = run(db, d.sql(p));
        tables.insert(d.name.toUpper(), table);
        if (d.name.compare(QStringLiteral("Dados"), Qt::CaseInsensitive) == 0)
            main = table;
    }
    if (!main)
        main = std::make_shared<MemoryTable>();
    for (const AnnexLookup &l : spec.lookups)
        if (auto from = tables.value(l.dataset.toUpper()))
            applyLookup(*main, *from, l);
    for (const AnnexComputed &c : spec.computed) {
        main->addField(c.field);
        // Each computed field is evaluated after the fields before it, so it can read them.
        for (int r = 0; r < main->rowCount(); ++r)
            main->setValue(r, c.field, c.value(*main, r));
    }
    for (const AnnexDataset &d : spec.datasets)
        data.setSource(d.name, tables.value(d.name.toUpper()));
    // Registered last, so "Dados" always points to main, including the empty table.
    data.setSource(QStringLiteral("Dados"), main);

    // 10. header and signatures: a consolidated report prints the client's
    // own name and the signatures valid on the month's last day
    const int who = entity.value_or(0);
    data.setSource(QStringLiteral("Cabecalho"), MemoryTable::singleRow(Retorna_Entidade(db, who).toMap()));
    data.setSource(QStringLiteral("Assinatura"),
                   MemoryTable::singleRow(Retorna_Assinatura(db, p.reference, QString(), who).toMap()));
    {
        // The client row as the layouts may print it: name, year, entity,
        // address, city, tax id and the officials' names and titles.
        QSqlQuery client = db.query(QStringLiteral("SELECT CLNT1, MEXER, EMPRESA, ENDERE, CID, CGC, AUTORIZN, AUTORIZC, TESN, TES, "
                                                   "PREN, PRE, CPFPRE, CONN, CON, CPFCON, DFIN, DFI FROM CADCLI"));
        data.setSource(QStringLiteral("Cliente"), MemoryTable::fromQuery(client));
    }

    data.params.insert(QStringLiteral("PERIODO"), p.periodLabel());
    data.params.insert(QStringLiteral("MM"), p.mm());
    data.params.insert(QStringLiteral("MES"), p.monthName());
    data.params.insert(QStringLiteral("ANO"), QString::number(p.year));
    data.params.insert(QStringLiteral("DATAREF"), p.referenceText);

    // the date above the signatures: the period's documents are often signed
    // after the month, not on the day they are printed
    data.documentDate = request.signatureDate;

    // 11. ready for the preview
    report.data = std::move(data);
    report.dataOpen = true;
    return out;
}

ReportDocument renderAnnex(const Report &report, const QDateTime &printedAt)
{
    ReportDocument doc = renderReport(report.layout(), report.data, printedAt);
    return doc;
}

} // namespace xrbqj::annexes
