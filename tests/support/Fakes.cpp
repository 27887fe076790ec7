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
    return true;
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

namespace {

// Opens a path up for the unprivileged user: the folder and every parent must be searchable.
void allowTraversal(const QString& folder)
{
    QDir dir(folder);
    do {
        const QByteArray path = QFile::encodeName(dir.absolutePath());
        struct stat st;
        if (::stat(path.constData(), &st) == 0)
            ::chmod(path.constData(), st.st_mode | S_IXOTH | S_IROTH);
    } while (dir.cdUp() && !dir.isRoot());
}

} // namespace

ReadOnlyFolder::ReadOnlyFolder(const QString& folder)
    : m_folder(folder)
{
    const QByteArray path = QFile::encodeName(folder);
    if (::geteuid() == 0) {
        allowTraversal(folder);
        // Files inside must stay readable by the unprivileged user.
        for (const QFileInfo& info : QDir(folder).entryInfoList(QDir::Files | QDir::Hidden))
            ::chmod(QFile::encodeName(info.absoluteFilePath()).constData(), 0644);
    }
    ::chmod(path.constData(), 0555);
    if (::geteuid() == 0) {
        m_droppedRoot = ::seteuid(65534) == 0; // nobody
    }
    // Check that a file really cannot be created now.
    const QString probe = folder + QStringLiteral("/.probe-write");
    QFile file(probe);
    m_effective = !file.open(QIODevice::WriteOnly);
    if (!m_effective)
        file.remove();
}

ReadOnlyFolder::~ReadOnlyFolder()
{
    if (m_droppedRoot)
        (void)!::seteuid(0);
    ::chmod(QFile::encodeName(m_folder).constData(), 0755);
}

} // namespace Cinvara::Test
