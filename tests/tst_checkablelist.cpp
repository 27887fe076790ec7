/*
 * CheckableList is driven through its public calls and through real key presses and mouse clicks,
 * and each test compares its answers with a table row. Each test fills a list, ticks rows and
 * highlights one before creating its signal spies, so checksChanged, entryActivated and model
 * reset or removal signals are counted only for the action under test. verifyConsistent then
 * cross-checks the list's own accessors against the data its model hands the view. The user-toggle
 * and large-list tests show the widget and wait for it to be exposed, since clicks need laid-out
 * rows.
 */
#include "CheckableList.h"

#include <QAbstractItemModel>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTest>

#include <memory>

using namespace Cinvara;

namespace {

// Six distinct names already in alphabetical order, so each name's row is also its sort position.
const QStringList films{"Alien", "Brazil", "Casablanca", "Dune", "Eraserhead", "Fargo"};

// Passes each row to setChecked as given, repeats and out-of-range rows included, so tests can see
// how setChecked treats them.
void tick(CheckableList& list, const QList<int>& rows)
{
    for (int row : rows)
        list.setChecked(row, true);
}

// Collects the first argument of each recorded emission in order; for entryActivated that is the
// row, so two activations of row 1 give {1, 1}.
QList<int> rowsOf(const QSignalSpy& spy)
{
    QList<int> rows;
    for (const QList<QVariant>& arguments : spy)
        rows.append(arguments.at(0).toInt());
    return rows;
}

// The list's own answers must agree with what its model hands the view (and so the user).
void verifyConsistent(const CheckableList& list)
{
    const QAbstractItemModel* model = list.model();
    QCOMPARE(model->rowCount(), list.count());
    QCOMPARE(list.entries().size(), list.count());
    QList<int> ticked;
    QStringList tickedEntries;
    for (int row = 0; row < list.count(); ++row) {
        const QModelIndex index = model->index(row, 0);
        QCOMPARE(model->data(index, Qt::DisplayRole).toString(), list.entries().at(row));
        // The check state is compared as an int, so only a fully checked or fully unchecked state
        // passes; a partial state would fail.
        QCOMPARE(model->data(index, Qt::CheckStateRole).toInt(),
                 int(list.isChecked(row) ? Qt::Checked : Qt::Unchecked));
        QVERIFY(model->flags(index).testFlag(Qt::ItemIsUserCheckable));
        if (list.isChecked(row)) {
            ticked.append(row);
            tickedEntries.append(list.entries().at(row));
        }
    }
    QCOMPARE(list.checkedRows(), ticked);
    QCOMPARE(list.checkedEntries(), tickedEntries);
    QCOMPARE(list.checkedCount(), int(ticked.size()));
    // -1 and count() lie just outside the rows; isChecked must answer false for both.
    QVERIFY(!list.isChecked(-1));
    QVERIFY(!list.isChecked(list.count()));
}

// Where the style draws a row's check box and its text, as the delegate lays them out.
QRect itemArea(const CheckableList& list, int row, QStyle::SubElement element)
{
    const QModelIndex index = list.model()->index(row, 0);
    QStyleOptionViewItem option;
    option.initFrom(list.viewport());
    option.rect = list.visualRect(index);
    // Declaring both a check indicator and display text makes the style lay out the box and the
    // text as in a drawn row, so the rect asked for matches where that part is painted.
    option.features = QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDisplay;
    option.checkState = Qt::CheckState(index.data(Qt::CheckStateRole).toInt());
    option.text = index.data(Qt::DisplayRole).toString();
    option.widget = &list;
    return list.style()->subElementRect(element, &option, &list);
}

QString numbered(int i)
{
    // Pads to six digits: numbered(42) gives "Movie 000042.txt", so largeList's keep lambda can
    // read the number back from a fixed position.
    return QStringLiteral("Movie %1.txt").arg(i, 6, 10, QLatin1Char('0'));
}

} // namespace

class TestCheckableList : public QObject
{
    Q_OBJECT
private slots:
    void fillResetsTicksAndHighlight_data();
    void fillResetsTicksAndHighlight();
    void batchChecks_data();
    void batchChecks();
    void checkedEntriesInListOrder_data();
    void checkedEntriesInListOrder();
    void keepWhere_data();
    void keepWhere();
    void userToggles_data();
    void userToggles();
    void accessibleName_data();
    void accessibleName();
    void largeList_data();
    void largeList();
};

