#pragma once

#include "FormBase.h"

class QLabel;
class QLineEdit;

namespace Cinvara {

// "Off Line Database to Local HTML Album": for now its album path and portable indicator.
class TForm7 : public FormBase
{
    Q_OBJECT
public:
    TForm7(Forms& forms, const Services& services);

    void FormCreate();
    void Button10Click(); // Load saved path

    // The folder the album is written to.
    QString albumPath() const;

    QLineEdit* Edit1 = nullptr; // album path
    QLabel* Label6 = nullptr; // portable indicator
};

} // namespace Cinvara
