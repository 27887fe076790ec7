/*
 * Draws a label as a link and turns mouse and key input into clicked. Hovering switches the colour
 * and the pointing-hand cursor. applyColour writes a colour readable on the current window
 * background into the label's own palette, and does it again whenever the palette changes.
 */
#include "LinkLabel.h"

#include "Themes.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QMouseEvent>

namespace Cinvara {

LinkLabel::LinkLabel(const QString& text, QWidget* parent)
    : QLabel(text, parent)
{
    QFont underlined = font();
    underlined.setUnderline(true);
    setFont(underlined);
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleDescription(tr("Link"));
    applyColour();
}

QColor LinkLabel::textColour() const
{
    return palette().color(QPalette::WindowText);
}

void LinkLabel::setHovered(bool hovered)
{
    m_hovered = hovered;
    if (hovered)
        setCursor(Qt::PointingHandCursor);
    else
        unsetCursor();
    applyColour();
}

void LinkLabel::enterEvent(QEnterEvent* event)
{
    QLabel::enterEvent(event);
    setHovered(true);
}

void LinkLabel::leaveEvent(QEvent* event)
{
    QLabel::leaveEvent(event);
    setHovered(false);
}

void LinkLabel::mouseReleaseEvent(QMouseEvent* event)
{
    QLabel::mouseReleaseEvent(event);
    // Only a release still inside the label counts, so dragging off the label before letting go
    // cancels the click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
}

void LinkLabel::keyPressEvent(QKeyEvent* event)
{
    // The key is consumed here and not passed on to QLabel.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space) {
        emit clicked();
        return;
    }
    QLabel::keyPressEvent(event);
}

void LinkLabel::changeEvent(QEvent* event)
{
    QLabel::changeEvent(event);
    // A new look brings a new background: the colours follow it.
    if (event->type() == QEvent::PaletteChange && !m_applying)
        applyColour();
}

void LinkLabel::applyColour()
{
    // Stays set while setPalette below runs, so the palette change it raises is not applied a
    // second time through changeEvent.
    m_applying = true;
    QPalette shown = palette();
    const QColor background = shown.color(QPalette::Window);
    const QColor colour = readableOn(m_hovered ? QColor(0x00, 0x80, 0x00) : QColor(0x00, 0x00, 0xff), background);
    shown.setColor(QPalette::WindowText, colour);
    setPalette(shown);
    m_applying = false;
}

} // namespace Cinvara
