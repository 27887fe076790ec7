#pragma once

#include "ZipArchive.h"

#include <QDialog>
#include <QList>
#include <QPair>

class QLabel;
class QPushButton;
class QTableWidget;

namespace Cinvara {

// "Restore from a backup": what an archive holds, a row with a tick for each title or file. A
// title's info text and poster share its row; any other file has a row of its own, its name as the
// title and the file in the info text column. An entry that cannot be restored (its name, or its
// sizes, by the restore rules) has a row of its own, says why in the last column and cannot be
// ticked; folder entries are not listed, as nothing is made of them. Every other row comes ticked.
// "Restore" accepts the dialog and "Cancel" rejects it; the window that opened it does the restoring.
class RestoreArchive : public QDialog
{
    Q_OBJECT
public:
    enum Column { TitleColumn, InfoColumn, PosterColumn, NoteColumn, ColumnCount };

    // entries as the archive lists them; the dialog refers to them by their position in that list.
    RestoreArchive(const QString& archivePath, const QList<ZipListedEntry>& entries, QWidget* parent = nullptr);

    int rowCount() const;
    // The text of a cell, as shown.
    QString cellText(int row, Column column) const;
    bool isRowCheckable(int row) const;
    bool isRowChecked(int row) const;
    // A row that cannot be ticked stays unticked; rows out of range are ignored.
    void setRowChecked(int row, bool checked);
    // The entries of the ticked rows, in the archive's order.
    QList<qsizetype> checkedEntries() const;
    // The entries that cannot be restored, with the reason, in the archive's order.
    QList<QPair<qsizetype, QString>> refusedEntries() const;

    void selectAll();
    void deselectAll();

    QLabel* ArchiveLabel = nullptr; // the archive's path
    QTableWidget* Entries = nullptr;
    QLabel* SelectionLabel = nullptr; // how much is ticked
    QPushButton* SelectAll = nullptr;
    QPushButton* DeselectAll = nullptr;
    QPushButton* Restore = nullptr;
    QPushButton* Cancel = nullptr;

private:
    struct Row
    {
        QString title;
        qsizetype info = -1; // the entry shown in the info text column, or -1
        qsizetype poster = -1; // the entry shown in the poster column, or -1
        QString reason; // why it cannot be restored; empty when it can be ticked
    };

    void buildRows();
    void showRows();
    void setAllChecked(bool checked);
    void updateSelection();
    QString entryText(qsizetype entry) const;

    QList<ZipListedEntry> m_entries;
    QList<Row> m_rows;
};

} // namespace Cinvara
