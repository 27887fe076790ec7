// The favourites file and its entries, apart from any window: how an entry is made and read back,
// what the manager's rename box shows of it, the sorting and the file's bytes.

#include "AtomicFile.h"
#include "Favourites.h"
#include "TestFiles.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

using namespace Cinvara;
using namespace Cinvara::Test;

namespace {

// The 39 blanks that every entry puts between its title and "=id". The rows below count lengths
// with it: "Alien" + kGap + "=LjLamj-b0I8" is 5 + 39 + 12 = 56 characters.
const QString kGap(39, QLatin1Char(' '));

} // namespace

class TestFavouritesFile : public QObject
{
    Q_OBJECT

private slots:
    void filePath_data();
    void filePath();
    void entry_data();
    void entry();
    void id_data();
    void id();
    void renameBox_data();
    void renameBox();
    void sorting_data();
    void sorting();
    void insertKeepsOrder();
    void read_data();
    void read();
    void readRefuses_data();
    void readRefuses();
    void write_data();
    void write();
};

// Both rows must give exactly one separator before the file name, so a separator at the end of the
// folder is not doubled.
void TestFavouritesFile::filePath_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("path");
    QTest::newRow("no separator at the end") << "/home/me/fav"
                                             << "/home/me/fav/Favourites.lst";
    QTest::newRow("separator at the end") << "/home/me/fav/"
                                          << "/home/me/fav/Favourites.lst";
}

void TestFavouritesFile::filePath()
{
    QFETCH(QString, folder);
    QFETCH(QString, path);
    QCOMPARE(favouritesFilePath(folder), path);
}

// An entry is the title with every "=" taken out, then the gap, then "=" and the id. Taking "="
// out of the title leaves the one before the id as the only "=" in a new entry.
void TestFavouritesFile::entry_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("entry");
    QTest::newRow("plain title") << "Alien"
                                 << "LjLamj-b0I8"
                                 << "Alien" + kGap + "=LjLamj-b0I8";
    // "A=B=" loses both of its "=", so the title part becomes "AB".
    QTest::newRow("every = removed") << "A=B="
                                     << "x"
                                     << "AB" + kGap + "=x";
    // A title made only of "=" leaves nothing, so the entry begins with the gap itself.
    QTest::newRow("title of = only") << "==="
                                     << "x" << kGap + "=x";
    // Blanks at either end of the title are not trimmed when the entry is made.
    QTest::newRow("blanks kept") << " Up "
                                 << "id"
                                 << " Up " + kGap + "=id";
}

void TestFavouritesFile::entry()
{
    QFETCH(QString, title);
    QFETCH(QString, id);
    QFETCH(QString, entry);
    QCOMPARE(favouriteEntry(title, id), entry);
}

// The id is whatever follows the last "=". A renamed title may hold "=" and still gives the id. A
// line without "=" gives the whole line, and a line ending in "=" gives an empty id.
void TestFavouritesFile::id_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("id");
    QTest::newRow("entry") << "Alien" + kGap + "=LjLamj-b0I8"
                           << "LjLamj-b0I8";
    QTest::newRow("no =, the whole line") << "LjLamj-b0I8"
                                          << "LjLamj-b0I8";
    QTest::newRow("renamed to a title with =") << "A=B" + kGap + "=LjLamj-b0I8"
                                               << "LjLamj-b0I8";
    QTest::newRow("nothing after =") << "Alien="
                                     << "";
}

void TestFavouritesFile::id()
{
    QFETCH(QString, line);
    QFETCH(QString, id);
    QCOMPARE(favouriteId(line), id);
}

