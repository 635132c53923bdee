// Anexos XXVI and XXVII: the assets acquired and written off in the month (the
// asset movements 'A' and 'B'), each under the entity of the department its
// sector belongs to; and Anexo XXVIII, the bank accounts with their balances
// on the month's last day.

#include "annexes/engine/annexregistry.h"

namespace xrbqj::annexes {
namespace {

// Builds the movement query for one movement kind: each movement is joined to its asset, the
// asset's sector and the sector's department, and the entity filter is applied to the department's
// EMPRESA_DES. The kind is bound to TIPO_MOV = ?, and the values appended by monthOf and
// entityCondition follow it in text order. extraColumns goes right after EMPENHO, so it must begin
// with a comma. extraJoins goes directly before WHERE, so it must end with a space. REGISTRO joins
// group and plate, so group 12 and plate 345 read "12/345".
BoundSql movements(const AnnexParams &p, const QString &kind, const QString &extraColumns, const QString &extraJoins)
{
    return BoundSql{QStringLiteral("SELECT P.ORIG_PAT, P.CODIGO_GRU_PAT || '/' || P.CHAPA_PAT AS REGISTRO, P.DISCR_PAT AS IDENTIFICACAO, "
                                   "M.VALOR_MOV AS VALOR, P.NEMPG_PAT AS EMPENHO%1 FROM PT_MOVBEM M "
                                   "INNER JOIN PT_CADPAT P ON P.CODIGO_PAT = M.CODIGO_PAT_MOV "
                                   "INNER JOIN PT_CADPATS S ON S.CODIGO_SET = P.CODIGO_SET_PAT "
                                   "INNER JOIN PT_CADPATD D ON D.CODIGO_DES = S.CODIGO_DES_SET %2WHERE M.TIPO_MOV = ? ")
                        .arg(extraColumns, extraJoins),
                    {kind}}
        + monthOf(p, QStringLiteral("M.DATA_MOV")) + entityCondition(p, QStringLiteral("D.EMPRESA_DES"))
        + BoundSql{QStringLiteral("ORDER BY M.DATA_MOV, P.CODIGO_GRU_PAT, P.CHAPA_PAT"), {}};
}

// How the asset came to the municipality, from its origin code.
QVariant acquisitionForm(const ReportDataSource &rows, int row)
{
    // The code is trimmed and upper-cased, so " d" still reads as DOAÇÃO. A null value becomes an
    // empty string and falls through to COMPRA.
    const QString origin = rows.value(row, QStringLiteral("ORIG_PAT")).toString().trimmed().toUpper();
    if (origin == u"D")
        return QStringLiteral("DOAÇÃO");
    if (origin == u"F")
        return QStringLiteral("FAB. PRÓPRIA");
    if (origin == u"P")
        return QStringLiteral("PERMUTA");
    if (origin == u"O")
        return QStringLiteral("COMODATO");
    // Any origin not matched above, including an empty one, is reported as a purchase.
    return QStringLiteral("COMPRA");
}

AnnexSpec anexoXXVI()
{
    AnnexSpec a;
    a.number = QStringLiteral("XXVI");
    // The dataset must be named "Dados": the pipeline takes the table of that name as the main
    // table and adds the computed fields to it.
    a.datasets = {{QStringLiteral("Dados"), [](const AnnexParams &p) { return movements(p, QStringLiteral("A"), {}, {}); }}};
    // FORMA is filled in for each row after the query runs, so the columns can name it like a
    // query field.
    a.computed = {{QStringLiteral("FORMA"), acquisitionForm}};
    AnnexColumn ne = column(QStringLiteral("Nº NE"), QStringLiteral("EMPENHO"), QStringLiteral("24"), false);
    ne.align = QStringLiteral("center");
    a.columns = {column(QStringLiteral("Forma de Arquisição"), QStringLiteral("FORMA"), QStringLiteral("36"), false),
                 column(QStringLiteral("Registro Patrimonial"), QStringLiteral("REGISTRO"), QStringLiteral("36"), false),
                 column(QStringLiteral("Identificação"), QStringLiteral("IDENTIFICACAO")),
                 amount(QStringLiteral("Valor R$"), QStringLiteral("VALOR"), {}, 32),
                 ne};
    return a;
}

AnnexSpec anexoXXVII()
{
    AnnexSpec a;
    a.number = QStringLiteral("XXVII");
    a.datasets = {{QStringLiteral("Dados"), [](const AnnexParams &p) {
                       // LEFT JOIN keeps a write-off that has no reason code; its MOTIVO is then
                       // null. The leading comma and the trailing space are needed because
                       // movements splices these strings in as they are.
                       return movements(p, QStringLiteral("B"), QStringLiteral(", K.DESCRICAO_BAI AS MOTIVO"),
                                        QStringLiteral("LEFT JOIN PT_CADBAI K ON K.CODIGO_BAI = M.CODIGO_BAI_MOV "));
                   }}};
    a.columns = {column(QStringLiteral("Motivo Baixa"), QStringLiteral("MOTIVO"), QStringLiteral("60")),
                 column(QStringLiteral("Registro Patrimonial"), QStringLiteral("REGISTRO"), QStringLiteral("36"), false),
                 column(QStringLiteral("Identificação"), QStringLiteral("IDENTIFICACAO")),
                 amount(QStringLiteral("Valor"), QStringLiteral("VALOR"), {}, 32)};
    return a;
}

// Balances of one kind of bank account: the book's credits minus debits up to
// the month's last day, and the bank's balance the reconciliation of that day
// matched (CONCILIA, given the day as text with dots). Cash (3111) is not a
// bank account; 3114 are the investments.
BoundSql bankAccounts(const AnnexParams &p, bool investments)
{
    // Each side summed on its own: an entry with one side empty still counts.
    const QString book = QStringLiteral("CAST((SELECT COALESCE(SUM(O.CREDI), 0) - COALESCE(SUM(O.DEBIT), 0) FROM ORDCAI O "
                                        "WHERE O.CONTA = A.CONTA AND O.DTLAN <= ?) AS NUMERIC(18,2))");
    // The unused balance column is an explicit zero of the same NUMERIC(18,2) type, so both halves
    // of the UNION have matching columns.
    const QString zero = QStringLiteral("CAST(0 AS NUMERIC(18,2))");
    // In either branch the book subquery's placeholder comes before CONCILIA(?) in the text, so
    // the bound order is always reference then referenceText. The two WHERE sets do not overlap: a
    // 3114 account appears only in the investments half, and 3111 accounts appear in neither. An
    // account with no group '5' reconciliation rows shows 0 in CONCILIADO.
    return BoundSql{QStringLiteral("SELECT A.BANCO, COALESCE(A.AGENCIA, '00000') AS AGENCIA, COALESCE(A.CONTAC, A.CONTA) AS NUMERO, "
                                   "A.NOME AS DENOMINACAO, %1 AS DISPONIVEL, %2 AS APLICACAO, "
                                   "CAST(COALESCE(R.SALDO, 0) AS NUMERIC(18,2)) AS CONCILIADO FROM DESCON A "
                                   "LEFT JOIN (SELECT K.CONTA, SUM(K.SALDOBANCO) AS SALDO FROM CONCILIA(?) K WHERE K.GRUPO = '5' "
                                   "GROUP BY K.CONTA) R ON R.CONTA = A.CONTA WHERE %3 ")
                        .arg(investments ? zero : book, investments ? book : zero,
                             investments ? QStringLiteral("A.BALCO LIKE '3114%'")
                                         : QStringLiteral("A.BALCO NOT LIKE '3114%' AND A.BALCO NOT LIKE '3111%'")),
                    {p.reference, p.referenceText}}
        + entityCondition(p, QStringLiteral("A.EMPRESA"));
}

AnnexSpec anexoXXVIII()
{
    AnnexSpec a;
    a.number = QStringLiteral("XXVIII");
    // Dots makes referenceText read like "29.02.2012", which is the form CONCILIA receives.
    a.dateForm = DateForm::Dots;
    a.datasets = {{QStringLiteral("Dados"), [](const AnnexParams &p) {
                       // Each half carries its own entity condition and its own two bound values,
                       // in text order. The final ORDER BY applies to the whole union, sorting by
                       // bank, agency and number.
                       return bankAccounts(p, false) + BoundSql{QStringLiteral("UNION ALL "), {}} + bankAccounts(p, true)
                           + BoundSql{QStringLiteral("ORDER BY 1, 2, 3"), {}};
                   }}};
    const QString balance = QStringLiteral("Saldo Final R$");
    a.columns = {column(QStringLiteral("Banco"), QStringLiteral("BANCO"), QStringLiteral("18"), false),
                 column(QStringLiteral("Agência"), QStringLiteral("AGENCIA"), QStringLiteral("22"), false),
                 column(QStringLiteral("Conta Correntee"), QStringLiteral("NUMERO"), QStringLiteral("34"), false),
                 column(QStringLiteral("Denominação"), QStringLiteral("DENOMINACAO")),
                 amount(QStringLiteral("Disponível"), QStringLiteral("DISPONIVEL"), balance, 32),
                 amount(QStringLiteral("Aplicação Financeira"), QStringLiteral("APLICACAO"), balance, 32),
                 amount(QStringLiteral("Conciliado"), QStringLiteral("CONCILIADO"), balance, 32)};
    a.headerHeight = 11;
    a.groupHeight = 5;
    return a;
}

// These registrars are built at namespace scope during static initialization, so each spec is
// constructed once, before any window asks for it.
const AnnexRegistrar anexoXXVIr{anexoXXVI()};
const AnnexRegistrar anexoXXVIIr{anexoXXVII()};
const AnnexRegistrar anexoXXVIIIr{anexoXXVIII()};

} // namespace
} // namespace xrbqj::annexes
