/*
 * Data-driven QTest cases pin three functions. One is the line layout editorRecordLines builds
 * from an InfoRecord. Another is parsing and formatting of release dates across two locales. The
 * third is recordFileBaseName turning a title into a file name. Each _data slot adds columns and
 * streams rows in the order its test slot fetches them with QFETCH. recordLines also reads the
 * plot back through blockRead, tying the written layout to the reader.
 */
#include "InfoRecord.h"
#include "InfoText.h"

#include <QTest>

using namespace Cinvara;

class TestInfoRecord : public QObject
{
    Q_OBJECT
private slots:
    void recordLines_data();
    void recordLines();
    void releaseDates_data();
    void releaseDates();
    void fileBaseName_data();
    void fileBaseName();
};

// tail is the expected suffix from index 50 onward, where PLOT sits. An empty plot leaves no value
// line. Empty notes are written as N/A. An empty type is checked as N/A by recordLines.
void TestInfoRecord::recordLines_data()
{
    QTest::addColumn<QStringList>("plot");
    QTest::addColumn<QStringList>("notes");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QStringList>("tail"); // from "PLOT" to the end

    QTest::newRow("plot and notes") << QStringList{"One.", "Two."} << QStringList{"mine"} << "Movie"
                                    << QStringList{"PLOT", "One.", "Two.", "", "ANY", "mine", ""};
    QTest::newRow("empty plot has no value line")
        << QStringList{} << QStringList{"mine"} << "Movie" << QStringList{"PLOT", "", "ANY", "mine", ""};
    QTest::newRow("empty notes written N/A")
        << QStringList{"P."} << QStringList{} << "Movie" << QStringList{"PLOT", "P.", "", "ANY", "N/A", ""};
    // An empty note line is written through, leaving a blank inside the ANY block. The final empty
    // string is the separator after the block.
    QTest::newRow("notes with an empty line") << QStringList{"P."} << QStringList{"a", "", "b"} << ""
                                              << QStringList{"PLOT", "P.", "", "ANY", "a", "", "b", ""};
}

void TestInfoRecord::recordLines()
{
    QFETCH(QStringList, plot);
    QFETCH(QStringList, notes);
    QFETCH(QString, type);
    QFETCH(QStringList, tail);
    // Only title, type, IMDB ID, released date, plot and notes are set, so every other field, such
    // as YEAR, must come out as N/A.
    InfoRecord record;
    record.title = QStringLiteral("Alien");
    record.values.insert(InfoLabel::Type, type);
    record.values.insert(InfoLabel::ImdbId, QStringLiteral("tt0078748"));
    record.released = QStringLiteral("25 May 1979");
    record.plotLines = plot;
    record.notesLines = notes;
    const QStringList lines = editorRecordLines(record);
    // Offsets follow the fixed layout: title and blank at 0-1, then three lines per field (label,
    // value, blank). TYPE is therefore at 2, YEAR at 5, RELEASED at 14 (2 + 3 x 4) and IMDB ID at
    // 47 (2 + 3 x 15).
    QCOMPARE(lines.mid(0, 5), (QStringList{"Alien", "", "TYPE", type.isEmpty() ? "N/A" : type, ""}));
    QCOMPARE(lines.mid(5, 3), (QStringList{"YEAR", "N/A", ""}));
    QCOMPARE(lines.mid(14, 3), (QStringList{"RELEASED", "25 May 1979", ""}));
    QCOMPARE(lines.mid(47, 3), (QStringList{"IMDB ID", "tt0078748", ""}));
    QCOMPARE(lines.mid(50), tail);
    // blockRead joins plot lines with no separator, so {"One.", "Two."} reads back as "One.Two.".
    // An empty plot has no value line and reads as NotAvailable.
    QCOMPARE(blockRead(lines, InfoLabel::Plot), plot.isEmpty() ? NotAvailable : plot.join(QString()));
}

