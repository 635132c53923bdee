// Revenue and ledger layouts: the revenue collected into bank accounts and in
// cash, the movement of every account of the court's chart at every level,
// and the month's journal entries. Each layout is a self-contained
// declaration that registers itself.

#include "core/database.h"
#include "core/errors.h"
#include "core/formatter.h"
#include "generator/frame.h"
#include "generator/layoutregistry.h"
#include "generator/layouts/layoutkit.h"

#include <QSqlQuery>

#include <cmath>
#include <cstdlib>

namespace xrbqj::generator {
namespace {

using namespace Qt::Literals::StringLiterals;
using namespace kit;

// "1112.02.00.00" becomes "1.1.1.2.02.00.00": points out, zeros up to ten
// digits, then the court's mask. A code longer than ten digits cannot be one
// of the court's codes: it gives an empty text, which no code list holds.
QString revenueCode(const QString &code)
{
    QString c = code.trimmed();
    c.remove(u'.');
    if (c.size() > 10)
        return {};
    while (c.size() < 10)
        c += u'0';
    return c.mid(0, 1) + u'.' + c.mid(1, 1) + u'.' + c.mid(2, 1) + u'.' + c.mid(3, 1) + u'.' + c.mid(4, 2) + u'.' + c.mid(6, 2) + u'.'
         + c.mid(8, 2);
}

bool revenueListed(Frame &frame, const QString &code)
{
    if (code.isEmpty())
        return false;
    if (frame.cdsVer().fieldIndex(u"ESPRC_Codigo"_s) < 0)
        throw Error(u"Campo ESPRC_CODIGO não encontrado na tabela ESPECIFICACAO_RECEITA do Norva"_s);
    return frame.norvaHas(u"ESPRC_Codigo"_s, code);
}

// Deductions from revenue (codes beginning with "9") are written as positive
// amounts; other codes keep their sign.
QVariant revenueAmount(const RowView &row, const QString &column)
{
    const QVariant v = row.src(column);
    if (v.isNull() || !row.srcText(u"CODRE"_s).trimmed().startsWith(u'9'))
        return v;
    if (v.typeId() == QMetaType::QString)
        return QString(v.toString()).remove(u'-');
    return std::fabs(v.toDouble());
}

LayoutField codeField()
{
    return Computed(str(u"ESPRC_Codigo"_s, 16), [](const RowView &row) { return QVariant(revenueCode(row.srcText(u"CODRE"_s))); });
}

// One select per level of the revenue code: the code cut to the level and
// padded back to 13 characters, with the condition that keeps the level's
// own codes.
struct RevenueLevel
{
    QString code;
    QString condition;
};

const QList<RevenueLevel> &revenueLevels()
{
    static const QList<RevenueLevel> levels{
        {u"CAST(B.CODRE AS VARCHAR(13)) AS CODRE"_s, u"AND SUBSTRING(B.CODRE FROM 12 FOR 2) <> '00' "_s},
        {u"CAST(SUBSTRING(B.CODRE FROM 1 FOR 11)||'00' AS VARCHAR(13)) AS CODRE"_s, u"AND SUBSTRING(B.CODRE FROM 9 FOR 2) <> '00' "_s},
        {u"CAST(SUBSTRING(B.CODRE FROM 1 FOR 8)||'00.00' AS VARCHAR(13)) AS CODRE"_s, u"AND SUBSTRING(B.CODRE FROM 6 FOR 2) <> '00' "_s},
        {u"CAST(SUBSTRING(B.CODRE FROM 1 FOR 5)||'00.00.00' AS VARCHAR(13)) AS CODRE"_s, QString()},
        {u"CAST(SUBSTRING(B.CODRE FROM 1 FOR 3)||'0.00.00.00' AS VARCHAR(13)) AS CODRE"_s, QString()},
        {u"CAST(SUBSTRING(B.CODRE FROM 1 FOR 2)||'00.00.00.00' AS VARCHAR(13)) AS CODRE"_s, QString()},
        {u"CAST(SUBSTRING(B.CODRE FROM 1 FOR 1)||'000.00.00.00' AS VARCHAR(13)) AS CODRE"_s, QString()},
    };
    return levels;
}

// ---- RECEITA_ARRECADADA_BCO: revenue collected into bank accounts, per
// revenue code (every level), day and account.
SqlText receitaBancoQuery(const RunState &s)
{
    SqlText q;
    for (const RevenueLevel &l : revenueLevels()) {
        const QString group = l.code.section(u" AS CODRE"_s, 0, 0);
        if (!q.isEmpty())
            q += u"UNION ALL "_s;
        q += u"SELECT B.EMPRESA, "_s + l.code
           + u", A.DTLAN AS RCARB_DATA, C.BANCO AS BCO_CODIGO, SUBSTRING(C.AGENCIA FROM 1 FOR 4) AS AGN_CODIGO, "
             "C.CONTA AS CCBCO_NUMERO, "_s
           + accountTypeCase(u"C"_s)
           + u" AS CCBCO_TIPO, SUM(A.VAREC) AS RCARB_VALBANCO FROM RECEIT A INNER JOIN RECDIS B ON B.ficha = A.FICHA "
             "INNER JOIN DESCON C ON C.CONTA = A.CONTA WHERE B.EXTRA = 'N' AND NOT C.BALCO LIKE '3111%' AND "_s
           + inMonth(u"A.DTLAN"_s, s) + u" "_s + l.condition + u"GROUP BY B.EMPRESA, "_s
           + (group.startsWith(u"CAST(B.CODRE"_s) ? u"B.CODRE"_s : group) + u", A.DTLAN, C.BANCO, C.AGENCIA, C.conta, C.BALCO "_s;
    }
    return q + u"ORDER BY 1,2,3,4,5,6,7"_s;
}

const LayoutRegistrar receitaBanco{LayoutSpec{
    .exporter = u"RECEITA_ARRECADADA_BCO"_s,
    .fields = {
        codeField(),
        D(u"RCARB_Data"_s, u"RCARB_DATA"_s),
        S(u"BCO_Codigo"_s, 3, u"BCO_CODIGO"_s),
        digitsField(u"AGN_Codigo"_s, 10, u"AGN_CODIGO"_s),
        S(u"CCBCO_Numero"_s, 16, u"CCBCO_NUMERO"_s),
        constant(str(u"CCBCO_Tipo"_s, 1), u"3"_s),
        formatted(str(u"RCARB_ValBanco"_s, 17), u"V"_s, 2, [](const RowView &row) { return revenueAmount(row, u"RCARB_VALBANCO"_s); }),
    },
    .query = receitaBancoQuery,
    .byEntity = true,
    .norvaTables = {u"ESPECIFICACAO_RECEITA"_s},
    // Codes the court does not list are left out without a log row; of rows
    // with the same code, day and account the first in the query's order wins.
    .acceptRow = [](const RowView &row) { return revenueListed(row.frame, revenueCode(row.srcText(u"CODRE"_s))); },
    .uniqueKey = [](const RowView &row) {
        return key({revenueCode(row.srcText(u"CODRE"_s)), FormataCampo(u"D"_s, row.src(u"RCARB_DATA"_s), 0),
                    FormataCampo(u"S"_s, row.src(u"BCO_CODIGO"_s), 3),
                    FormataCampo(u"S"_s, QVariant(SoNumeros(row.srcText(u"AGN_CODIGO"_s))), 10),
                    FormataCampo(u"S"_s, row.src(u"CCBCO_NUMERO"_s), 16)});
    },
}};

// ---- RECEITA_ARRECADADA_OUTROS: revenue collected in cash, per revenue code
// (every level) and day.
SqlText receitaCaixaQuery(const RunState &s)
{
    SqlText q;
    for (const RevenueLevel &l : revenueLevels()) {
        const bool first = q.isEmpty();
        if (!first)
            q += u"UNION  "_s;
        q += u"SELECT B.EMPRESA, "_s + (first ? u"B.CODRE"_s : l.code)
           + u", A.DTLAN AS RCARB_DATA, SUM(A.VAREC) AS RCARB_VALBANCO FROM RECEIT A INNER JOIN RECDIS B ON B.ficha = A.FICHA "
             "INNER JOIN DESCON C ON C.CONTA = A.CONTA WHERE B.EXTRA = 'N' AND C.BALCO LIKE '3111%' AND "_s
           + inMonth(u"A.DTLAN"_s, s) + u" "_s + l.condition + u"GROUP BY 1,2,3 "_s;
    }
    return q + u"ORDER BY 1,2,3"_s;
}

const LayoutRegistrar receitaCaixa{LayoutSpec{
    .exporter = u"RECEITA_ARRECADADA_OUTROS"_s,
    .table = u"Receita_Arrecadada_Cxa"_s,
    .log = u"Receita_Arrecadada_Outros"_s,
    .fields = {
        codeField(),
        D(u"RCARO_Data"_s, u"RCARB_DATA"_s),
        Computed(i4(u"RCARO_Tipo"_s), [](const RowView &) { return QVariant(1); }),
        formatted(str(u"RCARO_Valor"_s, 17), u"V"_s, 2, [](const RowView &row) { return revenueAmount(row, u"RCARB_VALBANCO"_s); }),
    },
    .query = receitaCaixaQuery,
    .byEntity = true,
    // Loaded here too, so the layout does not depend on the one run before it.
    .norvaTables = {u"ESPECIFICACAO_RECEITA"_s},
    .acceptRow = [](const RowView &row) { return revenueListed(row.frame, revenueCode(row.srcText(u"CODRE"_s))); },
}};

// ---- MOVIMENTO_CONTA_CONTABIL_XRBQJ: debits, credits and previous balance of
// every account of the court's chart, at every level. Codes have 11 digits:
// five one-digit levels and three two-digit ones; a level-n code is the first
// n digits padded with zeros.
enum class LedgerClass { Any, NotThreeFour, Three, Four };

SqlText ledgerSelect(int n, const RunState &s, LedgerClass cls)
{
    const QString level = n == 11 ? u"CAST(A.BALCO AS VARCHAR(11))"_s : u"CAST(SUBSTRING(A.BALCO FROM 1 FOR %1) as varchar(11))"_s.arg(n);
    const QString padded = n == 11 ? u"CAST(A.BALCO AS VARCHAR(11))"_s
                                   : u"CAST(SUBSTRING(A.BALCO FROM 1 FOR %1)||'%2' AS VARCHAR(11))"_s.arg(n).arg(QString(11 - n, u'0'));
    SqlText text{u"SELECT A.UG AS EMPRESA, "_s + level + u" as balco, "_s + padded + u" AS ECXRB_CODIGO, "_s, {}};
    if (s.kind == Kind::Mensal) {
        text += u"CASE WHEN A.IE = 34 THEN '3' ELSE '2' END as TMC_CODIGO, COALESCE(SUM(CAST(A.DEBIT AS NUMERIC(18,2))),0) AS MCC_VALORDEBITO, "
                "COALESCE(SUM(CAST(A.CREDI AS NUMERIC(18,2))),0) AS MCC_VALORCREDITO "_s;
    } else {
        text += u"CAST("_s + bind(u"01.01."_s + s.ano)
              + u" AS VARCHAR(10)) AS MCC_DATA, '1' as TMC_CODIGO, COALESCE(SUM(A.DEBIT),0) AS MCC_VALORDEBITO, "
                "COALESCE(SUM(A.CREDI),0) AS MCC_VALORCREDITO "_s;
    }
    text += u"FROM CONDIA_XRB A INNER JOIN CONPLA_XRB B ON B.BALCO = A.BALCO "_s;
    switch (s.kind) {
    case Kind::Mensal:
        text += u"WHERE A.IE in (33,32,10,4,34) AND "_s + inMonth(u"A.DATAE"_s, s) + u" "_s;
        break;
    case Kind::Orcamento:
        text += u"WHERE A.EVENTO IN ('01.01','01.02') "_s;
        break;
    default:
        text += u"WHERE A.IE IN ('0','1','2') "_s;
        break;
    }
    // The level's own codes: its last part must not be zero.
    if (n >= 7)
        text += u"AND SUBSTRING(A.BALCO FROM %1 FOR 2) <> '00' "_s.arg(n - 1);
    else if (s.kind == Kind::Mensal) {
        if (cls == LedgerClass::NotThreeFour && n >= 2)
            text += u"AND SUBSTRING(A.BALCO FROM %1 FOR 1) <> '0' "_s.arg(n);
        else if (cls == LedgerClass::Three && n == 5)
            text += u"AND SUBSTRING(A.BALCO FROM 4 FOR 2) <> '00' "_s;
    }
    switch (cls) {
    case LedgerClass::Any:
        if (s.kind == Kind::CargaInicial)
            text += u"AND SUBSTRING(A.BALCO FROM 1 FOR 1) IN ('1','2') "_s;
        break;
    case LedgerClass::NotThreeFour: text += u"AND SUBSTRING(A.BALCO FROM 1 FOR 1) NOT IN (3,4) "_s; break;
    case LedgerClass::Three: text += u"AND SUBSTRING(A.BALCO FROM 1 FOR 1) IN (3) "_s; break;
    case LedgerClass::Four: text += u"AND SUBSTRING(A.BALCO FROM 1 FOR 1) IN (4) "_s; break;
    }
    text += s.kind == Kind::Mensal ? u"GROUP BY 1,2,3,4 "_s : u"GROUP BY 1,2,3 "_s;
    return text;
}

SqlText movimentoContaQuery(const RunState &s)
{
    SqlText q;
    const auto add = [&](int n, LedgerClass cls) {
        if (!q.isEmpty())
            q += u"UNION "_s;
        q += ledgerSelect(n, s, cls);
    };
    const QList<int> all{11, 9, 7, 5, 4, 3, 2, 1};
    if (s.kind == Kind::Mensal) {
        for (const int n : all)
            add(n, LedgerClass::NotThreeFour);
        for (const int n : all)
            if (n != 4) // class 3 has no four-digit level
                add(n, LedgerClass::Three);
        for (const int n : all)
            add(n, LedgerClass::Four);
    } else {
        for (const int n : all)
            add(n, LedgerClass::Any);
    }
    return q + u"ORDER BY 1,3,2 ASC"_s;
}

// Cents of a database amount (exact decimal text, or a number).
qint64 centsOf(const QVariant &v)
{
    const QString t = v.toString().trimmed();
    const int dot = t.indexOf(u'.');
    const QString whole = dot < 0 ? t : t.left(dot);
    QString frac = dot < 0 ? QString() : t.mid(dot + 1);
    frac = (frac + u"00"_s).left(2);
    const bool negative = whole.startsWith(u'-');
    const qint64 w = whole.toLongLong();
    const qint64 c = (negative ? -1 : 1) * (std::llabs(w) * 100 + frac.toLongLong());
    return negative && w == 0 ? -frac.toLongLong() : c;
}

QString amountOf(qint64 cents)
{
    const qint64 a = std::llabs(cents);
    return (cents < 0 ? u"-"_s : QString()) + QString::number(a / 100) + u'.'
         + QString::number(a % 100).rightJustified(2, u'0');
}

// The nature ("D" or "C") of each code of the court's chart.
using Natures = QHash<QString, QString>;

const Natures &natures(Frame &frame)
{
    return frame.runMemo<Natures>(u"revenue.natures"_s, [&frame] {
        Natures n;
        QSqlQuery q = frame.database().query(u"SELECT BALCO, D_C FROM CONPLA_XRB"_s);
        while (q.next()) {
            const QString code = q.value(0).toString().trimmed();
            if (!n.contains(code)) // the first row of a code, as FIRST 1 would give
                n.insert(code, q.value(1).toString().trimmed().left(1).toUpper());
        }
        return n;
    });
}

// The journal's debits and credits before the month, per entity and account,
// summed by the database. A sum of no value (every amount null) is kept apart,
// because the balance of such a prefix is 0, as coalesce(null) gives.
struct AccountSums
{
    qint64 debit = 0;
    qint64 credit = 0;
    bool hasDebit = false;
    bool hasCredit = false;
};
using Journal = QHash<int, QMap<QString, AccountSums>>;

// Which journal entries come before the month: the opening entries in
// January, everything before the closing entries for a closing movement, and
// the earlier months otherwise.
enum class Before { Opening, Closing, EarlierMonths };

const Journal &journalBefore(Frame &frame, Before which)
{
    const RunState &s = frame.state();
    const QString key = u"revenue.journal.%1.%2"_s.arg(int(which)).arg(s.mes);
    return frame.runMemo<Journal>(key, [&frame, &s, which] {
        SqlText sql{u"SELECT A.UG, A.BALCO, SUM(A.DEBIT), SUM(A.CREDI) FROM CONDIA_XRB A WHERE "_s, {}};
        switch (which) {
        case Before::Opening: sql += u"A.IE < 4"_s; break;
        case Before::Closing: sql += u"A.IE < 34"_s; break;
        case Before::EarlierMonths: sql += monthIs(u"A.DATAE"_s, s, u"<"_s); break;
        }
        sql += u" GROUP BY A.UG, A.BALCO"_s;
        Journal j;
        QSqlQuery q = frame.database().query(sql.text, sql.values);
        while (q.next()) {
            AccountSums &a = j[q.value(0).toInt()][q.value(1).toString().trimmed()];
            if (!q.value(2).isNull()) {
                a.debit += centsOf(q.value(2));
                a.hasDebit = true;
            }
            if (!q.value(3).isNull()) {
                a.credit += centsOf(q.value(3));
                a.hasCredit = true;
            }
        }
        return j;
    });
}

// The balance before the month, by the account's nature (from the chart;
// without it, by the class of the code). Codes of classes 0 and 9 that the
// chart does not qualify have no balance. The balance of a code is that of
// every journal account that starts with it, in the row's entity.
QVariant saldoAnterior(const RowView &row)
{
    const RunState &s = row.state;
    if (s.kind != Kind::Mensal)
        return u"0"_s;
    const QString code = row.srcText(u"ECXRB_CODIGO"_s).trimmed();
    const QString nature = natures(row.frame).value(code);
    bool credit = false;
    if (nature == u"C"_s)
        credit = true;
    else if (nature == u"D"_s)
        credit = false;
    else {
        const QChar c = code.isEmpty() ? u'0' : code.at(0);
        if (QStringLiteral("1357").contains(c))
            credit = false;
        else if (QStringLiteral("2468").contains(c))
            credit = true;
        else
            return u"0"_s;
    }
    Before which = Before::EarlierMonths;
    if (s.mes == u"01"_s)
        which = Before::Opening;
    else if (row.srcText(u"TMC_CODIGO"_s).trimmed() == u"3"_s)
        which = Before::Closing;
    const Journal &journal = journalBefore(row.frame, which);
    const QString prefix = row.srcText(u"BALCO"_s).trimmed();
    const auto accounts = journal.constFind(row.src(u"EMPRESA"_s).toInt());
    AccountSums total;
    if (accounts != journal.constEnd()) {
        for (auto it = accounts->lowerBound(prefix); it != accounts->constEnd() && it.key().startsWith(prefix); ++it) {
            total.debit += it->debit;
            total.credit += it->credit;
            total.hasDebit = total.hasDebit || it->hasDebit;
            total.hasCredit = total.hasCredit || it->hasCredit;
        }
    }
    if (!total.hasDebit || !total.hasCredit)
        return u"0"_s;
    return amountOf(credit ? total.credit - total.debit : total.debit - total.credit);
}

const LayoutRegistrar movimentoConta{LayoutSpec{
    .exporter = u"MOVIMENTO_CONTA_CONTABIL_XRBQJ"_s,
    .table = u"Movimento_Conta_Contabil_XRBQJ"_s,
    .fields = {
        S(u"ECXRB_Codigo"_s, 11, u"ECXRB_CODIGO"_s),
        Computed(str(u"MCC_Data"_s, 10), [](const RowView &row) {
            const RunState &s = row.state;
            if (s.kind == Kind::Mensal)
                return QVariant(s.dia + u'/' + s.mes + u'/' + s.ano);
            return QVariant(row.srcText(u"MCC_DATA"_s).replace(u'.', u'/'));
        }),
        S(u"TMC_Codigo"_s, 1, u"TMC_CODIGO"_s),
        V(u"MCC_ValorDebito"_s, 17, u"MCC_VALORDEBITO"_s),
        V(u"MCC_ValorCredito"_s, 17, u"MCC_VALORCREDITO"_s),
        formatted(str(u"MCC_ValorSaldoAnterior"_s, 17), u"V"_s, 2, saldoAnterior),
    },
    .query = movimentoContaQuery,
    .byEntity = true,
    // The first row of a code and movement type wins (with every entity read,
    // the first entity's figures).
    .uniqueKey = [](const RowView &row) {
        return key({FormataCampo(u"S"_s, row.src(u"ECXRB_CODIGO"_s), 11), FormataCampo(u"S"_s, row.src(u"TMC_CODIGO"_s), 1)});
    },
}};

// ---- LANCAMENTO_CONTABIL_DIARIO: the month's journal entries per account.
const LayoutRegistrar lancamentoDiario{LayoutSpec{
    .exporter = u"LANCAMENTO_CONTABIL_DIARIO"_s,
    .table = u"LANCAMENTO_CONTABIL_DIARIO"_s,
    .log = u"Lancamento_Contabil_Diario"_s,
    .fields = {
        S(u"ECXRB_Codigo"_s, 11, u"ECXRB_CODIGO"_s),
        Computed(str(u"MCC_Data"_s, 10), [](const RowView &row) {
            return QVariant(row.state.dia + u'/' + row.state.mes + u'/' + row.state.ano);
        }),
        S(u"TMC_Codigo"_s, 1, u"TMC_CODIGO"_s),
        intVia(u"LCDXRB_NumSequencial"_s, u"SEQUENCIA"_s, u"I"_s, 0),
        V(u"LCDXRB_ValorDebito"_s, 17, u"MCC_VALORDEBITO"_s),
        V(u"LCDXRB_ValorCredito"_s, 17, u"MCC_VALORCREDITO"_s),
        S(u"LCDXRB_Historico"_s, 255, u"LCDXRB_HISTORICO"_s),
    },
    .query = [](const RunState &s) {
        return u"SELECT A.UG AS EMPRESA, A.SEQUENCIA, A.BALCO AS ECXRB_CODIGO, CASE WHEN A.IE = 34 THEN '3' ELSE '2' END as TMC_CODIGO, "
               "COALESCE(SUM(CAST(A.DEBIT AS NUMERIC(18,2))),0) AS MCC_VALORDEBITO, "
               "COALESCE(SUM(CAST(A.CREDI AS NUMERIC(18,2))),0) AS MCC_VALORCREDITO, A.DISCRI AS LCDXRB_HISTORICO "
               "FROM CONDIA_XRB A INNER JOIN CONPLA_XRB B ON B.BALCO = A.BALCO WHERE A.IE IN (33,32,10,4,34) AND "_s
             + inMonth(u"A.DATAE"_s, s)
             + u" GROUP BY A.UG, A.BALCO, A.SEQUENCIA, A.DISCRI, CASE WHEN A.IE = 34 THEN '3' ELSE '2' END ORDER BY A.SEQUENCIA ASC"_s;
    },
    .byEntity = true,
}};

} // namespace
} // namespace xrbqj::generator
