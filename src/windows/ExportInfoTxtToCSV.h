#pragma once

#include "FormBase.h"

class QLabel;
class QLineEdit;

namespace Cinvara {

// "Info List Creator": for now its copy of the collection path and its portable indicator.
class TForm12 : public FormBase
{
    Q_OBJECT
public:
    TForm12(Forms& forms, const Services& services);

    QLineEdit* Edit1 = nullptr;
    QLabel* Label13 = nullptr;
};

} // namespace Cinvara
