#pragma once

#include <QString>

namespace Cinvara::Test {

// Makes a folder read-only for the duration of a scope. As root, permissions do not stop writes, so
// the test also takes the identity of an unprivileged user until the scope ends.
class ReadOnlyFolder
{
public:
    explicit ReadOnlyFolder(const QString& folder);
    ~ReadOnlyFolder();
    ReadOnlyFolder(const ReadOnlyFolder&) = delete;
    ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;

    // False when the folder could not be made read-only for this process (the test should skip).
    bool effective() const { return m_effective; }

private:
    QString m_folder;
    bool m_droppedRoot = false;
    bool m_effective = false;
};

} // namespace Cinvara::Test
