#pragma once

class QAbstractItemView;

namespace Cinvara {

// The one highlighted row of the program's single-selection lists.

// The highlighted row, or -1.
int highlightedRow(const QAbstractItemView* view);
// Highlights row and scrolls to it; a row outside the list clears the highlight.
void highlightRow(QAbstractItemView* view, int row);
void clearHighlight(QAbstractItemView* view);

} // namespace Cinvara
