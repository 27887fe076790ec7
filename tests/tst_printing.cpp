/*
 * Checks the printing functions against Qt's PDF output. Each test points a high-resolution
 * QPrinter at a file in a temporary folder, prints text lines or a picture, and reads the result
 * back by counting page objects in the PDF. One test aims at a folder that does not exist, to get
 * the CannotStart result. Another uses the system print target to show that choosing an output
 * file after a failed print makes the next print succeed.
 */
#include "PrintTarget.h"
#include "Printing.h"

#include <QFile>
#include <QFileInfo>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTest>

using namespace Cinvara;

namespace {

// Pages of a PDF written by Qt: one "/Type /Page" object each (the page tree says "/Pages").
int pdfPages(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray pdf = file.readAll();
    // A page object's type is followed by a line end or a space, so the page tree's "/Type /Pages"
    // never matches, because the character after "/Page" there is "s". The three spellings are
    // counted separately and summed. The -1 returned for a file that cannot be opened fails every
    // page check.
    return int(pdf.count("/Type /Page\n") + pdf.count("/Type /Page\r") + pdf.count("/Type /Page "));
}

} // namespace

class TestPrinting : public QObject
{
    Q_OBJECT
private slots:
    void textToPdf_data();
    void textToPdf();
    void pictureToPdf();
    void printerThatCannotStart();
    void printerChosenAfterAFailedPrint();
};

void TestPrinting::textToPdf_data()
{
    QTest::addColumn<int>("lines");
    QTest::addColumn<bool>("severalPages");
    QTest::newRow("a 55-line record") << 55 << false;
    QTest::newRow("a long list") << 400 << true;
    // Zero lines are still expected to print, and the check below asks for exactly one page for
    // them.
    QTest::newRow("an empty box prints an empty job") << 0 << false;
}

void TestPrinting::textToPdf()
{
    QFETCH(int, lines);
    QFETCH(bool, severalPages);
    QTemporaryDir dir;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    const QString pdf = dir.filePath(QStringLiteral("out.pdf"));
    printer.setOutputFileName(pdf);
    QStringList text;
    // Every line holds a tab, so tab handling is also exercised on a real printer device.
    for (int i = 0; i < lines; ++i)
        text << QStringLiteral("Line %1\twith a tab").arg(i);
    QString error;
    QCOMPARE(printTextLines(&printer, text, &error), PrintResult::Printed);
    QVERIFY(QFile(pdf).size() > 0);
    const int pages = pdfPages(pdf);
    QVERIFY2(severalPages ? pages > 1 : pages == 1, qPrintable(QString::number(pages)));
}

void TestPrinting::pictureToPdf()
{
    QTemporaryDir dir;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    const QString pdf = dir.filePath(QStringLiteral("poster.pdf"));
    printer.setOutputFileName(pdf);
    QImage poster(100, 150, QImage::Format_RGB32);
    poster.fill(Qt::red);
    QCOMPARE(printPicture(&printer, poster), PrintResult::Printed);
    QCOMPARE(pdfPages(pdf), 1);
}

void TestPrinting::printerThatCannotStart()
{
    QTemporaryDir dir;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    // The subfolder does not exist inside the temporary folder, so the PDF file cannot be opened
    // and printing cannot begin.
    printer.setOutputFileName(dir.filePath(QStringLiteral("no such folder/out.pdf")));
    QString error;
    QCOMPARE(printTextLines(&printer, {QStringLiteral("x")}, &error), PrintResult::CannotStart);
    QVERIFY(!error.isEmpty());
    // A null picture is passed here and CannotStart is still expected, the same result as for
    // text.
    QCOMPARE(printPicture(&printer, QImage(), &error), PrintResult::CannotStart);
}

void TestPrinting::printerChosenAfterAFailedPrint()
{
    SystemPrintTarget target;
    QString error;
    // With a default printer that accepts jobs, the first print succeeds and there is no failure
    // to recover from, so the test is skipped.
    if (printTextLines(target.printer(), {QStringLiteral("first")}, &error) == PrintResult::Printed)
        QSKIP("This machine has a printer that takes jobs; the failure cannot be made here");
    // The user then chooses where to print (Printer Setup's choice of a file, as here): the next print
    // goes there, instead of failing until the program restarts.
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("chosen.pdf"));
    target.printer()->setOutputFileName(pdf);
    // Confirms that the setting reached the target's own printer before the second print relies on
    // it.
    QCOMPARE(target.printer()->outputFileName(), pdf);
    QCOMPARE(printTextLines(target.printer(), {QStringLiteral("second")}, &error), PrintResult::Printed);
    QVERIFY(QFileInfo(pdf).size() > 0);
}

QTEST_MAIN(TestPrinting)
#include "tst_printing.moc"
