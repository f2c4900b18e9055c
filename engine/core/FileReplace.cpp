#include "engine/core/FileReplace.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#include <unistd.h>

namespace Engine {
namespace {

namespace fs = std::filesystem;

std::string ErrnoText() {
    return std::strerror(errno);
}

// Writes and flushes to the disk; false with the reason at the first failure.
bool WriteAll(std::FILE* file, const void* data, std::size_t size, std::string& reason) {
    if (size > 0 && std::fwrite(data, 1, size, file) != size) {
        reason = "cannot write: " + ErrnoText();
        return false;
    }
    if (std::fflush(file) != 0 || ::fsync(::fileno(file)) != 0) {
        reason = "cannot write: " + ErrnoText();
        return false;
    }
    return true;
}

}  // namespace

bool WriteFileReplacing(const std::string& path, const void* data, std::size_t size, std::string& reason) {
    std::error_code error;
    fs::file_status status = fs::status(path, error);
    // A path that does not exist yet passes; a directory or device is refused.
    if (fs::exists(status) && !fs::is_regular_file(status)) {
        reason = "it exists and is not a regular file";
        return false;
    }
    // Kept in the target's directory because rename cannot cross file systems; the process id
    // keeps two processes apart.
    const std::string temporary = path + ".partial-" + std::to_string(::getpid());
    std::FILE* file = std::fopen(temporary.c_str(), "wb");
    if (!file) {
        reason = "cannot create " + temporary + ": " + ErrnoText();
        return false;
    }
    bool written = WriteAll(file, data, size, reason);
    // Closed even after a failed write, but then the first reason is kept.
    if (std::fclose(file) != 0 && written) {
        reason = "cannot write: " + ErrnoText();
        written = false;
    }
    if (written) {
        fs::rename(temporary, path, error);
        if (!error) return true;
        reason = "cannot rename " + temporary + " to it: " + error.message();
    }
    fs::remove(temporary, error);
    return false;
}

}  // namespace Engine
