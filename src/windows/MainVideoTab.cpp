// The main window's "Search Video On Line" tab: a small browser for the video site, with searches,
// the player alone, bookmarks to the favourites and a download site.

#include "Main.h"

#include "Controls.h"
#include "EventPump.h"
#include "Favourite.h"
#include "Forms.h"
#include "IniFile.h"
#include "Services.h"
#include "Settings.h"
#include "VideoAddresses.h"
#include "WebView.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace Cinvara {

namespace {

// Builds one of the tab's icon-and-text buttons; the button's text also serves as its accessible
// name, so screen readers announce the same label that is shown.
QToolButton* makeToolButton(QWidget* parent, const QString& name, QStyle::StandardPixmap icon, const QString& text,
                            const QString& hint, bool enabled = true)
{
    auto* b = named(new QToolButton(parent), name);
    b->setIcon(parent->style()->standardIcon(icon));
    b->setText(text);
    b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    b->setAccessibleName(text);
    setHint(b, hint);
    b->setEnabled(enabled);
    return b;
}

} // namespace

// Lays out three rows above the browser: the search words, the address with its navigation buttons
// below it, and the favourite list. connectVideoTab uses the widgets created here, so this must
// run first.
void TForm1::buildVideoTab()
{
    TabSheet3 = named(new QWidget, QStringLiteral("TabSheet3"));
    PageControl1->addTab(TabSheet3, QStringLiteral("Search Video On Line"));
    auto* layout = new QVBoxLayout(TabSheet3);
    auto* panel = named(new QWidget(TabSheet3), QStringLiteral("Panel3"));
    auto* grid = new QGridLayout(panel);
    grid->setContentsMargins(0, 0, 0, 0);

    auto* label16 = named(new QLabel(QStringLiteral("Search Trailer - Title of the movie or serie"), panel),
                          QStringLiteral("Label16"));
    Edit5 = named(new QLineEdit(QStringLiteral("Trailers"), panel), QStringLiteral("Edit5"));
    label16->setBuddy(Edit5);
    Button27 = named(new QPushButton(QStringLiteral("Search"), panel), QStringLiteral("Button27"));
    setHint(Button27, QStringLiteral("|Search the video site for these words."));
    grid->addWidget(label16, 0, 0);
    grid->addWidget(Edit5, 0, 1);
    grid->addWidget(Button27, 0, 2);

    auto* label15 = named(new QLabel(QStringLiteral("URL"), panel), QStringLiteral("Label15"));
    Edit4 = named(new QLineEdit(panel), QStringLiteral("Edit4"));
    label15->setBuddy(Edit4);
    setHint(Edit4, QStringLiteral("|The address of the page shown; type one and press Go."));
    auto* navigation = new QHBoxLayout;
    SpeedButton1 = makeToolButton(panel, QStringLiteral("SpeedButton1"), QStyle::SP_MediaPlay, tr("Go"),
                                  QStringLiteral("|Go to the address."));
    SpeedButton2 = makeToolButton(panel, QStringLiteral("SpeedButton2"), QStyle::SP_ArrowBack, tr("Back"),
                                  QStringLiteral("|One page back."));
    SpeedButton3 = makeToolButton(panel, QStringLiteral("SpeedButton3"), QStyle::SP_ArrowForward, tr("Forward"),
                                  QStringLiteral("|One page forward."));
    SpeedButton7 = makeToolButton(panel, QStringLiteral("SpeedButton7"), QStyle::SP_DirHomeIcon, tr("Home"),
                                  QStringLiteral("|The video site's home page."));
    // Trailer only, Bookmark and Download start disabled because the address bar is empty;
    // Edit4Change switches them on once the address fits the video site's watch prefix.
    SpeedButton5 = makeToolButton(panel, QStringLiteral("SpeedButton5"), QStyle::SP_MediaSeekForward,
                                  tr("Trailer only"), QStringLiteral("Trailer only mode - No add"), false);
    SpeedButton4 = makeToolButton(panel, QStringLiteral("SpeedButton4"), QStyle::SP_DialogApplyButton, tr("Bookmark"),
                                  QStringLiteral("|Add this video to the favourite trailers."), false);
    SpeedButton6 = makeToolButton(panel, QStringLiteral("SpeedButton6"), QStyle::SP_ArrowDown, tr("Download"),
                                  QStringLiteral("|Open this video on the download site."), false);
    for (QToolButton* b :
         {SpeedButton1, SpeedButton2, SpeedButton3, SpeedButton7, SpeedButton5, SpeedButton4, SpeedButton6})
        navigation->addWidget(b);
    navigation->addStretch(1);
    grid->addWidget(label15, 1, 0);
    grid->addWidget(Edit4, 1, 1, 1, 2);
    grid->addLayout(navigation, 2, 1, 1, 2);

    auto* label17 = named(new QLabel(QStringLiteral("Favourite trailer"), panel), QStringLiteral("Label17"));
    ComboBox1 = named(new QComboBox(panel), QStringLiteral("ComboBox1"));
    ComboBox1->setEditable(false);
    // With a minimum of 30 characters the combo box keeps a usable width even while the favourite
    // list is still empty.
    ComboBox1->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    ComboBox1->setMinimumContentsLength(30);
    label17->setBuddy(ComboBox1);
    Label22 = named(new QLabel(panel), QStringLiteral("Label22"));
    followPortableMode(Label22);
    auto* favourites = new QHBoxLayout;
    favourites->addWidget(ComboBox1, 1);
    favourites->addWidget(Label22);
    grid->addWidget(label17, 3, 0);
    grid->addLayout(favourites, 3, 1, 1, 2);
    // Column 1 takes all spare width, so the two line edits widen with the window while the labels
    // keep their size.
    grid->setColumnStretch(1, 1);
    layout->addWidget(panel);

    // The browser fills the rest of the tab; its engine waits until the tab is shown.
    m_webView = m_services.makeWebView(TabSheet3);
    // m_webView owns the view; WebBrowser1 is a plain pointer to the same object, which the
    // handlers below use.
    WebBrowser1 = m_webView.get();
    WebBrowser1->widget()->setObjectName(QStringLiteral("WebBrowser1"));
    // Stretch factor 1 gives the browser all remaining height, while the panel above keeps its
    // natural height.
    layout->addWidget(WebBrowser1->widget(), 1);
}

