#pragma once
// The game as the app runs it: the content loaded and checked, then the scene assembled; and the
// content check on its own (`--check-content`).

#include <string>
#include <vector>

namespace Rooftop::Flow {
struct GameScene;
}

namespace Rooftop::App {

// Every fault of the content under `contentRoot` (records, level files, flights, screens), one
// line each naming the file, the JSON path and what was expected; empty when it is valid.
// Needs a current Runtime.
std::vector<std::string> CheckGameContent(const std::string& contentRoot);

// Loads and checks the content and builds the game's scene. `startLevel` (1-based, 0: the stored
// progress) is stored as the progress first; `openAudioDevice` sends the mix to the sound device
// (on a screen); otherwise, or when none opens, the null output takes it by the frames' time. False,
// with the faults printed, when the content is invalid: the game does not start on it. `built`,
// when given, receives the scene's parts.
bool StartGame(const std::string& contentRoot, int startLevel, bool openAudioDevice, Flow::GameScene* built = nullptr);

}  // namespace Rooftop::App
