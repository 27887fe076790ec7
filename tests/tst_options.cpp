// The Options tab: themes and their previews, the background pictures of the two search tabs, and
// the buttons that open the other windows.
#include "AtomicFile.h"
#include "BackgroundPage.h"
#include "CollectionList.h"
#include "Main.h"
#include "MakePortableDlg.h"
#include "Pictures.h"
#include "ReadOnlyFolder.h"
#include "TestEnvironment.h"
#include "TestFiles.h"
#include "Themes.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QStyle>
#include <QTabWidget>
#include <QTest>
#include <QtEndian>

#include <sys/stat.h>
#include <zlib.h>

using namespace Cinvara;
using namespace Cinvara::Test;

// Registers Button with Qt's type system, so the data tables can hold Button values and
// QList<Button> columns.
Q_DECLARE_METATYPE(Cinvara::Button)

namespace {

// Listed in the same order as ComboBox2. Index i of this list pairs with kStyleNames.at(i), the
// look that theme applies, and with kPreviewNames.at(i), the hidden label that holds its preview.
const QStringList kThemeNames{"Antartica",  "Classic Interface", "Dark Knight",
                              "Dark Water", "Night Erruption",   "Under the stars"};
const QStringList kStyleNames{"Iceberg Classico", "Windows",       "TabletDark",
                              "Aqua Graphite",    "Ruby Graphite", "Cyan Night"};
// Object names of the hidden labels that keep each theme's preview; the test finds them by name
// with findChild.
const QStringList kPreviewNames{"I0", "i1", "i2", "I3", "i4", "i5"};

// The exact text expected from the program's error prompt for a saved picture that no longer
// exists. It is compared character for character, so spacing and spelling must stay as the program
// writes them.
const QString kGoneQuestion = QStringLiteral(
    "This picture does not exist anymore. No custom  background picture is yet defined, do you want to browse for a "
    "picture backgound?");
// Asked before a Browse on tab 1 in portable mode. It differs from the tab 2 wording only in its
// last words, and browse() picks one of the two by tab.
const QString kCopyQuestion1 = QStringLiteral(
    "You are in Portable Mode. Do you want to copy the picture to the portable path and use this path instead?");
const QString kCopyQuestion2 =
    QStringLiteral("You are in Portable Mode. Do you want to copy the picture to the portable path and use this path?");
// The error shown when the copy beside the program fails. browse() expects it last, with a Cancel
// button only.
const QString kCopyFailed = QStringLiteral("Unable to copy the backgound picture to media. Operation aborted");

// A PNG chunk: length, type, data and the checksum of type and data.
QByteArray pngChunk(const char* type, const QByteArray& data)
{
    // The checksum covers the type and the data, while the length field counts only the data. For
    // IEND, with no data, the chunk is 12 bytes: a zero length, the four type letters and the CRC.
    QByteArray body = QByteArray(type) + data;
    QByteArray out(4, '\0');
    // The length goes first as four big-endian bytes, as the PNG format requires.
    qToBigEndian<quint32>(quint32(data.size()), out.data());
    out += body;
    QByteArray crc(4, '\0');
    // zlib's crc32 is seeded with 0 and run over type plus data. Its result is stored big-endian
    // after the body.
    qToBigEndian<quint32>(quint32(crc32(0, reinterpret_cast<const Bytef*>(body.constData()), uInt(body.size()))),
                          crc.data());
    return out + crc;
}

// A real, complete black-and-white PNG of width by height: a few kilobytes on disk, a bitmap of
// hundreds of megabytes once decoded whole.
QByteArray hugePng(int width, int height)
{
    // IHDR carries 13 bytes: width, height, bit depth, colour type, compression, filter and
    // interlace. Only the width, height and bit depth are set; the other bytes stay zero.
    QByteArray header(13, '\0');
    qToBigEndian<quint32>(quint32(width), header.data());
    qToBigEndian<quint32>(quint32(height), header.data() + 4);
    header[8] = 1; // one bit per pixel, grey
    // The rows are all zero bytes, so they compress to almost nothing at level 9. For 20000 x
    // 20000 this is 20000 × 2502 bytes, about 50 MB, before compression.
    const QByteArray rows(qsizetype(height) * (width / 8 + 2), '\0');
    // qCompress puts a four-byte length in front of the zlib stream. Dropping it leaves the plain
    // zlib stream that IDAT holds.
    const QByteArray packed = qCompress(rows, 9).mid(4); // zlib's stream without Qt's length prefix
    // The signature comes first, then IHDR, IDAT and IEND in the order the format requires.
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + pngChunk("IHDR", header) + pngChunk("IDAT", packed) +
        pngChunk("IEND", QByteArray());
}

// A JPEG whose frame header says width by height; its few blocks of data decode as grey beyond them.
QByteArray hugeJpeg(int width, int height)
{
    // Starts from a real 64x64 JPEG, so its tables and scan data stay decodable and only the
    // declared size changes.
    QByteArray bytes = pictureBytes("JPEG", QSize(64, 64));
    // Looks for the 0xFF 0xC0 baseline start-of-frame marker. After the marker come a two-byte
    // length and a one-byte precision, so the height sits at offset 5 and the width at offset 7.
    // The i + 9 bound keeps both two-byte writes inside the array.
    for (int i = 0; i + 9 < bytes.size(); ++i) {
        if (uchar(bytes[i]) == 0xFF && uchar(bytes[i + 1]) == 0xC0) {
            // The sizes are written as 16-bit big-endian values, so a width or height above 65535
            // would be cut. 20000 fits.
            qToBigEndian<quint16>(quint16(height), bytes.data() + i + 5);
            qToBigEndian<quint16>(quint16(width), bytes.data() + i + 7);
            return bytes;
        }
    }
    // An empty result when no baseline frame header is found. The row would then write an empty
    // file.
    return QByteArray();
}

QString visibleFile(const QString& folder, const QString& name)
{
    // QDir::filePath joins the folder and the name with one separator.
    return QDir(folder).filePath(name);
}

// Files beside the program whose names start with a dot: what an interrupted write would leave.
QStringList leftAside(const QString& folder)
{
    // Only files are listed, including hidden and system ones whose names start with a dot.
    // Folders are left out, so browse() can require the list to be empty after every copy, whether
    // it succeeded or failed.
    return QDir(folder).entryList({QStringLiteral(".*")}, QDir::Files | QDir::Hidden | QDir::System);
}

} // namespace

