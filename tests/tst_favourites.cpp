// The favourite trailers as the user meets them: the add dialog, the manager, and the three copies of
// the list they keep (the main window's selector, the add dialog's working list and the file).

#include "AtomicFile.h"
#include "CheckableList.h"
#include "Favourite.h"
#include "Favourites.h"
#include "Main.h"
#include "ManageFavourite.h"
#include "ReadOnlyFolder.h"
#include "TestEnvironment.h"
#include "TestFiles.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <memory>

using namespace Cinvara;
using namespace Cinvara::Test;

namespace {

// This is the gap between the title and '=' in every stored line. With it, entry("Up",
// "44444444444") is 2 + 39 + 1 + 11 = 53 characters long.
const QString kGap(39, QLatin1Char(' '));
const QString kAdded = QStringLiteral("Favourite trailer added to the list");
const QString kSaved = QStringLiteral("Favourites.lst is saved");
const QString kNothingToManage = QStringLiteral("They are no favourites to manage");

// Builds a line the way the program stores it: title, the 39-blank gap, '=', then the ID.
QString entry(const QString& title, const QString& id)
{
    return title + kGap + QLatin1Char('=') + id;
}

// Produces the file form of a list: UTF-8 with CRLF after every line, including the last, so an
// empty list gives zero bytes.
QByteArray fileOf(const QStringList& lines)
{
    QByteArray bytes;
    for (const QString& line : lines)
        bytes += line.toUtf8() + "\r\n";
    return bytes;
}

// Reads the main window's selector item by item, in whatever order it holds them.
QStringList selectorLines(const TForm1* main)
{
    QStringList lines;
    for (int i = 0; i < main->ComboBox1->count(); ++i)
        lines.append(main->ComboBox1->itemText(i));
    return lines;
}

// Gives one character per row, 'x' for ticked and '.' for not, so ticks on rows 0 and 3 of five
// read "x..x.".
QString ticks(const CheckableList* list)
{
    QString out;
    for (int i = 0; i < list->count(); ++i)
        out += list->isChecked(i) ? QLatin1Char('x') : QLatin1Char('.');
    return out;
}

// Sets a failing device for the scope of a test, and always clears it.
class ScopedWriteFault
{
public:
    // The fault applies to paths containing the given part; the tests pass "Favourites.lst" or
    // "copy.lst".
    explicit ScopedWriteFault(const QString& pathPart)
    {
        WriteFault fault;
        fault.step = WriteFault::AfterBytes;
        fault.bytes = 0;
        fault.pathPart = pathPart;
        setWriteFaultForTesting(fault);
    }
    // Resetting to a default WriteFault in the destructor means that even an assertion returning
    // early leaves later tests with working writes.
    ~ScopedWriteFault() { setWriteFaultForTesting(WriteFault()); }
};

// Five lines in file order, not sorted.
const QStringList kFive{entry("Heat", "11111111111"), entry("alien", "22222222222"), entry("Brazil", "33333333333"),
                        entry("Up", "44444444444"), entry("Casablanca", "55555555555")};

} // namespace

// Each test gets a fresh environment from init and starts the program through startWith. Prompt
// answers are scripted before the action that raises them and read back afterwards from
// env->prompts.calls.
class TestFavourites : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void start_data();
    void start();
    void bookmarkShowsWithoutBlocking();
    void titleEnablesAdd();
    void add_data();
    void add();
    void addUsesTheFolderOfTheMoment();
    void duplicate_data();
    void duplicate();
    void addFails_data();
    void addFails();
    void closeEmptiesTitle();

    void renameBox_data();
    void renameBox();
    void renameKeepsPositionAndTicks();
    void renameWithoutSelection();
    void deleteChecked();
    void tickAll();
    void saveList_data();
    void saveList();
    void saveListAs_data();
    void saveListAs();
    void saveListAsNeedsSelection();
    void closeAndApply();
    void closeAppliesNothing();
    void reload_data();
    void reload();
    void showing_data();
    void showing();

private:
    // The folder is returned without a trailing slash, and the ini and the expected error texts
    // below use it that way.
    QString favFolder() const { return env->root() + QStringLiteral("/fav"); }
    QString favFile() const { return favFolder() + QStringLiteral("/Favourites.lst"); }
    // Writes the favourites file if one is given, writes the ini, then starts the program. The
    // returned forms stay valid only while env lives.
    Forms& startWith(const QByteArray* favourites);
    // Selects a row of the manager's list and then runs its click handler, so the rename box is
    // filled from that row.
    void selectLine(int row);

    std::unique_ptr<TestEnvironment> env;
    // Points into env, which owns the started forms, so it must not outlive env.
    Forms* forms = nullptr;
};

void TestFavourites::init()
{
    // A new environment per test keeps files and scripted prompts from one test out of the next.
    env = std::make_unique<TestEnvironment>();
    QVERIFY(env->isValid());
    // Both folders must exist before startWith names them in the ini.
    QVERIFY(QDir().mkpath(favFolder()));
    QVERIFY(QDir().mkpath(env->root() + QStringLiteral("/films")));
}

