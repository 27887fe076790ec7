#pragma once

#include "FormBase.h"

namespace Cinvara {

// "Contact the author of this software"; its controls arrive with the code that gives them behaviour.
class TForm2 : public FormBase
{
    Q_OBJECT
public:
    TForm2(Forms& forms, const Services& services);
};

} // namespace Cinvara
