/*
 * Turns the program's arguments into an Options value and hands control to the mode it selects.
 * RunFromCommandLine first has the entire argument list parsed, so a bad flag ends the program
 * before a mode starts, even beside --help. ParseOptions walks the arguments once, taking values
 * through a local helper and whole numbers through ParseNumber, then tests combinations of flags
 * after the loop so that their order does not matter. A failure travels back as an empty optional
 * with a sentence in `error`, which becomes one line on stderr and exit code 2. Help, version and
 * the balance run are answered here, and everything else goes to Run.
 */
#include "app/CommandLine.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <limits>

#include "app/AppRun.h"
#include "app/balance/BalanceRun.h"

namespace Rooftop::App {
namespace {

// Frame counts stop here: the run keeps one frame time per frame (8 bytes), and a bound keeps
// every sum of frame numbers far from overflowing. About 46 hours at 60 fps.
constexpr int kMaxFrames = 10'000'000;

// A whole number within [low, high] in `out`; anything else (a sign, a fraction, an overflow, a
// value out of range) is a usage error naming the flag.
template <class T>
bool ParseNumber(const std::string& flag, const std::string& text, T low, T high, T& out, std::string& error) {
    // `out` is written only on success, so a default already in Options survives a rejected value.
    T parsed{};
    // from_chars ignores the locale and takes neither leading spaces nor a plus sign. It stops at
    // the first character that does not fit, so "12x" parses as 12 with `end` on the x. Comparing
    // `end` with the end of the text is what rejects it, while a number too large for T is
    // reported through `ec`.
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), parsed);
    if (ec == std::errc() && end == text.data() + text.size() && parsed >= low && parsed <= high) {
        out = parsed;
        return true;
    }
    error = flag + " needs a whole number from " + std::to_string(low) + " to " + std::to_string(high) + ", got '" +
            text + "'";
    return false;
}

}  // namespace

// The ranges and defaults in this text are typed by hand. They repeat the bounds passed to
// ParseNumber, kMaxFrames and the initial values in Options, so a change to one of those has to be
// made here too.
std::string UsageText() {
    return "Usage: rooftop [options]\n"
           "  --help            show this text\n"
           "  --version         print the version\n"
           "  --headless        run without a window\n"
           "  --frames N        stop after N frames (0 to 10000000)\n"
           "  --seed S          seed of the random source (0 to 4294967295)\n"
           "  --data-dir DIR    folder for saved progress and settings\n"
           "  --demo            the engine demo scene instead of the game\n"
           "  --check-content   check the content (records, levels, flights, screens) and exit:\n"
           "                    0 when valid, else 1 with each fault on its own line\n"
           "  --content DIR     read the content from DIR instead of the game's content/\n"
           "  --level N         start at level N (1 to 10000; stored as the progress)\n"
           "  --gui-demo        the GUI framework's showcase (windows, dialogs, messages, carousels)\n"
           "  --gui-start WHAT  what the showcase opens over its main window: dialogs (the default),\n"
           "                    main (nothing) or carousels (the carousel page)\n"
           "  --screenshot FILE write the picture of frame --at-frame to FILE (PNG) and exit;\n"
           "                    off-screen when there is no display\n"
           "  --at-frame N      frame of the screenshot (1 to 10000000, default 60)\n"
           "  --print-fps       print the frame rate, frame time and heap allocations each second\n"
           "  --sound-out FILE  record the run's mix into FILE (32-bit float WAVE, 48 kHz stereo)\n"
           "  --quality N       graphics quality for this run: 0 Low, 1 Medium, 2 High, 3 Ultra\n"
           "  --seconds S       stop after S seconds of game at 60 fps (1 to 166666)\n"
           "  --autoplay        the autopilot plays: one line per level (won or lost, seconds,\n"
           "                    coins, shots, frame timings), then a summary and the state hash\n"
           "  --levels N        level attempts of --autoplay or --replay (1 to 1000, default 1)\n"
           "  --record FILE     write every frame's input to FILE (a journal, with the seed)\n"
           "  --replay FILE     play the journal FILE back (its seed, level and levels unless given)\n"
           "  --dev             show the developer button and overlay on the HUD\n"
           "  --balance         play every level with novice, casual and expert autopilots, each with\n"
           "                    the starting gun, its own bought upgrades and the top upgrades, and\n"
           "                    print one table per skill (headless, in parallel)\n"
           "  --balance-seeds N seeds per skill, loadout and level (1 to 10000, default 60)\n"
           "  --balance-skills LIST  only these skills, e.g. novice,expert (default: all three)\n"
           "  --balance-out FILE  write the balance tables to FILE as CSV\n"
           "  --balance-chart FILE  draw the win rates by level to FILE (PNG)\n"
           "  --jobs N          balance processes at a time (1 to 256, default: one per core)\n";
}

