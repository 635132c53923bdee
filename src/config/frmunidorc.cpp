// "07 - Unidade Orçamentária": the law that created each budget unit, typed in
// the grid of the units that have budget lines. The law is kept in the
// accounting system's unit table; UNIDADE_ORCAMENTARIA sends it.
#include "config/mappings.h"

namespace xrbqj::ui {

MappingDef frmUnidOrcDef()
{
    MappingDef d;
    d.className = QStringLiteral("TFrmUnidOrc");
    d.heading = QStringLiteral("Lei de Inclusão das Unidades Orçamentárias");
    d.readSql = QStringLiteral("SELECT CODLO,NOME, LEI_NUMERO FROM TABUNIDADE \r\n"
                               "WHERE CODLO IN (SELECT DESDIS.CODLO FROM DESDIS WHERE EXTRA = 'N')\r\nORDER BY CODLO");
    d.targetTable = QStringLiteral("TABUNIDADE");
    d.updatable = {QStringLiteral("LEI_NUMERO")};
    d.grid = {
        {QStringLiteral("CODLO"), QStringLiteral("Unid.Orçam.")},
        {QStringLiteral("NOME"), QStringLiteral("Nome")},
        {QStringLiteral("LEI_NUMERO"), QStringLiteral("Lei"), true},
    };
    return d;
}

XRBQJ_REGISTER_MAPPING_FORM(TFrmUnidOrc, frmUnidOrcDef);

} // namespace xrbqj::ui
