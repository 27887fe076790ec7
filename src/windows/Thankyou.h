#pragma once

#include "FormBase.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace Cinvara {

// "Special Thank You": a word for those who tested Cinvara.
class TForm10 : public FormBase
{
    Q_OBJECT
public:
    TForm10(Forms& forms, const Services& services);

    void Button1Click(); // Close

    QLabel* Image1 = nullptr; // banner
    QPlainTextEdit* Memo1 = nullptr;
    QPushButton* Button1 = nullptr;
};

} // namespace Cinvara
