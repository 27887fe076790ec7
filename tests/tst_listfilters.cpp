/*
 * Checks the list filter helpers without a GUI: the fixed genre list, genreCriterion on a record
 * already split into lines, searchCriterion on a query prepared by searchQuery, and
 * printedListPages. Every row pins one rule on a small record, and each result is one of three
 * Criterion values, Met, NotMet or Unreadable, so a record that cannot be judged is kept apart
 * from one that fails.
 */
#include "ListFilters.h"

#include <QTest>

using namespace Cinvara;

// Registers Criterion as a metatype so it can serve as a QTest data column.
Q_DECLARE_METATYPE(Cinvara::Criterion)

class TestListFilters : public QObject
{
    Q_OBJECT

private slots:
    void genreItemsInOrder();
    void genre_data();
    void genre();
    void search_data();
    void search();
    void printedPages_data();
    void printedPages();
};

void TestListFilters::genreItemsInOrder()
{
    const QStringList& items = genreItems();
    // 23 entries with ANY GENRE first, then the genres; MUSIC at 14 and MUSICAL at 15 are separate
    // items.
    QCOMPARE(items.size(), 23);
    QCOMPARE(items.first(), QStringLiteral("ANY GENRE"));
    QCOMPARE(items.at(8), QStringLiteral("DRAMA"));
    QCOMPARE(items.at(14), QStringLiteral("MUSIC"));
    QCOMPARE(items.at(15), QStringLiteral("MUSICAL"));
    QCOMPARE(items.at(18), QStringLiteral("SCI-FI"));
    QCOMPARE(items.last(), QStringLiteral("WESTERN"));
}

void TestListFilters::genre_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("genre");
    QTest::addColumn<Criterion>("expected");
    const auto record = [](const QString& genreLine) {
        // Mirrors the record layout the search writes, split into lines without their CRLF
        // endings.
        return QStringList{"Title", "", "TYPE", "movie", "", "GENRE", genreLine, "", "ANY", ""};
    };
    QTest::newRow("MUSIC keeps Musical") << record("Musical, Drama") << "MUSIC" << Criterion::Met;
    QTest::newRow("WAR keeps War, Drama") << record("War, Drama") << "WAR" << Criterion::Met;
    QTest::newRow("WAR drops Western") << record("Western") << "WAR" << Criterion::NotMet;
    QTest::newRow("several genres on one line") << record("Action, Adventure, Sci-Fi") << "SCI-FI" << Criterion::Met;
    // The label must be upper-case, although blanks and tabs around it are ignored.
    QTest::newRow("lower-case label is no label")
        << QStringList{"T", "", "genre", "Drama", ""} << "DRAMA" << Criterion::NotMet;
    QTest::newRow("label with blanks and a tab around")
        << QStringList{"T", "", " \tGENRE  ", "Drama", ""} << "DRAMA" << Criterion::Met;
    // A GENRE label with no line after it gives Unreadable, unless an earlier GENRE line has
    // already matched.
    QTest::newRow("label as last line is unreadable")
        << QStringList{"T", "", "GENRE"} << "DRAMA" << Criterion::Unreadable;
    QTest::newRow("goes on past a GENRE line that does not match")
        << QStringList{"GENRE", "Comedy", "", "GENRE", "Horror", ""} << "HORROR" << Criterion::Met;
    QTest::newRow("a match before a final bare label decides")
        << QStringList{"GENRE", "Horror", "", "GENRE"} << "HORROR" << Criterion::Met;
    QTest::newRow("no label at all") << QStringList{"Title", "Drama"} << "DRAMA" << Criterion::NotMet;
    // An empty record is NotMet, not Unreadable.
    QTest::newRow("empty record") << QStringList{} << "DRAMA" << Criterion::NotMet;
    // Only a to z change case: an accented letter stays as it is.
    QTest::newRow("accented genre line") << record(QStringLiteral("dráma")) << "DRAMA" << Criterion::NotMet;
}

void TestListFilters::genre()
{
    QFETCH(QStringList, lines);
    QFETCH(QString, genre);
    QFETCH(Criterion, expected);
    QCOMPARE(genreCriterion(lines, genre), expected);
}

void TestListFilters::search_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<Criterion>("expected");
    const QStringList paris{"Midnight in Paris", "", "PLOT", "A writer walks the streets.", ""};
    QTest::newRow("paris in the title") << paris << "paris" << Criterion::Met;
    QTest::newRow("PARIS upper-case in the plot")
        << QStringList{"T", "", "PLOT", "Set in PARIS.", ""} << "paris" << Criterion::Met;
    // The query is trimmed and compared without regard to case, and each line is searched, labels
    // included.
    QTest::newRow("blanks around the query") << paris << "  Paris \t" << Criterion::Met;
    QTest::newRow("labels count") << paris << "plot" << Criterion::Met;
    QTest::newRow("absent word") << paris << "london" << Criterion::NotMet;
    // An empty query matches nothing: a pass for blanks only empties the list.
    QTest::newRow("blanks only match nothing") << paris << "   " << Criterion::NotMet;
    // Matching is done one line at a time, so a phrase split over two lines is not found.
    QTest::newRow("words across lines do not match")
        << QStringList{"Midnight in", "Paris"} << "in paris" << Criterion::NotMet;
}

void TestListFilters::search()
{
    QFETCH(QStringList, lines);
    QFETCH(QString, typed);
    QFETCH(Criterion, expected);
    // searchQuery turns the typed text into the query, so trimming happens before searchCriterion
    // sees it.
    QCOMPARE(searchCriterion(lines, searchQuery(typed)), expected);
}

void TestListFilters::printedPages_data()
{
    QTest::addColumn<int>("entries");
    QTest::addColumn<int>("pages");
    // Pages are entries divided by 80, rounded up: 1 and 80 give 1, 81 gives 2, 162 gives 3.
    QTest::newRow("one") << 1 << 1;
    QTest::newRow("80") << 80 << 1;
    QTest::newRow("81") << 81 << 2;
    QTest::newRow("162") << 162 << 3;
}

void TestListFilters::printedPages()
{
    QFETCH(int, entries);
    QFETCH(int, pages);
    QCOMPARE(printedListPages(entries), pages);
}

QTEST_GUILESS_MAIN(TestListFilters)
#include "tst_listfilters.moc"
