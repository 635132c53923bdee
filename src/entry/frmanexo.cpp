// "02 - LRF" > "Publicação de Anexos": where and when the fiscal reports were published.
#include "entry/frmleilrf.h"


namespace xrbqj::ui {

FormDef frmAnexoDef()
{
    // readSql names XRBQJ_LRF_ANEXOS first, so no targetTable is set, and with no keyColumns,
    // UPDATE and DELETE match on every column.
    FormDef d;
    d.className = QStringLiteral("TFrmAnexo");
    d.title = QStringLiteral("Lançamento de Publicação de Anexos");
    d.readSql = QStringLiteral("SELECT * FROM XRBQJ_LRF_ANEXOS");

    // Tab order of the edit panel. The period is only kept to digits, with no range check. The
    // vehicle of communication takes two of the four panel columns.
    d.fields << entityField()
             << yearField(QStringLiteral("LRFPA_EXERCICIO"), QStringLiteral("Exercício"))
             << textField(QStringLiteral("LRFPA_PERIODO"), QStringLiteral("Periodo")).digits()
             << comboField(QStringLiteral("LRFPA_TIPO"), QStringLiteral("Tipo"), {QStringLiteral("RREO"), QStringLiteral("RGF")})
             << comboField(QStringLiteral("LRFPA_PERIODICIDADE"), QStringLiteral("Periodicidade"),
                           {QStringLiteral("Semestral"), QStringLiteral("Quadrimestral")})
             << textField(QStringLiteral("LRFPA_VEICCOMUNICACAO"), QStringLiteral("Veículo de Comunicação")).spanning(2)
             << dateField(QStringLiteral("LRFPA_DATA"), QStringLiteral("Data"));

    // The grid shows the same seven columns as the fields but in its own order, with Tipo before
    // Periodo and Data before the vehicle.
    d.grid = {
        {QStringLiteral("EMPRESA"), QStringLiteral("Entidade")},
        {QStringLiteral("LRFPA_EXERCICIO"), QStringLiteral("Exercício")},
        {QStringLiteral("LRFPA_TIPO"), QStringLiteral("Tipo")},
        {QStringLiteral("LRFPA_PERIODO"), QStringLiteral("Periodo")},
        {QStringLiteral("LRFPA_PERIODICIDADE"), QStringLiteral("Periodicidade")},
        {QStringLiteral("LRFPA_DATA"), QStringLiteral("Data")},
        {QStringLiteral("LRFPA_VEICCOMUNICACAO"), QStringLiteral("Veículo de Comunicação")},
    };
    // Every field is required. The checks run in this list's order, which differs from the tab
    // order (Tipo comes before Periodo).
    d.required = {
        {QStringLiteral("EMPRESA"), QStringLiteral("Campo Entidade Obrigatório!!!"), {}},
        {QStringLiteral("LRFPA_EXERCICIO"), QStringLiteral("Campo Exercicio Obrigatório!!!"), {}},
        {QStringLiteral("LRFPA_TIPO"), QStringLiteral("Campo Tipo Obrigatório!!!"), {}},
        {QStringLiteral("LRFPA_PERIODO"), QStringLiteral("Campo Periodo Obrigatório!!!"), {}},
        {QStringLiteral("LRFPA_PERIODICIDADE"), QStringLiteral("Campo Periodicidade Obrigatório!!!"), {}},
        {QStringLiteral("LRFPA_DATA"), QStringLiteral("Campo Data Obrigatório!!!"), {}},
        {QStringLiteral("LRFPA_VEICCOMUNICACAO"), QStringLiteral("Campo Veículo de Comunicação Obrigatório!!!"), {}},
    };
    return d;
}

// Registers the form under TFrmAnexo; the registered factory builds the window from a fresh
// frmAnexoDef() each time.
XRBQJ_REGISTER_ENTRY_FORM(TFrmAnexo, frmAnexoDef);

} // namespace xrbqj::ui
