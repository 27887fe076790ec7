// The backup archive: written from a list of files, read back by the system's unzip and by libzip,
// checked against its files, and what a failed write leaves behind (nothing but the older archive).

#include "ReadOnlyFolder.h"
#include "TestFiles.h"
#include "ZipArchive.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <zip.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <memory>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

using namespace Cinvara;
using namespace Cinvara::Test;

namespace {

// Files by name, as written into the sources folder and expected back out of the archive.
using Files = QList<QPair<QString, QByteArray>>;

// Each record differs only in its first line, "Title " and the number, so every text is distinct
// while the rest repeats; lines end in CRLF.
QByteArray recordText(int i)
{
    return "Title " + QByteArray::number(i) +
        "\r\n\r\nTYPE\r\nmovie\r\n\r\nYEAR\r\n1994\r\n\r\nPLOT\r\nA detective walks the streets at night.\r\n";
}

QByteArray poster(int i)
{
    // Width cycles through 60 to 66 with i % 7 and hue steps by 37 degrees modulo 360, so
    // neighbouring posters differ; for i = 10 that is width 63 and hue 10.
    return pictureBytes("JPEG", QSize(60 + i % 7, 90), QColor::fromHsv((i * 37) % 360, 200, 180));
}

QByteArray randomBytes(qsizetype size)
{
    // The fixed seed makes every call with the same size return the same bytes, and random bytes
    // give deflate nothing to shrink.
    QByteArray bytes(size, Qt::Uninitialized);
    QRandomGenerator generator(1234);
    // Only size / 4 whole words are filled, which covers every byte when size is a multiple of
    // four, as with each size passed here.
    generator.fillRange(reinterpret_cast<quint32*>(bytes.data()), size / 4);
    return bytes;
}

// A time the ZIP format keeps exactly (it counts in steps of two seconds).
const QDateTime kFileTime(QDate(2019, 3, 4), QTime(5, 6, 8));

// The permissions of owner, group and others (not those of this process's user).
constexpr int kModeBits = 0x7077;

// The names in a folder, hidden ones too.
QStringList folderNames(const QString& folder)
{
    // Hidden and system entries are listed too, so a leftover dot-named temporary file would show
    // up; sorting makes the list independent of directory order.
    QStringList names = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    names.sort();
    return names;
}

bool runUnzip(const QString& archive, const QString& into)
{
    QProcess unzip;
    // -o overwrites without asking, -q keeps it quiet and -d names the folder to extract into,
    // which unzip creates.
    unzip.start(QStringLiteral("unzip"),
                {QStringLiteral("-o"), QStringLiteral("-q"), archive, QStringLiteral("-d"), into});
    // Two minutes allow for the eight-hundred-entry archive; a timeout, a crash or a nonzero exit
    // code all count as failure.
    return unzip.waitForFinished(120000) && unzip.exitStatus() == QProcess::NormalExit && unzip.exitCode() == 0;
}

bool run(const QString& program, const QStringList& arguments)
{
    // Used for mount and umount, with a thirty-second limit and the same rule for success as
    // runUnzip.
    QProcess process;
    process.start(program, arguments);
    return process.waitForFinished(30000) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

// Acts (cancels, removes a file) once the listing is over and zip_close() has the work: the listing
// takes the first fiftieth of the progress. Gives up when the write ended before that.
void actWhenWriting(const ZipProgress* progress, const std::atomic<bool>* over, const std::function<void()>& act)
{
    // Spins, yielding, until progress passes 0.02, one fiftieth; `over` lets the thread end when
    // the write finished or failed before getting there, and then `act` never runs.
    while (progress->done.load() < 0.02) {
        if (over->load())
            return;
        std::this_thread::yield();
    }
    act();
}

// Each value picks one way failureKeepsOlderArchive spoils a write before or during it.
enum class Fault { Vanished, Pipe, Folder, ReadOnlyDestination, FullDisk, Cancelled, VanishedWhileWriting };
// Each value picks one change that verifyFinds makes to the archive, its sources or the entry list
// before verifying.
enum class Damage { None, Missing, Extra, Doubled, Grown, Changed, DataDamaged, NotZip, Truncated, NoArchive };

} // namespace

// These declarations let QTest::addColumn and QFETCH carry the three types as row data.
Q_DECLARE_METATYPE(Files)
Q_DECLARE_METATYPE(Fault)
Q_DECLARE_METATYPE(Damage)

class TestZipArchive : public QObject
{
    Q_OBJECT

private slots:
    // QtTest calls initTestCase once, then init before and cleanup after every data row of every
    // test; each _data slot supplies the rows for the slot of the same name.
    void initTestCase();
    void init();
    void cleanup();
    void roundTrip_data();
    void roundTrip();
    void replacesOlderArchive();
    void refusesList_data();
    void refusesList();
    void verifyFinds_data();
    void verifyFinds();
    void failureKeepsOlderArchive_data();
    void failureKeepsOlderArchive();
    void progress_data();
    void progress();

private:
    // All three paths lie under m_dir, so every row starts from empty sources and backups folders.
    QString sources() const { return m_dir->path() + QStringLiteral("/sources"); }
    QString destination() const { return m_dir->path() + QStringLiteral("/backups"); }
    QString archive() const { return destination() + QStringLiteral("/backup.zip"); }
    QList<ZipEntry> makeSources(const Files& files) const;

