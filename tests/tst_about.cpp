// The about box, the contact window and the thank-you window.
#include "About.h"
#include "Contact.h"
#include "LinkLabel.h"
#include "Main.h"
#include "TestEnvironment.h"
#include "Thankyou.h"

#include <QApplication>
#include <QEnterEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

using namespace Cinvara;
using namespace Cinvara::Test;

// Registers Button with the meta-type system so test data columns can hold Button and
// QList<Button> values.
Q_DECLARE_METATYPE(Cinvara::Button)

namespace {

// Texts the contact window's checks put up; send_data lists them as the prompts each row expects,
// word for word.
const QString kNoSubject = QStringLiteral("This email does not have a subject. Do you want to send it anyway?");
const QString kNoBody = QStringLiteral("This email does not have a body. No email was sent.");

} // namespace

// Each test gets a fresh environment from init(), and cleanup() fails the test if scripted prompt
// answers were left unused, so every answer a row scripts must be asked for.
class TestAbout : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void aboutBox();
    void omdbLink();
    void contactPrefilled();
    void send_data();
    void send();
    void thanks();

private:
    Forms& start(const QByteArray& services = QByteArray());
    std::unique_ptr<TestEnvironment> env;
};

void TestAbout::init()
{
    env = std::make_unique<TestEnvironment>();
    QVERIFY(env->isValid());
}

void TestAbout::cleanup()
{
    // Checked before the reset so the failure is reported against the test that left answers
    // unused.
    if (env)
        QVERIFY2(env->prompts.pending() == 0, "The test scripted answers to prompts that never came");
    env.reset();
}

// Theme=3 is fixed for every test here; services adds lines under [Services], such as the OMDb
// address omdbLink uses. The ini is written before start() so the windows are created with these
// settings.
Forms& TestAbout::start(const QByteArray& services)
{
    env->writeIni("[Settings]\r\nTheme=3\r\n[Services]\r\n" + services);
    return env->start();
}

void TestAbout::aboutBox()
{
    Forms& forms = start();
    TAboutBox& about = *forms.AboutBox;
    QCOMPARE(about.ProductName->text(), QStringLiteral("Cinvara"));
    QCOMPARE(about.Version->text(), QStringLiteral("Version 1.7.1.1"));
    QCOMPARE(about.Label3->text(), QStringLiteral("64bits Edition"));
    QVERIFY(about.Copyright->text().contains(QStringLiteral("2026")));
    QVERIFY(about.Comments->text().isEmpty());
    QVERIFY(about.Memo1->isReadOnly());
    QVERIFY(about.Memo1->toPlainText().contains(QStringLiteral("warranty")));
    QVERIFY(about.Label1->text().contains(QStringLiteral("OMDb API")));
    QCOMPARE(about.Label2->text(), QStringLiteral("Click here to visit the home page of OMDb API "));
    QVERIFY(!about.ProgramIcon->pixmap().isNull());
    QVERIFY(about.OKButton->isDefault());

    // Button11Click is called directly to show the about box the way the main window does; the box
    // must come up non-modal.
    forms.Form1->Button11Click();
    QVERIFY(about.isVisible());
    QCOMPARE(about.windowModality(), Qt::NonModal);
    // Button1 opens the contact window and Button2 the thank-you window, and the box stays open
    // after each.
    about.Button1->click();
    QVERIFY(forms.Form2->isVisible());
    about.Button2->click();
    QVERIFY(forms.Form10->isVisible());
    // Enter presses the default button, which closes the box and nothing else.
    about.activateWindow();
    QTest::keyClick(&about, Qt::Key_Return);
    QVERIFY(!about.isVisible());
    QVERIFY(forms.Form2->isVisible());
    // Both windows are closed so nothing the box opened is left shown.
    forms.Form2->close();
    forms.Form10->close();
}

