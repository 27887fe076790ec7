#pragma once

#include "FormBase.h"

class QLabel;
class QLineEdit;
class QTimer;

namespace Cinvara {

// "Backup Cinvara Off Line Data". Its blink timer runs exactly while a backup is being written.
class TForm16 : public FormBase
{
    Q_OBJECT
public:
    TForm16(Forms& forms, const Services& services);

    // True while a backup is being written (the blink timer runs exactly then).
    bool backupRunning() const;

    QTimer* tempo = nullptr;
    QLineEdit* Edit2 = nullptr; // collection path
    QLabel* Label7 = nullptr; // portable indicator
};

} // namespace Cinvara
