#include "app/CommandLine.h"

#include <charconv>
#include <cstdio>

#include "app/AppRun.h"

namespace Rooftop::App {
namespace {

template <class T>
bool ParseNumber(const std::string& text, T& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

}  // namespace

std::string UsageText() {
    return "Usage: rooftop [options]\n"
           "  --help            show this text\n"
           "  --version         print the version\n"
           "  --headless        run without a window\n"
           "  --frames N        stop after N frames\n"
           "  --seed S          seed of the random source\n"
           "  --data-dir DIR    folder for saved progress and settings\n"
           "  --demo            the engine demo scene\n"
           "  --screenshot FILE write the picture of frame --at-frame to FILE (PNG) and exit;\n"
           "                    off-screen when there is no display\n"
           "  --at-frame N      frame of the screenshot (default 60)\n"
           "  --print-fps       print the frame rate, frame time and heap allocations each second\n";
}

std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error) {
    Options options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        auto value = [&](const char* what) -> const std::string* {
            if (i + 1 >= args.size()) {
                error = arg + " needs " + what;
                return nullptr;
            }
            return &args[++i];
        };
        if (arg == "--help" || arg == "-h") {
            options.help = true;
        } else if (arg == "--version") {
            options.version = true;
        } else if (arg == "--headless") {
            options.headless = true;
        } else if (arg == "--frames") {
            const std::string* v = value("a number of frames");
            if (!v) return std::nullopt;
            if (!ParseNumber(*v, options.frames) || options.frames < 0) {
                error = "--frames needs a whole number >= 0, got '" + *v + "'";
                return std::nullopt;
            }
        } else if (arg == "--seed") {
            const std::string* v = value("a seed");
            if (!v) return std::nullopt;
            unsigned seed = 0;
            if (!ParseNumber(*v, seed)) {
                error = "--seed needs a whole number >= 0, got '" + *v + "'";
                return std::nullopt;
            }
            options.seed = seed;
        } else if (arg == "--data-dir") {
            const std::string* v = value("a folder");
            if (!v) return std::nullopt;
            options.dataDirectory = *v;
        } else if (arg == "--print-fps") {
            options.printFps = true;
        } else if (arg == "--demo") {
            options.demo = true;
        } else if (arg == "--screenshot") {
            const std::string* v = value("a file name");
            if (!v) return std::nullopt;
            options.screenshot = *v;
        } else if (arg == "--at-frame") {
            const std::string* v = value("a frame number");
            if (!v) return std::nullopt;
            if (!ParseNumber(*v, options.atFrame) || options.atFrame < 1) {
                error = "--at-frame needs a whole number >= 1, got '" + *v + "'";
                return std::nullopt;
            }
        } else {
            error = "unknown option '" + arg + "'";
            return std::nullopt;
        }
    }
    return options;
}

int RunFromCommandLine(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    std::optional<Options> options = ParseOptions(args, error);
    if (!options) {
        std::fprintf(stderr, "rooftop: %s\n%s", error.c_str(), UsageText().c_str());
        return 2;
    }
    if (options->help) {
        std::fputs(UsageText().c_str(), stdout);
        return 0;
    }
    if (options->version) {
        std::printf("rooftop %s\n", ROOFTOP_VERSION);
        return 0;
    }
    return Run(*options);
}

}  // namespace Rooftop::App
