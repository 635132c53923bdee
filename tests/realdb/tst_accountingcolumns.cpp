// The columns of the accounting system the module relies on are the ones
// db/accounting_columns.txt lists, and the list says truly what uses each.
//
// Every feature is driven over the demo municipality while every statement
// the program sends is noted with the feature it served: the checks before a
// delivery and every layout of the four kinds of delivery, every annex
// (consolidated and for an entity), every window the program registers (its
// reads, its lookups and searches, its saves), the error-log report and the
// locked-database check. Then:
// - every statement must prepare on a database made from the list alone (and
//   the module's own tables): a statement that names a column the list lacks
//   fails, naming the statement and the column;
// - the columns the engine says each statement depends on, gathered per
//   feature, must be exactly the uses the list gives;
// - no statement may read an accounting table with "*": what it reads would
//   depend on the database it meets;
// - each listed column has the type of our DDL.
// XRBQJ_WRITE_COLUMN_LIST=<file> writes the list as the statements show it.

#include "demofixture.h"
#include "statementlog.h"

#include "annexes/engine/annexlist.h"
#include "annexes/engine/annexregistry.h"
#include "annexes/engine/pipeline.h"
#include "app/frmprincipal.h"
#include "config/frmentidade.h"
#include "config/mappings.h"
#include "annexes/frmanexo.h"
#include "app/frmlicittemp.h"
#include "core/accountingschema.h"
#include "core/database.h"
#include "core/dberror.h"
#include "core/reportheader.h"
#include "core/schema.h"
#include "entry/entryform.h"
#include "generator/generator.h"
#include "generator/layoutregistry.h"
#include "reports/layoutstore.h"
#include "reports/rellog.h"
#include "widgets/formregistry.h"
#include "widgets/lookup.h"
#include "windowfixture.h"

#include <QApplication>
#include <QLineEdit>
#include <QDir>
#include <QFile>
#include <QRadioButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTest>
#include <QTime>
#include <QTimer>

using namespace xrbqj;
using namespace xrbqj::test;

namespace {

QString kindGroup(generator::Kind k)
{
    switch (k) {
    case generator::Kind::CargaInicial: return QStringLiteral("Carga Inicial");
    case generator::Kind::Orcamento: return QStringLiteral("Orçamento");
    case generator::Kind::Mensal: return QStringLiteral("Mensal");
    case generator::Kind::Tempestivos: return QStringLiteral("Tempestivos");
    }
    return {};
}

// Names the feature after the layout each file belongs to.
class Labeler final : public generator::GeneratorObserver
{
public:
    Labeler(StatementLog &log, QString group) : m_log(log), m_group(std::move(group))
    {
        for (const QString &name : generator::registeredLayouts())
            m_exporter.insert(generator::findLayout(name)->fileName(), name);
    }
    void fileStarted(const QString &, const QString &fileName) override
    {
        m_log.setFeature(m_group + QStringLiteral(": ") + m_exporter.value(fileName, fileName));
    }

private:
    StatementLog &m_log;
    QString m_group;
    QHash<QString, QString> m_exporter;
};

// Order of the names within a group of the list: kinds and annexes as the
// module orders them, the rest alphabetically.
int nameRank(const QString &group, const QString &name)
{
    if (group == QStringLiteral("Verificações")) {
        const QStringList kinds{QStringLiteral("Carga Inicial"), QStringLiteral("Orçamento"), QStringLiteral("Mensal"),
                                QStringLiteral("Tempestivos")};
        return int(kinds.indexOf(name));
    }
    if (group == QStringLiteral("Anexos")) {
        const auto &list = annexes::annexList();
        for (int i = 0; i < list.size(); ++i)
            if (list.at(i).number == name)
                return i;
    }
    return -1;
}

QString usersText(const QSet<QString> &features)
{
    QMap<int, QStringList> byGroup;
    for (const QString &f : features) {
        const int colon = int(f.indexOf(QLatin1Char(':')));
        byGroup[int(featureGroups().indexOf(f.left(colon)))] << f.mid(colon + 1).trimmed();
    }
    QStringList parts;
    for (auto it = byGroup.begin(); it != byGroup.end(); ++it) {
        const QString group = featureGroups().at(it.key());
        QStringList names = it.value();
        std::sort(names.begin(), names.end(), [&](const QString &a, const QString &b) {
            const int ra = nameRank(group, a), rb = nameRank(group, b);
            return ra != rb ? ra < rb : a < b;
        });
        parts << group + QStringLiteral(": ") + names.join(QStringLiteral(", "));
    }
    return parts.join(QStringLiteral("; "));
}

// The tables a statement reads with "*": for "A.*" the table named A, for a
// bare "*" every table it names (an empty name when it cannot tell).
QStringList starredTables(const QString &sql)
{
    static const QRegularExpression star(QStringLiteral("(?:\\bSELECT|\\bDISTINCT|,)\\s*(?:([A-Za-z_][A-Za-z0-9_$]*)\\s*\\.\\s*)?\\*"),
                                         QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression named(QStringLiteral("\\b(?:FROM|JOIN)\\s+([A-Za-z_][A-Za-z0-9_$]*)(?:\\s+(?:AS\\s+)?([A-Za-z_][A-Za-z0-9_$]*))?"),
                                          QRegularExpression::CaseInsensitiveOption);
    QHash<QString, QString> aliases;
    QStringList all;
    for (auto it = named.globalMatch(sql); it.hasNext();) {
        const auto m = it.next();
        all << m.captured(1);
        aliases.insert(m.captured(1).toUpper(), m.captured(1));
        if (!m.captured(2).isEmpty())
            aliases.insert(m.captured(2).toUpper(), m.captured(1));
    }
    QStringList out;
    for (auto it = star.globalMatch(sql); it.hasNext();) {
        const QString qualifier = it.next().captured(1);
        if (qualifier.isEmpty())
            out << (all.isEmpty() ? QStringList{QString()} : all);
        else
            out << aliases.value(qualifier.toUpper());
    }
    return out;
}

QString featureNames(const Statement &s)
{
    QStringList names(s.features.cbegin(), s.features.cend());
    names.sort();
    return names.join(QStringLiteral(", "));
}

} // namespace

class TstAccountingColumns : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void everyStatementPreparesOnTheList();
    void noStarOverAccountingTables();
    void usesAreTheList();
    void typesAreTheDdl();
    void theDemoHasEveryColumn();
    void writesWereMade_data();
    void writesWereMade();

private:
    void driveDeliveries();
    void driveAnnexes();
    void driveWindows();
    void driveOthers();
    void driveWindow(const QString &className);

