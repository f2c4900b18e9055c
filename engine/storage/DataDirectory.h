#pragma once
// Where the player's data lives: the per-user data folder, which the app's --data-dir replaces.

#include <string>

namespace Engine {

// $XDG_DATA_HOME/rooftop when that variable holds an absolute path, else $HOME/.local/share/rooftop;
// empty when neither variable is usable.
std::string DefaultDataDirectory();

// Creates the folder and its parents when missing. False, with a logged error naming the folder,
// when it cannot be created or the path is not a folder.
bool EnsureDirectory(const std::string& path);

}  // namespace Engine
