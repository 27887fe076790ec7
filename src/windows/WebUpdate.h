#pragma once

#include "FormBase.h"

namespace Cinvara {

// "Cinvara Web Update"; its controls arrive with the code that gives them behaviour.
class TForm8 : public FormBase
{
    Q_OBJECT
public:
    TForm8(Forms& forms, const Services& services);
};

} // namespace Cinvara
