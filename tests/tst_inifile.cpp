/*
 * Tests for IniFile, a reader and writer of section and key settings text, and for serviceAddress
 * built on it. init gives every test a fresh QTemporaryDir whose Options.ini path rows may leave
 * absent. Test::writeBytes and Test::fileBytes set up and compare exact file bytes. Reading rows
 * cover case, blanks, line ends, quotes, comments, encodings and numbers. Writing rows check that
 * unknown lines are kept and the file is rewritten with CRLF. The failure tests check three
 * things: a failed write keeps the old file, a binary file is never overwritten, and a damaged
 * file is kept aside.
 */
#include "IniFile.h"
#include "ReadOnlyFolder.h"
#include "Settings.h"
#include "TestFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Cinvara;

class TestIniFile : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void readString_data();
    void readString();
    void readNumbers_data();
    void readNumbers();
    void writesExactText_data();
    void writesExactText();
    void absentFileIsNotCreatedByReading();
    void failedWriteKeepsPreviousFile();
    void binaryFileIsNeverOverwritten();
    void damagedFileIsKeptAside();
    void serviceAddresses_data();
    void serviceAddresses();

private:
    // Held by unique_ptr so init can replace it before each test. QTemporaryDir removes its folder
    // and contents when the old one is destroyed.
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_path;
};

void TestIniFile::init()
{
    // init runs before every test function, so each starts with an empty folder and no
    // Options.ini.
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_path = m_dir->filePath(QStringLiteral("Options.ini"));
}

void TestIniFile::readString_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");

    // Shared by the first five rows. "<default>" is the fallback passed to readString, so a row
    // expecting it means the key was not found.
    const QByteArray settings = "[Settings]\r\nSavingPath=/home/me/Movies\r\nBackground Image=0\r\nEmpty=\r\n";
    QTest::newRow("plain value") << settings << "Settings"
                                 << "SavingPath"
                                 << "/home/me/Movies";
    QTest::newRow("key with a blank") << settings << "Settings"
                                      << "Background Image"
                                      << "0";
    QTest::newRow("present but empty") << settings << "Settings"
                                       << "Empty"
                                       << "";
    QTest::newRow("absent key") << settings << "Settings"
                                << "Theme"
                                << "<default>";
    QTest::newRow("absent section") << settings << "HTML"
                                    << "SavingPath"
                                    << "<default>";
    QTest::newRow("absent file") << QByteArray() << "Settings"
                                 << "SavingPath"
                                 << "<default>";
    QTest::newRow("lf line ends") << QByteArray("[Settings]\nTheme=2\n") << "Settings"
                                  << "Theme"
                                  << "2";
    QTest::newRow("cr line ends") << QByteArray("[Settings]\rTheme=2\r") << "Settings"
                                  << "Theme"
                                  << "2";
    // Section and key names match regardless of ASCII case.
    QTest::newRow("ascii case ignored") << QByteArray("[settings]\r\nTHEME=4\r\n") << "Settings"
                                        << "Theme"
                                        << "4";
    // Blanks are trimmed around the section name, the key and the value.
    QTest::newRow("blanks around") << QByteArray("  [ Settings ]  \r\n  Theme =  5  \r\n") << "Settings"
                                   << "Theme"
                                   << "5";
    // Of two copies of a key, the first one wins.
    QTest::newRow("first of two keys wins") << QByteArray("[Settings]\r\nTheme=1\r\nTheme=2\r\n") << "Settings"
                                            << "Theme"
                                            << "1";
    // The search ends at the next section header, so a key under a later section is not found.
    QTest::newRow("key in a later section is not ours")
        << QByteArray("[HTML]\r\nSavingPath=/album\r\n[Settings]\r\nTheme=1\r\n") << "Settings"
        << "SavingPath"
        << "<default>";
    // Only the first = splits the key from the value.
    QTest::newRow("equals sign inside value") << QByteArray("[Services]\r\nOMDb=http://h/?a=b\r\n") << "Services"
                                              << "OMDb"
                                              << "http://h/?a=b";
    // Surrounding double quotes are removed, and the blank inside them is kept.
    QTest::newRow("quoted value") << QByteArray("[Settings]\r\nSavingPath=\"/with blank/\"\r\n") << "Settings"
                                  << "SavingPath"
                                  << "/with blank/";
    QTest::newRow("comment line ignored") << QByteArray("[Settings]\r\n;Theme=1\r\n") << "Settings"
                                          << "Theme"
                                          << "<default>";
    // Both this row and the next must decode to the same é, whichever of the two encodings the
    // file uses.
    QTest::newRow("utf-8 path") << QByteArray("[Settings]\r\nSavingPath=/home/Am\xC3\xA9lie\r\n") << "Settings"
                                << "SavingPath" << QStringLiteral("/home/Amélie");
    QTest::newRow("windows-1252 path") << QByteArray("[Settings]\r\nSavingPath=C:\\Am\xE9lie\r\n") << "Settings"
                                       << "SavingPath" << QStringLiteral("C:\\Amélie");
    // The last line is cut without a line end or =, so it yields no Theme key.
    QTest::newRow("truncated mid line") << QByteArray("[Settings]\r\nSavingPath=/home/me\r\nThe") << "Settings"
                                        << "Theme"
                                        << "<default>";
}

