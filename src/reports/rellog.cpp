/*
 * Builds and prints the error-log report of a generation run. relLogInput collects the log rows,
 * the entity header map and the logo. relLogData turns these into the Log, Cabecalho and Logo
 * sources of the built-in rellog template. renderRelLog and writeRelLogPdf lay that out and write
 * the PDF, and both refuse an empty log.
 */
#include "reports/rellog.h"

#include "core/database.h"
#include "core/errors.h"
#include "core/reportheader.h"
#include "reports/reportpdf.h"
#include "reports/reporttemplateio.h"

#include <QSqlQuery>

namespace xrbqj {

ReportTemplate relLogTemplate()
{
    return builtInTemplate(QStringLiteral("rellog"));
}

RelLogInput relLogInput(const QStringList &fields, const QList<QVariantList> &rows, Database &db, int entity)
{
    RelLogInput input;
    // Each row is stored exactly as given, so its values must follow the order of fields.
    auto table = std::make_shared<MemoryTable>(fields);
    for (const QVariantList &row : rows)
        table->appendRow(row);
    input.log = table;
    input.header = Retorna_Entidade(db, entity).toMap();
    QSqlQuery logo = db.query(QStringLiteral("SELECT LOGO FROM LOGO"));
    // Only the first LOGO row is used; with no row, the logo stays an empty byte array.
    if (logo.next())
        input.logo = logo.value(0).toByteArray();
    return input;
}

bool relLogIsEmpty(const RelLogInput &input)
{
    return !input.log || input.log->rowCount() == 0;
}

ReportData relLogData(const RelLogInput &input)
{
    ReportData data;
    if (input.log)
        data.setSource(QStringLiteral("Log"), input.log);
    QVariantMap header = input.header;
    // The Cabecalho row always carries these three fields, set to empty strings when the entity
    // map lacks them.
    for (const char *f : {"CNPJ_ENTIDADE", "NOME_ENTIDADE", "ENDERECO_ENTIDADE"})
        if (!header.contains(QLatin1String(f)))
            header.insert(QLatin1String(f), QString());
    data.setSource(QStringLiteral("Cabecalho"), MemoryTable::singleRow(header));
    data.setSource(QStringLiteral("Logo"), MemoryTable::singleRow({{QStringLiteral("LOGO"), input.logo}}));
    return data;
}

ReportDocument renderRelLog(const RelLogInput &input, const QDateTime &printedAt)
{
    // This is checked before any layout, so an empty or missing log raises
    // Error(kRelLogEmptyMessage) and nothing is rendered.
    if (relLogIsEmpty(input))
        throw Error(kRelLogEmptyMessage);
    return renderReport(relLogTemplate(), relLogData(input), printedAt);
}

void writeRelLogPdf(const RelLogInput &input, const QString &path, const QDateTime &printedAt)
{
    writeReportPdf(renderRelLog(input, printedAt), path);
}

} // namespace xrbqj
