// Contracts, agreements and consortia: the contracts signed with the winners
// of the demo's procurements (demo/procurements.h; the commitments name
// them; more with the scale), contracts of earlier years still in force, an
// expired one and two of January without procurement, with additive terms
// and allocations; agreements received and
// granted, with their grantors, beneficiaries and additive terms; the
// consortia the prefeitura joined and left. A few rows are wrong on purpose
// (a contract without object, end or kind, an agreement without end,
// publication, area and registered law) so the deliveries' logs have
// something to show.

#include "core/database.h"
#include "demo/municipality.h"
#include "demo/procurements.h"
#include "demo/seeder.h"

#include <QSqlQuery>
#include <QSqlRecord>

#include <algorithm>

namespace xrbqj::demo {
namespace {

using namespace Qt::Literals::StringLiterals;

const QString kDiario = u"DIÁRIO OFICIAL DO MUNICÍPIO"_s;

// A CNPJ with valid check digits from a running number (the shared random
// generator is left alone so the other seeds stay as they are).
QString cnpj(int n)
{
    QString s = QString::number(10000000 + (n * 104729) % 89999999) + u"0001"_s;
    for (const QList<int> &weights : {QList<int>{5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2}, QList<int>{6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2}}) {
        int sum = 0;
        for (int i = 0; i < weights.size(); ++i)
            sum += s.at(i).digitValue() * weights.at(i);
        const int r = sum % 11;
        s += QString::number(r < 2 ? 0 : 11 - r);
    }
    return s.left(2) + u'.' + s.mid(2, 3) + u'.' + s.mid(5, 3) + u'/' + s.mid(8, 4) + u'-' + s.mid(12, 2);
}

// A masked CPF with valid check digits from a running number.
QString cpf(int n)
{
    QString s = QString::number(100000000 + (n * 7919) % 900000000).left(9);
    for (int round = 0; round < 2; ++round) {
        int sum = 0;
        const int weight = s.size() + 1;
        for (int i = 0; i < s.size(); ++i)
            sum += s.at(i).digitValue() * (weight - i);
        const int r = sum % 11;
        s += QString::number(r < 2 ? 0 : 11 - r);
    }
    return s.left(3) + u'.' + s.mid(3, 3) + u'.' + s.mid(6, 3) + u'-' + s.mid(9, 2);
}

// The next free number of the contracts coded "NNNN/YY" of a year.
int nextContract(const QList<QString> &codes, int year)
{
    const QString yy = QString::number(year % 100).rightJustified(2, u'0');
    int last = 0;
    for (const QString &code : codes)
        if (code.endsWith(u'/' + yy))
            last = std::max(last, code.left(4).toInt());
    return last + 1;
}

QString contractCode(int number, int year)
{
    return u"%1/%2"_s.arg(number, 4, 10, QLatin1Char('0')).arg(year % 100, 2, 10, QLatin1Char('0'));
}

// The budget lines contracts are charged to, as the contract allocation
// codes them: organ and unit, functional programme, economic category.
struct Allocation
{
    int entity;
    QString codlo;
    QString cfpro;
    QString catec;
};

QList<Allocation> allocations(SeedContext &c)
{
    QList<Allocation> out;
    for (const QVariantList &r : c.rows(u"SELECT EMPRESA, ORGAO, UNIDADE, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, CATEGORIA, GRUPO, MODALIDADE, "
                                          "ELEMENTO, COALESCE(DESDOBRO, '00') FROM DESDIS WHERE EXTRA = 'N' AND ELEMENTO IN ('30', '39', '51') "
                                          "ORDER BY FICHA"_s)) {
        auto t = [&](int i) { return r.at(i).toString().trimmed(); };
        out.append({r.at(0).toInt(), u"01"_s + t(1) + t(2) + u"0"_s, t(3) + u'.' + t(4) + u'.' + t(5) + u'.' + t(6),
                    t(7) + u'.' + t(8) + u'.' + t(9) + u'.' + t(10) + u'.' + t(11)});
    }
    return out;
}

// The public bodies the agreements are made with, the municipality itself
// and its attorney, registered as suppliers before the year.
struct Parties
{
    int unionFund = 0;
    int stateFund = 0;
    int municipality = 0;
    QString attorneyCpf;
};

Parties seedParties(SeedContext &c)
{
    const int y = c.year();
    Parties p;
    const int first = c.db().scalar(u"SELECT COALESCE(MAX(CODIF), 0) FROM DESFOR"_s).toInt() + 1;
    p.unionFund = first;
    p.stateFund = first + 1;
    p.municipality = first + 2;
    p.attorneyCpf = cpf(first + 3);
    const QVariant municipalCnpj = c.db().scalar(u"SELECT CGC FROM TABEMPRESA WHERE EMPRESA = 1"_s);
    const QString publicBody = u"ADMINISTRAÇÃO PÚBLICA"_s;
    c.insert(u"DESFOR"_s, {u"CODIF"_s, u"INSMF"_s, u"CODTIP"_s, u"TIPO_EMPRESA"_s, u"NACIONALIDADE"_s, u"NOME"_s, u"UF"_s, u"DTCAD"_s},
             {{p.unionFund, cnpj(first), u"01"_s, publicBody, u"BRASILEIRA"_s, u"FUNDO NACIONAL DE SAÚDE"_s, u"DF"_s, QDate(y - 5, 2, 1)},
              {p.stateFund, cnpj(first + 1), u"01"_s, publicBody, u"BRASILEIRA"_s, u"SECRETARIA DE ESTADO DA SAÚDE DE GOIÁS"_s, u"GO"_s,
               QDate(y - 5, 2, 1)},
              {p.municipality, municipalCnpj.isNull() ? QVariant(cnpj(first + 2)) : municipalCnpj, u"01"_s, publicBody, u"BRASILEIRA"_s,
               u"MUNICÍPIO DE SANTA CRUZ DO AREAL"_s, u"GO"_s, QDate(y - 5, 2, 1)},
              {first + 3, p.attorneyCpf, u"02"_s, QVariant(), u"BRASILEIRA"_s, u"CARLOS EDUARDO NUNES"_s, u"GO"_s, QDate(y - 3, 4, 12)}});
    return p;
}

struct Contract
{
    QString code;
    int entity;
    QDate signedOn;
    QVariant validUntil;
    QVariant kind;
    QVariant object;
    QVariant officerCpf;
    QVariant officer;
    double value;
    QVariant procurement;
    QVariant legalBasis;
    QVariant modality;
    QVariant contractor;
    QVariant vehicle;
};

void seedContracts(SeedContext &c, const Parties &parties)
{
    const int y = c.year();
    const QList<int> firms = municipality::soundSuppliers(c.scale(), false);
    const QVariant noCnpj = c.db().scalar(u"SELECT FIRST 1 CODIF FROM DESFOR WHERE INSMF IS NULL ORDER BY CODIF"_s);
    auto firm = [&](int k) { return firms.isEmpty() ? QVariant() : QVariant(firms.at(k % firms.size())); };
    // The attorney signs most of the prefeitura's contracts; the others name
    // their legal officer only in the contract's text.
    auto officerCpf = [&](int k) { return k % 3 == 2 ? QVariant() : QVariant(parties.attorneyCpf); };
    const QString attorney = u"CARLOS EDUARDO NUNES"_s;
    QList<Contract> contracts;
    // The contracts signed with the winners of the procurements, numbered as
    // the procurement.
    int signedWithWinners = 0;
    for (const Procurement &p : Procurements::of(c).list()) {
        if (p.contract.isEmpty())
            continue;
        const int k = signedWithWinners++;
        const bool pregao = p.modality.startsWith(u"PREGÃO"_s);
        contracts.append({p.contract, p.entity, p.signedOn, p.signedOn.addYears(1).addDays(-1), p.contractKind, p.object, officerCpf(k), attorney,
                          p.awardedValue(), p.numlic, pregao ? u"LEI FEDERAL 10.520/02"_s : u"LEI FEDERAL 8.666/93"_s, p.modality, p.winner,
                          kDiario});
    }
    auto codes = [&] {
        QList<QString> out;
        for (const Contract &k : contracts)
            out << k.code;
        return out;
    };
    // Earlier years: two in force during the year, one expired before it.
    const int a = nextContract(codes(), y - 2);
    const int b = nextContract(codes(), y - 1);
    contracts.append({contractCode(a, y - 2), 1, QDate(y - 2, 3, 1), QDate(y + 1, 2, 28), u"2"_s,
                      u"PRESTAÇÃO DE SERVIÇOS DE COLETA DE RESÍDUOS SÓLIDOS URBANOS"_s, officerCpf(0), attorney,
                      1440000.0, QVariant(), u"LEI FEDERAL 8.666/93"_s, u"MAT / SERV - CONCORRENCIA"_s, firm(1), kDiario});
    contracts.append({contractCode(a + 1, y - 2), 1, QDate(y - 2, 1, 10), QDate(y - 1, 1, 9), u"1"_s,
                      u"FORNECIMENTO DE COMBUSTÍVEIS PARA A FROTA MUNICIPAL"_s, QVariant(), attorney, 210000.0,
                      QVariant(), u"LEI FEDERAL 10.520/02"_s, u"PREGÃO PRESENCIAL"_s, firm(2), kDiario});
    contracts.append({contractCode(b, y - 1), 1, QDate(y - 1, 5, 10), QDate(y, 5, 9), u"2"_s,
                      u"LOCAÇÃO DE VEÍCULOS PARA O TRANSPORTE ESCOLAR"_s, officerCpf(1), attorney, 388000.0,
                      QVariant(), u"LEI FEDERAL 10.520/02"_s, u"PREGÃO ELETRÔNICO"_s, firm(3), kDiario});
    // January: the câmara's, and one with its object, end, kind and the
    // contractor's CNPJ missing.
    const int n = nextContract(codes(), y);
    contracts.append({contractCode(n, y), 2, QDate(y, 1, 22), QDate(y, 12, 31), u"1"_s, u"MANUTENÇÃO DO SISTEMA DE SONORIZAÇÃO DO PLENÁRIO"_s,
                      QVariant(), u"LÚCIA HELENA MENDES"_s, 18000.0, QVariant(), u"DISPENSA - ART. 24, II DA LEI 8.666/93"_s,
                      QVariant(), firm(4), u"MURAL DA CÂMARA MUNICIPAL"_s});
    contracts.append({contractCode(n + 1, y), 1, QDate(y, 1, 25), QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), 9600.0, QVariant(),
                      u"DISPENSA - ART. 24, II DA LEI 8.666/93"_s, QVariant(), noCnpj.isNull() ? firm(5) : noCnpj, QVariant()});
    QList<QVariantList> rows;
    for (const Contract &k : contracts)
        rows.append({k.code, k.entity, k.signedOn, k.validUntil, k.kind, k.object, k.object, k.officerCpf, k.officer, k.value, k.procurement,
                     k.legalBasis, k.modality, k.contractor, k.signedOn.addDays(3), k.vehicle});
    c.insert(u"CONTRATOS"_s,
             {u"CODIGO"_s, u"EMPRESA"_s, u"DTASSI"_s, u"VIGENF"_s, u"TIPOCO"_s, u"OBJETO"_s, u"OBJETI"_s, u"CPFLEG"_s, u"RESPON"_s, u"VALCON"_s,
              u"NPROLI"_s, u"FLEGAL"_s, u"MODALI"_s, u"CODIF"_s, u"DTPUBL"_s, u"VEICPUB"_s},
             rows);

