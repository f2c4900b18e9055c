#pragma once
// A folder of one test's own: a fresh, uniquely named folder under the system's temporary folder
// ($TMPDIR, else /tmp), removed with all it holds when the object goes. Tests write their files
// here, never to a fixed name that two runs at once would share.

#include <stdlib.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <system_error>

namespace Engine::Testing {

class TempFolder {
public:
    // `prefix` starts the folder's name, so that what a crashed test left can be traced back.
    explicit TempFolder(const std::string& prefix = "rooftop-test") {
        std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
        if (!mkdtemp(pattern.data())) throw std::system_error(errno, std::generic_category(), "mkdtemp " + pattern);
        _path = pattern;
    }
    ~TempFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(_path, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return _path; }
    // The path of `name` inside the folder (nothing is created).
    std::string File(const std::string& name) const { return (_path / name).string(); }

private:
    std::filesystem::path _path;
};

}  // namespace Engine::Testing
