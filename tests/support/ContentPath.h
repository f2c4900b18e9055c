#pragma once
// Where tests find the game's own content (the folder the app ships), for tests that check it
// or play on it rather than on a small fixture.

#include <string>

namespace Engine::Testing {

// A path under content/, or the folder itself for an empty `relative`. (Appended piece by piece:
// g++ 12 warns falsely on literal + string chains.)
inline std::string ContentPath(const std::string& relative = {}) {
    std::string path = ROOFTOP_SOURCE_DIR;
    path += "/content";
    if (relative.empty()) return path;
    path += '/';
    path += relative;
    return path;
}

}  // namespace Engine::Testing
