/*
 * Shows a backup archive's entries as tickable table rows and reports which entries the user
 * chose. The constructor keeps its own copy of the entry list and builds the widgets. buildRows
 * then groups the entries into m_rows, and showRows turns each row into table items. Each row
 * refers back to entries only by their index in that copy. After that, each change in the title
 * column's ticks runs updateSelection, which recounts the ticked entries and enables Restore only
 * when their total passes the restore rules. checkedEntries and refusedEntries read m_rows
 * together with the current ticks.
 */
#include "RestoreArchive.h"

#include "Collection.h"
#include "Controls.h"
#include "RestoreRules.h"

#include <QHBoxLayout>
#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <limits>

namespace Cinvara {

// m_entries is the list every Row index points into, so it must hold its values for the dialog's
// lifetime.
RestoreArchive::RestoreArchive(const QString& archivePath, const QList<ZipListedEntry>& entries, QWidget* parent)
    : QDialog(parent)
    , m_entries(entries)
{
    setObjectName(QStringLiteral("RestoreArchive"));
    setWindowTitle(tr("Restore from a backup"));

    auto* layout = new QVBoxLayout(this);
    ArchiveLabel = named(new QLabel(tr("Archive: %1").arg(archivePath)), QStringLiteral("ArchiveLabel"));
    // Plain text keeps a path containing '<' or '&' from being read as rich text.
    ArchiveLabel->setTextFormat(Qt::PlainText);
    ArchiveLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(ArchiveLabel);

    // ColumnCount is the enum's last value, so the table gets exactly the four columns named
    // before it.
    Entries = named(new QTableWidget(0, ColumnCount), QStringLiteral("Entries"));
    Entries->setHorizontalHeaderLabels({tr("Title"), tr("Info text"), tr("Poster"), tr("Note")});
    Entries->setAccessibleName(tr("Files in the backup"));
    // Cells are never edited; ticking goes through the title item's check flag, not through
    // editing.
    Entries->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Entries->setSelectionBehavior(QAbstractItemView::SelectRows);
    Entries->verticalHeader()->hide();
    // The title and note columns share the spare width, while the two file columns fit their
    // size-and-date text.
    Entries->horizontalHeader()->setSectionResizeMode(TitleColumn, QHeaderView::Stretch);
    Entries->horizontalHeader()->setSectionResizeMode(InfoColumn, QHeaderView::ResizeToContents);
    Entries->horizontalHeader()->setSectionResizeMode(PosterColumn, QHeaderView::ResizeToContents);
    Entries->horizontalHeader()->setSectionResizeMode(NoteColumn, QHeaderView::Stretch);
    layout->addWidget(Entries, 1);

    SelectionLabel = named(new QLabel, QStringLiteral("SelectionLabel"));
    layout->addWidget(SelectionLabel);

    auto* buttons = new QHBoxLayout;
    SelectAll = makeButton(QStringLiteral("SelectAll"), tr("Select all"), QString());
    DeselectAll = makeButton(QStringLiteral("DeselectAll"), tr("Deselect all"), QString());
    Restore = makeButton(QStringLiteral("Restore"), tr("Restore"),
                         tr("|Put the ticked files back into the collection folder."));
    Cancel = makeButton(QStringLiteral("Cancel"), tr("Cancel"), QString());
    Restore->setDefault(true);
    buttons->addWidget(SelectAll);
    buttons->addWidget(DeselectAll);
    buttons->addStretch(1);
    buttons->addWidget(Restore);
    buttons->addWidget(Cancel);
    layout->addLayout(buttons);

    connect(SelectAll, &QPushButton::clicked, this, &RestoreArchive::selectAll);
    connect(DeselectAll, &QPushButton::clicked, this, &RestoreArchive::deselectAll);
    // Accepting only closes the dialog; the caller then asks checkedEntries which entries to
    // restore.
    connect(Restore, &QPushButton::clicked, this, &QDialog::accept);
    connect(Cancel, &QPushButton::clicked, this, &QDialog::reject);

    // The rows must exist before showRows fills the table, and the itemChanged connection comes
    // after, so filling the table runs no count per item.
    buildRows();
    showRows();
    connect(Entries, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        // Only the title column carries a tick, so changes in other columns leave the count alone.
        if (item->column() == TitleColumn)
            updateSelection();
    });
    // No signal fired while the table was filled, so the label and the Restore button are set here
    // once.
    updateSelection();
    // The dialog opens at least 760 by 480, or larger if its contents ask for more.
    resize(sizeHint().expandedTo(QSize(760, 480)));
}

