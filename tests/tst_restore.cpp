// Restoring from a ZIP archive: the rules for names, sizes and taken names; the archive read back
// entry by entry; and the backup window's "Restore..." driven as a user drives it, with archives of
// the program's own, foreign ones, damaged and hostile ones.

#include "BackupRestore.h"
#include "CheckableList.h"
#include "Collection.h"
#include "Main.h"
#include "QtPrompts.h"
#include "RestoreArchive.h"
#include "RestoreRules.h"
#include "TestEnvironment.h"
#include "TestFiles.h"
#include "ZipArchive.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <zip.h>
#include <zlib.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <sys/stat.h>

using namespace Cinvara;
using namespace Cinvara::Test;

namespace {

// The whole content of a folder, hidden files included: name -> bytes (a folder shows as "<folder>").
using FolderContent = QMap<QString, QByteArray>;

// Lists one folder level only: a subfolder stands as the "<folder>" marker, never as its content.
// Hidden and system entries are included so that a leftover temporary or hidden file would break a
// comparison. Keys sort in a QMap, so two listings compare equal whatever order the directory
// returned them in.
FolderContent folderContent(const QString& folder)
{
    FolderContent content;
    const QDir dir(folder);
    for (const QFileInfo& info :
         dir.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
        content.insert(info.fileName(), info.isDir() ? QByteArray("<folder>") : fileBytes(info.filePath()));
    return content;
}

// One entry of an archive made here with libzip, as another program would make it.
struct Item
{
    // Stored entries are written with ZIP_CM_STORE, so their bytes lie verbatim in the archive,
    // which damageStoredData relies on. Folder entries go through zip_dir_add and carry no data.
    // Zeros entries are generated by zeroSource rather than taken from data.
    enum Kind { Stored, Deflated, Folder, Zeros };
    QString name;
    // Used only for Stored and Deflated. libzip is given the buffer without copying it, so it must
    // outlive makeArchive's zip_close.
    QByteArray data;
    Kind kind = Deflated;
    quint64 zeros = 0; // Zeros: that many zero bytes, deflated as they are produced
};
using Items = QList<Item>;

// Builds an entry kept uncompressed in the archive.
Item stored(const QString& name, const QByteArray& data)
{
    return {name, data, Item::Stored, 0};
}

// Builds an entry compressed with deflate.
Item deflated(const QString& name, const QByteArray& data)
{
    return {name, data, Item::Deflated, 0};
}

// The name should end in "/", as libzip and the reader treat such names as folders.
Item folderItem(const QString& name)
{
    return {name, QByteArray(), Item::Folder, 0};
}

// Builds a deflated entry of size zero bytes; no data is held, as zeroSource produces them on
// demand.
Item zeros(const QString& name, quint64 size)
{
    return {name, QByteArray(), Item::Zeros, size};
}

// The time every entry made here carries; the ZIP format keeps it exactly (even seconds).
const QDateTime kEntryTime(QDate(2024, 5, 6), QTime(7, 8, 10));

// Zero bytes for libzip to deflate, produced as it reads them: no buffer of the whole size.
struct ZeroSource
{
    // Total number of zero bytes the source yields before reporting the end.
    zip_uint64_t size = 0;
    // Bytes handed out so far; reset on each open so libzip can read the source again from the
    // start.
    zip_uint64_t at = 0;
    // Initialised in makeArchive before the source exists and finalised on ZIP_SOURCE_FREE; it
    // also answers ZIP_SOURCE_ERROR.
    zip_error_t error;
};

// A libzip source callback: libzip calls it with one command at a time and userdata is the
// ZeroSource that makeArchive allocated for this entry.
zip_int64_t zeroSource(void* userdata, void* data, zip_uint64_t length, zip_source_cmd_t command)
{
    // The source owns this object from the moment zip_source_function accepts it.
    auto* source = static_cast<ZeroSource*>(userdata);
    switch (command) {
    case ZIP_SOURCE_OPEN:
        source->at = 0;
        return 0;
    case ZIP_SOURCE_READ: {
        // Each read hands out at most what remains, so reads end with 0, which libzip takes as the
        // end of data. With size 10 and reads of 8 bytes, the calls return 8, then 2, then 0.
        const zip_uint64_t count = std::min(length, source->size - source->at);
        std::memset(data, 0, std::size_t(count));
        source->at += count;
        return zip_int64_t(count);
    }
    case ZIP_SOURCE_CLOSE:
        return 0;
    case ZIP_SOURCE_STAT: {
        // ZIP_SOURCE_GET_ARGS checks that the buffer is large enough for a zip_stat_t and sets the
        // error otherwise, so a null result is answered with -1.
        auto* st = ZIP_SOURCE_GET_ARGS(zip_stat_t, data, length, &source->error);
        if (!st)
            return -1;
        zip_stat_init(st);
        // Declaring the size and time lets the entry carry the same time as every other entry made
        // here.
        st->size = source->size;
        st->mtime = time_t(kEntryTime.toSecsSinceEpoch());
        st->valid |= ZIP_STAT_SIZE | ZIP_STAT_MTIME;
        return sizeof(zip_stat_t);
    }
    case ZIP_SOURCE_ERROR:
        return zip_error_to_data(&source->error, data, length);
    // libzip sends FREE when it drops the source, whether after zip_close or through
    // zip_source_free. This is the only place the ZeroSource allocated in makeArchive is deleted.
    case ZIP_SOURCE_FREE:
        zip_error_fini(&source->error);
        delete source;
        return 0;
    case ZIP_SOURCE_SUPPORTS:
        // Commands not in this bitmap are not sent for this source. Any that still arrive fall to
        // the default branch.
        return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE, ZIP_SOURCE_STAT,
                                              ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE, ZIP_SOURCE_SUPPORTS, -1);
    default:
        zip_error_set(&source->error, ZIP_ER_OPNOTSUPP, 0);
        return -1;
    }
}

// Writes the archive; fails the running test when libzip cannot. The items' data must live until
// the call returns (libzip reads it in zip_close()).
void makeArchive(const QString& path, const Items& items)
{
    int code = 0;
    // ZIP_TRUNCATE replaces an archive left at the same path by an earlier step, so each call
    // starts from an empty archive.
    zip_t* archive = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    // A failing QVERIFY returns only from makeArchive, not from the test. That is why each caller
    // checks QTest::currentTestFailed() before going on.
    QVERIFY2(archive, "libzip cannot create the archive");
    for (const Item& item : items) {
        const QByteArray name = item.name.toUtf8();
        zip_int64_t index = -1;
        if (item.kind == Item::Folder) {
            // Folders get no source and no compression method; the mtime below still applies to
            // them.
            index = zip_dir_add(archive, name.constData(), ZIP_FL_ENC_UTF_8);
        } else {
            zip_source_t* source = nullptr;
            if (item.kind == Item::Zeros) {
                // Allocated on the heap because the source keeps it beyond this loop; it is
                // released by the FREE command.
                auto* zeroes = new ZeroSource;
                zeroes->size = item.zeros;
                zip_error_init(&zeroes->error);
                source = zip_source_function(archive, zeroSource, zeroes);
            } else {
                // The last argument 0 tells libzip not to free the buffer, which stays owned by
                // item.data.
                source = zip_source_buffer(archive, item.data.constData(), zip_uint64_t(item.data.size()), 0);
            }
            QVERIFY2(source, zip_strerror(archive));
            index = zip_file_add(archive, name.constData(), source, ZIP_FL_ENC_UTF_8);
            // When zip_file_add fails, libzip has not taken the source, so it has to be freed here
            // to avoid leaking it. On success the archive owns it.
            if (index < 0)
                zip_source_free(source);
            QVERIFY2(index >= 0, zip_strerror(archive));
            // Level 9 squeezes the zeros as far as deflate goes, so the compressed size stays tiny
            // against the declared size. A level of 0 asks for libzip's default.
            QVERIFY(zip_set_file_compression(archive, zip_uint64_t(index),
                                             item.kind == Item::Stored ? ZIP_CM_STORE : ZIP_CM_DEFLATE,
                                             item.kind == Item::Zeros ? 9 : 0) == 0);
        }
        // Checked again after the branch so that a failed zip_dir_add is also caught.
        QVERIFY2(index >= 0, zip_strerror(archive));
        // Every entry, folders included, gets kEntryTime, which is what readsEntries compares each
        // listed time against.
        QVERIFY(zip_file_set_mtime(archive, zip_uint64_t(index), time_t(kEntryTime.toSecsSinceEpoch()), 0) == 0);
    }
    // libzip writes the archive only here, reading every buffer and zero source at that moment.
    QVERIFY2(zip_close(archive) == 0, zip_strerror(archive));
}

quint32 crcOf(const QByteArray& data)
{
    // Starts from the initial value zlib gives for an empty input and runs over the whole buffer.
    // The result matches the CRC-32 that the ZIP format stores for each entry.
    return quint32(crc32(crc32(0L, Z_NULL, 0), reinterpret_cast<const Bytef*>(data.constData()), uInt(data.size())));
}

// Changes one byte of an entry stored as it is, found by its data in the file.
void damageStoredData(const QString& archive, const QByteArray& data)
{
    // Works on the raw file bytes, which only makes sense for a Stored entry whose data appears
    // verbatim.
    QByteArray bytes = fileBytes(archive);
    const qsizetype at = bytes.indexOf(data);
    QVERIFY2(at >= 0, "the stored data is not in the archive");
    // Requiring a single occurrence ensures the flipped byte lies in the entry's data and not in a
    // second copy elsewhere.
    QVERIFY2(bytes.indexOf(data, at + 1) < 0, "the stored data is in the archive twice");
    // Flips bit 0x20 of the middle byte. For 60 bytes of data that is the byte at offset 30. Sizes
    // and headers stay consistent, so only the CRC check can notice the change.
    bytes[at + data.size() / 2] = char(bytes.at(at + data.size() / 2) ^ 0x20);
    writeBytes(archive, bytes);
}

// Sets the uncompressed size the central directory declares for the (only) entry.
void declareSize(const QString& archive, quint32 size)
{
    QByteArray bytes = fileBytes(archive);
    // Finds the first central directory header. Later entries are left untouched, so this suits
    // archives with one entry.
    const qsizetype at = bytes.indexOf(QByteArray("PK\x01\x02", 4));
    QVERIFY2(at >= 0, "no central directory");
    for (int i = 0; i < 4; ++i)
        bytes[at + 24 + i] = char((size >> (8 * i)) & 0xff);
    writeBytes(archive, bytes);
}

QByteArray record(const QString& title, const QByteArray& more = QByteArray())
{
    // Builds a text in the info-text layout with CRLF line ends. `more` is appended after the plot
    // so two records with one title can still differ in content.
    return title.toUtf8() + "\r\n\r\nTYPE\r\nmovie\r\n\r\nPLOT\r\nA story told twice.\r\n" + more;
}

QString summary(int restored, int replaced, int keptBoth, int skipped, const QStringList& refused)
{
    // The expected final report. The refused count is the list's size, and each refused line
    // follows on its own line. summary(1, 1, 0, 1, {}) gives "Restored: 1. Replaced: 1. Kept both:
    // 0. Skipped: 1. Refused: 0."
    QString text = QStringLiteral("Restored: %1. Replaced: %2. Kept both: %3. Skipped: %4. Refused: %5.")
                       .arg(restored)
                       .arg(replaced)
                       .arg(keptBoth)
                       .arg(skipped)
                       .arg(refused.size());
    for (const QString& line : refused)
        text += QLatin1Char('\n') + line;
    return text;
}

// The position in this list is the answer index given to ConflictPolicy::answer and returned by
// the choice box, so 3 means "Replace all".
const QStringList kConflictOptions{"Replace", "Keep both", "Skip", "Replace all", "Keep both for all", "Skip all"};

QString conflictText(const QString& name)
{
    // The question asked for each name that is already taken in the collection.
    return name + QStringLiteral(" is already in your collection. What should be done with the file from the backup?");
}

// The reasons the program reports, as the tests expect them verbatim.
const QString kCrcReason = QStringLiteral("its data does not match its CRC-32 (the archive is damaged)");
const QString kBombReason = QStringLiteral("it expands to more than 100 times its compressed size (likely a zip bomb)");

// Each enum chooses a setup branch in one data-driven test.
enum class Closing { Click, Escape, Frame };
enum class Opening { NotZip, Empty, Pipe, Folder, Missing };
enum class Damage { Crc, Longer, Shorter, Deflate };
enum class Hostile { Parent, Absolute, Backslash, Crc, Bomb, NotZip };
enum class Nothing { OpenCancelled, DialogCancelled, DialogLeft, NoFolder, OnlyFolders };

} // namespace

