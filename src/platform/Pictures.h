#pragma once

#include <QImage>
#include <QSize>
#include <QString>

namespace Cinvara {

// The largest picture file read for a background; larger files are refused unread.
constexpr qint64 kMaxPictureFileBytes = 128 * 1024 * 1024;

// Reads a picture file (a regular file of at most kMaxPictureFileBytes) and decodes it no larger than
// bound, keeping its proportions: a 20,000 by 20,000 photograph is decoded straight to the size of the
// screen where its format allows, and refused rather than decoded whole where it does not. False
// with the reason when the file cannot be read or decoded.
bool readPictureWithin(const QString& path, const QSize& bound, QImage* picture, QString* error);

// The size of the largest screen in device pixels, or a 4K screen when there is none.
QSize largestScreenSize();

} // namespace Cinvara
