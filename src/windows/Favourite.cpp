#include "Favourite.h"

#include <QVBoxLayout>

namespace Cinvara {

TForm3::TForm3(Forms& forms, const Services& services)
    : FormBase(forms, services, QStringLiteral("Favourites"), QStringLiteral("Form3"))
{
    auto* layout = new QVBoxLayout(this);
    layout->addStretch(1);
}

} // namespace Cinvara
