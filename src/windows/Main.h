#pragma once

#include "FormBase.h"
#include "Prompts.h"
#include "TextCodec.h"

#include <QPixmap>

#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QStatusBar;
class QTabWidget;
class QToolButton;

namespace Cinvara {

class BackgroundImage;
class BackgroundPage;
class CollectionList;
class PictureBox;
class HintPanel;
class HintRouter;
class IniFile;
class WebView;
struct VideoSites;

// The main window: four tabs (online search, offline collection, video, options) over a hint bar.
// Its behaviour is split by tab across Main*.cpp; rules that need no widget live in the core library.
class TForm1 : public FormBase
{
    Q_OBJECT
public:
    TForm1(Forms& forms, const Services& services);
    ~TForm1() override;

    // The one settings object, kept for the whole run.
    IniFile* settings() const { return m_settings.get(); }
    QString appFolder() const;
    QString collectionFolder() const;

    // Handlers, performed by other windows exactly as a click would, enabled or not.
    void FormCreate();
    void Button1Click(); // Search Info
    void Button2Click(); // IMDB
    void Button3Click(); // Save Info
    void Button4Click(); // Save Poster
    void Button5Click(); // Print Poster (online)
    void Button6Click(); // Print Info (online)
    void Button7Click(); // Google
    void Button8Click(); // Rotten Tomatoes
    void Button9Click(); // You Tube
    void Button12Click(); // Load Info
    void Button13Click(); // Load Poster
    void Button28Click(); // Trailer Search
    void Button44Click(); // Clear
    void Button54Click(); // Soundtrack
    void Memo1Change();
    // video tab
    void Button27Click(); // Search
    void SpeedButton1Click(); // go to the address
    void SpeedButton2Click(); // back
    void SpeedButton3Click(); // forward
    void SpeedButton7Click(); // home
    void SpeedButton5Click(); // trailer only
    void SpeedButton4Click(); // bookmark
    void SpeedButton6Click(); // download
    void ComboBox1Change(); // a favourite chosen
    void Edit4Change();
    void WebBrowser1DocumentComplete();
    // offline tab
    void CountInfoAndPoster();
    void Button18Click(); // Search the Info Collection List
    void Edit3Change(); // prefix lookup
    void MovieListClick();
    void Button19Click(); // Print Info (offline)
    void Button20Click(); // Print Poster (offline)
    void Button23Click(); // Load Poster (offline)
    void Button24Click(); // Load Info (offline)
    void Button25Click(); // Save Poster as
    void Button26Click(); // Save Info As
    void Button32Click(); // Trailer Search (offline)
    void Button37Click(); // Reader
    void Button40Click(); // Local HTML
    void Button52Click(); // Load a filtered list...
    void Button55Click(); // Soundtrack (offline)
    // The collection folder's texts and posters as the last refresh listed them.
    QStringList collectionListing() const;
    // The save dialog of info texts, which the list creator shares.
    FileDialogRequest& infoSaveDialog() { return SaveDialog1; }
    // Takes a filtered list for the offline tab (posters and texts), counts it and says it is one.
    void receiveFilteredList(const QStringList& entries);
    // Brings the window up on its "Search Title Off Line" tab.
    void showOfflineTab();
    // Fills the collection list from entries and counts them.
    void setCollectionEntries(const QStringList& entries);
    bool posterShown() const;
    // The offline tab's poster when one is shown, else null (the reader copies it).
    const PictureBox* offlinePoster() const;
    // The favourites folder as the Options tab shows it now; every read and write of the favourites
    // file is made there.
    QString favouritesFolder() const;
    // Replaces the favourites selector's lines, sorted as the selector sorts them.
    void setFavourites(const QStringList& lines);
    // Puts the fixed (not portable) background paths back into the Options tab's boxes.
    void showFixedBackgroundPaths();
    // The folders the portable switch changes: setting the collection folder refreshes the list.
    void setCollectionFolder(const QString& folder);
    void setFavouritesFolder(const QString& folder);
    // Background pictures of tab 1 (online search) and tab 2 (offline collection): the path kept for
    // a mode, and the Options tab's box of the tab, whose change keeps the path of the current mode.
    QString backgroundPath(int tab, bool portable);
    void setBackgroundPathBox(int tab, const QString& path);
    // At start: the portable picture of a tab now lies at path, beside the program; the box shows it
    // when the program starts in portable mode. Changes neither kept path of the other mode.
    void takeMovedPortableBackground(int tab, const QString& path, bool intoBox);
    void Button10Click(); // Exit
    void Button11Click(); // About
    void Button14Click(); // collection: Select folder
    void Button15Click(); // collection: Application folder
    void Button16Click(); // Save
    void Button17Click(); // Refresh the collection list
    void Button21Click(); // Printer Setup
    void Button22Click(); // collection: Load saved path
    void Button29Click(); // favourites: Select folder
    void Button30Click(); // favourites: Application folder
    void Button31Click(); // favourites: Load saved path
    void Button33Click(); // collection: Open folder
    void Button34Click(); // Manage Favourite
    void Button35Click(); // Desktop Shortcut
    void Button36Click(); // Manage Info Text
    void Button38Click(); // Apply Theme
    void ComboBox2Change(); // a theme chosen: preview only
    void CheckBox9Click(); // online tab: custom background on/off
    void CheckBox10Click(); // offline tab: custom background on/off
    void Button47Click(); // online tab background: Browse
    void Button48Click(); // offline tab background: Browse
    void Button49Click(); // online tab background: Clear
    void Button50Click(); // offline tab background: Clear
    void Edit7Change();
    void Edit8Change();
    void Button39Click(); // Local HTML Album
    void Button41Click(); // favourites: Open folder
    void Button42Click(); // Check for Update
    void Button43Click(); // Portable Mode On/Off
    void Button46Click(); // Online help
    void Button51Click(); // Create Filtered List
    void Button53Click(); // Backup
    void Button56Click(); // Check Collection
    void CheckBox1Click();
    void CheckBox2Click();
    void CheckBox8Click();
    void Edit2Change();
    void Panel2DblClick();

