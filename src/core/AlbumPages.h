#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace Cinvara {

// The static HTML album: an index page with a thumbnail and the title of every chosen record, each
// linking to a title page beside it with the large poster and the whole info text. Posters stay in
// the collection folder and are shown through file addresses; nothing is copied.
//
// Titles and texts come from file names and from a web service, so every one of them is escaped
// before it goes into markup, and every address is a properly encoded URL.

// Text made safe for element content and attribute values: & < > " ' become character references,
// and control characters other than the tab (which HTML does not allow) become U+FFFD.
QString htmlEscaped(const QString& text);

// "file:///..." for a local path, cleaned of doubled separators and "." and ".." parts (as a browser
// reads the address), every character that has a meaning in a URL ("#", "%", "?", blanks) encoded.
QString fileAddress(const QString& path);

// A title page's address relative to the index beside it: its file name, percent-encoded.
QString titlePageLink(const QString& title);

// True when title + ".html" names a file directly in the album folder: a title holding a folder
// separator (possible in a list file) would leave it.
bool isAlbumPageTitle(const QString& title);

// album + "/" + name; the album path is used as given, so one ending with a separator gives two.
QString albumFilePath(const QString& albumPath, const QString& fileName);

// The index page: its head, four lines per title, the closing line. Addresses are fileAddress()es,
// made once per title by the caller: the index and the title page show the same poster.
QStringList indexPageHead();
QStringList indexPageEntry(const QString& title, const QString& posterAddress);
QString indexPageClosing();

// A title page: the title, the large poster, a paragraph per line of the info text and a button back
// to the album's index.html (indexAddress, the same for every page of an album).
QStringList titlePage(const QString& title, const QString& posterAddress, const QString& indexAddress,
                      const QStringList& infoLines);

// How a page is stored: UTF-8 (as the pages declare), every line ended by CR LF.
QByteArray pageBytes(const QStringList& lines);

} // namespace Cinvara
