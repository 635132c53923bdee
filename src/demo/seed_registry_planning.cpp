// What the registry and planning layouts read: organs, units, programmes and
// actions, the expenditure lines with their classification, the budget and
// its changes by decree, the PPA/LDO registrations, the revenue lines and
// their forecast, banks, agencies and accounts, suppliers and their
// partners, and the journal's entries of the approved budget. A few rows are wrong on purpose (invalid CPF/CNPJ,
// blank bank code, unregistered law, a unit without law) so the delivery's
// log has something to show.
//
// Every row is inserted complete, in one pass per table: the later seeders
// read these registers (they are small) and insert their movements.

#include "core/database.h"
#include "demo/journal.h"
#include "demo/municipality.h"
#include "demo/seeder.h"

#include <QMap>
#include <QSqlQuery>

namespace xrbqj::demo {
namespace {

using namespace Qt::Literals::StringLiterals;

QDate approvalOf(SeedContext &c, int law)
{
    return c.db().scalar(u"SELECT DATAAPROVACAO FROM XRBQJ_LEI WHERE LEI_NUMERO = ?"_s, {law}).toDate();
}

// ---- laws the registry and plan need besides the base ones

void seedLaws(SeedContext &c)
{
    const int y = c.year();
    const QString municipal = u"3-Municipal"_s;
    const QString diario = u"Diário Oficial do Município"_s;
    auto law = [&](int entity, int number, const QString &nature, const QDate &date, int alters = 0, const QString &kind = QString()) {
        return QVariantList{entity, number, municipal, nature, date, alters ? u"S"_s : u"N"_s, alters ? QVariant(alters) : QVariant(),
                            alters ? QVariant(kind) : QVariant(), date.addDays(2), diario};
    };
    c.insert(u"XRBQJ_LEI"_s,
             {u"EMPRESA"_s, u"LEI_NUMERO"_s, u"ESFERA"_s, u"NATUREZA"_s, u"DATAAPROVACAO"_s, u"LEI_ALTERA"_s, u"LEI_NUMEROALT"_s,
              u"LEI_TIPOALTERA"_s, u"LEI_DATAPUBLICACAO"_s, u"LEI_VEICCOMUNICACAO"_s},
             {law(1, 1101, u"1-Orgânica"_s, QDate(y - 8, 3, 15)),
              law(2, 1102, u"1-Orgânica"_s, QDate(y - 8, 4, 1)),
              law(1, 1103, u"12-Alteração LOA"_s, QDate(y, 1, 20), 1450, u"2-Alterada"_s),
              law(1, 1104, u"14-Alteração PPA"_s, QDate(y, 1, 10)),
              law(1, 1105, u"5-LOA"_s, QDate(y - 1, 12, 22), 1450, u"2-Alterada"_s),
              law(1, 1106, u"16-Alter.Estrutura Administ."_s, QDate(y - 2, 5, 5), 1101, u"2-Alterada"_s),
              law(1, 1107, u"11-Autoriz.Bco não Oficial"_s, QDate(y - 3, 2, 10)),
              law(1, 1108, u"14-Alteração PPA"_s, QDate(y, 2, 12))});
}

// ---- organs, units, programmes, actions, the budget and its changes

struct LineClass
{
    int first, last, entity;
    QString orgao, unidade, funcao, subfuncao, programa, projativ;
    bool budgeted;
    QString credito; // kind of credit of lines created during the year
    QString tipo;    // kind of expense for the education and health figures
};

const QList<LineClass> &lineClasses()
{
    static const QList<LineClass> classes{
        {1, 20, 1, u"02"_s, u"01"_s, u"04"_s, u"122"_s, u"0001"_s, u"2001"_s, true, {}, u"O"_s},
        {21, 30, 1, u"02"_s, u"02"_s, u"04"_s, u"122"_s, u"0001"_s, u"2001"_s, true, {}, u"O"_s},
        {31, 55, 1, u"03"_s, u"01"_s, u"12"_s, u"361"_s, u"0002"_s, u"2002"_s, true, {}, u"EF"_s},
        {56, 65, 1, u"03"_s, u"02"_s, u"12"_s, u"361"_s, u"0002"_s, u"2002"_s, true, {}, u"EF"_s},
        {66, 80, 1, u"04"_s, u"01"_s, u"10"_s, u"301"_s, u"0003"_s, u"2003"_s, true, {}, u"O"_s},
        {81, 90, 1, u"05"_s, u"01"_s, u"15"_s, u"451"_s, u"0004"_s, u"1001"_s, true, {}, u"O"_s},
        // A new organ and programme, opened by a special credit in January.
        {91, 95, 1, u"06"_s, u"01"_s, u"18"_s, u"541"_s, u"0006"_s, u"1002"_s, false, u"ES"_s, u"O"_s},
        // New lines of existing actions, by supplementary credits during the year.
        {96, 100, 1, u"02"_s, u"01"_s, u"04"_s, u"122"_s, u"0001"_s, u"2001"_s, false, u"SU"_s, u"O"_s},
        {101, 115, 2, u"01"_s, u"01"_s, u"01"_s, u"031"_s, u"0005"_s, u"2004"_s, true, {}, u"O"_s},
        // Youth and adult education (fundamental and other levels) and special education.
        {116, 118, 1, u"03"_s, u"01"_s, u"12"_s, u"366"_s, u"0002"_s, u"2005"_s, true, {}, u"EF"_s},
        {119, 120, 1, u"03"_s, u"01"_s, u"12"_s, u"366"_s, u"0002"_s, u"2005"_s, true, {}, u"EM"_s},
        {121, 125, 1, u"03"_s, u"01"_s, u"12"_s, u"367"_s, u"0002"_s, u"2006"_s, true, {}, u"EI"_s},
    };
    return classes;
}

struct Element
{
    QString categoria, grupo, modalidade, elemento;
};

Element elementOf(int ficha, bool project)
{
    static const QList<Element> current{{u"3"_s, u"1"_s, u"90"_s, u"11"_s}, {u"3"_s, u"1"_s, u"90"_s, u"13"_s}, {u"3"_s, u"3"_s, u"90"_s, u"30"_s},
                                        {u"3"_s, u"3"_s, u"90"_s, u"36"_s}, {u"3"_s, u"3"_s, u"90"_s, u"39"_s}};
    static const QList<Element> capital{{u"4"_s, u"4"_s, u"90"_s, u"51"_s}, {u"4"_s, u"4"_s, u"90"_s, u"52"_s}};
    const QList<Element> &list = project ? capital : current;
    return list.at(ficha % list.size());
}

// The court's resource source of a line: education and FUNDEB, health, or
// the ordinary resources.
QString sourceOf(const LineClass &lc, const Element &e)
{
    if (lc.orgao == u"03"_s && lc.unidade == u"02"_s)
        return e.elemento == u"11"_s ? u"118"_s : u"119"_s;
    if (lc.orgao == u"03"_s)
        return u"101"_s;
    if (lc.orgao == u"04"_s)
        return u"102"_s;
    return u"100"_s;
}

void seedStructure(SeedContext &c, Journal &journal)
{
    c.insert(u"TABORGAO"_s, {u"ORGAO"_s, u"NOME"_s, u"PODER"_s, u"EMPRESA"_s, u"TIPO_XRB"_s},
           {{u"01"_s, u"CÂMARA MUNICIPAL"_s, u"2"_s, 2, 2},
            {u"02"_s, u"GABINETE DO PREFEITO E SECRETARIA DE ADMINISTRAÇÃO"_s, u"1"_s, 1, 1},
            {u"03"_s, u"SECRETARIA MUNICIPAL DE EDUCAÇÃO"_s, u"1"_s, 1, 1},
            {u"04"_s, u"FUNDO MUNICIPAL DE SAÚDE"_s, u"1"_s, 1, 4},
            // No court type yet: ORGAO_TIPO logs it.
            {u"05"_s, u"SECRETARIA MUNICIPAL DE OBRAS"_s, u"1"_s, 1, QVariant()},
            {u"06"_s, u"SECRETARIA MUNICIPAL DE MEIO AMBIENTE"_s, u"1"_s, 1, 1}});

    auto unit = [](const QString &orgao, const QString &unidade, const QString &nome, const QVariant &law) {
        return QVariantList{orgao, unidade, u"01"_s + orgao + unidade + u"0"_s, nome, law};
    };
    c.insert(u"TABUNIDADE"_s, {u"ORGAO"_s, u"UNIDADE"_s, u"CODLO"_s, u"NOME"_s, u"LEI_NUMERO"_s},
           {unit(u"01"_s, u"01"_s, u"CÂMARA MUNICIPAL"_s, 1102),
            unit(u"02"_s, u"01"_s, u"GABINETE DO PREFEITO"_s, 1101),
            unit(u"02"_s, u"02"_s, u"SECRETARIA DE ADMINISTRAÇÃO"_s, 1101),
            unit(u"03"_s, u"01"_s, u"SECRETARIA DE EDUCAÇÃO"_s, 1101),
            unit(u"03"_s, u"02"_s, u"FUNDEB"_s, 1101),
            // A law the module does not have, and a unit without law.
            unit(u"04"_s, u"01"_s, u"FUNDO MUNICIPAL DE SAÚDE"_s, 999),
            unit(u"05"_s, u"01"_s, u"SECRETARIA DE OBRAS"_s, QVariant()),
            unit(u"06"_s, u"01"_s, u"SECRETARIA DE MEIO AMBIENTE"_s, 1101)});

    c.insert(u"TABPROGRAMA"_s, {u"PROGRAMA"_s, u"NOME"_s, u"OBJETIVO"_s},
           {{u"0001"_s, u"GESTÃO ADMINISTRATIVA"_s, u"Manter os serviços administrativos e o gabinete do prefeito."_s},
            {u"0002"_s, u"ENSINO FUNDAMENTAL DE QUALIDADE"_s, u"Garantir o acesso e a permanência dos alunos no ensino fundamental."_s},
            // No objective: PROGRAMA logs it.
            {u"0003"_s, u"ATENÇÃO BÁSICA À SAÚDE"_s, QVariant()},
            {u"0004"_s, u"INFRAESTRUTURA URBANA"_s, u"Pavimentar e conservar as vias urbanas."_s},
            {u"0005"_s, u"AÇÃO LEGISLATIVA"_s, u"Legislar e fiscalizar os atos do Poder Executivo."_s},
            {u"0006"_s, u"MEIO AMBIENTE SUSTENTÁVEL"_s, u"Recuperar nascentes e matas ciliares do município."_s}});

    c.insert(u"TABPROJATIV"_s, {u"PROJATIV"_s, u"TIPO"_s, u"NOME"_s, u"UNIDADE_QJ"_s, u"INDICADOR"_s},
           {{u"2001"_s, u"2"_s, u"MANUTENÇÃO DO GABINETE E DA ADMINISTRAÇÃO"_s, u"01"_s, u"SERVIÇO MANTIDO"_s},
            {u"2002"_s, u"2"_s, u"MANUTENÇÃO DO ENSINO FUNDAMENTAL"_s, u"02"_s, u"ALUNO ATENDIDO"_s},
            // No unit of measure nor indicator: PRODUTO_UNIDADE_MEDIDA logs it.
            {u"2003"_s, u"2"_s, u"MANUTENÇÃO DA ATENÇÃO BÁSICA"_s, QVariant(), QVariant()},
            {u"2004"_s, u"2"_s, u"MANUTENÇÃO DA CÂMARA MUNICIPAL"_s, u"01"_s, u"SESSÃO REALIZADA"_s},
            {u"2005"_s, u"2"_s, u"EDUCAÇÃO DE JOVENS E ADULTOS"_s, u"02"_s, u"ALUNO ATENDIDO"_s},
            {u"2006"_s, u"2"_s, u"EDUCAÇÃO ESPECIAL"_s, u"02"_s, u"ALUNO ATENDIDO"_s},
            {u"1001"_s, u"1"_s, u"PAVIMENTAÇÃO DE VIAS URBANAS"_s, u"03"_s, u"METRO QUADRADO PAVIMENTADO"_s},
            {u"1002"_s, u"1"_s, u"RECUPERAÇÃO DE NASCENTES"_s, u"04"_s, u"NASCENTE RECUPERADA"_s}});

    // The expenditure lines with their classification, the approved budget,
    // and the lines of last year's commitments still to be paid.
    QList<QVariantList> lines;
    QList<QVariantList> budget;
    QMap<int, qint64> appropriated; // per entity (in order: the journal must come out the same every time)
    for (const LineClass &lc : lineClasses()) {
        for (int f = lc.first; f <= lc.last; ++f) {
            const Element e = elementOf(f, lc.projativ.startsWith(u'1'));
            const double dotac = lc.budgeted ? c.amount(20000, 800000) : 0.0;
            // The power opens the line's abbreviated code; unit, functional
            // programme and category as the source-code windows show them.
            lines.append({f, lc.entity, u"622110000"_s, u"N"_s, lc.orgao, lc.unidade, lc.funcao, lc.subfuncao, lc.programa, lc.projativ,
                          e.categoria, e.grupo, e.modalidade, e.elemento, u"00"_s, dotac,
                          lc.credito.isEmpty() ? QVariant() : QVariant(lc.credito), lc.tipo, sourceOf(lc, e), QString::number(lc.entity),
                          u"01"_s + lc.orgao + lc.unidade + u"0"_s, lc.funcao + u'.' + lc.subfuncao + u'.' + lc.programa + u'.' + lc.projativ,
                          e.categoria + e.grupo + e.modalidade + e.elemento});
            if (lc.budgeted) {
                budget.append({f, lc.entity, lc.orgao, lc.unidade, lc.funcao, lc.subfuncao, lc.programa, lc.projativ, e.categoria, e.grupo,
                               e.modalidade, e.elemento, u"00"_s, dotac});
                appropriated[lc.entity] += cents(dotac);
            }
        }
    }
    c.insert(u"DESDIS"_s,
             {u"FICHA"_s, u"EMPRESA"_s, u"BALCO"_s, u"EXTRA"_s, u"ORGAO"_s, u"UNIDADE"_s, u"FUNCAO"_s, u"SUBFUNCAO"_s, u"PROGRAMA"_s,
              u"PROJATIV"_s, u"CATEGORIA"_s, u"GRUPO"_s, u"MODALIDADE"_s, u"ELEMENTO"_s, u"DESDOBRO"_s, u"DOTAC"_s, u"CREDITO"_s, u"TIPO"_s,
              u"GRUPO_XRB"_s, u"PODER"_s, u"CODLO"_s, u"CFPRO"_s, u"CATEC"_s},
             lines);
    // Lines of the commitments carried over, processed ('S') or not.
    QList<QVariantList> carried;
    for (int f = 201; f <= 210; ++f)
        carried.append({f, 1, u"321110000"_s, u"S"_s, u"1"_s, municipality::carriedOverProcessed(f)});
    c.insert(u"DESDIS"_s, {u"FICHA"_s, u"EMPRESA"_s, u"BALCO"_s, u"EXTRA"_s, u"PODER"_s, u"RPROC"_s}, carried);
    c.insert(u"DESORC"_s,
             {u"FICHA"_s, u"EMPRESA"_s, u"ORGAO"_s, u"UNIDADE"_s, u"FUNCAO"_s, u"SUBFUNCAO"_s, u"PROGRAMA"_s, u"PROJATIV"_s, u"CATEGORIA"_s,
              u"GRUPO"_s, u"MODALIDADE"_s, u"ELEMENTO"_s, u"DESDOBRO"_s, u"DOTAC"_s},
             budget);

    // The approved appropriations open the year's credit.
    const QDate first(c.year(), 1, 1);
    for (auto it = appropriated.cbegin(); it != appropriated.cend(); ++it)
        journal.transfer(first, it.key(), kOrcamento, u"01.02"_s, u"REGISTRO DA DOTAÇÃO INICIAL DA LEI ORÇAMENTÁRIA"_s, conta::kDotacao,
                         conta::kCreditoDisponivel, it.value());
}

// Decrees: one of last year (Carga Inicial), the special credit of January,
// supplementary credits and reallocations every month, and one in February
// that names a law the module does not have.
void seedDecrees(SeedContext &c)
{
    const int y = c.year();
    const QDate loa = approvalOf(c, 1450);
    const QDate special = approvalOf(c, 1460);
    QList<QVariantList> decrees;
    QList<QVariantList> changes;
    decrees.append({1, QDate(y - 1, 10, 15), QVariant(), QVariant()});
    changes.append({1, QDate(y - 1, 10, 15), 1, 1, 15000.0});

    int number = 10;
    for (int month = 1; month <= 12; ++month) {
        const QDate day = c.dayOf(month);
        if (month == 1 && special.isValid()) {
            // The decree follows its law, within the month.
            QDate opened = c.workingDay(special.addDays(1));
            if (opened.month() != 1)
                opened = special;
            decrees.append({number, opened, 1460, special});
            for (int f = 91; f <= 95; ++f)
                changes.append({f, opened, number, 2, c.amount(10000, 60000)});
            ++number;
        }
        // Supplementary credit on a new line, covered by reducing a budgeted one.
        const QVariant lei = month == 2 ? QVariant(7777) : QVariant(1450);
        const QVariant dtlei = month == 2 ? QVariant(QDate(y - 1, 9, 1)) : QVariant(loa);
        decrees.append({number, day, lei, dtlei});
        const double value = c.amount(2000, 25000);
        changes.append({96 + (month - 1) % 5, day, number, 1, value});
        changes.append({c.between(1, 30), day, number, 1, -value});
        ++number;
        // Reallocation within the budget law.
        const QDate later = c.dayOf(month);
        decrees.append({number, later, QVariant(), QVariant()});
        const double moved = c.amount(1000, 15000);
        changes.append({c.between(31, 65), later, number, 8, moved});
        changes.append({c.between(66, 90), later, number, 9, -moved});
        ++number;
    }
    c.insert(u"CADDECRETO"_s, {u"DECRETO"_s, u"DTLAN"_s, u"LEI"_s, u"DTLEI"_s}, decrees);
    c.insert(u"DESALD"_s, {u"FICHA"_s, u"DTLAN"_s, u"DECRETO"_s, u"IE"_s, u"VALOR"_s}, changes);
}

// The plan of four years, its guidelines law for this year, a law of
// January that includes an action and one of February that alters one and
// excludes another.
void seedPlan(SeedContext &c)
{
    const int y = c.year();
    const int ppaStart = y - ((y - 2) % 4);
    const QDate ppaLaw = approvalOf(c, 1380);
    const QDate ldoLaw = approvalOf(c, 1440);
    const QDate include(y, 1, 10);
    const QDate alter(y, 2, 12);
    c.insert(u"PPA_CADASTRO"_s,
             {u"CODLEI"_s, u"MODULO"_s, u"TIPO_LANC"_s, u"LEI"_s, u"DTLEI"_s, u"DTAPROV"_s, u"ANOINI"_s, u"DTINIALT"_s, u"EMPRESA"_s},
             {{1, u"PPA"_s, u"NV"_s, u"1380"_s, ppaLaw, ppaLaw, ppaStart, QVariant(), 1},
              {2, u"LDO"_s, u"NV"_s, u"1440"_s, ldoLaw, ldoLaw, y, QVariant(), 1},
              {3, u"PPA"_s, u"IN"_s, u"1104"_s, include, include, ppaStart, include, 1},
              {4, u"PPA"_s, u"AL"_s, u"1108"_s, alter, alter, ppaStart, alter, 1}});
    c.insert(u"PPA_PROGRAMA"_s,
             {u"CODPROG"_s, u"CODLEI"_s, u"PROGRAMA"_s, u"PPA"_s, u"LDO"_s, u"JUSTIF"_s, u"CODLEI_LDO"_s, u"TIPO_LANC"_s},
             {{1, 1, u"0001"_s, u"S"_s, u"S"_s, u"Gestão eficiente dos recursos públicos"_s, 2, u"NV"_s},
              {2, 1, u"0002"_s, u"S"_s, u"S"_s, u"Universalização do ensino fundamental"_s, 2, u"NV"_s},
              {3, 1, u"0003"_s, u"S"_s, u"S"_s, u"Ampliação da cobertura da atenção básica"_s, 2, u"NV"_s},
              {4, 1, u"0004"_s, u"S"_s, u"S"_s, u"Melhoria da mobilidade urbana"_s, 2, u"NV"_s},
              {5, 1, u"0005"_s, u"S"_s, u"S"_s, u"Funcionamento do Poder Legislativo"_s, 2, u"NV"_s},
              {6, 3, u"0006"_s, u"S"_s, u"S"_s, u"Preservação dos recursos hídricos"_s, 2, u"IN"_s}});

    auto targets = [&](double low, double high) {
        QVariantList v;
        for (int k = 0; k < 4; ++k)
            v << c.amount(low, high);
        for (int k = 0; k < 4; ++k)
            v << double(c.between(10, 500));
        return v;
    };
    const QVariantList zero(8, 0.0);
    auto action = [&](int code, int prog, int law, int entity, const QString &orgao, const QString &unidade, const QString &fn,
                      const QString &sfn, const QString &projativ, const QString &kind, const QVariantList &values) {
        return QVariantList{code, prog, law, entity, orgao, unidade, fn, sfn, projativ, kind} + values;
    };
    c.insert(u"PPA_ACOES"_s,
             {u"CODACAO"_s, u"CODPROG"_s, u"CODLEI"_s, u"EMPRESA"_s, u"ORGAO"_s, u"UNIDADE"_s, u"FUNCAO"_s, u"SUBFUNCAO"_s, u"PROJATIV"_s,
              u"TIPO_LANC"_s, u"ANO1"_s, u"ANO2"_s, u"ANO3"_s, u"ANO4"_s, u"META1"_s, u"META2"_s, u"META3"_s, u"META4"_s},
             {action(1, 1, 1, 1, u"02"_s, u"01"_s, u"04"_s, u"122"_s, u"2001"_s, u"NV"_s, targets(900000, 1500000)),
              action(2, 1, 1, 1, u"02"_s, u"02"_s, u"04"_s, u"122"_s, u"2001"_s, u"NV"_s, targets(300000, 600000)),
              action(3, 2, 1, 1, u"03"_s, u"01"_s, u"12"_s, u"361"_s, u"2002"_s, u"NV"_s, targets(2000000, 3500000)),
              action(4, 2, 1, 1, u"03"_s, u"02"_s, u"12"_s, u"361"_s, u"2002"_s, u"NV"_s, targets(800000, 1200000)),
              action(5, 3, 1, 1, u"04"_s, u"01"_s, u"10"_s, u"301"_s, u"2003"_s, u"NV"_s, targets(1500000, 2500000)),
              action(6, 4, 1, 1, u"05"_s, u"01"_s, u"15"_s, u"451"_s, u"1001"_s, u"NV"_s, targets(400000, 900000)),
              // Without targets: left out of LDO.XML (PPA_PARAMETRO.LDO_ZERO 'N').
              action(7, 4, 1, 1, u"02"_s, u"01"_s, u"15"_s, u"452"_s, u"2001"_s, u"NV"_s, zero),
              action(8, 5, 1, 2, u"01"_s, u"01"_s, u"01"_s, u"031"_s, u"2004"_s, u"NV"_s, targets(600000, 900000)),
              action(9, 6, 3, 1, u"06"_s, u"01"_s, u"18"_s, u"541"_s, u"1002"_s, u"IN"_s, targets(50000, 150000)),
              action(10, 2, 1, 1, u"03"_s, u"01"_s, u"12"_s, u"366"_s, u"2005"_s, u"NV"_s, targets(150000, 300000)),
              action(11, 2, 1, 1, u"03"_s, u"01"_s, u"12"_s, u"367"_s, u"2006"_s, u"NV"_s, targets(100000, 250000))});
    c.insert(u"PPA_ACAOALT"_s,
             {u"CODACAO"_s, u"CODPROG"_s, u"CODLEI"_s, u"SITUACAO"_s, u"ANO1"_s, u"ANO2"_s, u"ANO3"_s, u"ANO4"_s, u"META1"_s, u"META2"_s,
              u"META3"_s, u"META4"_s},
             {{6, 4, 4, u"AL"_s, 0.0, 0.0, 50000.0, 50000.0, 0.0, 0.0, 10.0, 10.0}, {2, 1, 4, u"EX"_s, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0}});
    c.insert(u"PPA_PROGALT"_s, {u"CODPROG"_s, u"CODLEI"_s, u"SITUACAO"_s}, {{4, 4, u"AL"_s}});
    c.insert(u"PPA_PARAMETRO"_s, {u"LDO_ZERO"_s}, {{u"N"_s}});
}

// Revenue lines: 1-29 the prefeitura's budget revenue, 30 the FUNDEB
// deduction, 31-35 extra-budgetary (the discounts withheld, each with its
// account of the court's chart: INSS, ISS, IRRF, deposits and one the court
// does not type), 36-37 the câmara's. Then the year's forecast per code.
void seedRevenue(SeedContext &c, Journal &journal)
{
    static const QStringList codes{u"1112.02.00.00"_s, u"1112.04.00.00"_s, u"1113.05.00.00"_s, u"1121.01.00.00"_s,
                                   u"1721.01.02.00"_s, u"1722.01.01.00"_s, u"1325.01.00.00"_s};
    static const QStringList withheld{u"21111060000"_s, u"21111020100"_s, u"21112010000"_s, u"21113010000"_s, u"21890000000"_s};
    QList<QVariantList> lines;
    for (int f = 1; f <= 29; ++f)
        lines.append({f, 1, u"N"_s, codes.at((f - 1) % codes.size()), QVariant()});
    lines.append({30, 1, u"N"_s, u"9721.01.02.00"_s, QVariant()});
    for (int f = 31; f <= 35; ++f)
        lines.append({f, 1, u"S"_s, QVariant(), withheld.at(f - 31)});
    lines.append({36, 2, u"N"_s, u"1325.01.00.00"_s, QVariant()});
    lines.append({37, 2, u"N"_s, u"1999.99.00.00"_s, QVariant()});
    c.insert(u"RECDIS"_s, {u"FICHA"_s, u"EMPRESA"_s, u"EXTRA"_s, u"CODRE"_s, u"BALCO_XRB"_s}, lines);

    QList<QVariantList> forecast;
    QList<QVariantList> budget;
    QMap<int, qint64> expected; // per entity
    int ficha = 0;
    auto add = [&](const QString &code, int entity, double total) {
        QVariantList row{code, total};
        double rest = total;
        for (int m = 1; m <= 12; ++m) {
            const double part = m == 12 ? rest : double(qRound64(total / 12.0 * 100.0)) / 100.0;
            row << part;
            rest -= part;
        }
        forecast.append(row);
        budget.append({++ficha, entity, code});
        expected[entity] += cents(total);
    };
    for (const QString &code : codes)
        add(code, 1, c.amount(300000, 9000000));
    add(u"9721.01.02.00"_s, 1, -c.amount(900000, 1500000));
    add(u"1999.99.00.00"_s, 2, c.amount(5000, 20000));
    c.insert(u"PREREC"_s,
             {u"CODRE"_s, u"TOTAL"_s, u"VJANEIRO"_s, u"VFEVEREIRO"_s, u"VMARCO"_s, u"VABRIL"_s, u"VMAIO"_s, u"VJUNHO"_s, u"VJULHO"_s,
              u"VAGOSTO"_s, u"VSETEMBRO"_s, u"VOUTUBRO"_s, u"VNOVEMBRO"_s, u"VDEZEMBRO"_s},
             forecast);
    c.insert(u"RECORC"_s, {u"FICHA"_s, u"EMPRESA"_s, u"CODRE"_s}, budget);

    const QDate first(c.year(), 1, 1);
    for (auto it = expected.cbegin(); it != expected.cend(); ++it)
        journal.transfer(first, it.key(), kOrcamento, u"01.02"_s, u"REGISTRO DA PREVISÃO INICIAL DA RECEITA"_s, conta::kPrevisaoReceita,
                         conta::kReceitaRealizar, it.value());
}

// ---- banks, agencies and accounts (the seeders of the movement move them)

void seedBanks(SeedContext &c)
{
    const int y = c.year();
    c.insert(u"AGENCIA"_s, {u"AGENCIA"_s, u"NOMEAGENCIA"_s},
           {{u"0012-3"_s, u"AGÊNCIA CENTRO"_s}, {u"1234-5"_s, u"AGÊNCIA PRAÇA DA MATRIZ"_s}, {u"0456-0"_s, u"AGÊNCIA AVENIDA GOIÁS"_s},
            {u"3344-1"_s, u"AGÊNCIA BAIRRO NOVO"_s}});
    auto dt = [](const QDate &d) { return QDateTime(d, QTime(0, 0)); };
    c.insert(u"DESCON"_s, {u"CONTA"_s, u"EMPRESA"_s, u"BANCO"_s, u"AGENCIA"_s, u"BALCO"_s, u"BALCO_XRB"_s, u"DTLAN"_s, u"DATA_ENCERRA"_s},
           {{u"12345-6"_s, 1, u"001"_s, u"0012-3"_s, u"3112001"_s, u"11112030301"_s, dt(QDate(y - 3, 2, 10)), QVariant()},
            {u"23456-7"_s, 1, u"104"_s, u"1234-5"_s, u"3112002"_s, u"11112030302"_s, dt(QDate(y - 2, 6, 1)), QVariant()},
            {u"34567-8"_s, 1, u"001"_s, u"0012-3"_s, u"3114001"_s, u"11112030399"_s, dt(QDate(y - 1, 3, 15)), QVariant()},
            // Opened in January: one at a non-official bank, one at a bank NORVA does not list.
            {u"45678-9"_s, 1, u"237"_s, u"0456-0"_s, u"3112003"_s, u"11112010101"_s, dt(QDate(y, 1, 12)), QVariant()},
            {u"56789-0"_s, 1, u"999"_s, u"3344-1"_s, u"3112004"_s, u"11112010102"_s, dt(QDate(y, 1, 20)), QVariant()},
            // Without agency, closed in January.
            {u"67890-1"_s, 1, u"104"_s, QVariant(), u"3113001"_s, u"11112030303"_s, dt(QDate(y - 4, 8, 1)), QDate(y, 1, 25)},
            {u"1"_s, 1, QVariant(), QVariant(), u"3111001"_s, u"11111010101"_s, dt(QDate(y - 10, 1, 2)), QVariant()},
            // The câmara's account with a blank bank code.
            {u"78901-2"_s, 2, u""_s, u"1234-5"_s, u"3112005"_s, u"11112030301"_s, dt(QDate(y - 2, 1, 5)), QVariant()}});

    // Non-official banks the law allows, per period; 001 is official, so its row is logged.
    const QString ano = QString::number(y - 3);
    QList<QVariantList> nonOfficial{{1, u"237"_s, 1107, ano, u"99/%1"_s.arg(y)}, {1, u"237"_s, 1107, ano, u"00/%1"_s.arg(y)},
                                    {1, u"001"_s, 1107, ano, u"01/%1"_s.arg(y)}};
    for (int month = 1; month <= 12; ++month)
        nonOfficial.append({1, u"237"_s, 1107, ano, u"%1/%2"_s.arg(month, 2, 10, QLatin1Char('0')).arg(y)});
    c.insert(u"XRBQJ_BCONOF"_s, {u"EMPRESA"_s, u"CODIGO_BANCO"_s, u"LEI_NUMERO"_s, u"ANOLEI"_s, u"MESANO"_s}, nonOfficial);
}

// ---- suppliers and partners

void seedSuppliers(SeedContext &c)
{
    const int y = c.year();
    static const QStringList people{u"JOSÉ APARECIDO SANTOS"_s, u"MARIA DAS GRAÇAS OLIVEIRA"_s, u"ANTÔNIO MARCOS RIBEIRO"_s,
                                    u"FRANCISCA HELENA DUARTE"_s, u"JOÃO BATISTA MOREIRA"_s, u"LUCIANA PEREIRA CAMPOS"_s,
                                    u"PAULO CÉSAR FONSECA"_s, u"ADRIANA LOPES MACHADO"_s};
    static const QStringList firms{u"COMERCIAL SANTA CRUZ LTDA"_s, u"CONSTRUTORA AREAL LTDA"_s, u"PAPELARIA CENTRAL ME"_s,
                                   u"AUTO PEÇAS GOIÁS EPP"_s, u"DISTRIBUIDORA DE MEDICAMENTOS VIDA S.A."_s, u"INFORMÁTICA PRÁTICA ME"_s,
                                   u"TRANSPORTES RIO VERDE LTDA"_s, u"ASSOCIAÇÃO DOS PRODUTORES RURAIS"_s};
    static const QStringList kinds{u"ME"_s, u"LTDA"_s, u"ME"_s, u"EPP"_s, u"SOCIEDADE ANÔNIMA"_s, u"ME"_s, u"LTDA"_s, u"ENTIDADES SEM FINS LUCRATIVOS"_s};
    static const QStringList streets{u"RUA DAS PALMEIRAS"_s, u"AVENIDA GOIÁS"_s, u"RUA 7 DE SETEMBRO"_s, u"RUA DO COMÉRCIO"_s};

    QList<QVariantList> rows;
    QList<int> naturals;
    QList<int> legals;
    const int count = municipality::supplierCount(c.scale());
    for (int code = 1; code <= count; ++code) {
        const bool natural = code % 3 == 1;
        const int i = code - 1;
        QString ident = natural ? c.cpf() : c.cnpj();
        QString name = natural ? people.at(i % people.size()) : firms.at(i % firms.size());
        if (code > 8)
            name += u" %1"_s.arg(code);
        QVariant cep = u"75%1-%2"_s.arg(c.between(100, 999)).arg(c.between(0, 999), 3, 10, QLatin1Char('0'));
        // Registered before the year, or during it (two in each month, January first).
        const int month = municipality::registrationMonth(code, c.scale());
        QDate registered = month == 0 ? QDate(y - c.between(1, 6), c.between(1, 12), c.between(1, 28)) : QDate(y, month, c.between(1, 28));
        QVariant identValue = ident;
        switch (code) {
        case 4: // a CPF whose check digits do not match
            identValue = ident.left(12) + (ident.right(2) == u"00"_s ? u"11"_s : u"00"_s);
            break;
        case 5: // a CNPJ typed without its last digit
            identValue = ident.left(17);
            break;
        case 6: // a CEP without the hyphen
            cep = u"75123456"_s;
            break;
        default:
            break;
        }
        if (code == count / 2 + 2)
            identValue = QVariant(); // registered in January without CPF/CNPJ
        rows.append({code, identValue, natural ? u"02"_s : u"01"_s, natural ? QVariant() : QVariant(kinds.at(i % kinds.size())),
                     code % 11 == 0 ? u"ESTRANGEIRA"_s : u"BRASILEIRA"_s, name,
                     u"%1, %2"_s.arg(streets.at(i % streets.size())).arg(c.between(10, 999)), u"CENTRO"_s, u"SANTA CRUZ DO AREAL"_s,
                     u"GO"_s, cep, u"(64)3%1-%2"_s.arg(c.between(100, 999)).arg(c.between(1000, 9999)), QVariant(),
                     natural ? QVariant() : QVariant(u"contato%1@fornecedor.example"_s.arg(code)),
                     natural ? QVariant() : QVariant(code % 2 ? u"S"_s : u"N"_s), registered});
        (natural ? naturals : legals) << code;
    }
    // The creditors of the payroll (each entity with its own CNPJ) and of the social security.
    auto institution = [&](int code, const QVariant &cnpj, const QString &name) {
        rows.append({code, cnpj, u"01"_s, u"ADMINISTRAÇÃO PÚBLICA"_s, u"BRASILEIRA"_s, name, u"PRAÇA DA MATRIZ, 100"_s, u"CENTRO"_s,
                     u"SANTA CRUZ DO AREAL"_s, u"GO"_s, u"75800-000"_s, u"(64)3621-1000"_s, QVariant(), QVariant(), u"N"_s,
                     QDate(y - 8, 1, 2)});
    };
    for (int entity : {1, 2})
        institution(municipality::payrollCreditor(c.scale(), entity),
                    c.db().scalar(u"SELECT CGC FROM TABEMPRESA WHERE EMPRESA = ?"_s, {entity}),
                    entity == 1 ? u"FOLHA DE PAGAMENTO - SERVIDORES DA PREFEITURA"_s : u"FOLHA DE PAGAMENTO - SERVIDORES DA CÂMARA"_s);
    institution(municipality::socialSecurityCreditor(c.scale()), c.cnpj(), u"INSTITUTO NACIONAL DO SEGURO SOCIAL - INSS"_s);
    c.insert(u"DESFOR"_s,
             {u"CODIF"_s, u"INSMF"_s, u"CODTIP"_s, u"TIPO_EMPRESA"_s, u"NACIONALIDADE"_s, u"NOME"_s, u"ENDER"_s, u"COMPL"_s, u"CEPCI"_s,
              u"UF"_s, u"CEP"_s, u"TELEF"_s, u"FAX"_s, u"EMAIL"_s, u"SIMPLESNACIONAL"_s, u"DTCAD"_s},
             rows);

    // Each firm has one or two partners among the natural persons.
    QList<QVariantList> partners;
    for (int k = 0; k < legals.size() && !naturals.isEmpty(); ++k) {
        const int n = 1 + k % 2;
        for (int p = 0; p < n; ++p)
            partners.append({legals.at(k), naturals.at((k + p) % naturals.size()), QDate(y - c.between(2, 15), c.between(1, 12), c.between(1, 28))});
    }
    c.insert(u"DESFOR_SOCIOS"_s, {u"CODIF"_s, u"CODIF_SOCIO"_s, u"DT_JUNTACOMER"_s}, partners);
}

void seedRegistryPlanning(SeedContext &c)
{
    Journal &journal = Journal::of(c);
    seedLaws(c);
    seedStructure(c, journal);
    seedDecrees(c);
    seedPlan(c);
    seedRevenue(c, journal);
    seedBanks(c);
    seedSuppliers(c);
}

// The registers come first: the budget execution (200) reads them.
const SeederRegistrar registryPlanning(u"cadastros, planejamento e orçamento"_s, 150, seedRegistryPlanning);

} // namespace
} // namespace xrbqj::demo
