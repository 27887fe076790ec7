#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace Cinvara {

// The program's own version, as compiled in ("1.7.1.1"), and the width of its build in bits.
QString programVersion();
int buildBits();

// Names below the update site's address.
inline const QString kVersionPage = QStringLiteral("CVRUpdate.html");
inline const QString kUpdateLogPage = QStringLiteral("UpdateLogCVR.html");
inline const QString kWhatsNewPage = QStringLiteral("CVRWhatIsNewLog.html");
// The update archive for a build of the given width; the 64-bit name has a capital B.
QString updateArchiveName(int bits);

// What the version page tells.
struct PublishedVersion
{
    bool read = false; // false: no version could be read, and nothing may be concluded
    QString version; // the seven characters from the fourth one of the line after the marker
    QString problem; // why nothing was read, for the user
};
// The page's lines are walked for the marker line "<p>***version***</p>"; the line after the last
// marker holds the version between a three-character opening tag and a closing tag. A page without
// the marker, with the marker as its last line, or whose version line is too short to hold a tag and
// seven characters gives no version.
PublishedVersion publishedVersion(const QString& page);

// The public address in an address lookup's answer: the string member "ip" of a JSON object, or else
// the text itself, trimmed.
QString addressFromLookup(const QByteArray& answer);

} // namespace Cinvara
