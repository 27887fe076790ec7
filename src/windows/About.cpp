#include "About.h"

#include "Art.h"
#include "Contact.h"
#include "Controls.h"
#include "Forms.h"
#include "IniFile.h"
#include "LinkLabel.h"
#include "Main.h"
#include "Services.h"
#include "Settings.h"
#include "Shell.h"
#include "Thankyou.h"
#include "UpdateCheck.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace Cinvara {

namespace {

const char* const kLicence =
    "Cinvara licence agreement\n\n"
    "Cinvara is freeware: you may use it at home or at work, and copy and give it away, free of charge, as long "
    "as it is passed on whole and unchanged. It may not be sold, nor bundled with anything that is sold.\n\n"
    "The information Cinvara shows comes from the OMDb API and the sites you search; it belongs to them and to "
    "their contributors. Keep to their terms when you use it.\n\n"
    "No warranty. Cinvara is provided \"as is\", without warranty of any kind, express or implied, including "
    "fitness for a particular purpose. In no event shall its authors be liable for any loss of data, profit or "
    "other damage arising from its use or from being unable to use it. You use it at your own risk; keep "
    "backups of your collection.";

} // namespace

TAboutBox::TAboutBox(Forms& forms, const Services& services)
    : FormBase(forms, services, QStringLiteral("About"), QStringLiteral("AboutBox"))
{
    // Order matters: FormCreate writes into Version and Label3, which buildControls creates.
    buildControls();
    FormCreate();
}

void TAboutBox::buildControls()
{
    auto* layout = new QVBoxLayout(this);
    auto* head = new QGridLayout;
    ProgramIcon = named(new QLabel, QStringLiteral("ProgramIcon"));
    // The picture is made for the window's device pixel ratio, so the 64 by 64 icon stays sharp on
    // high-density screens.
    ProgramIcon->setPixmap(artPicture(QStringLiteral("cinvara"), QSize(64, 64), devicePixelRatioF()));
    ProductName = named(new QLabel(QStringLiteral("Cinvara")), QStringLiteral("ProductName"));
    QFont large = ProductName->font();
    large.setPointSizeF(large.pointSizeF() * 1.6);
    large.setBold(true);
    ProductName->setFont(large);
    Version = named(new QLabel, QStringLiteral("Version"));
    Label3 = named(new QLabel, QStringLiteral("Label3"));
    Copyright = named(new QLabel(QStringLiteral("Copyright © 2026 the Cinvara authors. All rights reserved.")),
                      QStringLiteral("Copyright"));
    Comments = named(new QLabel(QString()), QStringLiteral("Comments"));
    Image1 = named(new QLabel, QStringLiteral("Image1"));
    Image1->setPixmap(artPicture(QStringLiteral("update"), QSize(48, 48), devicePixelRatioF()));
    // The icon spans rows 0 to 3 in column 0 and Image1 spans them in column 2, framing the four
    // text rows; column 1 takes all spare width.
    head->addWidget(ProgramIcon, 0, 0, 4, 1, Qt::AlignTop);
    head->addWidget(ProductName, 0, 1);
    head->addWidget(Version, 1, 1);
    head->addWidget(Label3, 2, 1);
    head->addWidget(Copyright, 3, 1);
    head->addWidget(Image1, 0, 2, 4, 1, Qt::AlignTop);
    head->setColumnStretch(1, 1);
    layout->addLayout(head);
    layout->addWidget(Comments);

    Memo1 = named(new QPlainTextEdit(QString::fromUtf8(kLicence)), QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    Memo1->setMinimumHeight(140);
    Memo1->setAccessibleName(tr("Licence agreement"));
    // Stretch factor 1 gives the licence box all the spare height when the window grows.
    layout->addWidget(Memo1, 1);

    Label1 = named(new QLabel(QStringLiteral(
                       "Cinvara gets its information from the OMDb API, the free web service of the Open Movie "
                       "Database, whose content is contributed and kept up by its users. Developers who want to "
                       "use it, and anyone who wishes to support it with a donation, are welcome to follow the "
                       "link below.")),
                   QStringLiteral("Label1"));
    Label1->setWordWrap(true);
    layout->addWidget(Label1);
    Label2 = named(new LinkLabel(QStringLiteral("Click here to visit the home page of OMDb API ")),
                   QStringLiteral("Label2"));
    layout->addWidget(Label2);

    Button1 = makeButton(QStringLiteral("Button1"), QStringLiteral("Email the author"),
                         QStringLiteral("|Write to the author of Cinvara."));
    Button2 = makeButton(QStringLiteral("Button2"), QStringLiteral("Special thanks"),
                         QStringLiteral("|Those who helped Cinvara."));
    OKButton = makeButton(QStringLiteral("OKButton"), QStringLiteral("OK"), QStringLiteral("|Close this window."));
    OKButton->setDefault(true);
    OKButton->setAutoDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Button1);
    buttons->addWidget(Button2);
    buttons->addStretch(1);
    buttons->addWidget(OKButton);
    layout->addLayout(buttons);

    connect(Label2, &LinkLabel::clicked, this, &TAboutBox::Label2Click);
    connect(Button1, &QPushButton::clicked, this, &TAboutBox::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TAboutBox::Button2Click);
    connect(OKButton, &QPushButton::clicked, this, &TAboutBox::OKButtonClick);
    resize(520, 560);
}

void TAboutBox::FormCreate()
{
    Version->setText(QStringLiteral("Version ") + programVersion());
    // The number comes from buildBits(), so 64 gives "64bits Edition".
    Label3->setText(QStringLiteral("%1bits Edition").arg(buildBits()));
}

void TAboutBox::Label2Click()
{
    // The address is read from the main window's settings at each click, so it follows any change
    // made there.
    m_services.shell->openAddress(serviceAddress(*m_forms.Form1->settings(), Service::OMDb));
}

void TAboutBox::Button1Click()
{
    // show, raise and activateWindow in this order bring the window forward with focus, whether it
    // was hidden or covered.
    m_forms.Form2->show();
    m_forms.Form2->raise();
    m_forms.Form2->activateWindow();
}

void TAboutBox::Button2Click()
{
    // The same three calls as for Form2, applied to the thanks window.
    m_forms.Form10->show();
    m_forms.Form10->raise();
    m_forms.Form10->activateWindow();
}

void TAboutBox::keyPressEvent(QKeyEvent* event)
{
    // Return and Enter are turned into a click on OK, which closes the window through
    // OKButtonClick; every other key goes on to FormBase.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        OKButton->click();
        return;
    }
    FormBase::keyPressEvent(event);
}

void TAboutBox::OKButtonClick()
{
    close();
}

} // namespace Cinvara
