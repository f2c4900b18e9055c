#include "engine/net/HttpRequest.h"

#include "engine/core/Debug.h"
#include "engine/net/CurlLibrary.h"
#include "engine/net/HttpClient.h"

#include <utility>

namespace Engine {

namespace {

// The URL without user info, query or fragment, so logs never carry credentials or tokens.
std::string RedactedUrl(const std::string& url) {
    std::string shown = url.substr(0, url.find_first_of("?#"));
    const std::size_t authority = shown.find("://");
    const std::size_t start = authority == std::string::npos ? 0 : authority + 3;
    const std::size_t at = shown.find('@', start);
    if (at != std::string::npos && at < shown.find('/', start)) {
        shown.erase(start, at + 1 - start);
    }
    return shown;
}

}  // namespace

HttpRequest::HttpRequest(Key, std::string url, std::size_t maxBodyBytes)
    : _url(std::move(url)), _maxBodyBytes(maxBodyBytes) {}

HttpRequest::~HttpRequest() {
    ReleaseTransfer();
}

void HttpRequest::SetOnDone(DoneCallback callback) {
    if (_done) {
        if (callback) {
            callback(*this);
        }
        return;
    }
    _onDone = std::move(callback);
}

void HttpRequest::Abort() {
    if (_done) {
        return;
    }
    ReleaseTransfer();
    Finish("aborted");
    NotifyDone();
}

void HttpRequest::Dispose() {
    _onDone = nullptr;
    ReleaseTransfer();
    if (!_done) {
        Finish("disposed");
    }
}

void HttpRequest::Start(HttpClient& client, const HttpClientSettings& settings, long timeoutMs) {
    const CurlLibrary* curl = Curl();
    CURL* easy = curl ? curl->easy_init() : nullptr;
    if (easy == nullptr) {
        Debug::LogError("HttpRequest: curl_easy_init failed for " + RedactedUrl(_url));
        Finish("cannot create a transfer");
        return;
    }
    _easy = easy;
    _transportError.assign(CURL_ERROR_SIZE, '\0');
    bool configured = true;
    const auto set = [&](CURLoption option, auto value) {
        configured = configured && curl->easy_setopt(easy, option, value) == CURLE_OK;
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
    _client = &client;
}

void HttpRequest::Complete(int curlCode) {
    const auto code = static_cast<CURLcode>(curlCode);
    long status = 0;
    const CurlLibrary& curl = *Curl();  // a transfer exists, so libcurl is loaded
    if (curl.easy_getinfo(static_cast<CURL*>(_easy), CURLINFO_RESPONSE_CODE, &status) == CURLE_OK) {
        _responseCode = status;
    }
    std::string error;
    if (_bodyTooLarge || code == CURLE_FILESIZE_EXCEEDED) {
        _text.clear();  // a cut-off body must not pass for the real one
        error = "response body larger than " + std::to_string(_maxBodyBytes) + " bytes";
    } else if (code != CURLE_OK) {
        error = _transportError.c_str()[0] != '\0' ? std::string(_transportError.c_str()) : curl.easy_strerror(code);
    } else if (_responseCode >= 400) {
        error = "HTTP " + std::to_string(_responseCode);
    }
    ReleaseTransfer();
    if (!error.empty()) {
        Debug::LogWarning("HTTP GET " + RedactedUrl(_url) + " failed: " + error);
    }
    Finish(std::move(error));
}

void HttpRequest::Close(const std::string& error) {
    _onDone = nullptr;
    ReleaseTransfer();
    Finish(error);
}

void HttpRequest::Finish(std::string error) {
    _done = true;
    _error = std::move(error);
}

void HttpRequest::NotifyDone() {
    // Moved out first: the callback may set a new one, dispose or drop this request.
    DoneCallback callback = std::move(_onDone);
    _onDone = nullptr;
    if (callback) {
        callback(*this);
    }
}

void HttpRequest::ReleaseTransfer() {
    if (_client != nullptr) {
        _client->Remove(*this);
    }
    if (_easy != nullptr) {
        Curl()->easy_cleanup(static_cast<CURL*>(_easy));
        _easy = nullptr;
    }
}

std::size_t HttpRequest::WriteBody(char* data, std::size_t size, std::size_t count, void* target) {
    auto& request = *static_cast<HttpRequest*>(target);
    const std::size_t bytes = size * count;
    if (bytes > request._maxBodyBytes - request._text.size()) {
        request._bodyTooLarge = true;
        return 0;  // anything but `bytes` makes curl stop with a write error
    }
    request._text.append(data, bytes);
    return bytes;
}

}  // namespace Engine
