/*
 * Turns any title into a name a file can take, and swaps a path's last three characters.
 * cleanFileName filters in one pass, keeping whole surrogate pairs and dropping lone halves,
 * controls and forbidden characters. It then trims the span and walks it, counting the UTF-8 bytes
 * of each code point, to cut on a character boundary.
 */
#include "FileNames.h"

namespace Cinvara {

namespace {

bool isControl(char32_t c)
{
    // C0 controls, DEL and the C1 range 0x80–0x9F.
    return c < 0x20 || (c >= 0x7F && c < 0xA0);
}

qsizetype utf8Length(char32_t c)
{
    // é (0xE9) takes 2 bytes, € (0x20AC) takes 3, and any code point above 0xFFFF takes 4.
    return c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : 4;
}

} // namespace

QString cleanFileName(const QString& name, int maxBytes)
{
    static const QString kForbidden = QStringLiteral("\\/:*?\"<>|");
    QString kept;
    kept.reserve(name.size());
    for (qsizetype i = 0; i < name.size(); ++i) {
        const QChar c = name.at(i);
        // A lone half of a surrogate pair cannot be written as UTF-8; drop it.
        if (c.isHighSurrogate() && i + 1 < name.size() && name.at(i + 1).isLowSurrogate()) {
            kept += c;
            kept += name.at(++i);
            continue;
        }
        if (c.isSurrogate() || isControl(c.unicode()) || kForbidden.contains(c))
            continue;
        kept += c;
    }
    qsizetype start = 0;
    // Leading dots go but trailing ones stay: "..x." gives "x.".
    while (start < kept.size() && (kept.at(start).isSpace() || kept.at(start) == QLatin1Char('.')))
        ++start;
    qsizetype end = kept.size();
    while (end > start && kept.at(end - 1).isSpace())
        --end;

    // Cut to the byte limit between whole characters, then trim the blanks the cut may leave.
    qsizetype bytes = 0;
    qsizetype stop = start;
    while (stop < end) {
        const bool pair = kept.at(stop).isHighSurrogate();
        // stop + 1 is in range, because the filter above kept only whole pairs.
        const char32_t code = pair ? QChar::surrogateToUcs4(kept.at(stop), kept.at(stop + 1)) : kept.at(stop).unicode();
        // With maxBytes 4, "aé€" counts a = 1 and é = 3, then € would make 6, so "aé" is kept.
        if (bytes + utf8Length(code) > maxBytes)
            break;
        bytes += utf8Length(code);
        stop += pair ? 2 : 1;
    }
    while (stop > start && kept.at(stop - 1).isSpace())
        --stop;
    return kept.mid(start, stop - start);
}

QString replaceLastThree(const QString& path, const QString& with)
{
    // qMax covers paths shorter than three characters: "ab" becomes just with.
    return path.left(qMax<qsizetype>(0, path.size() - 3)) + with;
}

} // namespace Cinvara
