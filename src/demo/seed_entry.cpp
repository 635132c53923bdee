// Demo rows of the manual-entry forms (hearings, annex publications, impact
// estimates, contingent liabilities) and what the lookups and the source-code
// windows show beside the budget: revenue numbers of the court's chart,
// contracts, commitment numbers and the columns of the expenditure lines.
// Runs after the other seeders and only fills what they left empty.

#include "core/database.h"
#include "core/errors.h"
#include "demo/seeder.h"

#include <QHash>
#include <QSqlQuery>
#include <QTextStream>

namespace xrbqj::demo {

namespace {

bool hasColumn(SeedContext &c, const QString &table, const QString &column)
{
    return c.db()
        .query(QStringLiteral("SELECT 1 FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = ? AND RDB$FIELD_NAME = ?"),
               {table, column})
        .next();
}

// Optional parts: a table another area shapes differently must not stop the demo.
void optional(const QString &what, const std::function<void()> &part)
{
    try {
        part();
    } catch (const Error &e) {
        QTextStream(stderr) << "Aviso: " << what << " não gerado: " << e.message() << Qt::endl;
    }
}

void seedLrf(SeedContext &c)
{
    const int y = c.year();
    const QString year = QString::number(y);
    const QString previous = QString::number(y - 1);

    // Public hearings: the three four-month periods of last year, the first of this one.
    QList<QVariantList> hearings;
    for (int entity : {1, 2}) {
        hearings.append({entity, QDate(y - 1, 5, 28), previous, QStringLiteral("1")});
        hearings.append({entity, QDate(y - 1, 9, 27), previous, QStringLiteral("2")});
        hearings.append({entity, QDate(y, 2, 26), previous, QStringLiteral("3")});
        hearings.append({entity, QDate(y, 5, 29), year, QStringLiteral("1")});
    }
    c.insert(QStringLiteral("XRBQJ_LRF_AUDIENCIA"),
             {QStringLiteral("EMPRESA"), QStringLiteral("LRFAP_DATA"), QStringLiteral("LRFAP_EXERCICIO"), QStringLiteral("LRFAP_QUADRIMESTRE")},
             hearings);

    // Publications: the bimonthly budget report and the four-month fiscal report.
    QList<QVariantList> annexes;
    const QString jornal = QStringLiteral("Diário Oficial do Município");
    for (int period = 1; period <= 6; ++period)
        annexes.append({1, year, QStringLiteral("RREO"), QString::number(period), QStringLiteral("Quadrimestral"),
                        QDate(y, std::min(12, period * 2 + 1), 28), jornal});
    for (int period = 1; period <= 3; ++period) {
        annexes.append({1, year, QStringLiteral("RGF"), QString::number(period), QStringLiteral("Quadrimestral"),
                        QDate(y, std::min(12, period * 4 + 1), 30), jornal});
        annexes.append({2, year, QStringLiteral("RGF"), QString::number(period), QStringLiteral("Semestral"),
                        QDate(y, std::min(12, period * 4 + 1), 30), QStringLiteral("Mural da Câmara")});
    }
    c.insert(QStringLiteral("XRBQJ_LRF_ANEXOS"),
             {QStringLiteral("EMPRESA"), QStringLiteral("LRFPA_EXERCICIO"), QStringLiteral("LRFPA_TIPO"), QStringLiteral("LRFPA_PERIODO"),
              QStringLiteral("LRFPA_PERIODICIDADE"), QStringLiteral("LRFPA_DATA"), QStringLiteral("LRFPA_VEICCOMUNICACAO")},
             annexes);

    // Impact estimates (kinds of TIPO_IMPACTO_LRF.XML); the database gives the codes.
    c.insert(QStringLiteral("XRBQJ_LRF_ESTIMATIVA"),
             {QStringLiteral("CODIGO"), QStringLiteral("ENTIDADE"), QStringLiteral("DATA"), QStringLiteral("TIPO"), QStringLiteral("DECLARACAO"),
              QStringLiteral("ATO")},
             {{0, 1, QDate(y, 2, 12), 1, QStringLiteral("S"), QStringLiteral("Lei 1460/%1 - criação do programa Saúde na Escola").arg(y)},
              {0, 1, QDate(y, 4, 3), 2, QStringLiteral("S"), QStringLiteral("Decreto 210/%1 - ampliação do transporte escolar").arg(y)},
              {0, 2, QDate(y, 3, 20), 3, QStringLiteral("N"), QStringLiteral("Resolução 5/%1 - reestruturação administrativa").arg(y)}});

    // Contingent liabilities of the budget-guidelines law (TIPO_PASSIVO_CONTINGENTE.XML).
    c.insert(QStringLiteral("XRBQJ_LDORISCO"),
             {QStringLiteral("CODIGO"), QStringLiteral("LEI"), QStringLiteral("TIPO"), QStringLiteral("PASSIVO"), QStringLiteral("VALOR"),
              QStringLiteral("PROVIDENCIA")},
             {{0, QStringLiteral("1440"), 1, QStringLiteral("Ações trabalhistas de servidores"), 350000.00,
               QStringLiteral("Abertura de créditos adicionais com recursos da reserva de contingência")},
              {0, QStringLiteral("1440"), 2, QStringLiteral("Precatórios em fase de reconhecimento"), 120500.50,
               QStringLiteral("Limitação de empenho de despesas discricionárias")},
              {0, QStringLiteral("1440"), 4, QStringLiteral("Frustração de arrecadação de transferências"), 480000.00,
               QStringLiteral("Revisão da programação financeira")}});
}

void seedLookupTables(SeedContext &c)
{
    // Revenue numbers as the court's chart writes them, and the chart's
    // analytic revenue accounts, so the revenue lookup lists the revenues.
    optional(QStringLiteral("tabela de receitas"), [&] {
        static const QHash<QString, QString> names{
            {QStringLiteral("1112.02.00.00"), QStringLiteral("IMPOSTO S/ PROPRIEDADE PREDIAL E TERRITORIAL URBANA")},
            {QStringLiteral("1112.04.00.00"), QStringLiteral("IMPOSTO S/ A RENDA RETIDO NA FONTE")},
            {QStringLiteral("1113.05.00.00"), QStringLiteral("IMPOSTO S/ SERVIÇOS DE QUALQUER NATUREZA")},
            {QStringLiteral("1121.01.00.00"), QStringLiteral("TAXAS PELO EXERCÍCIO DO PODER DE POLÍCIA")},
            {QStringLiteral("1721.01.02.00"), QStringLiteral("COTA-PARTE DO FUNDO DE PARTICIPAÇÃO DOS MUNICÍPIOS")},
            {QStringLiteral("1722.01.01.00"), QStringLiteral("COTA-PARTE DO ICMS")},
            {QStringLiteral("1325.01.00.00"), QStringLiteral("REMUNERAÇÃO DE DEPÓSITOS BANCÁRIOS")}};
        QList<QVariantList> revenues;
        QSqlQuery q = c.db().query(QStringLiteral(
            "SELECT DISTINCT A.CODRE FROM RECDIS A WHERE A.CODRE IS NOT NULL AND NOT EXISTS (SELECT 1 FROM RECTAB B WHERE B.CODRE = A.CODRE)"));
        while (q.next()) {
            const QString code = q.value(0).toString().trimmed();
            revenues.append({code, names.value(code, QStringLiteral("RECEITA ") + code)});
        }
        c.insert(QStringLiteral("RECTAB"), {QStringLiteral("CODRE"), QStringLiteral("NOMRE")}, revenues);
    });
    optional(QStringLiteral("números das receitas"), [&] {
        c.db().execute(QStringLiteral(
            "UPDATE RECTAB SET CODRENUMERO = SUBSTRING(REPLACE(CODRE, '.', '') FROM 1 FOR 10) WHERE CODRENUMERO IS NULL"));
        QList<QVariantList> accounts;
        QSqlQuery q = c.db().query(QStringLiteral(
            "SELECT DISTINCT A.CODRENUMERO FROM RECTAB A WHERE A.CODRENUMERO IS NOT NULL AND NOT EXISTS "
            "(SELECT 1 FROM CONPLA_XRB B WHERE B.BALCO = '4' || A.CODRENUMERO)"));
        while (q.next())
            accounts.append({QStringLiteral("4") + q.value(0).toString(), QStringLiteral("A")});
        c.insert(QStringLiteral("CONPLA_XRB"), {QStringLiteral("BALCO"), QStringLiteral("TIPO")}, accounts);
    });

    optional(QStringLiteral("contratos"), [&] {
        if (c.db().scalar(QStringLiteral("SELECT COUNT(*) FROM CONTRATOS")).toInt() > 0)
            return;
        const QString yy = QString::number(c.year() % 100).rightJustified(2, QLatin1Char('0'));
        c.insert(QStringLiteral("CONTRATOS"), {QStringLiteral("CODIGO"), QStringLiteral("OBJETO")},
                 {{QStringLiteral("0001/") + yy, QStringLiteral("FORNECIMENTO DE MERENDA ESCOLAR")},
                  {QStringLiteral("0002/") + yy, QStringLiteral("COLETA DE LIXO E LIMPEZA URBANA")},
                  {QStringLiteral("0003/") + yy, QStringLiteral("LOCAÇÃO DE VEÍCULOS PARA A SAÚDE")}});
    });
}

void seedMappingColumns(SeedContext &c)
{
    // Commitment numbers, in date order, where the finance seed left none.
    optional(QStringLiteral("números dos empenhos"), [&] {
        c.db().execute(QStringLiteral(
            "EXECUTE BLOCK AS DECLARE N INTEGER; DECLARE K CHAR(8) CHARACTER SET OCTETS; BEGIN "
            "SELECT COALESCE(MAX(NEMPG), 0) FROM DESPES INTO :N; "
            "FOR SELECT RDB$DB_KEY FROM DESPES WHERE NEMPG IS NULL ORDER BY DATAE, FICHA INTO :K DO BEGIN "
            "N = N + 1; UPDATE DESPES SET NEMPG = :N WHERE RDB$DB_KEY = :K; END END"));
    });

    // The classification shown beside each expenditure line, from its parts.
    optional(QStringLiteral("classificação das fichas"), [&] {
        const QStringList parts{QStringLiteral("ORGAO"), QStringLiteral("UNIDADE"), QStringLiteral("FUNCAO"), QStringLiteral("SUBFUNCAO"),
                                QStringLiteral("PROGRAMA"), QStringLiteral("PROJATIV"), QStringLiteral("CATEGORIA"), QStringLiteral("GRUPO"),
                                QStringLiteral("MODALIDADE"), QStringLiteral("ELEMENTO")};
        for (const QString &p : parts)
            if (!hasColumn(c, QStringLiteral("DESDIS"), p))
                return;
        c.db().execute(QStringLiteral(
            "UPDATE DESDIS SET "
            "CODLO = COALESCE(CODLO, ORGAO || '.' || UNIDADE), "
            "CFPRO = COALESCE(CFPRO, FUNCAO || '.' || SUBFUNCAO || '.' || PROGRAMA || '.' || PROJATIV), "
            "CATEC = COALESCE(CATEC, CATEGORIA || GRUPO || MODALIDADE || ELEMENTO), "
            "TIPO = COALESCE(TIPO, 'O') "
            "WHERE EXTRA = 'N'"));
    });
}

void seedEntry(SeedContext &c)
{
    seedLrf(c);
    seedLookupTables(c);
    seedMappingColumns(c);
}

const SeederRegistrar entry(QStringLiteral("lançamentos manuais e mapeamentos"), 900, seedEntry);

} // namespace

} // namespace xrbqj::demo
