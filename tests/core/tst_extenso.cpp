/*
 * Data-driven Qt tests for ValorPorExtenso, which spells a money amount in Portuguese words. The
 * cents rows pass integer cent counts and the text rows pass decimal strings, so both overloads
 * are checked against the same phrasing. Each _data method builds a table, and its paired test
 * runs once per row, reading the columns with QFETCH. The unreadable rows expect the string
 * overload to throw ConversionError instead of returning any phrase.
 */
#include "core/errors.h"
#include "core/extenso.h"

#include <QTest>

using namespace xrbqj;

class TstExtenso : public QObject
{
    Q_OBJECT
private slots:
    void cents_data();
    void cents();
    void text_data();
    void text();
    void unreadable_data();
    void unreadable();
};

void TstExtenso::cents_data()
{
    QTest::addColumn<qlonglong>("cents");
    QTest::addColumn<QString>("expected");
    // Zero is expected as zero reais, so when both parts are zero the whole-unit word is still
    // printed.
    QTest::newRow("zero") << 0LL << "zero reais";
    QTest::newRow("one cent") << 1LL << "um centavo";
    QTest::newRow("cents only") << 50LL << "cinquenta centavos";
    QTest::newRow("one real") << 100LL << "um real";
    // Both parts present are joined by e: 101 cents splits into 1 real and 1 centavo, each in the
    // singular.
    QTest::newRow("real and cent") << 101LL << "um real e um centavo";
    QTest::newRow("teens") << 1400LL << "quatorze reais";
    QTest::newRow("dezesseis") << 1600LL << "dezesseis reais";
    QTest::newRow("cem") << 10000LL << "cem reais";
    QTest::newRow("cento e um") << 10100LL << "cento e um reais";
    QTest::newRow("999.99") << 99999LL << "novecentos e noventa e nove reais e noventa e nove centavos";
    QTest::newRow("mil") << 100000LL << "mil reais";
    QTest::newRow("mil e um") << 100100LL << "mil e um reais";
    QTest::newRow("mil e vinte") << 102000LL << "mil e vinte reais";
    QTest::newRow("mil e cem") << 110000LL << "mil e cem reais";
    // 123456 cents is 1234 reais and 56 centavos; here mil is followed by a comma, while the mil e
    // um, mil e vinte and mil e cem rows expect e before a single remaining word group.
    QTest::newRow("1234.56") << 123456LL
        << QString::fromUtf8("mil, duzentos e trinta e quatro reais e cinquenta e seis centavos");
    QTest::newRow("dois mil") << 200000LL << "dois mil reais";
    // Exact millions take de before reais; mixed amounts such as the milhão e mil row drop it.
    QTest::newRow("um milhão") << 100000000LL << QString::fromUtf8("um milhão de reais");
    QTest::newRow("dois milhões") << 200000000LL << QString::fromUtf8("dois milhões de reais");
    QTest::newRow("milhão e mil") << 100100000LL << QString::fromUtf8("um milhão e mil reais");
    QTest::newRow("milhões e quinhentos mil") << 250000000LL << QString::fromUtf8("dois milhões e quinhentos mil reais");
    QTest::newRow("um bilhão") << 100000000000LL << QString::fromUtf8("um bilhão de reais");
    // 123456789012 cents is 1234567890 reais and 12 centavos, and each higher group is separated
    // from the next by a comma.
    QTest::newRow("bilhões") << 123456789012LL
        << QString::fromUtf8("um bilhão, duzentos e trinta e quatro milhões, quinhentos e sessenta e sete mil, "
                             "oitocentos e noventa reais e doze centavos");
    // A negative count is spelled as its absolute value with menos in front: -150 cents is 1 real
    // and 50 centavos.
    QTest::newRow("negative") << -150LL << "menos um real e cinquenta centavos";
}

void TstExtenso::cents()
{
    QFETCH(qlonglong, cents);
    QFETCH(QString, expected);
    // The qint64 cast selects the cent-count overload; the text tests below pass a QString
    // instead.
    QCOMPARE(ValorPorExtenso(qint64(cents)), expected);
}

void TstExtenso::text_data()
{
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("expected");
    QTest::newRow("point") << "1234.56" << QString::fromUtf8("mil, duzentos e trinta e quatro reais e cinquenta e seis centavos");
    QTest::newRow("comma") << "1234,56" << QString::fromUtf8("mil, duzentos e trinta e quatro reais e cinquenta e seis centavos");
    // A single decimal digit counts as tenths, so 0,5 is 50 cents, not 5.
    QTest::newRow("one decimal") << "0,5" << "cinquenta centavos";
    QTest::newRow("integer") << "2" << "dois reais";
    // 10.005 is exactly half a cent, and the expected um centavo shows that the tie is rounded up,
    // not truncated.
    QTest::newRow("third decimal rounds away") << "10.005" << "dez reais e um centavo";
    QTest::newRow("blanks") << " 3,00 " << QString::fromUtf8("três reais");
}

void TstExtenso::text()
{
    QFETCH(QString, amount);
    QFETCH(QString, expected);
    QCOMPARE(ValorPorExtenso(amount), expected);
}

void TstExtenso::unreadable_data()
{
    QTest::addColumn<QString>("amount");
    QTest::newRow("letters") << "abc";
    QTest::newRow("thousands separator") << "1.234,56";
    QTest::newRow("empty") << "";
    QTest::newRow("trailing letter") << "12a";
    // 123456789012345678 reais times 100 exceeds the qint64 maximum of about 9.22e18 cents, so
    // this amount must be refused.
    QTest::newRow("too large") << "123456789012345678";
}

void TstExtenso::unreadable()
{
    QFETCH(QString, amount);
    QVERIFY_THROWS_EXCEPTION(ConversionError, ValorPorExtenso(amount));
}

QTEST_APPLESS_MAIN(TstExtenso)
#include "tst_extenso.moc"