    // Asks to leave portable mode before an operation that changes or saves a folder path: false when
    // the user keeps portable mode (the operation is then abandoned).
    bool portableSwitchOffPrompt();
    // The same with a window's own wording of the question.
    bool portableSwitchOffPrompt(const QString& question);

    // Shows the connection state in the status bar, to the eye and to assistive technology.
    void showConnectionStatus(const QString& text);

    // The theme list position to visual style name; empty for no selection.
    static QString visualStyleForTheme(int index);

    // The four file dialogs of the online and offline tabs; their initial folder is the collection
    // folder at start.
    FileDialogRequest SaveDialog1, SavePictureDialog1, OpenDialog1, OpenPictureDialog1;

    // Background paths kept beside the controls.
    QString BckTab1, BckTab2, BckTab1P, BckTab2P;

    // Controls, named as everywhere else in the program.
    QTabWidget* PageControl1 = nullptr;
    HintPanel* Panel2 = nullptr;
    // online tab
    BackgroundPage* TabSheet1 = nullptr;
    BackgroundImage* Image3 = nullptr;
    BackgroundImage* Image8 = nullptr;
    QLabel* Label1 = nullptr;
    QLineEdit* Edit1 = nullptr;
    QProgressBar* ProgressBar1 = nullptr;
    QPlainTextEdit* Memo1 = nullptr;
    PictureBox* Image1 = nullptr;
    QCheckBox* CheckBox2 = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* Button2 = nullptr;
    QPushButton* Button3 = nullptr;
    QPushButton* Button4 = nullptr;
    QPushButton* Button5 = nullptr;
    QPushButton* Button6 = nullptr;
    QPushButton* Button7 = nullptr;
    QPushButton* Button8 = nullptr;
    QPushButton* Button9 = nullptr;
    QPushButton* Button10 = nullptr;
    QPushButton* Button12 = nullptr;
    QPushButton* Button13 = nullptr;
    QPushButton* Button28 = nullptr;
    QPushButton* Button44 = nullptr;
    QPushButton* Button54 = nullptr;
    QStatusBar* StatusBar1 = nullptr;
    // offline tab
    BackgroundPage* TabSheet2 = nullptr;
    BackgroundImage* Image5 = nullptr;
    BackgroundImage* Image9 = nullptr;
    CollectionList* MovieList = nullptr;
    QLabel* Label12 = nullptr;
    QPushButton* Button17 = nullptr;
    QLineEdit* Edit3 = nullptr;
    QPushButton* Button18 = nullptr;
    QWidget* Panel1 = nullptr;
    PictureBox* Image2 = nullptr;
    QLabel* Label10 = nullptr;
    QPlainTextEdit* Memo2 = nullptr;
    QCheckBox* CheckBox1 = nullptr;
    QPushButton* Button19 = nullptr;
    QPushButton* Button20 = nullptr;
    QPushButton* Button23 = nullptr;
    QPushButton* Button24 = nullptr;
    QPushButton* Button25 = nullptr;
    QPushButton* Button26 = nullptr;
    QPushButton* Button32 = nullptr;
    QPushButton* Button37 = nullptr;
    QPushButton* Button40 = nullptr;
    QPushButton* Button52 = nullptr;
    QPushButton* Button55 = nullptr;
    // video tab
    QWidget* TabSheet3 = nullptr;
    QComboBox* ComboBox1 = nullptr;
    QLabel* Label22 = nullptr;
    QLineEdit* Edit4 = nullptr; // address box
    QLineEdit* Edit5 = nullptr; // search box
    QPushButton* Button27 = nullptr;
    QToolButton *SpeedButton1 = nullptr, *SpeedButton2 = nullptr, *SpeedButton3 = nullptr, *SpeedButton4 = nullptr,
                *SpeedButton5 = nullptr, *SpeedButton6 = nullptr, *SpeedButton7 = nullptr;
    // The embedded browser; its engine starts when the tab is first shown or a page first asked for.
    WebView* WebBrowser1 = nullptr;
    // options tab
    QWidget* TabSheet4 = nullptr;
    QLineEdit* Edit2 = nullptr;
    QLineEdit* Edit6 = nullptr;
    QLineEdit* Edit7 = nullptr;
    QLineEdit* Edit8 = nullptr;
    QLineEdit* EditApiKey = nullptr;
    QLabel* Label23 = nullptr;
    QCheckBox* CheckBox3 = nullptr;
    QCheckBox* CheckBox4 = nullptr;
    QCheckBox* CheckBox5 = nullptr;
    QCheckBox* CheckBox6 = nullptr;
    QCheckBox* CheckBox7 = nullptr;
    QCheckBox* CheckBox8 = nullptr;
    QCheckBox* CheckBox9 = nullptr;
    QCheckBox* CheckBox10 = nullptr;
    QComboBox* ComboBox2 = nullptr;
    QLabel* I7 = nullptr; // preview of the chosen theme
    QPushButton* Button11 = nullptr;
    QPushButton* Button14 = nullptr;
    QPushButton* Button15 = nullptr;
    QPushButton* Button16 = nullptr;
    QPushButton* Button21 = nullptr;
    QPushButton* Button22 = nullptr;
    QPushButton* Button29 = nullptr;
    QPushButton* Button30 = nullptr;
    QPushButton* Button31 = nullptr;
    QPushButton* Button33 = nullptr;
    QPushButton* Button34 = nullptr;
    QPushButton* Button35 = nullptr;
    QPushButton* Button36 = nullptr;
    QPushButton* Button38 = nullptr;
    QPushButton* Button39 = nullptr;
    QPushButton* Button41 = nullptr;
    QPushButton* Button42 = nullptr;
    QPushButton* Button43 = nullptr;
    QPushButton* Button45 = nullptr;
    QPushButton* Button46 = nullptr;
    QPushButton* Button47 = nullptr;
    QPushButton* Button48 = nullptr;
    QPushButton* Button49 = nullptr;
    QPushButton* Button50 = nullptr;
    QPushButton* Button51 = nullptr;
    QPushButton* Button53 = nullptr;
    QPushButton* Button56 = nullptr;

signals:
    // The main window has closed: the program ends.
    void closed();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildOnlineTab();
    void buildOfflineTab();
    void buildVideoTab();
    void connectVideoTab();
    VideoSites videoSites() const;
    void buildOptionsTab();
    void connectOnlineTab();
    void connectOfflineTab();
    void handToVideoTab(const QPlainTextEdit* box, const QString& boxSuffix, const QString& addressSuffix);
    void setPosterShown(bool shown);
    void openSearch(const QString& serviceKey, const QString& path);
    void printLines(const QStringList& lines);
    void printPoster(const PictureBox* box);
    bool confirmOverwrite(const QString& path);
    void showFileError(const QString& error);
    void connectOptionsTab();

