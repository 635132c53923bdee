/*
 * Tests for the field-formatting helpers: fixed-size field output, last day of a month, digit
 * stripping, decimal rounding and the version string. FormataCampo is chosen by a one-letter kind,
 * matched without regard to case, and is fed from two sides: typed text, which takes a comma as
 * the decimal separator, and QVariant values from a database, where null, numeric, date and text
 * variants each have their own rules. The unreadable rows expect ConversionError, and for typed
 * text the message must quote the input. Several rounding rows use doubles whose binary value lies
 * just below a decimal tie.
 */
#include "core/errors.h"
#include "core/formatter.h"

#include <QDate>
#include <QRegularExpression>
#include <QTest>

using namespace xrbqj;

class TstFormatter : public QObject
{
    Q_OBJECT
private slots:
    void textValues_data();
    void textValues();
    void unreadableText_data();
    void unreadableText();
    void databaseValues_data();
    void databaseValues();
    void unreadableDatabaseValues_data();
    void unreadableDatabaseValues();
    void monthEnd_data();
    void monthEnd();
    void monthEndRejectsNonIntegers();
    void digitsOnly_data();
    void digitsOnly();
    void rounding_data();
    void rounding();
    void version();
};

void TstFormatter::textValues_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("size");
    QTest::addColumn<QString>("expected");

    // V output uses a point and size decimals: 1234,5 with size 2 is padded to 1234.50.
    QTest::newRow("V two decimals") << "V" << "1234,5" << 2 << "1234.50";
    QTest::newRow("V one decimal") << "V" << "1234,5" << 1 << "1234.5";
    QTest::newRow("V negative") << "V" << "-12,3" << 2 << "-12.30";
    // An empty V value gives 0.00 even with size 1, while a non-empty value with size 1 keeps one
    // decimal.
    QTest::newRow("v lower case, empty, size 1") << "v" << "" << 1 << "0.00";
    QTest::newRow("V empty") << "V" << "" << 2 << "0.00";
    QTest::newRow("V blank") << "V" << "   " << 2 << "0.00";
    // Size 0 falls back to two decimals instead of printing an integer.
    QTest::newRow("V size 0 gives two decimals") << "V" << "3" << 0 << "3.00";
    QTest::newRow("V no thousands separator") << "V" << "1234567,891" << 2 << "1234567.89";
    // 2,675 is an exact decimal tie at the third place, so away from zero gives 2.68, and the
    // negative row gives -2.68.
    QTest::newRow("V tie away from zero") << "V" << "2,675" << 2 << "2.68";
    QTest::newRow("V negative tie away from zero") << "V" << "-2,675" << 2 << "-2.68";
    QTest::newRow("V tie at one decimal") << "V" << "1,05" << 1 << "1.1";
    // four-decimal step first (ties to even), then two decimals (ties away)
    QTest::newRow("V 4th decimal tie rounds to even up") << "V" << "0,00495" << 2 << "0.01";
    // 0,00485 ties on the even digit 8 and stays 0,0048, which is below the two-place tie and
    // gives 0.00.
    QTest::newRow("V 4th decimal tie rounds to even down") << "V" << "0,00485" << 2 << "0.00";
    // A value that rounds to zero prints without a minus sign.
    QTest::newRow("V tiny negative is zero") << "V" << "-0,001" << 2 << "0.00";
    // 999,995 rounds up at the second place and carries through every nine into 1000.00.
    QTest::newRow("V carry into integer") << "V" << "999,995" << 2 << "1000.00";
    QTest::newRow("V exponent") << "V" << "1,5E3" << 2 << "1500.00";
    QTest::newRow("V surrounding blanks") << "V" << " 7 " << 2 << "7.00";
    QTest::newRow("V leading comma") << "V" << ",5" << 2 << "0.50";
    QTest::newRow("V plus sign") << "V" << "+8" << 2 << "8.00";
    // 922337203685477,5807 is the qint64 maximum 9223372036854775807 scaled by 10^-4; the next
    // whole unit is rejected by the beyond-the-fixed-point-range row.
    QTest::newRow("V largest amount") << "V" << "922337203685477,5807" << 2 << "922337203685477.58";
    // Extra fraction digits beyond the scale are accepted and only affect the rounding.
    QTest::newRow("V long fraction") << "V" << "0,12345000000000000000000000000000000000000000001" << 2 << "0.12";

    // S cuts the text to size characters.
    QTest::newRow("S cut") << "S" << "ABCDEF" << 3 << "ABC";
    QTest::newRow("S size 0") << "S" << "ABCDEF" << 0 << "";
    // A shorter value comes back as given, with its blanks, and is not padded to size.
    QTest::newRow("S shorter kept, not padded or trimmed") << "s" << " AB " << 10 << " AB ";
    QTest::newRow("S empty") << "S" << "" << 5 << "";
    // Size 2 would end between the two UTF-16 units of the emoji, so the whole pair is dropped and
    // only A is kept.
    QTest::newRow("S keeps a surrogate pair whole") << "S" << QString::fromUtf8("A\U0001F600B") << 2 << "A";

    QTest::newRow("I unchanged") << "I" << "0042" << 0 << "0042";
    QTest::newRow("I empty") << "I" << "" << 4 << "0";
    QTest::newRow("i lower case") << "i" << "7" << 0 << "7";

    // An empty date gives the all-zero placeholder.
    QTest::newRow("D empty") << "D" << "" << 0 << "00/00/0000";
    // Day and month are padded to two digits.
    QTest::newRow("D padded") << "d" << "1/2/2020" << 0 << "01/02/2020";
    QTest::newRow("D full") << "D" << "31/12/1999" << 0 << "31/12/1999";
    QTest::newRow("D leap day") << "D" << "29/02/2000" << 0 << "29/02/2000";

    // An unknown kind, or a kind with more than one letter, yields an empty string rather than an
    // error.
    QTest::newRow("unknown kind") << "X" << "abc" << 3 << "";
    QTest::newRow("two-letter kind") << "VV" << "1" << 2 << "";
}

