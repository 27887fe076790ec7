// The Options tab of the main window: folders, start-up switches, theme, the settings file and the
// buttons that open the other windows.
#include "Main.h"

#include "About.h"
#include "BackgroundPage.h"
#include "BackupRestore.h"
#include "CheckCollection.h"
#include "Connectivity.h"
#include "Controls.h"
#include "ExportInfoTxtToCSV.h"
#include "Forms.h"
#include "HTML_Page_Creator.h"
#include "HintBar.h"
#include "IniFile.h"
#include "MakePortableDlg.h"
#include "ManageFavourite.h"
#include "ManageInfoText.h"
#include "PortablePaths.h"
#include "PrintTarget.h"
#include "Services.h"
#include "Settings.h"
#include "Shell.h"
#include "Themes.h"
#include "WebUpdate.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace Cinvara {

namespace {

// Used both as I7's fixed size and as the size each preview picture is drawn at.
constexpr QSize kPreviewSize(220, 120);

// The name is the text shown in ComboBox2. The style is the look passed to visualStylePreview and
// applyVisualStyle.
struct ThemeRow
{
    const char* name;
    const char* style;
};
// Positions of the sorted theme list and the look each one applies.
const ThemeRow kThemes[] = {
    {"Antartica", "Iceberg Classico"}, {"Classic Interface", "Windows"},     {"Dark Knight", "TabletDark"},
    {"Dark Water", "Aqua Graphite"},   {"Night Erruption", "Ruby Graphite"}, {"Under the stars", "Cyan Night"},
};

QCheckBox* optionBox(const QString& name, const QString& caption, bool checked, const QString& hint)
{
    auto* box = named(new QCheckBox(caption), name);
    box->setChecked(checked);
    setHint(box, hint);
    return box;
}

// Path boxes are read-only, so the folders change only through the buttons beside them and the
// settings code.
QLineEdit* pathBox(const QString& name, const QString& hint)
{
    auto* edit = named(new QLineEdit, name);
    edit->setReadOnly(true);
    setHint(edit, hint);
    return edit;
}

} // namespace

// Index i refers to row i of kThemes, the same order the combo box was filled in. Any index
// outside the table, including -1 for no selection, gives an empty string, which Button38Click
// treats as nothing to apply.
QString TForm1::visualStyleForTheme(int index)
{
    if (index < 0 || index >= int(std::size(kThemes)))
        return QString();
    return QString::fromLatin1(kThemes[index].style);
}