// In these rows, a line over 50 characters shows, trimmed, everything but its last 51 characters.
// For example, 56 − 51 = 5 gives "Alien", and 51 − 51 = 0 gives nothing. A line of 50 or fewer is
// shown whole, trimmed. The kept part starts at the first "=" of the line and runs to its end.
void TestFavouritesFile::renameBox_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("kept");
    const QString id = QStringLiteral("=LjLamj-b0I8");
    QTest::newRow("56 characters: the title") << "Alien" + kGap + id << "Alien" << id;
    QTest::newRow("51 characters: nothing") << kGap + id << "" << id;
    // "Fifty" plus 45 dots is exactly 50 characters with no "=", the longest line still shown
    // whole, and with nothing to keep.
    const QString fifty = QStringLiteral("Fifty") + QString(45, QLatin1Char('.'));
    QTest::newRow("50 characters: the whole line") << fifty << fifty << "";
    // Under 51 characters the whole line is shown, with the tab, blank and carriage return
    // trimmed. The kept part still starts at its "=", and its trailing bytes stay as they are.
    QTest::newRow("short line trimmed") << " \tshort=x\r "
                                        << "short=x"
                                        << "=x\r ";
    QTest::newRow("blanks around the title go") << " Up \t" + kGap + id << "Up" << id;
    // 3 + 39 + 12 = 54 characters, so the box shows the first 3, "A=B". The kept part starts at
    // that title's own "=", so a rename keeps "=B", the gap and the id.
    QTest::newRow("first = decides what is kept") << "A=B" + kGap + id << "A=B"
                                                  << "=B" + kGap + id;
    // A non-breaking space is no control: it stays.
    QTest::newRow("only codes up to 32 trimmed")
        << QStringLiteral("\u00a0Up") + kGap + id << QStringLiteral("\u00a0Up") << id;
    // A short ID leaves the cut inside the title; a character outside the basic plane stays whole.
    QTest::newRow("never half a character") << QStringLiteral("ab\U0001F600") + kGap + "=0123456789"
                                            << "ab"
                                            << "=0123456789";
}

// In the last row, "ab" plus a character of two UTF-16 units, the gap and "=0123456789" is 4 + 39
// + 11 = 54 units. 54 − 51 = 3 falls between the two halves of that character, so the box shows
// only "ab".
void TestFavouritesFile::renameBox()
{
    QFETCH(QString, line);
    QFETCH(QString, text);
    QFETCH(QString, kept);
    QCOMPARE(favouriteRenameText(line), text);
    QCOMPARE(favouriteKeptPart(line), kept);
    // A rename joins the new title, the gap and the kept part, whatever the kept part is, even
    // when it is empty.
    QCOMPARE(renamedFavourite(QStringLiteral("New"), kept), "New" + kGap + kept);
}

// Sorting ignores case and is stable: among lines equal ignoring case, the one met first in the
// input stays first.
void TestFavouritesFile::sorting_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QStringList>("sorted");
    QTest::newRow("case does not count") << QStringList{"b", "C", "a"} << QStringList{"a", "b", "C"};
    QTest::newRow("equal ignoring case keep their order")
        << QStringList{"b", "B", "a", "A"} << QStringList{"a", "A", "b", "B"};
    // The two lines match up to their sixth character, where a blank (code 32) meets "2" (code
    // 50), so the shorter title comes first.
    QTest::newRow("gap sorts before letters") << QStringList{"Alien 2" + kGap + "=y", "Alien" + kGap + "=x"}
                                              << QStringList{"Alien" + kGap + "=x", "Alien 2" + kGap + "=y"};
}

void TestFavouritesFile::sorting()
{
    QFETCH(QStringList, lines);
    QFETCH(QStringList, sorted);
    QCOMPARE(sortedFavourites(lines), sorted);
}

// Each insert puts one line into an already sorted list at its place. "b" lands after the "B"
// already there, "C" between "b" and "d", "e" at the end and "0" before every letter.
void TestFavouritesFile::insertKeepsOrder()
{
    QStringList lines{"a", "B", "d"};
    insertFavourite(&lines, QStringLiteral("b"));
    insertFavourite(&lines, QStringLiteral("C"));
    insertFavourite(&lines, QStringLiteral("e"));
    insertFavourite(&lines, QStringLiteral("0"));
    QCOMPARE(lines, (QStringList{"0", "a", "B", "b", "C", "d", "e"}));
}

