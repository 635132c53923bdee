#pragma once

// The error log as the report RelLog reads it. Header-only: only the programs
// that print (window, command line) link the report engine.

#include "core/database.h"
#include "core/reportheader.h"
#include "generator/errorlog.h"
#include "reports/rellog.h"

#include <QSqlQuery>

namespace xrbqj::generator {

inline RelLogInput relLogInput(const ErrorLog &log, Database &db, int entity)
{
    RelLogInput input;
    auto table = std::make_shared<MemoryTable>(ErrorLog::fieldNames());
    for (const LogRow &row : log.rows())
        table->appendRow(ErrorLog::values(row));
    input.log = table;
    input.header = Retorna_Entidade(db, entity).toMap();
    QSqlQuery logo = db.query(QStringLiteral("SELECT LOGO FROM LOGO"));
    if (logo.next())
        input.logo = logo.value(0).toByteArray();
    return input;
}

} // namespace xrbqj::generator
