#include <cstring>
#include <utility>

#include <emscripten/emscripten.h>
#include <emscripten/fetch.h>

#include "engine/core/Debug.h"
#include "engine/net/HttpClient.h"
#include "engine/net/HttpLog.h"
#include "engine/net/HttpRequest.h"

// The transfer of a request in the browser: a fetch of the page, with the native transfer's
// timeouts and outcomes. The browser follows redirects itself and sets its own user agent.
namespace Engine {

struct FetchCallbacks {
    // Success and failure alike: the outcome is read in Complete, on the client's Poll.
    static void Answered(emscripten_fetch_t* fetch) {
        auto* request = static_cast<HttpRequest*>(fetch->userData);
        if (request == nullptr) return;  // released before the browser answered
        request->_answered = true;
        request->_responseCode = fetch->status;
        const auto bytes = static_cast<std::size_t>(fetch->numBytes);
        if (bytes > request->_maxBodyBytes) {
            request->_bodyTooLarge = true;
        } else if (fetch->data != nullptr) {
            request->_text.assign(fetch->data, bytes);
        }
        if (fetch->status == 0) {
            const double elapsedMs = emscripten_get_now() - request->_startedMs;
            request->_transportError =
                elapsedMs >= static_cast<double>(request->_timeoutMs)
                    ? "Operation timed out after " + std::to_string(static_cast<long>(elapsedMs)) + " milliseconds"
                    : std::string("Could not connect (the browser refused or lost the request)");
        }
    }
};

namespace {

bool IsHttpUrl(const std::string& url) {
    return url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0;
}

}  // namespace

void HttpRequest::Start(HttpClient& client, const HttpClientSettings&, long timeoutMs) {
    if (!IsHttpUrl(_url)) {
        Debug::LogWarning("HTTP GET " + RedactedUrl(_url) + " failed: only http and https are fetched");
        Finish("Unsupported protocol");
        return;
    }
    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::strcpy(attr.requestMethod, "GET");
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    attr.timeoutMSecs = static_cast<unsigned long>(timeoutMs);
    attr.userData = this;
    attr.onsuccess = &FetchCallbacks::Answered;
    attr.onerror = &FetchCallbacks::Answered;
    _timeoutMs = timeoutMs;
    _startedMs = emscripten_get_now();
    emscripten_fetch_t* fetch = emscripten_fetch(&attr, _url.c_str());
    if (fetch == nullptr) {
        Debug::LogError("HttpRequest: the browser cannot start a fetch of " + RedactedUrl(_url));
        Finish("cannot start the transfer");
        return;
    }
    _easy = fetch;
    client.Add(*this, fetch);
    _client = &client;
}

void HttpRequest::Complete(int) {
    std::string error;
    if (_bodyTooLarge) {
        _text.clear();  // a cut-off body must not pass for the real one
        error = "response body larger than " + std::to_string(_maxBodyBytes) + " bytes";
    } else if (_responseCode == 0) {
        error = _transportError;
    } else if (_responseCode >= 400) {
        error = "HTTP " + std::to_string(_responseCode);
    }
    ReleaseTransfer();
    if (!error.empty()) Debug::LogWarning("HTTP GET " + RedactedUrl(_url) + " failed: " + error);
    Finish(std::move(error));
}

void HttpRequest::ReleaseTransfer() {
    if (_client != nullptr) _client->Remove(*this);
    if (_easy != nullptr) {
        auto* fetch = static_cast<emscripten_fetch_t*>(_easy);
        fetch->userData = nullptr;  // an answer still on its way finds no request
        emscripten_fetch_close(fetch);
        _easy = nullptr;
    }
}

}  // namespace Engine
