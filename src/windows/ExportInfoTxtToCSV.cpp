#include "ExportInfoTxtToCSV.h"

#include "Forms.h"
#include "HintBar.h"
#include "Main.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace Cinvara {

TForm12::TForm12(Forms& forms, const Services& services)
    : FormBase(forms, services, QStringLiteral("Info List Creator"), QStringLiteral("Form12"))
{
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setReadOnly(true);
    setHint(Edit1, QStringLiteral("Current path of the Info Search Collection List in regard of the options"));
    form->addRow(tr("Collection folder"), Edit1);
    Label13 = new QLabel(this);
    Label13->setObjectName(QStringLiteral("Label13"));
    form->addRow(Label13);
    layout->addLayout(form);
    layout->addStretch(1);
    addHintBar(layout);

    Edit1->setText(m_forms.Form1->collectionFolder());
    followPortableMode(Label13);
}

} // namespace Cinvara