// These declarations let QTest columns and QFETCH carry the file's own types.
Q_DECLARE_METATYPE(Items)
Q_DECLARE_METATYPE(Cinvara::RestoreVerdict::Kind)
Q_DECLARE_METATYPE(Cinvara::ConflictAction)
Q_DECLARE_METATYPE(Closing)
Q_DECLARE_METATYPE(Opening)
Q_DECLARE_METATYPE(Damage)
Q_DECLARE_METATYPE(Hostile)
Q_DECLARE_METATYPE(Nothing)

class TestRestore : public QObject
{
    Q_OBJECT

private slots:
    // Runs once, before any test.
    void initTestCase();
    void init();
    void cleanup();

    // The rules.
    void entryNames_data();
    void entryNames();
    void sizeLimit_data();
    void sizeLimit();
    void totalLimit_data();
    void totalLimit();
    void keepBothName_data();
    void keepBothName();
    void conflictAnswers_data();
    void conflictAnswers();
    void reportText_data();
    void reportText();
    void realChoiceBox_data();
    void realChoiceBox();

    // Reading an archive.
    void readsEntries();
    void openRefuses_data();
    void openRefuses();
    void readRefusesDamage_data();
    void readRefusesDamage();

    // The window.
    void restoresOwnBackup_data();
    void restoresOwnBackup();
    void restoresForeignArchive_data();
    void restoresForeignArchive();
    void refusesHostileArchive_data();
    void refusesHostileArchive();
    void conflicts_data();
    void conflicts();
    void mixedArchiveReport();
    void nothingRestored_data();
    void nothingRestored();
    void notWhileBackingUp();

private:
    // The collection folder that the window is started on.
    QString films() const { return env->root() + QStringLiteral("/films"); }
    // Loose files that restoresOwnBackup zips with the program's own writer.
    QString sources() const { return env->root() + QStringLiteral("/sources"); }
    QString backups() const { return env->root() + QStringLiteral("/backups"); }
    // A fixed archive path, overwritten by each test that builds one.
    QString archive() const { return backups() + QStringLiteral("/backup.zip"); }
    // Writes the settings and starts the program; the pointer returned is also kept in w.
    TForm16* start();
    // Clicks "Restore..." with the archive chosen in the open dialog; act is done to the restore
    // dialog (when it comes), and the one message at the end is answered.
    void restore(const QString& path, const std::function<void(RestoreArchive&)>& act);

    // Recreated for every test in init and dropped in cleanup, so no files or scripted prompts
    // carry over between tests.
    std::unique_ptr<TestEnvironment> env;
    // Not owned: it points into the forms that env creates, so cleanup clears it before env goes.
    TForm16* w = nullptr;
};

void TestRestore::initTestCase()
{
    // Fixes the default locale, so the sizes and times the dialog formats match the QLocale()
    // built in restoresForeignArchive.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
}

void TestRestore::init()
{
    // Each test gets its own root folder and its own prompt script.
    env = std::make_unique<TestEnvironment>();
    QVERIFY(env->isValid());
    QVERIFY(QDir().mkpath(films()));
    QVERIFY(QDir().mkpath(sources()));
    QVERIFY(QDir().mkpath(backups()));
}

void TestRestore::cleanup()
{
    // Every scripted answer must have been used up. A leftover means a prompt the test expected
    // never came.
    if (env)
        QVERIFY2(env->prompts.pending() == 0, "The test scripted answers to prompts that never came");
    w = nullptr;
    // Clears w first so that no pointer into the destroyed forms is left behind.
    env.reset();
}

TForm16* TestRestore::start()
{
    // Sets SavingPath in the ini to films() before start, so the window opens on that folder as
    // the collection.
    env->writeIni("[Settings]\r\nSavingPath=" + films().toUtf8() + "\r\n");
    w = env->start().Form16;
    return w;
}

void TestRestore::restore(const QString& path, const std::function<void(RestoreArchive&)>& act)
{
    // Scripts the whole exchange up front: the open dialog returns path, and one message is
    // answered Ok.
    env->prompts.choose(PromptType::OpenFile, path);
    env->prompts.answer(PromptType::Message, Button::Ok);
    // The hook the window calls when the restore dialog is up. It is cleared after the click, so a
    // later click cannot run a lambda whose captured locals are gone.
    w->actOnRestoreDialog = act;
    // The restore runs within this click: the tests inspect the folder and the prompts right after
    // it returns.
    w->Button12->click();
    w->actOnRestoreDialog = nullptr;
}

