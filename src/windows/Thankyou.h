#pragma once

#include "FormBase.h"

namespace Cinvara {

// "Special Thank You"; its controls arrive with the code that gives them behaviour.
class TForm10 : public FormBase
{
    Q_OBJECT
public:
    TForm10(Forms& forms, const Services& services);
};

} // namespace Cinvara
