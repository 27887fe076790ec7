#pragma once

#include "Http.h"

#include <memory>

class QNetworkAccessManager;

namespace Cinvara {

class QtHttpClient : public HttpClient
{
public:
    QtHttpClient();
    ~QtHttpClient() override;

    HttpResponse get(const HttpRequest& request) override;

private:
    std::unique_ptr<QNetworkAccessManager> m_manager;
};

} // namespace Cinvara
