// "11 - Responsável": the persons responsible for the entity, their
// remuneration, their periods of activity and, per period, their declared
// assets and debt balances.
#include "entry/frmcontroleresp.h"

#include "core/database.h"
#include "widgets/lookup.h"

#include <QRegularExpression>
#include <QSqlQuery>

namespace xrbqj::ui {

using namespace Qt::Literals::StringLiterals;

// The query checks a typed registration against XRBQJ_RESP; the callback opens FrmLocResp on the
// session's database and returns its choice. queryLookup receives both.
CodeLookup responsavelLookup()
{
    return queryLookup(u"select * from XRBQJ_RESP where PESS_MATRICULA = ?"_s, [](EditSession &s, QWidget *parent) {
        return FrmLocResp(s.database(), parent).choose();
    });
}

// distinct keeps one row per ORGAO and nome pair for the typed code; the picker is FrmLocOrgao.
CodeLookup orgaoLookup()
{
    return queryLookup(u"select distinct ORGAO,nome from TABORGAO where ORGAO = ?"_s, [](EditSession &s, QWidget *parent) {
        return FrmLocOrgao(s.database(), parent).choose();
    });
}

// The check query and the picker's list carry the same TIPO_RESP filter, so a code the picker
// cannot offer is refused when typed too. frmRespBemDef passes true, and frmRespDivDef false to
// accept any period.
CodeLookup periodoLookup(bool declarantsOnly)
{
    // Only the kinds of responsible person who declare their assets.
    const QString types = declarantsOnly ? u" AND TIPO_RESP IN ('03','04','05')"_s : QString();
    // Captured by value, because the picker lambda is called after this function has returned.
    const QString list = declarantsOnly ? u"SELECT * FROM XRBQJ_RESPATIV WHERE TIPO_RESP IN ('03','04','05') ORDER BY CODIGO"_s
                                        : u"SELECT * FROM XRBQJ_RESPATIV ORDER BY CODIGO"_s;
    // The filter goes after the CODIGO placeholder, so the single bound value still binds to
    // CODIGO: "... WHERE CODIGO = ? AND TIPO_RESP IN (...)".
    return queryLookup(u"select * FROM XRBQJ_RESPATIV WHERE CODIGO = ?"_s + types,
                       [list](EditSession &s, QWidget *parent) { return FrmLocAtiv(s.database(), list, {}, parent).choose(); });
}

// The typed code is checked against desfor.codif, and the picker lists suppliers ordered by name.
CodeLookup credorPorNomeLookup()
{
    return queryLookup(u"select codif from desfor where codif = ?"_s, [](EditSession &s, QWidget *parent) {
        return FrmLocDesfor(s.database(), FrmLocDesfor::Order::Nome, parent).choose();
    });
}

namespace {

// The shared base of the forms keyed by CODIGO: they read the whole table, write back to it and
// open alteration on double click. order is appended raw, so it must begin with a space: " DESC"
// gives "ORDER BY CODIGO DESC", and an empty string keeps ascending order.
FormDef coded(const QString &className, const QString &title, const QString &table, const QString &order)
{
    FormDef d;
    d.className = className;
    d.title = title;
    d.readSql = u"SELECT * FROM "_s + table + u" ORDER BY CODIGO"_s + order;
    d.targetTable = table;
    d.keyColumns = {u"CODIGO"_s};
    d.doubleClickAlters = true;
    return d;
}

// Only the column and the title handed to referenceLookup vary; the code comes from
// TIPO_RESPONSAVEL.XML by TRESP_CODIGO, and the label is always "Tipo Resp.".
FieldDef tipoResponsavel(const QString &column, const QString &title)
{
    return codeField(column, u"Tipo Resp."_s, referenceLookup(u"TIPO_RESPONSAVEL.XML"_s, u"TRESP_CODIGO"_s, title));
}

// A registration is taken once: on inclusion, and on alteration when it was
// changed.
void matriculaUnica(EditSession &s)
{
    const QString matricula = s.text(u"PESS_MATRICULA"_s);
    // On alteration, an unchanged registration passes without a query, so a record does not
    // collide with itself; the comparison is on trimmed text, so " 123" and "123" count as
    // unchanged.
    if (s.operation() == EditSession::Operation::Alter
        && matricula.trimmed() == s.rememberedValue(u"PESS_MATRICULA"_s).toString().trimmed())
        return;
    // Any existing row with this registration refuses the save; the text is bound untrimmed, and
    // the FieldError carries PESS_MATRICULA as its field.
    if (s.database().query(u"SELECT * FROM XRBQJ_RESP WHERE PESS_MATRICULA = ?"_s, {matricula}).next())
        throw FieldError(u"Matrícula já Cadastrada!!!"_s, u"PESS_MATRICULA"_s);
}

} // namespace

// Keyed by PESS_MATRICULA and ordered by NOME, so it is built by hand instead of through coded.
FormDef frmCadRespDef()
{
    FormDef d;
    d.className = u"TFrmCadResp"_s;
    d.title = u"Cadastro de Responsáveis"_s;
    d.readSql = u"SELECT * FROM XRBQJ_RESP ORDER BY NOME ASCENDING"_s;
    d.targetTable = u"XRBQJ_RESP"_s;
    d.keyColumns = {u"PESS_MATRICULA"_s};
    d.refresh = RefreshPolicy::OnCancel;
    d.doubleClickAlters = true;
    d.fields << textField(u"PESS_MATRICULA"_s, u"Matricula"_s)
             << textField(u"NOME"_s, u"Nome"_s).spanning(2)
             << textField(u"RG"_s, u"RG"_s)
             << comboField(u"CASADO"_s, u"Casado"_s, {u"SIM"_s, u"NÃO"_s}).startLine()
             << textField(u"CONJUGUE"_s, u"Conjuge"_s).spanning(2)
             // Checked as every CPF of the module: a wrong check digit is refused.
             << cpfField(u"CPFCONJUGUE"_s, u"CPF Conjuge"_s, u"CPF do Conjuge Inválido!!!"_s)
             << textField(u"NOMEPAI"_s, u"Pai"_s).spanning(2).startLine()
             << textField(u"NOMEMAE"_s, u"Mãe"_s).spanning(2)
             << textField(u"ENDERECO"_s, u"Endereço"_s).spanning(2).startLine()
             << textField(u"COMPLEMENTO"_s, u"Complemento"_s)
             << textField(u"BAIRRO"_s, u"Bairro"_s)
             << maskedField(u"CEP"_s, u"CEP"_s, masks::cep).startLine()
             << maskedField(u"FONE"_s, u"Telefone"_s, masks::fone)
             // Mobile numbers have nine digits.
             << maskedField(u"CELULAR"_s, u"Celular"_s, u"(99)99999-9999"_s)
             << textField(u"EMAIL"_s, u"Email"_s).lower().spanning(4).startLine().checkedBy([](EditSession &s) {
                    // name@domain: an address without them reaches nobody.
                    static const QRegularExpression address(u"^[^@\\s]+@[^@\\s]+\\.[^@\\s]+$"_s);
                    const QString email = s.text(u"EMAIL"_s).trimmed();
                    if (!email.isEmpty() && !address.match(email).hasMatch())
                        throw FieldError(u"Email inválido: \"%1\"!!!"_s.arg(email), u"EMAIL"_s);
                });
    d.grid = {
        {u"PESS_MATRICULA"_s, u"Matricula"_s}, {u"NOME"_s, u"Nome"_s},         {u"RG"_s},
        {u"CASADO"_s, u"Casado"_s},            {u"CONJUGUE"_s, u"Conjugue"_s}, {u"CPFCONJUGUE"_s, u"CPF Conjugue"_s},
        {u"NOMEPAI"_s, u"Pai"_s},              {u"NOMEMAE"_s, u"Mãe"_s},       {u"ENDERECO"_s, u"Endereço"_s},
        {u"COMPLEMENTO"_s, u"Compl."_s},       {u"BAIRRO"_s, u"Bairro"_s},     {u"CEP"_s},
        {u"FONE"_s, u"Telefone"_s},            {u"CELULAR"_s, u"Celular"_s},   {u"EMAIL"_s, u"Email"_s},
    };
    // CONJUGUE and CPFCONJUGUE are required only while CASADO reads exactly "SIM"; "NÃO" or a
    // blank drops both requirements.
    const auto casado = [](const EditSession &s) { return s.text(u"CASADO"_s) == u"SIM"_s; };
    // The second PESS_MATRICULA entry has no message and carries matriculaUnica, so the uniqueness
    // check sits in the same list as the plain required fields.
    d.required = {
        {u"PESS_MATRICULA"_s, u"Campo \"Matricula\" Obrigatório!!!"_s, {}},
        {u"PESS_MATRICULA"_s, QString(), {}, matriculaUnica},
        {u"NOME"_s, u"Campo \"Nome\" Obrigatório!!!"_s, {}},
        {u"RG"_s, u"Campo \"RG\" Obrigatório!!!"_s, {}},
        {u"CONJUGUE"_s, u"Campo \"Nome do Conjugue\" Obrigatório!!!"_s, casado},
        {u"CPFCONJUGUE"_s, u"Campo \"CPF do Conjugue\" Obrigatório!!!"_s, casado},
        {u"NOMEMAE"_s, u"Campo \"Nãe\" Obrigatório!!!"_s, {}},
        {u"ENDERECO"_s, u"Campo \"Endereço\" Obrigatório!!!"_s, {}},
        {u"BAIRRO"_s, u"Campo \"Bairro\" Obrigatório!!!"_s, {}},
        {u"CEP"_s, u"Campo \"CEP\" Obrigatório!!!"_s, {}},
    };
    // A new record starts as married, so the spouse fields are required until CASADO is changed.
    d.onNewRecord = [](EditSession &s) { s.setValue(u"CASADO"_s, u"SIM"_s); };
    return d;
}

FormDef frmRemRespDef()
{
    // " DESC" lists the newest codes first.
    FormDef d = coded(u"TFrmRemResp"_s, u"Remuneração Responsável"_s, u"XRBQJ_REMRESP"_s, u" DESC"_s);
    d.fields << entityField() << tipoResponsavel(u"TIPO"_s, u"T.I. TIPO RESPONSÁVEL"_s)
             << monthField(u"MES"_s, u"Mês"_s) << yearField(u"ANO"_s, u"Ano"_s)
             // The law goes to the court as a number.
             << textField(u"LEI"_s, u"Lei"_s).digits().startLine() << dateField(u"DTLEI"_s, u"Data Lei"_s)
             << dateField(u"DTVIG"_s, u"Vig.Subsidio"_s) << numberField(u"VALOR"_s, u"Valor"_s);
    d.grid = {
        {u"CODIGO"_s, u"Código"_s},    {u"MES"_s, u"Mês"_s},       {u"ANO"_s, u"Ano"_s},
        {u"LEI"_s, u"Lei"_s},          {u"DTLEI"_s, u"Data Lei"_s}, {u"EMPRESA"_s, u"Empresa"_s},
        {u"TIPO"_s, u"Tipo"_s},        {u"DTVIG"_s, u"Vigência"_s}, {u"VALOR"_s, u"Valor"_s},
    };
    d.required = {
        {u"EMPRESA"_s, u"Campo Entidade Obrigatório!!!"_s, {}},
        {u"TIPO"_s, u"Campo Tipo do Responsável Obrigatório!!!"_s, {}},
        {u"MES"_s, u"Campo Mês Obrigatório!!!"_s, {}},
        {u"ANO"_s, u"Campo Ano Obrigatório!!!"_s, {}},
        {u"LEI"_s, u"Campo Lei Obrigatório!!!"_s, {}},
        {u"DTLEI"_s, u"Campo Data da Lei Obrigatório!!!"_s, {}},
        {u"DTVIG"_s, u"Campo Data da Vigência Obrigatório!!!"_s, {}},
        {u"VALOR"_s, u"Campo Valor Obrigatório!!!"_s, {}},
    };
    d.notes = periodNotes();
    return d;
}

FormDef frmRespAtivDef()
{
    // Newest codes first, as in the remuneration form.
    FormDef d = coded(u"TFrmRespAtiv"_s, u"Responsável Período Atividade"_s, u"XRBQJ_RESPATIV"_s, u" DESC"_s);
    d.fields << codeField(u"PESS_MATRICULA"_s, u"Responsável"_s, responsavelLookup())
             << tipoResponsavel(u"TIPO_RESP"_s, u"T.I. TIPO DE RESPONSÁVEL"_s)
             << radioField(u"TIPO_ATIV"_s, u"Tipo de Atividade"_s, {u"1-Inicio Atividade"_s, u"2-Fim Atividade"_s}, {u"1"_s, u"2"_s})
                    .spanning(2)
             << dateField(u"DATA_REF"_s, u"Data Inicio/Fim"_s).startLine()
             << codeField(u"ORG_CODIGO"_s, u"Orgão"_s, orgaoLookup())
             << comboField(u"ORDENADOR"_s, u"Ordenador"_s, {u"SIM"_s, u"NÃO"_s});
    d.grid = {
        {u"CODIGO"_s, u"Código"_s},        {u"PESS_MATRICULA"_s, u"Matricula"_s},     {u"TIPO_RESP"_s, u"Tipo Resp."_s},
        {u"TIPO_ATIV"_s, u"Tipo Ativ."_s}, {u"DATA_REF"_s, u"Data Inicio/Fim"_s},     {u"ORG_CODIGO"_s, u"Orgão"_s},
        {u"ORDENADOR"_s, u"Ordenador"_s},
    };
    d.required = {
        {u"PESS_MATRICULA"_s, u"Campo \"Responsável\" Obrigatório!!!"_s, {}},
        {u"TIPO_RESP"_s, u"Campo \"Tipo Responsável\" Obrigatório!!!"_s, {}},
        {u"DATA_REF"_s, u"Campo \"Data Inicio/Fim\" Obrigatório!!!"_s, {}},
        {u"ORG_CODIGO"_s, u"Campo \"Orgão\" Obrigatório!!!"_s, {}},
    };
    // A new period starts as a start of activity ("1") with ORDENADOR "NÃO".
    d.onNewRecord = [](EditSession &s) {
        s.setValue(u"TIPO_ATIV"_s, u"1"_s);
        s.setValue(u"ORDENADOR"_s, u"NÃO"_s);
    };
    return d;
}

FormDef frmRespBemDef()
{
    // An empty order keeps the codes ascending.
    FormDef d = coded(u"TFrmRespBem"_s, u"Declaração Bem Responsável"_s, u"XRBQJ_RESPBEM"_s, QString());
    // Only periods of the declaring kinds are accepted here, both when typed and when picked.
    d.fields << codeField(u"CODATIV"_s, u"Resp. Ativ."_s, periodoLookup(true)).digits()
             << dateField(u"DATA_DECL"_s, u"Data Declaração"_s)
             << codeField(u"TIPO_BEM"_s, u"Tipo de Bem"_s, referenceLookup(u"TIPO_BEM.XML"_s, u"BEM_CODIGO"_s, u"T.I. TIPO DE BEM"_s))
                    .digits()
             << textField(u"COMPL_BEM"_s, u"Complemento"_s).spanning(4).startLine()
             << textField(u"REG_CARTORIO"_s, u"Reg.Cartório"_s).startLine()
             // The notary goes to the court with the declaration.
             << textField(u"CARTORIO"_s, u"Cartório"_s)
             << textField(u"ENDERECO"_s, u"Endereço Cartório"_s).spanning(2)
             << dateField(u"DTAQUISICAO"_s, u"Data Aquisição"_s).startLine()
             << codeField(u"CODIF"_s, u"Fornecedor"_s, credorPorNomeLookup()).digits()
             << numberField(u"VALOR"_s, u"Valor"_s);
    // The eleven columns in table order.
    for (const char *c : {"CODIGO", "CODATIV", "DATA_DECL", "TIPO_BEM", "COMPL_BEM", "REG_CARTORIO", "CARTORIO", "ENDERECO",
                          "DTAQUISICAO", "CODIF", "VALOR"})
        d.grid << GridColumn(QString::fromLatin1(c));
    // Only the period, the declaration date and the asset type are required; the supplier, the
    // notary data and the value may stay empty.
    d.required = {
        {u"CODATIV"_s, u"Campo \"Responsável\" Obrigatório!!!"_s, {}},
        {u"DATA_DECL"_s, u"Campo \"Data de Inscrição\" Obrigatório!!!"_s, {}},
        {u"TIPO_BEM"_s, u"Campo \"Tipo de Bem\" Obrigatório!!!"_s, {}},
    };
    return d;
}

FormDef frmRespDivDef()
{
    FormDef d = coded(u"TFrmRespDiv"_s, u"Responsável Saldo Dívida"_s, u"XRBQJ_RESPDIV"_s, QString());
    // Any period is accepted, whatever its kind of responsible person.
    d.fields << codeField(u"CODATIV"_s, u"Resp.Ativ."_s, periodoLookup(false)).digits()
             << dateField(u"DATASALDO"_s, u"Data Saldo"_s)
             << textField(u"ORIGEM_DIVIDA"_s, u"Descrição da Origem da Dívida"_s).spanning(4).startLine()
             << numberField(u"VALOR"_s, u"Valor"_s).startLine();
    for (const char *c : {"CODIGO", "CODATIV", "DATASALDO", "ORIGEM_DIVIDA", "VALOR"})
        d.grid << GridColumn(QString::fromLatin1(c));
    d.required = {
        {u"CODATIV"_s, u"Campo \"Resp.Ativ.\" Obrigatório!!!"_s, {}},
        {u"DATASALDO"_s, u"Campo \"Data Saldo\" Obrigatório!!!"_s, {}},
        {u"ORIGEM_DIVIDA"_s, u"Campo \"Origem da Dívida\" Obrigatório!!!"_s, {}},
        {u"VALOR"_s, u"Campo \"Valor\" Obrigatório!!!"_s, {}},
    };
    return d;
}

// Binds each form class name to the function that builds its definition.
XRBQJ_REGISTER_ENTRY_FORM(TFrmCadResp, frmCadRespDef);
XRBQJ_REGISTER_ENTRY_FORM(TFrmRemResp, frmRemRespDef);
XRBQJ_REGISTER_ENTRY_FORM(TFrmRespAtiv, frmRespAtivDef);
XRBQJ_REGISTER_ENTRY_FORM(TFrmRespBem, frmRespBemDef);
XRBQJ_REGISTER_ENTRY_FORM(TFrmRespDiv, frmRespDivDef);

} // namespace xrbqj::ui
