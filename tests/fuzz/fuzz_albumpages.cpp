// The album's pages from any title and any text: nothing of either can open or close markup, leave an
// attribute, or turn a link into something else than the title's own page.

#include "AlbumPages.h"
#include "FuzzCheck.h"

#include <QUrl>

using namespace Cinvara;
using CinvaraFuzz::describe;

namespace {

bool isEscapedSafely(const QString& text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t u = text.at(i).unicode();
        if (u == '<' || u == '>' || u == '"' || u == '\'' || (u < 0x20 && u != '\t') || u == 0x7F)
            return false;
        if (u == '&') {
            const QStringView rest = QStringView(text).mid(i);
            if (!rest.startsWith(u"&amp;") && !rest.startsWith(u"&lt;") && !rest.startsWith(u"&gt;") &&
                !rest.startsWith(u"&quot;") && !rest.startsWith(u"&#39;"))
                return false;
        }
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The first line is the title, the rest the info text.
    const QString input = CinvaraFuzz::rawUtf16(data, size);
    const qsizetype split = input.indexOf(QLatin1Char('\n'));
    const QString title = split < 0 ? input : input.left(split);
    const QStringList info = split < 0 ? QStringList() : input.mid(split + 1).split(QLatin1Char('\n'));

    const QString escaped = htmlEscaped(title);
    FUZZ_CHECK(isEscapedSafely(escaped), describe(escaped));

    const QString link = titlePageLink(title);
    for (QChar c : link) {
        const char16_t u = c.unicode();
        const bool allowed = (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == '%' ||
            u == '-' || u == '.' || u == '_' || u == '~';
        FUZZ_CHECK(allowed, describe(link));
    }
    // Compared as bytes: decoding UTF-8 into a string would drop a leading byte-order mark.
    if (!CinvaraFuzz::hasLoneSurrogate(title))
        FUZZ_CHECK(QByteArray::fromPercentEncoding(link.toLatin1()) == (title + QStringLiteral(".html")).toUtf8(),
                   describe(link));

    const QString poster = fileAddress(QStringLiteral("/films/") + title + QStringLiteral(".jpg"));
    FUZZ_CHECK(poster.startsWith(QLatin1String("file:///")), describe(poster));
    const QStringList page = titlePage(title, poster, fileAddress(QStringLiteral("/album/index.html")), info);
    FUZZ_CHECK(page.size() == 16 + info.size(), describe(page));
    for (qsizetype i = 0; i < info.size(); ++i) {
        const QString& line = page.at(12 + i);
        FUZZ_CHECK(line.startsWith(QLatin1String("<p>")) && line.endsWith(QLatin1String("</p>")), describe(line));
        FUZZ_CHECK(isEscapedSafely(line.mid(3, line.size() - 7)), describe(line));
    }
    const QStringList entry = indexPageEntry(title, poster);
    FUZZ_CHECK(entry.size() == 4, describe(entry));
    FUZZ_CHECK(entry.at(1) == QStringLiteral("<a href=\"") + link + QStringLiteral("\">"), describe(entry.at(1)));
    return 0;
}
