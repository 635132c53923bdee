#pragma once

// Character-level pieces shared by the packet table, writer and reader; not
// for use outside them.

#include <QtGlobal>
#include <QStringView>

#include <string>

namespace xrbqj::Internal {

// 0x80..0x9F; the five holes of the code page decode to the same code point.
inline constexpr char16_t kCp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

inline char32_t cp1252ToUnicode(unsigned char c)
{
    return (c >= 0x80 && c < 0xA0) ? char32_t(kCp1252High[c - 0x80]) : char32_t(c);
}

// -1 when the code point has no byte in cp1252 (C1 controls included).
inline int unicodeToCp1252(char32_t cp)
{
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF))
        return int(cp);
    for (int i = 0; i < 32; ++i)
        if (kCp1252High[i] == cp && cp > 0xFF)
            return 0x80 + i;
    return -1;
}

inline char *putUtf8(char *out, char32_t cp)
{
    if (cp < 0x80) {
        *out++ = char(cp);
    } else if (cp < 0x800) {
        *out++ = char(0xC0 | (cp >> 6));
        *out++ = char(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        *out++ = char(0xE0 | (cp >> 12));
        *out++ = char(0x80 | ((cp >> 6) & 0x3F));
        *out++ = char(0x80 | (cp & 0x3F));
    } else {
        *out++ = char(0xF0 | (cp >> 18));
        *out++ = char(0x80 | ((cp >> 12) & 0x3F));
        *out++ = char(0x80 | ((cp >> 6) & 0x3F));
        *out++ = char(0x80 | (cp & 0x3F));
    }
    return out;
}

// Decodes one UTF-8 sequence that this program encoded (always valid).
inline const char *nextUtf8(const char *p, char32_t &cp)
{
    const unsigned char c = *p;
    if (c < 0xE0) {
        cp = char32_t(c & 0x1F) << 6 | (p[1] & 0x3F);
        return p + 2;
    }
    if (c < 0xF0) {
        cp = char32_t(c & 0x0F) << 12 | char32_t(p[1] & 0x3F) << 6 | (p[2] & 0x3F);
        return p + 3;
    }
    cp = char32_t(c & 0x07) << 18 | char32_t(p[1] & 0x3F) << 12 | char32_t(p[2] & 0x3F) << 6 | (p[3] & 0x3F);
    return p + 4;
}

// Lone surrogates become U+FFFD.
void appendUtf8(std::string &out, QStringView text);

// Text is kept in one of two forms: cp1252 whenever every character fits
// (the files' own code page, so most values are copied untouched), UTF-8
// otherwise.
// Appends text in its form; true for UTF-8.
bool appendText(std::string &out, QStringView text);
// Rewrites UTF-8 text as cp1252 when every character fits (size shrinks);
// returns true, text untouched, when it stays UTF-8.
bool toCp1252InPlace(char *text, qint64 &size);

} // namespace xrbqj::Internal
