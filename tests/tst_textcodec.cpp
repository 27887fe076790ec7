/*
 * Table-driven checks of decodeText, encodeText, splitLines and looksBinary. Decoding is expected
 * to pick the encoding from a leading byte-order mark, else accept valid UTF-8, else fall back to
 * Windows-1252. The detected TextEncoding is passed back to encodeText to show which marks survive
 * a round trip. The splitLines rows cover CRLF, LF, lone CR and mixed breaks, and the looksBinary
 * rows set text apart from content holding a NUL byte.
 */
#include "TextCodec.h"

#include <QTest>

using namespace Cinvara;

// Needed so TextEncoding can be a QTest data column and be read with QFETCH.
Q_DECLARE_METATYPE(Cinvara::TextEncoding)

class TestTextCodec : public QObject
{
    Q_OBJECT
private slots:
    void decode_data();
    void decode();
    void roundTripKeepsMark_data();
    void roundTripKeepsMark();
    void splitLines_data();
    void splitLines();
    void binary_data();
    void binary();
};

void TestTextCodec::decode_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");
    QTest::addColumn<TextEncoding>("encoding");

    QTest::newRow("ascii") << QByteArray("Alien\r\n") << QStringLiteral("Alien\r\n") << TextEncoding::Utf8;
    QTest::newRow("utf-8 without mark") << QByteArray("Am\xC3\xA9lie") << QStringLiteral("Amélie")
                                        << TextEncoding::Utf8;
    QTest::newRow("utf-8 with mark") << QByteArray("\xEF\xBB\xBF"
                                                   "Am\xC3\xA9lie")
                                     << QStringLiteral("Amélie") << TextEncoding::Utf8Bom;
    // The explicit length of 6 keeps the embedded zero bytes, which the length-less constructor
    // would stop at.
    QTest::newRow("utf-16 le") << QByteArray("\xFF\xFE"
                                             "A\0\xE9\0",
                                             6)
                               << QStringLiteral("Aé") << TextEncoding::Utf16LeBom;
    QTest::newRow("utf-16 be") << QByteArray("\xFE\xFF\0A\0\xE9", 6) << QStringLiteral("Aé")
                               << TextEncoding::Utf16BeBom;
    // A record written on Windows in its 8-bit code page.
    QTest::newRow("windows-1252 accents")
        << QByteArray("Am\xE9lie") << QStringLiteral("Amélie") << TextEncoding::Windows1252;
    QTest::newRow("windows-1252 high range") << QByteArray("\x80 \x93quoted\x94 \x85 \x9F")
                                             << QString::fromUtf8("€ “quoted” … Ÿ") << TextEncoding::Windows1252;
    // Bytes that Windows-1252 leaves unassigned are expected to map to the code point of the same
    // value, not to a replacement character.
    QTest::newRow("windows-1252 unassigned bytes")
        << QByteArray("\x81\x8D\x8F\x90\x9D\xE9") << QString::fromUtf16(u"\u0081\u008D\u008F\u0090\u009D\u00E9")
        << TextEncoding::Windows1252;
    // A lead byte with no continuation makes the input invalid UTF-8. The whole input is then read
    // as Windows-1252, so the last byte becomes U+00C3 rather than an error.
    QTest::newRow("truncated utf-8 falls back")
        << QByteArray("caf\xC3") << QString::fromUtf16(u"caf\u00C3") << TextEncoding::Windows1252;
    // Empty input gives an empty string and counts as plain UTF-8, since there is no mark.
    QTest::newRow("empty") << QByteArray() << QString() << TextEncoding::Utf8;
    // Behind the mark, a second U+FEFF is part of the text.
    QTest::newRow("utf-8 mark then U+FEFF")
        << QByteArray("\xEF\xBB\xBF\xEF\xBB\xBFx") << QStringLiteral("\uFEFFx") << TextEncoding::Utf8Bom;
    // Only the first mark is taken as a mark; the second pair of bytes decodes as a U+FEFF
    // character in the text.
    QTest::newRow("utf-16 le mark then U+FEFF")
        << QByteArray("\xFF\xFE\xFF\xFEx\0", 6) << QStringLiteral("\uFEFFx") << TextEncoding::Utf16LeBom;
}

