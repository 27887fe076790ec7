#pragma once

#include "FormBase.h"

class QPlainTextEdit;
class QPushButton;

namespace Cinvara {

class PictureBox;

// "Cinvara Reader": one poster and one info text in a larger layout. It shows the offline tab's
// record, or the list creator's when that window opens it.
class TForm6 : public FormBase
{
    Q_OBJECT
public:
    TForm6(Forms& forms, const Services& services);

    // Shows a record's text.
    void showText(const QString& text);
    // Copies a poster in (none when source is null).
    void showPoster(const PictureBox* source);
    // Shows the window; a window already visible only keeps the text and poster just given.
    void showReader();

    void FormShow();
    void BitBtn1Click();

    PictureBox* Image1 = nullptr;
    QPlainTextEdit* Memo1 = nullptr;
    QPushButton* BitBtn1 = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
};

} // namespace Cinvara
