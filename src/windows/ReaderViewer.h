#pragma once

#include "FormBase.h"

namespace Cinvara {

// "Cinvara Reader"; its controls arrive with the code that gives them behaviour.
class TForm6 : public FormBase
{
    Q_OBJECT
public:
    TForm6(Forms& forms, const Services& services);
};

} // namespace Cinvara
