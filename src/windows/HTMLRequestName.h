#pragma once

#include "FormBase.h"

class QLineEdit;
class QPushButton;

namespace Cinvara {

// "Local HTML Album request": the name (and folder) of an album made from a filtered list. The album
// window waits for its "OK"; closing it by its frame answers the same way.
class TForm13 : public FormBase
{
    Q_OBJECT
public:
    TForm13(Forms& forms, const Services& services);

    void FormCreate();
    void Button1Click(); // Clear
    void Button2Click(); // OK
    void Button3Click(); // Select Folder

    // Before each request: the folder box shows the album folder the album window has now.
    void prepare(const QString& albumFolder);
    // The name of the index page without ".html"; empty means index.html.
    QString albumName() const;
    QString albumFolder() const;

    QLineEdit* Edit2 = nullptr; // folder
    QLineEdit* Edit1 = nullptr; // name
    QPushButton* Button1 = nullptr;
    QPushButton* Button2 = nullptr;
    QPushButton* Button3 = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;
};

} // namespace Cinvara
