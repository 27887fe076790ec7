/*
 * Tests the page layout without any device. TextPageMetrics is given fixed character and line
 * sizes in place of a font, layoutTextPages splits lines into pages of printed lines made of
 * positioned runs, and describe turns each page into strings such as "0:abcde" for comparison. The
 * rows cover how many lines fit a page height, how long lines wrap and where tabs land, and how
 * picturePrintRect scales a picture from a 96-dpi screen to a printer's resolution.
 */
#include "PrintLayout.h"

#include <QTest>

using namespace Cinvara;

namespace {

// A fixed-pitch font of 10 dots per character and 20 dots per line.
TextPageMetrics metrics(qreal pageWidth, qreal pageHeight)
{
    TextPageMetrics m;
    m.pageWidth = pageWidth;
    m.pageHeight = pageHeight;
    m.lineHeight = 20;
    m.averageCharWidth = 10;
    // Every character, tab included, measures the same, so the widths in the rows below are
    // character counts times 10.
    m.charWidth = [](QChar) { return 10.0; };
    return m;
}

// Each printed line as its runs "x:text", joined by "|".
QStringList describe(const PrintedPage& page)
{
    QStringList out;
    for (const PrintedLine& line : page) {
        QStringList runs;
        // Each run is written as its x position and text, so a tab that starts a new run shows up
        // as a second entry.
        for (const PrintedRun& run : line.runs)
            runs << QStringLiteral("%1:%2").arg(run.x).arg(run.text);
        out << runs.join(QLatin1Char('|'));
    }
    return out;
}

} // namespace

class TestPrintLayout : public QObject
{
    Q_OBJECT
private slots:
    void linesPerPage_data();
    void linesPerPage();
    void wrapAndTabs_data();
    void wrapAndTabs();
    void pictureRect_data();
    void pictureRect();
};

void TestPrintLayout::linesPerPage_data()
{
    QTest::addColumn<int>("lines");
    QTest::addColumn<qreal>("pageHeight");
    QTest::addColumn<QList<int>>("perPage");
    // 2000 / 20 gives room for 100 lines, so all 55 fit on one page.
    QTest::newRow("55-line record on one page") << 55 << qreal(2000) << QList<int>{55};
    // 400 / 20 = 20 lines a page, and 20 + 20 + 15 = 55.
    QTest::newRow("55 lines, 20 per page") << 55 << qreal(400) << QList<int>{20, 20, 15};
    QTest::newRow("a line that just fits") << 3 << qreal(60) << QList<int>{3};
    // With 59 dots, two lines take 40 and a third would end at 60, so the third moves to the next
    // page.
    QTest::newRow("one dot short") << 3 << qreal(59) << QList<int>{2, 1};
    // A 5-dot page holds no whole line, yet each page still takes one line, so 2 lines give 2
    // pages.
    QTest::newRow("page lower than a line still takes one") << 2 << qreal(5) << QList<int>{1, 1};
    // No lines give an empty page list, not one empty page.
    QTest::newRow("empty list prints nothing") << 0 << qreal(400) << QList<int>{};
}

void TestPrintLayout::linesPerPage()
{
    QFETCH(int, lines);
    QFETCH(qreal, pageHeight);
    QFETCH(QList<int>, perPage);
    QStringList text;
    // Every third line is empty, so blank lines must still take up a line of height.
    for (int i = 0; i < lines; ++i)
        text << (i % 3 == 2 ? QString() : QStringLiteral("line %1").arg(i));
    const QList<PrintedPage> pages = layoutTextPages(text, metrics(1000, pageHeight));
    QList<int> counts;
    for (const PrintedPage& page : pages)
        counts << page.size();
    QCOMPARE(counts, perPage);
}

void TestPrintLayout::wrapAndTabs_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QStringList>("printed");
    // The page is 50 dots wide: five characters.
    QTest::newRow("fits") << "abcde" << QStringList{"0:abcde"};
    QTest::newRow("broken after the last character that fits")
        << "abcdefghijkl" << QStringList{"0:abcde", "0:fghij", "0:kl"};
    // The break falls after five characters even inside a word: "ab cd" counts the space as one of
    // the five.
    QTest::newRow("no word breaking") << "ab cdefg" << QStringList{"0:ab cd", "0:efg"};
    // An empty line still prints as one line with no runs, which describe shows as an empty
    // string.
    QTest::newRow("empty line") << "" << QStringList{""};
    // At 10 dots a character, the tab stop after "a" is 8 × 10 = 80 dots.
    QTest::newRow("tab to eight character widths on a wide page") << "a\tb" << QStringList{"0:a|80:b"};
}

void TestPrintLayout::wrapAndTabs()
{
    QFETCH(QString, line);
    QFETCH(QStringList, printed);
    // The tab row needs a 500-dot page because its stop at 80 lies beyond a 50-dot one. The width
    // is chosen by the row's exact name, so renaming that row changes its width.
    const qreal width =
        QTest::currentDataTag() == QByteArray("tab to eight character widths on a wide page") ? 500 : 50;
    const QList<PrintedPage> pages = layoutTextPages({line}, metrics(width, 1000));
    QCOMPARE(pages.size(), 1);
    QCOMPARE(describe(pages.first()), printed);
}

void TestPrintLayout::pictureRect_data()
{
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<int>("printerX");
    QTest::addColumn<int>("printerY");
    QTest::addColumn<QRect>("rect");
    // 600 / 96 = 6.25, and the factor is the whole part, 6: 100 × 6 = 600 and 150 × 6 = 900.
    QTest::newRow("600 dpi: factor 6 from 6.25") << QSize(100, 150) << 600 << 600 << QRect(0, 0, 600, 900);
    // Each axis scales on its own: 300 / 96 gives 3 across and 600 / 96 gives 6 down, so the
    // result is 300 by 900.
    QTest::newRow("300 by 600 dpi stretches") << QSize(100, 150) << 300 << 600 << QRect(0, 0, 300, 900);
    QTest::newRow("96 dpi: actual size") << QSize(100, 150) << 96 << 96 << QRect(0, 0, 100, 150);
    // 72 / 96 = 0.75, yet the picture keeps its own 100 by 150 dots, so the factor never falls
    // below 1.
    QTest::newRow("printer coarser than the screen") << QSize(100, 150) << 72 << 72 << QRect(0, 0, 100, 150);
    // An empty size gives an empty rectangle.
    QTest::newRow("no picture") << QSize() << 600 << 600 << QRect();
}

void TestPrintLayout::pictureRect()
{
    QFETCH(QSize, picture);
    QFETCH(int, printerX);
    QFETCH(int, printerY);
    QFETCH(QRect, rect);
    // The screen resolution is fixed at 96 by 96, so each row's factor is its printer resolution
    // over 96.
    QCOMPARE(picturePrintRect(picture, printerX, printerY, 96, 96), rect);
}

QTEST_GUILESS_MAIN(TestPrintLayout)
#include "tst_printlayout.moc"
