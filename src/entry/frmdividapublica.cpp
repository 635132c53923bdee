// "12 - Dívida Pública": the municipality's funded debts (loans, debts in
// instalments, court orders, titles) and their balances at given dates.
#include "entry/frmdividas.h"

#include "core/database.h"

#include <QSqlQuery>

namespace xrbqj::ui {

using namespace Qt::Literals::StringLiterals;

// The list is built once and shared by every caller. appliesTo is true when the type is in the
// list or when except is set, but not both. For LEI ({"11"}, except), appliesTo("11") is true !=
// true, so false; appliesTo("01") is false != true, so true. For SEQPRECATORIO ({"11"}, no except,
// clears false), only "11" enables it, and another type disables it without emptying it.
const QList<DebtTypeField> &debtTypeFields()
{
    // A court order ("11") rests on its inscription sequence instead of a
    // law; the sequence stays as typed when another type is chosen.
    static const QList<DebtTypeField> fields{
        {u"OUTRO_TIPO"_s, {u"99"_s}},
        {u"SEQPRECATORIO"_s, {u"11"_s}, false, false},
        {u"LEI"_s, {u"11"_s}, true},
        {u"DTLEI"_s, {u"11"_s}, true},
        {u"VALORAUTORIZADO"_s, {u"11"_s}, true},
        {u"NUMDOCUMENTO"_s, {u"01"_s, u"06"_s, u"07"_s, u"08"_s, u"09"_s, u"10"_s, u"11"_s, u"12"_s}},
        {u"CODIF"_s, {u"02"_s, u"11"_s}},
        {u"BANCO"_s, {u"01"_s, u"08"_s, u"09"_s}},
    };
    return fields;
}

namespace {

// The code is trimmed, so a padded value such as "11 " still matches the two-digit codes in
// debtTypeFields.
QString debtType(const EditSession &s)
{
    return s.text(u"TIPO"_s).trimmed();
}

// This is a linear search over debtTypeFields. A column not in that list throws Error. forType
// calls it while frmDividaPublicaDef builds its required checks, so a column missing from the list
// fails when the form is defined, not later when a row is saved.
const DebtTypeField &typeField(const QString &column)
{
    for (const DebtTypeField &f : debtTypeFields())
        if (f.column == column)
            return f;
    throw Error(u"Campo %1 não depende do tipo da dívida"_s.arg(column));
}

// Whether a field applies to the row's debt type (for the checks).
std::function<bool(const EditSession &)> forType(const QString &column)
{
    // The entry is copied and the lambda captures the copy, so each check carries its own codes
    // and except flag.
    const DebtTypeField f = typeField(column);
    return [f](const EditSession &s) { return f.appliesTo(debtType(s)); };
}

// The fields of the row's debt type on, the others off; clear empties those
// switched off that do not keep their value.
void applyDebtType(EditSession &s, bool clear)
{
    // The type is read once, and every listed field is judged against it in the same pass.
    const QString type = debtType(s);
    for (const DebtTypeField &f : debtTypeFields()) {
        const bool applies = f.appliesTo(type);
        s.setFieldEnabled(f.column, applies);
        // A field is emptied only when emptying was asked for, the field is off for this type, its
        // entry allows clearing and it is not already blank. For example, choosing "11" with clear
        // set empties LEI, DTLEI and VALORAUTORIZADO. Going from "11" back to "01" disables
        // SEQPRECATORIO but keeps its number.
        if (!applies && clear && f.clears && !s.isBlank(f.column))
            s.setValue(f.column, QVariant());
    }
}

bool contratoChosen(const EditSession &s)
{
    // This is an exact match on "1", with no trimming. Any other value, including the title
    // choice, counts as no contract.
    return s.text(u"CONTRATOTITULO"_s) == u"1"_s;
}

// "Contrato" applies to a contract; a debt title or treasury bill has none.
void applyContratoTitulo(EditSession &s, bool clear)
{
    // This follows the same pattern as applyDebtType but for the single CONTRATO field. A cleared
    // value is written only when the field is not already blank.
    const bool contrato = contratoChosen(s);
    s.setFieldEnabled(u"CONTRATO"_s, contrato);
    if (!contrato && clear && !s.isBlank(u"CONTRATO"_s))
        s.setValue(u"CONTRATO"_s, QVariant());
}

RequiredCheck required(const QString &column, const QString &caption, std::function<bool(const EditSession &)> when = {})
{
    // The caption is quoted in the message, for example Campo "Lei" Obrigatório!!!. The condition
    // is passed on unchanged, so leaving it out gives the same empty condition as the entries
    // written out in full.
    return RequiredCheck{column, u"Campo \""_s + caption + u"\" Obrigatório!!!"_s, std::move(when)};
}

} // namespace

// The inscription form reads rows newest first by CODIGO and writes XRBQJ_DIVIDAPUBLICA keyed on
// CODIGO. The change handler on CONTRATOTITULO runs applyContratoTitulo with clear set, so
// choosing the title option empties CONTRATO. The handler on leaving TIPO does the same job for
// the type-dependent fields.
FormDef frmDividaPublicaDef()
{
    FormDef d;
    d.className = u"TFrmDividaPublica"_s;
    d.title = u"Lançamento de Inscrição da Dívida Pública"_s;
    d.readSql = u"SELECT * FROM XRBQJ_DIVIDAPUBLICA ORDER BY CODIGO DESC"_s;
    d.targetTable = u"XRBQJ_DIVIDAPUBLICA"_s;
    d.keyColumns = {u"CODIGO"_s};
    d.doubleClickAlters = true;

    // The type comes first: leaving it decides which fields apply.
    d.fields << codeField(u"TIPO"_s, u"Tipo Dívida"_s,
                          referenceLookup(u"TIPO_DIVIDA_PUBLICA.XML"_s, u"TDVPB_CODIGO"_s, u"T.I. TIPO DA DÍVIDA PÚBLICA"_s))
                    .whenLeft([](EditSession &s) { applyDebtType(s, true); })
             << entityField()
             // The layout reads the law as a number.
             << textField(u"LEI"_s, u"Lei"_s).digits() << dateField(u"DTLEI"_s, u"Data da Lei"_s)
             << textField(u"OUTRO_TIPO"_s, u"Outro Tipo de Dívida"_s).spanning(2).startLine()
             << textField(u"NUMDOCUMENTO"_s, u"Núm. Documento"_s)
             << codeField(u"TIPOMOEDA"_s, u"Tipo Moeda"_s, referenceLookup(u"TIPO_MOEDA.XML"_s, u"TMO_CODIGO"_s, u"T.I. TIPO DA MOEDA"_s))
             << numberField(u"VALORAUTORIZADO"_s, u"Valor Autorizado Lei"_s).startLine()
             << numberField(u"VALORCONTRATADO"_s, u"Valor Contratado"_s) << textField(u"QTDPARCELA"_s, u"Qtd.Parcela"_s).digits()
             << numberField(u"VALORPARCELA"_s, u"Valor Parcela"_s) << dateField(u"DTPRIMEIRAPARCELA"_s, u"Data 1ª Parcela"_s)
             << codeField(u"CODIF"_s, u"Credor"_s, credorLookup()).digits()
             << codeField(u"BANCO"_s, u"Banco"_s, referenceLookup(u"BANCO.XML"_s, u"BCO_CODIGO"_s, u"T.I. BANCO"_s))
             << radioField(u"CONTRATOTITULO"_s, u"Contrato/Título"_s,
                           {u"1 - Contrato"_s, u"2 - Titulo da Dívida ou Letra do Tesouro"_s}, {u"1"_s, QString()})
                    .spanning(2)
                    .startLine()
                    .whenChanged([](EditSession &s) { applyContratoTitulo(s, true); })
             << codeField(u"CONTRATO"_s, u"Contrato"_s, contratoLookup()).masked(masks::contrato)
             << textField(u"NUMINICIAL"_s, u"Num.Inicial"_s).digits()
             << dateField(u"DATAINSC"_s, u"Data Inscr."_s).startLine()
             << textField(u"SEQPRECATORIO"_s, u"Seq.Insc.Precatório"_s).digits();

    // The grid shows CODIGO, which no field edits. SEQPRECATORIO and DATAINSC are entered on the
    // form but have no grid column.
    d.grid = {
        {u"CODIGO"_s, u"Código"_s},
        {u"LEI"_s, u"Lei"_s},
        {u"DTLEI"_s, u"Data Lei"_s},
        {u"TIPO"_s, u"Tipo Dívida"_s},
        {u"OUTRO_TIPO"_s, u"Descrição de Outro Tipo"_s},
        {u"NUMDOCUMENTO"_s, u"Num. Documento"_s},
        {u"TIPOMOEDA"_s, u"Tipo Moeda"_s},
        {u"VALORAUTORIZADO"_s, u"Vlr.Autorizado Lei"_s},
        {u"VALORCONTRATADO"_s, u"Vlr. Contratado"_s},
        {u"QTDPARCELA"_s, u"Qtd.Parcela"_s},
        {u"VALORPARCELA"_s, u"Vlr.Parcela"_s},
        {u"DTPRIMEIRAPARCELA"_s, u"1ª Parcela"_s},
        {u"BANCO"_s, u"Banco"_s},
        {u"CODIF"_s, u"Credor"_s},
        {u"CONTRATOTITULO"_s, u"Contrato/Titulo"_s},
        {u"CONTRATO"_s, u"Contrato"_s},
        {u"NUMINICIAL"_s, u"Num.Inicial"_s},
        {u"EMPRESA"_s, u"Entidade"_s},
    };

    // The type-dependent checks use forType, so a field switched off for the row's type is never
    // demanded. With type "11", SEQPRECATORIO, NUMDOCUMENTO and CODIF are required, while LEI,
    // DTLEI, VALORAUTORIZADO, BANCO and OUTRO_TIPO are not. CONTRATO and NUMINICIAL take opposite
    // conditions, so exactly one of them is demanded.
    d.required = {
        {u"EMPRESA"_s, u"Campo Entidade Obrigatório!!!"_s, {}},
        {u"TIPO"_s, u"Campo Tipo da Dívida Obrigatório!!!"_s, {}},
        required(u"LEI"_s, u"Lei"_s, forType(u"LEI"_s)),
        required(u"DTLEI"_s, u"Data da Lei"_s, forType(u"DTLEI"_s)),
        required(u"OUTRO_TIPO"_s, u"Outro Tipo da Dívida"_s, forType(u"OUTRO_TIPO"_s)),
        required(u"NUMDOCUMENTO"_s, u"Num.Documento"_s, forType(u"NUMDOCUMENTO"_s)),
        required(u"TIPOMOEDA"_s, u"Tipo Moeda"_s),
        required(u"VALORAUTORIZADO"_s, u"Valor Autorizado Lei"_s, forType(u"VALORAUTORIZADO"_s)),
        required(u"SEQPRECATORIO"_s, u"Sequência de Inscrição do Precatório"_s, forType(u"SEQPRECATORIO"_s)),
        required(u"VALORCONTRATADO"_s, u"Valor Contratado"_s),
        required(u"QTDPARCELA"_s, u"Qtd.Parcela"_s),
        required(u"VALORPARCELA"_s, u"Valor Parcela"_s),
        required(u"DTPRIMEIRAPARCELA"_s, u"Data da 1ª Parcela"_s),
        required(u"CODIF"_s, u"Credor"_s, forType(u"CODIF"_s)),
        required(u"BANCO"_s, u"Banco"_s, forType(u"BANCO"_s)),
        required(u"CONTRATO"_s, u"Contrato"_s, contratoChosen),
        required(u"NUMINICIAL"_s, u"Num.Inicial"_s, [](const EditSession &s) { return !contratoChosen(s); }),
        required(u"DATAINSC"_s, u"Data da Inscrição"_s),
    };
    // On entering the edit state the fields of the row's type and choice are
    // the ones on; nothing is emptied until the user changes them.
    d.onEdit = [](EditSession &s) {
        // Clear is false here, so a stored row's values in fields now disabled stay in place until
        // the user changes the type or the choice.
        applyDebtType(s, false);
        applyContratoTitulo(s, false);
    };
    return d;
}

// The balance form lists rows by reference date, oldest first. It sets no key columns and is
// refreshed on cancel.
FormDef frmDividaSaldoDef()
{
    FormDef d;
    d.className = u"TFrmDividaSaldo"_s;
    d.title = u"Lançamento de Saldo da Dívida Pública"_s;
    d.readSql = u"SELECT * FROM XRBQJ_DIVIDASALDO ORDER BY DATAREF ASC"_s;
    d.targetTable = u"XRBQJ_DIVIDASALDO"_s;
    d.refresh = RefreshPolicy::OnCancel;
    d.translateErrors = true;
    d.doubleClickAlters = true;

    d.fields << codeField(u"CODDIVIDA"_s, u"Dívida"_s, dividaLookup()).digits() << dateField(u"DATAREF"_s, u"Data de Ref."_s)
             << numberField(u"VALOR"_s, u"Valor"_s) << textField(u"QTDPARCELA"_s, u"Qtd.Parcela"_s).digits();
    d.grid = {
        {u"CODDIVIDA"_s, u"Cod. Dívida"_s},
        {u"DATAREF"_s, u"Data Ref."_s},
        {u"VALOR"_s, u"Valor"_s},
        {u"QTDPARCELA"_s, u"Qtde.Parcela"_s},
    };
    d.required = {
        {u"CODDIVIDA"_s, u"Campo Dívida Obrigatório!!!"_s, {}},
        {u"DATAREF"_s, u"Campo Data de Referencia Obrigatório!!!"_s, {}},
        {u"VALOR"_s, u"Campo Valor Obrigatório!!!"_s, {}},
        {u"QTDPARCELA"_s, u"Campo Quantidade Obrigatório!!!"_s, {}},
    };
    // One balance per debt and date: checked on inclusion, and on alteration
    // when the debt or the date changed.
    d.rules << [](EditSession &s) {
        // The rule compares the values being saved with the remembered ones to decide whether the
        // lookup is needed.
        const QVariant divida = s.value(u"CODDIVIDA"_s);
        const QVariant data = s.value(u"DATAREF"_s);
        // On an alteration that keeps the same debt and date, the lookup would find the row
        // itself, so the rule returns early. An inclusion always runs the lookup.
        if (s.operation() == EditSession::Operation::Alter && divida == s.rememberedValue(u"CODDIVIDA"_s)
            && data == s.rememberedValue(u"DATAREF"_s))
            return;
        // Any existing row with the same debt and date rejects the save. The error names the typed
        // date and is attached to CODDIVIDA.
        if (s.database().query(u"SELECT * FROM XRBQJ_DIVIDASALDO WHERE CODDIVIDA = ? AND DATAREF = ?"_s, {divida, data}).next())
            throw FieldError(u"Dívida já Cadatrada na data de "_s + s.text(u"DATAREF"_s) + u"!!!"_s, u"CODDIVIDA"_s);
    };
    return d;
}

// Each first argument matches the className set in its definition.
XRBQJ_REGISTER_ENTRY_FORM(TFrmDividaPublica, frmDividaPublicaDef);
XRBQJ_REGISTER_ENTRY_FORM(TFrmDividaSaldo, frmDividaSaldoDef);

} // namespace xrbqj::ui
