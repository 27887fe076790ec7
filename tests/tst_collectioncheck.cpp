// The collection check: what it finds in small fixture folders, and the report it writes.
#include "CollectionCheck.h"
#include "TestFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

using namespace Cinvara;
using namespace Cinvara::Test;

using Files = QList<QPair<QString, QByteArray>>;

namespace {

// A record as the online search writes it, with some fields replaced: label -> value (a value of
// "\x01" drops the block, the label "" replaces the whole line list).
QByteArray record(const QString& title, const QList<QPair<QString, QString>>& changes = {})
{
    // The default record. Each change overwrites the value of every block with that label, and a
    // label that matches no block is ignored.
    QList<QPair<QString, QString>> blocks{{"TYPE", "movie"},
                                          {"YEAR", "1995"},
                                          {"GENRE", "Crime, Drama"},
                                          {"RATED", "R"},
                                          {"RELEASED", "15 Dec 1995"},
                                          {"RUNTIME", "170 min"},
                                          {"DIRECTOR", "Michael Mann"},
                                          {"WRITER", "Michael Mann"},
                                          {"ACTORS", "Al Pacino"},
                                          {"LANGUAGE", "English"},
                                          {"COUNTRY", "USA"},
                                          {"AWARDS", "N/A"},
                                          {"METASCORE", "76"},
                                          {"IMDB RATING", "8.3"},
                                          {"IMDB VOTES", "600,000"},
                                          {"IMDB ID", "tt0113277"},
                                          {"PLOT", "A group of thieves."}};
    for (const auto& [label, value] : changes) {
        for (auto& block : blocks) {
            if (block.first == label)
                block.second = value;
        }
    }
    QStringList lines{title, QString()};
    for (const auto& [label, value] : blocks) {
        // "\x01" leaves the block out, which moves every later block up three lines.
        if (value == QLatin1String("\x01"))
            continue;
        lines << label << value << QString();
    }
    lines << QStringLiteral("ANY") << QString();
    return lines.join(QStringLiteral("\r\n")).toUtf8() + "\r\n";
}

QStringList found(const CollectionScan& scan)
{
    QStringList out;
    for (const Finding& f : scan.findings)
        out << QStringLiteral("%1|%2|%3").arg(findingKindName(f.kind), f.file).arg(f.line);
    out.sort();
    return out;
}

} // namespace

class TestCollectionCheck : public QObject
{
    Q_OBJECT
private slots:
    void summary_data();
    void summary();
    void findings_data();
    void findings();
    void groupsNameEachOther();
    void report();
    void unreadableFolder();
};

