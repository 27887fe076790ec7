/*
 * Switches the program between portable paths (a Movie collection folder and an Album folder
 * beside the program, with the favourites in the program folder itself) and the fixed paths, and
 * carries the background pictures along. Construction builds the widgets, then FormCreate shows
 * the folders, reads the startup flag from the settings and re-bases saved portable picture paths
 * on the current program folder. Button1Click stores the current collection, favourites and album
 * paths in hidden labels before changing anything, so a folder that cannot be made rolls every
 * window back to them. Button2Click turns portable mode off and has the main window and the other
 * forms restore their fixed paths.
 */
#include "MakePortableDlg.h"

#include "AtomicFile.h"
#include "BackupRestore.h"
#include "Controls.h"
#include "ExportInfoTxtToCSV.h"
#include "Forms.h"
#include "HTML_Page_Creator.h"
#include "IniFile.h"
#include "Main.h"
#include "Pictures.h"
#include "PortablePaths.h"
#include "Services.h"
#include "Settings.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <cerrno>
#include <cstring>
#include <sys/stat.h>

namespace Cinvara {

namespace {

// Shared by FormCreate and Button1Click so a missing Movie folder reads the same in both places.
const QString kNoMovieFolder = QStringLiteral("Movie Folder does not exist");

QLineEdit* readOnlyBox(const QString& name)
{
    auto* edit = named(new QLineEdit, name);
    edit->setReadOnly(true);
    return edit;
}

} // namespace

// buildControls must run first: FormCreate writes into Edit1–Edit3 and CheckBox1, which are null
// until built.
TForm9::TForm9(Forms& forms, const Services& services)
    : FormBase(forms, services, QStringLiteral("Make Cinvara Portable"), QStringLiteral("Form9"))
{
    buildControls();
    FormCreate();
}

void TForm9::buildControls()
{
    auto* layout = new QVBoxLayout(this);
    Memo1 = named(new QPlainTextEdit, QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    Memo1->setPlainText(
        tr("In portable mode Cinvara keeps everything beside the program, so that it can run from a removable "
           "drive. The information you collect goes into a folder called Movie, and the HTML album into a folder "
           "called Album, both in the application folder; they are created when they do not exist. Your favourite "
           "trailers stay in the application folder itself, and your background pictures are copied there."));
    // Room for five text lines plus 12 pixels of frame; with a 15-pixel line spacing the box is 87
    // pixels high.
    Memo1->setFixedHeight(Memo1->fontMetrics().lineSpacing() * 5 + 12);
    layout->addWidget(Memo1);

    auto* grid = new QGridLayout;
    Edit1 = readOnlyBox(QStringLiteral("Edit1"));
    Edit2 = readOnlyBox(QStringLiteral("Edit2"));
    Edit3 = readOnlyBox(QStringLiteral("Edit3"));
    Label1 = named(new QLabel(QStringLiteral("Application  and favourite path")), QStringLiteral("Label1"));
    Label2 = named(new QLabel(QStringLiteral("Movie folder Path (Collected Information)")), QStringLiteral("Label2"));
    Label5 = named(new QLabel(QStringLiteral("HTML portable path folder")), QStringLiteral("Label5"));
    // Each label is placed in column 0 beside its box in column 1 and takes that box as its buddy;
    // only column 1 stretches when the dialog widens.
    const QList<QPair<QLabel*, QLineEdit*>> rows{{Label1, Edit1}, {Label2, Edit2}, {Label5, Edit3}};
    for (int i = 0; i < rows.size(); ++i) {
        rows.at(i).first->setBuddy(rows.at(i).second);
        grid->addWidget(rows.at(i).first, i, 0);
        grid->addWidget(rows.at(i).second, i, 1);
    }
    grid->setColumnStretch(1, 1);
    layout->addLayout(grid);

    CheckBox1 = named(new QCheckBox(QStringLiteral("Always use portable path at startup of Cinvara")),
                      QStringLiteral("CheckBox1"));
    layout->addWidget(CheckBox1);

    // Hidden: the paths to go back to when a switch fails half-way.
    Label3 = named(new QLabel(this), QStringLiteral("Label3"));
    Label4 = named(new QLabel(this), QStringLiteral("Label4"));
    Label6 = named(new QLabel(this), QStringLiteral("Label6"));
    // These labels have the dialog as parent but sit in no layout, so they only hold text for
    // Button1Click's roll-back and are never shown.
    for (QLabel* hidden : {Label3, Label4, Label6})
        hidden->hide();

    Button1 = named(new QPushButton(QStringLiteral("Use Portable Path")), QStringLiteral("Button1"));
    Button2 = named(new QPushButton(QStringLiteral("Use Fixed Path")), QStringLiteral("Button2"));
    Button3 = named(new QPushButton(QStringLiteral("Close")), QStringLiteral("Button3"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Button1);
    buttons->addWidget(Button2);
    buttons->addStretch(1);
    buttons->addWidget(Button3);
    layout->addLayout(buttons);
    connect(Button1, &QPushButton::clicked, this, &TForm9::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TForm9::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &QWidget::close);
    // The width never drops below 560 pixels, even when the size hint is narrower.
    resize(qMax(560, sizeHint().width()), sizeHint().height());
}

QString TForm9::movieFolder() const
{
    // Derived from the program folder on each call, so it always matches the folder the program
    // runs from now.
    return portableMovieFolder(m_services.programFolder);
}

QString TForm9::albumFolder() const
{
    return portableAlbumFolder(m_services.programFolder);
}

bool TForm9::startsInPortableMode() const
{
    return CheckBox1->isChecked();
}

void TForm9::FormCreate()
{
    // Both folders are checked once here; the startup checkbox can only be used while both exist.
    const bool movieExists = QFileInfo(movieFolder()).isDir();
    const bool albumExists = QFileInfo(albumFolder()).isDir();
    Edit1->setText(m_services.programFolder);
    Edit2->setText(movieExists ? movieFolder() : kNoMovieFolder);
    Edit3->setText(albumExists ? albumFolder() : QStringLiteral("HTML Album Folder does not exist"));
    CheckBox1->setChecked(
        m_forms.Form1->settings()->readBool(Ini::Settings, Ini::PortableMode, Ini::defaultFlag(Ini::PortableMode)));
    CheckBox1->setEnabled(movieExists && albumExists);
    // This runs after the checkbox is set, because each tab's picture is handed over along with
    // the checkbox's state.
    moveSavedPortableBackgrounds();
}

void TForm9::moveSavedPortableBackgrounds()
{
    // The program may run from another drive or mount point than when the pictures were saved: each
    // portable picture is looked for beside the program now, and the settings follow.
    IniFile* ini = m_forms.Form1->settings();
    // Each pair holds the tab number and its settings key; tab 2 is handled before tab 1.
    const QPair<int, QString> keys[] = {{2, Ini::BckTab2P}, {1, Ini::BckTab1P}};
    for (const auto& [tab, key] : keys) {
        const QString saved = ini->readString(Ini::Settings, key, QString());
        const QString moved = pathBesideProgram(m_services.programFolder, saved);
        // A settings file that cannot be written (a read-only drive) keeps its old value; the start
        // goes on.
        if (moved != saved)
            ini->writeString(Ini::Settings, key, moved);
        // The main window gets the path even when it did not change, together with the startup
        // flag just read.
        m_forms.Form1->takeMovedPortableBackground(tab, moved, CheckBox1->isChecked());
    }
}

void TForm9::showEvent(QShowEvent* event)
{
    FormBase::showEvent(event);
    // FormShow runs on every show, including ones the desktop starts.
    FormShow();
}

void TForm9::FormShow() { }

// An existing folder, or a link to one, counts as present; any other entry at that path, including
// a dangling link, blocks creation and fills the reason.
bool TForm9::ensureFolder(const QString& folder, QString* reason) const
{
    const QFileInfo info(folder);
    if (info.isDir())
        return true;
    if (info.exists() || info.isSymLink()) {
        *reason = QStringLiteral("%1 is in the way: it is not a folder.").arg(QDir::toNativeSeparators(folder));
        return false;
    }
    // mkdir creates only the last path component, so a missing parent fails here and its error
    // becomes the reason; the 0777 mode is narrowed by the process umask.
    if (::mkdir(QFile::encodeName(folder).constData(), 0777) == 0)
        return true;
    // errno is copied at once, before the string work below can change it.
    const int code = errno;
    *reason = QStringLiteral("%1 cannot be made: %2.")
                  .arg(QDir::toNativeSeparators(folder), QString::fromLocal8Bit(std::strerror(code)));
    return false;
}

void TForm9::showCannotCreate(const QString& reason)
{
    // The fixed text comes first, then a blank line and the specific reason from ensureFolder.
    m_services.prompts->message(
        MessageKind::Error,
        QStringLiteral("Cannot create the portable folder (Movie). Please verify if the media is not full or "
                       "write/password protected. Unable to switch to portable mode. Portable mode turned off") +
            QStringLiteral("\n\n") + reason,
        Button::Ok);
}

// The three forms that show the collection are given the same folder, so none of them keeps the
// old one.
void TForm9::setCollectionEverywhere(const QString& folder)
{
    m_forms.Form1->setCollectionFolder(folder);
    m_forms.Form12->setCollectionFolder(folder);
    m_forms.Form16->setCollectionFolder(folder);
}

// Current paths are saved into Label3 and Label4 before anything changes; rollBack turns portable
// mode off, puts those paths back everywhere and re-checks the disk to decide whether the checkbox
// may be used.
void TForm9::Button1Click()
{
    TForm1* main = m_forms.Form1;
    Label3->setText(main->collectionFolder());
    Label4->setText(main->favouritesFolder());
    const auto rollBack = [&] {
        m_forms.state.setPortable(false);
        setCollectionEverywhere(Label3->text());
        main->setFavouritesFolder(Label4->text());
        CheckBox1->setEnabled(QFileInfo(movieFolder()).isDir() && QFileInfo(albumFolder()).isDir());
    };
    QString reason;
    // At this point nothing has been switched yet, so the roll-back just reapplies the saved
    // paths.
    if (!ensureFolder(movieFolder(), &reason)) {
        showCannotCreate(reason);
        Edit2->setText(kNoMovieFolder);
        rollBack();
        return;
    }
    // Portable mode and the collection and favourites paths switch before the album step, so an
    // album failure has to undo them too.
    m_forms.state.setPortable(true);
    Edit2->setText(movieFolder());
    setCollectionEverywhere(movieFolder());
    main->setFavouritesFolder(m_services.programFolder);
    CheckBox1->setEnabled(true);

    // The album path is saved before it changes, so an album failure can restore Form7's path from
    // Label6.
    Label6->setText(m_forms.Form7->albumPath());
    // An Album folder that is already there is not created again and Edit3 keeps its text.
    if (!QFileInfo(albumFolder()).isDir()) {
        if (!ensureFolder(albumFolder(), &reason)) {
            showCannotCreate(reason);
            Edit3->setText(QStringLiteral("Album Folder does not exist"));
            rollBack();
            m_forms.Form7->setAlbumPath(Label6->text());
            return;
        }
        Edit3->setText(albumFolder());
    }
    m_forms.Form7->setAlbumPath(albumFolder());
    CheckBox1->setEnabled(true);

    // These run after the new collection folder is in place in both forms.
    m_forms.Form12->Button1Click();
    m_forms.Form16->Button1Click();
    // Each tab may ask the user a question, one after the other.
    takePortableBackground(1);
    takePortableBackground(2);
}

// The portable path of the tab is used if set, otherwise the fixed one; its place beside the
// program becomes the target. An empty target does nothing, an existing file there is used without
// asking, and otherwise the user chooses between copying and keeping the fixed path.
void TForm9::takePortableBackground(int tab)
{
    TForm1* main = m_forms.Form1;
    const QString fixed = main->backgroundPath(tab, false);
    QString source = main->backgroundPath(tab, true);
    if (source.isEmpty())
        source = fixed;
    const QString target = pathBesideProgram(m_services.programFolder, source);
    if (target.isEmpty())
        return;
    if (QFileInfo(target).isFile()) {
        main->setBackgroundPathBox(tab, target);
        return;
    }
    const Button answer = m_services.prompts->message(
        MessageKind::Warning,
        tab == 1 ? QStringLiteral("Background pictures for Search On Line Title is not in the portable path. Do you "
                                  "want to copy and use this path instead? ")
                 : QStringLiteral("Background pictures for Search Off Line Title is not in the portable path. Do you "
                                  "want to copy and use this path instead? "),
        Button::Yes | Button::No);
    if (answer != Button::Yes) {
        main->setBackgroundPathBox(tab, fixed);
        return;
    }
    // The copy always starts from the fixed picture, never replaces a file already at the target
    // and is limited to kMaxPictureFileBytes; a failed copy keeps the fixed path.
    if (!copyFileAtomically(fixed, target, CopyMode::NeverReplace, kMaxPictureFileBytes)) {
        m_services.prompts->message(
            MessageKind::Error, QStringLiteral("Unable to copy the backgound picture(s) to media. Operation aborted"),
            Button::Ok);
        main->setBackgroundPathBox(tab, fixed);
        return;
    }
    main->setBackgroundPathBox(tab, target);
}

// Portable mode goes off first; the main window's handlers run before its collection folder is
// read for Form12, so Form12 receives the folder the main window has after them. Form16 gets no
// folder here, only its reload.
void TForm9::Button2Click()
{
    TForm1* main = m_forms.Form1;
    m_forms.state.setPortable(false);
    main->showFixedBackgroundPaths();
    main->Button22Click();
    main->Button31Click();
    m_forms.Form7->Button10Click();
    m_forms.Form12->setCollectionFolder(main->collectionFolder());
    m_forms.Form12->Button1Click();
    m_forms.Form16->Button1Click();
}

} // namespace Cinvara
