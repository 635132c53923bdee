#pragma once

// The error log as the report RelLog reads it. Header-only: only the programs
// that print (window, command line) link the report engine.

#include "core/database.h"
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
    QSqlQuery q = db.query(QStringLiteral("SELECT NOME, ENDERECO, CGC FROM TABEMPRESA WHERE EMPRESA = ?"), {entity});
    if (q.next()) {
        input.header.insert(QStringLiteral("NOME_ENTIDADE"), q.value(0).toString());
        input.header.insert(QStringLiteral("ENDERECO_ENTIDADE"), q.value(1).toString());
        input.header.insert(QStringLiteral("CNPJ_ENTIDADE"), q.value(2).toString());
    }
    QSqlQuery logo = db.query(QStringLiteral("SELECT LOGO FROM LOGO"));
    if (logo.next())
        input.logo = logo.value(0).toByteArray();
    return input;
}

} // namespace xrbqj::generator
