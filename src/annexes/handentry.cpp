// The twelve hand-entry windows of the annexes. They share the entry forms'
// pattern but word their buttons and messages as the annexes do, save with an
// error limit of one and show no message after a successful save. The monthly
// windows check the month and the entity first, store the month with two
// digits and the exercise year; the windows keyed by a date store neither.

#include "annexes/handentry.h"

#include "core/database.h"
#include "core/taxid.h"

namespace xrbqj::ui {

namespace {

using Checks = QList<QPair<QString, QString>>; // column, message

// The texts shared by every annex entry window; beyond the save message, the removal message is
// cleared too, while both failure messages stay set.
FormTexts annexTexts()
{
    FormTexts t;
    t.cancelCaption = QStringLiteral("Cancelar");
    t.closeCaption = QStringLiteral("Fechar");
    t.noRecordToAlter = QStringLiteral("Não há Registros para Alterar!");
    t.noRecordToRemove = QStringLiteral("Não há Registros para Excluir!");
    t.noRecordWarns = true;
    t.saved.clear();
    t.removed.clear();
    t.saveFailed = QStringLiteral("Erro ao Gravar o Registro!");
    t.removeFailed = QStringLiteral("Erro ao Excluir o Registro!");
    return t;
}

// Fields common to every definition. The class name is "TFrmDig" plus the number, e.g. "XXIII"
// gives TFrmDigXXIII, the same name registered for it at the end of this file; rows are keyed by
// CODIGO unless a builder replaces keyColumns, as XLII does.
FormDef base(const QString &number, const QString &sql)
{
    FormDef d;
    d.className = QStringLiteral("TFrmDig") + number;
    d.title = QStringLiteral("Digitação do Anexo ") + number;
    d.readSql = sql;
    d.keyColumns = {QStringLiteral("CODIGO")};
    d.texts = annexTexts();
    d.errorLimit = 1;
    d.doubleClickAlters = true;
    return d;
}

// Appends one required check per pair in list order, with an empty third member; calling it twice
// adds to the earlier checks rather than replacing them.
void require(FormDef &d, const Checks &checks)
{
    for (const auto &[column, message] : checks)
        d.required << RequiredCheck{column, message, {}};
}

// Digits-only by default; XLI passes false, so its month field accepts any text and only the rule
// in monthly refuses a non-number.
FieldDef month(bool digitsOnly = true)
{
    FieldDef f = textField(QStringLiteral("MES"), QStringLiteral("Mês"));
    if (digitsOnly)
        f.digits();
    return f;
}

FieldDef entity()
{
    return entityField(QStringLiteral("ENTIDADE"), QStringLiteral("Entidade"));
}

// Every amount, and also the XXXIV rates, has two decimal places.
FieldDef amountField(const QString &column, const QString &caption)
{
    return numberField(column, caption, 2);
}

// A monthly window: the month and the entity first; the saved row keeps the
// month with two digits and the exercise year. A month outside 1..12 would
// never print, so it is refused.
FormDef monthly(const QString &number, const QString &sql, QList<FieldDef> fields, const Checks &further, bool digitsOnly = true)
{
    // Field order is month, entity, then the annex's own fields, and the month and entity checks
    // come before the extra checks in further.
    FormDef d = base(number, sql);
    d.fields << month(digitsOnly) << entity() << fields;
    require(d, Checks{{QStringLiteral("MES"), QStringLiteral("Campo Mês Obrigatório!")},
                      {QStringLiteral("ENTIDADE"), QStringLiteral("Campo Entidade Obrigatório!")}}
                   + further);
    // The rule both validates MES and rewrites MES and ANO in the session.
    d.rules << [](EditSession &s) {
        bool ok = false;
        // The text is trimmed before parsing: " 7" gives 7, while "", "abc" or "13" raise the
        // FieldError on MES.
        const int m = s.text(QStringLiteral("MES")).trimmed().toInt(&ok);
        if (!ok || m < 1 || m > 12)
            throw FieldError(QStringLiteral("Campo Mês Inválido!"), QStringLiteral("MES"));
        // Pads to two digits: 7 becomes "07", 12 stays "12", and "007" typed is stored as "07".
        s.setValue(QStringLiteral("MES"), QStringLiteral("%1").arg(m, 2, 10, QLatin1Char('0')));
        // The year is not typed: it is read from CADCLI's MEXER column, trimmed, on every run of
        // the rule, so each row takes the year stored there at that moment.
        s.setValue(QStringLiteral("ANO"), s.database().scalar(QStringLiteral("SELECT MEXER FROM CADCLI")).toString().trimmed());
    };
    return d;
}

// The leading grid columns of the monthly windows; XXXII and XXXIII shorten the entity title to
// "Ent.".
QList<GridColumn> entityMonthYear(const QString &entityTitle = QStringLiteral("Entidade"))
{
    return {{QStringLiteral("ENTIDADE"), entityTitle}, {QStringLiteral("MES"), QStringLiteral("Mês")}, {QStringLiteral("ANO"), QStringLiteral("Ano")}};
}

// Anexos VII and VIII: four categories of insured by eight values, the
// employer's four then the employees' four.
FormDef contributions(const QString &number)
{
    // Each prefix names a group of columns: "SA" with value 5 gives SA_VALOR5, so four prefixes by
    // eight values make 32 amount fields.
    static const QList<QPair<QString, QString>> categories{{QStringLiteral("ED"), QStringLiteral("Educação")},
                                                           {QStringLiteral("SA"), QStringLiteral("Saúde")},
                                                           {QStringLiteral("FU"), QStringLiteral("Fundef 60%")},
                                                           {QStringLiteral("DE"), QStringLiteral("Demais Segurados")}};
    // Indexed by v - 1: values 1 to 4 are the employer's, 5 to 8 the employees'; the fourth and
    // eighth captions are the same text.
    static const QStringList captions{QStringLiteral("Saldo Anterior não Transferido"), QStringLiteral("Liquidado no Mês"),
                                      QStringLiteral("Transferido no Mês"), QStringLiteral("Saldo Devedor p/Mês seguinte"),
                                      QStringLiteral("Saldo Anterior não Recolhido"), QStringLiteral("Retido no Mês"),
                                      QStringLiteral("Recolhido no Mês"), QStringLiteral("Saldo Devedor p/Mês seguinte")};
    QList<FieldDef> fields;
    for (const auto &[prefix, title] : categories) {
        for (int v = 1; v <= 8; ++v) {
            FieldDef f = amountField(QStringLiteral("%1_VALOR%2").arg(prefix).arg(v), captions.at(v - 1));
            // A heading is placed above the first value of each half, e.g. "Saúde - Servidores"
            // above SA_VALOR5.
            if (v == 1)
                f.under(title + QStringLiteral(" - Patronal"));
            else if (v == 5)
                f.under(title + QStringLiteral(" - Servidores"));
            fields << f;
        }
    }
    // The table name follows the number, e.g. XRBQJ_ANX_VIII; no further checks are passed, so
    // only month and entity are required.
    FormDef d = monthly(number, QStringLiteral("SELECT * FROM XRBQJ_ANX_%1 ORDER BY CODIGO ASC").arg(number), fields, {});
    d.grid = entityMonthYear();
    // The window is sized for the 32 amount fields.
    d.size = QSize(1100, 900);
    return d;
}

// Beyond month and entity, all four of its own fields are required.
FormDef anexoXXIII()
{
    FormDef d = monthly(QStringLiteral("XXIII"), QStringLiteral("SELECT * FROM XRBQJ_ANX_XXIII ORDER BY CODIGO ASC"),
                        {textField(QStringLiteral("PROCESSO"), QStringLiteral("Processo")),
                         textField(QStringLiteral("EXCECUTADO"), QStringLiteral("Nome do Executado")).spanning(2),
                         amountField(QStringLiteral("VALOR"), QStringLiteral("Valor R$")),
                         textField(QStringLiteral("SITUACAO"), QStringLiteral("Situação")).spanning(2)},
                        {{QStringLiteral("PROCESSO"), QStringLiteral("Campo Processo Obrigatório!")},
                         {QStringLiteral("EXCECUTADO"), QStringLiteral("Campo Nome do Executado Obrigatório!")},
                         {QStringLiteral("VALOR"), QStringLiteral("Campo Valor Obrigatório!")},
                         {QStringLiteral("SITUACAO"), QStringLiteral("Campo Situação Obrigatório!")}});
    // The grid adds process and value after entity, month and year, leaving the name and situation
    // to the form.
    d.grid = entityMonthYear() + QList<GridColumn>{{QStringLiteral("PROCESSO"), QStringLiteral("Processo")},
                                                   {QStringLiteral("VALOR"), QStringLiteral("Valor")}};
    return d;
}

// Built from base rather than monthly: there is no month field, no MES check and no rule filling
// MES and ANO.
FormDef anexoXXIV()
{
    FormDef d = base(QStringLiteral("XXIV"), QStringLiteral("SELECT * FROM XRBQJ_ANX_XXIV ORDER BY CODIGO ASC"));
    d.fields << entity() << textField(QStringLiteral("LEI"), QStringLiteral("Lei")) << dateField(QStringLiteral("DATA"), QStringLiteral("Data Lei"))
             << dateField(QStringLiteral("VIGENCIA"), QStringLiteral("Vigência")) << textField(QStringLiteral("SEGMENTO"), QStringLiteral("Segmento")).spanning(2)
             << amountField(QStringLiteral("VALOR"), QStringLiteral("Valor"))
             << textField(QStringLiteral("TIPOBENEFICIO"), QStringLiteral("Tipo Benefício"))
             << textField(QStringLiteral("FINALIDADE"), QStringLiteral("Finalidade")).spanning(4);
    // All eight fields are required, checked in the order they appear on the form.
    require(d, {{QStringLiteral("ENTIDADE"), QStringLiteral("Campo Entidade Obrigatório!")},
                {QStringLiteral("LEI"), QStringLiteral("Campo Lei Obrigatório!")},
                {QStringLiteral("DATA"), QStringLiteral("Campo Data da Lei Obrigatório!")},
                {QStringLiteral("VIGENCIA"), QStringLiteral("Campo Vigência Obrigatório!")},
                {QStringLiteral("SEGMENTO"), QStringLiteral("Campo Segmento Obrigatório!")},
                {QStringLiteral("VALOR"), QStringLiteral("Campo Valor Obrigatório!")},
                {QStringLiteral("TIPOBENEFICIO"), QStringLiteral("Campo Tipo Benefício Obrigatório!")},
                {QStringLiteral("FINALIDADE"), QStringLiteral("Campo Finalidade Obrigatório!")}});
    return d; // the grid shows every column
}

// Like XXIV with fewer fields, also without month or year; its five fields are all required.
FormDef anexoXXV()
{
    FormDef d = base(QStringLiteral("XXV"), QStringLiteral("SELECT * FROM XRBQJ_ANX_XXV ORDER BY CODIGO ASC"));
    d.fields << entity() << textField(QStringLiteral("LEI"), QStringLiteral("Lei")) << dateField(QStringLiteral("DATA"), QStringLiteral("Data Lei"))
             << dateField(QStringLiteral("VIGENCIA"), QStringLiteral("Vigência"))
             << textField(QStringLiteral("EMPRESA"), QStringLiteral("Empresa Cadastrada")).spanning(4);
    require(d, {{QStringLiteral("ENTIDADE"), QStringLiteral("Campo Entidade Obrigatório!")},
                {QStringLiteral("LEI"), QStringLiteral("Campo Lei Obrigatório!")},
                {QStringLiteral("DATA"), QStringLiteral("Campo Data da Lei Obrigatório!")},
                {QStringLiteral("VIGENCIA"), QStringLiteral("Campo Vigência Obrigatório!")},
                {QStringLiteral("EMPRESA"), QStringLiteral("Campo Entidade Obrigatório!")}});
    return d;
}

// Also keyed by a date instead of a month, so it has no MES or ANO; the grid lists four of its
// five fields.
FormDef anexoXXIX()
{
    FormDef d = base(QStringLiteral("XXIX"), QStringLiteral("SELECT * FROM XRBQJ_ANX_XXIX ORDER BY CODIGO ASCENDING"));
    d.fields << entity() << dateField(QStringLiteral("DATA"), QStringLiteral("Data Proc."))
             << textField(QStringLiteral("PROCESSO"), QStringLiteral("Processo"))
             << textField(QStringLiteral("RESPONSAVEL"), QStringLiteral("Responsável"))
             << textField(QStringLiteral("MOTIVO"), QStringLiteral("Motivo")).spanning(4);
    require(d, {{QStringLiteral("ENTIDADE"), QStringLiteral("Campo Entidade Obrigatório!")},
                {QStringLiteral("DATA"), QStringLiteral("Campo Data Obrigatório!")},
                {QStringLiteral("PROCESSO"), QStringLiteral("Campo Processo Obrigatório!")},
                {QStringLiteral("RESPONSAVEL"), QStringLiteral("Campo Responsável Obrigatório!")},
                {QStringLiteral("MOTIVO"), QStringLiteral("Campo Motivo Obrigatório!")}});
    // The reason shows under the title "Responsável", as the window always had it.
    d.grid = {{QStringLiteral("ENTIDADE"), QStringLiteral("Entidade")}, {QStringLiteral("DATA"), QStringLiteral("Data")},
              {QStringLiteral("PROCESSO"), QStringLiteral("Processo")}, {QStringLiteral("MOTIVO"), QStringLiteral("Responsável")}};
    return d;
}

FormDef anexoXXX()
{
    // The leave check rejects a filled CPF that ValidaCPF refuses; a blank CPF passes there and is
    // caught by the required check instead.
    FieldDef cpf = maskedField(QStringLiteral("CPF"), QStringLiteral("CPF"), masks::cpf).whenLeft([](EditSession &s) {
        if (!s.isBlank(QStringLiteral("CPF")) && !ValidaCPF(s.text(QStringLiteral("CPF"))))
            throw FieldError(QStringLiteral("CPF do responsável Inválido!"), QStringLiteral("CPF"));
    });
    // MOTIVO, ENDRESP, VALOR, PROCESSO_XRB and CONCLUSAO carry no required check; the other four
    // fields of its own do.
    FormDef d = monthly(QStringLiteral("XXX"), QStringLiteral("SELECT * FROM XRBQJ_ANX_XXX ORDER BY CODIGO ASCENDING"),
                        {textField(QStringLiteral("PROCESSO"), QStringLiteral("Processo")),
                         textField(QStringLiteral("PERIODO"), QStringLiteral("Período das Contas")),
                         textField(QStringLiteral("MOTIVO"), QStringLiteral("Motivo")).spanning(2),
                         textField(QStringLiteral("RESPONSAVEL"), QStringLiteral("Responsável")).spanning(2), cpf,
                         textField(QStringLiteral("ENDRESP"), QStringLiteral("Endereço Responsável")).spanning(3),
                         amountField(QStringLiteral("VALOR"), QStringLiteral("Valor ")),
                         textField(QStringLiteral("PROCESSO_XRB"), QStringLiteral("Processo XRB")),
                         textField(QStringLiteral("CONCLUSAO"), QStringLiteral("Conclusão")).spanning(4)},
                        {{QStringLiteral("PROCESSO"), QStringLiteral("Campo Processo Obrigatório!")},
                         {QStringLiteral("PERIODO"), QStringLiteral("Campo Período das Contas Obrigatório!")},
                         {QStringLiteral("RESPONSAVEL"), QStringLiteral("Campo Responsável Obrigatório!")},
                         {QStringLiteral("CPF"), QStringLiteral("Campo CPF do Responsável Obrigatório!")}});
    d.grid = entityMonthYear() + QList<GridColumn>{{QStringLiteral("PROCESSO"), QStringLiteral("Processo")},
                                                   {QStringLiteral("PROCESSO_XRB"), QStringLiteral("Processo XRB/QJ")}};
    return d;
}

// No further checks: only month and entity are required.
FormDef anexoXXXII()
{
    FormDef d = monthly(QStringLiteral("XXXII"), QStringLiteral("SELECT * FROM  XRBQJ_ANX_XXXII ORDER BY CODIGO ASCENDING"),
                        {amountField(QStringLiteral("VL_PROV"), QStringLiteral("Prov./Pensões")).startLine(),
                         amountField(QStringLiteral("VL_OUTR"), QStringLiteral("Outros Ben.Prev.")),
                         amountField(QStringLiteral("VL_DADM"), QStringLiteral("Despesa Admin.")),
                         amountField(QStringLiteral("VL_DAPL"), QStringLiteral("Desp.Aplic.Finan."))},
                        {});
    // The grid titles spell out the captions the form abbreviates.
    d.grid = entityMonthYear(QStringLiteral("Ent.")) + QList<GridColumn>{{QStringLiteral("VL_PROV"), QStringLiteral("Proventos e Pensões")},
                                                                         {QStringLiteral("VL_OUTR"), QStringLiteral("Outros Ben.Previdenciários")},
                                                                         {QStringLiteral("VL_DADM"), QStringLiteral("Despesas Admin.")},
                                                                         {QStringLiteral("VL_DAPL"), QStringLiteral("Desp.Aplic.Financeiras")}};
    return d;
}

// Same shape as XXXII with other amounts and no extra checks.
FormDef anexoXXXIII()
{
    FormDef d = monthly(QStringLiteral("XXXIII"), QStringLiteral("SELECT * FROM XRBQJ_ANX_XXXIII ORDER BY CODIGO ASCENDING"),
                        {amountField(QStringLiteral("VL_PREF"), QStringLiteral("Vlr. Prefeitura")).startLine(),
                         amountField(QStringLiteral("VL_CAMA"), QStringLiteral("Vlr. Câmara")),
                         amountField(QStringLiteral("VL_ADMI"), QStringLiteral("Vlr. Admin. Ind.")),
                         amountField(QStringLiteral("VL_INAT"), QStringLiteral("Vlr. Inativos"))},
                        {});
    d.grid = entityMonthYear(QStringLiteral("Ent.")) + QList<GridColumn>{{QStringLiteral("VL_PREF"), QStringLiteral("Vlr. Prefeitura")},
                                                                         {QStringLiteral("VL_CAMA"), QStringLiteral("Vlr. Câmara")},
                                                                         {QStringLiteral("VL_ADMI"), QStringLiteral("Vlr. Admin. Indireta")},
                                                                         {QStringLiteral("VL_INAT"), QStringLiteral("Vlr. Inativos")}};
    return d;
}

// Four rates with two decimals and four text fields for their legal grounds; none of them is
// required, and the grid shows only entity, month and year.
FormDef anexoXXXIV()
{
    FormDef d = monthly(QStringLiteral("XXXIV"), QStringLiteral("SELECT * FROM XRBQJ_ANX_XXXIV ORDER BY CODIGO ASCENDING"),
                        {amountField(QStringLiteral("AL_PATRONAL"), QStringLiteral("Alíq. Patronal")).startLine(),
                         amountField(QStringLiteral("AL_SERVIDOR"), QStringLiteral("Alíq. Servidor")),
                         amountField(QStringLiteral("AL_INATIVOS"), QStringLiteral("Alíq. Inativos")),
                         amountField(QStringLiteral("AL_PENSIONI"), QStringLiteral("Alíq. Pensionista")),
                         textField(QStringLiteral("FU_PATRONAL"), QStringLiteral("Fundamento Legal Patrontal")).spanning(2),
                         textField(QStringLiteral("FU_SERVIDOR"), QStringLiteral("Fundamento Legal Servidores")).spanning(2),
                         textField(QStringLiteral("FU_INATIVOS"), QStringLiteral("Fundamento Legal Inativos")).spanning(2),
                         textField(QStringLiteral("FU_PENSIONI"), QStringLiteral("Fundamento Legal Pensionistas")).spanning(2)},
                        {});
    d.grid = entityMonthYear();
    return d;
}

// The last argument turns off digits-only for the month; the rule in monthly still stores it
// padded, so "3" typed here is saved as "03".
FormDef anexoXLI()
{
    FormDef d = monthly(QStringLiteral("XLI"), QStringLiteral("SELECT * FROM XRBQJ_ANX_XLI ORDER BY CODIGO ASCENDING"),
                        {textField(QStringLiteral("DESCRICAO"), QStringLiteral("Identificação da Despesa")).spanning(2).startLine(),
                         amountField(QStringLiteral("VALOR"), QStringLiteral("Valor R$"))},
                        {{QStringLiteral("DESCRICAO"), QStringLiteral("Campo Identificação da Despesa Obrigatório!")},
                         {QStringLiteral("VALOR"), QStringLiteral("Campo Valor Obrigatório!")}},
                        false);
    d.grid = entityMonthYear() + QList<GridColumn>{{QStringLiteral("DESCRICAO"), QStringLiteral("Identificação da Despesa")},
                                                   {QStringLiteral("VALOR"), QStringLiteral("Valor")}};
    return d;
}

// One row per item of a month and entity; the table has no CODIGO.
FormDef anexoXLII()
{
    // Sorted by month, year and entity rather than by CODIGO.
    FormDef d = monthly(QStringLiteral("XLII"), QStringLiteral("SELECT * FROM XRBQJ_ANX_XLII ORDER BY MES,ANO,ENTIDADE ASCENDING"),
                        {textField(QStringLiteral("N_ITEM"), QStringLiteral("Item")).digits(),
                         textField(QStringLiteral("DOCUMENTO"), QStringLiteral("Documento")).spanning(4),
                         memoField(QStringLiteral("MOTIVO"), QStringLiteral("Motivo Ausência")).spanning(4)},
                        {{QStringLiteral("N_ITEM"), QStringLiteral("Campo Item Obrigatório!")},
                         {QStringLiteral("DOCUMENTO"), QStringLiteral("Campo Documento Obrigatório!")},
                         {QStringLiteral("MOTIVO"), QStringLiteral("Campo Motivo Obrigatório!")}});
    // The key replaces CODIGO with four columns, so rows differ by N_ITEM within one month, year
    // and entity; ANO is filled by the monthly rule, so it joins the key without being typed.
    d.keyColumns = {QStringLiteral("MES"), QStringLiteral("ANO"), QStringLiteral("ENTIDADE"), QStringLiteral("N_ITEM")};
    d.grid = entityMonthYear() + QList<GridColumn>{{QStringLiteral("N_ITEM"), QStringLiteral("Item")},
                                                   {QStringLiteral("DOCUMENTO"), QStringLiteral("Documento")}};
    return d;
}

// VII and VIII share one builder; only the number, and with it the class name, title and table,
// differ.
FormDef anexoVII() { return contributions(QStringLiteral("VII")); }
FormDef anexoVIII() { return contributions(QStringLiteral("VIII")); }

// Pairs each number with its builder; the static list is built once, and its order is the order
// handEntryNumbers returns.
const QList<QPair<QString, FormDef (*)()>> &declarations()
{
    static const QList<QPair<QString, FormDef (*)()>> list{
        {QStringLiteral("VII"), anexoVII},     {QStringLiteral("VIII"), anexoVIII},   {QStringLiteral("XXIII"), anexoXXIII},
        {QStringLiteral("XXIV"), anexoXXIV},   {QStringLiteral("XXV"), anexoXXV},     {QStringLiteral("XXIX"), anexoXXIX},
        {QStringLiteral("XXX"), anexoXXX},     {QStringLiteral("XXXII"), anexoXXXII}, {QStringLiteral("XXXIII"), anexoXXXIII},
        {QStringLiteral("XXXIV"), anexoXXXIV}, {QStringLiteral("XLI"), anexoXLI},     {QStringLiteral("XLII"), anexoXLII}};
    return list;
}

} // namespace

// The number is trimmed and compared ignoring case, so " xli " returns anexoXLI(); each call
// builds a fresh FormDef, and an unknown number gives nullopt.
std::optional<FormDef> handEntryDef(const QString &number)
{
    for (const auto &[n, def] : declarations())
        if (n.compare(number.trimmed(), Qt::CaseInsensitive) == 0)
            return def();
    return std::nullopt;
}

// Numbers as written in declarations, upper case and in that order.
QStringList handEntryNumbers()
{
    QStringList out;
    for (const auto &entry : declarations())
        out << entry.first;
    return out;
}

// Each registered name equals the class name base builds for that builder, e.g. TFrmDigXLII for
// anexoXLII.
XRBQJ_REGISTER_ENTRY_FORM(TFrmDigVII, anexoVII);
XRBQJ_REGISTER_ENTRY_FORM(TFrmDigVIII, anexoVIII);
XRBQJ_REGISTER_ENTRY_FORM(TFrmDigXXIII, anexoXXIII);
XRBQJ_REGISTER_ENTRY_FORM(TFrmDigXXIV, anexoXXIV);
XRBQJ_REGISTER_ENTRY_FORM(TFrmDigXXV, anexoXXV);
XRBQJ_REGISTER_ENTRY_FORM(TFrmDigXXIX, anexoXXIX);
XRBQJ_REGISTER_ENTRY_FORM(TFrmDigXXX, anexoXXX);
XRBQJ_REGISTER_ENTRY_FORM(TFrmDigXXXII, anexoXXXII);
XRBQJ_REGISTER_ENTRY_FORM(TFrmDigXXXIII, anexoXXXIII);
XRBQJ_REGISTER_ENTRY_FORM(TFrmDigXXXIV, anexoXXXIV);
XRBQJ_REGISTER_ENTRY_FORM(TFrmDigXLI, anexoXLI);
XRBQJ_REGISTER_ENTRY_FORM(TFrmDigXLII, anexoXLII);

} // namespace xrbqj::ui