// After setEntries no row is ticked or highlighted; checkSignals is 1 only when some row was
// ticked before, so clearing ticks emits checksChanged once and clearing none emits nothing, even
// when the same entries come back.
void TestCheckableList::fillResetsTicksAndHighlight_data()
{
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QList<int>>("ticks");
    QTest::addColumn<int>("highlight");
    QTest::addColumn<QStringList>("after");
    QTest::addColumn<int>("checkSignals");

    QTest::newRow("ticks and highlight cleared")
        << QStringList{"A", "B", "C"} << QList<int>{0, 2} << 1 << QStringList{"D", "E", "F", "G"} << 1;
    QTest::newRow("same entries again") << QStringList{"A", "B", "C"} << QList<int>{1} << 2
                                        << QStringList{"A", "B", "C"} << 1;
    QTest::newRow("nothing ticked before") << QStringList{"A", "B"} << QList<int>{} << 0 << QStringList{"C"} << 0;
    QTest::newRow("emptied") << QStringList{"A", "B"} << QList<int>{0, 1} << 1 << QStringList{} << 1;
    QTest::newRow("duplicate names") << QStringList{"A", "A", "B"} << QList<int>{1} << 1 << QStringList{"A", "A"} << 1;
    // Highlight -1 selects no row, so the empty list starts with no current row.
    QTest::newRow("from empty") << QStringList{} << QList<int>{} << -1 << films << 0;
}

void TestCheckableList::fillResetsTicksAndHighlight()
{
    QFETCH(QStringList, before);
    QFETCH(QList<int>, ticks);
    QFETCH(int, highlight);
    QFETCH(QStringList, after);
    QFETCH(int, checkSignals);

    CheckableList list(QStringLiteral("Files"));
    list.setEntries(before);
    tick(list, ticks);
    list.selectRow(highlight);
    QCOMPARE(list.currentRow(), highlight);

    // Spies are created after the setup so only what setEntries emits is counted.
    QSignalSpy checks(&list, &CheckableList::checksChanged);
    QSignalSpy activated(&list, &CheckableList::entryActivated);
    list.setEntries(after);

    QCOMPARE(list.entries(), after);
    QCOMPARE(list.count(), int(after.size()));
    QCOMPARE(list.checkedCount(), 0);
    QVERIFY(list.checkedEntries().isEmpty());
    QCOMPARE(list.currentRow(), -1);
    QCOMPARE(list.currentEntry(), QString());
    // No row is left current either, or Space would tick an entry nobody highlighted.
    QVERIFY(!list.currentIndex().isValid());
    verifyConsistent(list);
    QCOMPARE(checks.count(), checkSignals);
    // Losing the highlight must not count as activating an entry.
    QCOMPARE(activated.count(), 0);
}

// Operations run in order; checkSignals counts one signal per operation that changed at least one
// tick and none for one that changed nothing, as with selecting all when all are ticked or any
// operation on an empty list.
void TestCheckableList::batchChecks_data()
{
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QList<int>>("ticks");
    QTest::addColumn<QStringList>("operations");
    QTest::addColumn<QList<int>>("expected");
    QTest::addColumn<int>("checkSignals");

    const QStringList all{"all"};
    const QStringList none{"none"};
    const QStringList invert{"invert"};
    QTest::newRow("select all with some ticked")
        << films << QList<int>{1, 3} << all << QList<int>{0, 1, 2, 3, 4, 5} << 1;
    QTest::newRow("select all with none ticked") << films << QList<int>{} << all << QList<int>{0, 1, 2, 3, 4, 5} << 1;
    QTest::newRow("select all when all ticked")
        << films.mid(0, 3) << QList<int>{0, 1, 2} << all << QList<int>{0, 1, 2} << 0;
    QTest::newRow("deselect all with some ticked") << films << QList<int>{0, 5} << none << QList<int>{} << 1;
    QTest::newRow("deselect all with none ticked") << films << QList<int>{} << none << QList<int>{} << 0;
    QTest::newRow("invert some") << films << QList<int>{0, 2, 3} << invert << QList<int>{1, 4, 5} << 1;
    QTest::newRow("invert none") << films.mid(0, 3) << QList<int>{} << invert << QList<int>{0, 1, 2} << 1;
    QTest::newRow("invert all") << films.mid(0, 3) << QList<int>{0, 1, 2} << invert << QList<int>{} << 1;
    // Inverting twice restores the ticks yet emits twice, once per call.
    QTest::newRow("invert twice") << films << QList<int>{1, 4} << QStringList{"invert", "invert"} << QList<int>{1, 4}
                                  << 2;
    QTest::newRow("deselect all then invert")
        << films << QList<int>{2} << QStringList{"none", "invert"} << QList<int>{0, 1, 2, 3, 4, 5} << 2;
    QTest::newRow("invert an empty list") << QStringList{} << QList<int>{} << invert << QList<int>{} << 0;
    QTest::newRow("select all of an empty list") << QStringList{} << QList<int>{} << all << QList<int>{} << 0;
}