void TstFormatter::textValues()
{
    QFETCH(QString, kind);
    QFETCH(QString, value);
    QFETCH(int, size);
    QFETCH(QString, expected);
    QCOMPARE(FormataCampo(kind, value, size), expected);
}

void TstFormatter::unreadableText_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("value");

    QTest::newRow("V letters") << "V" << "abc";
    // Typed V text takes only a comma as decimal separator, unlike database text, where the
    // numeric-text row accepts a point.
    QTest::newRow("V decimal point is not the locale's") << "V" << "1234.56";
    QTest::newRow("V thousands separator") << "V" << "1.234,56";
    QTest::newRow("V two commas") << "V" << "1,2,3";
    QTest::newRow("V currency sign") << "V" << "R$ 10,00";
    QTest::newRow("V sign only") << "V" << "-";
    QTest::newRow("V dangling exponent") << "V" << "1e";
    QTest::newRow("V beyond the fixed-point range") << "V" << "922337203685478";
    QTest::newRow("V huge exponent") << "V" << "1e999999999";
    QTest::newRow("D day 32") << "D" << "32/01/2020";
    QTest::newRow("D 29 Feb in a common year") << "D" << "29/02/2019";
    QTest::newRow("D ISO is not the short format") << "D" << "2020-01-01";
    // A four-digit year is required, so 01/01/20 is refused.
    QTest::newRow("D two-digit year") << "D" << "01/01/20";
    QTest::newRow("D with time") << "D" << "01/01/2020 10:00";
    QTest::newRow("D letters") << "D" << "hoje";
}

void TstFormatter::unreadableText()
{
    QFETCH(QString, kind);
    QFETCH(QString, value);
    // try/catch is used here instead of QVERIFY_THROWS_EXCEPTION so that the message of the caught
    // error can be checked for the raw input.
    try {
        FormataCampo(kind, value, 2);
        QFAIL("no ConversionError");
    } catch (const ConversionError &e) {
        QVERIFY2(e.message().contains(value), qPrintable(e.message()));
    }
}