// A Qt Test case: each private slot is a test, and a slot ending in _data feeds rows to the slot
// of the same name. init and cleanup run around every row, so each row gets a fresh environment
// and program.
class TestOptions : public QObject
{
    Q_OBJECT
private slots:
    // Runs once, before any row of any test.
    void initTestCase();
    // Runs before each row.
    void init();
    // Runs after each row, even one that failed.
    void cleanup();

    void choosingPreviewsApplyingApplies_data();
    void choosingPreviewsApplyingApplies();
    void savedThemeAtStart_data();
    void savedThemeAtStart();
    void everyTextReadableInEveryLook_data();
    void everyTextReadableInEveryLook();
    void screenshotOfEveryLook_data();
    void screenshotOfEveryLook();
    void pictureForTheReadme();

    void backgroundSwitchHidesBoth();
    void tickingCustomBackground_data();
    void tickingCustomBackground();
    void browse_data();
    void browse();
    void clearBringsBackTheArt_data();
    void clearBringsBackTheArt();
    void unusualPictures_data();
    void unusualPictures();
    void buttonsOpenTheirWindows_data();
    void buttonsOpenTheirWindows();

private:
    // Starts the program with these settings lines under [Settings].
    TForm1& start(const QByteArray& settings = QByteArray());
    // A picture file of its own colour, made in the scratch folder.
    QString picture(const QString& name, QColor colour = QColor(200, 40, 60), QSize size = QSize(40, 30));

    // Made anew in init and dropped in cleanup. start() and picture() use it, so they may only be
    // called between the two.
    std::unique_ptr<TestEnvironment> env;
};

void TestOptions::initTestCase()
{
    // The platform's own look is read before any look of ours replaces it, as at the program's start.
    QPalette system;
    // The palette is thrown away. Only the call, and the fact that it succeeds, matter here.
    QVERIFY(visualStylePalette(QStringLiteral("Windows"), &system));
}

void TestOptions::init()
{
    // Every start begins in the look the program applies before its first window.
    QVERIFY(applyVisualStyle(QStringLiteral("Aqua Graphite")));
    // A new scratch environment per row. If it cannot be set up, isValid fails the row before any
    // test code runs.
    env = std::make_unique<TestEnvironment>();
    QVERIFY(env->isValid());
}

void TestOptions::cleanup()
{
    // Clears any injected write fault first, so a row that failed mid-copy cannot leave the next
    // row writing to a "full" disk.
    setWriteFaultForTesting(WriteFault{});
    // env is still null when init stopped before making it, so the pending-prompt check is skipped
    // then. Answers that were scripted but never consumed fail the row.
    if (env)
        QVERIFY2(env->prompts.pending() == 0, "The test scripted answers to prompts that never came");
    // The environment is destroyed only after the checks above have read it.
    env.reset();
}

TForm1& TestOptions::start(const QByteArray& settings)
{
    // The settings are placed under a [Settings] header with CRLF line ends. Each line passed in
    // must carry its own CRLF.
    env->writeIni("[Settings]\r\n" + settings);
    // The returned main window is only meant to be used within the current row.
    return *env->start().Form1;
}

QString TestOptions::picture(const QString& name, QColor colour, QSize size)
{
    // Made in the scratch root, not in the program's folder.
    const QString path = visibleFile(env->root(), name);
    writeBytes(
        path,
        pictureBytes(QFileInfo(name).suffix().compare("png", Qt::CaseInsensitive) == 0 ? "PNG" : "JPEG", size, colour));
    return path;
}

// --- Themes ---------------------------------------------------------------------------------------------

void TestOptions::choosingPreviewsApplyingApplies_data()
{
    // One row per theme, named after it, carrying its index.
    QTest::addColumn<int>("index");
    for (int i = 0; i < kThemeNames.size(); ++i)
        QTest::newRow(qPrintable(kThemeNames.at(i))) << i;
}

void TestOptions::choosingPreviewsApplyingApplies()
{
    QFETCH(int, index);
    // Starts with Theme=3 saved, so the look applied at start matches the one from init.
    TForm1& w = start("Theme=3\r\n");
    QCOMPARE(w.ComboBox2->count(), kThemeNames.size());
    for (int i = 0; i < kThemeNames.size(); ++i)
        QCOMPARE(w.ComboBox2->itemText(i), kThemeNames.at(i));
    QPalette expected;
    QVERIFY(visualStylePalette(kStyleNames.at(index), &expected));
    // "Aqua Graphite" is kStyleNames.at(3), the look init applied. Choosing a theme must leave the
    // application in it.
    QPalette darkWater;
    QVERIFY(visualStylePalette(QStringLiteral("Aqua Graphite"), &darkWater));

    // Choosing shows the preview and changes nothing else; a theme other than the current one is
    // chosen first, so that the choice is a change.
    w.ComboBox2->setCurrentIndex(index == 0 ? 1 : 0);
    // Choosing the same index twice would emit no change, which is why a different index is
    // selected just before.
    w.ComboBox2->setCurrentIndex(index);
    // I7 is the visible preview. Its image is compared pixel for pixel with the hidden label's
    // picture.
    const QImage preview = w.I7->pixmap().toImage();
    QVERIFY(!preview.isNull());
    const auto* kept = w.findChild<QLabel*>(kPreviewNames.at(index));
    QVERIFY(kept);
    // The source label stays hidden; it only stores the picture.
    QVERIFY(!kept->isVisibleTo(&w));
    QCOMPARE(preview, kept->pixmap().toImage());
    // The preview is drawn in the look's own colours: its corner is the look's window colour.
    QCOMPARE(preview.pixelColor(1, 1).rgb(), expected.color(QPalette::Window).rgb());
    // The application palette has not moved: choosing alone applies nothing.
    QCOMPARE(QApplication::palette().color(QPalette::Window), darkWater.color(QPalette::Window));

    // Applying changes every window at once: those shown now and those shown later.
    w.show();
    // Button38Click is the "Apply Theme" action. Form9 is shown only afterwards, to prove that
    // windows opened later get the look as well.
    w.Button38Click();
    env->forms->Form9->show();
    // Four roles are checked in each of the two windows against the chosen look's palette.
    for (const QWidget* window : std::initializer_list<const QWidget*>{&w, env->forms->Form9}) {
        for (const auto role : {QPalette::Window, QPalette::WindowText, QPalette::Base, QPalette::Highlight})
            QCOMPARE(window->palette().color(role), expected.color(role));
    }
    // Our own looks are drawn by the Fusion style.
    if (index != 1)
        QCOMPARE(QApplication::style()->name().toLower(), QStringLiteral("fusion"));
    // Nothing of it reaches the settings file.
    QCOMPARE(env->readIni(), QByteArray("[Settings]\r\nTheme=3\r\n"));
}

