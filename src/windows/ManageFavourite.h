#pragma once

#include "FormBase.h"
#include "Prompts.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace Cinvara {

class CheckableList;

// "Manage Favourite": the favourites file's lines in file order, with a tick each, to delete, rename,
// save (to the favourites file or elsewhere) and apply to the main window's selector and the add
// dialog.
class TForm4 : public FormBase
{
    Q_OBJECT
public:
    TForm4(Forms& forms, const Services& services);

    void FormCreate();
    void FormShow();
    void Button1Click(); // Reload list
    void Button2Click(); // Delete checked favourite
    void Button3Click(); // Select all favourite
    void Button4Click(); // Deselect all favourite
    void Button5Click(); // Save list
    void Button6Click(); // Rename
    void Button7Click(); // Close and Apply
    void Button8Click(); // Close
    void Button9Click(); // Save list as...
    void CheckListBox1Click();

    QLabel* Label1 = nullptr; // "List of favourite"
    QLabel* Label2 = nullptr; // "Rename favourite"
    CheckableList* CheckListBox1 = nullptr;
    QLineEdit* Edit1 = nullptr; // the rename box
    QPushButton *Button1 = nullptr, *Button2 = nullptr, *Button3 = nullptr, *Button4 = nullptr, *Button5 = nullptr,
                *Button6 = nullptr, *Button7 = nullptr, *Button8 = nullptr, *Button9 = nullptr;

    // "Save list as...".
    FileDialogRequest SaveDialog1;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildControls();

    // What the last line picked holds from its first "=" on; a rename puts it back after the new title.
    QString m_keptPart;
};

} // namespace Cinvara
