/*
 * Checks a collection folder on Unix systems. It lists every entry with its type in one directory
 * pass, then runs name checks on each entry. Each info text is read within a size limit and tested
 * for being empty, binary, out of layout or holding a release date that is no date. While entries
 * are read, hashes keyed by title, case-folded name and IMDb ID are filled. After the loop these
 * give the missing-partner findings and the grouped findings. All findings are then sorted by the
 * kind order of allFindingKinds, then by file name. scanSummary and scanReport turn a finished
 * scan into the window's line and a tab-separated report. On other systems the scan only sets its
 * problem.
 */
#include "CollectionCheck.h"

#include "InfoRecord.h"
#include "InfoText.h"
#include "TextCodec.h"

#include <QFile>
#include <QHash>

#include <algorithm>
#include <functional>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace Cinvara {

namespace {

// A line as a finding quotes it: short enough to read in a table cell.
QString quoted(QStringView line)
{
    // The cut keeps the quoted text at 60 characters: a 70-character line shows as its first 57
    // and "...".
    QString shown = line.size() > 60 ? line.left(57).toString() + QStringLiteral("...") : line.toString();
    return QLatin1Char('"') + shown + QLatin1Char('"');
}

// The lines of a text as views into it, split as splitLines splits (CR LF, LF or a lone CR; a final
// line end makes no extra line), without a string per line.
QList<QStringView> lineViews(QStringView text)
{
    QList<QStringView> lines;
    lines.reserve(64);
    qsizetype start = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        if (c != QLatin1Char('\r') && c != QLatin1Char('\n'))
            continue;
        lines.append(text.mid(start, i - start));
        // A CR directly followed by LF ends one line, not two: "a\r\nb\rc\n" gives "a", "b", "c".
        if (c == QLatin1Char('\r') && i + 1 < n && text.at(i + 1) == QLatin1Char('\n'))
            ++i;
        start = i + 1;
    }
    // Only text after the last line end makes a final line, so a trailing break adds no empty
    // line.
    if (start < n)
        lines.append(text.mid(start));
    return lines;
}

// Declared ahead so that recordInLayout, outside this namespace, can use the template defined
// further down.
template <typename Lines>
bool inLayout(const Lines& lines, int* line, QString* what);

const QStringList& recordLabels()
{
    // Built once: the labels of infoFields() in their order, then InfoLabel::Any last, which is
    // the order inLayout expects them in the record.
    static const QStringList labels = [] {
        QStringList all;
        for (const InfoField& field : infoFields())
            all << field.label;
        all << InfoLabel::Any;
        return all;
    }();
    return labels;
}

bool hasControlCharacter(const QString& name)
{
    // Counts the characters below 0x20 and DEL (0x7F), the same set cleanArchiveName replaces.
    return std::any_of(name.cbegin(), name.cend(), [](QChar c) { return c.unicode() < 0x20 || c.unicode() == 0x7f; });
}

QString suffixOf(const QString& name)
{
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    // A dot at index 0 or no dot gives no suffix, so ".txt" has none; "Heat.TXT" gives "txt" after
    // lower-casing.
    return dot <= 0 ? QString() : name.mid(dot + 1).toLower();
}

QString baseOf(const QString& name)
{
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    // Everything before the last dot: "Heat.2.jpg" gives "Heat.2"; a name without a dot or
    // starting with its only dot is its own base.
    return dot <= 0 ? name : name.left(dot);
}

