#pragma once

#include <QString>
#include <QVariantList>

#include <functional>

namespace xrbqj {

// Sees every statement Database::query() sends, on any session and thread,
// before it is prepared: for the tests that hold the program's statements
// against the columns the accounting system is known to have. None by
// default; an empty function removes it.
using StatementHook = std::function<void(const QString &sql, const QVariantList &values)>;
void setStatementHook(StatementHook hook);

} // namespace xrbqj
