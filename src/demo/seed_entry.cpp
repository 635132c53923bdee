// Demo rows of the manual-entry forms (hearings, annex publications, impact
// estimates, contingent liabilities) and the revenue table the revenue
// lookup shows beside the budget, with the revenue numbers of the court's
// chart.

#include "core/database.h"
#include "demo/seeder.h"

#include <QHash>
#include <QSqlQuery>

namespace xrbqj::demo {

namespace {

// Writes fixed demo rows into four manual-entry tables; every date and exercise is derived from
// the seeded year y, so the rows follow whatever year the context seeds.
void seedLrf(SeedContext &c)
{
    const int y = c.year();
    const QString year = QString::number(y);
    const QString previous = QString::number(y - 1);

    // Public hearings: the three four-month periods of last year, the first of this one.
    QList<QVariantList> hearings;
    // Each of entities 1 and 2 gets four hearings, eight rows in all. The third period of last
    // year is heard in February of this year, so its date falls in y but its exercise is previous.
    // With y = 2024, the rows are 28 May 2023, 27 Sep 2023 and 26 Feb 2024, all for exercise
    // "2023", plus 29 May 2024 for "2024".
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
    // The same publication vehicle is used for every entity-1 row, RREO and RGF alike.
    const QString jornal = QStringLiteral("Diário Oficial do Município");
    // Six RREO rows, for entity 1 only. The month is period*2+1, capped at 12: period 1 gives 28
    // March, period 5 gives 28 November, and period 6 would be 13, so it becomes 28 December.
    for (int period = 1; period <= 6; ++period)
        annexes.append({1, year, QStringLiteral("RREO"), QString::number(period), QStringLiteral("Quadrimestral"),
                        QDate(y, std::min(12, period * 2 + 1), 28), jornal});
    // Each of the three periods writes two RGF rows. The month is period*4+1, capped at 12: period
    // 1 gives 30 May, period 2 gives 30 September, and period 3 would be 13, so it becomes 30
    // December.
    for (int period = 1; period <= 3; ++period) {
        annexes.append({1, year, QStringLiteral("RGF"), QString::number(period), QStringLiteral("Quadrimestral"),
                        QDate(y, std::min(12, period * 4 + 1), 30), jornal});
        // The entity-2 row has the same date but a different periodicity and vehicle from entity
        // 1's row.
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

// Revenue numbers as the court's chart writes them, and the chart's analytic
// revenue accounts, so the revenue lookup lists the budget's revenues.
void seedRevenueTable(SeedContext &c)
{
    // Built once, because it is static. Any code missing from this table gets the name "RECEITA "
    // followed by the code.
    static const QHash<QString, QString> names{
        {QStringLiteral("1112.02.00.00"), QStringLiteral("IMPOSTO S/ PROPRIEDADE PREDIAL E TERRITORIAL URBANA")},
        {QStringLiteral("1112.04.00.00"), QStringLiteral("IMPOSTO S/ A RENDA RETIDO NA FONTE")},
        {QStringLiteral("1113.05.00.00"), QStringLiteral("IMPOSTO S/ SERVIÇOS DE QUALQUER NATUREZA")},
        {QStringLiteral("1121.01.00.00"), QStringLiteral("TAXAS PELO EXERCÍCIO DO PODER DE POLÍCIA")},
        {QStringLiteral("1721.01.02.00"), QStringLiteral("COTA-PARTE DO FUNDO DE PARTICIPAÇÃO DOS MUNICÍPIOS")},
        {QStringLiteral("1722.01.01.00"), QStringLiteral("COTA-PARTE DO ICMS")},
        {QStringLiteral("1325.01.00.00"), QStringLiteral("REMUNERAÇÃO DE DEPÓSITOS BANCÁRIOS")}};
    QList<QVariantList> revenues;
    QList<QVariantList> accounts;
    // Each revenue code the budget lines use, taken from RECDIS, so RECDIS must already be filled
    // before this seeder runs. If it holds no codes, both inserts below write nothing.
    QSqlQuery q = c.db().query(QStringLiteral("SELECT DISTINCT CODRE FROM RECDIS WHERE CODRE IS NOT NULL ORDER BY CODRE"));
    while (q.next()) {
        // The code is trimmed first, so the name lookup and the number below both work on the bare
        // code.
        const QString code = q.value(0).toString().trimmed();
        // The dots are stripped and the result is cut to 10 characters. For example,
        // "1112.02.00.00" becomes "1112020000", and the account below becomes "41112020000".
        const QString number = QString(code).remove(QLatin1Char('.')).left(10);
        revenues.append({code, names.value(code, QStringLiteral("RECEITA ") + code), number});
        // Deductions from revenue (9...) are debit accounts.
        accounts.append({QStringLiteral("4") + number, QStringLiteral("A"), number.startsWith(QLatin1Char('9')) ? QStringLiteral("D") : QStringLiteral("C")});
    }
    // RECTAB and CONPLA_XRB each get one row per code, written in code order.
    c.insert(QStringLiteral("RECTAB"), {QStringLiteral("CODRE"), QStringLiteral("NOMRE"), QStringLiteral("CODRENUMERO")}, revenues);
    c.insert(QStringLiteral("CONPLA_XRB"), {QStringLiteral("BALCO"), QStringLiteral("TIPO"), QStringLiteral("D_C")}, accounts);
}

// Writes the forms' rows first and then the revenue table; the two parts share no state, so their
// order does not matter.
void seedEntry(SeedContext &c)
{
    seedLrf(c);
    seedRevenueTable(c);
}

// Registers seedEntry under its label with the value 900, which is passed to SeederRegistrar.
const SeederRegistrar entry(QStringLiteral("lançamentos manuais e tabela de receitas"), 900, seedEntry);

} // namespace

} // namespace xrbqj::demo
