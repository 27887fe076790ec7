// Writes that fail must never be reported as saved nor cost the previous file; reads take regular
// files of bounded size only; deleted records land in the real trash.

#include "AtomicFile.h"
#include "BackgroundWriter.h"
#include "FilteredList.h"
#include "HTML_Page_Creator.h"
#include "InfoText.h"
#include "IniFile.h"
#include "Main.h"
#include "ManageInfoText.h"
#include "PictureBox.h"
#include "QtPrompts.h"
#include "Shell.h"
#include "TestEnvironment.h"
#include "TestFiles.h"
#include "Trash.h"

#include "CollectionList.h"

#include <QCheckBox>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <functional>
#include <map>
#include <sys/stat.h>
#include <unistd.h>

using namespace Cinvara;
using namespace Cinvara::Test;

// Lets Step be a column type for QTest::addColumn and QFETCH.
Q_DECLARE_METATYPE(Cinvara::WriteFault::Step)

namespace {

// Sets a fault for the scope of a test, and always clears it.
class ScopedWriteFault
{
public:
    // The fault goes through the program's test hook. pathPart limits it to writes whose path
    // contains that text: in the batch test only "two.html" fails while its neighbours are
    // written.
    ScopedWriteFault(WriteFault::Step step, qint64 bytes, const QString& pathPart)
    {
        WriteFault fault;
        fault.step = step;
        fault.bytes = bytes;
        fault.pathPart = pathPart;
        setWriteFaultForTesting(fault);
    }
    // The fault is reset to a default-made one when the scope ends, even when a failed check
    // returns early, so no fault reaches a later write or test.
    ~ScopedWriteFault() { setWriteFaultForTesting(WriteFault()); }
};

// Every name in a folder, hidden ones too: a failed write must leave nothing of itself behind.
QStringList namesIn(const QString& folder)
{
    // Names are sorted, and "." and ".." are left out, so two calls compare directly and a
    // leftover file written aside shows up as an extra name.
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// An empty file (a settings file started anew) has no bytes for a full disk to refuse.
void addFaultRows(const char* writer, bool writesBytes = true)
{
    // Each row is named "<writer>, <fault>". It carries the writer, the step at which the write
    // fails and, for a full disk, how many bytes get through first.
    const struct
    {
        const char* name;
        WriteFault::Step step;
        qint64 bytes;
    } faults[] = {
        {"disk full at once", WriteFault::AfterBytes, 0},
        {"disk full after 5 bytes", WriteFault::AfterBytes, 5},
        {"flush fails", WriteFault::OnFlush, 0},
        {"replace fails", WriteFault::OnCommit, 0},
    };
    for (const auto& fault : faults) {
        // A writer that writes no bytes gets only the flush and replace rows.
        if (!writesBytes && fault.step == WriteFault::AfterBytes)
            continue;
        QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(QLatin1String(writer), QLatin1String(fault.name))))
            << QString::fromLatin1(writer) << fault.step << fault.bytes;
    }
}

// Gives the permission bits of the path, special bits included, following a link as stat does, or
// -1 when stat fails.
int modeOf(const QString& path)
{
    struct stat st
    {
    };
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? int(st.st_mode & 07777) : -1;
}

// The bytes each old file holds before a write. After a failure the tests compare against them to
// show the old file survived.
const QByteArray kPrevious = "the previous content, which must survive\r\n";

} // namespace

class TestFileSafety : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void writerKeepsThePreviousFile_data();
    void writerKeepsThePreviousFile();
    void writerKeepsModeAndLinks();
    void writerRefusesNonRegularTargets();
    void batchKeepsThePreviousFiles_data();
    void batchKeepsThePreviousFiles();
    void backgroundWriterStopsAtTheFailure_data();
    void backgroundWriterStopsAtTheFailure();
    void fullFileSystem();
    void copyKeepsWhatIsThere_data();
    void copyKeepsWhatIsThere();

    void coreWritersThroughAFailingDevice_data();
    void coreWritersThroughAFailingDevice();
    void windowWritersThroughAFailingDevice_data();
    void windowWritersThroughAFailingDevice();

    void boundedReads_data();
    void boundedReads();
    void everyReaderRefusesSpecialFiles_data();
    void everyReaderRefusesSpecialFiles();

    void trashWithoutADataFolder();
    void trashKeepsEveryName();
    void trashFailuresLeaveTheFile_data();
    void trashFailuresLeaveTheFile();
    void trashOfAnotherFileSystem();

    void dialogMemoryStaysInTheProgramFolder();

private:
    // Its folder is the user's configuration home for the whole run, and the dialog test checks
    // that it stays empty.
    QTemporaryDir m_config;
};

// Setting it here, before any test makes a settings object, points that single lookup at the
// temporary folder.
void TestFileSafety::initTestCase()
{
    // The toolkit reads where the user's configuration lives once, at its first settings object.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_config.path()));
}

void TestFileSafety::writerKeepsThePreviousFile_data()
{
    QTest::addColumn<bool>("existed");
    QTest::addColumn<WriteFault::Step>("step");
    QTest::addColumn<qint64>("bytes");
    // Every fault is tried both against a file already there and against a path with no file yet.
    for (bool existed : {true, false}) {
        const char* what = existed ? "replacing" : "new file";
        QTest::newRow(qPrintable(QStringLiteral("%1, full at once").arg(QLatin1String(what))))
            << existed << WriteFault::AfterBytes << qint64(0);
        QTest::newRow(qPrintable(QStringLiteral("%1, full after 10 bytes").arg(QLatin1String(what))))
            << existed << WriteFault::AfterBytes << qint64(10);
        // 99 of the 100 bytes get through before the disk is full, the closest case to a complete
        // write.
        QTest::newRow(qPrintable(QStringLiteral("%1, full one byte short").arg(QLatin1String(what))))
            << existed << WriteFault::AfterBytes << qint64(99);
        QTest::newRow(qPrintable(QStringLiteral("%1, flush fails").arg(QLatin1String(what))))
            << existed << WriteFault::OnFlush << qint64(0);
        QTest::newRow(qPrintable(QStringLiteral("%1, replace fails").arg(QLatin1String(what))))
            << existed << WriteFault::OnCommit << qint64(0);
        // The no-fault rows check that the same path succeeds when nothing goes wrong.
        QTest::newRow(qPrintable(QStringLiteral("%1, no fault").arg(QLatin1String(what))))
            << existed << WriteFault::None << qint64(0);
    }
}

