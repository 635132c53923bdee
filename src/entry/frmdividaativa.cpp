// "09 - Dívida Ativa": inscriptions of tax and non-tax credits for collection
// and their write-offs.
#include "entry/frmdividas.h"

namespace xrbqj::ui {

namespace {

using namespace Qt::Literals::StringLiterals;

// These messages are shared by the inscription and write-off checks. Those name their inscription
// date differently: DATAINSCRICAO on inscriptions, DTINSC on write-offs.
const QString kEntidade = u"Campo Entidade Obrigatório!!!"_s;
const QString kDataInscricao = u"Campo Data de Inscrição Obrigatório!!!"_s;
const QString kAnoReferencia = u"Campo Ano de Referência Obrigatório!!!"_s;
const QString kReceita = u"Campo Receita Obrigatório!!!"_s;

// All four forms use this field. The revenue code is looked up through receitaLookup and typed
// through the revenue mask.
FieldDef receitaField()
{
    return codeField(u"CODRE"_s, u"Receita"_s, receitaLookup()).masked(masks::receita);
}

// The kind of a tax debt; the column keeps the code alone.
FieldDef tipoInscricaoField()
{
    // The radio shows the four long labels but stores only "1" to "4". It spans the whole panel
    // width on a line of its own.
    return radioField(u"TIPO"_s, u"Tipo de Inscrição"_s,
                      {u"1-Tributária de Contribuição de Melhoria"_s, u"2-Tributária de Impostos"_s, u"3-Tributária de Taxas"_s,
                       u"4-Inscrição de dívida atualizada e parcelada(renegociação)"_s},
                      {u"1"_s, u"2"_s, u"3"_s, u"4"_s})
        .spanning(kPanelColumns)
        .startLine();
}

// New tax inscriptions and tax write-offs start with type "1".
void tipoInscricaoDefault(EditSession &s)
{
    s.setValue(u"TIPO"_s, u"1"_s);
}

// The fields every inscription starts with, and their checks.
void inscriptionFields(FormDef &d)
{
    // Every inscription form must call this before its own additions. The required list is
    // assigned with =, which replaces any earlier checks, and the forms append their own checks
    // afterwards.
    d.fields << entityField() << dateField(u"DATAINSCRICAO"_s, u"Data de Inscrição"_s)
             << yearField(u"ANOREF"_s, u"Ano Ref."_s) << receitaField() << numberField(u"VALOR"_s, u"Valor"_s);
    d.required = {
        {u"EMPRESA"_s, kEntidade, {}},
        {u"DATAINSCRICAO"_s, kDataInscricao, {}},
        {u"ANOREF"_s, kAnoReferencia, {}},
        {u"CODRE"_s, kReceita, {}},
        {u"VALOR"_s, u"Campo Valor Obrigatório!!!"_s, {}},
    };
}

// The fields every write-off starts with, and their checks.
void writeOffFields(FormDef &d)
{
    // Every write-off form must call this before its own additions. It assigns the required list
    // and adds two rules, which then run ahead of any rule the form appends.
    d.fields << entityField() << dateField(u"DTINSC"_s, u"Data de Inscrição"_s) << yearField(u"ANOREF"_s, u"Ano Ref."_s)
             << receitaField()
             << codeField(u"MODALIDADE"_s, u"Modalidade"_s,
                          referenceLookup(u"MODALIDADE_BAIXA_DIVIDA_ATIVA.XML"_s, u"MBDA_CODIGO"_s, u"T.I. MODALIDADE BAIXA"_s))
             << numberField(u"VLRPRINCIPAL"_s, u"Vlr.Principal"_s) << numberField(u"VLRENCARGOS"_s, u"Vlr.Encargos"_s)
             << textField(u"LEI_NUMERO"_s, u"Lei"_s).digits() << dateField(u"DTBAIXA"_s, u"Data Baixa"_s)
             << textField(u"MOTIVO"_s, u"Motivo"_s).spanning(kPanelColumns).startLine();
    d.required = {
        {u"EMPRESA"_s, kEntidade, {}},
        {u"DTINSC"_s, kDataInscricao, {}},
        {u"ANOREF"_s, kAnoReferencia, {}},
        {u"CODRE"_s, kReceita, {}},
        {u"MODALIDADE"_s, u"Campo Modalidade Obrigatório!!!"_s, {}},
        {u"VLRPRINCIPAL"_s, u"Campo Vlr.Principal Obrigatório!!!"_s, {}},
        {u"VLRENCARGOS"_s, u"Campo Vlr.Encargos Obrigatório!!!"_s, {}},
        {u"DTBAIXA"_s, u"Campo Data da Baixa Obrigatório!!!"_s, {}},
    };
    // Remission, amnesty and cancellation ("1" to "3") rest on a law; they and
    // "7" need a reason. The modality is compared as typed.
    d.rules << [](EditSession &s) {
        // The modality is compared as exact text. So a typed "01" or " 1" does not count as 1 and
        // falls into the case with no law and no reason.
        const QString modalidade = s.text(u"MODALIDADE"_s);
        const bool byLaw = modalidade == u"1"_s || modalidade == u"2"_s || modalidade == u"3"_s;
        if (byLaw && s.isBlank(u"LEI_NUMERO"_s))
            throw FieldError(u"Campo Lei Obrigatório!!!"_s, u"LEI_NUMERO"_s);
        // With modality "5", for example, a law number is rejected, because the law belongs only
        // to 1, 2 and 3.
        if (!byLaw && !s.isBlank(u"LEI_NUMERO"_s))
            throw FieldError(u"Campo Lei não deve ser preenchido quando as Modalidade da Baixa for diferente de 1, 2 e 3!!!"_s,
                             u"LEI_NUMERO"_s);
        // Modality "7" needs a reason but no law. Modality "2" needs both, and "4" neither; a
        // filled reason on "4" is rejected.
        const bool withReason = byLaw || modalidade == u"7"_s;
        if (withReason && s.isBlank(u"MOTIVO"_s))
            throw FieldError(u"Campo Motivo Obrigatório!!!"_s, u"MOTIVO"_s);
        if (!withReason && !s.isBlank(u"MOTIVO"_s))
            throw FieldError(u"Campo Motivo não deve ser preenchido quando a Modalidade da Baixar for diferente de 1, 2, 3 e 7!!!"_s,
                             u"MOTIVO"_s);
    };
    // A credit is written off after it was inscribed, never before.
    d.rules << dateNotBefore(u"DTBAIXA"_s, u"DTINSC"_s, u"A Data da Baixa não pode ser anterior à Data de Inscrição!!!"_s);
}

// The columns of the coded active-debt tables, shared by their forms.
void codedTable(FormDef &d, const QString &table, const QString &order)
{
    // The order text is appended straight after CODIGO, so it must begin with a space: " DESC"
    // gives "ORDER BY CODIGO DESC", and an empty string keeps the database's default ascending
    // order. Inscriptions list the highest code first and write-offs the lowest.
    d.readSql = u"SELECT * FROM "_s + table + u" ORDER BY CODIGO"_s + order;
    d.targetTable = table;
    d.keyColumns = {u"CODIGO"_s};
    d.doubleClickAlters = true;
}

} // namespace

// A tax inscription is the shared inscription data plus its tax type, which new rows start at "1".
FormDef frmInscDivTribDef()
{
    FormDef d;
    d.className = u"TFrmInscDivTrib"_s;
    d.title = u"Lançamento de Inscrição de Dívida Ativa Tributária"_s;
    codedTable(d, u"XRBQJ_INSCDIVTRIB"_s, u" DESC"_s);
    inscriptionFields(d);
    d.fields << tipoInscricaoField();
    d.grid = {
        {u"CODIGO"_s, u"Código"_s},      {u"EMPRESA"_s, u"Entidade"_s}, {u"DATAINSCRICAO"_s, u"Inscrição"_s},
        {u"ANOREF"_s, u"Ano Ref."_s},    {u"CODRE"_s, u"Receita"_s},    {u"TIPO"_s, u"Tipo"_s},
        {u"VALOR"_s, u"Valor"_s},
    };
    d.onNewRecord = tipoInscricaoDefault;
    return d;
}

// A non-tax inscription adds the court process number, the debtor (looked up among creditors) and
// a description. The debtor is always required.
FormDef frmInscDivNTribDef()
{
    FormDef d;
    d.className = u"TFrmInscDivNTrib"_s;
    d.title = u"Lançamento de Inscrição de Dívida Ativa não Tributária"_s;
    codedTable(d, u"XRBQJ_INSCDIVNTRIB"_s, u" DESC"_s);
    inscriptionFields(d);
    d.fields << textField(u"PROCESSOXRB"_s, u"Processo XRB"_s).startLine() << codeField(u"CODIF"_s, u"Devedor"_s, credorLookup()).digits()
             << textField(u"DESCRICAO"_s, u"Descrição"_s).spanning(kPanelColumns).startLine();
    d.grid = {
        {u"CODIGO"_s, u"Código"_s}, {u"EMPRESA"_s, u"Entidade"_s}, {u"DATAINSCRICAO"_s, u"Inscrição"_s}, {u"ANOREF"_s, u"Ano Ref."_s},
        {u"CODRE"_s, u"Receita"_s}, {u"VALOR"_s, u"Valor"_s},      {u"PROCESSOXRB"_s, u"Num.Processo XRB"_s},
    };
    // Fines and debts the court imposes carry its process number.
    d.required << RequiredCheck{u"PROCESSOXRB"_s, u"Número do XRB Obrigatório para esta receita!!!"_s, [](const EditSession &s) {
        // The revenue is trimmed and compared with the two masked codes as text. Only for these
        // two does the process number become required.
        const QString receita = s.text(u"CODRE"_s).trimmed();
        return receita == u"1921.06.51.00"_s || receita == u"1932.99.51.01"_s;
    }} << RequiredCheck{u"CODIF"_s, u"Campo Devedor Obrigatório!!!"_s, {}};
    return d;
}

// A tax write-off is the shared write-off data plus the tax type, which new rows start at "1". Its
// rows list in ascending code order.
FormDef frmBxDivTribDef()
{
    FormDef d;
    d.className = u"TFrmBxDivTrib"_s;
    d.title = u"Lançamento de Baixa de Dívida Ativa Tributária"_s;
    codedTable(d, u"XRBQJ_BXDIVTRIB"_s, QString());
    writeOffFields(d);
    d.fields << tipoInscricaoField();
    d.grid = {
        {u"CODIGO"_s, u"Código"_s},        {u"EMPRESA"_s, u"Entidade"_s},          {u"DTINSC"_s, u"Dt.Inscrição"_s},
        {u"ANOREF"_s, u"Ano Ref."_s},      {u"CODRE"_s, u"Receita"_s},             {u"TIPO"_s, u"Tipo Inscr."_s},
        {u"MODALIDADE"_s, u"Modalidade"_s}, {u"DTBAIXA"_s, u"Dt.Baixa"_s},         {u"VLRPRINCIPAL"_s, u"Vlr.Principal"_s},
        {u"VLRENCARGOS"_s, u"Vlr.Encargos"_s}, {u"LEI_NUMERO"_s, u"Lei"_s},
    };
    d.onNewRecord = tipoInscricaoDefault;
    return d;
}

// A non-tax write-off names the inscription it settles by code, and that code is looked up among
// non-tax inscriptions.
FormDef frmBxDivNTribDef()
{
    FormDef d;
    d.className = u"TFrmBxDivNTrib"_s;
    d.title = u"Lançamento de Baixa de Dívida Ativa não Tributária"_s;
    codedTable(d, u"XRBQJ_BXDIVNTRIB"_s, QString());
    writeOffFields(d);
    // This field is not in the required list; the rule below checks it instead.
    d.fields << codeField(u"CODINSC"_s, u"Cód.Inscrição"_s, inscricaoNaoTributariaLookup()).digits().startLine();
    d.grid = {
        {u"CODIGO"_s, u"Código"_s},        {u"EMPRESA"_s, u"Entidade"_s},       {u"DTINSC"_s, u"Dt.Inscrição"_s},
        {u"ANOREF"_s, u"Ano Ref."_s},      {u"CODRE"_s, u"Receita"_s},          {u"MODALIDADE"_s, u"Modalidade"_s},
        {u"DTBAIXA"_s, u"Dt.Baixa"_s},     {u"VLRPRINCIPAL"_s, u"Vlr.Principal"_s}, {u"VLRENCARGOS"_s, u"Vlr.Encargos"_s},
        {u"LEI_NUMERO"_s, u"Lei"_s},
    };
    // Checked after the modality's rules.
    d.rules << [](EditSession &s) {
        // A blank inscription code stops the save with its own message, which names CODINSC as the
        // field at fault.
        if (s.isBlank(u"CODINSC"_s))
            throw FieldError(u"Código da Inscrição da Dívida Obrigatório!!!"_s, u"CODINSC"_s);
    };
    return d;
}

// Each registration's name matches the className its definition sets.
XRBQJ_REGISTER_ENTRY_FORM(TFrmInscDivTrib, frmInscDivTribDef);
XRBQJ_REGISTER_ENTRY_FORM(TFrmInscDivNTrib, frmInscDivNTribDef);
XRBQJ_REGISTER_ENTRY_FORM(TFrmBxDivTrib, frmBxDivTribDef);
XRBQJ_REGISTER_ENTRY_FORM(TFrmBxDivNTrib, frmBxDivNTribDef);

} // namespace xrbqj::ui