void TForm1::connectVideoTab()
{
    connect(Button27, &QPushButton::clicked, this, &TForm1::Button27Click);
    // Pressing Enter in the search words does the same as clicking Search.
    connect(Edit5, &QLineEdit::returnPressed, this, &TForm1::Button27Click);
    connect(Edit4, &QLineEdit::returnPressed, this, &TForm1::SpeedButton1Click);
    // Pairs each navigation button with its handler so that one loop makes all seven connections.
    const QList<QPair<QToolButton*, void (TForm1::*)()>> handlers{
        {SpeedButton1, &TForm1::SpeedButton1Click}, {SpeedButton2, &TForm1::SpeedButton2Click},
        {SpeedButton3, &TForm1::SpeedButton3Click}, {SpeedButton4, &TForm1::SpeedButton4Click},
        {SpeedButton5, &TForm1::SpeedButton5Click}, {SpeedButton6, &TForm1::SpeedButton6Click},
        {SpeedButton7, &TForm1::SpeedButton7Click},
    };
    for (const auto& [button, handler] : handlers)
        connect(button, &QToolButton::clicked, this, handler);
    // textChanged also fires when the code itself calls setText, so every handler that rewrites
    // the address bar refreshes the three video buttons as well.
    connect(Edit4, &QLineEdit::textChanged, this, &TForm1::Edit4Change);
    // Only a user's choice plays a favourite; refilling the list does not.
    connect(ComboBox1, &QComboBox::activated, this, &TForm1::ComboBox1Change);
    connect(WebBrowser1, &WebView::pageCompleted, this, &TForm1::WebBrowser1DocumentComplete);
}