void TestFileSafety::writerKeepsThePreviousFile()
{
    QFETCH(bool, existed);
    QFETCH(WriteFault::Step, step);
    QFETCH(qint64, bytes);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Alien.txt"));
    if (existed)
        writeBytes(path, kPrevious);
    const QByteArray data(100, 'n');
    QString error;
    bool written = false;
    {
        // The fault matches this path by its "Alien" part and ends with the block, before any
        // check runs.
        ScopedWriteFault fault(step, bytes, QStringLiteral("Alien"));
        written = writeFileAtomically(path, data, &error);
    }
    // Only the no-fault row may report success; every fault must show up as failure.
    QCOMPARE(written, step == WriteFault::None);
    if (written) {
        QVERIFY(error.isEmpty());
        QCOMPARE(fileBytes(path), data);
    } else {
        // The reason begins with the path in quotes, so the user can tell which file was not
        // saved.
        QVERIFY2(error.startsWith(QStringLiteral("Cannot write \"") + path), qPrintable(error));
        if (existed)
            QCOMPARE(fileBytes(path), kPrevious);
        else
            QVERIFY(!QFileInfo::exists(path));
    }
    // The folder must hold the target alone, and only if it existed or was written; no file
    // written aside may stay behind.
    QCOMPARE(namesIn(dir.path()), (existed || written) ? QStringList{"Alien.txt"} : QStringList());
}

void TestFileSafety::writerKeepsModeAndLinks()
{
    QTemporaryDir dir;
    const QString real = dir.filePath(QStringLiteral("real.ini"));
    const QString link = dir.filePath(QStringLiteral("Options.ini"));
    writeBytes(real, kPrevious);
    // 0640 differs from what a new file would get, so finding it afterwards shows the old file's
    // mode was carried over.
    QCOMPARE(::chmod(QFile::encodeName(real).constData(), 0640), 0);
    QVERIFY(QFile::link(real, link));
    // The write goes through the link.
    QVERIFY(writeFileAtomically(link, "new"));
    // The link stays a link and the file it names gets the bytes, with its permissions.
    QCOMPARE(QFileInfo(link).symLinkTarget(), real);
    QCOMPARE(fileBytes(real), QByteArray("new"));
    QCOMPARE(modeOf(real), 0640);

    // A new file gets what the umask allows, not the private mode of the file written aside.
    const QString fresh = dir.filePath(QStringLiteral("fresh.txt"));
    // With umask 022 a new file gets 0666 & ~022 = 0644. The old mask is put back at once so later
    // tests run with it.
    const mode_t mask = ::umask(022);
    QVERIFY(writeFileAtomically(fresh, "x"));
    ::umask(mask);
    QCOMPARE(modeOf(fresh), 0644);
}

// Each row gives a fault on the second file, whether commit() is called, and what the three files
// hold afterwards.
void TestFileSafety::batchKeepsThePreviousFiles_data()
{
    QTest::addColumn<WriteFault::Step>("step");
    QTest::addColumn<bool>("commit");
    // What each of three files holds afterwards: "new" or "old".
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("no fault") << WriteFault::None << true << QStringList{"new", "new", "new"};
    QTest::newRow("never committed") << WriteFault::None << false << QStringList{"old", "old", "old"};
    // The second file cannot be written aside: it is not staged, the others go in place.
    QTest::newRow("second: disk full") << WriteFault::AfterBytes << true << QStringList{"new", "old", "new"};
    QTest::newRow("second: flush fails") << WriteFault::OnFlush << true << QStringList{"new", "old", "new"};
    // Replacing the second fails: the first stays placed, the third is not placed after a gap.
    QTest::newRow("second: replace fails") << WriteFault::OnCommit << true << QStringList{"new", "old", "old"};
}

void TestFileSafety::batchKeepsThePreviousFiles()
{
    QFETCH(WriteFault::Step, step);
    QFETCH(bool, commit);
    QFETCH(QStringList, expected);
    QTemporaryDir dir;
    const QStringList paths{dir.filePath(QStringLiteral("one.html")), dir.filePath(QStringLiteral("two.html")),
                            dir.filePath(QStringLiteral("three.html"))};
    for (const QString& path : paths)
        writeBytes(path, kPrevious);
    const QStringList namesBefore = namesIn(dir.path());
    {
        // The fault hits only two.html and, in the disk-full row, lets 3 bytes through.
        ScopedWriteFault fault(step, 3, QStringLiteral("two.html"));
        AtomicWriteBatch batch;
        int staged = 0;
        for (const QString& path : paths) {
            QString error;
            const bool added = batch.add(path, "new content\r\n", &error);
            // Disk-full and flush faults strike while a file is staged, so only they make add()
            // refuse the second file. A replace fault shows only at commit.
            const bool refused = step == WriteFault::AfterBytes || step == WriteFault::OnFlush;
            QCOMPARE(added, !(path.endsWith(QLatin1String("two.html")) && refused));
            // add() gives a reason exactly when it refuses.
            QCOMPARE(error.isEmpty(), added);
            staged += added ? 1 : 0;
        }
        QCOMPARE(batch.staged(), staged);
        // Nothing is in place before the commit.
        for (const QString& path : paths)
            QCOMPARE(fileBytes(path), kPrevious);
        if (commit) {
            int placed = -1;
            QString error;
            // commit() fails only on the replace fault. placed counts the files that end up new: 3
            // with no fault, 2 when the second was never staged, 1 when replacing the second
            // stopped the commit.
            QCOMPARE(batch.commit(&placed, &error), step != WriteFault::OnCommit);
            QCOMPARE(placed, int(expected.count(QStringLiteral("new"))));
            QCOMPARE(error.isEmpty(), step != WriteFault::OnCommit);
            // After commit nothing is left staged, whether the commit succeeded or not.
            QCOMPARE(batch.staged(), 0);
        }
    }
    for (int i = 0; i < paths.size(); ++i)
        QCOMPARE(fileBytes(paths.at(i)),
                 expected.at(i) == QLatin1String("new") ? QByteArray("new content\r\n") : kPrevious);
    // Nothing written aside is left behind, committed or not.
    QCOMPARE(namesIn(dir.path()), namesBefore);
}

