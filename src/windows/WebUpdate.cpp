#include "WebUpdate.h"

#include <QVBoxLayout>

namespace Cinvara {

TForm8::TForm8(Forms& forms, const Services& services)
    : FormBase(forms, services, QStringLiteral("Cinvara Web Update"), QStringLiteral("Form8"))
{
    auto* layout = new QVBoxLayout(this);
    layout->addStretch(1);
}

} // namespace Cinvara
