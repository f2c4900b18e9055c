#pragma once
// Helpers for the storage tests: the tests' temporary folder, whole-file reads, writes
// and comparisons, and a capture of the errors logged while it lives (their echo to stderr muted).

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Debug.h"
#include "support/TempFolder.h"

namespace Engine::StorageTest {

using Engine::Testing::TempFolder;

inline std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // A file that cannot be opened reads as an empty string, just like an empty file.
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Compares a file with the expected bytes without printing kilobytes of binary on a mismatch.
inline ::testing::AssertionResult HasBytes(const std::string& path, const std::string& expected) {
    std::string actual = ReadBytes(path);
    if (actual == expected) return ::testing::AssertionSuccess();
    // Ends at the first differing index: "abc" against "abd" gives 2. If one string is the start
    // of the other, it ends at the shorter length.
    std::size_t first = 0;
    while (first < actual.size() && first < expected.size() && actual[first] == expected[first]) ++first;
    return ::testing::AssertionFailure() << path << " holds " << actual.size() << " bytes, expected " << expected.size()
                                         << "; they differ from byte " << first;
}

inline void WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

class ErrorCapture {
public:
    ErrorCapture() {
        Debug::SetEchoToStderr(false);
        _id = Debug::AddLogListener([this](const std::string& text, const std::string&, LogType type) {
            if (type == LogType::Error) Errors.push_back(text);
        });
    }
    ~ErrorCapture() {
        Debug::RemoveLogListener(_id);
        Debug::SetEchoToStderr(true);
    }
    // The listener holds this object's address and the destructor removes it by id, so a copy
    // would remove the same listener a second time.
    ErrorCapture(const ErrorCapture&) = delete;
    ErrorCapture& operator=(const ErrorCapture&) = delete;

    bool AnyMentions(const std::string& text) const {
        for (const std::string& error : Errors) {
            if (error.find(text) != std::string::npos) return true;
        }
        return false;
    }

    std::vector<std::string> Errors;

private:
    std::uint32_t _id = 0;
};

}  // namespace Engine::StorageTest