void TestFileSafety::backgroundWriterStopsAtTheFailure_data()
{
    QTest::addColumn<WriteFault::Step>("step");
    QTest::newRow("no fault") << WriteFault::None;
    QTest::newRow("disk full") << WriteFault::AfterBytes;
    QTest::newRow("flush fails") << WriteFault::OnFlush;
    QTest::newRow("replace fails") << WriteFault::OnCommit;
}

// Six files in batches of two, the third failing: the first two go in place, no later one is written,
// and the failure is told as it happened.
void TestFileSafety::backgroundWriterStopsAtTheFailure()
{
    // The six pages all start with the old bytes, so each one shows whether it was written.
    QFETCH(WriteFault::Step, step);
    QTemporaryDir dir;
    QStringList paths;
    for (int i = 1; i <= 6; ++i) {
        paths << dir.filePath(QStringLiteral("page%1.html").arg(i));
        writeBytes(paths.last(), kPrevious);
    }
    const QStringList namesBefore = namesIn(dir.path());
    // The fault lasts for the whole test, so it also covers the late write at the end.
    ScopedWriteFault fault(step, 3, QStringLiteral("page3.html"));
    // 2 is the batch size from the comment above.
    BackgroundWriter writer(2);
    int refused = 0;
    for (const QString& path : paths)
        refused += writer.write(path, "new page\r\n") ? 0 : 1;
    QString error;
    const bool ok = writer.finish(&error);
    // With a fault, page1 and page2, the first batch, are placed. page3 fails, and page4 to page6
    // must keep their old bytes.
    const int good = step == WriteFault::None ? 6 : 2;
    QCOMPARE(ok, step == WriteFault::None);
    QCOMPARE(writer.placed(), good);
    // No more than the pages that were not placed may be refused.
    QVERIFY(refused <= 6 - good);
    if (!ok)
        QVERIFY2(error.contains(QStringLiteral("page3.html")), qPrintable(error));
    for (int i = 0; i < paths.size(); ++i)
        QCOMPARE(fileBytes(paths.at(i)), i < good ? QByteArray("new page\r\n") : kPrevious);
    QCOMPARE(namesIn(dir.path()), namesBefore);
    // Once finished, nothing more is taken.
    QVERIFY(!writer.write(paths.first(), "late"));
    // good is 2 or 6, so page1 always holds the new page, and the refused late write must leave it
    // that way.
    QCOMPARE(fileBytes(paths.first()), good > 0 ? QByteArray("new page\r\n") : kPrevious);
}