void TestCheckableList::batchChecks()
{
    QFETCH(QStringList, entries);
    QFETCH(QList<int>, ticks);
    QFETCH(QStringList, operations);
    QFETCH(QList<int>, expected);
    QFETCH(int, checkSignals);

    CheckableList list(QStringLiteral("Files"));
    list.setEntries(entries);
    tick(list, ticks);
    // Row 1 is highlighted when it exists; the last check shows batch operations leave the
    // highlight where it was.
    const int highlight = entries.size() > 1 ? 1 : -1;
    list.selectRow(highlight);

    QSignalSpy checks(&list, &CheckableList::checksChanged);
    for (const QString& operation : operations) {
        if (operation == QLatin1String("all"))
            list.setAllChecked(true);
        else if (operation == QLatin1String("none"))
            list.setAllChecked(false);
        else
            list.invertChecks();
    }

    QCOMPARE(list.checkedRows(), expected);
    verifyConsistent(list);
    QCOMPARE(checks.count(), checkSignals);
    QCOMPARE(list.entries(), entries);
    QCOMPARE(list.currentRow(), highlight);
}

// Results are in row order whatever the order of ticking, and checkSignals counts only calls that
// changed a row. In "unticked in the middle" rows 2, 0 and 1 are ticked (three signals), row 1 is
// unticked (a fourth) and row 3, never ticked, adds nothing.
void TestCheckableList::checkedEntriesInListOrder_data()
{
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QList<int>>("ticks"); // ticked in this order
    QTest::addColumn<QList<int>>("unticks"); // then unticked in this order
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<QList<int>>("expectedRows");
    QTest::addColumn<int>("checkSignals");

    QTest::newRow("ticked backwards") << QStringList{"C", "A", "B", "D"} << QList<int>{3, 1, 0} << QList<int>{}
                                      << QStringList{"C", "A", "D"} << QList<int>{0, 1, 3} << 3;
    QTest::newRow("ticked twice changes once")
        << QStringList{"A", "B"} << QList<int>{1, 1} << QList<int>{} << QStringList{"B"} << QList<int>{1} << 1;
    QTest::newRow("unticked in the middle") << QStringList{"A", "B", "C", "D"} << QList<int>{2, 0, 1}
                                            << QList<int>{1, 3} << QStringList{"A", "C"} << QList<int>{0, 2} << 4;
    // Rows -1, 2, 5 and 7 don't exist in a two-row list and are ignored on ticking and unticking,
    // so only the tick of row 1 signals.
    QTest::newRow("rows out of range ignored") << QStringList{"A", "B"} << QList<int>{-1, 2, 5, 1} << QList<int>{-1, 7}
                                               << QStringList{"B"} << QList<int>{1} << 1;
    // Duplicate names are separate rows, so both X entries come back.
    QTest::newRow("same name twice") << QStringList{"X", "Y", "X"} << QList<int>{2, 0} << QList<int>{}
                                     << QStringList{"X", "X"} << QList<int>{0, 2} << 2;
    QTest::newRow("all unticked again") << QStringList{"A", "B", "C"} << QList<int>{2, 1} << QList<int>{1, 2}
                                        << QStringList{} << QList<int>{} << 4;
}

