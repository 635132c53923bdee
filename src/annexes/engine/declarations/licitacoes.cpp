// Anexos XVI to XIX: the procurement procedures opened and homologated in the
// month, the contracts signed in it and the contract amendments of the month,
// with the commitments that pay them.

#include "annexes/engine/annexregistry.h"

namespace xrbqj::annexes {
namespace {

// Opened in the month of every year; printed for the whole municipality.
AnnexSpec anexoXVI()
{
    AnnexSpec a;
    a.number = QStringLiteral("XVI");
    // There is no entity choice and no entityCondition in the query, so XVI lists the procedures
    // of every entity.
    a.entityChoice = EntityChoice::None;
    a.datasets = {{QStringLiteral("Dados"), [](const AnnexParams &p) {
                       // COALESCE keeps the modality text from becoming null when LICIT is null:
                       // LICIT null and NUMLIC '12' give " - 12". The month is taken from A.DATAE,
                       // not from DTPUB, the date that prints.
                       return BoundSql{QStringLiteral("SELECT A.NUMLIC, COALESCE(A.LICIT, '') || ' - ' || A.NUMLIC AS MODALIDADE, A.DTPUB, "
                                                      "A.TIPOPUBL, A.DISCR FROM CADLIC A WHERE 1 = 1 "),
                                       {}}
                           + monthOf(p, QStringLiteral("A.DATAE"), true) + BoundSql{QStringLiteral("ORDER BY A.DATAE, A.NUMLIC"), {}};
                   }}};
    a.columns = {column(QStringLiteral("Modalidade e Nº Procedimento"), QStringLiteral("MODALIDADE"), QStringLiteral("60")),
                 date(QStringLiteral("Data Publ.Convite/Edital"), QStringLiteral("DTPUB"), 30),
                 column(QStringLiteral("Veículo Comunicação"), QStringLiteral("TIPOPUBL"), QStringLiteral("60")),
                 column(QStringLiteral("Objeto"), QStringLiteral("DISCR"))};
    a.headerHeight = 10;
    return a;
}

// The winning bids of the procedures adjudicated and homologated in the month
// of every year. A bid whose budget line is not known belongs to every entity.
AnnexSpec anexoXVII()
{
    AnnexSpec a;
    a.number = QStringLiteral("XVII");
    // The query is built in steps because the entity condition is added only when p.entity is set.
    a.datasets = {{QStringLiteral("Dados"), [](const AnnexParams &p) {
                       // DISTINCT folds repeated rows that the joins can produce. ORDER BY under
                       // DISTINCT may only use selected columns, so NUMLIC and CODIF are selected
                       // though no column prints them, and ORDER BY 3 means OBJETO. MODALIDADE is
                       // cut to 40 characters, VALOR is 0 when VAUN1 is null, and VENCEDOR is the
                       // constant 'X'.
                       BoundSql sql{QStringLiteral("SELECT DISTINCT CAST(SUBSTRING(COALESCE(CADLIC.LICIT, '') || '-' || CADPRO.NUMLIC FROM 1 FOR 40) "
                                                   "AS VARCHAR(40)) AS MODALIDADE, CADLIC.DTHOM, CADEST.DISC1 AS OBJETO, DESFOR.INSMF, "
                                                   "COALESCE(CADPRO.VAUN1, 0) AS VALOR, 'X' AS VENCEDOR, CADPRO.NUMLIC, CADPRO.CODIF "
                                                   "FROM CADPRO INNER JOIN CADEST ON CADEST.CADPRO = CADPRO.CADPRO "
                                                   "INNER JOIN DESFOR ON DESFOR.CODIF = CADPRO.CODIF INNER JOIN CADLIC ON CADLIC.NUMLIC = CADPRO.NUMLIC "
                                                   "LEFT JOIN DESDIS ON DESDIS.FICHA = CADPRO.FICHA "
                                                   "WHERE CADPRO.SUBEM = '1' AND CADLIC.DTADJ IS NOT NULL "),
                                    {}};
                       sql += monthOf(p, QStringLiteral("CADLIC.DTHOM"), true);
                       // With an entity, a bid matches when its DESDIS row has that EMPRESA, or
                       // when DESDIS.EMPRESA is null, as the LEFT JOIN makes it for a FICHA with
                       // no DESDIS row. Without an entity, no such condition is added.
                       if (p.entity)
                           sql += BoundSql{QStringLiteral("AND (DESDIS.EMPRESA = ? OR DESDIS.EMPRESA IS NULL) "), {*p.entity}};
                       return sql + BoundSql{QStringLiteral("ORDER BY CADPRO.NUMLIC, CADPRO.CODIF, 3"), {}};
                   }}};
    AnnexColumn winner = column(QStringLiteral("Vencedor"), QStringLiteral("VENCEDOR"), QStringLiteral("18"), false);
    winner.align = QStringLiteral("center");
    a.columns = {column(QStringLiteral("Modalidade e N.º Procedimento"), QStringLiteral("MODALIDADE"), QStringLiteral("55")),
                 date(QStringLiteral("Data Homologação"), QStringLiteral("DTHOM"), 26),
                 column(QStringLiteral("Objeto"), QStringLiteral("OBJETO")),
                 column(QStringLiteral("CNPJ/Identificação"), QStringLiteral("INSMF"), QStringLiteral("36"), false),
                 amount(QStringLiteral("Valor Proposta Vencedora (R$)"), QStringLiteral("VALOR"), {}, 34),
                 winner};
    a.headerHeight = 10;
    return a;
}

// Contracts signed in the month, a line per commitment that pays them; the
// agreement is the commitment's. The contract's value is VALCON, as the
// contract files send it.
AnnexSpec anexoXVIII()
{
    AnnexSpec a;
    a.number = QStringLiteral("XVIII");
    a.datasets = {{QStringLiteral("Dados"), [](const AnnexParams &p) {
                       // The LEFT JOINs keep a contract with no commitment as one line whose
                       // EMPENHO, VADEM and NUMCONV are null. With several commitments, the
                       // contract's VALOR repeats on each line. D.DATAE and D.NEMPG are selected,
                       // though not printed, because this DISTINCT query orders by them.
                       return BoundSql{QStringLiteral("SELECT DISTINCT A.CODIGO, A.DTASSI, F.NOME AS CREDOR, A.OBJETO, A.VALCON AS VALOR, A.VIGENF, "
                                                      "D.NEMPG || '/' || EXTRACT(YEAR FROM D.DATAE) AS EMPENHO, D.VADEM, A.NPROLI, V.NUMCONV, D.DATAE, D.NEMPG "
                                                      "FROM CONTRATOS A LEFT JOIN DESFOR F ON F.CODIF = A.CODIF "
                                                      "LEFT JOIN DESPES D ON D.CONTRATO = A.CODIGO LEFT JOIN CADCONV V ON V.CONVENIO = D.CONVENIO "
                                                      "WHERE 1 = 1 "),
                                       {}}
                           + monthOf(p, QStringLiteral("A.DTASSI")) + entityCondition(p, QStringLiteral("A.EMPRESA"))
                           + BoundSql{QStringLiteral("ORDER BY A.CODIGO, D.DATAE, D.NEMPG"), {}};
                   }}};
    // Widths are text for column() and numbers for date() and amount(). NUMCONV is the agreement
    // of the commitment, reached through D.CONVENIO.
    a.columns = {column(QStringLiteral("Nº Contrato"), QStringLiteral("CODIGO"), QStringLiteral("18"), false),
                 date(QStringLiteral("Data"), QStringLiteral("DTASSI"), 20),
                 column(QStringLiteral("Credor"), QStringLiteral("CREDOR"), QStringLiteral("42")),
                 column(QStringLiteral("Objeto"), QStringLiteral("OBJETO")),
                 amount(QStringLiteral("Valor Contrato R$"), QStringLiteral("VALOR"), {}, 26),
                 date(QStringLiteral("Data Vig."), QStringLiteral("VIGENF"), 20),
                 column(QStringLiteral("N.º NE/ANO"), QStringLiteral("EMPENHO"), QStringLiteral("20"), false),
                 amount(QStringLiteral("Valor NE (R$)"), QStringLiteral("VADEM"), {}, 24),
                 column(QStringLiteral("Proc. Licit."), QStringLiteral("NPROLI"), QStringLiteral("18"), false),
                 column(QStringLiteral("Nº Convênio"), QStringLiteral("NUMCONV"), QStringLiteral("22"))};
    a.headerHeight = 10;
    return a;
}

// Amendments signed in the month, a line per commitment of the contract.
AnnexSpec anexoXIX()
{
    AnnexSpec a;
    a.number = QStringLiteral("XIX");
    a.datasets = {{QStringLiteral("Dados"), [](const AnnexParams &p) {
                       // The inner join to CONTRATOS supplies CON.EMPRESA for the entity filter
                       // and drops amendments whose contract has no CONTRATOS row. The LEFT JOIN
                       // repeats each amendment once per commitment of the contract, or gives one
                       // line with a null EMPENHO when there is none. TERMO, D.DATAE and D.NEMPG
                       // are selected for the ORDER BY of this DISTINCT query.
                       return BoundSql{QStringLiteral("SELECT DISTINCT C.CONTRATO, "
                                                      "CAST(SUBSTRING(C.DESCRICAO FROM 1 FOR 255) AS VARCHAR(255)) AS MOTIVO, C.VALOR, "
                                                      "C.DTLAN AS VIGENCIA, D.NEMPG || '/' || EXTRACT(YEAR FROM D.DATAE) AS EMPENHO, C.TERMO, D.DATAE, D.NEMPG "
                                                      "FROM CONTRATOSADITAMENTO C INNER JOIN CONTRATOS CON ON CON.CODIGO = C.CONTRATO "
                                                      "LEFT JOIN DESPES D ON D.CONTRATO = CON.CODIGO WHERE 1 = 1 "),
                                       {}}
                           + monthOf(p, QStringLiteral("C.DTLAN")) + entityCondition(p, QStringLiteral("CON.EMPRESA"))
                           + BoundSql{QStringLiteral("ORDER BY C.CONTRATO, C.TERMO, D.DATAE, D.NEMPG"), {}};
                   }}};
    // TIPO is built from TERMO like XXI's, but in capitals: a TERMO of "1 " prints "ADITAMENTO Nº
    // 1".
    a.computed = {{QStringLiteral("TIPO"), [](const ReportDataSource &rows, int row) -> QVariant {
                       return QStringLiteral("ADITAMENTO Nº ") + rows.value(row, QStringLiteral("TERMO")).toString().trimmed();
                   }}};
    a.columns = {column(QStringLiteral("Tipo Alteração/N.º"), QStringLiteral("TIPO"), QStringLiteral("40")),
                 column(QStringLiteral("N.º Contrato Original"), QStringLiteral("CONTRATO"), QStringLiteral("28"), false),
                 column(QStringLiteral("Motivo Alteração"), QStringLiteral("MOTIVO")),
                 amount(QStringLiteral("Valor R$"), QStringLiteral("VALOR"), {}, 28),
                 date(QStringLiteral("Vigência"), QStringLiteral("VIGENCIA")),
                 column(QStringLiteral("N.º NE"), QStringLiteral("EMPENHO"), QStringLiteral("24"), false)};
    a.headerHeight = 10;
    return a;
}

// These are constructed during static initialization, in the order they are declared here.
const AnnexRegistrar anexoXVIr{anexoXVI()};
const AnnexRegistrar anexoXVIIr{anexoXVII()};
const AnnexRegistrar anexoXVIIIr{anexoXVIII()};
const AnnexRegistrar anexoXIXr{anexoXIX()};

} // namespace
} // namespace xrbqj::annexes