void TestFileSafety::writerRefusesNonRegularTargets()
{
    QTemporaryDir dir;
    const QString pipe = dir.filePath(QStringLiteral("Pipe.txt"));
    // A named pipe and a folder both sit where a file is expected; the writer must refuse each
    // with the same reason.
    QCOMPARE(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    QDir(dir.path()).mkdir(QStringLiteral("Folder.txt"));
    for (const QString& name : {QStringLiteral("Pipe.txt"), QStringLiteral("Folder.txt")}) {
        QString error;
        QVERIFY(!writeFileAtomically(dir.filePath(name), "x", &error));
        QVERIFY2(error.contains(QStringLiteral("not a regular file")), qPrintable(error));
    }
    // The folder is still a folder, so the writer did not remove or replace it.
    QVERIFY(QFileInfo(dir.filePath(QStringLiteral("Folder.txt"))).isDir());
    QCOMPARE(namesIn(dir.path()), (QStringList{"Folder.txt", "Pipe.txt"}));
}

void TestFileSafety::fullFileSystem()
{
    // Mounting needs root, so the test is skipped for anyone else.
    if (::geteuid() != 0)
        QSKIP("Mounting a small file system for this test needs root");
    QTemporaryDir dir;
    QProcess mount;
    // A 64 KiB tmpfs is small enough to fill quickly.
    mount.start(QStringLiteral("mount"),
                {QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"), QStringLiteral("size=64k"),
                 QStringLiteral("tmpfs"), dir.path()});
    if (!mount.waitForFinished(10000) || mount.exitStatus() != QProcess::NormalExit || mount.exitCode() != 0)
        QSKIP(qPrintable(QStringLiteral("No tmpfs can be mounted here: %1")
                             .arg(QString::fromLocal8Bit(mount.readAllStandardError()).trimmed())));
    // Declared after dir, so it is destroyed first: the file system is unmounted before the
    // temporary folder is removed, even when a check fails.
    struct Unmount
    {
        QString path;
        ~Unmount() { QProcess::execute(QStringLiteral("umount"), {path}); }
    } unmount{dir.path()};

    const QString settings = dir.filePath(QStringLiteral("Options.ini"));
    // The settings file is written before the disk fills, so each failed write below must keep it.
    QVERIFY(writeFileAtomically(settings, kPrevious));
    // Fill what is left of the file system.
    {
        QFile filler(dir.filePath(QStringLiteral("filler")));
        // Unbuffered sends each block straight to the file system, so the loop stops at the first
        // short write, once the file system is full.
        QVERIFY(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        const QByteArray block(4096, 'f');
        while (filler.write(block) == block.size()) { }
    }
    // A write smaller than the old content, one over a block and one larger than the whole file
    // system must all fail and keep the old bytes.
    for (const qsizetype size : {qsizetype(30), qsizetype(5000), qsizetype(100000)}) {
        QString error;
        QVERIFY2(!writeFileAtomically(settings, QByteArray(size, 's'), &error), qPrintable(QString::number(size)));
        QVERIFY(!error.isEmpty());
        QCOMPARE(fileBytes(settings), kPrevious);
    }
    // Only the settings file and the filler remain; nothing written aside survived a failure.
    QCOMPARE(namesIn(dir.path()), (QStringList{"Options.ini", "filler"}));
}

void TestFileSafety::copyKeepsWhatIsThere_data()
{
    QTest::addColumn<QString>("source"); // "picture", "pipe", "too large", "absent"
    QTest::addColumn<QString>("target"); // "absent", "file", "dangling link", "folder"
    QTest::addColumn<bool>("replace");
    QTest::addColumn<bool>("copied");
    QTest::newRow("new file") << "picture"
                              << "absent" << false << true;
    QTest::newRow("never replace: a file there") << "picture"
                                                 << "file" << false << false;
    // NeverReplace counts a link whose target is missing as something already there, and refuses.
    QTest::newRow("never replace: a broken link there") << "picture"
                                                        << "dangling link" << false << false;
    QTest::newRow("replace: a file there") << "picture"
                                           << "file" << true << true;
    // Even with Replace, a folder at the target is not replaced.
    QTest::newRow("replace: a folder there") << "picture"
                                             << "folder" << true << false;
    QTest::newRow("source is a pipe") << "pipe"
                                      << "absent" << false << false;
    // 2048 bytes is over the limit of 1024 that the copy is given below.
    QTest::newRow("source over the limit") << "too large"
                                           << "absent" << false << false;
    QTest::newRow("source absent") << "absent"
                                   << "file" << true << false;
}

void TestFileSafety::copyKeepsWhatIsThere()
{
    QFETCH(QString, source);
    QFETCH(QString, target);
    QFETCH(bool, replace);
    QFETCH(bool, copied);
    QTemporaryDir dir;
    const QString from = dir.filePath(QStringLiteral("from.jpg"));
    const QString to = dir.filePath(QStringLiteral("to.jpg"));
    const QByteArray bytes = pictureBytes("JPEG");
    if (source == QLatin1String("picture"))
        writeBytes(from, bytes);
    else if (source == QLatin1String("too large"))
        writeBytes(from, QByteArray(2048, 'x'));
    else if (source == QLatin1String("pipe"))
        QCOMPARE(::mkfifo(QFile::encodeName(from).constData(), 0600), 0);
    if (target == QLatin1String("file"))
        writeBytes(to, kPrevious);
    else if (target == QLatin1String("dangling link"))
        QVERIFY(QFile::link(dir.filePath(QStringLiteral("nowhere.jpg")), to));
    else if (target == QLatin1String("folder"))
        QVERIFY(QDir().mkdir(to));
    const QStringList before = namesIn(dir.path());

    QString error;
    // 1024 is the largest source the copy accepts.
    QCOMPARE(copyFileAtomically(from, to, replace ? CopyMode::Replace : CopyMode::NeverReplace, 1024, &error), copied);
    if (copied) {
        QCOMPARE(fileBytes(to), bytes);
        return;
    }
    QVERIFY(!error.isEmpty());
    // A failed copy leaves the folder exactly as it was, with no partial file beside the target.
    QCOMPARE(namesIn(dir.path()), before);
    if (target == QLatin1String("file"))
        QCOMPARE(fileBytes(to), kPrevious);
    // A copy made through the dangling link would have created nowhere.jpg, so that file must not
    // exist.
    QVERIFY(!QFileInfo::exists(dir.filePath(QStringLiteral("nowhere.jpg"))));
}

void TestFileSafety::coreWritersThroughAFailingDevice_data()
{
    QTest::addColumn<QString>("writer");
    QTest::addColumn<WriteFault::Step>("step");
    QTest::addColumn<qint64>("bytes");
    // Every writer gets all four faults. Recreating the settings file writes no bytes, so it gets
    // only the flush and replace faults.
    for (const char* writer : {"record", "list", "settings", "picture", "shortcut", "picture copy", "new picture copy"})
        addFaultRows(writer);
    addFaultRows("settings recreated", false);
}

void TestFileSafety::coreWritersThroughAFailingDevice()
{
    QFETCH(QString, writer);
    QFETCH(WriteFault::Step, step);
    QFETCH(qint64, bytes);
    QTemporaryDir dir;
    // The one path every writer aims at. It holds the old bytes unless the writer makes a new
    // file.
    const QString target = dir.filePath(QStringLiteral("Target"));
    // These two writers make a file that was not there, so no old content is written first and
    // none is expected.
    const bool makesNew = writer == QLatin1String("shortcut") || writer == QLatin1String("new picture copy");
    if (!makesNew)
        writeBytes(target, kPrevious);

    // Each writer of the program, pointed at the one file.
    const std::map<QString, std::function<bool(QString*)>> writers{
        {QStringLiteral("record"),
         [&](QString* e) {
             return saveTextLines(target, {QStringLiteral("Alien"), QString(), QStringLiteral("TYPE")},
                                  TextEncoding::Utf8, e);
         }},
        {QStringLiteral("list"),
         [&](QString* e) { return writeFilteredList(target, {QStringLiteral("Alien.txt")}, e); }},
        {QStringLiteral("settings"),
         [&](QString* e) {
             return IniFile(target).writeInteger(QStringLiteral("Settings"), QStringLiteral("Theme"), 2, e);
         }},
        {QStringLiteral("settings recreated"),
         [&](QString* e) { return IniFile(target).replaceDamagedFile(dir.filePath(QStringLiteral("Target.bak")), e); }},
        {QStringLiteral("picture"),
         [&](QString* e) {
             PictureBox box(QStringLiteral("Image1"));
             return box.loadBytes(pictureBytes("JPEG"), "JPEG") && box.saveTo(target, e);
         }},
        {QStringLiteral("picture copy"),
         [&](QString* e) {
             // The source is written and removed inside the call, so afterwards the folder can
             // hold only Target.
             writeBytes(dir.filePath(QStringLiteral("source.jpg")), pictureBytes("JPEG"));
             const bool copied =
                 copyFileAtomically(dir.filePath(QStringLiteral("source.jpg")), target, CopyMode::Replace, 1 << 20, e);
             QFile::remove(dir.filePath(QStringLiteral("source.jpg")));
             return copied;
         }},
        {QStringLiteral("new picture copy"),
         [&](QString* e) {
             // Here Target is the source and Target.jpg the new copy, made with NeverReplace.
             writeBytes(target, pictureBytes("JPEG"));
             return copyFileAtomically(target, target + QStringLiteral(".jpg"), CopyMode::NeverReplace, 1 << 20, e);
         }},
        {QStringLiteral("shortcut"),
         [&](QString* e) {
             // The desktop is set to the test folder, so the shortcut would be made beside Target.
             RecordingShell shell;
             shell.desktop = dir.path();
             // Target is the file the shortcut points at.
             writeBytes(dir.filePath(QStringLiteral("Target")), "#!/bin/sh\n");
             return createDesktopShortcut(shell, dir.filePath(QStringLiteral("Target")), e);
         }},
    };
    QString error;
    bool written = true;
    {
        // ".desktop" matches only the shortcut file. "/Target" matches the target path, and also
        // Target.jpg and Target.bak, which begin with it.
        ScopedWriteFault fault(
            step, bytes, writer == QLatin1String("shortcut") ? QStringLiteral(".desktop") : QStringLiteral("/Target"));
        written = writers.at(writer)(&error);
    }
    // Every row carries a fault, so every writer must report failure with a reason.
    QVERIFY(!written);
    QVERIFY(!error.isEmpty());
    if (makesNew) {
        // The file the writer would have made must not appear; Target is the only name left.
        QCOMPARE(namesIn(dir.path()), QStringList{"Target"});
    } else if (writer == QLatin1String("settings recreated")) {
        // The damaged file was moved aside whole before the new one failed: nothing is lost.
        QCOMPARE(fileBytes(dir.filePath(QStringLiteral("Target.bak"))), kPrevious);
    } else {
        QCOMPARE(fileBytes(target), kPrevious);
        QCOMPARE(namesIn(dir.path()), QStringList{"Target"});
    }
}

void TestFileSafety::windowWritersThroughAFailingDevice_data()
{
    QTest::addColumn<QString>("writer");
    QTest::addColumn<WriteFault::Step>("step");
    QTest::addColumn<qint64>("bytes");
    for (const char* writer : {"options save", "record editor save", "online save info", "online save poster",
                               "screenshot", "desktop shortcut", "album save path", "album index", "album title page"})
        addFaultRows(writer);
}

void TestFileSafety::windowWritersThroughAFailingDevice()
{
    QFETCH(QString, writer);
    QFETCH(WriteFault::Step, step);
    QFETCH(qint64, bytes);
    TestEnvironment env;
    // The films folder becomes the saving path, and the record and the pages are written there.
    const QString folder = env.root() + QStringLiteral("/films");
    QVERIFY(QDir().mkpath(folder));
    env.writeIni("[Settings]\r\nSavingPath=" + folder.toUtf8() + "\r\nTab1_Save=0\r\n");
    // Kept so the options-save row can check that the settings file did not change.
    const QByteArray settingsBefore = env.readIni();
    writeBytes(folder + QStringLiteral("/Alien.txt"), "Alien\r\n\r\nTYPE\r\nmovie\r\n\r\nPLOT\r\nIn space.\r\n\r\n");
    Forms& forms = env.start();
    TForm1& w = *forms.Form1;

    // Each branch sets the file that will fail, the bytes it must still hold, the action to run
    // and the messages that would mean success.
    QString target;
    QByteArray before = kPrevious;
    std::function<void()> act;
    QStringList successTexts;
    if (writer == QLatin1String("options save")) {
        target = env.iniPath();
        before = settingsBefore;
        // Answers are queued in the order the prompts ask for them.
        env.prompts.answer(PromptType::Message, Button::Ok);
        act = [&] { w.Button16Click(); };
        successTexts = {QStringLiteral("Options are saved.")};
    } else if (writer == QLatin1String("record editor save")) {
        target = folder + QStringLiteral("/Alien.txt");
        before = fileBytes(target);
        TForm5& editor = *forms.Form5;
        // The record is selected, loaded and opened for editing, and a field is changed, before
        // the save is run.
        editor.MovieListEdit->selectRow(0);
        editor.MovieListEditClick();
        editor.Button2->click();
        editor.Edit2->setText(QStringLiteral("changed"));
        env.prompts.answer(PromptType::Message, Button::Ok);
        // Button4Click must return false: the editor's save reports failure to its caller as well
        // as to the user.
        act = [ed = &editor] { QVERIFY(!ed->Button4Click()); };
        successTexts = {QStringLiteral("Alien.txt successfully saved to ") + folder + QStringLiteral("/.")};
    } else if (writer == QLatin1String("online save info") || writer == QLatin1String("online save poster")) {
        const bool poster = writer.endsWith(QLatin1String("poster"));
        target = folder + (poster ? QStringLiteral("/The Machine.jpg") : QStringLiteral("/The Machine.txt"));
        // The file is there beforehand so the save asks whether to overwrite it.
        writeBytes(target, before);
        env.forms->state.lastTitle = QStringLiteral("The Machine");
        w.CheckBox4->setChecked(false);
        w.Memo1->setPlainText(QStringLiteral("The Machine\n\nTYPE\nmovie\n"));
        QVERIFY(w.Image1->loadBytes(pictureBytes("JPEG"), "JPEG"));
        // The save dialog returns target, the overwrite prompt gets Yes, and the error message
        // gets Ok.
        env.prompts.choose(poster ? PromptType::SavePicture : PromptType::SaveFile, target);
        env.prompts.answer(PromptType::Message, Button::Yes); // overwrite
        env.prompts.answer(PromptType::Message, Button::Ok); // the error
        act = [&w, poster] { poster ? w.Button4Click() : w.Button3Click(); };
    } else if (writer == QLatin1String("screenshot")) {
        target = env.appFolder() + QStringLiteral("Screenshot_12-10-2026-163848.bmp");
        writeBytes(target, before);
        // The window is shown and exposed before Panel2DblClick runs.
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        env.prompts.answer(PromptType::Titled, Button::Yes);
        env.prompts.answer(PromptType::Message, Button::Ok);
        act = [&] { w.Panel2DblClick(); };
        successTexts = {QStringLiteral("Screenshot_12-10-2026-163848 saved to the application folder")};
    } else if (writer == QLatin1String("desktop shortcut")) {
        target = env.shell.desktop + QLatin1Char('/') + QFileInfo(QCoreApplication::applicationFilePath()).fileName() +
            QStringLiteral(".desktop");
        // There is no shortcut before, so none may exist after the failure.
        before.clear();
        act = [&] { w.Button35Click(); };
        successTexts = {QStringLiteral("Link has been created ...")};
    } else if (writer.startsWith(QLatin1String("album"))) {
        const QString album = env.root() + QStringLiteral("/album");
        QVERIFY(QDir().mkpath(album));
        TForm7& albumWindow = *forms.Form7;
        if (writer == QLatin1String("album save path")) {
            target = env.iniPath();
            before = env.readIni();
            albumWindow.Edit1->setText(album);
            env.prompts.answer(PromptType::Message, Button::Ok);
            act = [&albumWindow] { albumWindow.Button1Click(); };
            successTexts = {QStringLiteral("Local HTML page folder path is saved.")};
        } else {
            // Both pages are there from an earlier album; the one that fails must keep its content.
            writeBytes(album + QStringLiteral("/index.html"), kPrevious);
            writeBytes(album + QStringLiteral("/Alien.html"), kPrevious);
            target = album +
                (writer.endsWith(QLatin1String("index")) ? QStringLiteral("/index.html")
                                                         : QStringLiteral("/Alien.html"));
            albumWindow.Edit1->setText(album);
            env.prompts.answer(PromptType::Message, Button::Ok);
            act = [&albumWindow] { albumWindow.Button8Click(); };
            successTexts = {QStringLiteral("HTML Album successfully created, do you want to open the index?")};
        }
    }
    // Names in the target's folder, taken before the action, to compare with the names afterwards.
    const QStringList namesBefore = namesIn(QFileInfo(target).absolutePath());
    {
        // The fault matches only the target's file name.
        ScopedWriteFault fault(step, bytes, QFileInfo(target).fileName());
        act();
    }
    // No message the user could read as success may appear.
    for (const QString& text : env.prompts.texts())
        QVERIFY2(!successTexts.contains(text), qPrintable(text));
    // Every failure but the shortcut's (which the program keeps quiet about) is said, as an error.
    if (writer != QLatin1String("desktop shortcut")) {
        // The last prompt must be an error.
        QVERIFY(!env.prompts.calls.isEmpty());
        QCOMPARE(env.prompts.calls.last().kind, MessageKind::Error);
    }
    // An empty before means there was no file, so none may exist now; otherwise the old bytes must
    // still be there.
    if (before.isEmpty())
        QVERIFY(!QFileInfo::exists(target));
    else
        QCOMPARE(fileBytes(target), before);
    QCOMPARE(namesIn(QFileInfo(target).absolutePath()), namesBefore);
    // Every queued answer was used, so each expected prompt did appear.
    QCOMPARE(env.prompts.pending(), 0);
}

void TestFileSafety::boundedReads_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<qint64>("limit");
    QTest::addColumn<bool>("allowCut");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QByteArray>("expected");
    QTest::addColumn<QString>("reason");
    const QByteArray ten = "0123456789";
    QTest::newRow("within the limit") << "file" << qint64(100) << false << true << ten << "";
    // The limit includes its last byte: 10 bytes pass at a limit of 10 and fail at 9.
    QTest::newRow("exactly the limit") << "file" << qint64(10) << false << true << ten << "";
    QTest::newRow("one byte over") << "file" << qint64(9) << false << false << QByteArray() << "larger than 9";
    // When cutting is allowed, an over-long file gives its first 4 bytes and reports that it was
    // cut.
    QTest::newRow("over, cut allowed") << "file" << qint64(4) << true << true << QByteArray("0123") << "";
    QTest::newRow("empty file") << "empty" << qint64(10) << false << true << QByteArray() << "";
    QTest::newRow("link to a file") << "link" << qint64(100) << false << true << ten << "";
    QTest::newRow("missing") << "missing" << qint64(100) << false << false << QByteArray() << "No such file";
    QTest::newRow("folder") << "folder" << qint64(100) << false << false << QByteArray() << "it is a folder";
    QTest::newRow("named pipe") << "pipe" << qint64(100) << false << false << QByteArray() << "not a regular file";
    QTest::newRow("link to a pipe") << "pipe link" << qint64(100) << false << false << QByteArray()
                                    << "not a regular file";
    // Size 0 as the system reports it, and endless.
    QTest::newRow("link to /dev/zero") << "zero" << qint64(100) << true << false << QByteArray()
                                       << "not a regular file";
    // The system reports a size of 0, yet there is text to read: what counts is what is read.
    QTest::newRow("size reported as 0") << "proc" << qint64(1 << 20) << false << true << QByteArray() << "";
}

void TestFileSafety::boundedReads()
{
    QFETCH(QString, kind);
    QFETCH(qint64, limit);
    QFETCH(bool, allowCut);
    QFETCH(bool, ok);
    QFETCH(QByteArray, expected);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("x"));
    const QString file = dir.filePath(QStringLiteral("file"));
    writeBytes(file, "0123456789");
    if (kind == QLatin1String("file"))
        path = file;
    else if (kind == QLatin1String("empty"))
        writeBytes(path, QByteArray());
    else if (kind == QLatin1String("link"))
        QVERIFY(QFile::link(file, path));
    else if (kind == QLatin1String("folder"))
        QVERIFY(QDir().mkpath(path));
    else if (kind == QLatin1String("pipe") || kind == QLatin1String("pipe link"))
        QCOMPARE(::mkfifo(QFile::encodeName(dir.filePath(QStringLiteral("fifo"))).constData(), 0600), 0);
    if (kind == QLatin1String("pipe"))
        path = dir.filePath(QStringLiteral("fifo"));
    else if (kind == QLatin1String("pipe link"))
        QVERIFY(QFile::link(dir.filePath(QStringLiteral("fifo")), path));
    else if (kind == QLatin1String("zero"))
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), path));
    else if (kind == QLatin1String("proc"))
        path = QStringLiteral("/proc/self/status");

    // "untouched" shows that a failed read leaves the caller's buffer as it was.
    QByteArray data = "untouched";
    QString error;
    bool cut = false;
    // The cut flag is passed only when cutting is allowed. Without it, a file over the limit is an
    // error.
    const bool read = readWholeFile(path, &data, &error, limit, allowCut ? &cut : nullptr);
    QCOMPARE(read, ok);
    if (!ok) {
        QVERIFY2(error.contains(reason), qPrintable(error));
        QCOMPARE(data, QByteArray("untouched"));
        return;
    }
    // The contents of /proc/self/status vary, so only its first field is checked.
    if (kind == QLatin1String("proc")) {
        QVERIFY(data.startsWith("Name:"));
        return;
    }
    QCOMPARE(data, expected);
    // The cut flag is set only in the file row whose limit is under its 10 bytes.
    QCOMPARE(cut, allowCut && expected.size() < 10 && kind == QLatin1String("file"));
}

