#pragma once

#include <QLabel>
#include <QWidget>

namespace Cinvara {

// A tab page whose whole area shows a stretched background picture behind its controls.
class BackgroundPage : public QWidget
{
    Q_OBJECT
public:
    BackgroundPage(const QString& name, const QString& imageName, QWidget* parent = nullptr);

    QLabel* background() const { return m_background; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QLabel* m_background;
};

// The built-in art of a tab: a quiet gradient drawn at start, so it scales to any size.
QPixmap builtInBackgroundArt(const QColor& from, const QColor& to);

} // namespace Cinvara
