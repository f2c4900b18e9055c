#include "engine/net/HttpClient.h"

#include "engine/core/Debug.h"
#include "engine/net/CurlLibrary.h"
#include "engine/net/HttpRequest.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace Engine {

namespace {

constexpr double MaxTimeoutSeconds = 24.0 * 3600.0;

CURLM* Multi(void* multi) {
    return static_cast<CURLM*>(multi);
}

}  // namespace

HttpClient::HttpClient(HttpClientSettings settings) : _settings(std::move(settings)) {}

bool HttpClient::OpenMulti() {
    if (_multi != nullptr) return true;
    if (_multiFailed) return false;
    const CurlLibrary* curl = Curl();
    _multi = curl ? curl->multi_init() : nullptr;
    _multiFailed = _multi == nullptr;
    if (curl && _multiFailed) Debug::LogError("HttpClient: curl_multi_init failed; every request will fail");
    return !_multiFailed;
}

HttpClient::~HttpClient() {
    while (!_active.empty()) {
        HttpRequest& request = *_active.back();
        Remove(request);
        request.Close("client closed");
    }
    if (_multi != nullptr) {
        Curl()->multi_cleanup(Multi(_multi));
    }
}

std::shared_ptr<HttpRequest> HttpClient::Get(const std::string& url, double timeoutSeconds) {
    auto request = std::make_shared<HttpRequest>(HttpRequest::Key{}, url, _settings.MaxBodyBytes);
    if (!std::isfinite(timeoutSeconds) || timeoutSeconds <= 0.0) {
        Debug::LogWarning("HttpClient: timeout " + std::to_string(timeoutSeconds) + " s is not positive; using " +
                          std::to_string(_settings.DefaultTimeoutSeconds) + " s");
        timeoutSeconds = _settings.DefaultTimeoutSeconds;
    }
    const double timeoutMs = std::clamp(timeoutSeconds, 0.001, MaxTimeoutSeconds) * 1000.0;
    request->Start(*this, _settings, static_cast<long>(std::ceil(timeoutMs)));
    return request;
}

void HttpClient::Poll() {
    if (_multi == nullptr || _active.empty()) {
        return;
    }
    const CurlLibrary& curl = *Curl();
    int running = 0;
    const CURLMcode performed = curl.multi_perform(Multi(_multi), &running);
    if (performed != CURLM_OK) {
        Debug::LogError(std::string("HttpClient: curl_multi_perform failed: ") + curl.multi_strerror(performed));
    }

    // Unregister every finished transfer first, then complete them and run callbacks, so that a
    // callback starting or cancelling requests never meets a half-read message queue.
    std::vector<std::pair<std::shared_ptr<HttpRequest>, CURLcode>> finished;
    int queued = 0;
    while (CURLMsg* message = curl.multi_info_read(Multi(_multi), &queued)) {
        if (message->msg != CURLMSG_DONE) {
            continue;
        }
        const CURL* easy = message->easy_handle;
        const CURLcode result = message->data.result;
        const auto found = std::find_if(_active.begin(), _active.end(),
                                        [easy](const HttpRequest* request) { return request->_easy == easy; });
        if (found == _active.end()) {
            continue;
        }
        HttpRequest& request = **found;
        Remove(request);
        if (auto held = request.weak_from_this().lock()) {
            finished.emplace_back(std::move(held), result);
        }
    }
    for (auto& [request, result] : finished) {
        request->Complete(result);
    }
    for (auto& entry : finished) {
        entry.first->NotifyDone();
    }
}

bool HttpClient::Add(HttpRequest& request, void* easy) {
    if (!OpenMulti() || Curl()->multi_add_handle(Multi(_multi), static_cast<CURL*>(easy)) != CURLM_OK) {
        return false;
    }
    _active.push_back(&request);
    return true;
}

void HttpClient::Remove(HttpRequest& request) {
    const auto found = std::find(_active.begin(), _active.end(), &request);
    if (found != _active.end()) {
        Curl()->multi_remove_handle(Multi(_multi), static_cast<CURL*>(request._easy));
        _active.erase(found);
    }
    request._client = nullptr;
}

}  // namespace Engine
