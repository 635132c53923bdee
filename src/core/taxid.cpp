/*
 * Validates CPF and CNPJ numbers: unmask strips the mask and upper-cases letters into a fixed
 * buffer, then checkDigit recomputes each modulus-11 check digit from a weight table and compares
 * it with the character typed.
 */
#include "core/taxid.h"

namespace xrbqj {

namespace {

// The characters of value without the mask; false when anything else remains
// or the length is not `expected`.
bool unmask(const QString &value, int expected, char *out)
{
    int n = 0;
    for (QChar ch : value) {
        const char16_t c = ch.unicode();
        if (c == u'.' || c == u'-' || c == u'/' || c == u' ')
            continue;
        // Checked before each write, so a longer input is refused without writing past the
        // `expected` slots of out.
        if (n == expected)
            return false;
        if (c >= u'0' && c <= u'9')
            out[n++] = char(c);
        else if (c >= u'A' && c <= u'Z')
            out[n++] = char(c);
        else if (c >= u'a' && c <= u'z')
            out[n++] = char(c - 32);
        else
            return false;
    }
    return n == expected;
}

int checkDigit(const char *chars, int count, const int *weights)
{
    int sum = 0;
    for (int i = 0; i < count; ++i)
        sum += (chars[i] - '0') * weights[i];
    const int r = sum % 11;
    // Remainders 0 and 1 give digit 0; any other gives 11 minus the remainder: a sum of 105 leaves
    // 6 and gives 5.
    return r < 2 ? 0 : 11 - r;
}

bool allSame(const char *chars, int count)
{
    for (int i = 1; i < count; ++i)
        if (chars[i] != chars[0])
            return false;
    return true;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

} // namespace

bool ValidaCPF(const QString &cpf)
{
    char d[11];
    if (!unmask(cpf, 11, d))
        return false;
    // unmask also lets letters through, so a CPF checks every character for a digit here.
    for (char c : d)
        if (!isDigit(c))
            return false;
    if (allSame(d, 11))
        return false;
    static const int w1[] = {10, 9, 8, 7, 6, 5, 4, 3, 2};
    static const int w2[] = {11, 10, 9, 8, 7, 6, 5, 4, 3, 2};
    // The second digit is weighed over the first nine plus the first check digit, so both must
    // match.
    return checkDigit(d, 9, w1) == d[9] - '0' && checkDigit(d, 10, w2) == d[10] - '0';
}

bool ValidaCNPJ(const QString &cnpj)
{
    char d[14];
    if (!unmask(cnpj, 14, d))
        return false;
    // Only the two check digits must be numeric; a letter among the first twelve weighs its code
    // minus 48 in checkDigit ('A' weighs 17).
    if (!isDigit(d[12]) || !isDigit(d[13]))
        return false;
    if (allSame(d, 14))
        return false;
    static const int w1[] = {5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
    static const int w2[] = {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
    return checkDigit(d, 12, w1) == d[12] - '0' && checkDigit(d, 13, w2) == d[13] - '0';
}

} // namespace xrbqj