void TestFavourites::cleanup()
{
    if (env)
        QVERIFY2(env->prompts.pending() == 0, "The test scripted answers to prompts that never came");
    // forms is cleared before env is reset, because it points into env.
    forms = nullptr;
    env.reset();
}

Forms& TestFavourites::startWith(const QByteArray* favourites)
{
    // A null pointer means no favourites file at all, which is a different case from an empty
    // file.
    if (favourites)
        writeBytes(favFile(), *favourites);
    // The settings point the film folder at root/films and the favourites folder at fav, in CRLF
    // lines. They are written before start.
    env->writeIni("[Settings]\r\nSavingPath=" + env->root().toUtf8() +
                  "/films\r\nSavingFavPath=" + favFolder().toUtf8() + "\r\n");
    forms = &env->start();
    return *forms;
}

void TestFavourites::selectLine(int row)
{
    forms->Form4->CheckListBox1->selectRow(row);
    // The handler is called after the selection, so the rename box is filled as a user click would
    // fill it.
    forms->Form4->CheckListBox1Click();
}

// --- Start -------------------------------------------------------------------------------------------

void TestFavourites::start_data()
{
    QTest::addColumn<bool>("exists");
    QTest::addColumn<QByteArray>("bytes");
    // fileOrder is what the manager shows; sorted is what the add dialog and the selector hold.
    QTest::addColumn<QStringList>("fileOrder");
    QTest::addColumn<QStringList>("sorted");
    QTest::newRow("no favourites file") << false << QByteArray() << QStringList{} << QStringList{};
    // Sorting kFive without regard to case gives alien, Brazil, Casablanca, Heat, Up, which are
    // indices 1, 2, 4, 0, 3.
    QTest::newRow("entries") << true << fileOf(kFive) << kFive
                             << QStringList{kFive.at(1), kFive.at(2), kFive.at(4), kFive.at(0), kFive.at(3)};
    // Lines without '=' are still loaded and sorted like any other.
    QTest::newRow("lines without =") << true << QByteArray("zulu\r\nAlpha\r\n") << QStringList{"zulu", "Alpha"}
                                     << QStringList{"Alpha", "zulu"};
    // Bytes that are not valid UTF-8 are expected to come back as the Windows-1252 reading given
    // here.
    QTest::newRow("Windows-1252") << true << QByteArray("\xC9t\xE9=x\r\n")
                                  << QStringList{QStringLiteral("\u00c9t\u00e9=x")}
                                  << QStringList{QStringLiteral("\u00c9t\u00e9=x")};
    // The explicit length keeps the two NUL bytes, which a plain C string would cut off. A file
    // holding NULs loads as empty in every list.
    QTest::newRow("binary file") << true << QByteArray("Heat=1\r\n\0\0", 10) << QStringList{} << QStringList{};
}

void TestFavourites::start()
{
    QFETCH(bool, exists);
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, fileOrder);
    QFETCH(QStringList, sorted);
    startWith(exists ? &bytes : nullptr);
    QCOMPARE(forms->Form3->ListBox1, sorted);
    QCOMPARE(forms->Form4->CheckListBox1->entries(), fileOrder);
    // Nothing is ticked at start, so the string has one '.' per line.
    QCOMPARE(ticks(forms->Form4->CheckListBox1), QString(fileOrder.size(), QLatin1Char('.')));
    // The main window fills its selector itself; its order is its own business here.
    QCOMPARE(sortedFavourites(selectorLines(forms->Form1)), sorted);
    // Loading the favourites raises no prompt, whether the file is missing, binary or readable.
    QVERIFY(env->prompts.calls.isEmpty());
    // Reading never writes.
    QCOMPARE(QFileInfo::exists(favFile()), exists);
    if (exists)
        QCOMPARE(fileBytes(favFile()), bytes);

    TForm3* add = forms->Form3;
    QCOMPARE(add->Label2->text(), QStringLiteral("Trailer Title"));
    QCOMPARE(add->Label1->text(), QStringLiteral("YouTube ID"));
    QCOMPARE(add->Button1->text(), QStringLiteral("Add to favourite"));
    QCOMPARE(add->Button2->text(), QStringLiteral("Close"));
    // At start the title is empty, Add is disabled and the ID field cannot be edited.
    QVERIFY(add->Edit2->text().isEmpty() && !add->Button1->isEnabled() && add->Edit1->isReadOnly());
    TForm4* manager = forms->Form4;
    QCOMPARE(manager->Label1->text(), QStringLiteral("List of favourite"));
    QCOMPARE(manager->Label2->text(), QStringLiteral("Rename favourite"));
    const QList<QPair<QPushButton*, const char*>> captions{
        {manager->Button1, "Reload list"},
        {manager->Button2, "Delete checked favourite"},
        {manager->Button3, "Select all favourite"},
        {manager->Button4, "Deselect all favourite"},
        {manager->Button5, "Save list"},
        {manager->Button6, "Rename"},
        {manager->Button7, "Close and Apply"},
        {manager->Button8, "Close"},
        {manager->Button9, "Save list as..."},
    };
    // A structured binding over each pair checks every manager button against its caption.
    for (const auto& [button, caption] : captions)
        QCOMPARE(button->text(), QLatin1String(caption));
}