void TestOptions::savedThemeAtStart_data()
{
    // The raw Theme line, the combo index expected after start, and the look whose palette the
    // application must then have.
    QTest::addColumn<QByteArray>("theme");
    QTest::addColumn<int>("selected");
    QTest::addColumn<QString>("look");
    // A valid Theme=n selects index n and applies kStyleNames.at(n). For example, 1 gives
    // "Windows".
    QTest::newRow("classic") << QByteArray("Theme=1\r\n") << 1 << "Windows";
    QTest::newRow("night erruption") << QByteArray("Theme=4\r\n") << 4 << "Ruby Graphite";
    // With no Theme line, or with one that is not a number, index 3 is selected.
    QTest::newRow("absent: dark water") << QByteArray() << 3 << "Aqua Graphite";
    QTest::newRow("not a number: dark water") << QByteArray("Theme=dark\r\n") << 3 << "Aqua Graphite";
    // Outside the list nothing is selected and nothing applied: the look set before the windows stays.
    QTest::newRow("past the end") << QByteArray("Theme=6\r\n") << -1 << "Aqua Graphite";
    // A negative value is treated like one past the end: nothing is selected.
    QTest::newRow("negative") << QByteArray("Theme=-1\r\n") << -1 << "Aqua Graphite";
}

void TestOptions::savedThemeAtStart()
{
    QFETCH(QByteArray, theme);
    QFETCH(int, selected);
    QFETCH(QString, look);
    TForm1& w = start(theme);
    // The palette is checked before the window is ever shown, so it has to be applied during
    // start.
    QVERIFY(!w.isVisible());
    // The index is -1 for the out-of-range rows.
    QCOMPARE(w.ComboBox2->currentIndex(), selected);
    QPalette expected;
    QVERIFY(visualStylePalette(look, &expected));
    for (const auto role : {QPalette::Window, QPalette::WindowText, QPalette::Button, QPalette::Highlight})
        QCOMPARE(QApplication::palette().color(role), expected.color(role));
    // "Apply Theme" with nothing selected leaves the look as it is.
    w.Button38Click();
    // For out-of-range rows this is the case with nothing selected. For the other rows, applying
    // the current choice again keeps the same Window colour.
    QCOMPARE(QApplication::palette().color(QPalette::Window), expected.color(QPalette::Window));
}

void TestOptions::everyTextReadableInEveryLook_data()
{
    QTest::addColumn<QString>("look");
    // Rows are named by theme but carry the look name, which is what visualStylePalette takes.
    for (int i = 0; i < kStyleNames.size(); ++i)
        QTest::newRow(qPrintable(kThemeNames.at(i))) << kStyleNames.at(i);
}

void TestOptions::everyTextReadableInEveryLook()
{
    QFETCH(QString, look);
    QPalette palette;
    // Only the palette is checked; no window is started for this test.
    QVERIFY(visualStylePalette(look, &palette));
    // Each text colour and the backgrounds the styles draw it on.
    const QList<QPair<QPalette::ColorRole, QPalette::ColorRole>> pairs{
        {QPalette::WindowText, QPalette::Window},
        {QPalette::Text, QPalette::Base},
        {QPalette::Text, QPalette::AlternateBase},
        {QPalette::ButtonText, QPalette::Button},
        {QPalette::HighlightedText, QPalette::Highlight},
        {QPalette::ToolTipText, QPalette::ToolTipBase},
        {QPalette::Link, QPalette::Base},
        {QPalette::Link, QPalette::Window},
    };
    // Both the Active and the Inactive groups are checked, since a window that loses focus draws
    // with its Inactive colours. The Disabled group is not checked.
    for (const auto group : {QPalette::Active, QPalette::Inactive}) {
        for (const auto& [text, background] : pairs) {
            // 4.5 is the contrast WCAG sets for ordinary text.
            const double ratio = contrastRatio(palette.color(group, text), palette.color(group, background));
            QVERIFY2(ratio >= 4.5,
                     qPrintable(QStringLiteral("%1: text role %2 on role %3 has a contrast of %4")
                                    .arg(look)
                                    .arg(int(text))
                                    .arg(int(background))
                                    .arg(ratio, 0, 'f', 2)));
        }
    }
    // Labels and ticks of the search tabs stand on the built-in art: every pixel of it keeps the text
    // readable too.
    const QColor text = palette.color(QPalette::WindowText);
    for (const BuiltInArt art : {BuiltInArt::OnlineSearch, BuiltInArt::OfflineCollection}) {
        // The art is drawn in the look's own palette at 420x300.
        const QImage image = builtInArtPicture(art, palette, QSize(420, 300)).toImage();
        // Starts from 21, the largest possible contrast ratio (black against white), so any
        // sampled pixel can only lower it.
        double worst = 21;
        // Every third pixel in each direction is sampled: 140 × 100 = 14000 samples for 420x300.
        for (int y = 0; y < image.height(); y += 3) {
            for (int x = 0; x < image.width(); x += 3)
                worst = std::min(worst, contrastRatio(text, image.pixelColor(x, y)));
        }
        QVERIFY2(worst >= 4.5,
                 qPrintable(QStringLiteral("%1: text on the built-in art %2 has a contrast of %3")
                                .arg(look)
                                .arg(int(art))
                                .arg(worst, 0, 'f', 2)));
    }
}

