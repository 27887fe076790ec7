#include "ManageFavourite.h"

#include <QVBoxLayout>

namespace Cinvara {

TForm4::TForm4(Forms& forms, const Services& services)
    : FormBase(forms, services, QStringLiteral("Manage Favourite"), QStringLiteral("Form4"))
{
    auto* layout = new QVBoxLayout(this);
    layout->addStretch(1);
}

} // namespace Cinvara
