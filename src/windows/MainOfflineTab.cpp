// The "Search Title Off Line" tab: the collection list, its count and search, the record shown
// beside it, loading and saving records anywhere, the reader and the filtered lists.
#include "Main.h"

#include "BackgroundPage.h"
#include "Collection.h"
#include "CollectionList.h"
#include "Controls.h"
#include "FileNames.h"
#include "FilteredList.h"
#include "Forms.h"
#include "HTML_Page_Creator.h"
#include "InfoText.h"
#include "ListFileDialog.h"
#include "PictureBox.h"
#include "ReaderViewer.h"
#include "Services.h"
#include "Shell.h"
#include "TextBox.h"

#include <QCheckBox>
#include <QEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QShortcut>
#include <QStackedLayout>
#include <QTabWidget>
#include <QVBoxLayout>

namespace Cinvara {

// Tab 2 is a background page whose own picture is Image5, with a second, hidden picture Image9 on
// it. The list column sits on the left and the poster, text and buttons on the right.
void TForm1::buildOfflineTab()
{
    TabSheet2 =
        new BackgroundPage(QStringLiteral("TabSheet2"), QStringLiteral("Image5"), BuiltInArt::OfflineCollection);
    Image5 = TabSheet2->background();
    Image9 = named(new BackgroundImage(BuiltInArt::OfflineCollection, TabSheet2), QStringLiteral("Image9"));
    Image9->hide();
    PageControl1->addTab(TabSheet2, QStringLiteral("Search Title Off Line"));
    auto* grid = new QGridLayout(TabSheet2);

    MovieList = new CollectionList(QStringLiteral("MovieList"));
    MovieList->setAccessibleName(tr("Collection list"));
    setHint(MovieList,
            QStringLiteral("|The posters and information texts of your collection folder. Click one to see "
                           "it."));
    Label12 =
        named(new QLabel(QStringLiteral("Collection count: 0 Text Info and 0 Poster")), QStringLiteral("Label12"));
    Button17 = makeButton(QStringLiteral("Button17"), QStringLiteral("Refresh"),
                          QStringLiteral("|Read the collection folder again."));
    Edit3 = named(new QLineEdit, QStringLiteral("Edit3"));
    auto* edit3Label = new QLabel(tr("Find in the &list"));
    edit3Label->setBuddy(Edit3);
    setHint(Edit3, QStringLiteral("|Type the start of a title to jump to it, or a title to search for."));
    Button18 = makeButton(QStringLiteral("Button18"), QStringLiteral("Search the Info Collection List"),
                          QStringLiteral("|Search the collection list for the typed title."));
    auto* left = new QVBoxLayout;
    left->addWidget(MovieList, 1);
    left->addWidget(Label12);
    left->addWidget(Button17);
    left->addWidget(edit3Label);
    left->addWidget(Edit3);
    left->addWidget(Button18);
    grid->addLayout(left, 0, 0, 3, 1);

    // The poster, with its notice over it while none is shown.
    Panel1 = named(new QWidget, QStringLiteral("Panel1"));
    // StackAll keeps the notice and the poster laid over each other. setPosterShown makes one of
    // them visible, and posterShown reads which from the notice.
    auto* stack = new QStackedLayout(Panel1);
    stack->setStackingMode(QStackedLayout::StackAll);
    Image2 = new PictureBox(QStringLiteral("Image2"));
    Image2->setAccessibleName(tr("Poster"));
    Label10 = named(new QLabel(QStringLiteral("NO POSTER AVAILABLE")), QStringLiteral("Label10"));
    Label10->setAlignment(Qt::AlignCenter);
    stack->addWidget(Label10);
    stack->addWidget(Image2);
    grid->addWidget(Panel1, 0, 1);

    Memo2 = named(new QPlainTextEdit, QStringLiteral("Memo2"));
    Memo2->setAccessibleName(tr("Information text"));
    // Starts read-only to match CheckBox1, which is ticked just below; CheckBox1Click keeps the
    // two in step afterwards.
    Memo2->setReadOnly(true);
    Memo2->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    grid->addWidget(Memo2, 1, 1);
    grid->setRowStretch(0, 1);
    grid->setRowStretch(1, 1);
    grid->setColumnStretch(0, 2);
    grid->setColumnStretch(1, 3);

    CheckBox1 = named(new QCheckBox(QStringLiteral("Read Only")), QStringLiteral("CheckBox1"));
    CheckBox1->setChecked(true);
    setHint(CheckBox1, QStringLiteral("|Untick to edit the information text."));
    // The buttons given false here are among those the record handlers below switch on and off
    // with setEnabled.
    Button19 = makeButton(QStringLiteral("Button19"), QStringLiteral("Print Info"),
                          QStringLiteral("|Print the information text."), false);
    Button20 = makeButton(QStringLiteral("Button20"), QStringLiteral("Print Poster"),
                          QStringLiteral("|Print the Poster"), false);
    Button23 = makeButton(QStringLiteral("Button23"), QStringLiteral("Load Poster"),
                          QStringLiteral("|Show a poster from any folder, with its information text."));
    Button24 = makeButton(QStringLiteral("Button24"), QStringLiteral("Load Info"),
                          QStringLiteral("|Show an information text from any folder, with its poster."));
    Button25 = makeButton(QStringLiteral("Button25"), QStringLiteral("Save Poster as"),
                          QStringLiteral("|Save the shown poster under another name."));
    Button26 = makeButton(QStringLiteral("Button26"), QStringLiteral("Save Info As"),
                          QStringLiteral("|Save the shown information text under another name."));
    Button32 = makeButton(QStringLiteral("Button32"), QStringLiteral("Trailer Search"),
                          QStringLiteral("|Search trailers of this title on the video tab."), false);
    Button55 = makeButton(QStringLiteral("Button55"), QStringLiteral("Soundtrack"),
                          QStringLiteral("|Search the soundtrack of this title on the video tab."), false);
    Button37 = makeButton(QStringLiteral("Button37"), QStringLiteral("Reader"),
                          QStringLiteral("|Read the shown record in a larger window."), false);
    Button40 = makeButton(QStringLiteral("Button40"), QStringLiteral("Local HTML"),
                          QStringLiteral("|Open your local HTML album."));
    Button52 = makeButton(QStringLiteral("Button52"), QStringLiteral("Load a filtered list..."),
                          QStringLiteral("|Show only the titles of a filtered list."));
    auto* buttons = new QGridLayout;
    const QList<QWidget*> order{CheckBox1, Button19, Button20, Button23, Button24, Button25,
                                Button26,  Button32, Button55, Button37, Button40, Button52};
    // The twelve widgets fill four rows of three. For example, index 7 (Button32) goes to row 7/3
    // = 2, column 7%3 = 1.
    for (int i = 0; i < order.size(); ++i)
        buttons->addWidget(order.at(i), i / 3, i % 3);
    grid->addLayout(buttons, 2, 1);
}

void TForm1::connectOfflineTab()
{
    const QList<QPair<QPushButton*, void (TForm1::*)()>> handlers{
        {Button17, &TForm1::Button17Click}, {Button18, &TForm1::Button18Click}, {Button19, &TForm1::Button19Click},
        {Button20, &TForm1::Button20Click}, {Button23, &TForm1::Button23Click}, {Button24, &TForm1::Button24Click},
        {Button25, &TForm1::Button25Click}, {Button26, &TForm1::Button26Click}, {Button32, &TForm1::Button32Click},
        {Button37, &TForm1::Button37Click}, {Button40, &TForm1::Button40Click}, {Button52, &TForm1::Button52Click},
        {Button55, &TForm1::Button55Click},
    };
    // Each button's clicked signal is tied to its handler through a member-function pointer from
    // the table above.
    for (const auto& [widget, handler] : handlers)
        connect(widget, &QPushButton::clicked, this, handler);
    connect(CheckBox1, &QCheckBox::clicked, this, &TForm1::CheckBox1Click);
    connect(MovieList, &CollectionList::entryClicked, this, &TForm1::MovieListClick);
    connect(Edit3, &QLineEdit::textChanged, this, &TForm1::Edit3Change);
    // "Search the Info Collection List" is the tab's default button.
    connect(Edit3, &QLineEdit::returnPressed, this, &TForm1::Button18Click);
    // Refresh also runs when its button receives the focus.
    Button17->installEventFilter(this);
}

// The event is always passed on, so refreshing on focus never stops the button from taking the
// focus.
bool TForm1::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Button17 && event->type() == QEvent::FocusIn)
        Button17Click();
    return FormBase::eventFilter(watched, event);
}

