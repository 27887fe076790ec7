/*
 * Compares the running program's version with the one published on the update site, and offers the
 * update's download, log and what's-new page in the desktop's browser. The constructor builds the
 * controls and fills in the build and own-version labels. A non-spontaneous show then queues
 * FormActivate, which tests the connection and runs the same check as the "Check for update"
 * button. That check flushes pending events while it works, so m_checking keeps a second check
 * from starting inside the first.
 */
#include "WebUpdate.h"

#include "Art.h"
#include "Connectivity.h"
#include "Controls.h"
#include "EventPump.h"
#include "Forms.h"
#include "Http.h"
#include "IniFile.h"
#include "LinkLabel.h"
#include "Main.h"
#include "Services.h"
#include "Settings.h"
#include "Shell.h"
#include "UpdateCheck.h"
#include "WhatIsNewInUpdate.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QTimer>
#include <QVBoxLayout>

namespace Cinvara {

namespace {

// Shown both when the window opens without a connection and by the connection check.
const QString kNoConnection =
    QStringLiteral("No Internet connection found. Please, connect to the Internet before attemping an update.");
// Placeholder for the two version labels while a check is in progress.
const QString kProcessing = QStringLiteral("processing on line...");

} // namespace

TForm8::TForm8(Forms& forms, const Services& services)
    : FormBase(forms, services, QStringLiteral("Cinvara Web Update"), QStringLiteral("Form8"))
{
    // FormCreate writes into Label1 and Label2, so the controls must exist first.
    buildControls();
    FormCreate();
}

void TForm8::buildControls()
{
    auto* layout = new QVBoxLayout(this);
    auto* top = new QGridLayout;
    Image1 = named(new QLabel, QStringLiteral("Image1"));
    Image1->setPixmap(artPicture(QStringLiteral("cinvara"), QSize(64, 64), devicePixelRatioF()));
    Image2 = named(new QLabel, QStringLiteral("Image2"));
    Image2->setPixmap(artPicture(QStringLiteral("update"), QSize(48, 48), devicePixelRatioF()));
    for (QLabel* picture : {Image1, Image2}) {
        picture->setAlignment(Qt::AlignCenter);
        picture->setAccessibleName(QString()); // decoration only
    }
    Label1 = named(new QLabel, QStringLiteral("Label1"));
    Label2 = named(new QLabel, QStringLiteral("Label2"));
    Label3 = named(new QLabel(QStringLiteral("Web version is: Unknown")), QStringLiteral("Label3"));
    Label4 = named(new QLabel(QStringLiteral("Version status: Unknown")), QStringLiteral("Label4"));
    LabelNote = named(new QLabel, QStringLiteral("LabelNote"));
    LabelNote->setWordWrap(true);
    // Shown only after a check that could read no version.
    LabelNote->hide();
    Label5 = named(new QLabel(QStringLiteral("There is new version available.\nClick Download Update to directly\n"
                                             "download the file.")),
                   QStringLiteral("Label5"));
    QFont emphasis = Label5->font();
    emphasis.setBold(true);
    emphasis.setItalic(true);
    Label5->setFont(emphasis);
    // Label5 and Button5 are shown together by showNewVersion, only when the versions differ.
    Label5->hide();
    Label6 =
        named(new LinkLabel(QStringLiteral("Visit the Update Log page on the Internet")), QStringLiteral("Label6"));
    auto* texts = new QVBoxLayout;
    for (QWidget* text : std::initializer_list<QWidget*>{Label1, Label2, Label3, Label4, LabelNote, Label5, Label6})
        texts->addWidget(text);
    texts->addStretch(1);
    auto* pictures = new QVBoxLayout;
    pictures->addWidget(Image1);
    pictures->addWidget(Image2);
    pictures->addStretch(1);
    top->addLayout(pictures, 0, 0);
    top->addLayout(texts, 0, 1);
    top->setColumnStretch(1, 1);
    layout->addLayout(top, 1);

    // Memo1 is owned by the window but not placed in a layout; it stays hidden and holds the
    // fetched page text.
    Memo1 = named(new QPlainTextEdit(this), QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    Memo1->hide();

    Button2 = makeButton(QStringLiteral("Button2"), QStringLiteral("Check for update"),
                         QStringLiteral("|Compare this version with the newest one."));
    Button3 = makeButton(QStringLiteral("Button3"), QStringLiteral("Check Internet connection"),
                         QStringLiteral("|Tell whether this computer reaches the Internet, and its address."));
    Button4 = makeButton(QStringLiteral("Button4"), QStringLiteral("Download update"),
                         QStringLiteral("|Download the newest version with your browser."));
    Button5 = makeButton(QStringLiteral("Button5"), QStringLiteral("What's new"),
                         QStringLiteral("|What the newest version brings."));
    Button5->hide();
    Button1 = makeButton(QStringLiteral("Button1"), QStringLiteral("Close"), QStringLiteral("|Close this window."));
    auto* buttons = new QHBoxLayout;
    for (QPushButton* button : {Button2, Button3, Button4, Button5})
        buttons->addWidget(button);
    buttons->addStretch(1);
    buttons->addWidget(Button1);
    layout->addLayout(buttons);

    // Each button is paired with its handler so that one loop makes all five connections.
    const QList<QPair<QPushButton*, void (TForm8::*)()>> handlers{{Button1, &TForm8::Button1Click},
                                                                  {Button2, &TForm8::Button2Click},
                                                                  {Button3, &TForm8::Button3Click},
                                                                  {Button4, &TForm8::Button4Click},
                                                                  {Button5, &TForm8::Button5Click}};
    for (const auto& [button, handler] : handlers)
        connect(button, &QPushButton::clicked, this, handler);
    connect(Label6, &LinkLabel::clicked, this, &TForm8::Label6Click);
}

void TForm8::FormCreate()
{
    m_ownVersion = programVersion();
    // For example, a 64 in the text gives "Cinvara binary is: 64Bits".
    Label1->setText(QStringLiteral("Cinvara binary is: %1Bits").arg(buildBits()));
    Label2->setText(QStringLiteral("Current version is: ") + m_ownVersion);
}

QString TForm8::updateSite() const
{
    // The address is read from the main window's settings on each call, so a changed setting
    // applies to the next check or link.
    return serviceAddress(*m_forms.Form1->settings(), Service::UpdateSite);
}

void TForm8::showEvent(QShowEvent* event)
{
    FormBase::showEvent(event);
    // Opened from the Options tab, not shown again by the desktop: the check runs once the window is
    // on screen.
    if (!event->spontaneous())
        QTimer::singleShot(0, this, [this] {
            if (isVisible())
                FormActivate();
        });
}

void TForm8::FormActivate()
{
    // Without a connection, checking and downloading are both disabled until a later activation or
    // connection check finds one.
    if (!m_services.connectivity->isConnected()) {
        m_services.prompts->message(MessageKind::Warning, kNoConnection, Button::Cancel);
        Button2->setEnabled(false);
        Button4->setEnabled(false);
        return;
    }
    Button2->setEnabled(true);
    // The check runs first and pending events are flushed before Download is enabled.
    Button2Click();
    EventPump().flush();
    Button4->setEnabled(true);
}

void TForm8::showNewVersion(bool shown)
{
    Label5->setVisible(shown);
    Button5->setVisible(shown);
}

void TForm8::Button2Click()
{
    // The waiting loop defers clicks, but a check started from elsewhere must not start another.
    if (m_checking)
        return;
    // The labels are switched to the placeholder and painted by the flush before the request
    // blocks.
    m_checking = true;
    Memo1->clear();
    Label3->setText(QStringLiteral("Web version is: ") + kProcessing);
    Label4->setText(QStringLiteral("Version status: ") + kProcessing);
    LabelNote->hide();
    EventPump().flush();

    HttpRequest request;
    request.url = updateSite() + QLatin1Char('/') + kVersionPage;
    const HttpResponse response = m_services.http->get(request);
    // A failed fetch is parsed as an empty page, so published.read comes back false and the
    // failure path below handles it.
    const QString page = response.ok ? httpBodyText(response) : QString();
    Memo1->setPlainText(page);
    const PublishedVersion published = publishedVersion(page);
    // The flag is cleared before the labels are updated, so a later check can start even if the
    // update below fails to read a version.
    m_checking = false;

    if (!published.read) {
        // Nothing read, nothing concluded: the window says what it said before any check, and why.
        Label3->setText(QStringLiteral("Web version is: Unknown"));
        Label4->setText(QStringLiteral("Version status: Unknown"));
        showNewVersion(false);
        // A fetched page that could not be read gives the parser's reason; a failed fetch with no
        // error text reads "The check failed: the version page could not be fetched (no answer)."
        const QString reason = response.ok
            ? published.problem
            : QStringLiteral("the version page could not be fetched (%1)")
                  .arg(response.error.isEmpty() ? QStringLiteral("no answer") : response.error);
        LabelNote->setText(QStringLiteral("The check failed: %1.").arg(reason));
        LabelNote->show();
        return;
    }
    m_webVersion = published.version;
    Label3->setText(QStringLiteral("Web version is: ") + m_webVersion);
    // The comparison is an exact string match, so any difference, including a newer local version,
    // counts as out of date.
    const bool upToDate = m_webVersion == m_ownVersion;
    Label4->setText(upToDate ? QStringLiteral("Version status: up to date")
                             : QStringLiteral("Version status: out of date"));
    showNewVersion(!upToDate);
}

void TForm8::Button3Click()
{
    // Without a connection the warning also gives the local IPv4 address when there is one, and
    // the version check is disabled.
    if (!m_services.connectivity->isConnected()) {
        const QString local = m_services.connectivity->localIPv4Address();
        m_services.prompts->message(
            MessageKind::Warning,
            kNoConnection + QLatin1Char('\n') +
                (local.isEmpty() ? QStringLiteral("No. IP Address") : QStringLiteral("LAN IP Address: ") + local),
            Button::Cancel);
        Button2->setEnabled(false);
        return;
    }
    Button2->setEnabled(true);
    HttpRequest request;
    // The address lookup service is asked at its "/json" path; on a failed response the address
    // part of the message stays empty.
    request.url = serviceAddress(*m_forms.Form1->settings(), Service::AddressLookup) + QStringLiteral("/json");
    const HttpResponse response = m_services.http->get(request);
    const QString address = response.ok ? addressFromLookup(response.body) : QString();
    m_services.prompts->message(MessageKind::Information,
                                QStringLiteral("Internet connection found.\nYour WAN IP Addres is: ") + address,
                                Button::Ok);
}

void TForm8::Button4Click()
{
    // The archive's name depends on the build width, and the browser does the download.
    m_services.shell->openAddress(updateSite() + QLatin1Char('/') + updateArchiveName(buildBits()));
}

void TForm8::Label6Click()
{
    m_services.shell->openAddress(updateSite() + QLatin1Char('/') + kUpdateLogPage);
}

void TForm8::Button5Click()
{
    // The window is shown, raised and activated, so an open what's-new window also comes to the
    // front.
    m_forms.Form15->show();
    m_forms.Form15->raise();
    m_forms.Form15->activateWindow();
}

void TForm8::Button1Click()
{
    close();
}

} // namespace Cinvara
