// Public debt and active debt, as the "Lanç. Manual" forms 09 and 12 keep
// them: the municipality's loans, instalment agreements, a court order and
// other debts with their balances at every year end before the exercise and
// every month end of it; the tax and non-tax credits inscribed in active debt
// (each January the year before's unpaid taxes, smaller inscriptions during
// the year) and their write-offs by payment, prescription and remission.
//
// A few rows fail the layouts' checks on purpose: a court order without law
// (its sequence stands in for one), the câmara's agreement under a law of the
// prefeitura, a non-tax debtor without CPF/CNPJ, a write-off without its
// inscription.
//
// It draws from a random generator of its own, so the seeders after it see
// the same numbers whether it runs or not.

#include "core/database.h"
#include "core/errors.h"
#include "core/taxid.h"
#include "demo/seeder.h"

#include <QSet>
#include <QSqlQuery>

#include <cmath>

namespace xrbqj::demo {
namespace {

using namespace Qt::Literals::StringLiterals;

// Deterministic draws of this seeder.
class Dice
{
public:
    int between(int low, int high) { return int(m_rng.bounded(low, high + 1)); }
    double amount(double low, double high)
    {
        return double(m_rng.bounded(qint64(std::llround(low * 100)), qint64(std::llround(high * 100)) + 1)) / 100.0;
    }
    // A working day of a month.
    QDate workday(int year, int month)
    {
        const QDate first(year, month, 1);
        QDate d = first.addDays(between(0, first.daysInMonth() - 1));
        // A weekend moves back to Friday late in the month, on to Monday before.
        const int step = d.day() > 20 ? -1 : 1;
        while (d.dayOfWeek() > 5)
            d = d.addDays(step);
        return d;
    }

private:
    QRandomGenerator m_rng{20240917u};
};

QVariantList column(SeedContext &c, const QString &sql, const QVariantList &values = {})
{
    QVariantList out;
    QSqlQuery q = c.db().query(sql, values);
    while (q.next())
        out << q.value(0);
    return out;
}

// ---- laws, creditors, revenues and the loan contract (the debt types and
// write-off modalities are the NORVA lists seed_base writes)

const int kLeiEmprestimo = 1187;   // loan from the Caixa
const int kLeiParcelamento = 1243; // instalments of social-security debts
const int kLeiRefis = 1296;        // remission and amnesty of small debts
const int kLeiReconhecimento = 1351;

void seedLaws(SeedContext &c)
{
    const int y = c.year();
    struct Law
    {
        int numero;
        QString natureza;
        QDate data;
    };
    const QList<Law> laws{
        {kLeiEmprestimo, u"19-Dívida Pública"_s, QDate(y - 5, 4, 12)},
        {kLeiParcelamento, u"19-Dívida Pública"_s, QDate(y - 3, 8, 20)},
        {kLeiRefis, u"21-Benefícios Fiscais"_s, QDate(y - 2, 11, 30)},
        {kLeiReconhecimento, u"19-Dívida Pública"_s, QDate(y - 1, 10, 15)},
    };
    QList<QVariantList> rows;
    for (const Law &l : laws)
        rows.append({1, l.numero, u"3-Municipal"_s, l.natureza, l.data, u"N"_s, l.data.addDays(2), u"Diário Oficial do Município"_s});
    c.insert(u"XRBQJ_LEI"_s,
             {u"EMPRESA"_s, u"LEI_NUMERO"_s, u"ESFERA"_s, u"NATUREZA"_s, u"DATAAPROVACAO"_s, u"LEI_ALTERA"_s, u"LEI_DATAPUBLICACAO"_s,
              u"LEI_VEICCOMUNICACAO"_s},
             rows);
}

struct Creditor
{
    QString nome;
    QString cnpj;
};

// The debt's creditors in the supplier register (found by CNPJ, or added
// with the next codes), in the order given.
QList<int> seedCreditors(SeedContext &c, const QList<Creditor> &creditors)
{
    const int y = c.year();
    int next = c.db().scalar(u"SELECT COALESCE(MAX(CODIF), 0) FROM DESFOR"_s).toInt();
    QList<int> codes;
    QList<QVariantList> rows;
    for (const Creditor &cr : creditors) {
        if (!ValidaCNPJ(cr.cnpj))
            throw Error(u"CNPJ inválido no cadastro de credores: "_s + cr.cnpj);
        const QVariant found = c.db().scalar(u"SELECT FIRST 1 CODIF FROM DESFOR WHERE INSMF = ? ORDER BY CODIF"_s, {cr.cnpj});
        if (found.isValid() && !found.isNull()) {
            codes << found.toInt();
            continue;
        }
        codes << ++next;
        rows.append({next, cr.cnpj, u"01"_s, u"SOCIEDADE ANÔNIMA"_s, u"BRASILEIRA"_s, cr.nome, u"SETOR BANCÁRIO SUL, QUADRA 4"_s,
                     u"ASA SUL"_s, u"BRASÍLIA"_s, u"DF"_s, u"70070-140"_s, u"(61)3206-9000"_s, QDate(y - 8, 3, 2)});
    }
    c.insert(u"DESFOR"_s,
             {u"CODIF"_s, u"INSMF"_s, u"CODTIP"_s, u"TIPO_EMPRESA"_s, u"NACIONALIDADE"_s, u"NOME"_s, u"ENDER"_s, u"COMPL"_s, u"CEPCI"_s,
              u"UF"_s, u"CEP"_s, u"TELEF"_s, u"DTCAD"_s},
             rows);
    return codes;
}

struct Revenue
{
    QString code;
    QString name;
    QString tipo; // kind of tax debt; empty for non-tax revenues
};

const QList<Revenue> &taxRevenues()
{
    static const QList<Revenue> list{
        {u"1112.02.00.00"_s, u"IMPOSTO S/ PROPRIEDADE PREDIAL E TERRITORIAL URBANA"_s, u"2"_s},
        {u"1113.05.00.00"_s, u"IMPOSTO S/ SERVIÇOS DE QUALQUER NATUREZA"_s, u"2"_s},
        {u"1112.08.00.00"_s, u"IMPOSTO S/ TRANSMISSÃO INTER VIVOS DE BENS IMÓVEIS"_s, u"2"_s},
        {u"1121.01.00.00"_s, u"TAXAS PELO EXERCÍCIO DO PODER DE POLÍCIA"_s, u"3"_s},
        {u"1122.90.00.00"_s, u"OUTRAS TAXAS PELA PRESTAÇÃO DE SERVIÇOS"_s, u"3"_s},
        {u"1130.00.00.00"_s, u"CONTRIBUIÇÃO DE MELHORIA"_s, u"1"_s},
    };
    return list;
}

const QList<Revenue> &nonTaxRevenues()
{
    static const QList<Revenue> list{
        {u"1919.99.00.00"_s, u"OUTRAS MULTAS"_s, {}},
        {u"1922.99.00.00"_s, u"OUTRAS RESTITUIÇÕES"_s, {}},
        {u"1932.99.00.00"_s, u"OUTRAS RECEITAS DA DÍVIDA ATIVA NÃO TRIBUTÁRIA"_s, {}},
        {u"1921.06.51.00"_s, u"RESSARCIMENTO DE DÉBITOS IMPUTADOS PELO TRIBUNAL DE CONTAS"_s, {}},
        {u"1932.99.51.01"_s, u"MULTAS APLICADAS PELO TRIBUNAL DE CONTAS"_s, {}},
    };
    return list;
}

// The revenues of the inscriptions in the revenue table, each an analytic
// revenue account of the court's chart, so the forms' revenue lookup lists
// them. Codes already there are left as they are.
void seedRevenues(SeedContext &c)
{
    QSet<QString> known;
    for (const QVariant &v : column(c, u"SELECT CODRE FROM RECTAB"_s))
        known.insert(v.toString().trimmed());
    QSet<QString> accounts;
    for (const QVariant &v : column(c, u"SELECT BALCO FROM CONPLA_XRB WHERE BALCO LIKE '4%'"_s))
        accounts.insert(v.toString().trimmed());
    QList<QVariantList> revenues;
    QList<QVariantList> chart;
    for (const QList<Revenue> *list : {&taxRevenues(), &nonTaxRevenues()}) {
        for (const Revenue &r : *list) {
            const QString numero = QString(r.code).remove(u'.').left(10);
            if (!known.contains(r.code))
                revenues.append({r.code, r.name, numero});
            if (!accounts.contains(u'4' + numero))
                chart.append({u'4' + numero, u"A"_s, u"C"_s});
        }
    }
    c.insert(u"RECTAB"_s, {u"CODRE"_s, u"NOMRE"_s, u"CODRENUMERO"_s}, revenues);
    c.insert(u"CONPLA_XRB"_s, {u"BALCO"_s, u"TIPO"_s, u"D_C"_s}, chart);
}

// ---- public debts and their balances

struct Debt
{
    int empresa;
    QString tipo;
    QVariant lei;
    QVariant dtlei;
    QString outro;
    QString documento;
    double autorizado;
    double contratado;
    int parcelas;
    QDate primeira;
    QString banco;
    QVariant credor;
    QString contrato; // empty: a debt title
    QVariant numInicial;
    QDate inscricao;
    QVariant sequencia;
    double parcela() const { return roundCents(contratado / parcelas); }
};

QVariant text(const QString &s)
{
    return s.isEmpty() ? QVariant() : QVariant(s);
}

// Instalments due up to a date (monthly from the first).
int paidBy(const Debt &d, const QDate &date)
{
    if (date < d.primeira)
        return 0;
    const int months = (date.year() - d.primeira.year()) * 12 + date.month() - d.primeira.month() + (date.day() >= d.primeira.day() ? 1 : 0);
    return std::clamp(months, 0, d.parcelas);
}

void seedPublicDebts(SeedContext &c, Dice &dice)
{
    const int y = c.year();
    const QList<int> creditors = seedCreditors(c, {{u"CAIXA ECONÔMICA FEDERAL"_s, u"00.360.305/0001-04"_s},
                                                    {u"INSTITUTO NACIONAL DO SEGURO SOCIAL - INSS"_s, u"29.979.036/0001-40"_s},
                                                    {u"CENTRAIS ELÉTRICAS DE GOIÁS - ENEL DISTRIBUIÇÃO"_s, u"01.543.032/0001-04"_s}});
    const int caixa = creditors.at(0);
    const int inss = creditors.at(1);
    const int energia = creditors.at(2);
    // The court order's creditor: a natural person of the supplier register.
    const QVariant beneficiario = c.db().scalar(u"SELECT FIRST 1 CODIF FROM DESFOR WHERE CODTIP = '02' AND CHAR_LENGTH(INSMF) = 14 "
                                                "ORDER BY CODIF"_s);

    // The Caixa loan's contract, signed when the loan was.
    const QString contrato = u"0187/"_s + QString::number((y - 5) % 100).rightJustified(2, u'0');
    c.insert(u"CONTRATOS"_s, {u"CODIGO"_s, u"EMPRESA"_s, u"OBJETO"_s, u"DTASSI"_s, u"TIPOCO"_s, u"CODIF"_s, u"VALCON"_s},
             {{contrato, 1, u"CONTRATO DE FINANCIAMENTO - PROGRAMA DE INFRAESTRUTURA E SANEAMENTO"_s, QDate(y - 5, 5, 28), u"1"_s, caixa, 2350000.00}});

    const QDate lei(y - 5, 4, 12);
    const QList<Debt> debts{
        {1, u"01"_s, kLeiEmprestimo, lei, {}, u"0351.789-12/%1"_s.arg(y - 5), 2500000.00, 2350000.00, 120, QDate(y - 5, 9, 15), u"104"_s,
         caixa, contrato, {}, QDate(y - 5, 6, 10), {}},
        {1, u"02"_s, kLeiParcelamento, QDate(y - 3, 8, 20), {}, {}, 860000.00, 842315.47, 60, QDate(y - 3, 10, 20), {}, inss, {}, 1,
         QDate(y - 3, 9, 30), {}},
        {1, u"06"_s, kLeiParcelamento, QDate(y - 3, 8, 20), {}, u"ACORDO CADPREV 00123"_s, 415000.00, 398760.12, 48, QDate(y - 2, 3, 10),
         {}, {}, {}, 1, QDate(y - 2, 2, 14), {}},
        // A court order rests on its inscription sequence: it has no law, so
        // the law check reports it.
        {1, u"11"_s, {}, {}, {}, u"PRC 0004521-33.%1"_s.arg(y - 2), 0, 187450.90, 1, QDate(y, 6, 30), {}, beneficiario, {}, 1,
         QDate(y - 1, 7, 1), 14},
        {1, u"99"_s, kLeiRefis, QDate(y - 2, 11, 30), u"PARCELAMENTO DE DÉBITO DE ENERGIA ELÉTRICA"_s, {}, 96000.00, 93847.20, 24,
         QDate(y - 1, 2, 5), {}, {}, {}, 1, QDate(y - 1, 1, 20), {}},
        // January: a debt recognised with the energy company.
        {1, u"07"_s, kLeiReconhecimento, QDate(y - 1, 10, 15), {}, u"TERMO 002/%1"_s.arg(y), 150000.00, 142300.00, 36, QDate(y, 3, 10), {},
         energia, {}, 1, QDate(y, 1, 18), {}},
        // January: the câmara's agreement under the prefeitura's law.
        {2, u"02"_s, kLeiParcelamento, QDate(y - 3, 8, 20), {}, {}, 48000.00, 45210.60, 30, QDate(y, 3, 20), {}, inss, {}, 1,
         QDate(y, 1, 25), {}},
    };

    const int before = c.db().scalar(u"SELECT COALESCE(MAX(CODIGO), 0) FROM XRBQJ_DIVIDAPUBLICA"_s).toInt();
    QList<QVariantList> rows;
    for (const Debt &d : debts)
        rows.append({0, d.empresa, d.lei.isNull() ? QVariant() : QVariant(QString::number(d.lei.toInt())), d.dtlei, d.tipo, text(d.outro),
                     text(d.documento), u"1"_s, d.autorizado > 0 ? QVariant(d.autorizado) : QVariant(), d.contratado, d.parcelas,
                     d.parcela(), d.primeira, text(d.banco), d.credor, d.contrato.isEmpty() ? QVariant() : QVariant(u"1"_s),
                     text(d.contrato), d.numInicial, d.inscricao, d.sequencia});
    c.insert(u"XRBQJ_DIVIDAPUBLICA"_s,
             {u"CODIGO"_s, u"EMPRESA"_s, u"LEI"_s, u"DTLEI"_s, u"TIPO"_s, u"OUTRO_TIPO"_s, u"NUMDOCUMENTO"_s, u"TIPOMOEDA"_s,
              u"VALORAUTORIZADO"_s, u"VALORCONTRATADO"_s, u"QTDPARCELA"_s, u"VALORPARCELA"_s, u"DTPRIMEIRAPARCELA"_s, u"BANCO"_s,
              u"CODIF"_s, u"CONTRATOTITULO"_s, u"CONTRATO"_s, u"NUMINICIAL"_s, u"DATAINSC"_s, u"SEQPRECATORIO"_s},
             rows);
    const QVariantList codes = column(c, u"SELECT CODIGO FROM XRBQJ_DIVIDAPUBLICA WHERE CODIGO > ? ORDER BY CODIGO"_s, {before});

    // Balances at every year end since the inscription and at every month
    // end of the exercise, while something is owed.
    QList<QVariantList> balances;
    for (int i = 0; i < debts.size() && i < codes.size(); ++i) {
        const Debt &d = debts.at(i);
        QList<QDate> dates;
        for (int year = d.inscricao.year(); year < y; ++year)
            dates << QDate(year, 12, 31);
        for (int month = 1; month <= 12; ++month)
            dates << QDate(y, month, QDate(y, month, 1).daysInMonth());
        for (const QDate &date : std::as_const(dates)) {
            if (date < d.inscricao)
                continue;
            const int paid = paidBy(d, date);
            if (paid >= d.parcelas)
                break;
            // Interest keeps the balance a little above the instalments left.
            const double saldo = roundCents((d.parcelas - paid) * d.parcela() * (1.0 + dice.amount(0.5, 3.5) / 100.0));
            balances.append({codes.at(i), date, saldo, d.parcelas - paid});
        }
    }
    c.insert(u"XRBQJ_DIVIDASALDO"_s, {u"CODDIVIDA"_s, u"DATAREF"_s, u"VALOR"_s, u"QTDPARCELA"_s}, balances);
}

// ---- active debt

struct Inscription
{
    QDate data;
    QString anoRef;
    Revenue receita;
    double valor;
};

void seedActiveDebt(SeedContext &c, Dice &dice)
{
    const int y = c.year();
    const int scale = c.scale();
    const QList<Revenue> &taxes = taxRevenues();

    // Tax credits: every January the year before's unpaid taxes, from the
    // years before the exercise (initial load) and of the exercise; a
    // renegotiated IPTU and monthly ISS inscriptions during the year.
    QList<Inscription> tax;
    for (int year = y - 4; year <= y; ++year) {
        const int days = year == y ? 3 : 1;
        for (int day = 0; day < days; ++day) {
            const QDate data = dice.workday(year, 1);
            for (const Revenue &r : taxes) {
                const int lots = year == y ? scale : 1;
                for (int k = 0; k < lots; ++k)
                    tax.append({data, QString::number(year - 1), r, dice.amount(800, r.tipo == u"2"_s ? 45000 : 9000)});
            }
        }
    }
    for (int month = 2; month <= 12; ++month)
        tax.append({dice.workday(y, month), QString::number(y - 1), taxes.at(1), dice.amount(300, 6500)});
    Revenue renegociado = taxes.at(0);
    renegociado.tipo = u"4"_s;
    tax.append({dice.workday(y, 3), QString::number(y - 2), renegociado, dice.amount(12000, 30000)});
    QList<QVariantList> rows;
    for (const Inscription &i : std::as_const(tax))
        rows.append({0, i.data, i.anoRef, i.receita.code, i.receita.tipo, i.valor, 1});
    c.insert(u"XRBQJ_INSCDIVTRIB"_s, {u"CODIGO"_s, u"DATAINSCRICAO"_s, u"ANOREF"_s, u"CODRE"_s, u"TIPO"_s, u"VALOR"_s, u"EMPRESA"_s},
             rows);

    // Tax write-offs: payments of earlier inscriptions, a prescription and a
    // remission under the REFIS law, in January and through the year.
    QList<QVariantList> taxOffs;
    auto writeOff = [&](const Inscription &i, const QDate &baixa, const QString &modalidade, double parte) {
        const bool byLaw = modalidade == u"1"_s || modalidade == u"2"_s || modalidade == u"3"_s;
        const bool reason = byLaw || modalidade == u"7"_s;
        const double principal = roundCents(i.valor * parte);
        const double encargos = modalidade == u"4"_s ? roundCents(principal * dice.amount(8, 22) / 100.0) : 0.0;
        QString motivo;
        if (modalidade == u"7"_s)
            motivo = u"PRESCRIÇÃO QUINQUENAL DO CRÉDITO TRIBUTÁRIO - ART. 174 DO CTN"_s;
        else if (reason)
            motivo = u"REMISSÃO DE DÉBITOS DE PEQUENO VALOR - LEI %1"_s.arg(kLeiRefis);
        return QVariantList{0, i.data, i.anoRef, i.receita.code, i.receita.tipo, modalidade, baixa, principal, encargos, text(motivo),
                            byLaw ? QVariant(kLeiRefis) : QVariant(), 1};
    };
    const int earlier = int(std::count_if(tax.cbegin(), tax.cend(), [y](const Inscription &i) { return i.data.year() < y; }));
    for (int k = 0; k < earlier; ++k) {
        const Inscription &i = tax.at(k);
        taxOffs.append(writeOff(i, dice.workday(y, 1), u"4"_s, dice.amount(10, 35) / 100.0));
        if (k % 3 == 0)
            taxOffs.append(writeOff(i, dice.workday(y, 1 + k % 12), u"4"_s, dice.amount(5, 15) / 100.0));
    }
    taxOffs.append(writeOff(tax.at(0), dice.workday(y, 1), u"7"_s, 0.2));
    taxOffs.append(writeOff(tax.at(1), dice.workday(y, 1), u"2"_s, 0.05));
    taxOffs.append(writeOff(tax.at(2), dice.workday(y, 6), u"2"_s, 0.04));
    c.insert(u"XRBQJ_BXDIVTRIB"_s,
             {u"CODIGO"_s, u"DTINSC"_s, u"ANOREF"_s, u"CODRE"_s, u"TIPO"_s, u"MODALIDADE"_s, u"DTBAIXA"_s, u"VLRPRINCIPAL"_s,
              u"VLRENCARGOS"_s, u"MOTIVO"_s, u"LEI_NUMERO"_s, u"EMPRESA"_s},
             taxOffs);

    // Non-tax credits, each against a debtor of the supplier register: fines
    // for contracts not honoured, amounts to be returned, market stall rents,
    // and the debts the court of accounts imposed (with its process number).
    const QVariantList debtors = column(c, u"SELECT CODIF FROM DESFOR WHERE INSMF IS NOT NULL AND CHAR_LENGTH(INSMF) IN (14, 18) "
                                           "ORDER BY CODIF"_s);
    const QVariant semDocumento = c.db().scalar(u"SELECT FIRST 1 CODIF FROM DESFOR WHERE INSMF IS NULL ORDER BY CODIF"_s);
    if (debtors.isEmpty())
        return;
    const QList<Revenue> &others = nonTaxRevenues();
    struct NonTax
    {
        Inscription inscricao;
        QVariant processo;
        QString descricao;
        QVariant devedor;
    };
    QList<NonTax> nonTax;
    const QStringList reasons{u"MULTA POR INEXECUÇÃO PARCIAL DE CONTRATO"_s, u"DEVOLUÇÃO DE ADIANTAMENTO NÃO COMPROVADO"_s,
                              u"ALUGUEL DE BOX DO MERCADO MUNICIPAL EM ATRASO"_s};
    int d = 0;
    for (int year = y - 3; year < y; ++year)
        for (int k = 0; k < 3; ++k, ++d)
            nonTax.append({{dice.workday(year, dice.between(2, 11)), QString::number(year), others.at(k), dice.amount(350, 12000)}, {},
                           reasons.at(k), debtors.at(d % debtors.size())});
    for (int month = 1; month <= 12; ++month) {
        const int count = month == 1 ? 2 * scale : 1;
        for (int k = 0; k < count; ++k, ++d)
            nonTax.append({{dice.workday(y, month), QString::number(y - 1), others.at(d % 3), dice.amount(350, 12000)}, {},
                           reasons.at(d % 3), debtors.at(d % debtors.size())});
    }
    // The court's debts name its process.
    nonTax.append({{dice.workday(y, 1), QString::number(y - 1), others.at(3), 18740.33},
                   u"%1/%2"_s.arg(dice.between(1000, 9999), 5, 10, QChar(u'0')).arg(y - 2),
                   u"RESSARCIMENTO DE DESPESAS IMPUGNADAS - ACÓRDÃO DO TRIBUNAL DE CONTAS"_s, debtors.at(0)});
    nonTax.append({{dice.workday(y, 1), QString::number(y - 1), others.at(4), 5200.00},
                   u"%1/%2"_s.arg(dice.between(1000, 9999), 5, 10, QChar(u'0')).arg(y - 1), u"MULTA APLICADA A EX-GESTOR"_s,
                   debtors.at(debtors.size() > 1 ? 1 : 0)});
    // A debtor registered without CPF/CNPJ: written without it, and logged.
    nonTax.append({{dice.workday(y, 1), QString::number(y - 1), others.at(2), 1250.00}, {}, reasons.at(2), semDocumento});

    const int before = c.db().scalar(u"SELECT COALESCE(MAX(CODIGO), 0) FROM XRBQJ_INSCDIVNTRIB"_s).toInt();
    rows.clear();
    for (const NonTax &n : std::as_const(nonTax))
        rows.append({0, n.inscricao.data, n.inscricao.anoRef, n.inscricao.receita.code, n.inscricao.valor, 1, n.processo, n.descricao,
                     n.devedor});
    c.insert(u"XRBQJ_INSCDIVNTRIB"_s,
             {u"CODIGO"_s, u"DATAINSCRICAO"_s, u"ANOREF"_s, u"CODRE"_s, u"VALOR"_s, u"EMPRESA"_s, u"PROCESSOXRB"_s, u"DESCRICAO"_s,
              u"CODIF"_s},
             rows);
    const QVariantList codes = column(c, u"SELECT CODIGO FROM XRBQJ_INSCDIVNTRIB WHERE CODIGO > ? ORDER BY CODIGO"_s, {before});

    // Non-tax write-offs in January and after: payments of the earlier
    // inscriptions, an amnesty, the debtor without CPF/CNPJ paying, and a
    // write-off typed without its inscription.
    QList<QVariantList> nonTaxOffs;
    auto nonTaxOff = [&](int index, const QDate &baixa, const QString &modalidade, double parte, bool withInscription = true) {
        const NonTax &n = nonTax.at(index);
        const bool byLaw = modalidade == u"3"_s;
        const double principal = roundCents(n.inscricao.valor * parte);
        nonTaxOffs.append({0, n.inscricao.data, n.inscricao.anoRef, n.inscricao.receita.code, modalidade, baixa, principal,
                           modalidade == u"4"_s ? roundCents(principal * 0.1) : 0.0,
                           byLaw ? QVariant(u"ANISTIA DE MULTAS E JUROS - LEI %1"_s.arg(kLeiRefis)) : QVariant(),
                           byLaw ? QVariant(kLeiRefis) : QVariant(), 1,
                           withInscription && index < codes.size() ? codes.at(index) : QVariant()});
    };
    for (int k = 0; k < 9 && k < nonTax.size(); ++k)
        nonTaxOff(k, dice.workday(y, 1 + (k % 4) * 3), u"4"_s, k % 2 ? 1.0 : 0.5);
    nonTaxOff(1, dice.workday(y, 1), u"3"_s, 0.3);
    nonTaxOff(int(nonTax.size()) - 1, dice.workday(y, 1), u"4"_s, 1.0);
    nonTaxOff(4, dice.workday(y, 1), u"4"_s, 0.25, false);
    c.insert(u"XRBQJ_BXDIVNTRIB"_s,
             {u"CODIGO"_s, u"DTINSC"_s, u"ANOREF"_s, u"CODRE"_s, u"MODALIDADE"_s, u"DTBAIXA"_s, u"VLRPRINCIPAL"_s, u"VLRENCARGOS"_s,
              u"MOTIVO"_s, u"LEI_NUMERO"_s, u"EMPRESA"_s, u"CODINSC"_s},
             nonTaxOffs);
}

void seedDebts(SeedContext &c)
{
    Dice dice;
    seedLaws(c);
    seedRevenues(c);
    seedPublicDebts(c, dice);
    seedActiveDebt(c, dice);
}

// After the suppliers (250), the contracts (260) and the revenue table the
// entry seed completes (900).
const SeederRegistrar debts(u"dívida pública e dívida ativa"_s, 910, seedDebts);

} // namespace
} // namespace xrbqj::demo