// One row per title of acceptable entries, its text and poster side by side (the first of each; a
// second text of the same title, from another folder of the archive, gets a row of its own); one row
// per other file and per entry that cannot be restored. Rows come in the order of their first entry.
void RestoreArchive::buildRows()
{
    // Titles that differ only in letter case fold to the same key and so share a row.
    QHash<QString, int> rowOfTitle; // the case-folded title -> its row
    for (qsizetype i = 0; i < m_entries.size(); ++i) {
        const ZipListedEntry& entry = m_entries.at(i);
        // The verdict weighs the entry's name and both its sizes; folder entries are dropped
        // without a row.
        const RestoreVerdict verdict = restoreVerdict(entry.name, entry.size, entry.compressedSize);
        if (verdict.kind == RestoreVerdict::Folder)
            continue;
        Row row;
        // A refused entry keeps its raw name as the title, and its index goes in exactly one of
        // the two columns; refusedEntries relies on this.
        if (verdict.kind == RestoreVerdict::Refused) {
            row.title = entry.name;
            row.reason = verdict.reason;
            (entryKind(entry.name) == EntryKind::Poster ? row.poster : row.info) = i;
            m_rows.append(row);
            continue;
        }
        const EntryKind kind = entryKind(verdict.fileName);
        // Files that are neither a text nor a poster get a row each, with the file shown in the
        // info column.
        if (kind == EntryKind::Other) {
            row.title = verdict.fileName;
            row.info = i;
            m_rows.append(row);
            continue;
        }
        const QString title = entryTitle(verdict.fileName);
        const QString key = title.toCaseFolded();
        const auto found = rowOfTitle.constFind(key);
        // Example with entries 0 (text of T), 1 (poster of T) and 2 (another text of T): entry 0
        // makes row 0, entry 1 fills row 0's empty poster slot, and entry 2 finds that text slot
        // taken, so it falls through to make a new row.
        if (found != rowOfTitle.cend()) {
            Row& shared = m_rows[*found];
            qsizetype& slot = kind == EntryKind::Poster ? shared.poster : shared.info;
            if (slot < 0) {
                slot = i;
                continue;
            }
        }
        row.title = title;
        (kind == EntryKind::Poster ? row.poster : row.info) = i;
        // The map keeps pointing at the title's first row, so a later entry can fill only that
        // row's empty slot; otherwise it starts yet another row.
        if (found == rowOfTitle.cend())
            rowOfTitle.insert(key, int(m_rows.size()));
        m_rows.append(row);
    }
}

QString RestoreArchive::entryText(qsizetype entry) const
{
    // A slot of -1 shows as an empty cell.
    if (entry < 0)
        return QString();
    const ZipListedEntry& listed = m_entries.at(entry);
    const QLocale locale;
    // formattedDataSize takes a signed 64-bit size, so a listed size above qint64's maximum is
    // shown as that maximum.
    QString text =
        locale.formattedDataSize(qint64(std::min<quint64>(listed.size, quint64(std::numeric_limits<qint64>::max()))));
    // A listed entry with no valid modification time shows its size only, for example "1.2 MB"
    // instead of "1.2 MB, " followed by a date.
    if (listed.modified.isValid())
        text += QStringLiteral(", ") + locale.toString(listed.modified, QLocale::ShortFormat);
    return text;
}

