#pragma once

#include <QLabel>
#include <QObject>

namespace Cinvara {

// Gives a control its hint: the part before "|" becomes the tooltip (none when empty), the part
// after it is what the hint bar shows while the mouse is over the control.
void setHint(QWidget* widget, const QString& hint);

// The bottom panel "Panel2" of a window, which shows the hints of the active window.
class HintPanel : public QLabel
{
    Q_OBJECT
public:
    explicit HintPanel(QWidget* parent = nullptr);

signals:
    void doubleClicked();

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;
};

// Watches the whole application: when the mouse enters a control, the long hint of that control (or
// of its nearest enclosing control that has one) goes to the "Panel2" of the active window.
class HintRouter : public QObject
{
    Q_OBJECT
public:
    explicit HintRouter(QObject* parent = nullptr);
    ~HintRouter() override;

    // What the bar of the active window would show for widget; exposed for the windows' own use.
    static QString longHintFor(const QWidget* widget);
    static void showInActiveWindow(const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace Cinvara
