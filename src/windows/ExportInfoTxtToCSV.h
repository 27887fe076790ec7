#pragma once

#include "FormBase.h"
#include "ListFilters.h"
#include "Prompts.h"
#include "TextCodec.h"

#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;

namespace Cinvara {

class CheckableList;
class PictureBox;

// "Info List Creator": the collection's info texts with a tick each, narrowed by genre or by any
// text, one record shown with its poster, and the result saved as a list file, printed or sent to
// the offline tab, the record editor or the album window.
class TForm12 : public FormBase
{
    Q_OBJECT
public:
    TForm12(Forms& forms, const Services& services);

    void FormCreate();
    void Button1Click(); // Refresh
    // The collection folder this window lists; Refresh reads it again.
    void setCollectionFolder(const QString& folder);
    void ComboBox1Change(); // genre filter
    void Edit2Change();
    void Button10Click(); // Search
    void Button11Click(); // Clear
    void Button2Click(); // Select All
    void Button3Click(); // Deselect All
    void Button7Click(); // Invert Select
    void MovieListExportClick();
    void Button16Click(); // Reader
    void Button9Click(); // Save as...
    void Button15Click(); // Close
    void Button4Click(); // Save all list...
    void Button5Click(); // Save Selected...
    void Button13Click(); // Load saved list
    void Button6Click(); // Print selected...
    void Button12Click(); // Send to: HTML Album
    void Button14Click(); // Send to: Search Off Line
    void Button17Click(); // Send to: Manage Info Txt

    QLineEdit* Edit1 = nullptr; // collection folder
    QLabel* Label13 = nullptr; // portable indicator
    QLabel* Label3 = nullptr; // count line
    QLabel* Label7 = nullptr; // the entry shown
    CheckableList* MovieListExport = nullptr;
    QPlainTextEdit* Memo1 = nullptr;
    PictureBox* Image1 = nullptr;
    QComboBox* ComboBox1 = nullptr;
    QCheckBox* CheckBox19 = nullptr; // "Do not filter ticked text info"
    QCheckBox* CheckBox20 = nullptr; // "Auto Select all"
    QCheckBox* CheckBox1 = nullptr; // "Read Only", no behaviour of its own
    QLineEdit* Edit2 = nullptr; // search-anything query
    QProgressBar* ProgressBar1 = nullptr;
    QPushButton *Button1 = nullptr, *Button2 = nullptr, *Button3 = nullptr, *Button4 = nullptr, *Button5 = nullptr,
                *Button6 = nullptr, *Button7 = nullptr, *Button9 = nullptr, *Button10 = nullptr, *Button11 = nullptr,
                *Button12 = nullptr, *Button13 = nullptr, *Button14 = nullptr, *Button15 = nullptr, *Button16 = nullptr,
                *Button17 = nullptr;

    // The save dialog of the list files.
    FileDialogRequest SaveDialog1;

private:
    void buildControls();
    // Runs one filter pass over the list with the criterion; see the comment in the code.
    void filterPass(const std::function<Criterion(const QStringList&)>& criterion);
    void setCountLine(bool filtered);
    void clearPreview();
    void saveList(const QStringList& entries, const QString& proposedName);

    TextEncoding m_memo1Encoding = TextEncoding::Utf8;
    bool m_passRunning = false;
};

} // namespace Cinvara
