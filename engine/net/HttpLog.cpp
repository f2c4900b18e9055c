/*
 * Prepares two values for the transports: a URL shortened for log messages and a timeout in whole
 * milliseconds.
 */
#include "engine/net/HttpLog.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Debug.h"
#include "engine/net/HttpClient.h"

namespace Engine {

std::string RedactedUrl(const std::string& url) {
    std::string shown = url.substr(0, url.find_first_of("?#"));
    const std::size_t authority = shown.find("://");
    // For "https" the separator is found at 5, so the authority starts at 8.
    const std::size_t start = authority == std::string::npos ? 0 : authority + 3;
    const std::size_t at = shown.find('@', start);
    // An @ after the first slash belongs to the path and stays. Without a slash, find gives npos
    // and the test still holds.
    if (at != std::string::npos && at < shown.find('/', start)) {
        shown.erase(start, at + 1 - start);
    }
    return shown;
}

long TransferTimeoutMs(const HttpClientSettings& settings, double timeoutSeconds) {
    constexpr double kMaxTimeoutSeconds = 24.0 * 3600.0;
    if (!std::isfinite(timeoutSeconds) || timeoutSeconds <= 0.0) {
        Debug::LogWarning("HttpClient: timeout " + std::to_string(timeoutSeconds) + " s is not positive; using " +
                          std::to_string(settings.DefaultTimeoutSeconds) + " s");
        timeoutSeconds = settings.DefaultTimeoutSeconds;
    }
    // The lower bound keeps the result at 1 ms or more, since curl reads 0 as no timeout. 1.2345 s
    // rounds up to 1235 ms, and the one-day cap of 86,400,000 fits a 32-bit long.
    const double timeoutMs = std::clamp(timeoutSeconds, 0.001, kMaxTimeoutSeconds) * 1000.0;
    return static_cast<long>(std::ceil(timeoutMs));
}

}  // namespace Engine
