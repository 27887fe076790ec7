/*
 * Shows the update site's what's-new page in an embedded browser above a Reload and Close panel.
 * The constructor puts a stretch at the top of the layout as a placeholder. Each non-spontaneous
 * show runs Reload, whose first call makes the web view through the services and swaps it in for
 * the stretch; every call then navigates to the page again.
 */
#include "WhatIsNewInUpdate.h"

#include "Controls.h"
#include "Forms.h"
#include "IniFile.h"
#include "Main.h"
#include "Services.h"
#include "Settings.h"
#include "UpdateCheck.h"
#include "WebView.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QShowEvent>
#include <QUrl>
#include <QVBoxLayout>

namespace Cinvara {

TForm15::TForm15(Forms& forms, const Services& services)
    : FormBase(forms, services, QStringLiteral("What's new in Cinvara"), QStringLiteral("Form15"))
{
    m_layout = new QVBoxLayout(this);
    // No margins, so the page reaches the window's edges.
    m_layout->setContentsMargins(0, 0, 0, 0);
    auto* panel = new QWidget;
    panel->setObjectName(QStringLiteral("Panel1"));
    auto* buttons = new QHBoxLayout(panel);
    Button1 = makeButton(QStringLiteral("Button1"), QStringLiteral("Reload"), QStringLiteral("|Load the page again."));
    Button2 = makeButton(QStringLiteral("Button2"), QStringLiteral("Close"), QStringLiteral("|Close this window."));
    buttons->addStretch(1);
    buttons->addWidget(Button1);
    buttons->addWidget(Button2);
    // This stretch must stay at index 0, because ensureBrowser replaces whatever is at that index.
    m_layout->addStretch(1);
    m_layout->addWidget(panel);
    connect(Button1, &QPushButton::clicked, this, &TForm15::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TForm15::Button2Click);
    resize(720, 520);
}

// The destructor is defined here, where WebView is a complete type, so the unique_ptr can delete
// it.
TForm15::~TForm15() = default;

void TForm15::showEvent(QShowEvent* event)
{
    FormBase::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

void TForm15::FormShow()
{
    Button1Click();
}

void TForm15::ensureBrowser()
{
    // The browser is made only once; later reloads reuse it.
    if (m_webView)
        return;
    m_webView = m_services.makeWebView(this);
    // WebBrowser1 is a non-owning alias; m_webView owns the browser.
    WebBrowser1 = m_webView.get();
    // The browser takes the place of the stretch above the buttons.
    delete m_layout->takeAt(0);
    // takeAt gives back the removed stretch item, which the caller must delete; the browser then
    // goes in first with stretch 1 so it fills the freed space.
    m_layout->insertWidget(0, WebBrowser1->widget(), 1);
}

void TForm15::Button1Click()
{
    ensureBrowser();
    // The address is rebuilt from the current settings on every reload.
    WebBrowser1->navigate(
        QUrl(serviceAddress(*m_forms.Form1->settings(), Service::UpdateSite) + QLatin1Char('/') + kWhatsNewPage));
}

void TForm15::Button2Click()
{
    close();
}

} // namespace Cinvara
