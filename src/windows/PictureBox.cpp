/*
 * Holds one poster both as a decoded image for painting and as the raw bytes it came from. The
 * load methods set the two together, and only after a successful decode. clear and copyFrom reset
 * or mirror them, saveTo writes the raw bytes back, and paintEvent draws the image scaled to fit
 * and centred.
 */
#include "PictureBox.h"

#include "AtomicFile.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>

namespace Cinvara {

namespace {

// Posters are small; anything beyond this is not one and is not decoded.
constexpr qint64 kMaxPictureBytes = 64 * 1024 * 1024;

} // namespace

PictureBox::PictureBox(const QString& name, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(name);
    setMinimumSize(60, 80);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

bool PictureBox::loadFile(const QString& path, QString* error)
{
    QByteArray bytes;
    // The read is capped at kMaxPictureBytes, so an oversized file fails here before any decoding
    // is tried.
    if (!readWholeFile(path, &bytes, error, kMaxPictureBytes))
        return false;
    QBuffer buffer(&bytes);
    QImageReader reader(&buffer);
    // Applies orientation metadata such as an EXIF rotation, so a photo is shown upright.
    reader.setAutoTransform(true);
    const QImage image = reader.read();
    if (image.isNull()) {
        if (error)
            *error = tr("\"%1\" is not a picture that can be shown: %2").arg(path, reader.errorString());
        return false;
    }
    // The fields change only after a successful decode, so a failed load leaves the previous
    // picture in place.
    m_image = image;
    m_bytes = bytes;
    update();
    return true;
}

bool PictureBox::loadBytes(const QByteArray& bytes, const char* format)
{
    QImage image;
    if (!image.loadFromData(bytes, format))
        return false;
    m_image = image;
    m_bytes = bytes;
    update();
    return true;
}

void PictureBox::clear()
{
    m_image = QImage();
    m_bytes.clear();
    update();
}

void PictureBox::copyFrom(const PictureBox* other)
{
    m_image = other ? other->m_image : QImage();
    m_bytes = other ? other->m_bytes : QByteArray();
    update();
}

bool PictureBox::saveTo(const QString& path, QString* error) const
{
    if (!hasPicture())
        return true;
    return writeFileAtomically(path, m_bytes, error);
}

void PictureBox::paintEvent(QPaintEvent*)
{
    if (m_image.isNull())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // Example: a 400x600 image in a 300x300 box scales to 200x300 and is drawn at x 50, y 0.
    const QSize scaled = m_image.size().scaled(size(), Qt::KeepAspectRatio);
    const QRect target(QPoint((width() - scaled.width()) / 2, (height() - scaled.height()) / 2), scaled);
    painter.drawImage(target, m_image);
}

} // namespace Cinvara
