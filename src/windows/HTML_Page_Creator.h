#pragma once

#include "FormBase.h"

#include <QStringList>

class QLabel;
class QLineEdit;

namespace Cinvara {

class CheckableList;

// "Off Line Database to Local HTML Album": for now its album path, portable indicator, and the list
// of titles with its label that the list creator sends.
class TForm7 : public FormBase
{
    Q_OBJECT
public:
    TForm7(Forms& forms, const Services& services);

    void FormCreate();
    void Button10Click(); // Load saved path

    // The folder the album is written to.
    QString albumPath() const;
    // Takes the titles of a filtered list, unticked, in place of its own; the list label says so.
    void receiveFilteredTitles(const QStringList& titles);

    QLineEdit* Edit1 = nullptr; // album path
    QLabel* Label6 = nullptr; // portable indicator
    QLabel* Label2 = nullptr; // list label
    CheckableList* MovieListEdit = nullptr;
};

} // namespace Cinvara
