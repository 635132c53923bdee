// "10 - Controle Interno": the internal-control system (instituted by law or
// not), its rules and the progress of its plan, per administrative system.
#include "entry/frmcontroleresp.h"

namespace xrbqj::ui {

using namespace Qt::Literals::StringLiterals;

namespace {

// These checks are shared by the forms below. kMes and kAno are used by SCI and the plan, and
// kSistema by the norms and the plan.
const RequiredCheck kEntidade{u"EMPRESA"_s, u"Campo Entidade Obrigatório!!!"_s, {}};
const RequiredCheck kMes{u"MES"_s, u"Campo Mês Obrigatório!!!"_s, {}};
const RequiredCheck kAno{u"ANO"_s, u"Campo Ano Obrigatório!!!"_s, {}};
const RequiredCheck kSistema{u"SADM"_s, u"Campo Sistema Administrativo Obrigatório!!!"_s, {}};

// The SADM code is looked up by SADMIN_CODIGO in the reference file SISTEMA_ADMINISTRATIVO.XML,
// and only digits are accepted. Norms and plan both use this field.
FieldDef sistemaAdministrativo()
{
    return codeField(u"SADM"_s, u"Sist.Administ."_s,
                     referenceLookup(u"SISTEMA_ADMINISTRATIVO.XML"_s, u"SADMIN_CODIGO"_s, u"T.I. SISTEMA ADMINISTRATIVO"_s))
        .digits();
}

// This sets up the base shared by the three forms: they read and write the same table, are keyed
// by CODIGO and list the highest code first. For example, the table XRBQJ_SCI gives "SELECT * FROM
// XRBQJ_SCI ORDER BY CODIGO DESC". Double-clicking a row opens it for change.
FormDef coded(const QString &className, const QString &title, const QString &table)
{
    FormDef d;
    d.className = className;
    d.title = title;
    d.readSql = u"SELECT * FROM "_s + table + u" ORDER BY CODIGO DESC"_s;
    d.targetTable = table;
    d.keyColumns = {u"CODIGO"_s};
    d.doubleClickAlters = true;
    return d;
}

} // namespace

// The notes are built once and returned by reference. SCI and the plan show them: month 99 sends a
// row with the initial load, and a real month sends it with that month's delivery.
const QStringList &periodNotes()
{
    static const QStringList notes{u"Mês/Ano: 99/ANO (Carga Inicial)"_s, u"Mês/Ano: MÊS/ANO (Mensal)"_s};
    return notes;
}

FormDef frmSciDef()
{
    FormDef d = coded(u"TFrmSci"_s, u"Controle Interno SCI"_s, u"XRBQJ_SCI"_s);
    d.fields << entityField()
             << monthField(u"MES"_s, u"Mês"_s)
             << yearField(u"ANO"_s, u"Ano"_s)
             << textField(u"LEI"_s, u"Lei"_s).digits().startLine()
             << dateField(u"DTLEI"_s, u"Data Lei"_s)
             << comboField(u"IMPLANTADO"_s, u"Implantado"_s, {u"SIM"_s, u"NÃO"_s}).whenLeft([](EditSession &s) {
                    // Without the system there is no central organ.
                    if (s.text(u"IMPLANTADO"_s) == u"NÃO"_s) {
                        // The organ is cleared before the field is disabled, so a row saved with
                        // "NÃO" carries no central organ.
                        s.setValue(u"ORGAO"_s, QVariant());
                        s.setFieldEnabled(u"ORGAO"_s, false);
                    } else {
                        // The field is enabled again for "SIM" and also for any other text, a
                        // blank one included.
                        s.setFieldEnabled(u"ORGAO"_s, true);
                    }
                })
             << radioField(u"ORGAO"_s, u"Orgão Central"_s,
                           {u"1 - Poder Executivo"_s, u"2 - Poder Legislativo (sem subordinação às normas)"_s,
                            u"3 - Poder Legislativo (com subordinação às normas)"_s},
                           {u"1"_s, u"2"_s, u"3"_s})
                    .spanning(4)
                    .startLine();
    d.grid = {
        {u"CODIGO"_s, u"Código"_s}, {u"IMPLANTADO"_s, u"Implant."_s}, {u"MES"_s, u"Mês"_s},   {u"ANO"_s, u"Ano"_s},
        {u"ORGAO"_s, u"Orgão"_s},   {u"LEI"_s, u"Lei"_s},             {u"DTLEI"_s, u"Dt.Lei"_s}, {u"EMPRESA"_s, u"Entidade"_s},
    };
    // The law and its date are required only when IMPLANTADO is exactly "SIM". With "NÃO" or
    // blank, both may stay empty.
    const auto implantado = [](const EditSession &s) { return s.text(u"IMPLANTADO"_s) == u"SIM"_s; };
    d.required = {kEntidade,
                  kMes,
                  kAno,
                  {u"IMPLANTADO"_s, u"Campo Implantado Obrigatório!!!"_s, {}},
                  {u"LEI"_s, u"Campo Lei Obrigatório!!!"_s, implantado},
                  {u"DTLEI"_s, u"Campo Data da Lei Obrigatório!!!"_s, implantado}};
    // A new row starts with organ "1". The radio stores the codes "1" to "3", not their labels.
    d.onNewRecord = [](EditSession &s) { s.setValue(u"ORGAO"_s, u"1"_s); };
    d.notes = periodNotes();
    return d;
}

FormDef frmCiNormasDef()
{
    FormDef d = coded(u"TFrmCiNormas"_s, u"Cadatro de Controle Interno Normas"_s, u"XRBQJ_CINORMAS"_s);
    d.fields << entityField() << dateField(u"DATA_CADASTRO"_s, u"Data Referência"_s) << sistemaAdministrativo()
             << textField(u"ASSUNTO"_s, u"Assunto/Norma"_s).spanning(4).startLine();
    d.grid = {
        {u"CODIGO"_s, u"Código"_s},
        {u"SADM"_s, u"Sist.Adm."_s},
        {u"ASSUNTO"_s, u"Assunto"_s},
        {u"DATA_CADASTRO"_s, u"Dt.Cadastro"_s},
        {u"EMPRESA"_s, u"Entidade"_s},
    };
    d.required = {kEntidade,
                  {u"DATA_CADASTRO"_s, u"Campo Data de Cadastro Obrigatório!!!"_s, {}},
                  kSistema,
                  {u"ASSUNTO"_s, u"Campo Assunto/Norma Obrigatório!!!"_s, {}}};
    // The \r splits the note into two lines.
    d.notes = {u"Se Informar a Data em 01/01 o registro\rserá enviado na Carga Inicial"_s};
    return d;
}

FormDef frmCiPlanoDef()
{
    // Each row gives a completion percentage for one administrative system in a month and a year.
    // All five fields are required.
    FormDef d = coded(u"TFrmCiPlano"_s, u"Controle Interno Plano"_s, u"XRBQJ_CIPLANO"_s);
    d.fields << entityField() << sistemaAdministrativo() << monthField(u"MES"_s, u"Mês"_s).startLine()
             << yearField(u"ANO"_s, u"Ano"_s) << percentField(u"PERC"_s, u"Perc. Conclusão"_s);
    d.grid = {
        {u"CODIGO"_s, u"Código"_s}, {u"SADM"_s, u"Sist.Adm."_s}, {u"MES"_s, u"Mês"_s},
        {u"ANO"_s, u"Ano"_s},       {u"PERC"_s, u"Perc."_s},     {u"EMPRESA"_s, u"Entidade"_s},
    };
    d.required = {kEntidade, kSistema, kMes, kAno, {u"PERC"_s, u"Campo Percentual Conclusão Obrigatório!!!"_s, {}}};
    d.notes = periodNotes();
    return d;
}

// Each registration's name matches the className given to coded.
XRBQJ_REGISTER_ENTRY_FORM(TFrmSci, frmSciDef);
XRBQJ_REGISTER_ENTRY_FORM(TFrmCiNormas, frmCiNormasDef);
XRBQJ_REGISTER_ENTRY_FORM(TFrmCiPlano, frmCiPlanoDef);

} // namespace xrbqj::ui