// --- The add dialog ------------------------------------------------------------------------------------

void TestFavourites::bookmarkShowsWithoutBlocking()
{
    startWith(nullptr);
    TForm3* add = forms->Form3;
    // Bookmarking shows the add dialog without making it modal and fills the ID field.
    add->bookmark(QStringLiteral("LjLamj-b0I8"));
    QVERIFY(add->isVisible());
    QVERIFY(!add->isModal());
    QCOMPARE(add->Edit1->text(), QStringLiteral("LjLamj-b0I8"));
    QVERIFY(env->prompts.calls.isEmpty());
}

void TestFavourites::titleEnablesAdd()
{
    startWith(nullptr);
    TForm3* add = forms->Form3;
    add->bookmark(QStringLiteral("id"));
    // Typing one character enables Add and clearing the title disables it again, so the button
    // follows whether the title is empty.
    QTest::keyClicks(add->Edit2, QStringLiteral("A"));
    QVERIFY(add->Button1->isEnabled());
    add->Edit2->clear();
    QVERIFY(!add->Button1->isEnabled());
    // Without a title the handler does nothing, whoever calls it.
    add->Button1Click();
    QVERIFY(env->prompts.calls.isEmpty());
    // ListBox1 is the dialog's working list; it is a plain QStringList and is compared directly.
    QVERIFY(add->ListBox1.isEmpty());
    QVERIFY(add->isVisible());
    QVERIFY(!QFileInfo::exists(favFile()));
}

void TestFavourites::add_data()
{
    QTest::addColumn<QStringList>("before"); // the favourites file at start; empty: no file
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("id");
    QTest::addColumn<QStringList>("after"); // selector, working list and file
    // '=' is stripped from the title before it is stored, so "A=B" becomes "AB" and "===" becomes
    // an empty title. The first add creates the file.
    QTest::newRow("first entry creates the file") << QStringList{} << "A=B"
                                                  << "LjLamj-b0I8" << QStringList{entry("AB", "LjLamj-b0I8")};
    QTest::newRow("title of = only") << QStringList{} << "==="
                                     << "x" << QStringList{entry("", "x")};
    // "brazil" lands between "alien" and "Heat" because case is ignored when sorting.
    QTest::newRow("sorted in without regard to case")
        << QStringList{entry("alien", "1"), entry("Heat", "2")} << "brazil"
        << "3" << QStringList{entry("alien", "1"), entry("brazil", "3"), entry("Heat", "2")};
    // A duplicate needs the same title in the same case and the same ID; a difference in either
    // keeps both lines.
    QTest::newRow("same title other case is no duplicate") << QStringList{entry("AB", "1")} << "ab"
                                                           << "1" << QStringList{entry("AB", "1"), entry("ab", "1")};
    QTest::newRow("same title other ID is no duplicate") << QStringList{entry("AB", "1")} << "AB"
                                                         << "2" << QStringList{entry("AB", "1"), entry("AB", "2")};
}

void TestFavourites::add()
{
    QFETCH(QStringList, before);
    QFETCH(QString, title);
    QFETCH(QString, id);
    QFETCH(QStringList, after);
    const QByteArray bytes = fileOf(before);
    startWith(before.isEmpty() ? nullptr : &bytes);
    TForm3* add = forms->Form3;
    add->bookmark(id);
    QTest::keyClicks(add->Edit2, title);
    // The Ok answer is scripted before the click that raises the confirmation. Cleanup fails the
    // test if the answer is never used.
    env->prompts.answer(PromptType::Message, Button::Ok);
    add->Button1->click();

    // Exactly one prompt is expected: an information message with only Ok.
    QCOMPARE(env->prompts.calls.size(), 1);
    const PromptCall& call = env->prompts.calls.first();
    QCOMPARE(call.type, PromptType::Message);
    QCOMPARE(call.kind, MessageKind::Information);
    QCOMPARE(call.buttons, Buttons(Button::Ok));
    QCOMPARE(call.text, kAdded);
    // After the add, the working list, the selector and the file all hold the same sorted list.
    QCOMPARE(add->ListBox1, after);
    QCOMPARE(selectorLines(forms->Form1), after);
    QCOMPARE(fileBytes(favFile()), fileOf(after));
    // The manager keeps the list it had until it reloads or is applied.
    QCOMPARE(forms->Form4->CheckListBox1->entries(), before);
    // Done: the dialog closes and the next trailer starts without a title.
    QVERIFY(!add->isVisible());
    // The title is emptied and Add disabled, so a leftover title cannot be added twice.
    QVERIFY(add->Edit2->text().isEmpty());
    QVERIFY(!add->Button1->isEnabled());
}

