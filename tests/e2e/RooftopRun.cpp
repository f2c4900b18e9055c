/*
 * Starts the built game through a shell and collects what it leaves behind. Standard output comes
 * back over a pipe, while standard error goes to a file that is read once the process has ended
 * and is then deleted. The line helpers search only the captured standard output. The folder has
 * to exist before a run, since the shell changes into it first.
 */
#include "RooftopRun.h"

#include <sys/wait.h>

#include <array>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

namespace Rooftop::EndToEnd {

std::vector<std::string> RunResult::Lines(const std::string& prefix) const {
    std::vector<std::string> found;
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);) {
        // With position 0, rfind can match only at the start of the line.
        if (line.rfind(prefix, 0) == 0) found.push_back(line);
    }
    return found;
}

std::string RunResult::After(const std::string& prefix) const {
    const std::vector<std::string> found = Lines(prefix);
    return found.empty() ? std::string() : found.front().substr(prefix.size());
}

std::string FreshFolder(const std::string& name) {
    const std::filesystem::path folder = std::filesystem::path(ROOFTOP_BINARY_DIR) / "e2e" / name;
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder.string();
}

RunResult RunRooftop(const std::string& folder, const std::string& args) {
    // Each run its own file: copies may run at once in one folder.
    static std::atomic<int> runs{0};
    const std::string errFile = folder + "/stderr-" + std::to_string(++runs) + ".log";
    const std::string command = "cd '" + folder + "' && SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy '" +
                                std::string(ROOFTOP_BINARY_DIR) + "/rooftop' " + args + " 2>'" + errFile + "'";
    RunResult result;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return result;
    std::array<char, 4096> buffer{};
    for (std::size_t n; (n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0;)
        result.out.append(buffer.data(), n);
    const int status = pclose(pipe);
    // The status is the shell's. -1 means it did not exit normally, and is also what a pipe that
    // never opened leaves.
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream err(errFile);
    result.err.assign(std::istreambuf_iterator<char>(err), std::istreambuf_iterator<char>());
    std::filesystem::remove(errFile);
    return result;
}

}  // namespace Rooftop::EndToEnd
