// The video tab's addresses: searches, watch pages, the player alone, the download site, and the rule
// that enables the video buttons.

#include "VideoAddresses.h"

#include <QTest>
#include <QUrl>
#include <QUrlQuery>

using namespace Cinvara;

// Registers VideoButtons with Qt's meta-type system; without it, addColumn<VideoButtons> and
// QFETCH(VideoButtons, ...) in videoButtons_data and videoButtons would not compile.
Q_DECLARE_METATYPE(Cinvara::VideoButtons)

namespace {

// Video site first, download site second. The search, watch and player addresses below start with
// the first and the download address with the second, so changing either changes the expected
// strings.
const VideoSites kSites{QStringLiteral("https://www.youtube.com"), QStringLiteral("http://www.ssyoutube.com")};

} // namespace

class TestVideoAddresses : public QObject
{
    Q_OBJECT

private slots:
    void search_data();
    void search();
    void videoAddresses();
    void download_data();
    void download();
    void identifiers_data();
    void identifiers();
    void videoButtons_data();
    void videoButtons();
};

void TestVideoAddresses::search_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("words");
    QTest::addColumn<QString>("address");
    // The words column is the text with each blank turned into '+', leading and trailing ones
    // kept: " Heat  " gives "+Heat++". Only the full address percent-encodes what remains: é
    // becomes its UTF-8 bytes %C3%A9, '&' becomes %26 and '#' becomes %23, while '+' stays as it
    // is.
    const QString prefix = QStringLiteral("https://www.youtube.com/results?search_query=");
    QTest::newRow("two words") << "Blade Runner"
                               << "Blade+Runner" << prefix + "Blade+Runner";
    QTest::newRow("empty box: the bare prefix") << ""
                                                << "" << prefix;
    QTest::newRow("blanks kept, not trimmed") << " Heat  "
                                              << "+Heat++" << prefix + "+Heat++";
    QTest::newRow("non-ASCII") << QStringLiteral("Amélie") << QStringLiteral("Amélie") << prefix + "Am%C3%A9lie";
    // Left as typed, these would end the query or start a fragment.
    QTest::newRow("ampersand and number sign") << "Tom & Jerry #2"
                                               << "Tom+&+Jerry+#2" << prefix + "Tom+%26+Jerry+%232";
}

void TestVideoAddresses::search()
{
    QFETCH(QString, text);
    QFETCH(QString, words);
    QFETCH(QString, address);
    // Both stages are checked: the words still hold é, '&' and '#' raw, and the encoding happens
    // only in videoSearchAddress.
    QCOMPARE(videoSearchWords(text), words);
    QCOMPARE(videoSearchAddress(kSites, text), address);
}

void TestVideoAddresses::videoAddresses()
{
    QCOMPARE(videoWatchPrefix(kSites), QStringLiteral("https://www.youtube.com/watch?v="));
    QCOMPARE(videoWatchPrefix(kSites).size(), 32);
    QCOMPARE(videoWatchAddress(kSites, QStringLiteral("dQw4w9WgXcQ")),
             QStringLiteral("https://www.youtube.com/watch?v=dQw4w9WgXcQ"));
    // The player-alone address carries the same identifier under /embed/ instead of /watch?v=.
    QCOMPARE(videoOnlyAddress(kSites, QStringLiteral("dQw4w9WgXcQ")),
             QStringLiteral("https://www.youtube.com/embed/dQw4w9WgXcQ"));
}

void TestVideoAddresses::download_data()
{
    QTest::addColumn<QString>("address");
    QTest::newRow("watch page") << "https://www.youtube.com/watch?v=dQw4w9WgXcQ";
    QTest::newRow("with a start time") << "https://www.youtube.com/watch?v=dQw4w9WgXcQ&t=42s";
    // Blanks, é, '?' and '#' must all be encoded for this address to survive as one query value.
    QTest::newRow("blanks and accents") << QStringLiteral("https://example.org/a b/é?x=1#top");
}