// Each row builds a folder, scans it and compares the sorted findings. A line number in the
// expected text follows the layout that record() produces.
void TestCollectionCheck::findings_data()
{
    QTest::addColumn<Files>("files"); // name -> bytes; "->x" makes a link to x, "|fifo" a pipe
    QTest::addColumn<QStringList>("expected");
    const QByteArray jpg = pictureBytes("JPEG");
    const QByteArray heat = record("Heat");

    // A text and a poster of one title give no findings.
    QTest::newRow("a record and its poster") << Files{{"Heat.txt", heat}, {"Heat.jpg", jpg}} << QStringList();
    QTest::newRow("extensions in another case") << Files{{"Heat.TXT", heat}, {"Heat.JPG", jpg}} << QStringList();
    QTest::newRow("poster alone") << Files{{"Solo.jpg", jpg}} << QStringList{"Poster without info text|Solo.jpg|0"};
    QTest::newRow("text alone") << Files{{"Heat.txt", heat}} << QStringList{"Info text without poster|Heat.txt|0"};
    // Pairs are matched on the exact title, so Heat.txt and heat.jpg are two lone files.
    QTest::newRow("a title differing in case is not a pair")
        << Files{{"Heat.txt", heat}, {"heat.jpg", jpg}}
        << QStringList{"Info text without poster|Heat.txt|0", "Poster without info text|heat.jpg|0"};
    // Gone.txt is a link to a file that is never made. It is reported as unreadable, and Gone.jpg
    // still counts as having its text.
    QTest::newRow("link leading nowhere")
        << Files{{"Gone.txt", "->Nowhere.txt"}, {"Gone.jpg", jpg}} << QStringList{"Unreadable file|Gone.txt|0"};
    QTest::newRow("empty") << Files{{"Empty.txt", ""}, {"Empty.jpg", jpg}} << QStringList{"Empty record|Empty.txt|0"};
    // The NUL bytes make this binary. The length of 8 must be given because of them.
    QTest::newRow("binary") << Files{{"Bin.txt", QByteArray("Bin\r\n\0\0\x01", 8)}, {"Bin.jpg", jpg}}
                            << QStringList{"Binary record|Bin.txt|0"};
    // One byte over 4 MiB is enough to report the record as too large.
    QTest::newRow("over the text cap") << Files{{"Big.txt", QByteArray(4 * 1024 * 1024 + 1, 'x')}, {"Big.jpg", jpg}}
                                       << QStringList{"Record too large|Big.txt|0"};
    QTest::newRow("label missing") << Files{{"Heat.txt", record("Heat", {{"GENRE", "\x01"}})}, {"Heat.jpg", jpg}}
                                   << QStringList{"Record out of layout|Heat.txt|9"};
    QByteArray swapped = heat;
    swapped.replace("YEAR\r\n1995", "XXXX")
        .replace("GENRE\r\nCrime, Drama", "YEAR\r\n1995")
        .replace("XXXX", "GENRE\r\nCrime, Drama");
    QTest::newRow("labels out of order") << Files{{"Heat.txt", swapped}, {"Heat.jpg", jpg}}
                                         << QStringList{"Record out of layout|Heat.txt|6"};
    QTest::newRow("label with a blank") << Files{{"Heat.txt", QByteArray(heat).replace("RATED", "RATED ")},
                                                 {"Heat.jpg", jpg}}
                                        << QStringList{"Record out of layout|Heat.txt|12"};
    QTest::newRow("second line not empty")
        << Files{{"Heat.txt", QByteArray(heat).replace("Heat\r\n\r\n", "Heat\r\n1995\r\n")}, {"Heat.jpg", jpg}}
        << QStringList{"Record out of layout|Heat.txt|2"};
    QTest::newRow("no title") << Files{{"Heat.txt", QByteArray(heat).replace("Heat\r\n", "\r\n")}, {"Heat.jpg", jpg}}
                              << QStringList{"Record out of layout|Heat.txt|1"};
    QTest::newRow("two value lines") << Files{{"Heat.txt", record("Heat", {{"GENRE", "Crime\r\nDrama"}})},
                                              {"Heat.jpg", jpg}}
                                     << QStringList{"Record out of layout|Heat.txt|11"};
    QTest::newRow("cut short") << Files{{"Heat.txt", heat.left(heat.indexOf("PLOT"))}, {"Heat.jpg", jpg}}
                               << QStringList{"Record out of layout|Heat.txt|51"};
    QTest::newRow("text after the notes") << Files{{"Heat.txt", heat + "\r\nstray\r\n"}, {"Heat.jpg", jpg}}
                                          << QStringList{"Record out of layout|Heat.txt|57"};
    // The plot and notes may run over several lines and the last empty line may be missing, so
    // this record gives no finding.
    QTest::newRow("editor's record: plot and notes over lines, no final empty line")
        << Files{{"Heat.txt",
                  QByteArray(record("Heat", {{"PLOT", "One.\r\nTwo."}}))
                      .replace("ANY\r\n\r\n", "ANY\r\nSeen twice.\r\nOwned.\r\n")},
                 {"Heat.jpg", jpg}}
        << QStringList();
    // Empty values are allowed, so blocks with nothing fetched give no finding.
    QTest::newRow("empty values of a failed fetch")
        << Files{{"Heat.txt", record("Heat", {{"GENRE", ""}, {"PLOT", ""}})}, {"Heat.jpg", jpg}} << QStringList();
    QTest::newRow("release date no date")
        << Files{{"Heat.txt", record("Heat", {{"RELEASED", "sometime in 1995"}})}, {"Heat.jpg", jpg}}
        << QStringList{"Release date not a date|Heat.txt|16"};
    // N/A and a day, month-name, year value are both accepted as release dates.
    QTest::newRow("release dates N/A and in the editor's form")
        << Files{{"Heat.txt", record("Heat", {{"RELEASED", "N/A"}})},
                 {"Heat.jpg", jpg},
                 {"Ronin.txt", record("Ronin", {{"RELEASED", "25 Sep 1998"}, {"IMDB ID", "tt0122690"}})},
                 {"Ronin.jpg", jpg}}
        << QStringList();
    // IMDb IDs are compared without case, and records that share only N/A are not flagged.
    QTest::newRow("same IMDb ID, any case")
        << Files{{"Heat.txt", heat},
                 {"Heat.jpg", jpg},
                 {"Heat (1995).txt", record("Heat (1995)", {{"IMDB ID", "TT0113277"}})},
                 {"Heat (1995).jpg", jpg},
                 {"Other.txt", record("Other", {{"IMDB ID", "N/A"}})},
                 {"Other.jpg", jpg},
                 {"Another.txt", record("Another", {{"IMDB ID", "N/A"}})},
                 {"Another.jpg", jpg}}
        << QStringList{"Same IMDb ID|Heat (1995).txt|0", "Same IMDb ID|Heat.txt|0"};
    // Both names of the pair are flagged. HEAT.jpg is also a lone poster, because pairing goes by
    // exact title.
    QTest::newRow("names differing only in case")
        << Files{{"Heat.txt", heat}, {"Heat.jpg", jpg}, {"HEAT.jpg", jpg}}
        << QStringList{"Names differing only in case|HEAT.jpg|0", "Names differing only in case|Heat.jpg|0",
                       "Poster without info text|HEAT.jpg|0"};
    QTest::newRow("hidden leftover of a save")
        << Files{{".Heat.txt.a1B2c3", heat}} << QStringList{"Hidden name|.Heat.txt.a1B2c3|0"};
    // A line break in a name gives its own finding, besides the missing text.
    QTest::newRow("control character") << Files{{"Line\nBreak.jpg", jpg}}
                                       << QStringList{"Control character in name|Line\nBreak.jpg|0",
                                                      "Poster without info text|Line\nBreak.jpg|0"};
    // With a four-character extension, each name is 255 characters long. Both the text and the
    // poster are flagged.
    const QString longName = QString(251, QLatin1Char('a'));
    QTest::newRow("name too long for its album page")
        << Files{{longName + ".txt", record(longName)}, {longName + ".jpg", jpg}}
        << QStringList{"Name too long|" + longName + ".jpg|0", "Name too long|" + longName + ".txt|0"};
    // A pipe named as a record gives only "Special file". Reading it would block the scan.
    QTest::newRow("a pipe named as a record, never opened")
        << Files{{"Pipe.txt", "|fifo"}} << QStringList{"Special file|Pipe.txt|0"};
    // A file inside a subfolder is not looked at.
    QTest::newRow("subfolders left alone")
        << Files{{"sub/Junk.txt", "junk"}, {"Heat.txt", heat}, {"Heat.jpg", jpg}} << QStringList();
}

