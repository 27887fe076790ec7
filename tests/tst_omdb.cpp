/*
 * Table-driven QTest cases for the free OMDb helpers isImdbId, omdbQueryAddress and reduceToAscii,
 * and for the OmdbAnswer type. Each _data slot fills a table of named rows, and its partner slot
 * fetches the columns and compares one call's result against them. The rows pin down the edge
 * cases: id length, case and blanks; which query characters are percent-encoded; characters with
 * no ASCII form; and how a JSON body sets the field text, the found flag and the service error.
 */
#include "Omdb.h"

#include <QTest>

using namespace Cinvara;

// Slots come in pairs: QTest calls each name_data first to build the table, then runs the plain
// slot once per row.
class TestOmdb : public QObject
{
    Q_OBJECT
private slots:
    void imdbId_data();
    void imdbId();
    void queryAddress_data();
    void queryAddress();
    void asciiReduction_data();
    void asciiReduction();
    void answerFields_data();
    void answerFields();
};

// The accepted shape after trimming is 'tt' in either case followed by at most eight digits. 'tt'
// alone passes and ten characters is the longest accepted length. Eleven characters, a letter
// among the digits or an inner blank rejects the text.
void TestOmdb::imdbId_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("id");
    QTest::newRow("tt and seven digits") << "tt2317225" << true;
    QTest::newRow("capitals and two digits") << "TT12" << true;
    QTest::newRow("tt alone") << "tt" << true;
    QTest::newRow("eight digits, 10 characters") << "tt12345678" << true;
    QTest::newRow("nine digits, 11 characters") << "tt123456789" << false;
    QTest::newRow("letter among digits") << "tt12a4" << false;
    QTest::newRow("blank inside") << "tt12 34" << false;
    // Outer blanks are ignored, but an inner blank (row above) still rejects the text.
    QTest::newRow("trimmed blanks") << " tt123 " << true;
    QTest::newRow("title") << "The Machine" << false;
    QTest::newRow("one t") << "t1234" << false;
    QTest::newRow("empty") << "" << false;
}

// QFETCH reads the current row's columns into locals named like the columns.
void TestOmdb::imdbId()
{
    QFETCH(QString, text);
    QFETCH(bool, id);
    QCOMPARE(isImdbId(text), id);
}

// Each expected address is the base, '/?', then t= for a title or i= for an id, the encoded text,
// the shared tail, and &apikey= only when a key is given. Blanks become '+', and '+', '%', '=',
// '?', '&', '#', quotes and angle brackets are percent-encoded. ':' and the apostrophe stay
// literal.
void TestOmdb::queryAddress_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("address");
    // The fixed parameters that every row's address carries between the searched text and the
    // optional key.
    const QString tail = QStringLiteral("&y=&plot=full&r=json");
    QTest::newRow("title, blanks become plus") << "The Machine"
                                               << ""
                                               << "B/?t=The+Machine" + tail;
    QTest::newRow("id in capitals kept as typed") << "TT2317225"
                                                  << ""
                                                  << "B/?i=TT2317225" + tail;
    // isImdbId rejects eleven characters, so this text is sent as a title (t=) rather than an id,
    // still unchanged in case.
    QTest::newRow("11 characters is a title") << "tt123456789"
                                              << ""
                                              << "B/?t=tt123456789" + tail;
    QTest::newRow("ampersand encoded") << "Fast & Furious"
                                       << ""
                                       << "B/?t=Fast+%26+Furious" + tail;
    QTest::newRow("hash encoded") << "Number #9"
                                  << ""
                                  << "B/?t=Number+%239" + tail;
    QTest::newRow("plus, percent, equals, question") << "a+b%c=d?"
                                                     << ""
                                                     << "B/?t=a%2Bb%25c%3Dd%3F" + tail;
    // Non-ASCII characters are encoded as their UTF-8 bytes, so é gives %C3%A9.
    QTest::newRow("non-ascii as utf-8") << "Amélie"
                                        << ""
                                        << "B/?t=Am%C3%A9lie" + tail;
    QTest::newRow("quote and angle brackets") << "\"<x>\""
                                              << ""
                                              << "B/?t=%22%3Cx%3E%22" + tail;
    // An empty key column leaves &apikey out entirely. A non-empty key is appended after the tail,
    // not before it.
    QTest::newRow("api key at the very end") << "Alien"
                                             << "k3y"
                                             << "B/?t=Alien" + tail + "&apikey=k3y";
    QTest::newRow("colon and apostrophe kept") << "Ocean's 11: x"
                                               << ""
                                               << "B/?t=Ocean's+11:+x" + tail;
}

