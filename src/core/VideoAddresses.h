#pragma once

#include <QString>

namespace Cinvara {

// The addresses of the video tab, built on the configured video and download sites (no trailing "/").
struct VideoSites
{
    QString video; // secure form: home, searches, watch pages, embedded players
    QString download;
};

// The search box's words: every blank becomes "+", nothing else changes.
QString videoSearchWords(const QString& text);
// video + "/results?search_query=" + the words, blanks as "+" and characters that would break the
// query ("&", "#", non-ASCII, ...) percent-encoded.
QString videoSearchAddress(const VideoSites& sites, const QString& text);
// video + "/watch?v=": 32 characters with the public site.
QString videoWatchPrefix(const VideoSites& sites);
QString videoWatchAddress(const VideoSites& sites, const QString& id);
// The player alone, without the page around it: video + "/embed/" + id.
QString videoOnlyAddress(const VideoSites& sites, const QString& id);
// download + "/?url=" + the address, percent-encoded so that its own query arrives whole.
QString videoDownloadAddress(const VideoSites& sites, const QString& address);

// The text after the last "=", or the whole text when it has none.
QString textAfterLastEquals(const QString& text);
// The identifier part of a watch address: what follows the watch prefix's length (empty when the
// text is not longer than the prefix).
QString bookmarkId(const QString& address, const QString& watchPrefix);

// What the three video buttons (bookmark, trailer only, download) do when the address box changes:
// an address no longer than the watch prefix leaves them as they are; a longer one enables them when
// it starts with the prefix exactly, and disables them otherwise.
enum class VideoButtons { Keep, Enable, Disable };
VideoButtons videoButtonsFor(const QString& address, const QString& watchPrefix);

} // namespace Cinvara
