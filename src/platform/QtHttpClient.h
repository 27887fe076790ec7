#pragma once

#include "Http.h"

#include <memory>

class QNetworkAccessManager;

namespace Cinvara {

class QtHttpClient : public HttpClient
{
public:
    // maxTimeoutMs caps every request's timeout (tests use a short one); 0 leaves each request's own.
    explicit QtHttpClient(int maxTimeoutMs = 0);
    ~QtHttpClient() override;

    HttpResponse get(const HttpRequest& request) override;

private:
    std::unique_ptr<QNetworkAccessManager> m_manager;
    int m_maxTimeoutMs = 0;
};

} // namespace Cinvara
