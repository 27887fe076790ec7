/*
 * Builds the lines of a static HTML poster album and turns each page into the bytes that are
 * stored. A caller joins indexPageHead, one indexPageEntry per title and indexPageClosing into the
 * index, makes each title page with titlePage, and passes every list to pageBytes. Outside text
 * goes through htmlEscaped before it enters markup, title links are percent-encoded file names,
 * and posters are file addresses. isAlbumPageTitle tells whether a title's page would stay inside
 * the album folder.
 */
#include "AlbumPages.h"

#include <QDir>
#include <QStringBuilder>
#include <QUrl>

#include <algorithm>

namespace Cinvara {

namespace {

// Must name exactly the characters that htmlEscaped's switch changes: if one were missing here,
// the fast path would return text holding it unescaped.
bool needsEscape(QChar c)
{
    const char16_t u = c.unicode();
    return u == '&' || u == '<' || u == '>' || u == '"' || u == '\'' || (u < 0x20 && u != '\t') || u == 0x7F;
}

} // namespace

QString htmlEscaped(const QString& text)
{
    // Most lines hold nothing to escape: they are returned as they are, without a copy.
    if (std::none_of(text.cbegin(), text.cend(), needsEscape))
        return text;
    QString out;
    // One eighth extra room, so 80 characters reserve 90; a string needing more simply grows.
    out.reserve(text.size() + text.size() / 8);
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '&':
            out += QLatin1String("&amp;");
            break;
        case '<':
            out += QLatin1String("&lt;");
            break;
        case '>':
            out += QLatin1String("&gt;");
            break;
        case '"':
            out += QLatin1String("&quot;");
            break;
        case '\'':
            out += QLatin1String("&#39;");
            break;
        default:
            // Control characters other than the tab and DEL cannot go into a page, so each becomes
            // U+FFFD rather than being dropped.
            if ((c.unicode() < 0x20 && c != QLatin1Char('\t')) || c.unicode() == 0x7F)
                out += QChar(QChar::ReplacementCharacter);
            else
                out += c;
        }
    }
    return out;
}

QString fileAddress(const QString& path)
{
    // Cleaned first: a path starting with "//" would otherwise name a network host, and a doubled
    // separator (an album folder ending with one) gives a tidy address.
    return QUrl::fromLocalFile(QDir::cleanPath(path)).toString(QUrl::FullyEncoded);
}

// Example: "Alien: Covenant" gives "Alien%3A%20Covenant.html", which the index resolves beside
// itself.
QString titlePageLink(const QString& title)
{
    // Everything but letters, digits and "-._~" is encoded, so a ":" cannot pass for a scheme.
    return QString::fromLatin1(QUrl::toPercentEncoding(title + QStringLiteral(".html")));
}

bool isAlbumPageTitle(const QString& title)
{
    // A NUL or "/" would end the file name or lead out of the album folder, so such a title gets
    // no page of its own.
    if (title.contains(QLatin1Char('/')) || title.contains(QChar(0)))
        return false;
#ifdef Q_OS_WIN
    // On Windows a backslash is also a separator, and a colon cannot stand in a plain file name.
    if (title.contains(QLatin1Char('\\')) || title.contains(QLatin1Char(':')))
        return false;
#endif
    return true;
}

QString albumFilePath(const QString& albumPath, const QString& fileName)
{
    return albumPath + QLatin1Char('/') + fileName;
}

QStringList indexPageHead()
{
    // Fixed text with no input, so nothing here needs escaping.
    return {
        QStringLiteral("<!DOCTYPE html>"),
        QStringLiteral("<html>"),
        QStringLiteral("<meta charset=\"utf-8\">"),
        QStringLiteral("<h1><center>Poster Index</center></h1>"),
        QStringLiteral("<title>Cinvara Poster Index List</title>"),
        QStringLiteral("<style>"),
        QStringLiteral("body { background-color : black; color : white; }"),
        QStringLiteral("div.img {margin: 5px; border: 1px solid #ccc; float: Left; width: 180px; height: 350px}"),
        QStringLiteral("div.img:hover {border: 1px solid #777;}"),
        QStringLiteral("div.img img {width: 100%; height: auto;}"),
        QStringLiteral("div.desc {padding: 15px; text-align: center;}"),
        QStringLiteral("</style>"),
        QStringLiteral("</head>"),
        QStringLiteral("<body>"),
    };
}

QStringList indexPageEntry(const QString& title, const QString& posterAddress)
{
    // Escaped once and used in the caption; the href's percent-encoded link holds only letters,
    // digits, "-._~" and "%", so escaping it leaves it unchanged.
    const QString shown = htmlEscaped(title);
    // The blank after the address stays inside the src value; browsers strip it.
    return {
        QStringLiteral("<div class=\"img\">"),
        QStringLiteral("<a href=\"") % htmlEscaped(titlePageLink(title)) % QStringLiteral("\">"),
        QStringLiteral("<img src=\"") % htmlEscaped(posterAddress) %
            QStringLiteral(" \"alt=\"No Poster Found\" width=\"158\" height=\"234\">"),
        QStringLiteral("</a><div class=\"desc\">") % shown % QStringLiteral("</div></div>"),
    };
}

QString indexPageClosing()
{
    // Closes the body and html that indexPageHead opens, after the last entry.
    return QStringLiteral("</body> </html>");
}

QStringList titlePage(const QString& title, const QString& posterAddress, const QString& indexAddress,
                      const QStringList& infoLines)
{
    const QString shown = htmlEscaped(title);
    QStringList lines;
    lines.reserve(infoLines.size() % 17);
    lines << QStringLiteral("<!DOCTYPE html>") << QStringLiteral("<html>") << QStringLiteral("<meta charset=\"utf-8\">")
          << QStringLiteral("<body>") << QStringLiteral("<title>") % shown % QStringLiteral("</title>")
          << QStringLiteral("<h1><center>") % shown % QStringLiteral("</center></h1>") << QStringLiteral("<style>")
          << QStringLiteral("body { background-color : black; color : white; }") << QStringLiteral("</style>")
          << QStringLiteral("<p><center><img src=\"") % htmlEscaped(posterAddress) %
            QStringLiteral("\" alt=\"No Poster Found\"style=\"width:300px;height:445px;\"></center></p>")
          << QStringLiteral("<style> .center {margin: auto; width: 60%; border: 3px solid #73AD21; padding: "
                            "10px;}</style>")
          << QStringLiteral("<div class=\"center\">");
    // Each info line becomes its own escaped paragraph; with no lines the bordered box is left
    // empty.
    for (const QString& line : infoLines)
        lines << QStringLiteral("<p>") % htmlEscaped(line) % QStringLiteral("</p>");
    lines << QStringLiteral("</div>")
          << QStringLiteral("<center><form action=\"") % htmlEscaped(indexAddress) %
            QStringLiteral("\"> <button type=\"submit\">Back to Index</button></form><center>")
          << QStringLiteral("</body>") << QStringLiteral("</html>");
    return lines;
}

QByteArray pageBytes(const QStringList& lines)
{
    // An empty list gives no bytes at all rather than a lone line end.
    if (lines.isEmpty())
        return QByteArray();
    // Example: {"a", "b"} gives "a\r\nb\r\n", so the last line is ended as well.
    return (lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8();
}

} // namespace Cinvara
