/*
 * Scans C++ source bytes for literals outside ASCII that are passed to Qt's Latin-1 wrappers. A
 * small lexer turns the source into identifier, literal and punctuation tokens, dropping comments,
 * numbers and blanks, and marks each literal that holds a byte or escape value of 0x80 or above.
 * findNonAsciiLatin1 then walks the tokens. A marked literal with the _L1 suffix is reported on
 * its own. A wrapper name, optionally followed by a variable name, is reported when the bracket
 * after it encloses a marked literal before its match.
 */
#include "latin1scan.h"

#include <QSet>

namespace xrbqj::test {

namespace {

// One lexed token; numbers and comments produce none.
struct Token
{
    enum Kind { Ident, Literal, Punct } kind;
    QByteArray text; // identifier, punctuation character, or a literal's suffix
    int line = 0;
    bool nonAscii = false; // a literal holding a character outside ASCII
};

bool isIdentStart(char c)
{
    // Bytes from 0x80 up count as identifier characters, so UTF-8 text outside literals joins a
    // name instead of becoming punctuation.
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || uchar(c) >= 0x80;
}

bool isIdentChar(char c)
{
    return isIdentStart(c) || (c >= '0' && c <= '9');
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Blanks, and the backslash of a continued line.
bool isBlank(char c)
{
    // The backslash goes with the blanks so that a continued line adds no punctuation token.
    return c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v' || c == '\\';
}

// Digit value for bases up to 16, or -1 for anything else, which ends an escape's digit run.
int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// A small C++ lexer: enough to tell code from comments and literals and to
// read every literal's characters, escapes included.
class Lexer
{
public:
    explicit Lexer(const QByteArray &source) : m_s(source) {}

    QList<Token> run()
    {
        // Newlines are counted here, inside block comments and inside literals, which keeps every
        // token's 1-based line exact.
        while (m_i < m_s.size()) {
            const char c = m_s.at(m_i);
            if (c == '\n') {
                ++m_line;
                ++m_i;
            } else if (c == '/' && peek(1) == '/') {
                // The newline is left for the next pass so it gets counted.
                while (m_i < m_s.size() && m_s.at(m_i) != '\n')
                    ++m_i;
            } else if (c == '/' && peek(1) == '*') {
                m_i += 2;
                while (m_i < m_s.size() && !(m_s.at(m_i) == '*' && peek(1) == '/')) {
                    if (m_s.at(m_i) == '\n')
                        ++m_line;
                    ++m_i;
                }
                m_i += 2;
            } else if (c == '"' || c == '\'') {
                quoted(c);
            } else if (isDigit(c) || (c == '.' && isDigit(peek(1)))) {
                number();
            } else if (isIdentStart(c)) {
                identifier();
            } else {
                if (!isBlank(c))
                    m_tokens.append({Token::Punct, QByteArray(1, c), m_line});
                ++m_i;
            }
        }
        return m_tokens;
    }

private:
    // The byte `ahead` positions on, or '\0' past the end, so lookahead never reads out of range.
    char peek(int ahead) const { return m_i + ahead < m_s.size() ? m_s.at(m_i + ahead) : '\0'; }

    void identifier()
    {
        const int start = m_i;
        while (m_i < m_s.size() && isIdentChar(m_s.at(m_i)))
            ++m_i;
        const QByteArray name = m_s.mid(start, m_i - start);
        const char next = peek(0);
        // An encoding prefix glued to a quote becomes part of the literal: u8"x" or L'x' is one
        // literal token, not an identifier.
        static const QSet<QByteArray> prefixes{"u8", "u", "U", "L"};
        static const QSet<QByteArray> rawPrefixes{"R", "u8R", "uR", "UR", "LR"};
        if (next == '"' && rawPrefixes.contains(name)) {
            raw();
            return;
        }
        if ((next == '"' || next == '\'') && prefixes.contains(name)) {
            quoted(next);
            return;
        }
        m_tokens.append({Token::Ident, name, m_line});
    }

    // pp-number, with digit separators (1'000) and exponents (1e+5).
    void number()
    {
        // Numbers make no token. They are skipped only so that a digit separator, as in 1'000'000,
        // is not read as the start of a character literal: each ' followed by an identifier
        // character is stepped over together with that character.
        ++m_i;
        while (m_i < m_s.size()) {
            const char c = m_s.at(m_i);
            const char prev = m_s.at(m_i - 1);
            if (isIdentChar(c) || c == '.')
                ++m_i;
            else if (c == '\'' && isIdentChar(peek(1)))
                m_i += 2;
            else if ((c == '+' || c == '-') && (prev == 'e' || prev == 'E' || prev == 'p' || prev == 'P'))
                ++m_i;
            else
                break;
        }
    }

    void quoted(char quote)
    {
        Token t{Token::Literal, {}, m_line};
        ++m_i; // the opening quote
        while (m_i < m_s.size()) {
            const char c = m_s.at(m_i);
            if (c == quote) {
                ++m_i;
                break;
            }
            // Stopping before the newline lets run() count it.
            if (c == '\n') { // unterminated: leave it there
                break;
            }
            if (c == '\\') {
                escape(t);
                // escape() moves m_i itself, past the whole escape.
                continue;
            }
            if (uchar(c) >= 0x80)
                t.nonAscii = true;
            ++m_i;
        }
        // A suffix such as _L1 becomes the token's text; a literal with no suffix gets empty text.
        t.text = suffix();
        m_tokens.append(t);
    }

    // An escape inside a literal; m_i at the backslash.
    void escape(Token &t)
    {
        ++m_i;
        if (m_i >= m_s.size())
            return;
        const char c = m_s.at(m_i);
        // Reads up to maxDigits digits of the base from m_i and marks the literal when the value
        // reaches 0x80; '\x41' gives 65 and stays unmarked, while '\347' gives 3*64+4*8+7 = 231
        // and is marked.
        auto number = [&](int base, int maxDigits) {
            uint value = 0;
            int digits = 0;
            while (m_i < m_s.size() && digits < maxDigits) {
                const int d = hexValue(m_s.at(m_i));
                if (d < 0 || d >= base)
                    break;
                value = value * uint(base) + uint(d);
                ++m_i;
                ++digits;
            }
            if (value >= 0x80)
                t.nonAscii = true;
        };
        if (c == 'x') {
            ++m_i;
            number(16, 64);
        } else if (c == 'u') {
            ++m_i;
            number(16, 4);
        } else if (c == 'U') {
            ++m_i;
            number(16, 8);
        } else if (c >= '0' && c <= '7') {
            number(8, 3);
        } else {
            if (c == '\n')
                ++m_line;
            else if (uchar(c) >= 0x80)
                t.nonAscii = true;
            ++m_i;
        }
    }

    // R"delim( ... )delim"; m_i at the opening quote.
    void raw()
    {
        Token t{Token::Literal, {}, m_line};
        ++m_i;
        // The delimiter is everything between the quote and the first '('; for R"x(café)x" it is
        // x, and the closing text searched for is )x".
        const int open = int(m_s.indexOf('(', m_i));
        // Without any '(' the rest of the source is consumed and no token is made.
        if (open < 0) {
            m_i = int(m_s.size());
            return;
        }
        const QByteArray end = ')' + m_s.mid(m_i, open - m_i) + '"';
        const int close = int(m_s.indexOf(end, open + 1));
        // With no closing text the literal runs to the end of the source.
        const int stop = close < 0 ? int(m_s.size()) : close;
        for (int k = open + 1; k < stop; ++k) {
            if (m_s.at(k) == '\n')
                ++m_line;
            else if (uchar(m_s.at(k)) >= 0x80)
                t.nonAscii = true;
        }
        m_i = close < 0 ? int(m_s.size()) : close + int(end.size());
        t.text = suffix();
        m_tokens.append(t);
    }

    // A user-defined literal suffix right after the closing quote ("x"_L1).
    QByteArray suffix()
    {
        // Takes the identifier characters right after the closing quote; it reads nothing when
        // none follow.
        const int start = m_i;
        while (m_i < m_s.size() && isIdentChar(m_s.at(m_i)))
            ++m_i;
        return m_s.mid(start, m_i - start);
    }

    // Held by reference, so the source must outlive the lexer, as it does in findNonAsciiLatin1's
    // single expression.
    const QByteArray &m_s;
    int m_i = 0;
    int m_line = 1;
    QList<Token> m_tokens;
};

// True when a literal with text outside ASCII sits between the bracket at
// `open` and its match.
bool argumentsHoldNonAscii(const QList<Token> &tokens, int open)
{
    // Only the opening bracket's kind is counted: for ( the depth ignores braces, and for { it
    // ignores parentheses. A literal after the matching close is never reached, so
    // QLatin1String("a") + QStringLiteral("é") reports nothing, and a bracket that never closes
    // scans to the last token.
    const QByteArray opening = tokens.at(open).text;
    const QByteArray closing = opening == "(" ? QByteArray(")") : QByteArray("}");
    int depth = 0;
    for (int k = open; k < tokens.size(); ++k) {
        const Token &t = tokens.at(k);
        if (t.kind == Token::Punct && t.text == opening)
            ++depth;
        else if (t.kind == Token::Punct && t.text == closing && --depth == 0)
            return false;
        else if (t.kind == Token::Literal && t.nonAscii)
            return true;
    }
    return false;
}

bool isOpening(const QList<Token> &tokens, int at)
{
    return at < tokens.size() && tokens.at(at).kind == Token::Punct
        && (tokens.at(at).text == "(" || tokens.at(at).text == "{");
}

} // namespace

QList<Latin1Finding> findNonAsciiLatin1(const QByteArray &source)
{
    // Wrapper names looked for; a name inside a comment or a string literal never becomes an
    // identifier token, so it is never matched.
    static const QSet<QByteArray> wrappers{"QLatin1String", "QLatin1StringView", "QLatin1Char", "QLatin1Literal"};
    const QList<Token> tokens = Lexer(source).run();
    QList<Latin1Finding> found;
    for (int t = 0; t < tokens.size(); ++t) {
        const Token &tok = tokens.at(t);
        // A suffixed literal is reported at the line where the literal starts.
        if (tok.kind == Token::Literal && tok.text == "_L1" && tok.nonAscii) {
            found.append({tok.line, QStringLiteral("_L1")});
            continue;
        }
        if (tok.kind != Token::Ident || !wrappers.contains(tok.text))
            continue;
        // QLatin1String("..."), QLatin1String{"..."} and a declared variable,
        // QLatin1String name("...").
        int open = t + 1;
        // At most one identifier is skipped, the declared variable's name; the finding takes the
        // wrapper's line, so a literal on a later line is reported where the wrapper stands.
        if (open < tokens.size() && tokens.at(open).kind == Token::Ident)
            ++open;
        if (isOpening(tokens, open) && argumentsHoldNonAscii(tokens, open))
            found.append({tok.line, QString::fromLatin1(tok.text)});
    }
    return found;
}

} // namespace xrbqj::test
