#include "BackgroundPage.h"

#include <QLinearGradient>
#include <QPainter>
#include <QResizeEvent>

namespace Cinvara {

BackgroundPage::BackgroundPage(const QString& name, const QString& imageName, QWidget* parent)
    : QWidget(parent)
    , m_background(new QLabel(this))
{
    setObjectName(name);
    m_background->setObjectName(imageName);
    m_background->setScaledContents(true);
    m_background->setAccessibleName(tr("Background picture"));
    m_background->lower();
}

void BackgroundPage::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_background->setGeometry(rect());
    m_background->lower();
}

QPixmap builtInBackgroundArt(const QColor& from, const QColor& to)
{
    QPixmap art(640, 480);
    QPainter painter(&art);
    QLinearGradient gradient(0, 0, art.width(), art.height());
    gradient.setColorAt(0, from);
    gradient.setColorAt(1, to);
    painter.fillRect(art.rect(), gradient);
    return art;
}

} // namespace Cinvara
