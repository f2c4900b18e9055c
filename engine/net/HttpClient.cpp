/*
 * Drives many GET transfers from one curl multi handle without blocking. Get creates a request,
 * whose Start calls back into Add; Poll moves the transfers on, takes finished ones out and
 * completes them. The list of active requests holds raw pointers and mirrors what is registered
 * with curl, so Add and Remove must change both together.
 */
#include "engine/net/HttpClient.h"

#include "engine/core/Debug.h"
#include "engine/net/HttpLog.h"
#include "engine/net/HttpRequest.h"

#include <curl/curl.h>
#include <algorithm>
#include <utility>

namespace Engine {

namespace {

bool InitCurlOnce() {
    static const bool s_ready = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    return s_ready;
}

CURLM* Multi(void* multi) {
    return static_cast<CURLM*>(multi);
}

}  // namespace

// On failure the multi handle stays null. Add then refuses each request, so Get still returns one,
// already done and carrying an error.
HttpClient::HttpClient(HttpClientSettings settings) : _settings(std::move(settings)) {
    if (!InitCurlOnce()) {
        Debug::LogError("HttpClient: curl_global_init failed; every request will fail");
        return;
    }
    _multi = curl_multi_init();
    if (_multi == nullptr) {
        Debug::LogError("HttpClient: curl_multi_init failed; every request will fail");
    }
}

HttpClient::~HttpClient() {
    while (!_active.empty()) {
        HttpRequest& request = *_active.back();
        // Removing shortens the list, which ends the loop, and clears the request's client
        // pointer, so Close does not call back into this client.
        Remove(request);
        request.Close("client closed");
    }
    // Every easy handle has been removed by now, as curl wants before the multi handle is cleaned
    // up.
    if (_multi != nullptr) {
        curl_multi_cleanup(Multi(_multi));
    }
}

std::shared_ptr<HttpRequest> HttpClient::Get(const std::string& url, double timeoutSeconds) {
    auto request = std::make_shared<HttpRequest>(HttpRequest::Key{}, url, _settings.MaxBodyBytes);
    request->Start(*this, _settings, TransferTimeoutMs(_settings, timeoutSeconds));
    return request;
}

void HttpClient::Poll() {
    if (_multi == nullptr || _active.empty()) {
        return;
    }
    int running = 0;
    const CURLMcode performed = curl_multi_perform(Multi(_multi), &running);
    if (performed != CURLM_OK) {
        Debug::LogError(std::string("HttpClient: curl_multi_perform failed: ") + curl_multi_strerror(performed));
    }

    // Unregister every finished transfer first, then complete them and run callbacks, so that a
    // callback starting or cancelling requests never meets a half-read message queue.
    std::vector<std::pair<std::shared_ptr<HttpRequest>, CURLcode>> finished;
    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(Multi(_multi), &queued)) {
        if (message->msg != CURLMSG_DONE) {
            continue;
        }
        // Both values are copied out first, because removing the handle from the multi handle
        // invalidates the message.
        const CURL* easy = message->easy_handle;
        const CURLcode result = message->data.result;
        const auto found = std::find_if(_active.begin(), _active.end(),
                                        [easy](const HttpRequest* request) { return request->_easy == easy; });
        if (found == _active.end()) {
            continue;
        }
        HttpRequest& request = **found;
        Remove(request);
        // The shared pointer keeps the request alive through the loops below, even if a callback
        // drops the holder's last reference.
        if (auto held = request.weak_from_this().lock()) {
            finished.emplace_back(std::move(held), result);
        }
    }
    // All are completed before the first callback, so a callback sees the other finished requests
    // as done. If it disposes one of them, that one's callback is cleared and does not run.
    for (auto& [request, result] : finished) {
        request->Complete(result);
    }
    for (auto& entry : finished) {
        entry.first->NotifyDone();
    }
}

// Listed only once curl has accepted the handle; on false the caller still owns it and must free
// it.
bool HttpClient::Add(HttpRequest& request, void* easy) {
    if (_multi == nullptr || curl_multi_add_handle(Multi(_multi), static_cast<CURL*>(easy)) != CURLM_OK) {
        return false;
    }
    _active.push_back(&request);
    return true;
}

// Must run while the easy handle still exists. A request that is not listed just has its client
// pointer cleared.
void HttpClient::Remove(HttpRequest& request) {
    const auto found = std::find(_active.begin(), _active.end(), &request);
    if (found != _active.end()) {
        curl_multi_remove_handle(Multi(_multi), static_cast<CURL*>(request._easy));
        _active.erase(found);
    }
    request._client = nullptr;
}

}  // namespace Engine
