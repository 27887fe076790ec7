// The album's pages line by line, and the escaping and encoding that keep any title or text from
// breaking them.

#include "AlbumPages.h"

#include <QDir>
#include <QTest>

using namespace Cinvara;

// Checks the album page helpers with data-driven Qt tests: each _data slot builds a table of rows,
// and the matching slot runs once per row, comparing one helper's output with the expected value.
// Escaping, link and file-address encoding, and the title check are tested on their own. The index
// and title page tests then pass fileAddress and albumFilePath results into the page builders, so
// the page lines already hold encoded addresses. The last slot checks how a list of lines becomes
// stored bytes, and no slot relies on state left by another.
class TestAlbumPages : public QObject
{
    Q_OBJECT

private slots:
    void escaping_data();
    void escaping();
    void addresses_data();
    void addresses();
    void pageTitles_data();
    void pageTitles();
    void indexPage_data();
    void indexPage();
    void titlePageLines_data();
    void titlePageLines();
    void storedAsUtf8WithCrLf();
};

// Each row pairs an input with the exact output of htmlEscaped. The five markup characters become
// references, letters beyond ASCII and tab pass through, and other control characters become
// U+FFFD.
void TestAlbumPages::escaping_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("plain") << "Heat"
                           << "Heat";
    QTest::newRow("markup") << "<script>alert(1)</script>"
                            << "&lt;script&gt;alert(1)&lt;/script&gt;";
    QTest::newRow("ampersand") << "Tom & Jerry"
                               << "Tom &amp; Jerry";
    // Escaping is not idempotent: an input that already holds a reference gets its ampersand
    // escaped again. Raw text must therefore be escaped exactly once.
    QTest::newRow("an existing reference is escaped too") << "&amp;"
                                                          << "&amp;amp;";
    QTest::newRow("quotes") << "\"Crocodile\" Dundee's"
                            << "&quot;Crocodile&quot; Dundee&#39;s";
    QTest::newRow("accents stay") << QStringLiteral("Amélie, Æon Flux") << QStringLiteral("Amélie, Æon Flux");
    QTest::newRow("tab stays") << "a\tb"
                               << "a\tb";
    // NUL, ESC and DEL each become one replacement character, so the letters keep their places: a,
    // NUL, b, ESC, DEL gives a, U+FFFD, b, U+FFFD, U+FFFD.
    QTest::newRow("control characters") << QStringLiteral("a") + QChar(0) + QStringLiteral("b\x1b") + QChar(0x7f)
                                        << QStringLiteral("a\uFFFDb\uFFFD\uFFFD");
}

void TestAlbumPages::escaping()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(htmlEscaped(text), expected);
}

// Each row gives the expected page link for a title and the file URL for its poster path. The two
// encodings differ in which characters they leave alone.
void TestAlbumPages::addresses_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("posterPath");
    QTest::addColumn<QString>("link");
    QTest::addColumn<QString>("poster");
    QTest::newRow("plain") << "Heat"
                           << "/films/Heat.jpg"
                           << "Heat.html"
                           << "file:///films/Heat.jpg";
    QTest::newRow("blanks") << "Midnight in Paris"
                            << "/my films/Midnight in Paris.jpg"
                            << "Midnight%20in%20Paris.html"
                            << "file:///my%20films/Midnight%20in%20Paris.jpg";
    QTest::newRow("number sign, percent, question mark") << "#9 50% Why?"
                                                         << "/f/#9 50% Why?.jpg"
                                                         << "%239%2050%25%20Why%3F.html"
                                                         << "file:///f/%239%2050%25%20Why%3F.jpg";
    // The ampersand is percent-encoded in the page link but kept literal in the file address.
    // Escaping for HTML attributes still has to happen later, as the &amp; in the indexPage rows
    // shows.
    QTest::newRow("ampersand") << "Tom & Jerry"
                               << "/f/Tom & Jerry.jpg"
                               << "Tom%20%26%20Jerry.html"
                               << "file:///f/Tom%20&%20Jerry.jpg";
    QTest::newRow("accents") << QStringLiteral("Amélie") << QStringLiteral("/f/Amélie.jpg") << "Am%C3%A9lie.html"
                             << "file:///f/Am%C3%A9lie.jpg";
    // A colon would otherwise read as a scheme.
    QTest::newRow("colon") << "Alien: Covenant"
                           << "/f/Alien: Covenant.jpg"
                           << "Alien%3A%20Covenant.html"
                           << "file:///f/Alien:%20Covenant.jpg";
    // Dots are left as they are in both forms, so a title that starts with dots gives a link that
    // still starts with them.
    QTest::newRow("leading dots") << "...And Justice"
                                  << "/f/...And Justice.jpg"
                                  << "...And%20Justice.html"
                                  << "file:///f/...And%20Justice.jpg";
}

