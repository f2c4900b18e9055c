/*
 * Keeps a list of raw pointers to the requests in flight and finishes the answered ones in Poll. A
 * request joins the list through Add, called from its own Start, and leaves through Remove, which
 * also clears its client pointer, so neither side points at the other after they part.
 */
#include "engine/net/HttpClient.h"

#include <algorithm>
#include <utility>

#include "engine/net/HttpLog.h"
#include "engine/net/HttpRequest.h"

// The browser's client: its transfers are the page's fetches, which the browser runs and answers
// between frames; Poll completes the answered ones, so callbacks still run in Poll.
namespace Engine {

HttpClient::HttpClient(HttpClientSettings settings) : _settings(std::move(settings)) {}

HttpClient::~HttpClient() {
    while (!_active.empty()) {
        HttpRequest& request = *_active.back();
        Remove(request);
        request.Close("client closed");
    }
}

std::shared_ptr<HttpRequest> HttpClient::Get(const std::string& url, double timeoutSeconds) {
    auto request = std::make_shared<HttpRequest>(HttpRequest::Key{}, url, _settings.MaxBodyBytes);
    request->Start(*this, _settings, TransferTimeoutMs(_settings, timeoutSeconds));
    return request;
}

void HttpClient::Poll() {
    std::vector<std::shared_ptr<HttpRequest>> finished;
    // The index stays put after a removal, because erasing moves the next request into slot i.
    for (std::size_t i = 0; i < _active.size();) {
        HttpRequest& request = *_active[i];
        if (!request._answered) {
            ++i;
            continue;
        }
        Remove(request);
        if (auto held = request.weak_from_this().lock()) finished.push_back(std::move(held));
    }
    // Every result is settled before the first notification, and the shared pointers in `finished`
    // keep each request alive while callbacks run.
    for (auto& request : finished) request->Complete(0);
    for (auto& request : finished) request->NotifyDone();
}

bool HttpClient::Add(HttpRequest& request, void*) {
    _active.push_back(&request);
    return true;
}

void HttpClient::Remove(HttpRequest& request) {
    const auto found = std::find(_active.begin(), _active.end(), &request);
    if (found != _active.end()) _active.erase(found);
    request._client = nullptr;
}

}  // namespace Engine
