// Names of entries in a ZIP archive being restored, which a hostile archive may choose freely, and
// the record layout check, which reads whatever a collection folder holds.
//
// Properties of restoreVerdictForName(), for the input read as UTF-8 and taken as UTF-16 code units:
//  - a name with a backslash, a ".." component or a leading "/" is never restored;
//  - a name that is restored comes back as a plain file name: not empty, no "/" or "\", no control
//    character, not "." or "..", no leading dot, at most 255 bytes of UTF-8, and equal to the last
//    component of the entry's name.
// Properties of recordInLayout(), for the input's lines: it answers for any text, and when it finds
// the layout broken it names a line of the text or the one just after its end, and says what.

#include "FuzzCheck.h"

#include "CollectionCheck.h"
#include "RestoreRules.h"
#include "TextCodec.h"

#include <QStringDecoder>

using namespace Cinvara;
using CinvaraFuzz::describe;

namespace {

void checkName(const QString& name)
{
    const RestoreVerdict verdict = restoreVerdictForName(name);
    const QByteArray where = describe(name) + " -> " + describe(verdict.fileName);
    const QStringList parts = name.split(QLatin1Char('/'));
    const bool hostile =
        name.contains(QLatin1Char('\\')) || name.startsWith(QLatin1Char('/')) || parts.contains(QStringLiteral(".."));
    if (verdict.kind != RestoreVerdict::Restore) {
        FUZZ_CHECK(verdict.kind == RestoreVerdict::Folder || !verdict.reason.isEmpty(),
                   "refused without a reason: " + where);
        return;
    }
    FUZZ_CHECK(!hostile, "a name reaching outside the folder is restored: " + where);
    const QString& file = verdict.fileName;
    FUZZ_CHECK(!file.isEmpty(), where);
    FUZZ_CHECK(!file.contains(QLatin1Char('/')) && !file.contains(QLatin1Char('\\')), "a separator: " + where);
    FUZZ_CHECK(file != QLatin1String(".") && file != QLatin1String("..") && !file.startsWith(QLatin1Char('.')),
               "a dot name: " + where);
    for (QChar c : file)
        FUZZ_CHECK(c.unicode() >= 0x20 && c.unicode() != 0x7F, "a control character: " + where);
    FUZZ_CHECK(file.toUtf8().size() <= 255, "too long: " + where);
    FUZZ_CHECK(file == parts.last(), "not the last component: " + where);
}

void checkLayout(const QString& text)
{
    const QStringList lines = splitLines(text);
    int line = -1;
    QString what;
    if (recordInLayout(lines, &line, &what))
        return;
    FUZZ_CHECK(line >= 1 && line <= lines.size() + 1,
               "line " + QByteArray::number(line) + " of " + QByteArray::number(lines.size()));
    FUZZ_CHECK(!what.isEmpty(), "no reason given");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 4096)
        return 0;
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const QString utf8 = QString::fromUtf8(bytes);
    checkName(utf8);
    checkName(CinvaraFuzz::rawUtf16(data, size));
    checkLayout(utf8);
    return 0;
}