void RestoreArchive::showRows()
{
    Entries->setRowCount(int(m_rows.size()));
    for (int r = 0; r < int(m_rows.size()); ++r) {
        const Row& row = m_rows.at(r);
        // Refused rows get no user-checkable flag and start unticked; every other row starts
        // ticked.
        const bool checkable = row.reason.isEmpty();
        auto* title = new QTableWidgetItem(row.title);
        title->setFlags(checkable ? Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable
                                  : Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        title->setCheckState(checkable ? Qt::Checked : Qt::Unchecked);
        Entries->setItem(r, TitleColumn, title);
        // The list's order matches InfoColumn, PosterColumn and NoteColumn, so c - InfoColumn
        // picks each cell's text.
        const QStringList texts{entryText(row.info), entryText(row.poster), row.reason};
        for (int c = InfoColumn; c < ColumnCount; ++c) {
            auto* item = new QTableWidgetItem(texts.at(c - InfoColumn));
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            Entries->setItem(r, c, item);
        }
    }
}

int RestoreArchive::rowCount() const
{
    return int(m_rows.size());
}

QString RestoreArchive::cellText(int row, Column column) const
{
    const QTableWidgetItem* item = Entries->item(row, column);
    // A row or column out of range has no item and gives an empty string.
    return item ? item->text() : QString();
}

bool RestoreArchive::isRowCheckable(int row) const
{
    // The range test comes first, so isRowChecked and setRowChecked only look up items of rows
    // that exist.
    return row >= 0 && row < rowCount() && m_rows.at(row).reason.isEmpty();
}

bool RestoreArchive::isRowChecked(int row) const
{
    return isRowCheckable(row) && Entries->item(row, TitleColumn)->checkState() == Qt::Checked;
}

void RestoreArchive::setRowChecked(int row, bool checked)
{
    if (isRowCheckable(row))
        Entries->item(row, TitleColumn)->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

void RestoreArchive::setAllChecked(bool checked)
{
    // One count at the end rather than one per row.
    const QSignalBlocker quiet(Entries);
    // Refused rows pass through setRowChecked unchanged, since they are not checkable.
    for (int row = 0; row < rowCount(); ++row)
        setRowChecked(row, checked);
    updateSelection();
}

void RestoreArchive::selectAll()
{
    setAllChecked(true);
}

void RestoreArchive::deselectAll()
{
    setAllChecked(false);
}

QList<qsizetype> RestoreArchive::checkedEntries() const
{
    QList<qsizetype> checked;
    for (int row = 0; row < rowCount(); ++row) {
        if (!isRowChecked(row))
            continue;
        // A row can hold up to two entries, its text and its poster.
        for (const qsizetype entry : {m_rows.at(row).info, m_rows.at(row).poster}) {
            if (entry >= 0)
                checked.append(entry);
        }
    }
    // Rows are ordered by their first entry only, so the combined list needs sorting; for example
    // rows {info 0, poster 3} and {info 1} give 0, 1, 3.
    std::sort(checked.begin(), checked.end());
    return checked;
}

QList<QPair<qsizetype, QString>> RestoreArchive::refusedEntries() const
{
    QList<QPair<qsizetype, QString>> refused;
    for (const Row& row : m_rows) {
        if (!row.reason.isEmpty())
            refused.append({std::max(row.info, row.poster), row.reason});
    }
    // Pairs sort by entry index first, which gives the archive's order.
    std::sort(refused.begin(), refused.end());
    return refused;
}

// "Ticked: 3 files, 1.2 MB" under the table; a selection too large for one restore says so, and
// cannot be restored.
void RestoreArchive::updateSelection()
{
    const QList<qsizetype> checked = checkedEntries();
    QList<quint64> sizes;
    sizes.reserve(checked.size());
    for (const qsizetype entry : checked)
        sizes.append(m_entries.at(entry).size);
    // An empty problem means the ticked sizes together pass the restore rules.
    const QString problem = restoreTotalProblem(sizes);
    QString text = checked.size() == 1 ? tr("Ticked: 1 file") : tr("Ticked: %1 files").arg(checked.size());
    if (problem.isEmpty()) {
        quint64 total = 0; // within the limit, so no overflow
        for (const quint64 size : sizes)
            total += size;
        // The total fits qint64 because it passed the limit, so the cast keeps its value.
        text += QStringLiteral(", ") + QLocale().formattedDataSize(qint64(total));
    } else {
        text += QStringLiteral(" - ") + problem;
    }
    SelectionLabel->setText(text);
    // Restore stays disabled for as long as the ticked selection breaks the limit.
    Restore->setEnabled(problem.isEmpty());
}

} // namespace Cinvara