void TestInfoRecord::releaseDates_data()
{
    // An invalid QDate marks text that must be rejected, including an impossible day such as 31
    // Feb. formatted pads the day to two digits, as in 06 Dec 2015.
    QTest::addColumn<QString>("text");
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("formatted"); // in English
    QTest::newRow("service form") << "26 Apr 2013" << QDate(2013, 4, 26) << "26 Apr 2013";
    QTest::newRow("one-digit day") << "6 Dec 2015" << QDate(2015, 12, 6) << "06 Dec 2015";
    QTest::newRow("blanks around") << "  15 Jun 2015 " << QDate(2015, 6, 15) << "15 Jun 2015";
    QTest::newRow("not a date") << "N/A" << QDate() << "";
    QTest::newRow("words") << "sometime in 2013" << QDate() << "";
    QTest::newRow("empty") << "" << QDate() << "";
    QTest::newRow("impossible day") << "31 Feb 2013" << QDate() << "";
}

void TestInfoRecord::releaseDates()
{
    QFETCH(QString, text);
    QFETCH(QDate, date);
    QFETCH(QString, formatted);
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    const QLocale french(QLocale::French, QLocale::France);
    QCOMPARE(parseReleaseDate(text, english), date);
    // English dates are read whatever the user's language.
    QCOMPARE(parseReleaseDate(text, french), date);
    // Rows that must be rejected have nothing to format, so their empty formatted column is never
    // compared.
    if (date.isValid()) {
        QCOMPARE(formatReleaseDate(date, english), formatted);
        // The user's own month names read back too.
        QCOMPARE(parseReleaseDate(formatReleaseDate(date, french), french), date);
    }
}

// The rows show the rules recordFileBaseName keeps. Slashes, back slashes and characters like : *
// ? are dropped, and so are control characters. Leading dots and blanks are trimmed, and a result
// with nothing left becomes No_Name.
void TestInfoRecord::fileBaseName_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("name");
    QTest::newRow("plain") << "Alien"
                           << "Alien";
    // Dropping the colon leaves only the one blank that followed it.
    QTest::newRow("colon") << "Star Wars: Episode IV"
                           << "Star Wars Episode IV";
    // Slashes go first and the leading dots are then trimmed, so ../../etc/passwd becomes
    // etcpasswd and cannot name a parent folder.
    QTest::newRow("climbing out") << "../../etc/passwd"
                                  << "etcpasswd";
    QTest::newRow("back slashes") << "..\\..\\x"
                                  << "x";
    QTest::newRow("only dots") << "..."
                               << "No_Name";
    QTest::newRow("only forbidden") << "/:*?"
                                    << "No_Name";
    QTest::newRow("inner dots kept") << "Mr. Robot..."
                                     << "Mr. Robot...";
    QTest::newRow("letters outside ascii kept") << "Amélie"
                                                << "Amélie";
    // Blanks and dots are trimmed until neither leads: no hidden file, no "..".
    QTest::newRow("blank before a dot") << " .hidden"
                                        << "hidden";
    QTest::newRow("tab and two dots") << "\t.."
                                      << "No_Name";
    QTest::newRow("dot blank dot") << ". . Heat "
                                   << "Heat";
    QTest::newRow("control characters dropped") << QString::fromUtf8("He\x01"
                                                                     "at\nII\x7F")
                                                << "HeatII";
    // 251 bytes leave room for ".txt" within the 255 a name may take; "é" is two bytes and is never cut.
    QTest::newRow("long name cut between characters") << QString(200, QChar(0xE9)) << QString(125, QChar(0xE9));
    // 249 one-byte letters plus a character of four UTF-8 bytes would make 253 bytes, over 251, so
    // that whole character is dropped.
    QTest::newRow("cut never splits a pair")
        << QString(249, QLatin1Char('a')) + QString::fromUtf8("\xF0\x9F\x8E\xAC") << QString(249, QLatin1Char('a'));
    // The cut at 251 bytes keeps the 250 letters and the blank, and the blank left at the end is
    // then trimmed.
    QTest::newRow("blanks left by the cut trimmed")
        << QString(250, QLatin1Char('a')) + QStringLiteral(" b") << QString(250, QLatin1Char('a'));
}

void TestInfoRecord::fileBaseName()
{
    QFETCH(QString, title);
    QFETCH(QString, name);
    QCOMPARE(recordFileBaseName(title), name);
    // Every expected name, plus a four-byte extension such as .txt, must fit in 255 bytes.
    QVERIFY(name.toUtf8().size() + 4 <= 255);
}

QTEST_GUILESS_MAIN(TestInfoRecord)
#include "tst_inforecord.moc"
