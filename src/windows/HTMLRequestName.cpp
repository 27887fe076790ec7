#include "HTMLRequestName.h"

#include <QVBoxLayout>

namespace Cinvara {

TForm13::TForm13(Forms& forms, const Services& services)
    : FormBase(forms, services, QStringLiteral("Local HTML Album request"), QStringLiteral("Form13"))
{
    auto* layout = new QVBoxLayout(this);
    layout->addStretch(1);
}

} // namespace Cinvara
