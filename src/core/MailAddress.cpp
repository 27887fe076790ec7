/*
 * Builds the mail text and the mailto address that the contact window hands to the mail program,
 * with each part percent-encoded by Qt's URL encoder.
 */
#include "MailAddress.h"

#include <QUrl>

namespace Cinvara {

QString mailBody(const QStringList& lines)
{
    QString body;
    for (const QString& line : lines)
        body += line + QStringLiteral("\r\n");
    return body;
}

QString mailToAddress(const QString& recipient, const QString& subject, const QString& body)
{
    const QString to = recipient.trimmed().isEmpty() ? QStringLiteral("mail") : recipient.trimmed();
    // '@' is left as it is in the recipient; other characters outside letters, digits and "-._~"
    // are percent-encoded in all three parts.
    QString address = QStringLiteral("mailto:") + QString::fromLatin1(QUrl::toPercentEncoding(to, "@")) +
        QStringLiteral("?subject=") + QString::fromLatin1(QUrl::toPercentEncoding(subject));
    if (!body.trimmed().isEmpty())
        address += QStringLiteral("&body=") + QString::fromLatin1(QUrl::toPercentEncoding(body));
    return address;
}

} // namespace Cinvara
