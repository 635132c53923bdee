// What the annex reports read: the monthly balances of every account of the
// journal (per management unit and consolidated, month 0 the opening
// balances) with the chart's titles and natures, the cash book's own
// movement, the client's officials and city, and the hand-entered figures of
// every annex table. Runs after every seeder that writes the journal, derives
// the balances from whatever it holds and only fills what is still empty.

#include "core/database.h"
#include "demo/seeder.h"

#include <QMap>
#include <QSqlQuery>

namespace xrbqj::demo {
namespace {

using namespace Qt::Literals::StringLiterals;

// Names of the court's chart by code prefix; an account takes the name of its
// longest known prefix.
const QMap<QString, QString> &chartNames()
{
    // Built once on the first call and shared by every later lookup. Codes are kept as strings so
    // that chartName can match them by prefix. For example, "111" and "1111101" are separate keys
    // with separate titles.
    static const QMap<QString, QString> names{
        {u"1"_s, u"ATIVO"_s},
        {u"11"_s, u"ATIVO CIRCULANTE"_s},
        {u"111"_s, u"CAIXA E EQUIVALENTES DE CAIXA"_s},
        {u"1111"_s, u"CAIXA E EQUIVALENTES DE CAIXA EM MOEDA NACIONAL"_s},
        {u"1111101"_s, u"CAIXA"_s},
        {u"1111102"_s, u"BANCOS CONTA MOVIMENTO"_s},
        {u"1111103"_s, u"APLICAÇÕES FINANCEIRAS DE LIQUIDEZ IMEDIATA"_s},
        {u"112"_s, u"CRÉDITOS A CURTO PRAZO"_s},
        {u"1121"_s, u"CRÉDITOS TRIBUTÁRIOS A RECEBER"_s},
        {u"12"_s, u"ATIVO NÃO CIRCULANTE"_s},
        {u"2"_s, u"PASSIVO E PATRIMÔNIO LÍQUIDO"_s},
        {u"21"_s, u"PASSIVO CIRCULANTE"_s},
        {u"213"_s, u"FORNECEDORES E CONTAS A PAGAR A CURTO PRAZO"_s},
        {u"2131"_s, u"FORNECEDORES E CONTAS A PAGAR NACIONAIS A CURTO PRAZO"_s},
        {u"218"_s, u"DEMAIS OBRIGAÇÕES A CURTO PRAZO"_s},
        {u"2188"_s, u"VALORES RESTITUÍVEIS"_s},
        {u"22"_s, u"PASSIVO NÃO CIRCULANTE"_s},
        {u"23"_s, u"PATRIMÔNIO LÍQUIDO"_s},
        {u"237"_s, u"RESULTADOS ACUMULADOS"_s},
        {u"2371"_s, u"SUPERÁVITS OU DÉFICITS ACUMULADOS"_s},
        {u"3"_s, u"VARIAÇÃO PATRIMONIAL DIMINUTIVA"_s},
        {u"4"_s, u"VARIAÇÃO PATRIMONIAL AUMENTATIVA"_s},
        {u"41"_s, u"IMPOSTOS, TAXAS E CONTRIBUIÇÕES DE MELHORIA"_s},
        {u"411"_s, u"IMPOSTOS"_s},
        {u"4112"_s, u"IMPOSTOS SOBRE O PATRIMÔNIO E A RENDA"_s},
        {u"49"_s, u"OUTRAS VARIAÇÕES PATRIMONIAIS AUMENTATIVAS"_s},
        {u"495"_s, u"DEDUÇÕES DE RECEITAS"_s},
        {u"5"_s, u"CONTROLES DA APROVAÇÃO DO PLANEJAMENTO E ORÇAMENTO"_s},
        {u"6"_s, u"CONTROLES DA EXECUÇÃO DO PLANEJAMENTO E ORÇAMENTO"_s},
        {u"62"_s, u"EXECUÇÃO DO ORÇAMENTO"_s},
        {u"622"_s, u"EXECUÇÃO DA DESPESA"_s},
        {u"6221"_s, u"DISPONIBILIDADES DE CRÉDITO"_s},
        {u"7"_s, u"CONTROLES DEVEDORES"_s},
        {u"8"_s, u"CONTROLES CREDORES"_s},
        {u"82"_s, u"EXECUÇÃO DA PROGRAMAÇÃO FINANCEIRA"_s},
        {u"822"_s, u"EXECUÇÃO DA DISPONIBILIDADE DE RECURSOS"_s},
        {u"8222"_s, u"DISPONIBILIDADE POR DESTINAÇÃO DE RECURSOS COMPROMETIDA"_s},
    };
    return names;
}

// Tries the whole code first, then drops one trailing character at a time. For example, "1111105"
// misses itself, then "111110" and "11111", and stops at "1111", taking the national-currency cash
// title. An empty code skips the loop and gets the fallback.
QString chartName(const QString &code)
{
    for (qsizetype n = code.size(); n > 0; --n) {
        const auto it = chartNames().constFind(code.left(n));
        if (it != chartNames().cend())
            return *it;
    }
    // Reached when no prefix, down to the first character alone, is in the table. An example is a
    // code starting with "9".
    return u"CONTA CONTÁBIL"_s;
}

// The synthetic levels summed above the journal's accounts: class, group, subgroup.
constexpr int kLevels[] = {1, 2, 3};

// Fills CONPLA_MES in steps whose order matters. The synthetic levels read the analytic 'UG' rows.
// The consolidation reads every 'UG' row, levels included. The month fill needs every account,
// unit and type triple to exist already. The final update takes its sign from CONPLA, so the chart
// rows must be inserted before it.
void seedBalances(SeedContext &c)
{
    Database &db = c.db();
    // Any existing row skips the whole function: the chart rows and the balance update too. A
    // partly filled table is never completed.
    if (db.scalar(u"SELECT COUNT(*) FROM CONPLA_MES"_s).toInt() > 0)
        return;

    // Each unit's movement per account and month; the opening entries are month 0.
    db.execute(u"INSERT INTO CONPLA_MES (BALCO, MES, UG, TIPO_FINAL, SALDO_INICIAL, DEBIT, CREDI, SALDO_FINAL) "
               "SELECT J.BALCO, J.MES, J.UG, 'UG', 0, SUM(J.DEBIT), SUM(J.CREDI), 0 FROM ("
               "SELECT BALCO, CASE WHEN IE IN (0, 1, 2) THEN 0 ELSE EXTRACT(MONTH FROM DATAE) END AS MES, UG, "
               "COALESCE(DEBIT, 0) AS DEBIT, COALESCE(CREDI, 0) AS CREDI "
               "FROM CONDIA_XRB WHERE UG IS NOT NULL AND EXTRACT(YEAR FROM DATAE) = ?) J "
               "GROUP BY J.BALCO, J.MES, J.UG"_s,
               {c.year()});
    // Only rows of at least four characters feed each level. This way the level rows inserted by
    // earlier passes (lengths 1 to 3) are not summed again.
    const int analyticLength = 4; // the journal's accounts are longer than any synthetic level
    // Each pass groups the analytic rows by their first `level` characters. For example, 1111101
    // and 1121001 in the same month and unit add into one "11" row at level 2, and into "111" and
    // "112" at level 3. Every level is summed from the analytic rows directly, not from another
    // level.
    for (int level : kLevels)
        db.execute(u"INSERT INTO CONPLA_MES (BALCO, MES, UG, TIPO_FINAL, SALDO_INICIAL, DEBIT, CREDI, SALDO_FINAL) "
                   "SELECT SUBSTRING(BALCO FROM 1 FOR %1), MES, UG, 'UG', 0, SUM(DEBIT), SUM(CREDI), 0 FROM CONPLA_MES "
                   "WHERE TIPO_FINAL = 'UG' AND CHAR_LENGTH(BALCO) >= %2 GROUP BY SUBSTRING(BALCO FROM 1 FOR %1), MES, UG"_s
                       .arg(level)
                       .arg(analyticLength));
    // Consolidated: every unit together, under unit 0.
    db.execute(u"INSERT INTO CONPLA_MES (BALCO, MES, UG, TIPO_FINAL, SALDO_INICIAL, DEBIT, CREDI, SALDO_FINAL) "
               "SELECT BALCO, MES, 0, 'CO', 0, SUM(DEBIT), SUM(CREDI), 0 FROM CONPLA_MES WHERE TIPO_FINAL = 'UG' "
               "GROUP BY BALCO, MES"_s);
    // Every account has a row in every month, with or without movement.
    QStringList months;
    // Thirteen one-row selects, months 0 to 12, later joined by UNION ALL. RDB$DATABASE is
    // Firebird's single-row system table, so each select yields exactly one row.
    for (int m = 0; m <= 12; ++m)
        months << u"SELECT %1 AS MES FROM RDB$DATABASE"_s.arg(m);
    // Crosses every distinct account, unit and type triple with the thirteen months. A zero row is
    // inserted only where that month is absent, so rows with movement keep their sums. The
    // consolidated triples under unit 0 are covered too.
    db.execute(u"INSERT INTO CONPLA_MES (BALCO, MES, UG, TIPO_FINAL, SALDO_INICIAL, DEBIT, CREDI, SALDO_FINAL) "
               "SELECT A.BALCO, M.MES, A.UG, A.TIPO_FINAL, 0, 0, 0, 0 FROM (SELECT DISTINCT BALCO, UG, TIPO_FINAL FROM CONPLA_MES) A "
               "CROSS JOIN ("_s
               + months.join(u" UNION ALL "_s)
               + u") M WHERE NOT EXISTS (SELECT 1 FROM CONPLA_MES B WHERE B.BALCO = A.BALCO AND B.UG = A.UG "
                 "AND B.TIPO_FINAL = A.TIPO_FINAL AND B.MES = M.MES)"_s);

    // The chart: the title and the nature of every account with balances.
    QList<QVariantList> chart;
    // Lists accounts holding balances that have no CONPLA row yet. Their nature comes from
    // CONPLA_XRB. MAX returns one value when several rows match, and null when none do, which is
    // the usual case for synthetic levels.
    QSqlQuery missing = db.query(u"SELECT DISTINCT A.BALCO, (SELECT MAX(X.D_C) FROM CONPLA_XRB X WHERE X.BALCO = A.BALCO) "
                                 "FROM CONPLA_MES A WHERE NOT EXISTS (SELECT 1 FROM CONPLA P WHERE P.BALCO = A.BALCO)"_s);
    while (missing.next()) {
        const QString code = missing.value(0).toString().trimmed();
        // A null nature becomes an empty string here and falls into the default below.
        QString nature = missing.value(1).toString().trimmed();
        // Anything other than D or C is replaced by a default from the first digit. Codes starting
        // with 1, 3, 5 or 7 become D and all others C. For example, "3" gets D and "2131" gets C.
        if (nature != u"D" && nature != u"C")
            nature = QStringView(u"1357").contains(code.left(1)) ? u"D"_s : u"C"_s;
        // The title comes from chartName. For example, the synthetic level "11" gets "ATIVO
        // CIRCULANTE".
        chart.append({code, chartName(code), nature});
    }
    // Must finish before the update below, whose sign subquery reads D_C from CONPLA.
    c.insert(u"CONPLA"_s, {u"BALCO"_s, u"TITCO"_s, u"D_C"_s}, chart);

    // Balances before and after each month, positive on the side of the nature.
    const QString sign = u"(CASE WHEN (SELECT MAX(P.D_C) FROM CONPLA P WHERE P.BALCO = A.BALCO) = 'C' THEN -1 ELSE 1 END)"_s;
    // Sums debit minus credit for the same account, unit and type over the months before (`<`) or
    // up to (`<=`) the row's month. Month 0 holds the opening entries, so its initial balance is 0
    // and its final balance is the opening balance.
    const QString sumTo = u"(SELECT COALESCE(SUM(B.DEBIT - B.CREDI), 0) FROM CONPLA_MES B WHERE B.BALCO = A.BALCO "
                          "AND B.UG = A.UG AND B.TIPO_FINAL = A.TIPO_FINAL AND B.MES %1 A.MES)"_s;
    // Runs over every row, including the zero rows from the month fill. Example: a credit-nature
    // account with a credit of 1000 in month 0, then a debit of 300 and a credit of 500 in month
    // 1. Month 1 starts at -1 × (−1000) = 1000 and ends at -1 × (−1000 − 200) = 1200.
    db.execute(u"UPDATE CONPLA_MES A SET SALDO_INICIAL = "_s + sign + u" * "_s + sumTo.arg(u"<"_s) + u", SALDO_FINAL = "_s + sign
               + u" * "_s + sumTo.arg(u"<="_s));
}

// The cash accounts' own movement: a supply from the unit's first bank account
// at the start of each month and a few payments in cash.
void seedCashBook(SeedContext &c)
{
    Database &db = c.db();
    QList<QVariantList> book;
    // Picks each account whose BALCO starts with 3111 and has at most one cash-book entry. It
    // pairs each one with the lowest-numbered bank account of the same EMPRESA that is not closed,
    // has a BANCO and is not itself a 3111 account. The bank column is null when there is none.
    // Each account filled here gets at least 36 entries, so a rerun skips it.
    QSqlQuery cash = db.query(u"SELECT D.CONTA, (SELECT FIRST 1 B.CONTA FROM DESCON B WHERE B.EMPRESA = D.EMPRESA "
                              "AND B.BALCO NOT LIKE '3111%' AND B.BANCO <> '' AND B.DATA_ENCERRA IS NULL ORDER BY B.CONTA) "
                              "FROM DESCON D WHERE D.BALCO LIKE '3111%' "
                              "AND (SELECT COUNT(*) FROM ORDCAI O WHERE O.CONTA = D.CONTA) <= 1 ORDER BY D.CONTA"_s);
    while (cash.next()) {
        const QString account = cash.value(0).toString();
        const QVariant bank = cash.value(1);
        for (int month = 1; month <= 12; ++month) {
            // The supply is dated the 2nd of each month.
            const QDate first(c.year(), month, 2);
            const double supply = c.amount(2000, 5000);
            // The supply goes to the cash account's CREDI and the same amount to the bank's DEBIT,
            // so the pair mirrors one transfer. Without a bank, only the cash side is written.
            book.append({account, first, 0.0, supply, u"SUPRIMENTO DE CAIXA"_s});
            if (!bank.isNull())
                book.append({bank.toString(), first, supply, 0.0, u"SUPRIMENTO DE CAIXA"_s});
            const int payments = c.between(2, 4);
            for (int i = 0; i < payments; ++i)
                book.append({account, c.dayOf(month), c.amount(50, supply / (payments + 1)), 0.0, u"PAGAMENTO EM ESPÉCIE"_s});
        }
    }
    // One insert for all qualifying accounts. The list is empty when none qualify.
    c.insert(u"ORDCAI"_s, {u"CONTA"_s, u"DTLAN"_s, u"DEBIT"_s, u"CREDI"_s, u"HISTO"_s}, book);
}

// The client row signs the consolidated reports: its officials are the
// prefeitura's, and its city closes the cash-balance term.
void seedClient(SeedContext &c)
{
    // Only null columns are filled; any value already set is kept. Values come from the TABEMPRESA
    // row with the same EMPRESA. Without that row, a column stays null, except CON and CID, which
    // fall back to fixed text.
    c.db().execute(
        u"UPDATE CADCLI SET "
        "AUTORIZN = COALESCE(AUTORIZN, (SELECT NOME_ORDENA FROM TABEMPRESA T WHERE T.EMPRESA = CADCLI.EMPRESA)), "
        "AUTORIZC = COALESCE(AUTORIZC, (SELECT CARGO_ORDENA FROM TABEMPRESA T WHERE T.EMPRESA = CADCLI.EMPRESA)), "
        "PREN = COALESCE(PREN, (SELECT NOME_AUTORID FROM TABEMPRESA T WHERE T.EMPRESA = CADCLI.EMPRESA)), "
        "PRE = COALESCE(PRE, (SELECT CARGO_AUTORID FROM TABEMPRESA T WHERE T.EMPRESA = CADCLI.EMPRESA)), "
        "CPFPRE = COALESCE(CPFPRE, (SELECT CPF_AUTORID FROM TABEMPRESA T WHERE T.EMPRESA = CADCLI.EMPRESA)), "
        "CONN = COALESCE(CONN, (SELECT NOME_CONT FROM TABEMPRESA T WHERE T.EMPRESA = CADCLI.EMPRESA)), "
        "CON = COALESCE(CON, 'CONTADOR'), "
        "CPFCON = COALESCE(CPFCON, (SELECT CPF_CONT FROM TABEMPRESA T WHERE T.EMPRESA = CADCLI.EMPRESA)), "
        "TESN = COALESCE(TESN, (SELECT NOME_TESOU FROM TABEMPRESA T WHERE T.EMPRESA = CADCLI.EMPRESA)), "
        "TES = COALESCE(TES, (SELECT CARGO_TESOU FROM TABEMPRESA T WHERE T.EMPRESA = CADCLI.EMPRESA)), "
        "DFIN = COALESCE(DFIN, (SELECT NOME_FINAN FROM TABEMPRESA T WHERE T.EMPRESA = CADCLI.EMPRESA)), "
        "DFI = COALESCE(DFI, (SELECT CARGO_FINAN FROM TABEMPRESA T WHERE T.EMPRESA = CADCLI.EMPRESA)), "
        "CID = COALESCE(CID, 'SANTA CRUZ DO AREAL')"_s);
}

// Zero-padded two-digit month, for example 3 becomes "03", as written into the text MES columns
// below.
QString mm(int month)
{
    return u"%1"_s.arg(month, 2, 10, QLatin1Char('0'));
}

bool empty(SeedContext &c, const QString &table)
{
    // The table name is concatenated into the SQL text, so callers pass plain table names; every
    // call here uses a literal.
    return c.db().scalar(u"SELECT COUNT(*) FROM "_s + table).toInt() == 0;
}

// Pension contributions: four categories by eight values, each month's
// opening balances the previous month's closing ones.
void seedContributions(SeedContext &c, const QString &table, const QList<int> &entities)
{
    // Only an entirely empty table is seeded, so generated rows never mix with existing ones.
    if (!empty(c, table))
        return;
    // Four fixed columns followed by 32 values: ED_VALOR1 to 8, then SA, FU and DE in the same
    // pattern.
    QStringList columns{u"CODIGO"_s, u"ENTIDADE"_s, u"MES"_s, u"ANO"_s};
    const QStringList categories{u"ED"_s, u"SA"_s, u"FU"_s, u"DE"_s};
    for (const QString &cat : categories)
        for (int v = 1; v <= 8; ++v)
            columns << u"%1_VALOR%2"_s.arg(cat).arg(v);
    QList<QVariantList> rows;
    for (int entity : entities) {
        // Two running balances per category carry across months and start again at zero for each
        // entity.
        QMap<QString, double> owedEmployer, owedEmployees;
        for (int month = 1; month <= 12; ++month) {
            // Row prefix: a fixed 0, the entity, the month text and the year text. Each category
            // then appends its eight values in column order.
            QVariantList row{0, entity, mm(month), QString::number(c.year())};
            for (const QString &cat : categories) {
                const double settled = c.amount(8000, 40000);
                const double transferred = settled - c.amount(0, 2000);
                const double withheld = c.amount(5000, 25000);
                const double paid = withheld - c.amount(0, 1500);
                const double before1 = owedEmployer.value(cat), before5 = owedEmployees.value(cat);
                owedEmployer[cat] = before1 + settled - transferred;
                owedEmployees[cat] = before5 + withheld - paid;
                // Values 1 and 5 open with the previous month's closing balances, and values 4 and
                // 8 close them. For example, a January settlement of 10000 with 9500 transferred
                // gives VALOR4 = 500, and February's VALOR1 is then 500.
                row << before1 << settled << transferred << owedEmployer[cat] << before5 << withheld << paid << owedEmployees[cat];
            }
            rows.append(row);
        }
    }
    c.insert(table, columns, rows);
}

void seedHandEntered(SeedContext &c)
{
    const int y = c.year();
    const QString year = QString::number(y);
    // Annex VII gets entity 1 only, and annex VIII gets entities 1 and 2.
    seedContributions(c, u"XRBQJ_ANX_VII"_s, {1});
    seedContributions(c, u"XRBQJ_ANX_VIII"_s, {1, 2});

    if (empty(c, u"XRBQJ_ANX_XXIII"_s)) {
        const QStringList debtors{u"COMERCIAL SANTA CRUZ LTDA"_s, u"JOSÉ APARECIDO SANTOS"_s, u"TRANSPORTES RIO VERDE LTDA"_s,
                                  u"MARIA DAS GRAÇAS OLIVEIRA"_s};
        QList<QVariantList> rows;
        // Five rows, two of them in January. n is the row count before appending, so rows are 0 to
        // 4. For n = 1 the process becomes "5037.<year>.09.0001". Debtors cycle, so row 4 reuses
        // the first name. Odd n gives EXTRAJUDICIAL.
        for (int month : {1, 1, 3, 6, 9}) {
            const int n = int(rows.size());
            rows.append({0, 1, mm(month), year, u"%1.%2.09.0001"_s.arg(5000 + n * 37).arg(y), debtors.at(n % debtors.size()),
                         c.amount(1500, 48000), n % 2 ? u"EXTRAJUDICIAL"_s : u"JUDICIAL"_s});
        }
        c.insert(u"XRBQJ_ANX_XXIII"_s, {u"CODIGO"_s, u"ENTIDADE"_s, u"MES"_s, u"ANO"_s, u"PROCESSO"_s, u"EXCECUTADO"_s, u"VALOR"_s, u"SITUACAO"_s}, rows);
    }
    // Each annex table below has its own emptiness check, so filling one does not block the
    // others.
    if (empty(c, u"XRBQJ_ANX_XXIV"_s))
        c.insert(u"XRBQJ_ANX_XXIV"_s,
                 {u"CODIGO"_s, u"ENTIDADE"_s, u"DATA"_s, u"SEGMENTO"_s, u"VIGENCIA"_s, u"VALOR"_s, u"TIPOBENEFICIO"_s, u"FINALIDADE"_s, u"LEI"_s},
                 {{0, 1, QDate(y, 1, 15), u"INDÚSTRIA DE ALIMENTOS"_s, QDate(y + 4, 12, 31), c.amount(20000, 90000), u"ISENÇÃO DE IPTU"_s,
                   u"ATRAÇÃO DE NOVAS EMPRESAS AO DISTRITO INDUSTRIAL"_s, u"1461"_s},
                  {0, 1, QDate(y, 4, 8), u"COMÉRCIO VAREJISTA"_s, QDate(y + 1, 12, 31), c.amount(5000, 20000), u"REDUÇÃO DE ALÍQUOTA DE ISS"_s,
                   u"RECUPERAÇÃO DO COMÉRCIO DO CENTRO"_s, u"1470"_s}});
    if (empty(c, u"XRBQJ_ANX_XXV"_s))
        c.insert(u"XRBQJ_ANX_XXV"_s, {u"CODIGO"_s, u"ENTIDADE"_s, u"LEI"_s, u"DATA"_s, u"EMPRESA"_s, u"VIGENCIA"_s},
                 {{0, 1, u"1461"_s, QDate(y, 1, 15), u"LATICÍNIOS VALE DO AREAL LTDA"_s, QDate(y + 4, 12, 31)},
                  {0, 1, u"1461"_s, QDate(y, 1, 15), u"MOAGEM SANTA CRUZ LTDA"_s, QDate(y + 4, 12, 31)},
                  {0, 1, u"1470"_s, QDate(y, 4, 8), u"PAPELARIA CENTRAL ME"_s, QDate(y + 1, 12, 31)}});
    if (empty(c, u"XRBQJ_ANX_XXIX"_s))
        c.insert(u"XRBQJ_ANX_XXIX"_s, {u"CODIGO"_s, u"ENTIDADE"_s, u"DATA"_s, u"PROCESSO"_s, u"MOTIVO"_s, u"RESPONSAVEL"_s},
                 {{0, 1, QDate(y, 1, 22), u"TCE-001/%1"_s.arg(y), u"OMISSÃO NO DEVER DE PRESTAR CONTAS DE CONVÊNIO"_s, u"ASSOCIAÇÃO DOS PRODUTORES RURAIS"_s},
                  {0, 2, QDate(y, 5, 13), u"TCE-002/%1"_s.arg(y), u"DANO AO ERÁRIO EM CONTRATO DE LOCAÇÃO"_s, u"ANTÔNIO MARCOS RIBEIRO"_s}});
    if (empty(c, u"XRBQJ_ANX_XXX"_s))
        c.insert(u"XRBQJ_ANX_XXX"_s,
                 {u"CODIGO"_s, u"ENTIDADE"_s, u"MES"_s, u"ANO"_s, u"PROCESSO"_s, u"PERIODO"_s, u"MOTIVO"_s, u"RESPONSAVEL"_s, u"CPF"_s,
                  u"ENDRESP"_s, u"CONCLUSAO"_s, u"VALOR"_s, u"PROCESSO_XRB"_s},
                 {{0, 1, u"01"_s, year, u"TCE-009/%1"_s.arg(y - 1), u"01/%1 A 12/%1"_s.arg(y - 1), u"OMISSÃO NO DEVER DE PRESTAR CONTAS"_s,
                   u"FRANCISCA HELENA DUARTE"_s, c.cpf(), u"RUA DAS PALMEIRAS, 120 - CENTRO"_s,
                   u"CONTAS JULGADAS IRREGULARES COM IMPUTAÇÃO DE DÉBITO"_s, c.amount(3000, 25000), u"%1/%2"_s.arg(c.between(10000, 99999)).arg(y)},
                  {0, 1, u"06"_s, year, u"TCE-001/%1"_s.arg(y), u"01/%1 A 03/%1"_s.arg(y), u"DANO AO ERÁRIO"_s, u"PAULO CÉSAR FONSECA"_s,
                   c.cpf(), u"AVENIDA GOIÁS, 45 - SETOR NORTE"_s, u"DÉBITO RECOLHIDO, PROCESSO ARQUIVADO"_s, c.amount(1000, 9000),
                   u"%1/%2"_s.arg(c.between(10000, 99999)).arg(y)}});

    // These monthly lists are built on every call, and c.amount is drawn for them, even when their
    // tables are already filled and nothing is inserted.
    QList<QVariantList> uses, payroll, rates, expenses;
    for (int month = 1; month <= 12; ++month) {
        uses.append({0, 1, mm(month), year, c.amount(90000, 150000), c.amount(5000, 20000), c.amount(8000, 15000), c.amount(20000, 80000)});
        payroll.append({0, 1, mm(month), year, c.amount(900000, 1300000), c.amount(80000, 120000), c.amount(40000, 90000), c.amount(150000, 250000)});
        // Every rate column holds 14.0 in every month; the municipal law references use the year y
        // − 6.
        rates.append({0, 1, mm(month), year, 14.0, 14.0, 14.0, 14.0, u"LEI MUNICIPAL 1.201/%1, ART. 45"_s.arg(y - 6),
                      u"LEI MUNICIPAL 1.201/%1, ART. 46"_s.arg(y - 6), u"EMENDA CONSTITUCIONAL 103/2019, ART. 11"_s,
                      u"EMENDA CONSTITUCIONAL 103/2019, ART. 11"_s});
        expenses.append({0, 1, mm(month), year, u"TAXA DE ADMINISTRAÇÃO DO RPPS"_s, c.amount(6000, 9000)});
        expenses.append({0, 1, mm(month), year, u"CONSULTORIA ATUARIAL"_s, c.amount(1500, 3500)});
    }
    if (empty(c, u"XRBQJ_ANX_XXXII"_s))
        c.insert(u"XRBQJ_ANX_XXXII"_s, {u"CODIGO"_s, u"ENTIDADE"_s, u"MES"_s, u"ANO"_s, u"VL_PROV"_s, u"VL_OUTR"_s, u"VL_DADM"_s, u"VL_DAPL"_s}, uses);
    if (empty(c, u"XRBQJ_ANX_XXXIII"_s))
        c.insert(u"XRBQJ_ANX_XXXIII"_s, {u"CODIGO"_s, u"ENTIDADE"_s, u"MES"_s, u"ANO"_s, u"VL_PREF"_s, u"VL_CAMA"_s, u"VL_ADMI"_s, u"VL_INAT"_s}, payroll);
    if (empty(c, u"XRBQJ_ANX_XXXIV"_s))
        c.insert(u"XRBQJ_ANX_XXXIV"_s,
                 {u"CODIGO"_s, u"ENTIDADE"_s, u"MES"_s, u"ANO"_s, u"AL_PATRONAL"_s, u"AL_SERVIDOR"_s, u"AL_INATIVOS"_s, u"AL_PENSIONI"_s,
                  u"FU_PATRONAL"_s, u"FU_SERVIDOR"_s, u"FU_INATIVOS"_s, u"FU_PENSIONI"_s},
                 rates);
    if (empty(c, u"XRBQJ_ANX_XLI"_s))
        c.insert(u"XRBQJ_ANX_XLI"_s, {u"CODIGO"_s, u"ENTIDADE"_s, u"MES"_s, u"ANO"_s, u"DESCRICAO"_s, u"VALOR"_s}, expenses);
    if (empty(c, u"XRBQJ_ANX_XLII"_s))
        c.insert(u"XRBQJ_ANX_XLII"_s, {u"MES"_s, u"ANO"_s, u"N_ITEM"_s, u"ENTIDADE"_s, u"DOCUMENTO"_s, u"MOTIVO"_s},
                 {{u"01"_s, year, 1, 1, u"RELAÇÃO DE BENS IMÓVEIS DESAPROPRIADOS"_s,
                   u"Não houve desapropriação de imóveis no mês; a relação será enviada quando houver ocorrência."_s},
                  {u"01"_s, year, 2, 1, u"CÓPIA DA LEI DE REVISÃO GERAL ANUAL"_s,
                   u"A lei ainda está em tramitação na Câmara Municipal."_s},
                  {u"01"_s, year, 1, 2, u"PARECER DO CONTROLE INTERNO"_s,
                   u"O servidor responsável pelo controle interno da Câmara estava em férias regulamentares."_s}});
}

void seedAnnexes(SeedContext &c)
{
    // The balances read only the journal and chart tables, which none of the later steps write.
    seedBalances(c);
    seedCashBook(c);
    seedClient(c);
    seedHandEntered(c);
}

// A namespace-scope object whose constructor hands seedAnnexes over with this label and 950.
// Nothing else in the file refers to it.
const SeederRegistrar annexes(u"saldos mensais, caixa e digitação dos anexos"_s, 950, seedAnnexes);

} // namespace
} // namespace xrbqj::demo