void TestIniFile::readString()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, value);
    // An empty file column writes nothing, so the path stays absent.
    if (!file.isEmpty())
        Test::writeBytes(m_path, file);
    const IniFile ini(m_path);
    QCOMPARE(ini.readString(section, key, QStringLiteral("<default>")), value);
}

void TestIniFile::readNumbers_data()
{
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<int>("integer");
    QTest::addColumn<bool>("boolean");

    // Default 3 for the integer, true for the boolean.
    QTest::newRow("one") << QByteArray("1") << 1 << true;
    QTest::newRow("zero") << QByteArray("0") << 0 << false;
    // readBool is true for any integer other than 0. It falls back to its default in exactly the
    // rows where readInteger does.
    QTest::newRow("any non-zero is true") << QByteArray("2") << 2 << true;
    QTest::newRow("negative") << QByteArray("-1") << -1 << true;
    QTest::newRow("plus sign") << QByteArray("+4") << 4 << true;
    QTest::newRow("words give the default") << QByteArray("abc") << 3 << true;
    QTest::newRow("true is not a number") << QByteArray("true") << 3 << true;
    QTest::newRow("decimal fraction") << QByteArray("1.5") << 3 << true;
    QTest::newRow("empty") << QByteArray("") << 3 << true;
    // 99999999999 exceeds int's range, so it gives the default instead of a wrapped number.
    QTest::newRow("overflow") << QByteArray("99999999999") << 3 << true;
    // Only decimal digits with an optional sign are read as a number.
    QTest::newRow("hex is not decimal") << QByteArray("0x1") << 3 << true;
}

void TestIniFile::readNumbers()
{
    QFETCH(QByteArray, value);
    QFETCH(int, integer);
    QFETCH(bool, boolean);
    Test::writeBytes(m_path, "[Settings]\r\nTheme=" + value + "\r\n");
    const IniFile ini(m_path);
    QCOMPARE(ini.readInteger(QStringLiteral("Settings"), QStringLiteral("Theme"), 3), integer);
    QCOMPARE(ini.readBool(QStringLiteral("Settings"), QStringLiteral("Theme"), true), boolean);
}

void TestIniFile::writesExactText_data()
{
    // The expected bytes follow from writing Theme=4 and then [HTML] SavingPath=/a. An existing
    // key is replaced on its own line. A new key goes after its section's last key line, ahead of
    // blank lines. A missing section is appended at the end. The casing of names already in the
    // file is kept.
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QByteArray>("after");

    QTest::newRow("new file") << QByteArray() << QByteArray("[Settings]\r\nTheme=4\r\n[HTML]\r\nSavingPath=/a\r\n");
    QTest::newRow("value replaced in place")
        << QByteArray("[Settings]\r\nTheme=1\r\nOther=x\r\n")
        << QByteArray("[Settings]\r\nTheme=4\r\nOther=x\r\n[HTML]\r\nSavingPath=/a\r\n");
    QTest::newRow("unknown lines kept, new key after the section's last line")
        << QByteArray("; mine\r\n[Settings]\r\nMine=1\r\n\r\n[Services]\r\nOMDb=http://x\r\n")
        << QByteArray("; "
                      "mine\r\n[Settings]\r\nMine=1\r\nTheme=4\r\n\r\n[Services]\r\nOMDb=http://"
                      "x\r\n[HTML]\r\nSavingPath=/a\r\n");
    QTest::newRow("lf file rewritten with crlf") << QByteArray("[Settings]\nTheme=1\n[HTML]\nSavingPath=/old\n")
                                                 << QByteArray("[Settings]\r\nTheme=4\r\n[HTML]\r\nSavingPath=/a\r\n");
    QTest::newRow("key case of the file kept") << QByteArray("[settings]\r\ntheme=1\r\n")
                                               << QByteArray("[settings]\r\ntheme=4\r\n[HTML]\r\nSavingPath=/a\r\n");
}

void TestIniFile::writesExactText()
{
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, after);
    if (!before.isEmpty())
        Test::writeBytes(m_path, before);
    IniFile ini(m_path);
    QString error;
    // QVERIFY2 prints the error text if a write fails.
    QVERIFY2(ini.writeInteger(QStringLiteral("Settings"), QStringLiteral("Theme"), 4, &error), qPrintable(error));
    QVERIFY2(ini.writeString(QStringLiteral("HTML"), QStringLiteral("SavingPath"), QStringLiteral("/a"), &error),
             qPrintable(error));
    QCOMPARE(Test::fileBytes(m_path), after);
}

