// "13 - LDO - Passivo/Riscos": contingent liabilities and fiscal risks.
#include "entry/frmleilrf.h"


namespace xrbqj::ui {

// The contingent-liability form reads rows newest first by CODIGO, is keyed on CODIGO and
// refreshes after saving. Navigation is turned off.
FormDef frmLdoRiscoDef()
{
    FormDef d;
    d.className = QStringLiteral("TFrmLdoRisco");
    d.title = QStringLiteral("LDO Passivo/Riscos");
    d.readSql = QStringLiteral("SELECT * FROM XRBQJ_LDORISCO ORDER BY CODIGO DESC");
    d.keyColumns = {QStringLiteral("CODIGO")};
    d.refresh = RefreshPolicy::AfterSave;
    d.navigation = false;

    // No required field: a row may be saved empty.
    d.fields << textField(QStringLiteral("LEI"), QStringLiteral("Lei"))
             << norvaComboField(QStringLiteral("TIPO"), QStringLiteral("Tipo"), QStringLiteral("TIPO_PASSIVO_CONTINGENTE.XML"),
                                QStringLiteral("TPC_CODIGO"), QStringLiteral("TPC_DESCRICAO")).spanning(2)
             << numberField(QStringLiteral("VALOR"), QStringLiteral("Valor"))
             << textField(QStringLiteral("PASSIVO"), QStringLiteral("Descrição Passivo")).spanning(4).startLine()
             << textField(QStringLiteral("PROVIDENCIA"), QStringLiteral("Descrição Providências")).spanning(4).startLine();

    // The grid order differs from the layout: VALOR comes after the liability description, and
    // CODIGO is not shown.
    d.grid = {
        {QStringLiteral("LEI"), QStringLiteral("Lei")},
        {QStringLiteral("TIPO"), QStringLiteral("Tipo")},
        {QStringLiteral("PASSIVO"), QStringLiteral("Descrição Passivo")},
        {QStringLiteral("VALOR"), QStringLiteral("Valor")},
        {QStringLiteral("PROVIDENCIA"), QStringLiteral("Descrição Providência")},
    };
    return d;
}

XRBQJ_REGISTER_ENTRY_FORM(TFrmLdoRisco, frmLdoRiscoDef);

} // namespace xrbqj::ui
