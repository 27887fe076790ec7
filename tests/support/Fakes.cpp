/*
 * Fakes for the desktop shell and the printer: the shell records requests and moves trashed files
 * into a test folder, and the print target writes a PDF.
 */
#include "Fakes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPrinter>
#include <QTemporaryFile>

#include <sys/stat.h>
#include <unistd.h>

namespace Cinvara::Test {

bool RecordingShell::openAddress(const QString& address)
{
    opened << address;
    // The address is recorded even when failWith makes the call fail.
    return failWith == 0;
}

bool RecordingShell::explore(const QString& folder)
{
    explored << folder;
    return true;
}

bool RecordingShell::moveToTrash(const QString& path, QString* error)
{
    if (trashFolder.isEmpty() || !QFileInfo::exists(path)) {
        if (error)
            *error = QStringLiteral("No trash available");
        return false;
    }
    const QString target = QDir(trashFolder).filePath(QFileInfo(path).fileName());
    // An earlier file of the same name is removed first, since QFile::rename does not overwrite.
    QFile::remove(target);
    if (!QFile::rename(path, target)) {
        if (error)
            *error = QStringLiteral("Cannot move to the trash");
        return false;
    }
    trashed << path;
    return true;
}

PdfPrintTarget::PdfPrintTarget(const QString& pdfPath)
    : m_printer(std::make_unique<QPrinter>(QPrinter::HighResolution))
{
    m_printer->setOutputFormat(QPrinter::PdfFormat);
    m_printer->setOutputFileName(pdfPath);
}

PdfPrintTarget::~PdfPrintTarget() = default;

QPrinter* PdfPrintTarget::printer()
{
    return m_printer.get();
}

} // namespace Cinvara::Test