// "15 Dec 1995", the form the lookup service and the editor in English write, read without the
// locale machinery (a thousand times cheaper, and most records hold it); other forms go to the
// editor's own reading.
bool isReleaseDate(const QString& text, const QLocale& locale)
{
    static const char* const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    // For "15 Dec 1995" the day is "15", the month "Dec" and the year "1995", and QDate(1995, 12,
    // 15) is valid.
    if (text.size() == 11 && text.at(2) == QLatin1Char(' ') && text.at(6) == QLatin1Char(' ')) {
        bool dayOk = false;
        bool yearOk = false;
        const int day = QStringView(text).left(2).toInt(&dayOk);
        const int year = QStringView(text).right(4).toInt(&yearOk);
        const QStringView month = QStringView(text).mid(3, 3);
        for (int m = 0; m < 12 && dayOk && yearOk; ++m) {
            // The month is matched with exact case. A known month decides the answer here, so "31
            // Feb 2001" is false without trying the locale. An unknown one such as "Dez" falls
            // through to parseReleaseDate.
            if (month == QLatin1String(months[m]))
                return QDate(year, m + 1, day).isValid();
        }
    }
    return parseReleaseDate(text, locale).isValid();
}

#ifdef Q_OS_UNIX

enum class EntryType { File, Folder, Special, Broken };

struct Entry
{
    QString name;
    EntryType type = EntryType::File;
    QString special; // what a special file is
};

QString specialName(mode_t mode)
{
    if (S_ISFIFO(mode))
        return QStringLiteral("a pipe");
    if (S_ISSOCK(mode))
        return QStringLiteral("a socket");
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return QStringLiteral("a device");
    return QStringLiteral("not a regular file");
}

// The folder's entries with their types, read with one pass of the directory and a stat only where
// the directory does not tell the type (links, some file systems).
bool listEntries(const QString& folder, QList<Entry>* entries, QString* problem)
{
    const QByteArray path = QFile::encodeName(folder);
    DIR* dir = ::opendir(path.constData());
    if (!dir) {
        *problem = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    // The directory's descriptor lets fstatat look up each name inside the opened folder, not by a
    // path rebuilt from it.
    const int dirFd = ::dirfd(dir);
    while (const dirent* item = ::readdir(dir)) {
        const char* raw = item->d_name;
        if (std::strcmp(raw, ".") == 0 || std::strcmp(raw, "..") == 0)
            continue;
        Entry entry;
        entry.name = QFile::decodeName(raw);
        unsigned char type = item->d_type;
        // Only links and entries whose type the directory does not report are looked up; fstatat
        // with flags 0 follows the link, so a link to a regular file counts as a file.
        if (type == DT_UNKNOWN || type == DT_LNK) {
            struct stat info
            {
            };
            if (::fstatat(dirFd, raw, &info, 0) != 0) {
                // The lookup failed, as for a link whose target is gone; such an entry is kept as
                // Broken so the scan can report it.
                entry.type = EntryType::Broken;
                entries->append(entry);
                continue;
            }
            // Every type that is neither regular nor a folder is marked DT_FIFO here, with special
            // already naming the real kind from the mode.
            type = S_ISREG(info.st_mode) ? DT_REG : S_ISDIR(info.st_mode) ? DT_DIR : DT_FIFO;
            if (type == DT_FIFO)
                entry.special = specialName(info.st_mode);
        }
        // Folders, and links to folders, are left out entirely and never counted.
        if (type == DT_DIR)
            continue;
        if (type != DT_REG) {
            entry.type = EntryType::Special;
            // special is empty only when the directory itself reported the type; any type other
            // than pipe or socket is called a device.
            if (entry.special.isEmpty())
                entry.special = type == DT_FIFO ? QStringLiteral("a pipe")
                    : type == DT_SOCK           ? QStringLiteral("a socket")
                                                : QStringLiteral("a device");
        }
        entries->append(entry);
    }
    ::closedir(dir);
    return true;
}

// Reads a record of at most limit bytes; the size found tells an empty or too large one.
enum class ReadResult { Read, Failed, Empty, TooLarge };
ReadResult readRecord(const QString& path, qint64 limit, QByteArray* bytes, QString* reason)
{
    // O_NONBLOCK keeps the open from waiting on a pipe. The fstat below checks the very file that
    // was opened.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        *reason = QString::fromLocal8Bit(std::strerror(errno));
        return ReadResult::Failed;
    }
    struct stat info
    {
    };
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        *reason = QStringLiteral("it is not a regular file");
        ::close(fd);
        return ReadResult::Failed;
    }
    // A file reported larger than limit is refused without reading a byte.
    if (info.st_size > limit) {
        ::close(fd);
        return ReadResult::TooLarge;
    }
    // The size the system reports is only a hint: what is really there is counted.
    bytes->resize(qsizetype(info.st_size) + 1);
    qint64 got = 0;
    while (true) {
        if (got == bytes->size()) {
            if (got > limit)
                break;
            // The buffer grows up to limit + 1 bytes. For limit 10 and a reported size of 4, the
            // buffer is 5. If the file really holds 20 bytes, the buffer fills at 5 and grows to
            // 11. It fills again at 11, which is more than 10, so reading stops and the result is
            // TooLarge.
            bytes->resize(qMin<qint64>(limit + 1, bytes->size() * 2 + 4096));
        }
        const ssize_t n = ::read(fd, bytes->data() + got, size_t(bytes->size() - got));
        if (n < 0) {
            // A read interrupted by a signal is simply retried.
            if (errno == EINTR)
                continue;
            *reason = QString::fromLocal8Bit(std::strerror(errno));
            ::close(fd);
            return ReadResult::Failed;
        }
        if (n == 0)
            break;
        got += n;
    }
    ::close(fd);
    bytes->truncate(qsizetype(got));
    if (got > limit)
        return ReadResult::TooLarge;
    // Empty is judged by what was read, not by the reported size.
    return got == 0 ? ReadResult::Empty : ReadResult::Read;
}

