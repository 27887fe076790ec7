#pragma once

#include "FormBase.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace Cinvara {

// "Contact the author of this software": prepares a mail in the user's own mail program.
class TForm2 : public FormBase
{
    Q_OBJECT
public:
    TForm2(Forms& forms, const Services& services);

    void FormCreate();
    void Button1Click(); // Send
    void Button2Click(); // Close

    QPlainTextEdit* Memo1 = nullptr; // when to write
    QLabel* Label1 = nullptr;
    QLineEdit* Edit1 = nullptr; // subject
    QLabel* Label2 = nullptr;
    QPlainTextEdit* Body = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* Button2 = nullptr;

private:
    void buildControls();
};

} // namespace Cinvara
