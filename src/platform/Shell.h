#pragma once

#include <QString>

namespace Cinvara {

// Desktop services: opening addresses and files with their default handler, showing a folder in the
// file manager, the trash and the desktop folder. Tests use a recording shell that opens nothing.
class Shell
{
public:
    virtual ~Shell() = default;

    // An address with a scheme (https:, mailto:, file:) or a local file path.
    virtual bool openAddress(const QString& address) = 0;
    // The system's error code of the last open that failed (0 when it gave none).
    virtual int lastErrorCode() const = 0;
    virtual bool explore(const QString& folder) = 0;
    // Moves a file to the desktop's trash; never deletes outright.
    virtual bool moveToTrash(const QString& path, QString* error) = 0;
    // The user's desktop folder; it may not exist.
    virtual QString desktopFolder() const = 0;
};

// Moves a file to the trash, as every window deletes: true when it is gone from its place (the trash
// may report an error after moving it). False for a file that is not there.
bool recycle(Shell& shell, const QString& path, QString* error = nullptr);

// Writes a launcher for target into the desktop folder. An existing launcher of that name is left
// alone and counts as failure, as does a missing or read-only desktop folder.
bool createDesktopShortcut(const Shell& shell, const QString& targetPath, QString* error = nullptr);

class DesktopShell : public Shell
{
public:
    bool openAddress(const QString& address) override;
    int lastErrorCode() const override { return m_lastError; }
    bool explore(const QString& folder) override;
    bool moveToTrash(const QString& path, QString* error) override;
    QString desktopFolder() const override;

private:
    int m_lastError = 0;
};

} // namespace Cinvara
