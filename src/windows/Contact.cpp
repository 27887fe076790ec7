#include "Contact.h"

#include <QVBoxLayout>

namespace Cinvara {

TForm2::TForm2(Forms& forms, const Services& services)
    : FormBase(forms, services, QStringLiteral("Contact the author of this software"), QStringLiteral("Form2"))
{
    auto* layout = new QVBoxLayout(this);
    layout->addStretch(1);
}

} // namespace Cinvara
