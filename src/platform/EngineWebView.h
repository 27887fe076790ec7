#pragma once

#include "WebView.h"

#include <QHash>
#include <QPointer>

#include <memory>
#include <optional>

class QWebEngineLoadingInfo;
class QWebEngineView;

namespace Cinvara {

// Call in main() before the QApplication exists. The engine draws through a context shared with the
// widgets, and that can only be asked for before the application starts. As root the engine refuses
// to start with its sandbox on, so then QTWEBENGINE_DISABLE_SANDBOX is set to 1, unless it is set
// already (the user's own choice is kept).
void prepareWebEngine();

// The embedded browser on Qt WebEngine. The engine view is made only when the widget is first shown
// or the browser first used, so windows that merely hold one cost no engine start.
class EngineWebView : public WebView
{
    Q_OBJECT
public:
    // The container widget becomes a child of parent. It is deleted with this object, or earlier
    // with parent; in the latter case the other calls do nothing.
    explicit EngineWebView(QWidget* parent = nullptr);
    ~EngineWebView() override;

    QWidget* widget() override;
    void navigate(const QUrl& url) override;
    void back() override;
    void forward() override;
    QUrl currentAddress() const override;
    bool isCreated() const override;
    void showErrorPage(const QString& message) override;
    void scrollToLeftEdge() override;

    // The title of our error page, to tell it from a real page.
    static QString errorPageTitle();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWebEngineView* view();
    // The number of our error page behind an address, or -1 for any other page.
    static int errorPageNumber(const QUrl& url);
    void report(const QUrl& address);
    void onLoadingChanged(const QWebEngineLoadingInfo& info);
    void onUrlChanged(const QUrl& url);

    QPointer<QWidget> m_container;
    QPointer<QWebEngineView> m_view;
    // Our error pages of this view by number, each with the address it stands for. They stay in the
    // engine's history, so they are recognised again when back or forward returns to one.
    QHash<int, QUrl> m_errorPages;
    // The error page just shown, until it has loaded or another page takes its place: its completion
    // was already reported. 0 when none.
    int m_errorPageLoading = 0;
    // Set while an error page is up or on its way: the address it stands for.
    std::optional<QUrl> m_errorAddress;
    QUrl m_reported; // the last address reported by addressChanged
};

// For Services::makeWebView.
std::unique_ptr<WebView> makeEngineWebView(QWidget* parent);

} // namespace Cinvara
