/*
 * Tests for the text layer under the records. They cover the layout a search writes, the readers
 * blockRead and nextLineRead that find a label's value in a line list, and loading and saving text
 * files with their encoding. searchLines builds the shared fixture: a title and blank, then label,
 * value and blank for each entry of infoFields, then ANY and a blank. Files are written into
 * QTemporaryDir folders and read back as raw bytes, so CRLF line ends, the kept encodings and the
 * failure paths are checked on real files.
 */
#include "InfoText.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Cinvara;

// addColumn and QFETCH need these enum types declared as metatypes.
Q_DECLARE_METATYPE(Cinvara::TextEncoding)
Q_DECLARE_METATYPE(Cinvara::Occurrence)

namespace {

// The 55 lines a search writes, with the given plot and everything else filled.
QStringList searchLines(const QString& plot = QStringLiteral("A plot."))
{
    QStringList lines{QStringLiteral("The Machine"), QString()};
    // Each value is the field's serviceKey with " value" appended, except PLOT, which takes the
    // given plot text.
    for (const InfoField& field : infoFields()) {
        lines << field.label << (field.label == InfoLabel::Plot ? plot : field.serviceKey + QStringLiteral(" value"))
              << QString();
    }
    // The 55 lines are 2 + 3 x 17 + 2, so the layout expects infoFields to hold 17 fields.
    lines << InfoLabel::Any << QString();
    return lines;
}

} // namespace

class TestInfoText : public QObject
{
    Q_OBJECT
private slots:
    void layoutOfASearch();
    void blockRead_data();
    void blockRead();
    void nextLineRead_data();
    void nextLineRead();
    void fileRoundTrip_data();
    void fileRoundTrip();
    void oversizedFileIsCut();
    void failedSaveKeepsTheOldFile();
};

void TestInfoText::layoutOfASearch()
{
    const QStringList lines = searchLines();
    QCOMPARE(lines.size(), 55);
    // IMDB ID at 47 and PLOT at 50 are the last two fields, followed by ANY at 53.
    QCOMPARE(lines.at(47), InfoLabel::ImdbId);
    QCOMPARE(lines.at(50), InfoLabel::Plot);
    QCOMPARE(lines.at(53), InfoLabel::Any);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("The Machine.txt"));
    QVERIFY(saveTextLines(path, lines, TextEncoding::Utf8, nullptr));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // Every line ends in CRLF, including the last empty one, so 55 lines give 55 pairs.
    QVERIFY(bytes.startsWith("The Machine\r\n\r\nTYPE\r\nType value\r\n\r\nYEAR\r\n"));
    QVERIFY(bytes.endsWith("PLOT\r\nA plot.\r\n\r\nANY\r\n\r\n"));
    QCOMPARE(bytes.count("\r\n"), 55);
}

void TestInfoText::blockRead_data()
{
    // blockRead gathers the lines after each exact match of the label, up to the next empty line,
    // and joins them with no separator. It gives N/A when nothing is gathered.
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("value");

    QTest::newRow("plain field") << searchLines() << "GENRE"
                                 << "Genre value";
    QTest::newRow("title line is no label") << searchLines() << "The Machine"
                                            << "N/A";
    QTest::newRow("three plot lines joined without separator")
        << QStringList{"T", "", "PLOT", "One.", "Two.", "Three.", "", "ANY", "N/A", ""} << "PLOT"
        << "One.Two.Three.";
    // YEAR's value line is empty, so its block ends at once even though GENRE follows.
    QTest::newRow("empty value line reads N/A") << QStringList{"T", "", "YEAR", "", "", "GENRE", "x", ""} << "YEAR"
                                                << "N/A";
    QTest::newRow("absent label reads N/A") << QStringList{"T", "", "YEAR", "2013", ""} << "RATED"
                                            << "N/A";
    // Each ACTORS occurrence adds its block, so "A, B" and "C" join to "A, BC".
    QTest::newRow("repeated label gathers both") << QStringList{"ACTORS", "A, B", "", "ACTORS", "C", ""} << "ACTORS"
                                                 << "A, BC";
    // The second note sits past the first empty line, outside the block.
    QTest::newRow("notes stop at their first empty line")
        << QStringList{"ANY", "first note", "", "second note", ""} << "ANY"
        << "first note";
    // A value that happens to equal a label is taken for that label.
    QTest::newRow("plot reading ANY") << QStringList{"PLOT", "ANY", "", "ANY", "mine", ""} << "ANY"
                                      << "mine";
    // Neither a different case nor a leading blank counts as the label.
    QTest::newRow("label must match exactly") << QStringList{"Genre", "x", "", " GENRE", "y", ""} << "GENRE"
                                              << "N/A";
    // A label with no line after it reads as N/A.
    QTest::newRow("label on the last line") << QStringList{"T", "", "PLOT"} << "PLOT"
                                            << "N/A";
    // A label inside another occurrence's block: the lines after it are gathered by both.
    QTest::newRow("overlapping blocks gather twice") << QStringList{"PLOT", "a", "PLOT", "bc", ""} << "PLOT"
                                                     << "aPLOTbcbc";
    // Thousands of label lines in one block would make a value growing with the square of the lines;
    // it stops at the characters of the text itself (3 + 4 x 12,000).
    QStringList labels{"Odd", ""};
    for (int i = 0; i < 12000; ++i)
        labels.append(QStringLiteral("PLOT"));
    QString capped;
    // The cap is 48,003 characters, which is not a multiple of 4, so capped is cut back with left
    // and the expected value ends in "PLO".
    while (capped.size() < 48003)
        capped += QStringLiteral("PLOT");
    QTest::newRow("12,000 label lines stop at the text's length") << labels << "PLOT" << capped.left(48003);
}

