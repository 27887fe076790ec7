#pragma once

#include <QObject>
#include <QString>

namespace Cinvara {

// What the windows share while the program runs. Windows read and change it here, never through
// each other's controls; the portable indicators of every window follow portableChanged.
class ProgramState : public QObject
{
    Q_OBJECT
public:
    bool portable() const { return m_portable; }
    // Sets the mode and tells every indicator, even when it does not change, so that all of them
    // always show the same text.
    void setPortable(bool on);
    // The text every portable indicator shows.
    static QString portableText(bool on);

    // The last OMDb query address, and the title and IMDb ID of the last record found; shared by the
    // online search and the online title update.
    QString queryAddress;
    QString lastTitle;
    QString lastImdbId;

    // Set while the list creator opens the reader, so that the reader shows the list creator's poster.
    bool readerFromListCreator = false;

signals:
    void portableChanged(bool on);

private:
    bool m_portable = false;
};

} // namespace Cinvara
