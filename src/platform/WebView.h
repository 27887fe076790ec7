#pragma once

#include <QObject>
#include <QString>
#include <QUrl>

class QWidget;

namespace Cinvara {

// An embedded browser as the windows see it. The real one runs a web engine (several processes and
// about 100 MB), so windows get it through Services::makeWebView and tests hand them a recording fake.
class WebView : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    ~WebView() override = default;

    // The widget to put in a layout. It stays valid while this object lives, unless its parent
    // deletes it first.
    virtual QWidget* widget() = 0;
    virtual void navigate(const QUrl& url) = 0;
    virtual void back() = 0;
    virtual void forward() = 0;
    // The address the user sees; while our error page is up, the address that failed.
    virtual QUrl currentAddress() const = 0;
    // Whether the browser behind the widget exists yet.
    virtual bool isCreated() const = 0;
    // Replaces the page with our own plain page showing message (plain text, not markup).
    virtual void showErrorPage(const QString& message) = 0;
    // Scrolls the page one line up and fully to its left edge.
    virtual void scrollToLeftEdge() = 0;

signals:
    // A page finished loading (ok) or could not be loaded (our error page replaces it).
    void pageCompleted(const QUrl& url, bool ok);
    void addressChanged(const QUrl& url);
};

} // namespace Cinvara
