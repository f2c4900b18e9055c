#pragma once
// The game as the app runs it: the content loaded and checked, then the scene assembled; the
// content check on its own (`--check-content`); and the content reloaded from disk.

#include <string>
#include <vector>

namespace Rooftop::Flow {
struct GameScene;
}

namespace Rooftop::App {

// Every fault of the content under `contentRoot`: what the game reads (records, level files,
// flights, the bot rig, screens) and every other file (see ContentCheck.h), one line each naming
// the file, the JSON path (or line and column for broken syntax) and what was expected; empty when
// it is valid. The game itself refuses to start on the faults of what it reads. Needs a current
// Runtime.
std::vector<std::string> CheckGameContent(const std::string& contentRoot);

// Loads and checks the content and builds the game's scene. `startLevel` (1-based, 0: the stored
// progress) is stored as the progress first; `openAudioDevice` sends the mix to the sound device
// (on a screen); otherwise, or when none opens, the null output takes it by the frames' time. False,
// with the faults printed, when the content is invalid: the game does not start on it. `built`,
// when given, receives the scene's parts.
bool StartGame(const std::string& contentRoot, int startLevel, bool openAudioDevice, Flow::GameScene* built = nullptr);

// F5 in the window: `contentRoot` read again from disk and checked on a registry of its own first.
// Valid: the game's objects are taken down and the game is built again on the new content in
// `scene` (progress, coins and settings carry over: they live in the store; the app's own objects
// marked to survive scene loads stay). Invalid: every fault has been logged as an error, which the
// debug console shows, with a closing line; the running game and its records are left as they
// were. True when the new content runs. Between frames only.
bool ReloadGame(const std::string& contentRoot, Flow::GameScene& scene);

}  // namespace Rooftop::App