void TestOptions::screenshotOfEveryLook_data()
{
    QTest::addColumn<int>("index");
    for (int i = 0; i < kThemeNames.size(); ++i)
        QTest::newRow(qPrintable(kThemeNames.at(i))) << i;
}

void TestOptions::screenshotOfEveryLook()
{
    // For a person to look at: the main window at its starting size in each look, beside the suite.
    QFETCH(int, index);
    // The theme index is saved as the setting, so the look is the one applied at start, not
    // through Apply.
    TForm1& w = start("Theme=" + QByteArray::number(index) + "\r\n");
    w.show();
    // Waiting until the window is exposed lets grab() draw the real layout at its starting size.
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // Files go to a looks folder beside the test program, created if needed.
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/looks");
    QVERIFY(QDir().mkpath(folder));
    // Two tabs are captured per theme, with one file each.
    for (int tab : {0, 3}) {
        w.PageControl1->setCurrentIndex(tab);
        // The Options tab is shown where its theme and preview are.
        if (auto* scroll = w.TabSheet4->findChild<QScrollArea*>())
            scroll->ensureWidgetVisible(w.I7);
        // grab() renders at the window's device pixel ratio. For example, an 800x600 window at
        // ratio 2 gives a 1600x1200 image, which is what the size check below expects.
        const QImage shot = w.grab().toImage();
        const QString path =
            QStringLiteral("%1/%2 - %3.png").arg(folder, kThemeNames.at(index), w.PageControl1->tabText(tab));
        QVERIFY(shot.save(path));
        QCOMPARE(QImage(path).size(), w.size() * w.devicePixelRatio());
    }
}

void TestOptions::pictureForTheReadme()
{
    // The main window in use, as the README shows it: a small collection on the offline tab, one
    // record chosen. Written beside the suite; a person copies it to docs/ when the window changes.
    const QString collection = env->root() + QStringLiteral("/films");
    QVERIFY(QDir().mkpath(collection));
    // Title, year and genre for each record, and the colour of its generated poster.
    const struct
    {
        const char* title;
        const char* year;
        const char* genre;
        QColor colour;
    } films[] = {{"Heat", "1995", "Action, Crime, Drama", QColor(0x8a, 0x3b, 0x12)},
                 {"Metropolis", "1927", "Drama, Sci-Fi", QColor(0x2a, 0x4d, 0x69)},
                 {"Vertigo", "1958", "Mystery, Romance, Thriller", QColor(0x5b, 0x2a, 0x6e)}};
    for (const auto& film : films) {
        const QString title = QString::fromLatin1(film.title);
        // Each record is a .txt file: the title line, then the YEAR, GENRE, TYPE and PLOT
        // headings, each followed by its value and a blank line, all with CRLF line ends.
        writeBytes(collection + QLatin1Char('/') + title + QStringLiteral(".txt"),
                   QByteArray(film.title) + "\r\n\r\nYEAR\r\n" + film.year + "\r\n\r\nGENRE\r\n" + film.genre +
                       "\r\n\r\nTYPE\r\nmovie\r\n\r\nPLOT\r\nA record kept in a folder of its own.\r\n\r\n");
        // The poster is filled with the film's colour. The title is drawn centred, 16 px in from
        // the sides and clear of the bottom 60 px, and the year is drawn centred 40 px above the
        // bottom edge.
        QImage poster(300, 444, QImage::Format_RGB32);
        poster.fill(film.colour);
        QPainter painter(&poster);
        painter.setPen(QColor(0xe9, 0xee, 0xf2));
        QFont font = painter.font();
        font.setPixelSize(34);
        font.setBold(true);
        painter.setFont(font);
        painter.drawText(poster.rect().adjusted(16, 0, -16, -60), Qt::AlignCenter | Qt::TextWordWrap, title);
        font.setPixelSize(22);
        painter.setFont(font);
        painter.drawText(poster.rect().adjusted(0, 0, 0, -40), Qt::AlignHCenter | Qt::AlignBottom,
                         QString::fromLatin1(film.year));
        // Painting ends before the image is saved.
        painter.end();
        // The poster shares the record's base name and is saved as a JPEG at quality 85.
        QVERIFY(poster.save(collection + QLatin1Char('/') + title + QStringLiteral(".jpg"), "JPEG", 85));
    }
    TForm1& w = start("SavingPath=" + collection.toUtf8() + "\r\n");
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    w.showOfflineTab();
    // indexOf gives -1 when no Metropolis.txt entry exists. posterShown() below then fails the
    // test.
    w.MovieList->selectRow(int(w.MovieList->entries().indexOf(QStringLiteral("Metropolis.txt"))));
    w.MovieListClick();
    QVERIFY(w.posterShown());
    // The shot is scaled to 640 pixels wide; its height follows in proportion.
    const QImage shot = w.grab().toImage().scaledToWidth(640, Qt::SmoothTransformation);
    const QString path = QCoreApplication::applicationDirPath() + QStringLiteral("/looks/readme-main-window.png");
    QVERIFY(QDir().mkpath(QFileInfo(path).path()));
    QVERIFY(shot.save(path));
}

// --- Background pictures ------------------------------------------------------------------------------

void TestOptions::backgroundSwitchHidesBoth()
{
    // A 40x30 PNG. Only tab 1 is given it, together with its Used flag.
    const QString custom = picture(QStringLiteral("custom.png"));
    TForm1& w = start("BckTab1=" + custom.toUtf8() + "\r\nBckTab1Used=1\r\n");
    QVERIFY(!w.Image3->showsBuiltInArt());
    // Tab 2 has no custom picture, so it shows the built-in art.
    QVERIFY(w.Image5->showsBuiltInArt());
    // The first click unticks CheckBox8, so it starts ticked. The four clicks then alternate,
    // hiding and showing both pictures together.
    for (bool shown : {false, true, false, true}) {
        w.CheckBox8->click();
        QCOMPARE(w.CheckBox8->isChecked(), shown);
        // isVisibleTo is measured against each tab sheet, so it works while the main window is
        // never shown.
        QCOMPARE(w.Image3->isVisibleTo(w.TabSheet1), shown);
        QCOMPARE(w.Image5->isVisibleTo(w.TabSheet2), shown);
        // Hiding keeps what each shows, the custom picture and the built-in art alike.
        QVERIFY(!w.Image3->showsBuiltInArt());
        QVERIFY(w.Image5->showsBuiltInArt());
    }
    // Hiding and showing never asks anything.
    QVERIFY(env->prompts.calls.isEmpty());
}

