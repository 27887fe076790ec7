#include "FormBase.h"

#include "Forms.h"
#include "HintBar.h"

#include <QBoxLayout>
#include <QLabel>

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

void FormBase::followPortableMode(QLabel* indicator)
{
    indicator->setText(ProgramState::portableText(m_forms.state.portable()));
    connect(&m_forms.state, &ProgramState::portableChanged, indicator,
            [indicator](bool on) { indicator->setText(ProgramState::portableText(on)); });
}

} // namespace Cinvara
