#pragma once

#include <QList>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

#include <functional>

namespace Cinvara {

// What the text layout needs to know of the printer's page and font, in printer dots.
struct TextPageMetrics
{
    qreal pageWidth = 0;
    qreal pageHeight = 0;
    qreal lineHeight = 0;
    qreal averageCharWidth = 0;
    // Width of one character in the printer's font.
    std::function<qreal(QChar)> charWidth;
};

struct PrintedRun
{
    qreal x = 0;
    QString text;
};

struct PrintedLine
{
    QList<PrintedRun> runs; // empty for an empty line
};

using PrintedPage = QList<PrintedLine>;

// Lays lines out as a plain-text printer does, from the top-left corner of the printable area: each
// line starts a printed line; a line wider than the page goes on after the last character that fits;
// a tab moves to the next multiple of eight average character widths; a new page starts when the
// next line does not fit. An empty list gives no page.
QList<PrintedPage> layoutTextPages(const QStringList& lines, const TextPageMetrics& metrics);

// Where a picture prints: at the top-left corner, each side multiplied by the whole part of printer
// dots per inch over screen pixels per inch (at least 1, so a low-resolution printer still prints).
QRect picturePrintRect(QSize picture, int printerDpiX, int printerDpiY, int screenDpiX, int screenDpiY);

} // namespace Cinvara
