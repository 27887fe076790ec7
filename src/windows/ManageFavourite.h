#pragma once

#include "FormBase.h"

namespace Cinvara {

// "Manage Favourite"; its controls arrive with the code that gives them behaviour.
class TForm4 : public FormBase
{
    Q_OBJECT
public:
    TForm4(Forms& forms, const Services& services);
};

} // namespace Cinvara
