#include "Themes.h"

#include <QApplication>
#include <QPalette>
#include <QStyle>
#include <QStyleFactory>

namespace Cinvara {

namespace {

struct Colours
{
    const char* window;
    const char* text;
    const char* base;
    const char* alternate;
    const char* button;
    const char* highlight;
    const char* highlightedText;
    const char* link;
};

struct StyleDef
{
    const char* name;
    Colours colours;
};

const StyleDef kStyles[] = {
    {"Iceberg Classico", {"#e8eef4", "#1b2733", "#ffffff", "#f1f5f9", "#d9e3ec", "#3d7ab8", "#ffffff", "#1f5f9e"}},
    {"TabletDark", {"#2b2b2b", "#e6e6e6", "#1e1e1e", "#262626", "#3a3a3a", "#5a8fd6", "#ffffff", "#7fb2f0"}},
    {"Aqua Graphite", {"#33373c", "#e3e7ea", "#25292d", "#2c3035", "#41464c", "#2aa6c8", "#ffffff", "#5cc8e6"}},
    {"Ruby Graphite", {"#353335", "#ece4e6", "#262426", "#2e2c2e", "#484446", "#b3263e", "#ffffff", "#e05a70"}},
    {"Cyan Night", {"#142033", "#dcecf5", "#0d1624", "#111b2b", "#1d2d45", "#18b5c9", "#041018", "#4fd6e6"}},
};

QPalette paletteFor(const Colours& c)
{
    QPalette p;
    p.setColor(QPalette::Window, QColor(c.window));
    p.setColor(QPalette::WindowText, QColor(c.text));
    p.setColor(QPalette::Base, QColor(c.base));
    p.setColor(QPalette::AlternateBase, QColor(c.alternate));
    p.setColor(QPalette::ToolTipBase, QColor(c.base));
    p.setColor(QPalette::ToolTipText, QColor(c.text));
    p.setColor(QPalette::PlaceholderText, QColor(c.text).darker(150));
    p.setColor(QPalette::Text, QColor(c.text));
    p.setColor(QPalette::Button, QColor(c.button));
    p.setColor(QPalette::ButtonText, QColor(c.text));
    p.setColor(QPalette::BrightText, Qt::red);
    p.setColor(QPalette::Highlight, QColor(c.highlight));
    p.setColor(QPalette::HighlightedText, QColor(c.highlightedText));
    p.setColor(QPalette::Link, QColor(c.link));
    const QColor disabled = QColor(c.text).darker(170);
    p.setColor(QPalette::Disabled, QPalette::WindowText, disabled);
    p.setColor(QPalette::Disabled, QPalette::Text, disabled);
    p.setColor(QPalette::Disabled, QPalette::ButtonText, disabled);
    return p;
}

} // namespace

bool applyVisualStyle(const QString& styleName)
{
    auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
    if (!app)
        return false;
    // The style the platform chose before any look was applied is the system's own.
    static const QString systemStyle = QApplication::style()->name();
    if (styleName == QLatin1String("Windows")) {
        QApplication::setStyle(QStyleFactory::create(systemStyle));
        QApplication::setPalette(QApplication::style()->standardPalette());
        return true;
    }
    for (const StyleDef& s : kStyles) {
        if (styleName == QLatin1String(s.name)) {
            QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
            QApplication::setPalette(paletteFor(s.colours));
            return true;
        }
    }
    return false;
}

} // namespace Cinvara