    // Additive terms: on the contract of two years ago a longer term and a
    // value with the same end; on the first of the year more value and time.
    QList<QVariantList> terms{{contracts.at(signedWithWinners).code, contractCode(1, y - 1), 0.0, QDate(y + 1, 8, 31)},
                              {contracts.at(signedWithWinners).code, contractCode(1, y), 120000.0, QDate(y + 1, 2, 28)}};
    if (signedWithWinners > 0)
        terms.append({contracts.first().code, contractCode(1, y), 15000.0, contracts.first().signedOn.addYears(1).addMonths(6)});
    c.insert(u"CONTRATOSADITAMENTO"_s, {u"CONTRATO"_s, u"TERMO"_s, u"VALOR"_s, u"DATAENCERRAMENTO"_s}, terms);

    // Allocations: each contract charged to one or two lines of its entity.
    const QList<Allocation> lines = allocations(c);
    QList<QVariantList> charged;
    for (int k = 0; k < contracts.size(); ++k) {
        const Contract &ct = contracts.at(k);
        QList<Allocation> own;
        for (const Allocation &l : lines)
            if (l.entity == ct.entity)
                own << l;
        if (own.isEmpty())
            continue;
        const int parts = k % 3 == 0 && own.size() > 1 ? 2 : 1;
        for (int p = 0; p < parts; ++p) {
            const Allocation &l = own.at((k * 5 + p) % own.size());
            charged.append({ct.code, p + 1, l.codlo, l.cfpro, l.catec, qRound64(ct.value / parts * 100) / 100.0});
        }
    }
    c.insert(u"CONTRATOS_DOTACAO"_s, {u"CONTRATO"_s, u"SEQUENCIA"_s, u"CODLO"_s, u"CFPRO"_s, u"CATEC"_s, u"VALOR"_s}, charged);
}

// The prefeitura's law that authorises its agreements, as the agreements
// name it ("LEI NNNNN/YYYY").
QString agreementLaw(SeedContext &c)
{
    const int y = c.year();
    const int number = 1415;
    const QDate approved(y - 1, 5, 10);
    c.insert(u"XRBQJ_LEI"_s,
             {u"EMPRESA"_s, u"LEI_NUMERO"_s, u"ESFERA"_s, u"NATUREZA"_s, u"DATAAPROVACAO"_s, u"LEI_ALTERA"_s, u"LEI_DATAPUBLICACAO"_s,
              u"LEI_VEICCOMUNICACAO"_s},
             {{1, number, u"3-Municipal"_s, u"23-Convênios"_s, approved, u"N"_s, approved.addDays(2), u"Diário Oficial do Município"_s}});
    return u"LEI %1/%2"_s.arg(number, 5, 10, QLatin1Char('0')).arg(approved.year());
}

void seedAgreements(SeedContext &c, const Parties &parties)
{
    const int y = c.year();
    const int union_ = parties.unionFund, state = parties.stateFund, municipality = parties.municipality;
    const QVariant association = c.db().scalar(u"SELECT FIRST 1 CODIF FROM DESFOR WHERE NOME STARTING WITH 'ASSOCIA' ORDER BY CODIF"_s);
    const QVariant account = c.db().scalar(u"SELECT FIRST 1 CONTA FROM DESCON WHERE EMPRESA = 1 AND BALCO NOT LIKE '3111%' AND BANCO <> '' "
                                           "ORDER BY CONTA"_s);
    const QString law = agreementLaw(c);
    const int next = c.db().scalar(u"SELECT COALESCE(MAX(CONVENIO), 0) FROM CADCONV"_s).toInt() + 1;

    const QString received = u"1-COM REPASSE DE RECURSOS"_s;
    QList<QVariantList> agreements{
        // Received from the Union the year before, ending in this one.
        {next, 1, u"912345"_s, y - 1, QDate(y - 1, 6, 15), QDate(y, 12, 31), u"AQUISIÇÃO DE EQUIPAMENTOS PARA A UNIDADE BÁSICA DE SAÚDE"_s,
         QDate(y - 1, 6, 20), 250000.0, 3, received, u"1-RECEBIDO DA UNIÃO"_s, u"01-PARCIAL"_s, account, law, QVariant(), u"10"_s,
         municipality, u"3-MUNICIPAL"_s, 4.0, union_, u"1-FEDERAL"_s, 96.0},
        // Received from the State, a public work, still running.
        {next + 1, 1, u"87"_s, y - 1, QDate(y - 1, 9, 1), QDate(y + 1, 8, 31), u"CONSTRUÇÃO DA POLICLÍNICA MUNICIPAL"_s, QDate(y - 1, 9, 5),
         900000.0, 6, received, u"2-RECEBIDO DO ESTADO"_s, u"01-PARCIAL"_s, account, law, 3, u"10"_s, municipality, u"3-MUNICIPAL"_s, 20.0,
         state, u"2-ESTADUAL"_s, 80.0},
        // Granted by the prefeitura in January.
        {next + 2, 1, u"1"_s, y, QDate(y, 1, 20), QDate(y, 12, 31), u"APOIO À FEIRA DO PRODUTOR RURAL"_s, QDate(y, 1, 24), 36000.0, 12,
         received, u"4-CONCEDIDO"_s, u"02-FINAL"_s, account, law, QVariant(), u"20"_s, association.isNull() ? QVariant(municipality) : association,
         u"4-NÃO GOVERNAMENTAL"_s, 0.0, municipality, u"3-MUNICIPAL"_s, 100.0},
        // Cooperation without transfers: no end, publication, area, and a law
        // the module does not know.
        {next + 3, 1, u"2"_s, y, QDate(y, 1, 29), QVariant(), u"TERMO DE COOPERAÇÃO TÉCNICA COM A UNIVERSIDADE ESTADUAL"_s, QVariant(), 0.0,
         QVariant(), u"2-SEM REPASSE DE RECURSOS"_s, u"2-RECEBIDO DO ESTADO"_s, u"02-FINAL"_s, QVariant(), u"LEI 00777/2019"_s, QVariant(),
         QVariant(), municipality, u"3-MUNICIPAL"_s, QVariant(), state, u"2-ESTADUAL"_s, QVariant()},
    };
    for (int k = 0; k < c.scale() - 1; ++k)
        agreements.append({next + 4 + k, 1, QString::number(3 + k), y, QDate(y, 2 + k % 11, 10), QDate(y + 1, 2 + k % 11, 9),
                           u"TRANSPORTE DE PACIENTES (CONVÊNIO %1)"_s.arg(3 + k), QDate(y, 2 + k % 11, 14), 48000.0, 12, received,
                           u"2-RECEBIDO DO ESTADO"_s, u"01-PARCIAL"_s, account, law, QVariant(), u"10"_s, municipality, u"3-MUNICIPAL"_s, 25.0,
                           state, u"2-ESTADUAL"_s, 75.0});
    c.insert(u"CADCONV"_s,
             {u"CONVENIO"_s, u"EMPRESA"_s, u"NUMCONV"_s, u"ANO"_s, u"DATA"_s, u"DTVENC"_s, u"ESPECIF"_s, u"DTPUB"_s, u"VALOR"_s, u"NUMPARCELA"_s,
              u"MODALIDADE"_s, u"TIPO"_s, u"TIPOPRES"_s, u"CONTA"_s, u"LEGISLACAONUM"_s, u"NUMOBRA"_s, u"FUNCAO"_s, u"CODIF"_s, u"TIPOFAVOREC"_s,
              u"PARTICFAVOR"_s, u"CODIF_CONC"_s, u"TIPOCONC"_s, u"PARTICCONC"_s},
             agreements);
    // Additive terms: the Union's agreement extended with more value in
    // January, the State's given more value in December before.
    c.insert(u"CADCONVADITAMENTO"_s, {u"CONVENIO"_s, u"TERMO"_s, u"DTLAN"_s, u"DATAENCERRAMENTO"_s, u"DESCRICAO"_s, u"VALOR"_s},
             {{next, u"00001/%1"_s.arg(y), QDate(y, 1, 18), QDate(y + 1, 6, 30), u"PRORROGAÇÃO DE VIGÊNCIA E ACRÉSCIMO DE VALOR"_s, 50000.0},
              {next + 1, u"00001/%1"_s.arg(y - 1), QDate(y - 1, 12, 1), QDate(y + 1, 8, 31), u"ACRÉSCIMO DE VALOR PARA A SEGUNDA ETAPA"_s,
               120000.0}});
}

void seedConsortia(SeedContext &c)
{
    const int y = c.year();
    c.insert(u"XRBQJ_CONSORCIO"_s, {u"EMPRESA"_s, u"CODIGOMUNICIPIO"_s, u"DATAINICIO"_s, u"DATAFIM"_s},
             {// Health consortium left in the middle of the year, waste consortium left in January.
              {1, u"520140"_s, QDate(y - 5, 3, 1), QDate(y, 6, 30)},
              {1, u"521250"_s, QDate(y - 4, 5, 1), QDate(y, 1, 31)},
              // Joined in January, and one running beyond the year.
              {1, u"520580"_s, QDate(y, 1, 10), QVariant()},
              {1, u"520870"_s, QDate(y - 2, 2, 1), QDate(y + 2, 12, 31)}});
}

void seedContractsAgreements(SeedContext &c)
{
    const Parties parties = seedParties(c);
    seedContracts(c, parties);
    seedAgreements(c, parties);
    seedConsortia(c);
}

// After the procurements (870), before the manual entries (900).
const SeederRegistrar contractsAgreements(u"contratos, convênios, obras e consórcios"_s, 880, seedContractsAgreements);

} // namespace
} // namespace xrbqj::demo
