#pragma once
// The rooftop command line: parses the flags and runs the chosen mode.

#include <optional>
#include <string>
#include <vector>

#include "app/balance/BalanceSkills.h"
#include "app/gui_demo/GuiDemoStart.h"

namespace Rooftop::App {

struct Options {
    bool help = false;
    bool version = false;
    bool headless = false;
    int frames = -1;  // -1: run until quit (headless default: 600)
    std::optional<unsigned> seed;
    std::string dataDirectory;
    bool demo = false;     // the engine demo scene instead of the game
    bool guiDemo = false;  // the GUI framework's showcase instead of the game
    GuiDemo::GuiDemoStart guiStart = GuiDemo::GuiDemoStart::Dialogs;  // what the showcase opens first
    bool checkContent = false;  // only check the content: every fault on its own line, exit 1 on any
    std::string contentRoot;    // the content folder (empty: the game's own content/)
    int level = 0;              // 1-based level to start at (0: the stored progress)
    std::string screenshot;     // PNG written at `atFrame`, then the run ends
    int atFrame = 60;
    std::string soundOut;        // WAVE file the run's mix is recorded into (empty: none)
    bool printFps = false;       // a line of frame rate, frame time and allocations per second of frames
    std::optional<int> quality;  // graphics quality level 0..3 for this run (not stored)
    bool autoplay = false;       // the autopilot plays `levels` levels, one line each
    int levels = 1;              // level attempts of --autoplay / --replay
    bool levelsGiven = false;
    std::string record;     // input journal written while playing
    std::string replay;     // input journal played back instead of a finger
    bool dev = false;       // the developer button and overlay on the HUD
    bool balance = false;   // play every level with three skills and three loadouts, print the tables
    int balanceSeeds = 60;  // seeds per skill, loadout and level
    int jobs = 0;           // balance processes at a time (0: one per core)
    std::vector<Balance::Skill> balanceSkills;  // the skills to play (empty: all three)
    std::string balanceOut;                     // CSV of the balance tables
    std::string balanceChart;                   // PNG chart of the balance run
};

// Parses argv; on a bad flag returns nothing and fills `error`.
std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error);
std::string UsageText();
int RunFromCommandLine(int argc, char** argv);

}  // namespace Rooftop::App
