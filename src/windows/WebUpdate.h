#pragma once

#include "FormBase.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace Cinvara {

class LinkLabel;

// "Cinvara Web Update": compares the program's version with the one the update site publishes, and
// offers the update archive, the update log and the what's-new page through the desktop's browser.
// The program itself never downloads or runs an update.
class TForm8 : public FormBase
{
    Q_OBJECT
public:
    TForm8(Forms& forms, const Services& services);

    void FormCreate();
    void FormActivate(); // the window opened: the connection is tested and the version checked
    void Button2Click(); // Check for update
    void Button3Click(); // Check Internet connection
    void Button4Click(); // Download update
    void Label6Click(); // the update log
    void Button5Click(); // What's new
    void Button1Click(); // Close

    QLabel* Label1 = nullptr; // build width
    QLabel* Label2 = nullptr; // own version
    QLabel* Label3 = nullptr; // web version
    QLabel* Label4 = nullptr; // version status
    QLabel* Label5 = nullptr; // the new-version note
    LinkLabel* Label6 = nullptr;
    QLabel* LabelNote = nullptr; // why the last check read no version
    QLabel* Image1 = nullptr;
    QLabel* Image2 = nullptr;
    QPlainTextEdit* Memo1 = nullptr; // the version page's lines during a check
    QPushButton* Button1 = nullptr;
    QPushButton* Button2 = nullptr;
    QPushButton* Button3 = nullptr;
    QPushButton* Button4 = nullptr;
    QPushButton* Button5 = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildControls();
    QString updateSite() const;
    void showNewVersion(bool shown);

    QString m_ownVersion;
    QString m_webVersion;
    bool m_checking = false;
};

} // namespace Cinvara
