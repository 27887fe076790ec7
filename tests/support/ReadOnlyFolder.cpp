#include "ReadOnlyFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>
#include <unistd.h>

namespace Cinvara::Test {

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