    // Created afresh in init and destroyed in cleanup, which removes the folder and everything in
    // it.
    std::unique_ptr<QTemporaryDir> m_dir;
    // Set only when the full-disk row has mounted a tmpfs, so that cleanup unmounts it even after
    // a failed check.
    QString m_mountPoint;
};

void TestZipArchive::initTestCase()
{
    // The whole test case fails at once when no unzip can be found on the path, since roundTrip
    // depends on it.
    QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("unzip")).isEmpty(),
             "unzip is needed; the test command installs it");
}

void TestZipArchive::init()
{
    // A new temporary folder per row keeps one row's archive or sources from reaching the next.
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    QVERIFY(QDir().mkpath(sources()));
    QVERIFY(QDir().mkpath(destination()));
}

void TestZipArchive::cleanup()
{
    // Unmounting must come before the temporary folder is removed, which cannot happen while the
    // tmpfs is still mounted inside it.
    if (!m_mountPoint.isEmpty())
        run(QStringLiteral("umount"), {m_mountPoint});
    m_mountPoint.clear();
    m_dir.reset();
}

QList<ZipEntry> TestZipArchive::makeSources(const Files& files) const
{
    QList<ZipEntry> entries;
    // Entries come back in the order of `files`, and roundTrip relies on that order matching the
    // archive's entry indexes.
    for (const auto& [name, bytes] : files) {
        const QString path = sources() + QLatin1Char('/') + name;
        writeBytes(path, bytes);
        QFile file(path);
        // The file is opened only so that setFileTime can set its modification time to kFileTime.
        file.open(QIODevice::ReadWrite);
        file.setFileTime(kFileTime, QFileDevice::FileModificationTime);
        // Here the archive name equals the file name; refusesList builds entries whose names
        // differ from their source.
        entries << ZipEntry{path, name};
    }
    return entries;
}

