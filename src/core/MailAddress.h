#pragma once

#include <QString>
#include <QStringList>

namespace Cinvara {

// The body of a mail as the contact window sends it: every line followed by CR LF, the last one too.
QString mailBody(const QStringList& lines);

// "mailto:" + recipient ("mail" when it is blank) + "?subject=" + subject, and "&body=" + body when the
// body is not blank. Subject and body are percent-encoded, so that "&", "#", "%" and line breaks in
// them reach the mail program as typed instead of cutting or breaking the address.
QString mailToAddress(const QString& recipient, const QString& subject, const QString& body);

} // namespace Cinvara
