/*
 * Checks the collection helpers without a GUI: how a file name maps to an entry kind and a title,
 * how a folder is listed and counted, how typed text finds a row, how a record file is found
 * whatever the case of its extension, and how list files are written, read back and turned into
 * offline entries. Most tests are data-driven. Each row's files are made in a fresh QTemporaryDir
 * through touch(), so rows never share files. The special-file test uses mkfifo and symbolic
 * links, so it needs a POSIX system.
 */
#include "Collection.h"
#include "FilteredList.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

using namespace Cinvara;

// Lets EntryKind be a QTest data column in kindAndTitle_data.
Q_DECLARE_METATYPE(Cinvara::EntryKind)

namespace {

// Creates or truncates a file and writes the given bytes, which the QFile flushes when it closes
// at scope exit. A failed QVERIFY here returns only from this helper, but QTest still records the
// failure.
void touch(const QString& path, const QByteArray& bytes = QByteArray())
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

} // namespace

class TestCollection : public QObject
{
    Q_OBJECT
private slots:
    void kindAndTitle_data();
    void kindAndTitle();
    void listing_data();
    void listing();
    void specialFilesLeftOut();
    void listingFailures_data();
    void listingFailures();
    void count_data();
    void count();
    void prefixLookup_data();
    void prefixLookup();
    void recordFileOfAnyExtensionCase_data();
    void recordFileOfAnyExtensionCase();
    void listFileBytes_data();
    void listFileBytes();
    void listFileReading_data();
    void listFileReading();
    void offlineEntriesFromAList();
};

// The rows show that the kind depends only on the last four characters, compared without case
// against ".txt" and ".jpg". The title is the name with those four characters dropped, even when
// the kind is Other.
void TestCollection::kindAndTitle_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<EntryKind>("kind");
    QTest::addColumn<QString>("title");
    QTest::newRow("text") << "Alien.txt" << EntryKind::InfoText << "Alien";
    QTest::newRow("poster") << "Alien.jpg" << EntryKind::Poster << "Alien";
    QTest::newRow("upper-case text") << "Heat.TXT" << EntryKind::InfoText << "Heat";
    QTest::newRow("mixed-case poster") << "Heat.Jpg" << EntryKind::Poster << "Heat";
    // "Heat.jpeg" ends in "jpeg", so it is Other. Dropping four characters still leaves "Heat.".
    QTest::newRow("jpeg is not a poster") << "Heat.jpeg" << EntryKind::Other << "Heat.";
    QTest::newRow("document") << "notes.doc" << EntryKind::Other << "notes";
    // A name that is only the extension is still an info text, with an empty title.
    QTest::newRow("bare extension") << ".txt" << EntryKind::InfoText << "";
    // Three characters cannot hold a four-character extension, so the result is Other with an
    // empty title.
    QTest::newRow("shorter than four") << "txt" << EntryKind::Other << "";
    // The combining accent makes the name six characters. The last four are "TXT" plus the accent,
    // not ".txt", so it is Other and the title is "x.".
    QTest::newRow("accented extension letter") << "x.TXT\u0301" << EntryKind::Other << "x.";
    // Only the final four characters count, so the dots and brackets inside the title stay.
    QTest::newRow("dotted title") << "Mr. Robot (2015).txt" << EntryKind::InfoText << "Mr. Robot (2015)";
}

void TestCollection::kindAndTitle()
{
    QFETCH(QString, name);
    QFETCH(EntryKind, kind);
    QFETCH(QString, title);
    QCOMPARE(entryKind(name), kind);
    QCOMPARE(entryTitle(name), title);
}

