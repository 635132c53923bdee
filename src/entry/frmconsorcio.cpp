// "04 - Consórcios": the entity's membership of inter-municipal consortia.
#include "entry/frmbancodiaria.h"

namespace xrbqj::ui {

// Each row records one membership of the entity: its start and end dates and a municipality code
// made of digits only. All four fields are required.
FormDef frmConsorcioDef()
{
    FormDef d;
    d.className = QStringLiteral("TFrmConsorcio");
    d.title = QStringLiteral("Lançamento Manual de Consórcios");
    d.readSql = QStringLiteral("SELECT * FROM XRBQJ_CONSORCIO");
    d.plainGrid = true;

    d.fields << entityField()
             << dateField(QStringLiteral("DATAINICIO"), QStringLiteral("Data Inicio"))
             << dateField(QStringLiteral("DATAFIM"), QStringLiteral("Data Fim"))
             << textField(QStringLiteral("CODIGOMUNICIPIO"), QStringLiteral("Cód. Municipio")).digits();

    d.grid = {
        {QStringLiteral("EMPRESA"), QStringLiteral("Entidade")},
        {QStringLiteral("CODIGOMUNICIPIO"), QStringLiteral("Cód. Municipio")},
        {QStringLiteral("DATAINICIO"), QStringLiteral("Data Inicio")},
        {QStringLiteral("DATAFIM"), QStringLiteral("Data Fim")},
    };
    // The end date is required here although the table allows none.
    d.required = {
        {QStringLiteral("EMPRESA"), QStringLiteral("Campo Entidade Obrigatório!!!"), {}},
        {QStringLiteral("DATAINICIO"), QStringLiteral("Campo Data Inicio Obrigatório!!!"), {}},
        {QStringLiteral("DATAFIM"), QStringLiteral("Campo Data Fim Obrigatório!!!"), {}},
        {QStringLiteral("CODIGOMUNICIPIO"), QStringLiteral("Campo Código do Municipio Obrigatório!!!"), {}},
    };
    // This runs besides the required checks. Its message rejects an end date that falls before the
    // start date. Both dates are required, so the rule always has two dates to compare.
    d.rules << dateNotBefore(QStringLiteral("DATAFIM"), QStringLiteral("DATAINICIO"),
                             QStringLiteral("A Data Fim não pode ser anterior à Data Inicio!!!"));
    return d;
}

XRBQJ_REGISTER_ENTRY_FORM(TFrmConsorcio, frmConsorcioDef);

} // namespace xrbqj::ui
