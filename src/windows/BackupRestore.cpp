#include "BackupRestore.h"

#include "Forms.h"
#include "HintBar.h"
#include "Main.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QVBoxLayout>

namespace Cinvara {

TForm16::TForm16(Forms& forms, const Services& services)
    : FormBase(forms, services, QStringLiteral("Backup Cinvara Off Line Data"), QStringLiteral("Form16"))
{
    tempo = new QTimer(this);
    tempo->setObjectName(QStringLiteral("tempo"));
    tempo->setInterval(500);

    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    Edit2 = new QLineEdit(this);
    Edit2->setObjectName(QStringLiteral("Edit2"));
    Edit2->setReadOnly(true);
    form->addRow(tr("Collection folder"), Edit2);
    Label7 = new QLabel(this);
    Label7->setObjectName(QStringLiteral("Label7"));
    form->addRow(Label7);
    layout->addLayout(form);
    layout->addStretch(1);
    addHintBar(layout);

    Edit2->setText(m_forms.Form1->collectionFolder());
    followPortableMode(Label7);
}

bool TForm16::backupRunning() const
{
    return tempo->isActive();
}

} // namespace Cinvara
