#pragma once

#include <QPalette>
#include <QPixmap>
#include <QString>

class QStyle;

namespace Cinvara {

// The program's looks. Each named visual style is the Fusion style with a palette of its own, applied
// to every window at once; "Windows" is the system's own look: the style and palette the platform
// gave the program before any look was applied.

// False for a name that is not a known style; the look is then unchanged.
bool applyVisualStyle(const QString& styleName);

// The palette a visual style applies; false for an unknown name.
bool visualStylePalette(const QString& styleName, QPalette* palette);

// A small picture of a window drawn in the given style, without applying it: a caption, a text box, a
// ticked box, a selected list row and a button. Null for an unknown name.
QPixmap visualStylePreview(const QString& styleName, const QSize& size);

// The contrast ratio of two colours as the accessibility guidelines define it: 1 (same luminance) to
// 21 (black on white). Text needs 4.5 against its background.
double contrastRatio(const QColor& a, const QColor& b);

// colour, lightened on a dark background or darkened on a light one only as much as text in it
// needs to reach a contrast of 4.5.
QColor readableOn(const QColor& colour, const QColor& background);

} // namespace Cinvara
