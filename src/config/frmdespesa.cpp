// "Fonte Despesa": the court's resource source of each expenditure line.
#include "config/mappings.h"

namespace xrbqj::ui {

// Read query, target table and grid of the expenditure-line form. The query reads ten columns of
// DESDIS, but only GRUPO_XRB may be written back.
MappingDef frmDespesaDef()
{
    MappingDef d;
    d.className = QStringLiteral("TFrmDespesa");
    d.heading = QStringLiteral("Classificação das Fontes de Recurso das Fichas de Despesa");
    // Ordinary (budgeted) lines only.
    d.readSql = QStringLiteral("SELECT GRUPO_XRB, FICHA, TIPO, CODLO, CFPRO, CATEC, FONGRUPO, FONCODIGO, FONINDUSO, DOTAC "
                               "FROM DESDIS WHERE EXTRA = 'N' ORDER BY FICHA ASCENDING");
    d.targetTable = QStringLiteral("DESDIS");
    // Every other column of readSql is shown only for reference.
    d.updatable = {QStringLiteral("GRUPO_XRB")};
    d.sourceColumn = QStringLiteral("GRUPO_XRB");
    // Grid columns in display order; each name is a column of readSql.
    d.grid = {
        {QStringLiteral("GRUPO_XRB"), QStringLiteral("Fonte XRB (F1)"), true},
        {QStringLiteral("FICHA"), QStringLiteral("Ficha")},
        {QStringLiteral("TIPO"), QStringLiteral("Tipo")},
        {QStringLiteral("CODLO"), QStringLiteral("Unid.Orç.")},
        {QStringLiteral("CFPRO"), QStringLiteral("Funcional")},
        {QStringLiteral("CATEC"), QStringLiteral("Categ. Econ.")},
        {QStringLiteral("FONGRUPO"), QStringLiteral("FonGrupo")},
        {QStringLiteral("FONCODIGO"), QStringLiteral("FonCodigo")},
        {QStringLiteral("FONINDUSO"), QStringLiteral("FonInduso")},
        {QStringLiteral("DOTAC"), QStringLiteral("Dotação")},
    };
    return d;
}

XRBQJ_REGISTER_MAPPING_FORM(TFrmDespesa, frmDespesaDef);

} // namespace xrbqj::ui
