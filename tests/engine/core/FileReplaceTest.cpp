// A file is written whole or not at all, and what cannot be replaced is left alone.

#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <sys/resource.h>

#include "engine/core/FileReplace.h"
#include "support/EngineTest.h"
#include "support/TempFolder.h"

namespace Engine {
namespace {

namespace fs = std::filesystem;

// Gives each test its own scratch folder, with helpers to read a file back and to spot leftovers
// beside it.
class FileReplaceTest : public ::testing::Test {
protected:
    // Binary mode keeps the bytes as they are on disk, so the comparison with what was written is
    // exact.
    static std::string Read(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // Everything in the folder but `except`.
    std::vector<std::string> Others(const std::string& except) const {
        // Temporary files are found by listing what else is there, so the tests need not know how
        // such files are named.
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder)) {
            if (entry.path().filename() != except) names.push_back(entry.path().filename().string());
        }
        return names;
    }
    // Must stay declared before `folder`, whose initializer asks it for the path; members are
    // initialized in declaration order.
    Testing::TempFolder scratch{"rooftop-file-replace"};
    fs::path folder = scratch.Path();
    std::string reason;
};

TEST_F(FileReplaceTest, ReplacesTheOldFileAndLeavesNoTemporaryOne) {
    fs::path target = folder / "shot.png";
    std::ofstream(target) << "old";
    const std::string bytes(70000, 'x');
    ASSERT_TRUE(WriteFileReplacing(target.string(), bytes.data(), bytes.size(), reason)) << reason;
    EXPECT_EQ(Read(target), bytes);
    EXPECT_TRUE(Others("shot.png").empty());
}

// Going over the file size limit raises SIGXFSZ, which ends the process by default. With the
// signal ignored, the write call fails with an error instead, and WriteFileReplacing has to handle
// it.
TEST_F(FileReplaceTest, AWriteCutShortLeavesTheOldFileAndNoPartialOne) {
    fs::path target = folder / "shot.png";
    std::ofstream(target) << "old";
    // A file size limit makes the disk "full" after 4 KB, as a nearly full disk would.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit previous{};
    ::getrlimit(RLIMIT_FSIZE, &previous);
    // Only the soft limit is lowered. The hard limit stays as it was, so the process may raise the
    // soft one again afterwards.
    rlimit small = previous;
    small.rlim_cur = 4096;
    ::setrlimit(RLIMIT_FSIZE, &small);
    // 70000 bytes against a limit of 4096, so the write cannot complete.
    const std::string bytes(70000, 'x');
    // The result is kept and checked only after the limit is back, so that nothing the checks
    // write can run into it.
    bool written = WriteFileReplacing(target.string(), bytes.data(), bytes.size(), reason);
    ::setrlimit(RLIMIT_FSIZE, &previous);
    EXPECT_FALSE(written);
    EXPECT_NE(reason.find("cannot write"), std::string::npos) << reason;
    EXPECT_EQ(Read(target), "old");
    EXPECT_TRUE(Others("shot.png").empty());
}

struct Unwritable {
    const char* name;
    // Empty means the fixture's own folder, whose path does not exist yet when the parameters are
    // built.
    std::string path;
    const char* reason;
};

class UnwritableTargetTest : public FileReplaceTest, public ::testing::WithParamInterface<Unwritable> {};

TEST_P(UnwritableTargetTest, IsRefusedWithTheReasonAndLeftAlone) {
    const Unwritable& c = GetParam();
    std::string path = c.path.empty() ? folder.string() : c.path;
    // The reason tells why it was refused: for the device it must be the kind of file, not a
    // failed write, although /dev/full fails every write as a full disk would.
    EXPECT_FALSE(WriteFileReplacing(path, "png", 3, reason));
    EXPECT_NE(reason.find(c.reason), std::string::npos) << reason;
    // No entry has an empty name, so this lists the whole folder, which must still be empty.
    EXPECT_TRUE(Others("").empty());
}

// The generator's names become part of the test names, where gtest allows no spaces or
// punctuation.
INSTANTIATE_TEST_SUITE_P(Targets, UnwritableTargetTest,
                         ::testing::Values(Unwritable{"AFolder", "", "not a regular file"},
                                           Unwritable{"ADevice", "/dev/full", "not a regular file"},
                                           Unwritable{"InAMissingFolder", "/nonexistent-rooftop/shot.png",
                                                      "cannot create"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Engine