#endif

} // namespace

// The QStringList form for callers; the scan calls the template with views into the decoded text.
bool recordInLayout(const QStringList& lines, int* line, QString* what)
{
    return inLayout(lines, line, what);
}

namespace {

// The layout is a title line, an empty line, then each label from recordLabels on its own line.
// Each label has one value line followed by an empty line. Plot and the Any notes take any number
// of non-empty lines up to an empty one. After the notes only empty lines may follow. *line is
// one-based.
template <typename Lines>
bool inLayout(const Lines& lines, int* line, QString* what)
{
    const auto wrong = [&](qsizetype index, const QString& text) {
        *line = int(index + 1);
        *what = text;
        return false;
    };
    const qsizetype n = lines.size();
    if (n == 0 || lines.at(0).trimmed().isEmpty())
        return wrong(0, QStringLiteral("the first line holds no title"));
    if (n < 2)
        return wrong(1, QStringLiteral("the record ends after its title"));
    if (!lines.at(1).isEmpty())
        return wrong(1, QStringLiteral("the second line should be empty, not %1").arg(quoted(lines.at(1))));
    qsizetype i = 2;
    const QStringList& labels = recordLabels();
    for (qsizetype k = 0; k < labels.size(); ++k) {
        const QString& label = labels.at(k);
        // An empty value line shows as one more empty line before the next label.
        if (k > 0 && i + 1 < n && lines.at(i).isEmpty() && lines.at(i + 1) == label)
            ++i;
        if (i >= n)
            return wrong(i, QStringLiteral("the record ends before %1").arg(quoted(label)));
        if (lines.at(i) != label) {
            // A label surrounded by blanks gets its own message, so the blanks can be spotted more
            // easily.
            if (lines.at(i).trimmed() == label)
                return wrong(i, QStringLiteral("%1 has blanks around it").arg(quoted(label)));
            return wrong(i, QStringLiteral("%1 expected here, not %2").arg(quoted(label), quoted(lines.at(i))));
        }
        ++i;
        // Plot and the notes are blocks: they end at the first empty line, not after one value
        // line.
        if (label == InfoLabel::Plot || label == InfoLabel::Any) {
            while (i < n && !lines.at(i).isEmpty())
                ++i;
            if (i >= n) {
                // A file may end with its notes, without the last empty line.
                if (label == InfoLabel::Any)
                    return true;
                return wrong(i, QStringLiteral("the record ends inside %1").arg(quoted(label)));
            }
            ++i;
            continue;
        }
        if (i >= n)
            return wrong(i, QStringLiteral("the record ends before the value of %1").arg(quoted(label)));
        ++i; // the value, whatever it says
        if (i >= n)
            return wrong(i, QStringLiteral("the record ends after the value of %1").arg(quoted(label)));
        if (!lines.at(i).isEmpty())
            return wrong(i, QStringLiteral("%1 has a second value line, %2").arg(quoted(label), quoted(lines.at(i))));
        ++i;
    }
    // Trailing empty lines are accepted; any other text after the notes is not.
    for (; i < n; ++i) {
        if (!lines.at(i).isEmpty())
            return wrong(i, QStringLiteral("text after the notes, %1").arg(quoted(lines.at(i))));
    }
    return true;
}

} // namespace

