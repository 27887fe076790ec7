#pragma once

#include <QByteArray>
#include <QColor>
#include <QSize>
#include <QString>

namespace Cinvara::Test {

// Writes bytes to a file, replacing it; fails the running test when it cannot.
void writeBytes(const QString& path, const QByteArray& bytes);
// The whole content of a file, or nothing when it cannot be read.
QByteArray fileBytes(const QString& path);
// A small picture encoded in format ("JPEG", "PNG"), made here for the tests.
QByteArray pictureBytes(const char* format, QSize size = QSize(30, 45), QColor colour = QColor(40, 90, 160));

} // namespace Cinvara::Test
