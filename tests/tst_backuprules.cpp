// The backup window's rules: the file filter, the archive name, the proposed name and the progress
// shown for each entry.

#include "BackupRules.h"

#include <QTest>

using namespace Cinvara;

// Registers BackupFilter with Qt's meta-type system so it can be stored in a QTest data column;
// addColumn<BackupFilter> and QFETCH need it.
Q_DECLARE_METATYPE(Cinvara::BackupFilter)

class TestBackupRules : public QObject
{
    Q_OBJECT

private slots:
    void fileFilter_data();
    void fileFilter();
    void archiveNames_data();
    void archiveNames();
    void generatedName_data();
    void generatedName();
    void percentages_data();
    void percentages();
};

// Every row is checked against the same five names passed in fileFilter, and the kept list must
// match in content and in input order; Old.TXT and Zed.JPG survive all three filters.
void TestBackupRules::fileFilter_data()
{
    QTest::addColumn<BackupFilter>("filter");
    QTest::addColumn<QStringList>("kept");
    QTest::newRow("texts and posters") << BackupFilter::TextsAndPosters
                                       << QStringList{"Alien.jpg", "Alien.txt", "Heat.txt", "Old.TXT", "Zed.JPG"};
    // Only the exact lower-case ending is dropped.
    QTest::newRow("posters only") << BackupFilter::PostersOnly << QStringList{"Alien.jpg", "Old.TXT", "Zed.JPG"};
    QTest::newRow("texts only") << BackupFilter::TextsOnly
                                << QStringList{"Alien.txt", "Heat.txt", "Old.TXT", "Zed.JPG"};
}

void TestBackupRules::fileFilter()
{
    QFETCH(BackupFilter, filter);
    QFETCH(QStringList, kept);
    // QCOMPARE on QStringList compares element by element, so a filter that reorders entries fails
    // here even if it keeps the right ones.
    QCOMPARE(filterBackupEntries({"Alien.jpg", "Alien.txt", "Heat.txt", "Old.TXT", "Zed.JPG"}, filter), kept);
}

void TestBackupRules::archiveNames_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("clean");
    QTest::newRow("plain") << "CVR_Backup_10-12-2026"
                           << "CVR_Backup_10-12-2026";
    // Each refused character becomes exactly one underscore, so the clean name keeps the typed
    // length: "What?Now:" has nine characters before and after.
    QTest::newRow("question mark and colon") << "What?Now:"
                                             << "What_Now_";
    QTest::newRow("every refused character") << "a\"b*c/d:e<f>g?h\\i|j"
                                             << "a_b_c_d_e_f_g_h_i_j";
    // Only the slashes change and the dots stay, so a pasted relative path flattens into a single
    // name.
    QTest::newRow("pasted path") << "../../etc/backup"
                                 << ".._.._etc_backup";
    QTest::newRow("only refused characters") << "///"
                                             << "___";
    QTest::newRow("control characters") << QStringLiteral("a\tb\nc") << "a_b_c";
    QTest::newRow("accents, ampersand, number sign, blanks stay")
        << QStringLiteral("Films & séries #2") << QStringLiteral("Films & séries #2");
}

void TestBackupRules::archiveNames()
{
    QFETCH(QString, typed);
    QFETCH(QString, clean);
    QCOMPARE(cleanArchiveName(typed), clean);
    // Checks the table's own expected value, so no row can expect a name that still holds a slash.
    QVERIFY(!clean.contains(QLatin1Char('/')));
}

// Every row uses the same moment; the expected names show the locale's short date and time with
// slashes and colons turned into hyphens and blanks into underscores, so the UK row reads
// day-month-year and the US row month-day-year with an AM/PM suffix.
void TestBackupRules::generatedName_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("name");
    QTest::newRow("day, month, year with slashes; 24-hour time")
        << QLocale(QLocale::English, QLocale::UnitedKingdom) << "CVR_Backup_10-12-2026_16-23-08";
    QTest::newRow("dotted date stays dotted")
        << QLocale(QLocale::German, QLocale::Germany) << "CVR_Backup_10.12.26_16-23-08";
    QTest::newRow("12-hour time with a blank")
        << QLocale(QLocale::English, QLocale::UnitedStates) << "CVR_Backup_12-10-26_4-23-08_PM";
}

void TestBackupRules::generatedName()
{
    QFETCH(QLocale, locale);
    QFETCH(QString, name);
    QCOMPARE(generatedBackupName(QDateTime(QDate(2026, 12, 10), QTime(16, 23, 8)), locale), name);
}

// The rows fit position times 100 divided by entries minus 1, truncated, with entry 0 raised to
// position 1: for ten entries entry 8 gives 800 / 9 = 88, and entries 0 and 1 both give 11.
void TestBackupRules::percentages_data()
{
    QTest::addColumn<int>("entries");
    QTest::addColumn<QList<int>>("shown"); // for entry 0, 1, ...
    QTest::newRow("ten entries") << 10 << QList<int>{11, 11, 22, 33, 44, 55, 66, 77, 88, 100};
    QTest::newRow("two entries") << 2 << QList<int>{100, 100};
    QTest::newRow("three entries") << 3 << QList<int>{50, 50, 100};
}

void TestBackupRules::percentages()
{
    QFETCH(int, entries);
    QFETCH(QList<int>, shown);
    QList<int> percents;
    for (int i = 0; i < entries; ++i) {
        percents << backupPercent(i, entries);
        // With one entry the range 1 to 0 is empty, so this loop needs at least two entries; the
        // single-entry case is checked apart below.
        QVERIFY(backupPosition(i, entries) >= 1 && backupPosition(i, entries) <= entries - 1);
    }
    QCOMPARE(percents, shown);
    QCOMPARE(backupPercentText(percents.last()), QStringLiteral("100% done "));
    // One entry has no scale of its own: it shows its real progress.
    QCOMPARE(backupPercent(42, 1), 42);
}

// No QApplication is built, so these rules are tested without any GUI objects.
QTEST_APPLESS_MAIN(TestBackupRules)
#include "tst_backuprules.moc"