QList<FindingKind> allFindingKinds()
{
    // This order is also the order scanCollection sorts its findings in.
    return {FindingKind::PosterWithoutText, FindingKind::TextWithoutPoster, FindingKind::Unreadable,
            FindingKind::EmptyRecord,       FindingKind::BinaryRecord,      FindingKind::RecordTooLarge,
            FindingKind::NotARecord,        FindingKind::ReleasedNotADate,  FindingKind::SameImdbId,
            FindingKind::SameNameButCase,   FindingKind::HiddenName,        FindingKind::ControlCharacters,
            FindingKind::NameTooLong,       FindingKind::SpecialFile};
}

QString findingKindName(FindingKind kind)
{
    switch (kind) {
    case FindingKind::PosterWithoutText:
        return QStringLiteral("Poster without info text");
    case FindingKind::TextWithoutPoster:
        return QStringLiteral("Info text without poster");
    case FindingKind::Unreadable:
        return QStringLiteral("Unreadable file");
    case FindingKind::EmptyRecord:
        return QStringLiteral("Empty record");
    case FindingKind::BinaryRecord:
        return QStringLiteral("Binary record");
    case FindingKind::RecordTooLarge:
        return QStringLiteral("Record too large");
    case FindingKind::NotARecord:
        return QStringLiteral("Record out of layout");
    case FindingKind::ReleasedNotADate:
        return QStringLiteral("Release date not a date");
    case FindingKind::SameImdbId:
        return QStringLiteral("Same IMDb ID");
    case FindingKind::SameNameButCase:
        return QStringLiteral("Names differing only in case");
    case FindingKind::HiddenName:
        return QStringLiteral("Hidden name");
    case FindingKind::ControlCharacters:
        return QStringLiteral("Control character in name");
    case FindingKind::NameTooLong:
        return QStringLiteral("Name too long");
    case FindingKind::SpecialFile:
        return QStringLiteral("Special file");
    }
    return QString();
}

bool isInformationOnly(FindingKind kind)
{
    // TextWithoutPoster is the only kind that is information only.
    return kind == FindingKind::TextWithoutPoster;
}