    QTemporaryDir m_root;
    QString m_demo;
    std::unique_ptr<Database> m_db;
    std::unique_ptr<StatementLog> m_log;
    QList<Statement> m_statements;
    // The database made from the list alone.
    std::unique_ptr<Database> m_listDb;
    QString m_listPath;
    // What each statement depends on, by the engine, over our whole DDL.
    std::unique_ptr<TestDatabase> m_ddlDb;
    QMap<QString, QSet<QString>> m_used; // "TABLE.COLUMN" -> features
    QStringList m_probeErrors;
    QMap<QString, QString> m_ddlTypes;
    QSet<QString> m_accounting; // tables, views and procedures of the accounting system in our DDL
};

void TstAccountingColumns::initTestCase()
{
    QVERIFY(m_root.isValid());
    m_demo = m_root.filePath(QStringLiteral("demo"));
    const QString failed = makeDemo(m_demo);
    QVERIFY2(failed.isEmpty(), qPrintable(failed));
    qputenv("XRBQJ_PROGRAM_DIR", QFile::encodeName(m_demo));
    m_db = std::make_unique<Database>(QStringLiteral("demo"));
    m_db->connect(DbTarget{QString(), demoDatabase(m_demo)});

    Boxes boxes; // whatever a window says, nobody is there to read it
    m_log = std::make_unique<StatementLog>();
    try {
        driveDeliveries();
        driveAnnexes();
        driveWindows();
        driveOthers();
    } catch (const Error &e) {
        QFAIL(qPrintable(m_log->feature() + QStringLiteral(": ") + e.message() + QStringLiteral("\n") + boxes.texts().join(QStringLiteral("\n"))));
    }
    m_statements = m_log->statements();
    m_log.reset();
    QVERIFY(m_statements.size() > 200);

    // The list alone, with the module's own tables.
    const DbCredentials cred = DbCredentials::fromSettings();
    m_listPath = m_root.filePath(QStringLiteral("lista.fdb"));
    createDatabaseFile(QString(), m_listPath, cred.user, cred.password);
    m_listDb = std::make_unique<Database>(QStringLiteral("lista"));
    m_listDb->connect(DbTarget{QString(), m_listPath}, cred);
    for (const QString &statement : AccountingColumns::builtIn().createStatements()) {
        QSqlQuery q(m_listDb->sql());
        QVERIFY2(q.exec(statement), qPrintable(statement));
    }
    QStringList moduleDdl;
    for (const QString &file : ddlFiles(QStringLiteral(XRBQJ_DDL_DIR))) {
        const QString name = QFileInfo(file).fileName();
        if (name.startsWith(QLatin1String("005")) || name.startsWith(QLatin1Char('1')) || name.startsWith(QLatin1String("999")))
            moduleDdl << file;
    }
    runSqlFiles(*m_listDb, moduleDdl);

    // What each statement depends on, as the engine compiles it over our DDL.
    m_ddlDb = TestDatabase::create();
    Database &ddl = m_ddlDb->database();
    m_ddlTypes = catalogueTypes(ddl);
    m_accounting = [&] {
        QSet<QString> objects;
        for (auto it = m_ddlTypes.cbegin(); it != m_ddlTypes.cend(); ++it) {
            const QString object = it.key().section(QRegularExpression(QStringLiteral("[.(]")), 0, 0);
            if (!object.startsWith(QLatin1String("XRBQJ_")) && object != QLatin1String("RB_RELATORIOS"))
                objects.insert(object);
        }
        return objects;
    }();
    QHash<QString, int> probeOf;
    for (int i = 0; i < m_statements.size(); ++i) {
        const Statement &s = m_statements.at(i);
        // The number of columns a query gives (the engine tells it once it ran).
        int outputs = 0;
        if (s.sql.trimmed().startsWith(QLatin1String("SELECT"), Qt::CaseInsensitive)) {
            QSqlQuery q(ddl.sql());
            if (q.prepare(s.sql)) {
                for (const QVariant &v : s.values)
                    q.addBindValue(v);
                if (q.exec())
                    outputs = q.record().count();
            }
        }
        const QString name = QStringLiteral("XQPROBE_%1").arg(i);
        const QString error = createDependencyProbe(ddl, name, s, outputs);
        if (!error.isEmpty())
            m_probeErrors << featureNames(s) + QStringLiteral(":\n") + error;
        probeOf.insert(name, i);
    }
    const auto deps = probeDependencies(ddl, QStringLiteral("XQPROBE_"));
    for (auto it = deps.cbegin(); it != deps.cend(); ++it) {
        const Statement &s = m_statements.at(probeOf.value(it.key()));
        for (QString column : it.value()) {
            const QString object = column.section(QRegularExpression(QStringLiteral("[.(]")), 0, 0);
            if (!m_accounting.contains(object))
                continue;
            if (column.endsWith(QLatin1String("(*)"))) {
                // A procedure called: its every input.
                for (auto t = m_ddlTypes.cbegin(); t != m_ddlTypes.cend(); ++t)
                    if (t.key().startsWith(object + QLatin1Char('(')))
                        m_used[t.key()] += s.features;
                continue;
            }
            m_used[column] += s.features;
        }
    }
}

