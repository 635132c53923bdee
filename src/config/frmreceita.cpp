// "Fonte Receita": the court's resource source of each revenue line.
#include "config/mappings.h"

namespace xrbqj::ui {

// Defines the revenue-line mapping grid as plain data: what to read, which table and column to
// write back, the name lookups, and the grid columns.
MappingDef frmReceitaDef()
{
    MappingDef d;
    d.className = QStringLiteral("TFrmReceita");
    d.heading = QStringLiteral("Classificação das Fontes de Recurso das Fichas de Receita");
    // Reads only non-extra lines (EXTRA = 'N') in record order; the other fund columns are shown
    // for reference only.
    d.readSql = QStringLiteral("SELECT A.GRUPO_XRB, A.FICHA, A.CODRE, A.TOTOR, A.FONGRUPO, A.FONCODIGO, A.FONINDUSO, A.EMPRESA "
                               "FROM RECDIS A \r\nWHERE A.EXTRA = 'N' ORDER BY A.FICHA ASCENDING");
    d.targetTable = QStringLiteral("RECDIS");
    // GRUPO_XRB is both the only column written back to RECDIS and the column that holds the
    // chosen source code.
    d.updatable = {QStringLiteral("GRUPO_XRB")};
    d.sourceColumn = QStringLiteral("GRUPO_XRB");
    // The revenue name is fetched from RECTAB by CODRE and shown in its own Descrição column next
    // to the code.
    NameLookup revenue;
    revenue.sql = QStringLiteral("SELECT CODRE, NOMRE FROM RECTAB");
    revenue.keyColumn = QStringLiteral("CODRE");
    revenue.textColumn = QStringLiteral("NOMRE");
    d.lookups << revenue;
    d.grid = {
        {QStringLiteral("GRUPO_XRB"), QStringLiteral("Cód. XRB (F1)"), true},
        {QStringLiteral("FICHA"), QStringLiteral("Ficha")},
        {QStringLiteral("CODRE"), QStringLiteral("Receita")},
        nameColumn(QStringLiteral("Descrição"), QStringLiteral("CODRE"), revenue),
        {QStringLiteral("TOTOR"), QStringLiteral("Dotação")},
        {QStringLiteral("FONGRUPO"), QStringLiteral("FonGrupo")},
        {QStringLiteral("FONCODIGO"), QStringLiteral("FonCodigo")},
        {QStringLiteral("FONINDUSO"), QStringLiteral("FonInduso")},
        {QStringLiteral("EMPRESA"), QStringLiteral("Ent.")},
    };
    return d;
}

XRBQJ_REGISTER_MAPPING_FORM(TFrmReceita, frmReceitaDef);

} // namespace xrbqj::ui
