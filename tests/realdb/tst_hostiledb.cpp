// A municipality's database was not written by us. A copy of the demo made
// hostile but valid (a third of the rows with every nullable accounting
// column empty; in a second pass a third of the rows with every free text
// column filled to its width with accented text) must still give: no crash,
// no SQL error, every delivery complete or stopped with a message that says
// where, every file written valid for the check before sending, and every
// annex of January printed.
//
// The columns the checks before a delivery compare are left as they are: a
// check that stops the run writes nothing to test, and the checks have tests
// of their own. Keys (primary, unique, foreign) are left too: the database
// would refuse the change.

#include "demofixture.h"

#include "annexes/engine/annexlist.h"
#include "annexes/engine/annexregistry.h"
#include "annexes/engine/pipeline.h"
#include "core/accountingschema.h"
#include "core/database.h"
#include "core/errors.h"
#include "core/paramxrbqj.h"
#include "generator/deliveries.h"
#include "generator/frame.h"
#include "generator/generator.h"
#include "generator/layoutregistry.h"
#include "generator/validation.h"
#include "reports/layoutstore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

using namespace xrbqj;

namespace {

// Accented cp1252 text, with what the packet files must escape.
const QString kAccented = QStringLiteral("Ação Conceição ÁÉÍÓÚ Ç ÃÕ ÂÊÔ À Ü ºª €‰–—“”‘’ &<>\"' ");

struct Column
{
    QString name;
    bool text = false;
    int length = 0;
};

QString sqlText(const QString &text)
{
    QString t = text;
    t.replace(QLatin1Char('\''), QLatin1String("''"));
    return QLatin1Char('\'') + t + QLatin1Char('\'');
}

} // namespace

class TstHostileDb : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void hostile_data();
    void hostile();

private:
    // Makes the copy hostile; how many columns it changed.
    int makeHostile(Database &db, bool wideText);

    QTemporaryDir m_root;
    QString m_demo;
    QString m_database;
};

void TstHostileDb::initTestCase()
{
    QVERIFY(m_root.isValid());
    m_demo = m_root.filePath(QStringLiteral("demo"));
    const QString failed = test::makeDemo(m_demo);
    QVERIFY2(failed.isEmpty(), qPrintable(failed));
    m_database = test::demoDatabase(m_demo);
    // The NORVA folder and the settings of the demo's program folder.
    qputenv("XRBQJ_PROGRAM_DIR", QFile::encodeName(m_demo));
}

int TstHostileDb::makeHostile(Database &db, bool wideText)
{
    // What the checks before a delivery read, and the keys.
    QSet<QString> kept;
    for (const AccountingColumn &c : AccountingColumns::builtIn().columns())
        for (const QString &u : c.users)
            if (u.startsWith(QStringLiteral("Verificações:")))
                kept.insert(c.object + QLatin1Char('.') + c.column);
    {
        QSqlQuery q = db.query(QStringLiteral(
            "SELECT TRIM(I.RDB$RELATION_NAME), TRIM(S.RDB$FIELD_NAME) FROM RDB$INDICES I "
            "JOIN RDB$INDEX_SEGMENTS S ON S.RDB$INDEX_NAME = I.RDB$INDEX_NAME "
            "WHERE I.RDB$UNIQUE_FLAG = 1 OR I.RDB$FOREIGN_KEY IS NOT NULL"));
        while (q.next())
            kept.insert(q.value(0).toString() + QLatin1Char('.') + q.value(1).toString());
    }

    // The accounting tables' nullable columns, with our DDL's nullability.
    QMap<QString, QList<Column>> tables;
    {
        QSqlQuery q = db.query(QStringLiteral(
            "SELECT TRIM(RF.RDB$RELATION_NAME), TRIM(RF.RDB$FIELD_NAME), F.RDB$FIELD_TYPE, COALESCE(F.RDB$CHARACTER_LENGTH, 0) "
            "FROM RDB$RELATION_FIELDS RF JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE "
            "JOIN RDB$RELATIONS R ON R.RDB$RELATION_NAME = RF.RDB$RELATION_NAME "
            "WHERE COALESCE(R.RDB$SYSTEM_FLAG, 0) = 0 AND R.RDB$VIEW_BLR IS NULL AND F.RDB$COMPUTED_BLR IS NULL "
            "AND COALESCE(RF.RDB$NULL_FLAG, F.RDB$NULL_FLAG, 0) = 0 ORDER BY 1, RF.RDB$FIELD_POSITION"));
        while (q.next()) {
            const QString table = q.value(0).toString();
            if (table.startsWith(QLatin1String("XRBQJ_")) || table == QLatin1String("RB_RELATORIOS"))
                continue;
            const Column c{q.value(1).toString(), q.value(2).toInt() == 14 || q.value(2).toInt() == 37, q.value(3).toInt()};
            if (!kept.contains(table + QLatin1Char('.') + c.name))
                tables[table] << c;
        }
    }

    int changed = 0;
    db.beginTransaction();
    for (auto it = tables.cbegin(); it != tables.cend(); ++it) {
        QStringList sets;
        for (const Column &c : it.value()) {
            // A third of the rows, a different third for each column.
            const QString row = QStringLiteral("MOD(ABS(HASH(RDB$DB_KEY || %1)), 3) = 0").arg(sqlText(c.name));
            if (!wideText)
                sets << QStringLiteral("%1 = CASE WHEN %2 THEN NULL ELSE %1 END").arg(c.name, row);
            else if (c.text && c.length > 0)
                sets << QStringLiteral("%1 = CASE WHEN %2 THEN RPAD(%3, %4, %3) ELSE %1 END")
                            .arg(c.name, row, sqlText(kAccented))
                            .arg(c.length);
        }
        if (sets.isEmpty())
            continue;
        db.execute(QStringLiteral("UPDATE %1 SET %2").arg(it.key(), sets.join(QStringLiteral(", "))));
        changed += int(sets.size());
    }
    db.commit();
    return changed;
}

