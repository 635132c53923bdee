/*
 * Runs a delivery's layouts one file at a time and keeps what they share. runLayout announces the
 * file with criarArq, loads the layout's NORVA tables, fills a PacketTable either through the
 * layout's produce function or through writeRows, and closes it with fechaArq, whose finishFile
 * completes the file-list row and the bars. log adds rows to the shared ErrorLog and sets the
 * state's error flags unless setIndicativo came just before. Reference tables, their lookup
 * indexes, the law sets and memoised values are cached for the whole run. A stop request makes
 * most steps return early, leaving the file unsaved.
 */
#include "generator/frame.h"

#include "core/database.h"
#include "core/errors.h"
#include "core/formatter.h"
#include "core/norvaref.h"
#include "generator/layoutregistry.h"

#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QSqlQuery>
#include <QSqlRecord>

namespace xrbqj::generator {

// Any image not listed gives an empty caption.
QString imageCaption(FileImage image)
{
    switch (image) {
    case FileImage::ComErros: return QStringLiteral("Arquivo Criado com Erros");
    case FileImage::Sucesso: return QStringLiteral("Arquivo Gerado com Sucesso");
    case FileImage::SemRegistros: return QStringLiteral("Arquivo sem Registros");
    case FileImage::Preenchendo: return QStringLiteral("Arquivo sendo Preenchido");
    }
    return {};
}

// Kilobytes with three decimals and the Brazilian decimal comma: 1536 bytes gives "1,500 KB".
QString sizeText(qint64 bytes)
{
    static const QLocale br(QLocale::Portuguese, QLocale::Brazil);
    return br.toString(double(bytes) / 1024.0, 'f', 3) + QStringLiteral(" KB");
}

Frame::Frame(Database &db, RunState &state, std::atomic<bool> &stop, ErrorLog &log, GeneratorObserver *observer)
    : m_db(db), m_state(state), m_stop(stop), m_log(log), m_observer(observer)
{
}

// state.arquivo names this file in later query errors; the row appended here stays unfinished
// until finishFile finds it by name.
void Frame::criarArq(const QString &kind, const QString &fileName)
{
    if (stopRequested())
        return;
    m_state.arquivo = fileName;
    m_inHand = fileName;
    FileResult row;
    row.fileName = fileName;
    row.kind = kind;
    m_files.append(row);
    if (m_observer)
        m_observer->fileStarted(kind, fileName);
}

const SourceTable &Frame::sql(const SqlText &query, bool byEntity)
{
    // With no query the source has no columns and the row bar a total of 0; writeRows then leaves
    // source-bound fields empty instead of failing.
    if (query.isEmpty()) {
        m_source.reset();
        setBar(Bar::Arquivo, 0, 0);
        return m_source;
    }
    QSqlQuery q = m_db.query(query.text, query.values);
    const QSqlRecord record = q.record();
    QStringList columns;
    columns.reserve(record.count());
    for (int i = 0; i < record.count(); ++i)
        columns << record.fieldName(i);
    m_source.reset(columns);

    // -1 tells fetch to keep every row; a column index is looked up only for a real entity, and a
    // query without EMPRESA then ends the run.
    int filterColumn = -1;
    if (byEntity) {
        // A blank entity is written back into the state as "0", so later layouts see the same
        // value.
        if (m_state.entidade.trimmed().isEmpty())
            m_state.entidade = QStringLiteral("0");
        if (m_state.entidade != QLatin1String("0")) {
            filterColumn = m_source.columnIndex(QStringLiteral("EMPRESA"));
            if (filterColumn < 0)
                throw Error(QStringLiteral("Campo EMPRESA não encontrado na consulta do arquivo %1").arg(m_state.arquivo));
        }
    }
    m_source.fetch(q, filterColumn, m_state.entidade);
    setBar(Bar::Arquivo, 0, m_source.rowCount());
    return m_source;
}

void Frame::fechaArq(const QString &kind, const QString &fileName, const PacketTable &table, int count)
{
    if (stopRequested())
        return;
    const QString path = m_state.outputPath(fileName);
    // With no rows and "sem registros" unticked nothing is written, and a same-named file from an
    // earlier run is deleted so it cannot pass for this one.
    if (count > 0 || m_state.gerarSemRegistros) {
        writePacket(table, path); // replaces the previous file in one step
    } else if (QFile::exists(path) && !QFile::remove(path)) {
        throw Error(QStringLiteral("Não foi possível excluir o arquivo %1").arg(path));
    }
    // state.error was set by log calls during this layout; a count of 0 overrides it, so an empty
    // file shows SemRegistros even after errors were logged.
    FileImage image = m_state.error ? FileImage::ComErros : FileImage::Sucesso;
    if (count == 0)
        image = FileImage::SemRegistros;
    Q_UNUSED(kind);
    finishFile(fileName, count, path, image);
}

void Frame::finishFile(const QString &fileName, int count, const QString &path, FileImage image)
{
    const QFileInfo info(path);
    FileResult *row = nullptr;
    // Searches from the end for an unfinished row: an exporter that runs twice in a delivery has
    // its first row already finished, so the second call completes the newer one.
    for (auto it = m_files.rbegin(); it != m_files.rend(); ++it) {
        if (!it->finished && it->fileName == fileName) {
            row = &*it;
            break;
        }
    }
    // With no announced row a new one is added under the state's tipoArq so the file still appears
    // in the list.
    if (!row) {
        FileResult r;
        r.fileName = fileName;
        r.kind = m_state.tipoArq;
        m_files.append(r);
        row = &m_files.last();
    }
    row->count = count;
    row->date = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
    row->size = sizeText(info.exists() ? info.size() : 0);
    row->image = image;
    row->finished = true;
    m_inHand.clear();
    // Clearing the file's error flag lets the next layout start without errors; errorGeral keeps
    // the run's.
    m_state.error = false;
    if (m_observer)
        m_observer->fileFinished(*row);
    advanceBar(Bar::Tipo);
    advanceBar(Bar::Geral);
}

void Frame::log(const QString &kind, const QString &layoutName, int recordNumber, const QString &resolver,
                const QString &message)
{
    if (stopRequested())
        return;
    // A notice leaves both error flags untouched; anything else marks the file and the whole run
    // as having errors.
    if (!m_state.indicativo) {
        m_state.error = true;
        m_state.errorGeral = true;
    }
    LogRow row;
    row.tipoArquivo = kind;
    row.arquivo = layoutName;
    row.registro = recordNumber;
    row.descricao = message;
    row.resolver = resolver;
    row.notice = m_state.indicativo;
    const QDateTime now = QDateTime::currentDateTime();
    row.data = now.date();
    row.hora = now.time();
    m_log.append(row);
    if (m_observer)
        m_observer->logAppended(row);
    // The flag covers exactly one log call, so each notice needs its own setIndicativo.
    m_state.indicativo = false;
}

const PacketTable &Frame::arqNorva(const QString &name)
{
    // Cached by upper-cased name, while the file loaded keeps the given case plus ".xml"; the
    // table becomes current even when it came from the cache.
    const QString key = name.toUpper();
    auto it = m_norva.find(key);
    if (it == m_norva.end())
        it = m_norva.insert(key, loadNorvaTable(m_state.localNorvaBase, m_state.ano, name + QStringLiteral(".xml")));
    m_cdsVer = it.value();
    m_cdsVerName = key;
    return m_cdsVer;
}

bool Frame::norvaHas(const QString &column, const QString &code, const QString &filterColumn, const QString &filterValue)
{
    // Table, column, filter column and value are joined with the 0x1f control character so their
    // parts cannot run together into another key; the filter value is compared case-sensitively.
    const QString key = m_cdsVerName + QChar(0x1f) + column.toUpper() + QChar(0x1f) + filterColumn.toUpper() + QChar(0x1f) + filterValue;
    auto it = m_referenceIndex.find(key);
    if (it == m_referenceIndex.end()) {
        const PacketTable &table = m_cdsVer;
        const int c = table.fieldIndex(column);
        if (c < 0)
            throw Error(QStringLiteral("Campo %1 não encontrado na tabela do Norva").arg(column));
        int f = -1;
        if (!filterColumn.isEmpty()) {
            f = table.fieldIndex(filterColumn);
            if (f < 0)
                throw Error(QStringLiteral("Campo %1 não encontrado na tabela do Norva").arg(filterColumn));
        }
        ReferenceIndex index;
        // For an integer column the numeric values of non-null cells are indexed too, so codes can
        // match by value.
        index.integerColumn = table.fields().at(c).type == FieldType::Integer;
        for (int r = 0; r < table.rowCount(); ++r) {
            if (f >= 0 && table.text(r, f) != filterValue)
                continue;
            index.texts.insert(table.text(r, c));
            if (index.integerColumn && !table.isNull(r, c))
                index.numbers.insert(table.text(r, c).toLongLong());
        }
        it = m_referenceIndex.insert(key, std::move(index));
    }
    if (it->texts.contains(code))
        return true;
    // Example: code "001" misses the text "1" but parses to 1 and matches an integer column; in a
    // text column only the exact text matches.
    bool numeric = false;
    const qlonglong number = code.toLongLong(&numeric);
    return numeric && it->integerColumn && it->numbers.contains(number);
}

void Frame::loadLaws()
{
    if (m_lawsLoaded)
        return;
    // Every law is read once, whatever the entity; m_lawNumbers answers by number alone and
    // m_lawKeys by entity and number together.
    QSqlQuery q = m_db.query(QStringLiteral("SELECT EMPRESA, LEI_NUMERO FROM XRBQJ_LEI"));
    while (q.next()) {
        const qint64 entity = q.value(0).toLongLong();
        const qint64 number = q.value(1).toLongLong();
        m_lawNumbers.insert(number);
        // The entity is shifted into the upper 32 bits and XORed with the number's low 32 bits:
        // entity 2 and law 15 give (2 << 32) ^ 15; lawExists(number, entity) builds the same key.
        m_lawKeys.insert((entity << 32) ^ (number & 0xffffffffLL));
    }
    m_lawsLoaded = true;
}

bool Frame::lawExists(int number)
{
    loadLaws();
    return m_lawNumbers.contains(number);
}

bool Frame::lawExists(int number, int entity)
{
    loadLaws();
    return m_lawKeys.contains((qint64(entity) << 32) ^ (qint64(number) & 0xffffffffLL));
}

void Frame::rowDone()
{
    advanceBar(Bar::Arquivo);
}

void Frame::setBar(Bar bar, int position, int total)
{
    // Position and total are kept per bar so advanceBar can report against the last total set.
    m_position[int(bar)] = position;
    m_total[int(bar)] = total;
    if (m_observer)
        m_observer->progress(bar, position, total);
}

void Frame::advanceBar(Bar bar)
{
    ++m_position[int(bar)];
    if (m_observer)
        m_observer->progress(bar, m_position[int(bar)], m_total[int(bar)]);
}

namespace {
// How the generic writer fills one field, resolved once per layout.
struct FieldPlan
{
    // column -1 means the field is not read from the source; filled false leaves the field without
    // a value in every row.
    int column = -1;
    QString kind;
    int size = 0;
    FieldType type = FieldType::String;
    const ValueFunction *compute = nullptr;
    bool filled = false;
};

// The table cuts text to the field's width and converts integers; a blank
// text in an integer field leaves it without a value, as an empty field does.
QVariant fieldValue(const FieldPlan &plan, const QVariant &value)
{
    // "   " in an integer field gives no value, while "12" goes to the table unchanged.
    if (plan.type == FieldType::Integer && value.typeId() == QMetaType::QString && value.toString().trimmed().isEmpty())
        return {};
    return value;
}
} // namespace

void Frame::runLayout(const LayoutSpec &spec)
{
    if (stopRequested())
        return;
    const QString fileName = spec.fileName();
    criarArq(m_state.tipoArq, fileName);
    PacketTable table(spec.packetFields());
    // Each declared table is loaded in turn, so the last one listed is the current table when rows
    // start.
    for (const QString &name : spec.norvaTables)
        arqNorva(name);
    try {
        if (spec.produce) {
            LayoutRows rows(*this, spec, table);
            spec.produce(rows);
            // Returning before fechaArq leaves the file unsaved and its row unfinished, still in
            // hand.
            if (stopRequested())
                return; // the file is not saved
        } else if (!writeRows(spec, table)) {
            return;
        }
    } catch (const ConversionError &e) {
        // A value the row cannot be written with ends the run; the message and
        // the log say where: the layout, the record (the row in hand follows
        // those done) and the source column read last.
        const QString column = spec.produce ? QString() : m_source.lastReadColumn();
        // The row bar counts rows already done, so the row in hand is one past it: two rows done
        // and a failure on the third gives record 3.
        const RowValueError where(e.message(), spec.logName(), barPosition(Bar::Arquivo) + 1, column);
        log(m_state.tipoArq, where.layout(), where.record(),
            column.isEmpty() ? QStringLiteral("Corrija o valor no sistema contábil")
                             : QStringLiteral("Corrija o valor de %1 no sistema contábil").arg(column),
            column.isEmpty() ? e.message() : e.message() + QStringLiteral(" (campo %1)").arg(column));
        // The error is logged first so the log shows it, then rethrown, skipping fechaArq and
        // ending the run.
        throw where;
    }
    fechaArq(m_state.tipoArq, fileName, table, table.rowCount());
}

bool Frame::writeRows(const LayoutSpec &spec, PacketTable &table)
{
    const SqlText query = spec.query ? spec.query(m_state) : SqlText{};
    const SourceTable &src = sql(query, spec.byEntity);

    QList<FieldPlan> plans;
    plans.reserve(spec.fields.size());
    for (const LayoutField &f : spec.fields) {
        FieldPlan p;
        p.kind = f.kind;
        p.size = f.size;
        p.type = f.field.type;
        if (f.compute) {
            p.compute = &f.compute;
            p.filled = true;
        } else if (!f.source.isEmpty()) {
            // A missing column fails only when the query returned columns; with no query the field
            // simply stays unfilled.
            p.column = src.columnIndex(f.source);
            if (p.column < 0 && src.columnCount() > 0)
                throw Error(QStringLiteral("Campo %1 não encontrado na consulta do arquivo %2").arg(f.source, spec.fileName()));
            p.filled = p.column >= 0;
        }
        plans << p;
    }

    const QString logName = spec.logName();
    QSet<QString> keys;
    const int rows = src.rowCount();
    for (int r = 0; r < rows; ++r) {
        // tableRow is -1 while acceptRow and uniqueKey run, since no output row exists yet; the
        // record number is the 1-based source row.
        RowView view{src, r, table, -1, r + 1, m_state, *this};
        bool skip = spec.acceptRow && !spec.acceptRow(view);
        // The first row with a given key is kept and later ones with the same key are skipped.
        if (!skip && spec.uniqueKey) {
            const QString key = spec.uniqueKey(view);
            skip = keys.contains(key);
            if (!skip)
                keys.insert(key);
        }
        if (skip) {
            // Skipped rows still advance the bar, so the bar position stays equal to the source
            // rows done.
            rowDone();
            if (stopRequested())
                return false;
            continue;
        }
        const int out = table.appendRow();
        view.tableRow = out;
        for (int c = 0; c < plans.size(); ++c) {
            const FieldPlan &p = plans.at(c);
            if (!p.filled)
                continue;
            QVariant v;
            if (p.compute)
                v = (*p.compute)(view);
            else
                v = src.value(r, p.column);
            if (!p.kind.isEmpty())
                v = FormataCampo(p.kind, v, p.size);
            // c indexes both plans and the table's fields, so the plans follow the order of
            // spec.fields.
            table.setValue(out, c, fieldValue(p, v));
        }
        // Checks run after every field of the row is set, so they see the finished row; a notice
        // entry sets the flag just before its log call.
        for (const RowCheck &check : spec.checks) {
            const QList<LogEntry> entries = check(view);
            for (const LogEntry &e : entries) {
                if (e.notice)
                    setIndicativo();
                log(m_state.tipoArq, logName, view.recordNumber, e.resolver, e.message);
            }
        }
        rowDone();
        if (stopRequested())
            return false; // the file is not saved
    }
    return true;
}

void Frame::runMissing(const QString &exporter)
{
    if (stopRequested())
        return;
    const QString fileName = layoutFileName(exporter);
    criarArq(m_state.tipoArq, fileName);
    setBar(Bar::Arquivo, 0, 0);
    // An error log row with record 0, so the run cannot report success.
    log(m_state.tipoArq, exporter, 0, QString(), kLayoutMissingMessage);
    if (stopRequested())
        return;
    // A file left by an earlier version would pass for this delivery's.
    const QString path = m_state.outputPath(fileName);
    if (QFile::exists(path) && !QFile::remove(path))
        throw Error(QStringLiteral("Não foi possível excluir o arquivo %1").arg(path));
    // The row is closed with the error image and a count of 0, and the bars advance as for a
    // written file.
    finishFile(fileName, 0, path, FileImage::ComErros);
}

} // namespace xrbqj::generator
