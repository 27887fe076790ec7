/*
 * Data-driven Qt tests for six helpers, each checked by a pair of slots: hint splitting into
 * tooltip and bar text, screenshot file naming from a time, conversion of pipe-style file filters
 * to Qt dialog filters, desktop shortcut naming and text, ASCII-only case-insensitive comparison,
 * and relocation of a saved picture path into the program folder. QTest first runs each _data
 * slot, which declares typed columns and adds named rows. It then runs the matching test slot once
 * per row, and that slot reads the row's columns with QFETCH. The runner builds a GUI-less
 * application, since no slot here creates a widget.
 */
#include "DesktopEntry.h"
#include "PortablePaths.h"
#include "TextCase.h"
#include "WindowFrame.h"

#include <QTest>

using namespace Cinvara;

class TestCoreRules : public QObject
{
    Q_OBJECT
private slots:
    void hintSplit_data();
    void hintSplit();
    void screenshotName_data();
    void screenshotName();
    void dialogFilter_data();
    void dialogFilter();
    void desktopEntry_data();
    void desktopEntry();
    void asciiCaseOnly_data();
    void asciiCaseOnly();
    void pictureBesideProgram_data();
    void pictureBesideProgram();
};

void TestCoreRules::hintSplit_data()
{
    QTest::addColumn<QString>("hint");
    QTest::addColumn<QString>("tooltip");
    QTest::addColumn<QString>("bar");
    // The rows fix the split at the first bar. The text before it is the tooltip and everything
    // after it is the bar text, so "a|b|c" gives "a" and "b|c". A leading bar leaves an empty
    // tooltip, and a hint with no bar puts the whole text in both parts.
    QTest::newRow("long part only") << QStringLiteral("|Print the Poster") << QString()
                                    << QStringLiteral("Print the Poster");
    QTest::newRow("no bar sign") << QStringLiteral("Exit") << QStringLiteral("Exit") << QStringLiteral("Exit");
    QTest::newRow("both parts") << QStringLiteral("Save|Save all options") << QStringLiteral("Save")
                                << QStringLiteral("Save all options");
    QTest::newRow("second bar stays in the long part")
        << QStringLiteral("a|b|c") << QStringLiteral("a") << QStringLiteral("b|c");
    // Neither part is trimmed, so the blank before the closing quote must come through in the bar
    // text.
    QTest::newRow("window hint keeps its trailing blank")
        << QStringLiteral("|This is where appears hints. Hover over the form, a button to know more. ") << QString()
        << QStringLiteral("This is where appears hints. Hover over the form, a button to know more. ");
}

void TestCoreRules::hintSplit()
{
    QFETCH(QString, hint);
    QFETCH(QString, tooltip);
    QFETCH(QString, bar);
    const HintParts parts = splitHint(hint);
    QCOMPARE(parts.tooltip, tooltip);
    QCOMPARE(parts.barText, bar);
}

void TestCoreRules::screenshotName_data()
{
    QTest::addColumn<QDateTime>("when");
    QTest::addColumn<QString>("name");
    // The expected names follow Screenshot_MM-dd-yyyy-HHmmss.bmp with every field zero-padded.
    // Hour 3, minute 4 and second 5 give 030405, and midnight gives 000000.
    QTest::newRow("afternoon") << QDateTime(QDate(2026, 12, 10), QTime(16, 38, 48))
                               << QStringLiteral("Screenshot_12-10-2026-163848.bmp");
    QTest::newRow("single digits padded")
        << QDateTime(QDate(2027, 1, 2), QTime(3, 4, 5)) << QStringLiteral("Screenshot_01-02-2027-030405.bmp");
    QTest::newRow("midnight") << QDateTime(QDate(2026, 7, 31), QTime(0, 0, 0))
                              << QStringLiteral("Screenshot_07-31-2026-000000.bmp");
}

void TestCoreRules::screenshotName()
{
    QFETCH(QDateTime, when);
    QFETCH(QString, name);
    QCOMPARE(screenshotFileName(when), name);
}

void TestCoreRules::dialogFilter_data()
{
    QTest::addColumn<QString>("pipe");
    QTest::addColumn<QString>("qt");
    // A pipe filter alternates description and pattern, and the converted descriptions are joined
    // with ";;". Here the last description has no pattern after it and is kept exactly as written.
    QTest::newRow("text and any") << QStringLiteral("Text File (*.txt)|*.txt|Any File (*.*)")
                                  << QStringLiteral("Text File (*.txt);;Any File (*.*)");
    QTest::newRow("two jpeg") << QStringLiteral("JPEG Image File (*.jpg)|*.jpg|JPEG Image File (*.jpeg)|*.jpeg")
                              << QStringLiteral("JPEG Image File (*.jpg);;JPEG Image File (*.jpeg)");
    // A description without brackets gets its patterns appended in brackets.
    QTest::newRow("description without brackets")
        << QStringLiteral("List File|*.list") << QStringLiteral("List File (*.list)");
    // The ';' between patterns becomes a blank inside the appended brackets.
    QTest::newRow("several patterns") << QStringLiteral("Pictures|*.jpg;*.png")
                                      << QStringLiteral("Pictures (*.jpg *.png)");
    // An empty filter converts to an empty result.
    QTest::newRow("empty") << QString() << QString();
}

void TestCoreRules::dialogFilter()
{
    QFETCH(QString, pipe);
    QFETCH(QString, qt);
    QCOMPARE(qtFilterFromPipeFilter(pipe), qt);
}

