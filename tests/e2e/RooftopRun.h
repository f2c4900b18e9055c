#pragma once
// Runs the built `rooftop` as a user would, in a folder of its own under the build tree (its
// analytics log and saved data stay there), and gives back the exit code and what it printed.

#include <string>
#include <vector>

namespace Rooftop::EndToEnd {

struct RunResult {
    int exitCode = -1;
    std::string out;  // standard output
    std::string err;  // standard error: the log and the app's complaints

    // The lines that start with `prefix`, in order.
    std::vector<std::string> Lines(const std::string& prefix) const;
    // The rest of the first line that starts with `prefix` (empty when none does).
    std::string After(const std::string& prefix) const;
};

// A fresh folder for one test: <build>/e2e/<name>, emptied.
std::string FreshFolder(const std::string& name);

// `rooftop <args>` run inside `folder` with the off-screen video driver and no sound device.
RunResult RunRooftop(const std::string& folder, const std::string& args);

}  // namespace Rooftop::EndToEnd
