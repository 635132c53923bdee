#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>

namespace xrbqj {

class Database;

// The one row the annex reports print in their header (data source "Cabecalho").
// BAIRRO_ENTIDADE, CODIGO_ENTIDADE and CIDADE are fields of the source but are
// never filled: they print empty.
struct Cabecalho
{
    QString cnpjEntidade;
    QString nomeEntidade;
    QString enderecoEntidade;

    static QStringList fieldNames();
    QVariantList values() const; // in fieldNames() order
    QVariantMap toMap() const;
};

// The one row of the signature band (data source "Assinatura").
struct Assinatura
{
    QString nomeOrdenador, cargoOrdenador;
    QString nomeContador, cargoContador;
    QString nomeTesoureiro, cargoTesoureiro;
    QString nomeAutoridade, cargoAutoridade;
    QString nomeFinancas, cargoFinancas;

    static QStringList fieldNames();
    QVariantList values() const; // in fieldNames() order
    QVariantMap toMap() const;
};

// Header of entity `entidade` (TABEMPRESA.EMPRESA). An entity whose MNOME is not
// "T" prints the accounting client's name, address and tax id instead, with the
// court code of the client's own entity. Throws DbError.
Cabecalho Retorna_Entidade(const Database &db, int entidade);

// Signatures for a reference date, a budget unit (may be blank) and an entity
// (0 or less: none). The authorising officer comes from the first source that
// names one: the officer in office on that date (ORDENPER), the budget unit's
// (TABAUTORIZADOR), the entity's (TABEMPRESA), the client's (CADCLI). The other
// four officials come from Retorna_Cargo. Throws DbError.
Assinatura Retorna_Assinatura(const Database &db, const QDate &data, const QString &codLo, int entidade);
// The same with the date as typed, "dd/mm/yyyy"; blank means no date. Throws
// ConversionError for a date that cannot be read.
Assinatura Retorna_Assinatura(const Database &db, const QString &data, const QString &codLo, int entidade);

// One field ("NOME", "CARGO" or "CPF") of one official ("TESOUREIRO",
// "AUTORIDADE", "CONTADOR" or "FINANCAS"): from the entity row when it names
// that official, otherwise from the client row. Throws Error for an unknown
// official or field, DbError for database failures.
QString Retorna_Cargo(const Database &db, const QString &cargo, const QString &campo, int entidade);

} // namespace xrbqj
