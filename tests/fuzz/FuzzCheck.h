#pragma once

// Shared by the fuzz harnesses: a failed property prints what was seen and aborts, so that libFuzzer
// keeps the input as a crash artifact and the run fails.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace CinvaraFuzz {

// A string as its UTF-16 code units in hex, cut after a few hundred units so reports stay readable.
inline QByteArray describe(const QString& text)
{
    QByteArray out = "\"";
    const qsizetype shown = qMin<qsizetype>(text.size(), 200);
    for (qsizetype i = 0; i < shown; ++i) {
        const char16_t u = text.at(i).unicode();
        if (u >= 0x20 && u < 0x7F && u != '\\' && u != '"')
            out += char(u);
        else
            out += "\\u" + QByteArray::number(uint(u), 16).rightJustified(4, '0');
    }
    out += "\"";
    if (shown < text.size())
        out += "... (" + QByteArray::number(text.size()) + " code units)";
    return out;
}

inline QByteArray describe(const QStringList& list)
{
    QByteArray out = "[" + QByteArray::number(list.size()) + " entries:";
    for (qsizetype i = 0; i < list.size() && i < 20; ++i)
        out += " " + describe(list.at(i));
    if (list.size() > 20)
        out += " ...";
    return out + "]";
}

[[noreturn]] inline void propertyFailed(const char* file, int line, const char* what, const QByteArray& detail)
{
    std::fprintf(stderr, "PROPERTY FAILED at %s:%d: %s\n", file, line, what);
    if (!detail.isEmpty())
        std::fprintf(stderr, "  %s\n", detail.constData());
    std::fflush(stderr);
    std::abort();
}

// Every code unit is 7-bit ASCII.
inline bool isAscii(const QString& text)
{
    for (QChar c : text) {
        if (c.unicode() >= 0x80)
            return false;
    }
    return true;
}

// A string made directly of the input's bytes taken as little-endian UTF-16 code units, so that
// harnesses also see texts no decoder would produce (lone surrogate halves, noncharacters).
inline QString rawUtf16(const uint8_t* data, size_t size)
{
    QString out;
    out.reserve(qsizetype(size / 2));
    for (size_t i = 0; i + 1 < size; i += 2)
        out += QChar(char16_t(data[i] | (data[i + 1] << 8)));
    return out;
}

// True when a high surrogate is not followed by a low one, or a low one not preceded by a high one.
inline bool hasLoneSurrogate(const QString& text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.isHighSurrogate()) {
            if (i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
                ++i;
                continue;
            }
            return true;
        }
        if (c.isLowSurrogate())
            return true;
    }
    return false;
}

} // namespace CinvaraFuzz

#define FUZZ_CHECK(condition, detail)                                                                                  \
    do {                                                                                                               \
        if (!(condition))                                                                                              \
            ::CinvaraFuzz::propertyFailed(__FILE__, __LINE__, #condition, (detail));                                   \
    } while (false)
