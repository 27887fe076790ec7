#pragma once

#include "FormBase.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace Cinvara {

class LinkLabel;

// "About": the program's name, version and edition, its licence, and the OMDb service it relies on.
class TAboutBox : public FormBase
{
    Q_OBJECT
public:
    TAboutBox(Forms& forms, const Services& services);

    void FormCreate();
    void Label2Click(); // the OMDb home page
    void Button1Click(); // Email the author
    void Button2Click(); // Special thanks
    void OKButtonClick();

    QLabel* ProgramIcon = nullptr;
    QLabel* Image1 = nullptr;
    QLabel* ProductName = nullptr;
    QLabel* Version = nullptr;
    QLabel* Label3 = nullptr; // edition
    QLabel* Copyright = nullptr;
    QLabel* Comments = nullptr;
    QPlainTextEdit* Memo1 = nullptr; // licence
    QLabel* Label1 = nullptr; // about OMDb
    LinkLabel* Label2 = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* Button2 = nullptr;
    QPushButton* OKButton = nullptr;

protected:
    // Enter presses OK, as a dialog's default button.
    void keyPressEvent(QKeyEvent* event) override;

private:
    void buildControls();
};

} // namespace Cinvara
