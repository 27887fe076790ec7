/*
 * Turns one hint string into a tooltip and a status tip, and HintRouter, watching every event of
 * the application, copies the status tip of the control under the mouse into the label named
 * "Panel2" in the active window, which HintPanel provides.
 */
#include "HintBar.h"

#include "WindowFrame.h"

#include <QApplication>
#include <QEvent>

namespace Cinvara {

void setHint(QWidget* widget, const QString& hint)
{
    const HintParts parts = splitHint(hint);
    widget->setToolTip(parts.tooltip);
    widget->setStatusTip(parts.barText);
}

HintPanel::HintPanel(QWidget* parent)
    : QLabel(parent)
{
    // The router finds the panel by this name alone, so renaming it stops hints from appearing.
    setObjectName(QStringLiteral("Panel2"));
    setFrameShape(QFrame::StyledPanel);
    setFrameShadow(QFrame::Sunken);
    setWordWrap(true);
    setMargin(4);
    setTextFormat(Qt::PlainText);
}

void HintPanel::mouseDoubleClickEvent(QMouseEvent* event)
{
    QLabel::mouseDoubleClickEvent(event);
    emit doubleClicked();
}

HintRouter::HintRouter(QObject* parent)
    : QObject(parent)
{
    qApp->installEventFilter(this);
}

HintRouter::~HintRouter()
{
    if (qApp)
        qApp->removeEventFilter(this);
}

QString HintRouter::longHintFor(const QWidget* widget)
{
    // Climbs parent widgets up to and including the window, so a control without a tip shows its
    // container's, never one from another window.
    for (const QWidget* w = widget; w; w = w->isWindow() ? nullptr : w->parentWidget()) {
        if (!w->statusTip().isEmpty())
            return w->statusTip();
    }
    // Empty when nothing up to the window has a tip; showInActiveWindow then clears the panel.
    return QString();
}

void HintRouter::showInActiveWindow(const QString& text)
{
    QWidget* active = QApplication::activeWindow();
    if (!active)
        return;
    if (auto* panel = active->findChild<QLabel*>(QStringLiteral("Panel2")))
        panel->setText(text);
}

bool HintRouter::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Enter && watched->isWidgetType())
        showInActiveWindow(longHintFor(static_cast<QWidget*>(watched)));
    return QObject::eventFilter(watched, event);
}

} // namespace Cinvara
