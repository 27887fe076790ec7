/*
 * Builds a fixed, read-only thank-you window with a banner picture, an enlarged text and a Close
 * button.
 */
#include "Thankyou.h"

#include "Art.h"
#include "Controls.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace Cinvara {

TForm10::TForm10(Forms& forms, const Services& services)
    : FormBase(forms, services, QStringLiteral("Special Thank You"), QStringLiteral("Form10"))
{
    auto* layout = new QVBoxLayout(this);
    Image1 = named(new QLabel, QStringLiteral("Image1"));
    // The banner is drawn at 480 by 96 for the window's device pixel ratio, so it stays sharp on
    // high-density screens.
    Image1->setPixmap(artPicture(QStringLiteral("thanks"), QSize(480, 96), devicePixelRatioF()));
    Image1->setAlignment(Qt::AlignCenter);
    layout->addWidget(Image1);
    Memo1 = named(new QPlainTextEdit, QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    QFont large = Memo1->font();
    // The text is shown at 1.4 times the box's normal point size.
    large.setPointSizeF(large.pointSizeF() * 1.4);
    Memo1->setFont(large);
    Memo1->setPlainText(
        tr("A special thank you to Marta Lindqvist and Tomasz Okafor, who tested Cinvara on other systems and "
           "desktops than its author's, and whose careful reports made it better for everyone.\n\n"
           "Thank you too to everyone who wrote with an error, an idea or a kind word."));
    layout->addWidget(Memo1, 1);
    Button1 = makeButton(QStringLiteral("Button1"), QStringLiteral("Close"), QStringLiteral("|Close this window."));
    layout->addWidget(Button1);
    // Close is the window's only action.
    connect(Button1, &QPushButton::clicked, this, &TForm10::Button1Click);
    resize(520, 380);
}

void TForm10::Button1Click()
{
    close();
}

} // namespace Cinvara