void TestOptions::tickingCustomBackground_data()
{
    // The tab under test, what its box holds at start, the scripted replies, the file picked in
    // the dialog, and the state expected after one click on the tick.
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("inBox"); // "picture", "gone", "empty", "not a picture"
    QTest::addColumn<QList<Button>>("answers"); // to the question of a file gone, then the dialog
    QTest::addColumn<QString>("browsed"); // the file chosen in the dialog, when it is shown
    QTest::addColumn<bool>("ticked");
    QTest::addColumn<bool>("pictureShown");
    QTest::addColumn<QString>("boxAfter"); // "same", "empty", "browsed"

    // The plain cases run on both tabs; the prompt cases run on one tab each.
    for (int tab : {1, 2}) {
        const QByteArray t = "tab " + QByteArray::number(tab) + ": ";
        QTest::newRow(t + "file there: shown")
            << tab << "picture" << QList<Button>() << QString() << true << true << "same";
        QTest::newRow(t + "empty box: nothing")
            << tab << "empty" << QList<Button>() << QString() << true << false << "empty";
    }
    // Answering No unticks the box and empties its path.
    QTest::newRow("tab 1: file gone, No")
        << 1 << "gone" << QList<Button>{Button::No} << QString() << false << false << "empty";
    // Yes opens the dialog. The picked 40x30 picture is shown and its path fills the box.
    QTest::newRow("tab 2: file gone, Yes, browsed")
        << 2 << "gone" << QList<Button>{Button::Yes, Button::Ok} << "other.png" << true << true << "browsed";
    // Cancelling the dialog keeps the tick but shows the art, and the old path stays in the box.
    QTest::newRow("tab 1: file gone, Yes, dialog cancelled")
        << 1 << "gone" << QList<Button>{Button::Yes, Button::Cancel} << QString() << true << false << "same";
    // An unreadable file gives one error. The tick stays, the art is shown and the path is kept.
    QTest::newRow("tab 1: not a picture")
        << 1 << "not a picture" << QList<Button>() << QString() << true << false << "same";
}

void TestOptions::tickingCustomBackground()
{
    QFETCH(int, tab);
    QFETCH(QString, inBox);
    QFETCH(QList<Button>, answers);
    QFETCH(QString, browsed);
    QFETCH(bool, ticked);
    QFETCH(bool, pictureShown);
    QFETCH(QString, boxAfter);

    QString path;
    // For "empty" the path stays empty, so the settings line reads "BckTabN=" with nothing after
    // it.
    if (inBox == QLatin1String("picture"))
        path = picture(QStringLiteral("mine.png"));
    else if (inBox == QLatin1String("gone"))
        path = visibleFile(env->root(), QStringLiteral("gone.png"));
    else if (inBox == QLatin1String("not a picture"))
        writeBytes(path = visibleFile(env->root(), QStringLiteral("notes.png")), "not a picture at all");
    // The file to browse to is made only for rows that name one, in dark green.
    const QString other = browsed.isEmpty() ? QString() : picture(browsed, Qt::darkGreen);
    const QByteArray key = tab == 1 ? "BckTab1" : "BckTab2";
    // Only the path is saved, with no Used flag, so the box starts unticked.
    const QByteArray ini = key + "=" + path.toUtf8() + "\r\n";
    TForm1& w = start(ini);
    QCheckBox* box = tab == 1 ? w.CheckBox9 : w.CheckBox10;
    QLineEdit* edit = tab == 1 ? w.Edit7 : w.Edit8;
    BackgroundImage* image = tab == 1 ? w.Image3 : w.Image5;
    QCOMPARE(edit->text(), path);
    QVERIFY(!box->isChecked());

    // All replies are queued before the click: first the answer to the "file gone" question.
    if (!answers.isEmpty())
        env->prompts.answer(PromptType::Message, answers.at(0));
    if (answers.size() > 1) {
        // The second reply drives the open dialog: Cancel cancels it, and anything else picks the
        // other file.
        if (answers.at(1) == Button::Cancel)
            env->prompts.cancel(PromptType::OpenPicture);
        else
            env->prompts.choose(PromptType::OpenPicture, other);
    }
    // An unreadable picture is reported once, and the test answers Ok.
    if (inBox == QLatin1String("not a picture"))
        env->prompts.answer(PromptType::Message, Button::Ok);
    box->click();

    if (inBox == QLatin1String("gone")) {
        QCOMPARE(env->prompts.calls.first().text, kGoneQuestion);
        QCOMPARE(env->prompts.calls.first().kind, MessageKind::Error);
        QCOMPARE(env->prompts.calls.first().buttons, Button::Yes | Button::No);
    } else if (inBox == QLatin1String("not a picture")) {
        // Only the start of the message, up to the path, is compared; the reason after it is not.
        QVERIFY(env->prompts.texts().value(0).startsWith(QStringLiteral("Cannot read the picture \"") + path));
        QCOMPARE(env->prompts.calls.first().kind, MessageKind::Error);
    } else {
        QVERIFY(env->prompts.calls.isEmpty());
    }
    QCOMPARE(box->isChecked(), ticked);
    QCOMPARE(!image->showsBuiltInArt(), pictureShown);
    if (pictureShown)
        QCOMPARE(image->pixmap().size(), QSize(40, 30));
    // "same" expects the starting path, "browsed" the picked file, and "empty" an empty string.
    const QString expectedBox = boxAfter == QLatin1String("same") ? path
        : boxAfter == QLatin1String("browsed")                    ? other
                                                                  : QString();
    QCOMPARE(edit->text(), expectedBox);
    // The box's path is the one kept for the current (fixed) mode.
    QCOMPARE(w.backgroundPath(tab, false), expectedBox);
    // The settings file is unchanged: ticking and browsing write nothing to it.
    QCOMPARE(env->readIni(), "[Settings]\r\n" + ini);
}

