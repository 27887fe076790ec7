#pragma once

#include <QListView>
#include <QStringList>

class QStringListModel;

namespace Cinvara {

// A list box of collection entries. It holds the entries as one string list behind a model, so that
// a folder of a hundred thousand files fills it in one batch and counting walks strings, not widgets.
class CollectionList : public QListView
{
    Q_OBJECT
public:
    explicit CollectionList(const QString& name, QWidget* parent = nullptr);

    void setEntries(const QStringList& entries);
    void clear() { setEntries(QStringList()); }
    const QStringList& entries() const { return m_entries; }
    int count() const { return int(m_entries.size()); }
    QString entry(int row) const { return m_entries.value(row); }

    // The selected entry's row, or -1.
    int currentRow() const;
    // Selects a row and shows it, without running the selection handler.
    void selectRow(int row);
    void clearSelection();

signals:
    // The user picked an entry with the mouse or the keyboard.
    void entryClicked();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QStringListModel* m_model;
    QStringList m_entries;
};

} // namespace Cinvara
