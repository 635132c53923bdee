/*
 * Keeps the rows of one SQL query in memory, lets callers edit, append and delete them, and writes
 * pending changes back to one target table with generated INSERT, UPDATE and DELETE statements.
 * load runs the query, and resolveConfiguration reads the target's column metadata from the
 * Firebird system tables; fromDatabase then turns each value into its column's storage type. Edits
 * pass through convert and the edit, post and cancel states. Each change gets a sequence number,
 * so save replays them in order inside one transaction, and mergeChanges then folds them into the
 * originals. Registered observers hear of each reset, row change and move.
 */
#include "core/cachedtable.h"

#include "core/database.h"
#include "core/dberror.h"

#include <QDateTime>
#include <QLocale>
#include <QRegularExpression>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>

#include <algorithm>
#include <limits>

namespace xrbqj {

namespace {

// Wraps a name in double quotes and doubles any quote inside it, so a"b becomes "a""b" and the
// name keeps its case in generated SQL.
QString quoteIdent(const QString &name)
{
    QString q = name;
    q.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + q + QLatin1Char('"');
}

// A table name as Firebird stores it: unquoted names are upper case.
QString storedName(const QString &name)
{
    // Example: "Itens" in quotes gives Itens with its case kept, while itens gives ITENS; doubled
    // quotes inside a quoted name collapse back to one.
    const QString t = name.trimmed();
    if (t.size() >= 2 && t.startsWith(QLatin1Char('"')) && t.endsWith(QLatin1Char('"')))
        return t.mid(1, t.size() - 2).replace(QLatin1String("\"\""), QLatin1String("\""));
    return t.toUpper();
}

// Takes the first FROM in the text that is followed by an identifier, quoted or not, so "select *
// from clientes c where ..." yields CLIENTES; returns a null string when no FROM matches.
QString tableOfQuery(const QString &sql)
{
    static const QRegularExpression from(
        QStringLiteral("\\bFROM\\s+(\"(?:[^\"]|\"\")+\"|[A-Za-z_][A-Za-z0-9_$]*)"),
        QRegularExpression::CaseInsensitiveOption);
    const auto m = from.match(sql);
    return m.hasMatch() ? storedName(m.captured(1)) : QString();
}

// Rolls back only when a transaction is open and swallows Error, so the caller sees the failure
// that led here.
void rollbackQuietly(Database &db)
{
    try {
        if (db.inTransaction())
            db.rollback();
    } catch (const Error &) {
    }
}

bool containsName(const QStringList &list, const QString &name)
{
    return list.contains(name, Qt::CaseInsensitive);
}

// Two nulls are equal and a null never equals a non-null, whatever their types; otherwise QVariant
// equality decides.
bool sameValue(const QVariant &a, const QVariant &b)
{
    if (a.isNull() || b.isNull())
        return a.isNull() && b.isNull();
    return a == b;
}

QString conversionMessage(const QString &column, const QVariant &v)
{
    return QStringLiteral("Valor inválido para o campo %1: \"%2\"").arg(column, v.toString());
}

// Exact decimal text with `scale` decimals, rounded half away from zero.
// Accepts "1234.5", "-0,25", "1.234,56". Returns a null string when the text is
// not a number or does not fit in 18 digits.
QString normalizeDecimal(QString text, int scale)
{
    text = text.trimmed();
    if (text.isEmpty())
        return {};
    // Exponent form goes through double, so its digits are only as exact as a double allows; it is
    // then rewritten as fixed-point text with scale decimals.
    if (text.contains(QLatin1Char('e'), Qt::CaseInsensitive)) {
        // The driver writes large numerics in exponent form.
        bool ok = false;
        const double d = text.toDouble(&ok);
        if (!ok)
            return {};
        text = QString::number(d, 'f', scale);
    }
    bool negative = false;
    if (text.startsWith(QLatin1Char('-')) || text.startsWith(QLatin1Char('+'))) {
        negative = text.at(0) == QLatin1Char('-');
        text.remove(0, 1);
    }
    // A comma marks Brazilian format: dots are thousands separators and are dropped, and the comma
    // becomes the decimal point. Without a comma, a dot is the decimal point.
    if (text.contains(QLatin1Char(','))) {
        text.remove(QLatin1Char('.'));
        text.replace(QLatin1Char(','), QLatin1Char('.'));
    }
    const int dot = text.indexOf(QLatin1Char('.'));
    QString intPart = dot < 0 ? text : text.left(dot);
    QString fracPart = dot < 0 ? QString() : text.mid(dot + 1);
    // Rejects a bare sign or dot, and text with two decimal points, such as "1.2.3".
    if ((intPart.isEmpty() && fracPart.isEmpty()) || fracPart.contains(QLatin1Char('.')))
        return {};
    for (const QChar c : intPart + fracPart)
        if (!c.isDigit() || c.unicode() > '9')
            return {};
    bool roundUp = false;
    // Rounds on the first dropped digit only. Example with scale 2: "1.234,567" splits into int
    // 1234 and frac 567; the 7 rounds up, frac becomes 56, digits 123456, mantissa 123457, result
    // "1234.57".
    if (fracPart.size() > scale) {
        roundUp = fracPart.at(scale) >= QLatin1Char('5');
        fracPart.truncate(scale);
    }
    fracPart = fracPart.leftJustified(scale, QLatin1Char('0'));
    QString digits = intPart + fracPart;
    // Leading zeros are stripped so they do not count toward the 18 digit limit; "000" becomes
    // "0".
    while (digits.size() > 1 && digits.startsWith(QLatin1Char('0')))
        digits.remove(0, 1);
    if (digits.size() > 18)
        return {};
    qint64 mantissa = digits.isEmpty() ? 0 : digits.toLongLong();
    if (roundUp)
        ++mantissa;
    // Pads to at least one integer digit: mantissa 5 with scale 2 becomes "005" and then "0.05".
    QString abs = QString::number(mantissa).rightJustified(scale + 1, QLatin1Char('0'));
    if (abs.size() > 18)
        return {};
    if (scale > 0)
        abs.insert(abs.size() - scale, QLatin1Char('.'));
    // A value that rounds to zero drops its sign: "-0,004" with scale 2 gives "0.00", not "-0.00".
    return (negative && mantissa != 0 ? QStringLiteral("-") : QString()) + abs;
}

// Maps the driver's field type to the cache's column kind; among floating types, a precision above
// zero is what selects Decimal over Double.
CachedTable::ColumnType typeOf(const QSqlField &f)
{
    switch (f.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return CachedTable::ColumnType::Integer;
    case QMetaType::Double:
    case QMetaType::Float:
        // NUMERIC/DECIMAL with a scale; under high precision the driver hands
        // their values over as text.
        return f.precision() > 0 ? CachedTable::ColumnType::Decimal : CachedTable::ColumnType::Double;
    case QMetaType::QString:
        return CachedTable::ColumnType::Text;
    case QMetaType::QDate:
        return CachedTable::ColumnType::Date;
    case QMetaType::QTime:
        return CachedTable::ColumnType::Time;
    case QMetaType::QDateTime:
        return CachedTable::ColumnType::Timestamp;
    case QMetaType::QByteArray:
        return CachedTable::ColumnType::Blob;
    case QMetaType::Bool:
        return CachedTable::ColumnType::Boolean;
    default:
        return CachedTable::ColumnType::Other;
    }
}

// Chooses the QVariant type held in the cache: 64-bit integers keep qlonglong, other integers use
// int, decimals are kept as exact text, and Other keeps the driver's own type.
QMetaType storageOf(CachedTable::ColumnType t, const QSqlField &f)
{
    switch (t) {
    case CachedTable::ColumnType::Integer:
        return f.metaType().id() == QMetaType::LongLong || f.metaType().id() == QMetaType::ULongLong
            ? QMetaType::fromType<qlonglong>() : QMetaType::fromType<int>();
    case CachedTable::ColumnType::Decimal:
    case CachedTable::ColumnType::Text:
        return QMetaType::fromType<QString>();
    case CachedTable::ColumnType::Double:
        return QMetaType::fromType<double>();
    case CachedTable::ColumnType::Date:
        return QMetaType::fromType<QDate>();
    case CachedTable::ColumnType::Time:
        return QMetaType::fromType<QTime>();
    case CachedTable::ColumnType::Timestamp:
        return QMetaType::fromType<QDateTime>();
    case CachedTable::ColumnType::Blob:
        return QMetaType::fromType<QByteArray>();
    case CachedTable::ColumnType::Boolean:
        return QMetaType::fromType<bool>();
    case CachedTable::ColumnType::Other:
        break;
    }
    return f.metaType();
}

} // namespace

// Keeps the column name so callers can point the user at the missing field.
RequiredValueError::RequiredValueError(const QString &column)
    : Error(QStringLiteral("O campo %1 é de preenchimento obrigatório.").arg(column)), m_column(column)
{
}

CachedTable::CachedTable(Database &db)
    : m_db(db)
{
}

CachedTable::~CachedTable() = default;

// A blank name clears the configured target, so the next load falls back to the table after FROM
// in the query.
void CachedTable::setTargetTable(const QString &table)
{
    m_targetConfigured = table.trimmed().isEmpty() ? QString() : storedName(table);
}

// Prefers the target resolved by the last load, then the configured one, then the one parsed from
// the query text.
QString CachedTable::targetTable() const
{
    if (!m_target.isEmpty())
        return m_target;
    return m_targetConfigured.isEmpty() ? tableOfQuery(m_sql) : m_targetConfigured;
}

void CachedTable::setKeyColumns(const QStringList &columns)
{
    m_keyConfigured = columns;
}

void CachedTable::setUpdatableColumns(const QStringList &columns)
{
    m_updatableConfigured = columns;
}

// Once called, even with an empty list, the list replaces the database's NOT NULL flags as the
// rule for required columns.
void CachedTable::setRequiredColumns(const QStringList &columns)
{
    m_requiredConfigured = columns;
    m_requiredSet = true;
}

// Ids grow from m_nextObserverId and are never reused, so removeObserver with a stale id matches
// nothing.
int CachedTable::addObserver(Observer observer)
{
    const int id = m_nextObserverId++;
    m_observers.emplace_back(id, std::move(observer));
    return id;
}

void CachedTable::removeObserver(int id)
{
    m_observers.erase(std::remove_if(m_observers.begin(), m_observers.end(),
                                     [id](const auto &p) { return p.first == id; }),
                      m_observers.end());
}

void CachedTable::notify(Notification n, int row) const
{
    // Iterates a copy: an observer that removes itself or another does not disturb the loop, and
    // observers added during the call first hear the next notification.
    const auto observers = m_observers; // an observer may unregister itself
    for (const auto &p : observers)
        p.second(n, row);
}

// --- reading ---------------------------------------------------------------

void CachedTable::open(const QString &sql, const QVariantList &values)
{
    // close resets the previous query's state, notifying only when there was something to reset.
    close();
    m_sql = sql;
    m_params = values;
    load();
    // The first row becomes current, or -1 when the query returns nothing.
    m_current = m_rows.isEmpty() ? -1 : 0;
    notify(Notification::CurrentRowChanged, m_current);
}

// Reruns the same query and parameters; load drops pending changes and any edit. The current index
// is kept but clamped: current 7 with 5 rows reloaded becomes 4.
void CachedTable::refresh()
{
    if (!m_open)
        throw Error(QStringLiteral("A tabela não está aberta."));
    const int keep = m_current;
    load();
    m_current = m_rows.isEmpty() ? -1 : std::clamp(keep, 0, int(m_rows.size()) - 1);
    notify(Notification::CurrentRowChanged, m_current);
}

void CachedTable::close()
{
    // Skips the notifications when there is nothing to reset.
    if (!m_open && m_columns.empty() && m_rows.isEmpty())
        return;
    notify(Notification::AboutToReset);
    m_open = false;
    m_columns.clear();
    m_rows.clear();
    m_deleted.clear();
    m_current = -1;
    m_editState = EditState::Browse;
    m_target.clear();
    notify(Notification::Reset);
}

void CachedTable::load()
{
    // Read everything before touching the cache: a failing query leaves the
    // previous rows as they were.
    QSqlQuery q = m_db.query(m_sql, m_params);
    const QSqlRecord record = q.record();
    QList<QVariantList> raw;
    while (q.next()) {
        QVariantList values;
        values.reserve(record.count());
        for (int i = 0; i < record.count(); ++i)
            values << q.value(i);
        raw << values;
    }
    // Finishes the query before resolveConfiguration runs its own metadata query.
    q.finish();

    notify(Notification::AboutToReset);
    m_editState = EditState::Browse;
    m_deleted.clear();
    m_rows.clear();
    // When the target cannot be resolved, the cache ends closed and empty, with a Reset
    // notification, and the error propagates.
    try {
        resolveConfiguration(record);
    } catch (...) {
        m_open = false;
        m_columns.clear();
        m_current = -1;
        notify(Notification::Reset);
        throw;
    }
    m_rows.reserve(raw.size());
    for (const QVariantList &values : std::as_const(raw)) {
        Row row;
        row.values.reserve(values.size());
        for (int i = 0; i < values.size(); ++i)
            row.values << fromDatabase(m_columns[size_t(i)], values.at(i));
        row.original = row.values;
        // loadOrder keeps growing across loads; cancelUpdates uses it to put restored rows back in
        // place.
        row.loadOrder = ++m_loadCounter;
        m_rows << row;
    }
    m_open = true;
    notify(Notification::Reset);
}

void CachedTable::resolveConfiguration(const QSqlRecord &record)
{
    m_target = m_targetConfigured.isEmpty() ? tableOfQuery(m_sql) : m_targetConfigured;
    if (m_target.isEmpty())
        throw Error(QStringLiteral("Não foi possível identificar a tabela da consulta."));

    // Metadata is cached per table, so refreshing or reopening on the same target skips this
    // query.
    if (m_metaTable != m_target) {
        m_meta.clear();
        // Reads, in column position order, each field's name, NOT NULL flag, character length,
        // precision, whether it is computed, and the flag that becomes textBlob.
        QSqlQuery q = m_db.query(QStringLiteral(
            "SELECT TRIM(RF.RDB$FIELD_NAME), COALESCE(RF.RDB$NULL_FLAG, F.RDB$NULL_FLAG, 0), "
            "COALESCE(F.RDB$CHARACTER_LENGTH, 0), COALESCE(F.RDB$FIELD_PRECISION, 0), "
            "IIF(F.RDB$COMPUTED_BLR IS NULL, 0, 1), "
            "IIF(F.RDB$FIELD_TYPE = 261 AND F.RDB$FIELD_SUB_TYPE = 1, 1, 0) "
            "FROM RDB$RELATION_FIELDS RF JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE "
            "WHERE RF.RDB$RELATION_NAME = ? ORDER BY RF.RDB$FIELD_POSITION"), {m_target});
        while (q.next()) {
            TargetField f;
            f.name = q.value(0).toString();
            f.notNull = q.value(1).toInt() != 0;
            f.charLength = q.value(2).toInt();
            f.precision = q.value(3).toInt();
            f.computed = q.value(4).toInt() != 0;
            f.textBlob = q.value(5).toInt() != 0;
            m_meta << f;
        }
        // A table with no fields is taken as missing; m_metaTable is set only after success, so a
        // failure retries on the next load.
        if (m_meta.isEmpty())
            throw Error(QStringLiteral("Tabela %1 não encontrada no banco de dados.").arg(m_target));
        m_metaTable = m_target;
    }

    m_columns.clear();
    for (int i = 0; i < record.count(); ++i) {
        const QSqlField f = record.field(i);
        Column c;
        c.name = f.name();
        c.type = typeOf(f);
        c.storage = storageOf(c.type, f);
        // The same precision value that made typeOf choose Decimal becomes the scale, which drives
        // rounding in normalizeDecimal and the NUMERIC(18, scale) cast.
        c.scale = c.type == ColumnType::Decimal ? f.precision() : 0;
        const TargetField *meta = nullptr;
        // A column belongs to the target when the engine says it comes from that
        // relation; expressions and joined tables' columns are read only.
        if (f.tableName().compare(m_target, Qt::CaseInsensitive) == 0) {
            // The field is matched by exact name within the target's metadata, so a column the
            // query renames finds no field and stays read only.
            for (const TargetField &t : std::as_const(m_meta))
                if (t.name == c.name)
                    meta = &t;
        }
        if (meta) {
            // A memo is text: shown, edited and written back as such.
            if (meta->textBlob && c.type == ColumnType::Blob) {
                c.type = ColumnType::Text;
                c.storage = QMetaType::fromType<QString>();
                c.memo = true;
            }
            c.inTarget = true;
            c.computed = meta->computed;
            // size holds the character length for text and the precision for decimals, and is zero
            // for every other kind.
            c.size = c.type == ColumnType::Text ? meta->charLength
                   : c.type == ColumnType::Decimal ? meta->precision : 0;
            // Computed fields are never updatable; with no configured list every other target
            // field is, otherwise only the listed ones.
            c.updatable = !c.computed
                && (m_updatableConfigured.isEmpty() || containsName(m_updatableConfigured, c.name));
            // Required follows the configured list when setRequiredColumns was called, else the
            // field's NOT NULL flag; columns outside the target are required only when listed.
            c.required = m_requiredSet ? containsName(m_requiredConfigured, c.name) : meta->notNull;
        } else {
            c.required = m_requiredSet && containsName(m_requiredConfigured, c.name);
        }
        // Key columns come only from setKeyColumns; when none is set, applyMatch locates rows by
        // every plain target column instead.
        c.key = containsName(m_keyConfigured, c.name);
        m_columns.push_back(c);
    }

    // Every configured key and updatable name must be a target column of this query, while a
    // required name need only be a query column; an unknown name fails the load.
    const auto check = [this](const QStringList &names, bool mustBeTarget) {
        for (const QString &n : names) {
            const int i = columnIndex(n);
            if (i < 0 || (mustBeTarget && !m_columns[size_t(i)].inTarget))
                throw Error(QStringLiteral("O campo %1 não pertence à tabela %2.").arg(n, m_target));
        }
    };
    check(m_keyConfigured, true);
    check(m_updatableConfigured, true);
    if (m_requiredSet)
        check(m_requiredConfigured, false);
}

QVariant CachedTable::fromDatabase(const Column &c, const QVariant &v) const
{
    // A NULL becomes a null of the column's storage type, so editors and comparisons see a typed
    // null.
    if (v.isNull())
        return QVariant(c.storage);
    // Decimals are rebuilt as exact text; a value normalizeDecimal rejects, such as one over 18
    // digits, is read as NULL.
    if (c.type == ColumnType::Decimal) {
        const QString text = v.metaType().id() == QMetaType::Double
            ? QString::number(v.toDouble(), 'f', c.scale) : v.toString();
        const QString n = normalizeDecimal(text, c.scale);
        return n.isNull() ? QVariant(c.storage) : QVariant(n);
    }
    if (c.memo && v.metaType().id() == QMetaType::QByteArray)
        return QString::fromUtf8(v.toByteArray()); // the connection's character set
    // convert turns empty text into NULL, but reading keeps it as it is, so an untouched empty
    // field does not count as changed.
    if (c.type == ColumnType::Text)
        return v.toString(); // an empty text read from the table stays as it is
    // A value convert cannot map is kept as the driver gave it, so loading never fails on a value.
    try {
        return convert(c, v);
    } catch (const ConversionError &) {
        return v;
    }
}

// Turns user or driver input into the column's storage type, throwing ConversionError when it
// cannot. setValue, find and append use it, and so does fromDatabase for the kinds it does not
// handle itself.
QVariant CachedTable::convert(const Column &c, const QVariant &v) const
{
    if (v.isNull() || !v.isValid())
        return QVariant(c.storage);
    const bool isText = v.metaType().id() == QMetaType::QString;
    const QString text = isText ? v.toString() : QString();
    // Blank text for a non-text column means NULL, so clearing a date or number field stores NULL.
    if (isText && c.type != ColumnType::Blob && c.type != ColumnType::Text && text.trimmed().isEmpty())
        return QVariant(c.storage);

    switch (c.type) {
    case ColumnType::Integer: {
        bool ok = false;
        const qlonglong n = isText ? text.trimmed().toLongLong(&ok) : v.toLongLong(&ok);
        // A double must be whole: 2.5 gives n 2, which differs from 2.5, so it is refused, while
        // 2.0 is accepted.
        if (!ok || (!isText && v.metaType().id() == QMetaType::Double && double(n) != v.toDouble()))
            throw ConversionError(conversionMessage(c.name, v));
        // Int storage adds a range check: 3000000000 is refused for an int column but fits a
        // qlonglong one.
        if (c.storage.id() == QMetaType::Int) {
            if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max())
                throw ConversionError(conversionMessage(c.name, v));
            return QVariant(int(n));
        }
        return QVariant(n);
    }
    case ColumnType::Decimal: {
        QString source;
        switch (v.metaType().id()) {
        case QMetaType::Double:
        case QMetaType::Float:
            source = QString::number(v.toDouble(), 'f', c.scale);
            break;
        default:
            source = v.toString();
        }
        const QString n = normalizeDecimal(source, c.scale);
        if (n.isNull())
            throw ConversionError(conversionMessage(c.name, v));
        return n;
    }
    case ColumnType::Double: {
        bool ok = false;
        // Text may use a comma as its decimal point, so "3,5" gives 3.5; "1.234,5" becomes
        // "1.234.5" and is refused.
        const double d = isText ? QLocale::c().toDouble(text.trimmed().replace(QLatin1Char(','), QLatin1Char('.')), &ok)
                                : v.toDouble(&ok);
        if (!ok)
            throw ConversionError(conversionMessage(c.name, v));
        return d;
    }
    case ColumnType::Text: {
        const QString s = v.toString();
        // Empty text is stored as NULL, which post then checks against the required columns.
        return s.isEmpty() ? QVariant(c.storage) : QVariant(s);
    }
    case ColumnType::Date: {
        QDate d;
        if (v.metaType().id() == QMetaType::QDate)
            d = v.toDate();
        else if (v.metaType().id() == QMetaType::QDateTime)
            d = v.toDateTime().date();
        else if (isText) {
            const QString t = text.trimmed();
            // Brazilian day/month/year is tried first, then ISO year-month-day.
            d = QDate::fromString(t, QStringLiteral("dd/MM/yyyy"));
            if (!d.isValid())
                d = QDate::fromString(t, Qt::ISODate);
            if (!d.isValid())
                throw ConversionError(conversionMessage(c.name, v));
        } else
            throw ConversionError(conversionMessage(c.name, v));
        return d.isValid() ? QVariant(d) : QVariant(c.storage);
    }
    case ColumnType::Time: {
        // A timestamp gives its time part; text must be in ISO form.
        QTime t = v.metaType().id() == QMetaType::QDateTime ? v.toDateTime().time() : v.toTime();
        if (isText)
            t = QTime::fromString(text.trimmed(), Qt::ISODate);
        if (isText && !t.isValid())
            throw ConversionError(conversionMessage(c.name, v));
        return t.isValid() ? QVariant(t) : QVariant(c.storage);
    }
    case ColumnType::Timestamp: {
        // A date becomes the timestamp at the start of that day.
        QDateTime t = v.metaType().id() == QMetaType::QDate ? v.toDate().startOfDay() : v.toDateTime();
        if (isText) {
            t = QDateTime::fromString(text.trimmed(), QStringLiteral("dd/MM/yyyy HH:mm:ss"));
            if (!t.isValid())
                t = QDateTime::fromString(text.trimmed(), Qt::ISODate);
            if (!t.isValid())
                throw ConversionError(conversionMessage(c.name, v));
        }
        return t.isValid() ? QVariant(t) : QVariant(c.storage);
    }
    case ColumnType::Blob:
        // Text for a blob is stored as its UTF-8 bytes.
        return isText ? QVariant(text.toUtf8()) : QVariant(v.toByteArray());
    case ColumnType::Boolean:
        return QVariant(v.toBool());
    case ColumnType::Other:
        break;
    }
    return v;
}

