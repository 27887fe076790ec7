#pragma once

#include <QList>
#include <QListView>
#include <QStringList>

#include <functional>
#include <vector>

namespace Cinvara {

// A list box with a tick per entry, for the windows that let the user pick some of many files. Like
// CollectionList it keeps the entries as one string list (and the ticks as one byte per entry) behind a
// single model, so that a hundred thousand entries fill, tick and filter in one batch each.
class CheckableList : public QListView
{
    Q_OBJECT
public:
    explicit CheckableList(const QString& name, QWidget* parent = nullptr);

    // Replaces every entry in one go; all come unticked and nothing is highlighted.
    void setEntries(const QStringList& entries);
    QStringList entries() const;
    int count() const;
    QString entry(int row) const;

    // Rows out of range are ignored (and read as unticked).
    void setChecked(int row, bool checked);
    bool isChecked(int row) const;
    // "Select all" / "Deselect all".
    void setAllChecked(bool checked);
    void invertChecks();
    // The ticked entries and rows, in list order.
    QStringList checkedEntries() const;
    QList<int> checkedRows() const;
    int checkedCount() const;

    // Drops every entry that keep() turns down, in one pass; with spareChecked a ticked entry stays
    // whatever keep() would say (and keep() is not asked about it). Kept entries keep their ticks, and
    // the highlight stays on its entry if that is kept.
    void keepWhere(const std::function<bool(const QString&)>& keep, bool spareChecked);
    // The same, row by row: keep[row] says whether that row stays (keep holds one flag per row).
    void keepRows(const std::vector<char>& keep);

    // The highlighted entry's row, or -1.
    int currentRow() const;
    // The highlighted entry, or an empty string.
    QString currentEntry() const;
    // Highlights a row and shows it, without emitting entryActivated; an invalid row clears the highlight.
    void selectRow(int row);
    void clearSelection();

signals:
    // The user moved the highlight to this row with the mouse or the keyboard.
    void entryActivated(int row);
    // The set of ticked entries changed, by the user or by code; once per call, however many rows changed.
    void checksChanged();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    class Model;
    Model* m_model;
    // Set while a mouse release ticks a box, so that click does not count as picking the entry.
    bool m_releaseTicked = false;
    // The object name the accessible name was last taken from, so a rename carries it along.
    QString m_accessibleFromName;
};

} // namespace Cinvara