// --- The rules ------------------------------------------------------------------------------------------

void TestRestore::entryNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<RestoreVerdict::Kind>("kind");
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("reason");
    // Rows the rules accept get a file name and no reason; refused rows get the reverse.
    const auto restore = [](const char* row, const QString& name, const QString& fileName) {
        QTest::newRow(row) << name << RestoreVerdict::Restore << fileName << QString();
    };
    const auto refuse = [](const char* row, const QString& name, const QString& reason) {
        QTest::newRow(row) << name << RestoreVerdict::Refused << QString() << reason;
    };
    restore("plain", "Heat.txt", "Heat.txt");
    // Only the last path component is kept, so entries from any subfolder land flat in the
    // collection.
    restore("in a subfolder", "Movies/Heat.txt", "Heat.txt");
    restore("deep, upper-case extension", "a/b/c/Alien.JPG", "Alien.JPG");
    // A "." folder on the way is harmless; a "." as the final name is refused further down.
    restore("a dot folder on the way", "./Heat.txt", "Heat.txt");
    restore("two dots inside a name", "Heat..txt", "Heat..txt");
    restore("accents and blanks", QStringLiteral("Movies/Amélie & Nino #1.txt"),
            QStringLiteral("Amélie & Nino #1.txt"));
    // 251 letters and ".txt" make 255 bytes, the longest name accepted. The row "too long" adds
    // one letter and is refused.
    restore("longest name", QString(251, QLatin1Char('a')) + ".txt", QString(251, QLatin1Char('a')) + ".txt");
    // A trailing slash makes the entry a folder, with neither a file name nor a reason.
    QTest::newRow("folder") << "Movies/" << RestoreVerdict::Folder << QString() << QString();
    QTest::newRow("nested folder") << "Movies/Old/" << RestoreVerdict::Folder << QString() << QString();
    refuse("empty", "", "it has no name");
    refuse("parent", "../x.txt", "its name leads out of the folder (\"..\")");
    refuse("parent inside", "Movies/../../x.txt", "its name leads out of the folder (\"..\")");
    refuse("parent at the end", "Movies/..", "its name leads out of the folder (\"..\")");
    refuse("parent folder entry", "../", "its name leads out of the folder (\"..\")");
    refuse("absolute", "/abs.txt", "its name is an absolute path");
    refuse("backslash", "a\\b.txt", "its name holds a backslash");
    // The backslash reason wins over ".." here, which pins down which check comes first.
    refuse("backslash parent", "..\\x.txt", "its name holds a backslash");
    refuse("drive", "C:x.txt", "its name holds a drive");
    refuse("drive and slash", "c:/x.txt", "its name holds a drive");
    // A drive is refused in any component, not only the first.
    refuse("drive in a subfolder", "Movies/D:x.txt", "its name holds a drive");
    refuse("tab", "Heat\t.txt", "its name holds a control character");
    refuse("line break in a folder", "Mo\nvies/Heat.txt", "its name holds a control character");
    refuse("delete character", QStringLiteral("Heat\x7f.txt"), "its name holds a control character");
    refuse("dot alone", "Movies/.", "its name is not a file name");
    refuse("hidden", ".hidden.txt", "it would be a hidden file");
    refuse("hidden in a subfolder", "Movies/.Heat.txt", "it would be a hidden file");
    // A name that is only an extension starts with a dot, so it counts as hidden.
    refuse("extension alone", ".txt", "it would be a hidden file");
    refuse("too long", QString(252, QLatin1Char('a')) + ".txt", "its name is too long for a file name");
}

void TestRestore::entryNames()
{
    QFETCH(QString, name);
    QFETCH(RestoreVerdict::Kind, kind);
    QFETCH(QString, fileName);
    QFETCH(QString, reason);
    const RestoreVerdict verdict = restoreVerdictForName(name);
    QCOMPARE(verdict.kind, kind);
    QCOMPARE(verdict.fileName, fileName);
    QCOMPARE(verdict.reason, reason);
    // The sizes of a plain entry change nothing of that.
    const RestoreVerdict both = restoreVerdict(name, 100, 40);
    QCOMPARE(both.kind, kind);
    QCOMPARE(both.fileName, fileName);
}

void TestRestore::sizeLimit_data()
{
    QTest::addColumn<quint64>("size");
    QTest::addColumn<quint64>("compressed");
    QTest::addColumn<bool>("bomb");
    // The rows pin a floor of 1 MiB: up to that size any ratio passes, even with a compressed size
    // of 0, and one byte more is judged by the ratio.
    constexpr quint64 MiB = quint64(1) << 20;
    QTest::newRow("stored") << 5 * MiB << 5 * MiB << false;
    QTest::newRow("empty") << quint64(0) << quint64(0) << false;
    QTest::newRow("small text of blanks, any ratio") << MiB << quint64(1) << false;
    QTest::newRow("small, nothing compressed") << MiB << quint64(0) << false;
    QTest::newRow("past the floor, nothing compressed") << MiB + 1 << quint64(0) << true;
    // 2000000 / 20000 is exactly 100 and passes. The next row adds one byte and is refused, so the
    // limit is inclusive.
    QTest::newRow("exactly 100 times") << quint64(2000000) << quint64(20000) << false;
    QTest::newRow("just over 100 times") << quint64(2000001) << quint64(20000) << true;
    // 200 MiB from 203000 bytes is a ratio of about 1033.
    QTest::newRow("200 MiB of zeros") << 200 * MiB << quint64(203000) << true;
    // The largest quint64 size with one compressed byte must still come out refused.
    QTest::newRow("a directory lying about everything") << ~quint64(0) << quint64(1) << true;
}

void TestRestore::sizeLimit()
{
    QFETCH(quint64, size);
    QFETCH(quint64, compressed);
    QFETCH(bool, bomb);
    QCOMPARE(restoreSizeProblem(size, compressed), bomb ? kBombReason : QString());
    const RestoreVerdict verdict = restoreVerdict(QStringLiteral("Heat.txt"), size, compressed);
    QCOMPARE(verdict.kind, bomb ? RestoreVerdict::Refused : RestoreVerdict::Restore);
    QCOMPARE(verdict.reason, bomb ? kBombReason : QString());
    // A name refused says so first.
    QCOMPARE(restoreVerdict(QStringLiteral("../Heat.txt"), size, compressed).reason,
             QStringLiteral("its name leads out of the folder (\"..\")"));
}

void TestRestore::totalLimit_data()
{
    QTest::addColumn<QList<quint64>>("sizes");
    QTest::addColumn<bool>("refused");
    // The total limit is 1 GiB inclusive: 1024 entries of 1 MiB pass, and one more byte is
    // refused.
    constexpr quint64 GiB = quint64(1) << 30;
    QTest::newRow("nothing") << QList<quint64>{} << false;
    QTest::newRow("exactly 1 GiB in one") << QList<quint64>{GiB} << false;
    QTest::newRow("exactly 1 GiB in two") << QList<quint64>{GiB / 2, GiB / 2} << false;
    QTest::newRow("one byte more") << QList<quint64>{GiB / 2, GiB / 2, 1} << true;
    QTest::newRow("one entry too large") << QList<quint64>{GiB + 1} << true;
    QTest::newRow("many small ones") << QList<quint64>(1024, GiB / 1024) << false;
    QTest::newRow("many small ones and one more") << (QList<quint64>(1024, GiB / 1024) << 1) << true;
    // Each size is 2^63, so their quint64 sum wraps to 0. The row expects a refusal all the same.
    QTest::newRow("sizes that overflow when added") << QList<quint64>{~quint64(0) / 2 + 1, ~quint64(0) / 2 + 1} << true;
    QTest::newRow("the largest size") << QList<quint64>{~quint64(0)} << true;
}

void TestRestore::totalLimit()
{
    QFETCH(QList<quint64>, sizes);
    QFETCH(bool, refused);
    const QString problem = restoreTotalProblem(sizes);
    // An empty problem text means the total is accepted.
    QCOMPARE(!problem.isEmpty(), refused);
    if (refused)
        QCOMPARE(problem,
                 QStringLiteral("the ticked files hold more than 1024 MiB together, more than a restore takes"));
}

