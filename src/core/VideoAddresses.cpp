/*
 * Builds the video tab's addresses by appending fixed paths to the configured sites, and reads an
 * identifier or the buttons' state back from an address by position and length alone.
 */
#include "VideoAddresses.h"

#include "Omdb.h"

#include <QUrl>

namespace Cinvara {

QString videoSearchWords(const QString& text)
{
    QString words = text;
    words.replace(QLatin1Char(' '), QLatin1Char('+'));
    return words;
}

QString videoSearchAddress(const VideoSites& sites, const QString& text)
{
    // The words go through encodeSearchWords, not videoSearchWords.
    return sites.video + QStringLiteral("/results?search_query=") + encodeSearchWords(text);
}

QString videoWatchPrefix(const VideoSites& sites)
{
    return sites.video + QStringLiteral("/watch?v=");
}

QString videoWatchAddress(const VideoSites& sites, const QString& id)
{
    return videoWatchPrefix(sites) + id;
}

QString videoOnlyAddress(const VideoSites& sites, const QString& id)
{
    return sites.video + QStringLiteral("/embed/") + id;
}

QString videoDownloadAddress(const VideoSites& sites, const QString& address)
{
    return sites.download + QStringLiteral("/?url=") + QString::fromLatin1(QUrl::toPercentEncoding(address));
}

QString textAfterLastEquals(const QString& text)
{
    // With no "=", lastIndexOf gives -1, so mid(0) returns the whole text; "watch?v=abc" gives
    // "abc".
    return text.mid(text.lastIndexOf(QLatin1Char('=')) + 1);
}

QString bookmarkId(const QString& address, const QString& watchPrefix)
{
    // Only lengths are compared; the prefix itself is not checked, so any longer text loses its
    // first watchPrefix.size() characters.
    return address.size() > watchPrefix.size() ? address.mid(watchPrefix.size()) : QString();
}

VideoButtons videoButtonsFor(const QString& address, const QString& watchPrefix)
{
    if (address.size() <= watchPrefix.size())
        return VideoButtons::Keep;
    return address.startsWith(watchPrefix, Qt::CaseSensitive) ? VideoButtons::Enable : VideoButtons::Disable;
}

} // namespace Cinvara
