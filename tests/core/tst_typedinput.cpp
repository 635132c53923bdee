// What the accountant types into a form, as it is stored: amounts, reference
// months and years.

#include "core/typedinput.h"

#include <QTest>

using namespace xrbqj;

// Data-driven checks of readTypedAmount, readTypedMonth and readTypedYear. Each compares the
// stored text a function returns, or the absence of a value, with the row's expectation.
class TstTypedInput : public QObject
{
    Q_OBJECT

private slots:
    void amounts_data();
    void amounts();
    void months_data();
    void months();
    void years_data();
    void years();
};

void TstTypedInput::amounts_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("stored"); // "REFUSED" when refused

    // A marker distinct from the empty string is needed because blank input is accepted and stores
    // an empty QString; an empty expected value cannot also mean "refused".
    const QString refused = QStringLiteral("REFUSED");
    struct Case
    {
        const char *name;
        const char *typed;
        int decimals;
        QString stored;
    };
    // The rows treat a point followed by at most as many digits as the field allows as the decimal
    // separator ("11.5" with 2 decimals gives 11.5). Exactly three digits after a point form a
    // thousands group ("1.500" with 1 decimal gives 1500). So "1.55" with 1 decimal, and "1.2345",
    // fit neither reading and are refused.
    const Case cases[] = {
        // The Brazilian way.
        {"thousands and cents", "1.234,56", 2, QStringLiteral("1234.56")},
        {"one decimal", "1234,5", 2, QStringLiteral("1234.5")},
        {"millions", "1.234.567,89", 2, QStringLiteral("1234567.89")},
        {"comma without cents", "15,", 2, QStringLiteral("15")},
        {"cents only", ",5", 2, QStringLiteral("0.5")},
        {"negative", "-12,3", 2, QStringLiteral("-12.3")},
        {"whole", "1500", 2, QStringLiteral("1500")},
        {"leading zeros", "007,10", 2, QStringLiteral("7.10")},
        {"blank", "  ", 2, QString()},
        // A point where no comma was typed: the decimals, as the user meant.
        {"point for the comma", "11.5", 2, QStringLiteral("11.5")},
        {"small point", "1.5", 2, QStringLiteral("1.5")},
        {"point with cents", "11.50", 2, QStringLiteral("11.50")},
        {"point before digits", ".75", 2, QStringLiteral("0.75")},
        // A point and three digits is a thousand.
        {"a thousand", "1.234", 2, QStringLiteral("1234")},
        {"thousands without cents", "12.500.000", 2, QStringLiteral("12500000")},
        {"one decimal field, thousands", "1.500", 1, QStringLiteral("1500")},
        // Texts that read as no number, or as another one.
        {"points out of place", "1.23.4", 2, refused},
        {"thousands not by three", "12.34,50", 2, refused},
        {"four digits after the point", "1.2345", 2, refused},
        {"zero thousand", "0.500", 2, refused},
        {"point after the comma", "1,234.56", 2, refused},
        {"two commas", "1,2,3", 2, refused},
        {"too many decimals", "1,234", 2, refused},
        {"too many after the point", "1.55", 1, refused},
        {"only a sign", "-", 2, refused},
        {"only a comma", ",", 2, refused},
        {"letters", "12a", 2, refused},
    };
    // The cases are kept as UTF-8 C strings in the table and converted to QString as each row is
    // added.
    for (const Case &c : cases)
        QTest::newRow(c.name) << QString::fromUtf8(c.typed) << c.decimals << c.stored;
}

void TstTypedInput::amounts()
{
    QFETCH(QString, typed);
    QFETCH(int, decimals);
    QFETCH(QString, stored);
    const std::optional<QString> read = readTypedAmount(typed, decimals);
    // On a refusal row, any value that was read anyway is printed as the failure message.
    if (stored == QLatin1String("REFUSED")) {
        QVERIFY2(!read, qPrintable(read.value_or(QString())));
        return;
    }
    // Checks that a value is present before dereferencing it, so an unexpected refusal fails
    // cleanly.
    QVERIFY(read);
    QCOMPARE(*read, stored);
}

void TstTypedInput::months_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored"); // empty = refused

    QTest::newRow("one digit") << QStringLiteral("1") << QStringLiteral("01");
    QTest::newRow("two digits") << QStringLiteral("09") << QStringLiteral("09");
    QTest::newRow("december") << QStringLiteral(" 12 ") << QStringLiteral("12");
    QTest::newRow("initial load") << QStringLiteral("99") << QStringLiteral("99");
    QTest::newRow("zero") << QStringLiteral("0") << QString();
    QTest::newRow("budget code not allowed") << QStringLiteral("00") << QString();
    QTest::newRow("thirteen") << QStringLiteral("13") << QString();
    QTest::newRow("three digits") << QStringLiteral("001") << QString();
    QTest::newRow("blank") << QString() << QString();
}

void TstTypedInput::months()
{
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    // The list passes "99" as an accepted code beyond 1 to 12. With it, the rows expect a
    // one-digit month padded to two digits, surrounding blanks dropped, and "00", "0", "13" and
    // three digits still refused.
    const std::optional<QString> read = readTypedMonth(typed, {QStringLiteral("99")});
    // value_or maps a refusal to the empty string, which is how months_data marks a refused row.
    QCOMPARE(read.value_or(QString()), stored);
}

void TstTypedInput::years_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("accepted");

    QTest::newRow("four digits") << QStringLiteral("2024") << true;
    QTest::newRow("two digits") << QStringLiteral("24") << false;
    QTest::newRow("three digits") << QStringLiteral("202") << false;
    QTest::newRow("five digits") << QStringLiteral("20245") << false;
    QTest::newRow("year zero") << QStringLiteral("0024") << false;
    // "0024" and "2100" are both four digits yet refused, so the rows bound the accepted year on
    // both sides and not just by length.
    QTest::newRow("next century") << QStringLiteral("2100") << false;
}

void TstTypedInput::years()
{
    QFETCH(QString, typed);
    QFETCH(bool, accepted);
    // Only whether a year was accepted is compared; the value that comes back is not checked.
    QCOMPARE(readTypedYear(typed).has_value(), accepted);
}

QTEST_GUILESS_MAIN(TstTypedInput)
#include "tst_typedinput.moc"