void TstAccountingColumns::cleanupTestCase()
{
    m_listDb.reset();
    m_ddlDb.reset();
    m_db.reset();
}

void TstAccountingColumns::driveDeliveries()
{
    using generator::Kind;
    for (Kind kind : {Kind::CargaInicial, Kind::Orcamento, Kind::Mensal, Kind::Tempestivos}) {
        const QString out = m_root.filePath(QStringLiteral("saida-%1").arg(int(kind)));
        QDir().mkpath(out);
        const generator::Options o = januaryDelivery(kind, out);
        const QString group = kindGroup(kind);
        m_log->setFeature(QStringLiteral("Verificações: ") + group);
        Labeler labeler(*m_log, group);
        generator::Generator g;
        const generator::Outcome outcome = g.run(*m_db, o, &labeler);
        QVERIFY2(outcome.status == generator::Outcome::Success || outcome.status == generator::Outcome::FilesWithErrors,
                 qPrintable(group + QStringLiteral(": ") + outcome.notice.text));
    }
}

void TstAccountingColumns::driveAnnexes()
{
    SqlLayoutStore store(*m_db);
    for (const annexes::AnnexListItem &item : annexes::annexList()) {
        const auto spec = annexes::findAnnex(item.number);
        QVERIFY2(spec, qPrintable(item.number));
        m_log->setFeature(QStringLiteral("Anexos: ") + item.number);
        QList<annexes::AnnexRequest> requests;
        if (spec->entityChoice != annexes::EntityChoice::Required)
            requests << annexes::AnnexRequest{1, false, QString()};
        if (spec->entityChoice != annexes::EntityChoice::None)
            requests << annexes::AnnexRequest{1, true, QStringLiteral("1")};
        for (const annexes::AnnexRequest &r : requests) {
            Report report = annexes::annexReport(*spec);
            annexes::prepareAnnex(*m_db, store, *spec, r, report);
        }
    }
}

