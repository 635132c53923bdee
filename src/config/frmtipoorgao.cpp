// "Tipo de Orgão": the court's organ type of each organ.
#include "config/mappings.h"

namespace xrbqj::ui {

MappingDef frmTipoOrgaoDef()
{
    MappingDef d;
    d.className = QStringLiteral("TFrmTipoOrgao");
    d.heading = QStringLiteral("Tipo de Orgão");
    d.readSql = QStringLiteral("SELECT DISTINCT ORGAO, TIPO_XRB FROM TABORGAO WHERE PODER <> '99' ORDER BY ORGAO");
    d.targetTable = QStringLiteral("TABORGAO");
    // Found again by its organ and its old type; a change that would touch
    // several rows (or none) fails.
    d.updatable = {QStringLiteral("TIPO_XRB")};
    NameLookup organ;
    organ.sql = QStringLiteral("SELECT ORGAO, NOME FROM TABORGAO");
    organ.keyColumn = QStringLiteral("ORGAO");
    organ.textColumn = QStringLiteral("NOME");
    d.lookups << organ;
    d.grid = {
        {QStringLiteral("ORGAO"), QStringLiteral("Orgão")},
        nameColumn(QStringLiteral("Nome do Orgão"), QStringLiteral("ORGAO"), organ),
        {QStringLiteral("TIPO_XRB"), QStringLiteral("Tipo"), true},
    };
    return d;
}

XRBQJ_REGISTER_MAPPING_FORM(TFrmTipoOrgao, frmTipoOrgaoDef);

} // namespace xrbqj::ui
