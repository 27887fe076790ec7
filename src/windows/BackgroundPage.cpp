/*
 * Draws each tab's built-in background art with QPainter and shows it behind a tab page's
 * controls. Its colours are mixed between the palette's window colour and an ink limited by
 * contrast. paintBuiltInArt is the one drawing path: builtInArtPicture renders it into a pixmap,
 * and BackgroundImage calls it from paintEvent into a cached pixmap. BackgroundPage owns one
 * BackgroundImage and keeps it covering the whole page, beneath the page's other children.
 */
#include "BackgroundPage.h"

#include "Themes.h"

#include <QLinearGradient>
#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>

#include <cmath>

namespace Cinvara {

namespace {

// The window colour moved by a fraction towards the tint; fraction 0 is the window colour itself.
QColor towards(const QColor& window, const QColor& tint, double fraction)
{
    // Each channel is mixed linearly and rounded; for example, red 240 towards 20 at fraction 0.25
    // gives 240 + (-220 × 0.25) = 185. Alpha is not carried over, so the result is opaque.
    const auto mix = [fraction](int a, int b) { return int(std::lround(a + (b - a) * fraction)); };
    return QColor(mix(window.red(), tint.red()), mix(window.green(), tint.green()), mix(window.blue(), tint.blue()));
}

// The film strip: a band with a row of sprocket holes along each edge.
void paintFilmStrip(QPainter& p, const QRectF& band, const QColor& strip, const QColor& holes)
{
    p.fillRect(band, strip);
    // Every measure scales with the band's height, so the strip keeps its look at any size.
    const double hole = band.height() * 0.12;
    const double step = hole * 2.2;
    p.setBrush(holes);
    // Holes stop one hole short of the right edge. The top row sits 0.6 hole below the top and the
    // bottom row 1.4 holes above the bottom, each row 0.8 hole tall.
    for (double x = band.left() + hole; x < band.right() - hole; x += step) {
        p.drawRoundedRect(QRectF(x, band.top() + hole * 0.6, hole, hole * 0.8), hole * 0.2, hole * 0.2);
        p.drawRoundedRect(QRectF(x, band.bottom() - hole * 1.4, hole, hole * 0.8), hole * 0.2, hole * 0.2);
    }
    // Frames between the rows of holes.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(holes, std::max(1.0, hole * 0.15)));
    const double frameTop = band.top() + hole * 2.0;
    const double frameHeight = band.height() - hole * 4.0;
    // Frames are 1.2 frame heights wide and step by 1.4, leaving a gap of 0.2 between frames. The
    // last frame may run past the band and is cut by the caller's clip.
    for (double x = band.left() + hole * 0.5; x < band.right(); x += frameHeight * 1.4)
        p.drawRect(QRectF(x, frameTop, frameHeight * 1.2, frameHeight));
    p.setPen(Qt::NoPen);
}

// A globe of meridians and parallels: the online search.
void paintGlobe(QPainter& p, const QPointF& centre, double radius, const QColor& line)
{
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(line, std::max(1.0, radius * 0.012)));
    p.drawEllipse(centre, radius, radius);
    for (int i = 1; i < 4; ++i) {
        // Meridians are ellipses of horizontal radius r·cos(iπ/8) for i = 1 to 3. Parallels are
        // chords at r·sin(iπ/8) above and below the equator, with their half length found by
        // Pythagoras so each ends on the outline.
        const double w = radius * std::cos(i * M_PI / 8.0);
        p.drawEllipse(centre, w, radius);
        const double y = radius * std::sin(i * M_PI / 8.0);
        const double half = std::sqrt(radius * radius - y * y);
        p.drawLine(QPointF(centre.x() - half, centre.y() - y), QPointF(centre.x() + half, centre.y() - y));
        p.drawLine(QPointF(centre.x() - half, centre.y() + y), QPointF(centre.x() + half, centre.y() + y));
    }
    p.drawLine(QPointF(centre.x(), centre.y() - radius), QPointF(centre.x(), centre.y() + radius));
    p.drawLine(QPointF(centre.x() - radius, centre.y()), QPointF(centre.x() + radius, centre.y()));
    p.setPen(Qt::NoPen);
}

// A film reel: the offline collection.
void paintReel(QPainter& p, const QPointF& centre, double radius, const QColor& reel, const QColor& cut)
{
    p.setBrush(reel);
    p.drawEllipse(centre, radius, radius);
    p.setBrush(cut);
    for (int i = 0; i < 6; ++i) {
        const double a = i * M_PI / 3.0;
        // Six holes sit at 60° steps on a circle of 0.55 radius.
        const QPointF c(centre.x() + std::cos(a) * radius * 0.55, centre.y() + std::sin(a) * radius * 0.55);
        p.drawEllipse(c, radius * 0.2, radius * 0.2);
    }
    p.drawEllipse(centre, radius * 0.08, radius * 0.08);
}

// The boldest ink for the art: the window colour moved towards the text colour as far as text over it
// keeps a contrast of 7 (comfortably above the 4.5 that text needs).
QColor artInk(const QColor& window, const QColor& text)
{
    double low = 0;
    double high = 1;
    // Bisection narrows the fraction to within 2^-20. Low only ever takes a fraction that passed,
    // so the ink meets a contrast of 7; if no tested fraction passes, low stays 0 and the window
    // colour itself is returned.
    for (int i = 0; i < 20; ++i) {
        const double mid = (low + high) / 2;
        if (contrastRatio(text, towards(window, text, mid)) >= 7.0)
            low = mid;
        else
            high = mid;
    }
    return towards(window, text, low);
}

} // namespace

