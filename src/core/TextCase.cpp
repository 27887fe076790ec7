/*
 * Case helpers that touch only the ASCII letters and leave every other UTF-16 unit as it is.
 * compareIgnoreAsciiCase is the one comparison, and equalsIgnoreAsciiCase puts a length test in
 * front of it.
 */
#include "TextCase.h"

namespace Cinvara {

namespace {

inline char16_t lowerAscii(char16_t c)
{
    // Adding 32 moves 'A' (0x41) to 'a' (0x61); every other unit is returned unchanged.
    return (c >= u'A' && c <= u'Z') ? char16_t(c + 32) : c;
}

inline char16_t upperAscii(char16_t c)
{
    return (c >= u'a' && c <= u'z') ? char16_t(c - 32) : c;
}

} // namespace

QString asciiLower(const QString& text)
{
    QString out = text;
    for (QChar& c : out)
        c = QChar(lowerAscii(c.unicode()));
    return out;
}

QString asciiUpper(const QString& text)
{
    QString out = text;
    for (QChar& c : out)
        c = QChar(upperAscii(c.unicode()));
    return out;
}

int compareIgnoreAsciiCase(const QString& a, const QString& b)
{
    const qsizetype n = qMin(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        // Folded units compare by number, so "_" (0x5F) sorts before "A", which folds to 0x61.
        const char16_t x = lowerAscii(a.at(i).unicode());
        const char16_t y = lowerAscii(b.at(i).unicode());
        if (x != y)
            return x < y ? -1 : 1;
    }
    if (a.size() == b.size())
        return 0;
    // When one string is a prefix of the other, the shorter comes first: "ab" before "ABC".
    return a.size() < b.size() ? -1 : 1;
}

bool equalsIgnoreAsciiCase(const QString& a, const QString& b)
{
    return a.size() == b.size() && compareIgnoreAsciiCase(a, b) == 0;
}

QString trimBlanks(const QString& text)
{
    qsizetype b = 0;
    qsizetype e = text.size();
    // Every unit up to 0x20 counts: tabs, line breaks, other control characters and the blank.
    while (b < e && text.at(b).unicode() <= 0x20)
        ++b;
    while (e > b && text.at(e - 1).unicode() <= 0x20)
        --e;
    return text.mid(b, e - b);
}

} // namespace Cinvara
