#include "Thankyou.h"

#include <QVBoxLayout>

namespace Cinvara {

TForm10::TForm10(Forms& forms, const Services& services)
    : FormBase(forms, services, QStringLiteral("Special Thank You"), QStringLiteral("Form10"))
{
    auto* layout = new QVBoxLayout(this);
    layout->addStretch(1);
}

} // namespace Cinvara