void TestFavourites::addUsesTheFolderOfTheMoment()
{
    startWith(nullptr);
    // other ends in a slash, so the expected file path is other followed directly by the file
    // name.
    const QString other = env->root() + QStringLiteral("/other/");
    QVERIFY(QDir().mkpath(other));
    // Changing Form1's Edit6 after start is enough to send the next save there. The start-up
    // folder gets no file.
    forms->Form1->Edit6->setText(other);
    TForm3* add = forms->Form3;
    add->bookmark(QStringLiteral("id"));
    add->Edit2->setText(QStringLiteral("Heat"));
    env->prompts.answer(PromptType::Message, Button::Ok);
    add->Button1Click();
    QCOMPARE(fileBytes(other + QStringLiteral("Favourites.lst")), fileOf({entry("Heat", "id")}));
    QVERIFY(!QFileInfo::exists(favFile()));
}

void TestFavourites::duplicate_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::newRow("same title") << "AB"
                                << "AB";
    // "A=B" is compared after its '=' is removed, so it collides with "AB", and the message names
    // the stripped title.
    QTest::newRow("same once = removed") << "A=B"
                                         << "AB";
}

void TestFavourites::duplicate()
{
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    const QByteArray bytes = fileOf({entry("AB", "LjLamj-b0I8")});
    startWith(&bytes);
    TForm3* add = forms->Form3;
    add->bookmark(QStringLiteral("LjLamj-b0I8"));
    add->Edit2->setText(typed);
    // The duplicate notice offers only Abort, and that is the scripted answer.
    env->prompts.answer(PromptType::Message, Button::Abort);
    add->Button1->click();

    QCOMPARE(env->prompts.calls.size(), 1);
    const PromptCall& call = env->prompts.calls.first();
    QCOMPARE(call.kind, MessageKind::Information);
    QCOMPARE(call.buttons, Buttons(Button::Abort));
    QCOMPARE(call.text, shown + QStringLiteral(" already exists."));
    QCOMPARE(add->ListBox1, QStringList{entry("AB", "LjLamj-b0I8")});
    QCOMPARE(selectorLines(forms->Form1), QStringList{entry("AB", "LjLamj-b0I8")});
    // A rejected duplicate leaves the file byte for byte as it was.
    QCOMPARE(fileBytes(favFile()), bytes);
    // The user may type another title.
    QVERIFY(add->isVisible());
    // The typed text stays as entered, not stripped, so the user can edit it.
    QCOMPARE(add->Edit2->text(), typed);
}

void TestFavourites::addFails_data()
{
    QTest::addColumn<bool>("readOnly");
    QTest::addColumn<bool>("existed");
    QTest::newRow("failing device, no file yet") << false << false;
    QTest::newRow("failing device, file kept") << false << true;
    QTest::newRow("read-only folder") << true << true;
}

void TestFavourites::addFails()
{
    QFETCH(bool, readOnly);
    QFETCH(bool, existed);
    const QByteArray previous = fileOf({entry("Heat", "1")});
    startWith(existed ? &previous : nullptr);
    TForm3* add = forms->Form3;
    add->bookmark(QStringLiteral("2"));
    add->Edit2->setText(QStringLiteral("Alien"));
    // Answers are consumed in order: Ok for the "added" message, which still comes first, then
    // Abort for the save error.
    env->prompts.answer(PromptType::Message, Button::Ok).answer(PromptType::Message, Button::Abort);
    {
        // Both guards live only in this block, so they end right after the click and before the
        // checks run.
        std::unique_ptr<ScopedWriteFault> fault;
        std::unique_ptr<ReadOnlyFolder> locked;
        if (readOnly) {
            locked = std::make_unique<ReadOnlyFolder>(favFolder());
            if (!locked->effective()) {
                // The scripted answers are dropped before skipping; otherwise cleanup would count
                // them as prompts that never came.
                env->prompts.clear();
                QSKIP("The folder cannot be made read-only here");
            }
        } else {
            fault = std::make_unique<ScopedWriteFault>(QStringLiteral("Favourites.lst"));
        }
        add->Button1->click();
    }

    QCOMPARE(env->prompts.calls.size(), 2);
    QCOMPARE(env->prompts.calls.at(0).text, kAdded);
    const PromptCall& error = env->prompts.calls.at(1);
    QCOMPARE(error.kind, MessageKind::Error);
    QCOMPARE(error.buttons, Buttons(Button::Abort));
    // The folder as the Options tab shows it, the file name right after it.
    QCOMPARE(error.text, favFolder() + QStringLiteral("Favourites.lst cannot be save."));
    // Alien sorts before Heat, so the new line comes first. The line stays in the working list and
    // the selector even though the write failed.
    QStringList expected{entry("Alien", "2")};
    if (existed)
        expected.append(entry("Heat", "1"));
    QCOMPARE(add->ListBox1, expected);
    QCOMPARE(selectorLines(forms->Form1), expected);
    // The file keeps its previous bytes or stays absent; a failed write leaves nothing partial
    // behind.
    if (existed)
        QCOMPARE(fileBytes(favFile()), previous);
    else
        QVERIFY(!QFileInfo::exists(favFile()));
    // The dialog closes after the error just as after a good save.
    QVERIFY(!add->isVisible());
}

