#pragma once

#include <QByteArray>
#include <QImage>
#include <QWidget>

namespace Cinvara {

// A poster box: shows a picture centred and scaled to fit with its proportions kept, and keeps the
// bytes it came from, so that saving writes back exactly what was downloaded or loaded.
class PictureBox : public QWidget
{
    Q_OBJECT
public:
    explicit PictureBox(const QString& name, QWidget* parent = nullptr);

    // Loads a picture file of any readable format; false with a reason (the box is then unchanged).
    bool loadFile(const QString& path, QString* error);
    // Shows bytes of the given format (for example "JPEG"); false when they do not decode as such.
    bool loadBytes(const QByteArray& bytes, const char* format);
    void clear();
    // Shows the same picture as another box (nothing when other is null or empty).
    void copyFrom(const PictureBox* other);

    bool hasPicture() const { return !m_image.isNull(); }
    const QImage& image() const { return m_image; }
    const QByteArray& bytes() const { return m_bytes; }
    // Writes the picture's own bytes; nothing is written when the box is empty.
    bool saveTo(const QString& path, QString* error) const;

    QSize sizeHint() const override { return QSize(200, 300); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage m_image;
    QByteArray m_bytes;
};

} // namespace Cinvara