void TestFileSafety::everyReaderRefusesSpecialFiles_data()
{
    QTest::addColumn<QString>("reader");
    QTest::addColumn<QString>("special");
    // Each of the four readers meets both a named pipe and a link to /dev/zero.
    for (const char* reader : {"record", "list", "settings", "picture"}) {
        for (const char* special : {"pipe", "zero"})
            QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(QLatin1String(reader), QLatin1String(special))))
                << QString::fromLatin1(reader) << QString::fromLatin1(special);
    }
}

void TestFileSafety::everyReaderRefusesSpecialFiles()
{
    QFETCH(QString, reader);
    QFETCH(QString, special);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Special.txt"));
    // Opening a named pipe for reading waits for a writer, and /dev/zero never ends, so a reader
    // that skipped the check would hang.
    if (special == QLatin1String("pipe"))
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    else
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), path));
    // Each returns at once with a reason: none waits for a writer or reads without end.
    QString error;
    bool read = true;
    if (reader == QLatin1String("record")) {
        LoadedText loaded;
        read = loadTextFile(path, &loaded, &error);
    } else if (reader == QLatin1String("list")) {
        QStringList lines;
        read = readFilteredList(path, &lines, &error);
    } else if (reader == QLatin1String("settings")) {
        // For settings, the readability check is the reading step under test.
        read = IniFile(path).checkReadable(&error);
    } else {
        PictureBox box(QStringLiteral("Image1"));
        read = box.loadFile(path, &error);
    }
    QVERIFY(!read);
    QVERIFY2(error.contains(QStringLiteral("not a regular file")), qPrintable(error));
}

