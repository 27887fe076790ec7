/*
 * Reads picture files into memory and decodes them with QImageReader, shrinking large pictures
 * while they are decoded. It also gives the pixel size of the largest screen, which callers can
 * pass in as the bound. The stored size is asked for before decoding, so that the scale can be set
 * first.
 */
#include "Pictures.h"

#include "AtomicFile.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QImageReader>
#include <QScreen>

namespace Cinvara {

bool readPictureWithin(const QString& path, const QSize& bound, QImage* picture, QString* error)
{
    const auto fail = [&](const QString& reason) {
        if (error)
            *error = QStringLiteral("Cannot read the picture \"%1\": %2").arg(path, reason);
        return false;
    };
    QByteArray bytes;
    QString readError;
    if (!readWholeFile(path, &bytes, &readError, kMaxPictureFileBytes)) {
        // The reader's message names the file itself; its reason follows the name.
        const QString named = QStringLiteral("\"%1\": ").arg(path);
        const qsizetype at = readError.indexOf(named);
        // When the reader's message contains the quoted path, only the text after it is kept, so
        // the final message does not name the path twice.
        return fail(at >= 0 ? readError.mid(at + named.size()) : readError);
    }
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setAutoTransform(true);
    const QSize size = reader.size();
    // Only a picture larger than bound on some side is scaled. A 4000 by 1000 picture within 1920
    // by 1080 becomes 1920 by 480, and expandedTo keeps a very thin picture at least one pixel
    // wide and high.
    if (size.isValid() && (size.width() > bound.width() || size.height() > bound.height()))
        reader.setScaledSize(size.scaled(bound, Qt::KeepAspectRatio).expandedTo(QSize(1, 1)));
    QImage image = reader.read();
    if (image.isNull())
        return fail(reader.errorString());
    *picture = std::move(image);
    return true;
}

QSize largestScreenSize()
{
    QSize largest;
    for (const QScreen* screen : QGuiApplication::screens()) {
        const QSize size = screen->size() * screen->devicePixelRatio();
        // Screens are compared by area in 64-bit arithmetic. With no screens, largest stays
        // invalid and the 4K size is returned.
        if (size.width() * qint64(size.height()) > largest.width() * qint64(largest.height()))
            largest = size;
    }
    return largest.isValid() ? largest : QSize(3840, 2160);
}

} // namespace Cinvara