void TForm1::buildOptionsTab()
{
    // The settings scroll when the window is small; the tools, "Save" among them, stay in sight below.
    TabSheet4 = named(new QWidget, QStringLiteral("TabSheet4"));
    // The scroll area holds only the settings groups. The Tools group is added to the outer page
    // layout at the end of this method, outside it.
    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* settingsPage = new QWidget;
    scroll->setWidget(settingsPage);
    auto* page = new QVBoxLayout(TabSheet4);
    page->setContentsMargins(0, 0, 0, 0);
    page->addWidget(scroll, 1);
    PageControl1->addTab(TabSheet4, QStringLiteral("Options"));
    auto* column = new QVBoxLayout(settingsPage);

    // Collection folder.
    auto* collection = new QGroupBox(tr("Info Text and Poster collection folder"));
    auto* cGrid = new QGridLayout(collection);
    Edit2 = pathBox(QStringLiteral("Edit2"), QStringLiteral("|The folder where your info texts and posters are kept."));
    auto* edit2Label = new QLabel(tr("&Collection folder"));
    edit2Label->setBuddy(Edit2);
    Label23 = named(new QLabel, QStringLiteral("Label23"));
    followPortableMode(Label23);
    Button14 = makeButton(QStringLiteral("Button14"), QStringLiteral("Select folder"),
                          QStringLiteral("|Choose the folder of your collection."));
    Button15 = makeButton(QStringLiteral("Button15"), QStringLiteral("Application folder"),
                          QStringLiteral("|Keep your collection in the application folder."));
    Button22 = makeButton(QStringLiteral("Button22"), QStringLiteral("Load saved path"),
                          QStringLiteral("|Go back to the collection folder saved in the options."));
    Button33 = makeButton(QStringLiteral("Button33"), QStringLiteral("Open folder"),
                          QStringLiteral("|Show the collection folder in the file manager."));
    cGrid->addWidget(edit2Label, 0, 0);
    cGrid->addWidget(Edit2, 0, 1, 1, 3);
    cGrid->addWidget(Label23, 0, 4);
    cGrid->addWidget(Button14, 1, 1);
    cGrid->addWidget(Button15, 1, 2);
    cGrid->addWidget(Button22, 1, 3);
    cGrid->addWidget(Button33, 1, 4);
    column->addWidget(collection);

    // Favourites folder.
    auto* favourites = new QGroupBox(tr("Favourite trailers folder"));
    auto* fGrid = new QGridLayout(favourites);
    Edit6 = pathBox(QStringLiteral("Edit6"), QStringLiteral("|The folder of your favourite trailers list."));
    auto* edit6Label = new QLabel(tr("&Favourites folder"));
    edit6Label->setBuddy(Edit6);
    Button29 = makeButton(QStringLiteral("Button29"), QStringLiteral("Select folder"),
                          QStringLiteral("|Choose the folder of your favourite trailers list."));
    Button30 = makeButton(QStringLiteral("Button30"), QStringLiteral("Application folder"),
                          QStringLiteral("|Keep your favourite trailers list in the application folder."));
    Button31 = makeButton(QStringLiteral("Button31"), QStringLiteral("Load saved path"),
                          QStringLiteral("|Go back to the favourites folder saved in the options."));
    Button41 = makeButton(QStringLiteral("Button41"), QStringLiteral("Open folder"),
                          QStringLiteral("|Show the favourites folder in the file manager."));
    fGrid->addWidget(edit6Label, 0, 0);
    fGrid->addWidget(Edit6, 0, 1, 1, 4);
    fGrid->addWidget(Button29, 1, 1);
    fGrid->addWidget(Button30, 1, 2);
    fGrid->addWidget(Button31, 1, 3);
    fGrid->addWidget(Button41, 1, 4);
    column->addWidget(favourites);

    // Start-up switches.
    auto* switches = new QGroupBox(tr("Options"));
    auto* sBox = new QVBoxLayout(switches);
    // CheckBox3 and CheckBox5 are the start-up switches saved by Button16Click. They are separate
    // from CheckBox2 and CheckBox1, the tabs' own read-only boxes.
    CheckBox4 = optionBox(QStringLiteral("CheckBox4"),
                          QStringLiteral("Save Info and Save Poster altogether with one click of one of these buttons"),
                          false, QStringLiteral("|Save Info also saves the poster."));
    CheckBox3 =
        optionBox(QStringLiteral("CheckBox3"), QStringLiteral("When program starts Movie Info Text is Read Only "),
                  true, QStringLiteral("|The online tab's info text starts read-only."));
    CheckBox5 =
        optionBox(QStringLiteral("CheckBox5"), QStringLiteral("When program starts Information Text is Read Only"),
                  true, QStringLiteral("|The offline tab's info text starts read-only."));
    CheckBox6 = optionBox(QStringLiteral("CheckBox6"), QStringLiteral("Auto load URL favourite when selected"), true,
                          QStringLiteral("|Choosing a favourite trailer plays it at once."));
    CheckBox7 =
        optionBox(QStringLiteral("CheckBox7"), QStringLiteral(" Display the video only when playing favourites"), true,
                  QStringLiteral("|Favourites play without the surrounding page."));
    for (QCheckBox* box : {CheckBox4, CheckBox3, CheckBox5, CheckBox6, CheckBox7})
        sBox->addWidget(box);
    column->addWidget(switches);

    // Backgrounds.
    auto* backgrounds = new QGroupBox(tr("Background pictures"));
    auto* bGrid = new QGridLayout(backgrounds);
    CheckBox8 = optionBox(QStringLiteral("CheckBox8"), QStringLiteral("Use Background picture"), true,
                          QStringLiteral("|Show the background pictures of the search tabs."));
    CheckBox9 = optionBox(QStringLiteral("CheckBox9"), QStringLiteral("Search Title On Line"), false,
                          QStringLiteral("|Use a picture of your own behind the online search tab."));
    CheckBox10 = optionBox(QStringLiteral("CheckBox10"), QStringLiteral("Search Title Off Line"), false,
                           QStringLiteral("|Use a picture of your own behind the offline search tab."));
    Edit7 = pathBox(QStringLiteral("Edit7"), QStringLiteral("|The picture behind the online search tab."));
    Edit7->setAccessibleName(tr("Online tab background picture"));
    Edit8 = pathBox(QStringLiteral("Edit8"), QStringLiteral("|The picture behind the offline search tab."));
    Edit8->setAccessibleName(tr("Offline tab background picture"));
    Button47 = makeButton(QStringLiteral("Button47"), QStringLiteral("Browse"),
                          QStringLiteral("|Choose a picture for the online search tab."));
    Button48 = makeButton(QStringLiteral("Button48"), QStringLiteral("Browse"),
                          QStringLiteral("|Choose a picture for the offline search tab."));
    Button49 = makeButton(QStringLiteral("Button49"), QStringLiteral("Clear"),
                          QStringLiteral("|Go back to the online search tab's own picture."));
    Button50 = makeButton(QStringLiteral("Button50"), QStringLiteral("Clear"),
                          QStringLiteral("|Go back to the offline search tab's own picture."));
    Button47->setAccessibleName(tr("Browse for the online tab background picture"));
    Button48->setAccessibleName(tr("Browse for the offline tab background picture"));
    Button49->setAccessibleName(tr("Clear the online tab background picture"));
    Button50->setAccessibleName(tr("Clear the offline tab background picture"));
    bGrid->addWidget(CheckBox8, 0, 0, 1, 4);
    bGrid->addWidget(CheckBox9, 1, 0);
    bGrid->addWidget(Edit7, 1, 1);
    bGrid->addWidget(Button47, 1, 2);
    bGrid->addWidget(Button49, 1, 3);
    bGrid->addWidget(CheckBox10, 2, 0);
    bGrid->addWidget(Edit8, 2, 1);
    bGrid->addWidget(Button48, 2, 2);
    bGrid->addWidget(Button50, 2, 3);
    bGrid->setColumnStretch(1, 1);
    column->addWidget(backgrounds);

    // Theme and service key.
    auto* look = new QGroupBox(tr("Theme and OMDb access"));
    auto* lGrid = new QGridLayout(look);
    ComboBox2 = named(new QComboBox, QStringLiteral("ComboBox2"));
    // Items are added in table order, so a combo index is also a kThemes row and an
    // m_themePreviews position.
    for (const ThemeRow& row : kThemes)
        ComboBox2->addItem(QString::fromLatin1(row.name));
    ComboBox2->setCurrentIndex(Ini::DefaultTheme);
    setHint(ComboBox2, QStringLiteral("|Choose a theme, then press Apply Theme."));
    auto* themeLabel = new QLabel(tr("&Theme"));
    themeLabel->setBuddy(ComboBox2);
    Button38 = makeButton(QStringLiteral("Button38"), QStringLiteral("Apply Theme"),
                          QStringLiteral("|Apply the chosen theme to every window."));
    EditApiKey = named(new QLineEdit, QStringLiteral("EditApiKey"));
    // The key stays masked except while it is being typed.
    EditApiKey->setEchoMode(QLineEdit::PasswordEchoOnEdit);
    setHint(EditApiKey,
            QStringLiteral("|Your personal OMDb API key; the OMDb service answers only queries that carry one."));
    auto* keyLabel = new QLabel(tr("OMDb API &key"));
    keyLabel->setBuddy(EditApiKey);
    // The preview of the chosen theme; the six pictures are drawn when first wanted and kept in
    // hidden images.
    auto* preview = new QGroupBox(tr("Preview"));
    auto* previewBox = new QVBoxLayout(preview);
    I7 = named(new QLabel, QStringLiteral("I7"));
    I7->setFixedSize(kPreviewSize);
    I7->setAccessibleName(tr("Theme preview"));
    previewBox->addWidget(I7);
    // Six cache labels are made, one per kThemes row in the same order. themePreview fills each
    // one on first use.
    const char* previewNames[] = {"I0", "i1", "i2", "I3", "i4", "i5"};
    for (const char* name : previewNames) {
        // Each cache label is parented to the preview box, so it is owned and freed with the tab
        // even though it stays hidden and outside any layout.
        auto* hidden = named(new QLabel(preview), QString::fromLatin1(name));
        hidden->hide();
        m_themePreviews.append(hidden);
    }
    lGrid->addWidget(themeLabel, 0, 0);
    lGrid->addWidget(ComboBox2, 0, 1);
    lGrid->addWidget(Button38, 0, 2);
    lGrid->addWidget(keyLabel, 1, 0);
    lGrid->addWidget(EditApiKey, 1, 1, 1, 2);
    // The preview spans rows 0 to 2 of column 3. Row 2 takes the spare height, keeping the theme
    // and key rows at the top.
    lGrid->addWidget(preview, 0, 3, 3, 1);
    lGrid->setRowStretch(2, 1);
    lGrid->setColumnStretch(1, 1);
    column->addWidget(look);

    // Actions and other windows.
    auto* actions = new QGroupBox(tr("Tools"));
    auto* aGrid = new QGridLayout(actions);
    Button16 = makeButton(QStringLiteral("Button16"), QStringLiteral("Save"), QStringLiteral("|Save all options."));
    Button21 = makeButton(QStringLiteral("Button21"), QStringLiteral("Printer Setup"),
                          QStringLiteral("|Choose the printer and its settings."));
    Button35 = makeButton(QStringLiteral("Button35"), QStringLiteral("Desktop Shortcut"),
                          QStringLiteral("|Put a shortcut to Cinvara on the desktop."));
    Button46 = makeButton(QStringLiteral("Button46"), QStringLiteral("Online help"),
                          QStringLiteral("|Open the online manual."));
    Button46->setAccessibleName(tr("Online help"));
    Button11 = makeButton(QStringLiteral("Button11"), QStringLiteral("About"), QStringLiteral("|About Cinvara."));
    Button34 = makeButton(QStringLiteral("Button34"), QStringLiteral("Manage Favourite"),
                          QStringLiteral("|Rename, delete and save your favourite trailers."));
    Button36 = makeButton(QStringLiteral("Button36"), QStringLiteral("Manage Info Text"),
                          QStringLiteral("|Edit, create and delete the records of your collection."));
    Button39 = makeButton(QStringLiteral("Button39"), QStringLiteral("Local HTML Album"),
                          QStringLiteral("|Make a local HTML album of your collection."));
    Button42 = makeButton(QStringLiteral("Button42"), QStringLiteral("Check for Update"),
                          QStringLiteral("|Look for a newer version of Cinvara."));
    Button43 = makeButton(QStringLiteral("Button43"), QStringLiteral("Portable Mode On/Off"),
                          QStringLiteral("|Keep all your data beside the program."));
    Button51 = makeButton(QStringLiteral("Button51"), QStringLiteral("Create Filtered List"),
                          QStringLiteral("|Narrow your collection by genre or any text."));
    Button53 = makeButton(QStringLiteral("Button53"), QStringLiteral("Backup"),
                          QStringLiteral("|Back up your records and posters into a ZIP archive."));
    Button56 = makeButton(QStringLiteral("Button56"), QStringLiteral("Check Collection"),
                          QStringLiteral("|Look through your collection for what needs fixing."));
    Button45 = makeButton(QStringLiteral("Button45"), QStringLiteral("DVD Cover"), QString());
    // Hidden, but owned by the tab like every other button.
    Button45->setParent(actions);
    Button45->setVisible(false);
    const QList<QPushButton*> order{Button16, Button21, Button35, Button46, Button11, Button34, Button36,
                                    Button39, Button42, Button43, Button51, Button53, Button56};
    // The thirteen buttons fill a five-column grid row by row. Index i goes to row i/5, column
    // i%5; for example Button56, at index 12, lands in row 2, column 2.
    for (int i = 0; i < order.size(); ++i)
        aGrid->addWidget(order.at(i), i / 5, i % 5);
    // The stretch keeps the settings groups packed at the top of the scrolled page.
    column->addStretch(1);
    auto* tools = new QVBoxLayout;
    // Copying the column's margins lines the Tools group up with the groups inside the scroll
    // area.
    tools->setContentsMargins(column->contentsMargins());
    tools->addWidget(actions);
    page->addLayout(tools);
}

