#pragma once

#include "FormBase.h"

#include <QStringList>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;

namespace Cinvara {

class CheckableList;
class EventPump;
class PictureBox;

// "Off Line Database to Local HTML Album": the album folder, the titles of the collection (or of a
// filtered list) with a tick each, a preview of one, and the creation of the static HTML album with
// its log.
class TForm7 : public FormBase
{
    Q_OBJECT
public:
    TForm7(Forms& forms, const Services& services);

    void FormCreate();
    void FormShow();
    void Edit1Change();
    void Button2Click(); // Select Folder
    void Button9Click(); // Application folder
    void Button10Click(); // Load saved path
    void Button1Click(); // Save Path
    void Button13Click(); // Open Folder
    void Button3Click(); // Refresh
    void Button4Click(); // Select All
    void Button5Click(); // Deselect All
    void Button6Click(); // Select
    void Button7Click(); // Deselect
    void MovieListEditClick();
    void Button8Click(); // Create Local HTML Album
    void Button14Click(); // Load filtered list
    void Button12Click(); // Launch index.html
    void Button11Click(); // Desktop Shortcut

    // The creation: the index page, the name of a filtered album, the title pages, the log and the
    // final question. False when it stopped on a failure (already shown to the user).
    bool CreateIndexHtmlPage();

    // The folder the album is written to.
    QString albumPath() const;
    // Sets the path box; its change refreshes the list.
    void setAlbumPath(const QString& path);
    // Takes the titles of a filtered list, unticked, in place of its own; the list label says so.
    void receiveFilteredTitles(const QStringList& titles);
    // The name request's answer: the creation waiting for the album's name goes on.
    void endNameWait();
    bool waitingForName() const { return m_albumNamePending; }

    QLineEdit* Edit1 = nullptr; // album path
    QLabel* Label6 = nullptr; // portable indicator
    QLabel* Label2 = nullptr; // list label
    CheckableList* MovieListEdit = nullptr;
    PictureBox* Image1 = nullptr;
    QPlainTextEdit* Memo1 = nullptr; // preview text
    QPlainTextEdit* Memo3 = nullptr; // creation log
    QProgressBar* ProgressBar1 = nullptr;
    QPushButton *Button1 = nullptr, *Button2 = nullptr, *Button3 = nullptr, *Button4 = nullptr, *Button5 = nullptr,
                *Button6 = nullptr, *Button7 = nullptr, *Button8 = nullptr, *Button9 = nullptr, *Button10 = nullptr,
                *Button11 = nullptr, *Button12 = nullptr, *Button13 = nullptr, *Button14 = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    struct Album;
    void buildControls();
    bool portableCheck();
    void setSelectEnabled(bool enabled);
    void showProgress(bool shown);
    void step(int steps);
    void keepLive(EventPump& pump);
    void log(const QString& line);
    void flushLog();
    QString dateTime() const;
    bool waitForName(QString* name, QString* folder);
    bool CreateMovieListHtmlPage(const Album& album);
    void reportFailure(const QString& error);

    // The lines of the page being gathered.
    QStringList m_pageBuffer;
    // Log lines waiting for the next repaint: the log grows in batches, not a repaint per line.
    QStringList m_logPending;
    int m_stepsPending = 0;
    QWidget* m_actions = nullptr; // the row of buttons the progress display covers
    bool m_albumNamePending = false;
    bool m_creating = false;
};

} // namespace Cinvara
