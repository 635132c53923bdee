/*
 * Converts text between QString, the single-byte Windows-1252 code page and UTF-8. toCp1252 and
 * fromCp1252 are the public one-step conversions. The Internal functions append text to
 * std::string buffers in cp1252 when every character fits, else in UTF-8. toCp1252InPlace turns
 * such a UTF-8 buffer back into cp1252 once every character is known to fit.
 */
#include "core/cp1252.h"
#include "core/cp1252_p.h"

namespace xrbqj {

namespace Internal {

namespace {

void appendUtf8(std::string &out, char32_t cp)
{
    // putUtf8 returns the end pointer, so the difference is the 1 to 4 bytes it wrote.
    char buf[4];
    out.append(buf, putUtf8(buf, cp) - buf);
}

} // namespace

void appendUtf8(std::string &out, QStringView text)
{
    const qsizetype n = text.size();
    const char16_t *s = text.utf16();
    qsizetype i = 0;
    while (i < n) {
        // ASCII runs
        qsizetype j = i;
        while (j < n && s[j] < 0x80)
            ++j;
        if (j > i) {
            const size_t base = out.size();
            out.resize(base + (j - i));
            char *w = out.data() + base;
            for (qsizetype k = i; k < j; ++k)
                *w++ = char(s[k]);
            i = j;
            if (i == n)
                break;
        }
        char32_t cp = s[i++];
        // A high surrogate followed by a low one joins into one code point (D83D DE00 gives
        // U+1F600); any other surrogate becomes U+FFFD.
        if (QChar::isHighSurrogate(cp) && i < n && QChar::isLowSurrogate(s[i]))
            cp = QChar::surrogateToUcs4(char16_t(cp), s[i++]);
        else if (QChar::isSurrogate(cp))
            cp = 0xFFFD;
        appendUtf8(out, cp);
    }
}

bool appendText(std::string &out, QStringView text)
{
    const size_t start = out.size();
    // One byte per UTF-16 unit, which is the exact size when every character fits in cp1252.
    out.resize(start + size_t(text.size()));
    char *w = out.data() + start;
    for (QChar ch : text) {
        const char16_t c = ch.unicode();
        if (c < 0x80) {
            *w++ = char(c);
            continue;
        }
        const int b = unicodeToCp1252(c);
        // At the first character cp1252 lacks, the bytes written so far are dropped and the whole
        // text is appended as UTF-8, so one value never mixes the two forms.
        if (b < 0) {
            out.resize(start);
            appendUtf8(out, text);
            return true;
        }
        *w++ = char(b);
    }
    return false;
}

bool toCp1252InPlace(char *text, qint64 &size)
{
    const char *p = text, *end = text + size;
    bool ascii = true;
    // First pass only checks; it returns true with the buffer untouched at the first character
    // cp1252 lacks.
    while (p < end) {
        if (static_cast<unsigned char>(*p) < 0x80) {
            ++p;
            continue;
        }
        ascii = false;
        char32_t cp;
        p = nextUtf8(p, cp);
        if (unicodeToCp1252(cp) < 0)
            return true;
    }
    // Pure ASCII is already valid cp1252, so nothing is rewritten.
    if (ascii)
        return false;
    // Rewriting in place works because each multi-byte sequence becomes one byte, so w never
    // passes p.
    char *w = text;
    for (p = text; p < end;) {
        if (static_cast<unsigned char>(*p) < 0x80) {
            *w++ = *p++;
            continue;
        }
        char32_t cp;
        p = nextUtf8(p, cp);
        *w++ = char(unicodeToCp1252(cp));
    }
    size = w - text;
    return false;
}

} // namespace Internal

QByteArray toCp1252(QStringView text, int *unmappable)
{
    QByteArray out;
    out.reserve(text.size());
    int bad = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t cp = text[i].unicode();
        // A joined pair counts as one '?' and one unmappable character, not two.
        if (QChar::isHighSurrogate(cp) && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            cp = QChar::surrogateToUcs4(char16_t(cp), text[++i].unicode());
        const int b = Internal::unicodeToCp1252(cp);
        if (b < 0) {
            out.append('?');
            ++bad;
        } else {
            out.append(char(b));
        }
    }
    if (unmappable)
        *unmappable = bad;
    return out;
}

QString fromCp1252(QByteArrayView bytes)
{
    QString out;
    out.resize(bytes.size());
    QChar *w = out.data();
    for (char c : bytes)
        *w++ = QChar(char16_t(Internal::cp1252ToUnicode(static_cast<unsigned char>(c))));
    return out;
}

} // namespace xrbqj