void TestRestore::keepBothName_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QStringList>("existing");
    QTest::addColumn<QString>("expected");
    // Copies are numbered from 2. The number goes before the extension, and the lowest free number
    // is used, gaps included.
    QTest::newRow("first copy") << "Heat.txt" << QStringList{"Heat.txt"} << "Heat (2).txt";
    // Names are compared case-blind, so "heat.TXT" takes "Heat.txt" and "HEAT (2).txt" takes
    // number 2. The result keeps the spelling of the name asked about.
    QTest::newRow("taken in another case") << "Heat.txt" << QStringList{"heat.TXT", "HEAT (2).txt"} << "Heat (3).txt";
    QTest::newRow("a gap is used") << "Heat.txt" << QStringList{"Heat.txt", "Heat (3).txt"} << "Heat (2).txt";
    // Only the full name counts: "Heat (2).txt" does not block "Heat (2).jpg".
    QTest::newRow("poster beside a text copy")
        << "Heat.jpg" << QStringList{"Heat.jpg", "Heat (2).txt"} << "Heat (2).jpg";
    QTest::newRow("no extension") << "README" << QStringList{"README", "README (2)"} << "README (3)";
    QTest::newRow("dots in the title") << "Mr. Smith.txt" << QStringList{"Mr. Smith.txt"} << "Mr. Smith (2).txt";
    // Adding " (2)" to a 255-byte name would make 259 bytes, so the stem loses 4 letters: 247 + 4
    // + 4 = 255.
    QTest::newRow("the longest name is cut")
        << QString(251, QLatin1Char('a')) + ".txt" << QStringList{QString(251, QLatin1Char('a')) + ".txt"}
        << QString(247, QLatin1Char('a')) + " (2).txt";
    // é takes two UTF-8 bytes, so 125 of them plus ".txt" make 254 bytes, and " (2)" would reach
    // 258. Cutting whole characters removes two é (4 bytes), giving 246 + 4 + 4 = 254.
    QTest::newRow("cut on a character") << QString(125, QChar(0xe9)) + ".txt"
                                        << QStringList{QString(125, QChar(0xe9)) + ".txt"}
                                        << QString(123, QChar(0xe9)) + " (2).txt";
}

void TestRestore::keepBothName()
{
    QFETCH(QString, fileName);
    QFETCH(QStringList, existing);
    QFETCH(QString, expected);
    // The set is built from the names already taken and compares them without regard to case.
    const CaseBlindNames names(existing);
    QCOMPARE(names.keepBothName(fileName), expected);
    // The row's expected name itself must respect the 255-byte limit for a file name.
    QVERIFY(expected.toUtf8().size() <= 255);
}

void TestRestore::conflictAnswers_data()
{
    QTest::addColumn<QList<int>>("answers");
    QTest::addColumn<QList<ConflictAction>>("actions");
    using A = ConflictAction;
    // Answers are indices into kConflictOptions. Each conflict asks again until an "all" answer is
    // given.
    QTest::newRow("each asked") << QList<int>{0, 1, 2} << QList<A>{A::Replace, A::KeepBoth, A::Skip};
    // -1, a box closed without a button, counts as Skip for that conflict alone; the next conflict
    // is asked again.
    QTest::newRow("closed counts as skip") << QList<int>{-1, 0} << QList<A>{A::Skip, A::Replace};
    // Skip, then "Replace all" on the second question: that conflict and the two after it are
    // replaced without asking.
    QTest::newRow("replace all") << QList<int>{2, 3} << QList<A>{A::Skip, A::Replace, A::Replace, A::Replace};
    QTest::newRow("keep both for all") << QList<int>{4} << QList<A>{A::KeepBoth, A::KeepBoth};
    QTest::newRow("skip all") << QList<int>{1, 5} << QList<A>{A::KeepBoth, A::Skip, A::Skip};
}

void TestRestore::conflictAnswers()
{
    QFETCH(QList<int>, answers);
    QFETCH(QList<ConflictAction>, actions);
    ConflictPolicy policy;
    QList<ConflictAction> done;
    int asked = 0;
    // Each pass is one conflict: the policy is asked whether it has already decided, and only if
    // not is the next scripted answer used.
    for (qsizetype i = 0; i < actions.size(); ++i) {
        ConflictAction action;
        if (!policy.decided(&action)) {
            QVERIFY2(asked < answers.size(), "asked more often than answered");
            action = policy.answer(answers.at(asked++));
        }
        done << action;
    }
    QCOMPARE(done, actions);
    // Every answer must be used, so the policy asked exactly as often as the row expects.
    QCOMPARE(asked, answers.size());
    QCOMPARE(conflictAnswerOptions(), kConflictOptions);
    QCOMPARE(conflictQuestion(QStringLiteral("Heat.txt")), conflictText(QStringLiteral("Heat.txt")));
}

void TestRestore::reportText_data()
{
    QTest::addColumn<int>("restored");
    QTest::addColumn<int>("replaced");
    QTest::addColumn<int>("keptBoth");
    QTest::addColumn<int>("skipped");
    QTest::addColumn<QStringList>("refused");
    QTest::addColumn<QString>("text");
    QTest::newRow("nothing") << 0 << 0 << 0 << 0 << QStringList{}
                             << "Restored: 0. Replaced: 0. Kept both: 0. Skipped: 0. Refused: 0.";
    QTest::newRow("all kinds, two refused")
        << 4 << 3 << 2 << 1 << QStringList{"../x.txt: bad", "Heat.txt: worse"}
        << "Restored: 4. Replaced: 3. Kept both: 2. Skipped: 1. Refused: 2.\n../x.txt: bad\nHeat.txt: worse";
}

void TestRestore::reportText()
{
    QFETCH(int, restored);
    QFETCH(int, replaced);
    QFETCH(int, keptBoth);
    QFETCH(int, skipped);
    QFETCH(QStringList, refused);
    QFETCH(QString, text);
    RestoreReport report;
    report.restored = restored;
    report.replaced = replaced;
    report.keptBoth = keptBoth;
    report.skipped = skipped;
    report.refused = refused;
    QCOMPARE(restoreReportText(report), text);
}

void TestRestore::realChoiceBox_data()
{
    QTest::addColumn<Closing>("closing");
    // The index into kConflictOptions of the button to click.
    QTest::addColumn<int>("option"); // clicked, for Click
    // -1 for the closings that use no button.
    QTest::addColumn<int>("answer");
    QTest::newRow("first option") << Closing::Click << 0 << 0;
    QTest::newRow("last option") << Closing::Click << 5 << 5;
    QTest::newRow("Escape") << Closing::Escape << -1 << -1;
    QTest::newRow("closed by its frame") << Closing::Frame << -1 << -1;
}

// The box the program really shows: its buttons in the program's words, in their order, and a way
// out without any of them.
void TestRestore::realChoiceBox()
{
    QFETCH(Closing, closing);
    QFETCH(int, option);
    QFETCH(int, answer);
    // The real implementation, which shows a QMessageBox and runs its own event loop until the box
    // closes.
    QtPrompts prompts;
    QStringList shownButtons;
    QString shownText;
    // Acts once the box is up (polled, as the box comes only when its own event loop runs).
    QTimer poll;
    // Checks every 10 ms until the box appears, because choice() below blocks until the box is
    // closed.
    poll.setInterval(10);
    connect(&poll, &QTimer::timeout, this, [&] {
        // A null or still hidden modal widget means the box is not up yet, so the next tick tries
        // again.
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        // Stopped first so the box is handled only once, even if later ticks fire while it is
        // closing.
        poll.stop();
        shownText = box->text();
        QList<QAbstractButton*> buttons;
        // Buttons the box holds but hides are left out, so only what a user sees is counted.
        for (QAbstractButton* button : box->buttons()) {
            if (button->isVisible())
                buttons << button;
        }
        // Records each option whose label is found among the visible buttons, in the order of
        // kConflictOptions.
        for (const QString& option : kConflictOptions) {
            const auto it =
                std::find_if(buttons.cbegin(), buttons.cend(), [&](QAbstractButton* b) { return b->text() == option; });
            if (it != buttons.cend())
                shownButtons << option;
        }
        // Extra visible buttons are noted, e.g. seven buttons give "and 1 more", which makes the
        // final comparison fail.
        if (buttons.size() != kConflictOptions.size())
            shownButtons << QStringLiteral("and %1 more").arg(buttons.size() - kConflictOptions.size());
        switch (closing) {
        case Closing::Click:
            for (QAbstractButton* button : buttons) {
                // Clicks the button whose label matches the option asked for by the row.
                if (button->text() == kConflictOptions.at(option))
                    button->click();
            }
            break;
        case Closing::Escape:
            // Escape should close the box without any option, so choice() is expected to return
            // -1.
            QTest::keyClick(box, Qt::Key_Escape);
            break;
        case Closing::Frame:
            // Like closing the box by its frame: again no option is taken.
            box->close();
            break;
        }
        // Whatever happened, the box must not stay: a stuck box would hang the suite.
        if (box->isVisible()) {
            shownButtons << QStringLiteral("still open");
            // done(0) ends the box's event loop so choice() returns, and the "still open" note
            // fails the comparison instead of hanging the test.
            box->done(0);
        }
    });
    // Started before choice(), which blocks. The timer fires inside the box's event loop.
    poll.start();
    QCOMPARE(prompts.choice(MessageKind::Warning, conflictText("Heat.txt"), kConflictOptions), answer);
    QCOMPARE(shownText, conflictText("Heat.txt"));
    QCOMPARE(shownButtons, kConflictOptions);
}