void TestOptions::browse_data()
{
    QTest::addColumn<bool>("portable");
    QTest::addColumn<int>("tab");
    QTest::addColumn<bool>("ticked");
    QTest::addColumn<QString>("beside"); // what already lies beside the program: "", "other", "same"
    QTest::addColumn<QList<Button>>("answers"); // copy question, then the overwrite question
    QTest::addColumn<QString>("fault"); // "", "disk full", "read-only"
    QTest::addColumn<QString>("boxAfter"); // "chosen", "copy", "as before"
    QTest::addColumn<QString>("besideAfter"); // "", "other", "chosen"

    // Fixed mode asks nothing and copies nothing; the box takes the chosen path.
    QTest::newRow("fixed mode, tab 1") << false << 1 << true << "" << QList<Button>() << ""
                                       << "chosen"
                                       << "";
    QTest::newRow("fixed mode, tab 2, unticked") << false << 2 << false << "" << QList<Button>() << ""
                                                 << "chosen"
                                                 << "";
    // Cancelling the copy question keeps the original location in the box.
    QTest::newRow("portable, Cancel: picture stays where it is")
        << true << 1 << true << "" << QList<Button>{Button::Cancel} << ""
        << "chosen"
        << "";
    // Yes copies the picture into the program's folder under the same name, and the box points at
    // the copy.
    QTest::newRow("portable, Yes: copied beside the program")
        << true << 2 << true << "" << QList<Button>{Button::Yes} << ""
        << "copy"
        << "chosen";
    // When the name is taken and the overwrite question is cancelled, the box is left empty and
    // the other file stays untouched.
    QTest::newRow("portable, Yes, name taken, Cancel: as it was")
        << true << 1 << true << "other" << QList<Button>{Button::Yes, Button::Cancel} << ""
        << "as before"
        << "other";
    QTest::newRow("portable, Yes, name taken, Yes: replaced")
        << true << 1 << true << "other" << QList<Button>{Button::Yes, Button::Yes} << ""
        << "copy"
        << "chosen";
    // The write is made to fail after 100 bytes. Nothing of it, not even a temporary dot file, may
    // remain.
    QTest::newRow("portable, Yes, disk full: no half file")
        << true << 1 << true << "" << QList<Button>{Button::Yes} << "disk full"
        << "as before"
        << "";
    // A failed overwrite must leave the existing file's bytes whole.
    QTest::newRow("portable, Yes, name taken, Yes, disk full: old file whole")
        << true << 2 << true << "other" << QList<Button>{Button::Yes, Button::Yes} << "disk full"
        << "as before"
        << "other";
    QTest::newRow("portable, Yes, read-only folder")
        << true << 1 << true << "" << QList<Button>{Button::Yes} << "read-only"
        << "as before"
        << "";
    // The chosen file already is the target. Copying it onto itself must keep its bytes.
    QTest::newRow("portable, Yes, chosen from beside the program")
        << true << 1 << true << "same" << QList<Button>{Button::Yes} << ""
        << "copy"
        << "chosen";
}