void TestInfoText::blockRead()
{
    QFETCH(QStringList, lines);
    QFETCH(QString, label);
    QFETCH(QString, value);
    QCOMPARE(Cinvara::blockRead(lines, label), value);
}

void TestInfoText::nextLineRead_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("label");
    // Which occurrence counts is chosen by which: First or Last.
    QTest::addColumn<Occurrence>("which");
    QTest::addColumn<bool>("trim");
    // nextLineRead returns the line after a matching label. It gives a null QString when nothing
    // matches or the label is the last line. An empty value line gives an empty but non-null
    // string.
    QTest::addColumn<QString>("value"); // "<null>" for no value

    const QStringList twice{"IMDB ID", "tt1", "", "IMDB ID", "tt2", ""};
    QTest::newRow("last wins") << twice << "IMDB ID" << Occurrence::Last << false << "tt2";
    QTest::newRow("first wins") << twice << "IMDB ID" << Occurrence::First << false << "tt1";
    QTest::newRow("absent") << QStringList{"T", ""} << "IMDB ID" << Occurrence::Last << false << "<null>";
    QTest::newRow("label is the last line")
        << QStringList{"T", "IMDB ID"} << "IMDB ID" << Occurrence::Last << false << "<null>";
    QTest::newRow("empty value line") << QStringList{"IMDB ID", "", ""} << "IMDB ID" << Occurrence::Last << false << "";
    // With trim set, label lines are compared after trimming their blanks.
    QTest::newRow("trimmed label") << QStringList{"  GENRE ", "Drama", ""} << "GENRE" << Occurrence::First << true
                                   << "Drama";
    QTest::newRow("untrimmed label not matched")
        << QStringList{"  GENRE ", "Drama", ""} << "GENRE" << Occurrence::First << false << "<null>";
}

void TestInfoText::nextLineRead()
{
    QFETCH(QStringList, lines);
    QFETCH(QString, label);
    QFETCH(Occurrence, which);
    QFETCH(bool, trim);
    QFETCH(QString, value);
    const QString read = Cinvara::nextLineRead(lines, label, which, trim);
    // isNull is needed because QString's == counts a null string equal to an empty one, so
    // QCOMPARE alone could not tell "<null>" from "".
    if (value == QLatin1String("<null>"))
        QVERIFY(read.isNull());
    else
        QCOMPARE(read, value);
}