// --- Reading an archive ---------------------------------------------------------------------------------

void TestRestore::readsEntries()
{
    // Covers a folder, a deflated and a stored entry, a name with accents, and an entry with no
    // data.
    const Items items{folderItem("Movies/"), deflated("Movies/Heat.txt", record("Heat")),
                      stored("Movies/Heat.jpg", pictureBytes("JPEG")),
                      stored(QStringLiteral("Amélie.txt"), record(QStringLiteral("Amélie"))),
                      deflated("Empty.txt", QByteArray())};
    makeArchive(archive(), items);
    // makeArchive's QVERIFY returned only from makeArchive itself, so a failure has to be noticed
    // here.
    if (QTest::currentTestFailed())
        return;
    ZipReader reader;
    QString error;
    QVERIFY2(reader.open(archive(), &error), qPrintable(error));
    QCOMPARE(reader.path(), archive());
    // The entries come back in archive order, and each entry's index is its position in that
    // order.
    QCOMPARE(reader.entries().size(), items.size());
    for (qsizetype i = 0; i < items.size(); ++i) {
        const Item& item = items.at(i);
        const ZipListedEntry& entry = reader.entries().at(i);
        QCOMPARE(entry.name, item.name);
        QCOMPARE(entry.index, quint64(i));
        QCOMPARE(entry.folder, item.kind == Item::Folder);
        // A folder has no data, so it is expected to list a size of 0 and the CRC-32 of empty
        // data.
        QCOMPARE(entry.size, quint64(item.data.size()));
        QCOMPARE(entry.crc, crcOf(item.data));
        QCOMPARE(entry.modified, kEntryTime);
        // A stored entry's compressed size must equal its size; deflated sizes are not checked.
        if (item.kind == Item::Stored)
            QCOMPARE(entry.compressedSize, entry.size);
        QByteArray data;
        QString reason;
        if (item.kind == Item::Folder) {
            // A folder cannot be read as a file; the read fails and says why.
            QVERIFY(!reader.read(i, &data, &reason));
            QCOMPARE(reason, QStringLiteral("it is a folder"));
        } else {
            QVERIFY2(reader.read(i, &data, &reason), qPrintable(reason));
            QCOMPARE(data, item.data);
        }
    }
    QByteArray data;
    QString reason;
    // An index one past the last entry is refused.
    QVERIFY(!reader.read(items.size(), &data, &reason));
    QCOMPARE(reason, QStringLiteral("it is not in the archive"));
}

void TestRestore::openRefuses_data()
{
    QTest::addColumn<Opening>("opening");
    QTest::addColumn<QString>("reason");
    QTest::newRow("a text file") << Opening::NotZip << "it is not a ZIP archive";
    QTest::newRow("an empty file") << Opening::Empty << "it is not a ZIP archive";
    QTest::newRow("a pipe, never waited on") << Opening::Pipe << "it is not a regular file";
    QTest::newRow("a folder") << Opening::Folder << "it is a folder";
    // For a missing file the reason is the system's own text for ENOENT, so the expected text is
    // taken from qt_error_string rather than written out.
    QTest::newRow("nothing there") << Opening::Missing << qt_error_string(ENOENT);
}

void TestRestore::openRefuses()
{
    QFETCH(Opening, opening);
    QFETCH(QString, reason);
    // Every row uses the same path; what is put there decides the case.
    const QString path = backups() + QStringLiteral("/chosen.zip");
    switch (opening) {
    case Opening::NotZip:
        // A plain text long enough to hold no ZIP structure.
        writeBytes(path, record("Heat").repeated(20));
        break;
    case Opening::Empty:
        writeBytes(path, QByteArray());
        break;
    case Opening::Pipe:
        // A FIFO with no writer would block whoever opens it for reading, so open has to refuse it
        // by its type without waiting on it.
        QVERIFY(::mkfifo(QFile::encodeName(path).constData(), 0600) == 0);
        break;
    case Opening::Folder:
        // A folder that carries an archive's name.
        QVERIFY(QDir().mkpath(path));
        break;
    case Opening::Missing:
        break;
    }
    ZipReader reader;
    QString error;
    QVERIFY(!reader.open(path, &error));
    // The reason always follows the same wrapper naming the path.
    QCOMPARE(error, QStringLiteral("Cannot open the archive \"%1\": %2").arg(path, reason));
    // A failed open leaves no entries behind.
    QVERIFY(reader.entries().isEmpty());
}

void TestRestore::readRefusesDamage_data()
{
    QTest::addColumn<Damage>("damage");
    QTest::addColumn<QString>("reason"); // empty: any reason
    QTest::newRow("a byte changed in stored data") << Damage::Crc << kCrcReason;
    QTest::newRow("more data than declared") << Damage::Longer << QString();
    QTest::newRow("less data than declared") << Damage::Shorter << QString();
    QTest::newRow("deflated data damaged") << Damage::Deflate << QString();
}

void TestRestore::readRefusesDamage()
{
    QFETCH(Damage, damage);
    QFETCH(QString, reason);
    // 40 repeats give deflated data long enough to have a middle that is well clear of the
    // headers.
    const QByteArray data = record("Heat", QByteArray("The middle of a record that is long enough. ").repeated(40));
    makeArchive(
        archive(),
        {damage == Damage::Crc || damage == Damage::Shorter ? stored("Heat.txt", data) : deflated("Heat.txt", data)});
    if (QTest::currentTestFailed())
        return;
    switch (damage) {
    case Damage::Crc:
        damageStoredData(archive(), data);
        break;
    case Damage::Longer:
        // Declaring 10 bytes fewer means the entry yields more data than its declared size.
        declareSize(archive(), quint32(data.size() - 10));
        break;
    case Damage::Shorter:
        // Declaring 10 bytes more means the data ends before the declared size is reached.
        declareSize(archive(), quint32(data.size() + 10));
        break;
    case Damage::Deflate: {
        // The middle of the compressed data: past the local header, its name and extra field, and
        // before the directory.
        QByteArray bytes = fileBytes(archive());
        // Reads a little-endian 16-bit field, as ZIP headers store them.
        const auto word = [&](qsizetype at) {
            return qsizetype(quint8(bytes.at(at))) | qsizetype(quint8(bytes.at(at + 1))) << 8;
        };
        // Per the ZIP format, the local header has a fixed part of 30 bytes, followed by the name
        // and the extra field, whose lengths sit at offsets 26 and 28. With the 8-byte name
        // "Heat.txt" and an extra field of e bytes, the data starts at 38 + e.
        const qsizetype start = 30 + word(26) + word(28);
        // The compressed data ends where the central directory begins.
        const qsizetype end = bytes.indexOf(QByteArray("PK\x01\x02", 4));
        QVERIFY(end - start > 20);
        // Flips eight bytes around the midpoint of the compressed data, leaving the headers intact
        // so the archive still opens.
        for (qsizetype i = (start + end) / 2 - 4; i < (start + end) / 2 + 4; ++i)
            bytes[i] = char(bytes.at(i) ^ 0x55);
        writeBytes(archive(), bytes);
        break;
    }
    }
    ZipReader reader;
    QString error;
    QVERIFY2(reader.open(archive(), &error), qPrintable(error));
    // Starts non-empty so the test can see that a failed read clears the output.
    QByteArray read = "left over";
    QString why;
    QVERIFY(!reader.read(0, &read, &why));
    QVERIFY(read.isEmpty());
    QVERIFY(!why.isEmpty());
    // Only the CRC row fixes the wording; the others accept any reason as long as there is one.
    if (!reason.isEmpty())
        QCOMPARE(why, reason);
}

// --- The window -------------------------------------------------------------------------------------------