void TstAccountingColumns::driveWindows()
{
    // Every modal window a window opens (its lookups) is searched in every way
    // it offers, then cancelled.
    QTimer closer;
    bool closing = false;
    connect(&closer, &QTimer::timeout, this, [&closing] {
        auto *d = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (closing || !d || !d->isVisible())
            return;
        closing = true;
        if (auto *l = qobject_cast<ui::LookupWindow *>(d)) {
            const int options = int(l->findChildren<QRadioButton *>().size());
            for (int i = 0; i < qMax(options, 1); ++i) {
                if (options > 0)
                    l->chooseOption(i);
                l->setSearchText(QStringLiteral("1"));
                l->search();
            }
        }
        d->reject();
        closing = false;
    });
    closer.start(10);
    for (const QString &name : ui::FormRegistry::instance().names())
        driveWindow(name);

    // An annex window, opened from the annex list: the entity typed and
    // checked, and the entity lookup.
    m_log->setFeature(QStringLiteral("Janelas: TFrmAnexos"));
    {
        ui::FrmAnexo window(*m_db, annexes::findAnnex(QStringLiteral("II")));
        window.show();
        if (window.entityChoice())
            QTest::mouseClick(window.entityChoice(), Qt::LeftButton);
        window.entityEdit()->setText(QStringLiteral("1"));
        window.leaveEntity();
        window.chooseEntity();
    }
}

// Opens a window the way the main window does, reaches every lookup and
// search it has, and saves a change where it writes to the accounting tables.
void TstAccountingColumns::driveWindow(const QString &className)
{
    m_log->setFeature(QStringLiteral("Janelas: ") + className);
    QWidget host;
    QWidget *w = nullptr;
    try {
        w = ui::FormRegistry::instance().create(className, *m_db, &host);
    } catch (const Error &e) {
        QFAIL(qPrintable(className + QStringLiteral(": ") + e.message()));
    }
    QVERIFY2(w, qPrintable(className));
    host.show();
    w->show();
    QCoreApplication::processEvents();

    if (auto *form = qobject_cast<ui::EntryForm *>(w)) {
        EditSession &session = form->session();
        for (const ui::FieldDef &f : form->definition().fields) {
            if (f.lookup.exists)
                f.lookup.exists(session, QStringLiteral("1"));
            if (f.lookup.choose)
                f.lookup.choose(session, form);
        }
        for (const ui::ExtraButton &b : form->definition().buttons)
            b.run(*form);
        try {
            session.include();
            session.cancel();
        } catch (const Error &) {
        }
    } else if (auto *mapping = qobject_cast<ui::MappingForm *>(w)) {
        mapping->alter();
        CachedTable &t = mapping->table();
        if (t.rowCount() > 0) {
            const QString column = mapping->definition().updatable.first();
            const QVariant old = t.value(0, t.columnIndex(column));
            t.setValue(0, t.columnIndex(column), old.toString().trimmed() == QLatin1String("1") ? QStringLiteral("2") : QStringLiteral("1"));
            mapping->confirm();
        }
        if (mapping->isEditing())
            mapping->cancel();
    } else if (auto *entity = qobject_cast<ui::FrmEntidade *>(w)) {
        entity->alter();
        entity->session().setValue(QStringLiteral("FONE"), QStringLiteral("(11)5555-%1").arg(QTime::currentTime().msec(), 4, 10, QLatin1Char('0')));
        entity->confirm();
        if (entity->isEditing())
            entity->closeOrCancel();
    } else if (auto *licit = qobject_cast<ui::FrmLicitTemp *>(w)) {
        CachedTable &t = licit->table();
        if (t.rowCount() > 0) {
            t.setCurrentRow(0);
            t.edit();
            const QDate day(kDemoYear, 2, 27);
            t.setValue(QStringLiteral("DTENVIO_XRB"), t.value(QStringLiteral("DTENVIO_XRB")).toDate() == day ? day.addDays(1) : day);
            t.post();
            licit->savePosted();
        }
    }
    QCoreApplication::processEvents();
    delete w;
}