void TForm1::connectOptionsTab()
{
    const QList<QPair<QPushButton*, void (TForm1::*)()>> handlers{
        {Button11, &TForm1::Button11Click}, {Button14, &TForm1::Button14Click}, {Button15, &TForm1::Button15Click},
        {Button16, &TForm1::Button16Click}, {Button21, &TForm1::Button21Click}, {Button22, &TForm1::Button22Click},
        {Button29, &TForm1::Button29Click}, {Button30, &TForm1::Button30Click}, {Button31, &TForm1::Button31Click},
        {Button33, &TForm1::Button33Click}, {Button34, &TForm1::Button34Click}, {Button35, &TForm1::Button35Click},
        {Button36, &TForm1::Button36Click}, {Button38, &TForm1::Button38Click}, {Button39, &TForm1::Button39Click},
        {Button41, &TForm1::Button41Click}, {Button42, &TForm1::Button42Click}, {Button43, &TForm1::Button43Click},
        {Button46, &TForm1::Button46Click}, {Button47, &TForm1::Button47Click}, {Button48, &TForm1::Button48Click},
        {Button49, &TForm1::Button49Click}, {Button50, &TForm1::Button50Click}, {Button51, &TForm1::Button51Click},
        {Button53, &TForm1::Button53Click}, {Button56, &TForm1::Button56Click},
    };
    for (const auto& [widget, handler] : handlers)
        connect(widget, &QPushButton::clicked, this, handler);
    connect(CheckBox8, &QCheckBox::clicked, this, &TForm1::CheckBox8Click);
    connect(CheckBox9, &QCheckBox::clicked, this, &TForm1::CheckBox9Click);
    connect(CheckBox10, &QCheckBox::clicked, this, &TForm1::CheckBox10Click);
    connect(Edit7, &QLineEdit::textChanged, this, &TForm1::Edit7Change);
    connect(Edit8, &QLineEdit::textChanged, this, &TForm1::Edit8Change);
    connect(ComboBox2, &QComboBox::currentIndexChanged, this, [this] {
        // The selection made at start is previewed when the tab is first shown.
        if (!m_creating)
            ComboBox2Change();
    });
    // The preview is drawn the first time the Options page is shown with I7 still empty. After
    // that, changes in ComboBox2 redraw it.
    connect(PageControl1, &QTabWidget::currentChanged, this, [this] {
        if (PageControl1->currentWidget() == TabSheet4 && I7->pixmap().isNull())
            ComboBox2Change();
    });
    // Every change of the collection folder after start-up runs Button17Click, whether the change
    // comes from a button or from rereading the settings.
    connect(Edit2, &QLineEdit::textChanged, this, &TForm1::Edit2Change);
}

