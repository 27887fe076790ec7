// Names made from titles, which come from the lookup service or the user and may hold anything.
//
// Properties of cleanFileName(), for the input read as UTF-8 and for the input's bytes taken
// directly as UTF-16 code units (which may hold lone surrogate halves):
//  - none of \ / : * ? " < > | and no control character (U+0000 to U+001F, U+007F);
//  - it does not start with a blank (a space, a tab or any other QChar::isSpace character) or a dot,
//    and does not end with a blank;
//  - its UTF-8 form is at most 255 bytes;
//  - a cut never splits a surrogate pair: when the name holds no lone surrogate half, neither does
//    the result, so its UTF-8 form is valid and reads back as the same string.
// It may be empty. recordFileBaseName(), built on it, is never empty and follows the same rules.

#include "FuzzCheck.h"

#include "FileNames.h"
#include "InfoRecord.h"

#include <QStringDecoder>

using namespace Cinvara;
using CinvaraFuzz::describe;

namespace {

constexpr qsizetype kMaxNameBytes = 255;

bool isBlank(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c.isSpace();
}

void checkName(const QString& name, const QString& clean, bool mayBeEmpty)
{
    const QByteArray where = describe(name) + " -> " + describe(clean);
    static const QString kForbidden = QStringLiteral("\\/:*?\"<>|");
    for (qsizetype i = 0; i < clean.size(); ++i) {
        const QChar c = clean.at(i);
        FUZZ_CHECK(!kForbidden.contains(c), "forbidden character at " + QByteArray::number(i) + ": " + where);
        FUZZ_CHECK(c.unicode() >= 0x20 && c.unicode() != 0x7F,
                   "control character at " + QByteArray::number(i) + ": " + where);
    }
    FUZZ_CHECK(mayBeEmpty || !clean.isEmpty(), where);
    if (!clean.isEmpty()) {
        FUZZ_CHECK(!isBlank(clean.front()) && clean.front() != QLatin1Char('.'), "leading blank or dot: " + where);
        FUZZ_CHECK(!isBlank(clean.back()), "trailing blank: " + where);
    }
    const QByteArray utf8 = clean.toUtf8();
    FUZZ_CHECK(utf8.size() <= kMaxNameBytes, QByteArray::number(utf8.size()) + " bytes: " + where);
    if (!CinvaraFuzz::hasLoneSurrogate(name)) {
        FUZZ_CHECK(!CinvaraFuzz::hasLoneSurrogate(clean), "a surrogate pair was split: " + where);
        // Read with the mark kept: QString::fromUtf8() would drop a leading U+FEFF, which a name may hold.
        QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom);
        const QString readBack = decoder(utf8);
        FUZZ_CHECK(!decoder.hasError() && readBack == clean, "UTF-8 form does not read back: " + where);
    }
}

void check(const QString& name)
{
    checkName(name, cleanFileName(name), true);
    checkName(name, recordFileBaseName(name), false);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    check(QString::fromUtf8(bytes));
    check(CinvaraFuzz::rawUtf16(data, size));
    return 0;
}
