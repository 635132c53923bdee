// "02 - LRF" > "Estimativa de Impacto": budget-impact estimates.
#include "entry/frmleilrf.h"


namespace xrbqj::ui {

// The impact-estimate form reads rows newest first by CODIGO, is keyed on CODIGO and refreshes
// after each save.
FormDef frmEstimativaDef()
{
    FormDef d;
    d.className = QStringLiteral("TFrmEstimativa");
    d.title = QStringLiteral("Lançamento de Estimativa de Impacto");
    d.readSql = QStringLiteral("SELECT * FROM XRBQJ_LRF_ESTIMATIVA ORDER BY CODIGO DESC");
    d.keyColumns = {QStringLiteral("CODIGO")};
    d.refresh = RefreshPolicy::AfterSave;

    // The entity is stored in ENTIDADE, the column the grid and the required check also name. The
    // declaration box and the administrative acts each start their own line, and the acts span
    // four columns.
    d.fields << entityField(QStringLiteral("ENTIDADE"))
             << dateField(QStringLiteral("DATA"), QStringLiteral("Data"))
             << norvaComboField(QStringLiteral("TIPO"), QStringLiteral("Tipo de Impacto"),
                                QStringLiteral("TIPO_IMPACTO_LRF.XML"), QStringLiteral("TIMPLRF_CODIGO"),
                                QStringLiteral("TIMPLRF_DESCRICAO")).spanning(2)
             << checkField(QStringLiteral("DECLARACAO"), QStringLiteral("Existe declaração do Ordenador")).startLine()
             << textField(QStringLiteral("ATO"), QStringLiteral("Informar o(s) ato(s) administrativo(s)")).spanning(4).startLine();

    // DECLARACAO is entered on the form but has no grid column.
    d.grid = {
        {QStringLiteral("CODIGO"), QStringLiteral("Código")},
        {QStringLiteral("ENTIDADE"), QStringLiteral("Entidade")},
        {QStringLiteral("DATA"), QStringLiteral("Data")},
        {QStringLiteral("TIPO"), QStringLiteral("Tipo")},
        {QStringLiteral("ATO"), QStringLiteral("Ato")},
    };
    // "Tipo de Impacto" may stay empty.
    d.required = {
        {QStringLiteral("ENTIDADE"), QStringLiteral("Campo Entidade Obrigatório!!!"), {}},
        {QStringLiteral("DATA"), QStringLiteral("Campo Data Obrigatório!!!"), {}},
        {QStringLiteral("ATO"), QStringLiteral("Campo Ato Administrativo Obrigatório!!!"), {}},
    };
    // A new row starts with DECLARACAO set to "N", so a row saved without touching the box still
    // stores a value.
    d.onNewRecord = [](EditSession &s) { s.setValue(QStringLiteral("DECLARACAO"), QStringLiteral("N")); };
    return d;
}

XRBQJ_REGISTER_ENTRY_FORM(TFrmEstimativa, frmEstimativaDef);

} // namespace xrbqj::ui
