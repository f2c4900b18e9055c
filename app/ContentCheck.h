#pragma once
// The check of every file under a content folder that the game's load and its screens do not read
// themselves: the graphics settings, the GUI's window templates and colours, the animation assets
// and the sound recipes, each through its own reader on the engine's one JSON reader. Every other
// file is claimed by a reader or reported: a level file no level record names is never read (told
// once the records load without faults), and a file no reader takes is unknown. Markdown files (*.md) are the authors'
// notes and are not read.

#include <string>
#include <vector>

namespace Rooftop::Flow {
class RecordRegistry;
}

namespace Rooftop::App {

// The faults, one line each naming the file, the JSON path (or line and column for broken syntax)
// and what was expected. `registry` holds the records loaded from `contentRoot` (the level records
// name the level files). Needs a current Runtime.
std::vector<std::string> CheckContentFiles(const std::string& contentRoot, const Flow::RecordRegistry& registry);

}  // namespace Rooftop::App