void TestCheckableList::checkedEntriesInListOrder()
{
    QFETCH(QStringList, entries);
    QFETCH(QList<int>, ticks);
    QFETCH(QList<int>, unticks);
    QFETCH(QStringList, expected);
    QFETCH(QList<int>, expectedRows);
    QFETCH(int, checkSignals);

    CheckableList list(QStringLiteral("Files"));
    list.setEntries(entries);
    // Here the spy exists before ticking, so every tick and untick that changes a row is counted.
    QSignalSpy checks(&list, &CheckableList::checksChanged);
    tick(list, ticks);
    for (int row : unticks)
        list.setChecked(row, false);

    QCOMPARE(list.checkedEntries(), expected);
    QCOMPARE(list.checkedRows(), expectedRows);
    verifyConsistent(list);
    QCOMPARE(checks.count(), checkSignals);
}

// keepWhere drops rows the predicate rejects, but with spareChecked a ticked row stays whatever
// the predicate says. expectedTicks are rows of the new list, the highlight follows its entry or
// is cleared when that row goes, and checkSignals is 1 when at least one ticked row was dropped,
// however many. In the first row ticked Brazil goes, so Eraserhead's tick moves from row 4 to row
// 2 and Dune stays highlighted at row 1.
void TestCheckableList::keepWhere_data()
{
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QList<int>>("ticks");
    QTest::addColumn<int>("highlight");
    QTest::addColumn<QStringList>("keep"); // keep() says yes to these names
    QTest::addColumn<bool>("spareChecked");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<QList<int>>("expectedTicks");
    QTest::addColumn<QString>("expectedHighlight");
    QTest::addColumn<int>("checkSignals");

    const QStringList some{"Alien", "Dune", "Eraserhead"};
    QTest::newRow("ticked dropped without sparing")
        << films << QList<int>{1, 4} << 3 << some << false << QStringList{"Alien", "Dune", "Eraserhead"}
        << QList<int>{2} << "Dune" << 1;
    QTest::newRow("ticked spared") << films << QList<int>{1, 4} << 3 << some << true
                                   << QStringList{"Alien", "Brazil", "Dune", "Eraserhead"} << QList<int>{1, 3} << "Dune"
                                   << 0;
    // Casablanca was highlighted and is dropped, so no row is current; the dropped rows were
    // unticked, so no signal.
    QTest::newRow("highlighted entry dropped") << films << QList<int>{0} << 2 << QStringList{"Alien", "Fargo"} << true
                                               << QStringList{"Alien", "Fargo"} << QList<int>{0} << "" << 0;
    // Nothing passes the predicate, but ticked Casablanca is spared and remains alone at row 0,
    // still ticked and highlighted.
    QTest::newRow("highlighted ticked entry spared") << films << QList<int>{2} << 2 << QStringList{} << true
                                                     << QStringList{"Casablanca"} << QList<int>{0} << "Casablanca" << 0;
    QTest::newRow("no highlight stays none") << films << QList<int>{} << -1 << QStringList{"Brazil", "Dune"} << false
                                             << QStringList{"Brazil", "Dune"} << QList<int>{} << "" << 0;
    // Two ticked rows go at once, yet only one checksChanged is expected.
    QTest::newRow("keeps nothing") << films << QList<int>{1, 2} << 0 << QStringList{} << false << QStringList{}
                                   << QList<int>{} << "" << 1;
    QTest::newRow("keeps nothing, nothing ticked")
        << films << QList<int>{} << 5 << QStringList{} << true << QStringList{} << QList<int>{} << "" << 0;
    QTest::newRow("keeps everything") << films << QList<int>{0, 5} << 4 << films << false << films << QList<int>{0, 5}
                                      << "Eraserhead" << 0;
    QTest::newRow("keeps everything, sparing")
        << films << QList<int>{3} << 0 << films << true << films << QList<int>{3} << "Alien" << 0;
    QTest::newRow("empty list") << QStringList{} << QList<int>{} << -1 << films << true << QStringList{} << QList<int>{}
                                << "" << 0;
    // Ticks belong to rows, not to names.
    QTest::newRow("same names keep their own ticks")
        << QStringList{"A", "B", "A", "B"} << QList<int>{2} << 3 << QStringList{"A"} << false << QStringList{"A", "A"}
        << QList<int>{1} << "" << 0;
    // From A, B, A, B the second B at row 3 is ticked and spared, so the list becomes A, A, B with
    // its tick at row 2, and the highlighted first A stays at row 0.
    QTest::newRow("same names, ticked one spared")
        << QStringList{"A", "B", "A", "B"} << QList<int>{3} << 0 << QStringList{"A"} << true
        << QStringList{"A", "A", "B"} << QList<int>{2} << "A" << 0;
}