void TstAccountingColumns::driveOthers()
{
    // The main window reads the client row for its status bar.
    {
        m_log->setFeature(QStringLiteral("Janelas: TFrmPrincipalQJ8"));
        ui::FrmPrincipalQJ8 main(*m_db);
        main.show();
        QCoreApplication::processEvents();
    }
    // The error log's report: the logo and the entity's header.
    m_log->setFeature(QStringLiteral("Outros: relatório do log de erros"));
    relLogInput(generator::ErrorLog::fieldNames(), {}, *m_db, 1);
    // A database locked for maintenance is told as such.
    m_log->setFeature(QStringLiteral("Outros: aviso de base bloqueada"));
    TrataErroBanco(QStringLiteral("OPERAçãO NãO PERMITIDA, BANCO DE DADOS BLOQUEADO!"));
    // Header and signatures of the annexes, each way they can be found.
    m_log->setFeature(QStringLiteral("Outros: cabeçalho e assinaturas dos anexos"));
    for (int entity : {0, 1, 99})
        for (const QString &date : {QString(), QStringLiteral("31/01/%1").arg(kDemoYear), QStringLiteral("01/01/1900")})
            for (const QString &unit : {QString(), QStringLiteral("0201")}) {
                Retorna_Entidade(*m_db, entity);
                Retorna_Assinatura(*m_db, date, unit, entity);
                for (const QString &cargo : {QStringLiteral("TESOUREIRO"), QStringLiteral("AUTORIDADE"), QStringLiteral("CONTADOR"),
                                             QStringLiteral("FINANCAS")})
                    Retorna_Cargo(*m_db, cargo, QStringLiteral("NOME"), entity);
            }
}

void TstAccountingColumns::everyStatementPreparesOnTheList()
{
    QStringList failures;
    for (const Statement &s : std::as_const(m_statements)) {
        QSqlQuery q(m_listDb->sql());
        if (!q.prepare(s.sql)) {
            const QSqlError e = q.lastError();
            failures << QStringLiteral("%1\n  %2\n  -> %3")
                            .arg(featureNames(s), s.sql.simplified(),
                                 (e.databaseText().isEmpty() ? e.text() : e.databaseText()).simplified());
        }
    }
    for (const QString &f : std::as_const(failures))
        qWarning("%s", qPrintable(f));
    QVERIFY2(failures.isEmpty(), "statements that name what the list lacks (above)");
}

void TstAccountingColumns::noStarOverAccountingTables()
{
    QStringList stars;
    for (const Statement &s : std::as_const(m_statements)) {
        if (!selectsStar(s.sql))
            continue;
        // Our own tables may be read whole: they are what our DDL makes them.
        bool accounting = false;
        for (const QString &table : starredTables(s.sql))
            accounting = accounting || table.isEmpty() || m_accounting.contains(table.toUpper());
        if (accounting)
            stars << featureNames(s) + QStringLiteral(": ") + s.sql.simplified();
    }
    for (const QString &f : std::as_const(stars))
        qWarning("%s", qPrintable(f));
    QVERIFY2(stars.isEmpty(), "statements that read an accounting table with * (above)");
}

