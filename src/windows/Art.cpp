/*
 * Renders named SVG art from the Qt resources into transparent pixmaps at the screen's pixel
 * ratio. It builds the program icon from that art at seven square sizes.
 */
#include "Art.h"

#include <QPainter>
#include <QSvgRenderer>

namespace Cinvara {

QPixmap artPicture(const QString& name, const QSize& size, qreal devicePixelRatio)
{
    QSvgRenderer renderer(QStringLiteral(":/art/%1.svg").arg(name));
    QPixmap picture(size * devicePixelRatio);
    picture.fill(Qt::transparent);
    // An unknown name yields a blank, transparent picture.
    if (!renderer.isValid())
        return picture;
    QPainter painter(&picture);
    renderer.render(&painter);
    painter.end();
    picture.setDevicePixelRatio(devicePixelRatio);
    return picture;
}

QIcon programIcon()
{
    QIcon icon;
    for (int side : {16, 24, 32, 48, 64, 128, 256})
        icon.addPixmap(artPicture(QStringLiteral("cinvara"), QSize(side, side)));
    return icon;
}

} // namespace Cinvara