void TestRestore::restoresOwnBackup_data()
{
    QTest::addColumn<FolderContent>("files");
    // Keys are file names, values their bytes; each row is zipped by the program's own backup
    // writer.
    QTest::newRow("texts and posters") << FolderContent{{"Alien.jpg", pictureBytes("JPEG")},
                                                        {"Alien.txt", record("Alien")},
                                                        {"Heat.txt", record("Heat")},
                                                        {"Old.TXT", record("Old")}};
    QTest::newRow("names with accents, & and blanks")
        << FolderContent{{QStringLiteral("Amélie & Nino #1.txt"), record(QStringLiteral("Amélie"))},
                         {QStringLiteral("Amélie & Nino #1.jpg"), pictureBytes("JPEG", QSize(60, 90))},
                         {QStringLiteral("Léon (1994).txt"), record(QStringLiteral("Léon"))}};
    QTest::newRow("an empty text and a poster alone")
        << FolderContent{{"Empty.txt", QByteArray()}, {"Lone.jpg", pictureBytes("JPEG", QSize(10, 10))}};
}

void TestRestore::restoresOwnBackup()
{
    QFETCH(FolderContent, files);
    // Each ZipEntry pairs a source path with the name it gets inside the archive.
    QList<ZipEntry> entries;
    // An even second, as ZIP keeps times to two seconds; each file its own day.
    QHash<QString, QDateTime> times;
    for (auto it = files.cbegin(); it != files.cend(); ++it) {
        const QString source = sources() + QLatin1Char('/') + it.key();
        writeBytes(source, it.value());
        // Times step by two seconds (30, 32, 34, and so on) and by one day per file, so that a
        // mix-up between files would show.
        times.insert(it.key(),
                     QDateTime(QDate(2019, 3, 1 + int(times.size())), QTime(10, 20, 30 + 2 * int(times.size()))));
        // The file is opened because QFile::setFileTime works only on an open file.
        QFile file(source);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(file.setFileTime(times.value(it.key()), QFileDevice::FileModificationTime));
        entries << ZipEntry{source, it.key()};
    }
    QString error;
    // The archive is made by the same writer a backup uses, not by libzip directly.
    QVERIFY2(writeZipArchive(archive(), entries, nullptr, &error), qPrintable(error));
    start();
    QVERIFY(w->Button12->isEnabled());
    QCOMPARE(w->Button12->text(), QStringLiteral("Restore..."));
    // The collection starts empty, so every file has to arrive through the restore.
    QVERIFY(env->forms->Form1->collectionListing().isEmpty());

    int shown = 0;
    // The hook checks the dialog's structure, then restores with the default ticks.
    restore(archive(), [&](RestoreArchive& dialog) {
        ++shown;
        QCOMPARE(dialog.objectName(), QStringLiteral("RestoreArchive"));
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Restore from a backup"));
        QCOMPARE(dialog.parentWidget(), static_cast<QWidget*>(w));
        // The named child widgets the dialog is expected to have.
        for (const char* name : {"Entries", "SelectAll", "DeselectAll", "Restore", "Cancel", "SelectionLabel"})
            QVERIFY2(dialog.findChild<QWidget*>(QString::fromLatin1(name)), name);
        const auto* table = dialog.findChild<QTableWidget*>(QStringLiteral("Entries"));
        QCOMPARE(table->columnCount(), 4);
        QStringList headers;
        for (int c = 0; c < table->columnCount(); ++c)
            headers << table->horizontalHeaderItem(c)->text();
        QCOMPARE(headers, (QStringList{"Title", "Info text", "Poster", "Note"}));
        // Every file of the backup is ticked, none is refused.
        QCOMPARE(dialog.checkedEntries().size(), files.size());
        QVERIFY(dialog.refusedEntries().isEmpty());
        dialog.findChild<QPushButton*>(QStringLiteral("Restore"))->click();
    });
    QCOMPARE(shown, 1);
    // The first prompt is the open dialog, which is filtered to ZIP files and starts in Edit5's
    // folder.
    const FileDialogRequest& asked = env->prompts.calls.first().dialog;
    QCOMPARE(env->prompts.calls.first().type, PromptType::OpenFile);
    QCOMPARE(asked.filter, QStringLiteral("ZIP archive (*.zip)|*.zip"));
    QCOMPARE(asked.initialFolder, w->Edit5->text());
    // Exactly one message comes: the report, with every file restored and nothing replaced or
    // refused.
    QCOMPARE(env->prompts.texts(), QStringList{summary(int(files.size()), 0, 0, 0, {})});
    QCOMPARE(env->prompts.calls.last().kind, MessageKind::Information);
    // The folder must hold exactly the archive's files, with no temporary or hidden leftovers.
    QCOMPARE(folderContent(films()), files);
    // Each restored file gets back the modification time stored for it in the archive.
    for (auto it = times.cbegin(); it != times.cend(); ++it)
        QCOMPARE(QFileInfo(films() + QLatin1Char('/') + it.key()).lastModified(), it.value());
    // Both lists show what came back.
    QStringList names = files.keys();
    // Puts the expected names into the order the collection list shows.
    sortAsFolderListing(names);
    QCOMPARE(env->forms->Form1->collectionListing(), names);
    QCOMPARE(w->MovieListBackup->entries(), names);
}

void TestRestore::restoresForeignArchive_data()
{
    // Each row is ticked by its title; "*" ticks everything through the Select all button.
    QTest::addColumn<QStringList>("ticked"); // rows by title; every row when it holds "*"
    QTest::addColumn<QStringList>("restored");
    QTest::newRow("everything, by Select all")
        << QStringList{"*"} << QStringList{"Alien.JPG", "Alien.txt", "Heat.jpg", "Heat.txt", "notes.doc"};
    QTest::newRow("one title: its text and poster") << QStringList{"Heat"} << QStringList{"Heat.jpg", "Heat.txt"};
    QTest::newRow("the other file alone") << QStringList{"notes.doc"} << QStringList{"notes.doc"};
    QTest::newRow("nothing ticked") << QStringList{} << QStringList{};
}

void TestRestore::restoresForeignArchive()
{
    QFETCH(QStringList, ticked);
    QFETCH(QStringList, restored);
    // The texts and posters are spread over folders, and one extension is upper case, so grouping
    // by title across folders and letter case is tested. notes.doc is neither a text nor a poster.
    const Items items{folderItem("Movies/"),
                      deflated("Movies/Heat.txt", record("Heat")),
                      stored("Movies/Heat.jpg", pictureBytes("JPEG")),
                      stored("Alien.txt", record("Alien")),
                      deflated("notes.doc", QByteArray("notes, notes and notes ").repeated(50)),
                      stored("Posters/Alien.JPG", pictureBytes("JPEG", QSize(20, 30)))};
    makeArchive(archive(), items);
    if (QTest::currentTestFailed())
        return;
    start();
    // Uses the default set in initTestCase, so the dialog and the test format alike.
    const QLocale locale;
    // The cell for one file: its size formatted by the locale, then the entry time in short
    // format. The argument is a position in items.
    const auto described = [&](qsizetype item) {
        return locale.formattedDataSize(items.at(item).data.size()) + QStringLiteral(", ") +
            locale.toString(kEntryTime, QLocale::ShortFormat);
    };
    restore(archive(), [&](RestoreArchive& dialog) {
        // A title's text and poster on one row, wherever they were; the other file on its own, in the
        // info text column; the folder not at all.
        const QList<QStringList> rows{{"Heat", described(1), described(2), ""},
                                      {"Alien", described(3), described(5), ""},
                                      {"notes.doc", described(4), "", ""}};
        QCOMPARE(dialog.rowCount(), int(rows.size()));
        for (int r = 0; r < dialog.rowCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < RestoreArchive::ColumnCount; ++c)
                cells << dialog.cellText(r, RestoreArchive::Column(c));
            QCOMPARE(cells, rows.at(r));
            QVERIFY(dialog.isRowCheckable(r));
        }
        // Clears every tick first, so each row starts from nothing ticked.
        dialog.findChild<QPushButton*>(QStringLiteral("DeselectAll"))->click();
        QVERIFY(dialog.checkedEntries().isEmpty());
        QCOMPARE(dialog.SelectionLabel->text(), QStringLiteral("Ticked: 0 files, 0 bytes"));
        if (ticked == QStringList{"*"}) {
            dialog.findChild<QPushButton*>(QStringLiteral("SelectAll"))->click();
        } else {
            for (int r = 0; r < dialog.rowCount(); ++r) {
                // A row is ticked through the check state of its title cell.
                if (ticked.contains(dialog.cellText(r, RestoreArchive::TitleColumn)))
                    dialog.Entries->item(r, RestoreArchive::TitleColumn)->setCheckState(Qt::Checked);
            }
        }
        dialog.findChild<QPushButton*>(QStringLiteral("Restore"))->click();
    });
    QCOMPARE(env->prompts.texts(), QStringList{summary(int(restored.size()), 0, 0, 0, {})});
    FolderContent expected;
    // A restored file is named by the last part of the entry's name. The folder entry's last part
    // is empty, so it is never expected.
    for (const Item& item : items) {
        const QString name = item.name.section(QLatin1Char('/'), -1);
        if (restored.contains(name))
            expected.insert(name, item.data);
    }
    QCOMPARE(folderContent(films()), expected);
}

