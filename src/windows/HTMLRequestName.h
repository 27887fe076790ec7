#pragma once

#include "FormBase.h"

namespace Cinvara {

// "Local HTML Album request"; its controls arrive with the code that gives them behaviour.
class TForm13 : public FormBase
{
    Q_OBJECT
public:
    TForm13(Forms& forms, const Services& services);
};

} // namespace Cinvara
