#pragma once
// Builds the game's screens from content/screens/*.json on the interface toolkit: one screen-space
// canvas scaled against a 1080 x 1920 portrait reference, a panel per screen, the widgets, and
// the UIController that drives them, its references set to what was built. Controls are wired to
// `actions` by the operation names authored in the files.

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "game/ui/ScreenActions.h"

namespace Rooftop::Ui {

class UIController;

struct GameScreensResult {
    UIController* controller = nullptr;  // null when the content was refused
    std::vector<std::string> errors;     // "file: path: what was expected", one per problem
};

// Reads every *.json of `screensDir` (the game's content/screens) and builds the screens under a
// new root canvas. On any error nothing is built and the errors name the file and field.
GameScreensResult BuildGameScreens(const std::string& screensDir, const ScreenActions& actions);

// Only checks the files (for --check-content): the errors BuildGameScreens would give.
std::vector<std::string> CheckGameScreens(const std::string& screensDir, const ScreenActions& actions);

}  // namespace Rooftop::Ui
