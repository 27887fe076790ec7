#pragma once

#include "FormBase.h"

namespace Cinvara {

// "Favourites"; its controls arrive with the code that gives them behaviour.
class TForm3 : public FormBase
{
    Q_OBJECT
public:
    TForm3(Forms& forms, const Services& services);
};

} // namespace Cinvara