void TestZipArchive::roundTrip_data()
{
    QTest::addColumn<Files>("files");
    QTest::newRow("names with accents, &, # and blanks")
        << Files{{QStringLiteral("Amélie & Nino #1.txt"), recordText(1)},
                 {QStringLiteral("Amélie & Nino #1.jpg"), poster(1)},
                 {QStringLiteral("Léon – the Professional (1994).txt"), recordText(2)},
                 {QStringLiteral("Æon Flux #2.JPEG"), poster(2)},
                 {QStringLiteral("Ça  tourne.Jpg"), poster(3)}};
    QTest::newRow("an empty file") << Files{{QStringLiteral("Empty.txt"), QByteArray()},
                                            {QStringLiteral("Empty.jpg"), QByteArray()}};
    QTest::newRow("one entry") << Files{{QStringLiteral("Heat.txt"), recordText(7)}};
    QTest::newRow("a file that deflate cannot shrink") << Files{{QStringLiteral("Noise.txt"), randomBytes(300 * 1024)}};
    Files many;
    for (int i = 0; i < 400; ++i) {
        // Zero-padded to four digits, for example "Title 0007", so the 800 names sort in the order
        // they are made.
        const QString base = QStringLiteral("Title %1").arg(i, 4, 10, QLatin1Char('0'));
        many << qMakePair(base + QStringLiteral(".txt"), recordText(i))
             << qMakePair(base + QStringLiteral(".jpg"), poster(i));
    }
    QTest::newRow("many entries") << many;
}

