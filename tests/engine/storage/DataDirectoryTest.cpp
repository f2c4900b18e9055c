/*
 * Checks how the default data folder is worked out from the environment and how a folder is made
 * on disk. The environment cases change the real variables of the test process, so a scoped guard
 * puts them back after each row. The folder cases work on paths inside a temporary folder and read
 * the reported failures through an error capture.
 */
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <optional>

#include "StorageTestSupport.h"
#include "engine/storage/DataDirectory.h"

namespace Engine {
namespace {

using StorageTest::ErrorCapture;
using StorageTest::TempFolder;

// Sets or clears an environment variable for the life of the object, then restores it.
class ScopedEnvironment {
public:
    ScopedEnvironment(const char* name, const char* value) : _name(name) {
        // The old value is copied into a string because a later setenv or unsetenv may invalidate
        // the pointer getenv returned.
        if (const char* old = getenv(name)) _old = old;
        // A null value unsets the variable, while "" sets it to empty; the table below tests both.
        value ? setenv(name, value, 1) : unsetenv(name);
    }
    ~ScopedEnvironment() { _old ? setenv(_name, _old->c_str(), 1) : unsetenv(_name); }
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    // Kept as a bare pointer, so the name must outlive the guard; the callers here pass literals.
    const char* _name;
    std::optional<std::string> _old;
};

TEST(DataDirectory, FollowsXdgDataHomeThenHomeAndIgnoresRelativeValues) {
    struct Case {
        const char* xdgDataHome;  // nullptr: unset
        const char* home;
        const char* expected;
    };
    const Case cases[] = {
        {"/xdg/data", "/home/ace", "/xdg/data/rooftop"},
        {nullptr, "/home/ace", "/home/ace/.local/share/rooftop"},
        {"", "/home/ace", "/home/ace/.local/share/rooftop"},
        {"relative/data", "/home/ace", "/home/ace/.local/share/rooftop"},
        {"/xdg/data", nullptr, "/xdg/data/rooftop"},
        {nullptr, nullptr, ""},
        {nullptr, "relative", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("XDG_DATA_HOME=") + (c.xdgDataHome ? c.xdgDataHome : "(unset)") +
                     " HOME=" + (c.home ? c.home : "(unset)"));
        ScopedEnvironment xdg("XDG_DATA_HOME", c.xdgDataHome);
        // Both guards end with the loop body, so a row never sees the values of the row before it.
        ScopedEnvironment home("HOME", c.home);
        EXPECT_EQ(DefaultDataDirectory(), c.expected);
    }
}

TEST(DataDirectory, EnsureDirectoryCreatesMissingParentsAndAcceptsAnExistingFolder) {
    TempFolder folder;
    std::string nested = folder.File("a/b/rooftop");
    EXPECT_TRUE(EnsureDirectory(nested));
    EXPECT_TRUE(std::filesystem::is_directory(nested));
    EXPECT_TRUE(EnsureDirectory(nested));
}

TEST(DataDirectory, EnsureDirectoryRefusesAFileWithAnErrorNamingIt) {
    TempFolder folder;
    std::string file = folder.File("taken");
    StorageTest::WriteBytes(file, "x");
    ErrorCapture errors;
    EXPECT_FALSE(EnsureDirectory(file));
    // Here the file stands where a parent folder is needed, which must fail as well and be
    // reported under the longer path.
    EXPECT_FALSE(EnsureDirectory(file + "/rooftop"));
    EXPECT_EQ(errors.Errors.size(), 2u);
    EXPECT_TRUE(errors.AnyMentions("'" + file + "'"));
    EXPECT_TRUE(errors.AnyMentions("'" + file + "/rooftop'"));
}

}  // namespace
}  // namespace Engine
