/*
 * Imitates a browser's history: navigate() cuts off any forward entries and appends, back() and
 * forward() move an index within the list, and each move reports the new address through
 * addressChanged. Calls are counted or logged in public fields for tests to inspect.
 */
#include "FakeWebView.h"

#include <QWidget>

namespace Cinvara::Test {

FakeWebView::FakeWebView(QWidget* parent)
    : m_widget(new QWidget(parent))
{ }

FakeWebView::~FakeWebView()
{
    delete m_widget;
}

QWidget* FakeWebView::widget()
{
    return m_widget;
}

void FakeWebView::navigate(const QUrl& url)
{
    navigated << url;
    m_created = true;
    // A new address drops whatever lay ahead, as in any browser.
    m_history.erase(m_history.begin() + (m_index + 1), m_history.end());
    m_history << url;
    moveTo(m_history.size() - 1);
}

void FakeWebView::back()
{
    ++backs;
    m_created = true;
    // At either end the call is still counted, but the address stays and nothing is emitted.
    if (m_index > 0)
        moveTo(m_index - 1);
}

void FakeWebView::forward()
{
    ++forwards;
    m_created = true;
    if (m_index + 1 < m_history.size())
        moveTo(m_index + 1);
}

QUrl FakeWebView::currentAddress() const
{
    return m_index >= 0 ? m_history.at(m_index) : QUrl();
}

void FakeWebView::showErrorPage(const QString& message)
{
    errorPages << message;
    m_created = true;
}

void FakeWebView::complete(bool ok)
{
    emit pageCompleted(currentAddress(), ok);
}

std::function<std::unique_ptr<WebView>(QWidget*)> FakeWebView::factory(QList<QPointer<FakeWebView>>* made)
{
    return [made](QWidget* parent) -> std::unique_ptr<WebView> {
        auto view = std::make_unique<FakeWebView>(parent);
        if (made)
            made->append(view.get());
        return view;
    };
}

void FakeWebView::moveTo(int index)
{
    m_index = index;
    emit addressChanged(m_history.at(index));
}

} // namespace Cinvara::Test