void TestTextCodec::decode()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    QFETCH(TextEncoding, encoding);
    const DecodedText decoded = decodeText(bytes);
    QCOMPARE(decoded.text, text);
    QCOMPARE(decoded.encoding, encoding);
}

// Each row decodes the bytes and re-encodes them with the detected encoding. Marked input must
// come back with the same mark, while Windows-1252 input is written as UTF-8, so the single byte
// E9 becomes C3 E9's UTF-8 form, C3 A9.
void TestTextCodec::roundTripKeepsMark_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QByteArray>("written");
    QTest::newRow("utf-8 mark kept") << QByteArray("\xEF\xBB\xBF\xC3\xA9t\xC3\xA9")
                                     << QByteArray("\xEF\xBB\xBF\xC3\xA9t\xC3\xA9");
    QTest::newRow("utf-16 le kept") << QByteArray("\xFF\xFE\xE9\0", 4) << QByteArray("\xFF\xFE\xE9\0", 4);
    QTest::newRow("utf-16 be kept") << QByteArray("\xFE\xFF\0\xE9", 4) << QByteArray("\xFE\xFF\0\xE9", 4);
    QTest::newRow("plain utf-8 stays without mark") << QByteArray("\xC3\xA9") << QByteArray("\xC3\xA9");
    QTest::newRow("windows-1252 is written as utf-8") << QByteArray("\xE9") << QByteArray("\xC3\xA9");
    // Decoding consumes one mark and keeps the second as text; writing with Utf8Bom adds one mark
    // again, which gives back the original bytes.
    QTest::newRow("a leading U+FEFF keeps a mark in front")
        << QByteArray("\xEF\xBB\xBF\xEF\xBB\xBFx") << QByteArray("\xEF\xBB\xBF\xEF\xBB\xBFx");
}

void TestTextCodec::roundTripKeepsMark()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QByteArray, written);
    const DecodedText decoded = decodeText(bytes);
    QCOMPARE(encodeText(decoded.text, decoded.encoding), written);
}

void TestTextCodec::splitLines_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("crlf") << QStringLiteral("a\r\nb\r\n") << QStringList{"a", "b"};
    QTest::newRow("lf") << QStringLiteral("a\nb") << QStringList{"a", "b"};
    // A lone CR is a break, and a trailing break adds no empty last line.
    QTest::newRow("lone cr") << QStringLiteral("a\rb\r") << QStringList{"a", "b"};
    QTest::newRow("mixed") << QStringLiteral("a\r\nb\nc\rd") << QStringList{"a", "b", "c", "d"};
    // Empty lines between breaks are kept and only the final break adds nothing, so four breaks
    // give four lines.
    QTest::newRow("empty lines kept") << QStringLiteral("a\r\n\r\nb\r\n\r\n") << QStringList{"a", "", "b", ""};
    // LF then CR is two breaks, unlike CR then LF, so an empty line lies between them.
    QTest::newRow("lf cr is two breaks") << QStringLiteral("a\n\rb") << QStringList{"a", "", "b"};
    QTest::newRow("nothing") << QString() << QStringList{};
}

void TestTextCodec::splitLines()
{
    QFETCH(QString, text);
    QFETCH(QStringList, lines);
    QCOMPARE(Cinvara::splitLines(text), lines);
}

void TestTextCodec::binary_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("binary");
    QTest::newRow("text") << QByteArray("[Settings]\r\n") << false;
    QTest::newRow("nul byte") << QByteArray("[Set\0tings]", 11) << true;
    // UTF-16 stores zero bytes beside ASCII characters, yet text with a mark must not count as
    // binary.
    QTest::newRow("utf-16 with mark") << QByteArray("\xFF\xFE[\0", 4) << false;
}

void TestTextCodec::binary()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, binary);
    QCOMPARE(looksBinary(bytes), binary);
}

QTEST_GUILESS_MAIN(TestTextCodec)
#include "tst_textcodec.moc"