void TestFileSafety::trashWithoutADataFolder()
{
    QTemporaryDir dir;
    // The user's data folder does not exist yet: the trash is made where the desktop looks for it.
    const QString data = dir.filePath(QStringLiteral("home/.local/share"));
    qputenv("XDG_DATA_HOME", QFile::encodeName(data));
    const QString folder = dir.filePath(QStringLiteral("films"));
    QVERIFY(QDir().mkpath(folder));
    // The blank, "%" and brackets in the name check the percent-encoding of the note's Path line.
    const QString record = folder + QStringLiteral("/Heat 100% [1995].txt");
    writeBytes(record, kPrevious);

    QCOMPARE(homeTrashFolder(), data + QStringLiteral("/Trash"));
    DesktopShell shell;
    QString error;
    QVERIFY2(shell.moveToTrash(record, &error), qPrintable(error));
    // Unset right after the move, so later tests use the real data folder.
    qunsetenv("XDG_DATA_HOME");

    QVERIFY(!QFileInfo::exists(record));
    const QString trash = data + QStringLiteral("/Trash");
    QCOMPARE(fileBytes(trash + QStringLiteral("/files/Heat 100% [1995].txt")), kPrevious);
    const QByteArray info = fileBytes(trash + QStringLiteral("/info/Heat 100% [1995].txt.trashinfo"));
    // The note starts with its header, then Path with the full path percent-encoded except "/",
    // then DeletionDate.
    QVERIFY2(info.startsWith("[Trash Info]\nPath=" + QUrl::toPercentEncoding(record, "/") + "\nDeletionDate="),
             info.constData());
    // The text after the last "=" is the deletion date, which must parse as ISO.
    QVERIFY(QDateTime::fromString(QString::fromUtf8(info.split('=').last().trimmed()), Qt::ISODate).isValid());
    // The trash the move creates is private to the user.
    QCOMPARE(modeOf(trash), 0700);
    // Nothing lands beside the program or the films.
    QCOMPARE(namesIn(folder), QStringList());
    // No trash folder may appear in the working directory.
    QVERIFY(!QFileInfo::exists(QDir::currentPath() + QStringLiteral("/files")));
}