// --- The collection list -----------------------------------------------------------------------------

void TForm1::Button17Click()
{
    // The fresh listing is also kept in m_listing for collectionListing. A filtered list shown
    // later through setCollectionEntries leaves m_listing as this refresh made it.
    m_listing = listCollection(Edit2->text(), ListedKinds::InfoTextsAndPosters);
    MovieList->setEntries(m_listing);
    CountInfoAndPoster();
}

QStringList TForm1::collectionListing() const
{
    return m_listing;
}

void TForm1::setCollectionEntries(const QStringList& entries)
{
    MovieList->setEntries(entries);
    CountInfoAndPoster();
}

void TForm1::CountInfoAndPoster()
{
    // Counts the entries the list holds now, so a filtered list is counted as shown, not the whole
    // folder.
    Label12->setText(collectionCountText(countEntries(MovieList->entries())));
}

void TForm1::Button18Click()
{
    const QString text = Edit3->text();
    if (text.isEmpty())
        return;
    const QStringList& entries = MovieList->entries();

    // An info text of exactly that title first, then its poster, each shown at once.
    MovieList->clearSelection();
    // An exact title match ignoring case comes first: typing "alien" finds "Alien.txt".
    // MovieListClick then loads both the poster and the text of that title.
    int row = findEntryIgnoringCase(entries, text + QStringLiteral(".txt"));
    if (row >= 0) {
        Image2->clear();
        MovieList->selectRow(row);
        MovieList->setFocus();
        MovieListClick();
        return;
    }
    // A poster is looked for only when no text of that title matched.
    row = findEntryIgnoringCase(entries, text + QStringLiteral(".jpg"));
    if (row >= 0) {
        Memo2->clear();
        MovieList->selectRow(row);
        MovieList->setFocus();
        MovieListClick();
        return;
    }
    // Then every entry holding the text, one question at a time.
    MovieList->clearSelection();
    // Each entry containing the text is selected in turn, and Yes resumes the search from the next
    // row. No stops with that entry still selected.
    for (row = findEntryContaining(entries, text); row >= 0; row = findEntryContaining(entries, text, row + 1)) {
        MovieList->selectRow(row);
        const QString entry = entries.at(row);
        if (m_services.prompts->message(MessageKind::Confirmation,
                                        QStringLiteral("Found partial match: ") + entry +
                                            QStringLiteral(". Search the next one?"),
                                        Button::Yes | Button::No) != Button::Yes)
            return;
    }
    if (m_services.prompts->message(MessageKind::Confirmation,
                                    text +
                                        QStringLiteral(" was not found. Do you want to search the Internet for this "
                                                       "Movie or Serie?"),
                                    Button::Yes | Button::No) != Button::Yes)
        return;
    // Yes copies the text into the online search box, switches to the first tab and runs the
    // online search as a click would.
    Edit1->setText(text);
    PageControl1->setCurrentIndex(0);
    Button1Click();
}

