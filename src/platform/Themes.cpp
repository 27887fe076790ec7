/*
 * Turns a fixed table of named colour sets into Qt palettes, applies one of them or the platform's
 * own look to the whole application, draws off-screen previews of each, and measures text
 * contrast. The platform's look is read once, by systemLook(), on its first call;
 * applyVisualStyle() calls it before it replaces anything, so it keeps what the platform gave.
 * Named styles always use Fusion, and the system look uses the platform's style name.
 * contrastRatio() and readableOn() use the same luminance measure that legibleCopy() uses to
 * repair hard-to-read platform text.
 */
#include "Themes.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QStyleFactory>

#include <cmath>

namespace Cinvara {

namespace {

// Eight hex colour strings read by QColor; paletteFor() maps each to one or more palette roles.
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

// Every text colour keeps a contrast of 4.5 or more against the backgrounds it is drawn on.
const StyleDef kStyles[] = {
    {"Iceberg Classico", {"#e8eef4", "#1b2733", "#ffffff", "#f1f5f9", "#d9e3ec", "#2f6aa6", "#ffffff", "#1f5f9e"}},
    {"TabletDark", {"#2b2b2b", "#e6e6e6", "#1e1e1e", "#262626", "#3a3a3a", "#2d5f9e", "#ffffff", "#7fb2f0"}},
    {"Aqua Graphite", {"#33373c", "#e3e7ea", "#25292d", "#2c3035", "#41464c", "#2aa6c8", "#0b1a20", "#5cc8e6"}},
    {"Ruby Graphite", {"#353335", "#ece4e6", "#262426", "#2e2c2e", "#484446", "#b3263e", "#ffffff", "#f08898"}},
    {"Cyan Night", {"#142033", "#dcecf5", "#0d1624", "#111b2b", "#1d2d45", "#18b5c9", "#041018", "#4fd6e6"}},
};

const QString kSystemLook = QStringLiteral("Windows");

// setColor without a group sets every colour group alike. The text colour also serves tooltip,
// placeholder and button text, and the link colour serves visited links too. Only the Disabled
// group is then changed, by dim().
QPalette paletteFor(const Colours& c)
{
    QPalette p;
    const QColor text(c.text);
    p.setColor(QPalette::Window, QColor(c.window));
    p.setColor(QPalette::WindowText, text);
    p.setColor(QPalette::Base, QColor(c.base));
    p.setColor(QPalette::AlternateBase, QColor(c.alternate));
    p.setColor(QPalette::ToolTipBase, QColor(c.base));
    p.setColor(QPalette::ToolTipText, text);
    p.setColor(QPalette::PlaceholderText, text);
    p.setColor(QPalette::Text, text);
    p.setColor(QPalette::Button, QColor(c.button));
    p.setColor(QPalette::ButtonText, text);
    p.setColor(QPalette::BrightText, QColor(c.highlightedText));
    p.setColor(QPalette::Highlight, QColor(c.highlight));
    p.setColor(QPalette::HighlightedText, QColor(c.highlightedText));
    p.setColor(QPalette::Link, QColor(c.link));
    p.setColor(QPalette::LinkVisited, QColor(c.link));
    // Disabled text is dimmed halfway to its background, still readable, plainly not active.
    const auto dim = [&](QPalette::ColorRole role, QPalette::ColorRole background) {
        // A channel-wise average that truncates. For example, text #1b2733 (27,39,51) on window
        // #e8eef4 (232,238,244) gives (129,138,147).
        const QColor bg = p.color(background);
        p.setColor(QPalette::Disabled, role,
                   QColor((text.red() + bg.red()) / 2, (text.green() + bg.green()) / 2, (text.blue() + bg.blue()) / 2));
    };
    dim(QPalette::WindowText, QPalette::Window);
    dim(QPalette::Text, QPalette::Base);
    dim(QPalette::ButtonText, QPalette::Button);
    return p;
}

// An exact, case-sensitive match against the table; null for any other name, including
// kSystemLook.
const StyleDef* findStyle(const QString& name)
{
    for (const StyleDef& s : kStyles) {
        if (name == QLatin1String(s.name))
            return &s;
    }
    return nullptr;
}

// The platform's own look, read before any look of ours replaced it.
struct SystemLook
{
    QString styleName;
    QPalette palette;
};

// The text colours and the backgrounds the styles draw them on.
const QPair<QPalette::ColorRole, QPalette::ColorRole> kTextOnBackground[] = {
    {QPalette::WindowText, QPalette::Window},
    {QPalette::Text, QPalette::Base},
    {QPalette::Text, QPalette::AlternateBase},
    {QPalette::ButtonText, QPalette::Button},
    {QPalette::HighlightedText, QPalette::Highlight},
    {QPalette::ToolTipText, QPalette::ToolTipBase},
    {QPalette::Link, QPalette::Base},
    {QPalette::Link, QPalette::Window},
};

// The platform's palette with every role set, so that a widget given it takes all of it; a text
// colour that would be hard to read on its background becomes black or white, whichever reads better.
QPalette legibleCopy(const QPalette& source)
{
    QPalette palette;
    for (int group = 0; group < QPalette::NColorGroups; ++group) {
        for (int role = 0; role < QPalette::NColorRoles; ++role) {
            const auto g = QPalette::ColorGroup(group);
            const auto r = QPalette::ColorRole(role);
            palette.setBrush(g, r, source.brush(g, r));
        }
    }
    // The Disabled group is copied but not checked, so its dimmed text is left as the platform
    // drew it.
    for (const auto group : {QPalette::Active, QPalette::Inactive}) {
        for (const auto& [text, background] : kTextOnBackground) {
            const QColor back = palette.color(group, background);
            if (contrastRatio(palette.color(group, text), back) >= 4.5)
                continue;
            // On a tie black wins, because the comparison is >=.
            const bool darkText = contrastRatio(Qt::black, back) >= contrastRatio(Qt::white, back);
            palette.setColor(group, text, darkText ? QColor(Qt::black) : QColor(Qt::white));
        }
    }
    return palette;
}

const SystemLook& systemLook()
{
    // A function-local static, built on the first call only. A first call made after our palette
    // was set would capture our look instead of the platform's.
    static const SystemLook look{QApplication::style()->name(), legibleCopy(QApplication::palette())};
    return look;
}

// Styles used only to draw previews: kept for the whole run, never the application's own.
QStyle* previewStyle(const QString& name)
{
    // Both are created once, have no parent and are never deleted. Any name other than
    // kSystemLook, even an unknown one, gets Fusion; the callers check the name first.
    static QStyle* fusion = QStyleFactory::create(QStringLiteral("Fusion"));
    static QStyle* system = QStyleFactory::create(systemLook().styleName);
    return name == kSystemLook ? system : fusion;
}

double luminance(const QColor& colour)
{
    // Each sRGB channel (0 to 1) is linearised, then weighted toward green. White gives 1.0 and
    // black gives 0.0.
    const auto channel = [](double c) { return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    const QColor rgb = colour.toRgb();
    return 0.2126 * channel(rgb.redF()) + 0.7152 * channel(rgb.greenF()) + 0.0722 * channel(rgb.blueF());
}

} // namespace

bool visualStylePalette(const QString& styleName, QPalette* palette)
{
    // The repaired copy is returned, not the raw platform palette, so the system look also keeps
    // text at a contrast of 4.5.
    if (styleName == kSystemLook) {
        *palette = systemLook().palette;
        return true;
    }
    const StyleDef* style = findStyle(styleName);
    if (!style)
        return false;
    *palette = paletteFor(style->colours);
    return true;
}

bool applyVisualStyle(const QString& styleName)
{
    // Without a QApplication there is no style to read, so this returns before systemLook() would
    // call QApplication::style().
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return false;
    // Must come before setStyle and setPalette below; otherwise systemLook() would record our own
    // look as the platform's.
    systemLook();
    QPalette palette;
    if (!visualStylePalette(styleName, &palette))
        return false;
    const QString style = styleName == kSystemLook ? systemLook().styleName : QStringLiteral("Fusion");
    // When the running style already has this name, in any case, no new style object is made and
    // widgets are not re-polished.
    const bool newStyle = QApplication::style()->name().compare(style, Qt::CaseInsensitive) != 0;
    if (newStyle)
        QApplication::setStyle(QStyleFactory::create(style));
    QApplication::setPalette(palette);
    // The toolkit tells existing widgets only once its event loop runs; the saved look is applied
    // while the windows are made, before that. Every widget is told here, which the toolkit's own
    // notice later repeats harmlessly.
    for (QWidget* widget : QApplication::allWidgets()) {
        if (widget->windowType() == Qt::Desktop)
            continue;
        // Widgets not yet polished get the style when first shown. A widget given its own style
        // keeps it and is not told.
        if (newStyle && widget->testAttribute(Qt::WA_WState_Polished) && !widget->testAttribute(Qt::WA_SetStyle)) {
            widget->style()->polish(widget);
            QEvent styleChange(QEvent::StyleChange);
            QCoreApplication::sendEvent(widget, &styleChange);
        }
        QEvent paletteChange(QEvent::ApplicationPaletteChange);
        QCoreApplication::sendEvent(widget, &paletteChange);
        widget->update();
    }
    return true;
}

QPixmap visualStylePreview(const QString& styleName, const QSize& size)
{
    QPalette palette;
    if (!visualStylePalette(styleName, &palette))
        return QPixmap();
    // Lives on the stack; the layout reparents each child to it, so all of them go at return.
    // WA_DontShowOnScreen lets grab() render it without a window appearing.
    QWidget sample;
    sample.setAttribute(Qt::WA_DontShowOnScreen);
    sample.setAutoFillBackground(true);
    auto* grid = new QGridLayout(&sample);
    grid->setContentsMargins(6, 6, 6, 6);
    grid->setSpacing(4);
    auto* caption = new QLabel(QStringLiteral("Title"));
    auto* edit = new QLineEdit(QStringLiteral("Casablanca"));
    auto* box = new QCheckBox(QStringLiteral("Read only"));
    box->setChecked(true);
    auto* list = new QListWidget;
    list->addItems({QStringLiteral("Heat"), QStringLiteral("Metropolis"), QStringLiteral("Vertigo")});
    list->setCurrentRow(1);
    list->setFocusPolicy(Qt::NoFocus);
    auto* button = new QPushButton(QStringLiteral("Search"));
    grid->addWidget(caption, 0, 0);
    grid->addWidget(edit, 0, 1);
    grid->addWidget(list, 1, 0, 2, 1);
    grid->addWidget(box, 1, 1);
    grid->addWidget(button, 2, 1);
    QStyle* style = previewStyle(styleName);
    // A widget's style does not pass to its children, so each child is given the preview style as
    // well.
    sample.setStyle(style);
    for (QWidget* child : sample.findChildren<QWidget*>())
        child->setStyle(style);
    sample.setPalette(palette);
    sample.resize(size);
    // The sample is never shown, so the layout has to be activated by hand before grab(), or the
    // children would keep their initial geometry.
    grid->activate();
    return sample.grab();
}

double contrastRatio(const QColor& a, const QColor& b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    // Symmetric in its arguments. Black on white gives (1.0 + 0.05) / (0.0 + 0.05) = 21; equal
    // colours give 1.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor readableOn(const QColor& colour, const QColor& background)
{
    const QColor target = contrastRatio(Qt::black, background) >= contrastRatio(Qt::white, background)
        ? QColor(Qt::black)
        : QColor(Qt::white);
    QColor shown = colour;
    // A colour that already reaches 4.5 is returned unchanged. Each step mixes the original colour
    // a further 5% toward the target, not the previous result. The loop stops at the first step
    // that reaches 4.5, or after step 20 at the target itself.
    for (int step = 1; step <= 20 && contrastRatio(shown, background) < 4.5; ++step) {
        const double f = step / 20.0;
        // Each channel is truncated to an int; at f = 1 it equals the target's channel exactly.
        shown = QColor(int(colour.red() + (target.red() - colour.red()) * f),
                       int(colour.green() + (target.green() - colour.green()) * f),
                       int(colour.blue() + (target.blue() - colour.blue()) * f));
    }
    return shown;
}

} // namespace Cinvara