// --- Settings file ---------------------------------------------------------------------------------

QList<QPair<QString, QCheckBox*>> TForm1::flagBoxes() const
{
    // Each pair links a settings key to the box that shows it. The two read-only keys are read
    // into the tabs' own boxes, CheckBox2 and CheckBox1, while Button16Click writes them from
    // CheckBox3 and CheckBox5.
    return {{Ini::Tab1Save, CheckBox4},     {Ini::Tab1ReadOnly, CheckBox2},  {Ini::Tab2ReadOnly, CheckBox1},
            {Ini::Tab3AutoPlay, CheckBox6}, {Ini::Tab3VideoOnly, CheckBox7}, {Ini::BackgroundImage, CheckBox8},
            {Ini::BckTab1Used, CheckBox9},  {Ini::BckTab2Used, CheckBox10}};
}

void TForm1::readSettingsIntoControls()
{
    const IniFile& ini = *m_settings;
    // Missing keys fall back to the application folder for both paths and to Ini::defaultFlag for
    // each switch.
    Edit2->setText(ini.readString(Ini::Settings, Ini::SavingPath, appFolder()));
    Edit6->setText(ini.readString(Ini::Settings, Ini::SavingFavPath, appFolder()));
    for (const auto& [key, box] : flagBoxes())
        setChecked(box, ini.readBool(Ini::Settings, key, Ini::defaultFlag(key)));
    // A position outside the list leaves no theme selected, so none is applied.
    const int theme = ini.readInteger(Ini::Settings, Ini::Theme, Ini::DefaultTheme);
    // Example: a stored theme of 9 with six themes listed selects nothing (-1). A stored 2 selects
    // the third theme.
    ComboBox2->setCurrentIndex(theme >= 0 && theme < ComboBox2->count() ? theme : -1);
    BckTab1 = ini.readString(Ini::Settings, Ini::BckTab1, QString());
    BckTab2 = ini.readString(Ini::Settings, Ini::BckTab2, QString());
    // Portable pictures live beside the program, wherever the drive holding it is mounted now.
    BckTab1P = pathBesideProgram(m_services.programFolder, ini.readString(Ini::Settings, Ini::BckTab1P, QString()));
    BckTab2P = pathBesideProgram(m_services.programFolder, ini.readString(Ini::Settings, Ini::BckTab2P, QString()));
    // The OMDb key is kept in the Services section, apart from the other options.
    EditApiKey->setText(ini.readString(Ini::Services, Service::OMDbApiKey, QString()));
}

