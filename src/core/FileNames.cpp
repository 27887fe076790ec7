#include "FileNames.h"

namespace Cinvara {

QString cleanFileName(const QString& name)
{
    static const QString kForbidden = QStringLiteral("\\/:*?\"<>|");
    QString out;
    out.reserve(name.size());
    for (QChar c : name) {
        if (!kForbidden.contains(c))
            out += c;
    }
    return out;
}

QString replaceLastThree(const QString& path, const QString& with)
{
    return path.left(qMax<qsizetype>(0, path.size() - 3)) + with;
}

} // namespace Cinvara