void TstFormatter::databaseValues_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<int>("size");
    QTest::addColumn<QString>("expected");

    // A null V gives 0.00 whatever the size, as does the typed null double in the next row.
    QTest::newRow("null V") << "V" << QVariant() << 2 << "0.00";
    QTest::newRow("typed null V size 1") << "V" << QVariant(QMetaType::fromType<double>()) << 1 << "0.00";
    QTest::newRow("null D") << "D" << QVariant() << 0 << "00/00/0000";
    QTest::newRow("null I") << "I" << QVariant() << 0 << "0";
    QTest::newRow("null S") << "S" << QVariant() << 5 << "";
    QTest::newRow("V int") << "V" << QVariant(5) << 2 << "5.00";
    QTest::newRow("V negative longlong") << "V" << QVariant(qlonglong(-1234567890123)) << 2 << "-1234567890123.00";
    // The double nearest 2.675 lies just below it, yet the row still expects 2.68.
    QTest::newRow("V double 2.675") << "V" << QVariant(2.675) << 2 << "2.68";
    // 0.1 + 0.2 is 0.30000000000000004 as a double; the field shows 0.30.
    QTest::newRow("V double sum") << "V" << QVariant(0.1 + 0.2) << 2 << "0.30";
    QTest::newRow("V double one decimal") << "V" << QVariant(1234.5) << 1 << "1234.5";
    // Database text takes a point: 12345678.9050 has a 5 in the third decimal and rounds away from
    // zero to .91.
    QTest::newRow("V numeric text") << "V" << QVariant(QStringLiteral("12345678.9050")) << 2 << "12345678.91";
    QTest::newRow("V numeric text with comma") << "V" << QVariant(QStringLiteral("-12,3")) << 2 << "-12.30";
    QTest::newRow("V empty text") << "V" << QVariant(QString()) << 2 << "0.00";
    QTest::newRow("D date") << "D" << QVariant(QDate(2012, 3, 5)) << 0 << "05/03/2012";
    QTest::newRow("D timestamp") << "D" << QVariant(QDateTime(QDate(2012, 3, 5), QTime(13, 30))) << 0 << "05/03/2012";
    // ISO dates are accepted from the database, though typed text in ISO form is rejected above.
    QTest::newRow("D ISO text") << "D" << QVariant(QStringLiteral("2012-03-05")) << 0 << "05/03/2012";
    QTest::newRow("D short-format text") << "D" << QVariant(QStringLiteral("5/3/2012")) << 0 << "05/03/2012";
    QTest::newRow("S text cut") << "S" << QVariant(QStringLiteral("ABCDEF")) << 3 << "ABC";
    // A date read as S is first turned into dd/MM/yyyy text and only then cut.
    QTest::newRow("S date as text") << "S" << QVariant(QDate(2012, 3, 5)) << 10 << "05/03/2012";
    QTest::newRow("S integer") << "S" << QVariant(2012) << 4 << "2012";
    QTest::newRow("I integer") << "I" << QVariant(42) << 0 << "42";
    QTest::newRow("I text") << "I" << QVariant(QStringLiteral("007")) << 0 << "007";
}

void TstFormatter::databaseValues()
{
    QFETCH(QString, kind);
    QFETCH(QVariant, value);
    QFETCH(int, size);
    QFETCH(QString, expected);
    QCOMPARE(FormataCampo(kind, value, size), expected);
}

void TstFormatter::unreadableDatabaseValues_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QVariant>("value");
    QTest::newRow("V text") << "V" << QVariant(QStringLiteral("dez"));
    QTest::newRow("V infinity") << "V" << QVariant(qInf());
    // 2^62 is about 4.6e18, far beyond the 922337203685477 limit for amounts.
    QTest::newRow("V beyond range") << "V" << QVariant(qlonglong(1) << 62);
    QTest::newRow("D text") << "D" << QVariant(QStringLiteral("ontem"));
    // An integer is not read as a date, even one that looks like yyyyMMdd.
    QTest::newRow("D number") << "D" << QVariant(20120305);
}

void TstFormatter::unreadableDatabaseValues()
{
    QFETCH(QString, kind);
    QFETCH(QVariant, value);
    QVERIFY_THROWS_EXCEPTION(ConversionError, FormataCampo(kind, value, 2));
}

void TstFormatter::monthEnd_data()
{
    QTest::addColumn<QString>("month");
    QTest::addColumn<QString>("year");
    QTest::addColumn<QString>("expected");
    QTest::newRow("Feb 1900 (century, not leap)") << "2" << "1900" << "28";
    QTest::newRow("Feb 2000 (400, leap)") << "2" << "2000" << "29";
    QTest::newRow("Feb 2024") << "02" << "2024" << "29";
    QTest::newRow("Feb 2023") << "02" << "2023" << "28";
    QTest::newRow("Jan") << "1" << "2023" << "31";
    QTest::newRow("Apr") << "4" << "2023" << "30";
    QTest::newRow("Jun") << "06" << "2023" << "30";
    QTest::newRow("Jul") << "7" << "2023" << "31";
    QTest::newRow("Aug") << "08" << "2023" << "31";
    QTest::newRow("Sep") << "9" << "2023" << "30";
    QTest::newRow("Nov") << "11" << "2023" << "30";
    QTest::newRow("Dec") << "12" << "2023" << "31";
    // An out-of-range month returns the third argument unchanged instead of throwing.
    QTest::newRow("month 13 keeps current") << "13" << "2023" << "current";
    QTest::newRow("month 0 keeps current") << "0" << "2023" << "current";
}