void TestAbout::omdbLink()
{
    // The address given ends with a slash; the click check below expects the shell to receive it
    // without that trailing slash.
    Forms& forms = start("OMDb=http://127.0.0.1:9/omdb/\r\n");
    TAboutBox& about = *forms.AboutBox;
    about.show();
    LinkLabel* link = about.Label2;
    // The idle link colour must be mostly blue and the hover colour mostly green; the colour's
    // name is printed when either check fails.
    const QColor idle = link->textColour();
    QVERIFY(link->font().underline());
    QVERIFY2(idle.blue() > idle.green() && idle.blue() > idle.red(), qPrintable(idle.name()));
    // Enter and Leave events are sent straight to the label instead of moving a real pointer, so
    // the hover state changes the same way on any screen.
    QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
    QApplication::sendEvent(link, &enter);
    const QColor over = link->textColour();
    QVERIFY2(over.green() > over.blue() && over.green() > over.red(), qPrintable(over.name()));
    QCOMPARE(link->cursor().shape(), Qt::PointingHandCursor);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(link, &leave);
    // Leaving must restore exactly the idle colour and the arrow cursor, not merely some blue.
    QCOMPARE(link->textColour(), idle);
    QCOMPARE(link->cursor().shape(), Qt::ArrowCursor);

    QTest::mouseClick(link, Qt::LeftButton);
    QCOMPARE(env->shell.opened, QStringList{"http://127.0.0.1:9/omdb"});
    about.close();
}

void TestAbout::contactPrefilled()
{
    Forms& forms = start();
    // The subject holds the product name and version; the body is four lines: the fixed clock's
    // date in the locale's short format, a blank line, the reason line and an empty line after the
    // last line end.
    const TForm2& contact = *forms.Form2;
    QCOMPARE(contact.Edit1->text(), QStringLiteral("Cinvara V1.7.1.1"));
    const QString today = QLocale().toString(env->now.date(), QLocale::ShortFormat);
    QCOMPARE(contact.Body->toPlainText().split(QLatin1Char('\n')),
             QStringList({"Date: " + today, "", "Reason/Object of this email: ", ""}));
    QVERIFY(contact.Memo1->isReadOnly());
    QVERIFY(!contact.Memo1->toPlainText().isEmpty());
}

// Each row gives the ini line for the author address, the subject and body to type, the answers
// for the message prompts, the code the shell fails with, the prompt texts expected and the mailto
// address expected.
void TestAbout::send_data()
{
    QTest::addColumn<QByteArray>("author");
    QTest::addColumn<QString>("subject"); // "(prefilled)" keeps the window's own
    QTest::addColumn<QString>("body"); // "(prefilled)" keeps the window's own
    QTest::addColumn<QList<Button>>("answers");
    QTest::addColumn<int>("shellFailure");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<QString>("opened"); // empty: nothing handed to the mail program

    const QString p = QStringLiteral("(prefilled)");
    // The prefilled body as it appears in the address: each line end becomes %0D%0A, and send()
    // puts the percent-encoded date where DATE stands.
    const QString prefilledBody =
        QStringLiteral("&body=Date%3A%20DATE%0D%0A%0D%0AReason%2FObject%20of%20this%20email%3A%20%0D%0A%0D%0A");
    QTest::newRow("prefilled") << QByteArray("AuthorAddress=author@example.org\r\n") << p << p << QList<Button>() << 0
                               << QStringList()
                               << "mailto:author@example.org?subject=Cinvara%20V1.7.1.1" + prefilledBody;
    // With no author address, or one of blanks only, the mail goes to the literal address mail.
    QTest::newRow("no author address: mail") << QByteArray() << p << p << QList<Button>() << 0 << QStringList()
                                             << "mailto:mail?subject=Cinvara%20V1.7.1.1" + prefilledBody;
    QTest::newRow("blank author address: mail")
        << QByteArray("AuthorAddress=   \r\n") << p << p << QList<Button>() << 0 << QStringList()
        << "mailto:mail?subject=Cinvara%20V1.7.1.1" + prefilledBody;
    // An empty subject asks first; Yes still sends, with an empty subject= part, and a one-line
    // body Hello is sent as Hello%0D%0A since each line gets a CRLF.
    QTest::newRow("no subject, Yes") << QByteArray("AuthorAddress=a@b.c\r\n") << ""
                                     << "Hello" << QList<Button>{Button::Yes} << 0 << QStringList{kNoSubject}
                                     << "mailto:a@b.c?subject=&body=Hello%0D%0A";
    // No to the same question hands nothing to the mail program.
    QTest::newRow("no subject, No") << QByteArray("AuthorAddress=a@b.c\r\n") << ""
                                    << "Hello" << QList<Button>{Button::No} << 0 << QStringList{kNoSubject} << "";
    // A body whose first line is empty counts as no body even when later lines hold text; the Ok
    // answers the warning and nothing is sent.
    QTest::newRow("first line emptied") << QByteArray("AuthorAddress=a@b.c\r\n") << p << "\nReason: bug\n"
                                        << QList<Button>{Button::Ok} << 0 << QStringList{kNoBody} << "";
    QTest::newRow("empty body") << QByteArray("AuthorAddress=a@b.c\r\n") << p << "" << QList<Button>{Button::Ok} << 0
                                << QStringList{kNoBody} << "";
    // A body of only blanks and line breaks drops the &body part altogether, with no prompt.
    QTest::newRow("blank body: no body part")
        << QByteArray("AuthorAddress=a@b.c\r\n") << "Hi"
        << " \n\n " << QList<Button>() << 0 << QStringList() << "mailto:a@b.c?subject=Hi";
    // Reserved characters are percent-encoded, for example & as %26, # as %23, % as %25 and ? as
    // %3F, so they reach the mail program as text instead of splitting the address.
    QTest::newRow("& # % and line breaks stay in the mail")
        << QByteArray("AuthorAddress=a@b.c\r\n") << "Q&A #2"
        << "Fish & chips #1\n100% sure?" << QList<Button>() << 0 << QStringList()
        << "mailto:a@b.c?subject=Q%26A%20%232&body=Fish%20%26%20chips%20%231%0D%0A100%25%20sure%3F%0D%0A";
    // The shell reports failure code 2: the address was still handed over, and the error message
    // quotes the code.
    QTest::newRow("mail program cannot start") << QByteArray("AuthorAddress=a@b.c\r\n") << "Hi"
                                               << "Hello" << QList<Button>{Button::Ok} << 2
                                               << QStringList{"Cannot pass email contents to default Email Client , "
                                                              "error code = 2"}
                                               << "mailto:a@b.c?subject=Hi&body=Hello%0D%0A";
}