void TestFileSafety::trashKeepsEveryName()
{
    QTemporaryDir dir;
    const QString trash = dir.filePath(QStringLiteral("Trash"));
    const QString film = dir.filePath(QStringLiteral("Heat.txt"));
    for (const QByteArray& content : {QByteArray("first"), QByteArray("second")}) {
        writeBytes(film, content);
        // A null error pointer is accepted.
        QVERIFY(moveFileToTrash(film, trash, nullptr));
    }
    QCOMPARE(fileBytes(trash + QStringLiteral("/files/Heat.txt")), QByteArray("first"));
    // The second file of the same name gets ".2" before its extension, and each file has its own
    // note.
    QCOMPARE(fileBytes(trash + QStringLiteral("/files/Heat.2.txt")), QByteArray("second"));
    QCOMPARE(namesIn(trash + QStringLiteral("/info")), (QStringList{"Heat.2.txt.trashinfo", "Heat.txt.trashinfo"}));

    // A link goes to the trash itself; the file it names stays.
    const QString link = dir.filePath(QStringLiteral("Link.jpg"));
    writeBytes(dir.filePath(QStringLiteral("poster")), "jpeg");
    QVERIFY(QFile::link(dir.filePath(QStringLiteral("poster")), link));
    QVERIFY(moveFileToTrash(link, trash, nullptr));
    // The link itself is moved, not the file it names.
    QVERIFY(QFileInfo(trash + QStringLiteral("/files/Link.jpg")).isSymLink());
    QCOMPARE(fileBytes(dir.filePath(QStringLiteral("poster"))), QByteArray("jpeg"));
}

