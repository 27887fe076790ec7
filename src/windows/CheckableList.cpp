#include "CheckableList.h"

#include "ListSelection.h"

#include <QAbstractListModel>
#include <QKeyEvent>
#include <QMouseEvent>

#include <algorithm>
#include <utility>
#include <vector>

namespace Cinvara {

// The entries and their ticks side by side. The view's delegate ticks through setData (a click on the
// box or Space); the list's own calls change the vectors directly and report each batch as one change.
class CheckableList::Model : public QAbstractListModel
{
public:
    explicit Model(QObject* parent)
        : QAbstractListModel(parent)
    { }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : int(entries.size());
    }

    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!valid(index))
            return QVariant();
        switch (role) {
        case Qt::DisplayRole:
            return entries.at(index.row());
        case Qt::CheckStateRole:
            return int(ticks[std::size_t(index.row())] ? Qt::Checked : Qt::Unchecked);
        default:
            return QVariant();
        }
    }

    Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        if (!valid(index))
            return Qt::NoItemFlags;
        return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable | Qt::ItemNeverHasChildren;
    }

    bool setData(const QModelIndex& index, const QVariant& value, int role) override
    {
        if (!valid(index) || role != Qt::CheckStateRole)
            return false;
        const char tick = value.toInt() == Qt::Checked ? 1 : 0;
        char& stored = ticks[std::size_t(index.row())];
        if (stored != tick) {
            stored = tick;
            tickCount += tick ? 1 : -1;
            emit dataChanged(index, index, {Qt::CheckStateRole});
            if (ticksChanged)
                ticksChanged();
        }
        return true;
    }

    void replace(QStringList newEntries, std::vector<char> newTicks, int newTickCount)
    {
        beginResetModel();
        entries = std::move(newEntries);
        ticks = std::move(newTicks);
        tickCount = newTickCount;
        endResetModel();
    }

    // One repaint request for all rows after a batch of tick changes.
    void allTicksChanged()
    {
        if (!entries.isEmpty())
            emit dataChanged(index(0), index(rowCount() - 1), {Qt::CheckStateRole});
    }

    bool valid(const QModelIndex& index) const
    {
        return index.isValid() && index.model() == this && index.row() < entries.size();
    }

    QStringList entries;
    std::vector<char> ticks;
    int tickCount = 0;
    std::function<void()> ticksChanged;
};

CheckableList::CheckableList(const QString& name, QWidget* parent)
    : QListView(parent)
    , m_model(new Model(this))
    , m_accessibleFromName(name)
{
    setObjectName(name);
    setAccessibleName(name);
    // A rename carries the accessible name along unless a window gave it one of its own.
    connect(this, &QObject::objectNameChanged, this, [this](const QString& newName) {
        if (accessibleName() == m_accessibleFromName)
            setAccessibleName(newName);
        m_accessibleFromName = newName;
    });

    setModel(m_model);
    setUniformItemSizes(true);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setLayoutMode(QListView::Batched);
    setBatchSize(1000);
    m_model->ticksChanged = [this] {
        m_releaseTicked = true;
        emit checksChanged();
    };
    // A click on the check box only ticks (the view leaves the highlight where it was), so only a click
    // that leaves its row highlighted picks the entry.
    connect(this, &QListView::clicked, this, [this](const QModelIndex& index) {
        if (!m_releaseTicked && index.row() == currentRow())
            emit entryActivated(index.row());
    });
}

void CheckableList::setEntries(const QStringList& entries)
{
    const bool hadTicks = m_model->tickCount > 0;
    m_model->replace(entries, std::vector<char>(std::size_t(entries.size()), 0), 0);
    clearSelection();
    scrollToTop();
    if (hadTicks)
        emit checksChanged();
}

QStringList CheckableList::entries() const
{
    return m_model->entries;
}

int CheckableList::count() const
{
    return int(m_model->entries.size());
}

QString CheckableList::entry(int row) const
{
    return m_model->entries.value(row);
}

void CheckableList::setChecked(int row, bool checked)
{
    if (row < 0 || row >= count())
        return;
    m_model->setData(m_model->index(row), int(checked ? Qt::Checked : Qt::Unchecked), Qt::CheckStateRole);
}

