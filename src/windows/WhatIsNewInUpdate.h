#pragma once

#include "FormBase.h"

namespace Cinvara {

// "What's new in Cinvara"; its controls arrive with the code that gives them behaviour.
class TForm15 : public FormBase
{
    Q_OBJECT
public:
    TForm15(Forms& forms, const Services& services);
};

} // namespace Cinvara
