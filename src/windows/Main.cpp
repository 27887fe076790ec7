#include "Main.h"

#include "AtomicFile.h"
#include "BackgroundPage.h"
#include "BackupRestore.h"
#include "Connectivity.h"
#include "Controls.h"
#include "EventPump.h"
#include "Favourites.h"
#include "Forms.h"
#include "HintBar.h"
#include "IniFile.h"
#include "Services.h"
#include "Settings.h"
#include "TextCodec.h"
#include "VideoAddresses.h"
#include "WebView.h"
#include "WindowFrame.h"

#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>

namespace Cinvara {

namespace {

constexpr int kDesignedWidth = 713;
constexpr int kDesignedHeight = 688;
constexpr int kHintBarHeight = 41;

} // namespace

TForm1::TForm1(Forms& forms, const Services& services)
    : FormBase(forms, services, QStringLiteral("Cinvara"), QStringLiteral("Form1"))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    PageControl1 = named(new QTabWidget(this), QStringLiteral("PageControl1"));
    layout->addWidget(PageControl1, 1);
    Panel2 = addHintBar(layout);
    Panel2->setFixedHeight(kHintBarHeight);
    setHint(Panel2,
            QStringLiteral("This is where appears hints. Hover over the form, a button to know more. Double-click to "
                           "save a tab screenshot."));
    Panel2->setText(tr("Cinvara %1 - your movie and series collection, kept in a folder of your own.")
                        .arg(QApplication::applicationVersion()));
    connect(Panel2, &HintPanel::doubleClicked, this, &TForm1::Panel2DblClick);

    buildOnlineTab();
    buildOfflineTab();
    buildVideoTab();
    buildOptionsTab();
    connectOnlineTab();
    connectOfflineTab();
    connectOptionsTab();
    connectVideoTab();

    SaveDialog1.defaultExtension = QStringLiteral("*.txt");
    SaveDialog1.filter = QStringLiteral("Text File (*.txt)|*.txt|Any File (*.*)");
    SaveDialog1.title = QStringLiteral("Save Movie info as ...");
    SavePictureDialog1.defaultExtension = QStringLiteral("*.jpg");
    SavePictureDialog1.filter = QStringLiteral("JPEG Image File (*.jpg)|*.jpg|JPEG Image File (*.jpeg)|*.jpeg");
    OpenDialog1.defaultExtension = QStringLiteral("*.txt");
    OpenDialog1.filter = QStringLiteral("Text File (*.txt)|*.txt");

    resize(kDesignedWidth, kDesignedHeight);
    m_creating = true;
    FormCreate();
    m_creating = false;
}

TForm1::~TForm1() = default;

QString TForm1::appFolder() const
{
    return m_services.appFolder;
}

QString TForm1::collectionFolder() const
{
    return Edit2->text();
}

void TForm1::setChecked(QCheckBox* box, bool checked)
{
    if (box->isChecked() == checked)
        return;
    box->setChecked(checked);
    // A change made by the program runs the box's click handler, as a user's click would.
    if (box == CheckBox1)
        CheckBox1Click();
    else if (box == CheckBox2)
        CheckBox2Click();
    else if (box == CheckBox8)
        CheckBox8Click();
    else if (box == CheckBox9)
        CheckBox9Click();
    else if (box == CheckBox10)
        CheckBox10Click();
}

