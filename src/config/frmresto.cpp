// "Fonte Restos": the court's resource source of each commitment carried over
// from earlier years.
#include "config/mappings.h"

namespace xrbqj::ui {

// Defines the mapping grid for carried-over commitments, in the same data form as the other
// mapping definitions.
MappingDef frmRestoDef()
{
    MappingDef d;
    d.className = QStringLiteral("TFrmResto");
    d.heading = QStringLiteral("Classificação das Fontes de Recurso dos Restos à Pagar");
    // Commitments of lines on the carried-over account (3211...), annulments left out.
    d.readSql = QStringLiteral("SELECT A.PKEMP, A.GRUPO_XRB, A.NEMPG, A.DATAE, A.FICHA, A.VADEM, A.CODIF, A.CODLO_ANT, A.CFPRO_ANT, "
                               "A.CATEC_ANT FROM DESPES A\r\nINNER JOIN DESDIS B ON B.FICHA = A.FICHA\r\n"
                               "WHERE B.BALCO LIKE '3211%' AND A.TPEM <> 'AN'\r\nORDER BY A.DATAE,A.NEMPG");
    // Only GRUPO_XRB is written back to DESPES, and the same column carries the chosen source
    // code.
    d.targetTable = QStringLiteral("DESPES");
    d.updatable = {QStringLiteral("GRUPO_XRB")};
    d.sourceColumn = QStringLiteral("GRUPO_XRB");
    // Set here, unlike in the revenue definition.
    d.waitOnCancel = true;
    // Only the first column is flagged true, matching the single updatable column; the
    // CODLO_ANT/CFPRO_ANT/CATEC_ANT columns are shown read-only.
    d.grid = {
        {QStringLiteral("GRUPO_XRB"), QStringLiteral("Cód.Tribunal (F1)"), true},
        {QStringLiteral("NEMPG"), QStringLiteral("Empenho")},
        {QStringLiteral("DATAE"), QStringLiteral("Data")},
        {QStringLiteral("FICHA"), QStringLiteral("Ficha")},
        {QStringLiteral("VADEM"), QStringLiteral("Valor")},
        {QStringLiteral("CODIF"), QStringLiteral("Cód.Forn.")},
        {QStringLiteral("CODLO_ANT"), QStringLiteral("Unid.Orç.")},
        {QStringLiteral("CFPRO_ANT"), QStringLiteral("Funcional")},
        {QStringLiteral("CATEC_ANT"), QStringLiteral("Categ. Econ.")},
    };
    return d;
}

XRBQJ_REGISTER_MAPPING_FORM(TFrmResto, frmRestoDef);

} // namespace xrbqj::ui
