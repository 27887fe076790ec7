#pragma once

#include "FormBase.h"

#include <QStringList>

class QLabel;
class QLineEdit;
class QPushButton;

namespace Cinvara {

// "Favourites": adds the trailer the video tab shows to the favourites under a title of the user's
// choice. The dialog keeps its own sorted copy of the favourites (ListBox1), from which the main
// window's selector and the favourites file are made after each addition.
class TForm3 : public FormBase
{
    Q_OBJECT
public:
    TForm3(Forms& forms, const Services& services);

    void FormCreate();
    // The video tab's bookmark: the trailer's ID goes into the dialog, which shows without blocking.
    void bookmark(const QString& id);
    // The favourites as the manager applies them; kept sorted.
    void setWorkingList(const QStringList& lines);

    void Edit2Change();
    void Button1Click(); // Add to favourite
    void Button2Click(); // Close
    void FormClose();

    QLabel* Label1 = nullptr; // "YouTube ID"
    QLabel* Label2 = nullptr; // "Trailer Title"
    QLineEdit* Edit1 = nullptr; // the trailer's ID, read-only
    QLineEdit* Edit2 = nullptr; // the title
    QPushButton* Button1 = nullptr;
    QPushButton* Button2 = nullptr;
    // The working list: every favourite, sorted without regard to case; never shown.
    QStringList ListBox1;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildControls();
};

} // namespace Cinvara
