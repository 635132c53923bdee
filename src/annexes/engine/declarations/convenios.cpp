// Anexos XX to XXII: the agreements signed in the month, their amendments of
// the month, and the money that moved under them in the month, granted
// (commitments of the agreement) and received (revenue entries of it).

#include "annexes/engine/annexregistry.h"

namespace xrbqj::annexes {
namespace {

// The deadline for the accounts is the text of the coded choice TIPOPRES
// after its code ("01 - PARCIAL", "01-PARCIAL": PARCIAL).
AnnexSpec anexoXX()
{
    AnnexSpec a;
    a.number = QStringLiteral("XX");
    // The LEFT JOINs keep an agreement whose CODIF or CODIF_CONC has no DESFOR row, with that name
    // null. VIGENCIA is A.DATA under a second alias.
    a.datasets = {{QStringLiteral("Dados"), [](const AnnexParams &p) {
                       // PRAZO cuts the code off TIPOPRES. When '-' is at position 2 to 4, it
                       // takes up to 20 characters after it, trimmed: "01 - PARCIAL" has '-' at 4,
                       // gives " PARCIAL", then "PARCIAL". Otherwise, including when there is no
                       // '-' and POSITION gives 0, it takes characters 5 to 24 without trimming.
                       return BoundSql{QStringLiteral("SELECT A.NUMCONV, A.DATA, G.NOME AS CONVENENTE, C.NOME AS CONCEDENTE, A.ESPECIF, "
                                                      "A.NOME AS AREA, A.VALOR, A.DATA AS VIGENCIA, "
                                                      "CAST(CASE WHEN POSITION('-' IN A.TIPOPRES) BETWEEN 2 AND 4 "
                                                      "THEN TRIM(SUBSTRING(A.TIPOPRES FROM POSITION('-' IN A.TIPOPRES) + 1 FOR 20)) "
                                                      "ELSE SUBSTRING(A.TIPOPRES FROM 5 FOR 20) END AS VARCHAR(20)) AS PRAZO "
                                                      "FROM CADCONV A LEFT JOIN DESFOR G ON G.CODIF = A.CODIF "
                                                      "LEFT JOIN DESFOR C ON C.CODIF = A.CODIF_CONC WHERE 1 = 1 "),
                                       {}}
                           + monthOf(p, QStringLiteral("A.DATA")) + entityCondition(p, QStringLiteral("A.EMPRESA"))
                           + BoundSql{QStringLiteral("ORDER BY A.DATA, A.NUMCONV"), {}};
                   }}};
    a.columns = {column(QStringLiteral("Nº Convênio"), QStringLiteral("NUMCONV"), QStringLiteral("20")),
                 date(QStringLiteral("Data"), QStringLiteral("DATA"), 19),
                 column(QStringLiteral("Convenente"), QStringLiteral("CONVENENTE"), QStringLiteral("36")),
                 column(QStringLiteral("Concedente"), QStringLiteral("CONCEDENTE"), QStringLiteral("36")),
                 column(QStringLiteral("Objeto"), QStringLiteral("ESPECIF")),
                 column(QStringLiteral("Área de Aplicação"), QStringLiteral("AREA"), QStringLiteral("34")),
                 amount(QStringLiteral("Valor Total R$"), QStringLiteral("VALOR"), {}, 26),
                 date(QStringLiteral("Dt. Vigência"), QStringLiteral("VIGENCIA"), 19),
                 column(QStringLiteral("Prazo Prestação\nContas"), QStringLiteral("PRAZO"), QStringLiteral("26"))};
    a.headerHeight = 10;
    return a;
}

// The commitment printed is the agreement's first.
AnnexSpec anexoXXI()
{
    AnnexSpec a;
    a.number = QStringLiteral("XXI");
    a.datasets = {{QStringLiteral("Dados"), [](const AnnexParams &p) {
                       // MOTIVO keeps the first 255 characters of DESCRICAO. EMPENHO is the
                       // agreement's commitment with the earliest DATAE, then the lowest NEMPG,
                       // shown as NEMPG/year. When the agreement has no commitment, the subquery
                       // yields no row and EMPENHO is null.
                       return BoundSql{QStringLiteral("SELECT C.TERMO, B.NUMCONV, B.NOME AS IDENTIFICACAO, "
                                                      "CAST(SUBSTRING(C.DESCRICAO FROM 1 FOR 255) AS VARCHAR(255)) AS MOTIVO, C.DTLAN AS VIGENCIA, C.VALOR, "
                                                      "(SELECT FIRST 1 D.NEMPG || '/' || EXTRACT(YEAR FROM D.DATAE) FROM DESPES D "
                                                      "WHERE D.CONVENIO = B.CONVENIO ORDER BY D.DATAE, D.NEMPG) AS EMPENHO "
                                                      "FROM CADCONVADITAMENTO C INNER JOIN CADCONV B ON B.CONVENIO = C.CONVENIO WHERE 1 = 1 "),
                                       {}}
                           + monthOf(p, QStringLiteral("C.DTLAN")) + entityCondition(p, QStringLiteral("B.EMPRESA"))
                           + BoundSql{QStringLiteral("ORDER BY B.NUMCONV, C.TERMO"), {}};
                   }}};
    // TIPO is not selected; it is built from TERMO, trimmed, so that a TERMO of "2 " prints
    // "Aditamento n.º 2".
    a.computed = {{QStringLiteral("TIPO"), [](const ReportDataSource &rows, int row) -> QVariant {
                       return QStringLiteral("Aditamento n.º ") + rows.value(row, QStringLiteral("TERMO")).toString().trimmed();
                   }}};
    a.columns = {column(QStringLiteral("Tipo Alteração/N.º"), QStringLiteral("TIPO"), QStringLiteral("38")),
                 column(QStringLiteral("Nº Convênio"), QStringLiteral("NUMCONV"), QStringLiteral("22")),
                 column(QStringLiteral("Identificação do Convênio"), QStringLiteral("IDENTIFICACAO"), QStringLiteral("50")),
                 column(QStringLiteral("Motivo"), QStringLiteral("MOTIVO")),
                 date(QStringLiteral("Vigência"), QStringLiteral("VIGENCIA")),
                 amount(QStringLiteral("Valor R$"), QStringLiteral("VALOR"), {}, 28),
                 column(QStringLiteral("N.º NE"), QStringLiteral("EMPENHO"), QStringLiteral("22"), false)};
    a.headerHeight = 10;
    return a;
}

// A line per agreement and day: what its commitments granted, or what its
// revenue entries received. The received amount is the entries' own amount,
// VAREC, as in the transfers received.
AnnexSpec anexoXXII()
{
    AnnexSpec a;
    a.number = QStringLiteral("XXII");
    // Each branch gets its own monthOf and entityCondition on its own date column. The first
    // branch's GROUP BY sits in the same piece as UNION ALL because it must close that branch
    // before the second SELECT starts.
    a.datasets = {{QStringLiteral("Dados"), [](const AnnexParams &p) {
                       // The query is two branches joined by UNION ALL. One groups the agreement's
                       // commitments by DATAE and sums VADEM as granted, with 0 received. The
                       // other groups its revenue entries by DTLAN and sums VAREC as received,
                       // with 0 granted. An agreement with both on one day gets two lines. ORDER
                       // BY 2, 4 sorts the combined rows by NUMCONV, then by date.
                       return BoundSql{QStringLiteral("SELECT A.CONVENIO, A.NUMCONV, A.NOME AS IDENTIFICACAO, D.DATAE AS DATA, "
                                                      "CAST(SUM(D.VADEM) AS NUMERIC(18,2)) AS VALOR_CONCEDIDO, CAST(0 AS NUMERIC(18,2)) AS VALOR_RECEBIDO "
                                                      "FROM CADCONV A INNER JOIN DESPES D ON D.CONVENIO = A.CONVENIO WHERE 1 = 1 "),
                                       {}}
                           + monthOf(p, QStringLiteral("D.DATAE")) + entityCondition(p, QStringLiteral("A.EMPRESA"))
                           + BoundSql{QStringLiteral("GROUP BY A.CONVENIO, A.NUMCONV, A.NOME, D.DATAE "
                                                     "UNION ALL "
                                                     "SELECT A.CONVENIO, A.NUMCONV, A.NOME, R.DTLAN, CAST(0 AS NUMERIC(18,2)), "
                                                     "CAST(SUM(R.VAREC) AS NUMERIC(18,2)) "
                                                     "FROM CADCONV A INNER JOIN RECEIT R ON R.CONVENIO = A.CONVENIO WHERE R.CONVENIO IS NOT NULL "),
                                      {}}
                           + monthOf(p, QStringLiteral("R.DTLAN")) + entityCondition(p, QStringLiteral("A.EMPRESA"))
                           + BoundSql{QStringLiteral("GROUP BY A.CONVENIO, A.NUMCONV, A.NOME, R.DTLAN ORDER BY 2, 4"), {}};
                   }}};
    // The two amount columns read the first branch's aliases, VALOR_CONCEDIDO and VALOR_RECEBIDO.
    // A UNION gives those names to the second branch's columns as well.
    a.columns = {column(QStringLiteral("N.º Convênio"), QStringLiteral("NUMCONV"), QStringLiteral("30")),
                 column(QStringLiteral("Identificação do Convênio"), QStringLiteral("IDENTIFICACAO")),
                 date(QStringLiteral("Data"), QStringLiteral("DATA")),
                 amount(QStringLiteral("Valor Transfência Concedida R$"), QStringLiteral("VALOR_CONCEDIDO"), {}, 40),
                 amount(QStringLiteral("Valor Transfêrencia Recebito R$"), QStringLiteral("VALOR_RECEBIDO"), {}, 40)};
    a.headerHeight = 10;
    return a;
}

const AnnexRegistrar anexoXXr{anexoXX()};
const AnnexRegistrar anexoXXIr{anexoXXI()};
const AnnexRegistrar anexoXXIIr{anexoXXII()};

} // namespace
} // namespace xrbqj::annexes