// withPosters is the InfoTextsAndPosters listing as file names. textTitles is the InfoTextsOnly
// listing given as titles.
void TestCollection::listing_data()
{
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QStringList>("withPosters");
    QTest::addColumn<QStringList>("textTitles");

    // The listing is sorted, so Alien.jpg comes before Alien.txt whatever order the files were
    // made in.
    QTest::newRow("three entries") << QStringList{"Heat.txt", "Alien.txt", "Alien.jpg"}
                                   << QStringList{"Alien.jpg", "Alien.txt", "Heat.txt"} << QStringList{"Alien", "Heat"};
    // Only .txt and .jpg endings in any case are listed. Heat.jpeg, notes.doc, Options.ini and abc
    // are dropped.
    QTest::newRow("mixed case kept, other files ignored")
        << QStringList{"Heat.TXT", "Heat.Jpg", "Heat.jpeg", "notes.doc", "Options.ini", "abc"}
        << QStringList{"Heat.Jpg", "Heat.TXT"} << QStringList{"Heat"};
    // _x.txt comes after C.txt. That fits comparing upper-cased names: 'C' (0x43) is below '_'
    // (0x5F), while a lower-case 'c' (0x63) would put _x first.
    QTest::newRow("order ignores case, poster before text")
        << QStringList{"b.txt", "B.jpg", "a.txt", "C.txt", "_x.txt"}
        << QStringList{"a.txt", "B.jpg", "b.txt", "C.txt", "_x.txt"} << QStringList{"a", "b", "C", "_x"};
    // Été.jpg comes after Zorro.txt, so accented letters are not sorted next to their plain ASCII
    // forms.
    QTest::newRow("letters outside ascii")
        << QStringList{"Amélie.txt", "Été.jpg", "Zorro.txt"} << QStringList{"Amélie.txt", "Zorro.txt", "Été.jpg"}
        << QStringList{"Amélie", "Zorro"};
    // A name starting with a dot is still listed. Its title is empty.
    QTest::newRow("hidden file listed") << QStringList{".txt"} << QStringList{".txt"} << QStringList{""};
    // A name with a line break could not come back from a list file as one name.
    QTest::newRow("line breaks in names left out") << QStringList{"Two\nLines.txt", "Back\rReturn.jpg", "Heat.txt"}
                                                   << QStringList{"Heat.txt"} << QStringList{"Heat"};
}

// The only names kept are a regular file and a symbolic link that resolves to one. A pipe, a link
// to that pipe, a link to a device and a link with no target are all dropped.
void TestCollection::specialFilesLeftOut()
{
    // Reading any of these would block or never end; none is a record.
    QTemporaryDir dir;
    touch(dir.filePath(QStringLiteral("Heat.txt")));
    // mkfifo returns 0 on success. The pipe has a .txt name so that it would otherwise count as an
    // info text.
    QCOMPARE(::mkfifo(QFile::encodeName(dir.filePath(QStringLiteral("Pipe.txt"))).constData(), 0600), 0);
    QVERIFY(QFile::link(dir.filePath(QStringLiteral("Pipe.txt")), dir.filePath(QStringLiteral("Link to pipe.txt"))));
    QVERIFY(QFile::link(QStringLiteral("/dev/zero"), dir.filePath(QStringLiteral("Zero.jpg"))));
    // Gone.txt is never created, so Broken.txt points nowhere.
    QVERIFY(QFile::link(dir.filePath(QStringLiteral("Gone.txt")), dir.filePath(QStringLiteral("Broken.txt"))));
    // Linked.txt resolves to the regular Heat.txt, so the listing keeps it.
    QVERIFY(QFile::link(dir.filePath(QStringLiteral("Heat.txt")), dir.filePath(QStringLiteral("Linked.txt"))));
    QCOMPARE(listCollection(dir.path(), ListedKinds::InfoTextsAndPosters), (QStringList{"Heat.txt", "Linked.txt"}));
}

void TestCollection::listing()
{
    QFETCH(QStringList, files);
    QFETCH(QStringList, withPosters);
    QFETCH(QStringList, textTitles);
    QTemporaryDir dir;
    for (const QString& name : files)
        touch(dir.filePath(name));
    // A folder named like an info text, holding a file, checks that folders are not listed and
    // that the listing does not go into subfolders.
    QDir(dir.path()).mkpath(QStringLiteral("Sub.txt"));
    touch(dir.filePath(QStringLiteral("Sub.txt/Inner.txt")));

    QCOMPARE(listCollection(dir.path(), ListedKinds::InfoTextsAndPosters), withPosters);
    QCOMPARE(listCollection(dir.path(), ListedKinds::InfoTextsOnly, EntryForm::Title), textTitles);
    // A folder with its trailing separator lists the same.
    QCOMPARE(listCollection(dir.path() + QLatin1Char('/'), ListedKinds::InfoTextsAndPosters), withPosters);
}

// Each case must give an empty list. An empty result is the only sign that listing failed.
void TestCollection::listingFailures_data()
{
    QTest::addColumn<QString>("folder");
    QTest::newRow("empty path") << "";
    QTest::newRow("absent folder") << "/no/such/folder/anywhere";
    // listingFailures turns the "FILE" row into the path of a plain file it creates first.
    QTest::newRow("a file, not a folder") << "FILE";
}

void TestCollection::listingFailures()
{
    QFETCH(QString, folder);
    QTemporaryDir dir;
    if (folder == QLatin1String("FILE")) {
        folder = dir.filePath(QStringLiteral("plain.txt"));
        touch(folder);
    }
    QVERIFY(listCollection(folder, ListedKinds::InfoTextsAndPosters).isEmpty());
}