void TestOptions::browse()
{
    QFETCH(bool, portable);
    QFETCH(int, tab);
    QFETCH(bool, ticked);
    QFETCH(QString, beside);
    QFETCH(QList<Button>, answers);
    QFETCH(QString, fault);
    QFETCH(QString, boxAfter);
    QFETCH(QString, besideAfter);

    // In the "same" row the picked file lies in the program's folder; otherwise it lies in the
    // scratch root.
    const QString chosen = beside == QLatin1String("same") ? visibleFile(env->appFolder(), QStringLiteral("night.jpg"))
                                                           : visibleFile(env->root(), QStringLiteral("night.jpg"));
    const QByteArray chosenBytes = pictureBytes("JPEG", QSize(40, 30), Qt::darkBlue);
    writeBytes(chosen, chosenBytes);
    // Where a portable copy lands: the program's folder, under the picked file's name.
    const QString target = visibleFile(env->appFolder(), QStringLiteral("night.jpg"));
    const QByteArray otherBytes = pictureBytes("JPEG", QSize(12, 12), Qt::yellow);
    // A different 12x12 yellow picture takes the name first, so it can be told apart from the
    // chosen file.
    if (beside == QLatin1String("other"))
        writeBytes(target, otherBytes);

    const QByteArray used = tab == 1 ? "BckTab1Used" : "BckTab2Used";
    // SavingPath makes the scratch root the collection folder, where the dialog must open. No
    // BckTab path is saved, so the box starts empty.
    const QByteArray ini = used + "=" + (ticked ? "1" : "0") + "\r\nSavingPath=" + env->root().toUtf8() + "\r\n";
    TForm1& w = start(ini);
    if (portable) {
        // Form9's Button1Click switches to portable mode.
        env->forms->Form9->Button1Click();
        QVERIFY(env->forms->state.portable());
    }
    // Kept to prove that a portable Browse leaves the fixed-mode path alone.
    const QString fixedBefore = w.backgroundPath(tab, false);
    QCheckBox* box = tab == 1 ? w.CheckBox9 : w.CheckBox10;
    QLineEdit* edit = tab == 1 ? w.Edit7 : w.Edit8;
    BackgroundImage* image = tab == 1 ? w.Image3 : w.Image5;
    // Prompts from start and from the mode switch are dropped, so only this Browse is checked.
    env->prompts.clear();

    // The dialog returns the chosen file; the replies follow in the order the questions come.
    env->prompts.choose(PromptType::OpenPicture, chosen);
    for (Button answer : answers)
        env->prompts.answer(PromptType::Message, answer);
    const bool failing = !fault.isEmpty();
    // A failing copy adds the error prompt, answered with Cancel.
    if (failing)
        env->prompts.answer(PromptType::Message, Button::Cancel);
    std::unique_ptr<ReadOnlyFolder> readOnly;
    if (fault == QLatin1String("disk full"))
        setWriteFaultForTesting(WriteFault{WriteFault::AfterBytes, 100, QStringLiteral("night.jpg")});
    if (fault == QLatin1String("read-only")) {
        readOnly = std::make_unique<ReadOnlyFolder>(env->appFolder());
        // Some systems cannot make the folder read-only, and the row is skipped there.
        if (!readOnly->effective())
            QSKIP("The application folder cannot be made read-only here");
    }
    (tab == 1 ? w.Button47 : w.Button48)->click();
    // The folder's permissions and the write fault are restored right after the click, so the
    // checks below read files normally.
    readOnly.reset();
    setWriteFaultForTesting(WriteFault{});

    // The dialog starts in the collection folder and offers every picture format.
    const PromptCall dialog = env->prompts.calls.first();
    QCOMPARE(dialog.type, PromptType::OpenPicture);
    QCOMPARE(dialog.dialog.initialFolder, w.collectionFolder());
    // An empty filter means every picture format is offered.
    QVERIFY(dialog.dialog.filter.isEmpty());
    QStringList expectedTexts;
    if (portable)
        expectedTexts << (tab == 1 ? kCopyQuestion1 : kCopyQuestion2);
    // The overwrite question is expected only when a second reply was scripted.
    if (answers.size() > 1)
        expectedTexts << target + QStringLiteral(" already exist. Do you want to overwrite the file?");
    if (failing)
        expectedTexts << kCopyFailed;
    // The texts must match in number and in order.
    QCOMPARE(env->prompts.texts(), expectedTexts);
    if (failing) {
        QCOMPARE(env->prompts.calls.last().kind, MessageKind::Error);
        // The failure is an error with Cancel as its only button.
        QCOMPARE(env->prompts.calls.last().buttons, Buttons(Button::Cancel));
    }

    // "as before" expects an empty box, since no path was saved for this tab at start.
    const QString expectedBox = boxAfter == QLatin1String("chosen") ? chosen
        : boxAfter == QLatin1String("copy")                         ? target
                                                                    : QString();
    QCOMPARE(edit->text(), expectedBox);
    // The path is kept for the current mode only.
    QCOMPARE(w.backgroundPath(tab, portable), expectedBox);
    // In portable mode the fixed-mode path must be what it was before the click.
    if (portable)
        QCOMPARE(w.backgroundPath(tab, false), fixedBefore);
    // Given up with an empty box, the tick cannot be used; otherwise it can.
    QCOMPARE(box->isEnabled(), boxAfter != QLatin1String("as before"));
    // The picture is shown only when the tick was on and a path was kept.
    QCOMPARE(!image->showsBuiltInArt(), ticked && boxAfter != QLatin1String("as before"));

    // With nothing expected beside the program, the target must not exist.
    if (besideAfter.isEmpty())
        QVERIFY(!QFileInfo::exists(target));
    else
        QCOMPARE(fileBytes(target), besideAfter == QLatin1String("other") ? otherBytes : chosenBytes);
    // The source file is never changed, not even when it is the target itself.
    QCOMPARE(fileBytes(chosen), chosenBytes);
    // No dot-named leftover of an interrupted write remains in the program's folder.
    QCOMPARE(leftAside(env->appFolder()), QStringList());
    QCOMPARE(env->readIni(), "[Settings]\r\n" + ini);
}

void TestOptions::clearBringsBackTheArt_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<bool>("portable");
    QTest::newRow("tab 1, fixed") << 1 << false;
    QTest::newRow("tab 2, fixed") << 2 << false;
    QTest::newRow("tab 2, portable") << 2 << true;
}

void TestOptions::clearBringsBackTheArt()
{
    QFETCH(int, tab);
    QFETCH(bool, portable);
    // The same picture exists in the scratch root and, as a copy, in the program's folder.
    const QString mine = picture(QStringLiteral("mine.png"));
    const QString inApp = visibleFile(env->appFolder(), QStringLiteral("mine.png"));
    QVERIFY(QFile::copy(mine, inApp));
    const QByteArray n = QByteArray::number(tab);
    // A fixed path (BckTabN), a portable path (BckTabNP) and the Used flag are saved, plus the
    // mode, so the tab shows a picture at start.
    const QByteArray ini = "BckTab" + n + "=" + mine.toUtf8() + "\r\nBckTab" + n + "P=" + inApp.toUtf8() +
        "\r\nBckTab" + n + "Used=1\r\nPortable Mode=" + (portable ? "1" : "0") + "\r\n";
    TForm1& w = start(ini);
    QCOMPARE(env->forms->state.portable(), portable);
    BackgroundImage* image = tab == 1 ? w.Image3 : w.Image5;
    QVERIFY(!image->showsBuiltInArt());
    // The box shows the path kept for the current mode.
    QCOMPARE((tab == 1 ? w.Edit7 : w.Edit8)->text(), portable ? inApp : mine);

    (tab == 1 ? w.Button49 : w.Button50)->click();
    // Clearing empties the box, unticks the tick and brings the art back.
    QVERIFY((tab == 1 ? w.Edit7 : w.Edit8)->text().isEmpty());
    QVERIFY(!(tab == 1 ? w.CheckBox9 : w.CheckBox10)->isChecked());
    QVERIFY(image->showsBuiltInArt());
    QVERIFY(w.backgroundPath(tab, portable).isEmpty());
    // Only the current mode's path is cleared; the other mode keeps its own.
    QCOMPARE(w.backgroundPath(tab, !portable), portable ? mine : inApp);
    QVERIFY(env->prompts.calls.isEmpty());
    // Clearing writes nothing to the settings file.
    QCOMPARE(env->readIni(), "[Settings]\r\n" + ini);
}

void TestOptions::unusualPictures_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("shown");
    QTest::newRow("20000 x 20000 JPEG: decoded to the screen") << "huge jpeg" << true;
    QTest::newRow("20000 x 20000 PNG: refused, not decoded whole") << "huge png" << false;
    QTest::newRow("text named .jpg") << "text" << false;
    QTest::newRow("empty file") << "empty" << false;
    QTest::newRow("a pipe") << "pipe" << false;
    QTest::newRow("a folder") << "folder" << false;
}

