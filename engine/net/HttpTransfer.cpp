/*
 * Carries a request from a configured easy handle to its final result. Start sets the handle up
 * and registers it, WriteBody collects the body while the client polls, and Complete turns curl's
 * code into the request's error. ReleaseTransfer undoes Start from any stage, so the failure paths
 * use it as well.
 */
#include "engine/core/Debug.h"
#include "engine/net/HttpClient.h"
#include "engine/net/HttpLog.h"
#include "engine/net/HttpRequest.h"

#include <curl/curl.h>
#include <utility>

// The transfer of a request on libcurl (the browser build has its own, on fetch).
namespace Engine {

void HttpRequest::Start(HttpClient& client, const HttpClientSettings& settings, long timeoutMs) {
    CURL* easy = curl_easy_init();
    if (easy == nullptr) {
        Debug::LogError("HttpRequest: curl_easy_init failed for " + RedactedUrl(_url));
        Finish("cannot create a transfer");
        return;
    }
    // Stored before anything can fail, so that ReleaseTransfer finds the handle and frees it.
    _easy = easy;
    // Curl writes messages straight into this buffer, so the string must not be resized while the
    // handle lives. Zero-filled, it reads as empty until then.
    _transportError.assign(CURL_ERROR_SIZE, '\0');
    bool configured = true;
    const auto set = [&](CURLoption option, auto value) {
        // After the first refusal the remaining options are skipped, and one check below covers
        // them all.
        configured = configured && curl_easy_setopt(easy, option, value) == CURLE_OK;
    };
    set(CURLOPT_URL, _url.c_str());
    set(CURLOPT_HTTPGET, 1L);
    set(CURLOPT_NOSIGNAL, 1L);  // no SIGALRM for timeouts: the game owns its signals
    set(CURLOPT_PROTOCOLS_STR, "http,https");
    set(CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    set(CURLOPT_FOLLOWLOCATION, 1L);
    set(CURLOPT_MAXREDIRS, settings.MaxRedirects);
    set(CURLOPT_SSL_VERIFYPEER, 1L);
    set(CURLOPT_SSL_VERIFYHOST, 2L);
    set(CURLOPT_TIMEOUT_MS, timeoutMs);
    set(CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(_maxBodyBytes));
    set(CURLOPT_WRITEFUNCTION, &HttpRequest::WriteBody);
    set(CURLOPT_WRITEDATA, static_cast<void*>(this));
    set(CURLOPT_ERRORBUFFER, _transportError.data());
    set(CURLOPT_USERAGENT, settings.UserAgent.c_str());
    set(CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");  // loopback never goes through a proxy
    if (!configured) {
        Debug::LogError("HttpRequest: curl rejected the transfer options for " + RedactedUrl(_url));
        ReleaseTransfer();
        Finish("cannot configure the transfer");
        return;
    }
    if (!client.Add(*this, easy)) {
        Debug::LogError("HttpRequest: the client cannot start a transfer for " + RedactedUrl(_url));
        ReleaseTransfer();
        Finish("cannot start the transfer");
        return;
    }
    // Set only after registration, so the failure paths above free the handle without going
    // through the client's Remove.
    _client = &client;
}

void HttpRequest::Complete(int curlCode) {
    const auto code = static_cast<CURLcode>(curlCode);
    long status = 0;
    // Read while the handle exists; ReleaseTransfer below frees it.
    if (curl_easy_getinfo(static_cast<CURL*>(_easy), CURLINFO_RESPONSE_CODE, &status) == CURLE_OK) {
        _responseCode = status;
    }
    std::string error;
    // Tested before the general error: a body stopped by WriteBody arrives as a write error, and
    // one whose announced length is too large as this code.
    if (_bodyTooLarge || code == CURLE_FILESIZE_EXCEEDED) {
        _text.clear();  // a cut-off body must not pass for the real one
        error = "response body larger than " + std::to_string(_maxBodyBytes) + " bytes";
    } else if (code != CURLE_OK) {
        error = _transportError.c_str()[0] != '\0' ? std::string(_transportError.c_str()) : curl_easy_strerror(code);
    } else if (_responseCode >= 400) {
        error = "HTTP " + std::to_string(_responseCode);
    }
    ReleaseTransfer();
    if (!error.empty()) {
        Debug::LogWarning("HTTP GET " + RedactedUrl(_url) + " failed: " + error);
    }
    Finish(std::move(error));
}

void HttpRequest::ReleaseTransfer() {
    // Remove needs the live handle, so it goes before the cleanup. It also clears the client
    // pointer, which makes a second call harmless.
    if (_client != nullptr) {
        _client->Remove(*this);
    }
    if (_easy != nullptr) {
        curl_easy_cleanup(static_cast<CURL*>(_easy));
        _easy = nullptr;
    }
}

std::size_t HttpRequest::WriteBody(char* data, std::size_t size, std::size_t count, void* target) {
    auto& request = *static_cast<HttpRequest*>(target);
    const std::size_t bytes = size * count;
    // With a limit of 100 and 90 bytes held, a chunk of 10 fits and one of 11 stops the transfer.
    // The text never exceeds the limit, so the subtraction cannot wrap.
    if (bytes > request._maxBodyBytes - request._text.size()) {
        request._bodyTooLarge = true;
        return 0;  // anything but `bytes` makes curl stop with a write error
    }
    request._text.append(data, bytes);
    return bytes;
}

}  // namespace Engine