void TestAbout::send()
{
    QFETCH(QByteArray, author);
    QFETCH(QString, subject);
    QFETCH(QString, body);
    QFETCH(QList<Button>, answers);
    QFETCH(int, shellFailure);
    QFETCH(QStringList, messages);
    QFETCH(QString, opened);
    Forms& forms = start(author);
    TForm2& contact = *forms.Form2;
    // The "(prefilled)" sentinel leaves the field as the window filled it.
    if (subject != QLatin1String("(prefilled)"))
        contact.Edit1->setText(subject);
    if (body != QLatin1String("(prefilled)"))
        contact.Body->setPlainText(body);
    // Answers are queued before the click because the prompts come while the click runs.
    for (Button answer : answers)
        env->prompts.answer(PromptType::Message, answer);
    env->shell.failWith = shellFailure;
    contact.show();
    contact.Button1->click();

    QCOMPARE(env->prompts.texts(), messages);
    // The last prompt is an error when the shell failed and a warning otherwise; rows with no
    // message skip this check.
    if (!messages.isEmpty()) {
        const MessageKind kind = shellFailure ? MessageKind::Error : MessageKind::Warning;
        QCOMPARE(env->prompts.calls.last().kind, kind);
    }
    // The date is percent-encoded the same way before it replaces DATE, so for instance a short
    // date with slashes appears with %2F in their place.
    const QString date =
        QString::fromLatin1(QUrl::toPercentEncoding(QLocale().toString(env->now.date(), QLocale::ShortFormat)));
    QString expected = opened;
    expected.replace(QStringLiteral("DATE"), date);
    // An empty expected address means nothing at all was opened.
    QCOMPARE(env->shell.opened, expected.isEmpty() ? QStringList() : QStringList{expected});
    // The window stays open, whatever happened.
    QVERIFY(contact.isVisible());
    contact.close();
}

// The thank-you text must be shown larger than its button's label, and Button1 closes the window.
void TestAbout::thanks()
{
    Forms& forms = start();
    TForm10& thanks = *forms.Form10;
    QVERIFY(!thanks.Image1->pixmap().isNull());
    QVERIFY(thanks.Memo1->isReadOnly());
    QVERIFY(thanks.Memo1->font().pointSizeF() > thanks.Button1->font().pointSizeF());
    thanks.show();
    thanks.Button1->click();
    QVERIFY(!thanks.isVisible());
}

QTEST_MAIN(TestAbout)
#include "tst_about.moc"
