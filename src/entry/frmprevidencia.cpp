// "06 - Previdência": the entity's own pension scheme. The tables keep a
// month item ("03-Março") and no year.
#include "entry/frmconselhoprev.h"

namespace xrbqj::ui {

using namespace Qt::Literals::StringLiterals;

// There are twelve items in month order, zero-padded, such as "03-Março". Through mes(), the
// expense, payroll and resource forms share them.
const QStringList &mesesReferencia()
{
    static const QStringList list = {u"01-Janeiro"_s, u"02-Fevereiro"_s, u"03-Março"_s,    u"04-Abril"_s,
                                     u"05-Maio"_s,    u"06-Junho"_s,     u"07-Julho"_s,    u"08-Agosto"_s,
                                     u"09-Setembro"_s, u"10-Outubro"_s,  u"11-Novembro"_s, u"12-Dezembro"_s};
    return list;
}

// There are nine entity types plus the empty item. The payroll and resource forms use them through
// tipoEntidade().
const QStringList &tiposEntidade()
{
    // The empty last item clears the choice (and the save then asks for it).
    static const QStringList list = {u"1-Prefeitura"_s, u"2-Câmara"_s, u"3-Previdência Social"_s, u"4-Assistência Social"_s,
                                     u"5-Educação/Ensino"_s, u"6-Saúde"_s, u"7-Água e Esgoto"_s, u"8-Consórcio"_s,
                                     u"9-Associação"_s, QString()};
    return list;
}

namespace {

// These required checks are shared across the forms below. The entity check is in all five. The
// law checks appear in the benefit and contribution forms. The month and value checks appear in
// the expense, payroll and resource forms. The entity-type and unit checks appear in payroll and
// resource.
const RequiredCheck kEntidade{u"EMPRESA"_s, u"Campo Entidade Obrigatório!!!"_s, {}};
const RequiredCheck kLei{u"LEI_NUMERO"_s, u"Campo Lei Número Obrigatório!!!"_s, {}};
const RequiredCheck kAnoLei{u"ANOLEI"_s, u"Campo Ano Lei Obrigatório!!!"_s, {}};
const RequiredCheck kMes{u"MES"_s, u"Campo Mês de Referência Obrigatório!!!"_s, {}};
const RequiredCheck kTipoEntidade{u"TIPOENTIDADE"_s, u"Campo Tipo de Entidade Obrigatório!!!"_s, {}};
const RequiredCheck kUg{u"UGCODIGO"_s, u"Campo Código da UG Obrigatório!!!"_s, {}};
const RequiredCheck kValor{u"VALOR"_s, u"Campo Valor da Despesa Obrigatório!!!"_s, {}};

// The new line is built in, so every form places the law number at the start of a row.
FieldDef leiNumero()
{
    return textField(u"LEI_NUMERO"_s, u"Lei Número"_s).digits().startLine();
}

// This pairs with leiNumero: each form that asks for the law number also asks for its year.
FieldDef anoLei()
{
    return yearField(u"ANOLEI"_s, u"Ano Lei"_s);
}

// Each helper returns a fresh FieldDef on every call. A form can therefore chain options such as
// startLine onto mes() or valor() without changing the field in the other forms.
FieldDef mes()
{
    return comboField(u"MES"_s, u"Mês de Referência"_s, mesesReferencia());
}

FieldDef tipoEntidade()
{
    return comboField(u"TIPOENTIDADE"_s, u"Tipo Entidade"_s, tiposEntidade());
}

FieldDef ugCodigo()
{
    return textField(u"UGCODIGO"_s, u"Código da UG"_s);
}

FieldDef valor()
{
    return numberField(u"VALOR"_s, u"Valor"_s);
}

} // namespace

// Like every form in this file, this one reads its table with no ORDER BY and sets no key columns.
// The benefit type spans two columns, and the law number starts the next line.
FormDef frmPrevBeneficioDef()
{
    FormDef d;
    d.className = u"TFrmPrevBeneficio"_s;
    d.title = u"Lançamento da Tabela Previdência Beneficio"_s;
    d.readSql = u"SELECT * FROM XRBQJ_PREVBENEFICIO"_s;
    d.fields << entityField()
             << comboField(u"TIPOBENEFICIO"_s, u"Tipo de Beneficio"_s,
                           {u"01-Salário Família"_s, u"02-Salário Maternidade"_s, u"03-Auxilio Funderal"_s, u"04-Auxílio Doença"_s,
                            u"36-Auxílio Natalidade"_s, u"37-Auxílio Reclusão"_s, u"38-Auxílio Creche"_s, u"39-Auxílio Invalidez"_s,
                            u"40-Auxílio Acidente"_s, u"41-Assistência Pré - Escolar"_s})
                    .spanning(2)
             << leiNumero() << anoLei();
    d.grid = {
        {u"EMPRESA"_s, u"Entidade"_s},
        {u"TIPOBENEFICIO"_s, u"Tipo Benefício"_s},
        {u"LEI_NUMERO"_s, u"Lei Número"_s},
        {u"ANOLEI"_s, u"Ano Lei"_s},
    };
    d.required = {kEntidade, {u"TIPOBENEFICIO"_s, u"Campo Tipo de Benefício Obrigatório!!!"_s, {}}, kLei, kAnoLei};
    return d;
}

// Five checks apply here: the three shared ones, the contribution type and the rate.
FormDef frmPrevContribuicaoDef()
{
    FormDef d;
    d.className = u"TFrmPrevContribuicao"_s;
    d.title = u"Lançamento de Aliquota de Contribuição"_s;
    d.readSql = u"SELECT * FROM XRBQJ_PREVCONTRIBUICAO"_s;
    d.fields << entityField()
             << comboField(u"TIPOCONTRIBUICAO"_s, u"Tipo de Beneficio"_s,
                           {u"1-Patronal"_s, u"2-Servidor"_s, u"3-Inativo"_s, u"4-Pensionista"_s})
             << leiNumero() << anoLei() << percentField(u"ALIQUOTA"_s, u"Aliquota"_s);
    d.grid = {
        {u"EMPRESA"_s, u"Entidade"_s},
        {u"TIPOCONTRIBUICAO"_s, u"Tipo Contribuição"_s},
        {u"LEI_NUMERO"_s, u"Lei Número"_s},
        {u"ANOLEI"_s, u"Ano Lei"_s},
        {u"ALIQUOTA"_s, u"Aliquota"_s},
    };
    d.required = {kEntidade, {u"TIPOCONTRIBUICAO"_s, u"Campo Tipo de Contribuição Obrigatório!!!"_s, {}}, kLei, kAnoLei,
                  {u"ALIQUOTA"_s, u"Campo Aliquota Obrigatório!!!"_s, {}}};
    return d;
}

// The expense type spans two columns. The value starts a new line after the month.
FormDef frmPrevDespesaDef()
{
    FormDef d;
    d.className = u"TFrmPrevDespesa"_s;
    d.title = u"Lançamento de Despesa Realizadas"_s;
    d.readSql = u"SELECT * FROM XRBQJ_PREVDESPESA"_s;
    d.fields << entityField()
             << comboField(u"TIPODESPESA"_s, u"Tipo de Beneficio"_s,
                           {u"01-Proventos"_s, u"02-Pensões"_s, u"03-Outros Benef. Previdênciarios"_s, u"04-Despesa Administrativa"_s,
                            u"05-Despesa com Aplicações Financeiras"_s, u"06-Serviço de Calculo Atuarial"_s,
                            u"07-Consultoria e Assessoria Técnica"_s, u"08-Alocação de Sistemas"_s, u"09-Contribuição de Reservas"_s,
                            u"10-Pagto. Pessoal Vinculados ao RPPS"_s})
                    .spanning(2)
             << mes() << valor().startLine();
    d.grid = {
        {u"EMPRESA"_s, u"Entidade"_s},
        {u"TIPODESPESA"_s, u"Tipo Despesa"_s},
        {u"MES"_s, u"Mês Referência"_s},
        {u"VALOR"_s, u"Valor da Despesa"_s},
    };
    d.required = {kEntidade, {u"TIPODESPESA"_s, u"Campo Tipo de Despesa Obrigatório!!!"_s, {}}, kMes, kValor};
    return d;
}

// Six checks apply, the most of any form here. The entity type, payroll type, month, unit code and
// value are all demanded alongside the entity.
FormDef frmPrevFolhaDef()
{
    FormDef d;
    d.className = u"TFrmPrevFolha"_s;
    d.title = u"Lançamento de Folha Segurado"_s;
    d.readSql = u"SELECT * FROM XRBQJ_PREVFOLHA"_s;
    d.fields << entityField() << tipoEntidade()
             << comboField(u"TIPORFOLHA"_s, u"Tipo de Folha"_s, {u"1-Servidor"_s, u"2-Inativo"_s, u"3-Pensionista"_s})
             << mes() << ugCodigo() << valor();
    d.grid = {
        {u"EMPRESA"_s, u"Entidade"_s},
        {u"UGCODIGO"_s, u"UG"_s},
        {u"TIPOENTIDADE"_s, u"Tipo Entidade"_s},
        {u"TIPORFOLHA"_s, u"Tipo Folha"_s},
        {u"MES"_s, u"Mês Referência"_s},
        {u"VALOR"_s, u"Valor"_s},
    };
    d.required = {kEntidade, kTipoEntidade, {u"TIPORFOLHA"_s, u"Campo Tipo de Folha Obrigatório!!!"_s, {}}, kMes, kUg, kValor};
    return d;
}

// This is the only form here that demands both a month item and a full date.
FormDef frmPrevRecursoDef()
{
    FormDef d;
    d.className = u"TFrmPrevRecurso"_s;
    d.title = u"Lançamento de Origem do Recurso"_s;
    d.readSql = u"SELECT * FROM XRBQJ_PREVRECURSO"_s;
    d.fields << entityField() << tipoEntidade()
             << comboField(u"TIPORECURSO"_s, u"Tipo de Recurso"_s,
                           {u"1-Servidor"_s, u"2-Patronal"_s, u"3-Aplicação Financeira"_s, u"4-Recebimento Compensação Financeira"_s,
                            u"5-Recebimento Multas e Juros de Mora"_s, u"6-Parcelamento de Dívida"_s})
                    .spanning(2)
             << mes().startLine() << dateField(u"DATA"_s, u"Data"_s) << valor() << ugCodigo();
    d.grid = {
        {u"EMPRESA"_s, u"Empresa"_s},
        {u"UGCODIGO"_s, u"UG"_s},
        {u"TIPOENTIDADE"_s, u"Tipo Entidade"_s},
        {u"TIPORECURSO"_s, u"Tipo Recurso"_s},
        {u"DATA"_s, u"Data"_s},
        {u"MES"_s, u"Mês Referência"_s},
        {u"VALOR"_s, u"Valor"_s},
    };
    d.required = {kEntidade, kTipoEntidade, {u"TIPORECURSO"_s, u"Campo Tipo de Recurso Obrigatório!!!"_s, {}}, kMes,
                  {u"DATA"_s, u"Campo Data Obrigatório!!!"_s, {}}, kValor, kUg};
    return d;
}

// Each first argument matches the className set in its definition.
XRBQJ_REGISTER_ENTRY_FORM(TFrmPrevBeneficio, frmPrevBeneficioDef);
XRBQJ_REGISTER_ENTRY_FORM(TFrmPrevContribuicao, frmPrevContribuicaoDef);
XRBQJ_REGISTER_ENTRY_FORM(TFrmPrevDespesa, frmPrevDespesaDef);
XRBQJ_REGISTER_ENTRY_FORM(TFrmPrevFolha, frmPrevFolhaDef);
XRBQJ_REGISTER_ENTRY_FORM(TFrmPrevRecurso, frmPrevRecursoDef);

} // namespace xrbqj::ui
