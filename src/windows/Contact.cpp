/*
 * Builds the contact window and turns its subject and body into a mail address that the user's
 * mail program opens. The constructor lays out the controls first and then fills in the defaults
 * through FormCreate. Send checks the subject and the body and takes the recipient from the main
 * window's settings. It then passes the built address to the shell service and shows the shell's
 * error code when the shell refuses it.
 */
#include "Contact.h"

#include "Controls.h"
#include "Forms.h"
#include "IniFile.h"
#include "MailAddress.h"
#include "Main.h"
#include "Services.h"
#include "Settings.h"
#include "Shell.h"
#include "UpdateCheck.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace Cinvara {

TForm2::TForm2(Forms& forms, const Services& services)
    : FormBase(forms, services, QStringLiteral("Contact the author of this software"), QStringLiteral("Form2"))
{
    buildControls();
    FormCreate();
}

void TForm2::buildControls()
{
    auto* layout = new QVBoxLayout(this);
    Memo1 = named(new QPlainTextEdit, QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    Memo1->setPlainText(
        tr("Write to the author to report an error, to suggest an improvement, for a legal or commercial "
           "request, to say thanks or to offer a donation. Please describe an error as exactly as you can: what "
           "you did, what you expected and what happened.\n\n"
           "Send opens your default e-mail program with a new message: the recipient, the subject and the text "
           "below are filled in, and nothing leaves your computer until you send it from there."));
    // The explanation box is fixed at nine text lines plus 12 pixels, so it does not grow with the
    // window; the body row takes the extra height through its row stretch and the grid's layout
    // stretch.
    Memo1->setFixedHeight(Memo1->fontMetrics().lineSpacing() * 9 + 12);
    layout->addWidget(Memo1);

    auto* grid = new QGridLayout;
    Label1 = named(new QLabel(QStringLiteral("Subject")), QStringLiteral("Label1"));
    Edit1 = named(new QLineEdit, QStringLiteral("Edit1"));
    Label1->setBuddy(Edit1);
    Label2 = named(new QLabel(QStringLiteral("Body")), QStringLiteral("Label2"));
    Body = named(new QPlainTextEdit, QStringLiteral("Body"));
    Label2->setBuddy(Body);
    grid->addWidget(Label1, 0, 0);
    grid->addWidget(Edit1, 0, 1);
    grid->addWidget(Label2, 1, 0, Qt::AlignTop);
    grid->addWidget(Body, 1, 1);
    grid->setRowStretch(1, 1);
    layout->addLayout(grid, 1);

    Button1 = makeButton(QStringLiteral("Button1"), QStringLiteral("Send"),
                         QStringLiteral("|Open this mail in your e-mail program."));
    Button2 = makeButton(QStringLiteral("Button2"), QStringLiteral("Close"), QStringLiteral("|Close this window."));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(Button1);
    buttons->addWidget(Button2);
    layout->addLayout(buttons);
    connect(Button1, &QPushButton::clicked, this, &TForm2::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TForm2::Button2Click);
    resize(520, 480);
}

void TForm2::FormCreate()
{
    // The date comes from the clock service in the locale's short format, so the body opens with a
    // date line followed by a line for the reason.
    const QString today = QLocale().toString(m_services.clock().date(), QLocale::ShortFormat);
    Body->setPlainText(QStringLiteral("Date: ") + today + QStringLiteral("\n\nReason/Object of this email: \n"));
    // The subject defaults to the program name and version, so it is empty only if the user clears
    // it.
    Edit1->setText(QStringLiteral("Cinvara V") + programVersion());
}

void TForm2::Button1Click()
{
    // An empty subject only asks: a Yes goes on with the send, and any other answer stops it.
    if (Edit1->text().isEmpty() &&
        m_services.prompts->message(
            MessageKind::Warning, QStringLiteral("This email does not have a subject. Do you want to send it anyway?"),
            Button::Yes | Button::No) != Button::Yes)
        return;
    const QStringList lines = Body->toPlainText().split(QLatin1Char('\n'));
    // Only the first line is checked. split always returns at least one string, even for an empty
    // text, so first() always has a line to read. A body whose first line is blank is refused even
    // if later lines hold text, while the default body starts with the date line and passes.
    if (lines.first().isEmpty()) {
        m_services.prompts->message(MessageKind::Warning,
                                    QStringLiteral("This email does not have a body. No email was sent."), Button::Ok);
        return;
    }
    const QString recipient = serviceAddress(*m_forms.Form1->settings(), Service::AuthorAddress);
    // The subject and the body lines, joined through mailBody, go into one mail address; nothing
    // is sent here, and the mail program only opens with it.
    const QString address = mailToAddress(recipient, Edit1->text(), mailBody(lines));
    // On failure the window stays open with its text, so the user can try again after reading the
    // shell's error code.
    if (!m_services.shell->openAddress(address)) {
        m_services.prompts->message(
            MessageKind::Error,
            QStringLiteral("Cannot pass email contents to default Email Client , error code = ") +
                QString::number(m_services.shell->lastErrorCode()),
            Button::Ok);
    }
}

void TForm2::Button2Click()
{
    close();
}

} // namespace Cinvara
