#include <cstdint>
#include <cstdlib>
#include <string>
#include <unordered_map>
#include <utility>

#include <emscripten/emscripten.h>

#include "engine/core/Debug.h"
#include "engine/net/HttpClient.h"
#include "engine/net/HttpLog.h"
#include "engine/net/HttpRequest.h"

// The transfer of a request in the browser: the page's fetch(), with the native transfer's
// timeouts, body limit and outcomes. The browser follows redirects and sets the user agent
// itself. A cross-origin server that sends no CORS headers still answers, but the browser hides
// the answer: the request then succeeds with code 0 and no body (the server was reached, which is
// what a reachability probe asks), as told apart from an unreachable one by an opaque fetch.
namespace Engine {
namespace {

// How the page's fetch ended (the numbers the script passes back).
enum class FetchEnd { Answered = 0, TimedOut = 1, Unreachable = 2, TooLarge = 3 };

// Transfers in flight by id: the script's callback finds its request, or none once released.
std::unordered_map<int, HttpRequest*>& InFlight() {
    static std::unordered_map<int, HttpRequest*> requests;
    return requests;
}

// clang-format off
EM_JS(void, rooftop_fetch_start, (int id, const char* urlText, double timeoutMs, double maxBytes), {
    const url = UTF8ToString(urlText);
    const controller = new AbortController();
    const fetches = Module.rooftopFetches || (Module.rooftopFetches = {});
    fetches[id] = controller;
    const started = performance.now();
    let timedOut = false;
    const timer = setTimeout(() => { timedOut = true; controller.abort(); }, timeoutMs);
    const end = (kind, status, bytes) => {
        clearTimeout(timer);
        if (fetches[id] !== controller) return;  // released, or aborted by the game
        delete fetches[id];
        const size = bytes ? bytes.length : 0;
        const data = size ? _malloc(size) : 0;
        if (size) HEAPU8.set(bytes, data);
        Module._rooftop_fetch_end(id, kind, status, data, size, Math.round(performance.now() - started));
    };
    const failed = () => end(timedOut ? 1 : 2, 0, null);
    (async () => {
        let response;
        try {
            response = await fetch(url, { signal: controller.signal, credentials: 'omit', cache: 'no-store' });
        } catch (e) {
            if (timedOut) return failed();
            try {
                await fetch(url, { mode: 'no-cors', signal: controller.signal, credentials: 'omit', cache: 'no-store' });
            } catch (e2) {
                return failed();
            }
            return end(0, -1, null);  // reached: the browser withholds the answer
        }
        try {
            const chunks = [];
            let total = 0;
            const reader = response.body ? response.body.getReader() : null;
            while (reader) {
                const part = await reader.read();
                if (part.done) break;
                total += part.value.length;
                if (total > maxBytes) { controller.abort(); return end(3, response.status, null); }
                chunks.push(part.value);
            }
            const body = new Uint8Array(total);
            let at = 0;
            for (const c of chunks) { body.set(c, at); at += c.length; }
            end(0, response.status, body);
        } catch (e) {
            failed();
        }
    })();
});

EM_JS(void, rooftop_fetch_abort, (int id), {
    const fetches = Module.rooftopFetches || {};
    const controller = fetches[id];
    delete fetches[id];
    if (controller) controller.abort();
});
// clang-format on

}  // namespace

struct FetchCallbacks {
    static void End(int id, int kind, int status, char* data, int size, int elapsedMs) {
        auto& inFlight = InFlight();
        const auto found = inFlight.find(id);
        if (found == inFlight.end()) {
            std::free(data);
            return;
        }
        HttpRequest& request = *found->second;
        request._answered = true;
        request._responseCode = status > 0 ? status : 0;
        if (data != nullptr) request._text.assign(data, static_cast<std::size_t>(size));
        std::free(data);
        switch (static_cast<FetchEnd>(kind)) {
            case FetchEnd::Answered:
                request._transportError.clear();
                break;
            case FetchEnd::TimedOut:
                request._transportError = "Operation timed out after " + std::to_string(elapsedMs) + " milliseconds";
                break;
            case FetchEnd::Unreachable:
                request._transportError = "Could not connect to the server";
                break;
            case FetchEnd::TooLarge:
                request._bodyTooLarge = true;
                break;
        }
    }
};

extern "C" EMSCRIPTEN_KEEPALIVE void rooftop_fetch_end(int id, int kind, int status, char* data, int size,
                                                       int elapsedMs) {
    FetchCallbacks::End(id, kind, status, data, size, elapsedMs);
}

void HttpRequest::Start(HttpClient& client, const HttpClientSettings&, long timeoutMs) {
    if (_url.rfind("http://", 0) != 0 && _url.rfind("https://", 0) != 0) {
        Debug::LogWarning("HTTP GET " + RedactedUrl(_url) + " failed: only http and https are fetched");
        Finish("Unsupported protocol");
        return;
    }
    static int s_nextId = 0;
    const int id = ++s_nextId;
    InFlight()[id] = this;
    _easy = reinterpret_cast<void*>(static_cast<std::intptr_t>(id));
    rooftop_fetch_start(id, _url.c_str(), static_cast<double>(timeoutMs), static_cast<double>(_maxBodyBytes));
    client.Add(*this, _easy);
    _client = &client;
}

void HttpRequest::Complete(int) {
    std::string error;
    if (_bodyTooLarge) {
        _text.clear();  // a cut-off body must not pass for the real one
        error = "response body larger than " + std::to_string(_maxBodyBytes) + " bytes";
    } else if (!_transportError.empty()) {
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
        const int id = static_cast<int>(reinterpret_cast<std::intptr_t>(_easy));
        InFlight().erase(id);
        rooftop_fetch_abort(id);  // an answer still on its way finds no request
        _easy = nullptr;
    }
}

}  // namespace Engine