// The address travels as one query value and arrives whole.
void TestVideoAddresses::download()
{
    QFETCH(QString, address);
    const QString download = videoDownloadAddress(kSites, address);
    QVERIFY(download.startsWith(QLatin1String("http://www.ssyoutube.com/?url=")));
    // StrictMode rejects raw blanks and other characters a URL may not hold, so a valid parse
    // shows the address was encoded.
    const QUrl url(download, QUrl::StrictMode);
    QVERIFY(url.isValid());
    QCOMPARE(QUrlQuery(url).allQueryItemValues(QStringLiteral("url"), QUrl::FullyDecoded), QStringList{address});
    // One item only: an unencoded '&' (as in &t=42s) would split off a second item. An unencoded
    // '#' would start a fragment instead.
    QCOMPARE(QUrlQuery(url).queryItems().size(), 1);
    QVERIFY(url.fragment().isEmpty());
}

void TestVideoAddresses::identifiers_data()
{
    // textAfterLastEquals takes what follows the last '=', or the whole text when there is none.
    // bookmarkId takes what follows the watch prefix, and gives empty for text without that
    // prefix, as the third row shows.
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("afterLastEquals");
    QTest::addColumn<QString>("bookmark");
    QTest::newRow("watch address") << "https://www.youtube.com/watch?v=dQw4w9WgXcQ"
                                   << "dQw4w9WgXcQ"
                                   << "dQw4w9WgXcQ";
    // Whatever parameter comes last gives the identifier, as the trailer-only button takes it.
    QTest::newRow("other parameters") << "https://www.youtube.com/watch?v=dQw4w9WgXcQ&list=PL123"
                                      << "PL123"
                                      << "dQw4w9WgXcQ&list=PL123";
    QTest::newRow("no equals sign") << "dQw4w9WgXcQ"
                                    << "dQw4w9WgXcQ"
                                    << "";
    QTest::newRow("ends with equals") << "https://www.youtube.com/watch?v="
                                      << ""
                                      << "";
}

void TestVideoAddresses::identifiers()
{
    QFETCH(QString, text);
    QFETCH(QString, afterLastEquals);
    QFETCH(QString, bookmark);
    QCOMPARE(textAfterLastEquals(text), afterLastEquals);
    QCOMPARE(bookmarkId(text, videoWatchPrefix(kSites)), bookmark);
}

void TestVideoAddresses::videoButtons_data()
{
    // Enable needs the exact watch prefix plus at least one character. An address of 32 characters
    // or fewer keeps the buttons as they are. Anything else disables them, including the prefix in
    // another letter case, a search page or the player alone.
    QTest::addColumn<QString>("address");
    QTest::addColumn<VideoButtons>("change");
    QTest::newRow("watch address") << "https://www.youtube.com/watch?v=dQw4w9WgXcQ" << VideoButtons::Enable;
    QTest::newRow("watch prefix and one character") << "https://www.youtube.com/watch?v=d" << VideoButtons::Enable;
    QTest::newRow("exactly the prefix: kept") << "https://www.youtube.com/watch?v=" << VideoButtons::Keep;
    QTest::newRow("shorter: kept") << "https://www.youtube.com" << VideoButtons::Keep;
    QTest::newRow("broken prefix") << "https://www.youtube.com/watch?x=dQw4w9WgXcQ" << VideoButtons::Disable;
    QTest::newRow("prefix in another case") << "https://www.YouTube.com/watch?v=dQw4w9WgXcQ" << VideoButtons::Disable;
    QTest::newRow("search page") << "https://www.youtube.com/results?search_query=Heat" << VideoButtons::Disable;
    QTest::newRow("the player alone") << "https://www.youtube.com/embed/dQw4w9WgXcQ" << VideoButtons::Disable;
}

void TestVideoAddresses::videoButtons()
{
    QFETCH(QString, address);
    QFETCH(VideoButtons, change);
    QCOMPARE(videoButtonsFor(address, videoWatchPrefix(kSites)), change);
}

// Runs without a QApplication; nothing here needs widgets or an event loop.
QTEST_APPLESS_MAIN(TestVideoAddresses)
#include "tst_videoaddresses.moc"
