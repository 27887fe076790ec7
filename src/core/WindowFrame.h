#pragma once

#include <QDateTime>
#include <QString>

namespace Cinvara {

// A hint is written "short|long": the short part is the tooltip (usually empty, so no tooltip), the
// long part goes to the hint bar. A hint without "|" is both.
struct HintParts
{
    QString tooltip;
    QString barText;
};
HintParts splitHint(const QString& hint);

// "Screenshot_" + month-day-year-hourminutesecond (24-hour clock) + ".bmp".
QString screenshotFileName(const QDateTime& when);

// The file dialogs are described as "Description|pattern|Description|pattern"; Qt wants
// "Description (pattern);;...". A description with no pattern after it keeps its own text.
QString qtFilterFromPipeFilter(const QString& pipeFilter);

} // namespace Cinvara