void TestCheckableList::keepWhere()
{
    QFETCH(QStringList, entries);
    QFETCH(QList<int>, ticks);
    QFETCH(int, highlight);
    QFETCH(QStringList, keep);
    QFETCH(bool, spareChecked);
    QFETCH(QStringList, expected);
    QFETCH(QList<int>, expectedTicks);
    QFETCH(QString, expectedHighlight);
    QFETCH(int, checkSignals);

    CheckableList list(QStringLiteral("Files"));
    list.setEntries(entries);
    tick(list, ticks);
    list.selectRow(highlight);

    QSignalSpy checks(&list, &CheckableList::checksChanged);
    QSignalSpy activated(&list, &CheckableList::entryActivated);
    QSignalSpy resets(list.model(), &QAbstractItemModel::modelAboutToBeReset);
    QSignalSpy removals(list.model(), &QAbstractItemModel::rowsAboutToBeRemoved);
    list.keepWhere([&keep](const QString& entry) { return keep.contains(entry); }, spareChecked);

    QCOMPARE(list.entries(), expected);
    QCOMPARE(list.checkedRows(), expectedTicks);
    verifyConsistent(list);
    QCOMPARE(list.currentEntry(), expectedHighlight);
    // indexOf finds the first match, which in every row is the highlighted entry's row, the
    // duplicate-name rows included.
    QCOMPARE(list.currentRow(), expectedHighlight.isEmpty() ? -1 : int(expected.indexOf(expectedHighlight)));
    QCOMPARE(checks.count(), checkSignals);
    QCOMPARE(activated.count(), 0);
    // The view hears of the whole change at once, and of nothing when nothing went.
    QCOMPARE(resets.count() + removals.count(), expected == entries ? 0 : 1);
}

// Space toggles the highlighted row; Down and Up move the highlight and each move onto a new row
// emits entryActivated for it; clicking a box toggles it without moving the highlight; clicking
// text highlights and activates the row without toggling. The setup highlight comes before the
// spies, so it is not counted.
void TestCheckableList::userToggles_data()
{
    QTest::addColumn<QList<int>>("ticks");
    QTest::addColumn<int>("highlight");
    QTest::addColumn<QStringList>("steps"); // "space", "down", "up", "box <row>", "text <row>"
    QTest::addColumn<QList<int>>("expectedTicks");
    QTest::addColumn<int>("expectedRow");
    QTest::addColumn<QList<int>>("expectedActivated");
    QTest::addColumn<int>("checkSignals");

    QTest::newRow("space ticks the highlighted row")
        << QList<int>{} << 1 << QStringList{"space"} << QList<int>{1} << 1 << QList<int>{} << 1;
    QTest::newRow("space unticks the highlighted row")
        << QList<int>{1, 3} << 1 << QStringList{"space"} << QList<int>{3} << 1 << QList<int>{} << 1;
    QTest::newRow("space twice") << QList<int>{} << 2 << QStringList{"space", "space"} << QList<int>{} << 2
                                 << QList<int>{} << 2;
    QTest::newRow("down, then space") << QList<int>{} << 0 << QStringList{"down", "space"} << QList<int>{1} << 1
                                      << QList<int>{1} << 1;
    // Up on row 0 has nowhere to go, so nothing is activated.
    QTest::newRow("up at the top") << QList<int>{} << 0 << QStringList{"up"} << QList<int>{} << 0 << QList<int>{} << 0;
    // The box takes the click for itself: the highlight stays where it was.
    QTest::newRow("box ticks, highlight stays")
        << QList<int>{} << -1 << QStringList{"box 2"} << QList<int>{2} << -1 << QList<int>{} << 1;
    QTest::newRow("box unticks, highlight stays")
        << QList<int>{0, 2} << 0 << QStringList{"box 2"} << QList<int>{0} << 0 << QList<int>{} << 1;
    QTest::newRow("box of the highlighted row")
        << QList<int>{} << 2 << QStringList{"box 2"} << QList<int>{2} << 2 << QList<int>{} << 1;
    QTest::newRow("box twice") << QList<int>{} << 3 << QStringList{"box 4", "box 4"} << QList<int>{} << 3
                               << QList<int>{} << 2;
    // The box click ticks row 1 with no highlight; the text click then highlights row 1 and
    // activates it once, leaving the tick alone.
    QTest::newRow("box, then text") << QList<int>{} << -1 << QStringList{"box 1", "text 1"} << QList<int>{1} << 1
                                    << QList<int>{1} << 1;
    QTest::newRow("text highlights only")
        << QList<int>{3} << 0 << QStringList{"text 3"} << QList<int>{3} << 3 << QList<int>{3} << 0;
    QTest::newRow("text, then space") << QList<int>{} << -1 << QStringList{"text 5", "space"} << QList<int>{5} << 5
                                      << QList<int>{5} << 1;
}

