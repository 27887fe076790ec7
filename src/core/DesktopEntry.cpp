/*
 * Builds the text of a freedesktop launcher for a target file. Executables become Type=Application
 * with an Exec line: the absolute path is first quoted as one Exec argument by
 * quoteDesktopExecArgument, then escaped as a string value by escapeValue. Other files become
 * Type=Link with a file URL. Both kinds get Name, Comment and Path.
 */
#include "DesktopEntry.h"

#include <QFileInfo>
#include <QUrl>

namespace Cinvara {

namespace {

// Values of string keys escape backslashes and control characters.
QString escapeValue(const QString& value)
{
    QString out;
    out.reserve(value.size());
    for (QChar c : value) {
        // Only backslash, newline, carriage return and tab are rewritten; every other character is
        // copied as it is.
        switch (c.unicode()) {
        case '\\':
            out += QLatin1String("\\\\");
            break;
        case '\n':
            out += QLatin1String("\\n");
            break;
        case '\r':
            out += QLatin1String("\\r");
            break;
        case '\t':
            out += QLatin1String("\\t");
            break;
        default:
            out += c;
        }
    }
    return out;
}

} // namespace

QString desktopShortcutFileName(const QString& targetPath)
{
    // The target keeps its own extension: "/home/u/index.html" gives "index.html.desktop".
    return QFileInfo(targetPath).fileName() + QStringLiteral(".desktop");
}

QString quoteDesktopExecArgument(const QString& argument)
{
    QString out = QStringLiteral("\"");
    for (QChar c : argument) {
        // Inside the double quotes these four characters take a backslash: a$b becomes "a\$b", and
        // 50% becomes "50%%".
        if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') || c == QLatin1Char('\\'))
            out += QLatin1Char('\\');
        // A literal percent sign in Exec is written twice.
        if (c == QLatin1Char('%'))
            out += QLatin1Char('%');
        out += c;
    }
    out += QLatin1Char('"');
    return out;
}

QString desktopEntryText(const QString& targetPath, bool targetIsExecutable)
{
    const QFileInfo info(targetPath);
    const QString absolute = info.absoluteFilePath();
    QString text = QStringLiteral("[Desktop Entry]\n");
    text += QStringLiteral("Version=1.0\n");
    if (targetIsExecutable) {
        text += QStringLiteral("Type=Application\n");
        // Quoting comes before value escaping, so a backslash added by quoting is doubled in the
        // file: a"b becomes "a\"b" and is written as "a\\"b".
        text += QStringLiteral("Exec=") + escapeValue(quoteDesktopExecArgument(absolute)) + QLatin1Char('\n');
        text += QStringLiteral("Terminal=false\n");
    } else {
        text += QStringLiteral("Type=Link\n");
        text += QStringLiteral("URL=") + escapeValue(QUrl::fromLocalFile(absolute).toString(QUrl::FullyEncoded)) +
            QLatin1Char('\n');
    }
    text += QStringLiteral("Name=") + escapeValue(info.fileName()) + QLatin1Char('\n');
    text += QStringLiteral("Comment=Description ...\n");
    // Path is the folder that holds the target, used as the working folder.
    text += QStringLiteral("Path=") + escapeValue(info.absolutePath()) + QLatin1Char('\n');
    return text;
}

} // namespace Cinvara