void TForm1::Edit3Change()
{
    const int row = prefixLookup(MovieList->entries(), Edit3->text());
    // A kPrefixTooLong result or an empty box leaves the selection as it is. Any other negative
    // row means no entry starts with the text, so the selection is cleared.
    if (row == kPrefixTooLong || Edit3->text().isEmpty())
        return;
    if (row < 0)
        MovieList->clearSelection();
    else
        MovieList->selectRow(row);
}

bool TForm1::posterShown() const
{
    // True when the notice is hidden, which setPosterShown keeps opposite to the poster's
    // visibility.
    return Label10->isHidden();
}

const PictureBox* TForm1::offlinePoster() const
{
    return posterShown() ? Image2 : nullptr;
}

void TForm1::setPosterShown(bool shown)
{
    Label10->setVisible(!shown);
    Image2->setVisible(shown);
    // Print Poster and Save Poster as are usable only while a poster is shown.
    Button20->setEnabled(shown);
    Button25->setEnabled(shown);
}

void TForm1::MovieListClick()
{
    if (MovieList->count() == 0)
        return;
    const int row = MovieList->currentRow();
    if (row < 0)
        return;
    Button37->setEnabled(true);
    const QString folder = Edit2->text();
    // The poster and the text are both found from the entry's title, so clicking either kind of
    // entry loads the pair.
    const QString title = entryTitle(MovieList->entry(row));

    Image2->clear();
    const bool poster = Image2->loadFile(recordFilePath(folder, title, QStringLiteral("jpg")), nullptr);
    setPosterShown(poster);
    // A missing poster or text reads the folder again through Button17Click. That replaces the
    // list's entries, including a filtered list, and can run twice when both are missing.
    if (!poster)
        Button17Click();

    Memo2->clear();
    if (loadTextIntoBox(Memo2, recordFilePath(folder, title, QStringLiteral("txt")), &m_memo2Encoding, nullptr)) {
        for (QPushButton* b : {Button19, Button32, Button55})
            b->setEnabled(true);
    } else {
        // The placeholder resets the encoding to UTF-8, so the previous file's encoding does not
        // carry over.
        Memo2->setPlainText(QStringLiteral("NO INFORMATION FOUND\n"));
        m_memo2Encoding = TextEncoding::Utf8;
        for (QPushButton* b : {Button19, Button32, Button55})
            b->setEnabled(false);
        Button17Click();
    }
}

