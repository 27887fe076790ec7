#pragma once

#include "FormBase.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace Cinvara {

// "Make Cinvara Portable": switches portable mode on and off. In portable mode the collection is the
// Movie folder, the favourites folder the application folder and the album path the Album folder,
// all beside the executable, and the background pictures are taken there too. The switches change
// the folders of every window that shows them and never write the settings file.
class TForm9 : public FormBase
{
    Q_OBJECT
public:
    TForm9(Forms& forms, const Services& services);

    void FormCreate();
    void FormShow();
    void Button1Click(); // Use Portable Path
    void Button2Click(); // Use Fixed Path

    // "Always use portable path at startup of Cinvara", as the Options tab saves it.
    bool startsInPortableMode() const;
    QString movieFolder() const;
    QString albumFolder() const;

    QPlainTextEdit* Memo1 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label5 = nullptr;
    QLineEdit* Edit1 = nullptr; // application folder
    QLineEdit* Edit2 = nullptr; // Movie folder
    QLineEdit* Edit3 = nullptr; // Album folder
    QCheckBox* CheckBox1 = nullptr; // "Always use portable path at startup of Cinvara"
    QPushButton* Button1 = nullptr;
    QPushButton* Button2 = nullptr;
    QPushButton* Button3 = nullptr;
    // The collection, favourites and album paths from before a switch, for the roll-back.
    QLabel* Label3 = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* Label6 = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildControls();
    // Creates a portable folder unless it is there; false, with the reason, when it cannot be made.
    bool ensureFolder(const QString& folder, QString* reason) const;
    // The failure, with its reason after the usual text.
    void showCannotCreate(const QString& reason);
    void setCollectionEverywhere(const QString& folder);
    void takePortableBackground(int tab);
    void moveSavedPortableBackgrounds();
};

} // namespace Cinvara
