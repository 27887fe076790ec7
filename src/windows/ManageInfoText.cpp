#include "ManageInfoText.h"

#include "HintBar.h"

#include <QVBoxLayout>

namespace Cinvara {

TForm5::TForm5(Forms& forms, const Services& services)
    : FormBase(forms, services, QStringLiteral("Manage Info Text"), QStringLiteral("Form5"))
{
    auto* layout = new QVBoxLayout(this);
    layout->addStretch(1);
    addHintBar(layout);
}

} // namespace Cinvara