void TestFavourites::closeEmptiesTitle()
{
    startWith(nullptr);
    TForm3* add = forms->Form3;
    add->bookmark(QStringLiteral("id"));
    add->Edit2->setText(QStringLiteral("Heat"));
    // Close empties the title and disables Add but keeps the ID and adds nothing to the list.
    add->Button2->click();
    QVERIFY(!add->isVisible());
    QVERIFY(add->Edit2->text().isEmpty());
    QVERIFY(!add->Button1->isEnabled());
    QCOMPARE(add->Edit1->text(), QStringLiteral("id"));
    QVERIFY(add->ListBox1.isEmpty());
    QVERIFY(env->prompts.calls.isEmpty());
}

// --- The manager ---------------------------------------------------------------------------------------

void TestFavourites::renameBox_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("renamed"); // the line once renamed to "New"
    QTest::addColumn<int>("length");
    // Lines over 50 characters show only what precedes the 51-character tail of gap, '=' and ID:
    // 56 − 51 leaves "Alien", and 51 − 51 leaves nothing. The rename keeps that tail after the new
    // title and gap.
    QTest::newRow("56 characters") << entry("Alien", "LjLamj-b0I8") << "Alien" << entry("New", "LjLamj-b0I8") << 56;
    QTest::newRow("51 characters") << entry("", "LjLamj-b0I8") << "" << entry("New", "LjLamj-b0I8") << 51;
    const QString fifty = QStringLiteral("A line of fifty characters and no mark at all.....");
    // At 50 characters the whole line is shown. With no '=' to keep, the renamed line is "New"
    // followed by the gap alone.
    QTest::newRow("50 characters") << fifty << fifty << "New" + kGap << 50;
    // A short line is shown trimmed, yet the rename keeps the original tail from '=' on, trailing
    // blank included.
    QTest::newRow("short line with =, trimmed") << "  Heat=x "
                                                << "Heat=x"
                                                << "New" + kGap + "=x " << 9;
}

void TestFavourites::renameBox()
{
    QFETCH(QString, line);
    QFETCH(QString, shown);
    QFETCH(QString, renamed);
    QFETCH(int, length);
    // The boundary rows only prove something at these exact lengths, so the lengths themselves are
    // checked first.
    QCOMPARE(line.size(), length);
    const QByteArray bytes = fileOf({line});
    startWith(&bytes);
    TForm4* manager = forms->Form4;
    selectLine(0);
    QCOMPARE(manager->Edit1->text(), shown);
    manager->Edit1->setText(QStringLiteral("New"));
    manager->Button6->click();
    QCOMPARE(manager->CheckListBox1->entries(), QStringList{renamed});
    // A rename touches the manager's list only.
    QCOMPARE(fileBytes(favFile()), bytes);
    // The selector still shows the original line, since a rename reaches only the manager.
    QCOMPARE(selectorLines(forms->Form1), QStringList{line});
    QVERIFY(env->prompts.calls.isEmpty());
}

void TestFavourites::renameKeepsPositionAndTicks()
{
    const QByteArray bytes = fileOf(kFive);
    startWith(&bytes);
    TForm4* manager = forms->Form4;
    // Rows 0 and 3 are ticked before the rename so the test can show the ticks survive it.
    manager->CheckListBox1->setChecked(0, true);
    manager->CheckListBox1->setChecked(3, true);
    selectLine(3);
    QCOMPARE(manager->Edit1->text(), QStringLiteral("Up"));
    // No duplicate check and no "=" removed: the new title is taken as typed.
    manager->Edit1->setText(QStringLiteral("Heat=2"));
    manager->Button6Click();
    QStringList expected = kFive;
    // Only row 3 changes, and it stays in place rather than being re-sorted.
    expected[3] = entry("Heat=2", "44444444444");
    QCOMPARE(manager->CheckListBox1->entries(), expected);
    QCOMPARE(ticks(manager->CheckListBox1), QStringLiteral("x..x."));
    // The selection also stays on the renamed row.
    QCOMPARE(manager->CheckListBox1->currentRow(), 3);
}

void TestFavourites::renameWithoutSelection()
{
    const QByteArray bytes = fileOf(kFive);
    startWith(&bytes);
    TForm4* manager = forms->Form4;
    // With no row selected, the typed title goes nowhere and the list is unchanged.
    manager->Edit1->setText(QStringLiteral("New"));
    manager->Button6->click();
    QCOMPARE(manager->CheckListBox1->entries(), kFive);
}