void TstAccountingColumns::usesAreTheList()
{
    for (const QString &f : std::as_const(m_probeErrors))
        qWarning("%s", qPrintable(f));
    QVERIFY2(m_probeErrors.isEmpty(), "statements the engine could not compile as a procedure (above)");

    const AccountingColumns &list = AccountingColumns::builtIn();
    QMap<QString, QSet<QString>> listed;
    QHash<QString, QString> notes;
    for (const AccountingColumn &c : list.columns()) {
        listed.insert(c.name(), QSet<QString>(c.users.cbegin(), c.users.cend()));
        notes.insert(c.name(), c.note);
    }

    const QByteArray target = qgetenv("XRBQJ_WRITE_COLUMN_LIST");
    if (!target.isEmpty()) {
        const QStringList names = m_used.keys();
        int nameWidth = 0, typeWidth = 0;
        for (const QString &n : names) {
            nameWidth = qMax(nameWidth, int(n.size()));
            typeWidth = qMax(typeWidth, int(m_ddlTypes.value(n).size()));
        }
        QFile header(QStringLiteral(XRBQJ_SOURCE_DIR "/db/accounting_columns.txt"));
        QString text;
        // The list's heading comment is kept.
        if (header.open(QIODevice::ReadOnly)) {
            for (const QString &line : QString::fromUtf8(header.readAll()).split(QLatin1Char('\n'))) {
                if (!line.startsWith(QLatin1Char('#')))
                    break;
                text += line + QLatin1Char('\n');
            }
        }
        text += QLatin1Char('\n');
        for (const QString &n : names) {
            QString line = n.leftJustified(nameWidth) + QStringLiteral(" | ") + m_ddlTypes.value(n).leftJustified(typeWidth)
                         + QStringLiteral(" | ") + usersText(m_used.value(n));
            if (!notes.value(n).isEmpty())
                line += QStringLiteral(" | ") + notes.value(n);
            text += line + QLatin1Char('\n');
        }
        QFile f(QString::fromLocal8Bit(target));
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(text.toUtf8());
    }

    QStringList differences;
    for (auto it = m_used.cbegin(); it != m_used.cend(); ++it) {
        if (!listed.contains(it.key())) {
            differences << QStringLiteral("%1 is not listed; used by %2").arg(it.key(), usersText(it.value()));
            continue;
        }
        const QSet<QString> &l = listed.value(it.key());
        if (l != it.value())
            differences << QStringLiteral("%1: the list says \"%2\", the statements \"%3\"")
                               .arg(it.key(), usersText(l), usersText(it.value()));
    }
    for (auto it = listed.cbegin(); it != listed.cend(); ++it)
        if (!m_used.contains(it.key()))
            differences << QStringLiteral("%1 is listed but no statement uses it").arg(it.key());
    for (const QString &f : std::as_const(differences))
        qWarning("%s", qPrintable(f));
    QVERIFY2(differences.isEmpty(), "the list differs from what the statements use (above)");
}

void TstAccountingColumns::typesAreTheDdl()
{
    QStringList differences;
    for (const AccountingColumn &c : AccountingColumns::builtIn().columns()) {
        const QString ddl = m_ddlTypes.value(c.name());
        if (ddl != c.type)
            differences << QStringLiteral("%1: list %2, DDL %3").arg(c.name(), c.type, ddl.isEmpty() ? QStringLiteral("(none)") : ddl);
    }
    for (const QString &f : std::as_const(differences))
        qWarning("%s", qPrintable(f));
    QVERIFY2(differences.isEmpty(), "the list differs from what the statements use (above)");
}

// The demo municipality is what a database ready for its first delivery is.
void TstAccountingColumns::theDemoHasEveryColumn()
{
    const AccountingSchemaCheck check = checkAccountingSchema(*m_db);
    QVERIFY2(check.complete(), qPrintable(accountingSchemaReport(check)));
    QCOMPARE(check.columnsListed, int(AccountingColumns::builtIn().columns().size()));
}

// The windows that write to the accounting tables did write while driven,
// so their statements are among those checked.
void TstAccountingColumns::writesWereMade_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("table");
    QTest::newRow("TFrmDespesa") << "TFrmDespesa" << "DESDIS";
    QTest::newRow("TFrmReceita") << "TFrmReceita" << "RECDIS";
    QTest::newRow("TFrmResto") << "TFrmResto" << "DESPES";
    QTest::newRow("TFrmTipoOrgao") << "TFrmTipoOrgao" << "TABORGAO";
    QTest::newRow("TFrmUnidOrc") << "TFrmUnidOrc" << "TABUNIDADE";
    QTest::newRow("TFrmEntidade") << "TFrmEntidade" << "TABEMPRESA";
    QTest::newRow("TFrmLicitTemp") << "TFrmLicitTemp" << "CADLIC";
}

void TstAccountingColumns::writesWereMade()
{
    QFETCH(QString, window);
    QFETCH(QString, table);
    const QRegularExpression update(QStringLiteral("^UPDATE \"?%1\"? ").arg(table), QRegularExpression::CaseInsensitiveOption);
    bool found = false;
    for (const Statement &s : std::as_const(m_statements))
        found = found || (s.features.contains(QStringLiteral("Janelas: ") + window) && update.match(s.sql.trimmed()).hasMatch());
    QVERIFY(found);
}

QTEST_MAIN(TstAccountingColumns)
#include "tst_accountingcolumns.moc"
