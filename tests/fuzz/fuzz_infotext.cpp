// An info text as the program reads a record: decoded, split into lines, then each field read.
//
// Properties:
//  - blockRead never gives an empty value, never a line break, and never more characters than the
//    decoded text holds, unless the value is exactly "N/A" (a file of nothing but label lines must
//    not grow a value with the square of its size);
//  - where the straightforward reading (every block of every occurrence, joined) is no longer than
//    the characters of the lines, blockRead gives exactly that reading;
//  - nextLineRead gives the line after the first (or last) occurrence of the label, or a null string
//    when there is none; with trimmed labels it gives one of the lines or a null string.

#include "FuzzCheck.h"

#include "InfoText.h"
#include "TextCodec.h"

using namespace Cinvara;
using CinvaraFuzz::describe;

namespace {

// The reading the record format describes, stopped as soon as it passes limit characters (then the
// result says only "longer than limit").
struct PlainReading
{
    QString value;
    bool longer = false;
};

PlainReading plainBlockRead(const QStringList& lines, const QString& label, qsizetype limit)
{
    PlainReading reading;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (lines.at(i) != label)
            continue;
        for (qsizetype j = i + 1; j < lines.size() && !lines.at(j).isEmpty(); ++j) {
            reading.value += lines.at(j);
            if (reading.value.size() > limit) {
                reading.longer = true;
                return reading;
            }
        }
    }
    return reading;
}

void checkBlockRead(const QString& text, const QStringList& lines, qsizetype lineChars, const QString& label)
{
    const QString value = blockRead(lines, label);
    const QByteArray where = "label " + describe(label) + ", value " + describe(value);
    FUZZ_CHECK(!value.isEmpty(), where);
    FUZZ_CHECK(value == NotAvailable || value.size() <= text.size(),
               where + " (" + QByteArray::number(value.size()) + " characters from a text of " +
                   QByteArray::number(text.size()) + ")");
    FUZZ_CHECK(!value.contains(QLatin1Char('\r')) && !value.contains(QLatin1Char('\n')), where);

    const PlainReading plain = plainBlockRead(lines, label, lineChars);
    if (!plain.longer) {
        const QString expected = plain.value.isEmpty() ? NotAvailable : plain.value;
        FUZZ_CHECK(value == expected, where + "\n  expected " + describe(expected));
    }
}

void checkNextLineRead(const QStringList& lines, const QString& label)
{
    const qsizetype n = lines.size();
    // Occurrences that have a line after them.
    const qsizetype first = n >= 2 ? lines.indexOf(label) : -1;
    const qsizetype last = n >= 2 ? lines.lastIndexOf(label, n - 2) : -1;

    const QString firstValue = nextLineRead(lines, label, Occurrence::First);
    if (first >= 0 && first < n - 1)
        FUZZ_CHECK(!firstValue.isNull() && firstValue == lines.at(first + 1),
                   "label " + describe(label) + ", first " + describe(firstValue));
    else
        FUZZ_CHECK(firstValue.isNull(), "label " + describe(label) + ", first " + describe(firstValue));

    const QString lastValue = nextLineRead(lines, label, Occurrence::Last);
    if (last >= 0)
        FUZZ_CHECK(!lastValue.isNull() && lastValue == lines.at(last + 1),
                   "label " + describe(label) + ", last " + describe(lastValue));
    else
        FUZZ_CHECK(lastValue.isNull(), "label " + describe(label) + ", last " + describe(lastValue));

    for (Occurrence which : {Occurrence::First, Occurrence::Last}) {
        const QString trimmed = nextLineRead(lines, label, which, true);
        FUZZ_CHECK(trimmed.isNull() || lines.contains(trimmed),
                   "label " + describe(label) + ", trimmed read " + describe(trimmed));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const QString text = decodeText(bytes).text;
    const QStringList lines = splitLines(text);
    qsizetype lineChars = 0;
    for (const QString& line : lines)
        lineChars += line.size();

    const QString title = infoTitle(lines);
    FUZZ_CHECK(lines.isEmpty() ? title.isEmpty() : title == lines.constFirst(), describe(title));

    QStringList labels;
    for (const InfoField& field : infoFields())
        labels.append(field.label);
    labels.append(InfoLabel::Any);
    // The file's own first lines as labels too, so repeated lines of any kind are tried.
    for (qsizetype i = 0; i < lines.size() && i < 3; ++i) {
        if (!labels.contains(lines.at(i)))
            labels.append(lines.at(i));
    }

    for (const QString& label : labels) {
        checkBlockRead(text, lines, lineChars, label);
        checkNextLineRead(lines, label);
    }
    return 0;
}