// Both addresses are read from the settings on every call, so a changed site address takes effect
// at the next click without rebuilding anything.
VideoSites TForm1::videoSites() const
{
    return VideoSites{serviceAddress(*m_settings, Service::VideoSite),
                      serviceAddress(*m_settings, Service::DownloadSite)};
}

// The search address goes through the address bar rather than straight to the browser, so the bar
// shows it and the video buttons are updated before Go runs.
void TForm1::Button27Click()
{
    Edit4->setText(videoSearchAddress(videoSites(), Edit5->text()));
    SpeedButton1Click();
}

void TForm1::SpeedButton1Click()
{
    // Text that is no address reaches the browser as typed; it shows its own page for what it cannot
    // open. Only web addresses are followed: a file or script address typed in is not.
    const QUrl address = QUrl::fromUserInput(Edit4->text());
    // fromUserInput adds a scheme to a bare host name, which then passes as http. A local path, by
    // contrast, becomes a file address and fails the scheme test.
    if (address.isValid() && (address.scheme() == QLatin1String("http") || address.scheme() == QLatin1String("https")))
        WebBrowser1->navigate(address);
    EventPump().flush();
}

void TForm1::SpeedButton2Click()
{
    // Back and Forward move through the view's own page history; the address bar catches up when
    // the page finishes loading.
    WebBrowser1->back();
}

void TForm1::SpeedButton3Click()
{
    WebBrowser1->forward();
}

void TForm1::SpeedButton7Click()
{
    WebBrowser1->navigate(QUrl(videoSites().video));
    EventPump().flush();
}

void TForm1::SpeedButton5Click()
{
    // The text after the last '=' of the current address is taken as the video id. The player-only
    // address is then rebuilt from it and opened the same way as Go.
    Edit4->setText(videoOnlyAddress(videoSites(), textAfterLastEquals(Edit4->text())));
    SpeedButton1Click();
}

void TForm1::SpeedButton4Click()
{
    // The bookmark id is worked out from the shown address and the site's watch prefix; Form3
    // stores it among the favourites.
    m_forms.Form3->bookmark(bookmarkId(Edit4->text(), videoWatchPrefix(videoSites())));
}

void TForm1::SpeedButton6Click()
{
    WebBrowser1->navigate(QUrl(videoDownloadAddress(videoSites(), Edit4->text())));
}

void TForm1::ComboBox1Change()
{
    // An index of -1 means nothing is selected, for example when the list is empty, so there is
    // nothing to play.
    const int index = ComboBox1->currentIndex();
    if (index < 0)
        return;
    const QString id = textAfterLastEquals(ComboBox1->itemText(index));
    const VideoSites sites = videoSites();
    // CheckBox7 chooses between the player-only address and the normal watch page for the same id.
    // CheckBox6 decides whether the page opens at once or the address only waits in the bar.
    Edit4->setText(CheckBox7->isChecked() ? videoOnlyAddress(sites, id) : videoWatchAddress(sites, id));
    if (CheckBox6->isChecked())
        SpeedButton1Click();
}

void TForm1::Edit4Change()
{
    const VideoButtons change = videoButtonsFor(Edit4->text(), videoWatchPrefix(videoSites()));
    // Keep leaves the buttons as they are. Otherwise all three are enabled or disabled together,
    // so they never disagree.
    if (change == VideoButtons::Keep)
        return;
    for (QToolButton* b : {SpeedButton4, SpeedButton5, SpeedButton6})
        b->setEnabled(change == VideoButtons::Enable);
}

void TForm1::WebBrowser1DocumentComplete()
{
    // Writing the loaded address back into the bar keeps it in step after links, Back and Forward,
    // and through textChanged it also updates the video buttons.
    Edit4->setText(WebBrowser1->currentAddress().toString());
    EventPump().flush();
    WebBrowser1->scrollToLeftEdge();
}

} // namespace Cinvara
