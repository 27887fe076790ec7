#pragma once

#include <QByteArray>
#include <QString>

namespace Cinvara {

// Every file the program writes goes through here: the bytes are written beside the target and then
// renamed over it, so a failed write (full disk, read-only folder) never leaves a half-written file
// and never destroys the previous one. Returns false with a readable reason in *error.
bool writeFileAtomically(const QString& path, const QByteArray& data, QString* error = nullptr);

// Reads a whole file; false with a reason when it cannot be opened or read.
bool readWholeFile(const QString& path, QByteArray* data, QString* error = nullptr, qint64 maxBytes = -1);

} // namespace Cinvara