void TestRestore::refusesHostileArchive_data()
{
    QTest::addColumn<Hostile>("hostile");
    QTest::addColumn<QString>("name");
    // A refused name is shown whole as the title, while a sound name shows the title without its
    // extension.
    QTest::addColumn<QString>("title"); // as the dialog shows it
    QTest::addColumn<QString>("reason");
    QTest::newRow("leads out of the folder") << Hostile::Parent << "../x.txt"
                                             << "../x.txt"
                                             << "its name leads out of the folder (\"..\")";
    QTest::newRow("absolute") << Hostile::Absolute << "/abs.txt"
                              << "/abs.txt"
                              << "its name is an absolute path";
    QTest::newRow("backslash") << Hostile::Backslash << "a\\b.txt"
                               << "a\\b.txt"
                               << "its name holds a backslash";
    QTest::newRow("wrong CRC-32") << Hostile::Crc << "Heat.txt"
                                  << "Heat" << kCrcReason;
    QTest::newRow("zip bomb of 200 MiB") << Hostile::Bomb << "Zeros.txt"
                                         << "Zeros.txt" << kBombReason;
    // Not an archive at all, so no entry and no title exist; only the reason is used.
    QTest::newRow("not a ZIP archive") << Hostile::NotZip << ""
                                       << ""
                                       << "it is not a ZIP archive";
}

void TestRestore::refusesHostileArchive()
{
    QFETCH(Hostile, hostile);
    QFETCH(QString, name);
    QFETCH(QString, title);
    QFETCH(QString, reason);
    // Something there already, hidden files too, so that a change would show.
    writeBytes(films() + QStringLiteral("/Old.txt"), record("Old"));
    writeBytes(films() + QStringLiteral("/.keep"), "kept");
    // Shared by the branches below: stored and damaged for Crc, deflated under a bad name for the
    // others.
    const QByteArray data = record("Heat", "Stored as it is, to be damaged in the middle.\r\n");
    switch (hostile) {
    case Hostile::Crc:
        makeArchive(archive(), {stored(name, data)});
        damageStoredData(archive(), data);
        break;
    case Hostile::Bomb:
        // 200 MiB of zeros at deflate level 9 give a ratio far above 100, so the dialog refuses
        // the entry from the sizes alone.
        makeArchive(archive(), {zeros(name, quint64(200) << 20)});
        break;
    case Hostile::NotZip:
        // A text put where the archive is expected, so opening it fails.
        writeBytes(archive(), record("Not an archive"));
        break;
    // Parent, Absolute and Backslash: the data is sound and only the name is at fault.
    default:
        makeArchive(archive(), {deflated(name, data)});
        break;
    }
    // Any failure in the setup helpers shows up here.
    if (QTest::currentTestFailed())
        return;
    start();
    // The snapshot is taken after start, so anything the program writes at startup is not counted
    // as a change.
    const FolderContent before = folderContent(films());
    const QStringList listed = env->forms->Form1->collectionListing();

    bool shown = false;
    restore(archive(), [&](RestoreArchive& dialog) {
        shown = true;
        QCOMPARE(dialog.rowCount(), 1);
        QCOMPARE(dialog.cellText(0, RestoreArchive::TitleColumn), title);
        // A damaged entry looks sound until its data is read; the others cannot be ticked.
        const bool readable = hostile == Hostile::Crc;
        QCOMPARE(dialog.isRowCheckable(0), readable);
        QCOMPARE(dialog.cellText(0, RestoreArchive::NoteColumn), readable ? QString() : reason);
        // Both Select all and a direct tick are tried; neither may tick a refused row.
        dialog.SelectAll->click();
        dialog.setRowChecked(0, true);
        QCOMPARE(dialog.isRowChecked(0), readable);
        QCOMPARE(dialog.Entries->item(0, RestoreArchive::TitleColumn)->flags().testFlag(Qt::ItemIsUserCheckable),
                 readable);
        // Restore is clicked even when nothing is ticked. For Crc the ticked row is only refused
        // when its data is read.
        dialog.Restore->click();
    });
    // When the archive does not open, no dialog is shown; the test sees only the error.
    QCOMPARE(shown, hostile != Hostile::NotZip);
    if (hostile == Hostile::NotZip) {
        // The error names the path and uses the same wording ZipReader::open gives.
        QCOMPARE(env->prompts.texts(),
                 QStringList{QStringLiteral("Cannot open the archive \"%1\": %2").arg(archive(), reason)});
        QCOMPARE(env->prompts.calls.last().kind, MessageKind::Error);
    } else {
        // Any refusal, made in the dialog or on reading, ends up as "name: reason" in the report.
        QCOMPARE(env->prompts.texts(), QStringList{summary(0, 0, 0, 0, {name + QStringLiteral(": ") + reason})});
    }
    // Nothing may be written, not even a partial file, and the list must stay the same.
    QCOMPARE(folderContent(films()), before);
    QCOMPARE(env->forms->Form1->collectionListing(), listed);
}

void TestRestore::conflicts_data()
{
    QTest::addColumn<QList<int>>("answers"); // -1: the box closed
    // Files laid over the collection as it was before the restore, to form the expected folder.
    QTest::addColumn<FolderContent>("changed"); // over the collection as it was; empty bytes: gone
    QTest::addColumn<QString>("report");
    const QByteArray alien = record("Alien", "from the backup");
    const QByteArray heat = record("Heat", "from the backup");
    // Replacing Alien keeps the collection's spelling "alien.txt" but gives it the backup's
    // content. New.txt never conflicts, so every row reports one restored file.
    QTest::newRow("replace, then skip") << QList<int>{0, 2} << FolderContent{{"alien.txt", alien}}
                                        << summary(1, 1, 0, 1, {});
    // Keep both names the copy after the backup's spelling, "Alien (2).txt".
    QTest::newRow("keep both, then replace")
        << QList<int>{1, 0} << FolderContent{{"Alien (2).txt", alien}, {"Heat.txt", heat}} << summary(1, 1, 1, 0, {});
    // "heat (2).TXT" takes number 2 regardless of case, so the copy becomes "Heat (3).txt".
    QTest::newRow("skip, then keep both past a taken copy")
        << QList<int>{2, 1} << FolderContent{{"Heat (3).txt", heat}} << summary(1, 0, 1, 1, {});
    // One "all" answer settles both conflicts, so only one question is asked.
    QTest::newRow("replace all") << QList<int>{3} << FolderContent{{"alien.txt", alien}, {"Heat.txt", heat}}
                                 << summary(1, 2, 0, 0, {});
    QTest::newRow("keep both for all") << QList<int>{4}
                                       << FolderContent{{"Alien (2).txt", alien}, {"Heat (3).txt", heat}}
                                       << summary(1, 0, 2, 0, {});
    QTest::newRow("skip all") << QList<int>{5} << FolderContent{} << summary(1, 0, 0, 2, {});
    // Each closed box skips only its own conflict, so both are asked.
    QTest::newRow("closing the box skips, each time")
        << QList<int>{-1, -1} << FolderContent{} << summary(1, 0, 0, 2, {});
}