void TestFavourites::deleteChecked()
{
    const QByteArray bytes = fileOf(kFive);
    startWith(&bytes);
    TForm4* manager = forms->Form4;
    // Row 1 is both selected and ticked, so the rename box must be emptied when its line is
    // deleted.
    selectLine(1);
    manager->CheckListBox1->setChecked(1, true);
    manager->CheckListBox1->setChecked(3, true);
    manager->Button2->click();
    // The extra parentheses keep the braced list, with its commas, as a single macro argument.
    QCOMPARE(manager->CheckListBox1->entries(), (QStringList{kFive.at(0), kFive.at(2), kFive.at(4)}));
    QCOMPARE(ticks(manager->CheckListBox1), QStringLiteral("..."));
    QVERIFY(manager->Edit1->text().isEmpty());
    // Deleting changes neither the file nor the add dialog's list, which still has five lines.
    QCOMPARE(fileBytes(favFile()), bytes);
    QCOMPARE(forms->Form3->ListBox1.size(), 5);
}

void TestFavourites::tickAll()
{
    const QByteArray bytes = fileOf(kFive);
    startWith(&bytes);
    TForm4* manager = forms->Form4;
    // Select all ticks every row whatever was ticked before, and deselect all clears every tick.
    manager->CheckListBox1->setChecked(2, true);
    manager->Button3->click();
    QCOMPARE(ticks(manager->CheckListBox1), QStringLiteral("xxxxx"));
    manager->Button4->click();
    QCOMPARE(ticks(manager->CheckListBox1), QStringLiteral("....."));
    // Ticking all and deleting the ticked empties the list.
    manager->Button3->click();
    // Ticking all and then deleting the ticked rows empties the list.
    manager->Button2->click();
    QVERIFY(manager->CheckListBox1->entries().isEmpty());
}

void TestFavourites::saveList_data()
{
    QTest::addColumn<bool>("selected");
    QTest::addColumn<bool>("fails");
    QTest::newRow("a line selected") << true << false;
    QTest::newRow("nothing selected") << false << false;
    QTest::newRow("write fails") << true << true;
}

void TestFavourites::saveList()
{
    QFETCH(bool, selected);
    QFETCH(bool, fails);
    const QByteArray bytes = fileOf(kFive);
    startWith(&bytes);
    TForm4* manager = forms->Form4;
    manager->CheckListBox1->setChecked(4, true);
    manager->Button2Click(); // the list now differs from the file
    // After row 4 is deleted, the manager holds the first four lines of kFive.
    const QStringList four = kFive.mid(0, 4);
    // Saving needs a selected line. Without one, nothing is written and no prompt appears.
    if (selected)
        selectLine(0);
    // A successful save answers a plain notice; a failed one answers an error that offers only
    // Abort.
    if (selected && fails)
        env->prompts.answer(PromptType::Message, Button::Abort);
    else if (selected)
        env->prompts.answer(PromptType::Plain);
    {
        std::unique_ptr<ScopedWriteFault> fault;
        if (fails)
            fault = std::make_unique<ScopedWriteFault>(QStringLiteral("Favourites.lst"));
        manager->Button5->click();
    }

    // Only a selected, non-failing save replaces the file, and then with the four remaining lines.
    QCOMPARE(fileBytes(favFile()), selected && !fails ? fileOf(four) : bytes);
    QCOMPARE(manager->CheckListBox1->entries(), four);
    // "Save list" writes the file and nothing else.
    QCOMPARE(forms->Form3->ListBox1.size(), 5);
    // "Save list" leaves the add dialog and the selector at five lines.
    QCOMPARE(selectorLines(forms->Form1).size(), 5);
    if (!selected) {
        QVERIFY(env->prompts.calls.isEmpty());
        return;
    }
    QCOMPARE(env->prompts.calls.size(), 1);
    const PromptCall& call = env->prompts.calls.first();
    if (fails) {
        QCOMPARE(call.type, PromptType::Message);
        QCOMPARE(call.kind, MessageKind::Error);
        QCOMPARE(call.buttons, Buttons(Button::Abort));
        // The folder is followed directly by a full stop, with no separator or file name in
        // between.
        QCOMPARE(call.text, QStringLiteral("Error: Unable to save Favourite.lst in ") + favFolder() + ".");
    } else {
        QCOMPARE(call.type, PromptType::Plain);
        QCOMPARE(call.text, kSaved);
    }
}

void TestFavourites::saveListAs_data()
{
    QTest::addColumn<bool>("exists");
    QTest::addColumn<Button>("overwrite"); // None: no question
    QTest::addColumn<bool>("fails");
    QTest::addColumn<bool>("written");
    // written says whether copy.lst ends up holding the manager's lines.
    QTest::newRow("new file") << false << Button::None << false << true;
    QTest::newRow("exists, Yes") << true << Button::Yes << false << true;
    QTest::newRow("exists, No") << true << Button::No << false << false;
    QTest::newRow("write fails") << false << Button::None << true << false;
}

