// "03 - Banco não Oficial": the laws that let the entity keep money in banks
// that are not official, per reference period (MM/AAAA, 00/AAAA for the budget
// delivery, 99/AAAA for the initial load). A wrong row is deleted and entered
// again: the form has no Alterar.
#include "entry/frmbancodiaria.h"

#include "core/typedinput.h"

namespace xrbqj::ui {

namespace {

// The delivery matches the period by its exact text: a month (or 00, 99) and
// a year that exist.
void periodoValido(EditSession &s)
{
    if (s.isBlank(QStringLiteral("MESANO")))
        return;
    const QString typed = s.text(QStringLiteral("MESANO")).trimmed();
    const QString month = typed.section(QLatin1Char('/'), 0, 0);
    const QString year = typed.section(QLatin1Char('/'), 1);
    if (month.size() != 2 || !readTypedMonth(month, {QStringLiteral("00"), QStringLiteral("99")}) || !readTypedYear(year))
        throw FieldError(QStringLiteral("Campo Mês/Ano inválido: \"%1\"!!!\n"
                                        "Informe MÊS/ANO (Mensal), 00/ANO (Orçamento) ou 99/ANO (Carga Inicial).")
                             .arg(typed),
                         QStringLiteral("MESANO"));
}

} // namespace

FormDef frmBcoNOficialDef()
{
    FormDef d;
    d.className = QStringLiteral("TFrmBcoNOficial");
    d.title = QStringLiteral("Lançamento Manual de Banco não Oficial");
    d.readSql = QStringLiteral("SELECT * FROM XRBQJ_BCONOF");
    d.alterButton = false;

    d.fields << maskedField(QStringLiteral("MESANO"), QStringLiteral("Mês/Ano"), masks::mesAno).checkedBy(periodoValido)
             << maskedField(QStringLiteral("CODIGO_BANCO"), QStringLiteral("Banco"), QStringLiteral("999"))
             << textField(QStringLiteral("LEI_NUMERO"), QStringLiteral("Lei")).digits()
             << entityField()
             << maskedField(QStringLiteral("ANOLEI"), QStringLiteral("Ano Lei"), QStringLiteral("9999")).checkedBy(yearCheck(QStringLiteral("ANOLEI"), QStringLiteral("Ano Lei")));

    d.grid = {
        {QStringLiteral("EMPRESA"), QStringLiteral("Entidade")},
        {QStringLiteral("CODIGO_BANCO"), QStringLiteral("Banco")},
        {QStringLiteral("LEI_NUMERO"), QStringLiteral("Lei")},
        {QStringLiteral("ANOLEI"), QStringLiteral("Ano Lei")},
        {QStringLiteral("MESANO"), QStringLiteral("Mês/Ano")},
    };
    d.required = {
        {QStringLiteral("MESANO"), QStringLiteral("Informe o Mês e o Ano de Refêrencia!!!"), {}},
        {QStringLiteral("CODIGO_BANCO"), QStringLiteral("Informe o número do Banco!!!"), {}},
        {QStringLiteral("LEI_NUMERO"), QStringLiteral("Informe o número da Lei!!!"), {}},
        {QStringLiteral("ANOLEI"), QStringLiteral("Informe o Ano da Lei!!!"), {}},
        {QStringLiteral("EMPRESA"), QStringLiteral("Informe a Entidade!!!"), {}},
    };
    d.texts.saved = QStringLiteral("Registro Gravado com Sucesso!!!");
    d.texts.saveFailed = QStringLiteral("Erro ao Gravar o Registro!!!");
    d.texts.removed = QStringLiteral("Registro Excluido com Sucesso!!!");
    d.texts.removeFailed = QStringLiteral("Erro ao Excluir o Registro!!!");
    d.texts.plainBoxes = true;
    d.notes = {QStringLiteral("Mês/Ano: 00/ANO (Orçamento)"), QStringLiteral("Mês/Ano: 99/ANO (Carga Inicial)"),
               QStringLiteral("Mês/Ano: MÊS/ANO (Mensal)")};
    return d;
}

XRBQJ_REGISTER_ENTRY_FORM(TFrmBcoNOficial, frmBcoNOficialDef);

} // namespace xrbqj::ui
