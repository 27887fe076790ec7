#pragma once

#include <QLabel>

namespace Cinvara {

// A label that works as a link: underlined and blue, green while the pointer is over it, when the
// pointer shows a pointing hand. A click, or Enter or Space while it has the focus, emits clicked.
// Both colours are made light or dark enough to read on the window's background in every look.
class LinkLabel : public QLabel
{
    Q_OBJECT
public:
    explicit LinkLabel(const QString& text, QWidget* parent = nullptr);

    bool hovered() const { return m_hovered; }
    // The colour the text is drawn in now.
    QColor textColour() const;

signals:
    void clicked();

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void setHovered(bool hovered);
    void applyColour();

    bool m_hovered = false;
    bool m_applying = false;
};

} // namespace Cinvara
