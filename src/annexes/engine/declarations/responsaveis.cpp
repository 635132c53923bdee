// Anexo I, the register of the officials: each entity's authority,
// accountant, treasurer, authorising officer and finance secretary as the
// entity table keeps them, those with a name, whatever the month.

#include "annexes/engine/annexregistry.h"

namespace xrbqj::annexes {
namespace {

struct Official
{
    const char *suffix;   // of the TABEMPRESA columns: NOME_AUTORID, CPF_AUTORID, ...
    const char *position; // the title column, or a fixed title in quotes
};

// The accountant's title is fixed; the others have their own column.
constexpr Official kOfficials[] = {
    {"AUTORID", "A.CARGO_AUTORID"},
    {"CONT", "'CONTADOR'"},
    {"TESOU", "A.CARGO_TESOU"},
    {"ORDENA", "A.CARGO_ORDENA"},
    {"FINAN", "A.CARGO_FINAN"},
};

BoundSql officials(const AnnexParams &p)
{
    BoundSql sql;
    int order = 0;
    for (const Official &o : kOfficials) {
        if (order > 0)
            sql += BoundSql{QStringLiteral("UNION ALL "), {}};
        const QString s = QString::fromLatin1(o.suffix);
        sql += BoundSql{QStringLiteral("SELECT A.EMPRESA, %1 AS ORDEM, A.NOME AS NOMEENTIDADE, A.NOME_%2 AS NOME, CAST(%3 AS VARCHAR(60)) AS CARGO, "
                                       "A.RG_%2 AS RG, A.CPF_%2 AS CPF, A.END_%2 AS ENDERECO, A.FONE_%2 AS TELEFONE, "
                                       "A.FILIACAO_%2 AS FILIACAO, "
                                       "'Mandato ' || COALESCE(A.INIMANDATO_%2, '') || '/' || COALESCE(A.FIMMANDATO_%2, '') AS PERIODO, "
                                       "A.EMAIL_%2 AS EMAIL FROM TABEMPRESA A WHERE A.NOME_%2 IS NOT NULL ")
                            .arg(++order)
                            .arg(s, QString::fromLatin1(o.position)),
                        {}}
            + entityCondition(p, QStringLiteral("A.EMPRESA"));
    }
    return sql + BoundSql{QStringLiteral("ORDER BY 1, 2"), {}};
}

AnnexSpec anexoI()
{
    AnnexSpec a;
    a.number = QStringLiteral("I");
    a.datasets = {{QStringLiteral("Dados"), officials}};
    a.columns = {column(QStringLiteral("NOME"), QStringLiteral("NOME"), QStringLiteral("40")),
                 column(QStringLiteral("CARGO"), QStringLiteral("CARGO"), QStringLiteral("30")),
                 column(QStringLiteral("RG"), QStringLiteral("RG"), QStringLiteral("20")),
                 column(QStringLiteral("CPF"), QStringLiteral("CPF"), QStringLiteral("24"), false),
                 column(QStringLiteral("ENDERECO"), QStringLiteral("ENDERECO")),
                 column(QStringLiteral("TELEFONE"), QStringLiteral("TELEFONE"), QStringLiteral("22")),
                 column(QStringLiteral("FILIAÇÃO"), QStringLiteral("FILIACAO"), QStringLiteral("40")),
                 column(QStringLiteral("PERÍODO CARGO/MANDATO"), QStringLiteral("PERIODO"), QStringLiteral("30")),
                 column(QStringLiteral("E-MAIL"), QStringLiteral("EMAIL"), QStringLiteral("36"))};
    a.headerHeight = 10;
    // A consolidated print lists every entity's officials: each entity under its name.
    a.extraTemplate = entityGroupBand(QStringLiteral("EMPRESA"));
    return a;
}

const AnnexRegistrar registrar{anexoI()};

} // namespace
} // namespace xrbqj::annexes
