// Demo rows of the council, pension, internal-control and responsible-person
// forms, as the forms store them (coded choices as the whole item text):
// councils of earlier years (initial load) and one created in January, their
// members and monthly meetings; the pension scheme's benefits, rates and
// monthly figures; the internal-control system, its rules and plan; the
// persons responsible for the entities with their periods, declared assets,
// debts and remuneration. A few rows fail on purpose: a law nobody
// registered, a member's CPF typed wrong, a declaration whose seller the
// accounting system does not have.

#include "core/database.h"
#include "demo/seeder.h"

#include <QHash>
#include <QSqlQuery>

#include <algorithm>

namespace xrbqj::demo {
namespace {

using namespace Qt::Literals::StringLiterals;

const QString kUg = u"0001001"_s; // the pension scheme's managing unit

const QStringList kMeses{u"01-Janeiro"_s, u"02-Fevereiro"_s, u"03-Março"_s,    u"04-Abril"_s,   u"05-Maio"_s,     u"06-Junho"_s,
                         u"07-Julho"_s,   u"08-Agosto"_s,    u"09-Setembro"_s, u"10-Outubro"_s, u"11-Novembro"_s, u"12-Dezembro"_s};

// The laws these rows name.
void seedLaws(SeedContext &c)
{
    const int y = c.year();
    struct Law
    {
        int entity, number;
        QString nature;
        QDate approved;
    };
    const QList<Law> laws{
        {1, 905, u"22-Conselhos"_s, QDate(y - 7, 3, 2)},                       // municipal health council
        {1, 918, u"22-Conselhos"_s, QDate(y - 5, 8, 14)},                      // education council
        {1, 926, u"10-Controle Interno"_s, QDate(y - 6, 4, 9)},                // internal-control system
        {1, 931, u"31-Alteração da Lei de Instituição  - RPPS"_s, QDate(y - 4, 11, 25)}, // pension benefits and rates
        {1, 940, u"18-Fixação/Alter.Subsidio"_s, QDate(y - 4, 9, 30)},         // subsidies of the term
        {1, 1457, u"22-Conselhos"_s, QDate(y, 1, 8)},                          // the Fundeb council
        {1, 1458, u"18-Fixação/Alter.Subsidio"_s, QDate(y, 1, 10)},            // the year's adjustment
    };
    QList<QVariantList> rows;
    for (const Law &l : laws) // the nature cut as the law form stores a long one
        rows.append({l.entity, l.number, u"3-Municipal"_s, l.nature.left(30), l.approved, u"N"_s, l.approved.addDays(2),
                     u"Diário Oficial do Município"_s});
    c.insert(u"XRBQJ_LEI"_s,
             {u"EMPRESA"_s, u"LEI_NUMERO"_s, u"ESFERA"_s, u"NATUREZA"_s, u"DATAAPROVACAO"_s, u"LEI_ALTERA"_s, u"LEI_DATAPUBLICACAO"_s,
              u"LEI_VEICCOMUNICACAO"_s},
             rows);
}

struct Council
{
    int entity;
    QString tipo, natureza;
    QDate inicio;
    QVariant lei;
    QString anoLei;
    QStringList sides; // whom the four members represent
};

void seedCouncils(SeedContext &c)
{
    const int y = c.year();
    const QStringList education{u"PODER EXECUTIVO"_s, u"PROFESSORES DA REDE MUNICIPAL"_s, u"PAIS DE ALUNOS"_s, u"ESTUDANTES"_s};
    const QList<Council> councils{
        {1, u"04-Saúde"_s, u"04-Deliberativo"_s, QDate(y - 7, 3, 20), 905, QString::number(y - 7),
         {u"GESTORES DO SUS"_s, u"USUÁRIOS DO SUS"_s, u"TRABALHADORES DA SAÚDE"_s, u"PRESTADORES DE SERVIÇO"_s}},
        {1, u"01-Educação"_s, u"03-Administrativo"_s, QDate(y - 5, 9, 1), 918, QString::number(y - 5), education},
        // Created in January; its members and first meetings go in January's delivery.
        {1, u"16-Fundeb"_s, u"01-Fiscal"_s, QDate(y, 1, 15), 1457, QString::number(y), education},
        // The social-assistance council names a law nobody registered.
        {1, u"06-Assistência Social"_s, u"02-Curador"_s, QDate(y - 3, 5, 4), 1399, QString::number(y - 3),
         {u"PODER EXECUTIVO"_s, u"USUÁRIOS DA ASSISTÊNCIA SOCIAL"_s, u"TRABALHADORES DO SUAS"_s, u"ENTIDADES SOCIAIS"_s}},
    };
    QList<QVariantList> rows;
    for (const Council &k : councils)
        rows.append({k.entity, k.tipo, k.natureza, k.inicio, k.lei, k.anoLei});
    c.insert(u"XRBQJ_CONSMUNIC"_s, {u"EMPRESA"_s, u"TIPO_CONSELHO"_s, u"NATUREZA"_s, u"DATAINICIO"_s, u"LEI_NUMERO"_s, u"ANOLEI"_s}, rows);

    // Members: a president and representatives of each side, appointed by
    // decree or ordinance shortly after the council's start.
    const QStringList names{u"MARIA APARECIDA SOUZA"_s, u"JOSÉ CARLOS LIMA"_s,   u"ANA PAULA ROCHA"_s,   u"PEDRO HENRIQUE DIAS"_s,
                            u"LÚCIA MENDES FARIA"_s,    u"ROBERTO NUNES SILVA"_s, u"FERNANDA CASTRO LEITE"_s, u"MARCOS VINÍCIUS PRADO"_s,
                            u"CLÁUDIO REIS BORGES"_s,   u"TEREZA CRISTINA MOURA"_s, u"JOÃO BATISTA FREITAS"_s, u"SÔNIA MARIA ARAÚJO"_s,
                            u"PAULO CÉSAR MOTA"_s,      u"RENATA GOMES ALVES"_s,  u"EDSON LUIZ PEREIRA"_s,  u"VALÉRIA SANTOS CRUZ"_s};
    QList<QVariantList> members;
    int person = 0;
    int act = 120;
    for (const Council &k : councils) {
        const QDate appointed = k.inicio.addDays(10);
        for (int m = 0; m < 4; ++m) {
            const QString tipo = m == 0 ? u"3-Presidente"_s : m % 2 ? u"1-Membro Designado"_s : u"2-Membro Representante"_s;
            members.append({k.entity, k.tipo, k.natureza, k.inicio, QString::number(act++), c.cpf(), names.at(person++ % names.size()), tipo,
                            appointed.addYears(2), k.sides.at(m), m % 2 ? u"1-Decreto"_s : u"2-Portaria"_s, appointed});
        }
    }
    // A CPF typed with a wrong last digit.
    QString wrong = members.last().at(5).toString();
    wrong[13] = QChar(u'0' + (wrong.at(13).digitValue() + 1) % 10);
    members.last()[5] = wrong;
    c.insert(u"XRBQJ_CONSMEMBRO"_s,
             {u"EMPRESA"_s, u"TIPO_CONSELHO"_s, u"NATUREZA"_s, u"DATAINICIO"_s, u"NUMDOCUMENTO"_s, u"CPF"_s, u"NOME"_s, u"TIPO_MEMBRO"_s,
              u"DATAVIGENCIA"_s, u"REPRESENTATIVIDADE"_s, u"TIPODOCUMENTO"_s, u"DATADOCUMENTO"_s},
             members);

    // An ordinary meeting a month per council of the year, and an
    // extraordinary one of the health council in January.
    QList<QVariantList> meetings;
    for (const Council &k : councils) {
        for (int month = 1; month <= 12; ++month) {
            const QDate day = c.dayOf(month);
            if (day <= k.inicio)
                continue;
            meetings.append({k.entity, k.tipo, k.natureza, k.inicio, day, u"2-Ordinárias"_s});
        }
    }
    meetings.append({1, councils.at(0).tipo, councils.at(0).natureza, councils.at(0).inicio, QDate(y, 1, 29), u"1-Extraordinária"_s});
    c.insert(u"XRBQJ_CONSREUNIAO"_s, {u"EMPRESA"_s, u"TIPO_CONSELHO"_s, u"NATUREZA"_s, u"DATAINICIO"_s, u"DATAREUNIAO"_s, u"TIPOREUNIAO"_s},
             meetings);
}

void seedPension(SeedContext &c)
{
    const int y = c.year();
    const QString ano931 = QString::number(y - 4);
    c.insert(u"XRBQJ_PREVBENEFICIO"_s, {u"EMPRESA"_s, u"TIPOBENEFICIO"_s, u"LEI_NUMERO"_s, u"ANOLEI"_s},
             {{1, u"01-Salário Família"_s, 931, ano931},
              {1, u"02-Salário Maternidade"_s, 931, ano931},
              {1, u"04-Auxílio Doença"_s, 931, ano931},
              {1, u"03-Auxilio Funderal"_s, 931, ano931},
              // Named by a law nobody registered.
              {1, u"37-Auxílio Reclusão"_s, 877, QString::number(y - 9)}});
    c.insert(u"XRBQJ_PREVCONTRIBUICAO"_s, {u"EMPRESA"_s, u"TIPOCONTRIBUICAO"_s, u"LEI_NUMERO"_s, u"ANOLEI"_s, u"ALIQUOTA"_s},
             {{1, u"1-Patronal"_s, 931, ano931, 18.5},
              {1, u"2-Servidor"_s, 931, ano931, 14.0},
              {1, u"3-Inativo"_s, 931, ano931, 14.0},
              {1, u"4-Pensionista"_s, 931, ano931, 14.0}});

    // Monthly figures: the payroll of the insured, what the scheme spent and
    // where its money came from. Types longer than the column keep their code.
    QList<QVariantList> despesas, folha, recursos;
    for (int month = 1; month <= 12; ++month) {
        const QString mes = kMeses.at(month - 1);
        const double servidores = c.amount(610000, 640000);
        const double inativos = c.amount(185000, 195000);
        const double pensionistas = c.amount(42000, 46000);
        folha.append({1, kUg, u"3-Previdência Social"_s, u"1-Servidor"_s, mes, servidores});
        folha.append({1, kUg, u"3-Previdência Social"_s, u"2-Inativo"_s, mes, inativos});
        folha.append({1, kUg, u"3-Previdência Social"_s, u"3-Pensionista"_s, mes, pensionistas});
        despesas.append({1, u"01-Proventos"_s, mes, inativos});
        despesas.append({1, u"02-Pensões"_s, mes, pensionistas});
        despesas.append({1, u"04-Despesa Administrativa"_s, mes, c.amount(9000, 12500)});
        if (month % 3 == 0)
            despesas.append({1, u"06-Serviço de Calculo Atuarial"_s, mes, c.amount(3500, 4200)});
        const QDate repasse(y, month, std::min(20, QDate(y, month, 1).daysInMonth()));
        recursos.append({1, kUg, u"3-Previdência Social"_s, u"1-Servidor"_s, repasse, mes, qRound64(servidores * 14) / 100.0});
        recursos.append({1, kUg, u"3-Previdência Social"_s, u"2-Patronal"_s, repasse, mes, qRound64(servidores * 18.5) / 100.0});
        recursos.append({1, kUg, u"3-Previdência Social"_s, u"3-Aplicação Financeira"_s, QDate(y, month, QDate(y, month, 1).daysInMonth()), mes,
                         c.amount(21000, 26000)});
    }
    c.insert(u"XRBQJ_PREVDESPESA"_s, {u"EMPRESA"_s, u"TIPODESPESA"_s, u"MES"_s, u"VALOR"_s}, despesas);
    c.insert(u"XRBQJ_PREVFOLHA"_s, {u"EMPRESA"_s, u"UGCODIGO"_s, u"TIPOENTIDADE"_s, u"TIPORFOLHA"_s, u"MES"_s, u"VALOR"_s}, folha);
    c.insert(u"XRBQJ_PREVRECURSO"_s, {u"EMPRESA"_s, u"UGCODIGO"_s, u"TIPOENTIDADE"_s, u"TIPORECURSO"_s, u"DATA"_s, u"MES"_s, u"VALOR"_s},
             recursos);
}

void seedInternalControl(SeedContext &c)
{
    const int y = c.year();
    const QString ano = QString::number(y);
    const QDate lei926(y - 6, 4, 9);
    // Instituted by law in the prefeitura; not in the câmara.
    c.insert(u"XRBQJ_SCI"_s, {u"CODIGO"_s, u"IMPLANTADO"_s, u"MES"_s, u"ANO"_s, u"ORGAO"_s, u"LEI"_s, u"DTLEI"_s, u"EMPRESA"_s},
             {{0, u"SIM"_s, u"99"_s, ano, u"1"_s, u"926"_s, lei926, 1},
              {0, u"NÃO"_s, u"99"_s, ano, QVariant(), QVariant(), QVariant(), 2},
              {0, u"SIM"_s, u"01"_s, ano, u"1"_s, u"926"_s, lei926, 1}});

    // Rules of the administrative systems (SISTEMA_ADMINISTRATIVO.XML, 1 to 4);
    // those dated 1 January go with the initial load and with January.
    c.insert(u"XRBQJ_CINORMAS"_s, {u"CODIGO"_s, u"SADM"_s, u"ASSUNTO"_s, u"DATA_CADASTRO"_s, u"EMPRESA"_s},
             {{0, 1, u"INSTRUÇÃO NORMATIVA 01 - ELABORAÇÃO E ACOMPANHAMENTO DO ORÇAMENTO"_s, QDate(y, 1, 1), 1},
              {0, 2, u"INSTRUÇÃO NORMATIVA 02 - ROTINAS DE EMPENHO, LIQUIDAÇÃO E PAGAMENTO"_s, QDate(y, 1, 1), 1},
              {0, 3, u"INSTRUÇÃO NORMATIVA 03 - TOMBAMENTO E INVENTÁRIO DE BENS"_s, QDate(y, 1, 22), 1},
              {0, 4, u"INSTRUÇÃO NORMATIVA 04 - FASE INTERNA DAS CONTRATAÇÕES"_s, QDate(y, 3, 12), 1},
              {0, 2, u"INSTRUÇÃO NORMATIVA 05 - CONCILIAÇÃO BANCÁRIA MENSAL"_s, QDate(y, 6, 3), 1},
              {0, 1, u"ATO DA MESA 02 - CONTROLE DE DIÁRIAS"_s, QDate(y, 2, 8), 2}});

    // The plan's progress per system: the initial position and each month's.
    QList<QVariantList> plano;
    for (int sadm = 1; sadm <= 4; ++sadm) {
        double perc = 5.0 * sadm;
        plano.append({0, sadm, u"99"_s, ano, perc, 1});
        for (int month = 1; month <= 12; ++month) {
            perc = std::min(100.0, perc + c.between(3, 9));
            plano.append({0, sadm, QString::number(month).rightJustified(2, u'0'), ano, perc, 1});
        }
    }
    c.insert(u"XRBQJ_CIPLANO"_s, {u"CODIGO"_s, u"SADM"_s, u"MES"_s, u"ANO"_s, u"PERC"_s, u"EMPRESA"_s}, plano);
}

struct Person
{
    QString matricula, nome;
    bool casado;
    QString conjuge, pai, mae;
};

void seedResponsible(SeedContext &c)
{
    const int y = c.year();
    const int term = y - ((y - 1) % 4); // terms begin in 2021, 2025, ...
    const QList<Person> persons{
        {u"0000101"_s, u"ANTÔNIO CARLOS FERREIRA"_s, true, u"MARTA HELENA FERREIRA"_s, u"JOAQUIM FERREIRA"_s, u"ROSA MARIA FERREIRA"_s},
        {u"0000214"_s, u"HELENA MARQUES VIEIRA"_s, true, u"RODRIGO VIEIRA NETO"_s, u"ALBERTO MARQUES"_s, u"IRENE MARQUES"_s},
        {u"0000388"_s, u"PAULO ROBERTO DINIZ"_s, false, QString(), u"OSVALDO DINIZ"_s, u"LOURDES DINIZ"_s},
        {u"0000402"_s, u"RICARDO ALVES PEIXOTO"_s, true, u"CARLA SOUZA PEIXOTO"_s, u"JAIR PEIXOTO"_s, u"NEUSA ALVES"_s},
        {u"0000455"_s, u"BEATRIZ SANTOS LOPES"_s, false, QString(), u"MÁRIO LOPES"_s, u"ELZA SANTOS"_s},
        {u"0000517"_s, u"LEANDRO COSTA REGO"_s, false, QString(), u"ANTÔNIO REGO"_s, u"CÉLIA COSTA"_s},
        {u"0000901"_s, u"JOANA D'ARC PEREIRA"_s, true, u"SEBASTIÃO PEREIRA"_s, u"JOÃO DE DEUS"_s, u"FRANCISCA DE DEUS"_s},
    };
    QList<QVariantList> rows;
    int street = 12;
    for (const Person &p : persons) {
        const QString first = p.nome.section(u' ', 0, 0).normalized(QString::NormalizationForm_D).toLower();
        QString ascii;
        for (const QChar ch : first)
            if (ch.unicode() < 128 && ch.isLetter())
                ascii += ch;
        rows.append({p.matricula, p.nome, QString::number(c.between(1000000, 9999999)) + u" SSP/GO"_s, p.casado ? u"SIM"_s : u"NÃO"_s,
                     p.casado ? QVariant(p.conjuge) : QVariant(), p.casado ? QVariant(c.cpf()) : QVariant(), p.pai, p.mae,
                     u"RUA DAS ACÁCIAS, %1"_s.arg(street += 37), street % 2 ? QVariant(u"APTO %1"_s.arg(c.between(101, 304))) : QVariant(),
                     u"CENTRO"_s, u"76%1-000"_s.arg(c.between(100, 999)), u"(64)3%1-%2"_s.arg(c.between(100, 999)).arg(c.between(1000, 9999)),
                     u"(64)9%1-%2"_s.arg(c.between(8000, 9999)).arg(c.between(1000, 9999)), ascii + u"@scareal.example"_s});
    }
    c.insert(u"XRBQJ_RESP"_s,
             {u"PESS_MATRICULA"_s, u"NOME"_s, u"RG"_s, u"CASADO"_s, u"CONJUGUE"_s, u"CPFCONJUGUE"_s, u"NOMEPAI"_s, u"NOMEMAE"_s, u"ENDERECO"_s,
              u"COMPLEMENTO"_s, u"BAIRRO"_s, u"CEP"_s, u"FONE"_s, u"CELULAR"_s, u"EMAIL"_s},
             rows);

    // Periods of activity (kinds of TIPO_RESPONSAVEL.XML): the term's starts,
    // and in January a treasurer leaving and another starting.
    struct Period
    {
        QString matricula, tipo, ativ;
        QDate data;
        QString orgao, ordenador;
    };
    const QDate start(term, 1, 1);
    const QList<Period> periods{
        {u"0000101"_s, u"01"_s, u"1"_s, start, u"02"_s, u"SIM"_s},
        {u"0000214"_s, u"02"_s, u"1"_s, start.addDays(1), u"02"_s, u"NÃO"_s},
        {u"0000402"_s, u"05"_s, u"1"_s, start.addDays(3), u"02"_s, u"SIM"_s},
        {u"0000517"_s, u"04"_s, u"1"_s, QDate(term, 2, 1), u"02"_s, u"NÃO"_s},
        {u"0000901"_s, u"01"_s, u"1"_s, start, u"01"_s, u"SIM"_s},
        {u"0000388"_s, u"03"_s, u"2"_s, QDate(y, 1, 12), u"02"_s, u"NÃO"_s},
        {u"0000455"_s, u"03"_s, u"1"_s, QDate(y, 1, 15), u"02"_s, u"NÃO"_s},
        {u"0000517"_s, u"04"_s, u"2"_s, QDate(y, 6, 28), u"02"_s, u"NÃO"_s},
    };
    QList<QVariantList> ativ;
    for (const Period &p : periods)
        ativ.append({0, p.matricula, p.tipo, p.ativ, p.data, p.orgao, p.ordenador});
    c.insert(u"XRBQJ_RESPATIV"_s, {u"CODIGO"_s, u"PESS_MATRICULA"_s, u"TIPO_RESP"_s, u"TIPO_ATIV"_s, u"DATA_REF"_s, u"ORG_CODIGO"_s, u"ORDENADOR"_s},
             ativ);

    // The codes the database gave, by registration and date.
    QHash<QString, int> codeOf;
    QSqlQuery q = c.db().query(u"SELECT CODIGO, PESS_MATRICULA, DATA_REF FROM XRBQJ_RESPATIV"_s);
    while (q.next())
        codeOf.insert(q.value(1).toString() + q.value(2).toDate().toString(Qt::ISODate), q.value(0).toInt());
    auto period = [&](const QString &matricula, const QDate &data) { return codeOf.value(matricula + data.toString(Qt::ISODate)); };

    // Asset declarations of the declarants starting in January (kinds 03 to
    // 05), bought from the accounting system's suppliers; the last seller is
    // not among them, so that declaration is not sent.
    QList<int> sellers;
    QSqlQuery s = c.db().query(u"SELECT FIRST 3 CODIF FROM DESFOR ORDER BY CODIF"_s);
    while (s.next())
        sellers << s.value(0).toInt();
    if (!sellers.isEmpty()) {
        const int tesoureira = period(u"0000455"_s, QDate(y, 1, 15));
        c.insert(u"XRBQJ_RESPBEM"_s,
                 {u"CODIGO"_s, u"CODATIV"_s, u"DATA_DECL"_s, u"TIPO_BEM"_s, u"COMPL_BEM"_s, u"REG_CARTORIO"_s, u"CARTORIO"_s, u"ENDERECO"_s,
                  u"DTAQUISICAO"_s, u"CODIF"_s, u"VALOR"_s},
                 {{0, tesoureira, QDate(y, 1, 16), 1, u"CASA RESIDENCIAL DE 3 QUARTOS, LOTE 12 QD 8"_s, u"M-21.457"_s,
                   u"CARTÓRIO DO 1º OFÍCIO DE REGISTRO DE IMÓVEIS"_s, u"PRAÇA DA MATRIZ, 40"_s, QDate(y - 6, 8, 20), sellers.first(), 285000.00},
                  {0, tesoureira, QDate(y, 1, 16), 2, u"AUTOMÓVEL HATCH 1.0, ANO 2019"_s, QVariant(), QVariant(), QVariant(),
                   QDate(y - 4, 3, 2), sellers.last(), 48500.00},
                  {0, tesoureira, QDate(y, 1, 16), 3, u"POUPANÇA"_s, QVariant(), QVariant(), QVariant(), QDate(y - 2, 1, 5), 999999, 12000.00}});
    }

    // Debt balances declared by the declarants, dated in January and June.
    c.insert(u"XRBQJ_RESPDIV"_s, {u"CODIGO"_s, u"CODATIV"_s, u"DATASALDO"_s, u"ORIGEM_DIVIDA"_s, u"VALOR"_s},
             {{0, period(u"0000455"_s, QDate(y, 1, 15)), QDate(y, 1, 15), u"FINANCIAMENTO IMOBILIÁRIO - CAIXA ECONÔMICA FEDERAL"_s, 164320.55},
              {0, period(u"0000402"_s, start.addDays(3)), QDate(y, 1, 31), u"EMPRÉSTIMO CONSIGNADO"_s, 18750.00},
              {0, period(u"0000402"_s, start.addDays(3)), QDate(y, 6, 30), u"EMPRÉSTIMO CONSIGNADO"_s, 14980.00}});

    // Subsidies by kind of responsible person: those of the term (initial
    // load), January's adjustment, and one under a law nobody registered.
    const QDate lei940(y - 4, 9, 30);
    const QDate lei1458(y, 1, 10);
    const QString ano = QString::number(y);
    c.insert(u"XRBQJ_REMRESP"_s, {u"CODIGO"_s, u"MES"_s, u"ANO"_s, u"LEI"_s, u"DTLEI"_s, u"EMPRESA"_s, u"TIPO"_s, u"DTVIG"_s, u"VALOR"_s},
             {{0, u"99"_s, ano, u"940"_s, lei940, 1, u"01"_s, start, 21000.00},
              {0, u"99"_s, ano, u"940"_s, lei940, 1, u"05"_s, start, 12600.00},
              {0, u"01"_s, ano, u"1458"_s, lei1458, 1, u"01"_s, QDate(y, 1, 1), 22260.00},
              {0, u"01"_s, ano, u"1458"_s, lei1458, 1, u"05"_s, QDate(y, 1, 1), 13356.00},
              {0, u"01"_s, ano, u"1322"_s, QDate(y - 2, 10, 5), 2, u"01"_s, QDate(y, 1, 1), 14800.00},
              {0, u"03"_s, ano, u"1396"_s, QDate(y, 3, 4), 1, u"04"_s, QDate(y, 3, 1), 9800.00}});
}

void seedCouncilsAndResponsible(SeedContext &c)
{
    seedLaws(c);
    seedCouncils(c);
    seedPension(c);
    seedInternalControl(c);
    seedResponsible(c);
}

const SeederRegistrar councils(u"conselhos, previdência, controle interno e responsáveis"_s, 880, seedCouncilsAndResponsible);

} // namespace
} // namespace xrbqj::demo
