#pragma once

// Shared fixtures of the entry-form, lookup and mapping tests.

#include "core/database.h"
#include "core/datapacket.h"
#include "core/paramxrbqj.h"
#include "widgets/messages.h"
#include "testdb.h"

#include <QApplication>
#include <QCheckBox>
#include <QDeadlineTimer>
#include <QDialog>
#include <QDir>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

namespace xrbqj::test {

// Every message box the code under test shows; questions get `answer`.
struct Boxes
{
    QList<ui::Message> list;
    bool answer = true;
    std::function<void(const ui::Message &)> onBox;
    Boxes()
    {
        ui::setMessageHandler([this](const ui::Message &m) {
            list << m;
            if (onBox)
                onBox(m);
            return answer;
        });
    }
    ~Boxes() { ui::setMessageHandler(nullptr); }
    QStringList texts() const
    {
        QStringList t;
        for (const ui::Message &m : list)
            t << m.text;
        return t;
    }
    QString last() const { return list.isEmpty() ? QString() : list.last().text; }
    void clear() { list.clear(); }
};

// Key presses of each character of text, accented ones too (QTest::keyClicks
// names ASCII keys only).
inline void typeText(QWidget *w, const QString &text)
{
    for (const QChar c : text) {
        if (c.unicode() < 128) {
            QTest::keyClick(w, c.toLatin1());
            continue;
        }
        QTest::sendKeyEvent(QTest::Press, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

// A click on a check box's square, where a user clicks it.
inline void clickBox(QCheckBox *box)
{
    QStyleOptionButton option;
    option.initFrom(box);
    const QRect square = box->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, box);
    QTest::mouseClick(box, Qt::LeftButton, {}, square.center());
}

// Runs fn on the next modal window that opens (a lookup), from inside its own
// event loop. fn must close it.
inline void whenModal(std::function<void(QDialog *)> fn, QDeadlineTimer deadline = QDeadlineTimer(60000))
{
    // Looked for every 10 ms for up to a minute: a loaded machine (the
    // sanitizer build, parallel tests) can take seconds to show a window, and
    // a modal window nobody answers would hang the test.
    QTimer::singleShot(10, [fn, deadline] {
        if (auto *d = qobject_cast<QDialog *>(QApplication::activeModalWidget()); d && d->isVisible()) {
            fn(d);
            return;
        }
        if (!deadline.hasExpired())
            whenModal(fn, deadline);
    });
}

// A test database with the client row (exercise 2024, entity 1), two entities
// and a NORVA folder named by the program folder's PARAM_XRBQJ.XML.
class EntryFixture
{
public:
    EntryFixture()
    {
        m_db = TestDatabase::create();
        m_db->exec(QStringLiteral("INSERT INTO CADCLI (CLNT1, MEXER, EMPRESA) VALUES ('MUNICIPIO DE TESTE', '2024', 1)"));
        m_db->exec(QStringLiteral("INSERT INTO TABEMPRESA (EMPRESA, NOME) VALUES (1, 'PREFEITURA MUNICIPAL')"));
        m_db->exec(QStringLiteral("INSERT INTO TABEMPRESA (EMPRESA, NOME) VALUES (2, 'CAMARA MUNICIPAL')"));
        m_norva = QDir(m_program.path()).filePath(QStringLiteral("norva")) + QLatin1Char('/');
        writeLocalNorva(QDir::toNativeSeparators(m_norva));
        QDir().mkpath(yearFolder());
    }

    Database &db() { return m_db->database(); }
    TestDatabase &testDb() { return *m_db; }
    QString yearFolder() const { return m_norva + QStringLiteral("XML XRB/2024"); }

    // Writes a code list of the year.
    void writeReference(const QString &fileName, const QList<PacketField> &fields, const QList<QVariantList> &rows) const
    {
        PacketTable t(fields);
        for (const QVariantList &r : rows)
            t.appendRow(r);
        writePacket(t, QDir(yearFolder()).filePath(fileName));
    }

    int count(const QString &sql, const QVariantList &values = {})
    {
        return db().scalar(sql, values).toInt();
    }

private:
    ProgramFolder m_program;
    std::unique_ptr<TestDatabase> m_db;
    QString m_norva;
};

} // namespace xrbqj::test