void TestZipArchive::roundTrip()
{
    QFETCH(Files, files);
    const QList<ZipEntry> entries = makeSources(files);
    // 0640 is owner read and write plus group read, the set the permission check further down
    // expects the first extracted file to carry.
    QVERIFY(::chmod(QFile::encodeName(entries.first().sourcePath).constData(), 0640) == 0);

    QString error;
    QVERIFY2(writeZipArchive(archive(), entries, nullptr, &error), qPrintable(error));
    QVERIFY2(verifyZipArchive(archive(), entries, nullptr, &error), qPrintable(error));
    // After a successful write only the archive is left in the destination, with no temporary file
    // beside it.
    QCOMPARE(folderNames(destination()), QStringList{QStringLiteral("backup.zip")});

    // What another tool makes of it: every file back, byte for byte, with its time and permissions.
    const QString out = m_dir->path() + QStringLiteral("/out");
    QVERIFY(runUnzip(archive(), out));
    QStringList expectedNames;
    for (const auto& [name, bytes] : files) {
        const QString path = out + QLatin1Char('/') + name;
        QVERIFY2(QFileInfo::exists(path), qPrintable(name));
        QCOMPARE(fileBytes(path), bytes);
        // The time comes back exactly because kFileTime falls on an even second.
        QCOMPARE(QFileInfo(path).lastModified(), kFileTime);
        expectedNames << name;
    }
    expectedNames.sort();
    QCOMPARE(folderNames(out), expectedNames);
    QCOMPARE(QFileInfo(out + QLatin1Char('/') + files.first().first).permissions() & kModeBits,
             QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup);

    // How each entry is kept: pictures stored, the rest deflated, and every name flagged as UTF-8
    // (read strictly, a name without the flag is taken for code page 437 and comes out otherwise).
    int code = 0;
    // ZIP_CHECKCONS asks libzip to check the archive's consistency on opening; on failure zip_open
    // returns null and sets `code`.
    zip_t* zip = zip_open(QFile::encodeName(archive()).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
    QVERIFY(zip);
    // zip_discard closes without writing anything, and holding it in unique_ptr releases the
    // archive even when a QCOMPARE returns early.
    const std::unique_ptr<zip_t, void (*)(zip_t*)> closer(zip, zip_discard);
    QCOMPARE(zip_get_num_entries(zip, 0), zip_int64_t(files.size()));
    for (int i = 0; i < files.size(); ++i) {
        const QString& name = files.at(i).first;
        QCOMPARE(QString::fromUtf8(zip_get_name(zip, zip_uint64_t(i), ZIP_FL_ENC_STRICT)), name);
        zip_stat_t st;
        QVERIFY(zip_stat_index(zip, zip_uint64_t(i), 0, &st) == 0);
        const bool picture = name.endsWith(QLatin1String(".jpg"), Qt::CaseInsensitive) ||
            name.endsWith(QLatin1String(".jpeg"), Qt::CaseInsensitive);
        // Empty entries are left out of the method check, so the "an empty file" row compares only
        // names and times.
        if (!files.at(i).second.isEmpty())
            QCOMPARE(int(st.comp_method), picture ? ZIP_CM_STORE : ZIP_CM_DEFLATE);
        QCOMPARE(QDateTime::fromSecsSinceEpoch(st.mtime), kFileTime);
    }
}

void TestZipArchive::replacesOlderArchive()
{
    const QList<ZipEntry> first = makeSources({{QStringLiteral("Old.txt"), recordText(1)}});
    QString error;
    QVERIFY2(writeZipArchive(archive(), first, nullptr, &error), qPrintable(error));
    // The older archive is narrowed to owner read and write, so the last check shows that the
    // replacement takes over those permissions.
    QVERIFY(QFile::setPermissions(archive(), QFileDevice::ReadOwner | QFileDevice::WriteOwner));

    const QList<ZipEntry> second =
        makeSources({{QStringLiteral("New.txt"), recordText(2)}, {QStringLiteral("New.jpg"), poster(2)}});
    QVERIFY2(writeZipArchive(archive(), second, nullptr, &error), qPrintable(error));
    QVERIFY2(verifyZipArchive(archive(), second, nullptr, &error), qPrintable(error));
    // The first list no longer matches: Old.txt is missing and both New entries are extra.
    QVERIFY(!verifyZipArchive(archive(), first, nullptr, &error));
    QCOMPARE(folderNames(destination()), QStringList{QStringLiteral("backup.zip")});
    QCOMPARE(QFileInfo(archive()).permissions() & kModeBits, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

void TestZipArchive::refusesList_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QString>("message");
    QTest::newRow("nothing to back up") << QStringList() << "there are no files";
    QTest::newRow("a name given twice") << QStringList{"Heat.txt", "Heat.jpg", "Heat.txt"}
                                        << "the name \"Heat.txt\" is given twice";
    QTest::newRow("a folder in the name") << QStringList{"films/Heat.txt"} << "holds a folder separator";
    QTest::newRow("a name going up") << QStringList{".."} << "is not a file name";
    QTest::newRow("an empty name") << QStringList{""} << "is empty";
}

void TestZipArchive::refusesList()
{
    QFETCH(QStringList, names);
    QFETCH(QString, message);
    // Every entry points at the one existing file, so only the names can make the write refuse; in
    // the "given twice" row the third name triggers it.
    const QString source = sources() + QStringLiteral("/Heat.txt");
    writeBytes(source, recordText(1));
    QList<ZipEntry> entries;
    for (const QString& name : names)
        entries << ZipEntry{source, name};
    QString error;
    QVERIFY(!writeZipArchive(archive(), entries, nullptr, &error));
    QVERIFY2(error.contains(message), qPrintable(error));
    // Every refusal message must also name the archive it was meant for.
    QVERIFY2(error.contains(archive()), qPrintable(error));
    // A refused list leaves nothing in the destination, not even a partial archive.
    QCOMPARE(folderNames(destination()), QStringList());
}

void TestZipArchive::verifyFinds_data()
{
    QTest::addColumn<Damage>("damage");
    QTest::addColumn<QString>("message");
    QTest::newRow("a sound archive") << Damage::None << QString();
    QTest::newRow("a missing entry") << Damage::Missing << "\"Ronin.txt\" is missing";
    QTest::newRow("an entry not backed up") << Damage::Extra << "\"Heat.jpg\", which is not in the backup";
    QTest::newRow("an entry held twice") << Damage::Doubled << "\"Heat.txt\" more than once";
    QTest::newRow("a source that grew") << Damage::Grown << "its file";
    QTest::newRow("a source changed, same size") << Damage::Changed << "differs from its file";
    QTest::newRow("damaged data in the archive") << Damage::DataDamaged << "\"Heat.jpg\" cannot be read back";
    QTest::newRow("not a zip archive") << Damage::NotZip << "Not a zip archive";
    QTest::newRow("half an archive") << Damage::Truncated << "Not a zip archive";
    QTest::newRow("no archive") << Damage::NoArchive << "No such file";
}

void TestZipArchive::verifyFinds()
{
    QFETCH(Damage, damage);
    QFETCH(QString, message);
    // Two names of the same length, so that one can be turned into the other in the archive's bytes.
    QList<ZipEntry> entries = makeSources({{QStringLiteral("Heat.txt"), recordText(1)},
                                           {QStringLiteral("Heat.jpg"), poster(1)},
                                           {QStringLiteral("Kill.txt"), recordText(2)}});
    QString error;
    QVERIFY2(writeZipArchive(archive(), entries, nullptr, &error), qPrintable(error));
    // Damage is applied to this copy and written back over the archive, except in the cases that
    // change only sources or the list.
    QByteArray bytes = fileBytes(archive());

    switch (damage) {
    case Damage::None:
        break;
    case Damage::Missing:
        // Ronin.txt exists on disk and is added to the list, but the archive never received it.
        entries << makeSources({{QStringLiteral("Ronin.txt"), recordText(3)}});
        break;
    case Damage::Extra:
        // Heat.jpg is dropped from the list while the archive still holds it.
        entries.removeAt(1);
        break;
    case Damage::Doubled:
        // replace changes every occurrence of the name, so both copies the archive holds become
        // Heat.txt; the names have the same length, so no offset moves. Kill.txt then leaves the
        // list, so the doubling is the only mismatch.
        bytes.replace("Kill.txt", "Heat.txt");
        writeBytes(archive(), bytes);
        entries.removeAt(2);
        break;
    case Damage::Grown:
        // The source ends four bytes longer than its entry.
        writeBytes(entries.at(0).sourcePath, recordText(1) + "more");
        break;
    case Damage::Changed: {
        QByteArray text = recordText(1);
        // "T" becomes "t": the size stays the same, so only the content can give it away.
        text[0] = 't';
        writeBytes(entries.at(0).sourcePath, text);
        break;
    }
    case Damage::DataDamaged: {
        // The poster is stored as it is: its bytes can be found in the archive and one of them changed.
        const QByteArray picture = poster(1);
        // The poster's bytes appear unchanged because pictures are stored; at > 0 holds since the
        // local header comes before them.
        const qsizetype at = bytes.indexOf(picture);
        QVERIFY(at > 0);
        // XOR with 0x55 changes the middle byte whatever its value.
        bytes[at + picture.size() / 2] = char(bytes[at + picture.size() / 2] ^ 0x55);
        writeBytes(archive(), bytes);
        break;
    }
    case Damage::NotZip:
        writeBytes(archive(), recordText(1));
        break;
    case Damage::Truncated:
        // Keeping only the first half drops the central directory, which a zip archive keeps at
        // its end.
        writeBytes(archive(), bytes.left(bytes.size() / 2));
        break;
    case Damage::NoArchive:
        QVERIFY(QFile::remove(archive()));
        break;
    }

    // For the sound row the error stays unchecked and only success counts; every other row must
    // fail, naming the archive.
    const bool sound = verifyZipArchive(archive(), entries, nullptr, &error);
    if (message.isEmpty()) {
        QVERIFY2(sound, qPrintable(error));
        return;
    }
    QVERIFY(!sound);
    QVERIFY2(error.contains(message), qPrintable(error));
    QVERIFY2(error.contains(archive()), qPrintable(error));
}

void TestZipArchive::failureKeepsOlderArchive_data()
{
    QTest::addColumn<Fault>("fault");
    QTest::addColumn<QString>("message");
    QTest::newRow("a source that vanished") << Fault::Vanished << "No such file or directory";
    QTest::newRow("a source that is a named pipe") << Fault::Pipe << "not a regular file";
    QTest::newRow("a source that is a folder") << Fault::Folder << "it is a folder";
    QTest::newRow("a read-only destination") << Fault::ReadOnlyDestination << "Permission denied";
    QTest::newRow("a full disk") << Fault::FullDisk << "No space left on device";
    QTest::newRow("cancelled while writing") << Fault::Cancelled << "cancelled";
    QTest::newRow("a source vanishing while writing") << Fault::VanishedWhileWriting << "No such file or directory";
}

void TestZipArchive::failureKeepsOlderArchive()
{
    QFETCH(Fault, fault);
    QFETCH(QString, message);

    QString folder = destination();
    // A 256 KiB tmpfs holds the small older archive but not the 24 MiB first entry, so the write
    // runs out of space partway.
    if (fault == Fault::FullDisk) {
        if (::geteuid() != 0)
            QSKIP("Filling a disk needs a small file system mounted, which needs root");
        folder = m_dir->path() + QStringLiteral("/small");
        QVERIFY(QDir().mkpath(folder));
        if (!run(QStringLiteral("mount"),
                 {QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"), QStringLiteral("size=256k"),
                  QStringLiteral("tmpfs"), folder}))
            QSKIP("A small tmpfs cannot be mounted here to fill");
        // Recorded at once so cleanup unmounts even if a later check fails.
        m_mountPoint = folder;
    }
    const QString target = folder + QStringLiteral("/backup.zip");

    // The older archive that must survive, byte for byte.
    const QList<ZipEntry> older = makeSources({{QStringLiteral("Old.txt"), recordText(0)}});
    QString error;
    // The older archive is written to the same target the failing write aims at, in the tmpfs for
    // the full-disk row.
    QVERIFY2(writeZipArchive(target, older, nullptr, &error), qPrintable(error));
    const QByteArray olderBytes = fileBytes(target);
    QVERIFY(!olderBytes.isEmpty());

    // A large first entry keeps zip_close() busy long enough for what happens while it writes.
    QList<ZipEntry> entries = makeSources({{QStringLiteral("Big.jpg"), randomBytes(24 * 1024 * 1024)},
                                           {QStringLiteral("Heat.txt"), recordText(1)},
                                           {QStringLiteral("Heat.jpg"), poster(1)}});
    // Faults in a source replace this with that source's path, which the message must name instead
    // of the archive.
    QString named = target; // the file the message must name
    // progress and over are shared with the watcher thread, which only reads progress.done, and
    // sets progress.cancel in the cancel row.
    ZipProgress progress;
    std::atomic<bool> over{false};
    std::thread watcher;
    std::unique_ptr<ReadOnlyFolder> readOnly;
    switch (fault) {
    case Fault::Vanished:
        // The file goes after `entries` was built, so the list still names it.
        QVERIFY(QFile::remove(entries.at(1).sourcePath));
        named = entries.at(1).sourcePath;
        break;
    case Fault::Pipe:
        QVERIFY(QFile::remove(entries.at(2).sourcePath));
        // Heat.jpg's path becomes a named pipe, which opening for reading could block on.
        QVERIFY(::mkfifo(QFile::encodeName(entries.at(2).sourcePath).constData(), 0644) == 0);
        named = entries.at(2).sourcePath;
        break;
    case Fault::Folder:
        QVERIFY(QFile::remove(entries.at(1).sourcePath));
        // Heat.txt's path becomes a folder of the same name.
        QVERIFY(QDir().mkpath(entries.at(1).sourcePath));
        named = entries.at(1).sourcePath;
        break;
    case Fault::ReadOnlyDestination:
        // The sources stay readable when the test gives up root: its group keeps root's, so the
        // group's permissions count on the way to them too.
        QVERIFY(::chmod(QFile::encodeName(m_dir->path()).constData(), 0755) == 0);
        readOnly = std::make_unique<ReadOnlyFolder>(folder);
        // Rows where the folder cannot be made read-only are skipped rather than failed.
        if (!readOnly->effective())
            QSKIP("The destination cannot be made read-only here");
        break;
    case Fault::FullDisk:
        break;
    case Fault::Cancelled:
        // Cancel is requested only once the write has passed its listing stage.
        watcher = std::thread(actWhenWriting, &progress, &over, [&] { progress.cancel.store(true); });
        break;
    case Fault::VanishedWhileWriting: {
        // The path is encoded here and captured by value, so the watcher touches no QList after it
        // starts.
        const QByteArray path = QFile::encodeName(entries.at(1).sourcePath);
        watcher = std::thread(actWhenWriting, &progress, &over, [path] { ::unlink(path.constData()); });
        named = entries.at(1).sourcePath;
        break;
    }
    }

    const bool written = writeZipArchive(target, entries, &progress, &error);
    // Setting over after the write lets a watcher that never saw 0.02 return; joining before any
    // check matters, as a std::thread still joinable at destruction ends the program.
    over.store(true);
    if (watcher.joinable())
        watcher.join();
    // Released after the write and before the checks.
    readOnly.reset();
    QVERIFY(!written);
    QVERIFY2(error.contains(message), qPrintable(error));
    QVERIFY2(error.contains(named), qPrintable(error));
    // A failed write leaves no temporary file behind, and the older archive is still there byte
    // for byte.
    QCOMPARE(folderNames(folder), QStringList{QStringLiteral("backup.zip")});
    QCOMPARE(fileBytes(target), olderBytes);
}

void TestZipArchive::progress_data()
{
    QTest::addColumn<bool>("verifying");
    QTest::newRow("writing") << false;
    QTest::newRow("verifying") << true;
}

void TestZipArchive::progress()
{
    QFETCH(bool, verifying);
    Files files;
    // 80 random files of 512 KiB, 40 MiB in all, make the work last long enough for the watcher to
    // see many values.
    for (int i = 0; i < 80; ++i)
        files << qMakePair(QStringLiteral("Reel %1.txt").arg(i), randomBytes(512 * 1024));
    const QList<ZipEntry> entries = makeSources(files);
    QString error;
    // The verifying row needs an archive first, written without progress reporting.
    if (verifying)
        QVERIFY2(writeZipArchive(archive(), entries, nullptr, &error), qPrintable(error));

    // The window polls the value from its own thread while the work runs on another.
    ZipProgress progress;
    std::atomic<bool> finished{false};
    QList<double> seen;
    // Records each value that differs from the last one seen; the final read after `finished`
    // catches the value left at the end, and `seen` is read here only after join.
    std::thread watcher([&] {
        while (!finished.load()) {
            const double value = progress.done.load();
            if (seen.isEmpty() || value != seen.last())
                seen << value;
        }
        seen << progress.done.load();
    });
    const bool ok = verifying ? verifyZipArchive(archive(), entries, &progress, &error)
                              : writeZipArchive(archive(), entries, &progress, &error);
    finished.store(true);
    watcher.join();
    QVERIFY2(ok, qPrintable(error));
    // Progress must end at exactly 1.0.
    QCOMPARE(seen.last(), 1.0);
    // Each recorded value is at least the one before, so progress never runs backwards.
    for (int i = 1; i < seen.size(); ++i)
        QVERIFY2(seen.at(i) >= seen.at(i - 1),
                 qPrintable(QStringLiteral("%1 after %2").arg(seen.at(i)).arg(seen.at(i - 1))));
    // It moves along with the work rather than jumping to the end.
    const auto between = std::count_if(seen.cbegin(), seen.cend(), [](double v) { return v > 0.05 && v < 0.95; });
    // At least five distinct values strictly between 0.05 and 0.95 show steady steps rather than a
    // single jump.
    QVERIFY2(between >= 5, qPrintable(QStringLiteral("%1 values seen between 0.05 and 0.95").arg(between)));
}

QTEST_GUILESS_MAIN(TestZipArchive)
#include "tst_ziparchive.moc"