void TestIniFile::absentFileIsNotCreatedByReading()
{
    const IniFile ini(m_path);
    QCOMPARE(ini.readInteger(QStringLiteral("Settings"), QStringLiteral("Theme"), 3), 3);
    // checkReadable accepts a missing file, and neither it nor a read creates one.
    QVERIFY(ini.checkReadable());
    QVERIFY(!QFile::exists(m_path));
}

void TestIniFile::failedWriteKeepsPreviousFile()
{
    const QByteArray before = "[Settings]\r\nTheme=1\r\n";
    Test::writeBytes(m_path, before);
    IniFile ini(m_path);
    QString error;
    {
        // The folder stays read-only only for this block. effective is false when this process can
        // still write into it, and the test then skips.
        Test::ReadOnlyFolder readOnly(m_dir->path());
        if (!readOnly.effective())
            QSKIP("This process can write into read-only folders");
        QVERIFY(!ini.writeInteger(QStringLiteral("Settings"), QStringLiteral("Theme"), 5, &error));
        // Still readable while the folder is read-only.
        QCOMPARE(ini.readInteger(QStringLiteral("Settings"), QStringLiteral("Theme"), 3), 1);
    }
    QVERIFY(!error.isEmpty());
    QCOMPARE(Test::fileBytes(m_path), before);
    // Only Options.ini remains, so the failed write left no other file in the folder.
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden), QStringList{"Options.ini"});
}

void TestIniFile::binaryFileIsNeverOverwritten()
{
    // The explicit length 15 keeps the NUL bytes, and [Settings] appears inside the binary bytes.
    const QByteArray junk("\x7F"
                          "ELF\0\0\x01[Settings]",
                          15);
    Test::writeBytes(m_path, junk);
    IniFile ini(m_path);
    QString error;
    // checkReadable rejects the file with "not a text file" in error. Writes are then refused and
    // reads give defaults.
    QVERIFY(!ini.checkReadable(&error));
    QVERIFY(error.contains(QStringLiteral("not a text file")));
    QVERIFY(!ini.writeInteger(QStringLiteral("Settings"), QStringLiteral("Theme"), 5));
    QCOMPARE(Test::fileBytes(m_path), junk);
    QCOMPARE(ini.readInteger(QStringLiteral("Settings"), QStringLiteral("Theme"), 3), 3);
}

void TestIniFile::damagedFileIsKeptAside()
{
    const QByteArray junk("\0\0\0garbage", 10);
    Test::writeBytes(m_path, junk);
    IniFile ini(m_path);
    // The damaged bytes end up at the .bak path. Afterwards the file counts as readable, and the
    // next write produces a file holding only the new key.
    QVERIFY(ini.replaceDamagedFile(m_path + QStringLiteral(".bak")));
    QCOMPARE(Test::fileBytes(m_path + QStringLiteral(".bak")), junk);
    QVERIFY(ini.checkReadable());
    QVERIFY(ini.writeInteger(QStringLiteral("Settings"), QStringLiteral("Theme"), 2));
    QCOMPARE(Test::fileBytes(m_path), QByteArray("[Settings]\r\nTheme=2\r\n"));
}

void TestIniFile::serviceAddresses_data()
{
    // key names a [Services] entry. A missing or empty value gives the built-in address, and a
    // trailing slash is dropped from a configured address. The API key defaults to empty and keeps
    // its slash.
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("address");
    QTest::newRow("built-in omdb") << QByteArray() << Service::OMDb << "http://www.omdbapi.com";
    QTest::newRow("configured, trailing slash dropped")
        << QByteArray("[Services]\r\nOMDb=http://127.0.0.1:8080/\r\n") << Service::OMDb << "http://127.0.0.1:8080";
    QTest::newRow("empty value gives the default")
        << QByteArray("[Services]\r\nTitlePages=\r\n") << Service::TitlePages << "https://www.imdb.com";
    QTest::newRow("no key by default") << QByteArray() << Service::OMDbApiKey << "";
    QTest::newRow("key read") << QByteArray("[Services]\r\nOMDbApiKey=ab12/\r\n") << Service::OMDbApiKey << "ab12/";
}

void TestIniFile::serviceAddresses()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, key);
    QFETCH(QString, address);
    if (!file.isEmpty())
        Test::writeBytes(m_path, file);
    // The IniFile is built from the path on the spot, so it reads whatever the row wrote.
    QCOMPARE(serviceAddress(IniFile(m_path), key), address);
}

QTEST_GUILESS_MAIN(TestIniFile)
#include "tst_inifile.moc"
