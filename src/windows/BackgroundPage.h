#pragma once

#include <QLabel>
#include <QWidget>

namespace Cinvara {

// The two kinds of built-in art: the online search tab's and the offline collection tab's.
enum class BuiltInArt { OnlineSearch, OfflineCollection };

// The stretched picture behind a tab: either the tab's built-in art, drawn afresh at the label's size
// in the colours of the current look (so it is sharp at any size and never fights the text over it),
// or a picture of the user's.
class BackgroundImage : public QLabel
{
    Q_OBJECT
public:
    BackgroundImage(BuiltInArt art, QWidget* parent = nullptr);

    void showBuiltInArt();
    void showPicture(const QPixmap& picture);
    bool showsBuiltInArt() const { return m_builtIn; }
    BuiltInArt art() const { return m_art; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    BuiltInArt m_art;
    bool m_builtIn = true;
    // The art as last drawn, kept until the size or the colours change: repainting a corner of the
    // tab copies from it rather than drawing the whole art again.
    QPixmap m_drawn;
    QRgb m_drawnWindow = 0;
    QRgb m_drawnText = 0;
};

// A tab page whose whole area shows a stretched background picture behind its controls.
class BackgroundPage : public QWidget
{
    Q_OBJECT
public:
    BackgroundPage(const QString& name, const QString& imageName, BuiltInArt art, QWidget* parent = nullptr);

    BackgroundImage* background() const { return m_background; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    BackgroundImage* m_background;
};

// Draws a tab's built-in art over rect. Every colour of it lies between the palette's window colour
// and an ink taken towards the window text only as far as text over it keeps a contrast of 7.
void paintBuiltInArt(QPainter& painter, const QRect& rect, const QPalette& palette, BuiltInArt art);
// The art as a picture of the given size.
QPixmap builtInArtPicture(BuiltInArt art, const QPalette& palette, const QSize& size);

} // namespace Cinvara
