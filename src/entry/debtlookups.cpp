// The lookups of the debt forms: revenues, creditors, contracts, public debts
// and non-tax inscriptions. Each checks a code typed in its field and opens
// its search window; every value reaches the SQL bound.
#include "entry/frmdividas.h"

#include "core/database.h"
#include "widgets/aguarde.h"
#include "widgets/lookup.h"

#include <QSqlQuery>

#include <memory>

namespace xrbqj::ui {

namespace {

// A code kept as an integer: text that is not a number names no row.
std::optional<int> integerCode(const QString &code)
{
    bool ok = false;
    const int n = code.trimmed().toInt(&ok);
    return ok ? std::optional<int>(n) : std::nullopt;
}

bool integerCodeExists(EditSession &session, const QString &sql, const QString &code)
{
    const std::optional<int> n = integerCode(code);
    return n && session.database().query(sql, {*n}).next();
}

// Opens a lookup that reads its rows when it is made, with the wait window
// shown while they load.
template <class Window, class... Args>
std::optional<QString> chooseWaiting(QWidget *parent, Args &&...args)
{
    std::unique_ptr<Window> window;
    {
        AguardeGuard wait(parent);
        window = std::make_unique<Window>(std::forward<Args>(args)..., parent);
    }
    return window->choose();
}

} // namespace

CodeLookup receitaLookup()
{
    CodeLookup l;
    l.exists = [](EditSession &session, const QString &code) {
        return session.database()
            .query(QStringLiteral("SELECT A.CODRE FROM RECTAB A  WHERE A.CODRENUMERO IN (SELECT SUBSTRING(B.BALCO FROM 2 FOR 10) "
                                  "FROM CONPLA_XRB B WHERE B.BALCO LIKE '4%' AND B.TIPO = 'A') and a.codre = ?"),
                   {code.trimmed()})
            .next();
    };
    l.choose = [](EditSession &session, QWidget *parent) { return chooseWaiting<FrmLocReceita>(parent, session.database()); };
    return l;
}

CodeLookup credorLookup()
{
    CodeLookup l;
    l.exists = [](EditSession &session, const QString &code) {
        return integerCodeExists(session, QStringLiteral("select CODIF FROM DESFOR where CODIF = ?"), code);
    };
    l.choose = [](EditSession &session, QWidget *parent) {
        return FrmLocDesfor(session.database(), FrmLocDesfor::Order::Codigo, parent).choose();
    };
    return l;
}

CodeLookup contratoLookup()
{
    CodeLookup l;
    l.exists = [](EditSession &session, const QString &code) {
        return session.database().query(QStringLiteral("select CODIGO FROM CONTRATOS where CODIGO = ?"), {code.trimmed()}).next();
    };
    l.choose = [](EditSession &session, QWidget *parent) { return FrmLocContrato(session.database(), parent).choose(); };
    return l;
}

CodeLookup dividaLookup()
{
    CodeLookup l;
    l.exists = [](EditSession &session, const QString &code) {
        return integerCodeExists(session, QStringLiteral("select * from XRBQJ_DIVIDAPUBLICA where CODIGO = ?"), code);
    };
    l.choose = [](EditSession &session, QWidget *parent) { return FrmLocDivida(session.database(), parent).choose(); };
    return l;
}

CodeLookup inscricaoNaoTributariaLookup()
{
    CodeLookup l;
    l.exists = [](EditSession &session, const QString &code) {
        return integerCodeExists(session, QStringLiteral("SELECT * FROM xrbqj_inscdivntrib where codigo = ?"), code);
    };
    l.choose = [](EditSession &session, QWidget *parent) { return chooseWaiting<FrmLocDivAtNTrib>(parent, session.database()); };
    return l;
}

} // namespace xrbqj::ui