bool CheckableList::isChecked(int row) const
{
    return row >= 0 && row < count() && m_model->ticks[std::size_t(row)];
}

void CheckableList::setAllChecked(bool checked)
{
    const int target = checked ? count() : 0;
    if (m_model->tickCount == target)
        return;
    std::fill(m_model->ticks.begin(), m_model->ticks.end(), char(checked ? 1 : 0));
    m_model->tickCount = target;
    m_model->allTicksChanged();
    emit checksChanged();
}

void CheckableList::invertChecks()
{
    if (count() == 0)
        return;
    for (char& tick : m_model->ticks)
        tick = tick ? 0 : 1;
    m_model->tickCount = count() - m_model->tickCount;
    m_model->allTicksChanged();
    emit checksChanged();
}

QStringList CheckableList::checkedEntries() const
{
    QStringList result;
    result.reserve(m_model->tickCount);
    for (std::size_t i = 0; i < m_model->ticks.size(); ++i) {
        if (m_model->ticks[i])
            result.append(m_model->entries.at(qsizetype(i)));
    }
    return result;
}

QList<int> CheckableList::checkedRows() const
{
    QList<int> result;
    result.reserve(m_model->tickCount);
    for (std::size_t i = 0; i < m_model->ticks.size(); ++i) {
        if (m_model->ticks[i])
            result.append(int(i));
    }
    return result;
}

int CheckableList::checkedCount() const
{
    return m_model->tickCount;
}

void CheckableList::keepWhere(const std::function<bool(const QString&)>& keep, bool spareChecked)
{
    const QStringList& entries = m_model->entries;
    const std::vector<char>& ticks = m_model->ticks;
    std::vector<char> kept(std::size_t(entries.size()));
    for (qsizetype i = 0; i < entries.size(); ++i)
        kept[std::size_t(i)] = (ticks[std::size_t(i)] && spareChecked) || keep(entries.at(i));
    keepRows(kept);
}

void CheckableList::keepRows(const std::vector<char>& keep)
{
    const QStringList& entries = m_model->entries;
    const std::vector<char>& ticks = m_model->ticks;
    if (keep.size() != std::size_t(entries.size()))
        return;
    const int highlighted = currentRow();

    // Build the survivors first and swap them in with one reset: removing rows one by one would make
    // the view relayout after each, which is quadratic on a long list.
    QStringList keptEntries;
    keptEntries.reserve(entries.size());
    std::vector<char> keptTicks;
    keptTicks.reserve(ticks.size());
    int keptTickCount = 0;
    int keptHighlight = -1;
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const char tick = ticks[std::size_t(i)];
        if (!keep[std::size_t(i)])
            continue;
        if (i == highlighted)
            keptHighlight = int(keptEntries.size());
        keptEntries.append(entries.at(i));
        keptTicks.push_back(tick);
        keptTickCount += tick;
    }
    if (keptEntries.size() == entries.size())
        return;

    const bool ticksLost = keptTickCount != m_model->tickCount;
    m_model->replace(std::move(keptEntries), std::move(keptTicks), keptTickCount);
    // The reset dropped the highlight; put it back on the same entry, which the user did not move.
    selectRow(keptHighlight);
    if (ticksLost)
        emit checksChanged();
}

int CheckableList::currentRow() const
{
    return highlightedRow(this);
}

QString CheckableList::currentEntry() const
{
    return entry(currentRow());
}

void CheckableList::selectRow(int row)
{
    highlightRow(this, row);
}

void CheckableList::clearSelection()
{
    clearHighlight(this);
}

void CheckableList::keyPressEvent(QKeyEvent* event)
{
    const int before = currentRow();
    QListView::keyPressEvent(event);
    // Moving through the list with the keys shows each entry, as a click does.
    if (currentRow() != before && currentRow() >= 0)
        emit entryActivated(currentRow());
}

void CheckableList::mouseReleaseEvent(QMouseEvent* event)
{
    m_releaseTicked = false;
    QListView::mouseReleaseEvent(event);
    m_releaseTicked = false;
}

} // namespace Cinvara