// Fills the picture boxes from the stored fixed paths, BckTab1 and BckTab2, rather than the
// portable ones.
void TForm1::showFixedBackgroundPaths()
{
    Edit7->setText(BckTab1);
    Edit8->setText(BckTab2);
}

void TForm1::setCollectionFolder(const QString& folder)
{
    Edit2->setText(folder);
}

void TForm1::setFavouritesFolder(const QString& folder)
{
    Edit6->setText(folder);
}

bool TForm1::recreateSettingsFile()
{
    // The settings object is replaced first, so every later read and write in the window goes to
    // this file in the settings folder.
    m_settings = std::make_unique<IniFile>(m_services.settingsFolder + Ini::FileName);
    IniFile& ini = *m_settings;
    QString error;
    // A damaged file is kept aside rather than overwritten, so nothing the user had is lost.
    if (!ini.checkReadable() && !ini.replaceDamagedFile(ini.path() + QStringLiteral(".bak"), &error))
        return false;
    // The new file holds the defaults in this order: the path, six yes/no settings, the theme, the
    // four background paths (none yet) and whether each tab uses its picture.
    const auto flag = [&](const QString& key) {
        return ini.writeBool(Ini::Settings, key, Ini::defaultFlag(key), &error);
    };
    // Each write is chained with &&, so the first failure stops the sequence and returns false,
    // leaving earlier keys written. The favourites path is not written; reading it later falls
    // back to the application folder.
    const bool written = ini.writeString(Ini::Settings, Ini::SavingPath, appFolder(), &error) && flag(Ini::Tab1Save) &&
        flag(Ini::Tab1ReadOnly) && flag(Ini::Tab2ReadOnly) && flag(Ini::Tab3AutoPlay) && flag(Ini::Tab3VideoOnly) &&
        flag(Ini::BackgroundImage) && ini.writeInteger(Ini::Settings, Ini::Theme, Ini::DefaultTheme, &error) &&
        ini.writeString(Ini::Settings, Ini::BckTab1, QString(), &error) &&
        ini.writeString(Ini::Settings, Ini::BckTab1P, QString(), &error) &&
        ini.writeString(Ini::Settings, Ini::BckTab2, QString(), &error) &&
        ini.writeString(Ini::Settings, Ini::BckTab2P, QString(), &error) && flag(Ini::BckTab1Used) &&
        flag(Ini::BckTab2Used);
    if (!written)
        return false;
    // The controls are refilled from the new file, and the picture boxes are cleared to match its
    // empty background paths.
    readSettingsIntoControls();
    Edit7->clear();
    Edit8->clear();
    return true;
}

