#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariant>
#include <optional>

namespace xrbqj {

class Database;

// One row of RB_RELATORIOS: a stored variant of a report's layout.
struct StoredLayout
{
    int pasta = 0;
    int codigo = 0;        // 0 until the database assigns it
    QString nome;
    int tipo = 1;
    QDateTime modificado;
    QByteArray layout;     // the template text
    QString formulario;    // owning window, upper case (FRMANEXOII)
    QString padrao = QStringLiteral("N");
    QString componente;    // report component, upper case (RELANEXOII)
    QVariant chaveVelmaris; // not null: supplied by the vendor, read-only

    bool isVendor() const { return chaveVelmaris.isValid() && !chaveVelmaris.isNull(); }
    bool isDefault() const { return padrao == u"S"; }
};

// Changes applied together: all of them or none.
struct LayoutChanges
{
    QList<StoredLayout> inserts;
    QList<StoredLayout> updates;  // by PASTA and CODIGO
    QList<StoredLayout> deletes;  // by PASTA and CODIGO
    bool isEmpty() const { return inserts.isEmpty() && updates.isEmpty() && deletes.isEmpty(); }
};

class LayoutStore
{
public:
    virtual ~LayoutStore() = default;
    // The layouts of one window and report, by name.
    virtual QList<StoredLayout> list(const QString &form, const QString &component) = 0;
    virtual std::optional<StoredLayout> defaultLayout(const QString &form, const QString &component) = 0;
    // One transaction; on any failure everything is rolled back and DbError
    // raised. Returns the keys the database gave the inserted rows.
    virtual QList<int> apply(const LayoutChanges &changes) = 0;
};

// RB_RELATORIOS on the program's database session.
class SqlLayoutStore final : public LayoutStore
{
public:
    explicit SqlLayoutStore(Database &db) : m_db(db) {}
    QList<StoredLayout> list(const QString &form, const QString &component) override;
    std::optional<StoredLayout> defaultLayout(const QString &form, const QString &component) override;
    QList<int> apply(const LayoutChanges &changes) override;

private:
    Database &m_db;
};

// MODIFICADO holds the accounting system's floating-point date-time (days
// since 30/12/1899, the fraction is the time of day).
double toDelphiDateTime(const QDateTime &value);
QDateTime fromDelphiDateTime(double value);

} // namespace xrbqj