// Flags match by their exact spelling, and a value is always the following argument. When a flag
// with a single value is repeated, the last one wins, while --balance-skills adds to its list.
std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error) {
    Options options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Fetches the value of the current flag and advances `i` past it, so the loop does not
        // read the value as a flag. The pointer refers into `args` and stays valid while the
        // arguments do. An empty value is refused because Options uses empty strings for "not
        // given": `--record ""` fails with "--record needs a file name, got an empty value", and a
        // flag in last place gives the same message without the ending.
        auto value = [&](const char* what) -> const std::string* {
            if (i + 1 >= args.size() || args[i + 1].empty()) {
                error = arg + " needs " + what + (i + 1 < args.size() ? ", got an empty value" : "");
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
            // 0 is a real limit, distinct from the initial -1 that leaves the choice of a limit to
            // Run.
            if (!ParseNumber(arg, *v, 0, kMaxFrames, options.frames, error)) return std::nullopt;
        } else if (arg == "--seed") {
            const std::string* v = value("a seed");
            if (!v) return std::nullopt;
            unsigned seed = 0;
            // The low bound is written 0u because both bounds and the target must deduce the same
            // T; a plain 0 would not compile here.
            if (!ParseNumber(arg, *v, 0u, std::numeric_limits<unsigned>::max(), seed, error)) return std::nullopt;
            // Assigned only when the flag is given, so an explicit 0 differs from no seed. Without
            // one, Run takes a seed from the clock, or from the journal in a replay that holds
            // one.
            options.seed = seed;
        } else if (arg == "--data-dir") {
            const std::string* v = value("a folder");
            if (!v) return std::nullopt;
            options.dataDirectory = *v;
        } else if (arg == "--sound-out") {
            const std::string* v = value("a file");
            if (!v) return std::nullopt;
            options.soundOut = *v;
        } else if (arg == "--print-fps") {
            options.printFps = true;
        } else if (arg == "--demo") {
            options.demo = true;
        } else if (arg == "--check-content") {
            options.checkContent = true;
        } else if (arg == "--content") {
            const std::string* v = value("a folder");
            if (!v) return std::nullopt;
            options.contentRoot = *v;
        } else if (arg == "--level") {
            const std::string* v = value("a level number");
            if (!v) return std::nullopt;
            // The range starts at 1 because 0 in Options means that no level was asked for.
            if (!ParseNumber(arg, *v, 1, 10'000, options.level, error)) return std::nullopt;
        } else if (arg == "--gui-demo") {
            options.guiDemo = true;
        } else if (arg == "--gui-start") {
            const std::string* v = value("what to open");
            if (!v) return std::nullopt;
            std::optional<GuiDemo::GuiDemoStart> start = GuiDemo::ParseGuiDemoStart(*v);
            if (!start) {
                // The accepted names come from the same module as the parser, so the message needs
                // no list of its own here.
                error = "--gui-start takes " + std::string(GuiDemo::GuiDemoStartNames()) + ", got '" + *v + "'";
                return std::nullopt;
            }
            options.guiStart = *start;
        } else if (arg == "--screenshot") {
            const std::string* v = value("a file name");
            if (!v) return std::nullopt;
            options.screenshot = *v;
        } else if (arg == "--at-frame") {
            const std::string* v = value("a frame number");
            if (!v) return std::nullopt;
            if (!ParseNumber(arg, *v, 1, kMaxFrames, options.atFrame, error)) return std::nullopt;
        } else if (arg == "--quality") {
            const std::string* v = value("a quality level");
            if (!v) return std::nullopt;
            int level = 0;
            if (!ParseNumber(arg, *v, 0, 3, level, error)) return std::nullopt;
            // Optional for the same reason as the seed: 0 is a valid level and cannot stand for
            // "not given".
            options.quality = level;
        } else if (arg == "--seconds") {
            const std::string* v = value("a number of seconds");
            if (!v) return std::nullopt;
            int seconds = 0;
            // The upper bound is 10,000,000 / 60 = 166,666 in whole numbers, so the product below
            // is at most 9,999,960 and stays within kMaxFrames.
            if (!ParseNumber(arg, *v, 1, kMaxFrames / 60, seconds, error)) return std::nullopt;
            // Shares its field with --frames, so whichever of the two comes later on the command
            // line decides. For example, --seconds 10 stores 600 frames.
            options.frames = seconds * 60;
        } else if (arg == "--autoplay") {
            options.autoplay = true;
        } else if (arg == "--levels") {
            const std::string* v = value("a number of levels");
            if (!v) return std::nullopt;
            if (!ParseNumber(arg, *v, 1, 1000, options.levels, error)) return std::nullopt;
            // The value alone cannot show whether the user typed 1 or left the default. Run needs
            // to know, since a replay takes the journal's level count unless this flag was given.
            options.levelsGiven = true;
        } else if (arg == "--record") {
            const std::string* v = value("a file name");
            if (!v) return std::nullopt;
            options.record = *v;
        } else if (arg == "--replay") {
            const std::string* v = value("a file name");
            if (!v) return std::nullopt;
            options.replay = *v;
        } else if (arg == "--dev") {
            options.dev = true;
        } else if (arg == "--balance") {
            options.balance = true;
        } else if (arg == "--balance-seeds") {
            const std::string* v = value("a number of seeds");
            if (!v) return std::nullopt;
            if (!ParseNumber(arg, *v, 1, 10'000, options.balanceSeeds, error)) return std::nullopt;
        } else if (arg == "--jobs") {
            const std::string* v = value("a number of processes");
            if (!v) return std::nullopt;
            // 0, the default that means one process per core, cannot be typed; it is had by
            // leaving the flag out.
            if (!ParseNumber(arg, *v, 1, 256, options.jobs, error)) return std::nullopt;
        } else if (arg == "--balance-skills") {
            const std::string* v = value("a list of skills");
            if (!v) return std::nullopt;
            std::string rest = *v;
            // Takes one name off the front of `rest` per pass. A trailing comma is harmless:
            // "novice," leaves an empty `rest` after the first name and the loop ends.
            while (!rest.empty()) {
                const std::size_t comma = rest.find(',');
                const std::string name = rest.substr(0, comma);
                const std::optional<Balance::Skill> skill = Balance::ParseSkill(name);
                if (!skill) {
                    error = "--balance-skills takes novice, casual and expert, got '" + name + "'";
                    return std::nullopt;
                }
                // Each skill is kept once, in the order first named, so "novice,expert,novice"
                // gives two entries.
                if (std::find(options.balanceSkills.begin(), options.balanceSkills.end(), *skill) ==
                    options.balanceSkills.end())
                    options.balanceSkills.push_back(*skill);
                // The test for npos is essential: npos + 1 wraps to 0, so substr would return the
                // whole of `rest` again and the loop would not end after the last name.
                rest = comma == std::string::npos ? "" : rest.substr(comma + 1);
            }
        } else if (arg == "--balance-out") {
            const std::string* v = value("a file name");
            if (!v) return std::nullopt;
            options.balanceOut = *v;
        } else if (arg == "--balance-chart") {
            const std::string* v = value("a file name");
            if (!v) return std::nullopt;
            options.balanceChart = *v;
        } else {
            // A stray word and the form --frames=10 both end here, since no branch splits an
            // argument at an equals sign.
            error = "unknown option '" + arg + "'";
            return std::nullopt;
        }
    }
    if (options.autoplay && !options.replay.empty()) {
        error = "--autoplay and --replay exclude each other (the journal holds the finger)";
        return std::nullopt;
    }
    if (!options.balance && (!options.balanceOut.empty() || !options.balanceChart.empty())) {
        error = "--balance-out and --balance-chart need --balance";
        return std::nullopt;
    }
    // A negative `frames` means no limit was given, and then Run sets the limit from the
    // screenshot's frame. Otherwise the default frame counts as well: --screenshot with --frames
    // 30 and no --at-frame is refused, because 60 > 30.
    if (!options.screenshot.empty() && options.frames >= 0 && options.atFrame > options.frames) {
        error = "--at-frame " + std::to_string(options.atFrame) + " is past the end of the run (" +
                std::to_string(options.frames) + " frames)";
        return std::nullopt;
    }
    return options;
}

int RunFromCommandLine(int argc, char** argv) {
    // Skips the program name in argv[0], so argc must be at least 1.
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    std::optional<Options> options = ParseOptions(args, error);
    if (!options) {
        // One line: a script's log or a terminal shows what was wrong, not a page of usage.
        std::fprintf(stderr, "rooftop: %s (rooftop --help lists the options)\n", error.c_str());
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
    // Balance mode returns without entering Run, so only the fields copied below reach it; --seed
    // or --level, for instance, has no influence on it.
    if (options->balance) {
        Balance::BalanceOptions balance;
        balance.ContentRoot = options->contentRoot;
        balance.Seeds = options->balanceSeeds;
        balance.Jobs = options->jobs;
        balance.CsvPath = options->balanceOut;
        balance.ChartPath = options->balanceChart;
        // An empty list means that no skills were named, so the default in BalanceOptions is left
        // in place instead of being overwritten with nothing.
        if (!options->balanceSkills.empty()) balance.Skills = options->balanceSkills;
        return Balance::RunBalance(balance);
    }
    return Run(*options);
}

}  // namespace Rooftop::App
