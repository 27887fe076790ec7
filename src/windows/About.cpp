#include "About.h"

#include <QVBoxLayout>

namespace Cinvara {

TAboutBox::TAboutBox(Forms& forms, const Services& services)
    : FormBase(forms, services, QStringLiteral("About"), QStringLiteral("AboutBox"))
{
    auto* layout = new QVBoxLayout(this);
    layout->addStretch(1);
}

} // namespace Cinvara