void TestCollectionCheck::findings()
{
    QFETCH(Files, files);
    QFETCH(QStringList, expected);
    QTemporaryDir dir;
    for (const auto& [name, bytes] : files) {
        const QString path = dir.filePath(name);
        QDir().mkpath(QFileInfo(path).path());
        // "->x" makes a link to x inside the folder, "|fifo" makes a named pipe, and any other
        // value is written as the file's bytes.
        if (bytes.startsWith("->"))
            QVERIFY(QFile::link(dir.filePath(QString::fromUtf8(bytes.mid(2))), path));
        else if (bytes == "|fifo")
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        else
            writeBytes(path, bytes);
    }
    // A fixed English locale keeps the results the same on any machine.
    const CollectionScan scan = scanCollection(dir.path(), QLocale(QLocale::English));
    // An empty problem means the folder itself could be read.
    QVERIFY(scan.problem.isEmpty());
    QCOMPARE(found(scan), expected);
    // Every finding explains itself.
    for (const Finding& finding : scan.findings)
        QVERIFY2(finding.explanation.size() > 20, qPrintable(finding.explanation));
}

// All three records keep the default IMDb ID, so each is paired with the other two. others lists
// them in name order, excluding the file itself.
void TestCollectionCheck::groupsNameEachOther()
{
    QTemporaryDir dir;
    for (const char* name : {"A.txt", "B.txt", "C.txt"})
        writeBytes(dir.filePath(QString::fromLatin1(name)), record(QString::fromLatin1(name).left(1)));
    const CollectionScan scan = scanCollection(dir.path(), QLocale(QLocale::English));
    QList<Finding> same;
    for (const Finding& f : scan.findings) {
        if (f.kind == FindingKind::SameImdbId)
            same << f;
    }
    QCOMPARE(same.size(), 3);
    QCOMPARE(same.at(0).file, QStringLiteral("A.txt"));
    QCOMPARE(same.at(0).others, QStringList({"B.txt", "C.txt"}));
    QCOMPARE(same.at(2).others, QStringList({"A.txt", "B.txt"}));
    QVERIFY(same.at(1).explanation.contains(QStringLiteral("\"A.txt\", \"C.txt\"")));
    // Records without posters are still counted: 3 files, all of them info texts.
    QCOMPARE(scan.records, 3);
    QCOMPARE(scan.posters, 0);
    QCOMPARE(scan.files, 3);
}