void TestOptions::unusualPictures()
{
    QFETCH(QString, kind);
    QFETCH(bool, shown);
    // Every case uses the name back.jpg, whatever the contents, so the suffix decides nothing.
    const QString path = visibleFile(env->root(), QStringLiteral("back.jpg"));
    if (kind == QLatin1String("huge jpeg"))
        writeBytes(path, hugeJpeg(20000, 20000));
    else if (kind == QLatin1String("huge png"))
        writeBytes(path, hugePng(20000, 20000));
    else if (kind == QLatin1String("text"))
        writeBytes(path, "Title: Heat\r\n");
    else if (kind == QLatin1String("empty"))
        writeBytes(path, QByteArray());
    else if (kind == QLatin1String("pipe"))
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    else
        QVERIFY(QDir().mkdir(path));

    // At start a saved picture that cannot be shown is reported, cleared and its tick disabled.
    env->prompts.answer(PromptType::Message, Button::Ok);
    // The path and the Used flag are saved, so loading happens during start. The prompt reply has
    // to be queued before it.
    TForm1& w = start("BckTab1Used=1\r\nBckTab1=" + path.toUtf8() + "\r\n");
    if (shown) {
        // The message was not needed.
        env->prompts.clear();
        // The decoded picture must be no larger than the largest screen and not empty. A 20000 x
        // 20000 JPEG is therefore scaled down while decoding.
        QVERIFY(!w.Image3->showsBuiltInArt());
        const QSize bound = largestScreenSize();
        const QSize size = w.Image3->pixmap().size();
        QVERIFY2(size.width() <= bound.width() && size.height() <= bound.height() && !size.isEmpty(),
                 qPrintable(QStringLiteral("%1 x %2").arg(size.width()).arg(size.height())));
        return;
    }
    // Exactly one message is shown, starting with the tab name and the path.
    QCOMPARE(env->prompts.texts().size(), 1);
    QVERIFY(env->prompts.texts().first().startsWith(QStringLiteral("Unable to load tab1 background picture. ") + path));
    QVERIFY(w.Image3->showsBuiltInArt());
    // After the refusal the tick is disabled.
    QVERIFY(!w.CheckBox9->isEnabled());

    // Chosen again by Browse, it is reported with the reason and the box keeps the path.
    env->prompts.clear();
    // The tick is enabled and clicked again so that Browse is reached from a ticked state.
    w.CheckBox9->setEnabled(true);
    w.CheckBox9->click();
    // The dialog returns the same bad file, and the error is answered with Ok.
    env->prompts.choose(PromptType::OpenPicture, path).answer(PromptType::Message, Button::Ok);
    // Button47Click is tab 1's Browse.
    w.Button47Click();
    QCOMPARE(env->prompts.texts().size(), 1);
    // This time the message quotes the path and then gives a reason after the colon.
    QVERIFY(env->prompts.texts().first().startsWith(QStringLiteral("Cannot read the picture \"") + path + "\": "));
    // The box keeps the refused path, while the art stays on screen.
    QCOMPARE(w.Edit7->text(), path);
    QVERIFY(w.Image3->showsBuiltInArt());
}

// --- Windows opened from the tab ----------------------------------------------------------------------

void TestOptions::buttonsOpenTheirWindows_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("window");
    // When non-empty, one plain message with this text is expected each time the window is shown.
    QTest::addColumn<QString>("onShowing"); // what the window says when it opens
    QTest::newRow("About") << "Button11"
                           << "AboutBox"
                           << "";
    // With no favourites saved, Form4 reports it as it opens.
    QTest::newRow("Manage Favourite") << "Button34"
                                      << "Form4"
                                      << "They are no favourites to manage";
    QTest::newRow("Manage Info Text") << "Button36"
                                      << "Form5"
                                      << "";
    QTest::newRow("Local HTML Album") << "Button39"
                                      << "Form7"
                                      << "";
    QTest::newRow("Check for Update") << "Button42"
                                      << "Form8"
                                      << "";
    QTest::newRow("Portable Mode On/Off") << "Button43"
                                          << "Form9"
                                          << "";
    QTest::newRow("Create Filtered List") << "Button51"
                                          << "Form12"
                                          << "";
    QTest::newRow("Backup") << "Button53"
                            << "Form16"
                            << "";
}

void TestOptions::buttonsOpenTheirWindows()
{
    QFETCH(QString, button);
    QFETCH(QString, window);
    QFETCH(QString, onShowing);
    // A start with no settings, so there are no favourites and no saved pictures.
    TForm1& w = start();
    w.show();
    auto* pushButton = w.findChild<QPushButton*>(button);
    QVERIFY(pushButton);
    QWidget* shown = nullptr;
    // The window is looked up by object name among those the environment owns, before any click,
    // so the same object can be checked after each showing.
    for (const auto& owned : env->forms->owned) {
        if (owned->objectName() == window)
            shown = owned.get();
    }
    QVERIFY(shown);
    // The plain message on opening is scripted before every click that triggers it.
    if (!onShowing.isEmpty())
        env->prompts.answer(PromptType::Plain);
    pushButton->click();
    QVERIFY(shown->isVisible());
    // Beside the main window, not in its way: the main window still takes input.
    QCOMPARE(shown->windowModality(), Qt::NonModal);
    // No modal widget is active after the click.
    QVERIFY(!QApplication::activeModalWidget());
    QCOMPARE(env->prompts.texts(), onShowing.isEmpty() ? QStringList() : QStringList{onShowing});
    // Closing only hides it; the next click shows the same window again.
    shown->close();
    QVERIFY(!shown->isVisible());
    // The message comes again on the second showing, so it is scripted again.
    if (!onShowing.isEmpty())
        env->prompts.answer(PromptType::Plain);
    pushButton->click();
    QVERIFY(shown->isVisible());
    // The window is closed again so that the next row starts with it hidden.
    shown->close();
}

// QTEST_MAIN creates the application object and runs every test slot. The moc include is needed
// because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestOptions)
#include "tst_options.moc"