// --- The shown record --------------------------------------------------------------------------------

void TForm1::CheckBox1Click()
{
    Memo2->setReadOnly(CheckBox1->isChecked());
}

void TForm1::Button19Click()
{
    printLines(boxLines(Memo2));
}

void TForm1::Button20Click()
{
    printPoster(Image2);
}

void TForm1::Button23Click()
{
    QString path;
    if (!m_services.prompts->openPicture(OpenPictureDialog1, &path))
        return;
    QString error;
    if (!Image2->loadFile(path, &error)) {
        showFileError(error);
        return;
    }
    setPosterShown(true);
    // The text's path comes from the poster's path through replaceLastThree with "txt".
    const QString textPath = replaceLastThree(path, QStringLiteral("txt"));
    if (!QFileInfo(textPath).isFile()) {
        // Without a text beside the poster, only Trailer Search is switched off. Memo2 keeps what
        // it showed and Print Info keeps its state.
        Button32->setEnabled(false);
        return;
    }
    if (!loadTextIntoBox(Memo2, textPath, &m_memo2Encoding, &error)) {
        showFileError(error);
        return;
    }
    Button19->setEnabled(true);
    Button32->setEnabled(true);
}

void TForm1::Button24Click()
{
    QString path;
    if (!m_services.prompts->openFile(OpenDialog1, &path))
        return;
    QString error;
    if (!loadTextIntoBox(Memo2, path, &m_memo2Encoding, &error)) {
        showFileError(error);
        return;
    }
    for (QPushButton* b : {Button19, Button26, Button32, Button37})
        b->setEnabled(true);
    // The poster is looked for beside the text. When it is absent or fails to load, the box is
    // cleared and the notice comes back.
    const QString posterPath = replaceLastThree(path, QStringLiteral("jpg"));
    const bool poster = QFileInfo(posterPath).isFile() && Image2->loadFile(posterPath, nullptr);
    if (!poster)
        Image2->clear();
    setPosterShown(poster);
}

