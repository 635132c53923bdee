// The municipality itself: client row, the two entities with their officials,
// the laws, the budget parameters and NORVA's code lists for the year.

#include "core/database.h"
#include "core/datapacket.h"
#include "demo/seeder.h"

namespace xrbqj::demo {
namespace {

const QString kMunicipio = QStringLiteral("SANTA CRUZ DO AREAL");

QString email(const QString &name)
{
    QString ascii;
    for (const QChar ch : name.section(QLatin1Char(' '), 0, 0).normalized(QString::NormalizationForm_D).toLower())
        if (ch.unicode() < 128 && ch.isLetter())
            ascii += ch;
    return ascii + QStringLiteral("@scareal.example");
}

// Returns the ten values of one official in the exact order of a ten-column block of TABEMPRESA:
// name, CPF, RG, address, phone, filiation, email, role, first year and last year. The last year
// is firstYear + 3, so a term starting in 2025 ends in 2028. Index 7 is the role slot, which
// callers may overwrite.
QVariantList official(SeedContext &c, const QString &name, const QString &role, int firstYear)
{
    // The elements of a braced list are evaluated left to right, so the draws from c always happen
    // in this order: CPF, RG, house number, then the two phone parts. Reordering the elements
    // changes every later random value of the demo. The filiation reuses the last word of the name
    // as the parents' surname.
    return {name, c.cpf(), QString::number(c.between(1000000, 9999999)), QStringLiteral("RUA DAS ACÁCIAS, %1 - CENTRO").arg(c.between(10, 999)),
            QStringLiteral("(64)3%1-%2").arg(c.between(100, 999)).arg(c.between(1000, 9999)),
            QStringLiteral("MARIA %1 E JOSÉ %1").arg(name.section(QLatin1Char(' '), -1)),
            email(name), role,
            QString::number(firstYear), QString::number(firstYear + 3)};
}

// Writes the client row first, then the two entity rows, and finally copies the prefeitura's CNPJ
// into the client row. The draws from c happen in a fixed sequence here, so adding or moving a
// call shifts all later seeded values.
void seedEntities(SeedContext &c)
{
    const int y = c.year();
    // The client is the prefeitura, entity 1, and takes its CNPJ below. A
    // number is drawn here all the same, so every later value of the demo
    // stays as it was.
    (void)c.cnpj();
    // CADCLI is inserted without CGC; that column is filled by the UPDATE at the end, once
    // TABEMPRESA exists. The third value, 1, is the EMPRESA that the UPDATE matches on.
    c.insert(QStringLiteral("CADCLI"),
             {QStringLiteral("CLNT1"), QStringLiteral("MEXER"), QStringLiteral("EMPRESA"), QStringLiteral("ENDERE"), QStringLiteral("CID")},
             {{QStringLiteral("PREFEITURA MUNICIPAL DE ") + kMunicipio, QString::number(y), 1,
               QStringLiteral("PRAÇA DA MATRIZ, 100 - CENTRO"), kMunicipio}});

    // 14 entity columns are followed by five ten-column blocks, each laid out like official()'s
    // result: the authority, the accountant (CRC_CONT sits in the role slot), the treasurer, the
    // expense authoriser and the head of finance. The lambda below must append the blocks in this
    // same order.
    const QStringList columns{
        QStringLiteral("EMPRESA"), QStringLiteral("NOME"), QStringLiteral("MNOME"), QStringLiteral("PODER"), QStringLiteral("TIPO"),
        QStringLiteral("TIPO_XRB"), QStringLiteral("CGC"), QStringLiteral("ENDERECO"), QStringLiteral("BAIRRO"), QStringLiteral("CEP"),
        QStringLiteral("FONE"), QStringLiteral("COD_XRB"), QStringLiteral("RESP_LIQUIDA"), QStringLiteral("MATR_ORDENA"),
        QStringLiteral("NOME_AUTORID"), QStringLiteral("CPF_AUTORID"), QStringLiteral("RG_AUTORID"), QStringLiteral("END_AUTORID"),
        QStringLiteral("FONE_AUTORID"), QStringLiteral("FILIACAO_AUTORID"), QStringLiteral("EMAIL_AUTORID"), QStringLiteral("CARGO_AUTORID"),
        QStringLiteral("INIMANDATO_AUTORID"), QStringLiteral("FIMMANDATO_AUTORID"),
        QStringLiteral("NOME_CONT"), QStringLiteral("CPF_CONT"), QStringLiteral("RG_CONT"), QStringLiteral("END_CONT"),
        QStringLiteral("FONE_CONT"), QStringLiteral("FILIACAO_CONT"), QStringLiteral("EMAIL_CONT"), QStringLiteral("CRC_CONT"),
        QStringLiteral("INIMANDATO_CONT"), QStringLiteral("FIMMANDATO_CONT"),
        QStringLiteral("NOME_TESOU"), QStringLiteral("CPF_TESOU"), QStringLiteral("RG_TESOU"), QStringLiteral("END_TESOU"),
        QStringLiteral("FONE_TESOU"), QStringLiteral("FILIACAO_TESOU"), QStringLiteral("EMAIL_TESOU"), QStringLiteral("CARGO_TESOU"),
        QStringLiteral("INIMANDATO_TESOU"), QStringLiteral("FIMMANDATO_TESOU"),
        QStringLiteral("NOME_ORDENA"), QStringLiteral("CPF_ORDENA"), QStringLiteral("RG_ORDENA"), QStringLiteral("END_ORDENA"),
        QStringLiteral("FONE_ORDENA"), QStringLiteral("FILIACAO_ORDENA"), QStringLiteral("EMAIL_ORDENA"), QStringLiteral("CARGO_ORDENA"),
        QStringLiteral("INIMANDATO_ORDENA"), QStringLiteral("FIMMANDATO_ORDENA"),
        QStringLiteral("NOME_FINAN"), QStringLiteral("CPF_FINAN"), QStringLiteral("RG_FINAN"), QStringLiteral("END_FINAN"),
        QStringLiteral("FONE_FINAN"), QStringLiteral("FILIACAO_FINAN"), QStringLiteral("EMAIL_FINAN"), QStringLiteral("CARGO_FINAN"),
        QStringLiteral("INIMANDATO_FINAN"), QStringLiteral("FIMMANDATO_FINAN")};

    // Worked examples: y = 2024 gives 2024 − (2023 % 4 = 3) = 2021; y = 2025 gives 2025 − 0 =
    // 2025; y = 2027 gives 2027 − 2 = 2025. The same start year goes into every official's term.
    const int term = y - ((y - 1) % 4); // terms begin in 2021, 2025, ...
    // Builds one 64-value row. It draws the CNPJ, CEP, phone and RESP_LIQUIDA number first, then
    // each official in block order. Both rows are built inside one braced list, so entity 1 always
    // consumes its draws before entity 2.
    auto entity = [&](int code, const QString &name, const QString &poder, int tipoXrb, const QString &codXrb,
                      const QString &authority, const QString &authorityRole) {
        // MNOME is fixed at "T", and TIPO repeats the PODER value.
        QVariantList row{code, name, QStringLiteral("T"), poder, poder, tipoXrb, c.cnpj(),
                         code == 1 ? QStringLiteral("PRAÇA DA MATRIZ, 100") : QStringLiteral("RUA DO COMÉRCIO, 45"),
                         QStringLiteral("CENTRO"), QStringLiteral("76%1-000").arg(c.between(100, 999)),
                         QStringLiteral("(64)3%1-1000").arg(c.between(100, 999)), codXrb, QString::number(c.between(1000, 9999)),
                         // the authorising officer's registration in the payroll
                         code == 1 ? QStringLiteral("1021") : QStringLiteral("3307")};
        // The authority fills the AUTORID block here and is passed again at the ORDENA block with
        // a different role. Each official() call makes its own draws.
        row += official(c, authority, authorityRole, term);
        // Both entities get the same accountant. The role is left empty because index 7 is
        // replaced by the CRC registration next.
        QVariantList cont = official(c, QStringLiteral("HELENA MARQUES VIEIRA"), QString(), term);
        // The CRC number is drawn after the accountant's other values, so it comes between the
        // accountant's and the treasurer's draws.
        cont[7] = QStringLiteral("CRC-GO %1/O").arg(c.between(10000, 29999)); // CRC instead of a role
        row += cont;
        row += official(c, code == 1 ? QStringLiteral("PAULO ROBERTO DINIZ") : QStringLiteral("SANDRA LIMA COSTA"),
                        QStringLiteral("TESOUREIRO"), term);
        row += official(c, authority, QStringLiteral("ORDENADOR DE DESPESA"), term);
        QVariantList finan = official(c, code == 1 ? QStringLiteral("RICARDO ALVES PEIXOTO") : QStringLiteral("CLÁUDIA REIS MOTA"),
                                      QStringLiteral("SECRETÁRIO DE FINANÇAS"), term);
        row += finan;
        return row;
    };
    // Entity 1 is the prefeitura (PODER "1", TIPO_XRB 1, COD_XRB "0001"). Entity 2 is the câmara
    // (PODER "2", TIPO_XRB 2, COD_XRB "0002"). Only entity 1 takes the "PRAÇA DA MATRIZ" address
    // and payroll number 1021.
    c.insert(QStringLiteral("TABEMPRESA"), columns,
             {entity(1, QStringLiteral("PREFEITURA MUNICIPAL DE ") + kMunicipio, QStringLiteral("1"), 1, QStringLiteral("0001"),
                     QStringLiteral("ANTÔNIO CARLOS FERREIRA"), QStringLiteral("PREFEITO MUNICIPAL")),
              entity(2, QStringLiteral("CÂMARA MUNICIPAL DE ") + kMunicipio, QStringLiteral("2"), 2, QStringLiteral("0002"),
                     QStringLiteral("JOANA D'ARC PEREIRA"), QStringLiteral("PRESIDENTE DA CÂMARA"))});
    // Correlated update: the single CADCLI row has EMPRESA 1, so it takes the CNPJ drawn for
    // entity 1. A client row whose EMPRESA had no entity would get a null CGC.
    c.db().execute(QStringLiteral("UPDATE CADCLI SET CGC = (SELECT T.CGC FROM TABEMPRESA T WHERE T.EMPRESA = CADCLI.EMPRESA)"));
}

// Laws: the plan, guidelines and budget laws of the year, and the laws passed
// during the year (a few each month, more with the scale).
void seedLaws(SeedContext &c)
{
    // Every date is relative to the seeded year, so the same code serves any year.
    const int y = c.year();
    const QStringList cols{QStringLiteral("EMPRESA"), QStringLiteral("LEI_NUMERO"), QStringLiteral("ESFERA"), QStringLiteral("NATUREZA"),
                           QStringLiteral("DATAAPROVACAO"), QStringLiteral("LEI_ALTERA"), QStringLiteral("LEI_NUMEROALT"),
                           QStringLiteral("LEI_TIPOALTERA"), QStringLiteral("LEI_DATAPUBLICACAO"), QStringLiteral("LEI_VEICCOMUNICACAO")};
    const QString municipal = QStringLiteral("3-Municipal");
    const QString diario = QStringLiteral("Diário Oficial do Município");
    // Five fixed laws: PPA, LDO and LOA for the prefeitura, an older tax code, and a subsidy law
    // for entity 2. Each is published two or three days after approval. The PPA year is y − 1 −
    // ((y − 2) % 4). For example, y = 2024 gives 2023 − 2 = 2021, and y = 2022 through 2025 all
    // give 2021.
    QList<QVariantList> rows{
        {1, 1380, municipal, QStringLiteral("7-PPA"), QDate(y - 1 - ((y - 2) % 4), 11, 28), QStringLiteral("N"), QVariant(), QVariant(),
         QDate(y - 1 - ((y - 2) % 4), 11, 30), diario},
        {1, 1440, municipal, QStringLiteral("6-LDO"), QDate(y - 1, 6, 20), QStringLiteral("N"), QVariant(), QVariant(), QDate(y - 1, 6, 22), diario},
        {1, 1450, municipal, QStringLiteral("5-LOA"), QDate(y - 1, 12, 15), QStringLiteral("N"), QVariant(), QVariant(), QDate(y - 1, 12, 18), diario},
        {1, 1201, municipal, QStringLiteral("4-Código Tributário Municipal"), QDate(y - 6, 9, 10), QStringLiteral("N"), QVariant(), QVariant(),
         QDate(y - 6, 9, 12), diario},
        {2, 1322, municipal, QStringLiteral("18-Fixação/Alter.Subsidio"), QDate(y - 2, 10, 5), QStringLiteral("N"), QVariant(), QVariant(),
         QDate(y - 2, 10, 7), diario},
    };
    // Law numbers for the generated laws start above the fixed ones (1380 to 1450) and rise by one
    // per law across all months, whichever entity gets the law.
    int number = 1460;
    // Cycled by the within-month index i, so the same natures repeat in the same order each month.
    const QStringList natures{QStringLiteral("12-Alteração LOA"), QStringLiteral("2-Criação"), QStringLiteral("23-Convênios"),
                              QStringLiteral("22-Conselhos"), QStringLiteral("17-Contratação Temporária")};
    for (int month = 1; month <= 12; ++month) {
        // With scale 1 each month gets 2 laws, 24 in the year.
        const int perMonth = 2 * c.scale();
        for (int i = 0; i < perMonth; ++i) {
            // Publication is set two days after this approval date.
            const QDate approved = c.dayOf(month);
            // Every fifth law of a month (i = 4, 9, …) is marked as altering LOA 1450. With 2 per
            // month (scale 1) there is none; scale 3 gives 6 per month and one altering law (i =
            // 4).
            const bool alters = i % 5 == 4;
            // Law i = 6, 13, … of a month goes to entity 2, which needs at least 7 per month.
            // Scale 4 (8 per month) gives one such law per month; below that, every generated law
            // belongs to entity 1.
            rows.append({i % 7 == 6 ? 2 : 1, number++, municipal, natures.at(i % natures.size()), approved,
                         alters ? QStringLiteral("S") : QStringLiteral("N"), alters ? QVariant(1450) : QVariant(),
                         alters ? QVariant(QStringLiteral("2-Alterada")) : QVariant(), approved.addDays(2), diario});
        }
    }
    c.insert(QStringLiteral("XRBQJ_LEI"), cols, rows);

    // LEI and DTLEI repeat the number and approval date of the LOA row above, so changing one
    // requires changing the other. PERCE is fixed at 25.0.
    c.insert(QStringLiteral("PARAMORC"),
             {QStringLiteral("LEI"), QStringLiteral("DTLEI"), QStringLiteral("PERCE"), QStringLiteral("LOCAL_PUBLICACAO")},
             {{1450, QDate(y - 1, 12, 15), 25.0, diario}});
}

void seedNorva(SeedContext &c)
{
    // Kept as text because it is written into the four-character EXERCICIO field of the fonte
    // list.
    const QString y = QString::number(c.year());
    // Writes a code list with two columns, <prefix>_CODIGO with the given width and
    // <prefix>_DESCRICAO with width 200, one row per pair in the given order.
    auto simple = [&](const QString &file, const QString &prefix, const QList<QPair<QString, QString>> &items, int codeWidth) {
        QList<QVariantList> rows;
        for (const auto &[code, text] : items)
            rows.append({code, text});
        c.writeNorva(file, {str(prefix + QStringLiteral("_CODIGO"), codeWidth), str(prefix + QStringLiteral("_DESCRICAO"), 200)}, rows);
    };

    // Banks get a third one-character column; "S" is set only for 001 and 104.
    c.writeNorva(QStringLiteral("BANCO.XML"),
                 {str(QStringLiteral("BCO_CODIGO"), 3), str(QStringLiteral("BCO_NOME"), 60), str(QStringLiteral("BCO_OFICIAL"), 1)},
                 {{QStringLiteral("001"), QStringLiteral("BANCO DO BRASIL S.A."), QStringLiteral("S")},
                  {QStringLiteral("104"), QStringLiteral("CAIXA ECONÔMICA FEDERAL"), QStringLiteral("S")},
                  {QStringLiteral("237"), QStringLiteral("BANCO BRADESCO S.A."), QStringLiteral("N")},
                  {QStringLiteral("341"), QStringLiteral("ITAÚ UNIBANCO S.A."), QStringLiteral("N")},
                  {QStringLiteral("756"), QStringLiteral("BANCO COOPERATIVO SICOOB S.A."), QStringLiteral("N")}});

    // The width 16 fits the dotted code exactly: ten digits plus six dots.
    simple(QStringLiteral("ESPECIFICACAO_RECEITA.XML"), QStringLiteral("ESPRC"),
           {{QStringLiteral("1.0.0.0.00.00.00"), QStringLiteral("RECEITAS CORRENTES")},
            {QStringLiteral("1.1.0.0.00.00.00"), QStringLiteral("IMPOSTOS, TAXAS E CONTRIBUIÇÕES DE MELHORIA")},
            {QStringLiteral("1.1.1.0.00.00.00"), QStringLiteral("IMPOSTOS")},
            {QStringLiteral("1.1.1.2.00.00.00"), QStringLiteral("IMPOSTOS SOBRE O PATRIMÔNIO E A RENDA")},
            {QStringLiteral("1.1.1.2.02.00.00"), QStringLiteral("IMPOSTO SOBRE A PROPRIEDADE PREDIAL E TERRITORIAL URBANA")},
            {QStringLiteral("1.1.1.2.04.00.00"), QStringLiteral("IMPOSTO SOBRE A RENDA E PROVENTOS DE QUALQUER NATUREZA")},
            {QStringLiteral("1.1.1.3.05.00.00"), QStringLiteral("IMPOSTO SOBRE SERVIÇOS DE QUALQUER NATUREZA")},
            {QStringLiteral("1.1.2.0.00.00.00"), QStringLiteral("TAXAS")},
            {QStringLiteral("1.7.0.0.00.00.00"), QStringLiteral("TRANSFERÊNCIAS CORRENTES")},
            {QStringLiteral("1.7.2.1.01.02.00"), QStringLiteral("COTA-PARTE DO FUNDO DE PARTICIPAÇÃO DOS MUNICÍPIOS")},
            {QStringLiteral("1.7.2.2.01.01.00"), QStringLiteral("COTA-PARTE DO ICMS")},
            {QStringLiteral("9.7.2.1.01.02.00"), QStringLiteral("DEDUÇÃO DA RECEITA PARA FORMAÇÃO DO FUNDEB - FPM")}},
           16);
    simple(QStringLiteral("TIPO_ORGAO.XML"), QStringLiteral("TORG"),
           {{QStringLiteral("01"), QStringLiteral("PODER EXECUTIVO - ADMINISTRAÇÃO DIRETA")},
            {QStringLiteral("02"), QStringLiteral("PODER LEGISLATIVO")},
            {QStringLiteral("03"), QStringLiteral("AUTARQUIA")},
            {QStringLiteral("04"), QStringLiteral("FUNDO MUNICIPAL")},
            {QStringLiteral("05"), QStringLiteral("REGIME PRÓPRIO DE PREVIDÊNCIA")}},
           2);

    // The sources of funds carry two extra columns beyond simple()'s pair, so they are built here
    // and written directly.
    QList<QVariantList> fontes;
    const QList<QPair<QString, QString>> fonteItems{
        {QStringLiteral("100"), QStringLiteral("RECURSOS ORDINÁRIOS")},
        {QStringLiteral("101"), QStringLiteral("RECEITAS DE IMPOSTOS - EDUCAÇÃO")},
        {QStringLiteral("102"), QStringLiteral("RECEITAS DE IMPOSTOS - SAÚDE")},
        {QStringLiteral("118"), QStringLiteral("FUNDEB - REMUNERAÇÃO DO MAGISTÉRIO")},
        {QStringLiteral("119"), QStringLiteral("FUNDEB - OUTROS")},
        {QStringLiteral("124"), QStringLiteral("CONVÊNIOS DA UNIÃO")}};
    for (const auto &[code, text] : fonteItems)
        fontes.append({code, text, code == QLatin1String("124") ? QStringLiteral("V") : QStringLiteral("L"), y});
    c.writeNorva(QStringLiteral("FONTE_RECURSO.XML"),
                 {str(QStringLiteral("FREC_CODIGO"), 3), str(QStringLiteral("FREC_DESCRICAO"), 200), str(QStringLiteral("FREC_NATUREZA"), 1),
                  str(QStringLiteral("EXERCICIO"), 4)},
                 fontes);

    // Kinds of responsible person, two-digit as the forms store them: the
    // head of the entity, its accountant and treasurer, the internal
    // controller and the head of finance (the last three declare assets).
    simple(QStringLiteral("TIPO_RESPONSAVEL.XML"), QStringLiteral("TRESP"),
           {{QStringLiteral("01"), QStringLiteral("GESTOR - ORDENADOR DE DESPESA")},
            {QStringLiteral("02"), QStringLiteral("CONTADOR")},
            {QStringLiteral("03"), QStringLiteral("TESOUREIRO")},
            {QStringLiteral("04"), QStringLiteral("CONTROLADOR INTERNO")},
            {QStringLiteral("05"), QStringLiteral("RESPONSÁVEL PELA ÁREA FINANCEIRA")}},
           2);
    // Codes here are one digit but are written into a two-character field.
    simple(QStringLiteral("TIPO_BEM.XML"), QStringLiteral("BEM"),
           {{QStringLiteral("1"), QStringLiteral("IMÓVEL")}, {QStringLiteral("2"), QStringLiteral("VEÍCULO")},
            {QStringLiteral("3"), QStringLiteral("APLICAÇÃO FINANCEIRA")}, {QStringLiteral("9"), QStringLiteral("OUTROS")}},
           2);
    simple(QStringLiteral("SISTEMA_ADMINISTRATIVO.XML"), QStringLiteral("SADMIN"),
           {{QStringLiteral("1"), QStringLiteral("PLANEJAMENTO E ORÇAMENTO")}, {QStringLiteral("2"), QStringLiteral("CONTABILIDADE")},
            {QStringLiteral("3"), QStringLiteral("PATRIMÔNIO")}, {QStringLiteral("4"), QStringLiteral("LICITAÇÕES E CONTRATOS")}},
           2);
    // Write-off modalities and kinds of public debt with the codes the debt
    // forms' rules name (1 to 3 by law, 7 with its reason; 11 a court order).
    simple(QStringLiteral("MODALIDADE_BAIXA_DIVIDA_ATIVA.XML"), QStringLiteral("MBDA"),
           {{QStringLiteral("1"), QStringLiteral("CANCELAMENTO AUTORIZADO POR LEI")},
            {QStringLiteral("2"), QStringLiteral("REMISSÃO")},
            {QStringLiteral("3"), QStringLiteral("ANISTIA")},
            {QStringLiteral("4"), QStringLiteral("PAGAMENTO")},
            {QStringLiteral("5"), QStringLiteral("DAÇÃO EM PAGAMENTO")},
            {QStringLiteral("6"), QStringLiteral("COMPENSAÇÃO")},
            {QStringLiteral("7"), QStringLiteral("PRESCRIÇÃO")},
            {QStringLiteral("8"), QStringLiteral("DECISÃO JUDICIAL")}},
           2);
    // Two-digit codes, with 99 as the catch-all.
    simple(QStringLiteral("TIPO_DIVIDA_PUBLICA.XML"), QStringLiteral("TDVPB"),
           {{QStringLiteral("01"), QStringLiteral("OPERAÇÃO DE CRÉDITO CONTRATUAL COM INSTITUIÇÃO FINANCEIRA")},
            {QStringLiteral("02"), QStringLiteral("PARCELAMENTO DE DÉBITOS PREVIDENCIÁRIOS - RGPS")},
            {QStringLiteral("03"), QStringLiteral("PARCELAMENTO DE DÉBITOS TRIBUTÁRIOS FEDERAIS")},
            {QStringLiteral("04"), QStringLiteral("PARCELAMENTO DE DÉBITOS DE FGTS")},
            {QStringLiteral("05"), QStringLiteral("PARCELAMENTO DE DÉBITOS DE PASEP")},
            {QStringLiteral("06"), QStringLiteral("PARCELAMENTO DE DÉBITOS COM O RPPS")},
            {QStringLiteral("07"), QStringLiteral("ASSUNÇÃO, RECONHECIMENTO OU CONFISSÃO DE DÍVIDA")},
            {QStringLiteral("08"), QStringLiteral("FINANCIAMENTO")},
            {QStringLiteral("09"), QStringLiteral("ARRENDAMENTO MERCANTIL FINANCEIRO")},
            {QStringLiteral("10"), QStringLiteral("ANTECIPAÇÃO DE RECEITA ORÇAMENTÁRIA")},
            {QStringLiteral("11"), QStringLiteral("PRECATÓRIOS JUDICIAIS")},
            {QStringLiteral("12"), QStringLiteral("TÍTULOS DA DÍVIDA PÚBLICA")},
            {QStringLiteral("99"), QStringLiteral("OUTRAS DÍVIDAS")}},
           2);
    simple(QStringLiteral("TIPO_MOEDA.XML"), QStringLiteral("TMO"),
           {{QStringLiteral("1"), QStringLiteral("REAL")}, {QStringLiteral("2"), QStringLiteral("DÓLAR AMERICANO")}, {QStringLiteral("3"), QStringLiteral("EURO")}},
           2);
    simple(QStringLiteral("TIPO_IMPACTO_LRF.XML"), QStringLiteral("TIMPLRF"),
           {{QStringLiteral("1"), QStringLiteral("CRIAÇÃO DE AÇÃO GOVERNAMENTAL")}, {QStringLiteral("2"), QStringLiteral("EXPANSÃO DE AÇÃO GOVERNAMENTAL")},
            {QStringLiteral("3"), QStringLiteral("APERFEIÇOAMENTO DE AÇÃO GOVERNAMENTAL")}},
           2);
    simple(QStringLiteral("TIPO_PASSIVO_CONTINGENTE.XML"), QStringLiteral("TPC"),
           {{QStringLiteral("1"), QStringLiteral("DEMANDAS JUDICIAIS")}, {QStringLiteral("2"), QStringLiteral("DÍVIDAS EM PROCESSO DE RECONHECIMENTO")},
            {QStringLiteral("3"), QStringLiteral("AVAIS E GARANTIAS CONCEDIDAS")}, {QStringLiteral("4"), QStringLiteral("OUTROS PASSIVOS CONTINGENTES")}},
           2);
}

// Each seeder is registered when its namespace-scope registrar object is constructed. Each
// registration passes a label, a number (100, 110 and 120 here) and the function to run.
const SeederRegistrar entities(QStringLiteral("entidades e responsáveis"), 100, seedEntities);
const SeederRegistrar laws(QStringLiteral("leis e parâmetros do orçamento"), 110, seedLaws);
const SeederRegistrar norva(QStringLiteral("tabelas do Norva"), 120, seedNorva);

} // namespace
} // namespace xrbqj::demo