void TestFavourites::saveListAs()
{
    QFETCH(bool, exists);
    QFETCH(Button, overwrite);
    QFETCH(bool, fails);
    QFETCH(bool, written);
    const QByteArray bytes = fileOf(kFive);
    startWith(&bytes);
    TForm4* manager = forms->Form4;
    manager->show();
    // Deleting row 0 leaves the last four lines, which is what a successful Save As must write.
    manager->CheckListBox1->setChecked(0, true);
    manager->Button2Click();
    selectLine(1);
    const QString out = env->root() + QStringLiteral("/copy.lst");
    if (exists)
        writeBytes(out, "previous");
    // choose scripts the path the save dialog returns. Its file name then appears in the overwrite
    // question and the error.
    env->prompts.choose(PromptType::SaveFile, out);
    if (overwrite != Button::None)
        env->prompts.answer(PromptType::Message, overwrite);
    if (fails)
        env->prompts.answer(PromptType::Message, Button::Abort);
    {
        std::unique_ptr<ScopedWriteFault> fault;
        if (fails)
            fault = std::make_unique<ScopedWriteFault>(QStringLiteral("copy.lst"));
        manager->Button9->click();
    }

    const PromptCall& dialog = env->prompts.calls.first();
    QCOMPARE(dialog.type, PromptType::SaveFile);
    // The dialog proposes "Favourites" with a pipe-style filter, a default extension of "lst", and
    // the favourites folder as its starting folder.
    QCOMPARE(dialog.dialog.proposedName, QStringLiteral("Favourites"));
    QCOMPARE(dialog.dialog.filter, QStringLiteral("Favourite List|*.lst|Text File|*.txt"));
    QCOMPARE(dialog.dialog.defaultExtension, QStringLiteral("lst"));
    QCOMPARE(dialog.dialog.initialFolder, favFolder());
    // next walks the recorded calls after the dialog. Its final value must equal the call count,
    // so no unexpected prompt slips through.
    int next = 1;
    if (overwrite != Button::None) {
        const PromptCall& question = env->prompts.calls.at(next++);
        QCOMPARE(question.kind, MessageKind::Warning);
        QCOMPARE(question.buttons, Button::Yes | Button::No);
        QCOMPARE(question.text, QStringLiteral("copy.lst exists, do you want to overwrite it?"));
    }
    if (fails) {
        const PromptCall& error = env->prompts.calls.at(next++);
        QCOMPARE(error.kind, MessageKind::Error);
        QCOMPARE(error.buttons, Buttons(Button::Abort));
        QCOMPARE(error.text, QStringLiteral("Error: Unable to save copy.lst."));
    }
    QCOMPARE(env->prompts.calls.size(), next);
    // A written copy holds the four remaining lines, a refused overwrite keeps "previous", and a
    // failed new file leaves nothing behind.
    if (written)
        QCOMPARE(fileBytes(out), fileOf(kFive.mid(1)));
    else if (exists)
        QCOMPARE(fileBytes(out), QByteArray("previous"));
    else
        QVERIFY(!QFileInfo::exists(out));
    // The favourites file and the other copies stay as they were.
    QCOMPARE(fileBytes(favFile()), bytes);
    QCOMPARE(forms->Form3->ListBox1.size(), 5);
    QCOMPARE(selectorLines(forms->Form1).size(), 5);
}

void TestFavourites::saveListAsNeedsSelection()
{
    const QByteArray bytes = fileOf(kFive);
    startWith(&bytes);
    // Without a selected line, Save As opens no dialog and asks nothing.
    forms->Form4->Button9->click();
    QVERIFY(env->prompts.calls.isEmpty());
}

void TestFavourites::closeAndApply()
{
    const QByteArray bytes = fileOf(kFive);
    startWith(&bytes);
    TForm4* manager = forms->Form4;
    manager->show();
    // Brazil (row 2) is deleted and Heat (row 0) is renamed to "zz top" before applying.
    manager->CheckListBox1->setChecked(2, true);
    manager->Button2Click();
    selectLine(0);
    manager->Edit1->setText(QStringLiteral("zz top"));
    manager->Button6Click();
    manager->Button7->click();

    // The applied list is re-sorted without regard to case, so "zz top" moves to the end.
    const QStringList sorted{entry("alien", "22222222222"), entry("Casablanca", "55555555555"),
                             entry("Up", "44444444444"), entry("zz top", "11111111111")};
    QCOMPARE(selectorLines(forms->Form1), sorted);
    QCOMPARE(forms->Form3->ListBox1, sorted);
    // Apply leaves the file untouched.
    QCOMPARE(fileBytes(favFile()), bytes);
    QVERIFY(!manager->isVisible());
    QVERIFY(env->prompts.calls.isEmpty());

    // The add dialog goes on from the applied list.
    TForm3* add = forms->Form3;
    add->bookmark(QStringLiteral("66666666666"));
    add->Edit2->setText(QStringLiteral("Brazil"));
    env->prompts.answer(PromptType::Message, Button::Ok);
    add->Button1Click();
    QStringList withBrazil = sorted;
    // Brazil sorts in after alien. This add also writes the earlier applied edits into the file.
    withBrazil.insert(1, entry("Brazil", "66666666666"));
    QCOMPARE(fileBytes(favFile()), fileOf(withBrazil));
}