void TForm1::Button25Click()
{
    // Sets the collection folder on the shared dialog, then proposes a name on a copy, so the
    // shared dialog keeps no proposed name.
    SavePictureDialog1.initialFolder = Edit2->text();
    FileDialogRequest dialog = SavePictureDialog1;
    dialog.proposedName = cleanFileName(QStringLiteral("Poster"));
    QString path;
    if (!m_services.prompts->savePicture(dialog, &path) || !confirmOverwrite(path))
        return;
    // Checked after the dialog: with no poster shown, nothing is written, even after the overwrite
    // was confirmed.
    if (!posterShown())
        return;
    QString error;
    if (!Image2->saveTo(path, &error))
        showFileError(error);
}

void TForm1::Button26Click()
{
    const QStringList lines = boxLines(Memo2);
    // Refuses without a message when infoTitle finds no title in the lines.
    if (infoTitle(lines).isEmpty())
        return;
    FileDialogRequest dialog = SaveDialog1;
    dialog.proposedName = cleanFileName(QStringLiteral("Info"));
    QString path;
    if (!m_services.prompts->saveFile(dialog, &path) || !confirmOverwrite(path))
        return;
    QString error;
    // Writes in the encoding the text was last loaded with, held in m_memo2Encoding.
    if (!saveTextLines(path, lines, m_memo2Encoding, &error))
        showFileError(error);
}

void TForm1::Button32Click()
{
    handToVideoTab(Memo2, QStringLiteral("+trailer"), QStringLiteral("+trailer"));
}

void TForm1::Button55Click()
{
    handToVideoTab(Memo2, QStringLiteral("+soundtrack"), QStringLiteral("+soundtrack"));
}

void TForm1::Button37Click()
{
    // Refuses only when both the text and the poster are missing. The reader gets the poster only
    // while one is shown, else null.
    if (Memo2->toPlainText().isEmpty() && !posterShown()) {
        m_services.prompts->message(MessageKind::Information,
                                    QStringLiteral("No Poster neither Movie/Series Info to show."), Button::Cancel);
        return;
    }
    TForm6* reader = m_forms.Form6;
    reader->showText(Memo2->toPlainText());
    reader->showPoster(offlinePoster());
    reader->showReader();
}

void TForm1::Button40Click()
{
    // The album index lies in Form7's album folder. When it is missing, Yes runs the album
    // creation as a click on Button39 would.
    const QString index = m_forms.Form7->albumPath() + QStringLiteral("/index.html");
    if (QFileInfo::exists(index)) {
        m_services.shell->openAddress(index);
        return;
    }
    if (m_services.prompts->message(
            MessageKind::Warning, index + QStringLiteral(" does not exist. Do you want to create a local HTML album?"),
            Button::Yes | Button::No) == Button::Yes)
        Button39Click();
}

void TForm1::Button52Click()
{
    QStringList lines;
    if (!openFilteredList(m_forms, m_services, &lines))
        return;
    // The list's lines are matched against the file names now in the collection folder before
    // being shown.
    receiveFilteredList(offlineEntriesFromList(lines, fileNamesIn(Edit2->text())));
}

void TForm1::receiveFilteredList(const QStringList& entries)
{
    setCollectionEntries(entries);
    // Appended after setCollectionEntries, whose count has just rewritten the label; the other
    // order would lose the remark.
    Label12->setText(Label12->text() + QStringLiteral(" (Filtered list)"));
}

void TForm1::showOfflineTab()
{
    PageControl1->setCurrentWidget(TabSheet2);
    // The tab is chosen before show, so the window comes up already on the offline tab.
    show();
}

} // namespace Cinvara
