#include "FormBase.h"

#include "Forms.h"
#include "HintBar.h"

#include <QAccessibleWidget>
#include <QBoxLayout>
#include <QLabel>

namespace Cinvara {

namespace {

// Assistive technology sees a plain top-level widget as a "filler". Our windows present themselves
// as what they are: the main window as a frame, every other one as a dialog, named by its caption.
QAccessibleInterface* windowAccessible(const QString&, QObject* object)
{
    auto* form = qobject_cast<FormBase*>(object);
    if (!form || !form->isWindow())
        return nullptr;
    return new QAccessibleWidget(form, form->isMainWindow() ? QAccessible::Window : QAccessible::Dialog);
}

} // namespace

FormBase::FormBase(Forms& forms, const Services& services, const QString& caption, const QString& name)
    : QWidget(nullptr)
    , m_forms(forms)
    , m_services(services)
{
    setObjectName(name);
    setWindowTitle(caption);
    static const bool accessibleWindows = [] {
        QAccessible::installFactory(windowAccessible);
        return true;
    }();
    Q_UNUSED(accessibleWindows)
}

bool FormBase::isMainWindow() const
{
    return objectName() == QLatin1String("Form1");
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
