/*
 * Keeps an INI file's text as a list of classified lines and reads or rewrites single values in
 * it, and wraps that in a settings file that is read from disk again on every call.
 * IniDocument::parse tags each line as a section header, a key or other text and keeps its raw
 * text. value and setValue find a key by scanning from its section header to the next header, and
 * toText joins the raw lines again. IniFile::load reads and decodes the file; each read helper
 * loads it afresh, and each write loads it, changes one line and writes the whole text back
 * atomically as UTF-8.
 */
#include "IniFile.h"

#include "AtomicFile.h"
#include "TextCase.h"
#include "TextCodec.h"

#include <QDir>
#include <QFileInfo>

namespace Cinvara {

namespace {

// Settings files are tiny; anything far larger is not one and is not read whole.
constexpr qint64 kMaxIniBytes = 4 * 1024 * 1024;

// A line break inside a value would split the file's line; it becomes a blank.
QString singleLine(const QString& value)
{
    QString out = value;
    // The CR LF pair is replaced before the single characters, so it becomes one blank and not
    // two.
    out.replace(QLatin1String("\r\n"), QLatin1String(" "));
    out.replace(QLatin1Char('\r'), QLatin1Char(' '));
    out.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return out;
}

} // namespace

IniDocument IniDocument::parse(const QString& text)
{
    IniDocument doc;
    const QStringList lines = splitLines(text);
    doc.m_lines.reserve(lines.size());
    for (const QString& raw : lines) {
        Line line;
        line.raw = raw;
        const QString t = trimBlanks(raw);
        // A header needs '[' first and a ']' later; text after the first ']' is ignored, so
        // "[Main] ; note" names the section "Main".
        if (t.startsWith(QLatin1Char('[')) && t.indexOf(QLatin1Char(']')) > 0) {
            line.kind = Line::Section;
            line.name = trimBlanks(t.mid(1, t.indexOf(QLatin1Char(']')) - 1));
        } else if (!t.isEmpty() && !t.startsWith(QLatin1Char(';')) && t.indexOf(QLatin1Char('=')) > 0) {
            // A key line is any non-blank line that does not start with ';' and has '=' after at
            // least one character; "=x" has nothing before its '=' and stays an Other line.
            line.kind = Line::Key;
            line.name = trimBlanks(t.left(t.indexOf(QLatin1Char('='))));
        }
        doc.m_lines.append(line);
    }
    return doc;
}

int IniDocument::findSection(const QString& section) const
{
    // The first header that matches ignoring ASCII case wins, so the lines under a later header of
    // the same name are never read or written.
    for (int i = 0; i < m_lines.size(); ++i) {
        if (m_lines.at(i).kind == Line::Section && equalsIgnoreAsciiCase(m_lines.at(i).name, section))
            return i;
    }
    return -1;
}

int IniDocument::findKey(int sectionLine, const QString& key) const
{
    // The search stops at the next header, so a key is only looked for under the first matching
    // section, and the first matching key is returned.
    for (int i = sectionLine + 1; i < m_lines.size(); ++i) {
        const Line& line = m_lines.at(i);
        if (line.kind == Line::Section)
            break;
        if (line.kind == Line::Key && equalsIgnoreAsciiCase(line.name, key))
            return i;
    }
    return -1;
}

QString IniDocument::value(const QString& section, const QString& key) const
{
    const int s = findSection(section);
    if (s < 0)
        return QString();
    const int k = findKey(s, key);
    if (k < 0)
        return QString();
    const QString& raw = m_lines.at(k).raw;
    // Everything after the first '=' is the value, so a value may hold '=' itself: "Path = a=b "
    // gives "a=b".
    QString v = trimBlanks(raw.mid(raw.indexOf(QLatin1Char('=')) + 1));
    // Only one pair of matching outer quotes is removed: "\"x\"" gives x, while "\"x'" and a lone
    // quote stay as written.
    if (v.size() >= 2 && (v.front() == QLatin1Char('"') || v.front() == QLatin1Char('\'')) && v.back() == v.front())
        v = v.mid(1, v.size() - 2);
    if (v.isNull())
        v = QLatin1String(""); // present but empty is not absent
    return v;
}

void IniDocument::setValue(const QString& section, const QString& key, const QString& value)
{
    // The key line is built anew, so an existing line's spacing or trailing text after the value
    // is not kept.
    Line keyLine;
    keyLine.kind = Line::Key;
    keyLine.name = key;
    keyLine.raw = key + QLatin1Char('=') + singleLine(value);

    int s = findSection(section);
    // A missing section is appended at the end of the file with this key as its only line.
    if (s < 0) {
        Line header;
        header.kind = Line::Section;
        header.name = section;
        header.raw = QLatin1Char('[') + section + QLatin1Char(']');
        m_lines.append(header);
        m_lines.append(keyLine);
        return;
    }
    const int k = findKey(s, key);
    if (k >= 0) {
        // An existing key keeps its name as spelled in the file, so a difference in case in key
        // does not rename it.
        keyLine.name = m_lines.at(k).name;
        keyLine.raw = m_lines.at(k).name + QLatin1Char('=') + singleLine(value);
        m_lines[k] = keyLine;
        return;
    }
    // A new key goes after the section's last non-blank line, so blank separators stay at its end.
    int insertAt = s + 1;
    // For the lines [A], x=1, a blank line and [B], insertAt ends just after x=1, so the new key
    // goes in before the blank line.
    for (int i = s + 1; i < m_lines.size() && m_lines.at(i).kind != Line::Section; ++i) {
        if (!trimBlanks(m_lines.at(i).raw).isEmpty())
            insertAt = i + 1;
    }
    m_lines.insert(insertAt, keyLine);
}

QString IniDocument::toText() const
{
    QString out;
    for (const Line& line : m_lines) {
        out += line.raw;
        out += QLatin1String("\r\n");
    }
    return out;
}

bool parseIniInteger(const QString& text, int* value)
{
    const QString t = trimBlanks(text);
    if (t.isEmpty())
        return false;
    qsizetype i = 0;
    if (t.at(0) == QLatin1Char('+') || t.at(0) == QLatin1Char('-'))
        i = 1;
    // A bare "+" or "-" is not a number.
    if (i == t.size())
        return false;
    // Digits are checked one by one before toInt, so inner blanks, hex prefixes and decimal points
    // are refused; toInt then refuses values outside the int range, such as "2147483648".
    for (qsizetype j = i; j < t.size(); ++j) {
        if (t.at(j) < QLatin1Char('0') || t.at(j) > QLatin1Char('9'))
            return false;
    }
    bool ok = false;
    const int v = t.toInt(&ok, 10);
    if (!ok)
        return false;
    *value = v;
    return true;
}

IniFile::IniFile(const QString& path)
    : m_path(path)
{ }

bool IniFile::load(IniDocument* document, QString* error) const
{
    QFileInfo info(m_path);
    // Only a path with nothing at it counts as an empty document; a dangling link is not treated
    // as absent and goes on to readWholeFile.
    if (!info.exists() && !info.isSymLink()) {
        *document = IniDocument();
        return true;
    }
    // Only a regular file of sensible size is read; a folder, pipe or device in its place is damage.
    QByteArray bytes;
    if (!readWholeFile(m_path, &bytes, error, kMaxIniBytes))
        return false;
    // Data that looksBinary judges binary is refused and not parsed, so a later write fails here
    // and does not replace that file.
    if (looksBinary(bytes)) {
        if (error)
            *error = QStringLiteral("\"%1\" is not a text file").arg(m_path);
        return false;
    }
    *document = IniDocument::parse(decodeText(bytes).text);
    return true;
}

QString IniFile::readString(const QString& section, const QString& key, const QString& defaultValue) const
{
    IniDocument doc;
    // A load failure gives the default, and so does an absent key, which value returns as null; a
    // key that is present but empty returns empty text and not the default.
    if (!load(&doc, nullptr))
        return defaultValue;
    const QString v = doc.value(section, key);
    return v.isNull() ? defaultValue : v;
}

int IniFile::readInteger(const QString& section, const QString& key, int defaultValue) const
{
    const QString text = readString(section, key, QString());
    int v = 0;
    // An absent key gives a null text, which parseIniInteger refuses as empty, so the default
    // comes back.
    return parseIniInteger(text, &v) ? v : defaultValue;
}

bool IniFile::readBool(const QString& section, const QString& key, bool defaultValue) const
{
    // Any nonzero number is true; a value that is not a number, such as "yes", gives the default.
    return readInteger(section, key, defaultValue ? 1 : 0) != 0;
}

bool IniFile::writeString(const QString& section, const QString& key, const QString& value, QString* error)
{
    IniDocument doc;
    // Loading first means a file that cannot be read as text is never overwritten; the caller gets
    // the load error.
    if (!load(&doc, error))
        return false;
    doc.setValue(section, key, value);
    // The file is always written as UTF-8 with CR LF line ends, whatever encoding it had when it
    // was read.
    return writeFileAtomically(m_path, doc.toText().toUtf8(), error);
}

bool IniFile::writeInteger(const QString& section, const QString& key, int value, QString* error)
{
    return writeString(section, key, QString::number(value), error);
}

bool IniFile::writeBool(const QString& section, const QString& key, bool value, QString* error)
{
    return writeString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"), error);
}

bool IniFile::checkReadable(QString* error) const
{
    IniDocument doc;
    return load(&doc, error);
}

bool IniFile::replaceDamagedFile(const QString& backupPath, QString* error)
{
    // The damaged file is moved aside whole, whatever it is and however large, never copied in part.
    // An older backup is kept too: the next free name "<backup>.2", "<backup>.3"... takes this one.
    // A folder in its place is the user's and stays where it is; the write below then fails.
    const QFileInfo info(m_path);
    if ((info.exists() || info.isSymLink()) && !info.isDir()) {
        QString aside = backupPath;
        // With backup and backup.2 both taken, the file goes to backup.3; a dangling link at a
        // name also counts as taken.
        for (int n = 2; QFileInfo::exists(aside) || QFileInfo(aside).isSymLink(); ++n)
            aside = backupPath + QLatin1Char('.') + QString::number(n);
        if (!QDir().rename(m_path, aside)) {
            if (error)
                *error = QStringLiteral("Cannot move \"%1\" aside to \"%2\"").arg(m_path, aside);
            return false;
        }
    }
    // The new file is empty, so later reads give defaults; it is also written when nothing was
    // moved aside.
    return writeFileAtomically(m_path, QByteArray(), error);
}

} // namespace Cinvara