    // Sets a check box and, when that changes its state, runs its click handler as a user's click.
    void setChecked(QCheckBox* box, bool checked);

    // The Options tab's box of each yes/no setting.
    QList<QPair<QString, QCheckBox*>> flagBoxes() const;
    void readSettingsIntoControls();
    void loadBackgrounds(bool portable);
    bool recreateSettingsFile();
    void applyBuiltInDefaults();
    void loadFavouritesSelector();
    // What the Options tab holds for the background of tab 1 or tab 2.
    struct BackgroundTab
    {
        int number;
        QCheckBox* used;
        QLineEdit* box;
        BackgroundImage* image;
        QString* fixedPath;
        QString* portablePath;
    };
    BackgroundTab backgroundTab(int tab);
    bool loadBackground(int tab, const QString& path, QString* error = nullptr);
    void customBackgroundClicked(int tab);
    void showChosenBackground(int tab);
    void browseBackground(int tab);
    void clearBackground(int tab);
    void keepBackgroundPath(int tab);
    QPixmap themePreview(int index);
    void showSaveError();
    void selectFolderInto(QLineEdit* box);
    void showWindow(QWidget* window);
    // "the application folder", or the folder the screenshots go to when that is elsewhere.
    QString screenshotPlace() const;

    bool m_creating = false;
    bool m_backgroundFailedAtStart[2] = {false, false};
    QList<QLabel*> m_themePreviews; // I0, i1, i2, I3, i4, i5
    QStringList m_listing;

    // Text boxes write back in the encoding of the file they last loaded.
    TextEncoding m_memo1Encoding = TextEncoding::Utf8;
    TextEncoding m_memo2Encoding = TextEncoding::Utf8;
    // Guards the search against a second start while its requests run.
    bool m_searching = false;

    std::unique_ptr<IniFile> m_settings;
    std::unique_ptr<WebView> m_webView;
    std::unique_ptr<HintRouter> m_hintRouter;
};

} // namespace Cinvara