// The base is used exactly as passed, so each expected address begins with that base followed by
// '/?'.
void TestOmdb::queryAddress()
{
    QFETCH(QString, text);
    QFETCH(QString, key);
    QFETCH(QString, address);
    QCOMPARE(omdbQueryAddress(QStringLiteral("B"), text, key), address);
}

// Letters with a diacritic lose the mark. Every other non-ASCII character, such as ß, Ø, æ, the
// typographic apostrophe or other scripts, becomes one '?' each.
void TestOmdb::asciiReduction_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("ascii");
    QTest::newRow("plain") << "The Machine"
                           << "The Machine";
    QTest::newRow("accents") << "Amélie à Noël, Señor"
                             << "Amelie a Noel, Senor";
    QTest::newRow("capital accents") << "ÉÇÅ"
                                     << "ECA";
    QTest::newRow("no letter of its own") << "ßØæ"
                                          << "???";
    QTest::newRow("typographic quote") << "Schindler’s List"
                                       << "Schindler?s List";
    // These bytes form one four-byte UTF-8 sequence, which the QString holds as two UTF-16 units,
    // yet the expected result has a single '?' between A and Z.
    QTest::newRow("outside the basic plane is one character") << QString::fromUtf8("A\xF0\x9F\x8E\xACZ") << "A?Z";
    QTest::newRow("other script") << "東京"
                                  << "??";
}

void TestOmdb::asciiReduction()
{
    QFETCH(QString, text);
    QFETCH(QString, ascii);
    QCOMPARE(reduceToAscii(text), ascii);
}

// found() is true only when the body parses as a JSON object whose Response is exactly the string
// True. field() returns the value reduced to ASCII, gives numbers as text, and returns an empty
// string for a missing key. serviceError() carries Error for a failed answer and stays empty when
// the body cannot be read as an object.
void TestOmdb::answerFields_data()
{
    QTest::addColumn<QString>("body");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("found");
    QTest::addColumn<QString>("error");

    const QString ok = QStringLiteral(R"({"Response":"True","Title":"Am\u00e9lie","Year":2001,"Plot":"Café"})");
    QTest::newRow("string") << ok << "Response"
                            << "True" << true << "";
    QTest::newRow("escaped accent reduced") << ok << "Title"
                                            << "Amelie" << true << "";
    QTest::newRow("literal accent reduced") << ok << "Plot"
                                            << "Cafe" << true << "";
    QTest::newRow("number as text") << ok << "Year"
                                    << "2001" << true << "";
    // A missing key and a key differing only in case both give an empty value, and found() stays
    // true.
    QTest::newRow("absent key") << ok << "Poster"
                                << "" << true << "";
    QTest::newRow("key is case-sensitive") << ok << "title"
                                           << "" << true << "";
    QTest::newRow("not found") << R"({"Response":"False","Error":"Movie not found!"})"
                               << "Title"
                               << "" << false << "Movie not found!";
    // On a failed answer the Error text can also be read through field().
    QTest::newRow("invalid key") << R"({"Response":"False","Error":"Invalid API key!"})"
                                 << "Error"
                                 << "Invalid API key!" << false << "Invalid API key!";
    // A truncated body, a top-level array and an empty body all give an empty field, found() false
    // and no error text.
    QTest::newRow("malformed") << R"({"Response":"Tr)"
                               << "Response"
                               << "" << false << "";
    QTest::newRow("array") << R"(["Response","True"])"
                           << "Response"
                           << "" << false << "";
    QTest::newRow("empty") << ""
                           << "Response"
                           << "" << false << "";
    // The check on Response is case-sensitive: lowercase true is not found, although field() still
    // returns it.
    QTest::newRow("response not exactly True") << R"({"Response":"true"})"
                                               << "Response"
                                               << "true" << false << "";
}

void TestOmdb::answerFields()
{
    QFETCH(QString, body);
    QFETCH(QString, key);
    QFETCH(QString, value);
    QFETCH(bool, found);
    QFETCH(QString, error);
    // The body is parsed once per row, and all three getters are checked against that one answer.
    const OmdbAnswer answer = OmdbAnswer::fromText(body);
    QCOMPARE(answer.field(key), value);
    QCOMPARE(answer.found(), found);
    QCOMPARE(answer.serviceError(), error);
}

// QTEST_GUILESS_MAIN runs these slots under a QCoreApplication, since the helpers tested here use
// no widgets.
QTEST_GUILESS_MAIN(TestOmdb)
#include "tst_omdb.moc"