// Every encoding and line end named by these rows must read back as the same plain lines, with no
// line end and no mark in them.
void TestFavouritesFile::read_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("UTF-8, CR LF") << QByteArray("b=1\r\nA=2\r\n") << QStringList{"b=1", "A=2"};
    QTest::newRow("no final line end, LF") << QByteArray("x=1\ny=2") << QStringList{"x=1", "y=2"};
    QTest::newRow("empty line kept") << QByteArray("x=1\r\n\r\ny=2\r\n") << QStringList{"x=1", "", "y=2"};
    QTest::newRow("lines without =") << QByteArray("just words\r\n") << QStringList{"just words"};
    QTest::newRow("UTF-8 with mark") << QByteArray("\xEF\xBB\xBF\xC3\xA9t\xC3\xA9=1\r\n")
                                     << QStringList{QStringLiteral("\u00e9t\u00e9=1")};
    QTest::newRow("Windows-1252") << QByteArray("\xE9t\xE9 \x80=1\r\n")
                                  << QStringList{QStringLiteral("\u00e9t\u00e9 \u20ac=1")};
    QTest::newRow("UTF-16 with mark") << QByteArray("\xFF\xFEO\0=\0001\0\r\0\n\0", 12) << QStringList{"O=1"};
    // An empty file reads as success with no lines at all, not one empty line.
    QTest::newRow("empty file") << QByteArray() << QStringList{};
}

void TestFavouritesFile::read()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, lines);
    QTemporaryDir dir;
    const QString path = favouritesFilePath(dir.path());
    writeBytes(path, bytes);
    // A list that is not empty before the read shows that reading replaces its content instead of
    // adding to it.
    QStringList read{"before"};
    QVERIFY(readFavourites(path, &read));
    QCOMPARE(read, lines);
}

// Each case must make the read fail, leave the caller's list as it was and give a reason.
void TestFavouritesFile::readRefuses_data()
{
    QTest::addColumn<QString>("what");
    QTest::newRow("absent") << "absent";
    QTest::newRow("a folder") << "folder";
    QTest::newRow("binary") << "binary";
    QTest::newRow("over the bound") << "huge";
}

void TestFavouritesFile::readRefuses()
{
    QFETCH(QString, what);
    QTemporaryDir dir;
    const QString path = favouritesFilePath(dir.path());
    if (what == QLatin1String("folder"))
        QVERIFY(QDir().mkpath(path));
    else if (what == QLatin1String("binary"))
        writeBytes(path, QByteArray("Alien=x\r\n\0\x01\x02", 12));
    else if (what == QLatin1String("huge"))
        writeBytes(path, QByteArray(Favourites::MaxFileBytes + 1, 'a'));
    // The list must still hold "kept" after the failed read, so a refused file never empties what
    // the caller had.
    QStringList lines{"kept"};
    QString error;
    QVERIFY(!readFavourites(path, &lines, &error));
    QCOMPARE(lines, QStringList{"kept"});
    QVERIFY(!error.isEmpty());
}

// Written files use CR LF after every line and UTF-8 without a mark. An empty list gives a file of
// no bytes, not a lone line end.
void TestFavouritesFile::write_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("CR LF after every line") << QStringList{"a=1", "b=2"} << QByteArray("a=1\r\nb=2\r\n");
    QTest::newRow("UTF-8 without mark") << QStringList{QStringLiteral("\u00e9\u20ac=1")}
                                        << QByteArray("\xC3\xA9\xE2\x82\xAC=1\r\n");
    QTest::newRow("empty list, empty file") << QStringList{} << QByteArray();
    QTest::newRow("empty line") << QStringList{""} << QByteArray("\r\n");
}

void TestFavouritesFile::write()
{
    QFETCH(QStringList, lines);
    QFETCH(QByteArray, bytes);
    QTemporaryDir dir;
    const QString path = favouritesFilePath(dir.path());
    // The old content is longer than any expected output, so a write that left part of the
    // previous file behind would fail the comparison.
    writeBytes(path, "previous, longer than any row here");
    QVERIFY(writeFavourites(path, lines));
    QCOMPARE(fileBytes(path), bytes);
    QStringList back;
    // Reading the file back must give the same lines, so the writer and the reader agree on line
    // ends and encoding.
    QVERIFY(readFavourites(path, &back));
    QCOMPARE(back, lines);
}

// Runs without a GUI application; nothing here opens a window.
QTEST_GUILESS_MAIN(TestFavouritesFile)
#include "tst_favouritesfile.moc"
