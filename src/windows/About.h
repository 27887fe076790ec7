#pragma once

#include "FormBase.h"

namespace Cinvara {

// "About"; its controls arrive with the code that gives them behaviour.
class TAboutBox : public FormBase
{
    Q_OBJECT
public:
    TAboutBox(Forms& forms, const Services& services);
};

} // namespace Cinvara
