// Anexos IX and X: the advances granted to servants (commitments 'AD' with
// their advance row of kind 'M') and the per diems of the per-diem register.

#include "annexes/engine/annexregistry.h"

#include <QDate>

namespace xrbqj::annexes {
namespace {

// Advances of the month of every year: the commitment date is also the day
// the money was received, and the deadline for the accounts is the month's
// last day.
AnnexSpec anexoIX()
{
    AnnexSpec a;
    a.number = QStringLiteral("IX");
    // The one dataset, "Dados", returns the rows the columns below read by alias. DESFOR gives the
    // beneficiary's name, and DESDIS gives CATEC and the EMPRESA that the entity filter tests. The
    // inner join to DESPESAD drops every 'AD' commitment that has no row of TIPO 'M'.
    a.datasets = {{QStringLiteral("Dados"), [](const AnnexParams &p) {
                       // The ? in the select list takes the first ten characters of
                       // p.referenceText, so every row carries the same PRAZO text.
                       // DATARECEBIMENTO is A.DATAE again under a second alias. monthOf gets true
                       // here and anexoX's call does not. Its fragment and the entity one are
                       // added after the WHERE conditions and before ORDER BY, which is why each
                       // SQL piece ends in a space.
                       return BoundSql{QStringLiteral("SELECT A.NEMPG, A.DATAE, F.NOME AS BENEFICIARIO, C.CATEC, A.VADEM, "
                                                      "A.DATAE AS DATARECEBIMENTO, CAST(? AS VARCHAR(10)) AS PRAZO "
                                                      "FROM DESPES A INNER JOIN DESFOR F ON F.CODIF = A.CODIF INNER JOIN DESDIS C ON C.FICHA = A.FICHA "
                                                      "INNER JOIN DESPESAD D ON D.PKEMP = A.PKEMP WHERE A.TPEM = 'AD' AND D.TIPO = 'M' "),
                                       {p.referenceText.left(10)}}
                           + monthOf(p, QStringLiteral("A.DATAE"), true) + entityCondition(p, QStringLiteral("C.EMPRESA"))
                           + BoundSql{QStringLiteral("ORDER BY A.DATAE, A.NEMPG"), {}};
                   }}};
    // The number and the deadline are built apart so that their align can be set to center before
    // they go into the list.
    AnnexColumn number = column(QStringLiteral("Nº Empenho"), QStringLiteral("NEMPG"), QStringLiteral("22"), false);
    number.align = QStringLiteral("center");
    AnnexColumn deadline = column(QStringLiteral("Prazo Prestação de Contas"), QStringLiteral("PRAZO"), QStringLiteral("30"), false);
    deadline.align = QStringLiteral("center");
    // The list order is the printed order. Each field is a SELECT alias, so renaming an alias in
    // the query means renaming it here too.
    a.columns = {number,
                 date(QStringLiteral("Data"), QStringLiteral("DATAE")),
                 column(QStringLiteral("Beneficiário"), QStringLiteral("BENEFICIARIO")),
                 column(QStringLiteral("Elemento Despesa"), QStringLiteral("CATEC"), QStringLiteral("30"), false),
                 amount(QStringLiteral("Valor R$"), QStringLiteral("VADEM"), {}, 30),
                 date(QStringLiteral("Data Recebimento"), QStringLiteral("DATARECEBIMENTO"), 28),
                 deadline};
    a.headerHeight = 10;
    return a;
}

// Per diems committed in the month; "Digitação" opens the per-diem register.
AnnexSpec anexoX()
{
    AnnexSpec a;
    a.number = QStringLiteral("X");
    a.datasets = {{QStringLiteral("Dados"), [](const AnnexParams &p) {
                       // "WHERE 1 = 1" gives the appended monthOf and entityCondition fragments a
                       // WHERE to follow, as this query has no condition of its own. Here monthOf
                       // gets no third argument.
                       return BoundSql{QStringLiteral("SELECT A.EMPENHO, A.DATA_EMP, A.BENEFICIARIO, A.VALOR, A.OBJETIVO, A.DESTINO, "
                                                      "A.DATASAIDA, A.DATARETORNO, A.QUANTIDADE FROM XRBQJ_DIARIA A WHERE 1 = 1 "),
                                       {}}
                           + monthOf(p, QStringLiteral("A.DATA_EMP")) + entityCondition(p, QStringLiteral("A.EMPRESA"))
                           + BoundSql{QStringLiteral("ORDER BY A.DATA_EMP, A.EMPENHO"), {}};
                   }}};
    // PERIODO is not in the query; it is built per row from DATASAIDA and DATARETORNO. With both
    // dates valid it reads "dd/MM/yyyy à dd/MM/yyyy". A null date becomes an invalid QDate and
    // prints as an empty string, so a missing return date leaves the text ending in " à ".
    a.computed = {{QStringLiteral("PERIODO"), [](const ReportDataSource &rows, int row) -> QVariant {
                       const auto day = [&](const char *field) {
                           const QDate d = rows.value(row, QString::fromLatin1(field)).toDate();
                           return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
                       };
                       return day("DATASAIDA") + QStringLiteral(" à ") + day("DATARETORNO");
                   }}};
    AnnexColumn number = column(QStringLiteral("Nº Empenho"), QStringLiteral("EMPENHO"), QStringLiteral("20"), false);
    number.align = QStringLiteral("center");
    AnnexColumn days = column(QStringLiteral("Qtde. Diárias"), QStringLiteral("QUANTIDADE"), QStringLiteral("18"), false);
    // One decimal place, so a quantity such as 2.5 per diems keeps its half.
    days.format = QStringLiteral("#,##0.0");
    days.align = QStringLiteral("right");
    a.columns = {number,
                 date(QStringLiteral("Data"), QStringLiteral("DATA_EMP"), 20),
                 column(QStringLiteral("Beneficiário"), QStringLiteral("BENEFICIARIO"), QStringLiteral("50")),
                 amount(QStringLiteral("Valor R$"), QStringLiteral("VALOR"), {}, 26),
                 column(QStringLiteral("Motivo Viagem"), QStringLiteral("OBJETIVO")),
                 column(QStringLiteral("Localidade/Destino"), QStringLiteral("DESTINO"), QStringLiteral("40")),
                 column(QStringLiteral("Período Viagem"), QStringLiteral("PERIODO"), QStringLiteral("38"), false),
                 days};
    a.headerHeight = 10;
    a.handEntryWindow = QStringLiteral("TFrmdiaria");
    return a;
}

// These are built at namespace scope, so anexoIX() and anexoX() run during static initialization.
// Nothing else in this file refers to these objects.
const AnnexRegistrar anexoIXr{anexoIX()};
const AnnexRegistrar anexoXr{anexoX()};

} // namespace
} // namespace xrbqj::annexes