// The label always says "Text Info" and "Poster", whatever the count, and extensions are counted
// without regard to case.
void TestCollection::count_data()
{
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QString>("label");
    QTest::newRow("none") << QStringList{} << "Collection count: 0 Text Info and 0 Poster";
    QTest::newRow("two texts one poster")
        << QStringList{"Alien.jpg", "Alien.txt", "Heat.txt"} << "Collection count: 2 Text Info and 1 Poster";
    QTest::newRow("case of the extension ignored")
        << QStringList{"Heat.TXT", "Heat.Jpg", "x.doc"} << "Collection count: 1 Text Info and 1 Poster";
}

void TestCollection::count()
{
    QFETCH(QStringList, entries);
    QFETCH(QString, label);
    QCOMPARE(collectionCountText(countEntries(entries)), label);
}

// The rows show the search starts at index 1, wraps, and tries index 0 last. The result is -1 when
// nothing matches and kPrefixTooLong when the text is too long.
void TestCollection::prefixLookup_data()
{
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("row");
    const QStringList list{"Alien.jpg", "Alien.txt", "Aliens.txt", "Heat.txt"};
    // "ali" also matches row 0, but row 1 is tried first.
    QTest::newRow("starts at the second entry") << list << "ali" << 1;
    QTest::newRow("case ignored") << list << "HEAT" << 3;
    // Zorro.txt at index 0 is found only after the wrap.
    QTest::newRow("first entry tried last") << QStringList{"Zorro.txt", "Alien.txt"} << "zor" << 0;
    QTest::newRow("none") << list << "xyz" << -1;
    // 128 characters is the longest text that is looked up. One more returns kPrefixTooLong
    // instead of -1.
    QTest::newRow("129 characters does nothing") << list << QString(129, QLatin1Char('a')) << kPrefixTooLong;
    QTest::newRow("128 characters is looked up") << list << QString(128, QLatin1Char('a')) << -1;
    // Case folding covers only ASCII letters, so "été" does not match "Été.txt".
    QTest::newRow("accents compared exactly") << QStringList{"x", "Été.txt"} << "été" << -1;
    QTest::newRow("empty list") << QStringList{} << "a" << -1;
}

void TestCollection::prefixLookup()
{
    QFETCH(QStringList, entries);
    QFETCH(QString, text);
    QFETCH(int, row);
    QCOMPARE(Cinvara::prefixLookup(entries, text), row);
}

// The folder holds Heat.JPG, Alien.jpg, Alien.JPG, Brazil.Jpg, Brazil.JPG, Mr. Smith.TXT and
// cube.jpg. Each row gives the file name that should be chosen for the title and extension.
void TestCollection::recordFileOfAnyExtensionCase_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("extension");
    QTest::addColumn<QString>("found");
    QTest::newRow("upper-case extension") << "Heat"
                                          << "jpg"
                                          << "Heat.JPG";
    // When both cases exist, the all-lower-case extension wins.
    QTest::newRow("lower case preferred") << "Alien"
                                          << "jpg"
                                          << "Alien.jpg";
    // With no lower-case extension, JPG (three upper-case letters) beats Jpg (one).
    QTest::newRow("most upper-case letters next") << "Brazil"
                                                  << "jpg"
                                                  << "Brazil.JPG";
    QTest::newRow("dots in the title") << "Mr. Smith"
                                       << "txt"
                                       << "Mr. Smith.TXT";
    // Only cube.jpg exists. The title must match in case, so the result is the lower-case name
    // built from "Cube", which does not exist.
    QTest::newRow("the title's case counts") << "Cube"
                                             << "jpg"
                                             << "Cube.jpg";
    // With no file present, the result is the title plus the lower-cased extension.
    QTest::newRow("missing: the lower-case name") << "Gone"
                                                  << "jpg"
                                                  << "Gone.jpg";
    // An upper-case extension in the request still finds Heat.JPG.
    QTest::newRow("extension asked in upper case") << "Heat"
                                                   << "JPG"
                                                   << "Heat.JPG";
}

// One lookup at a time and the whole folder listed once give the same file.
void TestCollection::recordFileOfAnyExtensionCase()
{
    QFETCH(QString, title);
    QFETCH(QString, extension);
    QFETCH(QString, found);
    QTemporaryDir dir;
    for (const char* name :
         {"Heat.JPG", "Alien.jpg", "Alien.JPG", "Brazil.Jpg", "Brazil.JPG", "Mr. Smith.TXT", "cube.jpg"})
        touch(dir.filePath(QLatin1String(name)));
    // The result is always the folder, a '/', and the name, even when no such file exists.
    const QString expected = dir.path() + QLatin1Char('/') + found;
    QCOMPARE(recordFilePath(dir.path(), title, extension), expected);
    QCOMPARE(RecordFiles(dir.path()).path(title, extension), expected);
}