void TestCheckableList::userToggles()
{
    QFETCH(QList<int>, ticks);
    QFETCH(int, highlight);
    QFETCH(QStringList, steps);
    QFETCH(QList<int>, expectedTicks);
    QFETCH(int, expectedRow);
    QFETCH(QList<int>, expectedActivated);
    QFETCH(int, checkSignals);

    CheckableList list(QStringLiteral("Files"));
    // The check at each click step fails if a target row's area does not lie inside its visible
    // rect at this size.
    list.resize(320, 320);
    list.setEntries(films);
    tick(list, ticks);
    list.show();
    // Key and mouse events need an exposed window with laid-out rows before they can reach the
    // right item.
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    // Highlighting after the window is exposed; with -1 no row is highlighted.
    list.selectRow(highlight);

    QSignalSpy checks(&list, &CheckableList::checksChanged);
    QSignalSpy activated(&list, &CheckableList::entryActivated);
    for (const QString& step : steps) {
        const QStringList words = step.split(QLatin1Char(' '));
        if (step == QLatin1String("space")) {
            QTest::keyClick(&list, Qt::Key_Space);
        } else if (step == QLatin1String("down")) {
            QTest::keyClick(&list, Qt::Key_Down);
        } else if (step == QLatin1String("up")) {
            QTest::keyClick(&list, Qt::Key_Up);
        } else {
            const int row = words.at(1).toInt();
            const bool box = words.at(0) == QLatin1String("box");
            const QRect target =
                itemArea(list, row, box ? QStyle::SE_ItemViewItemCheckIndicator : QStyle::SE_ItemViewItemText);
            // Fails with the step's text when the style gives no area or its centre falls outside
            // the row, so a missed click isn't mistaken for a wrong toggle.
            QVERIFY2(target.isValid() && list.visualRect(list.model()->index(row, 0)).contains(target.center()),
                     qPrintable(step));
            QTest::mouseClick(list.viewport(), Qt::LeftButton, Qt::NoModifier, target.center());
        }
    }

    QCOMPARE(list.checkedRows(), expectedTicks);
    verifyConsistent(list);
    QCOMPARE(list.currentRow(), expectedRow);
    // films.value(-1) is an empty string, matching currentEntry when no row is highlighted.
    QCOMPARE(list.currentEntry(), films.value(expectedRow));
    QCOMPARE(rowsOf(activated), expectedActivated);
    QCOMPARE(checks.count(), checkSignals);
    QCOMPARE(list.entries(), films);
}

// The accessible name falls back to the object name and follows later renames, but one given with
// setAccessibleName stays through a rename.
void TestCheckableList::accessibleName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("ownAccessibleName"); // empty: none given
    QTest::addColumn<QString>("rename"); // empty: not renamed
    QTest::addColumn<QString>("expected");

    QTest::newRow("object name") << "BackupFiles"
                                 << ""
                                 << ""
                                 << "BackupFiles";
    QTest::newRow("given otherwise") << "BackupFiles"
                                     << "Files to back up"
                                     << ""
                                     << "Files to back up";
    QTest::newRow("follows a rename") << "ListA"
                                      << ""
                                      << "ListB"
                                      << "ListB";
    QTest::newRow("given name survives a rename") << "ListA"
                                                  << "Chosen lists"
                                                  << "ListB"
                                                  << "Chosen lists";
}

void TestCheckableList::accessibleName()
{
    QFETCH(QString, name);
    QFETCH(QString, ownAccessibleName);
    QFETCH(QString, rename);
    QFETCH(QString, expected);

    // The constructor's argument becomes the object name, checked next.
    CheckableList list(name);
    QCOMPARE(list.objectName(), name);
    // Empty columns mean the step is skipped, so each row runs only the calls it names.
    if (!ownAccessibleName.isEmpty())
        list.setAccessibleName(ownAccessibleName);
    if (!rename.isEmpty())
        list.setObjectName(rename);
    QCOMPARE(list.accessibleName(), expected);
}

