#include "ReaderViewer.h"

#include "HintBar.h"

#include <QVBoxLayout>

namespace Cinvara {

TForm6::TForm6(Forms& forms, const Services& services)
    : FormBase(forms, services, QStringLiteral("Cinvara Reader"), QStringLiteral("Form6"))
{
    auto* layout = new QVBoxLayout(this);
    layout->addStretch(1);
    addHintBar(layout);
}

} // namespace Cinvara
