#pragma once

#include "reports/reportdata.h"
#include "reports/reportengine.h"

#include <QByteArray>
#include <QDateTime>
#include <QVariantMap>
#include <memory>

namespace xrbqj {

// The error-log report RelLog of a generation run. The log has the fields
// TIPOARQUIVO, ARQUIVO, REGISTRO, DESCRICAO, RESOLVER, DATA and HORA, in the
// order the run wrote them (grouped by file, record and problem as printed).
// header holds the "Cabecalho" row: NOME_ENTIDADE, ENDERECO_ENTIDADE,
// CNPJ_ENTIDADE; logo is the entity's picture (may be empty).
struct RelLogInput
{
    std::shared_ptr<const ReportDataSource> log;
    QVariantMap header;
    QByteArray logo;
};

class Database;

// The input of a printing: the log's rows (values in the order of fields) with
// the entity's header row and logo read from the database.
RelLogInput relLogInput(const QStringList &fields, const QList<QVariantList> &rows, Database &db, int entity);

inline const QString kRelLogEmptyMessage = QStringLiteral("Não há registros para Imprimir!!!");

ReportTemplate relLogTemplate();
ReportData relLogData(const RelLogInput &input);
bool relLogIsEmpty(const RelLogInput &input);

// Throw Error(kRelLogEmptyMessage) for an empty log.
ReportDocument renderRelLog(const RelLogInput &input, const QDateTime &printedAt = QDateTime::currentDateTime());
void writeRelLogPdf(const RelLogInput &input, const QString &path,
                    const QDateTime &printedAt = QDateTime::currentDateTime());

} // namespace xrbqj
