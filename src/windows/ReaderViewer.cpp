/*
 * Builds a fixed-size reader window with the poster and a larger-font text box side by side in a 2
 * to 3 width ratio, with a close button beneath. Callers pass content through showText and
 * showPoster and then call showReader. The programmatic show that follows runs FormShow, which
 * replaces the poster with the offline tab's unless the shared flag readerFromListCreator is set,
 * so another poster survives only when that flag is set before showReader.
 */
#include "ReaderViewer.h"

#include "Controls.h"
#include "Forms.h"
#include "Main.h"
#include "PictureBox.h"

#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QScreen>
#include <QShowEvent>
#include <QVBoxLayout>

namespace Cinvara {

TForm6::TForm6(Forms& forms, const Services& services)
    : FormBase(forms, services, QStringLiteral("Cinvara Reader"), QStringLiteral("Form6"))
{
    auto* layout = new QVBoxLayout(this);
    auto* panels = new QHBoxLayout;
    auto* panel1 = named(new QWidget, QStringLiteral("Panel1"));
    auto* panel1Layout = new QVBoxLayout(panel1);
    Image1 = new PictureBox(QStringLiteral("Image1"));
    Image1->setAccessibleName(tr("Poster"));
    panel1Layout->addWidget(Image1);
    // The text panel is named like the other windows' hint bars; the text box covers it whole.
    auto* panel2 = named(new QWidget, QStringLiteral("Panel2"));
    auto* panel2Layout = new QVBoxLayout(panel2);
    Memo1 = named(new QPlainTextEdit, QStringLiteral("Memo1"));
    Memo1->setAccessibleName(tr("Information text"));
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QFont larger = Memo1->font();
    // Scales the text to 1.3 times its default size, for example from 10 point to 13 point.
    larger.setPointSizeF(larger.pointSizeF() * 1.3);
    Memo1->setFont(larger);
    panel2Layout->addWidget(Memo1);
    panels->addWidget(panel1, 2);
    panels->addWidget(panel2, 3);
    layout->addLayout(panels, 1);
    auto* panel3 = named(new QWidget, QStringLiteral("Panel3"));
    auto* panel3Layout = new QHBoxLayout(panel3);
    BitBtn1 = makeButton(QStringLiteral("BitBtn1"), QStringLiteral("Close"), QStringLiteral("|Close the reader."));
    panel3Layout->addWidget(BitBtn1);
    layout->addWidget(panel3);
    connect(BitBtn1, &QPushButton::clicked, this, &TForm6::BitBtn1Click);
    setFixedSize(900, 620);
}

void TForm6::showPoster(const PictureBox* source)
{
    Image1->copyFrom(source);
}

void TForm6::showReader()
{
    if (isVisible())
        return;
    // Centred on the main window.
    if (m_forms.Form1)
        move(m_forms.Form1->geometry().center() - rect().center());
    show();
    raise();
    activateWindow();
}

void TForm6::showText(const QString& text)
{
    Memo1->setPlainText(text);
}

void TForm6::showEvent(QShowEvent* event)
{
    FormBase::showEvent(event);
    // Spontaneous show events come from the window system, such as a restore from minimized, so
    // only shows the program requests reset the poster.
    if (!event->spontaneous())
        FormShow();
}

void TForm6::FormShow()
{
    // The list creator's poster while it opens the reader, otherwise the offline tab's.
    if (m_forms.state.readerFromListCreator)
        return;
    Image1->copyFrom(m_forms.Form1 ? m_forms.Form1->offlinePoster() : nullptr);
}

void TForm6::BitBtn1Click()
{
    close();
}

} // namespace Cinvara
