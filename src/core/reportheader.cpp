/*
 * Fills the header row and the signature row of the annex reports. The data comes from the entity
 * table TABEMPRESA, the client table CADCLI and the officer tables ORDENPER and TABAUTORIZADOR.
 * Each row type lists its field names and its values in matching order and zips them into a map.
 * Retorna_Assinatura() tries its officer sources in turn and fills the other four officials
 * through Retorna_Cargo(), which picks a TABEMPRESA or a CADCLI projection from kOfficials. Every
 * lookup queries the database afresh.
 */
#include "core/reportheader.h"

#include "core/database.h"
#include "core/errors.h"

#include <QSqlQuery>

namespace xrbqj {

namespace {

// SQL NULL comes back as empty text, so callers can concatenate it and test it with blank()
// without null checks.
QString text(const QSqlQuery &q, int column)
{
    const QVariant v = q.value(column);
    return v.isNull() ? QString() : v.toString();
}

bool blank(const QString &s)
{
    return s.trimmed().isEmpty();
}

// names and values must be equally long; each toMap() passes the pair declared for its own type,
// six and ten entries.
QVariantMap zip(const QStringList &names, const QVariantList &values)
{
    QVariantMap m;
    for (int i = 0; i < names.size(); ++i)
        m.insert(names.at(i), values.at(i));
    return m;
}

// One signing official: the entity column whose text decides the source, and one SELECT tail for
// each source. Both tails yield NOME, CARGO and CPF in that order.
struct Official
{
    const char *cargo;
    const char *entityName;       // the entity's column that names the official
    const char *fromEntity;       // projection when the entity names one
    const char *fromClient;       // projection otherwise
};

// The accountant's title from the entity is "CONTADOR - " + registration + "/" +
// state; a missing registration makes the whole title NULL, as SQL concatenation does.
const Official kOfficials[] = {
    {"TESOUREIRO", "NOME_TESOU",
     "TABEMPRESA.NOME_TESOU AS NOME, TABEMPRESA.CARGO_TESOU AS CARGO, TABEMPRESA.CPF_TESOU AS CPF FROM TABEMPRESA WHERE TABEMPRESA.EMPRESA = ?",
     "CADCLI.TESN AS NOME, CADCLI.TES AS CARGO, NULL AS CPF FROM CADCLI"},
    {"AUTORIDADE", "NOME_AUTORID",
     "TABEMPRESA.NOME_AUTORID AS NOME, TABEMPRESA.CARGO_AUTORID AS CARGO, TABEMPRESA.CPF_AUTORID AS CPF FROM TABEMPRESA WHERE TABEMPRESA.EMPRESA = ?",
     "CADCLI.PREN AS NOME, CADCLI.PRE AS CARGO, CADCLI.CPFPRE AS CPF FROM CADCLI"},
    {"CONTADOR", "NOME_CONT",
     "TABEMPRESA.NOME_CONT AS NOME, 'CONTADOR - '||TABEMPRESA.CRC_CONT||'/'||TABEMPRESA.UF_CRC_CONT AS CARGO, TABEMPRESA.CPF_CONT AS CPF FROM TABEMPRESA WHERE TABEMPRESA.EMPRESA = ?",
     "CADCLI.CONN AS NOME, CADCLI.CON AS CARGO, CADCLI.CPFCON AS CPF FROM CADCLI"},
    {"FINANCAS", "NOME_FINAN",
     "TABEMPRESA.NOME_FINAN AS NOME, TABEMPRESA.CARGO_FINAN AS CARGO, TABEMPRESA.CPF_FINAN AS CPF FROM TABEMPRESA WHERE TABEMPRESA.EMPRESA = ?",
     "CADCLI.DFIN AS NOME, CADCLI.DFI AS CARGO, NULL AS CPF FROM CADCLI"},
};

} // namespace

// The order must match values(), since zip() pairs names and values by position.
QStringList Cabecalho::fieldNames()
{
    return {QStringLiteral("CNPJ_ENTIDADE"), QStringLiteral("NOME_ENTIDADE"), QStringLiteral("ENDERECO_ENTIDADE"),
            QStringLiteral("BAIRRO_ENTIDADE"), QStringLiteral("CODIGO_ENTIDADE"), QStringLiteral("CIDADE")};
}

QVariantList Cabecalho::values() const
{
    return {cnpjEntidade, nomeEntidade, enderecoEntidade, QString(), QString(), QString()};
}

QVariantMap Cabecalho::toMap() const
{
    return zip(fieldNames(), values());
}

QStringList Assinatura::fieldNames()
{
    return {QStringLiteral("NOME_ORDENADOR"), QStringLiteral("CARGO_ORDENADOR"),
            QStringLiteral("NOME_CONTADOR"), QStringLiteral("CARGO_CONTADOR"),
            QStringLiteral("NOME_TESOUREIRO"), QStringLiteral("CARGO_TESOUREIRO"),
            QStringLiteral("NOME_AUTORIDADE"), QStringLiteral("CARGO_AUTORIDADE"),
            QStringLiteral("NOME_FINANCAS"), QStringLiteral("CARGO_FINANCAS")};
}

QVariantList Assinatura::values() const
{
    return {nomeOrdenador, cargoOrdenador, nomeContador, cargoContador, nomeTesoureiro, cargoTesoureiro,
            nomeAutoridade, cargoAutoridade, nomeFinancas, cargoFinancas};
}

QVariantMap Assinatura::toMap() const
{
    return zip(fieldNames(), values());
}

Cabecalho Retorna_Entidade(const Database &db, int entidade)
{
    const QString entitySql = QStringLiteral("SELECT MNOME, NOME, COD_XRB, ENDERECO, CGC FROM TABEMPRESA WHERE EMPRESA = ?");
    Cabecalho c;
    QSqlQuery entity = db.query(entitySql, {entidade});
    const bool found = entity.next();
    // Only an entity row whose MNOME is exactly "T" is used; a missing row or any other MNOME
    // falls back to the client.
    if (found && text(entity, 0) == QLatin1String("T")) {
        // For example, NOME "ABC" and COD_XRB "12" give "ABC  (Cód. XRB - 12)", with two spaces
        // before the parenthesis.
        c.nomeEntidade = text(entity, 1) + QStringLiteral("  (Cód. XRB - ") + text(entity, 2) + QLatin1Char(')');
        c.enderecoEntidade = text(entity, 3);
        c.cnpjEntidade = text(entity, 4);
        return c;
    }
    // The client's own data, with the court code of the client's own entity.
    QString clientName, clientAddress, clientTaxId;
    // This is kept as a QVariant so that a NULL EMPRESA skips the code lookup instead of querying
    // for a null key.
    QVariant clientEntity;
    {
        QSqlQuery client = db.query(QStringLiteral("SELECT CLNT1, ENDERE, CGC, EMPRESA FROM CADCLI"));
        // Only the first CADCLI row is read; with no row, the name, address and tax id stay empty.
        if (client.next()) {
            clientName = text(client, 0);
            clientAddress = text(client, 1);
            clientTaxId = text(client, 2);
            clientEntity = client.value(3);
        }
    }
    QString code;
    if (!clientEntity.isNull()) {
        QSqlQuery own = db.query(entitySql, {clientEntity});
        if (own.next())
            code = text(own, 2);
    }
    // With no client row and no code, this still yields "  (Cód. XRB - )".
    c.nomeEntidade = clientName + QStringLiteral("  (Cód. XRB - ") + code + QLatin1Char(')');
    c.enderecoEntidade = clientAddress;
    c.cnpjEntidade = clientTaxId;
    return c;
}

QString Retorna_Cargo(const Database &db, const QString &cargo, const QString &campo, int entidade)
{
    const Official *official = nullptr;
    // The comparison ignores case, so "contador" matches; the names are distinct, so at most one
    // entry matches.
    for (const Official &o : kOfficials)
        if (cargo.compare(QLatin1String(o.cargo), Qt::CaseInsensitive) == 0)
            official = &o;
    if (!official)
        throw Error(QStringLiteral("Cargo desconhecido: %1").arg(cargo));
    // The field name is upper-cased and mapped to its column position in both projections, so
    // "cpf" gives 2.
    const int field = QStringList{QStringLiteral("NOME"), QStringLiteral("CARGO"), QStringLiteral("CPF")}
                          .indexOf(campo.toUpper());
    if (field < 0)
        throw Error(QStringLiteral("Campo desconhecido: %1").arg(campo));

    QString entityName;
    {
        // The column name comes from kOfficials, not from the caller, and is spliced into the text
        // because column names cannot be bound; only the entity number is bound.
        QSqlQuery q = db.query(QStringLiteral("SELECT %1 FROM TABEMPRESA WHERE EMPRESA = ?")
                                   .arg(QLatin1String(official->entityName)),
                               {entidade});
        if (q.next())
            entityName = text(q, 0);
    }
    // A missing entity row, a NULL name and an all-blank name all count as not naming the
    // official, which selects the client row.
    const bool fromEntity = !blank(entityName);
    QSqlQuery q = fromEntity
        ? db.query(QStringLiteral("SELECT ") + QLatin1String(official->fromEntity), {entidade})
        : db.query(QStringLiteral("SELECT ") + QLatin1String(official->fromClient));
    // The client projections of TESOUREIRO and FINANCAS give NULL as CPF, so asking for their CPF
    // there yields empty text.
    return q.next() ? text(q, field) : QString();
}

Assinatura Retorna_Assinatura(const Database &db, const QDate &data, const QString &codLo, int entidade)
{
    Assinatura a;
    // Only the first row counts; with ORDER BY PERINICI DESC, that is the period that started
    // latest. When there is no row, the previous values stay.
    const auto take = [&a](QSqlQuery &q) {
        if (q.next()) {
            a.nomeOrdenador = text(q, 0);
            a.cargoOrdenador = text(q, 1);
        }
    };
    // An entity of 0 or less, or an invalid or blank date, skips the period lookup.
    if (entidade > 0 && data.isValid()) {
        // The date goes as a date value: no text format to agree on.
        QSqlQuery q = db.query(QStringLiteral("SELECT AUTORIZADOR_NOME, AUTORIZADOR_CARGO FROM ORDENPER "
                                              "WHERE PERINICI <= ? AND PERFINAL >= ? AND EMPRESA = ? "
                                              "ORDER BY PERINICI DESC"),
                               {data, data, entidade});
        take(q);
    }
    // Each later source runs only while the name is still blank. A row found there also replaces
    // the cargo, so a cargo from an earlier row with a blank name survives only when no later
    // source has a row.
    if (blank(a.nomeOrdenador) && !blank(codLo)) {
        QSqlQuery q = db.query(QStringLiteral("SELECT NOME, CARGO FROM TABAUTORIZADOR WHERE CODLO = ?"), {codLo});
        take(q);
    }
    if (blank(a.nomeOrdenador) && entidade > 0) {
        QSqlQuery q = db.query(QStringLiteral("SELECT NOME_ORDENA, CARGO_ORDENA FROM TABEMPRESA WHERE EMPRESA = ?"), {entidade});
        take(q);
    }
    // CADCLI is the last resort, queried whenever every earlier source left the name blank.
    if (blank(a.nomeOrdenador)) {
        QSqlQuery q = db.query(QStringLiteral("SELECT AUTORIZN, AUTORIZC FROM CADCLI"));
        take(q);
    }
    const QString nome = QStringLiteral("NOME"), cargo = QStringLiteral("CARGO");
    // These are eight Retorna_Cargo() calls of two queries each; with these fixed official and
    // field names, the unknown-name errors cannot arise.
    a.nomeContador = Retorna_Cargo(db, QStringLiteral("CONTADOR"), nome, entidade);
    a.cargoContador = Retorna_Cargo(db, QStringLiteral("CONTADOR"), cargo, entidade);
    a.nomeTesoureiro = Retorna_Cargo(db, QStringLiteral("TESOUREIRO"), nome, entidade);
    a.cargoTesoureiro = Retorna_Cargo(db, QStringLiteral("TESOUREIRO"), cargo, entidade);
    a.nomeAutoridade = Retorna_Cargo(db, QStringLiteral("AUTORIDADE"), nome, entidade);
    a.cargoAutoridade = Retorna_Cargo(db, QStringLiteral("AUTORIDADE"), cargo, entidade);
    a.nomeFinancas = Retorna_Cargo(db, QStringLiteral("FINANCAS"), nome, entidade);
    a.cargoFinancas = Retorna_Cargo(db, QStringLiteral("FINANCAS"), cargo, entidade);
    return a;
}

Assinatura Retorna_Assinatura(const Database &db, const QString &data, const QString &codLo, int entidade)
{
    QDate date;
    if (!blank(data)) {
        // The two-digit form is tried first and the short form second: "05/03/2024" matches the
        // first and "5/3/2024" only the second. Text that matches neither throws.
        date = QDate::fromString(data.trimmed(), QStringLiteral("dd/MM/yyyy"));
        if (!date.isValid())
            date = QDate::fromString(data.trimmed(), QStringLiteral("d/M/yyyy"));
        if (!date.isValid())
            throw ConversionError(QStringLiteral("Data inválida: %1").arg(data));
    }
    // Blank text leaves date invalid, so the period lookup is skipped.
    return Retorna_Assinatura(db, date, codLo, entidade);
}

} // namespace xrbqj
