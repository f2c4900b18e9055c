#pragma once
// What the HTTP transports share: URLs as logs show them, and the timeout of a transfer.

#include <string>

namespace Engine {

struct HttpClientSettings;

// The URL without user info, query or fragment, so logs never carry credentials or tokens.
std::string RedactedUrl(const std::string& url);
// Milliseconds a transfer may take: the default for non-positive or non-finite seconds (logged),
// at most a day.
long TransferTimeoutMs(const HttpClientSettings& settings, double timeoutSeconds);

}  // namespace Engine