void TstFormatter::monthEnd()
{
    QFETCH(QString, month);
    QFETCH(QString, year);
    QFETCH(QString, expected);
    QCOMPARE(UltimoDiaMes(month, year, QStringLiteral("current")), expected);
}

void TstFormatter::monthEndRejectsNonIntegers()
{
    // A non-numeric month, an empty year and a decimal month each throw ConversionError.
    QVERIFY_THROWS_EXCEPTION(ConversionError, UltimoDiaMes(QStringLiteral("fev"), QStringLiteral("2020")));
    QVERIFY_THROWS_EXCEPTION(ConversionError, UltimoDiaMes(QStringLiteral("2"), QStringLiteral("")));
    QVERIFY_THROWS_EXCEPTION(ConversionError, UltimoDiaMes(QStringLiteral("2,5"), QStringLiteral("2020")));
}

void TstFormatter::digitsOnly_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("expected");
    QTest::newRow("masked CPF") << "529.982.247-25" << "52998224725";
    QTest::newRow("masked CNPJ") << "11.222.333/0001-81" << "11222333000181";
    QTest::newRow("CEP with text") << "CEP 01001-000" << "01001000";
    QTest::newRow("no digits") << "abc" << "";
    QTest::newRow("empty") << "" << "";
    // Only ASCII 0 to 9 are kept: the Arabic-Indic one and the fullwidth two count as digits in
    // Unicode but are dropped.
    QTest::newRow("other scripts' digits dropped") << QString::fromUtf8("1\u0661\uFF12") << "1";
}

void TstFormatter::digitsOnly()
{
    QFETCH(QString, value);
    QFETCH(QString, expected);
    QCOMPARE(SoNumeros(value), expected);
}

void TstFormatter::rounding_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<double>("expected");
    QTest::newRow("2.675") << 2.675 << 2 << 2.68;
    // 1.005 as a double is slightly below 1.005, yet it is expected to round to 1.01.
    QTest::newRow("1.005") << 1.005 << 2 << 1.01;
    QTest::newRow("-2.675") << -2.675 << 2 << -2.68;
    // Halves go away from zero at zero decimals too, so 2.5 gives 3, not the even 2.
    QTest::newRow("2.5 to integer") << 2.5 << 0 << 3.0;
    QTest::newRow("-2.5 to integer") << -2.5 << 0 << -3.0;
    QTest::newRow("0.125") << 0.125 << 2 << 0.13;
    // 1.2344999 is just under the tie at the fourth place and must round down to 1.234.
    QTest::newRow("below the tie") << 1.2344999 << 3 << 1.234;
    QTest::newRow("carry") << 9.9999 << 2 << 10.0;
    QTest::newRow("sum of tenths") << (0.1 + 0.2) << 1 << 0.3;
    QTest::newRow("large") << 1e20 << 2 << 1e20;
    QTest::newRow("tiny") << 1e-20 << 2 << 0.0;
    // A negative decimal count is treated as 0: 123.456 gives 123.
    QTest::newRow("negative decimals as 0") << 123.456 << -1 << 123.0;
}

void TstFormatter::rounding()
{
    QFETCH(double, value);
    QFETCH(int, decimals);
    QFETCH(double, expected);
    QCOMPARE(Arredonda(value, decimals), expected);
}

void TstFormatter::version()
{
    // The version string must be four dot-separated decimal numbers.
    static const QRegularExpression fourParts(QStringLiteral("^\\d+\\.\\d+\\.\\d+\\.\\d+$"));
    QVERIFY2(fourParts.match(VersaoSistema()).hasMatch(), qPrintable(VersaoSistema()));
}

QTEST_APPLESS_MAIN(TstFormatter)
#include "tst_formatter.moc"