// --- shape and values ----------------------------------------------------

int CachedTable::columnIndex(const QString &name) const
{
    // Case-insensitive linear search; when names repeat, the first matching column wins.
    for (size_t i = 0; i < m_columns.size(); ++i)
        if (m_columns[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

QVariant CachedTable::value(int row, int column) const
{
    // An out-of-range row or column, including current row -1, yields an invalid QVariant rather
    // than an error.
    if (row < 0 || row >= m_rows.size() || column < 0 || column >= columnCount())
        return {};
    return m_rows.at(row).values.at(column);
}

QVariant CachedTable::originalValue(int row, int column) const
{
    if (row < 0 || row >= m_rows.size() || column < 0 || column >= columnCount())
        return {};
    const Row &r = m_rows.at(row);
    // Inserted rows have no stored version, so their original value is a null of the column's
    // type.
    if (r.state == RowState::Inserted)
        return QVariant(m_columns[size_t(column)].storage);
    return r.original.at(column);
}

CachedTable::RowState CachedTable::rowState(int row) const
{
    return m_rows.at(row).state;
}

void CachedTable::setValue(int row, int column, const QVariant &value)
{
    if (row < 0 || row >= m_rows.size() || column < 0 || column >= columnCount())
        throw Error(QStringLiteral("Registro ou campo inexistente."));
    const Column &c = m_columns[size_t(column)];
    if (!c.updatable)
        throw Error(QStringLiteral("O campo %1 não pode ser alterado.").arg(c.name));
    // Converting before anything moves means a bad value throws with the current row and edit
    // state untouched.
    const QVariant converted = convert(c, value);
    // Moving to another row posts the edit in progress, which can throw RequiredValueError before
    // this value is set.
    if (row != m_current)
        setCurrentRow(row);
    if (!isEditing())
        edit();
    m_rows[row].values[column] = converted;
    notify(Notification::RowChanged, row);
}

QVariant CachedTable::value(const QString &column) const
{
    const int c = columnIndex(column);
    if (c < 0)
        throw Error(QStringLiteral("Campo %1 não encontrado.").arg(column));
    return value(m_current, c);
}

void CachedTable::setValue(const QString &column, const QVariant &value)
{
    const int c = columnIndex(column);
    if (c < 0)
        throw Error(QStringLiteral("Campo %1 não encontrado.").arg(column));
    if (m_current < 0)
        throw Error(QStringLiteral("Não há registro para alterar."));
    setValue(m_current, c, value);
}

// Converts the probe to the column's storage first, so "10" finds an int 10. Returns the first
// matching row, or -1 for an unknown column or a value that does not convert.
int CachedTable::find(const QString &column, const QVariant &value) const
{
    const int c = columnIndex(column);
    if (c < 0)
        return -1;
    QVariant wanted;
    try {
        wanted = convert(m_columns[size_t(c)], value);
    } catch (const ConversionError &) {
        return -1;
    }
    for (int r = 0; r < m_rows.size(); ++r)
        if (sameValue(m_rows.at(r).values.at(c), wanted))
            return r;
    return -1;
}

// --- current row and editing -----------------------------------------------

void CachedTable::setCurrent(int row)
{
    // Does no bounds check and never posts; callers with outside input go through moveTo.
    if (row == m_current)
        return;
    m_current = row;
    notify(Notification::CurrentRowChanged, row);
}

bool CachedTable::moveTo(int row)
{
    if (row < 0 || row >= m_rows.size())
        return false;
    if (row == m_current)
        return true;
    // Leaving a row posts its edit first; if post throws, the current row stays where it was.
    if (isEditing())
        post();
    setCurrent(row);
    return true;
}

void CachedTable::setCurrentRow(int row)
{
    if (row < 0 || row >= m_rows.size())
        throw Error(QStringLiteral("Registro inexistente."));
    moveTo(row);
}

// Posts any edit, adds a row of typed nulls at the end in Insert state and makes it current, then
// fills CODIGO and runs the new-record hook on the table.
void CachedTable::append()
{
    if (!m_open)
        throw Error(QStringLiteral("A tabela não está aberta."));
    if (isEditing())
        post();
    Row row;
    for (const Column &c : m_columns)
        row.values << QVariant(c.storage);
    row.state = RowState::Inserted;
    row.changeSeq = ++m_seq;
    // Puts appended rows after every loaded row in loadOrder, so a row kept after save sorts last
    // when cancelUpdates rebuilds the list.
    row.loadOrder = std::numeric_limits<quint64>::max() / 2 + m_seq;
    const int at = int(m_rows.size());
    notify(Notification::AboutToInsertRow, at);
    m_rows << row;
    notify(Notification::RowInserted, at);
    m_editState = EditState::Insert;
    setCurrent(at);
    notify(Notification::EditStateChanged);

    // New rows of coded tables carry CODIGO 0; the database gives the real code.
    const int codigo = columnIndex(QStringLiteral("CODIGO"));
    if (codigo >= 0 && m_columns[size_t(codigo)].inTarget) {
        // convert gives 0 in the column's storage type, so int and bigint CODIGO columns both get
        // a typed zero.
        m_rows[at].values[codigo] = convert(m_columns[size_t(codigo)], 0);
        notify(Notification::RowChanged, at);
    }
    if (m_newRecordHook)
        m_newRecordHook(*this);
}

void CachedTable::edit()
{
    // Also returns in Insert state, so a row being appended keeps that state while its fields are
    // set.
    if (m_editState != EditState::Browse)
        return;
    if (m_current < 0)
        throw Error(QStringLiteral("Não há registro para alterar."));
    // Values and state are saved so discardEdit can restore the row exactly, including a Modified
    // state from an earlier post.
    m_editBackup = m_rows.at(m_current).values;
    m_editBackupState = m_rows.at(m_current).state;
    m_editState = EditState::Edit;
    notify(Notification::EditStateChanged);
}

// Inserted rows stay Inserted. Other rows are compared with their originals: the first difference
// makes an Unchanged row Modified with a new sequence number, an already Modified row keeps its
// earlier number, and a row edited back to its original becomes Unchanged.
void CachedTable::markChanged(Row &row)
{
    if (row.state == RowState::Inserted)
        return;
    bool differs = false;
    for (int i = 0; i < row.values.size() && !differs; ++i)
        differs = !sameValue(row.values.at(i), row.original.at(i));
    if (differs && row.state == RowState::Unchanged) {
        row.state = RowState::Modified;
        row.changeSeq = ++m_seq;
    } else if (!differs) {
        row.state = RowState::Unchanged;
        row.changeSeq = 0;
    }
}

void CachedTable::post()
{
    if (m_editState == EditState::Browse)
        return;
    Row &row = m_rows[m_current];
    for (size_t i = 0; i < m_columns.size(); ++i) {
        // A missing required value throws and leaves the edit open, so the user can fill it in and
        // post again.
        if (m_columns[i].required && row.values.at(int(i)).isNull())
            throw RequiredValueError(m_columns[i].name);
    }
    markChanged(row);
    m_editState = EditState::Browse;
    notify(Notification::RowChanged, m_current);
    notify(Notification::EditStateChanged);
}

void CachedTable::discardEdit()
{
    if (m_editState == EditState::Insert) {
        const int at = m_current;
        notify(Notification::AboutToRemoveRow, at);
        m_rows.removeAt(at);
        notify(Notification::RowRemoved, at);
        m_editState = EditState::Browse;
        // -2 makes setCurrent notify even when the index stays the same: removing row 2 of 5 makes
        // row 2 current again, now holding another record.
        m_current = -2; // force the notification below
        setCurrent(m_rows.isEmpty() ? -1 : std::min(at, int(m_rows.size()) - 1));
    } else if (m_editState == EditState::Edit) {
        m_rows[m_current].values = m_editBackup;
        m_rows[m_current].state = m_editBackupState;
        m_editState = EditState::Browse;
        notify(Notification::RowChanged, m_current);
    }
}

void CachedTable::cancel()
{
    if (m_editState == EditState::Browse)
        return;
    discardEdit();
    notify(Notification::EditStateChanged);
}

void CachedTable::remove()
{
    // An unsaved appended row is simply dropped; nothing is recorded for deletion.
    if (m_editState == EditState::Insert) {
        cancel();
        return;
    }
    if (m_current < 0)
        throw Error(QStringLiteral("Não há registro para excluir."));
    // Cancelling first means the row kept for deletion carries its pre-edit values; its original
    // values drive the DELETE.
    if (m_editState == EditState::Edit)
        cancel();
    const int at = m_current;
    const Row row = m_rows.at(at);
    // A row appended and posted but never saved has no database record, so removing it leaves
    // nothing to delete.
    if (row.state != RowState::Inserted)
        m_deleted << DeletedRow{row, ++m_seq};
    notify(Notification::AboutToRemoveRow, at);
    m_rows.removeAt(at);
    notify(Notification::RowRemoved, at);
    m_current = -2;
    setCurrent(m_rows.isEmpty() ? -1 : std::min(at, int(m_rows.size()) - 1));
}

// --- pending changes -------------------------------------------------------

int CachedTable::pendingCount() const
{
    // Counts deleted rows plus every row that is Inserted or Modified.
    int n = int(m_deleted.size());
    for (const Row &r : m_rows)
        if (r.state != RowState::Unchanged)
            ++n;
    return n;
}

QString CachedTable::placeholder(const Column &c) const
{
    // The driver converts numeric parameters through double; text keeps every digit.
    if (c.type == ColumnType::Decimal)
        return QStringLiteral("CAST(CAST(? AS VARCHAR(40)) AS NUMERIC(18,%1))").arg(c.scale);
    return QStringLiteral("?");
}

// Null decimals are bound as null text to match the VARCHAR cast in placeholder; other nulls keep
// the column's type.
QVariant CachedTable::bindable(const Column &c, const QVariant &v) const
{
    if (v.isNull())
        return QVariant(c.type == ColumnType::Decimal ? QMetaType::fromType<QString>() : c.storage);
    return v;
}

// Inserts the updatable target columns and asks back, with RETURNING, every target column that is
// not a blob or memo, computed ones included. The returned values go into row.returned for
// mergeChanges; on failure, error holds the database message and conflict the lock test.
bool CachedTable::applyInsert(Row &row, QString &error, bool &conflict)
{
    QStringList names, marks, returning;
    QVariantList values;
    QList<int> returnedColumns;
    for (size_t i = 0; i < m_columns.size(); ++i) {
        const Column &c = m_columns[i];
        if (!c.inTarget)
            continue;
        if (c.updatable) {
            names << quoteIdent(c.name);
            marks << placeholder(c);
            values << bindable(c, row.values.at(int(i)));
        }
        if (c.type != ColumnType::Blob && !c.memo) {
            returning << quoteIdent(c.name);
            returnedColumns << int(i);
        }
    }
    if (names.isEmpty()) {
        error = QStringLiteral("Nenhum campo gravável na tabela %1.").arg(m_target);
        return false;
    }
    QString sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                      .arg(quoteIdent(m_target), names.join(QLatin1String(", ")), marks.join(QLatin1String(", ")));
    if (!returning.isEmpty())
        sql += QStringLiteral(" RETURNING ") + returning.join(QLatin1String(", "));
    try {
        QSqlQuery q = m_db.query(sql, values);
        // returned starts as a copy of values, so it has one entry per column, which mergeChanges
        // checks before adopting it; a failed statement leaves it empty.
        row.returned = row.values;
        if (!returning.isEmpty() && q.next()) {
            for (int k = 0; k < returnedColumns.size(); ++k) {
                const int col = returnedColumns.at(k);
                row.returned[col] = fromDatabase(m_columns[size_t(col)], q.value(k));
            }
        }
    } catch (const DbError &e) {
        error = e.message();
        conflict = isLockConflict(error);
        return false;
    }
    return true;
}

// Builds an UPDATE of the changed updatable columns, or a DELETE, located by the row's original
// values. If another user changed a matched column, no row matches and the change is reported as a
// conflict.
bool CachedTable::applyMatch(const Row &row, bool isDelete, QString &error, bool &conflict)
{
    QStringList sets, where;
    QVariantList values;
    if (!isDelete) {
        for (size_t i = 0; i < m_columns.size(); ++i) {
            const Column &c = m_columns[i];
            if (!c.updatable || sameValue(row.values.at(int(i)), row.original.at(int(i))))
                continue;
            sets << quoteIdent(c.name) + QStringLiteral(" = ") + placeholder(c);
            values << bindable(c, row.values.at(int(i)));
        }
        // An update whose values all equal the originals sends no statement and counts as done.
        if (sets.isEmpty())
            return true;
    }
    bool anyKey = false;
    for (const Column &c : m_columns)
        anyKey = anyKey || c.key;
    for (size_t i = 0; i < m_columns.size(); ++i) {
        const Column &c = m_columns[i];
        // Configured keys are used alone; without any, every plain target column is matched.
        // Example: key CODIGO gives WHERE "CODIGO" IS NOT DISTINCT FROM ?, bound to the loaded
        // code.
        const bool use = anyKey ? c.key : (c.inTarget && !c.computed && c.type != ColumnType::Blob && !c.memo);
        if (!use)
            continue;
        // NULL-safe: a column read as NULL matches NULL.
        where << quoteIdent(c.name) + QStringLiteral(" IS NOT DISTINCT FROM ") + placeholder(c);
        values << bindable(c, row.original.at(int(i)));
    }
    if (where.isEmpty()) {
        error = QStringLiteral("Não há campos para localizar o registro na tabela %1.").arg(m_target);
        return false;
    }
    const QString sql = isDelete
        ? QStringLiteral("DELETE FROM %1 WHERE %2").arg(quoteIdent(m_target), where.join(QLatin1String(" AND ")))
        : QStringLiteral("UPDATE %1 SET %2 WHERE %3")
              .arg(quoteIdent(m_target), sets.join(QLatin1String(", ")), where.join(QLatin1String(" AND ")));
    int affected = 0;
    try {
        affected = m_db.execute(sql, values);
    } catch (const DbError &e) {
        error = e.message();
        conflict = isLockConflict(error);
        return false;
    }
    // Zero rows means the record was deleted or changed since it was read.
    if (affected == 0) {
        error = QStringLiteral("Registro não encontrado ou alterado por outro usuário.");
        conflict = true;
        return false;
    }
    // More than one affected row counts as a failure only when m_exactlyOne is set.
    if (affected > 1 && m_exactlyOne) {
        error = QStringLiteral("A alteração atingiu %1 registros da tabela %2 em vez de um.").arg(affected).arg(m_target);
        return false;
    }
    return true;
}

// Writes pending changes through the open transaction but neither commits nor changes the cache.
// The caller commits and then calls mergeChanges, or rolls back and keeps the changes to retry.
void CachedTable::apply(int maxErrors)
{
    if (!m_open)
        throw Error(QStringLiteral("A tabela não está aberta."));
    if (isEditing())
        post();
    if (!hasPendingChanges())
        return;
    if (!m_db.inTransaction())
        throw Error(QStringLiteral("As alterações só podem ser gravadas dentro de uma transação."));

    // Changes go out in the order they were made (a deleted key can be reused
    // by a later insert).
    struct Change { quint64 seq; int row; int deleted; };
    std::vector<Change> changes;
    for (int r = 0; r < m_rows.size(); ++r) {
        // Clears the results of an earlier attempt, so mergeChanges cannot adopt stale RETURNING
        // values.
        m_rows[r].returned.clear();
        if (m_rows.at(r).state != RowState::Unchanged)
            changes.push_back({m_rows.at(r).changeSeq, r, -1});
    }
    for (int d = 0; d < m_deleted.size(); ++d)
        changes.push_back({m_deleted.at(d).seq, -1, d});
    // Example: deleting the row with code 5 (seq 3) and then appending one that reuses code 5 (seq
    // 4) sends the DELETE before the INSERT.
    std::sort(changes.begin(), changes.end(), [](const Change &a, const Change &b) { return a.seq < b.seq; });

    QList<FailedChange> failures;
    for (const Change &ch : changes) {
        QString error;
        bool ok = false;
        bool conflict = false;
        FailedChange failure;
        if (ch.deleted >= 0) {
            const Row &row = m_deleted.at(ch.deleted).row;
            ok = applyMatch(row, true, error, conflict);
            failure = {FailedChange::Kind::Delete, error, row.original, conflict};
        } else {
            Row &row = m_rows[ch.row];
            if (row.state == RowState::Inserted) {
                ok = applyInsert(row, error, conflict);
                failure = {FailedChange::Kind::Insert, error, row.values, conflict};
            } else {
                ok = applyMatch(row, false, error, conflict);
                failure = {FailedChange::Kind::Update, error, row.values, conflict};
            }
        }
        if (ok)
            continue;
        failures << failure;
        // A negative maxErrors tries every change; with maxErrors 2 the loop stops after the third
        // failure, and later changes are not attempted.
        if (maxErrors >= 0 && failures.size() > maxErrors)
            break;
    }
    if (!failures.isEmpty())
        throw SaveError(failures);
}

// After a commit, turns every pending change into loaded state: deletions are forgotten, inserted
// rows take the values the database returned, and every row's original becomes its current values.
void CachedTable::mergeChanges()
{
    if (isEditing())
        post();
    m_deleted.clear();
    for (int r = 0; r < m_rows.size(); ++r) {
        Row &row = m_rows[r];
        if (row.state == RowState::Unchanged)
            continue;
        if (row.state == RowState::Inserted && row.returned.size() == row.values.size())
            row.values = row.returned;
        row.returned.clear();
        row.original = row.values;
        row.state = RowState::Unchanged;
        row.changeSeq = 0;
        notify(Notification::RowChanged, r);
    }
}

// Drops every unsaved change: appended rows vanish, modified rows revert, and deleted rows come
// back in their load positions; the current index is clamped into the new list.
void CachedTable::cancelUpdates()
{
    cancel();
    notify(Notification::AboutToReset);
    QList<Row> rows;
    for (Row row : std::as_const(m_rows)) {
        if (row.state == RowState::Inserted)
            continue;
        row.values = row.original;
        row.state = RowState::Unchanged;
        row.changeSeq = 0;
        rows << row;
    }
    for (const DeletedRow &d : std::as_const(m_deleted)) {
        Row row = d.row;
        row.values = row.original;
        row.state = RowState::Unchanged;
        row.changeSeq = 0;
        rows << row;
    }
    std::sort(rows.begin(), rows.end(), [](const Row &a, const Row &b) { return a.loadOrder < b.loadOrder; });
    m_rows = rows;
    m_deleted.clear();
    if (m_current >= m_rows.size())
        m_current = int(m_rows.size()) - 1;
    if (m_current < 0 && !m_rows.isEmpty())
        m_current = 0;
    notify(Notification::Reset);
    notify(Notification::CurrentRowChanged, m_current);
}

// Gives the columns that identify a row for rebaseModifiedRows: the configured keys; else the
// first primary or unique constraint whose columns the query reads from the target; else a CODIGO
// column if the query has one; else nothing.
QList<int> CachedTable::identityColumns() const
{
    QList<int> identity;
    for (size_t c = 0; c < m_columns.size(); ++c)
        if (m_columns[c].key)
            identity << int(c);
    if (!identity.isEmpty())
        return identity;
    // The table's primary key, else its first unique constraint whose columns
    // the query reads.
    QSqlQuery q = m_db.query(QStringLiteral(
        "SELECT TRIM(RC.RDB$CONSTRAINT_NAME), TRIM(S.RDB$FIELD_NAME) "
        "FROM RDB$RELATION_CONSTRAINTS RC JOIN RDB$INDEX_SEGMENTS S ON S.RDB$INDEX_NAME = RC.RDB$INDEX_NAME "
        "WHERE RC.RDB$RELATION_NAME = ? AND RC.RDB$CONSTRAINT_TYPE IN ('PRIMARY KEY', 'UNIQUE') "
        "ORDER BY IIF(RC.RDB$CONSTRAINT_TYPE = 'PRIMARY KEY', 0, 1), RC.RDB$CONSTRAINT_NAME, S.RDB$FIELD_POSITION"),
        {m_target});
    QString constraint;
    bool usable = false;
    while (q.next()) {
        // Rows arrive grouped by constraint, primary key first; when a new group starts, the
        // previous one is returned if all its columns were usable.
        if (q.value(0).toString() != constraint) {
            if (usable && !identity.isEmpty())
                return identity;
            constraint = q.value(0).toString();
            identity.clear();
            usable = true;
        }
        const int c = columnIndex(q.value(1).toString());
        // One column missing from the query or outside the target makes the whole constraint
        // unusable.
        if (c < 0 || !m_columns[size_t(c)].inTarget)
            usable = false;
        else
            identity << c;
    }
    if (usable && !identity.isEmpty())
        return identity;
    identity.clear();
    const int codigo = columnIndex(QStringLiteral("CODIGO"));
    if (codigo >= 0)
        identity << codigo;
    return identity;
}

// Rereads the query and, for each Modified row, finds the stored record with the same identity as
// its original values. Fields the user left alone take the stored value, and original becomes the
// stored record, so the next UPDATE matches the database again. Returns false when there is no
// identity or any modified row is not found.
bool CachedTable::rebaseModifiedRows()
{
    QList<int> modified;
    for (int r = 0; r < m_rows.size(); ++r)
        if (m_rows.at(r).state == RowState::Modified)
            modified << r;
    if (modified.isEmpty())
        return true;
    const QList<int> identity = identityColumns();
    if (identity.isEmpty())
        return false;

    const auto sameIdentity = [&](const QVariantList &a, const QVariantList &b) {
        for (const int c : std::as_const(identity))
            if (!sameValue(a.at(c), b.at(c)))
                return false;
        return true;
    };
    QList<int> found;
    QSqlQuery q = m_db.query(m_sql, m_params);
    // Stops reading once every modified row has found its record.
    while (q.next() && found.size() < modified.size()) {
        QVariantList stored;
        for (size_t c = 0; c < m_columns.size(); ++c)
            stored << fromDatabase(m_columns[c], q.value(int(c)));
        for (const int r : std::as_const(modified)) {
            // Each stored record goes to at most one modified row, and each row takes the first
            // record that matches.
            if (found.contains(r) || !sameIdentity(m_rows.at(r).original, stored))
                continue;
            // What the user left as it was takes the other user's value; what
            // the user changed stays.
            Row &row = m_rows[r];
            for (int c = 0; c < stored.size(); ++c)
                if (sameValue(row.values.at(c), row.original.at(c)))
                    row.values[c] = stored.at(c);
            row.original = stored;
            found << r;
            notify(Notification::RowChanged, r);
            break;
        }
    }
    return found.size() == modified.size();
}

// Posts, then runs apply between beginTransaction and commit, so either every change is written or
// none is; the cache is updated by mergeChanges only after the commit. On failure, the pending
// changes stay for another try.
void CachedTable::save(int maxErrors)
{
    if (isEditing())
        post();
    if (!hasPendingChanges())
        return;
    try {
        m_db.beginTransaction();
        apply(maxErrors);
        m_db.commit();
    } catch (const SaveError &) {
        rollbackQuietly(m_db);
        throw;
    } catch (const DbError &e) {
        // A failure to begin or commit is reported like a refused change, so
        // callers handle one kind of failure; nothing is left half written.
        rollbackQuietly(m_db);
        // The failure is reported as an update with no row values.
        throw SaveError({FailedChange{FailedChange::Kind::Update, e.message(), {}}});
    }
    mergeChanges();
}

namespace {

QStringList messagesOf(const QList<CachedTable::FailedChange> &failures)
{
    QStringList texts;
    for (const CachedTable::FailedChange &f : failures)
        texts << f.message;
    return texts;
}

// "-1234.50" -> "-1.234,50"
QString brazilianDecimal(const QString &text)
{
    // Inserts a dot every three integer digits from the right and turns the decimal point into a
    // comma: "1234567.5" becomes "1.234.567,5".
    QString t = text;
    bool negative = t.startsWith(QLatin1Char('-'));
    if (negative)
        t.remove(0, 1);
    const int dot = t.indexOf(QLatin1Char('.'));
    QString intPart = dot < 0 ? t : t.left(dot);
    const QString frac = dot < 0 ? QString() : t.mid(dot + 1);
    for (int i = intPart.size() - 3; i > 0; i -= 3)
        intPart.insert(i, QLatin1Char('.'));
    QString out = intPart;
    if (!frac.isEmpty())
        out += QLatin1Char(',') + frac;
    return negative ? QLatin1Char('-') + out : out;
}

} // namespace

// Text for showing a value: nulls are empty, dates use day/month/year, decimals use Brazilian
// separators, doubles get two decimals in the Brazilian locale, and blobs show a fixed word.
QString displayText(const CachedTable::Column &column, const QVariant &value)
{
    if (value.isNull() || !value.isValid())
        return {};
    switch (column.type) {
    case CachedTable::ColumnType::Date:
        return value.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    case CachedTable::ColumnType::Timestamp:
        return value.toDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    case CachedTable::ColumnType::Decimal:
        return brazilianDecimal(value.toString());
    case CachedTable::ColumnType::Double:
        return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(value.toDouble(), 'f', 2);
    case CachedTable::ColumnType::Blob:
        return QStringLiteral("(BLOB)");
    default:
        return value.toString();
    }
}


// The exception's message lists every failure's message, one per line; details gives the same
// texts as a list.
SaveError::SaveError(QList<CachedTable::FailedChange> failures)
    : Error(messagesOf(failures).join(QLatin1Char('\n'))), m_failures(std::move(failures))
{
}

SaveError::SaveError(const QString &message, QList<CachedTable::FailedChange> failures)
    : Error(message), m_failures(std::move(failures))
{
}

QStringList SaveError::details() const
{
    return messagesOf(m_failures);
}

} // namespace xrbqj
