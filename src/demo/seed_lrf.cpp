// What the fiscal-responsibility layouts need beyond the hearings,
// publications, estimates and liabilities of the manual-entry seed: the
// files the accounting system's budget-guidelines module leaves in the
// year's data folder (fiscal targets, their comparison over three years and
// the revenue waivers with their compensation), and the rows of January and
// of the years before that the January and budget deliveries send.

#include "core/database.h"
#include "core/dwaxini.h"
#include "core/errors.h"
#include "demo/seeder.h"

#include <QDir>

#include <cmath>

namespace xrbqj::demo {
namespace {

using namespace Qt::Literals::StringLiterals;

// The targets of the guidelines law, one line per item of the annex of
// fiscal targets, with current (VCRR) and constant (VCST) values of the
// year and the two after it (A, B, C). The layouts use lines 1, 3, 5, 6, 8.
struct Target
{
    const char *cod;
    const char *description;
    double value; // the year's value at current prices
};

const Target kTargets[] = {
    {"1", "RECEITA TOTAL", 98'450'000.00},
    {"2", "RECEITAS PRIMÁRIAS (I)", 96'870'000.00},
    {"3", "DESPESA TOTAL", 97'900'000.00},
    {"4", "DESPESAS PRIMÁRIAS (II)", 95'300'000.00},
    {"5", "RESULTADO PRIMÁRIO (III) = (I - II)", 1'570'000.00},
    {"6", "RESULTADO NOMINAL", -820'000.00},
    {"7", "DÍVIDA PÚBLICA CONSOLIDADA", 12'400'000.00},
    {"8", "DÍVIDA CONSOLIDADA LÍQUIDA", 7'950'000.00},
};

void writeGuidelinesFiles()
{
    const QString folder = toLocalPath(DwaxIni().RetornaCaminho(u"D"_s));
    if (folder.isEmpty())
        throw Error(u"Pasta de dados do exercício não encontrada no Dwax.ini"_s);
    QDir().mkpath(folder);

    // Growth of 5% a year at current prices; 4% inflation for constant prices.
    PacketTable metas({str(u"COD"_s, 2), str(u"DESCRICAO"_s, 60), r8(u"VCRRA"_s), r8(u"VCSTA"_s), r8(u"VCRRB"_s), r8(u"VCSTB"_s),
                       r8(u"VCRRC"_s), r8(u"VCSTC"_s)});
    PacketTable compara({str(u"COD"_s, 2), str(u"DESCRICAO"_s, 60), r8(u"VANO1"_s), r8(u"VANO2"_s), r8(u"VANO3"_s)});
    for (const Target &t : kTargets) {
        QVariantList row{QString::fromLatin1(t.cod), QString::fromUtf8(t.description)};
        for (int k = 0; k < 3; ++k) {
            const double current = t.value * std::pow(1.05, k);
            row << roundCents(current) << roundCents(current / std::pow(1.04, k + 1));
        }
        metas.appendRow(row);
        // What the targets were and came to in the three years before.
        compara.appendRow({QString::fromLatin1(t.cod), QString::fromUtf8(t.description), roundCents(t.value / std::pow(1.05, 3)),
                           roundCents(t.value / std::pow(1.05, 2) * 0.98), roundCents(t.value / 1.05 * 1.01)});
    }
    writePacket(metas, QDir(folder).filePath(u"LDOMETAS.XML"_s));
    writePacket(compara, QDir(folder).filePath(u"LDOCOMPARA.XML"_s));

    PacketTable renuncia({str(u"TRIBUTO"_s, 120), str(u"MODALIDADE"_s, 60), r8(u"vano1"_s), r8(u"vano2"_s), r8(u"vano3"_s), r8(u"COMPE"_s)});
    renuncia.appendRow({u"IPTU - ISENÇÃO PARA APOSENTADOS E PENSIONISTAS DE BAIXA RENDA"_s, u"ISENÇÃO"_s, 185'000.00, 194'250.00, 203'962.50,
                        185'000.00});
    renuncia.appendRow({u"ISSQN - REDUÇÃO DE ALÍQUOTA PARA MICROEMPREENDEDORES"_s, u"REDUÇÃO DE ALÍQUOTA"_s, 92'400.00, 97'020.00,
                        101'871.00, 60'000.00});
    renuncia.appendRow({u"ITBI - PROGRAMA DE REGULARIZAÇÃO FUNDIÁRIA"_s, u"ANISTIA"_s, 38'750.50, 40'688.03, 42'722.43, 38'750.50});
    writePacket(renuncia, QDir(folder).filePath(u"LDORENUNCIA.XML"_s));
}

void seedJanuaryAndBefore(SeedContext &c)
{
    const int y = c.year();
    const QString previous = QString::number(y - 1);
    // Hearings on last year's third four-month period held in January.
    c.insert(u"XRBQJ_LRF_AUDIENCIA"_s, {u"EMPRESA"_s, u"LRFAP_DATA"_s, u"LRFAP_EXERCICIO"_s, u"LRFAP_QUADRIMESTRE"_s},
             {{1, QDate(y, 1, 31), previous, u"3"_s}, {2, QDate(y, 1, 30), previous, u"3"_s}});
    // Last year's closing reports, published by the end of January.
    const QString diario = u"Diário Oficial do Município"_s;
    c.insert(u"XRBQJ_LRF_ANEXOS"_s,
             {u"EMPRESA"_s, u"LRFPA_EXERCICIO"_s, u"LRFPA_TIPO"_s, u"LRFPA_PERIODO"_s, u"LRFPA_PERIODICIDADE"_s, u"LRFPA_DATA"_s,
              u"LRFPA_VEICCOMUNICACAO"_s},
             {{1, previous, u"RREO"_s, u"6"_s, u"Quadrimestral"_s, QDate(y, 1, 30), diario},
              {1, previous, u"RGF"_s, u"3"_s, u"Quadrimestral"_s, QDate(y, 1, 30), diario},
              {2, previous, u"RGF"_s, u"2"_s, u"Semestral"_s, QDate(y, 1, 29), u"Mural da Câmara Municipal"_s}});
    // An estimate of last year (sent with the budget) and one of January.
    c.insert(u"XRBQJ_LRF_ESTIMATIVA"_s, {u"CODIGO"_s, u"ENTIDADE"_s, u"DATA"_s, u"TIPO"_s, u"DECLARACAO"_s, u"ATO"_s},
             {{0, 1, QDate(y - 1, 10, 18), 1, u"S"_s, u"Projeto de Lei 1445/%1 - criação do programa Farmácia Popular Municipal"_s.arg(y - 1)},
              {0, 1, QDate(y, 1, 24), 2, u"S"_s, u"Decreto 5/%1 - ampliação do atendimento do transporte escolar"_s.arg(y)}});
}

void seedLrf(SeedContext &c)
{
    writeGuidelinesFiles();
    seedJanuaryAndBefore(c);
}

} // namespace

const SeederRegistrar lrf(u"anexos da LDO e responsabilidade fiscal"_s, 910, seedLrf);

} // namespace xrbqj::demo
