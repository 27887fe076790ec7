/*
 * Turns the window's own string conventions into what Qt takes: hint strings into tooltip and bar
 * text, a time into a screenshot name, and pipe-separated filters into Qt's name filters.
 */
#include "WindowFrame.h"

#include <QStringList>

namespace Cinvara {

HintParts splitHint(const QString& hint)
{
    const qsizetype bar = hint.indexOf(QLatin1Char('|'));
    if (bar < 0)
        return {hint, hint};
    // Only the first bar splits: "a|b|c" gives tooltip "a" and bar text "b|c".
    return {hint.left(bar), hint.mid(bar + 1)};
}

QString screenshotFileName(const QDateTime& when)
{
    return QStringLiteral("Screenshot_") + when.toString(QStringLiteral("MM-dd-yyyy-HHmmss")) + QStringLiteral(".bmp");
}

QString qtFilterFromPipeFilter(const QString& pipeFilter)
{
    const QStringList parts = pipeFilter.split(QLatin1Char('|'));
    QStringList out;
    // Steps through description and pattern pairs, and an empty description skips its pair;
    // "Text|*.txt;*.log|All|*" gives "Text (*.txt *.log);;All (*)".
    for (int i = 0; i < parts.size(); i += 2) {
        const QString description = parts.at(i).trimmed();
        if (description.isEmpty())
            continue;
        const QString patterns = i + 1 < parts.size() ? parts.at(i + 1).trimmed() : QString();
        if (patterns.isEmpty() || description.contains(QLatin1Char('('))) {
            // Qt reads the patterns from the brackets of the description itself.
            out << (description.contains(QLatin1Char('(')) ? description : description + QStringLiteral(" (*)"));
            continue;
        }
        QString qtPatterns = patterns;
        qtPatterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        out << QStringLiteral("%1 (%2)").arg(description, qtPatterns);
    }
    return out.join(QStringLiteral(";;"));
}

} // namespace Cinvara
