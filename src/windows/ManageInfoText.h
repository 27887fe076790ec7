#pragma once

#include "FormBase.h"

namespace Cinvara {

// "Manage Info Text"; its controls arrive with the code that gives them behaviour.
class TForm5 : public FormBase
{
    Q_OBJECT
public:
    TForm5(Forms& forms, const Services& services);
};

} // namespace Cinvara