void TestInfoText::fileRoundTrip_data()
{
    // Each row gives the bytes to load, the lines splitLines must return, the encoding
    // loadTextFile must detect, and the bytes saveTextLines writes back in that encoding. Every
    // saved line ends in CRLF, so LF breaks and a missing final break are rewritten.
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<TextEncoding>("encoding");
    QTest::addColumn<QByteArray>("written");

    QTest::newRow("ascii crlf") << QByteArray("Alien\r\n\r\nTYPE\r\nmovie\r\n")
                                << QStringList{"Alien", "", "TYPE", "movie"} << TextEncoding::Utf8
                                << QByteArray("Alien\r\n\r\nTYPE\r\nmovie\r\n");
    QTest::newRow("lf and no final break") << QByteArray("Alien\nTYPE") << QStringList{"Alien", "TYPE"}
                                           << TextEncoding::Utf8 << QByteArray("Alien\r\nTYPE\r\n");
    QTest::newRow("utf-8 with mark written back with it")
        << QByteArray("\xEF\xBB\xBF"
                      "Am\xC3\xA9lie\r\n")
        << QStringList{QStringLiteral("Amélie")} << TextEncoding::Utf8Bom
        << QByteArray("\xEF\xBB\xBF"
                      "Am\xC3\xA9lie\r\n");
    // The explicit length 8 is needed because the literal holds NUL bytes that would otherwise end
    // it.
    QTest::newRow("utf-16 le written back as such") << QByteArray("\xFF\xFE"
                                                                  "A\0\r\0\n\0",
                                                                  8)
                                                    << QStringList{"A"} << TextEncoding::Utf16LeBom
                                                    << QByteArray("\xFF\xFE"
                                                                  "A\0\r\0\n\0",
                                                                  8);
    // This encoding is read but not written back: the save uses UTF-8.
    QTest::newRow("windows-1252 read right, written as utf-8")
        << QByteArray("Am\xE9lie\r\n") << QStringList{QStringLiteral("Amélie")} << TextEncoding::Windows1252
        << QByteArray("Am\xC3\xA9lie\r\n");
    // An empty file loads as no lines and saves as zero bytes, not as a lone CRLF.
    QTest::newRow("empty file") << QByteArray() << QStringList{} << TextEncoding::Utf8 << QByteArray();
    // Length 5 keeps the NUL byte inside the array. It loads as a blank, and the file still counts
    // as text.
    QTest::newRow("binary: NUL shown as a blank")
        << QByteArray("ab\0cd", 5) << QStringList{"ab cd"} << TextEncoding::Utf8 << QByteArray("ab cd\r\n");
}

void TestInfoText::fileRoundTrip()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, lines);
    QFETCH(TextEncoding, encoding);
    QFETCH(QByteArray, written);

    QTemporaryDir dir;
    const QString in = dir.filePath(QStringLiteral("in.txt"));
    QFile file(in);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.close();

    LoadedText loaded;
    QVERIFY(loadTextFile(in, &loaded, nullptr));
    QCOMPARE(splitLines(loaded.text), lines);
    QCOMPARE(loaded.encoding, encoding);
    QVERIFY(!loaded.truncated);

    const QString out = dir.filePath(QStringLiteral("out.txt"));
    QVERIFY(saveTextLines(out, splitLines(loaded.text), loaded.encoding, nullptr));
    QFile back(out);
    QVERIFY(back.open(QIODevice::ReadOnly));
    QCOMPARE(back.readAll(), written);
}

void TestInfoText::oversizedFileIsCut()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("huge.txt"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // "é" is two bytes: a cut at an odd byte count must not leave half of one.
    const QByteArray chunk = QByteArray("\xC3\xA9").repeated(50) + "\r\n";
    // 1000 chunks of 102 bytes make 102,000 bytes, far above the limit passed below.
    for (int i = 0; i < 1000; ++i)
        file.write(chunk);
    file.close();
    LoadedText loaded;
    // The last argument caps the bytes read at 1001. The file must still load, flagged truncated
    // and detected as UTF-8, with no U+FFFD replacement character from a half character at the
    // cut.
    QVERIFY(loadTextFile(path, &loaded, nullptr, 1001));
    QVERIFY(loaded.truncated);
    QCOMPARE(loaded.encoding, TextEncoding::Utf8);
    QVERIFY(!loaded.text.contains(QChar(0xFFFD)));
    QVERIFY(loaded.text.startsWith(QStringLiteral("éé")));
}

void TestInfoText::failedSaveKeepsTheOldFile()
{
    QTemporaryDir dir;
    // A folder standing where the file's folder should be makes the write fail.
    const QString path = dir.filePath(QStringLiteral("not a folder/x.txt"));
    // blocker is an ordinary file at the path the save would need as a folder.
    QFile blocker(dir.filePath(QStringLiteral("not a folder")));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.write("keep");
    blocker.close();
    QString error;
    // The save must fail and fill error. The blocking file's bytes must stay as they were.
    QVERIFY(!saveTextLines(path, {QStringLiteral("x")}, TextEncoding::Utf8, &error));
    QVERIFY(!error.isEmpty());
    QVERIFY(blocker.open(QIODevice::ReadOnly));
    QCOMPARE(blocker.readAll(), QByteArray("keep"));
}

QTEST_GUILESS_MAIN(TestInfoText)
#include "tst_infotext.moc"
