/*
 * Supports layout descriptions and the writing of their rows. The SqlText operators join query
 * text and append bound values in the same order. The field builders make the LayoutField entries
 * of a LayoutSpec, and the name helpers derive a layout's file, table and log names from its
 * exporter name. LayoutRows is what an exporter writes one layout through: append opens a row in
 * the PacketTable, set fills it by field name, and post runs the spec's row checks, logs their
 * entries through the Frame and closes the row. lawForm and lawCheck format law references and
 * look them up through the Frame.
 */
#include "generator/layout.h"

#include "core/errors.h"
#include "generator/frame.h"

namespace xrbqj::generator {

// Values are appended in text order, so each ? stays matched with its value.
SqlText &operator+=(SqlText &a, const SqlText &b)
{
    a.text += b.text;
    a.values += b.values;
    return a;
}

SqlText &operator+=(SqlText &a, const QString &text)
{
    a.text += text;
    return a;
}

SqlText operator+(SqlText a, const SqlText &b)
{
    return a += b;
}

SqlText operator+(SqlText a, const QString &text)
{
    return a += text;
}

SqlText operator+(const QString &text, const SqlText &b)
{
    // Text placed in front adds no values, so b's values still line up with its placeholders.
    return SqlText{text + b.text, b.values};
}

QString RowView::text(const QString &field) const
{
    // A view with no source row, such as the one post builds, reads every field as empty.
    if (tableRow < 0)
        return {};
    return table.value(tableRow, field).toString().trimmed();
}

LayoutField S(const QString &name, int width, const QString &source, int size)
{
    return LayoutField{str(name, width), source, QStringLiteral("S"), size < 0 ? width : size, {}};
}

LayoutField V(const QString &name, int width, const QString &source, int size)
{
    return LayoutField{str(name, width), source, QStringLiteral("V"), size, {}};
}

LayoutField D(const QString &name, const QString &source, int width)
{
    return LayoutField{str(name, width), source, QStringLiteral("D"), 0, {}};
}

LayoutField I(const QString &name, int width, const QString &source, int size)
{
    return LayoutField{str(name, width), source, QStringLiteral("I"), size, {}};
}

LayoutField Int(const QString &name, const QString &source)
{
    return LayoutField{i4(name), source, QString(), 0, {}};
}

LayoutField Computed(const PacketField &field, ValueFunction compute)
{
    return LayoutField{field, QString(), QString(), 0, std::move(compute)};
}

LayoutField Unfilled(const PacketField &field)
{
    return LayoutField{field, QString(), QString(), 0, {}};
}

QString layoutFileName(const QString &exporter)
{
    // These are the exporters whose file name does not follow the uppercase-plus-.XML rule. The
    // lookup uses the uppercased name, so "contratos" gives CONTRATO.XML, while "abc" gives
    // ABC.XML.
    static const QHash<QString, QString> exceptions{
        {QStringLiteral("CONTRATOS"), QStringLiteral("CONTRATO.XML")},
        {QStringLiteral("PARTICIPACAO_PROC_LICIT"), QStringLiteral("PARTICIPACAO_PROC_LICIT_ITEM.XML")},
        {QStringLiteral("ANULACAO_ESTORNO_DESC_LIQUID"), QStringLiteral("ANULACAO_ESTORNO_DESC_LIQUIDAD.XML")},
        {QStringLiteral("INSCR_DIVIDA_ATIVA_N_TRIBUTARIA"), QStringLiteral("INSCRICAO_DIV_ATIVA_NAO_TRIBUT.XML")},
        {QStringLiteral("INSCR_DIVIDA_ATIVA_TRIBUTARIA"), QStringLiteral("INSCRICAO_DIV_ATIVA_TRIBUT.XML")},
        {QStringLiteral("LANCAMENTO_CONTABIL_DIARIO"), QStringLiteral("LANCAMENTO_CONTABIL_DIARIO_XRB.XML")},
    };
    const QString upper = exporter.toUpper();
    return exceptions.value(upper, upper + QStringLiteral(".XML"));
}

QString mixedCase(const QString &exporter)
{
    // Lowercases the name, then capitalizes the first letter and each letter after an underscore,
    // e.g. "NOTA_FISCAL" becomes "Nota_Fiscal".
    QString out = exporter.toLower();
    bool start = true;
    for (QChar &c : out) {
        if (start)
            c = c.toUpper();
        start = c == QLatin1Char('_');
    }
    return out;
}

QString LayoutSpec::fileName() const
{
    return layoutFileName(exporter);
}

QString LayoutSpec::tableName() const
{
    // An empty table name falls back to the mixed-case exporter name; logName in turn falls back
    // to the table name.
    return table.isEmpty() ? mixedCase(exporter) : table;
}

QString LayoutSpec::logName() const
{
    return log.isEmpty() ? tableName() : log;
}

QList<PacketField> LayoutSpec::packetFields() const
{
    QList<PacketField> out;
    out.reserve(fields.size());
    for (const LayoutField &f : fields)
        out << f.field;
    return out;
}

LayoutRows::LayoutRows(Frame &frame, const LayoutSpec &spec, PacketTable &table)
    : m_frame(frame), m_spec(spec), m_table(table)
{
}

RunState &LayoutRows::state() const
{
    return m_frame.state();
}

Database &LayoutRows::database() const
{
    return m_frame.database();
}

void LayoutRows::expect(int rows)
{
    m_frame.setBar(Bar::Arquivo, 0, rows);
}

void LayoutRows::append()
{
    m_row = m_table.appendRow();
}

int LayoutRows::column(const QString &field)
{
    // Field indexes are cached by name, so each field is looked up only once; an unknown field
    // throws when it is first looked up.
    auto it = m_columns.constFind(field);
    if (it == m_columns.cend()) {
        const int c = m_table.fieldIndex(field);
        if (c < 0)
            throw Error(QStringLiteral("Campo %1 não existe no layout %2").arg(field, m_spec.exporter));
        it = m_columns.insert(field, c);
    }
    return *it;
}

void LayoutRows::set(const QString &field, const QVariant &value)
{
    // Calling set before append, or after post has reset m_row, throws.
    if (m_row < 0)
        throw Error(QStringLiteral("Campo %1 preenchido fora de uma linha do layout %2").arg(field, m_spec.exporter));
    const int c = column(field);
    // A blank text in an integer field leaves it without a value, as the
    // generic writer does.
    if (m_table.fields().at(c).type == FieldType::Integer && value.typeId() == QMetaType::QString
        && value.toString().trimmed().isEmpty()) {
        m_table.setValue(m_row, c, QVariant());
        return;
    }
    m_table.setValue(m_row, c, value);
}

bool LayoutRows::post()
{
    const SourceTable none;
    RunState &s = m_frame.state();
    // The checks see only the written row: there is no source table (row -1), and m_row + 1 gives
    // a 1-based record number.
    const RowView view{none, -1, m_table, m_row, m_row + 1, s, m_frame};
    for (const RowCheck &check : m_spec.checks) {
        for (const LogEntry &e : check(view)) {
            // An entry marked as a notice also sets the Frame's indicativo flag; every entry is
            // logged under the layout's log name.
            if (e.notice)
                m_frame.setIndicativo();
            m_frame.log(s.tipoArq, m_spec.logName(), view.recordNumber, e.resolver, e.message);
        }
    }
    m_row = -1;
    m_frame.rowDone();
    // Returns false once a stop has been requested, which tells the exporter to write no more
    // rows.
    return !m_frame.stopRequested();
}

// The message reads e.g. "reason (arquivo X.XML, registro 3, campo Y)"; the field part is left out
// when the column is empty.
RowValueError::RowValueError(const QString &reason, const QString &layout, int record, const QString &column)
    : ConversionError(reason + QStringLiteral(" (arquivo %1, registro %2%3)")
                                   .arg(layout)
                                   .arg(record)
                                   .arg(column.isEmpty() ? QString() : QStringLiteral(", campo ") + column)),
      m_reason(reason), m_layout(layout), m_column(column), m_record(record)
{
}

std::function<SqlText(const RunState &)> fixedQuery(const QString &sql)
{
    return [sql](const RunState &) { return SqlText{sql, {}}; };
}

QString lawForm(const QVariant &number, const QVariant &year)
{
    // A missing number reads as 0, as the integer of an empty field does.
    bool ok = false;
    qlonglong n = number.toLongLong(&ok);
    if (!ok)
        n = 0;
    // A missing year stays empty rather than reading as "0".
    const QString yearText = year.isNull() ? QString() : year.toString();
    // Number 42 with year 2020 gives "00042/2020"; a missing number with a null year gives
    // "00000/"; anything past ten characters is cut off.
    QString text = QString::number(n).rightJustified(5, QLatin1Char('0')) + QLatin1Char('/') + yearText;
    return text.left(10);
}

RowCheck lawCheck(LawScope scope, const QString &field)
{
    // An empty field passes. Otherwise the first five characters are read as the law number and
    // looked up in the chosen scope; a prefix that is not a number counts as not found.
    return [scope, field](const RowView &row) -> QList<LogEntry> {
        const QString value = row.text(field);
        if (value.isEmpty())
            return {};
        bool ok = false;
        const int number = value.left(5).toInt(&ok);
        bool found = false;
        if (ok) {
            switch (scope) {
            case LawScope::AnyEntity:
                found = row.frame.lawExists(number);
                break;
            case LawScope::RowEntity:
                found = row.frame.lawExists(number, row.src(QStringLiteral("EMPRESA")).toInt());
                break;
            case LawScope::RunEntity:
                found = row.frame.lawExists(number, row.state.entidadeNumber());
                break;
            }
        }
        if (found)
            return {};
        // The entry carries the field's raw, untrimmed value followed by a closing parenthesis.
        return {LogEntry{kLawResolver, kLawMissingMessage + row.table.value(row.tableRow, field).toString() + QLatin1Char(')'), false}};
    };
}

} // namespace xrbqj::generator
