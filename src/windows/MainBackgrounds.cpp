// The background pictures of the two search tabs: the pictures the user chose in place of the
// built-in art, loaded at start and by the Options tab's boxes, Browse (with the portable copy) and
// Clear.
#include "Main.h"

#include "AtomicFile.h"
#include "BackgroundPage.h"
#include "Forms.h"
#include "Pictures.h"
#include "Services.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QPixmap>
#include <QSignalBlocker>

namespace Cinvara {

// Maps a tab number to the controls and kept paths of that tab: 1 gives tab 1's set, and any other
// number gives tab 2's. The two path pointers point at this window's BckTab members, so writing
// through them changes the kept paths themselves.
TForm1::BackgroundTab TForm1::backgroundTab(int tab)
{
    if (tab == 1)
        return {1, CheckBox9, Edit7, Image3, &BckTab1, &BckTab1P};
    return {2, CheckBox10, Edit8, Image5, &BckTab2, &BckTab2P};
}

// On a failed read this returns false before showPicture, so the tab keeps whatever it showed. The
// reason goes to error only when the caller passes one.
bool TForm1::loadBackground(int tab, const QString& path, QString* error)
{
    // Decoded no larger than the screen: the picture is stretched over the tab anyway, and a huge one
    // must not take the memory of a huge bitmap.
    QImage picture;
    if (!readPictureWithin(path, largestScreenSize(), &picture, error))
        return false;
    backgroundTab(tab).image->showPicture(QPixmap::fromImage(std::move(picture)));
    return true;
}

// Each box is filled from the kept path of the given mode first, whatever happens next. Only a
// ticked tab with a non-empty path then loads its picture.
void TForm1::loadBackgrounds(bool portable)
{
    for (const int number : {1, 2}) {
        const BackgroundTab tab = backgroundTab(number);
        tab.box->setText(portable ? *tab.portablePath : *tab.fixedPath);
        if (!tab.used->isChecked() || tab.box->text().isEmpty())
            continue;
        const QString path = tab.box->text();
        if (loadBackground(number, path))
            continue;
        m_services.prompts->message(
            MessageKind::Error,
            number == 1
                ? QStringLiteral("Unable to load tab1 background picture. ") + path +
                    QStringLiteral(" does not exist or is corrupted. Go to the options tab and browse for another "
                                   "background picture and/or save the options again to correct this error.")
                : QStringLiteral("Unable to load the background picture of the Search Title Off Line tab. ") + path +
                    QStringLiteral(" does not exist or is corrupted. Go to the options tab and browse for another "
                                   "background picture and/or save the options again to correct this error."),
            Button::Ok);
        // After the message, the box and the kept path of this mode are emptied and the check box
        // is unticked and disabled, so the broken path is not tried again. The flag also makes
        // takeMovedPortableBackground ignore this tab.
        tab.box->clear();
        (portable ? tab.portablePath : tab.fixedPath)->clear();
        tab.used->setChecked(false);
        tab.used->setEnabled(false);
        m_backgroundFailedAtStart[number - 1] = true;
    }
}

void TForm1::CheckBox9Click()
{
    customBackgroundClicked(1);
}

void TForm1::CheckBox10Click()
{
    customBackgroundClicked(2);
}

void TForm1::customBackgroundClicked(int number)
{
    const BackgroundTab tab = backgroundTab(number);
    // Unticking always returns the tab to its built-in art, even when a path is still in the box.
    if (!tab.used->isChecked()) {
        tab.image->showBuiltInArt();
        return;
    }
    const QString path = tab.box->text();
    // Ticked before any picture was chosen: the choice waits for Browse.
    if (path.isEmpty())
        return;
    // Only existence is checked here; a file that exists but cannot be decoded reaches
    // showChosenBackground, which shows the reader's error instead.
    if (QFileInfo::exists(path)) {
        showChosenBackground(number);
        return;
    }
    // Yes goes to Browse. Any other answer empties the box and unticks through setChecked, which
    // runs this handler again as a click, so the built-in art comes back.
    const Button answer = m_services.prompts->message(
        MessageKind::Error,
        QStringLiteral("This picture does not exist anymore. No custom  background picture is yet defined, do you "
                       "want to browse for a picture backgound?"),
        Button::Yes | Button::No);
    if (answer == Button::Yes) {
        browseBackground(number);
        return;
    }
    tab.box->clear();
    setChecked(tab.used, false);
}

void TForm1::showChosenBackground(int number)
{
    QString error;
    if (!loadBackground(number, backgroundTab(number).box->text(), &error))
        m_services.prompts->message(MessageKind::Error, error, Button::Ok);
}

void TForm1::Button47Click()
{
    browseBackground(1);
}

void TForm1::Button48Click()
{
    browseBackground(2);
}

// The dialog opens on the collection folder (Edit2). Cancelling it changes nothing.
void TForm1::browseBackground(int number)
{
    const BackgroundTab tab = backgroundTab(number);
    FileDialogRequest request;
    request.initialFolder = Edit2->text();
    QString chosen;
    if (!m_services.prompts->openPicture(request, &chosen))
        return;
    QString path = chosen;
    if (m_forms.state.portable()) {
        const Button copy = m_services.prompts->message(
            MessageKind::Warning,
            number == 1 ? QStringLiteral("You are in Portable Mode. Do you want to copy the picture to the portable "
                                         "path and use this path instead?")
                        : QStringLiteral("You are in Portable Mode. Do you want to copy the picture to the portable "
                                         "path and use this path?"),
            Button::Yes | Button::Cancel);
        if (copy == Button::Yes) {
            // The target is made by plain concatenation, so programFolder is expected to end with
            // a separator. For example, "/pics/a.jpg" with "/app/" gives "/app/a.jpg".
            const QString target = m_services.programFolder + QFileInfo(chosen).fileName();
            // Disables the tick only when the box is still empty, that is, when no earlier picture
            // is left to tick.
            const auto giveUp = [&] {
                if (tab.box->text().isEmpty())
                    tab.used->setEnabled(false);
            };
            // A picture chosen from beside the program is already where a copy would go.
            const bool alreadyThere = QFileInfo(chosen).canonicalFilePath() == QFileInfo(target).canonicalFilePath();
            if (!alreadyThere) {
                CopyMode mode = CopyMode::NeverReplace;
                // exists() is false for a dangling link, so isSymLink also catches a link at the
                // target. Either case needs a Yes before the copy may replace it.
                if (QFileInfo::exists(target) || QFileInfo(target).isSymLink()) {
                    if (m_services.prompts->message(
                            MessageKind::Warning,
                            target + QStringLiteral(" already exist. Do you want to overwrite the file?"),
                            Button::Yes | Button::Cancel) != Button::Yes) {
                        giveUp();
                        return;
                    }
                    mode = CopyMode::Replace;
                }
                if (!copyFileAtomically(chosen, target, mode, kMaxPictureFileBytes)) {
                    m_services.prompts->message(
                        MessageKind::Error,
                        QStringLiteral("Unable to copy the backgound picture to media. Operation aborted"),
                        Button::Cancel);
                    giveUp();
                    return;
                }
            }
            // Only a completed or unnecessary copy switches to the program-folder path; Cancel at
            // the first question keeps the chosen path.
            path = target;
        }
    }
    tab.box->setText(path);
    // The picture is loaded now only when the tab is already ticked; otherwise it waits for the
    // tick.
    tab.used->setEnabled(true);
    if (tab.used->isChecked())
        showChosenBackground(number);
}

void TForm1::Button49Click()
{
    clearBackground(1);
}

void TForm1::Button50Click()
{
    clearBackground(2);
}

// Unticking through setChecked runs the click handler, and the art is also shown directly, so it
// returns even when the box was already unticked.
void TForm1::clearBackground(int number)
{
    const BackgroundTab tab = backgroundTab(number);
    tab.box->clear();
    setChecked(tab.used, false);
    tab.image->showBuiltInArt();
}

void TForm1::Edit7Change()
{
    keepBackgroundPath(1);
}

void TForm1::Edit8Change()
{
    keepBackgroundPath(2);
}

// The box text becomes the kept path of the mode now in use, portable or fixed, and the other
// mode's path is left alone.
void TForm1::keepBackgroundPath(int number)
{
    // While the window is made, the boxes are only filled from what was read.
    if (m_creating)
        return;
    const BackgroundTab tab = backgroundTab(number);
    *(m_forms.state.portable() ? tab.portablePath : tab.fixedPath) = tab.box->text();
}

// Reads the kept path, not the box, so it answers for either mode whatever the box now shows.
QString TForm1::backgroundPath(int tab, bool portable)
{
    const BackgroundTab t = backgroundTab(tab);
    return portable ? *t.portablePath : *t.fixedPath;
}

void TForm1::setBackgroundPathBox(int tab, const QString& path)
{
    backgroundTab(tab).box->setText(path);
    // Kept even when the box already showed it: it is now the path of the current mode too.
    keepBackgroundPath(tab);
}

void TForm1::takeMovedPortableBackground(int number, const QString& path, bool intoBox)
{
    // A picture that failed to load at start stays cleared, as the message then said.
    if (m_backgroundFailedAtStart[number - 1])
        return;
    // Only the portable path changes. The blocker stops the box's change signal, which would copy
    // the new text into the kept path of the current mode.
    const BackgroundTab tab = backgroundTab(number);
    *tab.portablePath = path;
    if (intoBox) {
        const QSignalBlocker quiet(tab.box);
        tab.box->setText(path);
    }
}

} // namespace Cinvara
