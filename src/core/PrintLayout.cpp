/*
 * Turns plain text lines into positioned runs on pages, and sizes a printed picture.
 * layoutTextPages keeps one current page and a running y. startLine closes the page before adding
 * a line that would overflow it. Each run of characters is flushed into the current printed line
 * whenever a tab or a wrap changes x.
 */
#include "PrintLayout.h"

#include <QtMath>

namespace Cinvara {

QList<PrintedPage> layoutTextPages(const QStringList& lines, const TextPageMetrics& m)
{
    QList<PrintedPage> pages;
    if (lines.isEmpty())
        return pages;
    const qreal tabWidth = 8 * m.averageCharWidth;
    PrintedPage page;
    qreal y = 0;

    auto startLine = [&]() -> PrintedLine& {
        // The !page.isEmpty() test puts at least one line on every page, even when lineHeight
        // exceeds pageHeight.
        if (!page.isEmpty() && y + m.lineHeight > m.pageHeight) {
            pages.append(page);
            page.clear();
            y = 0;
        }
        page.append(PrintedLine());
        y += m.lineHeight;
        return page.last();
    };

    for (const QString& line : lines) {
        PrintedLine* printed = &startLine();
        qreal x = 0;
        PrintedRun run;
        auto flush = [&] {
            if (!run.text.isEmpty())
                printed->runs.append(run);
            run = PrintedRun();
            run.x = x;
        };
        for (QChar c : line) {
            if (c == QLatin1Char('\t')) {
                flush();
                // With averageCharWidth 10, tabWidth is 80. So x = 85 goes to (1+1)*80 = 160, and
                // x = 80 also goes to 160, because a tab always advances. A zero tab width leaves
                // x where it is.
                x = tabWidth > 0 ? (qFloor(x / tabWidth) + 1) * tabWidth : x;
                if (x > m.pageWidth) {
                    printed = &startLine();
                    x = 0;
                }
                run.x = x;
                continue;
            }
            const qreal w = m.charWidth ? m.charWidth(c) : m.averageCharWidth;
            // Break after the last character that fits; a line always takes at least one character.
            if (x + w > m.pageWidth && x > 0) {
                flush();
                printed = &startLine();
                x = 0;
                run.x = 0;
            }
            run.text += c;
            x += w;
        }
        flush();
    }
    // lines is not empty here, and every line goes through startLine, so this last page holds at
    // least one line.
    pages.append(page);
    return pages;
}

QRect picturePrintRect(QSize picture, int printerDpiX, int printerDpiY, int screenDpiX, int screenDpiY)
{
    if (picture.isEmpty() || screenDpiX <= 0 || screenDpiY <= 0)
        return QRect();
    // Integer division: a 600 dpi printer over a 96 dpi screen gives 6, so a 100×50 picture prints
    // as 600×300 dots.
    const int fx = qMax(1, printerDpiX / screenDpiX);
    const int fy = qMax(1, printerDpiY / screenDpiY);
    return QRect(0, 0, picture.width() * fx, picture.height() * fy);
}

} // namespace Cinvara
