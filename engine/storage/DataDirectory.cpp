/*
 * Chooses the per-user data folder from the environment and creates folders on request. The lookup
 * touches no disk, so a caller has to pass the result to EnsureDirectory before using it.
 */
#include "engine/storage/DataDirectory.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "engine/core/Debug.h"

namespace Engine {
namespace {

namespace fs = std::filesystem;

// Relative values are ignored, as the XDG base-directory rules ask.
fs::path AbsoluteFromEnvironment(const char* name) {
    const char* value = std::getenv(name);
    // Unset and empty variables both give an empty path, which makes DefaultDataDirectory try its
    // next choice.
    if (!value || !*value) return {};
    fs::path path(value);
    return path.is_absolute() ? path : fs::path();
}

}  // namespace

std::string DefaultDataDirectory() {
    fs::path xdg = AbsoluteFromEnvironment("XDG_DATA_HOME");
    if (!xdg.empty()) return (xdg / "rooftop").string();
    fs::path home = AbsoluteFromEnvironment("HOME");
    if (!home.empty()) return (home / ".local" / "share" / "rooftop").string();
    return {};
}

bool EnsureDirectory(const std::string& path) {
    std::error_code error;
    fs::create_directories(path, error);
    if (!error && fs::is_directory(path, error)) return true;
    // The error can come from the creation or from the is_directory query, since both report into
    // the same variable.
    std::string why = error ? error.message() : "it exists and is not a folder";
    Debug::LogError("Storage: cannot use the data folder '" + path + "': " + why);
    return false;
}

}  // namespace Engine
