#pragma once

#include "CollectionCheck.h"
#include "FormBase.h"

class QComboBox;
class QLabel;
class QPushButton;
class QSortFilterProxyModel;
class QStandardItemModel;
class QTableView;

namespace Cinvara {

// "Check Collection": looks through the collection folder for what a user would want to fix (posters
// without records, damaged records, the same title kept twice, names that cause trouble) and lists
// each finding with its file and a plain explanation. Fixes go through the record editor and the
// trash, never a deletion; the folder is looked through again after each.
class TForm17 : public FormBase
{
    Q_OBJECT
public:
    TForm17(Forms& forms, const Services& services);

    void FormShow();
    void ButtonRescanClick(); // Check again
    void ComboBox1Change(); // kind filter
    void ButtonNewRecordClick(); // a record for a poster without one
    void ButtonTrashClick(); // move the file to the trash
    void ButtonOpenClick(); // open the record in the editor
    void ButtonExportClick(); // Export report...
    void ButtonCloseClick();

    // The findings of the last scan, in the table's order before any sorting.
    const CollectionScan& lastScan() const { return m_scan; }
    // The finding on a table row as shown (sorted and filtered); null for no row.
    const Finding* findingAt(int row) const;
    // Selects the first shown row about file; false when no row is.
    bool selectFile(const QString& file, FindingKind kind);

    QLabel* Label1 = nullptr; // the folder looked through
    QLabel* Label2 = nullptr; // what was found
    QComboBox* ComboBox1 = nullptr;
    QTableView* TableFindings = nullptr;
    QPushButton* ButtonNewRecord = nullptr;
    QPushButton* ButtonTrash = nullptr;
    QPushButton* ButtonOpen = nullptr;
    QPushButton* ButtonRescan = nullptr;
    QPushButton* ButtonExport = nullptr;
    QPushButton* ButtonClose = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildControls();
    void fillTable();
    void updateActions();
    const Finding* selectedFinding() const;
    QString folder() const;

    CollectionScan m_scan;
    QString m_scannedFolder;
    QStandardItemModel* m_model = nullptr;
    QSortFilterProxyModel* m_shown = nullptr;
    bool m_scanning = false;
};

} // namespace Cinvara
