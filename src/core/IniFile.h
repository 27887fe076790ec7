#pragma once

#include <QList>
#include <QString>

namespace Cinvara {

// The text of an INI file held as its lines, so that rewriting a value keeps every other line
// (unknown sections, keys, comments) exactly as it was. Section and key names match ignoring
// ASCII case; the first of two equal keys wins, as on Windows.
class IniDocument
{
public:
    static IniDocument parse(const QString& text);

    // Value with surrounding blanks (and one pair of matching quotes) removed; null when absent.
    QString value(const QString& section, const QString& key) const;
    void setValue(const QString& section, const QString& key, const QString& value);
    // Lines joined with CR LF, the last one included.
    QString toText() const;

private:
    struct Line
    {
        enum Kind { Other, Section, Key };
        Kind kind = Other;
        QString raw;
        QString name; // section or key name
    };
    int findSection(const QString& section) const;
    int findKey(int sectionLine, const QString& key) const;

    QList<Line> m_lines;
};

// The settings file. Nothing is held open: every read looks at the file as it is on disk and every
// write reaches the disk at once, through the atomic writer, so a failed write leaves the previous
// file whole.
class IniFile
{
public:
    explicit IniFile(const QString& path);

    QString path() const { return m_path; }

    // Reads never fail: an absent file, section or key, or a value that is not a whole number where
    // one is wanted, gives the default.
    QString readString(const QString& section, const QString& key, const QString& defaultValue) const;
    int readInteger(const QString& section, const QString& key, int defaultValue) const;
    bool readBool(const QString& section, const QString& key, bool defaultValue) const;

    // False with a reason when the file cannot be written (read-only medium, full disk) or when an
    // existing file cannot be read back as text, which would otherwise be overwritten and lost.
    bool writeString(const QString& section, const QString& key, const QString& value, QString* error = nullptr);
    bool writeInteger(const QString& section, const QString& key, int value, QString* error = nullptr);
    bool writeBool(const QString& section, const QString& key, bool value, QString* error = nullptr);

    // True when the file is absent or a readable text file; false with a reason for a file that
    // cannot be opened or holds binary data.
    bool checkReadable(QString* error = nullptr) const;

    // Moves a damaged file aside whole (to backupPath, or backupPath.2, .3... when that is taken) and
    // starts an empty one, so that the defaults can be written without losing what the user had.
    bool replaceDamagedFile(const QString& backupPath, QString* error = nullptr);

private:
    bool load(IniDocument* document, QString* error) const;

    QString m_path;
};

// Parses a whole decimal number as the settings reader does: optional blanks and sign, digits only.
bool parseIniInteger(const QString& text, int* value);

} // namespace Cinvara