// After ticking every fifth row and inverting, every row not divisible by five is ticked; rows
// divisible by three pass the predicate. Highlight 50001 ends ticked and passes; 50005 ends
// unticked and fails, so it is dropped in that row.
void TestCheckableList::largeList_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("tickEvery"); // ticked before the inversion
    QTest::addColumn<int>("keepEvery");
    QTest::addColumn<bool>("spareChecked");
    QTest::addColumn<int>("highlight");

    QTest::newRow("100000, ticks spared") << 100000 << 5 << 3 << true << 50001;
    QTest::newRow("100000, ticks not spared") << 100000 << 5 << 3 << false << 50001;
    QTest::newRow("100000, highlight dropped") << 100000 << 5 << 3 << false << 50005;
}

void TestCheckableList::largeList()
{
    QFETCH(int, size);
    QFETCH(int, tickEvery);
    QFETCH(int, keepEvery);
    QFETCH(bool, spareChecked);
    QFETCH(int, highlight);

    QStringList entries;
    entries.reserve(size);
    for (int i = 0; i < size; ++i)
        entries.append(numbered(i));

    auto list = std::make_unique<CheckableList>(QStringLiteral("Files"));
    list->resize(320, 320);
    // The view is shown and exposed before filling, so setEntries, invertChecks and keepWhere all
    // run with a live view over 100000 rows.
    list->show();
    QVERIFY(QTest::qWaitForWindowExposed(list.get()));
    list->setEntries(entries);
    for (int i = 0; i < size; i += tickEvery)
        list->setChecked(i, true);
    list->selectRow(highlight);

    QSignalSpy checks(list.get(), &CheckableList::checksChanged);
    // Inverting all 100000 rows must emit a single checksChanged.
    list->invertChecks();
    QCOMPARE(checks.count(), 1);

    // What should be left, worked out row by row.
    QStringList expected;
    QList<int> expectedTicks;
    QString expectedHighlight;
    int tickedBefore = 0;
    for (int i = 0; i < size; ++i) {
        // Matches the inversion: with tickEvery 5, rows 0, 5 and 10 end unticked and row 1 ends
        // ticked.
        const bool ticked = i % tickEvery != 0;
        tickedBefore += ticked ? 1 : 0;
        // A row survives when it is ticked and spared or its number is a multiple of keepEvery;
        // row 1 survives only when sparing, row 3 always.
        if (!(spareChecked && ticked) && i % keepEvery != 0)
            continue;
        if (ticked)
            expectedTicks.append(int(expected.size()));
        if (i == highlight)
            expectedHighlight = numbered(i);
        expected.append(numbered(i));
    }
    // Of 100000 rows, 20000 are multiples of five, so 80000 are ticked.
    QCOMPARE(list->checkedCount(), tickedBefore);

    checks.clear();
    QSignalSpy resets(list->model(), &QAbstractItemModel::modelAboutToBeReset);
    QSignalSpy removals(list->model(), &QAbstractItemModel::rowsAboutToBeRemoved);
    list->keepWhere(
        [keepEvery](const QString& entry) {
            // Reads the six padded digits after "Movie " back into the row number, so the
            // predicate sees the same index as the loop above.
            return entry.mid(QStringLiteral("Movie ").size(), 6).toInt() % keepEvery == 0;
        },
        spareChecked);

    QCOMPARE(list->entries(), expected);
    QCOMPARE(list->checkedRows(), expectedTicks);
    verifyConsistent(*list);
    QCOMPARE(list->currentEntry(), expectedHighlight);
    // A signal is due only if a ticked row was dropped, which happens in the unspared rows, where
    // ticked rows that aren't multiples of three go.
    QCOMPARE(checks.count(), int(expectedTicks.size()) != tickedBefore ? 1 : 0);
    // Tens of thousands of rows go, yet the view gets a single reset or removal notice.
    QCOMPARE(resets.count() + removals.count(), 1);
}

// QTEST_MAIN creates a QApplication, which the widget tests need.
QTEST_MAIN(TestCheckableList)
#include "tst_checkablelist.moc"
