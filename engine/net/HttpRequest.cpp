/*
 * Handles how a request ends and who hears of it. Abort, Dispose and Close each free the transfer
 * before marking the request done; they differ in whether the callback runs and whether an earlier
 * outcome is kept.
 */
#include "engine/net/HttpRequest.h"

#include "engine/core/Debug.h"
#include "engine/net/HttpClient.h"
#include "engine/net/HttpLog.h"

#include <utility>

namespace Engine {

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
    // Comes last, since the callback may drop the last reference to this request.
    NotifyDone();
}

void HttpRequest::Dispose() {
    _onDone = nullptr;
    ReleaseTransfer();
    // A request that had already finished keeps its own error, or its success.
    if (!_done) {
        Finish("disposed");
    }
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
    // A moved-from std::function has an unspecified state, so it is emptied explicitly.
    _onDone = nullptr;
    if (callback) {
        callback(*this);
    }
}

}  // namespace Engine
