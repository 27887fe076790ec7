// Options.ini as the program reads it: decoded like any text file, then parsed into lines.
//
// Properties:
//  - toText() is every line of the decoded text joined with CR LF, the last one included;
//  - parsing toText() again gives a document with the same toText() (the round trip is stable) and
//    the same value, null or not, for every section and key name found in the text;
//  - a value never holds a line break;
//  - setValue() followed by value() gives back the value as documented (blanks and one pair of
//    matching quotes removed), survives a round trip, and changes no other section's or key's value.

#include "FuzzCheck.h"

#include "IniFile.h"
#include "Settings.h"
#include "TextCase.h"
#include "TextCodec.h"

#include <QList>
#include <QPair>

using namespace Cinvara;
using CinvaraFuzz::describe;

namespace {

constexpr qsizetype kMaxSections = 6;
constexpr qsizetype kMaxKeys = 12;

void addOnce(QStringList& names, const QString& name, qsizetype max)
{
    if (names.size() < max && !names.contains(name))
        names.append(name);
}

// Section and key names as a reader of the file would pick them out, plus the ones the program uses.
void candidateNames(const QStringList& lines, QStringList* sections, QStringList* keys)
{
    for (const QString& name : {Ini::Settings, Ini::Services, Ini::Html})
        addOnce(*sections, name, kMaxSections + 3);
    for (const QString& name : {Service::OMDb, Service::OMDbApiKey, Ini::SavingPath, Ini::Theme})
        addOnce(*keys, name, kMaxKeys + 4);
    for (const QString& raw : lines) {
        const QString t = trimBlanks(raw);
        const qsizetype close = t.indexOf(QLatin1Char(']'));
        if (t.startsWith(QLatin1Char('[')) && close > 0) {
            addOnce(*sections, trimBlanks(t.mid(1, close - 1)), kMaxSections + 3);
            // A different spelling of the same name must find the same section.
            addOnce(*sections, asciiLower(trimBlanks(t.mid(1, close - 1))), kMaxSections + 3);
        }
        const qsizetype equals = t.indexOf(QLatin1Char('='));
        if (equals > 0) {
            addOnce(*keys, trimBlanks(t.left(equals)), kMaxKeys + 4);
            addOnce(*keys, asciiUpper(trimBlanks(t.left(equals))), kMaxKeys + 4);
        }
    }
}

QByteArray pairText(const QString& section, const QString& key)
{
    return "section " + describe(section) + ", key " + describe(key);
}

bool sameValue(const QString& a, const QString& b)
{
    return a.isNull() == b.isNull() && a == b;
}

QString expectedReadBack(const QString& written)
{
    QString v = trimBlanks(written);
    if (v.size() >= 2 && (v.front() == QLatin1Char('"') || v.front() == QLatin1Char('\'')) && v.back() == v.front())
        v = v.mid(1, v.size() - 2);
    return v;
}

void checkRoundTrip(const IniDocument& doc, const QStringList& sections, const QStringList& keys)
{
    const QString text = doc.toText();
    const IniDocument again = IniDocument::parse(text);
    const QString textAgain = again.toText();
    FUZZ_CHECK(textAgain == text, "first " + describe(text) + "\n  then " + describe(textAgain));
    for (const QString& section : sections) {
        for (const QString& key : keys) {
            const QString v = doc.value(section, key);
            const QString w = again.value(section, key);
            FUZZ_CHECK(sameValue(v, w), pairText(section, key) + ": " + describe(v) + " became " + describe(w));
            FUZZ_CHECK(!v.contains(QLatin1Char('\r')) && !v.contains(QLatin1Char('\n')),
                       pairText(section, key) + ": " + describe(v));
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const QString text = decodeText(bytes).text;
    const QStringList lines = splitLines(text);

    IniDocument doc = IniDocument::parse(text);
    const QString written = doc.toText();
    const QString expected = lines.isEmpty() ? QString() : lines.join(QLatin1String("\r\n")) + QLatin1String("\r\n");
    FUZZ_CHECK(written == expected, "toText " + describe(written) + "\n  lines " + describe(lines));

    QStringList sections;
    QStringList keys;
    candidateNames(lines, &sections, &keys);
    checkRoundTrip(doc, sections, keys);

    // Values before a write, to see that the write touches only its own key.
    QList<QPair<QPair<QString, QString>, QString>> before;
    for (const QString& section : sections) {
        for (const QString& key : keys)
            before.append({{section, key}, doc.value(section, key)});
    }

    // The value written is the input's last line: no line break, anything else.
    const QString newValue = lines.isEmpty() ? QString() : lines.constLast();
    doc.setValue(Ini::Services, Service::OMDbApiKey, newValue);
    const QString readBack = doc.value(Ini::Services, Service::OMDbApiKey);
    FUZZ_CHECK(!readBack.isNull() && readBack == expectedReadBack(newValue),
               "wrote " + describe(newValue) + ", read " + describe(readBack));
    // Another spelling of the names reads the same key.
    FUZZ_CHECK(doc.value(QStringLiteral("SERVICES"), QStringLiteral("omdbapikey")) == readBack,
               describe(doc.value(QStringLiteral("SERVICES"), QStringLiteral("omdbapikey"))));
    for (const auto& entry : before) {
        const QString& section = entry.first.first;
        const QString& key = entry.first.second;
        if (equalsIgnoreAsciiCase(section, Ini::Services) && equalsIgnoreAsciiCase(key, Service::OMDbApiKey))
            continue;
        const QString now = doc.value(section, key);
        FUZZ_CHECK(sameValue(now, entry.second),
                   pairText(section, key) + ": " + describe(entry.second) + " became " + describe(now));
    }
    checkRoundTrip(doc, sections, keys);
    FUZZ_CHECK(IniDocument::parse(doc.toText()).value(Ini::Services, Service::OMDbApiKey) == readBack,
               describe(doc.toText()));

    // A value with line breaks stays on its key's line.
    const QString broken = text.left(64);
    doc.setValue(Ini::Settings, Ini::SavingPath, broken);
    const QString savedPath = doc.value(Ini::Settings, Ini::SavingPath);
    FUZZ_CHECK(!savedPath.isNull() && !savedPath.contains(QLatin1Char('\r')) && !savedPath.contains(QLatin1Char('\n')),
               "wrote " + describe(broken) + ", read " + describe(savedPath));
    FUZZ_CHECK(doc.value(Ini::Services, Service::OMDbApiKey) == readBack,
               describe(doc.value(Ini::Services, Service::OMDbApiKey)));
    checkRoundTrip(doc, sections, keys);
    return 0;
}