void TForm1::FormCreate()
{
    // The built-in art is kept in the hidden images for later restores; no custom background paths yet.
    Image3->showBuiltInArt();
    Image5->showBuiltInArt();
    BckTab1.clear();
    BckTab2.clear();
    BckTab1P.clear();
    BckTab2P.clear();
    Button46->setText(QStringLiteral("On Line\n   Help"));
    // The hint bar and the one router that sends every hint to the active window's bar.
    setHint(this, QStringLiteral("|This is where appears hints. Hover over the form, a button to know more. "));
    m_hintRouter = std::make_unique<HintRouter>();
    // The connection state, told at once when there is none.
    if (!m_services.connectivity->isConnected()) {
        showConnectionStatus(QStringLiteral("Internet Connection Status: OFF LINE."));
        m_services.prompts->showMessage(QStringLiteral("Please, Connect to the Internet before trying a Search"));
    } else {
        showConnectionStatus(QStringLiteral("Internet Connection Status : ON LINE."));
    }
    m_forms.state.lastImdbId.clear();
    // The settings file: read into the controls, or made anew with the defaults.
    m_settings = std::make_unique<IniFile>(m_services.settingsFolder + Ini::FileName);
    QString problem;
    if (m_settings->checkReadable(&problem)) {
        readSettingsIntoControls();
        loadBackgrounds(m_settings->readBool(Ini::Settings, Ini::PortableMode, Ini::defaultFlag(Ini::PortableMode)));
    } else {
        const Button answer = m_services.prompts->message(
            MessageKind::Information,
            QStringLiteral("Software settings ") + m_services.settingsFolder + Ini::FileName +
                QStringLiteral(" does not exist or corrupted. Options.ini will be recreated with default settings "
                               "values."),
            Button::Yes | Button::No);
        if (answer == Button::Yes && !recreateSettingsFile())
            applyBuiltInDefaults();
        // Kept as they are, the folder boxes would still be empty: an empty collection folder would
        // list the working folder and be saved as the user's choice. They take the default instead.
        for (QLineEdit* box : {Edit2, Edit6}) {
            if (box->text().isEmpty())
                box->setText(appFolder());
        }
    }
    // The four file dialogs of the online and offline tabs start in the collection folder.
    for (FileDialogRequest* dialog : {&SavePictureDialog1, &SaveDialog1, &OpenPictureDialog1, &OpenDialog1})
        dialog->initialFolder = Edit2->text();
    // The collection list, the favourites and the saved theme.
    Button17Click();
    loadFavouritesSelector();
    // The video tab's address box starts at the site's home page; the browser stays blank.
    Edit4->setText(videoSites().video);
    Button38Click();
    // The size reached now is the smallest the window may take.
    const QSize minimum = size().expandedTo(minimumSizeHint());
    resize(minimum);
    setMinimumSize(minimum);
}

QString TForm1::favouritesFolder() const
{
    return Edit6->text();
}

void TForm1::setFavourites(const QStringList& lines)
{
    ComboBox1->clear();
    ComboBox1->addItems(sortedFavourites(lines));
}

void TForm1::loadFavouritesSelector()
{
    // An absent, unreadable or binary file leaves the selector empty, as no favourites at all.
    QStringList lines;
    if (readFavourites(favouritesFilePath(Edit6->text()), &lines))
        setFavourites(lines);
}

void TForm1::Button10Click()
{
    close();
}

QString TForm1::screenshotPlace() const
{
    // Beside the program when it keeps its files there; otherwise the folder is named.
    if (m_services.screenshotFolder == m_services.programFolder)
        return QStringLiteral("the application folder");
    return QDir::toNativeSeparators(m_services.screenshotFolder);
}

void TForm1::Panel2DblClick()
{
    const Button answer = m_services.prompts->titledMessage(
        QStringLiteral("Save a screenshot of Cinvara current tab"),
        QStringLiteral("Do you want to create a screenshot of this current tab into ") + screenshotPlace() +
            QLatin1Char('?'),
        MessageKind::Custom, Button::Yes | Button::Cancel);
    if (answer != Button::Yes)
        return;
    // The question's box goes away before the picture is taken.
    EventPump().flush();

    // The whole window, frame and title bar included, where the platform lets us read the screen;
    // otherwise (Wayland, no screen) the window's own contents.
    QPixmap shot;
    if (QWindow* handle = windowHandle(); handle && handle->screen() && isVisible()) {
        const QRect frame = frameGeometry();
        shot = handle->screen()->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height());
    }
    if (shot.isNull())
        shot = grab();

    const QString name = screenshotFileName(m_services.clock());
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QString error;
    if (!shot.save(&buffer, "BMP")) {
        error = tr("The screenshot could not be encoded.");
    } else if (writeFileAtomically(m_services.screenshotFolder + name, bytes, &error)) {
        m_services.prompts->showMessage(QFileInfo(name).completeBaseName() + QStringLiteral(" saved to ") +
                                        screenshotPlace());
    }
    if (!error.isEmpty())
        m_services.prompts->message(MessageKind::Error, error, Button::Ok);
    raise();
    activateWindow();
}

void TForm1::closeEvent(QCloseEvent* event)
{
    if (m_forms.Form16 && m_forms.Form16->backupRunning()) {
        m_services.prompts->message(MessageKind::Warning,
                                    QStringLiteral("A backup of you file is in progress. Please do not interrupt the "
                                                   "backup to avoid corruption of the backup file or worse."),
                                    Button::Abort);
        // Refused: the archive being written must not be cut off. The user closes again once it ends.
        event->ignore();
        return;
    }
    event->accept();
    m_hintRouter.reset();
    emit closed();
}

} // namespace Cinvara
