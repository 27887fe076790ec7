#include "WhatIsNewInUpdate.h"

#include <QVBoxLayout>

namespace Cinvara {

TForm15::TForm15(Forms& forms, const Services& services)
    : FormBase(forms, services, QStringLiteral("What's new in Cinvara"), QStringLiteral("Form15"))
{
    auto* layout = new QVBoxLayout(this);
    layout->addStretch(1);
}

} // namespace Cinvara
