#pragma once

#include <QImage>
#include <QStringList>

class QPrinter;

namespace Cinvara {

enum class PrintResult {
    Printed,
    CannotStart, // no printer, or the printer refused the job
    OutputFailed // the job could not be written
};

// Prints lines in a fixed-pitch font from the top-left corner of the printable area, as a plain-text
// printer does. An empty list gives an empty job.
PrintResult printTextLines(QPrinter* printer, const QStringList& lines, QString* error = nullptr);

// Prints a picture at the top-left corner at about its size on screen; a larger one is cut at the
// page's edge. With no picture the job is empty.
PrintResult printPicture(QPrinter* printer, const QImage& picture, QString* error = nullptr);

// The screen's pixels per inch that posters are measured in (96 when there is no screen).
QSize screenDotsPerInch();

} // namespace Cinvara
