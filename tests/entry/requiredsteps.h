#pragma once

// A form's required checks as a table: the values of a complete row in the
// order the form checks them, each with the message its absence gives. One
// test row per step fills the values before it and expects that message (the
// last row saves), through the form's session alone.

#include "core/database.h"
#include "entry/formdef.h"
#include "testdb.h"

#include <QTest>

#include <functional>

namespace xrbqj::test {

struct RequiredStep
{
    QString column;
    QVariant value;
    QString message;
};
using RequiredSteps = QList<RequiredStep>;
using FormFactoryFn = std::function<ui::FormDef()>;

inline void addRequiredColumns()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<int>("filled");
}

// Rows "<class> <n>" for n = 0 .. steps.size().
inline void addRequiredRows(const ui::FormDef &def, const RequiredSteps &steps)
{
    for (int n = 0; n <= steps.size(); ++n)
        QTest::newRow(qPrintable(def.className + QLatin1Char(' ') + QString::number(n))) << def.className << n;
}

// The step n of a form: a refusal with its message and field, or the save.
inline void checkRequiredStep(Database &db, const ui::FormDef &def, const RequiredSteps &steps, int filled,
                              const std::function<void(EditSession &)> &prepare = {})
{
    auto s = ui::openSession(db, def);
    s->include();
    if (prepare)
        prepare(*s);
    for (int i = 0; i < filled; ++i)
        s->setValue(steps.at(i).column, steps.at(i).value);
    QString message;
    QString column;
    try {
        s->confirm();
    } catch (const FieldError &e) {
        message = e.message();
        column = e.column();
    }
    if (filled < steps.size()) {
        QCOMPARE(message, steps.at(filled).message);
        QCOMPARE(column, steps.at(filled).column);
        QVERIFY(s->isEditing());
    } else {
        QCOMPARE(message, QString());
        QVERIFY(!s->isEditing());
        QCOMPARE(s->table().rowCount(), 1);
    }
    QVERIFY(!db.inTransaction());
}

} // namespace xrbqj::test
