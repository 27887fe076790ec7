/*
 * Draws text lines or a picture on a QPrinter through a QPainter. The returned PrintResult tells a
 * job that never started from one whose output failed. Text is split into pages by
 * layoutTextPages, using metrics measured at the printer's own resolution, and each line's runs
 * are drawn at its baseline. A picture is placed by picturePrintRect, using both the printer's and
 * the screen's dots per inch.
 */
#include "Printing.h"

#include "PrintLayout.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainter>
#include <QPrinter>
#include <QScreen>

namespace Cinvara {

namespace {

QString startError(QPrinter* printer)
{
    // Names the output file when printing to a file, otherwise the printer.
    return QObject::tr("The printer \"%1\" could not start the job.")
        .arg(printer->outputFileName().isEmpty() ? printer->printerName() : printer->outputFileName());
}

} // namespace

QSize screenDotsPerInch()
{
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        return QSize(qRound(screen->logicalDotsPerInchX()), qRound(screen->logicalDotsPerInchY()));
    // Used when there is no primary screen.
    return QSize(96, 96);
}

PrintResult printTextLines(QPrinter* printer, const QStringList& lines, QString* error)
{
    QPainter painter;
    if (!painter.begin(printer)) {
        if (error)
            *error = startError(printer);
        return PrintResult::CannotStart;
    }
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setPointSizeF(10);
    painter.setFont(font);
    // The metrics are measured against the printer device, so widths and heights come out in
    // printer pixels, matching the paint rectangle from paintRectPixels.
    const QFontMetricsF fm(font, printer);
    const QRectF page = printer->pageLayout().paintRectPixels(printer->resolution());

    TextPageMetrics metrics;
    metrics.pageWidth = page.width();
    metrics.pageHeight = page.height();
    metrics.lineHeight = fm.height();
    metrics.averageCharWidth = fm.averageCharWidth();
    metrics.charWidth = [&fm](QChar c) { return fm.horizontalAdvance(c); };

    const QList<PrintedPage> pages = layoutTextPages(lines, metrics);
    bool ok = true;
    // Stops at the first page break that fails. ok carries that failure past end() into the
    // result.
    for (qsizetype p = 0; p < pages.size() && ok; ++p) {
        if (p > 0)
            ok = printer->newPage();
        const PrintedPage& lines = pages.at(p);
        for (qsizetype i = 0; i < lines.size(); ++i) {
            // Line i's baseline is i line heights down plus the ascent. With a line height of 50
            // and an ascent of 40, line i = 2 sits at 140.
            const qreal baseline = i * metrics.lineHeight + fm.ascent();
            for (const PrintedRun& run : lines.at(i).runs)
                painter.drawText(QPointF(run.x, baseline), run.text);
        }
    }
    // The job is closed also when writing failed.
    if (!painter.end())
        ok = false;
    if (!ok) {
        if (error)
            *error = QStringLiteral("Error Printing text.");
        return PrintResult::OutputFailed;
    }
    return PrintResult::Printed;
}

PrintResult printPicture(QPrinter* printer, const QImage& picture, QString* error)
{
    QPainter painter;
    if (!painter.begin(printer)) {
        if (error)
            *error = startError(printer);
        return PrintResult::CannotStart;
    }
    // A null picture still opens and closes the job, so the job is empty.
    if (!picture.isNull()) {
        const QSize screen = screenDotsPerInch();
        const QRect target = picturePrintRect(picture.size(), printer->logicalDpiX(), printer->logicalDpiY(),
                                              screen.width(), screen.height());
        painter.drawImage(target, picture);
    }
    if (!painter.end()) {
        if (error)
            *error = QObject::tr("The picture could not be printed.");
        return PrintResult::OutputFailed;
    }
    return PrintResult::Printed;
}

} // namespace Cinvara
