/*
 * Data-driven checks of ValidaCPF and ValidaCNPJ. Each _data slot builds a table of input text and
 * expected verdict. The matching slot fetches one row at a time and compares the function's result
 * with it. The rows cover masked and bare forms, wrong or swapped check digits, numbers made of
 * one repeated digit, wrong lengths, stray letters and empty input. The CNPJ rows also accept
 * letters in the body, in either case, and refuse a letter in the check digits or a symbol.
 */
#include "core/taxid.h"

#include <QTest>

using namespace xrbqj;

// A Qt test class whose slots run once per data row; cpf pairs with cpf_data and cnpj with
// cnpj_data.
class TstTaxId : public QObject
{
    Q_OBJECT
private slots:
    void cpf_data();
    void cpf();
    void cnpj_data();
    void cnpj();
};

void TstTaxId::cpf_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<bool>("valid");
    QTest::newRow("masked") << "529.982.247-25" << true;
    QTest::newRow("bare") << "52998224725" << true;
    // Leading zeros are part of the number, so a masked value that starts with zeros must still
    // pass.
    QTest::newRow("leading zeros") << "000.000.001-91" << true;
    QTest::newRow("first digit wrong") << "529.982.247-35" << false;
    QTest::newRow("second digit wrong") << "529.982.247-26" << false;
    QTest::newRow("digits swapped") << "259.982.247-25" << false;
    // A number made of one repeated digit is refused, as is the all-zero row below.
    QTest::newRow("all same digits") << "111.111.111-11" << false;
    QTest::newRow("all zeros") << "00000000000" << false;
    QTest::newRow("ten digits") << "5299822472" << false;
    QTest::newRow("twelve digits") << "529982247250" << false;
    QTest::newRow("letter") << "529.982.247-2A" << false;
    // A mask with a space in every digit position must be refused just like empty input.
    QTest::newRow("empty mask") << "   .   .   -  " << false;
    QTest::newRow("empty") << "" << false;
}

void TstTaxId::cpf()
{
    QFETCH(QString, input);
    QFETCH(bool, valid);
    QCOMPARE(ValidaCPF(input), valid);
}

void TstTaxId::cnpj_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<bool>("valid");
    QTest::newRow("masked") << "11.222.333/0001-81" << true;
    QTest::newRow("bare") << "11444777000161" << true;
    QTest::newRow("first digit wrong") << "11.222.333/0001-91" << false;
    QTest::newRow("second digit wrong") << "11.222.333/0001-82" << false;
    QTest::newRow("all same digits") << "11.111.111/1111-11" << false;
    QTest::newRow("all zeros") << "00000000000000" << false;
    QTest::newRow("thirteen") << "1122233300018" << false;
    // A valid eleven-digit CPF is refused by ValidaCNPJ, so the two checks do not accept each
    // other's numbers.
    QTest::newRow("a CPF") << "529.982.247-25" << false;
    QTest::newRow("alphanumeric masked") << "12.ABC.345/01DE-35" << true;
    QTest::newRow("alphanumeric bare") << "12ABC34501DE35" << true;
    // This row expects the same verdict as the upper-case row above it, so letter case does not
    // affect the result.
    QTest::newRow("alphanumeric lower case") << "12abc34501de35" << true;
    QTest::newRow("alphanumeric wrong digit") << "12.ABC.345/01DE-36" << false;
    QTest::newRow("alphanumeric letter swapped") << "12.ABD.345/01DE-35" << false;
    // Letters are accepted only in the body; the two check digits at the end must be digits.
    QTest::newRow("letter in check digits") << "12.ABC.345/01DE-3A" << false;
    QTest::newRow("symbol") << "12.AB#.345/01DE-35" << false;
    QTest::newRow("empty") << "" << false;
}

void TstTaxId::cnpj()
{
    QFETCH(QString, input);
    QFETCH(bool, valid);
    QCOMPARE(ValidaCNPJ(input), valid);
}

// QTEST_APPLESS_MAIN creates no application object, which is enough here because only plain
// functions are called.
QTEST_APPLESS_MAIN(TstTaxId)
#include "tst_taxid.moc"