void TestFavourites::closeAppliesNothing()
{
    const QByteArray bytes = fileOf(kFive);
    startWith(&bytes);
    TForm4* manager = forms->Form4;
    manager->show();
    // Ticking all and deleting empties the manager, but Close discards that change.
    manager->Button3Click();
    manager->Button2Click();
    manager->Button8->click();
    QVERIFY(!manager->isVisible());
    QCOMPARE(selectorLines(forms->Form1).size(), 5);
    QCOMPARE(forms->Form3->ListBox1.size(), 5);
    QCOMPARE(fileBytes(favFile()), bytes);
    QVERIFY(env->prompts.calls.isEmpty());
}

void TestFavourites::reload_data()
{
    QTest::addColumn<QString>("change"); // what happens to the file before "Reload list"
    QTest::addColumn<bool>("replaced");
    QTest::newRow("new content") << "rewrite" << true;
    QTest::newRow("emptied") << "empty" << true;
    QTest::newRow("removed") << "remove" << false;
    QTest::newRow("binary") << "binary" << false;
    QTest::newRow("a folder") << "folder" << false;
}

void TestFavourites::reload()
{
    QFETCH(QString, change);
    QFETCH(bool, replaced);
    const QByteArray bytes = fileOf(kFive);
    startWith(&bytes);
    TForm4* manager = forms->Form4;
    manager->CheckListBox1->setChecked(0, true);
    manager->Button2Click();
    const QStringList edited = manager->CheckListBox1->entries();
    // One proper line and one without '='; a reload takes both as they are.
    const QStringList newLines{entry("Zardoz", "7"), "no mark here"};
    // The file is removed first so every change starts from nothing, and "remove" leaves it that
    // way.
    QVERIFY(QFile::remove(favFile()));
    if (change == QLatin1String("rewrite"))
        writeBytes(favFile(), fileOf(newLines));
    else if (change == QLatin1String("empty"))
        writeBytes(favFile(), QByteArray());
    else if (change == QLatin1String("binary"))
        writeBytes(favFile(), QByteArray("Zardoz=7\0", 9));
    else if (change == QLatin1String("folder"))
        QVERIFY(QDir().mkpath(favFile()));
    // "Reload list" replaces the manager's list only when the file can be read.
    manager->Button1->click();
    QStringList expected = edited;
    if (change == QLatin1String("rewrite"))
        expected = newLines;
    else if (change == QLatin1String("empty"))
        expected.clear();
    // An empty file replaces the list too, with nothing. A missing file, a binary file or a folder
    // leaves the four edited lines.
    QCOMPARE(manager->CheckListBox1->entries(), replaced ? expected : edited);
    QVERIFY(env->prompts.calls.isEmpty());
}

void TestFavourites::showing_data()
{
    QTest::addColumn<bool>("empty");
    QTest::newRow("no favourites") << true;
    QTest::newRow("favourites") << false;
}

void TestFavourites::showing()
{
    QFETCH(bool, empty);
    const QByteArray bytes = fileOf(kFive);
    startWith(empty ? nullptr : &bytes);
    // The dialog starts where the favourites are when it shows, not where they were at start.
    const QString other = env->root() + QStringLiteral("/other");
    QVERIFY(QDir().mkpath(other));
    forms->Form1->Edit6->setText(other);
    // Showing does not read the file again.
    writeBytes(other + QStringLiteral("/Favourites.lst"), fileOf({entry("Zardoz", "7")}));
    if (empty)
        env->prompts.answer(PromptType::Plain);
    // Button34Click shows the manager from the main window.
    forms->Form1->Button34Click();
    TForm4* manager = forms->Form4;
    QVERIFY(manager->isVisible());
    // The save dialog's starting folder is taken from Edit6 when the manager is shown.
    QCOMPARE(manager->SaveDialog1.initialFolder, other);
    // The manager still holds what was loaded at start, not the Zardoz file now in the new folder.
    QCOMPARE(manager->CheckListBox1->entries(), empty ? QStringList{} : kFive);
    if (empty) {
        QCOMPARE(env->prompts.calls.size(), 1);
        QCOMPARE(env->prompts.calls.first().type, PromptType::Plain);
        QCOMPARE(env->prompts.calls.first().text, kNothingToManage);
    } else {
        QVERIFY(env->prompts.calls.isEmpty());
    }
    // Closed and shown again, it asks again.
    manager->close();
    if (empty)
        env->prompts.answer(PromptType::Plain);
    manager->show();
    // An empty list brings the notice on every show, so the count reaches 2 without being reset in
    // between.
    QCOMPARE(env->prompts.calls.size(), empty ? 2 : 0);
}

// A full QApplication is needed here because the tests create and show widgets.
QTEST_MAIN(TestFavourites)
#include "tst_favourites.moc"
