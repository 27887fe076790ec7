#pragma once

#include "FormBase.h"

#include <memory>

class QPushButton;
class QVBoxLayout;

namespace Cinvara {

class WebView;

// "What's new in Cinvara": a small browser on the update site's what's-new page, loaded afresh at
// every showing. The browser is made when the window is first shown.
class TForm15 : public FormBase
{
    Q_OBJECT
public:
    TForm15(Forms& forms, const Services& services);
    ~TForm15() override;

    void FormShow();
    void Button1Click(); // Reload
    void Button2Click(); // Close

    WebView* WebBrowser1 = nullptr; // null until the window is first shown
    QPushButton* Button1 = nullptr;
    QPushButton* Button2 = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void ensureBrowser();

    QVBoxLayout* m_layout = nullptr;
    std::unique_ptr<WebView> m_webView;
};

} // namespace Cinvara
