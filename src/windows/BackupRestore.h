#pragma once

#include "FormBase.h"

#include <QList>
#include <QPair>

#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QTimer;

namespace Cinvara {

class CheckableList;
class PictureBox;
class RestoreArchive;
class ZipReader;

// "Backup Cinvara Off Line Data": the collection's texts and posters with a tick each, narrowed by a
// file filter, a search or a list file, written into one ZIP archive on a thread of its own while the
// window shows the progress. Its blink timer runs exactly while a backup is being written. "Restore..."
// puts files of an archive, the program's own or any other, back into the collection folder.
class TForm16 : public FormBase
{
    Q_OBJECT
public:
    TForm16(Forms& forms, const Services& services);

    void FormCreate();
    void Button1Click(); // Refresh
    // The collection folder this window shows; Refresh takes the main window's again.
    void setCollectionFolder(const QString& folder);
    void ComboBox1Change(); // file filter
    void Button2Click(); // Select all
    void Button3Click(); // Deselect all
    void Button4Click(); // Invert select
    void Button5Click(); // Search
    void Button6Click(); // Load filtered list
    void MovieListBackupClick();
    void Edit4Change();
    void Button8Click(); // Clear
    void Button11Click(); // Generate
    void Button7Click(); // Browse
    void Button10Click(); // Backup
    void Button12Click(); // Restore...
    void tempoTimer();
    void Button9Click(); // Close

    // True while a backup is being written (the blink timer runs exactly then).
    bool backupRunning() const;

    // The restore dialog is modal. When this is set (by tests only), it is called with the dialog
    // filled from the archive instead of running it; what it does to the dialog decides, as a user
    // would: its "Restore" button accepts, "Cancel" or nothing at all rejects.
    std::function<void(RestoreArchive&)> actOnRestoreDialog;

    QTimer* tempo = nullptr;
    QWidget* Panel1 = nullptr;
    QLineEdit* Edit2 = nullptr; // collection path
    QLabel* Label7 = nullptr; // portable indicator
    QLabel* Label3 = nullptr; // count line
    CheckableList* MovieListBackup = nullptr;
    QComboBox* ComboBox1 = nullptr; // file filter
    QLineEdit* Edit1 = nullptr; // search text
    QPlainTextEdit* Memo1 = nullptr;
    PictureBox* Image1 = nullptr;
    QLineEdit* Edit4 = nullptr; // archive name
    QLineEdit* Edit5 = nullptr; // destination folder
    QCheckBox* CheckBox1 = nullptr; // beep
    QLabel* Label13 = nullptr; // "Creating Zip file..."
    QLabel* Label16 = nullptr; // percentage
    QProgressBar* pbProgress = nullptr;
    QPushButton *Button1 = nullptr, *Button2 = nullptr, *Button3 = nullptr, *Button4 = nullptr, *Button5 = nullptr,
                *Button6 = nullptr, *Button7 = nullptr, *Button8 = nullptr, *Button9 = nullptr, *Button10 = nullptr,
                *Button11 = nullptr, *Button12 = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildControls();
    void FilterList();
    void CountItem();
    void clearPreview();
    void setBackingUp(bool on);
    void showProgress(double done, int entries);
    // Writes the entries of the archive into the collection folder, asking about the names taken.
    void restoreEntries(const ZipReader& archive, const QList<qsizetype>& entries,
                        const QList<QPair<qsizetype, QString>>& refusedEntries);
};

} // namespace Cinvara
