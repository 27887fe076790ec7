#include "FormBase.h"

#include "HintBar.h"

#include <QBoxLayout>

namespace Cinvara {

FormBase::FormBase(Forms& forms, const Services& services, const QString& caption, const QString& name)
    : QWidget(nullptr)
    , m_forms(forms)
    , m_services(services)
{
    setObjectName(name);
    setWindowTitle(caption);
}

HintPanel* FormBase::addHintBar(QBoxLayout* layout)
{
    auto* panel = new HintPanel(this);
    layout->addWidget(panel);
    return panel;
}

} // namespace Cinvara
