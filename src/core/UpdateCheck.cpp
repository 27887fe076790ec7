/*
 * Answers the update check from local facts and fetched text: the compiled-in version and build
 * width pick the archive, publishedVersion reads the version page and addressFromLookup reads an
 * address service's answer. Nothing here fetches; callers pass the downloaded text or bytes in.
 */
#include "UpdateCheck.h"

#include "Version.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

namespace Cinvara {

QString programVersion()
{
    return QStringLiteral(CINVARA_VERSION).trimmed();
}

int buildBits()
{
    return int(sizeof(void*) * 8);
}

QString updateArchiveName(int bits)
{
    // Any width other than 32 gets the 64-bit archive name.
    return bits == 32 ? QStringLiteral("Cinvara_32bits.zip") : QStringLiteral("Cinvara_64Bits.zip");
}

PublishedVersion publishedVersion(const QString& page)
{
    static const QString marker = QStringLiteral("<p>***version***</p>");
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    const QStringList lines = page.split(lineBreak);
    const qsizetype last = lines.lastIndexOf(marker);
    // Checked before the marker search's result, so an empty page, which splits into one empty
    // line, gets its own message.
    if (page.isEmpty())
        return {false, QString(), QStringLiteral("the version page is empty")};
    if (last < 0)
        return {false, QString(), QStringLiteral("the version page holds no version")};
    // A page ending with a line break splits into a last empty line: the marker still ends the page.
    if (last + 1 >= lines.size() || lines.at(last + 1).isEmpty())
        return {false, QString(), QStringLiteral("the version page ends at its version marker")};
    const QString line = lines.at(last + 1);
    if (line.size() < 10)
        return {false, QString(), QStringLiteral("the version line of the page is too short")};
    return {true, line.mid(3, 7), QString()};
}

QString addressFromLookup(const QByteArray& answer)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(answer, &error);
    if (error.error == QJsonParseError::NoError && document.isObject()) {
        const QJsonValue ip = document.object().value(QStringLiteral("ip"));
        if (ip.isString())
            return ip.toString().trimmed();
    }
    // Not JSON, not an object, or no string "ip": the whole answer is taken as plain text.
    return QString::fromUtf8(answer).trimmed();
}

} // namespace Cinvara
