/*
 * Backs the collection list box with a single string model. setEntries keeps its own copy of the
 * list for counting and lookup and hands the same list to the model, while highlighting goes
 * through the shared list selection helpers. A click and a key that moves the highlight both end
 * in entryClicked.
 */
#include "CollectionList.h"

#include "ListSelection.h"

#include <QKeyEvent>
#include <QStringListModel>

namespace Cinvara {

CollectionList::CollectionList(const QString& name, QWidget* parent)
    : QListView(parent)
    , m_model(new QStringListModel(this))
{
    setObjectName(name);
    setModel(m_model);
    setUniformItemSizes(true);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setLayoutMode(QListView::Batched);
    setBatchSize(1000);
    connect(this, &QListView::clicked, this, [this] { emit entryClicked(); });
}

void CollectionList::setEntries(const QStringList& entries)
{
    m_entries = entries;
    m_model->setStringList(entries);
}

int CollectionList::currentRow() const
{
    return highlightedRow(this);
}

void CollectionList::selectRow(int row)
{
    highlightRow(this, row);
}

void CollectionList::clearSelection()
{
    clearHighlight(this);
}

void CollectionList::keyPressEvent(QKeyEvent* event)
{
    // The row is read before the default key handling, so a key that does not move the highlight,
    // or one that clears it, emits nothing.
    const int before = currentRow();
    QListView::keyPressEvent(event);
    // Moving through the list with the keys shows each entry, as a click does.
    if (currentRow() != before && currentRow() >= 0)
        emit entryClicked();
}

} // namespace Cinvara
