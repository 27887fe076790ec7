#include "EngineWebView.h"

#include <QCoreApplication>
#include <QEvent>
#include <QRegularExpression>
#include <QVBoxLayout>
#include <QWebEngineLoadingInfo>
#include <QWebEngineNewWindowRequest>
#include <QWebEnginePage>
#include <QWebEngineSettings>
#include <QWebEngineView>

#include <unistd.h>

namespace Cinvara {

namespace {

// Marks our error pages inside their data address. Letters, digits and '-' are never percent-encoded,
// so the mark reads the same whichever way the engine encodes the rest of the page.
const QString ErrorPageMark = QStringLiteral("cinvara-error-page-");

} // namespace

void prepareWebEngine()
{
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    if (::geteuid() == 0 && !qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
}

EngineWebView::EngineWebView(QWidget* parent)
    : m_container(new QWidget(parent))
{
    auto* layout = new QVBoxLayout(m_container);
    layout->setContentsMargins(0, 0, 0, 0);
    m_container->installEventFilter(this);
}

EngineWebView::~EngineWebView()
{
    // The engine may still report while it is torn down; none of it is wanted any more.
    if (m_view) {
        m_view->page()->disconnect(this);
        m_view->disconnect(this);
    }
    delete m_container;
}

QWidget* EngineWebView::widget()
{
    return m_container;
}

QWebEngineView* EngineWebView::view()
{
    if (m_view || !m_container)
        return m_view;
    m_view = new QWebEngineView(m_container);
    // A failed load shows our own page, not the engine's.
    m_view->settings()->setAttribute(QWebEngineSettings::ErrorPageEnabled, false);
    m_container->layout()->addWidget(m_view);
    m_container->removeEventFilter(this);
    connect(m_view->page(), &QWebEnginePage::loadingChanged, this, &EngineWebView::onLoadingChanged);
    connect(m_view, &QWebEngineView::urlChanged, this, &EngineWebView::onUrlChanged);
    // Pop-ups and new windows open in this view: the new window's page is not taken over (the engine
    // would swap the view's contents), the address it asked for is loaded here instead.
    connect(m_view->page(), &QWebEnginePage::newWindowRequested, this, [this](QWebEngineNewWindowRequest& request) {
        if (m_view)
            m_view->load(request.requestedUrl());
    });
    return m_view;
}

bool EngineWebView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_container && event->type() == QEvent::Show)
        view();
    return WebView::eventFilter(watched, event);
}

void EngineWebView::navigate(const QUrl& url)
{
    if (QWebEngineView* engine = view())
        engine->load(url);
}

void EngineWebView::back()
{
    if (QWebEngineView* engine = view())
        engine->back();
}

void EngineWebView::forward()
{
    if (QWebEngineView* engine = view())
        engine->forward();
}

QUrl EngineWebView::currentAddress() const
{
    if (!m_view)
        return QUrl();
    if (m_errorAddress)
        return *m_errorAddress;
    const QUrl shown = m_view->url();
    const int number = errorPageNumber(shown);
    return m_errorPages.contains(number) ? m_errorPages.value(number) : shown;
}

bool EngineWebView::isCreated() const
{
    return m_view;
}

QString EngineWebView::errorPageTitle()
{
    return tr("Page not available");
}

void EngineWebView::showErrorPage(const QString& message)
{
    QWebEngineView* engine = view();
    if (!engine)
        return;
    if (!m_errorAddress)
        m_errorAddress = currentAddress();
    // Numbers are never reused: pages shown earlier may come back through the history.
    const int number = m_errorPages.size() + 1;
    m_errorPages.insert(number, *m_errorAddress);
    m_errorPageLoading = number;
    const QString html =
        QStringLiteral("<!DOCTYPE html><html><head><meta charset=\"utf-8\">"
                       "<meta name=\"generator\" content=\"%1%2\"><title>%3</title></head>"
                       "<body style=\"font-family: sans-serif; margin: 2em\"><h2>%3</h2><p>%4</p>"
                       "</body></html>")
            .arg(ErrorPageMark, QString::number(number), errorPageTitle().toHtmlEscaped(), message.toHtmlEscaped());
    engine->setHtml(html);
}

void EngineWebView::scrollToLeftEdge()
{
    // Nothing to scroll before the engine exists.
    if (m_view)
        m_view->page()->runJavaScript(QStringLiteral("window.scrollTo(0, Math.max(0, window.scrollY - 40));"));
}

int EngineWebView::errorPageNumber(const QUrl& url)
{
    if (url.scheme() != QLatin1String("data"))
        return -1;
    static const QRegularExpression mark(ErrorPageMark + QStringLiteral("(\\d{1,9})"));
    const QRegularExpressionMatch match = mark.match(url.toString(QUrl::FullyEncoded));
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

void EngineWebView::report(const QUrl& address)
{
    if (address == m_reported)
        return;
    m_reported = address;
    emit addressChanged(address);
}

void EngineWebView::onUrlChanged(const QUrl& url)
{
    const int number = errorPageNumber(url);
    // Whatever page replaces the one just shown, that one will not finish loading.
    if (number != m_errorPageLoading)
        m_errorPageLoading = 0;
    if (m_errorPages.contains(number)) {
        m_errorAddress = m_errorPages.value(number);
        report(*m_errorAddress);
        return;
    }
    m_errorAddress.reset();
    report(url);
}

void EngineWebView::onLoadingChanged(const QWebEngineLoadingInfo& info)
{
    const int number = errorPageNumber(info.url());
    if (m_errorPages.contains(number)) {
        if (info.status() == QWebEngineLoadingInfo::LoadStartedStatus)
            return;
        // A page just shown was reported by whoever showed it; one returned to through the history
        // is reported here, as the failure it stands for. Our own page failing to load is left alone:
        // another error page for it could fail the same way.
        const bool justShown = number == m_errorPageLoading;
        if (justShown)
            m_errorPageLoading = 0;
        if (!justShown && info.status() == QWebEngineLoadingInfo::LoadSucceededStatus)
            emit pageCompleted(m_errorPages.value(number), false);
        return;
    }

    switch (info.status()) {
    case QWebEngineLoadingInfo::LoadStartedStatus:
        // The page just shown may be left before it finished loading, without a word from the engine.
        m_errorPageLoading = 0;
        break;
    case QWebEngineLoadingInfo::LoadSucceededStatus:
        emit pageCompleted(info.url(), true);
        break;
    case QWebEngineLoadingInfo::LoadFailedStatus: {
        const QUrl failed = info.url();
        m_errorAddress = failed;
        report(failed);
        const QString reason =
            info.errorString().isEmpty() ? QString() : QStringLiteral(" (%1)").arg(info.errorString());
        showErrorPage(tr("The page %1 could not be opened%2.").arg(failed.toDisplayString(), reason));
        emit pageCompleted(failed, false);
        break;
    }
    default:
        // Stopped because another load took its place: that one reports.
        break;
    }
}

std::unique_ptr<WebView> makeEngineWebView(QWidget* parent)
{
    return std::make_unique<EngineWebView>(parent);
}

} // namespace Cinvara
