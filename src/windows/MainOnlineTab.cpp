// The "Search Title On Line" tab: the search, its record and poster, saving, loading, printing and
// the hand-offs to web searches and to the video tab.
#include "EventPump.h"
#include "Main.h"

#include "BackgroundPage.h"
#include "Connectivity.h"
#include "Controls.h"
#include "FileNames.h"
#include "Forms.h"
#include "HintBar.h"
#include "Http.h"
#include "InfoText.h"
#include "IniFile.h"
#include "Omdb.h"
#include "PictureBox.h"
#include "PrintTarget.h"
#include "Printing.h"
#include "Services.h"
#include "Settings.h"
#include "Shell.h"
#include "TextBox.h"

#include "CollectionList.h"
#include "VideoAddresses.h"
#include <QApplication>
#include <QCheckBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QShortcut>
#include <QStatusBar>
#include <QTabWidget>

namespace Cinvara {

namespace {

// Caption shown while no search is running. Button1Click swaps in a "Searching movie database for
// …" text only after a record is found, and puts this caption back at the end of a successful
// search. The failure path returns before the label is ever changed.
const QString kLabel1Idle = QStringLiteral("Title of the movie, serie or IMDB ID");

} // namespace

// Lays the tab out on one grid. Row 0 holds the caption, row 1 the search box with Clear and
// Search Info, and row 2 the info text beside the poster. Rows 4 and 5 hold the file and web
// button rows, and row 6 the status bar. The last makeButton argument is false exactly for the
// buttons that Button1Click, Button12Click, Button13Click or Memo1Change turn on later.
void TForm1::buildOnlineTab()
{
    TabSheet1 = new BackgroundPage(QStringLiteral("TabSheet1"), QStringLiteral("Image3"), BuiltInArt::OnlineSearch);
    Image3 = TabSheet1->background();
    // A second picture of the same built-in art, parented to the page and kept hidden.
    Image8 = named(new BackgroundImage(BuiltInArt::OnlineSearch, TabSheet1), QStringLiteral("Image8"));
    Image8->hide();
    PageControl1->addTab(TabSheet1, QStringLiteral("Search Title On Line"));
    auto* grid = new QGridLayout(TabSheet1);

    Label1 = named(new QLabel(kLabel1Idle), QStringLiteral("Label1"));
    Edit1 = named(new QLineEdit(QStringLiteral("The Machine")), QStringLiteral("Edit1"));
    Label1->setBuddy(Edit1);
    setHint(Edit1,
            QStringLiteral("|Type the title of a movie or serie, or its IMDb ID (tt and digits), then press "
                           "Enter or Search Info."));
    ProgressBar1 = named(new QProgressBar, QStringLiteral("ProgressBar1"));
    // The range 0..19 matches the steps Button1Click takes. It sets 1 at the start and 2 after the
    // title, then 3 up to 18 as record fields are written, then 19 when the record is complete.
    ProgressBar1->setRange(0, 19);
    ProgressBar1->setValue(1);
    ProgressBar1->setTextVisible(false);
    ProgressBar1->setAccessibleName(tr("Search progress"));
    ProgressBar1->hide();
    Button44 =
        makeButton(QStringLiteral("Button44"), QStringLiteral("Clear"), QStringLiteral("|Empty the search box."), true);
    Button1 = makeButton(QStringLiteral("Button1"), QStringLiteral("Search Info"),
                         QStringLiteral("|Search the movie database for this title or IMDb ID."), true);
    // The progress bar lies exactly over the search box while a search runs.
    grid->addWidget(Label1, 0, 0, 1, 2);
    grid->addWidget(Edit1, 1, 0);
    grid->addWidget(ProgressBar1, 1, 0);
    grid->addWidget(Button44, 1, 1);
    grid->addWidget(Button1, 1, 2);

    Memo1 = named(new QPlainTextEdit, QStringLiteral("Memo1"));
    Memo1->setAccessibleName(tr("Movie Info"));
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setReadOnly(true);
    setHint(Memo1, QStringLiteral("|The information found about the title."));
    Image1 = new PictureBox(QStringLiteral("Image1"));
    Image1->setAccessibleName(tr("Poster"));
    setHint(Image1, QStringLiteral("|The poster of the title."));
    grid->addWidget(Memo1, 2, 0, 1, 2);
    grid->addWidget(Image1, 2, 2, 1, 2);
    // Only row 2 grows with the window. Column 0 gets three shares and column 2 two shares of any
    // spare width, so the info text (columns 0–1) and the poster (columns 2–3) split extra width
    // about 3 to 2.
    grid->setRowStretch(2, 1);
    grid->setColumnStretch(0, 3);
    grid->setColumnStretch(2, 2);

    CheckBox2 = named(new QCheckBox(QStringLiteral("Read Only Info")), QStringLiteral("CheckBox2"));
    CheckBox2->setChecked(true);
    setHint(CheckBox2, QStringLiteral("|Untick to edit the information text."));
    grid->addWidget(CheckBox2, 3, 0);

    Button3 = makeButton(QStringLiteral("Button3"), QStringLiteral("Save Info"),
                         QStringLiteral("|Save the information text into your collection."), false);
    Button6 = makeButton(QStringLiteral("Button6"), QStringLiteral("Print Info"),
                         QStringLiteral("|Print the information text."), false);
    Button12 = makeButton(QStringLiteral("Button12"), QStringLiteral("Load Info"),
                          QStringLiteral("|Load an information text and its poster."), true);
    Button4 = makeButton(QStringLiteral("Button4"), QStringLiteral("Save Poster"),
                         QStringLiteral("|Save the poster into your collection."), false);
    Button5 = makeButton(QStringLiteral("Button5"), QStringLiteral("Print Poster"), QStringLiteral("|Print the Poster"),
                         false);
    Button13 = makeButton(QStringLiteral("Button13"), QStringLiteral("Load Poster"),
                          QStringLiteral("|Load a poster and its information text."), true);
    Button7 = makeButton(QStringLiteral("Button7"), QStringLiteral("Google"),
                         QStringLiteral("|Search the web for the typed title."), true);
    Button8 = makeButton(QStringLiteral("Button8"), QStringLiteral("Rotten Tomatoes"),
                         QStringLiteral("|Look for reviews of the typed title."), true);
    Button9 = makeButton(QStringLiteral("Button9"), QStringLiteral("You Tube"),
                         QStringLiteral("|Look for videos of the typed title."), true);
    Button2 = makeButton(QStringLiteral("Button2"), QStringLiteral("IMDB"),
                         QStringLiteral("|Open the title's page on IMDb."), false);
    Button28 = makeButton(QStringLiteral("Button28"), QStringLiteral("Trailer Search"),
                          QStringLiteral("|Search trailers of this title on the video tab."), false);
    Button54 = makeButton(QStringLiteral("Button54"), QStringLiteral("Soundtrack"),
                          QStringLiteral("|Search the soundtrack of this title on the video tab."), false);
    Button10 = makeButton(QStringLiteral("Button10"), QStringLiteral("Exit"), QStringLiteral("Exit Cinvara"), true);

    auto* fileRow = new QHBoxLayout;
    for (QPushButton* b : {Button3, Button6, Button12, Button4, Button5, Button13})
        fileRow->addWidget(b);
    grid->addLayout(fileRow, 4, 0, 1, 4);
    auto* webRow = new QHBoxLayout;
    for (QPushButton* b : {Button7, Button8, Button9, Button2, Button28, Button54})
        webRow->addWidget(b);
    webRow->addStretch(1);
    webRow->addWidget(Button10);
    grid->addLayout(webRow, 5, 0, 1, 4);

    StatusBar1 = named(new QStatusBar, QStringLiteral("StatusBar1"));
    StatusBar1->setSizeGripEnabled(false);
    grid->addWidget(StatusBar1, 6, 0, 1, 4);
}

void TForm1::connectOnlineTab()
{
    // Each pair ties one button's clicked signal to its handler. Button11 is not here; it belongs
    // to the Options tab's table.
    const QList<QPair<QPushButton*, void (TForm1::*)()>> handlers{
        {Button1, &TForm1::Button1Click},   {Button2, &TForm1::Button2Click},   {Button3, &TForm1::Button3Click},
        {Button4, &TForm1::Button4Click},   {Button5, &TForm1::Button5Click},   {Button6, &TForm1::Button6Click},
        {Button7, &TForm1::Button7Click},   {Button8, &TForm1::Button8Click},   {Button9, &TForm1::Button9Click},
        {Button10, &TForm1::Button10Click}, {Button12, &TForm1::Button12Click}, {Button13, &TForm1::Button13Click},
        {Button28, &TForm1::Button28Click}, {Button44, &TForm1::Button44Click}, {Button54, &TForm1::Button54Click},
    };
    for (const auto& [widget, handler] : handlers)
        connect(widget, &QPushButton::clicked, this, handler);
    connect(CheckBox2, &QCheckBox::clicked, this, &TForm1::CheckBox2Click);
    connect(Memo1, &QPlainTextEdit::textChanged, this, &TForm1::Memo1Change);
    // "Search Info" is the tab's default button: Enter in the search box, or anywhere on the tab
    // outside an editable text box, starts it.
    connect(Edit1, &QLineEdit::returnPressed, this, &TForm1::Button1Click);
    // Both the main Return key and the keypad Enter key are bound.
    for (int key : {int(Qt::Key_Return), int(Qt::Key_Enter)}) {
        auto* shortcut = new QShortcut(QKeySequence(key), TabSheet1);
        // With this context the shortcut fires only while focus is inside TabSheet1, so Enter on
        // the other tabs is left alone.
        shortcut->setContext(Qt::WidgetWithChildrenShortcut);
        connect(shortcut, &QShortcut::activated, this, [this] {
            // While Memo1 is being edited (CheckBox2 unticked and focus in the box), Enter must
            // stay a line break in the text. A read-only Memo1, or any other widget on the tab,
            // starts a search instead.
            if (!Memo1->hasFocus() || Memo1->isReadOnly())
                Button1Click();
        });
    }
}

// --- The search --------------------------------------------------------------------------------------

void TForm1::showConnectionStatus(const QString& text)
{
    // The visible message and the accessible name are kept equal on every call.
    StatusBar1->showMessage(text);
    // A screen reader reads the bar's name, so the name is the status itself.
    StatusBar1->setAccessibleName(text);
}

void TForm1::Button1Click()
{
    // A search in progress shows ProgressBar1 and sets m_searching, so a second click or Enter
    // returns here at once. Both are undone on every return path below that set them.
    if (!ProgressBar1->isHidden() || m_searching)
        return;
    // The trimmed text is written back so the box shows exactly what is searched. Input made only
    // of blanks becomes empty and returns before anything is cleared.
    Edit1->setText(trimBlanks(Edit1->text()));
    const QString text = Edit1->text();
    if (text.isEmpty())
        return;
    // When offline, the last IMDb ID is dropped and the IMDB button disabled, so it cannot open a
    // title that no longer matches. The info text and poster are left as they were.
    if (!m_services.connectivity->isConnected()) {
        showConnectionStatus(QStringLiteral("Internet Connection Status: OFF LINE"));
        m_services.prompts->showMessage(QStringLiteral("Please, Connect to the Internet before trying a Search"));
        m_forms.state.lastImdbId.clear();
        Button2->setEnabled(false);
        return;
    }
    showConnectionStatus(QStringLiteral("Internet Connection Status : ON LINE"));

    m_searching = true;
    ProgressBar1->setValue(1);
    ProgressBar1->show();
    setCursor(Qt::WaitCursor);
    // The query address is kept in the shared form state. It is built from the configured OMDb
    // address, the typed text and the key saved from the Options tab.
    m_forms.state.queryAddress = omdbQueryAddress(serviceAddress(*m_settings, Service::OMDb), text,
                                                  serviceAddress(*m_settings, Service::OMDbApiKey));
    Memo1->clear();
    // A searched record is new text: it does not inherit the encoding of a file loaded before.
    m_memo1Encoding = TextEncoding::Utf8;

    // One request answers every field of the record.
    HttpRequest request;
    request.url = m_forms.state.queryAddress;
    // The request is answered before the next line runs; the record is parsed from its body
    // straight away.
    const HttpResponse response = m_services.http->get(request);
    // The service explains a refusal (a wrong key, a spent allowance) in the body, whatever the status.
    const OmdbAnswer answer = OmdbAnswer::fromText(httpBodyText(response));
    // The shown cause is chosen in this order. The service's own error text comes first, except
    // "Movie not found!", which only repeats the headline. Otherwise the transport error, and
    // otherwise a note that the body held no record. Example: searching "Xyz" with a bad key gives
    // "Xyz: movie not found!" followed by the key error on the next line.
    if (!response.ok || !answer.found()) {
        QString cause;
        if (!answer.serviceError().isEmpty()) {
            if (answer.serviceError() != QLatin1String("Movie not found!"))
                cause = answer.serviceError();
        } else if (!response.ok) {
            cause = response.error;
        } else {
            cause = tr("The movie database answered with something that is not a movie record.");
        }
        QString message = text + QStringLiteral(": movie not found!");
        if (!cause.isEmpty())
            message += QLatin1Char('\n') + cause;
        m_services.prompts->showMessage(message);
        Memo1->clear();
        ProgressBar1->hide();
        // A failed search leaves nothing to open, save or print, so IMDB, Save Info and Print Info
        // are disabled with the text and poster cleared.
        for (QPushButton* b : {Button2, Button3, Button6})
            b->setEnabled(false);
        Image1->clear();
        unsetCursor();
        m_searching = false;
        return;
    }

    Label1->setText(QStringLiteral("Searching movie database for ") + text);
    EventPump().flush();

    ProgressBar1->setValue(1);
    // The record is written as the title and a blank line, then for each field its label line,
    // value line and blank line, and finally the InfoLabel::Any line. Button12Click reads the IMDb
    // ID back from saved files by that same label.
    m_forms.state.lastTitle = answer.field(QStringLiteral("Title"));
    appendLine(Memo1, m_forms.state.lastTitle);
    appendLine(Memo1, QString());
    ProgressBar1->setValue(2);
    int progress = 3;
    for (const InfoField& field : infoFields()) {
        appendLine(Memo1, field.label);
        const QString value = answer.field(field.serviceKey);
        // The ID is captured here for Button2Click, so the IMDB button opens the title just found.
        if (field.label == InfoLabel::ImdbId)
            m_forms.state.lastImdbId = value;
        appendLine(Memo1, value);
        appendLine(Memo1, QString());
        // Each field advances the bar by one, capped at 18. Sixteen fields use values 3 to 18; any
        // further field leaves the bar at 18 until the final 19.
        if (progress <= 18)
            ProgressBar1->setValue(progress++);
    }
    appendLine(Memo1, InfoLabel::Any);
    appendLine(Memo1, QString());
    ProgressBar1->setValue(19);

    const QString posterAddress = answer.field(QStringLiteral("Poster"));
    for (QPushButton* b : {Button2, Button3, Button6})
        b->setEnabled(true);

    Image1->clear();
    bool posterShown = false;
    // Only an http or https poster address is fetched. Any other value leaves the picture empty,
    // disables Save Poster and Print Poster, and shows "No poster Found.".
    if (posterAddress.startsWith(QLatin1String("http://")) || posterAddress.startsWith(QLatin1String("https://"))) {
        HttpRequest posterRequest;
        posterRequest.url = posterAddress;
        // Redirects are not followed and the body is capped at HttpLimits::ImageBytes, so only the
        // poster address itself is accepted.
        posterRequest.followRedirects = false;
        posterRequest.maxBytes = HttpLimits::ImageBytes;
        posterRequest.headers = {
            {"Accept", "text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8"},
            {"User-Agent", "Mozilla/3.0 (compatible; Indy Library)"},
        };
        const HttpResponse poster = m_services.http->get(posterRequest);
        // The poster counts as shown only when the transfer succeeded and the bytes decoded as a
        // JPEG picture.
        posterShown = poster.ok && Image1->loadBytes(poster.body, "JPEG");
    }
    Button4->setEnabled(posterShown);
    Button5->setEnabled(posterShown);
    if (!posterShown)
        m_services.prompts->showMessage(QStringLiteral("No poster Found."));

    // A successful search ends here, restoring the bar, caption, cursor and guard flag together.
    ProgressBar1->hide();
    Label1->setText(kLabel1Idle);
    unsetCursor();
    m_searching = false;
}

// --- Button states -----------------------------------------------------------------------------------

void TForm1::Memo1Change()
{
    // This runs on every change to the info text, including the clear at the start of a search,
    // loads and manual edits. With entries in MovieList, all seven buttons are enabled. With none,
    // five are disabled and Save/Print Poster keep whatever state they had.
    if (MovieList->count() > 0) {
        for (QPushButton* b : {Button28, Button2, Button3, Button6, Button5, Button4, Button54})
            b->setEnabled(true);
    } else {
        for (QPushButton* b : {Button28, Button2, Button3, Button6, Button54})
            b->setEnabled(false);
    }
}

void TForm1::CheckBox2Click()
{
    // The Enter shortcut on this tab checks Memo1's read-only state, so unticking this box also
    // stops Enter from starting searches while Memo1 has focus.
    Memo1->setReadOnly(CheckBox2->isChecked());
}

// --- Files -------------------------------------------------------------------------------------------

bool TForm1::confirmOverwrite(const QString& path)
{
    // Returns true when nothing is there to lose. An existing file is overwritten only after an
    // explicit Yes.
    if (!QFileInfo::exists(path))
        return true;
    return m_services.prompts->message(MessageKind::Confirmation,
                                       path + QStringLiteral(" exists. Do you want to overwrite it?"),
                                       Button::Yes | Button::No) == Button::Yes;
}

void TForm1::showFileError(const QString& error)
{
    m_services.prompts->message(MessageKind::Error, error, Button::Ok);
}

void TForm1::Button3Click()
{
    // The lines are taken before the dialog opens. Text without a title returns at once, skipping
    // the combined poster save as well.
    const QStringList lines = boxLines(Memo1);
    if (infoTitle(lines).isEmpty())
        return;
    FileDialogRequest dialog = SaveDialog1;
    // The proposed file name comes from the title of the last search, not from the text now in the
    // box.
    dialog.proposedName = cleanFileName(m_forms.state.lastTitle);
    QString path;
    if (m_services.prompts->saveFile(dialog, &path)) {
        if (!confirmOverwrite(path))
            return;
        QString error;
        // The text is written in m_memo1Encoding: UTF-8 after a search, or the encoding of the
        // last loaded file.
        if (!saveTextLines(path, lines, m_memo1Encoding, &error))
            showFileError(error);
    }
    // With "save together" ticked, the poster save follows whether the info dialog was accepted or
    // cancelled. It is skipped only when an overwrite was refused.
    if (CheckBox4->isChecked())
        Button4Click();
}

void TForm1::Button4Click()
{
    FileDialogRequest dialog = SavePictureDialog1;
    dialog.proposedName = cleanFileName(m_forms.state.lastTitle);
    QString path;
    if (!m_services.prompts->savePicture(dialog, &path))
        return;
    if (!confirmOverwrite(path))
        return;
    QString error;
    // Save errors are reported. A cancelled dialog or refused overwrite ends silently.
    if (!Image1->saveTo(path, &error))
        showFileError(error);
}

void TForm1::Button12Click()
{
    QString path;
    if (!m_services.prompts->openFile(OpenDialog1, &path))
        return;
    QString error;
    // Loading records the file's encoding in m_memo1Encoding, so a later Save Info writes the text
    // back the same way.
    if (!loadTextIntoBox(Memo1, path, &m_memo1Encoding, &error)) {
        showFileError(error);
        return;
    }
    // The ID is the line read after the last IMDb ID label. A null result means no label, and the
    // previous ID and IMDB button state are kept.
    const QString id = nextLineRead(boxLines(Memo1), InfoLabel::ImdbId, Occurrence::Last);
    if (!id.isNull()) {
        m_forms.state.lastImdbId = id;
        Button2->setEnabled(true);
    }
    // The matching poster is looked up at the text path passed through replaceLastThree with
    // "jpg".
    const QString posterPath = replaceLastThree(path, QStringLiteral("jpg"));
    // A missing or unreadable poster is not reported. The picture is cleared and both poster
    // buttons are disabled.
    if (!QFileInfo(posterPath).isFile() || !Image1->loadFile(posterPath, nullptr)) {
        Image1->clear();
        Button5->setEnabled(false);
        Button4->setEnabled(false);
    }
}

void TForm1::Button13Click()
{
    FileDialogRequest dialog = OpenPictureDialog1;
    QString path;
    if (!m_services.prompts->openPicture(dialog, &path))
        return;
    QString error;
    // Unlike the companion text, a poster that fails to load is reported and stops the load.
    if (!Image1->loadFile(path, &error)) {
        showFileError(error);
        return;
    }
    Button5->setEnabled(true);
    Button4->setEnabled(true);
    const QString textPath = replaceLastThree(path, QStringLiteral("txt"));
    // The companion text is derived the same way with "txt". When it is missing or unreadable,
    // Memo1 is emptied without a message.
    if (!QFileInfo(textPath).isFile() || !loadTextIntoBox(Memo1, textPath, &m_memo1Encoding, nullptr))
        Memo1->clear();
}

// --- Printing ----------------------------------------------------------------------------------------

void TForm1::printLines(const QStringList& lines)
{
    QString error;
    // Any result other than Printed shows the error text that printTextLines left.
    if (printTextLines(m_services.printer->printer(), lines, &error) != PrintResult::Printed)
        showFileError(error);
}

void TForm1::printPoster(const PictureBox* box)
{
    QString error;
    if (printPicture(m_services.printer->printer(), box->image(), &error) != PrintResult::Printed)
        showFileError(error);
}

void TForm1::Button6Click()
{
    printLines(boxLines(Memo1));
}

void TForm1::Button5Click()
{
    printPoster(Image1);
}

// --- Web searches and hand-offs ----------------------------------------------------------------------

void TForm1::openSearch(const QString& serviceKey, const QString& path)
{
    // The search uses the text now in the search box, not the title of the last record. The
    // address is the service base, then the path, then the encoded words.
    m_services.shell->openAddress(serviceAddress(*m_settings, serviceKey) + path + encodeSearchWords(Edit1->text()));
}

void TForm1::Button7Click()
{
    openSearch(Service::WebSearch, QStringLiteral("/#q="));
}

void TForm1::Button8Click()
{
    openSearch(Service::ReviewSite, QStringLiteral("/search/?search="));
}

void TForm1::Button9Click()
{
    openSearch(Service::VideoSite, QStringLiteral("/results?search_query="));
}

void TForm1::Button2Click()
{
    // Nothing happens until a search or a loaded file has set an ID. The page address is the
    // title-pages base, then "/title/", then the ID.
    if (!m_forms.state.lastImdbId.isEmpty())
        m_services.shell->openAddress(serviceAddress(*m_settings, Service::TitlePages) + QStringLiteral("/title/") +
                                      m_forms.state.lastImdbId);
}

void TForm1::handToVideoTab(const QPlainTextEdit* box, const QString& boxSuffix, const QString& addressSuffix)
{
    // The title is taken from the info text itself, so loaded and edited records hand off too.
    // Text without a title changes nothing.
    const QString title = infoTitle(boxLines(box));
    if (title.isEmpty())
        return;
    Edit5->setText(videoSearchWords(title) + boxSuffix);
    Edit4->setText(videoSearchAddress(videoSites(), title) + addressSuffix);
    // After both boxes on the video tab are filled, the page at index 2 is shown and its search is
    // started through SpeedButton1Click.
    PageControl1->setCurrentIndex(2);
    SpeedButton1Click();
}

void TForm1::Button28Click()
{
    // The search words get " trailer" while the address gets "+trailer". The soundtrack hand-off
    // uses "+soundtrack" for both.
    handToVideoTab(Memo1, QStringLiteral(" trailer"), QStringLiteral("+trailer"));
}

void TForm1::Button54Click()
{
    handToVideoTab(Memo1, QStringLiteral("+soundtrack"), QStringLiteral("+soundtrack"));
}

void TForm1::Button44Click()
{
    Edit1->clear();
}

} // namespace Cinvara
