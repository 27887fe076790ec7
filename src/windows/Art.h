#pragma once

#include <QIcon>
#include <QPixmap>
#include <QSize>
#include <QString>

namespace Cinvara {

// The program's own pictures, drawn from vector art at the size asked for (in device-independent
// pixels, sharp on any screen): "cinvara" (the program icon), "update", "thanks".
QPixmap artPicture(const QString& name, const QSize& size, qreal devicePixelRatio = 1.0);
// The program icon at every size a desktop asks for.
QIcon programIcon();

} // namespace Cinvara
