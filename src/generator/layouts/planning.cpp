// Planning and budget-law layouts: laws and decrees, PPA, LDO, LOA,
// appropriations and their changes, credit authorisations, revenue forecast.
// Each layout is a self-contained declaration that registers itself.

#include "generator/layoutregistry.h"

namespace xrbqj::generator {
namespace {

// ---- LOA: the budget law, its percentages and its law number.
const LayoutRegistrar loa{LayoutSpec{
    .exporter = QStringLiteral("LOA"),
    .fileName = QStringLiteral("LOA.XML"),
    .tableName = QStringLiteral("LOA"),
    .logName = QStringLiteral("LOA"),
    .fields = {
        S(QStringLiteral("LOA_AnoExercicio"), 4, QStringLiteral("LOA_AnoExercicio"), 4),
        V(QStringLiteral("LOA_PercARO"), 6, QStringLiteral("LOA_PERCARO"), 2),
        V(QStringLiteral("LOA_PercCredSup"), 6, QStringLiteral("LOA_PERCCREDSUP"), 2),
        Computed(str(QStringLiteral("LEI_Numero"), 10),
                 [](const RowView &row) { return QVariant(lawForm(row.src(QStringLiteral("Lei_Numero")), row.src(QStringLiteral("AnoLei")))); }),
    },
    .query = fixedQuery(QStringLiteral(
        "SELECT (SELECT CADCLI.MEXER FROM CADCLI) AS LOA_ANOEXERCICIO, 0 AS LOA_PERCARO, A.PERCE AS LOA_PERCCREDSUP, "
        "A.LEI AS LEI_NUMERO, EXTRACT(YEAR FROM A.DTLEI) AS ANOLEI FROM PARAMORC A")),
    .byEntity = false,
    .checks = {lawCheck(LawScope::AnyEntity)},
}};

} // namespace
} // namespace xrbqj::generator