void TestCoreRules::desktopEntry_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<bool>("executable");
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QStringList>("lines");
    // An executable target gives an Application entry with a quoted Exec, Name set to the last
    // path part and Path set to its folder. The shortcut file name is that last part plus
    // ".desktop".
    QTest::newRow("program") << QStringLiteral("/opt/cinvara/cinvara") << true << QStringLiteral("cinvara.desktop")
                             << QStringList{"Type=Application", "Exec=\"/opt/cinvara/cinvara\"", "Name=cinvara",
                                            "Comment=Description ...", "Path=/opt/cinvara"};
    // In Exec a double quote comes out as two backslashes then the quote, and the C++ literal
    // doubles each backslash again. The Path line keeps the folder unescaped.
    QTest::newRow("blank and quote in path")
        << QStringLiteral("/home/a b/say \"hi\"/cinvara") << true << QStringLiteral("cinvara.desktop")
        << QStringList{"Exec=\"/home/a b/say \\\\\"hi\\\\\"/cinvara\"", "Path=/home/a b/say \"hi\""};
    // A percent sign is doubled, and a dollar sign gets two backslashes in front of it.
    QTest::newRow("percent and dollar") << QStringLiteral("/srv/100%/$HOME/run") << true
                                        << QStringLiteral("run.desktop")
                                        << QStringList{"Exec=\"/srv/100%%/\\\\$HOME/run\""};
    QTest::newRow("album page opens as a link")
        << QStringLiteral("/home/u/Album/index.html") << false << QStringLiteral("index.html.desktop")
        << QStringList{"Type=Link", "URL=file:///home/u/Album/index.html", "Comment=Description ...",
                       "Path=/home/u/Album"};
}

void TestCoreRules::desktopEntry()
{
    QFETCH(QString, target);
    QFETCH(bool, executable);
    QFETCH(QString, fileName);
    QFETCH(QStringList, lines);
    QCOMPARE(desktopShortcutFileName(target), fileName);
    // The text is split on '\n' alone, so a line ending in '\r' would not match any expected line.
    const QStringList text = desktopEntryText(target, executable).split(QLatin1Char('\n'));
    // Only the header's position is fixed; the listed lines may appear in any order, and extra
    // lines are allowed.
    QCOMPARE(text.value(0), QStringLiteral("[Desktop Entry]"));
    for (const QString& line : lines)
        QVERIFY2(text.contains(line), qPrintable(line + QStringLiteral(" missing from\n") + text.join('\n')));
}

void TestCoreRules::asciiCaseOnly_data()
{
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<bool>("equal");
    // Only A–Z and a–z fold. An accented capital and its small form count as different, identical
    // accented letters still match, and strings of different length are never equal.
    QTest::newRow("ascii letters fold") << QStringLiteral("SavingPath") << QStringLiteral("SAVINGPATH") << true;
    QTest::newRow("accented letters do not") << QStringLiteral("Amélie") << QStringLiteral("AMÉLIE") << false;
    QTest::newRow("same accented") << QStringLiteral("ÉTÉ") << QStringLiteral("ÉtÉ") << true;
    QTest::newRow("different length") << QStringLiteral("abc") << QStringLiteral("ab") << false;
}

void TestCoreRules::asciiCaseOnly()
{
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(bool, equal);
    QCOMPARE(equalsIgnoreAsciiCase(a, b), equal);
}

void TestCoreRules::pictureBesideProgram_data()
{
    QTest::addColumn<QString>("saved");
    QTest::addColumn<QString>("now");
    // Only the last name of the saved path is kept and joined to the program folder, whatever
    // drive letter, mount point or separator style came before it.
    QTest::newRow("another drive letter") << "E:\\Pictures\\night.jpg"
                                          << "/media/usb/Cinvara/night.jpg";
    QTest::newRow("forward slashes on a drive") << "D:/Cinvara/night sky.png"
                                                << "/media/usb/Cinvara/night sky.png";
    // A one-letter drive before a colon is dropped even without a separator; the next row shows a
    // colon later in a name being kept.
    QTest::newRow("drive-relative") << "C:night.jpg"
                                    << "/media/usb/Cinvara/night.jpg";
    QTest::newRow("another mount point") << "/media/old/Cinvara/night.jpg"
                                         << "/media/usb/Cinvara/night.jpg";
    QTest::newRow("mixed separators") << "/media/old\\sub/night.jpg"
                                      << "/media/usb/Cinvara/night.jpg";
    QTest::newRow("already here") << "/media/usb/Cinvara/night.jpg"
                                  << "/media/usb/Cinvara/night.jpg";
    QTest::newRow("a name alone") << "night.jpg"
                                  << "/media/usb/Cinvara/night.jpg";
    QTest::newRow("a colon inside the name") << "/old/a:b.jpg"
                                             << "/media/usb/Cinvara/a:b.jpg";
    // An empty path, a path ending in a separator, and one ending in ".." all yield an empty
    // string rather than the bare folder.
    QTest::newRow("nothing saved") << ""
                                   << "";
    QTest::newRow("a folder, no name") << "E:\\Pictures\\"
                                       << "";
    QTest::newRow("dot dot") << "/media/old/.."
                             << "";
}

void TestCoreRules::pictureBesideProgram()
{
    QFETCH(QString, saved);
    QFETCH(QString, now);
    // The folder is given with its trailing slash, and the expected paths contain no doubled
    // separator.
    QCOMPARE(pathBesideProgram(QStringLiteral("/media/usb/Cinvara/"), saved), now);
}

QTEST_GUILESS_MAIN(TestCoreRules)
#include "tst_corerules.moc"
