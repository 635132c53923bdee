/*
 * Reads and writes report layout rows of RB_RELATORIOS through the shared Database session,
 * turning each result row into a StoredLayout. MODIFICADO is converted between QDateTime and a
 * numeric day count. list and defaultLayout share one SELECT that is fixed to PASTA 0 and filters
 * on the upper-cased form and component. apply runs all deletes, then updates, then inserts in one
 * transaction, and opens its own transaction only when the caller has none open.
 */
#include "reports/layoutstore.h"

#include "core/database.h"
#include "core/errors.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <cmath>

namespace xrbqj {

namespace {

// Day zero of the numeric date-time: 0.0 is midnight on this date, and 1.5 is 31/12/1899 12:00.
const QDate kDelphiEpoch(1899, 12, 30);

const QString kSelect = QStringLiteral(
    "SELECT PASTA, CODIGO, NOME, TIPO, MODIFICADO, LAYOUT, FORMULARIO, PADRAO, COMPONENTE, CHAVE_VELMARIS "
    "FROM RB_RELATORIOS WHERE PASTA = 0 AND FORMULARIO = ? AND COMPONENTE = ?");

StoredLayout fromRow(const QSqlQuery &q)
{
    StoredLayout l;
    l.pasta = q.value(0).toInt();
    l.codigo = q.value(1).toInt();
    l.nome = q.value(2).toString().trimmed();
    l.tipo = q.value(3).toInt();
    const QVariant mod = q.value(4);
    l.modificado = mod.metaType().id() == QMetaType::QDateTime ? mod.toDateTime() : fromDelphiDateTime(mod.toDouble());
    l.layout = q.value(5).toByteArray();
    l.formulario = q.value(6).toString().trimmed();
    l.padrao = q.value(7).toString().trimmed();
    l.componente = q.value(8).toString().trimmed();
    // A NULL key becomes an invalid QVariant, so isVendor() is false for that row.
    l.chaveVelmaris = q.value(9).isNull() ? QVariant() : q.value(9);
    return l;
}

QVariant vendorKey(const StoredLayout &l)
{
    // Rows without a vendor key bind a typed null Int, so CHAVE_VELMARIS is written as NULL and
    // not as zero.
    return l.isVendor() ? QVariant(l.chaveVelmaris.toInt()) : QVariant(QMetaType(QMetaType::Int));
}

} // namespace

double toDelphiDateTime(const QDateTime &value)
{
    // Days are counted on the local calendar date, so the value is shifted to local time first.
    // For example, local 31/12/1899 06:00 gives 1 + 21600000 / 86400000 = 1.25.
    const QDateTime local = value.toLocalTime();
    return double(kDelphiEpoch.daysTo(local.date())) + local.time().msecsSinceStartOfDay() / 86400000.0;
}

QDateTime fromDelphiDateTime(double value)
{
    // floor keeps negative values correct: -0.25 gives day -1 with fraction 0.75, which is
    // 29/12/1899 18:00. The fraction is rounded to whole milliseconds.
    const double days = std::floor(value);
    const qint64 msecs = qint64(std::llround((value - days) * 86400000.0));
    return QDateTime(kDelphiEpoch.addDays(qint64(days)), QTime(0, 0)).addMSecs(msecs);
}

QList<StoredLayout> SqlLayoutStore::list(const QString &form, const QString &component)
{
    // Form and component are stored in upper case, so the arguments are upper-cased to match.
    QSqlQuery q = m_db.query(kSelect + QStringLiteral(" ORDER BY NOME"), {form.toUpper(), component.toUpper()});
    QList<StoredLayout> out;
    while (q.next())
        out << fromRow(q);
    return out;
}

std::optional<StoredLayout> SqlLayoutStore::defaultLayout(const QString &form, const QString &component)
{
    // Only the first marked row is returned. If several rows are marked, the query sets no order,
    // so the database decides which one comes first.
    QSqlQuery q = m_db.query(kSelect + QStringLiteral(" AND PADRAO = 'S'"), {form.toUpper(), component.toUpper()});
    if (!q.next())
        return std::nullopt;
    return fromRow(q);
}

QList<int> SqlLayoutStore::apply(const LayoutChanges &changes)
{
    QList<int> keys;
    if (changes.isEmpty())
        return keys;
    // When the caller already has a transaction open, these statements join it, and commit and
    // rollback are left to that caller.
    const bool own = !m_db.inTransaction();
    if (own)
        m_db.beginTransaction();
    try {
        // Updates below never touch MODIFICADO; only inserts set it.
        for (const StoredLayout &l : changes.deletes)
            m_db.execute(QStringLiteral("DELETE FROM RB_RELATORIOS WHERE PASTA = ? AND CODIGO = ?"), {l.pasta, l.codigo});
        for (const StoredLayout &l : changes.updates)
            m_db.execute(QStringLiteral("UPDATE RB_RELATORIOS SET NOME = ?, TIPO = ?, LAYOUT = ?, FORMULARIO = ?, "
                                        "PADRAO = ?, COMPONENTE = ?, CHAVE_VELMARIS = ? WHERE PASTA = ? AND CODIGO = ?"),
                         {l.nome, l.tipo, l.layout, l.formulario, l.padrao, l.componente, vendorKey(l), l.pasta, l.codigo});
        for (const StoredLayout &l : changes.inserts) {
            const QDateTime when = l.modificado.isValid() ? l.modificado : QDateTime::currentDateTime();
            // CODIGO is sent as 0, and the value the database assigns is read back through
            // RETURNING.
            QSqlQuery q = m_db.query(
                QStringLiteral("INSERT INTO RB_RELATORIOS (PASTA, CODIGO, NOME, TIPO, MODIFICADO, LAYOUT, FORMULARIO, "
                               "PADRAO, COMPONENTE, CHAVE_VELMARIS) VALUES (?, 0, ?, ?, ?, ?, ?, ?, ?, ?) RETURNING CODIGO"),
                {l.pasta, l.nome, l.tipo, toDelphiDateTime(when), l.layout, l.formulario, l.padrao, l.componente,
                 vendorKey(l)});
            // There is one key per insert, in insert order, and 0 when the statement returned no
            // row.
            keys << (q.next() ? q.value(0).toInt() : 0);
        }
        if (own)
            m_db.commit();
    } catch (...) {
        if (own)
            m_db.rollback();
        // The same exception propagates after the rollback, so callers see the original DbError.
        throw;
    }
    return keys;
}

} // namespace xrbqj