// Puts the built-in defaults into the controls only. Nothing is written until Save is pressed.
void TForm1::applyBuiltInDefaults()
{
    Edit2->setText(appFolder());
    Edit6->setText(appFolder());
    Edit7->clear();
    Edit8->clear();
    for (const auto& [key, box] : flagBoxes())
        setChecked(box, Ini::defaultFlag(key));
    ComboBox2->setCurrentIndex(Ini::DefaultTheme);
}

void TForm1::showSaveError()
{
    m_services.prompts->message(
        MessageKind::Error,
        QStringLiteral("Cannot save option to disk or media. Cinvara save its options in an ini file inside the "
                       "software (Cinvara.exe) folder. Please, verify if your media is not read only (CD, DVD, Locked "
                       "USB Thumdrive, etc...), or full."),
        Button::Ok);
}

void TForm1::Button16Click()
{
    // In portable mode the paths in the picture boxes are stored as the portable ones before
    // anything else happens.
    if (m_forms.state.portable()) {
        BckTab1P = Edit7->text();
        BckTab2P = Edit8->text();
    }
    // If the user declines to leave portable mode, nothing is saved. If they accept, Form9's
    // Button2Click runs before the first key is written.
    if (!portableSwitchOffPrompt())
        return;
    IniFile& ini = *m_settings;
    const auto& S = Ini::Settings;
    // Keys are written in this order, each reaching the disk at once; a failure stops at that key and
    // keeps the ones already written.
    const bool ok = [&] {
        if (!ini.writeString(S, Ini::SavingPath, Edit2->text()) ||
            !ini.writeString(S, Ini::SavingFavPath, Edit6->text()) ||
            !ini.writeBool(S, Ini::Tab1Save, CheckBox4->isChecked()))
            return false;
        // Button17Click runs after the first three keys and again after the start-up switches.
        Button17Click();
        if (!ini.writeBool(S, Ini::Tab1ReadOnly, CheckBox3->isChecked()) ||
            !ini.writeBool(S, Ini::Tab2ReadOnly, CheckBox5->isChecked()) ||
            !ini.writeBool(S, Ini::Tab3AutoPlay, CheckBox6->isChecked()) ||
            !ini.writeBool(S, Ini::Tab3VideoOnly, CheckBox7->isChecked()) ||
            !ini.writeBool(S, Ini::PortableMode, m_forms.Form9->startsInPortableMode()) ||
            !ini.writeBool(S, Ini::BackgroundImage, CheckBox8->isChecked()))
            return false;
        Button17Click();
        // A theme of -1 is stored when nothing is selected; readSettingsIntoControls turns it back
        // into no selection.
        return ini.writeInteger(S, Ini::Theme, ComboBox2->currentIndex()) &&
            ini.writeString(Ini::Html, Ini::SavingPath, m_forms.Form7->albumPath()) &&
            ini.writeString(S, Ini::BckTab1, BckTab1) && ini.writeString(S, Ini::BckTab1P, BckTab1P) &&
            ini.writeString(S, Ini::BckTab2, BckTab2) && ini.writeString(S, Ini::BckTab2P, BckTab2P) &&
            ini.writeBool(S, Ini::BckTab1Used, CheckBox9->isChecked()) &&
            ini.writeBool(S, Ini::BckTab2Used, CheckBox10->isChecked()) &&
            ini.writeString(Ini::Services, Service::OMDbApiKey, EditApiKey->text().trimmed());
    }();
    // One message covers a failure at any key.
    if (!ok) {
        showSaveError();
        return;
    }
    m_services.prompts->showMessage(QStringLiteral("Options are saved."));
}

