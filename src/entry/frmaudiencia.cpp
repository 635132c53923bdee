// "02 - LRF" > "Audiência Pública": public hearings on the fiscal targets.
#include "entry/frmleilrf.h"

#include "shell/formregistry.h"
#include "shell/messages.h"

namespace xrbqj::ui {

FormDef frmAudienciaDef()
{
    FormDef d;
    d.className = QStringLiteral("TFrmAudiencia");
    d.title = QStringLiteral("Lançamento de Audiências Públicas");
    d.readSql = QStringLiteral("SELECT A.* FROM XRBQJ_LRF_AUDIENCIA A");
    d.targetTable = QStringLiteral("XRBQJ_LRF_AUDIENCIA");

    d.fields << entityField()
             << textField(QStringLiteral("LRFAP_EXERCICIO"), QStringLiteral("Exercício")).digits()
             << dateField(QStringLiteral("LRFAP_DATA"), QStringLiteral("Data"))
             << textField(QStringLiteral("LRFAP_QUADRIMESTRE"), QStringLiteral("Quadrim.")).digits().whenLeft([](EntryForm &f) {
                    // Told, not enforced: the save still accepts another value.
                    const QString q = f.fieldText(QStringLiteral("LRFAP_QUADRIMESTRE")).trimmed();
                    if (!q.isEmpty() && q != QLatin1String("1") && q != QLatin1String("2") && q != QLatin1String("3")) {
                        mensagem(&f, QStringLiteral("Quadrimestre Inválido"));
                        f.focusField(QStringLiteral("LRFAP_QUADRIMESTRE"));
                    }
                });

    d.grid = {
        {QStringLiteral("EMPRESA"), QStringLiteral("Entidade")},
        {QStringLiteral("LRFAP_DATA"), QStringLiteral("Data")},
        {QStringLiteral("LRFAP_EXERCICIO"), QStringLiteral("Exercicio")},
        {QStringLiteral("LRFAP_QUADRIMESTRE"), QStringLiteral("Quadrimestre")},
    };
    d.required = {
        {QStringLiteral("EMPRESA"), QStringLiteral("Campo Entidade Obrigatório!!!"), {}},
        {QStringLiteral("LRFAP_DATA"), QStringLiteral("Campo Data Obrigatório!!!"), {}},
        {QStringLiteral("LRFAP_EXERCICIO"), QStringLiteral("Campo Exercicio Obrigatório!!!"), {}},
        {QStringLiteral("LRFAP_QUADRIMESTRE"), QStringLiteral("Campo Quadrimestre Obrigatório!!!"), {}},
    };
    return d;
}

XRBQJ_REGISTER_FORM(TFrmAudiencia, [](Database &db, QWidget *parent) -> QWidget * {
    return new EntryForm(db, frmAudienciaDef(), parent);
});

} // namespace xrbqj::ui
