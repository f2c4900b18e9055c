#pragma once
// One HTTP GET transfer, created by HttpClient::Get and advanced by HttpClient::Poll. The holder
// owns it: disposing it or dropping the last reference while in flight cancels the transfer.
// Once done, its fields no longer change; the completion callback runs at most once.

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

namespace Engine {

class HttpClient;
struct HttpClientSettings;

class HttpRequest : public std::enable_shared_from_this<HttpRequest> {
public:
    using DoneCallback = std::function<void(HttpRequest& request)>;

    // Only HttpClient creates requests (the key is its private type).
    class Key {
        friend class HttpClient;
        Key() = default;
    };
    HttpRequest(Key, std::string url, std::size_t maxBodyBytes);
    ~HttpRequest();
    HttpRequest(const HttpRequest&) = delete;
    HttpRequest& operator=(const HttpRequest&) = delete;

    const std::string& Url() const { return _url; }
    bool IsDone() const { return _done; }
    // HTTP status of the last response; 0 when no response arrived.
    long ResponseCode() const { return _responseCode; }
    // The response body (also for error statuses), up to the client's body limit.
    const std::string& Text() const { return _text; }
    // Empty on success; otherwise why the request failed: a transport error, a timeout,
    // "HTTP <status>" for statuses >= 400, "aborted", "disposed" or "client closed".
    const std::string& Error() const { return _error; }

    // Runs callback once when the request completes or is aborted (at once if already done).
    // Not called for Dispose or when the client closes.
    void SetOnDone(DoneCallback callback);

    // Stops the transfer at once: done, with error "aborted"; the callback runs.
    void Abort();
    // Releases the transfer's resources; in flight, it ends with error "disposed" and no callback.
    // Safe to call more than once.
    void Dispose();

private:
    friend class HttpClient;

    // Creates the transfer and registers it with the client; on failure the request is done with an error.
    void Start(HttpClient& client, const HttpClientSettings& settings, long timeoutMs);
    // The client has removed the finished transfer: read the outcome and free the transfer.
    void Complete(int curlCode);
    // The client is closing: free the transfer and end with error, without callback.
    void Close(const std::string& error);
    void Finish(std::string error);
    void NotifyDone();
    void ReleaseTransfer();
    static std::size_t WriteBody(char* data, std::size_t size, std::size_t count, void* request);

    std::string _url;
    std::size_t _maxBodyBytes;
    HttpClient* _client = nullptr;  // set while registered; the client clears it before it dies
    void* _easy = nullptr;          // CURL easy handle while the transfer exists
    std::string _transportError;    // curl's error buffer for _easy
    DoneCallback _onDone;
    std::string _text;
    std::string _error;
    long _responseCode = 0;
    bool _done = false;
    bool _bodyTooLarge = false;
    // The browser's fetch answers between frames; the client completes the request in Poll.
    friend struct FetchCallbacks;
    bool _answered = false;
};

}  // namespace Engine