// --- Folder buttons ----------------------------------------------------------------------------------

bool TForm1::portableSwitchOffPrompt()
{
    // Uses the general prompt below with the fixed question about switching portable mode off.
    return portableSwitchOffPrompt(
        QStringLiteral("This operation can only be performed when portable mode is off. You are in portable mode "
                       "(various portable path will be saved if needed). Do you want to switch off the portable "
                       "mode?"));
}

bool TForm1::portableSwitchOffPrompt(const QString& question)
{
    // Outside portable mode, every caller goes ahead without a question.
    if (!m_forms.state.portable())
        return true;
    if (m_services.prompts->message(MessageKind::Confirmation, question, Button::Yes | Button::No) != Button::Yes)
        return false;
    // Only a Yes reaches here. Form9's Button2Click runs before the caller is allowed to proceed.
    m_forms.Form9->Button2Click();
    return true;
}

void TForm1::selectFolderInto(QLineEdit* box)
{
    QString chosen;
    // A cancelled dialog leaves the box as it was.
    if (!m_services.prompts->pickFolder(QString(), box->text(), &chosen))
        return;
    const QString old = box->text();
    box->setText(chosen);
    // An empty folder from the dialog restores the previous path, so the box never ends up blank
    // this way.
    if (box->text().isEmpty())
        box->setText(old);
}

void TForm1::Button14Click()
{
    if (portableSwitchOffPrompt())
        selectFolderInto(Edit2);
}

