// "02 - LRF" > "Audiência Pública": public hearings on the fiscal targets.
#include "entry/frmleilrf.h"

namespace xrbqj::ui {

FormDef frmAudienciaDef()
{
    FormDef d;
    d.className = QStringLiteral("TFrmAudiencia");
    d.title = QStringLiteral("Lançamento de Audiências Públicas");
    // The query reads the table through the alias A, so targetTable names XRBQJ_LRF_AUDIENCIA for
    // saves and deletes.
    d.readSql = QStringLiteral("SELECT A.* FROM XRBQJ_LRF_AUDIENCIA A");
    d.targetTable = QStringLiteral("XRBQJ_LRF_AUDIENCIA");

    d.fields << entityField()
             << yearField(QStringLiteral("LRFAP_EXERCICIO"), QStringLiteral("Exercício"))
             << dateField(QStringLiteral("LRFAP_DATA"), QStringLiteral("Data"))
             << textField(QStringLiteral("LRFAP_QUADRIMESTRE"), QStringLiteral("Quadrim.")).digits().whenLeft([](EditSession &s) {
                    // Told, not enforced: the save still accepts another value.
                    const QString q = s.text(QStringLiteral("LRFAP_QUADRIMESTRE")).trimmed();
                    // Only "1", "2" or "3" is accepted after trimming. A blank value passes here
                    // and is left to the required check. The message appears in a plain box.
                    if (!q.isEmpty() && q != QLatin1String("1") && q != QLatin1String("2") && q != QLatin1String("3"))
                        throw FieldError(QStringLiteral("Quadrimestre Inválido"), QStringLiteral("LRFAP_QUADRIMESTRE"),
                                         FieldError::Box::Plain);
                });

    // The grid puts Data before Exercício, while the tab order is Entidade, Exercício, Data and
    // Quadrimestre.
    d.grid = {
        {QStringLiteral("EMPRESA"), QStringLiteral("Entidade")},
        {QStringLiteral("LRFAP_DATA"), QStringLiteral("Data")},
        {QStringLiteral("LRFAP_EXERCICIO"), QStringLiteral("Exercicio")},
        {QStringLiteral("LRFAP_QUADRIMESTRE"), QStringLiteral("Quadrimestre")},
    };
    // All four fields are required and are checked in this order.
    d.required = {
        {QStringLiteral("EMPRESA"), QStringLiteral("Campo Entidade Obrigatório!!!"), {}},
        {QStringLiteral("LRFAP_DATA"), QStringLiteral("Campo Data Obrigatório!!!"), {}},
        {QStringLiteral("LRFAP_EXERCICIO"), QStringLiteral("Campo Exercicio Obrigatório!!!"), {}},
        {QStringLiteral("LRFAP_QUADRIMESTRE"), QStringLiteral("Campo Quadrimestre Obrigatório!!!"), {}},
    };
    return d;
}

// Registered as TFrmAudiencia, so the form is opened by that class name.
XRBQJ_REGISTER_ENTRY_FORM(TFrmAudiencia, frmAudienciaDef);

} // namespace xrbqj::ui