void TstHostileDb::hostile_data()
{
    QTest::addColumn<bool>("wideText");
    QTest::newRow("colunas vazias") << false;
    QTest::newRow("texto acentuado na largura toda") << true;
}

void TstHostileDb::hostile()
{
    QFETCH(bool, wideText);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString copy = dir.filePath(QStringLiteral("hostil.fdb"));
    QVERIFY(QFile::copy(m_database, copy));
    QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner);
    Database db(QStringLiteral("hostil"));
    db.connect(DbTarget{QString(), copy});
    try {
        QVERIFY(makeHostile(db, wideText) > 100);
    } catch (const Error &e) {
        QFAIL(qPrintable(e.message()));
    }

    // The four kinds of delivery, each on its own.
    QStringList failures;
    int layoutsWritten = 0;
    using generator::Kind;
    const QString out = dir.filePath(QStringLiteral("saida"));
    QVERIFY(QDir().mkpath(out));
    for (Kind kind : {Kind::CargaInicial, Kind::Orcamento, Kind::Mensal, Kind::Tempestivos}) {
        const generator::Options o = test::januaryDelivery(kind, out);
        generator::Generator g;
        const generator::Outcome outcome = g.run(db, o);
        bool complete = outcome.status == generator::Outcome::Success || outcome.status == generator::Outcome::FilesWithErrors;
        if (!complete) {
            // Stopped: only by a value a row cannot be written with, saying where.
            const bool saysWhere = outcome.status == generator::Outcome::Failed
                && outcome.notice.text.contains(QStringLiteral(" (arquivo ")) && outcome.notice.text.contains(QStringLiteral(", registro "));
            if (!saysWhere)
                failures << QStringLiteral("kind %1 stopped: %2").arg(int(kind)).arg(outcome.notice.text);
            else
                qInfo("kind %d stopped where it says: %s", int(kind), qPrintable(outcome.notice.text));
        }
        // Then every layout of the kind on its own, so that a row that stops
        // one does not hide the others: each is written whole or stops saying
        // where, and never with an SQL error.
        for (const QString &exporter : generator::delivery(kind).order) {
            const auto spec = generator::findLayout(exporter);
            if (!spec)
                continue;
            generator::RunState s;
            generator::beginRunState(s, o);
            QString localNorva;
            QVERIFY(norvaFolderValid(&localNorva));
            generator::setNorvaFolder(s, localNorva);
            generator::setYearAndEntity(s, db, 1);
            generator::setKindState(s, kind, o);
            s.caminho = dir.filePath(QStringLiteral("cada")) + QDir::separator();
            QVERIFY(QDir().mkpath(s.outputFolder()));
            std::atomic<bool> stop{false};
            generator::ErrorLog log;
            generator::Frame frame(db, s, stop, log);
            try {
                frame.runLayout(*spec);
            } catch (const generator::RowValueError &e) {
                if (e.layout() != spec->logName() || e.record() < 1)
                    failures << exporter + QStringLiteral(": ") + e.message();
                continue;
            } catch (const Error &e) {
                failures << exporter + QStringLiteral(": ") + e.message();
                continue;
            }
            const QString file = s.outputPath(spec->fileName());
            if (QFile::exists(file)) {
                const generator::FileCheck check = generator::checkLayoutFile(file, exporter);
                if (check.status != generator::FileCheck::Status::Valid)
                    failures << exporter + QStringLiteral(" (sozinho): ") + check.problems.join(QStringLiteral("; "));
                ++layoutsWritten;
            }
        }

        // Every file the delivery wrote passes the check before sending; a
        // complete delivery passes whole.
        for (const QString &delivery : generator::deliveryFolders(out)) {
            generator::Kind k;
            if (!generator::kindOfFolder(QFileInfo(delivery).fileName(), k) || k != kind)
                continue;
            const generator::DeliveryCheck check = generator::checkDelivery(delivery);
            for (const generator::FileCheck &f : check.files) {
                const bool written = QFile::exists(QDir(delivery).filePath(f.fileName));
                if ((written && f.status != generator::FileCheck::Status::Valid) || (complete && f.isProblem()))
                    failures << f.fileName + QStringLiteral(": ") + f.problems.join(QStringLiteral("; "));
            }
        }
    }

    // Most layouts find rows, hostile as the data is.
    QVERIFY2(layoutsWritten > 80, qPrintable(QString::number(layoutsWritten)));

    // Every annex of January, consolidated (for the client's entity where the
    // annex asks for one), laid out on its pages.
    SqlLayoutStore store(db);
    for (const annexes::AnnexListItem &item : annexes::annexList()) {
        const auto spec = annexes::findAnnex(item.number);
        QVERIFY(spec);
        const bool byEntity = spec->entityChoice == annexes::EntityChoice::Required;
        try {
            Report report = annexes::annexReport(*spec);
            annexes::prepareAnnex(db, store, *spec, {1, byEntity, byEntity ? QStringLiteral("1") : QString()}, report);
            const ReportDocument doc = annexes::renderAnnex(report);
            if (doc.pageCount() < 1)
                failures << QStringLiteral("Anexo %1: no page").arg(item.number);
        } catch (const Error &e) {
            failures << QStringLiteral("Anexo %1: %2").arg(item.number, e.message());
        }
    }

    for (const QString &f : std::as_const(failures))
        qWarning("%s", qPrintable(f));
    QVERIFY2(failures.isEmpty(), "the hostile database was not met as it should be (above)");
}

QTEST_MAIN(TstHostileDb)
#include "tst_hostiledb.moc"