void TestAlbumPages::addresses()
{
    QFETCH(QString, title);
    QFETCH(QString, posterPath);
    QFETCH(QString, link);
    QFETCH(QString, poster);
    // Both helpers are checked against the same row, and the round trips below must hold for every
    // row as well.
    QCOMPARE(titlePageLink(title), link);
    QCOMPARE(fileAddress(posterPath), poster);
    // The encoded forms lead back to the very file.
    QCOMPARE(QUrl(poster).toLocalFile(), QDir::cleanPath(posterPath));
    // Decoding the link must give back the title plus .html exactly. toLatin1 loses nothing here
    // because the expected links hold only ASCII.
    QCOMPARE(QUrl::fromPercentEncoding(link.toLatin1()), title + QStringLiteral(".html"));
}

// isAlbumPageTitle accepts titles whose page name is just the title plus .html, even empty or
// all-dot ones. It refuses any title with a slash, a leading parent step or a NUL.
void TestAlbumPages::pageTitles_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<bool>("ok");
    QTest::newRow("plain") << "Heat" << true;
    QTest::newRow("leading dots") << "..Heat" << true;
    QTest::newRow("two dots") << ".." << true; // "...html", a file like any other
    QTest::newRow("empty") << "" << true; // ".html"
    QTest::newRow("parent folder") << "../Heat" << false;
    QTest::newRow("absolute") << "/etc/passwd" << false;
    QTest::newRow("sub-folder") << "a/b" << false;
    // A NUL rejects the title even when it follows an otherwise plain letter.
    QTest::newRow("NUL") << QStringLiteral("a") + QChar(0) << false;
}

void TestAlbumPages::pageTitles()
{
    QFETCH(QString, title);
    QFETCH(bool, ok);
    QCOMPARE(isAlbumPageTitle(title), ok);
}

// Each row lists the four lines that indexPageEntry gives for one film: the wrapper div, the link
// to the title page, the poster image and the caption.
void TestAlbumPages::indexPage_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("posterPath");
    QTest::addColumn<QStringList>("entry");
    QTest::newRow("plain") << "Heat"
                           << "/home/u/films/Heat.jpg"
                           << QStringList{"<div class=\"img\">", "<a href=\"Heat.html\">",
                                          "<img src=\"file:///home/u/films/Heat.jpg \"alt=\"No Poster Found\" "
                                          "width=\"158\" height=\"234\">",
                                          "</a><div class=\"desc\">Heat</div></div>"};
    // Traces one title through every layer. The link is only percent-encoded, the poster address
    // is percent-encoded and then HTML-escaped so its literal ampersand becomes &amp;, and the
    // caption is only HTML-escaped, keeping the accent and the number sign.
    QTest::newRow("ampersand, number sign, markup, accents")
        << QStringLiteral("R&B #1 <Live> Café") << QStringLiteral("/f/R&B #1 <Live> Café.jpg")
        << QStringList{"<div class=\"img\">", "<a href=\"R%26B%20%231%20%3CLive%3E%20Caf%C3%A9.html\">",
                       "<img src=\"file:///f/R&amp;B%20%231%20%3CLive%3E%20Caf%C3%A9.jpg \"alt=\"No Poster Found\" "
                       "width=\"158\" height=\"234\">",
                       QStringLiteral("</a><div class=\"desc\">R&amp;B #1 &lt;Live&gt; Café</div></div>")};
}

void TestAlbumPages::indexPage()
{
    QFETCH(QString, title);
    QFETCH(QString, posterPath);
    QFETCH(QStringList, entry);
    // indexPageEntry takes the file address, not the raw path; the &amp; in the expected image
    // line shows it escapes that address for the attribute.
    QCOMPARE(indexPageEntry(title, fileAddress(posterPath)), entry);

    const QStringList head = indexPageHead();
    QCOMPARE(head.size(), 14);
    QCOMPARE(head.mid(0, 4),
             (QStringList{"<!DOCTYPE html>", "<html>", "<meta charset=\"utf-8\">",
                          "<h1><center>Poster Index</center></h1>"}));
    QCOMPARE(head.at(4), QStringLiteral("<title>Cinvara Poster Index List</title>"));
    QCOMPARE(head.at(7),
             QStringLiteral("div.img {margin: 5px; border: 1px solid #ccc; float: Left; width: 180px; height: 350px}"));
    QCOMPARE(head.mid(11), (QStringList{"</style>", "</head>", "<body>"}));
    // The closing is a single line that holds both end tags.
    QCOMPARE(indexPageClosing(), QStringLiteral("</body> </html>"));
}