CollectionScan scanCollection(const QString& folder, const QLocale& locale, const std::function<void(int)>& progress)
{
    CollectionScan scan;
#ifdef Q_OS_UNIX
    QList<Entry> entries;
    // When the folder cannot be opened, the scan comes back with no counts and the reason in
    // problem.
    if (!listEntries(folder, &entries, &scan.problem))
        return scan;
    const QString prefix = folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
    const auto add = [&](FindingKind kind, const QString& file, const QString& explanation, int line = 0) {
        scan.findings.append(Finding{kind, file, line, explanation, {}});
    };

    // Keyed by base name, so a poster and its text meet under one title. A second file of the same
    // base and suffix replaces the first one's name.
    QHash<QString, QString> texts; // title -> file name
    QHash<QString, QString> posters;
    // The first name seen for each case-folded form. byFoldedName gets a list only when a second
    // name of that form appears, seeded with the first. "Heat.txt" then "HEAT.txt" gives
    // ["Heat.txt", "HEAT.txt"].
    QHash<QString, QString> firstOfFoldedName;
    QHash<QString, QStringList> byFoldedName; // only names that share their folded form
    QHash<QString, QStringList> byImdbId;
    texts.reserve(entries.size() / 2 + 1);
    posters.reserve(entries.size() / 2 + 1);
    firstOfFoldedName.reserve(entries.size());
    for (const Entry& entry : std::as_const(entries)) {
        // Every listed entry is counted, special and broken ones included; progress gets the
        // running count before the entry is checked.
        ++scan.files;
        if (progress)
            progress(scan.files);
        const QString& name = entry.name;
        const QString folded = name.toCaseFolded();
        const auto first = firstOfFoldedName.constFind(folded);
        if (first == firstOfFoldedName.constEnd()) {
            firstOfFoldedName.insert(folded, name);
        } else {
            QStringList& same = byFoldedName[folded];
            if (same.isEmpty())
                same << first.value();
            same << name;
        }
        // Hidden names still get the name checks below, but are never counted as records or
        // posters.
        const bool hidden = name.startsWith(QLatin1Char('.'));
        if (hidden)
            add(FindingKind::HiddenName, name,
                QStringLiteral("Its name starts with a dot, so it is hidden and no list of the program shows it. "
                               "A name like \".Heat.txt.a1B2c3\" is what an interrupted save leaves behind."));
        if (hasControlCharacter(name))
            add(FindingKind::ControlCharacters, name,
                QStringLiteral("Its name holds a control character (a line break, a tab...), which lists, pages and "
                               "archives cannot show."));
        const qsizetype bytes = name.toUtf8().size();
        // Bytes are counted in UTF-8. A base of 251 bytes with ".txt" is 255 bytes and passes the
        // first test. Yet 251 + 5 for ".html" makes 256, so the second test reports it.
        if (bytes > 255)
            add(FindingKind::NameTooLong, name,
                QStringLiteral("Its name is %1 bytes long; most file systems hold 255, so it cannot be copied "
                               "or backed up everywhere.")
                    .arg(bytes));
        else if (baseOf(name).toUtf8().size() > 250)
            add(FindingKind::NameTooLong, name,
                QStringLiteral("Its name is %1 bytes long: with \".html\" its album page would pass the 255 bytes "
                               "a file name may have.")
                    .arg(bytes));
        if (entry.type == EntryType::Special) {
            add(FindingKind::SpecialFile, name,
                QStringLiteral("It is %1, not a file: it holds nothing to read, and reading it could wait "
                               "forever.")
                    .arg(entry.special));
            // A special file is never read or paired, whatever its suffix.
            continue;
        }
        const QString suffix = suffixOf(name);
        if (hidden || (suffix != QLatin1String("txt") && suffix != QLatin1String("jpg")))
            continue;
        // Posters are only counted and keyed for pairing; their content is not read.
        if (suffix == QLatin1String("jpg")) {
            ++scan.posters;
            posters.insert(baseOf(name), name);
            continue;
        }
        ++scan.records;
        texts.insert(baseOf(name), name);
        // A broken link is still counted and paired by its title, only not read.
        if (entry.type == EntryType::Broken) {
            add(FindingKind::Unreadable, name, QStringLiteral("It is a link that leads nowhere."));
            continue;
        }
        QByteArray content;
        QString reason;
        switch (readRecord(prefix + name, kTextBoxLimitBytes, &content, &reason)) {
        case ReadResult::Failed:
            add(FindingKind::Unreadable, name, QStringLiteral("The file cannot be read: %1.").arg(reason));
            continue;
        case ReadResult::Empty:
            add(FindingKind::EmptyRecord, name, QStringLiteral("The file is empty: it holds no record at all."));
            continue;
        case ReadResult::TooLarge:
            // The MiB figure is an integer division of the byte limit.
            add(FindingKind::RecordTooLarge, name,
                QStringLiteral("The file is larger than %1 MiB, far more than a record holds; only its start "
                               "can be shown.")
                    .arg(kTextBoxLimitBytes / (1024 * 1024)));
            continue;
        case ReadResult::Read:
            break;
        }
        // Binary content is reported before decoding, so no layout or date findings follow for it.
        if (looksBinary(content)) {
            add(FindingKind::BinaryRecord, name,
                QStringLiteral("The file holds binary data, not text: it is no record, whatever its name."));
            continue;
        }
        const QString text = decodeText(content).text;
        const QList<QStringView> lines = lineViews(text);
        int line = 0;
        QString what;
        const bool inOrder = inLayout(lines, &line, &what);
        if (!inOrder)
            add(FindingKind::NotARecord, name,
                QStringLiteral("Line %1: %2. The record editor and the lists may read it wrongly.").arg(line).arg(what),
                line);
        // In a record in layout each label stands once with one value line, so the editor's block
        // read is that line; any other record is read exactly as the editor reads it.
        const QStringList wholeLines = inOrder ? QStringList() : splitLines(text);
        // The first line exactly equal to the label, counting from the title; -1 when none is.
        const auto labelAt = [&](const QString& label) -> qsizetype {
            for (qsizetype i = 0; i < lines.size(); ++i) {
                if (lines.at(i) == label)
                    return i;
            }
            return -1;
        };
        const qsizetype releasedAt = labelAt(InfoLabel::Released);
        if (releasedAt >= 0) {
            // In layout the value is the line after the label; value() gives an empty view when
            // the label is the last line.
            const QString released = inOrder ? lines.value(releasedAt + 1).trimmed().toString()
                                             : blockRead(wholeLines, InfoLabel::Released).trimmed();
            if (released != NotAvailable && !released.isEmpty() && !isReleaseDate(released, locale))
                add(FindingKind::ReleasedNotADate, name,
                    QStringLiteral("The release date %1 is not a date (as \"06 Dec 2015\" or \"N/A\").")
                        .arg(quoted(released)),
                    int(releasedAt + 2));
        }
        const qsizetype idAt = labelAt(InfoLabel::ImdbId);
        // Lower-cased so "TT0113277" and "tt0113277" fall into one group.
        const QString id = (inOrder ? lines.value(idAt + 1).trimmed().toString()
                                    : nextLineRead(wholeLines, InfoLabel::ImdbId, Occurrence::Last).trimmed())
                               .toLower();
        // An ID joins a group only when the label line stands exactly as written and the value is
        // neither empty nor "n/a".
        if (idAt >= 0 && !id.isEmpty() && id != QLatin1String("n/a"))
            byImdbId[id].append(name);
    }

    // Pairs are made after the loop, since a poster may be listed before or after its text.
    for (auto it = posters.cbegin(); it != posters.cend(); ++it) {
        if (!texts.contains(it.key()))
            add(FindingKind::PosterWithoutText, it.value(),
                QStringLiteral("The poster has no info text beside it (no \"%1.txt\").").arg(it.key()));
    }
    for (auto it = texts.cbegin(); it != texts.cend(); ++it) {
        if (!posters.contains(it.key()))
            add(FindingKind::TextWithoutPoster, it.value(),
                QStringLiteral("The record has no poster (no \"%1.jpg\").").arg(it.key()));
    }
    // Each key with two or more names gives one finding per name, listing the others sorted
    // without regard to case. A group of three names thus gives three findings, each naming two
    // others.
    const auto groups = [&](const QHash<QString, QStringList>& byKey, FindingKind kind,
                            const std::function<QString(const QString&, const QStringList&)>& explain) {
        for (auto it = byKey.cbegin(); it != byKey.cend(); ++it) {
            if (it.value().size() < 2)
                continue;
            for (const QString& name : it.value()) {
                QStringList others = it.value();
                others.removeOne(name);
                std::sort(others.begin(), others.end(),
                          [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
                scan.findings.append(Finding{kind, name, 0, explain(it.key(), others), others});
            }
        }
    };
    groups(byImdbId, FindingKind::SameImdbId, [](const QString& id, const QStringList& others) {
        return QStringLiteral("Its IMDb ID %1 is also the ID of %2: the same title may be kept twice.")
            .arg(id, QLatin1Char('"') + others.join(QStringLiteral("\", \"")) + QLatin1Char('"'));
    });
    groups(byFoldedName, FindingKind::SameNameButCase, [](const QString&, const QStringList& others) {
        return QStringLiteral("Its name differs only in case from %1: on a drive blind to case (a USB stick, "
                              "Windows) only one of them can be kept.")
            .arg(QLatin1Char('"') + others.join(QStringLiteral("\", \"")) + QLatin1Char('"'));
    });

    const QList<FindingKind> order = allFindingKinds();
    // The stable sort keeps findings of the same kind and file name in the order they were added.
    std::stable_sort(scan.findings.begin(), scan.findings.end(), [&](const Finding& a, const Finding& b) {
        if (a.kind != b.kind)
            return order.indexOf(a.kind) < order.indexOf(b.kind);
        return a.file.compare(b.file, Qt::CaseInsensitive) < 0;
    });
#else
    // Without the Unix listing, the scan only reports that it cannot run.
    Q_UNUSED(folder)
    Q_UNUSED(locale)
    Q_UNUSED(progress)
    scan.problem = QStringLiteral("not available on this system");
#endif
    return scan;
}

namespace {

// "1 poster", "2 posters".
QString countOf(qsizetype n, const QString& one, const QString& many)
{
    // With 1 the singular is used: "1 poster", "2 posters", "0 posters".
    return QStringLiteral("%1 %2").arg(n).arg(n == 1 ? one : many);
}

// The scan's counts as the window's line and the report's heading word them.
struct ScanCounts
{
    explicit ScanCounts(const CollectionScan& scan)
        : files(countOf(scan.files, QStringLiteral("file"), QStringLiteral("files")))
        , records(countOf(scan.records, QStringLiteral("info text"), QStringLiteral("info texts")))
        , posters(countOf(scan.posters, QStringLiteral("poster"), QStringLiteral("posters")))
        , findings(countOf(scan.findings.size(), QStringLiteral("finding"), QStringLiteral("findings")))
    { }
    QString files, records, posters, findings;
};

} // namespace

QString scanSummary(const CollectionScan& scan)
{
    const ScanCounts counts(scan);
    // 3 findings in 120 files read as "3 findings in 120 files (60 info texts, 58 posters)."
    if (scan.findings.isEmpty())
        return QStringLiteral("Nothing to fix: %1, %2 and %3 look right.")
            .arg(counts.files, counts.records, counts.posters);
    return QStringLiteral("%1 in %2 (%3, %4).").arg(counts.findings, counts.files, counts.records, counts.posters);
}

QStringList scanReport(const QString& folder, const CollectionScan& scan, const QDateTime& when)
{
    QStringList lines;
    lines << QStringLiteral("Cinvara collection check of %1, %2").arg(folder, when.toString(Qt::ISODate));
    // A scan whose folder could not be read gives only the heading and the reason.
    if (!scan.problem.isEmpty()) {
        lines << QStringLiteral("The folder could not be read: %1").arg(scan.problem);
        return lines;
    }
    const ScanCounts counts(scan);
    lines << QStringLiteral("%1, %2, %3, %4").arg(counts.files, counts.records, counts.posters, counts.findings);
    lines << QString();
    for (const Finding& finding : scan.findings) {
        // One tab-separated line per finding, in the scan's sorted order; the line column is empty
        // when the finding points at no line.
        lines << QStringLiteral("%1\t%2\t%3\t%4")
                     .arg(findingKindName(finding.kind), finding.file,
                          finding.line > 0 ? QString::number(finding.line) : QString(), finding.explanation);
    }
    return lines;
}

} // namespace Cinvara