// The rows show each entry is written followed by CRLF. An empty entry becomes an empty line, and
// an empty list gives an empty file.
void TestCollection::listFileBytes_data()
{
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("three entries") << QStringList{"Alien (1979).txt", "Heat.txt", "Amélie.txt"}
                                   << QByteArray("Alien (1979).txt\r\nHeat.txt\r\nAm\xC3\xA9lie.txt\r\n");
    QTest::newRow("empty list, empty file") << QStringList{} << QByteArray();
    QTest::newRow("empty entry kept") << QStringList{"a.txt", "", "b.txt"} << QByteArray("a.txt\r\n\r\nb.txt\r\n");
    // A first name starting with U+FEFF would be read as the file's mark; a mark in front keeps it.
    QTest::newRow("name starting with U+FEFF") << QStringList{QStringLiteral("\uFEFFAlien.txt")}
                                               << QByteArray("\xEF\xBB\xBF\xEF\xBB\xBF"
                                                             "Alien.txt\r\n");
}

// Checks the exact bytes written, then that reading the file back gives the same list.
void TestCollection::listFileBytes()
{
    QFETCH(QStringList, entries);
    QFETCH(QByteArray, bytes);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("mine.list"));
    QVERIFY(writeFilteredList(path, entries));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), bytes);
    QStringList back;
    QVERIFY(readFilteredList(path, &back));
    QCOMPARE(back, entries);
}

// The reader accepts a last line without a line end, LF-only line ends, and the encodings the row
// names give. An empty file reads as an empty list.
void TestCollection::listFileReading_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("lines");
    // The final line is kept even though it has no line end.
    QTest::newRow("last line without line end") << QByteArray("a.txt\r\nb.txt") << QStringList{"a.txt", "b.txt"};
    // A blank line inside the file stays as an empty entry, but the final CRLF does not add
    // another.
    QTest::newRow("blank line inside") << QByteArray("a.txt\r\n\r\nb.txt\r\n") << QStringList{"a.txt", "", "b.txt"};
    QTest::newRow("bare titles") << QByteArray("Casablanca\nHeat\n") << QStringList{"Casablanca", "Heat"};
    QTest::newRow("utf-8 with mark") << QByteArray("\xEF\xBB\xBF\xC3\x89t\xC3\xA9.txt\r\n") << QStringList{"Été.txt"};
    QTest::newRow("windows-1252") << QByteArray("\xC9t\xE9.txt\r\n") << QStringList{"Été.txt"};
    // The literal has NUL bytes, so its length of 16 must be given. Without it, the QByteArray
    // would stop at the first NUL.
    QTest::newRow("utf-16") << QByteArray("\xFF\xFE"
                                          "a\0.\0t\0x\0t\0\r\0\n\0",
                                          16)
                            << QStringList{"a.txt"};
    QTest::newRow("empty file") << QByteArray() << QStringList{};
}

// readFilteredList returns true even for the empty file, so success does not mean any lines were
// read.
void TestCollection::listFileReading()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, lines);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("hand.list"));
    touch(path, bytes);
    QStringList read;
    QVERIFY(readFilteredList(path, &read));
    QCOMPARE(read, lines);
}

// Each line's title is the line with its last four characters dropped ("Casablanca" gives
// "Casabl", "abc" gives ""). The folder's poster of that title, found in any extension case, is
// added as a lower-case .jpg entry, and a .txt entry is always added, poster first. So Heat gets
// only Heat.txt, Gone.txt is kept though absent, and abc becomes ".txt".
void TestCollection::offlineEntriesFromAList()
{
    const QStringList lines{"Alien.txt", "Heat.txt", "Casablanca", "Gone.txt", "abc"};
    const QStringList folder{"Alien.jpg", "Alien.txt", "Heat.txt", "Casabl.JPG", "notes.doc"};
    QCOMPARE(offlineEntriesFromList(lines, folder),
             (QStringList{"Alien.jpg", "Alien.txt", "Heat.txt", "Casabl.jpg", "Casabl.txt", "Gone.txt", ".txt"}));
}

// QTEST_GUILESS_MAIN is enough here, because nothing shows a window.
QTEST_GUILESS_MAIN(TestCollection)
#include "tst_collection.moc"