void TestFileSafety::trashFailuresLeaveTheFile_data()
{
    QTest::addColumn<QString>("problem");
    QTest::addColumn<QString>("reason");
    QTest::newRow("file gone") << "missing"
                               << "does not exist";
    QTest::newRow("a folder") << "folder"
                              << "is a folder";
    QTest::newRow("trash is a file") << "trash file"
                                     << "cannot be made";
    QTest::newRow("no trash folder") << "no trash"
                                     << "no trash folder";
    QTest::newRow("trash note cannot be written") << "info fault"
                                                  << "Cannot write";
}

void TestFileSafety::trashFailuresLeaveTheFile()
{
    QFETCH(QString, problem);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    QString trash = dir.filePath(QStringLiteral("Trash"));
    QString film = dir.filePath(QStringLiteral("Heat.txt"));
    writeBytes(film, kPrevious);
    if (problem == QLatin1String("missing"))
        film = dir.filePath(QStringLiteral("Gone.txt"));
    else if (problem == QLatin1String("folder"))
        QVERIFY(QDir().mkpath(film = dir.filePath(QStringLiteral("Folder.txt"))));
    else if (problem == QLatin1String("trash file"))
        writeBytes(trash, "not a folder");
    else if (problem == QLatin1String("no trash"))
        trash.clear();

    QString error;
    {
        // Only the info-fault row sets a fault: writing the ".trashinfo" note fails at flush.
        ScopedWriteFault fault(problem == QLatin1String("info fault") ? WriteFault::OnFlush : WriteFault::None, 0,
                               QStringLiteral(".trashinfo"));
        QVERIFY(!moveFileToTrash(film, trash, &error));
    }
    QVERIFY2(error.contains(reason), qPrintable(error));
    // Heat.txt still holds its old bytes in every row, including those where another path was
    // passed.
    QCOMPARE(fileBytes(dir.filePath(QStringLiteral("Heat.txt"))), kPrevious);
    // Where the trash exists, both its folders are empty, so a failure leaves no half-made entry.
    if (QFileInfo(trash).isDir()) {
        QCOMPARE(namesIn(trash + QStringLiteral("/files")), QStringList());
        QCOMPARE(namesIn(trash + QStringLiteral("/info")), QStringList());
    }
}

void TestFileSafety::trashOfAnotherFileSystem()
{
    // A file on another file system goes to that file system's own trash: never copied across.
    QTemporaryDir home;
    const QString shm = QStringLiteral("/dev/shm");
    struct stat a
    {
    }, b{};
    // The test runs only if /dev/shm is a separate, writable file system; otherwise it is skipped.
    if (::stat(QFile::encodeName(home.path()).constData(), &a) != 0 || ::stat("/dev/shm", &b) != 0 ||
        a.st_dev == b.st_dev || !QFileInfo(shm).isWritable())
        QSKIP("No second writable file system here");
    QTemporaryDir other(shm + QStringLiteral("/cinvara-XXXXXX"));
    const QString film = other.filePath(QStringLiteral("Heat.txt"));
    writeBytes(film, kPrevious);
    const QString homeTrash = home.filePath(QStringLiteral("Trash"));
    QString error;
    const bool moved = moveFileToTrash(film, homeTrash, &error);
    // The trash at the top of the other file system is named ".Trash-" followed by the user's id.
    const QString ownTrash = shm + QStringLiteral("/.Trash-") + QString::number(::getuid());
    const QString inTrash = ownTrash + QStringLiteral("/files/Heat.txt");
    // Both files are read and removed before any check, so a failing check leaves nothing behind
    // in /dev/shm.
    const QByteArray kept = fileBytes(inTrash);
    const QByteArray info = fileBytes(ownTrash + QStringLiteral("/info/Heat.txt.trashinfo"));
    QFile::remove(inTrash);
    QFile::remove(ownTrash + QStringLiteral("/info/Heat.txt.trashinfo"));
    QVERIFY2(moved, qPrintable(error));
    QVERIFY(!QFileInfo::exists(film));
    QCOMPARE(kept, kPrevious);
    // That trash names the file relative to the top of its file system.
    QVERIFY2(info.contains("\nPath=" + QUrl::toPercentEncoding(QDir(shm).relativeFilePath(film), "/") + "\n"),
             info.constData());
    // The home trash is still empty, so the file was not copied across.
    QCOMPARE(namesIn(homeTrash + QStringLiteral("/files")), QStringList());
}

void TestFileSafety::dialogMemoryStaysInTheProgramFolder()
{
    QTemporaryDir app;
    // Tells the file dialog to keep its memory in the program's folder.
    keepDialogMemoryIn(app.path());
    {
        // The checks below run after the dialog is destroyed at the end of this block.
        QFileDialog dialog;
        // Qt's own dialog is used instead of the platform's.
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setDirectory(app.path());
    }
    // The dialog keeps its memory where the program keeps everything else, and nowhere else.
    QVERIFY(QFileInfo(app.filePath(QStringLiteral("QtProject.conf"))).isFile());
    // The configuration home set in initTestCase gets nothing.
    QCOMPARE(namesIn(m_config.path()), QStringList());
}

// A full application, since one of the tests shows a window.
QTEST_MAIN(TestFileSafety)
#include "tst_filesafety.moc"