void paintBuiltInArt(QPainter& p, const QRect& rect, const QPalette& palette, BuiltInArt art)
{
    const QColor window = palette.color(QPalette::Window);
    const QColor text = palette.color(QPalette::WindowText);
    const QColor ink = artInk(window, text);
    const QColor soft = towards(window, ink, 0.3);
    const QColor medium = towards(window, ink, 0.55);
    const QColor strong = towards(window, ink, 0.8);

    // save and restore bracket the clip, pen, brush, antialiasing and the strip's translation and
    // rotation, so the caller's painter comes back unchanged.
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setClipRect(rect);
    QLinearGradient ground(rect.topLeft(), rect.bottomRight());
    ground.setColorAt(0, window);
    ground.setColorAt(1, soft);
    p.fillRect(rect, ground);
    p.setPen(Qt::NoPen);

    const double w = rect.width();
    const double h = rect.height();
    // Shapes are sized by the shorter side so they stay round at any aspect ratio, while positions
    // follow each axis.
    const double unit = std::min(w, h);
    if (art == BuiltInArt::OnlineSearch) {
        paintGlobe(p, QPointF(rect.left() + w * 0.78, rect.top() + h * 0.38), unit * 0.34, medium);
        p.translate(rect.left() + w * 0.5, rect.top() + h * 0.86);
        p.rotate(-8);
        paintFilmStrip(p, QRectF(-w * 0.7, -unit * 0.07, w * 1.4, unit * 0.14), medium, window);
    } else {
        paintReel(p, QPointF(rect.left() + w * 0.2, rect.top() + h * 0.26), unit * 0.2, medium, soft);
        paintReel(p, QPointF(rect.left() + w * 0.8, rect.top() + h * 0.72), unit * 0.26, medium, soft);
        // A shelf of cases along the bottom.
        const double caseWidth = unit * 0.05;
        const double baseLine = rect.top() + h * 0.97;
        int i = 0;
        for (double x = rect.left() + w * 0.04; x + caseWidth < rect.left() + w * 0.6; x += caseWidth * 1.25, ++i) {
            // The term (i*7) % 3 cycles 0, 1, 2, 0… as i grows, so case heights repeat 0.18, 0.22,
            // 0.26 of the unit.
            const double caseHeight = unit * (0.18 + 0.04 * ((i * 7) % 3));
            p.setBrush(i % 2 ? medium : strong);
            p.drawRoundedRect(QRectF(x, baseLine - caseHeight, caseWidth, caseHeight), 2, 2);
        }
        p.setBrush(strong);
        p.drawRect(QRectF(rect.left() + w * 0.02, baseLine, w * 0.6, unit * 0.012));
    }
    p.restore();
}

QPixmap builtInArtPicture(BuiltInArt art, const QPalette& palette, const QSize& size)
{
    // The gradient in paintBuiltInArt covers the whole rect, so the new pixmap needs no fill.
    QPixmap picture(size);
    QPainter painter(&picture);
    paintBuiltInArt(painter, picture.rect(), palette, art);
    return picture;
}

BackgroundImage::BackgroundImage(BuiltInArt art, QWidget* parent)
    : QLabel(parent)
    , m_art(art)
{
    setScaledContents(true);
    setAccessibleName(tr("Background picture"));
}

void BackgroundImage::showBuiltInArt()
{
    m_builtIn = true;
    // clear drops the user's pixmap; update then repaints through the built-in branch of
    // paintEvent.
    clear();
    update();
}

void BackgroundImage::showPicture(const QPixmap& picture)
{
    m_builtIn = false;
    setPixmap(picture);
}

void BackgroundImage::paintEvent(QPaintEvent* event)
{
    if (!m_builtIn) {
        QLabel::paintEvent(event);
        return;
    }
    const qreal ratio = devicePixelRatioF();
    const QSize pixels = size() * ratio;
    const QRgb window = palette().color(QPalette::Window).rgba();
    const QRgb text = palette().color(QPalette::WindowText).rgba();
    // The cache is keyed on the device-pixel size and both palette colours. A move to a screen
    // with another ratio, or a change of look, therefore redraws the art.
    if (m_drawn.size() != pixels || m_drawnWindow != window || m_drawnText != text) {
        m_drawn = QPixmap(pixels);
        m_drawn.setDevicePixelRatio(ratio);
        QPainter art(&m_drawn);
        // The art is drawn over rect() in logical units; the pixmap's ratio makes that fill all of
        // its device pixels.
        paintBuiltInArt(art, rect(), palette(), m_art);
        m_drawnWindow = window;
        m_drawnText = text;
    }
    QPainter painter(this);
    // Only the damaged area is copied, with its source rectangle scaled into the cache's device
    // pixels.
    painter.drawPixmap(event->rect(), m_drawn,
                       QRectF(QPointF(event->rect().topLeft()) * ratio, QSizeF(event->rect().size()) * ratio));
}

BackgroundPage::BackgroundPage(const QString& name, const QString& imageName, BuiltInArt art, QWidget* parent)
    : QWidget(parent)
    , m_background(new BackgroundImage(art, this))
{
    setObjectName(name);
    m_background->setObjectName(imageName);
    // Lowering the picture keeps it below the page's controls; resizeEvent refits it to the page
    // and lowers it again.
    m_background->lower();
}

void BackgroundPage::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_background->setGeometry(rect());
    m_background->lower();
}

} // namespace Cinvara