// Each row gives a title, the album folder and the text lines, plus the escaped title, poster
// address and back link that titlePage must place in its fixed frame.
void TestAlbumPages::titlePageLines_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("albumPath");
    QTest::addColumn<QStringList>("info");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("poster");
    QTest::addColumn<QString>("back");
    QTest::newRow("plain") << "Heat"
                           << "/home/u/album" << QStringList{"Heat", "", "PLOT", "A heist."} << "Heat"
                           << "file:///home/u/films/Heat.jpg"
                           << "file:///home/u/album/index.html";
    // The trailing separator on the album folder must not give a doubled slash in the back link.
    // The text lines carry markup that must come out escaped.
    QTest::newRow("special title, album path ending with a separator")
        << QStringLiteral("R&B #1 <Live> Café") << "/home/u/my album/"
        << QStringList{"<b>bold</b> & \"quoted\"", QStringLiteral("Amélie")}
        << QStringLiteral("R&amp;B #1 &lt;Live&gt; Café")
        << "file:///home/u/films/R&amp;B%20%231%20%3CLive%3E%20Caf%C3%A9.jpg"
        << "file:///home/u/my%20album/index.html";
    // Thirty identical lines show that no line limit applies: each becomes its own paragraph.
    QTest::newRow("thirty lines") << "Heat"
                                  << "/a" << QStringList(30, QStringLiteral("line")) << "Heat"
                                  << "file:///home/u/films/Heat.jpg"
                                  << "file:///a/index.html";
    // With no text the page keeps its 16-line frame and the centered div stays empty.
    QTest::newRow("empty text") << "Heat"
                                << "/a" << QStringList() << "Heat"
                                << "file:///home/u/films/Heat.jpg"
                                << "file:///a/index.html";
}

void TestAlbumPages::titlePageLines()
{
    QFETCH(QString, title);
    QFETCH(QString, albumPath);
    QFETCH(QStringList, info);
    QFETCH(QString, shown);
    QFETCH(QString, poster);
    QFETCH(QString, back);
    // The poster path is always built under /home/u/films/ from the row's title, so every row
    // expects an address in that folder.
    const QStringList page =
        titlePage(title, fileAddress(QStringLiteral("/home/u/films/") + title + QStringLiteral(".jpg")),
                  fileAddress(albumFilePath(albumPath, QStringLiteral("index.html"))), info);
    QStringList expected{
        "<!DOCTYPE html>",
        "<html>",
        "<meta charset=\"utf-8\">",
        "<body>",
        "<title>" + shown + "</title>",
        "<h1><center>" + shown + "</center></h1>",
        "<style>",
        "body { background-color : black; color : white; }",
        "</style>",
        "<p><center><img src=\"" + poster +
            "\" alt=\"No Poster Found\"style=\"width:300px;height:445px;\"></center></p>",
        "<style> .center {margin: auto; width: 60%; border: 3px solid #73AD21; padding: 10px;}</style>",
        "<div class=\"center\">",
    };
    // The expected paragraphs use htmlEscaped itself, which ties titlePage to that function. The
    // literal check at the end guards against both being wrong in the same way.
    for (const QString& line : info)
        expected << QStringLiteral("<p>") + htmlEscaped(line) + QStringLiteral("</p>");
    expected << "</div>"
             << "<center><form action=\"" + back + "\"> <button type=\"submit\">Back to Index</button></form><center>"
             << "</body>"
             << "</html>";
    QCOMPARE(page, expected);
    // Twelve fixed lines come before the paragraphs and four after them, plus one per text line,
    // so thirty lines give 46.
    QCOMPARE(page.size(), 16 + info.size());
    if (!info.isEmpty() && info.first().startsWith(QLatin1String("<b>")))
        QCOMPARE(page.at(12), QStringLiteral("<p>&lt;b&gt;bold&lt;/b&gt; &amp; &quot;quoted&quot;</p>"));
}

void TestAlbumPages::storedAsUtf8WithCrLf()
{
    // pageBytes writes UTF-8 and ends every line with CR LF, the last and empty ones included, so
    // an empty line becomes a bare CR LF. An empty list gives no bytes at all, not a lone line
    // end.
    QCOMPARE(pageBytes({QStringLiteral("<p>Café</p>"), QString(), QStringLiteral("</html>")}),
             QByteArray("<p>Caf\xC3\xA9</p>\r\n\r\n</html>\r\n"));
    QCOMPARE(pageBytes({}), QByteArray());
}

// No application object is created; the helpers tested here only work on strings and bytes.
QTEST_APPLESS_MAIN(TestAlbumPages)
#include "tst_albumpages.moc"
