// "05 - Conselho Municipal": the entity's councils, their members and their
// meetings. Members and meetings carry their council's entity, type, nature
// and start date; the layouts select them by those values.
#include "entry/frmconselhoprev.h"

#include "core/taxid.h"

namespace xrbqj::ui {

using namespace Qt::Literals::StringLiterals;

// The list is built on the first call and kept in a function-local static, so every caller gets a
// reference to the same sixteen entries. The two-digit prefix orders them from 01 to 16.
const QStringList &tiposConselho()
{
    static const QStringList list = {
        u"01-Educação"_s,
        u"02-Fundef"_s,
        u"03-Merenda Escolar"_s,
        u"04-Saúde"_s,
        u"05-Previdência"_s,
        u"06-Assistência Social"_s,
        u"07-Direitos da criança e do adolescente"_s,
        u"08-Cultura"_s,
        u"09-Turismo"_s,
        u"10-Trânsito/Transportes"_s,
        u"11-Meio Ambiente"_s,
        u"12-Segurança"_s,
        u"13-Idoso"_s,
        u"14-Trabalho e emprego"_s,
        u"15-Habitação e Saneamento"_s,
        u"16-Fundeb"_s,
    };
    return list;
}

// Built once like tiposConselho and returned by reference. It holds four natures, coded 01 to 04
// in list order.
const QStringList &naturezasConselho()
{
    static const QStringList list = {u"01-Fiscal"_s, u"02-Curador"_s, u"03-Administrativo"_s, u"04-Deliberativo"_s};
    return list;
}

namespace {

// This is the entity check that starts councilChecks for all three forms. No condition is given in
// its third part.
const RequiredCheck kEntidade{u"EMPRESA"_s, u"Campo Entidade Obrigatório!!!"_s, {}};

// The four values that name a council, first on all three forms.
QList<FieldDef> councilFields()
{
    return {
        entityField(),
        comboField(u"TIPO_CONSELHO"_s, u"Tipo de Conselho"_s, tiposConselho()).spanning(2),
        comboField(u"NATUREZA"_s, u"Natureza"_s, naturezasConselho()),
        dateField(u"DATAINICIO"_s, u"Data Inicio"_s).startLine(),
    };
}

// The checks follow councilFields one for one and in the same order. Each call returns a new list,
// so a form can append its own checks with << without touching the list another form gets.
QList<RequiredCheck> councilChecks()
{
    return {
        kEntidade,
        {u"TIPO_CONSELHO"_s, u"Campo Tipo de Conselho Obrigatório!!!"_s, {}},
        {u"NATUREZA"_s, u"Campo Natureza Obrigatório!!!"_s, {}},
        {u"DATAINICIO"_s, u"Campo Data Obrigatório!!!"_s, {}},
    };
}

} // namespace

// This is the council row itself. The four council values are followed by the law's number and its
// year, and the grid shows the same six columns with their own titles.
FormDef frmConselhoDef()
{
    FormDef d;
    d.className = u"TFrmConselho"_s;
    d.title = u"Lançamento de Conselhos Municipais"_s;
    d.readSql = u"SELECT * FROM XRBQJ_CONSMUNIC"_s;
    d.fields << councilFields()
             << textField(u"LEI_NUMERO"_s, u"Lei Número"_s).digits()
             << yearField(u"ANOLEI"_s, u"Ano Lei"_s);
    d.grid = {
        {u"EMPRESA"_s, u"Entidade"_s},
        {u"TIPO_CONSELHO"_s, u"Tipo"_s},
        {u"NATUREZA"_s, u"Natureza"_s},
        {u"DATAINICIO"_s, u"Data de Inicio"_s},
        {u"LEI_NUMERO"_s, u"Lei"_s},
        {u"ANOLEI"_s, u"Ano da Lei"_s},
    };
    // All six fields of the council form get a check: the four from councilChecks and the law's
    // number and year.
    d.required = councilChecks()
               << RequiredCheck{u"LEI_NUMERO"_s, u"Campo Lei Número Obrigatório!!!"_s, {}}
               << RequiredCheck{u"ANOLEI"_s, u"Campo Ano Lei Obrigatório!!!"_s, {}};
    return d;
}

// A member names its council by the four council values. It then adds the appointing act (type,
// number and date), the person's CPF and name, the member type, the start of validity and whom the
// member represents.
FormDef frmConselhoMembroDef()
{
    FormDef d;
    d.className = u"TFrmConselhomembro"_s;
    d.title = u"Lançamento de Membros do Conselho Municipal"_s;
    d.readSql = u"SELECT * FROM XRBQJ_CONSMEMBRO"_s;
    // The CPF check runs only when the user leaves the field, and it skips a blank CPF. A blank
    // one is stopped instead by the required check on save.
    d.fields << councilFields()
             // The layout writes the act's number as digits.
             << textField(u"NUMDOCUMENTO"_s, u"Documento"_s).digits()
             << maskedField(u"CPF"_s, u"CPF"_s, masks::cpf).whenLeft([](EditSession &s) {
                    // A mistyped CPF is pointed out; the save does not check it again.
                    if (!s.isBlank(u"CPF"_s) && !ValidaCPF(s.text(u"CPF"_s)))
                        throw FieldError(u"CPF Inválido!!!"_s, u"CPF"_s, FieldError::Box::Plain);
                })
             << textField(u"NOME"_s, u"Nome"_s).spanning(2).startLine()
             << comboField(u"TIPO_MEMBRO"_s, u"Tipo de Membro"_s,
                           {u"1-Membro Designado"_s, u"2-Membro Representante"_s, u"3-Presidente"_s})
             << dateField(u"DATAVIGENCIA"_s, u"Data Vingência"_s)
             << textField(u"REPRESENTATIVIDADE"_s, u"Representatividade"_s).spanning(2).startLine()
             << comboField(u"TIPODOCUMENTO"_s, u"Tipo Documento"_s, {u"1-Decreto"_s, u"2-Portaria"_s})
             << dateField(u"DATADOCUMENTO"_s, u"Data Documento"_s);
    // The twelve columns in table order.
    for (const char *c : {"EMPRESA", "TIPO_CONSELHO", "NATUREZA", "DATAINICIO", "NUMDOCUMENTO", "CPF", "NOME", "TIPO_MEMBRO",
                          "DATAVIGENCIA", "REPRESENTATIVIDADE", "TIPODOCUMENTO", "DATADOCUMENTO"})
        d.grid << GridColumn(QString::fromLatin1(c));
    // With these eight added to the four council checks, every one of the member form's twelve
    // fields is required. They are the same twelve columns the grid lists.
    d.required = councilChecks() << RequiredCheck{u"NUMDOCUMENTO"_s, u"Campo Documento Obrigatório!!!"_s, {}}
                                 << RequiredCheck{u"CPF"_s, u"Campo CPF Obrigatório!!!"_s, {}}
                                 << RequiredCheck{u"NOME"_s, u"Campo Nome Obrigatório!!!"_s, {}}
                                 << RequiredCheck{u"TIPO_MEMBRO"_s, u"Campo Tipo de Membro Obrigatório!!!"_s, {}}
                                 << RequiredCheck{u"DATAVIGENCIA"_s, u"Campo Data de Vigência Obrigatório!!!"_s, {}}
                                 << RequiredCheck{u"REPRESENTATIVIDADE"_s, u"Campo Representatividade Obrigatório!!!"_s, {}}
                                 << RequiredCheck{u"TIPODOCUMENTO"_s, u"Campo Tipo de Documento Obrigatório!!!"_s, {}}
                                 << RequiredCheck{u"DATADOCUMENTO"_s, u"Campo Data do Documento Obrigatório!!!"_s, {}};
    return d;
}

// A meeting adds its date and its type, extraordinary or ordinary, to the four council values. All
// six fields are required.
FormDef frmConselhoReuniaoDef()
{
    FormDef d;
    d.className = u"TFrmConselhoReuniao"_s;
    d.title = u"Lançamento de Reunião de Conselho"_s;
    d.readSql = u"SELECT * FROM XRBQJ_CONSREUNIAO"_s;
    d.fields << councilFields()
             << dateField(u"DATAREUNIAO"_s, u"Data da Reunião"_s)
             << comboField(u"TIPOREUNIAO"_s, u"Tipo Reunião"_s, {u"1-Extraordinária"_s, u"2-Ordinárias"_s});
    // The grid is built from the column names alone, in table order, and no titles are given here.
    for (const char *c : {"EMPRESA", "TIPO_CONSELHO", "NATUREZA", "DATAINICIO", "DATAREUNIAO", "TIPOREUNIAO"})
        d.grid << GridColumn(QString::fromLatin1(c));
    d.required = councilChecks() << RequiredCheck{u"DATAREUNIAO"_s, u"Campo Data da Reunião Obrigatório!!!"_s, {}}
                                 << RequiredCheck{u"TIPOREUNIAO"_s, u"Campo Tipo da Reunião Obrigatório!!!"_s, {}};
    return d;
}

// The first argument of each registration repeats the className its definition sets.
XRBQJ_REGISTER_ENTRY_FORM(TFrmConselho, frmConselhoDef);
XRBQJ_REGISTER_ENTRY_FORM(TFrmConselhomembro, frmConselhoMembroDef);
XRBQJ_REGISTER_ENTRY_FORM(TFrmConselhoReuniao, frmConselhoReuniaoDef);

} // namespace xrbqj::ui