// Solo.jpg has no text, and Heat.txt has no poster and lacks GENRE, so the scan gives three
// findings.
void TestCollectionCheck::report()
{
    QTemporaryDir dir;
    writeBytes(dir.filePath(QStringLiteral("Solo.jpg")), pictureBytes("JPEG"));
    writeBytes(dir.filePath(QStringLiteral("Heat.txt")), record("Heat", {{"GENRE", "\x01"}}));
    const CollectionScan scan = scanCollection(dir.path(), QLocale(QLocale::English));
    const QStringList lines = scanReport(dir.path(), scan, QDateTime(QDate(2026, 12, 12), QTime(9, 30)));
    // The report has a heading, the counts, an empty line and one line per finding. The lines
    // carry no line ends, so nothing trails after the last finding.
    QCOMPARE(lines.size(), 6);
    QCOMPARE(lines.at(0), QStringLiteral("Cinvara collection check of %1, 2026-12-12T09:30:00").arg(dir.path()));
    // Counts of one use the singular: "1 info text", "1 poster".
    QCOMPARE(lines.at(1), QStringLiteral("2 files, 1 info text, 1 poster, 3 findings"));
    QVERIFY(lines.at(2).isEmpty());
    // Fields are separated by tabs: kind, file, line, explanation. A finding not tied to a line
    // leaves the line field empty.
    QVERIFY(lines.at(3).startsWith(QStringLiteral("Poster without info text\tSolo.jpg\t\t")));
    QVERIFY(lines.at(4).startsWith(QStringLiteral("Info text without poster\tHeat.txt\t\t")));
    QVERIFY(lines.at(5).startsWith(QStringLiteral("Record out of layout\tHeat.txt\t9\tLine 9: \"GENRE\" expected")));
}

// With no findings the summary uses the "Nothing to fix" form. Otherwise it gives the findings
// first. Every noun follows singular or plural by its own count.
void TestCollectionCheck::summary_data()
{
    QTest::addColumn<int>("files");
    QTest::addColumn<int>("records");
    QTest::addColumn<int>("posters");
    QTest::addColumn<int>("findings");
    QTest::addColumn<QString>("expected");
    QTest::newRow("empty folder") << 0 << 0 << 0 << 0
                                  << "Nothing to fix: 0 files, 0 info texts and 0 posters look right.";
    QTest::newRow("one of each") << 1 << 1 << 1 << 0 << "Nothing to fix: 1 file, 1 info text and 1 poster look right.";
    QTest::newRow("one finding") << 2 << 1 << 1 << 1 << "1 finding in 2 files (1 info text, 1 poster).";
    QTest::newRow("many") << 6 << 3 << 3 << 4 << "4 findings in 6 files (3 info texts, 3 posters).";
}

// Builds the scan by hand. The findings are default-constructed, so only their number reaches
// scanSummary.
void TestCollectionCheck::summary()
{
    QFETCH(int, files);
    QFETCH(int, records);
    QFETCH(int, posters);
    QFETCH(int, findings);
    CollectionScan scan;
    scan.files = files;
    scan.records = records;
    scan.posters = posters;
    scan.findings.resize(findings);
    // QTEST compares against the current row's "expected" column.
    QTEST(scanSummary(scan), "expected");
}

// A folder that does not exist sets problem and gives no findings, yet scanReport still produces
// two lines for it.
void TestCollectionCheck::unreadableFolder()
{
    QTemporaryDir dir;
    const CollectionScan scan = scanCollection(dir.filePath(QStringLiteral("missing")));
    QVERIFY(!scan.problem.isEmpty());
    QVERIFY(scan.findings.isEmpty());
    // An invalid QDateTime is accepted when writing the report.
    QCOMPARE(scanReport(QStringLiteral("/x"), scan, QDateTime()).size(), 2);
}

// No window is needed, so the test runs without a GUI.
QTEST_GUILESS_MAIN(TestCollectionCheck)
#include "tst_collectioncheck.moc"