void TForm1::Button15Click()
{
    if (portableSwitchOffPrompt())
        Edit2->setText(appFolder());
}

void TForm1::Button22Click()
{
    // Rereads the saved path from the settings file, discarding any unsaved change in the box.
    if (portableSwitchOffPrompt())
        Edit2->setText(m_settings->readString(Ini::Settings, Ini::SavingPath, appFolder()));
}

void TForm1::Button29Click()
{
    if (portableSwitchOffPrompt())
        selectFolderInto(Edit6);
}

void TForm1::Button30Click()
{
    // Unlike the other folder buttons, this one sets the favourites folder without asking about
    // portable mode.
    Edit6->setText(appFolder());
}

void TForm1::Button31Click()
{
    if (portableSwitchOffPrompt())
        Edit6->setText(m_settings->readString(Ini::Settings, Ini::SavingFavPath, appFolder()));
}

void TForm1::Edit2Change()
{
    // While the window is being made, the folder is listed once, at the end.
    if (m_creating)
        return;
    Button17Click();
}

void TForm1::Button33Click()
{
    m_services.shell->explore(Edit2->text());
}

void TForm1::Button41Click()
{
    m_services.shell->explore(Edit6->text());
}

// --- Other options ----------------------------------------------------------------------------------

void TForm1::CheckBox8Click()
{
    // One switch shows or hides both tabs' background pictures together, Image3 and Image5.
    Image3->setVisible(CheckBox8->isChecked());
    Image5->setVisible(CheckBox8->isChecked());
}

void TForm1::ComboBox2Change()
{
    const int index = ComboBox2->currentIndex();
    // A missing or out-of-range selection clears the preview instead of indexing the cache.
    I7->setPixmap(index >= 0 && index < m_themePreviews.size() ? themePreview(index) : QPixmap());
}

QPixmap TForm1::themePreview(int index)
{
    // The index must lie within m_themePreviews. A preview is drawn once and then served from its
    // hidden label.
    QLabel* kept = m_themePreviews.at(index);
    if (kept->pixmap().isNull())
        kept->setPixmap(visualStylePreview(visualStyleForTheme(index), kPreviewSize));
    return kept->pixmap();
}

void TForm1::Button38Click()
{
    const QString style = visualStyleForTheme(ComboBox2->currentIndex());
    // With no theme selected nothing is applied, and the current look stays.
    if (!style.isEmpty())
        applyVisualStyle(style);
}

void TForm1::Button21Click()
{
    m_services.prompts->printerSetup(m_services.printer->printer());
}

void TForm1::Button35Click()
{
    // A message appears only when the shortcut was created; a failure passes silently here.
    if (createDesktopShortcut(*m_services.shell, QCoreApplication::applicationFilePath()))
        m_services.prompts->message(MessageKind::Information, QStringLiteral("Link has been created ..."), Button::Ok);
}

void TForm1::Button46Click()
{
    // Help is only online, so without a connection the user is told and no address is opened.
    if (!m_services.connectivity->isConnected()) {
        m_services.prompts->message(MessageKind::Information,
                                    QStringLiteral("This PC is not connected to the Internet. Help is available on "
                                                   "line only"),
                                    Button::Ok);
        return;
    }
    m_services.shell->openAddress(serviceAddress(*m_settings, Service::HelpDocument));
}

void TForm1::showWindow(QWidget* window)
{
    // Showing, raising and activating brings a window that is already open to the front as well as
    // opening a closed one.
    window->show();
    window->raise();
    window->activateWindow();
}

void TForm1::Button11Click()
{
    showWindow(m_forms.AboutBox);
}

void TForm1::Button34Click()
{
    showWindow(m_forms.Form4);
}

void TForm1::Button36Click()
{
    showWindow(m_forms.Form5);
}

void TForm1::Button39Click()
{
    showWindow(m_forms.Form7);
}

void TForm1::Button42Click()
{
    showWindow(m_forms.Form8);
}

void TForm1::Button43Click()
{
    showWindow(m_forms.Form9);
}

void TForm1::Button51Click()
{
    showWindow(m_forms.Form12);
}

void TForm1::Button53Click()
{
    showWindow(m_forms.Form16);
}

void TForm1::Button56Click()
{
    showWindow(m_forms.Form17);
}

} // namespace Cinvara
