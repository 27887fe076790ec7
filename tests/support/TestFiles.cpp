/*
 * Small file helpers for test fixtures: writing bytes so that a failed write fails the running
 * test, reading a file whole, and encoding a solid-colour picture in memory for use as a poster.
 */
#include "TestFiles.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QTest>

namespace Cinvara::Test {

void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    // A short write counts as a failure too, so a partly written fixture cannot pass unnoticed.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        QTest::qFail(qPrintable(QStringLiteral("Cannot write the fixture ") + path), __FILE__, __LINE__);
}

QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QByteArray pictureBytes(const char* format, QSize size, QColor colour)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

} // namespace Cinvara::Test
