#pragma once
// HTTP GET on libcurl's multi interface (in the browser build, on the page's fetch()), advanced
// by Poll once a frame without ever waiting: no blocking calls and no threads of ours. Owns the
// multi handle; requests in flight are registered here and unregister themselves when disposed
// or destroyed.

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

class HttpRequest;

struct HttpClientSettings {
    std::size_t MaxBodyBytes = 8 * 1024 * 1024;  // a larger response body fails the request
    long MaxRedirects = 5;                       // redirects followed (http and https only)
    double DefaultTimeoutSeconds = 30.0;         // used when Get is given a timeout <= 0 or not finite
    std::string UserAgent = "Rooftop/0.1";
};

class HttpClient {
public:
    explicit HttpClient(HttpClientSettings settings = {});
    // Requests still in flight end with error "client closed" (no callbacks).
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // Starts a GET of url (http or https; TLS certificates verified), ending with a timeout
    // error after timeoutSeconds of wall time. Never null; problems show in the request's Error.
    std::shared_ptr<HttpRequest> Get(const std::string& url, double timeoutSeconds);

    // Advances every transfer as far as it can go now and completes the finished ones, running
    // their callbacks here. Callbacks may start, abort or dispose requests, not destroy the client.
    void Poll();

    // Transfers in flight.
    std::size_t ActiveCount() const { return _active.size(); }

private:
    friend class HttpRequest;
    bool Add(HttpRequest& request, void* easy);
    void Remove(HttpRequest& request);

    HttpClientSettings _settings;
    void* _multi = nullptr;             // CURLM handle
    std::vector<HttpRequest*> _active;  // registered transfers; each removes itself before it dies
};

}  // namespace Engine
