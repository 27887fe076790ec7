/*
 * Reads and moves the highlight of a list view through its selection model; the first selected row
 * counts as the highlighted one, and -1 means none.
 */
#include "ListSelection.h"

#include <QAbstractItemView>
#include <QItemSelectionModel>

namespace Cinvara {

int highlightedRow(const QAbstractItemView* view)
{
    const QModelIndexList selected = view->selectionModel()->selectedRows();
    return selected.isEmpty() ? -1 : selected.constFirst().row();
}

void highlightRow(QAbstractItemView* view, int row)
{
    const QModelIndex index = view->model()->index(row, 0);
    // Catches both negative rows and rows past the end, for which the model returns an invalid
    // index.
    if (row < 0 || !index.isValid()) {
        clearHighlight(view);
        return;
    }
    view->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
    view->scrollTo(index);
}

void clearHighlight(QAbstractItemView* view)
{
    view->selectionModel()->clearSelection();
    view->selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
}

} // namespace Cinvara
