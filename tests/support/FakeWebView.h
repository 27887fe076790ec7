#pragma once

#include "WebView.h"

#include <QList>
#include <QPointer>
#include <QStringList>
#include <QUrl>

#include <functional>
#include <memory>

namespace Cinvara::Test {

// A browser that loads nothing: it records what the program asked of it and keeps a history list, so
// back and forward move through the addresses navigated to. Address changes are reported at once; a
// page completes only when the test calls complete(). Like the real one, it counts as created from its
// first use on.
class FakeWebView : public WebView
{
    Q_OBJECT
public:
    explicit FakeWebView(QWidget* parent = nullptr);
    ~FakeWebView() override;

    QWidget* widget() override;
    void navigate(const QUrl& url) override;
    void back() override;
    void forward() override;
    QUrl currentAddress() const override;
    bool isCreated() const override { return m_created; }
    void showErrorPage(const QString& message) override;
    void scrollToLeftEdge() override { ++leftEdgeScrolls; }

    // Emits pageCompleted for the current address, as the engine would once the page is in.
    void complete(bool ok);

    // A factory for Services::makeWebView; every view it makes is added to made (when given).
    static std::function<std::unique_ptr<WebView>(QWidget*)> factory(QList<QPointer<FakeWebView>>* made = nullptr);

    QList<QUrl> navigated;
    int backs = 0;
    int forwards = 0;
    int leftEdgeScrolls = 0;
    QStringList errorPages;

private:
    void moveTo(int index);

    QPointer<QWidget> m_widget;
    QList<QUrl> m_history;
    int m_index = -1;
    bool m_created = false;
};

} // namespace Cinvara::Test