void TestRestore::conflicts()
{
    QFETCH(QList<int>, answers);
    QFETCH(FolderContent, changed);
    QFETCH(QString, report);
    // The collection spells one name in another case, and holds a copy of the other already.
    const FolderContent collection{{"alien.txt", record("Alien", "in the collection")},
                                   {"Heat.txt", record("Heat", "in the collection")},
                                   {"heat (2).TXT", record("Heat", "an older copy")}};
    for (auto it = collection.cbegin(); it != collection.cend(); ++it)
        writeBytes(films() + QLatin1Char('/') + it.key(), it.value());
    const QByteArray fresh = record("New", "from the backup");
    // Archive order sets the question order: Alien, then the free New.txt, then Heat. Heat
    // conflicts by file name even though it sits in a subfolder.
    makeArchive(archive(),
                {deflated("Alien.txt", record("Alien", "from the backup")), deflated("New.txt", fresh),
                 deflated("Movies/Heat.txt", record("Heat", "from the backup"))});
    if (QTest::currentTestFailed())
        return;
    start();
    // Scripted by hand rather than through restore(), because the choice answers must be queued
    // between the open dialog and the final message.
    env->prompts.choose(PromptType::OpenFile, archive());
    for (const int answer : answers)
        env->prompts.answerChoice(answer);
    env->prompts.answer(PromptType::Message, Button::Ok);
    // Restores with the dialog's default ticks.
    w->actOnRestoreDialog = [](RestoreArchive& dialog) { dialog.Restore->click(); };
    // Calls the slot directly instead of clicking the button.
    w->Button12Click();

    // Asked once per conflict until an "all" answer, in the archive's order, in the program's words.
    QStringList questions;
    // One question per answer, in archive order. With an "all" answer only Alien is asked.
    for (const QString& name : QStringList{"Alien.txt", "Heat.txt"}.mid(0, answers.size()))
        questions << conflictText(name);
    // The questions come first and the report last, with nothing in between.
    QCOMPARE(env->prompts.texts(), questions << report);
    // Every choice is a warning offering all six options.
    for (const PromptCall& call : env->prompts.calls) {
        if (call.type != PromptType::Choice)
            continue;
        QCOMPARE(call.kind, MessageKind::Warning);
        QCOMPARE(call.options, kConflictOptions);
    }
    // The collection as it was, plus the conflict-free file, with each changed file laid over it.
    FolderContent expected = collection;
    expected.insert("New.txt", fresh);
    for (auto it = changed.cbegin(); it != changed.cend(); ++it)
        expected.insert(it.key(), it.value());
    QCOMPARE(folderContent(films()), expected);
}

void TestRestore::mixedArchiveReport()
{
    // An existing file that must survive the restore untouched.
    writeBytes(films() + QStringLiteral("/Old.txt"), record("Old"));
    const QByteArray broken = record("Broken", "Stored as it is, to be damaged in the middle.\r\n");
    // One of each outcome: two sound files, a bad name, a damaged stored file, a folder that is
    // ignored, and 8 MiB of zeros, which is past the 1 MiB floor and compressed far beyond 100
    // times.
    const Items items{deflated("Heat.txt", record("Heat")),
                      deflated("../x.txt", record("x")),
                      stored("Broken.txt", broken),
                      folderItem("Posters/"),
                      stored("Posters/Heat.jpg", pictureBytes("JPEG")),
                      zeros("Zeros.jpg", quint64(8) << 20)};
    makeArchive(archive(), items);
    // The damage is done before the failure check, since damageStoredData also reports through
    // QVERIFY.
    damageStoredData(archive(), broken);
    if (QTest::currentTestFailed())
        return;
    start();
    QCOMPARE(env->forms->Form1->collectionListing(), QStringList{"Old.txt"});
    // Restores with the default ticks; refused rows cannot be ticked anyway.
    restore(archive(), [](RestoreArchive& dialog) { dialog.Restore->click(); });
    // The refused ones in the archive's order, whether found refused in the dialog or on reading.
    QCOMPARE(env->prompts.texts(),
             QStringList{summary(2, 0, 0, 0,
                                 {"../x.txt: its name leads out of the folder (\"..\")", "Broken.txt: " + kCrcReason,
                                  "Zeros.jpg: " + kBombReason})});
    // Nothing else, no half file and no hidden leftover.
    QCOMPARE(
        folderContent(films()),
        (FolderContent{{"Heat.jpg", pictureBytes("JPEG")}, {"Heat.txt", record("Heat")}, {"Old.txt", record("Old")}}));
    // Both lists must show the two restored files beside the old one, and nothing else.
    const QStringList listed{"Heat.jpg", "Heat.txt", "Old.txt"};
    QCOMPARE(env->forms->Form1->collectionListing(), listed);
    QCOMPARE(w->MovieListBackup->entries(), listed);
}

void TestRestore::nothingRestored_data()
{
    QTest::addColumn<Nothing>("nothing");
    QTest::addColumn<bool>("dialogShown");
    QTest::addColumn<QStringList>("texts");
    // The open dialog's cancellation, as scripted, ends the restore before any dialog or message.
    QTest::newRow("open dialog cancelled") << Nothing::OpenCancelled << false << QStringList{};
    QTest::newRow("Cancel") << Nothing::DialogCancelled << true << QStringList{};
    QTest::newRow("dialog closed without an answer") << Nothing::DialogLeft << true << QStringList{};
    // %1 and %2 are replaced later by the missing folder and the archive path. No open dialog is
    // scripted for the missing folder, so that check must come before any archive is asked for.
    QTest::newRow("no collection folder")
        << Nothing::NoFolder << false
        << QStringList{"The collection folder \"%1\" cannot be found; there is nowhere to restore to."};
    // An archive with only folders never reaches the dialog; it is answered by a message instead.
    QTest::newRow("an archive of folders only")
        << Nothing::OnlyFolders << false << QStringList{"The archive \"%2\" holds no files to restore."};
}

void TestRestore::nothingRestored()
{
    QFETCH(Nothing, nothing);
    QFETCH(bool, dialogShown);
    QFETCH(QStringList, texts);
    // The folder is not empty, so a removal would show as well as an addition.
    writeBytes(films() + QStringLiteral("/Old.txt"), record("Old"));
    if (nothing == Nothing::OnlyFolders)
        makeArchive(archive(), {folderItem("Movies/"), folderItem("Movies/Old/")});
    else
        makeArchive(archive(), {deflated("Heat.txt", record("Heat"))});
    if (QTest::currentTestFailed())
        return;
    start();
    const FolderContent before = folderContent(films());
    // This path is never created.
    const QString gone = env->root() + QStringLiteral("/gone");
    if (nothing == Nothing::NoFolder)
        w->setCollectionFolder(gone);
    if (nothing == Nothing::OpenCancelled)
        env->prompts.cancel(PromptType::OpenFile);
    else if (nothing != Nothing::NoFolder)
        env->prompts.choose(PromptType::OpenFile, archive());
    // A message answer is scripted only when a message is expected, since cleanup fails on unused
    // answers.
    if (!texts.isEmpty())
        env->prompts.answer(PromptType::Message, Button::Ok);
    bool shown = false;
    // For DialogLeft the hook returns without pressing any button.
    w->actOnRestoreDialog = [&](RestoreArchive& dialog) {
        shown = true;
        if (nothing == Nothing::DialogCancelled)
            dialog.Cancel->click();
    };
    w->Button12->click();
    QCOMPARE(shown, dialogShown);
    // Replaces the placeholders in the expected texts with the paths this test used.
    for (QString& text : texts)
        text.replace(QStringLiteral("%1"), gone).replace(QStringLiteral("%2"), archive());
    QCOMPARE(env->prompts.texts(), texts);
    // Every way out of a restore that is not made must leave the folder as it was.
    QCOMPARE(folderContent(films()), before);
}

void TestRestore::notWhileBackingUp()
{
    // Enough data for the backup to outlast the checks made while it runs.
    for (int i = 0; i < 20; ++i) {
        // 20 files of 512 KiB. The pattern depends on both the byte and the file index, so each
        // file's content differs.
        QByteArray noise(512 * 1024, Qt::Uninitialized);
        for (qsizetype j = 0; j < noise.size(); ++j)
            noise[j] = char((j * 7919 + i * 104729) >> 3);
        writeBytes(films() + QStringLiteral("/Big %1.txt").arg(i), noise);
    }
    start();
    // Sets Edit5 to the backups folder before the backup is started.
    w->Edit5->setText(backups());
    w->Button2Click();
    // Right after the start, before the event loop runs, Restore is still enabled.
    QVERIFY(w->Button12->isEnabled());
    bool sawRunning = false;
    // Runs once the event loop processes events while the backup is under way. sawRunning checks
    // that the backup was indeed running at that moment.
    QTimer::singleShot(0, w, [&] {
        sawRunning = w->backupRunning();
        // Called anyway: nothing is asked (the script holds no open dialog), nothing happens.
        w->Button12Click();
        QVERIFY(!w->Button12->isEnabled());
    });
    // Answers the one message that comes when the backup ends.
    env->prompts.answer(PromptType::Message, Button::Ok); // the backup's end
    // The single shot and the end message both come while this call runs, since their results are
    // checked right after it.
    w->Button10Click();
    QVERIFY(sawRunning);
    // The only message is the backup's own; the blocked restore asked nothing.
    QCOMPARE(env->prompts.texts(), QStringList{"Backup verified: 20 files"});
    // Restore is enabled again once the backup is done.
    QVERIFY(w->Button12->isEnabled());
}

// Creates the QApplication the widget tests need and runs each private slot in turn, with init and
// cleanup around each one.
QTEST_MAIN(TestRestore)
#include "tst_restore.moc"
